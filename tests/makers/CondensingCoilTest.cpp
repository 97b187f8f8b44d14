// The coil library's condensing rating: the IAPWS-IF97 equations against the
// verification values of the standard, the steam tables' latent heats,
// Shah's relation at its limits, the rated coil against physics (the
// condensing fluid carries what the air takes up, the air leaves between its
// inlet and the condensing temperature), the row search, the input checks,
// and the library's refrigerant entry point on the condensing page's block.

#include "CoilLibrary.h"
#include "CondensingCoil.h"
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

CondInput steamCoil(int geometry = 1)
{
    CondInput in;
    in.air.geometry = geometry;
    in.air.rows = 1;
    in.air.widthMm = 950;
    in.air.heightMm = 690;
    in.air.finPitchMm = 2.5;
    in.air.airFlowM3h = 6000;
    in.air.tAirIn = -5;
    in.air.rhIn = 80;
    in.air.pressurePa = 101325;
    in.fluid = kSteam;
    in.tCond = 120;
    return in;
}

double relative(double value, double reference) { return std::fabs(value / reference - 1.0); }

} // namespace

// The verification values of the IAPWS-IF97 release (tables 5, 15, 35 and
// 36): regions 1 and 2 at three states each, the saturation line both ways.
TEST(CondensingCoil, If97MatchesTheVerificationValuesOfTheRelease)
{
    struct State {
        double pMPa, tK, h, v;   // kJ/kg, m³/kg
    };
    for (const State &s : {State{3, 300, 0.115331273e3, 0.100215168e-2}, State{80, 300, 0.184142828e3, 0.971180894e-3},
                           State{3, 500, 0.975542239e3, 0.120241800e-2}}) {
        EXPECT_LT(relative(If97Region1Enthalpy(s.pMPa, s.tK), s.h), 1e-8) << s.pMPa << " " << s.tK;
        EXPECT_LT(relative(If97Region1Volume(s.pMPa, s.tK), s.v), 1e-8) << s.pMPa << " " << s.tK;
    }
    EXPECT_LT(relative(If97Region1Cp(3, 300), 0.417301218e1), 1e-8);
    for (const State &s : {State{0.0035, 300, 0.254991145e4, 0.394913866e2},
                           State{0.0035, 700, 0.333568375e4, 0.923015898e2},
                           State{30, 700, 0.263149474e4, 0.542946619e-2}}) {
        EXPECT_LT(relative(If97Region2Enthalpy(s.pMPa, s.tK), s.h), 1e-8) << s.pMPa << " " << s.tK;
        EXPECT_LT(relative(If97Region2Volume(s.pMPa, s.tK), s.v), 1e-8) << s.pMPa << " " << s.tK;
    }
    struct Line {
        double tK, pMPa;
    };
    for (const Line &l : {Line{300, 0.353658941e-2}, Line{500, 0.263889776e1}, Line{600, 0.123443146e2}})
        EXPECT_LT(relative(If97SaturationPressure(l.tK), l.pMPa), 1e-8) << l.tK;
    for (const Line &l : {Line{0.372755919e3, 0.1}, Line{0.453035632e3, 1}, Line{0.584149488e3, 10}})
        EXPECT_LT(relative(If97SaturationTemperature(l.pMPa), l.tK), 1e-8) << l.pMPa;
}

// Steam in the units of the coil pages: 120 °C condenses at 1.9867 bar
// (shown as 1.99), the pressure gives the temperature back, and the latent
// heats of the steam tables (2256.4 kJ/kg at 100 °C, 2202.1 at 120 °C,
// 2113.7 at 150 °C) within 0.05 %.
TEST(CondensingCoil, SteamSaturationAndLatentHeat)
{
    EXPECT_NEAR(SteamSaturationPressure(120.0), 1.98665, 5e-5);
    EXPECT_NEAR(SteamSaturationPressure(100.0), 1.01418, 5e-5);
    for (double t : {60.0, 100.0, 120.0, 165.0, 250.0})
        EXPECT_NEAR(SteamSaturationTemperature(SteamSaturationPressure(t)), t, 1e-7) << t;
    struct Heat {
        double t, kJ;
    };
    for (const Heat &h : {Heat{100, 2256.4}, Heat{120, 2202.1}, Heat{150, 2113.7}})
        EXPECT_LT(relative(SteamLatentHeat(h.t) / 1000.0, h.kJ), 5e-4) << h.t;
    const CondensingFluid f = CondensingFluidAt(kSteam, 120.0);
    ASSERT_TRUE(f.ok);
    EXPECT_NEAR(f.rhoL, 943.1, 0.5);    // saturated water at 120 °C
    EXPECT_NEAR(f.rhoV, 1.122, 0.005);  // saturated steam
    EXPECT_DOUBLE_EQ(f.hfg, SteamLatentHeat(120.0));
    EXPECT_FALSE(CondensingFluidAt(kSteam, 300.0).ok);
    EXPECT_FALSE(CondensingFluidAt(1, 45.0).ok);   // water does not condense
    EXPECT_TRUE(CondensingFluidAt(16, 45.0).ok);
    EXPECT_FALSE(CondensingFluidAt(16, 68.0).ok);  // R410A within 5 K of its critical point
}

