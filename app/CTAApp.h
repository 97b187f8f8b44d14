#pragma once
// The application object: start-up (configuration, documents folders, setting
// defaults, databases, version check, master-data caches, makers' libraries),
// the document and main window, and the orderly shutdown.

#include "app/AppRecords.h"
#include "core/CloudRecords.h"
#include "core/DBCmdBase.h"

#include <QLibrary>
#include <QList>
#include <QObject>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <memory>

class CCTADoc;
class CDlgCheckVersion;
class QSqlError;
class QComboBox;
class CMainFrame;
class CMyThreadJob;
class COffer;
class QTemporaryDir;

namespace qv {
class LibraryPreload;
// The columns of COSTRUTTORI: flag k of a maker or service is column k.
enum MakerFlagColumn {
    MakerDbmCoils = 1, Maker3S = 2, MakerFanWebService = 3, MakerFanLibrary = 4, MakerZiehlAbegg = 5,
    MakerWheelServers = 6, MakerGebhardt = 7, MakerComefri = 8, MakerIntersam = 9, MakerRecuperator = 10,
    MakerRoenEst = 11, MakerHeatex = 12, MakerKlingenburg = 13, MakerNicotra = 14, MakerEbmPapst = 15,
    MakerHidria = 16, MakerPunker = 17, MakerTpsImp = 18, MakerHoval = 19, MakerFaco = 20, MakerKfl = 21
};
// A record set over a query that can be filtered and searched with SQL
// conditions written by the program (the filter catalogue and its frames).
class FilterRecordset {
public:
    // Runs the source query; false with the database error on failure.
    bool Open(const QSqlDatabase &db, const QString &source, QSqlError *error = nullptr);
    void Close();
    bool isOpen() const { return m_open; }
    // Keeps only the rows that meet the condition (empty: every row) and
    // makes the first of them current; false when it cannot be applied.
    bool SetFilter(const QString &condition, QSqlError *error = nullptr);
    bool ClearFilter(QSqlError *error = nullptr) { return SetFilter(QString(), error); }
    QString filter() const { return m_filter; }
    // From the current row on, makes the first row that meets the criterion
    // current (the end when none does); false when it cannot be run.
    bool Find(const QString &criterion, QSqlError *error = nullptr);
    bool MoveFirst();
    bool IsEOF() const { return m_pos < 0 || m_pos >= m_rows.size(); }
    int RecordCount() const { return int(m_rows.size()); }
    // A column (1-based) of the current row; invalid at the end.
    QVariant Value(int ordinal) const;

private:
    bool load(const QString &filter, const QString &criterion, QList<bool> *matches, QSqlError *error);

    QString m_connection;
    QString m_source;
    QString m_filter;
    QList<QVariantList> m_rows;
    qsizetype m_pos = -1;
    bool m_open = false;
};
} // namespace qv

class CCTAApp : public QObject {
    Q_OBJECT
public:
    CCTAApp();
    ~CCTAApp() override;

    // ---- life cycle -------------------------------------------------------
    // Runs the start-up and shows the main window; false ends the program.
    bool InitInstance(const QStringList &arguments = {});
    // Configuration, folders, databases, version check, caches and libraries;
    // false after the message that says why.
    bool InitApplicationData();
    // Closes what the start-up opened; tolerates a start-up that stopped early.
    int ExitInstance();
    void CloseDataSources();
    void SetupDocumentFolders();

    // ---- version check ----------------------------------------------------
    // -20 when the program file has no release; 0 with releaseOnly; otherwise
    // the final state of the version dialog (<= 0: go on; 999: stop).
    short CheckVersion(const QString &programPath, short toolRelease, const QString &pathKey, bool releaseOnly,
                       bool viewOnly);
    // Without a dialog: the number of mismatching components, or -1 when the
    // reference offer database cannot be opened. With a dialog: its state.
    short ListComponentVersions(CDlgCheckVersion *dialog);
    // Asks, keeps a backup and upgrades the offer database's schema in place;
    // true when the upgrade ran through.
    bool UpgradeOfferDatabase(short toolRelease, const QString &pathKey);
    // The components that did not match at the last comparison.
    QStringList versionMismatches() const { return m_mismatches; }
    // The databases whose tables and columns the last start looked at
    // ("commoninfo", "macchine", "offerte", "template", "prezzi",
    // "language"): a database file unchanged since its last check that found
    // it whole is not looked at again.
    QStringList schemasChecked() const { return m_schemasChecked; }

