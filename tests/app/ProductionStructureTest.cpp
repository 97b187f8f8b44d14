// The structure drawing of the production drawing, rule by rule, on a
// drawing in memory with the template's layers and a unit whose modules the
// test lays out: unit letters and save targets, edge scripts and profile
// placement, panel labels and machinings, the roof, wall profiles, module
// views, module records in groups and module dimensions.

#include "core/Options.h"
#include "documents/PrnGridView.h"
#include "offer/CasingRecords.h"
#include "offer/Offer.h"
#include "offer/PanelFields.h"
#include "platform/MessageBox.h"
#include "platform/Settings.h"
#include "production/ProduzioneDwgBase.h"
#include "sections/framework/BaseSect.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <utility>
#include <cmath>

using namespace qv::cad;

namespace {

const QStringList kLayers = {"quote", "QUOTEPANNELLI", "TABELLA", "PROFILI", "OMEGA", "int", "Struttura", "SEZIONI"};

class StructureTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CProduzioneDwgBase::resetEngine();
        CProduzioneDwgBase::engine().application = std::make_shared<Application>();
        d = CProduzioneDwgBase::engine().application->drawings().Add();
        for (const QString &l : kLayers)
            d->layers().Add(l);
        view.setOffer(&unit);
        ASSERT_TRUE(view.StartCadEngineOn(d));
        d->graphics().Clear();
        unit.m_profilo0 = 20;
        unit.m_spessorePannello = 50;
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
    QStringList texts() const
    {
        QStringList out;
        for (const GraphicPtr &g : d->graphics().list())
            if (g->kind() == Kind::Text)
                out << QStringLiteral("%1@%2,%3").arg(g->text).arg(g->vertices()[0].x).arg(g->vertices()[0].y);
        return out;
    }
    static svilPann panel(double x, double y, double w, double h, bool empty = false, bool sheet = false)
    {
        svilPann p;
        pann::posx(p) = x;
        pann::posy(p) = y;
        pann::x(p) = w;
        pann::y(p) = h;
        pann::bEmpty(p) = empty;
        pann::bSoloLamiera(p) = sheet;
        return p;
    }
    // A block of the drawing: a rectangle of w x h from (0, 0).
    void block(const QString &name, double w, double h)
    {
        d->blocks().Create(name)->graphics().AddRectangle(0, 0, w, h);
    }

    qv::MessageBoxRecorder boxes;
    COffer unit;
    CProduzioneDwgBase view;
    DrawingPtr d;
};

TEST_F(StructureTest, UnitPositionsAreWrittenAsLetters)
{
    const QList<QPair<int, QString>> cases = {{1, "A"},   {26, "Z"},   {27, "AA"},  {28, "AB"},
                                              {52, "AZ"}, {53, "AAA"}, {78, "AAZ"}, {0, "@"}};
    for (const auto &[n, letters] : cases)
        EXPECT_EQ(CProduzioneDwgBase::UnitLetters(n), letters) << n;
}

TEST_F(StructureTest, SaveTargetsByMode)
{
    QTemporaryDir dir(QDir::currentPath() + "/dwg-XXXXXX");
    ASSERT_TRUE(dir.isValid());
    unit.m_dwgPath = dir.path() + "/";
    unit.IDOfferRighe = 1234;
    QString folder;
    EXPECT_EQ(view.SaveDrawingTarget(0, &folder), QDir(dir.path()).filePath("TEMP/dwg1234.dxf"));
    EXPECT_TRUE(folder.isEmpty());
    EXPECT_EQ(view.SaveDrawingTarget(7), view.SaveDrawingTarget(0));

    unit.ANNO = 2025;
    unit.PROGR = 7;
    unit.RIFERIMENTO = "A/1";
    unit.IDOfferRighe = 55;
    EXPECT_EQ(view.SaveDrawingTarget(1, &folder), QDir(dir.path()).filePath("Off20257/Off20257-A-1-55.dxf"));
    EXPECT_EQ(folder, QDir(dir.path()).filePath("Off20257"));
    EXPECT_EQ(view.SaveDrawingTarget(2), view.SaveDrawingTarget(1));
    unit.Attenzione = "Vedad: lotto 2/B";
    view.SaveDrawingTarget(1, &folder);
    EXPECT_EQ(QFileInfo(folder).fileName(), "Vedad lotto 2-B");

    // The test run's file: user, letters, offer, row and supply flow.
    unit.TestAutomatico = true;
    unit.POSMACCHINA = 28;
    unit.IDOffer = 9;
    view.m_testOutputFolder = dir.path() + "/TEST/CL1/OFFERID9";
    qv::WriteProfileString("Options", "UserName", "Collaudo");
    const QString test = view.SaveDrawingTarget(2, &folder);
    EXPECT_EQ(folder, view.m_testOutputFolder + "/DWG");
    EXPECT_TRUE(QFileInfo(test).fileName().startsWith("CollaudoABCAD9-55-")) << test.toStdString();
    EXPECT_EQ(view.SaveDrawingTarget(1), QDir(dir.path()).filePath("Vedad lotto 2-B/Off20257-A-1-55.dxf"));

    // Saved: the offer folder is made; a missing drawings folder is said.
    unit.TestAutomatico = false;
    EXPECT_EQ(view.OnSaveDrawing(0, 1), 1) << boxes.texts().join('|').toStdString();
    EXPECT_TRUE(QFileInfo::exists(view.SaveDrawingTarget(1)));
    EXPECT_EQ(unit.m_dwgPath, dir.path() + "/");
    unit.m_dwgPath = dir.path() + "/missing/";
    boxes.clear();
    EXPECT_EQ(view.OnSaveDrawing(0, 1), 0);
    ASSERT_EQ(boxes.texts().size(), 1);
    EXPECT_TRUE(boxes.texts()[0].contains(QDir::toNativeSeparators(dir.path() + "/missing"))) << boxes.texts()[0].toStdString();
    EXPECT_FALSE(QFileInfo::exists(dir.path() + "/missing"));
    EXPECT_EQ(unit.m_dwgPath, dir.path() + "/missing/");
}

