#include "calc/Prezzi.h"
#include "calc/PriceListState.h"
#include "core/SqlDialect.h"
#include "core/DBCmdBase.h"
#include "core/KeptStatements.h"

#include <QCoreApplication>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

#include <memory>

namespace {

// The connections of the prices and machines databases, named by the
// application once it has opened them (none before).
QString g_sources[2];
const char *const kReadOnlyNames[2] = {"qv_formula_ro_prezzi", "qv_formula_ro_macchine"};
QString g_clonedFrom[2];
// Counts the read-only connections opened and closed: a connection opened
// anew starts its own count of the changes it has seen.
quint64 g_connectionGeneration = 0;
// The price list's count of changes is read before every casing and price:
// its statement is prepared once per connection and dropped before the
// connection closes.
std::unique_ptr<QSqlQuery> g_versionQuery;
quint64 g_versionGeneration = 0;

void dropVersionQuery() { g_versionQuery.reset(); }

int slot(int selector) { return selector == 1 ? 0 : 1; }

// The query text for the connection's dialect: [name] for SQLite, "name" elsewhere.
QString selectFrom(const QSqlDatabase &db, const QString &table)
{
    if (db.driverName() == QLatin1String("QSQLITE"))
        return QStringLiteral("SELECT * FROM [%1]").arg(table);
    return QStringLiteral("SELECT * FROM %1").arg(db.driver()->escapeIdentifier(table, QSqlDriver::TableName));
}

QVariant column(const QSqlRecord &row, bool hasRow, int n)
{
    if (!hasRow || n < 1 || n > row.count())
        return {};
    return row.value(n - 1);
}

Currency currencyOf(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return Currency();
    return Currency::fromDouble(v.toDouble());
}

} // namespace

