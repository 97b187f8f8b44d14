#pragma once
// The main window of the program. It hosts the unit view (top) and the
// section pages (the view stack below it), carries the menus, the main
// toolbar with the unit-row combo box, the information bar and the status
// bar, and is the only place where sections are added to, moved within and
// removed from the unit while the user works: the unit view and the palette
// send it the program's messages. The offer commands (new, open, save,
// delete, revisions, size selection) act on the document's unit through the
// offer persistence.

#include "cloud/CloudManager.h"
#include "offer/KeptPrice.h"
#include "offer/OfferDb.h"
#include "offer/SectionRoles.h"
#include "sections/framework/SectRecords.h"
#include "wizard/SelAHUDlgSheet.h"
#include "production/OuterSize.h"

#include <QHash>
#include <QKeySequence>
#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QSet>
#include <QSqlDatabase>
#include <functional>
#include <mutex>

class CBaseSect;
class CCTADoc;
class CDocView;
class CPageStandIn;
class CMyDialogBar;
class COffer;
class CDlgPrezziSheet;
class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QSplitter;
class QStackedWidget;
class QToolBar;
class CWaitDialog;
class CDlgStampaTutti;
class CPrnGridView;
class CInfoOfferSheet;
class CProduzioneDwgView;
class CDlgSetDimZAZ;
class CDlgLavorazioni;
class CDlgAutoTestCommon;
namespace qv::autotest {
struct TestOptions;
}

// Process-wide switch: while false the unit recalculation message is ignored.
extern bool g_bRecalcEnabled;

// One transport module met while the frame arranges junction sections.
struct infoMod {
    double length = 0.0;  // summed length of the module's sections
    qint32 count = 0;     // sections that count towards the module
    qint32 level = 0;     // 0 lower, 1 upper level
    qint32 first = -1;    // first section index
    qint32 last = -1;     // last section index
};

// Per-unit state the frame keeps beside the unit object.
struct CFrameUnitState {
    bool loading = false;            // sections are being loaded
    bool suspendRefresh = false;     // the information bar is not refreshed
    bool catalogueUnit = false;      // a catalogue unit is in use
    // A catalogue unit is being loaded: the new-unit and new-offer commands
    // it runs keep the offer's new-offer state and open no wizard.
    bool catalogueLoading = false;
    bool batch = false;              // the unit is processed in a batch
    bool inserting = false;          // a refresh after an insertion runs
    bool sectionsComplete = false;
    bool revision = false;           // an offer revision is being produced
    bool unitRevision = false;
    bool revisionMark1 = false;      // disables printing all units
    bool revisionMark2 = false;
    bool productionView = false;
    int templateMode = 0;            // option TEMPLATE when template mode began
    int newFromTemplateMarker = 0;   // 77 while a new offer comes from a template
    int currentSection = -1;         // -1 none; 99999 before the first section
    int selectedRow = -1;            // unit row to load next
    int previousRow = -1;
    int importedOfferId = -1;
    int preselectedSerie = 0;
    // The start dialog's picture has set the section types' air temperature
    // limits for the new unit it starts (otherwise a new unit has those of a
    // fresh program).
    bool startLimits = false;
    int equalisation = 0;            // 1: branches equalised with plenums
    QList<cip> autoIspezioni;        // id = section index (-2 before the first)
    QList<cip> autoGiunzioni;
    // The section each entry of the two lists above placed (same order); the
    // index of an entry is read again from it before the entry is used.
    QList<CBaseSect *> autoIspezioniSections;
    QList<CBaseSect *> autoGiunzioniSections;
    qint16 variant = 0;              // unit variant value; 1 selects the full price detail
    QSet<CBaseSect *> fixed;         // not movable
    QSet<CBaseSect *> unselectable;
    QSet<CBaseSect *> fanPlenums;    // plenums placed in front of a fan
    QSet<CBaseSect *> automatic;     // junctions and inspections placed by the frame
};

