// The DXF reader: ASCII DXF of any version into the CAD model.
//
// It reads the layer table, the blocks (with their base points) and the
// entities LINE, LWPOLYLINE, POLYLINE/VERTEX, CIRCLE, ARC, ELLIPSE, TEXT,
// MTEXT (as plain text), ATTDEF, INSERT with its ATTRIBs, SOLID, POINT and
// HATCH, of the model space and of the blocks. Other entity kinds, the
// layout blocks and the anonymous blocks are skipped and named in the log
// (one line per file and kind).
//
// Text: files of R2007 (AC1021) and later are UTF-8, older ones Windows-1252;
// the "\U+XXXX" escapes are decoded in both. Binary DXF is refused.
//
// Our own data rides in the XDATA of the registered application "QUARVELO".
// It is read as a list of pairs: a 1000 string with the name, then the value
// as 1000 (text), 1070 (16-bit integer), 1071 (32-bit integer) or 1040
// (double); the value keeps that type as the graphic's property. On a layer
// the pair named "LAYERNAME" holds the model's name of the layer: DXF layer
// names are blind to case, so the writer gives the later of two names that
// differ only in case a suffix ("QUOTE_1") and the reader restores the name.

#include "cad/CadModel.h"
#include "cad/DxfReader.h"
#include "core/Language.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMap>

#include <cmath>

namespace qv::cad {

// Loads a DXF file into a flat list of code/value pairs, then walks that list once with a single
// cursor and fills a Drawing in place. load() does the decoding and number checks, run() hands
// each section to its reader, and each reader leaves the cursor where the next one has to start.
// take() cuts out one entity as a view into the list, read() picks the conversion by type, and
// make() sets the properties common to the graphics. Layer names collected from the tables section
// are looked up by the entities that follow, so the sections depend on their order in the file.
// Damage to the file as a whole ends in a CadError, while content that is passed over is counted
// and logged at the end.
Q_LOGGING_CATEGORY(lcCad, "qv.cad")

QString fromWindows1252(const QByteArray &bytes)
{
    // Indexed by the byte minus 0x80, so it serves just the 32 bytes from 0x80 to 0x9F, where
    // Windows-1252 differs from Latin-1.
    static const char16_t high[32] = {
        0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};
    QString out;
    out.reserve(bytes.size());
    for (const char ch : bytes) {
        // A plain char may be signed: without the cast the byte 0xE9 would be negative, fail the
        // range test and become a wrong character. Outside the table's range the byte is its own
        // code point, so 0xE9 gives U+00E9.
        const auto c = static_cast<unsigned char>(ch);
        out.append(c >= 0x80 && c < 0xA0 ? QChar(high[c - 0x80]) : QChar(c));
    }
    return out;
}

// Replaces each "\U+XXXX" by one UTF-16 unit and copies everything else unchanged. A character
// beyond the basic plane comes as two escapes, whose units stand side by side in the result and
// form the surrogate pair.
QString decodeUnicodeEscapes(const QString &text)
{
    // Most strings hold no escape, and this returns them without building a copy character by
    // character.
    if (!text.contains(QLatin1String("\\U+"), Qt::CaseInsensitive))
        return text;
    QString out;
    out.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        // The escape is seven characters long, so its last digit is at i + 6 and must still lie
        // inside the text. An escape cut off at the end of the string is kept as plain text.
        if (text[i] == QLatin1Char('\\') && i + 6 < text.size() && (text[i + 1] == QLatin1Char('U') || text[i + 1] == QLatin1Char('u'))
            && text[i + 2] == QLatin1Char('+')) {
            bool ok = false;
            const uint code = QStringView(text).mid(i + 3, 4).toUInt(&ok, 16);
            // If the four characters are not a hexadecimal number, the backslash is copied below
            // like an ordinary character and the scan goes on with the next one, so nothing of the
            // text is lost.
            if (ok) {
                out.append(QChar(char16_t(code)));
                // Six here and one from the loop's own step pass the seven characters of the
                // escape.
                i += 6;
                continue;
            }
        }
        out.append(text[i]);
    }
    return out;
}

// Strips the inline formatting of an MTEXT in one pass: grouping braces vanish, a backslash makes
// the next character a code, and the rest is copied. The "\U+" escapes are already decoded by
// load(), so they do not turn up here as codes. For example "{\fArial;Pump}\PDN 50" gives "Pump",
// a line break and "DN 50".
QString plainMText(const QString &text)
{
    QString out;
    int depth = 0;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('{')) {
            ++depth;
            continue;
        }
        if (c == QLatin1Char('}')) {
            depth = std::max(0, depth - 1);
            continue;
        }
        // A lone backslash at the very end has no code letter after it and is kept as text, which
        // also keeps the read of the next character inside the string.
        if (c != QLatin1Char('\\') || i + 1 >= text.size()) {
            out.append(c);
            continue;
        }
        const QChar k = text[++i];
        switch (k.unicode()) {
        // Case matters here: 'P' is a paragraph break without a value, while 'p' further down is a
        // code that runs up to its semicolon.
        case 'P': out.append(QLatin1Char('\n')); break;
        case '~': out.append(QChar(0x00A0)); break;
        case '\\': case '{': case '}': out.append(k); break;
        case 'L': case 'l': case 'O': case 'o': case 'K': case 'k': break;  // under/over/strike on or off
        case 'S': {
            // Stacked fraction "\Sa^b;" or "\Sa/b;" or "\Sa#b;".
            const int end = int(text.indexOf(QLatin1Char(';'), i + 1));
            // With no closing semicolon the rest of the string is taken as the fraction, and i is
            // set to the end so that the loop stops. "\S1^2;" gives "1/2".
            QString s = text.mid(i + 1, (end < 0 ? text.size() : end) - i - 1);
            s.replace(QLatin1Char('^'), QLatin1Char('/')).replace(QLatin1Char('#'), QLatin1Char('/'));
            out.append(s);
            i = end < 0 ? int(text.size()) : end;
            break;
        }
        case 'f': case 'F': case 'H': case 'h': case 'C': case 'c': case 'T': case 't': case 'Q': case 'q':
        case 'W': case 'w': case 'A': case 'a': case 'p': {
            // A code with a value up to its ';'.
            const int end = int(text.indexOf(QLatin1Char(';'), i + 1));
            // Leaves i on the semicolon, which the loop's step then passes. An unclosed code
            // swallows the rest of the text.
            i = end < 0 ? int(text.size()) : end;
            break;
        }
        // An unknown code stays visible with its backslash, so that text is not silently lost.
        default: out.append(QLatin1Char('\\')).append(k); break;
        }
    }
    return out;
}