namespace qv {

void setFormulaDatabases(const QString &pricesConnection, const QString &machinesConnection)
{
    closeFormulaDatabases();
    g_sources[0] = pricesConnection;
    g_sources[1] = machinesConnection;
}

void closeFormulaDatabases()
{
    dropVersionQuery();
    for (int i = 0; i < 2; ++i) {
        if (QSqlDatabase::contains(QLatin1String(kReadOnlyNames[i]))) {
            {
                QSqlDatabase db = QSqlDatabase::database(QLatin1String(kReadOnlyNames[i]), false);
                db.close();
            }
            QSqlDatabase::removeDatabase(QLatin1String(kReadOnlyNames[i]));
        }
        g_clonedFrom[i].clear();
    }
    ++g_connectionGeneration;
}

QSqlDatabase formulaDatabase(int selector)
{
    const int i = slot(selector);
    const QString name = QLatin1String(kReadOnlyNames[i]);
    if (QSqlDatabase::contains(name) && g_clonedFrom[i] == g_sources[i]) {
        QSqlDatabase db = QSqlDatabase::database(name, false);
        if (db.isOpen())
            return db;
    }
    if (!QSqlDatabase::contains(g_sources[i]))
        return {};
    QSqlDatabase source = QSqlDatabase::database(g_sources[i], false);
    if (!source.isOpen())
        return {};
    const QString driver = source.driverName();
    if (driver != QLatin1String("QSQLITE") && driver != QLatin1String("QPSQL"))
        return {};
    if (QSqlDatabase::contains(name)) {
        dropVersionQuery();
        QSqlDatabase::database(name, false).close();
        QSqlDatabase::removeDatabase(name);
    }
    QSqlDatabase db = QSqlDatabase::cloneDatabase(source, name);
    if (driver == QLatin1String("QSQLITE"))
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    if (!db.open())
        return {};
    if (driver == QLatin1String("QPSQL")) {
        QSqlQuery q(db);
        if (!q.exec(qv::sqlFor(q, QStringLiteral("SET SESSION CHARACTERISTICS AS TRANSACTION READ ONLY")))) {
            db.close();
            return {};
        }
    }
    g_clonedFrom[i] = g_sources[i];
    ++g_connectionGeneration;
    return db;
}

QString formulaTableName(const QSqlDatabase &db, const QString &name)
{
    if (name.isEmpty())
        return {};
    const QStringList tables = db.tables(QSql::Tables);
    for (const QString &t : tables)
        if (t.compare(name, Qt::CaseInsensitive) == 0)
            return t;
    return {};
}

bool isSingleSqlCondition(const QString &text)
{
    static const QSet<QString> forbidden = {
        QStringLiteral("SELECT"), QStringLiteral("UNION"), QStringLiteral("INTERSECT"), QStringLiteral("EXCEPT"),
        QStringLiteral("INSERT"), QStringLiteral("UPDATE"), QStringLiteral("DELETE"), QStringLiteral("DROP"),
        QStringLiteral("CREATE"), QStringLiteral("ALTER"), QStringLiteral("ATTACH"), QStringLiteral("DETACH"),
        QStringLiteral("PRAGMA"), QStringLiteral("REPLACE"), QStringLiteral("VACUUM"), QStringLiteral("WITH"),
        QStringLiteral("INTO"), QStringLiteral("EXEC"), QStringLiteral("EXECUTE"), QStringLiteral("GRANT"),
        QStringLiteral("REVOKE"), QStringLiteral("TRUNCATE"), QStringLiteral("COPY"), QStringLiteral("CALL"),
        QStringLiteral("LOAD_EXTENSION"), QStringLiteral("REINDEX"), QStringLiteral("ANALYZE"),
        QStringLiteral("BEGIN"), QStringLiteral("COMMIT"), QStringLiteral("ROLLBACK"), QStringLiteral("SET")};
    if (text.trimmed().isEmpty())
        return false;
    int depth = 0;
    QString word;
    auto wordOk = [&]() {
        const bool ok = !forbidden.contains(word.toUpper());
        word.clear();
        return ok;
    };
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('[')) {
            if (!wordOk())
                return false;
            // A quoted literal or name ([name] as the master data writes
            // names with blanks); a doubled quote stays inside it.
            const QChar close = c == QLatin1Char('[') ? QLatin1Char(']') : c;
            int j = i + 1;
            for (;;) {
                if (j >= text.size())
                    return false;
                if (close == QLatin1Char(']') && text.at(j) == QLatin1Char('['))
                    return false;
                if (text.at(j) == close) {
                    if (close != QLatin1Char(']') && j + 1 < text.size() && text.at(j + 1) == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            i = j;
            continue;
        }
        if (c.isLetterOrNumber() || c == QLatin1Char('_')) {
            word.append(c);
            continue;
        }
        if (!wordOk())
            return false;
        if (c == QLatin1Char(';') || c == QLatin1Char(']') || c == QLatin1Char('`')
            || c == QChar(0))
            return false;
        if ((c == QLatin1Char('-') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('-'))
            || (c == QLatin1Char('/') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('*')))
            return false;
        if (c == QLatin1Char('('))
            ++depth;
        else if (c == QLatin1Char(')') && --depth < 0)
            return false;
    }
    return wordOk() && depth == 0;
}

namespace {

// Reader of the condition of a table lookup (see translateFormulaCondition):
// tokens first, then a recursive descent that writes the condition again.
class ConditionReader {
public:
    ConditionReader(const QSqlRecord &columns, const QSqlDriver *driver) : m_columns(columns), m_driver(driver) {}

    bool read(const QString &text, qv::FormulaCondition &out)
    {
        if (!tokenize(text) || m_tokens.isEmpty())
            return false;
        m_at = 0;
        if (!orExpr() || m_at != m_tokens.size())
            return false;
        out.sql = m_sql.trimmed();
        out.values = m_values;
        return true;
    }

private:
    enum Kind { Word, Name, Number, Text, Symbol };
    struct Token {
        Kind kind;
        QString text;
    };
    static constexpr int kMaxNesting = 32;

    bool tokenize(const QString &t)
    {
        const auto isWordStart = [](QChar c) { return c.isLetter() || c == QLatin1Char('_'); };
        const auto isWordPart = [](QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); };
        const auto isDigit = [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); };
        int i = 0;
        const int n = int(t.size());
        while (i < n) {
            const QChar c = t.at(i);
            if (c == QLatin1Char(' ') || c == QLatin1Char('\t')) {
                ++i;
            } else if (c == QLatin1Char('\'')) {
                QString value;
                int j = i + 1;
                for (;;) {
                    if (j >= n)
                        return false;
                    if (t.at(j) == QLatin1Char('\'')) {
                        if (j + 1 < n && t.at(j + 1) == QLatin1Char('\'')) {
                            value += QLatin1Char('\'');
                            j += 2;
                            continue;
                        }
                        break;
                    }
                    if (t.at(j).unicode() < 32)
                        return false;
                    value += t.at(j++);
                }
                m_tokens.append({Text, value});
                i = j + 1;
            } else if (c == QLatin1Char('[') || c == QLatin1Char('"')) {
                const QChar close = c == QLatin1Char('[') ? QLatin1Char(']') : QLatin1Char('"');
                const int j = int(t.indexOf(close, i + 1));
                if (j < 0)
                    return false;
                m_tokens.append({Name, t.mid(i + 1, j - i - 1)});
                i = j + 1;
            } else if (isWordStart(c)) {
                int j = i;
                while (j < n && isWordPart(t.at(j)))
                    ++j;
                m_tokens.append({Word, t.mid(i, j - i)});
                i = j;
            } else if (isDigit(c) || (c == QLatin1Char('.') && i + 1 < n && isDigit(t.at(i + 1)))) {
                int j = i;
                while (j < n && isDigit(t.at(j)))
                    ++j;
                if (j < n && t.at(j) == QLatin1Char('.')) {
                    ++j;
                    while (j < n && isDigit(t.at(j)))
                        ++j;
                }
                // 1e5, 0x10, 12abc: no number of the grammar
                if (j < n && (isWordPart(t.at(j)) || t.at(j) == QLatin1Char('.')))
                    return false;
                m_tokens.append({Number, t.mid(i, j - i)});
                i = j;
            } else if (QStringView(t).mid(i).startsWith(QLatin1String("--"))) {
                return false; // a comment
            } else {
                static const char *const symbols[] = {"<>", "!=", "<=", ">=", "=", "<", ">", "(", ")", ",", "-"};
                bool found = false;
                for (const char *sym : symbols) {
                    const QLatin1String s(sym);
                    if (QStringView(t).mid(i).startsWith(s)) {
                        m_tokens.append({Symbol, s});
                        i += int(s.size());
                        found = true;
                        break;
                    }
                }
                if (!found)
                    return false;
            }
        }
        return true;
    }

    bool atEnd() const { return m_at >= m_tokens.size(); }
    bool isKeyword(const char *word) const
    {
        return !atEnd() && m_tokens.at(m_at).kind == Word
               && m_tokens.at(m_at).text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    }
    bool isSymbol(const char *sym) const
    {
        return !atEnd() && m_tokens.at(m_at).kind == Symbol && m_tokens.at(m_at).text == QLatin1String(sym);
    }
    bool takeKeyword(const char *word)
    {
        if (!isKeyword(word))
            return false;
        ++m_at;
        if (!m_sql.isEmpty() && !m_sql.endsWith(QLatin1Char(' ')) && !m_sql.endsWith(QLatin1Char('(')))
            m_sql += QLatin1Char(' ');
        m_sql += QLatin1String(word) + QLatin1Char(' ');
        return true;
    }
    bool takeSymbol(const char *sym)
    {
        if (!isSymbol(sym))
            return false;
        ++m_at;
        m_sql += QLatin1String(sym);
        return true;
    }
    static bool reserved(const QString &word)
    {
        for (const char *k : {"AND", "OR", "NOT", "IN", "LIKE", "BETWEEN"})
            if (word.compare(QLatin1String(k), Qt::CaseInsensitive) == 0)
                return true;
        return false;
    }

    bool orExpr()
    {
        if (++m_nesting > kMaxNesting)
            return false;
        bool ok = andExpr();
        while (ok && takeKeyword("OR"))
            ok = andExpr();
        --m_nesting;
        return ok;
    }
    bool andExpr()
    {
        bool ok = notExpr();
        while (ok && takeKeyword("AND"))
            ok = notExpr();
        return ok;
    }
    bool notExpr()
    {
        int nots = 0;
        while (takeKeyword("NOT"))
            if (++nots > kMaxNesting)
                return false;
        if (takeSymbol("(")) {
            if (!orExpr())
                return false;
            return takeSymbol(")");
        }
        return predicate();
    }
    bool predicate()
    {
        const qsizetype left = m_sql.size();
        if (!operand())
            return false;
        const qsizetype leftEnd = m_sql.size();
        for (const char *op : {"=", "<>", "<", "<=", ">", ">="}) {
            if (takeSymbol(op))
                return operand();
        }
        if (isSymbol("!=")) {
            ++m_at;
            m_sql += QLatin1String("<>");
            return operand();
        }
        takeKeyword("NOT");
        if (takeKeyword("IN")) {
            if (!takeSymbol("("))
                return false;
            do {
                if (!value())
                    return false;
            } while (takeSymbol(","));
            return takeSymbol(")");
        }
        if (takeKeyword("LIKE")) {
            // A pattern matches without regard to case on every engine (as
            // the stored formulas' LIKE always has; LIKE itself ignores case
            // on SQLite only).
            m_sql.insert(leftEnd, QLatin1Char(')'));
            m_sql.insert(left, QLatin1String("UPPER("));
            m_sql += QLatin1String("UPPER(");
            if (!operand())
                return false;
            m_sql += QLatin1Char(')');
            return true;
        }
        if (takeKeyword("BETWEEN"))
            return operand() && takeKeyword("AND") && operand();
        return false;
    }
    bool operand()
    {
        if (atEnd())
            return false;
        const Token &t = m_tokens.at(m_at);
        if (t.kind == Word || t.kind == Name) {
            if (t.kind == Word && reserved(t.text))
                return false;
            // Only the table's own columns, spelt as the database spells them.
            for (int i = 0; i < m_columns.count(); ++i) {
                const QString column = m_columns.fieldName(i);
                if (column.compare(t.text, Qt::CaseInsensitive) == 0) {
                    ++m_at;
                    m_sql += m_driver ? m_driver->escapeIdentifier(column, QSqlDriver::FieldName)
                                      : QLatin1Char('"') + column + QLatin1Char('"');
                    return true;
                }
            }
            return false;
        }
        return value();
    }
    bool value()
    {
        if (atEnd())
            return false;
        const Token &t = m_tokens.at(m_at);
        if (t.kind == Text) {
            ++m_at;
            m_sql += QLatin1Char('?');
            m_values.append(t.text);
            return true;
        }
        if (t.kind == Symbol && t.text == QLatin1String("-")) {
            if (m_at + 1 >= m_tokens.size() || m_tokens.at(m_at + 1).kind != Number)
                return false;
            m_sql += QLatin1Char('-') + m_tokens.at(m_at + 1).text;
            m_at += 2;
            return true;
        }
        if (t.kind == Number) {
            ++m_at;
            m_sql += t.text;
            return true;
        }
        return false;
    }

    const QSqlRecord &m_columns;
    const QSqlDriver *m_driver;
    QList<Token> m_tokens;
    int m_at = 0;
    int m_nesting = 0;
    QString m_sql;
    QVariantList m_values;
};

} // namespace

