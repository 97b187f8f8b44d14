// What the window makes at start and what it leaves for later: the unit row
// list of the tool bar drops down at least 300 pixels wide, its list made
// when it first drops down; the start page paints its whole area itself
// (nothing beneath it is painted first), its value fields each with room
// for "-00000.00" and reading their texts when the summary first shows
// them; the bar's model and air flow read in red, its size in
// the window's text colour; the palette's section buttons, which never
// show, are made when first asked for, with their tooltips and pictures.

#include "ProgramFixture.h"
#include "support/TestSupport.h"

#include "app/EmptyView.h"
#include "app/InfoBar.h"
#include "app/MainFrame.h"
#include "platform/ProgramMessages.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QToolButton>

namespace {

class StartupWindowAppTest : public qv::test::RunningProgramTest {};

TEST_F(StartupWindowAppTest, TheUnitRowListIsMadeWhenItFirstDropsDownAtLeast300PixelsWide)
{
    start();
    frame->show();
    QApplication::processEvents();
    QComboBox *rows = frame->unitRowCombo();
    ASSERT_NE(rows, nullptr);
    EXPECT_EQ(rows->findChild<QAbstractItemView *>(), nullptr) << "the list is made when it first drops down";
    // An offer of the sample, opened as the offer browser opens it, fills
    // the list with its unit rows.
    ASSERT_EQ(qv::SendProgramMessage(frame, OWNMSG_WINDOWS_OPENOFFER, quintptr(4)), 1) << boxes().toStdString();
    ASSERT_GE(rows->count(), 1);
    EXPECT_EQ(rows->findChild<QAbstractItemView *>(), nullptr);
    rows->showPopup();
    QAbstractItemView *list = rows->findChild<QAbstractItemView *>();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(list->minimumWidth(), 300);
    EXPECT_GE(list->window()->width(), 300);
    rows->hidePopup();
    EXPECT_FALSE(list->isVisible());
    // Dropped down again, it is the same list, as wide.
    rows->showPopup();
    EXPECT_EQ(rows->findChildren<QAbstractItemView *>().size(), 1);
    EXPECT_GE(list->window()->width(), 300);
    rows->hidePopup();
}

TEST_F(StartupWindowAppTest, TheStartPagePaintsItsWholeAreaItself)
{
    start();
    frame->show();
    QApplication::processEvents();
    QWidget *page = frame->blankView();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->isVisible());
    ASSERT_GT(page->height(), 60);
    // The window as it shows: the page's colour is the palette's base
    // (white, 255/255/255), not the pane's grey beneath it (184/184/184),
    // down to the page's last rows and corners; the title band on top is the
    // button face (239/239/239).
    const QImage shown = frame->grab().toImage();
    const auto at = [&](int x, int y) { return shown.pixelColor(page->mapTo(frame, QPoint(x, y))); };
    const int w = page->width(), h = page->height();
    for (const QPoint &p : {QPoint(2, h - 2), QPoint(w - 2, h - 2), QPoint(w / 2, h - 4), QPoint(w - 3, h / 2)})
        EXPECT_EQ(at(p.x(), p.y()), QColor(255, 255, 255)) << p.x() << "," << p.y();
    EXPECT_EQ(at(1, 1), QColor(239, 239, 239));
    // Each value field keeps room for "-00000.00" in its own font.
    int fields = 0;
    for (int id : {1025, 1026, 1009, 1015, 1033, 1021, 1032, 1040, 1043}) {
        auto *field = page->findChild<QLabel *>(QStringLiteral("c%1").arg(id));
        ASSERT_NE(field, nullptr) << id;
        EXPECT_EQ(field->minimumWidth(), field->fontMetrics().horizontalAdvance(QStringLiteral("-00000.00"))) << id;
        EXPECT_GT(field->minimumWidth(), 40) << id;
        ++fields;
    }
    EXPECT_EQ(fields, 9);
}

// At start the unit has no sections: the page shows its band alone and its
// hidden fields read no texts; when the summary shows them they read the
// interface language's texts. 2026-3 (offer 4) shows its inlet air under
// "Estate" / "Inverno", in the rows "Miscela" and "Acqua ingresso - uscita".
TEST_F(StartupWindowAppTest, TheStartPagesFieldsTakeTheirTextsWhenTheSummaryShowsThem)
{
    start();
    frame->show();
    QApplication::processEvents();
    auto *page = qobject_cast<CEmptyView *>(frame->blankView());
    ASSERT_NE(page, nullptr);
    const struct {
        int id;
        const char *text;
    } fields[] = {{1731, "Estate"}, {1732, "Inverno"}, {1733, "Miscela"}, {1730, "Acqua ingresso - uscita"}};
    for (const auto &f : fields) {
        QLabel *l = page->Control(f.id);
        ASSERT_NE(l, nullptr) << f.id;
        EXPECT_FALSE(l->isVisibleTo(page)) << f.id;
        EXPECT_TRUE(l->text().isEmpty()) << f.id;
    }
    ASSERT_EQ(qv::SendProgramMessage(frame, OWNMSG_WINDOWS_OPENOFFER, quintptr(4)), 1) << boxes().toStdString();
    QApplication::processEvents();
    ASSERT_TRUE(page->isVisible());
    for (const auto &f : fields) {
        QLabel *l = page->Control(f.id);
        EXPECT_TRUE(l->isVisibleTo(page)) << f.id;
        EXPECT_EQ(l->text(), QString::fromUtf8(f.text)) << f.id;
    }
}

