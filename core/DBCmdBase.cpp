/*
 * Opens databases as uniquely named Qt Sql connections and runs sessions, statements and
 * transactions on them. A data source owns its connection by name; sessions store that name and
 * look the connection up at each use, so closing the source ends them too. Statements are
 * translated to the engine's dialect just before they run. A failure is first stored as error
 * records of the thread, and the show functions then take these records, log them and classify
 * them for the user's box. A session that finds a transaction open on its connection joins it, and
 * can then only mark it for rollback.
 */
#include "core/DBCmdBase.h"
#include "core/KeptStatements.h"

#include "core/DbFailure.h"

#include "core/Secrets.h"
#include "core/Transaction.h"
#include "platform/FileCipher.h"
#include "platform/MessageBox.h"
#include "platform/Settings.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSqlDriver>
#include <QSqlRecord>
#include <QRegularExpression>
#include <QStringDecoder>

#include <limits>
#include <utility>

CDataSource g_dsCommonInfo;
CDataSource g_dsMacchine;
CDataSource g_dsOfferte;
CDataSource g_dsTemplate;
CDataSource g_dsPrezzi;
CDataSource g_dsLanguage;

namespace {

const QString kErrorTitle = QStringLiteral("OLE DB Error Message"); // the log line's context
// Limits the log text of one failure to 2047 characters, one less than this.
constexpr qsizetype kBoxBuffer = 2048;

// Per thread, so a failure in one thread can't replace or take the records of another between
// storing and showing.
thread_local QList<OleDbErrorRecord> t_errorRecords;

QString newConnectionName()
{
    // Names must differ because Qt Sql replaces a connection added under a name already in use.
    // The atomic counter keeps them distinct across threads: qv_ds_1, qv_ds_2 and so on.
    static QAtomicInt counter;
    return QStringLiteral("qv_ds_%1").arg(counter.fetchAndAddRelaxed(1) + 1);
}

void fail(const QString &source, const QString &description)
{
    // Only stores the record, replacing earlier ones; the caller must still call ShowOleDbErrors
    // to report it.
    OleDbErrorRecord r;
    r.source = source;
    r.description = description;
    SetOleDbErrorRecords({r});
}

// The C library's "%x" of a 32-bit code.
QString hex(HRESULT hr)
{
    return QString::number(quint32(hr), 16);
}

// A data-link file: "[section]" lines and ";" comment lines are skipped, the
// rest is read as key=value pairs separated by ";" or line ends.
struct DataLink {
    QString driver, host, database, user, options;
    // Stays -1 when the file gives no port; the driver's default then applies.
    int port = -1;
};

bool readDataLink(const QString &path, DataLink &link, QString &error)
{
    QByteArray raw;
    if (!qv::ReadRegularFile(path, raw)) {
        error = QStringLiteral("Could not find file '%1'.").arg(path);
        return false;
    }
    QString text;
    // The byte order mark chooses the decoder and is cut off, else it would stick to the first key
    // or section line. Without a mark the text is read as UTF-8.
    if (raw.startsWith("\xFF\xFE") || raw.startsWith("\xFE\xFF")) {
        auto dec = QStringDecoder(raw.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
        text = dec(raw.mid(2));
    } else {
        text = QString::fromUtf8(raw.startsWith("\xEF\xBB\xBF") ? raw.mid(3) : raw);
    }
    QHash<QString, QString> values;
    const QStringList lines = text.split(QRegularExpression(QStringLiteral("[\r\n]+")), Qt::SkipEmptyParts);
    for (const QString &rawLine : lines) {
        const QString line = rawLine.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('[')))
            continue;
        for (const QString &pair : line.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const qsizetype eq = pair.indexOf(QLatin1Char('='));
            // Drops pieces without "=" and those with an empty key, such as "=x".
            if (eq <= 0)
                continue;
            // Splits at the first "=" only, so "user=a=b" gives the value "a=b". Keys are
            // lowercased to match the names picked below, and a repeated key keeps its last value.
            values.insert(pair.left(eq).trimmed().toLower(), pair.mid(eq + 1).trimmed());
        }
    }
    // The first listed name that is present wins, even when its value is empty; "server" is not
    // consulted once "host" exists.
    auto pick = [&](std::initializer_list<const char *> keys) {
        for (const char *k : keys) {
            const auto it = values.constFind(QString::fromLatin1(k));
            if (it != values.constEnd())
                return it.value();
        }
        return QString();
    };
    link.driver = pick({"driver", "provider"});
    link.host = pick({"host", "server", "hostname"});
    link.database = pick({"database", "initial catalog", "dbname"});
    link.user = pick({"user", "user id", "uid", "username"});
    link.options = pick({"options", "connect options"});
    const QString port = pick({"port"});
    if (!port.isEmpty()) {
        bool ok = false;
        link.port = port.toInt(&ok);
        // Text that is no number fails here as well as 0 or 65536: a port that is given must be
        // valid, it doesn't fall back to the default.
        if (!ok || link.port <= 0 || link.port > 65535) {
            error = QStringLiteral("Invalid port in the data-link file '%1'.").arg(path);
            return false;
        }
    }
    if (link.driver.isEmpty()) {
        error = QStringLiteral("The data-link file '%1' names no driver.").arg(path);
        return false;
    }
    return true;
}

