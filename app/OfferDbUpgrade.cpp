#include "app/OfferDbUpgrade.h"
#include "core/SqlDialect.h"
#include "core/SqlScript.h"
#include "core/Transaction.h"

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

// The columns of a table of the reference (SQLite): names, types, defaults, keys.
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

// The upper-case names of the columns of a table of a PostgreSQL offer
// database that meet a further condition on information_schema.columns (a
// fixed text of this file, never outside input).
QHash<QString, bool> postgresColumnsOf(const QSqlDatabase &db, const QString &table, const QString &condition)
{
    QHash<QString, bool> names;
    QSqlQuery q(db);
    q.prepare(qv::sqlFor(q, QStringLiteral("SELECT column_name FROM information_schema.columns WHERE table_schema = "
                                           "current_schema() AND lower(table_name) = lower(?)")
                                 + condition));
    q.addBindValue(table);
    if (q.exec())
        while (q.next())
            names.insert(q.value(0).toString().toUpper(), true);
    return names;
}

// The upper-case names of the columns of a table of the offer database.
QHash<QString, bool> columnNamesOf(const QSqlDatabase &db, const QString &table)
{
    QHash<QString, bool> names;
    if (qv::dialectOf(db.driver()) != qv::SqlDialect::PostgreSQL) {
        for (const Column &c : columnsOf(db, table))
            names.insert(c.name.toUpper(), true);
        return names;
    }
    return postgresColumnsOf(db, table, QString());
}

// The upper-case names of the whole-number columns of a table of a
// PostgreSQL offer database.
QHash<QString, bool> integerColumnsOf(const QSqlDatabase &db, const QString &table)
{
    return postgresColumnsOf(db, table, QStringLiteral(" AND data_type IN ('smallint', 'integer', 'bigint')"));
}

// Whether a column type of the reference holds fractions.
bool fractional(const QString &type)
{
    const QString t = type.toUpper();
    return t.contains(QLatin1String("DOUBLE")) || t.contains(QLatin1String("REAL")) || t.contains(QLatin1String("FLOAT"))
           || t.contains(QLatin1String("NUMERIC")) || t.contains(QLatin1String("DECIMAL"));
}

// name -> creating statement of the schema objects of a kind, of the reference.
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

// The upper-case names of the tables ("table") or indexes ("index") of the
// offer database, whichever engine holds it.
QHash<QString, bool> objectNamesOf(const QSqlDatabase &db, const QString &type)
{
    QHash<QString, bool> names;
    if (qv::dialectOf(db.driver()) != qv::SqlDialect::PostgreSQL) {
        for (const auto &o : objectsOf(db, type))
            names.insert(o.first.toUpper(), true);
        return names;
    }
    QSqlQuery q(db);
    const QString sql = type == QLatin1String("index")
                            ? QStringLiteral("SELECT indexname FROM pg_indexes WHERE schemaname = current_schema()")
                            : QStringLiteral("SELECT table_name FROM information_schema.tables WHERE table_schema = "
                                             "current_schema() AND table_type = 'BASE TABLE'");
    if (q.exec(qv::sqlFor(q, sql)))
        while (q.next())
            names.insert(q.value(0).toString().toUpper(), true);
    return names;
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
    Connection offer(offerDatabase, false);
    if (!offer.isOpen()) {
        r.error = QStringLiteral("offer database cannot be opened");
        return r;
    }
    QSqlDatabase target = offer.db();
    return UpgradeOfferSchema(target, referenceDatabase);
}

