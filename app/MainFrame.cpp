#include "app/MainFrame.h"
#include "app/PageStandIn.h"
#include "app/MyThreadJob.h"
#include "cloud/CloudManager.h"
#include "offer/ui/DlgPrezzi.h"
#include "app/DlgStart.h"
#include "app/FramePriceDetail.h"
#include "app/HelpWindow.h"

#include "app/AboutDlg.h"
#include "app/CTAApp.h"
#include "app/CTADoc.h"
#include "app/EmptyView.h"
#include "app/InfoBar.h"
#include "app/SelSectionView.h"
#include "app/UnitView.h"
#include "autotest/ui/DlgAutoTestCommon.h"
#include "app/Workspace.h"
#include "core/Language.h"
#include "core/Options.h"
#include "offer/Offer.h"
#include "offer/UnitFigures.h"
#include "offer/ui/DlgNumeroRevisione.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "platform/ProgramMessages.h"
#include "platform/Settings.h"
#include "sections/framework/BaseSect.h"
#include "sections/framework/SectAccessoriesUnit.h"

#include <QAbstractItemView>
#include <QAction>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QDockWidget>
#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QUrl>
#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QIcon>
#include <QLabel>
#include <QMenuBar>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include "production/ui/ProduzioneDwgView.h"
#include "production/ui/ProduzioneInfoView.h"
#include "production/ui/DlgLavorazioni.h"
#include "production/ui/DlgSetDimZAZ.h"
#include "solid3d/ui/Dlg3DIntegration.h"

bool CMainFrame::s_interactive = true;

namespace {
constexpr int kRowComboId = 106;

// The unit's sections as the arrangement of the automatic sections leaves
// them: each one's kind and length, in order.
QList<QPair<int, int>> sectionsArrangement(COffer &unit)
{
    QList<QPair<int, int>> r;
    for (int i = 0; i < unit.GetNumSezioni(); ++i)
        if (CBaseSect *s = unit.GetSezione(i))
            r.append({s->m_nTipo, s->GetLunghezza()});
    return r;
}

// The settings section of the window's layout.
const QString kLayoutSection = QStringLiteral("Window");
// The unit view's share of the client area before the user sets one: the
// section pages take 44 % of the height.
constexpr double kDefaultUnitShare = 0.56;

// The client area: the unit view above, the section pages below. The unit
// view keeps its share of the height when the window is resized; dragging
// the handle sets the share.
class ClientSplitter : public QSplitter {
public:
    explicit ClientSplitter(QWidget *parent) : QSplitter(Qt::Vertical, parent)
    {
        connect(this, &QSplitter::splitterMoved, this, [this] {
            const QList<int> s = sizes();
            const int total = s.value(0) + s.value(1);
            if (total > 0)
                share = double(s.value(0)) / total;
        });
    }
    double share = kDefaultUnitShare;
    void applyShare()
    {
        const QList<int> s = sizes();
        const int total = s.value(0) + s.value(1);
        if (s.size() != 2 || total <= 0)
            return;
        const int upper = qRound(total * share);
        if (s.value(0) != upper)
            setSizes({upper, total - upper});
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QSplitter::resizeEvent(event);
        applyShare();
    }
};

// The offer's unit rows: the list that drops down is at least 300 pixels
// wide, so that a long reference reads whole. The list is made when it
// first drops down.
class UnitRowCombo : public QComboBox {
public:
    using QComboBox::QComboBox;
    void showPopup() override
    {
        if (view()->minimumWidth() < 300)
            view()->setMinimumWidth(300);
        QComboBox::showPopup();
    }
};
} // namespace

