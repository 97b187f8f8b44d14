#pragma once
// The one rule that lays a panel or an omega profile on a wall of a module,
// in the module's own frame (x along the unit, y up, z across).

#include <gp_Trsf.hxx>

namespace qv::solid3d {

// Faces 0-5 of a module of length L, height H and width W whose frame
// starts at start along it; 6 and above an inner wall lying flat at the
// height inner. The part (su along the face's first axis, sv along its
// second, thickness across the wall; turned: its own x along the face's
// second axis) with its lowest corner at u, v on the face, depth inside the
// wall's outer plane. The faces' axes: 0 (at start) and 2 (at L) the end
// walls (across, up), 1 (at 0) and 3 (at W) the sides (along, up), 4 the
// roof (at H) and 5 the floor (at 0) (along, across).
gp_Trsf LayOnWall(int face, double start, double L, double H, double W, double inner, double u, double v, double su,
                  double sv, double depth, double thickness, bool turned = false);

} // namespace qv::solid3d
