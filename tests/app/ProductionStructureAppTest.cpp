// The gymnasium unit of the sample offer 2026-3 drawn module by module: the
// coil calculated on its page, the unit priced with F3, "Modalità CAD"
// entered; the drawing saved as the offer's file and read back by ezdxf,
// saved with 32862 and printed on one landscape page.

#include "support/Ezdxf.h"
#include "support/TestSupport.h"
#include "GymnasiumFixture.h"

#include "documents/ui/InfoOfferSheet.h"
#include "offer/CasingRecords.h"
#include "offer/ui/DlgPrezzi.h"
#include "platform/Paths.h"
#include "platform/Settings.h"
#include "production/ui/ProduzioneDwgView.h"
#include "cad/CadModel.h"
#include "platform/ProgramMessages.h"

#include <QAction>
#include <QCheckBox>
#include <QImage>
#include <QMap>
#include <QDir>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace {

class StructureDrawingTest : public qv::test::GymnasiumTest {
protected:
    void TearDown() override
    {
        qv::test::GymnasiumTest::TearDown();
        CProduzioneDwgBase::resetEngine();
    }
    // 2026-3 priced and shown in CAD mode.
    void openInCadMode()
    {
        ASSERT_NO_FATAL_FAILURE(openPriced());
        command(32860);
        ASSERT_TRUE(frame->m_bCadMode) << boxes().toStdString();
        QApplication::processEvents();
    }
    CProduzioneDwgView *view() { return frame->drawingView(); }
    // A copy kept for the reader checks when QV_TEST_OUTPUT names a folder.
    static void keep(const QString &file)
    {
        const QString out = qv::test::testOutputFolder();
        if (out.isEmpty())
            return;
        const QString target = QDir(out).filePath(QFileInfo(file).fileName());
        QFile::remove(target);
        QFile::copy(file, target);
    }
    // What ezdxf reads of the structure drawing, one fact a line.
    QStringList readBack(const QString &file)
    {
        const qv::test::EzdxfAudit audit = qv::test::ezdxfAudit(file);
        EXPECT_TRUE(audit.read) << audit.output.toStdString();
        EXPECT_EQ(audit.errors, 0) << audit.output.toStdString();
        EXPECT_EQ(audit.fixes, 0) << audit.output.toStdString();
        return qv::test::ezdxfRun(QStringLiteral(
                   "import sys, ezdxf\n"
                   "import math\n"
                   "from ezdxf import bbox\n"
                   "doc = ezdxf.readfile(sys.argv[1])\n"
                   "msp = doc.modelspace()\n"
                   "def box(e):\n"
                   "    b = bbox.extents([e])\n"
                   "    return b\n"
                   // view 1 lies at and above y -300; view 4 below it
                   "def inView1(b): return b.has_data and b.extmin.y > -300\n"
                   "om = []\n"
                   "for e in msp.query('INSERT[layer==\"OMEGA\"]'):\n"
                   "    b = box(e)\n"
                   "    if inView1(b) and e.dxf.name == sys.argv[2] and abs(math.sin(math.radians(e.dxf.rotation))) < 0.01: om.append(round(b.extmin.x, 1))\n"
                   "for e in msp.query('LINE[layer==\"OMEGA\"]'):\n"
                   "    b = box(e)\n"
                   "    if inView1(b) and abs(b.extmax.x - b.extmin.x) < 0.01: om.append(round(b.extmin.x - 20, 1))\n"
                   "print('omega', ' '.join('%g' % x for x in sorted(om) if x in (500, 1420)))\n"
                   "corners = sorted(round(box(e).extmin.x, 1) for e in msp.query('INSERT[layer==\"PROFILI\"]')\n"
                   "                 if e.dxf.name == 'ANG20' and inView1(box(e)))\n"
                   "print('frames', ' '.join('%g' % x for x in corners))\n"
                   "ids = set()\n"
                   "for e in msp.query('INSERT'):\n"
                   "    if e.dxf.name.startswith(('ANG', 'OM', 'Cartiglio', 'dblline')): continue\n"
                   "    if e.dxf.layer == 'TABELLA' or e.dxf.name in ('SX', 'DX'): continue\n"
                   "    x = e.get_xdata('QUARVELO') if e.has_xdata('QUARVELO') else []\n"
                   "    v = [t.value for t in x]\n"
                   "    n = v[v.index('IDSECTION') + 1] if 'IDSECTION' in v else None\n"
                   "    ids.add('%s:%s' % ('m1' if box(e).extmin.x < 920 else 'm2', n))\n"
                   "print('records', ' '.join(sorted(ids)))\n"
                   "q = [e.dxf.text for e in msp.query('TEXT[layer==\"quote\"]')]\n"
                   "print('labels', '|'.join(t for t in q if t in ('1B1', '2B1', '898.5 x 808.5', '1048.5 x 808.5')))\n"
                   "print('groups', len(doc.groups))\n"
                   // the execution table: its rows top down, by position and row block
                   "rows = sorted(msp.query('INSERT[layer==\"TABELLA\"]'), key=lambda e: -bbox.extents([e]).extmax.y)\n"
                   "def att(e, tag): return ''.join(a.dxf.text for a in e.attribs if a.dxf.tag == tag)\n"
                   "print('table', ' '.join('%s:%s' % (att(e, '/d0'), e.dxf.name) for e in rows))\n"
                   // the door symbols with their angles ("m": mirrored)
                   "doors = sorted('%s:%d%s' % (e.dxf.name, round(e.dxf.rotation) % 360,\n"
                   "                            'm' if e.dxf.xscale * e.dxf.yscale < 0 else '') for e in msp.query('INSERT')\n"
                   "               if e.dxf.name.startswith(('CERN', 'MAN', 'GAL')))\n"
                   "print('doors', ' '.join(doors))\n"
                   // the coil's body (section 5) in view 1: its x span
                   "def sec(e):\n"
                   "    v = [t.value for t in e.get_xdata('QUARVELO')] if e.has_xdata('QUARVELO') else []\n"
                   "    return v[v.index('IDSECTION') + 1] if 'IDSECTION' in v else None\n"
                   "body = [bbox.extents([e]) for e in msp.query('LWPOLYLINE[layer==\"int\"]') if sec(e) == 5]\n"
                   "body = [b for b in body if inView1(b)]\n"
                   "print('coil', ' '.join('%g-%g' % (round(b.extmin.x, 1), round(b.extmax.x, 1)) for b in body))\n"),
                                      {file, view()->GetOmegaCode(4, 1, 0, 0, 0)})
            .trimmed()
            .split(QLatin1Char('\n'));
    }
};

