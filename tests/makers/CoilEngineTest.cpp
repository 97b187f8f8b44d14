// The coil calculation library's engine: its exchanger relations against a
// case worked by hand, its psychrometrics against the published moist
// air table, and the physical consistency of rated coils.

#include "CoilEngine.h"

#include <gtest/gtest.h>
#include <cmath>
#include <limits>

using namespace qvcoil;

namespace {

// NTU giving an effectiveness, by bisection on the crossflow relation.
double ntuFor(double eps, double cr)
{
    double lo = 0.0, hi = 20.0;
    for (int i = 0; i < 200; ++i) {
        const double mid = 0.5 * (lo + hi);
        (EffectivenessCrossflowUnmixed(mid, cr) < eps ? lo : hi) = mid;
    }
    return 0.5 * (lo + hi);
}

CoilInput coolingCoil()
{
    CoilInput c;
    c.geometry = 1;
    c.rows = 4;
    c.widthMm = 1000;
    c.heightMm = 600;
    c.finPitchMm = 2.5;
    c.airFlowM3h = 5000;
    c.tAirIn = 27;
    c.rhIn = 50;
    c.tWaterIn = 7;
    c.tWaterOut = 12;
    c.maxWaterDpKPa = 50;
    return c;
}

} // namespace

// A case worked by hand from first principles (no book figures): an
// exchanger with C_min = 1000 W/K (air), C_max = 2000 W/K (water), so
// C_r = 0.5, and UA = 2000 W/K, so NTU = UA / C_min = 2. Water enters at
// 80 °C, air at 20 °C: q_max = C_min (80 - 20) = 60000 W.
// Crossflow, both fluids unmixed, by the usual closed-form relation
//   eps = 1 - exp[(1/C_r) NTU^0.22 (exp(-C_r NTU^0.78) - 1)]:
//   NTU^0.22 = exp(0.22 ln 2) = 1.164734, NTU^0.78 = exp(0.78 ln 2) = 1.717131,
//   C_r NTU^0.78 = 0.858565, exp(-0.858565) = 0.423770,
//   exponent = 1.164734 / 0.5 x (0.423770 - 1) = -1.342310,
//   eps = 1 - exp(-1.342310) = 1 - 0.261242 = 0.738758;
//   q = 0.738758 x 60000 = 44325.5 W, air leaves at 20 + 44325.5 / 1000
//   = 64.33 °C, water at 80 - 44325.5 / 2000 = 57.84 °C.
// Counterflow, eps = (1 - e) / (1 - C_r e) with e = exp(-NTU (1 - C_r))
//   = exp(-1) = 0.367879: eps = 0.632121 / 0.816060 = 0.774600.
// The hand arithmetic carries six decimals: tolerance 1e-5 on eps, 0.01 K on
// the temperatures.
TEST(CoilEngine, ExchangerRelationsMatchAHandWorkedCase)
{
    const double cMin = 1000.0, cMax = 2000.0, ua = 2000.0;
    const double ntu = ua / cMin, cr = cMin / cMax;
    const double qMax = cMin * (80.0 - 20.0);
    const double eps = EffectivenessCrossflowUnmixed(ntu, cr);
    EXPECT_NEAR(eps, 0.738758, 1e-5);
    const double q = eps * qMax;
    EXPECT_NEAR(20.0 + q / cMin, 64.33, 0.01);
    EXPECT_NEAR(80.0 - q / cMax, 57.84, 0.01);
    EXPECT_NEAR(EffectivenessCounterflow(ntu, cr), 0.774600, 1e-5);
    // Sizing is the inverse: the NTU that gives this effectiveness is 2, and
    // the area at U = 100 W/m²K is NTU C_min / U = 20 m².
    EXPECT_NEAR(ntuFor(eps, cr) * cMin / 100.0, 20.0, 1e-3);
    // Counterflow never does worse than crossflow at the same NTU and C_r.
    EXPECT_GT(EffectivenessCounterflow(ntu, cr), eps);
}

// Counterflow relation: with C_r = 0 every exchanger gives 1 - exp(-NTU); with
// C_r = 1, NTU / (1 + NTU) (Incropera, Table 11.3).
TEST(CoilEngine, CounterflowRelationLimits)
{
    for (double ntu : {0.5, 1.0, 2.0, 4.0}) {
        EXPECT_NEAR(EffectivenessCounterflow(ntu, 0.0), 1.0 - std::exp(-ntu), 1e-12);
        EXPECT_NEAR(EffectivenessCrossflowUnmixed(ntu, 0.0), 1.0 - std::exp(-ntu), 1e-12);
        EXPECT_NEAR(EffectivenessCounterflow(ntu, 1.0), ntu / (1.0 + ntu), 1e-9);
    }
}

