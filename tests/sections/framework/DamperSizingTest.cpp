// Damper sizing, layout and the check of typed sizes on a section wall.

#include "DamperFakeUnit.h"

#include <QRandomGenerator>
#include <cmath>
#include <gtest/gtest.h>

using qv::test::DamperFakeUnit;
using qv::test::DamperOptions;

namespace {

class DamperSizing : public ::testing::Test {
protected:
    DamperFakeUnit unit;
    CBaseSect *owner = nullptr;
    DamperOptions opts{{"TIPOCALCOLOSERR", 0}};

    void SetUp() override
    {
        unit.netBase = 1000;
        unit.netAlt = 800;
        unit.limits = {{100000, 5.0, 4.0, 1}, {100000, 5.0, 4.0, 3}};
        owner = unit.add(9, 600);
        unit.add(9, 600);
        unit.add(9, 600);
    }
    const infoSerranda &rec() const { return owner->m_serranda; }
};

} // namespace

// Worked sizes: 3600 m3/h at 5 m/s needs 0.2 m2 on a 1000 x 800 wall.
TEST_F(DamperSizing, SizesFromFlowVelocityAndRules)
{
    struct Case {
        const char *name;
        double pannMinimo;
        int fitting;
        double width, height;
    } cases[] = {
        // first pass too flat (1000/215 > 4); the second keeps a minimum panel each side
        {"minimum panels", 200, 52, 500, 415},
        {"no minimum panel", 0, 52, 900, 315},
        // fitting 0 belongs to the reduced group: 150 mm off the width from the first pass
        {"reduced fitting", 0, 0, 850, 315},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        unit.params.pannelloMinimo = c.pannMinimo;
        owner->m_serranda = infoSerranda();
        owner->CalcDimSerrande(owner, 63, c.fitting, 1, 3600, false, false);
        EXPECT_EQ(rec().numSerrande, 1);
        EXPECT_EQ(rec().dimB, c.width);
        EXPECT_EQ(rec().dimH, c.height);
        EXPECT_EQ(rec().descrizione, QString::asprintf("%dx%d", int(c.width), int(c.height)));
        EXPECT_EQ(rec().misura, QString::asprintf("%dx%d", int(c.height), int(c.width)));
        EXPECT_EQ(rec().portata, 3600);
        EXPECT_EQ(rec().posIntermedia, c.fitting == 0);
        EXPECT_EQ(rec().dimX, QList<double>{1000});
        EXPECT_EQ(rec().dimY, QList<double>{800});
    }
}

TEST_F(DamperSizing, LayoutCentresTheDamperInItsSpan)
{
    owner->CalcDimSerrande(owner, 63, 52, 1, 3600, false, false);
    owner->CalcDimSerrande(owner, 63, 52, 1, 3600, true, false);
    EXPECT_EQ(rec().dimB, 500); // the layout keeps the sizes
    EXPECT_EQ(rec().dimH, 415);
    ASSERT_EQ(rec().posX.size(), 1);
    EXPECT_EQ(rec().posX[0], 250);
    EXPECT_EQ(rec().posY[0], 192.5);

    owner->m_serranda.posOrizzontale = 6; // at the start of the span
    owner->m_serranda.posVerticale = 3;
    owner->CalcDimSerrande(owner, 63, 52, 1, 3600, true, false);
    EXPECT_EQ(rec().posX[0], 0);
    EXPECT_EQ(rec().posY[0], 0);
    owner->m_serranda.posOrizzontale = 5; // at the far end
    owner->m_serranda.posVerticale = 2;
    owner->CalcDimSerrande(owner, 63, 52, 1, 3600, true, false);
    EXPECT_EQ(rec().posX[0], 500);
    EXPECT_EQ(rec().posY[0], 385);
}

