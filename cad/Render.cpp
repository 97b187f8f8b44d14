/*
 * Paints a drawing through a QPainter: the background is filled first, then a Renderer walks the
 * graphics in list order, so later ones cover earlier ones. A graphic is checked against its layer
 * and the visible part of the world before its pen is worked out and its shape drawn. Points go
 * from world to screen through the view, while lengths are divided by the world units per pixel.
 * Groups and block insertions recurse into their parts, and an insertion hands its layer down to
 * them.
 */
#include "cad/Render.h"
#include "cad/CompositePicture.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace qv::cad {

namespace {

// The AutoCAD colour index as a colour; 7 (and anything unknown) is the
// colour that stands out on the background.
QColor aciColor(int c, const QColor &foreground)
{
    switch (c) {
    case 1: return QColor(255, 0, 0);
    case 2: return QColor(255, 255, 0);
    case 3: return QColor(0, 255, 0);
    case 4: return QColor(0, 255, 255);
    case 5: return QColor(0, 0, 255);
    case 6: return QColor(255, 0, 255);
    case 8: return QColor(128, 128, 128);
    case 9: return QColor(192, 192, 192);
    default: break;
    }
    if (c >= 10 && c <= 249) {
        // Hues in steps of 15 degrees; the last digit gives lightness and
        // saturation.
        const int hue = ((c - 10) / 10) * 15;
        // Indexed by the last digit; odd digits also halve the saturation. Colour 34 gives hue
        // ((34 - 10) / 10) * 15 = 30, full saturation and value 0.6.
        static const double value[] = {1.0, 1.0, 0.8, 0.8, 0.6, 0.6, 0.5, 0.5, 0.3, 0.3};
        const int i = c % 10;
        return QColor::fromHsvF(hue / 360.0, (i % 2) ? 0.5 : 1.0, value[i]);
    }
    // A grey ramp from 0.2 at 250 up to 1.0 at 255.
    if (c >= 250 && c <= 255)
        return QColor::fromRgbF(0.2 + 0.16 * (c - 250), 0.2 + 0.16 * (c - 250), 0.2 + 0.16 * (c - 250));
    return foreground;
}

class Renderer {
public:
    // The view's drawing is dereferenced here, so it must not be null; render() tests that first.
    // A scale that is not positive becomes 1.0, which keeps the later divisions by m_upp valid.
    Renderer(QPainter &p, const View &v, const QColor &bg)
        : m_p(p), m_view(v), m_d(*v.drawing()), m_upp(v.camera().unitsPerPixel > 0.0 ? v.camera().unitsPerPixel : 1.0)
    {
        m_fg = bg.lightness() < 128 ? QColor(Qt::white) : QColor(Qt::black);
        // Two opposite screen corners are enough: the box sorts out minimum and maximum, whichever
        // way the y axis runs.
        const QPointF a = v.ScreenToWorld(QPointF(0, 0)), b = v.ScreenToWorld(QPointF(v.Width(), v.Height()));
        m_world.add(a.x(), a.y());
        m_world.add(b.x(), b.y());
        m_font = QFont(QStringLiteral("DejaVu Sans"));
        m_font.setStyleHint(QFont::SansSerif);
        // One font of fixed size serves every text; text() scales the painter instead of making a
        // font per height.
        m_font.setPixelSize(100);
        const QFontMetricsF fm(m_font);
        m_capHeight = fm.capHeight() > 0.0 ? fm.capHeight() : 72.0;
        for (int i = 0; i < m_d.layers().Count(); ++i) {
            const LayerPtr l = m_d.layers().Item(i);
            // The map holds plain pointers, so the drawing must keep its layers alive while this
            // object is in use.
            m_layers.insert(l->Name(), l.get());
        }
    }

    void run()
    {
        for (const GraphicPtr &g : m_d.graphics().list())
            graphic(*g, nullptr);
    }

private:
    struct Pen {
        QColor color;
        double width = 1.0;
        bool dashed = false;
    };

    QPointF s(double x, double y) const { return m_view.WorldToScreen(x, y); }
    QPointF s(const QPointF &p) const { return m_view.WorldToScreen(p.x(), p.y()); }

