#pragma once
// The pictures of a damper opening drawn over a section's body in the unit
// view: the opening on the top wall (outlet, grille, joint, vertical grille
// and flange stacked on the body's top edge), the front damper of an end
// wall (louvre within the body, grille and joint just outside its end) and
// the damper in the bottom wall (louvre under the body, its joint beside).
// Each routine answers the names of the pictures it drew, in order; a
// picture the installation does not have is left out.
//
// Also the damper blocks of a series-10 two-damper box in the production
// drawing, by view and by the unit's two series-10 opening settings.

#include <QRectF>
#include <QStringList>

class CBaseSect;
class QPainter;

namespace qv {

// The flags of an opening on the top wall.
struct BoccaFlags {
    bool noOutlet = false;   // the opening has no damper (no outlet picture)
    bool raise = false;      // the outlet stands raised above the base line
    bool skipOutlet = false; // the caller draws the outlet itself
    bool joint = false;      // a flexible joint
    bool verticalGrille = false;
    bool grille = false;
    bool flange = false;
};

// The opening pictures between x1 and x2 standing on the base line y
// (y grows downwards): they span from x1 + 10 % of the width over 65 % of
// it, the outlet at the bottom when `section` has a damper there, then the
// grille, joint, vertical grille and flange each on top of the one before.
QStringList DrawBoccaPicture(QPainter *dc, double x1, double x2, double y, CBaseSect *section, const BoccaFlags &flags);

// The front damper of an end wall in the band `r`: the louvre inside the
// band, at its right end (`rightEnd`) or its left end, moved in by the
// kind's inset (kind 6: 12 % at the right, 20 % at the left; other kinds 6 %
// and 10 %); grille and joint just outside that end, touching it.
QStringList DrawFrontDamper(QPainter *dc, const QRectF &r, int kind, bool rightEnd, bool grille, bool joint);

// The damper in the bottom wall under `r`: the louvre 65 % of the band's
// width from 10 % in, hanging below the bottom edge (within it on a base
// frame), the joint beside it when asked.
QStringList DrawBottomDamper(QPainter *dc, const QRectF &r, bool baseFrame, bool joint);

// The damper blocks of a series-10 two-damper box for a view (1 side,
// 2 plan, 3 front) and the unit's two series-10 opening settings (0 none,
// 1 damper, 2 grille, 3 both).
QStringList DamperBlocks10(int view, int first, int second);

} // namespace qv
