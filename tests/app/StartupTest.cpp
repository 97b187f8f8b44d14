/*
 * Starts the program's application object on a sample installation, or on one damaged on purpose,
 * and checks what the start leaves behind: options, settings, folders, caches, or the one message
 * it stops with. A typical test builds an Installation, changes its files or databases, sets up a
 * MessageBoxRecorder, then runs InitApplicationData or InitInstance and ends with ExitInstance.
 * The order matters, because the change must be in place before the start reads it and the
 * recorder must exist before a message can come. Options, settings and environment variables
 * outlive a single application object, so fixtures and tests put them back. One test runs the
 * built program as a separate process to see its exit code and error stream.
 */
#include "Installation.h"

#include "app/CTAApp.h"
#include "app/CTADoc.h"
#include "app/MainFrame.h"
#include "core/Language.h"
#include "core/Options.h"
#include "core/Secrets.h"
#include "core/SqlDialect.h"
#include "platform/FileCipher.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "platform/Settings.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

using qv::test::Installation;

// Turns a literal into the QString that the settings and option calls take, read as Latin-1, so it
// suits plain ASCII names and not the accented Italian texts, which go through fromUtf8.
QString key(const char *k) { return QString::fromLatin1(k); }

// The options live in a store outside the application object. It is emptied on both sides of a
// test, so that a test sees no option of the one before it and leaves none to the next.
class StartupTest : public ::testing::Test {
protected:
    void SetUp() override { ResetOptionStore(); }
    void TearDown() override
    {
        // Tests move the data root to temporary folders that are gone afterwards; a later test
        // without an installation of its own starts from the sample again.
        qv::setDataRoot(qv::test::sampleDataRoot());
        // One failure case points this setting at a library outside the installation. Left in
        // place, it would make later starts look for that library too.
        qv::Settings::instance().remove(QStringLiteral("Path"), QStringLiteral("PATHRECALC"));
        ResetOptionStore();
    }
};

TEST_F(StartupTest, StartsOnTheSampleInstallation)
{
    // Without these entries the start has to write its own defaults, which are checked below.
    // PrintScaled is set to 0 instead of being removed, to see that the start replaces a value
    // that is already there.
    qv::Settings::instance().remove(key("Path"), key("DocPath"));
    qv::WriteProfileInt(key("Options"), key("PrintScaled"), 0);
    qv::Settings::instance().remove(key("Options"), key("UserName"));
    qv::Settings::instance().remove(key("Options"), key("IDUM"));
    qv::MessageBoxRecorder boxes;
    CCTAApp app;
    ASSERT_TRUE(app.InitInstance()) << boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.texts().join(QLatin1Char('|')).toStdString();
    ASSERT_NE(app.mainFrame(), nullptr);
    EXPECT_EQ(app.mainFrame()->windowTitle(), QStringLiteral("Offerta[*] - Quarvelo"));
    EXPECT_TRUE(app.mainFrame()->isVisible());
    ASSERT_NE(app.document(), nullptr);
    EXPECT_EQ(app.document()->m_transferRow, -1);

    // Configuration file, then the standard values of the machines database.
    EXPECT_EQ(GetOptionValue(key("TEMPLATE")), 1.0);
    EXPECT_EQ(GetOptionText(key("AGENZIA")), QStringLiteral("0001"));
    // MasterDataVariantsOfTheCaches adds a CFGBRAND row to the standard values and expects its 1
    // to be read; on the unchanged sample the option reads 0.
    EXPECT_EQ(GetOptionValue(key("CFGBRAND")), 0.0);
    EXPECT_EQ(GetOptionValue(key("STEPAHU")), 10.0);
    EXPECT_EQ(qv::GetProfileString(key("PATH"), key("INSTALLATION")), qv::dataRoot());

    // Setting defaults.
    EXPECT_EQ(qv::GetProfileString(key("Options"), key("UserName")), QStringLiteral("User"));
    EXPECT_EQ(qv::GetProfileString(key("Options"), key("Language")), QStringLiteral("Italiano"));
    EXPECT_EQ(qv::GetProfileString(key("Options"), key("StampaLang")), QStringLiteral("Italiano"));
    EXPECT_EQ(qv::GetProfileInt(key("Options"), key("IDUM"), 0), 8);
    EXPECT_EQ(qv::GetProfileInt(key("Options"), key("IDUM_PRINT"), 0), 8);
    EXPECT_EQ(qv::GetProfileInt(key("Options"), key("SYSTABLE"), 0), 4);
    // It was 0 before the start, so 1 is the start's own value and not one left from an earlier
    // run.
    EXPECT_EQ(qv::GetProfileInt(key("Options"), key("PrintScaled"), 0), 1);
    EXPECT_EQ(qv::GetProfileString(key("Settings"), key("Version")), QStringLiteral("Rel. ") + QStringLiteral(QV_VERSION_STRING));

    // Documents folders.
    // Stored relative to the home folder where it lies inside it.
    const QString doc = qv::folderSetting(key("DocPath"), QString());
    // folderSetting gives the resolved path, while the profile text below is the stored form.
    // Checking both shows that the stored text is the short form and still leads to the same
    // folder.
    EXPECT_EQ(doc, qv::documentsFolder());
    EXPECT_EQ(qv::GetProfileString(key("Path"), key("DocPath")), qv::storedFolder(qv::documentsFolder()));
    // The folder text ends in a slash, so each name is appended directly. DWG/TEMP checks that a
    // folder inside another one is made as well.
    for (const char *sub : {"PDF", "XML", "REMOTE", "DISJG", "PDFCOMM", "RTF", "RTFCOMM", "BMPPRINT", "DWG", "DWG/TEMP",
                            "SCRIPT", "EXPORT", "MODELLI3D"})
        EXPECT_TRUE(QDir(doc + QLatin1String(sub)).exists()) << sub;
    EXPECT_EQ(qv::folderSetting(key("PDFPATH"), QString()), doc + QStringLiteral("PDF/"));

    // Releases.
    EXPECT_EQ(app.localRelease().text1, QStringLiteral(QV_VERSION_STRING));
    EXPECT_EQ(app.machinesRelease(), QStringLiteral(QV_VERSION_STRING));
    EXPECT_EQ(app.pricesRelease(), QStringLiteral(QV_VERSION_STRING));

    // Every cache.
    EXPECT_EQ(app.optionsPerUserLevel().size(), 8);
    // The entry for section code n stands at index n - 1, so code 21 is found at index 20. The
    // size stays 50 even when the table has more rows, as the test with 60 section types shows.
    EXPECT_EQ(app.sectionTypes().size(), 50);
    EXPECT_EQ(app.sectionTypes()[20].IDDESCR, 10400); // code 21, the fan
    EXPECT_EQ(app.sectionTypes()[21].DIMENSIONIFISSE, 1);
    EXPECT_FALSE(app.sheetThicknesses().isEmpty());
    EXPECT_EQ(app.panels().size(), 5);
    EXPECT_EQ(app.insulations().size(), 3);
    EXPECT_EQ(app.insulations()[0].codice, QStringLiteral("ISOPUR"));
    EXPECT_EQ(app.profiles().size(), 5);
    EXPECT_EQ(app.profiles()[0].codice, QStringLiteral("PRF40"));
    ASSERT_EQ(app.baseFrames().size(), 5);
    for (const infobasdb &b : app.baseFrames()) {
        // Frames with TIPOCOSTO 1 and TIPO 1 carry the marker Currency(-1, 0) and the price value
        // -1 in place of a price. A price that was looked up and not found is marked differently,
        // with Currency(-1, -1).
        if (b.TIPOCOSTO == 1 && b.TIPO == 1) {
            EXPECT_EQ(b.cost, Currency(-1, 0)) << b.IDBASAMENTO;
            EXPECT_EQ(b.priceValue, -1);
        } else {
            EXPECT_GT(b.cost, Currency()) << b.IDBASAMENTO;
        }
        // A frame priced by weight has its price per kg.
        if (b.TIPOCOSTO == 1 && b.TIPO == 2)
            EXPECT_DOUBLE_EQ(b.pricePerKg, 1.6) << b.IDBASAMENTO;
        else
            EXPECT_EQ(b.pricePerKg, 0.0) << b.IDBASAMENTO;
    }
    EXPECT_EQ(app.unitApplications().size(), 3);
    EXPECT_EQ(app.unitApplications()[0].descrizione, QStringLiteral("Comfort")); // interface language
    EXPECT_EQ(qv::InterfaceText(130685), QStringLiteral("Chiudere il programma?"));
    EXPECT_EQ(app.panelMaterials().size(), 6);
    EXPECT_EQ(app.executionKinds().size(), 2);
    // Column 0 is a row's key and column 1 begins its values. The blocks follow one another
    // without a gap: the checked ends 39 and 58 hold the keys 301 and 320, and both differences
    // are 19. An extra row in an earlier block would shift every index after it.
    EXPECT_EQ(app.attenuations()[0][0], 1.0);
    EXPECT_EQ(app.attenuations()[0][1], 600.0);
    EXPECT_EQ(app.attenuations()[5][0], 50.0); // the pack humidifier's rows by depth
    EXPECT_EQ(app.attenuations()[10][0], 55.0);
    EXPECT_EQ(app.attenuations()[13][0], 100.0); // the steam humidifier's row
    EXPECT_EQ(app.attenuations()[14][0], 101.0);
    EXPECT_EQ(app.attenuations()[38][0], 201.0); // the casing panel's row
    EXPECT_EQ(app.attenuations()[39][0], 301.0); // the silencer's first row
    EXPECT_EQ(app.attenuations()[58][0], 320.0);
    EXPECT_EQ(app.attenuations()[59][0], 975800.0); // the fan casing's rows by face area
    EXPECT_EQ(app.attenuations()[63][0], 975804.0);
    EXPECT_EQ(app.attenuations()[64][0], 0.0); // past the last row
    for (double d : app.discounts())
        EXPECT_EQ(d, 0.0);
    EXPECT_GT(app.perdite().RecordCount(), 0);
    // Value reads the current row, so this also checks on which row the start leaves the price
    // list.
    EXPECT_EQ(app.prezzi().Value(2).toString(), QStringLiteral("MDP"));
    // ROEN EST's flag: its calculation library is loaded at start-up.
    EXPECT_EQ(app.MakerFlag(11), 1);
    EXPECT_TRUE(app.recalcLoaded());
    EXPECT_EQ(app.ExitInstance(), 0);
}

