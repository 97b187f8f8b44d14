#pragma once
// What the refrigerant entry's two duties (evaporating and condensing) read
// from the input block of the refrigerant coil pages and how they write the
// output record: the inlet humidity by its kind, the frame sheet by its
// code, numbers and texts into their slots.

#include "CoilEngine.h"
#include "CoilLibrary.h"

#include <cstring>

namespace qvcoil::block {

constexpr double kNoCoil = 9999999.0;
constexpr double kStandardPressure = 101325.0;
constexpr double kHeaderSide = 50.0;   // headers and return bends beyond the fins, mm a side

inline void number(QvCoilOutput *out, int slot, double value)
{
    out->slot[slot].kind = QvCoilNumber;
    out->slot[slot].number = value;
}

inline void text(QvCoilOutput *out, int slot, const char *value)
{
    out->slot[slot].kind = QvCoilText;
    std::strncpy(out->slot[slot].text, value, QVCOIL_TEXT - 1);
    out->slot[slot].text[QVCOIL_TEXT - 1] = '\0';
}

// The inlet relative humidity from the kind the block carries (2 relative
// humidity %, 3 humidity ratio g/kg, 4 wet-bulb °C); -1 when none is usable.
inline double inletHumidity(const double *in, double pressure)
{
    const double t = in[1];
    if (in[2] > 0)
        return in[2];
    if (in[3] > 0)
        return RelHumidity(t, in[3] / 1000.0, pressure);
    if (in[4] != 0) {
        // Wet-bulb temperature, psychrometric relation over water.
        const double twb = in[4];
        if (twb > t)
            return -1;
        const double ws = HumidityRatio(twb, 100.0, pressure);
        const double w = ((2501.0 - 2.326 * twb) * ws - 1.006 * (t - twb)) / (2501.0 + 1.86 * t - 4.186 * twb);
        return w > 0 ? RelHumidity(t, w, pressure) : -1;
    }
    return 0.0;
}

// The frame sheet's thickness, mm, by the block's frame code.
inline double frameThickness(double code)
{
    switch (int(code)) {
    case 25: return 2.0;
    case 15: return 1.2;
    default: return 1.5;
    }
}

} // namespace qvcoil::block
