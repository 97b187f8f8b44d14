// The inspection section in a real unit: its length rounded to the length
// step, the omega it asks of its neighbours (a junction before it, or a short
// section that lets the one before it decide) and its report values.

#include "KindsFixture.h"

#include "core/Language.h"
#include "core/Options.h"
#include "sections/other/GiunzioneSect.h"
#include "sections/other/Ispezione.h"
#include "sections/other/Plenum.h"

using namespace kindstest;

namespace {

struct InspectionLengthTest : KindsTest {
    void TearDown() override
    {
        OptionValues.remove(QStringLiteral("STEPLEN"));
        KindsTest::TearDown();
    }
    CPlenum *plenum(int length)
    {
        auto *p = add<CPlenum>(16);
        p->m_nLunghezzaForzata = length;
        p->CalcLunghezza(unit->IDMacchina);
        p->GetLunghezza();
        return p;
    }
};

TEST_F(InspectionLengthTest, LengthIsTheDoorModuleRoundedUpToTheStep)
{
    auto *s = add<CIspezione>(26);
    ASSERT_NE(s, nullptr);
    s->CalcLunghezza(unit->IDMacchina);
    renumber();
    ASSERT_TRUE(s->IsCalcolata());
    const int door = int(s->GetLenPortaWithProfiles());
    ASSERT_GT(door, 0);
    const struct {
        double step;
        int expected;
    } cases[] = {
        {0, (door + 9) / 10 * 10},     // no step: tens
        {-5, (door + 9) / 10 * 10},
        {1, door},                     // already a multiple: kept
        {300, (door + 299) / 300 * 300},
    };
    for (const auto &c : cases) {
        OptionValues.insert(QStringLiteral("STEPLEN"), c.step);
        EXPECT_EQ(s->GetLunghezza(), c.expected) << c.step;
        EXPECT_EQ(s->GetLunghezza() % (c.step > 0 ? int(c.step) : 10), 0) << c.step;
    }
}

TEST_F(InspectionLengthTest, OmegaTowardsThePreviousSection)
{
    // Behind a junction the inspection asks nothing of its own.
    {
        add<CGiunzioneSect>(25)->CalcLunghezza(unit->IDMacchina);
        auto *s = add<CIspezione>(26);
        renumber();
        EXPECT_EQ(s->GetOmega(1), s->CBaseSectGrid::GetOmega(1));
        EXPECT_EQ(s->GetOmega(2), s->CBaseSectGrid::GetOmega(2));   // last section
    }
    // A section of 80 mm before it is passed over: a junction before that one
    // decides as if it stood right before.
    unit->RemoveAllSezioni();
    {
        add<CGiunzioneSect>(25)->CalcLunghezza(unit->IDMacchina);
        plenum(80);
        auto *s = add<CIspezione>(26);
        add<CIspezione>(26);
        renumber();
        ASSERT_EQ(unit->GetSezione(1)->m_nLunghezza, 80);
        ASSERT_EQ(unit->GetSezione(1)->GetOmega(2), 0);   // on its own it would ask for one
        ASSERT_NE(s->CBaseSectGrid::GetOmega(1), 1);
        EXPECT_EQ(s->GetOmega(1), s->CBaseSectGrid::GetOmega(1));
        EXPECT_EQ(s->GetOmega(2), 1);   // the next section is no junction
    }
    // A longer section before it, with no omega towards it: the inspection
    // puts one on its own side.
    unit->RemoveAllSezioni();
    {
        auto *before = plenum(500);
        auto *s = add<CIspezione>(26);
        renumber();
        ASSERT_EQ(before->GetOmega(2), 0);
        EXPECT_EQ(s->GetOmega(1), 1);
    }
}

TEST_F(InspectionLengthTest, ReportValuesFollowTheLampAccessory)
{
    auto *s = add<CIspezione>(26);
    ASSERT_NE(s, nullptr);
    const struct {
        int id, value, text;   // text -1: nothing printed
    } cases[] = {
        {2, 420, -1}, {2, 422, 12101}, {2, 839, 12102}, {2, 840, 12103},
        {111, 420, -1}, {111, 422, 12101}, {111, 839, 12102}, {111, 840, 12103},
    };
    for (const auto &c : cases) {
        s->SetValAccessorio(163, c.value);
        QString text;
        s->GetReportVar(c.id, text);
        EXPECT_EQ(text, c.text < 0 ? QStringLiteral(" ") : PrintLanguage().GetText(c.text)) << c.id << ' ' << c.value;
    }
}

} // namespace
