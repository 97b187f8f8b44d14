// The calculated state and the door of the absolute, roll and carbon filters
// in a real unit of the sample installation: a wall that found no layout is
// marked invalid and stays not calculated when the section is sized again;
// the carbon filter's door is as wide as the section is long.

#include "FilterFixture.h"

namespace {

using filtertest::FilterTest;

// A passage too narrow for any cell of the kind: the selection finds no
// layout and marks the section invalid. Sizing the section again (a new size
// key sets its calculated flag) does not make it calculated: it has no cells
// to price. A passage that fits makes it calculated again.
TEST_F(FilterTest, AWallWithoutLayoutStaysNotCalculatedWhenSizedAgain)
{
    const struct {
        int code;
        int narrow;   // width (mm) that no cell of the kind fits
    } cases[] = {{13, 250}, {14, 250}};
    for (const auto &c : cases) {
        unit->RemoveAllSezioni();
        m_grids.clear();
        passage(900, c.narrow, 3000);
        CFiltri *f = c.code == 13 ? static_cast<CFiltri *>(addFilter<CFiltriAssoluti>(13))
                                  : static_cast<CFiltri *>(addFilter<CFiltriRotativi>(14));
        ASSERT_NE(f, nullptr) << c.code;
        EXPECT_FALSE(f->CheckDimensioni(true)) << c.code;
        EXPECT_EQ(f->m_celle[0].nNumero, 0) << c.code;
        EXPECT_TRUE(f->IsModified()) << c.code;
        f->CalcLunghezza(unit->IDMacchina + 1);
        ASSERT_NE(f->m_bCalcolata, 0) << c.code;
        EXPECT_FALSE(f->IsCalcolata()) << c.code;

        passage(900, 1250, 3000);
        EXPECT_TRUE(f->CheckDimensioni(true)) << c.code;
        EXPECT_GT(f->m_celle[0].nNumero, 0) << c.code;
        EXPECT_TRUE(f->IsCalcolata()) << c.code;
    }
}

// The carbon filter's door takes the section's length, whatever door width
// the section stored.
TEST_F(FilterTest, TheCarbonFiltersDoorIsAsWideAsTheSectionIsLong)
{
    passage(1250, 1250, 8000);
    auto *f = addFilter<CFiltriCarboneAttivo>(9);
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(f->CheckDimensioni(true));
    f->m_dLargPorta = 123.0;
    const int length = f->GetLunghezza();
    ASSERT_GT(length, 0);
    EXPECT_EQ(f->GetDoorWidth(0), double(length));
    // The cell-and-bag filter keeps the door width it stores.
    auto *bag = addFilter<CFiltriACellaTasca>(12);
    ASSERT_NE(bag, nullptr);
    bag->m_dLargPorta = 123.0;
    EXPECT_EQ(bag->GetDoorWidth(0), 123.0);
}

} // namespace
