// The drawing operations of the production drawing: the CAD engine's start,
// its dimensions, leaders, lines, texts, window selection, mirror, the
// title block and the CAD object records. The geometry on a drawing in
// memory with the template's layers; what depends on the unit on the
// gymnasium unit of the sample offer 2026-3 in the running program.

#include "support/Ezdxf.h"
#include "GymnasiumFixture.h"

#include "documents/PrintValueCodes.h"
#include "offer/CasingRecords.h"
#include "offer/ui/DlgPrezzi.h"
#include "platform/MessageBox.h"
#include "platform/Settings.h"
#include "production/ProduzioneDwgBase.h"

#include <QDir>

#include <cmath>

using namespace qv::cad;

namespace {

// The layers of the template "Esecutivo.dxf".
const QStringList kTemplateLayers = {"quote",   "QUOTE",        "QUOTEESECUTIVO", "QUOTEPANNELLI", "QUOTEPROD",
                                     "TABELLA", "PROFILI",      "PROFILIOMEGA",   "OMEGA",         "ANGOLO",
                                     "ANGOLI",  "SEZIONI",      "PANNELLIP",      "SERRANDE",      "int",
                                     "Struttura", "PIEDINI"};

int typeOf(const QVariant &v) { return v.metaType().id(); }

// The engine started on a drawing in memory that has the template's layers.
class DrawingOpsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CProduzioneDwgBase::resetEngine();
        CProduzioneDwgBase::engine().application = std::make_shared<Application>();
        d = CProduzioneDwgBase::engine().application->drawings().Add();
        for (const QString &l : kTemplateLayers)
            d->layers().Add(l);
        ASSERT_TRUE(view.StartCadEngineOn(d)) << boxes.texts().join('|').toStdString();
        // The title block made of the empty template stands in the drawing.
        d->graphics().Clear();
    }
    void TearDown() override { CProduzioneDwgBase::resetEngine(); }
    QList<GraphicPtr> onLayer(const QString &layer) const
    {
        QList<GraphicPtr> out;
        for (const GraphicPtr &g : d->graphics().list())
            if (g->Layer() == layer)
                out.append(g);
        return out;
    }

    qv::MessageBoxRecorder boxes;
    CProduzioneDwgBase view;
    DrawingPtr d;
};

TEST_F(DrawingOpsTest, LinearDimensionsStandWhereSideAndOriginPutThem)
{
    struct Case {
        bool horizontal;
        double x2, y2;
        int side, origin;
        double pointAt, lineAt;  // the definition points' and the line's y (horizontal) or x (vertical)
    };
    const Case cases[] = {
        {true, 1000, 0, 4, 0, 110, 220},  {true, 1000, 0, 3, 0, 110, 0},
        {true, 1000, 0, 4, 500, 610, 720}, {false, 0, 500, 2, 0, 6, 21},
        {false, 0, 500, 4, 0, 6, -9},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.horizontal << " side " << c.side << " origin " << c.origin);
        view.m_verticalOrigin = c.origin;
        const GraphicPtr g = c.horizontal ? view.AddHorizontalDimension(0, 0, c.x2, c.y2, c.side, -1.0, "", "")
                                          : view.AddVerticalDimension(0, 0, c.x2, c.y2, c.side, -1.0, "", "");
        ASSERT_TRUE(g);
        EXPECT_EQ(g->ClassName(), "TCW25DimLin");
        EXPECT_EQ(g->Layer(), "quote");
        ASSERT_EQ(g->vertices().size(), 6);
        const auto &v = g->vertices();
        if (c.horizontal) {
            EXPECT_DOUBLE_EQ(v[1].y, c.pointAt);
            EXPECT_DOUBLE_EQ(v[2].y, c.pointAt);
            EXPECT_DOUBLE_EQ(v[2].x, 1000);
            EXPECT_DOUBLE_EQ(v[3].y, c.lineAt);
            EXPECT_DOUBLE_EQ(v[4].x, 500);
            EXPECT_EQ(v[1].flags, flagsFrom("FFFTTF"));
        } else {
            EXPECT_DOUBLE_EQ(v[1].x, c.pointAt);
            EXPECT_DOUBLE_EQ(v[2].x, c.pointAt);
            EXPECT_DOUBLE_EQ(v[2].y, 500 + c.origin);
            EXPECT_DOUBLE_EQ(v[3].x, c.lineAt);
            EXPECT_DOUBLE_EQ(v[4].y, 250 + c.origin);
            EXPECT_EQ(v[1].flags, flagsFrom("FTFTTF"));
        }
        EXPECT_EQ(v[4].flags, flagsFrom(c.horizontal ? "FTFTFT" : "FTFTFF"));
        EXPECT_FALSE(g->properties().Has("$DIMVALUE"));
        EXPECT_FALSE(g->properties().Has("$DIMPREFIX"));
    }
    // No length, no dimension; an aligned one is drawn all the same.
    const int count = d->graphics().Count();
    EXPECT_FALSE(view.AddHorizontalDimension(5, 0, 5, 100, 4, -1.0, "", ""));
    EXPECT_FALSE(view.AddVerticalDimension(0, 5, 100, 5, 2, -1.0, "", ""));
    EXPECT_EQ(d->graphics().Count(), count);
    EXPECT_TRUE(view.AddAlignedDimension(5, 5, 5, 5, 0, -1.0, "", ""));
    // Aligned and top dimensions: the line 110 above the first point (100 in
    // the structure mode), its vertex raised off the plane.
    view.m_verticalOrigin = 40;
    const GraphicPtr aligned = view.AddAlignedDimension(0, 0, 300, 400, 4, -1.0, "", "");
    EXPECT_DOUBLE_EQ(aligned->vertices()[0].x, 150);
    EXPECT_DOUBLE_EQ(aligned->vertices()[0].y, 240);
    EXPECT_DOUBLE_EQ(aligned->vertices()[3].y, 150);
    EXPECT_DOUBLE_EQ(aligned->vertices()[3].z, 1.0);
    EXPECT_DOUBLE_EQ(view.AddTopDimension(0, 0, 300, 400, 0, -1.0, "", "")->vertices()[3].y, 150);
    view.m_structureMode = true;
    EXPECT_DOUBLE_EQ(view.AddTopDimension(0, 0, 300, 400, 0, -1.0, "", "")->vertices()[3].y, 140);
    view.m_structureMode = false;
    view.m_verticalOrigin = 0;
    // A layer and a prefix given.
    const GraphicPtr p = view.AddHorizontalDimension(0, 0, 10, 0, 4, -1.0, "SEZIONI", "L=");
    EXPECT_EQ(p->Layer(), "SEZIONI");
    EXPECT_EQ(p->properties().Value("$DIMPREFIX").toString(), "L=");
    // A layer the drawing has not.
    EXPECT_THROW(view.AddHorizontalDimension(0, 0, 10, 0, 4, -1.0, "NOPE", ""), CadError);
}

TEST_F(DrawingOpsTest, AValueIsShownRoundedOnlyWhenPositive)
{
    using Add = GraphicPtr (CProduzioneDwgBase::*)(double, double, double, double, int, double, const QString &,
                                                   const QString &);
    struct Case {
        Add add;
        double value;
        QVariant shown;
        QString info;
    };
    const Case cases[] = {
        {&CProduzioneDwgBase::AddHorizontalDimension, 1234.4, 1234.0, "1234"},
        {&CProduzioneDwgBase::AddAlignedDimension, 1234.4, 1234.0, "1234"},
        {&CProduzioneDwgBase::AddVerticalDimension, 1234.4, 1234.4, "1234"},
        {&CProduzioneDwgBase::AddHorizontalDimension, 1234.6, 1235.0, "1235"},
        {&CProduzioneDwgBase::AddHorizontalDimension, -1.0, QVariant(), ""},
        {&CProduzioneDwgBase::AddVerticalDimension, 0.0, QVariant(), ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value);
        const GraphicPtr g = (view.*c.add)(0, 0, 300, 400, 4, c.value, "", "");
        ASSERT_TRUE(g);
        if (!c.shown.isValid()) {
            EXPECT_FALSE(g->properties().Has("$DIMVALUE"));
            EXPECT_FALSE(g->properties().Has("Info"));
            continue;
        }
        const QVariant shown = g->properties().Value("$DIMVALUE");
        EXPECT_EQ(typeOf(shown), QMetaType::Double);
        EXPECT_DOUBLE_EQ(shown.toDouble(), c.shown.toDouble());
        EXPECT_EQ(g->properties().Value("Info").toString(), c.info);
    }
}