// Shah's relation: all liquid at quality 0 (the Dittus-Boelter value of the
// whole flow as liquid), rising with the quality, and lower at a higher
// reduced pressure; its mean lies between the ends.
TEST(CondensingCoil, ShahAtItsLimits)
{
    const CondensingFluid steam = CondensingFluidAt(kSteam, 120.0);
    const double g = 20.0, d = 0.015;
    const double re = g * d / steam.muL, pr = steam.cpL * steam.muL / steam.kL;
    EXPECT_NEAR(ShahCoefficient(steam, 0.0, g, d), 0.023 * std::pow(re, 0.8) * std::pow(pr, 0.4) * steam.kL / d, 1e-9);
    double before = 0.0;
    for (double x : {0.0, 0.2, 0.4, 0.6, 0.8, 0.95}) {
        const double h = ShahCoefficient(steam, x, g, d);
        EXPECT_GT(h, before) << x;
        before = h;
    }
    const double mean = ShahMeanCoefficient(steam, g, d);
    EXPECT_GT(mean, ShahCoefficient(steam, 0.0, g, d));
    EXPECT_LT(mean, ShahCoefficient(steam, 0.95, g, d));
    CondensingFluid denser = steam;
    denser.pBar *= 10.0;
    EXPECT_LT(ShahCoefficient(denser, 0.5, g, d), ShahCoefficient(steam, 0.5, g, d));
}

// A rated steam coil and a rated R410A condenser: the fluid's flow times its
// enthalpy drop is the air's enthalpy rise, the air leaves warmer than it
// came and below the condensing temperature, dry (same humidity ratio); the
// condensate leaves saturated, so steam gives its latent heat alone.
TEST(CondensingCoil, ARatedCoilBalancesItsTwoSides)
{
    const CondResult steam = RateCond(steamCoil(), 4);
    ASSERT_TRUE(steam.ok) << steam.error;
    EXPECT_GT(steam.tAirOut, -5.0);
    EXPECT_LT(steam.tAirOut, 120.0);
    EXPECT_NEAR(steam.enthalpyDrop, SteamLatentHeat(120.0), 1e-9);
    EXPECT_NEAR(steam.fluidKgs * steam.enthalpyDrop, steam.capacityW, steam.capacityW * 1e-9);
    EXPECT_NEAR(steam.airMassKgs * (steam.hOut - steam.hIn), steam.capacityW, steam.capacityW * 1e-9);
    EXPECT_NEAR(steam.capacityW, steam.cAir * (steam.tAirOut + 5.0), steam.capacityW * 1e-6);
    // eps = 1 - exp(-NTU) of a stream at constant temperature.
    const double eps = (steam.tAirOut + 5.0) / 125.0;
    EXPECT_GT(eps, 0.0);
    EXPECT_LT(eps, 1.0);
    EXPECT_NEAR(steam.pCondBar, SteamSaturationPressure(120.0), 1e-12);
    EXPECT_GT(steam.dpFluidKPa, 0.0);
    EXPECT_GT(steam.dpAirPa, 0.0);
    EXPECT_EQ(std::string(steam.inlet).rfind("DN", 0), 0u);

    CondInput r410a = steamCoil(2);
    r410a.air.tAirIn = 25;
    r410a.air.rhIn = 40;
    r410a.fluid = 16;
    r410a.tCond = 45;
    r410a.superheatK = 20;
    r410a.subcoolingK = 3;
    const CondResult cond = RateCond(r410a, 8);
    ASSERT_TRUE(cond.ok) << cond.error;
    const CondensingFluid f = CondensingFluidAt(16, 45.0);
    EXPECT_NEAR(cond.enthalpyDrop, f.hfg + f.cpV * 20 + f.cpL * 3, 1e-9);
    EXPECT_NEAR(cond.fluidKgs * cond.enthalpyDrop, cond.capacityW, cond.capacityW * 1e-9);
    EXPECT_GT(cond.tAirOut, 25.0);
    EXPECT_LT(cond.tAirOut, 45.0);

    // More rows heat more; more circuits lower the fluid's pressure drop.
    CondInput two = steamCoil();
    two.air.rows = 2;
    EXPECT_GT(RateCond(two, 4).tAirOut, steam.tAirOut);
    EXPECT_LT(RateCond(steamCoil(), 8).dpFluidKPa, steam.dpFluidKPa);
}

