#include "calc/Prezzi.h"
#include "core/SqlDialect.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

namespace {

// The application opens the prices and machines databases under these names.
QString g_sources[2] = {QStringLiteral("qv_prezzi"), QStringLiteral("qv_macchine")};
const char *const kReadOnlyNames[2] = {"qv_formula_ro_prezzi", "qv_formula_ro_macchine"};
QString g_clonedFrom[2];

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

} // namespace qv

bool CPrezzi::OpenWhere(const QString &table, const QString &condition, int selector)
{
    QSqlDatabase db = qv::formulaDatabase(selector);
    if (!db.isValid() || !db.isOpen())
        return false;
    const QString name = qv::formulaTableName(db, table);
    if (name.isEmpty() || !qv::isSingleSqlCondition(condition))
        return false;
    return run(db, selectFrom(db, name) + QStringLiteral(" WHERE ") + condition);
}

bool CPrezzi::Open(const QString &query, int selector)
{
    QSqlDatabase db = qv::formulaDatabase(selector);
    if (!db.isValid() || !db.isOpen())
        return false;
    return run(db, query);
}

bool CPrezzi::run(QSqlDatabase &db, const QString &text)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(qv::sqlFor(q, text)))
        return false; // the previous row stays current
    // Keep the first row and release the statement at once (no lock is held
    // on the database between two evaluations).
    m_bRow = q.next();
    m_row = m_bRow ? q.record() : QSqlRecord();
    q.finish();
    return true;
}

void CPrezzi::Close()
{
    m_row = QSqlRecord();
    m_bRow = false;
}

Currency CPrezzi::GetCurrencyValue(int n) const { return currencyOf(column(m_row, m_bRow, n)); }

double CPrezzi::GetDoubleValue(int n) const { return column(m_row, m_bRow, n).toDouble(); }

QString CPrezzi::GetStringValue(int n) const { return column(m_row, m_bRow, n).toString(); }

CPrezziAccessor &CPrezziAccessor::Current()
{
    static CPrezziAccessor list;
    return list;
}

bool CPrezziAccessor::Seek(const QString &code)
{
    m_bRow = false;
    m_row = QSqlRecord();
    QSqlDatabase db = qv::formulaDatabase(1);
    if (!db.isValid() || !db.isOpen())
        return false;
    const QString table = qv::formulaTableName(db, QStringLiteral("PREZZI"));
    if (table.isEmpty())
        return false;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(qv::sqlFor(q, selectFrom(db, table)
              + QStringLiteral(" WHERE UPPER(CODINTERNO) = UPPER(?) ORDER BY CODINTERNO, IDPREZZO")));
    q.addBindValue(code);
    if (!q.exec())
        return false;
    m_bRow = q.next();
    if (m_bRow)
        m_row = q.record();
    q.finish();
    return m_bRow;
}

Currency CPrezziAccessor::GetPrezzo() const { return currencyOf(column(m_row, m_bRow, 4)); }
QString CPrezziAccessor::GetTesto() const { return column(m_row, m_bRow, 9).toString(); }
qint64 CPrezziAccessor::GetIdTesto() const { return column(m_row, m_bRow, 10).toLongLong(); }
qint64 CPrezziAccessor::GetValore13() const { return column(m_row, m_bRow, 13).toLongLong(); }
qint32 CPrezziAccessor::GetValore14() const { return column(m_row, m_bRow, 14).toInt(); }
double CPrezziAccessor::GetDouble(int n) const { return column(m_row, m_bRow, n).toDouble(); }
QString CPrezziAccessor::GetString(int n) const { return column(m_row, m_bRow, n).toString(); }
