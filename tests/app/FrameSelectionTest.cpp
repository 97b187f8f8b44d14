// The running frame with the program's own section kinds, driven as the user
// drives it: a click in the unit view selects the section that the frame's
// insertion follows, New and Open clear the selection, the view's commands
// run from the menu, the toolbar, the context menu and the keyboard, the
// timer and the first-run check, the information bar's height and the
// status-bar texts.

#include <QScopeGuard>
#include "FrameFixture.h"
#include "Installation.h"
#include "app/CTAApp.h"
#include "app/DlgStart.h"
#include "app/InfoBar.h"
#include "app/SectionPages.h"
#include "app/UnitView.h"
#include "kinds/SampleMasterData.h"
#include "platform/Settings.h"
#include "sections/kinds/SectionKinds.h"
#include "wizard/WizardSupport.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>

using namespace frametest;

namespace {

class FrameSelectionTest : public FrameTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_master.open());
        FrameTest::SetUp();
        qv::RegisterSectionKinds();
        qv::RegisterSectionPages();
    }
    void TearDown() override
    {
        FrameTest::TearDown();
        for (int code : {16, 24, 25, 26, 42})
            COffer::UnregisterSectionClass(code);
        for (int code : {9, 10, 11, 12, 13, 14, 16, 24, 25, 26, 42})
            CMainFrame::UnregisterSectionView(code);
        m_master.close();
    }
    CCTAView *view() { return qobject_cast<CCTAView *>(frame->unitView()); }
    // A drawn series-1 unit of size 105 with a junction, an inspection and a
    // discharge plenum.
    void drawnUnit()
    {
        setOptions("OPENSELAHU=0\nAUTOISPEZIONE=0\nMAXLENMODULO1=0\nMAXLENMODULO2=0\n");
        frame->resize(1000, 700);
        frame->show();
        frame->OnNewOffer();
        unit().SERIEMAC = 1;
        unit().IDMacchina = 105;
        insert(25);
        insert(26);
        insert(24);
        unit().SetMacchina(unit().IDMacchina, 99, 99);
        ASSERT_EQ(types(), (QList<int>{25, 26, 24}));
        ASSERT_NE(view(), nullptr);
        view()->viewport()->update();
        view()->grab();
    }
    void click(int index)
    {
        view()->grab(); // the pictures' places as now drawn
        CBaseSect *s = unit().GetSezione(index);
        ASSERT_NE(s, nullptr);
        ASSERT_FALSE(s->m_rcPicture.isEmpty());
        // Where the view put the picture (a drawing taller than the view is drawn smaller).
        const QPointF at = view()->FitOffset() + QPointF(s->m_rcPicture.normalized().center()) * view()->FitScale();
        QTest::mouseClick(view()->viewport(), Qt::LeftButton, Qt::NoModifier, at.toPoint());
        QCoreApplication::processEvents();
    }
    // The menu-bar menu that holds a command.
    QMenu *menuOf(int id)
    {
        for (QAction *top : frame->menuBar()->actions())
            if (top->menu() && top->menu()->actions().contains(frame->action(id)))
                return top->menu();
        return nullptr;
    }
    kindstest::SampleMasterData m_master;
};

TEST_F(FrameSelectionTest, ClickedSectionIsTheFramesSelectionForInsertion)
{
    drawnUnit();
    click(0);
    EXPECT_EQ(frame->unitState().currentSection, 0);
    EXPECT_EQ(view()->GetCurrentSection(), 0);

    // The new plenum goes right after the clicked junction, not at the end.
    insert(16);
    EXPECT_EQ(types(), (QList<int>{25, 16, 26, 24}));
    expectViewsFollowSections();

    // What the frame selects, the view shows: both read one index.
    frame->unitState().currentSection = 2;
    EXPECT_EQ(view()->GetCurrentSection(), 2);

    // The automatic placement leaves nothing selected, in the view too.
    click(1);
    ASSERT_EQ(view()->GetCurrentSection(), 1);
    frame->CheckDimensionLimits(false);
    EXPECT_EQ(frame->unitState().currentSection, -1);
    EXPECT_EQ(view()->GetCurrentSection(), -1);
}

