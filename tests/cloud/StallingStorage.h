#pragma once
// A storage stand-in that stalls: a small forwarding server on a free
// loopback port, running on a thread of its own, in front of another
// address (the storage emulator) or of nothing. Every request passes to the
// address behind it except the ones it is told to stall: their bytes are
// kept and never answered, so that the client waits as on a hanging
// storage. Without an address behind it every request stalls.

#include <QHostAddress>
#include <QMutex>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QUrl>

#include <atomic>
#include <memory>

namespace qv::test {

class StallingStorage {
public:
    // upstream: "http://127.0.0.1:port/account" of the storage behind, or empty.
    explicit StallingStorage(const QString &upstream = {})
    {
        const QUrl url(upstream);
        m_upstreamPort = url.isValid() && url.port() > 0 ? quint16(url.port()) : 0;
        m_thread.start();
        m_server = new QTcpServer;
        m_server->moveToThread(&m_thread);
        QMetaObject::invokeMethod(
            m_server,
            [this] {
                m_server->listen(QHostAddress::LocalHost, 0);
                m_port.store(m_server->serverPort());
                QObject::connect(m_server, &QTcpServer::newConnection, m_server, [this] {
                    while (QTcpSocket *client = m_server->nextPendingConnection())
                        serve(client);
                });
            },
            Qt::BlockingQueuedConnection);
    }
    ~StallingStorage()
    {
        QMetaObject::invokeMethod(m_server, [this] { delete m_server; }, Qt::BlockingQueuedConnection);
        m_thread.quit();
        m_thread.wait();
    }

    quint16 port() const { return m_port.load(); }
    // The endpoint of an account through the stand-in.
    QString endpoint(const QString &account) const
    {
        return QStringLiteral("http://127.0.0.1:%1/%2").arg(port()).arg(account);
    }
    // The nth request from now stalls (1 the next one), the others pass; 0 none.
    void stallRequest(int n)
    {
        m_seen.store(0);
        m_stallAt.store(n);
    }
    // Requests seen since the last stallRequest, and how many are stalled now.
    int requestsSeen() const { return m_seen.load(); }
    int stalled() const { return m_stalledNow.load(); }

private:
    void serve(QTcpSocket *client)
    {
        QObject::connect(client, &QTcpSocket::disconnected, client, &QObject::deleteLater);
        QTcpSocket *upstream = nullptr;
        if (m_upstreamPort) {
            upstream = new QTcpSocket(client);
            upstream->connectToHost(QHostAddress::LocalHost, m_upstreamPort);
            QObject::connect(upstream, &QTcpSocket::readyRead, client, [client, upstream] {
                client->write(upstream->readAll());
            });
            QObject::connect(upstream, &QTcpSocket::disconnected, client, [client] { client->disconnectFromHost(); });
        }
        auto held = std::make_shared<bool>(false);
        QObject::connect(client, &QTcpSocket::readyRead, client, [this, client, upstream, held] {
            const QByteArray bytes = client->readAll();
            if (*held)
                return;
            // Every request line starts a request.
            for (int at = bytes.indexOf(" HTTP/1.1\r\n"); at >= 0; at = bytes.indexOf(" HTTP/1.1\r\n", at + 1)) {
                const int seen = ++m_seen;
                if (seen == m_stallAt.load()) {
                    *held = true;
                    ++m_stalledNow;
                    QObject::connect(client, &QObject::destroyed, [this] { --m_stalledNow; });
                    return;
                }
            }
            if (!upstream) {
                *held = true;
                ++m_stalledNow;
                QObject::connect(client, &QObject::destroyed, [this] { --m_stalledNow; });
                return;
            }
            upstream->write(bytes);
        });
    }

    QThread m_thread;
    QTcpServer *m_server = nullptr;
    std::atomic<quint16> m_port{0};
    quint16 m_upstreamPort = 0;
    std::atomic<int> m_stallAt{0};
    std::atomic<int> m_seen{0};
    std::atomic<int> m_stalledNow{0};
};

} // namespace qv::test
