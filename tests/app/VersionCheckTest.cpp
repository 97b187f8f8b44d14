/*
 * Checks how the program compares the releases of its databases and libraries with its own, and
 * what it does when they differ. The first tests call the release readers and the schema upgrade
 * directly; the later ones alter a fresh Installation with SQL or files, start CCTAApp on it and
 * look at the dialog, the recorded message boxes and the databases afterwards. Where a dialog is
 * expected, its whenModal handler has to be set before InitApplicationData, because the dialog
 * opens inside that call and holds it until the handler closes it.
 */
#include "Installation.h"

#include "app/CTAApp.h"
#include "app/OfferDbUpgrade.h"
#include "app/VersionCheck.h"
#include "core/SqlDialect.h"
#include "core/ui/DlgCheckVersion.h"
#include "platform/MessageBox.h"

#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QSqlDatabase>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <iterator>

namespace {

using qv::test::Installation;
using qv::test::whenModal;

// Also the value that proves an upgrade did not touch a database: the refused and failed upgrades,
// and the backup copy, must still read it.
const QString kOld = QStringLiteral("0.9.0.0");

// Makes the offer database of an installation an older one: a table and a
// column missing, an older release, and one row of data to keep.
void makeOlderOfferDatabase(const Installation &inst)
{
    // The changed currency name tells kept rows from rows copied out of the reference: a table
    // simply replaced by the reference's would lose "Euro kept".
    inst.exec(QStringLiteral("offerte"),
              {QStringLiteral("DROP TABLE OFFERTA_SEZIONI"), QStringLiteral("ALTER TABLE VALUTE DROP COLUMN DESCRIZIONE"),
               QStringLiteral("UPDATE VALUTE SET NOME = 'Euro kept' WHERE IDVALUTA = 11"),
               QStringLiteral("UPDATE VERSIONE SET VERSIONE = '") + kOld + QStringLiteral("'")});
}

// The makers' libraries and programs of the sample installation, in the order of its `VERSIONE DLL` rows.
const char *const kSampleLibraries[] = {"libCLIWraper.so", "libPB3STC.so", "libREcalc.so", "libcalculoaguacaliente.so",
                                        "libcalculoaguafria.so", "libCalcdllPROK.so", "KFLCOIL", "libnicotra.so",
                                        "libziehlabegg.so", "libebmpapst.so", "libpunker.so", "libaeobb32.so",
                                        "libproselecta2_ws.so", "libsirelib.so", "librecuperator.so"};
// Taken from the array so that a new name moves every expected row count with it. The tests find
// library i at grid row 5 + i, after the five databases, so the array order matters as much as its
// length.
constexpr int kLibraryRows = int(std::size(kSampleLibraries));

// Resets the option store on both sides of a test, so that an option written by one, such as the
// interface language, does not reach the next. The tests that start no application use plain TEST
// instead.
class VersionCheckTest : public ::testing::Test {
protected:
    void SetUp() override { ResetOptionStore(); }
    void TearDown() override { ResetOptionStore(); }
};

TEST(ReleaseText, FirstThreeParts)
{
    // The cut is at the third dot, and without one the result is empty: "4.0.0" has only two dots
    // and gives "", while "1.2.3.4.5" loses everything from ".4" on.
    const std::pair<const char *, const char *> cases[] = {
        {"4.0.0.0", "4.0.0"}, {"4.0.0.17", "4.0.0"}, {"4.0.0", ""}, {"1.2.3.4.5", "1.2.3"}, {"", ""}};
    for (const auto &[in, out] : cases)
        EXPECT_EQ(qv::firstThreeParts(QLatin1String(in)), QLatin1String(out)) << in;
}

TEST(ReleaseText, DatabaseCodesInPlaceOfARelease)
{
    // A negative code stands where a release would: -23 without a connection name, -21 for an open
    // database without the VERSIONE table, -22 for that table without a row. The steps below build
    // the database up one stage at a time to meet each.
    EXPECT_EQ(ReadDatabaseVersion(QString(), false), QStringLiteral("-23"));
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("mem_version"));
    db.setDatabaseName(QStringLiteral(":memory:"));
    ASSERT_TRUE(db.open());
    EXPECT_EQ(ReadDatabaseVersion(QStringLiteral("mem_version"), false), QStringLiteral("-21"));
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec(qv::sqlFor(q, QStringLiteral("CREATE TABLE VERSIONE (VERSIONE TEXT)"))));
    EXPECT_EQ(ReadDatabaseVersion(QStringLiteral("mem_version"), false), QStringLiteral("-22"));
    ASSERT_TRUE(q.exec(qv::sqlFor(q, QStringLiteral("INSERT INTO VERSIONE VALUES ('4.0.0.3')"))));
    EXPECT_EQ(ReadDatabaseVersion(QStringLiteral("mem_version"), false), QStringLiteral("4.0.0"));
    EXPECT_EQ(ReadDatabaseVersion(QStringLiteral("mem_version"), true), QStringLiteral("4.0.0.3"));
    db.close();
    // The handle is emptied first because Qt counts a connection as still in use while a
    // QSqlDatabase copy refers to it, and warns when it is removed in that state.
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("mem_version"));
}