namespace {

// One group of the file: the code line and its value line. Numbers stay as text here and are
// converted where they are used, since the code alone does not tell what an entity needs them for.
struct Pair {
    int code = 0;
    QString value;
};

// Decides which values load() decodes with the file's text encoding and the Unicode escapes. The
// other values are numbers, handles and the like, which are taken byte by byte as Latin-1.
bool isTextCode(int code)
{
    return (code >= 0 && code <= 9) || code == 100 || code == 102 || (code >= 300 && code <= 309)
        || (code >= 410 && code <= 419) || (code >= 430 && code <= 439) || (code >= 470 && code <= 479)
        || code == 999 || (code >= 1000 && code <= 1009);
}

// One entity: its pairs from its 0 code to the next one.
struct Entity {
    QString type;
    // A half-open range inside Reader::m_p, not a copy. It stays valid only as long as that list
    // is not changed, which holds because load() fills it completely before the first entity is
    // taken.
    const Pair *begin = nullptr, *end = nullptr;

    const Pair *find(int code) const
    {
        // The first pair with the code wins. Codes that repeat, such as the points of an
        // LWPOLYLINE, cannot be read this way and are walked through own().
        for (const Pair *p = begin; p != end; ++p) {
            if (p->code == 1001)
                return nullptr;  // the XDATA is not the entity's own
            if (p->code == code)
                return p;
        }
        return nullptr;
    }
    bool has(int code) const { return find(code) != nullptr; }
    double num(int code, double fallback = 0.0) const
    {
        const Pair *p = find(code);
        // The fallback stands for a missing code only. A value that is present but does not parse
        // gives 0, though load() has already refused that for the codes of real numbers.
        return p ? p->value.trimmed().toDouble() : fallback;
    }
    int integer(int code, int fallback = 0) const
    {
        const Pair *p = find(code);
        return p ? p->value.trimmed().toInt() : fallback;
    }
    QString str(int code, const QString &fallback = {}) const
    {
        const Pair *p = find(code);
        return p ? p->value : fallback;
    }
    // The pairs of the entity's own data (before its XDATA).
    QList<const Pair *> own() const
    {
        // Pointers into the same list, in file order. Callers use this where the order of the
        // pairs carries the meaning, as in polylines, hatches and the pieces of an MTEXT.
        QList<const Pair *> out;
        for (const Pair *p = begin; p != end && p->code != 1001; ++p)
            out.append(p);
        return out;
    }
    // The XDATA of the application "QUARVELO" as name/value pairs.
    QList<QPair<QString, QVariant>> ourData() const
    {
        // A small state machine: after our 1001 it waits for a 1000 holding a name, takes the next
        // supported code as its value, then waits for a name again. So 1000 "$DIMPREFIX" followed
        // by 1000 "L=" gives one pair, the second 1000 being the value although it has the same
        // code.
        QList<QPair<QString, QVariant>> out;
        bool ours = false;
        QString name;
        bool haveName = false;
        for (const Pair *p = begin; p != end; ++p) {
            if (p->code == 1001) {
                ours = p->value.trimmed() == QLatin1String("QUARVELO");
                // A new application section drops a name still waiting for its value, so a name
                // never takes a value from another section.
                haveName = false;
                continue;
            }
            if (!ours)
                continue;
            if (!haveName) {
                if (p->code == 1000) {
                    name = p->value;
                    haveName = true;
                }
                continue;
            }
            QVariant v;
            switch (p->code) {
            case 1000: v = p->value; break;
            case 1070: v = QVariant::fromValue(qint16(p->value.trimmed().toInt())); break;
            case 1071: v = QVariant::fromValue(qint32(p->value.trimmed().toLong())); break;
            case 1040: v = p->value.trimmed().toDouble(); break;
            // This continues the loop over the pairs, not just the switch, so the name goes on
            // waiting and a brace between a name and its value does no harm.
            default: continue;  // 1002 braces and the like
            }
            out.append({name, v});
            haveName = false;
        }
        return out;
    }
};

double degrees(double d)
{
    return d * M_PI / 180.0;
}

// The points of a polyline whose segments may be arcs (a bulge is the
// tangent of a quarter of the arc's angle, positive counter-clockwise): the
// arcs become chords of at most 10 degrees.
struct BulgePoint {
    double x, y, z, bulge;
};
// Returns the corners with the arcs between them replaced by intermediate points, all with bulge
// 0. The corners themselves are kept exactly, and intermediate points take the height of the arc's
// starting corner.
QList<BulgePoint> withArcs(const QList<BulgePoint> &in, bool closed)
{
    QList<BulgePoint> out;
    const int n = int(in.size());
    for (int i = 0; i < n; ++i) {
        const BulgePoint &a = in[i];
        out.append({a.x, a.y, a.z, 0.0});
        // A bulge belongs to the segment that starts at its point. The last point of an open
        // polyline starts no segment, so its bulge is ignored; in a closed one it leads back to
        // the first point.
        if (a.bulge == 0.0 || (i + 1 == n && !closed))
            continue;
        const BulgePoint &b = in[(i + 1) % n];
        const double theta = 4.0 * std::atan(a.bulge);
        const double chord = std::hypot(b.x - a.x, b.y - a.y);
        // Two coinciding points have no chord direction and would cause a division by zero below.
        // This also covers a closed polyline of one point, whose next point is itself.
        if (chord == 0.0)
            continue;
        const double r = chord / (2.0 * std::sin(std::fabs(theta) / 2.0));
        // The centre lies off the chord's middle, on the arc's inner side.
        const double mx = (a.x + b.x) / 2.0, my = (a.y + b.y) / 2.0;
        const double ux = (b.x - a.x) / chord, uy = (b.y - a.y) / chord;
        // Signed distance of the centre from the chord, positive to the left of the direction of
        // travel. The cosine turns negative for arcs of more than half a turn, which moves the
        // centre to the other side. With bulge 1 from (0,0) to (2,0), theta is pi, r is 1 and h is
        // practically 0: the centre is (1,0) and the arc runs below the chord through (1,-1).
        const double h = r * std::cos(theta / 2.0) * (theta > 0 ? 1.0 : -1.0);
        const double cx = mx - uy * h, cy = my + ux * h;
        const double a0 = std::atan2(a.y - cy, a.x - cx);
        // An arc of 25 degrees gives 3 steps, hence 2 points between its corners. The minimum of 2
        // gives even the flattest arc one point off its chord.
        const int steps = std::max(2, int(std::ceil(std::fabs(theta) / degrees(10.0))));
        for (int k = 1; k < steps; ++k) {
            const double t = a0 + theta * k / steps;
            out.append({cx + r * std::cos(t), cy + r * std::sin(t), a.z, 0.0});
        }
    }
    return out;
}

// Holds the state of reading one file: the pairs, the cursor and the layer names. The drawing is
// held by reference and filled while reading, so it must outlive the reader, and when an error is
// thrown late it already contains what was read before.
class Reader {
public:
    Reader(Drawing &drawing, const QString &path) : m_d(drawing), m_path(path) {}

