#include "app/CTAApp.h"
#include "app/MyThreadJob.h"
#include "app/SplashWnd.h"
#include "cloud/CloudManager.h"
#include "cloud/ui/CloudWait.h"

#include "calc/Prezzi.h"
#include "core/DbFailure.h"
#include "core/SqlDialect.h"
#include "app/DlgStart.h"

#include "app/CTADoc.h"
#include "app/MainFrame.h"
#include "app/AboutDlg.h"
#include "app/CommandLine.h"
#include "calc/Prezzi.h"
#include "core/Language.h"
#include "offer/Offer.h"
#include "core/Options.h"
#include "core/Secrets.h"
#include "core/ui/DlgCheckVersion.h"
#include "core/ui/ModuleVersion.h"
#include "platform/FileCipher.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "platform/PrivateFolder.h"
#include "platform/Settings.h"
#include "sections/kinds/SectionKinds.h"
#include "app/SectionPages.h"
#include "sections/other/Plenum.h"
#include "sections/other/Silenziatore.h"
#include "sections/filters/Filtri.h"
#include "documents/UnitDrawing.h"
#include "documents/ui/UnitPreview.h"

#include <QDir>
#include <QFileDialog>

#include "makers/fan/FanLibraries.h"
#include <QPointer>
#include <QThread>
#include <QTimer>
#include "platform/OnDemandLibrary.h"
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>

#include <sqlite3.h>

namespace {
CCTAApp *g_app = nullptr;

const QString kOptions = QStringLiteral("Options");
const QString kPath = QStringLiteral("Path");
const QString kSettings = QStringLiteral("Settings");
const QString kArchivi = QStringLiteral(".\\archivi\\");

// The documents subfolders, in creation order.
const char *const kDocumentFolders[] = {"PDF/", "XML/", "REMOTE/", "DISJG/", "PDFCOMM/", "RTF/",
                                        "RTFCOMM/", "BMPPRINT/", "DWG/", "DWG/TEMP/", "SCRIPT/", "EXPORT/",
                                        "MODELLI3D/"};

void stopBox(const QString &text)
{
    qv::MessageBox(text, qv::applicationTitle(), MB_OK | MB_ICONEXCLAMATION);
}

// Reads a text setting and writes the default back when it is empty.
QString stringWithDefault(const QString &section, const QString &key, const QString &def)
{
    QString v = qv::GetProfileString(section, key);
    if (v.isEmpty()) {
        qv::WriteProfileString(section, key, def);
        v = qv::GetProfileString(section, key);
    }
    return v;
}

// A library named by the installation ("REcalc.dll") as Qt looks it up on
// this platform: the base name in the installation folder.
QString libraryPath(const QString &installation, QString name)
{
    if (name.endsWith(QStringLiteral(".dll"), Qt::CaseInsensitive))
        name.chop(4);
    return qv::installationFile(installation, name);
}
} // namespace

QString qv::installationFile(const QString &installation, const QString &relative)
{
    QString rel = relative.trimmed();
    rel.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (rel.isEmpty() || QDir::isAbsolutePath(rel) || (rel.size() >= 2 && rel.at(1) == QLatin1Char(':')))
        return {};
    const QString root = QDir::cleanPath(installation);
    const QString path = QDir::cleanPath(root + QLatin1Char('/') + rel);
    if (!path.startsWith(root + QLatin1Char('/')))
        return {};
    return path;
}

QString qv::InterfaceText(int id)
{
    CLanguage &lang = InterfaceLanguage();
    if (!lang.IsOpen())
        return {};
    const QString text = lang.GetText(id);
    return text.trimmed().isEmpty() ? QString() : text;
}

QString ProgramReleaseSetting()
{
    return QStringLiteral("Rel. ") + QStringLiteral(QV_VERSION_STRING);
}

CCTAApp *AfxGetApp()
{
    return g_app;
}

CCTAApp::CCTAApp()
{
    g_app = this;
    COffer::s_tettodb = &m_tettodb;   // the unit reads the roof types from the application's cache
    // The price multipliers ask the dealer mode and the user's option rights.
    COffer::s_dealerMode = [this] { return DealerMode(); };
    COffer::s_optionAllowed = [this](int code) { return IsOptionAllowed(UserLevel(), code); };
}

CCTAApp::~CCTAApp()
{
    m_mainFrame.reset();
    m_doc.reset();
    CloseDataSources();
    if (g_app == this)
        g_app = nullptr;
    if (COffer::s_tettodb == &m_tettodb)
        COffer::s_tettodb = nullptr;
    if (g_app == nullptr) {
        COffer::s_dealerMode = nullptr;
        COffer::s_optionAllowed = nullptr;
    }
}