TEST(OfferSchemaUpgrade, BringsAnOlderDatabaseToTheReferenceSchemaKeepingItsRows)
{
    Installation inst;
    makeOlderOfferDatabase(inst);
    // The first path is the database to change, the second the reference whose schema it must
    // reach.
    const qv::OfferUpgradeResult r = qv::UpgradeOfferSchema(inst.database(QStringLiteral("offerte")), inst.database(QStringLiteral("Offzap")));
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_TRUE(r.changes.contains(QStringLiteral("table offerta_sezioni")));
    EXPECT_TRUE(r.changes.contains(QStringLiteral("column VALUTE.DESCRIZIONE")));
    EXPECT_EQ(inst.scalar(QStringLiteral("offerte"), QStringLiteral("SELECT NOME FROM VALUTE WHERE IDVALUTA = 11")).toString(),
              QStringLiteral("Euro kept"));
    // The count guards against rows lost or doubled while the missing column is put back.
    EXPECT_EQ(inst.scalar(QStringLiteral("offerte"), QStringLiteral("SELECT COUNT(*) FROM VALUTE")).toInt(), 5);
    EXPECT_EQ(inst.scalar(QStringLiteral("offerte"), QStringLiteral("SELECT VERSIONE FROM VERSIONE")).toString(),
              QStringLiteral(QV_VERSION_STRING));
    // Same schema as the reference now: a second run changes nothing.
    const qv::OfferUpgradeResult again = qv::UpgradeOfferSchema(inst.database(QStringLiteral("offerte")), inst.database(QStringLiteral("Offzap")));
    EXPECT_TRUE(again.ok);
    EXPECT_TRUE(again.changes.isEmpty()) << again.changes.join(QLatin1Char(',')).toStdString();
}

TEST(OfferSchemaUpgrade, AFailingStepLeavesTheDatabaseAsItWas)
{
    Installation inst;
    makeOlderOfferDatabase(inst);
    // The reference asks for a key column the offer database lacks: cannot be added.
    inst.exec(QStringLiteral("Offzap"), {QStringLiteral("CREATE TABLE ZZ_LAST (A INTEGER)")});
    inst.exec(QStringLiteral("offerte"), {QStringLiteral("CREATE TABLE ZZ_LAST (B INTEGER)")});
    // The reference now has A as its key besides B, and the offer database has only B. The upgrade
    // would have to add A, and SQLite's ALTER TABLE refuses to add a PRIMARY KEY column, so this
    // step fails whatever the other steps did.
    inst.exec(QStringLiteral("Offzap"), {QStringLiteral("DROP TABLE ZZ_LAST"), QStringLiteral("CREATE TABLE ZZ_LAST (A INTEGER PRIMARY KEY, B INTEGER)")});
    const qv::OfferUpgradeResult r = qv::UpgradeOfferSchema(inst.database(QStringLiteral("offerte")), inst.database(QStringLiteral("Offzap")));
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.error.isEmpty());
    EXPECT_FALSE(inst.scalar(QStringLiteral("offerte"), QStringLiteral("SELECT name FROM sqlite_master WHERE name = 'OFFERTA_SEZIONI'")).isValid());
    // The release must not move ahead of the schema: a failed upgrade that still wrote the new
    // release would make the database look current.
    EXPECT_EQ(inst.scalar(QStringLiteral("offerte"), QStringLiteral("SELECT VERSIONE FROM VERSIONE")).toString(), kOld);
}

