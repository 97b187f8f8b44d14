// The production-layout panel on the gymnasium unit of the sample offer
// 2026-3: priced, "Modalità CAD" entered, the panel beside the drawing with
// its section and omega grids; a profile moved in the grid as a user moves
// it, the executive layout saved, read back by sqlite3, loaded again after
// the offer was opened anew; the questions on entering and leaving.

#include "support/Ezdxf.h"
#include "support/TestSupport.h"
#include "GymnasiumFixture.h"
#include "PgInstallation.h"

#include "app/InfoBar.h"
#include "offer/CasingRecords.h"
#include "offer/ui/DlgPrezzi.h"
#include "platform/Paths.h"
#include "platform/Settings.h"
#include "production/ui/DlgSetDimZAZ.h"
#include "production/ui/ProduzioneDwgView.h"
#include "production/ui/ProduzioneInfoView.h"
#include "core/Options.h"
#include "platform/ProgramMessages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QStyle>
#include <QHeaderView>
#include <QDockWidget>
#include <QLineEdit>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QPushButton>
#include <QTableWidget>

namespace {

class ProductionPanelTest : public qv::test::GymnasiumTest {
protected:
    void TearDown() override
    {
        qv::test::GymnasiumTest::TearDown();
        CProduzioneDwgBase::resetEngine();
    }
    void enterCadMode()
    {
        command(32860);
        ASSERT_TRUE(frame->m_bCadMode) << boxes().toStdString();
        QApplication::processEvents();
    }
    void leaveCadMode()
    {
        command(32860);
        ASSERT_FALSE(frame->m_bCadMode) << boxes().toStdString();
        QApplication::processEvents();
    }
    CProduzioneInfoView *panel() { return frame->productionPanel(); }
    // The wall combo set as the user sets it.
    void showWall(int wall)
    {
        QComboBox *walls = panel()->combo(10105);
        walls->setCurrentIndex(wall);
        emit walls->activated(wall);
        QApplication::processEvents();
    }
    // The omega grid's rows: module, wall, x (visible rows marked with *).
    QStringList omegaRows()
    {
        QStringList rows;
        CMyGridWnd *g = panel()->omegaGrid();
        for (int r = 1; r <= g->rowCountN(); ++r)
            rows << QStringLiteral("%1%2 m%3 x%4 y%5 l%6")
                        .arg(g->isRowHidden(r - 1) ? QString() : QStringLiteral("*"), QString(QChar(u'A' + int(g->cellNumber(r, 9)))),
                             g->cellText(r, 8), g->cellText(r, 3), g->cellText(r, 4), g->cellText(r, 5));
        return rows;
    }
    int omegaRow(int module, int wall)
    {
        CMyGridWnd *g = panel()->omegaGrid();
        for (int r = 1; r <= g->rowCountN(); ++r)
            if (int(g->cellNumber(r, 8)) == module && int(g->cellNumber(r, 9)) == wall)
                return r;
        return -1;
    }
    // What sqlite3 reads of the offer database copy.
    QString sqlite(const QString &sql)
    {
        QProcess p;
        p.start(QStringLiteral("sqlite3"), {offers().databaseName(), sql});
        EXPECT_TRUE(p.waitForFinished(20000));
        return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    }
    // The copy and the drawing kept in the test's folder of QV_TEST_OUTPUT (see testOutputFolder).
    void keep(const QString &file)
    {
        if (!QFileInfo::exists(file))
            return;
        const QString out = qv::test::testOutputFolder();
        if (out.isEmpty())
            return;
        const QString target = QDir(out).filePath(QFileInfo(file).fileName());
        QFile::remove(target);
        QFile::copy(file, target);
    }
};

TEST_F(ProductionPanelTest, ThePanelStandsBesideTheDrawingWithTheSectionsAndTheShownWallsProfiles)
{
    ASSERT_NO_FATAL_FAILURE(openPriced());
    ASSERT_NO_FATAL_FAILURE(enterCadMode());
    auto *dock = frame->findChild<QDockWidget *>(QStringLiteral("productionLayoutDock"));
    ASSERT_NE(dock, nullptr);
    EXPECT_TRUE(dock->isVisible());
    EXPECT_TRUE(frame->drawingView()->isVisible());
    EXPECT_TRUE(boxes().isEmpty()) << boxes().toStdString();
    CMyGridWnd *sections = panel()->sectionGrid();
    ASSERT_EQ(sections->rowCountN(), 5);
    QStringList lengths;
    for (int r = 1; r <= 5; ++r)
        lengths << sections->cellText(r, 4);
    EXPECT_EQ(lengths.join(u' ').toStdString(), "500 400 20 500 550");
    // Six profiles: the left, top and bottom walls of both modules, all at
    // x 500; the panel shows the right wall first, which has none.
    EXPECT_EQ(omegaRows().join(u'|').toStdString(),
              "D m0 x500 y0 l810|E m0 x500 y0 l1110|F m0 x500 y0 l1110|"
              "D m1 x500 y0 l810|E m1 x500 y0 l1110|F m1 x500 y0 l1110");
    showWall(4);
    EXPECT_EQ(omegaRows().filter(QStringLiteral("*")).join(u'|').toStdString(), "*E m0 x500 y0 l1110|*E m1 x500 y0 l1110");
    // Entering twice does nothing the second time; leaving without edits asks nothing.
    qv::SendProgramMessage(panel(), OWNMSG_WINDOWS_REFRESHVIEW);
    EXPECT_EQ(panel()->combo(10105)->currentIndex(), 4);
    ASSERT_NO_FATAL_FAILURE(leaveCadMode());
    EXPECT_TRUE(boxes().isEmpty()) << boxes().toStdString();
    EXPECT_FALSE(dock->isVisible());
}

// Every heading of the panel's grids reads whole ("Lunghezza", "Solo
// divisione", "Tipo sezione"): each shown column is at least as wide as its
// text with the header's margins on both sides.
TEST_F(ProductionPanelTest, EveryHeadingOfThePanelsGridsReadsWhole)
{
    ASSERT_NO_FATAL_FAILURE(openPriced());
    ASSERT_NO_FATAL_FAILURE(enterCadMode());
    int headings = 0;
    for (CMyGridWnd *g : {panel()->sectionGrid(), panel()->omegaGrid(), panel()->baseFrameGrid()}) {
        ASSERT_NE(g, nullptr);
        QHeaderView *h = g->horizontalHeader();
        const int margin = h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
        for (int c = 0; c < g->columnCount(); ++c) {
            const QString text = g->model()->headerData(c, Qt::Horizontal).toString();
            if (g->isColumnHidden(c) || text.isEmpty())
                continue;
            ++headings;
            EXPECT_GE(h->sectionSize(c), h->fontMetrics().horizontalAdvance(text) + 2 * margin) << text.toStdString();
        }
    }
    EXPECT_GE(headings, 12);
}

// What the drawing shows beside the unit's view, read back from the saved
// file by ezdxf: the frame profiles of the plan view (below the first
// view, which stands on y 0 and is 890 mm high with its profiles) and the
// title block's insert.
QString shownParts(CMainFrame *frame)
{
    if (qv::SendProgramMessage(frame->drawingView(), OWNMSG_WINDOWS_SAVEDRAWING, 0, 1) != 1)
        return QStringLiteral("not saved");
    return qv::test::ezdxfRun(QStringLiteral("import sys, ezdxf\n"
                                             "from ezdxf import bbox\n"
                                             "msp = ezdxf.readfile(sys.argv[1]).modelspace()\n"
                                             "plan = 0\n"
                                             "for e in msp.query('INSERT[layer==\"PROFILI\"]'):\n"
                                             "    b = bbox.extents([e])\n"
                                             "    if b.has_data and b.extmax.y < -1200: plan += 1\n"
                                             "title = len(msp.query('INSERT[name==\"Cartiglio\"]'))\n"
                                             "print('plan %d title %d' % (plan, title))\n"),
                              {frame->drawingView()->m_lastSavedDrawing})
        .trimmed();
}

TEST_F(ProductionPanelTest, ThePlanAndTheTitleBlockAreDrawnAsTheirBoxesSayAndOnEnteringAsBefore)
{
    ASSERT_NO_FATAL_FAILURE(openPriced());
    ASSERT_NO_FATAL_FAILURE(enterCadMode());
    // Entering: the plan of the two modules (8 frame profiles each) and the
    // title block, as the drawing always showed them; the boxes say so.
    EXPECT_TRUE(panel()->check(10107)->isChecked());
    EXPECT_TRUE(panel()->check(10108)->isChecked());
    EXPECT_EQ(shownParts(frame).toStdString(), "plan 16 title 1");
    // Each box cleared takes its part off the drawing, and checked again
    // brings it back.
    const struct {
        int box;
        const char *shown;
    } steps[] = {{10107, "plan 0 title 1"}, {10108, "plan 0 title 0"}, {10107, "plan 16 title 0"}, {10108, "plan 16 title 1"}};
    for (const auto &step : steps) {
        QTest::mouseClick(panel()->check(step.box), Qt::LeftButton);
        EXPECT_TRUE(boxes().isEmpty()) << boxes().toStdString();
        EXPECT_EQ(shownParts(frame).toStdString(), step.shown) << step.box;
    }
    // Both cleared, CAD mode left and entered again: shown as on entering.
    QTest::mouseClick(panel()->check(10107), Qt::LeftButton);
    QTest::mouseClick(panel()->check(10108), Qt::LeftButton);
    ASSERT_EQ(shownParts(frame).toStdString(), "plan 0 title 0");
    ASSERT_NO_FATAL_FAILURE(leaveCadMode());
    ASSERT_NO_FATAL_FAILURE(enterCadMode());
    EXPECT_TRUE(panel()->check(10107)->isChecked());
    EXPECT_TRUE(panel()->check(10108)->isChecked());
    EXPECT_EQ(shownParts(frame).toStdString(), "plan 16 title 1");
}

TEST_F(ProductionPanelTest, AMovedTopProfileTakesItsNeighboursTheDoorAndTheDrawingAlongAndIsSavedAndLoaded)
{
    ASSERT_NO_FATAL_FAILURE(openPriced());
    ASSERT_NO_FATAL_FAILURE(enterCadMode());
    ASSERT_EQ(unit().IDOfferRighe, 4);
    showWall(4);
    QTest::mouseClick(panel()->check(10120), Qt::LeftButton);
    ASSERT_TRUE(panel()->m_moveAdjacent);
    const int row = omegaRow(0, 4);
    ASSERT_GT(row, 0);
    ASSERT_NO_FATAL_FAILURE(edit(panel()->omegaGrid(), row, 3, QStringLiteral("520")));
    EXPECT_TRUE(boxes().isEmpty()) << boxes().toStdString();
    EXPECT_EQ(omegaRows().join(u'|').toStdString(),
              "D m0 x520 y0 l810|*E m0 x520 y0 l1110|F m0 x520 y0 l1110|"
              "D m1 x500 y0 l810|*E m1 x500 y0 l1110|F m1 x500 y0 l1110");
    const COffer &u = unit();
    for (int wall : {3, 4, 5})
        EXPECT_EQ(u.m_moduli.at(0).pareti.at(wall).at(0).posXOmega, 520) << wall;
    EXPECT_FALSE(panel()->m_saved);
    // The inspection door of section 1 on the left wall follows its profile.
    EXPECT_EQ(u.GetSezione(0)->m_dLargPorta, 520);
    // The panels of the left wall between the moved profile.
    QStringList panels;
    for (const svilPann &p : u.m_moduli.at(0).pareti.at(3).pannelli)
        panels << QStringLiteral("%1x%2").arg(p.d[6]).arg(p.d[7]);
    EXPECT_EQ(panels.join(u' ').toStdString(), "520x810 380x810");
    // A picture of the window with the panel, kept with the other files.
    if (const QString out = qv::test::testOutputFolder(); !out.isEmpty()) {
        frame->resize(1500, 950);
        QApplication::processEvents();
        frame->grab().save(QDir(out).filePath(QStringLiteral("production-panel.png")));
    }
    // The drawing, redrawn from the moved profile: view 1 holds module 1's
    // profiles at 520 (module 2's stay at 500, behind module 1).
    ASSERT_EQ(qv::SendProgramMessage(frame->drawingView(), OWNMSG_WINDOWS_SAVEDRAWING, 0, 1), 1) << boxes().toStdString();
    const QString dxf = frame->drawingView()->m_lastSavedDrawing;
    ASSERT_TRUE(QFileInfo::exists(dxf)) << dxf.toStdString();
    keep(dxf);
    const QString read = qv::test::ezdxfRun(QStringLiteral(
        "import sys, ezdxf, math\n"
        "from ezdxf import bbox\n"
        "doc = ezdxf.readfile(sys.argv[1])\n"
        "msp = doc.modelspace()\n"
        "om = []\n"
        "for e in msp.query('INSERT[layer==\"OMEGA\"]'):\n"
        "    b = bbox.extents([e])\n"
        "    if b.has_data and b.extmin.y > -300 and e.dxf.name == sys.argv[2] and abs(math.sin(math.radians(e.dxf.rotation))) < 0.01: om.append(round(b.extmin.x, 1))\n"
        "for e in msp.query('LINE[layer==\"OMEGA\"]'):\n"
        "    b = bbox.extents([e])\n"
        "    if b.has_data and b.extmin.y > -300 and abs(b.extmax.x - b.extmin.x) < 0.01: om.append(round(b.extmin.x - 20, 1))\n"
        "print(' '.join('%g' % x for x in sorted(set(om)) if x < 940))\n"),
        {dxf, frame->drawingView()->GetOmegaCode(4, 1, 0, 0, 0)});
    EXPECT_EQ(read.trimmed().toStdString(), "520");

    // Saved: six profile rows of unit row 4, three of them at 520, one outer-size row.
    QTest::mouseClick(panel()->button(10115), Qt::LeftButton);
    EXPECT_TRUE(boxes().isEmpty()) << boxes().toStdString();
    EXPECT_TRUE(panel()->m_saved);
    EXPECT_EQ(sqlite(QStringLiteral("SELECT COUNT(*) FROM [OFFERTE RIGHE - MODULI ESECUTIVO] WHERE IDOFFERRIGHE = 4")), "6");
    EXPECT_EQ(sqlite(QStringLiteral("SELECT COUNT(*) FROM [OFFERTE RIGHE - MODULI ESECUTIVO] WHERE IDOFFERRIGHE = 4 "
                                    "AND POSXOMEGA = 520")),
              "3");
    EXPECT_EQ(sqlite(QStringLiteral("SELECT COUNT(*) FROM OFFERTE_ESECUTIVO WHERE IDOFFERRIGHE = 4")), "5");
    EXPECT_EQ(sqlite(QStringLiteral("SELECT COUNT(*) FROM [OFFERTE_ESECUTIVO - ZAZ] WHERE IDOFFERRIGHE = 4")), "1");
    // Saving twice replaces the rows.
    QTest::mouseClick(panel()->button(10115), Qt::LeftButton);
    EXPECT_EQ(sqlite(QStringLiteral("SELECT COUNT(*) FROM [OFFERTE RIGHE - MODULI ESECUTIVO] WHERE IDOFFERRIGHE = 4")), "6");
    keep(offers().databaseName());
    ASSERT_NO_FATAL_FAILURE(leaveCadMode());
    EXPECT_TRUE(boxes().isEmpty()) << boxes().toStdString();
    // Out of production mode the unit has its computed profiles again.
    for (CBaseSect *s : unit().Sezioni())
        EXPECT_EQ(s->m_dLunghezzaCad, 0.0);

    // The offer opened anew: the stored layout is offered and loaded.
    m_boxes.clear();
    m_boxes.script(IDNO); // the unit's own save question, if asked
    ASSERT_EQ(qv::SendProgramMessage(frame, OWNMSG_WINDOWS_OPENOFFER, quintptr(4)), 1) << boxes().toStdString();
    m_boxes.clear();
    m_boxes.script(IDYES);
    ASSERT_NO_FATAL_FAILURE(enterCadMode());
    ASSERT_EQ(m_boxes.boxes().size(), 1) << boxes().toStdString();
    EXPECT_TRUE(boxes().contains(QStringLiteral("Caricare le modifiche?"))) << boxes().toStdString();
    for (int wall : {3, 4, 5})
        EXPECT_EQ(unit().m_moduli.at(0).pareti.at(wall).at(0).posXOmega, 520) << wall;
    EXPECT_EQ(panel()->omegaGrid()->rowCountN(), 6);
    // A second load makes no duplicate.
    m_boxes.clear();
    QTest::mouseClick(panel()->button(10116), Qt::LeftButton);
    EXPECT_TRUE(boxes().isEmpty()) << boxes().toStdString();
    EXPECT_EQ(panel()->omegaGrid()->rowCountN(), 6);
    int profiles = 0;
    for (const infoPannelliSezione &m : unit().m_moduli)
        for (const infoPareteSezione &w : m.pareti)
            profiles += int(w.size());
    EXPECT_EQ(profiles, 6);

    // A further edit: leaving asks whether to save it; No keeps the stored rows.
    showWall(4);
    QTest::mouseClick(panel()->check(10120), Qt::LeftButton);
    ASSERT_NO_FATAL_FAILURE(edit(panel()->omegaGrid(), omegaRow(1, 4), 3, QStringLiteral("480")));
    m_boxes.clear();
    m_boxes.script(IDNO);
    ASSERT_NO_FATAL_FAILURE(leaveCadMode());
    EXPECT_TRUE(boxes().contains(QStringLiteral("Salvare le modifiche apportate all'esecutivo?"))) << boxes().toStdString();
    EXPECT_EQ(sqlite(QStringLiteral("SELECT COUNT(*) FROM [OFFERTE RIGHE - MODULI ESECUTIVO] WHERE IDOFFERRIGHE = 4 "
                                    "AND POSXOMEGA = 480")),
              "0");
}

TEST_F(ProductionPanelTest, AFailingSaveLeavesTheStoredRowsAsTheyWere)
{
    ASSERT_NO_FATAL_FAILURE(openPriced());
    ASSERT_NO_FATAL_FAILURE(enterCadMode());
    QTest::mouseClick(panel()->button(10115), Qt::LeftButton);
    ASSERT_TRUE(boxes().isEmpty()) << boxes().toStdString();
    const QString dump = QStringLiteral(
        "SELECT 'z', BASE, ALTEZZA, BASERIP, ALTEZZARIP FROM [OFFERTE_ESECUTIVO - ZAZ] WHERE IDOFFERRIGHE = 4; "
        "SELECT 's', LENGTH, HEIGHT, DELTAXESECUTIVO, DELTAYESECUTIVO FROM OFFERTE_ESECUTIVO WHERE IDOFFERRIGHE = 4; "
        "SELECT 'o', MODULO, FACCIA, POSXOMEGA, POSYOMEGA, LUNGHEZZA FROM [OFFERTE RIGHE - MODULI ESECUTIVO] "
        "WHERE IDOFFERRIGHE = 4;");
    const QString before = sqlite(dump);
    ASSERT_EQ(before.count(QStringLiteral("\no|")), 6) << before.toStdString();
    // The outer-size row, written last, cannot be written.
    run(QStringLiteral("CREATE TRIGGER injected_failure BEFORE INSERT ON [OFFERTE_ESECUTIVO - ZAZ] "
                       "BEGIN SELECT RAISE(ABORT, 'injected failure'); END"));
    showWall(4);
    ASSERT_NO_FATAL_FAILURE(edit(panel()->omegaGrid(), omegaRow(0, 4), 3, QStringLiteral("530")));
    m_boxes.clear();
    QTest::mouseClick(panel()->button(10115), Qt::LeftButton);
    EXPECT_TRUE(boxes().contains(QStringLiteral("injected failure"))) << boxes().toStdString();
    EXPECT_FALSE(panel()->m_saved);
    EXPECT_EQ(sqlite(dump).toStdString(), before.toStdString());
}

TEST_F(ProductionPanelTest, TheStructureIsRebuiltFromTheSectionLengthsWithinTheModuleLimitAndBackToStandard)
{
    ASSERT_NO_FATAL_FAILURE(openPriced());
    ASSERT_NO_FATAL_FAILURE(enterCadMode());
    CMyGridWnd *sections = panel()->sectionGrid();
    // A text that is not a number is refused and the cell keeps its value.
    m_boxes.clear();
    ASSERT_NO_FATAL_FAILURE(edit(sections, 1, 4, QStringLiteral("5x0")));
    EXPECT_TRUE(boxes().contains(QStringLiteral("5x0"))) << boxes().toStdString();
    EXPECT_EQ(sections->cellText(1, 4).toStdString(), "500");
    m_boxes.clear();
    ASSERT_NO_FATAL_FAILURE(edit(sections, 1, 4, QStringLiteral("3000")));
    EXPECT_TRUE(panel()->button(10130)->isEnabled());
    QTest::mouseClick(panel()->button(10239), Qt::LeftButton);
    ASSERT_EQ(m_boxes.boxes().size(), 1) << boxes().toStdString();
    // Sections 1 and 2 of module 1 with its two profiles of 20 mm against
    // the unit's 3000 mm.
    EXPECT_TRUE(boxes().endsWith(QStringLiteral("\n[Module: 1, Len 3440 mm > 3040 mm]"))) << boxes().toStdString();
    // The structure stays as it was: module 1 still has its old profile.
    EXPECT_EQ(unit().m_moduli.at(0).pareti.at(4).at(0).posXOmega, 500);
    // Within the limit the structure is rebuilt from the new length.
    m_boxes.clear();
    ASSERT_NO_FATAL_FAILURE(edit(sections, 1, 4, QStringLiteral("600")));
    QTest::mouseClick(panel()->button(10239), Qt::LeftButton);
    EXPECT_TRUE(boxes().isEmpty()) << boxes().toStdString();
    EXPECT_EQ(unit().GetSezione(0)->GetLunghezza(), 600);
    // Module 1's profiles stand after the longer section; the door of 500 mm
    // keeps a profile of its own on the left wall.
    EXPECT_EQ(omegaRows().join(u'|').toStdString(),
              "D m0 x500 y0 l810|D m0 x600 y0 l810|E m0 x600 y0 l1110|F m0 x600 y0 l1110|"
              "D m1 x500 y0 l810|E m1 x500 y0 l1110|F m1 x500 y0 l1110");
    // "Lunghezze standard": the computed layout again.
    QTest::mouseClick(panel()->button(47960), Qt::LeftButton);
    EXPECT_TRUE(boxes().isEmpty()) << boxes().toStdString();
    EXPECT_EQ(sections->cellText(1, 4).toStdString(), "500");
    EXPECT_EQ(unit().GetSezione(0)->GetLunghezza(), 500);
    EXPECT_EQ(omegaRows().join(u'|').toStdString(),
              "D m0 x500 y0 l810|E m0 x500 y0 l1110|F m0 x500 y0 l1110|"
              "D m1 x500 y0 l810|E m1 x500 y0 l1110|F m1 x500 y0 l1110");
    EXPECT_TRUE(panel()->m_saved);
    // "Omega standard" after a moved profile: the computed profiles again.
    showWall(4);
    ASSERT_NO_FATAL_FAILURE(edit(panel()->omegaGrid(), omegaRow(1, 4), 3, QStringLiteral("460")));
    EXPECT_EQ(unit().m_moduli.at(1).pareti.at(4).at(0).posXOmega, 460);
    QTest::mouseClick(panel()->button(47959), Qt::LeftButton);
    EXPECT_TRUE(boxes().isEmpty()) << boxes().toStdString();
    EXPECT_EQ(unit().m_moduli.at(1).pareti.at(4).at(0).posXOmega, 500);
    EXPECT_EQ(panel()->omegaGrid()->cellText(omegaRow(1, 4), 3).toStdString(), "500");
}

TEST_F(ProductionPanelTest, ReducedCadShowsTypeLengthAndHeightOnlyAndTakesNoEdit)
{
    ASSERT_NO_FATAL_FAILURE(openPriced());
    OptionValues.insert(QStringLiteral("CADRIDOTTO"), 1);
    ASSERT_NO_FATAL_FAILURE(enterCadMode());
    CMyGridWnd *sections = panel()->sectionGrid();
    QList<int> shown;
    for (int c = 0; c < sections->columnCount(); ++c)
        if (!sections->isColumnHidden(c))
            shown << c + 1;
    EXPECT_EQ(shown, (QList<int>{3, 4, 5}));
    EXPECT_TRUE(sections->isReadOnly());
    EXPECT_FALSE(sections->item(0, 3)->flags() & Qt::ItemIsEditable);
}

TEST_F(ProductionPanelTest, AStoredOuterSizeWithoutSectionRowsIsAppliedAndGivenBackOnLeaving)
{
    ASSERT_NO_FATAL_FAILURE(openPriced());
    const double width = unit().GetOuterBaseAt(99);
    ASSERT_NE(width, 1200);
    run(QStringLiteral("INSERT INTO [OFFERTE_ESECUTIVO - ZAZ] (IDOFFERRIGHE, BASE, ALTEZZA, BASERIP, ALTEZZARIP) "
                       "VALUES (4, 1200, %1, %2, %3)")
            .arg(unit().GetOuterAltezzaAt(99))
            .arg(unit().GetOuterBaseAt(-1))
            .arg(unit().GetOuterAltezzaAt(-1)));
    ASSERT_NO_FATAL_FAILURE(enterCadMode());
    // No section rows: nothing is asked on entering.
    EXPECT_TRUE(boxes().isEmpty()) << boxes().toStdString();
    QTest::mouseClick(panel()->button(10116), Qt::LeftButton);
    EXPECT_EQ(boxes().toStdString(), "Nessuna informazione salvata.\nOperazione annullata");
    EXPECT_EQ(unit().GetOuterBaseAt(99), 1200);
    EXPECT_TRUE(unit().m_bDimEsterneModificate);
    m_boxes.clear();
    ASSERT_NO_FATAL_FAILURE(leaveCadMode());
    EXPECT_EQ(unit().GetOuterBaseAt(99), width);
    EXPECT_FALSE(unit().m_bDimEsterneModificate);
}

TEST(ProductionPanelNewUnit, AUnitRowNeverSavedSavesAndLoadsNothing)
{
    qv::MessageBoxRecorder boxes;
    CCTADoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    ASSERT_EQ(doc.GetOffer()->IDOfferRighe, -1);
    CProduzioneInfoView panel(&doc);
    int opened = 0;
    panel.database = [&opened] {
        ++opened;
        return QSqlDatabase();
    };
    QTest::mouseClick(panel.button(10115), Qt::LeftButton);
    EXPECT_EQ(boxes.texts(), (QStringList{QStringLiteral("Salvare l'offerta prima di salvare l'esecutivo."),
                                          QStringLiteral("Nessuna informazione salvata.\nOperazione annullata")}));
    boxes.clear();
    QTest::mouseClick(panel.button(10116), Qt::LeftButton);
    EXPECT_EQ(boxes.texts(),
              (QStringList{QStringLiteral("Salvare l'offerta prima di caricare l'esecutivo.\n\nNessuna informazione "
                                          "caricata.\nOperazione annullata")}));
    // Nothing was read or written.
    EXPECT_EQ(opened, 0);
    // The XML description and the 3D model are not part of the program yet.
    boxes.clear();
    QTest::mouseClick(panel.button(5), Qt::LeftButton);
    QTest::mouseClick(panel.button(6), Qt::LeftButton);
    EXPECT_EQ(boxes.texts(), (QStringList{QStringLiteral("Funzione non ancora disponibile: Genera XML"),
                                          QStringLiteral("Funzione non ancora disponibile: Crea Modello 3D")}));
}

TEST_F(ProductionPanelTest, TheExecutiveTablesOfAUnitRowReadBackAsWritten)
{
    ASSERT_NO_FATAL_FAILURE(openGymnasium());
    QSqlDatabase db = offers();
    // Modules without profiles: the section rows and one outer-size row only.
    QList<infoPannelliSezione> modules(2);
    const QList<qv::prodlayout::SectionRow> rows{{500, 850, 0, 0}, {400, 850, 10, -5}};
    ASSERT_TRUE(qv::prodlayout::SaveExecutive(db, 4, rows, modules, {1150, 850, 1150, 1060}));
    EXPECT_EQ(sqlite(QStringLiteral("SELECT COUNT(*) FROM [OFFERTE RIGHE - MODULI ESECUTIVO] WHERE IDOFFERRIGHE = 4")), "0");
    EXPECT_EQ(sqlite(QStringLiteral("SELECT COUNT(*) FROM OFFERTE_ESECUTIVO WHERE IDOFFERRIGHE = 4")), "2");
    EXPECT_EQ(sqlite(QStringLiteral("SELECT COUNT(*) FROM [OFFERTE_ESECUTIVO - ZAZ] WHERE IDOFFERRIGHE = 4")), "1");
    const QList<qv::prodlayout::SectionRow> back = qv::prodlayout::ReadSectionRows(db, 4);
    ASSERT_EQ(back.size(), 2);
    EXPECT_EQ(back.at(1).length, 400);
    EXPECT_EQ(back.at(1).dx, 10);
    EXPECT_EQ(back.at(1).dy, -5);
    // Each row keyed by its section and its place in the grid.
    EXPECT_EQ(sqlite(QStringLiteral("SELECT IDSEZIONE, POSIZIONE, LENGTH FROM OFFERTE_ESECUTIVO WHERE IDOFFERRIGHE = 4 "
                                    "ORDER BY POSIZIONE")),
              "1|1|500.0\n2|2|400.0");
    // Rows that come in another order are read by their place.
    run(QStringLiteral("DELETE FROM OFFERTE_ESECUTIVO WHERE IDOFFERRIGHE = 4"));
    run(QStringLiteral("INSERT INTO OFFERTE_ESECUTIVO (IDOFFERRIGHE, IDSEZIONE, POSIZIONE, LENGTH, HEIGHT) VALUES (4, 2, 2, 400, 850)"));
    run(QStringLiteral("INSERT INTO OFFERTE_ESECUTIVO (IDOFFERRIGHE, IDSEZIONE, POSIZIONE, LENGTH, HEIGHT) VALUES (4, 1, 1, 500, 850)"));
    const QList<qv::prodlayout::SectionRow> ordered = qv::prodlayout::ReadSectionRows(db, 4);
    ASSERT_EQ(ordered.size(), 2);
    EXPECT_EQ(ordered.at(0).length, 500);
    EXPECT_EQ(ordered.at(1).length, 400);
    // A stored profile with section number 0 has none.
    infoOmega o;
    o.posXOmega = 500;
    o.lunghezza = 810;
    o.sectionNo = 0;
    modules[1].pareti[3].append(o);
    ASSERT_TRUE(qv::prodlayout::SaveExecutive(db, 4, rows, modules, {1150, 850, 1150, 1060}));
    const QList<qv::prodlayout::StoredProfile> profiles = qv::prodlayout::ReadProfiles(db, 4);
    ASSERT_EQ(profiles.size(), 1);
    EXPECT_EQ(profiles.at(0).module, 1);
    EXPECT_EQ(profiles.at(0).wall, 3);
    EXPECT_EQ(profiles.at(0).omega.posXOmega, 500);
    EXPECT_EQ(profiles.at(0).omega.sectionNo, -1);
    // Another unit row's rows are not touched, and a row never saved writes nothing.
    EXPECT_FALSE(qv::prodlayout::HasExecutiveRows(db, 5));
    EXPECT_FALSE(qv::prodlayout::SaveExecutive(db, -1, rows, modules, {}));
    EXPECT_EQ(sqlite(QStringLiteral("SELECT COUNT(*) FROM OFFERTE_ESECUTIVO")), "2");
}

TEST_F(ProductionPanelTest, EqualisingAndDeletingAProfileReshapeThePanelsBesideIt)
{
    ASSERT_NO_FATAL_FAILURE(openPriced());
    ASSERT_NO_FATAL_FAILURE(enterCadMode());
    showWall(4);
    const int row = omegaRow(0, 4);
    ASSERT_GT(row, 0);
    const auto panels = [this] {
        QStringList list;
        for (const svilPann &p : unit().m_moduli.at(0).pareti.at(4).pannelli)
            list << QStringLiteral("%1@%2").arg(p.d[6]).arg(p.d[3]);
        return list.join(u' ').toStdString();
    };
    // The top of module 1: panels of 500 and 400 beside the profile at 500.
    ASSERT_EQ(panels(), "500@0 400@500");
    panel()->omegaGrid()->setCurrentCell(row - 1, 2);
    ASSERT_TRUE(panel()->button(10122)->isEnabled());
    QTest::mouseClick(panel()->button(10122), Qt::LeftButton);
    EXPECT_TRUE(boxes().isEmpty()) << boxes().toStdString();
    EXPECT_EQ(unit().m_moduli.at(0).pareti.at(4).at(0).posXOmega, 450);
    EXPECT_EQ(panel()->omegaGrid()->cellText(row, 3).toStdString(), "450");
    EXPECT_EQ(panels(), "450@0 450@450");
    // "Elimina omega" on the same row: the top of module 1 is one panel.
    panel()->omegaGrid()->setCurrentCell(row - 1, 2);
    QTest::mouseClick(panel()->button(10106), Qt::LeftButton);
    EXPECT_TRUE(boxes().isEmpty()) << boxes().toStdString();
    EXPECT_EQ(panel()->omegaGrid()->rowCountN(), 5);
    EXPECT_TRUE(unit().m_moduli.at(0).pareti.at(4).isEmpty());
    EXPECT_EQ(omegaRows().filter(QStringLiteral("*")).join(u'|').toStdString(), "*E m1 x500 y0 l1110");
    EXPECT_EQ(panels(), "900@0");
}

} // namespace

