// The unit view of the sample offer 2026-3 with a section moved to the upper
// level: both levels stay inside the view, "Adatta alla finestra" shows the
// whole unit, and F5 keeps it in sight.

#include "OfferRoundTripFixture.h"

#include "app/UnitView.h"

#include <QImage>
#include <QScrollBar>

namespace {

class UpperLevelViewAppTest : public qv::test::OfferRoundTripTest {
protected:
    CCTAView *view() { return frame->findChild<CCTAView *>(); }
    // The view as painted now.
    QImage paintedView()
    {
        QCoreApplication::processEvents();
        return view()->viewport()->grab().toImage();
    }
    // The sections' pictures as the last paint placed them, in the
    // viewport's pixels (the fit scales the width).
    QList<QRectF> placedPictures()
    {
        QList<QRectF> placed;
        const double scale = view()->IsFitMode() ? double(view()->viewport()->width()) / view()->TotalWidth() : 1.0;
        const int scroll = view()->horizontalScrollBar()->value();
        for (CBaseSect *s : unit().Sezioni()) {
            const QRect rc = s->m_rcPicture.normalized();
            if (rc.width() > 0 && rc.height() > 0)
                placed << QRectF((rc.left() - scroll) * scale, rc.top(), rc.width() * scale, rc.height());
        }
        return placed;
    }
    // No picture reaches past the view's top or bottom edge (nor, with the
    // fit, past its left or right edge); the view's edge rows hold no drawing.
    void expectInsideTheView(bool wholeWidth)
    {
        const QImage image = paintedView();
        const QSize area = view()->viewport()->size();
        const QList<QRectF> placed = placedPictures();
        ASSERT_FALSE(placed.isEmpty());
        for (const QRectF &r : placed) {
            EXPECT_GE(r.top(), 0) << r.top();
            EXPECT_LE(r.bottom(), area.height()) << r.bottom();
            if (wholeWidth) {
                EXPECT_GE(r.left(), -1) << r.left();
                EXPECT_LE(r.right(), area.width() + 1) << r.right();
            }
        }
        const QRgb white = qRgb(255, 255, 255);
        for (int x = 0; x < image.width(); ++x)
            ASSERT_EQ(image.pixel(x, 0) | 0xff000000, white) << "drawing cut at the top, x " << x;
        if (wholeWidth)
            for (int y = 0; y < image.height(); ++y)
                ASSERT_EQ(image.pixel(image.width() - 1, y) | 0xff000000, white) << "drawing cut at the right, y " << y;
    }
};

TEST_F(UpperLevelViewAppTest, BothLevelsStayInsideTheViewAndTheFitShowsTheWholeUnit)
{
    startProgram();
    frame->resize(1400, 900);
    m_boxes.script(IDNO);
    frame->chooseOffer = [](int *row) {
        *row = -1;
        return 4;
    };
    command(32775);
    ASSERT_EQ(unit().IDOffer, 4) << boxes().toStdString();
    ASSERT_NE(view(), nullptr);
    paintedView();

    // The first section, from the last, that the context menu lets go up.
    bool moved = false;
    for (int i = unit().GetNumSezioni() - 1; i >= 0 && !moved; --i) {
        CBaseSect *s = unit().GetSezione(i);
        paintedView();
        if (!s || s->m_rcPicture.normalized().isEmpty())
            continue;
        QTest::mouseClick(view()->viewport(), Qt::LeftButton, Qt::NoModifier,
                          s->m_rcPicture.normalized().center() - QPoint(view()->horizontalScrollBar()->value(), 0));
        QCoreApplication::processEvents();
        QAction *onTop = view()->Action(CCTAView::ID_MOVE_ON_TOP);
        view()->ContextMenu();
        if (view()->GetCurrentSection() == i && onTop->isEnabled()) {
            onTop->trigger();
            moved = s->m_bSopra != 0;
        }
    }
    ASSERT_TRUE(moved) << "no section of the sample offer goes to the upper level";
    ASSERT_TRUE(unit().m_bLivelloSuperiore);
    expectInsideTheView(false);

    frame->action(CCTAView::ID_FIT_TO_WINDOW)->trigger(); // "Adatta alla finestra"
    ASSERT_TRUE(view()->IsFitMode());
    expectInsideTheView(true);

    frame->action(32910)->trigger(); // F5
    expectInsideTheView(false);
}

// The side-by-side Duo of the sample (2026-45) stands on its white band: the
// pictures end above it, so each keeps its bottom edge in the view.
TEST_F(UpperLevelViewAppTest, SideBySideUnitsPicturesKeepTheirBottomEdge)
{
    startProgram();
    frame->resize(1400, 900);
    reopen(25);
    ASSERT_EQ(unit().IDOffer, 25);
    ASSERT_NE(unit().FIANCO, 0);
    const QImage image = paintedView();
    const QList<QRectF> placed = placedPictures();
    ASSERT_FALSE(placed.isEmpty());
    int checked = 0;
    for (const QRectF &r : placed) {
        const QRect rc = r.toAlignedRect();
        if (rc.left() < 0 || rc.right() >= image.width() || rc.bottom() >= image.height() || rc.width() < 10)
            continue;
        // Some dark pixel in the picture's last four rows: its bottom edge.
        int dark = 0;
        for (int y = std::max(rc.top(), rc.bottom() - 3); y <= rc.bottom(); ++y)
            for (int x = rc.left(); x <= rc.right(); ++x)
                dark += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
        EXPECT_GT(dark, 0) << "picture cut at its bottom, x " << rc.left();
        ++checked;
    }
    EXPECT_GE(checked, 2);
}

} // namespace