TEST_F(StartupTest, UserDocumentFolderIsKeptAndFilled)
{
    QTemporaryDir docs(QCoreApplication::applicationDirPath() + QStringLiteral("/docs-XXXXXX"));
    // The test makes only the temporary folder, not the folder mine inside it, so the start has to
    // create the whole tree below the user's choice.
    qv::WriteProfileString(key("Path"), key("DocPath"), docs.path() + QStringLiteral("/mine/"));
    qv::MessageBoxRecorder boxes;
    {
        CCTAApp app;
        ASSERT_TRUE(app.InitApplicationData());
        app.ExitInstance();
    }
    // A start that put its own default over the user's folder would show here.
    EXPECT_EQ(qv::GetProfileString(key("Path"), key("DocPath")), docs.path() + QStringLiteral("/mine/"));
    EXPECT_TRUE(QDir(docs.path() + QStringLiteral("/mine/DWG/TEMP")).exists());
    EXPECT_EQ(qv::folderSetting(key("RTFPATH"), QString()), docs.path() + QStringLiteral("/mine/RTF/"));
    // The fixture does not reset DocPath, so the test removes it; otherwise the next start would
    // go to a temporary folder that no longer exists.
    qv::Settings::instance().remove(key("Path"), key("DocPath"));
}

// The documents folder in the user's home is stored as "~/...", so the
// profile copied to another user (another home) finds its folders in that
// home; the output folders follow the documents folder, except one the user
// chose in "Configurazione", which stays through every start; a folder
// inside the installation is stored relative to it.
TEST_F(StartupTest, FolderSettingsTravelWithACopiedProfileAndChosenOnesStay)
{
    const QString scratch = QCoreApplication::applicationDirPath();
    QTemporaryDir first(scratch + QStringLiteral("/home-XXXXXX")), second(scratch + QStringLiteral("/home-XXXXXX"));
    ASSERT_TRUE(first.isValid() && second.isValid());
    // Both variables belong to the whole test process. They are kept here and put back at the end,
    // since the starts below change them.
    const QByteArray home = qgetenv("HOME"), documents = qgetenv("QUARVELO_DOCUMENTS");
    // One complete start and exit as the user of the given home. Both variables move together,
    // because the documents folder must lie inside the home for the stored text to begin with "~".
    // The settings are shared by all calls, which is how the same profile reaches another home.
    const auto startIn = [](const QString &homeFolder) {
        qputenv("HOME", QFile::encodeName(homeFolder));
        qputenv("QUARVELO_DOCUMENTS", QFile::encodeName(homeFolder + QStringLiteral("/Documents/Quarvelo")));
        qv::MessageBoxRecorder boxes;
        CCTAApp app;
        EXPECT_TRUE(app.InitApplicationData()) << boxes.texts().join(QLatin1Char('|')).toStdString();
        app.ExitInstance();
    };
    // Reads the text exactly as it is stored, where folderSetting would resolve "~" and "./" into
    // a full path.
    const auto stored = [](const char *k) { return qv::GetProfileString(key("Path"), key(k)); };
    const QStringList keys{key("DocPath"), key("ExportPath"), key("PDFPATH"), key("RTFPATH"), key("DWGPATH"),
                           key("BMPPrintPath"), key("Modelli3DPath"), key("DocPathUsed")};
    // The first start must find no folder from an earlier test, or it would keep that one as the
    // user's choice and not derive the defaults.
    for (const QString &k : keys)
        qv::Settings::instance().remove(key("Path"), k);

    startIn(first.path());
    EXPECT_EQ(stored("DocPath"), QStringLiteral("~/Documents/Quarvelo/"));
    EXPECT_EQ(stored("ExportPath"), QStringLiteral("~/Documents/Quarvelo/EXPORT/"));
    EXPECT_EQ(stored("PDFPATH"), QStringLiteral("~/Documents/Quarvelo/PDF/"));
    // The solid models go to the user's documents too, not into the
    // installation, which another user of its group may not write.
    EXPECT_EQ(stored("Modelli3DPath"), QStringLiteral("~/Documents/Quarvelo/MODELLI3D/"));
    // The user chooses a PDF folder of his own in "Configurazione".
    const QString chosen = first.filePath(QStringLiteral("elsewhere/pdf/"));
    // Written as a full path and not through storedFolder, so no "~" stands in it. It keeps
    // pointing into the first home when the profile is used in the second, which tells it apart
    // from the derived folders.
    qv::WriteProfileString(key("Path"), key("PDFPATH"), chosen);

    // The same profile, another home: every derived folder lies in it, the
    // chosen one stays as chosen.
    startIn(second.path());
    const QString docs = second.path() + QStringLiteral("/Documents/Quarvelo/");
    // The stored "~/Documents/Quarvelo/" is not rewritten between the two starts; only HOME has
    // changed, so the same text must now resolve into the second home.
    EXPECT_EQ(qv::folderSetting(key("DocPath"), QString()), docs);
    EXPECT_EQ(qv::folderSetting(key("ExportPath"), QString()), docs + QStringLiteral("EXPORT/"));
    EXPECT_EQ(qv::folderSetting(key("RTFPATH"), QString()), docs + QStringLiteral("RTF/"));
    EXPECT_TRUE(QDir(docs + QStringLiteral("EXPORT")).exists());
    EXPECT_EQ(stored("PDFPATH"), chosen);

    // A documents folder of the user's choice: the folders that followed the
    // old one follow it; the chosen PDF folder stays.
    const QString mine = second.filePath(QStringLiteral("mine/"));
    // Only DocPath is changed. The RTF and export settings still hold the folders of the previous
    // start, so the next start has to recognise them as derived and move them, while leaving the
    // PDF folder alone.
    qv::WriteProfileString(key("Path"), key("DocPath"), mine);
    startIn(second.path());
    EXPECT_EQ(qv::folderSetting(key("RTFPATH"), QString()), mine + QStringLiteral("RTF/"));
    EXPECT_EQ(qv::folderSetting(key("ExportPath"), QString()), mine + QStringLiteral("EXPORT/"));
    EXPECT_EQ(stored("PDFPATH"), chosen);

    // Inside the installation: relative to it, and back.
    const QString inRoot = qv::dataRoot() + QStringLiteral("/DOC/EXPORT/");
    // A folder below the data root is stored with "./" in place of the root, and resolveFolder has
    // to give back exactly the path that went in.
    EXPECT_EQ(qv::storedFolder(inRoot), QStringLiteral("./DOC/EXPORT/"));
    EXPECT_EQ(qv::resolveFolder(qv::storedFolder(inRoot)), inRoot);
    // A folder in neither the home nor the installation keeps its full path and only gains the
    // closing slash.
    EXPECT_EQ(qv::storedFolder(QStringLiteral("/srv/shared/offers")), QStringLiteral("/srv/shared/offers/"));

    qputenv("HOME", home);
    qputenv("QUARVELO_DOCUMENTS", documents);
    for (const QString &k : keys)
        qv::Settings::instance().remove(key("Path"), k);
}