    // The margin is in world units. An invalid box counts as not visible, so a graphic without
    // extent is skipped.
    bool visible(const Box &b, double margin) const
    {
        if (!b.valid)
            return false;
        return b.maxX + margin >= m_world.minX && b.minX - margin <= m_world.maxX &&
               b.maxY + margin >= m_world.minY && b.minY - margin <= m_world.maxY;
    }

    // May return null when the name is unknown and nothing is inherited; callers have to test for
    // it.
    const Layer *layerOf(const Graphic &g, const Layer *inherited) const
    {
        const QString name = g.Layer();
        const Layer *l = m_layers.value(name, nullptr);
        // Graphics of a block on layer "0" take the insertion's layer.
        if (inherited && (name == QLatin1String("0") || !l))
            return inherited;
        return l;
    }

    Pen penOf(const Graphic &g, const Layer *layer) const
    {
        Pen pen;
        const QVariant c = g.properties().Value(QStringLiteral("PenColor"));
        const int code = c.isValid() ? c.toInt() : -3;
        // The graphic's own colour wins only within 1 to 255. Anything else, including the -3 used
        // for a missing property, falls back to the layer's colour, and without a layer to 7, the
        // foreground.
        pen.color = aciColor(code >= 1 && code <= 255 ? code : (layer ? layer->color : 7), m_fg);
        const double w = g.properties().Value(QStringLiteral("PenWidth"), -3).toDouble();
        // Width in pixels, held between 1 and 8: 0.5 gives about 1.9, 0.1 is raised to 1 and 3 is
        // cut to 8.
        if (w > 0.0 && std::isfinite(w))
            pen.width = std::clamp(w * 96.0 / 25.4, 1.0, 8.0);
        pen.dashed = g.properties().Value(QStringLiteral("PENSTYLE")).toString().compare(
                         QLatin1String("DASHED"), Qt::CaseInsensitive) == 0 ||
                     (layer && layer->linetype.compare(QLatin1String("DASHED"), Qt::CaseInsensitive) == 0);
        return pen;
    }

    void usePen(const Pen &pen)
    {
        QPen qp(pen.color);
        qp.setWidthF(pen.width);
        // A cosmetic pen keeps its width in pixels whatever transform the painter has.
        qp.setCosmetic(true);
        qp.setStyle(pen.dashed ? Qt::DashLine : Qt::SolidLine);
        m_p.setPen(qp);
        // Clearing the brush means that a filled shape must set its own brush after this call.
        m_p.setBrush(Qt::NoBrush);
    }

    // A text written from its left end on its base line, or centred on it.
    void text(const QString &t, double x, double y, double height, double angle, bool centred, const QColor &c)
    {
        const double px = height / m_upp;
        // Text under one pixel high is unreadable and skipped; the negated comparison also catches
        // NaN.
        if (t.isEmpty() || !(px >= 1.0) || !std::isfinite(px))
            return;
        m_p.save();
        m_p.setPen(c);
        m_p.setFont(m_font);
        // The order matters: move to the anchor, turn about it, then scale, so that the text can
        // be drawn around the origin. The angle is negated because Qt turns clockwise for positive
        // values on a screen whose y axis points down.
        m_p.translate(s(x, y));
        m_p.rotate(-angle * 180.0 / M_PI);
        // Height refers to capital letters: 50 pixels with a cap height of 72 gives a scale of
        // about 0.69.
        const double k = px / m_capHeight;
        m_p.scale(k, k);
        double dx = 0.0;
        // Measured in the unscaled font, which matches the painter's coordinates after the
        // scaling.
        if (centred)
            dx = -0.5 * QFontMetricsF(m_font).horizontalAdvance(t);
        m_p.drawText(QPointF(dx, 0.0), t);
        m_p.restore();
    }

    void picture(const CompositePicture &pic, const Pen &pen)
    {
        usePen(pen);
        for (const QLineF &l : pic.lines)
            m_p.drawLine(QLineF(s(l.p1()), s(l.p2())));
        if (!pic.solids.isEmpty()) {
            m_p.setBrush(pen.color);
            for (const QPolygonF &poly : pic.solids) {
                QPolygonF sp;
                for (const QPointF &q : poly)
                    sp << s(q);
                m_p.drawPolygon(sp);
            }
            m_p.setBrush(Qt::NoBrush);
        }
        for (const CompositePicture::Text &t : pic.texts)
            text(t.text, t.position.x(), t.position.y(), t.height, t.angle, true, pen.color);
    }

