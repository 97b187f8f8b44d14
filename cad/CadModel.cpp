/*
 * Holds a drawing in memory: graphics in collections, layers, named blocks, a selection and views,
 * all reached from an Application through its open drawings. Graphics are shared pointers that
 * carry a plain back pointer to their drawing, through which they find blocks and report their
 * selection. New graphics enter through a collection, which sets that pointer, or through a Layer,
 * which also stamps its name on them. Geometry changes other than plain moves are expressed as a
 * matrix and handled by Graphic::Transform; block insertions are resolved by copying the block's
 * graphics and transforming the copies. Failed lookups by index throw, while many lookups by name
 * return null.
 */
#include "cad/CadModel.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace qv::cad {

// --- errors and small types ---------------------------------------------------

CadError::CadError(int code, const QString &text)
    : std::runtime_error(text.toStdString()), m_code(code), m_text(text)
{
}

CadError CadError::invalidPointer(const QString &what)
{
    return CadError(InvalidPointer, QStringLiteral("Puntatore non valido: %1").arg(what));
}

// Cuts the tag out of an "Info" text: from the first "/v" or "/d", whichever comes earlier, up to
// the next blank. "/dA /vB" gives "/dA", and "Code /v12 x" gives "/v12". A text without either
// marker is returned whole.
QString attributeTag(const QString &info)
{
    qsizetype p = info.indexOf(QLatin1String("/v"));
    const qsizetype d = info.indexOf(QLatin1String("/d"));
    if (p < 0 || (d >= 0 && d < p))
        p = d;
    if (p < 0)
        return info;
    QString tag = info.mid(p);
    const qsizetype blank = tag.indexOf(QLatin1Char(' '));
    if (blank >= 0)
        tag.truncate(blank);
    return tag;
}

// "TFT" gives true, false, true and then three times false. A null pointer gives six times false,
// and letters after the sixth are ignored.
std::array<bool, 6> flagsFrom(const char *letters)
{
    std::array<bool, 6> f{};
    for (int i = 0; i < 6 && letters && letters[i]; ++i)
        f[size_t(i)] = letters[i] == 'T';
    return f;
}

void Box::add(double x, double y)
{
    // The first point sets all four limits. Without this the box would also take in whatever the
    // limits held while it was empty.
    if (!valid) {
        minX = maxX = x;
        minY = maxY = y;
        valid = true;
        return;
    }
    minX = std::min(minX, x);
    maxX = std::max(maxX, x);
    minY = std::min(minY, y);
    maxY = std::max(maxY, y);
}

void Box::add(const Box &other)
{
    // An empty box has no meaningful limits, so adding it must change nothing.
    if (!other.valid)
        return;
    add(other.minX, other.minY);
    add(other.maxX, other.maxY);
}

// The sixteen values are read row by row, so value 12 lands in m[3][0], the shift along x.
void Matrix::Set(const std::array<double, 16> &v)
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            m[r][c] = v[size_t(r * 4 + c)];
}

void Matrix::apply(double &x, double &y, double &z) const
{
    // Points are row vectors multiplied from the left, with the shift in row 3. All three results
    // are computed before any is stored, because each needs the old x, y and z.
    const double nx = x * m[0][0] + y * m[1][0] + z * m[2][0] + m[3][0];
    const double ny = x * m[0][1] + y * m[1][1] + z * m[2][1] + m[3][1];
    const double nz = x * m[0][2] + y * m[1][2] + z * m[2][2] + m[3][2];
    x = nx;
    y = ny;
    z = nz;
}

// --- properties ------------------------------------------------------------------

bool Properties::Has(const QString &name) const
{
    return std::any_of(m_items.begin(), m_items.end(), [&](const auto &p) { return p.first == name; });
}

QVariant Properties::Value(const QString &name, const QVariant &fallback) const
{
    for (const auto &p : m_items)
        if (p.first == name)
            return p.second;
    return fallback;
}

// Unlike Value, this throws for an unknown name. The reference points into the list, so it must
// not be kept across a Set that adds a property or a Remove.
QVariant &Properties::Item(const QString &name)
{
    // Found through const first: the list is taken for writing only for the
    // value given back.
    const auto &items = std::as_const(m_items);
    for (qsizetype i = 0; i < items.size(); ++i)
        if (items[i].first == name)
            return m_items[i].second;
    throw CadError::invalidPointer(QStringLiteral("proprietà %1").arg(name));
}

void Properties::Set(const QString &name, const QVariant &value)
{
    const auto &items = std::as_const(m_items);
    // A known name keeps its place and a new one goes to the end, so Names() lists the properties
    // in the order in which they were first set.
    for (qsizetype i = 0; i < items.size(); ++i)
        if (items[i].first == name) {
            m_items[i].second = value;
            return;
        }
    m_items.append({name, value});
}

bool Properties::Remove(const QString &name)
{
    for (int i = 0; i < m_items.size(); ++i)
        if (m_items[i].first == name) {
            m_items.removeAt(i);
            return true;
        }
    return false;
}

QStringList Properties::Names() const
{
    QStringList out;
    for (const auto &p : m_items)
        out << p.first;
    return out;
}

// --- graphic ---------------------------------------------------------------------

Graphic::Graphic(Kind kind) : m_kind(kind) {}

int Graphic::TypeCode() const
{
    switch (m_kind) {
    case Kind::Text: return 6;
    case Kind::Dimension: return 11;
    default: return 0;
    }
}

