#pragma once
// A private PostgreSQL server for the tests: initialised in a scratch folder
// from Debian's server packages, listening only on a unix socket in that
// folder, stopped and removed by the destructor. When the tests run as root
// the server commands run as the system user "postgres". The server logs
// every statement it refuses; takeErrors hands them to the tests.

#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace qv::test {

class PgServer {
public:
    PgServer() = default;
    ~PgServer();
    PgServer(const PgServer &) = delete;
    PgServer &operator=(const PgServer &) = delete;

    // Starts the server with the superuser `user` and `password`; false with the reason.
    bool start(const QString &user, const QString &password, QString &error);
    void stop();

    QString socketFolder() const;
    int port() const { return 5432; }

    // An error the server logged, with the statement it refused.
    struct Error {
        QString message;
        QString statement;
    };
    // The errors logged since the last call.
    QList<Error> takeErrors();
    // Puts every statement the server refused since the last call through the
    // statement guard (a test fails on an untranslated one) and returns the
    // errors.
    QList<Error> checkRefusedStatements();

private:
    bool runTool(const QString &tool, const QStringList &args, QString &error, int timeoutMs);

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_bin;
    bool m_running = false;
    qint64 m_logRead = 0;
};

} // namespace qv::test
