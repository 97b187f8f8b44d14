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
    // By statement, then by its values.
    QHash<QString, QHash<QString, QList<QSqlRecord>>> rows;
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

// A whole number's decimal digits appended to a text.
void appendDecimal(QString &text, qint64 n)
{
    char digits[24];
    char *const end = digits + sizeof digits;
    char *p = end;
    quint64 m = n < 0 ? quint64(0) - quint64(n) : quint64(n);
    do {
        *--p = char('0' + m % 10);
        m /= 10;
    } while (m != 0);
    if (n < 0)
        *--p = '-';
    text += QLatin1StringView(p, end - p);
}

// The values of a statement as a key: each value with its type (a number and
// its text are different values to the database); none, the empty key.
QString valuesKey(const QVariantList &values)
{
    QString key;
    if (values.isEmpty())
        return key;
    key.reserve(16 * values.size());
    for (const QVariant &v : values) {
        const int type = v.typeId();
        appendDecimal(key, type);
        key += QLatin1Char(':');
        if (type == QMetaType::Int)
            appendDecimal(key, v.toInt());
        else
            key += v.toString();
        key += QLatin1Char('\n');
    }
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
    // A database on a server tells nothing of its changes: its rows are kept
    // within the command that read them (the outermost SectDbStampScope), and
    // read at each use outside one.
    QString stamp = sectDbStamp(db);
    if (db.driverName() != QLatin1String("QSQLITE")) {
        const quint64 scope = sectDbScopeNumber();
        if (scope == 0) {
            QList<QSqlRecord> read;
            if (!readRows(db, statement, values, read))
                return false;
            ++readings();
            rows = read;
            return true;
        }
        stamp += QLatin1String(" command ");
        appendDecimal(stamp, qint64(scope));
    }
    const QString key = valuesKey(values);
    {
        QMutexLocker lock(&keptMutex());
        Kept &k = kept()[db.connectionName()];
        if (k.stamp != stamp) {
            k.rows.clear();
            k.stamp = stamp;
        }
        const auto ofStatement = k.rows.constFind(statement);
        if (ofStatement != k.rows.constEnd()) {
            const auto known = ofStatement->constFind(key);
            if (known != ofStatement->constEnd()) {
                rows = *known;
                return true;
            }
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
        k.rows[statement].insert(key, read);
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