QString Graphic::ClassName() const
{
    switch (m_kind) {
    case Kind::Line: return QStringLiteral("Line");
    case Kind::Polyline: return QStringLiteral("Polyline");
    case Kind::Rectangle: return QStringLiteral("Rectangle");
    case Kind::Circle: return QStringLiteral("Circle");
    case Kind::Arc: return QStringLiteral("Arc");
    case Kind::Ellipse: return QStringLiteral("Elliptical arc");
    case Kind::Text: return QStringLiteral("Text");
    case Kind::BlockInsert: return QStringLiteral("Block insertion");
    case Kind::Dimension: return QStringLiteral("TCW25DimLin");
    case Kind::Leader: return QStringLiteral("TCW25DimLead");
    case Kind::DoubleLine: return QStringLiteral("TCW25DblLine");
    case Kind::Hatch: return QStringLiteral("Hatch");
    case Kind::Solid: return QStringLiteral("Solid");
    case Kind::Point: return QStringLiteral("Point");
    case Kind::Group: return QStringLiteral("Group");
    }
    return {};
}

QString Graphic::Layer() const
{
    return m_props.Value(QStringLiteral("Layer"), QStringLiteral("0")).toString();
}

void Graphic::SetLayer(const QString &name)
{
    // Inside a drawing the layer must exist already. A graphic that has no drawing yet accepts any
    // name.
    if (m_drawing && !m_drawing->layers().Item(name))
        throw CadError(CadError::NotFound, QStringLiteral("Layer %1 non trovato").arg(name));
    m_props.Set(QStringLiteral("Layer"), name);
}

void Graphic::AddVertex(double x, double y, double z, const std::array<bool, 6> &flags)
{
    m_vertices.append(Vertex{x, y, z, flags});
}

void Graphic::setDrawing(Drawing *d)
{
    // Members of a group are given the same drawing, so that insertions nested in it can find
    // their blocks.
    m_drawing = d;
    // Read through const: walking an empty list for writing would give it
    // storage of its own.
    for (const auto &m : std::as_const(m_members))
        m->setDrawing(d);
}

namespace {

// The place of a block's graphic in an insertion: base point to origin,
// scale, rotation, then to the insertion point.
Matrix insertMatrix(const Graphic &ins, const Block &block)
{
    const double c = std::cos(ins.rotation), s = std::sin(ins.rotation);
    const double px = ins.vertices().isEmpty() ? 0.0 : ins.vertices()[0].x;
    const double py = ins.vertices().isEmpty() ? 0.0 : ins.vertices()[0].y;
    Matrix m;
    // x' = ((x - bx) sx) c - ((y - by) sy) s + px
    m.m[0][0] = ins.scaleX * c;
    m.m[0][1] = ins.scaleX * s;
    m.m[1][0] = -ins.scaleY * s;
    m.m[1][1] = ins.scaleY * c;
    // The shift takes the block's base point to the insertion point. With base (10, 0), scale 2,
    // no rotation and insertion at (100, 50), the shift in x is 100 - 20 = 80, and the base point
    // lands at 10 * 2 + 80 = 100.
    m.m[3][0] = px - (block.baseX * ins.scaleX * c - block.baseY * ins.scaleY * s);
    m.m[3][1] = py - (block.baseX * ins.scaleX * s + block.baseY * ins.scaleY * c);
    return m;
}

double textWidth(const Graphic &g)
{
    // The width is an estimate without font metrics: five characters of height 10 count as 30
    // wide.
    return 0.6 * g.height * double(g.text.size());
}

// The image of a direction (an angle in radians) under the matrix's linear part.
double mapAngle(const Matrix &mx, double angle)
{
    // A direction is not moved by a shift, so row 3 is left out. The result lies between -pi and
    // pi, whatever range the angle given had.
    const double x = std::cos(angle), y = std::sin(angle);
    const double nx = x * mx.m[0][0] + y * mx.m[1][0];
    const double ny = x * mx.m[0][1] + y * mx.m[1][1];
    return std::atan2(ny, nx);
}

// The box of a text of width w and height h from (x, y), turned by rotation.
Box textBox(double x, double y, double w, double h, double rotation)
{
    Box b;
    const double c = std::cos(rotation), s = std::sin(rotation);
    b.add(x, y);
    b.add(x + w * c, y + w * s);
    b.add(x - h * s, y + h * c);
    b.add(x + w * c - h * s, y + w * s + h * c);
    return b;
}

// The box the graphic would have once transformed by the matrix (as
// Transform leaves it), worked out without a transformed copy where its
// kind's box depends only on its points and sizes.
Box transformedBox(const Graphic &g, const Matrix &mx, Drawing *drawing)
{
    // One factor for sizes that have no direction: the root of the area scale. Scales of 2 and 3
    // give about 2.45. Transform uses the same formula, and the two must stay alike for this box
    // to match the transformed graphic's.
    const double linear = std::sqrt(std::fabs(mx.determinant2d()));
    const auto at = [&mx](const Vertex &v, double &x, double &y) {
        double z = v.z;
        x = v.x;
        y = v.y;
        mx.apply(x, y, z);
    };
    Box b;
    double x = 0.0, y = 0.0;
    switch (g.kind()) {
    case Kind::Circle:
    case Kind::Arc:
        if (!g.vertices().isEmpty()) {
            at(g.vertices()[0], x, y);
            const double r = g.radius * linear;
            b.add(x - r, y - r);
            b.add(x + r, y + r);
        }
        return b;
    case Kind::Text:
        if (!g.vertices().isEmpty()) {
            at(g.vertices()[0], x, y);
            const double h = g.height * linear;
            return textBox(x, y, 0.6 * h * double(g.text.size()), h, mapAngle(mx, g.rotation));
        }
        return b;
    case Kind::Group:
        for (const auto &m : g.members())
            b.add(transformedBox(*m, mx, drawing));
        return b;
    case Kind::Ellipse:
    case Kind::BlockInsert: {
        // These two kinds change more than points and one size, so a copy goes through Transform
        // itself. The copy needs the drawing, because an insertion looks up its block there.
        GraphicPtr d = g.Duplicate();
        d->setDrawing(drawing);
        d->Transform(mx);
        return d->BoundingBox();
    }
    default:
        for (const auto &v : g.vertices()) {
            at(v, x, y);
            b.add(x, y);
        }
        return b;
    }
}

} // namespace

