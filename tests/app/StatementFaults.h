#pragma once
// Failures injected into the SQLite engine of a connection, one statement at
// a time: the statements the connection runs are counted (transaction
// control and trigger programs aside) and the one armed fails as it starts,
// either with an ordinary error (the engine keeps the transaction: a write
// is refused, a read interrupted) or with one after which the engine rolls
// the whole transaction back by itself (an interrupted write).

#include "core/Transaction.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <sqlite3.h>

#include <cstring>

namespace qv::test {

class StatementFaults {
public:
    enum class Kind { Ordinary, EngineRollback };

    explicit StatementFaults(const QSqlDatabase &db) : m_db(qv::sqliteHandle(db))
    {
        if (!m_db)
            return;
        sqlite3_trace_v2(m_db, SQLITE_TRACE_STMT | SQLITE_TRACE_PROFILE, &StatementFaults::trace, this);
        sqlite3_progress_handler(m_db, 1, &StatementFaults::progress, this);
    }
    ~StatementFaults()
    {
        if (!m_db)
            return;
        sqlite3_trace_v2(m_db, 0, nullptr, nullptr);
        sqlite3_progress_handler(m_db, 0, nullptr, nullptr);
    }
    StatementFaults(const StatementFaults &) = delete;
    StatementFaults &operator=(const StatementFaults &) = delete;

    bool valid() const { return m_db != nullptr; }
    // Counts from now on; statement `target` (1-based, 0: none) fails.
    void arm(int target, Kind kind)
    {
        m_count = 0;
        m_target = target;
        m_kind = kind;
        m_fired = false;
        m_firedSql.clear();
        m_seen.clear();
        m_beforeCommit = -1;
    }
    int count() const { return m_count; }
    bool fired() const { return m_fired; }
    QString firedSql() const { return m_firedSql; }
    // The statements counted before the first commit since arm (-1: none).
    int countBeforeCommit() const { return m_beforeCommit; }
    // The statements counted since arm, in order.
    const QStringList &seen() const { return m_seen; }

private:
    static bool control(const char *sql)
    {
        for (const char *word : {"BEGIN", "COMMIT", "ROLLBACK", "END", "SAVEPOINT", "RELEASE", "PRAGMA query_only"})
            if (sqlite3_strnicmp(sql, word, int(std::strlen(word))) == 0)
                return true;
        return false;
    }
    static int trace(unsigned type, void *self, void *p, void *x)
    {
        auto *f = static_cast<StatementFaults *>(self);
        if (type == SQLITE_TRACE_STMT) {
            const char *sql = static_cast<const char *>(x);
            if (!sql || std::strncmp(sql, "--", 2) == 0)
                return 0;
            if (control(sql)) {
                if (f->m_beforeCommit < 0 && (sqlite3_strnicmp(sql, "COMMIT", 6) == 0 || sqlite3_strnicmp(sql, "END", 3) == 0))
                    f->m_beforeCommit = f->m_count;
                return 0;
            }
            f->m_seen.append(QString::fromUtf8(sql));
            if (++f->m_count != f->m_target)
                return 0;
            f->m_fired = true;
            f->m_firedSql = QString::fromUtf8(sql);
            f->m_failing = true;
            if (f->m_kind == Kind::Ordinary && !sqlite3_stmt_readonly(static_cast<sqlite3_stmt *>(p))) {
                // A write refused as it starts; the transaction stays.
                f->m_queryOnly = true;
                sqlite3_exec(f->m_db, "PRAGMA query_only = 1", nullptr, nullptr, nullptr);
            } else {
                f->m_interrupt = true;
            }
        } else if (type == SQLITE_TRACE_PROFILE && f->m_failing) {
            // The end of the failing statement, not of the switch itself.
            const char *sql = sqlite3_sql(static_cast<sqlite3_stmt *>(p));
            if (sql && control(sql))
                return 0;
            f->m_failing = false;
            f->m_interrupt = false;
            if (f->m_queryOnly) {
                f->m_queryOnly = false;
                sqlite3_exec(f->m_db, "PRAGMA query_only = 0", nullptr, nullptr, nullptr);
            }
        }
        return 0;
    }
    static int progress(void *self) { return static_cast<StatementFaults *>(self)->m_interrupt ? 1 : 0; }

    sqlite3 *m_db = nullptr;
    int m_count = 0;
    int m_target = 0;
    Kind m_kind = Kind::Ordinary;
    bool m_fired = false;
    bool m_failing = false;
    bool m_interrupt = false;
    bool m_queryOnly = false;
    QString m_firedSql;
    QStringList m_seen;
    int m_beforeCommit = -1;
};

} // namespace qv::test
