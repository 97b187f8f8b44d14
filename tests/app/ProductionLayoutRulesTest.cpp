// The production layout's rules with the figures the panel works with: the
// display value, the dimension text size, the module length limit, the
// profile geometry of "=|=" and of an added profile, and the profiles of the
// other walls that follow a moved one.

#include "production/ProduzioneLayout.h"

#include <gtest/gtest.h>

using namespace qv::prodlayout;

TEST(ProductionLayoutRules, DisplayValueCarriesTheWallLowAndTheDisplayFlagsHigh)
{
    struct Case {
        int wall;
        bool plan, title, compartment, withCompartment;
        int low, high;
    } cases[] = {
        {2, true, false, true, true, 2, 10001},
        {2, true, false, true, false, 2, 1},
        {0, false, true, false, true, 0, 1000},
        {5, true, true, true, true, 5, 11001},
        {1, false, false, false, true, 1, 0},
    };
    for (const Case &c : cases) {
        const qint32 v = DisplayValue(c.wall, c.plan, c.title, c.compartment, c.withCompartment);
        EXPECT_EQ(DisplayWall(v), c.low) << c.wall;
        EXPECT_EQ(DisplayFlags(v), c.high) << c.wall;
        // The drawing reads each term back as it was set.
        EXPECT_EQ(DisplayPlan(v), c.plan) << c.high;
        EXPECT_EQ(DisplayTitleBlock(v), c.title) << c.high;
        EXPECT_EQ(DisplayCompartmentOnly(v), c.compartment && c.withCompartment) << c.high;
    }
}

TEST(ProductionLayoutRules, DimensionTextSizeFollowsSectionCountLengthAndLargeDrawing)
{
    struct Case {
        int sections;
        double length, height;
        bool large;
        double size;
    } cases[] = {
        {4, 5000, 2000, false, 30}, // 30 - 10 + 10
        {6, 8000, 2000, false, 50}, // 30 - 5 + 25
        {6, 8000, 2000, true, 100},
        {4, 5000, 2000, true, 30},  // large drawing only above 7000 mm or 3000 mm high
        {4, 5000, 3200, true, 60},
        {9, 3000, 2000, false, 30},
        {5, 4001, 2000, false, 35},
        {5, 7000, 2000, false, 35},
    };
    for (const Case &c : cases)
        EXPECT_EQ(DimensionTextSize(c.sections, c.length, c.height, c.large), c.size) << c.sections << " " << c.length;
}

TEST(ProductionLayoutRules, ModuleLengthLimitIsTheMaximumPlusTwoProfiles)
{
    // Maximum module length 2500, profile 40: the limit is 2580.
    EXPECT_EQ(FirstModuleOverLimit({2450}, 2500, 40).module, -1); // 2530 passes
    const LengthExcess e = FirstModuleOverLimit({2450, 2520}, 2500, 40);
    ASSERT_EQ(e.module, 1);
    EXPECT_EQ(e.length, 2600);
    EXPECT_EQ(e.limit, 2580);
    const LengthExcess first = FirstModuleOverLimit({2520}, 2500, 40);
    EXPECT_EQ(LengthWarning(QStringLiteral("Too long"), first),
              QStringLiteral("Too long\n[Module: 1, Len 2600 mm > 2580 mm]"));
}

TEST(ProductionLayoutRules, EqualisingAndAddingProfilesPlaceThemInTheMiddle)
{
    // Panels of 600 and 400 beside a profile at 1000: 900, two panels of 500.
    EXPECT_EQ(EqualisedX(1000, 600, 400), 900);
    const infoOmega v = ProfileAcrossPanel(0, 0, 1000, 800, false, false, 40);
    EXPECT_EQ(v.posXOmega, 480);
    EXPECT_EQ(v.posYOmega, 0);
    EXPECT_EQ(v.lunghezza, 800);
    EXPECT_FALSE(v.orizzontale);
    EXPECT_EQ(v.sectionNo, -1);
    const infoOmega h = ProfileAcrossPanel(100, 50, 1000, 800, true, true, 40);
    EXPECT_EQ(h.posXOmega, 100);
    EXPECT_EQ(h.posYOmega, 430);
    EXPECT_EQ(h.lunghezza, 1000);
    EXPECT_TRUE(h.soloDivisione);
}