TEST_F(VersionCheckTest, OlderOfferDatabaseIsUpgradedAndTheStartGoesOn)
{
    Installation inst;
    makeOlderOfferDatabase(inst);
    qv::MessageBoxRecorder boxes; // answers Yes to the upgrade question
    // The expectations inside the handler run only if the dialog opens; this flag makes the test
    // fail when it never does.
    bool seen = false;
    whenModal<CDlgCheckVersion>([&](CDlgCheckVersion *dlg) {
        seen = true;
        EXPECT_TRUE(dlg->updateButton()->isVisible());
        // Going on is barred until the upgrade has been tried, and the two buttons swap their
        // states once it succeeds.
        EXPECT_FALSE(dlg->continueButton()->isEnabled());
        // Five databases and the makers' libraries and programs.
        EXPECT_EQ(dlg->grid()->topLevelItemCount(), 5 + kLibraryRows);
        // The click returns only after the question is answered and the upgrade is done, so the
        // lines below can check the outcome at once.
        dlg->updateButton()->click();
        EXPECT_TRUE(dlg->continueButton()->isEnabled());
        EXPECT_FALSE(dlg->updateButton()->isEnabled());
        EXPECT_LE(dlg->m_result, 0);
        // Ends the modal loop; InitApplicationData could not return while the dialog stays open.
        dlg->continueButton()->click();
    });
    CCTAApp app;
    EXPECT_TRUE(app.InitApplicationData()) << boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(seen);
    // One box only, the upgrade question: a successful upgrade adds no message of its own.
    ASSERT_EQ(boxes.boxes().size(), 1);
    EXPECT_EQ(boxes.boxes()[0].title, QStringLiteral("VERSION CHECKING"));
    // The flags may carry an icon and other bits too, so the mask leaves just the set of buttons
    // to compare.
    EXPECT_EQ(boxes.boxes()[0].flags & MB_TYPEMASK, unsigned(MB_YESNO));
    app.ExitInstance();
    EXPECT_EQ(inst.scalar(QStringLiteral("offerte"), QStringLiteral("SELECT VERSIONE FROM VERSIONE")).toString(),
              QStringLiteral(QV_VERSION_STRING));
    EXPECT_EQ(inst.scalar(QStringLiteral("offerte"), QStringLiteral("SELECT NOME FROM VALUTE WHERE IDVALUTA = 11")).toString(),
              QStringLiteral("Euro kept"));
    // COUNT(*) gives a value even for an empty table, so this checks that the table is back, not
    // that it holds rows.
    EXPECT_TRUE(inst.scalar(QStringLiteral("offerte"), QStringLiteral("SELECT COUNT(*) FROM OFFERTA_SEZIONI")).isValid());
    // The backup keeps the database as it was.
    EXPECT_EQ(inst.scalar(QStringLiteral("offerteBkp"), QStringLiteral("SELECT VERSIONE FROM VERSIONE")).toString(), kOld);
}

TEST_F(VersionCheckTest, DeclinedUpgradeStopsTheProgramSayingWhy)
{
    Installation inst;
    makeOlderOfferDatabase(inst);
    qv::MessageBoxRecorder boxes;
    // Answers No to the first box, the upgrade question.
    boxes.script(IDNO);
    whenModal<CDlgCheckVersion>([](CDlgCheckVersion *dlg) {
        dlg->updateButton()->click();
        // A refusal turns the result fatal and the continue button into a cancel button; clicking
        // it closes the dialog and the start fails.
        EXPECT_EQ(dlg->m_result, CDlgCheckVersion::kFatal);
        EXPECT_EQ(dlg->continueButton()->text(), QStringLiteral("Annulla")); // the Italian interface
        dlg->continueButton()->click();
    });
    CCTAApp app;
    EXPECT_FALSE(app.InitApplicationData());
    // Box 0 is the question that was refused, box 1 the reason for stopping, which names the
    // database at fault.
    ASSERT_EQ(boxes.boxes().size(), 2);
    EXPECT_EQ(boxes.boxes()[1].title, QStringLiteral("VERSION CHECKING"));
    EXPECT_TRUE(boxes.boxes()[1].text.contains(QStringLiteral("Database offerte.db")));
    EXPECT_EQ(inst.scalar(QStringLiteral("offerte"), QStringLiteral("SELECT VERSIONE FROM VERSIONE")).toString(), kOld);
    app.ExitInstance();
}

