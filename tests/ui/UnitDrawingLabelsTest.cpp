// Dimension lines with their module lengths over a drawn unit of the sample
// installation, and the compact series' layouts: one row left to right, the
// sections stacked over the split position, the return branch over the
// supply branch.

#include "kinds/KindsFixture.h"

#include "documents/UnitDrawing.h"
#include "offer/CasingRecords.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

using namespace kindstest;

namespace {

bool dark(const QImage &image, int x, int y) { return qGray(image.pixel(x, y)) < 128; }

int darkPixels(const QImage &image, const QRect &area)
{
    int n = 0;
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += dark(image, x, y) ? 1 : 0;
    return n;
}

QFont labelFont()
{
    QFont font(QStringLiteral("Verdana"));
    font.setPointSize(7);
    return font;
}

// The box a label of `text` centred on x takes, its top at `top`.
QRect labelBox(const QString &text, int x, int top)
{
    const QFontMetrics fm(labelFont());
    const int w = fm.horizontalAdvance(text);
    return QRect(x - w / 2 - 1, top, w + 2, fm.height());
}

class DrawingLabels : public KindsTest {
protected:
    CBaseSect *at(int i) { return unit->GetSezione(i); }
    static int rightOf(const QRect &r) { return r.left() + r.width(); }

    // Inspection and separator in the first module, a junction, an
    // inspection in the second module. The casing computation that fills the
    // modules is not part of the program yet: the test lists them.
    void makeTwoModules()
    {
        for (int code : {26, 42, 25, 26})
            ASSERT_NE(unit->CreateSezione(code), nullptr) << code;
        unit->UpdateIspezioniGiunzioni();
        infoPannelliSezione first;
        first.sezioni = {at(0), at(1)};
        first.lunghezza = 1150; // end allowances not set: the profile offset (40) twice
        infoPannelliSezione second;
        second.sezioni = {at(3)};
        second.lunghezza = 600;
        second.offsetProfilo = 55; // the second allowance takes the first
        second.valore31 = 0;
        unit->m_moduli = {first, second};
    }

    // The chain of dimension lines a mixing-box picture draws along the lower
    // level: start at the left of the leftmost section, the junction, the end
    // at the right of the rightmost section.
    void drawChain(QPainter &p, const CBaseSect::PictureUnit &info)
    {
        const QRect left = at(3)->m_rcPicture;
        const QRect junction = at(2)->m_rcPicture;
        const QRect right = at(0)->m_rcPicture;
        for (int i = 0; i < 4; ++i)
            at(i)->m_pPictureUnit = &info;
        at(3)->DrawQuota(&p, left.left(), 0, kBottom, kTop, 0, false);
        at(3)->DrawQuota(&p, left.left(), junction.left(), kBottom, kTop, 1, false);
        at(2)->DrawQuota(&p, junction.left(), rightOf(junction), kBottom, kTop, 3, false);
        at(0)->DrawQuota(&p, rightOf(junction), rightOf(right), kBottom, kTop, 1, false);
        at(0)->DrawQuota(&p, rightOf(junction), rightOf(right), kBottom, kTop, 2, false);
        for (int i = 0; i < 4; ++i)
            at(i)->m_pPictureUnit = nullptr;
    }

