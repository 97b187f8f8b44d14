/*
 * Pins the number and money helpers to fixed tables of input and expected output. Amounts are
 * compared through Currency's raw count of ten-thousandths, so 12.34 is 123400 and a wrong cent
 * can't hide behind a double's tolerance. The tests that format by locale change Qt's process-wide
 * default locale and set it back to the C locale at their end, since later tests share it. The
 * last test compares two ways of printing a fixed number of decimals over many generated values.
 */
#include "core/NumberText.h"

#include <QLocale>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <random>

namespace {

Currency cents(qint64 c)
{
    // A cent is 100 ten-thousandths: cents(1234) has raw 123400, which is 12.34.
    return Currency::fromRaw(c * 100);
}

TEST(NumberText, DoubleToCurrencyCutsToCents)
{
    struct Case {
        double value;
        qint64 raw;
    };
    // The cut goes toward zero for both signs: 12.349 gives 12.34 and -0.004 gives 0. It must
    // still absorb the error of binary storage: 0.29 times 100 is 28.999999999999996 as a double,
    // and a bare truncation would lose a cent where 2900 is expected.
    const Case cases[] = {
        {0.0, 0},          {12.349, 123400},  {0.29, 2900},      {1.005, 10000},   {1234.567, 12345600},
        {-0.004, 0},       {-12.345, -123400}, {-0.50, -5000},   {-0.29, -2900},   {-1.10, -11000},
        {19.99, 199900},   {-19.99, -199900},  {1e9 + 0.07, qint64(1e9) * 10000 + 700},
    };
    for (const Case &c : cases)
        EXPECT_EQ(DoubleToCurrency(c.value).raw(), c.raw) << c.value;
    // Values without an amount, not-a-number or far beyond a 64-bit count, give an invalid
    // Currency rather than a wrapped or zero one.
    EXPECT_FALSE(DoubleToCurrency(std::nan("")).isValid());
    EXPECT_FALSE(DoubleToCurrency(1e300).isValid());
}

TEST(NumberText, ScaleCurrency)
{
    const Currency odd = Currency::fromRaw(123456789); // 12345.6789
    // A factor of 1 returns the amount untouched, with its digits below the cent.
    EXPECT_EQ(ScaleCurrency(odd, 1.0).raw(), odd.raw());
    // Other factors cut the product to cents: 123456789 doubled is 246913578, and the last 78
    // ten-thousandths are dropped. In the same way half of 9.99 is 4.995 and becomes 4.99, not
    // 5.00.
    EXPECT_EQ(ScaleCurrency(odd, 2.0).raw(), 246913500);
    EXPECT_EQ(ScaleCurrency(cents(1000), 1.3).raw(), cents(1300).raw());
    EXPECT_EQ(ScaleCurrency(cents(-1000), 0.333).raw(), cents(-333).raw());
    EXPECT_EQ(ScaleCurrency(cents(999), 0.5).raw(), cents(499).raw());
}

TEST(NumberText, RoundToDecimals)
{
    struct Case {
        double value;
        int n;
        double expected;
    };
    // Rounding looks at the value as stored, not as typed: 1.45 is held slightly below the half
    // and gives 1.4, while 0.125 is exact and goes to 0.13. EXPECT_DOUBLE_EQ takes 0.0 and -0.0 as
    // equal, so the sign of the -0.0 row is not checked.
    const Case cases[] = {
        {-3.14159, 2, -3.14}, {0.4, 0, 0.0},      {1234.5678, 3, 1234.568}, {-0.0049, 2, -0.0},
        {7, 0, 7.0},          {2.675, 2, 2.67},   // stored just below the half: the print's digits
        {0.125, 2, 0.13},     {-0.125, 2, -0.13}, // exact halves go away from zero, both signs
        {2.5, 0, 3.0},        {-2.5, 0, -3.0},    {0.5, 0, 1.0}, {1.45, 1, 1.4},
    };
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(RoundToDecimals(c.value, c.n), c.expected) << c.value << " " << c.n;
}

TEST(NumberText, CurrencyToDoubleIgnoresTheLocale)
{
    for (const char *name : {"it_IT", "en_US", "de_DE"}) {
        // it_IT and de_DE write a decimal comma, so a conversion passing through localized text
        // would misread the amount here.
        QLocale::setDefault(QLocale(QString::fromLatin1(name)));
        EXPECT_DOUBLE_EQ(CurrencyToDouble(cents(123456)), 1234.56) << name;
        EXPECT_DOUBLE_EQ(CurrencyToDouble(Currency::fromRaw(-5)), -0.0005) << name;
    }
    QLocale::setDefault(QLocale::c());
}

// The amount's double is the nearest double to its ten-thousandths, the one
// the C library reads from its four-decimal text, to the bit: small and odd
// counts, both signs, and counts past 2^53 (not exact as a double).
TEST(NumberText, CurrencyToDoubleIsTheDoubleOfItsDecimalText)
{
    // 9007199254740993 is 2^53 + 1: turning the count into a double first and dividing by 10000
    // afterwards rounds twice and may land on a neighbour of the expected double.
    const struct {
        qint64 raw;
        const char *text;
    } cases[] = {
        {0, "0.0000"},           {1, "0.0001"},           {-1, "-0.0001"},           {3, "0.0003"},
        {29000, "2.9000"},       {123456789, "12345.6789"}, {-199900, "-19.9900"},   {70001, "7.0001"},
        {9007199254740991, "900719925474.0991"},  {9007199254740993, "900719925474.0993"},
        {-9007199254740993, "-900719925474.0993"}, {4000000000000000001, "400000000000000.0001"},
    };
    for (const auto &c : cases) {
        const double expected = std::strtod(c.text, nullptr);
        const double got = CurrencyToDouble(Currency::fromRaw(c.raw));
        // Comparing bytes leaves no tolerance for the last bit, which EXPECT_DOUBLE_EQ would
        // forgive by up to four steps.
        EXPECT_EQ(std::memcmp(&got, &expected, sizeof got), 0) << c.text << " " << got;
    }
}

TEST(NumberText, FormatTrimmedNumber)
{
    struct Case {
        double value;
        int n;
        const char *text;
    };
    // The value is rounded to n decimals first, then trailing zeros and a bare point go: 99.96
    // with one decimal becomes 100.0, then 100. Zeros of the whole part stay, and -0.4 with no
    // decimals keeps its sign as -0.
    const Case cases[] = {{2.5, 3, "2.5"},     {0.1 + 0.2, 3, "0.3"}, {10.0001, 2, "10"}, {7, 4, "7"},
                          {0.00001, 2, "0"},   {100.001, 1, "100"},   {2.5, 0, "3"},      {0.125, 2, "0.13"}, {-0.4, 0, "-0"}, {99.96, 1, "100"},      {-1.25, 4, "-1.25"},
                          {3.14159, 3, "3.142"}};
    for (const Case &c : cases) {
        QString out;
        // The text comes back both as the return value and in out, and the two must match.
        EXPECT_EQ(FormatTrimmedNumber(c.value, c.n, out), QString::fromLatin1(c.text)) << c.value;
        EXPECT_EQ(out, QString::fromLatin1(c.text));
    }
}

TEST(NumberText, FormatCurrencyByLocale)
{
    struct Case {
        const char *locale;
        qint64 cents;
        const char *text;
    };
    // The two locales differ in more than separators. en_US keeps two decimals and drops a leading
    // zero (.50); it_IT writes the zero (0,50) but leaves out the decimals of a whole amount, so
    // 123400 cents is 1.234.
    const Case cases[] = {
        {"en_US", 123450, "1,234.50"}, {"en_US", 50, ".50"},           {"en_US", -123450, "-1,234.50"},
        {"en_US", 100000000, "1,000,000.00"}, {"it_IT", -123450, "-1.234,50"}, {"it_IT", 1234567, "12.345,67"},
        {"it_IT", 50, "0,50"},         {"it_IT", 123400, "1.234"},     {"it_IT", 500, "5"},
    };
    for (const Case &c : cases) {
        QLocale::setDefault(QLocale(QString::fromLatin1(c.locale)));
        EXPECT_EQ(FormatCurrency(cents(c.cents)), QString::fromUtf8(c.text)) << c.locale << " " << c.cents;
    }
    QLocale::setDefault(QLocale(QStringLiteral("it_IT")));
    EXPECT_EQ(FormatCurrencyWithSymbol(QStringLiteral("€"), cents(123450)), QStringLiteral("€ 1.234,50"));
    // A default-made Currency prints as nothing at all, without a lone symbol.
    EXPECT_EQ(FormatCurrencyWithSymbol(QStringLiteral("€"), Currency()), QString());
    EXPECT_EQ(FormatCurrencyWithSymbol(QStringLiteral("$"), Currency()), QString());
    QLocale::setDefault(QLocale::c());
}

TEST(NumberText, LireAndEuro)
{
    // The flag gives the direction: true turns euro into lire, false lire into euro, at 1936.27
    // lire for one euro. Results have whole cents: 10000 / 1936.27 is 5.1645..., so 5.16.
    EXPECT_DOUBLE_EQ(ConvertLireEuro(1936.27, false), 1.0);
    EXPECT_DOUBLE_EQ(ConvertLireEuro(1, true), 1936.27);
    EXPECT_DOUBLE_EQ(ConvertLireEuro(10000, false), 5.16);
    // 561.5183 lire are 0.29 euro: the cut to cents keeps the cent the rounding made.
    EXPECT_DOUBLE_EQ(ConvertLireEuro(561.5183, false), 0.29);
    EXPECT_EQ(ConvertCurrencyLireEuro(true, cents(100)).raw(), cents(193627).raw());
    EXPECT_EQ(ConvertCurrencyLireEuro(false, Currency(10000, 0)).raw(), cents(516).raw());
    EXPECT_EQ(ConvertCurrencyLireEuro(false, Currency(-10000, 0)).raw(), cents(-516).raw());
    // Currency's two-part constructor takes whole units and ten-thousandths, so this is 1936.27
    // lire.
    EXPECT_DOUBLE_EQ(CurrencyToConvertedDouble(Currency(1936, 2700), false), 1.0);
}

TEST(NumberText, ReplacePlaceholder)
{
    QString text = QStringLiteral("(V1) m3/h, (V1) Pa (V2)");
    // Each occurrence is replaced, and the result tells whether there was one. The match is
    // case-sensitive, and an empty placeholder matches nothing; in those cases the text stays as
    // it was.
    EXPECT_TRUE(ReplacePlaceholder(QStringLiteral("(V1)"), text, QStringLiteral("12")));
    EXPECT_EQ(text, QStringLiteral("12 m3/h, 12 Pa (V2)"));
    EXPECT_FALSE(ReplacePlaceholder(QStringLiteral("(V3)"), text, QStringLiteral("x")));
    EXPECT_FALSE(ReplacePlaceholder(QStringLiteral("(v2)"), text, QStringLiteral("x")));
    EXPECT_FALSE(ReplacePlaceholder(QString(), text, QStringLiteral("x")));
    EXPECT_EQ(text, QStringLiteral("12 m3/h, 12 Pa (V2)"));
    // Non-overlapping, left to right.
    QString aaa = QStringLiteral("aaa");
    EXPECT_TRUE(ReplacePlaceholder(QStringLiteral("aa"), aaa, QStringLiteral("b")));
    // The first two letters are taken, and the single one left no longer matches.
    EXPECT_EQ(aaa, QStringLiteral("ba"));
}

} // namespace

