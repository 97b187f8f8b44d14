#include "cad/CompositePicture.h"

#include <QLocale>

#include <cmath>

namespace qv::cad {

namespace {

// A dimension setting: the graphic's own property, else the drawing's,
// else the default. Values that are not finite numbers give the default.
double setting(const Graphic &g, const Drawing &d, const char *name, double fallback)
{
    const QString key = QString::fromLatin1(name);
    QVariant v = g.properties().Value(key);
    if (!v.isValid())
        v = d.properties().Value(key);
    bool ok = false;
    const double x = v.toDouble(&ok);
    return ok && std::isfinite(x) ? x : fallback;
}

QPointF pt(const Vertex &v) { return {v.x, v.y}; }

double length(const QPointF &p) { return std::hypot(p.x(), p.y()); }

QPointF unit(const QPointF &p)
{
    const double l = length(p);
    return l > 0.0 ? p / l : QPointF(1.0, 0.0);
}

// A filled arrow head with its tip at `tip`, pointing along `dir` (a unit
// vector), `size` long and a third of it wide.
QPolygonF arrow(const QPointF &tip, const QPointF &dir, double size)
{
    const QPointF back = tip - dir * size;
    const QPointF n(-dir.y(), dir.x());
    const double half = size / 6.0;
    return QPolygonF({tip, back + n * half, back - n * half, tip});
}

// The dimension's value as its text shows it: whole millimetres ("$DIMZIN"
// suppresses the zeros of the decimals that are not shown), no thousands
// separator.
QString wholeNumber(double v)
{
    const double r = std::round(v);
    return QString::number(r == 0.0 ? 0.0 : r, 'f', 0);
}

// The text shown by a dimension or a leader: "$DIMVALUE" when set (a number
// shown whole, a text as it is), else the measured value; "$DIMPREFIX" ahead.
QString dimensionText(const Graphic &g, double measured)
{
    QString text;
    const QVariant v = g.properties().Value(QStringLiteral("$DIMVALUE"));
    if (v.isValid() && v.typeId() == QMetaType::QString && !v.toString().isEmpty())
        text = v.toString();
    else if (v.isValid() && v.typeId() != QMetaType::QString && v.canConvert<double>())
        text = wholeNumber(v.toDouble());
    else
        text = wholeNumber(measured);
    return g.properties().Value(QStringLiteral("$DIMPREFIX")).toString() + text;
}

// The angle a text standing along `dir` is written at: never upside down.
double readableAngle(const QPointF &dir)
{
    double a = std::atan2(dir.y(), dir.x());
    if (a > M_PI / 2 + 1e-9)
        a -= M_PI;
    else if (a <= -M_PI / 2 + 1e-9)
        a += M_PI;
    return a;
}

void dimensionPicture(const Graphic &g, const Drawing &d, CompositePicture &pic)
{
    const auto &v = g.vertices();
    if (v.size() < 2)
        return;
    // The drawing operations give six vertices: the measured points second
    // and third, the line's location fourth. Fewer are the two points and,
    // when given, the location (else the line runs through the points).
    QPointF p1 = pt(v[0]), p2 = pt(v[1]), loc = v.size() > 2 ? pt(v[2]) : p1;
    Vertex locVertex = v.size() > 2 ? v[2] : v[0];
    if (v.size() >= 4) {
        p1 = pt(v[1]);
        p2 = pt(v[2]);
        loc = pt(v[3]);
        locVertex = v[3];
    }
    const double eps = 1e-9;
    // Which way the dimension measures: the location point of a horizontal
    // dimension stands above or below the second point, that of a vertical
    // one beside it; any other is aligned with its points. The aligned
    // operations mark their location with z 1.
    const bool sameX = std::fabs(loc.x() - p2.x()) < eps, sameY = std::fabs(loc.y() - p2.y()) < eps;
    QPointF dir;
    if (locVertex.z == 1.0 || v.size() < 4 || sameX == sameY)
        pic.aligned = true;
    else if (sameX && std::fabs(p2.x() - p1.x()) > eps)
        dir = QPointF(1.0, 0.0);
    else if (sameY && std::fabs(p2.y() - p1.y()) > eps)
        dir = QPointF(0.0, 1.0);
    else
        pic.aligned = true;  // a projection that measures nothing: along the points
    if (pic.aligned)
        dir = unit(p2 - p1);
    if (pic.aligned && length(p2 - p1) < eps)
        dir = QPointF(1.0, 0.0);
    const QPointF n(-dir.y(), dir.x());

    // The dimension line runs along dir through the location point; each
    // measured point's extension line meets it square.
    auto onLine = [&](const QPointF &p) {
        const double t = QPointF::dotProduct(p - loc, n);
        return p - n * t;
    };
    const QPointF a = onLine(p1), b = onLine(p2);
    const double asz = setting(g, d, "$DIMASZ", 2.5);
    const double txt = setting(g, d, "$DIMTXT", 2.5);
    const double gap = setting(g, d, "$DIMGAP", 0.625);
    const double tad = setting(g, d, "$DIMTAD", 0.0);
    const double exe = asz * 0.5;  // how far the extension lines pass the dimension line
    const double lfac = setting(g, d, "$DIMLFAC", 1.0);

    pic.first = p1;
    pic.second = p2;
    pic.location = loc;
    pic.angle = std::atan2(dir.y(), dir.x());
    pic.measured = std::fabs(QPointF::dotProduct(p2 - p1, dir));

    for (const QPointF &p : {p1, p2}) {
        const QPointF foot = onLine(p);
        const QPointF out = foot - p;
        if (length(out) > eps)
            pic.lines.append(QLineF(p, foot + unit(out) * exe));
    }
    pic.lines.append(QLineF(a, b));
    if (length(b - a) > eps && asz > 0.0) {
        const QPointF ab = unit(b - a);
        pic.solids.append(arrow(a, -ab, asz));
        pic.solids.append(arrow(b, ab, asz));
    }

    CompositePicture::Text t;
    pic.lengthFactor = lfac > 0.0 ? lfac : 1.0;
    t.text = dimensionText(g, pic.measured * pic.lengthFactor);
    t.height = txt;
    t.angle = readableAngle(dir);
    const QPointF up(-std::sin(t.angle), std::cos(t.angle));
    const QPointF mid = (a + b) * 0.5;
    // Above the line by the gap, or its middle on the line.
    t.position = tad != 0.0 ? mid + up * gap : mid - up * (txt * 0.5);
    pic.texts.append(t);
}

void leaderPicture(const Graphic &g, const Drawing &d, CompositePicture &pic)
{
    const auto &v = g.vertices();
    if (v.size() < 2)
        return;
    // From the arrow's point (the third vertex) by the elbow (the fourth) to
    // the text's end (the first); two vertices are the arrow's point and the
    // text's end.
    QList<QPointF> path;
    if (v.size() == 2) {
        path = {pt(v[0]), pt(v[1])};
    } else {
        path.append(pt(v[2]));
        if (v.size() > 3)
            path.append(pt(v[3]));
        path.append(pt(v[0]));
    }
    QList<QPointF> clean;
    for (const QPointF &p : path)
        if (clean.isEmpty() || length(p - clean.last()) > 1e-9)
            clean.append(p);
    for (int i = 1; i < clean.size(); ++i)
        pic.lines.append(QLineF(clean[i - 1], clean[i]));
    const double asz = setting(g, d, "$DIMASZ", 2.5);
    if (clean.size() > 1 && asz > 0.0)
        pic.solids.append(arrow(clean[0], unit(clean[0] - clean[1]), asz));

    const QString text = g.properties().Value(QStringLiteral("$DIMVALUE")).toString();
    if (text.isEmpty())
        return;
    CompositePicture::Text t;
    t.text = text;
    t.height = setting(g, d, "$DIMTXT", 2.5);
    const double gap = setting(g, d, "$DIMGAP", 0.625);
    const QPointF end = clean.last();
    // Beyond the text end, in the way the leader runs from its arrow.
    const QPointF last = clean.size() > 1 ? end - clean.first() : QPointF(0.0, 1.0);
    if (std::fabs(last.y()) >= std::fabs(last.x()))
        t.position = last.y() >= 0.0 ? end + QPointF(0.0, gap) : end - QPointF(0.0, gap + t.height);
    else
        t.position = end + QPointF((last.x() >= 0.0 ? 1.0 : -1.0) * (gap + 0.3 * t.height * text.size()),
                                   -0.5 * t.height);
    pic.texts.append(t);
}

void doubleLinePicture(const Graphic &g, const Drawing &, CompositePicture &pic)
{
    const auto &v = g.vertices();
    if (v.size() < 2)
        return;
    const QPointF p1 = pt(v[0]), p2 = pt(v[1]);
    const double w = g.properties().Value(QStringLiteral("$DLINEWID"), 0.0).toDouble();
    const int align = g.properties().Value(QStringLiteral("$DLINEALG"), 0).toInt();
    QPointF dir = p2 - p1;
    if (length(dir) < 1e-9)
        return;
    dir = unit(dir);
    const QPointF n(-dir.y(), dir.x());
    // Centred (0), or standing on the left (1) or the right (2) of the path.
    double lo = -0.5 * w, hi = 0.5 * w;
    if (align == 1) {
        lo = 0.0;
        hi = w;
    } else if (align == 2) {
        lo = -w;
        hi = 0.0;
    }
    const QLineF a(p1 + n * lo, p2 + n * lo), b(p1 + n * hi, p2 + n * hi);
    pic.lines.append(a);
    pic.lines.append(b);
    if (g.properties().Value(QStringLiteral("$DLINECS")).toInt() == 1)
        pic.lines.append(QLineF(a.p1(), b.p1()));
    if (g.properties().Value(QStringLiteral("$DLINECE")).toInt() == 1)
        pic.lines.append(QLineF(a.p2(), b.p2()));
}

} // namespace

CompositePicture compositePicture(const Graphic &graphic, const Drawing &drawing)
{
    CompositePicture pic;
    switch (graphic.kind()) {
    case Kind::Dimension:
        dimensionPicture(graphic, drawing, pic);
        break;
    case Kind::Leader:
        leaderPicture(graphic, drawing, pic);
        break;
    case Kind::DoubleLine:
        doubleLinePicture(graphic, drawing, pic);
        break;
    default:
        break;
    }
    return pic;
}

} // namespace qv::cad