CMainFrame::CMainFrame(CCTADoc *doc, QWidget *parent)
    : QMainWindow(parent)
    , m_doc(doc)
{
    setObjectName(QStringLiteral("CMainFrame"));
    // Until the settings say otherwise: a size that fits the screen.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        resize(QSize(1200, 800).boundedTo(screen->availableGeometry().size() * 0.9));
    else
        resize(1200, 800);

    // Client area: the unit view above, the section pages below.
    m_split = new ClientSplitter(this);
    m_split->setObjectName(QStringLiteral("clientSplitter"));
    m_unitPlace = new QWidget(m_split);
    m_unitPlace->setObjectName(QStringLiteral("unitViewPlace"));
    new QVBoxLayout(m_unitPlace);
    m_unitPlace->layout()->setContentsMargins(0, 0, 0, 0);
    // The view pane hosts the section pages, one at a time, under its caption.
    auto *workspace = new CWorkspaceBar(m_split);
    workspace->setObjectName(QStringLiteral("workspaceBar"));
    m_viewStack = workspace->Stack();
    m_viewStack->setObjectName(QStringLiteral("sectionViewStack"));
    m_blankView = new CEmptyView(m_doc, m_viewStack);
    m_viewStack->addWidget(m_blankView);
    workspace->SetStartPage(m_blankView);
    m_productionInfoView = new QLabel(m_viewStack);
    m_productionInfoView->setObjectName(QStringLiteral("productionInfoView"));
    m_viewStack->addWidget(m_productionInfoView);
    m_split->setChildrenCollapsible(false);

    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    m_infoBar = new CMyDialogBar(central);
    layout->addWidget(m_infoBar);
    layout->addWidget(m_split, 1);
    setCentralWidget(central);

    // The unit view draws the document's unit above the section pages; the
    // properties pane shows the unit's data beside them.
    if (m_doc) {
        auto *unitView = new CCTAView(m_doc);
        unitView->setObjectName(QStringLiteral("unitView"));
        SetUnitView(unitView);
        auto *props = new CWorkspacePropsBar(this);
        props->setObjectName(QStringLiteral("unitPropertiesPane"));
        addDockWidget(Qt::RightDockWidgetArea, props);
        props->UpdateProperties(true, m_doc);
        // The palette pane: the accessory, results and start buttons.
        auto *paletteBar = new CWorkspaceBar1(this);
        addDockWidget(Qt::LeftDockWidgetArea, paletteBar);
        paletteBar->SetPaletteView(new CSelSectionView(m_doc, this, paletteBar));
        connect(props, &CWorkspacePropsBar::propertyChanged, unitView, qOverload<>(&QWidget::update));
        // The production drawing waits hidden beside the unit view.
        m_pDrawingView = new CProduzioneDwgView(m_doc);
        m_pDrawingView->Create(m_unitPlace);
        m_unitPlace->layout()->addWidget(m_pDrawingView);
        m_pDrawingView->OnInitialUpdate();
        m_pDrawingView->hide();
        // The drawing's clicks select through the panel; its menus carry the
        // frame's commands.
        m_pDrawingView->shownWall = [this] { return productionPanel()->shownWall(); };
        m_pDrawingView->selectPanel = [this](int module, int panel) {
            const bool ok = productionPanel()->SelectPanel(module, panel);
            UpdateCommandStates();
            return ok;
        };
        m_pDrawingView->selectProfile = [this](int module, int wall, int index) {
            productionPanel()->SelectProfileRow(module, wall, index);
        };
        m_pDrawingView->baseFrameGridShown = [this] {
            CProduzioneInfoView *panel = productionPanel();
            return panel->baseFrameGrid()->isVisibleTo(panel);
        };
        m_pDrawingView->frameAction = [this](int id) {
            UpdateCommandStates();
            return m_actions.value(id);
        };
        m_infoDock = new QDockWidget(this);
        m_infoDock->setObjectName(QStringLiteral("productionLayoutDock"));
        m_infoDock->setFeatures(QDockWidget::NoDockWidgetFeatures);
        addDockWidget(Qt::RightDockWidgetArea, m_infoDock);
        m_infoDock->hide();
        // A saved layout that shows the dock shows it with its panel.
        connect(m_infoDock, &QDockWidget::visibilityChanged, this, [this](bool visible) {
            if (visible)
                productionPanel();
        });
    }

    buildMenus();
    buildToolBar();
    buildCloudToolBar();
    buildCadToolBar();
    buildSheetMetalCommands();
    buildStatusBar();
    if (auto *view = qobject_cast<CCTAView *>(m_pUnitView)) {
        // One selection: the view's clicks set the frame's current section,
        // and whatever the frame does to it the view shows.
        view->ShareCurrentSection(&m_state.currentSection);
        connect(view, &CCTAView::sectionActivated, this, &CMainFrame::UpdateCommandStates);
        // Fit to window and the drawing picture: the unit menu and the
        // toolbar; the section commands: the view's context menu and keys.
        QMenu *unitMenu = m_menuTexts.size() > 1 ? m_menuTexts.at(1).first : nullptr;
        if (unitMenu)
            unitMenu->addSeparator();
        for (int id : {int(CCTAView::ID_FIT_TO_WINDOW), int(CCTAView::ID_CREA_DISEGNO_BMP)}) {
            QAction *a = view->Action(id);
            a->setObjectName(QStringLiteral("action%1").arg(id));
            if (unitMenu)
                unitMenu->addAction(a);
            m_actions.insert(id, a);
        }
        m_toolBar->insertAction(m_toolBar->actions().value(4), view->Action(CCTAView::ID_FIT_TO_WINDOW));
    }
    m_infoBar->InitLabels();
    TranslateMenus();
    UpdateWindowTitle();
    if (m_doc)
        connect(m_doc, &CCTADoc::modifiedChanged, this, &CMainFrame::UpdateWindowTitle);
    // The frame's keys work whatever page or pane has the focus; the command
    // states are brought up to date before a key of a command is matched, as
    // they are before a menu opens.
    qApp->installEventFilter(this);
    m_layoutRestored = RestoreWindowLayout();
    // The program starts with the unit view: the CAD bar waits for CAD mode
    // whatever the last layout had.
    if (m_cadBar)
        m_cadBar->setVisible(false);

    ask = [](const QString &text, int buttons) {
        return qv::MessageBox(text, qv::applicationTitle(), buttons | MB_ICONQUESTION);
    };
    chooseRevision = [this](QString &text) {
        CDlgNumeroRevisione dlg(this);
        dlg.m_revisione = text;
        if (dlg.exec() != QDialog::Accepted)
            return false;
        text = dlg.m_revisione;
        return true;
    };
    cloudAvailable = [] { return CCloudManager::instance().IsAvailable(); };
    InstallBillHooks();
    // The application's background job, again with the kind it last had.
    startBackgroundJob = [](int message) {
        CCTAApp *app = AfxGetApp();
        return app && app->backgroundJob().Start(nullptr, message);
    };
    // The background job's remote-offer operation is this frame's.
    if (CCTAApp *app = AfxGetApp())
        app->backgroundJob().SetRemoteTarget([this](int kind) { RunRemoteOperation(kind); });
    runConfigSheet = [this](int captionId) { return RunConfigSheet(captionId); };
    runPriceSheet = [](CDlgPrezziSheet &sheet) { return sheet.exec(); };
    runStartDialog = [this](QWidget *parent) { CDlgStart::Run(this, parent); };
    // Until the offer information sheet joins, a save stores the unit as it stands.
    if (m_doc && !m_doc->saveThroughInfoSheet)
        m_doc->saveThroughInfoSheet = [this] { return saveUnit(); };
    if (m_doc && !m_doc->canSave)
        m_doc->canSave = [this] { return IsCommandEnabled(32776); };
    if (const COffer *o = offer())
        m_freshChoices.take(*o);
    if (CCTAApp *app = AfxGetApp())
        for (const infoCfgSezione &t : app->sectionTypes())
            m_freshLimits.append({t.TMIN, t.TMAX});
    qv::setMainWindowTarget(this);
    UpdateCommandStates();
}

CProduzioneInfoView *CMainFrame::productionPanel() const
{
    if (m_pInfoView || !m_doc || !m_infoDock)
        return m_pInfoView;
    const_cast<CMainFrame *>(this)->makeProductionPanel();
    return m_pInfoView;
}

void CMainFrame::makeProductionPanel()
{
    m_pInfoView = new CProduzioneInfoView(m_doc);
    m_pInfoView->frameTarget = this;
    m_pInfoView->database = [this] { return offerDatabase(); };
    // The panel's buttons and hints that open the production dialogs.
    m_pInfoView->runOuterSizeDialog = [this](CProduzioneInfoView &panel, bool restore) {
        return qv::production::ModificaDimensioniZaz(m_doc, m_outerSizeCommand, restore, this, panel.DisplayValue(),
                                                     runOuterSizeDialog);
    };
    m_pInfoView->runMachiningDialog = [this](CProduzioneInfoView &panel) {
        COffer *o = offer();
        return o && qv::production::OpenPanelMachinings(m_doc, o->m_moduloScelto, panel.shownWall(), o->m_pannelloScelto,
                                                        this, panel.DisplayValue(), runPanelMachiningsDialog)
                        == QDialog::Accepted;
    };
    m_pInfoView->removeMachining = [this](CProduzioneInfoView &panel) {
        return qv::production::RemoveSelectedMachining(m_doc, this, panel.DisplayValue()) > 0;
    };
    m_pInfoView->run3DIntegration = [this](COffer &unit) { qv::Show3DIntegration(&unit, this); };
    m_pInfoView->writeUnitXml = [this](COffer &) { OnGenerateXml(); };
    m_infoDock->setWidget(m_pInfoView);
}

CMainFrame::~CMainFrame()
{
    if (CCTAApp *app = AfxGetApp()) {
        app->backgroundJob().Wait();
        app->backgroundJob().SetRemoteTarget({});
    }
    if (qv::mainWindowTarget() == this)
        qv::setMainWindowTarget(nullptr);
    // The stand-ins of pages never built leave the document's views.
    qDeleteAll(m_pageStandIns);
    m_pageStandIns.clear();
}

