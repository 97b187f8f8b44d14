// The stand-ins of the evaporative pack and spray humidifiers' page (kinds
// 18, 19) and of the gas heater's (41): until the page is first shown, the
// stand-in does to the section and to the unit what the page does as the
// unit loads and changes (app/PageStandIn.h), with the page's own work on
// its section (CUmidificatoriView's and CGasHeaterView's static members,
// which the pages call too), the fields' texts kept as the page shows and
// reads them back.
//
// A pack rated by the pack maker's program or the MUNTERS table
// (UMIDIF_PACCO_TIPO_CALCOLO 1 or 2) is rated by the page: where the page
// would rate it (a unit change that calculates, the air upstream changed)
// the page is built in the stand-in's place and does it.

#include "app/CTAApp.h"
#include "app/MainFrame.h"
#include "app/SectionPages.h"
#include "app/SectionStandIns.h"
#include "app/TabView.h"
#include "offer/Offer.h"
#include "sections/humidifiers/Umidificatore.h"
#include "sections/humidifiers/ui/UmidificatoriView.h"
#include "sections/other/GasHeater.h"
#include "sections/other/ui/GasHeaterView.h"

namespace {

// The page built in the stand-in's place (the stand-in is gone once it
// returns): the page of type Page among the section's view, or null.
template <typename Page>
Page *buildPageInPlace(CBaseSect *s)
{
    CCTAApp *app = AfxGetApp();
    CMainFrame *frame = app ? app->mainFrame() : nullptr;
    COffer *u = s ? s->m_pOffer : nullptr;
    const int index = u ? int(u->Sezioni().indexOf(s)) : -1;
    QWidget *view = frame && index >= 0 ? frame->SectionPage(index) : nullptr;
    if (!view)
        return nullptr;
    auto *page = qobject_cast<Page *>(view);
    return page ? page : view->findChild<Page *>();
}

class CHumidifierStandIn : public qv::SectionPageStandIn {
public:
    using qv::SectionPageStandIn::SectionPageStandIn;

    void OnInitialUpdate() override
    {
        Reload(false);
        m_loaded = true;
        Exchange(false);
    }

    void OnUpdate(CDocView *sender, int hint, const CHintRecord *record) override
    {
        CUmidificatore *s = humidifier();
        if (!s)
            return;
        // The pack program's or table's rating is the page's.
        if (hint == 4 && !CUmidificatoriView::RoutesAlone(*s) && CUmidificatoriView::UnitChangeCalculates(*s)) {
            if (CDocView *page = buildPageInPlace<CUmidificatoriView>(s))
                page->OnUpdate(sender, hint, record);
            return;
        }
        qv::SectionPageStandIn::OnUpdate(sender, hint, record);
        COffer *u = s->m_pOffer;
        switch (hint) {
        case 3:
        case 14:
        case 1045:
            Exchange(true);
            break;
        case 5:
        case 1056:
            Exchange(false);
            break;
        case 1059:
            if (u && u->CALCOLATRATTAMENTI) {
                s->CalcIngressoAria();
                s->CalcUscitaAdiabatica(false);
                Exchange(false);
            }
            break;
        case 4:
            CUmidificatoriView::UnitChanged(*s, work());
            CUmidificatoriView::TakeCaption(*s);
            break;
        default:
            break;
        }
    }

