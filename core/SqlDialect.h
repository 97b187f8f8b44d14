#pragma once
// The one SQL text of the program, made acceptable to the engine of a session.
//
// Statements are written once, with table names as the master data names them
// ([VALORI STANDARD]) and, where the old Access forms crept in, these are
// translated: "DELETE * FROM" -> "DELETE FROM", DISTINCTROW -> DISTINCT and
// #date# literals -> 'yyyy-mm-dd[ hh:mm:ss]'. A bracketed name [Name X]
// becomes a quoted identifier: "Name X" for SQLite, "name x" for PostgreSQL,
// which folds unquoted names to lower case, so the lower-case spelling meets
// both the bracketed and the bare forms of a name (other engines keep the
// brackets). Text literals and quoted identifiers are left as they are. Texts
// are joined with "||" (both engines), never with "+".
//
// So no statement reaches SQLite or PostgreSQL holding a bracket: one that
// does skipped the translation (see untranslatedSqlConstruct).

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

// The database has a table of that name (names compared without case:
// PostgreSQL lists them in lower case). For tables a database may lack: a
// statement on a missing table is an error a server logs, and inside a
// transaction it ends the transaction.
bool hasTable(const QSqlDatabase &db, const QString &name);

// What shows that a statement reached SQLite or PostgreSQL without the
// translation, or that it runs on SQLite alone: a bracketed name, an Access
// form (DELETE *, DISTINCTROW, #date#), rowid, INSERT OR REPLACE (or IGNORE
// ...), REPLACE INTO, LIMIT without ORDER BY. Empty when there is none. Text
// literals, quoted names and comments are not looked at.
QString untranslatedSqlConstruct(const QString &sql);

} // namespace qv
