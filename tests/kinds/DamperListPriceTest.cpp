// Damper and separator prices from the sample's price and weight lists, as
// the sections reach them through their unit and through a stored formula's
// PRSERR: oversize pieces are split, widths rounded to the list's steps.
// The sample lists price 0.09 euro and weigh 0.0035 kg per cm2 of the face
// of their height step and width column.

#include "KindsFixture.h"

#include "offer/SeparatorPrices.h"
#include "platform/MessageBox.h"
#include "sections/framework/SectAccessoriesUnit.h"

using kindstest::KindsTest;

namespace {

class DamperListPriceTest : public KindsTest {
protected:
    void SetUp() override
    {
        KindsTest::SetUp();
        ASSERT_GT(AddStandardValues(g_dsMacchine.database()), 0);
        section = addNeighbour(26, 500);
        renumber();
        extras = qv::unitExtrasOf(section);
        ASSERT_NE(extras, nullptr);
    }
    struct Result {
        Currency price;
        int height, width, pieces;
        double weight;
    };
    Result lookup(int height, int width, int material, int list)
    {
        Result r{Currency(), height, width, 0, 0.0};
        double factor = 0;
        qint16 flag = 7;
        r.price = extras->GetPrezzoCameraMiscela(r.height, r.width, material, list, r.pieces, r.weight, factor, flag);
        EXPECT_EQ(factor, 1.0);
        EXPECT_EQ(flag, 0);
        return r;
    }
    CBaseSect *section = nullptr;
    qv::UnitExtras *extras = nullptr;
};

TEST_F(DamperListPriceTest, DamperWidthsAndHeightsTakeTheListSteps)
{
    // MAXLUNGSERR 2500 (width limit 2450), MAXALTSERRANDA 2000, step 100.
    struct Case {
        int height, width, list;
        int height2, width2, pieces;
    };
    const Case cases[] = {
        {500, 1420, 0, 500, 1400, 1},     // rounded to the hundred below
        {500, 1450, 0, 500, 1450, 1},     // a kept step
        {500, 1460, 0, 500, 1500, 1},     // rounded up
        {500, 2480, 0, 500, 2450, 1},     // within 50 mm of the limit: the limit
        {500, 3000, 0, 500, 1500, 2},     // past it: two pieces
        {2400, 800, 0, 1200, 800, 2},     // too high: two pieces
        {2400, 800, 100, 2400, 800, 1},   // list 100 splits no height
        {300, 120, 0, 300, 200, 1},       // the narrowest width
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.height << "x" << c.width << " list " << c.list);
        const Result r = lookup(c.height, c.width, 0, c.list);
        EXPECT_EQ(r.width, c.width2);
        EXPECT_EQ(r.height, c.height2);
        if (r.price < Currency())
            continue;   // a height past the list's steps
        EXPECT_EQ(r.pieces, c.pieces);
        if (c.width2 % 100 != 0)
            continue;   // a kept step reads the column after it
        // The row of the first height step at or above the height.
        const int step = (c.height2 + 99) / 100 * 100;
        EXPECT_NEAR(r.price.toDouble(), 0.09 * step * c.width2 / 100.0, 0.011);
        EXPECT_NEAR(r.weight, 0.0035 * step * c.width2 / 100.0, 1e-6);
    }
    // List 0 past the bush limits (2000 mm) reads list 20.
    EXPECT_GT(lookup(500, 2100, 0, 0).price, Currency());
    // A material without rows: no price, pieces and weight untouched.
    const Result none = lookup(500, 800, 77, 0);
    EXPECT_LT(none.price, Currency());
    EXPECT_EQ(none.pieces, 0);
}

TEST_F(DamperListPriceTest, TheWidthColumnFollowsThePriceStep)
{
    EXPECT_EQ(qv::DamperPriceColumn(3200, 100, 0), 39);     // 32 + 7
    EXPECT_EQ(qv::DamperPriceColumn(200, 100, 0), 5);
    EXPECT_EQ(qv::DamperPriceColumn(900, 100, 0), 12);
    EXPECT_EQ(qv::DamperPriceColumn(950, 100, 0), 14);      // 7.5 rounds up, and the 950 step
    EXPECT_EQ(qv::DamperPriceColumn(1000, 100, 0), 14);
    EXPECT_EQ(qv::DamperPriceColumn(1000, 50, 4), 19);      // a 50 mm step adds no step columns
}

TEST_F(DamperListPriceTest, ASixMetreSeparatorIsThreePiecesAlsoThroughAStoredFormula)
{
    const Result r = lookup(6000, 1000, 2, -99);   // material 2: pieces up to 3000 mm
    ASSERT_GT(r.price, Currency());
    EXPECT_EQ(r.pieces, 3);
    EXPECT_EQ(r.height, 2000);
    EXPECT_EQ(r.width, 1000);
    // The same piece price from the section's formula.
    qv::MessageBoxRecorder boxes;
    EXPECT_NEAR(section->EvalFormula(QStringLiteral("PRSERR(-99;2;1000;6000)")), r.price.toDouble(), 1e-9);
    EXPECT_TRUE(boxes.boxes().isEmpty());
}

} // namespace
