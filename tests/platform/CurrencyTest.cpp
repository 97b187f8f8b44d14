/*
 * Pins down the fixed-point money type: raw() counts ten-thousandths, fromDouble rounds to that
 * unit, and invalid values stay invalid through arithmetic.
 */
#include "platform/Currency.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

TEST(CurrencyTest, FromDoubleRoundsToTheNearestTenThousandth)
{
    struct Case { double in; qint64 raw; };
    const Case cases[] = {
        {0.0, 0}, {1.0, 10000}, {12.3456, 123456}, {-12.3456, -123456},
        {0.00004, 0}, {0.00016, 2}, {0.00014, 1}, {-0.00016, -2}, {2.99994, 29999}, {2.99996, 30000}, {1234567.89, 12345678900},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Currency::fromDouble(c.in).raw(), c.raw) << c.in;
}

TEST(CurrencyTest, OutOfRangeOrNotANumberIsInvalid)
{
    EXPECT_FALSE(Currency::fromDouble(std::numeric_limits<double>::quiet_NaN()).isValid());
    EXPECT_FALSE(Currency::fromDouble(1e300).isValid());
    // 1e14 becomes the raw value 1e18, which still fits in 64 bits; 1e300 does not.
    EXPECT_TRUE(Currency::fromDouble(1e14).isValid());
    EXPECT_FALSE((Currency(1, 0) / 0).isValid());
}

TEST(CurrencyTest, ArithmeticIsExactAndKeepsStatus)
{
    const Currency a(10, 2500); // 10.25
    const Currency b(0, 1);     // 0.0001
    EXPECT_EQ((a + b).raw(), 102501);
    EXPECT_EQ((a - b * 3).raw(), 102497);
    EXPECT_EQ((-a).raw(), -102500);
    // 102500 / 4 divides evenly, so no rounding rule is tested here.
    EXPECT_EQ((a / 4).raw(), 25625);
    EXPECT_TRUE(a > b);
    Currency bad = Currency::fromDouble(std::nan(""));
    EXPECT_FALSE((a + bad).isValid());
}

TEST(CurrencyTest, TextWithDecimals)
{
    EXPECT_EQ(Currency(1234, 5678).toString(2), QStringLiteral("1234.57"));
    // Halves round away from zero: -0.0050 gives -0.01, while -0.0049 gives zero, which must lose
    // its minus sign.
    EXPECT_EQ(Currency(0, -50).toString(2), QStringLiteral("-0.01"));
    EXPECT_EQ(Currency(0, -49).toString(2), QStringLiteral("0.00"));
    // Both parts carry the sign, so this is -3.25.
    EXPECT_EQ(Currency(-3, -2500).toString(0), QStringLiteral("-3"));
    EXPECT_EQ(Currency(7, 1).toString(4), QStringLiteral("7.0001"));
}
