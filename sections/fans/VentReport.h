#pragma once
// Helpers of the fan section's report page and price listing.

#include <QString>

class COffer;

namespace qv {

// The pole text of a motor type (0 "2" .. 6 "4/8"); empty for other types.
QString FanPoleText(int motorType);

// A-weight of an octave band (0 = 63 Hz .. 7 = 8 kHz), dB to subtract.
double FanAWeight(int band);

} // namespace qv
