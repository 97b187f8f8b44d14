#pragma once
// The one gate every printed or listed price passes: a price is shown only
// when the user's level allows prices (option code 1 of the user levels) and
// the unit's print-price choice is on.

class COffer;

namespace qv {

// True when the unit's prices may be shown; false without a unit.
bool PricesVisible(const COffer *unit);

} // namespace qv