qv::OfferUpgradeResult qv::UpgradeOfferSchema(QSqlDatabase &target, const QString &referenceDatabase)
{
    OfferUpgradeResult r;
    Connection ref(referenceDatabase, true);
    if (!ref.isOpen()) {
        r.error = QStringLiteral("reference offer database cannot be opened");
        return r;
    }
    if (!target.isOpen()) {
        r.error = QStringLiteral("offer database cannot be opened");
        return r;
    }
    QSqlDatabase source = ref.db();
    const SqlDialect dialect = dialectOf(target.driver());
    if (dialect == SqlDialect::Other) {
        r.error = QStringLiteral("offer database engine not supported: %1").arg(target.driverName());
        return r;
    }

    const QHash<QString, bool> present = objectNamesOf(target, QStringLiteral("table"));
    const QHash<QString, bool> presentIndexes = objectNamesOf(target, QStringLiteral("index"));

    TransactionScope tx(target, true);
    if (!tx.active() || !tx.owns()) {
        r.error = target.lastError().text().isEmpty() ? QStringLiteral("no transaction can be started")
                                                      : target.lastError().text();
        return r;
    }
    QSqlQuery q(target);
    auto fail = [&](const QString &why) {
        tx.rollback();
        r.ok = false;
        r.error = why;
        r.changes.clear();
        return r;
    };
    // A statement of the reference's SQLite form, as the engine runs it.
    auto run = [&](const QString &sql) { return q.exec(ScriptStatementFor(sql, dialect)); };

    for (const auto &table : objectsOf(source, QStringLiteral("table"))) {
        if (!present.contains(table.first.toUpper())) {
            if (!run(table.second))
                return fail(QStringLiteral("table %1: %2").arg(table.first, q.lastError().text()));
            r.changes.append(QStringLiteral("table ") + table.first);
            continue;
        }
        const QHash<QString, bool> have = columnNamesOf(target, table.first);
        // A column the reference now keeps with its fractions (a figure the
        // pages show with decimals) and an older database as a whole number:
        // a server's column takes the reference's type, its values kept. A
        // SQLite file keeps the fractions in such a column as they are.
        const QHash<QString, bool> whole =
            dialect == SqlDialect::PostgreSQL ? integerColumnsOf(target, table.first) : QHash<QString, bool>();
        for (const Column &c : columnsOf(source, table.first)) {
            if (whole.contains(c.name.toUpper()) && fractional(c.type)) {
                const QString column = sqlIdentifier(c.name, dialect);
                if (!q.exec(sqlFor(target, QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 TYPE DOUBLE PRECISION "
                                                          "USING CAST(%2 AS DOUBLE PRECISION)")
                                               .arg(sqlIdentifier(table.first, dialect), column))))
                    return fail(QStringLiteral("column %1.%2: %3").arg(table.first, c.name, q.lastError().text()));
                r.changes.append(QStringLiteral("column %1.%2 DOUBLE PRECISION").arg(table.first, c.name));
                continue;
            }
            if (have.contains(c.name.toUpper()))
                continue;
            if (c.primaryKey)
                return fail(QStringLiteral("column %1.%2 is a key and cannot be added").arg(table.first, c.name));
            QString def = QStringLiteral("[%1] %2").arg(c.name, c.type);
            if (!c.defaultValue.isNull())
                def += QStringLiteral(" DEFAULT ") + c.defaultValue.toString();
            // A new column of existing rows needs a default to be NOT NULL.
            if (c.notNull && !c.defaultValue.isNull())
                def += QStringLiteral(" NOT NULL");
            if (!run(QStringLiteral("ALTER TABLE [%1] ADD COLUMN %2").arg(table.first, def)))
                return fail(QStringLiteral("column %1.%2: %3").arg(table.first, c.name, q.lastError().text()));
            r.changes.append(QStringLiteral("column %1.%2").arg(table.first, c.name));
        }
    }
    for (const auto &index : objectsOf(source, QStringLiteral("index"))) {
        if (presentIndexes.contains(index.first.toUpper()))
            continue;
        if (!run(index.second))
            return fail(QStringLiteral("index %1: %2").arg(index.first, q.lastError().text()));
        r.changes.append(QStringLiteral("index ") + index.first);
    }

    // The electric heaters' rows written with the offer's key in IDOFFER
    // take their unit row's key, as the coil tables keep it there (the rows
    // are found and removed by their section's key either way).
    const auto hasColumn = [&target](const QString &table, const QString &column) {
        return columnNamesOf(target, table).contains(column.toUpper());
    };
    if (hasColumn(QStringLiteral("SEZIONE_BATTELETTRICA"), QStringLiteral("IDOFFER"))
        && hasColumn(QStringLiteral("SEZIONE_BATTELETTRICA"), QStringLiteral("IDSEZOFFERTA"))
        && hasColumn(QStringLiteral("offerta_sezioni"), QStringLiteral("IDOfferRighe"))) {
        const QString unitRow = QStringLiteral("(SELECT s.IDOfferRighe FROM offerta_sezioni s "
                                               "WHERE s.IDSezOfferta = SEZIONE_BATTELETTRICA.IDSEZOFFERTA)");
        QSqlQuery rekey(target);
        if (!rekey.exec(sqlFor(target, QStringLiteral("UPDATE SEZIONE_BATTELETTRICA SET IDOFFER = %1 WHERE %1 IS NOT NULL AND "
                                                      "(IDOFFER IS NULL OR IDOFFER <> %1)")
                                           .arg(unitRow))))
            return fail(QStringLiteral("rows SEZIONE_BATTELETTRICA: %1").arg(rekey.lastError().text()));
        if (rekey.numRowsAffected() > 0)
            r.changes.append(QStringLiteral("rows SEZIONE_BATTELETTRICA.IDOFFER"));
    }

    // The release of the reference becomes the offer database's release.
    QSqlQuery v(source);
    QString release;
    if (v.exec(qv::sqlFor(v, QStringLiteral("SELECT VERSIONE FROM VERSIONE"))) && v.next())
        release = v.value(0).toString();
    if (!release.isEmpty()) {
        QSqlQuery ins(target);
        if (!q.exec(qv::sqlFor(q, QStringLiteral("DELETE FROM VERSIONE")))
            || !ins.prepare(qv::sqlFor(ins, QStringLiteral("INSERT INTO VERSIONE (VERSIONE) VALUES (?)"))))
            return fail(q.lastError().text() + ins.lastError().text());
        ins.addBindValue(release);
        if (!ins.exec())
            return fail(ins.lastError().text());
    }
    q.finish();
    if (!tx.commit())
        return fail(target.lastError().text().isEmpty() ? QStringLiteral("the upgrade cannot be committed")
                                                        : target.lastError().text());
    r.ok = true;
    return r;
}