TEST_F(FrameSelectionTest, NewAndOpenClearTheSelection)
{
    useOfferCopy();
    drawnUnit();
    click(1);
    ASSERT_EQ(frame->unitState().currentSection, 1);
    // The changed unit is not kept: "No" to the save question.
    boxes.script(IDNO);
    frame->action(32777)->trigger(); // "&Nuovo"
    EXPECT_EQ(frame->unitState().currentSection, -1);
    EXPECT_EQ(view()->GetCurrentSection(), -1);

    // A saved unit opened again comes without a selection.
    frame->unitState().catalogueUnit = false;
    unit().IDMacchina = 105;
    insert(25);
    insert(26);
    frame->OnSaveOffer();
    const int idOffer = unit().IDOffer;
    ASSERT_NE(idOffer, -1) << boxes.texts().join(QLatin1Char('|')).toStdString();
    frame->unitState().currentSection = 1;
    ASSERT_EQ(qv::SendProgramMessage(frame.get(), OWNMSG_WINDOWS_OPENOFFER, quintptr(idOffer)), 1);
    EXPECT_EQ(types(), (QList<int>{25, 26}));
    EXPECT_EQ(frame->unitState().currentSection, -1);
    EXPECT_EQ(view()->GetCurrentSection(), -1);
}

TEST_F(FrameSelectionTest, ViewCommandsRunFromMenusToolbarAndKeys)
{
    drawnUnit();
    // Fit to window and the drawing picture stand in the unit menu; fit to
    // window also on the toolbar.
    QMenu *unitMenu = menuOf(CCTAView::ID_FIT_TO_WINDOW);
    ASSERT_NE(unitMenu, nullptr);
    EXPECT_TRUE(unitMenu->actions().contains(frame->action(CCTAView::ID_CREA_DISEGNO_BMP)));
    EXPECT_TRUE(frame->findChild<QToolBar *>(QStringLiteral("Toolbar"))->actions().contains(frame->action(32772)));
    EXPECT_FALSE(view()->IsFitMode());
    frame->action(32772)->trigger();
    EXPECT_TRUE(view()->IsFitMode());
    frame->action(32772)->trigger();
    EXPECT_FALSE(view()->IsFitMode());

    // The context menu carries delete and the two level moves.
    QList<int> ids;
    for (QAction *a : view()->ContextMenu()->actions())
        ids.append(a->data().toInt());
    EXPECT_EQ(ids, (QList<int>{32771, 32849, 32850}));

    // Move on top of the clicked inspection from the context menu, back down again.
    click(1);
    QAction *onTop = view()->Action(CCTAView::ID_MOVE_ON_TOP);
    view()->ContextMenu();
    ASSERT_TRUE(onTop->isEnabled());
    onTop->trigger();
    CBaseSect *inspection = nullptr;
    for (CBaseSect *s : unit().Sezioni())
        if (s->m_nTipo == 26)
            inspection = s;
    ASSERT_NE(inspection, nullptr);
    EXPECT_TRUE(inspection->m_bSopra);
    EXPECT_EQ(frame->unitState().currentSection, -1);

    // The Delete key removes the selected section.
    click(int(unit().Sezioni().indexOf(unit().GetSezione(0))));
    ASSERT_EQ(frame->unitState().currentSection, 0);
    const int before = unit().GetNumSezioni();
    frame->activateWindow();
    view()->setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    QTest::keyClick(view(), Qt::Key_Delete);
    QCoreApplication::processEvents();
    EXPECT_EQ(unit().GetNumSezioni(), before - 1);
    EXPECT_FALSE(types().contains(25));
    EXPECT_EQ(frame->unitState().currentSection, -1);
}