class CWorkspaceLamBar;
class CDlgOpzioniLamiere;

class CMainFrame : public QMainWindow {
    Q_OBJECT
public:
    explicit CMainFrame(CCTADoc *doc = nullptr, QWidget *parent = nullptr);
    ~CMainFrame() override;

    CCTADoc *document() const { return m_doc; }
    COffer *offer() const;
    CFrameUnitState &unitState() { return m_state; }
    qv::StoredUnit &storedUnit() { return m_stored; }

    // Translated text of an id; the fallback while the language has none.
    static QString Text(int id, const QString &fallback = QString());

    // ---- databases (defaults: the application's connections) ------------
    void SetConnections(const QString &offers, const QString &common);
    QSqlDatabase offerDatabase() const;
    QSqlDatabase commonDatabase() const;
    qv::UnitEnvironment environment() const;

    // ---- the places other views take -------------------------------------
    // The unit view takes the upper place of the client area.
    void SetUnitView(QWidget *view);
    QWidget *unitView() const { return m_pUnitView; }
    QStackedWidget *viewStack() const { return m_viewStack; }
    QWidget *blankView() const { return m_blankView; }
    QWidget *currentView() const;
    CMyDialogBar *infoBar() const { return m_infoBar; }
    QComboBox *unitRowCombo() const { return m_rowCombo; }
    QAction *action(int commandId) const { return m_actions.value(commandId); }

    // A section page factory per type code; kinds without one get a plain page.
    using SectionViewFactory = std::function<QWidget *(int type, CBaseSect *section, QWidget *parent)>;
    static void RegisterSectionView(int type, SectionViewFactory factory);
    static void UnregisterSectionView(int type);

    // ---- section views and composition ------------------------------------
    // One entry per section in the unit's order; null for a section whose
    // page is not built yet (SectionPage builds it).
    QList<QWidget *> m_sectionViews;
    int m_nSectionViews = 0;
    // The page of the section at an index, built when first asked for.
    QWidget *SectionPage(int index);
    // Section pages built since the program started (the lazy open's count).
    int m_sectionPagesBuilt = 0;
    // The sections whose page waits to be built: their kind's stand-in
    // answers the document's hints without the page's widgets (app/PageStandIn.h).
    QHash<CBaseSect *, CPageStandIn *> m_pageStandIns;
    bool m_bRefreshUnit = true;
    bool m_bApplyingRules = false; // the dimension rules are running
    bool m_bSectionsLoaded = true;
    // LoadInfoSezioni stopped on a stored row it could not read (and said so).
    bool m_loadRefused = false;
    // A whole-offer print is loading its units one after another: the
    // information bar waits for the unit the print ends on.
    bool m_barHeld = false;
    // The properties pane and the start page's summary wait while the units
    // of an open or a whole-offer print go through the window; let go, each
    // shows the unit then loaded once (held calls nest).
    void holdPanes(bool held);
    int m_panesHeld = 0;
    bool m_bCadMode = false;
    QWidget *m_pUnitView = nullptr;
    // The production drawing: CAD mode shows it in the unit view's place.
    CProduzioneDwgView *m_pDrawingView = nullptr;
    CProduzioneDwgView *drawingView() const { return m_pDrawingView; }
    // The production-layout panel, docked beside the drawing in CAD mode:
    // made when first asked for (CAD mode, a print of the production
    // drawing) or when its dock is first shown; its dock is there from the
    // start, for the saved window layout.
    class CProduzioneInfoView *m_pInfoView = nullptr;
    class QDockWidget *m_infoDock = nullptr;
    CProduzioneInfoView *productionPanel() const;
    // Whether the panel has been made (a start makes none).
    bool productionPanelMade() const { return m_pInfoView != nullptr; }
    // "Modalità CAD" (32860): the unit view and the production drawing
    // change places; the CAD bar shows while the drawing does.
    void OnToggleCadMode();
    // "Crea Modello 3D" (3496001, in production mode): the 3D dialog for the
    // unit; the production panel's button calls it.
    void OnCreateModel3D();
    // Before a unit or offer print: the production drawing regenerated and
    // saved as the printout's temporary drawing (print CAD sheet), as the
    // offer's file (save CAD file) or as the test run's file.
    void PrepareProductionViews();
    // Paints a CAD drawing file into a rectangle (the printout's CAD cell);
    // an empty name is the unit's temporary drawing.
    void DrawCadDrawing(QPainter &painter, const QString &file, const QRectF &rect);
    QToolBar *cadToolBar() const { return m_cadBar; }
    // "Modifica dimensioni ZAZ" (10119): the unit's outer size set by hand
    // while the drawing is shown; restore puts back the size before the first
    // change (leaving CAD mode does so silently).
    void OnModificaDimensioniZaz(bool restore = false);
    qv::production::OuterSizeCommand &outerSizeCommand() { return m_outerSizeCommand; }
    // Runs the outer-size dialog in place of its exec (tests answer it).
    std::function<int(CDlgSetDimZAZ &)> runOuterSizeDialog;
    // The machining dialog of a panel ("Lavorazioni"); tests answer it.
    std::function<int(CDlgLavorazioni &)> runPanelMachiningsDialog;

