/*
 * Moves one offer, its unit rows and their dependent rows between databases by way of a UTF-16
 * text file. Writing walks the transfer list for each unit, turns the selected rows into text
 * blocks and closes the file with a unit count. Reading picks the decoding by the first line, then
 * the parser checks the whole text against the schema of the target database, and only after that
 * does the import open its transaction and insert. References travel as negative old keys, which
 * the import replaces by the newly generated ones. Both sides rely on the order of the list: the
 * unit row comes first and its sections second, since later tables refer to them.
 */
#include "offer/OfferTransfer.h"

#include "core/SqlDialect.h"
#include "offer/OfferDbSql.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>
#include <QSqlDriver>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringDecoder>
#include <QStringEncoder>
#include <cmath>
#include <optional>

namespace qv {

using namespace qv::offerdb;

// ---------------------------------------------------------------------------
// The transfer list
// ---------------------------------------------------------------------------

const QList<TransferTable> &TransferList()
{
    // The key ordinal is the ordinal of the table's own generated key in this
    // program's offer schema (0 where the table has none): the unit-row and
    // section references of the other tables travel in the values line.
    static const QList<TransferTable> list = {
        {QStringLiteral("OFFERTE_RIGHE"), QStringLiteral("IDOFFERRIGHE"), 1},
        {QStringLiteral("OFFERTA_SEZIONI"), QStringLiteral("IDOFFERRIGHE"), 1},
        {QStringLiteral("EXTRA_GIUNZIONI"), QStringLiteral("idofferrighe"), 0},
        {QStringLiteral("EXTRA_ISPEZIONI"), QStringLiteral("IDOFFERRIGHE"), 0},
        {QStringLiteral("EXTRA_PREZZI"), QStringLiteral("IDOFFERTA"), 0},
        {QStringLiteral("OFFERTE GLOSSARIO"), QStringLiteral("IDSEZOFFERTA"), 0},
        {QStringLiteral("SEZIONE_ACCESSORI"), QStringLiteral("IDOFFERRIGHE"), 0},
        {QStringLiteral("SEZIONE_BATTELETTRICA"), QStringLiteral("IDOFFER"), 1},
        {QStringLiteral("SEZIONE_BATTERIE"), QStringLiteral("IDOFFER"), 0},
        {QStringLiteral("SEZIONE_BATTERIECOND"), QStringLiteral("IDOFFER"), 0},
        {QStringLiteral("SEZIONE_BATTERIEEVAP"), QStringLiteral("IDOFFER"), 0},
        {QStringLiteral("SEZIONE_CAMEREMISCELA"), QStringLiteral("IDOFFERRIGHE"), 3},
        {QStringLiteral("SEZIONE_MULTIZONA"), QStringLiteral("IDOFFERRIGHE"), 0},
        {QStringLiteral("SEZIONE_RECUP_ROTATIVO"), QStringLiteral("IDOFFER"), 0},
        {QStringLiteral("SEZIONE_RECUP_STATICO"), QStringLiteral("IDOFFERRIGHE"), 0},
        {QStringLiteral("SEZIONE_UMIDVAPORE"), QStringLiteral("IDOFFER"), 1},
        {QStringLiteral("SEZIONE_VENTILATORI"), QStringLiteral("IDOFFERRIGHE"), 0},
        {QStringLiteral("SEZIONE_BATTERIERECUPERO"), QStringLiteral("IDOFFER"), 0},
        {QStringLiteral("SEZIONE_CUSTOM"), QStringLiteral("IDOFFER"), 0},
        {QStringLiteral("SEZIONE_BRUCIATORI"), QStringLiteral("IDOFFER"), 0},
        {QStringLiteral("SEZIONE_SILENZIATORE"), QStringLiteral("IDOffer"), 0},
        {QStringLiteral("SEZIONE_FILTRI"), QStringLiteral("IDOffer"), 0},
        {QStringLiteral("OFFERTE ESECUTIVO - MODULI"), QStringLiteral("IDOFFERRIGHE"), 0},
        {QStringLiteral("OFFERTE ESECUTIVO - PARETI MODULI"), QStringLiteral("IDOFFERRIGHE"), 0},
        {QStringLiteral("OFFERTE RIGHE - MODULI ESECUTIVO"), QStringLiteral("IDOFFERRIGHE"), 0},
        {QStringLiteral("OFFERTE_ESECUTIVO"), QStringLiteral("IDOFFERRIGHE"), 0},
        {QStringLiteral("OFFERTE_ESECUTIVO - ZAZ"), QStringLiteral("IDOFFERRIGHE"), 0},
        {QStringLiteral("SERRANDE ESECUTIVO"), QStringLiteral("IDOFFERRIGHE"), 0},
        {QStringLiteral("VENTILATORI ESECUTIVO"), QStringLiteral("IDOFFERRIGHE"), 0},
        {QStringLiteral("BATTERIE ESECUTIVO"), QStringLiteral("IDOFFERRIGHE"), 0},
        {QStringLiteral("FILTRI ESECUTIVO"), QStringLiteral("IDOFFERRIGHE"), 0},
        {QStringLiteral("OFFERTA_LAVORAZIONI_PANNELLI"), QStringLiteral("IDOFFERRIGHE"), 0},
        {QStringLiteral("OFFERTA_PANNELLI"), QStringLiteral("IDOFFERRIGHE"), 0},
        {QStringLiteral("ROTATIVO_MUNTERS"), QStringLiteral("IDOFFERTERIGHE"), 0},
        // The rest of the production data that follows a unit row.
        {QStringLiteral("OFFERTE RIGHE - OPZIONI"), QStringLiteral("IDOFFERRIGHE"), 0},
        {QStringLiteral("BASAMENTO ESECUTIVO"), QStringLiteral("IDOFFERRIGHE"), 0},
    };
    // The positions in this list are used as numbers elsewhere: 0 is the unit row, 1 the sections,
    // and the section tables are the range given by two constants below. The parser also demands
    // that the blocks of a unit follow this order, so moving an entry makes files written with the
    // earlier order unreadable. New tables belong at the end, as the last two show.
    return list;
}

namespace {

const QString kOfferte = QStringLiteral("OFFERTE");
// The last line of a file: "[END = <number of units>]".
const QString kEndKey = QStringLiteral("END");
// The entries whose IDSEZOFFERTA is a section reference (SEZIONE_ACCESSORI to
// SEZIONE_FILTRI).
constexpr int kFirstSectionTable = 6;
// Both bounds count from 0 and are inclusive. An entry inserted into the list before this position
// shifts the section tables, and the two constants must then move with it.
constexpr int kLastSectionTable = 21;

// Serves for the column list of the file as well as for the names in the SQL text. It adds the
// brackets and nothing more, so a name must not hold a closing bracket itself.
QString bracketed(const QString &name)
{
    return QLatin1Char('[') + name + QLatin1Char(']');
}

// Types that can carry a length or a suffix are matched by their beginning, so VARCHAR(50), DOUBLE
// PRECISION and DATETIME are recognised. The others must match exactly: INTEGER is known,
// INTEGER(4) is not. What is not recognised becomes Unknown, which the writer marks as having no
// value and the parser refuses.
TransferColumn::Kind kindOfDeclaredType(const QString &declared)
{
    const QString t = declared.trimmed().toUpper();
    if (t.isEmpty())
        return TransferColumn::Unknown;
    if (t.startsWith(QLatin1String("SMALLINT")) || t == QLatin1String("INT2") || t.startsWith(QLatin1String("TINYINT")))
        return TransferColumn::Int16;
    if (t.startsWith(QLatin1String("BIGINT")) || t == QLatin1String("INT8"))
        return TransferColumn::Int64;
    if (t == QLatin1String("INTEGER") || t == QLatin1String("INT") || t == QLatin1String("INT4")
        || t.startsWith(QLatin1String("MEDIUMINT")))
        return TransferColumn::Int32;
    if (t.startsWith(QLatin1String("BOOL")) || t == QLatin1String("BIT") || t == QLatin1String("YESNO"))
        return TransferColumn::Bool;
    if (t.startsWith(QLatin1String("DOUBLE")) || t.startsWith(QLatin1String("FLOAT")) || t == QLatin1String("REAL")
        || t.startsWith(QLatin1String("NUMERIC")) || t.startsWith(QLatin1String("DECIMAL")))
        return TransferColumn::Double;
    if (t == QLatin1String("MONEY") || t == QLatin1String("CURRENCY"))
        return TransferColumn::Currency;
    if (t.startsWith(QLatin1String("DATE")) || t.startsWith(QLatin1String("TIMESTAMP")) || t == QLatin1String("TIME"))
        return TransferColumn::Date;
    if (t.startsWith(QLatin1String("VARCHAR")) || t.startsWith(QLatin1String("CHAR")) || t.startsWith(QLatin1String("NVARCHAR"))
        || t.startsWith(QLatin1String("NCHAR")) || t.startsWith(QLatin1String("CHARACTER")))
        return TransferColumn::Text;
    if (t == QLatin1String("TEXT") || t == QLatin1String("MEMO") || t == QLatin1String("CLOB")
        || t == QLatin1String("LONGTEXT"))
        return TransferColumn::Memo;
    // The search for BINARY anywhere in the name also catches VARBINARY and LONG BINARY.
    if (t.startsWith(QLatin1String("BLOB")) || t == QLatin1String("BYTEA") || t.contains(QLatin1String("BINARY")))
        return TransferColumn::Bytes;
    return TransferColumn::Unknown;
}

// The columns of the tables met by one export or import, read once each.
class SchemaCache {
public:
    explicit SchemaCache(const QSqlDatabase &db) : m_db(db) {}
    // The upper-case key lets different spellings of a table share one entry, and the empty list
    // of an unreadable table is kept as well. The reference points into the hash, and a first
    // request for another table can move its entries, so it must not be held across such a call.
    const QList<TransferColumn> &columns(const QString &table)
    {
        const QString key = table.toUpper();
        auto it = m_columns.find(key);
        if (it == m_columns.end())
            it = m_columns.insert(key, TransferColumns(m_db, table));
        return *it;
    }
    // The real column of a name (without regard to case), or null.
    const TransferColumn *find(const QString &table, const QString &name)
    {
        // The name returned is the one the schema spells. Callers use it instead of the name found
        // in the file, so that comparisons and the INSERT work with one spelling.
        for (const TransferColumn &c : columns(table))
            if (c.name.compare(name, Qt::CaseInsensitive) == 0)
                return &c;
        return nullptr;
    }

private:
    QSqlDatabase m_db;
    QHash<QString, QList<TransferColumn>> m_columns;
};

// Gives the fewest digits that read back as the same double, without an exponent: 2.50 becomes
// "2.5" and 0.1 stays "0.1".
QString shortestNumber(double v)
{
    QString s = QString::number(v, 'f', QLocale::FloatingPointShortest);
    // Negative zero would otherwise be written with its sign.
    if (s == QLatin1String("-0"))
        s = QStringLiteral("0");
    return s;
}

// Doubles each quote, so O'Neill becomes 'O''Neill'. A values line must hold a whole row on one
// line, so there the line breaks are dropped and the words around them join; long texts have lines
// of their own and keep them.
QString quoted(QString text, bool keepLineBreaks)
{
    if (!keepLineBreaks) {
        text.remove(QLatin1Char('\r'));
        text.remove(QLatin1Char('\n'));
    }
    text.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + text + QLatin1Char('\'');
}

// Reduces a value to its day. Drivers without a date type hand dates over as text, so the text is
// tried in four formats, the last one with the day first. The time of day is lost, and a text that
// fits no format gives no value, which the writer turns into NULL.
std::optional<QDate> dateOf(const QVariant &v)
{
    if (v.metaType().id() == QMetaType::QDate)
        return v.toDate();
    if (v.metaType().id() == QMetaType::QDateTime)
        return v.toDateTime().date();
    const QString t = v.toString().trimmed();
    for (const char *f : {"yyyy-MM-dd", "yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss", "dd/MM/yyyy"}) {
        const QDateTime dt = QDateTime::fromString(t, QString::fromLatin1(f));
        if (dt.isValid())
            return dt.date();
        const QDate d = QDate::fromString(t, QString::fromLatin1(f));
        if (d.isValid())
            return d;
    }
    return std::nullopt;
}

// ---- text of the file ------------------------------------------------------------

// The bracket value of a line "[KEY = value]" (KEY compared without regard
// to case); no value when the line is not one.
std::optional<QString> bracketValue(const QString &line, const QString &key)
{
    QString l = line;
    if (l.endsWith(QLatin1Char('\r')))
        l.chop(1);
    // The bracket must open and close the line; blanks before or after it are not forgiven, apart
    // from the carriage return removed above.
    if (!l.startsWith(QLatin1Char('[')) || !l.endsWith(QLatin1Char(']')))
        return std::nullopt;
    const qsizetype eq = l.indexOf(QLatin1Char('='));
    if (eq < 0)
        return std::nullopt;
    if (l.mid(1, eq - 1).trimmed().compare(key, Qt::CaseInsensitive) != 0)
        return std::nullopt;
    // The first closing bracket after the equals sign must be the last character, so a value
    // cannot contain one itself.
    const qsizetype close = l.indexOf(QLatin1Char(']'), eq + 1);
    if (close != l.size() - 1)
        return std::nullopt;
    // For "[ID = 320]" the equals sign is at 4 and the closing bracket at 9, so four characters
    // from position 5, " 320", are taken and trimmed. A line such as "[USER = ]" gives an empty
    // value, which is not the same as no value.
    return l.mid(eq + 1, close - eq - 1).trimmed();
}

// A line whose value is empty still counts as a line of this key.
bool isBracketLine(const QString &line, const QString &key)
{
    return bracketValue(line, key).has_value();
}

std::optional<qint64> integerText(const QString &text)
{
    // At most 15 digits are accepted, so the conversion below cannot overflow. Plus signs,
    // decimals and exponents are refused; narrower ranges are left to the callers.
    static const QRegularExpression re(QStringLiteral(R"(^-?\d{1,15}$)"));
    const QString t = text.trimmed();
    if (!re.match(t).hasMatch())
        return std::nullopt;
    return t.toLongLong();
}

// The candidate texts of a file's bytes: UTF-16 little endian first, then the
// 8-bit text of the system.
QStringList decodings(const QByteArray &bytes)
{
    QStringList out;
    // UTF-16 uses two bytes per unit, so an odd number of bytes rules it out. Eight-bit text of
    // even length often decodes without error into wrong characters, which is why both candidates
    // are returned and the caller decides by the first line.
    if (bytes.size() % 2 == 0) {
        QStringDecoder utf16(QStringDecoder::Utf16LE);
        QString t = utf16(bytes);
        // The decoder does its work in the assignment above, so its error state means something
        // only from here on.
        if (!utf16.hasError())
            out << t;
    }
    out << QString::fromLocal8Bit(bytes);
    return out;
}

QString firstLine(const QString &text)
{
    const qsizetype nl = text.indexOf(QLatin1Char('\n'));
    QString l = nl < 0 ? text : text.left(nl);
    if (l.endsWith(QLatin1Char('\r')))
        l.chop(1);
    return l;
}

// The file's text whose first line is an "[ID = ..]" line accepted by accept;
// the version found in *version (empty when none).
std::optional<QString> transferText(const QString &path, const std::function<bool(const QString &)> &accept,
                                    QString *version, QString *error)
{
    QFile f(path);
    if (!QFileInfo(path).isFile() || !f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("the file cannot be read");
        return std::nullopt;
    }
    // The import recognises an oversized file by the "MiB" in this message and in the one below,
    // and reports it differently from a file of another version. Keep that word when the text
    // changes.
    if (f.size() > kTransferMaxBytes) {
        if (error)
            *error = QStringLiteral("the file is larger than %1 MiB").arg(kTransferMaxBytes >> 20);
        return std::nullopt;
    }
    // Asks for one byte more than allowed, so a file that grew after the size check is still
    // caught by the next test.
    const QByteArray bytes = f.read(kTransferMaxBytes + 1);
    if (bytes.size() > kTransferMaxBytes) {
        if (error)
            *error = QStringLiteral("the file is larger than %1 MiB").arg(kTransferMaxBytes >> 20);
        return std::nullopt;
    }
    // A candidate without an ID line is passed over, and so is one whose ID the caller does not
    // accept. With a wrong decoding the first line is normally not an ID line, so this also
    // chooses the encoding.
    for (const QString &text : decodings(bytes)) {
        const std::optional<QString> id = bracketValue(firstLine(text), QStringLiteral("ID"));
        if (!id)
            continue;
        // Set before the value is accepted, so the caller learns the version of a file that is
        // then refused.
        if (version)
            *version = *id;
        if (accept(*id))
            return text;
    }
    if (error)
        *error = QStringLiteral("the transfer version does not match");
    return std::nullopt;
}

// ---- values lines ------------------------------------------------------------------

struct Token {
    // Other covers each unquoted word that is neither NULL nor a number, including an empty one.
    // It fits no column kind, so such a word makes the file fail instead of being taken as text.
    enum Kind { Null, Number, Text, Date, Other } kind = Other;
    // Without its delimiters: a quoted text has its doubled quotes made single again, and a date
    // is what stands between the two # signs.
    QString text;
};

// Splits a values line at the commas outside quoted texts and dates.
std::optional<QList<Token>> tokens(const QString &line)
{
    // For 12,'a, b',NULL this gives three tokens: the number 12, the text "a, b" and a null. No
    // value is returned when a quote or a # is not closed, or when something other than a comma
    // follows a token.
    QList<Token> out;
    const qsizetype n = line.size();
    qsizetype i = 0;
    while (true) {
        while (i < n && line.at(i) == QLatin1Char(' '))
            ++i;
        Token t;
        if (i < n && line.at(i) == QLatin1Char('\'')) {
            QString text;
            qsizetype j = i + 1;
            bool closed = false;
            while (j < n) {
                if (line.at(j) == QLatin1Char('\'')) {
                    // Two quotes in a row stand for one quote of the text; a single one ends it.
                    if (j + 1 < n && line.at(j + 1) == QLatin1Char('\'')) {
                        text += QLatin1Char('\'');
                        j += 2;
                        continue;
                    }
                    closed = true;
                    break;
                }
                text += line.at(j++);
            }
            if (!closed)
                return std::nullopt;
            t.kind = Token::Text;
            // '' is an empty text, not a missing one.
            if (text.isNull()) {
                // A QString to which nothing was appended is null. Cutting a string of one
                // character down to length 0 gives one that is empty but not null, which keeps the
                // two cases apart when the value is bound.
                text = QString(1, QLatin1Char(' '));
                text.resize(0);
            }
            t.text = text;
            i = j + 1;
        } else if (i < n && line.at(i) == QLatin1Char('#')) {
            // Dates have no escape: the next # closes the token.
            const qsizetype close = line.indexOf(QLatin1Char('#'), i + 1);
            if (close < 0)
                return std::nullopt;
            t.kind = Token::Date;
            t.text = line.mid(i + 1, close - i - 1);
            i = close + 1;
        } else {
            qsizetype j = i;
            while (j < n && line.at(j) != QLatin1Char(','))
                ++j;
            const QString word = line.mid(i, j - i).trimmed();
            // The point is the only decimal sign, as a comma separates values: 1,5 would be read
            // as two tokens. The limits on the digits keep absurdly long numbers out, which then
            // become Other.
            static const QRegularExpression number(QStringLiteral(R"(^-?\d{1,20}(\.\d{1,40})?([eE][-+]?\d{1,3})?$)"));
            if (word.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0)
                t.kind = Token::Null;
            else if (number.match(word).hasMatch())
                t.kind = Token::Number;
            else
                t.kind = Token::Other;
            t.text = word;
            i = j;
        }
        while (i < n && line.at(i) == QLatin1Char(' '))
            ++i;
        out.append(t);
        // The check comes after the append, so a line that ends with a comma yields one more,
        // empty token of kind Other, and an empty line yields a single one. Both fail later, on
        // the number of values or on the kind.
        if (i >= n)
            break;
        if (line.at(i) != QLatin1Char(','))
            return std::nullopt;
        ++i;
    }
    return out;
}

// A token as the bound value of a column; no value when it does not fit the column.
std::optional<QVariant> decodeValue(const Token &t, const TransferColumn &c)
{
    // NULL fits any column and gives a null variant inside the optional. An empty optional, in
    // contrast, means that the token was refused.
    if (t.kind == Token::Null)
        return QVariant();
    switch (c.kind) {
    case TransferColumn::Int16:
    case TransferColumn::Int32:
    case TransferColumn::Int64:
    case TransferColumn::Bool: {
        if (t.kind != Token::Number)
            return std::nullopt;
        // The number pattern of the tokens also lets 1.5 and 1e3 through; for whole-number columns
        // they are refused here.
        const std::optional<qint64> v = integerText(t.text);
        if (!v)
            return std::nullopt;
        // Checked here because the value is bound as 64-bit: 40000 in a 16-bit column is refused
        // with a clear message before any insert is tried.
        if (c.kind == TransferColumn::Int16 && (*v < -32768 || *v > 32767))
            return std::nullopt;
        if (c.kind == TransferColumn::Int32 && (*v < INT32_MIN || *v > INT32_MAX))
            return std::nullopt;
        // Any number but 0 is true; the writer uses -1.
        if (c.kind == TransferColumn::Bool)
            return QVariant(*v != 0);
        return QVariant(*v);
    }
    case TransferColumn::Double:
    case TransferColumn::Currency: {
        if (t.kind != Token::Number)
            return std::nullopt;
        bool ok = false;
        const double v = t.text.toDouble(&ok);
        if (!ok || !std::isfinite(v))
            return std::nullopt;
        return QVariant(v);
    }
    case TransferColumn::Date: {
        if (t.kind != Token::Date)
            return std::nullopt;
        // The old writers' stand-in for a missing date.
        if (t.text == QLatin1String("12-31-88"))
            return QVariant();
        // The month comes first, as the writer puts it, and the second format also accepts single
        // digits. A time of day is read only so that the text matches and is then dropped.
        for (const char *f : {"MM-dd-yyyy", "M-d-yyyy", "MM-dd-yyyy HH:mm:ss"}) {
            const QDateTime dt = QDateTime::fromString(t.text, QString::fromLatin1(f));
            if (dt.isValid())
                return QVariant(dt.date());
            const QDate d = QDate::fromString(t.text, QString::fromLatin1(f));
            if (d.isValid())
                return QVariant(d);
        }
        return std::nullopt;
    }
    case TransferColumn::Text:
    case TransferColumn::Memo:
        if (t.kind != Token::Text)
            return std::nullopt;
        return QVariant(t.text);
    // These kinds have no readable form in the file. The parser refuses such columns in the column
    // list, before any of their values is decoded.
    case TransferColumn::Bytes:
    case TransferColumn::Unknown:
        break;
    }
    return std::nullopt;
}

// ---- the parsed file -------------------------------------------------------------------

struct ParsedRow {
    // The old key of the row, which the import needs for finding sections. For a table without its
    // own key it is only the running number the writer gave the row.
    qint64 idValue = 0;
    QVariantList values;                    // decoded, in the order of the block's columns
    QList<QPair<int, QString>> memos;       // (index into the block's memo columns, text)
};

// The column lists are shared by all rows of the block, so each row holds only values, and one
// INSERT text serves them all.
struct ParsedBlock {
    int entry = -1;                         // index in the transfer list; -1 OFFERTE
    QString table;                          // as the program names it
    QString ownKey;                         // the table's own key column, or empty
    QList<TransferColumn> columns;          // the column list, real names
    QList<TransferColumn> memoColumns;      // the memo columns met in the rows
    QList<ParsedRow> rows;
};

struct ParsedUnit {
    // The key of the unit row in the database the file was written from; the references of the
    // unit must name it.
    int oldId = 0;
    QList<ParsedBlock> blocks;
    QHash<qint64, int> sectionIndex;        // old section id -> row of the OFFERTA_SEZIONI block
};

struct ParsedFile {
    QString version;
    QString user;
    ParsedBlock offer;
    QList<ParsedUnit> units;
};

// Reads the lines forwards only, with m_pos as the one cursor: each step leaves it behind what it
// has consumed. The first error stops the parse. The database is used only for the columns of the
// tables, so a refused file has changed nothing.
class Parser {
public:
    Parser(const QString &text, SchemaCache &schema) : m_schema(schema)
    {
        m_lines = text.split(QLatin1Char('\n'));
        // The line feed that ends the last line leaves an empty entry.
        while (!m_lines.isEmpty() && m_lines.constLast().trimmed().isEmpty())
            m_lines.removeLast();
    }

