#pragma once
// Rows of the machines database's small fan tables (motors, slide rails, motor
// makers, pole bands, inverters, fan dimensions, the built-in series). The
// machines database is read only: each query's rows are read once and kept
// until the database is another one or its file changes. A FanCatalogueScope
// (the fan page's Compute) looks at the database's file once for all the
// reads within it.

#include <QList>
#include <QSqlRecord>
#include <QString>
#include <QVariant>

namespace qv {

// The rows of a query without bound values on the machines database (written
// in the program's SQL, translated for the session), in the order the
// database gives them; empty, with ok false, when the database is not open or
// the query fails.
QList<QSqlRecord> FanCatalogueRows(const QString &sql, bool *ok = nullptr);

// The active rows of the GEBHARDT fan table (also ZIEHL ABEGG's and PUNKER's
// fans by their codes) in the table's order, with the columns IDGEB, CODE,
// POWER, POLI, LUNGHEZZAMOT, ALTEZZA, LUNGHEZZAPROF, PIASTRA, VENTOLA, ATTIVO,
// BOCCA, DISTANZAAMMO, POSAMMO, INTERASSEFORIY, PESO in that order.
QList<QSqlRecord> GebhardtTableRows(bool *ok = nullptr);

// A column value against a number as SQL compares them: a null value never
// satisfies the comparison.
inline bool SqlEquals(const QVariant &v, double x) { return !v.isNull() && v.toDouble() == x; }
inline bool SqlAtMost(const QVariant &v, double x) { return !v.isNull() && v.toDouble() <= x; }
inline bool SqlAtLeast(const QVariant &v, double x) { return !v.isNull() && v.toDouble() >= x; }

class FanCatalogueScope {
public:
    FanCatalogueScope();
    ~FanCatalogueScope();
    FanCatalogueScope(const FanCatalogueScope &) = delete;
    FanCatalogueScope &operator=(const FanCatalogueScope &) = delete;
};

} // namespace qv