// ASHRAE Handbook - Fundamentals (SI), chapter 1, table of moist air at
// 101.325 kPa: saturated air at 20 °C holds 0.014758 kg/kg and carries
// 57.544 kJ/kg; at 10 °C 0.007661 kg/kg and 29.410 kJ/kg. Within 1 %.
TEST(CoilEngine, PsychrometricsMatchThePublishedMoistAirTable)
{
    struct Case { double t, ws, hs; } cases[] = {{20.0, 0.014758, 57.544}, {10.0, 0.007661, 29.410}};
    for (const Case &c : cases) {
        const double w = HumidityRatio(c.t, 100.0, 101325.0);
        EXPECT_NEAR(w, c.ws, c.ws * 0.01) << c.t;
        EXPECT_NEAR(Enthalpy(c.t, w) / 1000.0, c.hs, c.hs * 0.01) << c.t;
        EXPECT_NEAR(SaturationTemperatureFromEnthalpy(Enthalpy(c.t, w), 101325.0), c.t, 1e-6) << c.t;
    }
}

// The fin of a wide tube pitch is less efficient; a fin without a fin
// parameter is perfect.
TEST(CoilEngine, FinEfficiencyFallsWithFinHeight)
{
    const double m = std::sqrt(2.0 * 50.0 / (204.0 * 0.00011));
    const double tight = SchmidtFinEfficiency(m, 0.0052, 0.025, 0.02165);
    const double wide = SchmidtFinEfficiency(m, 0.0081, 0.060, 0.05196);
    EXPECT_GT(tight, wide);
    EXPECT_GT(tight, 0.6);
    EXPECT_LT(wide, tight);
    EXPECT_DOUBLE_EQ(SchmidtFinEfficiency(0.0, 0.005, 0.025, 0.02), 1.0);
}

// Gnielinski: laminar 4.36, turbulent water in a tube: Re 10000, Pr 7 gives
// Nu = (0.0315/8)(9000)(7) / (1 + 12.7 sqrt(0.0315/8)(7^(2/3) - 1)) = 248.1 / 3.119
// = 79.5 (hand-worked with the Petukhov friction factor 0.0315).
TEST(CoilEngine, TubeNusseltNumber)
{
    EXPECT_DOUBLE_EQ(NusseltTube(1500, 7.0), 4.36);
    const double f = std::pow(0.790 * std::log(10000.0) - 1.64, -2.0);
    EXPECT_NEAR(f, 0.0315, 0.0005);
    EXPECT_NEAR(NusseltTube(10000, 7.0), 79.5, 0.5);
}

// A cooling coil below the dew point of its air: both sides carry the same
// heat, the water leaves at the asked temperature, the air is dried and
// leaves between the water and its own inlet temperature.
TEST(CoilEngine, WetCoolingCoilBalancesAndCondenses)
{
    const CoilInput c = coolingCoil();
    const CoilResult r = Solve(c);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_TRUE(r.wet);
    EXPECT_NEAR(r.tWaterOut, 12.0, 0.01);
    const double air = r.airMassKgs * (r.hIn - r.hOut);
    EXPECT_NEAR(air, r.capacityW, r.capacityW * 1e-9);
    // Water side with its own heat capacity at 9.5 °C (4.192 kJ/kg K).
    const double water = r.waterKgs * 4192.0 * (r.tWaterOut - c.tWaterIn);
    EXPECT_NEAR(water, r.capacityW, r.capacityW * 0.005);
    EXPECT_GT(r.condensateKgh, 0.0);
    EXPECT_NEAR(r.condensateKgh, r.airMassKgs * (r.wIn - r.wOut) * 3600.0, 1e-9);
    EXPECT_LT(r.tAirOut, c.tAirIn);
    EXPECT_GT(r.tAirOut, c.tWaterIn);
    EXPECT_LT(r.sensibleW, r.capacityW);
    EXPECT_GT(r.dpAirPa, r.dpAirDryPa);
    EXPECT_LE(r.dpWaterKPa, c.maxWaterDpKPa);
}

// Water above the dew point: a dry coil, no condensate, sensible only.
TEST(CoilEngine, CoolingAboveTheDewPointStaysDry)
{
    CoilInput c = coolingCoil();
    c.rhIn = 30;          // dew point about 8 °C
    c.tWaterIn = 14;
    c.tWaterOut = 18;
    const CoilResult r = Solve(c);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_FALSE(r.wet);
    EXPECT_DOUBLE_EQ(r.condensateKgh, 0.0);
    EXPECT_NEAR(r.sensibleW, r.capacityW, r.capacityW * 1e-9);
}

