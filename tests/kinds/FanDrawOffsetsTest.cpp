// The fan's drawing offsets of the production drawing: the Ziehl-Abegg
// housing's by size, only for its series 0 and while the base-frame profile
// is not laid out, and the impeller's by its exact diameter.

#include "KindsFixture.h"

#include "sections/fans/VentMandata.h"

namespace {

using kindstest::KindsTest;

class FanDrawOffsetsTest : public KindsTest {};

TEST_F(FanDrawOffsetsTest, TheZiehlAbeggHousingOffsetBySize)
{
    auto *fan = add<CVentMandata>(21);
    fan->marca = CVentMandata::ZiehlAbegg;
    fan->SERIE = 0;
    const struct {
        int size;
        double offset;
    } cases[] = {{400, 8.9}, {450, 8.4}, {630, 16.4}, {799, 21.4}, {800, 20.9}, {1119, 25.9}, {1120, 23.0}};
    for (const auto &c : cases)
        EXPECT_NEAR(fan->GetHousingOffset(c.size), c.offset, 1e-9) << c.size;
    fan->SERIE = 1;
    EXPECT_EQ(fan->GetHousingOffset(800), 0.0);
    fan->SERIE = 0;
    fan->marca = CVentMandata::Nicotra;
    EXPECT_EQ(fan->GetHousingOffset(800), 0.0);
    fan->marca = CVentMandata::ZiehlAbegg;
    fan->CalcHProfilo();
    EXPECT_EQ(fan->GetHousingOffset(800), 0.0);
}

TEST(FanDrawOffsets, TheWheelOffsetByExactDiameter)
{
    for (const auto &[d, offset] : {std::pair{500, 0.0}, std::pair{1011, 3.0}, std::pair{288, 2.5}, std::pair{905, 1.0},
                                    std::pair{1112, 2.4}, std::pair{1010, 0.0}})
        EXPECT_EQ(CVentMandata::GetWheelOffset(d), offset) << d;
}

} // namespace
