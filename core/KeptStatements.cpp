#include "core/KeptStatements.h"

#include "core/SqlDialect.h"
#include "core/Transaction.h"

#include <QFile>
#include <QHash>
#include <QSqlDriver>
#include <QSqlError>

#include <atomic>
#include <sqlite3.h>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace qv {

struct KeptQuery::Slot {
    const QSqlDriver *driver = nullptr;
    QSqlQuery query;
    bool busy = false; // a reading holds it
};

namespace {

// A connection's statements are few (the texts the program runs); a table
// that grows past this is emptied of the statements no reading holds.
constexpr int kMostKept = 512;

thread_local QHash<QString, std::shared_ptr<KeptQuery::Slot>> t_keptStatements;

std::atomic<int> &keptPreparedCount()
{
    static std::atomic<int> n{0};
    return n;
}

bool keptBindAndRun(QSqlQuery &query, const QVariantList &values)
{
    for (int i = 0; i < values.size(); ++i)
        query.bindValue(i, values.at(i));
    return query.exec();
}

bool keptPrepare(QSqlQuery &query, const QString &translated)
{
    query.setForwardOnly(true);
    ++keptPreparedCount();
    return query.prepare(translated);
}

// A kept statement failed without the engine running it: the connection
// released it (it was closed and opened again). A statement the engine ran
// and refused is not run a second time.
bool keptReleased(const QSqlQuery &query)
{
    return query.lastError().nativeErrorCode().isEmpty();
}

} // namespace

KeptQuery::KeptQuery(const QSqlDatabase &db, const QString &sql, const QVariantList &values)
{
    const QString translated = sqlFor(db, sql);
    const QString key = db.connectionName() + QLatin1Char('\n') + translated;
    std::shared_ptr<Slot> slot = t_keptStatements.value(key);
    if (!slot) {
        if (t_keptStatements.size() >= kMostKept) {
            for (auto it = t_keptStatements.begin(); it != t_keptStatements.end();)
                it = it.value() && !it.value()->busy ? t_keptStatements.erase(it) : std::next(it);
        }
        slot = std::make_shared<Slot>();
        t_keptStatements.insert(key, slot);
    }
    if (slot->busy) {
        // The same text is being read further up: this reading has its own.
        m_own = std::make_unique<QSqlQuery>(db);
        m_query = m_own.get();
        m_ok = keptPrepare(*m_query, translated) && keptBindAndRun(*m_query, values);
        return;
    }
    m_slot = slot;
    const QSqlDriver *driver = db.driver();
    bool fresh = false;
    if (m_slot->driver != driver || !m_slot->query.driver()) {
        m_slot->driver = driver;
        m_slot->query = QSqlQuery(db);
        fresh = true;
        m_ok = keptPrepare(m_slot->query, translated);
    } else {
        m_ok = true;
    }
    m_ok = m_ok && keptBindAndRun(m_slot->query, values);
    if (!m_ok && !fresh && keptReleased(m_slot->query)) {
        m_slot->query = QSqlQuery(db);
        m_ok = keptPrepare(m_slot->query, translated) && keptBindAndRun(m_slot->query, values);
    }
    m_query = &m_slot->query;
    if (m_ok) {
        m_slot->busy = true;
    } else {
        // A statement that failed is not kept: its error stays with this reading.
        m_own = std::make_unique<QSqlQuery>(std::move(m_slot->query));
        m_query = m_own.get();
        t_keptStatements.remove(key);
        m_slot.reset();
    }
}

KeptQuery::~KeptQuery()
{
    if (m_query)
        m_query->finish();
    if (m_slot)
        m_slot->busy = false;
}

void ForgetKeptStatements(const QString &connectionName)
{
    const QString prefix = connectionName + QLatin1Char('\n');
    for (auto it = t_keptStatements.begin(); it != t_keptStatements.end();) {
        if (it.key().startsWith(prefix)) {
            // A reading that still holds it keeps its statement until it goes.
            if (it.value() && !it.value()->busy)
                it.value()->query = QSqlQuery();
            it = t_keptStatements.erase(it);
        } else {
            ++it;
        }
    }
}

int KeptStatementsPrepared() { return keptPreparedCount(); }

QString DatabaseChangeState(const QSqlDatabase &db)
{
    if (!db.isOpen() || db.driverName() != QLatin1String("QSQLITE"))
        return {};
    const QString file = db.databaseName();
    if (file.isEmpty() || file == QLatin1String(":memory:") || file.startsWith(QLatin1String("file:")))
        return {};
    // The file's header: every commit of a database in rollback-journal mode
    // counts up its change counter (offset 24), every change of the schema
    // its schema cookie (offset 40); read without taking the database's lock.
    unsigned char head[100];
    const int fd = ::open(QFile::encodeName(file).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return {};
    const ssize_t n = ::pread(fd, head, sizeof head, 0);
    ::close(fd);
    if (n != ssize_t(sizeof head) || std::memcmp(head, "SQLite format 3", 16) != 0)
        return {};
    const auto word = [&](int at) {
        return (quint32(head[at]) << 24) | (quint32(head[at + 1]) << 16) | (quint32(head[at + 2]) << 8) | quint32(head[at + 3]);
    };
    // The rows this connection changed (its own writes, committed or not),
    // as the engine counts them: no statement is run for it.
    sqlite3 *engine = sqliteHandle(db);
    if (!engine)
        return {};
    QString others = QString::number(word(24)) + QLatin1Char('.') + QString::number(word(40));
    if (head[18] != 1 || head[19] != 1) {
        // A database in WAL mode does not count its commits in the header:
        // its data version, the commits of other connections, says it.
        KeptQuery version(db, QStringLiteral("PRAGMA data_version"));
        if (!version.ok() || !version.query().next())
            return {};
        others += QLatin1Char('w') + version.query().value(0).toString();
    }
    return QString::number(quintptr(engine)) + QLatin1Char('|') + file + QLatin1Char('|') + others + QLatin1Char('|')
        + QString::number(sqlite3_total_changes64(engine));
}


} // namespace qv