TEST_F(StructureTest, EdgeScriptsAndProfilePlacement)
{
    struct Case {
        const char *script;
        int code;
        QList<QList<double>> lines;  // x1, y1, x2, y2
    };
    const Case cases[] = {
        {"E;100;50", 10, {{0, 0, 0, 100}, {0, 100, 50, 150}}},
        {"E;100;50", 11, {{0, 0, 0, -100}, {0, -100, 50, -150}}},
        {"E;-30", 12, {{0, 0, 0, -30}}},
        {"E;100;-20", 15, {{0, 0, 100, 0}, {100, 0, 120, -20}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.script);
        d->graphics().Clear();
        QStringList scripts(20);
        scripts[c.code] = c.script;
        double x = 0, y = 0;
        EXPECT_TRUE(view.DrawEdgeScript(scripts, c.code, &d->graphics(), x, y, true));
        EXPECT_EQ(d->graphics().Count(), 0);
        ASSERT_TRUE(view.DrawEdgeScript(scripts, c.code, &d->graphics(), x, y, false));
        QList<QList<double>> drawn;
        for (const GraphicPtr &g : d->graphics().list())
            drawn << QList<double>{g->vertices()[0].x, g->vertices()[0].y, g->vertices()[1].x, g->vertices()[1].y};
        EXPECT_EQ(drawn, c.lines);
    }
    QStringList scripts(20);
    scripts[10] = "E 100";
    double x = 0, y = 0;
    EXPECT_FALSE(view.DrawEdgeScript(scripts, 10, &d->graphics(), x, y, true));
    // A code outside the list has no script.
    EXPECT_FALSE(view.DrawEdgeScript(scripts, 40, &d->graphics(), x, y, true));

    QList<double> a(20, 0.0);
    a[0] = 40;
    const GraphicPtr g = d->graphics().AddLine(0, 0, 0, 10, 0, 0);
    EXPECT_EQ(view.PlaceOnProfile(g, 5, 5, 4, 9, 1.5, a), QPointF(25, 5));
    EXPECT_DOUBLE_EQ(g->vertices()[0].x, 20);
    EXPECT_EQ(view.PlaceOnProfile(nullptr, 5, 5, 2, 9, 1.5, a), QPointF(5, 5));
    // A short list reads as zeros.
    EXPECT_EQ(view.PlaceOnProfile(nullptr, 5, 5, 1, 0, 1.5, {}), QPointF(5, 5));
}

TEST_F(StructureTest, PanelLabelsCrossesAndMachinings)
{
    unit.m_moduli.resize(3);
    infoPannelliSezione &M = unit.m_moduli[2];
    M.lunghezza = 1000;
    auto &front = M.pareti[0].pannelli;
    for (int i = 0; i < 4; ++i)
        front << panel(i * 250, 0, 240, 500);
    front << panel(0, 500, 0, 300, true);
    // The frame-profile flag clear: nothing.
    view.drawcubostruttura(M, 0, 1000, 0);
    EXPECT_EQ(d->graphics().Count(), 0);
    view.m_frameProfile = true;
    view.drawcubostruttura(M, 0, 1000, 0);
    const QStringList t = texts();
    ASSERT_EQ(t.size(), 8);
    EXPECT_EQ(t[6], "3A4@890,295");  // the end wall without the X offset
    EXPECT_EQ(t[7], "240 x 500@890,245");
    // The empty field of width 0: its cross and no label. The cross stands
    // over the field as its label does, inside the profiles (t = 20): from
    // (0 + 20, 500 + 20) to (0 + 20, 800 + 20).
    const QList<GraphicPtr> crosses = onLayer("PROFILI");
    ASSERT_EQ(crosses.size(), 2);
    EXPECT_DOUBLE_EQ(crosses[0]->vertices()[0].x, 20);
    EXPECT_DOUBLE_EQ(crosses[0]->vertices()[0].y, 520);
    EXPECT_DOUBLE_EQ(crosses[0]->vertices()[1].y, 820);

    // A mirrored module of a two-level unit numbers its side wall backwards.
    d->graphics().Clear();
    unit.Verticale = true;
    M.inizioRipresa = 1;
    M.lunghezza = 2000;
    auto &side = M.pareti[1].pannelli;
    for (int i = 0; i < 4; ++i)
        side << panel(i * 200, 0, 190, 700);
    side << panel(800, 0, 1200, 850.5, false, true);
    view.drawcubostruttura(M, 0, 0, 1);
    const QStringList m = texts();
    ASSERT_GE(m.size(), 2);
    EXPECT_EQ(m[0], "AAB5@620,470.25");
    EXPECT_EQ(m[1], "1200 x 850.5@620,420.25");
    EXPECT_TRUE(m.last().startsWith("Solo lamiera@")) << m.last().toStdString();
    unit.Verticale = false;

    // Machinings of the wall of the view kind.
    d->graphics().Clear();
    unit.m_profilo0 = 40;
    svilPann holed = panel(0, 0, 500, 500);
    // The shape is the machining's first value (2 rectangular, 1 round).
    lavPann rect;
    rect.tipo = 2;
    rect.id = 2;
    rect.d3 = 100;
    rect.d4 = 50;
    rect.v6 = 30;
    rect.v7 = 20;
    lavPann round = rect;
    round.tipo = 1;
    round.id = 1;
    holed.lavorazioni << rect << round;
    M.pareti[3].pannelli = {holed};
    view.m_viewKind = 3;
    view.m_verticalOrigin = 1000;
    view.DrawPanelMachinings(M, 7, 3);
    const QList<GraphicPtr> holes = onLayer("int");
    ASSERT_EQ(holes.size(), 2);
    const Box r = holes[0]->BoundingBox();
    EXPECT_EQ(QList<double>({r.minX, r.minY, r.maxX, r.maxY}), QList<double>({147, 1093, 177, 1113}));
    const Box c = holes[1]->BoundingBox();
    EXPECT_NEAR(c.minX, 132, 1e-6);
    EXPECT_NEAR(c.maxY, 1103, 1e-6);
}

TEST_F(StructureTest, RoofOutline)
{
    OptionValues.insert("SPORGENZATETTO", 100);
    unit.m_profilo0 = 30;
    unit.Costruzione = 1;
    view.DrawRoofLine(0, 1000, 2000, 1, 0);
    QList<QList<double>> lines;
    for (const GraphicPtr &g : onLayer("PROFILI"))
        lines << QList<double>{g->vertices()[0].x, g->vertices()[0].y, g->vertices()[1].x, g->vertices()[1].y};
    EXPECT_EQ(lines, (QList<QList<double>>{{-100, 2100, 1100, 2100}, {-100, 2098, -100, 1950}, {1100, 2100, 1100, 1950}}));
    for (int side : {-1, 1}) {
        d->graphics().Clear();
        view.DrawRoofLine(0, 1000, 2000, 1, side);
        const QList<GraphicPtr> g = onLayer("PROFILI");
        ASSERT_EQ(g.size(), 2) << side;
        EXPECT_DOUBLE_EQ(g[1]->vertices()[0].x, side == -1 ? -100 : 1100);
    }
    // A panel roof of a unit with TIPOST set, and the plan views: none.
    d->graphics().Clear();
    unit.Costruzione = 20;
    unit.m_profilo5 = 1;
    view.DrawRoofLine(0, 1000, 2000, 1, 0);
    unit.m_profilo5 = 0;
    unit.Costruzione = 1;
    view.DrawRoofOutline(4);
    view.DrawRoofOutline(5);
    EXPECT_EQ(d->graphics().Count(), 0);
    OptionValues.remove("SPORGENZATETTO");
}

TEST_F(StructureTest, WallProfiles)
{
    block("OM050", 40, 50);
    unit.m_moduli.resize(1);
    infoPannelliSezione &M = unit.m_moduli[0];
    M.lunghezza = 900;
    M.altezza = 800;
    infoOmega o;
    o.posXOmega = 500;
    o.lunghezza = 800;
    for (int w = 0; w < 6; ++w)
        M.pareti[w].append(o);
    // Without mirror, walls 0-3 draw nothing.
    for (int w = 0; w < 4; ++w)
        view.DrawWallOmega(w, false, 0, M, 0, 0, 1);
    EXPECT_EQ(d->graphics().Count(), 0);
    view.DrawWallOmega(4, false, 0, M, 0, 0, 1);
    ASSERT_EQ(onLayer("OMEGA").size(), 1);
    EXPECT_DOUBLE_EQ(onLayer("OMEGA")[0]->BoundingBox().minX, 500);
    // Type 7 lies 25 further left; type 2 is never drawn.
    M.pareti[5][0].tipoProfilo = 7;
    view.DrawWallOmega(5, false, 0, M, 0, 0, 1);
    EXPECT_DOUBLE_EQ(onLayer("OMEGA")[1]->BoundingBox().minX, 475);
    M.pareti[5][0].tipoProfilo = 2;
    view.DrawWallOmega(5, false, 0, M, 0, 0, 1);
    EXPECT_EQ(onLayer("OMEGA").size(), 2);
    // A wall the module has not: nothing, no failure.
    view.DrawWallOmega(9, false, 0, M, 0, 0, 1);
    // With mirror in view 0, wall 4 shows only the profiles at x 0.
    d->graphics().Clear();
    infoOmega h;
    h.orizzontale = true;
    h.lunghezza = 900;
    M.pareti[4] = {};
    M.pareti[4].append(h);
    h.posXOmega = 300;
    M.pareti[4].append(h);
    view.DrawWallOmega(4, true, 0, M, 0, 0, 0);
    EXPECT_EQ(onLayer("OMEGA").size(), 1);
    // A division-only profile of wall 4 on a panel roof: a line of 45 from yb + 45.
    d->graphics().Clear();
    infoOmega div = o;
    div.soloDivisione = true;
    M.pareti[4] = {};
    M.pareti[4].append(div);
    unit.Costruzione = 20;
    view.DrawWallOmega(4, false, 0, M, 0, 100, 1);
    const QList<GraphicPtr> l = onLayer("OMEGA");
    ASSERT_EQ(l.size(), 1);
    EXPECT_DOUBLE_EQ(l[0]->vertices()[0].y, 100 + 800 + 45);
    EXPECT_DOUBLE_EQ(l[0]->vertices()[1].y, 100 + 800);
    EXPECT_DOUBLE_EQ(l[0]->vertices()[0].x, 500 + 20);
}

TEST_F(StructureTest, ModuleViews)
{
    block("ANG20", 20, 20);
    block("OM050", 40, 50);
    unit.m_moduli.resize(1);
    infoPannelliSezione &M = unit.m_moduli[0];
    M.lunghezza = 900;
    const double w99 = unit.GetNetBaseAt(99);
    M.altezza = w99 + 200;
    M.larghezza = w99;
    M.primaSezione = 1;
    M.ultimaSezione = 1;
    infoOmega o;
    o.posXOmega = 500;
    M.pareti[4].append(o);
    // The module 200 above w99 gets a shift of 100, kept.
    view.DrawModules(1, 0, true, 940);
    EXPECT_DOUBLE_EQ(M.valore35, 100);
    EXPECT_TRUE(onLayer("OMEGA").isEmpty());
    const Box frame = d->graphics().BoundingBox();
    EXPECT_DOUBLE_EQ(frame.minX, 0);
    EXPECT_NEAR(frame.maxX, 940, 1e-6);
    // As high as the module: its height is the outer one, its frame within it.
    EXPECT_NEAR(frame.maxY, w99 + 200, 1e-6);
    EXPECT_DOUBLE_EQ(view.m_currentX, 940);
    view.DrawModules(1, 0, true, 940);
    EXPECT_DOUBLE_EQ(M.valore35, 100);
    // One module in every kind; the walls drawn only without contentOnly.
    for (int kind = 0; kind < 6; ++kind) {
        d->graphics().Clear();
        view.m_currentX = 0;
        view.DrawModules(kind, 0, false, 940);
        EXPECT_EQ(onLayer("PROFILI").isEmpty(), false) << kind;
    }
    d->graphics().Clear();
    view.m_currentX = 0;
    EXPECT_EQ(view.DrawModulesPlain(1, 0, false), 1);
    EXPECT_EQ(onLayer("OMEGA").size(), 1);
    // The two-views redraw: the modules of the view's kind, the X origins kept.
    d->graphics().Clear();
    view.m_twoViews = true;
    view.m_currentX = 123;
    view.RedrawDrawing();
    EXPECT_EQ(onLayer("OMEGA").size(), 1);
    EXPECT_EQ(view.m_currentX, 123);
    view.m_twoViews = false;
    // A module without walls is left out.
    M.pareti.clear();
    d->graphics().Clear();
    view.DrawModules(1, 0, false, 940);
    EXPECT_EQ(d->graphics().Count(), 0);
}

TEST_F(StructureTest, ModuleRecordsInGroups)
{
    block("B1", 10, 10);
    unit.m_moduli.resize(1);
    infoPannelliSezione &M = unit.m_moduli[0];
    view.m_viewKind = 4;
    const QList<QPair<int, QString>> records = {{2, "int"}, {2, "NOLAYER"}, {2, "int"}, {5, ""}};
    for (const auto &[group, layer] : records) {
        infoDwg r;
        r.nome = "B1";
        r.v12 = 4;
        r.posSezione = 1;
        r.v31 = group;
        r.testo26 = layer;
        M.disegni.append(r);
    }
    infoDwg other = M.disegni[0];
    other.v12 = 1;
    M.disegni.append(other);
    view.DrawModuleObjects(M, 0, 0, 0, false);
    EXPECT_EQ(view.m_groupNames, (QStringList{"Gruppo1", "Gruppo2"}));
    EXPECT_EQ(boxes.texts(), QStringList{"Adding block B1: Layer NOLAYER does not exist in Esecutivo.dxf ?"});
    QList<int> members;
    for (const GraphicPtr &g : d->graphics().list())
        if (g->kind() == Kind::Group) {
            members << int(g->members().size());
            for (const GraphicPtr &m : g->members())
                EXPECT_EQ(m->properties().Value("IDSECTION"), QVariant(1));
        }
    EXPECT_EQ(members, (QList<int>{2, 1}));
    // A block the library lacks is said once, whatever the number of its records.
    boxes.clear();
    M.disegni.clear();
    infoDwg lost;
    lost.nome = "NOTHERE";
    lost.v12 = 4;
    M.disegni << lost << lost;
    view.DrawModuleObjects(M, 0, 0, 0, false);
    EXPECT_EQ(boxes.texts().size(), 1) << boxes.texts().join('|').toStdString();
}

TEST_F(StructureTest, ModuleRowDimensionFollowsThePanelDimensionLayer)
{
    unit.m_moduli.resize(1);
    infoPannelliSezione &M = unit.m_moduli[0];
    CBaseSect s;
    M.sezioni << &s;
    const double n = view.GetDimensionDistance();
    const double hb = unit.GetAltezzaBasamento();
    const LayerPtr panels = d->layers().Item("QUOTEPANNELLI");
    for (int shown : {1, 0}) {
        d->graphics().Clear();
        panels->SetDisplay(shown);
        view.DrawModuleDimensions(900, 800, 0, M, 0, 1, false, false, false);
        ASSERT_EQ(d->graphics().Count(), 1);
        // The measured points of the dimension stand on its row.
        EXPECT_DOUBLE_EQ(d->graphics().Item(0)->vertices()[1].y - 110, shown ? -2 * n - hb : -n - hb);
    }
    // A module without sections has no row.
    M.sezioni.clear();
    d->graphics().Clear();
    view.DrawModuleDimensions(900, 800, 0, M, 0, 1, false, false, false);
    EXPECT_EQ(d->graphics().Count(), 0);
}

// A unit of profile type 1: its panels (50 mm, half of the unit's 2 x 50)
// stand outside the profiles at both ends of a module that starts and ends
// its row: the module of 900 with its 20 mm profiles (0 ... 940) measures
// from -50 to 990 in its row under the unit and in the row over it.
TEST_F(StructureTest, AProfileType1ModuleIsMeasuredWithItsEndPanels)
{
    unit.m_profilo5 = 1;
    unit.m_moduli.resize(1);
    infoPannelliSezione &M = unit.m_moduli[0];
    CBaseSect s;
    s.m_nPosizione = 1;
    M.sezioni << &s;
    view.DrawModuleDimensions(900, 800, 0, M, 0, 1, false, false, true);
    ASSERT_EQ(d->graphics().Count(), 2);
    for (const GraphicPtr &g : d->graphics().list()) {
        EXPECT_DOUBLE_EQ(g->vertices()[1].x, -50);
        EXPECT_DOUBLE_EQ(g->vertices()[2].x, 990);
    }
}

// On a unit whose return lies on a second level (joining at position 2),
// the length over a lower module is drawn for the modules up to the joining
// one, not for those after it.
TEST_F(StructureTest, TheLengthOverAModuleLeavesOutTheModulesAfterTheJoining)
{
    unit.Verticale = true;
    unit.PosRipresa = 1;
    unit.m_moduli.resize(1);
    infoPannelliSezione &M = unit.m_moduli[0];
    CBaseSect s;
    M.sezioni << &s;
    for (const auto &[position, dimensions] : {std::pair{1, 2}, std::pair{2, 1}, std::pair{3, 1}}) {
        d->graphics().Clear();
        s.m_nPosizione = position;
        view.DrawModuleDimensions(900, 800, 0, M, 0, 1, false, false, true);
        EXPECT_EQ(d->graphics().Count(), dimensions) << "first section at " << position;
    }
}

// The technical compartment (600 deep inside its 20 mm profiles, the
// drawing showing it alone) in the plan view: its row and, a row and two
// rows right of its end (3000 + 800 + 100 / + 200), its depth split at the
// profiles. Beyond the unit's width (its module on the far side) the row
// stands over it at 600 + 40 + 2 x 100 and the depth runs 0 ... 640; on the
// near side the depth runs -640 ... 0 and the row lies under the unit:
// -3 x 100 - 100 - 640.
TEST_F(StructureTest, TheEndModuleIsMeasuredAcrossItsDepth)
{
    unit.VanoTecnico = 1;
    unit.m_bSoloVanoTecnico = true;
    unit.m_moduli.resize(2);
    CBaseSect s;
    s.m_nPosizione = 1;
    unit.m_moduli[0].sezioni << &s;
    infoPannelliSezione &E = unit.m_moduli[1];
    E.sezioni << &s;
    E.larghezza = 600;
    E.lunghezza = 800;
    struct Case {
        double posZ, rowY, a, b;
    };
    for (const Case &c : {Case{1200, 840, 0, 640}, Case{-640, -1040, -640, 0}}) {
        SCOPED_TRACE(c.posZ);
        d->graphics().Clear();
        E.posZ = c.posZ;
        view.DrawModuleDimensions(3800, 600, 3000, E, 0, 5, false, false, false);
        QList<std::array<double, 3>> vertical;
        int rows = 0;
        for (const GraphicPtr &g : d->graphics().list()) {
            const auto &v = g->vertices();
            if (v[1].x == v[2].x) {
                vertical.append({v[1].x - 6, v[1].y, v[2].y});
            } else {
                ++rows;
                EXPECT_DOUBLE_EQ(v[1].y - 110, c.rowY);
                EXPECT_DOUBLE_EQ(v[1].x, 3000);
                EXPECT_DOUBLE_EQ(v[2].x, 3840);
            }
        }
        EXPECT_EQ(rows, 1);
        const QList<std::array<double, 3>> expected = {{3900, c.a, c.a + 20},
                                                       {3900, c.a + 20, c.b - 20},
                                                       {3900, c.b - 20, c.b},
                                                       {4000, c.a, c.b}};
        EXPECT_EQ(vertical, expected);
    }
}

} // namespace

