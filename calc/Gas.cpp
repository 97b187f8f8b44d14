#include "calc/Gas.h"
#include "calc/WaterSaturation.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double kKelvin = 273.15;
// kcal -> J, latent heat (kcal/kg) and vapour heat capacity (kcal/(kg K)).
constexpr double kKcal = 4185.0;
constexpr double kLatent = 595.0;
constexpr double kVapourCp = 0.46;
// The answers for what is not a state of moist air: -99 in general, -999
// where the operation has that code (no humidity ratio or density exists).
constexpr double kBad = -99.0;
constexpr double kNone = -999.0;
// The searches halve their interval; these caps are a guard.
constexpr int kMaxHalvings = 200;

// A temperature (°C) above absolute zero.
bool validTemperature(double t) { return std::isfinite(t) && t > -kKelvin; }
// A pressure (bar) above zero.
bool validPressure(double p) { return std::isfinite(p) && p > 0.0; }
// A number of the state: finite, and not below zero where it cannot be.
bool validAmount(double v) { return std::isfinite(v) && v >= 0.0; }
} // namespace

double CGas::GetMolarMass() const { return 29.8; }

double CGas::GetConductivity(double t) const
{
    if (!validTemperature(t))
        return kBad;
    const double T = t + 273.16;
    if (T > 600.0)
        return (0.05227 * T + 15.27) * 0.001;
    return 9.814e-5 * T - 3.381e-8 * T * T - 1.308e-4;
}

double CGas::GetSpecificHeat(double t, double rh, double p) const
{
    if (!validTemperature(t) || !std::isfinite(rh))
        return kBad;
    const double T = t + kKelvin;
    double cd;
    if (T > 450.0)
        cd = 1022.0 * (1.0 + 0.00022 * (t - 200.0));
    else
        cd = 0.00417 * T * T - 3.798e-6 * T * T * T - 1.45 * T + 1168.8;
    if (rh == 0.0)
        return cd;
    const double x = GetHumidityRatio(t, rh, p, false);
    if (x < 0.0)
        return kBad;
    const double xk = x / 1000.0;
    return (cd + xk * (1835.0 - 3.67e-7 * t)) / (1.0 + xk);
}

double CGas::GetDensity(double t, double rh, double p) const
{
    if (!validTemperature(t) || !validPressure(p) || !std::isfinite(rh))
        return kNone;
    const double T = t + kKelvin;
    const double rd = p * 100.0 * 3.485 / T;
    if (rh == 0.0)
        return rd;
    const double xk = GetHumidityRatio(t, rh, p, false) / 1000.0;
    if (xk < 0.0)
        return kNone;
    const double eps = GetMolarMassRatio();
    return eps * rd * (1.0 + xk) / (eps + xk);
}

double CGas::GetViscosity(double t, double) const
{
    if (!validTemperature(t))
        return kBad;
    const double T = t + kKelvin;
    if (T < 600.0)
        return 6.605e-8 * T - 2.858e-11 * T * T + 1.2e-6;
    return 2.717e-8 * T + 1.4277e-5;
}

double CGas::GetEnthalpyX(double t, double x, double p) const
{
    if (!validTemperature(t) || !validAmount(x))
        return kBad;
    return GetSpecificHeat(t, 0.0, p) * t + (kVapourCp * t + kLatent) * x * kKcal;
}

double CGas::GetSaturationPressure(double t) const
{
    if (!validTemperature(t))
        return kBad;
    const double ps = qv::WaterSaturationPressurePa(t) / 1000.0;
    return std::isfinite(ps) ? ps : kBad;
}

double CGas::GetSaturationTemperature(double) const { return -99.0; }

double CGas::GetHumidityRatio(double t, double rh, double p, bool allowAbove) const
{
    if (rh == 0.0)
        return 0.0;
    if (rh < 0.0 || !std::isfinite(rh) || !validTemperature(t) || !validPressure(p))
        return kBad;
    if (rh > 100.0 && !allowAbove)
        rh = 100.0;
    const double ps = GetSaturationPressure(t);
    if (ps < 0.0)
        return kBad;
    const double pv = ps * rh / 100.0;
    // Vapour at the total pressure or above: no humidity ratio exists.
    if (pv >= p * 100.0)
        return kNone;
    return GetMolarMassRatio() * pv / (p * 100.0 - pv) * 1000.0;
}

