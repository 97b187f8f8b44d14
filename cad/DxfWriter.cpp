// The DXF writer of the CAD model: DXF R2007 (AC1021), UTF-8, millimetres
// ($INSUNITS 4), with handles and owners, the symbol tables, blocks, the
// model space's entities and the objects (root dictionary, layouts, groups).
//
// Graphics map onto entities as follows:
//   line -> LINE; polyline, rectangle, turned square -> LWPOLYLINE;
//   circle, arc, ellipse -> CIRCLE, ARC, ELLIPSE; text -> TEXT (style "Arial");
//   block insertion -> INSERT with its ATTRIBs and a SEQEND;
//   linear dimension -> DIMENSION (rotated or aligned) with an anonymous
//   geometry block "*D<n>" drawn from the composite picture;
//   leader -> LEADER (no annotation) plus a TEXT at its text end;
//   double line -> its two lines (and end caps);
//   hatch, and a rectangle or closed polyline with a "BrushStyle" -> HATCH
//   with its pattern lines written out; solid -> SOLID; point -> POINT;
//   group (model space) -> GROUP in the ACAD_GROUP dictionary, its members
//   written as entities of their own (inside blocks a group is flattened).
//   A text whose "Info" holds a value code ("/v...", "/d...") is an ATTDEF:
//   its tag is the code's word (from the code to the first blank), its
//   default value the text; the whole "Info" stays in the XDATA below.
//
// Pens: "PenColor" -3 (or -1) is BYLAYER, 0 BYBLOCK, 1-255 the colour
// index; "PenWidth" -3 the default lineweight, -1 BYLAYER, -2 BYBLOCK, a
// positive width (mm) the nearest DXF lineweight; "PENSTYLE" "DASHED" the
// linetype DASHED; "PENSCALE" the entity's linetype scale. A layer that is
// off has a negative colour.
//
// XDATA of the registered application "QUARVELO" (what the reader restores):
//   - on a graphic: every property that has no DXF field, that is all but
//     "Layer", "PENSTYLE", "PENSCALE", "TextFont" "Arial", a "PenColor" of
//     -3 or 1-255 and a "PenWidth" of -3, -2 or -1, as pairs
//         1000 <property name>
//         one value: 1070 (16-bit integer or boolean), 1071 (32-bit
//         integer), 1040 (double) or 1000 (text); a text longer than 255
//         bytes is a list 1002 "{", 1000 <piece>..., 1002 "}".
//     The XDATA of a group stands on its GROUP object.
//   - on a layer whose name had to change (DXF layer names are compared
//     ignoring case, the model's with case: the later of two names that
//     differ only in case is written with the suffix "_1", "_2", ...):
//         1000 "LAYERNAME", 1000 <the model's layer name>
// Dimension settings of a dimension or leader that the drawing does not
// share are also written as the "ACAD" "DSTYLE" overrides CAD programs read.
//
// The file is written beside the target under a temporary name and renamed
// at the end, so a failed save leaves the old file (or none) in place.

#include "cad/CadModel.h"
#include "cad/CompositePicture.h"

#include <QHash>
#include <QSaveFile>
#include <QSet>

#include <cmath>
#include <functional>

namespace qv::cad {

namespace {

// Turns a drawing into the bytes of a whole DXF file and saves them through a temporary file. A
// Writer renders blocks and model space into separate Out buffers and collects the layers, block
// records, dimension blocks and groups it meets. Objects, tables and header are built from these
// collections afterwards, and write() joins the buffers in file order. Handles refer across
// sections, so those of the fixed objects are drawn before rendering starts, and the header is
// made last to put its seed above the handles issued. A Writer serves one write() call, as its
// lists and counters are not reset.
const char *kApp = "QUARVELO";

// The line sets of the hatch patterns, at scale 1 (millimetres): angle
// (degrees), base point, offset (along the line, to the next line) and the
// dashes (positive drawn, negative gaps; none for a continuous line).
struct PatternLine {
    double angle, baseX, baseY, dx, dy;
    // A dash of 0.0 is a dot, as in ANSI35.
    QList<double> dashes;
};

// The name is compared ignoring case, and a name not listed gets the last return, so the list has
// at least one line set. Lengths are for scale 1; hatch() multiplies them by the brush scale.
QList<PatternLine> patternLines(const QString &name)
{
    const QString n = name.toUpper();
    // Hexagons of side 3.2: rows lie 3.2 * sqrt(3) / 2 = 2.77128 apart, and the shift of 4.8 is
    // half the dash period 3.2 + 6.4 = 9.6, which staggers every second row. The set at 60 degrees
    // begins with its gap, so its stroke ends at the origin, where the strokes of the other two
    // begin.
    if (n == QLatin1String("HONEY"))
        return {{0, 0, 0, 4.8, 2.77128, {3.2, -6.4}},
                {120, 0, 0, 4.8, 2.77128, {3.2, -6.4}},
                {60, 0, 0, 4.8, 2.77128, {-6.4, 3.2}}};
    // The same figure as HONEY with lengths doubled.
    if (n == QLatin1String("HONEYCOMB"))
        return {{0, 0, 0, 9.6, 5.54256, {6.4, -12.8}},
                {120, 0, 0, 9.6, 5.54256, {6.4, -12.8}},
                {60, 0, 0, 9.6, 5.54256, {-12.8, 6.4}}};
    if (n == QLatin1String("AR-HBONE"))
        return {{45, 0, 0, 4.5, 4.5, {13.0, -6.5}},
                {135, 9.0, 0, -4.5, 4.5, {13.0, -6.5}}};
    // Both sets repeat every 9.6. The second starts 4.5 along x, which is 4.5 * sin 45 = 3.18
    // across the lines, so the lines come in pairs.
    if (n == QLatin1String("ANSI32"))
        return {{45, 0, 0, 0, 9.6, {}}, {45, 4.5, 0, 0, 9.6, {}}};
    if (n == QLatin1String("ANSI33"))
        return {{45, 0, 0, 0, 6.4, {}}, {45, 4.5, 0, 0, 6.4, {3.2, -1.6}}};
    // Four sets start 3.18 apart across the lines and repeat every 19.2, which gives bands of four
    // lines with a gap of about 9.65 between the bands.
    if (n == QLatin1String("ANSI34"))
        return {{45, 0, 0, 0, 19.2, {}}, {45, 4.5, 0, 0, 19.2, {}},
                {45, 9.0, 0, 0, 19.2, {}}, {45, 13.5, 0, 0, 19.2, {}}};
    if (n == QLatin1String("ANSI35"))
        return {{45, 0, 0, 0, 6.4, {}}, {45, 4.5, 0, 0, 6.4, {8.0, -1.6, 0.0, -1.6}}};
    if (n == QLatin1String("ANSI36"))
        return {{45, 0, 0, 5.6, 3.2, {8.0, -1.6, 0.0, -1.6}}};
    if (n == QLatin1String("ANSI37"))
        return {{45, 0, 0, 0, 3.2, {}}, {135, 0, 0, 0, 3.2, {}}};
    if (n == QLatin1String("ANSI38"))
        return {{45, 0, 0, 0, 3.2, {}}, {135, 0, 0, 6.4, 3.2, {8.0, -4.8}}};
    // ANSI31 and every other "ANSI<n>": the plain 45-degree hatch.
    return {{45, 0, 0, 0, 3.2, {}}};
}

// The lineweights DXF allows, in hundredths of a millimetre and in rising order: 25 is 0.25 mm.
const int kLineweights[] = {0, 5, 9, 13, 15, 18, 20, 25, 30, 35, 40, 50,
                            53, 60, 70, 80, 90, 100, 106, 120, 140, 158, 200, 211};

// Picks the nearest table value. 0.27 mm becomes 27, which is 2 from 25 and 3 from 30, so the
// result is 25. On a tie the thinner one stays, as the comparison is strict: 0.45 mm gives 40.
// Widths above 2.11 mm give 211.
int lineweightOf(double widthMm)
{
    const double w = widthMm * 100.0;
    int best = kLineweights[0];
    for (int lw : kLineweights)
        if (std::fabs(lw - w) < std::fabs(best - w))
            best = lw;
    return best;
}

// The code may stand anywhere in the text and is matched with case. write() uses this test for the
// flag of a block with attribute definitions and graphic() uses it to choose ATTDEF, so both must
// go on sharing it.
bool isValueCode(const QString &info)
{
    return info.contains(QLatin1String("/v")) || info.contains(QLatin1String("/d"));
}

// DXF tags hold no blanks, so " a b " becomes "a_b". A tag that is empty after trimming becomes
// "TAG".
QString cleanTag(QString tag)
{
    tag = tag.trimmed();
    tag.replace(QLatin1Char(' '), QLatin1Char('_'));
    return tag.isEmpty() ? QStringLiteral("TAG") : tag;
}

// A text as one DXF line: no line breaks or other control characters.
QByteArray oneLine(const QString &s)
{
    QString t = s;
    // DXF is read in pairs of lines, code and value, so a line break inside a value would shift
    // every pair after it. Each control character becomes one blank, which keeps the byte count
    // that utf8Pieces has worked out.
    for (QChar &c : t)
        if (c.unicode() < 32)
            c = QLatin1Char(' ');
    return t.toUtf8();
}

// Cuts a text into pieces of at most `bytes` bytes in UTF-8, keeping whole
// characters (and surrogate pairs).
QList<QByteArray> utf8Pieces(const QString &s, int bytes)
{
    QList<QByteArray> out;
    QString piece;
    int size = 0;
    for (int i = 0; i < s.size(); ++i) {
        QString ch(s[i]);
        // Both halves of a surrogate pair are encoded together, since one half alone has no UTF-8
        // form.
        if (s[i].isHighSurrogate() && i + 1 < s.size())
            ch += s[++i];
        const int n = int(ch.toUtf8().size());
        // The piece is closed before the character that would overflow it. With a limit of 255,
        // 254 ASCII letters followed by a two-byte letter would make 256, so the first piece ends
        // at 254 bytes.
        if (size + n > bytes && !piece.isEmpty()) {
            out.append(oneLine(piece));
            piece.clear();
            size = 0;
        }
        piece += ch;
        size += n;
    }
    // An empty text still gives one empty piece, so callers can take first() without a test.
    if (!piece.isEmpty() || out.isEmpty())
        out.append(oneLine(piece));
    return out;
}

// A growing stretch of DXF text made of pairs, the group code on one line and the value on the
// next. Sections are written into separate objects of this type, which lets them be produced in
// another order than they have in the file.
class Out {
public:
    QByteArray data;
    // The value goes out unchanged, so it must already be a single line. The QString form of str()
    // and utf8Pieces see to that; the const char form is for fixed texts.
    void tag(int code, const QByteArray &value)
    {
        char buf[8];
        // Codes are padded to three places, so 0 is written as "  0". A four-digit code with its
        // line end and terminator takes 6 of the 8 bytes.
        std::snprintf(buf, sizeof buf, "%3d\n", code);
        data.append(buf);
        data.append(value);
        data.append('\n');
    }
    void str(int code, const QString &value) { tag(code, oneLine(value)); }
    void str(int code, const char *value) { tag(code, QByteArray(value)); }
    void num(int code, double v)
    {
        // NaN and infinity have no place in a DXF number, so they are written as 0.
        if (!std::isfinite(v))
            v = 0.0;
        if (v == 0.0)
            v = 0.0;  // no "-0"
        QByteArray s = QByteArray::number(v, 'g', 15);
        // A whole value gets a decimal point to read as a real: 3 becomes "3.0", while "1e+20" is
        // left as it is.
        if (!s.contains('.') && !s.contains('e') && !s.contains("inf") && !s.contains("nan"))
            s.append(".0");
        tag(code, s);
    }
    void integer(int code, long long v) { tag(code, QByteArray::number(v)); }
    // The y and z codes lie 10 and 20 above the x code: 11 gives 11, 21 and 31, and 210 gives 210,
    // 220 and 230.
    void point(int code, double x, double y, double z = 0.0)
    {
        num(code, x);
        num(code + 10, y);
        num(code + 20, z);
    }
    void append(const Out &o) { data.append(o.data); }
};

// The geometry block of one dimension. Its text is kept apart because it arises while the
// dimension is being written into an entity list or another block, where a BLOCK cannot stand.
struct DimBlock {
    QString name;
    QString record;  // block record handle
    Out content;     // BLOCK ... ENDBLK
};

// A group waiting for objects(). `members` holds the handles of the entities written for it, and
// `graphic` points into the drawing, which must outlive the Writer.
struct GroupObject {
    QString handle;
    QString name;
    QStringList members;
    const Graphic *graphic;
};

// A block whose BLOCK_RECORD is written later by tables(), under the handle that its BLOCK and its
// entities already name as their owner.
struct BlockRecord {
    QString name;
    QString record;
    QString layout;  // for the two layout blocks
};

class Writer {
public:
    explicit Writer(const Drawing &d) : m_d(d) {}
    QByteArray write();

private:
    // Handles are consecutive upper-case hexadecimal numbers, the first being "30". Drawing them
    // from one counter keeps them unique in the file.
    QString handle()
    {
        return QString::number(m_next++, 16).toUpper();
    }
    QString layerName(const QString &modelName);
    void collectLayers();

