/*
 * Builds CAD drawings in memory, writes them as DXF and has ezdxf read the files back, so the
 * writer is judged by another reader. Drawings come from an Application, go out through SaveAs or
 * writeDxf into a scratch folder, and return as audit counts and as JSON facts about header,
 * layers, entities and blocks. The counts in the first test follow from what everyKind adds, so
 * the two must change together. Other tests cover dimension texts, failed saves, missing blocks
 * and mirrored insertions.
 */
#include "cad/CadModel.h"
#include "CadTestDrawings.h"
#include "support/Ezdxf.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>

#include <gtest/gtest.h>

using namespace qv::cad;
using namespace qv::cad::test;

namespace {

// The pairs form a flat list in which a name is followed by its value in the next pair; only
// element 1 of a pair is read. Texts "IDSECTION", "7" give "7" for IDSECTION. The first match
// wins, and a name that is absent or stands last gives a null string.
QString xdataValue(const QJsonArray &pairs, const QString &name)
{
    for (int i = 0; i + 1 < pairs.size(); ++i)
        if (pairs[i].toArray()[1].toVariant().toString() == name)
            return pairs[i + 1].toArray()[1].toVariant().toString();
    return {};
}

// A drawing with a graphic of every kind, on layers that differ only in case.
DrawingPtr everyKind(Application &app)
{
    DrawingPtr d = app.drawings().Add();
    standardDimensionStyle(d->properties());
    // The order counts: the test expects the layer added first to keep its name in the file and
    // the second to be renamed.
    d->layers().Add("quote");
    d->layers().Add("QUOTE");
    d->layers().Add("PROFILI")->color = 1;
    d->layers().Add("TABELLA")->SetOff(true);
    d->layers().Add("int");
    Graphics &gs = d->graphics();

    GraphicPtr line = gs.AddLine(0, 0, 0, 1000, 0, 0);
    line->SetLayer("PROFILI");
    // Set as a number, but read back through xdataValue as the text "7".
    line->properties().Set("IDSECTION", 7);
    line->properties().Set("PenColor", -3);
    line->properties().Set("PenWidth", -3);
    GraphicPtr dashed = d->layers().Item("PROFILI")->AddLine(0, 50, 0, 1000, 50, 0);
    dashed->properties().Set("PENSTYLE", "DASHED");
    dashed->properties().Set("PENSCALE", 0.05);
    dashed->properties().Set("PenColor", -3);
    dashed->properties().Set("PenWidth", 2.0);
    GraphicPtr rect = d->layers().Item("int")->AddRectangle(0, 0, 400, 200);
    // With a brush the rectangle gives a HATCH besides its outline, which makes two hatches with
    // the HONEYCOMB one below.
    rect->properties().Set("BrushStyle", "ANSI37");
    // 7.0 forces a floating division, about 285.714; 2000 / 7 would give 285.
    rect->properties().Set("BrushScale", 2000 / 7.0);
    d->layers().Item("int")->AddTurnedSquare(500, 0, 600, 100, 0);
    d->layers().Item("int")->AddEllipseInBox(0, 300, 200, 400);
    d->layers().Item("int")->AddCircle(800, 300, 850, 300);
    GraphicPtr arc = gs.Add(Kind::Arc);
    arc->AddVertex(900, 300, 0);
    arc->radius = 40;
    // Angles are in radians here, a quarter turn from 0 to M_PI / 2, while DXF keeps arc angles in
    // degrees.
    arc->startAngle = 0;
    arc->endAngle = M_PI / 2;
    GraphicPtr poly = gs.Add(Kind::Polyline);
    poly->AddVertex(0, 500, 0);
    poly->AddVertex(100, 550, 0);
    poly->AddVertex(200, 500, 0);
    GraphicPtr text = gs.AddText(QStringLiteral("Qualità m³/h €"), 0, 600, 30);
    // The letters and signs beyond ASCII are the point: the test compares this text exactly after
    // the round trip.
    text->SetLayer("quote");
    GraphicPtr hatch = gs.Add(Kind::Hatch);
    for (auto [x, y] : {std::pair{1000.0, 0.0}, {1200.0, 0.0}, {1200.0, 200.0}, {1000.0, 200.0}})
        hatch->AddVertex(x, y, 0);
    hatch->properties().Set("BrushStyle", "HONEYCOMB");
    GraphicPtr solid = gs.Add(Kind::Solid);
    solid->AddVertex(0, 700, 0);
    solid->AddVertex(10, 700, 0);
    solid->AddVertex(5, 710, 0);
    gs.Add(Kind::Point)->AddVertex(5, 5, 0);

    GraphicPtr dim = horizontalDimension(*d, 0, 0, 1000, 0, 4);
    dim->SetLayer("quote");
    // The value differs on purpose from the 1000 between the points, so shown text and measured
    // length can be told apart.
    dim->properties().Set("$DIMVALUE", 1234.0);
    dim->properties().Set("Info", "1234");
    verticalDimension(*d, 0, 0, 0, 500, 2)->SetLayer("QUOTE");
    alignedDimension(*d, 0, 0, 300, 400)->SetLayer("quote");

    GraphicPtr leader = gs.AddGraphic("TCW25DimLead");
    leader->SetLayer("quote");
    for (auto [x, y] : {std::pair{282.0, 1230.0}, {282.0, 1230.0}, {280.0, 140.0}, {280.0, 1230.0},
                        {282.0, 1230.0}, {282.0, 1230.0}})
        leader->AddVertex(x, y, 0);
    leader->properties().Set("$DIMASZ", 30.0);
    leader->properties().Set("$DIMVALUE", "2");
    leader->properties().Set("$DIMTBST", qint16(0));

    // One graphic in the model, but two LINE entities in the file.
    GraphicPtr dbl = gs.AddGraphic("TCW25DblLine");
    dbl->AddVertex(0, 100, 0);
    dbl->AddVertex(500, 100, 0);
    dbl->properties().Set("$DLINEWID", 40.0);
    dbl->properties().Set("$DLINEALG", qint16(0));

    // A block with an attribute definition, and an insertion that fills it.
    BlockPtr b = d->blocks().Create("Cartiglio");
    b->graphics().AddRectangle(0, 0, 430, 307);
    GraphicPtr label = b->graphics().AddText("Offerta", 300, 20, 3);
    GraphicPtr code = b->graphics().AddText("0000", 330, 20, 3);
    // The Info name makes this text the block's attribute definition; the label, without one, is
    // plain text. The insertion's attribute must use the same "/v1" to fill it.
    code->properties().Set("Info", "/v1");
    label->properties().Set("TextFont", "Arial");
    GraphicPtr ins = gs.AddBlockInsert("Cartiglio", 2000, 0);
    // The attribute stands in drawing coordinates: 2330 is the insertion's x 2000 plus the
    // definition's 330.
    ins->attributes.append(Attribute{"/v1", "2026-46", 2330, 20, 3, 0, "0"});

    GraphicPtr group = gs.AddGraphic();
    group->properties().Set("Info", "Gruppo cartiglio");
    // Members are made on their own and appended to the group, not added to gs, yet they still
    // count among the file's LINE and TEXT entities.
    GraphicPtr m1 = std::make_shared<Graphic>(Kind::Line);
    m1->AddVertex(2000, 400, 0);
    m1->AddVertex(2430, 400, 0);
    group->members().append(m1);
    GraphicPtr m2 = std::make_shared<Graphic>(Kind::Text);
    m2->AddVertex(2000, 420, 0);
    m2->text = "Esecutivo";
    m2->height = 5;
    group->members().append(m2);
    return d;
}

} // namespace