bool translateFormulaCondition(const QString &text, const QSqlRecord &columns, const QSqlDriver *driver,
                               FormulaCondition &out)
{
    if (columns.isEmpty())
        return false;
    ConditionReader reader(columns, driver);
    return reader.read(text, out);
}

} // namespace qv

bool CPrezzi::OpenWhere(const QString &table, const QString &condition, int selector)
{
    QSqlDatabase db = qv::formulaDatabase(selector);
    if (!db.isValid() || !db.isOpen())
        return false;
    const QString name = qv::formulaTableName(db, table);
    if (name.isEmpty() || !qv::isSingleSqlCondition(condition))
        return false;
    qv::FormulaCondition where;
    if (!qv::translateFormulaCondition(condition, db.record(name), db.driver(), where))
        return false;
    return run(db, selectFrom(db, name) + QStringLiteral(" WHERE ") + where.sql, where.values);
}

bool CPrezzi::Open(const QString &query, int selector)
{
    return Open(query, QVariantList(), selector);
}

bool CPrezzi::Open(const QString &query, const QVariantList &values, int selector)
{
    Close();
    QSqlDatabase db = qv::formulaDatabase(selector);
    if (!db.isValid() || !db.isOpen()) {
        ShowOleDbErrors(E_FAIL);
        return false;
    }
    return run(db, qv::sqlFor(db, query), values, true, true);
}

