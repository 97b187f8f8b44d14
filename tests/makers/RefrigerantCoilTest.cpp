// The coil library's direct-expansion rating: the refrigerant properties
// against published saturation tables, the in-tube relations against their
// limits, the rated coil against physics (both sides carry the same heat,
// the air leaves between the evaporating temperature and its inlet), the
// row search and the input checks; the library's refrigerant entry point on
// the input block of the refrigerant coil pages.

#include "CoilLibrary.h"
#include "RefrigerantCoil.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <dlfcn.h>
#include <limits>
#include <memory>
#include <string>

using namespace qvcoil;

namespace {

DxInput r410aCoil(int geometry = 2)
{
    DxInput in;
    in.air.geometry = geometry;
    in.air.rows = 4;
    in.air.widthMm = 950;
    in.air.heightMm = 690;
    in.air.finPitchMm = 2.5;
    in.air.airFlowM3h = 6000;
    in.air.tAirIn = 28;
    in.air.rhIn = 50;
    in.air.pressurePa = 101325;
    in.fluid = 16;
    in.tEvap = 5;
    in.tCond = 45;
    in.subcoolingK = 3;
    in.superheatK = 5;
    return in;
}

} // namespace

// Published saturation data (pressures absolute; the blend R410A at its
// bubble line), against the Lee-Kesler, Pitzer, Rackett and virial relations
// from the critical constants: pressures within 1.5 %, latent heats within
// 2 %, vapour densities within 4 %, liquid densities within 7 % (Rackett's
// single parameter from the acentric factor; R410A's and R32's their own).
TEST(RefrigerantCoil, PropertiesMatchPublishedSaturationData)
{
    struct Case {
        int fluid;
        double t, pBar, hfgKJ, rhoL, rhoV;   // 0 = not checked
    };
    const Case cases[] = {
        {4, -20, 1.327, 0, 0, 0},     {4, 0, 2.928, 198.6, 1294.8, 14.43}, {4, 40, 10.166, 0, 0, 0},
        {5, -20, 2.453, 0, 0, 0},     {5, 0, 4.976, 205.0, 1281.8, 21.23}, {5, 40, 15.34, 0, 0, 0},
        {16, -20, 3.99, 0, 0, 0},     {16, 0, 7.99, 221.4, 1170.0, 30.6},  {16, 40, 24.2, 0, 0, 0},
        {16, 25, 0, 0, 1062.0, 0},
        {32, -20, 4.06, 0, 0, 0},     {32, 0, 8.13, 315.4, 1055.3, 0},     {32, 20, 14.75, 0, 0, 0},
        {32, 40, 24.78, 0, 0, 0},     {32, 25, 0, 0, 961.0, 0},
    };
    for (const Case &c : cases) {
        const Refrigerant *r = FindRefrigerant(c.fluid);
        ASSERT_NE(r, nullptr);
        SCOPED_TRACE(std::string(r->name) + " at " + std::to_string(c.t));
        if (c.pBar > 0) {
            const double p = RefrigerantSaturationPressure(*r, c.t);
            EXPECT_NEAR(p, c.pBar, c.pBar * 0.015);
            EXPECT_NEAR(RefrigerantSaturationTemperature(*r, p), c.t, 1e-6);
            // A pure or near-azeotropic fluid: one line, no glide.
            EXPECT_DOUBLE_EQ(RefrigerantBubblePressure(*r, c.t), p);
            EXPECT_DOUBLE_EQ(RefrigerantGlide(*r, c.t), 0.0);
        }
        if (c.hfgKJ > 0)
            EXPECT_NEAR(RefrigerantLatentHeat(*r, c.t) / 1000.0, c.hfgKJ, c.hfgKJ * 0.02);
        if (c.rhoL > 0)
            EXPECT_NEAR(RefrigerantLiquidDensity(*r, c.t), c.rhoL, c.rhoL * 0.07);
        if (c.rhoV > 0)
            EXPECT_NEAR(RefrigerantVapourDensity(*r, c.t), c.rhoV, c.rhoV * 0.04);
    }
    for (int id : {5, 4, 12, 13, 16, 15, 32})
        EXPECT_NE(FindRefrigerant(id), nullptr) << id;
    EXPECT_STREQ(FindRefrigerant(32)->name, "R32");
    EXPECT_EQ(FindRefrigerant(9), nullptr);   // steam is no refrigerant of the coil
}