double CGas::GetDewPointFromEnthalpy(double t, double h, double p) const
{
    if (!validTemperature(t) || !std::isfinite(h) || !validPressure(p))
        return kBad;
    const double cd = GetSpecificHeat(t, 0.0, p);
    const double xk = (h - cd * t) / ((kVapourCp * t + kLatent) * kKcal);
    const double pv = xk * p * 100.0 / (GetMolarMassRatio() + xk) * 1000.0; // Pa
    if (!(pv >= 1e-5))
        return -50.0;
    const double lnPv = std::log(pv);
    const double td = (6.4075 - lnPv) * 228.73733 / (lnPv - 23.2344186);
    if (!std::isfinite(td))
        return kBad;
    if (std::fabs(td - t) < 0.001)
        return t;
    return td;
}

double CGas::GetDewPointFromX(double x, double p) const
{
    if (!validAmount(x) || !validPressure(p))
        return kBad;
    double lo = -50.0, hi = 80.0, tm = 15.0;
    for (int i = 0; i < kMaxHalvings; ++i) {
        const double xs = GetHumidityRatio(tm, 100.0, p, false);
        if (std::fabs(xs - x) < 0.01 || hi - lo < 0.001)
            return tm;
        if (xs > x || xs < 0.0)
            hi = tm;
        else
            lo = tm;
        tm = (lo + hi) / 2.0;
    }
    return tm;
}

double CGas::GetLatentHeat() const { return -99.0; }

double CGas::GetRelHumidityFromEnthalpy(double h, double t, double p) const
{
    if (!validTemperature(t) || !std::isfinite(h) || !validPressure(p))
        return kBad;
    const double cd = GetSpecificHeat(t, 0.0, p);
    const double xk = (h - cd * t) / ((kVapourCp * t + kLatent) * kKcal);
    const double rh = xk * p * 100.0 / (GetMolarMassRatio() + xk) * 100.0 / GetSaturationPressure(t);
    return std::isfinite(rh) ? rh : kBad;
}

double CGas::GetBoilingPoint() const { return 100.0; }

double CGas::GetMolarMassRatio() const { return 0.622; }

double CGas::GetRelHumidity(double t, double x, double p) const
{
    if (!validTemperature(t) || !validAmount(x) || !validPressure(p))
        return kBad;
    const double xk = x / 1000.0;
    const double rh = p * 100.0 * xk / (GetMolarMassRatio() + xk) / GetSaturationPressure(t) * 100.0;
    return std::isfinite(rh) ? rh : kBad;
}

double CGas::GetEnthalpy(double t, double rh, double p) const
{
    const double x = GetHumidityRatio(t, rh, p, false);
    if (x < 0.0)
        return kBad;
    return GetEnthalpyX(t, x / 1000.0, p);
}

double CGas::GetHumidityRatioWetBulb(double tw, double t, double p) const
{
    if (!validTemperature(tw) || !validTemperature(t) || !validPressure(p))
        return kNone;
    const double ps = GetSaturationPressure(tw);
    if (ps > p * 100.0 || ps < 0.0)
        return kNone;
    const double xs = GetMolarMassRatio() * ps / (p * 100.0 - ps);
    const double x = (xs * (2501.0 - 2.364 * tw) + (tw - t) * 1.006) / (2501.0 + 1.83 * t - 4.195 * tw) * 1000.0;
    return std::isfinite(x) ? x : kNone;
}

double CGas::GetWetBulb(double t, double rh, double p) const
{
    if (rh == 0.0)
        return 0.0;
    const double x = GetHumidityRatio(t, rh, p, false);
    if (x < 0.0)
        return kBad;
    // Below -30 °C the search starts under the air, where the wet bulb lies.
    double lo = std::min(-30.0, t - 20.0), hi = t;
    for (int i = 0; i < kMaxHalvings; ++i) {
        const double tw = (lo + hi) / 2.0;
        const double xw = GetHumidityRatioWetBulb(tw, t, p);
        // Besides equal bounds, stop once the interval can no longer be halved
        // (adjacent doubles): near saturation at high temperatures the
        // tolerance may be out of reach and the search would never end.
        if (std::fabs(xw - x) < 0.001 || lo == hi || tw == lo || tw == hi)
            return tw;
        if (xw > x || xw == -999.0)
            hi = tw;
        else
            lo = tw;
    }
    return (lo + hi) / 2.0;
}
