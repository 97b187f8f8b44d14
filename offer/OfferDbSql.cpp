#include "offer/OfferDbSql.h"

#include "core/DbFailure.h"
#include "core/KeptStatements.h"
#include "core/Language.h"
#include "core/Options.h"
#include "core/SqlDialect.h"
#include "offer/OfferDb.h"
#include "platform/MessageBox.h"
#include "platform/Settings.h"

#include <array>
#include <QHash>
#include <memory>
#include <QSqlDriver>

namespace qv::offerdb {

void ShowDbError(const QSqlError &error)
{
    // The engine's text goes to the log; the user reads what it means.
    ReportDbFailure(QStringLiteral("offer database"), error);
}

namespace {

// A kept statement failed without the engine running it: the connection has
// released it (closed and opened again). A statement the engine ran and
// refused is never run a second time: its failure stands (and after an error
// that ended the transaction a second run would write outside it).
bool released(const QSqlQuery &query)
{
    return query.lastError().nativeErrorCode().isEmpty();
}

bool bindAndRun(QSqlQuery &query, const QVariantList &params)
{
    for (int i = 0; i < params.size(); ++i)
        query.bindValue(i, params.at(i));
    return query.exec();
}

// Statements that return no rows, prepared once per connection and text and
// run again with new values. A statement the connection has dropped (closed
// and opened again) is prepared anew.
struct CachedStatement {
    const QSqlDriver *driver = nullptr;
    QSqlQuery query;
    bool busy = false; // a CachedQuery is reading it
    // The columns of its last run (a run checks them again: a statement
    // prepared anew after a change of the schema may name others).
    std::shared_ptr<const CachedQuery::Layout> layout;
};
// Each statement lives on its own, so that a reading that holds one keeps it
// while other statements are added to the table (which moves its entries) or
// the connection's statements are forgotten.
thread_local QHash<QString, std::shared_ptr<CachedStatement>> t_statements;

std::shared_ptr<CachedStatement> &statementSlot(const QString &key)
{
    std::shared_ptr<CachedStatement> &slot = t_statements[key];
    if (!slot)
        slot = std::make_shared<CachedStatement>();
    return slot;
}

// The error of a statement not issued: the engine has ended the transaction
// the statement belongs to, so nothing more is written in it.
QSqlError transactionEndedError()
{
    return QSqlError(QStringLiteral("The database ended the transaction: nothing more is written"), QString(),
                     QSqlError::TransactionError);
}

bool runCached(const QSqlDatabase &db, const QString &sql, const QVariantList &params, QVariant *insertId,
               QSqlError &error, int *rowsAffected = nullptr)
{
    if (qv::transactionLost(db)) {
        error = transactionEndedError();
        return false;
    }
    const QSqlDriver *driver = db.driver();
    const QString key = db.connectionName() + QLatin1Char('\n') + sql;
    const std::shared_ptr<CachedStatement> held = statementSlot(key);
    CachedStatement &c = *held;
    bool prepared = false;
    if (c.driver != driver || !c.query.driver()) {
        c.driver = driver;
        c.query = QSqlQuery(db);
        if (!c.query.prepare(qv::sqlFor(db, sql))) {
            error = c.query.lastError();
            t_statements.remove(key);
            return false;
        }
        prepared = true;
    }
    bool ok = bindAndRun(c.query, params);
    if (!ok && !prepared && released(c.query)) {
        // The connection has released the statement: prepare it again once.
        c.query = QSqlQuery(db);
        ok = c.query.prepare(qv::sqlFor(db, sql)) && bindAndRun(c.query, params);
    }
    if (!ok) {
        error = c.query.lastError();
        t_statements.remove(key);
        return false;
    }
    if (insertId)
        *insertId = c.query.lastInsertId();
    if (rowsAffected)
        *rowsAffected = c.query.numRowsAffected();
    c.query.finish();
    return true;
}

} // namespace

// The columns of a statement's rows: their names, an index by lower-case
// name, and the names the readers give by literals, each looked up once (by
// its address, its text compared).
struct CachedQuery::Layout {
    QStringList names;
    QHash<QString, int> index;
    mutable QHash<const char *, std::pair<QByteArray, int>> named;

