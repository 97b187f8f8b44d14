// The water coils' pages (heating and cooling) before they are first shown:
// the stand-in does to the section, as the unit loads and changes, what the
// page does (its lists' and fields' rules, the stored coil rated again by
// the DBM library from the section's own values, a cooling coil wet with
// its condensate, among the unit's own coil geometries where it has them,
// on the air the treatments bring it, the coil's flow following its
// branch, a cooling coil's check tab), with the page's own section
// functions (CBatteriaBaseView's "alone" members). Whatever only the page
// does (another maker, a calculation asked by the unit, the upstream air
// changed) builds the page, which then answers the hint itself. The
// electric heater's stand-in is below.

#include "app/CTAApp.h"
#include "app/MainFrame.h"
#include "app/PageStandIn.h"
#include "app/SectionPages.h"
#include "app/SectionStandIns.h"
#include "core/Options.h"
#include "offer/Offer.h"
#include "platform/MessageBox.h"
#include "platform/ProgramMessages.h"
#include "sections/coils/BatteriaElettricaSect.h"
#include "sections/coils/BatteriaSect.h"
#include "sections/coils/ui/BatteriaBaseView.h"
#include "sections/coils/ui/BatteriaElettricaView.h"
#include "sections/coils/ui/BatteriaVerificaPage.h"

#include <QPointer>

namespace qv {
namespace {

// The built page in a stand-in's place (the stand-in is gone once it
// returns): the page of kind Page in the section's view, or null.
template <class Page>
Page *buildPageOf(CBaseSect *s)
{
    CCTAApp *app = AfxGetApp();
    CMainFrame *frame = app ? app->mainFrame() : nullptr;
    COffer *u = s ? s->m_pOffer : nullptr;
    const int index = u ? int(u->Sezioni().indexOf(s)) : -1;
    if (!frame || index < 0)
        return nullptr;
    QWidget *view = frame->SectionPage(index);
    if (!view)
        return nullptr;
    auto *page = qobject_cast<Page *>(view);
    return page ? page : view->findChild<Page *>();
}

} // namespace

bool AnswerCoilHintAlone(CBatteriaSect &coil, CCTADoc *doc, int hint, const CHintRecord *record)
{
    COffer *u = coil.m_pOffer;
    switch (hint) {
    case 27:
        coil.RicalcolaLunghezza = 1;
        return true;
    case 4:
        return CBatteriaBaseView::RefreshAlone(coil, u, doc);
    case 9:
    case 1045:
        if (!CBatteriaBaseView::KeepsInputsAlone(coil, u))
            return false;
        CBatteriaBaseView::ExchangeAlone(coil, u);
        return true;
    case 1044:
        return record != nullptr;
    case 32:
    case 1059:
    case 1060:
    case 1065:
    case 1132:
        return false;
    default:
        // Nothing the page does.
        return true;
    }
}

namespace {

class CoilStandIn : public CPageStandIn {
public:
    using CPageStandIn::CPageStandIn;

    void OnInitialUpdate() override
    {
        // The tab view finds the coil's upstream section as it is made, and
        // its check tab shows the check's fields.
        if (CBatteriaSect *s = coil()) {
            s->GetUpstreamSection();
            if (hasCheckTab(*s))
                CBatteriaVerificaPage::ExchangeAlone(*s, false);
        }
    }
    void UpdateData(bool save) override
    {
        CBatteriaSect *s = coil();
        if (!s)
            return;
        COffer *u = s->m_pOffer;
        if (!save) {
            CBatteriaBaseView::ShowAlone(*s, u, u && u->CaricamentoSezioni, false);
            if (hasCheckTab(*s))
                CBatteriaVerificaPage::ExchangeAlone(*s, false);
            return;
        }
        if (CBatteriaBaseView::KeepsInputsAlone(*s, u)) {
            CBatteriaBaseView::ExchangeAlone(*s, u);
            if (hasCheckTab(*s))
                CBatteriaVerificaPage::ExchangeAlone(*s, true);
        } else if (CDocView *page = buildPage()) {
            page->UpdateData(true);
        }
    }
    void OnUpdate(CDocView *sender, int hint, const CHintRecord *record) override
    {
        CBatteriaSect *s = coil();
        if (!s || AnswerCoilHintAlone(*s, Document(), hint, record))
            return;
        // The page's own work: the page is built and answers the hint.
        if (CDocView *page = buildPage())
            page->OnUpdate(sender, hint, record);
    }