QList<GraphicPtr> Graphic::placedGraphics(const std::function<bool(const Graphic &)> &keep) const
{
    QList<GraphicPtr> out;
    if (m_kind != Kind::BlockInsert || !m_drawing)
        return out;
    const BlockPtr block = m_drawing->blocks().Item(blockName);
    if (!block)
        return out;
    const Matrix m = insertMatrix(*this, *block);
    for (const auto &g : block->graphics().list()) {
        // The filter runs on the block's own graphic, before the copy is made, so rejected
        // graphics cost no duplicate.
        if (!keep(*g))
            continue;
        // The block's graphics are shared by all its insertions. Transforming them in place would
        // move every insertion, hence the copy.
        GraphicPtr d = g->Duplicate();
        d->setDrawing(m_drawing);
        d->Transform(m);
        out.append(d);
    }
    return out;
}

QList<GraphicPtr> Graphic::InsertedGraphics(bool withAnsweredDefinitions) const
{
    return placedGraphics([&](const Graphic &g) { return withAnsweredDefinitions || !answers(g); });
}

QList<GraphicPtr> Graphic::InsertedTexts() const
{
    return placedGraphics([](const Graphic &g) { return g.kind() == Kind::Text; });
}

bool Graphic::answers(const Graphic &g) const
{
    // An attribute definition of the block (a text whose "Info" holds the
    // code) is shown by the insertion's attribute of that tag, not by itself.
    if (g.kind() != Kind::Text || attributes.isEmpty())
        return false;
    const QString info = g.properties().Value(QStringLiteral("Info")).toString();
    if (info.isEmpty())
        return false;
    // An attribute matches by the whole "Info" text or by the tag cut from it: with "Code /v12 x"
    // both that text and "/v12" are answers. Attributes with an empty tag match nothing.
    const QString tag = attributeTag(info);
    for (const Attribute &a : attributes)
        if (!a.tag.isEmpty() && (a.tag == info || a.tag == tag))
            return true;
    return false;
}

Box Graphic::BoundingBox() const
{
    Box b;
    switch (m_kind) {
    case Kind::Circle:
    case Kind::Arc:
        if (!m_vertices.isEmpty()) {
            // An arc gets the box of its full circle, which can be larger than the part drawn; its
            // angles play no role here.
            b.add(m_vertices[0].x - radius, m_vertices[0].y - radius);
            b.add(m_vertices[0].x + radius, m_vertices[0].y + radius);
        }
        return b;
    case Kind::Ellipse:
        if (!m_vertices.isEmpty()) {
            const double a = std::hypot(majorX, majorY);
            const double ang = std::atan2(majorY, majorX);
            const double bb = a * ratio;
            // Half the width and height of a turned ellipse. With a = 5, ratio 0.6 and the major
            // axis upright, bb is 3, so ex is 3 and ey is 5. The box is that of the whole ellipse,
            // also when only a part is drawn.
            const double ex = std::sqrt(std::pow(a * std::cos(ang), 2) + std::pow(bb * std::sin(ang), 2));
            const double ey = std::sqrt(std::pow(a * std::sin(ang), 2) + std::pow(bb * std::cos(ang), 2));
            b.add(m_vertices[0].x - ex, m_vertices[0].y - ey);
            b.add(m_vertices[0].x + ex, m_vertices[0].y + ey);
        }
        return b;
    case Kind::Text:
        if (!m_vertices.isEmpty())
            return textBox(m_vertices[0].x, m_vertices[0].y, textWidth(*this), height, rotation);
        return b;
    case Kind::Group:
        for (const auto &m : m_members)
            b.add(m->BoundingBox());
        return b;
    case Kind::BlockInsert: {
        // A block that inserts itself (directly or through others), as a
        // file read in may hold, counts once.
        static thread_local QList<const Block *> open;
        const BlockPtr block = m_drawing ? m_drawing->blocks().Item(blockName) : nullptr;
        // The blocks being measured are kept on a stack, one per thread. An insertion met again
        // inside its own block finds it there, skips the walk and adds its insertion point, which
        // ends the recursion.
        if (block && !open.contains(block.get())) {
            open.append(block.get());
            // The box of the block's graphics as InsertedGraphics places them.
            const Matrix m = insertMatrix(*this, *block);
            for (const auto &g : block->graphics().list())
                if (!answers(*g))
                    b.add(transformedBox(*g, m, m_drawing));
            open.removeLast();
        }
        // An unknown, empty or already open block still leaves a box of one point, so the
        // insertion is not lost from the extents.
        if (!b.valid && !m_vertices.isEmpty())
            b.add(m_vertices[0].x, m_vertices[0].y);
        return b;
    }
    default:
        for (const auto &v : m_vertices)
            b.add(v.x, v.y);
        return b;
    }
}

void Graphic::Move(double dx, double dy, double dz)
{
    for (auto &v : m_vertices) {
        v.x += dx;
        v.y += dy;
        v.z += dz;
    }
    // Walked for writing only when there is something to move: an empty
    // list walked so would take storage of its own.
    if (!attributes.isEmpty())
        for (auto &a : attributes) {
            a.x += dx;
            a.y += dy;
        }
    for (const auto &m : std::as_const(m_members))
        m->Move(dx, dy, dz);
}

void Graphic::Scale(double sx, double sy, double sz, double ox, double oy)
{
    Matrix m;
    m.m[0][0] = sx;
    m.m[1][1] = sy;
    // A z scale of 0 is read as "unchanged", so a flat call does not press the heights to 0.
    m.m[2][2] = sz == 0.0 ? 1.0 : sz;
    // The shift keeps the point (ox, oy) in place: with sx = 2 and ox = 10 it is -10, and x = 10
    // goes to 20 - 10 = 10. Heights are scaled from z = 0.
    m.m[3][0] = ox - ox * sx;
    m.m[3][1] = oy - oy * sy;
    Transform(m);
}

