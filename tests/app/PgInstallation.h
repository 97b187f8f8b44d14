#pragma once
// The databases of a scratch installation served by the private PostgreSQL
// server of the tests: each made on the server from the installation's SQL
// scripts (data/schema and data/sample, the ones the build loads into the
// SQLite files) by the program's script loader, and a data-link file naming
// it in the archive folder in place of the file. The server's password comes
// from a password file of the test's own, as libpq looks it up.

#include "Installation.h"
#include "core/PgServer.h"
#include "core/SqlDialect.h"
#include "core/SqlScript.h"

#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>
#include <memory>

namespace qv::test {

// The databases an installation opens, each with the schema it is made from.
inline const QList<std::pair<QString, QString>> &servedDatabases()
{
    static const QList<std::pair<QString, QString>> list{
        {QStringLiteral("commoninfo"), QStringLiteral("commoninfo")}, {QStringLiteral("macchine"), QStringLiteral("macchine")},
        {QStringLiteral("offerte"), QStringLiteral("offerte")},       {QStringLiteral("template"), QStringLiteral("offerte")},
        {QStringLiteral("prezzi"), QStringLiteral("prezzi")},         {QStringLiteral("language"), QStringLiteral("language")},
        {QStringLiteral("langExtra"), QStringLiteral("langExtra")}};
    return list;
}

// A connection to a database of the server, closed and removed with the object.
class ServerConnection {
public:
    ServerConnection(const PgServer &server, const QString &database)
        : m_name(QStringLiteral("qv_pg_") + QUuid::createUuid().toString(QUuid::WithoutBraces))
    {
        QSqlDatabase c = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_name);
        c.setHostName(server.socketFolder());
        c.setPort(server.port());
        c.setDatabaseName(database);
        c.setUserName(QStringLiteral("qvtest"));
        c.open();
    }
    ~ServerConnection()
    {
        {
            QSqlDatabase c = QSqlDatabase::database(m_name, false);
            c.close();
        }
        QSqlDatabase::removeDatabase(m_name);
    }
    QSqlDatabase db() const { return QSqlDatabase::database(m_name, false); }

private:
    QString m_name;
};

// Makes the server database `target` afresh from the scripts of a database.
inline bool loadToServer(const PgServer &server, const QString &target, const QString &schema, const QString &sample,
                         QString &error)
{
    {
        ServerConnection admin(server, QStringLiteral("postgres"));
        QSqlDatabase a = admin.db();
        if (!a.isOpen()) {
            error = a.lastError().text();
            return false;
        }
        QSqlQuery q(a);
        q.exec(qv::sqlFor(q, QStringLiteral("DROP DATABASE IF EXISTS ") + qv::sqlIdentifier(target, SqlDialect::PostgreSQL)));
        if (!q.exec(qv::sqlFor(q, QStringLiteral("CREATE DATABASE ") + qv::sqlIdentifier(target, SqlDialect::PostgreSQL)))) {
            error = q.lastError().text();
            return false;
        }
    }
    ServerConnection c(server, target.toLower());
    QSqlDatabase db = c.db();
    if (!db.isOpen()) {
        error = db.lastError().text();
        return false;
    }
    QStringList files;
    for (const QString &f : {sourceDir() + QStringLiteral("/data/schema/") + schema + QStringLiteral(".sql"),
                             sourceDir() + QStringLiteral("/data/sample/") + sample + QStringLiteral(".sql")})
        if (QFile::exists(f))
            files << f;
    return qv::LoadSqlScripts(db, files, QStringLiteral(QV_VERSION_STRING), error);
}

// Serves the databases of an installation from the server: each made as the
// server database "<prefix>_<name>", its data-link file written and the file
// itself removed.
inline bool serveFromServer(const Installation &inst, const PgServer &server, const QString &prefix, QString &error)
{
    for (const auto &[name, schema] : servedDatabases()) {
        const QString target = (prefix + QLatin1Char('_') + name).toLower();
        if (!loadToServer(server, target, schema, name, error)) {
            error = name + QStringLiteral(": ") + error;
            return false;
        }
        QFile link(inst.archivi() + QLatin1Char('/') + name + QStringLiteral(".udl"));
        if (!link.open(QIODevice::WriteOnly))
            return false;
        link.write(QStringLiteral("Driver=QPSQL\nHost=%1\nPort=%2\nDatabase=%3\nUser=qvtest\n")
                       .arg(server.socketFolder())
                       .arg(server.port())
                       .arg(target)
                       .toUtf8());
        link.close();
        QFile::remove(inst.database(name));
    }
    return true;
}

// Runs statements on the server database "<prefix>_<name>"; fails the test on an error.
inline void execOnServer(const PgServer &server, const QString &prefix, const QString &name, const QStringList &statements)
{
    ServerConnection c(server, (prefix + QLatin1Char('_') + name).toLower());
    ASSERT_TRUE(c.db().isOpen()) << c.db().lastError().text().toStdString();
    QSqlQuery q(c.db());
    for (const QString &s : statements)
        EXPECT_TRUE(q.exec(qv::sqlFor(q, s))) << s.toStdString() << ": " << q.lastError().text().toStdString();
}

// The test server for a test suite: started once, with its password in a
// password file of the suite's own (PGPASSFILE while the suite runs).
class SuiteServer {
public:
    bool start(QString &error)
    {
        m_server = std::make_unique<PgServer>();
        if (!m_server->start(QStringLiteral("qvtest"), QString::fromLatin1(kPassword), error)) {
            m_server.reset();
            return false;
        }
        const QString passFile = m_dir.filePath(QStringLiteral("pgpass"));
        QFile f(passFile);
        if (!f.open(QIODevice::WriteOnly))
            return false;
        f.write(QByteArray("*:*:*:qvtest:") + kPassword + "\n");
        f.close();
        QFile::setPermissions(passFile, QFile::ReadOwner | QFile::WriteOwner);
        m_oldPassFile = qgetenv("PGPASSFILE");
        m_hadPassFile = qEnvironmentVariableIsSet("PGPASSFILE");
        qputenv("PGPASSFILE", passFile.toLocal8Bit());
        return true;
    }
    ~SuiteServer()
    {
        if (m_hadPassFile)
            qputenv("PGPASSFILE", m_oldPassFile);
        else
            qunsetenv("PGPASSFILE");
    }
    PgServer *server() const { return m_server.get(); }

private:
    static constexpr const char *kPassword = "Pg-Road-Pass-23";
    QTemporaryDir m_dir;
    std::unique_ptr<PgServer> m_server;
    QByteArray m_oldPassFile;
    bool m_hadPassFile = false;
};

} // namespace qv::test
