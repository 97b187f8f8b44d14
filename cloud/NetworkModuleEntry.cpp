// The network module of the storage clients (see HttpWorker.h): the worker
// that runs the transport's HTTP exchanges with Qt Network, and the entry
// points the program looks up.

#include "cloud/HttpWorker.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QXmlStreamReader>

namespace qv::cloud {

namespace {

// Loopback addresses go straight to the server, others through the system's proxy.
class LoopbackFirstProxies : public QNetworkProxyFactory {
public:
    QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery &query) override
    {
        const QString host = query.peerHostName();
        QHostAddress address(host);
        if (host == QLatin1String("localhost") || (!address.isNull() && address.isLoopback()))
            return {QNetworkProxy(QNetworkProxy::NoProxy)};
        return systemProxyForQuery(query);
    }
};

// Fixed wording for the error texts of exec; a status without an entry, such as 502, becomes
// "Error".
QString reasonPhrase(int status)
{
    switch (status) {
    case 400: return QStringLiteral("Bad Request");
    case 401: return QStringLiteral("Unauthorized");
    case 403: return QStringLiteral("Forbidden");
    case 404: return QStringLiteral("Not Found");
    case 405: return QStringLiteral("Method Not Allowed");
    case 409: return QStringLiteral("Conflict");
    case 412: return QStringLiteral("Precondition Failed");
    case 413: return QStringLiteral("Request Entity Too Large");
    case 500: return QStringLiteral("Internal Server Error");
    case 503: return QStringLiteral("Server Unavailable");
    default: return QStringLiteral("Error");
    }
}

// The storage's own message of a failure (JSON of the table service, XML of the blob service).
QString serviceMessage(const QByteArray &body)
{
    const QJsonDocument doc = QJsonDocument::fromJson(body);
    if (doc.isObject()) {
        const QJsonObject err = doc.object().value(QStringLiteral("odata.error")).toObject();
        QString text = err.value(QStringLiteral("message")).toObject().value(QStringLiteral("value")).toString();
        // The message may be an object with a "value" or a plain string. toObject() on a string
        // gives an empty object, so the first attempt comes out empty and this one reads the
        // string.
        if (text.isEmpty())
            text = err.value(QStringLiteral("message")).toString();
        // Only the first line is kept: "Not found.\nRequestId:1" becomes "Not found.".
        return text.section(QLatin1Char('\n'), 0, 0).trimmed();
    }
    QXmlStreamReader xml(body);
    // Malformed or empty XML puts the reader in its error state, which also counts as the end, so
    // the loop stops and the caller gets an empty message.
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("Message"))
            return xml.readElementText().section(QLatin1Char('\n'), 0, 0).trimmed();
    }
    return {};
}

// "host:port" of a request, for the texts of failures without an answer.
QString storageName(const QUrl &url)
{
    QString name = url.host();
    // port() is -1 when the URL names none, and then the host stands alone. The path and query
    // never get into the text.
    if (url.port() > 0)
        name += QLatin1Char(':') + QString::number(url.port());
    return name;
}

