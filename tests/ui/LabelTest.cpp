#include "core/ui/Label.h"
#include "core/ui/ProgressBar.h"

#include <QFontMetrics>
#include <QImage>
#include <QMainWindow>
#include <QStatusBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

QColor centrePixel(QWidget &w)
{
    QImage img(w.size(), QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    w.render(&img);
    return img.pixelColor(1, 1);
}

TEST(Label, BackgroundOnlyWhenSetAndInTheRightFlashPhase)
{
    QWidget parent;
    parent.setStyleSheet(QString());
    CLabel l(QStringLiteral("x"), &parent);
    l.resize(40, 20);
    EXPECT_FALSE(l.paintsBackground());
    l.SetBkColor(QColor(0, 0, 255));
    EXPECT_TRUE(l.paintsBackground());
    EXPECT_EQ(centrePixel(l), QColor(0, 0, 255));
    l.FlashBackground(true);
    EXPECT_EQ(l.flashKind(), CLabel::FlashBackgroundKind);
    EXPECT_FALSE(l.paintsBackground()); // phase off at start
    // The flash timer's next tick (on a busy machine it may come late).
    EXPECT_TRUE(QTest::qWaitFor([&] { return l.flashState(); }, 30000));
    EXPECT_TRUE(l.paintsBackground());
    l.FlashBackground(false);
    EXPECT_FALSE(l.isFlashing());
}

TEST(Label, TextFlashingRestoresTheText)
{
    CLabel l(QStringLiteral("alarm"));
    l.FlashText(true);
    EXPECT_TRUE(QTest::qWaitFor([&] { return l.text().isEmpty(); }, 30000));
    l.FlashText(false);
    EXPECT_EQ(l.text(), QStringLiteral("alarm"));
    EXPECT_FALSE(l.isFlashing());
    // Starting the background flashing stops the text flashing with its text back.
    l.FlashText(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return l.text().isEmpty(); }, 30000));
    l.FlashBackground(true);
    EXPECT_EQ(l.text(), QStringLiteral("alarm"));
    EXPECT_EQ(l.flashKind(), CLabel::FlashBackgroundKind);
}

TEST(Label, FontAndColourCallsChain)
{
    CLabel l;
    l.SetText(QStringLiteral("t")).SetFontBold(true).SetFontItalic(true).SetFontUnderline(true).SetTextColor(Qt::red);
    EXPECT_EQ(l.font().weight(), QFont::Bold);
    EXPECT_TRUE(l.font().italic());
    EXPECT_TRUE(l.font().underline());
    EXPECT_EQ(l.palette().color(QPalette::WindowText), QColor(Qt::red));
    l.SetFontName(QString(40, QLatin1Char('A')));
    EXPECT_EQ(l.font().family().size(), 31);
}

TEST(Label, LinkClickOpensTheText)
{
    CLabel l(QStringLiteral("https://example.org"));
    QStringList opened;
    auto saved = CLabel::linkOpener();
    CLabel::linkOpener() = [&](const QString &t) { opened.append(t); };
    l.resize(100, 20);
    QTest::mouseClick(&l, Qt::LeftButton);
    l.SetLink(false);
    QTest::mouseClick(&l, Qt::LeftButton);
    CLabel::linkOpener() = saved;
    EXPECT_EQ(opened, QStringList{QStringLiteral("https://example.org")});
}

TEST(LabelProgressBar, PlacementRightOfTheMessage)
{
    const QRect pane(0, 0, 500, 20);
    // Empty message: from the pane's left edge; size 40 of the width.
    const QRect a = CProgressBar::barRect(pane, QString(), 80, 4, 40);
    EXPECT_EQ(a.left(), 0);
    EXPECT_EQ(a.width(), 200);
    EXPECT_EQ(a.top(), 2);
    EXPECT_EQ(a.bottom(), 17);
    // A fixed text width of 200 and a space of 4: 200 + 16 + 16 right of the edge.
    const QRect b = CProgressBar::barRect(pane, QStringLiteral("Saving"), 200, 4, 40);
    EXPECT_EQ(b.left(), 232);
    EXPECT_EQ(b.width(), 268 - 60 * 268 / 100); // the right edge moves left by 60 % of 268, in integers
}

TEST(LabelProgressBar, LivesInTheStatusBarAndRestoresIt)
{
    QMainWindow frame;
    frame.resize(600, 300);
    frame.statusBar()->showMessage(QStringLiteral("idle"));
    frame.show();
    {
        CProgressBar bar(QStringLiteral("Saving"), 40, 100, false, 0, &frame);
        ASSERT_NE(bar.bar(), nullptr);
        EXPECT_EQ(frame.statusBar()->currentMessage(), QStringLiteral("Saving"));
        bar.SetRange(0, 4);
        EXPECT_EQ(bar.StepIt(), 0);
        EXPECT_EQ(bar.bar()->value(), 1);
        EXPECT_EQ(bar.SetPos(3), 1);
        EXPECT_EQ(bar.OffsetPos(1), 3);
        EXPECT_EQ(bar.bar()->value(), 4);
    }
    EXPECT_TRUE(frame.statusBar()->currentMessage().isEmpty()); // pane 0: the idle text
}

TEST(LabelProgressBar, WithoutAWindowEveryCallIsHarmless)
{
    CProgressBar bar;
    EXPECT_FALSE(bar.SetRange(0, 10));
    EXPECT_EQ(bar.SetPos(5), 0);
    EXPECT_EQ(bar.SetBarColour(Qt::red).rgba(), 0xFF000000u);
    bar.Clear();
}

} // namespace
