#pragma once
// The weight a catalogue unit's options add to its catalogue weight: the
// items of its catalogue rows that the unit's choices enable, each weighing
// its price record's weight times its quantity. The catalogue price counts
// the same items; the unit's weight (information bar, printout) counts them
// whether or not the unit has been priced yet.

class COffer;

namespace qv {

// The options' weight in kg; 0 for a unit that is not a catalogue unit or
// whose items cannot be read.
double CatalogueOptionsWeight(COffer &unit);

} // namespace qv
