// The bridge to the GEBHARDT selection service: the functions the fan page
// binds by name. The service listens on a local socket private to the user
// and to this program (see GebhardtService.cpp); a request waits a bounded
// time for its answer, and the last answer is kept for the caller to fetch.

#include "FanLibraries.h"
#include "GebhardtSocket.h"

#include <QByteArray>
#include <QList>
#include <QLocalSocket>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstring>
#include <memory>
#include <mutex>
#include <poll.h>
#include <thread>
#include <unistd.h>

#define QV_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

std::mutex g_lock;
QByteArray g_last;
int g_polynomials = 0;

// The connection of the last request, kept for the next one (the service
// answers any number of requests on one connection): made again when it
// breaks (the service ended or was started again) or when a request comes
// from another thread. Used with g_lock held.
struct Kept {
    std::unique_ptr<QLocalSocket> socket;
    std::thread::id thread;
};
Kept &kept()
{
    static Kept k;
    return k;
}

// A new connection to the service; null when it does not answer, or when
// what answers at the socket is not a program of this user.
std::unique_ptr<QLocalSocket> connectToService()
{
    const QString folder = qv::privateWorkFolder();
    if (folder.isEmpty())
        return nullptr;
    auto s = std::make_unique<QLocalSocket>();
    s->connectToServer(qv::gebhardtServiceSocket(folder, getpid()));
    if (!s->waitForConnected(2000))
        return nullptr;
    if (!qv::peerIsThisUser(int(s->socketDescriptor()))) {
        s->abort();
        return nullptr;
    }
    return s;
}

// One request and its answer on a connection; false when it does not answer.
bool exchange(QLocalSocket &s, const QByteArray &request, QByteArray &answer)
{
    if (s.state() != QLocalSocket::ConnectedState)
        return false;
    // Nothing of an earlier answer is left to be read: a reply is read whole.
    if (s.bytesAvailable() > 0)
        return false;
    s.write(request + '\n');
    if (!s.waitForBytesWritten(5000))
        return false;
    QByteArray in;
    while (in.size() < 4 || in.size() < 4 + qsizetype((quint32(quint8(in[0])) << 24) | (quint32(quint8(in[1])) << 16)
                                                      | (quint32(quint8(in[2])) << 8) | quint32(quint8(in[3])))) {
        if (in.size() > 16 * 1024 * 1024 || !s.waitForReadyRead(30000))
            return false;
        in += s.readAll();
    }
    const qsizetype length = 4 + qsizetype((quint32(quint8(in[0])) << 24) | (quint32(quint8(in[1])) << 16)
                                           | (quint32(quint8(in[2])) << 8) | quint32(quint8(in[3])));
    // More than the one answer: the connection is out of step.
    if (in.size() != length)
        return false;
    answer = in.mid(4);
    return true;
}

// One request to the service; false when it does not answer, or when what
// answers at the socket is not a program of this user. A kept connection
// that fails is dropped and the request made once on a new one.
bool ask(const QByteArray &request, QByteArray &answer)
{
    Kept &k = kept();
    const std::thread::id here = std::this_thread::get_id();
    if (k.socket && k.thread == here) {
        if (exchange(*k.socket, request, answer))
            return true;
        k.socket->abort();
    }
    if (k.socket && k.thread != here) {
        // Another thread's connection is left alone: this one asks on its own.
        std::unique_ptr<QLocalSocket> s = connectToService();
        return s && exchange(*s, request, answer);
    }
    k.socket.reset();
    std::unique_ptr<QLocalSocket> s = connectToService();
    if (!s || !exchange(*s, request, answer))
        return false;
    k.socket = std::move(s);
    k.thread = here;
    return true;
}

