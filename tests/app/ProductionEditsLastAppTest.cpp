// Hand edits of the casing in production mode that outlast the next panel
// computation: on the gymnasium unit of the sample offer 2026-3, priced,
// "Modalità CAD" entered, a panel cut and made a door in its machining
// dialog as the layout panel opens it (hint 1227) and a profile moved in the
// omega grid; then F3, the executive layout saved, the offer saved, a fresh
// program on the same installation, the offer opened and CAD mode entered
// again with the stored layout loaded.

#include "support/TestSupport.h"
#include "support/Ezdxf.h"
#include "GymnasiumFixture.h"

#include "cad/CadModel.h"
#include "offer/CasingPrice.h"
#include "offer/ui/DlgNumeroRevisione.h"
#include "offer/PanelFields.h"
#include "offer/ui/DlgPrezzi.h"
#include "platform/ProgramMessages.h"
#include "platform/Settings.h"
#include "core/Options.h"
#include "app/CTAApp.h"
#include "app/WorkspaceLamBar.h"
#include "production/PanelMachinings.h"
#include "production/ui/DlgLavorazioni.h"
#include "production/ui/ProduzioneDwgView.h"
#include "production/ui/ProduzioneInfoView.h"
#include "sections/framework/BaseSect.h"
#include "wizard/SelAHUDlgPage1.h"
#include "wizard/SelAHUDlgSheet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QContextMenuEvent>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTableWidget>

#include <cmath>

