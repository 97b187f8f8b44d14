#pragma once
// Read-only queries of the formula data functions: a small query rowset over
// the prices or the machines database (CPrezzi) and the application's price
// list positioned by price code (CPrezziAccessor).
//
// Both read through read-only copies of the connections named with
// qv::setFormulaDatabases; nothing they run can change the master data.

#include "core/HResult.h"
#include "platform/Currency.h"

#include <QHash>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

class QSqlDriver;

namespace qv {

// The Qt Sql connection names of the prices and the machines database.
void setFormulaDatabases(const QString &pricesConnection, const QString &machinesConnection);
// A read-only connection to the prices (selector 1) or machines (other selector)
// database; invalid when the source connection is not open or its driver
// cannot be made read-only.
QSqlDatabase formulaDatabase(int selector);
// Closes the read-only connections (before the source connections go away).
void closeFormulaDatabases();

// The spelling of a table of db that equals name ignoring case; empty when db has none.
QString formulaTableName(const QSqlDatabase &db, const QString &name);
// True when text is one SQL condition: no statement separator, no comment,
// no sub-query or statement keyword, closed quotes ('text', "name", [name])
// and balanced parentheses.
bool isSingleSqlCondition(const QString &text);

// A condition of a stored formula written for one table and one database.
struct FormulaCondition {
    QString sql;          // the condition with the table's column names as the database spells them
    QVariantList values;  // the text literals, bound to the "?" of sql in order
};
// Translates the condition text of a table lookup. The condition may hold
// only the table's own column names (plain or written [name] or "name"),
// numbers, text literals ('it''s'), the comparisons = <> != < <= > >=,
// AND, OR, NOT, IN (list of literals), LIKE, BETWEEN ... AND ... and
// parentheses. Anything else (function calls, sub-queries, arithmetic,
// statement separators, comments) is refused: false, out untouched.
bool translateFormulaCondition(const QString &text, const QSqlRecord &columns, const QSqlDriver *driver,
                               FormulaCondition &out);

} // namespace qv

// The end of a rowset: the move found no further row (not a failure).
inline constexpr HRESULT DB_S_ENDOFROWSET = HRESULT(0x00040EC6);

// Small read-only query rowset over the prices or the machines database: run
// one query, then read its rows one by one, columns by 1-based ordinal.
class CPrezzi {
public:
    CPrezzi() = default;
    virtual ~CPrezzi() = default;
    // Opens "SELECT * FROM [table] WHERE condition" on the prices database
    // (selector 1) or the machines database (any other selector). The table
    // must be a table of that database and the condition one that
    // qv::translateFormulaCondition accepts for it; false otherwise and when
    // the query fails.
    bool OpenWhere(const QString &table, const QString &condition, int selector);
    // Opens a query written by the program (never one built from data) on the
    // read-only prices (selector 1) or machines database and makes its first
    // row current; an empty result still opens. A query the database refuses
    // shows the database's error and gives false, with no rowset held.
    bool Open(const QString &query, int selector);
    // The same with values bound to the "?" of the query, in order.
    bool Open(const QString &query, const QVariantList &values, int selector);
    // The same on the prices database; while a memo is open on the
    // application's price list (CPrezziAccessor::Memo) the rows of the same
    // query with the same values are read once and kept as long as the
    // memo's rows are.
    bool OpenPrices(const QString &query, const QVariantList &values);
    // First / next row current: S_OK, or DB_S_ENDOFROWSET when there is none.
    HRESULT MoveFirst();
    HRESULT MoveNext();
    bool HasRow() const { return m_bRow; }
    // Column n (1-based) of the current row; 0 / "" without a row or column.
    Currency GetCurrencyValue(int n) const;
    double GetDoubleValue(int n) const;
    qint16 GetShortValue(int n) const;
    qint32 GetIntValue(int n) const;
    QString GetStringValue(int n) const;
    void Close();

private:
    bool run(QSqlDatabase &db, const QString &text, const QVariantList &values = {}, bool allRows = false,
             bool report = false);

    QSqlRecord m_row;
    bool m_bRow = false;
    QList<QSqlRecord> m_rows;   // every row of a program query
    qsizetype m_index = -1;
};

// The application's price list (table PREZZI of the prices database),
// positioned by code. Columns by position: 2 code, 3 text, 4 price,
// 6-8 weight and two factors, 9 text, 10 text id, 13 and 14 integers.
class CPrezziAccessor {
public:
    // The price list of the application.
    static CPrezziAccessor &Current();

    // Positions on the first row whose code equals code (ignoring case);
    // at the end when there is none or the prices database is not open.
    bool Seek(const QString &code);
    bool IsEOF() const { return !m_bRow; }

    // While a memo is open on the application's price list, a code is read
    // once: Prefetch reads the rows of many codes in one query (those of a
    // price list on file whose codes are spelt in capitals), and Seek
    // answers a code read before (by Prefetch or an earlier Seek) from
    // memory. Memos nest. On SQLite the rows stay for the next memo while
    // the price list has had no change committed to it (its data version)
    // and the connection is the same; elsewhere the last memo closed
    // forgets them.
    class Memo {
    public:
        Memo();
        ~Memo();
        Memo(const Memo &) = delete;
        Memo &operator=(const Memo &) = delete;
    };
    void Prefetch(const QStringList &codes);
    // The rows a program query on the prices database gave while a memo is
    // open, by its key (CPrezzi::OpenPrices); null when not read or no memo is open.
    const QList<QSqlRecord> *MemoRows(const QString &key) const;
    void RememberRows(const QString &key, const QList<QSqlRecord> &rows);

    Currency GetPrezzo() const;
    QString GetTesto() const;       // column 9
    qint64 GetIdTesto() const;      // column 10
    qint64 GetValore13() const;     // column 13
    qint32 GetValore14() const;     // column 14
    double GetDouble(int n) const;  // columns 6-8
    QString GetString(int n) const;

private:
    // Keeps the current row (or none) as the answer for key while a memo is open.
    bool remember(const QString &key);

    QSqlRecord m_row;
    bool m_bRow = false;
    int m_memoDepth = 0;
    QHash<QString, QSqlRecord> m_memo;   // by code in capitals; an empty record: no row
    QString m_memoTable;                 // the price table's name while a memo is open
    QHash<QString, QList<QSqlRecord>> m_memoQueries; // CPrezzi::OpenPrices's rows by query and values
    QString m_memoState;                 // the price list's state the memo's rows were read in
};