TEST_F(StartupWindowAppTest, TheBarShowsTheModelAndTheAirFlowInRed)
{
    start();
    frame->show();
    QApplication::processEvents();
    ASSERT_EQ(qv::SendProgramMessage(frame, OWNMSG_WINDOWS_OPENOFFER, quintptr(4)), 1) << boxes().toStdString();
    QApplication::processEvents();
    CMyDialogBar *bar = frame->infoBar();
    ASSERT_NE(bar, nullptr);
    // The pixels of a label's text as it shows: pure red (255/0/0) where a
    // stroke covers a whole pixel; the text colour of the window (black)
    // elsewhere, never red.
    const auto redPixels = [bar](int id) {
        auto *l = bar->findChild<QLabel *>(QStringLiteral("label%1").arg(id));
        if (!l || l->text().isEmpty())
            return -1;
        const QImage shown = l->grab().toImage();
        int n = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                if (shown.pixelColor(x, y) == QColor(255, 0, 0))
                    ++n;
        return n;
    };
    EXPECT_GT(redPixels(1081), 0) << bar->text(1081).toStdString();
    EXPECT_GT(redPixels(1082), 0) << bar->text(1082).toStdString();
    EXPECT_EQ(redPixels(1160), 0) << bar->text(1160).toStdString();
    EXPECT_EQ(redPixels(1196), 0) << bar->text(1196).toStdString();
}

TEST_F(StartupWindowAppTest, ThePaletteMakesASectionButtonWhenFirstAskedFor)
{
    // The installation with the cooling coil's button picture in the extra
    // drawings folder (the sample's [BMP BTN SEZIONI]: section type 3,
    // every series, "battFredda.svg").
    start([](qv::test::Installation &inst) {
        const QString to = inst.root() + QStringLiteral("/disegni/EXTRA/");
        ASSERT_TRUE(QDir().mkpath(to));
        ASSERT_TRUE(QFile::copy(qv::test::sampleDataRoot() + QStringLiteral("/bmp/battFredda.svg"),
                                to + QStringLiteral("battFredda.svg")));
    });
    frame->show();
    QApplication::processEvents();
    auto *palette = frame->findChild<CSelSectionView *>();
    ASSERT_NE(palette, nullptr);
    EXPECT_TRUE(palette->findChildren<QToolButton *>().isEmpty()) << "no section button made at start";
    // Button 1147 is the cooling coil's (type 3, text 10220), with its
    // picture; 1089 the mixing box's (type 6, text 10250), which has none;
    // 1162 the filter and coils pair's (text 103357), which shows its text.
    const struct {
        int button;
        const char *tip;
        bool picture, text;
    } cases[] = {{1147, "Batteria ad acqua fredda", true, false},
                 {1089, "Camera di miscela", false, false},
                 {1162, "Batteria fredda + batteria calda", false, true}};
    for (const auto &c : cases) {
        QToolButton *b = palette->sectionButton(c.button);
        ASSERT_NE(b, nullptr) << c.button;
        EXPECT_TRUE(b->isHidden()) << c.button;
        EXPECT_EQ(b->objectName(), QString::number(c.button));
        EXPECT_EQ(b->toolTip(), QString::fromUtf8(c.tip)) << c.button;
        EXPECT_EQ(!b->icon().isNull(), c.picture) << c.button;
        EXPECT_EQ(b->text(), c.text ? QString::fromUtf8(c.tip) : QString()) << c.button;
        EXPECT_EQ(palette->sectionButton(c.button), b) << "made once";
    }
    EXPECT_EQ(palette->findChildren<QToolButton *>().size(), 3);
    EXPECT_EQ(palette->sectionButton(9999), nullptr);
    // A series with its own rows keeps them hidden.
    unit().SERIEMAC = 9;
    frame->document()->UpdateAllViews(nullptr, 31);
    EXPECT_TRUE(palette->sectionButton(1147)->isHidden());
    EXPECT_FALSE(palette->sectionButton(1147)->icon().isNull());
}

} // namespace