    void FollowUpstreamAir() override
    {
        CUmidificatore *s = humidifier();
        if (!s)
            return;
        // A pack the pack program or table rates again is rated by its page.
        if (!CUmidificatoriView::RoutesAlone(*s) && CUmidificatoriView::FollowsUpstream(*s)
            && (s->HasOutlet() || s->RisultatoValido)) {
            if (CUmidificatoriView *page = buildPageInPlace<CUmidificatoriView>(s))
                page->FollowUpstreamAir();
            return;
        }
        CUmidificatoriView::FollowUpstream(*s, work());
    }

protected:
    void Exchange(bool save) override
    {
        CUmidificatore *s = humidifier();
        if (!s)
            return;
        qv::SectionPageStandIn::Exchange(save);
        if (save) {
            CUmidificatoriView::ReadInlet(*s, m_temperature, m_humidity);
            return;
        }
        m_temperature = CUmidificatoriView::InletText(s->TempIn);
        m_humidity = CUmidificatoriView::InletText(s->UmRel);
    }

private:
    CUmidificatore *humidifier() const { return dynamic_cast<CUmidificatore *>(Section()); }
    CUmidificatoriView::Work work()
    {
        return {[this](bool save) { Exchange(save); },
                [this] {
                    CUmidificatore *s = humidifier();
                    if (!s || !CUmidificatoriView::RoutesAlone(*s))
                        return false;
                    s->SetModified(false);
                    return CUmidificatoriView::AdiabaticRoute(*s);
                }};
    }

    // The inlet fields' texts.
    QString m_temperature, m_humidity;
};

// The gas heater's page: its fields (inlet, input value, input mode, model
// list) as texts and items, read back where the page reads them.
class CGasHeaterStandIn : public qv::SectionPageStandIn {
public:
    using qv::SectionPageStandIn::SectionPageStandIn;

    void OnInitialUpdate() override
    {
        Reload(false);
        m_loaded = true;
        if (CGasHeater::CalcMode() == 2)
            fillModels(false);
        Exchange(false);
    }

    void OnUpdate(CDocView *sender, int hint, const CHintRecord *record) override
    {
        CGasHeater *s = heater();
        if (!s)
            return;
        qv::SectionPageStandIn::OnUpdate(sender, hint, record);
        CGasHeaterView::UnitHint(*s, hint, record, work());
    }

protected:
    void Exchange(bool save) override { exchange(save); }

private:
    CGasHeater *heater() const { return dynamic_cast<CGasHeater *>(Section()); }

    bool exchange(bool save)
    {
        CGasHeater *s = heater();
        if (!s)
            return false;
        if (save) {
            const QString model = m_model >= 0 && m_model < m_models.size() ? m_models.at(m_model) : QString();
            return CGasHeaterView::ApplyInputsTo(*s, {m_inlet, m_value, m_mode, model});
        }
        m_inlet = CGasHeaterView::FieldText(s->TGIN);
        m_value = CGasHeaterView::FieldText(s->POTENZA);
        if (s->TIPOPOTENZA == 1 || s->TIPOPOTENZA == 2)
            m_mode = s->TIPOPOTENZA;
        if (const int model = int(m_models.indexOf(s->MODSEL)); model >= 0)
            m_model = model;
        m_logic.ShowAccessoriValues();
        return true;
    }
    // A list filled anew has its first model current (first or not).
    void fillModels(bool)
    {
        CGasHeater *s = heater();
        m_models = s ? CGasHeaterView::ModelsOf(*s) : QStringList();
        m_model = m_models.isEmpty() ? -1 : 0;
    }
    CGasHeaterView::Work work()
    {
        CGasHeaterView::Work w;
        w.exchange = [this](bool save) { return exchange(save); };
        w.fillModels = [this](bool first) { fillModels(first); };
        w.sender = this;
        w.doc = Document();
        return w;
    }

    QString m_inlet, m_value;
    // The input mode's item: the page starts on the outlet temperature.
    int m_mode = 2;
    QStringList m_models;
    int m_model = -1;
};

} // namespace

namespace qv {

void RegisterZoneHeaterStandIns()
{
    for (int type : {18, 19})
        RegisterPageStandIn(type, [](CCTADoc *doc, CBaseSect *s) { return new CHumidifierStandIn(doc, s); });
    RegisterPageStandIn(41, [](CCTADoc *doc, CBaseSect *s) { return new CGasHeaterStandIn(doc, s); });
}

} // namespace qv
