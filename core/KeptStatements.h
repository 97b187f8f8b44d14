#pragma once
// Statements kept prepared for reuse, per connection and per translated
// statement text. A statement the program runs again and again (a master
// row by its key, a section's stored choices) is prepared once on its
// connection and run again with new bound values: the engine parses and
// plans it once. Values are always bound; the text is translated for the
// connection's engine (core/SqlDialect.h) before it is kept.
//
// The kept statements of a connection go when the connection is closed
// through its data source (CDataSource::Close) or by ForgetKeptStatements;
// one whose connection was closed and opened again under the same name is
// prepared anew. A change of the schema does not need them dropped: SQLite
// prepares a statement again by itself when the schema it was prepared on
// changed, PostgreSQL plans it again. Statements are kept per thread (a
// connection belongs to its thread).

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

#include <memory>

namespace qv {

// A reading of a kept statement: prepared (or taken from those kept), bound
// and run; its rows are read forward only while the object lives, and the
// statement is reset when it goes. A reading of a text already being read
// further up gets a statement of its own.
class KeptQuery {
public:
    KeptQuery(const QSqlDatabase &db, const QString &sql, const QVariantList &values = {});
    ~KeptQuery();
    KeptQuery(const KeptQuery &) = delete;
    KeptQuery &operator=(const KeptQuery &) = delete;

    // The statement ran.
    bool ok() const { return m_ok; }
    // The statement, positioned as the reading left it (its error when it failed).
    QSqlQuery &query() { return *m_query; }

    // One kept statement (the table of kept statements holds them).
    struct Slot;

private:
    std::shared_ptr<Slot> m_slot;
    std::unique_ptr<QSqlQuery> m_own;
    QSqlQuery *m_query = nullptr;
    bool m_ok = false;
};

// Drops the statements kept for a connection (before it is closed).
void ForgetKeptStatements(const QString &connectionName);
// Statements prepared by KeptQuery since the start (a reading answered by a
// kept statement does not count).
int KeptStatementsPrepared();

// What the database behind an SQLite connection on file is now: the
// connection, the file's count of its commits and of its schema's changes
// (read from its header, without its lock; in WAL mode its data version),
// and the count of the rows this connection changed. Two equal states read
// the same rows: a read kept with its state serves while the state stays.
// Empty where no such state is known (another engine, a database without a
// file): what is read there is read at each use.
QString DatabaseChangeState(const QSqlDatabase &db);

} // namespace qv
