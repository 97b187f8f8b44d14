// What the start-up checks before the program runs on an installation: the
// messages it stops with and the tables and columns of each database.

#include "app/CTAApp.h"

#include "core/Language.h"
#include "core/SqlDialect.h"
#include "core/Transaction.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "platform/Settings.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>
#include <optional>
#include <sqlite3.h>
#include <sys/stat.h>

namespace qv {
QStringList databaseSchema(const QString &name); // made by the build from data/schema
QString databaseSchemaDigest(const QString &name); // the same, its list's digest
}

namespace {

// The text of an id in the language database of the installation, read
// without the translation instances (which are not open yet, or failed).
QString languageTableText(int id, const QString &language)
{
    const QString file = qv::folderSetting(QStringLiteral("SharedMDBPath"), QStringLiteral(".\\archivi\\"))
                         + QStringLiteral("language.db");
    if (!QFileInfo(file).isFile())
        return {};
    const QString name = QStringLiteral("qv_startup_text_") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    QString text;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(file);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (db.open()) {
            // Only a language the database has as a table is looked at.
            if (db.tables().contains(language)) {
                QSqlQuery q(db);
                q.setForwardOnly(true);
                if (q.prepare(qv::sqlFor(q, QStringLiteral("SELECT DESCR FROM %1 WHERE IDDESCR = ?").arg(qv::sqlIdentifier(language, qv::SqlDialect::SQLite))))) {
                    q.addBindValue(id);
                    if (q.exec() && q.next())
                        text = q.value(0).toString();
                }
            }
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
    return text;
}

// The tables whose absence the program handles itself (a message of its own,
// another database, or an empty list), by database.
const QHash<QString, QSet<QString>> &optionalTables()
{
    static const QHash<QString, QSet<QString>> tables{
        // Without the EC fan curves of the sizes the fan maker's library
        // selects a single EBMPAPST fan; without their noise lines the noise is 0.
        // Without the solid model's placements of sheet parts the model has no
        // sheet parts.
        {QStringLiteral("macchine"), {QStringLiteral("OPZIONI PER LIVELLO UTENTE"), QStringLiteral("LIMITI SERRANDE"),
                                      QStringLiteral("COEFFVOLT"), QStringLiteral("DATIACUSTICI"),
                                      QStringLiteral("assembly info")}},
        {QStringLiteral("offerte"), {QStringLiteral("VALUTE")}},
    };
    return tables;
}

// A table name folded as the engine matches names: PostgreSQL meets the
// lower-case name the translation quotes.
QString tableKey(const QString &name) { return name.toLower(); }

// The columns (in capitals) of every table and view a plain statement of a
// PostgreSQL session reaches, by tableKey, read in one statement; nothing
// when the listing failed. A table the listing leaves out (one the session
// may not read, say) is not taken as missing: the caller asks the table itself.
std::optional<QHash<QString, QSet<QString>>> listedServerColumns(const QSqlDatabase &db)
{
    // The relations the search path finds first, as an unqualified name
    // finds them, and only those the session may read.
    const QString sql = QStringLiteral("SELECT c.relname, a.attname FROM pg_catalog.pg_class AS c "
                                       "JOIN pg_catalog.pg_attribute AS a ON a.attrelid = c.oid "
                                       "WHERE c.relkind IN ('r', 'v', 'm', 'f', 'p') AND a.attnum > 0 AND NOT a.attisdropped "
                                       "AND pg_catalog.pg_table_is_visible(c.oid) "
                                       "AND pg_catalog.has_table_privilege(c.oid, 'SELECT')");
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(qv::sqlFor(q, sql)))
        return std::nullopt;
    QHash<QString, QSet<QString>> columns;
    while (q.next())
        columns[tableKey(q.value(0).toString())].insert(q.value(1).toString().toUpper());
    if (q.lastError().isValid())
        return std::nullopt;
    return columns;
}

// Whether an SQLite table has every one of the columns, by the engine's own
// description of the table (no statement is prepared). False when it cannot
// tell: the table is missing or a view, or a column is not there or is one
// of the row id's names, which the description finds and "SELECT *" does not.
bool sqliteTableHas(sqlite3 *handle, const QString &table, const QStringList &columns)
{
#ifdef QV_HAVE_SQLITE_COLUMN_METADATA
    if (!handle)
        return false;
    const QByteArray name = table.toUtf8();
    for (const QString &column : columns) {
        if (column.compare(QLatin1String("rowid"), Qt::CaseInsensitive) == 0
            || column.compare(QLatin1String("oid"), Qt::CaseInsensitive) == 0
            || column.compare(QLatin1String("_rowid_"), Qt::CaseInsensitive) == 0)
            return false;
        if (sqlite3_table_column_metadata(handle, nullptr, name.constData(), column.toUtf8().constData(), nullptr,
                                          nullptr, nullptr, nullptr, nullptr)
            != SQLITE_OK)
            return false;
    }
    return !columns.isEmpty();
#else
    return false;
#endif
}

// What a database lacks of its schema: "table X" and "column X.Y" entries.
// A table the quick look (the SQLite engine's description of it, the
// server's listing) does not find whole is asked itself, which decides.
QStringList missingParts(const QString &connection, const QString &schema)
{
    QStringList missing;
    QSqlDatabase db = QSqlDatabase::database(connection, false);
    if (!db.isOpen())
        return {QStringLiteral("(not open)")};
    const QSet<QString> optional = optionalTables().value(schema);
    const qv::SqlDialect dialect = qv::dialectOf(db.driver());
    sqlite3 *handle = dialect == qv::SqlDialect::SQLite ? qv::sqliteHandle(db) : nullptr;
    const std::optional<QHash<QString, QSet<QString>>> listed =
        dialect == qv::SqlDialect::PostgreSQL ? listedServerColumns(db) : std::nullopt;
    // The expected columns, table by table in the schema's order.
    QList<std::pair<QString, QStringList>> tables;
    for (const QString &entry : qv::databaseSchema(schema)) {
        const qsizetype bar = entry.indexOf(QLatin1Char('|'));
        const QString t = entry.left(bar);
        if (tables.isEmpty() || tables.last().first != t)
            tables.append({t, {}});
        tables.last().second.append(entry.mid(bar + 1));
    }
    for (const auto &[table, expected] : tables) {
        if (sqliteTableHas(handle, table, expected))
            continue;
        QSet<QString> columns;
        bool tableThere = false;
        const auto found = listed ? listed->constFind(tableKey(table)) : QHash<QString, QSet<QString>>::const_iterator();
        if (listed && found != listed->constEnd()) {
            tableThere = true;
            columns = found.value();
        } else {
            QSqlQuery q(db);
            q.setForwardOnly(true);
            tableThere = q.exec(qv::sqlFor(q, QStringLiteral("SELECT * FROM [%1] WHERE 1 = 0").arg(table)));
            if (tableThere) {
                const QSqlRecord r = q.record();
                for (int i = 0; i < r.count(); ++i)
                    columns.insert(r.fieldName(i).toUpper());
            } else if (!optional.contains(table)) {
                missing << QStringLiteral("table %1").arg(table);
            }
        }
        if (tableThere)
            for (const QString &column : expected)
                if (!columns.contains(column.toUpper()))
                    missing << QStringLiteral("column %1.%2").arg(table, column);
    }
    return missing;
}

// The state of an SQLite database file that a finished schema check vouches
// for, as text: the file (its path, device, inode, size and time of last
// change to the nanosecond), the schema cookie the engine reads in it (every
// change of a table, a column or a view changes it, also one still in the
// write-ahead log) and what this program reads of that schema. Empty where
// nothing may be vouched for: a server's database, a file the engine does not
// name, one changed within the last two seconds (a change in the same tick of
// the file system's clock would not show in its time).
QString schemaStamp(const QSqlDatabase &db, const QString &schema)
{
    if (qv::dialectOf(db.driver()) != qv::SqlDialect::SQLite)
        return {};
    sqlite3 *handle = qv::sqliteHandle(db);
    const char *name = handle ? sqlite3_db_filename(handle, "main") : nullptr;
    if (!name || !*name)
        return {};
    struct stat st {};
    if (::stat(name, &st) != 0 || !S_ISREG(st.st_mode))
        return {};
    const qint64 changedMs = qint64(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000;
    if (QDateTime::currentMSecsSinceEpoch() - changedMs < 2000)
        return {};
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(qv::sqlFor(q, QStringLiteral("PRAGMA schema_version"))) || !q.next())
        return {};
    const qint64 cookie = q.value(0).toLongLong();
    q.finish();
    QCryptographicHash expected(QCryptographicHash::Sha256);
    expected.addData(QByteArrayLiteral(QV_VERSION_STRING "\n"));
    expected.addData(qv::databaseSchemaDigest(schema).toLatin1());
    QStringList optional(optionalTables().value(schema).cbegin(), optionalTables().value(schema).cend());
    optional.sort();
    expected.addData(optional.join(QLatin1Char('|')).toUtf8());
    return QStringLiteral("%1|%2|%3|%4|%5.%6|%7|%8")
        .arg(QFile::decodeName(name))
        .arg(quint64(st.st_dev))
        .arg(quint64(st.st_ino))
        .arg(qint64(st.st_size))
        .arg(qint64(st.st_mtim.tv_sec))
        .arg(qint64(st.st_mtim.tv_nsec), 9, 10, QLatin1Char('0'))
        .arg(cookie)
        .arg(QString::fromLatin1(expected.result().toHex()));
}

const QString kSchemaChecks = QStringLiteral("SchemaChecks");

} // namespace