    void run()
    {
        // Has to come first: it fills the pair list that the loop and the entities point into, and
        // throws before the drawing is touched if the file is not readable as DXF.
        load();
        for (m_i = 0; m_i < m_p.size();) {
            if (m_p[m_i].code == 0 && m_p[m_i].value == QLatin1String("SECTION") && m_i + 1 < m_p.size()) {
                const QString name = m_p[m_i + 1].value.trimmed();
                // Passes the section marker and its name, so a section reader starts at the first
                // pair of the content. The readers consume the ENDSEC too, which is why the loop
                // continues without a step of its own.
                m_i += 2;
                if (name == QLatin1String("HEADER"))
                    readHeader();
                else if (name == QLatin1String("TABLES"))
                    readTables();
                else if (name == QLatin1String("BLOCKS"))
                    readBlocks();
                else if (name == QLatin1String("ENTITIES"))
                    readEntities(m_d.graphics(), QStringLiteral("ENDSEC"));
                else
                    skipTo(QStringLiteral("ENDSEC"));
                continue;
            }
            // An entities section without an ENDSEC stops in front of EOF and still reaches this
            // test. In the other sections a missing ENDSEC makes the reader run over the EOF, and
            // the file is then reported as cut short.
            if (m_p[m_i].code == 0 && m_p[m_i].value == QLatin1String("EOF")) {
                m_ended = true;
                break;
            }
            ++m_i;
        }
        // A file cut short (a copy or a download that stopped) ends before
        // its end marker: what it holds is not the whole file.
        if (!m_ended)
            fail(UserText(3484024, QStringLiteral("il file è troncato o danneggiato (manca la fine del file, EOF)")));
        const QString file = QFileInfo(m_path).fileName();
        for (auto it = m_skipped.cbegin(); it != m_skipped.cend(); ++it)
            qCWarning(lcCad).noquote() << QStringLiteral("DXF %1: %2 %3 non letti").arg(file, it.key()).arg(it.value());
    }

private:
    // The group codes of real numbers: points, sizes, scales and angles.
    static bool isRealCode(int code)
    {
        // load() checks these values once, so the later conversions of coordinates, sizes and
        // angles need no test of their own. Integers are not in these ranges and become 0 if they
        // do not parse.
        return (code >= 10 && code <= 59) || (code >= 110 && code <= 149) || (code >= 210 && code <= 239)
               || (code >= 460 && code <= 469) || (code >= 1010 && code <= 1059);
    }

    [[noreturn]] void fail(const QString &why) const
    {
        throw CadError(CadError::FileError, QStringLiteral("%1: %2").arg(m_path, why));
    }

    void load()
    {
        QFile f(m_path);
        if (!f.open(QIODevice::ReadOnly))
            throw CadError(CadError::FileError, UserText(949817, QStringLiteral("Impossibile aprire il file %1")).arg(m_path));
        QByteArray data = f.readAll();
        // Must be tested before the split into lines, because binary data would otherwise end in a
        // misleading message about an invalid group code.
        if (data.startsWith("AutoCAD Binary DXF"))
            throw CadError(CadError::FileError,
                           UserText(949818, QStringLiteral("%1: file DXF binario, non leggibile (salvarlo come DXF ASCII)"))
                               .arg(QFileInfo(m_path).fileName()));
        // With the byte order mark left in place the first line would not parse as a group code
        // and the file would be refused.
        if (data.startsWith("\xEF\xBB\xBF"))
            data.remove(0, 3);
        QList<QByteArray> lines = data.split('\n');
        for (auto &l : lines)
            if (l.endsWith('\r'))
                l.chop(1);
        // Blank lines after the EOF would otherwise be taken as a group code and fail the whole
        // file.
        while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
            lines.removeLast();
        // The version decides the text encoding of every string.
        bool utf8 = false;
        // Looks for four lines in a row: 9, $ACADVER, 1 and the version. The search ends at the
        // first ENDSEC, and a file without the variable is read as Windows-1252.
        for (int i = 0; i + 3 < lines.size(); i += 2) {
            if (lines[i].trimmed() == "9" && lines[i + 1].trimmed() == "$ACADVER") {
                // Versions have the same form and length, so comparing the bytes orders them:
                // "AC1015" is below "AC1021" and "AC1032" is above it.
                utf8 = lines[i + 3].trimmed() >= QByteArray("AC1021");
                break;
            }
            if (lines[i].trimmed() == "0" && lines[i + 1].trimmed() == "ENDSEC")
                break;
        }
        m_p.reserve(lines.size() / 2);
        // Code and value lines alternate strictly, so a single line too many or too few shifts the
        // rest and usually shows up as an invalid code. The messages count lines from 1: the code
        // is line i + 1, its value line i + 2.
        for (int i = 0; i + 1 < lines.size(); i += 2) {
            bool ok = false;
            const int code = lines[i].trimmed().toInt(&ok);
            if (!ok)
                fail(UserText(949819, QStringLiteral("riga %1: codice di gruppo non valido, non è un file DXF")).arg(i + 1));
            // A real number (a coordinate, a size, an angle) is a finite
            // number: a value that is not is a damaged file, not a drawing.
            if (isRealCode(code)) {
                bool number = false;
                const double v = lines[i + 1].trimmed().toDouble(&number);
                if (!number || !std::isfinite(v))
                    fail(UserText(3484025, QStringLiteral("riga %1: valore numerico non valido (%2)"))
                             .arg(i + 2)
                             .arg(QString::fromLatin1(lines[i + 1].trimmed().left(40))));
            }
            Pair p;
            p.code = code;
            if (isTextCode(code)) {
                p.value = decodeUnicodeEscapes(utf8 ? QString::fromUtf8(lines[i + 1]) : fromWindows1252(lines[i + 1]));
                // Markers and entity types are compared directly all over the reader, so their
                // padding is removed once here. Other texts keep their blanks, which may belong to
                // the content.
                if (code == 0)
                    p.value = p.value.trimmed();
            } else {
                p.value = QString::fromLatin1(lines[i + 1]);
            }
            m_p.append(p);
        }
        // Catches a text file whose lines happen to alternate with integers but which holds no DXF
        // structure.
        bool sections = false;
        for (const Pair &p : m_p)
            if (p.code == 0 && p.value == QLatin1String("SECTION")) {
                sections = true;
                break;
            }
        if (!sections)
            fail(UserText(949820, QStringLiteral("nessuna sezione, non è un file DXF")));
    }