TEST_F(VersionCheckTest, MachinesDatabaseMismatchCannotBeUpgradedAndStops)
{
    Installation inst;
    // Only the release is changed here, not the schema, so the mismatch of the release alone is
    // enough to stop the start.
    inst.exec(QStringLiteral("macchine"), {QStringLiteral("UPDATE VERSIONE SET VERSIONE = '0.9.0.0'")});
    qv::MessageBoxRecorder boxes;
    whenModal<CDlgCheckVersion>([](CDlgCheckVersion *dlg) {
        // With no upgrade to run, the continue button is enabled from the beginning, unlike for an
        // older offer database. Pressing it still ends the start, as the result below shows.
        EXPECT_FALSE(dlg->updateButton()->isVisible());
        EXPECT_TRUE(dlg->continueButton()->isEnabled());
        dlg->continueButton()->click();
    });
    CCTAApp app;
    EXPECT_FALSE(app.InitApplicationData());
    ASSERT_EQ(boxes.boxes().size(), 1);
    EXPECT_TRUE(boxes.boxes()[0].text.contains(QStringLiteral("Database macchine.db")));
    app.ExitInstance();
}

TEST_F(VersionCheckTest, OlderOfferDatabaseWithoutReferenceShowsNoDialogAndStopsOnWhatItLacks)
{
    Installation inst;
    makeOlderOfferDatabase(inst);
    QFile::remove(inst.database(QStringLiteral("Offzap")));
    // Written before the application starts, since the message is compared word for word with its
    // English text.
    qv::WriteProfileString(QStringLiteral("Options"), QStringLiteral("Language"), QStringLiteral("English"));
    qv::MessageBoxRecorder boxes;
    CCTAApp app;
    // Without the reference there is no upgrade to offer, and an offer database
    // that lacks a table the program saves to cannot be used.
    EXPECT_FALSE(app.InitApplicationData());
    ASSERT_EQ(boxes.boxes().size(), 1) << boxes.texts().join(QLatin1Char('|')).toStdString();
    // What is lacking comes one item to a line, the column before the table, and the database is
    // named by its full path.
    EXPECT_EQ(boxes.boxes()[0].text,
              QStringLiteral("The database %1 lacks what the program reads:\ncolumn VALUTE.DESCRIZIONE\ntable offerta_sezioni\nProgram stops now.")
                  .arg(inst.database(QStringLiteral("offerte"))));
    app.ExitInstance();
    qv::WriteProfileString(QStringLiteral("Options"), QStringLiteral("Language"), QStringLiteral("Italiano"));
}


// With every library and program of the sample installation in place, each
// has a row and reports the program's release: the start shows no dialog.
TEST_F(VersionCheckTest, EveryMakerLibraryOfTheSampleReportsTheRelease)
{
    Installation inst;
    for (const char *file : kSampleLibraries) {
        const QString target = inst.root() + QLatin1Char('/') + QLatin1String(file);
        // Some of the files are already in the installation, and QFile::link fails when its target
        // name exists.
        if (!QFileInfo::exists(target))
            ASSERT_TRUE(QFile::link(qv::test::sampleDataRoot() + QLatin1Char('/') + QLatin1String(file), target)) << file;
    }
    qv::MessageBoxRecorder boxes;
    CCTAApp app;
    EXPECT_TRUE(app.InitApplicationData()) << boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.texts().join(QLatin1Char('|')).toStdString();
    // This dialog is never shown; it only gives ListComponentVersions a grid to fill, which can
    // then be read without a modal loop.
    CDlgCheckVersion dlg;
    app.ListComponentVersions(&dlg);
    ASSERT_EQ(dlg.rowCount(), 5 + kLibraryRows);
    for (int i = 0; i < kLibraryRows; ++i) {
        const QTreeWidgetItem *row = dlg.grid()->topLevelItem(5 + i);
        EXPECT_EQ(row->text(0), QStringLiteral("Library file ") + QLatin1String(kSampleLibraries[i]));
        EXPECT_EQ(row->text(2), QStringLiteral(QV_VERSION_STRING)) << kSampleLibraries[i];
        // Column 3 keeps the verdict as a number under Qt::UserRole, 1 for a row that does not
        // count as a mismatch.
        EXPECT_EQ(row->data(3, Qt::UserRole).toInt(), 1) << kSampleLibraries[i];
    }
    app.ExitInstance();
}