TEST_F(StartupTest, MissingOrUnreadableConfigurationStopsWithItsMessage)
{
    // The folder is empty: no configuration, and no language database to take the message from.
    QTemporaryDir root;
    qv::setDataRoot(root.path());
    const QString language = qv::GetProfileString(key("Options"), key("Language"));
    // The expected text is the English one. The user's language is read before and written back
    // after the start, because the setting outlives the test.
    qv::WriteProfileString(key("Options"), key("Language"), key("English"));
    qv::MessageBoxRecorder boxes;
    {
        // The inner block destroys the application before the language setting is put back, so the
        // whole shutdown still runs in English.
        CCTAApp app;
        EXPECT_FALSE(app.InitApplicationData());
        EXPECT_EQ(app.ExitInstance(), 0); // the shutdown tolerates a start that stopped early
    }
    qv::WriteProfileString(key("Options"), key("Language"), language);
    ASSERT_EQ(boxes.boxes().size(), 1);
    // No language database there: the program's own text, naming the file.
    EXPECT_EQ(boxes.boxes()[0].text, QStringLiteral("Configuration file not valid.\n%1\nProgram stops now.")
                                         .arg(QDir(root.path()).filePath(QStringLiteral("brenvikmolvera.cfg"))));
    EXPECT_EQ(boxes.boxes()[0].title, QStringLiteral("Quarvelo"));
    // The flags also hold bits for the buttons; the mask leaves only the icon to compare.
    EXPECT_EQ(boxes.boxes()[0].flags & MB_ICONMASK, unsigned(MB_ICONEXCLAMATION));
}

TEST_F(StartupTest, ConfigurationMessagesSpeakTheLanguageOfTheInstallation)
{
    // The %1 stands for the full path of the configuration, which differs with each temporary
    // installation and is filled in at the comparison.
    const struct {
        const char *language;
        const char *message;
    } cases[] = {
        {"Italiano", "File di configurazione non valido.\n%1\nIl programma termina."},
        {"English", "Configuration file not valid.\n%1\nProgram stops now."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.language);
        // A new installation for each language, this time with its language database in place:
        // only the configuration is taken away.
        Installation inst;
        QFile::remove(inst.root() + QStringLiteral("/brenvikmolvera.cfg"));
        qv::WriteProfileString(key("Options"), key("Language"), QLatin1String(c.language));
        qv::MessageBoxRecorder boxes;
        {
            CCTAApp app;
            EXPECT_FALSE(app.InitApplicationData());
            app.ExitInstance();
        }
        // Ends the language state of this pass before the next one begins with another
        // installation and another language.
        CloseLanguages();
        ASSERT_EQ(boxes.boxes().size(), 1) << boxes.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(boxes.boxes()[0].text,
                  QString::fromUtf8(c.message).arg(QDir::toNativeSeparators(inst.root() + QStringLiteral("/brenvikmolvera.cfg"))));
    }
    qv::Settings::instance().remove(key("Options"), key("Language"));
}

// A start-up failure: what is changed in the installation and the one message it gives.
struct Failure {
    // Becomes the end of the generated test's name, so it must be unique in the list and consist
    // of letters, digits and underscores.
    const char *name;
    // Runs on the finished installation before the application object is made, so the start finds
    // the damage already there.
    std::function<void(Installation &)> change;
    // Compared with the beginning of the text only. Where a database does not open, the middle is
    // the path of the temporary installation, which differs from run to run.
    const char *message;
    // Compared with the end of the text. For a missing offer database the message begins with
    // "Impossibile aprire l'archivio /" and ends with "/offerte.db", with the temporary path
    // between them.
    const char *names = ""; // what the message names (the database that did not open)
};

class StartupFailureTest : public StartupTest, public ::testing::WithParamInterface<Failure> {};

// The first failure must stop the start with a single box. Two boxes would mean that it went on
// after the first one, or that a lower layer spoke up as well.
TEST_P(StartupFailureTest, StopsWithItsMessage)
{
    Installation inst;
    GetParam().change(inst);
    qv::MessageBoxRecorder boxes;
    CCTAApp app;
    EXPECT_FALSE(app.InitApplicationData());
    // One box; the engine's error records go to the log, not on screen.
    ASSERT_EQ(boxes.boxes().size(), 1) << boxes.texts().join(QLatin1Char('|')).toStdString();
    // Texts of the database layer, recognised by these two words, must not reach the user in any
    // box.
    for (const QString &text : boxes.texts())
        EXPECT_FALSE(text.contains(QStringLiteral("OLE DB")) || text.contains(QStringLiteral("Description")))
            << text.toStdString();
    // In the interface language (Italian), naming what failed.
    EXPECT_TRUE(boxes.boxes().last().text.startsWith(QString::fromUtf8(GetParam().message)))
        << boxes.boxes().last().text.toStdString();
    EXPECT_TRUE(boxes.boxes().last().text.endsWith(QString::fromUtf8(GetParam().names)));
    EXPECT_EQ(boxes.boxes().last().title, QStringLiteral("Quarvelo"));
    // The shutdown has to work for a start that stopped at any stage: before the first database,
    // between two of them, or with all open and the library missing.
    EXPECT_EQ(app.ExitInstance(), 0);
}

void removeDb(Installation &i, const char *name) { QFile::remove(i.database(QLatin1String(name))); }

// The cases take away one thing at a time, in the order file, table, row, library. Each
// installation is otherwise whole, so the message can only come from that one change. The cases
// for a database that cannot be opened share the same beginning and are told apart by the file
// name at the end.
INSTANTIATE_TEST_SUITE_P(
    Cases, StartupFailureTest,
    ::testing::Values(
        Failure{"NoCommonDatabase", [](Installation &i) { removeDb(i, "commoninfo"); }, "Impossibile aprire l'archivio /",
                "/commoninfo.db"},
        Failure{"NoMachinesDatabase", [](Installation &i) { removeDb(i, "macchine"); }, "Impossibile aprire l'archivio /",
                "/macchine.db"},
        Failure{"NoOfferDatabase", [](Installation &i) { removeDb(i, "offerte"); }, "Impossibile aprire l'archivio /",
                "/offerte.db"},
        Failure{"FolderInPlaceOfTheOfferDatabase",
                [](Installation &i) {
                    // The file has to go first, since a folder cannot be made under a name that is
                    // taken. The path then exists but cannot be opened as a database, which a mere
                    // test for existence would miss.
                    removeDb(i, "offerte");
                    QDir().mkpath(i.database(QStringLiteral("offerte")));
                },
                "Impossibile aprire l'archivio /", "/offerte.db"},
        Failure{"DamagedOfferDatabase",
                [](Installation &i) {
                    // The schema page's contents overwritten, the file header kept.
                    QFile f(i.database(QStringLiteral("offerte")));
                    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
                    // SQLite's file header is the first 100 bytes, and it stays, so the file still
                    // looks like a database. The write covers offsets 100 to 4095, since 100 +
                    // 3996 = 4096, and the damage appears only when the schema is read.
                    f.seek(100);
                    f.write(QByteArray(3996, '\xA5'));
                },
                "Impossibile aprire l'archivio /",
                "/offerte.db\nL'archivio è danneggiato: ripristinarne una copia di sicurezza."},
        Failure{"NoTemplateDatabase", [](Installation &i) { removeDb(i, "template"); }, "Impossibile aprire l'archivio /",
                "/template.db"},
        Failure{"NoPricesDatabase", [](Installation &i) { removeDb(i, "prezzi"); }, "Impossibile aprire l'archivio /",
                "/prezzi.db"},
        Failure{"NoLanguageDatabase", [](Installation &i) { removeDb(i, "language"); }, "Impossibile aprire l'archivio /",
                "/language.db"},
        Failure{"NoOptionLevels",
                [](Installation &i) { i.exec(QStringLiteral("macchine"), {QStringLiteral("DELETE FROM [OPZIONI PER LIVELLO UTENTE]")}); },
                "Configurazione delle opzioni per livello utente non trovata."},
        Failure{"NoCurrencies",
                [](Installation &i) { i.exec(QStringLiteral("offerte"), {QStringLiteral("DROP TABLE VALUTE")}); },
                "Valute non trovate."},
        Failure{"NoCalculationLibrary",
                [](Installation &i) {
                    // Without the library (and without its release row).
                    i.exec(QStringLiteral("macchine"), {QStringLiteral("UPDATE COSTRUTTORI SET FLAG11 = 1"),
                                                        QStringLiteral("DELETE FROM [VERSIONE DLL] WHERE NOMEFILE = 'libREcalc.so'")});
                    // FLAG11 is set to 1 above so that the start wants this library; with the file
                    // and its release row gone, loading it is the step that fails.
                    QFile::remove(i.root() + QStringLiteral("/libREcalc.so"));
                },
                "Impossibile caricare la libreria di calcolo REcalc.dll."},
        Failure{"CalculationLibraryOutsideTheInstallation",
                [](Installation &i) {
                    i.exec(QStringLiteral("macchine"), {QStringLiteral("UPDATE COSTRUTTORI SET FLAG11 = 1")});
                    // The setting names a library by a path that climbs out of the installation.
                    // The start must refuse it, and the message repeats the setting as it was
                    // written. The fixture's TearDown removes the setting.
                    qv::WriteProfileString(QStringLiteral("Path"), QStringLiteral("PATHRECALC"), QStringLiteral("../../usr/lib/libc"));
                },
                "Impossibile caricare la libreria di calcolo ../../usr/lib/libc."}),
    [](const ::testing::TestParamInfo<Failure> &info) { return std::string(info.param.name); });

