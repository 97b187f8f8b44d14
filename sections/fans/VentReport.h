#pragma once
// Helpers of the fan section's report page and price listing.

#include <QString>

class COffer;

namespace qv {

// Whether prices may be shown for the unit: the user's level must allow the
// price option (code 1) and the print-price choice of the unit must be set.
// Every fan text that carries a price asks this first.
bool FanPricesVisible(const COffer *offer);

// The pole text of a motor type (0 "2" .. 6 "4/8"); empty for other types.
QString FanPoleText(int motorType);

// A-weight of an octave band (0 = 63 Hz .. 7 = 8 kHz), dB to subtract.
double FanAWeight(int band);

} // namespace qv
