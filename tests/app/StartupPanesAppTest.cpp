// What a start leaves for later: the hidden sheet-metal pane makes its trees
// and the production-layout dock its panel when first shown, the hidden
// cloud bar reads its buttons' pictures when first shown; a window layout
// that had the pane shown brings it back where it was, with its trees.

#include "ProgramFixture.h"
#include "support/TestSupport.h"

#include "app/MainFrame.h"
#include "app/WorkspaceLamBar.h"
#include "production/ui/ProduzioneInfoView.h"
#include "platform/Settings.h"

#include <QAction>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QApplication>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>

namespace {

class StartupPanesAppTest : public qv::test::RunningProgramTest {
protected:
    // Each test starts as a first start: no layout kept.
    void SetUp() override
    {
        RunningProgramTest::SetUp();
        forget();
    }
    void TearDown() override
    {
        RunningProgramTest::TearDown();
        forget();
    }
    static void forget()
    {
        for (const char *key : {"Geometry", "State", "UnitViewShare"})
            qv::Settings::instance().remove(QStringLiteral("Window"), QLatin1String(key));
    }
    void showFrame()
    {
        frame->show();
        QApplication::processEvents();
    }
};

TEST_F(StartupPanesAppTest, TheSheetMetalPaneMakesItsTreesWhenFirstShownAndALayoutBringsItBack)
{
    start();
    showFrame();
    CWorkspaceLamBar *pane = frame->sheetMetalPane();
    ASSERT_NE(pane, nullptr);
    EXPECT_FALSE(pane->isVisible());
    EXPECT_EQ(pane->widget(), nullptr); // nothing made yet
    // Shown, it has its two trees (the sample's ALBEROLAMIERATI 0), the
    // casing tree in front, as it always had.
    frame->ShowSheetMetalPane(true);
    ASSERT_NE(pane->widget(), nullptr);
    EXPECT_TRUE(pane->isVisible());
    ASSERT_NE(pane->tabs(), nullptr);
    EXPECT_EQ(pane->tabs()->count(), 2);
    EXPECT_EQ(pane->tabs()->currentWidget(), pane->casingTree());
    EXPECT_EQ(pane->toolBar()->actions().size(), 1);
    // The user moves it to the right and quits: the next start shows it
    // there again, its trees made.
    frame->addDockWidget(Qt::RightDockWidgetArea, pane);
    QApplication::processEvents();
    QTest::keyClick(frame, Qt::Key_Q, Qt::ControlModifier);
    ASSERT_FALSE(frame->isVisible());
    RunningProgramTest::TearDown();
    start();
    ASSERT_TRUE(frame->IsLayoutRestored());
    showFrame();
    pane = frame->sheetMetalPane();
    EXPECT_TRUE(pane->isVisible());
    EXPECT_EQ(frame->dockWidgetArea(pane), Qt::RightDockWidgetArea);
    ASSERT_NE(pane->widget(), nullptr);
    EXPECT_EQ(pane->tabs()->count(), 2);
}

TEST_F(StartupPanesAppTest, TheProductionLayoutDockMakesItsPanelWhenFirstShown)
{
    start();
    showFrame();
    // The dock is there for the saved layouts, hidden and empty.
    auto *dock = frame->findChild<QDockWidget *>(QStringLiteral("productionLayoutDock"));
    ASSERT_NE(dock, nullptr);
    EXPECT_FALSE(dock->isVisible());
    EXPECT_FALSE(frame->productionPanelMade());
    EXPECT_EQ(frame->findChild<CProduzioneInfoView *>(), nullptr);
    // Shown (as a layout that had it shown shows it), it holds the panel.
    dock->show();
    ASSERT_TRUE(frame->productionPanelMade());
    EXPECT_EQ(dock->widget(), frame->productionPanel());
    EXPECT_EQ(frame->findChildren<CProduzioneInfoView *>().size(), 1);
}

TEST_F(StartupPanesAppTest, TheHiddenCloudBarReadsItsPicturesWhenFirstShown)
{
    // The installation with the sample's tool bar pictures.
    start([](qv::test::Installation &inst) {
        const QString from = qv::test::sampleDataRoot() + QStringLiteral("/bmp/toolbar/");
        const QString to = inst.root() + QStringLiteral("/bmp/toolbar/");
        ASSERT_TRUE(QDir().mkpath(to));
        for (const char *picture : {"tb_remote_open.svg", "tb_remote_share.svg", "tb_remote_release.svg"})
            ASSERT_TRUE(QFile::copy(from + QLatin1String(picture), to + QLatin1String(picture))) << picture;
    });
    showFrame();
    QToolBar *bar = frame->cloudToolBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_FALSE(bar->isVisible()) << "the sample keeps the cloud bar hidden";
    const QList<QAction *> buttons = bar->actions();
    ASSERT_EQ(buttons.size(), 3);
    for (QAction *a : buttons)
        EXPECT_TRUE(a->icon().isNull()) << a->text().toStdString();
    bar->show();
    for (QAction *a : buttons)
        EXPECT_FALSE(a->icon().isNull()) << a->text().toStdString();
}

} // namespace
