/*
 * Runs a throwaway PostgreSQL server for the tests, reached through a Unix socket in a scratch
 * folder. start() finds the server's programs, creates a cluster there and launches it;
 * takeErrors() follows the server's log from where the last call ended; stop(), also called by the
 * destructor, shuts the server down and deletes the folder. runTool() carries out each outside
 * command and needs both the program folder and the scratch folder to be set first.
 */
#include "PgServer.h"

#include "support/SqlGuard.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QVersionNumber>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qv::test {
namespace {

// Gives the program folder of the newest version that has both tools, or an empty string. Versions
// are compared as numbers: as plain text 9.6 would sort above 16.
QString serverBinFolder()
{
    QDir root(QStringLiteral("/usr/lib/postgresql"));
    QStringList versions = root.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    std::sort(versions.begin(), versions.end(), [](const QString &a, const QString &b) {
        return QVersionNumber::fromString(a) > QVersionNumber::fromString(b);
    });
    for (const QString &v : versions) {
        const QString bin = root.filePath(v + QStringLiteral("/bin"));
        if (QFile::exists(bin + QStringLiteral("/initdb")) && QFile::exists(bin + QStringLiteral("/pg_ctl")))
            return bin;
    }
    return {};
}

// Changes the owner of this one path, not of a folder's contents, and returns false when the
// system has no postgres account.
bool giveToPostgres(const QString &path)
{
    const passwd *pw = getpwnam("postgres");
    return pw && ::chown(QFile::encodeName(path).constData(), pw->pw_uid, pw->pw_gid) == 0;
}

} // namespace

PgServer::~PgServer()
{
    stop();
}

// Empty before start() and after stop(), as the folder exists only between them.
QString PgServer::socketFolder() const
{
    return m_dir ? m_dir->path() : QString();
}

// Returns true only for a normal exit with code 0 within the time limit; otherwise error holds the
// tool's name and the output received so far.
bool PgServer::runTool(const QString &tool, const QStringList &args, QString &error, int timeoutMs)
{
    QProcess p;
    QString program = m_bin + QLatin1Char('/') + tool;
    QStringList all = args;
    // PostgreSQL's server tools refuse to run as root, so runuser starts them as postgres. The
    // "--" keeps runuser from taking the tool's own options, such as -D, for its own.
    if (::geteuid() == 0) {
        all = QStringList{QStringLiteral("-u"), QStringLiteral("postgres"), QStringLiteral("--"), program} + args;
        program = QStringLiteral("runuser");
    }
    p.setProcessChannelMode(QProcess::MergedChannels);
    // The tests' current folder may be closed to the postgres user; the scratch folder has been
    // handed to it.
    p.setWorkingDirectory(m_dir->path());
    p.start(program, all);
    if (!p.waitForFinished(timeoutMs) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        error = tool + QStringLiteral(" failed: ") + QString::fromLocal8Bit(p.readAll());
        // After a timeout the tool is still running and must end before its QProcess is destroyed.
        p.kill();
        p.waitForFinished(2000);
        return false;
    }
    return true;
}