TEST(DxfWriter, ADrawingOfEveryKindIsReadBackWholeAndPassesTheAudit)
{
    Application app;
    DrawingPtr d = everyKind(app);
    auto dir = scratchFolder();
    const QString path = dir->filePath("every.dxf");
    d->SaveAs(path);
    EXPECT_EQ(d->Path(), path);

    const qv::test::EzdxfAudit audit = qv::test::ezdxfAudit(path);
    // An unreadable file ends the test here, since the facts below would have nothing to draw on.
    ASSERT_TRUE(audit.read) << audit.output.toStdString();
    EXPECT_EQ(audit.errors, 0) << audit.output.toStdString();
    // ezdxf can repair some faults while auditing, so zero errors is not enough: nothing may have
    // needed a repair either.
    EXPECT_EQ(audit.fixes, 0) << audit.output.toStdString();

    const QJsonObject f = dxfFacts(path);
    // AC1021 is the DXF of AutoCAD 2007, whose text is UTF-8; $INSUNITS 4 means millimetres.
    EXPECT_EQ(f["header"].toObject()["$ACADVER"].toString(), "AC1021");
    EXPECT_EQ(f["header"].toObject()["$INSUNITS"].toInt(), 4);
    const QJsonObject types = f["types"].toObject();
    // Lines: two plain, two of the double line, one of the group.
    EXPECT_EQ(types["LINE"].toInt(), 5);
    // The rectangle, the turned square and the polyline; the rectangle inside the block is not
    // among them.
    EXPECT_EQ(types["LWPOLYLINE"].toInt(), 3);
    EXPECT_EQ(types["HATCH"].toInt(), 2);
    for (const char *kind : {"CIRCLE", "ARC", "ELLIPSE", "SOLID", "POINT", "LEADER", "INSERT"})
        EXPECT_EQ(types[kind].toInt(), 1) << kind;
    // The horizontal, the vertical and the aligned one; the leader is counted as LEADER.
    EXPECT_EQ(types["DIMENSION"].toInt(), 3);
    // The text, the leader's, and the group's.
    EXPECT_EQ(types["TEXT"].toInt(), 3);

    bool found = false;
    for (const QJsonValue &t : f["texts"].toArray())
        found = found || t.toObject()["text"].toString() == QStringLiteral("Qualità m³/h €");
    EXPECT_TRUE(found) << "the text comes back exactly";

    // "quote" and "QUOTE" stay two layers; the later carries the model's name.
    const QJsonObject layers = f["layers"].toObject();
    ASSERT_TRUE(layers.contains("quote"));
    ASSERT_TRUE(layers.contains("QUOTE_1"));
    // DXF layer names do not differ by case alone, so the second layer needs a new name, and the
    // LAYERNAME XDATA keeps the one the model uses.
    EXPECT_EQ(xdataValue(layers["QUOTE_1"].toObject()["xdata"].toArray(), "LAYERNAME"), "QUOTE");
    // DXF marks a layer as off by a negative colour number, so state and colour are checked
    // together: PROFILI must be on and still have colour 1.
    EXPECT_TRUE(layers["TABELLA"].toObject()["off"].toBool());
    EXPECT_FALSE(layers["PROFILI"].toObject()["off"].toBool());
    EXPECT_EQ(layers["PROFILI"].toObject()["color"].toInt(), 1);

    // The section identifier is the line's XDATA.
    bool idsection = false;
    // Two lines lie on PROFILI and only one has the identifier, so a single match is enough; for
    // the dashed one xdataValue finds nothing.
    for (const QJsonValue &x : f["xdata"].toArray())
        if (x.toObject()["type"].toString() == "LINE" && x.toObject()["layer"].toString() == "PROFILI")
            idsection = idsection || xdataValue(x.toObject()["xdata"].toArray(), "IDSECTION") == "7";
    EXPECT_TRUE(idsection);

    // The insertion carries the filled attribute; the block its definition.
    const QJsonArray inserts = f["inserts"].toArray();
    ASSERT_EQ(inserts.size(), 1);
    EXPECT_EQ(inserts[0].toObject()["attribs"].toObject()["/v1"].toString(), "2026-46");
    const QJsonArray cartiglio = f["blocks"].toObject()["Cartiglio"].toArray();
    EXPECT_TRUE(cartiglio.contains(QJsonValue("ATTDEF")));
    EXPECT_EQ(f["groups"].toArray().size(), 1);
    EXPECT_EQ(f["groups"].toArray()[0].toObject()["count"].toInt(), 2);
}

