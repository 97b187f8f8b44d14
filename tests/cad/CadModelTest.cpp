/*
 * Builds small drawings in memory and checks the geometry and the lookup rules the CAD model
 * promises. Each test makes its own Application and drawing, adds layers, blocks and graphics to
 * it, and reads positions back as vertices, bounding boxes or screen points. Layers and blocks
 * must exist before a graphic can name them, so the tests create those first. The later tests
 * follow a block's graphics through an insertion, where base point, scale, rotation and attributes
 * decide what shows.
 */
#include "cad/CadModel.h"

#include <gtest/gtest.h>

using namespace qv::cad;

TEST(CadModel, AMirrorMatrixMapsPointsAndSwapsArcEnds)
{
    Application app;
    DrawingPtr d = app.drawings().Add();
    GraphicPtr line = d->graphics().AddLine(120, 0, 0, 300, 50, 0);
    Matrix m;
    // The translation stands in the last four numbers, so a point maps to x' = 400 - x with y
    // unchanged: 120 becomes 280 and 300 becomes 100.
    m.Set({-1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 400, 0, 0, 1});
    line->Transform(m);
    EXPECT_DOUBLE_EQ(line->vertices()[0].x, 280);
    EXPECT_DOUBLE_EQ(line->vertices()[1].x, 100);

    GraphicPtr arc = d->graphics().Add(Kind::Arc);
    arc->AddVertex(0, 0, 0);
    arc->radius = 10;
    arc->startAngle = 0;
    arc->endAngle = M_PI / 2;
    // A mirror reverses the sense of the sweep. An angle a becomes pi - a, so the old end gives
    // the new start and the old start the new end; without the swap the arc would cover the other
    // three quarters of the circle.
    arc->Transform(m);
    // The quarter from 0 to 90 degrees becomes the one from 90 to 180.
    EXPECT_NEAR(arc->startAngle, M_PI / 2, 1e-12);
    EXPECT_NEAR(arc->endAngle, M_PI, 1e-12);
}

TEST(CadModel, LayersKeepCaseAndRefuseImpossibleNames)
{
    Application app;
    DrawingPtr d = app.drawings().Add();
    d->layers().Add("quote");
    d->layers().Add("QUOTE");
    // A new drawing already has one layer, so the two spellings make three. A table blind to case
    // would give two.
    EXPECT_EQ(d->layers().Count(), 3);
    EXPECT_EQ(d->layers().Item("quote")->Name(), "quote");
    EXPECT_EQ(d->layers().Item("QUOTE")->Name(), "QUOTE");
    // A valid name that no layer has gives null, while a name with a character that layers cannot
    // have throws.
    EXPECT_EQ(d->layers().Item("Quote"), nullptr);
    EXPECT_THROW(d->layers().Item("a/b"), CadError);
    GraphicPtr g = d->graphics().AddLine(0, 0, 0, 1, 1, 0);
    // SetLayer does not create the layer it names: it has to be added first.
    EXPECT_THROW(g->SetLayer("PROFILI"), CadError);
    g->SetLayer("quote");
    EXPECT_EQ(g->Layer(), "quote");
}

TEST(CadModel, ABlockMadeOfTheSelectionIsInsertedWhereItsGraphicsStood)
{
    Application app;
    DrawingPtr d = app.drawings().Add();
    GraphicPtr a = d->graphics().AddLine(0, 80, 0, 500, 80, 0);
    GraphicPtr b = d->graphics().AddLine(0, 120, 0, 500, 120, 0);
    a->Select();
    b->Select();
    ASSERT_EQ(d->selection().Count(), 2);
    // The two lines leave the drawing for the new block, and one insertion takes their place. The
    // selection is emptied, so it holds no graphics that have moved into the block.
    GraphicPtr ins = d->selection().MakeBlock("dblline0100500100");
    EXPECT_EQ(d->selection().Count(), 0);
    ASSERT_EQ(d->graphics().Count(), 1);
    EXPECT_EQ(ins->kind(), Kind::BlockInsert);
    const Box box = ins->BoundingBox();
    EXPECT_DOUBLE_EQ(box.minY, 80);
    EXPECT_DOUBLE_EQ(box.maxY, 120);
    EXPECT_EQ(ins->Explode().size(), 2);
    EXPECT_EQ(d->blocks().Item("DBLLINE0100500100")->graphics().Count(), 2);
}