// The zeotropic R407C has a bubble line above its dew line: the published
// bubble-point pressures (6.57, 10.23 and 17.25 bar at 5, 20 and 40 °C)
// within 1.5 %, the normal bubble and dew points -43.6 and -36.6 °C within
// 0.5 K; the glide, 7 K at atmospheric pressure, narrows to 4-7 K in the
// evaporators' and condensers' range. A liquid at 45 °C (dew) condensing
// leaves subcooled from the bubble point, and an evaporator at 5 °C (dew)
// holds its refrigerant between bubble and dew point.
TEST(RefrigerantCoil, TheBlendR407CGlidesFromItsBubbleToItsDewPoint)
{
    const Refrigerant &r = *FindRefrigerant(12);
    for (const auto &[t, p] : {std::pair{5.0, 6.57}, std::pair{20.0, 10.23}, std::pair{40.0, 17.25}})
        EXPECT_NEAR(RefrigerantBubblePressure(r, t), p, p * 0.015) << t;
    EXPECT_NEAR(RefrigerantBubbleTemperature(r, 1.01325), -43.6, 0.5);
    EXPECT_NEAR(RefrigerantSaturationTemperature(r, 1.01325), -36.6, 0.5);
    for (double t : {-20.0, 0.0, 5.0, 20.0, 45.0}) {
        SCOPED_TRACE(t);
        EXPECT_GT(RefrigerantBubblePressure(r, t), RefrigerantSaturationPressure(r, t));
        const double glide = RefrigerantGlide(r, t);
        EXPECT_GE(glide, 4.0);
        EXPECT_LE(glide, 7.0);
        EXPECT_NEAR(RefrigerantBubblePressure(r, t - glide), RefrigerantSaturationPressure(r, t), 1e-6);
    }
    EXPECT_NEAR(RefrigerantLiquidTemperature(r, 45.0, 3.0), 45.0 - RefrigerantGlide(r, 45.0) - 3.0, 1e-12);
    const double glide = RefrigerantGlide(r, 5.0);
    const double x = RefrigerantInletQuality(r, 5.0, RefrigerantLiquidTemperature(r, 45.0, 3.0));
    // The inlet at x lies at 5 - glide (1 - x); the mean of it and the dew point.
    EXPECT_NEAR(RefrigerantMeanEvaporatingTemperature(r, 5.0, x), 5.0 - glide * (1.0 - x) / 2.0, 1e-9);
    EXPECT_DOUBLE_EQ(RefrigerantMeanEvaporatingTemperature(*FindRefrigerant(16), 5.0, x), 5.0);

    // Rated, the coil's refrigerant runs below its dew point and the air sees it.
    DxInput in;
    in.air.geometry = 2;
    in.air.rows = 4;
    in.air.widthMm = 950;
    in.air.heightMm = 690;
    in.air.finPitchMm = 2.5;
    in.air.airFlowM3h = 6000;
    in.air.tAirIn = 28;
    in.air.rhIn = 50;
    in.air.pressurePa = 101325;
    in.fluid = 12;
    const DxResult blend = RateDx(in, 6);
    ASSERT_TRUE(blend.ok) << blend.error;
    EXPECT_NEAR(blend.glideK, glide, 1e-12);
    EXPECT_LT(blend.tRefrigerantMean, 5.0 - 0.25 * glide);
    EXPECT_GT(blend.tRefrigerantMean, 5.0 - glide);
    EXPECT_NEAR(blend.pEvapBar, RefrigerantSaturationPressure(r, 5.0), 1e-12);
}

