// Steps of a modular unit's price on the sample installation: the rounding
// to whole units, the packing list's volume steps, the structure parts' work
// minutes from the work-time table and the work-phase summary of a section.

#include "KindsFixture.h"

#include "calc/Prezzi.h"
#include "core/NumberText.h"
#include "offer/CasingPrice.h"
#include "offer/WorkTimes.h"
#include "sections/mixing/CamereMiscela.h"

using kindstest::KindsTest;

namespace {

class CasingPriceStepsTest : public KindsTest {
protected:
    void SetUp() override
    {
        KindsTest::SetUp();
        ASSERT_GT(AddStandardValues(g_dsMacchine.database()), 0);
        COffer::ResetProductionTables();
    }
    void TearDown() override
    {
        COffer::ResetProductionTables();
        KindsTest::TearDown();
    }
};

TEST_F(CasingPriceStepsTest, APriceRoundsUpFromFiveCents)
{
    struct Case {
        Currency net;
        Currency price;
    };
    const Case cases[] = {
        {Currency(100, 400), Currency(100, 0)},   // 100.04
        {Currency(100, 500), Currency(101, 0)},   // 100.05
        {Currency(100, 499), Currency(100, 0)},   // 100.0499: no binary rounding up
        {Currency(100, 5000), Currency(101, 0)},  // 100.50
        {Currency(0, 0), Currency(0, 0)},
        // 1000 in another currency at 1.1: 909.09, + 0.45 = 909.54.
        {Currency::fromDouble(RoundToDecimals(1000 / 1.1, 2)), Currency(910, 0)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(qv::RoundPriceUp(c.net), c.price) << c.net.toDouble();
}

TEST_F(CasingPriceStepsTest, PackingTakesTheFirstStepAtOrAboveTheVolumeToTwoDecimals)
{
    // The sample's steps: 2, 4, ... 40 m3 at 35 euro per m3.
    struct Case {
        double volume;
        double price;
    };
    const Case cases[] = {{0.5, 70}, {2.0, 70}, {2.004, 70}, {2.006, 140}, {3.22875, 140}, {40.0, 1400}};
    for (const Case &c : cases) {
        Currency price;
        ASSERT_TRUE(qv::GetPrezzoImballo(c.volume, price)) << c.volume;
        EXPECT_EQ(price.toDouble(), c.price) << c.volume;
    }
    // Past the list, or no volume at all: no step.
    Currency price;
    EXPECT_FALSE(qv::GetPrezzoImballo(40.01, price));
    EXPECT_FALSE(qv::GetPrezzoImballo(std::nan(""), price));
    EXPECT_FALSE(qv::GetPrezzoImballo(-1, price));
}

TEST_F(CasingPriceStepsTest, StructureMinutesComeFromTheWorkTimeTable)
{
    // PRF40: 1.0 min at 500 mm, 2.0 at 1500, 3.0 at 3000 (slot 7).
    QList<double> acc(20, 0.0);
    acc[0] = 5;
    EXPECT_DOUBLE_EQ(unit->CalcTempoStruttura(1000, acc, 4, QStringLiteral("PRF40"), false), 4 * 1.5);
    EXPECT_DOUBLE_EQ(acc[6], 6.0);
    EXPECT_DOUBLE_EQ(acc[0], 5.0);
    // Below the first and above the last breakpoint.
    EXPECT_DOUBLE_EQ(unit->CalcTempoStruttura(100, acc, 1, QStringLiteral("PRF40"), false), 1.0);
    EXPECT_DOUBLE_EQ(unit->CalcTempoStruttura(9000, acc, 1, QStringLiteral("PRF40"), false), 3.0);
    // Reset clears the acc first.
    EXPECT_DOUBLE_EQ(unit->CalcTempoStruttura(1500, acc, 2, QStringLiteral("PRF40"), true), 4.0);
    EXPECT_DOUBLE_EQ(acc[6], 4.0);
    EXPECT_DOUBLE_EQ(acc[0], 0.0);
    // Without interpolation the step takes the upper breakpoint's minutes.
    setOption("INTERPOLATEMPI", 0);
    EXPECT_DOUBLE_EQ(unit->CalcTempoStruttura(1000, acc, 1, QStringLiteral("PRF40"), false), 2.0);
    // A code the table does not know, or none, adds nothing and resets nothing.
    acc[3] = 9;
    EXPECT_EQ(unit->CalcTempoStruttura(1000, acc, 1, QStringLiteral("NOCODE"), true), 0.0);
    EXPECT_EQ(unit->CalcTempoStruttura(1000, acc, 1, QString(), true), 0.0);
    EXPECT_EQ(acc[3], 9.0);
}

// The inner parts of a section count with it: the two dampers of a type-8
// mixing box; their lists in turn, then their sheet-metal lists.
TEST_F(CasingPriceStepsTest, SectionMinutesCountTheInnerDamperParts)
{
    const auto entry = [](int phase, double minutes) {
        tempi t;
        t.centro = phase;
        t.tempo = minutes;
        return t;
    };
    auto *box = add<CCamereMiscela>(8);
    renumber();
    ASSERT_NE(box->DamperPart(0), nullptr);
    ASSERT_NE(box->DamperPart(1), nullptr);
    box->m_aTempi = {entry(1, 5)};
    box->DamperPart(0)->m_aTempi = {entry(1, 3)};
    box->DamperPart(1)->m_aTempiLamiere = {entry(2, 4)};
    QList<qv::RiepTempi> summary;
    qv::CalcRiepilogoTempiSezione(*unit, 0, summary, true);
    ASSERT_EQ(summary.size(), 2);
    EXPECT_DOUBLE_EQ(summary.at(0).minuti, 8);   // phase 1: the box and its first damper
    EXPECT_DOUBLE_EQ(summary.at(1).minuti, 4);   // phase 2: the second damper's sheet metal
    EXPECT_DOUBLE_EQ(summary.at(0).costo, 8 * 38.0 / 60);
}

// A joining section split over two transport modules gives each module
// half of its minutes.
TEST_F(CasingPriceStepsTest, AJoiningSectionSplitInTwoGivesEachModuleHalfItsMinutes)
{
    CBaseSect *s = addNeighbour(26, 500);
    renumber();
    tempi t;
    t.centro = 7;
    t.tempo = 30;
    s->m_aTempi = {t};
    unit->m_moduli.resize(2);
    for (int i = 0; i < 2; ++i) {
        unit->m_moduli[i].sezioni = {s};
        unit->m_moduli[i].pezzo = i;
        unit->m_moduli[i].valori = QList<double>(7, 0.0);
    }
    qv::CalcolaTempiPerModulo(*unit);
    EXPECT_DOUBLE_EQ(unit->m_moduli.at(0).valori.at(6), 15.0);
    EXPECT_DOUBLE_EQ(unit->m_moduli.at(1).valori.at(6), 15.0);
}

TEST_F(CasingPriceStepsTest, SectionMinutesMergeByGroupOrByPhase)
{
    CBaseSect *s = addNeighbour(26, 500);
    renumber();
    // Cutting (phase 1, group 1), bending (2, group 2), assembly (7, group 7)
    // at 38 euro an hour; phase 5 has no row and is left out.
    const auto entry = [](int phase, double minutes) {
        tempi t;
        t.centro = phase;
        t.tempo = minutes;
        return t;
    };
    s->m_aTempi = {entry(7, 30), entry(1, 6), entry(5, 10), entry(7, 0)};
    s->m_aTempiLamiere = {entry(2, 12), entry(7, 15)};
    QList<qv::RiepTempi> summary;
    qv::CalcRiepilogoTempiSezione(*unit, 0, summary, false);
    ASSERT_EQ(summary.size(), 3);
    EXPECT_EQ(summary.at(0).fase, 1);
    EXPECT_EQ(summary.at(0).gruppo, 1);
    EXPECT_DOUBLE_EQ(summary.at(0).minuti, 6);
    EXPECT_EQ(summary.at(2).gruppo, 7);
    EXPECT_DOUBLE_EQ(summary.at(2).minuti, 45);
    EXPECT_DOUBLE_EQ(summary.at(2).costo, 45 * 38.0 / 60);
    EXPECT_EQ(summary.at(2).riferimento, -1);
    // By phase the same here: every phase has its own group.
    qv::CalcRiepilogoTempiSezione(*unit, 0, summary, true);
    EXPECT_EQ(summary.size(), 3);
    // No section at that index: an empty summary.
    qv::CalcRiepilogoTempiSezione(*unit, 5, summary, false);
    EXPECT_TRUE(summary.isEmpty());
}

} // namespace
