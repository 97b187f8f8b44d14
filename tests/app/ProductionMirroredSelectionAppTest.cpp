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
    const QRectF frameBox(drawn->x, drawn->y, M.lunghezza + 2 * t, M.altezza);
    // The module's frame where the view draws the return branch: the module
    // joins the two levels (it is as high as the unit), so it stands on the
    // floor with the supply row, ending at the unit's far end.
    ASSERT_GT(M.altezza, unit().GetOuterAltezzaAt(99));
    EXPECT_NEAR(frameBox.right(), unit().GetLunghezzaMacchina(), 1.0);
    EXPECT_NEAR(frameBox.height(), unit().AltezzaMacchina, 1.0);
    for (const CProduzioneDwgBase::DrawnWall &d : view()->m_drawnWalls) {
        if (d.wall == 1 && !unit().m_moduli.at(d.module).superiore && !unit().m_moduli.at(d.module).inizioRipresa)
            EXPECT_EQ(drawn->y, d.y) << d.module;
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

namespace {

// The records of the return branch's module in the structure drawing of row
// 29 (wall 1, then the plan view below it): each view mirrors the module's
// section records along the module, about the middle of the section's
// length, and leaves the module's own records (those of no section) as they
// stand. The plan view's mirror windows lie at its own vertical origin: they
// mirror the plan view's records, and they do not reach up over the first
// view, whose module records they would mirror (and whose section records
// they would try to mirror a second time).
TEST_F(MirroredSelectionTest, EachViewMirrorsTheReturnBranchsSectionRecordsOnceAndOnlyItsOwn)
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
    showWall(1);
    const infoPannelliSezione &M = unit().m_moduli.at(r);
    ASSERT_EQ(M.sezioni.size(), 1);
    CBaseSect *s = M.sezioni.first();
    const int id = s->m_nPosizione;
    const double t = unit().GetProfileOffset();
    double x0 = -1.0, firstBottom = 1e9;
    for (const CProduzioneDwgBase::DrawnWall &d : view()->m_drawnWalls) {
        // (the record's wall is the view it was drawn in)
        if (d.module == r && d.wall == 1)
            x0 = d.x;
        if (d.wall == 1)
            firstBottom = std::min(firstBottom, d.y);
    }
    ASSERT_GE(x0, 0.0);
    // The plan view lies below the first view's lowest module frame.
    const double split = firstBottom - 300.0;
    // The section's window: its length from the profile offset on.
    const double centre = x0 + t + s->GetLunghezza() / 2.0;
    // Per view: the section's records' mirrored x extents, and its lines drawn.
    for (int v : {1, 4}) {
        SCOPED_TRACE(v);
        QList<QPair<int, int>> expected, drawn;
        int moduleRecords = 0;
        for (const infoOggettiCad &o : M.oggettiCad) {
            if (o.vista != v)
                continue;
            moduleRecords += o.posSezione <= 0 ? 1 : 0;
            if (o.posSezione == id && o.tipo == 1)
                expected.append({qRound(2 * centre - x0 - std::max(o.x1, o.x2)),
                                 qRound(2 * centre - x0 - std::min(o.x1, o.x2))});
        }
        ASSERT_FALSE(expected.isEmpty());
        int unmarked = 0, ownMarked = 0, ownDrawn = 0;
        for (const GraphicPtr &g : CProduzioneDwgBase::engine().graphics->list()) {
            const qv::cad::Properties &p = g->properties();
            if (!p.Has(QStringLiteral("IDSECTION")))
                continue;
            const qv::cad::Box b = g->BoundingBox();
            if ((v == 1) != (b.minY > split))
                continue;
            const int section = p.Value(QStringLiteral("IDSECTION")).toInt();
            const bool mirrored = p.Has(QStringLiteral("Mirror")) && p.Value(QStringLiteral("Mirror")).toInt() == 1;
            if (section == id) {
                unmarked += mirrored ? 0 : 1;
                if (g->kind() == Kind::Line)
                    drawn.append({qRound(b.minX), qRound(b.maxX)});
            } else if (section <= 0 && b.minX >= x0 - 1.0) {
                ++ownDrawn;
                ownMarked += mirrored ? 1 : 0;
            }
        }
        // Every graphic of the section mirrored, each line (those not in a
        // group) where a record of the section lies mirrored about the
        // section's middle.
        EXPECT_EQ(unmarked, 0);
        ASSERT_FALSE(drawn.isEmpty());
        for (const QPair<int, int> &d : std::as_const(drawn))
            EXPECT_TRUE(expected.contains(d)) << d.first << ".." << d.second;
        // The module's own records as they stand.
        if (v == 1)
            EXPECT_GT(ownDrawn, 0);
        EXPECT_EQ(ownMarked, 0) << ownDrawn << " of " << moduleRecords;
    }
}

} // namespace

