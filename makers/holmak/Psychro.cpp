#include "Psychro.h"

#include <algorithm>
#include <cmath>

namespace holmak {

double SaturationPressure(double t)
{
    return 611.2 * std::exp(17.62 * t / (243.12 + t));
}

double HumidityRatio(double t, double rh, double p)
{
    const double pv = std::clamp(rh, 0.0, 100.0) / 100.0 * SaturationPressure(t);
    return 0.622 * pv / (p - pv);
}

double SaturationHumidity(double t, double p)
{
    return HumidityRatio(t, 100.0, p);
}

double RelativeHumidity(double t, double x, double p)
{
    const double pv = x * p / (0.622 + x);
    return std::min(100.0, 100.0 * pv / SaturationPressure(t));
}

double Enthalpy(double t, double x)
{
    return 1.006 * t + x * (2501.0 + 1.86 * t);
}

double SpecificHeat(double x)
{
    return 1006.0 + 1860.0 * x;
}

double DewPoint(double x, double p)
{
    const double pv = std::max(x * p / (0.622 + x), 1e-3);
    double l = std::log(pv / 611.2);
    return 243.12 * l / (17.62 - l);
}

double SaturationTemperature(double h, double p)
{
    double lo = -60.0, hi = 100.0;
    for (int i = 0; i < 60; ++i) {
        const double mid = 0.5 * (lo + hi);
        if (Enthalpy(mid, SaturationHumidity(mid, p)) < h)
            lo = mid;
        else
            hi = mid;
    }
    return 0.5 * (lo + hi);
}

double Viscosity(double t)
{
    const double T = t + 273.15;
    return 1.716e-5 * std::pow(T / 273.15, 1.5) * (273.15 + 110.4) / (T + 110.4);
}

double Conductivity(double t)
{
    return 0.0241 * std::pow((t + 273.15) / 273.15, 0.81);
}

} // namespace holmak