    void entityHead(Out &o, const char *type, const QString &h, const QString &owner, const Graphic *g,
                    const QString &layer, const QStringList &reactors = {});
    void pen(Out &o, const Graphic &g);
    void xdata(Out &o, const Graphic &g);
    void xdataOf(Out &o, const Properties &p, bool forGroup);
    void dimOverrides(Out &o, const Graphic &g);

    // Writes the graphic as entities into o, owned by owner; model space
    // groups become GROUP objects. Gives the handles of the entities written.
    QStringList graphic(Out &o, const Graphic &g, const QString &owner, bool modelSpace,
                        const QStringList &reactors);
    QString line(Out &o, const QString &owner, const Graphic *g, const QString &layer, const QPointF &a,
                 const QPointF &b, const QStringList &reactors = {});
    QString text(Out &o, const QString &owner, const Graphic *g, const QString &layer, const QString &s,
                 double x, double y, double h, double rot, bool centred, const QStringList &reactors = {});
    void hatch(Out &o, const QString &owner, const Graphic &g, const QList<Vertex> &boundary,
               const QStringList &reactors, QStringList &handles);
    QString dimension(Out &o, const Graphic &g, const QString &owner, const QStringList &reactors);

    void header(Out &o, const Box &extent);
    void tables(Out &o);
    void table(Out &o, const char *name, const QString &h, int count, bool dimstyle = false);
    void blockBegin(Out &o, const QString &name, const QString &record, double bx, double by, double bz,
                    int flags, bool paperSpace = false);
    void blockEnd(Out &o, const QString &record, bool paperSpace = false);
    void objects(Out &o);

    // Stands in for the missing or unusable height of a text or attribute. A $DIMTXT that is zero,
    // negative or not finite gives 2.5.
    double textHeightDefault() const
    {
        const double h = m_d.properties().Value(QStringLiteral("$DIMTXT"), 2.5).toDouble();
        return h > 0.0 && std::isfinite(h) ? h : 2.5;
    }

    const Drawing &m_d;
    // The box of the model space, set at the start of write() and shared by the header, the
    // viewport and the model layout.
    Box m_extent;
    long long m_next = 0x30;
    // Model layer name -> DXF name; DXF names taken (upper case).
    QHash<QString, QString> m_layerMap;
    QSet<QString> m_takenUpper;
    // Upper-case names of the model's own layers, gathered before names are given out, so that a
    // suffixed name does not take one a later layer still needs.
    QSet<QString> m_modelUpper;
    QStringList m_layerOrder;  // model names in table order
    // Holds the layers the drawing defines. A name that graphics alone use has no entry and gets
    // default settings in the layer table.
    QHash<QString, LayerPtr> m_layerObj;

