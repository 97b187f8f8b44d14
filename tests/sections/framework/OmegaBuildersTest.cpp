// Omega profiles framing a damper in the roof, in the inspection-side wall
// and in an end wall of a transport module.

#include "DamperFakeUnit.h"

#include "offer/CasingRecords.h"

#include <gtest/gtest.h>

using qv::test::DamperFakeUnit;
using qv::test::DamperOptions;

namespace {

// Runs the omega profile builders of a section on a fake three-section unit and compares the
// profiles they append to a module's wall lists. A test sets net wall sizes and damper dimensions,
// calls a builder, then flattens a wall's profiles into this struct; where whole lists are
// compared, the order of building counts too. The builders append to the module, so repeated calls
// need a Reset in between unless accumulation is wanted. After a Reset, lunghezza is set again
// wherever the expected x positions count from the module's start.
struct Item {
    bool horizontal;
    double x, y, length;
    // Compares the doubles exactly, with no tolerance, so expected positions must be values that
    // the builder's arithmetic reaches exactly, such as 75.5.
    bool operator==(const Item &) const = default;
};

// googletest picks this up through argument-dependent lookup when a comparison fails, which is why
// it sits in Item's own namespace. H marks a horizontal profile, C a crossing one.
std::ostream &operator<<(std::ostream &os, const Item &i)
{
    return os << (i.horizontal ? "H(" : "C(") << i.x << ", " << i.y << ", " << i.length << ")";
}

// Keeps the order in which the builders appended. In these tests walls 0 and 2 are the end walls,
// 1 and 3 the side walls and 4 the roof.
std::vector<Item> items(const infoPannelliSezione &m, int wall)
{
    std::vector<Item> out;
    for (const infoOmega &o : m.pareti.at(wall))
        out.push_back({o.orizzontale, o.posXOmega, o.posYOmega, o.lunghezza});
    return out;
}

class OmegaWalls : public ::testing::Test {
protected:
    DamperFakeUnit unit;
    CBaseSect *first = nullptr, *sect = nullptr, *last = nullptr;
    infoPannelliSezione module;
    infoSerranda damper;

    void SetUp() override
    {
        // The order of these calls fixes the neighbours: sect has a section on both sides, while
        // last has none after it and therefore frames its damper on another end wall.
        first = unit.add(9, 600);
        sect = unit.add(9, 800);
        last = unit.add(9, 600);
        module.lunghezza = 1000; // the section starts 1000 mm into its module
        damper.dimB = 600;
        damper.dimH = 400;
    }
};

} // namespace

// On the roof dimH runs along the section and dimB across it. The crossing profile lands at 1000 +
// 0 + 400 = 1400 and the side profiles are 400 long. They appear only when the net width exceeds
// the damper by at least 100, and start at half that gap: 100 / 2 = 50, with the far one at 50 +
// 600 = 650.
TEST_F(OmegaWalls, RoofDamperSideProfilesNeedRoom)
{
    struct Case {
        int netWidth;
        double width;
        std::vector<Item> expected;
    } cases[] = {
        {680, 600, {{false, 1400, 0, 680}}}, // 680 - 600 < 100: no side profiles
        {700, 600, {{false, 1400, 0, 700}, {true, 1000, 50, 400}, {true, 1000, 650, 400}}},
        {702, 601, {{false, 1400, 0, 702}, {true, 1000, 50, 400}, {true, 1000, 651, 400}}}, // 101 / 2 truncated
    };
    for (const Case &c : cases) {
        unit.netBaseAt[99] = c.netWidth;
        damper.dimB = c.width;
        module.Reset();
        // The origin must be back at 1000 before the builder runs; counted from 0, the crossing
        // would land at 400 instead of 1400.
        module.lunghezza = 1000;
        EXPECT_TRUE(sect->CalcOmegaBase(module, sect, damper, 0, sect, false));
        EXPECT_EQ(items(module, 4), c.expected) << c.netWidth << " " << c.width;
    }
}

TEST_F(OmegaWalls, RoofDamperAwayFromTheStart)
{
    unit.netBaseAt[99] = 1000;
    // at 200 mm into the section: start profile, end profile at the section's end less PX
    EXPECT_TRUE(sect->CalcOmegaBase(module, sect, damper, 200, sect, false));
    // The start profile sits at 1000 + 200 and the side profiles begin one PX (40) behind it, at
    // 1240. Across the roof, (1000 - 600) / 2 gives 200 and 200 + 600 gives 800. The end profile
    // belongs to the section's end at 1760, not to the damper, whose side profiles stop at 1640.
    const std::vector<Item> expected = {{false, 1200, 0, 1000},
                                        {false, 800 + 1000 - 40, 0, 1000},
                                        {true, 1240, 200, 400},
                                        {true, 1240, 800, 400}};
    EXPECT_EQ(items(module, 4), expected);
}