COffer *CMainFrame::offer() const
{
    return m_doc ? m_doc->m_pOffer : nullptr;
}

QString CMainFrame::Text(int id, const QString &fallback)
{
    CLanguage &language = InterfaceLanguage();
    if (language.IsOpen()) {
        const QString t = language.GetText(id);
        if (!t.trimmed().isEmpty())
            return t;
    }
    return fallback.isEmpty() ? QStringLiteral("[%1]").arg(id) : fallback;
}

// ---- databases --------------------------------------------------------------

void CMainFrame::SetConnections(const QString &offers, const QString &common)
{
    m_offerConnection = offers;
    m_commonConnection = common;
}

QSqlDatabase CMainFrame::offerDatabase() const
{
    QString name = m_offerConnection;
    if (name.isEmpty() && AfxGetApp())
        name = AfxGetApp()->offerConnection();
    return name.isEmpty() ? QSqlDatabase() : QSqlDatabase::database(name);
}

QSqlDatabase CMainFrame::commonDatabase() const
{
    QString name = m_commonConnection;
    if (name.isEmpty() && AfxGetApp())
        name = AfxGetApp()->commonConnection();
    return name.isEmpty() ? QSqlDatabase() : QSqlDatabase::database(name);
}

qv::UnitEnvironment CMainFrame::environment() const
{
    qv::UnitEnvironment env = qv::UnitEnvironment::fromSettings();
    CCTAApp *app = AfxGetApp();
    if (!app)
        return env;
    // What the application contributes: the options of the user's level, the
    // exchange rates of [VALUTE], dealer mode with its values, certification.
    const int level = app->UserLevel();
    env.optionAllowed = [app, level](int option) { return app->IsOptionAllowed(level, option); };
    env.exchangeRate = [app](int idValuta) { return app->ExchangeRate(idValuta); };
    env.certified = app->CertificationMode();
    env.dealer = app->DealerMode();
    if (env.dealer) {
        const DealerInfo &d = app->dealer();
        env.dealerRicaricoComm = d.RicaricoComm;
        env.dealerRicaricoStock = d.RicaricoMag;
        env.dealerRicaricoGabbia = d.RicaricoGabbia;
        env.dealerCostoCommessa = d.CostoCommessa;
        env.dealerUtile = d.Utile;
        env.dealerMdp = d.MDP;
        env.dealerTipo = qint16(d.type);
        env.dealerKPrice = app->KFactor();
    }
    env.airflowUnit = app->screenUnitSet();
    if (!app->programRelease().isEmpty())
        env.exever = app->programRelease();
    if (!app->pricesRelease().isEmpty())
        env.przver = app->pricesRelease();
    if (!app->machinesRelease().isEmpty())
        env.mchver = app->machinesRelease();
    return env;
}

int CMainFrame::userLevel() const
{
    // The internal-use level: profile Options/<text option USOINTERNO>, default 0.
    const QString key = GetOptionText(QStringLiteral("USOINTERNO"));
    return key.isEmpty() ? 0 : qv::GetProfileInt(QStringLiteral("Options"), key, 0);
}

// ---- places -------------------------------------------------------------------

void CMainFrame::SetUnitView(QWidget *view)
{
    if (m_pUnitView == view)
        return;
    if (m_pUnitView)
        m_pUnitView->hide();
    m_pUnitView = view;
    if (view) {
        view->setParent(m_unitPlace);
        m_unitPlace->layout()->addWidget(view);
        view->show();
    }
}

QWidget *CMainFrame::currentView() const
{
    return m_viewStack->currentWidget();
}

// ---- menus, toolbar, status bar -------------------------------------------------

void CMainFrame::DeliverOutputFile(const QString &file, bool viewer)
{
    const QString where = Text(60370, QStringLiteral("Documento scritto in: %1"));
    statusBar()->showMessage(where.contains(QLatin1String("%1")) ? where.arg(QDir::toNativeSeparators(file))
                                                                 : where + QLatin1Char(' ') + QDir::toNativeSeparators(file));
    if (openOutputFile)
        openOutputFile(file);
    else if (viewer && s_interactive)
        QDesktopServices::openUrl(QUrl::fromLocalFile(file));
}

QAction *CMainFrame::addCommand(QMenu *menu, int id, const QString &fallback, void (CMainFrame::*slot)())
{
    // The menu shows the command's real keys, so a text names none of its own.
    auto *a = new QAction(fallback.section(QLatin1Char('\t'), 0, 0), this);
    a->setObjectName(QStringLiteral("action%1").arg(id));
    a->setData(id);
    if (menu)
        menu->addAction(a);
    if (slot)
        connect(a, &QAction::triggered, this, slot);
    m_actions.insert(id, a);
    return a;
}

void CMainFrame::setKeys(QAction *action, const QList<QKeySequence> &keys)
{
    action->setShortcuts(keys);
    action->setShortcutContext(Qt::ApplicationShortcut);
    addAction(action);
    if (!m_keyedActions.contains(action))
        m_keyedActions.append(action);
}

void CMainFrame::setStandardKeys(QAction *action, const QList<QPair<QKeySequence::StandardKey, QKeySequence>> &keys)
{
    QList<QKeySequence> all;
    for (const auto &[standard, fallback] : keys) {
        const QList<QKeySequence> platform = QKeySequence::keyBindings(standard);
        all += platform.isEmpty() ? QList<QKeySequence>{fallback} : platform;
    }
    setKeys(action, all);
}