TEST_F(StructureDrawingTest, TheOffersFileHoldsTheModulesWithTheirProfilesRecordsAndLabels)
{
    ASSERT_NO_FATAL_FAILURE(openInCadMode());
    ASSERT_TRUE(view()->structureMode());
    ASSERT_TRUE(view()->structureAction()->isChecked());
    COffer &u = unit();
    ASSERT_EQ(u.m_moduli.size(), 2);
    // The production pass has filled the modules' records.
    ASSERT_FALSE(u.m_moduli[0].disegni.isEmpty());
    ASSERT_FALSE(u.m_moduli[1].disegni.isEmpty());
    EXPECT_TRUE(boxes().isEmpty()) << boxes().toStdString();

    ASSERT_EQ(qv::SendProgramMessage(view(), OWNMSG_WINDOWS_SAVEDRAWING, 0, 1), 1) << boxes().toStdString();
    const QString dwg = qv::resolveFolder(qv::GetProfileString(QStringLiteral("Path"), QStringLiteral("DWGPATH")));
    const QString file = QDir(dwg).filePath(QStringLiteral("Geom. Rossi/Off20263-UTA palestra-4.dxf"));
    ASSERT_TRUE(QFileInfo::exists(file)) << file.toStdString() << " saved " << view()->m_lastSavedDrawing.toStdString();
    keep(file);
    const QStringList facts = readBack(file);
    ASSERT_EQ(facts.size(), 8) << facts.join('\n').toStdString();
    // The four profiles at 500 of walls 4 and 5; module 2 starts at
    // 900 + 2 x 20 - 20: the two modules share the junction's 20.
    EXPECT_EQ(facts[0].toStdString(), "omega 500 500 1420 1420");
    // The frames: 0-940 and 920-2010 (the unit's length), a corner at each
    // end of each.
    EXPECT_EQ(facts[1].toStdString(), "frames 0 0 920 920 920 920 1990 1990");
    // The door symbols of the two inspections: sections 1 and 4.
    EXPECT_EQ(facts[2].toStdString(), "records m1:1 m2:4");
    EXPECT_EQ(facts[3].toStdString(), "labels 1B1|898.5 x 808.5|2B1|1048.5 x 808.5");
    EXPECT_NE(facts[4].toStdString(), "groups 0");
    // One row a section beside the title block, numbered as the section is
    // printed (the junction, position 3, has no number: its row's number is
    // blank) and named by the configuration of its kind.
    EXPECT_EQ(facts[5].toStdString(),
              "table 1:ISPEZIONE_CAR 2:SEPARATORE_CAR  :GIUNZIONE_CAR 3:ISPEZIONE_CAR 4:BATTCALDA_CAR");
    // The hinges and handles of the doors on the far side, turned as their
    // records say: the hinges half round; the handles at 175.5 degrees (half
    // round less the leaf's opening angle, 3.06296 rad) and mirrored left-right
    // as their records ask, so that their own x axis runs at 180 - 175.5 = 4.5
    // degrees and their y axis is flipped.
    EXPECT_EQ(facts[6].toStdString(), "doors CERN:180 CERN:180 MAN50:5m MAN50:5m");
    // The heating coil's body, 208 deep, in the middle of its 550 mm section
    // (at 500 in module 2, which starts at 920): inside the unit, not beside it.
    EXPECT_EQ(facts[7].toStdString(), "coil 1611-1819");

    // A layer switched: the two views drawn again, once each.
    const auto corners = [] {
        int n = 0;
        for (const auto &g : CProduzioneDwgBase::engine().drawing->graphics().list())
            n += g->kind() == qv::cad::Kind::BlockInsert && g->blockName == QStringLiteral("ANG20");
        return n;
    };
    EXPECT_EQ(corners(), 16);
    EXPECT_EQ(view()->ToggleLayer(1, 1001), 1);
    EXPECT_EQ(corners(), 16);
    EXPECT_TRUE(boxes().isEmpty()) << boxes().toStdString();
}