TEST(CoilEngine, HeatingCoilAndMoreRows)
{
    CoilInput c = coolingCoil();
    c.tAirIn = -5;
    c.rhIn = 80;
    c.tWaterIn = 70;
    c.tWaterOut = 50;
    double last = 0.0, lastDp = 0.0;
    for (int rows : {1, 2, 3, 4}) {
        c.rows = rows;
        const CoilResult r = Solve(c);
        ASSERT_TRUE(r.ok) << rows;
        EXPECT_FALSE(r.wet);
        EXPECT_NEAR(r.tWaterOut, 50.0, 0.01);
        EXPECT_GT(r.tAirOut, c.tAirIn);
        EXPECT_LT(r.tAirOut, c.tWaterIn);
        EXPECT_GT(r.capacityW, last) << rows;
        EXPECT_GT(r.dpAirPa, lastDp) << rows;
        last = r.capacityW;
        lastDp = r.dpAirPa;
    }
}

// The row search is bounded and says when nothing meets the request.
TEST(CoilEngine, RowSearchMeetsTheRequestOrSaysSo)
{
    CoilInput c = coolingCoil();
    const CoilResult r = SolveRows(c, 2, 18.0, 10);
    ASSERT_TRUE(r.ok);
    EXPECT_LE(r.tAirOut, 18.0);
    if (r.rows > 1) {
        c.rows = r.rows - 1;
        EXPECT_GT(Solve(c).tAirOut, 18.0);
    }
    const CoilResult none = SolveRows(c, 2, 7.5, 10);   // below what 10 rows reach
    EXPECT_FALSE(none.ok);
    EXPECT_EQ(none.error, ErrNoRows);
    // Water asked to leave warmer than the air it cools: refused.
    c.tWaterOut = 30;
    EXPECT_EQ(Solve(c).error, ErrInput);
    c = coolingCoil();
    c.geometry = 77;
    EXPECT_EQ(Solve(c).error, ErrGeometry);
    // A search where no row count can be rated at all says why, not that
    // nothing meets the request.
    EXPECT_EQ(SolveRows(c, 0, 1000.0, 4).error, ErrGeometry);
    c = coolingCoil();
    c.tWaterOut = 30;
    EXPECT_EQ(SolveRows(c, 0, 1000.0, 4).error, ErrInput);
}

// A coil whose coldest surface lies below the dew point of its air condenses:
// rated wet, never as a dry coil whose air leaves supersaturated. The first
// row is a coil that was once rated dry with its air leaving at 5.9 °C at the
// inlet humidity (114.6 % RH shown as 100 %): P60, 4 rows, 800 m³/h, air
// 27 °C / 30 % (dew point 8.0 °C), water 4/9 °C.
TEST(CoilEngine, ACoilColderThanTheDewPointIsRatedWet)
{
    struct Case {
        double flow, rh;
        int circuits;
    } cases[] = {{800, 30, 0}, {800, 30, 1}, {2000, 40, 0}, {2000, 40, 6}, {5000, 60, 0}};
    for (const Case &k : cases) {
        CoilInput c = coolingCoil();
        c.airFlowM3h = k.flow;
        c.rhIn = k.rh;
        c.tWaterIn = 4;
        c.tWaterOut = 9;
        c.circuits = k.circuits;
        const CoilResult r = Solve(c);
        ASSERT_TRUE(r.ok) << k.flow << " " << k.circuits << ": " << r.error;
        const double dew = DewPoint(r.wIn, c.pressurePa);
        if (k.rh == 30) {
            EXPECT_NEAR(dew, 8.0, 0.1);
        }
        if (r.tAirOut < dew) {
            EXPECT_TRUE(r.wet) << k.flow << " " << k.circuits;
            EXPECT_GT(r.condensateKgh, 0.0);
        }
        EXPECT_LE(r.rhOut, 100.0);
        EXPECT_LE(RelHumidity(r.tAirOut, r.wOut, c.pressurePa), 100.0 + 1e-6);
        EXPECT_GE(r.tAirOut, c.tWaterIn);
        EXPECT_EQ(CheckResult(c, r), ErrNone);
    }
    // The case that was rated dry: its surface is below the dew point.
    CoilInput c = coolingCoil();
    c.airFlowM3h = 800;
    c.rhIn = 30;
    c.tWaterIn = 4;
    c.tWaterOut = 9;
    EXPECT_TRUE(Solve(c).wet);
}