TEST_F(DamperSizing, FlowFallbackAndPlaceholder)
{
    // a new record with no flow keeps the 500 x 500 placeholder
    owner->CalcDimSerrande(owner, 63, 52, 1, 0, false, false);
    EXPECT_EQ(rec().dimB, 500);
    EXPECT_EQ(rec().dimH, 500);
    EXPECT_EQ(rec().numSerrande, 1);
    EXPECT_EQ(rec().descrizione, "500x500");

    // a record sized before is sized again for its earlier flow
    owner->CalcDimSerrande(owner, 63, 52, 1, 6000, false, false);
    const infoSerranda sized = rec();
    owner->m_serranda.dimB = 123;
    owner->CalcDimSerrande(owner, 63, 52, 1, 0, false, false);
    EXPECT_EQ(rec().portata, 6000);
    EXPECT_EQ(rec().dimB, sized.dimB);
    EXPECT_EQ(rec().dimH, sized.dimH);
    EXPECT_EQ(rec().numSerrande, sized.numSerrande);
}

TEST_F(DamperSizing, NoDesignVelocityLeavesThePlaceholder)
{
    owner->CalcDimSerrande(owner, 63, 52, 2, 3600, false, false); // no limits row for air stream 2
    EXPECT_EQ(rec().dimB, 500);
    EXPECT_EQ(rec().dimH, 500);
    EXPECT_EQ(rec().portata, 3600);
    EXPECT_TRUE(std::isfinite(rec().dimX.at(0)));
}

TEST_F(DamperSizing, SideDamperHeightAllowance)
{
    // side wall: the span is the net height; 0.2 m2 / 800 = 250 -> 300
    for (double total : {0.0, 1.0}) {
        DamperOptions o{{"SERRFRONTALETOTALE", total}};
        owner->m_serranda = infoSerranda();
        owner->CalcDimSerrande(owner, 62, 52, 1, 3600, false, false);
        EXPECT_EQ(rec().dimB, 800);
        EXPECT_EQ(rec().dimH, total == 1.0 ? 300 : 315) << "SERRFRONTALETOTALE " << total;
    }
}

TEST_F(DamperSizing, NarrowWallGetsTheMinimumWidth)
{
    unit.netAlt = 150;
    unit.netAltAt[99] = 800;
    owner->CalcDimSerrande(owner, 62, 52, 3, 360, false, false);
    EXPECT_EQ(rec().dimB, 200); // 150 wide span, raised to the minimum damper width
    EXPECT_EQ(rec().dimH, 215); // 133 rounded up to a whole pitch, plus the allowance
    EXPECT_EQ(rec().descrizione, "200x215");
}

TEST_F(DamperSizing, GrilleUsesItsOwnVelocity)
{
    DamperOptions o{{"VELGRIGLIA", 2.5}};
    owner->CalcDimSerrande(owner, 63, 52, 1, 3600, false, true);
    // 0.4 m2: the first pass gives 1000 x 400 (ratio 2.4), taken at the full span
    EXPECT_EQ(rec().dimB, 1000);
    EXPECT_EQ(rec().dimH, 415);
}

TEST_F(DamperSizing, StoredSizesOfALoadedRecordAreClamped)
{
    owner->m_bSerrandaCaricata = 1;
    owner->m_adDimSalvate[0] = 1500; // height
    owner->m_adDimSalvate[1] = 1400; // width
    owner->CalcDimSerrande(owner, 63, 52, 1, 3600, false, false);
    // width clamped to the net width, height to 8 - 1 pitches + allowance
    EXPECT_EQ(rec().dimB, 1000);
    EXPECT_EQ(rec().dimH, 715);
    EXPECT_EQ(rec().descrizione, "1000x715");
    EXPECT_EQ(rec().misura, "715x1000");
}

TEST_F(DamperSizing, PlacementCodes)
{
    const std::pair<int, int> cases[] = {{816, 2}, {63, 2}, {229, 2}, {639, 2}, {0, 2}, {62, 3}, {473, 3},
                                         {94, 3},  {641, 3}, {3117, 3}, {61, 4}, {93, 4}, {3004, 4}, {640, 4},
                                         {5, -1},  {999, -1}};
    for (auto [value, code] : cases)
        EXPECT_EQ(CBaseSect::GetPlacementCode(value), code) << value;
}