bool CPrezzi::OpenPrices(const QString &query, const QVariantList &values)
{
    CPrezziAccessor &list = CPrezziAccessor::Current();
    // The key: the query and each value with its type (a number and its
    // text are different values to the database).
    QString key = query;
    for (const QVariant &v : values)
        key += QLatin1Char('\x1f') + QString::number(v.typeId()) + QLatin1Char(':') + v.toString();
    if (const QList<QSqlRecord> *rows = list.MemoRows(key)) {
        Close();
        m_rows = *rows;
        MoveFirst();
        return true;
    }
    if (!Open(query, values, 1))
        return false;
    list.RememberRows(key, m_rows);
    return true;
}

bool CPrezzi::run(QSqlDatabase &db, const QString &text, const QVariantList &values, bool allRows, bool report)
{
    // A statement in the Access forms of the stored formulas runs as it is;
    // the program's own statements (bound values) are kept prepared per
    // connection and run again with the next values.
    std::unique_ptr<qv::KeptQuery> kept;
    std::unique_ptr<QSqlQuery> plain;
    QSqlQuery *q = nullptr;
    bool ok;
    if (values.isEmpty() && !allRows) {
        plain = std::make_unique<QSqlQuery>(db);
        plain->setForwardOnly(true);
        ok = plain->exec(qv::sqlFor(*plain, text));
        q = plain.get();
    } else {
        kept = std::make_unique<qv::KeptQuery>(db, text, values);
        ok = kept->ok();
        q = &kept->query();
    }
    if (!ok) {
        if (report)
            ShowOleDbErrors(q->lastError(), db.driverName());
        return false; // the previous row stays current
    }
    if (allRows) {
        // A program query keeps its rows for the moves.
        m_rows.clear();
        while (q->next())
            m_rows.append(q->record());
        q->finish();
        MoveFirst();
        return true;
    }
    // Keep the first row and release the statement at once (no lock is held
    // on the database between two evaluations).
    m_bRow = q->next();
    m_row = m_bRow ? q->record() : QSqlRecord();
    q->finish();
    return true;
}