bool CCTAApp::InitInstance(const QStringList &arguments)
{
    // The database engine keeps no count of its memory (nothing reads it):
    // each of its allocations then takes no lock. Set before its first use;
    // later it does nothing.
    sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    m_unattendedStart = !arguments.isEmpty() && qv::parseCommandLine(arguments, false).regressionTest;
    // The intro picture is drawn while the databases open; a start that stops
    // before showing it waits for the drawing and drops it.
    CSplashWnd::PrepareSplashScreen();
    const struct PreparedSplash {
        ~PreparedSplash() { CSplashWnd::DiscardPreparedSplash(); }
    } preparedSplash;
    // A library that a command opens on first use (the workbook writer, the
    // archive library) and that cannot be opened is named to the user; a
    // command running on a thread of its own reports it in the log, and its
    // own failure says the rest.
    qv::SetMissingLibraryReporter([](const QString &file, const QString &why) {
        const QString text = qv::StartupText(3615000,
                                             QStringLiteral("The library %1, which this command needs, cannot be opened: %2"),
                                             QStringLiteral("La libreria %1, che serve a questo comando, non si apre: %2"));
        const QString message = text.contains(QLatin1String("%1")) && text.contains(QLatin1String("%2"))
                                    ? text.arg(file, why)
                                    : text + QLatin1Char(' ') + file + QStringLiteral(": ") + why;
        if (QThread::currentThread() == QCoreApplication::instance()->thread())
            AfxMessageBox(message);
        else
            qWarning("%s", qPrintable(message));
    });
    // An installation without the setting keeps the cloud off until it is
    // configured (NOCLOUD 0 and "azure.cfg" in the installation folder).
    m_noCloud = qv::GetProfileInt(kOptions, QStringLiteral("NOCLOUD"), 1) == 1;
    // Every wait of the window on the storage shows the wait dialog after a
    // moment, with Cancel.
    InstallCloudWaitForTheWindow();
    {
        // The listing of the tables: a cancel starts the program without the
        // cloud (timer 101 lists them again later).
        CCloudWait wait;
        CCloudManager::instance().Initialize(qv::dataRoot(), m_noCloud);
    }

    if (!InitApplicationData())
        return false;
    CSplashWnd::EnableSplashScreen(true);
    qv::RegisterSectionKinds();
    qv::RegisterSectionPages();
    CUnitDrawing::RegisterWithUnit();
    qv::RegisterUnitPreview();
    // The filters' self-test asks where its list of missing price codes goes.
    CFiltri::s_chooseMissingPriceList = [](const QString &folder, const QString &proposed) {
        return QFileDialog::getSaveFileName(nullptr, QString(), QDir(folder).filePath(proposed),
                                            QStringLiteral("Text File (*.txt);;All Files (*.*)"));
    };

    qv::WriteProfileString(kSettings, QStringLiteral("Version"), ProgramReleaseSetting());
    qv::WriteProfileString(kSettings, QStringLiteral("ExeVer"), QStringLiteral("1.1"));
    qv::WriteProfileString(kSettings, QStringLiteral("DBVer"), QStringLiteral("1.1"));

    // Started as an automation server: no window (the program itself ends
    // before this, saying that it provides no such server).
    if (!arguments.isEmpty() && qv::parseCommandLine(arguments, false).action == qv::StartRequest::Action::Automation)
        return true;

    m_doc = std::make_unique<CCTADoc>();
    // A plenum that changes its own length choice refreshes every view.
    CPlenum::s_updateAllViews = [doc = QPointer<CCTADoc>(m_doc.get())](int hint) {
        if (doc)
            doc->UpdateAllViews(nullptr, hint);
    };
    // A filter section that computed its cells, or found its wall too high,
    // tells every view (the filter page shows its summary).
    CFiltri::s_updateViews = [doc = QPointer<CCTADoc>(m_doc.get())](CBaseSect *, int hint) {
        if (doc)
            doc->UpdateAllViews(nullptr, hint);
    };
    // A silencer of the return branch asks its page to select again.
    CSilenziatore::s_updateViews = [doc = QPointer<CCTADoc>(m_doc.get())](CBaseSect *section, int hint) {
        if (!doc || !section)
            return;
        CSectionHint record;
        record.position = section->m_nPosizione;
        doc->UpdateAllViews(nullptr, hint, &record);
    };
    if (!m_doc->OnNewDocument())
        return false;
    // The intro picture while the main window comes up; it goes by itself.
    CSplashWnd::ShowSplashScreen(m_tempFolder);
    m_mainFrame = std::make_unique<CMainFrame>(m_doc.get());
    // The window has opened the plug-ins it needs.
    m_startPlugins.reset();
    // The first start opens the window maximised; later starts as it was left.
    if (m_mainFrame->IsLayoutRestored())
        m_mainFrame->show();
    else
        m_mainFrame->showMaximized();
    // Timer 101 restarts the background job while the cloud storage is not
    // available; then the first-run check (settings, start dialog).
    m_mainFrame->SetTimer(101, 20000);
    CMainFrame *frame = m_mainFrame.get();
    QTimer::singleShot(0, frame, [frame] { frame->CheckFirstRun(frame, 0); });
    return true;
}

