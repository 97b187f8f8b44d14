#pragma once
// Statement helpers of the offer database functions: bound statements, the
// error display and value reading with NULL tests.

#include "core/Transaction.h"
#include "offer/TextCut.h"

#include <QHash>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <memory>


namespace qv::offerdb {

// Reports a failure of the database (ReportDbFailure): its text goes to the
// log, the user reads what it means.
void ShowDbError(const QSqlError &error);

// Prepares and runs a statement with bound values; shows the error and
// returns false on failure.
bool Exec(QSqlQuery &query, const QString &sql, const QVariantList &params = {}, bool showError = true);
// The same for a statement that returns no rows: prepared once per
// connection and statement text and reused.
bool Exec(const QSqlDatabase &db, const QString &sql, const QVariantList &params = {}, bool showError = true);
// The same, giving the number of rows the statement changed.
bool Exec(const QSqlDatabase &db, const QString &sql, const QVariantList &params, int &rowsAffected,
          bool showError = true);
// Runs an INSERT and returns the key of the new row, -1 on failure (shown).
int InsertGetId(const QSqlDatabase &db, const QString &sql, const QVariantList &params);
// A query that returns rows, prepared once per connection and text like the
// statements above and run with the values; it reads forward only and is
// reset when the object goes. A reading of a text already being read gets a
// query of its own. Shows the error when it fails (ok() false).
class CachedQuery {
public:
    CachedQuery(const QSqlDatabase &db, const QString &sql, const QVariantList &params = {}, bool showError = true);
    ~CachedQuery();
    CachedQuery(const CachedQuery &) = delete;
    CachedQuery &operator=(const CachedQuery &) = delete;
    bool ok() const { return m_ok; }
    bool next();
    QVariant value(int i) const;
    bool isNull(int i) const;
    QSqlRecord record() const;
    // The position of a column by name (case-insensitive, the first of equal
    // names), -1 when the statement has none. The statement's columns are
    // indexed once per run and the names a reader gives by literals once per
    // column layout, not per row.
    int column(const char *name) const;

    struct Layout;

private:
    QSqlQuery *m_query = nullptr;
    mutable std::shared_ptr<const Layout> m_layout; // the columns of this run, once asked
    std::unique_ptr<QSqlQuery> m_own;
    bool *m_busy = nullptr;
    std::shared_ptr<void> m_statement; // the kept statement read, held while reading
    bool m_ok = false;
};
// Drops the statements kept for a connection (before it is closed for good),
// and the rows kept for it (OfferRowsMemo).
void ForgetStatements(const QString &connectionName);

// What the database behind an SQLite connection on file is now: the
// connection, the file's stamp, the count of the changes other connections
// committed (its data version), of the rows this connection changed and of
// the schema's changes. Two equal states read the same rows. Empty where no
// such state is known (another engine, a database without a file): what is
// read there is read at each use.
QString ChangeState(const QSqlDatabase &db);

// Rows of a connection kept while its ChangeState stays the same (the
// header and unit list of an offer, read once for all its units; the unit
// rows once a second unit of the offer is read, as a print of all its units
// reads them in turn).
struct OfferRowsMemo {
    QString state;
    QSqlRecord header;
    bool hasHeader = false;
    QVariantList unitList; // the list's rows, four values each
    bool hasUnitList = false;
    int firstUnitRead = -1; // the unit row read alone under this state
    QHash<int, QSqlRecord> unitRows; // by IDOfferRighe
    bool hasUnitRows = false;
    // The rows of the units' lists (sections, extras) read with the unit
    // rows: by statement, then by IDOfferRighe.
    QHash<QString, QHash<int, QList<QVariantList>>> unitLists;
};
// The memo of the connection's offer idOffer for the state (emptied when the
// state differs from the one it was kept for); nullptr for an empty state.
OfferRowsMemo *OfferMemo(const QSqlDatabase &db, int idOffer, const QString &state);

// A transaction that rolls back unless committed. On SQLite it takes the
// write lock at once, so that keys and numbers read inside it stay valid.
// Inside a transaction already open on the connection it joins that one:
// its commit leaves the outer transaction open, its rollback makes the
// outer one roll back.
class Transaction {
public:
    explicit Transaction(QSqlDatabase &db);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;
    bool started() const { return m_scope.active(); }
    bool commit();
    void rollback();

private:
    qv::TransactionScope m_scope;
};

// Text cut to n characters (never inside a surrogate pair).
inline QString Cut(const QString &text, int n) { return qv::CutText(text, n); }

// A column by name of the current row, of a record or of a reading's
// current row (read in place: no record is copied per row). The names are
// resolved through an index of the columns built once per column layout (a
// unit row has some 140 columns; the record's own search by name compares
// them one by one).
struct Row {
    Row(const QSqlRecord &record) : m_rec(&record) {}
    Row(const CachedQuery &query) : m_query(&query) {}
    int column(const char *name) const;
    bool isNull(const char *name) const
    {
        const int c = column(name);
        return c < 0 || (m_query ? m_query->isNull(c) : m_rec->isNull(c));
    }
    QVariant v(const char *name) const
    {
        const int c = column(name);
        return c < 0 ? QVariant() : (m_query ? m_query->value(c) : m_rec->value(c));
    }
    int i(const char *name) const { return v(name).toInt(); }
    qint16 i16(const char *name) const { return qint16(v(name).toInt()); }
    double d(const char *name) const { return v(name).toDouble(); }
    QString s(const char *name, int max) const { return qv::CutText(v(name).toString(), max); }

private:
    const QSqlRecord *m_rec = nullptr;
    const CachedQuery *m_query = nullptr;
    mutable std::shared_ptr<const CachedQuery::Layout> m_index;
};

} // namespace qv::offerdb
