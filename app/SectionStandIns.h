#pragma once
// The filters' and the plenums' pages before they are first shown: a
// stand-in takes the page's place among the document's views and does, on
// the section alone, what the page does to the section and to the unit as
// the unit loads and changes (the accessory grid's logic, the lengths the
// page reads, the recalculation a filter asks of the unit). When the page is
// built it takes the stand-in's rows.

#include "app/PageStandIn.h"
#include "sections/framework/SectAccessoriesGrid.h"

class CBatteriaSect;

namespace qv {

// The stand-in of a page made of the accessory grid and a few fields of
// its own (app/PageStandIn.h).
class SectionPageStandIn : public CPageStandIn {
public:
    SectionPageStandIn(CCTADoc *doc, CBaseSect *section);

    void UpdateData(bool save) override { Exchange(save); }
    void OnUpdate(CDocView *sender, int hint, const CHintRecord *record) override;

    // The page is made from the master rows' defaults, and it reads the
    // section's length while it is made: a plenum that keeps the length it
    // has would keep the defaults' one. The section's length is kept too.
    void BeforePageBuilt() override;
    // The page built in the stand-in's place (the section's tab view) takes
    // the grid rows the stand-in kept (their choices and which are disabled).
    void PageBuilt(QWidget *view) override;

    const SectionGridLogic &Logic() const { return m_logic; }

protected:
    // The page's exchange with the section: the length it shows (a plenum
    // works its length out as it is asked), its drop, and the grid's rows
    // into the section (save) or from it.
    virtual void Exchange(bool save);
    // The drop the page shows of its own (the plenum page).
    virtual bool ShowsOwnDrop() const { return false; }
    virtual void Reload(bool keepChoices) { m_logic.LoadAccessori(keepChoices); }
    bool UnitLoading() const;

    SectionGridLogic m_logic;
    bool m_loaded = false;
    qint32 m_keptLength = 0;
};

// Registers the stand-ins of the filter kinds (9 to 14) and the plenum
// kinds (16, 24).
void RegisterFilterPlenumStandIns();

// A water coil's hint as its page would answer it, on the coil alone (the
// coil stand-in's and a composite's coil member's): true when that is all
// the page does, false when the page's own work is asked for.
bool AnswerCoilHintAlone(CBatteriaSect &coil, CCTADoc *doc, int hint, const CHintRecord *record);

} // namespace qv