namespace {

using qv::test::typeInto;

class ProductionEditsLastTest : public qv::test::GymnasiumTest {
protected:
    void TearDown() override
    {
        qv::test::GymnasiumTest::TearDown();
        CProduzioneDwgBase::resetEngine();
    }
    CProduzioneInfoView *panel() { return frame->productionPanel(); }
    void enterCadMode()
    {
        command(32860);
        ASSERT_TRUE(frame->m_bCadMode) << boxes().toStdString();
        QApplication::processEvents();
    }
    void showWall(int wall)
    {
        QComboBox *walls = panel()->combo(10105);
        walls->setCurrentIndex(wall);
        emit walls->activated(wall);
        QApplication::processEvents();
    }
    void pressF3()
    {
        frame->runPriceSheet = [](CDlgPrezziSheet &sheet) {
            sheet.OnOK();
            return sheet.result();
        };
        frame->activateWindow();
        QApplication::processEvents();
        QTest::keyClick(frame, Qt::Key_F3);
        QApplication::processEvents();
    }
    int omegaRow(int module, int wall)
    {
        CMyGridWnd *g = panel()->omegaGrid();
        for (int r = 1; r <= g->rowCountN(); ++r)
            if (int(g->cellNumber(r, 8)) == module && int(g->cellNumber(r, 9)) == wall)
                return r;
        return -1;
    }
    // The machining dialog as the drawing's menu entry "Lavorazioni" opens
    // it (hint 1227) for the selected panel of the shown wall, driven by run.
    void machinings(int module, int index, const std::function<void(CDlgLavorazioni &)> &run)
    {
        ASSERT_TRUE(panel()->SelectPanel(module, index));
        bool seen = false;
        qv::test::whenModal<CDlgLavorazioni>([&](CDlgLavorazioni *d) {
            seen = true;
            run(*d);
        });
        frame->document()->UpdateAllViews(nullptr, 1227, nullptr);
        QApplication::processEvents();
        ASSERT_TRUE(seen);
    }
    static void addCutOut(CDlgLavorazioni &d, bool round, double x, double y, double w, double h)
    {
        d.radio(round ? CDlgLavorazioni::ID_ROUND : CDlgLavorazioni::ID_RECTANGLE)->click();
        typeInto(d.edit(CDlgLavorazioni::ID_WIDTH), QString::number(w));
        typeInto(d.edit(CDlgLavorazioni::ID_HEIGHT), QString::number(h));
        typeInto(d.edit(CDlgLavorazioni::ID_X), QString::number(x));
        typeInto(d.edit(CDlgLavorazioni::ID_Y), QString::number(y));
        d.button(CDlgLavorazioni::ID_ADD)->click();
    }
    const svilPann &panelAt(int module, int wall, int index) { return unit().m_moduli.at(module).pareti.at(wall).pannelli.at(index); }
    // The panel list's entries that carry cut-outs: "size kind cut-outs faces".
    QStringList cutEntries()
    {
        QStringList out;
        for (const PannelliDim &e : unit().m_elencoPannelliArray) {
            if (e.lavorazioni.isEmpty() && e.bDoor == 0)
                continue;
            QStringList faces;
            for (const PannelloLabel &f : e.etichette)
                faces << f.testo;
            out << QStringLiteral("%1x%2 k%3 c%4 %5").arg(e.x).arg(e.y).arg(e.bDoor).arg(e.lavorazioni.size()).arg(faces.join(u','));
        }
        return out;
    }
    // A picture of the window (or a dialog) kept in the test's folder of QV_TEST_OUTPUT (see testOutputFolder).
    static void keepPicture(QWidget *w, const QString &name)
    {
        const QString out = qv::test::testOutputFolder();
        if (out.isEmpty())
            return;
        QApplication::processEvents();
        w->grab().save(QDir(out).filePath(name));
    }
    // The drawing's rectangles of layer "int" of that size (the cut-outs).
    int drawnRectangles(double w, double h)
    {
        const qv::cad::DrawingPtr d = CProduzioneDwgBase::engine().drawing;
        if (!d)
            return -1;
        int n = 0;
        for (const qv::cad::GraphicPtr &g : d->graphics().list()) {
            if (g->kind() != qv::cad::Kind::Rectangle || g->Layer() != QStringLiteral("int") || g->vertices().size() != 4)
                continue;
            const auto &v = g->vertices();
            n += std::fabs(std::fabs(v[2].x - v[0].x) - w) < 1e-6 && std::fabs(std::fabs(v[2].y - v[0].y) - h) < 1e-6;
        }
        return n;
    }
    // "Applica": the drawing drawn again from the unit as it stands.
    void redraw()
    {
        QTest::mouseClick(panel()->button(10114), Qt::LeftButton);
        QApplication::processEvents();
    }
    // What sqlite3 reads of the offer database.
    QString sqlite(const QString &sql)
    {
        QProcess p;
        p.start(QStringLiteral("sqlite3"), {offers().databaseName(), sql});
        EXPECT_TRUE(p.waitForFinished(20000));
        return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    }
    // The program ended as a user ends it and started again on the same
    // installation, the sample offer opened.
    void freshProgram()
    {
        m_app->document()->SetModifiedFlag(false);
        m_app->ExitInstance();
        m_app.reset();
        frame = nullptr;
        ResetOptionStore();
        CProduzioneDwgBase::resetEngine();
        m_app = std::make_unique<CCTAApp>();
        ASSERT_TRUE(m_app->InitInstance()) << boxes().toStdString();
        frame = m_app->mainFrame();
        ASSERT_NE(frame, nullptr);
        qv::WriteProfileString(QStringLiteral("Path"), QStringLiteral("DisegniPath"),
                               qv::test::sampleDataRoot() + QStringLiteral("/disegni/"));
        frame->resize(1200, 800);
        frame->show();
        ASSERT_EQ(qv::SendProgramMessage(frame, OWNMSG_WINDOWS_OPENOFFER, quintptr(4)), 1) << boxes().toStdString();
        QApplication::processEvents();
    }
    // The panel the dialog edits: module 1's first right-wall panel, cut
    // twice and made a door.
    void cutAndMakeDoor()
    {
        showWall(1);
        ASSERT_NO_FATAL_FAILURE(machinings(0, 0, [](CDlgLavorazioni &d) {
            addCutOut(d, false, 100, 100, 200, 100);
            addCutOut(d, true, 300, 400, 120, 120);
            d.radio(CDlgLavorazioni::ID_KIND_DOOR)->click();
            keepPicture(&d, QStringLiteral("machinings-dialog.png"));
            d.button(1)->click();
        }));
        ASSERT_EQ(pann::bDoor(panelAt(0, 1, 0)), 1);
        ASSERT_EQ(panelAt(0, 1, 0).lavorazioni.size(), 2);
    }
    // Module 1's doors as "wall:x", in wall and panel order.
    std::string doorsOfModule1()
    {
        QStringList out;
        const infoPannelliSezione &M = unit().m_moduli.value(0);
        for (int w = 0; w < M.pareti.size(); ++w)
            for (const svilPann &p : M.pareti.at(w).pannelli)
                if (!pann::bEmpty(p) && pann::bDoor(p) != 0)
                    out << QStringLiteral("%1:%2").arg(w).arg(pann::posx(p));
        return out.join(u' ').toStdString();
    }
    // The drawing fitted to the window as it stands.
    void fitDrawing()
    {
        frame->resize(1500, 950);
        QApplication::processEvents();
        frame->drawingView()->OnRegenerateCommand();
        QApplication::processEvents();
        ASSERT_NE(frame->drawingView()->cadView(), nullptr);
    }
    // The pixel of the centre of a panel as the drawing labels it ("1B1"
    // stands 25 above the centre).
    bool labelCentre(const QString &code, QPoint &at)
    {
        for (const qv::cad::GraphicPtr &g : CProduzioneDwgBase::engine().graphics->list())
            if (g->kind() == qv::cad::Kind::Text && g->text == code && !g->vertices().isEmpty()) {
                at = frame->drawingView()
                         ->cadView()
                         ->WorldToScreen(g->vertices().first().x, g->vertices().first().y - 25.0)
                         .toPoint();
                return true;
            }
        return false;
    }
    // A right click on the drawing; the menu's entries ("-" before a greyed
    // one) are read and the entry of that object name or text is taken.
    QStringList rightClick(const QPoint &at, const QString &take)
    {
        QStringList entries;
        CProduzioneDwgView *view = frame->drawingView();
        view->runMenu = [&](QMenu &menu, const QPoint &) -> QAction * {
            QAction *chosen = nullptr;
            for (QAction *a : menu.actions()) {
                if (a->isSeparator())
                    continue;
                entries << (a->isEnabled() ? QString() : QStringLiteral("-")) + a->text();
                if (a->objectName() == take || a->text() == take)
                    chosen = a;
            }
            return chosen;
        };
        QContextMenuEvent e(QContextMenuEvent::Mouse, at, view->viewport()->mapToGlobal(at));
        QApplication::sendEvent(view->viewport(), &e);
        QApplication::processEvents();
        view->runMenu = nullptr;
        return entries;
    }
    // The sheet-metal pane's roof sheets ("Copertura"), as listed.
    QStringList roofSheetLines()
    {
        QStringList out;
        CFoldersTree *tree = frame->sheetMetalPane()->casingTree();
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            if (CFoldersTree::codeOf(tree->topLevelItem(i)) == 5858)
                for (int c = 0; c < tree->topLevelItem(i)->childCount(); ++c)
                    out << tree->topLevelItem(i)->child(c)->text(0);
        return out;
    }
    // The unit's roof sheets as the pane words them.
    QStringList coverSheets()
    {
        QStringList out;
        for (const CoperturaInfo &C : unit().m_copertura)
            out << QString::asprintf("N° %d L = %.0f H = %.0f - %d", C.interi[0], C.valoriA[0], C.valoriA[1], C.interi[1]);
        return out;
    }
    // How many panels of the panel list face 1B.
    int panelsOnFace(const QString &face)
    {
        int n = 0;
        for (const PannelliDim &e : unit().m_elencoPannelliArray)
            for (const PannelloLabel &f : e.etichette)
                if (f.testo == face)
                    n += f.codice;
        return n;
    }
    // The edited panel as the panel list and the drawing show it.
    void expectEdited(const char *when)
    {
        SCOPED_TRACE(when);
        const svilPann &p = panelAt(0, 1, 0);
        EXPECT_EQ(pann::bDoor(p), 1);
        ASSERT_EQ(p.lavorazioni.size(), 2);
        EXPECT_EQ(p.lavorazioni[0].id, qv::production::CutOutRectangle);
        EXPECT_DOUBLE_EQ(p.lavorazioni[0].d3, 100);
        EXPECT_EQ(p.lavorazioni[0].v6, 200);
        EXPECT_EQ(p.lavorazioni[1].id, qv::production::CutOutRound);
        EXPECT_DOUBLE_EQ(p.lavorazioni[1].d4, 400);
        EXPECT_EQ(cutEntries().filter(QStringLiteral(" 1B")).join(u'|').toStdString(),
                  QStringLiteral("%1x%2 k1 c2 1B").arg(pann::x(p)).arg(pann::y(p)).toStdString());
        redraw();
        EXPECT_EQ(drawnRectangles(200, 100), 1);
    }
};


// The dialog's cut-outs and door and a moved top profile stay through F3
// (the price keeps the layout's structure and lays the walls out again with
// the edit), through "Applica", the executive save and the offer's save;
// in a fresh program CAD mode asks for the stored layout and gives the
// panel, the profile, the panel list and the drawing back.
TEST_F(ProductionEditsLastTest, APanelEditAndAMovedProfileOutlastF3AndComeBackInAFreshProgram)
{
    ASSERT_NO_FATAL_FAILURE(openPriced());
    ASSERT_NO_FATAL_FAILURE(enterCadMode());
    const svilPann plain = panelAt(0, 1, 0);
    ASSERT_NO_FATAL_FAILURE(cutAndMakeDoor());
    showWall(4);
    ASSERT_NO_FATAL_FAILURE(edit(panel()->omegaGrid(), omegaRow(0, 4), 3, QStringLiteral("520")));
    ASSERT_EQ(unit().m_moduli.at(0).pareti.at(4).at(0).posXOmega, 520);
    ASSERT_NO_FATAL_FAILURE(expectEdited("edited"));

    m_boxes.clear();
    pressF3();
    ASSERT_TRUE(unit().HasPrice()) << boxes().toStdString();
    const Currency price = unit().m_price;
    const double weight = unit().m_weight;
    ASSERT_GT(weight, 0);
    // The section's door went with the panel: on the right wall, of its
    // size; the left wall's place is a plain panel again.
    CBaseSect *first = unit().GetSezione(0);
    ASSERT_NE(first, nullptr);
    const double doorWidth = first->m_dLargPorta;
    EXPECT_EQ(first->m_nLatoPorta, 1);
    EXPECT_EQ(pann::bDoor(panelAt(0, 3, 0)), 0);
    EXPECT_EQ(unit().m_moduli.at(0).pareti.at(4).at(0).posXOmega, 520);
    ASSERT_NO_FATAL_FAILURE(expectEdited("after F3"));
    // The panel keeps its place and gross size: only the edit differs.
    EXPECT_DOUBLE_EQ(pann::posx(panelAt(0, 1, 0)), pann::posx(plain));
    EXPECT_DOUBLE_EQ(pann::lucex(panelAt(0, 1, 0)), pann::lucex(plain));
    // A second price gives the same figure: nothing drifts.
    pressF3();
    EXPECT_EQ(unit().m_price, price);
    EXPECT_DOUBLE_EQ(unit().m_weight, weight);
    ASSERT_NO_FATAL_FAILURE(expectEdited("after a second F3"));
    showWall(1);
    redraw();
    keepPicture(frame, QStringLiteral("edited-panel-after-F3.png"));

    // The executive layout saved: the edited wall is marked, the panel rows
    // hold the door and its cut-outs.
    QTest::mouseClick(panel()->button(10115), Qt::LeftButton);
    EXPECT_TRUE(boxes().isEmpty()) << boxes().toStdString();
    EXPECT_EQ(sqlite(QStringLiteral("SELECT MODULO, P0, P1, P2, P3, P4, P5 FROM [OFFERTE ESECUTIVO - PARETI MODULI] "
                                    "WHERE IDOFFERRIGHE = 4")),
              "0|0|1|0|0|0|0");
    EXPECT_EQ(sqlite(QStringLiteral("SELECT COUNT(*) FROM OFFERTA_LAVORAZIONI_PANNELLI WHERE IDOFFERRIGHE = 4 AND "
                                    "IDSEZIONE = 0 AND PARETE = 1 AND IDPANN = 0")),
              "2");
    m_boxes.clear();
    m_boxes.script(IDYES); // the unit's question on its executive data
    save();
    ASSERT_FALSE(frame->document()->IsModified()) << boxes().toStdString();
    EXPECT_EQ(sqlite(QStringLiteral("SELECT COUNT(*) FROM [OFFERTE ESECUTIVO - PARETI MODULI] WHERE IDOFFERRIGHE = %1")
                         .arg(unit().IDOfferRighe)),
              "1");

    // A fresh program: CAD mode asks for the stored layout; Yes gives it back.
    ASSERT_NO_FATAL_FAILURE(freshProgram());
    m_boxes.clear();
    m_boxes.script(IDYES);
    ASSERT_NO_FATAL_FAILURE(enterCadMode());
    EXPECT_TRUE(boxes().contains(QStringLiteral("Caricare le modifiche?"))) << boxes().toStdString();
    EXPECT_EQ(unit().m_moduli.at(0).pareti.at(4).at(0).posXOmega, 520);
    ASSERT_NO_FATAL_FAILURE(expectEdited("reopened"));
    EXPECT_EQ(unit().GetSezione(0)->m_nLatoPorta, 1);
    EXPECT_DOUBLE_EQ(unit().GetSezione(0)->m_dLargPorta, doorWidth);
    EXPECT_EQ(pann::bDoor(panelAt(0, 3, 0)), 0);
    // And through a price in the new program.
    pressF3();
    ASSERT_TRUE(unit().HasPrice()) << boxes().toStdString();
    EXPECT_EQ(unit().m_price, price);
    EXPECT_DOUBLE_EQ(unit().m_weight, weight);
    ASSERT_NO_FATAL_FAILURE(expectEdited("reopened and priced"));
    showWall(1);
    redraw();
    keepPicture(frame, QStringLiteral("edited-panel-reopened.png"));
}

// Where the structure is laid out anew on purpose the edit goes with it:
// "Omega standard", "Ricalcolo struttura" after a new section length, and
// leaving CAD mode (the next price computes the casing from the sections).
TEST_F(ProductionEditsLastTest, TheStructureLaidOutAnewOnPurposeTakesTheEditAway)
{
    ASSERT_NO_FATAL_FAILURE(openPriced());
    ASSERT_NO_FATAL_FAILURE(enterCadMode());
    const auto plainAgain = [this](const char *when) {
        SCOPED_TRACE(when);
        EXPECT_TRUE(panelAt(0, 1, 0).lavorazioni.isEmpty());
        EXPECT_TRUE(unit().m_pannelliManuali.isEmpty());
        EXPECT_TRUE(cutEntries().filter(QStringLiteral(" c2 ")).isEmpty()) << cutEntries().join(u'|').toStdString();
    };
    ASSERT_NO_FATAL_FAILURE(cutAndMakeDoor());
    QTest::mouseClick(panel()->button(47959), Qt::LeftButton);
    plainAgain("Omega standard");

    ASSERT_NO_FATAL_FAILURE(cutAndMakeDoor());
    ASSERT_NO_FATAL_FAILURE(edit(panel()->sectionGrid(), 1, 4, QStringLiteral("600")));
    m_boxes.clear();
    QTest::mouseClick(panel()->button(10239), Qt::LeftButton);
    EXPECT_TRUE(boxes().isEmpty()) << boxes().toStdString();
    plainAgain("Ricalcolo struttura");

    ASSERT_NO_FATAL_FAILURE(cutAndMakeDoor());
    m_boxes.clear();
    m_boxes.script(IDNO); // the executive data are not saved
    command(32860);
    ASSERT_FALSE(frame->m_bCadMode);
    pressF3();
    plainAgain("out of CAD mode");
}

// Saved with the executive layout, then CAD mode left and the unit priced
// again: the casing in memory is the computed one, and the unit's save keeps
// the stored edit of the wall the layout marks, which CAD mode gives back.
TEST_F(ProductionEditsLastTest, AUnitSavedOutOfProductionModeKeepsTheStoredEdit)
{
    ASSERT_NO_FATAL_FAILURE(openPriced());
    ASSERT_NO_FATAL_FAILURE(enterCadMode());
    ASSERT_NO_FATAL_FAILURE(cutAndMakeDoor());
    QTest::mouseClick(panel()->button(10115), Qt::LeftButton);
    ASSERT_TRUE(boxes().isEmpty()) << boxes().toStdString();
    m_boxes.clear();
    command(32860);
    ASSERT_FALSE(frame->m_bCadMode);
    EXPECT_TRUE(boxes().isEmpty()) << boxes().toStdString();
    pressF3();
    ASSERT_TRUE(unit().HasPrice()) << boxes().toStdString();
    ASSERT_TRUE(panelAt(0, 1, 0).lavorazioni.isEmpty());
    const QList<PannelliDim> computedList = unit().m_elencoPannelliArray;
    m_boxes.clear();
    m_boxes.script(IDYES); // the unit's question on its executive data
    save();
    ASSERT_FALSE(frame->document()->IsModified()) << boxes().toStdString();
    const int row = unit().IDOfferRighe;
    EXPECT_EQ(sqlite(QStringLiteral("SELECT COUNT(*) FROM OFFERTA_LAVORAZIONI_PANNELLI WHERE IDOFFERRIGHE = %1 AND "
                                    "IDSEZIONE = 0 AND PARETE = 1 AND IDPANN = 0")
                         .arg(row)),
              "2");
    // The unit in memory stays as it was computed.
    EXPECT_TRUE(panelAt(0, 1, 0).lavorazioni.isEmpty());
    EXPECT_EQ(unit().m_elencoPannelliArray.size(), computedList.size());
    EXPECT_TRUE(unit().m_pannelliManuali.isEmpty());

    m_boxes.clear();
    m_boxes.script(IDYES);
    ASSERT_NO_FATAL_FAILURE(enterCadMode());
    EXPECT_TRUE(boxes().contains(QStringLiteral("Caricare le modifiche?"))) << boxes().toStdString();
    ASSERT_NO_FATAL_FAILURE(expectEdited("in CAD mode again"));
}

// A door made in the machining dialog is its section's only door on every
// road: the layout saved in CAD mode, CAD mode left, the unit priced and the
// offer saved (the section's rows keep the door made by hand, not a computed
// door on the other wall), a fresh program with CAD mode entered again and a
// price, and a new revision of the unit, whose row takes the layout and the
// door with it.
TEST_F(ProductionEditsLastTest, ADoorMadeByHandIsTheOnlyDoorOfItsSectionOnEveryRoad)
{
    ASSERT_NO_FATAL_FAILURE(openPriced());
    const std::string computedDoors = doorsOfModule1();
    ASSERT_NE(computedDoors.find("3:"), std::string::npos) << computedDoors;
    ASSERT_NO_FATAL_FAILURE(enterCadMode());
    ASSERT_NO_FATAL_FAILURE(cutAndMakeDoor());
    const std::string doors = doorsOfModule1();
    ASSERT_EQ(doors.rfind("1:", 0), 0u) << doors;
    ASSERT_NE(doors, computedDoors);
    const double doorWidth = unit().GetSezione(0)->m_dLargPorta;
    QTest::mouseClick(panel()->button(10115), Qt::LeftButton);
    ASSERT_TRUE(boxes().isEmpty()) << boxes().toStdString();
    const auto storedDoors = [this](int row) {
        return sqlite(QStringLiteral("SELECT PARETE, ROUND(LENPORTA), LATOPORTINA FROM OFFERTA_PANNELLI WHERE "
                                     "IDOFFERRIGHE = %1 AND IDSEZIONE = 0 AND SECTIONNO = 1 AND BDOOR <> 0 AND BEMPTY = 0")
                          .arg(row))
            .toStdString();
    };
    const std::string door = QStringLiteral("1|%1|1").arg(std::round(doorWidth), 0, 'f', 1).toStdString();
    EXPECT_EQ(storedDoors(4), door);

    command(32860);
    ASSERT_FALSE(frame->m_bCadMode);
    pressF3();
    ASSERT_TRUE(unit().HasPrice()) << boxes().toStdString();
    m_boxes.clear();
    m_boxes.script(IDYES); // the unit's question on its executive data
    save();
    ASSERT_FALSE(frame->document()->IsModified()) << boxes().toStdString();
    const int oldRow = unit().IDOfferRighe;
    EXPECT_EQ(storedDoors(oldRow), door);

    // A fresh program: the unit as opened has its computed casing, with the
    // section's one computed door; in CAD mode with the stored layout the
    // door made by hand is its only door.
    ASSERT_NO_FATAL_FAILURE(freshProgram());
    EXPECT_EQ(doorsOfModule1(), computedDoors) << "opened";
    m_boxes.clear();
    m_boxes.script(IDYES);
    ASSERT_NO_FATAL_FAILURE(enterCadMode());
    EXPECT_TRUE(boxes().contains(QStringLiteral("Caricare le modifiche?"))) << boxes().toStdString();
    ASSERT_NO_FATAL_FAILURE(expectEdited("reopened"));
    EXPECT_EQ(doorsOfModule1(), doors) << "CAD mode";
    pressF3();
    EXPECT_EQ(doorsOfModule1(), doors) << "CAD mode, F3";
    m_boxes.clear();
    m_boxes.script(IDNO);
    command(32860);
    ASSERT_FALSE(frame->m_bCadMode);

    // A new revision of the unit: the new row has the layout's walls row and
    // the door made by hand, the old row keeps its own.
    qv::test::whenModal<CDlgNumeroRevisione>([](CDlgNumeroRevisione *d) {
        d->revisionEdit()->setText(QStringLiteral("B"));
        d->okButton()->click();
    });
    m_boxes.clear();
    command(32909);
    ASSERT_EQ(unit().REVISIONE, QStringLiteral("B")) << boxes().toStdString();
    const int newRow = unit().IDOfferRighe;
    ASSERT_NE(newRow, oldRow);
    EXPECT_EQ(storedDoors(oldRow), door);
    EXPECT_EQ(storedDoors(newRow), door);
    for (int row : {oldRow, newRow})
        EXPECT_EQ(sqlite(QStringLiteral("SELECT MODULO, P0, P1, P2, P3, P4, P5 FROM [OFFERTE ESECUTIVO - PARETI MODULI] "
                                        "WHERE IDOFFERRIGHE = %1")
                             .arg(row)),
                  "0|0|1|0|0|0|0")
            << row;
    EXPECT_EQ(sqlite(QStringLiteral("SELECT COUNT(*) FROM OFFERTA_LAVORAZIONI_PANNELLI WHERE IDOFFERRIGHE = %1 AND "
                                    "IDSEZIONE = 0 AND PARETE = 1 AND IDPANN = 0")
                         .arg(newRow)),
              "2");
}

// "Apri pannello" of the drawing's menu is a hand edit: the opening outlasts
// F3, and saved with the layout and the offer it comes back in a fresh
// program.
TEST_F(ProductionEditsLastTest, AnOpenedPanelStaysOpenThroughF3AndComesBackWithTheLayout)
{
    ASSERT_NO_FATAL_FAILURE(openPriced());
    ASSERT_NO_FATAL_FAILURE(enterCadMode());
    ASSERT_NO_FATAL_FAILURE(fitDrawing());
    showWall(1);
    QPoint at;
    ASSERT_TRUE(labelCentre(QStringLiteral("1B1"), at));
    const int closedCount = panelsOnFace(QStringLiteral("1B"));
    ASSERT_GT(closedCount, 0);
    const Currency closedPrice = unit().m_price;
    ASSERT_FALSE(pann::bEmpty(panelAt(0, 1, 0)));

    EXPECT_TRUE(rightClick(at, QStringLiteral("hint1079")).contains(QStringLiteral("Apri pannello")));
    const auto expectOpen = [&](bool open, const char *when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(pann::bEmpty(panelAt(0, 1, 0)), open);
        EXPECT_EQ(panelsOnFace(QStringLiteral("1B")), open ? closedCount - 1 : closedCount);
    };
    expectOpen(true, "opened");
    pressF3();
    ASSERT_TRUE(unit().HasPrice()) << boxes().toStdString();
    expectOpen(true, "opened, after F3");
    const Currency openPrice = unit().m_price;
    EXPECT_LT(openPrice, closedPrice);
    pressF3();
    expectOpen(true, "opened, after a second F3");
    EXPECT_EQ(unit().m_price, openPrice);
    // The layout and the offer saved, a fresh program.
    QTest::mouseClick(panel()->button(10115), Qt::LeftButton);
    EXPECT_TRUE(boxes().isEmpty()) << boxes().toStdString();
    EXPECT_EQ(sqlite(QStringLiteral("SELECT MODULO, P0, P1, P2, P3, P4, P5 FROM [OFFERTE ESECUTIVO - PARETI MODULI] "
                                    "WHERE IDOFFERRIGHE = 4")),
              "0|0|1|0|0|0|0");
    m_boxes.clear();
    m_boxes.script(IDYES);
    save();
    ASSERT_FALSE(frame->document()->IsModified()) << boxes().toStdString();
    EXPECT_EQ(sqlite(QStringLiteral("SELECT BEMPTY FROM OFFERTA_PANNELLI WHERE IDOFFERRIGHE = %1 AND IDSEZIONE = 0 AND "
                                    "PARETE = 1 ORDER BY ID LIMIT 1")
                         .arg(unit().IDOfferRighe)),
              "1");
    ASSERT_NO_FATAL_FAILURE(freshProgram());
    m_boxes.clear();
    m_boxes.script(IDYES);
    ASSERT_NO_FATAL_FAILURE(enterCadMode());
    EXPECT_TRUE(boxes().contains(QStringLiteral("Caricare le modifiche?"))) << boxes().toStdString();
    expectOpen(true, "reopened");
    pressF3();
    ASSERT_TRUE(unit().HasPrice()) << boxes().toStdString();
    expectOpen(true, "reopened, after F3");
    EXPECT_EQ(unit().m_price, openPrice);
}

} // namespace