// R407C condenses from its dew point (the condensing temperature) down to
// its bubble point 4-5 K lower: the air sees the mean of the two and leaves
// below it; the subcooled liquid carries the specific heat of the liquid at
// the bubble point, not at 0 °C.
TEST(CondensingCoil, TheBlendCondensesDownItsGlide)
{
    CondInput in = steamCoil(2);
    in.air.tAirIn = 25;
    in.air.rhIn = 40;
    in.fluid = 12;
    in.tCond = 45;
    in.superheatK = 20;
    in.subcoolingK = 3;
    const CondensingFluid f = CondensingFluidAt(12, 45.0);
    ASSERT_TRUE(f.ok);
    const double glide = RefrigerantGlide(*FindRefrigerant(12), 45.0);
    EXPECT_NEAR(f.glideK, glide, 1e-12);
    EXPECT_GT(glide, 4.0);
    EXPECT_LT(glide, 5.5);
    EXPECT_NEAR(f.cpL, RefrigerantLiquidHeatCapacity(*FindRefrigerant(12), 45.0 - glide), 1e-9);
    EXPECT_GT(f.cpL, FindRefrigerant(12)->cpL0 * 1.1);
    EXPECT_DOUBLE_EQ(CondensingFluidAt(16, 45.0).glideK, 0.0);
    const CondResult r = RateCond(in, 8);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_NEAR(r.fluidKgs * r.enthalpyDrop, r.capacityW, r.capacityW * 1e-9);
    EXPECT_NEAR(r.enthalpyDrop, f.hfg + f.cpV * 20 + f.cpL * 3, 1e-9);
    EXPECT_LT(r.tAirOut, 45.0 - glide / 2.0);
    EXPECT_NEAR(r.pCondBar, RefrigerantSaturationPressure(*FindRefrigerant(12), 45.0), 1e-12);
    // Heated at most to the mean temperature.
    EXPECT_LT(r.capacityW, r.cAir * (45.0 - glide / 2.0 - 25.0));
}

// The fewest rows that meet what is asked, the circuits chosen within the
// saturation drop limit.
TEST(CondensingCoil, TheFewestRowsThatMeetTheRequest)
{
    const CondResult one = SolveCond(steamCoil(), 3, 1, 10);
    ASSERT_TRUE(one.ok);
    const CondResult asked = SolveCond(steamCoil(), 2, one.tAirOut + 1.0, 10);
    ASSERT_TRUE(asked.ok) << asked.error;
    EXPECT_EQ(asked.rows, 2);
    EXPECT_GE(asked.tAirOut, one.tAirOut + 1.0);
    EXPECT_LE(asked.satDropK, 1.5);
    const CondResult kw = SolveCond(steamCoil(), 1, one.capacityW / 1000.0 * 0.9, 10);
    EXPECT_EQ(kw.rows, 1);
    // Two stacked coils share a capacity asked of the section.
    CondInput stacked = steamCoil();
    stacked.stackedCoils = 2;
    EXPECT_EQ(SolveCond(stacked, 1, one.capacityW / 1000.0 * 1.8, 10).rows, 1);
    // An outlet the air cannot reach below the condensing temperature.
    EXPECT_EQ(SolveCond(steamCoil(), 2, 121.0, 10).error, ErrNoRows);
}