namespace {

int darkPixels(const QImage &image, const QRect &area)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += qGray(image.pixel(x, y)) < 128;
    return n;
}

TEST_F(StructureTest, PictureCellsAtTheirOwnSizeAndNoneInACellOfAPixel)
{
    QTemporaryDir dir(QDir::currentPath() + "/cells-XXXXXX");
    ASSERT_TRUE(dir.isValid());
    QImage picture(10, 10, QImage::Format_RGB32);
    picture.fill(Qt::black);
    const QString file = dir.filePath("black.png");
    ASSERT_TRUE(picture.save(file));
    struct Case {
        QString value;
        QRectF cell;
        int dark;
    };
    const Case cases[] = {{file, QRectF(0, 0, 100, 100), 100 * 100},
                          {file + "#N", QRectF(0, 0, 100, 100), 10 * 10},
                          {file, QRectF(0, 0, 100, 1), 0},
                          {file + "#N", QRectF(0, 0, 1, 100), 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value.toStdString());
        QImage page(120, 120, QImage::Format_RGB32);
        page.fill(Qt::white);
        {
            QPainter p(&page);
            CPrnGridView::DrawPictureCell(p, c.value, c.cell);
        }
        EXPECT_EQ(darkPixels(page, page.rect()), c.dark);
    }
}