TEST(DxfWriter, TheDimensionMeasuresWhatItsPointsGive)
{
    Application app;
    DrawingPtr d = app.drawings().Add();
    standardDimensionStyle(d->properties());
    // A length factor of 10 must reach the header but leave the measurements alone: 1000 stays
    // 1000, not 10000.
    d->properties().Set("$DIMLFAC", 10.0);
    d->layers().Add("quote");
    struct Case {
        GraphicPtr dim;
        double measured;
        int dimtype;  // 0 rotated, 1 aligned
        QString text;
    };
    GraphicPtr valued = horizontalDimension(*d, 0, 0, 1000, 0, 4);
    valued->properties().Set("$DIMVALUE", 1234.0);
    GraphicPtr prefixed = verticalDimension(*d, 0, 0, 0, 500, 2);
    prefixed->properties().Set("$DIMPREFIX", "H=");
    // Shown without decimals: 1234.4 becomes 1234, and the prefix makes it "H=1234".
    prefixed->properties().Set("$DIMVALUE", 1234.4);
    GraphicPtr below = horizontalDimension(*d, 0, 0, 600, 0, 3);
    below->properties().Set("$DIMVALUE", QString());  // an empty value text shows the measurement
    // Listed in the order the dimensions enter the drawing, because the results are matched by
    // index. The aligned one measures the diagonal of 300 by 400, which is 500. In its text "<>"
    // is the DXF placeholder for the measured value.
    const Case cases[] = {
        {valued, 1000, 0, "1234"},
        {prefixed, 500, 0, "H=1234"},
        {below, 600, 0, ""},
        {alignedDimension(*d, 0, 0, 300, 400), 500, 1, "L=<>"},
    };
    // This dimension is created inside the array, so its prefix can only be set now, through the
    // shared pointer and before the file is written.
    cases[3].dim->properties().Set("$DIMPREFIX", "L=");
    auto dir = scratchFolder();
    const QString path = dir->filePath("dims.dxf");
    writeDxf(*d, path);
    const qv::test::EzdxfAudit audit = qv::test::ezdxfAudit(path);
    EXPECT_EQ(audit.errors, 0) << audit.output.toStdString();
    EXPECT_EQ(audit.fixes, 0) << audit.output.toStdString();
    const QJsonObject f = dxfFacts(path);
    EXPECT_DOUBLE_EQ(f["header"].toObject()["$DIMLFAC"].toDouble(), 10.0);
    const QJsonArray dims = f["dims"].toArray();
    ASSERT_EQ(dims.size(), 4);
    for (int i = 0; i < 4; ++i) {
        const QJsonObject dim = dims[i].toObject();
        EXPECT_NEAR(dim["measurement"].toDouble(), cases[i].measured, 1e-9) << i;
        // The low three bits hold the dimension type and the higher ones are flags: 33 & 7 gives
        // 1, aligned.
        EXPECT_EQ(dim["dimtype"].toInt() & 7, cases[i].dimtype) << i;
        EXPECT_EQ(dim["text"].toString(), cases[i].text) << i;
        // Each dimension names a block that holds its drawn picture. Lines, arrowheads and text
        // must be there even when the dimension's own text is empty.
        const QJsonArray block = f["blocks"].toObject()[dim["block"].toString()].toArray();
        EXPECT_TRUE(block.contains(QJsonValue("LINE")) && block.contains(QJsonValue("SOLID")) &&
                    block.contains(QJsonValue("TEXT")))
            << i;
    }
}

