// The drawing of the series drawn left to right (Brenvik Duo, sample offer
// 2026-45) in the running program: the picture its template series names
// stands in place of the sections when the installation has it, and the
// status marks stand over each picture.

#include "OfferRoundTripFixture.h"

#include "app/UnitView.h"
#include "documents/UnitDrawing.h"

#include <QDir>
#include <QImage>
#include <QScrollBar>
#include <QTest>

namespace {

using qv::test::Installation;

constexpr int kDuoOffer = 25; // 2026-45, a Brenvik Duo side by side

bool isGreen(QRgb c) { return qRed(c) < 60 && qGreen(c) > 130 && qGreen(c) < 190 && qBlue(c) < 60; }
bool isBlue(QRgb c) { return qRed(c) < 40 && qGreen(c) < 40 && qBlue(c) > 215; }
bool isMagenta(QRgb c) { return qRed(c) > 215 && qGreen(c) < 40 && qBlue(c) > 215; }

class SeriesDrawingAppTest : public qv::test::OfferRoundTripTest {
protected:
    // The program as OfferRoundTripTest starts it, with a change of the
    // installation made before it starts.
    void startWith(const std::function<void(Installation &)> &change)
    {
        qv::test::useSampleFolders();
        start([&change](Installation &inst) {
            ASSERT_NO_FATAL_FAILURE(qv::test::linkCoilLibrary(inst));
            change(inst);
        });
        frame->show();
        frame->resize(1400, 900);
    }
    // The installation's own status pictures: blue when calculated, magenta
    // when not.
    static void statusPictures(Installation &inst)
    {
        const QString bmp = inst.root() + QStringLiteral("/bmp");
        ASSERT_TRUE(QDir().mkpath(bmp));
        const std::pair<const char *, QColor> pictures[] = {{"sectok.bmp", QColor(0, 0, 255)},
                                                           {"sectko.bmp", QColor(255, 0, 255)}};
        for (const auto &[name, colour] : pictures) {
            QImage image(12, 13, QImage::Format_RGB32);
            image.fill(colour);
            ASSERT_TRUE(image.save(bmp + QLatin1Char('/') + QLatin1String(name), "BMP"));
        }
    }
    // Pixels of the section's own status colour in its middle column, from
    // y0 to y1.
    int markPixels(const QImage &image, CBaseSect *s, int y0, int y1)
    {
        const QRect rc = s->m_rcPicture.normalized();
        const int middle = rc.left() + rc.width() / 2 - view()->horizontalScrollBar()->value();
        if (middle < 0 || middle >= image.width())
            return -1;
        const bool calculated = s->IsCalcolata();
        int n = 0;
        for (int y = std::max(0, y0); y <= std::min(y1, image.height() - 1); ++y)
            n += (calculated ? isBlue(image.pixel(middle, y)) : isMagenta(image.pixel(middle, y))) ? 1 : 0;
        return n;
    }
    CCTAView *view() { return frame->findChild<CCTAView *>(); }
    QImage paintedView()
    {
        view()->viewport()->update();
        QCoreApplication::processEvents();
        return view()->viewport()->grab().toImage();
    }
    static void writeSeriesPicture(const QString &path)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"240\" height=\"90\" viewBox=\"0 0 240 90\">"
                "<rect x=\"0\" y=\"0\" width=\"240\" height=\"90\" fill=\"#00a000\"/></svg>");
    }
    // The box the green picture covers in the view; empty without one.
    static QRect greenBox(const QImage &image)
    {
        QRect box;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (isGreen(image.pixel(x, y)))
                    box = box.united(QRect(x, y, 1, 1));
        return box;
    }
    int drawnSections()
    {
        int drawn = 0;
        for (CBaseSect *s : unit().Sezioni())
            if (s && s->m_rcPicture.normalized().width() > 0 && s->m_rcPicture.normalized().height() > 0)
                ++drawn;
        return drawn;
    }
};