// The enthalpy the refrigerant takes up: the latent heat less what the
// throttled liquid brings in above the evaporator's bubble-point liquid, plus
// the superheat. R410A liquid at 42 °C (45 °C condensing, 3 K subcooling)
// into 5 °C, 5 K superheat: the saturation tables (IIR reference) give about
// 271 kJ/kg for the liquid at 42 °C, 207 at 5 °C and 423 for the vapour at
// 5 °C, the superheat about 6 more: some 158 kJ/kg, within 2 %. The liquid's
// specific heat rises from 1.54 at 0 °C to about 1.84 kJ/kg K at 40 °C; the
// 0 °C value alone gave 165 kJ/kg.
TEST(RefrigerantCoil, EnthalpyRiseFromTheThrottledLiquidToSuperheatedVapour)
{
    const Refrigerant &r = *FindRefrigerant(16);
    EXPECT_NEAR(RefrigerantLiquidHeatCapacity(r, 0.0), 1540.0, 1e-9);
    EXPECT_NEAR(RefrigerantLiquidHeatCapacity(r, 40.0), 1840.0, 1840.0 * 0.02);
    const double hfg = RefrigerantLatentHeat(r, 5.0);
    const double liquid = RefrigerantLiquidEnthalpyChange(r, 5.0, 42.0);
    EXPECT_NEAR(liquid / 1000.0, 271.0 - 207.0, (271.0 - 207.0) * 0.04);
    const double x = liquid / hfg;
    EXPECT_NEAR(RefrigerantInletQuality(r, 5.0, 42.0), x, 1e-12);
    EXPECT_GT(x, 0.25);
    EXPECT_LT(x, 0.35);
    const double rise = RefrigerantEnthalpyRise(r, 5.0, 42.0, 5.0);
    EXPECT_NEAR(rise, hfg * (1.0 - x) + r.cpV0 * 5.0, 1e-9);
    EXPECT_NEAR(rise / 1000.0, 158.0, 158.0 * 0.02);
    // No subcooled liquid colder than the evaporator: pure latent heat.
    EXPECT_NEAR(RefrigerantEnthalpyRise(r, 5.0, 5.0, 0.0), hfg, 1e-9);
}

// Kandlikar's coefficient grows with the heat flux (nucleate boiling) and the
// mass flux (convective boiling) and falls to the vapour's past dry-out; the
// homogeneous pressure drop of a circuit that is vapour from its inlet is the
// vapour's own friction: Blasius f = 0.316 Re^-0.25 within 3 %.
TEST(RefrigerantCoil, InTubeRelationsAtTheirLimits)
{
    const Refrigerant &r = *FindRefrigerant(16);
    const double d = 0.0113;
    const double h = KandlikarCoefficient(r, 5, 0.5, 150, 10000, d);
    EXPECT_GT(KandlikarCoefficient(r, 5, 0.5, 150, 30000, d), h);
    EXPECT_LT(KandlikarCoefficient(r, 5, 0.5, 150, 2000, d), h);
    EXPECT_GT(KandlikarCoefficient(r, 5, 0.5, 300, 10000, d), h);
    EXPECT_LT(KandlikarCoefficient(r, 5, 0.5, 50, 10000, d), h);
    EXPECT_GT(h, 1000.0);
    EXPECT_LT(h, 10000.0);
    EXPECT_LT(KandlikarCoefficient(r, 5, 1.0, 150, 10000, d), 0.3 * h);

    const double g = 150, length = 10;
    const double rhoV = RefrigerantVapourDensity(r, 5);
    const double re = g * d / (r.muV0 * 1e-3);
    const double blasius = 0.316 * std::pow(re, -0.25) * length / d * g * g / (2.0 * rhoV);
    EXPECT_NEAR(HomogeneousPressureDrop(r, 5, 0.99999, g, d, length, 0), blasius, blasius * 0.03);
    // From a low inlet quality the liquid share lowers the mean velocity: less drop.
    EXPECT_LT(HomogeneousPressureDrop(r, 5, 0.25, g, d, length, 0), blasius);
    // Bends add to it.
    EXPECT_GT(HomogeneousPressureDrop(r, 5, 0.25, g, d, length, 8), HomogeneousPressureDrop(r, 5, 0.25, g, d, length, 0));
}