// The password of a data-link file given for it alone in the environment
// (QUARVELO_PASSWORD_<NAME>). Otherwise none is set and the server's client
// library looks it up by its own rules (PGPASSWORD, the password file named by
// PGPASSFILE or ~/.pgpass). Passwords are never kept in the settings.
QString dataLinkPassword(const QString &udlPath)
{
    const QString base = QFileInfo(udlPath).completeBaseName();
    QString envName = QStringLiteral("QUARVELO_PASSWORD_");
    // "my-db.v2.udl" reads QUARVELO_PASSWORD_MY_DB_V2: only the last suffix is cut, and whatever
    // is not an ASCII letter or digit becomes "_". File names that differ only in such characters
    // or in case share one variable.
    for (QChar c : base.toUpper())
        envName += (c.isLetterOrNumber() && c.unicode() < 128) ? c : QLatin1Char('_');
    return qEnvironmentVariable(envName.toLatin1().constData());
}

bool isJetLikeProvider(const QString &provider)
{
    const QString p = provider.trimmed();
    return p.isEmpty() || p.contains(QLatin1String("JET"), Qt::CaseInsensitive)
        || p.contains(QLatin1String("ACE.OLEDB"), Qt::CaseInsensitive) || p == QLatin1String("QSQLITE")
        || p.compare(QLatin1String("SQLite"), Qt::CaseInsensitive) == 0;
}

bool openDatabase(QSqlDatabase &db, const QString &driver)
{
    // Failures here are only stored; OpenDataSource shows them after it has removed the
    // connection.
    if (!db.open()) {
        SetOleDbError(db.lastError(), driver);
        return false;
    }
    if (driver == QLatin1String("QSQLITE")) {
        // Opening creates nothing and checks little: read the schema to know the file is a database.
        QSqlQuery probe(db);
        if (!probe.exec(QStringLiteral("SELECT count(*) FROM sqlite_master"))) {
            SetOleDbError(probe.lastError(), driver);
            return false;
        }
    }
    return true;
}

} // namespace

// --- data sources -----------------------------------------------------------

CDataSource::~CDataSource()
{
    // Data sources that outlive the application object (the program-wide ones
    // at process exit) are released by CloseDataSources instead.
    if (QCoreApplication::instance())
        Close();
}

bool CDataSource::IsOpen() const
{
    // The name is tested first, as a source that was never opened or is already closed has none.
    return !m_connection.isEmpty() && database().isOpen();
}

QSqlDatabase CDataSource::database() const
{
    if (m_connection.isEmpty())
        return {};
    // The false keeps the lookup from reopening a closed connection, which Qt would otherwise do
    // by default.
    return QSqlDatabase::database(m_connection, false);
}