// The Duo's series names the picture "SERIE8": put into the template pictures
// folder of the installation, it is drawn in its own size where the unit
// starts, and no section is drawn. Without the file the sections come back.
TEST_F(SeriesDrawingAppTest, TheSeriesPictureStandsInPlaceOfTheSections)
{
    startWith([](Installation &) {});
    const QString picture = m_inst->archivi() + QStringLiteral("/Template/SERIE8.svg");
    writeSeriesPicture(picture);
    reopen(kDuoOffer);
    ASSERT_EQ(unit().IDOffer, kDuoOffer);
    ASSERT_EQ(unit().SERIEMAC, 8);
    ASSERT_TRUE(unit().m_bSerieTemplate);
    EXPECT_EQ(CUnitDrawing::SeriesPicturePath(unit()), QDir::cleanPath(picture));

    QImage image = paintedView();
    const QRect box = greenBox(image);
    ASSERT_FALSE(box.isEmpty()) << "the series picture is not drawn";
    EXPECT_NEAR(box.width(), 240, 1);
    EXPECT_NEAR(box.height(), 90, 1);
    EXPECT_EQ(drawnSections(), 0);
    // The view's width follows the picture.
    EXPECT_NEAR(view()->TotalWidth(), box.left() + 240 + 10, 1);

    // The installation without the picture: the unit's own sections.
    ASSERT_TRUE(QFile::remove(picture));
    frame->action(32910)->trigger(); // F5
    image = paintedView();
    EXPECT_TRUE(greenBox(image).isEmpty());
    EXPECT_GE(drawnSections(), 3);
}

// A picture name reaching out of the template pictures folder is not followed:
// the sections are drawn, the picture beside the folder is not.
TEST_F(SeriesDrawingAppTest, APictureNameOutsideTheTemplateFolderIsNotFollowed)
{
    startWith([](Installation &inst) {
        inst.exec(QStringLiteral("macchine"),
                  {QStringLiteral("UPDATE [SERIE MACCHINE] SET BMPSTAMPA = '../SERIE8' WHERE IDSERIE = 8")});
        QDir().mkpath(inst.archivi() + QStringLiteral("/Template"));
        writeSeriesPicture(inst.archivi() + QStringLiteral("/SERIE8.svg"));
    });
    reopen(kDuoOffer);
    ASSERT_EQ(unit().IDOffer, kDuoOffer);
    ASSERT_EQ(unit().m_serieBmp, QStringLiteral("../SERIE8"));
    EXPECT_TRUE(CUnitDrawing::SeriesPicturePath(unit()).isEmpty());
    const QImage image = paintedView();
    EXPECT_TRUE(greenBox(image).isEmpty());
    EXPECT_GE(drawnSections(), 3);
}

// The status marks of the Duo's sections, with the installation's own
// status pictures (blue: calculated, magenta: not calculated): the stored
// Duo has its extract filter and fan on the upper level, so the lower row's
// sections are marked under their pictures, centred on them, none over them
// and none at their right edge.
TEST_F(SeriesDrawingAppTest, EachSectionIsMarkedOverItsPicture)
{
    startWith(statusPictures);
    reopen(kDuoOffer);
    ASSERT_EQ(unit().IDOffer, kDuoOffer);
    ASSERT_FALSE(unit().m_bmpSectOk.isNull());
    ASSERT_TRUE(unit().m_bLivelloSuperiore);
    const QImage image = paintedView();
    const int scroll = view()->horizontalScrollBar()->value();
    int over = 0, under = 0;
    for (CBaseSect *s : unit().Sezioni()) {
        const QRect rc = s->m_rcPicture.normalized();
        if (rc.width() <= 12 || rc.height() <= 0 || s->m_nTipo == 25 || !s->m_bFlagPlenum)
            continue;
        const int middle = rc.left() + rc.width() / 2 - scroll;
        if (middle < 0 || middle >= image.width())
            continue;
        const auto any = [](QRgb c) { return isBlue(c) || isMagenta(c); };
        if (s->m_bSopra) {
            ++over;
            continue;
        }
        EXPECT_GE(markPixels(image, s, rc.bottom() + 1, image.height() - 1), 10) << "no mark under section " << s->m_nPosizione;
        EXPECT_EQ(markPixels(image, s, 0, rc.top() - 1), 0) << "a mark over section " << s->m_nPosizione;
        ++under;
        // Nothing at the right edge, half way up, where a small mark stood.
        const int edge = rc.right() - 5 - scroll;
        if (edge >= 0 && edge < image.width())
            EXPECT_FALSE(any(image.pixel(edge, rc.top() + rc.height() / 2))) << "section " << s->m_nPosizione;
    }
    EXPECT_GE(over, 1);
    EXPECT_GE(under, 3);
}