// A rated coil against physics, for each geometry and refrigerant: the air's
// enthalpy drop, the refrigerant's enthalpy rise and the capacity agree; the
// air leaves between the evaporating temperature and its inlet, at most
// saturated; the condensate is the air's humidity drop; the saturation drop
// follows from the pressure drop through the vapour-pressure curve.
TEST(RefrigerantCoil, ARatedCoilBalancesItsTwoSides)
{
    for (int geometry : {1, 2, 94})
        for (int fluid : {5, 4, 12, 13, 16, 15, 32}) {
            SCOPED_TRACE(std::to_string(geometry) + " / " + std::to_string(fluid));
            DxInput in = r410aCoil(geometry);
            in.fluid = fluid;
            const DxResult r = RateDx(in, 6);
            ASSERT_TRUE(r.ok) << r.error;
            EXPECT_TRUE(r.wet);
            EXPECT_NEAR(r.airMassKgs * (r.hIn - r.hOut), r.capacityW, r.capacityW * 1e-9);
            EXPECT_NEAR(r.refrigerantKgs * r.enthalpyRise, r.capacityW, r.capacityW * 1e-9);
            EXPECT_NEAR(r.enthalpyRise,
                        RefrigerantEnthalpyRise(*FindRefrigerant(fluid), in.tEvap,
                                                RefrigerantLiquidTemperature(*FindRefrigerant(fluid), in.tCond,
                                                                             in.subcoolingK),
                                                in.superheatK),
                        1e-6);
            EXPECT_GT(r.tAirOut, in.tEvap);
            EXPECT_LT(r.tAirOut, in.air.tAirIn);
            EXPECT_LE(r.rhOut, 100.0);
            EXPECT_NEAR(r.condensateKgh, r.airMassKgs * (r.wIn - r.wOut) * 3600.0, 1e-9);
            EXPECT_GT(r.condensateKgh, 0.0);
            EXPECT_GT(r.sensibleW, 0.0);
            EXPECT_LT(r.sensibleW, r.capacityW);
            const Refrigerant &f = *FindRefrigerant(fluid);
            const double slope = (RefrigerantSaturationPressure(f, 5.05) - RefrigerantSaturationPressure(f, 4.95)) / 0.1;
            EXPECT_NEAR(r.satDropK, r.dpRefKPa / 100.0 / slope, 1e-9);
            EXPECT_NEAR(r.pEvapBar, RefrigerantSaturationPressure(f, 5.0), 1e-12);
            EXPECT_NEAR(r.pCondBar, RefrigerantSaturationPressure(f, 45.0), 1e-12);
            EXPECT_GT(r.priceEur, 0.0);
            EXPECT_GT(r.weightKg, 0.0);
        }
}

// Dry air (dew point below the evaporating temperature) is cooled without
// condensate; more rows cool further; more circuits lower the pressure drop.
TEST(RefrigerantCoil, DryAirRowsAndCircuits)
{
    DxInput in = r410aCoil();
    in.air.rhIn = 15;   // dew point about -0.5 °C
    const DxResult dry = RateDx(in, 6);
    ASSERT_TRUE(dry.ok);
    EXPECT_FALSE(dry.wet);
    EXPECT_DOUBLE_EQ(dry.condensateKgh, 0.0);
    EXPECT_NEAR(dry.sensibleW, dry.capacityW, dry.capacityW * 1e-6);

    in = r410aCoil();
    double previous = in.air.tAirIn;
    for (int rows = 1; rows <= 6; ++rows) {
        in.air.rows = rows;
        const DxResult r = RateDx(in, 6);
        ASSERT_TRUE(r.ok);
        EXPECT_LT(r.tAirOut, previous) << rows;
        previous = r.tAirOut;
    }
    in.air.rows = 4;
    EXPECT_GT(RateDx(in, 3).dpRefKPa, RateDx(in, 9).dpRefKPa);
}

// Air at 28 °C / 10 % (dew point -6.4 °C) over a coil evaporating at 5 °C
// is cooled without condensate however far it is cooled: its enthalpy ends
// below the saturated air's at 5 °C, and that is no reason to refuse it. The
// capacity is the sensible heat m cp (tin - tout) of the moist air.
TEST(RefrigerantCoil, DryAirIsCooledSensiblyToNearTheEvaporatingTemperature)
{
    for (int rows : {2, 4, 8}) {
        SCOPED_TRACE(rows);
        DxInput in = r410aCoil();
        in.air.rhIn = 10;
        in.air.rows = rows;
        const DxResult r = RateDx(in, 6);
        ASSERT_TRUE(r.ok) << r.error;
        EXPECT_FALSE(r.wet);
        EXPECT_EQ(r.condensateKgh, 0.0);
        EXPECT_DOUBLE_EQ(r.wOut, r.wIn);
        EXPECT_GT(r.tAirOut, 5.0);
        const double w = r.wIn;
        const double sensible = r.airMassKgs * (1006.0 + 1860.0 * w) * (28.0 - r.tAirOut);
        EXPECT_NEAR(r.capacityW, sensible, sensible * 0.01);
        EXPECT_NEAR(r.sensibleW, r.capacityW, r.capacityW * 1e-9);
        if (rows == 8) {
            EXPECT_LT(r.tAirOut, 12.0);
        }
    }
    // The row search reaches 12 °C out on the dry air.
    DxInput in = r410aCoil();
    in.air.rhIn = 10;
    const DxResult solved = SolveDx(in, 2, 12.0, 10);
    ASSERT_TRUE(solved.ok) << solved.error;
    EXPECT_LE(solved.tAirOut, 12.0);
    EXPECT_EQ(solved.condensateKgh, 0.0);
}