TEST_F(DrawingOpsTest, TheDimensionStyleKeepsItsValueTypes)
{
    const GraphicPtr g = view.AddHorizontalDimension(0, 0, 10, 0, 4, -1.0, "", "");
    const Properties &p = g->properties();
    // Without a unit the drawing's text height.
    EXPECT_DOUBLE_EQ(p.Value("$DIMTXT").toDouble(), 30.0);
    EXPECT_DOUBLE_EQ(p.Value("$DIMGAP").toDouble(), 7.5);
    EXPECT_DOUBLE_EQ(p.Value("$DIMASZ").toDouble(), 10.0);
    EXPECT_EQ(p.Value("TextFont").toString(), "Arial");
    EXPECT_EQ(p.Value("$DIMPOST").toString(), " ");
    for (const char *name : {"$DIMAUN", "$DIMTAD", "$DIMZIN", "$DIMTIX"})
        EXPECT_EQ(typeOf(p.Value(name)), QMetaType::Short) << name;
    for (const char *name : {"$DIMTIH", "$DIMTOH", "PenColor", "$DIMCLRT", "$DIMCLRE", "$DIMCLRD"})
        EXPECT_EQ(typeOf(p.Value(name)), QMetaType::Int) << name;
    EXPECT_EQ(p.Value("$DIMZIN").toInt(), 12);
    EXPECT_EQ(p.Value("PenColor").toInt(), -3);
}

TEST_F(DrawingOpsTest, LeadersOfKindOneAndTwo)
{
    const GraphicPtr one = view.AddLeaderDimension(100, 0, 102, 300, "7", 30.0, 1, "SEZIONI");
    const GraphicPtr two = view.AddLeaderDimension(100, 0, 102, 300, "7", 30.0, 2, "");
    ASSERT_TRUE(one && two);
    EXPECT_EQ(one->ClassName(), "TCW25DimLead");
    EXPECT_EQ(one->Layer(), "SEZIONI");
    EXPECT_EQ(two->Layer(), "quote");
    // Arrow end and text end, both 110 up.
    EXPECT_DOUBLE_EQ(one->vertices()[2].x, 100);
    EXPECT_DOUBLE_EQ(one->vertices()[2].y, 110);
    EXPECT_DOUBLE_EQ(one->vertices()[0].y, 410);
    const Properties &p1 = one->properties(), &p2 = two->properties();
    EXPECT_EQ(typeOf(p1.Value("$DIMTBST")), QMetaType::Short);
    EXPECT_EQ(p1.Value("$DIMTBST").toInt(), 1);
    EXPECT_EQ(p2.Value("$DIMTBST").toInt(), 0);
    for (const char *name : {"$DIMBLK1", "$DIMBLK2", "$DIMALTZ", "$DIMTBSZ"}) {
        EXPECT_TRUE(p1.Has(name)) << name;
        EXPECT_FALSE(p2.Has(name)) << name;
    }
    // The kind-1 text settings replace the style's; kind 2 keeps the style's.
    EXPECT_EQ(typeOf(p1.Value("$DIMTIH")), QMetaType::Short);
    EXPECT_EQ(p1.Value("$DIMTIH").toInt(), 1);
    EXPECT_EQ(p1.Value("$DIMTIX").toInt(), 0);
    EXPECT_EQ(typeOf(p2.Value("$DIMTIH")), QMetaType::Int);
    EXPECT_EQ(p2.Value("$DIMTIX").toInt(), 1);
    EXPECT_EQ(p2.Value("$DIMVALUE").toString(), "7");
    EXPECT_EQ(p2.Value("Info").toString(), "7");
    EXPECT_DOUBLE_EQ(p2.Value("$DIMCLRD").toDouble(), -3.0);
    EXPECT_EQ(typeOf(p2.Value("$DIMCLRD")), QMetaType::Double);
    // A layer the drawing has not: said, and the leader is drawn all the same.
    EXPECT_TRUE(view.AddLeaderDimension(0, 0, 2, 10, "x", 30.0, 1, "NOPE"));
    EXPECT_EQ(boxes.texts(), QStringList{"Problema con layer NOPE"});
}

TEST_F(DrawingOpsTest, DoubleLinesTakeTheFormOfTheEngineVersion)
{
    struct Case {
        QString version;
        bool twoLines;
    };
    for (const Case &c : {Case{"16.0", false}, Case{"9.5", false}, Case{"17.1", true}, Case{"2019", true}}) {
        SCOPED_TRACE(c.version.toStdString());
        d->graphics().Clear();
        CProduzioneDwgBase::engine().application->SetVersion(c.version);
        const GraphicPtr g = view.AddDoubleLine(0, 100, 500, 100, 40, "PROFILI");
        ASSERT_TRUE(g);
        ASSERT_EQ(d->graphics().Count(), 1);
        if (!c.twoLines) {
            EXPECT_EQ(g->ClassName(), "TCW25DblLine");
            EXPECT_DOUBLE_EQ(g->properties().Value("$DLINEWID").toDouble(), 40);
            EXPECT_EQ(typeOf(g->properties().Value("$DLINEALG")), QMetaType::Short);
            EXPECT_EQ(g->Layer(), "PROFILI");
            continue;
        }
        EXPECT_EQ(g->kind(), Kind::BlockInsert);
        EXPECT_EQ(g->blockName, "dblline0100500100");
        const BlockPtr block = d->blocks().Item("dblline0100500100");
        ASSERT_TRUE(block);
        ASSERT_EQ(block->graphics().Count(), 2);
        QList<double> ys;
        for (const GraphicPtr &line : block->graphics().list()) {
            EXPECT_EQ(line->Layer(), "PROFILI");
            EXPECT_EQ(line->properties().Value("PenColor").toInt(), -3);
            EXPECT_DOUBLE_EQ(line->vertices()[0].x, 0);
            EXPECT_DOUBLE_EQ(line->vertices()[1].x, 500);
            ys << line->vertices()[0].y << line->vertices()[1].y;
        }
        EXPECT_EQ(ys, (QList<double>{80, 80, 120, 120}));
        EXPECT_EQ(d->selection().Count(), 0);
        // Drawn again, it takes the same block.
        EXPECT_EQ(view.AddDoubleLine(0, 100, 500, 100, 40, "PROFILI")->blockName, "dblline0100500100");
    }
    // Two-line form: a layer the drawing has not draws nothing.
    d->graphics().Clear();
    EXPECT_FALSE(view.AddDoubleLine(0, 0, 0, 300, 40, "NOPE"));
    EXPECT_EQ(d->graphics().Count(), 0);
    EXPECT_TRUE(boxes.texts().isEmpty());
    // Single-graphic form: an empty layer is not set; an absent one is said.
    CProduzioneDwgBase::engine().application->SetVersion("16.0");
    EXPECT_EQ(view.AddDoubleLine(0, 0, 0, 300, 40, "")->Layer(), "0");
    EXPECT_TRUE(boxes.texts().isEmpty());
    EXPECT_TRUE(view.AddDoubleLine(0, 0, 0, 300, 40, "NOPE"));
    EXPECT_EQ(boxes.texts(), QStringList{"Layer NOPE non trovato"});
}

