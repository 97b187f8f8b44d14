#pragma once
// Statement helpers of the offer database functions: bound statements, the
// error display and value reading with NULL tests.

#include "core/Transaction.h"
#include "offer/TextCut.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <QVariantList>

namespace qv::offerdb {

// Shows the database's error text to the user.
void ShowDbError(const QSqlError &error);

// Prepares and runs a statement with bound values; shows the error and
// returns false on failure.
bool Exec(QSqlQuery &query, const QString &sql, const QVariantList &params = {}, bool showError = true);
bool Exec(const QSqlDatabase &db, const QString &sql, const QVariantList &params = {}, bool showError = true);
// Runs an INSERT and returns the key of the new row, -1 on failure.
int InsertGetId(const QSqlDatabase &db, const QString &sql, const QVariantList &params);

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

// A column by name of the current row.
struct Row {
    const QSqlRecord &rec;
    bool isNull(const char *name) const { return rec.isNull(QLatin1String(name)); }
    QVariant v(const char *name) const { return rec.value(QLatin1String(name)); }
    int i(const char *name) const { return v(name).toInt(); }
    qint16 i16(const char *name) const { return qint16(v(name).toInt()); }
    double d(const char *name) const { return v(name).toDouble(); }
    QString s(const char *name, int max) const { return qv::CutText(v(name).toString(), max); }
};

} // namespace qv::offerdb
