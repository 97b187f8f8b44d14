// The unit's small fixed answers that other parts of the program rely on.

#include "offer/Offer.h"

#include <gtest/gtest.h>

// The calls run on a default unit with no unit data loaded, so these answers must hold without any
// setup. The arguments are arbitrary samples.
TEST(OfferHooks, FixedAnswers)
{
    COffer unit;
    EXPECT_EQ(unit.GetPriceIntField(QStringLiteral("X")), 0); // no prices record positioned
    EXPECT_EQ(unit.ReturnZeroForMaterials(3, 4), 0);
    EXPECT_FALSE(unit.ReturnFalseForValue(1, QStringLiteral("a")));
    EXPECT_EQ(unit.CanAddVerticalOmega(7), 1);
    EXPECT_EQ(unit.GetEmptyPrintText(1, 2), QString());
    EXPECT_EQ(unit.GetBlankStringImpl(), QString());
    EXPECT_EQ(unit.GetBillOutputFolder(), QString());
    EXPECT_TRUE(AlwaysTrue());
    EXPECT_EQ(ReturnZeroDouble(), 0.0);
    // HasBasamento is asked with the same argument both times, so only the member decides: -1
    // gives false and 2 gives true.
    unit.Basamento = -1;
    EXPECT_FALSE(unit.HasBasamento(0));
    unit.Basamento = 2;
    EXPECT_TRUE(unit.HasBasamento(0));
}

TEST(OfferHooks, DrawingOffset)
{
    // Series 8 gives 0 at both split positions tried. For series 1, position 0 already counts as a
    // split and gives 600, while position -1 or a set flag gives 1200.
    const struct {
        int series;
        int splitPos;
        bool splitFlag;
        int offset;
    } cases[] = {{8, 3, false, 0}, {8, -1, false, 0}, {1, 3, false, 600}, {1, 0, false, 600},
                 {1, 3, true, 1200}, {1, -1, false, 1200}, {9, -1, true, 1200}};
    for (const auto &c : cases) {
        COffer unit;
        unit.SERIEMAC = qint16(c.series);
        unit.m_posSplit = c.splitPos;
        unit.m_bSplit = c.splitFlag;
        EXPECT_EQ(unit.GetDrawingOffsetImpl(), c.offset) << c.series << ' ' << c.splitPos << ' ' << c.splitFlag;
    }
}