TEST(CadModel, TheViewFitsTheShownLayersAndMapsPixelsToTheWorld)
{
    Application app;
    DrawingPtr d = app.drawings().Add();
    d->graphics().AddRectangle(0, 0, 1000, 500);
    // The layer is off, so its line out to 6000 must not count in the extents. If it did, the
    // centre would be at x 3000 instead of 500.
    d->layers().Add("TABELLA")->SetOff(true);
    d->graphics().AddLine(5000, 5000, 0, 6000, 6000, 0)->SetLayer("TABELLA");
    ViewPtr v = d->AddView();
    v->SetWidth(200);
    v->SetHeight(100);
    v->ZoomToExtents();
    EXPECT_DOUBLE_EQ(v->camera().centerX, 500);
    const QPointF origin = v->WorldToScreen(0, 0);
    EXPECT_NEAR(v->ScreenToWorld(origin).x(), 0.0, 1e-9);
    EXPECT_GT(origin.y(), 50.0);  // y grows upwards in the world
    v->camera().Zoom(0.5);
    // The fit leaves a margin of 5 percent: 1000 units take 200 / 1.05 = 190.5 pixels. A zoom of
    // 0.5 halves that to about 95.2.
    EXPECT_NEAR(v->WorldToScreen(1000, 250).x() - v->WorldToScreen(0, 250).x(), 0.5 * 200 / 1.05, 1e-6);
}

TEST(CadModel, AnInsertionShowsItsAttributesInPlaceOfTheBlocksDefinitions)
{
    Application app;
    DrawingPtr d = app.drawings().Add();
    BlockPtr b = d->blocks().Create("Cartiglio");
    GraphicPtr label = b->graphics().AddText("Offerta", 0, 0, 2.5);
    GraphicPtr code = b->graphics().AddText("/v1", 20, 0, 2.5);
    // The "Info" property makes this text the definition of the attribute with that tag; an
    // attribute of the insertion answers it by the same tag.
    code->properties().Set("Info", "/v1");
    ASSERT_NE(label, nullptr);
    GraphicPtr ins = d->graphics().AddBlockInsert("Cartiglio", 100, 50);
    // Without its attribute the definition's default shows.
    EXPECT_EQ(ins->InsertedGraphics().size(), 2);
    // The attribute carries its place in the drawing, not in the block: 100 + 20 = 120 and 50 + 0
    // = 50.
    ins->attributes.append(Attribute{"/v1", "2026-46", 120, 50, 2.5, 0.0, "0"});
    const QList<GraphicPtr> shown = ins->InsertedGraphics();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown.first()->text, "Offerta");
    EXPECT_DOUBLE_EQ(shown.first()->vertices()[0].x, 100);
    QStringList exploded;
    // Explode adds the attribute's value as a text, which InsertedGraphics leaves to the caller.
    for (const GraphicPtr &g : ins->Explode())
        exploded << g->text;
    EXPECT_EQ(exploded, (QStringList{"Offerta", "2026-46"}));
}

