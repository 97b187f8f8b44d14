#include "calc/AirMix.h"

#include "calc/Gas.h"

#include <algorithm>
#include <cmath>

bool qv::MixAirStreams(double t1, double rh1, double flow1, double t2, double rh2, double flow2, double &t, double &rh)
{
    if (!(flow1 >= 0 && flow2 >= 0 && flow1 + flow2 > 0) || !std::isfinite(t1 + rh1 + t2 + rh2 + flow1 + flow2))
        return false;
    if (flow2 == 0 || flow1 == 0) {
        t = flow2 == 0 ? t1 : t2;
        rh = flow2 == 0 ? rh1 : rh2;
        return true;
    }
    CGas air;
    const double p = 1.01325;
    const double x1 = air.GetHumidityRatio(t1, rh1, p, false) / 1000.0;
    const double x2 = air.GetHumidityRatio(t2, rh2, p, false) / 1000.0;
    // The volume flows as dry-air mass flows: cold air is denser, and the
    // balance holds for masses, not volumes.
    const double m1 = flow1 * air.GetDensity(t1, rh1, p) / (1.0 + x1);
    const double m2 = flow2 * air.GetDensity(t2, rh2, p) / (1.0 + x2);
    if (!(m1 > 0 && m2 > 0) || !std::isfinite(m1 + m2))
        return false;
    const double x = (m1 * x1 + m2 * x2) / (m1 + m2);
    const double h = (m1 * (1.006 * t1 + x1 * (2501.0 + 1.86 * t1)) + m2 * (1.006 * t2 + x2 * (2501.0 + 1.86 * t2)))
                     / (m1 + m2);
    const double tm = (h - 2501.0 * x) / (1.006 + 1.86 * x);
    const double rhm = std::min(100.0, air.GetRelHumidity(tm, x * 1000.0, p));
    if (!std::isfinite(tm) || !std::isfinite(rhm))
        return false;
    t = tm;
    rh = rhm;
    return true;
}