// With the last argument true each call adds a single crossing profile and no side profiles. At
// offset 0 it goes behind the damper, 1000 + 400; at offset 350 it goes in front, 1000 + 350.
TEST_F(OmegaWalls, SingleRoofAndSideProfiles)
{
    unit.netBaseAt[99] = 900;
    unit.netAltAt[99] = 700;
    EXPECT_TRUE(sect->CalcOmegaBase(module, sect, damper, 0, sect, true));
    // No Reset before this second call: the expected list holds the profiles of both calls, in
    // call order.
    EXPECT_TRUE(sect->CalcOmegaBase(module, sect, damper, 350, sect, true));
    EXPECT_EQ(items(module, 4), (std::vector<Item>{{false, 1400, 0, 900}, {false, 1350, 0, 900}}));

    // side wall on the left (inspection side 0); profile series 2 moves it 10 mm nearer the start
    for (int serie : {1, 2}) {
        unit.serieProfilo = serie;
        module.Reset();
        module.lunghezza = 1000;
        // Along a side wall this builder measures with dimB, not dimH: 1000 + 600 = 1600, less 10
        // for series 2.
        EXPECT_TRUE(sect->CalcOmegaAltezza(module, sect, damper, 0, true));
        EXPECT_EQ(items(module, 3), (std::vector<Item>{{false, serie == 2 ? 1590.0 : 1600.0, 0, 700}}));
        EXPECT_TRUE(items(module, 1).empty());
    }
}

// Unlike the roof builder, which truncates the half gap, this one keeps the fraction: (651 - 500)
// / 2 stays 75.5. The horizontals start one PO (25) after the start profile, at 1025, and the end
// profile follows at 1000 + 500 + 25 = 1525.
TEST_F(OmegaWalls, SideDamperCentringKeepsHalfMillimetres)
{
    damper.dimB = 500;
    damper.dimH = 500;
    for (auto [net, y] : {std::pair{650, 75.0}, std::pair{651, 75.5}}) {
        unit.netAltAt[99] = net;
        module.Reset();
        module.lunghezza = 1000;
        EXPECT_TRUE(sect->CalcOmegaAltezza(module, sect, damper, 0, false));
        // start profile (the previous section places none of its own), end after the damper + PO
        const std::vector<Item> expected = {{false, 1000, 0, double(net)},
                                            {false, 1525, 0, double(net)},
                                            {true, 1025, y, 500},
                                            {true, 1025, y + 500, 500}};
        EXPECT_EQ(items(module, 3), expected) << net;
    }
    // The inspection side selects the wall: 0 put the profiles on wall 3, 1 moves them to wall 1
    // and leaves wall 3 empty.
    unit.inspectionSide = 1;
    module.Reset();
    EXPECT_TRUE(sect->CalcOmegaAltezza(module, sect, damper, 0, false));
    EXPECT_FALSE(items(module, 1).empty());
    EXPECT_TRUE(items(module, 3).empty());
}

// One zero dimension is enough, as dimH is still 400 here. The builders then return false and
// leave the walls untouched.
TEST_F(OmegaWalls, ZeroSizedDamperAddsNothing)
{
    damper.dimB = 0;
    EXPECT_FALSE(sect->CalcOmegaBase(module, sect, damper, 0, sect, false));
    EXPECT_FALSE(sect->CalcOmegaAltezza(module, sect, damper, 0, false));
    for (int w = 0; w < 6; ++w)
        EXPECT_TRUE(items(module, w).empty());
    // a unit without damper rules: nothing either
    qv::test::FakeUnit plain;
    CBaseSect *s = plain.add(9, 600);
    // Restores a valid width, so the false results below come from the plain unit and not from the
    // damper's size.
    damper.dimB = 600;
    EXPECT_FALSE(s->CalcOmegaBase(module, s, damper, 0, s, false));
    EXPECT_FALSE(s->CalcOmegaPannelli(module, 1, damper, 0, s, true));
}