namespace {

// The plan view of the structure drawing of row 29 (below the first view):
// the return branch's modules (the wheel's, from the unit's far end, and the
// upper-level one before it) lie on the upper level, the supply module on
// the lower level. Each section's records (the lines, outlines, texts and
// blocks that name the section; dimensions stand outside the frames by
// their nature) lie at the frame of the module that holds the section, on
// that module's level.
TEST_F(MirroredSelectionTest, ThePlanViewDrawsEachSectionsRecordsInsideItsModulesFrameOnItsLevel)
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
    showWall(1);
    const COffer &u = unit();
    const double t = u.GetProfileOffset();
    // The plan view's module frames, and the section each module holds.
    QHash<int, QRectF> frames;
    QHash<int, int> moduleOf;
    double firstBottom = 1e9;
    for (const CProduzioneDwgBase::DrawnWall &d : view()->m_drawnWalls) {
        const infoPannelliSezione &M = u.m_moduli.at(d.module);
        if (d.wall == 1)
            firstBottom = std::min(firstBottom, d.y);
        if (d.wall != 4)
            continue;
        const double width = M.larghezza > 0 ? M.larghezza : double(u.GetNetBaseAt(99));
        frames.insert(d.module, QRectF(d.x, d.y, M.lunghezza + 2 * t, width + 2 * t));
        for (const CBaseSect *s : M.sezioni)
            if (s)
                moduleOf.insert(s->m_nPosizione, d.module);
    }
    int r = -1;
    for (int i = 0; i < u.m_moduli.size(); ++i)
        if (u.m_moduli.at(i).inizioRipresa)
            r = i;
    ASSERT_GE(r, 0);
    ASSERT_TRUE(frames.contains(r));
    // The wheel's module on the upper level with the upper-level modules,
    // the row gap above the lower ones.
    int lower = 0;
    for (auto it = frames.cbegin(); it != frames.cend(); ++it) {
        if (u.m_moduli.at(it.key()).superiore) {
            EXPECT_EQ(it.value().top(), frames.value(r).top()) << it.key();
        } else if (it.key() != r) {
            ++lower;
            EXPECT_GE(frames.value(r).top(), it.value().bottom() + 700.0) << it.key();
        }
    }
    EXPECT_GT(lower, 0);
    QHash<int, int> seen;
    for (const GraphicPtr &g : CProduzioneDwgBase::engine().graphics->list()) {
        const qv::cad::Properties &p = g->properties();
        if (!p.Has(QStringLiteral("IDSECTION")) || g->kind() == Kind::Dimension || g->kind() == Kind::Leader)
            continue;
        const qv::cad::Box b = g->BoundingBox();
        if (!b.valid || b.maxY > firstBottom - 300.0)
            continue;
        const int id = p.Value(QStringLiteral("IDSECTION")).toInt();
        if (!moduleOf.contains(id))
            continue;
        const int m = moduleOf.value(id);
        // (a section's handles, frame lines and outlets reach a little past
        // the panels; the other level is the row gap of 750 away)
        const QRectF f = frames.value(m).adjusted(-250.0, -250.0, 250.0, 250.0);
        ++seen[m];
        EXPECT_TRUE(f.contains(QPointF(b.minX, b.minY)) && f.contains(QPointF(b.maxX, b.maxY)))
            << "section " << id << " of module " << m << ": " << b.minX << "," << b.minY << " - " << b.maxX << ","
            << b.maxY << " outside " << f.left() << "," << f.top() << " - " << f.right() << "," << f.bottom();
    }
    // The return branch's sections have records in the plan view, and so
    // has a supply module.
    EXPECT_GT(seen.value(r), 0);
    EXPECT_GT(seen.size(), 1);
}

} // namespace