TEST_F(DrawingOpsTest, DoubleLinesSharingABlockNameStandEachWhereAndAsWideAsAsked)
{
    // The block of a double line is named by its ends in whole millimetres:
    // another pair of that name (another width, another layer, ends that
    // round alike) takes a block of its own; the same pair again the first.
    CProduzioneDwgBase::engine().application->SetVersion("2019");
    struct Case {
        double y, width;
        const char *layer;
        const char *block;
        double lower, upper;  // the y of the block's two lines
    };
    const Case cases[] = {
        {100, 40, "PROFILI", "dblline0100500100", 80, 120},
        {100, 20, "PROFILI", "dblline0100500100_2", 90, 110},
        {100, 40, "int", "dblline0100500100_3", 80, 120},
        {99.6, 40, "PROFILI", "dblline0100500100_4", 79.6, 119.6},
        {100, 20, "PROFILI", "dblline0100500100_2", 90, 110},
        {100, 40, "PROFILI", "dblline0100500100", 80, 120},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.y << " " << c.width << " " << c.layer);
        const GraphicPtr g = view.AddDoubleLine(0, c.y, 500, c.y, c.width, c.layer);
        ASSERT_TRUE(g);
        EXPECT_EQ(g->blockName, c.block);
        EXPECT_EQ(g->Layer(), c.layer);
        const BlockPtr block = d->blocks().Item(g->blockName);
        ASSERT_TRUE(block);
        ASSERT_EQ(block->graphics().Count(), 2);
        for (const GraphicPtr &line : block->graphics().list())
            EXPECT_EQ(line->Layer(), c.layer);
        const Box b = g->BoundingBox();
        EXPECT_DOUBLE_EQ(b.minY, c.lower);
        EXPECT_DOUBLE_EQ(b.maxY, c.upper);
        EXPECT_DOUBLE_EQ(b.minX, 0);
        EXPECT_DOUBLE_EQ(b.maxX, 500);
        EXPECT_EQ(d->selection().Count(), 0);
    }
    int doubleLineBlocks = 0;
    for (int i = 0; i < d->blocks().Count(); ++i)
        doubleLineBlocks += d->blocks().Item(i)->Name().startsWith("dblline") ? 1 : 0;
    EXPECT_EQ(doubleLineBlocks, 4);
    EXPECT_EQ(d->graphics().Count(), int(std::size(cases)));
}

TEST_F(DrawingOpsTest, DashedLines)
{
    const GraphicPtr g = view.AddDashedLine(0, 0, 100, 50, "PROFILI");
    ASSERT_TRUE(g);
    EXPECT_EQ(g->Layer(), "PROFILI");
    EXPECT_EQ(g->properties().Value("PENSTYLE").toString(), "DASHED");
    EXPECT_DOUBLE_EQ(g->properties().Value("PENSCALE").toDouble(), 0.05);
    EXPECT_EQ(typeOf(g->properties().Value("PenColor")), QMetaType::Int);
    EXPECT_DOUBLE_EQ(g->vertices()[1].y, 50);
    // A name the layers refuse.
    EXPECT_FALSE(view.AddDashedLine(0, 0, 100, 50, "PRO|FILI"));
    EXPECT_EQ(boxes.texts(), QStringList{"Errore in drawcubostruttura su layer PROFILI"});
    // A name they take but do not have.
    EXPECT_THROW(view.AddDashedLine(0, 0, 100, 50, "NOPE"), CadError);
}

TEST_F(DrawingOpsTest, TheWindowSelectionSkipsFixedLayersMirroredAndOtherSections)
{
    const auto line = [&](const QString &layer) {
        const GraphicPtr g = d->graphics().AddLine(10, 10, 0, 90, 90, 0);
        g->SetLayer(layer);
        return g;
    };
    const GraphicPtr fixed = line("QUOTE");
    const GraphicPtr dims = line("quote");
    const GraphicPtr mirrored = line("int");
    mirrored->properties().Add("Mirror", 1);
    const GraphicPtr other = line("int");
    other->properties().Add("IDSECTION", 7);
    const GraphicPtr outside = d->graphics().AddLine(10, 10, 0, 190, 90, 0);
    // A group is measured by its members.
    const GraphicPtr group = d->graphics().AddGraphic();
    group->members().append(std::make_shared<Graphic>(Kind::Line));
    group->members()[0]->AddVertex(20, 20, 0);
    group->members()[0]->AddVertex(80, 30, 0);
    group->properties().Set("Info", "Gruppo 3");

    struct Case {
        double x1, x2;
        bool markMirror;
        int section;
        QList<GraphicPtr> taken;
    };
    const Case cases[] = {
        {0, 100, false, -1, {dims, mirrored, other, group}},
        {0, 100, true, -1, {dims, other, group}},
        {0, 100, false, 3, {dims, mirrored, group}},
        {0, 100, false, 7, {dims, mirrored, other, group}},
        {100, 0, false, -1, {}},
        {0, 0, false, -1, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.x1 << "-" << c.x2 << " mirror " << c.markMirror << " section "
                                        << c.section);
        view.SelectGraphicsInWindow(c.x1, c.x1 == c.x2 ? 0 : 0, c.x2, c.x1 == c.x2 ? 0 : 100, c.markMirror,
                                    c.section);
        QList<GraphicPtr> taken;
        for (int i = 0; i < d->selection().Count(); ++i)
            taken.append(d->selection().Item(i));
        EXPECT_EQ(taken, c.taken);
        if (c.markMirror)
            for (const GraphicPtr &g : c.taken)
                EXPECT_EQ(g->properties().Value("Mirror").toInt(), 1);
    }
    EXPECT_FALSE(fixed->IsSelected());
    EXPECT_FALSE(outside->properties().Has("Mirror"));
    // A second mirror pass leaves the marked ones alone.
    view.SelectGraphicsInWindow(0, 0, 100, 100, true, -1);
    EXPECT_EQ(d->selection().Count(), 0);
}

TEST_F(DrawingOpsTest, TheSelectionIsMirroredMovedAndTurnedAboutItsCentre)
{
    const GraphicPtr span = d->graphics().AddLine(100, 0, 0, 300, 40, 0);
    const GraphicPtr inner = d->graphics().AddLine(120, 10, 0, 150, 30, 0);
    span->Select();
    inner->Select();
    view.MirrorSelection(true);
    EXPECT_DOUBLE_EQ(inner->vertices()[0].x, 280);
    EXPECT_DOUBLE_EQ(inner->vertices()[1].x, 250);
    EXPECT_DOUBLE_EQ(inner->vertices()[0].y, 10);
    view.MirrorSelection(false);
    EXPECT_DOUBLE_EQ(inner->vertices()[0].y, 30);
    EXPECT_DOUBLE_EQ(inner->vertices()[0].x, 280);
    view.MoveSelection(-100, 5);
    EXPECT_DOUBLE_EQ(span->vertices()[0].x, 200);
    EXPECT_DOUBLE_EQ(span->vertices()[1].x, 0);
    EXPECT_DOUBLE_EQ(span->vertices()[1].y, 5);
    // A quarter turn about (100, 25): the 200 x 40 box becomes 40 x 200.
    const Box b = view.RotateSelection(M_PI / 2);
    EXPECT_NEAR(b.minX, 80, 1e-9);
    EXPECT_NEAR(b.maxX, 120, 1e-9);
    EXPECT_NEAR(b.minY, -75, 1e-9);
    EXPECT_NEAR(b.maxY, 125, 1e-9);
}

