// The stand-in plate heat-exchanger engine: dry rating against the
// effectiveness-NTU closed forms, condensation on the exhaust side, input limits.

#include "HolEngine.h"
#include "TessarinCore.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <cmath>
#include <map>
#include <sstream>

namespace {

std::string engineFolder()
{
    // The build copies the engine data beside the program.
    return QDir(QStringLiteral(QV_BUILD_DIR)).filePath(QStringLiteral("HOLMAK")).toStdString();
}

std::map<std::string, double> numbers(const std::string &text)
{
    std::map<std::string, double> out;
    std::istringstream in(text);
    std::string piece;
    while (std::getline(in, piece, ';')) {
        const size_t eq = piece.find('=');
        if (eq == std::string::npos)
            continue;
        try {
            out[piece.substr(0, eq)] = std::stod(piece.substr(eq + 1));
        } catch (...) {
        }
    }
    return out;
}

void caseRecord(double *x, double flowZ, double flowA, double tZ, double rhZ, double tA, double rhA,
                int size, int length, int series)
{
    for (int i = 0; i < kTessInputCount; ++i)
        x[i] = 0;
    x[0] = flowZ; x[1] = tZ; x[2] = rhZ; x[3] = flowA; x[4] = tA; x[5] = rhA;
    x[15] = length; x[17] = 1; x[20] = size; x[22] = 1.2; x[41] = series;
}

class HolmakEngine : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(engine.ServiceStart(engineFolder()), 0); }

    std::map<std::string, double> rate(const double *x, int expectedCode = 0)
    {
        EXPECT_EQ(engine.Calculate(tessarin::CreateInputString(x)), expectedCode);
        EXPECT_EQ(engine.NumberOfResults(), 1);
        std::string text;
        engine.GetResult(1, text);
        return numbers(text);
    }

    holmak::HolEngine engine;
};

// Dry cases (exhaust dew point far above the coldest wall): the supply
// temperature efficiency is the closed-form effectiveness of the engine's NTU
// and capacity ratio, the supply being the smaller capacity rate.
TEST_F(HolmakEngine, DryEfficiencyFollowsTheClosedForm)
{
    struct C { int series; holmak::Arrangement arr; double flowZ, flowA; };
    const C cases[] = {{2, holmak::Arrangement::Cross, 3000, 3300},
                       {2, holmak::Arrangement::Cross, 2000, 3000},
                       {4, holmak::Arrangement::Counter, 3000, 3300}};
    for (const C &c : cases) {
        double x[kTessInputCount];
        caseRecord(x, c.flowZ, c.flowA, 5, 50, 22, 20, 780, 800, c.series);
        auto r = rate(x);
        ASSERT_EQ(r["o_wet1"], 0);
        const double ntu = r["o_ntu1"], cr = r["o_cr1"];
        double closed;
        if (c.arr == holmak::Arrangement::Cross)
            closed = 1 - std::exp(std::pow(ntu, 0.22) / cr * (std::exp(-cr * std::pow(ntu, 0.78)) - 1));
        else
            closed = (1 - std::exp(-ntu * (1 - cr))) / (1 - cr * std::exp(-ntu * (1 - cr)));
        // Efficiency from the outlet temperature (two decimals of 17 K).
        const double eta = (r["o_airtlazl1"] - 5) / (22 - 5);
        EXPECT_NEAR(eta, closed, 0.01 * closed) << c.series << " " << c.flowZ;
        EXPECT_NEAR(r["o_etatzl1"] / 100, closed, 0.01 * closed);
        // Dry: the efficiency at the rated conditions is the dry one.
        EXPECT_NEAR(r["o_etafzl1"], r["o_etatzl1"], 0.01);
        EXPECT_NEAR(r["o_etafzl1"], eta * 100, 0.1);
        // Energy balance between the two streams.
        EXPECT_NEAR(r["o_psenzl1"], r["o_psenal1"], 0.01 * r["o_psenzl1"]);
    }
}

