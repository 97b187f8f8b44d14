#pragma once
// What a section's layout drawing (CBaseSect::DrawDwg) asks of its unit: the
// unit's layout values, and the drawn bounds that the drawing of each
// section lowers. The unit model answers through its unit access.

class CBaseSect;

namespace qv {

struct LayoutUnitValues {
    int serie = 0;            // SERIEMAC
    int templateKind = 0;     // TIPOMACTEMPLATE
    int idMacchina = -1;      // size key of the block library "GR%d.dxf"
    int posSplit = -1;        // split position (0-based; -1 none)
    bool split = false;       // the split flag
    bool split2 = false;      // the second split flag
    bool stacked = false;     // Verticale: the return branch stands on the supply
    bool twoRows = false;     // drawn in two rows (the side-by-side series)
    int posRipresa = -1;      // where the return branch starts (-1 none)
    int levelSplitPos = -1;   // the level split position (0-based)
    double unitLength = 0.0;  // mm
    double unitHeight = 0.0;  // mm
    // The factor of a catalogue unit's section lengths in its drawing: its
    // sections share its catalogue casing (1 for any other unit).
    double lengthShare = 1.0;
};

class LayoutUnitAccess {
public:
    virtual ~LayoutUnitAccess() = default;
    virtual LayoutUnitValues GetLayoutValues() const = 0;
    // The drawn bounds of the layout drawing: smallest x, last block width,
    // last rectangle height, smallest y.
    virtual double *DrawnBounds() = 0;
};

// The section's unit as the layout drawing sees it; null without one.
LayoutUnitAccess *layoutUnitOf(const CBaseSect *section);

} // namespace qv