TEST_F(VersionCheckTest, LibraryRowsByReleaseOrByDay)
{
    Installation inst;
    // A library file without a release, written today.
    QFile lib(inst.root() + QStringLiteral("/libstandin.so"));
    ASSERT_TRUE(lib.open(QIODevice::WriteOnly));
    lib.write("x");
    lib.close();
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    inst.exec(QStringLiteral("macchine"),
              {QStringLiteral("INSERT INTO [VERSIONE DLL] (NOMEFILE, VERSIONE, DATARIFERIMENTO) VALUES ('libstandin.so', '9.9.9.9', '%1T08:00:00')").arg(today)});
    {
        // The block ends this application, its dialog and its recorder before the second start
        // below, which then counts from an empty recorder.
        qv::MessageBoxRecorder boxes;
        CCTAApp app;
        EXPECT_TRUE(app.InitApplicationData()); // same day: matches, no dialog
        EXPECT_TRUE(boxes.boxes().isEmpty());
        // Without a dialog to fill, the return value is what is left to check: 0 while nothing
        // mismatches.
        EXPECT_EQ(app.ListComponentVersions(nullptr), 0);
        CDlgCheckVersion dlg;
        app.ListComponentVersions(&dlg);
        ASSERT_EQ(dlg.rowCount(), 5 + kLibraryRows + 1);
        // The test installation holds the coil makers' libraries and the KFL
        // program: they match by their releases; the libraries it lacks are
        // not available, which is no mismatch.
        for (int i = 0; i < kLibraryRows; ++i) {
            const QString file = QLatin1String(kSampleLibraries[i]);
            const QTreeWidgetItem *row = dlg.grid()->topLevelItem(5 + i);
            const bool shipped = QFileInfo::exists(inst.root() + QLatin1Char('/') + file);
            EXPECT_EQ(row->text(0), QStringLiteral("Library file ") + file);
            EXPECT_EQ(row->text(1), QStringLiteral("1.0.0.0"));
            // Column 1 is the release asked for, column 2 the one found. An absent file shows the
            // Italian "non disponibile" there and still has the verdict 1.
            EXPECT_EQ(row->text(2), shipped ? QStringLiteral("1.0.0.0") : QStringLiteral("non disponibile")) << file.toStdString();
            EXPECT_EQ(row->data(3, Qt::UserRole).toInt(), 1) << file.toStdString();
        }
        // These two make sure that both outcomes of the loop above, present and absent, really
        // occurred.
        EXPECT_TRUE(QFileInfo::exists(inst.root() + QStringLiteral("/KFLCOIL")));
        EXPECT_FALSE(QFileInfo::exists(inst.root() + QStringLiteral("/libnicotra.so")));
        const QTreeWidgetItem *standin = dlg.grid()->topLevelItem(5 + kLibraryRows);
        EXPECT_EQ(standin->text(0), QStringLiteral("Library file libstandin.so"));
        // A row matched by day shows its date in place of the release 9.9.9.9.
        EXPECT_EQ(standin->text(1), QDate::currentDate().toString(QStringLiteral("dd/MM/yy")));
        EXPECT_EQ(standin->data(3, Qt::UserRole).toInt(), 1);
        app.ExitInstance();
    }
    // A library of another release (its versioned file behind its link) is a
    // mismatch that stops the start; a missing one is not.
    QFile old(inst.root() + QStringLiteral("/libold.so.0.9.0.0"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("x");
    old.close();
    ASSERT_TRUE(QFile::link(old.fileName(), inst.root() + QStringLiteral("/libold.so")));
    // Both rows have no date, which leaves the release as the only thing to compare.
    inst.exec(QStringLiteral("macchine"),
              {QStringLiteral("INSERT INTO [VERSIONE DLL] (NOMEFILE, VERSIONE, DATARIFERIMENTO) VALUES ('libmissing.so', '1.0.0.0', NULL)"),
               QStringLiteral("INSERT INTO [VERSIONE DLL] (NOMEFILE, VERSIONE, DATARIFERIMENTO) VALUES ('libold.so', '1.0.0.0', NULL)")});
    qv::MessageBoxRecorder boxes;
    QString oldFound;
    whenModal<CDlgCheckVersion>([&](CDlgCheckVersion *dlg) {
        // The row is looked up by its text, and its release copied out now, because the dialog is
        // gone once InitApplicationData returns.
        for (int i = 0; i < dlg->rowCount(); ++i)
            if (dlg->grid()->topLevelItem(i)->text(0) == QStringLiteral("Library file libold.so"))
                oldFound = dlg->grid()->topLevelItem(i)->text(2);
        dlg->continueButton()->click();
    });
    CCTAApp app;
    EXPECT_FALSE(app.InitApplicationData());
    // The exact list also shows that libmissing.so, which is absent, and libstandin.so, still
    // matched by its day, are not counted.
    EXPECT_EQ(app.versionMismatches(), QStringList{QStringLiteral("Library file libold.so")});
    EXPECT_EQ(oldFound, QStringLiteral("0.9.0.0"));
    app.ExitInstance();
}

} // namespace