// --- broken installations ------------------------------------------------------

// Replaces the installation's configuration with bytes enciphered with a phrase
// (the installation's own when none is given), or with the bytes as they are.
void writeConfiguration(Installation &i, const QByteArray &plain, const QByteArray &phrase = {}, bool encipher = true)
{
    const QString cfg = i.root() + QStringLiteral("/brenvikmolvera.cfg");
    // Removed first so that the write makes a new file; opening the old path for writing would go
    // through a link if one stood there.
    QFile::remove(cfg);
    QByteArray bytes = plain;
    // The cipher works in place, on the copy and not on the caller's bytes. An empty phrase means
    // the installation's own, which gives a file that deciphers correctly; another phrase gives
    // one that deciphers to nonsense.
    if (encipher)
        ASSERT_TRUE(qv::Rc4Md5Crypt(phrase.isEmpty() ? qv::mainConfigPassPhrase() : phrase, bytes));
    QFile f(cfg);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Cuts the installation's enciphered configuration to its first n bytes (the
// cipher is a stream cipher: the cut file deciphers to the cut text).
void cutConfiguration(Installation &i, qint64 n)
{
    QFile f(i.root() + QStringLiteral("/brenvikmolvera.cfg"));
    // The callers count their cut points in this very text. If the sample's configuration changes,
    // this stops the test before it cuts at a place that means something else.
    ASSERT_EQ(f.size(), 220); // the sample's configuration (its user code, its account lines at the end)
    ASSERT_TRUE(f.resize(n));
}

// A complete configuration in plain text. The lines before the internal-use key take 11 + 11 + 10
// + 9 = 41 bytes, so its first 40 bytes end just after "[REMOTE]" and lack that key.
const QByteArray kGoodConfig = "[GENERALE]\nTEMPLATE=1\nCOMPANY=1\n[REMOTE]\nUSOINTERNO=USOINTERNO\nAGENZIA=0001\n";

// The texts of the stops, in the sample's Italian.
QString configNotValid(const Installation &i)
{
    // The text for a path that cannot be read as a file: it is missing, or a folder or a FIFO
    // stands there. Contents that were read but make no sense give the text of configNotRead.
    return QStringLiteral("File di configurazione non valido.\n%1\nIl programma termina.").arg(i.root() + QStringLiteral("/brenvikmolvera.cfg"));
}
// The text for a configuration whose bytes were read but do not decipher to one with a complete
// internal-use key.
QString configNotRead(const Installation &i)
{
    return QStringLiteral("File di configurazione non trovato o non valido.\n%1\nIl programma termina.")
        .arg(i.root() + QStringLiteral("/brenvikmolvera.cfg"));
}
// The text names both places where the phrase is looked for, the key file and the environment
// variable. A case that expects it therefore works only while the variable is not set.
QString noPassPhrase(const Installation &i)
{
    return QStringLiteral("Nessuna chiave per il file di configurazione %1.\nCercata in: %2, QUARVELO_CONFIG_PASSPHRASE\nIl programma termina.")
        .arg(i.root() + QStringLiteral("/brenvikmolvera.cfg"), i.root() + QStringLiteral("/quarvelo.key"));
}
// The text for a database that opens but lacks a table or column. What is missing is named in
// English words, as "table X" or "column X.Y", inside the Italian sentence.
QString lacks(const Installation &i, const char *db, const QString &what)
{
    return QStringLiteral("Nell'archivio %1 manca quanto il programma legge:\n%2\nIl programma termina.").arg(i.database(QLatin1String(db)), what);
}

// Leaves something at the path that exists but cannot be read as a file.
void replaceWithFolder(const QString &path)
{
    QFile::remove(path);
    ASSERT_TRUE(QDir().mkpath(path));
}

// Opening a FIFO for reading waits until some process opens it for writing, and none does here. A
// start that opened it like an ordinary file would hang, which the time limits of the tests would
// show.
void replaceWithFifo(const QString &path)
{
    QFile::remove(path);
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
}

// Like Failure, but the expected text is compared whole. It contains the path of the temporary
// installation, so it is built by a function once the installation exists.
struct Broken {
    const char *name;
    std::function<void(Installation &)> change;
    std::function<QString(const Installation &)> message;
};

// The expected texts are Italian, so the interface language is fixed for the test and the previous
// one put back. The base class resets first and last, with the language change inside.
class BrokenInstallationTest : public StartupTest, public ::testing::WithParamInterface<Broken> {
protected:
    void SetUp() override
    {
        StartupTest::SetUp();
        m_language = qv::GetProfileString(key("Options"), key("Language"));
        qv::WriteProfileString(key("Options"), key("Language"), key("Italiano"));
    }
    void TearDown() override
    {
        qv::WriteProfileString(key("Options"), key("Language"), m_language);
        StartupTest::TearDown();
    }
    QString m_language;
};

// Runs the whole InitInstance and not just the loading of the data, to see that a broken
// installation never gets as far as a main window.
TEST_P(BrokenInstallationTest, StopsAtOnceWithItsMessage)
{
    Installation inst;
    GetParam().change(inst);
    qv::MessageBoxRecorder boxes;
    QElapsedTimer timer;
    timer.start();
    {
        CCTAApp app;
        EXPECT_FALSE(app.InitInstance());
        EXPECT_EQ(app.mainFrame(), nullptr);
        EXPECT_EQ(app.ExitInstance(), 0);
    }
    // The limit is in milliseconds. It is far above what an early stop needs and catches a start
    // that waits on a FIFO.
    EXPECT_LT(timer.elapsed(), 5000);
    ASSERT_EQ(boxes.boxes().size(), 1) << boxes.texts().join(QLatin1Char('|')).toStdString();
    // An expected text ending in a line end is the beginning of a longer list.
    const QString expected = GetParam().message(inst);
    // Just the empty template database needs this: its message lists every table, and the test
    // fixes the first one alone.
    if (expected.endsWith(QLatin1Char('\n')))
        EXPECT_TRUE(boxes.boxes()[0].text.startsWith(expected)) << boxes.boxes()[0].text.toStdString();
    else
        EXPECT_EQ(boxes.boxes()[0].text, expected);
    EXPECT_EQ(boxes.boxes()[0].title, QStringLiteral("Quarvelo"));
    // A configuration that was not read leaves no option behind.
    if (boxes.boxes()[0].text.startsWith(QStringLiteral("File di configurazione"))) {
        // kGoodConfig carries both keys, so the plain-text and the wrongly enciphered cases would
        // show here if values of a refused configuration were kept.
        EXPECT_EQ(GetOptionText(key("USOINTERNO")), QString());
        EXPECT_EQ(GetOptionText(key("AGENZIA")), QString());
    }
}

// The cases go from the outside in: first the configuration file, then the key that deciphers it,
// then the tables and columns of databases that open without trouble. A start checks in that order
// too, so a case further down needs everything above it intact.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenInstallationTest,
    ::testing::Values(
        Broken{"EmptyConfiguration", [](Installation &i) { writeConfiguration(i, QByteArray(), {}, false); }, configNotRead},
        Broken{"TruncatedConfiguration", [](Installation &i) { writeConfiguration(i, kGoodConfig.left(40)); }, configNotRead},
        Broken{"RandomConfiguration",
               [](Installation &i) {
                   QByteArray random(700, Qt::Uninitialized);
                   // A xorshift generator with a fixed start value: the 700 bytes look random but
                   // are the same in every run, so a failure can be repeated.
                   quint32 x = 88172645u;
                   for (char &c : random) {
                       x ^= x << 13; x ^= x >> 17; x ^= x << 5;
                       c = char(x & 0xFF);
                   }
                   // Written without enciphering; the program deciphers them all the same and must
                   // notice that no configuration comes out.
                   writeConfiguration(i, random, {}, false);
               },
               configNotRead},
        Broken{"PlainTextConfiguration", [](Installation &i) { writeConfiguration(i, kGoodConfig, {}, false); }, configNotRead},
        Broken{"WronglyEncipheredConfiguration",
               [](Installation &i) { writeConfiguration(i, kGoodConfig, "not the installation phrase"); }, configNotRead},
        Broken{"ConfigurationWithoutTheInternalUseKey",
               [](Installation &i) { writeConfiguration(i, "[GENERALE]\nTEMPLATE=1\nCOMPANY=1\n[REMOTE]\nAGENZIA=0001\n"); },
               configNotRead},
        Broken{"FolderInPlaceOfTheConfiguration",
               [](Installation &i) { replaceWithFolder(i.root() + QStringLiteral("/brenvikmolvera.cfg")); }, configNotValid},
        Broken{"FifoInPlaceOfTheConfiguration",
               [](Installation &i) { replaceWithFifo(i.root() + QStringLiteral("/brenvikmolvera.cfg")); }, configNotValid},
        Broken{"NoKeyFile", [](Installation &i) { QFile::remove(i.root() + QStringLiteral("/quarvelo.key")); }, noPassPhrase},
        Broken{"FolderInPlaceOfTheKeyFile", [](Installation &i) { replaceWithFolder(i.root() + QStringLiteral("/quarvelo.key")); },
               noPassPhrase},
        Broken{"FifoInPlaceOfTheKeyFile", [](Installation &i) { replaceWithFifo(i.root() + QStringLiteral("/quarvelo.key")); },
               noPassPhrase},
        Broken{"NoOfferTable", [](Installation &i) { i.exec(QStringLiteral("offerte"), {QStringLiteral("DROP TABLE OFFERTE")}); },
               [](const Installation &i) { return lacks(i, "offerte", QStringLiteral("table OFFERTE")); }},
        Broken{"NoOfferRowsTable",
               [](Installation &i) { i.exec(QStringLiteral("offerte"), {QStringLiteral("DROP TABLE OFFERTE_RIGHE")}); },
               [](const Installation &i) { return lacks(i, "offerte", QStringLiteral("table OFFERTE_RIGHE")); }},
        Broken{"NoOfferColumn",
               [](Installation &i) { i.exec(QStringLiteral("offerte"), {QStringLiteral("ALTER TABLE OFFERTE DROP COLUMN Garanzia")}); },
               [](const Installation &i) { return lacks(i, "offerte", QStringLiteral("column OFFERTE.Garanzia")); }},
        // A table spelled in other capitals is the same table; a view in a
        // table's place is read as the table is.
        Broken{"NoColumnOfATableInOtherCapitals",
               [](Installation &i) {
                   // SQLite ignores case in table names, so a direct rename from OFFERTE to
                   // offerte would meet the table itself as one that already exists. The name in
                   // between avoids that. The message still uses the capitals the program asks
                   // with.
                   i.exec(QStringLiteral("offerte"), {QStringLiteral("ALTER TABLE OFFERTE RENAME TO offerte_renamed"),
                                                      QStringLiteral("ALTER TABLE offerte_renamed RENAME TO offerte"),
                                                      QStringLiteral("ALTER TABLE offerte DROP COLUMN Garanzia")});
               },
               [](const Installation &i) { return lacks(i, "offerte", QStringLiteral("column OFFERTE.Garanzia")); }},
        Broken{"NoColumnOfAViewInATablesPlace",
               [](Installation &i) {
                   // The column is dropped before the view is made, so SELECT * no longer yields
                   // it. The check has to look at the view's columns instead of reporting the
                   // whole table as missing.
                   i.exec(QStringLiteral("offerte"), {QStringLiteral("ALTER TABLE OFFERTE RENAME TO OFFERTE_STORED"),
                                                      QStringLiteral("ALTER TABLE OFFERTE_STORED DROP COLUMN Garanzia"),
                                                      QStringLiteral("CREATE VIEW OFFERTE AS SELECT * FROM OFFERTE_STORED")});
               },
               [](const Installation &i) { return lacks(i, "offerte", QStringLiteral("column OFFERTE.Garanzia")); }},
        Broken{"NoStandardValues",
               [](Installation &i) { i.exec(QStringLiteral("macchine"), {QStringLiteral("DROP TABLE [VALORI STANDARD]")}); },
               [](const Installation &i) { return lacks(i, "macchine", QStringLiteral("table VALORI STANDARD")); }},
        Broken{"NoPriceColumn",
               [](Installation &i) { i.exec(QStringLiteral("prezzi"), {QStringLiteral("ALTER TABLE PREZZI DROP COLUMN DESCRIZIONE")}); },
               [](const Installation &i) { return lacks(i, "prezzi", QStringLiteral("column PREZZI.DESCRIZIONE")); }},
        Broken{"EmptyTemplateDatabase",
               [](Installation &i) {
                   // SQLite takes a file of zero bytes as a valid database without tables. It
                   // therefore opens, and the stop comes from the check of its contents and not
                   // from the opening.
                   QFile::remove(i.database(QStringLiteral("template")));
                   QFile f(i.database(QStringLiteral("template")));
                   ASSERT_TRUE(f.open(QIODevice::WriteOnly));
               },
               [](const Installation &i) {
                   // Every table is missing: the list begins with the first by name.
                   const QString text = lacks(i, "template", QStringLiteral("table BASAMENTO ESECUTIVO"));
                   // Keeps the text up to and including its second line end, that is the sentence
                   // with the path and the first missing table. The line end that remains tells
                   // the test to compare this as a beginning.
                   return text.left(text.indexOf(QLatin1Char('\n'), text.indexOf(QLatin1Char('\n')) + 1) + 1);
               }}),
    [](const ::testing::TestParamInfo<Broken> &info) { return std::string(info.param.name); });