    // ---- sheet-metal parts and the unit's descriptions (FrameSheetMetal.cpp)
    // "Genera XML" (command 3495001; the production-layout panel's button
    // calls it too): the unit's XML description written into the documents'
    // XML/ folder, or the folder given. False, with a message naming the
    // path, when the file cannot be written.
    bool OnGenerateXml(const QString &folder = QString());
    // The path of the last XML description written.
    QString m_lastXmlFile;
    // The sheet-metal pane: shown with the production drawing, rebuilt on
    // entering production mode and when the production data change.
    CWorkspaceLamBar *sheetMetalPane() const { return m_sheetPane; }
    void ShowSheetMetalPane(bool show);
    // 32874: the sheet-metal options dialog, then the exports it asks for
    // in their order (the casing tree, the sections tree, the drilling
    // file). runSheetOptions runs the dialog (tests answer it).
    void OnSheetMetalOptions();
    std::function<int(CDlgOpzioniLamiere &dialog)> runSheetOptions;
    QString m_lastDrillingFile; // the drilling file of the last 32874

    bool LoadInfoSezioni(CWaitDialog *progress = nullptr);
    // deferred: a section of a kind whose page holds nothing the unit needs
    // beyond its accessories (junctions, inspections, separators) gets its
    // page when first shown.
    bool AddSectionView(int type, CBaseSect *section, int index, bool deferred = false);
    // The page of a section made, put in the view stack and told of the
    // document's hints (not yet in m_sectionViews).
    QWidget *BuildSectionView(int type, CBaseSect *section);
    void RefreshUnit(int position);
    void DeleteAllViews();
    // The unit's figures again after a change; `changed` false when nothing of
    // the offer changed (the figures only).
    void RecalcUnit(bool changed = true);
    // Refuses an arrangement the unit's air cannot follow (a loop, or a
    // section no air reaches): says which section, takes the just inserted
    // section out again, and answers true; false for a sound arrangement.
    bool RefuseAirPath(CBaseSect *inserted);
    // RECALCUNIT_UNCHANGED: a page's work left its section as the unit was
    // last laid out with it (app/FrameUnchangedRecalc.cpp).
    void OnUnchangedRecalc();
    // The unit's dimension rules (casing sizes, face velocities, construction
    // type, temperature range) after the unit was loaded or changed; false
    // when a section refuses its sizes. Nothing while the unit loads.
    bool ApplyDimensionRules();
    qintptr OnInsertSection(quintptr wParam, qintptr lParam);
    // Catalogue units: the section keeps its accessory code and, in a unit of
    // series 9, the current section becomes the one the product line puts
    // before the new section's kind (99999 for code 224). Always false.
    bool ApplyProductLineOrder(CBaseSect *section, int code);
    qintptr OnDeleteSection(int index);
    qintptr OnMoveSection(int to, int from);
    qintptr ShowSectionView(int id, int code);
    qintptr OnSectionCommand(int commandId);
    // The section that a view shows.
    static CBaseSect *SectionOf(QWidget *view);