bool PgServer::start(const QString &user, const QString &password, QString &error)
{
    m_bin = serverBinFolder();
    if (m_bin.isEmpty()) {
        error = QStringLiteral("no PostgreSQL server under /usr/lib/postgresql");
        return false;
    }
    // The server runs as the postgres user when the tests run as root: its
    // folder must be one that user can reach, which the run's private
    // scratch folder (inside the user's home) is not. It is the system's
    // temporary folder then, removed when the server stops.
    const QByteArray systemTemp = qgetenv("QV_SYSTEM_TMPDIR");
    const QString base = ::geteuid() == 0 && !systemTemp.isEmpty() ? QFile::decodeName(systemTemp) : QDir::tempPath();
    m_dir = std::make_unique<QTemporaryDir>(base + QStringLiteral("/qvpg-XXXXXX"));
    if (!m_dir->isValid()) {
        error = QStringLiteral("no scratch folder");
        return false;
    }
    // The block below closes the file, and so flushes it, before initdb reads the password from
    // it.
    const QString pwFile = m_dir->filePath(QStringLiteral("pw"));
    {
        QFile f(pwFile);
        if (!f.open(QIODevice::WriteOnly)) {
            error = QStringLiteral("cannot write the password file");
            return false;
        }
        f.write(password.toUtf8() + '\n');
    }
    // The scratch folder is private to its owner, so postgres needs both it and the password file
    // to read the password and create the cluster inside.
    if (::geteuid() == 0 && (!giveToPostgres(m_dir->path()) || !giveToPostgres(pwFile))) {
        error = QStringLiteral("cannot hand the scratch folder to the postgres user");
        return false;
    }
    const QString data = m_dir->filePath(QStringLiteral("data"));
    if (!runTool(QStringLiteral("initdb"),
                 {QStringLiteral("-D"), data, QStringLiteral("-U"), user, QStringLiteral("--pwfile=") + pwFile,
                  QStringLiteral("-A"), QStringLiteral("scram-sha-256"), QStringLiteral("-E"), QStringLiteral("UTF8"),
                  QStringLiteral("--locale=C"), QStringLiteral("--no-sync")},
                 error, 60000))
        return false;
    // The cluster now holds the password in its own form, so the plain text needn't stay on disk.
    QFile::remove(pwFile);
    // The log's lines carry no prefix: "ERROR:  ..." and "STATEMENT:  ..." at their start.
    const QString options = QStringLiteral("-c listen_addresses='' -k %1 -p %2 -c fsync=off -c full_page_writes=off "
                                           "-c log_line_prefix='' -c log_min_error_statement=error -c client_min_messages=warning")
                                .arg(m_dir->path())
                                .arg(port());
    // pg_ctl waits up to 30 seconds for the server to be ready; the longer limit of 40 lets it
    // report its own failure before runTool() gives up on it.
    if (!runTool(QStringLiteral("pg_ctl"),
                 {QStringLiteral("-D"), data, QStringLiteral("-l"), m_dir->filePath(QStringLiteral("server.log")),
                  QStringLiteral("-o"), options, QStringLiteral("-w"), QStringLiteral("-t"), QStringLiteral("30"),
                  QStringLiteral("start")},
                 error, 40000))
        return false;
    // Set last, so that stop() after a failed start just removes the folder.
    m_running = true;
    return true;
}

QList<PgServer::Error> PgServer::takeErrors()
{
    QList<Error> errors;
    if (!m_dir)
        return errors;
    QFile log(m_dir->filePath(QStringLiteral("server.log")));
    if (!log.open(QIODevice::ReadOnly) || !log.seek(m_logRead))
        return errors;
    const QByteArray text = log.readAll();
    // Only whole lines are taken; a line being written is read next time.
    const qsizetype end = text.lastIndexOf('\n') + 1;
    m_logRead += end;
    // Remembers what the previous lines belong to. "ERROR:  x", "DETAIL:  y", "STATEMENT:  a" and
    // a tab line "b" give one error with message x and statement "a\nb": the detail keeps the
    // message open, and the tab marks a continued line. Another kind of line closes the pair, so a
    // statement logged for it isn't attached to the earlier error.
    enum { None, Message, Statement } last = None;
    for (const QString &line : QString::fromUtf8(text.left(end)).split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("ERROR:"))) {
            errors.append({line.mid(6).trimmed(), QString()});
            last = Message;
        } else if (line.startsWith(QLatin1String("STATEMENT:")) && last != None && !errors.isEmpty()) {
            errors.last().statement = line.mid(10).trimmed();
            last = Statement;
        } else if (line.startsWith(QLatin1Char('\t')) && last == Statement) {
            errors.last().statement += QLatin1Char('\n') + line.mid(1);
        } else if (!line.startsWith(QLatin1Char('\t'))) {
            last = last == Message && (line.startsWith(QLatin1String("DETAIL:")) || line.startsWith(QLatin1String("HINT:"))
                                       || line.startsWith(QLatin1String("CONTEXT:")))
                ? Message
                : None;
        }
    }
    return errors;
}

// Takes the errors from the same log position as takeErrors(), so an error returned by one isn't
// seen again by the other.
QList<PgServer::Error> PgServer::checkRefusedStatements()
{
    const QList<Error> errors = takeErrors();
    for (const Error &e : errors)
        checkSqlStatement(QStringLiteral("PostgreSQL"), e.statement);
    return errors;
}

// Can be called repeatedly: a second call finds nothing running and no folder. The server must be
// down before the folder goes, because its data and the working folder of pg_ctl are in there.
// Immediate mode skips the orderly shutdown, which is of no use for data about to be deleted.
void PgServer::stop()
{
    if (m_running) {
        QString ignored;
        runTool(QStringLiteral("pg_ctl"),
                {QStringLiteral("-D"), m_dir->filePath(QStringLiteral("data")), QStringLiteral("-m"),
                 QStringLiteral("immediate"), QStringLiteral("-w"), QStringLiteral("stop")},
                ignored, 30000);
        m_running = false;
    }
    m_dir.reset();
}

} // namespace qv::test