// The program itself on a broken installation, headless: the message on the
// diagnostic stream, exit code 1, within seconds.
TEST(BrokenInstallationProgram, ExitsWithCodeOneAndItsMessage)
{
    // The program is expected beside the sample data folder. The test stops here if it was not
    // built, since no case could say anything then.
    const QString program = qv::test::sampleDataRoot() + QStringLiteral("/../quarvelo");
    ASSERT_TRUE(QFileInfo(program).isExecutable()) << program.toStdString();
    // The names appear in failure messages, and "table" is also compared below to decide whether a
    // settings file is expected. In the cuts, the key's line begins after 41 bytes: 56 - 41 = 15
    // characters give "USOINTERNO=USOI" and 60 - 41 = 19 give "USOINTERNO=USOINTER". Both keep the
    // key with a value that is only partly there.
    const Broken cases[] = {
        {"fifo", [](Installation &i) { replaceWithFifo(i.root() + QStringLiteral("/brenvikmolvera.cfg")); }, configNotValid},
        {"random", [](Installation &i) { writeConfiguration(i, "\x8f\x01\x93zz\x02", {}, false); }, configNotRead},
        // Cut inside the internal-use key's value: "USOINTERNO=USOI" and "USOINTERNO=USOINTER".
        {"cut56", [](Installation &i) { cutConfiguration(i, 56); }, configNotRead},
        {"cut60", [](Installation &i) { cutConfiguration(i, 60); }, configNotRead},
        {"key", [](Installation &i) { QFile::remove(i.root() + QStringLiteral("/quarvelo.key")); }, noPassPhrase},
        {"table", [](Installation &i) { i.exec(QStringLiteral("offerte"), {QStringLiteral("DROP TABLE OFFERTE_RIGHE")}); },
         [](const Installation &i) { return lacks(i, "offerte", QStringLiteral("table OFFERTE_RIGHE")); }},
    };
    for (const Broken &c : cases) {
        Installation inst;
        c.change(inst);
        // An empty home for each case, so that a settings file found afterwards was written by
        // this very run and the user's own settings are not touched.
        QTemporaryDir home;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Lets Qt run without a display, so the test also works on a machine with no screen.
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("QUARVELO_DATA_ROOT"), inst.root());
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("QUARVELO_DOCUMENTS"), home.filePath(QStringLiteral("Documents")));
        // A phrase inherited from the environment would stand in for the removed key file, and the
        // "key" case would not stop.
        env.remove(QStringLiteral("QUARVELO_CONFIG_PASSPHRASE"));
        QProcess p;
        p.setProcessEnvironment(env);
        QElapsedTimer timer;
        timer.start();
        p.start(program, {});
        // Two limits: the wait gives up after 20 seconds, so that a hanging program ends the test,
        // and a program that ends but took more than 10 is reported below.
        ASSERT_TRUE(p.waitForFinished(20000)) << c.name;
        EXPECT_LT(timer.elapsed(), 10000) << c.name;
        // After a crash the exit code means nothing, so the way the program ended is checked as
        // well.
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << c.name;
        EXPECT_EQ(p.exitCode(), 1) << c.name;
        const QString err = QString::fromLocal8Bit(p.readAllStandardError());
        // Without a screen the box is written to the error stream, with its title after a fixed
        // mark. The search is for a part of the stream, because other lines may stand around it.
        EXPECT_TRUE(err.contains(QStringLiteral("[message box] Quarvelo: ") + c.message(inst))) << c.name << ": " << err.toStdString();
        // The settings file the program made (it writes settings before it opens
        // the databases, none before the configuration is read) is its owner's alone.
        const QString settings = home.filePath(QStringLiteral("config/Molvera/Quarvelo.conf"));
        const bool written = QFileInfo::exists(settings);
        // The "table" case alone has a configuration that can be read, so it alone gets as far as
        // writing settings. In the other cases even the existence of the file would be wrong.
        EXPECT_EQ(written, QLatin1String(c.name) == QLatin1String("table")) << c.name;
        struct stat st {};
        if (written) {
            ASSERT_EQ(::stat(QFile::encodeName(settings).constData(), &st), 0) << c.name;
            // The mask removes the file type and the special bits; 0600 means that the owner reads
            // and writes and nobody else does either.
            EXPECT_EQ(st.st_mode & 0777, 0600u) << c.name;
        }
    }
}

