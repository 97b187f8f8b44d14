// The regeneration of the production drawing without its window: the unit
// drawn by the offer's unit drawing, the part inside the mirror window
// mirrored, the chains of position dimensions, and the title block fitted
// around the result.

#include "production/ProduzioneDwgBase.h"

#include "core/Language.h"
#include "offer/Offer.h"
#include "sections/framework/BaseSect.h"
#include "sections/framework/SectAccessoriesUnit.h"

#include <algorithm>
#include <cmath>

using qv::cad::Box;
using qv::cad::CadError;
using qv::cad::GraphicPtr;

namespace {

// Millimetres per drawing unit of the section blocks' drawing.
constexpr double kBlockScale = 10.0;

qv::cad::Graphics &boundGraphics()
{
    qv::cad::Graphics *g = CProduzioneDwgBase::engine().graphics;
    if (!g)
        throw CadError::invalidPointer(QStringLiteral("Graphics"));
    return *g;
}

} // namespace

void CProduzioneDwgBase::RedrawDrawing()
{
    const BlockPathScope blockPaths;
    const qv::SectDbStampScope stamps;
    CadEngine &e = engine();
    if (!e.application || !e.drawing)
        return;
    m_zoomFactor = 1.0;
    // A block the installation lacks is said once a redraw.
    m_missingBlocks.clear();
    if (m_verticalOrigin == 0) {
        e.drawing->selection().Clear();
        boundGraphics().Clear();
    }
    // The layout drawing stands at 1:10 (a drawing unit is 10 mm): its
    // dimensions measure at ten times; the views by module are drawn in mm.
    // The engine's drawing serves both, one after the other.
    const bool layout = !m_structureMode && !(m_twoViews && m_offer);
    e.drawing->properties().Set(QStringLiteral("$DIMLFAC"), layout ? kBlockScale : 1.0);
    if (m_structureMode) {
        RedrawStructure();
        return;
    }
    if (m_twoViews && m_offer) {
        // The modules of the view's kind, the X origins kept for the views
        // drawn after it.
        const double current = m_currentX, second = m_secondX;
        m_currentX = 0.0;
        m_secondX = 0.0;
        DrawModules(m_viewKind, 0.0, false, m_offer->GetLunghezzaMacchina());
        m_currentX = current;
        m_secondX = second;
        return;
    }
    DrawProductionUnit();
}

void CProduzioneDwgBase::DrawProductionUnit()
{
    if (!m_offer)
        throw CadError::invalidPointer(QStringLiteral("Offer"));
    COffer &unit = *m_offer;
    m_drawingSource = 2;
    std::fill(std::begin(unit.m_adEstensioneDwg), std::end(unit.m_adEstensioneDwg), 0.0);
    // The split position as it stands before the drawing computes it afresh.
    const bool splitWindow = unit.m_posSplit != -1 && !unit.m_bSplit;
    unit.DrawUnitCad();
    if (splitWindow) {
        m_mirrorWindow[0] = 50.0;
        m_mirrorWindow[1] = 0.0;
        m_mirrorWindow[2] = 5000.0;
        m_mirrorWindow[3] = 5000.0;
    } else {
        m_mirrorWindow[0] = unit.m_adEstensioneDwg[0] - 50.0;
        m_mirrorWindow[1] = unit.m_adEstensioneDwg[3] - 10.0;
        m_mirrorWindow[2] = 50.0;
        m_mirrorWindow[3] = -40.0;
    }
    SelectGraphicsInWindow(m_mirrorWindow[0], m_mirrorWindow[1], m_mirrorWindow[2], m_mirrorWindow[3], true, -1);
    MirrorSelection(true);
    SelectGraphicsInWindow(0.0, 0.0, 0.0, 0.0, false, -1);
    DrawPositionDimensions();
}

