// The coil engine's liquids (water and the two glycol mixtures) and the
// run-around pair: the loop solved so that both air streams and the liquid
// carry the same heat, the efficiency that of the supply temperatures, the
// selection by rows against an efficiency asked, and inputs refused.

#include "RunAroundPair.h"

#include <gtest/gtest.h>
#include <cmath>
#include <limits>

using namespace qvcoil;

namespace {

PairInput brenvikPair(int rows = 6)
{
    PairInput p;
    for (CoilInput *c : {&p.supply, &p.exhaust}) {
        c->geometry = 2;   // P3012
        c->rows = rows;
        c->widthMm = 1100.0;
        c->heightMm = 690.0;
        c->finPitchMm = 2.5;
        c->airFlowM3h = 5000.0;
        c->maxWaterDpKPa = 50.0;
    }
    p.supply.tAirIn = -5.0;
    p.supply.rhIn = 80.0;
    p.exhaust.tAirIn = 20.0;
    p.exhaust.rhIn = 50.0;
    p.liquid = LiquidEthyleneGlycol;
    p.glycolPct = 20.0;
    return p;
}

double airHeat(const CoilResult &r) { return r.airMassKgs * std::fabs(r.hOut - r.hIn); }

} // namespace

TEST(GlycolLiquid, PropertiesAgainstPublishedTables)
{
    // Published values at 20 °C (within the fit's tolerance).
    const struct {
        int liquid;
        double pct, rho, cp, muMPas, k, freeze;
    } cases[] = {
        {LiquidEthyleneGlycol, 20, 1025, 3870, 1.9, 0.51, -8},
        {LiquidEthyleneGlycol, 40, 1053, 3540, 3.5, 0.42, -24},
        {LiquidPropyleneGlycol, 20, 1017, 3960, 2.0, 0.50, -7},
        {LiquidPropyleneGlycol, 40, 1033, 3700, 4.3, 0.41, -21},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.liquid << " " << c.pct);
        const LiquidProperties p = LiquidProps(c.liquid, c.pct, 20.0);
        EXPECT_NEAR(p.rho, c.rho, 0.01 * c.rho);
        EXPECT_NEAR(p.cp, c.cp, 0.025 * c.cp);
        EXPECT_NEAR(p.mu * 1000.0, c.muMPas, 0.15 * c.muMPas);
        EXPECT_NEAR(p.k, c.k, 0.05 * c.k);
        EXPECT_NEAR(FreezingPoint(c.liquid, c.pct), c.freeze, 2.0);
    }
    // A share of 0 is water.
    const LiquidProperties w = LiquidProps(LiquidWater, 0, 20.0), e0 = LiquidProps(LiquidEthyleneGlycol, 0, 20.0);
    EXPECT_DOUBLE_EQ(w.cp, e0.cp);
    EXPECT_DOUBLE_EQ(w.rho, e0.rho);
}

TEST(GlycolLiquid, MixtureOutOfRangeOrFrozenIsRefused)
{
    CoilInput c = brenvikPair().supply;
    c.tWaterIn = 10.0;
    c.tWaterOut = 0.0;
    c.liquid = LiquidEthyleneGlycol;
    c.glycolPct = 20.0;
    EXPECT_EQ(CheckInput(c), ErrNone);
    c.glycolPct = 60.0;
    EXPECT_EQ(CheckInput(c), ErrInput);
    c.glycolPct = 20.0;
    c.tWaterOut = -9.0;   // below the freezing point of 20 % (-8 °C)
    EXPECT_EQ(CheckInput(c), ErrInput);
    c.tWaterOut = 0.0;
    c.liquid = 7;
    EXPECT_EQ(CheckInput(c), ErrInput);
}

TEST(GlycolLiquid, HeatingCoilRatedWithGlycolBalances)
{
    CoilInput c = brenvikPair().supply;
    c.tWaterIn = 12.0;
    c.tWaterOut = 6.0;
    c.liquid = LiquidPropyleneGlycol;
    c.glycolPct = 30.0;
    const CoilResult r = Rate(c, 1.2, 12);
    ASSERT_TRUE(r.ok) << r.error;
    const double cp = LiquidProps(c.liquid, c.glycolPct, 0.5 * (c.tWaterIn + r.tWaterOut)).cp;
    EXPECT_NEAR(r.waterKgs * cp * (c.tWaterIn - r.tWaterOut), r.capacityW, 0.01 * r.capacityW);
    // The same coil with water carries more heat: glycol holds less and
    // transfers worse.
    CoilInput water = c;
    water.liquid = LiquidWater;
    water.glycolPct = 0;
    EXPECT_GT(Rate(water, 1.2, 12).capacityW, r.capacityW);
}

