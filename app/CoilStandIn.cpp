// The water heating coil's page before it is first shown: the stand-in does
// to the section, as the unit loads and changes, what the page does (its
// lists' and fields' rules, the stored coil rated again by the DBM library
// from the section's own values, the coil's flow following its branch),
// with the page's own section functions (CBatteriaBaseView's "alone"
// members). Whatever only the page does (another maker, the treatments'
// air, a calculation asked by the unit, the upstream air changed) builds the
// page, which then answers the hint itself.

#include "app/CTAApp.h"
#include "app/MainFrame.h"
#include "app/PageStandIn.h"
#include "app/SectionPages.h"
#include "core/Options.h"
#include "offer/Offer.h"
#include "platform/ProgramMessages.h"
#include "sections/coils/BatteriaSect.h"
#include "sections/coils/ui/BatteriaBaseView.h"

#include <QPointer>

namespace qv {
namespace {

class CoilStandIn : public CPageStandIn {
public:
    using CPageStandIn::CPageStandIn;

    void OnInitialUpdate() override
    {
        // The tab view finds the coil's upstream section as it is made.
        if (CBatteriaSect *s = coil())
            s->GetUpstreamSection();
    }
    void UpdateData(bool save) override
    {
        CBatteriaSect *s = coil();
        if (!s)
            return;
        COffer *u = s->m_pOffer;
        if (!save) {
            CBatteriaBaseView::ShowAlone(*s, u, u && u->CaricamentoSezioni, false);
            return;
        }
        if (CBatteriaBaseView::KeepsInputsAlone(*s, u))
            CBatteriaBaseView::ExchangeAlone(*s, u);
        else if (CDocView *page = buildPage())
            page->UpdateData(true);
    }
    void OnUpdate(CDocView *sender, int hint, const CHintRecord *record) override
    {
        CBatteriaSect *s = coil();
        if (!s)
            return;
        COffer *u = s->m_pOffer;
        switch (hint) {
        case 27:
            s->RicalcolaLunghezza = 1;
            return;
        case 4:
            if (CBatteriaBaseView::RefreshAlone(*s, u, Document()))
                return;
            break;
        case 9:
        case 1045:
            if (CBatteriaBaseView::KeepsInputsAlone(*s, u)) {
                CBatteriaBaseView::ExchangeAlone(*s, u);
                return;
            }
            break;
        case 1044:
            if (record)
                return;
            break;
        case 32:
        case 1059:
        case 1060:
        case 1065:
        case 1132:
            break;
        default:
            // Nothing the page does.
            return;
        }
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
    }

private:
    qint16 m_mode = 0;
    CBatteriaSect *coil() const { return dynamic_cast<CBatteriaSect *>(Section()); }
    // The page built in the stand-in's place (the stand-in is gone once it
    // returns): its coil page, or null.
    CDocView *buildPage()
    {
        CBaseSect *s = Section();
        CCTAApp *app = AfxGetApp();
        CMainFrame *frame = app ? app->mainFrame() : nullptr;
        COffer *u = s ? s->m_pOffer : nullptr;
        const int index = u ? int(u->Sezioni().indexOf(s)) : -1;
        if (!frame || index < 0)
            return nullptr;
        QWidget *view = frame->SectionPage(index);
        if (!view)
            return nullptr;
        auto *page = qobject_cast<CBatteriaBaseView *>(view);
        if (!page)
            page = view->findChild<CBatteriaBaseView *>();
        return page;
    }
};

} // namespace

void RegisterCoilStandIns()
{
    // An installation that gives the coil's page its advanced options tab
    // (the makers' candidates, which follow the page's calculations) builds
    // the page as the unit loads.
    RegisterPageStandIn(4, [](CCTADoc *doc, CBaseSect *s) -> CPageStandIn * {
        if (GetOptionValue(QStringLiteral("SHOWADVOPTION")) == 2)
            return nullptr;
        return new CoilStandIn(doc, s);
    });
}

} // namespace qv
