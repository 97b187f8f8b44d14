// The unit view of the sample offer 2026-3 with a section moved to the upper
// level: both levels stay inside the view, "Adatta alla finestra" shows the
// whole unit in both directions at any window size, F5 keeps it in sight, and
// the printed picture draws both levels at the screen's scale, uncut.

#include "OfferRoundTripFixture.h"

#include "app/InfoBar.h"
#include "app/UnitView.h"
#include "documents/UnitDrawing.h"

#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QTemporaryDir>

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
    // viewport's pixels (the fit scales and centres the drawing).
    QList<QRectF> placedPictures()
    {
        QList<QRectF> placed;
        const double scale = view()->FitScale();
        const QPointF offset = view()->FitOffset();
        for (CBaseSect *s : unit().Sezioni()) {
            const QRect rc = s->m_rcPicture.normalized();
            if (rc.width() > 0 && rc.height() > 0)
                placed << QRectF(offset.x() + rc.left() * scale, offset.y() + rc.top() * scale, rc.width() * scale,
                                 rc.height() * scale);
        }
        return placed;
    }
    // "Adatta alla finestra" at several window sizes: every picture and every
    // inked pixel inside the view, the drawing as large as the tighter of the
    // two directions allows; pressed off and on again, the same fit. Both
    // directions must have bound the fit at some size (for a drawing whose
    // proportions let the test's windows do so).
    void expectFitAtSeveralSizes(bool bothDirections = true)
    {
        bool widthBound = false, heightBound = false;
        for (const QSize &size : {QSize(1400, 900), QSize(1400, 760), QSize(900, 900), QSize(1900, 700), QSize(700, 700), QSize(600, 1100), QSize(1200, 640)}) {
            SCOPED_TRACE(QStringLiteral("window %1x%2").arg(size.width()).arg(size.height()).toStdString());
            frame->resize(size);
            paintedView(); // the window laid out at its new size
            if (!view()->IsFitMode())
                frame->action(CCTAView::ID_FIT_TO_WINDOW)->trigger();
            ASSERT_TRUE(view()->IsFitMode());
            const QImage image = paintedView();
            const double scale = view()->FitScale();
            // Pressed twice more: off, then the same fit again.
            frame->action(CCTAView::ID_FIT_TO_WINDOW)->trigger();
            ASSERT_FALSE(view()->IsFitMode());
            frame->action(CCTAView::ID_FIT_TO_WINDOW)->trigger();
            ASSERT_TRUE(view()->IsFitMode());
            paintedView();
            EXPECT_DOUBLE_EQ(view()->FitScale(), scale) << "the fit changed";
            const QSize area = view()->viewport()->size();
            const double byWidth = double(area.width()) / view()->TotalWidth();
            const double byHeight = double(area.height()) / view()->TotalHeight();
            widthBound |= byWidth < byHeight;
            heightBound |= byHeight < byWidth;
            QRectF all;
            for (const QRectF &r : placedPictures()) {
                EXPECT_GE(r.left(), -0.5) << r.left();
                EXPECT_GE(r.top(), -0.5) << r.top();
                EXPECT_LE(r.right(), area.width() + 0.5) << r.right();
                EXPECT_LE(r.bottom(), area.height() + 0.5) << r.bottom();
                all |= r;
            }
            ASSERT_FALSE(all.isEmpty());
            // The drawing fills the view in one direction at least.
            EXPECT_TRUE(all.width() > 0.7 * area.width() || all.height() > 0.5 * area.height())
                << all.width() << "x" << all.height() << " in " << area.width() << "x" << area.height();
            // The edge rows and columns hold no ink: nothing is cut.
            const QRgb white = qRgb(255, 255, 255);
            for (int x = 0; x < image.width(); ++x) {
                ASSERT_EQ(image.pixel(x, 0) | 0xff000000, white) << "cut at the top, x " << x;
                ASSERT_EQ(image.pixel(x, image.height() - 1) | 0xff000000, white) << "cut at the bottom, x " << x;
            }
            for (int y = 0; y < image.height(); ++y) {
                ASSERT_EQ(image.pixel(0, y) | 0xff000000, white) << "cut at the left, y " << y;
                ASSERT_EQ(image.pixel(image.width() - 1, y) | 0xff000000, white) << "cut at the right, y " << y;
            }
            // The pointer finds the section under it in the fitted drawing.
            for (int i = 0; i < unit().GetNumSezioni(); ++i) {
                CBaseSect *s = unit().GetSezione(i);
                if (!s || !s->m_bSelezionabile || s->m_rcPicture.normalized().width() < 4)
                    continue;
                const QRect rc = s->m_rcPicture.normalized();
                const QPointF centre = view()->FitOffset() + QPointF(rc.center()) * view()->FitScale();
                ASSERT_TRUE(view()->viewport()->rect().contains(centre.toPoint()));
                QTest::mouseClick(view()->viewport(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
                QCoreApplication::processEvents();
                EXPECT_EQ(view()->GetCurrentSection(), i);
                break;
            }
        }
        if (bothDirections) {
            EXPECT_TRUE(widthBound) << "no size let the width bind the fit";
            EXPECT_TRUE(heightBound) << "no size let the height bind the fit";
        }
    }
    // The height of the upper level's pictures over the lower level's, as
    // the last drawing placed them.
    double levelScaleRatio()
    {
        double upper = 0, lower = 0;
        for (CBaseSect *s : unit().Sezioni()) {
            const int h = s->m_rcPicture.normalized().height();
            if (s->m_rcPicture.normalized().width() > 0 && s->m_nTipo != 25)
                (s->m_bSopra ? upper : lower) = std::max(s->m_bSopra ? upper : lower, double(h));
        }
        return lower > 0 ? upper / lower : 0.0;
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

TEST_F(UpperLevelViewAppTest, BothLevelsFitTheViewAtEverySizeAndPrintAtOneScale)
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
    const QString oneLevelWeight = frame->infoBar()->text(1162);
    // One level: the fit shows it whole at every size.
    ASSERT_NO_FATAL_FAILURE(expectFitAtSeveralSizes());
    frame->action(32910)->trigger(); // F5
    frame->resize(1400, 900);
    ASSERT_FALSE(view()->IsFitMode());

    // The first section, from the last, that the context menu lets go up.
    bool moved = false;
    for (int i = unit().GetNumSezioni() - 1; i >= 0 && !moved; --i) {
        CBaseSect *s = unit().GetSezione(i);
        paintedView();
        if (!s || s->m_rcPicture.normalized().isEmpty())
            continue;
        QTest::mouseClick(view()->viewport(), Qt::LeftButton, Qt::NoModifier,
                          (view()->FitOffset() + QPointF(s->m_rcPicture.normalized().center()) * view()->FitScale()).toPoint());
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

    // Going up is a change of the unit: the section that went up waits for
    // its calculation at its new place, and the bar says "-" rather than
    // weigh the unit without it (it weighed something before).
    EXPECT_NE(oneLevelWeight, QStringLiteral("-"));
    CBaseSect *up = nullptr;
    for (CBaseSect *s : unit().Sezioni())
        if (s->m_bSopra)
            up = s;
    ASSERT_NE(up, nullptr);
    EXPECT_FALSE(up->IsCalcolata());
    EXPECT_EQ(frame->infoBar()->text(1162), QStringLiteral("-"));

    // The section that went up stands over the lower row: the drawing is
    // narrower than any view the window leaves, and its height binds the fit
    // at every size (the one-level drawing above binds both ways).
    ASSERT_NO_FATAL_FAILURE(expectFitAtSeveralSizes(false));

    frame->action(32910)->trigger(); // F5
    frame->resize(1400, 900);
    expectInsideTheView(false);
    EXPECT_FALSE(view()->IsFitMode());

    // One scale for both levels on screen (the upper level holds the unit's
    // own section here) and in the printed picture, whose top holds no ink.
    const double expected = unit().PosRipresa >= 0 && unit().AltezzaRip > 0 ? double(unit().AltezzaRip) / unit().Altezza : 1.0;
    EXPECT_NEAR(levelScaleRatio(), expected, 0.03);
    QTemporaryDir dir(QCoreApplication::applicationDirPath() + QStringLiteral("/upper-XXXXXX"));
    QImage printed(1600, 500, QImage::Format_RGB32);
    printed.fill(Qt::white);
    {
        QPainter p(&printed);
        ASSERT_GT(CUnitDrawing::DrawUnitMetafile(unit(), p, printed.rect(), dir.filePath(QStringLiteral("dis.emf")), 1.0, 100), 0);
    }
    EXPECT_NEAR(levelScaleRatio(), expected, 0.03);
    for (CBaseSect *s : unit().Sezioni())
        EXPECT_GE(s->m_rcPicture.normalized().top(), 0) << "picture above the printed picture's top, position " << s->m_nPosizione;
    int inked = 0;
    for (int y = 0; y < printed.height(); ++y)
        for (int x = 0; x < printed.width(); ++x)
            inked += qGray(printed.pixel(x, y)) < 128 ? 1 : 0;
    EXPECT_GT(inked, 1000);
    for (int x = 0; x < printed.width(); ++x)
        ASSERT_GT(qGray(printed.pixel(x, 0)), 200) << "printed picture cut at the top, x " << x;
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
        // Some dark pixel in the picture's last rows: its bottom edge. The
        // stored Duo has its extract filter and fan on the upper level, so its
        // lower row keeps the stacked unit's margin of a fifth of the band
        // under each picture.
        int dark = 0;
        for (int y = std::max(rc.top(), rc.bottom() - std::max(3, rc.height() / 5)); y <= rc.bottom(); ++y)
            for (int x = rc.left(); x <= rc.right(); ++x)
                dark += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
        EXPECT_GT(dark, 0) << "picture cut at its bottom, x " << rc.left();
        ++checked;
    }
    EXPECT_GE(checked, 2);
}

// KOR-021 from the wizard: its plate exchanger, which stands above the
// row, and every other picture stay inside the fitted view at each size.
TEST_F(UpperLevelViewAppTest, KorvinsPlateStaysInsideTheFittedView)
{
    startProgram();
    frame->resize(1400, 900);
    newUnitFromStart(1038, qv::test::WizardAnswer().flow(QStringLiteral("2000")));
    ASSERT_EQ(unit().sigla.trimmed(), QStringLiteral("KOR-021")) << boxes().toStdString();
    ASSERT_NE(sectionOf<CBaseSect>(22), nullptr) << "no plate exchanger";
    ASSERT_NE(view(), nullptr);
    ASSERT_NO_FATAL_FAILURE(expectFitAtSeveralSizes(false));
}

} // namespace