// The row search: the fewest rows that reach an outlet temperature or a
// capacity; a capacity asked of two stacked coils is shared between them;
// an outlet at the evaporating temperature is out of reach.
TEST(RefrigerantCoil, TheFewestRowsThatMeetTheRequest)
{
    DxInput in = r410aCoil();
    const DxResult r = SolveDx(in, 2, 14.0, 10);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_LE(r.tAirOut, 14.0);
    EXPECT_LE(r.satDropK, MaxSaturationDrop());
    DxResult fewer = SolveDx(in, 3, r.rows - 1, 10);
    ASSERT_TRUE(fewer.ok);
    EXPECT_GT(fewer.tAirOut, 14.0);

    const DxResult kw = SolveDx(in, 1, 30.0, 10);
    ASSERT_TRUE(kw.ok);
    EXPECT_GE(kw.capacityW, 30000.0);
    EXPECT_LT(SolveDx(in, 3, kw.rows - 1, 10).capacityW, 30000.0);
    EXPECT_NEAR(SolveDx(in, 0, 30.0 * 860.0, 10).capacityW, kw.capacityW, 1e-6);

    // Two coils of half the flow each share 30 kW.
    in.air.airFlowM3h = 3000;
    in.stackedCoils = 2;
    const DxResult half = SolveDx(in, 1, 30.0, 10);
    ASSERT_TRUE(half.ok);
    EXPECT_GE(half.capacityW, 15000.0);

    in = r410aCoil();
    EXPECT_EQ(SolveDx(in, 2, 5.0, 10).error, ErrNoRows);
}

// Inputs outside what the relations hold answer an error, never a result
// with NaN or infinity in it.
TEST(RefrigerantCoil, InputsOutOfRangeAreRefused)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char *what;
        void (*change)(DxInput &);
        int error;
    };
    const Case cases[] = {
        {"unknown refrigerant", [](DxInput &d) { d.fluid = 9; }, ErrFluid},
        {"unknown geometry", [](DxInput &d) { d.air.geometry = 7; }, ErrGeometry},
        {"evaporating above the air", [](DxInput &d) { d.air.tAirIn = 18; d.tEvap = 20; d.tCond = 45; }, ErrInput},
        {"evaporating at -60 °C", [](DxInput &d) { d.tEvap = -60; }, ErrEvaporating},
        {"evaporating at 30 °C", [](DxInput &d) { d.tEvap = 30; }, ErrEvaporating},
        {"condensing too close", [](DxInput &d) { d.tCond = 8; }, ErrInput},
        {"condensing near the critical point", [](DxInput &d) { d.tCond = 69; }, ErrInput},
        {"subcooled below the evaporator", [](DxInput &d) { d.subcoolingK = 30; d.tCond = 30; }, ErrInput},
        {"humidity above 100 %", [](DxInput &d) { d.air.rhIn = 120; }, ErrInput},
        {"no air", [](DxInput &d) { d.air.airFlowM3h = 0; }, ErrInput},
        {"NaN air", [](DxInput &d) { d.air.tAirIn = std::numeric_limits<double>::quiet_NaN(); }, ErrInput},
        {"infinite superheat", [](DxInput &d) { d.superheatK = std::numeric_limits<double>::infinity(); }, ErrInput},
        {"a face lower than one tube", [](DxInput &d) { d.air.heightMm = 10; }, ErrGeometry},
    };
    for (const Case &c : cases) {
        DxInput in = r410aCoil();
        c.change(in);
        const DxResult r = SolveDx(in, 2, 14.0, 10);
        EXPECT_FALSE(r.ok) << c.what;
        EXPECT_EQ(r.error, c.error) << c.what;
    }
    EXPECT_EQ(SolveDx(r410aCoil(), 2, nan, 10).error, ErrInput);
    // Rated directly, an evaporating temperature out of range is refused too.
    DxInput cold = r410aCoil();
    cold.tEvap = -60;
    const DxResult r = RateDx(cold, 6);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, ErrEvaporating);
    EXPECT_EQ(r.capacityW, 0.0);
}