// The curve records of one family of the fan asked last with polynomials,
// into the caller's buffer of `count` single-precision values (records of
// label, c0..c6, Q minimum, Q maximum); values the service does not give
// stay as the caller set them. The number of values written.
int graph(int family, float *buffer, int count)
{
    std::lock_guard<std::mutex> guard(g_lock);
    QByteArray answer;
    if (!buffer || !ask("GRAPH\x1f" + QByteArray::number(family), answer) || answer.startsWith("FEHLER"))
        return 0;
    const QList<QByteArray> values = answer.split(' ');
    int n = 0;
    for (; n < count && n < values.size(); ++n) {
        bool ok = false;
        const double v = values.at(n).toDouble(&ok);
        buffer[n] = ok && std::isfinite(v) && std::fabs(v) < 3e38 ? float(v) : 0.0f;
    }
    return n;
}

} // namespace

QV_EXPORT int GetWebserviceGraphRpm(float *buffer, int) { return graph(0, buffer, 150); }
QV_EXPORT int GetWebserviceGraphEta(float *buffer, int) { return graph(1, buffer, 150); }
QV_EXPORT int GetWebserviceGraphPower(float *buffer, int) { return graph(2, buffer, 150); }
QV_EXPORT int GetWebserviceGraphSound(float *buffer, int) { return graph(3, buffer, 150); }
QV_EXPORT int GetWebserviceGraphLimits(float *buffer, int) { return graph(4, buffer, 20); }

// The kept connection of this thread still reaches the service: connected,
// nothing waiting to be read, and the service has not closed its end (a
// service that ends, however it ends, closes it). Used with g_lock held.
static bool keptConnectionAlive()
{
    Kept &k = kept();
    if (!k.socket || k.thread != std::this_thread::get_id() || k.socket->state() != QLocalSocket::ConnectedState
        || k.socket->bytesAvailable() > 0)
        return false;
    pollfd p{};
    p.fd = int(k.socket->socketDescriptor());
    p.events = POLLIN;
    // Readable here means an end of file, an error or bytes nobody asked for.
    return p.fd >= 0 && ::poll(&p, 1, 0) == 0;
}

QV_EXPORT int IsWebserviceRunning()
{
    std::lock_guard<std::mutex> guard(g_lock);
    // A live connection answers for the service without a request of its own.
    if (keptConnectionAlive())
        return 1;
    QByteArray answer;
    return ask("PING", answer) && answer == "OK" ? 1 : 0;
}

// The start-up job's call: the fan page starts the service itself when needed.
QV_EXPORT int StartWebservice(const unsigned short *, const unsigned short *, int) { return 0; }

QV_EXPORT void SetWebserviceCalculatePolynomials(int on)
{
    std::lock_guard<std::mutex> guard(g_lock);
    g_polynomials = on;
}

QV_EXPORT int Blackbox(char *result, int length, ...)
{
    std::lock_guard<std::mutex> guard(g_lock);
    va_list args;
    va_start(args, length);
    // With polynomials on, the service keeps the curves of the fan it finds.
    QList<QByteArray> texts{g_polynomials ? QByteArrayLiteral("CALCP") : QByteArrayLiteral("CALC")};
    for (int i = 0; i < QVFAN_GEBHARDT_TEXTS; ++i) {
        const char *t = va_arg(args, const char *);
        QByteArray b = t ? QByteArray(t, qsizetype(strnlen(t, 1024))) : QByteArray();
        b.replace('\x1f', ' ').replace('\n', ' ').replace('\r', ' ');
        texts << b;
    }
    va_end(args);
    g_last.clear();
    if (!ask(texts.join('\x1f'), g_last))
        g_last = "FEHLER: DIENST NICHT ERREICHBAR";
    if (result && length > 0) {
        const int n = int(std::min<qsizetype>(g_last.size(), length - 1));
        std::memcpy(result, g_last.constData(), size_t(n));
        result[n] = '\0';
    }
    return int(g_last.size());
}

QV_EXPORT int GetWebserviceLastResult(char *buffer, int length)
{
    std::lock_guard<std::mutex> guard(g_lock);
    if (!buffer || length <= 0)
        return 0;
    const int n = int(std::min<qsizetype>(g_last.size(), length - 1));
    std::memcpy(buffer, g_last.constData(), size_t(n));
    buffer[n] = '\0';
    return n;
}