    // ---- automatic junctions, inspections and plenums --------------------
    void CheckDimensionLimits(bool keepExisting);
    CBaseSect *InsertJunction(int index, bool upper);
    CBaseSect *InsertPlenum(int index, bool upper);
    CBaseSect *InsertInspection(int index, bool upper);

    // ---- information bar and command states --------------------------------
    void UpdateInfoBar();
    void RefreshInfoBar();
    // Enabled state of a frame command by the state table.
    bool IsCommandEnabled(int commandId) const;
    void UpdateCommandStates();
    QString GetMessageString(int commandId) const;
    void TranslateMenus();

    // ---- window title and layout --------------------------------------------
    // "<offer number> <customer> - Quarvelo" with the modified mark while the
    // document has unsaved changes; the one place the title is made.
    void UpdateWindowTitle();
    // The window's geometry, its bars and the share of the unit view in the
    // client area, kept in the settings when the window closes and read when
    // it is made; false when there was nothing to read.
    void SaveWindowLayout() const;
    bool RestoreWindowLayout();
    bool IsLayoutRestored() const { return m_layoutRestored; }
    // The share of the client area's height the unit view takes (the section
    // pages have the rest); kept when the window is resized.
    double UnitViewShare() const;
    // F1: the help page of the program in the interface language.
    void OnHelpContents();
    // Menu text without its markup: no "&" mnemonic marks, no key after a tab.
    static QString PlainCommandText(const QString &text);

    // ---- timer and first run ---------------------------------------------
    // Starts the frame's timer of that id (101: the background-job timer).
    void SetTimer(int timerId, int milliseconds);
    bool IsTimerActive(int timerId) const;
    // Timer 101 restarts the application's background job while the cloud
    // storage is not available; other ids do nothing. True when the job was
    // started.
    bool OnTimer(int timerId);
    bool IsTimerJobRunning() const { return m_bTimerJob; }
    // Mode 0 at start-up, 1 from the palette's Start button: an empty user
    // name asks for the settings first; the start dialog follows when the
    // profile's GUIDA option asks for it, or always in mode 1.
    void CheckFirstRun(QWidget *parent, int mode);
    // CCloudManager::IsAvailable.
    std::function<bool()> cloudAvailable;
    // CThreadJob::Start of the application's background job (no notification
    // window, message value): false while a run is still in progress.
    std::function<bool(int message)> startBackgroundJob;
    // The settings sheet CConfigSheet (caption text id): 1 for OK, 0 when
    // cancelled, -1 while the sheet is not part of the program.
    std::function<int(int captionId)> runConfigSheet;
    // Runs the price sheet modally; QDialog::Accepted when it ended with OK.
    std::function<int(CDlgPrezziSheet &sheet)> runPriceSheet;
    // The palette sets it around its own price requests: price at once, no sheet.
    bool m_bDirectPrice = false;
    // "C&alcolo prezzo" (F3): every page recalculates, then the unit is priced
    // through the price sheet or directly.
    void OnCalcolaPrezzo();
    // The start dialog, shown modally over the parent.
    std::function<void(QWidget *parent)> runStartDialog;