    // ---- caches -----------------------------------------------------------
    bool LoadMasterData();
    bool LoadStructureTables();
    bool LoadStandardValues();
    bool IsOptionAllowed(qint32 userLevel, qint32 optionCode) const;
    // The filter catalogue and its frame table, opened by the filter sections.
    qv::FilterRecordset &filtri() { return m_filtri; }
    qv::FilterRecordset &telai() { return m_telai; }
    // Positions the filter catalogue; true when a matching row is current.
    // Mode 2 filters (a reference condition, ";" and a variant condition find
    // the variant of the same type and sizes); other modes find from the first row.
    bool FindFilterRecord(const QString &criterion, int mode);
    // Filters the frame table on the current filter's frame sizes and a depth.
    bool FindFilterFrameRecord(qint16 depth);

    // ---- what the units of this installation see --------------------------
    // The exchange rate of a currency of [VALUTE]; 1 when it has none.
    double ExchangeRate(int idValuta) const;
    // Dealer mode, the certification flag, the dealer record and the K factor.
    bool DealerMode() const { return m_bDealer; }
    void SetDealerMode(bool on) { m_bDealer = on; }
    bool CertificationMode() const { return m_bCertified; }
    void SetCertificationMode(bool on) { m_bCertified = on; }
    const DealerInfo &dealer() const { return m_dealer; }
    void SetDealer(const DealerInfo &d) { m_dealer = d; }
    double KFactor() const { return m_kFactor; }
    void SetKFactor(double k) { m_kFactor = k; }
    // The start of a dealer's installation (Options/DEALER names the dealer):
    // dealer mode, and from the cloud the dealer record and the K factor of
    // the user's branch; without the cloud both keep their start values.
    void LoadDealer();

    // ---- visual themes ----------------------------------------------------
    // The sixteen theme names, the application's theme selected.
    void FillThemeCombo(QComboBox *combo) const;
    // Switches the look at once (not stored: the next start shows theme 13 again).
    void SetVisualTheme(int index);
    static QStringList visualThemeNames();
    // Whether a theme has a dark look.
    static bool isDarkTheme(int index);

    // ---- access levels ----------------------------------------------------
    // The user level: the configured level, lowered (never raised) by Options/SYSTABLE.
    int UserLevel() const;

    // ---- state ------------------------------------------------------------
    CMainFrame *mainFrame() const { return m_mainFrame.get(); }
    CCTADoc *document() const { return m_doc.get(); }
    QString installationFolder() const { return m_installation; }
    QString documentsPath() const { return m_docPath; }
    QString tempFolder() const { return m_tempFolder; }

    // Connection names of the databases (empty while not open).
    QString machinesConnection() const { return m_machinesConnection; }
    QString commonConnection() const { return m_commonConnection; }
    QString offerConnection() const { return m_offerConnection; }
    QString templateConnection() const { return m_templateConnection; }
    // The regression-test run serves its test offers in the template's place.
    void SetTemplateConnection(const QString &connection) { m_templateConnection = connection; }
    QString pricesConnection() const { return m_pricesConnection; }
    QString languageConnection() const { return m_languageConnection; }
    // Opens (again) the offer database; false with no message.
    bool OpenOfferDatabase();
    void CloseOfferDatabase();

    QString programRelease() const { return m_programRelease; }
    QString machinesRelease() const { return m_machinesRelease; }
    QString pricesRelease() const { return m_pricesRelease; }
    const ReleaseRecord &localRelease() const { return m_localRelease; }
    const ReleaseRecord &cloudRelease() const { return m_cloudRelease; }