class TransportWorker : public HttpWorker {
public:
    HttpReply exec(const HttpRequest &req, RequestProgress *pending, qint64 (*deadlineMs)(qint64)) override
    {
        // Made on the first exchange, so that it lives on the thread that runs exec, and kept for
        // later ones. The worker owns it as its parent and must belong to that same thread; the
        // manager in turn owns the proxy factory.
        if (!m_nam) {
            m_nam = new QNetworkAccessManager(this);
            m_nam->setProxyFactory(new LoopbackFirstProxies);
            // A 3xx answer is not followed: it goes back to the caller with its status and
            // headers.
            m_nam->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
        }
        QNetworkRequest r(req.url);
        r.setTransferTimeout(kRequestTimeoutMs);
        for (const auto &h : req.headers)
            r.setRawHeader(h.first, h.second);
        QNetworkReply *reply = m_nam->sendCustomRequest(r, req.verb, req.body);
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        bool cancelled = false;
        // Qt's transfer time-out restarts with every byte: a storage that
        // trickles its answer is stopped by the request's whole deadline.
        bool overdue = false;
        qint64 sent = 0;
        qint64 received = 0;
        QElapsedTimer since;
        since.start();
        const bool upload = !req.body.isEmpty();
        // The loop is the context object of these lambdas, which hold locals by reference. Its
        // destruction on return disconnects them, so a reply still waiting for deleteLater cannot
        // write to variables that are gone.
        QObject::connect(reply, &QNetworkReply::uploadProgress, &loop, [&, pending, upload](qint64 done, qint64 total) {
            sent = done;
            // The shared progress follows one direction only: the body when there is one,
            // otherwise the answer. Without this, the small answer to a 4096-byte upload would
            // pull done back from 4096. The local counts run in both directions, because the
            // deadline needs them.
            if (pending && upload) {
                pending->done.store(done);
                pending->total.store(total);
            }
        });
        QObject::connect(reply, &QNetworkReply::downloadProgress, &loop, [&, pending, upload](qint64 done, qint64 total) {
            received = done;
            if (pending && !upload) {
                pending->done.store(done);
                pending->total.store(total);
            }
        });
        QTimer watch;
        // The cancel flag is a plain atomic set by another thread and raises no signal, so it is
        // polled, every 20 ms.
        watch.setInterval(20);
        QObject::connect(&watch, &QTimer::timeout, &loop, [&] {
            // A reply that finished between two ticks keeps its result instead of turning into a
            // cancelled or overdue one.
            if (reply->isFinished())
                return;
            if (pending && pending->cancel.load()) {
                cancelled = true;
                reply->abort();
            } else if (since.elapsed() > deadlineMs(sent + received)) {
                overdue = true;
                reply->abort();
            }
        });
        watch.start();
        // If finished was already emitted, its quit() came before exec() and had no effect;
        // entering the loop then would wait for ever.
        if (!reply->isFinished())
            loop.exec(QEventLoop::ExcludeUserInputEvents);
        watch.stop();
        HttpReply out;
        // Both flags are tested before the reply's own error: abort() ends it with
        // OperationCanceledError, which the switch below would report as a plain time-out.
        if (cancelled) {
            out.code = kCancelled;
            out.errorText = QStringLiteral("Cancelled by the user (%1)").arg(storageName(req.url));
            reply->deleteLater();
            return out;
        }
        if (overdue) {
            out.code = kTimedOut;
            // Rounded up to whole seconds: 1500 ms gives 2, 30000 ms gives 30.
            const qint64 seconds = (deadlineMs(sent + received) + 999) / 1000;
            out.errorText = received > 0
                                ? QStringLiteral("Connection timed out (%1: the answer did not come whole within %2 s)")
                                      .arg(storageName(req.url))
                                      .arg(seconds)
                                : QStringLiteral("Connection timed out (%1: no answer within %2 s)")
                                      .arg(storageName(req.url))
                                      .arg(seconds);
            reply->deleteLater();
            return out;
        }
        // Without an HTTP answer the attribute is invalid and reads as 0, which the tests below
        // take as a failed connection.
        out.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (reply->isOpen())
            out.body = reply->readAll();
        for (const auto &p : reply->rawHeaderPairs())
            out.headers.append(p);
        // Tested ahead of reply->error(), because Qt also sets an error for such answers and the
        // storage's own text would be lost. A 404 whose message is "No such table" gives code 404
        // and "404 Not Found: No such table".
        if (out.status >= 400) {
            out.code = out.status;
            const QString message = serviceMessage(out.body);
            out.errorText = QStringLiteral("%1 %2").arg(out.status).arg(reasonPhrase(out.status));
            if (!message.isEmpty())
                out.errorText += QStringLiteral(": ") + message;
        } else if (out.status == 0 || reply->error() != QNetworkReply::NoError) {
            // Also reached with a good status when the connection broke while the body was coming:
            // status may be 200, yet code is set and the body may be incomplete.
            const QString storage = storageName(req.url);
            switch (reply->error()) {
            case QNetworkReply::HostNotFoundError:
                out.code = kHostNotFound;
                out.errorText = QStringLiteral("Host not found (%1)").arg(storage);
                break;
            case QNetworkReply::ConnectionRefusedError:
                // Shares its code with a missing answer; only the text tells a refusal apart.
                out.code = kTimedOut;
                out.errorText = QStringLiteral("Connection timed out (%1: connection refused)").arg(storage);
                break;
            case QNetworkReply::TimeoutError:
            case QNetworkReply::OperationCanceledError:
                // The transfer time-out aborts a request as cancelled.
                out.code = kTimedOut;
                out.errorText = QStringLiteral("Connection timed out (%1: no answer within %2 s)")
                                    .arg(storage)
                                    .arg(kRequestTimeoutMs / 1000);
                break;
            case QNetworkReply::RemoteHostClosedError:
            case QNetworkReply::TemporaryNetworkFailureError:
            case QNetworkReply::NetworkSessionFailedError:
                out.code = kTimedOut;
                out.errorText = QStringLiteral("Connection timed out (%1: %2)").arg(storage, reply->errorString());
                break;
            default:
                // The offset keeps Qt's error numbers apart from the three-digit HTTP statuses
                // also stored in code: SslHandshakeFailedError, 6, becomes 10006.
                out.code = 10000 + int(reply->error());
                out.errorText = QStringLiteral("%1 (%2)").arg(reply->errorString(), storage);
                break;
            }
        }
        reply->deleteLater();
        return out;
    }

private:
    QNetworkAccessManager *m_nam = nullptr;
};


} // namespace

} // namespace qv::cloud

extern "C" {

// Answers with the number built into the module, which can differ from the program's own. Default
// visibility keeps the symbol exported even when the rest is built hidden.
__attribute__((visibility("default"))) int qv_network_interface()
{
    return qv::cloud::kNetworkModuleInterface;
}

__attribute__((visibility("default"))) qv::cloud::HttpWorker *qv_network_new_worker()
{
    // The worker has no parent, so the caller owns it. It holds no network object until its first
    // exec and can be moved to the transport's thread before that.
    return new qv::cloud::TransportWorker;
}

} // extern "C"