namespace {

enum class Engine { SQLite, PostgreSQL };

// The same road on the SQLite files and on the tests' PostgreSQL server.
class ProductionLayoutEnginesTest : public ProductionPanelTest, public ::testing::WithParamInterface<Engine> {
protected:
    static void TearDownTestSuite() { s_server.reset(); }
    void SetUp() override
    {
        ProductionPanelTest::SetUp();
        if (GetParam() == Engine::PostgreSQL && !s_server) {
            auto server = std::make_unique<qv::test::SuiteServer>();
            QString error;
            ASSERT_TRUE(server->start(error)) << error.toStdString();
            s_server = std::move(server);
        }
    }
    void TearDown() override
    {
        ProductionPanelTest::TearDown();
        if (GetParam() == Engine::PostgreSQL && s_server)
            for (const qv::test::PgServer::Error &e : s_server->server()->checkRefusedStatements())
                ADD_FAILURE() << "the server refused: " << e.message.toStdString() << "\n    " << e.statement.toStdString();
    }
    static inline std::unique_ptr<qv::test::SuiteServer> s_server;

    void openOnEngine()
    {
        openPriced([this](qv::test::Installation &inst) {
            if (GetParam() != Engine::PostgreSQL)
                return;
            QString error;
            ASSERT_TRUE(qv::test::serveFromServer(inst, *s_server->server(), QStringLiteral("layout"), error))
                << error.toStdString();
        });
    }
    // The values of the rows a statement reads, as the session reads them:
    // one row a line, its values apart by a space.
    QString stored(const QString &sql)
    {
        QSqlQuery q(offers());
        EXPECT_TRUE(q.exec(qv::sqlFor(q, sql))) << q.lastError().text().toStdString();
        QStringList rows;
        while (q.next()) {
            QStringList values;
            for (int c = 0; c < q.record().count(); ++c)
                values << QString::number(q.value(c).toDouble());
            rows << values.join(u' ');
        }
        return rows.join(u'\n');
    }
    // The unit's panel list: net sizes, "door" for a door, the count.
    QString panelList()
    {
        QStringList list;
        for (const PannelliDim &p : unit().m_elencoPannelliArray)
            list << QStringLiteral("%1x%2%3 %4")
                        .arg(p.x)
                        .arg(p.y)
                        .arg(p.bDoor > 0 ? QStringLiteral(" door") : QString())
                        .arg(p.numero);
        return list.join(QStringLiteral(" | "));
    }
    int doorCount()
    {
        int n = 0;
        for (const PannelliDim &p : unit().m_elencoPannelliArray)
            if (p.bDoor > 0)
                n += p.numero;
        return n;
    }
    // The stored door panels of unit row 4: module, wall, x, net sizes, kind.
    QString storedDoors()
    {
        QSqlQuery q(offers());
        EXPECT_TRUE(q.exec(qv::sqlFor(q, QStringLiteral("SELECT IDSEZIONE, PARETE, POSX, X, Y, BDOOR FROM OFFERTA_PANNELLI "
                                                        "WHERE IDOFFERRIGHE = 4 AND BDOOR > 0 ORDER BY IDSEZIONE, PARETE, POSX"))));
        QStringList rows;
        while (q.next())
            rows << QStringLiteral("m%1 w%2 x%3 %4x%5 k%6")
                        .arg(q.value(0).toInt())
                        .arg(q.value(1).toInt())
                        .arg(q.value(2).toDouble())
                        .arg(q.value(3).toDouble())
                        .arg(q.value(4).toDouble())
                        .arg(q.value(5).toInt());
        return rows.join(QStringLiteral(" | "));
    }
    // The doors of the side view the drawing saves: its handle and hinge
    // symbols, counted by ezdxf.
    QString drawnDoors()
    {
        if (qv::SendProgramMessage(frame->drawingView(), OWNMSG_WINDOWS_SAVEDRAWING, 0, 1) != 1)
            return QStringLiteral("not saved: ") + boxes();
        const QString dxf = frame->drawingView()->m_lastSavedDrawing;
        return qv::test::ezdxfRun(QStringLiteral("import sys, ezdxf\n"
                                                 "doc = ezdxf.readfile(sys.argv[1])\n"
                                                 "msp = doc.modelspace()\n"
                                                 "h = len(msp.query('INSERT[name==\"MAN50\"]'))\n"
                                                 "c = len(msp.query('INSERT[name==\"CERN\"]'))\n"
                                                 "print('handles %d hinges %d' % (h, c))\n"),
                                  {dxf})
            .trimmed();
    }
};

TEST_P(ProductionLayoutEnginesTest, AMovedTopProfileKeepsTheDoorsThroughASaveAReopenAndALoad)
{
    ASSERT_NO_FATAL_FAILURE(openOnEngine());
    ASSERT_NO_FATAL_FAILURE(enterCadMode());
    // Sections 1 and 4 start modules 1 and 2 with a door of 500 x 810 on
    // the left wall: 500 - 3.5 by 810 - 4.5 clear.
    ASSERT_EQ(doorCount(), 2) << panelList().toStdString();
    EXPECT_TRUE(panelList().contains(QStringLiteral("496.5x805.5 door 2"))) << panelList().toStdString();
    showWall(4);
    QTest::mouseClick(panel()->check(10120), Qt::LeftButton);
    ASSERT_NO_FATAL_FAILURE(edit(panel()->omegaGrid(), omegaRow(0, 4), 3, QStringLiteral("520")));
    EXPECT_TRUE(boxes().isEmpty()) << boxes().toStdString();
    // Module 1's door follows its profile to 520: 516.5 x 805.5 clear, still
    // a door; the panel behind it 380 - 1.5 wide; module 2's door as it was.
    const QString moved = panelList();
    EXPECT_EQ(doorCount(), 2) << moved.toStdString();
    EXPECT_TRUE(moved.contains(QStringLiteral("516.5x805.5 door 1"))) << moved.toStdString();
    EXPECT_TRUE(moved.contains(QStringLiteral("496.5x805.5 door 1"))) << moved.toStdString();
    EXPECT_TRUE(moved.contains(QStringLiteral("378.5x808.5 1"))) << moved.toStdString();
    EXPECT_FALSE(moved.contains(QStringLiteral("518.5x808.5"))) << moved.toStdString();
    const svilPann &door = unit().m_moduli.at(0).pareti.at(3).pannelli.at(0);
    EXPECT_EQ(door.s1, 1);
    EXPECT_EQ(door.d[6], 520);
    EXPECT_EQ(drawnDoors().toStdString(), "handles 2 hinges 2");

    QTest::mouseClick(panel()->button(10115), Qt::LeftButton);
    ASSERT_TRUE(boxes().isEmpty()) << boxes().toStdString();
    const std::string stored = "m0 w3 x0 516.5x805.5 k1 | m1 w3 x0 496.5x805.5 k1";
    EXPECT_EQ(storedDoors().toStdString(), stored);
    ASSERT_NO_FATAL_FAILURE(leaveCadMode());

    // Opened anew and loaded: the stored layout, its doors where they were.
    m_boxes.clear();
    m_boxes.script(IDNO);
    ASSERT_EQ(qv::SendProgramMessage(frame, OWNMSG_WINDOWS_OPENOFFER, quintptr(4)), 1) << boxes().toStdString();
    m_boxes.clear();
    m_boxes.script(IDYES);
    ASSERT_NO_FATAL_FAILURE(enterCadMode());
    ASSERT_TRUE(boxes().contains(QStringLiteral("Caricare le modifiche?"))) << boxes().toStdString();
    for (int wall : {3, 4, 5})
        EXPECT_EQ(unit().m_moduli.at(0).pareti.at(wall).at(0).posXOmega, 520) << wall;
    EXPECT_EQ(panelList().toStdString(), moved.toStdString());
    EXPECT_EQ(unit().m_moduli.at(0).pareti.at(3).pannelli.at(0).s1, 1);
    EXPECT_EQ(drawnDoors().toStdString(), "handles 2 hinges 2");
    // Saved again as loaded: the same rows.
    m_boxes.clear();
    QTest::mouseClick(panel()->button(10115), Qt::LeftButton);
    ASSERT_TRUE(boxes().isEmpty()) << boxes().toStdString();
    EXPECT_EQ(storedDoors().toStdString(), stored);
}

INSTANTIATE_TEST_SUITE_P(Engines, ProductionLayoutEnginesTest, ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         [](const ::testing::TestParamInfo<Engine> &info) {
                             return info.param == Engine::SQLite ? std::string("SQLite") : std::string("PostgreSQL");
                         });

} // namespace