// Places a 500 x 400 damper at (300, 299) in a net wall of 1250 x 950. The gaps follow from that:
// 299 below, 950 - 299 - 400 = 251 above and 1250 - 300 - 500 = 450 to the right. The tests move
// one gap at a time across its threshold.
class EndWall : public OmegaWalls {
protected:
    void SetUp() override
    {
        // Has to come first: the base sets its own dimB and dimH, which would overwrite the
        // end-wall sizes below.
        OmegaWalls::SetUp();
        unit.netBase = 1250;
        unit.netAlt = 950;
        unit.altezza = 1000;
        damper.dimB = 500;
        damper.dimH = 400;
        damper.posX = {300};
        damper.posY = {299};
    }
    std::vector<Item> horizontals()
    {
        std::vector<Item> out;
        for (const Item &i : items(module, 0))
            if (i.horizontal)
                out.push_back(i);
        return out;
    }
    std::vector<Item> crossings()
    {
        std::vector<Item> out;
        for (const Item &i : items(module, 0))
            if (!i.horizontal)
                out.push_back(i);
        return out;
    }
};

// The limit is inclusive: a lower gap of 299 gets its profile when PANNMINIMO is 299 and loses it
// at 300.
TEST_F(EndWall, LowerProfileNeedsTheMinimumPanel)
{
    for (auto [pannMinimo, added] : {std::pair{300.0, false}, std::pair{299.0, true}}) {
        DamperOptions o{{"PANNMINIMO", pannMinimo}};
        module.Reset();
        EXPECT_TRUE(sect->CalcOmegaPannelli(module, 1, damper, 0, sect, true));
        const std::vector<Item> h = horizontals();
        const bool hasLower = std::find(h.begin(), h.end(), Item{true, 300, 299, 500}) != h.end();
        EXPECT_EQ(hasLower, added) << pannMinimo;
        // the upper gap 950 - 299 - 400 = 251 always gets its profile
        EXPECT_NE(std::find(h.begin(), h.end(), Item{true, 300, 699, 500}), h.end());
    }
}

// The two thresholds treat 20 differently. An upper gap of exactly 20 (950 - 530 - 400) gets its
// profile, whereas a right gap of exactly 20 (1250 - 730 - 500) does not and needs 21.
TEST_F(EndWall, UpperAndRightGapThresholds)
{
    DamperOptions o{{"PANNMINIMO", 200}};
    struct Case {
        double posY;
        bool upper;
    } upper[] = {{530.1, false}, {530, true}}; // upper gaps 19.9 and 20
    for (const Case &c : upper) {
        damper.posY = {c.posY};
        module.Reset();
        sect->CalcOmegaPannelli(module, 1, damper, 0, sect, true);
        // The one profile that stays is the lower one, since both posY values are far above the
        // PANNMINIMO of 200.
        EXPECT_EQ(horizontals().size(), c.upper ? 2u : 1u) << c.posY;
    }
    // Back to the fixture's height, so only the right gap varies in the loop below.
    damper.posY = {299};
    struct Right {
        double posX;
        bool added;
    } right[] = {{730, false}, {729, true}}; // right gaps 20 and 21
    for (const Right &c : right) {
        damper.posX = {c.posX};
        module.Reset();
        sect->CalcOmegaPannelli(module, 1, damper, 0, sect, true);
        const std::vector<Item> cr = crossings();
        // Stops the test before cr[0] is read from an empty list.
        ASSERT_GE(cr.size(), 1u);
        EXPECT_EQ(cr[0], (Item{false, c.posX - 40, 0, 950}));
        EXPECT_EQ(cr.size(), c.added ? 2u : 1u) << c.posX;
        if (c.added)
            EXPECT_EQ(cr[1], (Item{false, 500 + 40 + c.posX - 40, 0, 950}));
    }
}

// A width of 500 over a limit A of 400 divides the damper. The central profile, 40 wide, is
// centred at 300 + 250 and so starts at 530. Each half is (500 - 40) / 2 = 230 long, and the
// second starts at 530 + 40 = 570 and ends at the damper's right edge, 800.
TEST_F(EndWall, WideDamperIsDivided)
{
    DamperOptions o{{"PANNMINIMO", 200}};
    unit.limitA = 400;
    EXPECT_TRUE(sect->CalcOmegaPannelli(module, 1, damper, 0, sect, true));
    EXPECT_EQ(sect->m_bSerrandaDivisa, 1);
    const std::vector<Item> cr = crossings();
    EXPECT_NE(std::find(cr.begin(), cr.end(), Item{false, 530, 0, 950}), cr.end());
    // lower and upper profiles in two halves of 230 around the central profile
    const std::vector<Item> expected = {
        {true, 300, 299, 230}, {true, 570, 299, 230}, {true, 300, 699, 230}, {true, 570, 699, 230}};
    EXPECT_EQ(horizontals(), expected);

    // the next call on the same owner starts undivided
    unit.limitA = 2000;
    module.Reset();
    sect->CalcOmegaPannelli(module, 1, damper, 0, sect, true);
    EXPECT_EQ(sect->m_bSerrandaDivisa, 0);
}

