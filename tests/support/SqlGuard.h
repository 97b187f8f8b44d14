#pragma once
// The statement guard of the tests: every statement that reaches the SQLite
// engine of a test program (the program's connections and the tests' own) is
// looked at as it starts, and one that skipped the session's translation or
// that runs on SQLite alone fails the running test with the statement and the
// way to mend it. The PostgreSQL tests put the statements their server
// refused through the same check (PgServer::checkRefusedStatements). The
// PostgreSQL driver's warning that a forward-only result was cut short by
// another statement on its connection fails the running test too.

#include <QString>

namespace qv::test {

// Installs the guard for every SQLite connection opened from now on and for
// the driver's warnings (the test main does).
void installSqlGuard();

// The guard's failure text for a statement holding an untranslated construct.
QString untranslatedSqlMessage(const QString &engine, const QString &statement, const QString &construct);

// Fails the running test when the statement holds an untranslated construct;
// false then.
bool checkSqlStatement(const QString &engine, const QString &statement);

} // namespace qv::test
