// Omega profiles framing a damper on any wall: roof strips and the minimum
// strip width, end-wall halving and alignment, side walls of mixing boxes.

#include "DamperFakeUnit.h"

#include "offer/CasingRecords.h"

#include <QRandomGenerator>
#include <cmath>
#include <gtest/gtest.h>

using qv::test::DamperFakeUnit;
using qv::test::DamperOptions;

namespace {

// Exercises CalcOmegaSerrande, which takes a wall index and appends the damper's profiles to that
// wall of the module. The fixture's build() puts the section under test between two others and
// sets the default sizes; a test then changes a few values, calls the builder and compares one
// wall's horizontal and crossing profiles separately. State on the section itself, such as manual
// positions or the divided flag, takes part as well as the damper passed in. A randomised test
// also drives the other builders and checks only that their results are finite.
struct Item {
    bool horizontal;
    double x, y, length;
    bool operator==(const Item &) const = default;
};

std::ostream &operator<<(std::ostream &os, const Item &i)
{
    return os << (i.horizontal ? "H(" : "C(") << i.x << ", " << i.y << ", " << i.length << ")";
}

// Filters by direction, so a comparison fixes the order within the horizontals or the crossings
// but not how the two kinds are interleaved.
std::vector<Item> items(const infoPannelliSezione &m, int wall, bool horizontal)
{
    std::vector<Item> out;
    for (const infoOmega &o : m.pareti.at(wall))
        if (o.orizzontale == horizontal)
            out.push_back({o.orizzontale, o.posXOmega, o.posYOmega, o.lunghezza});
    return out;
}

class OmegaDampers : public ::testing::Test {
protected:
    DamperFakeUnit unit;
    CBaseSect *sect = nullptr;
    infoPannelliSezione module;
    infoSerranda damper;

    void SetUp() override { build(9); }
    // Can be called again within a test: it empties the unit first and takes sect anew, because
    // the earlier pointer refers to a section no longer in the unit. It sets just the fields
    // listed here; limits, construction type and damper positions keep what a test gave them.
    void build(int middleType)
    {
        unit.sections.clear();
        unit.add(9, 600);
        sect = unit.add(middleType, 1000);
        unit.add(9, 600);
        unit.netBase = 1600;
        unit.netAlt = 1200;
        unit.netBaseAt[99] = 1600;
        unit.altezza = 1300;
        damper.numSerrande = 1;
        damper.dimB = 800;
        damper.dimH = 400;
        module.Reset();
    }
};

} // namespace

// The strip on each side of the damper is (1600 - 800) / 2 = 400 wide, so the profiles lie at 400
// and 400 + 800 = 1200. At a minimum of exactly 400 the near profile is dropped and the far one
// stays; at 401 both go. A negative minimum keeps both.
TEST_F(OmegaDampers, RoofStripsAgainstTheMinimumStrip)
{
    struct Case {
        double diff;
        bool near, far;
    } cases[] = {{-1, true, true}, {300, true, true}, {400, false, true}, {401, false, false}};
    for (const Case &c : cases) {
        DamperOptions o{{"DIFFPANNELLOMINIMO", c.diff}};
        module.Reset();
        sect->CalcOmegaSerrande(module, damper, 4, sect, 0, 0);
        std::vector<Item> expected;
        if (c.near)
            expected.push_back({true, 0, 400, 400});
        if (c.far)
            expected.push_back({true, 0, 1200, 400});
        EXPECT_EQ(items(module, 4, true), expected) << "DIFFPANNELLOMINIMO " << c.diff;
        // the end profile after the damper; the start is left to the previous section
        EXPECT_EQ(items(module, 4, false), (std::vector<Item>{{false, 400, 0, 1600}}));
    }
}

TEST_F(OmegaDampers, RoofStartProfileNeedsManualPositions)
{
    sect->m_bDimManuali = 1;
    damper.disposizione = 3;
    // The position is read from the section's own damper, not from the one passed in, whose posX
    // this test leaves alone. It gives the near strip's 300 - 40 = 260.
    sect->m_serranda.posX = {300}; // the owner's own positions
    module.lunghezza = 500;
    sect->CalcOmegaSerrande(module, damper, 5, sect, 0, 0);
    const std::vector<Item> crossings = items(module, 5, false);
    // Guards the two index accesses below. The end profile's 900 is the origin 500 plus dimH 400.
    ASSERT_EQ(crossings.size(), 2u);
    EXPECT_EQ(crossings[0], (Item{false, 500 - 40, 0, 1600})); // start, one profile before the damper
    EXPECT_EQ(crossings[1], (Item{false, 900, 0, 1600}));
    // manual positions place the near strip at the damper's own offset
    EXPECT_EQ(items(module, 5, true).front(), (Item{true, 500, 300 - 40, 400}));
}