    void skipTo(const QString &marker)
    {
        // Moves the cursor just behind the marker, or to the end of the list if there is none.
        // Starting on the marker itself is fine.
        while (m_i < m_p.size() && !(m_p[m_i].code == 0 && m_p[m_i].value == marker))
            ++m_i;
        if (m_i < m_p.size())
            ++m_i;
    }

    // The entity starting at m_i; m_i moves past it.
    Entity take()
    {
        // The cursor must stand on a pair with code 0. The view leaves that pair out, since its
        // value is already the type, and the cursor ends on the next code 0 or at the end of the
        // list.
        Entity e;
        e.type = m_p[m_i].value;
        e.begin = m_p.constData() + m_i + 1;
        ++m_i;
        while (m_i < m_p.size() && m_p[m_i].code != 0)
            ++m_i;
        e.end = m_p.constData() + m_i;
        return e;
    }
    bool nextIs(const char *type) const
    {
        // The bounds test lets callers loop on this to the end of a file that breaks off among
        // vertices or attributes.
        return m_i < m_p.size() && m_p[m_i].code == 0 && m_p[m_i].value == QLatin1String(type);
    }

    // Adds one to the count under this name; run() prints the totals, so a thousand skipped
    // entities of a kind give one log line.
    void skip(const QString &what) { ++m_skipped[what]; }

    // --- header --------------------------------------------------------------------

    // The drawing's dimension settings ("$DIM..."), its units and its
    // "TileMode" become the drawing's properties, typed as the file has them.
    void readHeader()
    {
        while (m_i < m_p.size() && !(m_p[m_i].code == 0 && m_p[m_i].value == QLatin1String("ENDSEC"))) {
            // A variable is a code 9 with its name, then its values. Only the first value is used,
            // and the further coordinates of a point variable fall through here one by one.
            if (m_p[m_i].code != 9 || m_i + 1 >= m_p.size()) {
                ++m_i;
                continue;
            }
            const QString name = m_p[m_i].value.trimmed();
            const Pair &v = m_p[m_i + 1];
            m_i += 2;
            const bool wanted = name.startsWith(QLatin1String("$DIM")) || name == QLatin1String("$INSUNITS")
                || name == QLatin1String("$TILEMODE");
            if (!wanted)
                continue;
            // The group code decides the type: $DIMASZ under code 40 becomes a double, $DIMTAD
            // under code 70 a 16-bit integer. setting() in CompositePicture.cpp looks up these
            // same names in the drawing when a graphic has no value of its own.
            QVariant value;
            if (isTextCode(v.code))
                value = v.value;
            else if (v.code >= 10 && v.code < 60)
                value = v.value.trimmed().toDouble();
            else if ((v.code >= 60 && v.code < 80) || (v.code >= 270 && v.code < 300))
                value = QVariant::fromValue(qint16(v.value.trimmed().toInt()));
            else if (v.code >= 90 && v.code < 100)
                value = QVariant::fromValue(qint32(v.value.trimmed().toLong()));
            else
                continue;
            m_d.properties().Set(name == QLatin1String("$TILEMODE") ? QStringLiteral("TileMode") : name, value);
        }
        if (m_i < m_p.size())
            ++m_i;
    }

    // --- layers --------------------------------------------------------------------

    void readTables()
    {
        while (m_i < m_p.size()) {
            if (m_p[m_i].code != 0) {
                ++m_i;
                continue;
            }
            if (m_p[m_i].value == QLatin1String("ENDSEC")) {
                ++m_i;
                return;
            }
            // TABLE and ENDTAB headers and the entries of other tables are cut out like entities
            // and dropped. The head of the layer table has the type "TABLE", so it is not mistaken
            // for a layer.
            const Entity e = take();
            if (e.type == QLatin1String("LAYER"))
                readLayer(e);
        }
    }