// The library's refrigerant entry, loaded by name from the installation
// folder as the program loads it, on the block the direct-expansion page
// fills: the results at their positions, and a block it cannot rate
// answered "no coil".
TEST(RefrigerantCoil, TheLibraryEntryAnswersTheBlockOfThePage)
{
    const std::string path = std::string(QV_DEFAULT_DATA_ROOT) + "/libCalcdllPROK.so";
    void *lib = dlopen(path.c_str(), RTLD_NOW);
    ASSERT_TRUE(lib) << dlerror();
    auto calc = reinterpret_cast<QvCalcCoilFn>(dlsym(lib, "CalcRefrigerantCoilPROK"));
    ASSERT_TRUE(calc);
    std::array<double, 100> in{};
    in[0] = 2;        // P3012
    in[1] = 28;       // inlet air
    in[2] = 50;       // relative humidity
    in[7] = 6000;     // actual flow of one coil, m³/h
    in[33] = 1.01325; // bar
    in[16] = 2.5;
    in[18] = 950;
    in[19] = 690;
    in[22] = 14;      // outlet air asked
    in[45] = 16;
    in[54] = 45;
    in[56] = 5;
    in[57] = 3;
    in[58] = 5;
    in[59] = 2;
    in[81] = 53;      // DBM separator 41
    in[91] = 1;
    auto out = std::make_unique<QvCoilOutput>();
    auto clear = [&] {
        for (QvCoilSlot &s : out->slot)
            s.kind = QvCoilUnused;
    };
    clear();
    int runs = 0;
    ASSERT_EQ(calc(in.data(), out.get(), &runs), 1);
    auto num = [&](int i) {
        EXPECT_EQ(out->slot[i].kind, QvCoilNumber) << i;
        return out->slot[i].number;
    };
    const DxResult direct = SolveDx(r410aCoil(2), 2, 14.0, 10);
    ASSERT_TRUE(direct.ok);
    EXPECT_EQ(num(25), direct.rows);
    EXPECT_NEAR(num(1), direct.capacityW / 1000.0 * 860.0, 1e-6);
    EXPECT_LE(num(2), 14.0);
    EXPECT_NEAR(num(8), direct.refrigerantKgs * 3600.0, 1e-9);
    EXPECT_GT(num(23), 0.0);
    EXPECT_NEAR(num(27), direct.priceEur, 1e-9);
    EXPECT_DOUBLE_EQ(num(13), 690.0);
    EXPECT_DOUBLE_EQ(num(55), 950.0);
    EXPECT_DOUBLE_EQ(num(60), 180.0);
    EXPECT_NEAR(num(48), direct.pEvapBar, 1e-12);
    EXPECT_NEAR(num(84) * 1000.0 * num(8) / 3600.0, num(1) / 860.0 * 1000.0, num(1) * 1e-6);
    EXPECT_EQ(out->slot[29].kind, QvCoilText);
    EXPECT_EQ(out->slot[34].kind, QvCoilText);
    EXPECT_TRUE(std::string(out->slot[29].text).rfind("P3012-", 0) == 0) << out->slot[29].text;

    // The same coil asked of two stacked coils of half the flow each: the
    // section's capacity, refrigerant and condensate are both coils'.
    in[7] = 3000;
    in[19] = 690;
    in[22] = 0;
    in[21] = 40;   // kW for the section
    in[91] = 2;
    clear();
    ASSERT_EQ(calc(in.data(), out.get(), &runs), 1);
    EXPECT_GE(num(1) / 860.0, 40.0);

    // A duty the entry does not know, a NaN and a fluid that does not
    // evaporate: no coil.
    struct Bad {
        int position;
        double value;
    };
    for (const Bad &b : {Bad{59, 4.0}, Bad{1, std::numeric_limits<double>::quiet_NaN()}, Bad{45, 9.0}}) {
        std::array<double, 100> bad = in;
        bad[size_t(b.position)] = b.value;
        clear();
        EXPECT_EQ(calc(bad.data(), out.get(), &runs), 0) << b.position;
        EXPECT_EQ(out->slot[27].number, 9999999.0) << b.position;
    }
    dlclose(lib);
}
