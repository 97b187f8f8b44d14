#include "core/Options.h"
#include "support/TestSupport.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringEncoder>
#include <gtest/gtest.h>

namespace {

class OptionsTest : public ::testing::Test {
protected:
    void SetUp() override { ResetOptionStore(); }
    void TearDown() override { ResetOptionStore(); }
};

QString key(const char *k) { return QString::fromLatin1(k); }

TEST_F(OptionsTest, BrandSectionSetsCodeAndTexts)
{
    ASSERT_TRUE(ReadConfigFile("[CFGBRAND]\nNAME = Alpha\nEMAIL=a@b.c\n"));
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
    EXPECT_EQ(MenuItemsToDelete, (QList<qint32>{32834, 32834, 0}));
    EXPECT_EQ(CtrlsToHide, QList<qint32>{1001});
    EXPECT_EQ(PrintOfferFlags.value(key("Filtro_3"), -9), 0);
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
    EXPECT_EQ(GetOptionValue(key("NEVERSET")), -1.0);
    EXPECT_EQ(GetOptionValue(key("autocoil")), -1.0);
    EXPECT_EQ(GetOptionText(key("NEVERSET")), QString());
    EXPECT_TRUE(ReadConfigFile(QByteArray("")));
    EXPECT_FALSE(ReadConfigFile(QByteArray()));
}

TEST_F(OptionsTest, Utf16TextStartingWithAHeaderIsDecoded)
{
    QStringEncoder toUtf16(QStringEncoder::Utf16LE);
    const QByteArray utf16 = toUtf16(QStringLiteral("[REMOTE]\r\nAGENZIA=Città\r\n[N]\r\nVAL=7\r\n"));
    ASSERT_TRUE(ReadConfigFile(utf16));
    EXPECT_EQ(GetOptionText(key("AGENZIA")), QStringLiteral("Città"));
    EXPECT_EQ(GetOptionValue(key("VAL")), 7.0);

    // With a byte-order mark, or an entry first, the text is read as 8-bit and misread.
    ResetOptionStore();
    QByteArray bom("\xFF\xFE");
    ASSERT_TRUE(ReadConfigFile(bom + utf16));
    EXPECT_EQ(GetOptionValue(key("VAL")), -1.0);
    ResetOptionStore();
    ASSERT_TRUE(ReadConfigFile(toUtf16(QStringLiteral("VAL=7\r\n"))));
    EXPECT_EQ(GetOptionValue(key("VAL")), -1.0);
}

TEST_F(OptionsTest, StandardValuesOverlayTheConfiguration)
{
    ASSERT_TRUE(ReadConfigFile("[GENERALE]\nSTEPAHU=5\nTEMPLATE=1\n"));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("optstd"));
        db.setDatabaseName(QStringLiteral(":memory:"));
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(QStringLiteral("CREATE TABLE [VALORI STANDARD] (ID INTEGER, NOME TEXT, VALORE REAL)")));
        ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO [VALORI STANDARD] VALUES (1, 'STEPAHU', 10), (2, 'VELFORO', 4.5),"
                                          " (3, 'CFGBRAND', 1), (4, 'K123456789012345678901234567890123456789012345678XYZ', 2)")));
        EXPECT_EQ(AddStandardValues(db), 4);
        EXPECT_EQ(GetOptionValue(key("STEPAHU")), 10.0);
        EXPECT_EQ(GetOptionValue(key("VELFORO")), 4.5);
        EXPECT_EQ(GetOptionValue(key("TEMPLATE")), 1.0);
        EXPECT_EQ(GetOptionValue(key("CFGBRAND")), 1.0);
        EXPECT_EQ(GetOptionValue(key("K123456789012345678901234567890123456789012345678")), 2.0); // 49 kept
        ASSERT_TRUE(q.exec(QStringLiteral("DROP TABLE [VALORI STANDARD]")));
        EXPECT_EQ(AddStandardValues(db), -1);
    }
    QSqlDatabase::removeDatabase(QStringLiteral("optstd"));
}

TEST_F(OptionsTest, SampleMachinesDatabaseHoldsEveryNumericOption)
{
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("optsample"));
        db.setDatabaseName(qv::test::sampleDatabase(QStringLiteral("macchine")));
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
