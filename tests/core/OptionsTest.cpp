/*
 * Checks how configuration text and the rows of a database table fill one process-wide option
 * store, and how a configuration is judged before use. ReadConfigFile sorts entries by section
 * into numbers, texts and lists; AddStandardValues then lays database values over them, so the
 * order of the two calls decides which value stays. GetOptionValue and GetOptionText read the
 * result by exact key. CheckConfigText is stricter than the reader and stores nothing.
 */
#include "core/Options.h"
#include "support/LogCapture.h"
#include "core/SqlDialect.h"
#include "platform/MessageBox.h"
#include "support/TestSupport.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringEncoder>
#include <gtest/gtest.h>

namespace {

// The store outlives a test, so it is emptied on both sides: before, against leftovers of other
// tests, and after, because ConfigCheck below has no fixture and expects to find it empty.
class OptionsTest : public ::testing::Test {
protected:
    void SetUp() override { ResetOptionStore(); }
    void TearDown() override { ResetOptionStore(); }
};

QString key(const char *k) { return QString::fromLatin1(k); }

TEST_F(OptionsTest, BrandSectionSetsCodeAndTexts)
{
    ASSERT_TRUE(ReadConfigFile("[CFGBRAND]\nNAME = Alpha\nEMAIL=a@b.c\n"));
    // The section's presence alone gives the brand code 1; a BRANDCOMPANY entry, as in the second
    // text, sets the code itself. Other entries of the section become texts under the section
    // name, an underscore and the key.
    EXPECT_EQ(GetOptionValue(key("CFGBRAND")), 1.0);
    // The key keeps the space before "=".
    EXPECT_EQ(GetOptionText(key("CFGBRAND_NAME ")), QStringLiteral("Alpha"));
    EXPECT_EQ(GetOptionText(key("CFGBRAND_NAME")), QString());
    EXPECT_EQ(GetOptionText(key("CFGBRAND_EMAIL")), QStringLiteral("a@b.c"));

    ResetOptionStore();
    ASSERT_TRUE(ReadConfigFile("[CFGBRAND]\r\nBRANDCOMPANY=3\r\n"));
    EXPECT_EQ(GetOptionValue(key("CFGBRAND")), 3.0);
}

TEST_F(OptionsTest, NumbersAreReadAsIntegers)
{
    struct Case { const char *value; double expected; };
    // Leading blanks and a sign are accepted and reading stops at the first character that is no
    // digit: 1.9 gives 1 and +17x gives 17. Text without a number gives 0, not the -1 of an absent
    // option, and a leading zero doesn't mean octal.
    const Case cases[] = {{"1.9", 1}, {"abc", 0}, {"-2", -2}, {"  +17x", 17}, {"", 0}, {"0800", 800}};
    for (const auto &c : cases) {
        ResetOptionStore();
        ASSERT_TRUE(ReadConfigFile(QByteArray("[OPZIONI]\nMAXHALETTATO=") + c.value + "\n"));
        EXPECT_EQ(GetOptionValue(key("MAXHALETTATO")), c.expected) << c.value;
    }
}

TEST_F(OptionsTest, SectionsRouteEntries)
{
    const QByteArray text =
        "TOP=5\n"                       // before any header: numeric
        "[MENUITEMTODELETE]\nA=32834\nB=32834\n\n"
        "[SETAHU_CTRLSTOHIDE]\nX=1001\n"
        "[PRINTOFFER]\nFiltro_3=0\n"
        "[REMOTE]\nAGENZIA=  0001  \n"
        "[CLOUD\nACCOUNT=store1\n"    // no closing bracket: section CLOUD
        "[ GENERALE ]\nTEMPLATE=1\nTEMPLATE=2\nSOLO\n";
    ASSERT_TRUE(ReadConfigFile(text));
    // Values are kept in order with their duplicates. The final 0 goes with the blank line that
    // ends this section; the next section has no blank line and gets no such entry.
    EXPECT_EQ(MenuItemsToDelete, (QList<qint32>{32834, 32834, 0}));
    EXPECT_EQ(CtrlsToHide, QList<qint32>{1001});
    // The fallback -9 tells a stored 0 from a missing flag.
    EXPECT_EQ(PrintOfferFlags.value(key("Filtro_3"), -9), 0);
    // Entries of REMOTE are texts with the blanks around them removed, so the zeros of 0001
    // survive. They don't enter the numeric store, as the last check of this test shows.
    EXPECT_EQ(GetOptionText(key("AGENZIA")), QStringLiteral("0001"));
    EXPECT_EQ(GetOptionText(key("ACCOUNT")), QStringLiteral("store1"));
    EXPECT_EQ(GetOptionValue(key("TOP")), 5.0);
    EXPECT_EQ(GetOptionValue(key("TEMPLATE")), 2.0); // last setting wins
    EXPECT_EQ(GetOptionValue(key("SOLO")), 0.0);     // no "=": empty value
    EXPECT_FALSE(OptionValues.contains(key("AGENZIA")));
}

TEST_F(OptionsTest, AbsentOptionsAndExactKeys)
{
    ASSERT_TRUE(ReadConfigFile("[X]\nAUTOCOIL=1\n"));
    // An absent number reads as -1, so a caller can't tell it from an option set to -1. Keys are
    // case-sensitive.
    EXPECT_EQ(GetOptionValue(key("NEVERSET")), -1.0);
    EXPECT_EQ(GetOptionValue(key("autocoil")), -1.0);
    EXPECT_EQ(GetOptionText(key("NEVERSET")), QString());
    // An empty but non-null array is a valid configuration without entries; a null array is a
    // failure.
    EXPECT_TRUE(ReadConfigFile(QByteArray("")));
    EXPECT_FALSE(ReadConfigFile(QByteArray()));
}

TEST_F(OptionsTest, Utf16TextStartingWithAHeaderIsDecoded)
{
    // The encoder writes no byte-order mark by default, so the bytes begin directly with the
    // bracket of the header, as the decoding needs.
    QStringEncoder toUtf16(QStringEncoder::Utf16LE);
    const QByteArray utf16 = toUtf16(QStringLiteral("[REMOTE]\r\nAGENZIA=Città\r\n[N]\r\nVAL=7\r\n"));
    ASSERT_TRUE(ReadConfigFile(utf16));
    EXPECT_EQ(GetOptionText(key("AGENZIA")), QStringLiteral("Città"));
    EXPECT_EQ(GetOptionValue(key("VAL")), 7.0);

    // With a byte-order mark, or an entry first, the text is read as 8-bit and misread.
    ResetOptionStore();
    QByteArray bom("\xFF\xFE");
    // Reading still returns true for misread text: success doesn't mean that the expected keys
    // were found.
    ASSERT_TRUE(ReadConfigFile(bom + utf16));
    EXPECT_EQ(GetOptionValue(key("VAL")), -1.0);
    ResetOptionStore();
    ASSERT_TRUE(ReadConfigFile(toUtf16(QStringLiteral("VAL=7\r\n"))));
    EXPECT_EQ(GetOptionValue(key("VAL")), -1.0);
}

TEST_F(OptionsTest, StandardValuesOverlayTheConfiguration)
{
    // STEPAHU is in both sources and shows that the database wins; TEMPLATE is only here and must
    // survive the overlay.
    ASSERT_TRUE(ReadConfigFile("[GENERALE]\nSTEPAHU=5\nTEMPLATE=1\n"));
    {
        // The inner block ends the life of the query and the database handle before
        // removeDatabase, which Qt requires for a connection no longer in use.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("optstd"));
        db.setDatabaseName(QStringLiteral(":memory:"));
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(qv::sqlFor(q, QStringLiteral("CREATE TABLE [VALORI STANDARD] (ID INTEGER, NOME TEXT, VALORE REAL)"))));
        ASSERT_TRUE(q.exec(qv::sqlFor(q, QStringLiteral("INSERT INTO [VALORI STANDARD] VALUES (1, 'STEPAHU', 10), (2, 'VELFORO', 4.5),"
                                                        " (3, 'CFGBRAND', 1), (4, 'K123456789012345678901234567890123456789012345678XYZ', 2)"))));
        // The result is the number of rows read. Unlike numbers from the text, these keep their
        // fraction, as VELFORO with 4.5 shows.
        EXPECT_EQ(AddStandardValues(db), 4);
        EXPECT_EQ(GetOptionValue(key("STEPAHU")), 10.0);
        EXPECT_EQ(GetOptionValue(key("VELFORO")), 4.5);
        EXPECT_EQ(GetOptionValue(key("TEMPLATE")), 1.0);
        EXPECT_EQ(GetOptionValue(key("CFGBRAND")), 1.0);
        EXPECT_EQ(GetOptionValue(key("K123456789012345678901234567890123456789012345678")), 2.0); // 49 kept
        ASSERT_TRUE(q.exec(qv::sqlFor(q, QStringLiteral("DROP TABLE [VALORI STANDARD]"))));
        qv::MessageBoxRecorder boxes;
        qv::test::LogCapture log;
        // With the table gone the call returns -1, which differs from the 0 or more of a
        // successful read.
        EXPECT_EQ(AddStandardValues(db), -1);
        // The failure is reported: one box for the user, the engine's record naming the table in the log.
        ASSERT_EQ(boxes.boxes().size(), 1);
        EXPECT_FALSE(boxes.boxes()[0].text.contains(QStringLiteral("VALORI STANDARD")));
        EXPECT_TRUE(log.contains(QStringLiteral("VALORI STANDARD"))) << log.text().toStdString();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("optstd"));
}