TEST_F(StructureTest, ACadCellPaintsTheSavedDrawingFittedWithoutBackground)
{
    QTemporaryDir dir(QDir::currentPath() + "/cadcell-XXXXXX");
    ASSERT_TRUE(dir.isValid());
    d->graphics().AddRectangle(0, 0, 2000, 1000)->SetLayer("PROFILI");
    d->graphics().AddLine(0, 0, 0, 2000, 1000, 0)->SetLayer("int");
    const QString file = dir.filePath("dwg7.dxf");
    d->SaveAs(file);
    QImage page(400, 300, QImage::Format_RGB32);
    page.fill(QColor(255, 230, 230));
    {
        QPainter p(&page);
        CPrnGridView::DrawCadDrawing(p, file, QRectF(100, 100, 200, 100));
        // A cell of a pixel, or a missing file: nothing.
        CPrnGridView::DrawCadDrawing(p, file, QRectF(0, 0, 1, 100));
        CPrnGridView::DrawCadDrawing(p, dir.filePath("none.dxf"), QRectF(0, 0, 100, 100));
    }
    // The cell's ground stays as it was; the diagonal is drawn inside it.
    EXPECT_EQ(page.pixelColor(5, 5), QColor(255, 230, 230));
    EXPECT_EQ(page.pixelColor(150, 110), QColor(255, 230, 230));
    EXPECT_GT(darkPixels(page, QRect(100, 100, 200, 100)), 100);
    EXPECT_EQ(darkPixels(page, QRect(0, 0, 99, 300)), 0);
}