bool CCTAApp::InitApplicationData()
{
    m_installation = qv::dataRoot();

    // 1-3. The main configuration, deciphered in memory only.
    if (!ReadMainConfiguration())
        return false;
    // The run's working files (the unit's picture, the brand logo) go into a
    // folder of this run in the user's private working folder.
    m_tempDir = qv::privateTempDir(QStringLiteral("program"));
    m_tempFolder = m_tempDir ? m_tempDir->path() + QLatin1Char('/') : QString();

    // 4-5. Installation and documents folders.
    qv::WriteProfileString(kPath, QStringLiteral("Installation"), m_installation);
    SetupDocumentFolders();

    // 6. Branding only through the standard values.
    OptionValues.insert(QStringLiteral("CFGBRAND"), 0.0);
    // 7. The company and the user in the cloud manager; the connection record.
    SelectCloudCompany();

    // 8. The program release.
    CheckVersion(QCoreApplication::applicationFilePath(), 2010, QStringLiteral("SharedMDBPath"), true, false);
    m_localRelease.text1 = m_programRelease;

    // 9. User settings.
    qv::WriteProfileString(kPath, QStringLiteral("Installation"), m_installation);
    m_userId = qv::GetProfileInt(QStringLiteral("OPTIONS"), QStringLiteral("IDUTENTE"), -1);
    qv::WriteProfileInt(kOptions, QStringLiteral("SYSTABLE"), m_configUserLevel);

    // 10. PDF output: the virtual PDF printer belongs to the print subsystem;
    // until it is there PDF output is not ready and the start goes on.
    m_pdfReady = false;

    // 11. The coil maker's library, when the installation ships it.
    m_coilMaker.setFileName(libraryPath(m_installation, QStringLiteral("CalcdllPROK")));
    if (!m_coilMaker.fileName().isEmpty() && m_coilMaker.load()) {
        using InitFn = int (*)();
        auto init = reinterpret_cast<InitFn>(m_coilMaker.resolve("InitCoilPROK"));
        if (!init || init() == 0) {
            AfxMessageBox(qv::StartupText(3430141, QStringLiteral("Error in InitCoilPROK()"),
                                          QStringLiteral("Errore nell'avvio della libreria delle batterie (InitCoilPROK)")));
            return false;
        }
    }

    // The Qt plug-ins this start opens from here on (the database driver,
    // the image formats and icon engines of the window) are loaded
    // beforehand on a thread of their own while the databases are read.
    m_startPlugins = std::make_unique<qv::LibraryPreload>(qv::StartPlugins);

    // 12-15. Setting defaults.
    for (const char *key : {"PrintScaled", "DrawScaled", "Valuta"})
        if (qv::GetProfileInt(kOptions, QLatin1String(key), 0) == 0)
            qv::WriteProfileInt(kOptions, QLatin1String(key), 1);
    ReadFolderSettings();
    if (GetOptionValue(QStringLiteral("CFGBRAND")) == 1.0) {
        const QString logo = qv::fileInFolder(m_tempFolder, QStringLiteral("logobrand.bmp"));
        if (QFileInfo(logo).isFile()) { // a regular file only: a FIFO in its place would block the copy
            const QString target = m_bmpFolder + QStringLiteral("logoPrn.bmp");
            QFile::remove(target);
            QFile::copy(logo, target);
        }
    }
    ReadUserSettings();

    // 16. The databases.
    if (!OpenDataSources())
        return false;

    // 17. Folders read after the databases.
    m_excelFolder = qv::GetProfileString(kPath, QStringLiteral("ExcelPath"));
    m_excelFolder = m_excelFolder.isEmpty() ? m_installation + QStringLiteral("/excel/") : qv::resolveFolder(m_excelFolder);
    m_drawingsFolder = qv::folderSetting(QStringLiteral("DisegniPath"), QStringLiteral(".\\disegni\\"));
    const QString extra = qv::GetProfileString(kPath, QStringLiteral("ExtraDisegniPath"));
    m_extraDrawingsFolder = extra.isEmpty() ? m_drawingsFolder + QStringLiteral("EXTRA/") : qv::resolveFolder(extra);
    m_models3dFolder = qv::folderSetting(QStringLiteral("Modelli3DPath"), QStringLiteral(".\\MODELLI3D\\"));
    // 18. The interface and print languages (results not looked at).
    InterfaceLanguage().Open(m_language);
    PrintLanguage().Open(m_printLanguage);
    CCTADoc::textLookup() = qv::InterfaceText;
    CAboutDlg::textLookup() = qv::InterfaceText;
    CDlgCheckVersion::textLookup() = qv::InterfaceText;

    // 20. Version check, then what the program reads from each database.
    if (!RunVersionCheck() || !CheckDatabaseSchemas())
        return false;

    // 22. The currency synchronisation offer when the cloud's table is newer.
    OfferCurrencySync();
    // The dealer of a dealer's installation.
    LoadDealer();

    // 23. Master-data caches.
    if (!LoadMasterData())
        return false;

    // 24. Makers' libraries.
    return StartMakerLibraries();
}