    void readLayer(const Entity &e)
    {
        const QString dxfName = e.str(2);
        QString name = dxfName;
        for (const auto &[key, value] : e.ourData())
            if (key == QLatin1String("LAYERNAME") && !value.toString().isEmpty())
                name = value.toString();
        // Assigned inside the try so that only a refused name is caught here. The settings below
        // need a layer that exists.
        LayerPtr layer;
        try {
            layer = m_d.layers().Add(name);
        } catch (const CadError &) {
            qCWarning(lcCad).noquote()
                << QStringLiteral("DXF %1: layer \"%2\" non valido, le sue entità vanno sul layer 0")
                       .arg(QFileInfo(m_path).fileName(), dxfName);
            // Recorded under its upper-case name, so layerOf() sends the layer's entities to layer
            // 0 without trying to add the refused name again.
            m_layerNames.insert(dxfName.toUpper(), QStringLiteral("0"));
            return;
        }
        const int color = e.integer(62, 7);
        // A negative colour means that the layer is off, with the colour in its absolute value: -3
        // is colour 3 and off. Colour 0 is replaced by 7, the same as a missing one.
        layer->color = std::abs(color) == 0 ? 7 : std::abs(color);
        layer->SetOff(color < 0);
        if (e.has(6))
            layer->linetype = e.str(6);
        // The model's name is stored under two keys. The upper-case key serves references written
        // in another case, but of two names differing only in case it keeps the later one; the
        // exact key tells those two apart.
        m_layerNames.insert(dxfName.toUpper(), layer->Name());
        m_exactLayerNames.insert(dxfName, layer->Name());
    }

    // The model's layer of an entity's DXF layer name (added when the table
    // did not have it).
    QString layerOf(const QString &dxfName)
    {
        // A file of another writer may hold names that differ in case only.
        const auto exact = m_exactLayerNames.constFind(dxfName);
        // The exact spelling must be tried before the upper-case key, or two layers such as
        // "Quote" and "QUOTE" would end up as one.
        if (exact != m_exactLayerNames.cend())
            return *exact;
        const QString key = dxfName.isEmpty() ? QStringLiteral("0") : dxfName.toUpper();
        const auto it = m_layerNames.constFind(key);
        if (it != m_layerNames.cend())
            return *it;
        QString name = dxfName.isEmpty() ? QStringLiteral("0") : dxfName;
        try {
            m_d.layers().Add(name);
        } catch (const CadError &) {
            name = QStringLiteral("0");
        }
        // Remembers the result, also when the name was refused and became layer 0, so the next
        // entity with this name, in whatever case, gets the same layer without another attempt.
        m_layerNames.insert(key, name);
        return name;
    }

    // --- blocks --------------------------------------------------------------------

    void readBlocks()
    {
        while (m_i < m_p.size()) {
            if (m_p[m_i].code != 0) {
                ++m_i;
                continue;
            }
            if (m_p[m_i].value == QLatin1String("ENDSEC")) {
                ++m_i;
                return;
            }
            if (m_p[m_i].value != QLatin1String("BLOCK")) {
                // Takes anything between the blocks out of the way as a whole, which moves the
                // cursor to the next code 0.
                take();
                continue;
            }
            const Entity head = take();
            const QString name = head.str(2);
            BlockPtr block;
            // A null block after this test means that the content is skipped. Names with a star
            // belong to the file's own machinery: the model and paper space blocks are passed over
            // silently, the others are counted for the log.
            if (!name.startsWith(QLatin1Char('*'))) {
                try {
                    block = m_d.blocks().Create(name);
                } catch (const CadError &) {
                    qCWarning(lcCad).noquote() << QStringLiteral("DXF %1: blocco \"%2\" non letto (nome non valido o doppio)")
                                                      .arg(QFileInfo(m_path).fileName(), name);
                }
            } else if (!name.startsWith(QLatin1String("*Model_Space"), Qt::CaseInsensitive)
                       && !name.startsWith(QLatin1String("*Paper_Space"), Qt::CaseInsensitive)) {
                skip(QStringLiteral("blocchi anonimi"));
            }
            if (block) {
                block->baseX = head.num(10);
                block->baseY = head.num(20);
                block->baseZ = head.num(30);
                // Comes back just behind the ENDBLK marker, so the loop below has to pass that
                // entity's remaining pairs. If the block has no ENDBLK, the cursor stands on the
                // ENDSEC instead and that loop does nothing.
                readEntities(block->graphics(), QStringLiteral("ENDBLK"));
            } else {
                skipTo(QStringLiteral("ENDBLK"));
            }
            // The ENDBLK entity itself.
            while (m_i < m_p.size() && m_p[m_i].code != 0)
                ++m_i;
        }
    }

    // --- entities ------------------------------------------------------------------

    void readEntities(Graphics &into, const QString &endMarker)
    {
        // Serves both the entities section and the content of a block; only the marker that ends
        // it differs. The marker is consumed, so the caller goes on behind it.
        while (m_i < m_p.size()) {
            if (m_p[m_i].code != 0) {
                ++m_i;
                continue;
            }
            if (m_p[m_i].value == endMarker) {
                ++m_i;
                return;
            }
            // Left unconsumed, because the caller needs to see it: readBlocks() ends its section
            // on the ENDSEC and run() recognises the end of the file by the EOF.
            if (m_p[m_i].value == QLatin1String("ENDSEC") || m_p[m_i].value == QLatin1String("EOF"))
                return;  // a block without its end
            const Entity e = take();
            // Vertices and attributes follow their owner as entities of their own. They are
            // collected here, before the owner is judged, since otherwise those of a skipped owner
            // would come round the loop and be counted as unknown entities.
            QList<Entity> parts;
            if (e.type == QLatin1String("POLYLINE")) {
                while (nextIs("VERTEX"))
                    parts.append(take());
                if (nextIs("SEQEND"))
                    take();
            } else if (e.type == QLatin1String("INSERT")) {
                while (nextIs("ATTRIB"))
                    parts.append(take());
                if (nextIs("SEQEND"))
                    take();
            }
            if (e.integer(67) == 1)
                continue;  // paper space
            read(into, e, parts);
        }
    }