TEST_F(StructureTest, AllViewsStackTheSixViewsWithTheirCaptions)
{
    block("ANG20", 20, 20);
    unit.m_moduli.resize(1);
    infoPannelliSezione &M = unit.m_moduli[0];
    M.lunghezza = 900;
    M.altezza = 800;
    M.larghezza = 1000;
    M.primaSezione = 1;
    M.ultimaSezione = 1;
    view.DrawAllViews();
    QStringList captions;
    for (const GraphicPtr &g : d->graphics().list())
        if (g->kind() == Kind::Text)
            captions << g->text;
    // No interface language is open here: each view is captioned by its
    // letter, A to F by view kind, in the order 0, 2, 1, 3, 4, 5.
    EXPECT_EQ(captions, (QStringList{"A", "C", "B", "D", "E", "F"}));
    // Each view above the one before.
    QList<double> ys;
    for (const GraphicPtr &g : d->graphics().list())
        if (g->kind() == Kind::Text)
            ys << g->vertices()[0].y;
    EXPECT_TRUE(std::is_sorted(ys.cbegin(), ys.cend()));
    EXPECT_TRUE(view.m_frameProfile);
}

} // namespace

namespace {

// The execution table's rows and markers, on row blocks of the test's own.
class ExecutiveTableTest : public StructureTest {
protected:
    void SetUp() override
    {
        StructureTest::SetUp();
        rows.resize(3);
        const QList<QPair<QString, QString>> named = {{"21", "UTA.CAR2"}, {"10", "FILTRO"}, {"4", "BATT"}};
        for (int i = 0; i < 3; ++i) {
            rows[i].prezzataCodice = true;
            rows[i].formulaMateriale = named[i].first;
            rows[i].nome = named[i].second;
        }
        CBaseSect::s_configurationRows = [this](const CBaseSect *) { return &rows; };
        // Row blocks of heights 20 and 35: the position, the description
        // and a value code among words.
        rowBlock("UTA", 20);
        rowBlock("FILTRO_CAR", 35);
        // BATT_CAR is left out: the installation lacks it.
        for (const QString &marker : {QStringLiteral("SX"), QStringLiteral("DX")})
            d->blocks().Create(marker)->graphics().AddRectangle(0, 0, 10, 5);
        unit.SERIEMAC = 1;
        unit.NumeroMacchina = 105;
        for (int t : {21, 10, 26, 4}) {
            auto *s = new CBaseSect;
            s->m_nTipo = t;
            unit.InsertSezione(unit.GetNumSezioni(), s);
        }
        // Positions and printed numbers as the unit gives them.
        unit.RenumSection(false);
    }
    void TearDown() override
    {
        unit.RemoveAllSezioni();
        CBaseSect::s_configurationRows = CBaseSect::DefaultConfigurationRows();
        StructureTest::TearDown();
    }
    void rowBlock(const QString &name, double h)
    {
        const BlockPtr b = d->blocks().Create(name);
        b->graphics().AddRectangle(0, 0, 120, h);
        double x = 2;
        for (const QString &code : {QStringLiteral("/d0"), QStringLiteral("Dp /v80000 Pa")}) {
            const GraphicPtr t = b->graphics().AddText(code, x, 2, 3);
            t->properties().Set(QStringLiteral("Info"), code);
            x += 20;
        }
    }
    // The table's rows: "block@top-left" in the order inserted.
    QStringList tableRows(const GraphicPtr &group) const
    {
        QStringList out;
        for (const GraphicPtr &g : group->members())
            if (g->Layer() == QStringLiteral("TABELLA")) {
                const Box b = g->BoundingBox();
                out << QStringLiteral("%1@%2,%3").arg(g->blockName).arg(b.minX).arg(b.maxY);
            }
        return out;
    }
    QList<CQuotaLamiera> rows;
};

} // namespace

