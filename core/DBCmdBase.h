#pragma once
// Database sessions of the program on Qt Sql.
//
// A data source is one open database: a SQLite file of the installation (the
// default), or a server named by a data-link file (a path containing ".udl").
// A session wrapper (CDBCmdBase and one class per database) runs queries,
// statements without rows and inserts that return their new key on it. Every
// failure is reported with ShowOleDbErrors and reported as false or -1; calls on
// a wrapper whose session never opened fail silently.
//
// SQL is written once (see core/SqlDialect.h); values from users, files or the
// network are always passed as bound parameters ("?" placeholders).

#include "core/HResult.h"
#include "core/SqlDialect.h"

#include <QList>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

// One open database, held by its owner for as long as sessions use it.
class CDataSource {
public:
    CDataSource() = default;
    ~CDataSource();
    CDataSource(const CDataSource &) = delete;
    CDataSource &operator=(const CDataSource &) = delete;

    bool IsOpen() const;
    QSqlDatabase database() const;
    QString connectionName() const { return m_connection; }
    QString driverName() const { return m_driver; }
    qv::SqlDialect dialect() const { return qv::dialectOfDriver(m_driver); }
    // Closes the database; sessions on it stop working.
    void Close();
    // Exchanges the databases of two data sources (a run that serves one
    // database in place of another puts it back the same way).
    void Swap(CDataSource &other)
    {
        m_connection.swap(other.m_connection);
        m_driver.swap(other.m_driver);
    }

private:
    friend bool OpenDataSource(const QString &, CDataSource &, const QString &, const QString &);
    QString m_connection;
    QString m_driver;
};

// Opens a data source from a database path or a data-link file. An empty
// provider means the setting Options/Provider (default "Microsoft.JET.OLEDB.4.0",
// which stands for the installation's SQLite files). A path containing ".udl"
// is a data-link text file naming a Qt Sql driver, host, port, database and
// user; its password comes from the environment (QUARVELO_PASSWORD_<NAME>, NAME
// the file's base name in capitals) or else the server client's own lookup
// (PGPASSWORD, PGPASSFILE, ~/.pgpass), never from the file or the settings, and
// the password argument is not used for it. For a SQLite file
// the password is not used. False after ShowOleDbErrors on failure.
bool OpenDataSource(const QString &path, CDataSource &dataSource, const QString &provider = QString(),
                    const QString &password = QString());

// Where a database of the installation is: the data-link file "<name>.udl"
// when the folder holds one (a regular file), else the SQLite file "<name>.db".
QString DatabaseLocation(const QString &folder, const QString &name);

// The data sources the program keeps open for the whole run.
extern CDataSource g_dsCommonInfo;
extern CDataSource g_dsMacchine;
extern CDataSource g_dsOfferte;
extern CDataSource g_dsTemplate;
extern CDataSource g_dsPrezzi;
extern CDataSource g_dsLanguage;
// Releases the data sources above (program end).
void CloseDataSources();

// The session wrapper: the session, its open flag and the command that holds
// the rows of the last query.
class CDBCmdBase {
public:
    CDBCmdBase() = default;
    virtual ~CDBCmdBase();
    CDBCmdBase(const CDBCmdBase &) = delete;
    CDBCmdBase &operator=(const CDBCmdBase &) = delete;

    // Opens the session on an open data source; sets the open flag for good.
    virtual bool OpenSession(const CDataSource &dataSource);
    bool IsOpen() const { return m_open; }

    // Runs a SELECT and stands on its first row (at the end when there is none).
    bool OpenQuery(const QString &sql, const QVariantList &params = {});
    // Runs a statement without result rows.
    bool ExecuteSQL(const QString &sql, const QVariantList &params = {});
    // Runs an INSERT and returns the key (the column) of the row it inserted,
    // read back by the same statement; -1 on failure. The table names the
    // table of the insert (as the caller writes it: "[TEST ROWS - SECTDETAILS]").
    qint32 ExecuteGetMaxId(const QString &insertSql, const QString &table, const QString &column,
                           const QVariantList &params = {});

    // Releases the rows of the last query (the engine may hold a read lock while they are open).
    void CloseQuery() { m_command = QSqlQuery(); }
    // The rows of the last query.
    bool IsEOF() const;
    bool MoveNext();
    bool MovePrev();
    bool MoveFirst();
    int GetColumnCount() const;
    QString GetColumnName(int ordinal) const;   // 1-based
    QVariant GetValue(int ordinal) const;       // 1-based, null past the end
    QVariant GetValue(const QString &name) const;
    QSqlQuery &Command() { return m_command; }

    // Transactions of the session (several statements saved as one).
    bool StartTransaction();
    bool Commit();
    bool Abort();
    bool InTransaction() const { return m_inTransaction; }

    QSqlDatabase database() const;
    qv::SqlDialect dialect() const { return m_dialect; }
    // The statement as the session's engine runs it.
    QString PrepareSql(const QString &sql) const { return qv::translateSql(sql, m_dialect); }

private:
    bool run(QSqlQuery &query, const QString &sql, const QVariantList &params);

    QString m_connection;
    qv::SqlDialect m_dialect = qv::SqlDialect::SQLite;
    bool m_open = false;
    bool m_inTransaction = false;
    bool m_ownTransaction = false; // false: joined the connection's open transaction
    QSqlQuery m_command;
};

class CDBMacchine : public CDBCmdBase {};   // machines and common-information databases
class CDBGlossario : public CDBCmdBase {};  // glossary database
class CDBLanguage : public CDBCmdBase {};   // language database
class CDBOfferte : public CDBCmdBase {};    // offer database and its copies
class CDBPrezzi : public CDBCmdBase {};     // prices database
class CDBTemplate : public CDBCmdBase {};   // template database

// --- error display ----------------------------------------------------------

// One error record of a failed database call.
struct OleDbErrorRecord {
    QString source;
    QString description;
    QString helpFile;
    qint32 helpContext = 0;
    QString guid = QStringLiteral("{00000000-0000-0000-0000-000000000000}");
};

// The error records of the last failed database call of the thread (replaced
// by each failure, taken by ShowOleDbErrors).
void SetOleDbErrorRecords(const QList<OleDbErrorRecord> &records);
void SetOleDbError(const QSqlError &error, const QString &driverName = QString());
QList<OleDbErrorRecord> TakeOleDbErrorRecords();
// The code the display shows for a driver error.
HRESULT OleDbResultOf(const QSqlError &error);

// Reports the last failure of the thread (see core/DbFailure.h): the code (when
// not 0) and the error records go to the program's log; the user gets one box
// in the interface language saying what the failure means, or none inside a
// road (a DbFailureScope) that shows its own.
void ShowOleDbErrors(HRESULT hr);
// Records the error and shows it.
void ShowOleDbErrors(const QSqlError &error, const QString &driverName = QString());
