// The coil makers' library as the program meets it: loaded by name from the
// installation folder, each maker's record of a water coil, an evaporator
// and a steam condenser answered with results that balance on both sides,
// TPS-IMP's candidates ranked by price, HCCOILS' refusals naming the input
// and its limits, its texts copied into the caller's buffer.

#include "CliWraper.h"
#include "CondensingCoil.h"
#include "CoilEngine.h"
#include "RefrigerantCoil.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <dlfcn.h>
#include <string>
#include <vector>

namespace {

struct Library {
    void *handle = dlopen(QV_BUILD_DIR "/data/libCLIWraper.so", RTLD_NOW);
    template <class Fn>
    Fn get(const char *name) const
    {
        return reinterpret_cast<Fn>(dlsym(handle, name));
    }
};

const Library &lib()
{
    static Library l;
    return l;
}

struct Answer {
    int result = 0;
    QvCoilOutput out{};
    bool has(int i) const { return out.slot[i].kind != QvCoilUnused; }
    double at(int i) const { return out.slot[i].number; }
    std::string text(int i) const { return out.slot[i].text; }
};

template <class Fn>
Answer call(Fn fn, const std::array<double, 100> &in)
{
    Answer a;
    for (QvCoilSlot &s : a.out.slot)
        s.kind = QvCoilUnused;
    a.result = fn(in.data(), &a.out);
    return a;
}

// The heating coil of the sample's gymnasium unit: 6000 m³/h at -5 °C / 80 %
// on 950 x 690 mm, water 50/40 °C, 54.3 kW asked.
constexpr double kFlow = 6000, kTin = -5, kRh = 80, kKw = 54.3, kWaterIn = 50, kWaterOut = 40;

// The air's side of a heating coil: dry air mass flow times the moist air's
// enthalpy rise at constant humidity ratio, kW.
double airKw(double flowM3h, double tOut)
{
    const double p = 101325.0;
    const double w = qvcoil::HumidityRatio(kTin, kRh, p);
    const double rho = p / (287.055 * (kTin + 273.15)) * (1 + w) / (1 + 1.6078 * w);
    const double dry = flowM3h / 3600.0 * rho / (1 + w);
    return dry * (qvcoil::Enthalpy(tOut, w) - qvcoil::Enthalpy(kTin, w)) / 1000.0;
}

double waterKw(double kgs, double tOut) { return kgs * 4.18 * (kWaterIn - tOut); }

// Moist air density at the inlet, kg/m³.
double inletDensity()
{
    const double p = 101325.0, w = qvcoil::HumidityRatio(kTin, kRh, p);
    return p / (287.055 * (kTin + 273.15)) * (1 + w) / (1 + 1.6078 * w);
}

TEST(CliWraper, LoadedByNameWithEveryEntryPoint)
{
    ASSERT_TRUE(lib().handle) << dlerror();
    for (const char *name : {"HidriaCoils", "TPSCalculateSC", "TPSGetResultSC", "FACOCoils", "HCCoils",
                             "HCCOILSGetCodeSupply", "HCCOILSGetCodeExhaust", "HCCOILSGetSuctionConnection"})
        EXPECT_NE(dlsym(lib().handle, name), nullptr) << name;
}

// Each maker's water record of the same coil: the capacity, the water's
// heat and the air's heat agree within 1 %.
TEST(CliWraper, WaterCoilsOfEveryMakerBalance)
{
    ASSERT_TRUE(lib().handle);
    struct Case {
        const char *maker;
        Answer answer;
        int kw, tOut, waterOut;
        double waterKgs;
    };
    std::array<double, 100> h{};
    h[0] = h[11] = 1;
    h[1] = 1;
    h[2] = 2;
    h[7] = 2.5;
    h[13] = 690;
    h[14] = 950;
    h[20] = 101325.0 / 84134.05;
    h[21] = kFlow;
    h[22] = kTin;
    h[23] = kRh;
    h[25] = kKw;
    h[26] = kWaterIn;
    h[27] = kWaterOut;
    h[30] = 50;
    const Answer hidria = call(lib().get<QvHidriaCoilsFn>("HidriaCoils"), h);

    std::array<double, 100> f{};
    f[1] = 0;
    f[9] = 3;   // 2.5 mm
    f[10] = 6;
    f[23] = 5;
    f[25] = kFlow / 3600.0;
    f[26] = 101325.0 / 84134.05;
    f[29] = kKw;
    f[31] = kTin;
    f[32] = kRh;
    f[34] = 690;
    f[35] = 950;
    f[38] = kWaterIn;
    f[39] = kWaterOut;
    f[40] = 50;
    const Answer faco = call(lib().get<QvFacoCoilsFn>("FACOCoils"), f);

    std::array<double, 100> c{};
    c[1] = 2;
    c[2] = kFlow / 3600.0 * 1.204 / inletDensity();
    c[4] = kTin;
    c[6] = kKw;
    c[9] = 8;   // fins per inch
    c[14] = kWaterIn;
    c[16] = kWaterOut;
    c[21] = 690;
    c[23] = 950;
    c[24] = 1;
    c[25] = 50;
    c[26] = 1;
    const Answer hccoils = call(lib().get<QvHcCoilsFn>("HCCoils"), c);

    ASSERT_EQ(hidria.result, 0);
    ASSERT_EQ(faco.result, 0);
    ASSERT_EQ(hccoils.result, 1) << hccoils.text(1);
    // FACO's and HCCOILS' water flows come in l/s (water at 45 °C, 990 kg/m³).
    const Case cases[] = {{"HIDRIA", hidria, 7, 12, 40, hidria.at(3)},
                          {"FACO", faco, 10, 1, 12, faco.at(11) * 0.990},
                          {"HCCOILS", hccoils, 10, 6, 27, hccoils.at(25) * 0.990}};
    for (const Case &k : cases) {
        SCOPED_TRACE(k.maker);
        const double kw = k.answer.at(k.kw);
        EXPECT_GE(kw, kKw);
        EXPECT_NEAR(waterKw(k.waterKgs, k.answer.at(k.waterOut)), kw, kw * 0.01);
        EXPECT_NEAR(airKw(kFlow, k.answer.at(k.tOut)), kw, kw * 0.01);
    }
    EXPECT_EQ(faco.at(25) > 0, true);   // a weight: the answer is a coil
    EXPECT_FALSE(faco.has(68));
}

// TPS-IMP: the fewest rows that meet the duty and up to two rows more,
// ranked by price with the cheapest last; each candidate balances; a number
// outside the list fails.
TEST(CliWraper, TpsImpCandidatesRankedByPrice)
{
    ASSERT_TRUE(lib().handle);
    auto calculate = lib().get<QvTpsCalculateFn>("TPSCalculateSC");
    auto result = lib().get<QvTpsGetResultFn>("TPSGetResultSC");
    std::array<double, 100> t;
    t.fill(-999.0);
    t[1] = 1013.25;
    t[6] = kFlow;
    t[7] = kTin;
    t[8] = kRh;
    t[10] = kKw;
    t[21] = kWaterIn;
    t[22] = kWaterOut;
    t[23] = 50;
    t[30] = 2;
    t[34] = 2;
    t[36] = 1;
    t[37] = 950;
    t[38] = 690;
    t[44] = 2.5;
    const int n = calculate(t.data(), u"", 1);
    ASSERT_EQ(n, 3);
    std::vector<Answer> list(3);
    for (int i = 0; i < n; ++i) {
        for (QvCoilSlot &s : list[size_t(i)].out.slot)
            s.kind = QvCoilUnused;
        ASSERT_EQ(result(&list[size_t(i)].out, i + 1), 0);
        const Answer &a = list[size_t(i)];
        EXPECT_NEAR(waterKw(a.at(18), a.at(21)), a.at(14), a.at(14) * 0.01);
        EXPECT_NEAR(airKw(kFlow, a.at(8)), a.at(14), a.at(14) * 0.01);
        EXPECT_EQ(a.at(44), 1.5);   // the frame row's sheet
        EXPECT_FALSE(a.text(46).empty());
    }
    // The dearest first: the last is the fewest rows that meet the duty.
    EXPECT_GT(list[0].at(55), list[1].at(55));
    EXPECT_GT(list[1].at(55), list[2].at(55));
    EXPECT_EQ(list[1].at(31), list[2].at(31) + 1);
    EXPECT_EQ(list[0].at(31), list[2].at(31) + 2);
    EXPECT_EQ(list[2].at(0), 3.0);
    QvCoilOutput out{};
    EXPECT_EQ(result(&out, 4), -1);
    EXPECT_EQ(result(&out, 0), -1);
    // Glycol is not modelled: an error code, no candidate left.
    t[15] = 30;
    EXPECT_EQ(calculate(t.data(), u"", 1), -5);
    EXPECT_EQ(result(&out, 1), -1);
}

// HCCOILS refuses an input out of its range by naming it and its limits.
TEST(CliWraper, HcCoilsRefusalsNameTheInput)
{
    ASSERT_TRUE(lib().handle);
    auto hccoils = lib().get<QvHcCoilsFn>("HCCoils");
    std::array<double, 100> c{};
    c[1] = 2;
    c[2] = kFlow / 3600.0 * 1.204 / inletDensity();
    c[4] = kTin;
    c[6] = kKw;
    c[9] = 8;
    c[14] = kWaterIn;
    c[16] = kWaterOut;
    c[21] = 690;
    c[23] = 950;
    c[24] = 1;
    struct Case {
        int position;
        double value;
        const char *name;
        double lo, hi;
    };
    const Case cases[] = {
        {9, 3, "FinsPerInch", 4, 12},
        {12, 30, "GlycolPercentage", 0, 0},
        {4, 55, "AirInletTemperature", -30, 50},
        {23, 300, "AirVelocity", 0.5, 4.0},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        std::array<double, 100> in = c;
        in[size_t(k.position)] = k.value;
        const Answer a = call(hccoils, in);
        EXPECT_EQ(a.result, 0);
        EXPECT_EQ(a.text(1), k.name);
        EXPECT_EQ(a.at(2), k.lo);
        EXPECT_EQ(a.at(3), k.hi);
    }
    // Rows fixed with a header size index outside 1-9.
    std::array<double, 100> rows = c;
    rows[26] = 4;
    rows[30] = 3;
    rows[31] = 0;
    const Answer a = call(hccoils, rows);
    EXPECT_EQ(a.text(1), "ConnectionSizeIndex");
    EXPECT_EQ(a.at(2), 1);
    EXPECT_EQ(a.at(3), 9);
    // A size asked: the suction connection is that size, copied whole into
    // the caller's buffer; the supply code names the coil.
    rows[31] = 5;
    ASSERT_EQ(call(hccoils, rows).result, 1);
    auto suction = lib().get<QvHcTextFn>("HCCOILSGetSuctionConnection");
    auto supply = lib().get<QvHcTextFn>("HCCOILSGetCodeSupply");
    const int length = suction(nullptr, 0);
    std::u16string text(size_t(length), u'\0');
    EXPECT_EQ(suction(text.data(), length), length);
    EXPECT_EQ(text, u"1½\"");
    char16_t small[2] = {};
    EXPECT_EQ(supply(small, 2), supply(nullptr, 0));
    EXPECT_EQ(small[0], u'H');
}

// FACO: a pitch it does not make and a glycol mixture fail without a message.
TEST(CliWraper, FacoRefusesWhatItDoesNotMake)
{
    ASSERT_TRUE(lib().handle);
    auto faco = lib().get<QvFacoCoilsFn>("FACOCoils");
    std::array<double, 100> f{};
    f[9] = -1;
    f[25] = kFlow / 3600.0;
    f[26] = 101325.0 / 84134.05;
    f[29] = kKw;
    f[31] = kTin;
    f[32] = kRh;
    f[34] = 690;
    f[35] = 950;
    f[38] = kWaterIn;
    f[39] = kWaterOut;
    Answer a = call(faco, f);
    EXPECT_LT(a.result, 0);
    EXPECT_FALSE(a.has(0));
    EXPECT_FALSE(a.has(68));
    f[9] = 3;
    f[2] = 1;
    f[49] = 25;
    a = call(faco, f);
    EXPECT_LT(a.result, 0);
    EXPECT_FALSE(a.has(0));
}

// The refrigerant records of HIDRIA: an R410A evaporator (the refrigerant's
// enthalpy rise from the liquid at 45 °C less 3 K to vapour 5 K superheated)
// and a steam condenser at 120 °C (the latent heat), each within 1 % of the
// capacity.
TEST(CliWraper, HidriaRefrigerantCoilsBalance)
{
    ASSERT_TRUE(lib().handle);
    auto hidria = lib().get<QvHidriaCoilsFn>("HidriaCoils");
    std::array<double, 100> e{};
    e[0] = 2;
    e[1] = 1;
    e[2] = 1;   // outlet air
    e[7] = 2.5;
    e[13] = 690;
    e[14] = 950;
    e[20] = 101325.0 / 84134.05;
    e[21] = 6000;
    e[22] = 28;
    e[23] = 50;
    e[24] = 14;
    e[32] = 5;   // R410A
    e[33] = 5;
    e[34] = 3;
    e[35] = 45;
    e[37] = 5;
    const Answer dx = call(hidria, e);
    ASSERT_EQ(dx.result, 0);
    EXPECT_LE(dx.at(12), 14.0);
    const qvcoil::Refrigerant &r410a = *qvcoil::FindRefrigerant(16);
    const double rise = qvcoil::RefrigerantEnthalpyRise(r410a, 5, 42, 5);
    EXPECT_NEAR(dx.at(3) * rise / 1000.0, dx.at(7), dx.at(7) * 0.01);
    EXPECT_GT(dx.at(41), dx.at(42));   // condensing above evaporating pressure

    std::array<double, 100> c = e;
    c[0] = 4;
    c[2] = 2;
    c[22] = -5;
    c[23] = 80;
    c[25] = 60;
    c[32] = 0;
    c[33] = c[34] = c[37] = 0;
    c[35] = c[36] = 120;
    const Answer steam = call(hidria, c);
    ASSERT_EQ(steam.result, 0);
    EXPECT_NEAR(steam.at(3) * qvcoil::SteamLatentHeat(120) / 1000.0, steam.at(7), steam.at(7) * 0.01);
    EXPECT_NEAR(steam.at(41), qvcoil::SteamSaturationPressure(120), 0.01);
    // A refrigerant the library does not rate (R717).
    e[32] = 7;
    EXPECT_EQ(call(hidria, e).result, -6);
}

} // namespace
