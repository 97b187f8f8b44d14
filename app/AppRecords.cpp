/*
 * Holds the lookup in the panel record, the in-memory record set for master-data tables and the
 * statements and column lists it is used with. A set is either opened at once or deferred, which
 * checks the statement and reads the rows on Load. Reading copies the bound columns into lists,
 * after which moving, seeking and value access work without the database. Columns are addressed by
 * their ordinal in the statement, counted from 1, so a statement and its column list must be
 * changed together.
 */
#include "app/AppRecords.h"
#include "core/SqlDialect.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

// Turns an ordinal of the table into the place of its value, looking among the double columns
// first. An ordinal in neither table gives 0, which cannot be told from a stored zero.
double infopandb::column(int ordinal) const
{
    for (size_t i = 0; i < kDoubleColumns.size(); ++i)
        if (kDoubleColumns[i] == ordinal)
            return values[i];
    for (size_t i = 0; i < kIntColumns.size(); ++i)
        if (kIntColumns[i] == ordinal)
            return ints[i];
    return 0;
}

namespace qv {

namespace {
// Called only for values that are not NULL. Money is stored as the raw scaled integer and must be
// read back with Currency::fromRaw. Any number other than 0, such as -1, is true for Boolean. Text
// with width 0 is not cut, and an Unbound column gives an invalid value.
QVariant convert(const QVariant &v, const BoundColumn &c)
{
    switch (c.kind) {
    case BoundColumn::Integer:
        return QVariant(qint32(v.toLongLong()));
    case BoundColumn::Integer64:
        return QVariant(v.toLongLong());
    case BoundColumn::Double:
        return QVariant(v.toDouble());
    case BoundColumn::Boolean:
        return QVariant(v.toLongLong() != 0);
    case BoundColumn::Money:
        return QVariant::fromValue(Currency::fromDouble(v.toDouble()).raw());
    case BoundColumn::Text:
        return QVariant(c.width > 0 ? v.toString().left(c.width) : v.toString());
    case BoundColumn::Unbound:
        break;
    }
    return {};
}
} // namespace

bool BoundRecordset::Open(const QSqlDatabase &db, const QString &sql, const QList<BoundColumn> &columns, QSqlError *error)
{
    return Open(db, sql, {}, columns, error);
}

// Discards earlier rows first. If the statement is refused, the set is left neither open nor
// deferred.
bool BoundRecordset::Defer(const QSqlDatabase &db, const QString &sql, const QList<BoundColumn> &columns, QSqlError *error)
{
    Close();
    // Preparing makes the database check the statement (its tables and
    // columns) without reading a row.
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(qv::sqlFor(q, sql))) {
        if (error)
            *error = q.lastError();
        return false;
    }
    // The name is kept rather than the connection object, and Load looks the connection up again.
    m_deferredConnection = db.connectionName();
    m_deferredSql = sql;
    m_deferredColumns = columns;
    return true;
}

// May be called repeatedly: an open set is not read again, and a set without a deferred statement
// returns false.
bool BoundRecordset::Load(QSqlError *error)
{
    if (m_open || !isDeferred())
        return m_open;
    // Copies are needed because Open takes references and begins with Close, which clears these
    // very members.
    const QString connection = m_deferredConnection;
    const QString sql = m_deferredSql;
    const QList<BoundColumn> columns = m_deferredColumns;
    return Open(QSqlDatabase::database(connection, false), sql, columns, error);
}

// Reads the whole result into memory. The old content is gone even when the new statement fails;
// the set is then closed and error holds the reason.
bool BoundRecordset::Open(const QSqlDatabase &db, const QString &sql, const QVariantList &values,
                          const QList<BoundColumn> &columns, QSqlError *error)
{
    Close();
    QSqlQuery q(db);
    q.setForwardOnly(true);
    bool ran = false;
    // Only a statement with values needs preparing. They are bound by position, so their order
    // must follow the question marks.
    if (values.isEmpty()) {
        ran = q.exec(qv::sqlFor(q, sql));
    } else if (q.prepare(qv::sqlFor(q, sql))) {
        for (const QVariant &v : values)
            q.addBindValue(v);
        ran = q.exec();
    }
    if (!ran) {
        if (error)
            *error = q.lastError();
        return false;
    }
    m_columns = columns;
    const QSqlRecord rec = q.record();
    // The names cover the whole result, not just the bound columns, so index i here stands for
    // ordinal i + 1.
    for (int i = 0; i < rec.count(); ++i)
        m_names.append(rec.fieldName(i));
    while (q.next()) {
        QVariantList row;
        QList<bool> nulls;
        for (const BoundColumn &c : m_columns) {
            const int idx = c.ordinal - 1;
            // An ordinal beyond the result reads as NULL, so a table with fewer columns still
            // opens.
            const QVariant v = idx >= 0 && idx < rec.count() ? q.value(idx) : QVariant();
            // Kept beside the rows with the same indexes, for IsNull and Seek.
            nulls.append(v.isNull());
            row.append(v.isNull() ? QVariant() : convert(v, c));
        }
        m_rows.append(row);
        m_nulls.append(nulls);
    }
    m_open = true;
    m_pos = m_rows.isEmpty() ? -1 : 0;
    return true;
}