// The module is not reset between the first two calls, so the loop over the walls covers both
// refusals at once. Setting m_bSopra then shows that construction type 1 alone does not block the
// roof.
TEST_F(OmegaDampers, NothingForEmptyDampersOrLowerLevelRoofs)
{
    damper.dimH = 0;
    sect->CalcOmegaSerrande(module, damper, 4, sect, 0, 0);
    damper.dimH = 400;
    unit.tipoCostruzione = 1; // a lower-level section's roof is not built
    sect->CalcOmegaSerrande(module, damper, 4, sect, 0, 0);
    for (int w = 0; w < 6; ++w)
        EXPECT_TRUE(module.pareti[w].isEmpty()) << w;
    sect->m_bSopra = 1;
    sect->CalcOmegaSerrande(module, damper, 4, sect, 0, 0);
    EXPECT_FALSE(module.pareti[4].isEmpty());
}

// The fifth argument, 200, is the height at which the wall's profiles start: it is the y of the
// crossings and the damper's lower edge, with the top at 200 + 400 = 600. Horizontals start at
// (1600 - 800) / 2 = 400 and the right crossing at 400 + 800 = 1200.
TEST_F(OmegaDampers, EndWallAlignment)
{
    struct Case {
        int tipoY;
        std::vector<Item> horizontals;
    } cases[] = {
        {3, {{true, 400, 600, 800}}},                         // only at the damper's top
        {1, {{true, 400, 200, 800}, {true, 400, 600, 800}}}, // both edges
    };
    for (const Case &c : cases) {
        damper.posVerticale = c.tipoY;
        module.Reset();
        sect->CalcOmegaSerrande(module, damper, 0, sect, 200, 0);
        EXPECT_EQ(items(module, 0, true), c.horizontals) << c.tipoY;
        // left edge at (1600 - 800) / 2 - PX, right edge after the damper
        EXPECT_EQ(items(module, 0, false),
                  (std::vector<Item>{{false, 360, 200, 1200}, {false, 1200, 200, 1200}}));
        EXPECT_EQ(sect->m_bSerrandaDivisa, 0);
    }
}

// A width of 1000 exceeds limit A of 800. The damper starts at (1600 - 1000) / 2 = 300 and each
// half is (1000 - 40) / 2 = 480 long. The central profile therefore stands at 300 + 480 = 780 and
// the second half begins at 820.
TEST_F(OmegaDampers, WideEndWallDamperIsHalved)
{
    unit.limitA = 800;
    damper.dimB = 1000;
    sect->CalcOmegaSerrande(module, damper, 0, sect, 200, 0);
    EXPECT_EQ(sect->m_bSerrandaDivisa, 1);
    const std::vector<Item> expected = {
        {true, 300, 200, 480}, {true, 820, 200, 480}, {true, 300, 600, 480}, {true, 820, 600, 480}};
    EXPECT_EQ(items(module, 0, true), expected);
    // left edge, right edge and the central profile between the halves
    EXPECT_EQ(items(module, 0, false), (std::vector<Item>{{false, 260, 200, 1200},
                                                          {false, 1300, 200, 1200},
                                                          {false, 780, 200, 1200}}));
    // construction type 1 never merges end-wall profiles
    unit.tipoCostruzione = 1;
    sect->m_bSopra = 1;
    // Taken without a Reset: the second call meets the seven profiles of the first at the same
    // places, and the list must still grow by three.
    const qsizetype before = module.pareti[0].size();
    sect->CalcOmegaSerrande(module, damper, 0, sect, 200, 0);
    EXPECT_EQ(module.pareti[0].size(), before + 3);
}

// On this side wall dimH runs along the section and dimB upwards, the reverse of CalcOmegaAltezza.
// The damper starts at (1200 - 600) / 2 = 300, which puts the lower profile at 300 - 40 = 260 and
// the upper at 300 + 600 = 900.
TEST_F(OmegaDampers, SideWallOfAMixingBox)
{
    build(8);
    damper.dimB = 600;
    damper.dimH = 500;
    for (auto [horiz, endProfile] : {std::pair{0.0, true}, std::pair{1.0, false}}) {
        // The option only decides on the crossing behind the damper, at x 500; the horizontals are
        // the same for both values.
        DamperOptions o{{"TIPO3SERRORIZ", horiz}};
        module.Reset();
        sect->CalcOmegaSerrande(module, damper, 1, sect, 0, 0);
        const std::vector<Item> crossings = items(module, 1, false);
        const bool hasEnd = std::find(crossings.begin(), crossings.end(), Item{false, 500, 0, 1200}) != crossings.end();
        EXPECT_EQ(hasEnd, endProfile) << "TIPO3SERRORIZ " << horiz;
        // lower and upper profiles around the damper, centred in the net height
        EXPECT_EQ(items(module, 1, true), (std::vector<Item>{{true, 0, 260, 500}, {true, 0, 900, 500}}));
    }
}

TEST_F(OmegaDampers, WithoutDamperRulesNothingIsAdded)
{
    qv::test::FakeUnit plain;
    CBaseSect *s = plain.add(9, 600);
    EXPECT_FALSE(s->CalcOmegaSerrande(module, damper, 4, s, 0, 0));
    // Walls are numbered 0 to 5. Index 6 is refused with false, even on a unit that has damper
    // rules.
    EXPECT_FALSE(sect->CalcOmegaSerrande(module, damper, 6, sect, 0, 0));
    for (int w = 0; w < 6; ++w)
        EXPECT_TRUE(module.pareti[w].isEmpty()) << w;
}

