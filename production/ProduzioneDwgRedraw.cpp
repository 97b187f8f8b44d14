// The regeneration of the production drawing without its window: the unit
// drawn by the offer's unit drawing, the part inside the mirror window
// mirrored, the chains of position dimensions, and the title block fitted
// around the result.

#include "production/ProduzioneDwgBase.h"

#include "offer/Offer.h"
#include "sections/framework/BaseSect.h"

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
    unit.LoadPosQuote();
    const QList<CBaseSect *> sections = unit.Sezioni();
    const bool vertical = unit.TIPOMACTEMPLATE == 1;
    const auto hasChain = [](int line) {
        return std::any_of(COffer::s_posQuote.cbegin(), COffer::s_posQuote.cend(),
                           [line](const PosQuota &q) { return q.serie == line; });
    };
    for (int line = 0; hasChain(line); ++line) {
        double c;
        int kind;
        if (vertical) {
            c = line == 0 ? 0.0 : -15.0 - (5.0 * line - 5.0);
            kind = line == 0 ? 2 : 1;
        } else {
            c = line == 0 ? -110.0 : -110.0 - (5.0 * line - 5.0);
            kind = line == 0 ? 4 : 3;
        }
        // The chains measure the section blocks, drawn at a tenth of their
        // size (a drawing unit is 10 mm, the value shown is ten times the
        // length): their texts and arrows take the dimension style's sizes,
        // which are in millimetres, at the blocks' scale, so that a chain's
        // texts stand each over its own step and the chain lines, 5 units
        // apart, keep clear of each other.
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
        constexpr double kNone = -9999.0;
        double previous = kNone;
        for (CBaseSect *s : sections) {
            if (!s)
                continue;
            QString name;
            s->GetDwgBlockName(name, 1);
            if (name.isEmpty())
                continue;
            for (int point = 0;; ++point) {
                const double position = unit.GetPosQuote(name, point, line);
                if (position == -1)
                    break;
                if (previous == kNone) {
                    previous = position;
                    continue;
                }
                const double current = position + previous;
                if (current == previous)
                    continue;
                const double value = std::abs(previous - current) * kBlockScale;
                toBlockScale(vertical
                                 ? AddVerticalDimension(c, -previous, c, -current, kind, value, QString(), QString())
                                 : AddHorizontalDimension(previous, c, current, c, kind, value, QString(), QString()));
                previous = current;
            }
        }
    }
}

double CProduzioneDwgBase::TitleBlockScale(double W, double H, double tW, double tH, double mx, double my)
{
    const double freeW = tW - mx;
    const double freeH = tH - my;
    if (!(freeW > 0.0) || !(freeH > 0.0) || !std::isfinite(W) || !std::isfinite(H))
        throw CadError(CadError::BadArgument, QStringLiteral("Cartiglio senza area libera"));
    return 2.0 * (std::max(W / freeW, H / freeH) + 0.1);
}

void CProduzioneDwgBase::FitTitleBlock()
{
    CadEngine &e = engine();
    if (!e.drawing)
        throw CadError::invalidPointer(QStringLiteral("Drawing"));
    qv::cad::Graphics &graphics = boundGraphics();
    m_titleMarginX = 10.0;
    m_titleMarginY = 10.0;
    const double mx = m_titleMarginX, my = m_titleMarginY;

    Box box = graphics.BoundingBox();
    if (m_drawingSource == 2 && !m_structureMode) {
        // Flattened onto z = 0.
        graphics.ScaleAll(1.0, 1.0, 0.0);
        box = graphics.BoundingBox();
    }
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