TEST_F(DamperSizing, MidRowDamper)
{
    CBaseSect *middle = unit.GetSezione(2);
    EXPECT_TRUE(middle->IsMidRowDamper(63));
    EXPECT_TRUE(middle->IsMidRowDamper(816));
    EXPECT_FALSE(middle->IsMidRowDamper(62));
    EXPECT_FALSE(owner->IsMidRowDamper(63)); // starts the row
    unit.posRipresa = 1;                     // position 2 joins the return branch
    EXPECT_FALSE(middle->IsMidRowDamper(63));
}

TEST_F(DamperSizing, TwoCentredDampersUseTheTopClearance)
{
    infoSerranda r;
    r.numSerrande = 2;
    r.dimB = 400;
    r.dimH = 315;
    r.dimX = {600, 600};
    r.dimY = {800, 800};
    r.posX = {0, 0};
    r.posY = {0, 0};
    owner->CalcPosSerrande(owner, r, 2, 1, 640, false);
    EXPECT_EQ(r.posX[1], 55 - unit.profileOffset + 640);
    r.numSerrande = 1;
    owner->CalcPosSerrande(owner, r, 2, 1, 640, false);
    EXPECT_EQ(r.posX[1], 100 + 640);
    // a turned side damper lays its height along the span
    owner->CalcPosSerrande(owner, r, 3, 0, 0, false);
    EXPECT_EQ(r.posX[0], (600 - 315) * 0.5);
    EXPECT_EQ(r.posY[0], (800 - 400) * 0.5);
    // manual positions are left alone
    owner->m_bDimManuali = 1;
    r.posX[0] = 7;
    owner->CalcPosSerrande(owner, r, 2, 0, 0, false);
    EXPECT_EQ(r.posX[0], 7);
}

TEST_F(DamperSizing, CheckTypedSizes)
{
    struct Case {
        double b, h;
        int placement;
        bool reduced, clearance;
        double velMax, diffMin;
        bool ok;
        double hOut;
    } cases[] = {
        {500, 350, 63, false, false, -1, -1, true, 315},  // inside the two-panel band
        {600, 350, 63, false, false, -1, -1, true, 315},  // inside the one-panel band
        {800, 350, 63, false, false, -1, -1, false, 315}, // leaves no minimum panel
        {1000, 350, 63, false, false, -1, -1, true, 315}, // the full width
        {500, 700, 63, true, false, -1, -1, false, 715},  // reduced: too high
        {500, 50, 62, false, false, -1, -1, false, 15},   // side damper lower than one blade
        {850, 300, 63, false, true, -1, 100, false, 315}, // clearance each side
        {800, 300, 63, false, true, -1, 100, true, 315},
        {500, 300, 63, false, false, 3, -1, false, 315},  // 6.3 m/s over the limit
        {500, 300, 63, false, false, 7, -1, true, 315},
    };
    for (const Case &c : cases) {
        DamperOptions o{{"VELMAXDAMPER", c.velMax}, {"DIFFMINSERRANDA", c.diffMin}};
        double b = c.b, h = c.h;
        EXPECT_EQ(owner->CheckDimSerranda(b, h, c.placement, c.reduced, c.clearance, 3600), c.ok)
            << c.b << "x" << c.h << " placement " << c.placement;
        EXPECT_EQ(h, c.hOut);
    }
}

TEST_F(DamperSizing, WithoutDamperRulesNothingIsComputed)
{
    qv::test::FakeUnit plain;
    CBaseSect *s = plain.add(9, 600);
    s->CalcDimSerrande(s, 63, 52, 1, 3600, false, false);
    EXPECT_EQ(s->m_serranda.dimB, 500);
    double b = 500, h = 300;
    EXPECT_FALSE(s->CheckDimSerranda(b, h, 63, false, false, 3600));
}