// The integer print agrees with the long print through the C library for
// every value: random bit patterns over the whole double range, decimal-looking
// values, halves at every position, and values next to them.
TEST(NumberText, FixedPrintAgreesWithTheLongPrint)
{
    // The fixed seed gives the same values on each run, so a mismatch can be reproduced.
    std::mt19937_64 rng(20261217);
    int checked = 0;
    const auto agree = [&checked](double v, int d) {
        ++checked;
        const QString fast = qv::detail::FixedNumber(v, d);
        const QString slow = qv::detail::FixedByPrint(v, d);
        EXPECT_EQ(fast, slow) << std::hexfloat << v << " with " << d << " decimals";
        return fast == slow;
    };
    std::uniform_int_distribution<int> decimals(0, 15);
    for (int i = 0; i < 20000; ++i) {
        double v;
        const std::uint64_t bits = rng();
        std::memcpy(&v, &bits, sizeof v);
        if (!std::isfinite(v) || std::fabs(v) > 1e30)
            v = std::ldexp(double(bits >> 11), -int(bits % 90)); // up to 2^53, down to tiny
        // Stopping at the first mismatch keeps one defect from printing thousands of failures.
        if (!agree(v, decimals(rng)))
            break;
    }
    std::uniform_int_distribution<long long> whole(-99999999, 99999999);
    for (int i = 0; i < 20000; ++i) {
        const int scale = int(rng() % 7);
        // A whole number over a power of ten gives a typed-looking decimal; its two neighbouring
        // doubles test the digit decision just beside it.
        const double v = double(whole(rng)) / std::pow(10.0, scale);
        const int d = decimals(rng) % 6;
        if (!agree(v, d) || !agree(std::nextafter(v, 1e300), d) || !agree(std::nextafter(v, -1e300), d))
            break;
    }
    for (double v : {0.0, -0.0, 0.5, 1.5, 2.5, -2.5, 0.125, 2.675, 1234.0, 9.995, 1e15, 9.2e18, 1e-20, 5e-324, 1e300})
        for (int d = 0; d <= 15; ++d)
            agree(v, d);
    // The loops make 20000 + 3 * 20000 + 15 * 16 = 80240 checks when none stops early.
    EXPECT_GT(checked, 80000);
    // Agreement alone would pass if both prints were wrong alike, so a few results are fixed here.
    // Exact halves go away from zero: 2.5 gives 3, where a round-half-to-even print gives 2.
    EXPECT_EQ(qv::detail::FixedNumber(2.5, 0), QStringLiteral("3"));
    EXPECT_EQ(qv::detail::FixedNumber(0.125, 2), QStringLiteral("0.13"));
    EXPECT_EQ(qv::detail::FixedNumber(2.675, 2), QStringLiteral("2.67"));
    EXPECT_EQ(qv::detail::FixedNumber(-1234, 3), QStringLiteral("-1234.000"));
}
