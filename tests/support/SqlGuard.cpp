#include "support/SqlGuard.h"

#include "core/SqlDialect.h"

#include <QtGlobal>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace qv::test {
namespace {

int traceStatement(unsigned type, void *, void *, void *text)
{
    if (type != SQLITE_TRACE_STMT || !text)
        return 0;
    const char *sql = static_cast<const char *>(text);
    // A trigger's statements are announced as comments: only the statement itself counts.
    if (sql[0] == '-' && sql[1] == '-')
        return 0;
    checkSqlStatement(QStringLiteral("SQLite"), QString::fromUtf8(sql));
    return 0;
}

int guardConnection(sqlite3 *db, const char **, const sqlite3_api_routines *)
{
    sqlite3_trace_v2(db, SQLITE_TRACE_STMT, traceStatement, nullptr);
    return SQLITE_OK;
}

QtMessageHandler g_previousHandler = nullptr;

// The PostgreSQL driver streams a forward-only result row by row; a statement
// run on the same connection before the result is read to its end drops the
// rest of it, and the driver only says so in a warning.
void guardMessages(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtWarningMsg && text.contains(QLatin1String("Query results lost")))
        ADD_FAILURE() << "A forward-only query was still being read when another statement ran on its connection: "
                         "on a database server the rest of its rows is lost. Read its rows to the end first, or do "
                         "not make that query forward only. ("
                      << text.toStdString() << ")";
    if (g_previousHandler)
        g_previousHandler(type, context, text);
}

} // namespace

void installSqlGuard()
{
    sqlite3_auto_extension(reinterpret_cast<void (*)(void)>(guardConnection));
    g_previousHandler = qInstallMessageHandler(guardMessages);
}

QString untranslatedSqlMessage(const QString &engine, const QString &statement, const QString &construct)
{
    return QStringLiteral(
               "Untranslated SQL reached the %1 engine (%2):\n    %3\n"
               "Every statement of the program runs through the session's translation, with its values bound as "
               "\"?\": CDBCmdBase::OpenQuery / ExecuteSQL / ExecuteGetMaxId, qv::offerdb::Exec / CachedQuery, or "
               "query.prepare(qv::sqlFor(query, sql)) / query.exec(qv::sqlFor(query, sql)) (core/SqlDialect.h). "
               "Keys of new rows come back from ExecuteGetMaxId or InsertGetId (RETURNING), never from rowid or "
               "MAX(); rows are ordered by a column of their own, not by rowid; INSERT OR REPLACE becomes DELETE and "
               "INSERT in the save's transaction; LIMIT goes with an ORDER BY.")
        .arg(engine, construct, statement.trimmed());
}

bool checkSqlStatement(const QString &engine, const QString &statement)
{
    const QString construct = qv::untranslatedSqlConstruct(statement);
    if (construct.isEmpty())
        return true;
    ADD_FAILURE() << untranslatedSqlMessage(engine, statement, construct).toStdString();
    return false;
}

} // namespace qv::test