    // Fixed handles.
    QString m_hModelRecord, m_hPaperRecord, m_hModelLayout, m_hPaperLayout;
    QString m_hRootDict, m_hGroupDict, m_hLayoutDict;
    QString m_hStyleArial, m_hStyleStandard;
    QString m_hBlockRecordTable;
    QList<BlockRecord> m_userBlocks;
    // Its size also numbers the next "*D<n>" block.
    QList<DimBlock> m_dimBlocks;
    // Groups with at least one written entity. An inner group is finished first and so stands
    // before its outer one.
    QList<GroupObject> m_groups;
    int m_groupCounter = 0;
};

// Gives a model name the same DXF name at each call and appends new names to the table order. With
// "Walls" registered, "WALLS" becomes "WALLS_1", or "WALLS_2" if the model also has a layer
// "Walls_1". An empty name means layer "0". Calls that bring in a new name must come before
// tables(), which writes the collected list.
QString Writer::layerName(const QString &modelName)
{
    const QString name = modelName.isEmpty() ? QStringLiteral("0") : modelName;
    auto it = m_layerMap.constFind(name);
    if (it != m_layerMap.constEnd())
        return it.value();
    QString dxf = name;
    if (m_takenUpper.contains(dxf.toUpper())) {
        for (int i = 1;; ++i) {
            dxf = name + QStringLiteral("_%1").arg(i);
            const QString up = dxf.toUpper();
            if (!m_takenUpper.contains(up) && !m_modelUpper.contains(up))
                break;
        }
    }
    m_takenUpper.insert(dxf.toUpper());
    m_layerMap.insert(name, dxf);
    m_layerOrder.append(name);
    return dxf;
}

void Writer::collectLayers()
{
    for (int i = 0; i < m_d.layers().Count(); ++i)
        m_modelUpper.insert(m_d.layers().Item(i)->Name().toUpper());
    // Layer "0" is registered before the model's layers, so it keeps its name and heads the table
    // even when the model does not define it.
    layerName(QStringLiteral("0"));
    for (int i = 0; i < m_d.layers().Count(); ++i) {
        const LayerPtr l = m_d.layers().Item(i);
        m_layerObj.insert(l->Name(), l);
        layerName(l->Name());
    }
}

// Writes what the entities have in common, in the order DXF expects it; the caller adds its
// subclass marker and geometry next. Naming a layer here also registers it for the layer table.
// Without a graphic no pen codes are written, which leaves colour, linetype and width to the
// layer.
void Writer::entityHead(Out &o, const char *type, const QString &h, const QString &owner, const Graphic *g,
                        const QString &layer, const QStringList &reactors)
{
    o.str(0, type);
    o.str(5, h);
    // The reactors are the handles of the enclosing GROUP objects, the outermost first. The GROUP
    // lists the entity's handle in return.
    if (!reactors.isEmpty()) {
        o.str(102, "{ACAD_REACTORS");
        for (const QString &r : reactors)
            o.str(330, r);
        o.str(102, "}");
    }
    o.str(330, owner);
    o.str(100, "AcDbEntity");
    o.str(8, layerName(layer));
    if (g)
        pen(o, *g);
}

void Writer::pen(Out &o, const Graphic &g)
{
    const Properties &p = g.properties();
    // A different style gets no linetype code and so follows the layer.
    if (p.Value(QStringLiteral("PENSTYLE")).toString().compare(QLatin1String("DASHED"), Qt::CaseInsensitive) == 0)
        o.str(6, "DASHED");
    const QVariant color = p.Value(QStringLiteral("PenColor"));
    if (color.isValid()) {
        const int c = color.toInt();
        // -1 and -3 write nothing, since a missing colour code already means BYLAYER.
        if (c >= 0 && c <= 255)
            o.integer(62, c);
    }
    const QVariant width = p.Value(QStringLiteral("PenWidth"));
    if (width.isValid()) {
        const double w = width.toDouble();
        // The three special widths are DXF codes themselves and go out unchanged. A width in
        // millimetres is mapped, 0.27 to 25, and other negative values leave the code out.
        if (w == -3.0 || w == -2.0 || w == -1.0)
            o.integer(370, int(w));
        else if (w >= 0.0 && std::isfinite(w))
            o.integer(370, lineweightOf(w));
    }
    const QVariant scale = p.Value(QStringLiteral("PENSCALE"));
    if (scale.isValid()) {
        // A scale of zero or less is left out, and readers then take 1.
        const double s = scale.toDouble();
        if (s > 0.0 && std::isfinite(s))
            o.num(48, s);
    }
}

// Collects the properties first and writes afterwards, so that a graphic with nothing left to keep
// gets no application entry. A group keeps its full list, because a GROUP object has no fields for
// layer or pen.
void Writer::xdataOf(Out &o, const Properties &p, bool forGroup)
{
    QList<QPair<QString, QVariant>> items;
    for (const QString &name : p.Names()) {
        const QVariant v = p.Value(name);
        if (!forGroup) {
            if (name == QLatin1String("Layer") || name == QLatin1String("PENSTYLE") ||
                name == QLatin1String("PENSCALE"))
                continue;
            if (name == QLatin1String("TextFont") &&
                v.toString().compare(QLatin1String("Arial"), Qt::CaseInsensitive) == 0)
                continue;
            // The colour is dropped when code 62, or its absence, already says it. The last test
            // keeps a fractional value such as 3.5, which differs from its integer.
            if (name == QLatin1String("PenColor") && (v.toInt() == -3 || (v.toInt() >= 1 && v.toInt() <= 255)) &&
                v.toDouble() == double(v.toInt()))
                continue;
            // Positive widths stay in the XDATA because code 370 holds the nearest lineweight:
            // 0.27 is 25 there and 0.27 here.
            if (name == QLatin1String("PenWidth") && (v.toDouble() == -3.0 || v.toDouble() == -2.0 ||
                                                      v.toDouble() == -1.0))
                continue;
        }
        items.append({name, v});
    }
    if (items.isEmpty())
        return;
    o.str(1001, kApp);
    for (const auto &[name, v] : items) {
        // The name has to be one string, so its first piece is taken, which is the whole name up
        // to 255 bytes.
        o.tag(1000, utf8Pieces(name, 255).first());
        switch (v.typeId()) {
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Char:
        case QMetaType::SChar:
        case QMetaType::UChar:
        case QMetaType::Bool:
            o.integer(1070, v.toInt());
            break;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::LongLong:
        case QMetaType::ULong:
        case QMetaType::ULongLong: {
            const long long n = v.toLongLong();
            // A number beyond 32 bits does not fit code 1071 and goes out as a real: 3000000000 is
            // written as 1040 with 3000000000.0.
            if (n >= INT32_MIN && n <= INT32_MAX)
                o.integer(1071, n);
            else
                o.num(1040, double(n));
            break;
        }
        case QMetaType::Double:
        case QMetaType::Float:
            o.num(1040, v.toDouble());
            break;
        default: {
            // Texts arrive here, and so does a value of a type without a case above, by way of
            // toString().
            const QList<QByteArray> pieces = utf8Pieces(v.toString(), 255);
            if (pieces.size() == 1) {
                o.tag(1000, pieces.first());
            } else {
                // The braces show where a long text ends; without them its second piece would read
                // as the next property name. 300 ASCII letters give pieces of 255 and 45.
                o.str(1002, "{");
                for (const QByteArray &piece : pieces)
                    o.tag(1000, piece);
                o.str(1002, "}");
            }
        }
        }
    }
}

void Writer::xdata(Out &o, const Graphic &g)
{
    xdataOf(o, g.properties(), false);
}

// Writes the settings in which the graphic differs from the drawing. A $DIMTXT of 3.5 against the
// drawing's 2.5 gives 1070 with 140, then 1040 with 3.5. Call it after the entity's ordinary
// codes, since extended data stands at the end of an entity.
void Writer::dimOverrides(Out &o, const Graphic &g)
{
    struct Var {
        const char *name;
        // The code the setting has in a DIMSTYLE record; tables() writes the same numbers.
        int code;
        bool real;
    };
    static const Var vars[] = {{"$DIMASZ", 41, true}, {"$DIMTXT", 140, true}, {"$DIMGAP", 147, true},
                               {"$DIMTAD", 77, false}, {"$DIMZIN", 78, false}, {"$DIMTIH", 73, false},
                               {"$DIMTOH", 74, false}, {"$DIMTIX", 174, false}};
    Out list;
    for (const Var &v : vars) {
        const QString key = QString::fromLatin1(v.name);
        const QVariant own = g.properties().Value(key);
        if (!own.isValid())
            continue;
        const QVariant shared = m_d.properties().Value(key);
        // Compared as numbers, so 2.5 and the text "2.5" count as equal. When the drawing lacks
        // the setting, the graphic's value is written.
        if (shared.isValid() && shared.toDouble() == own.toDouble())
            continue;
        bool ok = false;
        const double x = own.toDouble(&ok);
        if (!ok || !std::isfinite(x))
            continue;
        list.integer(1070, v.code);
        if (v.real)
            list.num(1040, x);
        else
            list.integer(1070, int(std::lround(x)));
    }
    // Without a difference the "ACAD" entry is left out altogether.
    if (list.data.isEmpty())
        return;
    o.str(1001, "ACAD");
    o.str(1000, "DSTYLE");
    o.str(1002, "{");
    o.append(list);
    o.str(1002, "}");
}

// Writes no XDATA. A caller that passes a graphic adds it straight after the call, while this LINE
// is still the last entity in the buffer.
QString Writer::line(Out &o, const QString &owner, const Graphic *g, const QString &layer, const QPointF &a,
                     const QPointF &b, const QStringList &reactors)
{
    const QString h = handle();
    entityHead(o, "LINE", h, owner, g, layer, reactors);
    o.str(100, "AcDbLine");
    o.point(10, a.x(), a.y());
    o.point(11, b.x(), b.y());
    return h;
}

// The point is the left end of the baseline, or its middle when `centred` is set. No XDATA is
// written here; for a leader it goes onto the LEADER entity.
QString Writer::text(Out &o, const QString &owner, const Graphic *g, const QString &layer, const QString &s,
                     double x, double y, double h, double rot, bool centred, const QStringList &reactors)
{
    const QString hd = handle();
    entityHead(o, "TEXT", hd, owner, g, layer, reactors);
    o.str(100, "AcDbText");
    o.point(10, x, y);
    o.num(40, h > 0.0 && std::isfinite(h) ? h : textHeightDefault());
    o.str(1, s);
    // Angles are radians in the model and degrees in DXF: pi / 2 becomes 90.
    if (rot != 0.0)
        o.num(50, rot * 180.0 / M_PI);
    o.str(7, "Arial");
    if (centred) {
        o.integer(72, 1);
        // A text that is not left-aligned is placed by its second point, so the position is
        // repeated there.
        o.point(11, x, y);
    }
    o.str(100, "AcDbText");
    return hd;
}

// Appends its handle to `handles`, or writes nothing when the boundary has fewer than three
// vertices. It also fills closed polylines and rectangles, in which case the same pen and XDATA
// stand on the outline and on the hatch.
void Writer::hatch(Out &o, const QString &owner, const Graphic &g, const QList<Vertex> &boundary,
                   const QStringList &reactors, QStringList &handles)
{
    if (boundary.size() < 3)
        return;
    const QString name = g.properties().Value(QStringLiteral("BrushStyle")).toString().trimmed();
    // An empty pattern name means a solid fill. This concerns Kind::Hatch, as graphic() does not
    // pass on an outline without a pattern.
    const bool solid = name.isEmpty() || name.compare(QLatin1String("SOLID"), Qt::CaseInsensitive) == 0;
    double scale = g.properties().Value(QStringLiteral("BrushScale"), 1.0).toDouble();
    // Written as a negation so that NaN is caught too; a plain "<= 0" would let it through.
    if (!(scale > 0.0) || !std::isfinite(scale))
        scale = 1.0;
    const QString h = handle();
    entityHead(o, "HATCH", h, owner, &g, g.Layer(), reactors);
    o.str(100, "AcDbHatch");
    o.point(10, 0, 0);
    o.point(210, 0, 0, 1);
    o.str(2, solid ? QStringLiteral("SOLID") : name.toUpper());
    o.integer(70, solid ? 1 : 0);
    o.integer(71, 0);
    o.integer(91, 1);
    // The 3 is 1 for external plus 2 for polyline.
    o.integer(92, 3);  // external polyline path
    o.integer(72, 0);
    // The path is marked closed, so the boundary's first vertex need not be repeated at its end.
    o.integer(73, 1);
    o.integer(93, boundary.size());
    for (const Vertex &v : boundary) {
        o.num(10, v.x);
        o.num(20, v.y);
    }
    o.integer(97, 0);
    o.integer(75, 1);
    o.integer(76, 1);
    if (!solid) {
        o.num(52, 0.0);
        o.num(41, scale);
        o.integer(77, 0);
        const QList<PatternLine> lines = patternLines(name);
        o.integer(78, lines.size());
        for (const PatternLine &l : lines) {
            // Used to turn the offset by the line's angle. ANSI31 has the offset (0, 3.2) at 45
            // degrees, which gives (-2.26, 2.26) at scale 1.
            const double a = l.angle * M_PI / 180.0, c = std::cos(a), s = std::sin(a);
            o.num(53, l.angle);
            o.num(43, l.baseX * scale);
            o.num(44, l.baseY * scale);
            // The offset in drawing coordinates: along the line, then across it.
            o.num(45, (l.dx * c - l.dy * s) * scale);
            o.num(46, (l.dx * s + l.dy * c) * scale);
            o.integer(79, l.dashes.size());
            for (double dash : l.dashes)
                o.num(49, dash * scale);
        }
    }
    o.integer(98, 0);
    xdata(o, g);
    handles.append(h);
}

// Writes two things from one composite picture: a geometry block, kept in m_dimBlocks until
// write() places it, and the DIMENSION in `o` that refers to it by name. A picture without lines
// gives an empty handle and writes nothing.
QString Writer::dimension(Out &o, const Graphic &g, const QString &owner, const QStringList &reactors)
{
    const CompositePicture pic = compositePicture(g, m_d);
    if (pic.lines.isEmpty())
        return {};
    DimBlock block;
    // The number follows from the blocks finished so far, the first being "*D1". The block must be
    // appended to the list before another dimension starts, or two would share a name.
    block.name = QStringLiteral("*D%1").arg(m_dimBlocks.size() + 1);
    block.record = handle();
    blockBegin(block.content, block.name, block.record, 0, 0, 0, 1);
    // The parts lie on layer "0" without pen codes, so in CAD programs they follow the layer of
    // the dimension that shows them.
    for (const QLineF &l : pic.lines)
        line(block.content, block.record, nullptr, QStringLiteral("0"), l.p1(), l.p2());
    for (const QPolygonF &s : pic.solids) {
        if (s.size() < 3)
            continue;
        const QString h = handle();
        entityHead(block.content, "SOLID", h, block.record, nullptr, QStringLiteral("0"));
        block.content.str(100, "AcDbTrace");
        block.content.point(10, s[0].x(), s[0].y());
        block.content.point(11, s[1].x(), s[1].y());
        block.content.point(12, s[2].x(), s[2].y());
        // The arrow is a triangle, while SOLID takes four corners, so the third is given twice.
        block.content.point(13, s[2].x(), s[2].y());
    }
    QPointF textMid;
    QString shown;
    for (const CompositePicture::Text &t : pic.texts) {
        text(block.content, block.record, nullptr, QStringLiteral("0"), t.text, t.position.x(), t.position.y(),
             t.height, t.angle, true);
        // The picture gives the middle of the baseline and DIMENSION wants the middle of the text,
        // so the point moves half a height at right angles to the baseline: by (0, 1.25) at angle
        // 0 and height 2.5. With several texts the last one counts.
        textMid = t.position + QPointF(-std::sin(t.angle), std::cos(t.angle)) * (0.5 * t.height);
        shown = t.text;
    }
    blockEnd(block.content, block.record);
    m_dimBlocks.append(block);

    const QString h = handle();
    entityHead(o, "DIMENSION", h, owner, &g, g.Layer(), reactors);
    o.str(100, "AcDbDimension");
    o.str(2, block.name);
    // The definition point: on the dimension line, where the second
    // extension line meets it.
    const QPointF dir(std::cos(pic.angle), std::sin(pic.angle));
    const QPointF n(-dir.y(), dir.x());
    // The signed distance of the second point from the dimension line. With angle 0, the line
    // through (0, 10) and the second point (50, 0), t is -10 and the definition point becomes (50,
    // 10).
    const double t = QPointF::dotProduct(pic.second - pic.location, n);
    const QPointF def = pic.second - n * t;
    o.point(10, def.x(), def.y());
    o.point(11, textMid.x(), textMid.y());
    // 1 is aligned and 0 rotated; 32 says that the geometry block belongs to this dimension alone.
    // An aligned dimension thus has 33.
    o.integer(70, (pic.aligned ? 1 : 0) | 32);
    // Attachment at the middle centre, which agrees with textMid above.
    o.integer(71, 5);
    o.num(42, pic.measured);
    // The text override: the dimension's own value as shown; a prefix alone
    // goes before the measurement ("<>"); none leaves the measurement.
    // A value that is the measurement at the drawing's length factor is left
    // to the measurement, so that a CAD program that measures shows it too.
    const QVariant value = g.properties().Value(QStringLiteral("$DIMVALUE"));
    bool ownValue = value.isValid() && !(value.typeId() == QMetaType::QString && value.toString().isEmpty());
    // A measurement of 1200.4 at factor 1 rounds to 1200, so a value of 1200 is left to the
    // measurement and 1210 is written as an override. A value held as text is not compared and
    // stays an override.
    if (ownValue && value.typeId() != QMetaType::QString && value.canConvert<double>()
        && std::fabs(value.toDouble() - std::round(pic.measured * pic.lengthFactor)) < 0.5)
        ownValue = false;
    const QString prefix = g.properties().Value(QStringLiteral("$DIMPREFIX")).toString();
    // The prefix "L=" gives "L=<>", and a CAD program puts its measurement in place of the "<>".
    o.str(1, ownValue ? shown : prefix.isEmpty() ? QString() : prefix + QStringLiteral("<>"));
    o.str(3, "Standard");
    o.str(100, "AcDbAlignedDimension");
    o.point(13, pic.first.x(), pic.first.y());
    o.point(14, pic.second.x(), pic.second.y());
    // The angle the dimension measures along; an aligned one writes its
    // points' own direction too, as CAD programs and readers expect.
    o.num(50, pic.angle * 180.0 / M_PI);
    // A rotated dimension shares the fields of the aligned one and adds its own marker after them.
    if (!pic.aligned)
        o.str(100, "AcDbRotatedDimension");
    // Two applications may follow one another in the extended data of an entity, each under its
    // own 1001.
    dimOverrides(o, g);
    xdata(o, g);
    return h;
}

// Writes one graphic by its kind and returns the handles that an enclosing GROUP must list. A
// graphic with too few vertices writes nothing and returns an empty list. Where DXF could not hold
// a degenerate shape, a POINT takes its place, so that the position and the XDATA stay in the
// file. The XDATA is added last, after the codes of its entity.
QStringList Writer::graphic(Out &o, const Graphic &g, const QString &owner, bool modelSpace,
                            const QStringList &reactors)
{
    QStringList handles;
    const auto &v = g.vertices();
    const QString layer = g.Layer();
    switch (g.kind()) {
    case Kind::Line: {
        if (v.size() < 2)
            break;
        const QString h = handle();
        entityHead(o, "LINE", h, owner, &g, layer, reactors);
        o.str(100, "AcDbLine");
        o.point(10, v[0].x, v[0].y, v[0].z);
        o.point(11, v[1].x, v[1].y, v[1].z);
        xdata(o, g);
        handles << h;
        break;
    }
    case Kind::Polyline:
    case Kind::Rectangle: {
        if (v.isEmpty())
            break;
        const bool closed = g.closed || g.kind() == Kind::Rectangle;
        const QString h = handle();
        // A polyline needs two vertices, so a single one becomes a POINT.
        if (v.size() == 1) {
            entityHead(o, "POINT", h, owner, &g, layer, reactors);
            o.str(100, "AcDbPoint");
            o.point(10, v[0].x, v[0].y, v[0].z);
        } else {
            entityHead(o, "LWPOLYLINE", h, owner, &g, layer, reactors);
            o.str(100, "AcDbPolyline");
            o.integer(90, v.size());
            o.integer(70, closed ? 1 : 0);
            // LWPOLYLINE has one elevation, so the z of the first vertex holds for the whole line.
            if (v[0].z != 0.0)
                o.num(38, v[0].z);
            for (const Vertex &p : v) {
                o.num(10, p.x);
                o.num(20, p.y);
            }
        }
        xdata(o, g);
        handles << h;
        // The filling is an entity of its own after the outline. Both handles are returned, so a
        // group lists both.
        if (closed && !g.properties().Value(QStringLiteral("BrushStyle")).toString().trimmed().isEmpty())
            hatch(o, owner, g, v, reactors, handles);
        break;
    }
    case Kind::Circle:
    case Kind::Arc: {
        if (v.isEmpty())
            break;
        const QString h = handle();
        // Zero, negative, NaN and infinite radii end here as a POINT at the centre.
        if (!(g.radius > 0.0) || !std::isfinite(g.radius)) {
            entityHead(o, "POINT", h, owner, &g, layer, reactors);
            o.str(100, "AcDbPoint");
            o.point(10, v[0].x, v[0].y, v[0].z);
        } else {
            entityHead(o, g.kind() == Kind::Circle ? "CIRCLE" : "ARC", h, owner, &g, layer, reactors);
            o.str(100, "AcDbCircle");
            o.point(10, v[0].x, v[0].y, v[0].z);
            o.num(40, g.radius);
            if (g.kind() == Kind::Arc) {
                o.str(100, "AcDbArc");
                // Degrees for an ARC; the parameters of an ELLIPSE further down stay in radians.
                o.num(50, g.startAngle * 180.0 / M_PI);
                o.num(51, g.endAngle * 180.0 / M_PI);
            }
        }
        xdata(o, g);
        handles << h;
        break;
    }
    case Kind::Ellipse: {
        if (v.isEmpty())
            break;
        double ax = g.majorX, ay = g.majorY, ratio = g.ratio, s = g.startAngle, e = g.endAngle;
        // DXF wants a ratio of at most 1. The axis (10, 0) with ratio 2 becomes (0, 20) with ratio
        // 0.5, which is the same curve.
        if (ratio > 1.0) {
            // The axis given as the major one is the shorter: turn the
            // ellipse's frame a quarter so that the ratio is at most 1.
            const double nx = -ay * ratio, ny = ax * ratio;
            ax = nx;
            ay = ny;
            ratio = 1.0 / ratio;
            // Parameters count from the major axis. The axis went a quarter turn forward, so they
            // go back by as much to keep the same points.
            s -= M_PI / 2;
            e -= M_PI / 2;
        }
        const QString h = handle();
        // An axis without length, or a ratio that is close to 0, negative or NaN, gives a POINT.
        if (std::hypot(ax, ay) <= 0.0 || !(ratio > 1e-6)) {
            entityHead(o, "POINT", h, owner, &g, layer, reactors);
            o.str(100, "AcDbPoint");
            o.point(10, v[0].x, v[0].y, v[0].z);
        } else {
            // A full turn is written as exactly 0 to 2 pi, with a small margin for rounding. Equal
            // start and end also count as a full ellipse.
            if (std::fabs(e - s) >= 2 * M_PI - 1e-12 || e == s) {
                s = 0.0;
                e = 2 * M_PI;
            }
            entityHead(o, "ELLIPSE", h, owner, &g, layer, reactors);
            o.str(100, "AcDbEllipse");
            o.point(10, v[0].x, v[0].y, v[0].z);
            // The end of the major axis is given relative to the centre, not as a position in the
            // drawing.
            o.point(11, ax, ay);
            o.point(210, 0, 0, 1);
            o.num(40, ratio);
            o.num(41, s);
            o.num(42, e);
        }
        xdata(o, g);
        handles << h;
        break;
    }
    case Kind::Text: {
        if (v.isEmpty())
            break;
        const QString info = g.properties().Value(QStringLiteral("Info")).toString();
        const QString h = handle();
        // A value code makes the text an attribute definition; inside a block, write() sets the
        // block's flag by the same test.
        if (isValueCode(info)) {
            entityHead(o, "ATTDEF", h, owner, &g, layer, reactors);
            o.str(100, "AcDbText");
            o.point(10, v[0].x, v[0].y, v[0].z);
            o.num(40, g.height > 0.0 ? g.height : textHeightDefault());
            o.str(1, g.text);
            if (g.rotation != 0.0)
                o.num(50, g.rotation * 180.0 / M_PI);
            o.str(7, "Arial");
            o.str(100, "AcDbAttributeDefinition");
            // The whole "Info" is the prompt, and the tag after it is the cleaned word taken from
            // it.
            o.str(3, info);
            o.str(2, cleanTag(attributeTag(info)));
            o.integer(70, 0);
        } else {
            entityHead(o, "TEXT", h, owner, &g, layer, reactors);
            o.str(100, "AcDbText");
            o.point(10, v[0].x, v[0].y, v[0].z);
            o.num(40, g.height > 0.0 ? g.height : textHeightDefault());
            o.str(1, g.text);
            if (g.rotation != 0.0)
                o.num(50, g.rotation * 180.0 / M_PI);
            o.str(7, "Arial");
            o.str(100, "AcDbText");
        }
        xdata(o, g);
        handles << h;
        break;
    }
    case Kind::BlockInsert: {
        if (v.isEmpty())
            break;
        const QString h = handle();
        entityHead(o, "INSERT", h, owner, &g, layer, reactors);
        o.str(100, "AcDbBlockReference");
        // Announces that ATTRIB entities follow up to a SEQEND. The test must stay the same as the
        // one that writes the SEQEND below.
        if (!g.attributes.isEmpty())
            o.integer(66, 1);
        // The definition's own spelling of the name is preferred. For a block the drawing lacks,
        // write() adds an empty one under the inserted name.
        const BlockPtr b = m_d.blocks().Item(g.blockName);
        o.str(2, b ? b->Name() : g.blockName);
        o.point(10, v[0].x, v[0].y, v[0].z);
        o.num(41, g.scaleX);
        o.num(42, g.scaleY);
        o.num(43, 1.0);
        if (g.rotation != 0.0)
            o.num(50, g.rotation * 180.0 / M_PI);
        // Must come before the attributes: extended data belongs to the entity just written, and
        // after the loop that would be an ATTRIB.
        xdata(o, g);
        // Attributes are owned by the INSERT and not by the block around it. Their handles are not
        // returned, so a group lists the INSERT alone.
        for (const Attribute &a : g.attributes) {
            entityHead(o, "ATTRIB", handle(), h, nullptr, a.layer);
            o.str(100, "AcDbText");
            o.point(10, a.x, a.y);
            o.num(40, a.height > 0.0 ? a.height : textHeightDefault());
            o.str(1, a.value);
            if (a.rotation != 0.0)
                o.num(50, a.rotation * 180.0 / M_PI);
            o.str(7, "Arial");
            o.str(100, "AcDbAttribute");
            o.str(2, cleanTag(a.tag));
            o.integer(70, 0);
        }
        if (!g.attributes.isEmpty())
            entityHead(o, "SEQEND", handle(), h, nullptr, layer);
        handles << h;
        break;
    }
    case Kind::Dimension: {
        const QString h = dimension(o, g, owner, reactors);
        // An empty handle means that no DIMENSION was written, and it must not get into a group's
        // member list.
        if (!h.isEmpty())
            handles << h;
        break;
    }
    case Kind::Leader: {
        const CompositePicture pic = compositePicture(g, m_d);
        QList<QPointF> path;
        // Takes the picture's lines as one connected chain: the start of the first, then the end
        // of each, so three lines give four points.
        for (const QLineF &l : pic.lines) {
            if (path.isEmpty())
                path.append(l.p1());
            path.append(l.p2());
        }
        if (path.size() >= 2) {
            const QString h = handle();
            entityHead(o, "LEADER", h, owner, &g, layer, reactors);
            o.str(100, "AcDbLeader");
            o.str(3, "Standard");
            o.integer(71, 1);
            o.integer(72, 0);
            // 3 means a leader without annotation, as its text is written as separate TEXT
            // entities below.
            o.integer(73, 3);
            o.integer(74, 0);
            o.integer(75, 0);
            o.num(40, pic.texts.isEmpty() ? textHeightDefault() : pic.texts.first().height);
            o.num(41, 0.0);
            o.integer(76, path.size());
            for (const QPointF &p : path)
                o.point(10, p.x(), p.y());
            dimOverrides(o, g);
            xdata(o, g);
            handles << h;
        }
        // Written even when the path is too short for a LEADER. The handles join the list, so a
        // group holds line and text together.
        for (const CompositePicture::Text &t : pic.texts)
            handles << text(o, owner, &g, layer, t.text, t.position.x(), t.position.y(), t.height, t.angle, true,
                            reactors);
        break;
    }
    case Kind::DoubleLine: {
        const CompositePicture pic = compositePicture(g, m_d);
        for (const QLineF &l : pic.lines) {
            const QString h = line(o, owner, &g, layer, l.p1(), l.p2(), reactors);
            // Each LINE carries a full copy of the graphic's properties, since no single entity
            // stands for the double line.
            xdata(o, g);
            handles << h;
        }
        break;
    }
    case Kind::Hatch:
        hatch(o, owner, g, v, reactors, handles);
        break;
    case Kind::Solid: {
        if (v.size() < 3)
            break;
        const QString h = handle();
        entityHead(o, "SOLID", h, owner, &g, layer, reactors);
        o.str(100, "AcDbTrace");
        // DXF's corner order: the fourth corner is written before the third.
        const Vertex &c = v[2];
        // Corners A, B, C, D that run round the outline are written as A, B, D, C. A triangle has
        // no fourth, so C is written twice.
        const Vertex &d = v.size() > 3 ? v[3] : v[2];
        o.point(10, v[0].x, v[0].y, v[0].z);
        o.point(11, v[1].x, v[1].y, v[1].z);
        o.point(12, d.x, d.y, d.z);
        o.point(13, c.x, c.y, c.z);
        xdata(o, g);
        handles << h;
        break;
    }
    case Kind::Point: {
        if (v.isEmpty())
            break;
        const QString h = handle();
        entityHead(o, "POINT", h, owner, &g, layer, reactors);
        o.str(100, "AcDbPoint");
        o.point(10, v[0].x, v[0].y, v[0].z);
        xdata(o, g);
        handles << h;
        break;
    }
    case Kind::Group: {
        if (!modelSpace) {
            for (const GraphicPtr &m : g.members())
                handles << graphic(o, *m, owner, false, reactors);
            break;
        }
        GroupObject group;
        // Drawn before the members are written, because they name the group as a reactor in their
        // heads.
        group.handle = handle();
        // A group named by its "Name" keeps the name; the others are anonymous.
        group.name = g.properties().Value(QStringLiteral("Name")).toString();
        if (group.name.isEmpty())
            group.name = QStringLiteral("*A%1").arg(++m_groupCounter);
        group.graphic = &g;
        // Members of a nested group carry the handles of both groups.
        QStringList inner = reactors;
        inner << group.handle;
        for (const GraphicPtr &m : g.members())
            group.members << graphic(o, *m, owner, true, inner);
        // The members are passed up to the outer group as well. With a line and an inner group of
        // two lines, the outer GROUP lists three entities and the inner one two.
        handles << group.members;
        // A group whose members wrote nothing gets no GROUP object, and no entity refers to its
        // handle.
        if (!group.members.isEmpty())
            m_groups.append(group);
        break;
    }
    }
    return handles;
}

// `record` must be the handle under which tables() writes the BLOCK_RECORD. Of the flags, 1 marks
// an anonymous block and 2 one with attribute definitions. Each call needs a blockEnd with the
// same record.
void Writer::blockBegin(Out &o, const QString &name, const QString &record, double bx, double by, double bz,
                        int flags, bool paperSpace)
{
    o.str(0, "BLOCK");
    o.str(5, handle());
    o.str(330, record);
    o.str(100, "AcDbEntity");
    if (paperSpace)
        o.integer(67, 1);
    o.str(8, layerName(QStringLiteral("0")));
    o.str(100, "AcDbBlockBegin");
    o.str(2, name);
    o.integer(70, flags);
    o.point(10, bx, by, bz);
    o.str(3, name);
    o.str(1, "");
}

void Writer::blockEnd(Out &o, const QString &record, bool paperSpace)
{
    o.str(0, "ENDBLK");
    o.str(5, handle());
    o.str(330, record);
    o.str(100, "AcDbEntity");
    if (paperSpace)
        o.integer(67, 1);
    o.str(8, layerName(QStringLiteral("0")));
    o.str(100, "AcDbBlockEnd");
}

// Has to run after the other sections are built, since the handle seed is taken from the counter.
// An empty drawing gets extents of 0.
void Writer::header(Out &o, const Box &extent)
{
    auto var = [&](const char *name) { o.str(9, name); };
    const Properties &p = m_d.properties();
    o.str(0, "SECTION");
    o.str(2, "HEADER");
    var("$ACADVER");
    o.str(1, "AC1021");
    var("$ACADMAINTVER");
    o.integer(70, 0);
    var("$DWGCODEPAGE");
    o.str(3, "ANSI_1252");
    var("$INSBASE");
    o.point(10, 0, 0, 0);
    var("$EXTMIN");
    o.point(10, extent.valid ? extent.minX : 0.0, extent.valid ? extent.minY : 0.0, 0.0);
    var("$EXTMAX");
    o.point(10, extent.valid ? extent.maxX : 0.0, extent.valid ? extent.maxY : 0.0, 0.0);
    var("$LIMMIN");
    o.num(10, 0.0);
    o.num(20, 0.0);
    var("$LIMMAX");
    o.num(10, 420.0);
    o.num(20, 297.0);
    var("$LTSCALE");
    o.num(40, 1.0);
    var("$TILEMODE");
    o.integer(70, p.Value(QStringLiteral("TileMode"), 1).toInt() != 0 ? 1 : 0);
    var("$CLAYER");
    o.str(8, layerName(QStringLiteral("0")));
    var("$TEXTSTYLE");
    o.str(7, "Arial");
    var("$DIMSTYLE");
    o.str(2, "Standard");
    struct Var {
        const char *name;
        int code;  // 40 real, 70 integer, 1 text
    };
    static const Var dims[] = {{"$DIMTXT", 40}, {"$DIMASZ", 40}, {"$DIMGAP", 40}, {"$DIMTAD", 70},
                               {"$DIMZIN", 70}, {"$DIMLFAC", 40}, {"$DIMTIH", 70}, {"$DIMTOH", 70},
                               {"$DIMTIX", 70}, {"$DIMAUN", 70}, {"$DIMPOST", 1}};
    // Settings the drawing does not hold are left out here, while the DIMSTYLE record fills them
    // with fallback values.
    for (const Var &d : dims) {
        const QVariant v = p.Value(QString::fromLatin1(d.name));
        if (!v.isValid())
            continue;
        var(d.name);
        if (d.code == 40)
            o.num(40, v.toDouble());
        else if (d.code == 70)
            o.integer(70, v.toInt());
        else
            o.str(1, v.toString().trimmed());
    }
    var("$INSUNITS");
    o.integer(70, 4);
    var("$MEASUREMENT");
    o.integer(70, 1);
    var("$LUNITS");
    o.integer(70, 2);
    var("$HANDSEED");
    // The seed has to lie above every handle in the file, as CAD programs number new objects from
    // it. m_next is itself still free at this point.
    o.str(5, QString::number(m_next + 1, 16).toUpper());
    o.str(0, "ENDSEC");
}

// Opens a table. `count` should equal the number of records the caller then writes, and the caller
// closes the table with ENDTAB.
void Writer::table(Out &o, const char *name, const QString &h, int count, bool dimstyle)
{
    o.str(0, "TABLE");
    o.str(2, name);
    o.str(5, h);
    o.str(330, "0");
    o.str(100, "AcDbSymbolTable");
    o.integer(70, count);
    if (dimstyle)
        o.str(100, "AcDbDimStyleTable");
}

// Runs after blocks, entities and missing blocks are done, because the layer and block record
// tables list what those steps collected. It still draws handles of its own, so the header comes
// after it.
void Writer::tables(Out &o)
{
    auto record = [&](const char *type, const QString &table, const char *sub) {
        o.str(0, type);
        // A DIMSTYLE record carries its handle under 105 and the other records under 5.
        o.str(QByteArray(type) == "DIMSTYLE" ? 105 : 5, handle());
        o.str(330, table);
        o.str(100, "AcDbSymbolTableRecord");
        o.str(100, sub);
    };
    o.str(0, "SECTION");
    o.str(2, "TABLES");

    // Viewport: the whole drawing.
    {
        const QString t = handle();
        table(o, "VPORT", t, 1);
        record("VPORT", t, "AcDbViewportTableRecord");
        o.str(2, "*Active");
        o.integer(70, 0);
        o.num(10, 0.0);
        o.num(20, 0.0);
        o.num(11, 1.0);
        o.num(21, 1.0);
        const Box &b = m_extent;
        o.num(12, b.valid ? 0.5 * (b.minX + b.maxX) : 0.0);
        o.num(22, b.valid ? 0.5 * (b.minY + b.maxY) : 0.0);
        // The view height that fits the drawing with a tenth to spare. For 300 by 100 the width
        // needs 300 / 1.5 = 200, so the height is 220. The 1.5 is the aspect ratio written next,
        // and the two must agree. A box without height falls back to 100.
        o.num(40, b.valid && b.height() > 0.0 ? std::max(b.height(), b.width() / 1.5) * 1.1 : 100.0);
        o.num(41, 1.5);
        o.integer(71, 0);
        o.str(0, "ENDTAB");
    }
    // Linetypes.
    {
        const QString t = handle();
        // Three records come from the loop and DASHED is the fourth.
        table(o, "LTYPE", t, 4);
        for (const char *name : {"ByBlock", "ByLayer", "CONTINUOUS"}) {
            record("LTYPE", t, "AcDbLinetypeTableRecord");
            o.str(2, name);
            o.integer(70, 0);
            o.str(3, QByteArray(name) == "CONTINUOUS" ? "Solid line" : "");
            o.integer(72, 65);
            o.integer(73, 0);
            o.num(40, 0.0);
        }
        record("LTYPE", t, "AcDbLinetypeTableRecord");
        o.str(2, "DASHED");
        o.integer(70, 0);
        o.str(3, "Dashed __ __ __ __");
        o.integer(72, 65);
        o.integer(73, 2);
        // The length of one repeat: a dash of 12.7 and a gap of 6.35.
        o.num(40, 19.05);
        o.num(49, 12.7);
        o.integer(74, 0);
        o.num(49, -6.35);
        o.integer(74, 0);
        o.str(0, "ENDTAB");
    }
    // Layers, in the model's order, then those only graphics name.
    {
        const QString t = handle();
        table(o, "LAYER", t, m_layerOrder.size());
        for (const QString &name : m_layerOrder) {
            // Null for a name that graphics use without a layer in the model; it becomes colour 7,
            // continuous and switched on.
            const LayerPtr l = m_layerObj.value(name);
            const QString dxf = m_layerMap.value(name);
            record("LAYER", t, "AcDbLayerTableRecord");
            o.str(2, dxf);
            o.integer(70, 0);
            int color = l ? l->color : 7;
            // Code 62 carries the off state in its sign, so the colour itself must be from 1 to
            // 255 before that: colour 3 on a layer that is off becomes -3.
            if (color <= 0 || color > 255)
                color = 7;
            o.integer(62, l && l->IsOff() ? -color : color);
            const QString lt = l ? l->linetype : QStringLiteral("CONTINUOUS");
            // Other linetypes become continuous, since a layer may name only a linetype that the
            // table above defines.
            o.str(6, lt.compare(QLatin1String("DASHED"), Qt::CaseInsensitive) == 0 ? "DASHED" : "CONTINUOUS");
            o.integer(370, -3);
            // The model's name is noted only when the DXF name had to change.
            if (dxf != name) {
                o.str(1001, kApp);
                o.str(1000, "LAYERNAME");
                o.str(1000, name);
            }
        }
        o.str(0, "ENDTAB");
    }
    // Text styles.
    {
        const QString t = handle();
        table(o, "STYLE", t, 2);
        // These handles were drawn in write(), so the DIMSTYLE record can refer to the Arial style
        // without a search.
        for (const QString &h : {m_hStyleStandard, m_hStyleArial}) {
            o.str(0, "STYLE");
            o.str(5, h);
            o.str(330, t);
            o.str(100, "AcDbSymbolTableRecord");
            o.str(100, "AcDbTextStyleTableRecord");
            o.str(2, h == m_hStyleArial ? "Arial" : "Standard");
            o.integer(70, 0);
            // A fixed height of 0 lets each text give its own.
            o.num(40, 0.0);
            o.num(41, 1.0);
            o.num(50, 0.0);
            o.integer(71, 0);
            o.num(42, 2.5);
            o.str(3, h == m_hStyleArial ? "arial.ttf" : "txt");
            o.str(4, "");
        }
        o.str(0, "ENDTAB");
    }
    {
        const QString t = handle();
        table(o, "VIEW", t, 0);
        o.str(0, "ENDTAB");
    }
    {
        const QString t = handle();
        table(o, "UCS", t, 0);
        o.str(0, "ENDTAB");
    }
    {
        const QString t = handle();
        table(o, "APPID", t, 2);
        // Extended data may stand only under application names registered here, so a new 1001 name
        // needs a record and a higher count.
        for (const char *name : {"ACAD", kApp}) {
            record("APPID", t, "AcDbRegAppTableRecord");
            o.str(2, name);
            o.integer(70, 0);
        }
        o.str(0, "ENDTAB");
    }
    // The standard dimension style, with the drawing's settings.
    {
        const QString t = handle();
        table(o, "DIMSTYLE", t, 1, true);
        record("DIMSTYLE", t, "AcDbDimStyleTableRecord");
        o.str(2, "Standard");
        o.integer(70, 0);
        const Properties &p = m_d.properties();
        // Unlike in the header, each setting is written, with the fallback when the drawing does
        // not hold it.
        auto real = [&](const char *name, int code, double fallback) {
            const QVariant v = p.Value(QString::fromLatin1(name));
            o.num(code, v.isValid() ? v.toDouble() : fallback);
        };
        auto whole = [&](const char *name, int code, int fallback) {
            const QVariant v = p.Value(QString::fromLatin1(name));
            o.integer(code, v.isValid() ? v.toInt() : fallback);
        };
        const QString post = p.Value(QStringLiteral("$DIMPOST")).toString().trimmed();
        if (!post.isEmpty())
            o.str(3, post);
        real("$DIMASZ", 41, 2.5);
        real("$DIMTXT", 140, 2.5);
        real("$DIMLFAC", 144, 1.0);
        real("$DIMGAP", 147, 0.625);
        whole("$DIMTIH", 73, 0);
        whole("$DIMTOH", 74, 0);
        whole("$DIMTAD", 77, 1);
        whole("$DIMZIN", 78, 8);
        whole("$DIMTIX", 174, 0);
        whole("$DIMAUN", 275, 0);
        o.integer(271, 0);  // whole millimetres
        o.str(340, m_hStyleArial);
        o.str(0, "ENDTAB");
    }
    // Block records.
    {
        // Model and paper space make the 2; the rest are the blocks collected during rendering,
        // including the empty ones added for undefined names.
        table(o, "BLOCK_RECORD", m_hBlockRecordTable, 2 + m_userBlocks.size() + m_dimBlocks.size());
        auto rec = [&](const QString &name, const QString &h, const QString &layout) {
            o.str(0, "BLOCK_RECORD");
            o.str(5, h);
            o.str(330, m_hBlockRecordTable);
            o.str(100, "AcDbSymbolTableRecord");
            o.str(100, "AcDbBlockTableRecord");
            o.str(2, name);
            // Links a layout block to its LAYOUT object; other blocks have no layout and get "0".
            o.str(340, layout.isEmpty() ? QStringLiteral("0") : layout);
            o.integer(70, 4);  // millimetres
            o.integer(280, 1);
            o.integer(281, 0);
        };
        rec(QStringLiteral("*Model_Space"), m_hModelRecord, m_hModelLayout);
        rec(QStringLiteral("*Paper_Space"), m_hPaperRecord, m_hPaperLayout);
        for (const BlockRecord &b : m_userBlocks)
            rec(b.name, b.record, {});
        for (const DimBlock &b : m_dimBlocks)
            rec(b.name, b.record, {});
        o.str(0, "ENDTAB");
    }
    o.str(0, "ENDSEC");
}

// Needs m_groups, so it runs after the model space is written. It draws no handles: those used
// here come from write() and from the groups themselves.
void Writer::objects(Out &o)
{
    o.str(0, "SECTION");
    o.str(2, "OBJECTS");
    auto dict = [&](const QString &h, const QString &owner, const QList<QPair<QString, QString>> &entries) {
        o.str(0, "DICTIONARY");
        o.str(5, h);
        o.str(330, owner);
        o.str(100, "AcDbDictionary");
        o.integer(281, 1);
        for (const auto &[name, target] : entries) {
            o.str(3, name);
            o.str(350, target);
        }
    };
    // The root dictionary has to be the first object of the section; its owner is "0".
    dict(m_hRootDict, QStringLiteral("0"),
         {{QStringLiteral("ACAD_GROUP"), m_hGroupDict}, {QStringLiteral("ACAD_LAYOUT"), m_hLayoutDict}});
    QList<QPair<QString, QString>> groups;
    for (const GroupObject &g : m_groups)
        groups.append({g.name, g.handle});
    dict(m_hGroupDict, m_hRootDict, groups);
    dict(m_hLayoutDict, m_hRootDict,
         {{QStringLiteral("Model"), m_hModelLayout}, {QStringLiteral("Layout1"), m_hPaperLayout}});
    const Box &b = m_extent;
    // Both layouts share one paper setup. `order` is the tab position, and 0 also stands for the
    // model tab in the choices below.
    auto layout = [&](const QString &h, const char *name, int order, const QString &record) {
        o.str(0, "LAYOUT");
        o.str(5, h);
        o.str(330, m_hLayoutDict);
        o.str(100, "AcDbPlotSettings");
        o.str(1, "");
        o.str(2, "none_device");
        o.str(4, "ISO_A3_(420.00_x_297.00_MM)");
        o.str(6, "");
        o.num(40, 7.5);
        o.num(41, 20.0);
        o.num(42, 7.5);
        o.num(43, 20.0);
        o.num(44, 420.0);
        o.num(45, 297.0);
        o.num(46, 0.0);
        o.num(47, 0.0);
        o.num(48, 0.0);
        o.num(49, 0.0);
        o.num(140, 0.0);
        o.num(141, 0.0);
        o.num(142, 1.0);
        o.num(143, 1.0);
        // 1712 is 688 + 1024, the added bit marking the model tab.
        o.integer(70, order == 0 ? 1712 : 688);
        o.integer(72, 1);
        o.integer(73, 0);
        o.integer(74, 5);
        o.str(7, "");
        o.integer(75, 16);
        o.num(147, 1.0);
        o.num(148, 0.0);
        o.num(149, 0.0);
        o.str(100, "AcDbLayout");
        o.str(1, name);
        o.integer(70, 1);
        o.integer(71, order);
        o.num(10, 0.0);
        o.num(20, 0.0);
        o.num(11, 420.0);
        o.num(21, 297.0);
        o.point(12, 0, 0, 0);
        // The model tab takes the drawing's extents; the paper tab, or an empty drawing, takes the
        // sheet from (0, 0) to (420, 297).
        o.point(14, b.valid && order == 0 ? b.minX : 0.0, b.valid && order == 0 ? b.minY : 0.0, 0.0);
        o.point(15, b.valid && order == 0 ? b.maxX : 420.0, b.valid && order == 0 ? b.maxY : 297.0, 0.0);
        o.num(146, 0.0);
        o.point(13, 0, 0, 0);
        o.point(16, 1, 0, 0);
        o.point(17, 0, 1, 0);
        o.integer(76, 0);
        // Ties the layout to its block record, whose code 340 points back to this object.
        o.str(330, record);
    };
    layout(m_hModelLayout, "Model", 0, m_hModelRecord);
    layout(m_hPaperLayout, "Layout1", 1, m_hPaperRecord);
    for (const GroupObject &g : m_groups) {
        o.str(0, "GROUP");
        o.str(5, g.handle);
        o.str(102, "{ACAD_REACTORS");
        o.str(330, m_hGroupDict);
        o.str(102, "}");
        o.str(330, m_hGroupDict);
        o.str(100, "AcDbGroup");
        o.str(300, g.graphic->properties().Value(QStringLiteral("Info")).toString());
        // Names that start with "*", such as the "*A1" that graphic() gives, mark an anonymous
        // group.
        o.integer(70, g.name.startsWith(QLatin1Char('*')) ? 1 : 0);
        o.integer(71, 1);
        for (const QString &m : g.members)
            o.str(340, m);
        xdataOf(o, g.graphic->properties(), true);
    }
    o.str(0, "ENDSEC");
}

// Produces the sections in the order their data become known and joins them in the order of the
// file. Moving a step means checking which lists it reads: objects need the groups, tables need
// layers and blocks, and the header needs the final handle counter.
QByteArray Writer::write()
{
    m_extent = m_d.graphics().BoundingBox();
    collectLayers();
    // These handles are referred to from several sections, some of them rendered before the object
    // itself is written, so they are fixed up front.
    m_hBlockRecordTable = handle();
    m_hModelRecord = handle();
    m_hPaperRecord = handle();
    m_hModelLayout = handle();
    m_hPaperLayout = handle();
    m_hRootDict = handle();
    m_hGroupDict = handle();
    m_hLayoutDict = handle();
    m_hStyleStandard = handle();
    m_hStyleArial = handle();

    // Blocks first (their dimensions add geometry blocks), then the model space.
    Out blocks;
    for (int i = 0; i < m_d.blocks().Count(); ++i) {
        const BlockPtr b = m_d.blocks().Item(i);
        // The record's handle is drawn first, since the block's graphics name it as their owner.
        BlockRecord r{b->Name(), handle(), {}};
        m_userBlocks.append(r);
        // The contents go into a buffer of their own because the flag in the BLOCK head depends on
        // them.
        Out content;
        bool attdefs = false;
        for (const GraphicPtr &g : b->graphics().list()) {
            if (g->kind() == Kind::Text && isValueCode(g->properties().Value(QStringLiteral("Info")).toString()))
                attdefs = true;
            graphic(content, *g, r.record, false, {});
        }
        blockBegin(blocks, r.name, r.record, b->baseX, b->baseY, b->baseZ, attdefs ? 2 : 0);
        blocks.append(content);
        blockEnd(blocks, r.record);
    }
    // Insertions of blocks the drawing does not define get an empty block
    // of that name, so that the file stays whole.
    QSet<QString> known;
    for (const BlockRecord &r : m_userBlocks)
        known.insert(r.name.toUpper());
    // Adds each missing name once, compared ignoring case, and looks into groups as well. An empty
    // or invalid name gets no block.
    std::function<void(const Graphic &)> missing = [&](const Graphic &g) {
        if (g.kind() == Kind::BlockInsert && !g.blockName.isEmpty() && !known.contains(g.blockName.toUpper()) &&
            Layers::isValidName(g.blockName)) {
            known.insert(g.blockName.toUpper());
            BlockRecord r{g.blockName, handle(), {}};
            m_userBlocks.append(r);
            blockBegin(blocks, r.name, r.record, 0, 0, 0, 0);
            blockEnd(blocks, r.record);
        }
        for (const GraphicPtr &m : g.members())
            missing(*m);
    };
    for (const GraphicPtr &g : m_d.graphics().list())
        missing(*g);
    // Insertions inside blocks can name undefined blocks too, so the definitions are searched like
    // the model space.
    for (int i = 0; i < m_d.blocks().Count(); ++i)
        for (const GraphicPtr &g : m_d.blocks().Item(i)->graphics().list())
            missing(*g);

    Out entities;
    entities.str(0, "SECTION");
    entities.str(2, "ENTITIES");
    for (const GraphicPtr &g : m_d.graphics().list())
        graphic(entities, *g, m_hModelRecord, true, {});
    entities.str(0, "ENDSEC");

    Out blockSection;
    blockSection.str(0, "SECTION");
    blockSection.str(2, "BLOCKS");
    // Both layout blocks stay empty here, as the model space's graphics stand in the ENTITIES
    // section.
    blockBegin(blockSection, QStringLiteral("*Model_Space"), m_hModelRecord, 0, 0, 0, 0);
    blockEnd(blockSection, m_hModelRecord);
    blockBegin(blockSection, QStringLiteral("*Paper_Space"), m_hPaperRecord, 0, 0, 0, 0, true);
    blockEnd(blockSection, m_hPaperRecord, true);
    blockSection.append(blocks);
    // Appended after blocks and model space are rendered, because dimensions in either add to this
    // list.
    for (const DimBlock &b : m_dimBlocks)
        blockSection.append(b.content);
    blockSection.str(0, "ENDSEC");

    Out objectSection;
    objects(objectSection);
    Out tableSection;
    tables(tableSection);
    Out classes;
    classes.str(0, "SECTION");
    classes.str(2, "CLASSES");
    // The one object of ours that is defined by a class: the layouts.
    classes.str(0, "CLASS");
    classes.str(1, "LAYOUT");
    classes.str(2, "AcDbLayout");
    classes.str(3, "ObjectDBX Classes");
    classes.integer(90, 0);
    classes.integer(91, 2);
    classes.integer(280, 0);
    classes.integer(281, 0);
    classes.str(0, "ENDSEC");

    // Built last and placed first, since its seed depends on the handles the tables have drawn.
    Out head;
    header(head, m_extent);

    QByteArray all;
    all.reserve(head.data.size() + classes.data.size() + tableSection.data.size() + blockSection.data.size() +
                entities.data.size() + objectSection.data.size() + 16);
    all.append(head.data);
    all.append(classes.data);
    all.append(tableSection.data);
    all.append(blockSection.data);
    all.append(entities.data);
    all.append(objectSection.data);
    all.append("  0\nEOF\n");
    return all;
}

} // namespace

// Throws CadError with the path and the file's error text when the target cannot be opened or
// written.
void writeDxf(const Drawing &drawing, const QString &path)
{
    // The whole file is built in memory before the target is touched, so an error during rendering
    // leaves the disk as it was.
    const QByteArray data = Writer(drawing).write();
    QSaveFile file(path);
    // Without the fallback, opening fails where no temporary file can be made, instead of writing
    // straight over the old drawing.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly))
        throw CadError(CadError::FileError,
                       QStringLiteral("Impossibile scrivere il disegno %1: %2").arg(path, file.errorString()));
    // Flushed before the commit: a write the disk takes only in part sets
    // no error the commit would see.
    if (file.write(data) != data.size() || !file.flush() || !file.commit()) {
        // The error text is read before the write is cancelled, so that the message gives the
        // cause of the failure.
        const QString why = file.errorString();
        file.cancelWriting();
        throw CadError(CadError::FileError, QStringLiteral("Impossibile scrivere il disegno %1: %2").arg(path, why));
    }
}

} // namespace qv::cad