TEST(DxfWriter, AFailedSaveThrowsAndLeavesNoFile)
{
    Application app;
    DrawingPtr d = app.drawings().Add();
    d->graphics().AddLine(0, 0, 0, 10, 10, 0);
    auto dir = scratchFolder();
    // A plain file with this name makes "notAFolder/drawing.dxf" impossible to create.
    QFile block(dir->filePath("notAFolder"));
    ASSERT_TRUE(block.open(QIODevice::WriteOnly));
    block.close();
    ASSERT_TRUE(QDir(dir->path()).mkdir("target.dxf"));
    // A folder that cannot hold files, and a target that a folder stands on.
    for (const QString &path : {dir->filePath("notAFolder/drawing.dxf"), dir->filePath("target.dxf")}) {
        try {
            d->SaveAs(path);
            // Reached only when SaveAs returns normally; the loop still goes on to the other path.
            ADD_FAILURE() << "saved into " << path.toStdString();
        } catch (const CadError &e) {
            EXPECT_EQ(e.code(), CadError::FileError);
            EXPECT_TRUE(e.text().contains(path)) << e.text().toStdString();
        }
    }
    // Hidden entries are listed too, so a leftover temporary file would show. The names come
    // sorted, as the expected list is.
    EXPECT_EQ(QDir(dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList({"notAFolder", "target.dxf"}));
    EXPECT_TRUE(QDir(dir->filePath("target.dxf")).isEmpty());
    // A failed save must not record the path it was given.
    EXPECT_TRUE(d->Path().isEmpty());
}

TEST(DxfWriter, AnEmptyDrawingAndAnInsertionOfAMissingBlockMakeWholeFiles)
{
    Application app;
    auto dir = scratchFolder();
    DrawingPtr empty = app.drawings().Add();
    DrawingPtr orphan = app.drawings().Add();
    // An insertion naming a block the drawing lacks (as a read file may give).
    auto ins = std::make_shared<Graphic>(Kind::BlockInsert);
    ins->AddVertex(0, 0, 0);
    ins->blockName = "ARROWL";
    // Appended as a ready graphic, so the drawing holds a block name that nothing defines.
    orphan->graphics().Append(ins);
    for (const auto &[d, name] : {std::pair{empty, "empty.dxf"}, {orphan, "orphan.dxf"}}) {
        const QString path = dir->filePath(name);
        d->SaveAs(path);
        const qv::test::EzdxfAudit audit = qv::test::ezdxfAudit(path);
        EXPECT_TRUE(audit.read) << name;
        EXPECT_EQ(audit.errors, 0) << audit.output.toStdString();
        EXPECT_EQ(audit.fixes, 0) << audit.output.toStdString();
    }
    // The writer must supply a block of that name, so that the INSERT has something to refer to.
    EXPECT_TRUE(dxfFacts(dir->filePath("orphan.dxf"))["blocks"].toObject().contains("ARROWL"));
}

namespace {

// A mirrored insertion mirrored once more left-right and then flattened
// (the layout drawing's second side row, then the flattening before the
// title block): the file's INSERT stands where the drawing has it. The block
// is a 20 x 10 rectangle based at its corner; inserted at (100, 50) with x
// scale -1.5 it covers x 70..100, y 50..60; mirrored about x = 0 it covers
// x -100..-70, y 50..60, and the flattening leaves it there.
TEST(DxfWriter, AnInsertionMirroredAndThenFlattenedStandsWhereTheDrawingHasIt)
{
    Application app;
    DrawingPtr d = app.drawings().Add();
    auto group = std::make_shared<Graphic>(Kind::Group);
    {
        auto r = std::make_shared<Graphic>(Kind::Polyline);
        // The last point repeats the first to close the outline.
        for (const auto &[x, y] : {std::pair{0.0, 0.0}, {20.0, 0.0}, {20.0, 10.0}, {0.0, 10.0}, {0.0, 0.0}})
            r->AddVertex(x, y, 0);
        group->members().append(r);
    }
    d->blocks().Add("RETT", group, 0.0, 0.0, 0.0);
    GraphicPtr ins = d->graphics().AddBlockInsert("RETT", 100, 50, 0, -1.5, 1.0, 0.0);
    Matrix m;
    // Negates x and keeps y and z. Being diagonal, the matrix reads the same by rows or by
    // columns.
    m.Set({-1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
    ins->Transform(m);
    // Factors 1, 1, 0 flatten z and must leave x, y and the mirroring as they are.
    d->graphics().ScaleAll(1.0, 1.0, 0.0);
    // The model's own box is checked first, so a failure tells whether the transform or the writer
    // went astray.
    const Box inside = ins->BoundingBox();
    EXPECT_NEAR(inside.minX, -100, 1e-9);
    EXPECT_NEAR(inside.maxX, -70, 1e-9);
    EXPECT_NEAR(inside.minY, 50, 1e-9);
    EXPECT_NEAR(inside.maxY, 60, 1e-9);
    auto dir = scratchFolder();
    const QString path = dir->filePath("mirrored.dxf");
    writeDxf(*d, path);
    // ezdxf works out the extents from the INSERT and its block, then prints four numbers on one
    // line. If the script fails, the size check stops the test before any index is used.
    const QStringList box = qv::test::ezdxfRun(QStringLiteral(R"(
import sys, ezdxf
from ezdxf import bbox
doc = ezdxf.readfile(sys.argv[1])
b = bbox.extents(doc.modelspace().query('INSERT'))
print(b.extmin.x, b.extmax.x, b.extmin.y, b.extmax.y)
)"), {path}).split(QLatin1Char(' '));
    ASSERT_EQ(box.size(), 4);
    EXPECT_NEAR(box[0].toDouble(), -100, 1e-6);
    EXPECT_NEAR(box[1].toDouble(), -70, 1e-6);
    EXPECT_NEAR(box[2].toDouble(), 50, 1e-6);
    EXPECT_NEAR(box[3].trimmed().toDouble(), 60, 1e-6);
}

} // namespace
