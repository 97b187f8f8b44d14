#pragma once
// The one test every price of the program passes before it is shown: on a
// page, the user's level must hold the price right (option code 1 of the
// per-level options); in a printout, the unit's print-price choice must be
// set as well.

class COffer;

namespace qv {

// Where a price is about to be shown.
enum class PriceShownOn { Page, Printout };

// True when a price of the unit may be shown there.
bool IsPriceVisible(const COffer &unit, PriceShownOn where = PriceShownOn::Printout);

// The printout's test for a unit that may be missing: false without a unit.
inline bool PricesVisible(const COffer *unit) { return unit && IsPriceVisible(*unit, PriceShownOn::Printout); }

} // namespace qv