bool CMainFrame::eventFilter(QObject *watched, QEvent *event)
{
    // A key about to be matched against the shortcuts: when it is one of the
    // frame's commands, their states are made current first (a command
    // enabled since the last menu was opened answers its key at once).
    if (event->type() == QEvent::ShortcutOverride && isVisible()) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const QKeySequence pressed(key->keyCombination());
        for (const QAction *a : std::as_const(m_keyedActions)) {
            if (a->shortcuts().contains(pressed)) {
                UpdateCommandStates();
                break;
            }
        }
    }
    // The wheel over a list or a number field the user has not chosen
    // scrolls the page under it and leaves the field as it is: a page
    // scrolled past its fields never changes a choice in silence.
    if (event->type() == QEvent::Wheel && watched->isWidgetType()) {
        QWidget *field = static_cast<QWidget *>(watched);
        while (field && !qobject_cast<QComboBox *>(field) && !qobject_cast<QAbstractSpinBox *>(field))
            field = field->isWindow() ? nullptr : field->parentWidget();
        if (field && !field->hasFocus()) {
            for (QWidget *w = field->parentWidget(); w; w = w->isWindow() ? nullptr : w->parentWidget())
                if (auto *area = qobject_cast<QAbstractScrollArea *>(w)) {
                    QCoreApplication::sendEvent(area->viewport(), event);
                    break;
                }
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void CMainFrame::addLaterCommand(QMenu *menu, int id, const QString &fallback)
{
    QAction *a = addCommand(menu, id, fallback);
    connect(a, &QAction::triggered, this, [this, id] { NotAvailable(id); });
}

void CMainFrame::buildMenus()
{
    // Each menu keeps the text ids of its caption and of its commands in order.
    QMenu *file = menuBar()->addMenu(QStringLiteral("&Offerta"));
    setStandardKeys(addCommand(file, 32777, QStringLiteral("&Nuovo"), &CMainFrame::OnNewOffer),
                    {{QKeySequence::New, QKeySequence(QStringLiteral("Ctrl+N"))}});
    setStandardKeys(addCommand(file, 32775, QStringLiteral("&Apri..."), &CMainFrame::OnOpenOffer),
                    {{QKeySequence::Open, QKeySequence(QStringLiteral("Ctrl+O"))}});
    setStandardKeys(addCommand(file, 32776, QStringLiteral("&Salva"), &CMainFrame::OnSaveOffer),
                    {{QKeySequence::Save, QKeySequence(QStringLiteral("Ctrl+S"))}});
    setStandardKeys(addCommand(file, 32823, QStringLiteral("Stam&pa..."), &CMainFrame::OnFilePrint32823),
                    {{QKeySequence::Print, QKeySequence(QStringLiteral("Ctrl+P"))}});
    addCommand(file, 32822, QStringLiteral("Anteprima di stampa"), &CMainFrame::OnFilePrintPreview);
    addCommand(file, 32833, QStringLiteral("Nuova macchina"), &CMainFrame::OnNewUnit);
    addCommand(file, 32834, QStringLiteral("Elimina macchina"), &CMainFrame::OnDeleteUnit);
    addCommand(file, 32871, QStringLiteral("Elimina Offerta"), &CMainFrame::OnDeleteOffer);
    file->addSeparator();
    addCommand(file, 32838, QStringLiteral("Esporta offerta"), &CMainFrame::OnExportOffer);
    addCommand(file, 32839, QStringLiteral("Importa offerta"), &CMainFrame::OnImportOffer);
    addCommand(file, 32901, QStringLiteral("Nuova revisione"), &CMainFrame::OnNewRevision);
    addCommand(file, 32909, QStringLiteral("Nuova revisione unità"), &CMainFrame::OnNewUnitRevision);
    file->addSeparator();
    QAction *start = addCommand(file, 33870, QStringLiteral("Start..."));
    connect(start, &QAction::triggered, this, [this] { CDlgStart::Run(this); });
    QAction *exit = addCommand(file, 57665, QStringLiteral("&Esci"));
    // The window holds the one offer: closing it ends the program.
    setStandardKeys(exit, {{QKeySequence::Quit, QKeySequence(QStringLiteral("Ctrl+Q"))},
                           {QKeySequence::Close, QKeySequence(QStringLiteral("Ctrl+W"))}});
    connect(exit, &QAction::triggered, this, &QWidget::close);
    m_menuTexts.append({file, {12501, 12500, 12510, 12520, 12540, 12550, 12505, 12506, 12507, 12508, 12509, 12511, 12512, 0, 240}});

    QMenu *unit = menuBar()->addMenu(QStringLiteral("&Unità"));
    addCommand(unit, 32774, QStringLiteral("&Selezione grandezza"), &CMainFrame::OnSelectSize);
    addCommand(unit, 32778, QStringLiteral("C&alcolo prezzo\tF3"), &CMainFrame::OnCalcolaPrezzo);
    addCommand(unit, 32831, QStringLiteral("Stampa tutte le macchine"), &CMainFrame::OnPrintOffer);
    // The preview of the whole offer has no menu entry of its own.
    addCommand(nullptr, 32832, QStringLiteral("Anteprima offerta completa"), &CMainFrame::OnPrintOfferPreview);
    QAction *detail = addCommand(unit, 32825, QStringLiteral("Dettaglio prezzi"));
    connect(detail, &QAction::triggered, this, [this] {
        // The internal price detail of the unit, in a preview that prints it
        // or writes it as a PDF.
        COffer *o = offer();
        if (!o || !m_doc)
            return;
        if (o->m_bCatalogo) {
            qv::MessageBox(UserText(949024, QStringLiteral("No Price Detail for this AHU model")), qv::applicationTitle(),
                           MB_OK | MB_ICONINFORMATION);
            return;
        }
        // The detail of a priced unit reads the unit as it stands: it writes
        // out the price computation of the unit's sections and casing and
        // arranges nothing, so that F3, the detail, the printout and a
        // reopen give one price for one state. A unit not priced yet is first
        // arranged as F3 arranges it (its automatic sections), so that the
        // detail is the price F3 gives. The offer waits for a save only when
        // the computed price or the arrangement is not the one it had;
        // showing the detail of a saved unit changes nothing.
        const bool modifiedBefore = m_doc->IsModified();
        const Currency priceBefore = o->m_price;
        const qsizetype extrasBefore = o->m_extraPrezzi.size();
        const QList<QPair<int, int>> arrangementBefore = sectionsArrangement(*o);
        if (!m_state.productionView && !o->HasPrice()) {
            CheckDimensionLimits(false);
            m_doc->UpdateAllViews(nullptr, OWNMSG_WINDOWS_CALCOLAPREZZO);
        }
        // The unit keeps no variant value: the preview of the detail.
        const int kind = 1;
        m_nPrintMode = 1;
        qv::PrintPriceDetail(
            *o, kind, this, [this](const QString &file) { DeliverOutputFile(file); }, false,
            [this] { RefreshInfoBar(); });
        const bool priceChanged = o->m_price != priceBefore || o->m_extraPrezzi.size() != extrasBefore;
        const bool rearranged = sectionsArrangement(*o) != arrangementBefore;
        m_doc->SetModifiedFlag(modifiedBefore || rearranged
                               || (priceChanged && (o->HasPrice() || !o->m_extraPrezzi.isEmpty())));
        RefreshInfoBar();
        UpdateCommandStates();
    });
    // F7: every unit of the offer priced and its price detail written as a
    // PDF file (no menu entry).
    setKeys(addCommand(nullptr, 32902, QStringLiteral("PDF dettaglio prezzi"), &CMainFrame::OnPdfPriceDetails),
            {QKeySequence(Qt::Key_F7)});
    // The regression tests (no menu entry; only with Options/KEYTEST): F9 the
    // test dialog, F4 the next size of the unit's series.
    setKeys(addCommand(nullptr, 32873, QStringLiteral("Calcolo automatico progetti"), &CMainFrame::OnAutoTestDialog),
            {QKeySequence(Qt::Key_F9)});
    setKeys(addCommand(nullptr, 32891, QStringLiteral("Test grandezze"), &CMainFrame::OnTestUnitModels),
            {QKeySequence(Qt::Key_F4)});
    // The structure bill and price dump of the production views: no menu
    // entry, enabled in production mode only.
    QAction *internalDetail = addCommand(nullptr, 32896, QStringLiteral("Dettaglio prezzi offerta - uso interno"));
    connect(internalDetail, &QAction::triggered, this, [this] {
        COffer *o = offer();
        if (!o || !IsCommandEnabled(32896))
            return;
        qv::ShowInternalPriceDetail(*o, this, [this](const QString &file) {
            DeliverOutputFile(file);
        });
    });
    addCommand(unit, 32860, QStringLiteral("Modalità CAD"), &CMainFrame::OnToggleCadMode);
    // The unit's solid model (the production panel's "Crea Modello 3D").
    addCommand(nullptr, 3496001, QStringLiteral("Crea Modello 3D"), &CMainFrame::OnCreateModel3D);
    addCommand(unit, 32868, QStringLiteral("Distinta base"), &CMainFrame::OnBillOfMaterials);
    // The price breakdown, in the unit menu beside the bill of materials.
    addCommand(unit, 32875, QStringLiteral("Riepilogo economico"), &CMainFrame::OnPriceBreakdown);
    addCommand(unit, 32869, QStringLiteral("Trasferimento commessa"), &CMainFrame::OnOrderTransfer);
    QAction *refresh = addCommand(unit, 32780, QStringLiteral("Aggiornamento automatico"));
    refresh->setCheckable(true);
    refresh->setChecked(m_bRefreshUnit);
    connect(refresh, &QAction::triggered, this, [this] {
        m_bRefreshUnit = !m_bRefreshUnit;
        if (m_bRefreshUnit)
            RefreshUnit(0);
    });
    QAction *f5 = addCommand(unit, 32910, QStringLiteral("Aggiorna vista"));
    setKeys(f5, {QKeySequence(Qt::Key_F5)});
    connect(f5, &QAction::triggered, this, [this] {
        qv::SendProgramMessage(m_pUnitView, OWNMSG_WINDOWS_RESETUNITVIEW);
        // The section page shown is redisplayed from its section as well.
        QWidget *page = m_viewStack ? m_viewStack->currentWidget() : nullptr;
        if (page && page != m_blankView && page != m_productionInfoView)
            qv::SendProgramMessage(page, OWNMSG_WINDOWS_REFRESHVIEW, 0, 0);
    });
    m_menuTexts.append({unit, {12580, 12590, 12600, 12555, 12655, 12656, 12765, 12766, 12750, 12760, 12502}});

    QMenu *archives = menuBar()->addMenu(QStringLiteral("A&rchivi"));
    addCommand(archives, 32828, QStringLiteral("Gestione archivi"), &CMainFrame::OnArchives);
    addCommand(archives, 32835, QStringLiteral("Glossario"), &CMainFrame::OnGlossary);
    addCommand(archives, 32866, QStringLiteral("Apri template"), &CMainFrame::OnOpenTemplateCommand);
    archives->addSeparator();
    addCommand(archives, 32865, Text(55000, QStringLiteral("Nuovo template")), &CMainFrame::OnNewTemplate);
    addCommand(archives, 32867, Text(55010, QStringLiteral("Nuova macchina template")), &CMainFrame::OnNewTemplateUnit);
    addCommand(archives, 32859, Text(55020, QStringLiteral("Salva template")), &CMainFrame::OnSaveTemplate);
    m_menuTexts.append({archives, {12650, 12670, -1}});

    QMenu *tools = menuBar()->addMenu(QStringLiteral("S&trumenti"));
    addCommand(tools, 32773, QStringLiteral("Confi&gurazione"), &CMainFrame::OnOptions);
    addCommand(tools, 32882, QStringLiteral("Opzioni programma"), &CMainFrame::OnProgramOptions);
    addCommand(tools, 32888, QStringLiteral("Invio offerte remote"), &CMainFrame::OnUpdateRemoteOffers);
    m_menuTexts.append({tools, {12610, 12620, 12630, 12635}});

    QMenu *help = menuBar()->addMenu(QStringLiteral("&?"));
    setStandardKeys(addCommand(help, 57670, QStringLiteral("&Guida"), &CMainFrame::OnHelpContents),
                    {{QKeySequence::HelpContents, QKeySequence(Qt::Key_F1)}});
    addCommand(help, 57664, QStringLiteral("Infor&mazioni su %1...").arg(qv::applicationTitle()), &CMainFrame::OnAppAbout);
    m_menuTexts.append({help, {-1, 3430010, 12640}});
    // The framework asks the command states before a menu opens.
    for (const auto &entry : std::as_const(m_menuTexts))
        connect(entry.first, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommandStates);
}

void CMainFrame::TranslateMenus()
{
    // Caption first, then the commands in order; separators use no entry;
    // -1 leaves the caption, or that command and every later one, unchanged.
    for (const auto &[menu, ids] : m_menuTexts) {
        if (ids.isEmpty())
            continue;
        if (ids.first() != -1)
            menu->setTitle(Text(ids.first(), menu->title()));
        int k = 1;
        for (QAction *a : menu->actions()) {
            if (a->isSeparator())
                continue;
            if (k >= ids.size() || ids.at(k) == -1)
                break;
            int id = ids.at(k++);
            if (a->data().toInt() == 32778 && !(AfxGetApp() && AfxGetApp()->IsOptionAllowed(AfxGetApp()->UserLevel(), 1)))
                id = 47090;
            if (id != 0)
                a->setText(Text(id, a->text()).section(QLatin1Char('\t'), 0, 0));
        }
    }
    for (QAction *a : std::as_const(m_actions))
        a->setStatusTip(GetMessageString(a->data().toInt()));
}

QString CMainFrame::PlainCommandText(const QString &text)
{
    return PlainMenuText(text);
}

QString CMainFrame::GetMessageString(int id) const
{
    static const QHash<int, int> prompts{
        {32772, 12680}, {32774, 12590}, {32775, 12510}, {32776, 12520}, {32777, 12500}, {32780, 12690},
        {32822, 12550}, {32823, 12540}, {32888, 12540}, {32825, 12695}, {32827, 17825}, {32831, 12555}, {40000, 12641}, {40001, 12642},
        {32832, 12553}, {32833, 12505}, {32859, 55020}, {32865, 55000}, {32866, 55030}, {32867, 55010},
        {32868, 12696}, {32869, 12697}, {32872, 12698}, {32874, 12693}, {32875, 12699}, {32905, 12699},
        {32887, 12692}, {32890, 12701}, {40000, 12641}, {40001, 12642}, {57665, 240}};
    if (id == 57664) {
        const QString about = Text(3100120, QStringLiteral("About %1"));
        return about.contains(QLatin1String("%1")) ? about.arg(qv::applicationTitle()) : about;
    }
    if (id == 57670)
        return Text(3430013, QStringLiteral("Apre la guida del programma"));
    if (id == 32778) {
        const bool allowed = AfxGetApp() && AfxGetApp()->IsOptionAllowed(AfxGetApp()->UserLevel(), 1);
        return PlainCommandText(Text(allowed ? 12600 : 10450, QString(' ')));
    }
    const auto it = prompts.constFind(id);
    if (it == prompts.constEnd())
        return QString();
    return PlainCommandText(Text(it.value(), QString(' ')));
}

void CMainFrame::buildToolBar()
{
    m_toolBar = addToolBar(Text(3100101, QStringLiteral("Toolbar")));
    m_toolBar->setObjectName(QStringLiteral("Toolbar"));
    // Each button shows its picture from the bitmaps folder (toolbar/); the command's
    // text, in the interface language, is its tooltip.
    const QString bmp = qv::folderSetting(QStringLiteral("BmpPath"), QStringLiteral(".\\bmp\\")) + QStringLiteral("toolbar/");
    static const QList<QPair<int, const char *>> buttons{
        {32777, "tb_new.svg"}, {32775, "tb_open.svg"}, {32776, "tb_save.svg"}, {32774, "tb_size.svg"}};
    for (const auto &[id, file] : buttons) {
        QAction *a = m_actions.value(id);
        const QString path = qv::fileInFolder(bmp, QString::fromLatin1(file));
        if (!path.isEmpty() && QFile::exists(path))
            a->setIcon(QIcon(path));
        auto tip = [a] {
            const QString t = a->text().section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&'));
            if (a->toolTip() != t)
                a->setToolTip(t);
        };
        tip();
        connect(a, &QAction::changed, this, tip);
        m_toolBar->addAction(a);
    }
    m_toolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // F3 runs the price command named in the menu.
    if (QAction *price = m_actions.value(32778))
        setKeys(price, {QKeySequence(Qt::Key_F3)});
    m_rowCombo = new UnitRowCombo(m_toolBar);
    m_rowCombo->setObjectName(QStringLiteral("unitRowCombo"));
    m_rowCombo->setMinimumWidth(230);
    m_toolBar->addWidget(m_rowCombo);
    connect(m_rowCombo, qOverload<int>(&QComboBox::activated), this, [this] {
        if (!m_rowComboFilling)
            OnSelchangeRigaOfferta();
    });
}

void CMainFrame::buildStatusBar()
{
    statusBar()->setObjectName(QStringLiteral("statusBar"));
    m_paneRow = new QLabel(this);
    m_paneRow->setObjectName(QStringLiteral("pane59147"));
    m_paneUser = new QLabel(this);
    m_paneUser->setObjectName(QStringLiteral("pane59142"));
    m_paneOffer = new QLabel(this);
    m_paneOffer->setObjectName(QStringLiteral("pane59143"));
    statusBar()->addPermanentWidget(m_paneRow);
    statusBar()->addPermanentWidget(m_paneUser);
    statusBar()->addPermanentWidget(m_paneOffer);
}

void CMainFrame::UpdateWindowTitle()
{
    const COffer *o = offer();
    QString name;
    if (o) {
        if (o->ANNO > 0 && o->PROGR > 0)
            name = QStringLiteral("%1-%2").arg(int(o->ANNO)).arg(int(o->PROGR));
        // "[*]" in the customer's name is not the place of the mark.
        QString customer = o->Cliente.trimmed();
        customer.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
        if (!customer.isEmpty())
            name += (name.isEmpty() ? QString() : QStringLiteral(" ")) + customer;
    }
    if (name.isEmpty())
        name = PlainCommandText(Text(25010, QStringLiteral("Offerta")));
    // "[*]" is where the platform shows its mark of unsaved changes.
    setWindowTitle(name + QStringLiteral("[*] - ") + qv::applicationTitle());
    setWindowModified(m_doc && m_doc->IsModified());
}

void CMainFrame::SaveWindowLayout() const
{
    qv::Settings &settings = qv::Settings::instance();
    settings.setValue(kLayoutSection, QStringLiteral("Geometry"), saveGeometry());
    settings.setValue(kLayoutSection, QStringLiteral("State"), saveState());
    settings.setValue(kLayoutSection, QStringLiteral("UnitViewShare"), UnitViewShare());
    settings.sync();
}

bool CMainFrame::RestoreWindowLayout()
{
    const qv::Settings &settings = qv::Settings::instance();
    const QByteArray geometry = settings.value(kLayoutSection, QStringLiteral("Geometry")).toByteArray();
    if (geometry.isEmpty() || !restoreGeometry(geometry))
        return false;
    restoreState(settings.value(kLayoutSection, QStringLiteral("State")).toByteArray());
    bool ok = false;
    const double share = settings.value(kLayoutSection, QStringLiteral("UnitViewShare")).toDouble(&ok);
    // A share that leaves either part without room is not taken.
    if (ok && share >= 0.05 && share <= 0.95) {
        auto *split = static_cast<ClientSplitter *>(m_split);
        split->share = share;
        split->applyShare();
    }
    return true;
}

double CMainFrame::UnitViewShare() const
{
    return static_cast<const ClientSplitter *>(m_split)->share;
}

void CMainFrame::OnHelpContents()
{
    CHelpWindow::Show(this);
}

void CMainFrame::updateStatusPanes()
{
    const COffer *o = offer();
    if (!o)
        return;
    m_paneRow->setText(m_rowCombo->currentText());
    // An offer that has no number yet (never saved) shows only its customer.
    QString msg;
    if (o->ANNO > 0 && o->PROGR > 0) {
        msg = Text(28030, QStringLiteral("Offerta %1-%2 %3"));
        msg = msg.contains(QLatin1String("%1")) ? msg.arg(int(o->ANNO)).arg(int(o->PROGR)).arg(o->Cliente)
                                                : msg + QLatin1Char(' ') + o->Cliente;
    } else {
        msg = o->Cliente.trimmed();
    }
    if (!o->REVISIONE.isEmpty())
        msg += QStringLiteral(" - Revisione: ") + o->REVISIONE;
    statusBar()->showMessage(msg);
    m_paneUser->setText(qv::GetProfileString(QStringLiteral("Options"), QStringLiteral("UserName"), QString()));
    m_paneOffer->setText(o->IDOffer == -1 ? QString() : QString::number(o->IDOffer));
    UpdateWindowTitle();
}

// ---- information bar --------------------------------------------------------

void CMainFrame::RefreshInfoBar()
{
    if (!m_state.suspendRefresh)
        UpdateInfoBar();
}

void CMainFrame::holdPanes(bool held)
{
    if (held ? m_panesHeld++ > 0 : (m_panesHeld == 0 || --m_panesHeld > 0))
        return;
    if (auto *props = findChild<CWorkspacePropsBar *>())
        props->HoldProperties(held, m_doc);
    if (auto *start = qobject_cast<CEmptyView *>(m_blankView))
        start->HoldSummary(held);
}

void CMainFrame::UpdateInfoBar()
{
    COffer *o = offer();
    if (!o || m_state.loading)
        return;
    if (m_barHeld) {
        // What the unit's state takes from the bar's check stays.
        o->CheckSezioniCalcolate();
        return;
    }
    markBillToUpdate();
    // The start page in view summarises the unit the bar names.
    if (auto *start = qobject_cast<CEmptyView *>(m_blankView); start && start->isVisible())
        start->UpdateSummary();

    // Air flow.
    const int q1 = o->GetPortataAt(99);
    const int q2 = o->GetPortataAt(-1);
    QString flow;
    if (q1 >= 1) {
        double v1 = q1, v2 = q2;
        int decimals = 0, decimals2 = 0;
        const QSqlDatabase common = commonDatabase();
        QString label = QStringLiteral("m3/h");
        if (common.isOpen()) {
            // Both flows with one reading of the two units.
            QList<double> values;
            QList<int> places;
            label = qv::ConvertUnits(common, -1, o->UMPORTATA, {double(q1), double(q2)}, values, places);
            v1 = values.at(0);
            v2 = values.at(1);
            decimals = places.at(0);
            decimals2 = places.at(1);
        }
        flow = qv::AirFlowText(v1, v2, decimals, label, q2 >= 1 && o->PosRipresa != -1);
    }
    m_infoBar->setText(1082, flow);

    // Model.
    QString model;
    if (o->GetNumeroMacchina(99) >= 1)
        model = o->PosRipresa > 99 ? o->siglaRip : o->sigla;
    m_infoBar->setText(1081, model);

    // Dimensions.
    // Sizes and weight once they are computed, as the printout prints them;
    // "-" while a section is still to calculate (no length of end profiles
    // alone, no height of the base frame alone).
    QString dims;
    if (o->IDMacchina >= 1) {
        dims = QStringLiteral("-");
        const QString h = qv::UnitHeightText(*o);
        const int r = int(qv::CalcMaxLunghezzaRecuperatore(*o));
        const int w = o->GetTotalOuterBase();
        const int l = m_unitLength;
        if (h != QLatin1String("-") && l > 0 && w > 0) {
            const double showBaseMax = GetOptionValue(QStringLiteral("SHOWBASEMAX"));
            const bool extended = o->m_maxLunghezzaRecuperatore != 0 && o->GetOuterBaseAt(99) < r && o->FIANCO == 0
                && int(showBaseMax) != 0;
            dims = qv::UnitDimensionsText(extended, l, w, h, r, qv::CompartmentWidthSuffix(*o));
        }
    }
    m_infoBar->setText(1160, dims);
    const QString weight = qv::UnitWeightText(*o, 1);
    m_infoBar->setText(1162, weight == QLatin1String("-") ? weight : weight + QStringLiteral(" kg"));
    const double surface = qv::UnitSurface(*o);
    m_infoBar->setText(1130, surface == 0 ? QString() : QString::asprintf("%.1f Mq", surface));
    m_infoBar->setText(1161, QString());
    m_infoBar->setText(1149, QString());

    // Unit rows.
    m_rowComboFilling = true;
    m_rowCombo->clear();
    for (int i = 0; i < o->m_righeOfferta.size(); ++i) {
        const RigheOffertaS &r = o->m_righeOfferta.at(i);
        m_rowCombo->addItem(qv::UnitRowText(i, o->PROGR, o->ANNO, r.POSMACCHINA, r.riferimento()), r.IDOFFERRIGHE);
    }
    m_rowCombo->setCurrentIndex(m_rowCombo->findData(o->IDOfferRighe));
    m_rowComboFilling = false;
    o->CheckSezioniCalcolate();
    updateStatusPanes();
    UpdateCommandStates();
    if (auto *props = findChild<CWorkspacePropsBar *>())
        props->UpdateProperties(true, m_doc);
}

// ---- command states -------------------------------------------------------------

bool CMainFrame::IsCommandEnabled(int id) const
{
    const COffer *o = offer();
    if (!o)
        return id == 57664 || id == 57665;
    const bool templateEditing = o->m_bTemplate && m_state.templateMode == 2;
    const bool production = m_state.productionView;
    const bool priced = o->HasPrice();
    const bool hasRows = !o->m_righeOfferta.isEmpty();
    switch (id) {
    case 32775: return !templateEditing;
    case 32774: return m_nSectionViews > 0 && !production && !templateEditing;
    case 32776:
        // A unit whose sections are not all calculated cannot be priced yet
        // and can be saved once it exists (a size or a section); a unit whose
        // sections are calculated, catalogue or modular, once it is priced:
        // one whose price failed waits for F3. The save question of the
        // other commands follows the same rule (CCTADoc::canSave).
        return priced || !o->m_extraPrezzi.isEmpty()
               || (!(PricingAvailable(*o) && SectionsCalculated(const_cast<COffer &>(*o)))
                   && (o->IDMacchina != -1 || o->GetNumSezioni() > 0));
    case 32831:
    case 32832: return hasRows && !m_state.revisionMark1 && !templateEditing;
    case 32833: return o->IDOffer != -1 && !production && !templateEditing;
    case 32834:
    case 32871: return hasRows;
    case 32838:
    case 32901:
    case 32909: return o->IDOffer != -1;
    case 32839: return true;
    case 32825: return const_cast<COffer *>(o)->CheckSezioniCalcolate();
    case 32851: return m_nSectionViews > 0;
    case 32860: return priced || production;
    case 32883:
    case 40009: return production;
    case 32887:
    case 32892: return production && o->m_moduloScelto >= 0;
    case 32864:
    case 3484022:
    case 32861:
    case 10119:
    case 32862:
    case 32863:
    case 32885:
    case 32895:
    case 32896: return production;
    case 3496001: return production || m_bCadMode;
    case 32868: return priced;
    case 32869: return !o->m_distinta.isEmpty() && priced && o->IDOffer != -1;
    case 32875: return priced;
    // A template is saved while one is edited; any other unit with sections
    // (an offer's unit, a catalogue unit) is stored as a copy in a template
    // offer of its own.
    case 32859: return o->m_bTemplate || (o->GetNumSezioni() > 0 && !production);
    case 32867: return o->m_bTemplate;
    case 40000:
    case 40001:
    case 40002: return remoteCommandEnabled(id);
    default: return true;
    }
}

void CMainFrame::UpdateCommandStates()
{
    for (auto it = m_actions.constBegin(); it != m_actions.constEnd(); ++it)
        it.value()->setEnabled(IsCommandEnabled(it.key()));
}

void CMainFrame::NotAvailable(int commandId)
{
    const QAction *a = m_actions.value(commandId);
    NotAvailable(a ? a->text() : QString::number(commandId));
}

void CMainFrame::NotAvailable(const QString &command)
{
    QString name = command;
    name.remove(QLatin1Char('&'));
    name = name.section(QLatin1Char('\t'), 0, 0);
    QString msg = Text(12799, QStringLiteral("Funzione non ancora disponibile: %1"));
    msg = msg.contains(QLatin1String("%1")) ? msg.arg(name) : msg + QLatin1Char(' ') + name;
    qv::MessageBox(msg, qv::applicationTitle(), MB_OK | MB_ICONINFORMATION);
}

// ---- timer and first run ------------------------------------------------------

void CMainFrame::SetTimer(int timerId, int milliseconds)
{
    QTimer *&timer = m_timers[timerId];
    if (!timer) {
        timer = new QTimer(this);
        timer->setObjectName(QStringLiteral("timer%1").arg(timerId));
        connect(timer, &QTimer::timeout, this, [this, timerId] { OnTimer(timerId); });
    }
    timer->start(milliseconds);
}

bool CMainFrame::IsTimerActive(int timerId) const
{
    const QTimer *timer = m_timers.value(timerId);
    return timer && timer->isActive();
}

bool CMainFrame::OnTimer(int timerId)
{
    if (timerId != 101 || m_bTimerJob)
        return false;
    if (cloudAvailable && cloudAvailable())
        return false;
    // The job runs again with the kind it was last given; message value 3
    // goes to no window.
    m_bTimerJob = true;
    const bool started = startBackgroundJob && startBackgroundJob(3);
    m_bTimerJob = false;
    return started;
}

void CMainFrame::CheckFirstRun(QWidget *parent, int mode)
{
    const QString user = qv::GetProfileString(QStringLiteral("Options"), QStringLiteral("UserName"), QString());
    if (user.isEmpty()) {
        // Anything but OK (also a sheet that is not there) ends the check.
        if (!runConfigSheet || runConfigSheet(29590) != 1)
            return;
    }
    if (qv::GetProfileInt(QStringLiteral("Options"), QStringLiteral("GUIDA"), -1) != 0 || mode == 1) {
        if (runStartDialog)
            runStartDialog(parent);
    }
}

void CMainFrame::OnAppAbout()
{
    CAboutDlg dlg;
    dlg.exec();
}

// ---- program messages ------------------------------------------------------------

bool CMainFrame::event(QEvent *e)
{
    if (!qv::ProgramMessageEvent::isProgramMessage(e))
        return QMainWindow::event(e);
    auto *m = static_cast<qv::ProgramMessageEvent *>(e);
    // A command reads the master rows as they are when it starts.
    const qv::SectDbStampScope stamps;
    const quintptr w = m->wParam();
    const qintptr l = m->lParam();
    qintptr r = 1;
    switch (m->message()) {
    case OWNMSG_WINDOWS_INSERTSECTION: r = OnInsertSection(w, l); break;
    case OWNMSG_WINDOWS_SHOWSECTIONVIEW: r = ShowSectionView(int(w), int(l)); break;
    case OWNMSG_WINDOWS_DELETESECTION: r = OnDeleteSection(int(w)); break;
    case OWNMSG_WINDOWS_DELETEALLVIEWS: DeleteAllViews(); break;
    case OWNMSG_WINDOWS_GRIDCHANGED: break;
    case OWNMSG_WINDOWS_RECALCUNIT:
        if (l == RECALCUNIT_UNCHANGED)
            OnUnchangedRecalc();
        else
            RecalcUnit(l != RECALCUNIT_FIGURES_ONLY);
        break;
    case OWNMSG_WINDOWS_MOVESECTION: r = OnMoveSection(int(w), int(l)); break;
    case OWNMSG_WINDOWS_UNITCHANGED: RefreshUnit(0); break;
    case OWNMSG_WINDOWS_CHECKSECTIONS:
        CheckDimensionLimits(false);
        r = -1;
        break;
    case OWNMSG_WINDOWS_RESELECTSIZE:
        if (m_nSectionViews > 0)
            OnSelectSize();
        else
            r = 0;
        break;
    case OWNMSG_WINDOWS_REFRESHWORKSPACE: r = m_nSectionViews > 0 ? 1 : 0; break;
    case OWNMSG_WINDOWS_OPENOFFER: r = OnOpenOfferById(int(w)); break;
    case OWNMSG_WINDOWS_RECALCWITHWAIT: r = OnRecalcWithWait(w, l); break;
    case OWNMSG_WINDOWS_NEWFROMTEMPLATE: r = OnNewFromTemplate(w, l); break;
    // The test dialog's run and its load of a test unit (lParam: the dialog).
    case OWNMSG_WINDOWS_RUNTEST:
        if (auto *dlg = reinterpret_cast<CDlgAutoTestCommon *>(l))
            r = RunTest(dlg->options());
        break;
    case OWNMSG_WINDOWS_OPENTESTDB:
        if (auto *dlg = reinterpret_cast<CDlgAutoTestCommon *>(l))
            r = OpenTestDatabase(dlg->options().testFilesPath, dlg->options().projectFrom, dlg->options().unitRow) ? 1 : 0;
        break;
    case OWNMSG_WINDOWS_EXPORTOFFER:
        if (l == 1)
            OnExportOffer();
        break;
    case OWNMSG_WINDOWS_PRODUCTIONCHANGED:
        UpdateInfoBar();
        if (m_bCadMode)
            ShowSheetMetalPane(true);
        break;
    case OWNMSG_WINDOWS_PRODUCTIONPANE:
        // The layer of the panel's check box: shown or hidden, the plan below
        // when the panel shows it (1) and the title block fitted when it shows
        // that (1000): the panel's value as it stands.
        if (m_pDrawingView && m_bCadMode && CProduzioneDwgView::engine().drawing)
            r = m_pDrawingView->ToggleLayer(int(w), (l % 1000 != 0 ? 1 : 0) + (l / 1000 != 0 ? 1000 : 0));
        break;
    case OWNMSG_WINDOWS_BUTTONNOTIFY: UpdateCommandStates(); break;
    default: return QMainWindow::event(e);
    }
    m->setResult(r);
    return true;
}

void CMainFrame::closeEvent(QCloseEvent *event)
{
    if (m_doc) {
        if (m_doc->setUnitClosing)
            m_doc->setUnitClosing(true);
        if (!m_doc->SaveModified()) {
            event->ignore();
            return;
        }
    }
    SaveWindowLayout();
    if (qv::mainWindowTarget() == this)
        qv::setMainWindowTarget(nullptr);
    event->accept();
}

// ---- unit helpers ------------------------------------------------------------------

namespace qv {

int CalcLunghezzaMacchina(COffer &unit)
{
    // The unit's own figures: length, height and weight; the weight divides a
    // modular unit into its transport modules again and counts its casing
    // (profiles, panels, base frame, roof), as the printout does.
    // A catalogue unit's options set its length and height with its weight.
    if (unit.m_bCatalogo)
        unit.CalcPesoTotale(true, true);
    const int length = unit.CalcLunghezzaMacchina();
    unit.CalcAltezzaMacchina();
    if (!unit.m_bCatalogo)
        unit.CalcPesoTotale(true, true);
    return length;
}

double CalcMaxLunghezzaRecuperatore(COffer &unit)
{
    return unit.CalcMaxLunghezzaRecuperatore();
}

double UnitSurface(const COffer &)
{
    return 0.0;
}

} // namespace qv