TEST_F(FrameSelectionTest, InformationBarShowsTheHeightOfTheSize)
{
    drawnUnit();
    // The size wizard stands in here with what its size page applies: the
    // inner size of the chosen row (series 1, 105: 750 x 1050; 106: 900 x
    // 1200) with panels of 60 mm.
    int row = 105;
    frame->runSizeWizard = [this, &row] {
        unit().m_spessorePannello = 60;
        const int h = row == 105 ? 750 : 900, w = row == 105 ? 1050 : 1200;
        qv::wizard::SetDatiMacchina(unit(), true, row == 105 ? QStringLiteral("060") : QStringLiteral("084"), 2.0, h, w,
                        row - 100, h - 60, w - 100, 0);
        unit().IDMacchina = row;
        return true;
    };
    // The dimension rules run on the new size: with DIMINTERNEDABATTERIA 0
    // the casing starts from the size's inner dimensions.
    const bool hadOption = OptionValues.contains(QStringLiteral("DIMINTERNEDABATTERIA"));
    const double option = OptionValues.value(QStringLiteral("DIMINTERNEDABATTERIA"));
    const auto restore = qScopeGuard([&] {
        if (hadOption)
            OptionValues.insert(QStringLiteral("DIMINTERNEDABATTERIA"), option);
        else
            OptionValues.remove(QStringLiteral("DIMINTERNEDABATTERIA"));
    });
    OptionValues.insert(QStringLiteral("DIMINTERNEDABATTERIA"), 0.0);
    frame->action(32774)->trigger();
    // Outside: 750 + 2 x 60 = 870 high, 1050 + 2 x 60 = 1170 wide.
    QString dims = frame->infoBar()->text(1160);
    EXPECT_TRUE(dims.startsWith(QStringLiteral("(LxWxH) : "))) << dims.toStdString();
    EXPECT_TRUE(dims.endsWith(QStringLiteral("x1170x870 mm"))) << dims.toStdString();

    // Another size: 900 + 120 = 1020 high, 1200 + 120 = 1320 wide.
    row = 106;
    frame->action(32774)->trigger();
    dims = frame->infoBar()->text(1160);
    EXPECT_TRUE(dims.endsWith(QStringLiteral("x1320x1020 mm"))) << dims.toStdString();

    // With DIMINTERNEDABATTERIA 1 it starts from the coil face (1100 x 840
    // for row 106), and the sections, not calculated yet, add nothing:
    // 1100 + 120 = 1220 wide, 840 + 120 = 960 high.
    OptionValues.insert(QStringLiteral("DIMINTERNEDABATTERIA"), 1.0);
    frame->action(32774)->trigger();
    dims = frame->infoBar()->text(1160);
    EXPECT_TRUE(dims.endsWith(QStringLiteral("x1220x960 mm"))) << dims.toStdString();
}

TEST_F(FrameSelectionTest, StatusBarTextsCarryNoPlaceholdersOrMarkup)
{
    drawnUnit();
    frame->UpdateInfoBar();
    // An offer never saved has no number: no "-1--1".
    ASSERT_EQ(unit().IDOffer, -1);
    EXPECT_FALSE(frame->statusBar()->currentMessage().contains(QStringLiteral("-1"))) << frame->statusBar()->currentMessage().toStdString();
    EXPECT_TRUE(frame->findChild<QLabel *>(QStringLiteral("pane59143"))->text().isEmpty());

    // Status tips are plain sentences: no mnemonic marks, no key after a tab.
    frame->TranslateMenus();
    EXPECT_EQ(frame->action(32777)->statusTip(), QStringLiteral("Nuovo"));
    EXPECT_EQ(frame->action(32776)->statusTip(), QStringLiteral("Salva"));
    for (int id : {32774, 32775, 32776, 32777, 32772, 32833})
        EXPECT_FALSE(frame->action(id)->statusTip().contains(QLatin1Char('&'))) << id;
}