TEST_F(DrawingOpsTest, CadObjectRecordsTakeTheirLayerPenAndSection)
{
    view.m_verticalOrigin = 1000;
    const auto record = [](int kind, double x1, double y1, double x2, double y2, double pen = 0.0,
                           double scale = -1.0) {
        infoOggettiCad r;
        r.tipo = kind;
        r.x1 = x1;
        r.y1 = y1;
        r.x2 = x2;
        r.y2 = y2;
        r.valoreA = pen;
        r.valoreB = scale;
        r.posSezione = 4;
        return r;
    };
    // A line from the module origin (100, 50) on "int"; dashed with the default scale.
    infoOggettiCad line = record(1, 0, 0, 200, 0, 2.0, 0.0);
    line.layer.clear();
    GraphicPtr g = view.DrawCadObject(line, 100, nullptr, 0, 50);
    ASSERT_TRUE(g);
    EXPECT_EQ(g->Layer(), "int");
    EXPECT_DOUBLE_EQ(g->vertices()[0].x, 100);
    EXPECT_DOUBLE_EQ(g->vertices()[0].y, 1050);
    EXPECT_DOUBLE_EQ(g->properties().Value("PENSCALE").toDouble(), 0.5);
    EXPECT_FALSE(g->properties().Has("PenWidth"));
    EXPECT_EQ(g->properties().Value("IDSECTION"), QVariant(4));
    EXPECT_EQ(g->properties().Value("PenColor").toInt(), -3);
    // Another pen code on a line is its width.
    g = view.DrawCadObject(record(1, 0, 0, 200, 0, 5.0), 0, nullptr, 0, 0);
    EXPECT_DOUBLE_EQ(g->properties().Value("PenWidth").toDouble(), 5.0);
    // A dashed rectangle of width 300; the figures' pens.
    g = view.DrawCadObject(record(2, 10, 0, 300, 80, 2.0, 0.0), 0, nullptr, 0, 0);
    EXPECT_DOUBLE_EQ(g->BoundingBox().maxX, 310);
    EXPECT_DOUBLE_EQ(g->BoundingBox().maxY, 1080);
    EXPECT_DOUBLE_EQ(g->properties().Value("PENSCALE").toDouble(), 0.2);
    EXPECT_EQ(g->properties().Value("PenWidth").toInt(), -3);
    g = view.DrawCadObject(record(3, 0, 0, 30, 40), 0, nullptr, 0, 0);
    EXPECT_EQ(g->kind(), Kind::Circle);
    EXPECT_DOUBLE_EQ(g->radius, 50);
    infoOggettiCad square = record(8, 0, 0, 100, 100);
    square.valoreC = 50;
    g = view.DrawCadObject(square, 0, nullptr, 0, 0);
    EXPECT_EQ(g->kind(), Kind::Polyline);
    EXPECT_TRUE(g->closed);
    EXPECT_EQ(g->vertices().size(), 4);
    g = view.DrawCadObject(record(13, 0, 0, 200, 100), 0, nullptr, 0, 0);
    EXPECT_EQ(g->kind(), Kind::Ellipse);
    EXPECT_DOUBLE_EQ(g->BoundingBox().maxX, 200);
    EXPECT_DOUBLE_EQ(g->BoundingBox().minY, 1000);
    // A double line stands on "int" whatever the record says.
    infoOggettiCad dbl = record(10, 0, 0, 500, 0, 40.0);
    dbl.layer = "PROFILI";
    g = view.DrawCadObject(dbl, 0, nullptr, 0, 0);
    ASSERT_TRUE(g);
    EXPECT_EQ(g->blockName, "dblline010205001020");
    EXPECT_EQ(g->properties().Value("$DLINECS").toInt(), 1);
    EXPECT_EQ(typeOf(g->properties().Value("$DLINECE")), QMetaType::Short);
    EXPECT_EQ(d->blocks().Item(g->blockName)->graphics().Item(0)->Layer(), "int");

    // Dimensions and leaders give no graphic back; they carry the section.
    const int before = d->graphics().Count();
    infoOggettiCad five = record(5, 10, 0, 300, 500, 2.0, -1.0);
    five.valoreC = 500;
    for (const infoOggettiCad &r : {record(4, 10, 0, 10, 500, 2.0), record(4, 0, 0, 300, 0, 4.0), five,
                                    record(6, 10, 0, 10, 500, 2.0), record(7, 0, 0, 300, 0, 4.0),
                                    record(12, 0, 0, 300, 100), record(11, 0, 0, 50, 50, 10.0, 2.0)})
        EXPECT_FALSE(view.DrawCadObject(r, 0, nullptr, 0, 0)) << r.tipo;
    // Kind 5 with y2 = y3 draws two; the rest one each.
    ASSERT_EQ(d->graphics().Count(), before + 8);
    QList<int> vertical;
    for (int i = before; i < before + 7; ++i) {
        const GraphicPtr dim = d->graphics().Item(i);
        EXPECT_EQ(dim->properties().Value("IDSECTION"), QVariant(4)) << i;
        vertical.append(dim->vertices()[1].x == dim->vertices()[2].x ? 1 : 0);
    }
    EXPECT_EQ(vertical, (QList<int>{1, 0, 1, 1, 1, 0, 0}));
    EXPECT_EQ(d->graphics().Item(before + 7)->ClassName(), "TCW25DimLead");
    // The record's leader stands where it was recorded, over the vertical origin.
    EXPECT_DOUBLE_EQ(d->graphics().Item(before + 7)->vertices()[2].y, 1050);
    EXPECT_DOUBLE_EQ(d->graphics().Item(before + 7)->vertices()[0].x, 50);
    EXPECT_DOUBLE_EQ(d->graphics().Item(before + 7)->vertices()[0].y, 1000);
    EXPECT_EQ(d->graphics().Item(before + 7)->properties().Value("$DIMTBST").toInt(), 0);
    EXPECT_FALSE(d->graphics().Item(before + 7)->properties().Has("IDSECTION"));

    // An unknown kind draws nothing; an absent layer is said.
    EXPECT_FALSE(view.DrawCadObject(record(99, 0, 0, 1, 1), 0, nullptr, 0, 0));
    infoOggettiCad lost = record(1, 0, 0, 1, 1);
    lost.layer = "NOPE";
    EXPECT_FALSE(view.DrawCadObject(lost, 0, nullptr, 0, 0));
    EXPECT_EQ(boxes.texts(), QStringList{"Layer NOPE non trovato"});
}

TEST_F(DrawingOpsTest, TextsOnTheDimensionLayer)
{
    view.AddNumberText(10, 20, 0, 1234.6, 0.0);
    view.AddText(5, 6, 0, 0, 0, 2, "A");
    view.AddFreeText(100, 200, 0, 0, 0, 0, "libero", 25, 2.0, 10, 20, 50, 60, true);
    const QList<GraphicPtr> texts = onLayer("quote");
    ASSERT_EQ(texts.size(), 3);
    EXPECT_EQ(texts[0]->text, "1235");
    EXPECT_DOUBLE_EQ(texts[0]->height, 30.0);
    EXPECT_EQ(texts[1]->text, "A");
    EXPECT_DOUBLE_EQ(texts[1]->height, 50.0);
    // (x s + ox - cx s, y s + oy - cy s), height the whole part of 25 x 2.
    EXPECT_DOUBLE_EQ(texts[2]->vertices()[0].x, 110);
    EXPECT_DOUBLE_EQ(texts[2]->vertices()[0].y, 300);
    EXPECT_DOUBLE_EQ(texts[2]->height, 50);
    for (const GraphicPtr &t : texts)
        EXPECT_EQ(t->properties().Value("TextFont").toString(), "Arial");

    const GraphicPtr empty = view.AddValueDimension(0, 0, 100, 0, 0, QString());
    EXPECT_TRUE(empty->properties().Has("$DIMVALUE"));
    EXPECT_EQ(empty->properties().Value("Info").toString(), QString());
    const GraphicPtr kept = view.AddValueDimension(0, 0, 100, 0, 2, QString(QChar(0xFFFF)));
    EXPECT_FALSE(kept->properties().Has("$DIMVALUE"));
    EXPECT_DOUBLE_EQ(kept->vertices()[2].x, 104);
}