void Graphic::Rotate(double angle, double cx, double cy)
{
    const double c = std::cos(angle), s = std::sin(angle);
    Matrix m;
    m.m[0][0] = c;
    m.m[0][1] = s;
    m.m[1][0] = -s;
    m.m[1][1] = c;
    // A positive angle turns anticlockwise about (cx, cy). For 90 degrees about (10, 0) the shift
    // is (10, -10): the centre is turned to (0, 10) and shifted back to (10, 0).
    m.m[3][0] = cx - (cx * c - cy * s);
    m.m[3][1] = cy - (cx * s + cy * c);
    Transform(m);
}

void Graphic::Transform(const Matrix &mx)
{
    const double det = mx.determinant2d();
    // A negative determinant means that the matrix contains a mirror, which reverses the sense of
    // turning. Arcs and ellipses have to swap their ends for it.
    const bool mirrored = det < 0.0;
    const double linear = std::sqrt(std::fabs(det));
    // Points are mapped for every kind first; the switch below then adjusts what a kind stores
    // besides points, such as radius, angles or scales. A new kind with such sizes needs a case
    // there.
    for (auto &v : m_vertices)
        mx.apply(v.x, v.y, v.z);
    if (!attributes.isEmpty())
        for (auto &a : attributes) {
            double z = 0.0;
            mx.apply(a.x, a.y, z);
            a.height *= linear;
        }
    for (const auto &m : std::as_const(m_members))
        m->Transform(mx);

    const auto mapAngle = [&mx](double angle) { return qv::cad::mapAngle(mx, angle); };
    switch (m_kind) {
    case Kind::Circle:
        radius *= linear;
        break;
    case Kind::Arc: {
        radius *= linear;
        double a0 = mapAngle(startAngle), a1 = mapAngle(endAngle);
        // An arc runs from its start to its end in a fixed sense. Mirrored at the x axis, an arc
        // from 0 to 90 degrees has ends 0 and -90; swapped, it runs from -90 to 0 and covers the
        // mirrored quarter, not the other three.
        if (mirrored)
            std::swap(a0, a1);
        startAngle = a0;
        endAngle = a1;
        break;
    }
    case Kind::Ellipse: {
        const double nx = majorX * mx.m[0][0] + majorY * mx.m[1][0];
        const double ny = majorX * mx.m[0][1] + majorY * mx.m[1][1];
        // The minor axis's image over the major axis's (exact while the
        // axes stay at right angles: moves, turns, mirrors, scales along them).
        const double mx0 = -majorY * ratio, my0 = majorX * ratio;
        const double mnx = mx0 * mx.m[0][0] + my0 * mx.m[1][0];
        const double mny = mx0 * mx.m[0][1] + my0 * mx.m[1][1];
        const double na = std::hypot(nx, ny);
        // With the major axis 10 long along x, ratio 0.5 and a scale of 2 in x, the axes become 20
        // and 5 and the ratio 0.25. A major axis pressed to length 0 leaves the ratio alone, since
        // there is nothing to divide by.
        if (na > 0.0)
            ratio = std::hypot(mnx, mny) / na;
        majorX = nx;
        majorY = ny;
        if (mirrored) {
            // The ellipse's angles count from its major axis, which has been mapped already. A
            // mirror thus only changes their sign and order: 0 to 90 degrees becomes -90 to 0.
            const double s = -endAngle, e = -startAngle;
            startAngle = s;
            endAngle = e;
        }
        break;
    }
    case Kind::Text:
        rotation = mapAngle(rotation);
        height *= linear;
        break;
    case Kind::BlockInsert: {
        // The insertion's own turn and scales composed with the matrix: the
        // image of its x axis gives the new turn and x scale, the image of its
        // y axis across that the new y scale (a mirror turns the insertion
        // and flips its y scale; a second transform keeps the first's turn).
        const double c = std::cos(rotation), s = std::sin(rotation);
        const double dx = c * mx.m[0][0] + s * mx.m[1][0];
        const double dy = c * mx.m[0][1] + s * mx.m[1][1];
        const double ex = -s * mx.m[0][0] + c * mx.m[1][0];
        const double ey = -s * mx.m[0][1] + c * mx.m[1][1];
        const double along = std::hypot(dx, dy);
        // Mirroring x on an unturned insertion gives the image (-1, 0) of its x axis: rotation
        // becomes pi, scaleX stays and scaleY is multiplied by -1. When the x axis is pressed to
        // length 0 it has no direction, so the old rotation is kept and scaleX becomes 0.
        if (along > 0.0) {
            rotation = std::atan2(dy, dx);
            const double nc = std::cos(rotation), ns = std::sin(rotation);
            scaleX *= along;
            scaleY *= -ns * ex + nc * ey;
        } else {
            scaleX = 0.0;
        }
        break;
    }
    default:
        break;
    }
}

GraphicPtr Graphic::Duplicate() const
{
    // The copy stands in no collection and does not take over the selected state. Members are
    // duplicated too, so changing the copy of a group leaves the original's members alone. The
    // fields are copied one by one: a field added to Graphic must be added here as well.
    auto d = std::make_shared<Graphic>(m_kind);
    d->text = text;
    d->height = height;
    d->rotation = rotation;
    d->radius = radius;
    d->startAngle = startAngle;
    d->endAngle = endAngle;
    d->majorX = majorX;
    d->majorY = majorY;
    d->ratio = ratio;
    d->closed = closed;
    d->blockName = blockName;
    d->scaleX = scaleX;
    d->scaleY = scaleY;
    d->attributes = attributes;
    d->flag = flag;
    d->m_props = m_props;
    d->m_vertices = m_vertices;
    for (const auto &m : m_members)
        d->m_members.append(m->Duplicate());
    d->m_drawing = m_drawing;
    return d;
}

