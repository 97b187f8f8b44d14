#pragma once
// The one SQL text of the program, made acceptable to the engine of a session.
//
// Statements are written once, with table names as the master data names them
// ([VALORI STANDARD]) and, where the old Access forms crept in, these are
// translated: "DELETE * FROM" -> "DELETE FROM", DISTINCTROW -> DISTINCT and
// #date# literals -> 'yyyy-mm-dd[ hh:mm:ss]'. For PostgreSQL a bracketed name
// [Name X] becomes the quoted identifier "name x": PostgreSQL folds unquoted
// names to lower case, so the lower-case spelling meets both the bracketed and
// the bare forms of a name. Text literals and quoted identifiers are left as
// they are. Texts are joined with "||" (both engines), never with "+".

#include <QString>

class QSqlDatabase;
class QSqlDriver;
class QSqlQuery;

namespace qv {

enum class SqlDialect { SQLite, PostgreSQL, Other };

// The dialect of a Qt Sql driver name ("QSQLITE", "QPSQL", ...).
SqlDialect dialectOfDriver(const QString &driverName);

QString translateSql(const QString &sql, SqlDialect dialect);

// The dialect of an open connection's driver (SQLite, PostgreSQL or other).
SqlDialect dialectOf(const QSqlDriver *driver);
// The statement as the engine of a query's (or a connection's) driver runs it:
// every statement run outside a session wrapper goes through one of these.
QString sqlFor(const QSqlQuery &query, const QString &sql);
QString sqlFor(const QSqlDatabase &db, const QString &sql);

// A table or column name written as an identifier of the dialect (names come from code).
QString sqlIdentifier(const QString &name, SqlDialect dialect);

} // namespace qv