TEST_F(OptionsTest, SampleMachinesDatabaseHoldsEveryNumericOption)
{
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("optsample"));
        db.setDatabaseName(qv::test::sampleDatabase(QStringLiteral("macchine")));
        // Read-only, so that the test can't alter the shared sample.
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        ASSERT_TRUE(db.open());
        EXPECT_GT(AddStandardValues(db), 300);
        EXPECT_EQ(GetOptionValue(key("VERTXP")), 400.0);
        EXPECT_EQ(GetOptionValue(key("MAXVELSEPARATORE")), 2.5);
        EXPECT_EQ(GetOptionValue(key("SERR_REC_PERCRICIRCOLO")), 0.3);
        EXPECT_EQ(GetOptionValue(key("POSXPACCODWG")), -1.0);
        EXPECT_EQ(GetOptionValue(key("TEMPLATE")), -1.0); // only in the configuration file
    }
    QSqlDatabase::removeDatabase(QStringLiteral("optsample"));
}

} // namespace

namespace {

TEST(ConfigCheck, OnlyAConfigurationWithTheNeededKeysPasses)
{
    // UTF-16 text in the machine's byte order; its case below subtracts one char16_t from the size
    // to leave out the closing null character.
    static const char16_t utf16[] = u"[GENERALE]\nTEMPLATE=0\nCOMPANY=2\n[CLOUD]\nUSOINTERNO=K\n";
    const QByteArray good = "[GENERALE]\nTEMPLATE=1\nCOMPANY=1\n[REMOTE]\nUSOINTERNO=USOINTERNO\nAGENZIA=0001\n[CLOUD]\n\n";
    QByteArray random(600, Qt::Uninitialized);
    // A xorshift generator with a fixed, non-zero start fills the bytes alike on each run; from
    // zero it would produce only zeros.
    quint32 x = 2463534242u;
    for (char &c : random) {
        x ^= x << 13; x ^= x >> 17; x ^= x << 5;
        c = char(x & 0xFF);
    }
    struct Case {
        const char *name;
        QByteArray text;
        // A null pointer marks text that must fail as "not text", at a line the table doesn't
        // state.
        const char *problem; // "" when the text passes
    };
    // The first 41 bytes of the good text end just after the [REMOTE] line. So 40 lack its line
    // end and count as cut, 41 are well formed but lack USOINTERNO, and 56 stop four letters into
    // its value. A cut is reported ahead of a missing key. A header without its bracket and a line
    // without "=" fail here although ReadConfigFile accepts both.
    const Case cases[] = {
        {"sample", good, ""},
        {"crlf and blanks", QByteArray(good).replace("\n", "\r\n"), ""},
        {"utf16", QByteArray(reinterpret_cast<const char *>(utf16), sizeof utf16 - sizeof(char16_t)), ""},
        {"empty", QByteArray(), "empty"},
        {"cut after a header", good.left(40), "the last line has no line end (the file is cut)"},
        // Cut inside the internal-use value: every line well formed, the value wrong.
        {"cut inside a value", good.left(56), "the last line has no line end (the file is cut)"},
        {"cut at a line end", good.left(41), "missing USOINTERNO"},
        {"no company", "[GENERALE]\nTEMPLATE=1\n[REMOTE]\nUSOINTERNO=U\n", "missing COMPANY"},
        {"template not a number", "[GENERALE]\nTEMPLATE=yes\nCOMPANY=1\n[REMOTE]\nUSOINTERNO=U\n", "missing TEMPLATE"},
        {"internal key empty", "[GENERALE]\nTEMPLATE=1\nCOMPANY=1\n[REMOTE]\nUSOINTERNO=\n", "missing USOINTERNO"},
        {"no section", "TEMPLATE=1\nCOMPANY=1\nUSOINTERNO=U\n", "no section"},
        {"line without =", "[GENERALE]\nTEMPLATE=1\nCOMPANY=1\njust words\n[REMOTE]\nUSOINTERNO=U\n", "line 4 is not an entry KEY=VALUE"},
        {"header without bracket", "[GENERALE\nTEMPLATE=1\n", "line 1 is not a section header"},
        {"control character", "[GENERALE]\nTEMPLATE=1\x01\n", "not text (line 2)"},
        {"random bytes", random, nullptr},
    };
    for (const Case &c : cases) {
        QString problem;
        const bool ok = CheckConfigText(c.text, &problem);
        // Three kinds of case: an empty string must pass, a text must match the problem exactly,
        // and null needs just the "not text" beginning.
        if (c.problem && *c.problem == 0) {
            EXPECT_TRUE(ok) << c.name << ": " << problem.toStdString();
        } else {
            EXPECT_FALSE(ok) << c.name;
            if (c.problem)
                EXPECT_EQ(problem, QString::fromLatin1(c.problem)) << c.name;
            else
                EXPECT_TRUE(problem.startsWith(QStringLiteral("not text"))) << c.name << ": " << problem.toStdString();
        }
    }
    // The check reads into nothing.
    EXPECT_EQ(GetOptionValue(QStringLiteral("TEMPLATE")), -1.0);
}

} // namespace
