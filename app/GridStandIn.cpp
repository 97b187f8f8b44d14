// The stand-in of the kinds whose page is the plain accessory grid
// (junctions 25, inspections 26, separators 42): all their page does to the
// section while the unit loads and changes is done by the grid's logic alone.

#include "app/PageStandIn.h"

#include "app/TabView.h"
#include "platform/ProgramMessages.h"
#include "sections/framework/BaseSect.h"
#include "sections/framework/SectAccessoriesGrid.h"
#include "sections/framework/SectUnit.h"
#include "sections/framework/ui/BaseGrid.h"

namespace {

class CGridStandIn : public CPageStandIn {
public:
    CGridStandIn(CCTADoc *doc, CBaseSect *section) : CPageStandIn(doc, section)
    {
        m_logic.m_pSection = section;
    }
    void OnInitialUpdate() override
    {
        m_logic.LoadAccessori(false);
        m_loaded = true;
    }
    void UpdateData(bool save) override
    {
        if (save)
            m_logic.ApplyAllRows();
        else
            m_logic.ShowAccessoriValues();
    }
    void OnUpdate(CDocView *, int hint, const CHintRecord *) override
    {
        CBaseSect *s = m_logic.m_pSection;
        if (!s)
            return;
        switch (hint) {
        case 27: // the unit's air flow changed
            s->m_bPortataCambiata = 1;
            break;
        case 3:
            if (!m_loaded)
                OnInitialUpdate();
            m_logic.ApplyAllRows();
            break;
        case 4: {
            m_logic.ShowAccessoriValues();
            qv::UnitAccess *access = s->Unit();
            if (access && access->IsLoading())
                m_logic.ApplyAllRows();
            break;
        }
        case OWNMSG_WINDOWS_CALCOLAPREZZO:
            m_logic.ApplyAllRows();
            break;
        case 30:
            m_loaded = false;
            m_logic.LoadAccessori(true);
            m_loaded = true;
            m_logic.ApplyAllRows();
            break;
        default:
            break;
        }
    }
    // The page's grid takes the rows the stand-in kept (their choices and
    // which are disabled).
    void PageBuilt(QWidget *view) override
    {
        CPageStandIn::PageBuilt(view);
        auto *tabs = qobject_cast<CTabFormView *>(view);
        auto *page = tabs ? dynamic_cast<CBaseGrid *>(tabs->GetTabView(0)) : nullptr;
        if (!page)
            return;
        CSectionGrid *grid = page->Grid();
        qv::SectionGridLogic &logic = grid->Logic();
        QObject *parent = logic.m_pParent;
        auto changed = logic.onRowChanged;
        logic = m_logic;
        logic.m_pParent = parent;
        logic.onRowChanged = changed;
        grid->setRowCount(logic.RowCount());
        if (changed)
            for (int r = 1; r <= logic.RowCount(); ++r)
                changed(r);
    }

private:
    qv::SectionGridLogic m_logic;
    bool m_loaded = false;
};

} // namespace

namespace qv {

void RegisterGridStandIns()
{
    for (int type : {25, 26, 42})
        RegisterPageStandIn(type, [](CCTADoc *doc, CBaseSect *s) { return new CGridStandIn(doc, s); });
}

} // namespace qv