    bool parse(ParsedFile &out, const QString &ownVersion, const QString &ownCompany, bool *refusedVersion)
    {
        // Done for the whole file beforehand, so no later step has to deal with an excessively
        // long line. Lines of long texts are subject to the same limit.
        for (const QString &l : std::as_const(m_lines))
            if (l.size() > kTransferMaxLine)
                return fail(QStringLiteral("a line is longer than %1 characters").arg(kTransferMaxLine));
        const std::optional<QString> id = bracketValue(line(), QStringLiteral("ID"));
        if (!id)
            return fail(QStringLiteral("the first line is not a version line"));
        out.version = *id;
        ++m_pos;
        if (!isBracketLine(line(), QStringLiteral("VERSION")))
            return fail(QStringLiteral("line 2 is not a VERSION line"));
        ++m_pos;
        const std::optional<QString> user = bracketValue(line(), QStringLiteral("USER"));
        if (!user)
            return fail(QStringLiteral("line 3 is not a USER line"));
        out.user = *user;
        ++m_pos;
        // A file of version 320 has no COMPANY line: its OFFERTE block follows the USER line
        // directly.
        if (out.version != QLatin1String("320")) {
            const std::optional<QString> company = bracketValue(line(), QStringLiteral("COMPANY"));
            // Tested before the company is compared, as a file that stops here has no company to
            // read and would otherwise be reported as belonging to another one.
            if (m_pos >= m_lines.size())
                return fail(QStringLiteral("the file ends before its COMPANY line"));
            // An exact comparison, with regard to case. The flag is separate from the error text,
            // so the caller can tell a foreign file from a damaged one.
            if (!company || *company != ownCompany) {
                *refusedVersion = true;
                return fail(QStringLiteral("the file belongs to another company"));
            }
            ++m_pos;
        }
        Q_UNUSED(ownVersion);
        // The offer row.
        const std::optional<QString> first = bracketValue(line(), QStringLiteral("TABLE"));
        if (!first || first->compare(kOfferte, Qt::CaseInsensitive) != 0)
            return fail(QStringLiteral("the OFFERTE block is missing"));
        // There is no unit yet, so the references of this row are not checked.
        if (!parseBlock(out.offer, -1, nullptr))
            return false;
        // The import binds only the listed columns of the offer row, so a long text would have no
        // place to go.
        if (out.offer.rows.size() != 1 || !out.offer.rows.first().memos.isEmpty())
            return fail(QStringLiteral("the OFFERTE block must hold one row"));
        // The units belong to the offer of the file (of the copied unit row in a unit copy).
        if (m_oldOfferId <= 0)
            m_oldOfferId = int(out.offer.rows.first().idValue);
        // The units.
        QSet<int> unitIds;
        bool ended = false;
        while (m_pos < m_lines.size()) {
            // The end mark closes the file with the number of its units.
            if (const std::optional<QString> end = bracketValue(line(), kEndKey)) {
                const std::optional<qint64> count = integerText(*end);
                // A file that says [END = 3] after two units has lost one. It counts as incomplete
                // although its last line is there.
                if (!count || *count != out.units.size()) {
                    m_incomplete = true;
                    return fail(QStringLiteral("the file ends with %1 units but says %2").arg(out.units.size()).arg(*end));
                }
                if (m_pos + 1 != m_lines.size())
                    return fail(QStringLiteral("line %1: lines follow the end of the file").arg(m_pos + 2));
                ended = true;
                ++m_pos;
                break;
            }
            const std::optional<QString> unit = bracketValue(line(), QStringLiteral("MACCHINA"));
            const std::optional<qint64> unitId = unit ? integerText(*unit) : std::nullopt;
            // The upper limit keeps the conversion to int below from changing the number.
            if (!unitId || *unitId <= 0 || *unitId > INT32_MAX)
                return fail(QStringLiteral("line %1: a MACCHINA line was expected").arg(m_pos + 1));
            if (unitIds.contains(int(*unitId)))
                return fail(QStringLiteral("unit %1 is in the file twice").arg(*unitId));
            unitIds.insert(int(*unitId));
            ++m_pos;
            ParsedUnit u;
            u.oldId = int(*unitId);
            int lastEntry = -1;
            // A unit has no end mark of its own: it lasts until the next unit, the END line or the
            // end of the lines.
            while (m_pos < m_lines.size() && !isBracketLine(line(), QStringLiteral("MACCHINA"))
                   && !isBracketLine(line(), kEndKey)) {
                const std::optional<QString> name = bracketValue(line(), QStringLiteral("TABLE"));
                if (!name)
                    return fail(QStringLiteral("line %1: a TABLE line was expected").arg(m_pos + 1));
                const int entry = entryOf(*name);
                if (entry < 0)
                    return fail(QStringLiteral("unknown table %1").arg(*name));
                // The positions must rise strictly, which refuses a table given twice as well as
                // one out of place: 0, 1, 7, 6 fails at the 6. Gaps are normal, because the writer
                // leaves out tables without rows.
                if (entry <= lastEntry)
                    return fail(QStringLiteral("table %1 is out of order").arg(*name));
                // The unit row must come first, as the import needs its new key for all rows that
                // follow.
                if (lastEntry == -1 && entry != 0)
                    return fail(QStringLiteral("unit %1 does not start with its OFFERTE_RIGHE row").arg(u.oldId));
                lastEntry = entry;
                ParsedBlock b;
                if (!parseBlock(b, entry, &u))
                    return false;
                // The number appears twice, in the MACCHINA line and as the key of the row. Both
                // must agree, because the references of the other tables are compared with the
                // first.
                if (entry == 0 && (b.rows.size() != 1 || b.rows.first().idValue != u.oldId))
                    return fail(QStringLiteral("the OFFERTE_RIGHE block of unit %1 must hold its one row").arg(u.oldId));
                u.blocks.append(b);
            }
            if (u.blocks.isEmpty())
                return fail(QStringLiteral("unit %1 has no OFFERTE_RIGHE row").arg(u.oldId));
            out.units.append(u);
        }
        // Files of the older version were written without the end mark.
        if (!ended && out.version != QLatin1String("320")) {
            m_incomplete = true;
            return fail(QStringLiteral("the file has no end mark: it is not complete"));
        }
        return true;
    }

