// The CAD object records of the transport modules drawn into the production
// drawing: lines, rectangles, hatched rectangles, circles, turned squares,
// ellipses, double lines, dimensions and leaders, with their pens, hatch
// patterns and the section they belong to ("IDSECTION").
//
// Record fields as the sections fill them: kind `tipo`; corners x1, x2, y1,
// y2; the pen code `valoreA`; the pen scale `valoreB` (first dimension
// value); the second and third dimension values `d9`, `d10`; the third y
// `valoreC`; the layer; the leader text `testo13`; the dimension prefix
// `testo14`; the section `posSezione`.

#include "production/ProduzioneDwgBase.h"

#include "core/Language.h"
#include "offer/Offer.h"
#include "sections/framework/SectRecords.h"

#include <cmath>

using namespace qv::cad;

namespace {

constexpr int kLayerNotFoundText = 81203;

QVariant i16(int v) { return QVariant::fromValue<qint16>(qint16(v)); }
QVariant i32(int v) { return QVariant::fromValue<int>(v); }

void setSection(const GraphicPtr &g, const infoOggettiCad &r)
{
    if (g)
        g->properties().Add(QStringLiteral("IDSECTION"), i32(r.posSezione));
}

} // namespace

QString CProduzioneDwgBase::HatchPatternName(double penCode)
{
    const int code = int(penCode);
    switch (code) {
    case 9000: return QStringLiteral("HONEY");
    case 9001: return QStringLiteral("HONEYCOMB");
    case 9002: return QStringLiteral("AR-HBONE");
    default: return QStringLiteral("ANSI%1").arg(code);
    }
}

GraphicPtr CProduzioneDwgBase::DrawCadObject(const infoOggettiCad &r, double x0, void *, int, double y0)
{
    const QString layerName = r.layer.isEmpty() ? QStringLiteral("int") : r.layer;
    try {
        Drawing &d = activeDrawing();
        const LayerPtr layer = d.layers().Item(layerName);
        if (!layer)
            throw CadError(CadError::NotFound, layerName);
        const double off = m_verticalOrigin;
        const double p1x = x0 + r.x1, p1y = off + y0 + r.y1;
        const double p2x = x0 + r.x2, p2y = off + y0 + r.y2;
        const double pen = r.valoreA, scale = r.valoreB;
        // The dimensions and leaders add the vertical origin themselves.
        const double ax = x0 + r.x1, ay = y0 + r.y2, bx = x0 + r.x2, by = y0 + r.y1;
        const auto dashed = [&](const GraphicPtr &g, double fallback) {
            g->properties().Set(QStringLiteral("PENSTYLE"), QStringLiteral("DASHED"));
            g->properties().Set(QStringLiteral("PENSCALE"), scale > 0 ? scale : fallback);
        };
        GraphicPtr g;
        switch (r.tipo) {
        case 1:
            g = layer->AddLine(p1x, p1y, 0, p2x, p2y, 0);
            if (pen == 2)
                dashed(g, 0.5);
            else if (pen > 0)
                g->properties().Set(QStringLiteral("PenWidth"), pen);
            break;
        case 2:
        case 9:
            g = layer->AddRectangle(p1x, p1y, x0 + r.x1 + r.x2, off + y0 + r.y2);
            if (pen == 2)
                dashed(g, 0.2);
            if (r.tipo == 9) {
                const QString pattern = HatchPatternName(pen);
                const double brushScale = (m_offer ? qint16(m_offer->GetNetBaseAt(99)) : 0) / 7.0;
                g->properties().Set(QStringLiteral("BrushStyle"), pattern);
                g->properties().Set(QStringLiteral("BrushScale"), brushScale);
                // The hatch fills the rectangle's boundary.
                GraphicPtr hatch = d.graphics().Add(Kind::Hatch);
                for (const Vertex &v : g->vertices())
                    hatch->AddVertex(v.x, v.y, v.z);
                hatch->closed = true;
                hatch->properties().Set(QStringLiteral("Layer"), layerName);
                hatch->properties().Set(QStringLiteral("BrushStyle"), pattern);
                hatch->properties().Set(QStringLiteral("BrushScale"), brushScale);
                hatch->properties().Set(QStringLiteral("PenColor"), i32(-3));
                setSection(hatch, r);
            }
            break;
        case 3:
            g = layer->AddCircle(p1x, p1y, p2x, p2y);
            break;
        case 8:
            g = layer->AddTurnedSquare(p1x, off + y0 + r.y2, p2x, off + y0 + r.y1, r.valoreC);
            break;
        case 13:
            g = layer->AddEllipseInBox(p1x, p1y, p2x, p2y);
            break;
        case 10: {
            const double w = pen;
            g = AddDoubleLine(x0 + r.x1, off + y0 + r.y1 + w / 2, x0 + r.x2, off + y0 + r.y2 + w / 2, w,
                              QStringLiteral("int"));
            if (g) {
                g->properties().Set(QStringLiteral("$DLINECS"), i16(1));
                g->properties().Set(QStringLiteral("$DLINECE"), i16(1));
            }
            break;
        }
        case 4: {
            const GraphicPtr dim = r.x1 == r.x2
                ? AddVerticalDimension(ax, ay, bx, by, int(pen), scale, layerName, r.testo14)
                : AddHorizontalDimension(ax, ay, bx, by, int(pen), scale, layerName, r.testo14);
            setSection(dim, r);
            return {};
        }
        case 5: {
            const double x = x0 + r.x1;
            setSection(AddVerticalDimension(x, y0 + r.y2, x, y0 + r.y1, int(pen), scale, layerName, r.testo14), r);
            setSection(AddVerticalDimension(x, y0 + r.x2, x, y0 + r.y1, int(pen), r.d9, layerName, r.testo14), r);
            if (r.y2 != r.valoreC)
                setSection(AddVerticalDimension(x, y0 + r.y2, x, y0 + r.valoreC, int(pen), r.d10, layerName,
                                                r.testo14),
                           r);
            return {};
        }
        case 6:
            setSection(AddVerticalDimension(ax, ay, bx, by, int(pen), scale, layerName, r.testo14), r);
            return {};
        case 7:
            setSection(AddHorizontalDimension(ax, ay, bx, by, int(pen), scale, layerName, r.testo14), r);
            return {};
        case 12:
            setSection(AddTopDimension(ax, ay, bx, by, int(pen), scale, layerName, r.testo14), r);
            return {};
        case 11:
            AddLeader(ax, ay, bx, by, r.testo13, pen, qint16(scale), layerName);
            return {};
        case 14:
            // A text: its height in the first value; an empty text draws nothing.
            if (r.testo13.isEmpty() || !(pen > 0))
                return {};
            g = layer->AddText(r.testo13, p1x, p1y, pen);
            break;
        default:
            return {};
        }
        if (!g)
            return {};
        g->properties().Set(QStringLiteral("PenColor"), i32(-3));
        // A line with a pen code keeps it: dashed lines their own width,
        // the others that code as width.
        if (!(r.tipo == 1 && pen > 0))
            g->properties().Set(QStringLiteral("PenWidth"), i32(-3));
        setSection(g, r);
        return g;
    } catch (const CadError &) {
        showMessage(UserText(kLayerNotFoundText, QStringLiteral("Layer %1 non trovato")).arg(layerName));
        return {};
    }
}