namespace {

infoOmega vertical(double x, double y, double length)
{
    infoOmega o;
    o.posXOmega = x;
    o.posYOmega = y;
    o.lunghezza = length;
    return o;
}

} // namespace

TEST(ProductionLayoutRules, AMovedProfileTakesOneProfileOfEachOtherWallAlong)
{
    // Net width 800, module length 3000, inner height 900.
    const WallSizes s{800, 3000, 900};
    infoPannelliSezione m;
    m.pareti[1].append(vertical(1200, 0, 900));  // right: from the bottom to the top
    m.pareti[4].append(vertical(1200, 0, 800));  // top: across the whole width
    m.pareti[4].append(vertical(1200, 0, 400));  // a second top profile stays
    m.pareti[3].append(vertical(1200, 0, 900));  // left: reaches the top
    m.pareti[5].append(vertical(1200, 0, 800));  // bottom: ends at W
    m.pareti[0].append(vertical(1200, 0, 900));  // front: no pair for a vertical one on the top
    QList<int> walls;
    const QList<MovedProfile> moved = MoveOtherWalls(m, 1, 0, 50, 0, s, 40, [&](int wall, int, double d) {
        walls << wall;
        EXPECT_EQ(d, 50);
        return false;
    });
    ASSERT_EQ(moved.size(), 3);
    EXPECT_EQ(moved.at(0).wall, 4);
    EXPECT_EQ(moved.at(1).wall, 3);
    EXPECT_EQ(moved.at(2).wall, 5);
    EXPECT_EQ(walls, (QList<int>{4, 3, 5}));
    EXPECT_EQ(m.pareti[4].at(0).posXOmega, 1250);
    EXPECT_EQ(m.pareti[4].at(1).posXOmega, 1200); // no wall twice
    EXPECT_EQ(m.pareti[3].at(0).posXOmega, 1250);
    EXPECT_EQ(m.pareti[5].at(0).posXOmega, 1250);
    EXPECT_EQ(m.pareti[0].at(0).posXOmega, 1200);
    // The moved profile itself is the caller's to move.
    EXPECT_EQ(m.pareti[1].at(0).posXOmega, 1200);
}

TEST(ProductionLayoutRules, AMovedTopProfileTakesTheLeftAndBottomOnes)
{
    const WallSizes s{800, 1000, 900};
    infoPannelliSezione m;
    m.pareti[3].append(vertical(500, 0, 900));
    m.pareti[4].append(vertical(500, 0, 800));
    m.pareti[5].append(vertical(500, 0, 800));
    const QList<MovedProfile> moved = MoveOtherWalls(m, 4, 0, 20, 0, s, 40);
    ASSERT_EQ(moved.size(), 2);
    EXPECT_EQ(m.pareti[3].at(0).posXOmega, 520);
    EXPECT_EQ(m.pareti[5].at(0).posXOmega, 520);
    EXPECT_EQ(m.pareti[4].at(0).posXOmega, 500);
}

TEST(ProductionLayoutRules, NeighboursOnTheSameWallFollowAMovedProfile)
{
    QList<infoOmega> wall;
    wall.append(vertical(1000, 0, 800));
    infoOmega before = vertical(0, 400, 1000);
    before.orizzontale = true; // ends at the profile
    infoOmega after = vertical(1040, 400, 500);
    after.orizzontale = true; // starts behind it
    infoOmega away = vertical(0, 600, 300);
    away.orizzontale = true;
    wall << before << after << away;
    QList<MovedProfile> moved;
    AdjustNeighbours(wall, 0, 30, 0, false, 40, &moved, 2);
    EXPECT_EQ(wall.at(1).lunghezza, 1030);
    EXPECT_EQ(wall.at(2).posXOmega, 1070);
    EXPECT_EQ(wall.at(2).lunghezza, 470);
    EXPECT_EQ(wall.at(3).lunghezza, 300);
    EXPECT_EQ(moved.size(), 2);
}
