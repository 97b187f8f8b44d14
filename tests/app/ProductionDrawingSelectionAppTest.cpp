// Selection in the production drawing of the gymnasium unit 2026-3, priced
// and in "Modalità CAD": the user clicks a panel's label in the drawing and
// the panel is selected, right-clicks it and adds a profile through the menu;
// the frame of a module and a profile answer as the module and its grid row;
// the bottom wall shown brings the base-frame grid, and a rectangle dragged
// over it adds a reinforcement; "Mostra quote preventivo" hides the panel
// dimensions of the drawing and its saved file.

#include "support/Ezdxf.h"
#include "support/TestSupport.h"
#include "GymnasiumFixture.h"

#include "offer/CasingRecords.h"
#include "offer/PanelFields.h"
#include "platform/ProgramMessages.h"
#include "production/PanelMachinings.h"
#include "production/ui/DlgLavorazioni.h"
#include "production/ui/ProduzioneDwgView.h"
#include "production/ui/ProduzioneInfoView.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>

namespace {

using qv::cad::GraphicPtr;
using qv::cad::Kind;

class DrawingSelectionTest : public qv::test::GymnasiumTest {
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
        frame->resize(1500, 950);
        QApplication::processEvents();
        // The drawing fitted to the window as it now stands.
        view()->OnRegenerateCommand();
        QApplication::processEvents();
        ASSERT_TRUE(view()->structureMode());
        ASSERT_NE(view()->cadView(), nullptr);
    }
    CProduzioneInfoView *panel() { return frame->productionPanel(); }
    CProduzioneDwgView *view() { return frame->drawingView(); }
    void showWall(int wall)
    {
        QComboBox *walls = panel()->combo(10105);
        walls->setCurrentIndex(wall);
        emit walls->activated(wall);
        QApplication::processEvents();
    }
    // The pixel of a drawing point.
    QPoint pixel(double x, double y)
    {
        return view()->cadView()->WorldToScreen(x, y).toPoint();
    }
    // The centre of a panel as the drawing labels it: its code text ("1B2")
    // stands 25 above the centre.
    bool labelCentre(const QString &code, QPoint &at)
    {
        for (const GraphicPtr &g : CProduzioneDwgBase::engine().graphics->list())
            if (g->kind() == Kind::Text && g->text == code && !g->vertices().isEmpty()) {
                at = pixel(g->vertices().first().x, g->vertices().first().y - 25.0);
                return true;
            }
        return false;
    }
    QStringList labels(const QString &prefix)
    {
        QStringList out;
        for (const GraphicPtr &g : CProduzioneDwgBase::engine().graphics->list())
            if (g->kind() == Kind::Text && g->text.startsWith(prefix) && g->text.size() <= prefix.size() + 2)
                out << g->text;
        out.sort();
        return out;
    }
    void click(const QPoint &at) { QTest::mouseClick(view()->viewport(), Qt::LeftButton, {}, at); }
    // A right click as the window hears it; the menu's entries are read and
    // the one named (its object name, or its text) is taken.
    QStringList rightClick(const QPoint &at, const QString &take = QString())
    {
        QStringList entries;
        view()->runMenu = [&](QMenu &menu, const QPoint &) -> QAction * {
            QAction *chosen = nullptr;
            for (QAction *a : menu.actions()) {
                if (a->isSeparator())
                    continue;
                entries << (a->isEnabled() ? QString() : QStringLiteral("-")) + a->text();
                if (!take.isEmpty() && (a->objectName() == take || a->text() == take))
                    chosen = a;
            }
            return chosen;
        };
        QContextMenuEvent e(QContextMenuEvent::Mouse, at, view()->viewport()->mapToGlobal(at));
        QApplication::sendEvent(view()->viewport(), &e);
        QApplication::processEvents();
        view()->runMenu = nullptr;
        return entries;
    }
    const CProduzioneDwgBase::DrawnWall *drawn(int module, int wall)
    {
        for (const CProduzioneDwgBase::DrawnWall &d : view()->m_drawnWalls)
            if (d.module == module && d.wall == wall)
                return &d;
        return nullptr;
    }
};