// Hand-worked rating of the GS plate 780 x 780 mm, pack 800 mm, 3,000 m3/h each
// way at 1.2 kg/m3: gap 3.0 mm, pitch 3.15 mm -> 253 plates, 126 channels per
// stream; free area 126 x 0.78 x 0.003 = 0.2948 m2, v = 2.827 m/s, Dh = 6 mm;
// at the film temperature 13.5 C (mu = 1.782e-5 Pa s, k = 0.02506 W/(m K))
// Re = 1.2 x 2.826 x 0.006 / 1.782e-5 = 1142; X = 0.78 / (0.006 x 1142 x 0.71)
// = 0.1603, Nu = 7.55 + 0.024 X^-1.14 / (1 + 0.0358 x 0.71^0.17 X^-0.64) = 7.724,
// h = 32.26 W/(m2 K); A = 251 x 0.78^2 = 152.7 m2; UA = 1 / (2 / (h A)) = 2,463
// W/K (plate resistance negligible); C = 1 kg/s x (1006 + 1860 x 0.00269)
// = 1,011 W/K (supply 5 C / 50 %: 2.69 g/kg) -> NTU = 2.44;
// dp = (96 / 1142 x 0.78 / 0.006 + 1.5) x 1.2 x 2.826^2 / 2 = 60 Pa.
TEST_F(HolmakEngine, RatingOfAKorvinPackMatchesTheHandWorkedValues)
{
    double x[kTessInputCount];
    caseRecord(x, 3000, 3000, 5, 50, 22, 20, 780, 800, 2);
    auto r = rate(x);
    EXPECT_NEAR(r["o_ua1"], 2463, 0.02 * 2463);
    EXPECT_NEAR(r["o_ntu1"], 2.44, 0.02 * 2.44);
    EXPECT_NEAR(r["o_dpatzl1"], 60, 2);
    EXPECT_NEAR(r["o_dpatal1"], 60, 2);
    EXPECT_EQ(r["o_ptlam"], 253);
}

// Humid extract air against cold outdoor air: condensate forms; the supply
// gains what the exhaust gives up (sensible plus latent), the exhaust leaves
// at most saturated, and the supply is warmed at least as much as with dry air.
TEST_F(HolmakEngine, CondensationOnTheExhaustSideByEnthalpy)
{
    double x[kTessInputCount];
    // 22 C / 70 %: its dew point (16.3 C) lies far above the coldest wall, so
    // that the latent heat clearly lifts the supply (the wall below 0 C
    // saturates over water, as every humidity of the program is read).
    caseRecord(x, 3000, 3000, -5, 80, 22, 70, 780, 800, 2);
    auto wet = rate(x, 3); // -5 C outdoor is below the frost limit: warning
    EXPECT_EQ(wet["o_wet1"], 1);
    EXPECT_GT(wet["o_waterm1"], 1.0);
    EXPECT_NEAR(wet["o_psenzl1"], wet["o_ptotal1"], 0.01 * wet["o_ptotal1"]);
    EXPECT_GT(wet["o_platal1"], 0);
    EXPECT_LE(wet["o_airrfaal1"], 100.0);
    EXPECT_GE(wet["o_airtlaal1"], -5.0);
    EXPECT_LT(wet["o_airxgaal1"], wet["o_airxgeal1"]);
    // Condensate = air mass x humidity drop.
    EXPECT_NEAR(wet["o_waterm1"], wet["o_airmassal1"] * (wet["o_airxgeal1"] - wet["o_airxgaal1"]) / 1000,
                0.02 * wet["o_waterm1"]);
    EXPECT_LT(wet["o_airtfrz1"], 22);

    caseRecord(x, 3000, 3000, -5, 80, 22, 5, 780, 800, 2);
    auto dry = rate(x, 3);
    EXPECT_EQ(dry["o_wet1"], 0);
    EXPECT_GE(wet["o_airtlazl1"], dry["o_airtlazl1"]);
    // Dry and wet efficiencies: o_etat is the pack's dry efficiency (that of
    // the dry extract air within 1 %), o_etaf the one of the rated, condensing
    // conditions, from the supply outlet: (t out + 5) / 27.
    EXPECT_NEAR(wet["o_etatzl1"], dry["o_etatzl1"], 0.01 * dry["o_etatzl1"]);
    EXPECT_NEAR(wet["o_etafzl1"], (wet["o_airtlazl1"] + 5) / 27 * 100, 0.05);
    EXPECT_GT(wet["o_etafzl1"], wet["o_etatzl1"] + 1.0);
    EXPECT_LE(wet["o_etafzl1"], 100.0);
    EXPECT_NEAR(dry["o_etafzl1"], dry["o_etatzl1"], 0.01);
}