TEST_F(DrawingOpsTest, TheEngineStartsOnATemplateThatHasItsLayers)
{
    // An empty template gives an empty title block; the drawing keeps only the group.
    CProduzioneDwgBase::resetEngine();
    auto app = std::make_shared<Application>();
    CProduzioneDwgBase::engine().application = app;
    DrawingPtr empty = app->drawings().Add();
    for (const QString &l : kTemplateLayers)
        empty->layers().Add(l);
    empty->properties().Set("TileMode", 0);
    ASSERT_TRUE(view.StartCadEngineOn(empty));
    EXPECT_EQ(empty->properties().Value("TileMode"), QVariant(1));
    EXPECT_EQ(CProduzioneDwgBase::engine().drawing, empty);
    EXPECT_EQ(CProduzioneDwgBase::engine().dimensionLayer->Name(), "quote");
    EXPECT_EQ(CProduzioneDwgBase::engine().profileLayer->Name(), "PROFILI");
    ASSERT_TRUE(view.m_titleBlock);
    EXPECT_EQ(view.m_titleBlock->Name(), "Cartiglio");
    EXPECT_EQ(view.m_titleBlock->graphics().Count(), 0);
    ASSERT_EQ(empty->graphics().Count(), 1);
    EXPECT_EQ(empty->graphics().Item(0)->kind(), Kind::Group);

    // One graphic: a group of it, and the block holds it.
    DrawingPtr one = app->drawings().Add();
    for (const QString &l : kTemplateLayers)
        one->layers().Add(l);
    one->graphics().AddRectangle(0, 0, 430, 307);
    ASSERT_TRUE(view.StartCadEngineOn(one));
    ASSERT_EQ(one->graphics().Count(), 1);
    const GraphicPtr group = one->graphics().Item(0);
    EXPECT_EQ(group->kind(), Kind::Group);
    ASSERT_EQ(group->members().size(), 1);
    EXPECT_EQ(group->members()[0]->flag, 0);
    ASSERT_EQ(view.m_titleBlock->graphics().Count(), 1);
    EXPECT_DOUBLE_EQ(view.m_titleBlock->graphics().Item(0)->BoundingBox().maxX, 430);

    // A template that brings a "Cartiglio" of its own, inserted: the new
    // definition holds its graphics, not an insertion of itself.
    DrawingPtr own = app->drawings().Add();
    for (const QString &l : kTemplateLayers)
        own->layers().Add(l);
    own->blocks().Create("CARTIGLIO")->graphics().AddRectangle(0, 0, 430, 307);
    own->graphics().AddBlockInsert("CARTIGLIO", 10, 0);
    own->graphics().AddLine(0, 0, 0, 5, 5, 0);
    ASSERT_TRUE(view.StartCadEngineOn(own));
    ASSERT_EQ(view.m_titleBlock->graphics().Count(), 2);
    EXPECT_EQ(view.m_titleBlock->graphics().Item(0)->kind(), Kind::Rectangle);
    EXPECT_DOUBLE_EQ(view.m_titleBlock->graphics().Item(0)->BoundingBox().maxX, 440);
    EXPECT_EQ(own->blocks().Count(), 1);

    // A template without "TABELLA": its path is said, the engine has no drawing.
    DrawingPtr bare = app->drawings().Add();
    bare->setPath("/somewhere/Esecutivo.dxf");
    bare->layers().Add("quote");
    bare->layers().Add("PROFILI");
    EXPECT_FALSE(view.StartCadEngineOn(bare));
    EXPECT_EQ(boxes.texts(), QStringList{"/somewhere/Esecutivo.dxf"});
    EXPECT_FALSE(CProduzioneDwgBase::engine().drawing);
    EXPECT_TRUE(view.StartCadEngine());
    EXPECT_FALSE(CProduzioneDwgBase::engine().drawing);
}

TEST_F(DrawingOpsTest, CopiesOfGraphicsArraysHoldDuplicates)
{
    CGraphicArray a;
    a.append(d->graphics().AddLine(0, 0, 0, 10, 0, 0));
    a.append(d->graphics().AddCircle(0, 0, 5, 0));
    const CGraphicArray copy = a;
    ASSERT_EQ(copy.size(), 2);
    EXPECT_NE(copy[0], a[0]);
    EXPECT_EQ(copy[1]->kind(), Kind::Circle);
    copy[0]->Move(5, 0);
    EXPECT_DOUBLE_EQ(a[0]->vertices()[0].x, 0);
    QList<iGruppi> groups(1);
    groups[0].graphics = a;
    groups[0].graphics.AppendCopies(copy);
    EXPECT_EQ(groups[0].graphics.size(), 4);
    EXPECT_DOUBLE_EQ(groups[0].graphics[2]->vertices()[0].x, 5);
    // Appending one graphic keeps that graphic.
    groups[0].graphics.append(a[1]);
    EXPECT_EQ(groups[0].graphics.last(), a[1]);
}

TEST_F(DrawingOpsTest, UnderlineCodesAreStripped)
{
    EXPECT_EQ(CProduzioneDwgBase::StripUnderlineCodes("%%u%%uA%%uB%%u%%u%%u"), "AB");
    EXPECT_EQ(CProduzioneDwgBase::StripUnderlineCodes("100%"), "100%");
}

// The unit's answers to the drawing, on units of the rule's own figures.
class DrawingUnitRulesTest : public DrawingOpsTest {
protected:
    // A calculated section of a length.
    CBaseSect *section(int position, int length)
    {
        auto s = std::make_unique<CBaseSect>();
        s->m_nPosizione = position;
        s->m_nNumero = position;
        s->m_nLunghezzaStd = length;
        s->m_bCalcolata = 1;
        s->m_nTipo = 6;
        m_sections.push_back(std::move(s));
        return m_sections.back().get();
    }
    COffer unit;
    std::vector<std::unique_ptr<CBaseSect>> m_sections;
};

TEST_F(DrawingUnitRulesTest, OmegaCodesFollowTheProfileAndThePanel)
{
    view.setOffer(&unit);
    struct Case {
        int extra, panel, variant;
        const char *code;
    };
    for (const Case &c : {Case{60, 50, 0, "OM6045"}, Case{70, 50, 0, "OM7050"}, Case{50, 40, 0, "OM5050"},
                          Case{50, 25, 0, "OM5025"}, Case{60, 50, 1, "OM6045TT"}, Case{50, 40, 3, "OM6045TT"}}) {
        unit.m_profilo2 = qint16(c.extra);
        unit.m_spessorePannello = qint16(c.panel);
        unit.m_profilo7 = c.variant;
        EXPECT_EQ(view.GetOmegaCode(1, 0, 0, 0, 0), c.code);
    }
    EXPECT_EQ(view.GetOmegaLayerName(), "PROFILIOMEGA");
}

TEST_F(DrawingUnitRulesTest, TheDimensionTextHeightIsTheUnitsOrTheDrawings)
{
    view.setOffer(&unit);
    // None set: the drawing's 30, kept for the unit.
    ASSERT_EQ(unit.m_altezzaTestoQuote, 0.0);
    Properties style;
    view.SetDimensionStyle(style);
    EXPECT_DOUBLE_EQ(style.Value("$DIMTXT").toDouble(), 30.0);
    EXPECT_DOUBLE_EQ(unit.m_altezzaTestoQuote, 30.0);
    // The unit's own; the gap stays the drawing's.
    unit.m_altezzaTestoQuote = 25.0;
    view.SetDimensionStyle(style);
    EXPECT_DOUBLE_EQ(style.Value("$DIMTXT").toDouble(), 25.0);
    EXPECT_DOUBLE_EQ(style.Value("$DIMGAP").toDouble(), 7.5);
    EXPECT_DOUBLE_EQ(view.AddVerticalDimension(0, 0, 0, 10, 2, -1.0, "", "")->properties().Value("$DIMTXT").toDouble(),
                     25.0);
    // Each new dimension takes the style in force then: the unit's height,
    // the drawing's gap, as a style set on its own properties has them.
    struct Case {
        double unitHeight, drawingHeight;
    };
    for (const Case &c : {Case{25.0, 40.0}, Case{12.5, 40.0}, Case{12.5, 30.0}, Case{25.0, 30.0}}) {
        SCOPED_TRACE(testing::Message() << c.unitHeight << " " << c.drawingHeight);
        unit.m_altezzaTestoQuote = c.unitHeight;
        view.m_textHeight = c.drawingHeight;
        Properties own;
        own.Set("Layer", "quote");
        view.SetDimensionStyle(own);
        const GraphicPtr g = view.AddHorizontalDimension(0, 0, 10, 0, 4, -1.0, "", "");
        ASSERT_TRUE(g);
        EXPECT_DOUBLE_EQ(g->properties().Value("$DIMTXT").toDouble(), c.unitHeight);
        EXPECT_DOUBLE_EQ(g->properties().Value("$DIMGAP").toDouble(), 0.25 * c.drawingHeight);
        QStringList styleNames = g->properties().Names();
        styleNames.removeAll("Layer");
        QStringList ownNames = own.Names();
        ownNames.removeAll("Layer");
        EXPECT_EQ(styleNames, ownNames);
        for (const QString &name : std::as_const(ownNames))
            EXPECT_EQ(g->properties().Value(name), own.Value(name)) << name.toStdString();
    }
}

