// The stand-ins of the silencer's page (kind 20): until the page is first
// shown, the stand-in does to the section and to the unit what the page does
// as the unit loads and changes (app/PageStandIn.h).
//
// Outside list mode the silencer's page is the accessory grid. In list mode
// (SELEZIONESILENZIATORI 1) the page lists a candidate layout per baffle
// count and keeps the section's chosen row: the stored row's layout once
// the sections are read (hint 5), the selection made again on each unit
// update that is no load (hint 4) and when a return-branch silencer is
// asked to select again. The stand-in does the same on the section's data:
// the candidates are built by the section, ordered as the page lists them,
// and the row the section holds is taken.

#include "app/SectionPages.h"
#include "app/SectionStandIns.h"

#include "app/TabView.h"
#include "offer/Offer.h"
#include "platform/ProgramMessages.h"
#include "sections/framework/SectUnit.h"
#include "sections/other/Silenziatore.h"
#include "sections/other/ui/SilenziatoreView.h"

#include <QScopedValueRollback>

namespace {

class CSilencerStandIn : public qv::SectionPageStandIn {
public:
    using qv::SectionPageStandIn::SectionPageStandIn;

    void OnInitialUpdate() override
    {
        Reload(false);
        m_loaded = true;
        // A page made outside a load takes the stored row at once.
        if (!UnitLoading())
            takeStoredRow();
        Exchange(false);
    }

    void OnUpdate(CDocView *sender, int hint, const CHintRecord *record) override
    {
        CSilenziatore *s = silencer();
        if (!s || CSilenziatore::SelectionMode() != 1) {
            qv::SectionPageStandIn::OnUpdate(sender, hint, record);
            return;
        }
        switch (hint) {
        case 5:
            takeStoredRow();
            Exchange(false);
            break;
        case 4: {
            qv::UnitAccess *unit = s->Unit();
            if (unit && (unit->IsCadMode() || unit->IsLoading()))
                break;
            Exchange(false);
            select();
            break;
        }
        case CSilenziatore::HintSelectAgain: {
            const auto *target = dynamic_cast<const CSectionHint *>(record);
            if (target && target->position == s->m_nPosizione)
                select();
            break;
        }
        case 3:
        case 30:
            qv::SectionPageStandIn::OnUpdate(sender, hint, record);
            break;
        default:
            break;
        }
    }

    // The page is built from the master rows' defaults and lists its
    // candidates with them; once it has the section's choices back it
    // lists them again for the section's own accessories (the section's
    // layout stays as it is).
    void PageBuilt(QWidget *view) override
    {
        qv::SectionPageStandIn::PageBuilt(view);
        auto *tabs = qobject_cast<CTabFormView *>(view);
        auto *page = tabs ? dynamic_cast<CSilenziatoreView *>(tabs->GetTabView(0)) : nullptr;
        if (page && CSilenziatore::SelectionMode() == 1)
            page->OnUpdate(nullptr, 5, nullptr);
    }

private:
    CSilenziatore *silencer() const { return dynamic_cast<CSilenziatore *>(Section()); }

    // The unit has the section's size and air flow: the candidates can be built.
    static bool sized(CSilenziatore *s)
    {
        COffer *unit = s->m_pOffer;
        return unit && unit->GetNumeroMacchina(s->m_nPosizione) != -1 && unit->GetPortataAt(s->m_nPosizione) > 0;
    }

    // The stored row's layout (listing the candidates lays each out in
    // turn and leaves the section's own layout: the page's list changes
    // nothing of the section).
    void takeStoredRow()
    {
        CSilenziatore *s = silencer();
        if (s && CSilenziatore::SelectionMode() == 1 && s->SELPOS >= 1 && sized(s))
            s->EnsureSelection();
    }

    // "Seleziona" on the section's data: the candidates built and ordered as
    // the page lists them, the section's row (the first while the unit
    // loads or when it holds none) taken, the fans of the branch and the
    // unit calculated again.
    void select()
    {
        CSilenziatore *s = silencer();
        if (!s || m_selecting)
            return;
        const QScopedValueRollback<bool> selecting(m_selecting, true);
        Exchange(true);
        if (!sized(s)) {
            s->SELPOS = -1;
            return;
        }
        s->m_bCalcolata = 0;
        QList<infosilenziatoridb> list;
        s->BuildSelectionList(list);
        const QList<int> order = CSilenziatore::ListOrder(list);
        const int rows = int(order.size());
        if (rows < 1) {
            s->SELPOS = -1;
            return;
        }
        if (UnitLoading())
            s->SELPOS = -1;
        if (s->SELPOS < 1 || s->SELPOS > rows)
            s->SELPOS = 1;
        const int row = s->SELPOS;
        COffer *unit = s->m_pOffer;
        if (unit)
            unit->ResetPrice();
        s->SELPOS = row;
        s->m_bCalcolata = 1;
        s->CopySelection(&list.at(order.at(row - 1)));
        s->SetModified(false);
        Exchange(false);
        if (CCTADoc *doc = Document(); doc && unit)
            doc->UpdateFanViews(unit->GetBranchValue(5, s->m_nPosizione) != 0 ? 1 : 0, 0, 1);
        qv::SendProgramMessage(qv::mainWindowTarget(), OWNMSG_WINDOWS_RECALCUNIT, 0, 0);
    }

    bool m_selecting = false;
};

} // namespace

namespace qv {

void RegisterMoreStandIns()
{
    RegisterPageStandIn(20, [](CCTADoc *doc, CBaseSect *s) { return new CSilencerStandIn(doc, s); });
}

} // namespace qv