// Sets a file's time of last change (the time of its access with it).
void setFileTime(const QString &file, qint64 secondsSinceEpoch)
{
    // The first entry is the access time and the second the modification time. Both have zero
    // nanoseconds, so setting the same second again gives exactly the same time.
    const timespec times[2] = {{time_t(secondsSinceEpoch), 0}, {time_t(secondsSinceEpoch), 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(file).constData(), times, 0), 0) << file.toStdString();
}

// The order counts: the test compares the list of checked databases with this one, entry by entry,
// so it must be the order in which the start looks at them.
const char *const kStampedDatabases[] = {"commoninfo", "macchine", "offerte", "template", "prezzi", "language"};

// The start looks at a database's tables and columns only while its file is
// not in the state of the last check that found it whole: a change of the
// schema (even one that leaves the file's size and time as they were),
// another file in its place, or a file whose time is not yet two seconds
// behind the clock is checked again, with the check's own message.
struct SchemaCheckCase {
    const char *name;
    // Gets the time the files were given at the beginning, so that a case can change a database
    // and then hide the change from a comparison of times.
    std::function<void(Installation &, qint64 stamped)> change;
    QStringList checked;    // the databases the start after the change looks at
    // The offer database is the one the message is expected to name, so a case with a text here
    // has to damage that one.
    const char *lacks;      // what its message names ("" the start goes on)
    // A database that failed its check, or whose time cannot be relied on, appears here again; one
    // that was found whole does not.
    QStringList checkedNext; // the databases the start after it looks at
};

class SchemaCheckStampTest : public StartupTest, public ::testing::WithParamInterface<SchemaCheckCase> {};

// Four starts on the same installation: the first checks all databases, the second none, the third
// only what the case has changed, and the fourth shows whether the third one's check was
// remembered.
TEST_P(SchemaCheckStampTest, AnUnchangedDatabaseIsNotCheckedAgainAndAChangedOneAlways)
{
    Installation inst;
    // The installation's files an hour old, as an installed program's are.
    const qint64 stamped = QDateTime::currentSecsSinceEpoch() - 3600;
    // A file written just now would not yet count as settled, because its time must lie at least
    // two seconds behind the clock. The second start would then check everything again.
    for (const char *db : kStampedDatabases)
        ASSERT_NO_FATAL_FAILURE(setFileTime(inst.database(QLatin1String(db)), stamped));
    // A start and exit that returns an empty text on success and the messages otherwise, and
    // passes out the names of the databases it looked at. The list is copied before the
    // application object goes.
    const auto start = [](QStringList *checked) {
        qv::MessageBoxRecorder boxes;
        CCTAApp app;
        const bool started = app.InitApplicationData();
        *checked = app.schemasChecked();
        app.ExitInstance();
        return started ? QString() : boxes.texts().join(QLatin1Char('|'));
    };
    QStringList checked;
    QStringList all;
    for (const char *db : kStampedDatabases)
        all << QLatin1String(db);
    // Each file is checked once; its state is vouched for from then on.
    ASSERT_EQ(start(&checked), QString());
    EXPECT_EQ(checked, all);
    // The first start has recorded the state of each file. With nothing touched since, the second
    // one has no database left to look at.
    ASSERT_EQ(start(&checked), QString());
    EXPECT_EQ(checked, QStringList());
    GetParam().change(inst, stamped);
    const QString stopped = start(&checked);
    EXPECT_EQ(checked, GetParam().checked);
    // Looks at the first character, which is the closing zero when the case expects the start to
    // go on.
    if (*GetParam().lacks) {
        EXPECT_EQ(stopped, lacks(inst, "offerte", QString::fromUtf8(GetParam().lacks)));
    } else {
        EXPECT_EQ(stopped, QString());
    }
    // The result is not compared, since a case with a missing column stops again here; what counts
    // is which databases were looked at.
    start(&checked);
    EXPECT_EQ(checked, GetParam().checkedNext);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SchemaCheckStampTest,
    ::testing::Values(
        SchemaCheckCase{"NothingChanged", [](Installation &, qint64) {}, {}, "", {}},
        // The column dropped and the file's time put back: its size may be
        // the same too, its schema is not.
        SchemaCheckCase{"AColumnDroppedAndTheTimePutBack",
                        [](Installation &i, qint64 stamped) {
                            // The statement changes the file and with it the time, so the old time
                            // must be put back after it, not before. What then still tells the
                            // change is the content and not the date.
                            i.exec(QStringLiteral("offerte"), {QStringLiteral("ALTER TABLE OFFERTE DROP COLUMN Garanzia")});
                            setFileTime(i.database(QStringLiteral("offerte")), stamped);
                        },
                        {QStringLiteral("offerte")}, "column OFFERTE.Garanzia", {QStringLiteral("offerte")}},
        SchemaCheckCase{"ATableDropped",
                        [](Installation &i, qint64 stamped) {
                            i.exec(QStringLiteral("offerte"), {QStringLiteral("DROP TABLE OFFERTE_RIGHE")});
                            // A minute older than the recorded time. A check that only asks
                            // whether the file has become newer would miss this change.
                            setFileTime(i.database(QStringLiteral("offerte")), stamped - 60);
                        },
                        {QStringLiteral("offerte")}, "table OFFERTE_RIGHE", {QStringLiteral("offerte")}},
        // A copy of the same file in its place, with the same time: another file.
        SchemaCheckCase{"AnotherFileInItsPlace",
                        [](Installation &i, qint64 stamped) {
                            // The copy is made while the original still exists, so it is a
                            // separate file on the disk and not the old one under its name.
                            // Contents, size and time are all the same as before. As the database
                            // is whole, one check is enough and the next start skips it.
                            const QString file = i.database(QStringLiteral("prezzi"));
                            ASSERT_TRUE(QFile::copy(file, file + QStringLiteral(".copy")));
                            ASSERT_TRUE(QFile::remove(file));
                            ASSERT_TRUE(QFile::rename(file + QStringLiteral(".copy"), file));
                            setFileTime(file, stamped);
                        },
                        {QStringLiteral("prezzi")}, "", {}},
        // A time ahead of the clock (a file written by a machine whose clock
        // runs ahead) is never vouched for.
        SchemaCheckCase{"ATimeAheadOfTheClock",
                        [](Installation &i, qint64) {
                            // An hour ahead, so the time cannot fall two seconds behind the clock
                            // while the test runs. The database is whole, yet every start has to
                            // look at it again.
                            setFileTime(i.database(QStringLiteral("macchine")), QDateTime::currentSecsSinceEpoch() + 3600);
                        },
                        {QStringLiteral("macchine")}, "", {QStringLiteral("macchine")}}),
    [](const ::testing::TestParamInfo<SchemaCheckCase> &info) { return std::string(info.param.name); });

