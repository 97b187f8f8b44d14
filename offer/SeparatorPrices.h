#pragma once
// One droplet separator of a material and size from the separator price and
// weight tables (the separator list of the damper and separator prices).

#include "platform/Currency.h"

#include <QtGlobal>

class COffer;

namespace qv {

// The price of one piece (-1 when no row prices it); the height and width as
// looked up, the piece count and the weight of a piece; factor 1, flag 0.
Currency SeparatorListPrice(const COffer &unit, int &height, int &width, int material, int &pieces, double &weight,
                            double &factor, qint16 &flag);

} // namespace qv
