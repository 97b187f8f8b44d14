#include "core/Transaction.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QSqlDriver>
#include <QSqlQuery>

#include <sqlite3.h>

#include <memory>

namespace qv {

namespace {

// Refuses every commit on its connection but the one the transaction's own
// end allows: a write issued after the engine ended the transaction by
// itself would commit on its own, outside the transaction.
struct CommitGuard {
    sqlite3 *handle = nullptr;
    bool allowed = false;
    static int hook(void *self) { return static_cast<CommitGuard *>(self)->allowed ? 0 : 1; }
    void install() { sqlite3_commit_hook(handle, &CommitGuard::hook, this); }
    void remove() { sqlite3_commit_hook(handle, nullptr, nullptr); }
};

struct OpenTransaction {
    bool rollbackOnly = false;
    bool plainSql = false; // started with BEGIN IMMEDIATE, ended with plain statements
    std::shared_ptr<CommitGuard> guard;
};

QMutex &openMutex()
{
    static QMutex m;
    return m;
}

QHash<QString, OpenTransaction> &openTransactions()
{
    static QHash<QString, OpenTransaction> open;
    return open;
}

bool isSqlite(const QSqlDatabase &db) { return db.driverName() == QLatin1String("QSQLITE"); }

thread_local QSqlError t_beginError;

bool runPlain(QSqlDatabase &db, const char *statement)
{
    QSqlQuery q(db);
    const bool ok = q.exec(QLatin1String(statement));
    if (!ok)
        t_beginError = q.lastError();
    return ok;
}

// The engine no longer holds the transaction it was asked to open.
bool engineEnded(const QSqlDatabase &db)
{
    sqlite3 *h = sqliteHandle(db);
    return h && sqlite3_get_autocommit(h) != 0;
}

// Ends the open transaction of the connection and forgets it.
bool finish(QSqlDatabase &db, bool commit)
{
    OpenTransaction t;
    {
        QMutexLocker lock(&openMutex());
        auto it = openTransactions().find(db.connectionName());
        if (it == openTransactions().end())
            return false;
        t = it.value();
        openTransactions().erase(it);
    }
    struct Unguard {
        std::shared_ptr<CommitGuard> guard;
        ~Unguard()
        {
            if (guard)
                guard->remove();
        }
    } unguard{t.guard};
    // A transaction the engine ended by itself has nothing left to commit
    // or roll back: a commit fails, a rollback has happened.
    if (engineEnded(db))
        return !commit;
    if (commit && !t.rollbackOnly) {
        if (t.guard)
            t.guard->allowed = true;
        const bool ok = t.plainSql ? runPlain(db, "COMMIT") : db.commit();
        if (t.guard)
            t.guard->allowed = false;
        if (ok)
            return true;
    }
    const bool rolledBack = t.plainSql ? runPlain(db, "ROLLBACK") : db.rollback();
    return !commit && rolledBack;
}

} // namespace

sqlite3 *sqliteHandle(const QSqlDatabase &db)
{
    if (!isSqlite(db) || !db.driver())
        return nullptr;
    const QVariant v = db.driver()->handle();
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(v.constData());
}

bool inTransaction(const QSqlDatabase &db)
{
    QMutexLocker lock(&openMutex());
    return openTransactions().contains(db.connectionName());
}

bool transactionLost(const QSqlDatabase &db)
{
    return inTransaction(db) && engineEnded(db);
}

bool beginTransaction(QSqlDatabase &db, bool immediate)
{
    if (!db.isOpen() || inTransaction(db))
        return false;
    OpenTransaction t;
    t.plainSql = immediate && isSqlite(db);
    t_beginError = QSqlError();
    const bool ok = t.plainSql ? runPlain(db, "BEGIN IMMEDIATE") : db.transaction();
    if (!ok) {
        if (!t.plainSql)
            t_beginError = db.lastError();
        return false;
    }
    if (sqlite3 *h = sqliteHandle(db)) {
        t.guard = std::make_shared<CommitGuard>();
        t.guard->handle = h;
        t.guard->install();
    }
    QMutexLocker lock(&openMutex());
    openTransactions().insert(db.connectionName(), t);
    return true;
}

QSqlError lastBeginError() { return t_beginError; }

bool commitTransaction(QSqlDatabase &db) { return finish(db, true); }

bool rollbackTransaction(QSqlDatabase &db) { return finish(db, false); }

void setRollbackOnly(const QSqlDatabase &db)
{
    QMutexLocker lock(&openMutex());
    auto it = openTransactions().find(db.connectionName());
    if (it != openTransactions().end())
        it->rollbackOnly = true;
}

TransactionScope::TransactionScope(QSqlDatabase db, bool immediate) : m_db(std::move(db))
{
    if (inTransaction(m_db))
        m_joined = true;
    else
        m_own = beginTransaction(m_db, immediate);
}

TransactionScope::~TransactionScope()
{
    if (!m_done)
        rollback();
}

bool TransactionScope::commit()
{
    if (m_done || !(m_own || m_joined))
        return false;
    m_done = true;
    if (m_own)
        return commitTransaction(m_db);
    // A joined step whose transaction the engine ended has saved nothing.
    return !transactionLost(m_db);
}

void TransactionScope::rollback()
{
    if (m_done || !(m_own || m_joined)) {
        m_done = true;
        return;
    }
    m_done = true;
    if (m_own)
        rollbackTransaction(m_db);
    else
        setRollbackOnly(m_db);
}

} // namespace qv