    bool matches(const QSqlRecord &rec) const
    {
        if (names.size() != rec.count())
            return false;
        for (int i = 0; i < rec.count(); ++i)
            if (names.at(i) != rec.fieldName(i))
                return false;
        return true;
    }
    int find(const char *name) const
    {
        const auto known = named.constFind(name);
        if (known != named.constEnd() && known->first == name)
            return known->second;
        const int column = index.value(QString::fromLatin1(name).toLower(), -1);
        named.insert(name, {QByteArray(name), column});
        return column;
    }
    static std::shared_ptr<const Layout> of(const QSqlRecord &rec)
    {
        auto layout = std::make_shared<Layout>();
        for (int i = 0; i < rec.count(); ++i) {
            const QString field = rec.fieldName(i);
            layout->names.append(field);
            const QString key = field.toLower();
            if (!layout->index.contains(key))
                layout->index.insert(key, i); // the first of equal names, as the record finds it
        }
        return layout;
    }
};

bool Exec(QSqlQuery &query, const QString &sql, const QVariantList &params, bool showError)
{
    // One SQL text for every engine; the session's dialect gets its own form.
    bool ok = query.prepare(sqlFor(query, sql));
    if (ok)
        ok = bindAndRun(query, params);
    if (!ok && showError)
        ShowDbError(query.lastError());
    return ok;
}

bool Exec(const QSqlDatabase &db, const QString &sql, const QVariantList &params, bool showError)
{
    QSqlError error;
    if (runCached(db, sql, params, nullptr, error))
        return true;
    if (showError)
        ShowDbError(error);
    return false;
}

bool Exec(const QSqlDatabase &db, const QString &sql, const QVariantList &params, int &rowsAffected, bool showError)
{
    QSqlError error;
    rowsAffected = -1;
    if (runCached(db, sql, params, nullptr, error, &rowsAffected))
        return true;
    if (showError)
        ShowDbError(error);
    return false;
}

int InsertGetId(const QSqlDatabase &db, const QString &sql, const QVariantList &params)
{
    QSqlError error;
    QVariant id;
    if (!runCached(db, sql, params, &id, error)) {
        ShowDbError(error);
        return -1;
    }
    return id.isValid() ? id.toInt() : -1;
}

CachedQuery::CachedQuery(const QSqlDatabase &db, const QString &sql, const QVariantList &params, bool showError)
{
    const QSqlDriver *driver = db.driver();
    const QString key = db.connectionName() + QLatin1Char('\n') + sql;
    const std::shared_ptr<CachedStatement> held = statementSlot(key);
    CachedStatement &c = *held;
    if (c.busy) {
        // The same text is being read further up: this reading gets its own query.
        m_own = std::make_unique<QSqlQuery>(db);
        m_query = m_own.get();
        m_query->setForwardOnly(true);
        m_ok = m_query->prepare(qv::sqlFor(db, sql)) && bindAndRun(*m_query, params);
    } else {
        bool prepared = false;
        if (c.driver != driver || !c.query.driver()) {
            c.driver = driver;
            c.query = QSqlQuery(db);
            c.query.setForwardOnly(true);
            prepared = c.query.prepare(qv::sqlFor(db, sql));
            m_ok = prepared;
        } else {
            m_ok = true;
        }
        m_ok = m_ok && bindAndRun(c.query, params);
        if (!m_ok && !prepared && released(c.query)) {
            // The connection has released the statement: prepare it again once.
            c.query = QSqlQuery(db);
            c.query.setForwardOnly(true);
            m_ok = c.query.prepare(qv::sqlFor(db, sql)) && bindAndRun(c.query, params);
        }
        m_query = &c.query;
        if (m_ok) {
            c.busy = true;
            m_busy = &c.busy;
            m_statement = held;
        }
    }
    if (!m_ok) {
        const QSqlError error = m_query->lastError();
        if (!m_own)
            t_statements.remove(key);
        m_query = nullptr;
        if (showError)
            ShowDbError(error);
    }
}

CachedQuery::~CachedQuery()
{
    if (m_query)
        m_query->finish();
    if (m_busy)
        *m_busy = false;
}

bool CachedQuery::next() { return m_query && m_query->next(); }
QVariant CachedQuery::value(int i) const { return m_query ? m_query->value(i) : QVariant(); }
bool CachedQuery::isNull(int i) const { return !m_query || m_query->isNull(i); }
QSqlRecord CachedQuery::record() const { return m_query ? m_query->record() : QSqlRecord(); }

int CachedQuery::column(const char *name) const
{
    if (!m_query)
        return -1;
    if (!m_layout) {
        // Once per run: the columns of the statement's last run serve while
        // they are the same.
        const QSqlRecord rec = m_query->record();
        auto *statement = static_cast<CachedStatement *>(m_statement.get());
        std::shared_ptr<const Layout> known = statement ? statement->layout : nullptr;
        if (!known || !known->matches(rec)) {
            known = Layout::of(rec);
            if (statement)
                statement->layout = known;
        }
        m_layout = std::move(known);
    }
    return m_layout->find(name);
}

int Row::column(const char *name) const
{
    if (m_query)
        return m_query->column(name);
    // A record: the index of one of the last layouts read serves while its
    // columns are the same (records of a few tables are read in turn); a
    // record of other columns gets an index of its own.
    constexpr int kLayouts = 4;
    thread_local std::array<std::shared_ptr<const CachedQuery::Layout>, kLayouts> last;
    if (!m_index) {
        int found = 0;
        while (found < kLayouts && !(last[found] && last[found]->matches(*m_rec)))
            ++found;
        std::shared_ptr<const CachedQuery::Layout> layout =
            found < kLayouts ? last[found] : CachedQuery::Layout::of(*m_rec);
        // the most recent first
        for (int i = std::min(found, kLayouts - 1); i > 0; --i)
            last[i] = last[i - 1];
        last[0] = layout;
        m_index = std::move(layout);
    }
    return m_index->find(name);
}

namespace {

// The offers' kept rows by connection and offer; a table past this size
// starts again (a program reads a few offers between its changes).
constexpr int kMostMemos = 64;
thread_local QHash<QString, OfferRowsMemo> t_offerMemos;

} // namespace

void ForgetStatements(const QString &connectionName)
{
    const QString prefix = connectionName + QLatin1Char('\n');
    for (auto it = t_statements.begin(); it != t_statements.end();)
        it = it.key().startsWith(prefix) ? t_statements.erase(it) : std::next(it);
    for (auto it = t_offerMemos.begin(); it != t_offerMemos.end();)
        it = it.key().startsWith(prefix) ? t_offerMemos.erase(it) : std::next(it);
}

QString ChangeState(const QSqlDatabase &db) { return qv::DatabaseChangeState(db); }

OfferRowsMemo *OfferMemo(const QSqlDatabase &db, int idOffer, const QString &state)
{
    if (state.isEmpty())
        return nullptr;
    const QString key = db.connectionName() + QLatin1Char('\n') + QString::number(idOffer);
    auto it = t_offerMemos.find(key);
    if (it == t_offerMemos.end()) {
        if (t_offerMemos.size() >= kMostMemos)
            t_offerMemos.clear();
        it = t_offerMemos.insert(key, OfferRowsMemo());
    }
    if (it->state != state) {
        *it = OfferRowsMemo();
        it->state = state;
    }
    return &*it;
}

Transaction::Transaction(QSqlDatabase &db) : m_scope(db, true)
{
    if (m_scope.owns() && db.driverName() != QLatin1String("QSQLITE")) {
        QSqlQuery q(db);
        q.exec(qv::sqlFor(q, QStringLiteral("SET TRANSACTION ISOLATION LEVEL READ COMMITTED")));
    }
}

Transaction::~Transaction() = default;

bool Transaction::commit() { return m_scope.commit(); }

void Transaction::rollback() { m_scope.rollback(); }

} // namespace qv::offerdb