TEST_F(DrawingUnitRulesTest, SectionNumbersOfOneGroundModule)
{
    view.setOffer(&unit);
    unit.m_profilo0 = 30;
    unit.AltezzaMacchina = 1000;
    infoPannelliSezione m;
    m.sezioni = {section(1, 600), section(2, 1200)};
    m.lunghezza = 1800;
    unit.m_moduli = {m};
    d->layers().Item("QUOTEPANNELLI")->SetOff(true);
    view.DrawSectionNumbers(0.0);
    const QList<GraphicPtr> labels = onLayer("SEZIONI");
    ASSERT_EQ(labels.size(), 2);
    // Label offsets 250 and 550 after the profile offset 30 and the first section's 600.
    EXPECT_DOUBLE_EQ(labels[0]->vertices()[2].x, 280);
    EXPECT_DOUBLE_EQ(labels[1]->vertices()[2].x, 1180);
    EXPECT_DOUBLE_EQ(labels[0]->vertices()[0].x, 282);
    // No return branch: the text end at H + 130, 110 up.
    EXPECT_DOUBLE_EQ(labels[0]->vertices()[0].y, 1000 + 130 + 110);
    EXPECT_EQ(labels[0]->properties().Value("Info").toString(), "1");
    EXPECT_EQ(labels[1]->properties().Value("Info").toString(), "2");
    EXPECT_EQ(m_sections[0]->m_nNumeroEtichetta, 1);
    EXPECT_EQ(m_sections[1]->m_nNumeroEtichetta, 2);
    // The panel dimensions shown raise them by 100.
    d->graphics().Clear();
    d->layers().Item("QUOTEPANNELLI")->SetOff(false);
    view.DrawSectionNumbers(0.0);
    EXPECT_DOUBLE_EQ(onLayer("SEZIONI").at(0)->vertices()[0].y, 1000 + 230 + 110);
    // With a return branch they go below the unit.
    d->graphics().Clear();
    unit.PosRipresa = 5;
    view.DrawSectionNumbers(0.0);
    EXPECT_DOUBLE_EQ(onLayer("SEZIONI").at(0)->vertices()[2].y, -30 - 30 + 110);
    EXPECT_DOUBLE_EQ(onLayer("SEZIONI").at(0)->vertices()[0].y, -30 - 260 + 110);
}

TEST_F(DrawingUnitRulesTest, PanelLabelsAndLayoutAnswers)
{
    view.setOffer(&unit);
    unit.m_profilo0 = 20;
    infoPannelliSezione m;
    m.lunghezza = 1000;
    QList<svilPann> &panels = m.Parete(1)->pannelli;
    svilPann p;
    p.d[0] = 500;   // width
    p.d[1] = 800;   // height
    p.d[3] = 100;   // along the wall
    p.d[4] = 0;
    panels.append(p);
    svilPann none = p;
    none.d[0] = 0;
    panels.append(none);
    svilPann sheet = p;
    sheet.d[3] = 600;
    sheet.d[0] = 300.5;
    sheet.f1 = true;  // no panel...
    sheet.f2 = true;  // ...but the sheet
    panels.append(sheet);
    svilPann open = p;
    open.f1 = true;
    panels.append(open);
    unit.m_moduli = {m};
    view.m_currentX = 1000;
    view.DrawPanelLabels(1, 50);
    QStringList texts;
    for (const GraphicPtr &t : onLayer("quote"))
        texts << QStringLiteral("%1@%2,%3").arg(t->text).arg(t->vertices()[0].x).arg(t->vertices()[0].y);
    // Centre x = 100 + 250 + 20 + the current X origin 1000; y = 50 + 400 + 20 +- 25.
    EXPECT_EQ(texts, (QStringList{"1B1@1370,495", "500 x 800@1370,445", "1B3@1770.25,495",
                                  "300.5 x 800@1770.25,445", "Solo lamiera@1770.25,395"}));

    // The layout answers.
    view.m_currentX = 7;
    view.m_captionX = 0;
    view.m_rowScale = 1;
    view.ResetDrawingState();
    EXPECT_EQ(view.m_currentX, 0.0);
    EXPECT_EQ(view.m_captionX, -300.0);
    EXPECT_EQ(view.m_rowScale, 0.75);
    unit.SERIEMAC = 10;
    EXPECT_FALSE(view.HasSectionTable());
    unit.SERIEMAC = 9;
    EXPECT_TRUE(view.HasSectionTable());
    unit.VanoTecnico = 1;
    EXPECT_EQ(view.GetEndModuleOption(), 1);
    EXPECT_EQ(view.GetEndModuleX(), 0.0);
    EXPECT_EQ(view.GetDimensionPrefix(), QString());
}

// The gymnasium unit of 2026-3 in the running program, drawn into a
// drawing in memory with the template's layers.
class GymnasiumDrawingTest : public qv::test::GymnasiumTest {
protected:
    void TearDown() override
    {
        CProduzioneDwgBase::resetEngine();
        qv::test::GymnasiumTest::TearDown();
    }
    void startOnMemory()
    {
        CProduzioneDwgBase::resetEngine();
        CProduzioneDwgBase::engine().application = std::make_shared<Application>();
        d = CProduzioneDwgBase::engine().application->drawings().Add();
        for (const QString &l : kTemplateLayers)
            d->layers().Add(l);
        view = std::make_unique<CProduzioneDwgBase>(&unit());
        ASSERT_TRUE(view->StartCadEngineOn(d)) << boxes().toStdString();
        d->graphics().Clear();
    }
    DrawingPtr d;
    std::unique_ptr<CProduzioneDwgBase> view;
};

TEST_F(GymnasiumDrawingTest, WithoutTheTemplateTheEngineStartsWithoutADrawing)
{
    openGymnasium();
    // A drawings folder without "Esecutivo.dxf".
    const QString folder = QDir(m_inst->root()).filePath("disegni-vuoti");
    ASSERT_TRUE(QDir().mkpath(folder));
    qv::WriteProfileString("Path", "DisegniPath", folder + "/");
    CProduzioneDwgBase::resetEngine();
    CProduzioneDwgBase view(&unit());
    m_boxes.clear();
    EXPECT_FALSE(view.StartCadEngine());
    EXPECT_EQ(boxes(), QDir(folder).filePath("Esecutivo.dxf"));
    EXPECT_FALSE(CProduzioneDwgBase::engine().drawing);
    m_boxes.clear();
    EXPECT_TRUE(view.StartCadEngine());
    EXPECT_FALSE(CProduzioneDwgBase::engine().drawing);
    EXPECT_TRUE(boxes().isEmpty());
    qv::Settings::instance().remove("Path", "DisegniPath");
}

