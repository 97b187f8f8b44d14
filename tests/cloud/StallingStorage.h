#pragma once
// A storage stand-in that stalls: a small forwarding server on a free
// loopback port, running on a thread of its own, in front of another
// address (the storage emulator) or of nothing. Every request passes to the
// address behind it except the ones it is told to stall: their bytes are
// kept and never answered, so that the client waits as on a hanging
// storage. Without an address behind it every request stalls. A request
// told to trickle is answered by the stand-in itself: a status line and a
// long announced body, of which one byte comes every 200 ms.

#include <QHostAddress>
#include <QMutex>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <QUrl>

#include "core/ui/WaitDialog.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <atomic>
#include <functional>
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
        QMutexLocker lock(&m_matchMutex);
        m_match.clear();
        m_trickle.store(false);
        m_seen.store(0);
        m_stallAt.store(n);
    }
    // The nth request from now whose request line holds the text stalls
    // (trickles with trickle set).
    void stallMatching(const QByteArray &text, int n = 1, bool trickle = false)
    {
        QMutexLocker lock(&m_matchMutex);
        m_match = text;
        m_trickle.store(trickle);
        m_seen.store(0);
        m_stallAt.store(n);
    }
    // The nth request from now trickles its answer.
    void trickleRequest(int n)
    {
        stallRequest(n);
        m_trickle.store(true);
    }
    // Requests seen since the last stallRequest, and how many are stalled now.
    int requestsSeen() const { return m_seen.load(); }
    int stalled() const { return m_stalledNow.load(); }
    // Waits until a request is held (a minute at most: only a fault takes
    // that long); whether one is.
    bool waitUntilStalled() const
    {
        for (int i = 0; i < 3000 && stalled() == 0; ++i)
            QThread::msleep(20);
        return stalled() > 0;
    }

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
            QByteArray match;
            {
                QMutexLocker lock(&m_matchMutex);
                match = m_match;
            }
            for (int at = bytes.indexOf(" HTTP/1.1\r\n"); at >= 0; at = bytes.indexOf(" HTTP/1.1\r\n", at + 1)) {
                const int from = bytes.lastIndexOf("\r\n", at) < 0 ? 0 : int(bytes.lastIndexOf("\r\n", at)) + 2;
                if (!match.isEmpty() && !bytes.mid(from, at - from).contains(match))
                    continue;
                const int seen = ++m_seen;
                if (seen == m_stallAt.load()) {
                    *held = true;
                    ++m_stalledNow;
                    QObject::connect(client, &QObject::destroyed, [this] { --m_stalledNow; });
                    if (m_trickle.load()) {
                        // The storage behind closing its idle connection must not end this one.
                        if (upstream) {
                            upstream->disconnect();
                            upstream->abort();
                        }
                        trickle(client);
                    }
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

    // Answers a long body one byte at a time.
    static void trickle(QTcpSocket *client)
    {
        client->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 100000\r\n\r\n");
        auto *drip = new QTimer(client);
        QObject::connect(drip, &QTimer::timeout, client, [client] { client->write(" "); });
        drip->start(200);
    }

    QThread m_thread;
    QTcpServer *m_server = nullptr;
    QMutex m_matchMutex;
    QByteArray m_match;
    std::atomic<bool> m_trickle{false};
    std::atomic<quint16> m_port{0};
    quint16 m_upstreamPort = 0;
    std::atomic<int> m_stallAt{0};
    std::atomic<int> m_seen{0};
    std::atomic<int> m_stalledNow{0};
};

// Clicks Cancel of the wait dialog, as a user does, once it shows (polled
// every 50 ms while the program waits); keeps its text and how many
// requests the stand-in held then. The dialog shows after a moment of
// waiting, which on a busy machine may pass before the request reaches the
// stand-in: the click waits until the stand-in holds a request.
class CancelWaitWhenShown {
public:
    explicit CancelWaitWhenShown(const StallingStorage &stand) : m_stand(stand)
    {
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *d = qobject_cast<CWaitDialog *>(w); d && d->isVisible()) {
                    text = d->upperText()->text();
                    m_stand.waitUntilStalled();
                    stalledWhenShown = m_stand.stalled();
                    ++shown;
                    if (whenShown)
                        whenShown();
                    QTest::mouseClick(d->cancelButton(), Qt::LeftButton);
                    if (m_once)
                        m_timer.stop();
                    return;
                }
        });
        m_timer.start(50);
    }
    // Keeps clicking each dialog that shows.
    void everyTime() { m_once = false; }
    void stop() { m_timer.stop(); }

    // Called as the dialog is seen, before the click.
    std::function<void()> whenShown;
    QString text;
    int stalledWhenShown = -1;
    int shown = 0;

private:
    const StallingStorage &m_stand;
    QTimer m_timer;
    bool m_once = true;
};

} // namespace qv::test