// Random damper and wall sizes, on every wall and with every builder, give
// finite profile positions and lengths.
TEST_F(OmegaDampers, RandomSizesGiveFiniteProfiles)
{
    // A fixed seed repeats the same sequence on each run, so the round number printed on failure
    // is enough to find the sizes again.
    QRandomGenerator rng(8);
    for (int i = 0; i < 300; ++i) {
        // Must precede the random values, as build() writes the default net sizes and damper
        // dimensions and resets the module.
        build(rng.bounded(2) ? 8 : 9);
        unit.netBase = rng.bounded(-100, 3000);
        unit.netAlt = rng.bounded(-100, 3000);
        unit.netBaseAt[99] = rng.bounded(-100, 3000);
        unit.netAltAt[99] = rng.bounded(-100, 3000);
        unit.altezza = rng.bounded(0, 3000);
        unit.limitA = rng.bounded(-1, 2000);
        unit.limitB = rng.bounded(-1, 2000);
        unit.stacked = rng.bounded(2) == 1;
        unit.fianco = rng.bounded(2) == 1;
        unit.posRipresa = rng.bounded(-1, 3);
        damper.numSerrande = rng.bounded(0, 3);
        // The upper bound is exclusive and the range includes zero and negative sizes, so
        // degenerate dampers go through the builders too.
        damper.dimB = rng.bounded(-50, 2500);
        damper.dimH = rng.bounded(-50, 2500);
        // The cast is required: an int variable in a braced list of doubles is a narrowing
        // conversion and would not compile.
        damper.posX = {double(rng.bounded(-100, 1500))};
        damper.posY = {double(rng.bounded(-100, 1500))};
        damper.posOrizzontale = 4 + rng.bounded(3);
        damper.posVerticale = 1 + rng.bounded(3);
        damper.posIntermedia = rng.bounded(2) == 1;
        module.lunghezza = rng.bounded(0, 3000);
        // The first factor is 0 or 1, so roughly half of the rounds run without a module width,
        // and likewise for the height below.
        module.larghezza = rng.bounded(0, 2) * rng.bounded(0, 3000);
        module.altezza = rng.bounded(0, 2) * rng.bounded(0, 3000);
        const int P = rng.bounded(0, 500);
        for (int wall = 0; wall < 6; ++wall)
            sect->CalcOmegaSerrande(module, damper, wall, sect, P, rng.bounded(0, 300));
        sect->CalcOmegaBase(module, sect, damper, P, sect, rng.bounded(2) == 1);
        sect->CalcOmegaAltezza(module, sect, damper, P, rng.bounded(2) == 1);
        sect->CalcOmegaPannelli(module, rng.bounded(2) ? 1 : 3, damper, P, sect, rng.bounded(2) == 1);
        sect->OmegaSideCentred(module, sect, damper, P, 0);
        sect->OmegaSectionEnd(module);
        // The builders above all append to the same module, so one pass at the end covers the
        // whole round. An infinity or NaN from a division by a zero size would show up here.
        for (const infoPareteSezione &w : module.pareti)
            for (const infoOmega &o : w)
                ASSERT_TRUE(std::isfinite(o.posXOmega) && std::isfinite(o.posYOmega) && std::isfinite(o.lunghezza))
                    << i;
    }
}

// The field's edges lie at 400 - 40 = 360 and 400 + 800 = 1200. When the three lengths, 2200
// together, fit into limit A, the edges run over the whole run and the full-width crossing at the
// section's end, 600, disappears. The short crossing behind the damper, at 400 and only as long as
// the damper is wide, stays in both cases.
TEST_F(OmegaDampers, RoofRunAsOnePanelField)
{
    DamperOptions o{{"TIPODIVSERRALTO", 1}};
    // Positions count from 1, so this is the first section, the one from which the run can extend
    // over both others.
    CBaseSect *first = unit.GetSezione(1);
    first->m_serranda.posX = {400};
    damper.posX = {400};
    first->CalcOmegaSerrande(module, damper, 4, first, 0, 0);
    // the run (600 + 1000 + 600) is longer than limit A: the field ends with the section
    EXPECT_EQ(items(module, 4, true), (std::vector<Item>{{true, 0, 360, 600}, {true, 0, 1200, 600}}));
    EXPECT_EQ(items(module, 4, false), (std::vector<Item>{{false, 600, 0, 1600}, {false, 400, 400, 800}}));
    // within limit A the field runs over the following sections
    unit.limitA = 2500;
    module.Reset();
    first->CalcOmegaSerrande(module, damper, 4, first, 0, 0);
    EXPECT_EQ(items(module, 4, true), (std::vector<Item>{{true, 0, 360, 2200}, {true, 0, 1200, 2200}}));
    EXPECT_EQ(items(module, 4, false), (std::vector<Item>{{false, 400, 400, 800}}));
}
