// Selection in the production drawing of a two-level unit: the wheel
// template (Brenvik M row 29) calculated on its pages and priced, in
// "Modalità CAD". The return branch's module (the wheel's) is drawn above
// the supply row from the unit's far end, and its side walls are drawn
// mirrored. A click on each of its panel labels selects that module and that
// panel, the outline stands around the label, and a cut-out made through the
// machining dialog is hit where it is drawn.

#include "TemplateUnitFixture.h"

#include "offer/CasingRecords.h"
#include "offer/PanelFields.h"
#include "platform/Settings.h"
#include "production/PanelMachinings.h"
#include "production/ui/DlgLavorazioni.h"
#include "production/ui/ProduzioneDwgView.h"
#include "production/ui/ProduzioneInfoView.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

using qv::cad::GraphicPtr;
using qv::cad::Kind;

class MirroredSelectionTest : public qv::test::TemplateUnitTest {
protected:
    void TearDown() override
    {
        qv::test::TemplateUnitTest::TearDown();
        CProduzioneDwgBase::resetEngine();
    }
    CProduzioneDwgView *view() { return frame->drawingView(); }
    CProduzioneInfoView *panel() { return frame->productionPanel(); }
    void showWall(int wall)
    {
        QComboBox *walls = panel()->combo(10105);
        walls->setCurrentIndex(wall);
        emit walls->activated(wall);
        QApplication::processEvents();
        view()->OnRegenerateCommand();
        QApplication::processEvents();
    }
    QPoint pixel(double x, double y) { return view()->cadView()->WorldToScreen(x, y).toPoint(); }
    // The drawing point of a text, by its text; false when not drawn.
    bool textAt(const QString &text, QPointF &at)
    {
        for (const GraphicPtr &g : CProduzioneDwgBase::engine().graphics->list())
            if (g->kind() == Kind::Text && g->text == text && !g->vertices().isEmpty()) {
                at = QPointF(g->vertices().first().x, g->vertices().first().y);
                return true;
            }
        return false;
    }
    void click(const QPoint &at)
    {
        QTest::mouseClick(view()->viewport(), Qt::LeftButton, {}, at);
        QApplication::processEvents();
    }
};

