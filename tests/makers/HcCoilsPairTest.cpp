// The HCCOILS run-around pair of the coil makers' library, loaded by name:
// one input record for both coils, an answer of 150 values in which the
// supply air, the extract air and the glycol loop carry the same heat, the
// coil codes of both sides, and refusals that name the input and its limits.

#include "CliWraper.h"
#include "CoilEngine.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <dlfcn.h>
#include <limits>
#include <string>

namespace {

void *library()
{
    static void *handle = dlopen(QV_BUILD_DIR "/data/libCLIWraper.so", RTLD_NOW);
    return handle;
}

template <class Fn>
Fn entry(const char *name)
{
    return reinterpret_cast<Fn>(dlsym(library(), name));
}

struct PairAnswer {
    int result = 0;
    QvCoilPairOutput out{};
    bool has(int i) const { return out.slot[i].kind == QvCoilNumber; }
    double at(int i) const { return out.slot[i].number; }
    std::string text(int i) const { return out.slot[i].kind == QvCoilText ? out.slot[i].text : std::string(); }
};

PairAnswer call(const std::array<double, 100> &in)
{
    PairAnswer a;
    for (QvCoilSlot &s : a.out.slot)
        s.kind = QvCoilUnused;
    auto fn = entry<QvHcCoilsPairFn>("HCCoilsPair");
    EXPECT_NE(fn, nullptr);
    if (fn)
        a.result = fn(in.data(), &a.out);
    return a;
}

std::string code(const char *name)
{
    auto fn = entry<QvHcTextFn>(name);
    char16_t buffer[64] = {};
    const int n = fn ? fn(buffer, 64) : 0;
    std::string s;
    for (int i = 0; i < std::min(n, 64); ++i)
        s.push_back(char(buffer[i]));
    return s;
}

// Moist air at 1.013 bar, kg/m³.
double density(double t, double rh)
{
    const double p = 101300.0, w = qvcoil::HumidityRatio(t, rh, p);
    return p / (287.055 * (t + 273.15)) * (1 + w) / (1 + 1.6078 * w);
}

// 12,000 m³/h each way on 1100 x 690 mm coils of 5/8 inch tubes, 8 rows, 8
// fins per inch; outdoor -5 °C, extract 20 °C / 50 %, 20 % glycol.
std::array<double, 100> brenvikPair(int liquid = 1, double glycol = 20.0)
{
    std::array<double, 100> in{};
    in[0] = 5;
    in[1] = in[54] = 2;
    in[2] = 6000.0 / 3600.0 * 1.204 / density(-5, 80);
    in[44] = 6000.0 / 3600.0 * 1.204 / density(20, 50);
    in[4] = -5;
    in[40] = 20;
    in[41] = 50;
    in[42] = 80;
    in[9] = in[55] = 8;
    in[10] = liquid;
    in[11] = in[51] = 1;
    in[12] = glycol;
    in[13] = in[45] = 1;
    in[21] = in[52] = 690;
    in[23] = in[53] = 1100;
    in[24] = in[59] = 1;
    in[25] = 50;
    in[30] = in[60] = 8;
    in[31] = in[48] = 3;
    return in;
}

// The dry air's enthalpy change, W.
double airHeat(double flowM3h, double tIn, double rhIn, double tOut, double rhOut)
{
    const double p = 101300.0;
    const double wIn = qvcoil::HumidityRatio(tIn, rhIn, p), wOut = qvcoil::HumidityRatio(tOut, rhOut, p);
    return flowM3h / 3600.0 * density(tIn, rhIn) / (1 + wIn) *
           std::fabs(qvcoil::Enthalpy(tOut, wOut) - qvcoil::Enthalpy(tIn, wIn));
}

} // namespace