TEST_F(GymnasiumDrawingTest, TheUnitsSectionsAreNumberedModuleByModule)
{
    openGymnasium();
    startOnMemory();
    COffer &u = unit();
    ASSERT_TRUE(u.HasValidModules());
    ASSERT_EQ(u.m_moduli.size(), 2);
    ASSERT_EQ(u.GetProfileOffset(), 20);
    ASSERT_EQ(u.PosRipresa, -1);
    d->layers().Item("QUOTEPANNELLI")->SetOff(true);
    view->DrawSectionNumbers(0.0);
    QStringList labels;
    for (const GraphicPtr &g : d->graphics().list()) {
        EXPECT_EQ(g->Layer(), "SEZIONI");
        labels << QStringLiteral("%1@%2,%3")
                      .arg(g->properties().Value("Info").toString())
                      .arg(g->vertices()[2].x)
                      .arg(g->vertices()[0].y - u.AltezzaMacchina);
    }
    // Inspection 500 (label 200 in), separator 400 (150 in) in the first
    // module from the profile offset 20; inspection 500 and coil 550 (225
    // in) in the second, 900 + 20 further on (the two modules share the
    // junction's 20); the text ends at H + 130,
    // 110 up.
    // Each label is the section's printed number: the junction (position 3)
    // has none, so the second inspection is 3 and the coil 4, as the unit
    // view and the printout number them.
    EXPECT_EQ(labels, (QStringList{"1@220,240", "2@670,240", "3@1140,240", "4@1665,240"}));
    EXPECT_EQ(u.GetSezione(3)->m_nNumeroEtichetta, 3);
    // The end module starts where the first wet section, the coil, does:
    // after the two inspections, the separator and the junction.
    view->setOffer(&u);
    ASSERT_TRUE(COffer::IsWetSection(u.GetSezione(4)));
    EXPECT_EQ(view->GetEndModuleOption(), 0);
    EXPECT_DOUBLE_EQ(view->GetEndModuleX(), 500 + 400 + u.GetSezione(2)->GetLunghezza() + 500);
    EXPECT_TRUE(view->HasSectionTable());
    EXPECT_EQ(u.GetSezione(2)->m_nNumeroEtichetta, -1);  // the junction is in no module
}

TEST_F(GymnasiumDrawingTest, HatchesScaleWithTheUnitsNetWidth)
{
    openGymnasium();
    startOnMemory();
    COffer &u = unit();
    // The net width between the profiles, as the module's: the two 50 mm
    // panels and the width 1050 less the two 20 mm profiles.
    ASSERT_EQ(u.GetNetBaseAt(99), 2 * 50 + 1050 - 2 * 20);
    struct Case {
        double code;
        const char *pattern;
    };
    for (const Case &c : {Case{9001, "HONEYCOMB"}, Case{9000, "HONEY"}, Case{37, "ANSI37"}, Case{9002, "AR-HBONE"}}) {
        d->graphics().Clear();
        infoOggettiCad r;
        r.tipo = 9;
        r.x1 = 10;
        r.x2 = 200;
        r.y2 = 100;
        r.valoreA = c.code;
        r.posSezione = 2;
        const GraphicPtr rect = view->DrawCadObject(r, 0, nullptr, 0, 0);
        ASSERT_TRUE(rect);
        ASSERT_EQ(d->graphics().Count(), 2);
        const GraphicPtr hatch = d->graphics().Item(1);
        EXPECT_EQ(rect->kind(), Kind::Rectangle);
        EXPECT_EQ(hatch->kind(), Kind::Hatch);
        for (const GraphicPtr &g : {rect, hatch}) {
            EXPECT_EQ(g->properties().Value("BrushStyle").toString(), c.pattern);
            EXPECT_DOUBLE_EQ(g->properties().Value("BrushScale").toDouble(), 1110 / 7.0);
            EXPECT_EQ(g->properties().Value("IDSECTION"), QVariant(2));
            EXPECT_EQ(g->Layer(), "int");
        }
        EXPECT_DOUBLE_EQ(hatch->BoundingBox().maxX, 210);
        EXPECT_EQ(hatch->vertices().size(), 4);
    }
    // A layer the drawing has not, said in the user's language.
    m_boxes.clear();
    infoOggettiCad lost;
    lost.layer = "SERRANDE2";
    EXPECT_FALSE(view->DrawCadObject(lost, 0, nullptr, 0, 0));
    EXPECT_EQ(boxes(), "Layer SERRANDE2 non trovato");
    // The section extents of the drawn graphics.
    view->AddSectionExtent(d->graphics().Item(0), 0);
    view->AddSectionExtent(d->graphics().Item(0), 2);
    const qint32 *rc = u.GetSezione(1)->m_anRettangoloDwg;
    EXPECT_EQ(QList<qint32>(rc, rc + 4), (QList<qint32>{10, 0, 210, 100}));
    const GraphicPtr wider = d->graphics().AddLine(-5.7, 50, 0, 300.9, 400.2, 0);
    view->AddSectionExtent(wider, 2);
    EXPECT_EQ(QList<qint32>(rc, rc + 4), (QList<qint32>{-5, 0, 300, 400}));
    EXPECT_EQ(QList<qint32>(u.GetSezione(0)->m_anRettangoloDwg, u.GetSezione(0)->m_anRettangoloDwg + 4),
              (QList<qint32>{0, 0, 0, 0}));
}

TEST_F(GymnasiumDrawingTest, TheModulesRecordsAreDrawnOneGraphicEach)
{
    openGymnasium();
    startOnMemory();
    COffer &u = unit();
    // The production pass fills the modules' records.
    u.BuildModuleCadObjects();
    QMap<int, int> kinds;
    int figures = 0;
    for (const infoPannelliSezione &m : std::as_const(u.m_moduli)) {
        for (int i = 0; i < m.oggettiCad.size(); ++i) {
            const infoOggettiCad &r = m.oggettiCad[i];
            ++kinds[r.tipo];
            const int before = d->graphics().Count();
            const GraphicPtr g = view->DrawCadObject(r, m.posX, nullptr, i, m.posY);
            const bool figure = QList<int>{1, 2, 3, 8, 9, 10, 13}.contains(r.tipo);
            EXPECT_EQ(bool(g), figure) << r.tipo;
            if (figure) {
                ++figures;
                EXPECT_EQ(d->graphics().Count(), before + (r.tipo == 9 ? 2 : 1)) << r.tipo;
                EXPECT_EQ(g->properties().Value("IDSECTION"), QVariant(int(r.posSezione)));
                EXPECT_EQ(g->Layer(), r.tipo == 10 || r.layer.isEmpty() ? QString("int") : r.layer);
            } else {
                // A horizontal dimension without length (the coil's record
                // at x 1295) draws nothing.
                ASSERT_EQ(r.tipo, 7);
                EXPECT_EQ(d->graphics().Count(), before + (r.x1 == r.x2 ? 0 : 1));
            }
        }
    }
    EXPECT_TRUE(boxes().isEmpty()) << boxes().toStdString();
    // The sample unit's records: lines, rectangles, circles and a dimension.
    EXPECT_EQ(kinds.keys(), (QList<int>{1, 2, 3, 7}));
    EXPECT_EQ(figures, kinds[1] + kinds[2] + kinds[3]);

    // Saved, the drawing reads back in ezdxf: one entity per drawn record
    // (a circle of no radius, a mark, as a point), each with its section in
    // the program's extended data.
    QMap<QString, int> drawn;
    for (const GraphicPtr &g : d->graphics().list())
        ++drawn[g->kind() == qv::cad::Kind::Line ? "LINE"
                : g->kind() == qv::cad::Kind::Rectangle ? "LWPOLYLINE"
                : g->kind() == qv::cad::Kind::Circle ? (g->radius > 0.0 ? "CIRCLE" : "POINT")
                : g->kind() == qv::cad::Kind::Dimension ? "DIMENSION" : "OTHER"];
    const QString file = QDir(m_inst->root()).filePath(QStringLiteral("records-2026-3.dxf"));
    d->SaveAs(file);
    const qv::test::EzdxfAudit audit = qv::test::ezdxfAudit(file);
    ASSERT_TRUE(audit.read) << audit.output.toStdString();
    EXPECT_EQ(audit.errors, 0) << audit.output.toStdString();
    EXPECT_EQ(audit.fixes, 0) << audit.output.toStdString();
    const QString counted = qv::test::ezdxfRun(QStringLiteral(
        "import sys, ezdxf\n"
        "from collections import Counter\n"
        "msp = ezdxf.readfile(sys.argv[1]).modelspace()\n"
        "c = Counter(e.dxftype() for e in msp)\n"
        "tagged = sum(1 for e in msp if e.dxftype() != 'DIMENSION' and e.has_xdata('QUARVELO'))\n"
        "print(' '.join('%s=%d' % (k, c[k]) for k in sorted(c)), 'tagged=%d' % tagged)\n"), {file});
    QStringList want;
    for (auto it = drawn.cbegin(); it != drawn.cend(); ++it)
        want << QStringLiteral("%1=%2").arg(it.key()).arg(it.value());
    want << QStringLiteral("tagged=%1").arg(figures);
    EXPECT_EQ(counted.trimmed().toStdString(), want.join(QLatin1Char(' ')).toStdString());
    QFile::remove(file);
}