TEST_F(DrawingSelectionTest, AClickedPanelIsSelectedAndItsMenuAddsAProfileToTheGridAndTheDrawing)
{
    ASSERT_NO_FATAL_FAILURE(openPriced());
    ASSERT_NO_FATAL_FAILURE(enterCadMode());
    ASSERT_EQ(panel()->shownWall(), 1);
    const COffer &u = unit();
    const QList<svilPann> &panels = u.m_moduli.at(0).pareti.at(1).pannelli;
    ASSERT_GE(panels.size(), 1);
    // The widest closed panel of module 1's right wall.
    int j = -1;
    for (int k = 0; k < panels.size(); ++k)
        if (!pann::bEmpty(panels[k]) && (j < 0 || pann::x(panels[k]) > pann::x(panels[j])))
            j = k;
    ASSERT_GE(j, 0);
    const QString code = QStringLiteral("1B%1").arg(j + 1);
    QPoint at;
    ASSERT_TRUE(labelCentre(code, at)) << labels(QStringLiteral("1B")).join(u' ').toStdString();
    const int before = panels.size();

    click(at);
    EXPECT_EQ(u.m_moduloScelto, 0);
    EXPECT_EQ(u.m_pannelloScelto, j);
    // The selected panel is marked where its label stands.
    EXPECT_TRUE(view()->selectedPanelRect().contains(at));
    // A click where nothing is drawn clears the selection.
    click(QPoint(2, 2));
    EXPECT_EQ(u.m_moduloScelto, -1);
    EXPECT_EQ(u.m_pannelloScelto, -1);
    EXPECT_TRUE(view()->selectedPanelRect().isEmpty());

    // The right-click menu over the panel, and its first entry taken.
    const QStringList entries = rightClick(at, QStringLiteral("hint1050"));
    EXPECT_EQ(entries.mid(0, 7).join(u'|').toStdString(),
              "Aggiungi omega verticale|Aggiungi omega orizzontale|Aggiungi divisione verticale|"
              "Aggiungi divisione orizzontale|Apri pannello|-Chiudi pannello|Lavorazioni");
    EXPECT_TRUE(boxes().isEmpty()) << boxes().toStdString();
    // The new profile: a grid row of module 1's right wall, across the
    // panel's middle, and two panels where there was one, in the drawing too.
    CMyGridWnd *g = panel()->omegaGrid();
    int row = -1;
    for (int r = 1; r <= g->rowCountN(); ++r)
        if (int(g->cellNumber(r, 8)) == 0 && int(g->cellNumber(r, 9)) == 1)
            row = r;
    ASSERT_GT(row, 0);
    EXPECT_FALSE(g->isRowHidden(row - 1));
    ASSERT_EQ(u.m_moduli.at(0).pareti.at(1).size(), 1);
    const infoOmega &added = u.m_moduli.at(0).pareti.at(1).at(0);
    EXPECT_FALSE(added.orizzontale);
    EXPECT_EQ(g->cellNumber(row, 3), added.posXOmega);
    EXPECT_EQ(u.m_moduli.at(0).pareti.at(1).pannelli.size(), before + 1);
    EXPECT_EQ(labels(QStringLiteral("1B")).size(), before + 1) << labels(QStringLiteral("1B")).join(u' ').toStdString();
    EXPECT_FALSE(panel()->m_saved);

    // The new profile clicked in the drawing: its grid row becomes current.
    g->setCurrentCell(0, 2);
    const CProduzioneDwgBase::DrawnWall *d = drawn(0, 1);
    ASSERT_NE(d, nullptr);
    const double t = u.GetProfileOffset();
    click(pixel(d->x + t + added.posXOmega + u.GetProfileExtraHeight() / 2.0,
                d->y + t + added.posYOmega + added.lunghezza / 2.0));
    EXPECT_EQ(g->currentRowN(), row);
}

