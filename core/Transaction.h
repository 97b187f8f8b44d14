#pragma once
// Transactions that nest: a save that runs inside another save's transaction
// joins it instead of opening (or, on some engines, committing) a second one.
// Every transaction started through these functions is recorded per
// connection name; a scope that finds one open joins it, and only the scope
// that started it commits or rolls back. A joined scope that rolls back
// marks the outer transaction so that its commit rolls everything back.

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>

struct sqlite3;

namespace qv {

// The SQLite engine's handle of a connection; null for other engines.
sqlite3 *sqliteHandle(const QSqlDatabase &db);

// A transaction started through this helper is open on the connection.
bool inTransaction(const QSqlDatabase &db);
// A transaction started through this helper has been ended by the engine
// itself (SQLite rolls the whole transaction back on a full disk, an
// interrupted write or a rollback raised by a trigger): nothing more may be
// issued in it, and its end only forgets it. While a transaction of this
// helper is open on a SQLite connection, a write that would commit outside
// it (after the engine ended it) is refused by the engine.
bool transactionLost(const QSqlDatabase &db);
// Starts a transaction on the connection; `immediate` takes SQLite's write
// lock at once. False when one is already open or the engine refuses.
bool beginTransaction(QSqlDatabase &db, bool immediate = false);
// The engine's answer to the last transaction start of the thread that failed
// (none when the last start succeeded or was refused before the engine ran).
QSqlError lastBeginError();
// Commits the open transaction; a transaction marked for rollback (or a
// failed commit) is rolled back and the answer is false.
bool commitTransaction(QSqlDatabase &db);
bool rollbackTransaction(QSqlDatabase &db);
// Marks the open transaction so that its commit rolls back.
void setRollbackOnly(const QSqlDatabase &db);

// One step that must be saved whole: it starts a transaction or joins the
// open one. An own transaction not committed rolls back at the scope's end.
class TransactionScope {
public:
    explicit TransactionScope(QSqlDatabase db, bool immediate = false);
    ~TransactionScope();
    TransactionScope(const TransactionScope &) = delete;
    TransactionScope &operator=(const TransactionScope &) = delete;

    // A transaction runs (own or joined) and the engine still holds it.
    bool active() const { return (m_own || m_joined) && !transactionLost(m_db); }
    bool owns() const { return m_own; }
    // Own: commits. Joined: leaves the commit to the outer transaction.
    bool commit();
    // Own: rolls back. Joined: marks the outer transaction for rollback.
    void rollback();

private:
    QSqlDatabase m_db;
    bool m_own = false;
    bool m_joined = false;
    bool m_done = false;
};

} // namespace qv