    // The page built after the unit loaded takes the installation's
    // calculation mode; the coil keeps the one it was loaded with.
    void BeforePageBuilt() override
    {
        CPageStandIn::BeforePageBuilt();
        if (CBatteriaSect *s = coil())
            m_mode = s->MODOCALCOLO;
    }
    void PageBuilt(QWidget *page) override
    {
        CPageStandIn::PageBuilt(page);
        if (CBatteriaSect *s = coil())
            s->MODOCALCOLO = m_mode;
        // The notes of the rating the stand-in made.
        auto *coilPage = page ? qobject_cast<CBatteriaBaseView *>(page) : nullptr;
        if (!coilPage && page)
            coilPage = page->findChild<CBatteriaBaseView *>();
        if (coilPage)
            coilPage->ShowNotesOfRating();
    }

private:
    qint16 m_mode = 0;
    static bool hasCheckTab(const CBatteriaSect &s) { return CBatteriaVerificaPage::ShowsCheckTab(s); }
    CBatteriaSect *coil() const { return dynamic_cast<CBatteriaSect *>(Section()); }
    // The page built in the stand-in's place (the stand-in is gone once it
    // returns): its coil page, or null.
    CDocView *buildPage() { return buildPageOf<CBatteriaBaseView>(Section()); }
};


// The electric heater's page before it is first shown: its accessory grid's
// work (the grid stand-in's), the starting inlet, the fields read back as
// they show the heater, and the heater rated by the section's own
// calculation as the page rates it (at load, on the unit's refresh, on the
// automatic test), with the page's message, the fans told and the unit
// asked to recalculate. A field that would refuse its value builds the page
// to say why.
class HeaterStandIn : public SectionPageStandIn {
public:
    using SectionPageStandIn::SectionPageStandIn;

    void OnInitialUpdate() override
    {
        Reload(false);
        m_loaded = true;
        if (CBatteriaElettricaSect *h = heater())
            CBatteriaElettricaView::TakeStartingInlet(*h);
        Exchange(false);
    }
    void OnUpdate(CDocView *sender, int hint, const CHintRecord *record) override
    {
        CBatteriaElettricaSect *h = heater();
        if (!h)
            return;
        switch (hint) {
        case 4: {
            SectionPageStandIn::OnUpdate(sender, hint, record);
            CBatteriaElettricaView *page = CBatteriaElettricaView::CalculatesOnRefresh(*h) ? calculate() : nullptr;
            if (h->potenza == 0.0 || h->DELTA == 0.0)
                h->CalcoloValido = false;
            // The page built to calculate ends the hint as the page does (the
            // stand-in is gone).
            if (page)
                page->DoDataExchange(false);
            else
                Exchange(false);
            break;
        }
        case 5:
        case 1056:
            Exchange(false);
            break;
        case 1045:
            // The fields go to the heater unless it was rated again since
            // they showed it: then they show that rating.
            Exchange(h->Valutazioni() == m_shownRating);
            break;
        case 1065:
            calculate();
            break;
        default:
            SectionPageStandIn::OnUpdate(sender, hint, record);
            break;
        }
    }

protected:
    void Exchange(bool save) override
    {
        SectionPageStandIn::Exchange(save);
        CBatteriaElettricaSect *h = heater();
        if (!h)
            return;
        if (save)
            m_refused = !CBatteriaElettricaView::ReadBackAlone(*h, 0);
        else
            m_shownRating = h->Valutazioni();
    }

private:
    int m_shownRating = -1;
    bool m_refused = false;
    CBatteriaElettricaSect *heater() const { return dynamic_cast<CBatteriaElettricaSect *>(Section()); }
    // The page's Calculate on the heater; the page when it was built to do
    // it (a field refuses its value: the page says why; the stand-in is
    // gone), else null.
    CBatteriaElettricaView *calculate()
    {
        CBatteriaElettricaSect *h = heater();
        Exchange(true);
        if (m_refused) {
            CBatteriaElettricaView *page = buildPageOf<CBatteriaElettricaView>(h);
            if (page)
                page->Calculate();
            return page;
        }
        const CBatteriaElettricaSect::Esito esito = h->Calcola();
        Exchange(false);
        if (!esito.messaggio.isEmpty())
            AfxMessageBox(esito.messaggio, MB_OK);
        if (!esito.fermato && Document())
            Document()->UpdateFanViewsForSection(h->m_nPosizione);
        SendProgramMessage(mainWindowTarget(), OWNMSG_WINDOWS_RECALCUNIT, 0, 0);
        return nullptr;
    }
};

} // namespace

void RegisterCoilStandIns()
{
    // An installation that gives the coil's page its advanced options tab
    // (the makers' candidates, which follow the page's calculations) builds
    // the page as the unit loads.
    for (int type : {3, 4})
        RegisterPageStandIn(type, [](CCTADoc *doc, CBaseSect *s) -> CPageStandIn * {
            if (GetOptionValue(QStringLiteral("SHOWADVOPTION")) == 2)
                return nullptr;
            return new CoilStandIn(doc, s);
        });
    // The heater whose page picks its model from a list builds the page as
    // the unit loads (the list's rows and choice are the page's).
    RegisterPageStandIn(5, [](CCTADoc *doc, CBaseSect *s) -> CPageStandIn * {
        if (int(GetOptionValue(QStringLiteral("TIPOCALCBATTELET"))) == 5)
            return nullptr;
        return new HeaterStandIn(doc, s);
    });
}

} // namespace qv