void BoundRecordset::Close()
{
    m_deferredConnection.clear();
    m_deferredSql.clear();
    m_deferredColumns.clear();
    m_columns.clear();
    m_names.clear();
    m_rows.clear();
    m_nulls.clear();
    m_pos = -1;
    m_open = false;
}

bool BoundRecordset::MoveFirst()
{
    m_pos = m_rows.isEmpty() ? -1 : 0;
    return !IsEOF();
}

// From the last row it steps past the end and returns false; further calls stay there.
bool BoundRecordset::MoveNext()
{
    if (IsEOF())
        return false;
    ++m_pos;
    return !IsEOF();
}

// The ordinal is looked up in the column list because it need not match the place there:
// lamieratiColumns has ordinal 43 at index 3. A column that is not bound gives an invalid value,
// as does a position without a row.
QVariant BoundRecordset::Value(int ordinal) const
{
    if (IsEOF())
        return {};
    for (qsizetype i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].ordinal == ordinal)
            return m_rows[m_pos][i];
    return {};
}

// Also true without a current row or for a column that is not bound.
bool BoundRecordset::IsNull(int ordinal) const
{
    if (IsEOF())
        return true;
    for (qsizetype i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].ordinal == ordinal)
            return m_nulls[m_pos][i];
    return true;
}

// Searches from the first row, whatever the current position, and stops at the first match. Values
// are compared as text with regard to case, and NULL does not match even an empty key. Without a
// match the position goes past the last row, so the former row is lost.
bool BoundRecordset::Seek(const QString &keyColumn, const QVariant &key)
{
    // Column names compare without regard to case, as the engines do (a server folds them).
    qsizetype nameIdx = -1;
    for (qsizetype i = 0; i < m_names.size() && nameIdx < 0; ++i)
        if (m_names[i].compare(keyColumn, Qt::CaseInsensitive) == 0)
            nameIdx = i;
    // From name to ordinal to place in the rows: with prezziColumns, a name found at index 1 means
    // ordinal 2, which is bound at index 0. The key column must therefore be bound, not just
    // selected.
    qsizetype col = -1;
    for (qsizetype i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].ordinal == nameIdx + 1)
            col = i;
    if (nameIdx < 0 || col < 0) {
        m_pos = m_rows.size();
        return false;
    }
    for (qsizetype r = 0; r < m_rows.size(); ++r) {
        if (!m_nulls[r][col] && m_rows[r][col].toString() == key.toString()) {
            m_pos = r;
            return true;
        }
    }
    m_pos = m_rows.size();
    return false;
}

namespace {
QList<BoundColumn> cols(std::initializer_list<BoundColumn> list)
{
    return QList<BoundColumn>(list);
}
} // namespace

// The 21 selected columns are bound by position in accessoriColumns: the sixth, PrintAlways, is
// the Boolean there. The inner join leaves out assignments without an accessory.
QString accessoriQuery()
{
    return QStringLiteral(
        "SELECT ACCESSORI.IDAccessorio, ACCESSORI.IDValAccessorio, ACCESSORI.[Default], ACCESSORI.IDDescr,"
        "ACCESSORI_PER_SEZIONE.IDSezione, ACCESSORI_PER_SEZIONE.PrintAlways, ACCESSORI_PER_SEZIONE.tipo, "
        "ACCESSORI.[CHECK], ACCESSORI_PER_SEZIONE.[select], ACCESSORI.Orderacc, Abilita, Disabilita,CODPREZZO,TEMPO,"
        "IDDESCRDB,VAL1,VAL2,VAL3,FILE,ACCESSORI_PER_SEZIONE.visibile,ACCESSORI.VISIBILE "
        "FROM ACCESSORI_PER_SEZIONE INNER JOIN ACCESSORI ON ACCESSORI_PER_SEZIONE.IDAccessorio = ACCESSORI.IDAccessorio "
        "ORDER BY TIPO, ACCESSORI_PER_SEZIONE.IDSezione, ACCESSORI_PER_SEZIONE.[ORDER], ACCESSORI.orderacc");
}

