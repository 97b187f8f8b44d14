// Numbers put into translated texts: only the first numeric conversion
// takes the number, everything else prints as it stands.

#include "sections/framework/TextFormat.h"

#include <gtest/gtest.h>

TEST(TextFormat, FirstNumericConversionTakesTheNumber)
{
    // The %d rows show the double cut to a whole number, 12.7 to 12, not rounded. A text
    // conversion ahead of the numeric one is passed over and doesn't use up the number. Widths or
    // precisions of three digits leave the conversion as plain text.
    const struct {
        const char *text;
        double value;
        const char *expected;
    } cases[] = {
        {"Lamiera zincata sp. %.0f/10", 8.0, "Lamiera zincata sp. 8/10"},
        {"th. %.1f mm", 12.0, "th. 12.0 mm"},
        {"%5.2f|", 1.5, " 1.50|"},
        {"%-4.0f|", 7.0, "7   |"},
        {"%d pieces", 12.7, "12 pieces"},
        {"%e", 1000.0, "1.000000e+03"},
        {"100%% %g", 2.5, "100% 2.5"},
        {"%s %.0f", 10.0, "%s 10"},
        {"%.0f %s %n %x %p", 10.0, "10 %s %n %x %p"},
        {"%.0f and %.0f", 10.0, "10 and %.0f"},
        {"%ld", 3.0, "3"},
        {"%.123f", 1.0, "%.123f"},
        {"%999f", 1.0, "%999f"},
        {"ends with %", 1.0, "ends with %"},
        {"%", 1.0, "%"},
        {"no number", 1.0, "no number"},
        {"", 1.0, ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(qv::FormatTextNumber(QString::fromUtf8(c.text), c.value), QString::fromUtf8(c.expected)) << c.text;
}

TEST(TextFormat, WholeConversionOutOfRangeGivesZero)
{
    // 1e300 fits no integer type, and C++ leaves such a cast undefined, so the range has to be
    // checked before converting.
    EXPECT_EQ(qv::FormatTextNumber(QStringLiteral("%d"), 1e300), QStringLiteral("0"));
}