TEST(CondensingCoil, InputsOutOfRangeAreRefused)
{
    struct Case {
        const char *what;
        void (*change)(CondInput &);
        int error;
    };
    const Case cases[] = {
        {"unknown fluid", [](CondInput &c) { c.fluid = 1; }, ErrCondFluid},
        {"unknown geometry", [](CondInput &c) { c.air.geometry = 7; }, ErrGeometry},
        {"steam below 60 °C", [](CondInput &c) { c.tCond = 55; }, ErrInput},
        {"steam above 250 °C", [](CondInput &c) { c.tCond = 260; }, ErrInput},
        {"air within 5 K of the vapour", [](CondInput &c) { c.air.tAirIn = 40; c.tCond = 44; c.fluid = 16; }, ErrInput},
        {"R410A near its critical point", [](CondInput &c) { c.fluid = 16; c.tCond = 68; }, ErrInput},
        {"negative superheat", [](CondInput &c) { c.superheatK = -1; }, ErrInput},
        {"humidity above 100 %", [](CondInput &c) { c.air.rhIn = 120; }, ErrInput},
        {"no air", [](CondInput &c) { c.air.airFlowM3h = 0; }, ErrInput},
        {"NaN air", [](CondInput &c) { c.air.tAirIn = std::numeric_limits<double>::quiet_NaN(); }, ErrInput},
        {"infinite steam", [](CondInput &c) { c.tCond = std::numeric_limits<double>::infinity(); }, ErrInput},
        {"a face lower than one tube", [](CondInput &c) { c.air.heightMm = 10; }, ErrGeometry},
    };
    for (const Case &c : cases) {
        CondInput in = steamCoil();
        c.change(in);
        const CondResult r = SolveCond(in, 2, 25.0, 10);
        EXPECT_FALSE(r.ok) << c.what;
        EXPECT_EQ(r.error, c.error) << c.what;
    }
    EXPECT_EQ(SolveCond(steamCoil(), 2, std::numeric_limits<double>::quiet_NaN(), 10).error, ErrInput);
}

// The library's refrigerant entry on the condensing page's block (duty 3):
// steam given by its pressure condenses at the pressure's saturation
// temperature; the results at their positions, the headers as texts; a
// pressure beyond the critical point, a fluid that does not condense and
// NaN answered "no coil".
TEST(CondensingCoil, TheLibraryEntryAnswersTheCondensingBlock)
{
    const std::string path = std::string(QV_DEFAULT_DATA_ROOT) + "/libCalcdllPROK.so";
    void *lib = dlopen(path.c_str(), RTLD_NOW);
    ASSERT_TRUE(lib) << dlerror();
    auto calc = reinterpret_cast<QvCalcCoilFn>(dlsym(lib, "CalcRefrigerantCoilPROK"));
    ASSERT_TRUE(calc);
    std::array<double, 100> in{};
    in[0] = 1;        // P60
    in[1] = -5;
    in[2] = 80;
    in[7] = 6000;
    in[33] = 1.01325;
    in[16] = 2.5;
    in[18] = 950;
    in[19] = 690;
    in[22] = 25;      // outlet air asked
    in[45] = 9;       // steam
    in[53] = 1.98665; // bar
    in[59] = 3;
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
    EXPECT_NEAR(num(45), 120.0, 1e-3);
    EXPECT_NEAR(num(46), 1.98665, 1e-9);
    const CondResult direct = SolveCond(steamCoil(), 2, 25.0, 10);
    ASSERT_TRUE(direct.ok);
    EXPECT_EQ(num(25), direct.rows);
    EXPECT_GE(num(2), 25.0);
    EXPECT_NEAR(num(1), direct.capacityW / 1000.0 * 860.0, num(1) * 1e-4);
    // Steam flow x latent heat = capacity.
    EXPECT_NEAR(num(8) / 3600.0 * num(86), num(1) / 860.0, num(1) / 860.0 * 1e-6);
    EXPECT_DOUBLE_EQ(num(84), num(86));
    for (int t : {29, 33, 34})
        EXPECT_EQ(out->slot[t].kind, QvCoilText) << t;
    EXPECT_TRUE(std::string(out->slot[29].text).find(" AC ") != std::string::npos) << out->slot[29].text;
    EXPECT_GT(num(27), 0.0);

    // The temperature given instead: the same coil.
    in[53] = 0;
    in[54] = 120;
    clear();
    ASSERT_EQ(calc(in.data(), out.get(), &runs), 1);
    EXPECT_NEAR(num(46), SteamSaturationPressure(120.0), 1e-12);

    struct Bad {
        int position;
        double value;
    };
    for (const Bad &b : {Bad{53, 230.0}, Bad{53, -1.0}, Bad{45, 1.0}, Bad{1, std::numeric_limits<double>::quiet_NaN()},
                         Bad{54, 40.0}}) {
        std::array<double, 100> bad = in;
        bad[size_t(b.position)] = b.value;
        clear();
        EXPECT_EQ(calc(bad.data(), out.get(), &runs), 0) << b.position;
        EXPECT_EQ(out->slot[27].number, 9999999.0) << b.position;
    }
    dlclose(lib);
}
