#pragma once
// Helpers of the fan section's report page and price listing.

#include "core/StaticTables.h"

#include <QString>

class COffer;

namespace qv {

// The pole text of a motor type is qv::FanPoleText (core/StaticTables.h).

// A-weight of an octave band (0 = 63 Hz .. 7 = 8 kHz), dB to subtract.
double FanAWeight(int band);

} // namespace qv
