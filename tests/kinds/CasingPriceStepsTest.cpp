// Steps of a modular unit's price on the sample installation: the rounding
// to whole units, the packing list's volume steps, the structure parts' work
// minutes from the work-time table and the work-phase summary of a section.

#include "KindsFixture.h"

#include "calc/Prezzi.h"
#include "core/NumberText.h"
#include "offer/CasingPrice.h"
#include "offer/WorkTimes.h"
#include "sections/mixing/CamereMiscela.h"
#include "sections/filters/FiltriACellaRec.h"
#include "sections/recovery/RecupStaticoSect.h"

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

// The cover, margin, omega-waste and base-member steps of the price with
// the figures their rules give.
TEST_F(CasingPriceStepsTest, CoverMarginOmegaWasteAndBaseMemberSteps)
{
    // A unit 5000 mm long and 1500 mm wide with 50 mm panels: 5140 x 1740.
    EXPECT_NEAR(qv::CoverArea(5000, 1500, 50), 8.9436, 1e-12);
    EXPECT_NEAR(qv::CoverArea(2010, 1150, 40), 2.15 * 1.37, 1e-12);
    EXPECT_DOUBLE_EQ(qv::CoverArea(0, 0, 0), 0.14 * 0.14);

    struct Margin {
        Currency price;
        double fraction;
        Currency result;
    };
    const Margin margins[] = {
        {Currency(1000, 0), 0.1, Currency(1100, 0)},
        {Currency(1000, 0), 0.0, Currency(1000, 0)},
        {Currency(10, 100), 0.15, Currency(11, 5100)}, // 1.5015 truncated to 1.50
        {Currency(100, 0), 1.2, Currency(220, 0)},     // a fraction above 1 as the sample lists it
    };
    for (const Margin &m : margins)
        EXPECT_EQ(qv::WithMargin(m.price, m.fraction), m.result) << m.price.toDouble() << ' ' << m.fraction;

    // SFRIDOOMEGA 10: omega profiles of 100 with joints of 20 raise the price
    // by 110 + 20; the waste never touches the joints.
    const Currency joints(20, 0);
    const Currency omega = qv::OmegaWithWaste(Currency(120, 0), joints, 10 / 100.0);
    EXPECT_EQ(omega, Currency(110, 0));
    EXPECT_EQ(omega + joints, Currency(130, 0));
    EXPECT_EQ(qv::OmegaWithWaste(Currency(120, 0), joints, 0), Currency(100, 0));

    // A sheet base priced by weight (kind 1, sub-kind 2): 2500 mm at 12 kg/m.
    EXPECT_DOUBLE_EQ(qv::BaseElementWeight(1, 2, 0.0, 2500, 12), 30.0);
    // Formed sheet and profiles weigh their length in metres.
    EXPECT_DOUBLE_EQ(qv::BaseElementWeight(1, 1, 2.5, 9999, 12), 30.0);
    EXPECT_DOUBLE_EQ(qv::BaseElementWeight(2, 2, 2.5, 9999, 12), 30.0);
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

// A heat recovery counts the three dampers it holds and, with its filter
// option chosen (accessory 204 = 552), the filter part; the parts'
// accessories count as assembly minutes.
TEST_F(CasingPriceStepsTest, RecoveryMinutesCountItsDampersAndTheFilterOfItsOption)
{
    const auto entry = [](int phase, double minutes) {
        tempi t;
        t.centro = phase;
        t.tempo = minutes;
        return t;
    };
    auto *plate = add<CRecupStaticoSect>(22);
    ASSERT_NE(plate, nullptr);
    renumber();
    const auto minutes = [this](int phase) {
        QList<qv::RiepTempi> summary;
        qv::CalcRiepilogoTempiSezione(*unit, 0, summary, true);
        double m = 0;
        for (const qv::RiepTempi &r : std::as_const(summary))
            if (r.fase == phase)
                m += r.minuti;
        return m;
    };
    // What the module counts of its own.
    const double cutting = minutes(1), bending = minutes(2), assembly = minutes(7);
    // The module's dampers, as its sizing makes them.
    plate->damper1()->m_aTempi = {entry(1, 2)};
    plate->damper2()->m_aTempi = {entry(1, 3)};
    plate->damper3()->m_aTempiLamiere = {entry(2, 4)};
    EXPECT_DOUBLE_EQ(minutes(1), cutting + 5);
    EXPECT_DOUBLE_EQ(minutes(2), bending + 4);
    // A damper's accessory: its minutes are assembly minutes.
    CAccessorioInfo fitted;
    fitted.tempo = 6;
    plate->damper2()->m_mapAccessori.insert(900001, fitted);
    EXPECT_DOUBLE_EQ(minutes(7), assembly + 6);
    // The filter part counts only with the option.
    plate->filter1()->m_aTempi = {entry(1, 10)};
    EXPECT_DOUBLE_EQ(minutes(1), cutting + 5);
    plate->SetValAccessorio(204, 552);
    ASSERT_EQ(plate->GetValAccessorio(204), 552);
    EXPECT_DOUBLE_EQ(minutes(1), cutting + 15);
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