// What breaks physics is not a result: each corruption of a sound rating is
// refused by the result check.
TEST(CoilEngine, TheResultCheckRefusesWhatBreaksPhysics)
{
    const CoilInput c = coolingCoil();
    const CoilResult good = Solve(c);
    ASSERT_TRUE(good.ok);
    ASSERT_TRUE(good.wet);
    EXPECT_EQ(CheckResult(c, good), ErrNone);
    CoilInput dryIn = c;
    dryIn.rhIn = 20;
    const CoilResult dry = Solve(dryIn);
    ASSERT_TRUE(dry.ok);
    ASSERT_FALSE(dry.wet);
    EXPECT_EQ(CheckResult(dryIn, dry), ErrNone);
    struct Case {
        const char *what;
        bool fromDry;
        void (*spoil)(CoilResult &);
    } cases[] = {
        {"supersaturated outlet", false, [](CoilResult &r) { r.rhOut = 114.6; }},
        {"air dried above its inlet humidity", false, [](CoilResult &r) { r.wOut = r.wIn * 1.01; }},
        {"dry outlet below the dew point", true,
         [](CoilResult &r) { r.tAirOut = DewPoint(r.wIn, 101325.0) - 0.5; r.hOut = Enthalpy(r.tAirOut, r.wOut); }},
        {"air leaving colder than the water", false, [](CoilResult &r) { r.tAirOut = -2206.0; }},
        {"water leaving warmer than the air", false, [](CoilResult &r) { r.tWaterOut = 30.0; }},
        {"capacity 5 % above the air side", false, [](CoilResult &r) { r.capacityW *= 1.05; }},
        {"water flow 5 % short of the capacity", true, [](CoilResult &r) { r.waterKgs *= 0.95; }},
        {"pressure drop not a number", false, [](CoilResult &r) { r.dpAirPa = std::numeric_limits<double>::quiet_NaN(); }},
        {"infinite water pressure drop", true, [](CoilResult &r) { r.dpWaterKPa = std::numeric_limits<double>::infinity(); }},
    };
    for (const Case &k : cases) {
        CoilResult r = k.fromDry ? dry : good;
        k.spoil(r);
        EXPECT_EQ(CheckResult(k.fromDry ? dryIn : c, r), ErrPhysics) << k.what;
    }
}

// Every entry refuses inputs outside its limits before it computes: the
// rating at a given water flow and circuiting, the solve and the row search.
TEST(CoilEngine, EntriesRefuseInputsOutsideTheirLimits)
{
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char *what;
        void (*set)(CoilInput &);
        int error;
        bool rowSearch;   // the row search, which sets the rows itself, refuses it too
    } cases[] = {
        {"air at 126 C", [](CoilInput &c) { c.tAirIn = 126; }, ErrInput, true},
        {"air not a number", [](CoilInput &c) { c.tAirIn = std::numeric_limits<double>::quiet_NaN(); }, ErrInput, true},
        {"infinite humidity", [](CoilInput &c) { c.rhIn = std::numeric_limits<double>::infinity(); }, ErrInput, true},
        {"water at 120 C", [](CoilInput &c) { c.tWaterIn = 120; }, ErrInput, true},
        {"no air", [](CoilInput &c) { c.airFlowM3h = 0; }, ErrInput, true},
        {"face velocity of 50 m/s", [](CoilInput &c) { c.airFlowM3h = 108000; }, ErrInput, true},
        {"fin pitch of 1e9 mm", [](CoilInput &c) { c.finPitchMm = 1e9; }, ErrInput, true},
        {"a 3 m coil 20 mm high", [](CoilInput &c) { c.widthMm = 3000; c.heightMm = 20; }, ErrInput, true},
        {"pressure of a vacuum", [](CoilInput &c) { c.pressurePa = 1000; }, ErrInput, true},
        {"unknown geometry", [](CoilInput &c) { c.geometry = 77; }, ErrGeometry, true},
        {"13 rows", [](CoilInput &c) { c.rows = 13; }, ErrInput, false},
        {"more circuits than tubes", [](CoilInput &c) { c.circuits = 41; }, ErrInput, false},
    };
    for (const Case &k : cases) {
        CoilInput c = coolingCoil();
        k.set(c);
        EXPECT_EQ(CheckInput(c), k.error) << k.what;
        EXPECT_EQ(Rate(c, 1.0, 4).error, k.error) << k.what;
        EXPECT_EQ(Solve(c).error, k.error) << k.what;
        if (k.rowSearch) {
            EXPECT_EQ(SolveRows(c, 0, 1000.0, 8).error, k.error) << k.what;
        }
    }
    // The rating's own arguments.
    const CoilInput c = coolingCoil();
    for (double water : {nan, inf, -1.0, 0.0, 1e9})
        EXPECT_EQ(Rate(c, water, 4).error, ErrInput) << water;
    for (int circuits : {0, -2, 41})
        EXPECT_EQ(Rate(c, 1.0, circuits).error, ErrInput) << circuits;
    // The row search's own arguments: counts beyond the limit.
    for (int maxRows : {0, 13, 1000000000})
        EXPECT_EQ(SolveRows(c, 0, 1000.0, maxRows).error, ErrInput) << maxRows;
    EXPECT_EQ(SolveRows(c, 3, 1e9, 8).error, ErrInput);
    EXPECT_EQ(SolveRows(c, 0, nan, 8).error, ErrInput);
    EXPECT_EQ(SolveRows(c, 7, 1000.0, 8).error, ErrInput);
}