bool CCTAApp::ReadMainConfiguration()
{
    ClearConfigOptions();
    const QString file = QDir::toNativeSeparators(m_installation + QStringLiteral("/brenvikmolvera.cfg"));
    auto notValid = [&file] {
        stopBox(qv::StartupText(190301, QStringLiteral("Configuration file not valid.\n%1\nProgram stops now."),
                                QStringLiteral("File di configurazione non valido.\n%1\nIl programma termina."))
                    .arg(file));
        return false;
    };
    // Only a regular file is read (a FIFO or a folder in its place is refused at once).
    if (!QFileInfo(file).isFile())
        return notValid();
    // The pass phrase is the installation's: its key file or the environment.
    QByteArray phrase;
    QString lookedAt;
    if (!qv::ReadPassPhrase(qv::PassPhraseKind::MainConfig, m_installation, phrase, &lookedAt)) {
        stopBox(qv::StartupText(190303,
                                QStringLiteral("No pass phrase for the configuration file %1.\nLooked in: %2\nProgram stops now."),
                                QStringLiteral("Nessuna chiave per il file di configurazione %1.\nCercata in: %2\nIl programma termina."))
                    .arg(file, lookedAt));
        return false;
    }
    qv::registerSecret(QString::fromLatin1(phrase));
    QByteArray text;
    const bool deciphered = DecryptFile(file, phrase, text);
    qv::SecureWipe(phrase);
    if (!deciphered)
        return notValid();
    // A wrong pass phrase, a damaged or a foreign file give no configuration.
    const bool read = CheckConfigText(text) && ReadConfigFile(text);
    qv::SecureWipe(text);
    if (!read) {
        ClearConfigOptions();
        stopBox(qv::StartupText(190302, QStringLiteral("Configuration file not found or not valid.\n%1\nProgram stops now."),
                                QStringLiteral("File di configurazione non trovato o non valido.\n%1\nIl programma termina."))
                    .arg(file));
        return false;
    }
    // The user level the installation grants; 4 when the configuration sets none.
    const double level = GetOptionValue(QStringLiteral("SYSTABLE"));
    m_configUserLevel = level >= 0 ? int(level) : 4;
    return true;
}

int CCTAApp::UserLevel() const
{
    return std::min(m_configUserLevel, qv::GetProfileInt(kOptions, QStringLiteral("SYSTABLE"), m_configUserLevel));
}

