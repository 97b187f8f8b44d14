// Moist-air properties: the program's own reference values, agreement with an
// independent psychrometric model (ASHRAE, Hyland-Wexler saturation over
// water) at sea level, and the inverse operations returning to their state.

#include "calc/Gas.h"

#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <gtest/gtest.h>

namespace {

constexpr double kSeaLevel = 1.01325; // bar

// --- independent reference (ASHRAE Fundamentals, SI) -------------------------
double refSaturationKPa(double t)
{
    const double T = t + 273.15;
    return std::exp(-5.8002206e3 / T + 1.3914993 - 4.8640239e-2 * T + 4.1764768e-5 * T * T
                    - 1.4452093e-8 * T * T * T + 6.5459673 * std::log(T))
           / 1000.0;
}
double refHumidityRatio(double t, double rh) // kg/kg
{
    const double pw = rh / 100.0 * refSaturationKPa(t);
    return 0.621945 * pw / (101.325 - pw);
}
double refEnthalpy(double t, double w) { return 1006.0 * t + w * (2501000.0 + 1860.0 * t); } // J/kg
double refDensity(double t, double w) // kg/m3 of moist air
{
    const double v = 0.287042 * (t + 273.15) * (1.0 + 1.607858 * w) / 101.325; // m3/kg dry air
    return (1.0 + w) / v;
}
double bisect(const std::function<double(double)> &f, double lo, double hi)
{
    for (int i = 0; i < 200; ++i) {
        const double mid = (lo + hi) / 2.0;
        ((f(lo) < 0) == (f(mid) < 0) ? lo : hi) = mid;
    }
    return (lo + hi) / 2.0;
}
double refDewPoint(double t, double rh)
{
    const double pw = rh / 100.0 * refSaturationKPa(t);
    return bisect([&](double td) { return refSaturationKPa(td) - pw; }, -60.0, t + 1.0);
}
double refWetBulb(double t, double rh)
{
    const double w = refHumidityRatio(t, rh);
    return bisect(
        [&](double tw) {
            const double ws = refHumidityRatio(tw, 100.0);
            return ((2501.0 - 2.326 * tw) * ws - 1.006 * (t - tw)) / (2501.0 + 1.86 * t - 4.186 * tw) - w;
        },
        -40.0, t);
}

struct State {
    double t, rh;
};
std::vector<State> grid()
{
    std::vector<State> states;
    for (double t = -20.0; t <= 50.0; t += 2.5)
        for (double rh = 5.0; rh <= 95.0; rh += 10.0)
            states.push_back({t, rh});
    return states;
}

// --- the program's reference values ------------------------------------------
TEST(Gas, ReferenceValues)
{
    const CGas gas;
    EXPECT_NEAR(gas.GetSaturationPressure(20), 2.345, 0.002);
    EXPECT_NEAR(gas.GetSaturationPressure(0), 0.607, 0.001);
    EXPECT_NEAR(gas.GetHumidityRatio(20, 50, kSeaLevel, false), 7.3, 0.05);
    EXPECT_EQ(gas.GetHumidityRatio(20, 120, kSeaLevel, false), gas.GetHumidityRatio(20, 100, kSeaLevel, false));
    EXPECT_GT(gas.GetHumidityRatio(20, 120, kSeaLevel, true), gas.GetHumidityRatio(20, 100, kSeaLevel, false));
    EXPECT_EQ(gas.GetHumidityRatio(35, 0, kSeaLevel, true), 0.0);
    EXPECT_EQ(gas.GetHumidityRatio(35, -1, kSeaLevel, false), -99.0);
    EXPECT_NEAR(gas.GetDensity(20, 0, kSeaLevel), 1.2046, 0.0005);
    EXPECT_NEAR(gas.GetSpecificHeat(20, 0, kSeaLevel), 1006.4, 0.1);
    EXPECT_EQ(gas.GetWetBulb(25, 0, kSeaLevel), 0.0);
    EXPECT_EQ(gas.GetWetBulb(25, -5, kSeaLevel), -99.0);
    EXPECT_EQ(gas.GetDewPointFromEnthalpy(20, gas.GetEnthalpy(20, 0, kSeaLevel), kSeaLevel), -50.0);
    EXPECT_EQ(gas.GetHumidityRatioWetBulb(120, 20, kSeaLevel), -999.0);
    EXPECT_EQ(gas.GetMolarMass(), 29.8);
    EXPECT_EQ(gas.GetMolarMassRatio(), 0.622);
    EXPECT_EQ(gas.GetSaturationTemperature(1.0), -99.0);
    EXPECT_EQ(gas.GetLatentHeat(), -99.0);
    EXPECT_EQ(gas.GetBoilingPoint(), 100.0);
    // transport properties of dry air at 20 °C and their high-temperature branches
    EXPECT_NEAR(gas.GetConductivity(20), 0.0255, 0.0005);
    EXPECT_NEAR(gas.GetViscosity(20), 1.81e-5, 0.03e-5);
    EXPECT_NEAR(gas.GetConductivity(400), (0.05227 * 673.16 + 15.27) * 0.001, 1e-12);
    EXPECT_NEAR(gas.GetViscosity(400), 2.717e-8 * 673.15 + 1.4277e-5, 1e-15);
    EXPECT_NEAR(gas.GetSpecificHeat(300, 0, kSeaLevel), 1022.0 * (1 + 0.00022 * 100), 1e-9);
}

// --- agreement with the independent model ---------------------------------------
TEST(Gas, HumidityRatioWithinOnePercentAboveFreezingAndFourBelow)
{
    // The program's saturation curve follows water; below 0 °C it falls
    // below Hyland-Wexler's supercooled-water curve (3.7 % at -20 °C).
    const CGas gas;
    for (const State &s : grid()) {
        const double ref = refHumidityRatio(s.t, s.rh) * 1000.0;
        const double x = gas.GetHumidityRatio(s.t, s.rh, kSeaLevel, false);
        const double limit = s.t >= 0.0 ? 0.01 : 0.04;
        EXPECT_NEAR(x / ref, 1.0, limit) << s.t << " °C " << s.rh << " %";
    }
}

TEST(Gas, DensityEnthalpyAndSpecificHeatWithinOnePercent)
{
    const CGas gas;
    for (const State &s : grid()) {
        const double w = refHumidityRatio(s.t, s.rh);
        EXPECT_NEAR(gas.GetDensity(s.t, s.rh, kSeaLevel) / refDensity(s.t, w), 1.0, 0.01) << s.t << " " << s.rh;
        // Measured against the sensible and the latent part together (the
        // enthalpy itself passes through zero below 0 °C): 1 % from 5 °C up;
        // near and below freezing the program's latent heat (595 kcal/kg,
        // 0.4 % below the reference) and its saturation curve give up to 1.3 %.
        const double scale = 1006.0 * std::fabs(s.t) + w * 2501000.0;
        EXPECT_NEAR(gas.GetEnthalpy(s.t, s.rh, kSeaLevel), refEnthalpy(s.t, w), (s.t >= 5 ? 0.01 : 0.013) * scale)
            << s.t << " " << s.rh;
        const double cpRef = (1006.0 + w * 1860.0) / (1.0 + w);
        EXPECT_NEAR(gas.GetSpecificHeat(s.t, s.rh, kSeaLevel) / cpRef, 1.0, 0.01) << s.t << " " << s.rh;
    }
}

TEST(Gas, DewPointAndWetBulbAgreeWithTheReference)
{
    const CGas gas;
    for (const State &s : grid()) {
        const double x = gas.GetHumidityRatio(s.t, s.rh, kSeaLevel, false);
        // The dew-point search stops within 0.01 g/kg, which is coarse for
        // very dry air: compared where the dew point is above -10 °C.
        const double tdRef = refDewPoint(s.t, s.rh);
        if (tdRef >= -10.0)
            EXPECT_NEAR(gas.GetDewPointFromX(x, kSeaLevel), tdRef, 0.5) << s.t << " " << s.rh;
        EXPECT_NEAR(gas.GetWetBulb(s.t, s.rh, kSeaLevel), refWetBulb(s.t, s.rh), 0.3) << s.t << " " << s.rh;
    }
}

// --- inverse operations ----------------------------------------------------------
TEST(Gas, DewPointRoundTrips)
{
    const CGas gas;
    for (const State &s : grid()) {
        const double x = gas.GetHumidityRatio(s.t, s.rh, kSeaLevel, false);
        const double td = gas.GetDewPointFromX(x, kSeaLevel);
        EXPECT_LT(td, s.t + 0.05);
        // The search stops within 0.01 g/kg of the humidity ratio.
        EXPECT_NEAR(gas.GetHumidityRatio(td, 100, kSeaLevel, false), x, 0.01) << s.t << " " << s.rh;
        // From the enthalpy of the state (closed form): saturated air at that
        // dew point has the state's humidity ratio.
        const double h = gas.GetEnthalpy(s.t, s.rh, kSeaLevel);
        const double tdh = gas.GetDewPointFromEnthalpy(s.t, h, kSeaLevel);
        EXPECT_NEAR(gas.GetHumidityRatio(tdh, 100, kSeaLevel, false) / x, 1.0, 0.001) << s.t << " " << s.rh;
        if (td >= -10.0)
            EXPECT_NEAR(tdh, td, 0.1) << s.t << " " << s.rh;
        EXPECT_NEAR(gas.GetRelHumidityFromEnthalpy(h, s.t, kSeaLevel), s.rh, 1e-6);
        EXPECT_NEAR(gas.GetRelHumidity(s.t, x, kSeaLevel), s.rh, 1e-9);
    }
    for (double t = -20.0; t <= 80.0; t += 5.0)
        EXPECT_NEAR(gas.GetDewPointFromX(gas.GetHumidityRatio(t, 100, kSeaLevel, false), kSeaLevel), t, 0.05) << t;
}

TEST(Gas, WetBulbRoundTrips)
{
    const CGas gas;
    for (const State &s : grid()) {
        const double x = gas.GetHumidityRatio(s.t, s.rh, kSeaLevel, false);
        const double tw = gas.GetWetBulb(s.t, s.rh, kSeaLevel);
        EXPECT_LE(tw, s.t);
        EXPECT_NEAR(gas.GetHumidityRatioWetBulb(tw, s.t, kSeaLevel), x, 0.001) << s.t << " " << s.rh;
    }
    for (double t = -20.0; t <= 50.0; t += 5.0)
        EXPECT_NEAR(gas.GetWetBulb(t, 100, kSeaLevel), t, 0.01) << t;
}

TEST(Gas, WetBulbSearchEndsWhereTheToleranceCannotBeReached)
{
    // Saturated air at the boiling point: the humidity ratio cannot be
    // matched and the search would halve its interval forever.
    const CGas gas;
    const double tw = gas.GetWetBulb(100, 100, kSeaLevel);
    EXPECT_TRUE(std::isfinite(tw));
    EXPECT_GT(tw, 99.0);
    EXPECT_LE(tw, 100.0);
}

// What is no state of moist air answers the operation's code at once, never a
// number that is not finite: not-a-number and infinite inputs, temperatures
// at or below absolute zero, pressures not above zero, negative humidities,
// vapour at the total pressure.
TEST(Gas, InputsThatAreNoStateAnswerTheirCode)
{
    const CGas gas;
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    const double p = kSeaLevel;
    struct Case {
        const char *what;
        std::function<double()> call;
        double code;
    } cases[] = {
        {"humidity ratio, air not a number", [&] { return gas.GetHumidityRatio(nan, 50, p, false); }, -99},
        {"humidity ratio, infinite humidity", [&] { return gas.GetHumidityRatio(20, inf, p, true); }, -99},
        {"humidity ratio, humidity not a number", [&] { return gas.GetHumidityRatio(20, nan, p, false); }, -99},
        {"humidity ratio, no pressure", [&] { return gas.GetHumidityRatio(20, 50, 0, false); }, -99},
        {"humidity ratio, below absolute zero", [&] { return gas.GetHumidityRatio(-300, 50, p, false); }, -99},
        {"humidity ratio, steam at 126 C", [&] { return gas.GetHumidityRatio(126, 100, p, false); }, -999},
        {"density, air not a number", [&] { return gas.GetDensity(nan, 50, p); }, -999},
        {"density, infinite pressure", [&] { return gas.GetDensity(20, 50, inf); }, -999},
        {"density, negative humidity", [&] { return gas.GetDensity(20, -5, p); }, -999},
        {"specific heat, negative humidity", [&] { return gas.GetSpecificHeat(20, -5, p); }, -99},
        {"specific heat, infinite air", [&] { return gas.GetSpecificHeat(inf, 0, p); }, -99},
        {"enthalpy, humidity not a number", [&] { return gas.GetEnthalpy(20, nan, p); }, -99},
        {"enthalpy, negative humidity ratio", [&] { return gas.GetEnthalpyX(20, -0.01, p); }, -99},
        {"saturation pressure, not a number", [&] { return gas.GetSaturationPressure(nan); }, -99},
        {"dew point, humidity ratio not a number", [&] { return gas.GetDewPointFromX(nan, p); }, -99},
        {"dew point, negative humidity ratio", [&] { return gas.GetDewPointFromX(-3, p); }, -99},
        {"dew point, enthalpy infinite", [&] { return gas.GetDewPointFromEnthalpy(20, inf, p); }, -99},
        {"relative humidity, humidity ratio not a number", [&] { return gas.GetRelHumidity(20, nan, p); }, -99},
        {"relative humidity, no pressure", [&] { return gas.GetRelHumidityFromEnthalpy(40000, 20, -1); }, -99},
        {"wet bulb, air not a number", [&] { return gas.GetWetBulb(nan, 50, p); }, -99},
        {"wet bulb, infinite humidity", [&] { return gas.GetWetBulb(20, inf, p); }, -99},
        {"wet bulb, steam at 126 C", [&] { return gas.GetWetBulb(126, 100, p); }, -99},
        {"wet-bulb humidity ratio, not a number", [&] { return gas.GetHumidityRatioWetBulb(nan, 20, p); }, -999},
        {"conductivity, infinite", [&] { return gas.GetConductivity(inf); }, -99},
        {"viscosity, below absolute zero", [&] { return gas.GetViscosity(-274); }, -99},
    };
    for (const Case &k : cases)
        EXPECT_EQ(k.call(), k.code) << k.what;
}

// Thousands of states, sensible and not, drawn with a fixed seed: every answer
// is finite; of a state of moist air, the humidity ratio is not negative,
// the wet bulb not above the air, the dew point saturated at the humidity
// ratio, the density positive, and the relative humidity returns from the
// humidity ratio.
TEST(Gas, EverySweptStateAnswersAFiniteNumber)
{
    const CGas gas;
    std::mt19937 rng(41);
    auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
    const double odd[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                          -std::numeric_limits<double>::infinity(), -1e300, 1e300, -500, 0};
    int states = 0;
    for (int n = 0; n < 6000; ++n) {
        // One input in five is odd.
        double t = uniform(-40, 60), rh = uniform(0, 100), p = uniform(0.6, 1.1);
        const int oddOne = n % 5 == 0 ? int(n / 5 % 3) : -1;
        if (oddOne == 0)
            t = odd[n / 15 % 7];
        if (oddOne == 1)
            rh = odd[n / 15 % 7];
        if (oddOne == 2)
            p = odd[n / 15 % 7];
        const double x = gas.GetHumidityRatio(t, rh, p, false);
        const double values[] = {x,
                                 gas.GetDensity(t, rh, p),
                                 gas.GetSpecificHeat(t, rh, p),
                                 gas.GetEnthalpy(t, rh, p),
                                 gas.GetWetBulb(t, rh, p),
                                 gas.GetDewPointFromX(x, p),
                                 gas.GetRelHumidity(t, x, p),
                                 gas.GetDewPointFromEnthalpy(t, gas.GetEnthalpy(t, rh, p), p),
                                 gas.GetRelHumidityFromEnthalpy(gas.GetEnthalpy(t, rh, p), t, p)};
        for (double v : values)
            ASSERT_TRUE(std::isfinite(v)) << n << ": " << t << " C " << rh << " % " << p << " bar";
        if (oddOne >= 0)
            continue;
        ++states;
        ASSERT_GE(x, 0.0) << n;
        EXPECT_GT(gas.GetDensity(t, rh, p), 0.0) << n;
        EXPECT_LE(gas.GetWetBulb(t, rh, p), t + 1e-9) << n;
        // The dew-point search (-50 to 80 °C) stops within 0.01 g/kg of the
        // humidity ratio.
        const double td = gas.GetDewPointFromX(x, p);
        EXPECT_GE(td, -50.0) << n;
        if (td > -49.9) {
            EXPECT_NEAR(gas.GetHumidityRatio(td, 100, p, false), x, 0.01) << n;
        }
        EXPECT_NEAR(gas.GetRelHumidity(t, x, p), rh, 1e-6 * std::max(1.0, rh)) << n;
    }
    EXPECT_GT(states, 4000);
}

// Air colder than -30 °C has its wet bulb below it (the search once started
// at -30 °C and answered that, above the air).
TEST(Gas, WetBulbOfVeryColdAirLiesBelowIt)
{
    const CGas gas;
    for (double t : {-30.0, -31.0, -35.0, -40.0})
        for (double rh : {20.0, 60.0, 100.0}) {
            const double tw = gas.GetWetBulb(t, rh, kSeaLevel);
            EXPECT_LE(tw, t) << t << " " << rh;
            EXPECT_NEAR(gas.GetHumidityRatioWetBulb(tw, t, kSeaLevel), gas.GetHumidityRatio(t, rh, kSeaLevel, false), 0.001)
                << t << " " << rh;
        }
}

// A gas that replaces the saturation curve changes every derived quantity.
TEST(Gas, DerivedQuantitiesGoThroughTheVirtualOperations)
{
    struct DoubledSaturation : CGas {
        double GetSaturationPressure(double t) const override { return 2.0 * CGas::GetSaturationPressure(t); }
    };
    const CGas air;
    const DoubledSaturation other;
    EXPECT_NEAR(other.GetHumidityRatio(20, 25, kSeaLevel, false), air.GetHumidityRatio(20, 50, kSeaLevel, false),
                1e-12);
    EXPECT_NE(other.GetEnthalpy(20, 50, kSeaLevel), air.GetEnthalpy(20, 50, kSeaLevel));
    EXPECT_NE(other.GetWetBulb(20, 50, kSeaLevel), air.GetWetBulb(20, 50, kSeaLevel));
}

} // namespace