namespace {

// Out of CAD mode the unit keeps the door made by hand through F3: the
// panel made a door on the right wall stays its section's one door (its
// cut-outs, a layout edit, stay in CAD mode), the computed door on the
// left wall stays a plain panel; so with the layout saved and without it.
TEST_F(ProductionEditsLastTest, OutOfCadModeF3KeepsTheDoorMadeByHand)
{
    ASSERT_NO_FATAL_FAILURE(openPriced());
    ASSERT_NO_FATAL_FAILURE(enterCadMode());
    ASSERT_NO_FATAL_FAILURE(cutAndMakeDoor());
    const std::string doors = doorsOfModule1();
    ASSERT_EQ(doors.rfind("1:", 0), 0u) << doors;
    const CBaseSect *first = unit().GetSezione(0);
    const double width = first->m_dLargPorta;
    m_boxes.clear();
    m_boxes.script(IDNO); // the executive data are not saved
    command(32860);
    ASSERT_FALSE(frame->m_bCadMode);
    pressF3();
    ASSERT_TRUE(unit().HasPrice()) << boxes().toStdString();
    EXPECT_EQ(doorsOfModule1(), doors);
    EXPECT_DOUBLE_EQ(first->m_dLargPorta, width);
    EXPECT_EQ(first->m_nLatoPorta, 1);
    // CAD mode again (nothing stored), a price there, the layout saved and
    // CAD mode left: the same door through every F3.
    ASSERT_NO_FATAL_FAILURE(enterCadMode());
    EXPECT_EQ(doorsOfModule1(), doors) << "CAD mode again";
    pressF3();
    EXPECT_EQ(doorsOfModule1(), doors) << "CAD mode again, F3";
    m_boxes.clear();
    QTest::mouseClick(panel()->button(10115), Qt::LeftButton);
    EXPECT_TRUE(boxes().isEmpty()) << boxes().toStdString();
    command(32860);
    ASSERT_FALSE(frame->m_bCadMode);
    pressF3();
    ASSERT_TRUE(unit().HasPrice()) << boxes().toStdString();
    EXPECT_EQ(doorsOfModule1(), doors) << "layout saved, out of CAD mode, F3";
    EXPECT_DOUBLE_EQ(first->m_dLargPorta, width);
}

} // namespace

