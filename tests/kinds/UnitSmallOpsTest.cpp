// Small operations of the unit on the sample installation: the printed
// panel-material names, the drawing offset, and the text helpers that read
// the head of an offer transfer file.

#include "KindsFixture.h"

#include "core/Language.h"
#include "offer/UnitSmallOps.h"

#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>

using kindstest::KindsTest;

namespace {

// Adds nothing to KindsTest, which supplies the unit; it only gives these tests a suite name. The
// text helper tests further down use plain TEST because they work on strings and files alone.
class UnitSmallOpsTest : public KindsTest {};

TEST_F(UnitSmallOpsTest, MaterialNamesComeFromThePrintLanguage)
{
    // Material code and text id. The ids do not follow the order of the codes (5 gives 26168, 6
    // gives 26163), so each pair is spelled out.
    const QList<std::pair<int, int>> table{{1, 26145}, {2, 26155}, {3, 26162}, {4, 26166}, {5, 26168},
                                           {6, 26163}, {7, 26164}, {16, 26159}, {17, 26172}};
    for (const auto &[code, id] : table) {
        EXPECT_EQ(qv::MaterialTextId(code), id) << code;
        const QString name = qv::GetNomeMateriale(code);
        EXPECT_FALSE(name.isEmpty()) << code;
        EXPECT_EQ(name, PrintLanguage().GetText(id)) << code;
    }
    // The sample's print language is English.
    EXPECT_EQ(qv::GetNomeMateriale(1), QStringLiteral("Galvanised steel"));
    // Holds only while the two languages differ in this text; it shows that the name is not taken
    // from the interface language.
    EXPECT_NE(qv::GetNomeMateriale(1), InterfaceLanguage().GetText(26145));
    // Codes around the table's edges: -1 and 0 before it, 8 and 15 at both ends of the gap between
    // 7 and 16, and 18 after the last one. They give id -1 and an empty name.
    for (int code : {0, 8, 15, 18, -1}) {
        EXPECT_EQ(qv::MaterialTextId(code), -1) << code;
        EXPECT_TRUE(qv::GetNomeMateriale(code).isEmpty()) << code;
    }
    // The unit's own materials, as the technical sheet asks for them.
    unit->MatInterno = 3;
    unit->MatEsterno = 1;
    EXPECT_EQ(qv::GetNomeMateriale(unit->MatInterno), PrintLanguage().GetText(26162));
    EXPECT_EQ(qv::GetNomeMateriale(unit->MatEsterno), PrintLanguage().GetText(26145));
}

TEST_F(UnitSmallOpsTest, TheVariantDrawingHasNoOffset)
{
    struct Case {
        int series;
        int split;
        bool variant;
    };
    // The variant rows repeat series 1 without a split, whose plain offset is 1200 below, so a 0
    // there can only come from the variant flag.
    const Case cases[] = {{1, -1, false}, {1, 3, false}, {8, -1, false}, {1, -1, true}, {1, 3, true}, {8, 3, true}};
    for (const Case &c : cases) {
        unit->SERIEMAC = qint16(c.series);
        unit->m_posSplit = c.split;
        const int offset = qv::GetDrawingOffset(*unit, c.variant);
        if (c.variant)
            EXPECT_EQ(offset, 0) << c.series << ' ' << c.split;
        else
            EXPECT_EQ(offset, unit->GetDrawingOffsetImpl()) << c.series << ' ' << c.split;
    }
    // The loop compares the plain offset with the unit's own result, which would also pass if both
    // changed together. These fixed numbers, 1200 for series 1 and 0 for series 8, pin the result
    // itself.
    unit->SERIEMAC = 1;
    unit->m_posSplit = -1;
    EXPECT_EQ(qv::GetDrawingOffset(*unit, false), 1200);
    unit->SERIEMAC = 8;
    EXPECT_EQ(qv::GetDrawingOffset(*unit, false), 0);
}

TEST(UnitTextHelpers, ExtractBetweenTakesTheTextUpToTheNextClosingCharacter)
{
    struct Case {
        const char *text;
        char open, close;
        bool found;
        const char *out;
    };
    // In "a=b=c]" the first "=" opens at index 1 and the search then runs to the "]" at index 5,
    // so the second "=" stays in the result "b=c".
    const Case cases[] = {
        {"[ID = 320]", '=', ']', true, " 320"},
        {"a(b)c(d)", '(', ')', true, "b"},
        {"()", '(', ')', true, ""},
        {"x)y(z", '(', ')', false, "kept"},   // the closing character before the opening one
        {"no brackets", '[', ']', false, "kept"},
        {"[open only", '[', ']', false, "kept"},
        {"a=b=c]", '=', ']', true, "b=c"},
    };
    for (const Case &c : cases) {
        // A marker value: when nothing is found, the output must keep what the caller had in it.
        QString out = QStringLiteral("kept");
        EXPECT_EQ(qv::ExtractBetween(QString::fromLatin1(c.text), QLatin1Char(c.open), QLatin1Char(c.close), out), c.found)
            << c.text;
        EXPECT_EQ(out, QString::fromLatin1(c.out)) << c.text;
    }
}

TEST(UnitTextHelpers, ReadTxpValuesReadsTheFiveHeadLines)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Returns the full path, or an empty string if the file cannot be opened. The local QFile
    // closes on return, so the text is on disk before it is read back.
    const auto write = [&dir](const QString &name, const QString &text, bool utf16) {
        QFile f(dir.filePath(name));
        if (!f.open(QIODevice::WriteOnly))
            return QString();
        if (utf16) {
            QStringEncoder e(QStringEncoder::Utf16LE);
            // The encoder's default flags write no byte order mark, so the reader has to recognise
            // UTF-16 without one.
            f.write(e(text));
        } else {
            f.write(text.toUtf8());
        }
        return f.fileName();
    };
    QString t1, t2, t3, raw;
    double n = -1;
    // As the export writes it: UTF-16, "\n" lines; and an 8-bit file with "\r\n".
    for (bool utf16 : {true, false}) {
        const QString eol = utf16 ? QStringLiteral("\n") : QStringLiteral("\r\n");
        const QString path = write(utf16 ? QStringLiteral("a.txp") : QStringLiteral("b.txp"),
                                   QStringList{QStringLiteral("[ID =   320]"), QStringLiteral("[VERSION = 5.1]"),
                                               QStringLiteral("42.5"), QStringLiteral("[COMPANY = Più]"),
                                               QStringLiteral("[TABLE = OFFERTE]"), QStringLiteral("rest")}
                                       .join(eol),
                                   utf16);
        ASSERT_FALSE(path.isEmpty());
        // Cleared for each round, so the 8-bit file cannot pass on values left by the UTF-16 one.
        t1 = t2 = t3 = raw = QString();
        n = -1;
        EXPECT_TRUE(qv::ReadTxpValues(path, t1, t2, t3, n, raw)) << utf16;
        EXPECT_EQ(t1, QStringLiteral("320"));              // leading blanks removed
        EXPECT_EQ(t2, QStringLiteral(" 5.1"));             // as it stands
        EXPECT_EQ(t3, QStringLiteral(" OFFERTE"));
        EXPECT_DOUBLE_EQ(n, 42.5);
        EXPECT_EQ(raw, QStringLiteral("[COMPANY = Più]")); // unchanged, without its line end
    }
    // A line without its "=": false, the other values read.
    const QString bad = write(QStringLiteral("c.txp"), QStringLiteral("[ID = 1]\nVERSION\nx\n\n[TABLE = T]\n"), false);
    EXPECT_FALSE(qv::ReadTxpValues(bad, t1, t2, t3, n, raw));
    // The outputs still held "320" and 42.5 from the loop, so "1" and 0.0 prove that both were
    // written despite the failure; the third line "x" is no number and reads as 0.
    EXPECT_EQ(t1, QStringLiteral("1"));
    EXPECT_DOUBLE_EQ(n, 0.0);
    // Fewer than five lines, or no file.
    EXPECT_FALSE(qv::ReadTxpValues(write(QStringLiteral("d.txp"), QStringLiteral("[ID = 1]\n[V = 2]\n"), false), t1, t2,
                                   t3, n, raw));
    EXPECT_FALSE(qv::ReadTxpValues(dir.filePath(QStringLiteral("missing.txp")), t1, t2, t3, n, raw));
}

} // namespace