// Degenerate walls, flows and rules never give a NaN or an infinite size,
// and the division search always ends.
TEST_F(DamperSizing, RandomInputsGiveFiniteSizes)
{
    QRandomGenerator rng(20261216);
    const int placements[] = {63, 62, 61, 816, 0, 999};
    const int fittings[] = {52, 0, 492, 7};
    for (int i = 0; i < 400; ++i) {
        unit.netBase = rng.bounded(-200, 4000);
        unit.netAlt = rng.bounded(-200, 3000);
        unit.params.maxLunghezza = rng.bounded(-1, 3000);
        unit.params.maxAltezza = rng.bounded(-1, 3000);
        unit.params.passoLunghezza = rng.bounded(-1, 200);
        unit.params.pannelloMinimo = rng.bounded(-1, 400);
        unit.params.maxRapporto = rng.bounded(-1, 6);
        unit.px = rng.bounded(0, 80);
        unit.fianco = rng.bounded(2) == 1;
        unit.limits = {{rng.bounded(0, 50000), rng.generateDouble() * 8, rng.generateDouble() * 6, 1}};
        const double flow = rng.bounded(3) == 0 ? 0.0 : rng.generateDouble() * 60000;
        owner->m_serranda = infoSerranda();
        owner->CalcDimSerrande(owner, placements[rng.bounded(6)], fittings[rng.bounded(4)], 1 + rng.bounded(5), flow,
                               false, rng.bounded(4) == 0);
        owner->CalcDimSerrande(owner, 63, 52, 1, flow, true, false);
        const infoSerranda &r = rec();
        ASSERT_TRUE(std::isfinite(r.dimB) && std::isfinite(r.dimH)) << i;
        ASSERT_GE(r.numSerrande, 1) << i;
        for (double v : r.dimX + r.dimY + r.posX + r.posY)
            ASSERT_TRUE(std::isfinite(v)) << i;
        double b = r.dimB, h = r.dimH;
        owner->CheckDimSerranda(b, h, 63, false, false, flow);
        ASSERT_TRUE(std::isfinite(h)) << i;
    }
}

TEST(DamperParameters, ReadFromOptions)
{
    DamperOptions o{{"MAXRAPPSERR", 3.5}, {"MAXLUNGSERR", 1800}, {"MAXALTSERRANDA", 1500}, {"STEPLUNGSERR", 50.9},
                    {"PANNMINIMO", 250}, {"STARTSERRANDA", 12.7}};
    infoParametriSerrande p;
    p.LoadFromOptions();
    EXPECT_EQ(p.maxRapporto, 3.5);
    EXPECT_EQ(p.maxLunghezza, 1800);
    EXPECT_EQ(p.maxAltezza, 1500);
    EXPECT_EQ(p.passoLunghezza, 50);
    EXPECT_EQ(p.pannelloMinimo, 250);
    EXPECT_EQ(p.inizioSerranda, 12);
    EXPECT_EQ(p.passo, 100);
    EXPECT_EQ(p.riduzioneLarghezza, 300);
    EXPECT_EQ(p.riduzioneAltezza, 200);
}

// A return-air mixing box that opens its module leaves the profile width out
// of the roof-damper margin when its partner's damper has another width.
TEST(DamperCheck, MixingBoxRoofMarginWithoutProfile)
{
    DamperFakeUnit unit;
    unit.netBase = 1000;
    unit.netAlt = 800;
    CBaseSect *box = unit.add(8, 1200);
    CBaseSect *partner = unit.add(9, 600);
    box->m_pPartner = partner;
    box->m_serranda.dimB = 780;
    struct Case {
        double option, partnerWidth;
        bool ok;
    } cases[] = {{1, 600, true}, {1, 780, false}, {0, 600, false}};
    for (const Case &c : cases) {
        DamperOptions o{{"TIPODIVSERRALTO", c.option}};
        partner->m_serranda.dimB = c.partnerWidth;
        double b = 780, h = 300;
        // 780 lies within 1000 - 200 but not within 1000 - (200 + 40)
        EXPECT_EQ(box->CheckDimSerranda(b, h, 61, false, false, 1000), c.ok) << c.option << " " << c.partnerWidth;
    }
}