    // Maker flag k (1..24).
    int MakerFlag(int k) const { return k >= 1 && k <= 24 ? m_costruttori[size_t(k - 1)] : 0; }
    const QList<optxuserlevel> &optionsPerUserLevel() const { return m_optxuserlevel; }
    const std::array<std::array<double, 10>, 137> &attenuations() const { return m_attenuazioni; }
    const std::array<double, 40> &discounts() const { return m_sconti; }
    const QList<infoCfgSezione> &sectionTypes() const { return m_cfgSezioni; }
    QList<infoCfgSezione> &sectionTypes() { return m_cfgSezioni; }
    const QList<infolampan> &sheetThicknesses() const { return m_lampan; }
    const QList<infopandb> &panels() const { return m_pandb; }
    const QList<infoisodb> &insulations() const { return m_isodb; }
    const QList<infoprofdb> &profiles() const { return m_profdb; }
    const QList<infobasdb> &baseFrames() const { return m_basdb; }
    const QList<infoutype> &unitApplications() const { return m_utype; }
    const QList<infopanmat> &panelMaterials() const { return m_panmat; }
    const QList<infoTipoEsecuzione> &executionKinds() const { return m_tipoEsecuzione; }

    // The master record sets: each reads its rows on its first use (the
    // start-up only checks that its query runs); the price list then stands
    // on its MDP row.
    qv::BoundRecordset &accessori() { return loaded(m_accessori); }
    qv::BoundRecordset &accessori1() { return loaded(m_accessori1); }
    qv::BoundRecordset &perdite() { return loaded(m_perdite); }
    qv::BoundRecordset &prezzi() { return loaded(m_prezzi); }
    qv::BoundRecordset &lamierati() { return loaded(m_lamierati); }
    qv::BoundRecordset &ebm() { return loaded(m_ebm); }

    // Start-up values kept for the run.
    int screenUnitSet() const { return m_idum; }
    int printUnitSet() const { return m_idumPrint; }
    bool skipDefaultValuesOnReports() const { return m_skipDefVal; }
    QString interfaceLanguage() const { return m_language; }
    // ---- values the settings sheet changes (FrameSettings.cpp) -------------
    // The working language: the interface texts are opened again on it.
    void SetInterfaceLanguage(const QString &name);
    void SetSkipDefaultValuesOnReports(bool on) { m_skipDefVal = on; }
    void SetUnitSets(int screen, int print)
    {
        m_idum = screen;
        m_idumPrint = print;
    }
    // Company, address, city, telephone, fax, e-mail of the offer footer.
    std::array<QString, 6> footerTexts() const
    {
        return {m_footCompany, m_footAddress, m_footCity, m_footPhone, m_footFax, m_footMail};
    }
    void SetFooterTexts(const std::array<QString, 6> &texts);
    QString printLanguage() const { return m_printLanguage; }
    bool pdfReady() const { return m_pdfReady; }
    bool noCloud() const { return m_noCloud; }

    // ---- cloud exchange (CloudStartup.cpp) ---------------------------------
    // Replaces [VALUTE] with the company's cloud currencies (asked first when
    // ask is set); the given unit takes the new rate of its currency. True
    // when the table was rewritten.
    bool SyncCurrencies(bool ask, COffer *offer);
    // The local currency-table version (kept in the settings) and the cloud's.
    qint32 LocalCurrencyVersion() const { return m_localRelease.currencyVersion; }
    void SetLocalCurrencyVersion(qint32 version);
    void SetCloudCurrencyVersion(qint32 version) { m_cloudRelease.currencyVersion = version; }
    // The application's background job.
    CMyThreadJob &backgroundJob();
    bool recalcLoaded() const { return m_recalc.isLoaded(); }

private:
    bool ReadMainConfiguration();
    // Start-up step 7: company and user in the cloud manager, then the
    // connection record; step 22: the currency synchronisation offer; the
    // exit's disconnection record.
    void SelectCloudCompany();
    void OfferCurrencySync();
    // Ends the cloud work of the background jobs before the exit: the connection
    // record stops, the upload is waited for (the wait dialog's Cancel stops it).
    void EndCloudJobs();
    void RecordCloudExit();
    bool OpenDataSources();
    bool openSource(const QString &file, CDataSource &source, QString &connection);
    void ReadFolderSettings();
    void ReadUserSettings();
    bool StartMakerLibraries();
    bool RunVersionCheck();
    void ShowVersionStop();
    // Every open database has the tables and columns the program reads; else
    // the message naming what is missing and false.
    bool CheckDatabaseSchemas();

    std::unique_ptr<CMainFrame> m_mainFrame;
    std::unique_ptr<CCTADoc> m_doc;
    QString m_installation;
    QString m_docPath;
    std::unique_ptr<QTemporaryDir> m_tempDir;
    QString m_tempFolder;

