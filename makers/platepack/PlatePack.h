#pragma once
// Stand-in of the plate makers' pack data: the outline of the framed plate
// pack that KLINGENBURG (maker 3, its pack turned by 45 degrees) and RECUTECH
// (maker 4) give with an exchanger, for the pack of square plates the
// exchanger engine rated.
//
// Geometry: the plates' square of side s stands on a corner (turned by 45
// degrees) in the maker's casing. The casing frame (21 mm) cuts the two side
// corners to an upright face of its own height, and the maker's bearing
// profile cuts the top and the bottom corner to a flat of its width w, on
// which the pack rests on its posts. Each cut takes half its width off the
// corner's reach, so across the pack (corner face to corner face) the pack
// measures s * sqrt(2) - 21 and from flat to flat s * sqrt(2) - w; its four
// faces stay at 45 degrees.

#include <optional>

namespace platepack {

// The casing frame of a maker's pack: the upright face at each side corner.
constexpr double kCasingFrame = 21.0;

struct MakerPack {
    double side = 0;        // side of the pack's plates, mm
    double diagonal = 0;    // across the pack, side corner to side corner, mm
    double overall = 0;     // height from the bottom flat to the top flat, mm
    double flat = 0;        // width of the top and bottom flats, mm
};

// Width of the maker's bearing flat (mm); 0 for a maker that gives no pack.
double BearingFlat(int maker);

// The pack a maker gives for plates of the side (whole millimetres, rounded
// half away from zero); none for a maker that gives no pack data or a side
// too small to carry the cuts.
std::optional<MakerPack> PackOf(int maker, int side);

} // namespace platepack