// Selects 15 columns in another order than accessoriQuery, so the two column lists cannot be
// exchanged.
QString accessori1Query()
{
    return QStringLiteral(
        "SELECT ACCESSORI_PER_SEZIONE_LOC.IDAccessorio, ACCESSORI_LOC.IDValAccessorio,ACCESSORI_PER_SEZIONE_LOC.visibile,"
        "ACCESSORI_LOC.VISIBILE, ACCESSORI_LOC.[Default], ACCESSORI_LOC.TEMPO, Abilita, Disabilita,IDDESCR,VAL1,VAL2,VAL3,"
        "ACCESSORI_PER_SEZIONE_LOC.[SELECT], ACCESSORI_LOC.[CHECK], ACCESSORI_PER_SEZIONE_LOC.TIPO "
        "FROM ACCESSORI_PER_SEZIONE_LOC INNER JOIN ACCESSORI_LOC ON ACCESSORI_PER_SEZIONE_LOC.IDAccessorio = "
        "ACCESSORI_LOC.IDAccessorio ORDER BY ACCESSORI_PER_SEZIONE_LOC.TIPO, ACCESSORI_PER_SEZIONE_LOC.IDSezione, "
        "ACCESSORI_PER_SEZIONE_LOC.[ORDER], ACCESSORI_LOC.orderacc");
}

QList<BoundColumn> accessoriColumns()
{
    using B = BoundColumn;
    QList<BoundColumn> c;
    for (int i = 1; i <= 10; ++i)
        c.append({i, i == 6 ? B::Boolean : B::Integer, 0});
    c += cols({{11, B::Text, 50}, {12, B::Text, 50}, {13, B::Text, 150}, {14, B::Double, 0}, {15, B::Integer, 0},
               {16, B::Double, 0}, {17, B::Double, 0}, {18, B::Double, 0}, {19, B::Text, 99}, {20, B::Text, 255},
               {21, B::Text, 255}});
    return c;
}

QList<BoundColumn> accessori1Columns()
{
    using B = BoundColumn;
    return cols({{1, B::Integer, 0}, {2, B::Integer, 0}, {3, B::Text, 255}, {4, B::Text, 255}, {5, B::Integer, 0},
                 {6, B::Double, 0}, {7, B::Text, 50}, {8, B::Text, 50}, {9, B::Integer, 0}, {10, B::Double, 0},
                 {11, B::Double, 0}, {12, B::Double, 0}, {13, B::Integer, 0}, {14, B::Integer, 0}, {15, B::Integer, 0}});
}

// Ordinal 16 is left out, so Value(16) is invalid and IsNull(16) is true.
QList<BoundColumn> perditeColumns()
{
    using B = BoundColumn;
    QList<BoundColumn> c{{1, B::Integer, 0}};
    for (int i = 2; i <= 15; ++i)
        c.append({i, B::Double, 0});
    c.append({17, B::Integer, 0});
    return c;
}

// Ordinals 1, 5 and 11 are not bound. The base frame prices rely on 4, 6, 9 and 10; 4 is Money and
// so arrives as a raw integer.
QList<BoundColumn> prezziColumns()
{
    using B = BoundColumn;
    return cols({{2, B::Text, 64}, {3, B::Text, 204}, {4, B::Money, 0}, {6, B::Double, 0}, {7, B::Double, 0},
                 {8, B::Double, 0}, {9, B::Text, 204}, {10, B::Integer64, 0}, {12, B::Text, 204},
                 {13, B::Integer64, 0}, {14, B::Integer, 0}});
}

// The statement selects *, so these ordinals follow the order of the table's own columns. Number
// 41 is not bound.
QList<BoundColumn> lamieratiColumns()
{
    using B = BoundColumn;
    QList<BoundColumn> c{{1, B::Integer, 0}, {2, B::Integer, 0}, {3, B::Integer, 0}, {43, B::Integer, 0},
                         {4, B::Text, 99}, {5, B::Integer, 0}};
    for (int i = 6; i <= 21; ++i)
        c.append({i, B::Text, 99});
    c += cols({{22, B::Text, 49}, {23, B::Text, 99}, {24, B::Integer, 0}, {25, B::Text, 9}, {26, B::Text, 199}});
    for (int i = 27; i <= 38; ++i)
        c.append({i, B::Text, 99});
    c += cols({{39, B::Text, 254}, {40, B::Text, 254}, {42, B::Text, 99}});
    return c;
}

QList<BoundColumn> ebmColumns()
{
    using B = BoundColumn;
    return cols({{1, B::Integer, 0}, {2, B::Text, 50}, {3, B::Text, 50}, {4, B::Text, 50}, {5, B::Integer, 0},
                 {6, B::Integer, 0}, {7, B::Integer, 0}, {8, B::Integer, 0}, {9, B::Integer, 0}, {10, B::Double, 0},
                 {11, B::Double, 0}, {12, B::Integer, 0}, {13, B::Boolean, 0}, {14, B::Double, 0}, {15, B::Double, 0},
                 {16, B::Integer, 0}, {17, B::Integer, 0}});
}

} // namespace qv