// A view with its caption (2026-3, 2010 x 1150 x 850 outside): only the
// module frames, no wall profile; the X origins as they were; the caption at
// the caption column (x -300), half way up the view: 850 / 2 above the base Y
// in the long view, 1150 / 2 in the plan view. Read back with ezdxf.
TEST_F(GymnasiumDrawingTest, AViewCaptionDrawsTheFramesOnlyAndItsCaptionHalfWayUp)
{
    openGymnasium();
    startOnMemory();
    COffer &u = unit();
    ASSERT_TRUE(u.HasValidModules());
    view->setOffer(&u);
    view->m_currentX = 123.0;
    view->m_secondX = 45.0;
    view->DrawViewCaption(1, 0.0);
    view->DrawViewCaption(4, 3000.0);
    EXPECT_EQ(view->m_currentX, 123.0);
    EXPECT_EQ(view->m_secondX, 45.0);
    int frames = 0;
    for (const GraphicPtr &g : d->graphics().list()) {
        EXPECT_NE(g->Layer(), QStringLiteral("OMEGA")) << "a wall profile";
        frames += g->Layer() == QStringLiteral("PROFILI") ? 1 : 0;
    }
    EXPECT_GT(frames, 0);
    const QString file = QDir(m_inst->root()).filePath(QStringLiteral("captions-2026-3.dxf"));
    d->SaveAs(file);
    const QString texts = qv::test::ezdxfRun(QStringLiteral(
        "import sys, ezdxf\n"
        "msp = ezdxf.readfile(sys.argv[1]).modelspace()\n"
        "print('|'.join('%s@%g,%g' % (e.dxf.text, e.dxf.insert.x, e.dxf.insert.y) for e in msp.query('TEXT')))\n"),
        {file});
    // The sample language's texts 43052 and 43055.
    EXPECT_EQ(texts.trimmed(), QStringLiteral("Vista lato ispezione@-300,425|Vista dall'alto@-300,3575"));
    QFile::remove(file);
    // The end views' captions: a module stands in an end view's caption
    // drawing only with its end wall on that side built with panels; the
    // module division leaves both end walls of 2026-3's two modules open
    // (the air's inlet and outlet, the junction between them), so each end
    // view's caption stands alone.
    for (int end : {0, 2}) {
        ASSERT_EQ(u.m_moduli.size(), 2);
        EXPECT_FALSE(u.m_moduli[0].pareteAttiva[end] || u.m_moduli[1].pareteAttiva[end]);
        d->graphics().Clear();
        view->DrawViewCaption(end, 0.0);
        QStringList drawn;
        for (const GraphicPtr &g : d->graphics().list())
            drawn << g->Layer();
        EXPECT_EQ(drawn.size(), 1) << drawn.join(u',').toStdString();
        EXPECT_EQ(drawn.count(QStringLiteral("PROFILI")), 0) << end;
    }
}

TEST_F(GymnasiumDrawingTest, ThePanelsOfTheInspectionSideAreLabelled)
{
    openGymnasium();
    // The coil calculated on its page, the unit priced with F3: the casing
    // is laid out in panels.
    openCoilPage();
    m_boxes.clear();
    QTest::mouseClick(page->CalcButton(), Qt::LeftButton);
    ASSERT_TRUE(coil->IsCalcolata()) << boxes().toStdString();
    QCoreApplication::processEvents();
    frame->runPriceSheet = [](CDlgPrezziSheet &sheet) {
        sheet.OnOK();
        return sheet.result();
    };
    frame->activateWindow();
    QApplication::processEvents();
    QTest::keyClick(frame, Qt::Key_F3);
    ASSERT_TRUE(unit().HasPrice()) << boxes().toStdString();
    startOnMemory();
    view->DrawPanelLabels(3, 0.0);
    QStringList texts;
    for (const GraphicPtr &t : d->graphics().list())
        texts << QStringLiteral("%1@%2,%3").arg(t->text).arg(t->vertices()[0].x).arg(t->vertices()[0].y);
    // The left wall (D) of each module: the inspection's door (496.5 x 805.5
    // net) and the rest after its joint at 500 (808.5 high), centred after
    // the profile offset 20; the second module 2 x 20 + 900 further on.
    EXPECT_EQ(texts, (QStringList{"1D1@268.25,447.75", "496.5 x 805.5@268.25,397.75", "1D2@719.25,449.25",
                                  "398.5 x 808.5@719.25,399.25", "2D1@1208.25,447.75",
                                  "496.5 x 805.5@1208.25,397.75", "2D2@1734.25,449.25",
                                  "548.5 x 808.5@1734.25,399.25"}));
}

TEST_F(GymnasiumDrawingTest, TheTitleBlockTakesTheOffersValues)
{
    openGymnasium();
    startOnMemory();
    COffer &u = unit();
    qv::WriteProfileString("Options", "UserName", "Collaudo");
    // A title block whose texts hold the printout's value codes.
    const BlockPtr block = d->blocks().Create("Cartiglio2");
    block->graphics().AddRectangle(0, 0, 430, 307);
    block->graphics().AddText("Offerta", 300, 40, 3)->properties().Set("Info", QString());
    const QStringList codes = {"/v1", "/v2", "/v7", "/v4", "/v888", "/v3", "N. /v1 rev"};
    for (int i = 0; i < codes.size(); ++i)
        block->graphics().AddText("?", 320, 10 + 5 * i, 2.5)->properties().Set("Info", codes[i]);
    const GraphicPtr title = d->graphics().AddBlockInsert("Cartiglio2", 0, 0);
    const GraphicPtr group = d->graphics().AddGraphic();
    view->m_textHeight = 30.0;
    view->FillTitleBlock(title, group);
    QStringList values;
    for (const Attribute &a : title->attributes)
        values << a.tag + "=" + a.value;
    const QString number = qv::PrintedOfferNumber(u);
    ASSERT_FALSE(number.isEmpty());
    ASSERT_FALSE(u.Cliente.isEmpty());
    EXPECT_EQ(values, (QStringList{"/v1=" + number, "/v2=" + u.DataOfferta.date().toString("dd-MM-yyyy"),
                                   "/v7=" + u.Cliente, "/v4=" + (u.Riferimento.isEmpty() ? " " : u.Riferimento),
                                   "/v888=" + (u.sigla.isEmpty() ? " " : u.sigla), "/v3=Collaudo",
                                   "/v1=N. " + number + " rev"}));
    // Each value stands where its text stood in the block.
    EXPECT_DOUBLE_EQ(title->attributes[2].y, 20);
    EXPECT_DOUBLE_EQ(title->attributes[2].height, 2.5);
    EXPECT_DOUBLE_EQ(title->attributes[6].y, 40);
    // Filled again, the same attributes take the values.
    view->FillBlockTexts(title, nullptr, group, QString());
    EXPECT_EQ(title->attributes.size(), codes.size());
    // The title block moves with its group.
    ASSERT_EQ(group->members().size(), 1);
    EXPECT_EQ(group->members()[0], title);
    EXPECT_EQ(d->graphics().Count(), 1);
    group->Move(100, 0);
    EXPECT_DOUBLE_EQ(title->attributes[0].x, 420);
    EXPECT_DOUBLE_EQ(title->BoundingBox().maxX, 530);
}

} // namespace
