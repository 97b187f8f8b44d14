#pragma once
// The installation's SQL scripts (data/schema and data/sample: tables and
// sample rows, written once in the SQLite form the build loads with the
// sqlite3 tool) loaded into any database the program can open: a SQLite file
// or a server named by a data-link file. On PostgreSQL the table definitions
// take the server's forms: a key column "INTEGER PRIMARY KEY [AUTOINCREMENT]"
// is numbered by the server when a row gives none (an identity column, whose
// numbering goes on after the loaded rows), and BOOLEAN columns hold 0/1 as
// integers, as the program reads and writes them. Everything else goes
// through the session's translation (core/SqlDialect.h).

#include "core/SqlDialect.h"

#include <QList>
#include <QString>
#include <QStringList>

class QSqlDatabase;

namespace qv {

// The statements of a script: each ends with ";" outside text literals,
// quoted and bracketed names and dollar-quoted bodies ($$ ... $$,
// $tag$ ... $tag$); "--" and "/* */" comments are dropped.
QStringList SplitSqlScript(const QString &script);

// A key column the server numbers.
struct ScriptKey {
    QString table;  // as the statement names it for the engine
    QString column; // as the engine stores it
};

// One statement of a script as the engine of the dialect runs it; the key
// columns a CREATE TABLE gives the server to number are added to keys.
QString ScriptStatementFor(const QString &statement, SqlDialect dialect, QList<ScriptKey> *keys = nullptr);

// Runs the scripts (files, in order) on an open database in one transaction,
// then writes the release into the table VERSIONE as the build does. False
// with the reason (the file, the statement and the engine's error), and
// nothing loaded.
bool LoadSqlScripts(QSqlDatabase &db, const QStringList &files, const QString &release, QString &error);

} // namespace qv