TEST_F(DrawingSelectionTest, AModuleAMachiningAndTheirMenusCarryTheFramesCommands)
{
    ASSERT_NO_FATAL_FAILURE(openPriced());
    ASSERT_NO_FATAL_FAILURE(enterCadMode());
    const COffer &u = unit();
    ASSERT_EQ(u.m_moduli.size(), 2);
    // The lower left corner of module 1's frame: the module, no panel.
    const CProduzioneDwgBase::DrawnWall *d = drawn(0, 1);
    ASSERT_NE(d, nullptr);
    const double t = u.GetProfileOffset();
    const QPoint corner = pixel(d->x + t / 2, d->y + t / 2);
    click(corner);
    EXPECT_EQ(u.m_moduloScelto, 0);
    EXPECT_EQ(u.m_pannelloScelto, -1);
    // Only the module's entry that does something: "Modifica dimensioni
    // modulo" and "Modifica pareti modulo" have no action and are not shown.
    const QStringList moduleEntries = rightClick(corner);
    EXPECT_EQ(moduleEntries.value(0).toStdString(), "Unisci a successivo");
    EXPECT_FALSE(moduleEntries.contains(QStringLiteral("Modifica dimensioni modulo")));
    EXPECT_FALSE(moduleEntries.contains(QStringLiteral("Modifica pareti modulo")));
    EXPECT_EQ(u.m_moduli.size(), 2);
    EXPECT_TRUE(boxes().isEmpty()) << boxes().toStdString();

    // A cut-out made in the machining dialog that the panel's menu opens.
    QPoint at;
    ASSERT_TRUE(labelCentre(QStringLiteral("1B1"), at));
    frame->runPanelMachiningsDialog = [](CDlgLavorazioni &dlg) {
        dlg.radio(CDlgLavorazioni::ID_RECTANGLE)->click();
        qv::test::typeInto(dlg.edit(CDlgLavorazioni::ID_WIDTH), QStringLiteral("100"));
        qv::test::typeInto(dlg.edit(CDlgLavorazioni::ID_HEIGHT), QStringLiteral("80"));
        qv::test::typeInto(dlg.edit(CDlgLavorazioni::ID_X), QStringLiteral("100"));
        qv::test::typeInto(dlg.edit(CDlgLavorazioni::ID_Y), QStringLiteral("100"));
        dlg.button(CDlgLavorazioni::ID_ADD)->click();
        dlg.button(1)->click();
        return dlg.result();
    };
    rightClick(at, QStringLiteral("hint1227"));
    EXPECT_TRUE(boxes().isEmpty()) << boxes().toStdString();
    const svilPann &P = u.m_moduli.at(0).pareti.at(1).pannelli.at(0);
    ASSERT_EQ(P.lavorazioni.size(), 1);
    // Over the cut-out (100 x 80 at 100, 100 of the panel): its own menu,
    // and "Rimuove lavorazione" takes it away.
    const QPoint cut = pixel(d->x + t + pann::posx(P) + 150, d->y + t + pann::posy(P) + 140);
    EXPECT_EQ(rightClick(cut).first().toStdString(), "Rimuove lavorazione");
    rightClick(cut, QStringLiteral("Rimuove lavorazione"));
    EXPECT_TRUE(u.m_moduli.at(0).pareti.at(1).pannelli.at(0).lavorazioni.isEmpty());

    // "Apri pannello" reaches the panel: after a save, the layout counts
    // as edited again.
    QTest::mouseClick(panel()->button(10115), Qt::LeftButton);
    ASSERT_TRUE(panel()->m_saved) << boxes().toStdString();
    rightClick(at, QStringLiteral("hint1079"));
    EXPECT_FALSE(panel()->m_saved);
    // The opened panel is crossed where it stands: two diagonals over the
    // field, inside the frame's profiles as its label was.
    {
        const svilPann &O = u.m_moduli.at(0).pareti.at(1).pannelli.at(0);
        ASSERT_TRUE(pann::bEmpty(O));
        const CProduzioneDwgBase::DrawnWall *w = drawn(0, 1);
        ASSERT_NE(w, nullptr);
        const double x0 = w->x + t + pann::posx(O), y0 = w->y + t + pann::posy(O);
        QStringList diagonals;
        for (const GraphicPtr &g : CProduzioneDwgBase::engine().graphics->list())
            if (g->kind() == Kind::Line && g->Layer() == QStringLiteral("PROFILI") && g->vertices().size() == 2) {
                const auto &a = g->vertices().at(0), &b = g->vertices().at(1);
                if (std::abs(a.x - b.x) > 1 && std::abs(a.y - b.y) > 1)
                    diagonals << QStringLiteral("%1,%2 %3,%4").arg(a.x - x0).arg(a.y - y0).arg(b.x - x0).arg(b.y - y0);
            }
        EXPECT_EQ(diagonals.join(u'|').toStdString(),
                  QStringLiteral("0,0 %1,%2|0,%2 %1,0").arg(pann::x(O)).arg(pann::y(O)).toStdString());
    }

    // "Unisci a successivo" joins module 1 with module 2.
    rightClick(corner, QStringLiteral("Unisci a successivo"));
    EXPECT_EQ(u.m_moduli.size(), 1);
}

