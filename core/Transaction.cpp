#include "core/Transaction.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QSqlQuery>

namespace qv {

namespace {

struct OpenTransaction {
    bool rollbackOnly = false;
    bool plainSql = false; // started with BEGIN IMMEDIATE, ended with plain statements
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

bool runPlain(QSqlDatabase &db, const char *statement)
{
    QSqlQuery q(db);
    return q.exec(QLatin1String(statement));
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
    if (commit && !t.rollbackOnly) {
        const bool ok = t.plainSql ? runPlain(db, "COMMIT") : db.commit();
        if (ok)
            return true;
    }
    const bool rolledBack = t.plainSql ? runPlain(db, "ROLLBACK") : db.rollback();
    return !commit && rolledBack;
}

} // namespace

bool inTransaction(const QSqlDatabase &db)
{
    QMutexLocker lock(&openMutex());
    return openTransactions().contains(db.connectionName());
}

bool beginTransaction(QSqlDatabase &db, bool immediate)
{
    if (!db.isOpen() || inTransaction(db))
        return false;
    OpenTransaction t;
    t.plainSql = immediate && isSqlite(db);
    const bool ok = t.plainSql ? runPlain(db, "BEGIN IMMEDIATE") : db.transaction();
    if (!ok)
        return false;
    QMutexLocker lock(&openMutex());
    openTransactions().insert(db.connectionName(), t);
    return true;
}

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
    if (m_done || !active())
        return false;
    m_done = true;
    return m_own ? commitTransaction(m_db) : true;
}

void TransactionScope::rollback()
{
    if (m_done || !active()) {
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