TEST_F(ExecutiveTableTest, ARowASectionKindThatHasAConfigurationNameAndTheMarkers)
{
    qv::MessageBoxRecorder boxes;
    // The names: up to the first "."; "_CAR" after the name; none for a kind
    // no row names.
    EXPECT_EQ(CProduzioneDwgBase::TableRowBlockName(unit.GetSezione(0)), QStringLiteral("UTA"));
    EXPECT_EQ(unit.GetSezione(1)->GetCfgNameCar(), QStringLiteral("FILTRO_CAR"));
    EXPECT_TRUE(unit.GetSezione(2)->GetCfgNameCar().isEmpty());
    EXPECT_TRUE(CProduzioneDwgBase::TableRowBlockName(nullptr).isEmpty());

    d->blocks().Create(QStringLiteral("TITOLO"))->graphics().AddRectangle(0, 0, 430, 307);
    const GraphicPtr title = d->graphics().AddBlockInsert(QStringLiteral("TITOLO"), 0, 0, 0, 1, 1, 0);
    const GraphicPtr group = d->graphics().AddGraphic();
    view.DrawExecutiveTable(group, title);
    // 20 and 35 high from 36.95 down: the next row would start at -18.05;
    // the inspection has no row, the coil's block is missing (said once).
    EXPECT_EQ(tableRows(group), (QStringList{"UTA@-2.35,36.95", "FILTRO_CAR@-2.35,16.95"}));
    for (const GraphicPtr &g : group->members())
        if (g->blockName == QStringLiteral("FILTRO_CAR")) {
            const Box b = g->BoundingBox();
            EXPECT_NEAR(b.minY, -18.05, 1e-9);
            // The section's printed number, and the words around the value.
            QStringList values;
            for (const Attribute &a : g->attributes)
                values << a.value;
            EXPECT_EQ(values, (QStringList{"2", "Dp -1.0 Pa"}));
        }
    EXPECT_EQ(boxes.texts().size(), 1) << boxes.texts().join('|').toStdString();
    // The table places no side markers: the drawing does, at its ends.
    const auto markersOf = [&] {
        QStringList out;
        for (const GraphicPtr &g : d->graphics().list())
            if (g->blockName == QStringLiteral("SX") || g->blockName == QStringLiteral("DX")) {
                const Box b = g->BoundingBox();
                out << QStringLiteral("%1 %2,%3-%4,%5").arg(g->blockName).arg(b.minX).arg(b.minY).arg(b.maxX).arg(b.maxY);
            }
        return out;
    };
    EXPECT_TRUE(markersOf().isEmpty());
    // A drawing from x 0 to 2000 standing on y 0: the markers, ten times
    // their size (100 x 50), 200 beyond each end at its foot.
    d->graphics().Clear();
    d->graphics().AddRectangle(0, 0, 2000, 850);
    view.PlaceSideMarkers();
    EXPECT_EQ(markersOf(), (QStringList{"SX -300,0--200,50", "DX 2200,0-2300,50"}));
    // The views by module: the plan view below the first view does not move
    // them off the first view's base line.
    d->graphics().Clear();
    d->graphics().AddRectangle(0, 0, 2000, 850);
    d->graphics().AddRectangle(0, -1500, 2000, -400);
    view.m_structureMode = true;
    view.PlaceSideMarkers();
    view.m_structureMode = false;
    EXPECT_EQ(markersOf(), (QStringList{"SX -300,0--200,50", "DX 2200,0-2300,50"}));

    // A compact unit of series 10 has no rows.
    unit.SERIEMAC = 10;
    const GraphicPtr other = d->graphics().AddGraphic();
    view.DrawExecutiveTable(other, title);
    EXPECT_TRUE(tableRows(other).isEmpty());
}