TEST_F(DrawingSelectionTest, TheBottomWallShowsTheBaseFrameGridAndADraggedRectangleAddsAReinforcement)
{
    ASSERT_NO_FATAL_FAILURE(openPriced());
    ASSERT_NO_FATAL_FAILURE(enterCadMode());
    COffer &u = unit();
    ASSERT_NE(u.Basamento, -1);
    ASSERT_FALSE(u.m_moduli.at(0).basamenti.isEmpty());
    EXPECT_FALSE(panel()->baseFrameGrid()->isVisibleTo(panel()));
    showWall(5);
    EXPECT_EQ(u.m_codiceGrigliaBasamento, 30);
    EXPECT_TRUE(panel()->baseFrameGrid()->isVisibleTo(panel()));
    EXPECT_FALSE(panel()->omegaGrid()->isVisibleTo(panel()));
    EXPECT_TRUE(panel()->button(2)->isVisibleTo(panel()));
    EXPECT_TRUE(panel()->button(3)->isVisibleTo(panel()));
    // "Aggiungi Rinforzo" would do nothing: the drawing's menu below adds one.
    EXPECT_FALSE(panel()->button(4)->isVisibleTo(panel()));
    const int rows = panel()->baseFrameGrid()->rowCountN();
    const int elements = int(u.m_moduli.at(0).basamenti.size());
    // The drawing now shows the bottom wall.
    const CProduzioneDwgBase::DrawnWall *d = drawn(0, 5);
    ASSERT_NE(d, nullptr);
    // A rectangle from (300, 200) to (700, 600) of module 1's bottom.
    const QPoint from = pixel(d->x + 300, d->y + 200), to = pixel(d->x + 700, d->y + 600);
    QStringList entries;
    view()->runMenu = [&](QMenu &menu, const QPoint &) -> QAction * {
        QAction *chosen = nullptr;
        for (QAction *a : menu.actions()) {
            entries << a->text();
            if (a->objectName() == QStringLiteral("hint1113"))
                chosen = a;
        }
        return chosen;
    };
    QTest::mousePress(view()->viewport(), Qt::LeftButton, {}, from);
    QMouseEvent move(QEvent::MouseMove, QPointF(to), view()->viewport()->mapToGlobal(QPointF(to)), Qt::NoButton,
                     Qt::LeftButton, {});
    QApplication::sendEvent(view()->viewport(), &move);
    EXPECT_FALSE(view()->rubberBand().isEmpty());
    QTest::mouseRelease(view()->viewport(), Qt::LeftButton, {}, to);
    view()->runMenu = nullptr;
    EXPECT_EQ(entries.join(u'|').toStdString(), "Aggiungi rinforzo orizzontale|Aggiungi rinforzo verticale");
    EXPECT_EQ(u.m_moduloScelto, 0);
    ASSERT_EQ(int(u.m_moduli.at(0).basamenti.size()), elements + 1);
    const infoBasamento &b = u.m_moduli.at(0).basamenti.last();
    EXPECT_TRUE(b.rinforzo);
    // As the pixels give it back (a pixel is some millimetres of the drawing).
    const QPointF a = view()->cadView()->ScreenToWorld(QPointF(from)), c = view()->cadView()->ScreenToWorld(QPointF(to));
    const double upp = view()->cadView()->camera().unitsPerPixel;
    EXPECT_NEAR(b.xRinforzo, (a.x() + c.x()) / 2 - d->x, 1e-6);
    EXPECT_NEAR(b.yRinforzo, std::min(a.y(), c.y()) - d->y, 1e-6);
    EXPECT_NEAR(b.larghezzaTelaio, std::abs(c.y() - a.y()), 1e-6);
    EXPECT_NEAR(b.xRinforzo, 500, 2 * upp);
    EXPECT_NEAR(b.yRinforzo, 200, 2 * upp);
    EXPECT_NEAR(b.larghezzaTelaio, 400, 4 * upp);
    EXPECT_EQ(panel()->baseFrameGrid()->rowCountN(), rows + 1);
    // Another wall brings the omega grid back.
    showWall(4);
    EXPECT_EQ(u.m_codiceGrigliaBasamento, 0);
    EXPECT_TRUE(panel()->omegaGrid()->isVisibleTo(panel()));
    EXPECT_FALSE(panel()->baseFrameGrid()->isVisibleTo(panel()));
    // So does leaving CAD mode with the bottom wall shown: the next time
    // the panel opens on the inspection side with its omega grid.
    showWall(5);
    ASSERT_TRUE(panel()->baseFrameGrid()->isVisibleTo(panel()));
    m_boxes.script(IDNO); // the unsaved reinforcement is not kept
    command(32860);
    ASSERT_FALSE(frame->m_bCadMode);
    EXPECT_EQ(unit().m_codiceGrigliaBasamento, 0);
    ASSERT_NO_FATAL_FAILURE(enterCadMode());
    EXPECT_EQ(panel()->shownWall(), 1);
    EXPECT_TRUE(panel()->omegaGrid()->isVisibleTo(panel()));
    EXPECT_FALSE(panel()->baseFrameGrid()->isVisibleTo(panel()));
    EXPECT_FALSE(panel()->button(2)->isVisibleTo(panel()));
}