    // Adds a graphic of the kind and sets the properties that do not depend on the entity type.
    // Geometry is left to the caller. Fields that are missing or carry no definite value leave the
    // property from our XDATA as it is.
    GraphicPtr make(Graphics &into, Kind kind, const Entity &e)
    {
        GraphicPtr g = into.Add(kind);
        // Our properties first: what the entity's own fields say wins.
        for (const auto &[name, value] : e.ourData())
            if (name != QLatin1String("Layer") && name != QLatin1String("LAYERNAME"))
                g->properties().Set(name, value);
        g->properties().Set(QStringLiteral("Layer"), layerOf(e.str(8, QStringLiteral("0"))));
        const QString linetype = e.str(6);
        // These three names do not call for a line type of the graphic's own, so PENSTYLE is not
        // set from them. Other names are stored in upper case, as DXF names are blind to case.
        if (!linetype.isEmpty() && linetype.compare(QLatin1String("BYLAYER"), Qt::CaseInsensitive) != 0
            && linetype.compare(QLatin1String("BYBLOCK"), Qt::CaseInsensitive) != 0
            && linetype.compare(QLatin1String("CONTINUOUS"), Qt::CaseInsensitive) != 0)
            g->properties().Set(QStringLiteral("PENSTYLE"), linetype.toUpper());
        if (e.has(48))
            g->properties().Set(QStringLiteral("PENSCALE"), e.num(48));
        if (e.has(62)) {
            const int c = e.integer(62);
            // 256 is stored as -3 and a positive colour as it is. Zero and negative values set
            // nothing, so a PenColor from the XDATA survives.
            if (c == 256)
                g->properties().Set(QStringLiteral("PenColor"), qint32(-3));
            else if (c > 0)
                g->properties().Set(QStringLiteral("PenColor"), qint32(c));
        }
        if (e.has(370)) {
            const int w = e.integer(370);
            // Only -1 and -3 are carried over. For other line weights the PenWidth from the XDATA,
            // if there is one, stays in force.
            if (w == -1 || w == -3)
                g->properties().Set(QStringLiteral("PenWidth"), qint32(w));
        }
        // Set last, so that the class of the graphic actually created replaces a name that came
        // with the XDATA.
        g->properties().Set(QStringLiteral("M_ObjectType"), g->ClassName());
        return g;
    }

    // Entities given in their own plane may have its normal pointing down (code 230 negative);
    // their x axis then runs opposite to the drawing's, and the callers negate x. A missing code
    // means the normal points up.
    static bool mirroredOcs(const Entity &e) { return e.num(230, 1.0) < 0.0; }