namespace qv {

QString UnitEnvironment::storedTextOf(int id) const
{
    if (text) {
        const QString t = text(id);
        if (!t.isEmpty())
            return t;
    }
    CLanguage &language = InterfaceLanguage();
    if (language.IsOpen()) {
        const QString t = language.GetText(id);
        if (!t.trimmed().isEmpty())
            return t;
    }
    return QString();
}

QString UnitEnvironment::textOf(int id) const
{
    const QString t = storedTextOf(id);
    return t.isEmpty() ? QStringLiteral("[%1]").arg(id) : t;
}

QString OfferText(int id)
{
    return UnitEnvironment().textOf(id);
}

UnitEnvironment UnitEnvironment::fromSettings()
{
    UnitEnvironment env;
    env.userName = GetProfileString(QStringLiteral("Options"), QStringLiteral("UserName"));
    // The user's agency: the one the user's settings name, else the one the
    // installation's configuration gives its users, else none ("0000").
    env.agenzia = GetProfileString(QStringLiteral("Options"), QStringLiteral("AGENZIA"));
    if (env.agenzia.isEmpty())
        env.agenzia = GetOptionText(QStringLiteral("AGENZIA")).trimmed();
    if (env.agenzia.isEmpty())
        env.agenzia = QStringLiteral("0000");
    // The user's code likewise: the user's settings, else the installation's
    // configuration, else none (-1).
    env.idUtente = GetProfileInt(QStringLiteral("OPTIONS"), QStringLiteral("IDUTENTE"), -1);
    if (env.idUtente == -1) {
        bool ok = false;
        const int configured = GetOptionText(QStringLiteral("IDUTENTE")).trimmed().toInt(&ok);
        if (ok && configured > 0)
            env.idUtente = configured;
    }
    env.profileIdValuta = GetProfileInt(QStringLiteral("Options"), QStringLiteral("IDVALUTA"), -1);
    env.profileEcodesign = GetProfileInt(QStringLiteral("Options"), QStringLiteral("ECODESIGN"), 0);
    const QString internalKey = GetOptionText(QStringLiteral("USOINTERNO"));
    env.internalUse = !internalKey.isEmpty() && GetProfileInt(QStringLiteral("Options"), internalKey, 0) != 0;
    env.exever = env.przver = env.mchver = QStringLiteral(QV_VERSION_STRING);
    return env;
}

} // namespace qv
