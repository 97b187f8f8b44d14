// Writes the installation's drawings (the template of the production
// drawing, block libraries) as DXF files from their JSON sources:
//
//   qv-cadlib <source.json> <target.dxf>
//
// A source holds the drawing's layers, its dimension settings, its blocks and
// its graphics:
//   {
//     "properties": { "$DIMTXT": 2.5, ... },
//     "layers": [ { "name": "quote", "color": 3, "off": false, "linetype": "CONTINUOUS" }, ... ],
//     "blocks": [ { "name": "SX", "base": [0, 0], "graphics": [ ... ] }, ... ],
//     "graphics": [ ... ]
//   }
// A graphic: { "kind": "line", "from": [x, y], "to": [x, y] },
//   { "kind": "rectangle", "from": [x, y], "to": [x, y] },
//   { "kind": "polyline", "points": [[x, y], ...], "closed": true },
//   { "kind": "circle", "centre": [x, y], "radius": r },
//   { "kind": "arc", "centre": [x, y], "radius": r, "start": degrees, "end": degrees },
//   { "kind": "text", "at": [x, y], "height": h, "text": "...", "rotation": degrees },
//   { "kind": "insert", "block": "SX", "at": [x, y], "scale": [sx, sy], "rotation": degrees };
// each may give "layer" and "properties" (names and values: whole numbers
// are written as 32-bit integers, others as doubles, texts as texts). A text
// with the property "Info" holding a value code ("/v1", ...) is an attribute
// definition of the file.

#include "cad/CadModel.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>
#include <cstdio>

using namespace qv::cad;

namespace {

[[noreturn]] void fail(const QString &text)
{
    std::fprintf(stderr, "qv-cadlib: %s\n", qPrintable(text));
    std::exit(1);
}

QPointF point(const QJsonValue &v, const QString &what)
{
    const QJsonArray a = v.toArray();
    if (a.size() < 2 || !a[0].isDouble() || !a[1].isDouble())
        fail(QStringLiteral("%1: a point [x, y] is wanted").arg(what));
    return {a[0].toDouble(), a[1].toDouble()};
}

QVariant value(const QJsonValue &v)
{
    if (v.isDouble()) {
        const double d = v.toDouble();
        if (d == std::floor(d) && std::fabs(d) < 2147483647.0)
            return int(d);
        return d;
    }
    if (v.isBool())
        return int(v.toBool());
    return v.toString();
}

void properties(Properties &p, const QJsonObject &o)
{
    for (auto it = o.begin(); it != o.end(); ++it)
        p.Set(it.key(), value(it.value()));
}

GraphicPtr graphic(Graphics &gs, const QJsonObject &o, const QString &where)
{
    const QString kind = o.value(QStringLiteral("kind")).toString();
    GraphicPtr g;
    if (kind == QLatin1String("line")) {
        const QPointF a = point(o["from"], where), b = point(o["to"], where);
        g = gs.AddLine(a.x(), a.y(), 0, b.x(), b.y(), 0);
    } else if (kind == QLatin1String("rectangle")) {
        const QPointF a = point(o["from"], where), b = point(o["to"], where);
        g = gs.AddRectangle(a.x(), a.y(), b.x(), b.y());
    } else if (kind == QLatin1String("polyline")) {
        g = gs.Add(Kind::Polyline);
        for (const QJsonValue &p : o["points"].toArray()) {
            const QPointF q = point(p, where);
            g->AddVertex(q.x(), q.y(), 0);
        }
        g->closed = o["closed"].toBool();
    } else if (kind == QLatin1String("circle") || kind == QLatin1String("arc")) {
        const QPointF c = point(o["centre"], where);
        g = gs.Add(kind == QLatin1String("circle") ? Kind::Circle : Kind::Arc);
        g->AddVertex(c.x(), c.y(), 0);
        g->radius = o["radius"].toDouble();
        g->startAngle = o["start"].toDouble() * M_PI / 180.0;
        g->endAngle = o["end"].toDouble() * M_PI / 180.0;
    } else if (kind == QLatin1String("text")) {
        const QPointF a = point(o["at"], where);
        g = gs.AddText(o["text"].toString(), a.x(), a.y(), o["height"].toDouble(2.5));
        g->rotation = o["rotation"].toDouble() * M_PI / 180.0;
    } else if (kind == QLatin1String("insert")) {
        const QPointF a = point(o["at"], where);
        const QJsonArray s = o["scale"].toArray();
        g = gs.AddBlockInsert(o["block"].toString(), a.x(), a.y(), 0, s.size() > 0 ? s[0].toDouble() : 1.0,
                              s.size() > 1 ? s[1].toDouble() : 1.0, o["rotation"].toDouble() * M_PI / 180.0);
    } else {
        fail(QStringLiteral("%1: unknown kind \"%2\"").arg(where, kind));
    }
    if (o.contains(QStringLiteral("layer")))
        g->SetLayer(o["layer"].toString());
    properties(g->properties(), o["properties"].toObject());
    return g;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: qv-cadlib <source.json> <target.dxf>\n");
        return 2;
    }
    QFile file(args[1]);
    if (!file.open(QIODevice::ReadOnly))
        fail(QStringLiteral("%1: %2").arg(args[1], file.errorString()));
    QJsonParseError error;
    const QJsonObject source = QJsonDocument::fromJson(file.readAll(), &error).object();
    if (error.error != QJsonParseError::NoError)
        fail(QStringLiteral("%1: %2 at %3").arg(args[1], error.errorString()).arg(error.offset));

    Application cad;
    DrawingPtr d = cad.drawings().Add();
    try {
        properties(d->properties(), source["properties"].toObject());
        for (const QJsonValue &v : source["layers"].toArray()) {
            const QJsonObject o = v.toObject();
            LayerPtr l = d->layers().Add(o["name"].toString());
            l->color = o["color"].toInt(7);
            l->SetOff(o["off"].toBool());
            if (o.contains(QStringLiteral("linetype")))
                l->linetype = o["linetype"].toString();
        }
        for (const QJsonValue &v : source["blocks"].toArray()) {
            const QJsonObject o = v.toObject();
            BlockPtr b = d->blocks().Create(o["name"].toString());
            if (o.contains(QStringLiteral("base"))) {
                const QPointF base = point(o["base"], b->Name());
                b->baseX = base.x();
                b->baseY = base.y();
            }
            for (const QJsonValue &g : o["graphics"].toArray())
                graphic(b->graphics(), g.toObject(), b->Name());
        }
        int n = 0;
        for (const QJsonValue &g : source["graphics"].toArray())
            graphic(d->graphics(), g.toObject(), QStringLiteral("graphic %1").arg(++n));
        d->SaveAs(args[2]);
    } catch (const CadError &e) {
        fail(QStringLiteral("%1: %2").arg(args[1], e.text()));
    }
    return 0;
}