// The water flow and circuit searches converge in few ratings: the cooling
// coil and the heating coil of the sample are solved in a few dozen.
TEST(CoilEngine, SolvesTakeFewRatings)
{
    CoilInput heating = coolingCoil();
    heating.tAirIn = -5;
    heating.rhIn = 80;
    heating.tWaterIn = 50;
    heating.tWaterOut = 40;
    for (const CoilInput &c : {coolingCoil(), heating}) {
        const CoilResult r = Solve(c);
        ASSERT_TRUE(r.ok);
        EXPECT_LE(r.ratings, 40);
        // The fewest circuits within the limit: one fewer exceeds it.
        if (r.circuits > 1) {
            CoilInput fewer = c;
            fewer.circuits = r.circuits - 1;
            const CoilResult f = Solve(fewer);
            EXPECT_TRUE(!f.ok || f.dpWaterKPa > c.maxWaterDpKPa);
        }
        EXPECT_LE(r.dpWaterKPa, c.maxWaterDpKPa);
        CoilInput fixed = c;
        fixed.circuits = r.circuits;
        EXPECT_LE(Solve(fixed).ratings, 12);
    }
}

// The circuits chosen by the library itself (none given): a count whose
// water meets the asked change only as a laminar trickle is no coil (its
// water barely takes heat, the coil cools without drying), so the count
// taken always carries turbulent water (Re at least 2300). Coils of one to
// eight rows at 2.5 m/s, cooling 27 C / 50 % with water 7/12 C and heating
// -5 C / 80 % with water 45/40 C, within 5 to 150 kPa. A single-row
// 400 x 600 mm cooling coil, which gives the 5 K only in laminar flow at
// any count, is refused with that reason.
TEST(CoilEngine, TheCircuitsChosenCarryTurbulentWater)
{
    int rated = 0;
    for (int rows : {1, 2, 4, 8})
        for (double h : {400.0, 700.0, 1400.0})
            for (double w : {600.0, 1200.0, 2000.0})
                for (double dp : {5.0, 50.0, 150.0})
                    for (bool heating : {false, true}) {
                        CoilInput c;
                        c.geometry = 1;
                        c.rows = rows;
                        c.heightMm = h;
                        c.widthMm = w;
                        c.airFlowM3h = h * w / 1e6 * 2.5 * 3600;
                        c.maxWaterDpKPa = dp;
                        c.tAirIn = heating ? -5.0 : 27.0;
                        c.rhIn = heating ? 80.0 : 50.0;
                        c.tWaterIn = heating ? 45.0 : 7.0;
                        c.tWaterOut = heating ? 40.0 : 12.0;
                        const CoilResult r = Solve(c);
                        SCOPED_TRACE(testing::Message() << rows << " rows " << h << " x " << w << " " << dp << " kPa "
                                                        << (heating ? "heating" : "cooling"));
                        if (!r.ok) {
                            EXPECT_EQ(r.error, ErrLaminar);
                            continue;
                        }
                        ++rated;
                        EXPECT_GE(r.waterRe, 2300.0) << r.circuits;
                    }
    EXPECT_GT(rated, 200);

    CoilInput small;
    small.geometry = 1;
    small.rows = 1;
    small.heightMm = 400;
    small.widthMm = 600;
    small.airFlowM3h = 0.4 * 0.6 * 2.5 * 3600;
    small.tAirIn = 27;
    small.rhIn = 50;
    small.tWaterIn = 7;
    small.tWaterOut = 12;
    EXPECT_EQ(Solve(small).error, ErrLaminar);
}