// Code 1 drops the horizontal profiles, code 2 the crossing ones and code 3 both. Code 0 shows the
// full set of two and two, which needs all four gaps around the damper to be large enough.
TEST_F(EndWall, SuppressionCodes)
{
    DamperOptions o{{"PANNMINIMO", 200}};
    struct Case {
        int code;
        size_t crossings, horizontals;
    } cases[] = {{0, 2, 2}, {1, 2, 0}, {2, 0, 2}, {3, 0, 0}};
    for (const Case &c : cases) {
        damper.valore39 = c.code;
        module.Reset();
        sect->CalcOmegaPannelli(module, 1, damper, 0, sect, true);
        EXPECT_EQ(crossings().size(), c.crossings) << c.code;
        EXPECT_EQ(horizontals().size(), c.horizontals) << c.code;
    }
}

TEST_F(EndWall, LastSectionUsesTheBackWall)
{
    DamperOptions o{{"PANNMINIMO", 200}};
    EXPECT_TRUE(last->CalcOmegaPannelli(module, 1, damper, 0, last, true));
    EXPECT_TRUE(items(module, 0).empty());
    EXPECT_FALSE(items(module, 2).empty());
    // a damper as high as the branch adds nothing
    damper.dimH = 1000;
    module.Reset();
    // True does not mean that profiles were added: the damper equals the unit's altezza of 1000,
    // and the wall stays empty.
    EXPECT_TRUE(sect->CalcOmegaPannelli(module, 1, damper, 0, sect, true));
    EXPECT_TRUE(items(module, 0).empty());
}

// With the last argument false the fixture's posX and posY are ignored and the damper is centred.
// Vertically (950 - 400) / 2 gives 275, and the upper profile follows at 275 + 400 = 675. The
// module origin is added here, while positions taken from posX are used without it.
TEST_F(EndWall, CentredFrontDamper)
{
    unit.netBaseAt[99] = 1250;
    unit.netAltAt[99] = 950;
    EXPECT_TRUE(sect->CalcOmegaPannelli(module, 1, damper, 0, sect, false));
    // centring (1250 - 500) / 2 = 375, profiles at 375 - PX and 375 + 500, plus the module origin
    const std::vector<Item> expected = {{false, 1335, 0, 950},
                                        {false, 1875, 0, 950},
                                        {true, 1375, 275, 500},
                                        {true, 1375, 675, 500}};
    EXPECT_EQ(items(module, 0), expected);
}

// Needs no damper: one crossing profile goes on each of walls 1, 3, 4 and 5 at 1000 + 800 - 25 =
// 1775. The side walls take the net height as length, walls 4 and 5 the net width.
TEST_F(OmegaWalls, SectionEndProfiles)
{
    unit.netBase = 1200;
    unit.netAlt = 900;
    EXPECT_TRUE(sect->OmegaSectionEnd(module));
    const double x = 800 + 1000 - 25;
    EXPECT_EQ(items(module, 1), (std::vector<Item>{{false, x, 0, 900}}));
    EXPECT_EQ(items(module, 3), (std::vector<Item>{{false, x, 0, 900}}));
    EXPECT_EQ(items(module, 4), (std::vector<Item>{{false, x, 0, 1200}}));
    EXPECT_EQ(items(module, 5), (std::vector<Item>{{false, x, 0, 1200}}));
    module.Reset();
    module.lunghezza = 1000;
    // Sizes set on the module replace the unit's net sizes. The height loses the offset at both
    // ends, 1000 - 2 * 30 = 940, while the width of 1300 is used as it is.
    module.altezza = 1000;
    module.offsetProfilo = 30;
    module.larghezza = 1300;
    sect->OmegaSectionEnd(module);
    EXPECT_EQ(items(module, 1), (std::vector<Item>{{false, x, 0, 940}}));
    EXPECT_EQ(items(module, 4), (std::vector<Item>{{false, x, 0, 1300}}));
}