QString qv::StartupText(int id, const QString &english, const QString &italian)
{
    const QString language =
        qv::GetProfileString(QStringLiteral("Options"), QStringLiteral("Language"), QStringLiteral("Italiano"));
    QString text = InterfaceLanguage().IsOpen() ? InterfaceText(id) : languageTableText(id, language);
    if (text.trimmed().isEmpty())
        text = language == QLatin1String("Italiano") || language.isEmpty() ? italian : english;
    return text;
}

bool CCTAApp::CheckDatabaseSchemas()
{
    const QString shared = qv::folderSetting(QStringLiteral("SharedMDBPath"), QStringLiteral(".\\archivi\\"));
    const QString mac = qv::folderSetting(QStringLiteral("SharedMDBPathMac"), QStringLiteral(".\\archivi\\"));
    const QString tpl = qv::folderSetting(QStringLiteral("TemplatePath"), QStringLiteral(".\\archivi\\"));
    struct Db {
        QString connection;
        QString schema;
        QString location;
        QString role;
    };
    const Db dbs[] = {
        {m_commonConnection, QStringLiteral("commoninfo"), DatabaseLocation(shared, QStringLiteral("commoninfo")), QStringLiteral("commoninfo")},
        {m_machinesConnection, QStringLiteral("macchine"), DatabaseLocation(mac, QStringLiteral("macchine")), QStringLiteral("macchine")},
        {m_offerConnection, QStringLiteral("offerte"), DatabaseLocation(shared, QStringLiteral("offerte")), QStringLiteral("offerte")},
        {m_templateConnection, QStringLiteral("offerte"), DatabaseLocation(tpl, QStringLiteral("template")), QStringLiteral("template")},
        {m_pricesConnection, QStringLiteral("prezzi"), DatabaseLocation(mac, QStringLiteral("prezzi")), QStringLiteral("prezzi")},
        {m_languageConnection, QStringLiteral("language"), DatabaseLocation(shared, QStringLiteral("language")), QStringLiteral("language")},
    };
    m_schemasChecked.clear();
    for (const Db &d : dbs) {
        if (d.connection.isEmpty()) // the template database when the installation uses none
            continue;
        // A database file in the state the last check found whole (stamped
        // in the user's settings) is whole; any change to it, or another
        // file in its place, is checked again.
        const QSqlDatabase db = QSqlDatabase::database(d.connection, false);
        const QString stamp = db.isOpen() ? schemaStamp(db, d.schema) : QString();
        if (!stamp.isEmpty() && qv::GetProfileString(kSchemaChecks, d.role) == stamp)
            continue;
        m_schemasChecked << d.role;
        QStringList missing = missingParts(d.connection, d.schema);
        if (missing.isEmpty()) {
            if (!stamp.isEmpty())
                qv::WriteProfileString(kSchemaChecks, d.role, stamp);
            continue;
        }
        constexpr int kShown = 12;
        if (missing.size() > kShown) {
            const qsizetype more = missing.size() - kShown;
            missing = missing.mid(0, kShown);
            missing << QStringLiteral("... (%1 more)").arg(more);
        }
        qv::MessageBox(qv::StartupText(190304,
                                       QStringLiteral("The database %1 lacks what the program reads:\n%2\nProgram stops now."),
                                       QStringLiteral("Nell'archivio %1 manca quanto il programma legge:\n%2\nIl programma termina."))
                           .arg(QDir::toNativeSeparators(d.location), missing.join(QLatin1Char('\n'))),
                       qv::applicationTitle(), MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    return true;
}
