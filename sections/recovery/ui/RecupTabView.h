#pragma once
// The tab view of a heat-recovery section: the exchanger's page first, the
// damper tab second. The damper tab shows the three dampers of the recovery
// module (owned by the section) in three accessory grids, keeps their
// accessories consistent with the unit's layout (vertical unit, sections on
// top, branches side by side) and has the unit recalculated when a damper
// changes.

#include "app/TabView.h"
#include "sections/framework/ui/SectionGrid.h"

#include <QHash>

class CLabel;
class CRecuperatoreSect;
class CSerrandeSect;
class QLabel;

class CRecupSerrandeTab : public QWidget, public CBaseView, public CDocView {
    Q_OBJECT
public:
    CRecupSerrandeTab(CCTADoc *doc, CRecuperatoreSect *section, QWidget *parent = nullptr);
    ~CRecupSerrandeTab() override;

    void OnInitialUpdate() override;
    void OnUpdate(CDocView *sender, int hint, const CHintRecord *record) override;
    // The page only shows the dampers' sizes and velocities.
    void DoDataExchange();
    void UpdateData(bool) override { DoDataExchange(); }
    // A damper's accessory changed in one of the grids.
    int OnGridChanged();
    // Titles and the wheel's damper positions.
    void SetupForWheel();
    void SetCaptions(bool swapped);
    // The damper rule set of the unit's layout.
    void UpdateDamperAccessories();
    // What the tab does to the dampers, shared with the recovery pages'
    // stand-in (app/RecoveryStandIn.cpp), which does it on the section
    // alone: the rule set of the unit's layout on the three dampers'
    // accessory grids (`wheel` the wheel's positions), and the end dampers
    // given a position row as their sizes are shown.
    static void DamperAccessories(CRecuperatoreSect &rec, qv::SectionGridLogic *const grids[3], bool wheel);
    static void PlaceEndDampers(CRecuperatoreSect &rec);
    // A page built for a section the unit already holds (a stand-in's
    // section) leaves the section's layout as it is, as a page made while
    // the unit loads does.
    static void BuildingForLoadedSection(bool on);
    static bool IsBuildingForLoadedSection();

    CSectionGrid *Grid(int which) const { return which == 1 ? m_grid1 : which == 2 ? m_grid2 : m_grid3; }
    CSerrandeSect *Damper(int which) const;
    QLabel *Caption(int which) const;
    QWidget *Control(int id) const { return m_ctl.value(id); }
    int RecoveryKind() const { return m_recoveryKind; }

protected:
    bool event(QEvent *event) override;

private:
    // The rule set R on one damper and its grid.
    static void applyRules(CSerrandeSect *damper, qv::SectionGridLogic &grid);
    void initDamperGrid(CSectionGrid *grid, CSerrandeSect *damper);
    static void setValue(CSerrandeSect *damper, int accessory, int value);

    CCTADoc *m_doc = nullptr;
    CRecuperatoreSect *m_pRec = nullptr;
    CSectionGrid *m_grid1 = nullptr;
    CSectionGrid *m_grid2 = nullptr;
    CSectionGrid *m_grid3 = nullptr;
    QHash<int, QWidget *> m_ctl;
    short m_recoveryKind = 0;
    bool m_skipNextRefresh = false;
};

class CRecupTabView : public CMyTabFormView, public CDocView {
    Q_OBJECT
public:
    CRecupTabView(CCTADoc *doc, CBaseSect *section, QWidget *parent = nullptr);

    void OnInitialUpdate() override;
    void OnUpdate(CDocView *sender, int hint, const CHintRecord *record) override;
    void UpdateData(bool save) override;
    // Hides the damper tab when the dampers have no grids and the section no
    // middle damper.
    void UpdateDamperTabVisibility();
    CRecupSerrandeTab *DamperTab() const { return m_dampers; }

protected:
    bool event(QEvent *event) override;

private:
    CCTADoc *m_doc = nullptr;
    CRecupSerrandeTab *m_dampers = nullptr;
};

namespace qv {
// The view of a heat-recovery section of the main frame.
QWidget *CreateRecupTabView(CBaseSect *section, QWidget *parent);
} // namespace qv
