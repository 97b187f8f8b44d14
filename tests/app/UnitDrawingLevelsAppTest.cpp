// The unit drawing of units with two levels, as the main window shows it: a
// new Korvin and a new Brenvik Duo from "Start...", the Brenvik M supply and
// extract template and the run-around coil template from "Apri template".
// The upper-level pictures stand over the lower row, inside the unit's
// outline, over no other picture, and a double click on any picture opens
// that section's page.

#include "TemplateUnitFixture.h"

#include "app/UnitView.h"
#include "core/Language.h"
#include "core/ui/DAOCombo.h"
#include "documents/PrnGridView.h"
#include "documents/UnitDrawing.h"
#include "documents/ui/InfoOfferSheet.h"
#include "wizard/SelAHUDlgPage1.h"

#include <QCheckBox>
#include <QImage>
#include <QLineEdit>
#include <QScrollBar>
#include <QStandardPaths>

#include <climits>
#include <cmath>

namespace {

struct LevelsCase {
    const char *name;
    int startButton;      // 0: the template below
    const char *flow;
    const char *size;     // the wizard's size
    const char *templateName;
    int row;
    bool sideBySide = false; // the Duo's branches side by side ("Orizzontale")
};

class UnitDrawingLevelsAppTest : public qv::test::TemplateUnitTest,
                                 public ::testing::WithParamInterface<LevelsCase> {
protected:
    CCTAView *view() { return qobject_cast<CCTAView *>(frame->unitView()); }
    void drawView()
    {
        view()->resize(1300, 500);
        view()->viewport()->update();
        QCoreApplication::processEvents();
        view()->viewport()->grab();
    }
    // A double click on the middle of the section's picture, the view
    // scrolled to it as a user would: whether its own page shows then.
    bool openFromDrawing(CBaseSect *s)
    {
        const int other = indexOf(s) == 0 ? 1 : 0;
        qv::SendProgramMessage(frame, OWNMSG_WINDOWS_SHOWSECTIONVIEW, quintptr(other), 0);
        QCoreApplication::processEvents();
        drawView();
        const QRect r = s->m_rcPicture.normalized();
        if (r.isEmpty())
            return false;
        const double scale = view()->FitScale();
        view()->horizontalScrollBar()->setValue(
            std::max(0, int(r.center().x() * scale) - view()->viewport()->width() / 2));
        QCoreApplication::processEvents();
        view()->viewport()->grab();
        const QPointF at = view()->FitOffset() + QPointF(r.center()) * view()->FitScale();
        QTest::mouseDClick(view()->viewport(), Qt::LeftButton, Qt::NoModifier, at.toPoint());
        QCoreApplication::processEvents();
        QWidget *page = frame->m_sectionViews.value(indexOf(s));
        return page && frame->currentView() == page && page->isVisible();
    }

    // The upper-level pictures of the last drawing: inside the unit's outline
    // (the lower row's pictures with their row elements), over no other
    // picture. Answers the sections drawn.
    QList<CBaseSect *> expectUpperRowInside()
    {
    // The unit's outline: the lower row's pictures with their row elements.
        QRect outline;
        QList<CBaseSect *> drawn;
        for (CBaseSect *s : unit().Sezioni()) {
            const QRect r = CUnitDrawing::DrawnExtent(*s);
            if (!r.isValid())
                continue;
            drawn << s;
            if (!s->m_bSopra)
                outline = outline.united(r);
        }
        EXPECT_TRUE(outline.isValid());
        int upper = 0;
        for (CBaseSect *s : std::as_const(drawn)) {
            if (!s->m_bSopra)
                continue;
            ++upper;
            const QRect r = CUnitDrawing::DrawnExtent(*s);
            SCOPED_TRACE(QStringLiteral("upper section %1 (kind %2)").arg(s->m_nPosizione).arg(s->m_nTipo).toStdString());
            EXPECT_GE(r.left(), outline.left());
            EXPECT_LE(r.right(), outline.right());
            // Over the lower row: its bottom at or above the lower row's pictures
            // that stand under it.
            for (CBaseSect *o : std::as_const(drawn)) {
                if (o == s)
                    continue;
                const QRect other = CUnitDrawing::DrawnExtent(*o);
                EXPECT_FALSE(r.intersects(other)) << "over section " << o->m_nPosizione << " (kind " << o->m_nTipo << "): "
                                                  << r.left() << ".." << r.right() << " and " << other.left() << ".."
                                                  << other.right();
            }
        }
        EXPECT_GE(upper, 2);
        return drawn;
    }

    // The view's own paint, grabbed as the window shows it: whatever the
    // pictures' rectangles say, the upper level's painted pixels lie within
    // the lower row's painted pixels (the unit's outline with its end
    // elements), left and right.
    void expectPaintedUpperLevelInside()
    {
        drawView();
        const QImage image = view()->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const double scale = view()->FitScale();
        const double dpr = image.devicePixelRatio();
        // The bands in drawing units: the upper level from its highest picture
        // down to the lower row, the lower row down to its pictures' bottom.
        int upperTop = INT_MAX, lowerTop = INT_MIN, lowerBottom = INT_MIN;
        for (CBaseSect *s : unit().Sezioni()) {
            const QRect r = CUnitDrawing::DrawnExtent(*s);
            if (!r.isValid())
                continue;
            if (s->m_bSopra) {
                upperTop = std::min(upperTop, r.top());
            } else {
                lowerTop = std::max(lowerTop, r.top());
                lowerBottom = std::max(lowerBottom, r.bottom());
            }
        }
        ASSERT_LT(upperTop, lowerTop);
        const auto toImage = [&](int y) { return int(std::lround((view()->FitOffset().y() + y * scale) * dpr)); };
        const auto paintedX = [&](int fromY, int toY) {
            QPair<int, int> span{INT_MAX, INT_MIN};
            for (int y = std::max(0, toImage(fromY)); y < std::min(image.height(), toImage(toY)); ++y)
                for (int x = 0; x < image.width(); ++x)
                    if (image.pixel(x, y) != qRgb(255, 255, 255)) {
                        span.first = std::min(span.first, x);
                        span.second = std::max(span.second, x);
                    }
            return span;
        };
        const QPair<int, int> upper = paintedX(upperTop, lowerTop);
        const QPair<int, int> lower = paintedX(lowerTop, lowerBottom + 1);
        ASSERT_LE(upper.first, upper.second) << "the upper level is painted";
        ASSERT_LE(lower.first, lower.second) << "the lower row is painted";
        EXPECT_GE(upper.first, lower.first) << "the upper level is painted left of the unit";
        EXPECT_LE(upper.second, lower.second) << "the upper level is painted right of the unit";
    }
};

TEST_P(UnitDrawingLevelsAppTest, UpperLevelPicturesStandOverTheLowerRowInsideTheUnit)
{
    const LevelsCase &c = GetParam();
    qv::test::useSampleFolders();
    if (c.startButton) {
        start([](qv::test::Installation &inst) { ASSERT_NO_FATAL_FAILURE(qv::test::linkCoilLibrary(inst)); });
        frame->resize(1400, 900);
        frame->show();
        auto answer = qv::test::WizardAnswer().flow(QLatin1String(c.flow)).size(QLatin1String(c.size));
        if (c.startButton == 1636)
            answer.beforeSearch([&c](CSelAHUDlgPage1 *p) {
                qv::test::typeInto(p->controlAs<QLineEdit>(1026), QLatin1String(c.flow));
                // The branches side by side, as the sample's Duo is sold.
                if (auto *side = p->controlAs<CDAOCombo>(1221); c.sideBySide && side && side->isVisible()) {
                    const int i = side->findData(1);
                    ASSERT_GE(i, 0);
                    side->setCurrentIndex(i);
                    emit side->activated(i);
                }
            });
        newUnitFromStart(c.startButton, answer);
    } else {
        // The run-around template has its return path on the upper level:
        // the extract filter, the exhaust coil, the extract fan and its plenum.
        openTemplate(QLatin1String(c.flow), QStringLiteral("7"), QLatin1String(c.templateName), c.row);
    }
    ASSERT_GT(unit().GetNumSezioni(), 0) << boxes().toStdString();
    ASSERT_TRUE(unit().m_bLivelloSuperiore) << "the unit has an upper level";
    drawView();

    const QList<CBaseSect *> drawn = expectUpperRowInside();
    expectPaintedUpperLevelInside();
    // Every picture opens its own page.
    for (CBaseSect *s : std::as_const(drawn))
        if (s->m_bSelezionabile)
            EXPECT_TRUE(openFromDrawing(s)) << "section " << s->m_nPosizione << " kind " << s->m_nTipo;
    frame->document()->SetModifiedFlag(false);
}

INSTANTIATE_TEST_SUITE_P(Units, UnitDrawingLevelsAppTest,
                         ::testing::Values(LevelsCase{"Korvin", 1038, "2000", "KOR-021", nullptr, 0},
                                           LevelsCase{"Duo", 1636, "2000", "BRD-021", nullptr, 0},
                                           LevelsCase{"DuoSideBySide", 1636, "3000", "", nullptr, 0, true},
                                           LevelsCase{"SupplyAndExtract", 0, "12000", nullptr,
                                                      "Brenvik M mandata e ripresa", 20},
                                           LevelsCase{"RunAround", 0, "12000", nullptr,
                                                      "Brenvik M recupero a batterie", 28}),
                         [](const ::testing::TestParamInfo<LevelsCase> &info) { return std::string(info.param.name); });

// The printed offer of a new Korvin: the drawing of its page 1 is made with
// the same rows, the upper level over the lower row inside the unit, and the
// page shows it (ink in the drawing's cell).
TEST_F(UnitDrawingLevelsAppTest, PrintedKorvinDrawsItsUpperLevelInsideTheUnit)
{
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty()) << "poppler-utils missing";
    qv::test::useSampleFolders();
    start([](qv::test::Installation &inst) { ASSERT_NO_FATAL_FAILURE(qv::test::linkCoilLibrary(inst)); });
    frame->resize(1400, 900);
    frame->show();
    frame->openOutputFile = [](const QString &) {};
    PrintLanguage().Open(QStringLiteral("Italiano"));
    CPrnGridView::s_commonConnection = m_app->commonConnection();
    newUnitFromStart(1038, qv::test::WizardAnswer().flow(QStringLiteral("2000")).size(QStringLiteral("KOR-021")));
    ASSERT_TRUE(unit().m_bLivelloSuperiore) << boxes().toStdString();
    drawView();
    const QRect onScreen = sectionOf<CBaseSect>(22)->m_rcPicture;
    frame->runInfoSheet = [](CInfoOfferSheet &sheet) {
        sheet.controlAs<QCheckBox>(1, 1169)->setChecked(true); // to PDF
        sheet.accept();
        return sheet.result();
    };
    {
        qv::test::ReplacePrintedFiles printAgain;
        command(32823);
    }
    const QString file = unit().m_fileOutput;
    ASSERT_TRUE(QFile::exists(file)) << boxes().toStdString();
    // The sections keep the places of the last drawing: the printout's
    // picture, with its own scale and origin.
    EXPECT_NE(sectionOf<CBaseSect>(22)->m_rcPicture, onScreen);
    const QList<CBaseSect *> drawn = expectUpperRowInside();
    int upper = 0;
    for (CBaseSect *s : drawn)
        upper += s->m_bSopra ? 1 : 0;
    EXPECT_EQ(upper, 3);
    const QImage page = qv::test::pdfPage(file, 1, 100);
    ASSERT_FALSE(page.isNull());
    // Page 1 shows it.
    int dark = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            dark += qGray(page.pixel(x, y)) < 128 ? 1 : 0;
    EXPECT_GT(dark, 1000);
    frame->document()->SetModifiedFlag(false);
}

} // namespace