TEST_F(StructureDrawingTest, SavedAndPrintedOnOneLandscapePage)
{
    ASSERT_NO_FATAL_FAILURE(openInCadMode());
    // 32862 proposes the unit reference.
    const QString folder = QDir(m_inst->root()).filePath(QStringLiteral("saved"));
    ASSERT_TRUE(QDir().mkpath(folder));
    QString proposed;
    view()->chooseSavePath = [&](const QString &, const QString &p, const QString &) {
        proposed = p;
        return QDir(folder).filePath(p);
    };
    command(32862);
    EXPECT_EQ(proposed, QStringLiteral("Off2026-3-UTA palestra.dxf"));
    const QString saved = QDir(folder).filePath(proposed);
    ASSERT_TRUE(QFileInfo::exists(saved)) << boxes().toStdString();
    keep(saved);
    const QStringList facts = readBack(saved);
    ASSERT_EQ(facts.size(), 8);
    EXPECT_EQ(facts[0].toStdString(), "omega 500 500 1420 1420");
    EXPECT_EQ(facts[3].toStdString(), "labels 1B1|898.5 x 808.5|2B1|1048.5 x 808.5");

    // Printed to a PDF file: one A4 landscape page with the panel labels.
    const QString pdf = QDir(folder).filePath(QStringLiteral("drawing.pdf"));
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printer.setPageSize(QPageSize(QPageSize::A4));
        ASSERT_TRUE(view()->OnPrint(printer));
    }
    keep(pdf);
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    ASSERT_TRUE(info.waitForFinished(30000));
    const QString infoText = QString::fromUtf8(info.readAllStandardOutput());
    EXPECT_TRUE(infoText.contains(QStringLiteral("Pages:           1"))) << infoText.toStdString();
    EXPECT_TRUE(infoText.contains(QStringLiteral("842 x 595 pts"))) << infoText.toStdString();
    const QString text = qv::test::pdfText(pdf, qv::test::PdfLayout::Raw);
    EXPECT_TRUE(text.contains(QStringLiteral("1B1"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("2B1"))) << text.toStdString();

    EXPECT_TRUE(boxes().isEmpty()) << boxes().toStdString();
    // Back to the drawing by sections, and to the modules again.
    view()->structureAction()->trigger();
    EXPECT_FALSE(view()->structureMode());
    view()->structureAction()->trigger();
    EXPECT_TRUE(view()->structureMode());
}

