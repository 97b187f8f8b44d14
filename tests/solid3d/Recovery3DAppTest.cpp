// The recovery templates of the sample in the solid model, with their plate
// exchanger or their wheel, a supply template's filter wall with its turned
// half cell and the three-damper mixing box template (stacked as the
// wheel's): each priced, in CAD mode, built from "Crea Modello 3D" and read
// back with OpenCASCADE's STEP reader.

#include "support/TestSupport.h"
#include "app/TemplateUnitFixture.h"

#include "offer/CasingRecords.h"
#include "offer/PanelFields.h"
#include "platform/Settings.h"
#include "production/ProduzioneDwgBase.h"
#include "sections/filters/Filtri.h"
#include "sections/mixing/CamereMiscela.h"
#include "sections/recovery/RecupRotativoSect.h"
#include "sections/recovery/RecupStaticoSect.h"
#include "solid3d/C3DInventor.h"
#include "solid3d/ui/Dlg3DIntegration.h"
#include "support/Recording3D.h"
#include "StepModel.h"

#include <gtest/gtest-spi.h>

#include <TopLoc_Location.hxx>

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

using namespace qv::test::step;

class Recovery3DAppTest : public qv::test::TemplateUnitTest {
protected:
    void TearDown() override
    {
        qv::test::TemplateUnitTest::TearDown();
        CProduzioneDwgBase::resetEngine();
    }
    QString modelsFolder() const
    {
        const QString out = qv::test::testOutputFolder();
        if (!out.isEmpty() && QDir().mkpath(out + QStringLiteral("/solid3d-recovery")))
            return out + QStringLiteral("/solid3d-recovery");
        return m_inst->root() + QStringLiteral("/MODELLI3D");
    }
    // The priced unit in CAD mode with the models folder set.
    void enterCadMode()
    {
        ASSERT_TRUE(unit().HasPrice()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
        ASSERT_TRUE(unit().HasValidModules());
        QDir(modelsFolder()).removeRecursively();
        qv::WriteProfileString(QStringLiteral("Path"), QStringLiteral("Modelli3DPath"), modelsFolder());
        qv::WriteProfileString(QStringLiteral("Path"), QStringLiteral("DisegniPath"),
                               qv::test::sampleDataRoot() + QStringLiteral("/disegni/"));
        command(32860);
        ASSERT_TRUE(frame->m_bCadMode) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
        m_boxes.clear();
    }
    // The plate template (row 20) priced.
    void pricePlateTemplate()
    {
        openTemplate();
        calculateEverything();
        m_boxes.clear();
        price();
    }
    // The rotary-wheel template (row 29) priced, its wheel calculated with
    // the RECUPERATOR program.
    void priceWheelTemplate()
    {
        openTemplate(QStringLiteral("6000"), QStringLiteral("6"), QStringLiteral("Brenvik M recupero rotativo"), 29,
                     [](qv::test::Installation &inst) {
                         for (const char *lib : {"libsirelib.so", "librecuperator.so"})
                             ASSERT_TRUE(QFile::link(qv::test::sampleDataRoot() + QLatin1Char('/') + QLatin1String(lib),
                                                     inst.root() + QLatin1Char('/') + QLatin1String(lib)));
                     });
        ASSERT_FALSE(HasFatalFailure());
        CRecupRotativoSect *wheel = nullptr;
        for (CBaseSect *s : unit().Sezioni())
            if (!wheel)
                wheel = dynamic_cast<CRecupRotativoSect *>(s);
        ASSERT_NE(wheel, nullptr);
        calculateWheel(wheel, CRecupRotativoSect::RECUPERATOR);
        ASSERT_FALSE(HasFatalFailure());
        calculateEverything();
        ASSERT_FALSE(HasFatalFailure());
        m_boxes.clear();
        price();
    }
    // "Crea Modello 3D" with every box ticked, the complete unit.
    void build()
    {
        qv::test::whenModal<CDlg3DIntegration>([](CDlg3DIntegration *d) {
            for (int id : {10225, 10226, 10227, 10228, 10229, 10230, 10231, 10232, 10233})
                d->controlAs<QCheckBox>(id)->setChecked(true);
            d->controlAs<QComboBox>(10222)->setCurrentIndex(0);
            QTest::mouseClick(d->controlAs<QPushButton>(1), Qt::LeftButton);
            d->reject();
        });
        command(3496001);
    }
    QList<qv::test::Recording3D::Call> walk(const QString &op)
    {
        qv::test::Recording3D fake;
        fake.BuildUnit(&unit());
        QList<qv::test::Recording3D::Call> list;
        for (const auto &c : fake.calls)
            if (c.op == op)
                list << c;
        return list;
    }
    // The module instances of the unit file, each with its frame's box (the
    // 8 corners and 12 frame profiles).
    struct Module {
        ModuleInstance instance;
        Bnd_Box frame;
        Bnd_Box withBase;   // the frame and its base frame
    };
    QList<Module> readModules()
    {
        const UnitModel model = readUnit(modelsFolder() + QStringLiteral("/Centrale1.step"));
        EXPECT_EQ(model.freeShapes, 1);
        EXPECT_EQ(model.root, QStringLiteral("Centrale1"));
        EXPECT_EQ(model.modules.size(), unit().m_moduli.size());
        QList<Module> list;
        for (const ModuleInstance &mi : model.modules) {
            QList<TopoDS_Shape> frameParts, baseParts;
            for (const Occurrence &o : mi.parts) {
                if (o.name.startsWith(QLatin1String("AC430-2500:")) || o.name.startsWith(QLatin1String("P140-2500")))
                    frameParts << o.shape;
                if (o.name.startsWith(QLatin1String("BASAMENTO:")))
                    baseParts << o.shape;
            }
            // 8 corners and 12 profiles; 4 and 8 in a module that shares
            // its near end's members with the module before it.
            EXPECT_TRUE(frameParts.size() == 20 || frameParts.size() == 12) << mi.product.toStdString();
            // The frame, and with it the base frame the module stands on.
            list.append({mi, boxOf(frameParts), boxOf(frameParts + baseParts)});
        }
        return list;
    }
    double panel() { return double(unit().GetPanelThickness2x(-1) / 2) + 1.0; }
    // A damper stands in its wall with its casing on the outside of the
    // module, as the module's drawing has it: its casing depth, the last
    // number of its part's name, besides the panel.
    static double damperCasing(const Occurrence &o)
    {
        if (!o.product.startsWith(QLatin1String("SERRANDA_")))
            return 0.0;
        return o.product.section(QLatin1Char('X'), -1).toDouble();
    }
    static int count(const ModuleInstance &mi, const QString &prefix)
    {
        int n = 0;
        for (const Occurrence &o : mi.parts)
            n += o.product.startsWith(prefix) ? 1 : 0;
        return n;
    }
};

// The Brenvik M supply and extract template with its plate exchanger: the
// sample's pack of size 7 (side 1480, diagonal round(1480 x 1.4142) = 2093)
// stands on its corner in its section of the size's standard length 2250
// (50 + 2093 + 100 to the 50 mm step), the module's own: it is built once in
// the plate's module, from the profile offset 30 + the left blanking 50 =
// 80 mm past the module's start to 80 + 2093 = 2173, short of the module's
// far corner profile (2250 .. 2280), and nothing is told. The dampers of the
// walk in their modules, inside the frame but for their casings.
TEST_F(Recovery3DAppTest, ThePlateTemplatesPacksAndDampersAreBuiltInTheirModule)
{
    ASSERT_NO_FATAL_FAILURE(pricePlateTemplate());
    ASSERT_NO_FATAL_FAILURE(enterCadMode());
    build();
    CRecupStaticoSect *p = plate();
    ASSERT_NE(p, nullptr);
    const QList<qv::test::Recording3D::Call> packs = walk(QStringLiteral("BuildPlateRecuperator"));
    ASSERT_EQ(packs.size(), p->result.quantity);
    ASSERT_GT(packs.size(), 0);
    const int k = packs.first().module;
    const double L = p->result.length, S = p->result.height;
    const QString product = QString::asprintf("PIASTRE_%.0fX%.0f", L, S);
    EXPECT_EQ(S, 1480);
    EXPECT_EQ(unit().m_moduli.at(k).lunghezza, 2250);
    EXPECT_EQ(unit().GetProfileOffset(), 30);
    EXPECT_TRUE(m_boxes.texts().isEmpty()) << boxes().toStdString();
    const QList<Module> modules = readModules();
    ASSERT_EQ(modules.size(), unit().m_moduli.size());
    ASSERT_LT(k, modules.size());
    for (int i = 0; i < modules.size(); ++i)
        EXPECT_EQ(count(modules.at(i).instance, product), i == k ? p->result.quantity : 0) << i;
    const Module &M = modules.at(k);
    double fx0, fy0, fz0, fx1, fy1, fz1;
    M.frame.Get(fx0, fy0, fz0, fx1, fy1, fz1);
    for (const Occurrence &o : M.instance.parts) {
        if (o.product != product)
            continue;
        EXPECT_NEAR(volumeOf(o.shape), S * S * L, 1e-6 * S * S * L);
        double x0, y0, z0, x1, y1, z1;
        boxOf({o.shape}).Get(x0, y0, z0, x1, y1, z1);
        EXPECT_NEAR(x1 - x0, S * std::sqrt(2.0), 1.0);
        EXPECT_NEAR(y1 - y0, S * std::sqrt(2.0), 1.0);
        EXPECT_NEAR(z1 - z0, L, 1.0);
        EXPECT_GE(y0, fy0 - panel());
        EXPECT_LE(y1, fy1 + panel());
        EXPECT_GE(z0, fz0 - panel());
        EXPECT_LE(z1, fz1 + panel());
        EXPECT_NEAR(x0 - fx0, 80.0, 1.0);
        EXPECT_NEAR(x1 - fx0, 2173.0, 1.0);
        EXPECT_LE(x1, fx1 - 30.0);
    }
    // The dampers the walk placed, in their modules' files, inside the frame.
    // On the sample's two levels the plate's end dampers stand in no module
    // (their walls open to the upper-level neighbours) and the middle one is
    // reported only in a stacked (Verticale) unit: the walk places none, and
    // the files hold none.
    const QList<qv::test::Recording3D::Call> dampers = walk(QStringLiteral("BuildDamper"));
    EXPECT_FALSE(p->DamperBuilt(1));
    EXPECT_FALSE(p->DamperBuilt(3));
    EXPECT_TRUE(dampers.isEmpty());
    for (int i = 0; i < modules.size(); ++i) {
        int placed = 0;
        for (const auto &c : dampers)
            placed += c.module == i + 1 ? 1 : 0;
        EXPECT_EQ(count(modules.at(i).instance, QStringLiteral("SERRANDA_")), placed) << i;
    }
    // The plate's sheets that the sample marks for assembly, one file each,
    // in the plate's module.
    const QList<qv::test::Recording3D::Call> sheets = walk(QStringLiteral("BuildPanels"));
    EXPECT_GT(sheets.size(), 0);
    QStringList names;
    for (const auto &c : sheets) {
        EXPECT_EQ(c.module, k);
        names << c.part.trimmed();
        const QString prefix = QString::asprintf("%s%02d_", qPrintable(c.part.trimmed()), int(c.values.value("number")));
        EXPECT_EQ(count(M.instance, prefix), 1) << prefix.toStdString();
    }
    EXPECT_TRUE(names.contains(QStringLiteral("RECGUIDAFILTRO")) || names.contains(QStringLiteral("RECCHIUSURA")))
        << names.join(QLatin1Char(',')).toStdString();
    // Every other part of the plate's module inside its frame.
    ModuleInstance rest = M.instance;
    rest.parts.removeIf([&product](const Occurrence &o) { return o.product == product; });
    expectInside(rest, M.withBase, panel(), damperCasing);
}

// The Brenvik M rotary-wheel template: its wheels in the wheel's module, each
// the casing square of the wheel as thick as the wheel, and the filters'
// cells; every part of every module inside its frame, the dampers but for
// their casings.
TEST_F(Recovery3DAppTest, TheWheelTemplatesWheelsAndDampersAreBuiltInsideTheirModules)
{
    ASSERT_NO_FATAL_FAILURE(priceWheelTemplate());
    ASSERT_NO_FATAL_FAILURE(enterCadMode());
    build();
    EXPECT_TRUE(m_boxes.texts().isEmpty()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    const QList<qv::test::Recording3D::Call> wheels = walk(QStringLiteral("BuildWheelRecuperator"));
    ASSERT_GT(wheels.size(), 0);
    const auto &w = wheels.first().values;
    const double side = w.value(QStringLiteral("TELAIO")), depth = w.value(QStringLiteral("SPESSORE"));
    ASSERT_GT(side * depth, 0);
    const QString product = QString::asprintf("ROTATIVO_%.0fX%.0fX%.0f", side, w.value(QStringLiteral("DIAMETRO")), depth);
    const QList<Module> modules = readModules();
    ASSERT_EQ(modules.size(), unit().m_moduli.size());
    int found = 0;
    for (int i = 0; i < modules.size(); ++i) {
        int walked = 0;
        for (const auto &c : wheels)
            walked += c.module == i ? 1 : 0;
        EXPECT_EQ(count(modules.at(i).instance, product), walked) << i;
        for (const Occurrence &o : modules.at(i).instance.parts)
            if (o.product == product) {
                ++found;
                EXPECT_NEAR(volumeOf(o.shape), side * side * depth, 1e-6 * side * side * depth);
            }
        expectInside(modules.at(i).instance, modules.at(i).withBase, panel(), damperCasing);
    }
    EXPECT_EQ(found, int(wheels.size()));
    EXPECT_GT(walk(QStringLiteral("BuildDamper")).size(), 0);
    // The filters' cells, one part occurrence each, in their modules.
    const QList<qv::test::Recording3D::Call> cells = walk(QStringLiteral("BuildFilter"));
    EXPECT_GT(cells.size(), 0);
    for (int i = 0; i < modules.size(); ++i) {
        int walked = 0;
        for (const auto &c : cells)
            walked += c.module == i + 1 ? 1 : 0;
        EXPECT_EQ(count(modules.at(i).instance, QStringLiteral("PIEG_")) + count(modules.at(i).instance, QStringLiteral("TASCHE_")),
                  walked)
            << i;
    }
}

// The Brenvik M supply template at 16000 m³/h in an installation that lays
// the half cells its rows leave over turned beside the wall
// (EXTRACOLSELFILTRO 1) and whose size presets the cell filter at 5 half
// cells: four lie in the wall's two half-cell rows over its two columns, the
// fifth stands turned (its width up the wall) in a column added beside the
// wall. In the STEP file that cell is the half cell with its two face sizes
// exchanged, beyond the wall's columns, inside the module and over no other
// cell.
TEST_F(Recovery3DAppTest, AFilterWallsLeftOverHalfCellStandsTurnedInTheAddedColumn)
{
    openTemplate(QStringLiteral("16000"), QStringLiteral("8"), QStringLiteral("Brenvik M mandata"), 19,
                 [](qv::test::Installation &inst) {
                     inst.exec(QStringLiteral("macchine"),
                               {QStringLiteral("UPDATE [VALORI STANDARD] SET VALORE = 1 WHERE NOMEVALORE = "
                                               "'EXTRACOLSELFILTRO'"),
                                QStringLiteral("CREATE TEMP TABLE preset AS SELECT * FROM [SEZIONI_FILTRANTI] WHERE "
                                               "IDMacchina = -8"),
                                QStringLiteral("UPDATE preset SET IDMacchina = 8, MEZZI10 = 5"),
                                QStringLiteral("INSERT INTO [SEZIONI_FILTRANTI] SELECT * FROM preset")});
                 });
    ASSERT_FALSE(HasFatalFailure());
    calculateEverything();
    ASSERT_FALSE(HasFatalFailure());
    m_boxes.clear();
    price();
    ASSERT_NO_FATAL_FAILURE(enterCadMode());
    build();
    EXPECT_TRUE(m_boxes.texts().isEmpty()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    CFiltri *cells = nullptr;
    for (CBaseSect *s : unit().Sezioni())
        if (auto *f = dynamic_cast<CFiltri *>(s); f && f->m_nTipo == 10 && !cells)
            cells = f;
    ASSERT_NE(cells, nullptr);
    // The layout the case needs: rows of half cells over the columns, one
    // half cell left over.
    const infoCelleFiltro &g0 = cells->m_celle[0], &g1 = cells->m_celle[1];
    ASSERT_EQ(g1.nNumero, g0.nColonne * g1.nRighe + 1);
    ASSERT_NE(g1.nBase, g1.nAltezza);
    const QString lying = QString::asprintf("PIEG_%dX%dX%d-", g1.nBase, g1.nAltezza, g1.nProfondita);
    const QString turned = QString::asprintf("PIEG_%dX%dX%d-", g1.nAltezza, g1.nBase, g1.nProfondita);
    // The walk hands the generator one turned cell, with the half cell's
    // turned block name.
    int walked = 0, module = -1;
    for (const auto &c : walk(QStringLiteral("BuildFilter")))
        if (c.part == QLatin1String("PIEG") && c.values.value(QStringLiteral("BASE")) == g1.nAltezza
            && c.values.value(QStringLiteral("ALT")) == g1.nBase) {
            ++walked;
            module = c.module - 1;
        }
    EXPECT_EQ(walked, 1);
    const QList<Module> modules = readModules();
    ASSERT_GE(module, 0);
    ASSERT_LT(module, modules.size());
    const Module &M = modules.at(module);
    const auto extents = [](const Occurrence &o) {
        double x0, y0, z0, x1, y1, z1;
        boxOf({o.shape}).Get(x0, y0, z0, x1, y1, z1);
        return std::array<double, 6>{x0, y0, z0, x1, y1, z1};
    };
    QList<std::array<double, 6>> wall, turnedCells, lyingCells;
    for (const Occurrence &o : M.instance.parts) {
        if (!o.product.startsWith(QLatin1String("PIEG_")))
            continue;
        wall << extents(o);
        if (o.product.startsWith(turned))
            turnedCells << extents(o);
        else if (o.product.startsWith(lying))
            lyingCells << extents(o);
    }
    ASSERT_EQ(turnedCells.size(), 1);
    ASSERT_EQ(lyingCells.size(), g0.nColonne * g1.nRighe);
    // Its box is a lying half cell's with the two face sizes exchanged: where
    // a lying cell spans its width the turned one spans its height, and the
    // other way round; it stands beyond every other cell across the wall.
    const auto &t = turnedCells.first();
    const auto &l = lyingCells.first();
    int across = -1;
    for (int k = 0; k < 3; ++k) {
        const double lk = l[k + 3] - l[k], tk = t[k + 3] - t[k];
        if (std::abs(lk - g1.nBase) < 1.0) {
            EXPECT_NEAR(tk, g1.nAltezza, 1.0) << k;
            across = k;
        } else if (std::abs(lk - g1.nAltezza) < 1.0) {
            EXPECT_NEAR(tk, g1.nBase, 1.0) << k;
        } else {
            EXPECT_NEAR(tk, lk, 1.0) << k;
        }
    }
    ASSERT_GE(across, 0);
    int below = 0, above = 0;
    for (const auto &c : wall) {
        below += c[across + 3] <= t[across] + 1.0 ? 1 : 0;
        above += c[across] >= t[across + 3] - 1.0 ? 1 : 0;
    }
    EXPECT_TRUE(below == wall.size() - 1 || above == wall.size() - 1) << below << " " << above;
    // No cell over another, every part inside the module.
    for (int i = 0; i < wall.size(); ++i)
        for (int k = i + 1; k < wall.size(); ++k) {
            double overlap = 1.0;
            for (int a = 0; a < 3; ++a)
                overlap *= std::max(0.0, std::min(wall[i][a + 3], wall[k][a + 3]) - std::max(wall[i][a], wall[k][a]) - 1.0);
            EXPECT_EQ(overlap, 0.0) << i << " " << k;
        }
    ModuleInstance filters = M.instance;
    filters.parts.removeIf([](const Occurrence &o) {
        return !o.product.startsWith(QLatin1String("PIEG_")) && !o.product.startsWith(QLatin1String("TASCHE_"));
    });
    expectInside(filters, M.withBase, panel());
}

} // namespace

namespace {

// The three-damper mixing box template (row 32): the box stands in one piece
// over both levels (2050 mm against ALTMONOBLOCCO3SERRANDE 2200) in its own
// transport module at the return start. The walk hands the module the box's
// own (exhaust) damper and its second partner's (outdoor-air) damper, both
// unframed in the end wall (face 0) with their casing outside the module
// (x = -CASSASERRANDA = -150), each at its own height: the upper one at the
// box's Y position (1255), the lower one at the partner's (255), both of the
// sample's fixed size 1000 x 450. The STEP file holds them in that module
// and no other, inside the frame but for their casings.
TEST_F(Recovery3DAppTest, TheThreeDamperBoxBuildsItsExhaustAndOutdoorAirDampers)
{
    ASSERT_NO_FATAL_FAILURE(openTemplate(QStringLiteral("6000"), QStringLiteral("6"),
                                         QStringLiteral("Brenvik M miscela tre serrande"), 32));
    ASSERT_NO_FATAL_FAILURE(calculateEverything());
    m_boxes.clear();
    price();
    ASSERT_NO_FATAL_FAILURE(enterCadMode());
    build();
    EXPECT_TRUE(m_boxes.texts().isEmpty()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    CCamereMiscela *box = nullptr;
    for (CBaseSect *s : unit().Sezioni())
        if (auto *b = dynamic_cast<CCamereMiscela *>(s); b && b->m_nTipo == 8)
            box = b;
    ASSERT_NE(box, nullptr);
    int k = -1;
    for (int i = 0; i < unit().m_moduli.size(); ++i)
        if (unit().m_moduli.at(i).sezioni.contains(box))
            k = i;
    ASSERT_GE(k, 0);
    const QList<qv::test::Recording3D::Call> dampers = walk(QStringLiteral("BuildDamper"));
    ASSERT_EQ(dampers.size(), 2);
    const double C = unit().m_cassaSerranda;
    const double heights[2] = {box->m_serranda.posY.value(0), box->Partner2()->m_serranda.posY.value(0)};
    EXPECT_EQ(heights[0], 1255);
    EXPECT_EQ(heights[1], 255);
    for (int i = 0; i < 2; ++i) {
        const auto &v = dampers.at(i).values;
        EXPECT_EQ(dampers.at(i).module, k + 1);
        EXPECT_EQ(v.value("W"), 1000);
        EXPECT_EQ(v.value("H"), 450);
        EXPECT_EQ(v.value("C"), C);
        EXPECT_EQ(v.value("face"), 0);
        EXPECT_EQ(v.value("x"), -C);
        EXPECT_EQ(v.value("y"), heights[i]);
    }
    const QList<Module> modules = readModules();
    ASSERT_EQ(modules.size(), unit().m_moduli.size());
    for (int i = 0; i < modules.size(); ++i)
        EXPECT_EQ(count(modules.at(i).instance, QStringLiteral("SERRANDA_")), i == k ? 2 : 0) << i;
    expectInside(modules.at(k).instance, modules.at(k).withBase, panel(), damperCasing);
}

} // namespace

namespace {

// The Brenvik M supply template (row 19): its mixing box opens its damper
// (850 x 350 mm, unframed) in the unit's first end wall, and the box's
// flexible joint "GIUNTOAV" stands on the outside of that wall, towards the
// duct, against it: the box starts the row and its end panel lies inside
// the frame, so the joint runs from x = 0 - 160 (its length) = -160 to 0,
// the frame's end. Across and up it covers the damper's face, 20 mm in from
// the damper's corner: up from Y0 + 20 = 260 over the damper's height 350,
// across from the net width 1130 - X0 140 - the damper's width 850 + 20 =
// 160 over the width. Every part of the box's module is inside the frame,
// the damper's casing and the joint's length outside apart.
TEST_F(Recovery3DAppTest, TheMixingBoxsInletJointStandsOnTheOuterFaceOfTheEndWall)
{
    ASSERT_NO_FATAL_FAILURE(openTemplate(QStringLiteral("6000"), QStringLiteral("5"), QStringLiteral("Brenvik M mandata"), 19));
    ASSERT_NO_FATAL_FAILURE(calculateEverything());
    m_boxes.clear();
    price();
    ASSERT_NO_FATAL_FAILURE(enterCadMode());
    build();
    EXPECT_TRUE(m_boxes.texts().isEmpty()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    CCamereMiscela *box = nullptr;
    for (CBaseSect *s : unit().Sezioni())
        if (auto *b = dynamic_cast<CCamereMiscela *>(s); b && !box)
            box = b;
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->m_nTipo, 6);
    ASSERT_TRUE(unit().IsRowStart(box));
    const infoSerranda &d = box->m_serranda;
    ASSERT_EQ(d.dimB, 850.0);
    ASSERT_EQ(d.dimH, 350.0);
    ASSERT_EQ(d.posX.value(0), 140.0);
    ASSERT_EQ(d.posY.value(0), 240.0);
    ASSERT_EQ(unit().GetNetBaseAt(box->m_nPosizione), 1130);
    ASSERT_EQ(unit().GetPanelThickness2x(-1), 100);
    const QList<Module> modules = readModules();
    ASSERT_FALSE(modules.isEmpty());
    const Module &M = modules.first();
    double fx0, fy0, fz0, fx1, fy1, fz1;
    M.frame.Get(fx0, fy0, fz0, fx1, fy1, fz1);
    int joints = 0;
    for (const Occurrence &o : M.instance.parts) {
        if (!o.product.startsWith(QLatin1String("GIUNTOAV_")))
            continue;
        ++joints;
        EXPECT_EQ(o.product, QStringLiteral("GIUNTOAV_850X350x160x0"));
        EXPECT_EQ(jointThickness(o), 160.0);
        double x0, y0, z0, x1, y1, z1;
        boxOf({o.shape}).Get(x0, y0, z0, x1, y1, z1);
        EXPECT_NEAR(x0, fx0 - 160.0, 1.0);
        EXPECT_NEAR(x1, fx0, 1.0);
        EXPECT_NEAR(y0, fy0 + 260.0, 1.0);
        EXPECT_NEAR(y1, fy0 + 610.0, 1.0);
        EXPECT_NEAR(z0, fz0 + 160.0, 1.0);
        EXPECT_NEAR(z1, fz0 + 1010.0, 1.0);
    }
    EXPECT_EQ(joints, 1);
    expectInside(M.instance, M.withBase, panel(), damperCasing);
    // Moved up by the module's height the joint fails the check: across and
    // up it is held to the frame like any other part.
    ModuleInstance inward = M.instance;
    for (Occurrence &o : inward.parts)
        if (o.product.startsWith(QLatin1String("GIUNTOAV_"))) {
            gp_Trsf up;
            up.SetTranslation(gp_Vec(0, fy1 - fy0, 0));
            o.shape = o.shape.Moved(TopLoc_Location(up));
        }
    EXPECT_NONFATAL_FAILURE(expectInside(inward, M.withBase, panel(), damperCasing), "GIUNTOAV");
}

} // namespace
