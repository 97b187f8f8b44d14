// The solid model of the sample offer 2026-3 (the gymnasium unit: two
// transport modules), built from the running program's "Crea Modello 3D" in
// CAD mode and read back with OpenCASCADE's STEP reader; the part writers'
// own files read back alike.

#include "support/FullDisk.h"
#include "support/TestSupport.h"
#include "app/GymnasiumFixture.h"

#include "offer/CasingRecords.h"
#include "offer/PanelFields.h"
#include "offer/ui/DlgPrezzi.h"
#include "platform/Settings.h"
#include "production/ProduzioneDwgBase.h"
#include "solid3d/C3DInventor.h"
#include "solid3d/ui/Dlg3DIntegration.h"
#include "support/Recording3D.h"
#include "StepModel.h"

#include <BRepAdaptor_Surface.hxx>
#include <GeomAbs_SurfaceType.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <gp_Cylinder.hxx>

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QRegularExpression>
#include <QSet>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QThread>

#include <array>
#include <functional>

namespace {

using namespace qv::test::step;

class Solid3DAppTest : public qv::test::GymnasiumTest {
protected:
    void TearDown() override
    {
        qv::test::GymnasiumTest::TearDown();
        CProduzioneDwgBase::resetEngine();
    }
    void calculateCoil()
    {
        openCoilPage();
        m_boxes.clear();
        QTest::mouseClick(page->CalcButton(), Qt::LeftButton);
        ASSERT_TRUE(m_boxes.texts().isEmpty()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
        QCoreApplication::processEvents();
    }
    void price()
    {
        frame->runPriceSheet = [](CDlgPrezziSheet &sheet) {
            sheet.OnOK();
            return sheet.result();
        };
        frame->activateWindow();
        QApplication::processEvents();
        m_boxes.clear();
        QTest::keyClick(frame, Qt::Key_F3);
    }
    // The models folder: in the test's folder of QV_TEST_OUTPUT when set, else
    // the installation's (a scratch folder of the test's own before the
    // installation is made).
    QString modelsFolder() const
    {
        const QString out = qv::test::testOutputFolder();
        if (!out.isEmpty() && QDir().mkpath(out + QStringLiteral("/solid3d")))
            return out + QStringLiteral("/solid3d");
        if (!m_inst)
            return m_scratch.path() + QStringLiteral("/MODELLI3D");
        return m_inst->root() + QStringLiteral("/MODELLI3D");
    }
    const QTemporaryDir m_scratch;
    // 2026-3 with its coil calculated, priced, in CAD mode, the models
    // folder set; a folder left from an earlier run emptied.
    void prepare()
    {
        openGymnasium();
        ASSERT_NO_FATAL_FAILURE(calculateCoil());
        price();
        ASSERT_TRUE(unit().HasValidModules());
        ASSERT_EQ(unit().m_moduli.size(), 2);
        QDir(modelsFolder()).removeRecursively();
        qv::WriteProfileString(QStringLiteral("Path"), QStringLiteral("Modelli3DPath"), modelsFolder());
        // The installation's drawings, for the production drawing of CAD mode.
        qv::WriteProfileString(QStringLiteral("Path"), QStringLiteral("DisegniPath"),
                               qv::test::sampleDataRoot() + QStringLiteral("/disegni/"));
        command(32860);
        ASSERT_TRUE(frame->m_bCadMode) << boxes().toStdString();
        ASSERT_TRUE(frame->IsCommandEnabled(3496001));
        m_boxes.clear();
    }
    // "Crea Modello 3D" with every box ticked and a module entry chosen
    // (0 the complete unit); the dialog's entries are kept.
    void build(int entry, QStringList *entries = nullptr)
    {
        qv::test::whenModal<CDlg3DIntegration>([entry, entries](CDlg3DIntegration *d) {
            auto *modules = d->controlAs<QComboBox>(10222);
            if (entries)
                for (int i = 0; i < modules->count(); ++i)
                    entries->append(modules->itemText(i));
            for (int id : {10225, 10226, 10227, 10228, 10229, 10230, 10231, 10232, 10233})
                d->controlAs<QCheckBox>(id)->setChecked(true);
            modules->setCurrentIndex(entry);
            QTest::mouseClick(d->controlAs<QPushButton>(1), Qt::LeftButton);
            d->reject();
        });
        command(3496001);
    }
    QString file(const QString &name) const { return modelsFolder() + QLatin1Char('/') + name; }
};

TEST_F(Solid3DAppTest, TheUnitIsWrittenAsAStepAssemblyOfItsTransportModules)
{
    ASSERT_NO_FATAL_FAILURE(prepare());
    QStringList entries;
    build(0, &entries);
    EXPECT_EQ(entries, (QStringList{QStringLiteral("Unità completa"), QStringLiteral("Modulo 1"),
                                    QStringLiteral("Modulo 2")}));
    ASSERT_TRUE(m_boxes.texts().isEmpty()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    for (const char *f : {"Centrale1.step", "modulo_01.step", "modulo_02.step"})
        EXPECT_TRUE(QFile::exists(file(QString::fromLatin1(f)))) << f;
    // The status line names the unit's file.
    EXPECT_EQ(frame->statusBar()->currentMessage(),
              QStringLiteral("Documento scritto in: ") + QDir::toNativeSeparators(file(QStringLiteral("Centrale1.step"))));

    // The recording generator's walk of the same unit with the same switches.
    qv::test::Recording3D fake;
    fake.BuildUnit(&unit());
    ASSERT_TRUE(fake.messages.isEmpty()) << fake.messages.join(QLatin1Char('|')).toStdString();
    const auto count = [&fake](const QString &op, int module) {
        for (const qv::test::Recording3D::Call &c : fake.calls)
            if (c.op == op && c.module == module)
                return int(c.values.value(QStringLiteral("count")));
        return -1;
    };
    const auto components = [&fake](const QString &op, int module) {
        QList<qv::test::Recording3D::Call> list;
        for (const qv::test::Recording3D::Call &c : fake.calls)
            if (c.op == op && c.module == module)
                list.append(c);
        return list;
    };

    const UnitModel model = readUnit(file(QStringLiteral("Centrale1.step")));
    EXPECT_EQ(model.freeShapes, 1);
    EXPECT_EQ(model.root, QStringLiteral("Centrale1"));
    ASSERT_EQ(model.modules.size(), 2);
    const COffer &u = unit();
    const double t = u.GetProfileOffset();
    ASSERT_EQ(t, 20);
    int sheets = 0;
    QSet<QString> allNames;
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const ModuleInstance &mi = model.modules.at(i);
        const QString name = QString::asprintf("modulo_%02d", i + 1);
        EXPECT_EQ(mi.product, name);
        EXPECT_EQ(mi.name, name);
        const infoPannelliSezione &M = u.m_moduli.at(i);
        // The frame: 8 corners and 12 profiles, named as the module
        // template's occurrences.
        QList<TopoDS_Shape> frameParts, others, baseParts;
        QMap<QString, int> byProduct;
        QStringList panelNames;
        int corners = 0, profiles = 0, omegas = 0, panels = 0;
        for (const Occurrence &o : mi.parts) {
            ++byProduct[o.product];
            if (o.name.startsWith(QLatin1String("BASAMENTO:"))) {
                baseParts << o.shape;
            } else if (o.name.startsWith(QLatin1String("AC430-2500:"))) {
                ++corners;
                frameParts << o.shape;
            } else if (o.name.startsWith(QLatin1String("P140-2500"))) {
                ++profiles;
                frameParts << o.shape;
            } else if (o.product.startsWith(QLatin1String("P240-2500_"))) {
                ++omegas;
                others << o.shape;
            } else if (o.product.startsWith(QLatin1String("PANN40_")) || o.product.startsWith(QLatin1String("DOOR"))) {
                ++panels;
                panelNames << o.name.section(QLatin1Char(' '), 0, 0);
                // Each panel named by its code, module, face and place.
                EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\S+ M%1 F\\d+ P\\d+$").arg(i + 1, 2, 10, QLatin1Char('0')))
                                .match(o.name)
                                .hasMatch())
                    << o.name.toStdString();
                EXPECT_FALSE(allNames.contains(o.name)) << o.name.toStdString();
                allNames.insert(o.name);
                EXPECT_DOUBLE_EQ(o.density, 40.0) << o.product.toStdString();
            } else {
                others << o.shape;
            }
        }
        // The second module shares the junction with the first: it has no
        // corners and no profiles of its own at its near end.
        EXPECT_EQ(corners, i == 0 ? 8 : 4);
        EXPECT_EQ(profiles, i == 0 ? 12 : 8);
        // The base frame it stands on: two rails and two cross members.
        EXPECT_EQ(baseParts.size(), 4);
        EXPECT_EQ(omegas, count(QStringLiteral("BuildOmegaProfiles"), i + 1));
        EXPECT_EQ(panels, count(QStringLiteral("BuildModulePanels"), i + 1));
        EXPECT_GT(panels, 0);
        // The panel occurrences carry the panel codes of the module's walls.
        QStringList codes;
        for (int w = 0; w < M.pareti.size(); ++w)
            if (w >= 6 || M.pareteAttiva[w])
                for (const svilPann &p : M.pareti.at(w).pannelli)
                    if (!pann::bEmpty(p))
                        codes << pann::codice(p);
        codes.sort();
        panelNames.sort();
        EXPECT_EQ(panelNames, codes);
        // The frame's box: the module's length with its two profile offsets
        // (the second module one: the junction's is the first's), its width
        // with two, its height, the modules side by side along the unit on
        // the base frame of 100 mm: 0..940 and 940..2010.
        const Bnd_Box b = boxOf(frameParts);
        double x0, y0, z0, x1, y1, z1;
        b.Get(x0, y0, z0, x1, y1, z1);
        EXPECT_NEAR(x0, i == 0 ? 0.0 : 900 + 2 * t, 1.0);
        EXPECT_NEAR(x1 - x0, M.lunghezza + (i == 0 ? 2 : 1) * t, 1.0);
        EXPECT_NEAR(y0, 100.0, 1.0);
        EXPECT_NEAR(y1 - y0, M.altezza, 1.0);
        EXPECT_NEAR(z1 - z0, M.larghezza + 2 * t, 1.0);
        // The base frame under it, as long and wide as the frame.
        double bx0, by0, bz0, bx1, by1, bz1;
        boxOf(baseParts).Get(bx0, by0, bz0, bx1, by1, bz1);
        EXPECT_NEAR(bx0, x0, 1.0);
        EXPECT_NEAR(bx1, x1, 1.0);
        EXPECT_NEAR(by0, 0.0, 1.0);
        EXPECT_NEAR(by1, 100.0, 1.0);
        EXPECT_NEAR(bz1 - bz0, z1 - z0, 1.0);
        // Every other part inside the frame and its base frame, within 1 mm.
        EXPECT_NO_FATAL_FAILURE(expectInside(mi, boxOf(frameParts + baseParts), 1.0));
        // The components and the sheet parts marked for assembly: as many
        // as the walk built, each sheet named after its part, number and size.
        const QList<qv::test::Recording3D::Call> walkedSheets = components(QStringLiteral("BuildPanels"), i);
        sheets += int(walkedSheets.size());
        for (const qv::test::Recording3D::Call &c : walkedSheets) {
            const QString prefix = QString::asprintf("%s%02d_", qPrintable(c.part.trimmed()), int(c.values.value("number")));
            int found = 0;
            for (const Occurrence &o : mi.parts)
                found += o.product.startsWith(prefix) ? 1 : 0;
            EXPECT_EQ(found, 1) << prefix.toStdString();
        }
        const int made = int(components(QStringLiteral("BuildCoil"), i + 1).size()
                             + components(QStringLiteral("BuildSeparator"), i + 1).size() + walkedSheets.size());
        EXPECT_EQ(mi.parts.size(), corners + profiles + baseParts.size() + omegas + panels + made);
    }
    // The sample's marked parts of the gymnasium's sections are counted
    // items, not sheets: no sheet of the walk.
    EXPECT_EQ(sheets, 0);
    // The coil once, in module 2, a box of its finned face and depth.
    const QList<qv::test::Recording3D::Call> coils = components(QStringLiteral("BuildCoil"), 2);
    ASSERT_EQ(coils.size(), 1);
    EXPECT_TRUE(components(QStringLiteral("BuildCoil"), 1).isEmpty());
    const double base = coil->BaseAlettata, alt = coil->AltAlettata, depth = coil->ProfonditaPacco;
    ASSERT_GT(base * alt * depth, 0);
    const QString product = QString::asprintf("BATTERIA_%.0fX%.0fX%.0f-%.0f-%.0f", base, alt, depth,
                                              coil->GetConnectionSize(false), coil->GetConnectionSize(true));
    int found = 0;
    for (const ModuleInstance &mi : model.modules)
        for (const Occurrence &o : mi.parts)
            if (o.product == product) {
                ++found;
                EXPECT_EQ(mi.product, QStringLiteral("modulo_02"));
                EXPECT_NEAR(volumeOf(o.shape), base * alt * depth, 1.0);
            }
    EXPECT_EQ(found, 1) << product.toStdString();
}

TEST_F(Solid3DAppTest, ASecondBuildReusesThePartsAndOneModuleRewritesOnlyItsOwnFiles)
{
    ASSERT_NO_FATAL_FAILURE(prepare());
    build(0);
    ASSERT_TRUE(m_boxes.texts().isEmpty()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    // Every file of the folder gets a line of our own after its end; a file
    // that a build writes afresh (at any time) lacks it, one it keeps has it.
    constexpr char kMark[] = "/* kept */\n";
    const auto mark = [this, &kMark] {
        for (const QFileInfo &f : QDir(modelsFolder()).entryInfoList({QStringLiteral("*.step")}, QDir::Files)) {
            QFile out(f.filePath());
            ASSERT_TRUE(out.open(QIODevice::Append)) << f.fileName().toStdString();
            ASSERT_GT(out.write(kMark), 0);
        }
    };
    const auto kept = [this, &kMark] {
        QMap<QString, bool> k;
        for (const QFileInfo &f : QDir(modelsFolder()).entryInfoList({QStringLiteral("*.step")}, QDir::Files)) {
            QFile in(f.filePath());
            k.insert(f.fileName(), in.open(QIODevice::ReadOnly) && in.readAll().endsWith(kMark));
        }
        return k;
    };
    ASSERT_NO_FATAL_FAILURE(mark());
    const QMap<QString, bool> first = kept();
    build(0);
    const QMap<QString, bool> second = kept();
    EXPECT_EQ(first.keys(), second.keys());
    const QRegularExpression numbered(QStringLiteral("^P140-2500-\\d+-\\d+\\.step$"));
    // The sheet parts are written afresh at each build, as their placements ask.
    const QRegularExpression sheet(QStringLiteral("^[A-Z]+\\d\\d_\\d+X\\d+\\.step$"));
    int rewritten = 0;
    for (auto it = first.cbegin(); it != first.cend(); ++it) {
        ASSERT_TRUE(it.value()) << it.key().toStdString();
        const bool assembly = it.key().startsWith(QLatin1String("modulo_")) || it.key() == QLatin1String("Centrale1.step");
        if (numbered.match(it.key()).hasMatch()) {
            ++rewritten;
            EXPECT_FALSE(second.value(it.key())) << it.key().toStdString();
        } else if (assembly) {
            EXPECT_FALSE(second.value(it.key())) << it.key().toStdString();
        } else if (!sheet.match(it.key()).hasMatch()) {
            EXPECT_TRUE(second.value(it.key())) << it.key().toStdString();
        }
    }
    EXPECT_EQ(rewritten, 24);   // twelve per module, profile machining on

    // "Modulo 2" alone: the unit file holds that module alone; module 1's
    // file is left as it was.
    ASSERT_NO_FATAL_FAILURE(mark());
    build(2);
    ASSERT_TRUE(m_boxes.texts().isEmpty()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    const QMap<QString, bool> third = kept();
    EXPECT_TRUE(third.value(QStringLiteral("modulo_01.step")));
    EXPECT_FALSE(third.value(QStringLiteral("modulo_02.step")));
    EXPECT_FALSE(third.value(QStringLiteral("Centrale1.step")));
    const UnitModel model = readUnit(file(QStringLiteral("Centrale1.step")));
    ASSERT_EQ(model.modules.size(), 1);
    EXPECT_EQ(model.modules.first().product, QStringLiteral("modulo_02"));

    // A module choice outside the unit ends the build with its error and
    // leaves the unit file of the build before.
    ASSERT_NO_FATAL_FAILURE(mark());
    C3DInventor generator;
    generator.SetOutputFolder(CDlg3DIntegration::OutputFolder());
    ASSERT_EQ(generator.Connect(nullptr), 0);
    generator.m_nModulo = 5;
    m_boxes.clear();
    generator.BuildUnit(&unit());
    EXPECT_EQ(m_boxes.texts(), QStringList{QStringLiteral("Err 40")});
    EXPECT_TRUE(kept().value(QStringLiteral("Centrale1.step")));
}

// The unit file cannot be written (a folder stands in its place): the
// build says so, the status line does not name a written file, no
// temporary file stays and the module files of the build before are left
// as they were.
TEST_F(Solid3DAppTest, AUnitFileThatCannotBeWrittenIsReportedAndLeavesTheEarlierSet)
{
    ASSERT_NO_FATAL_FAILURE(prepare());
    build(0);
    ASSERT_TRUE(m_boxes.texts().isEmpty()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    const auto contents = [this] {
        QMap<QString, QByteArray> c;
        for (const char *f : {"modulo_01.step", "modulo_02.step"}) {
            QFile in(file(QString::fromLatin1(f)));
            c.insert(QString::fromLatin1(f), in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray());
        }
        return c;
    };
    // The earlier module files carry a line of our own after their end: a
    // new file put in their place, written at any time, lacks it.
    for (const char *f : {"modulo_01.step", "modulo_02.step"}) {
        QFile out(file(QString::fromLatin1(f)));
        ASSERT_TRUE(out.open(QIODevice::Append)) << f;
        ASSERT_GT(out.write("/* the earlier set */\n"), 0) << f;
    }
    const QMap<QString, QByteArray> before = contents();
    ASSERT_FALSE(before.value(QStringLiteral("modulo_01.step")).isEmpty());
    for (const QByteArray &earlier : before)
        ASSERT_TRUE(earlier.endsWith("/* the earlier set */\n"));
    ASSERT_TRUE(QFile::remove(file(QStringLiteral("Centrale1.step"))));
    ASSERT_TRUE(QDir().mkpath(file(QStringLiteral("Centrale1.step"))));
    frame->statusBar()->clearMessage();
    m_boxes.clear();
    build(0);
    EXPECT_EQ(m_boxes.texts(), QStringList{QStringLiteral("Err 4")});
    EXPECT_FALSE(frame->statusBar()->currentMessage().startsWith(QStringLiteral("Documento scritto in")))
        << frame->statusBar()->currentMessage().toStdString();
    EXPECT_TRUE(QDir(modelsFolder()).entryList({QStringLiteral("*.writing")}, QDir::AllEntries | QDir::Hidden).isEmpty())
        << QDir(modelsFolder()).entryList({QStringLiteral("*.writing")}).join(QLatin1Char(' ')).toStdString();
    const QMap<QString, QByteArray> after = contents();
    EXPECT_TRUE(after == before);
    EXPECT_TRUE(QFileInfo(file(QStringLiteral("Centrale1.step"))).isDir());
}

// "Crea Modello 3D" on a disk that takes no more: the parts that cannot be
// written are said in Italian, the status line names no written file and
// no part file is left cut short.
TEST_F(Solid3DAppTest, ADiskThatTakesNoMoreIsSaidAndLeavesNoCutPart)
{
    ASSERT_NO_FATAL_FAILURE(prepare());
    QDir(modelsFolder()).removeRecursively();
    frame->statusBar()->clearMessage();
    m_boxes.clear();
    {
        qv::test::FullDisk full;
        ASSERT_TRUE(full.active());
        build(0);
    }
    ASSERT_FALSE(m_boxes.texts().isEmpty());
    EXPECT_TRUE(m_boxes.texts().first().startsWith(QStringLiteral("Impossibile creare la parte ") + modelsFolder()))
        << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    for (const QString &box : m_boxes.texts())
        EXPECT_FALSE(box.contains(QStringLiteral("Error"))) << box.toStdString();
    EXPECT_FALSE(frame->statusBar()->currentMessage().startsWith(QStringLiteral("Documento scritto in")))
        << frame->statusBar()->currentMessage().toStdString();
    QStringList cut;
    for (const QFileInfo &f : QDir(modelsFolder()).entryInfoList(QDir::Files | QDir::Hidden))
        cut << QStringLiteral("%1 (%2 bytes)").arg(f.fileName()).arg(f.size());
    EXPECT_TRUE(cut.isEmpty()) << cut.join(QLatin1Char(' ')).toStdString();
}

// The part writers' own files: a panel with an opening, a template asked
// for a parameter it lacks, an output folder that cannot be made.
TEST_F(Solid3DAppTest, PartFilesHoldTheirSolidsAndAMissingParameterFails)
{
    openGymnasium();
    C3DInventor g;
    g.SetOutputFolder(modelsFolder() + QStringLiteral("/parts"));
    QDir(g.m_outputFolder).removeRecursively();
    ASSERT_EQ(g.Connect(nullptr), 0);
    svilPann p;
    pann::x(p) = 1720;
    pann::y(p) = 1020;
    pann::spessore(p) = 40;
    lavPann opening;
    opening.tipo = 2;
    opening.d3 = 100;   // along the height
    opening.d4 = 200;   // along the length
    opening.v6 = 400;
    opening.v7 = 300;
    p.lavorazioni.append(opening);
    ASSERT_EQ(g.CreatePanelPart(QStringLiteral("PANN40"), p, QStringLiteral("modulo40-25")), 0);
    const QString panel = g.PanelPartPath(QStringLiteral("PANN40"), p);
    EXPECT_EQ(QFileInfo(panel).fileName(), QStringLiteral("PANN40_40-1720X1020-400X300X100X200-1-F.step"));
    EXPECT_NEAR(volumeOf(readPart(panel)), 65376000.0, 1.0);

    m_boxes.clear();
    const QString coilPart = g.m_outputFolder + QStringLiteral("/BATTERIA_1X1X1-0-0.step");
    EXPECT_EQ(g.CreatePartFromTemplate(QStringLiteral("BATTERIA/BATTERIA"), coilPart,
                                       {infoPar(QStringLiteral("BASE"), 1), infoPar(QStringLiteral("PASSOX"), 2)}),
              2);
    EXPECT_EQ(m_boxes.texts(), QStringList{QStringLiteral("Impossibile creare la parte %1").arg(coilPart)});
    EXPECT_FALSE(QFile::exists(coilPart));

    // A folder below a file cannot be made.
    C3DInventor blocked;
    blocked.SetOutputFolder(panel + QStringLiteral("/below"));
    EXPECT_EQ(blocked.Connect(nullptr), 3);
}

} // namespace

namespace {

// A sheet record: its flat size, flange values, thickness and bend text.
CQuotaLamiera sheetRecord(const QString &name, QList<double> q, double t, const QString &bends = QString())
{
    CQuotaLamiera r;
    r.nome = name;
    while (q.size() < 20)
        q.append(0.0);
    r.valori = q;
    r.valore12 = t;
    r.piegature = bends;
    return r;
}

lavlamiera holes(double x, double y, double endX, double d, double pitch)
{
    lavlamiera m;
    m.d[0] = x;
    m.d[1] = y;
    m.d[2] = 9;   // references of no edge: the start as given
    m.d[3] = 9;
    m.d[4] = endX;
    m.d[5] = y;
    m.s1 = 1;
    m.s2 = 1;
    m.e[0] = d;
    m.e[1] = pitch;
    m.s3 = 0;
    return m;
}

TEST(SheetPart, FlangePairsSwitchOnTheirFeaturesWithTheirAngles)
{
    // (q2, q3) = (80, 0): "P2" of 80 mm, not "P1"; (q4, q5) = (0, 80): "P3".
    const CQuotaLamiera a = sheetRecord(QStringLiteral("LAM"), {1200, 500, 80, 0, 0, 80}, 1.5, QStringLiteral("Q-90R45"));
    const QMap<QString, C3DInventor::Flange> f = C3DInventor::SheetFlanges(a);
    EXPECT_EQ(f.keys(), (QStringList{QStringLiteral("P2"), QStringLiteral("P3")}));
    EXPECT_EQ(f.value(QStringLiteral("P2")).distance, 80.0);
    EXPECT_EQ(f.value(QStringLiteral("P2")).angle, -90.0);
    // "P3" alone: its length less two thicknesses.
    EXPECT_EQ(f.value(QStringLiteral("P3")).distance, 80 - 2 * 1.5);
    EXPECT_EQ(f.value(QStringLiteral("P3")).angle, 45.0);
    EXPECT_EQ(C3DInventor::BendAngle(QStringLiteral("P90A-90"), QLatin1Char('A')), -90.0);
    EXPECT_EQ(C3DInventor::BendAngle(QStringLiteral("P90"), QLatin1Char('B')), 0.0);
    const CQuotaLamiera flat = sheetRecord(QStringLiteral("LAM"), {1200, 500}, 1.5);
    EXPECT_TRUE(C3DInventor::SheetFlanges(flat).isEmpty());
}

TEST(SheetPart, HolePatternsTakeTheirCountFromThePitch)
{
    const CQuotaLamiera r = sheetRecord(QStringLiteral("LAM"), {1200, 500}, 1.5);
    // A maximum pitch of 300 over 1000 mm: five holes 250 apart; a fixed
    // pitch of 300: four.
    const C3DInventor::Holes five = C3DInventor::SheetMachining(r, holes(100, -250, 1100, 20, -300));
    ASSERT_EQ(five.centres.size(), 5);
    EXPECT_TRUE(five.face.isEmpty());
    EXPECT_DOUBLE_EQ(five.centres.at(1).x() - five.centres.at(0).x(), 250.0);
    EXPECT_EQ(C3DInventor::SheetMachining(r, holes(100, -250, 1100, 20, 300)).centres.size(), 4);
}

} // namespace

namespace {

// A machining of one round hole of 10 mm (or a pattern of them) from a
// start and its references.
lavlamiera hole(double x, double y, int xRef, int yRef, double pitch = 0, int direction = 0)
{
    lavlamiera m;
    m.d[0] = x;
    m.d[1] = y;
    m.d[2] = xRef;
    m.d[3] = yRef;
    m.s1 = 1;
    m.s2 = 1;
    m.e[0] = 10;
    m.e[1] = pitch;
    m.s3 = qint16(direction);
    return m;
}

// The round holes of a solid as its cylindrical faces give them: for each
// axis direction ('X', 'Y', 'Z') where the axis crosses the plane of the
// other two ("Y 300 30": along y at x 300, z 30), with its radius.
QStringList holesOf(const TopoDS_Shape &shape)
{
    QSet<QString> found;
    for (TopExp_Explorer e(shape, TopAbs_FACE); e.More(); e.Next()) {
        const BRepAdaptor_Surface surface(TopoDS::Face(e.Current()));
        if (surface.GetType() != GeomAbs_Cylinder)
            continue;
        const gp_Cylinder c = surface.Cylinder();
        const gp_Dir a = c.Axis().Direction();
        const gp_Pnt p = c.Axis().Location();
        const auto r = [](double v) { return QString::number(std::round(v * 10) / 10); };
        QString at;
        if (std::abs(a.X()) > 0.999)
            at = QStringLiteral("X %1 %2").arg(r(p.Y()), r(p.Z()));
        else if (std::abs(a.Y()) > 0.999)
            at = QStringLiteral("Y %1 %2").arg(r(p.X()), r(p.Z()));
        else
            at = QStringLiteral("Z %1 %2").arg(r(p.X()), r(p.Y()));
        found.insert(at + QStringLiteral(" r") + r(c.Radius()));
    }
    QStringList list(found.begin(), found.end());
    list.sort();
    return list;
}

} // namespace

// The holes of a sheet cut on the flat sheet and on the flanges next to
// it. The sheet: 1000 x 400 x 2 with flanges on every edge, (q2, q3) =
// (30, 60), (q4, q5) = (50, 40), (q6, q7) = (70, 30), (q8, q9) = (80, 25):
// "P2" of 60 next to the sheet at x = 0 with "P1" (30 - 3t = 24) on it, "P3"
// of 50 - 3t = 44 at x = 1000 with "P4" of 40 on it, "H1" of 70 - 3t = 64 at
// the solid's y = 0 with "H2" (30 - t = 28) on it, "H3" of 80 - 3t = 74 at
// y = 400 with "H4" (25 - t = 23) on it, all upright. A start's place: x =
// a + e, y = b - f (e 0 for reference 2 and 9, 1000 + (30 - 2) + (60 - 2) =
// 1086 for 1, 500 for 4; f 0 for 9, -70 - 30 + 2 + 2 = -96 for 2, 400 +
// (80 - 2) + (25 - 2) = 501 for 3); in the development Fx = x - 60 (the
// flange "P2") and Fy = 400 + y.
// - (360, -66), y reference 2: Fx 300, Fy 496 - 66 = 430, beyond the
//   sheet's height by 30, within "H1" (70): cut through "H1" 30 up it at
//   x 300; its sketch y 430 - (400 - 2 * 2) = 34.
// - (360, -11), y reference 2: Fy 485, beyond 400 + 70: on "H2", not cut.
// - (560, 61), y reference 3: Fy 61 - 101 = -40, within "H3" (80): cut
//   through "H3" 40 up it at x 500; sketch y 2 * 2 + 40 = 44.
// - (560, 11), y reference 3: Fy -90, beyond -80: on "H4", not cut.
// - (35, -200), x reference 2: Fx -25, within "P2" (60): cut through
//   "P2" 25 up it, at the solid's y 400 - 200 = 200; sketch (25, 200 - 396).
// - (-6, -300), x reference 1: Fx -6 + 1086 - 60 = 1020, beyond the
//   sheet's length by 20, within "P3" (50): cut through "P3" 20 up it at the
//   solid's y 400 - 100 = 300.
// - (34, -300), x reference 1: Fx 1060, beyond 1000 + 50: on "P4", not cut;
//   its sketch x 1060 - 1050 = 10.
// - (0, -200), x reference 4, pitch 100, direction 10: Fx 500 - 60 = 440,
//   trunc(1000 / 2 / 100) = 5 holes from it along x and their mirror:
//   x 40, 140, ... 840 on the flat sheet at the solid's y 200.
TEST_F(Solid3DAppTest, SheetHolesAreCutOnTheSheetAndOnTheFlangesNextToIt)
{
    C3DInventor g;
    g.SetOutputFolder(modelsFolder() + QStringLiteral("/flange-holes"));
    QDir(g.m_outputFolder).removeRecursively();
    ASSERT_EQ(g.Connect(nullptr), 0);
    const CQuotaLamiera plain = sheetRecord(QStringLiteral("LAM"), {1000, 400, 30, 60, 50, 40, 70, 30, 80, 25}, 2.0);
    CQuotaLamiera r = plain;
    const struct {
        lavlamiera m;
        const char *face;
        bool cut;
        double sx, sy;   // the first centre in the face's sketch
    } rows[] = {{hole(360, -66, 9, 2), "H1", true, 300, 34},   {hole(360, -11, 9, 2), "H2", false, 300, 485},
                {hole(560, 61, 9, 3), "H3", true, 500, 44},    {hole(560, 11, 9, 3), "H4", false, 500, -90},
                {hole(35, -200, 2, 9), "P2", true, 25, -196},  {hole(-6, -300, 1, 9), "P3", true, 1020, 100},
                {hole(34, -300, 1, 9), "P4", false, 10, 100},  {hole(0, -200, 4, 9, 100, 10), "", true, 440, 200}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.face);
        const C3DInventor::Holes h = C3DInventor::SheetMachining(r, row.m);
        EXPECT_EQ(h.face, QString::fromLatin1(row.face));
        EXPECT_EQ(h.cut, row.cut);
        ASSERT_FALSE(h.sketch.isEmpty());
        EXPECT_NEAR(h.sketch.first().x(), row.sx, 1e-6);
        EXPECT_NEAR(h.sketch.first().y(), row.sy, 1e-6);
        r.append(row.m);
    }
    EXPECT_EQ(C3DInventor::SheetMachining(r, rows[7].m).centres.size(), 9);

    const QString holed = g.m_outputFolder + QStringLiteral("/holed.step");
    const QString whole = g.m_outputFolder + QStringLiteral("/whole.step");
    ASSERT_EQ(g.CreateSheetPartFile(r, 0, 0, holed, false), 0);
    ASSERT_EQ(g.CreateSheetPartFile(plain, 0, 0, whole, false), 0);
    const TopoDS_Shape solid = readPart(holed);
    QStringList expected{QStringLiteral("Y 300 30 r5"), QStringLiteral("Y 500 40 r5"), QStringLiteral("X 200 25 r5"),
                         QStringLiteral("X 300 20 r5")};
    for (int x = 40; x <= 840; x += 100)
        expected << QStringLiteral("Z %1 200 r5").arg(x);
    expected.sort();
    EXPECT_EQ(holesOf(solid), expected);
    // Thirteen holes of 10 mm through 2 mm.
    EXPECT_NEAR(volumeOf(readPart(whole)) - volumeOf(solid), 13 * M_PI * 5 * 5 * 2, 0.5);
}

TEST_F(Solid3DAppTest, SheetPartsAreWrittenWithTheirFlangesAndHolesAndPlacedInTheirModule)
{
    openGymnasium();
    C3DInventor g;
    g.SetOutputFolder(modelsFolder() + QStringLiteral("/sheets"));
    QDir(g.m_outputFolder).removeRecursively();
    ASSERT_EQ(g.Connect(nullptr), 0);
    // LAM03: 1200 x 500 x 1.5 with the flange "P2" of 80 and five holes of
    // 20 mm: the flat sheet, plus the flange standing on its edge, less the
    // edge they share, less the holes.
    CQuotaLamiera lam = sheetRecord(QStringLiteral("LAM"), {1200.4, 500, 80, 0}, 1.5);
    lam.append(holes(100, -250, 1100, 20, -300));
    // A module longer than the sheet (a longer one is left out of the model).
    g.m_moduli.append(MyModule(0, 0, 0, 1240, 850, 1150, 0, 0, 0, CModuleInfo::Defaults()));
    g.SetBatchMode(true, false);
    ASSERT_EQ(g.OpenUnitAssembly(QStringLiteral("Centrale"), QStringLiteral("Centrale1")), 0);
    ASSERT_EQ(g.BuildModuleAssembly(0, 0, 0, 1240, 850, 1150, 1, 1, CModuleInfo::Defaults()), 0);
    ASSERT_EQ(g.BuildPanelsForModule(0, lam, 100, 0, 0, 3, 0, 0, 3, 3, 3, 0), 0);
    g.SetBatchMode(false, false);
    const QString part = g.m_outputFolder + QStringLiteral("/LAM03_1200X500.step");
    ASSERT_TRUE(QFile::exists(part));
    const double t = 1.5;
    const double expected = 1200.4 * 500 * t + t * 500 * 80 - t * 500 * t - 5 * M_PI * 10 * 10 * t;
    EXPECT_NEAR(volumeOf(readPart(part)), expected, 1.0);
    // In module 1's assembly, named after its file; "ORIZ" 3 places it at the
    // module's origin.
    const UnitModel model = readUnit(g.m_outputFolder + QStringLiteral("/Centrale1.step"));
    ASSERT_EQ(model.modules.size(), 1);
    int found = 0;
    for (const Occurrence &o : model.modules.first().parts)
        if (o.product == QLatin1String("LAM03_1200X500")) {
            ++found;
            const Bnd_Box b = boxOf({o.shape});
            double x0, y0, z0, x1, y1, z1;
            b.Get(x0, y0, z0, x1, y1, z1);
            EXPECT_NEAR(x0, 0, 0.01);
            EXPECT_NEAR(x1, 1200.4, 0.01);
        }
    EXPECT_EQ(found, 1);
    EXPECT_TRUE(m_boxes.texts().isEmpty()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();

    // Bends of another angle than 0 or +-90 lean out of the upright about
    // their edge: "P2" of 80 at 45 degrees rises 80 cos 45 + t sin 45 and
    // reaches 80 sin 45 out of the edge; at -45 it hangs as far down; at 90
    // it stands 80 high.
    const struct {
        const char *bends;
        double top, bottom, out;
    } leans[] = {{"Q45", 80 * M_SQRT1_2 + t * M_SQRT1_2, 0, -80 * M_SQRT1_2},
                 {"Q-45", t, t - 80 * M_SQRT1_2 - t * M_SQRT1_2, -80 * M_SQRT1_2},
                 {"Q90", 80, 0, 0}};
    for (const auto &c : leans) {
        SCOPED_TRACE(c.bends);
        const CQuotaLamiera bent = sheetRecord(QStringLiteral("LAM"), {1200, 500, 80, 0}, t, QString::fromLatin1(c.bends));
        const QString file = g.m_outputFolder + QStringLiteral("/bent.step");
        QFile::remove(file);
        ASSERT_EQ(g.CreateSheetPartFile(bent, 0, 0, file, false), 0);
        double x0, y0, z0, x1, y1, z1;
        boxOf({readPart(file)}).Get(x0, y0, z0, x1, y1, z1);
        EXPECT_NEAR(z1, c.top, 0.01);
        EXPECT_NEAR(z0, c.bottom, 0.01);
        EXPECT_NEAR(x0, c.out, 0.01);
        EXPECT_NEAR(x1, 1200, 0.01);
    }

    // A record of fewer than ten values is skipped with its error.
    g.SetBatchMode(true, false);
    ASSERT_EQ(g.BuildModuleAssembly(0, 0, 0, 1040, 850, 1150, 1, 1, CModuleInfo::Defaults()), 0);
    CQuotaLamiera shortRecord;
    shortRecord.nome = QStringLiteral("LAM");
    shortRecord.valori = {1200, 500, 0, 0, 0};
    EXPECT_EQ(g.BuildPanels(0, g.m_moduli[0], g.m_moduli[0].info, shortRecord, 0, 0, 0, 0, 0, 0, 1, 3, 0, 0), 3);
    EXPECT_EQ(m_boxes.texts(), QStringList{QStringLiteral("Err 3")});
    g.SetBatchMode(false, false);
}

namespace {

// The parts of module 1's file after its 20 frame occurrences, with their
// placements in the module.
QList<gp_Trsf> placedAfterFrame(const QString &file)
{
    QList<gp_Trsf> list;
    STEPCAFControl_Reader r;
    r.SetNameMode(true);
    if (r.ReadFile(QFile::encodeName(file).constData()) != IFSelect_RetDone)
        return list;
    Handle(TDocStd_Document) doc;
    XCAFApp_Application::GetApplication()->NewDocument("MDTV-XCAF", doc);
    if (r.Transfer(doc)) {
        Handle(XCAFDoc_ShapeTool) st = XCAFDoc_DocumentTool::ShapeTool(doc->Main());
        TDF_LabelSequence free, parts;
        st->GetFreeShapes(free);
        if (!free.IsEmpty())
            st->GetComponents(free.Value(1), parts);
        for (int k = 21; k <= parts.Length(); ++k)
            list.append(st->GetLocation(parts.Value(k)).Transformation());
    }
    XCAFApp_Application::GetApplication()->Close(doc);
    return list;
}

// The boxes of module 1's parts after its 20 frame occurrences, in the
// module's frame: x0 x1 y0 y1 z0 z1.
QList<std::array<double, 6>> boxesAfterFrame(const QString &file)
{
    QList<std::array<double, 6>> list;
    STEPCAFControl_Reader r;
    r.SetNameMode(true);
    if (r.ReadFile(QFile::encodeName(file).constData()) != IFSelect_RetDone)
        return list;
    Handle(TDocStd_Document) doc;
    XCAFApp_Application::GetApplication()->NewDocument("MDTV-XCAF", doc);
    if (r.Transfer(doc)) {
        Handle(XCAFDoc_ShapeTool) st = XCAFDoc_DocumentTool::ShapeTool(doc->Main());
        TDF_LabelSequence free, parts;
        st->GetFreeShapes(free);
        if (!free.IsEmpty())
            st->GetComponents(free.Value(1), parts);
        for (int k = 21; k <= parts.Length(); ++k) {
            TDF_Label part;
            st->GetReferredShape(parts.Value(k), part);
            const Bnd_Box b = boxOf({st->GetShape(part).Moved(st->GetLocation(parts.Value(k)))});
            double x0, y0, z0, x1, y1, z1;
            b.Get(x0, y0, z0, x1, y1, z1);
            list.append({x0, x1, y0, y1, z0, z1});
        }
    }
    XCAFApp_Application::GetApplication()->Close(doc);
    return list;
}

} // namespace

// Omega profiles and panels laid by one rule on every wall, in a module of
// 1000 x 800 x 1200 with profile sizes 40: on its face, its outer side in
// the module's outer plane (an omega behind the panels of its wall), its
// place on the face counted from the frame's members, the walls along the
// unit laid from the other end on the upper level, and inside the room the
// other walls' panels leave.
TEST_F(Solid3DAppTest, OmegaProfilesAndPanelsAreLaidOnTheirWalls)
{
    openGymnasium();
    C3DInventor g;
    g.SetOutputFolder(modelsFolder() + QStringLiteral("/tables"));
    QDir(g.m_outputFolder).removeRecursively();
    ASSERT_EQ(g.Connect(nullptr), 0);
    g.m_bLavProfili = false;
    CModuleInfo info = CModuleInfo::Defaults();
    info.valoreUnita = 40;
    info.numeroCartella = 25;
    MyModule R(0, 0, 0, 1000, 800, 1200, 40, 40, 40, info);
    const auto omega = [](int face, bool across, double len = 300) {
        infoOmega o;
        o.posXOmega = 100;
        o.posYOmega = 50;
        o.lunghezza = len;
        o.orizzontale = across;
        omega3d::faccia(o) = qint16(face);
        omega3d::profondita(o) = 27;
        return o;
    };
    const auto panel = [](int face, double posy = 20) {
        svilPann p;
        pann::x(p) = 900;
        pann::y(p) = 700;
        pann::posx(p) = 10;
        pann::posy(p) = posy;
        pann::posz(p) = 30;
        pann::lucex(p) = 1000;
        pann::lucey(p) = 760;
        pann::spessore(p) = 50;
        pann3d::faccia(p) = qint16(face);
        pann::codice(p) = QStringLiteral("F%1").arg(face);
        return p;
    };
    g.m_moduli.append(R);
    g.SetBatchMode(true, false);
    ASSERT_EQ(g.OpenUnitAssembly(QStringLiteral("Centrale"), QStringLiteral("Centrale1")), 0);
    ASSERT_EQ(g.BuildModuleAssembly(0, 0, 0, 1000, 800, 1200, 1, 1, info), 0);
    MyModule &M = g.m_moduli[0];
    // Each case alone on its module's walls (with the panels named).
    struct Case {
        const char *what;
        QList<svilPann> panels;   // the module's panels while the case is built
        infoOmega omega;          // face -1: the case is the last panel
        bool upper;
        std::array<double, 6> box;
    };
    infoOmega none;
    omega3d::faccia(none) = -1;
    // An omega: x = 100, y = 50, 40 wide, 20 deep; set (across) it runs
    // along the face's first axis from x + 40 = 140, centred on y + 40 = 90
    // (70..110); clear along the second from y + 40 = 90, centred on
    // x + 40 = 140 (120..160). A panel at (10, 20): u = 10 + 40 + h1 50 =
    // 100, v = 20 + 40 + h2 30 = 90, 900 x 700, 50 thick.
    const QList<Case> cases{
        {"omega 0 clear", {}, omega(0, false), false, {0, 20, 90, 390, 120, 160}},
        {"omega 0 set", {}, omega(0, true), false, {0, 20, 70, 110, 140, 440}},
        {"omega 0 set upper", {}, omega(0, true), true, {0, 20, 70, 110, 140, 440}},
        {"omega 1 clear", {}, omega(1, false), false, {120, 160, 90, 390, 0, 20}},
        {"omega 1 set", {}, omega(1, true), false, {140, 440, 70, 110, 0, 20}},
        {"omega 1 set upper", {}, omega(1, true), true, {560, 860, 70, 110, 0, 20}},   // 1000 - 140 - 300
        {"omega 2 set", {}, omega(2, true), false, {980, 1000, 70, 110, 140, 440}},
        {"omega 2 clear", {}, omega(2, false), false, {980, 1000, 90, 390, 120, 160}},
        {"omega 3 clear", {}, omega(3, false), false, {120, 160, 90, 390, 1180, 1200}},
        {"omega 3 clear upper", {}, omega(3, false), true, {840, 880, 90, 390, 1180, 1200}},   // 1000 - 120 - 40
        {"omega 3 set", {}, omega(3, true), false, {140, 440, 70, 110, 1180, 1200}},
        {"omega 4 set", {}, omega(4, true), false, {140, 440, 780, 800, 70, 110}},
        {"omega 4 clear upper", {}, omega(4, false), true, {840, 880, 780, 800, 90, 390}},
        {"omega 5 clear", {}, omega(5, false), false, {120, 160, 0, 20, 90, 390}},
        {"omega 5 set upper", {}, omega(5, true), true, {560, 860, 0, 20, 70, 110}},
        // Behind its wall's panel: 50 in from the roof.
        {"omega 4 behind the roof panel", {panel(4)}, omega(4, true), false, {140, 440, 730, 750, 70, 110}},
        // 800 long up the near side, cut where the roof's omegas begin, 20
        // under the roof panel: 90..730.
        {"omega 1 under the roof panel", {panel(4)}, omega(1, false, 800), false, {120, 160, 90, 730, 0, 20}},
        {"panel 0", {panel(0)}, none, false, {0, 50, 90, 790, 100, 1000}},
        {"panel 0 upper", {panel(0)}, none, true, {0, 50, 90, 790, 100, 1000}},
        {"panel 1", {panel(1)}, none, false, {100, 1000, 90, 790, 0, 50}},
        {"panel 1 upper", {panel(1)}, none, true, {0, 900, 90, 790, 0, 50}},
        {"panel 2", {panel(2)}, none, false, {950, 1000, 90, 790, 100, 1000}},
        {"panel 3", {panel(3)}, none, false, {100, 1000, 90, 790, 1150, 1200}},
        {"panel 3 upper", {panel(3)}, none, true, {0, 900, 90, 790, 1150, 1200}},
        {"panel 4", {panel(4)}, none, false, {100, 1000, 750, 800, 90, 790}},
        {"panel 4 upper", {panel(4)}, none, true, {0, 900, 750, 800, 90, 790}},
        {"panel 5", {panel(5)}, none, false, {100, 1000, 0, 50, 90, 790}},
        {"panel 5 upper", {panel(5)}, none, true, {0, 900, 0, 50, 90, 790}},
        // An inner wall lies flat at its height 30.
        {"inner wall", {panel(7)}, none, false, {100, 1000, 30, 80, 90, 790}},
        {"inner wall upper", {panel(7)}, none, true, {0, 900, 30, 80, 90, 790}},
        // A side panel from 30 (posy -40) stands on the floor panel: 50..730.
        {"panel 1 on the floor panel", {panel(5), panel(1, -40)}, none, false, {100, 1000, 50, 730, 0, 50}},
        // An end panel between the side walls' panels: across 100..1000
        // stays (the near side's panel ends at 50, the far side's begins at
        // 1150), up from the floor's 50.
        {"panel 0 between the walls", {panel(1), panel(3), panel(5), panel(0, -40)}, none, false,
         {0, 50, 50, 730, 100, 1000}},
    };
    for (const Case &c : cases) {
        M.pannelli = c.panels;
        if (omega3d::faccia(c.omega) >= 0) {
            M.omega = {c.omega};
            ASSERT_EQ(g.BuildOmegaProfiles(1, M, M.info, c.upper), 0) << c.what;
        } else {
            M.pannelli.removeLast();
            M.pannelli.append(c.panels.last());
            // The others stand on their walls too; only the last is the case.
            ASSERT_EQ(g.BuildModulePanels(1, M, M.info, c.upper), 0) << c.what;
        }
    }
    // An omega of another face is not laid.
    M.pannelli.clear();
    M.omega = {omega(9, false)};
    ASSERT_EQ(g.BuildOmegaProfiles(1, M, M.info, false), 0);
    g.SetBatchMode(false, false);
    EXPECT_TRUE(m_boxes.texts().isEmpty()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    const QList<std::array<double, 6>> got = boxesAfterFrame(g.m_outputFolder + QStringLiteral("/modulo_01.step"));
    // The cases' parts in order: a panel case places all its panels, the
    // case's own last.
    int k = 0;
    int seen = 0;
    for (const Case &c : cases) {
        const int parts = omega3d::faccia(c.omega) >= 0 ? 1 : int(c.panels.size());
        k += parts;
        ASSERT_LE(k, got.size()) << c.what;
        const std::array<double, 6> &b = got.at(k - 1);
        for (int i = 0; i < 6; ++i)
            EXPECT_NEAR(b[i], c.box[i], 1e-3) << c.what << " [" << i << "]";
        ++seen;
    }
    EXPECT_EQ(seen, cases.size());
    EXPECT_EQ(got.size(), k);
}

// Where the omega items of a wall meet, one profile: those along the face's
// second axis run through, those along its first stop at them, and of two
// lying on one another the later keeps what the first leaves free. The end
// wall 0 of a module of 1000 x 800 x 1200 with frame members of 40 (the
// room 40 in from every side; the omegas 40 wide, 20 deep, kept 20 inside
// it: across and up from 60), the places counted from the members (+40).
// A: up the wall from (100, 50), 300 long: across 100 + 40 - 20 = 120..160,
// up 90..390. B: across from (0, 150), 400 long: across 40..440, clipped
// to 60..440, up 150 + 40 - 20 = 170..210; it crosses A and leaves 60..120
// and 160..440. C: up from (100, 50), 500 long, on A: only 390..590 left.
// A roof panel wider than the module stands between the frame's members:
// 900 x 1300 at u = 10 + 40 + 50 = 100, v = 20 + 40 + (760 - 1300) / 2 =
// -210 (-210..1090 across), kept to 100..960 along and 40..1090 across.
// A damper set into the end wall (500 x 400 x 120 at x = 0: along 0..120,
// up O2 + B0 = 40 + 50 = 90..490, across from W - (S3 - W - O3 - A0) - W =
// 1200 - 1060 = 140 to 640) stands behind the wall's omegas, 20 deep:
// along 20..140.
TEST_F(Solid3DAppTest, OmegaItemsOfAWallMeetWithoutCrossingAndPanelsAndDampersKeepClear)
{
    openGymnasium();
    C3DInventor g;
    g.SetOutputFolder(modelsFolder() + QStringLiteral("/meeting"));
    QDir(g.m_outputFolder).removeRecursively();
    ASSERT_EQ(g.Connect(nullptr), 0);
    g.m_bLavProfili = false;
    const CModuleInfo info = CModuleInfo::Defaults();
    MyModule R(0, 0, 0, 1000, 800, 1200, 40, 40, 40, info);
    R.profilo = 40;
    const auto omega = [](double x, double y, double len, bool across) {
        infoOmega o;
        o.posXOmega = x;
        o.posYOmega = y;
        o.lunghezza = len;
        o.orizzontale = across;
        omega3d::faccia(o) = 0;
        return o;
    };
    R.omega = {omega(100, 50, 300, false), omega(0, 150, 400, true), omega(100, 50, 500, false)};
    svilPann roof;
    pann::x(roof) = 900;
    pann::y(roof) = 1300;
    pann::posx(roof) = 10;
    pann::posy(roof) = 20;
    pann::lucex(roof) = 1000;
    pann::lucey(roof) = 760;
    pann::spessore(roof) = 50;
    pann3d::faccia(roof) = 4;
    pann::codice(roof) = QStringLiteral("R");
    R.pannelli = {roof};
    g.m_moduli.append(R);
    g.SetBatchMode(true, false);
    ASSERT_EQ(g.OpenUnitAssembly(QStringLiteral("Centrale"), QStringLiteral("Centrale1")), 0);
    ASSERT_EQ(g.BuildModuleAssembly(0, 0, 0, 1000, 800, 1200, 1, 1, info), 0);
    ASSERT_EQ(g.BuildOmegaProfiles(1, g.m_moduli[0], info, false), 0);
    ASSERT_EQ(g.BuildModulePanels(1, g.m_moduli[0], info, false), 0);
    info3DSerranda damper;
    damper.LSERR = 500;
    damper.HSERR = 400;
    damper.CASSA = 120;
    damper.posA = {100};
    damper.posB = {50};
    damper.posizioneData = true;
    ASSERT_EQ(g.BuildDamperForModule(0, damper, 0, 0, 0), 0);
    g.SetBatchMode(false, false);
    EXPECT_TRUE(m_boxes.texts().isEmpty()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    const QList<std::array<double, 6>> got = boxesAfterFrame(g.m_outputFolder + QStringLiteral("/modulo_01.step"));
    const std::array<double, 6> want[] = {{0, 20, 90, 390, 120, 160},     // A
                                          {0, 20, 390, 590, 120, 160},    // C beyond A
                                          {0, 20, 170, 210, 60, 120},     // B before A
                                          {0, 20, 170, 210, 160, 440},    // B after A
                                          {100, 960, 750, 800, 40, 1090},  // the roof panel
                                          {20, 140, 90, 490, 140, 640}};   // the damper
    ASSERT_EQ(got.size(), int(std::size(want)));
    // The damper's table turns by exact quarters: every face where it is.
    for (int i = 0; i < got.size(); ++i)
        for (int k = 0; k < 6; ++k)
            EXPECT_NEAR(got.at(i)[k], want[i][k], 0.01) << "part " << i << " [" << k << "]";
}

// The module frame: too short a module fails before any profile is made;
// with profile machining each of the twelve occurrences takes its numbered
// profile ("P140-2500L:3" the profile 11).
TEST_F(Solid3DAppTest, TheModuleFrameChecksItsLengthsAndNumbersItsProfiles)
{
    openGymnasium();
    C3DInventor g;
    g.SetOutputFolder(modelsFolder() + QStringLiteral("/frame"));
    QDir(g.m_outputFolder).removeRecursively();
    ASSERT_EQ(g.Connect(nullptr), 0);
    const CModuleInfo info = CModuleInfo::Defaults();
    g.SetBatchMode(true, false);
    ASSERT_EQ(g.OpenUnitAssembly(QStringLiteral("Centrale"), QStringLiteral("Centrale1")), 0);
    EXPECT_EQ(g.BuildModuleAssembly(0, 0, 0, 119, 800, 1200, 1, 1, info), 31);
    EXPECT_EQ(g.BuildModuleAssembly(0, 0, 0, 1000, 100, 1200, 1, 1, info), 32);
    EXPECT_EQ(g.BuildModuleAssembly(0, 0, 0, 1000, 800, 110, 1, 1, info), 33);
    EXPECT_TRUE(QDir(g.m_outputFolder).entryList({QStringLiteral("P140*")}, QDir::Files).isEmpty());
    CModuleInfo noCorner = info;
    noCorner.nomeModulo.clear();
    EXPECT_EQ(g.BuildModuleAssembly(0, 0, 0, 1000, 800, 1200, 1, 1, noCorner), 1);
    ASSERT_EQ(g.BuildModuleAssembly(0, 0, 0, 1000, 800, 1200, 1, 1, info), 0);
    g.SetBatchMode(false, false);
    const UnitModel model = readUnit(g.m_outputFolder + QStringLiteral("/Centrale1.step"));
    ASSERT_EQ(model.modules.size(), 1);
    QMap<QString, QString> numbered;
    for (const Occurrence &o : model.modules.first().parts)
        if (o.name.startsWith(QLatin1String("P140-2500")))
            numbered.insert(o.name, o.product);
    ASSERT_EQ(numbered.size(), 12);
    const QMap<QString, int> expected{{"H:1", 5}, {"H:2", 8}, {"H:3", 6}, {"H:4", 7}, {"L:1", 1},  {"L:2", 3},
                                      {"L:3", 11}, {"L:4", 9}, {"P:1", 4}, {"P:2", 2}, {"P:3", 12}, {"P:4", 10}};
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        const QString occurrence = QStringLiteral("P140-2500") + it.key().left(1) + it.key().mid(1);
        EXPECT_EQ(numbered.value(occurrence), QStringLiteral("P140-2500-1-%1").arg(it.value())) << occurrence.toStdString();
    }
}

// Every row of the sheet parts' placement table, for a flat sheet of
// 600 x 300 x 2 (no flanges: E = 600; case 2: Q = t = 2, no "A" so a = 90,
// u = Q = 2, w = 300 - 0 - 2t = 296; case 3: u = 0; family 1: K = 0, k = 0,
// the larger of q6 + t and q8 + t = 2) at X = 100, Y = 50, Z = 30 in a
// module of S2 = 800, S3 = W = 1200 with P = 25. The part's box [0, 600] x
// [0, 300] x [0, 2] is moved by the row's translation, then turned by each
// quarter turn in order, the translation with it (x+: (x, y, z) -> (x, -z,
// y); y+: (z, y, -x); z+: (-y, x, z); the minus turns the other way; the
// half turn about z (-x, -y, z)), and set in the module as (x, z, W - y).
// Each row's map of the moved part's point, then its box in the module:
// along, up, across.
TEST_F(Solid3DAppTest, SheetPartsStandWhereTheirPlacementRowsPutThem)
{
    openGymnasium();
    C3DInventor g;
    g.SetOutputFolder(modelsFolder() + QStringLiteral("/sheet-rows"));
    QDir(g.m_outputFolder).removeRecursively();
    ASSERT_EQ(g.Connect(nullptr), 0);
    g.m_bLavLamiere = false;
    CModuleInfo info = CModuleInfo::Defaults();
    info.numeroCartella = 25;
    g.m_moduli.append(MyModule(0, 0, 0, 1000, 800, 1200, 40, 40, 40, info));
    const CQuotaLamiera lam = sheetRecord(QStringLiteral("LAM"), {600, 300}, 2.0);
    const struct {
        int oriz, rot;
        std::array<double, 6> box;   // x0 x1 y0 y1 z0 z1 in the module
    } rows[] = {
        // (P - S2 + Y, Z + P, X) = (-725, 55, 100); y+: (z, -x, W - y).
        {0, 0, {100, 102, 125, 725, 845, 1145}},
        // (Y + P, Z + P, -X) = (75, 55, -100); y-: (-z, x, W - y).
        {0, 1, {98, 100, 75, 675, 845, 1145}},
        // (-(Y + P + E), -(X + P + w), Z + P - u) = (-675, -421, 53); y+ z+:
        // (-y, -x, W - z).
        {0, 2, {121, 421, 75, 675, 1145, 1147}},
        // (-(Y + P + E), X + P + t, -(Z + P + u)) = (-675, 127, -55); y+ z-:
        // (y, -x, W + z).
        {0, 3, {127, 427, 75, 675, 1145, 1147}},
        // (Y + P, -(Z + P + 2t + q1), X + P) = (75, -359, 125); y- then the
        // half turn: (z, x, W + y).
        {0, 4, {125, 127, 75, 675, 841, 1141}},
        // (-(Y + P + E), Z + P, X + P) = (-675, 55, 125); y+: (z, -x, W - y).
        {0, 5, {125, 127, 75, 675, 845, 1145}},
        // (Z - E - P, Y + P - 2t - q1, -(X + P - K)) = (-595, -229, -125);
        // z- y-: (-z, y, W + x).
        {1, 0, {123, 125, -229, 71, 605, 1205}},
        // (Z + P, -(Y + q1 + P), -(X + P - K)) = (55, -375, -125); z+ y-:
        // (-z, -y, W - x).
        {1, 1, {123, 125, 75, 375, 545, 1145}},
        // (Z + P - S3, -(Y + P + q1), X) = (-1145, -375, 100); y+ x-: (z, -y,
        // W + x).
        {1, 2, {100, 102, 75, 375, 55, 655}},
        // (Z + P, Y + P, X) = (55, 75, 100), no turn: (x, z, W - y).
        {1, 3, {55, 655, 100, 102, 825, 1125}},
        // (Z + P, X + P + k t / 2, -(P + Y + q6)) = (55, 125, -75); x+ z+ y+:
        // (y, -z, W - x).
        {1, 4, {125, 425, 73, 75, 545, 1145}},
        // (Z + P, -(X + P + q1 - k t / 2), Y + P - 2t - q6) = (55, -425, 71);
        // x+ z+ y-: (-y, z, W - x).
        {1, 5, {125, 425, 71, 73, 545, 1145}},
        // (X + P, Y + P, -(Z + P + 2)) = (125, 75, -57); x+: (x, y, W + z).
        {1, 6, {125, 725, 75, 375, 1143, 1145}},
        // (X + P, Y + q1 + P, -(Z - P + 2)) = (125, 375, -7); x-: (x, -y,
        // W - z).
        {1, 7, {125, 725, -675, -375, 1205, 1207}},
        // (Z - S3 + P, X + P, Y + P) = (-1145, 125, 75); z-: (y, z, W + x).
        {2, 0, {125, 425, 75, 77, 55, 655}},
        // (Z + P, -(X + P), Y + P) = (55, -125, 75); z+: (-y, z, W - x).
        {2, 1, {-175, 125, 75, 77, 545, 1145}},
    };
    g.SetBatchMode(true, false);
    ASSERT_EQ(g.OpenUnitAssembly(QStringLiteral("Centrale"), QStringLiteral("Centrale1")), 0);
    ASSERT_EQ(g.BuildModuleAssembly(0, 0, 0, 1000, 800, 1200, 1, 1, info), 0);
    int number = 0;
    for (const auto &row : rows) {
        const double roty = row.oriz == 2 ? row.rot : 0;
        const int rotx = row.oriz == 2 ? 0 : row.rot;
        ASSERT_EQ(g.BuildPanelsForModule(0, lam, 100, 50, 30, rotx, roty, 0, qint16(number++), row.oriz, rotx, 0), 0);
    }
    g.SetBatchMode(false, false);
    EXPECT_TRUE(m_boxes.texts().isEmpty()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    const QList<std::array<double, 6>> got = boxesAfterFrame(g.m_outputFolder + QStringLiteral("/modulo_01.step"));
    ASSERT_EQ(got.size(), int(std::size(rows)));
    for (int i = 0; i < got.size(); ++i)
        for (int k = 0; k < 6; ++k)
            EXPECT_NEAR(got.at(i)[k], rows[i].box[k], 0.2)
                << "ORIZ " << rows[i].oriz << " case " << rows[i].rot << " [" << k << "]";
}

// Every row of the component builders' placement tables, each part alone
// in a module of 1000 x 800 x 1200 (S2 = 800, S3 = W = 1200, the profile
// sizes O1 = O2 = O3 = 40, P = 25, the unit value F = 40, position y 0),
// the part's record at X = 100, Y = 60, Z = 30 (the dampers' own x = 10,
// y = 20, A0 = 100, B0 = 50, W 500 x H 400 x C 120, SPALLALEFT 30). The
// part's box from its origin (its own x, y, z) is moved by the row's
// translation, turned as the row says, each turn taking the translation
// with it (x+: (x, y, z) -> (x, -z, y); y+: (z, y, -x); z+: (-y, x, z);
// the minus turns the other way), and set in the module as (x, z, W - y);
// the map of the moved part's point into the module, then its box there:
// along, up, across.
TEST_F(Solid3DAppTest, ComponentsStandWhereTheirPlacementRowsPutThem)
{
    openGymnasium();
    C3DInventor g;
    g.SetOutputFolder(modelsFolder() + QStringLiteral("/component-rows"));
    QDir(g.m_outputFolder).removeRecursively();
    ASSERT_EQ(g.Connect(nullptr), 0);
    CModuleInfo info = CModuleInfo::Defaults();
    info.numeroCartella = 25;
    info.valoreUnita = 40;
    info3DBatteria coil;
    coil.X = 100;
    coil.Y = 60;
    coil.Z = 30;
    coil.BASE = 950;
    coil.ALT = 660;
    coil.SPESSORE = 208;
    info3DBatteria mirrored = coil;
    mirrored.mano = 1;
    info3DFiltro filter;
    filter.X = 100;
    filter.Y = 60;
    filter.Z = 30;
    filter.modello = QStringLiteral("PIEG");
    filter.BASE = 490;
    filter.ALT = 592;
    filter.SPESSORE = 48;
    info3DFiltro laid = filter;
    laid.posizione = true;
    info3DFiltro framed = filter;
    framed.modello = QStringLiteral("TASCHE");
    framed.TELX = 508;
    framed.TELY = 610;
    framed.TELZ = 25;
    info3DSeparatore pack;
    pack.X = 100;
    pack.Y = 60;
    pack.Z = 30;
    pack.modello = QStringLiteral("SepPVC");
    pack.BASE = 950;
    pack.ALT = 700;
    pack.SPESSORE = 100;
    pack.TELL = pack.TELR = pack.TELUP = pack.TELDOWN = 30;
    info3DSeparatore humidifier = pack;
    humidifier.modello = QStringLiteral("UmPacco");
    info3DSilenziatore silencer;
    silencer.X = 100;
    silencer.Y = 60;
    silencer.Z = 30;
    silencer.modello = QStringLiteral("Sil");
    silencer.LEN = 600;
    silencer.ALT = 700;
    silencer.SETTO = 200;
    info3DVentilatore fan;
    fan.X = 100;
    fan.Y = 60;
    fan.Z = 30;
    fan.codice = QStringLiteral("T");
    fan.LHORZ = 700;
    fan.LARGHEZZATOT = 800;
    fan.LARGHEZZA = 800;
    fan.LALTO = 600;
    fan.DIAMETRO = 500;
    info3DSlitta skid;
    skid.X = 100;
    skid.Y = 60;
    skid.Z = 30;
    skid.LSLITTA = 600;
    skid.PSLITTA = 400;
    skid.ALTSLITTA = 100;
    info3DGiunto joint;
    joint.X = 100;
    joint.Y = 60;
    joint.Z = 30;
    joint.modello = QStringLiteral("GIUNTOAV");
    joint.HGIUNTO = 350;
    joint.LGIUNTO = 850;
    joint.SPESGIUNTO = 160;
    info3DMotore motor;
    motor.X = 100;
    motor.Y = 60;
    motor.Z = 30;
    motor.codice = QStringLiteral("M");
    motor.HALBERO = 100;
    motor.LEN = 300;
    info3DAccessorio grille;
    grille.X = 100;
    grille.Y = 60;
    grille.Z = 30;
    grille.modello = QStringLiteral("RETE");
    grille.LEN = 400;
    grille.lato = 50;
    info3DAccessorio grille1 = grille, grille2 = grille;
    grille1.orientamento = 1;
    grille2.orientamento = 2;
    info3DPiastre plate;
    plate.X = 100;
    plate.Y = 60;
    plate.Z = 30;
    plate.LENREC = 800;
    plate.LATOREC = 500;
    info3DPiastre plateLaid = plate;
    plateLaid.posizione = true;
    info3DRotativo wheel;
    wheel.X = 100;
    wheel.Y = 60;
    wheel.Z = 30;
    wheel.TELAIO = 700;
    wheel.DIAMETRO = 600;
    wheel.SPESSORE = 200;
    info3DRotativo wheelLaid = wheel;
    wheelLaid.posizione = true;
    info3DSerranda damper;
    damper.LSERR = 500;
    damper.HSERR = 400;
    damper.CASSA = 120;
    damper.SPALLALEFT = 30;
    damper.posA = {100};
    damper.posB = {50};
    info3DSerranda given = damper, inset = damper, givenInset = damper;
    given.posizioneData = true;
    inset.incassata = true;
    givenInset.posizioneData = true;
    givenInset.incassata = true;
    using Build = std::function<qint16(C3DInventor &, int)>;
    const auto onFace = [](const info3DSerranda &r, int face) {
        return Build([r, face](C3DInventor &c, int i) { return c.BuildDamperForModule(i, r, qint16(face), 10, 20); });
    };
    const struct {
        const char *what;
        Build build;
        std::array<double, 6> box;   // x0 x1 y0 y1 z0 z1 in the module
    } rows[] = {
        // (Z + P, Y + P, X + P) = (55, 85, 125), 950 x 660 x 208; x+ z+:
        // (z, y, W - x).
        {"coil", [&](C3DInventor &c, int i) { return c.BuildCoilForModule(i, coil); }, {125, 333, 85, 745, 195, 1145}},
        // (-(BASE + Z + P), Y + P, -(X + SPESSORE + P)) = (-1005, 85, -333);
        // x+ z-: (-z, y, W + x).
        {"coil, mirrored", [&](C3DInventor &c, int i) { return c.BuildCoilForModule(i, mirrored); },
         {125, 333, 85, 745, 195, 1145}},
        // (Z + P, Y + P, X - SPESSORE + P) = (55, 85, -83); x+ z+.
        {"heater", [&](C3DInventor &c, int i) { return c.BuildElectricHeaterForModule(i, coil); },
         {-83, 125, 85, 745, 195, 1145}},
        // (-(Z + BASE + P), Y + P, -(X + SPESSORE + P)) = (-1005, 85, -333).
        {"heater, mirrored", [&](C3DInventor &c, int i) { return c.BuildElectricHeaterForModule(i, mirrored); },
         {125, 333, 85, 745, 195, 1145}},
        // Flag set: (X, Z, Y) = (100, 30, 60), 490 x 592 x 48, no turn: (x, z, W - y).
        {"filter, laid", [&](C3DInventor &c, int i) { return c.BuildFilterForModule(i, laid); },
         {100, 590, 60, 108, 578, 1170}},
        // Flag clear, no frame: (-(BASE + Z), Y, -X) = (-520, 60, -100);
        // x+ z-: (-z, y, W + x).
        {"filter", [&](C3DInventor &c, int i) { return c.BuildFilterForModule(i, filter); },
         {52, 100, 60, 652, 680, 1170}},
        // Framed, TELX 508: M = 508, J = (508 - 490) / 2 = 9: (-(508 + 30 -
        // 9), 60, -100) = (-529, 60, -100); the frame 9 round the cells
        // (-9 .. 499 x -9 .. 601).
        {"filter, framed", [&](C3DInventor &c, int i) { return c.BuildFilterForModule(i, framed); },
         {52, 100, 51, 661, 662, 1170}},
        // (-((TELL + BASE + TELR) + Z), Y + TELDOWN, -(X + SPESSORE)) =
        // (-1040, 90, -200), 1010 x 760 x 100, the blades from the part's
        // origin and its lower frame 30 below them (y -30 .. 730); x+ z-:
        // the frame from Y = 60 up.
        {"separator", [&](C3DInventor &c, int i) { return c.BuildSeparatorForModule(i, pack); },
         {100, 200, 60, 820, 160, 1170}},
        // (-(1010 + Z), Y, -(X + SPESSORE)) = (-1040, 60, -200).
        {"humidifier", [&](C3DInventor &c, int i) { return c.BuildHumidifierForModule(i, humidifier); },
         {100, 200, 60, 820, 160, 1170}},
        // (X, Y, -Z - SETTO) = (100, 60, -230), 600 x 700 x 200; x+: (x, y, W + z).
        {"silencer", [&](C3DInventor &c, int i) { return c.BuildSilencerForModule(i, silencer); },
         {100, 700, 60, 760, 970, 1170}},
        // (X + P, Z + P, Y + P) = (125, 55, 85), 700 x 800 x 600, no turn.
        {"fan", [&](C3DInventor &c, int i) { return c.BuildFanForModule(i, fan); }, {125, 825, 85, 685, 345, 1145}},
        // (125, 55, 85), 600 x 400 x 100.
        {"skid", [&](C3DInventor &c, int i) { return c.BuildSkidForModule(i, skid); }, {125, 725, 85, 185, 745, 1145}},
        // (-Y - P - HGIUNTO, Z + P, X + P) = (-435, 55, 125), 350 x 850 x
        // 160; y+: (z, -x, W - y).
        {"joint", [&](C3DInventor &c, int i) { return c.BuildJointForModule(i, joint); },
         {125, 285, 85, 435, 295, 1145}},
        // (X + P, Y + P, -Z - P - LEN) = (125, 85, -355), 200 x 200 x 300;
        // x+: (x, y, W + z).
        {"motor", [&](C3DInventor &c, int i) { return c.BuildMotorForModule(i, motor); },
         {125, 325, 85, 285, 845, 1145}},
        // Code 0: (-Y - P - side, Z + P, X + P) = (-135, 55, 125), 400 x 400
        // x 5; y+: (z, -x, W - y).
        {"accessory 0", [&](C3DInventor &c, int i) { return c.BuildFanPartForModule(i, grille); },
         {125, 130, -265, 135, 745, 1145}},
        // Code 1: (X + P, Y + P, -Z - P - LEN) = (125, 85, -455); x+.
        {"accessory 1", [&](C3DInventor &c, int i) { return c.BuildFanPartForModule(i, grille1); },
         {125, 525, 85, 485, 745, 750}},
        // Another code: at the tables' origin, (x, z, W - y).
        {"accessory 2", [&](C3DInventor &c, int i) { return c.BuildFanPartForModule(i, grille2); },
         {0, 400, 0, 5, 800, 1200}},
        // d = 500 x 1.4142 x 0.5 = 353.55; the pack 707.1 x 707.1 on its
        // corner (y -353.6 .. 353.6) x 800. Flag set: ((X - d) + O1, Z + O3 +
        // d, Y) = (-213.55, 423.55, 60), no turn.
        {"plate, laid", [&](C3DInventor &c, int i) { return c.BuildPlateRecuperatorForModule(i, plateLaid); },
         {-213.55, 493.55, 60, 860, 422.9, 1130}},
        // Flag clear: ((X - d) + O1, Y, Z - S3 + O3) = (-213.55, 60, -1130); x+.
        {"plate", [&](C3DInventor &c, int i) { return c.BuildPlateRecuperatorForModule(i, plate); },
         {-213.55, 493.55, -293.55, 413.55, 70, 870}},
        // h = 350, the casing 700 square about the axis x 200. Flag set: (X
        // + h + F, O3 + Z + h, Y) = (490, 420, 60), no turn.
        {"wheel, laid", [&](C3DInventor &c, int i) { return c.BuildWheelRecuperatorForModule(i, wheelLaid); },
         {140, 840, 60, 260, 430, 1130}},
        // Flag clear: (-Y - O2 - h, Z + h, O1 + X) = (-450, 380, 140); y+.
        {"wheel", [&](C3DInventor &c, int i) { return c.BuildWheelRecuperatorForModule(i, wheel); },
         {140, 340, 100, 800, 470, 1170}},
        // Face 0: (S3 - W - O3 - A0, O2 + B0, x) = (560, 90, 10); x+ z+:
        // (z, y, W - x).
        {"damper 0", onFace(damper, 0), {10, 130, 90, 490, 140, 640}},
        // Face 2: (-(W - S3 + A0 + SPALLALEFT + O3), O2 + B0, x + O1) = (530,
        // 90, 50).
        {"damper 2", onFace(damper, 2), {50, 170, 90, 490, 170, 670}},
        // Face 1 given: (x + O1, y + O2, -P - C) = (50, 60, -145) inset, 0
        // otherwise; x+: (x, y, W + z).
        {"damper 1 given, inset", onFace(givenInset, 1), {50, 550, 60, 460, 1055, 1175}},
        {"damper 1 given", onFace(given, 1), {50, 550, 60, 460, 1200, 1320}},
        // Face 1 not given: (O1 + A0, O2 + B0, -P - C) = (140, 90, -145)
        // inset, (140, -(O2 + B0 + H), 0) = (140, -490, 0) otherwise; x+ y-:
        // (-y, x, W + z).
        {"damper 1, inset", onFace(inset, 1), {-490, -90, 140, 640, 1055, 1175}},
        {"damper 1", onFace(damper, 1), {90, 490, 140, 640, 1200, 1320}},
        // Face 3 given: (x + O1, y + O2, -S3) = (50, 60, -1200) inset, -(P +
        // S3 + C) = -1345 otherwise; x+.
        {"damper 3 given, inset", onFace(givenInset, 3), {50, 550, 60, 460, 0, 120}},
        {"damper 3 given", onFace(given, 3), {50, 550, 60, 460, -145, -25}},
        // Face 3 not given: no translation; x+.
        {"damper 3", onFace(damper, 3), {0, 500, 0, 400, 1200, 1320}},
        // Face 4: (O1 + y, -(x + H), S2 + 0 - (C + P)) = (60, -410, 655)
        // inset, S2 = 800 otherwise; z+: (-y, z, W - x).
        {"damper 4, inset", onFace(inset, 4), {10, 410, 655, 775, 640, 1140}},
        {"damper 4", onFace(damper, 4), {10, 410, 800, 920, 640, 1140}},
        // Face 5: (60, -410, P) inset, 0 otherwise; z+.
        {"damper 5, inset", onFace(inset, 5), {10, 410, 25, 145, 640, 1140}},
        {"damper 5", onFace(damper, 5), {10, 410, 0, 120, 640, 1140}},
        // Another face: at the tables' origin.
        {"damper 7", onFace(damper, 7), {0, 500, 0, 120, 800, 1200}},
    };
    const int count = int(std::size(rows));
    for (int i = 0; i < count; ++i)
        g.m_moduli.append(MyModule(0, 0, 0, 1000, 800, 1200, 40, 40, 40, info));
    g.SetBatchMode(true, false);
    ASSERT_EQ(g.OpenUnitAssembly(QStringLiteral("Centrale"), QStringLiteral("Centrale1")), 0);
    for (int i = 0; i < count; ++i) {
        ASSERT_EQ(g.BuildModuleAssembly(0, 0, 0, 1000, 800, 1200, qint16(i + 1), 1, info), 0);
        ASSERT_EQ(rows[i].build(g, i), 0) << rows[i].what;
    }
    g.SetBatchMode(false, false);
    EXPECT_TRUE(m_boxes.texts().isEmpty()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    for (int i = 0; i < count; ++i) {
        const QList<std::array<double, 6>> got =
            boxesAfterFrame(g.m_outputFolder + QStringLiteral("/modulo_%1.step").arg(i + 1, 2, 10, QLatin1Char('0')));
        ASSERT_EQ(got.size(), 1) << rows[i].what;
        for (int k = 0; k < 6; ++k)
            EXPECT_NEAR(got.first()[k], rows[i].box[k], 0.2) << rows[i].what << " [" << k << "]";
    }
}

// A droplet separator whose blades the section gives the whole room
// between two panelled walls (a steam humidifier's separator as high as
// the section's inner height) stands with its frames against the panels,
// its blades what is left; a wall without panels leaves it as given. A
// module of 1000 x 870 x 1170, roof and floor panels 50 thick: the room
// up 50 .. 820, half a millimetre kept free at each panel.
TEST_F(Solid3DAppTest, ADropletSeparatorStandsBetweenThePanelsOfItsWalls)
{
    openGymnasium();
    C3DInventor g;
    g.SetOutputFolder(modelsFolder() + QStringLiteral("/separator-room"));
    QDir(g.m_outputFolder).removeRecursively();
    ASSERT_EQ(g.Connect(nullptr), 0);
    CModuleInfo info = CModuleInfo::Defaults();
    const auto wall = [](int face) {
        svilPann p;
        pann::spessore(p) = 50;
        pann3d::faccia(p) = qint16(face);
        return p;
    };
    info3DSeparatore sep;
    sep.modello = QStringLiteral("SepPVC");
    sep.X = 100;
    sep.Z = 100;
    sep.BASE = 950;
    sep.SPESSORE = 100;
    sep.TELL = sep.TELR = sep.TELUP = sep.TELDOWN = 30;
    const struct {
        const char *what;
        QList<int> panelled;   // the faces with panels
        double Y, ALT;
        const char *file;
        std::array<double, 6> box;   // along, up, across
    } rows[] = {
        // The section's frame from 50 - 30 = 20, 30 + 770 + 30 high (20 ..
        // 850): the frames from 50.5 and to 819.5, the blades 819.5 - 50.5
        // - 60 = 709. Across, no side panels: from 1170 - 100 - 1010 = 60
        // to 1170 - 100 = 1070, as given.
        {"into the roof and floor", {4, 5}, 20, 770, "SepPVC_950X709X100", {100, 200, 50.5, 819.5, 60, 1070}},
        // The same with no panels on the roof or the floor.
        {"no panels", {}, 20, 770, "SepPVC_950X770X100", {100, 200, 20, 850, 60, 1070}},
        // A separator that fits the room (60 .. 810) stays as given.
        {"within the room", {4, 5}, 60, 690, "SepPVC_950X690X100", {100, 200, 60, 810, 60, 1070}},
        // Side panels, the separator 20 from the far side: across 1170 - 20
        // - 1010 = 140 .. 1150, its far frame against the far panel at
        // 1170 - 50 - 0.5 = 1119.5 (the blades 1119.5 - 140 - 60 = 919.5).
        {"into the far side", {1, 3}, 60, 690, "", {100, 200, 60, 810, 140, 1119.5}},
    };
    const int count = int(std::size(rows));
    for (int i = 0; i < count; ++i) {
        MyModule R(0, 0, 0, 1000, 870, 1170, 40, 40, 40, info);
        for (int face : rows[i].panelled)
            R.pannelli << wall(face);
        g.m_moduli.append(R);
    }
    g.SetBatchMode(true, false);
    ASSERT_EQ(g.OpenUnitAssembly(QStringLiteral("Centrale"), QStringLiteral("Centrale1")), 0);
    for (int i = 0; i < count; ++i) {
        ASSERT_EQ(g.BuildModuleAssembly(0, 0, 0, 1000, 870, 1170, qint16(i + 1), 1, info), 0);
        info3DSeparatore r = sep;
        if (!*rows[i].file)
            r.Z = 20;
        r.Y = rows[i].Y;
        r.ALT = rows[i].ALT;
        ASSERT_EQ(g.BuildSeparatorForModule(i, r), 0) << rows[i].what;
    }
    g.SetBatchMode(false, false);
    EXPECT_TRUE(m_boxes.texts().isEmpty()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    for (int i = 0; i < count; ++i) {
        if (*rows[i].file)
            EXPECT_TRUE(QFileInfo::exists(g.m_outputFolder + QLatin1Char('/') + QLatin1String(rows[i].file)
                                          + QStringLiteral(".step")))
                << rows[i].what;
        const QList<std::array<double, 6>> got =
            boxesAfterFrame(g.m_outputFolder + QStringLiteral("/modulo_%1.step").arg(i + 1, 2, 10, QLatin1Char('0')));
        ASSERT_EQ(got.size(), 1) << rows[i].what;
        for (int k = 0; k < 6; ++k)
            EXPECT_NEAR(got.first()[k], rows[i].box[k], 0.2) << rows[i].what << " [" << k << "]";
    }
}

// Component placements: a coil of a mirrored unit, a fan accessory of an
// unknown orientation and a damper on no face; each part file once.
TEST_F(Solid3DAppTest, ComponentsArePlacedByTheirBuildersTables)
{
    openGymnasium();
    C3DInventor g;
    g.SetOutputFolder(modelsFolder() + QStringLiteral("/components"));
    QDir(g.m_outputFolder).removeRecursively();
    ASSERT_EQ(g.Connect(nullptr), 0);
    CModuleInfo info = CModuleInfo::Defaults();
    info.numeroCartella = 25;
    g.m_moduli.append(MyModule(0, 0, 0, 1000, 800, 1200, 40, 40, 40, info));
    g.SetBatchMode(true, false);
    ASSERT_EQ(g.OpenUnitAssembly(QStringLiteral("Centrale"), QStringLiteral("Centrale1")), 0);
    ASSERT_EQ(g.BuildModuleAssembly(0, 0, 0, 1000, 800, 1200, 1, 1, info), 0);
    info3DBatteria coil;
    coil.X = 100;
    coil.Y = 60;
    coil.Z = 30;
    coil.BASE = 950;
    coil.ALT = 660;
    coil.SPESSORE = 208;
    coil.mano = 1;
    EXPECT_EQ(g.BuildCoilForModule(0, coil), 0);
    info3DAccessorio accessory;
    accessory.modello = QStringLiteral("SLITTA");
    accessory.orientamento = 2;
    accessory.LEN = 400;
    EXPECT_EQ(g.BuildFanPartForModule(0, accessory), 2);   // the skid takes no LEN
    info3DSerranda damper;
    damper.LSERR = 500;
    damper.HSERR = 400;
    damper.CASSA = 120;
    EXPECT_EQ(g.BuildDamperForModule(0, damper, 7, 10, 20), 0);
    // A damper on face 1 without a position needs its position lists.
    EXPECT_EQ(g.BuildDamperForModule(0, damper, 1, 10, 20), 41);
    g.SetBatchMode(false, false);
    const QList<gp_Trsf> got = placedAfterFrame(g.m_outputFolder + QStringLiteral("/modulo_01.step"));
    // A failure ends the build: nothing was written.
    EXPECT_TRUE(got.isEmpty());
    EXPECT_EQ(m_boxes.texts().mid(0, 2),
              (QStringList{QStringLiteral("Impossibile creare la parte %1/SLITTA_400X0.step").arg(g.m_outputFolder),
                           QStringLiteral("Err 2: %1/SLITTA_400X0.step-VENTILATORI/SLITTA").arg(g.m_outputFolder)}));

    // Again without the failing parts.
    m_boxes.clear();
    C3DInventor h;
    h.SetOutputFolder(g.m_outputFolder);
    ASSERT_EQ(h.Connect(nullptr), 0);
    h.m_moduli = g.m_moduli;
    h.SetBatchMode(true, false);
    ASSERT_EQ(h.OpenUnitAssembly(QStringLiteral("Centrale"), QStringLiteral("Centrale1")), 0);
    ASSERT_EQ(h.BuildModuleAssembly(0, 0, 0, 1000, 800, 1200, 1, 1, info), 0);
    EXPECT_EQ(h.BuildCoilForModule(0, coil), 0);
    EXPECT_EQ(h.BuildDamperForModule(0, damper, 7, 10, 20), 0);
    accessory.modello = QStringLiteral("RETE");
    EXPECT_EQ(h.BuildFanPartForModule(0, accessory), 0);
    h.SetBatchMode(false, false);
    EXPECT_TRUE(m_boxes.texts().isEmpty()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    const QList<std::array<double, 6>> placed = boxesAfterFrame(g.m_outputFolder + QStringLiteral("/modulo_01.step"));
    ASSERT_EQ(placed.size(), 3);
    // The mirrored coil at (-(BASE + Z + P), Y + P, -(X + SPESSORE + P)) =
    // (-1005, 85, -333), turned x+ then z-: the point (x, y, z) of the moved
    // part at (-z, y, W + x) in the module; the damper of face 7 and the
    // accessory of code 2 at the tables' origin, (x, z, W - y).
    const std::array<double, 6> want[] = {
        {125, 333, 85, 745, 195, 1145}, {0, 500, 0, 120, 1200 - 400, 1200}, {0, 400, 0, 5, 1200 - 400, 1200}};
    for (int i = 0; i < 3; ++i)
        for (int k = 0; k < 6; ++k)
            EXPECT_NEAR(placed.at(i)[k], want[i][k], 0.2) << "part " << i << " [" << k << "]";
    EXPECT_TRUE(QFile::exists(g.m_outputFolder + QStringLiteral("/BATTERIA_950X660X208-0-0.step")));
    EXPECT_TRUE(QFile::exists(g.m_outputFolder + QStringLiteral("/SERRANDA_500X400X120.step")));
}