TEST_F(StructureDrawingTest, WithoutItsFolderTheDrawingIsNotSavedAndThePrintGoesOnWithoutTheSheet)
{
    ASSERT_NO_FATAL_FAILURE(openPriced());
    qv::WriteProfileString(QStringLiteral("Options"), QStringLiteral("UserName"), QStringLiteral("User"));
    qv::WriteProfileString(QStringLiteral("Path"), QStringLiteral("ReportPath"),
                           qv::test::sampleDataRoot() + QStringLiteral("/rpt/"));
    frame->openOutputFile = [](const QString &) {};
    frame->runInfoSheet = [](CInfoOfferSheet &sheet) {
        sheet.controlAs<QCheckBox>(1, 1169)->setChecked(true);
        sheet.controlAs<QCheckBox>(1, 1174)->setChecked(true);
        sheet.accept();
        return sheet.result();
    };
    const QString temp = CProduzioneDwgBase::TemporaryDrawingPath(unit().m_dwgPath, unit().IDOfferRighe);
    ASSERT_TRUE(QDir(QFileInfo(temp).path()).removeRecursively());
    const QString pdf = qv::folderSetting(QStringLiteral("PDFPath"), QStringLiteral(".\\PDF\\"))
                        + QStringLiteral("User2026-3UTA palestra.PDF");
    QFile::remove(pdf);
    command(32823);
    ASSERT_TRUE(QFileInfo::exists(pdf)) << boxes().toStdString();
    EXPECT_TRUE(boxes().contains(QDir::toNativeSeparators(temp))) << boxes().toStdString();
    EXPECT_FALSE(qv::test::pdfText(pdf).contains(QStringLiteral("Tavola CAD")));
}

