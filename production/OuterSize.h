#pragma once
// The outer size of a unit set by hand in production: the width and height
// of the supply part and, for a unit with a return branch, of the return
// part. The command that applies a size (or puts back the size the unit had
// before the first change) and recomputes the layout; the check that every
// section still fits a size.

#include <QtGlobal>

#include <functional>

class COffer;

namespace qv::production {

// Supply width and height, return width and height, mm (the return sizes
// -1 when the unit has no return branch).
struct OuterSizes {
    double supplyWidth = 0, supplyHeight = 0, returnWidth = -1, returnHeight = -1;
    bool operator==(const OuterSizes &o) const = default;
};

bool HasReturnBranch(const COffer &unit);
// The unit's outer sizes now.
OuterSizes CurrentOuterSizes(const COffer &unit);
// Sets the sizes; the return ones only with a return branch.
void SetOuterSizes(COffer &unit, const OuterSizes &sizes);
// Every section fits the sizes: the inner supply size is at least the one
// the sections' space needs gave the unit (a smaller one would cut into a
// section), and every size is a size. The unit keeps its own sizes.
bool SectionsFit(COffer &unit, const OuterSizes &sizes);

// What the layout panel keeps between two runs of the command: the sizes of
// the unit before the first change, and the steps of its own (the plan
// drawing offset, its section-size grid, its display), which a panel gives.
struct OuterSizeCommand {
    OuterSizes reference;          // before the first change
    bool executiveSizesSet = false; // the command made the unit's sizes executive
    qint16 storedSizes[4] = {};     // the unit's own width, height, return width, return height then
    // The layout panel's steps; none: the step is left out.
    std::function<void()> recomputePlanOffset;   // the plan drawing offset, as on entering production
    std::function<void()> writeSectionHeights;   // the sections' heights into the section-size grid
    std::function<void()> applySectionGrid;      // the section-size grid to the sections, refilled
    std::function<void()> applyDisplay;          // redraw with the display value
    bool suppressRedraw = false;

    // Applies the sizes chosen (restore false) or the reference sizes
    // (restore true) and recomputes the unit: dimension rules, price, the
    // modules. Answers false when there is no unit to work on.
    bool Run(COffer &unit, bool restore, const OuterSizes &chosen);
};

} // namespace qv::production
