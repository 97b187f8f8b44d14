#pragma once
// The unit's figures as the program shows and prints them: the information
// bar and the printout read the same weight and the same height text, and a
// figure that is not computed yet reads "-", never a partial sum.

#include <QString>

class COffer;

namespace qv {

// Whether the unit's length and height are known: a unit with a size and
// sections, each of which has its length, calculated or given (a catalogue
// unit: its catalogue length and height).
bool UnitSizesKnown(COffer &unit);

// The unit weight in kg: the weight the unit's price counted (sections,
// casing, items) while its sections weigh what they weighed then, or a
// catalogue unit's catalogue weight with its options; -1 while it is not
// known (no sections, a modular unit not priced since it changed, or whose
// price failed).
double UnitWeightFigure(COffer &unit);

// The weight with the given decimals, or "-".
QString UnitWeightText(COffer &unit, int decimals);

// The unit height with the base frame added: "960" or "960 + 100", and the
// sum for a template-sized unit; "-" while the height is not known.
QString UnitHeightText(COffer &unit);

// The technical compartment's outer width as the unit's width shows it after
// a "+" ("+650"); empty for a unit without a compartment.
QString CompartmentWidthSuffix(COffer &unit);

} // namespace qv
