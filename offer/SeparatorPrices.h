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

// The price of one damper or grille piece from the damper price lists, by
// material, list and size: an oversize damper is split (pieces), the width
// rounded to the list's steps; -1 when the lists hold no price.
Currency DamperListPrice(int &height, int &width, int material, int list, int &pieces, double &weight, double &factor,
                         qint16 &flag);
// The 1-based column of a width in a price or weight row.
int DamperPriceColumn(int width, int step, int offset);

} // namespace qv