// A return-branch section moved to the upper level through the view's
// context menu: it is marked over its picture (calculated or not), and the
// sections of the lower row under the band.
TEST_F(SeriesDrawingAppTest, UpperLevelSectionsAreMarkedOverAndTheLowerRowUnder)
{
    startWith(statusPictures);
    reopen(kDuoOffer);
    ASSERT_EQ(unit().IDOffer, kDuoOffer);
    ASSERT_GT(unit().PosRipresa, 1);
    paintedView();
    CBaseSect *moved = nullptr;
    for (int i = unit().PosRipresa - 1; i >= 0 && !moved; --i) {
        CBaseSect *s = unit().GetSezione(i);
        paintedView();
        if (!s || s->m_nTipo == 25 || s->m_nTipo == 24 || !s->m_bFlagPlenum || s->m_rcPicture.normalized().isEmpty())
            continue;
        QTest::mouseClick(view()->viewport(), Qt::LeftButton, Qt::NoModifier,
                          s->m_rcPicture.normalized().center() - QPoint(view()->horizontalScrollBar()->value(), 0));
        QCoreApplication::processEvents();
        QAction *onTop = view()->Action(CCTAView::ID_MOVE_ON_TOP);
        view()->ContextMenu();
        if (view()->GetCurrentSection() == i && onTop->isEnabled()) {
            onTop->trigger();
            if (s->m_bSopra)
                moved = s;
        }
    }
    ASSERT_NE(moved, nullptr) << "no return-branch section of the Duo goes to the upper level";
    ASSERT_TRUE(unit().m_bLivelloSuperiore);
    const QImage image = paintedView();

    const QRect up = moved->m_rcPicture.normalized();
    ASSERT_GT(up.width(), 12) << "section " << moved->m_nPosizione;
    // A whole mark over its picture (its picture offset higher), within the
    // picture's width.
    int over = 0;
    const int scroll = view()->horizontalScrollBar()->value();
    for (int y = 0; y <= up.top() - 3; ++y)
        for (int x = std::max(0, up.left() - scroll); x <= std::min(image.width() - 1, up.right() - scroll); ++x)
            over += (moved->IsCalcolata() ? isBlue(image.pixel(x, y)) : isMagenta(image.pixel(x, y))) ? 1 : 0;
    EXPECT_GE(over, 12 * 13) << "upper section " << moved->m_nPosizione;
    int lower = 0;
    for (CBaseSect *s : unit().Sezioni()) {
        const QRect rc = s->m_rcPicture.normalized();
        if (s->m_bSopra || s->m_nTipo == 25 || !s->m_bFlagPlenum || rc.width() <= 12 || rc.height() <= 0)
            continue;
        // Under its picture and under the white band the branches stand on,
        // whole; none over the picture.
        const int under = markPixels(image, s, rc.bottom() + 1, image.height() - 1);
        if (under < 0)
            continue; // scrolled out of the view
        EXPECT_GE(under, 12) << "section " << s->m_nPosizione;
        // Over it only the mark of an upper-level section standing there.
        const int middle = rc.left() + rc.width() / 2;
        bool coveredFromAbove = false;
        for (CBaseSect *u : unit().Sezioni())
            if (u->m_bSopra && u->m_rcPicture.normalized().left() <= middle && middle <= u->m_rcPicture.normalized().right())
                coveredFromAbove = true;
        if (!coveredFromAbove)
            EXPECT_EQ(markPixels(image, s, 0, rc.top() - 1), 0) << "section " << s->m_nPosizione;
        ++lower;
    }
    EXPECT_GE(lower, 3);
}

// The rows of the picture's own box that carry ink (anything not white).
int inkRows(const QImage &image, const QRect &box)
{
    int top = -1, bottom = -1;
    for (int y = std::max(0, box.top()); y <= std::min(box.bottom(), image.height() - 1); ++y)
        for (int x = std::max(0, box.left()); x <= std::min(box.right(), image.width() - 1); ++x)
            if ((image.pixel(x, y) & 0xffffff) != 0xffffff) {
                if (top < 0)
                    top = y;
                bottom = y;
                break;
            }
    return top < 0 ? 0 : bottom - top + 1;
}