TEST_F(StructureDrawingTest, TheOfferPrintoutCarriesTheCadSheet)
{
    ASSERT_NO_FATAL_FAILURE(openPriced());
    qv::WriteProfileString(QStringLiteral("Options"), QStringLiteral("UserName"), QStringLiteral("User"));
    qv::WriteProfileString(QStringLiteral("Path"), QStringLiteral("ReportPath"),
                           qv::test::sampleDataRoot() + QStringLiteral("/rpt/"));
    frame->openOutputFile = [](const QString &) {};
    // "Stampa..." to PDF with "Stampa tavola cad".
    frame->runInfoSheet = [](CInfoOfferSheet &sheet) {
        sheet.controlAs<QCheckBox>(1, 1169)->setChecked(true);
        sheet.controlAs<QCheckBox>(1, 1174)->setChecked(true);
        sheet.accept();
        return sheet.result();
    };
    const QString pdf = qv::folderSetting(QStringLiteral("PDFPath"), QStringLiteral(".\\PDF\\"))
                        + QStringLiteral("User2026-3UTA palestra.PDF");
    QFile::remove(pdf);
    const QString temp = CProduzioneDwgBase::TemporaryDrawingPath(unit().m_dwgPath, unit().IDOfferRighe);
    command(32823);
    ASSERT_TRUE(QFileInfo::exists(pdf)) << boxes().toStdString();
    keep(pdf);
    // The printout view took its temporary drawing with it.
    EXPECT_FALSE(QFileInfo::exists(temp)) << temp.toStdString();
    // The CAD sheet's page: its title and the panel labels of the drawing.
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    ASSERT_TRUE(info.waitForFinished(30000));
    const QString infoText = QString::fromUtf8(info.readAllStandardOutput());
    const qsizetype at = infoText.indexOf(QStringLiteral("Pages:"));
    ASSERT_GE(at, 0);
    const int pages = infoText.mid(at + 6).trimmed().section(QLatin1Char('\n'), 0, 0).toInt();
    // The drawing stands whole on the sheet's page: no other page shows
    // its panel labels (a page break through its cell would paint it on
    // both pages).
    int sheet = 0;
    QList<int> labelled;
    for (int page = 1; page <= pages; ++page) {
        QProcess text;
        text.start(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                                 QString::number(page), pdf, QStringLiteral("-")});
        ASSERT_TRUE(text.waitForFinished(30000));
        const QString t = QString::fromUtf8(text.readAllStandardOutput());
        if (t.contains(QStringLiteral("Tavola CAD")) && sheet == 0)
            sheet = page;
        if (t.contains(QStringLiteral("1B1")))
            labelled << page;
    }
    ASSERT_GT(sheet, 0);
    EXPECT_EQ(labelled, QList<int>{sheet});
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QString::number(sheet), QStringLiteral("-l"),
                                             QString::number(sheet), pdf, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(30000));
    const QString sheetText = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(sheetText.contains(QStringLiteral("1B1"))) << sheetText.toStdString();
    // Rendered, the cell below the title holds the drawing's dark lines.
    const QString png = QDir(QFileInfo(pdf).path()).filePath(QStringLiteral("sheet"));
    QProcess render;
    render.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("60"), QStringLiteral("-f"),
                                              QString::number(sheet), QStringLiteral("-l"), QString::number(sheet),
                                              QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf, png});
    ASSERT_TRUE(render.waitForFinished(30000));
    const QImage page(png + QStringLiteral(".png"));
    ASSERT_FALSE(page.isNull());
    int dark = 0;
    for (int y = page.height() / 5; y < page.height() * 4 / 5; ++y)
        for (int x = page.width() / 10; x < page.width() * 9 / 10; ++x)
            dark += qGray(page.pixel(x, y)) < 128;
    EXPECT_GT(dark, 100);

    // The title block's offer number is the number the printout shows in
    // its page footers ("Off. N° 0003-26/1"): the drawing printed, saved to
    // its offer file and read by ezdxf carries it in the /v1 attribute.
    const QRegularExpressionMatch footer =
        QRegularExpression(QStringLiteral("Off\\. N° (\\S+)/\\d+")).match(qv::test::pdfText(pdf));
    ASSERT_TRUE(footer.hasMatch());
    ASSERT_EQ(qv::SendProgramMessage(view(), OWNMSG_WINDOWS_SAVEDRAWING, 0, 1), 1) << boxes().toStdString();
    const QString dxf = view()->m_lastSavedDrawing;
    ASSERT_TRUE(QFileInfo::exists(dxf)) << dxf.toStdString();
    const QString number = qv::test::ezdxfRun(
        QStringLiteral("import sys, ezdxf\n"
                       "doc = ezdxf.readfile(sys.argv[1])\n"
                       "for e in doc.modelspace().query('INSERT'):\n"
                       "    if e.dxf.name.lower().startswith('cartiglio'):\n"
                       "        for a in e.attribs:\n"
                       "            if a.dxf.tag == sys.argv[2]: print(a.dxf.text)\n"),
        {dxf, qv::cad::attributeTag(QStringLiteral("/v1"))});
    EXPECT_EQ(number.trimmed(), footer.captured(1));

    // The sections are numbered alike on the printout's pages, on the
    // drawing's labels and in its execution table: the two inspections, the
    // separator and the coil 1 to 4 in their order; the junction between the
    // modules has no number anywhere.
    QStringList printed;
    static const QRegularExpression heading(QStringLiteral("^ {2,8}([0-9]{1,2}) {3,}(\\p{L}.*)$"));
    for (const QString &line : qv::test::pdfText(pdf).split(QLatin1Char('\n')))
        if (const QRegularExpressionMatch m = heading.match(line); m.hasMatch())
            printed << m.captured(1);
    EXPECT_EQ(printed.join(QLatin1Char(' ')).toStdString(), "1 2 3 4");
    const QStringList drawn = qv::test::ezdxfRun(
        QStringLiteral("import sys, ezdxf\n"
                       "msp = ezdxf.readfile(sys.argv[1]).modelspace()\n"
                       "labels = sorted((e.dxf.insert.x, e.dxf.text) for e in msp.query('TEXT[layer==\"SEZIONI\"]'))\n"
                       "print(' '.join(t for x, t in labels))\n"
                       "rows = sorted(msp.query('INSERT[layer==\"TABELLA\"]'), key=lambda e: -e.dxf.insert.y)\n"
                       "print('|'.join(''.join(a.dxf.text for a in e.attribs if a.dxf.tag == sys.argv[2]) for e in rows))\n"),
        {dxf, QStringLiteral("/d0")}).trimmed().split(QLatin1Char('\n'));
    ASSERT_EQ(drawn.size(), 2) << drawn.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(drawn[0].toStdString(), "1 2 3 4");
    EXPECT_EQ(drawn[1].toStdString(), "1|2| |3|4");
}