    QString m_machinesConnection;
    QString m_commonConnection;
    QString m_offerConnection;
    QString m_templateConnection;
    QString m_pricesConnection;
    QString m_languageConnection;
    QString m_provider;

    // The session wrappers of the databases.
    CDBMacchine m_dbMacchine;
    CDBMacchine m_dbCommon;
    CDBTemplate m_dbTemplate;
    CDBOfferte m_dbOfferte;
    CDBPrezzi m_dbPrezzi;
    CDBLanguage m_dbLanguage;
    CDBGlossario m_dbGlossario;

    // Folders and settings of the start-up.
    QString m_bmpFolder, m_reportFolder, m_bmpPrintFolder, m_excelFolder, m_drawingsFolder, m_extraDrawingsFolder,
        m_models3dFolder;
    QString m_footCompany, m_footAddress, m_footCity, m_footPhone, m_footFax, m_footMail;
    QString m_language, m_printLanguage;
    int m_idum = 8;
    int m_idumPrint = 8;
    bool m_skipDefVal = false;
    int m_userId = -1;
    int m_configUserLevel = 4;
    bool m_pdfReady = false;
    bool m_noCloud = false;
    // Started for a headless run (--regression-test): nobody answers a
    // dialog, so the start asks nothing and stops with its reason.
    bool m_unattendedStart = false;
    std::unique_ptr<CMyThreadJob> m_job;

    QString m_programRelease;
    QString m_machinesRelease;
    QString m_pricesRelease;
    ReleaseRecord m_localRelease;
    ReleaseRecord m_cloudRelease;
    QStringList m_mismatches;
    QStringList m_schemasChecked;

    // Running bounds of the fixed-dimension rules and the decimals table.
    double m_lowerBound = -10000;
    double m_upperBound = 10000;
    std::array<double, 4> m_decimals{-1, -1, -1, -1};
    int m_visualTheme = 13;

    std::array<int, 24> m_costruttori{};
    QList<optxuserlevel> m_optxuserlevel;
    std::array<std::array<double, 10>, 137> m_attenuazioni{};
    std::array<double, 40> m_sconti{};
    QList<infoCfgSezione> m_cfgSezioni;
    QList<infolampan> m_lampan;
    QList<infopandb> m_pandb;
    QList<infoisodb> m_isodb;
    QList<infoprofdb> m_profdb;
    QList<infobasdb> m_basdb;
    QList<infoutype> m_utype;
    QList<infopanmat> m_panmat;
    QList<infoTipoEsecuzione> m_tipoEsecuzione;
    QList<infotettodb> m_tettodb;
    QList<infoVano> m_vano;
    QList<infoCfgFasiLavorazione> m_fasi;

    // Reads a master record set's rows when they are not read yet; a read
    // that fails shows the database's error and leaves it closed.
    qv::BoundRecordset &loaded(qv::BoundRecordset &set);
    qv::BoundRecordset m_accessori;
    qv::BoundRecordset m_accessori1;
    qv::BoundRecordset m_perdite;
    qv::BoundRecordset m_prezzi;
    qv::BoundRecordset m_lamierati;
    qv::BoundRecordset m_ebm;
    qv::FilterRecordset m_filtri;
    qv::FilterRecordset m_telai;

    bool m_bDealer = false;
    bool m_bCertified = false;
    DealerInfo m_dealer;
    double m_kFactor = 10.0;

    QLibrary m_recalc;
    QLibrary m_fanMaker;
    QLibrary m_coilMaker;
    // The plug-ins of the start being loaded beforehand (until the window is built).
    std::unique_ptr<qv::LibraryPreload> m_startPlugins;
};

// The one application object of the run (null outside a run).
CCTAApp *AfxGetApp();

// The release of the running program as written to Settings/Version.
QString ProgramReleaseSetting();
// The text options of the configuration, where the start-up reads its flags.
namespace qv {
// A library or program path from the settings, resolved inside the
// installation folder; empty when it would leave it.
QString installationFile(const QString &installation, const QString &relative);
// A text of the interface language; empty when the language has none.
QString InterfaceText(int id);
// A message of the start-up in the interface language: from the language
// tables when they can be read (even before the start-up opens them), else
// the built-in English or Italian text.
QString StartupText(int id, const QString &english, const QString &italian);
} // namespace qv