    void fill(const QList<Vertex> &v, const Graphic &g, const Pen &pen)
    {
        if (v.size() < 3)
            return;
        QPolygonF sp;
        for (const Vertex &q : v)
            sp << s(q.x, q.y);
        const QString name = g.properties().Value(QStringLiteral("BrushStyle")).toString().toUpper();
        Qt::BrushStyle style = Qt::BDiagPattern;
        if (name.isEmpty() || name == QLatin1String("SOLID"))
            style = Qt::SolidPattern;
        else if (name.startsWith(QLatin1String("HONEY")))
            style = Qt::CrossPattern;
        else if (name == QLatin1String("AR-HBONE"))
            style = Qt::DiagCrossPattern;
        QColor c = pen.color;
        // Solid fills are translucent, 90 of 255, so what was painted below still shows through.
        if (style == Qt::SolidPattern)
            c.setAlpha(90);
        m_p.setPen(Qt::NoPen);
        m_p.setBrush(QBrush(c, style));
        m_p.drawPolygon(sp);
        // Sets the pen again and clears the brush, so the second polygon draws just the outline.
        usePen(pen);
        m_p.drawPolygon(sp);
    }

    // Inherited is the layer of the enclosing insertion, or null at the top level.
    void graphic(const Graphic &g, const Layer *inherited)
    {
        const Layer *layer = layerOf(g, inherited);
        // Returning here hides a whole insertion or group, even if its parts lie on layers that
        // are on.
        if (layer && layer->IsOff())
            return;
        const auto &v = g.vertices();
        const double margin = 2.0 * m_upp;
        switch (g.kind()) {
        case Kind::Group:
            // Members get the inherited layer, not the group's own, so a group does not affect
            // layer "0".
            for (const GraphicPtr &m : g.members())
                graphic(*m, inherited);
            return;
        case Kind::BlockInsert: {
            // Blocks inserted in blocks, but not a block inside itself.
            const QString key = g.blockName.toUpper();
            // If A contains B and B contains A, the second A stops here. The key is removed after
            // painting, so two insertions of B side by side are both drawn.
            if (m_open.contains(key))
                return;
            const QList<GraphicPtr> parts = g.InsertedGraphics();
            Box box;
            for (const GraphicPtr &p : parts)
                box.add(p->BoundingBox());
            for (const Attribute &a : g.attributes)
                box.add(a.x, a.y);
            // Attributes add just their anchor points to the box, so 100 extra pixels allow for
            // the extent of their text.
            if (!visible(box, margin + 100.0 * m_upp))
                return;
            m_open.append(key);
            for (const GraphicPtr &p : parts)
                graphic(*p, layer);
            m_open.removeLast();
            for (const Attribute &a : g.attributes) {
                // Attributes do not pass through graphic(), so their layer test and the layer "0"
                // rule are repeated here.
                const Layer *al = m_layers.value(a.layer, nullptr);
                if (al && al->IsOff())
                    continue;
                text(a.value, a.x, a.y, a.height, a.rotation, false,
                     aciColor(al && a.layer != QLatin1String("0") ? al->color : (layer ? layer->color : 7), m_fg));
            }
            return;
        }
        case Kind::Dimension:
        case Kind::Leader:
        case Kind::DoubleLine: {
            Box box;
            for (const Vertex &q : v)
                box.add(q.x, q.y);
            // The graphic's own value comes before the drawing's, and 2.5 is the last resort.
            const double txt = g.properties().Value(QStringLiteral("$DIMTXT"),
                                                    m_d.properties().Value(QStringLiteral("$DIMTXT"), 2.5)).toDouble();
            const double w = g.properties().Value(QStringLiteral("$DLINEWID"), 0.0).toDouble();
            // The box covers the vertices alone; the margin makes room for line width and text. A
            // text size of 2.5 adds 30 units.
            if (!visible(box, margin + std::fabs(w) + 12.0 * std::fabs(txt)))
                return;
            picture(compositePicture(g, m_d), penOf(g, layer));
            return;
        }
        default:
            break;
        }
        if (!visible(g.BoundingBox(), margin))
            return;
        const Pen pen = penOf(g, layer);
        usePen(pen);
        switch (g.kind()) {
        case Kind::Line:
            if (v.size() >= 2)
                m_p.drawLine(QLineF(s(v[0].x, v[0].y), s(v[1].x, v[1].y)));
            break;
        case Kind::Polyline:
        case Kind::Rectangle: {
            const bool closed = g.closed || g.kind() == Kind::Rectangle;
            // A blank brush style leaves a closed shape unfilled, whereas a hatch without a style
            // is filled solid.
            if (closed && !g.properties().Value(QStringLiteral("BrushStyle")).toString().trimmed().isEmpty()) {
                fill(v, g, pen);
                break;
            }
            QPolygonF sp;
            for (const Vertex &q : v)
                sp << s(q.x, q.y);
            if (closed)
                m_p.drawPolygon(sp);
            else
                m_p.drawPolyline(sp);
            break;
        }
        case Kind::Circle:
            if (!v.isEmpty())
                m_p.drawEllipse(s(v[0].x, v[0].y), g.radius / m_upp, g.radius / m_upp);
            break;
        case Kind::Arc: {
            if (v.isEmpty())
                break;
            const double r = g.radius / m_upp;
            const QPointF c = s(v[0].x, v[0].y);
            // From 270 to 90 degrees the difference is -180, which becomes a span of 180. Equal
            // angles give a full circle.
            double span = std::fmod(g.endAngle - g.startAngle, 2 * M_PI);
            if (span <= 0.0)
                span += 2 * M_PI;
            // Qt takes arc angles in sixteenths of a degree, counterclockwise from three o'clock,
            // so 90 degrees is 1440.
            m_p.drawArc(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), int(std::lround(g.startAngle * 180 / M_PI * 16)),
                        int(std::lround(span * 180 / M_PI * 16)));
            break;
        }
        case Kind::Ellipse: {
            if (v.isEmpty())
                break;
            double t0 = g.startAngle, t1 = g.endAngle;
            if (t1 <= t0)
                t1 += 2 * M_PI;
            // The curve is drawn as 72 straight pieces, 5 degrees of parameter each for a full
            // ellipse.
            const int n = 72;
            QPolygonF sp;
            for (int i = 0; i <= n; ++i) {
                const double t = t0 + (t1 - t0) * i / n;
                // The minor axis is the major one turned by a quarter and multiplied by the ratio.
                // With major (4, 0) and ratio 0.5, t = 0 gives (4, 0) from the centre and a
                // quarter turn gives (0, 2).
                const double x = v[0].x + g.majorX * std::cos(t) - g.majorY * g.ratio * std::sin(t);
                const double y = v[0].y + g.majorY * std::cos(t) + g.majorX * g.ratio * std::sin(t);
                sp << s(x, y);
            }
            m_p.drawPolyline(sp);
            break;
        }
        case Kind::Text:
            if (!v.isEmpty())
                text(g.text, v[0].x, v[0].y, g.height, g.rotation, false, pen.color);
            break;
        case Kind::Hatch:
            fill(v, g, pen);
            break;
        case Kind::Solid: {
            if (v.size() < 3)
                break;
            QPolygonF sp;
            for (const Vertex &q : v)
                sp << s(q.x, q.y);
            // Opaque, unlike fill(). The brush stays set until usePen() clears it for a later
            // graphic.
            m_p.setBrush(pen.color);
            m_p.drawPolygon(sp);
            break;
        }
        case Kind::Point:
            if (!v.isEmpty())
                m_p.drawPoint(s(v[0].x, v[0].y));
            break;
        default:
            break;
        }
    }

    QPainter &m_p;
    const View &m_view;
    const Drawing &m_d;
    // World units per screen pixel, above zero.
    double m_upp;
    QColor m_fg;
    // The visible part of the world, which visible() tests against.
    Box m_world;
    QFont m_font;
    // Height of a capital letter in m_font at its fixed size.
    double m_capHeight = 72.0;
    QStringList m_open;  // the blocks being painted, outermost first
    QHash<QString, const Layer *> m_layers;
};

} // namespace

void render(QPainter &painter, const View &view, const QColor &background)
{
    // The background is painted even when the view has no drawing.
    painter.fillRect(0, 0, view.Width(), view.Height(), background);
    if (!view.drawing())
        return;
    // The renderer changes pen and brush as it goes; the caller gets its painter state back
    // afterwards.
    painter.save();
    Renderer(painter, view, background).run();
    painter.restore();
}

} // namespace qv::cad
