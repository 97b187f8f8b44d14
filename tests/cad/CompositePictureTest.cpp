/*
 * Checks the lines, solids and texts that compositePicture makes of dimensions, leaders and double
 * lines. The graphics hold only definition vertices and properties; the picture is worked out from
 * these together with the drawing's settings, which must be in place before the call. A setting on
 * the graphic itself goes before the drawing's. The picture is a value made at each call, so a
 * property changed afterwards shows only in the next one.
 */
#include "cad/CompositePicture.h"
#include "CadTestDrawings.h"

#include <gtest/gtest.h>

using namespace qv::cad;
using namespace qv::cad::test;

namespace {

// The line of the picture that runs along the dimension (not an extension line).
QLineF dimensionLine(const CompositePicture &pic)
{
    for (const QLineF &l : pic.lines) {
        // Absolute angles let a line match whichever way it was drawn: at angle 0, a line running
        // backwards has direction pi and matches the second comparison. Extension lines stand at
        // right angles and match neither.
        const bool along = std::fabs(std::fabs(std::atan2(l.dy(), l.dx())) - std::fabs(pic.angle)) < 1e-9 ||
                           std::fabs(std::fabs(std::atan2(l.dy(), l.dx())) - std::fabs(pic.angle - M_PI)) < 1e-9;
        // A line without length has atan2(0, 0) = 0 and would pass for a horizontal one.
        if (along && l.length() > 0.0)
            return l;
    }
    // The null line has length 0, so the caller's check of the length fails when nothing was
    // found.
    return {};
}

} // namespace

TEST(CompositePicture, LinearDimensionsStandWhereTheirVerticesPutThem)
{
    Application app;
    DrawingPtr d = app.drawings().Add();
    standardDimensionStyle(d->properties());
    // The expected values follow from the helpers' offsets. Horizontal: points at 0 + 110, line at
    // 110 + 110 = 220, or back at 0 for side 3. Vertical: points at 0 + 6, line at 6 + 15 = 21 or
    // 6 - 15 = -9.
    struct Case {
        GraphicPtr dim;
        bool vertical;
        double points;   // y of a horizontal dimension's points, x of a vertical one's
        double line;     // the same coordinate of the dimension line
        double measured;
    } cases[] = {
        {horizontalDimension(*d, 0, 0, 1000, 0, 4), false, 110, 220, 1000},
        {horizontalDimension(*d, 0, 0, 1000, 0, 3), false, 110, 0, 1000},
        {verticalDimension(*d, 0, 0, 0, 500, 2), true, 6, 21, 500},
        {verticalDimension(*d, 0, 0, 0, 500, 4), true, 6, -9, 500},
    };
    for (const Case &c : cases) {
        const CompositePicture pic = compositePicture(*c.dim, *d);
        EXPECT_FALSE(pic.aligned);
        EXPECT_DOUBLE_EQ(pic.angle, c.vertical ? M_PI / 2 : 0.0);
        EXPECT_DOUBLE_EQ(pic.measured, c.measured);
        EXPECT_DOUBLE_EQ(c.vertical ? pic.first.x() : pic.first.y(), c.points);
        EXPECT_DOUBLE_EQ(c.vertical ? pic.second.x() : pic.second.y(), c.points);
        const QLineF l = dimensionLine(pic);
        EXPECT_DOUBLE_EQ(c.vertical ? l.x1() : l.y1(), c.line);
        EXPECT_DOUBLE_EQ(c.vertical ? l.x2() : l.y2(), c.line);
        EXPECT_DOUBLE_EQ(l.length(), c.measured);
        // Two extension lines and the dimension line, an arrow at each end.
        EXPECT_EQ(pic.lines.size(), 3);
        ASSERT_EQ(pic.solids.size(), 2);
        const QRectF arrow = pic.solids[0].boundingRect();
        // The arrow lies along x or y depending on the case, so its length is the larger side of
        // its box.
        EXPECT_NEAR(std::max(arrow.width(), arrow.height()), 10.0, 1e-9);  // $DIMASZ
        // The gap is a quarter of the text height, 30 * 0.25 = 7.5. Above a line turned by 90
        // degrees means towards smaller x: for the line at 21 the text stands at 13.5.
        ASSERT_EQ(pic.texts.size(), 1);
        EXPECT_EQ(pic.texts[0].text, QString::number(c.measured));
        EXPECT_DOUBLE_EQ(pic.texts[0].height, 30.0);
        // $DIMTAD 1: the text stands the gap (7.5) above its line.
        if (!c.vertical)
            EXPECT_DOUBLE_EQ(pic.texts[0].position.y(), c.line + 7.5);
        else
            EXPECT_DOUBLE_EQ(pic.texts[0].position.x(), c.line - 7.5);
    }

    GraphicPtr valued = horizontalDimension(*d, 0, 0, 1000, 0, 4);
    // A given value replaces the measured 1000 and is shown without decimals, after the prefix.
    valued->properties().Set("$DIMVALUE", 1234.4);
    valued->properties().Set("$DIMPREFIX", "L=");
    EXPECT_EQ(compositePicture(*valued, *d).texts.value(0).text, "L=1234");
    // Sides of 300 and 400 give a slanted length of 500; a dimension taken along x or y would give
    // 300 or 400.
    GraphicPtr aligned = alignedDimension(*d, 0, 0, 300, 400);
    const CompositePicture pic = compositePicture(*aligned, *d);
    EXPECT_TRUE(pic.aligned);
    EXPECT_DOUBLE_EQ(pic.measured, 500);

    // A dimension given only its two points measures between them.
    GraphicPtr two = d->graphics().AddGraphic("TCW25DimLin");
    two->AddVertex(0, 0, 0);
    two->AddVertex(30, 40, 0);
    const CompositePicture tp = compositePicture(*two, *d);
    EXPECT_TRUE(tp.aligned);
    EXPECT_DOUBLE_EQ(tp.measured, 50);
    EXPECT_EQ(tp.texts.value(0).text, "50");
}