TEST(RunAroundPair, LoopBalancesAndEfficiencyIsTheSupplyTemperatureRatio)
{
    const PairResult r = RatePair(brenvikPair());
    ASSERT_TRUE(r.ok) << r.error;
    // Supply air, exhaust air and liquid carry the same heat.
    const double sup = airHeat(r.supply), ext = airHeat(r.exhaust);
    const double tMid = 0.5 * (-5.0 + 20.0);
    const double liquid = r.liquidKgs * LiquidProps(LiquidEthyleneGlycol, 20.0, tMid).cp *
                          (r.tLiquidToSupply - r.tLiquidToExhaust);
    EXPECT_NEAR(sup, r.capacityW, 0.01 * r.capacityW);
    EXPECT_NEAR(ext, r.capacityW, 0.01 * r.capacityW);
    EXPECT_NEAR(liquid, r.capacityW, 0.01 * r.capacityW);
    EXPECT_NEAR(std::fabs(sup - ext), 0.0, 0.001 * r.capacityW + 1.0);
    // Efficiency of the supply temperatures; every stream between the inlets.
    EXPECT_NEAR(r.efficiency, (r.supply.tAirOut + 5.0) / 25.0, 1e-12);
    EXPECT_GT(r.efficiency, 0.3);
    EXPECT_LT(r.efficiency, 0.8);
    EXPECT_LT(r.exhaust.tAirOut, 20.0);
    EXPECT_GT(r.exhaust.tAirOut, -5.0);
    EXPECT_GT(r.tLiquidToSupply, r.tLiquidToExhaust);
    EXPECT_GT(r.tLiquidToExhaust, -5.0);
    EXPECT_LT(r.tLiquidToSupply, 20.0);
    // A loop that balances within the ratings it needs.
    EXPECT_LT(r.ratings, 60);
}

TEST(RunAroundPair, MoreRowsRecoverMore)
{
    double last = 0.0;
    for (int rows : {2, 4, 6, 8}) {
        const PairResult r = RatePair(brenvikPair(rows));
        ASSERT_TRUE(r.ok) << rows << ": " << r.error;
        EXPECT_GT(r.efficiency, last) << rows;
        last = r.efficiency;
    }
}

TEST(RunAroundPair, SelectionFromTheFewestRowsThatReachTheEfficiency)
{
    int error = -1;
    const auto list = SelectPair(brenvikPair(), 0.35, error);
    ASSERT_EQ(error, ErrNone);
    ASSERT_FALSE(list.empty());
    ASSERT_LE(list.size(), 3u);
    EXPECT_GE(list.front().efficiency, 0.35);
    // One row fewer would not reach it.
    const int first = list.front().supply.rows;
    if (first > 1) {
        const PairResult fewer = RatePair(brenvikPair(first - 1));
        ASSERT_TRUE(fewer.ok);
        EXPECT_LT(fewer.efficiency, 0.35);
    }
    for (std::size_t i = 1; i < list.size(); ++i)
        EXPECT_EQ(list[i].supply.rows, first + int(i));
    // An efficiency no pair reaches.
    EXPECT_TRUE(SelectPair(brenvikPair(), 0.99, error).empty());
    EXPECT_EQ(error, ErrNoRows);
}

TEST(RunAroundPair, BadInputsAnswerAnError)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    PairInput noFlow = brenvikPair();
    noFlow.supply.airFlowM3h = nan;
    PairInput sameAir = brenvikPair();
    sameAir.supply.tAirIn = 20.0;
    PairInput badLiquid = brenvikPair();
    badLiquid.liquidLh = -1.0;
    PairInput frozen = brenvikPair();
    frozen.supply.tAirIn = -20.0;   // 20 % ethylene glycol freezes at -8 °C
    for (const PairInput *p : {&noFlow, &sameAir, &badLiquid, &frozen}) {
        const PairResult r = RatePair(*p);
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.error, ErrNone);
    }
}
