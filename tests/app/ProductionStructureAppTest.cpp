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
#include <QDir>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>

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
    // 2026-3 with its coil calculated on its page, priced with F3.
    void openPriced()
    {
        openGymnasium();
        // The installation's drawings: the template and the block libraries.
        qv::WriteProfileString(QStringLiteral("Path"), QStringLiteral("DisegniPath"),
                               qv::test::sampleDataRoot() + QStringLiteral("/disegni/"));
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
        m_boxes.clear();
    }
    CProduzioneDwgView *view() { return frame->drawingView(); }
    // A copy kept for the reader checks when QV_TEST_OUTPUT names a folder.
    static void keep(const QString &file)
    {
        const QString out = qEnvironmentVariable("QV_TEST_OUTPUT");
        if (out.isEmpty())
            return;
        QDir().mkpath(out);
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
                   "print('omega', ' '.join('%g' % x for x in sorted(om) if x in (500, 1440)))\n"
                   "corners = sorted(round(box(e).extmin.x, 1) for e in msp.query('INSERT[layer==\"PROFILI\"]')\n"
                   "                 if e.dxf.name == 'ANG20' and inView1(box(e)))\n"
                   "print('frames', ' '.join('%g' % x for x in corners))\n"
                   "ids = set()\n"
                   "for e in msp.query('INSERT'):\n"
                   "    if e.dxf.name.startswith(('ANG', 'OM', 'Cartiglio', 'dblline')): continue\n"
                   "    x = e.get_xdata('QUARVELO') if e.has_xdata('QUARVELO') else []\n"
                   "    v = [t.value for t in x]\n"
                   "    n = v[v.index('IDSECTION') + 1] if 'IDSECTION' in v else None\n"
                   "    ids.add('%s:%s' % ('m1' if box(e).extmin.x < 940 else 'm2', n))\n"
                   "print('records', ' '.join(sorted(ids)))\n"
                   "q = [e.dxf.text for e in msp.query('TEXT[layer==\"quote\"]')]\n"
                   "print('labels', '|'.join(t for t in q if t in ('1B1', '2B1', '898.5 x 808.5', '1048.5 x 808.5')))\n"
                   "print('groups', len(doc.groups))\n"),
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
    ASSERT_EQ(facts.size(), 5) << facts.join('\n').toStdString();
    // The four profiles at 500 of walls 4 and 5; module 2 starts at 900 + 2 x 20.
    EXPECT_EQ(facts[0].toStdString(), "omega 500 500 1440 1440");
    // The frames: 0-940 and 940-2030, a corner at each end of each.
    EXPECT_EQ(facts[1].toStdString(), "frames 0 0 920 920 940 940 2010 2010");
    // The door symbols of the two inspections: sections 1 and 4.
    EXPECT_EQ(facts[2].toStdString(), "records m1:1 m2:4");
    EXPECT_EQ(facts[3].toStdString(), "labels 1B1|898.5 x 808.5|2B1|1048.5 x 808.5");
    EXPECT_NE(facts[4].toStdString(), "groups 0");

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
    ASSERT_EQ(facts.size(), 5);
    EXPECT_EQ(facts[0].toStdString(), "omega 500 500 1440 1440");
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
    int sheet = 0;
    for (int page = 1; page <= pages && sheet == 0; ++page) {
        QProcess text;
        text.start(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                                 QString::number(page), pdf, QStringLiteral("-")});
        ASSERT_TRUE(text.waitForFinished(30000));
        const QString t = QString::fromUtf8(text.readAllStandardOutput());
        if (t.contains(QStringLiteral("Tavola CAD")))
            sheet = page;
    }
    ASSERT_GT(sheet, 0);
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
}

} // namespace