QList<GraphicPtr> Graphic::Explode() const
{
    // The parts are new graphics and the original stays as it is; replacing it in its collection
    // is up to the caller. One level is resolved: an insertion inside the block comes out as an
    // insertion.
    QList<GraphicPtr> out;
    switch (m_kind) {
    case Kind::Group:
        for (const auto &m : m_members)
            out.append(m->Duplicate());
        return out;
    case Kind::BlockInsert:
        out = InsertedGraphics();
        for (const auto &a : attributes) {
            // Attributes become ordinary texts. The tag is kept as "Info", the property in which a
            // block's attribute definitions hold theirs.
            auto t = std::make_shared<Graphic>(Kind::Text);
            t->text = a.value;
            t->height = a.height;
            t->rotation = a.rotation;
            t->AddVertex(a.x, a.y, 0.0);
            t->properties().Set(QStringLiteral("Layer"), a.layer);
            t->properties().Set(QStringLiteral("Info"), a.tag);
            t->setDrawing(m_drawing);
            out.append(t);
        }
        return out;
    case Kind::Polyline:
    case Kind::Rectangle: {
        const int n = int(m_vertices.size());
        // Four points give four lines when closed and three when open. A rectangle counts as
        // closed whatever its flag says.
        const int segs = (closed || m_kind == Kind::Rectangle) ? n : n - 1;
        // The test n > 1 keeps a closed outline of a single point from giving a line from that
        // point to itself.
        for (int i = 0; i < segs && n > 1; ++i) {
            const Vertex &a = m_vertices[i];
            const Vertex &b = m_vertices[(i + 1) % n];
            auto l = std::make_shared<Graphic>(Kind::Line);
            l->m_props = m_props;
            l->AddVertex(a.x, a.y, a.z);
            l->AddVertex(b.x, b.y, b.z);
            l->setDrawing(m_drawing);
            out.append(l);
        }
        return out;
    }
    default:
        throw CadError(CadError::Unsupported, QStringLiteral("%1: non esplodibile").arg(ClassName()));
    }
}

void Graphic::Select()
{
    // The flag guards against a second entry in the drawing's selection. Entering it uses
    // shared_from_this, so a graphic that belongs to a drawing must be held by a shared pointer.
    if (m_selected)
        return;
    m_selected = true;
    if (m_drawing)
        m_drawing->selection().add(shared_from_this());
}

void Graphic::Deselect()
{
    if (!m_selected)
        return;
    // The flag is cleared before the selection is told, so a repeated call on the way returns at
    // once.
    m_selected = false;
    if (m_drawing)
        m_drawing->selection().remove(this);
}

// --- graphics collection ---------------------------------------------------------------

GraphicPtr Graphics::Item(int index) const
{
    if (index < 0 || index >= m_items.size())
        throw CadError::invalidPointer(QStringLiteral("grafico %1").arg(index));
    return m_items[index];
}

GraphicPtr Graphics::adopt(GraphicPtr g)
{
    g->setDrawing(m_drawing);
    // A collection bound to a layer puts its new graphics on that layer, replacing a layer set
    // before. Append does not do this: it keeps the layer the graphic brings along.
    if (!m_layer.isEmpty())
        g->properties().Set(QStringLiteral("Layer"), m_layer);
    m_items.append(g);
    return g;
}

GraphicPtr Graphics::AddGraphic(const QString &typeName)
{
    // An empty type name makes a group, and a name that is not listed here throws.
    Kind k = Kind::Group;
    if (typeName == QLatin1String("TCW25DimLin"))
        k = Kind::Dimension;
    else if (typeName == QLatin1String("TCW25DimLead"))
        k = Kind::Leader;
    else if (typeName == QLatin1String("TCW25DblLine"))
        k = Kind::DoubleLine;
    else if (!typeName.isEmpty())
        throw CadError(CadError::BadArgument, QStringLiteral("Tipo di grafico sconosciuto: %1").arg(typeName));
    return Add(k);
}

GraphicPtr Graphics::Add(Kind kind)
{
    return adopt(std::make_shared<Graphic>(kind));
}

void Graphics::Append(const GraphicPtr &graphic)
{
    if (!graphic)
        throw CadError::invalidPointer(QStringLiteral("grafico"));
    graphic->setDrawing(m_drawing);
    m_items.append(graphic);
}

GraphicPtr Graphics::Remove(int index)
{
    GraphicPtr g = Item(index);
    m_items.removeAt(index);
    // The local pointer keeps the graphic alive after it has left the list. It is deselected so
    // that the selection does not go on listing something the collection no longer holds.
    g->Deselect();
    return g;
}

bool Graphics::Remove(const GraphicPtr &graphic)
{
    const int i = int(m_items.indexOf(graphic));
    if (i < 0)
        return false;
    Remove(i);
    return true;
}

void Graphics::Clear()
{
    // Deselecting comes first: once the list is empty, graphics held nowhere else are gone and
    // cannot be asked.
    for (const auto &g : std::as_const(m_items))
        g->Deselect();
    m_items.clear();
}

GraphicPtr Graphics::AddLine(double x1, double y1, double z1, double x2, double y2, double z2)
{
    auto g = std::make_shared<Graphic>(Kind::Line);
    g->AddVertex(x1, y1, z1);
    g->AddVertex(x2, y2, z2);
    return adopt(g);
}

GraphicPtr Graphics::AddRectangle(double x1, double y1, double x2, double y2)
{
    auto g = std::make_shared<Graphic>(Kind::Rectangle);
    g->AddVertex(x1, y1, 0.0);
    g->AddVertex(x2, y1, 0.0);
    g->AddVertex(x2, y2, 0.0);
    g->AddVertex(x1, y2, 0.0);
    g->closed = true;
    return adopt(g);
}

GraphicPtr Graphics::AddCircle(double cx, double cy, double px, double py)
{
    auto g = std::make_shared<Graphic>(Kind::Circle);
    g->AddVertex(cx, cy, 0.0);
    // The second point lies on the circle: centre (0, 0) and point (3, 4) give radius 5.
    g->radius = std::hypot(px - cx, py - cy);
    return adopt(g);
}

