#include "PlatePack.h"

#include <cmath>

namespace platepack {

double BearingFlat(int maker)
{
    switch (maker) {
    case 3: return 50.0;   // KLINGENBURG, turned pack
    case 4: return 70.0;   // RECUTECH
    default: return 0.0;
    }
}

std::optional<MakerPack> PackOf(int maker, int side)
{
    const double w = BearingFlat(maker);
    if (w <= 0)
        return std::nullopt;
    const double across = side * std::sqrt(2.0);
    // The cuts must leave each of the four faces a length of its own.
    if (side <= 0 || across - w - kCasingFrame <= 0)
        return std::nullopt;
    MakerPack p;
    p.side = side;
    p.diagonal = std::round(across - kCasingFrame);
    p.overall = std::round(across - w);
    p.flat = w;
    return p;
}

} // namespace platepack