TEST(CompositePicture, LeadersAndDoubleLines)
{
    Application app;
    DrawingPtr d = app.drawings().Add();
    standardDimensionStyle(d->properties());
    // A section label: the arrow at (280, 140), the text end at (282, 1230).
    GraphicPtr leader = d->graphics().AddGraphic("TCW25DimLead");
    // The third vertex is the arrow's tip, and the first line of the picture starts there.
    for (auto [x, y] : {std::pair{282.0, 1230.0}, {282.0, 1230.0}, {280.0, 140.0}, {280.0, 1230.0},
                        {282.0, 1230.0}, {282.0, 1230.0}})
        leader->AddVertex(x, y, 0);
    // The leader's own arrow size of 30 must win over the 10 of the drawing's style.
    leader->properties().Set("$DIMASZ", 30.0);
    // Here the value is a string and is shown as it stands.
    leader->properties().Set("$DIMVALUE", "3");
    const CompositePicture lp = compositePicture(*leader, *d);
    ASSERT_EQ(lp.lines.size(), 2);
    EXPECT_EQ(lp.lines[0].p1(), QPointF(280, 140));
    EXPECT_EQ(lp.lines[1].p2(), QPointF(282, 1230));
    ASSERT_EQ(lp.solids.size(), 1);
    EXPECT_NEAR(lp.solids[0].boundingRect().height(), 30.0, 1e-9);
    ASSERT_EQ(lp.texts.size(), 1);
    EXPECT_EQ(lp.texts[0].text, "3");
    EXPECT_GT(lp.texts[0].position.y(), 1230.0);

    GraphicPtr dbl = d->graphics().AddGraphic("TCW25DblLine");
    dbl->AddVertex(0, 100, 0);
    dbl->AddVertex(500, 100, 0);
    dbl->properties().Set("$DLINEWID", 40.0);
    // Alignment 0 centres the pair on the vertices: a width of 40 around y 100 gives lines at 80
    // and 120.
    dbl->properties().Set("$DLINEALG", qint16(0));
    const CompositePicture dp = compositePicture(*dbl, *d);
    ASSERT_EQ(dp.lines.size(), 2);
    EXPECT_EQ(dp.lines[0], QLineF(0, 80, 500, 80));
    EXPECT_EQ(dp.lines[1], QLineF(0, 120, 500, 120));
    // With both of these set, the picture has two lines more than the pair alone.
    dbl->properties().Set("$DLINECS", qint16(1));
    dbl->properties().Set("$DLINECE", qint16(1));
    EXPECT_EQ(compositePicture(*dbl, *d).lines.size(), 4);
    // A plain line is not a composite graphic and gives an empty picture, not an error.
    EXPECT_TRUE(compositePicture(*d->graphics().AddLine(0, 0, 0, 1, 1, 0), *d).lines.isEmpty());
}
