// The unit drawing of real units of the sample installation: the start and end
// elements of a row, the sections stacked over the split position, the
// dimension lines, the turned-round sections of a reversed fan and the
// printout's drawing cell.

#include "kinds/KindsFixture.h"

#include "core/Picture.h"
#include "documents/UnitDrawing.h"
#include "offer/SectionRoles.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

using namespace kindstest;

namespace {

bool dark(const QImage &image, int x, int y) { return qGray(image.pixel(x, y)) < 128; }

// Dark pixels in a rectangle of an image drawn on white.
int darkPixels(const QImage &image, const QRect &area)
{
    int n = 0;
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += dark(image, x, y) ? 1 : 0;
    return n;
}

// The start and end elements are 50 x 250 pictures: as wide as a fifth of the
// height they stand beside.
int elementWidth(int height) { return int(double(height) * 50 / 250); }

class UnitRows : public KindsTest {
protected:
    // Inspection, separator, inspection: real kinds in one row.
    void makeRow()
    {
        for (int code : {26, 42, 26})
            ASSERT_NE(unit->CreateSezione(code), nullptr) << code;
        renumber();
    }
    UnitDrawFigures draw(QImage &image, const QRect &band)
    {
        image = QImage(1400, 1200, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        return CUnitDrawing::DrawUnit(*unit, &p, band, CUnitDrawing::Options());
    }
    CBaseSect *at(int i) { return unit->GetSezione(i); }
};

} // namespace

// The last section closes the row with the end element downstream of it (to
// its left, the rows running from right to left); the first opens it with the
// start element upstream (to its right, at the drawing's start).
TEST_F(UnitRows, EndElementFollowsTheLastSectionAndStartElementOpensTheRow)
{
    makeRow();
    const QRect band(900, 300, 1, 240);
    at(0)->m_bDisegnaAperta = 0;
    at(2)->m_bDisegnaChiusa = 0;
    QImage plain;
    const UnitDrawFigures without = draw(plain, band);
    const QRect first = at(0)->m_rcPicture;
    const QRect last = at(2)->m_rcPicture;
    ASSERT_GT(last.width(), 0);
    ASSERT_EQ(at(2)->m_dOffsetPicture, 0.0);
    EXPECT_EQ(first.right() + 1, 900); // without its element the first section ends at the start

    at(0)->m_bDisegnaAperta = 1;
    at(2)->m_bDisegnaChiusa = 1;
    QImage image;
    const UnitDrawFigures with = draw(image, band);
    const int eStart = elementWidth(first.height());
    const int eEnd = elementWidth(last.height());
    ASSERT_GT(eStart, 10);
    ASSERT_GT(eEnd, 10);

    // The first picture moves downstream by its element; the others follow.
    EXPECT_EQ(at(0)->m_rcPicture.right() + 1, 900 - eStart);
    EXPECT_EQ(at(2)->m_rcPicture.left(), last.left() - eStart - eEnd);
    EXPECT_EQ(with.width, without.width + eStart + eEnd);
    EXPECT_EQ(with.leftmost, without.leftmost - eStart - eEnd);

    // Pixels: the element strips are drawn, and were empty without them.
    const QRect startStrip(900 - eStart, first.top(), eStart, first.height());
    const QRect endStrip(last.left() - eStart - eEnd, last.top(), eEnd, last.height());
    EXPECT_EQ(darkPixels(plain, endStrip), 0);
    EXPECT_GT(darkPixels(image, startStrip), 100);
    EXPECT_GT(darkPixels(image, endStrip), 100);
    // The end element's middle panel line stands half-way across it.
    const int midY = last.top() + last.height() / 2;
    EXPECT_TRUE(dark(image, endStrip.left() + eEnd / 2, midY));
    // Nothing beyond the end element nor before the start.
    EXPECT_EQ(darkPixels(image, QRect(0, 0, endStrip.left() - 1, 1200)), 0);
    EXPECT_EQ(darkPixels(image, QRect(901, 0, 499, 1200)), 0);
}

// A section that answers no doors gets neither element.
TEST_F(UnitRows, JunctionDrawsNoRowElements)
{
    ASSERT_NE(unit->CreateSezione(26), nullptr);
    ASSERT_NE(unit->CreateSezione(25), nullptr);
    renumber();
    QImage image;
    draw(image, QRect(900, 300, 1, 240));
    const QRect junction = at(1)->m_rcPicture;
    const QRect inspection = at(0)->m_rcPicture;
    // The junction is the last section: its rectangle ends where its picture does.
    EXPECT_EQ(junction.right() + 1, inspection.left());
    EXPECT_EQ(darkPixels(image, QRect(0, 0, junction.left() - 1, 1200)), 0);
}

// A unit made from a template of kind 1 whose third section is a cell-and-bag
// filter is split at 3: the fourth section carries the sections after it, one
// above the other; the lower row keeps its place.
TEST_F(UnitRows, SplitUnitStacksTheSectionsAfterTheFourthOverIt)
{
    unit->TIPOMACTEMPLATE = 1;
    ASSERT_NE(unit->CreateSezione(26), nullptr);
    ASSERT_NE(unit->CreateSezione(42), nullptr);
    // The filter kind is not among the built kinds: a stand-in with its type
    // code and an empty-section picture.
    Neighbour *filter = addNeighbour(12, 600);
    filter->m_szEmf = QStringLiteral("vuota250.emf");
    for (int code : {42, 26, 42})
        ASSERT_NE(unit->CreateSezione(code), nullptr) << code;
    renumber();
    for (int i = 0; i < 6; ++i)
        at(i)->m_bDisegnaAperta = at(i)->m_bDisegnaChiusa = 0;

    const QRect band(1200, 900, 1, 240);
    QImage image;
    const UnitDrawFigures fig = draw(image, band);
    EXPECT_EQ(unit->m_posSplit, 3);

    const QRect filterRc = at(2)->m_rcPicture;
    const QRect carrier = at(3)->m_rcPicture;
    const QRect above1 = at(4)->m_rcPicture;
    const QRect above2 = at(5)->m_rcPicture;
    // Lower row: right to left from the start, the carrier 200 wide after the filter.
    EXPECT_EQ(at(0)->m_rcPicture.right() + 1, 1200);
    EXPECT_EQ(carrier.right() + 1, filterRc.left());
    EXPECT_EQ(carrier.width(), 200);
    // Separator picture 100 x 250 standing 200 wide: 500 high, on the band's bottom.
    EXPECT_EQ(carrier.height(), 500);
    EXPECT_EQ(carrier.bottom() + 1, 1140);
    // Upper row: the inspection (upright picture 100 x 250) stands on the
    // carrier, the separator on the inspection, both over the carrier's width.
    EXPECT_EQ(above1.left(), carrier.left());
    EXPECT_EQ(above1.width(), 200);
    EXPECT_EQ(above1.bottom() + 1, carrier.top());
    EXPECT_EQ(above1.height(), 500);
    EXPECT_EQ(above2.left(), carrier.left());
    EXPECT_EQ(above2.bottom() + 1, above1.top());
    EXPECT_EQ(above2.height(), 500);
    EXPECT_EQ(at(4)->m_szEmfCopia, QStringLiteral("Ispezionevert.emf"));

    // The drawing's length is the lower row's; its height reaches the top of the stack.
    EXPECT_EQ(fig.width, 1200 - carrier.left());
    EXPECT_EQ(fig.height, 1140 - above2.top());

    // Pixels: both rows are drawn, nothing stands over the filter.
    EXPECT_GT(darkPixels(image, above1), 200);
    EXPECT_GT(darkPixels(image, filterRc), 200);
    EXPECT_EQ(darkPixels(image, QRect(filterRc.left() + 5, 0, filterRc.width() - 10, filterRc.top() - 1)), 0);
}

namespace {

// The fan kinds are not built: a fan whose flow direction can be reversed.
class ReversibleFan : public Neighbour, public qv::FanDirection {
public:
    ReversibleFan() : Neighbour(21, 900) { m_szEmf = QStringLiteral("vuota250.emf"); }
    bool GetDirectionFlag() const override { return reversed; }
    bool reversed = false;
};

} // namespace

// In a unit with sections on the upper level and a return branch, a fan with
// reversed flow turns the sections of its level on the other side of the
// junction round, never the fan itself.
TEST_F(UnitRows, ReversedFanTurnsTheOtherBranchRound)
{
    for (int code : {26, 42})
        ASSERT_NE(unit->CreateSezione(code), nullptr);
    ASSERT_NE(unit->CreateSezione(25), nullptr); // the junction
    ASSERT_NE(unit->CreateSezione(26), nullptr);
    ASSERT_NE(unit->CreateSezione(42), nullptr);
    auto *fan = new ReversibleFan;
    fan->m_pOffer = unit.get();
    unit->InsertSezione(unit->GetNumSezioni(), fan);
    renumber();
    struct Case { bool reversed; int expected[6]; };
    for (const Case &c : {Case{false, {0, 0, 0, 0, 0, 0}}, Case{true, {1, 1, 1, 0, 0, 0}}}) {
        fan->reversed = c.reversed;
        CBaseSect::PictureUnit info;
        info.serie = 1;
        info.posRipresa = 2;
        info.stacked = true;
        info.sections = unit->Sezioni();
        for (int i = 0; i < 6; ++i) {
            SCOPED_TRACE(testing::Message() << c.reversed << " " << i);
            at(i)->m_pPictureUnit = &info;
            EXPECT_EQ(at(i)->IsReversedByFan(info), bool(c.expected[i]));
            at(i)->m_pPictureUnit = nullptr;
        }
    }
}

// Dimension lines: an arrowhead at the start, the line, the arrowhead at the
// end, 30 pixels below the picture on the lower level and 25 above it on the
// upper level; nothing before the unit is priced.
TEST_F(UnitRows, DimensionLinesStandBelowTheLowerLevelAndAboveTheUpper)
{
    ASSERT_NE(unit->CreateSezione(26), nullptr);
    renumber();
    CBaseSect *s = at(0);
    CBaseSect::PictureUnit info;
    info.serie = 1;
    info.sections = unit->Sezioni();
    s->m_pPictureUnit = &info;
    const auto paint = [&](bool priced, bool upper) {
        info.priced = priced;
        QImage image(400, 400, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        for (int kind = 0; kind <= 2; ++kind)
            s->DrawQuota(&p, 100, 300, 200, 150, kind, upper);
        return image;
    };
    EXPECT_EQ(darkPixels(paint(false, false), QRect(0, 0, 400, 400)), 0);

    const QImage lower = paint(true, false);
    // y = 200 + 30: the line, the arrow strokes 5 pixels off it near each end.
    EXPECT_TRUE(dark(lower, 200, 230));
    EXPECT_TRUE(dark(lower, 103, 233));
    EXPECT_TRUE(dark(lower, 297, 227));
    EXPECT_FALSE(dark(lower, 200, 125));
    const QImage upperLine = paint(true, true);
    // y = 150 - 25.
    EXPECT_TRUE(dark(upperLine, 200, 125));
    EXPECT_TRUE(dark(upperLine, 104, 121));
    EXPECT_FALSE(dark(upperLine, 200, 230));
    s->m_pPictureUnit = nullptr;
}

// The printout's drawing cell: the unit's picture file is made once and reused;
// the picture is fitted into the cell and centred, halved by a 50 % zoom.
TEST_F(UnitRows, PrintoutCellFitsAndCentresTheUnitPicture)
{
    const QRectF fitted = CUnitDrawing::FitPrintPicture(QRect(0, 0, 400, 200), QSizeF(800, 200), 1.0, 100);
    EXPECT_EQ(fitted, QRectF(0, 50, 400, 100)); // fitted to the width
    EXPECT_EQ(CUnitDrawing::FitPrintPicture(QRect(0, 0, 400, 200), QSizeF(100, 200), 0.0, 150),
              QRectF(150, 0, 100, 200)); // fitted to the height; ratio 0 and zoom 150 count as 1 and 100
    EXPECT_EQ(CUnitDrawing::FitPrintPicture(QRect(0, 0, 400, 200), QSizeF(800, 200), 1.0, 50),
              QRectF(100, 75, 200, 50));

    makeRow();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("unit.emf"));
    QImage image(600, 300, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        EXPECT_GT(CUnitDrawing::DrawUnitMetafile(*unit, p, QRect(0, 0, 600, 300), file, 1.0, 100), 0);
    }
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("unit.svg"))));
    EXPECT_GT(darkPixels(image, image.rect()), 500);
    // The file stands: a second paint reuses it without drawing the unit.
    image.fill(Qt::white);
    {
        QPainter p(&image);
        EXPECT_EQ(CUnitDrawing::DrawUnitMetafile(*unit, p, QRect(0, 0, 600, 300), file, 1.0, 100), 0);
    }
    EXPECT_GT(darkPixels(image, image.rect()), 500);
}
