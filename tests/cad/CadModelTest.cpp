#include "cad/CadModel.h"

#include <gtest/gtest.h>

using namespace qv::cad;

TEST(CadModel, AMirrorMatrixMapsPointsAndSwapsArcEnds)
{
    Application app;
    DrawingPtr d = app.drawings().Add();
    GraphicPtr line = d->graphics().AddLine(120, 0, 0, 300, 50, 0);
    Matrix m;
    m.Set({-1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 400, 0, 0, 1});
    line->Transform(m);
    EXPECT_DOUBLE_EQ(line->vertices()[0].x, 280);
    EXPECT_DOUBLE_EQ(line->vertices()[1].x, 100);

    GraphicPtr arc = d->graphics().Add(Kind::Arc);
    arc->AddVertex(0, 0, 0);
    arc->radius = 10;
    arc->startAngle = 0;
    arc->endAngle = M_PI / 2;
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
    EXPECT_EQ(d->layers().Count(), 3);
    EXPECT_EQ(d->layers().Item("quote")->Name(), "quote");
    EXPECT_EQ(d->layers().Item("QUOTE")->Name(), "QUOTE");
    EXPECT_EQ(d->layers().Item("Quote"), nullptr);
    EXPECT_THROW(d->layers().Item("a/b"), CadError);
    GraphicPtr g = d->graphics().AddLine(0, 0, 0, 1, 1, 0);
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
    EXPECT_NEAR(v->WorldToScreen(1000, 250).x() - v->WorldToScreen(0, 250).x(), 0.5 * 200 / 1.05, 1e-6);
}

TEST(CadModel, AnInsertionShowsItsAttributesInPlaceOfTheBlocksDefinitions)
{
    Application app;
    DrawingPtr d = app.drawings().Add();
    BlockPtr b = d->blocks().Create("Cartiglio");
    GraphicPtr label = b->graphics().AddText("Offerta", 0, 0, 2.5);
    GraphicPtr code = b->graphics().AddText("/v1", 20, 0, 2.5);
    code->properties().Set("Info", "/v1");
    ASSERT_NE(label, nullptr);
    GraphicPtr ins = d->graphics().AddBlockInsert("Cartiglio", 100, 50);
    // Without its attribute the definition's default shows.
    EXPECT_EQ(ins->InsertedGraphics().size(), 2);
    ins->attributes.append(Attribute{"/v1", "2026-46", 120, 50, 2.5, 0.0, "0"});
    const QList<GraphicPtr> shown = ins->InsertedGraphics();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown.first()->text, "Offerta");
    EXPECT_DOUBLE_EQ(shown.first()->vertices()[0].x, 100);
    QStringList exploded;
    for (const GraphicPtr &g : ins->Explode())
        exploded << g->text;
    EXPECT_EQ(exploded, (QStringList{"Offerta", "2026-46"}));
}