// The pack of the hand-worked rating above (60 Pa at 3,000 m3/h) asked for
// a bypass: the channel is sized for the whole flow at that drop through 2.5
// velocity heads at 1.2 kg/m3, v = sqrt(2 x 60 / 3.0) = 6.32 m/s, a face of
// 0.8333 / 6.32 = 0.132 m2 along the 0.8 m pack: 165 mm, 170 in steps of 10.
// At +5 C the bypass stays shut and the rating is the pack's alone. At -10 C
// (below the bypass position, the pack's frost limit) the bypass takes the
// share that brings the frost limit of the pack, now warming the rest of the
// air, to the outdoor temperature: the pack rated alone at that rest gives
// the same exhaust, a frost limit of -10 C and, mixed by hand with the
// bypassed air at -10 C, the supply the module delivers.
TEST_F(HolmakEngine, TheBypassKeepsThePackFromFrostByLettingOutdoorAirRoundIt)
{
    double x[kTessInputCount];
    caseRecord(x, 3000, 3000, 5, 80, 22, 20, 780, 800, 2);
    auto shut = rate(x);
    x[16] = 1;
    auto mild = rate(x);
    EXPECT_EQ(mild["o_bypwidth"], 170);
    EXPECT_EQ(mild["o_bypflow1"], 0);
    EXPECT_LT(mild["o_byppos"], 5.0);
    EXPECT_NE(mild["o_byppos"], 0.0);
    for (const char *k : {"o_airtlazl1", "o_airtlaal1", "o_dpatzl1", "o_etatzl1"})
        EXPECT_NEAR(mild[k], shut[k], 0.005) << k;
    EXPECT_NEAR(mild["o_byptemp1"], shut["o_airtlazl1"], 0.005);

    caseRecord(x, 3000, 3000, -10, 80, 22, 20, 780, 800, 2);
    auto full = rate(x, 3); // the pack alone would freeze
    x[16] = 1;
    auto open = rate(x);
    const double qb = open["o_bypflow1"];
    ASSERT_GT(qb, 0);
    ASSERT_LT(qb, 0.9 * 3000 + 0.5);
    EXPECT_GT(open["o_byppos"], -10.0);
    // The drop the fan meets is the pack's at the full flow; the dry
    // efficiency is the pack's own.
    EXPECT_EQ(open["o_dpatzl1"], full["o_dpatzl1"]);
    EXPECT_NEAR(open["o_etatzl1"], full["o_etatzl1"], 0.005);
    EXPECT_NEAR(open["o_bypvel1"], qb / 3600 / (0.170 * 0.8), 0.01);
    EXPECT_GT(open["o_airtlaal1"], full["o_airtlaal1"] + 0.5);

    caseRecord(x, 3000 - qb, 3000, -10, 80, 22, 20, 780, 800, 2);
    // Right at its frost limit: the warning may or may not come.
    const int code = engine.Calculate(tessarin::CreateInputString(x));
    ASSERT_TRUE(code == 0 || code == 3) << code;
    std::string text;
    engine.GetResult(1, text);
    auto rest = numbers(text);
    EXPECT_NEAR(rest["o_airtfrz1"], -10.0, 0.05);
    EXPECT_NEAR(open["o_airtlaal1"], rest["o_airtlaal1"], 0.02);
    EXPECT_NEAR(open["o_bypdpa1"], rest["o_dpatzl1"], 1.0);
    const double mixed = ((3000 - qb) * rest["o_airtlazl1"] + qb * -10.0) / 3000;
    EXPECT_NEAR(open["o_airtlazl1"], mixed, 0.02);
    EXPECT_NEAR(open["o_byptemp1"], open["o_airtlazl1"], 0.005);
    EXPECT_NEAR(open["o_psenzl1"], open["o_psenal1"], 0.01 * open["o_psenal1"]);

    // A bypass wider than 2 m is refused.
    caseRecord(x, 3000, 3000, -10, 80, 22, 20, 780, 800, 2);
    x[16] = 1;
    x[19] = 2500;
    EXPECT_EQ(engine.Calculate(tessarin::CreateInputString(x)), 21);
    EXPECT_EQ(engine.NumberOfResults(), 0);
    EXPECT_FALSE(holmak::HolEngine::MessageText(21).empty());
}

TEST_F(HolmakEngine, InputsOutOfRangeAreRefused)
{
    struct C { int index; double value; int code; };
    const C cases[] = {{20, 600, 14}, {15, 50, 15}, {15, 5000, 15}, {0, 0, 12},
                       {1, -60, 13}, {22, 0, 16}, {17, 9, 17}};
    for (const C &c : cases) {
        double x[kTessInputCount];
        caseRecord(x, 3000, 3000, 5, 50, 22, 20, 780, 800, 2);
        x[c.index] = c.value;
        EXPECT_EQ(engine.Calculate(tessarin::CreateInputString(x)), c.code) << c.index;
        EXPECT_EQ(engine.NumberOfResults(), 0);
        EXPECT_FALSE(holmak::HolEngine::MessageText(c.code).empty());
    }
}

TEST(HolmakEngineStart, NeedsItsDataFile)
{
    holmak::HolEngine engine;
    QTemporaryDir empty;
    EXPECT_EQ(engine.ServiceStart(empty.path().toStdString()), 1);
    EXPECT_EQ(engine.Calculate("i_basedens=1.2;"), 10);
    std::string text;
    EXPECT_THROW(engine.GetResult(1, text), std::out_of_range);
}

} // namespace