HRESULT CPrezzi::MoveFirst()
{
    if (m_rows.isEmpty()) {
        // A one-row lookup keeps its row; nothing else to move to.
        return m_bRow ? S_OK : DB_S_ENDOFROWSET;
    }
    m_index = 0;
    m_row = m_rows.first();
    m_bRow = true;
    return S_OK;
}

HRESULT CPrezzi::MoveNext()
{
    if (m_index < 0 || m_index + 1 >= m_rows.size()) {
        m_index = m_rows.size();
        m_bRow = false;
        m_row = QSqlRecord();
        return DB_S_ENDOFROWSET;
    }
    ++m_index;
    m_row = m_rows.at(m_index);
    m_bRow = true;
    return S_OK;
}

void CPrezzi::Close()
{
    m_row = QSqlRecord();
    m_bRow = false;
    m_rows.clear();
    m_index = -1;
}

qint16 CPrezzi::GetShortValue(int n) const { return qint16(column(m_row, m_bRow, n).toInt()); }

qint32 CPrezzi::GetIntValue(int n) const { return column(m_row, m_bRow, n).toInt(); }

Currency CPrezzi::GetCurrencyValue(int n) const { return currencyOf(column(m_row, m_bRow, n)); }

double CPrezzi::GetDoubleValue(int n) const { return column(m_row, m_bRow, n).toDouble(); }

QString CPrezzi::GetStringValue(int n) const { return column(m_row, m_bRow, n).toString(); }

CPrezziAccessor &CPrezziAccessor::Current()
{
    static CPrezziAccessor list;
    return list;
}

namespace {

// What the price list read through the read-only connection is now: the
// connection and, on SQLite, the database's count of the changes other
// connections (this program's own or another program's) committed since
// the connection opened. Empty where the database keeps no such count.
QString priceListState()
{
    QSqlDatabase db = qv::formulaDatabase(1);
    if (!db.isValid() || !db.isOpen() || db.driverName() != QLatin1String("QSQLITE"))
        return {};
    if (!g_versionQuery || g_versionGeneration != g_connectionGeneration) {
        static const bool dropAtExit = [] {
            qAddPostRoutine(dropVersionQuery);
            return true;
        }();
        Q_UNUSED(dropAtExit);
        g_versionQuery = std::make_unique<QSqlQuery>(db);
        g_versionQuery->setForwardOnly(true);
        if (!g_versionQuery->prepare(qv::sqlFor(*g_versionQuery, QStringLiteral("PRAGMA data_version")))) {
            g_versionQuery.reset();
            return {};
        }
        g_versionGeneration = g_connectionGeneration;
    }
    QSqlQuery &q = *g_versionQuery;
    if (!q.exec() || !q.next()) {
        g_versionQuery.reset();
        return {};
    }
    const QString version = q.value(0).toString();
    q.finish();
    return QString::number(g_connectionGeneration) + QLatin1Char('/') + db.databaseName() + QLatin1Char('/') + version;
}

} // namespace

