// What the start-up checks before the program runs on an installation: the
// messages it stops with and the tables and columns of each database.

#include "app/CTAApp.h"

#include "core/Language.h"
#include "core/SqlDialect.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "platform/Settings.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>
#include <optional>

namespace qv {
QStringList databaseSchema(const QString &name); // made by the build from data/schema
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

// A table name folded as the engine matches names: SQLite ignores the case of
// ASCII letters only; PostgreSQL meets the lower-case name the translation
// quotes.
QString tableKey(const QString &name, qv::SqlDialect dialect)
{
    if (dialect == qv::SqlDialect::PostgreSQL)
        return name.toLower();
    QString key = name;
    for (QChar &c : key)
        if (c.unicode() >= 'a' && c.unicode() <= 'z')
            c = QChar(c.unicode() - 'a' + 'A');
    return key;
}

// The columns (in capitals) of every table and view a plain statement of the
// connection reaches, by tableKey, read in one statement; nothing when the
// engine has no such listing or the listing failed. A table the listing
// leaves out (one the session may not read, say) is not taken as missing:
// the caller asks the table itself.
std::optional<QHash<QString, QSet<QString>>> listedColumns(const QSqlDatabase &db, qv::SqlDialect dialect)
{
    QString sql;
    if (dialect == qv::SqlDialect::SQLite)
        // Hidden columns of virtual tables are left out, as "SELECT *" leaves them.
        sql = QStringLiteral("SELECT m.name, p.name FROM sqlite_master AS m JOIN pragma_table_xinfo(m.name) AS p "
                             "WHERE m.type IN ('table', 'view') AND p.hidden <> 1");
    else if (dialect == qv::SqlDialect::PostgreSQL)
        // The relations the search path finds first, as an unqualified name
        // finds them, and only those the session may read.
        sql = QStringLiteral("SELECT c.relname, a.attname FROM pg_catalog.pg_class AS c "
                             "JOIN pg_catalog.pg_attribute AS a ON a.attrelid = c.oid "
                             "WHERE c.relkind IN ('r', 'v', 'm', 'f', 'p') AND a.attnum > 0 AND NOT a.attisdropped "
                             "AND pg_catalog.pg_table_is_visible(c.oid) "
                             "AND pg_catalog.has_table_privilege(c.oid, 'SELECT')");
    else
        return std::nullopt;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(qv::sqlFor(q, sql)))
        return std::nullopt;
    QHash<QString, QSet<QString>> columns;
    while (q.next())
        columns[tableKey(q.value(0).toString(), dialect)].insert(q.value(1).toString().toUpper());
    if (q.lastError().isValid())
        return std::nullopt;
    return columns;
}

// What a database lacks of its schema: "table X" and "column X.Y" entries.
QStringList missingParts(const QString &connection, const QString &schema)
{
    QStringList missing;
    QSqlDatabase db = QSqlDatabase::database(connection, false);
    if (!db.isOpen())
        return {QStringLiteral("(not open)")};
    const QSet<QString> optional = optionalTables().value(schema);
    const qv::SqlDialect dialect = qv::dialectOf(db.driver());
    const std::optional<QHash<QString, QSet<QString>>> listed = listedColumns(db, dialect);
    QString table;
    QSet<QString> columns;
    bool tableThere = false;
    const QStringList expected = qv::databaseSchema(schema);
    for (const QString &entry : expected) {
        const qsizetype bar = entry.indexOf(QLatin1Char('|'));
        const QString t = entry.left(bar);
        const QString column = entry.mid(bar + 1);
        if (t != table) {
            table = t;
            columns.clear();
            const auto found = listed ? listed->constFind(tableKey(table, dialect)) : QHash<QString, QSet<QString>>::const_iterator();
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
        }
        if (tableThere && !columns.contains(column.toUpper()))
            missing << QStringLiteral("column %1.%2").arg(table, column);
    }
    return missing;
}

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
    };
    const Db dbs[] = {
        {m_commonConnection, QStringLiteral("commoninfo"), DatabaseLocation(shared, QStringLiteral("commoninfo"))},
        {m_machinesConnection, QStringLiteral("macchine"), DatabaseLocation(mac, QStringLiteral("macchine"))},
        {m_offerConnection, QStringLiteral("offerte"), DatabaseLocation(shared, QStringLiteral("offerte"))},
        {m_templateConnection, QStringLiteral("offerte"), DatabaseLocation(tpl, QStringLiteral("template"))},
        {m_pricesConnection, QStringLiteral("prezzi"), DatabaseLocation(mac, QStringLiteral("prezzi"))},
        {m_languageConnection, QStringLiteral("language"), DatabaseLocation(shared, QStringLiteral("language"))},
    };
    for (const Db &d : dbs) {
        if (d.connection.isEmpty()) // the template database when the installation uses none
            continue;
        QStringList missing = missingParts(d.connection, d.schema);
        if (missing.isEmpty())
            continue;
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
