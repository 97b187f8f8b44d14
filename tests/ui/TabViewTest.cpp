// Tab views of the section pages: adding, finding and removing pages, the tab
// tool tips and the tab-change messages the pages hear.

#include "app/TabView.h"
#include "platform/ProgramMessages.h"

#include <QTabBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Puts pages into a real CTabFormView and checks lookup, tool tips and the messages that reach the
// pages. RecordingPage notes its own address with each program message, so one shared log shows
// both the receiver and the order across pages. The test owns the log and declares it before the
// tab view, so it is destroyed after the view.
class RecordingPage : public QWidget {
public:
    explicit RecordingPage(QList<QPair<QWidget *, int>> *log) : m_log(log) {}
    bool event(QEvent *e) override
    {
        // Program messages end here; other events go on to QWidget, so showing and painting still
        // work.
        if (qv::ProgramMessageEvent::isProgramMessage(e)) {
            m_log->append({this, static_cast<qv::ProgramMessageEvent *>(e)->message()});
            return true;
        }
        return QWidget::event(e);
    }

private:
    QList<QPair<QWidget *, int>> *m_log;
};

TEST(TabView, PagesByIndexAndRemoval)
{
    QList<QPair<QWidget *, int>> log;
    CTabFormView tabs;
    EXPECT_EQ(tabs.GetTabView(-1), nullptr);
    EXPECT_EQ(tabs.GetTabView(0), nullptr);

    auto *page = new RecordingPage(&log);
    auto *advanced = new RecordingPage(&log);
    EXPECT_EQ(tabs.AddTabView(QStringLiteral("Coil"), page, nullptr, QStringLiteral("Coil data"), true), page);
    tabs.AddTabView(QStringLiteral("Advanced"), advanced, nullptr, QStringLiteral("Options"), false);
    // Only the page added with true as the last argument is refreshed, and adding sends no
    // tab-change message.
    EXPECT_EQ(log, (QList<QPair<QWidget *, int>>{{page, int(OWNMSG_WINDOWS_REFRESHVIEW)}}));
    // Index -1 means the current tab, which adding a second page did not change; -2 has no such
    // meaning.
    EXPECT_EQ(tabs.GetTabView(-1), page);
    EXPECT_EQ(tabs.GetTabView(1), advanced);
    EXPECT_EQ(tabs.GetTabView(2), nullptr);
    EXPECT_EQ(tabs.GetTabView(-2), nullptr);

    tabs.RemoveTab(2); // past the last tab: nothing
    EXPECT_EQ(tabs.count(), 2);
    tabs.RemoveTab(0);
    EXPECT_EQ(tabs.count(), 1);
    // The later tab moves down to index 0 and takes its tool tip with it.
    EXPECT_EQ(tabs.GetTabView(0), advanced);
    QString tip;
    ASSERT_TRUE(tabs.TabToolTipText(0, tip));
    EXPECT_EQ(tip, QStringLiteral("Options"));
}

TEST(TabView, ToolTipsAreCutAndUnknownTabsHaveNone)
{
    CTabFormView tabs;
    tabs.AddTabView(QStringLiteral("Fan"), new QWidget, nullptr, QString(120, QLatin1Char('t')), false);
    QString tip;
    ASSERT_TRUE(tabs.TabToolTipText(0, tip));
    EXPECT_EQ(tip.size(), 79);
    EXPECT_EQ(tabs.tabToolTip(0).size(), 79);
    // A failed lookup must leave the caller's string alone, so it starts with a known value.
    QString untouched = QStringLiteral("x");
    EXPECT_FALSE(tabs.TabToolTipText(1, untouched));
    EXPECT_EQ(untouched, QStringLiteral("x"));
}

TEST(TabView, ChangingTabsTellsBothPages)
{
    QList<QPair<QWidget *, int>> log;
    CTabFormView tabs;
    auto *first = new RecordingPage(&log);
    auto *second = new RecordingPage(&log);
    tabs.AddTabView(QStringLiteral("One"), first, nullptr, QString(), false);
    tabs.AddTabView(QStringLiteral("Two"), second, nullptr, QString(), false);
    // The tab bar needs a real layout before tabRect(1) gives a point to click.
    tabs.resize(300, 200);
    tabs.show();
    EXPECT_TRUE(log.isEmpty());

    // Clicked like a user on the second tab.
    QTest::mouseClick(tabs.tabBar(), Qt::LeftButton, Qt::NoModifier, tabs.tabBar()->tabRect(1).center());
    EXPECT_EQ(tabs.GetTabView(-1), second);
    // The page being left hears first, then the page being entered.
    const QList<QPair<QWidget *, int>> expected = {{first, int(OWNMSG_WINDOWS_TABCHANGING)},
                                                   {second, int(OWNMSG_WINDOWS_TABCHANGED)}};
    EXPECT_EQ(log, expected);

    log.clear();
    // A change made by code sends the same pair as a click, with the roles swapped.
    tabs.SetActiveTab(0);
    EXPECT_EQ(log, (QList<QPair<QWidget *, int>>{{second, int(OWNMSG_WINDOWS_TABCHANGING)},
                                                 {first, int(OWNMSG_WINDOWS_TABCHANGED)}}));
}

} // namespace