namespace {

// "Chiudi parete" on the drawing's menu over an open end wall closes that
// module's wall by panels (hint 1080 with the wall chosen whole); the close
// is a hand edit: it outlasts F3, and saved
// with the layout (the wall's kind 2) and the offer it comes back in a
// fresh program.
TEST_F(ProductionEditsLastTest, AWholeWallClosedByHandOutlastsF3AndComesBackWithTheLayout)
{
    ASSERT_NO_FATAL_FAILURE(openPriced());
    ASSERT_NO_FATAL_FAILURE(enterCadMode());
    ASSERT_EQ(unit().m_moduli.size(), 2);
    for (const infoPannelliSezione &M : unit().m_moduli) {
        ASSERT_FALSE(M.pareteAttiva[2]);
        ASSERT_TRUE(M.pareti.at(2).pannelli.isEmpty());
    }
    const Currency openPrice = unit().m_price;
    // The open end walls as the user closes them: the front view shows
    // module 1's front wall, the back view module 2's back wall; a right
    // click inside the frame offers "Chiudi parete".
    const auto closeEndWall = [this](int wall, int module) {
        SCOPED_TRACE(wall);
        showWall(wall);
        redraw();
        ASSERT_NO_FATAL_FAILURE(fitDrawing());
        CProduzioneDwgView *view = frame->drawingView();
        const auto drawn = std::find_if(view->m_drawnWalls.cbegin(), view->m_drawnWalls.cend(),
                                        [&](const CProduzioneDwgBase::DrawnWall &d) { return d.wall == wall; });
        ASSERT_NE(drawn, view->m_drawnWalls.cend());
        ASSERT_EQ(drawn->module, module);
        const QPoint at = view->cadView()->WorldToScreen(150.0, drawn->y + 150.0).toPoint();
        ASSERT_EQ(view->HitAt(at).kind, CProduzioneDwgBase::DrawingHit::Module);
        const QStringList entries = rightClick(at, QStringLiteral("hint1080"));
        EXPECT_EQ(entries.value(0), QStringLiteral("Chiudi parete")) << entries.join(u'|').toStdString();
    };
    ASSERT_NO_FATAL_FAILURE(closeEndWall(2, 1));
    // Only the module shown is closed.
    EXPECT_TRUE(unit().m_moduli.at(1).pareteAttiva[2]);
    EXPECT_FALSE(unit().m_moduli.at(0).pareteAttiva[2]);
    EXPECT_TRUE(unit().m_moduli.at(0).pareti.at(2).pannelli.isEmpty());
    ASSERT_NO_FATAL_FAILURE(closeEndWall(0, 0));
    showWall(1);
    const auto expectClosed = [this](const char *when) {
        SCOPED_TRACE(when);
        // Module 1's front wall and module 2's back wall; module 1's back
        // wall stays open.
        for (const auto &[m, w] : {std::pair{0, 0}, std::pair{1, 2}}) {
            EXPECT_TRUE(unit().m_moduli.at(m).pareteAttiva[w]) << m;
            EXPECT_FALSE(unit().m_moduli.at(m).pareti.at(w).pannelli.isEmpty()) << m;
            EXPECT_GT(panelsOnFace(QStringLiteral("%1%2").arg(m + 1).arg(QChar(u'A' + w))), 0) << m;
        }
        EXPECT_FALSE(unit().m_moduli.at(0).pareteAttiva[2]);
        EXPECT_EQ(panelsOnFace(QStringLiteral("1C")), 0);
    };
    expectClosed("closed");
    // The back view shows the module at the unit's far end: its panels are
    // labelled and a click picks them, not the hidden back wall of the
    // module before it.
    showWall(2);
    redraw();
    fitDrawing();
    QPoint at;
    EXPECT_FALSE(labelCentre(QStringLiteral("1C1"), at));
    ASSERT_TRUE(labelCentre(QStringLiteral("2C1"), at));
    QTest::mouseClick(frame->drawingView()->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(unit().m_moduloScelto, 1);
    EXPECT_EQ(unit().m_pannelloScelto, 0);
    pressF3();
    ASSERT_TRUE(unit().HasPrice()) << boxes().toStdString();
    expectClosed("closed, after F3");
    const Currency closedPrice = unit().m_price;
    EXPECT_GT(closedPrice, openPrice);
    pressF3();
    EXPECT_EQ(unit().m_price, closedPrice);

    QTest::mouseClick(panel()->button(10115), Qt::LeftButton);
    EXPECT_TRUE(boxes().isEmpty()) << boxes().toStdString();
    EXPECT_EQ(sqlite(QStringLiteral("SELECT MODULO, P0, P1, P2, P3, P4, P5 FROM [OFFERTE ESECUTIVO - PARETI MODULI] "
                                    "WHERE IDOFFERRIGHE = 4")),
              "0|2|0|0|0|0|0\n1|0|0|2|0|0|0");
    m_boxes.clear();
    m_boxes.script(IDYES);
    save();
    ASSERT_FALSE(frame->document()->IsModified()) << boxes().toStdString();
    ASSERT_NO_FATAL_FAILURE(freshProgram());
    m_boxes.clear();
    m_boxes.script(IDYES);
    ASSERT_NO_FATAL_FAILURE(enterCadMode());
    EXPECT_TRUE(boxes().contains(QStringLiteral("Caricare le modifiche?"))) << boxes().toStdString();
    expectClosed("reopened");
    pressF3();
    ASSERT_TRUE(unit().HasPrice()) << boxes().toStdString();
    expectClosed("reopened, after F3");
    EXPECT_EQ(unit().m_price, closedPrice);
}

// The gymnasium unit under a zinc roof sheet (construction 1): F3 prices
// the cover by its items (the roof sheet and its fixings); in CAD mode a
// cut-out made on a top-wall panel through the drawing's menu
// "Lavorazioni" goes to the roof sheet under it, turned to the sheet's
// axes, and stays there through the recomputation of F3; the layout saved
// and loaded in a fresh program gives the copy back; "Rimuove lavorazione"
// takes it from the panel and the sheet.
TEST_F(ProductionEditsLastTest, ASheetRoofPricesItsCoverAndItsSheetTakesTheTopWallsCutOut)
{
    ASSERT_NO_FATAL_FAILURE(openPriced({}, QStringLiteral("UPDATE OFFERTE_RIGHE SET Costruzione = 1 WHERE IDOfferRighe = 4")));
    ASSERT_EQ(unit().Costruzione, 1);
    const qv::CasingTotals &T = qv::CasingTotalsOf(unit());
    Currency cover;
    for (const qv::CasingLine &l : T.lines)
        if (l.kind == qv::CasingLine::Cover)
            cover += l.amount;
    EXPECT_EQ(cover, Currency::fromDouble(420 + 65));

    ASSERT_NO_FATAL_FAILURE(enterCadMode());
    ASSERT_FALSE(unit().m_moduli.at(0).coperture.isEmpty());
    for (const infoCopertura &sheet : unit().m_moduli.at(0).coperture)
        ASSERT_TRUE(sheet.lavorazioni.isEmpty());
    showWall(4);
    redraw();
    ASSERT_NO_FATAL_FAILURE(fitDrawing());
    QPoint at;
    ASSERT_TRUE(labelCentre(QStringLiteral("1E1"), at));
    bool seen = false;
    qv::test::whenModal<CDlgLavorazioni>([&seen](CDlgLavorazioni *d) {
        seen = true;
        addCutOut(*d, false, 10, 20, 100, 50);
        d->button(1)->click();
    });
    const QStringList entries = rightClick(at, QStringLiteral("hint1227"));
    ASSERT_TRUE(seen) << entries.join(u'|').toStdString();
    ASSERT_EQ(unit().m_moduloScelto, 0);
    const int index = unit().m_pannelloScelto;
    const auto expectOnSheet = [&](const char *when) {
        SCOPED_TRACE(when);
        const svilPann &p = panelAt(0, 4, index);
        ASSERT_EQ(p.lavorazioni.size(), 1);
        // The sheets carrying a machining: exactly the one under the
        // cut-out, with the cut-out turned (sheet corner valoriB[4], [5]).
        QStringList carried;
        for (const infoCopertura &sheet : unit().m_moduli.at(0).coperture)
            for (const lavPann &m : sheet.lavorazioni)
                carried << QStringLiteral("%1 %2x%3 at %4,%5")
                               .arg(m.id)
                               .arg(m.v6)
                               .arg(m.v7)
                               .arg(m.d3 + sheet.valoriB[5])
                               .arg(m.d4 + sheet.valoriB[4]);
        EXPECT_EQ(carried.join(u'|').toStdString(),
                  QStringLiteral("2 50x100 at %1,%2")
                      .arg(pann::y(p) - 20 - 50 + pann::posy(p))
                      .arg(pann::posx(p) + 10)
                      .toStdString());
    };
    expectOnSheet("made");
    pressF3();
    ASSERT_TRUE(unit().HasPrice()) << boxes().toStdString();
    expectOnSheet("after F3");

    // The sheets are not stored; the stored panel gives its copy back when
    // the layout is loaded in a fresh program.
    QTest::mouseClick(panel()->button(10115), Qt::LeftButton);
    m_boxes.clear();
    m_boxes.script(IDYES);
    save();
    ASSERT_FALSE(frame->document()->IsModified()) << boxes().toStdString();
    ASSERT_NO_FATAL_FAILURE(freshProgram());
    ASSERT_EQ(unit().Costruzione, 1);
    m_boxes.clear();
    m_boxes.script(IDYES);
    ASSERT_NO_FATAL_FAILURE(enterCadMode());
    EXPECT_TRUE(boxes().contains(QStringLiteral("Caricare le modifiche?"))) << boxes().toStdString();
    expectOnSheet("reopened");

    // "Rimuove lavorazione" over the drawn cut-out takes it from the panel
    // and from the roof sheet; F3 does not bring it back.
    showWall(4);
    redraw();
    ASSERT_NO_FATAL_FAILURE(fitDrawing());
    CProduzioneDwgView *view = frame->drawingView();
    const auto drawn = std::find_if(view->m_drawnWalls.cbegin(), view->m_drawnWalls.cend(),
                                    [](const CProduzioneDwgBase::DrawnWall &d) { return d.wall == 4 && d.module == 0; });
    ASSERT_NE(drawn, view->m_drawnWalls.cend());
    const double t = unit().GetProfileOffset();
    const svilPann &p = panelAt(0, 4, index);
    const QPoint cut = view->cadView()
                           ->WorldToScreen(drawn->x + t + pann::posx(p) + 10 + 50, drawn->y + t + pann::posy(p) + 20 + 25)
                           .toPoint();
    // Before: one of the unit's roof sheets carries the cut-out.
    int carriedBefore = 0;
    for (const CoperturaInfo &sheet : unit().m_copertura)
        carriedBefore += int(sheet.lavorazioni.size());
    EXPECT_EQ(carriedBefore, 1);
    m_boxes.clear();
    const QStringList over = rightClick(cut, QStringLiteral("Rimuove lavorazione"));
    ASSERT_EQ(over.value(0), QStringLiteral("Rimuove lavorazione")) << over.join(u'|').toStdString();
    const auto expectNone = [&](const char *when) {
        SCOPED_TRACE(when);
        EXPECT_TRUE(panelAt(0, 4, index).lavorazioni.isEmpty());
        for (const infoCopertura &sheet : unit().m_moduli.at(0).coperture)
            EXPECT_TRUE(sheet.lavorazioni.isEmpty());
    };
    expectNone("removed");
    // The cover is computed again at once: the unit's roof sheets, which
    // the sheet-metal pane lists under "Copertura", carry no cut-out any
    // more, and the pane shows what F3 gives for the same unit.
    for (const CoperturaInfo &sheet : unit().m_copertura)
        EXPECT_TRUE(sheet.lavorazioni.isEmpty()) << sheet.valore << " x " << sheet.valoriA[0];
    const QStringList removedSheets = coverSheets();
    EXPECT_FALSE(removedSheets.isEmpty());
    EXPECT_EQ(roofSheetLines(), removedSheets);
    EXPECT_TRUE(boxes().isEmpty()) << boxes().toStdString();
    pressF3();
    ASSERT_TRUE(unit().HasPrice()) << boxes().toStdString();
    expectNone("removed, after F3");
    EXPECT_EQ(coverSheets(), removedSheets);
    // The removal is an unsaved edit of the layout: leaving CAD mode asks.
    m_boxes.clear();
    m_boxes.script(IDNO);
    command(32860);
    ASSERT_FALSE(frame->m_bCadMode);
    EXPECT_TRUE(boxes().contains(QStringLiteral("Salvare le modifiche apportate all'esecutivo?"))) << boxes().toStdString();
}

} // namespace

namespace {

// "Aggiungi omega verticale" over panel 1B1 of the side view: the new
// profile is drawn on that wall, face on, on the omega profiles' layer, as
// the saved DXF holds it (read by ezdxf); the layout saved and loaded in a
// fresh program gives the profile and its drawing back as they were.
TEST_F(ProductionEditsLastTest, AProfileAddedFromTheDrawingsMenuIsDrawnOnTheShownWallAndComesBackStored)
{
    ASSERT_NO_FATAL_FAILURE(openPriced());
    ASSERT_NO_FATAL_FAILURE(enterCadMode());
    // The series has no profile extra height: a profile is drawn as its
    // centre line.
    ASSERT_EQ(unit().GetProfileExtraHeight(), 0);
    showWall(1);
    redraw();
    ASSERT_NO_FATAL_FAILURE(fitDrawing());
    ASSERT_TRUE(unit().m_moduli.at(0).pareti.at(1).isEmpty());
    // The profiles' layer's graphics of the shown view: "x1,y1 x2,y2", the
    // points from the drawn module's corner inside its frame profile.
    const auto drawnProfiles = [this] {
        QStringList out;
        CProduzioneDwgView *view = frame->drawingView();
        const auto d = std::find_if(view->m_drawnWalls.cbegin(), view->m_drawnWalls.cend(),
                                    [](const CProduzioneDwgBase::DrawnWall &w) { return w.wall == 1 && w.module == 0; });
        if (d == view->m_drawnWalls.cend())
            return QStringLiteral("module 1 not drawn");
        const double t = unit().GetProfileOffset();
        for (const qv::cad::GraphicPtr &g : CProduzioneDwgBase::engine().graphics->list()) {
            // The side view's: the plan below it shows the top wall's.
            if (g->Layer() != QStringLiteral("PROFILIOMEGA") || g->vertices().isEmpty() || g->vertices().first().y < d->y)
                continue;
            QStringList points;
            for (const auto &v : g->vertices())
                points << QStringLiteral("%1,%2").arg(v.x - d->x - t).arg(v.y - d->y - t);
            out << points.join(u' ');
        }
        return out.join(u'|');
    };
    EXPECT_EQ(drawnProfiles().toStdString(), "");
    QPoint at;
    ASSERT_TRUE(labelCentre(QStringLiteral("1B1"), at));
    const QStringList entries = rightClick(at, QStringLiteral("hint1050"));
    ASSERT_TRUE(entries.contains(QStringLiteral("Aggiungi omega verticale"))) << entries.join(u'|').toStdString();
    EXPECT_TRUE(boxes().isEmpty()) << boxes().toStdString();
    // 1B1 is 898.5 x 808.5 (gross) from the wall's corner: the profile
    // stands at its middle, 898.5 / 2 = 449.25, over its whole height.
    const auto expectProfile = [&](const char *when) {
        SCOPED_TRACE(when);
        const infoPareteSezione &W = unit().m_moduli.at(0).pareti.at(1);
        ASSERT_EQ(W.size(), 1);
        EXPECT_DOUBLE_EQ(W.at(0).posXOmega, 449.25);
        EXPECT_DOUBLE_EQ(W.at(0).posYOmega, 0);
        EXPECT_DOUBLE_EQ(W.at(0).lunghezza, 808.5);
        EXPECT_FALSE(W.at(0).orizzontale);
        EXPECT_FALSE(W.at(0).soloDivisione);
        // Drawn where it stands, without "Applica".
        EXPECT_EQ(drawnProfiles().toStdString(), "449.25,0 449.25,808.5");
    };
    expectProfile("added");
    keepPicture(frame, QStringLiteral("added-profile.png"));
    // The saved drawing holds it on the layer, 808.5 high, with the top
    // wall's two profiles of the plan below (modules 1 and 2, x 500, the
    // wall's 1110 across).
    ASSERT_EQ(qv::SendProgramMessage(frame->drawingView(), OWNMSG_WINDOWS_SAVEDRAWING, 0, 1), 1) << boxes().toStdString();
    const QString read = qv::test::ezdxfRun(QStringLiteral("import sys, ezdxf, math\n"
                                                           "msp = ezdxf.readfile(sys.argv[1]).modelspace()\n"
                                                           "for e in msp.query('LINE[layer==\"PROFILIOMEGA\"]'):\n"
                                                           "    s, t = e.dxf.start, e.dxf.end\n"
                                                           "    print('%.1f %.1f' % (abs(t.x - s.x), abs(t.y - s.y)))\n"),
                                            {frame->drawingView()->m_lastSavedDrawing});
    EXPECT_EQ(read.trimmed().toStdString(), "0.0 808.5\n0.0 1110.0\n0.0 1110.0");

    // Stored with the layout and the offer; a fresh program loads it back.
    QTest::mouseClick(panel()->button(10115), Qt::LeftButton);
    EXPECT_TRUE(boxes().isEmpty()) << boxes().toStdString();
    m_boxes.clear();
    m_boxes.script(IDYES);
    save();
    ASSERT_FALSE(frame->document()->IsModified()) << boxes().toStdString();
    ASSERT_NO_FATAL_FAILURE(freshProgram());
    m_boxes.clear();
    m_boxes.script(IDYES);
    ASSERT_NO_FATAL_FAILURE(enterCadMode());
    EXPECT_TRUE(boxes().contains(QStringLiteral("Caricare le modifiche?"))) << boxes().toStdString();
    showWall(1);
    redraw();
    expectProfile("reopened");
}

} // namespace

namespace {

// The display values the panel sends with the redraw hints.
struct HintSpy : CDocView {
    QList<QPair<int, qint32>> seen;
    void OnUpdate(CDocView *, int hint, const CHintRecord *record) override
    {
        if (const auto *h = dynamic_cast<const CHintObj *>(record); h && (hint == 1053 || hint == 1054))
            seen.append({hint, h->value});
    }
};

// A unit with a technical compartment (the gymnasium unit given compartment
// 1 of the sample, as long as the unit, in "Selezione grandezza" and priced
// again: its module comes last, after the unit's two): in CAD mode "Mostra solo vano tecnico" is offered;
// ticked, the unit carries the flag and the drawing is asked to redraw with
// the display value whose high word is plan 1 + title block 1000 +
// compartment 10000 = 11001 over the shown wall 1 (the compartment module
// keeps no CAD objects of its own); a recomputation's hint leaves the
// compartment term out; leaving CAD mode clears box and flag. On the unit
// without a compartment the box is greyed and clear.
TEST_F(ProductionEditsLastTest, TheCompartmentOnlyBoxIsOfferedOnAUnitWithACompartmentAndCarriedToTheUnitAndTheDrawing)
{
    ASSERT_NO_FATAL_FAILURE(openPriced());
    ASSERT_EQ(unit().VanoTecnico, 0);
    bool seen = false;
    qv::test::whenModal<CSelAHUDlgSheet>([&](CSelAHUDlgSheet *w) {
        seen = true;
        qv::test::chooseData(w->page1()->controlAs<QComboBox>(1024), 1); // "Vano tecnico"
        qv::test::pressOk(w);
        if (w->isVisible())
            w->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Cancel)->click();
    });
    command(32774);
    ASSERT_TRUE(seen);
    ASSERT_EQ(unit().VanoTecnico, 1) << boxes().toStdString();
    m_boxes.clear();
    pressF3();
    ASSERT_TRUE(unit().HasPrice()) << boxes().toStdString();
    m_boxes.clear();
    ASSERT_EQ(unit().GetNumVaniTecnici(), 1);
    ASSERT_EQ(unit().m_moduli.size(), 3);
    ASSERT_NO_FATAL_FAILURE(enterCadMode());
    QCheckBox *only = panel()->check(53789);
    EXPECT_TRUE(only->isEnabled());
    EXPECT_FALSE(only->isChecked());
    showWall(1);
    HintSpy spy;
    frame->document()->AddView(&spy);
    QTest::mouseClick(only, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(unit().m_bSoloVanoTecnico);
    EXPECT_TRUE(unit().m_moduli.last().oggettiCad.isEmpty());
    ASSERT_FALSE(spy.seen.isEmpty());
    EXPECT_EQ(spy.seen.last().first, 1053);
    EXPECT_EQ(spy.seen.last().second, qint32((11001u << 16) | 1u));
    // "Applica" redraws with the whole value too; a recomputation without it.
    spy.seen.clear();
    redraw();
    ASSERT_FALSE(spy.seen.isEmpty());
    EXPECT_EQ(spy.seen.last().second, qint32((11001u << 16) | 1u));
    spy.seen.clear();
    frame->document()->UpdateAllViews(nullptr, 1225, nullptr);
    ASSERT_FALSE(spy.seen.isEmpty());
    EXPECT_EQ(spy.seen.last().first, 1054);
    EXPECT_EQ(spy.seen.last().second, qint32((1001u << 16) | 1u));
    EXPECT_TRUE(boxes().isEmpty()) << boxes().toStdString();
    frame->document()->RemoveView(&spy);
    // Out of CAD mode: no edits, no question; the box and the flag cleared.
    command(32860);
    ASSERT_FALSE(frame->m_bCadMode);
    EXPECT_FALSE(only->isChecked());
    EXPECT_FALSE(unit().m_bSoloVanoTecnico);
    EXPECT_TRUE(boxes().isEmpty()) << boxes().toStdString();
}

TEST_F(ProductionEditsLastTest, WithoutACompartmentTheCompartmentOnlyBoxIsGreyedAndClear)
{
    ASSERT_NO_FATAL_FAILURE(openPriced());
    ASSERT_EQ(unit().VanoTecnico, 0);
    ASSERT_NO_FATAL_FAILURE(enterCadMode());
    EXPECT_FALSE(panel()->check(53789)->isEnabled());
    EXPECT_FALSE(panel()->check(53789)->isChecked());
    EXPECT_FALSE(unit().m_bSoloVanoTecnico);
    EXPECT_EQ(qv::prodlayout::DisplayFlags(panel()->DisplayValue()), 1001);
}

} // namespace

namespace {

// What the casing's layout leaves in each module: its sheet and insulation
// elements, its bill lines, its work minutes and its weight.
QStringList moduleFigures(const COffer &u)
{
    QStringList out;
    for (int i = 0; i < u.m_moduli.size(); ++i) {
        const infoPannelliSezione &M = u.m_moduli.at(i);
        for (const infoEl &e : M.elementi)
            out << QStringLiteral("%1 element %2/%3 %4 kg").arg(i).arg(e.materiale).arg(e.spessore).arg(e.peso, 0, 'f', 2);
        out << QStringLiteral("%1 bill lines %2").arg(i).arg(M.componentiStruttura.size());
        for (int r = 0; r < M.componentiStruttura.size(); ++r) {
            const infoCompStrut &l = M.componentiStruttura.at(r);
            if (l.quantita != 0 || l.importo != Currency())
                out << QStringLiteral("%1 line %2 %3 %4 %5").arg(i).arg(r).arg(l.descrizione).arg(l.quantita, 0, 'f', 2).arg(l.importo.toDouble(), 0, 'f', 2);
        }
        QStringList minutes;
        for (double v : M.valori)
            minutes << QString::number(v, 'f', 1);
        out << QStringLiteral("%1 minutes %2").arg(i).arg(minutes.join(u' '));
        out << QStringLiteral("%1 weight %2").arg(i).arg(M.peso, 0, 'f', 2);
    }
    return out;
}

} // namespace

// A profile of module A's top wall moved in the omega grid and moved back
// lays module A out again on its own, each time. Each layout starts the
// module afresh: after two rounds the module's elements, bill, minutes and
// weight are those of one round (before, each layout added its sheets and
// insulation to the last one's: module A's sheets weighed 61.61 kg when
// priced, 184.84 kg after one round, and its bill grew past its 20 rows;
// module B, not laid out, lost its panels' minutes). Module A's sheets weigh
// what the price found for the same panels, module B keeps what the price
// left it, and a fresh program taking the same road gives the same figures.
// Module A's two elements, by hand: its panels' 0.8 mm zinc sheets (material
// 1) and their polyurethane, the 50 mm panel less its two 0.8 mm sheets
// (48.4 mm, material 20 + kind 1).
TEST_F(ProductionEditsLastTest, AModuleLaidOutAgainInCadModeGivesTheFiguresOfOneLayout)
{
    const auto road = [this](QStringList &priced, QStringList &once, QStringList &twice) {
        priced = moduleFigures(unit());
        ASSERT_NO_FATAL_FAILURE(enterCadMode());
        showWall(4);
        const double x = unit().m_moduli.at(0).pareti.at(4).at(0).posXOmega;
        const auto move = [this](double to) {
            // Away from the cell first, so that the grid opens its editor again.
            panel()->omegaGrid()->setCurrentCell(0, 0);
            QApplication::processEvents();
            edit(panel()->omegaGrid(), omegaRow(0, 4), 3, QString::number(to));
        };
        ASSERT_NO_FATAL_FAILURE(move(520));
        ASSERT_EQ(unit().m_moduli.at(0).pareti.at(4).at(0).posXOmega, 520);
        ASSERT_NO_FATAL_FAILURE(move(x));
        once = moduleFigures(unit());
        ASSERT_NO_FATAL_FAILURE(move(520));
        ASSERT_NO_FATAL_FAILURE(move(x));
        twice = moduleFigures(unit());
    };
    QStringList priced, once, twice;
    ASSERT_NO_FATAL_FAILURE(openPriced());
    ASSERT_NO_FATAL_FAILURE(road(priced, once, twice));
    EXPECT_EQ(twice, once);
    const QStringList elementsA = once.filter(QRegularExpression(QStringLiteral("^0 element ")));
    ASSERT_EQ(elementsA.size(), 2) << once.join(u'|').toStdString();
    EXPECT_TRUE(elementsA.at(0).startsWith(QStringLiteral("0 element 1/0.8 "))) << elementsA.at(0).toStdString();
    EXPECT_TRUE(elementsA.at(1).startsWith(QStringLiteral("0 element 21/48.4 "))) << elementsA.at(1).toStdString();
    EXPECT_EQ(elementsA, priced.filter(QRegularExpression(QStringLiteral("^0 element "))));
    EXPECT_TRUE(once.contains(QStringLiteral("0 bill lines 20"))) << once.join(u'|').toStdString();
    const QRegularExpression moduleB(QStringLiteral("^1 "));
    EXPECT_EQ(once.filter(moduleB), priced.filter(moduleB));

    // A fresh program on the same installation, the same road.
    ASSERT_NO_FATAL_FAILURE(freshProgram());
    coil = dynamic_cast<CBatteriaSect *>(unit().GetSezione(4));
    ASSERT_NE(coil, nullptr);
    ASSERT_NO_FATAL_FAILURE(openCoilPage());
    QTest::mouseClick(page->CalcButton(), Qt::LeftButton);
    ASSERT_TRUE(coil->IsCalcolata()) << boxes().toStdString();
    pressF3();
    ASSERT_TRUE(unit().HasPrice()) << boxes().toStdString();
    QStringList freshPriced, freshOnce, freshTwice;
    ASSERT_NO_FATAL_FAILURE(road(freshPriced, freshOnce, freshTwice));
    EXPECT_EQ(freshPriced, priced);
    EXPECT_EQ(freshOnce, once);
    EXPECT_EQ(freshTwice, once);
}
