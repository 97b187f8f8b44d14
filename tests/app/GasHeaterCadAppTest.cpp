// The gas heater's burner on the production drawing: the Brenvik M gas
// heater template opened with "Apri template", the burner chosen on its page
// ("Calcolo": GG 50 for 50 kW), the fan calculated, F3, "Modalità CAD"; the
// drawing saved with the CAD bar and read back with ezdxf: the burner block
// in both side views, its two base omega profiles, its mounting plate in the
// plan view and the flue outlet through the casing, at the places worked out
// by hand from the burner's row.

#include "FanPageFixture.h"

#include "app/TabView.h"
#include "offer/CasingRecords.h"
#include "production/ProduzioneDwgBase.h"
#include "production/ui/ProduzioneDwgView.h"
#include "sections/other/GasHeater.h"
#include "sections/other/ui/GasHeaterView.h"
#include "support/Ezdxf.h"

#include <QDir>
#include <QMap>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>

namespace {

using namespace qv::test;

class GasHeaterCadAppTest : public FanPageTest {
protected:
    void SetUp() override
    {
        CProduzioneDwgBase::resetEngine();
        FanPageTest::SetUp();
    }
    void TearDown() override
    {
        FanPageTest::TearDown();
        CProduzioneDwgBase::resetEngine();
    }
};

TEST_F(GasHeaterCadAppTest, TheBurnerItsBaseProfilesPlateAndFlueReachTheDrawing)
{
    useSampleFolders();
    startWith({QStringLiteral("libCalcdllPROK.so"), QStringLiteral("FANS")});
    frame->resize(1400, 900);
    frame->show();
    ASSERT_NO_FATAL_FAILURE(openTemplate(QStringLiteral("Brenvik M bruciatore a gas")));
    CGasHeater *gas = nullptr;
    int index = -1;
    for (int i = 0; i < unit().GetNumSezioni(); ++i)
        if (auto *g = dynamic_cast<CGasHeater *>(unit().GetSezione(i)))
            gas = g, index = i;
    ASSERT_NE(gas, nullptr);
    qv::SendProgramMessage(frame, OWNMSG_WINDOWS_SHOWSECTIONVIEW, quintptr(index), 0);
    QCoreApplication::processEvents();
    auto *tabs = qobject_cast<CTabFormView *>(static_cast<QWidget *>(gas->m_pPagina));
    ASSERT_NE(tabs, nullptr);
    auto *page = qobject_cast<CGasHeaterView *>(tabs->GetTabView(0));
    ASSERT_NE(page, nullptr);
    QTest::mouseClick(page->CalcButton(), Qt::LeftButton);
    QCoreApplication::processEvents();
    ASSERT_TRUE(gas->IsCalcolata()) << boxes().toStdString();
    // 50 kW: GG 50, burner size 2 (block 700 long, plate 10, flue 110 at
    // 233 along the block and 225 across, base profiles 100 from each end).
    ASSERT_EQ(gas->TAGLIABRUCIATORE, 2);
    for (CVentMandata *f : fans()) {
        ASSERT_NO_FATAL_FAILURE(openFanPage(f));
        ASSERT_NO_FATAL_FAILURE(compute());
        chooseRow(1);
    }
    ASSERT_NO_FATAL_FAILURE(priceUnit());
    m_boxes.clear();
    command(32860);
    ASSERT_TRUE(frame->m_bCadMode) << boxes().toStdString();
    // Every block the burner asks for is in the library: no box.
    EXPECT_TRUE(boxes().isEmpty()) << boxes().toStdString();

    // The burner's module and its records, as the drawing places them.
    const infoPannelliSezione *module = nullptr;
    for (const infoPannelliSezione &m : unit().m_moduli)
        if (m.sezioni.contains(gas) && m.pezzo == 0)
            module = &m;
    ASSERT_NE(module, nullptr);
    const double po = module->offsetProfilo > 0 ? module->offsetProfilo : unit().GetProfileOffset();
    const bool side1 = unit().latoispezione == 1;
    const double W = 2 * po + (module->larghezza > 0 ? module->larghezza : unit().GetNetBaseAt(gas->m_nPosizione));
    // By hand from the row: the flue's left edge 700 - 233 = 467 before the
    // block's end less half its 110; across from 225 - 10 to W + 80 on the
    // inspection side 1, else from -80 to W + 10 - 225.
    const double flueFrom = side1 ? 215.0 : -80.0, flueTo = side1 ? W + 80 : W - 215;

    QTemporaryDir out(QDir(m_inst->root()).filePath(QStringLiteral("burner-XXXXXX")));
    ASSERT_TRUE(out.isValid());
    const QString file = out.filePath(QStringLiteral("burner.dxf"));
    frame->drawingView()->chooseSavePath = [file](const QString &, const QString &, const QString &) { return file; };
    m_boxes.clear();
    command(32862);
    const EzdxfAudit audit = ezdxfAudit(file);
    ASSERT_TRUE(audit.read) << audit.output.toStdString();
    EXPECT_EQ(audit.errors, 0) << audit.output.toStdString();
    EXPECT_EQ(audit.fixes, 0) << audit.output.toStdString();
    // The blocks inserted, by name; each block's own outline: the burner 700
    // long by 450 high in the side views, the plate 700 by 550 in the plan.
    const QString listed = ezdxfRun(QStringLiteral(
        "import sys, ezdxf\n"
        "from ezdxf import bbox\n"
        "doc = ezdxf.readfile(sys.argv[1])\n"
        "msp = doc.modelspace()\n"
        "names = {}\n"
        "for e in msp.query('INSERT'):\n"
        "    if e.dxf.name.startswith('GG') or e.dxf.name == 'OMEGABAS70':\n"
        "        names[e.dxf.name] = names.get(e.dxf.name, 0) + 1\n"
        "for n in sorted(names):\n"
        "    ext = bbox.extents(doc.blocks[n])\n"
        "    print(n, names[n], round(ext.size.x), round(ext.size.y))\n"), {file});
    // The drawing shows the side view the inspection side looks at and the
    // plan view.
    const QString body = side1 ? QStringLiteral("GG2_LDX") : QStringLiteral("GG2_LSX");
    const QString plateName = side1 ? QStringLiteral("GG2_PDX") : QStringLiteral("GG2_PSX");
    EXPECT_TRUE(listed.contains(body + QStringLiteral(" 1 700 450\n"))) << listed.toStdString();
    EXPECT_TRUE(listed.contains(plateName + QStringLiteral(" 1 700 550\n"))) << listed.toStdString();
    EXPECT_TRUE(listed.contains(QStringLiteral("OMEGABAS70 2 70 70\n"))) << listed.toStdString();
    // Where they stand: the burner's end, its plate's end and the flue are
    // placed from the same point 200 before the section's end; its base
    // profiles stand under it, 100 in from each end (centred on those
    // points, 70 wide). Read off the drawing: the left and right edges of
    // each insert, in the order of the views.
    const QString placed = ezdxfRun(QStringLiteral(
        "import sys, ezdxf\n"
        "from ezdxf import bbox\n"
        "msp = ezdxf.readfile(sys.argv[1]).modelspace()\n"
        "for e in msp.query('INSERT'):\n"
        "    if e.dxf.name.startswith('GG2_') or e.dxf.name == 'OMEGABAS70':\n"
        "        ext = bbox.extents([e])\n"
        "        print(e.dxf.name, round(ext.extmin.x, 1), round(ext.extmax.x, 1), round(ext.extmin.y, 1))\n"), {file});
    QMap<QString, QList<QList<double>>> edges;
    for (const QString &line : placed.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList f = line.split(QLatin1Char(' '));
        ASSERT_EQ(f.size(), 4) << line.toStdString();
        edges[f[0]].append({f[1].toDouble(), f[2].toDouble(), f[3].toDouble()});
    }
    ASSERT_EQ(edges.value(body).size(), 1) << placed.toStdString();
    ASSERT_EQ(edges.value(plateName).size(), 1) << placed.toStdString();
    ASSERT_EQ(edges.value(QStringLiteral("OMEGABAS70")).size(), 2) << placed.toStdString();
    const QList<double> burner = edges.value(body).first();
    EXPECT_NEAR(burner[1] - burner[0], 700.0, 0.05);
    // Two base profiles under the body in that view: 100 in from each end.
    // (70 high: the body stands on them.)
    QList<double> under;
    for (const QList<double> &o : edges.value(QStringLiteral("OMEGABAS70")))
        if (std::abs(o[2] + 70 - burner[2]) < 0.05)
            under << (o[0] + o[1]) / 2;
    std::sort(under.begin(), under.end());
    ASSERT_EQ(under.size(), 2) << placed.toStdString();
    EXPECT_NEAR(under[0], burner[0] + 100, 0.05) << placed.toStdString();
    EXPECT_NEAR(under[1], burner[1] - 100, 0.05) << placed.toStdString();

    // The flue outlet: a rectangle 110 wide across the casing in the plan
    // view, its left edge 233 - 110 / 2 = 178 after the start of the plate
    // (the flue stands 233 along the burner).
    const QList<double> plate = edges.value(plateName).first();
    EXPECT_NEAR(plate[1] - plate[0], 700.0, 0.05);
    // The body ends where its plate ends.
    EXPECT_NEAR(burner[1], plate[1], 0.05);
    const QString flue = ezdxfRun(QStringLiteral(
        "import sys, ezdxf\n"
        "msp = ezdxf.readfile(sys.argv[1]).modelspace()\n"
        "for e in msp.query('LWPOLYLINE'):\n"
        "    p = [(x, y) for x, y, *_ in e.get_points()]\n"
        "    if len(p) < 4: continue\n"
        "    xs = [a for a, _ in p]; ys = [b for _, b in p]\n"
        "    if abs(max(xs) - min(xs) - 110) < 0.01:\n"
        "        print(round(min(xs), 1), round(max(ys) - min(ys), 1))\n"), {file});
    EXPECT_TRUE(flue.contains(QStringLiteral("%1 %2\n").arg(QString::number(plate[0] + 178, 'f', 1),
                                                             QString::number(flueTo - flueFrom, 'f', 1))))
        << flue.toStdString() << " plate from " << plate[0];
}

} // namespace
