/*
 * Paints small drawings into a 100 x 100 image and checks chosen pixels or the number of pixels
 * that differ from the background. Coordinates ending in .5 fall on pixel centres: world y 39.5 is
 * 100 - 39.5 = 60.5, hence row 60. The view exists only while paint runs, so one drawing can be
 * painted again after a change or on another background.
 */
#include "cad/Render.h"
#include "CadTestDrawings.h"

#include <QFileInfo>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

using namespace qv::cad;

namespace {

// A view of 100 x 100 pixels, one world unit a pixel, the world's (50, 50)
// in its middle: world (x, y) is pixel (x, 100 - y).
QImage paint(const DrawingPtr &d, const QColor &background)
{
    ViewPtr v = d->AddView();
    v->SetWidth(100);
    v->SetHeight(100);
    v->camera().centerX = 50;
    v->camera().centerY = 50;
    v->camera().unitsPerPixel = 1.0;
    // A new QImage has undefined pixels, so render itself must fill the background everywhere.
    QImage image(100, 100, QImage::Format_RGB32);
    QPainter p(&image);
    render(p, *v, background);
    // The painter has to let go of the image before it is returned.
    p.end();
    d->RemoveView(v);
    return image;
}

// Counts every pixel that is not exactly the background, blended edge pixels included. qRgb gives
// full alpha, as pixel() does for RGB32, so the values compare directly.
int litPixels(const QImage &image, QRgb background)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixel(x, y) != background;
    return n;
}

} // namespace

TEST(Render, ALineIsPaintedInTheContrastingPenWhereTheCameraPutsIt)
{
    Application app;
    DrawingPtr d = app.drawings().Add();
    d->graphics().AddLine(10.5, 39.5, 0, 90.5, 39.5, 0);  // pixel row 60
    const QImage black = paint(d, Qt::black);
    EXPECT_EQ(black.pixel(50, 60), qRgb(255, 255, 255));
    EXPECT_EQ(black.pixel(50, 55), qRgb(0, 0, 0));
    EXPECT_EQ(black.pixel(5, 60), qRgb(0, 0, 0));
    const QImage white = paint(d, Qt::white);
    EXPECT_EQ(white.pixel(50, 60), qRgb(0, 0, 0));

    // A layer that is off paints nothing; a graphic wholly outside the view neither.
    DrawingPtr hidden = app.drawings().Add();
    hidden->layers().Add("TABELLA")->SetOff(true);
    GraphicPtr line = hidden->graphics().AddLine(10.5, 39.5, 0, 90.5, 39.5, 0);
    line->SetLayer("TABELLA");
    GraphicPtr text = hidden->graphics().AddText("Offerta", 10, 10, 20);
    text->SetLayer("TABELLA");
    hidden->graphics().AddLine(500, 500, 0, 600, 600, 0);
    // The view covers 0 to 100 in world units, so the line from 500 to 600 lies wholly outside.
    EXPECT_EQ(litPixels(paint(hidden, Qt::black), qRgb(0, 0, 0)), 0);
    hidden->layers().Item("TABELLA")->SetOff(false);
    // The line alone is 80 units long, about 80 pixels; the text takes the count well beyond that.
    EXPECT_GT(litPixels(paint(hidden, Qt::black), qRgb(0, 0, 0)), 80);
}

TEST(Render, BlockInsertsDimensionsAndTextsArePainted)
{
    Application app;
    DrawingPtr d = app.drawings().Add();
    d->properties().Set("$DIMTXT", 10.0);
    d->properties().Set("$DIMASZ", 4.0);
    BlockPtr b = d->blocks().Create("BOX");
    b->graphics().AddRectangle(0, 0, 20, 20);
    d->graphics().AddBlockInsert("BOX", 60.5, 60.5);  // pixels 60..80 across, rows 19..39
    const QImage withBlock = paint(d, Qt::black);
    EXPECT_EQ(withBlock.pixel(70, 39), qRgb(255, 255, 255));
    // Inside the square, which is outlined and not filled.
    EXPECT_EQ(withBlock.pixel(70, 30), qRgb(0, 0, 0));

    DrawingPtr t = app.drawings().Add();
    t->graphics().AddText(QStringLiteral("Qualità"), 5, 40, 12);
    // Glyph shapes depend on the font, so only a minimum of painted pixels is asked for.
    EXPECT_GT(litPixels(paint(t, Qt::black), qRgb(0, 0, 0)), 20);

    DrawingPtr dim = app.drawings().Add();
    dim->properties().Set("$DIMASZ", 4.0);
    dim->properties().Set("$DIMTXT", 6.0);
    GraphicPtr g = dim->graphics().AddGraphic("TCW25DimLin");
    for (auto [x, y] : {std::pair{30.5, 20.5}, {10.5, 20.5}, {90.5, 20.5}, {90.5, 50.5}, {50.5, 50.5}, {50.5, 50.5}})
        g->AddVertex(x, y, 0);
    const QImage di = paint(dim, Qt::black);
    EXPECT_EQ(di.pixel(50, 49), qRgb(255, 255, 255));  // the dimension line at world y 50.5
    // Row 60 is world y 39.5, between the measured point at 20.5 and the dimension line at 50.5.
    EXPECT_EQ(di.pixel(10, 60), qRgb(255, 255, 255));  // the first extension line
}

// With two insertions of itself, the block would double the work at each level if nothing stopped
// the nesting. The bounding box, the painting and the writer must each come to an end.
TEST(Render, ABlockThatInsertsItselfIsPaintedOnceAndSaved)
{
    Application app;
    DrawingPtr d = app.drawings().Add();
    BlockPtr b = d->blocks().Create("LOOP");
    b->graphics().AddLine(0.5, 0.5, 0, 20.5, 0.5, 0);
    b->graphics().AddBlockInsert("LOOP", 0, 1);  // itself, one unit higher, twice
    b->graphics().AddBlockInsert("LOOP", 0, 2);
    d->graphics().AddBlockInsert("LOOP", 10, 10);
    const Box box = d->graphics().BoundingBox();
    // Insertion y 10 plus the line's 0.5.
    EXPECT_DOUBLE_EQ(box.minY, 10.5);
    const QImage image = paint(d, Qt::black);
    EXPECT_EQ(image.pixel(15, 89), qRgb(255, 255, 255));  // the line, world y 10.5
    // Row 88 is world y 11.5, where the insertion one unit higher would draw the line again.
    EXPECT_EQ(image.pixel(15, 88), qRgb(0, 0, 0));        // not again inside itself
    auto dir = qv::cad::test::scratchFolder();
    d->SaveAs(dir->filePath("loop.dxf"));
    EXPECT_TRUE(QFileInfo::exists(dir->filePath("loop.dxf")));
}