void CCTAApp::SetupDocumentFolders()
{
    // Folders are stored relative to the installation or the home folder
    // where they lie inside them: a profile copied to another installation or
    // user finds its folders there.
    QString doc = qv::GetProfileString(kPath, QStringLiteral("DocPath"));
    if (doc.isEmpty()) {
        qv::WriteProfileString(kPath, QStringLiteral("DocPath"), qv::storedFolder(qv::documentsFolder()));
        doc = qv::GetProfileString(kPath, QStringLiteral("DocPath"));
    }
    m_docPath = qv::resolveFolder(doc);
    QDir().mkpath(m_docPath);
    for (const char *sub : kDocumentFolders)
        QDir().mkpath(m_docPath + QLatin1String(sub));
    // The output folders follow the documents folder unless the user chose
    // another in "Configurazione": a folder still holding what the last start
    // derived (or nothing, or a folder that cannot be made here) takes the
    // documents folder's; a chosen one stays.
    const QString derivedFrom = qv::GetProfileString(kPath, QStringLiteral("DocPathUsed"));
    const QString previous = derivedFrom.isEmpty() ? QString() : qv::resolveFolder(derivedFrom);
    const struct {
        const char *key, *sub;
    } outputs[] = {{"RTFPATH", "RTF/"}, {"PDFPATH", "PDF/"}, {"BMPPrintPath", "BMPPRINT/"}, {"DWGPATH", "DWG/"},
                   {"ExportPath", "EXPORT/"}, {"Modelli3DPath", "MODELLI3D/"}};
    for (const auto &o : outputs) {
        const QString key = QLatin1String(o.key);
        const QString stored = qv::GetProfileString(kPath, key);
        const QString resolved = stored.trimmed().isEmpty() ? QString() : qv::resolveFolder(stored);
        const bool derived = resolved.isEmpty() || (!previous.isEmpty() && resolved == previous + QLatin1String(o.sub))
                             || resolved == m_docPath + QLatin1String(o.sub) || !QDir().mkpath(resolved);
        if (derived)
            qv::WriteProfileString(kPath, key, qv::storedFolder(m_docPath + QLatin1String(o.sub)));
    }
    qv::WriteProfileString(kPath, QStringLiteral("DocPathUsed"), qv::storedFolder(m_docPath));
}

void CCTAApp::ReadFolderSettings()
{
    const QString mac = stringWithDefault(kPath, QStringLiteral("SharedMDBPathMac"), kArchivi);
    stringWithDefault(kPath, QStringLiteral("SharedMDBPath"), kArchivi);
    stringWithDefault(kPath, QStringLiteral("TemplatePath"), mac);
    m_bmpPrintFolder = qv::resolveFolder(stringWithDefault(kPath, QStringLiteral("BMPPrintPath"), QStringLiteral(".\\BMPPRINT\\")));
    m_reportFolder = qv::resolveFolder(stringWithDefault(kPath, QStringLiteral("ReportPath"), QStringLiteral(".\\rpt\\")));
    m_drawingsFolder = qv::resolveFolder(stringWithDefault(kPath, QStringLiteral("DisegniPath"), QStringLiteral(".\\disegni\\")));
    m_bmpFolder = qv::resolveFolder(stringWithDefault(kPath, QStringLiteral("BmpPath"), QStringLiteral(".\\bmp\\")));
    m_models3dFolder = qv::resolveFolder(stringWithDefault(kPath, QStringLiteral("Modelli3DPath"), QStringLiteral(".\\MODELLI3D\\")));
}

void CCTAApp::ReadUserSettings()
{
    for (const char *key : {"IDUM", "IDUM_PRINT"})
        if (qv::GetProfileInt(kOptions, QLatin1String(key), 999) == 999)
            qv::WriteProfileInt(kOptions, QLatin1String(key), 8);
    m_idum = qv::GetProfileInt(kOptions, QStringLiteral("IDUM"), 8);
    m_idumPrint = qv::GetProfileInt(kOptions, QStringLiteral("IDUM_PRINT"), 8);
    m_footCompany = stringWithDefault(kOptions, QStringLiteral("FootCompany"), QString());
    m_footAddress = stringWithDefault(kOptions, QStringLiteral("FootIndirizzo"), QString());
    m_footCity = stringWithDefault(kOptions, QStringLiteral("FootCity"), QString());
    m_footPhone = stringWithDefault(kOptions, QStringLiteral("FootTelefono"), QString());
    m_footFax = stringWithDefault(kOptions, QStringLiteral("FootFax"), QString());
    m_footMail = stringWithDefault(kOptions, QStringLiteral("FootEMail"), QString());
    for (const char *key : {"Company", "UserPrefix", "UserEMail"})
        stringWithDefault(kOptions, QLatin1String(key), QString());
    stringWithDefault(kOptions, QStringLiteral("UserName"), QStringLiteral("User"));
    m_printLanguage = stringWithDefault(kOptions, QStringLiteral("StampaLang"), QStringLiteral("Italiano"));
    m_language = stringWithDefault(kOptions, QStringLiteral("Language"), QStringLiteral("Italiano"));
    if (qv::GetProfileInt(kOptions, QStringLiteral("Skip defval on reports"), 0) == 0)
        qv::WriteProfileInt(kOptions, QStringLiteral("Skip defval on reports"), 0);
    m_skipDefVal = qv::GetProfileInt(kOptions, QStringLiteral("Skip defval on reports"), 0) != 0;
}