    QString error() const { return m_error; }
    // The file was cut short (no end mark, or one with another unit count).
    bool incomplete() const { return m_incomplete; }

private:
    // Past the end this gives an empty string, which no bracket test accepts. Callers can
    // therefore look at the next line without checking the position first.
    QString line() const { return m_pos < m_lines.size() ? m_lines.at(m_pos) : QString(); }
    // For lines that are not read as bracket values, where a carriage return at the end would
    // become part of the last name or value.
    QString plainLine() const
    {
        QString l = line();
        if (l.endsWith(QLatin1Char('\r')))
            l.chop(1);
        return l;
    }
    // Returns false so that callers can write "return fail(..)". The position still points to
    // where the reading stopped, which the test below depends on.
    bool fail(const QString &why)
    {
        m_error = why;
        // Whatever was missing, the file ended first: it was cut short.
        if (m_pos >= m_lines.size())
            m_incomplete = true;
        return false;
    }
    // The index in the transfer list, or -1 for a table that is not part of a transfer.
    static int entryOf(const QString &name)
    {
        const QList<TransferTable> &list = TransferList();
        for (int i = 0; i < list.size(); ++i)
            if (list.at(i).table.compare(name, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    }

    // Expects the position on the TABLE line and leaves it on the first line after the block. The
    // layout is: IDFIELD line (only for tables with an own key), row count, column list, then for
    // each row an IDVALUE line, a values line and its long texts. An entry of -1 stands for the
    // offer table.
    bool parseBlock(ParsedBlock &b, int entry, ParsedUnit *unit)
    {
        const QString table = entry < 0 ? kOfferte : TransferList().at(entry).table;
        const int ordinal = entry < 0 ? 1 : TransferList().at(entry).keyOrdinal;
        b.entry = entry;
        b.table = table;
        const QList<TransferColumn> &real = m_schema.columns(table);
        if (real.isEmpty())
            return fail(QStringLiteral("table %1 cannot be read").arg(table));
        // The ordinal counts from 1 in the column order of this database's schema. The name it
        // leads to is compared with the IDFIELD line below, so a table with another column order
        // is noticed.
        if (ordinal > 0) {
            if (ordinal > real.size())
                return fail(QStringLiteral("table %1 has no key column").arg(table));
            b.ownKey = real.at(ordinal - 1).name;
        }
        ++m_pos; // the TABLE line
        const std::optional<QString> idField = bracketValue(line(), QStringLiteral("IDFIELD"));
        if (idField) {
            // Also refuses an IDFIELD line for a table that is listed without an own key, as the
            // import would then ignore the keys.
            if (b.ownKey.isEmpty() || idField->compare(b.ownKey, Qt::CaseInsensitive) != 0)
                return fail(QStringLiteral("table %1: key column %2 is not its own key").arg(table, *idField));
            ++m_pos;
        } else if (!b.ownKey.isEmpty()) {
            return fail(QStringLiteral("table %1: the IDFIELD line is missing").arg(table));
        }
        // The range check guards the loop below against a senseless count; a count that is merely
        // too high ends with a missing IDVALUE line.
        const std::optional<qint64> count = integerText(plainLine());
        if (!count || *count < 0 || *count > 10000000)
            return fail(QStringLiteral("table %1: the row count is not a number").arg(table));
        ++m_pos;
        // The column list: "[a],[b],...".
        const QString list = plainLine();
        ++m_pos;
        QSet<QString> seen;
        qsizetype i = 0;
        // In "[A],[B]" the first name closes at 2, the comma is at 3 and the next bracket is
        // expected at 4. A comma at the end of the list is refused, since no name follows it.
        while (i < list.size()) {
            if (list.at(i) != QLatin1Char('['))
                return fail(QStringLiteral("table %1: the column list is not valid").arg(table));
            const qsizetype close = list.indexOf(QLatin1Char(']'), i + 1);
            if (close < 0)
                return fail(QStringLiteral("table %1: the column list is not valid").arg(table));
            const QString name = list.mid(i + 1, close - i - 1);
            const TransferColumn *c = m_schema.find(table, name);
            if (!c || name.contains(QLatin1Char('[')))
                return fail(QStringLiteral("table %1 has no column %2").arg(table, name));
            // The own key is generated anew by the database and travels in the IDVALUE line
            // instead, so it must not be set from a values line.
            if (c->name.compare(b.ownKey, Qt::CaseInsensitive) == 0 || c->kind == TransferColumn::Bytes
                || c->kind == TransferColumn::Unknown)
                return fail(QStringLiteral("table %1: column %2 cannot be written").arg(table, name));
            // Compared in upper case, because [Note] and [NOTE] would name the same column twice
            // in the INSERT.
            if (seen.contains(c->name.toUpper()))
                return fail(QStringLiteral("table %1: column %2 is listed twice").arg(table, name));
            seen.insert(c->name.toUpper());
            b.columns.append(*c);
            i = close + 1;
            if (i < list.size()) {
                if (list.at(i) != QLatin1Char(','))
                    return fail(QStringLiteral("table %1: the column list is not valid").arg(table));
                ++i;
                if (i >= list.size())
                    return fail(QStringLiteral("table %1: the column list is not valid").arg(table));
            }
        }
        if (b.columns.isEmpty())
            return fail(QStringLiteral("table %1: the column list is empty").arg(table));
        for (qint64 r = 0; r < *count; ++r) {
            const std::optional<QString> idv = bracketValue(line(), QStringLiteral("IDVALUE"));
            const std::optional<qint64> id = idv ? integerText(*idv) : std::nullopt;
            // Zero is accepted at this point; section rows are held to a positive number when
            // their references are checked.
            if (!id || *id < 0 || *id > INT32_MAX)
                return fail(QStringLiteral("table %1: row %2 has no valid IDVALUE line").arg(table).arg(r + 1));
            ++m_pos;
            if (m_pos >= m_lines.size())
                return fail(QStringLiteral("table %1: the values of row %2 are missing").arg(table).arg(r + 1));
            ParsedRow row;
            row.idValue = *id;
            const std::optional<QList<Token>> values = tokens(plainLine());
            if (!values)
                return fail(QStringLiteral("table %1: row %2 cannot be read").arg(table).arg(r + 1));
            // Values and columns are matched by position alone, so a surplus or missing value
            // would shift the others into wrong columns.
            if (values->size() != b.columns.size())
                return fail(QStringLiteral("table %1: row %2 has %3 values for %4 columns")
                                .arg(table)
                                .arg(r + 1)
                                .arg(values->size())
                                .arg(b.columns.size()));
            for (int k = 0; k < values->size(); ++k) {
                const Token &t = values->at(k);
                // The marker EncodeTransferValue writes for a column whose type it did not know.
                // It is caught before the decoding to give a message that names the cause.
                if (t.kind == Token::Other && t.text.startsWith(QLatin1String("NON SO")))
                    return fail(QStringLiteral("table %1: column %2 was written without a value").arg(table, b.columns.at(k).name));
                const std::optional<QVariant> v = decodeValue(t, b.columns.at(k));
                if (!v)
                    return fail(QStringLiteral("table %1: row %2, column %3: \"%4\" is not a valid value")
                                    .arg(table)
                                    .arg(r + 1)
                                    .arg(b.columns.at(k).name, t.text.left(40)));
                row.values.append(*v);
            }
            ++m_pos;
            // Long texts of the row.
            while (true) {
                // One or more long texts may follow the values line; the first line of another
                // form ends them. For "[MEMO=NOTE]", 11 characters long, the name is the 4
                // characters from position 6.
                const QString l = plainLine();
                if (!l.startsWith(QLatin1String("[MEMO=")) || !l.endsWith(QLatin1Char(']')))
                    break;
                const QString name = l.mid(6, l.size() - 7).trimmed();
                const TransferColumn *c = m_schema.find(table, name);
                // A plain text column is accepted too, since the same column may be a long text in
                // the database that wrote the file. A column already in the column list is
                // refused, as it would get two values.
                if (!c || (c->kind != TransferColumn::Memo && c->kind != TransferColumn::Text) || seen.contains(c->name.toUpper()))
                    return fail(QStringLiteral("table %1 has no long-text column %2").arg(table, name));
                ++m_pos;
                const std::optional<QString> text = memoText();
                if (!text)
                    return fail(QStringLiteral("table %1: the text of column %2 is not closed").arg(table, name));
                int index = -1;
                // The list grows as rows bring new columns. If row 1 has a text for A and row 2
                // one for B, the list ends as A, B, and the rows refer to positions 0 and 1. The
                // import leaves the other column of each row null.
                for (int k = 0; k < b.memoColumns.size(); ++k)
                    if (b.memoColumns.at(k).name == c->name)
                        index = k;
                if (index < 0) {
                    index = int(b.memoColumns.size());
                    b.memoColumns.append(*c);
                }
                for (const auto &m : std::as_const(row.memos))
                    if (m.first == index)
                        return fail(QStringLiteral("table %1: column %2 has two texts").arg(table, name));
                row.memos.append({index, *text});
            }
            // For the section table this call also records the section, so it must run once for
            // each row and in the order in which the rows are appended.
            if (unit && !checkReferences(b, row, *unit))
                return false;
            b.rows.append(row);
        }
        // The block ends before the next TABLE or MACCHINA line or the end.
        if (m_pos < m_lines.size() && !isBracketLine(line(), QStringLiteral("TABLE"))
            && !isBracketLine(line(), QStringLiteral("MACCHINA")) && !isBracketLine(line(), kEndKey))
            return fail(QStringLiteral("table %1 holds more rows than it says").arg(table));
        return true;
    }

    // A long text: "'" + text with doubled quotes, over one or more lines, up
    // to the first line that ends with an odd run of quotes.
    std::optional<QString> memoText()
    {
        if (m_pos >= m_lines.size() || !line().startsWith(QLatin1Char('\'')))
            return std::nullopt;
        QString text;
        // The opening quote is taken off first, so it does not count towards the quotes at the
        // end. The line '' of an empty text leaves a single quote, which closes it.
        QString segment = line().mid(1);
        while (true) {
            qsizetype run = 0;
            while (run < segment.size() && segment.at(segment.size() - 1 - run) == QLatin1Char('\''))
                ++run;
            ++m_pos;
            // Doubled quotes come in pairs, so an odd run holds the closing quote. In the last
            // line ok''' the run is 3: one quote closes the text and the other two stand for one
            // quote of it. An even run belongs wholly to the text, which then goes on in the next
            // line.
            if (run % 2 == 1) {
                segment.chop(1);
                text += segment;
                break;
            }
            text += segment + QLatin1Char('\n');
            // The lines have run out before a closing quote was found.
            if (m_pos >= m_lines.size())
                return std::nullopt;
            segment = line();
        }
        // Done after the lines are joined and the closing quote is gone, so that only pairs are
        // left to be halved.
        text.replace(QStringLiteral("''"), QStringLiteral("'"));
        return text;
    }

    // The references of a unit's row resolve to rows of the same unit.
    bool checkReferences(const ParsedBlock &b, const ParsedRow &row, ParsedUnit &u)
    {
        const TransferTable &entry = TransferList().at(b.entry);
        for (int k = 0; k < b.columns.size(); ++k) {
            const QString &name = b.columns.at(k).name;
            if (!IsTransferReference(name))
                continue;
            const QVariant &v = row.values.at(k);
            // NULL and 0 are treated alike, as a reference that points nowhere.
            const qint64 value = v.isNull() ? 0 : v.toLongLong();
            const QString where = QStringLiteral("table %1, column %2").arg(b.table, name);
            if (b.entry == 0 && name.compare(QLatin1String("IDOFFER"), Qt::CaseInsensitive) == 0) {
                // References are written with their sign reversed, so a unit of offer 57 must hold
                // -57 here. NULL or 0 does not pass for a numbered offer.
                if (value != -m_oldOfferId)
                    return fail(where + QStringLiteral(": the unit belongs to another offer"));
            } else if (name.compare(entry.keyColumn, Qt::CaseInsensitive) == 0) {
                // This column links a row to its unit row whatever its name says: in several
                // section tables it is called IDOFFER, and in one table IDSEZOFFERTA. Testing it
                // before the section case keeps it from being looked up as a section.
                if (value != -u.oldId)
                    return fail(where + QStringLiteral(": the row belongs to another unit"));
            } else if (b.entry >= kFirstSectionTable && b.entry <= kLastSectionTable
                       && name.compare(QLatin1String("IDSEZOFFERTA"), Qt::CaseInsensitive) == 0) {
                // A value of -12 means section 12, which must already be recorded; the order of
                // the tables ensures that the sections are read first. Zero is allowed for a row
                // without a section, and a positive number is not a reference as the writer makes
                // them.
                if (value != 0 && (value > 0 || !u.sectionIndex.contains(-value)))
                    return fail(where + QStringLiteral(": section %1 is not in the file").arg(-value));
            } else if (value != 0) {
                // The import has no new key to put in place of such a reference, so only an empty
                // one is let through.
                return fail(where + QStringLiteral(": a reference the file cannot resolve"));
            }
        }
        if (b.entry == 1) {
            // Section numbers serve as the lookup for later references, so each must be positive
            // and occur once in the unit.
            if (u.sectionIndex.contains(row.idValue) || row.idValue <= 0)
                return fail(QStringLiteral("section %1 is not valid or in the file twice").arg(row.idValue));
            // The value is the number of sections recorded so far: the first gets 0, the next 1.
            // The import collects the new section keys in the same order, so this number finds the
            // new key of an old section.
            u.sectionIndex.insert(row.idValue, int(u.sectionIndex.size()));
        }
        return true;
    }

public:
    // A caller that copies a unit must set it before parse. Left at -1, it is taken from the
    // IDVALUE of the OFFERTE row.
    int m_oldOfferId = -1; // the offer the units must belong to (set by the caller, or by the first unit)

private:
    // Only referred to, so the cache must outlive the parser.
    SchemaCache &m_schema;
    QStringList m_lines;
    qsizetype m_pos = 0;
    QString m_error;
    bool m_incomplete = false;
};

} // namespace

// ---------------------------------------------------------------------------
// Columns and values
// ---------------------------------------------------------------------------

QList<TransferColumn> TransferColumns(const QSqlDatabase &db, const QString &table)
{
    // The columns come in the order of the schema, because the key ordinals of the transfer list
    // count in it. An empty list means that the table does not exist or cannot be read, and
    // callers treat it as an error.
    QList<TransferColumn> out;
    const SqlDialect dialect = dialectOf(db.driver());
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (dialect == SqlDialect::SQLite) {
        if (!q.exec(sqlFor(db, QStringLiteral("PRAGMA table_info(%1)").arg(sqlIdentifier(table, dialect)))))
            return out;
        while (q.next())
            out.append({q.value(1).toString(), kindOfDeclaredType(q.value(2).toString())});
        return out;
    }
    if (dialect == SqlDialect::PostgreSQL) {
        q.prepare(sqlFor(db, QStringLiteral("SELECT column_name, data_type FROM information_schema.columns "
                                            "WHERE table_schema = current_schema() AND table_name = ? "
                                            "ORDER BY ordinal_position")));
        // PostgreSQL folds unquoted names to lower case and stores them so in its catalogue, where
        // this comparison has regard to case.
        q.addBindValue(table.toLower());
        if (!q.exec())
            return out;
        while (q.next())
            out.append({q.value(0).toString(), kindOfDeclaredType(q.value(1).toString())});
        return out;
    }
    // Other engines: the driver's idea of the column types.
    const QSqlRecord rec = db.record(table);
    for (int i = 0; i < rec.count(); ++i) {
        const QSqlField f = rec.field(i);
        TransferColumn::Kind k = TransferColumn::Unknown;
        switch (f.metaType().id()) {
        case QMetaType::Short: k = TransferColumn::Int16; break;
        case QMetaType::Int: k = TransferColumn::Int32; break;
        case QMetaType::LongLong: k = TransferColumn::Int64; break;
        case QMetaType::Bool: k = TransferColumn::Bool; break;
        case QMetaType::Double: k = TransferColumn::Double; break;
        case QMetaType::QDate:
        case QMetaType::QDateTime: k = TransferColumn::Date; break;
        case QMetaType::QByteArray: k = TransferColumn::Bytes; break;
        // A text of up to 255 characters is a plain text that fits in the values line. One that is
        // longer, or whose length the driver does not report, is handled as a long text with lines
        // of its own.
        case QMetaType::QString: k = f.length() > 0 && f.length() <= 255 ? TransferColumn::Text : TransferColumn::Memo; break;
        default: break;
        }
        out.append({f.name(), k});
    }
    return out;
}

// Decides which columns change their sign on export and are translated on import. The parent of a
// section, IDSEZPADRE, is not among them: it travels with its own sign and is handled separately
// by the import.
bool IsTransferReference(const QString &column)
{
    for (const char *n : {"IDSezOfferta", "IDOFFER", "IDOFFERRIGHE", "IDOFFERTERIGHE", "IDOFFERTA"})
        if (column.compare(QLatin1String(n), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QString EncodeTransferValue(const QVariant &value, const TransferColumn &column, int ordinal)
{
    // Each form written here must be one decodeValue reads for the same kind of column.
    if (value.isNull() || !value.isValid())
        return QStringLiteral("NULL");
    switch (column.kind) {
    case TransferColumn::Int16:
    case TransferColumn::Int32:
    case TransferColumn::Int64: {
        bool ok = false;
        qint64 v = value.toLongLong(&ok);
        // A value that does not convert directly, such as the text "2.6", goes through a double
        // and is rounded, here to 3.
        if (!ok)
            v = qint64(std::llround(value.toDouble()));
        // The reversed sign marks the number as a key of the old database, which the reader must
        // replace: 57 is written as -57. The parser relies on it in its checks.
        if (IsTransferReference(column.name))
            v = -v;
        return QString::number(v);
    }
    case TransferColumn::Bool:
        return value.toBool() ? QStringLiteral("-1") : QStringLiteral("0");
    case TransferColumn::Double: {
        const double v = value.toDouble();
        // Infinity and NaN have no form the reader would accept.
        return std::isfinite(v) ? shortestNumber(v) : QStringLiteral("NULL");
    }
    case TransferColumn::Currency:
        // Five decimals in each case, so 12.5 is written as 12.50000.
        return QString::asprintf("%.5f", value.toDouble());
    case TransferColumn::Date: {
        const std::optional<QDate> d = dateOf(value);
        return d ? QLatin1Char('#') + d->toString(QStringLiteral("MM-dd-yyyy")) + QLatin1Char('#') : QStringLiteral("NULL");
    }
    case TransferColumn::Text:
    case TransferColumn::Memo:
        return quoted(value.toString(), false);
    case TransferColumn::Bytes:
        // The empty result would leave a gap in the values line, so writeBlock leaves binary
        // columns out of its list.
        return QString();
    case TransferColumn::Unknown:
        break;
    }
    // Makes the row unreadable on purpose: the parser stops at this marker and names the column,
    // so the loss of a value does not go unnoticed.
    return QStringLiteral("NON SO campo %1").arg(ordinal);
}

// ---------------------------------------------------------------------------
// Writing
// ---------------------------------------------------------------------------

namespace {

// An empty result has two meanings, which *ok tells apart: true means that the table has no rows
// for this key, false that it could not be read. The text starts after the TABLE line, which the
// caller writes.
QString writeBlock(const QSqlDatabase &db, SchemaCache &schema, const QString &table, const QString &keyColumn,
                   int keyValue, int keyOrdinal, bool *ok)
{
    *ok = false;
    const QList<TransferColumn> &columns = schema.columns(table);
    if (columns.isEmpty())
        return {};
    QString ownKey;
    if (keyOrdinal > 0 && keyOrdinal <= columns.size())
        ownKey = columns.at(keyOrdinal - 1).name;
    QString sql = QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(bracketed(table), bracketed(keyColumn));
    // Sorting by the own key gives the same file for the same data. Tables without one come in the
    // order in which the database returns them.
    if (!ownKey.isEmpty())
        sql += QStringLiteral(" ORDER BY %1").arg(bracketed(ownKey));
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(sqlFor(db, sql)))
        return {};
    q.addBindValue(keyValue);
    if (!q.exec())
        return {};
    const QSqlRecord shape = q.record();
    // Each column of the selection with its kind; the record may spell names
    // in another case than the schema.
    QList<int> listed, memos;
    QList<TransferColumn> kinds;
    int ownIndex = -1;
    for (int i = 0; i < shape.count(); ++i) {
        // A column that the schema list does not know keeps the kind Unknown and stays in the
        // list, so that it shows up as a marked value instead of vanishing.
        TransferColumn c{shape.fieldName(i), TransferColumn::Unknown};
        for (const TransferColumn &s : columns)
            if (s.name.compare(c.name, Qt::CaseInsensitive) == 0)
                c.kind = s.kind;
        kinds.append(c);
        // The own key is taken out first, whatever its kind, since it goes into the IDVALUE line.
        // The remaining columns are either long texts, binary columns that are left out, or
        // members of the values line.
        if (!ownKey.isEmpty() && c.name.compare(ownKey, Qt::CaseInsensitive) == 0)
            ownIndex = i;
        else if (c.kind == TransferColumn::Memo)
            memos.append(i);
        else if (c.kind != TransferColumn::Bytes)
            listed.append(i);
    }
    QStringList names;
    for (int i : std::as_const(listed))
        names << bracketed(kinds.at(i).name);
    QString rows;
    int count = 0;
    while (q.next()) {
        ++count;
        const QSqlRecord r = q.record();
        // Tables without an own key get a running number from 1, as the reader expects an IDVALUE
        // line for each row.
        const qint64 id = ownIndex >= 0 ? r.value(ownIndex).toLongLong() : count;
        rows += QStringLiteral("[IDVALUE = %1]\n").arg(id);
        QStringList values;
        for (int i : std::as_const(listed))
            values << EncodeTransferValue(r.value(i), kinds.at(i), i + 1);
        rows += values.join(QLatin1Char(',')) + QLatin1Char('\n');
        for (int i : std::as_const(memos)) {
            // A missing long text gets no MEMO line, while an empty one is written as ''. That
            // keeps the two apart for the reader.
            if (r.isNull(i))
                continue;
            rows += QStringLiteral("[MEMO=%1]\n").arg(kinds.at(i).name);
            rows += quoted(r.value(i).toString(), true) + QLatin1Char('\n');
        }
    }
    // The loop above also ends when fetching a row fails. Without this test a partly read table
    // would pass as a complete one.
    if (q.lastError().isValid())
        return {};
    *ok = true;
    if (count == 0)
        return {};
    QString block;
    if (!ownKey.isEmpty())
        block += QStringLiteral("[IDFIELD = %1]\n").arg(kinds.value(ownIndex, TransferColumn{ownKey, {}}).name);
    // The count goes before the rows but is known only after they are read, so the rows are
    // collected in a separate text first.
    block += QString::number(count) + QLatin1Char('\n') + names.join(QLatin1Char(',')) + QLatin1Char('\n') + rows;
    return block;
}

} // namespace

QString WriteTransferTable(const QSqlDatabase &db, const QString &table, const QString &keyColumn, int keyValue,
                           int keyOrdinal, bool *ok)
{
    // Starts with a fresh cache, so each call reads the columns of the table again;
    // WriteTransferFile shares one cache between all its tables. The ok pointer may be null.
    SchemaCache schema(db);
    bool done = false;
    const QString block = writeBlock(db, schema, table, keyColumn, keyValue, keyOrdinal, &done);
    if (ok)
        *ok = done;
    return block;
}

TransferWriteResult WriteTransferFile(const QSqlDatabase &db, const QString &path, const TransferExport &what,
                                      QString *error)
{
    auto failed = [error](const QString &why) {
        if (error)
            *error = why;
        return TransferWriteResult::Failed;
    };
    SchemaCache schema(db);
    // The offer and its unit rows.
    int idOffer = what.idOffer;
    QList<int> units;
    // For the copy of a single unit the offer is found through the unit row, and idOffer of the
    // request is not used.
    if (what.transferRow != -1) {
        CachedQuery q(db, QStringLiteral("SELECT IDOFFER FROM OFFERTE_RIGHE WHERE IDOFFERRIGHE = ?"), {what.transferRow}, false);
        if (!q.ok() || !q.next())
            return failed(QStringLiteral("the unit row %1 cannot be read").arg(what.transferRow));
        idOffer = q.value(0).toInt();
        units << what.transferRow;
    } else {
        CachedQuery q(db, QStringLiteral("SELECT IDOFFERRIGHE FROM OFFERTE_RIGHE WHERE IDOFFER = ? ORDER BY IDOFFERRIGHE"),
                      {idOffer}, false);
        // An offer without units is no error: its file holds the offer row and an END line with 0.
        if (!q.ok())
            return failed(QStringLiteral("the unit rows of offer %1 cannot be read").arg(idOffer));
        while (q.next())
            units << q.value(0).toInt();
    }
    bool ok = false;
    const QString offerBlock = writeBlock(db, schema, kOfferte, QStringLiteral("IDOFFER"), idOffer, 1, &ok);
    // Unlike the tables of a unit, the offer must have its row, so an empty block is a failure
    // here.
    if (!ok || offerBlock.isEmpty())
        return failed(QStringLiteral("the offer row %1 cannot be read").arg(idOffer));

    // QSaveFile writes to a temporary file and puts it in place of the target only on commit.
    // Until then an existing file at this path stays as it was, also when the export fails or is
    // cancelled.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return failed(QStringLiteral("%1 cannot be written").arg(path));
    QStringEncoder utf16(QStringEncoder::Utf16LE);
    auto write = [&](const QString &text) { return file.write(utf16(text)) >= 0; };
    // The reader expects these four lines in exactly this order, before the OFFERTE block.
    bool written = write(QStringLiteral("[ID = %1]\n[VERSION = %2]\n[USER = %3]\n[COMPANY = %4]\n")
                             .arg(what.vertxp, what.release, what.user, what.company))
                   && write(QStringLiteral("[TABLE = OFFERTE]\n") + offerBlock);
    const QList<TransferTable> &list = TransferList();
    for (int u = 0; written && u < units.size(); ++u) {
        const QString unitLine = QStringLiteral("[MACCHINA = %1]").arg(units.at(u));
        written = write(unitLine + QLatin1Char('\n'));
        for (int t = 0; written && t < list.size(); ++t) {
            // Asked before each table of each unit, with positions that count from 0. A false
            // answer ends the export without touching the target file.
            if (what.progress && !what.progress(u, int(units.size()), t, int(list.size()), unitLine)) {
                file.cancelWriting();
                return TransferWriteResult::Cancelled;
            }
            const TransferTable &e = list.at(t);
            // The key value is the number of the unit row for each table of the list, also where
            // the key column is named after an offer or a section.
            const QString block = writeBlock(db, schema, e.table, e.keyColumn, units.at(u), e.keyOrdinal, &ok);
            if (!ok) {
                file.cancelWriting();
                return failed(QStringLiteral("table %1 cannot be read").arg(e.table));
            }
            // A table without rows leaves no trace in the file, which the parser allows for.
            if (!block.isEmpty())
                written = write(QStringLiteral("[TABLE = %1]\n").arg(e.table) + block);
        }
    }
    // The end mark: a reader refuses a file cut short.
    written = written && write(QStringLiteral("[%1 = %2]\n").arg(kEndKey).arg(units.size()));
    // Flushed before the commit: a write the disk takes only in part sets no
    // error the commit would see, and a cut file would take the export's place.
    if (!written || !file.flush() || !file.commit()) {
        file.cancelWriting();
        return failed(QStringLiteral("%1 cannot be written").arg(path));
    }
    return TransferWriteResult::Written;
}

// ---------------------------------------------------------------------------
// Reading
// ---------------------------------------------------------------------------

QString TransferFileVersion(const QString &path)
{
    QString version;
    // Takes any version, so the first candidate text that starts with an ID line decides. A file
    // that cannot be read gives an empty version.
    transferText(path, [](const QString &) { return true; }, &version, nullptr);
    return version;
}

QString TransferFileAgencyCode(const QString &path)
{
    // Works on the text alone, as there is no database here to check the columns against. Only the
    // first 1048576 characters are searched, which is enough as the offer block stands near the
    // start of the file.
    const std::optional<QString> text = transferText(path, [](const QString &) { return true; }, nullptr, nullptr);
    if (!text)
        return {};
    // The column list of the OFFERTE block and its values line.
    const QStringList lines = text->left(1 << 20).split(QLatin1Char('\n'));
    for (int i = 0; i + 2 < lines.size(); ++i) {
        if (!bracketValue(lines.at(i), QStringLiteral("TABLE")).value_or(QString()).startsWith(kOfferte))
            continue;
        int k = i + 1;
        // The count follows the TABLE line directly or after an IDFIELD line. With that line
        // skipped, k is the count, k + 1 the column list, k + 2 the IDVALUE line and k + 3 the
        // values.
        if (isBracketLine(lines.value(k), QStringLiteral("IDFIELD")))
            ++k;
        const QString list = lines.value(k + 1).trimmed();
        // The outer brackets are cut off and the rest is split between the names: "[A],[B]"
        // becomes "A],[B" and then A and B.
        const QStringList names = list.mid(1, list.size() - 2).split(QStringLiteral("],["));
        const int field = int(names.indexOf(QRegularExpression(QStringLiteral("^CODAGENZIA$"),
                                                               QRegularExpression::CaseInsensitiveOption)));
        const std::optional<QList<Token>> values = tokens(lines.value(k + 3).trimmed());
        // Covers a missing column, an unreadable values line, a line with too few values and a
        // code that is NULL. An empty code is the answer to each.
        if (field < 0 || !values || field >= values->size() || values->at(field).kind != Token::Text)
            return {};
        const QString code = values->at(field).text;
        // Only the first four characters count, and a shorter code is treated as none: ABCDE gives
        // ABCD, ABC gives an empty text.
        return code.size() > 3 ? code.left(4) : QString();
    }
    return {};
}

namespace {
// Where an imported offer came from: the file's full path, its quotes, commas
// and semicolons as blanks, at most the column's 255 characters (the end of
// the path kept).
QString importedPathText(const QString &path)
{
    QString text = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
    for (QChar &c : text)
        if (c == QLatin1Char('\'') || c == QLatin1Char(',') || c == QLatin1Char(';'))
            c = QLatin1Char(' ');
    if (text.size() > 255) {
        qsizetype from = text.size() - 255;
        // The cut may fall in the middle of a character made of two units. Its second half alone
        // would not be valid text, so it is dropped and 254 units remain.
        if (text.at(from).isLowSurrogate())
            ++from;
        text = text.mid(from);
    }
    return text;
}
} // namespace

TransferImportResult ImportTransferFile(QSqlDatabase &db, const TransferImport &what)
{
    // The result code is 0 on success and 100 when cancelled. It is -1 for a refused file or a
    // failed offer row, 10 for a failed row, transaction or commit, 13 for the links between
    // sections and 16 for the revision. The file is checked completely before the transaction
    // begins.
    TransferImportResult result;
    auto refuse = [&](const QString &why) {
        result.code = -1;
        result.error = why;
        return result;
    };
    QString version;
    QString error;
    // Accepts files of the caller's version and those of version 320, which the parser reads with
    // their own rules.
    const std::optional<QString> text = transferText(
        what.path, [&](const QString &id) { return id == what.vertxp || id == QLatin1String("320"); }, &version, &error);
    if (!text) {
        // A file that cannot be read or is of another version: not this
        // installation's file. A file too large to read: not a valid one.
        result.refusedVersion = !error.contains(QLatin1String("MiB"));
        return refuse(error);
    }

    SchemaCache schema(db);
    ParsedFile file;
    Parser parser(*text, schema);
    // A unit copy: the units belong to the offer of the copied unit row.
    if (what.singleUnitRow != -1) {
        CachedQuery q(db, QStringLiteral("SELECT IDOFFER FROM OFFERTE_RIGHE WHERE IDOFFERRIGHE = ?"), {what.singleUnitRow}, false);
        if (!q.ok() || !q.next())
            return refuse(QStringLiteral("the unit row %1 cannot be read").arg(what.singleUnitRow));
        // Must be set before the parse, which would otherwise take the offer from the file.
        parser.m_oldOfferId = q.value(0).toInt();
        result.oldOfferId = parser.m_oldOfferId;
    }
    bool refusedCompany = false;
    if (!parser.parse(file, what.vertxp, what.company, &refusedCompany)) {
        result.refusedVersion = refusedCompany;
        result.incomplete = parser.incomplete();
        return refuse(parser.error());
    }
    if (what.singleUnitRow == -1)
        result.oldOfferId = int(file.offer.rows.first().idValue);
    // The offer's number in the file.
    const ParsedRow &offerRow = file.offer.rows.first();
    QVariant fileYear, fileNumber;
    for (int k = 0; k < file.offer.columns.size(); ++k) {
        if (file.offer.columns.at(k).name.compare(QLatin1String("ANNO"), Qt::CaseInsensitive) == 0)
            fileYear = offerRow.values.at(k);
        if (file.offer.columns.at(k).name.compare(QLatin1String("PROGR"), Qt::CaseInsensitive) == 0)
            fileNumber = offerRow.values.at(k);
    }
    // A file without a PROGR value gives -1.
    result.originalNumber = fileNumber.isNull() ? -1 : fileNumber.toInt();

    Transaction tx(db);
    if (!tx.started()) {
        result.code = 10;
        result.error = QStringLiteral("no transaction can be started");
        return result;
    }
    const SqlDialect dialect = dialectOf(db.driver());
    // Names and values must have the same order and length. With a column in returning, the new
    // key goes to *newKey; otherwise the pointer is not touched.
    auto insert = [&](const ParsedBlock &b, const QStringList &names, const QVariantList &values,
                      const QString &returning, int *newKey) -> bool {
        QStringList cols, marks;
        for (const QString &n : names) {
            cols << bracketed(n);
            marks << QStringLiteral("?");
        }
        QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(bracketed(b.table), cols.join(u','), marks.join(u','));
        if (!returning.isEmpty()) {
            sql += QStringLiteral(" RETURNING ") + sqlIdentifier(returning, dialect);
            CachedQuery q(db, sql, values, false);
            if (!q.ok() || !q.next() || q.value(0).isNull())
                return false;
            *newKey = q.value(0).toInt();
            // A statement with RETURNING may be finished only once it is read to its end, as in
            // SQLite, and one left open can get in the way of the commit.
            while (q.next()) {
            }
            return true;
        }
        return Exec(db, sql, values, false);
    };
    // Besides undoing the inserts it clears the new keys in the result, as the rows they name no
    // longer exist.
    auto failStep = [&](int code, const QString &why) {
        tx.rollback();
        result.code = code;
        result.error = why;
        result.newOfferId = -1;
        result.newUnitRows.clear();
        return result;
    };

    // The offer row: the file's values, this installation's number, branch and
    // user, and where it came from.
    if (what.singleUnitRow == -1) {
        QStringList names;
        QVariantList values;
        // These values take the place of those in the file. The keys are in upper case because the
        // names from the file are converted to it for the lookup. A file written by USER1 and a
        // price version 12 give the origin USER1-12.
        QHash<QString, QVariant> own{
            {QStringLiteral("ORIGINE"), QStringLiteral("%1-%2").arg(file.user.trimmed(), what.versionPrice)},
            {QStringLiteral("REMOTEANNO"), fileYear},
            {QStringLiteral("REMOTEPROGR"), fileNumber},
            {QStringLiteral("NOMEFILE"), importedPathText(what.path)},
            {QStringLiteral("PROGR"), what.newNumber},
            {QStringLiteral("IDAGENZIA"), what.idAgenzia},
            {QStringLiteral("OPER"), what.user},
            {QStringLiteral("SERIEAG"), what.serieAg},
            {QStringLiteral("PROGRS"), what.progrs},
            {QStringLiteral("IDCLLTC"), what.company.toInt()},
            // The agency code handed over, as a text (empty, not missing, when none).
            {QStringLiteral("CODAGENZIA"), what.codAgenzia.isNull() ? QStringLiteral("") : what.codAgenzia},
        };
        // A new revision stays the same installation's offer: its branch stays.
        if (what.revision)
            for (const char *keep : {"IDAGENZIA", "SERIEAG", "PROGRS", "CODAGENZIA"})
                own.remove(QLatin1String(keep));
        for (int k = 0; k < file.offer.columns.size(); ++k) {
            const QString n = file.offer.columns.at(k).name;
            // Left out here and added from the own values below, so that no column is named twice.
            // The columns removed for a revision are no longer in that list and keep the value of
            // the file.
            if (own.contains(n.toUpper()))
                continue;
            names << n;
            values << offerRow.values.at(k);
        }
        for (auto it = own.constBegin(); it != own.constEnd(); ++it) {
            // A column this database does not have is passed over, so an older schema can still
            // take the offer. The others are named as the schema spells them.
            const TransferColumn *c = schema.find(kOfferte, it.key());
            if (!c)
                continue;
            names << c->name;
            values << it.value();
        }
        int id = -1;
        if (!insert(file.offer, names, values, file.offer.ownKey, &id))
            return failStep(-1, QStringLiteral("the offer row cannot be inserted"));
        result.newOfferId = id;
    } else {
        // A unit copy adds to an existing offer; the offer row in the file has served only for the
        // checks.
        result.newOfferId = what.currentOfferId;
    }

    // A positive value numbers the units in sequence: starting at 4, three units get 4, 5 and 6.
    // With 0 or less they keep the positions of the file.
    int position = what.firstUnitPosition;
    for (int u = 0; u < file.units.size(); ++u) {
        const ParsedUnit &unit = file.units.at(u);
        // Filled by the unit row and the section block, which the parser guarantees to come before
        // the blocks that use them. Both start anew for each unit, because old section numbers are
        // looked up within their unit.
        int newUnit = -1;
        QList<int> newSections;
        for (int bi = 0; bi < unit.blocks.size(); ++bi) {
            const ParsedBlock &b = unit.blocks.at(bi);
            // Asked before each block. A false answer rolls back everything, including the units
            // already inserted.
            if (what.progress
                && !what.progress(u, int(file.units.size()), bi, int(unit.blocks.size()), b.table))
                return failStep(100, QStringLiteral("cancelled"));
            const TransferTable &entry = TransferList().at(b.entry);
            // All rows of the block share these names: first the listed columns, then the long
            // texts. The values of each row are gathered below in the same order.
            QStringList names;
            for (const TransferColumn &c : b.columns)
                names << c.name;
            for (const TransferColumn &c : b.memoColumns)
                names << c.name;
            QList<QPair<int, qint64>> parents; // (new section, old parent section)
            for (const ParsedRow &row : b.rows) {
                QVariantList values;
                qint64 parent = 0;
                for (int k = 0; k < b.columns.size(); ++k) {
                    const QString &n = b.columns.at(k).name;
                    QVariant v = row.values.at(k);
                    // A linked section names its parent section: set once both are in.
                    if (b.entry == 1 && n.compare(QLatin1String("IDSEZPADRE"), Qt::CaseInsensitive) == 0) {
                        parent = v.isNull() ? 0 : v.toLongLong();
                        v = QVariant();
                    }
                    // An empty reference stays as it is; the parser has made sure that each other
                    // one can be translated.
                    if (IsTransferReference(n) && !v.isNull() && v.toLongLong() != 0) {
                        if (b.entry == 0 && n.compare(QLatin1String("IDOFFER"), Qt::CaseInsensitive) == 0)
                            v = result.newOfferId;
                        else if (n.compare(entry.keyColumn, Qt::CaseInsensitive) == 0)
                            v = newUnit;
                        else
                            v = newSections.value(unit.sectionIndex.value(-v.toLongLong(), -1), -1);
                    }
                    if (b.entry == 0 && position > 0 && n.compare(QLatin1String("POSMACCHINA"), Qt::CaseInsensitive) == 0)
                        v = position;
                    values << v;
                }
                for (int m = 0; m < b.memoColumns.size(); ++m) {
                    QVariant v;
                    // A row without a text for this column binds a null value, as the column is
                    // named for the whole block.
                    for (const auto &memo : row.memos)
                        if (memo.first == m)
                            v = memo.second;
                    values << v;
                }
                int key = -1;
                // Only the unit row and the sections must hand back their new keys, because other
                // rows refer to them.
                if (!insert(b, names, values, b.entry <= 1 ? b.ownKey : QString(), &key))
                    return failStep(10, QStringLiteral("a row of %1 of unit %2 cannot be inserted").arg(b.table).arg(u + 1));
                if (b.entry == 0)
                    newUnit = key;
                else if (b.entry == 1) {
                    // One key is added for each section row, in the order of the file, which is
                    // what the index recorded by the parser counts on.
                    newSections.append(key);
                    if (parent != 0)
                        parents.append({key, parent});
                }
            }
            // Runs after all sections of the unit are in, since a section may stand in the file
            // before its parent, whose new key would not be known yet.
            for (const auto &[section, parent] : std::as_const(parents)) {
                const int index = unit.sectionIndex.value(parent, -1);
                if (index < 0)
                    continue; // a parent outside the unit stays unset
                if (!Exec(db, QStringLiteral("UPDATE offerta_sezioni SET IDSEZPADRE = ? WHERE IDSezOfferta = ?"),
                          {newSections.value(index), section}, false))
                    return failStep(13, QStringLiteral("the linked sections of unit %1 cannot be written").arg(u + 1));
            }
        }
        result.newUnitRows.append(newUnit);
        if (position > 0)
            ++position;
    }
    // A revision is numbered like the offer it revises: the number from the file replaces the new
    // one set at the insert, together with the year and the revision text of the caller. A unit
    // copy leaves the offer row alone.
    if (what.revision && what.singleUnitRow == -1) {
        if (!Exec(db, QStringLiteral("UPDATE OFFERTE SET ANNO = ?, PROGR = ?, REVISIONE = ? WHERE IDOFFER = ?"),
                  {what.revisionYear, result.originalNumber, what.revisionText, result.newOfferId}, false))
            return failStep(16, QStringLiteral("the revision of the offer row cannot be written"));
    }
    // If the commit fails, the result is reset like for any other failed step, so no keys of lost
    // rows are handed out.
    if (!tx.commit())
        return failStep(10, QStringLiteral("the import cannot be committed"));
    result.code = 0;
    return result;
}

} // namespace qv
