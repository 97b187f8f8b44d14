#pragma once
// The two sides of a water coil's heat balance, worked by hand from what the
// coil page shows: the air side from the program's own moist-air model
// (density and humidity ratio at 1.01325 bar) and the textbook enthalpy
// h = 1.006 t + w (2501 + 1.86 t) kJ/kg dry air; the water side as mass flow x
// 4.186 kJ/kg K x the water's temperature change.

#include "calc/Gas.h"

namespace qv::test {

struct CoilBalance {
    double airW;     // air mass flow x enthalpy change, W (positive: the air is heated)
    double waterW;   // water mass flow x cp x temperature change, W (positive: the water is cooled)
};

inline CoilBalance coilBalance(double airFlowM3h, double tIn, double rhIn, double tOut, double rhOut,
                               double waterKgh, double tWaterIn, double tWaterOut)
{
    CGas air;
    const double p = 1.01325;
    const double wIn = air.GetHumidityRatio(tIn, rhIn, p, false) / 1000.0;
    const double wOut = air.GetHumidityRatio(tOut, rhOut, p, false) / 1000.0;
    const double dryAirKgs = airFlowM3h / 3600.0 * air.GetDensity(tIn, rhIn, p) / (1.0 + wIn);
    auto h = [](double t, double w) { return (1.006 * t + w * (2501.0 + 1.86 * t)) * 1000.0; };
    return {dryAirKgs * (h(tOut, wOut) - h(tIn, wIn)), waterKgh / 3600.0 * 4186.0 * (tWaterIn - tWaterOut)};
}

} // namespace qv::test
