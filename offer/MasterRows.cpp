#include "offer/MasterRows.h"

#include "core/SqlDialect.h"
#include "sections/framework/SectAccessoriesUnit.h"

#include <QHash>
#include <QMutex>
#include <QSqlQuery>

#include <atomic>

namespace qv {

namespace {

struct Kept {
    QString stamp;
    QHash<QString, QList<QSqlRecord>> rows;
};

QMutex &keptMutex()
{
    static QMutex mutex;
    return mutex;
}

// The kept rows by connection.
QHash<QString, Kept> &kept()
{
    static QHash<QString, Kept> byConnection;
    return byConnection;
}

std::atomic<int> &readings()
{
    static std::atomic<int> n{0};
    return n;
}

QString keyOf(const QString &statement, const QVariantList &values)
{
    QString key = statement;
    for (const QVariant &v : values)
        key += QLatin1Char('\n') + QString::number(v.typeId()) + QLatin1Char(':') + v.toString();
    return key;
}

// The statement's rows read from the database, its values bound in turn.
bool readRows(const QSqlDatabase &db, const QString &statement, const QVariantList &values, QList<QSqlRecord> &rows)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(sqlFor(q, statement)))
        return false;
    for (const QVariant &v : values)
        q.addBindValue(v);
    if (!q.exec())
        return false;
    rows.clear();
    while (q.next())
        rows.append(q.record());
    return true;
}

} // namespace

bool masterRows(const QSqlDatabase &db, const QString &statement, const QVariantList &values, QList<QSqlRecord> &rows)
{
    if (!db.isOpen())
        return false;
    const QString stamp = sectDbStamp(db);
    const QString key = keyOf(statement, values);
    {
        QMutexLocker lock(&keptMutex());
        Kept &k = kept()[db.connectionName()];
        if (k.stamp != stamp) {
            k.rows.clear();
            k.stamp = stamp;
        }
        const auto known = k.rows.constFind(key);
        if (known != k.rows.constEnd()) {
            rows = *known;
            return true;
        }
    }
    QList<QSqlRecord> read;
    if (!readRows(db, statement, values, read))
        return false;
    ++readings();
    rows = read;
    QMutexLocker lock(&keptMutex());
    Kept &k = kept()[db.connectionName()];
    if (k.stamp == stamp)
        k.rows.insert(key, read);
    return true;
}

bool masterRowsOnFile(const QSqlDatabase &db, const QString &statement, const QVariantList &values,
                      QList<QSqlRecord> &rows)
{
    if (db.driverName() == QLatin1String("QSQLITE"))
        return masterRows(db, statement, values, rows);
    if (!db.isOpen())
        return false;
    QList<QSqlRecord> read;
    if (!readRows(db, statement, values, read))
        return false;
    rows = read;
    return true;
}

int masterRowsReadings() { return readings(); }

} // namespace qv