TEST_F(MirroredSelectionTest, TheReturnBranchsMirroredPanelsAndCutOutAreSelectedWhereTheyAreDrawn)
{
    ASSERT_NE(priceWheelTemplate(), nullptr);
    ASSERT_TRUE(unit().Verticale);
    qv::WriteProfileString(QStringLiteral("Path"), QStringLiteral("DisegniPath"),
                           qv::test::sampleDataRoot() + QStringLiteral("/disegni/"));
    m_boxes.clear();
    command(32860);
    ASSERT_TRUE(frame->m_bCadMode) << boxes().toStdString();
    frame->resize(1500, 950);
    QApplication::processEvents();
    int r = -1;
    for (int i = 0; i < unit().m_moduli.size(); ++i)
        if (unit().m_moduli.at(i).inizioRipresa)
            r = i;
    ASSERT_GE(r, 0);
    const infoPannelliSezione &M = unit().m_moduli.at(r);
    const QList<svilPann> &panels = M.pareti.at(1).pannelli;
    ASSERT_FALSE(panels.isEmpty());
    showWall(1);
    ASSERT_NE(view()->cadView(), nullptr);
    const CProduzioneDwgBase::DrawnWall *drawn = nullptr;
    for (const CProduzioneDwgBase::DrawnWall &d : view()->m_drawnWalls)
        if (d.module == r && d.wall == 1)
            drawn = &d;
    ASSERT_NE(drawn, nullptr);
    const double t = unit().GetProfileOffset();
    const QRectF frameBox(drawn->x, drawn->y, M.lunghezza + 2 * t, M.altezza + 2 * t);
    // The module's frame where the view draws the return branch: above the
    // supply row, ending at the unit's far end.
    EXPECT_NEAR(frameBox.right(), unit().GetLunghezzaMacchina(), 1.0);
    for (const CProduzioneDwgBase::DrawnWall &d : view()->m_drawnWalls) {
        if (d.wall == 1 && !unit().m_moduli.at(d.module).superiore && !unit().m_moduli.at(d.module).inizioRipresa)
            EXPECT_GT(drawn->y, d.y) << d.module;
    }

    for (int k = 1; k <= panels.size(); ++k) {
        const svilPann &P = panels.at(k - 1);
        if (pann::bEmpty(P) || pann::x(P) <= 0 || pann::y(P) <= 0)
            continue;
        SCOPED_TRACE(k);
        QPointF label;
        ASSERT_TRUE(textAt(QStringLiteral("AAB%1").arg(k), label));
        const QPointF centre(label.x(), label.y() - 25.0);
        // The label stands inside the module's frame, at the mirrored place.
        EXPECT_TRUE(frameBox.contains(centre)) << centre.x() << "," << centre.y();
        EXPECT_NEAR(centre.x() - drawn->x - t, M.lunghezza - pann::posx(P) - pann::x(P) * 0.5, 0.5);
        click(pixel(centre.x(), centre.y()));
        EXPECT_EQ(unit().m_moduloScelto, r);
        EXPECT_EQ(unit().m_pannelloScelto, k - 1);
        const QRectF outline = view()->selectedPanelRect();
        EXPECT_TRUE(outline.contains(QPointF(pixel(centre.x(), centre.y())))) << outline.x() << "," << outline.y();
    }

    // A cut-out in the first panel through the dialog, hit where it is drawn.
    const int k = 0;
    ASSERT_TRUE(panel()->SelectPanel(r, k));
    bool seen = false;
    qv::test::whenModal<CDlgLavorazioni>([&](CDlgLavorazioni *d) {
        seen = true;
        d->radio(CDlgLavorazioni::ID_RECTANGLE)->click();
        qv::test::typeInto(d->edit(CDlgLavorazioni::ID_WIDTH), QStringLiteral("100"));
        qv::test::typeInto(d->edit(CDlgLavorazioni::ID_HEIGHT), QStringLiteral("80"));
        qv::test::typeInto(d->edit(CDlgLavorazioni::ID_X), QStringLiteral("50"));
        qv::test::typeInto(d->edit(CDlgLavorazioni::ID_Y), QStringLiteral("60"));
        d->button(CDlgLavorazioni::ID_ADD)->click();
        d->button(1)->click();
    });
    frame->document()->UpdateAllViews(nullptr, 1227, nullptr);
    QApplication::processEvents();
    ASSERT_TRUE(seen);
    const svilPann &P = unit().m_moduli.at(r).pareti.at(1).pannelli.at(k);
    ASSERT_EQ(P.lavorazioni.size(), 1) << pann::x(P) << " x " << pann::y(P) << " " << boxes().toStdString();
    showWall(1);
    // The drawn rectangle of 100 x 80.
    QRectF cut;
    for (const GraphicPtr &g : CProduzioneDwgBase::engine().drawing->graphics().list()) {
        if (g->kind() != Kind::Rectangle || g->Layer() != QStringLiteral("int") || g->vertices().size() != 4)
            continue;
        const auto &v = g->vertices();
        const QRectF box = QRectF(QPointF(v[0].x, v[0].y), QPointF(v[2].x, v[2].y)).normalized();
        if (std::fabs(box.width() - 100) < 1e-6 && std::fabs(box.height() - 80) < 1e-6 && frameBox.contains(box.center()))
            cut = box;
    }
    ASSERT_FALSE(cut.isNull());
    const CProduzioneDwgBase::DrawingHit hit = view()->HitAt(pixel(cut.center().x(), cut.center().y()));
    EXPECT_EQ(hit.kind, CProduzioneDwgBase::DrawingHit::Machining);
    EXPECT_EQ(hit.module, r);
    EXPECT_EQ(hit.panel, k);
    EXPECT_EQ(hit.machining, 0);
    // Beside the cut-out, inside the panel: the panel.
    const CProduzioneDwgBase::DrawingHit beside = view()->HitAt(pixel(cut.left() - 20, cut.center().y()));
    EXPECT_EQ(beside.kind, CProduzioneDwgBase::DrawingHit::Panel);
    EXPECT_EQ(beside.panel, k);
}

} // namespace