// A new Korvin unit: its return-path sections stand on the upper level of
// its transport modules; drawn module by module, the plan view shows the
// upper level above the lower one. The compact series has no execution
// table, only the side markers.
TEST_F(StructureDrawingTest, AStackedUnitDrawnByModulesShowsItsUpperLevelAboveTheLowerOne)
{
    start();
    qv::WriteProfileString(QStringLiteral("Path"), QStringLiteral("DisegniPath"),
                           qv::test::sampleDataRoot() + QStringLiteral("/disegni/"));
    // A new Brenvik M unit of ten sections on each level.
    newBrenvikMUnit();
    while (unit().GetNumSezioni() > 0)
        qv::SendProgramMessage(frame, OWNMSG_WINDOWS_DELETESECTION, 0);
    ASSERT_NE(unit().IDMacchina, -1) << boxes().toStdString();
    const int kinds[] = {26, 42, 25, 26, 42};
    for (int level = 0; level < 2; ++level)
        for (int i = 0; i < 10; ++i) {
            CBaseSect *s = unit().CreateSezione(kinds[i % 5]);
            ASSERT_NE(s, nullptr);
            s->SetFlowSide(level == 1);
            s->CalcLunghezza(unit().IDMacchina);
        }
    unit().RenumSection(false);
    // The production view's redraw by modules on the unit as the program
    // made it: its casing divided into transport modules, their panels laid.
    COffer &u = unit();
    ASSERT_TRUE(u.CalcolaProfili()) << boxes().toStdString();
    ASSERT_FALSE(u.m_moduli.isEmpty());
    u.CalcPannelli(true);
    CProduzioneDwgBase::resetEngine();
    CProduzioneDwgBase drawing(&u);
    ASSERT_TRUE(drawing.StartCadEngine()) << boxes().toStdString();
    CProduzioneDwgBase::engine().graphics = &CProduzioneDwgBase::engine().drawing->graphics();
    drawing.m_structureMode = true;
    drawing.RedrawDrawing();
    drawing.FitTitleBlock();
    QStringList modules;
    for (const infoPannelliSezione &M : u.m_moduli)
        modules << QStringLiteral("%1-%2%3").arg(M.primaSezione).arg(M.ultimaSezione).arg(M.superiore ? "u" : "");
    ASSERT_EQ(drawing.OnSaveDrawing(0, 0), 1) << boxes().toStdString();
    const QString file = drawing.m_lastSavedDrawing;
    keep(file);
    const qv::test::EzdxfAudit audit = qv::test::ezdxfAudit(file);
    EXPECT_EQ(audit.errors, 0) << audit.output.toStdString();
    const QString out = qv::test::ezdxfRun(QStringLiteral(
        "import sys, ezdxf\n"
        "from ezdxf import bbox\n"
        "doc = ezdxf.readfile(sys.argv[1])\n"
        "msp = doc.modelspace()\n"
        "c = [bbox.extents([e]) for e in msp.query('INSERT') if e.dxf.name.startswith('ANG') and e.dxf.rotation == 0]\n"
        "print('corners', ' '.join(sorted('%g,%g' % (round(b.extmin.x), round(b.extmin.y)) for b in c)))\n"
        "print('table', len(msp.query('INSERT[layer==\"TABELLA\"]')))\n"
        "print('markers', ' '.join(sorted(e.dxf.name for e in msp.query('INSERT') if e.dxf.name in ('SX', 'DX'))))\n"),
        {file});
    // Three modules below, three on the upper level.
    EXPECT_EQ(modules.join(' ').toStdString(), "1-2 4-7 9-10 11-12u 14-17u 19-20u");
    const QStringList lines = out.trimmed().split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 3) << out.toStdString();
    // Every module's frame corner, by x: the upper level starts where the
    // lower one does, h99 + 2t above it in the long view and w99 + 2t + 750
    // above it in the plan view below.
    QMap<int, QList<int>> byX;
    for (const QString &c : lines[0].split(QLatin1Char(' ')).mid(1))
        byX[c.section(QLatin1Char(','), 0, 0).toInt()].append(c.section(QLatin1Char(','), 1, 1).toInt());
    ASSERT_EQ(byX.size(), 3) << lines[0].toStdString();
    const int t = u.GetProfileOffset();
    for (auto it = byX.begin(); it != byX.end(); ++it) {
        QList<int> ys = it.value();
        std::sort(ys.begin(), ys.end());
        ASSERT_EQ(ys.size(), 4) << it.key();
        EXPECT_EQ(ys[3], 0 + u.GetNetAltezzaAt(99) + 2 * t) << it.key();
        EXPECT_EQ(ys[2], 0) << it.key();
        EXPECT_EQ(ys[1] - ys[0], u.GetNetBaseAt(99) + 2 * t + 750) << it.key();
    }
    // The execution table: a row for each of the twenty sections; the markers.
    EXPECT_EQ(lines[1].toStdString(), "table 20");
    EXPECT_EQ(lines[2].toStdString(), "markers DX SX");
}