TEST(PlainCommandTexts, MarkupIsRemoved)
{
    const struct {
        const char *in, *out;
    } cases[] = {{"&Nuovo\tCtrl+N", "Nuovo"},
                 {"&Apri...\tCtrl+O", "Apri..."},
                 {"C&alcolo prezzo\tF3", "Calcolo prezzo"},
                 {"Prezzi && sconti", "Prezzi & sconti"},
                 {"Nuova macchina", "Nuova macchina"}};
    for (const auto &c : cases)
        EXPECT_EQ(CMainFrame::PlainCommandText(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

// Timer 101 restarts the background job while the cloud is not available.
TEST_F(FrameTest, Timer101RestartsTheJobWhileTheCloudIsAway)
{
    bool flagDuringJob = false;
    int message = 0;
    // The background job is not part of the program yet: a stand-in job.
    frame->startBackgroundJob = [&](int m) {
        flagDuringJob = frame->IsTimerJobRunning();
        message = m;
        return true;
    };
    EXPECT_FALSE(frame->OnTimer(100));
    EXPECT_EQ(message, 0);
    EXPECT_TRUE(frame->OnTimer(101));
    EXPECT_EQ(message, 3);
    EXPECT_TRUE(flagDuringJob);
    EXPECT_FALSE(frame->IsTimerJobRunning());

    message = 0;
    frame->cloudAvailable = [] { return true; };
    EXPECT_FALSE(frame->OnTimer(101));
    EXPECT_EQ(message, 0);
}

// The first-run check: the settings first when there is no user name, then
// the start dialog as the profile's GUIDA option or the mode asks.
TEST_F(FrameTest, FirstRunCheckAsksForSettingsAndTheStartDialog)
{
    const QString options = QStringLiteral("Options");
    const QString savedUser = qv::GetProfileString(options, QStringLiteral("UserName"), QString());
    int dialogs = 0;
    QTimer closer;
    closer.setInterval(5);
    QObject::connect(&closer, &QTimer::timeout, [&dialogs] {
        if (auto *d = qobject_cast<CDlgStart *>(QApplication::activeModalWidget())) {
            ++dialogs;
            d->reject();
        }
    });
    closer.start();
    int sheetCaption = 0;
    int sheetAnswer = 0;
    frame->runConfigSheet = [&](int caption) {
        sheetCaption = caption;
        return sheetAnswer;
    };

    const struct {
        const char *user;
        int guida; // -2: absent
        int mode;
        int sheet;
        int caption, shown;
    } cases[] = {
        {"Mario", -2, 0, 0, 0, 1},  // GUIDA absent (-1) counts as asked
        {"Mario", 1, 0, 0, 0, 1},
        {"Mario", 0, 0, 0, 0, 0},
        {"Mario", 0, 1, 0, 0, 1},   // the palette's Start button
        {"", -2, 0, 0, 29590, 0},   // settings cancelled: nothing more
        {"", -2, 0, -1, 29590, 0},  // settings not available: nothing more
        {"", -2, 0, 1, 29590, 1},   // settings confirmed: the start dialog follows
    };
    for (const auto &c : cases) {
        qv::WriteProfileString(options, QStringLiteral("UserName"), QString::fromUtf8(c.user));
        if (c.guida == -2)
            qv::Settings::instance().remove(options, QStringLiteral("GUIDA"));
        else
            qv::WriteProfileInt(options, QStringLiteral("GUIDA"), c.guida);
        sheetCaption = 0;
        sheetAnswer = c.sheet;
        dialogs = 0;
        frame->CheckFirstRun(frame.get(), c.mode);
        EXPECT_EQ(sheetCaption, c.caption) << c.user << " " << c.guida << " " << c.mode;
        EXPECT_EQ(dialogs, c.shown) << c.user << " " << c.guida << " " << c.mode << " " << c.sheet;
    }
    closer.stop();
    qv::WriteProfileString(options, QStringLiteral("UserName"), savedUser);
    qv::Settings::instance().remove(options, QStringLiteral("GUIDA"));
}

// Start-up starts timer 101 and runs the first-run check, which opens the
// start dialog while GUIDA is absent.
TEST(FrameStartUp, TimerRunsAndTheStartDialogOpensWithoutGuida)
{
    ResetOptionStore();
    qv::test::Installation inst;
    qv::Settings::instance().remove(QStringLiteral("Options"), QStringLiteral("GUIDA"));
    qv::MessageBoxRecorder boxes;
    {
        CCTAApp app;
        ASSERT_TRUE(app.InitInstance());
        CMainFrame *frame = app.mainFrame();
        EXPECT_TRUE(frame->IsTimerActive(101));
        bool opened = false;
        qv::test::whenModal<CDlgStart>([&opened](CDlgStart *d) {
            opened = true;
            d->reject();
        });
        for (int i = 0; i < 50 && !opened; ++i)
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        EXPECT_TRUE(opened);
        EXPECT_EQ(frame->findChild<CDlgStart *>(), nullptr);
        app.mainFrame()->close();
    }
    qv::Settings::instance().remove(QStringLiteral("Options"), QStringLiteral("GUIDA"));
    ResetOptionStore();
}

} // namespace
