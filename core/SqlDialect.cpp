/*
 * Rewrites SQL that uses Access forms for the engine behind a connection, and looks for forms that
 * do not carry over between engines. sqlFor() takes the dialect from the driver and hands the text
 * to translateSql(), which scans it from left to right: plain stretches gather until a literal, a
 * bracketed name or a date ends them, then go through the keyword rewrites.
 * untranslatedSqlConstruct() searches a copy with literals, quoted names and comments blanked out.
 * Both share the helpers for quotes and dates, so they agree on what counts as a date.
 */
#include "core/SqlDialect.h"

#include <QDate>
#include <algorithm>
#include <QDateTime>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlQuery>

namespace qv {

SqlDialect dialectOfDriver(const QString &driverName)
{
    if (driverName == QLatin1String("QSQLITE"))
        return SqlDialect::SQLite;
    if (driverName == QLatin1String("QPSQL"))
        return SqlDialect::PostgreSQL;
    return SqlDialect::Other;
}

SqlDialect dialectOf(const QSqlDriver *driver)
{
    if (!driver)
        return SqlDialect::Other;
    switch (driver->dbmsType()) {
    case QSqlDriver::SQLite:
        return SqlDialect::SQLite;
    case QSqlDriver::PostgreSQL:
        return SqlDialect::PostgreSQL;
    default:
        return SqlDialect::Other;
    }
}

QString sqlFor(const QSqlQuery &query, const QString &sql)
{
    return translateSql(sql, dialectOf(query.driver()));
}

QString sqlFor(const QSqlDatabase &db, const QString &sql)
{
    return translateSql(sql, dialectOf(db.driver()));
}

bool hasTable(const QSqlDatabase &db, const QString &name)
{
    if (!db.isOpen())
        return false;
    // Compared without case because PostgreSQL folds unquoted names to lower case: a table created
    // as Prices is listed as prices.
    const QStringList tables = db.tables(QSql::Tables);
    return std::any_of(tables.cbegin(), tables.cend(),
                       [&name](const QString &t) { return t.compare(name, Qt::CaseInsensitive) == 0; });
}

QString sqlIdentifier(const QString &name, SqlDialect dialect)
{
    QString n = name;
    // PostgreSQL folds unquoted names to lower case but takes quoted ones literally, so the name
    // is lowered before it is quoted. Unit"A becomes "unit""a" there and "Unit""A" in the other
    // dialects.
    if (dialect == SqlDialect::PostgreSQL)
        n = n.toLower();
    n.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + n + QLatin1Char('"');
}

namespace {

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// An Access date literal's content as an ISO text, or "" when it is not a date.
QString isoDate(const QString &content)
{
    const QString t = content.trimmed();
    // The month comes first in the slash forms: 3/4/2020 gives 2020-03-04, while 25/12/2020 fits
    // no format. The result has a time only when the format that fitted has one.
    static const char *const formats[] = {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd HH:mm", "yyyy-MM-dd",
                                          "M/d/yyyy HH:mm:ss", "M/d/yyyy H:mm:ss", "M/d/yyyy HH:mm",
                                          "M/d/yyyy H:mm", "M/d/yyyy"};
    for (const char *f : formats) {
        const QString fmt = QString::fromLatin1(f);
        const QDateTime dt = QDateTime::fromString(t, fmt);
        if (dt.isValid()) {
            if (fmt.contains(QLatin1Char('H')))
                return dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            return dt.date().toString(QStringLiteral("yyyy-MM-dd"));
        }
    }
    return {};
}

// Where the literal or quoted name opening at i ends: its closing quote (a
// doubled quote stays inside), or the end of the text.
qsizetype closingQuote(const QString &sql, qsizetype i)
{
    // The character at i must be the opening quote, since it decides which quote closes. In
    // 'it''s' from i = 0, the pair at 3 and 4 is stepped over and 6 is returned; without a closing
    // quote the result is the text's size.
    const QChar quote = sql.at(i);
    const qsizetype n = sql.size();
    qsizetype j = i + 1;
    while (j < n) {
        if (sql.at(j) == quote) {
            if (j + 1 < n && sql.at(j + 1) == quote) {
                j += 2;
                continue;
            }
            break;
        }
        ++j;
    }
    return j;
}

// Applies the keyword rewrites to a stretch of plain SQL (no literals inside).
QString rewriteKeywords(const QString &plain)
{
    static const QRegularExpression deleteStar(QStringLiteral(R"(\bDELETE\s*\*\s*FROM\b)"),
                                               QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression distinctRow(QStringLiteral(R"(\bDISTINCTROW\b)"),
                                                QRegularExpression::CaseInsensitiveOption);
    QString s = plain;
    s.replace(deleteStar, QStringLiteral("DELETE FROM"));
    s.replace(distinctRow, QStringLiteral("DISTINCT"));
    return s;
}

} // namespace

QString translateSql(const QString &sql, SqlDialect dialect)
{
    QString out;
    out.reserve(sql.size() + 16);
    QString plain; // pending plain SQL, rewritten when a literal or the end comes
    // Has to run before anything is appended to out directly, or the pending text would land
    // behind it.
    auto flush = [&]() {
        out += rewriteKeywords(plain);
        plain.clear();
    };
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sql.at(i);
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // A text literal or a quoted identifier: copied up to its closing quote
            // (a doubled quote stays inside).
            const qsizetype j = closingQuote(sql, i);
            flush();
            // An unclosed literal gives j = n: the copy stops at the end of the text, and i = n +
            // 1 ends the loop.
            out += sql.mid(i, qMin(j + 1, n) - i);
            i = j + 1;
            continue;
        }
        if (c == QLatin1Char('[')) {
            const qsizetype close = sql.indexOf(QLatin1Char(']'), i + 1);
            if (close > i) {
                const QString name = sql.mid(i + 1, close - i - 1);
                flush();
                // [Unit Name] becomes "Unit Name" for SQLite and "unit name" for PostgreSQL, and
                // keeps its brackets for any other engine. A bracket that is not closed is copied
                // as plain text.
                if (dialect == SqlDialect::Other)
                    out += sql.mid(i, close - i + 1);
                else
                    out += sqlIdentifier(name, dialect);
                i = close + 1;
                continue;
            }
        }
        // A # right after a letter, digit or underscore is taken as part of a name. When the text
        // up to the next # is no date, just this one character is copied and the scan goes on
        // behind it. #3/4/2020# becomes '2020-03-04' in every dialect.
        if (c == QLatin1Char('#') && (i == 0 || !isWordChar(sql.at(i - 1)))) {
            const qsizetype close = sql.indexOf(QLatin1Char('#'), i + 1);
            if (close > i) {
                const QString iso = isoDate(sql.mid(i + 1, close - i - 1));
                if (!iso.isEmpty()) {
                    flush();
                    out += QLatin1Char('\'') + iso + QLatin1Char('\'');
                    i = close + 1;
                    continue;
                }
            }
        }
        plain += c;
        ++i;
    }
    flush();
    return out;
}