// The RTF printout embeds the CAD sheet's drawing as a picture, as it does
// the unit drawing: pictures more than without the sheet, the first of
// them with the drawing's dark lines.
TEST_F(StructureDrawingTest, TheRtfPrintoutEmbedsTheCadSheetsDrawing)
{
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("unrtf")).isEmpty()) << "unrtf missing";
    ASSERT_NO_FATAL_FAILURE(openPriced());
    qv::WriteProfileString(QStringLiteral("Options"), QStringLiteral("UserName"), QStringLiteral("User"));
    qv::WriteProfileString(QStringLiteral("Path"), QStringLiteral("ReportPath"),
                           qv::test::sampleDataRoot() + QStringLiteral("/rpt/"));
    frame->openOutputFile = [](const QString &) {};
    const QString rtf = qv::folderSetting(QStringLiteral("RTFPATH"), QStringLiteral(".\\RTF\\"))
                        + QStringLiteral("User2026-3UTA palestra.RTF");
    // The pictures unrtf finds in the document, in their order.
    const auto pictures = [&](bool withSheet) {
        frame->runInfoSheet = [withSheet](CInfoOfferSheet &sheet) {
            sheet.controlAs<QCheckBox>(1, 1172)->setChecked(true);
            sheet.controlAs<QCheckBox>(1, 1174)->setChecked(withSheet);
            sheet.accept();
            return sheet.result();
        };
        QFile::remove(rtf);
        command(32823);
        EXPECT_TRUE(QFileInfo::exists(rtf)) << boxes().toStdString();
        keep(rtf);
        const QString scratch = QDir(m_inst->root()).filePath(withSheet ? QStringLiteral("rtf-sheet") : QStringLiteral("rtf"));
        QDir(scratch).removeRecursively();
        QDir().mkpath(scratch);
        QProcess p;
        p.setWorkingDirectory(scratch);
        p.start(QStringLiteral("unrtf"), {QStringLiteral("--html"), rtf});
        EXPECT_TRUE(p.waitForFinished(120000));
        const QString text = QString::fromUtf8(p.readAllStandardOutput());
        EXPECT_EQ(text.contains(QStringLiteral("Tavola CAD")), withSheet);
        QList<QImage> images;
        const QStringList files = QDir(scratch).entryList(QDir::Files, QDir::Name);
        for (const QString &f : files) {
            const QImage image(QDir(scratch).filePath(f));
            if (!image.isNull())
                images.append(image);
        }
        return images;
    };
    const QList<QImage> without = pictures(false);
    const QList<QImage> with = pictures(true);
    // The drawing comes after the pictures of the unit's pages (drawn again
    // where its cell runs on to the next page).
    ASSERT_GT(with.size(), without.size());
    const QImage &sheet = with.at(without.size());
    int dark = 0;
    for (int y = 0; y < sheet.height(); ++y)
        for (int x = 0; x < sheet.width(); ++x)
            dark += qGray(sheet.pixel(x, y)) < 128;
    EXPECT_GT(dark, 100);
}

} // namespace
