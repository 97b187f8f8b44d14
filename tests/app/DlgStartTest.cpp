#include "FrameFixture.h"
#include "Installation.h"

#include "app/CTAApp.h"
#include "app/DlgStart.h"

#include <QAction>
#include <QMenuBar>
#include <QPushButton>

namespace {

using frametest::FrameTest;

// The start dialog over a frame on a copy of the sample offers, with the
// sample catalogue's series.
class DlgStartTest : public FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        useOfferCopy();
        machines = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("dlgstart-machines"));
        machines.setDatabaseName(qv::test::sampleDatabase(QStringLiteral("macchine")));
        machines.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        ASSERT_TRUE(machines.open());
        frame->runSizeWizard = [this] {
            ++wizardRuns;
            wizardSeries.append({unit().m_serieMac, unit().SERIEMAC});
            return false;
        };
    }
    void TearDown() override
    {
        machines.close();
        machines = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("dlgstart-machines"));
        FrameTest::TearDown();
    }

    QSqlDatabase machines;
    QList<QPair<int, int>> wizardSeries; // m_serieMac, SERIEMAC as the wizard saw them
};

TEST_F(DlgStartTest, OffersTheCatalogueSeriesAndTheThreeCommands)
{
    CDlgStart dlg(frame.get(), machines);
    EXPECT_EQ(dlg.offeredSeries(), (QList<int>{8, 1, 9, 10, 10}));
    for (int id : {1270, 1271, 1272, 1636, 1043, 1037, 1038, 1040})
        EXPECT_NE(dlg.control(id), nullptr) << id;
    for (int id : {1039, 1042}) // series 11 and 13 have no catalogue row
        EXPECT_EQ(dlg.control(id), nullptr) << id;
    EXPECT_EQ(dlg.control(1043)->text(), QStringLiteral("Brenvik M"));
    EXPECT_EQ(dlg.control(1636)->text(), QStringLiteral("Brenvik Duo"));
    // The two pictures of one line name their air temperature ranges.
    EXPECT_NE(dlg.control(1038)->text(), dlg.control(1040)->text());
    EXPECT_TRUE(dlg.control(1038)->text().startsWith(QStringLiteral("Korvin")));
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Quarvelo Startup"));
}

TEST_F(DlgStartTest, ASeriesClickStartsANewUnitOfThatSeries)
{
    const struct {
        int control;
        int serie;
    } cases[] = {{1043, 1}, {1636, 8}, {1037, 9}, {1038, 10}, {1040, 10}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.control);
        wizardRuns = 0;
        wizardSeries.clear();
        unit().SERIEMAC = 9;
        unit().m_serieMac = 9;
        unit().Base = 1234;
        CDlgStart dlg(frame.get(), machines);
        dlg.show();
        ASSERT_NE(dlg.control(c.control), nullptr);
        dlg.control(c.control)->click();
        EXPECT_FALSE(dlg.isVisible());
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
        // The new-unit command ran (the unit was set up again) and opened the wizard once.
        EXPECT_EQ(unit().Base, 0);
        ASSERT_EQ(wizardRuns, 1);
        EXPECT_EQ(wizardSeries.first(), qMakePair(c.serie, c.serie));
        EXPECT_EQ(unit().m_serieMac, c.serie);
        // A later new unit keeps the chosen series.
        frame->OnNewOffer();
        EXPECT_EQ(unit().m_serieMac, c.serie);
    }
}

TEST_F(DlgStartTest, NewUnitButtonOpensTheWizardOnceWhateverTheOption)
{
    for (const char *option : {"OPENSELAHU=1\n", "OPENSELAHU=0\n"}) {
        SCOPED_TRACE(option);
        setOptions(option);
        wizardRuns = 0;
        CDlgStart dlg(frame.get(), machines);
        dlg.show();
        dlg.control(1270)->click();
        EXPECT_FALSE(dlg.isVisible());
        EXPECT_EQ(wizardRuns, 1);
    }
}

TEST_F(DlgStartTest, OpenOfferButtonUsesTheOfferBrowser)
{
    int browsed = 0;
    frame->chooseOffer = [&browsed](int *) {
        ++browsed;
        return -1; // cancelled
    };
    CDlgStart dlg(frame.get(), machines);
    dlg.show();
    dlg.control(1271)->click();
    EXPECT_EQ(browsed, 1);
    EXPECT_FALSE(dlg.isVisible());
}

TEST_F(DlgStartTest, QuitStaysWhenTheSaveQuestionIsCancelled)
{
    frame->show();
    doc.SetModifiedFlag(true);
    boxes.script(IDCANCEL);
    CDlgStart dlg(frame.get(), machines);
    dlg.show();
    dlg.control(1272)->click();
    EXPECT_TRUE(frame->isVisible());
    EXPECT_TRUE(dlg.isVisible());

    doc.SetModifiedFlag(false);
    dlg.control(1272)->click();
    EXPECT_FALSE(frame->isVisible());
    EXPECT_FALSE(dlg.isVisible());
}

TEST_F(DlgStartTest, TheOfferMenuOpensTheDialog)
{
    QAction *start = frame->action(33870);
    ASSERT_NE(start, nullptr);
    EXPECT_TRUE(frame->menuBar()->actions().first()->menu()->actions().contains(start));
    bool seen = false;
    qv::test::whenModal<CDlgStart>([&seen](CDlgStart *d) {
        seen = true;
        d->control(1270)->click();
    });
    start->trigger();
    EXPECT_TRUE(seen);
    EXPECT_EQ(wizardRuns, 1);
}

// From start-up: the profile asks for the dialog; Brenvik M sets the
// unit's series and the temperature limits of every section type.
TEST(DlgStartStartup, OpensAfterStartUpWhenTheProfileAsks)
{
    ResetOptionStore();
    qv::test::Installation inst;
    qv::WriteProfileInt(QStringLiteral("Options"), QStringLiteral("GUIDA"), 1);
    qv::MessageBoxRecorder boxes;
    {
        CCTAApp app;
        ASSERT_TRUE(app.InitInstance());
        CMainFrame *frame = app.mainFrame();
        QList<int> seen;
        frame->runSizeWizard = [frame, &seen] {
            seen.append(frame->offer()->m_serieMac);
            return false;
        };
        bool opened = false;
        qv::test::whenModal<CDlgStart>([&opened](CDlgStart *d) {
            opened = true;
            ASSERT_NE(d->control(1043), nullptr);
            d->control(1043)->click();
        });
        for (int i = 0; i < 50 && !opened; ++i)
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        EXPECT_TRUE(opened);
        EXPECT_EQ(seen, QList<int>{1});
        ASSERT_FALSE(app.sectionTypes().isEmpty());
        for (const infoCfgSezione &s : app.sectionTypes()) {
            EXPECT_EQ(s.TMIN, -30.0);
            EXPECT_EQ(s.TMAX, 65.0);
        }
        app.mainFrame()->close();
    }
    qv::Settings::instance().remove(QStringLiteral("Options"), QStringLiteral("GUIDA"));
    ResetOptionStore();
}

} // namespace