namespace {

// The casing figures a new outer size changes: the modules' inner width,
// the top wall's panels (gross depth / clear depth) and the profiles across it.
QString casingAcross(const COffer &u)
{
    QStringList list;
    for (const infoPannelliSezione &m : u.m_moduli) {
        QStringList top;
        for (const svilPann &p : m.pareti.at(4).pannelli)
            top << QStringLiteral("%1/%2").arg(p.d[7]).arg(p.d[1]);
        QStringList profiles;
        for (int w : {4, 5})
            for (const infoOmega &o : m.pareti.at(w))
                profiles << QString::number(o.lunghezza);
        list << QStringLiteral("w%1 top %2 profiles %3").arg(m.larghezza).arg(top.join(u' '), profiles.join(u' '));
    }
    return list.join(QStringLiteral(" | "));
}

// What a new outer size changes, worked by hand from the sample's rows for
// 2026-3 at 1150 → 1200 mm (50 mm wider outside, so 50 mm wider inside):
//
// | part (sample row) | what grows | kg |
// |---|---|---|
// | frame profile PRF40, 0.9 kg/m (prezzi) | the 8 across the unit, 1106 → 1156 | 8 × 0.05 × 0.9 = 0.36 |
// | omega OMG40, 0.8 kg/m (prezzi) | the 4 across the top and bottom, 1070 → 1120 | 4 × 0.05 × 0.8 = 0.16 |
// | base frame (BASAMENTO 1, 2.0 per metre of member) | the 4 members across | 4 × 0.05 × 2.0 = 0.40 |
// | panels: ZN 0.8 sheets, 6.28 kg/m² (LAMIERE 2), both faces; core 48.4 mm (50 − 2 × 0.8) at 40 kg/m³ = 1.936 kg/m² | the 8 top and bottom panels 50 mm deeper: 2 × 398.5, 4 × 498.5, 2 × 548.5 (Σ 3888 mm wide) | see below |
//
// Panels: the outer sheet is 100 mm wider than the panel, the inner one
// 98.4 mm, the core 3.2 mm narrower:
//   sheets 6.28 × 0.05 × ((3888 + 8 × 100) + (3888 + 8 × 98.4)) / 1000 = 6.28 × 0.46816 = 2.94004
//   core   1.936 × 0.05 × (3888 − 8 × 3.2) / 1000 = 1.936 × 0.19312 = 0.37388
//   panels 3.31392; the gross panel area 0.05 × 3888 / 1000 = 0.1944 m² more.
// The unit: 0.36 + 0.16 + 0.40 + 3.31392 = 4.23392 kg more.
constexpr double kWiderPanelsKg = 6.28 * 0.46816 + 1.936 * 0.19312;
constexpr double kWiderUnitKg = 0.36 + 0.16 + 0.40 + kWiderPanelsKg;

// The panel list's lines that face the new width: the top and bottom panels.
QString panelsAcross(const COffer &u, double depth)
{
    QStringList list;
    for (const PannelliDim &p : u.m_elencoPannelliArray)
        if (p.y == depth)
            list << QStringLiteral("%1 x%2").arg(p.x).arg(p.numero);
    return list.join(u' ');
}

// The frame and omega profiles across the unit: length × count.
QString profilesAcross(const COffer &u)
{
    QStringList list;
    for (const ProfiliDim &d : u.m_profiliModuli)
        if (d.tipo == 1 || d.tipo == 3)
            list << QStringLiteral("%1 %2x%3").arg(d.codice).arg(d.lunghezza).arg(d.numero);
    return list.join(u' ');
}

TEST_P(ProductionLayoutEnginesTest, ANewOuterSizeReachesTheBarTheCasingTheWeightAndThePriceAndIsStoredAsSet)
{
    ASSERT_NO_FATAL_FAILURE(openOnEngine());
    // The unit saved as priced: the offer opened anew is this unit.
    save();
    ASSERT_FALSE(frame->document()->IsModified()) << boxes().toStdString();
    ASSERT_NO_FATAL_FAILURE(enterCadMode());
    // 1150 wide outside, profiles of 20 each side: 1110 inside; the top
    // panels 1110 gross, 1110 - 1.5 clear; the profiles across as long.
    ASSERT_EQ(unit().GetOuterBaseAt(99), 1150);
    ASSERT_EQ(casingAcross(unit()).toStdString(),
              "w1110 top 1110/1108.5 1110/1108.5 profiles 1110 1110 | w1110 top 1110/1108.5 1110/1108.5 profiles 1110 1110");
    ASSERT_EQ(panelsAcross(unit(), 1108.5).toStdString(), "398.5 x2 498.5 x4 548.5 x2");
    ASSERT_EQ(profilesAcross(unit()).toStdString(),
              "PRF40 896x4 PRF40 1106x8 PRF40 806x8 PRF40 1046x4 OMG40 770x2 OMG40 1070x4");
    ASSERT_EQ(frame->infoBar()->text(1160), QStringLiteral("(LxWxH) : 2010x1150x850 + 100 mm"));
    const double weight = unit().m_weight;
    const double area = unit().m_areaPannelli;
    const double panelsKg = unit().m_componentWeights.at(4);
    const Currency price = unit().m_price;
    ASSERT_TRUE(unit().HasPrice());
    frame->runOuterSizeDialog = [](CDlgSetDimZAZ &d) {
        d.edit(CDlgSetDimZAZ::ID_SUPPLY_WIDTH)->setText(QStringLiteral("1200"));
        d.okButton()->click();
        return d.result();
    };
    command(10119);
    EXPECT_TRUE(boxes().isEmpty()) << boxes().toStdString();
    ASSERT_EQ(unit().GetOuterBaseAt(99), 1200);
    // 50 mm more: 1160 inside, panels 1160 / 1158.5, profiles 1160.
    const std::string wider =
        "w1160 top 1160/1158.5 1160/1158.5 profiles 1160 1160 | w1160 top 1160/1158.5 1160/1158.5 profiles 1160 1160";
    const std::string widerProfiles = "PRF40 896x4 PRF40 1156x8 PRF40 806x8 PRF40 1046x4 OMG40 770x2 OMG40 1120x4";
    const auto followsTheSize = [&](const char *when) {
        EXPECT_EQ(casingAcross(unit()).toStdString(), wider) << when;
        EXPECT_EQ(panelsAcross(unit(), 1158.5).toStdString(), "398.5 x2 498.5 x4 548.5 x2") << when;
        EXPECT_TRUE(panelsAcross(unit(), 1108.5).isEmpty()) << when;
        EXPECT_EQ(profilesAcross(unit()).toStdString(), widerProfiles) << when;
        EXPECT_NEAR(unit().m_areaPannelli - area, 0.1944, 1e-9) << when;
        EXPECT_NEAR(unit().m_componentWeights.at(4) - panelsKg, kWiderPanelsKg, 1e-6) << when;
        EXPECT_NEAR(unit().m_weight - weight, kWiderUnitKg, 1e-6) << when;
        EXPECT_GT(unit().m_price, price) << when;
        EXPECT_EQ(frame->infoBar()->text(1160).toStdString(), "(LxWxH) : 2010x1200x850 + 100 mm") << when;
        EXPECT_EQ(frame->infoBar()->text(1162).toStdString(),
                  QStringLiteral("%1 kg").arg(weight + kWiderUnitKg, 0, 'f', 1).toStdString())
            << when;
    };
    followsTheSize("after the command");
    const Currency widerPrice = unit().m_price;

    // Saved: the size as set and no return size on a unit without a return
    // branch; the profiles across as long as the casing has them.
    QTest::mouseClick(panel()->button(10115), Qt::LeftButton);
    ASSERT_TRUE(boxes().isEmpty()) << boxes().toStdString();
    const int row = unit().IDOfferRighe;
    EXPECT_EQ(stored(QStringLiteral("SELECT BASE, ALTEZZA, BASERIP, ALTEZZARIP FROM [OFFERTE_ESECUTIVO - ZAZ] "
                                    "WHERE IDOFFERRIGHE = %1")
                         .arg(row))
                  .toStdString(),
              "1200 850 0 0");
    EXPECT_EQ(stored(QStringLiteral("SELECT COUNT(*) FROM [OFFERTE RIGHE - MODULI ESECUTIVO] WHERE IDOFFERRIGHE = %1 "
                                    "AND FACCIA IN (4, 5) AND LUNGHEZZA = 1160")
                         .arg(row))
                  .toStdString(),
              "4");
    // Out of CAD mode the unit has its own size again, and the bar says so.
    ASSERT_NO_FATAL_FAILURE(leaveCadMode());
    EXPECT_EQ(unit().GetOuterBaseAt(99), 1150);
    EXPECT_EQ(frame->infoBar()->text(1160).toStdString(), "(LxWxH) : 2010x1150x850 + 100 mm");
    EXPECT_EQ(frame->infoBar()->text(1162).toStdString(), QStringLiteral("%1 kg").arg(weight, 0, 'f', 1).toStdString());
    m_boxes.clear();
    m_boxes.script(IDNO);
    ASSERT_EQ(qv::SendProgramMessage(frame, OWNMSG_WINDOWS_OPENOFFER, quintptr(4)), 1) << boxes().toStdString();
    m_boxes.clear();
    m_boxes.script(IDYES);
    ASSERT_NO_FATAL_FAILURE(enterCadMode());
    ASSERT_TRUE(boxes().contains(QStringLiteral("Caricare le modifiche?"))) << boxes().toStdString();
    EXPECT_EQ(unit().GetOuterBaseAt(99), 1200);
    followsTheSize("after a reopen and a load");
    EXPECT_EQ(unit().m_price, widerPrice);
    // Saved again as loaded: the same size row.
    m_boxes.clear();
    QTest::mouseClick(panel()->button(10115), Qt::LeftButton);
    ASSERT_TRUE(boxes().isEmpty()) << boxes().toStdString();
    EXPECT_EQ(stored(QStringLiteral("SELECT BASE, ALTEZZA, BASERIP, ALTEZZARIP FROM [OFFERTE_ESECUTIVO - ZAZ] "
                                    "WHERE IDOFFERRIGHE = %1")
                         .arg(row))
                  .toStdString(),
              "1200 850 0 0");
}

} // namespace
namespace {

// F3 as the user presses it: the unit's weight and price with its panel list.
QString pressF3(qv::test::GymnasiumTest &t, CMainFrame *frame, const COffer &u)
{
    frame->activateWindow();
    QApplication::processEvents();
    QTest::keyClick(frame, Qt::Key_F3);
    QStringList list;
    for (const PannelliDim &p : u.m_elencoPannelliArray)
        list << QStringLiteral("%1x%2%3 %4").arg(p.x).arg(p.y).arg(p.bDoor > 0 ? QStringLiteral(" door") : QString()).arg(p.numero);
    return QStringLiteral("%1 kg %2 | %3")
        .arg(u.m_weight, 0, 'f', 3)
        .arg(u.m_price.toDouble(), 0, 'f', 2)
        .arg(list.join(QStringLiteral(", ")));
}

TEST_F(ProductionPanelTest, LeavingCadModeWithoutSavingGivesBackTheUnitThatOpensAgain)
{
    ASSERT_NO_FATAL_FAILURE(openPriced());
    save();
    ASSERT_FALSE(frame->document()->IsModified()) << boxes().toStdString();
    const QString stored = pressF3(*this, frame, unit());
    ASSERT_TRUE(unit().HasPrice()) << boxes().toStdString();
    // The door of section 1 moved with its profile to 520, then left unsaved.
    ASSERT_NO_FATAL_FAILURE(enterCadMode());
    showWall(4);
    QTest::mouseClick(panel()->check(10120), Qt::LeftButton);
    ASSERT_NO_FATAL_FAILURE(edit(panel()->omegaGrid(), omegaRow(0, 4), 3, QStringLiteral("520")));
    ASSERT_EQ(unit().GetSezione(0)->m_dLargPorta, 520);
    m_boxes.clear();
    m_boxes.script(IDNO);
    ASSERT_NO_FATAL_FAILURE(leaveCadMode());
    EXPECT_TRUE(boxes().contains(QStringLiteral("Salvare le modifiche apportate all'esecutivo?"))) << boxes().toStdString();
    m_boxes.clear();
    // The unit as it was: its door 500 wide, its profile at 500, the same F3.
    EXPECT_EQ(unit().GetSezione(0)->m_dLargPorta, 500);
    EXPECT_EQ(unit().m_moduli.at(0).pareti.at(4).at(0).posXOmega, 500);
    EXPECT_EQ(pressF3(*this, frame, unit()).toStdString(), stored.toStdString());
    EXPECT_FALSE(frame->document()->IsModified());
    // The offer opened anew gives the same.
    m_boxes.script(IDNO);
    ASSERT_EQ(qv::SendProgramMessage(frame, OWNMSG_WINDOWS_OPENOFFER, quintptr(4)), 1) << boxes().toStdString();
    EXPECT_TRUE(boxes().isEmpty()) << boxes().toStdString();
    EXPECT_EQ(pressF3(*this, frame, unit()).toStdString(), stored.toStdString());
}

} // namespace