TEST_F(StartupTest, EveryDatabaseCanBeNamedByADataLinkFile)
{
    Installation inst;
    // Each database moved out of the archive folder, a data-link file in its place.
    const QString elsewhere = inst.root() + QStringLiteral("/elsewhere");
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    const QStringList names{QStringLiteral("commoninfo"), QStringLiteral("macchine"), QStringLiteral("offerte"),
                            QStringLiteral("template"),   QStringLiteral("prezzi"),   QStringLiteral("language")};
    for (const QString &name : names) {
        // Moved and not copied: nothing is left in the archive folder that could be opened in
        // place of the link's target.
        ASSERT_TRUE(QFile::rename(inst.database(name), elsewhere + QLatin1Char('/') + name + QStringLiteral(".db")));
        // The link has the name of the database with the ending .udl. The path in it is relative,
        // so the program has to resolve it itself.
        QFile link(inst.archivi() + QLatin1Char('/') + name + QStringLiteral(".udl"));
        ASSERT_TRUE(link.open(QIODevice::WriteOnly));
        link.write("[oledb]\n; Everything after this line is an OLE DB initstring\nDriver=QSQLITE;Database=../elsewhere/"
                   + name.toUtf8() + ".db\n");
    }
    qv::MessageBoxRecorder boxes;
    CCTAApp app;
    ASSERT_TRUE(app.InitApplicationData()) << boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.texts().join(QLatin1Char('|')).toStdString();
    // In the same order as the names above, because the loop compares the two lists by index.
    const QString connections[] = {app.commonConnection(), app.machinesConnection(), app.offerConnection(),
                                   app.templateConnection(), app.pricesConnection(), app.languageConnection()};
    // The false asks for the connection without opening it. The canonical paths are compared
    // because the name the connection holds may still contain the ".." of the link.
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(QFileInfo(QSqlDatabase::database(connections[k], false).databaseName()).canonicalFilePath(),
                  QFileInfo(elsewhere + QLatin1Char('/') + names[k] + QStringLiteral(".db")).canonicalFilePath())
            << names[k].toStdString();
    // Read through the links: standard values, prices, texts of the interface language.
    EXPECT_EQ(GetOptionValue(key("STEPAHU")), 10.0);
    EXPECT_EQ(app.prezzi().Value(2).toString(), QStringLiteral("MDP"));
    EXPECT_EQ(qv::InterfaceText(130685), QStringLiteral("Chiudere il programma?"));
    app.ExitInstance();
}

TEST_F(StartupTest, StopTextsComeFromTheLanguageTablesOfTheInterfaceLanguage)
{
    Installation inst;
    // Changes one stop text in the English table. The program also has a text of its own for the
    // case without a language database, so only an altered row shows that the table was read.
    inst.exec(QStringLiteral("language"),
              {QStringLiteral("UPDATE English SET DESCR = 'Installation configuration unusable: %1' WHERE IDDESCR = 190302")});
    // Enciphered with the right phrase but without the internal-use key, so it deciphers well and
    // is then refused, which brings up the changed text with the path in place of %1.
    writeConfiguration(inst, "[GENERALE]\nTEMPLATE=1\n");
    const QString language = qv::GetProfileString(key("Options"), key("Language"));
    // The language chosen here decides which table the text comes from; with Italian the changed
    // row would not be read.
    qv::WriteProfileString(key("Options"), key("Language"), key("English"));
    qv::MessageBoxRecorder boxes;
    {
        CCTAApp app;
        EXPECT_FALSE(app.InitApplicationData());
        app.ExitInstance();
    }
    qv::WriteProfileString(key("Options"), key("Language"), language);
    ASSERT_EQ(boxes.boxes().size(), 1);
    EXPECT_EQ(boxes.boxes()[0].text, QStringLiteral("Installation configuration unusable: ") + inst.root() + QStringLiteral("/brenvikmolvera.cfg"));
}

TEST_F(StartupTest, ThePassPhraseInUseIsMaskedInLoggedText)
{
    Installation inst;
    const QString phrase = QString::fromLatin1(qv::mainConfigPassPhrase());
    // Makes sure that a real phrase was found before its masking is checked.
    ASSERT_EQ(phrase.size(), 32);
    qv::MessageBoxRecorder boxes;
    CCTAApp app;
    ASSERT_TRUE(app.InitApplicationData());
    // Asked after the start, which has by then used the phrase to decipher the configuration. The
    // whole phrase becomes four asterisks, whatever its length, and the words around it stay.
    EXPECT_EQ(qv::maskSecrets(QStringLiteral("key ") + phrase + QStringLiteral(" used")), QStringLiteral("key **** used"));
    app.ExitInstance();
}

TEST_F(StartupTest, TemplateDatabaseIsOnlyNeededWithTheTemplateOption)
{
    Installation inst;
    // With the sample's TEMPLATE=1 this same removal stops the start, as the case
    // NoTemplateDatabase shows.
    QFile::remove(inst.database(QStringLiteral("template")));
    const QString plain = inst.root() + QStringLiteral("/cfg.txt");
    QFile f(plain);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[GENERALE]\nTEMPLATE=0\nCOMPANY=1\n[REMOTE]\nUSOINTERNO=USOINTERNO\nAGENZIA=0001\n");
    // Closed before it is enciphered, since text still in the buffer would be missing from the
    // file that EncryptFile reads.
    f.close();
    const QString cfg = inst.root() + QStringLiteral("/brenvikmolvera.cfg");
    QFile::remove(cfg);
    ASSERT_TRUE(EncryptFile(plain, cfg, qv::mainConfigPassPhrase()));
    QFile::remove(plain);
    qv::MessageBoxRecorder boxes;
    CCTAApp app;
    EXPECT_TRUE(app.InitApplicationData()) << boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(GetOptionValue(key("TEMPLATE")), 0.0);
    // An empty connection name shows that the template database was left out altogether and not
    // tried and then ignored.
    EXPECT_TRUE(app.templateConnection().isEmpty());
    app.ExitInstance();
}

TEST_F(StartupTest, MasterDataVariantsOfTheCaches)
{
    Installation inst;
    // Option levels only in the common database, a code listed twice, 60 section
    // types, a base frame without its price, CFGBRAND among the standard values.
    inst.exec(QStringLiteral("macchine"),
              {QStringLiteral("DROP TABLE [OPZIONI PER LIVELLO UTENTE]"),
               QStringLiteral("INSERT INTO SEZIONI (IDSEZIONE) SELECT IDSEZIONE + 50 FROM SEZIONI WHERE IDSEZIONE <= 10"),
               QStringLiteral("INSERT INTO BASAMENTO (IDBASAMENTO, TIPO, TIPOCOSTO) VALUES (7, 3, 2)"),
               QStringLiteral("INSERT INTO [VALORI STANDARD] (NOMEVALORE, VALORE) VALUES ('CFGBRAND', 1)")});
    // The levels are now in this database alone, as the table was dropped from the machines
    // database above. Code 9 appears twice, first with level 5 and then with 0, to see which row
    // counts.
    inst.exec(QStringLiteral("commoninfo"),
              {QStringLiteral("CREATE TABLE [OPZIONI PER LIVELLO UTENTE] (CODOPZIONE INTEGER, USERLEVEL INTEGER, [DESC] TEXT)"),
               QStringLiteral("INSERT INTO [OPZIONI PER LIVELLO UTENTE] VALUES (9, 5, 'first'), (9, 0, 'second'), (1, 0, 'prices')")});
    qv::MessageBoxRecorder boxes;
    CCTAApp app;
    ASSERT_TRUE(app.InitApplicationData());
    // Neither message stops the start. The code in the first comes from the added frame: number 7
    // with TIPO 3, which is not 2, gives BAS_LAM7MT.
    EXPECT_EQ(boxes.texts(), (QStringList{QStringLiteral("Costo del basamento non trovato. Codice BAS_LAM7MT"),
                                          QStringLiteral("Dati delle lamiere non corretti: il programma può avere problemi.")}));
    // All three rows are kept, the repeated code included; the choice between them is made when an
    // option is asked for.
    EXPECT_EQ(app.optionsPerUserLevel().size(), 3);
    // The first row of code 9 asks for level 5, so level 4 is refused and 5 allowed. If the second
    // row counted, level 0 would be enough and this check would fail.
    EXPECT_FALSE(app.IsOptionAllowed(4, 9)); // first row: level 5
    EXPECT_TRUE(app.IsOptionAllowed(5, 9));
    EXPECT_TRUE(app.IsOptionAllowed(0, 1));
    // A code that is in no row is refused even at a level far above those in use.
    EXPECT_FALSE(app.IsOptionAllowed(99, 2)); // not listed
    // The ten added rows have the numbers 51 to 60, and the cache still ends at 50.
    EXPECT_EQ(app.sectionTypes().size(), 50);
    // Looked up by its number, since the order of the rows in the cache is not promised.
    const auto it = std::find_if(app.baseFrames().begin(), app.baseFrames().end(),
                                 [](const infobasdb &b) { return b.IDBASAMENTO == 7; });
    ASSERT_NE(it, app.baseFrames().end());
    const infobasdb &missing = *it;
    EXPECT_EQ(missing.cost, Currency(-1, -1));
    EXPECT_EQ(missing.priceValue, -1);
    // The text is cut to 49 characters as the field is. This one has 43, so it is kept whole; a
    // longer code could lose its end.
    EXPECT_EQ(missing.priceCode, QStringLiteral("UNIT BASE COST NOT FOUND. CODE = BAS_LAM7MT").left(49));
    EXPECT_EQ(GetOptionValue(QStringLiteral("CFGBRAND")), 1.0);
    app.ExitInstance();
}