bool CCTAApp::openSource(const QString &file, CDataSource &source, QString &connection)
{
    connection.clear();
    if (!OpenDataSource(file, source, m_provider))
        return false;
    connection = source.connectionName();
    return true;
}

namespace {
void ensurePriceCodeIndex(const QString &connection);
} // namespace

bool CCTAApp::OpenDataSources()
{
    const QString shared = qv::folderSetting(QStringLiteral("SharedMDBPath"), kArchivi);
    const QString mac = qv::folderSetting(QStringLiteral("SharedMDBPathMac"), kArchivi);
    const QString tpl = qv::folderSetting(QStringLiteral("TemplatePath"), kArchivi);
    m_provider = qv::GetProfileString(kOptions, QStringLiteral("Provider"), QStringLiteral("Microsoft.JET.OLEDB.4.0"));
    const bool useTemplate = GetOptionValue(QStringLiteral("TEMPLATE")) > 0;
    // Each database in its turn; the message names the one that did not open.
    const struct {
        QString location;
        CDataSource *source;
        QString *connection;
        bool wanted;
    } sources[] = {
        {DatabaseLocation(shared, QStringLiteral("commoninfo")), &g_dsCommonInfo, &m_commonConnection, true},
        {DatabaseLocation(mac, QStringLiteral("macchine")), &g_dsMacchine, &m_machinesConnection, true},
        {DatabaseLocation(shared, QStringLiteral("offerte")), &g_dsOfferte, &m_offerConnection, true},
        {DatabaseLocation(tpl, QStringLiteral("template")), &g_dsTemplate, &m_templateConnection, useTemplate},
        {DatabaseLocation(mac, QStringLiteral("prezzi")), &g_dsPrezzi, &m_pricesConnection, true},
        {DatabaseLocation(shared, QStringLiteral("language")), &g_dsLanguage, &m_languageConnection, true},
    };
    for (const auto &d : sources) {
        // One box names the database and says what its failure means; the
        // engine's own report goes to the log.
        qv::DbFailureScope failure;
        if (d.wanted && !openSource(d.location, *d.source, *d.connection)) {
            QString text = qv::StartupText(3430140, QStringLiteral("Unable to open the database %1"),
                                           QStringLiteral("Impossibile aprire l'archivio %1"))
                               .arg(QDir::toNativeSeparators(d.location));
            if (failure.failed() && failure.kind() != qv::DbFailureKind::Other) {
                const qv::DbFailureText meaning = qv::DbFailureTextOf(failure.kind());
                text += QLatin1Char('\n')
                        + qv::StartupText(meaning.id, QString::fromUtf8(meaning.english),
                                          QString::fromUtf8(meaning.italian));
            }
            stopBox(text);
            return false;
        }
    }
    // The sessions of the database wrappers (no message of their own).
    COffer::s_machinesConnection = m_machinesConnection;
    if (!m_dbMacchine.OpenSession(g_dsMacchine) || !m_dbCommon.OpenSession(g_dsCommonInfo)
        || !m_dbLanguage.OpenSession(g_dsLanguage) || !m_dbOfferte.OpenSession(g_dsOfferte)
        || (useTemplate && !m_dbTemplate.OpenSession(g_dsTemplate)) || !m_dbPrezzi.OpenSession(g_dsPrezzi))
        return false;
    // The formula data functions read the prices and machines databases.
    qv::setFormulaDatabases(m_pricesConnection, m_machinesConnection);
    ensurePriceCodeIndex(m_pricesConnection);
    return true;
}

namespace {

void ensurePriceCodeIndex(const QString &connection)
{
    // A price list made before the codes were indexed without regard to case
    // gets that index: the price lookups compare UPPER(CODINTERNO), which
    // otherwise reads the whole list for each code. A database that cannot
    // be written (a shared, read-only list) keeps answering, only slower.
    QSqlDatabase db = QSqlDatabase::database(connection, false);
    if (!db.isOpen())
        return;
    QSqlQuery q(db);
    q.exec(qv::sqlFor(q, QStringLiteral("CREATE INDEX IF NOT EXISTS CODINTERNO_UPPER ON PREZZI (UPPER(CODINTERNO))")));
}

} // namespace