TEST(CadModel, AnInsertionsBoxIsTheBoxOfItsPlacedGraphicsHoweverItStands)
{
    Application app;
    DrawingPtr d = app.drawings().Add();
    BlockPtr inner = d->blocks().Create("Inner");
    inner->graphics().AddRectangle(-3, -2, 4.5, 7.25);
    BlockPtr b = d->blocks().Create("Parts");
    // A base point away from the origin shows whether it is taken off before scale and rotation
    // are applied.
    b->baseX = 2.5;
    b->baseY = -1.25;
    b->graphics().AddLine(0.3, 0.7, 0, 10.1, 3.3, 0);
    b->graphics().AddCircle(5, 5, 6.5, 5);
    GraphicPtr arc = b->graphics().Add(Kind::Arc);
    arc->AddVertex(-4, 2, 0);
    arc->radius = 1.75;
    GraphicPtr ellipse = b->graphics().Add(Kind::Ellipse);
    ellipse->AddVertex(3, -6, 0);
    ellipse->majorX = 4;
    ellipse->majorY = 1;
    ellipse->ratio = 0.4;
    b->graphics().AddText("Offerta", 1, 9, 2.5)->rotation = 0.3;
    GraphicPtr code = b->graphics().AddText("/v1 rev", 12, -3, 1.5);
    code->properties().Set("Info", "/v1 rev");
    // A group and, below, a scaled and turned insertion of another block make the box go through
    // nested graphics as well.
    GraphicPtr group = b->graphics().AddGraphic();
    auto member = std::make_shared<Graphic>(Kind::Polyline);
    member->AddVertex(-8, -8, 0);
    member->AddVertex(-7, 11, 0);
    group->members().append(member);
    b->graphics().AddBlockInsert("Inner", 20, 1, 0, 2, 0.5, 0.7);

    struct Case {
        double x, y, sx, sy, rotation;
        bool answered;  // the insertion answers the code with an attribute
    };
    // The cases cover a plain shift, even and uneven scales, a quarter turn, mirrors by a negative
    // scale, and a far, shrunken insertion turned by nearly pi.
    const Case cases[] = {
        {0, 0, 1, 1, 0, false},          {100.5, -40.25, 1, 1, 0, true},
        {10, 20, 10, 10, 0, false},      {-5, 7, 1, 1, 1.5707963267948966, true},
        {3, 3, -1, 1, 0, false},         {0, 0, 2.5, -0.75, -0.9, true},
        {1e4, -1e4, 0.1, 0.1, 3.14159, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << " " << c.y << " " << c.sx << " " << c.sy << " " << c.rotation);
        GraphicPtr ins = d->graphics().AddBlockInsert("Parts", c.x, c.y, 0, c.sx, c.sy, c.rotation);
        // With the code answered, its definition no longer shows, so the box has to leave it out
        // too.
        if (c.answered)
            ins->attributes.append(Attribute{"/v1", "2026-46", 0, 0, 1.5, 0.0, "0"});
        Box placed;
        for (const GraphicPtr &g : ins->InsertedGraphics())
            placed.add(g->BoundingBox());
        const Box box = ins->BoundingBox();
        ASSERT_TRUE(box.valid);
        // The comparison is exact, without a tolerance: BoundingBox must reach the same doubles as
        // the sum of the placed graphics' boxes, not merely close ones.
        EXPECT_EQ(box.minX, placed.minX);
        EXPECT_EQ(box.minY, placed.minY);
        EXPECT_EQ(box.maxX, placed.maxX);
        EXPECT_EQ(box.maxY, placed.maxY);
        // Its texts as placed: the two texts, the code's definition too.
        QStringList texts;
        // InsertedTexts gives both texts in every case, answered or not, in the order the block
        // holds them.
        for (const GraphicPtr &t : ins->InsertedTexts()) {
            texts << t->text;
            for (const GraphicPtr &g : ins->InsertedGraphics(true))
                if (g->text == t->text) {
                    EXPECT_EQ(g->vertices()[0].x, t->vertices()[0].x);
                    EXPECT_EQ(g->vertices()[0].y, t->vertices()[0].y);
                    EXPECT_EQ(g->height, t->height);
                    EXPECT_EQ(g->rotation, t->rotation);
                }
        }
        EXPECT_EQ(texts, (QStringList{"Offerta", "/v1 rev"}));
    }
}

TEST(CadModel, ABlockRemovedAndMadeAgainIsFoundByAnyCaseOfItsName)
{
    Application app;
    DrawingPtr d = app.drawings().Add();
    const BlockPtr first = d->blocks().Create("ANG50");
    first->graphics().AddLine(0, 0, 0, 50, 0, 0);
    // Found however its name is written, and again.
    for (const char *asked : {"ang50", "ANG50", "Ang50", "ang50"})
        EXPECT_EQ(d->blocks().Item(asked), first) << asked;
    // The names were looked up before the removal, so a result remembered under any spelling would
    // come back here as the old block.
    ASSERT_TRUE(d->blocks().Remove("ANG50"));
    for (const char *asked : {"ang50", "ANG50", "Ang50"})
        EXPECT_FALSE(d->blocks().Item(asked)) << asked;
    // The name is resolved when the insertion is added, so a removed block is refused at once.
    EXPECT_THROW(d->graphics().AddBlockInsert("ang50", 0, 0), CadError);
    // Made again (from another library, say): the new block, not the old.
    const BlockPtr second = d->blocks().Create("Ang50");
    second->graphics().AddLine(0, 0, 0, 0, 70, 0);
    for (const char *asked : {"ang50", "ANG50", "Ang50"})
        EXPECT_EQ(d->blocks().Item(asked), second) << asked;
    // The new block's line rises to 70, while the old one lay flat at y 0, so the box tells which
    // block was inserted.
    EXPECT_DOUBLE_EQ(d->graphics().AddBlockInsert("ang50", 0, 0)->BoundingBox().maxY, 70);
}
