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
    const double x = (flow1 * x1 + flow2 * x2) / (flow1 + flow2);
    const double h = (flow1 * (1.006 * t1 + x1 * (2501.0 + 1.86 * t1)) + flow2 * (1.006 * t2 + x2 * (2501.0 + 1.86 * t2)))
                     / (flow1 + flow2);
    const double tm = (h - 2501.0 * x) / (1.006 + 1.86 * x);
    const double rhm = std::min(100.0, air.GetRelHumidity(tm, x * 1000.0, p));
    if (!std::isfinite(tm) || !std::isfinite(rhm))
        return false;
    t = tm;
    rh = rhm;
    return true;
}