TEST_F(StructureTest, RotatedAndTwoLevelModuleViews)
{
    block("ANG20", 20, 20);
    block("OM050", 40, 50);
    const double w99 = unit.GetNetBaseAt(99);
    const auto frames = [&] {
        // The frames' lower-left corners, "x,y" (the corner not turned).
        QStringList out;
        for (const GraphicPtr &g : d->graphics().list())
            if (g->blockName == QStringLiteral("ANG20") && g->rotation == 0.0) {
                const Box b = g->BoundingBox();
                out << QStringLiteral("%1,%2").arg(b.minX).arg(b.minY);
            }
        out.sort();
        return out;
    };
    // A rotated unit of one module: in view 0, not in view 2. (Its end walls
    // built with panels: drawn with its content only, an end view shows a
    // module only with its end wall on that side.)
    unit.m_moduli.resize(1);
    unit.m_moduli[0].lunghezza = 900;
    unit.m_moduli[0].primaSezione = 1;
    unit.m_moduli[0].ultimaSezione = 1;
    unit.m_moduli[0].pareteAttiva[0] = unit.m_moduli[0].pareteAttiva[2] = 1;
    view.m_rotatedLayout = true;
    view.DrawModules(0, 0, true, 940);
    EXPECT_FALSE(frames().isEmpty());
    d->graphics().Clear();
    view.DrawModules(2, 0, true, 940);
    EXPECT_TRUE(frames().isEmpty());
    view.m_rotatedLayout = false;

    // Two levels: module 1 holds sections 1-2, module 2 the last two; the
    // third module is the return branch.
    unit.Verticale = true;
    unit.m_moduli.resize(3);
    for (int i = 0; i < 3; ++i) {
        infoPannelliSezione &M = unit.m_moduli[i];
        M.lunghezza = 900;
        M.larghezza = w99;
        M.primaSezione = qint16(2 * i + 1);
        M.ultimaSezione = qint16(2 * i + 2);
        M.pareteAttiva[0] = M.pareteAttiva[2] = 1;
    }
    unit.m_moduli[2].inizioRipresa = 1;
    for (int i = 0; i < 6; ++i) {
        auto *s = new CBaseSect;
        unit.InsertSezione(i, s);
    }
    // The far end: the first module above the module of the last section.
    d->graphics().Clear();
    view.DrawModules(2, 0, true, 2000);
    const double above = w99 + 40;
    EXPECT_EQ(frames(), (QStringList{QStringLiteral("0,0"), QStringLiteral("0,%1").arg(above)}));
    // The return branch in the plan view: from the far end, on the upper level.
    d->graphics().Clear();
    view.m_currentX = 0;
    view.DrawModules(4, 0, true, 2000);
    EXPECT_TRUE(frames().contains(QStringLiteral("%1,%2").arg(2000 - 900 - 40).arg(w99 + 40 + 750))) << frames().join(' ').toStdString();
    // The second module shares the junction with the first: its frame
    // starts on the first one's last profile, 900 + 2 x 20 - 20.
    EXPECT_TRUE(frames().contains(QStringLiteral("0,0")));
    EXPECT_TRUE(frames().contains(QStringLiteral("920,0"))) << frames().join(' ').toStdString();
    unit.RemoveAllSezioni();
    unit.Verticale = false;
}

