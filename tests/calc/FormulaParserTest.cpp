// The formula evaluator's grammar, its arithmetic faults and its peculiar
// reading rules, case by case.

#include "calc/FormulaParser.h"
#include "CalcTestPrinters.h"

#include <QString>
#include <cmath>
#include <gtest/gtest.h>

namespace {

struct Case {
    const char *formula;
    double value;
    int position;       // 0: read to the end
    const char *detail; // error text without the position part
};

void PrintTo(const Case &c, std::ostream *os) { *os << '"' << c.formula << '"'; }

class FormulaGrammar : public ::testing::TestWithParam<Case> {};

TEST_P(FormulaGrammar, ValuePositionAndText)
{
    const Case &c = GetParam();
    CFormulaParser parser;
    quint16 position = 77;
    QString text = QStringLiteral("stale");
    const double v = parser.Calculation(QString::fromUtf8(c.formula), position, text);
    EXPECT_NEAR(v, c.value, 1e-12);
    EXPECT_EQ(position, c.position);
    QString expected = QString::fromUtf8(c.detail);
    if (c.position != 0)
        expected = QStringLiteral("Error an Position %1 gefunden").arg(c.position) + expected + QLatin1Char('!');
    EXPECT_EQ(text, expected);
}

const Case kCases[] = {
    // empty texts
    {"", 0, 0, ""},
    {"    ", 0, 0, ""},
    // precedence and parentheses
    {"2 + 3 * 4", 14, 0, ""},
    {"(2 + 3) * 4", 20, 0, ""},
    {"2 * (3", 6, 0, ""},
    {"10 - 4 - 3", 3, 0, ""},
    {"2*3/4", 1.5, 0, ""},
    // arithmetic faults keep the left operand or base and add a detail
    {"8/0", 8, 0, " (Division durch Null)"},
    {"8/0+1/0", 9, 0, " (Division durch Null) (Division durch Null)"},
    {"-2^2", 4, 0, ""},
    {"2^0.5", std::sqrt(2.0), 0, ""},
    {"2^3^2", 64, 0, ""},
    {"(-8)^0.5", -8, 0, " (keine Wurzel aus neg. Zahl)"},
    {"0^1", 0, 0, " (keine Wurzel aus neg. Zahl)"},
    {"(-2)^1", -2, 0, " (keine Wurzel aus neg. Zahl)"},
    {"(-2)^2", 4, 0, ""},
    // comparisons take everything to their right
    {"1<2+3", 1, 0, ""},
    {"5>2", 1, 0, ""},
    {"3=3", 1, 0, ""},
    {"3#3", 0, 0, ""},
    {"2*3=6", 1, 0, ""},
    // early "&" and "|" end the whole evaluation
    {"0&5", 0, 3, ""},
    {"2|0", 2, 3, ""},
    {"1&5", 1, 0, ""},
    {"0|0", 0, 0, ""},
    {"(0&5)+3", 0, 4, ""},
    {"2+(0&5)", 2, 6, ""},
    // numbers: no exponent, the conversion stops where it cannot go on
    {"1E3", 1, 2, ""},
    {"1.5.2", 1.5, 0, ""},
    {"1 2", 1, 0, ""},
    {".5*4", 2, 0, ""},
    // functions: case-insensitive names, argument by the general rule
    {"abs(0-4)", 4, 0, ""},
    {"ABS 3", 3, 0, ""},
    {"FOO(1)", 0, 1, ""},
    {"3+foo", 3, 3, ""},
    {"SQR(0-4)", -4, 0, ""},
    {"SQR(16)", 4, 0, ""},
    {"LN(0-3)", -3, 0, ""},
    {"LOG(1000)", 3, 0, ""},
    {"EXP(50)", 50, 0, ""},
    {"EXP(0)", 1, 0, ""},
    {"INT(0-2.7)", -2, 0, ""},
    {"COS(0)+SIN(0)", 1, 0, ""},
    // re-read arguments
    {"IF(1;2;3)", 2, 0, ""},
    {"IF(0;2;3)", 3, 0, ""},
    {"IF(2>1;10;20)+1", 11, 0, ""},
    {"MAX(2;7)", 7, 0, ""},
    {"MAX(7;2)*2", 14, 0, ""},
    {"RANGE(5;1;10)", 1, 0, ""},
    {"RANGE(11;1;10)", 0, 0, ""},
    {"RANGE(2*5;1;10)", 1, 0, ""},
    {"TRONCA(7.9;)", 7, 0, ""},
    {"TRONCA(0-7.9;)+1", -6, 0, ""},
    // the first occurrence of the name gives the arguments
    {"MAX(1;2)+MAX(5;3)", 5, 0, ""},
    {"RANGE(5;1;10)+RANGE(50;1;10)", 2, 0, ""},
    {"1+IF(0;2;3)", 4, 0, ""},
};

INSTANTIATE_TEST_SUITE_P(Cases, FormulaGrammar, ::testing::ValuesIn(kCases));

TEST(FormulaParser, StartsWithThePriceDetailsCleared)
{
    CFormulaParser parser;
    EXPECT_EQ(parser.m_priceId, -1);
    EXPECT_EQ(parser.m_priceAux, 0);
    EXPECT_EQ(parser.m_priceMult, 1.0);
    EXPECT_EQ(parser.m_priceFlag, 0);
    EXPECT_TRUE(parser.m_strPriceText.isEmpty());
    EXPECT_TRUE(parser.m_strLastQuery.isEmpty());
    EXPECT_EQ(parser.m_pSection, nullptr);
    ASSERT_EQ(parser.m_arrFunctions.size(), 33);
    EXPECT_TRUE(parser.m_arrFunctions.at(0).isEmpty());
    EXPECT_EQ(parser.m_arrFunctions.at(17), QStringLiteral("IF"));
    EXPECT_EQ(parser.m_arrFunctions.at(32), QStringLiteral("TRONCA"));
}

TEST(FormulaParser, DetailsDoNotCarryOverToTheNextEvaluation)
{
    CFormulaParser parser;
    quint16 position = 0;
    QString text;
    parser.Calculation(QStringLiteral("1/0"), position, text);
    EXPECT_EQ(text, QStringLiteral(" (Division durch Null)"));
    EXPECT_EQ(parser.Calculation(QStringLiteral("1+1"), position, text), 2.0);
    EXPECT_TRUE(text.isEmpty());
}

// Texts that the reader would go through forever or that nest beyond any
// stored formula stop with the exception text and value 0.
TEST(FormulaParser, RunawayTextsStopWithAnError)
{
    const QString cases[] = {
        QStringLiteral("TRONCA(7.9;)+TRONCA(2.5;)"), // the second call sends the reader back to the first
        QStringLiteral("-ISBATTERIA(1)+1"),          // no ")" ahead: back to the leading "-"
        QString(5000, QLatin1Char('(')) + QStringLiteral("1"),
        QStringLiteral("IF(") .repeated(3000) + QStringLiteral("1;2;3)"),
    };
    for (const QString &formula : cases) {
        CFormulaParser parser;
        quint16 position = 0;
        QString text;
        EXPECT_EQ(parser.Calculation(formula, position, text), 0.0) << qPrintable(formula.left(40));
        EXPECT_TRUE(text.startsWith(QStringLiteral("Error in Calculation() weil "))) << qPrintable(text);
    }
}

TEST(FormulaParser, LongTextsReportAPositionWithinSixteenBits)
{
    CFormulaParser parser;
    quint16 position = 0;
    QString text;
    const QString formula = QStringLiteral("1+").repeated(40000) + QStringLiteral("1 x");
    EXPECT_EQ(parser.Calculation(formula, position, text), 40001.0);
    EXPECT_EQ(position, 0xFFFF);
}

} // namespace
