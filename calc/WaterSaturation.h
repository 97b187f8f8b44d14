#pragma once
// The saturation pressure of water vapour that every moist-air state of the
// program rests on: over liquid water, also below 0 °C. CGas and the
// rotary-wheel engine behind the wheel libraries both use this one function,
// so that air the engine leaves saturated reads 100 % on the wheel page.
//
// Header only and free of Qt: the makers' stand-in libraries include it too.

#include <cmath>

namespace qv {

// Saturation pressure at t (°C), Pa.
inline double WaterSaturationPressurePa(double t)
{
    return std::exp(16.826686 * t / (t + 228.73733) + 6.4075);
}

// Temperature (°C) at which water vapour of pressure pv (Pa) saturates: the
// inverse of WaterSaturationPressurePa.
inline double WaterSaturationTemperature(double pv)
{
    const double l = std::log(pv) - 6.4075;
    return 228.73733 * l / (16.826686 - l);
}

} // namespace qv