GraphicPtr Graphics::AddText(const QString &text, double x, double y, double height)
{
    auto g = std::make_shared<Graphic>(Kind::Text);
    g->AddVertex(x, y, 0.0);
    g->text = text;
    g->height = height;
    return adopt(g);
}

GraphicPtr Graphics::AddBlockInsert(const QString &name, double x, double y, double z, double scaleX,
                                    double scaleY, double rotation)
{
    // The name is checked when there is a drawing to ask, so an insertion starts out with a block
    // that exists.
    if (m_drawing && !m_drawing->blocks().Item(name))
        throw CadError(CadError::NotFound, QStringLiteral("Blocco %1 non trovato").arg(name));
    auto g = std::make_shared<Graphic>(Kind::BlockInsert);
    g->AddVertex(x, y, z);
    g->blockName = name;
    g->scaleX = scaleX;
    g->scaleY = scaleY;
    g->rotation = rotation;
    return adopt(g);
}

Box Graphics::BoundingBox() const
{
    Box b;
    for (const auto &g : m_items)
        b.add(g->BoundingBox());
    return b;
}

void Graphics::DeselectAll()
{
    for (const auto &g : std::as_const(m_items))
        g->Deselect();
    // The selection can also hold graphics that are not in this collection; the final Clear takes
    // care of those.
    if (m_drawing)
        m_drawing->selection().Clear();
}

void Graphics::ScaleAll(double sx, double sy, double sz)
{
    for (const auto &g : std::as_const(m_items))
        g->Scale(sx, sy, sz);
}

// --- layers ------------------------------------------------------------------------------

Layer::Layer(Drawing *drawing, const QString &name) : m_drawing(drawing), m_name(name) {}

GraphicPtr Layer::land(const GraphicPtr &g)
{
    // Runs after the drawing's collection has adopted the graphic, so this layer's name wins over
    // one set there.
    g->properties().Set(QStringLiteral("Layer"), m_name);
    return g;
}

GraphicPtr Layer::AddLine(double x1, double y1, double z1, double x2, double y2, double z2)
{
    if (!m_drawing)
        throw CadError::invalidPointer(QStringLiteral("disegno"));
    return land(m_drawing->graphics().AddLine(x1, y1, z1, x2, y2, z2));
}

GraphicPtr Layer::AddRectangle(double x1, double y1, double x2, double y2)
{
    if (!m_drawing)
        throw CadError::invalidPointer(QStringLiteral("disegno"));
    return land(m_drawing->graphics().AddRectangle(x1, y1, x2, y2));
}

GraphicPtr Layer::AddCircle(double cx, double cy, double px, double py)
{
    if (!m_drawing)
        throw CadError::invalidPointer(QStringLiteral("disegno"));
    return land(m_drawing->graphics().AddCircle(cx, cy, px, py));
}

GraphicPtr Layer::AddTurnedSquare(double x1, double y1, double x2, double y2, double extra)
{
    if (!m_drawing)
        throw CadError::invalidPointer(QStringLiteral("disegno"));
    // The turned square (or rectangle) has its edge from the first point to
    // the second, two neighbouring corners, and stands to the right of that
    // edge as seen from the first point: the side given deep, or as deep as
    // the edge is long. (The plate pack gives its upper-left edge, from the
    // left corner to the top one; a bypass the edge it shares with the pack.)
    const double dx = x2 - x1, dy = y2 - y1;
    const double edge = std::hypot(dx, dy);
    const double depth = extra > 0.0 ? extra : edge;
    // The offset is the edge turned a quarter to the right and brought to the depth. The edge (0,
    // 0) to (0, 4) with extra 2 gives the offset (2, 0) and the further corners (2, 4) and (2, 0).
    // An edge of length 0 has no direction and gets no offset.
    const double nx = edge > 0.0 ? dy / edge * depth : 0.0, ny = edge > 0.0 ? -dx / edge * depth : 0.0;
    auto g = m_drawing->graphics().Add(Kind::Polyline);
    g->AddVertex(x1, y1, 0.0);
    g->AddVertex(x2, y2, 0.0);
    g->AddVertex(x2 + nx, y2 + ny, 0.0);
    g->AddVertex(x1 + nx, y1 + ny, 0.0);
    g->closed = true;
    return land(g);
}

GraphicPtr Layer::AddEllipseInBox(double x1, double y1, double x2, double y2)
{
    if (!m_drawing)
        throw CadError::invalidPointer(QStringLiteral("disegno"));
    const double w = std::fabs(x2 - x1), h = std::fabs(y2 - y1);
    auto g = m_drawing->graphics().Add(Kind::Ellipse);
    g->AddVertex(0.5 * (x1 + x2), 0.5 * (y1 + y2), 0.0);
    // The longer side becomes the major axis, so the ratio stays at 1 or below: a box 4 wide and
    // 10 high gives majorY 5 and ratio 0.4. In the other branch h is greater than w, so the
    // division by h cannot meet 0.
    if (w >= h) {
        g->majorX = 0.5 * w;
        g->majorY = 0.0;
        g->ratio = w > 0.0 ? h / w : 1.0;
    } else {
        g->majorX = 0.0;
        g->majorY = 0.5 * h;
        g->ratio = w / h;
    }
    g->startAngle = 0.0;
    g->endAngle = 2.0 * M_PI;
    return land(g);
}

GraphicPtr Layer::AddText(const QString &text, double x, double y, double height)
{
    if (!m_drawing)
        throw CadError::invalidPointer(QStringLiteral("disegno"));
    return land(m_drawing->graphics().AddText(text, x, y, height));
}

bool Layers::isValidName(const QString &name)
{
    // Not blank, at most 255 characters, no control character and none of <>/\":;?*|=`.
    if (name.size() > 255)
        return false;
    bool blank = true;
    for (const QChar c : name) {
        switch (c.unicode()) {
        case u'<': case u'>': case u'/': case u'\\': case u'"': case u':':
        case u';': case u'?': case u'*': case u'|': case u'=': case u'`':
            return false;
        default:
            break;
        }
        if (c.unicode() < 32)
            return false;
        // Blanks are allowed within a name, but one character at least must be something else. An
        // empty name fails too, since the flag then stays true.
        if (blank && !c.isSpace())
            blank = false;
    }
    return !blank;
}

