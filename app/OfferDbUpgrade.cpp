#include "app/OfferDbUpgrade.h"
#include "core/SqlDialect.h"

#include <QFileInfo>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

namespace {

QString quoted(const QString &identifier)
{
    QString s = identifier;
    s.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + s + QLatin1Char('"');
}

struct Column {
    QString name;
    QString type;
    bool notNull = false;
    QVariant defaultValue; // the default as written in the schema
    bool primaryKey = false;
};

QList<Column> columnsOf(const QSqlDatabase &db, const QString &table)
{
    QList<Column> list;
    QSqlQuery q(db);
    if (!q.exec(qv::sqlFor(q, QStringLiteral("PRAGMA table_info(%1)").arg(quoted(table)))))
        return list;
    while (q.next())
        list.append({q.value(1).toString(), q.value(2).toString(), q.value(3).toInt() != 0, q.value(4),
                     q.value(5).toInt() != 0});
    return list;
}

// name -> creating statement of the schema objects of a kind.
QList<QPair<QString, QString>> objectsOf(const QSqlDatabase &db, const QString &type)
{
    QList<QPair<QString, QString>> list;
    QSqlQuery q(db);
    q.prepare(qv::sqlFor(q, QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = ? AND name NOT LIKE 'sqlite_%' "
                                           "AND sql IS NOT NULL ORDER BY name")));
    q.addBindValue(type);
    if (q.exec())
        while (q.next())
            list.append({q.value(0).toString(), q.value(1).toString()});
    return list;
}

class Connection {
public:
    Connection(const QString &file, bool readOnly)
        : m_name(QStringLiteral("qv_upgrade_") + QUuid::createUuid().toString(QUuid::WithoutBraces))
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(file);
        if (readOnly)
            db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        m_open = QFileInfo(file).isFile() && db.open();
    }
    ~Connection()
    {
        {
            QSqlDatabase db = QSqlDatabase::database(m_name, false);
            if (db.isOpen())
                db.close();
        }
        QSqlDatabase::removeDatabase(m_name);
    }
    bool isOpen() const { return m_open; }
    QSqlDatabase db() const { return QSqlDatabase::database(m_name, false); }

private:
    QString m_name;
    bool m_open = false;
};

} // namespace

qv::OfferUpgradeResult qv::UpgradeOfferSchema(const QString &offerDatabase, const QString &referenceDatabase)
{
    OfferUpgradeResult r;
    Connection ref(referenceDatabase, true);
    if (!ref.isOpen()) {
        r.error = QStringLiteral("reference offer database cannot be opened");
        return r;
    }
    Connection offer(offerDatabase, false);
    if (!offer.isOpen()) {
        r.error = QStringLiteral("offer database cannot be opened");
        return r;
    }
    QSqlDatabase target = offer.db();
    QSqlDatabase source = ref.db();

    QHash<QString, bool> present;
    for (const auto &t : objectsOf(target, QStringLiteral("table")))
        present.insert(t.first.toUpper(), true);
    QHash<QString, bool> presentIndexes;
    for (const auto &t : objectsOf(target, QStringLiteral("index")))
        presentIndexes.insert(t.first.toUpper(), true);

    QSqlQuery q(target);
    if (!q.exec(qv::sqlFor(q, QStringLiteral("BEGIN IMMEDIATE")))) {
        r.error = q.lastError().text();
        return r;
    }
    auto fail = [&](const QString &why) {
        QSqlQuery rollback(target);
        rollback.exec(qv::sqlFor(rollback, QStringLiteral("ROLLBACK")));
        r.ok = false;
        r.error = why;
        r.changes.clear();
        return r;
    };

    for (const auto &table : objectsOf(source, QStringLiteral("table"))) {
        if (!present.contains(table.first.toUpper())) {
            if (!q.exec(qv::sqlFor(q, table.second)))
                return fail(QStringLiteral("table %1: %2").arg(table.first, q.lastError().text()));
            r.changes.append(QStringLiteral("table ") + table.first);
            continue;
        }
        QHash<QString, bool> have;
        for (const Column &c : columnsOf(target, table.first))
            have.insert(c.name.toUpper(), true);
        for (const Column &c : columnsOf(source, table.first)) {
            if (have.contains(c.name.toUpper()))
                continue;
            if (c.primaryKey)
                return fail(QStringLiteral("column %1.%2 is a key and cannot be added").arg(table.first, c.name));
            QString def = QStringLiteral("%1 %2").arg(quoted(c.name), c.type);
            if (!c.defaultValue.isNull())
                def += QStringLiteral(" DEFAULT ") + c.defaultValue.toString();
            // A new column of existing rows needs a default to be NOT NULL.
            if (c.notNull && !c.defaultValue.isNull())
                def += QStringLiteral(" NOT NULL");
            if (!q.exec(qv::sqlFor(q, QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(quoted(table.first), def))))
                return fail(QStringLiteral("column %1.%2: %3").arg(table.first, c.name, q.lastError().text()));
            r.changes.append(QStringLiteral("column %1.%2").arg(table.first, c.name));
        }
    }
    for (const auto &index : objectsOf(source, QStringLiteral("index"))) {
        if (presentIndexes.contains(index.first.toUpper()))
            continue;
        if (!q.exec(qv::sqlFor(q, index.second)))
            return fail(QStringLiteral("index %1: %2").arg(index.first, q.lastError().text()));
        r.changes.append(QStringLiteral("index ") + index.first);
    }

    // The release of the reference becomes the offer database's release.
    QSqlQuery v(source);
    QString release;
    if (v.exec(qv::sqlFor(v, QStringLiteral("SELECT VERSIONE FROM VERSIONE"))) && v.next())
        release = v.value(0).toString();
    if (!release.isEmpty()) {
        QSqlQuery ins(target);
        if (!q.exec(qv::sqlFor(q, QStringLiteral("DELETE FROM VERSIONE"))) || !ins.prepare(qv::sqlFor(ins, QStringLiteral("INSERT INTO VERSIONE (VERSIONE) VALUES (?)"))))
            return fail(q.lastError().text() + ins.lastError().text());
        ins.addBindValue(release);
        if (!ins.exec())
            return fail(ins.lastError().text());
    }
    if (!q.exec(qv::sqlFor(q, QStringLiteral("COMMIT"))))
        return fail(q.lastError().text());
    r.ok = true;
    return r;
}