    // ---- offer commands ---------------------------------------------------
    void OnNewOffer();
    void OnNewUnit();
    void OnOpenOffer();
    qintptr OnOpenOfferById(int idOffer);
    void OnSelectSize();
    void OnDeleteOffer();
    void OnSaveOffer();
    void OnDeleteUnit();
    void OnNewRevision();
    void OnNewUnitRevision();
    void OnSelchangeRigaOfferta();
    void OnExportOffer();
    void OnImportOffer();
    // ---- transfer files (FrameTransfer.cpp) ----------------------------------
    // The block of one table for one key value of the transfer file.
    static QString WriteTransferTable(const QSqlDatabase &db, const QString &table, const QString &keyColumn,
                                      int keyValue, int keyOrdinal);
    // The transfer file of the export: the offer's "<user><year>-<number>.txp",
    // "REVISIONE.txp" for a new revision, "temp.txp" for one unit, in the
    // export folder.
    QString TransferFileName() const;
    // Whether a new revision may take the text: not empty, and not a revision
    // the offer already has under its number and year (this year when 0);
    // a refusal is said to the user.
    bool RevisionTextAccepted(const QString &text, int number, int year = 0);
    // Hands the exported file to the mail program (recipient Options/DefMail);
    // when it cannot, opens its folder. True when the mail program took it.
    bool SendTransferFile(const QString &path);
    // The offer browser's copy of a unit row into the open offer.
    void CopyUnit(int idOfferRighe);
    // The file the last export wrote (empty when it wrote none) and the code of the last import.
    QString m_lastTransferFile;
    int m_lastImportCode = 0;
    // Runs the import dialog; tests answer it (QDialog result code).
    std::function<int(class CDlgImportOfferta &dialog)> runImportDialog;
    // ---- settings and archives (FrameSettings.cpp) ---------------------------
    // "Configurazione": the settings sheet; a new interface language
    // translates the menus again.
    void OnOptions();
    // "Opzioni programma": the unit's filter criterion and base-frame length.
    void OnProgramOptions();
    // "Gestione archivi": the translations of the language database.
    void OnArchives();
    // "Glossario": the glossary lines, edited in place.
    void OnGlossary();
    // The settings sheet with its caption; 1 for OK, 0 when cancelled.
    int RunConfigSheet(int captionId);
    void OnOrderTransfer();
    // 32868 the unit's bill of materials, 32875 its price breakdown: the bill
    // view of each, created on first use, filled and shown.
    void OnBillOfMaterials();
    void OnPriceBreakdown();
    class CReportDemoView *billView(bool priceBreakdown) const;
    // A bill view whose rows are not the unit's last price is told so (0x40A).
    void markBillToUpdate();
    // The hooks of the sections into the bill exports.
    static void InstallBillHooks();
    void OnAppAbout();
    // The offer archive: the offer-search command (the chosen offer and unit
    // are loaded), the browser itself (mode 0 open, 1 search: the chosen
    // offer, or -1, and its unit row), the load of a chosen offer and unit,
    // and the deletion of a stored offer from the browser (asks; true when
    // the offer is gone).
    void OnOpenTemplate();
    int RunOfferBrowser(int mode, int *idOfferRighe);
    bool OpenTemplateOffer(int idOffer, int idOfferRighe);
    bool DeleteStoredOffer(int idOffer);
    // ---- print commands ------------------------------------------------------
    // "Stampa..." and "Anteprima di stampa": the offer information sheet, then
    // the current unit printed (mode 0; printer: empty for the default
    // printer, or one of the virtual PDF/RTF printers) or previewed (mode 1).
    void OnFilePrint32823();
    void OnFilePrintPreview();
    bool PrintUnit(int mode, const QString &printer);
    // Opens a written output file with the desktop's viewer; tests replace it.
    std::function<void(const QString &file)> openOutputFile;
    // A document written to a file: the status line says where, then the
    // file is opened (openOutputFile, or the desktop's viewer unless
    // `viewer` is false).
    void DeliverOutputFile(const QString &file, bool viewer = true);
    // Runs the information sheet; tests answer it (QDialog result code).
    std::function<int(CInfoOfferSheet &sheet)> runInfoSheet;
    // "Stampa offerta completa" and its preview: the print-all dialog, then
    // the chosen unit rows of the offer printed as one document with the
    // price summary; the open unit is put back as it was stored.
    void OnPrintOffer();
    void OnPrintOfferPreview();
    bool PrintOffer(bool preview);
    // Writes the unit's offer header values into the offer's stored row.
    bool DuplicateOffertaHeader();
    // Runs the print-all dialog; tests answer it (QDialog result code).
    std::function<int(CDlgStampaTutti &dialog)> runPrintAllDialog;
    int m_nPrintMode = 0;
    // ---- templates and catalogue units (FrameTemplates.cpp) ---------------
    // The template database's session (the application's).
    QSqlDatabase templateDatabase() const;
    // Loads the sections under a wait dialog (from the template database
    // while the template flag is set), then leaves template mode and puts the
    // unit back on its own row; wParam 1 also refreshes and forgets the row.
    qintptr OnRecalcWithWait(quintptr wParam, qintptr lParam);
    // The template selection dialog; OK starts a new offer from the template.
    qintptr OnNewFromTemplate(quintptr wParam, qintptr lParam);
    // "Apri template": the new-from-template message; while templates are
    // edited (option TEMPLATE 2) the template archive instead.
    void OnOpenTemplateCommand();
    void OnNewTemplate();
    void OnNewTemplateUnit();
    void OnSaveTemplate();
    // The template selection dialog (CDlgSelectTemplate) unless replaced: true on OK.
    std::function<bool()> runTemplateDialog;
    // Commands of subsystems that join later: say they are not available yet.
    void NotAvailable(int commandId);
    void NotAvailable(const QString &name);

