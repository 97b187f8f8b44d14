#pragma once
// Read-only queries of the formula data functions: a small query rowset over
// the prices or the machines database (CPrezzi) and the application's price
// list positioned by price code (CPrezziAccessor).
//
// Both read through read-only copies of the connections named with
// qv::setFormulaDatabases; nothing they run can change the master data.

#include "platform/Currency.h"

#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>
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

// Small query rowset: the first row of a query on the prices or the machines database.
class CPrezzi {
public:
    // Opens "SELECT * FROM [table] WHERE condition" on the prices database
    // (selector 1) or the machines database (any other selector). The table
    // must be a table of that database and the condition one that
    // qv::translateFormulaCondition accepts for it; false otherwise and when
    // the query fails.
    bool OpenWhere(const QString &table, const QString &condition, int selector);
    // Opens a query written by the program (never one built from data) on the
    // read-only prices (selector 1) or machines database; false on failure.
    bool Open(const QString &query, int selector);
    bool HasRow() const { return m_bRow; }
    // Column n (1-based) of the current row; 0 / "" without a row.
    Currency GetCurrencyValue(int n) const;
    double GetDoubleValue(int n) const;
    QString GetStringValue(int n) const;
    void Close();

private:
    bool run(QSqlDatabase &db, const QString &text, const QVariantList &values = {});

    QSqlRecord m_row;
    bool m_bRow = false;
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

    Currency GetPrezzo() const;
    QString GetTesto() const;       // column 9
    qint64 GetIdTesto() const;      // column 10
    qint64 GetValore13() const;     // column 13
    qint32 GetValore14() const;     // column 14
    double GetDouble(int n) const;  // columns 6-8
    QString GetString(int n) const;

private:
    QSqlRecord m_row;
    bool m_bRow = false;
};