    void read(Graphics &into, const Entity &e, const QList<Entity> &parts)
    {
        const QString &t = e.type;
        if (t == QLatin1String("LINE")) {
            GraphicPtr g = make(into, Kind::Line, e);
            g->AddVertex(e.num(10), e.num(20), e.num(30));
            g->AddVertex(e.num(11), e.num(21), e.num(31));
        } else if (t == QLatin1String("LWPOLYLINE")) {
            GraphicPtr g = make(into, Kind::Polyline, e);
            g->closed = (e.integer(70) & 1) != 0;
            const double z = e.num(38);
            const double sign = mirroredOcs(e) ? -1.0 : 1.0;
            QList<BulgePoint> pts;
            // Each vertex repeats the codes 10, 20 and 42. Code 10 opens a new point and the
            // others complete the last one, so a 20 or 42 ahead of the first 10 is ignored and a
            // point without a 42 keeps bulge 0.
            for (const Pair *p : e.own()) {
                if (p->code == 10)
                    pts.append({p->value.trimmed().toDouble(), 0.0, z, 0.0});
                else if (p->code == 20 && !pts.isEmpty())
                    pts.last().y = p->value.trimmed().toDouble();
                else if (p->code == 42 && !pts.isEmpty())
                    pts.last().bulge = p->value.trimmed().toDouble();
            }
            // The arcs are resolved in the entity's own plane and x is mirrored afterwards.
            // Mirroring the corners first would leave the sign of the bulges unchanged and make
            // the arcs curve to the wrong side.
            for (const BulgePoint &p : withArcs(pts, g->closed))
                g->AddVertex(sign * p.x, p.y, p.z);
        } else if (t == QLatin1String("POLYLINE")) {
            const int flags = e.integer(70);
            // Meshes also come as POLYLINE, but their vertices are a grid or a list of faces and
            // not a path to be joined in order.
            if (flags & (16 | 64)) {
                skip(QStringLiteral("POLYLINE (mesh)"));
                return;
            }
            GraphicPtr g = make(into, Kind::Polyline, e);
            g->closed = (flags & 1) != 0;
            QList<BulgePoint> pts;
            for (const Entity &v : parts)
                if (!(v.integer(70) & 16))  // not a spline frame point
                    pts.append({v.num(10), v.num(20), v.num(30), v.num(42)});
            for (const BulgePoint &p : withArcs(pts, g->closed))
                g->AddVertex(p.x, p.y, p.z);
        } else if (t == QLatin1String("CIRCLE") || t == QLatin1String("ARC")) {
            const bool arc = t == QLatin1String("ARC");
            GraphicPtr g = make(into, arc ? Kind::Arc : Kind::Circle, e);
            const bool m = mirroredOcs(e);
            g->AddVertex(m ? -e.num(10) : e.num(10), e.num(20), e.num(30));
            g->radius = e.num(40);
            if (arc) {
                const double s = degrees(e.num(50)), f = degrees(e.num(51));
                // Mirroring x turns an angle a into pi - a and reverses the direction, so start
                // and end change places to keep the arc counter-clockwise. An arc from 0 to 90
                // degrees becomes one from 90 to 180.
                g->startAngle = m ? M_PI - f : s;
                g->endAngle = m ? M_PI - s : f;
            }
        } else if (t == QLatin1String("ELLIPSE")) {
            GraphicPtr g = make(into, Kind::Ellipse, e);
            g->AddVertex(e.num(10), e.num(20), e.num(30));
            g->majorX = e.num(11);
            g->majorY = e.num(21);
            g->ratio = e.num(40, 1.0);
            // Parameters in radians, not degrees like those of an arc; without them the ellipse is
            // complete. Reversed for a downward normal, 0 to pi/2 becomes -pi/2 to 0.
            const double s = e.num(41, 0.0), f = e.num(42, 2 * M_PI);
            // Seen from below the parameter runs the other way.
            g->startAngle = mirroredOcs(e) ? -f : s;
            g->endAngle = mirroredOcs(e) ? -s : f;
            g->properties().Set(QStringLiteral("M_StartAngle"), g->startAngle);
            g->properties().Set(QStringLiteral("M_FinishAngle"), g->endAngle);
        } else if (t == QLatin1String("TEXT") || t == QLatin1String("ATTDEF")) {
            GraphicPtr g = make(into, Kind::Text, e);
            g->AddVertex(e.num(10), e.num(20), e.num(30));
            g->height = e.num(40, 2.5);
            g->rotation = degrees(e.num(50));
            g->text = e.str(1);
            // An attribute definition's code is its tag, unless its own
            // "Info" (a code among words, "Dp /v80000 Pa") came with it.
            if (t == QLatin1String("ATTDEF") && !g->properties().Has(QStringLiteral("Info")))
                g->properties().Set(QStringLiteral("Info"), e.str(2));
        } else if (t == QLatin1String("MTEXT")) {
            GraphicPtr g = make(into, Kind::Text, e);
            g->AddVertex(e.num(10), e.num(20), e.num(30));
            g->height = e.num(40, 2.5);
            // The text direction given as a vector takes precedence over a rotation angle.
            if (e.has(11))
                g->rotation = std::atan2(e.num(21), e.num(11));
            else
                g->rotation = degrees(e.num(50));
            // A long text comes in pieces, those with code 3 first and the last one with code 1.
            // They are joined before plainMText() sees them, because a formatting code may be
            // divided between two pieces.
            QString text;
            for (const Pair *p : e.own())
                if (p->code == 3)
                    text += p->value;
            text += e.str(1);
            g->text = plainMText(text);
        } else if (t == QLatin1String("INSERT")) {
            if (e.integer(70, 1) > 1 || e.integer(71, 1) > 1)
                skip(QStringLiteral("INSERT (righe e colonne, letta una volta)"));
            GraphicPtr g = make(into, Kind::BlockInsert, e);
            const bool m = mirroredOcs(e);
            g->blockName = e.str(2);
            g->AddVertex(m ? -e.num(10) : e.num(10), e.num(20), e.num(30));
            // Mirroring after a rotation equals the opposite rotation after the mirroring, so both
            // the sign of scaleX and that of the angle change. An insert at 30 degrees with scale
            // 1 becomes one at -30 degrees with scaleX -1.
            g->scaleX = e.num(41, 1.0) * (m ? -1.0 : 1.0);
            g->scaleY = e.num(42, 1.0);
            g->rotation = degrees(e.num(50)) * (m ? -1.0 : 1.0);
            for (const Entity &a : parts) {
                Attribute at;
                at.tag = a.str(2);
                at.value = a.str(1);
                at.x = a.num(10);
                at.y = a.num(20);
                at.height = a.num(40, 2.5);
                at.rotation = degrees(a.num(50));
                // An attribute has a layer of its own, which may differ from that of the insert,
                // and goes through the same name lookup.
                at.layer = layerOf(a.str(8, QStringLiteral("0")));
                g->attributes.append(at);
            }
        } else if (t == QLatin1String("SOLID")) {
            // DXF gives the corners crosswise (1, 2, 4, 3): the model's are in turn.
            GraphicPtr g = make(into, Kind::Solid, e);
            // A triangle is written with its fourth corner repeating the third, or without a
            // fourth. It then gets three vertices instead of two that coincide.
            const bool four = e.has(13) && (e.num(13) != e.num(12) || e.num(23) != e.num(22));
            g->AddVertex(e.num(10), e.num(20), e.num(30));
            g->AddVertex(e.num(11), e.num(21), e.num(31));
            // The fourth corner goes in ahead of the third. A square given as (0,0), (1,0), (0,1),
            // (1,1) is stored as (0,0), (1,0), (1,1), (0,1), which goes round its outline instead
            // of crossing it.
            if (four)
                g->AddVertex(e.num(13), e.num(23), e.num(33));
            g->AddVertex(e.num(12), e.num(22), e.num(32));
        } else if (t == QLatin1String("POINT")) {
            GraphicPtr g = make(into, Kind::Point, e);
            g->AddVertex(e.num(10), e.num(20), e.num(30));
        } else if (t == QLatin1String("HATCH")) {
            readHatch(into, e);
        } else {
            skip(t);
        }
    }