    // Asks the user; the test hooks answer for the dialogs of these commands.
    std::function<int(const QString &text, int buttons)> ask;
    // The offer browser: an offer id (and unit row) or -1 when cancelled.
    std::function<int(int *idOfferRighe)> chooseOffer;
    // The revision text dialog (the revision-number dialog unless replaced): false when cancelled.
    std::function<bool(QString &text)> chooseRevision;
    // The size selection wizard: true when a size was chosen and applied.
    std::function<bool()> runSizeWizard;
    // Whether units can be priced (the price computation joins later).
    // Units whose price the program computes: catalogue units always, modular
    // units once the casing price joins the program.
    static bool PricingAvailable(const COffer &unit);
    // Every section of the unit is calculated (none: false).
    static bool SectionsCalculated(COffer &unit);
    // The accessory apply prices the unit at once (every unit can be priced).
    static bool PricingAvailable();
    // F7: every unit row of the offer priced, each unit's price detail
    // written as a PDF file named after the offer, the row and the flow.
    void OnPdfPriceDetails();
    // The price pass over the offer's unit rows: kind 0 prices every unit,
    // 1 also writes each unit's price detail as a PDF, 2 prices the first
    // unit only. True when every unit was priced; the open unit is loaded
    // again at the end.
    bool MakeOfferPdf(int kind);

    // ---- regression tests (FrameAutoTest.cpp), only with Options/KEYTEST ------
    // The test run of the test dialog's options: the documents of the current
    // offer, the current unit, or every stored test offer recomputed with its
    // figures stored in the test database. 1 after a completed run of the
    // test database, 0 otherwise (the reason in options.failure).
    int RunTest(qv::autotest::TestOptions &options);
    // F9 (32873): the test dialog "Calcolo automatico progetti".
    void OnAutoTestDialog();
    // F4 (32891): the unit takes the next size of its series (by id).
    void OnTestUnitModels();
    // Loads one unit of the test offer database into the program and prices
    // it; the open unit is detached from the test database afterwards.
    bool OpenTestDatabase(const QString &testFilesPath, int idOffer, int idOfferRighe);
    // Runs the test dialog modally; tests drive it (QDialog result code).
    std::function<int(CDlgAutoTestCommon &dialog)> runAutoTestDialog;