TEST_F(DrawingSelectionTest, OfferDimensionsHideThePanelDimensionsOfTheDrawingAndItsFile)
{
    ASSERT_NO_FATAL_FAILURE(openPriced());
    ASSERT_NO_FATAL_FAILURE(enterCadMode());
    const qv::cad::LayerPtr layer =
        CProduzioneDwgBase::engine().drawing->layers().Item(QStringLiteral("QUOTEPANNELLI"));
    ASSERT_NE(layer, nullptr);
    ASSERT_NE(layer->Display(), 0);
    QTest::mouseClick(panel()->check(10109), Qt::LeftButton);
    EXPECT_TRUE(unit().m_bMostraQuotePreventivo);
    EXPECT_EQ(layer->Display(), 0);
    EXPECT_TRUE(panel()->check(10112)->isChecked());
    EXPECT_FALSE(panel()->check(10112)->isEnabled());
    ASSERT_EQ(qv::SendProgramMessage(view(), OWNMSG_WINDOWS_SAVEDRAWING, 0, 1), 1) << boxes().toStdString();
    const QString script = QStringLiteral("import sys, ezdxf\n"
                                          "doc = ezdxf.readfile(sys.argv[1])\n"
                                          "print('off' if doc.layers.get('QUOTEPANNELLI').is_off() else 'on')\n");
    EXPECT_EQ(qv::test::ezdxfRun(script, {view()->m_lastSavedDrawing}).trimmed().toStdString(), "off");
    // Off again: the panel dimensions come back.
    QTest::mouseClick(panel()->check(10109), Qt::LeftButton);
    EXPECT_FALSE(unit().m_bMostraQuotePreventivo);
    EXPECT_NE(layer->Display(), 0);
    EXPECT_FALSE(panel()->check(10112)->isChecked());
    EXPECT_TRUE(panel()->check(10112)->isEnabled());
    ASSERT_EQ(qv::SendProgramMessage(view(), OWNMSG_WINDOWS_SAVEDRAWING, 0, 1), 1) << boxes().toStdString();
    EXPECT_EQ(qv::test::ezdxfRun(script, {view()->m_lastSavedDrawing}).trimmed().toStdString(), "on");
}

} // namespace
