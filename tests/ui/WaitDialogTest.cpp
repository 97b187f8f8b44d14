/*
 * Tests the wait dialog that a long loop drives itself: the loop owns a bool, gives the dialog its
 * address, and calls Pump() and SetProgress() until the flag turns false. Cancel clears the flag
 * and closes the dialog, while destroying the dialog leaves the flag alone. The tests also follow
 * the main window, which is disabled while the dialog is shown, and the start delay.
 */
#include "core/ui/WaitDialog.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QLabel>
#include <QMainWindow>
#include <QProgressBar>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

TEST(WaitDialog, DisablesTheMainWindowWhileItLives)
{
    QMainWindow frame;
    frame.show();
    bool go = true;
    {
        // Empty title and text select the defaults checked below. The inner scope ends the
        // dialog's life, so the checks after it see the window enabled again.
        CWaitDialog dlg(&go, QString(), QString(), &frame);
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Working"));
        EXPECT_EQ(dlg.upperText()->text(), QStringLiteral("Click Cancel to cancel the operation"));
        EXPECT_FALSE(frame.isEnabled());
        EXPECT_TRUE(dlg.Pump());
    }
    EXPECT_TRUE(frame.isEnabled());
    EXPECT_TRUE(go);
}

TEST(WaitDialog, ProgressValuesOutsideTheRange)
{
    bool go = true;
    CWaitDialog dlg(&go, QStringLiteral("Export"), QStringLiteral("Offers"));
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Export"));
    dlg.SetProgress(40, 40);
    // The bars treat a value out of range differently: the upper one ignores 150 and keeps 40, the
    // lower one clamps 150 to 100 and, further down, -5 to 0.
    dlg.SetProgress(150, 150);
    EXPECT_EQ(dlg.upperBar()->value(), 40);
    EXPECT_EQ(dlg.lowerBar()->value(), 100);
    dlg.SetProgress(-1, -5);
    EXPECT_EQ(dlg.upperBar()->value(), 40);
    EXPECT_EQ(dlg.lowerBar()->value(), 0);
    const QString lower = QStringLiteral("row 3");
    // A null pointer leaves that line's text as it was.
    dlg.SetMessageText(nullptr, &lower);
    EXPECT_EQ(dlg.upperText()->text(), QStringLiteral("Offers"));
    EXPECT_EQ(dlg.lowerText()->text(), lower);
}

TEST(WaitDialog, CancelStopsTheLoopAndLaterCallsDoNothing)
{
    QMainWindow frame;
    frame.show();
    bool go = true;
    CWaitDialog dlg(&go, QString(), QString(), &frame);
    int rounds = 0;
    // The click comes in the third round, after SetProgress(2, 2). The flag is tested first, so
    // Pump() is not called again once Cancel has cleared it.
    while (go && dlg.Pump()) {
        dlg.SetProgress(rounds, rounds);
        if (++rounds == 3)
            dlg.cancelButton()->click();
    }
    EXPECT_EQ(rounds, 3);
    EXPECT_FALSE(go);
    EXPECT_TRUE(frame.isEnabled());
    EXPECT_FALSE(dlg.isOpen());
    dlg.SetProgress(90, 90);
    EXPECT_EQ(dlg.upperBar()->value(), 2);
}

// A dialog that waits for its time: an operation done before it shows
// nothing, leaves the main window enabled and pumps no event; once the time
// has passed, the next progress shows it and disables the main window.
TEST(WaitDialog, ADialogThatWaitsShowsOnlyOnceItsTimeHasPassed)
{
    QMainWindow frame;
    frame.show();
    bool go = true;
    struct Counter : QObject {
        int events = 0;
        bool event(QEvent *e) override
        {
            if (e->type() == QEvent::User)
                ++events;
            return QObject::event(e);
        }
    } counter;
    {
        // The delay is in milliseconds, here one hour, so it cannot run out during the test. The
        // event posted next reaches the counter only if somebody delivers posted events.
        CWaitDialog early(&go, QString(), QString(), &frame, 3600 * 1000);
        QCoreApplication::postEvent(&counter, new QEvent(QEvent::User));
        early.SetProgress(50, 0);
        EXPECT_TRUE(early.Pump());
        EXPECT_FALSE(early.isShown());
        EXPECT_FALSE(early.isVisible());
        EXPECT_TRUE(frame.isEnabled());
        EXPECT_EQ(counter.events, 0);
        EXPECT_EQ(early.upperBar()->value(), 50);
    }
    EXPECT_TRUE(frame.isEnabled());
    // Delivering the event now proves that it was still queued, not lost.
    QCoreApplication::sendPostedEvents(&counter);
    EXPECT_EQ(counter.events, 1);

    CWaitDialog late(&go, QString(), QString(), &frame, 1);
    QElapsedTimer since;
    since.start();
    // A busy wait runs no events, so no timer can show the dialog; SetProgress() itself has to
    // notice that the time has passed.
    while (since.elapsed() < 2) {
    }
    late.SetProgress(10, 0);
    EXPECT_TRUE(late.isShown());
    EXPECT_TRUE(late.isVisible());
    EXPECT_FALSE(frame.isEnabled());
    late.Close();
    EXPECT_TRUE(frame.isEnabled());
    EXPECT_TRUE(go);
}

} // namespace