TEST_F(StructureTest, TheReturnBranchOfATwoLevelUnitMirrorsItsSectionsRecords)
{
    block("B1", 10, 10);
    unit.m_moduli.resize(1);
    infoPannelliSezione &M = unit.m_moduli[0];
    M.lunghezza = 1000;
    // Two sections of 600 and 400 mm.
    struct Sized : CBaseSect {
        int length = 0;
        int GetLunghezza() override { return length; }
    } first, second;
    first.length = 600;
    second.length = 400;
    first.m_nPosizione = 1;
    second.m_nPosizione = 2;
    M.sezioni << &first << &second;
    view.m_viewKind = 1;
    // One record near the start of each section.
    for (int section : {1, 2}) {
        infoDwg r;
        r.nome = "B1";
        r.v12 = 1;
        r.x = section == 1 ? 30 : 650;
        r.y = 100;
        r.posSezione = section;
        M.disegni.append(r);
    }
    const auto lefts = [&] {
        QList<double> out;
        for (const GraphicPtr &g : d->graphics().list())
            if (g->blockName == QStringLiteral("B1"))
                out << g->BoundingBox().minX;
        std::sort(out.begin(), out.end());
        return out;
    };
    // An ordinary module keeps its records where they are.
    view.DrawModuleObjects(M, 0, 0, 0, false);
    EXPECT_EQ(lefts(), (QList<double>{30, 650}));
    // The return branch of a two-level unit: each section's record mirrored
    // about the section's middle (20 + 300 and 620 + 200).
    d->graphics().Clear();
    unit.Verticale = true;
    M.inizioRipresa = 1;
    for (infoDwg &r : M.disegni)
        r.x = r.posSezione == 1 ? 30 : 650;
    view.DrawModuleObjects(M, 0, 0, 0, false);
    EXPECT_EQ(lefts(), (QList<double>{2 * 320 - 40, 2 * 820 - 660}));
    M.sezioni.clear();
    unit.Verticale = false;
}