void CProduzioneDwgBase::DrawPositionDimensions()
{
    if (!m_offer)
        throw CadError::invalidPointer(QStringLiteral("Offer"));
    COffer &unit = *m_offer;
    qv::cad::Graphics &graphics = boundGraphics();
    const QList<CBaseSect *> sections = unit.Sezioni();
    const bool vertical = unit.TIPOMACTEMPLATE == 1;

    // The side block of each section as the drawing leaves it (mirrored
    // where the drawing mirrors it): the chain measures the blocks, and the
    // blocks are as long as their sections.
    struct Placed {
        CBaseSect *section;
        QString name;
        Box box;
    };
    QList<Placed> placed;
    Box all;
    for (const GraphicPtr &g : graphics.list()) {
        if (!g || g->kind() != qv::cad::Kind::BlockInsert)
            continue;
        const int view = g->properties().Value(QStringLiteral("LAYOUTVIEW"), 0).toInt();
        if (view <= 0)
            continue;
        const Box b = g->BoundingBox();
        if (!b.valid)
            continue;
        all.add(b);
        const int pos = g->properties().Value(QStringLiteral("IDSECTION"), 0).toInt();
        if (view != 1 || pos < 1 || pos > sections.size())
            continue;
        placed.append({sections.at(pos - 1), g->blockName, b});
    }
    // The sections that have a block name and stand nowhere in the drawing
    // (their library lacks the block, or the library could not be read):
    // the drawing says which.
    QStringList notDrawn;
    bool named = false;
    for (CBaseSect *s : sections) {
        if (!s)
            continue;
        QString name;
        s->GetDwgBlockName(name, 1);
        if (name.isEmpty())
            continue;
        named = true;
        if (std::none_of(placed.cbegin(), placed.cend(), [s](const Placed &p) { return p.section == s; }))
            notDrawn << QString::number(s->m_nPosizione);
    }
    if (!notDrawn.isEmpty()) {
        const QString library = QStringLiteral("GR%1.dxf").arg(unit.IDMacchina);
        showMessage(UserText(3484023, QStringLiteral("Sezioni non disegnate (blocco mancante in %1): %2"))
                        .arg(library, notDrawn.join(QStringLiteral(", "))));
    }
    if (placed.isEmpty() && named)
        return;
    if (placed.isEmpty()) {
        // A series whose sections have no layout blocks: said once for the
        // unit, not at every regeneration.
        static QString said;
        const QString key = QStringLiteral("%1/%2/%3")
                                .arg(quintptr(&unit))
                                .arg(unit.SERIEMAC)
                                .arg(unit.IDMacchina);
        if (!sections.isEmpty() && said != key) {
            said = key;
            showMessage(UserText(3484020, QStringLiteral("La serie dell'unità non ha blocchi per il disegno di layout: "
                                                         "le sezioni non sono disegnate")));
        }
        return;
    }
    // In section order along the chain's direction.
    const auto along0 = [vertical](const Box &b) { return vertical ? -b.maxY : b.minX; };
    const auto along1 = [vertical](const Box &b) { return vertical ? -b.minY : b.maxX; };
    std::stable_sort(placed.begin(), placed.end(),
                     [&](const Placed &a, const Placed &b) { return along0(a.box) < along0(b.box); });

    // The chains' texts and arrows take the dimension style's sizes, which
    // are in millimetres, at the blocks' scale, so that a chain's texts stand
    // each over its own step and the chain lines keep clear of each other.
    const auto toBlockScale = [](const GraphicPtr &g) {
        if (!g)
            return;
        qv::cad::Properties &p = g->properties();
        for (const char *key : {"$DIMTXT", "$DIMASZ", "$DIMGAP"}) {
            const QString name = QString::fromLatin1(key);
            const double v = p.Value(name).toDouble();
            if (v > 0.0)
                p.Set(name, v / kBlockScale);
        }
    };
    // The chains stand under (beside) every block of the drawing: their
    // measured points on the blocks' foot line, their lines below it.
    const double foot = vertical ? all.minX : all.minY;
    // A chain line: a dimension between each two points that differ, its
    // value the length it measures in millimetres.
    const auto chain = [&](QList<double> points, double c, int kind) {
        std::sort(points.begin(), points.end());
        points.erase(std::unique(points.begin(), points.end(),
                                 [](double a, double b) { return std::fabs(a - b) < 1e-6; }),
                     points.end());
        for (int i = 1; i < points.size(); ++i) {
            const double a = points.at(i - 1), b = points.at(i);
            const double value = (b - a) * kBlockScale;
            const GraphicPtr g = vertical ? AddVerticalDimension(c, -a, c, -b, kind, value, QString(), QString())
                                          : AddHorizontalDimension(a, c, b, c, kind, value, QString(), QString());
            if (!g)
                continue;
            // The definition's points: the two measured ones and the text's
            // on the foot line, the line's location on the chain line.
            QList<qv::cad::Vertex> &v = g->vertices();
            for (int k = 0; k < v.size(); ++k) {
                const double at = k < 3 ? foot : c;
                if (vertical)
                    v[k].x = at;
                else
                    v[k].y = at + m_verticalOrigin;
            }
            toBlockScale(g);
        }
    };
    const double base = foot - 10.0;
    // Line 0: every section of the lower level from its block's start to its
    // end; the upper level's sections on the next line.
    QList<double> ends, lower, upper;
    for (const Placed &p : std::as_const(placed)) {
        ends << along0(p.box) << along1(p.box);
        (p.section->m_bSopra ? upper : lower) << along0(p.box) << along1(p.box);
    }
    int lines = 0;
    for (const QList<double> &level : {lower, upper})
        if (!level.isEmpty()) {
            chain(level, base - 5.0 * lines, lines == 0 ? (vertical ? 2 : 4) : (vertical ? 1 : 3));
            ++lines;
        }
    // The further lines of the series' rows (the fan's, the coil's points):
    // a point's place along its block at the block's length on the drawing.
    unit.LoadPosQuote();
    for (int line = 1; line < 10; ++line) {
        QList<double> points;
        for (const Placed &p : std::as_const(placed)) {
            double blockLength = 0.0;
            for (const PosQuota &q : std::as_const(COffer::s_posQuote))
                if (q.nome == p.name && q.serie == line)
                    blockLength = std::max({blockLength, q.len, q.posX});
            if (blockLength <= 0.0)
                continue;
            const double k = (along1(p.box) - along0(p.box)) / blockLength;
            for (const PosQuota &q : std::as_const(COffer::s_posQuote))
                if (q.nome == p.name && q.serie == line)
                    points << along0(p.box) + q.posX * k;
        }
        if (points.size() < 2)
            continue;
        chain(points, base - 5.0 * lines, vertical ? 1 : 3);
        ++lines;
    }
    // The overall dimension: from the first block's start to the last one's end.
    chain({ends.first(), *std::max_element(ends.cbegin(), ends.cend())}, base - 5.0 * lines - 5.0,
          vertical ? 1 : 3);
}