void CDataSource::Close()
{
    if (m_connection.isEmpty())
        return;
    // Statements kept for this connection have to go first: Qt expects no query to be left on a
    // connection when it is removed.
    qv::ForgetKeptStatements(m_connection);
    {
        // The handle lives in its own block so that it is gone before removeDatabase; a live copy
        // would make Qt warn that the connection is still in use.
        QSqlDatabase db = QSqlDatabase::database(m_connection, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_connection);
    m_connection.clear();
    m_driver.clear();
}

bool OpenDataSource(const QString &path, CDataSource &dataSource, const QString &provider, const QString &password)
{
    // The old database is closed before the new one is tried, so a failed open leaves the data
    // source closed rather than on its former database.
    dataSource.Close();
    QString prov = provider;
    if (prov.isEmpty())
        prov = qv::GetProfileString(QStringLiteral("Options"), QStringLiteral("Provider"),
                                    QStringLiteral("Microsoft.JET.OLEDB.4.0"));

    const QString name = newConnectionName();
    bool ok = false;
    QString driver;
    // The path decides first: for a data link neither the provider argument nor the setting plays
    // a part.
    if (path.contains(QLatin1String(".udl"))) {
        DataLink link;
        QString error;
        if (!readDataLink(path, link, error)) {
            fail(QStringLiteral("Data link"), error);
        } else if (!link.driver.startsWith(QLatin1Char('Q')) || !QSqlDatabase::isDriverAvailable(link.driver)) {
            fail(QStringLiteral("Data link"),
                 QStringLiteral("Provider cannot be found. It may not be properly installed. (%1)").arg(link.driver));
        } else {
            driver = link.driver;
            QSqlDatabase db = QSqlDatabase::addDatabase(driver, name);
            QString database = link.database;
            // A relative SQLite path counts from the folder of the link file, not from the working
            // directory, so the result doesn't depend on where the program was started.
            if (driver == QLatin1String("QSQLITE") && QFileInfo(database).isRelative())
                database = QFileInfo(path).absoluteDir().filePath(database);
            db.setDatabaseName(database);
            if (!link.host.isEmpty())
                db.setHostName(link.host);
            if (link.port > 0)
                db.setPort(link.port);
            if (!link.user.isEmpty())
                db.setUserName(link.user);
            if (!link.options.isEmpty())
                db.setConnectOptions(link.options);
            const QString pw = dataLinkPassword(path);
            if (!pw.isEmpty()) {
                // Registered before the open, because a failed open writes the driver's words to
                // the log.
                qv::registerSecret(pw);
                db.setPassword(pw);
            }
            // The PostgreSQL client reads this variable by itself, so the log has to know it even
            // though no password is set here.
            qv::registerSecret(qEnvironmentVariable("PGPASSWORD"));
            // SQLite by default creates a missing file when it opens it; this check turns a wrong
            // path into an error instead of an empty database.
            if (driver == QLatin1String("QSQLITE") && !QFileInfo(database).isFile())
                fail(driver, QStringLiteral("Could not find file '%1'.").arg(database));
            else
                ok = openDatabase(db, driver);
        }
    } else if (!isJetLikeProvider(prov)) {
        fail(prov, QStringLiteral("Provider cannot be found. It may not be properly installed."));
    } else {
        driver = QStringLiteral("QSQLITE");
        QString file = path;
        // An old name still works: "offers.mdb" becomes "offers.db", but only when no file of the
        // .mdb name exists.
        if (file.endsWith(QLatin1String(".mdb"), Qt::CaseInsensitive) && !QFileInfo::exists(file))
            file = file.left(file.size() - 4) + QStringLiteral(".db");
        // A database password protects nothing in a SQLite file of the installation: not used.
        Q_UNUSED(password);
        if (!QFileInfo(file).isFile()) {
            fail(driver, QStringLiteral("Could not find file '%1'.").arg(file));
        } else {
            QSqlDatabase db = QSqlDatabase::addDatabase(driver, name);
            db.setDatabaseName(file);
            // Waits up to 5000 ms for a lock held by another connection before the statement fails
            // as busy. A SQLite file opened through a data link gets the options of its link
            // instead.
            db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
            ok = openDatabase(db, driver);
        }
    }

    if (!ok) {
        // Failures before addDatabase leave no connection to remove. Otherwise it is taken out
        // here, with the handle again confined to a block.
        if (QSqlDatabase::contains(name)) {
            {
                QSqlDatabase db = QSqlDatabase::database(name, false);
                db.close();
            }
            QSqlDatabase::removeDatabase(name);
        }
        // The one place where this function reports: each failing branch above has only stored its
        // record.
        ShowOleDbErrors(E_FAIL);
        return false;
    }
    // Set only after success, so the data source never carries the name of a connection that
    // failed to open.
    dataSource.m_connection = name;
    dataSource.m_driver = driver;
    return true;
}

QString DatabaseLocation(const QString &folder, const QString &name)
{
    // The parts are simply joined, so the folder must end with its separator.
    const QString udl = folder + name + QStringLiteral(".udl");
    if (QFileInfo(udl).isFile())
        return udl;
    return folder + name + QStringLiteral(".db");
}

void CloseDataSources()
{
    // Has to run while the application object still exists, as the destructors no longer close
    // anything after that.
    for (CDataSource *ds : {&g_dsCommonInfo, &g_dsMacchine, &g_dsOfferte, &g_dsTemplate, &g_dsPrezzi, &g_dsLanguage})
        ds->Close();
}

// --- sessions -----------------------------------------------------------------

CDBCmdBase::~CDBCmdBase()
{
    // A session destroyed before Commit or Abort undoes its work: it rolls back its own
    // transaction, or keeps the outer one from committing.
    if (m_inTransaction && database().isOpen()) {
        QSqlDatabase db = database();
        if (m_ownTransaction)
            qv::rollbackTransaction(db);
        else
            qv::setRollbackOnly(db);
    }
    m_command = QSqlQuery();
}

QSqlDatabase CDBCmdBase::database() const
{
    if (m_connection.isEmpty())
        return {};
    return QSqlDatabase::database(m_connection, false);
}

bool CDBCmdBase::OpenSession(const CDataSource &dataSource)
{
    if (!dataSource.IsOpen()) {
        fail(QStringLiteral("Session"), QStringLiteral("The data source is not open."));
        ShowOleDbErrors(E_FAIL);
        return false;
    }
    // Rows of an earlier query belong to the former connection and are released before the session
    // moves to the new one.
    m_command = QSqlQuery();
    m_connection = dataSource.connectionName();
    m_dialect = dataSource.dialect();
    m_open = true;
    return true;
}

// Shows the error itself, so callers only pass on the false and must not report again. The values
// are bound by position and have to stand in the order of the placeholders.
bool CDBCmdBase::run(QSqlQuery &query, const QString &sql, const QVariantList &params)
{
    const QSqlDatabase db = database();
    if (params.isEmpty()) {
        // Statements without values run directly (PostgreSQL prepares only queries and row changes).
        if (!query.exec(PrepareSql(sql))) {
            ShowOleDbErrors(query.lastError(), db.driverName());
            return false;
        }
        return true;
    }
    if (!query.prepare(PrepareSql(sql))) {
        ShowOleDbErrors(query.lastError(), db.driverName());
        return false;
    }
    for (const QVariant &p : params)
        query.addBindValue(p);
    if (!query.exec()) {
        ShowOleDbErrors(query.lastError(), db.driverName());
        return false;
    }
    return true;
}

bool CDBCmdBase::OpenQuery(const QString &sql, const QVariantList &params)
{
    if (!m_open)
        return false;
    m_command = QSqlQuery(database());
    // MovePrev and MoveFirst need a result that can go backwards; the mode must be set before the
    // statement runs.
    m_command.setForwardOnly(false);
    if (!run(m_command, sql, params)) {
        // Drops the failed query, so IsEOF answers true and the getters give null.
        m_command = QSqlQuery();
        return false;
    }
    m_command.first(); // an empty result leaves the rowset at its end
    return true;
}

bool CDBCmdBase::ExecuteSQL(const QString &sql, const QVariantList &params)
{
    if (!m_open)
        return false;
    // A query of its own, so the rows opened by OpenQuery stay current while statements run in
    // between.
    QSqlQuery q(database());
    q.setForwardOnly(true);
    return run(q, sql, params);
}

qint32 CDBCmdBase::ExecuteGetMaxId(const QString &insertSql, const QString &table, const QString &column,
                                   const QVariantList &params)
{
    if (!m_open)
        return -1;
    Q_UNUSED(table); // the key comes back from the insert itself, not from the table's largest key
    QString sql = insertSql.trimmed();
    // A closing semicolon would cut off the clause added next: "INSERT ... VALUES (?);" has to
    // become "INSERT ... VALUES (?) RETURNING" and the column.
    while (sql.endsWith(QLatin1Char(';')))
        sql.chop(1);
    sql += QStringLiteral(" RETURNING ") + qv::sqlIdentifier(column, m_dialect);

    QSqlDatabase db = database();
    // The insert needs a transaction so that a row whose key proves unusable can be taken back. It
    // begins one only when neither this session nor the connection has one open.
    const bool ownTransaction = !m_inTransaction && !qv::inTransaction(db);
    if (ownTransaction && !qv::beginTransaction(db)) {
        ShowOleDbErrors(db.lastError(), db.driverName());
        return -1;
    }
    qint64 key = -1;
    bool ok = false;
    {
        // The block and finish() end the statement before the commit below; SQLite can refuse to
        // commit while a statement is still in progress.
        QSqlQuery q(db);
        q.setForwardOnly(true);
        if (run(q, sql, params)) {
            if (q.next() && !q.value(0).isNull()) {
                bool isNumber = false;
                key = q.value(0).toLongLong(&isNumber);
                // The key is read as 64 bits and then checked, since 2147483648 would turn
                // negative in the qint32 result. Zero is accepted; null, text and negative keys
                // are not.
                ok = isNumber && key >= 0 && key <= std::numeric_limits<qint32>::max();
            }
            if (!ok) {
                fail(db.driverName(), QStringLiteral("The new row of %1 has no usable key in column %2.").arg(table, column));
                ShowOleDbErrors(E_FAIL);
            }
        }
        q.finish();
    }
    if (ownTransaction) {
        if (ok && !qv::commitTransaction(db)) {
            ShowOleDbErrors(db.lastError(), db.driverName());
            ok = false;
        }
        if (!ok)
            qv::rollbackTransaction(db);
    } else if (!ok) {
        // In a joined transaction the insert can't be undone alone, so the whole outer transaction
        // is kept from committing.
        qv::setRollbackOnly(db);
    }
    return ok ? qint32(key) : -1;
}

bool CDBCmdBase::IsEOF() const
{
    // Also true when MovePrev has stepped before the first row, not just past the last.
    return !m_command.isActive() || !m_command.isValid();
}

bool CDBCmdBase::MoveNext()
{
    return m_command.isActive() && m_command.next();
}

bool CDBCmdBase::MovePrev()
{
    return m_command.isActive() && m_command.previous();
}

bool CDBCmdBase::MoveFirst()
{
    return m_command.isActive() && m_command.first();
}

int CDBCmdBase::GetColumnCount() const
{
    return m_command.isActive() ? m_command.record().count() : 0;
}

QString CDBCmdBase::GetColumnName(int ordinal) const
{
    return m_command.isActive() ? m_command.record().fieldName(ordinal - 1) : QString();
}

QVariant CDBCmdBase::GetValue(int ordinal) const
{
    if (IsEOF() || ordinal < 1 || ordinal > GetColumnCount())
        return {};
    return m_command.value(ordinal - 1);
}

QVariant CDBCmdBase::GetValue(const QString &name) const
{
    if (IsEOF())
        return {};
    const int i = m_command.record().indexOf(name);
    // An unknown column name gives null, just like a null value in a known column.
    return i < 0 ? QVariant() : m_command.value(i);
}

bool CDBCmdBase::StartTransaction()
{
    if (!m_open)
        return false;
    // Starts don't nest: after two starts the first Commit ends the step and a second one returns
    // false.
    if (m_inTransaction)
        return true;
    QSqlDatabase db = database();
    // Inside a transaction already open on the connection the session joins it.
    if (qv::inTransaction(db)) {
        m_inTransaction = true;
        m_ownTransaction = false;
        return true;
    }
    if (!qv::beginTransaction(db)) {
        ShowOleDbErrors(db.lastError(), db.driverName());
        return false;
    }
    m_inTransaction = true;
    m_ownTransaction = true;
    return true;
}

bool CDBCmdBase::Commit()
{
    if (!m_open || !m_inTransaction)
        return false;
    QSqlDatabase db = database();
    // Cleared in both cases; a joined session then reports success although nothing is committed
    // until the outer transaction ends.
    m_inTransaction = false;
    if (!m_ownTransaction)
        return true; // the outer transaction commits
    if (!qv::commitTransaction(db)) {
        ShowOleDbErrors(db.lastError(), db.driverName());
        return false;
    }
    return true;
}

bool CDBCmdBase::Abort()
{
    if (!m_open || !m_inTransaction)
        return false;
    m_inTransaction = false;
    QSqlDatabase db = database();
    if (!m_ownTransaction) {
        qv::setRollbackOnly(db); // the outer transaction must not commit the step
        return true;
    }
    if (!qv::rollbackTransaction(db)) {
        ShowOleDbErrors(db.lastError(), db.driverName());
        return false;
    }
    return true;
}

// --- error display ------------------------------------------------------------

void SetOleDbErrorRecords(const QList<OleDbErrorRecord> &records)
{
    t_errorRecords = records;
}

HRESULT OleDbResultOf(const QSqlError &error)
{
    switch (error.type()) {
    case QSqlError::StatementError:
        return DB_E_ERRORSINCOMMAND;
    case QSqlError::NoError:
        // S_OK is 0, which makes the report leave out its line with the code.
        return S_OK;
    default:
        return E_FAIL;
    }
}

void SetOleDbError(const QSqlError &error, const QString &driverName)
{
    // An error without type or text clears the records, so an older failure isn't shown in its
    // place.
    if (error.type() == QSqlError::NoError && error.databaseText().isEmpty() && error.driverText().isEmpty()) {
        t_errorRecords.clear();
        return;
    }
    OleDbErrorRecord r;
    r.source = driverName.isEmpty() ? QStringLiteral("Qt Sql") : driverName;
    r.description = error.databaseText().trimmed();
    // The engine's text leads and the driver's follows in brackets: "no such table: T (Unable to
    // execute statement)". With no engine text the driver's stands alone.
    if (r.description.isEmpty())
        r.description = error.driverText().trimmed();
    else if (!error.driverText().isEmpty() && error.driverText() != r.description)
        r.description += QStringLiteral(" (") + error.driverText().trimmed() + QLatin1Char(')');
    bool numeric = false;
    const int native = error.nativeErrorCode().toInt(&numeric);
    // A numeric code such as "1" goes to the help context; one such as "42P01" is no number and is
    // appended as " [42P01]".
    if (numeric)
        r.helpContext = native;
    else if (!error.nativeErrorCode().isEmpty())
        r.description += QStringLiteral(" [") + error.nativeErrorCode() + QLatin1Char(']');
    t_errorRecords = {r};
}

QList<OleDbErrorRecord> TakeOleDbErrorRecords()
{
    // Taking empties the list, so a failure is reported once and can't reappear with a later one.
    return std::exchange(t_errorRecords, {});
}

namespace {

void reportRecords(HRESULT hr, qv::DbFailureKind kind)
{
    // The records are the engine's own words: they go to the log, and the user
    // gets one box in the interface language (or, inside a road that shows its
    // own box, none).
    QStringList lines;
    if (hr != 0)
        lines << QStringLiteral("OLE DB Error Record dump for hr = 0x%1").arg(hex(hr));
    const QList<OleDbErrorRecord> records = TakeOleDbErrorRecords();
    if (records.isEmpty())
        lines << QStringLiteral("No OLE DB Error Information found: hr = 0x%1").arg(hex(S_FALSE));
    QString descriptions;
    for (const OleDbErrorRecord &r : records) {
        // All values go into a single arg() call; with chained calls a "%2" inside an error text
        // would itself be replaced.
        lines << QStringLiteral("Source:\"%1\" Description:\"%2\" Help File:\"%3\" Help Context:%4 GUID:%5")
                     .arg(r.source, r.description, r.helpFile, QString::number(r.helpContext), r.guid);
        descriptions += r.description + QLatin1Char(' ');
    }
    // Without a kind from the driver error, the joined descriptions are searched for one.
    if (kind == qv::DbFailureKind::None)
        kind = qv::ClassifyDbFailureText(descriptions);
    qv::ReportDbFailureText(kErrorTitle, lines.join(QStringLiteral(" / ")).left(kBoxBuffer - 1), kind);
}

} // namespace

void ShowOleDbErrors(HRESULT hr)
{
    reportRecords(hr, qv::DbFailureKind::None);
}

void ShowOleDbErrors(const QSqlError &error, const QString &driverName)
{
    // Stored first, because reportRecords takes its records from the thread's list and not from
    // the error.
    SetOleDbError(error, driverName);
    reportRecords(OleDbResultOf(error), qv::ClassifyDbFailure(error));
}