namespace {

// The statement with its text literals, quoted names and comments blanked
// out (each becomes one blank), so that what is left is the SQL itself.
QString codeOnly(const QString &sql)
{
    QString out;
    out.reserve(sql.size());
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sql.at(i);
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`')) {
            const qsizetype j = closingQuote(sql, i);
            out += QLatin1Char(' ');
            i = j + 1;
            continue;
        }
        if (c == QLatin1Char('-') && i + 1 < n && sql.at(i + 1) == QLatin1Char('-')) {
            const qsizetype end = sql.indexOf(QLatin1Char('\n'), i);
            out += QLatin1Char(' ');
            // The line break itself stays in the result; a comment on the last line runs to the
            // end of the text.
            i = end < 0 ? n : end;
            continue;
        }
        if (c == QLatin1Char('/') && i + 1 < n && sql.at(i + 1) == QLatin1Char('*')) {
            const qsizetype end = sql.indexOf(QStringLiteral("*/"), i + 2);
            out += QLatin1Char(' ');
            i = end < 0 ? n : end + 2;
            continue;
        }
        out += c;
        ++i;
    }
    return out;
}

} // namespace

QString untranslatedSqlConstruct(const QString &sql)
{
    const QString code = codeOnly(sql);
    const qsizetype open = code.indexOf(QLatin1Char('['));
    if (open >= 0) {
        const qsizetype close = code.indexOf(QLatin1Char(']'), open);
        return QStringLiteral("bracketed name %1").arg(close > open ? code.mid(open, close - open + 1) : code.mid(open, 20));
    }
    struct Rule {
        QRegularExpression re;
        const char *what;
    };
    // Compiled once: every statement of a test session passes here.
    static const auto rule = [](const char *pattern, const char *what) {
        Rule r{QRegularExpression(QString::fromLatin1(pattern), QRegularExpression::CaseInsensitiveOption), what};
        r.re.optimize();
        return r;
    };
    static const Rule rules[] = {
        rule(R"(\b(_rowid_|rowid)\b)", "rowid, SQLite's hidden row number"),
        rule(R"(\bINSERT\s+OR\s+(REPLACE|IGNORE|ABORT|FAIL|ROLLBACK)\b)", "INSERT OR ..., SQLite only"),
        rule(R"(^\s*REPLACE\s+INTO\b)", "REPLACE INTO, SQLite only"),
        rule(R"(\bDELETE\s*\*)", "DELETE *, an Access form"),
        rule(R"(\bDISTINCTROW\b)", "DISTINCTROW, an Access form"),
    };
    // The first rule that matches is the one reported. Comments are blanks by now, so one in front
    // does not hide a REPLACE INTO from the pattern anchored at the start.
    for (const Rule &r : rules) {
        if (r.re.match(code).hasMatch())
            return QString::fromLatin1(r.what);
    }
    static const QRegularExpression hashDate(QStringLiteral(R"((?<![\w#])#([^#\n]+)#)"));
    for (auto it = hashDate.globalMatch(code); it.hasNext();) {
        const auto m = it.next();
        // Text between two # signs is reported only when isoDate() reads it as a date, the same
        // test translateSql() uses.
        if (!isoDate(m.captured(1)).isEmpty())
            return QStringLiteral("date literal %1, an Access form").arg(m.captured(0));
    }
    static const QRegularExpression limit(QStringLiteral(R"(\bLIMIT\b)"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression orderBy(QStringLiteral(R"(\bORDER\s+BY\b)"), QRegularExpression::CaseInsensitiveOption);
    const auto l = limit.match(code);
    // Only an ORDER BY in front of the first LIMIT counts: "ORDER BY a LIMIT 1" passes, "LIMIT 1"
    // alone is reported.
    if (l.hasMatch() && !orderBy.match(code.left(l.capturedStart())).hasMatch())
        return QStringLiteral("LIMIT without ORDER BY: the engines pick different rows");
    return {};
}

} // namespace qv