double CProduzioneDwgBase::TitleBlockScale(double W, double H, double tW, double tH, double mx, double my)
{
    const double freeW = tW - mx;
    const double freeH = tH - my;
    if (!(freeW > 0.0) || !(freeH > 0.0) || !std::isfinite(W) || !std::isfinite(H))
        throw CadError(CadError::BadArgument, QStringLiteral("Cartiglio senza area libera"));
    return 2.0 * (std::max(W / freeW, H / freeH) + 0.1);
}

void CProduzioneDwgBase::FitTitleBlock(bool withTitleBlock)
{
    const BlockPathScope blockPaths;
    const qv::SectDbStampScope stamps;
    CadEngine &e = engine();
    if (!e.drawing)
        throw CadError::invalidPointer(QStringLiteral("Drawing"));
    qv::cad::Graphics &graphics = boundGraphics();
    m_titleMarginX = 10.0;
    m_titleMarginY = 10.0;
    const double mx = m_titleMarginX, my = m_titleMarginY;
    // The side markers belong to the drawing the title block goes around.
    PlaceSideMarkers();

    Box box = graphics.BoundingBox();
    if (m_drawingSource == 2 && !m_structureMode) {
        // Flattened onto z = 0.
        graphics.ScaleAll(1.0, 1.0, 0.0);
        box = graphics.BoundingBox();
    }
    if (!withTitleBlock)
        return;
    const double W = box.width(), H = box.height();
    const double cx = box.minX + W / 2, cy = box.minY + H / 2;

    if (!m_titleBlock)
        throw CadError::invalidPointer(QStringLiteral("Cartiglio"));
    const GraphicPtr titleBlock = graphics.AddBlockInsert(m_titleBlock->Name(), 0.0, 0.0, 0.0, 1.0, 1.0, 0.0);
    const GraphicPtr group = graphics.AddGraphic();
    FillTitleBlock(titleBlock, group);

    const Box t = group->BoundingBox();
    if (!t.valid)
        throw CadError(CadError::BadArgument, QStringLiteral("Cartiglio vuoto"));
    const double tW = t.width(), tH = t.height();
    const double tcx = t.minX + tW / 2, tcy = t.minY + tH / 2;
    const double s = TitleBlockScale(W, H, tW, tH, mx, my);

    group->Move(cx - tcx, cy - tcy, 0.0);
    // Scaled about its centre, which now is the drawing's centre.
    group->Scale(s, s, 0.0, cx, cy);
    group->Move(s * mx / 2, -s * my / 2, 0.0);

    // The group's parts stand in the drawing on their own.
    const QList<GraphicPtr> members = group->members();
    graphics.Remove(group);
    for (const GraphicPtr &m : members)
        if (m && !graphics.list().contains(m))
            graphics.Append(m);
    graphics.DeselectAll();
}