bool CCTAApp::OpenOfferDatabase()
{
    const QString shared = qv::folderSetting(QStringLiteral("SharedMDBPath"), kArchivi);
    if (!openSource(DatabaseLocation(shared, QStringLiteral("offerte")), g_dsOfferte, m_offerConnection))
        return false;
    return m_dbOfferte.OpenSession(g_dsOfferte);
}

void CCTAApp::CloseOfferDatabase()
{
    m_dbOfferte.CloseQuery();
    g_dsOfferte.Close();
    m_offerConnection.clear();
}

void CCTAApp::CloseDataSources()
{
    m_accessori.Close();
    m_accessori1.Close();
    m_perdite.Close();
    m_prezzi.Close();
    m_lamierati.Close();
    m_ebm.Close();
    m_filtri.Close();
    m_telai.Close();
    for (CDBCmdBase *w : std::initializer_list<CDBCmdBase *>{&m_dbMacchine, &m_dbCommon, &m_dbTemplate, &m_dbOfferte,
                                                             &m_dbPrezzi, &m_dbLanguage, &m_dbGlossario})
        w->CloseQuery();
    qv::setFormulaDatabases(QString(), QString());
    ::CloseDataSources();
    for (QString *c : {&m_commonConnection, &m_machinesConnection, &m_offerConnection, &m_templateConnection,
                       &m_pricesConnection, &m_languageConnection})
        c->clear();
}

bool CCTAApp::StartMakerLibraries()
{
    // Flag 4: the fan maker's library and its data folder.
    // It opens its own data folder, then starts its calculation; either
    // failure is a warning and the start-up goes on.
    if (MakerFlag(4) == 1) {
        m_fanMaker.setFileName(libraryPath(m_installation, QStringLiteral("aeobb32")));
        const bool loaded = !m_fanMaker.fileName().isEmpty() && m_fanMaker.load();
        auto open = loaded ? reinterpret_cast<QvComefriOpenFn>(m_fanMaker.resolve(QVFAN_COMEFRI_OPEN)) : nullptr;
        auto startCalculation = loaded ? reinterpret_cast<QvComefriStartFn>(m_fanMaker.resolve(QVFAN_COMEFRI_START)) : nullptr;
        if (!open || open(".\\database") != 0)
            stopBox(qv::StartupText(3430142, QStringLiteral("Failed to open COMEFRI database"),
                                    QStringLiteral("Impossibile aprire l'archivio COMEFRI")));
        else if (!startCalculation || startCalculation() < 0)
            stopBox(qv::StartupText(975001, QStringLiteral("Unable to initialize library calculation Comefri"),
                                    QStringLiteral("Impossibile inizializzare la libreria di calcolo Comefri")));
    }
    // Flags 3 and 5: the application's background job with kind 1 (the fan
    // maker's selection service, through its bridge library) or kind 10.
    if (MakerFlag(3) == 1) {
        QString folder = qv::GetProfileString(QStringLiteral("Path"), QStringLiteral("PATHNICOTRA"),
                                              m_installation + QStringLiteral("/RIVARODIV/"));
        if (folder.isEmpty())
            folder = m_installation + QStringLiteral("/RIVARODIV/");
        backgroundJob().SetServiceBridge(libraryPath(m_installation, QStringLiteral("proselecta2_ws")),
                                         QDir(folder).filePath(QStringLiteral("ProSelecta2_webservice")));
        backgroundJob().SetKind(1);
        backgroundJob().Start(nullptr, 1);
    }
    if (MakerFlag(5) == 1 && GetOptionValue(QStringLiteral("ZIEHL2014")) == 1.0) {
        backgroundJob().Wait();
        backgroundJob().SetKind(10);
        backgroundJob().Start(nullptr, 10);
    }

    // Flag 11: the calculation library named by Path/PATHRECALC.
    if (MakerFlag(11) == 1) {
        QString name = qv::GetProfileString(kPath, QStringLiteral("PATHRECALC"), QStringLiteral("REcalc.dll"));
        if (name.isEmpty())
            name = QStringLiteral("REcalc.dll");
        m_recalc.setFileName(libraryPath(m_installation, name));
        if (m_recalc.fileName().isEmpty() || !m_recalc.load()) {
            stopBox(qv::StartupText(3430143, QStringLiteral("Could not load the calculation library %1."),
                                    QStringLiteral("Impossibile caricare la libreria di calcolo %1."))
                        .arg(name));
            return false;
        }
        for (const char *function : {"DLLv5", "Price"}) {
            if (!m_recalc.resolve(function)) {
                stopBox(qv::StartupText(3430144, QStringLiteral("Could not load function: %1."),
                                        QStringLiteral("Funzione %1 non trovata nella libreria di calcolo."))
                            .arg(QLatin1String(function)));
                return false;
            }
        }
    }
    // Flag 6: the recovery-wheel maker's servers need no registration here;
    // their stand-ins are loaded by the recovery pages.
    return true;
}