    // ---- remote projects (FrameRemote.cpp) ------------------------------------
    // Kind 2 the automatic upload of the saved offer (its private copy), 3
    // look for the storage again, 4 share the offer with the company, 5 send
    // a taken-over project back to its owner. Called on the user-interface
    // thread; the background job calls kind 2, which then only uploads the
    // pending archive. The outcome is the offer's export state.
    void RunRemoteOperation(int kind);
    // After a save or a deleted unit: an own offer that is not shared goes to
    // the cloud (now: at once, else its upload on the background job).
    void CheckRemoteOperation(bool now);
    // The offer id of the upload still to be made (-1: none).
    int PendingRemoteUpload() const;
    // Packs one file (its entry named after it); 1 when done, 0 otherwise.
    static int ZipTransferFile(const QString &archive, const QString &file);
    // Extracts the only entry of an archive to the target; 0 when the archive
    // does not hold exactly one file (or it is larger than the cloud takes).
    static int UnzipTransferFile(const QString &archive, const QString &target);
    void OnOpenRemoteProject();
    void OnShareRemoteProject();
    void OnReleaseRemoteProject();
    // "Invio offerte remote" (32888): the never-sent offers of a period.
    void OnUpdateRemoteOffers();
    // The remote project of a deleted offer: its own one is deleted; a
    // taken-over copy (its BLOBNAME) releases the owner's lock instead.
    void DeleteRemoteProjectOf(const CRemoteOfferInfo &record, const QString &takenOverBlob);
    QToolBar *cloudToolBar() const { return m_cloudBar; }

    int m_unitLength = 0;            // the unit length as the last recalculation left it
    bool m_bDeletingUnit = false;
    int m_presetOfferId = -1;
    static bool s_interactive;

protected:
    bool event(QEvent *e) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Makes the production-layout panel into its dock.
    void makeProductionPanel();
    void buildMenus();
    void buildToolBar();
    void buildStatusBar();
    // remote projects (FrameRemote.cpp)
    struct RemoteUpload {
        int kind = 2;
        int offerId = -1;
        CRemoteOfferInfo record;
        QString archive;
    };
    void buildCloudToolBar();
    void buildCadToolBar();
    void buildSheetMetalCommands();
    bool remoteCommandEnabled(int id) const;
    bool prepareRemoteUpload(int kind, RemoteUpload &up);
    static bool uploadRemote(const RemoteUpload &up, QString *error);
    void finishRemoteUpload(const RemoteUpload &up, bool ok, const QString &error);
    CRemoteOfferInfo ownRemoteRecord() const;
    QString takenOverBlob(int idOffer) const;
    QAction *addCommand(QMenu *menu, int id, const QString &fallback, void (CMainFrame::*slot)() = nullptr);
    void addLaterCommand(QMenu *menu, int id, const QString &fallback);
    // The keys of a frame command, valid in every window of the program.
    void setKeys(QAction *action, const QList<QKeySequence> &keys);
    // The platform's keys of standard commands; where the platform has none
    // for one, the key given beside it.
    void setStandardKeys(QAction *action, const QList<QPair<QKeySequence::StandardKey, QKeySequence>> &keys);
    void updateStatusPanes();
    void removeSectionAt(int index);
    void moveSectionRaw(int to, int from);
    int userLevel() const;
    bool loadOffer(int idOffer, int idOfferRighe);
    // Previews (mode 1) or prints a filled printout to the printer named.
    bool outputPrintout(CPrnGridView &view, int mode, const QString &printer);
    bool openChosenOffer(int idOffer, int idOfferRighe);
    // After an open refused on an unreadable row: the unit stored before it
    // comes back (a new unit when there was none stored).
    void restoreAfterRefusedOpen(int idOffer, int idOfferRighe);
    // The open unit of an offer just deleted becomes a new offer.
    void forgetDeletedOffer(int idOffer);
    // A unit just opened, or about to be printed, is priced as F3 prices it,
    // quietly, where its price can be computed; a failure is told by F3 and
    // the printout.
    void priceOpenedUnit();
    // The quiet price before a print: the price the unit holds when nothing
    // changed since its last quiet price (see offer/KeptPrice.h), else a new one.
    void pricePrintedUnit();
    qv::UnitChangeCounts unitChangeCounts() const;
    qv::KeptPrice m_keptPrice;
    // A new unit in the current offer for a catalogue unit the wizard chose:
    // the save question, then the new unit with the wizard's choices.
    bool startCatalogueUnit(const std::function<void(COffer &)> &apply);
    bool saveUnit();
    void resetUnitView();
    void refreshFrame();
    // The unit's sections with their views go, and with them everything the
    // frame keeps of that unit (its automatic sections, its equalisation
    // mode): the next unit starts from its own rows alone.
    void clearUnitSections();
    // A new unit's series, profiles, limits and accessories as a fresh
    // program gives them, not those of the unit before (the air-flow unit
    // of measure stays the user's).
    void startFromFreshChoices();
    void applyOpenedSeriesLimits();
    // The palette's series buttons and the view pane's caption for the unit's series.
    void showSeriesTools();
    bool showWait() const;
    // automatic arrangement steps (FrameAutoSections.cpp)
    void removeAutomaticSections();
    void addAutomaticInspections();
    void addModuleJunctions();
    CBaseSect *plenumCleanUp();
    void addBalancingPlenums();
    void addFanPlenums();
    void addReturnJunctions(CBaseSect *multizone);
    bool splitLongRows();
    void rebuildJunctionLists();
    CBaseSect *insertAutomatic(int type, int index, bool upper);