// The master record sets read their rows when first used: each then holds
// every row of its query, the price list stands on its MDP row, and the base
// frames' prices read at start are the price list's rows of their codes.
TEST_F(StartupTest, MasterRecordSetsHoldEveryRowOfTheirQueriesWhenFirstUsed)
{
    Installation inst;
    qv::MessageBoxRecorder boxes;
    CCTAApp app;
    ASSERT_TRUE(app.InitApplicationData()) << boxes.texts().join(QLatin1Char('|')).toStdString();
    // Pairs each record set with the query it should hold. The sets are references to those of the
    // application, so using them here is what makes them read their rows.
    const struct {
        qv::BoundRecordset &set;
        QString connection;
        QString sql;
    } sets[] = {
        {app.accessori(), app.commonConnection(), qv::accessoriQuery()},
        {app.accessori1(), app.machinesConnection(), qv::accessori1Query()},
        {app.perdite(), app.machinesConnection(), QStringLiteral("SELECT * FROM [PERDITE DI CARICO VAR]")},
        {app.prezzi(), app.pricesConnection(), QStringLiteral("SELECT * FROM PREZZI")},
        {app.lamierati(), app.machinesConnection(), QStringLiteral("SELECT * FROM LAMIERATI")},
        {app.ebm(), app.machinesConnection(), QStringLiteral("SELECT * FROM [VENTILATORI EBM]")},
    };
    for (const auto &s : sets) {
        QSqlQuery q(QSqlDatabase::database(s.connection, false));
        // The database counts the rows of the same query, independently of the record set; sqlFor
        // adapts the statement to the database behind the connection. A set that stopped reading
        // early would then have fewer.
        ASSERT_TRUE(q.exec(qv::sqlFor(q, QStringLiteral("SELECT COUNT(*) FROM (%1) AS n").arg(s.sql))) && q.next())
            << s.sql.toStdString();
        EXPECT_TRUE(s.set.isOpen()) << s.sql.toStdString();
        EXPECT_EQ(s.set.RecordCount(), q.value(0).toInt()) << s.sql.toStdString();
    }
    EXPECT_GT(app.prezzi().RecordCount(), 6000);
    // Has to stand before the loop below, because Seek moves the price list away from the row on
    // which the start left it.
    EXPECT_EQ(app.prezzi().Value(2).toString(), QStringLiteral("MDP"));
    int priced = 0;
    for (const infobasdb &b : app.baseFrames()) {
        // These frames hold a marker or a price per kg, which is checked in the first test; the
        // comparison below is for frames with a price row of their own code.
        if (b.TIPOCOSTO == 1)
            continue;
        // Builds the code as the price list writes it: frame 3 gives BAS_PROF3MT when its TIPO is
        // 2 and BAS_LAM3MT otherwise.
        const QString code = QString::asprintf(b.TIPO == 2 ? "BAS_PROF%dMT" : "BAS_LAM%dMT", b.IDBASAMENTO);
        ASSERT_TRUE(app.prezzi().Seek(QStringLiteral("CODINTERNO"), code)) << code.toStdString();
        // The column holds the amount as a scaled whole number, so it is taken over raw; reading
        // it as a decimal number would change its size.
        EXPECT_EQ(b.cost, Currency::fromRaw(app.prezzi().Value(4).toLongLong())) << code.toStdString();
        EXPECT_EQ(b.priceCode, app.prezzi().Value(9).toString()) << code.toStdString();
        EXPECT_EQ(b.priceValue, qint32(app.prezzi().Value(10).toLongLong())) << code.toStdString();
        ++priced;
    }
    // Without this the test would also pass if the loop had skipped every frame.
    EXPECT_GT(priced, 0);
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.texts().join(QLatin1Char('|')).toStdString();
    app.ExitInstance();
    // Closed with the databases: nothing is read after the end.
    EXPECT_FALSE(app.ebm().isOpen());
}

TEST_F(StartupTest, UserLevelSettingLowersButNeverRaises)
{
    qv::MessageBoxRecorder boxes;
    CCTAApp app;
    ASSERT_TRUE(app.InitApplicationData());
    // The level is worked out anew at each call, so the changes below act at once, without another
    // start.
    EXPECT_EQ(app.UserLevel(), 4);
    qv::WriteProfileInt(QStringLiteral("Options"), QStringLiteral("SYSTABLE"), 2);
    // The lower of the installation's level and the setting counts: 4 and 2 give 2, while 4 and 9
    // below give 4.
    EXPECT_EQ(app.UserLevel(), 2);
    qv::WriteProfileInt(QStringLiteral("Options"), QStringLiteral("SYSTABLE"), 9);
    EXPECT_EQ(app.UserLevel(), 4);
    app.ExitInstance();
}

TEST_F(StartupTest, AutomationStartShowsNoWindow)
{
    qv::MessageBoxRecorder boxes;
    CCTAApp app;
    // The argument Windows passes when another program starts this one for automation. The start
    // succeeds and loads its data, and only the window is left out.
    ASSERT_TRUE(app.InitInstance({QStringLiteral("quarvelo"), QStringLiteral("-Embedding")}));
    EXPECT_EQ(app.mainFrame(), nullptr);
    EXPECT_EQ(app.ExitInstance(), 0);
}

TEST(VisualTheme, SixteenNamesAndAChangeThatIsNotKept)
{
    CCTAApp app;
    QComboBox combo;
    app.FillThemeCombo(&combo);
    ASSERT_EQ(combo.count(), 16);
    // Without a choice made in this test the list opens on the kept theme, which is this one.
    EXPECT_EQ(combo.currentText(), QStringLiteral("MS Office 2013 White"));
    EXPECT_EQ(combo.itemText(0), QStringLiteral("Windows Native Theme"));
    app.SetVisualTheme(11); // "Visual Studio 2012 Dark"
    // Lightness runs from 0 for black to 255 for white, so a limit of 100 tells a dark window
    // colour from a light one without fixing the exact shade.
    EXPECT_LT(QApplication::palette().color(QPalette::Window).lightness(), 100);
    // This also has to undo the dark palette set just before; otherwise the window colour would
    // stay below the limit.
    app.SetVisualTheme(42); // outside the list: the native look
    EXPECT_GT(QApplication::palette().color(QPalette::Window).lightness(), 100);
    app.FillThemeCombo(&combo);
    // The list follows the stored theme and not the one just applied, so it shows 13 after both 11
    // and 42 were set.
    EXPECT_EQ(combo.currentIndex(), 13);
}

TEST(InstallationFile, StaysInsideTheInstallation)
{
    // The function works on the text of the path alone, so this folder need not exist.
    const QString root = QStringLiteral("/opt/q");
    EXPECT_EQ(qv::installationFile(root, QStringLiteral("REcalc")), QStringLiteral("/opt/q/REcalc"));
    // Backslashes, as in names written for Windows, become slashes, so a library in a subfolder is
    // found here too.
    EXPECT_EQ(qv::installationFile(root, QStringLiteral("files.dll\\recamB")), QStringLiteral("/opt/q/files.dll/recamB"));
    // An empty result means refused. In "a/../../x" the first ".." only undoes the "a", and the
    // second one leaves the installation, so looking at the beginning of the name is not enough.
    // Full paths are refused in both spellings, with a leading slash or a drive letter.
    for (const char *bad : {"", "../x", "a/../../x", "/usr/lib/x", "C:\\x", ".."})
        EXPECT_TRUE(qv::installationFile(root, QLatin1String(bad)).isEmpty()) << bad;
}

} // namespace