int CCTAApp::ExitInstance()
{
    // The CAD program is driven by the production drawings (not part of the program yet).
    m_optxuserlevel.clear();
    m_startPlugins.reset();
    if (!m_bmpFolder.isEmpty()) {
        QDir graphics(m_bmpFolder + QStringLiteral("EBMGraphic"));
        if (graphics.exists())
            for (const QString &f : graphics.entryList(QDir::Files))
                graphics.remove(f);
    }
    CSplashWnd::HideSplashScreen();
    // The main window's end waits for the background job: while the storage
    // hangs that wait shows the wait dialog, before the window goes.
    EndCloudJobs();
    m_mainFrame.reset();
    m_doc.reset();

    const bool brand = GetOptionValue(QStringLiteral("CFGBRAND")) == 1.0;
    // The disconnection record (timer 101 stopped with the main frame).
    RecordCloudExit();
    if (brand && !m_tempFolder.isEmpty())
        QFile::remove(qv::fileInFolder(m_tempFolder, QStringLiteral("logobrand.bmp")));

    if (m_recalc.isLoaded())
        m_recalc.unload();
    if (m_fanMaker.isLoaded())
        m_fanMaker.unload();
    // The coil maker's library stays loaded for the process: the coil pages
    // keep its entry points (CoilMakerLibrary) across a program started
    // again in the same process, which would otherwise call into a library
    // that is gone (it only worked while the library came back at the same
    // address).
    CloseLanguages();
    CloseDataSources();
    qv::SetMissingLibraryReporter({});
    qv::Settings::instance().sync();
    return 0;
}

QStringList CCTAApp::visualThemeNames()
{
    return {QStringLiteral("Windows Native Theme"),     QStringLiteral("MS Office 2007 Blue"),
            QStringLiteral("MS Office 2007 Black"),     QStringLiteral("MS Office 2007 Silver"),
            QStringLiteral("MS Office 2007 Aqua"),      QStringLiteral("Visual Studio 2010"),
            QStringLiteral("Carbon"),                   QStringLiteral("MS Office 2010 Blue"),
            QStringLiteral("MS Office 2010 Black"),     QStringLiteral("MS Office 2010 Silver"),
            QStringLiteral("Visual Studio 2012 Light"), QStringLiteral("Visual Studio 2012 Dark"),
            QStringLiteral("Visual Studio 2012 Blue"),  QStringLiteral("MS Office 2013 White"),
            QStringLiteral("MS Office 2013 Light Gray"), QStringLiteral("MS Office 2013 Dark Gray")};
}

bool CCTAApp::isDarkTheme(int index)
{
    return index == 2 || index == 6 || index == 8 || index == 11 || index == 15;
}

void CCTAApp::FillThemeCombo(QComboBox *combo) const
{
    if (!combo)
        return;
    combo->clear();
    combo->addItems(visualThemeNames());
    combo->setCurrentIndex(m_visualTheme);
}

void CCTAApp::SetVisualTheme(int index)
{
    auto *gui = qobject_cast<QApplication *>(QCoreApplication::instance());
    if (!gui)
        return;
    if (index < 0 || index >= int(visualThemeNames().size()))
        index = 0;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (index == 0) {
        // The platform's own look.
        const QStringList keys = QStyleFactory::keys();
        QApplication::setStyle(QStyleFactory::create(keys.isEmpty() ? QStringLiteral("Fusion") : keys.first()));
        QApplication::setPalette(QApplication::style()->standardPalette());
    } else {
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        QPalette p = QApplication::style()->standardPalette();
        if (isDarkTheme(index)) {
            p.setColor(QPalette::Window, QColor(45, 45, 48));
            p.setColor(QPalette::WindowText, QColor(230, 230, 230));
            p.setColor(QPalette::Base, QColor(30, 30, 30));
            p.setColor(QPalette::Text, QColor(230, 230, 230));
            p.setColor(QPalette::Button, QColor(60, 60, 64));
            p.setColor(QPalette::ButtonText, QColor(230, 230, 230));
        }
        QApplication::setPalette(p);
    }
    QApplication::restoreOverrideCursor();
    if (m_mainFrame)
        m_mainFrame->update();
}