QString qv::PriceListState() { return priceListState(); }

CPrezziAccessor::Memo::Memo()
{
    CPrezziAccessor &list = Current();
    if (list.m_memoDepth++ > 0)
        return;
    // The rows read for earlier memos stay while the price list is as it
    // was when they were read: a change committed to it since, or another
    // price list, forgets them.
    const QString state = priceListState();
    if (state.isEmpty() || state != list.m_memoState) {
        list.m_memo.clear();
        list.m_memoTable.clear();
        list.m_memoQueries.clear();
    }
    list.m_memoState = state;
}

CPrezziAccessor::Memo::~Memo()
{
    CPrezziAccessor &list = Current();
    // Without a count of the changes the rows are forgotten with the last memo.
    if (--list.m_memoDepth == 0 && list.m_memoState.isEmpty()) {
        list.m_memo.clear();
        list.m_memoTable.clear();
        list.m_memoQueries.clear();
    }
}

namespace {

// A code in capitals as the database's UPPER gives it: ASCII letters only.
QString asciiUpper(const QString &code)
{
    QString out = code;
    for (QChar &c : out)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    return out;
}

bool hasAsciiLetter(const QString &code)
{
    for (const QChar c : code)
        if ((c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z')))
            return true;
    return false;
}

// The price list's table name as its database spells it, looked up once per
// database file and connection (listing the tables on every code would cost
// more than reading the code's row).
QString pricesTableName(const QSqlDatabase &db)
{
    static QHash<QString, QString> names;
    const QString list = db.connectionName() + QLatin1Char('\n') + db.databaseName();
    auto it = names.constFind(list);
    if (it == names.constEnd() || it->isEmpty())
        it = names.insert(list, qv::formulaTableName(db, QStringLiteral("PREZZI")));
    return *it;
}

} // namespace

const QList<QSqlRecord> *CPrezziAccessor::MemoRows(const QString &key) const
{
    if (m_memoDepth == 0)
        return nullptr;
    const auto it = m_memoQueries.constFind(key);
    return it == m_memoQueries.constEnd() ? nullptr : &*it;
}

void CPrezziAccessor::RememberRows(const QString &key, const QList<QSqlRecord> &rows)
{
    if (m_memoDepth > 0)
        m_memoQueries.insert(key, rows);
}

void CPrezziAccessor::Prefetch(const QStringList &codes)
{
    QSqlDatabase db = qv::formulaDatabase(1);
    if (m_memoDepth == 0 || !db.isValid() || !db.isOpen())
        return;
    const bool sqlite = db.driverName() == QLatin1String("QSQLITE");
    // The codes are compared in capitals, as Seek compares them. On a server
    // a code with letters outside ASCII is left to Seek: the server's UPPER
    // knows them, the key of the memo does not.
    QStringList wanted;
    for (const QString &c : codes) {
        const QString key = asciiUpper(c);
        if (m_memo.contains(key) || wanted.contains(key))
            continue;
        bool ascii = true;
        for (const QChar ch : key)
            ascii = ascii && ch.unicode() < 128;
        if (sqlite || ascii)
            wanted << key;
    }
    if (wanted.isEmpty())
        return;
    if (m_memoTable.isEmpty())
        m_memoTable = pricesTableName(db);
    if (m_memoTable.isEmpty())
        return;
    // Reads the rows whose code (as `codeColumn` gives it) is among the keys,
    // in the order of the codes; the first row of a key is its answer, as it
    // is Seek's. The keys that found no row are returned; false when a
    // statement fails.
    const auto read = [&](const QString &codeColumn, const QStringList &keys, QStringList &notFound) {
        // In slices that keep within the number of bound values.
        for (qsizetype from = 0; from < keys.size(); from += 500) {
            const QStringList slice = keys.mid(from, 500);
            QSqlQuery q(db);
            q.setForwardOnly(true);
            q.prepare(qv::sqlFor(q, selectFrom(db, m_memoTable) + QStringLiteral(" WHERE ") + codeColumn
                                        + QStringLiteral(" IN (") + QStringList(slice.size(), QStringLiteral("?")).join(QLatin1Char(','))
                                        + QStringLiteral(") ORDER BY CODINTERNO, IDPREZZO")));
            for (const QString &c : slice)
                q.addBindValue(c);
            if (!q.exec())
                return false;
            const QSet<QString> asked(slice.cbegin(), slice.cend());
            QSet<QString> found;
            bool otherSpelling = false;
            while (q.next()) {
                const QString key = asciiUpper(q.value(QStringLiteral("CODINTERNO")).toString());
                if (!asked.contains(key)) {
                    // A code the server's UPPER matched beyond ASCII: which
                    // key it answers is not known here.
                    otherSpelling = true;
                    continue;
                }
                found.insert(key);
                if (!m_memo.contains(key))
                    m_memo.insert(key, q.record());
            }
            for (const QString &key : slice)
                if (!found.contains(key) && !otherSpelling)
                    notFound << key;
        }
        return true;
    };
    QStringList left = wanted;
    if (sqlite) {
        // On SQLite the index of the codes finds the codes spelt in capitals
        // first (capitals sort before small letters, so such a row is the one
        // Seek finds); a code without letters has no other spelling.
        QStringList notFound;
        if (!read(QStringLiteral("CODINTERNO"), wanted, notFound))
            return;
        left.clear();
        for (const QString &key : std::as_const(notFound)) {
            if (hasAsciiLetter(key))
                left << key;
            else
                m_memo.insert(key, QSqlRecord());
        }
    }
    if (left.isEmpty())
        return;
    // The codes the list spells otherwise, or lacks: one reading of the list
    // that ignores case for all of them. A code found nowhere has no row.
    QStringList notFound;
    if (!read(QStringLiteral("UPPER(CODINTERNO)"), left, notFound))
        return;
    for (const QString &key : std::as_const(notFound))
        m_memo.insert(key, QSqlRecord());
}

bool CPrezziAccessor::Seek(const QString &code)
{
    m_bRow = false;
    m_row = QSqlRecord();
    const QString key = asciiUpper(code);
    if (m_memoDepth > 0) {
        const auto it = m_memo.constFind(key);
        if (it != m_memo.constEnd()) {
            m_row = *it;
            m_bRow = !m_row.isEmpty();
            return m_bRow;
        }
    }
    QSqlDatabase db = qv::formulaDatabase(1);
    if (!db.isValid() || !db.isOpen())
        return false;
    const QString table = pricesTableName(db);
    if (table.isEmpty())
        return false;
    // On SQLite the code spelt in capitals is the first of its spellings in
    // the order of the codes (capitals sort before small letters), so the
    // index of the codes finds, when the list holds that spelling, the row
    // the comparison ignoring case finds first; only a code with letters
    // that the list spells otherwise, or lacks, reads the whole list.
    const auto first = [&](const QString &condition, const QString &value) {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        q.prepare(qv::sqlFor(q, selectFrom(db, table) + QStringLiteral(" WHERE ") + condition
                                    + QStringLiteral(" ORDER BY CODINTERNO, IDPREZZO")));
        q.addBindValue(value);
        if (!q.exec())
            return false;
        m_bRow = q.next();
        if (m_bRow)
            m_row = q.record();
        q.finish();
        return true;
    };
    if (db.driverName() == QLatin1String("QSQLITE")) {
        if (!first(QStringLiteral("CODINTERNO = ?"), key))
            return false;
        // A code without letters has no other spelling: the index's answer is final.
        if (!m_bRow && !hasAsciiLetter(key))
            return remember(key);
    }
    if (!m_bRow && !first(QStringLiteral("UPPER(CODINTERNO) = UPPER(?)"), code))
        return false;
    return remember(key);
}

bool CPrezziAccessor::remember(const QString &key)
{
    if (m_memoDepth > 0)
        m_memo.insert(key, m_row);
    return m_bRow;
}

Currency CPrezziAccessor::GetPrezzo() const { return currencyOf(column(m_row, m_bRow, 4)); }
QString CPrezziAccessor::GetTesto() const { return column(m_row, m_bRow, 9).toString(); }
qint64 CPrezziAccessor::GetIdTesto() const { return column(m_row, m_bRow, 10).toLongLong(); }
qint64 CPrezziAccessor::GetValore13() const { return column(m_row, m_bRow, 13).toLongLong(); }
qint32 CPrezziAccessor::GetValore14() const { return column(m_row, m_bRow, 14).toInt(); }
double CPrezziAccessor::GetDouble(int n) const { return column(m_row, m_bRow, n).toDouble(); }
QString CPrezziAccessor::GetString(int n) const { return column(m_row, m_bRow, n).toString(); }
