// The mixing box's production variables beyond the damper areas and the hood:
// passage and inspection tests, the joints and partitions, and the commercial
// quantities of the sheet-metal part whose formulas run, on real boxes of a
// unit with their real partners.

#include "KindsFixture.h"

#include "sections/mixing/CamereMiscela.h"

#include <cmath>

namespace {

using kindstest::KindsTest;

class MixingVariablesTest : public KindsTest {
protected:
    void SetUp() override
    {
        KindsTest::SetUp();
        unit->Portata = 3000;
        unit->Portatarip = 2500;
        unit->Base = 800;
        unit->Altezza = 550;
        unit->NumeroMacchina = 3;
    }
    CCamereMiscela *box(int kind)
    {
        auto *b = add<CCamereMiscela>(kind);
        renumber();
        return b;
    }
    static void setDamper(CBaseSect *s, double width, double height, int count = 1)
    {
        s->m_serranda.dimB = width;
        s->m_serranda.dimH = height;
        s->m_serranda.numSerrande = count;
    }
    // Makes the box evaluate the formulas of a part with the given code.
    static void runPart(CBaseSect *s, int code)
    {
        CQuotaLamiera part;
        part.valori51[0] = code;
        s->m_aLamiere = {part};
        s->m_nLamieraCorrente = 0;
    }
    static double v(CBaseSect *s, const char *name) { return s->GetParametro(QString::fromLatin1(name)); }
};

// The return member of the price-class family takes no area: it always
// answers the smallest class, while the box's own class follows its area.
TEST_F(MixingVariablesTest, TheReturnPriceClassTakesNoArea)
{
    CCamereMiscela *b7 = box(7);
    setDamper(b7, 2000, 1000);
    setDamper(b7->Partner1(), 2000, 1000);
    EXPECT_EQ(v(b7, "POSMQSERR"), 13.0);
    EXPECT_EQ(v(b7, "POSMQSERRIC"), 11.0);
}

TEST_F(MixingVariablesTest, TopDamperAcrossTheWholeWidthAndItsInspectionTests)
{
    CCamereMiscela *b6 = box(6);
    const double net = unit->GetNetBaseAt(b6->m_nPosizione);
    ASSERT_GT(net, 0);
    setDamper(b6, net, 400);
    // No damper on the top wall: no passage and no inspection test.
    EXPECT_EQ(v(b6, "SERRSUPPROF1"), 0.0);
    EXPECT_EQ(v(b6, "TESTLEN1"), 0.0);
    EXPECT_EQ(v(b6, "TESTLEN2"), 0.0);
    b6->SetValAccessorio(26, 61);
    EXPECT_EQ(v(b6, "SERRSUPPROF1"), 1.0);
    // The two tests split on the box's inspection answer.
    const bool door = b6->IsIspezione(1);
    EXPECT_EQ(v(b6, "TESTLEN1"), door ? 1.0 : 0.0);
    EXPECT_EQ(v(b6, "TESTLEN2"), door ? 0.0 : 1.0);
    setDamper(b6, net - 100, 400);
    EXPECT_EQ(v(b6, "SERRSUPPROF1"), 0.0);
    // The unsettled twins answer 0 whatever the box holds.
    EXPECT_EQ(v(b6, "SERRSUPNOPROF1"), 0.0);
    EXPECT_EQ(v(b6, "SERRSUPNOPROFRIC"), 0.0);
    // Without a cell filter after it the filter tests answer 0.
    EXPECT_EQ(v(b6, "ISNEXTFILTROPIEG"), 0.0);
    EXPECT_EQ(v(b6, "TESTLEN3"), 0.0);

    // Kind 7: the partner's damper on top, across the whole width.
    CCamereMiscela *b7 = box(7);
    CCamereMiscela *p = b7->Partner1();
    setDamper(p, unit->GetNetBaseAt(b7->m_nPosizione), 500);
    EXPECT_EQ(v(b7, "SERRSUPPROFRIC"), 0.0);
    p->SetValAccessorio(41, 93);
    EXPECT_EQ(v(b7, "SERRSUPPROFRIC"), 1.0);
}

TEST_F(MixingVariablesTest, JointsPartitionsAndFlangeTotals)
{
    setOption("LENFLANGIA", 30);
    CCamereMiscela *b7 = box(7);
    setDamper(b7->Partner1(), 900, 600.6);
    // trunc(600.6) + 2 x 30.
    EXPECT_EQ(v(b7, "HSERRRICTOT"), 660.0);
    setDamper(b7, 700, 450);
    EXPECT_EQ(v(b7, "HGIUNTO"), 450.0);
    EXPECT_EQ(v(b7, "HGIUNTO1"), 0.0); // a kind-7 box has no second partner

    CCamereMiscela *b8 = box(8);
    setDamper(b8->Partner2(), 900, 380);
    EXPECT_EQ(v(b8, "HGIUNTO1"), 380.0);
    // The room of the damper casings counts only in an upright unit.
    unit->m_cassaSerranda = 160;
    b8->SetValAccessorio(181, 482);
    b8->SetValAccessorio(39, 89);
    b8->Partner2()->SetValAccessorio(181, 482);
    EXPECT_EQ(v(b8, "INGOMBROSERRANDE"), 0.0);
    unit->Verticale = 1;
    const double joint = b8->GetLenGiunto(0);
    EXPECT_EQ(v(b8, "INGOMBROSERRANDE"), 160.0 + joint);
    b8->SetValAccessorio(39, -1);
    EXPECT_EQ(v(b8, "INGOMBROSERRANDE"), 160.0); // the second partner's casing alone
    unit->Verticale = 0;

    // One partition up to the largest panel, two above; kinds other than 8 none.
    const double height = unit->GetAltezzaSect(b8->m_nPosizione);
    unit->m_maxLenPannello = 100000;
    unit->m_maxHPannello = height;
    EXPECT_EQ(v(b8, "NRPARATIE"), 1.0);
    unit->m_maxHPannello = height - 1;
    EXPECT_EQ(v(b8, "NRPARATIE"), 2.0);
    EXPECT_EQ(v(b7, "NRPARATIE"), 0.0);
    EXPECT_EQ(v(b8, "HPARATIACAM3"), unit->GetAltezzaSect(99));
    EXPECT_EQ(v(b7, "HPARATIACAM3"), 0.0);
}

TEST_F(MixingVariablesTest, CommercialQuantitiesFollowThePartWhoseFormulasRun)
{
    CCamereMiscela *b7 = box(7);
    CCamereMiscela *p = b7->Partner1();
    setDamper(b7, 800, 400, 1);
    setDamper(p, 600, 300, 3);

    // The box's own damper part.
    runPart(b7, 30000);
    EXPECT_EQ(v(b7, "NSERR_COMM"), 1.0);
    EXPECT_EQ(v(b7, "LSERR_COMM"), 800.0);
    b7->SetValAccessorio(21, 52); // no damper of its own
    EXPECT_EQ(v(b7, "NSERR_COMM"), 0.0);
    b7->SetValAccessorio(24, 57);
    EXPECT_EQ(v(b7, "SERR_COMM_MANUALE"), 1.0);
    b7->SetValAccessorio(21, 492);
    EXPECT_EQ(v(b7, "SERR_INTERNA_COMM"), 1.0);
    EXPECT_EQ(v(b7, "LGIUNTO_COMM"), 800.0);
    EXPECT_EQ(v(b7, "HGIUNTO_COMM"), 400.0);

    // The partner's damper part answers for the partner.
    runPart(b7, 30001);
    EXPECT_EQ(v(b7, "NSERR_COMM"), 3.0);
    EXPECT_EQ(v(b7, "HSERR_COMM"), 300.0);
    EXPECT_EQ(v(b7, "SERR_COMM_MANUALE"), 0.0);
    p->SetValAccessorio(125, 326);
    EXPECT_EQ(v(b7, "SERR_COMM_MANUALE"), 1.0);
    p->SetValAccessorio(181, 483); // the partner's damper left out
    EXPECT_EQ(v(b7, "NSERR_COMM"), 0.0);

    // Joints and grilles: the partner's count for its joint part.
    p->SetValAccessorio(39, 89);
    runPart(b7, 35001);
    EXPECT_EQ(v(b7, "NGIUNTO_COMM"), 3.0);
    runPart(b7, 35000);
    EXPECT_EQ(v(b7, "NGIUNTO_COMM"), 0.0);
    b7->SetValAccessorio(23, 55);
    EXPECT_EQ(v(b7, "NGIUNTO_COMM"), 1.0);
    runPart(b7, 36000);
    EXPECT_EQ(v(b7, "NGRIGLIA_COMM"), 0.0);
    b7->SetValAccessorio(22, 53);
    EXPECT_EQ(v(b7, "NGRIGLIA_COMM"), 1.0);
}

TEST_F(MixingVariablesTest, DoorHeightOfTheSecondPartnersDamper)
{
    CCamereMiscela *b6 = box(6);
    EXPECT_EQ(v(b6, "GETHSERRLEN1"), 0.0);
    CCamereMiscela *b8 = box(8);
    const double supplyNet = unit->GetNetBaseAt(99);
    const double e = unit->GetProfileExtraHeight();
    // A damper as wide as the supply side: no 50 mm allowance.
    setDamper(b8->Partner2(), supplyNet, 500);
    const bool door = b8->IsIspezione(1);
    if (!door)
        EXPECT_EQ(v(b8, "GETHSERRLEN1"), 500.0 + e);
    else
        EXPECT_EQ(v(b8, "GETHSERRLEN1"), std::max(double(unit->m_lenPorta1), 500.0));
    // A narrower damper gains 50 mm.
    setDamper(b8->Partner2(), supplyNet - 200, 500);
    if (!b8->IsIspezione(1))
        EXPECT_EQ(v(b8, "GETHSERRLEN1"), 550.0);
    else
        EXPECT_EQ(v(b8, "GETHSERRLEN1"), std::max(double(unit->m_lenPorta1), 550.0));
}

} // namespace