LayerPtr Layers::Item(const QString &name) const
{
    // An invalid name throws while an unknown one returns null, so code that holds an unchecked
    // name has to call isValidName first. Names are compared with their case.
    if (!isValidName(name))
        throw CadError(CadError::BadArgument, QStringLiteral("Nome di layer non valido: %1").arg(name));
    for (const auto &l : m_items)
        if (l->Name() == name)
            return l;
    return nullptr;
}

LayerPtr Layers::Item(int index) const
{
    if (index < 0 || index >= m_items.size())
        throw CadError::invalidPointer(QStringLiteral("layer %1").arg(index));
    return m_items[index];
}

LayerPtr Layers::Add(const QString &name)
{
    // Adding an existing name returns the layer already there. The lookup also rejects invalid
    // names, so none gets into the list.
    if (LayerPtr l = Item(name))
        return l;
    auto l = std::make_shared<Layer>(m_drawing, name);
    m_items.append(l);
    return l;
}

// --- blocks -------------------------------------------------------------------------------

Block::Block(Drawing *drawing, const QString &name) : m_name(name), m_graphics(drawing) {}

BlockPtr Blocks::Item(int index) const
{
    if (index < 0 || index >= m_items.size())
        throw CadError::invalidPointer(QStringLiteral("blocco %1").arg(index));
    return m_items[index];
}

BlockPtr Blocks::Item(const QString &name) const
{
    // Block names are found whatever their case. The spelling asked for is remembered with its
    // block, which spares the case folding next time. Misses are not remembered, so a block
    // created later is found.
    if (const auto known = m_asAsked.constFind(name); known != m_asAsked.cend())
        return known.value();
    BlockPtr b = m_byName.value(name.toCaseFolded());
    if (b)
        m_asAsked.insert(name, b);
    return b;
}

BlockPtr Blocks::Create(const QString &name)
{
    // Because the lookup ignores case, "Pump" is refused when "PUMP" exists. The list and the name
    // index are filled together and must stay in step.
    if (!Layers::isValidName(name) || Item(name))
        throw CadError(CadError::BadArgument, QStringLiteral("Nome di blocco non valido: %1").arg(name));
    auto b = std::make_shared<Block>(m_drawing, name);
    m_items.append(b);
    m_byName.insert(name.toCaseFolded(), b);
    return b;
}

BlockPtr Blocks::Add(const QString &name, const GraphicPtr &group, double baseX, double baseY, double baseZ)
{
    if (!group)
        throw CadError::invalidPointer(QStringLiteral("gruppo"));
    BlockPtr b = Create(name);
    b->baseX = baseX;
    b->baseY = baseY;
    b->baseZ = baseZ;
    if (group->kind() == Kind::Group) {
        // The block takes the group's members themselves, not copies, and Append gives them the
        // block's drawing. A later change of such a member therefore changes the block.
        for (const auto &m : group->members())
            b->graphics().Append(m);
    } else {
        b->graphics().Append(group);
    }
    return b;
}

bool Blocks::Remove(const QString &name)
{
    for (int i = 0; i < m_items.size(); ++i)
        if (m_items[i]->Name().compare(name, Qt::CaseInsensitive) == 0) {
            m_byName.remove(m_items[i]->Name().toCaseFolded());
            // Several spellings may be remembered for the removed block, so the whole memory is
            // dropped rather than one entry. Otherwise a lookup could still return it.
            m_asAsked.clear();
            m_items.removeAt(i);
            return true;
        }
    return false;
}

// --- selection ---------------------------------------------------------------------------

GraphicPtr Selection::Item(int index) const
{
    if (index < 0 || index >= m_items.size())
        throw CadError::invalidPointer(QStringLiteral("selezione %1").arg(index));
    // The selection holds weak pointers and does not keep graphics alive. An entry whose graphic
    // has gone throws like a wrong index.
    GraphicPtr g = m_items[index].lock();
    if (!g)
        throw CadError::invalidPointer(QStringLiteral("selezione %1").arg(index));
    return g;
}

Box Selection::Extent() const
{
    Box b;
    for (const auto &w : m_items)
        if (GraphicPtr g = w.lock())
            b.add(g->BoundingBox());
    return b;
}

void Selection::Clear()
{
    // The walk runs over a copy, with the real list already empty, because Deselect calls back
    // into remove(), which would otherwise shorten the list being walked.
    const auto items = m_items;
    m_items.clear();
    for (const auto &w : items)
        if (GraphicPtr g = w.lock())
            g->Deselect();
}

void Selection::add(const GraphicPtr &g)
{
    m_items.append(g);
}

void Selection::remove(const Graphic *g)
{
    for (int i = 0; i < m_items.size(); ++i) {
        GraphicPtr p = m_items[i].lock();
        // Entries whose graphic no longer exists are swept out on the way. After a removal the
        // next entry moves into the same place, hence the step back.
        if (!p || p.get() == g) {
            m_items.removeAt(i);
            --i;
        }
    }
}

GraphicPtr Selection::MakeBlock(const QString &name)
{
    if (!m_drawing)
        throw CadError::invalidPointer(QStringLiteral("disegno"));
    // The graphics are collected as strong pointers first: taking them out of the drawing
    // deselects them, which shrinks the selection, and could otherwise free them.
    QList<GraphicPtr> chosen;
    for (const auto &w : m_items)
        if (GraphicPtr g = w.lock())
            chosen.append(g);
    // The block is created before anything is moved, so a name that is invalid or taken throws
    // while the drawing is still unchanged.
    BlockPtr b = m_drawing->blocks().Create(name);
    for (const auto &g : chosen) {
        m_drawing->graphics().Remove(g);
        // Remove deselects just what it finds in the drawing's own collection; this call covers a
        // selected graphic that was not there.
        g->Deselect();
        b->graphics().Append(g);
    }
    m_items.clear();
    return m_drawing->graphics().AddBlockInsert(b->Name(), 0.0, 0.0);
}

