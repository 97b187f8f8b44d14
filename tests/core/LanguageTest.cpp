#include "core/Language.h"
#include "support/LogCapture.h"
#include "core/SqlDialect.h"
#include "platform/MessageBox.h"
#include "platform/Settings.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <limits>

namespace {

struct Row {
    qint32 id;
    QString text;
};

// Writes a language database with the given tables and rows.
void makeDatabase(const QString &path, const QList<QPair<QString, QList<Row>>> &tables)
{
    const QString name = QStringLiteral("fixture_") + path;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        for (const auto &[table, rows] : tables) {
            ASSERT_TRUE(q.exec(qv::sqlFor(q, QStringLiteral("CREATE TABLE [%1] (IDGRUPPO INTEGER, IDDESCR INTEGER PRIMARY KEY, "
                                                            "DESCR TEXT, DESCR1 TEXT)")
                                                 .arg(table))));
            for (const Row &r : rows) {
                ASSERT_TRUE(q.prepare(qv::sqlFor(q, QStringLiteral("INSERT INTO [%1] VALUES (1, ?, ?, NULL)").arg(table))));
                q.addBindValue(r.id);
                q.addBindValue(r.text);
                ASSERT_TRUE(q.exec());
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

class LanguageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        main = dir.filePath(QStringLiteral("main"));
        extra = dir.filePath(QStringLiteral("extra"));
        QDir().mkpath(main);
        QDir().mkpath(extra);
        qv::WriteProfileString(QStringLiteral("Path"), QStringLiteral("SharedMDBPath"), main);
        qv::WriteProfileString(QStringLiteral("Path"), QStringLiteral("SharedMDBPathMac"), extra);
        makeDatabase(main + QStringLiteral("/language.db"),
                     {{QStringLiteral("Italiano"), {{5, QStringLiteral("main5")}, {6, QStringLiteral("main6")},
                                                    {7, QStringLiteral("main7")}, {8, QString()}}},
                      {QStringLiteral("English"), {{5, QStringLiteral("five")}}}});
    }
    void TearDown() override
    {
        qv::Settings::instance().remove(QStringLiteral("Path"), QStringLiteral("SharedMDBPath"));
        qv::Settings::instance().remove(QStringLiteral("Path"), QStringLiteral("SharedMDBPathMac"));
    }
    void makeExtra()
    {
        makeDatabase(extra + QStringLiteral("/langExtra.db"),
                     {{QStringLiteral("Italiano"), {{5, QStringLiteral("extra5")}, {6, QString()}, {9, QString()}}}});
    }

    QTemporaryDir dir;
    QString main, extra;
    qv::MessageBoxRecorder boxes;
};

TEST_F(LanguageTest, ExtraTextFirstUnlessEmpty)
{
    makeExtra();
    CLanguage lang;
    ASSERT_TRUE(lang.Open(QStringLiteral("Italiano")));
    struct Case {
        qint32 id;
        QString result, out;
    };
    const Case cases[] = {
        {5, QStringLiteral("extra5"), QStringLiteral("extra5")}, // extra wins
        {6, QStringLiteral("main6"), QStringLiteral("main6")},   // empty extra gives way
        {7, QStringLiteral("main7"), QStringLiteral("main7")},   // main only
        {8, QString(), QString()},                                // main row with an empty text
        {9, QString(), QString()},                                // empty extra, no main row
        {4, QString(), QStringLiteral(" ")},                      // in neither
    };
    for (const Case &c : cases) {
        QString out = QStringLiteral("junk");
        EXPECT_EQ(lang.GetText(c.id, out), c.result) << c.id;
        EXPECT_EQ(out, c.out) << c.id;
    }
    EXPECT_TRUE(boxes.boxes().isEmpty());
}

TEST_F(LanguageTest, ClosedInstanceAndFailedOpens)
{
    CLanguage lang;
    QString out;
    EXPECT_EQ(lang.GetText(5, out), QStringLiteral(" "));
    EXPECT_EQ(out, QStringLiteral(" "));

    // A language without a table, or a name that tries to be SQL, does not open.
    for (const QString &name : {QStringLiteral("Deutsch"), QStringLiteral("English]; DROP TABLE [Italiano"), QString()}) {
        boxes.clear();
        qv::test::LogCapture log;
        EXPECT_FALSE(lang.Open(name));
        EXPECT_FALSE(lang.IsOpen());
        // One box in the interface language; the engine's words in the log.
        ASSERT_EQ(boxes.boxes().size(), 1);
        EXPECT_TRUE(boxes.texts().at(0).startsWith(QStringLiteral("Operazione sull'archivio non riuscita.")));
        EXPECT_FALSE(boxes.texts().at(0).contains(QStringLiteral("table")));
        EXPECT_TRUE(log.contains(QStringLiteral("cannot find the input table"))) << log.text().toStdString();
        EXPECT_EQ(lang.GetText(5), QStringLiteral(" "));
    }
    ASSERT_TRUE(lang.Open(QStringLiteral("Italiano")));
    EXPECT_EQ(lang.GetText(7), QStringLiteral("main7"));

    // A missing language database.
    QFile::remove(main + QStringLiteral("/language.db"));
    CLanguage other;
    boxes.clear();
    {
        qv::test::LogCapture log;
        EXPECT_FALSE(other.Open(QStringLiteral("Italiano")));
        EXPECT_EQ(boxes.boxes().size(), 1);
        EXPECT_TRUE(log.contains(QStringLiteral("Could not find file")));
    }
    // The open instance is not touched by opening its language again.
    boxes.clear();
    EXPECT_TRUE(lang.Open(QStringLiteral("Italiano")));
    EXPECT_TRUE(boxes.boxes().isEmpty());
}

TEST_F(LanguageTest, ExtraDatabaseLooksOnlyOnce)
{
    CLanguage lang;
    ASSERT_TRUE(lang.Open(QStringLiteral("Italiano"))); // no extra database yet
    makeExtra();
    ASSERT_TRUE(lang.Open(QStringLiteral("English")));
    ASSERT_TRUE(lang.Open(QStringLiteral("Italiano")));
    EXPECT_EQ(lang.GetText(5), QStringLiteral("main5"));
    CLanguage fresh;
    ASSERT_TRUE(fresh.Open(QStringLiteral("Italiano")));
    EXPECT_EQ(fresh.GetText(5), QStringLiteral("extra5"));

    // An extra database without the language's table: reported, the language table alone serves.
    boxes.clear();
    EXPECT_FALSE(fresh.Open(QStringLiteral("English")));
    EXPECT_FALSE(boxes.boxes().isEmpty());
    EXPECT_TRUE(fresh.IsOpen());
    EXPECT_EQ(fresh.GetText(5), QStringLiteral("five"));
}

// A text not yet read brings the texts 64 ids either side of it with it:
// each answers as its own look-up would, the extra text first; an id
// outside that window is read when asked for (a row added meanwhile is
// found), and ids at the ends of the id range do not overflow.
TEST_F(LanguageTest, TextsReadAroundAnIdAnswerAsEachLookedUpAlone)
{
    const qint32 top = std::numeric_limits<qint32>::max();
    const qint32 bottom = std::numeric_limits<qint32>::min();
    QFile::remove(main + QStringLiteral("/language.db"));
    makeDatabase(main + QStringLiteral("/language.db"),
                 {{QStringLiteral("Italiano"),
                   {{1000, QStringLiteral("mille")}, {936, QStringLiteral("bordo basso")}, {1064, QStringLiteral("bordo alto")},
                    {1010, QStringLiteral("dieci")}, {1020, QString()}, {top, QStringLiteral("ultimo")},
                    {bottom, QStringLiteral("primo")}}}});
    makeDatabase(extra + QStringLiteral("/langExtra.db"),
                 {{QStringLiteral("Italiano"), {{1010, QStringLiteral("dieci proprio")}, {1000, QString()}, {1030, QString()}}}});
    CLanguage lang;
    ASSERT_TRUE(lang.Open(QStringLiteral("Italiano")));
    // Read first: 1000, which brings 936 .. 1064.
    EXPECT_EQ(lang.GetText(1000), QStringLiteral("mille")); // an empty extra text gives way
    // A row added now inside the window read is not seen (the texts read stay
    // for the run, as they did); one outside it is.
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("later"));
        db.setDatabaseName(main + QStringLiteral("/language.db"));
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO Italiano VALUES (1, 1065, 'fuori', NULL)")));
        ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO Italiano VALUES (1, 1050, 'dentro', NULL)")));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("later"));
    struct Case {
        qint32 id;
        QString result, out;
    };
    const Case cases[] = {
        {936, QStringLiteral("bordo basso"), QStringLiteral("bordo basso")}, // the window's first id
        {1064, QStringLiteral("bordo alto"), QStringLiteral("bordo alto")},  // its last
        {1010, QStringLiteral("dieci proprio"), QStringLiteral("dieci proprio")}, // the extra text first
        {1020, QString(), QString()},                                        // an empty text
        {1030, QString(), QString()},                                        // an empty extra text, no row
        {1040, QString(), QStringLiteral(" ")},                              // in neither table
        {1050, QString(), QStringLiteral(" ")},                              // added after the window was read
        {1065, QStringLiteral("fuori"), QStringLiteral("fuori")},            // outside it: read now
        {top, QStringLiteral("ultimo"), QStringLiteral("ultimo")},
        {bottom, QStringLiteral("primo"), QStringLiteral("primo")},
        {top - 1, QString(), QStringLiteral(" ")},
    };
    for (const Case &c : cases) {
        QString out = QStringLiteral("junk");
        EXPECT_EQ(lang.GetText(c.id, out), c.result) << c.id;
        EXPECT_EQ(out, c.out) << c.id;
    }
    EXPECT_TRUE(boxes.boxes().isEmpty());
}

// Instances reading one language file share its connection: closing one
// leaves the other reading; a file put in its place is opened anew by the
// next instance, also while the old one is still open.
TEST_F(LanguageTest, InstancesShareTheFileAndAReplacedFileIsOpenedAnew)
{
    const QString file = main + QStringLiteral("/language.db");
    QFile::remove(file);
    makeDatabase(file, {{QStringLiteral("Italiano"), {{5, QStringLiteral("cinque")}, {500, QStringLiteral("cinquecento")}}}});
    CLanguage first, second;
    ASSERT_TRUE(first.Open(QStringLiteral("Italiano")));
    ASSERT_TRUE(second.Open(QStringLiteral("Italiano")));
    EXPECT_EQ(first.GetText(5), QStringLiteral("cinque"));
    first.Close();
    EXPECT_EQ(first.GetText(5), QStringLiteral(" "));
    EXPECT_EQ(second.GetText(500), QStringLiteral("cinquecento")); // read after the other closed

    QFile::remove(file);
    makeDatabase(file, {{QStringLiteral("Italiano"), {{5, QStringLiteral("nuovo")}}}});
    CLanguage third;
    ASSERT_TRUE(third.Open(QStringLiteral("Italiano")));
    EXPECT_EQ(third.GetText(5), QStringLiteral("nuovo"));
    ASSERT_TRUE(first.Open(QStringLiteral("Italiano")));
    EXPECT_EQ(first.GetText(5), QStringLiteral("nuovo"));
    EXPECT_EQ(second.GetText(5), QStringLiteral("cinque")); // the one open before keeps the file it opened
    EXPECT_TRUE(boxes.boxes().isEmpty());
}

TEST(LanguageSample, InterfaceAndPrintLanguages)
{
    qv::MessageBoxRecorder boxes;
    ASSERT_TRUE(InterfaceLanguage().Open(QStringLiteral("Italiano")));
    ASSERT_TRUE(PrintLanguage().Open(QStringLiteral("English")));
    EXPECT_EQ(InterfaceLanguage().GetText(10400), QStringLiteral("Ventilatore"));
    EXPECT_EQ(PrintLanguage().GetText(10400), QStringLiteral("Fan"));
    EXPECT_EQ(PrintLanguage().GetText(103359), QStringLiteral("Plenum + fan"));
    EXPECT_EQ(InterfaceLanguage().GetText(1), QString());
    CloseLanguages();
    EXPECT_EQ(InterfaceLanguage().GetText(10400), QStringLiteral(" "));
    EXPECT_TRUE(boxes.boxes().isEmpty());
}

} // namespace