TEST(HcCoilsPair, BothAirStreamsAndTheLoopCarryTheSameHeat)
{
    for (auto [liquid, glycol] : {std::pair{1, 20.0}, std::pair{2, 30.0}, std::pair{3, 0.0}}) {
        SCOPED_TRACE(liquid);
        const PairAnswer a = call(brenvikPair(liquid, glycol));
        ASSERT_EQ(a.result, 1) << a.text(1);
        const double q = a.at(10) * 1000.0;
        ASSERT_GT(q, 0.0);
        // Supply air warms (dry), extract air cools and dries.
        EXPECT_GT(a.at(6), -5.0);
        EXPECT_LT(a.at(61), 20.0);
        EXPECT_DOUBLE_EQ(a.at(62), 20.0);
        const double wOut = qvcoil::HumidityRatio(a.at(6), a.at(7), 101300.0);
        EXPECT_NEAR(wOut, qvcoil::HumidityRatio(-5, 80, 101300.0), 2e-4);
        EXPECT_NEAR(airHeat(6000, -5, 80, a.at(6), a.at(7)), q, 0.01 * q);
        EXPECT_NEAR(airHeat(6000, 20, 50, a.at(61), a.at(93)), q, 0.01 * q);
        EXPECT_LE(a.at(93), 100.0);
        // The liquid leaves the supply coil colder than it entered, and
        // enters the exhaust coil at that temperature.
        EXPECT_GT(a.at(26), a.at(27));
        EXPECT_DOUBLE_EQ(a.at(27), a.at(77));
        EXPECT_DOUBLE_EQ(a.at(26), a.at(78));
        const int kind = liquid == 3 ? qvcoil::LiquidWater
                         : liquid == 2 ? qvcoil::LiquidPropyleneGlycol
                                       : qvcoil::LiquidEthyleneGlycol;
        const auto props = qvcoil::LiquidProps(kind, glycol, 0.5 * (a.at(26) + a.at(27)));
        const double qLiquid = a.at(25) / 1000.0 * props.rho * props.cp * (a.at(26) - a.at(27));
        EXPECT_NEAR(qLiquid, q, 0.01 * q);
        // The efficiency is the supply temperature ratio.
        EXPECT_NEAR(a.at(37), (a.at(6) + 5.0) / 25.0, 1e-9);
        // Both coils as asked, with prices, sizes and their codes.
        EXPECT_EQ(a.at(8), 8);
        EXPECT_EQ(a.at(63), 8);
        EXPECT_GT(a.at(36), 0.0);
        EXPECT_GT(a.at(86), 0.0);
        EXPECT_DOUBLE_EQ(a.at(23), 690.0);
        EXPECT_DOUBLE_EQ(a.at(76), 1100.0);
        EXPECT_GT(a.at(94), 0.0);
        EXPECT_LE(a.at(94), 1.0);
        EXPECT_EQ(a.text(17), "1\"");
        EXPECT_EQ(code("HCCOILSGetCodeSupply").rfind("HC16-8R-", 0), 0u) << code("HCCOILSGetCodeSupply");
        EXPECT_EQ(code("HCCOILSGetCodeExhaust").rfind("HC16-8R-", 0), 0u);
    }
}

TEST(HcCoilsPair, RefusalsNameTheInputAndItsLimits)
{
    struct Case {
        int item;
        double value;
        const char *name;
    };
    const Case cases[] = {
        {0, 1, "CoilType"},          {10, 4, "LiquidType"},           {12, 60, "GlycolPercentage"},
        {9, 3, "FinsPerInch"},       {55, 13, "FinsPerInch"},          {30, 0, "Rows"},
        {4, -40, "AirInletTemperature"}, {40, -10, "AirInletTemperature"}, {31, 12, "ConnectionSizeIndex"},
        {2, 100.0, "AirVelocity"},   {41, 120, "AirInletHumidity"}, {42, -1, "AirInletHumidity"},   {21, 0, "FinnedArea"},
        {18, -1, "LiquidFlow"},      {22, std::numeric_limits<double>::quiet_NaN(), "Input"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::array<double, 100> in = brenvikPair();
        in[size_t(c.item)] = c.value;
        const PairAnswer a = call(in);
        EXPECT_EQ(a.result, 0);
        EXPECT_EQ(a.text(1), c.name);
        EXPECT_FALSE(a.has(10));
        EXPECT_FALSE(a.has(36));
    }
    // A 1/2 inch coil takes 6 fins per inch at least.
    std::array<double, 100> in = brenvikPair();
    in[1] = 1;
    in[9] = 5;
    const PairAnswer a = call(in);
    EXPECT_EQ(a.text(1), "FinsPerInch");
    EXPECT_DOUBLE_EQ(a.at(2), 6.0);
    EXPECT_DOUBLE_EQ(a.at(3), 12.0);
}

// A liquid flow given is the loop's; without one the library chooses it.
TEST(HcCoilsPair, AGivenLiquidFlowIsTheLoops)
{
    std::array<double, 100> in = brenvikPair();
    const PairAnswer chosen = call(in);
    ASSERT_EQ(chosen.result, 1);
    in[18] = 0.8 * chosen.at(25);
    const PairAnswer given = call(in);
    ASSERT_EQ(given.result, 1);
    EXPECT_NEAR(given.at(25), in[18], 1e-9);
    EXPECT_NE(given.at(10), chosen.at(10));
}