    CCTADoc *m_doc = nullptr;
    CFrameUnitState m_state;
    qv::StoredUnit m_stored;
    // The wizard's choices of the unit the program started with.
    CSelAHUDlgSheet::UnitChoices m_freshChoices;
    // The section types' air temperature limits the program started with.
    QList<QPair<double, double>> m_freshLimits;
    QString m_offerConnection, m_commonConnection;
    QSplitter *m_split = nullptr;
    QWidget *m_unitPlace = nullptr;
    QStackedWidget *m_viewStack = nullptr;
    QWidget *m_blankView = nullptr;
    QWidget *m_productionInfoView = nullptr;
    class CReportDemoView *m_billViews[2] = {nullptr, nullptr};
    void showBillView(bool priceBreakdown);
    CMyDialogBar *m_infoBar = nullptr;
    QToolBar *m_toolBar = nullptr;
    QComboBox *m_rowCombo = nullptr;
    QLabel *m_paneRow = nullptr, *m_paneUser = nullptr, *m_paneOffer = nullptr;
    QHash<int, QAction *> m_actions;
    QList<QPair<QMenu *, QList<int>>> m_menuTexts;
    bool m_rowComboFilling = false;
    bool m_bTimerJob = false;
    bool m_layoutRestored = false;
    QList<QAction *> m_keyedActions;
    QHash<int, class QTimer *> m_timers;
    QToolBar *m_cloudBar = nullptr;
    QToolBar *m_cadBar = nullptr;
    qv::production::OuterSizeCommand m_outerSizeCommand;
    CWorkspaceLamBar *m_sheetPane = nullptr;
    // The widths of the left panes as CAD mode began: they come back as it
    // ends, whatever room the sheet-metal pane took beside them.
    QList<class QDockWidget *> m_leftDocksBeforeCad;
    QList<int> m_leftDockWidthsBeforeCad;
    mutable std::mutex m_remoteMutex;
    RemoteUpload m_pendingUpload;
    // Whether the user cancelled the last remote operation of this thread.
    bool m_remoteCancelled = false;
};

namespace qv {
// Recomputes the unit's length, height and sections weight and answers the length.
int CalcLunghezzaMacchina(COffer &unit);
// Values of the casing computation, which joins later: until then the largest
// heat-recovery width and the surface are not known (0).
double CalcMaxLunghezzaRecuperatore(COffer &unit);
double UnitSurface(const COffer &unit);
} // namespace qv