    QImage drawUnit()
    {
        QImage image(1000, 700, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        CUnitDrawing::DrawUnit(*unit, &p, QRect(900, kTop, 1, kBottom - kTop), CUnitDrawing::Options());
        return image;
    }

    static constexpr int kTop = 300;
    static constexpr int kBottom = 540;
};

} // namespace

// A priced unit: the line runs 30 pixels under the pictures from the start
// mark to the end; the junction's label gives the second module (600 + 55 +
// 55) half-way between the start and the junction, the end label the first
// module (1150 + 40 + 40) half-way between the junction and the end.
TEST_F(DrawingLabels, ModuleLengthsStandBetweenTheirReferencePointsUnderTheLine)
{
    makeTwoModules();
    unit->m_price = Currency(1000, 0); // priced: the pricing itself is not part of the program yet
    QImage image = drawUnit();
    const QRect left = at(3)->m_rcPicture;
    const QRect junction = at(2)->m_rcPicture;
    const QRect right = at(0)->m_rcPicture;
    ASSERT_GT(junction.width(), 0);
    ASSERT_EQ(unit->m_giunzioni.size(), 1);
    EXPECT_EQ(unit->m_giunzioni.at(0).v[0], junction.left()); // the junction's box as drawn
    EXPECT_EQ(rightOf(left), junction.left());

    const CBaseSect::PictureUnit info = CUnitDrawing::PictureUnitOf(*unit);
    {
        QPainter p(&image);
        drawChain(p, info);
    }
    const int y = kBottom + 30;
    const int jMiddle = junction.left() + junction.width() / 2;
    // Marks: the start (position 4) and the end (position 1, negated).
    ASSERT_EQ(unit->m_quote.size(), 2);
    EXPECT_EQ(unit->m_quote.at(0).id, 4);
    EXPECT_EQ(unit->m_quote.at(0).v[0], left.left());
    EXPECT_EQ(unit->m_quote.at(0).v[1], y);
    EXPECT_EQ(unit->m_quote.at(1).id, -1);
    EXPECT_EQ(unit->m_quote.at(1).v[0], rightOf(right));

    // The labels as the sections work them out.
    at(2)->m_pPictureUnit = &info;
    const CBaseSect::QuotaLabel atJunction = at(2)->QuotaLabelFor(junction.left(), rightOf(junction), 3);
    at(2)->m_pPictureUnit = nullptr;
    at(0)->m_pPictureUnit = &info;
    const CBaseSect::QuotaLabel atEnd = at(0)->QuotaLabelFor(rightOf(junction), rightOf(right), 2);
    at(0)->m_pPictureUnit = nullptr;
    EXPECT_EQ(atJunction.text, QStringLiteral("710"));
    EXPECT_EQ(atJunction.x, left.left() + (jMiddle - left.left()) / 2);
    EXPECT_EQ(atEnd.text, QStringLiteral("1230"));
    EXPECT_EQ(atEnd.x, jMiddle + (rightOf(right) - jMiddle) / 2);

    // Pixels: the line, the arrowheads at both ends and at the junction.
    EXPECT_TRUE(dark(image, left.left() + 3, y));
    EXPECT_TRUE(dark(image, rightOf(right) - 3, y));
    EXPECT_TRUE(dark(image, left.left() + 4, y - 4));
    EXPECT_TRUE(dark(image, rightOf(right) - 4, y + 4));
    EXPECT_TRUE(dark(image, jMiddle - 4, y - 4));
    EXPECT_TRUE(dark(image, jMiddle + 4, y - 4));
    // Each label 3 pixels under the line, on white, reads as its text would
    // written alone there.
    for (const CBaseSect::QuotaLabel &label : {atJunction, atEnd}) {
        SCOPED_TRACE(label.text.toStdString());
        const QRect box = labelBox(label.text, label.x, y + 3);
        EXPECT_GT(darkPixels(image, box), 20);
        QImage alone(image.size(), QImage::Format_RGB32);
        alone.fill(Qt::white);
        {
            QPainter p(&alone);
            p.setFont(labelFont());
            p.setPen(Qt::black);
            p.drawText(box, Qt::AlignCenter, label.text);
        }
        EXPECT_EQ(image.copy(box), alone.copy(box));
    }
    // Nothing else under the arrowheads.
    const QRect under(0, y + 6, 1000, 700 - y - 6);
    EXPECT_EQ(darkPixels(image, under) - darkPixels(image, labelBox(atJunction.text, atJunction.x, y + 3) & under)
                  - darkPixels(image, labelBox(atEnd.text, atEnd.x, y + 3) & under),
              0);
}

// No dimension line before the unit is priced, nor while a junction of the
// unit has not been drawn yet.
TEST_F(DrawingLabels, NoDimensionBeforePriceOrBeforeTheJunctionsAreDrawn)
{
    makeTwoModules();
    // Junction records built, nothing drawn yet: the boxes are empty.
    unit->m_price = Currency(1000, 0);
    ASSERT_EQ(unit->m_giunzioni.size(), 1);
    EXPECT_EQ(unit->m_giunzioni.at(0).v[2], 0);
    {
        QImage image(1000, 700, QImage::Format_RGB32);
        image.fill(Qt::white);
        const CBaseSect::PictureUnit info = CUnitDrawing::PictureUnitOf(*unit);
        QPainter p(&image);
        at(3)->m_rcPicture = QRect(100, kTop, 80, 240);
        at(2)->m_rcPicture = QRect(180, kTop, 48, 240);
        at(0)->m_rcPicture = QRect(400, kTop, 80, 240);
        drawChain(p, info);
        p.end();
        EXPECT_EQ(darkPixels(image, image.rect()), 0);
        EXPECT_TRUE(unit->m_quote.isEmpty());
    }
    // Drawn but not priced.
    unit->ResetPrice();
    QImage image = drawUnit();
    const QImage before = image;
    const CBaseSect::PictureUnit info = CUnitDrawing::PictureUnitOf(*unit);
    {
        QPainter p(&image);
        drawChain(p, info);
    }
    EXPECT_EQ(image, before);
    EXPECT_TRUE(unit->m_quote.isEmpty());
}

// Labels without a module: an end label of a section no module holds is
// empty; a junction label whose x1 meets no junction takes the reference
// record's length (a start mark carries 0) and the profile offset twice.
TEST_F(DrawingLabels, LabelsWithoutAModule)
{
    makeTwoModules();
    unit->m_price = Currency(1000, 0);
    drawUnit();
    unit->m_moduli.clear();
    const CBaseSect::PictureUnit info = CUnitDrawing::PictureUnitOf(*unit);
    const QRect left = at(3)->m_rcPicture;
    const QRect junction = at(2)->m_rcPicture;
    QImage image(1000, 700, QImage::Format_RGB32);
    QPainter p(&image);
    at(3)->m_pPictureUnit = &info;
    at(3)->DrawQuota(&p, left.left(), 0, kBottom, kTop, 0, false);
    at(3)->m_pPictureUnit = nullptr;

    struct Case { int section; int x1; int x2; int kind; const char *text; int x; };
    const int shifted = junction.left() - 10;
    const Case cases[] = {
        {0, rightOf(junction), rightOf(at(0)->m_rcPicture), 2, "", 0},
        {2, shifted, shifted + 48, 3, "80", left.left() + (shifted + 24 - left.left()) / 2},
        {2, junction.left(), rightOf(junction), 3, "80", left.left() + (junction.left() + 24 - left.left()) / 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.x1);
        at(c.section)->m_pPictureUnit = &info;
        const CBaseSect::QuotaLabel label = at(c.section)->QuotaLabelFor(c.x1, c.x2, c.kind);
        at(c.section)->m_pPictureUnit = nullptr;
        EXPECT_EQ(label.text, QString::fromLatin1(c.text));
        if (!label.text.isEmpty())
            EXPECT_EQ(label.x, c.x);
    }
}

// ---- the compact series -----------------------------------------------------------

namespace {

class CompactSeries : public DrawingLabels {
protected:
    void SetUp() override
    {
        DrawingLabels::SetUp();
        unit->SERIEMAC = 8;
    }
    UnitDrawFigures draw(QImage &image, const QRect &band)
    {
        image = QImage(1000, 1100, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        return CUnitDrawing::DrawUnit(*unit, &p, band, CUnitDrawing::Options());
    }
    void noElements()
    {
        for (int i = 0; i < unit->GetNumSezioni(); ++i)
            at(i)->m_bDisegnaAperta = at(i)->m_bDisegnaChiusa = 0;
    }
};

} // namespace

// One row from x start + 10 to the right: the start element before the first
// picture, the end element after the last (50 x 250 elements, 40 wide at a
// height of 200; the pictures 100 x 250, 80 wide).
TEST_F(CompactSeries, OneRowRunsRightFromTheStartWithItsElements)
{
    for (int code : {26, 42, 26})
        ASSERT_NE(unit->CreateSezione(code), nullptr);
    renumber();
    QImage image;
    const UnitDrawFigures fig = draw(image, QRect(100, 50, 1, 200));
    EXPECT_EQ(at(0)->m_rcPicture, QRect(150, 50, 80, 200));
    EXPECT_EQ(at(1)->m_rcPicture, QRect(230, 50, 80, 200));
    EXPECT_EQ(at(2)->m_rcPicture, QRect(310, 50, 120, 200)); // the end element widens it
    EXPECT_EQ(fig.width, 430);
    EXPECT_EQ(fig.leftmost, 100);
    EXPECT_EQ(fig.markers[0], 150);
    EXPECT_EQ(fig.markers[3], 310);
    EXPECT_GT(darkPixels(image, QRect(110, 50, 40, 200)), 100); // start element
    EXPECT_GT(darkPixels(image, QRect(390, 50, 40, 200)), 100); // end element
    EXPECT_EQ(darkPixels(image, QRect(431, 0, 569, 1100)), 0);
    EXPECT_EQ(darkPixels(image, QRect(0, 0, 109, 1100)), 0);
}

// Split at the section after the filter: that section stands 200 wide, the
// sections after it stand upright one above the other over its last 100
// pixels, each with its upright picture.
TEST_F(CompactSeries, SectionsAfterTheSplitStandUprightOverIt)
{
    unit->TIPOMACTEMPLATE = 1;
    ASSERT_NE(unit->CreateSezione(26), nullptr);
    ASSERT_NE(unit->CreateSezione(42), nullptr);
    // The filter kind is not among the built kinds: a stand-in with its type
    // code and an empty-section picture.
    addNeighbour(12, 600)->m_szEmf = QStringLiteral("vuota250.emf");
    for (int code : {42, 26, 42})
        ASSERT_NE(unit->CreateSezione(code), nullptr) << code;
    renumber();
    noElements();
    QImage image;
    const UnitDrawFigures fig = draw(image, QRect(100, 800, 1, 200));
    ASSERT_EQ(unit->m_posSplit, 3);
    EXPECT_EQ(at(0)->m_rcPicture, QRect(110, 800, 80, 200));
    EXPECT_EQ(at(1)->m_rcPicture, QRect(190, 800, 80, 200));
    EXPECT_EQ(at(2)->m_rcPicture, QRect(270, 800, 200, 200));
    // The carrier: 200 wide, its 100 x 250 picture 500 high on the band's bottom.
    EXPECT_EQ(at(3)->m_rcPicture, QRect(470, 500, 200, 500));
    // Upright inspection and separator, 100 wide and 250 high, stacked.
    EXPECT_EQ(at(4)->m_rcPicture, QRect(570, 250, 100, 250));
    EXPECT_EQ(at(5)->m_rcPicture, QRect(570, 0, 100, 250));
    EXPECT_EQ(at(4)->m_szEmfCopia, QStringLiteral("Ispezionevert.emf"));
    EXPECT_EQ(at(5)->m_szEmfCopia, QStringLiteral("separatorevert.emf"));
    EXPECT_EQ(fig.width, 670);
    EXPECT_EQ(fig.height, 1000);
    EXPECT_GT(darkPixels(image, at(4)->m_rcPicture), 200);
    EXPECT_GT(darkPixels(image, at(5)->m_rcPicture), 200);
    // Nothing over the lower row before the carrier.
    EXPECT_EQ(darkPixels(image, QRect(100, 0, 370, 799)), 0);
}

// An upright unit: the junction section over the whole band at x start + 10,
// the supply branch after it in the lower half, the return branch in the
// upper half from the junction's right edge, its last section first.
TEST_F(CompactSeries, ReturnBranchRunsOverTheSupplyBranch)
{
    ASSERT_NE(unit->CreateSezione(26), nullptr);
    // The mixing-box kind is not among the built kinds: a stand-in with its
    // type code, where the return branch joins.
    addNeighbour(8, 500)->m_szEmf = QStringLiteral("vuota250.emf");
    ASSERT_NE(unit->CreateSezione(42), nullptr);
    ASSERT_NE(unit->CreateSezione(26), nullptr);
    unit->Verticale = true;
    renumber();
    ASSERT_EQ(unit->PosRipresa, 1);
    noElements();
    QImage image;
    const UnitDrawFigures fig = draw(image, QRect(100, 100, 1, 200));
    EXPECT_EQ(at(1)->m_rcPicture, QRect(110, 100, 200, 200));
    EXPECT_EQ(at(2)->m_rcPicture, QRect(310, 200, 40, 100));
    EXPECT_EQ(at(3)->m_rcPicture, QRect(350, 200, 40, 100));
    EXPECT_EQ(at(0)->m_rcPicture, QRect(310, 100, 40, 100));
    EXPECT_EQ(fig.width, 390);
    EXPECT_GT(darkPixels(image, at(0)->m_rcPicture), 50);
    EXPECT_GT(darkPixels(image, at(2)->m_rcPicture), 50);
    // The upper half over the last supply section stays empty.
    EXPECT_EQ(darkPixels(image, QRect(352, 100, 36, 98)), 0);
}