// A fan of the return branch moved to the upper level draws its whole picture
// in its place there, as the sections of the lower row do in theirs: not a
// strip squeezed by margins meant for the picture's own size.
TEST_F(SeriesDrawingAppTest, AFanMovedUpFillsItsPlaceAsOnTheLowerRow)
{
    startWith([](Installation &) {});
    reopen(kDuoOffer);
    ASSERT_EQ(unit().IDOffer, kDuoOffer);
    CBaseSect *fan = nullptr;
    for (int i = 0; i < unit().PosRipresa && !fan; ++i)
        if (unit().GetSezione(i)->m_nTipo == 21)
            fan = unit().GetSezione(i);
    ASSERT_NE(fan, nullptr);
    paintedView();
    const QRect below = fan->m_rcPicture.normalized();
    ASSERT_GT(below.width(), 0);

    QTest::mouseClick(view()->viewport(), Qt::LeftButton, Qt::NoModifier,
                      below.center() - QPoint(view()->horizontalScrollBar()->value(), 0));
    QCoreApplication::processEvents();
    ASSERT_EQ(view()->GetCurrentSection(), fan->m_nPosizione - 1);
    view()->ContextMenu();
    QAction *onTop = view()->Action(CCTAView::ID_MOVE_ON_TOP);
    ASSERT_TRUE(onTop->isEnabled());
    onTop->trigger();
    ASSERT_TRUE(fan->m_bSopra);
    ASSERT_TRUE(unit().m_bLivelloSuperiore);
    const QImage image = paintedView();
    const QPoint scroll(view()->horizontalScrollBar()->value(), 0);

    const QRect up = fan->m_rcPicture.normalized();
    ASSERT_GT(up.width(), 0);
    ASSERT_GT(up.height(), 0);
    EXPECT_LT(up.bottom(), below.top() + below.height() / 2) << "the fan stands above the lower row";
    // The picture fills well over half of its place's height (its margins
    // take a little of it), as each section of the lower row does.
    EXPECT_GE(inkRows(image, up.translated(-scroll)) * 3, up.height() * 2)
        << "fan on the upper level drawn " << inkRows(image, up.translated(-scroll)) << " of " << up.height();
    int lower = 0;
    for (CBaseSect *s : unit().Sezioni()) {
        const QRect rc = s->m_rcPicture.normalized();
        if (s->m_bSopra || rc.width() <= 0 || rc.height() <= 0 || rc.right() - scroll.x() >= image.width())
            continue;
        EXPECT_GE(inkRows(image, rc.translated(-scroll)) * 3, rc.height() * 2) << "section " << s->m_nPosizione;
        ++lower;
    }
    EXPECT_GE(lower, 3);
}

// A balancing plenum keeps its length only between its fan and the section
// after it on its own row: moved alone to the upper level it has no length
// there, takes no room and is drawn by nothing, while the rows close up.
TEST_F(SeriesDrawingAppTest, ABalancingPlenumMovedUpWithoutItsFanTakesNoRoom)
{
    startWith([](Installation &) {});
    reopen(kDuoOffer);
    CBaseSect *plenum = nullptr;
    for (int i = 0; i < unit().PosRipresa && !plenum; ++i)
        if (unit().GetSezione(i)->m_nTipo == 24)
            plenum = unit().GetSezione(i);
    ASSERT_NE(plenum, nullptr);
    paintedView();
    const QRect below = plenum->m_rcPicture.normalized();
    ASSERT_GT(below.width(), 0);
    ASSERT_GT(plenum->GetLunghezza(), 0);
    QTest::mouseClick(view()->viewport(), Qt::LeftButton, Qt::NoModifier,
                      below.center() - QPoint(view()->horizontalScrollBar()->value(), 0));
    QCoreApplication::processEvents();
    ASSERT_EQ(view()->GetCurrentSection(), plenum->m_nPosizione - 1);
    view()->ContextMenu();
    view()->Action(CCTAView::ID_MOVE_ON_TOP)->trigger();
    ASSERT_TRUE(plenum->m_bSopra);
    paintedView();
    EXPECT_EQ(plenum->GetLunghezza(), 0);
    EXPECT_EQ(plenum->m_rcPicture.width(), 0);
    // The section after it on the lower row moved into its room.
    CBaseSect *next = unit().GetSezione(plenum->m_nPosizione);
    ASSERT_NE(next, nullptr);
    EXPECT_LE(next->m_rcPicture.normalized().left(), below.left());
}

} // namespace