// --- camera and view --------------------------------------------------------------------

void Camera::SetVectors(const std::array<double, 3> &d, const std::array<double, 3> &u,
                        const std::array<double, 3> &t)
{
    direction = d;
    up = u;
    target = t;
}

void Camera::Pan(double dx, double dy)
{
    centerX += dx;
    centerY += dy;
}

void Camera::Zoom(double factor)
{
    // A factor of 2 halves the units per pixel, so things look twice as large. Zero, negative,
    // infinite and undefined factors are ignored, since they would leave a scale that cannot be
    // used.
    if (factor > 0.0 && std::isfinite(factor))
        unitsPerPixel /= factor;
}

void View::ZoomToExtents()
{
    Box b;
    if (m_drawing) {
        for (const auto &g : m_drawing->graphics().list()) {
            // The name is tested first because the lookup throws for an invalid one. A graphic
            // whose layer is invalid or unknown counts as visible.
            const LayerPtr l = Layers::isValidName(g->Layer()) ? m_drawing->layers().Item(g->Layer()) : nullptr;
            if (l && l->IsOff())
                continue;
            b.add(g->BoundingBox());
        }
    }
    if (!b.valid) {
        m_camera.centerX = m_camera.centerY = 0.0;
        m_camera.unitsPerPixel = 1.0;
        return;
    }
    m_camera.centerX = 0.5 * (b.minX + b.maxX);
    m_camera.centerY = 0.5 * (b.minY + b.maxY);
    // A view that has no size yet counts as one pixel, which avoids a division by 0.
    const double w = std::max(1, m_width), h = std::max(1, m_height);
    const double upp = std::max(b.width() / w, b.height() / h);
    // The tighter direction decides, with five percent added as a margin: a box of 200 by 100 in a
    // view of 100 by 100 pixels needs 2 units per pixel and gets 2.1. A single point has no size
    // and gets 1.
    m_camera.unitsPerPixel = upp > 0.0 ? upp * 1.05 : 1.0;
}

QPointF View::ScreenToWorld(const QPointF &p) const
{
    // Screen y grows downwards and drawing y upwards, hence the minus. In a view of 200 by 100
    // centred on (0, 0) at one unit per pixel, the pixel (150, 20) is the point (50, 30).
    // WorldToScreen is the inverse, and the two must be changed together.
    return {m_camera.centerX + (p.x() - 0.5 * m_width) * m_camera.unitsPerPixel,
            m_camera.centerY - (p.y() - 0.5 * m_height) * m_camera.unitsPerPixel};
}

QPointF View::WorldToScreen(double x, double y) const
{
    return {0.5 * m_width + (x - m_camera.centerX) / m_camera.unitsPerPixel,
            0.5 * m_height - (y - m_camera.centerY) / m_camera.unitsPerPixel};
}

// --- drawing, drawings, application ------------------------------------------------------

Drawing::Drawing()
    : m_graphics(this), m_layers(this), m_blocks(this), m_selection(this)
{
    // Layer "0" exists from the start because Graphic::Layer() answers "0" for a graphic without a
    // layer property.
    m_layers.Add(QStringLiteral("0"));
    m_props.Set(QStringLiteral("TileMode"), 1);
}

Drawing::~Drawing() = default;

ViewPtr Drawing::AddView()
{
    auto v = std::make_shared<View>(this);
    m_views.append(v);
    return v;
}

void Drawing::RemoveView(const ViewPtr &view)
{
    m_views.removeAll(view);
}

void Drawing::SaveAs(const QString &path)
{
    writeDxf(*this, path);
    // The path is taken over after the writing, so an exception from the writer leaves the old one
    // in place.
    m_path = path;
}

void Drawing::Close()
{
    // The application's list may hold the last shared pointer to this drawing. It can be destroyed
    // during the call, so nothing of it may be used afterwards.
    if (m_app)
        m_app->drawings().close(this);
}

static QString normalPath(const QString &path)
{
    const QFileInfo fi(path);
    // The canonical form resolves links, so two ways to one file compare equal. Qt returns an
    // empty string for it when the file does not exist, hence the absolute path in that case.
    return fi.exists() ? fi.canonicalFilePath() : fi.absoluteFilePath();
}

DrawingPtr Drawings::Open(const QString &path)
{
    // A file that is already open gives back the same drawing, with its unsaved changes, instead
    // of being read again.
    if (DrawingPtr d = Item(path))
        return d;
    auto d = std::make_shared<Drawing>();
    // The drawing joins the list after it has been read, so a read that throws leaves no
    // half-filled drawing among the open ones.
    readDxf(*d, path);
    d->setPath(normalPath(path));
    d->setApplication(m_app);
    m_items.append(d);
    return d;
}

DrawingPtr Drawings::Item(const QString &path) const
{
    const QString p = normalPath(path);
    for (const auto &d : m_items)
        if (d->Path() == p)
            return d;
    return nullptr;
}

DrawingPtr Drawings::Add()
{
    auto d = std::make_shared<Drawing>();
    d->setApplication(m_app);
    m_items.append(d);
    return d;
}

void Drawings::close(Drawing *d)
{
    for (int i = 0; i < m_items.size(); ++i)
        if (m_items[i].get() == d) {
            m_items.removeAt(i);
            return;
        }
}

Application::Application() : m_drawings(this) {}

int Application::MajorVersion() const
{
    // Reads the number from at most two leading digits: "25.1" gives 25, "9.2" gives 9 because the
    // point stops the loop, and an empty version gives 0.
    const QString head = m_version.left(2);
    int n = 0;
    for (const QChar c : head) {
        if (!c.isDigit())
            break;
        n = n * 10 + c.digitValue();
    }
    return n;
}

} // namespace qv::cad