    // A hatch: its first boundary path as the closed boundary (arcs and
    // ellipse edges as points along them), the pattern name and scale.
    void readHatch(Graphics &into, const Entity &e)
    {
        // The same codes mean different things in different parts of a hatch, so the boundary is
        // read with a cursor k through the pairs in their order and not by looking up codes.
        const QList<const Pair *> ps = e.own();
        int k = 0;
        auto at = [&](int code) { return k < ps.size() && ps[k]->code == code; };
        // Reads the current pair and moves on without a bounds test, so the caller must have made
        // sure that k is inside the list. at() does that test itself.
        auto num = [&]() { return ps[k++]->value.trimmed().toDouble(); };
        QList<QPointF> boundary;
        bool boundaryDone = false;
        // Up to the path count.
        while (k < ps.size() && ps[k]->code != 91)
            ++k;
        // Without a path count there is no boundary to read, and no graphic is created.
        if (k >= ps.size()) {
            skip(QStringLiteral("HATCH (senza contorno)"));
            return;
        }
        const int paths = ps[k++]->value.trimmed().toInt();
        // The count comes from the file and may be too large, so this loop and those over corners
        // and edges also end with the pairs.
        for (int path = 0; path < paths && k < ps.size(); ++path) {
            while (k < ps.size() && ps[k]->code != 92)
                ++k;
            if (k >= ps.size())
                break;
            const int flags = ps[k++]->value.trimmed().toInt();
            QList<QPointF> pts;
            // Bit 2 marks a path stored as one polyline; otherwise it is a sequence of separate
            // edges.
            if (flags & 2) {
                // Polyline path: 72 bulge flag, 73 closed, 93 count, 10/20 (42).
                int count = 0;
                while (k < ps.size() && ps[k]->code != 93)
                    ++k;
                if (k < ps.size())
                    count = ps[k++]->value.trimmed().toInt();
                QList<BulgePoint> corners;
                for (int v = 0; v < count && k < ps.size(); ++v) {
                    while (k < ps.size() && ps[k]->code != 10)
                        ++k;
                    if (k + 1 >= ps.size())
                        break;
                    const double x = num();
                    const double y = at(20) ? num() : 0.0;
                    // The bulge is optional for each corner. It is taken only if it directly
                    // follows the point, so the next corner's data is not consumed by mistake.
                    const double bulge = at(42) ? num() : 0.0;
                    corners.append({x, y, 0.0, bulge});
                }
                // Treated as closed whatever the path's own flag says, so a bulge at the last
                // corner also gives an arc back to the first.
                for (const BulgePoint &p : withArcs(corners, true))
                    pts.append({p.x, p.y});
            } else {
                int edges = 0;
                while (k < ps.size() && ps[k]->code != 93)
                    ++k;
                if (k < ps.size())
                    edges = ps[k++]->value.trimmed().toInt();
                for (int ed = 0; ed < edges && k < ps.size(); ++ed) {
                    while (k < ps.size() && ps[k]->code != 72)
                        ++k;
                    if (k >= ps.size())
                        break;
                    const int type = ps[k++]->value.trimmed().toInt();
                    QMap<int, double> f;
                    // The edge's fields up to the next edge or the end of the path.
                    while (k < ps.size() && ps[k]->code != 72 && ps[k]->code != 97 && ps[k]->code != 92
                           && ps[k]->code != 75) {
                        if (!f.contains(ps[k]->code))
                            f.insert(ps[k]->code, ps[k]->value.trimmed().toDouble());
                        ++k;
                    }
                    if (type == 1) {
                        // Just the starting point: the end of the edge is the start of the next
                        // one, and the closed boundary joins the last edge to the first.
                        pts.append({f.value(10), f.value(20)});
                    } else if (type == 2 || type == 3) {
                        const double cx = f.value(10), cy = f.value(20);
                        double s = degrees(f.value(50)), en = degrees(f.value(51));
                        const bool ccw = f.value(73, 1.0) != 0.0;
                        double ax, ay, r;
                        if (type == 2) {
                            // Both kinds of arc are brought to one form, a major axis vector and a
                            // ratio. A circle of radius 5 becomes the axis (5,0) with ratio 1; for
                            // an ellipse code 40 holds the ratio and not a radius.
                            ax = f.value(40);
                            ay = 0.0;
                            r = 1.0;
                        } else {
                            ax = f.value(11);
                            ay = f.value(21);
                            r = f.value(40, 1.0);
                        }
                        if (!ccw) {
                            s = -s;
                            en = -en;
                        }
                        // A counter-clockwise arc may pass the zero angle: one from 270 to 90
                        // degrees gets its end raised to 450, so the steps below run forwards over
                        // 180 degrees.
                        while (en < s)
                            en += 2 * M_PI;
                        const int steps = 16;
                        const double len = std::hypot(ax, ay);
                        const double ang = std::atan2(ay, ax);
                        // The end point is left out, since the next edge supplies it. A full
                        // circle gives 16 points at 22.5 degrees from each other, without
                        // repeating the first.
                        for (int i = 0; i < steps; ++i) {
                            const double tt = s + (en - s) * i / steps;
                            // The point is computed along the ellipse's own axes, then turned by
                            // the angle of the major axis and moved to the centre.
                            const double u = len * std::cos(tt), w = len * r * std::sin(tt);
                            pts.append({cx + u * std::cos(ang) - w * std::sin(ang),
                                        cy + u * std::sin(ang) + w * std::cos(ang)});
                        }
                    } else {
                        // A spline edge: its control points stand for it.
                        skip(QStringLiteral("HATCH (contorno spline, approssimato)"));
                        if (f.contains(10))
                            pts.append({f.value(10), f.value(20)});
                    }
                }
            }
            // The first path that yields points becomes the boundary. Later ones are still read
            // through to keep the cursor in step, but they are only counted for the log.
            if (!boundaryDone && !pts.isEmpty()) {
                boundary = pts;
                boundaryDone = true;
            } else if (!pts.isEmpty()) {
                skip(QStringLiteral("HATCH (contorni oltre il primo)"));
            }
        }
        GraphicPtr g = make(into, Kind::Hatch, e);
        g->closed = true;
        // The first code 30 of a hatch is its elevation, which the boundary points, stored flat,
        // do not carry themselves.
        const double z = e.num(30);
        for (const QPointF &p : boundary)
            g->AddVertex(p.x(), p.y(), z);
        const bool solidFill = e.integer(70) == 1;
        // A solid fill is stored as "SOLID" whatever name the file gives the pattern; otherwise
        // the pattern's name from code 2 is used.
        g->properties().Set(QStringLiteral("BrushStyle"), solidFill ? QStringLiteral("SOLID") : e.str(2));
        // The pattern scale follows the boundary data.
        for (const Pair *p : ps)
            if (p->code == 41) {
                g->properties().Set(QStringLiteral("BrushScale"), p->value.trimmed().toDouble());
                break;
            }
    }

    Drawing &m_d;
    QString m_path;
    // Not to be changed once load() is done: the entities hold pointers into it, which a growing
    // list would leave dangling.
    QList<Pair> m_p;
    // The reading position shared by the methods. Between entities it stands on a pair with code 0
    // or at the end of the list.
    int m_i = 0;
    QHash<QString, QString> m_layerNames;  // the DXF name in upper case -> the model's
    QHash<QString, QString> m_exactLayerNames;  // the table's DXF name as written -> the model's
    // What was skipped -> how often. Being sorted, it gives the log lines a stable order.
    QMap<QString, int> m_skipped;
    bool m_ended = false;  // the file's end marker was read
};

} // namespace

// Adds the file's content to the drawing it is given and throws CadError on failure. The check for
// the end marker comes after the reading, so on a truncated file the drawing is already partly
// filled when the error arrives.
void readDxf(Drawing &drawing, const QString &path)
{
    Reader(drawing, path).run();
}

} // namespace qv::cad
