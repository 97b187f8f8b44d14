/*
 * Talks to a cloud table and blob store over signed HTTP requests, and runs those requests one at
 * a time on a single worker thread. Table and Blob turn a call into a path, a query and a body,
 * sign them with the account key, and pass through SendRequest, whose reply becomes 0 or an error
 * code plus a kept error text. SendRequest holds one process-wide lock for the length of a
 * request, opens the network module on first need, and either blocks or, if the thread has a
 * watch, polls it every 40 ms so that the wait can be cancelled. Watches, the waiting flag and the
 * uncancellable depth belong to each thread, while the worker and the test hooks are shared. An
 * account must be set before a request, a container before blob work, and an entity loaded or
 * started before it is written.
 */
#include "cloud/StorageClient.h"
#include "cloud/HttpWorker.h"

#include "core/Language.h"
#include "platform/MessageBox.h"
#include "platform/OnDemandLibrary.h"

#include "platform/FileCipher.h"
#include "platform/Secrets.h"

#include <QCoreApplication>
#include <QDir>
#include <QDateTime>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QMessageAuthenticationCode>
#include <QPointer>
#include <QRegularExpression>
#include <QSaveFile>
#include <QThread>
#include <QTimer>
#include <QUrlQuery>
#include <QXmlStreamReader>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <utility>



namespace qv::cloud {

// Compares names without regard to case and returns the first match. A missing header gives an
// empty array, which the paging loops read as the end of the list.
QByteArray HttpReply::header(const QByteArray &name) const
{
    for (const auto &h : headers)
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return h.second;
    return {};
}

// ---- transport ------------------------------------------------------------

namespace {

// What the caller's thread and the worker share about a request in progress.
struct PendingRequest : RequestProgress {
    // Guards over and reply. The progress counters and the cancel flag of the base are used
    // without it.
    std::mutex mutex;
    std::condition_variable finished;
    // The wait's condition: it is set together with reply under the mutex, so a waiter that sees
    // it true finds the reply complete.
    bool over = false;
    HttpReply reply;
};

// "host:port" of a request, for the texts of failures without an answer.
QString storageName(const QUrl &url)
{
    // QUrl::port() gives -1 when the URL names no port, so only an explicit port is added:
    // "host:8080", but plain "host" otherwise.
    QString name = url.host();
    if (url.port() > 0)
        name += QLatin1Char(':') + QString::number(url.port());
    return name;
}

// The text of an id in the interface language, or the fallback. The
// language's texts are read on the window's thread alone (its connection
// belongs there): a request of a background job says the fallback in its log.
QString moduleText(int id, const QString &fallback)
{
    if (!QCoreApplication::instance() || QThread::currentThread() != QCoreApplication::instance()->thread())
        return fallback;
    return qv::InterfaceTextOr(id, fallback);
}

// The network module's worker factory, the module opened (it stays open for
// the run); null with *why naming the file and the reason when it cannot be.
QvNetworkNewWorkerFn openNetworkModule(QString *why)
{
    // Both exported symbols and the interface number go into the opening, so a module counts as
    // opened only if it yields a factory.
    const ProgramModule module = OpenProgramModule(
        NetworkModuleFileName(),
        NetworkModuleCandidates(QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString()),
        "qv_network_interface", "qv_network_new_worker", kNetworkModuleInterface, moduleText);
    if (module.factory)
        return reinterpret_cast<QvNetworkNewWorkerFn>(module.factory);
    if (why)
        *why = ProgramModuleFailure(moduleText(3636000, QStringLiteral("Il modulo di rete %1 non si apre: %2")), module);
    return nullptr;
}

// The state behind all requests. callMutex is held for a whole request and guards override,
// failWriteIn and writesSeen; setupMutex guards the thread, the worker and the factory. When both
// are needed, callMutex is taken first.
struct Transport {
    std::timed_mutex callMutex;
    std::mutex setupMutex;
    // Null until the first request that gets as far as the network, and null again after
    // stopTransport; the other code takes it as the sign that a worker exists.
    QThread *thread = nullptr;
    HttpWorker *worker = nullptr;
    QvNetworkNewWorkerFn makeWorker = nullptr; // the module's, once opened
    std::atomic<bool> missingModuleTold{false};
    std::function<HttpReply(const HttpRequest &)> override;
    int failWriteIn = 0;   // the write that fails, counted down; 0 none
    int writesSeen = 0;
};

Transport &transport()
{
    // Built on first use, and the language makes that initialisation happen once even when several
    // threads arrive together.
    static Transport t;
    return t;
}

// Ends the worker before its thread. It takes setupMutex alone, so it does not wait for callMutex.
void stopTransport()
{
    Transport &t = transport();
    std::lock_guard setup(t.setupMutex);
    if (t.thread) {
        // The worker lives on the transport thread, so it is deleted there, while that thread's
        // event loop still runs. The blocking call makes sure the deletion is over before quit()
        // ends the loop.
        QMetaObject::invokeMethod(t.worker, [w = t.worker] { delete w; }, Qt::BlockingQueuedConnection);
        t.thread->quit();
        t.thread->wait();
        delete t.thread;
        t.thread = nullptr;
        t.worker = nullptr;
    }
}

} // namespace

QString NetworkModuleFileName() { return QStringLiteral("libquarvelo-network.so"); }

QStringList NetworkModuleCandidates(const QString &programFolder)
{
    return ProgramModuleCandidates(programFolder, NetworkModuleFileName());
}

// The time allowed grows with the bytes moved: each kDeadlineBytesPerSecond bytes add 1000 ms to
// the base. A negative count adds nothing, and multiplying before dividing keeps fractions of a
// second.
qint64 RequestDeadlineMs(qint64 bytesMoved)
{
    return kRequestTimeoutMs + std::max<qint64>(0, bytesMoved) * 1000 / kDeadlineBytesPerSecond;
}

// Waits for a running request to end before swapping the function. The override itself is called
// with callMutex held, so it must not call this function or the two write counters below.
void SetTransportOverride(std::function<HttpReply(const HttpRequest &)> fn)
{
    std::lock_guard lock(transport().callMutex);
    transport().override = std::move(fn);
}

// With n = 3 the count goes 2, 1, 0 and the third write from now is answered with a 503 without
// being sent. Zero or a negative number disarms it.
void FailNthWriteRequest(int n)
{
    std::lock_guard lock(transport().callMutex);
    transport().failWriteIn = std::max(0, n);
}

// Reads and zeroes in one step, so each call gives the writes since the last one. Writes made to
// fail on purpose are counted too.
int WriteRequestCount()
{
    std::lock_guard lock(transport().callMutex);
    return std::exchange(transport().writesSeen, 0);
}

namespace {

// The watch that requests of this thread report to, or null. Being per thread, a background job
// does not inherit the window's watch.
thread_local TransferWatch *t_watch = nullptr;
// A depth and not a flag, so that an inner scope's end does not lift the protection of an outer
// one.
thread_local int t_uncancellable = 0;
// True while this thread is inside a watched wait. Polling can run the thread's events, and those
// may ask for another request; this flag is how the nested call is recognised.
thread_local bool t_waiting = false;

HttpReply cancelledReply(const HttpRequest &request)
{
    HttpReply r;
    r.code = kCancelled;
    r.errorText = QStringLiteral("Cancelled by the user (%1)").arg(storageName(request.url));
    return r;
}

// Polls the watch; false when the wait is to end as cancelled.
bool keepWaiting(TransferWatch *watch, qint64 done, qint64 total)
{
    // A refusal is recorded in the watch itself. Under an UncancellableScope the wait goes on all
    // the same, and the recorded cancel takes effect at the first check made after the scope ends.
    if (!watch->Poll(done, total))
        watch->Cancel();
    return !watch->Cancelled() || t_uncancellable > 0;
}

} // namespace

// Keeps the earlier watch so that scopes can nest. The scope must end on the thread that opened
// it, in reverse order, since it saves and restores that thread's pointer.
TransferWatchScope::TransferWatchScope(TransferWatch *watch) : m_previous(t_watch)
{
    t_watch = watch;
}

TransferWatchScope::~TransferWatchScope()
{
    t_watch = m_previous;
}

UncancellableScope::UncancellableScope()
{
    ++t_uncancellable;
}

UncancellableScope::~UncancellableScope()
{
    --t_uncancellable;
}

TransferWatch *CurrentTransferWatch()
{
    return t_watch;
}

namespace {
std::mutex s_factoryMutex;
WatchFactory s_factory;
} // namespace

// An empty factory turns implicit watching off: ImplicitWatch then returns null.
void SetWatchFactory(WatchFactory factory)
{
    std::lock_guard lock(s_factoryMutex);
    s_factory = std::move(factory);
}

std::unique_ptr<TransferWatch> ImplicitWatch()
{
    // The thread is watched already; a second watch would compete with the one its caller chose.
    if (t_watch)
        return {};
    WatchFactory factory;
    {
        // The factory is copied under the lock and called outside it, so one that is slow, or that
        // calls SetWatchFactory, does not block on this mutex.
        std::lock_guard lock(s_factoryMutex);
        factory = s_factory;
    }
    return factory ? factory() : nullptr;
}

// Called just after m_mutex was obtained, which is what protects m_depth. m_holderWatch needs its
// own mutex because waiting threads read it without holding m_mutex. Only the first level records
// the watch: after two nested locks the depth is 2 and the watch is still that of the outer one.
void WatchedMutex::taken()
{
    if (m_depth++ == 0) {
        std::lock_guard hold(m_holderMutex);
        m_holderWatch = t_watch;
    }
}

bool WatchedMutex::try_lock()
{
    if (!m_mutex.try_lock())
        return false;
    taken();
    return true;
}

// Undoes one level of locking, and at the last one drops the holder's watch as well. It must be
// called by the holder, once for each successful lock.
void WatchedMutex::unlock()
{
    // Declared outside the block so that a watch kept by a cancelled wait is destroyed only at the
    // end of the function, after m_mutex is free.
    std::unique_ptr<TransferWatch> cancelled;
    if (--m_depth == 0) {
        cancelled = std::move(m_cancelledWait);
        std::lock_guard hold(m_holderMutex);
        // Cleared while m_mutex is still held. After the unlock the next holder may have recorded
        // its own watch, which this would wipe.
        m_holderWatch = nullptr;
    }
    m_mutex.unlock();
}

// Always returns with the lock held, even when the user cancels, because its callers go on to use
// what the lock protects. Cancelling only makes the present holder finish sooner.
void WatchedMutex::lock()
{
    // The free or already owned case goes first, so no watch is created when there is nothing to
    // wait for.
    if (m_mutex.try_lock()) {
        taken();
        return;
    }
    std::unique_ptr<TransferWatch> implicit = ImplicitWatch();
    // Read after ImplicitWatch, so that a watch which the factory installs for this thread is seen
    // here.
    TransferWatch *watch = t_watch;
    // Without a watch, or from inside another watched wait, there is nothing to poll, and a plain
    // blocking lock is used.
    if (!watch || t_waiting) {
        m_mutex.lock();
        taken();
        return;
    }
    // The destructor clears the flag on both ways out of the wait, so later requests of this
    // thread are not refused as busy.
    struct Waiting {
        Waiting() { t_waiting = true; }
        ~Waiting() { t_waiting = false; }
    } waiting;
    // Waits in slices of 40 ms and polls the watch between them. The 0 and -1 passed to it stand
    // for no bytes done and a total that is not known.
    while (!m_mutex.try_lock_for(std::chrono::milliseconds(40))) {
        if (!keepWaiting(watch, 0, -1)) {
            // The user gave up waiting: the holder's transfer stops as well,
            // and the lock comes as soon as it has.
            // (A background thread that stops does not stop the window's work.)
            const bool window = QCoreApplication::instance()
                                && QThread::currentThread() == QCoreApplication::instance()->thread();
            if (window) {
                // Holding m_holderMutex while cancelling keeps unlock() from dropping the pointer
                // between the test and the call.
                std::lock_guard hold(m_holderMutex);
                if (m_holderWatch)
                    m_holderWatch->Cancel();
            }
            m_mutex.lock();
            taken();
            // Hands the cancelled watch to the lock, which keeps it until the outermost unlock and
            // not just to the end of this call. A nested level leaves it alone, since an outer
            // level is in charge then.
            if (implicit && m_depth == 1)
                m_cancelledWait = std::move(implicit);
            return;
        }
    }
    taken();
}

// Every exit gives a reply whose code tells the outcome: busy, cancelled, made to fail,
// overridden, without network, or the worker's own. The order of the checks matters, as a request
// refused early neither takes the lock nor counts as a write.
HttpReply SendRequest(const HttpRequest &request)
{
    Transport &t = transport();
    // A wait of the window that its caller did not watch is watched all the same.
    const std::unique_ptr<TransferWatch> implicit = ImplicitWatch();
    TransferWatch *watch = t_watch;
    if (watch) {
        // A watch pumps the caller's events: a request asked from inside
        // that pumping would wait for the one in progress forever.
        if (t_waiting) {
            HttpReply busy;
            busy.code = kBusy;
            busy.errorText = QStringLiteral("The storage is busy with another request (%1)").arg(storageName(request.url));
            return busy;
        }
        // A watch cancelled earlier stops the later requests of the same job too, before anything
        // is sent, unless an UncancellableScope is open.
        if (watch->Cancelled() && t_uncancellable == 0)
            return cancelledReply(request);
    }
    // Declared before the lock, so on return callMutex is released first and the flag cleared
    // after. An unwatched call leaves the flag alone, because it may not have been the one to set
    // it.
    struct Waiting {
        bool on;
        explicit Waiting(bool w) : on(w) { if (on) t_waiting = true; }
        ~Waiting() { if (on) t_waiting = false; }
    } waiting(watch != nullptr);
    // One request at a time, whichever thread asks; a watched caller keeps
    // its window alive while another thread's request runs.
    std::unique_lock lock(t.callMutex, std::defer_lock);
    // Giving up here means that the request was not sent, so the caller can take the cancel as
    // nothing having happened in the storage.
    if (watch) {
        while (!lock.try_lock_for(std::chrono::milliseconds(40)))
            if (!keepWaiting(watch, 0, -1))
                return cancelledReply(request);
    } else {
        lock.lock();
    }
    // Anything but GET and HEAD counts as a write. The counting sits after callMutex, which guards
    // both counters, and before the override, so it works for both routes.
    if (request.verb != "GET" && request.verb != "HEAD") {
        ++t.writesSeen;
        if (t.failWriteIn > 0 && --t.failWriteIn == 0) {
            HttpReply failed;
            failed.status = failed.code = 503;
            failed.errorText = QStringLiteral("503 Service Unavailable");
            return failed;
        }
    }
    // Checked before the module is opened, so an overridden transport needs neither the network
    // module nor a thread.
    if (t.override)
        return t.override(request);
    QString noModule;
    {
        // Needed in addition to callMutex, because stopTransport takes only this one.
        std::lock_guard setup(t.setupMutex);
        // The network module, opened by the first request; one that cannot
        // be opened fails the request naming it, and the next request looks
        // for it again.
        if (!t.thread && !t.makeWorker)
            t.makeWorker = openNetworkModule(&noModule);
        // A known factory with no thread means that the worker must be built. It is created here,
        // then moved to its thread before that thread starts, so its events are handled there.
        if (!t.thread && t.makeWorker) {
            t.thread = new QThread;
            t.thread->setObjectName(QStringLiteral("cloud-transport"));
            t.worker = t.makeWorker();
            t.worker->moveToThread(t.thread);
            t.thread->start();
            // Post routines run when the application object is destroyed, so the thread is ended
            // while Qt can still deliver the blocking call. Without an application there is no
            // such moment to hook.
            if (QCoreApplication::instance())
                qAddPostRoutine(stopTransport);
        }
    }
    if (!t.thread) {
        HttpReply failed;
        failed.code = kNoNetwork;
        failed.errorText = noModule;
        // Released before the message box, which stays open until the user answers; other threads'
        // requests would wait for that answer otherwise.
        lock.unlock();
        // Said to the user once, on the window's thread (the start's first
        // look at the storage lists its tables more than once), and to the
        // log every time on the others and after that.
        const bool window =
            QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread();
        // exchange returns the earlier value, so only the first failure on the window's thread
        // sees false and shows the box. On other threads the left side is false and the flag stays
        // untouched.
        if (window && !t.missingModuleTold.exchange(true))
            qv::MessageBox(noModule, qv::applicationTitle(), MB_OK | MB_ICONEXCLAMATION);
        else
            qWarning("%s", qPrintable(noModule));
        return failed;
    }
    // Already on the worker's thread: a blocking queued call to itself would wait forever, so the
    // worker is called directly.
    if (QThread::currentThread() == t.thread)
        return t.worker->exec(request, nullptr, RequestDeadlineMs);
    if (!watch) {
        HttpReply reply;
        // Capturing by reference is fine here, since the call does not return before the lambda
        // has run.
        QMetaObject::invokeMethod(t.worker, [&] { reply = t.worker->exec(request, nullptr, RequestDeadlineMs); },
                                  Qt::BlockingQueuedConnection);
        return reply;
    }
    // Owned by both sides. The caller can wake and return while the worker is still leaving its
    // last lines, and the mutex and the condition must outlive that.
    auto pending = std::make_shared<PendingRequest>();
    QMetaObject::invokeMethod(
        t.worker,
        [pending, request, worker = t.worker] {
            // Runs without pending->mutex, so the caller can keep polling during the transfer. The
            // mutex is taken only to hand over the finished reply.
            HttpReply reply = worker->exec(request, pending.get(), RequestDeadlineMs);
            std::lock_guard l(pending->mutex);
            pending->reply = std::move(reply);
            pending->over = true;
            pending->finished.notify_all();
        },
        Qt::QueuedConnection);
    // Ends only when the worker reports that it is over, so callMutex stays held until the request
    // has really stopped.
    for (;;) {
        {
            // The inner block frees this mutex before the watch is polled; a slow poll would
            // otherwise hold up the worker's hand-over.
            std::unique_lock l(pending->mutex);
            if (pending->finished.wait_for(l, std::chrono::milliseconds(40), [&] { return pending->over; }))
                return pending->reply;
        }
        // A cancel is only passed on to the worker, and the loop keeps waiting. The reply returned
        // is the worker's, so a request that finished before it noticed the cancel still reports
        // its true result.
        if (!keepWaiting(watch, pending->done.load(), pending->total.load()))
            pending->cancel.store(true);
    }
}

// Reads "name=value" parts split by semicolons. Unknown names are ignored, a repeated name keeps
// its last value, and a name that does not appear leaves the account's field as it was.
void ParseEndpoints(const QString &text, StorageAccount &account)
{
    for (const QString &part : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString name = part.section(QLatin1Char('='), 0, 0).trimmed();
        // Takes everything after the first equals sign, so "BlobEndpoint=a=b" gives the value
        // "a=b".
        const QString value = part.section(QLatin1Char('='), 1).trimmed();
        if (name.compare(QLatin1String("TableEndpoint"), Qt::CaseInsensitive) == 0)
            account.tableEndpoint = value;
        else if (name.compare(QLatin1String("BlobEndpoint"), Qt::CaseInsensitive) == 0)
            account.blobEndpoint = value;
    }
}

// ---- signing ----------------------------------------------------------------

namespace {

// The C locale keeps day and month names in English whatever the system language, as an HTTP date
// demands. The callers ask for it once per request, because the header and the signed text must
// carry the same second.
QByteArray httpDate()
{
    return QLocale::c()
        .toString(QDateTime::currentDateTimeUtc(), QStringLiteral("ddd, dd MMM yyyy HH:mm:ss 'GMT'"))
        .toLatin1();
}

// HMAC-SHA256 over the text, returned in base64. The account key is itself base64 text and must be
// decoded first, or the storage would compute a different signature.
QByteArray sign(const QByteArray &key, const QByteArray &text)
{
    const QByteArray raw = QByteArray::fromBase64(key);
    return QMessageAuthenticationCode::hash(text, raw, QCryptographicHash::Sha256).toBase64();
}

// A configured endpoint wins over the public address built from account and service. The path must
// begin with a slash and be percent-encoded already: StrictMode does not repair it.
QUrl serviceUrl(const QString &endpoint, const QString &account, const char *service, const QString &path)
{
    QString base = endpoint;
    if (base.isEmpty())
        base = QStringLiteral("https://%1.%2.core.windows.net").arg(account, QLatin1String(service));
    // The path brings its own slash, so an endpoint "host/acct//" with the path "/Tables" becomes
    // "host/acct/Tables".
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    QUrl url(base + path, QUrl::StrictMode);
    return url;
}

// OData key literal: quotes doubled, then percent-encoded.
QString keyLiteral(const QString &key)
{
    QString k = key;
    // Quotes are doubled before encoding and then left as they are: "a b'c" becomes "a%20b''c".
    k.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QString::fromLatin1(QUrl::toPercentEncoding(k, "'"));
}

// Maps the program's type numbers to the storage's type names. Numbers without a case, such as the
// 7 given to plain text on reading, are strings.
QString edmOf(int type)
{
    switch (type) {
    case 1: return QStringLiteral("Edm.Boolean");
    case 2: return QStringLiteral("Edm.DateTime");
    case 3: return QStringLiteral("Edm.Double");
    case 5: return QStringLiteral("Edm.Int32");
    case 8: return QStringLiteral("Edm.Int64");
    default: return QStringLiteral("Edm.String");
    }
}

// "2024-03-05T14:07:09.0000000Z" -> "2024-03-05T14:07:09Z".
QString shortDateTime(const QString &text)
{
    // Only whole seconds are kept. Text of another shape, such as one with a time offset, does not
    // match and is returned unchanged.
    static const QRegularExpression re(QStringLiteral("^(\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d)(\\.\\d+)?Z?$"));
    const auto m = re.match(text);
    return m.hasMatch() ? m.captured(1) + QLatin1Char('Z') : text;
}

// The storage writes a double as a number with a point or an exponent
// ("5000.0") and a 32-bit integer without ("5000"); JSON parsing loses that
// difference. The entity texts are read with every such number turned into a
// marked string first, so that a read-modify-write keeps the type it read.
const QString kDecimalMark = QString(QChar(1)) + QLatin1Char('D');

QByteArray markDecimals(const QByteArray &body)
{
    QByteArray out;
    out.reserve(body.size() + body.size() / 8);
    bool inString = false, escaped = false;
    for (qsizetype i = 0; i < body.size(); ++i) {
        const char c = body.at(i);
        if (inString) {
            out += c;
            // A character after a backslash is passed over, so an escaped quote does not end the
            // string and digits after it are not taken for numbers.
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
            out += c;
            continue;
        }
        // Outside a string a JSON number can start only with a minus or a digit, so the letter e
        // in true or false is not reached by the scan below.
        if (c == '-' || (c >= '0' && c <= '9')) {
            qsizetype end = i;
            bool decimal = false;
            while (end < body.size()) {
                const char d = body.at(end);
                if (d == '.' || d == 'e' || d == 'E')
                    decimal = true;
                else if (!(d == '-' || d == '+' || (d >= '0' && d <= '9')))
                    break;
                ++end;
            }
            const QByteArray token = body.mid(i, end - i);
            // The escape and the D are the text form of kDecimalMark; the JSON parser turns them
            // back into it. The two must change together.
            if (decimal)
                out += "\"\\u0001D" + token + '"';
            else
                out += token;
            // The loop's own increment then lands on the first character after the number.
            i = end - 1;
            continue;
        }
        out += c;
    }
    return out;
}

// Used where entity properties are read. Text that is not valid JSON gives an empty document, and
// so no entities or an entity without properties.
QJsonDocument entityDocument(const QByteArray &body)
{
    return QJsonDocument::fromJson(markDecimals(body));
}

Entity entityFromJson(const QJsonObject &o)
{
    Entity e;
    e.partitionKey = o.value(QStringLiteral("PartitionKey")).toString();
    e.rowKey = o.value(QStringLiteral("RowKey")).toString();
    e.etag = o.value(QStringLiteral("odata.etag")).toString().toUtf8();
    for (auto it = o.begin(); it != o.end(); ++it) {
        const QString name = it.key();
        // Leaves out annotations and the keys, which have fields of their own, and Timestamp,
        // which the storage sets itself. What remains are the properties that a later write sends
        // back.
        if (name.startsWith(QLatin1String("odata.")) || name.contains(QLatin1Char('@')) || name == QLatin1String("PartitionKey")
            || name == QLatin1String("RowKey") || name == QLatin1String("Timestamp"))
            continue;
        EntityProperty p;
        p.name = name;
        const QString edm = o.value(name + QStringLiteral("@odata.type")).toString();
        const QJsonValue v = it.value();
        if (v.isBool()) {
            p.type = 1;
            p.value = v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
        } else if (v.isDouble()) {
            const double d = v.toDouble();
            // Numbers with a point were marked earlier, so those seen here are whole unless
            // annotated. 7 becomes type 5, while 3000000000 does not fit in 32 bits and becomes
            // type 3.
            if (edm == QLatin1String("Edm.Double") || d != std::floor(d) || std::abs(d) > 2147483647.0) {
                p.type = 3;
                p.value = QString::number(d, 'g', QLocale::FloatingPointShortest);
            } else {
                p.type = 5;
                p.value = QString::number(qint64(d));
            }
        } else if (v.isString() && v.toString().startsWith(kDecimalMark)) {
            // A number written as a double: a double, whatever its value.
            p.type = 3;
            const double d = v.toString().mid(kDecimalMark.size()).toDouble();
            // The shortest text that reads back as the same double: 5000.0 becomes "5000", and the
            // type 3 alone remembers that it was a double.
            p.value = QString::number(d, 'g', QLocale::FloatingPointShortest);
        } else {
            // A JSON null also lands here and becomes an empty string.
            p.value = v.toString();
            if (edm == QLatin1String("Edm.DateTime")) {
                p.type = 2;
                p.value = shortDateTime(p.value);
            } else if (edm == QLatin1String("Edm.Int64")) {
                p.type = 8;
            } else if (edm == QLatin1String("Edm.Double")) {
                p.type = 3; // NaN and infinities come as text
            } else {
                p.type = 7;
            }
        }
        e.properties.append(p);
    }
    return e;
}

// False when a value does not fit its type.
bool entityToJson(const Entity &e, QJsonObject &o, QString *bad)
{
    // The keys are written from their own fields, which is why AddProperty refuses properties of
    // the same names.
    o.insert(QStringLiteral("PartitionKey"), e.partitionKey);
    o.insert(QStringLiteral("RowKey"), e.rowKey);
    for (const EntityProperty &p : e.properties) {
        bool ok = true;
        switch (p.type) {
        case 1:
            // Only "true" and "1" mean true; other text is written as false and does not count as
            // a bad value.
            o.insert(p.name, p.value == QLatin1String("true") || p.value == QLatin1String("1"));
            break;
        case 3: {
            const double d = p.value.trimmed().toDouble(&ok);
            // NaN and infinities parse as doubles but are refused, since a JSON number cannot hold
            // them.
            ok = ok && std::isfinite(d);
            o.insert(p.name, d);
            // A whole double is written without a point, so 5000 would be stored as an integer if
            // this annotation did not name its type.
            o.insert(p.name + QStringLiteral("@odata.type"), edmOf(3));
            break;
        }
        case 5: {
            // Text that is not a whole number, or is beyond 32 bits such as "3000000000", clears
            // ok.
            const int i = p.value.trimmed().toInt(&ok);
            o.insert(p.name, i);
            break;
        }
        case 2:
            // The date is parsed only to check it; the text is sent as it stands.
            ok = QDateTime::fromString(p.value, Qt::ISODate).isValid();
            o.insert(p.name, p.value);
            o.insert(p.name + QStringLiteral("@odata.type"), edmOf(2));
            break;
        case 8:
            // Sent as text because a JSON number is commonly read as a double, which is exact only
            // up to 53 bits.
            o.insert(p.name, p.value);
            o.insert(p.name + QStringLiteral("@odata.type"), edmOf(8));
            break;
        default:
            o.insert(p.name, p.value);
            break;
        }
        // Stops at the first bad value and names it. The object is then only partly filled, and
        // callers must not send it.
        if (!ok) {
            if (bad)
                *bad = p.name;
            return false;
        }
    }
    return true;
}

} // namespace

// ---- table ------------------------------------------------------------------

Table::Table() = default;
Table::~Table() = default;

void Table::SetAccount(const StorageAccount &account)
{
    m_account = account;
    // The key is registered as soon as it is known, before a request can be signed with it.
    qv::registerSecret(QString::fromLatin1(account.key));
}

// Forgets the table, the filter, the entities and the error but keeps the account, so the object
// can go on to another table without SetAccount.
void Table::Reset()
{
    m_table.clear();
    m_filter.clear();
    m_current = Entity();
    m_results.clear();
    m_lastError.clear();
}

// Builds, signs and sends one table request. Without an account it answers 403 itself and nothing
// reaches the network.
HttpReply Table::send(const QByteArray &verb, const QString &path, const QList<QPair<QString, QString>> &query,
                      const QByteArray &body, const QList<QPair<QByteArray, QByteArray>> &extra)
{
    if (!HasAccount()) {
        HttpReply r;
        r.code = 403;
        r.errorText = QStringLiteral("403 Forbidden: no storage account");
        return r;
    }
    HttpRequest req;
    req.verb = verb;
    req.url = serviceUrl(m_account.tableEndpoint, m_account.name, "table", path);
    if (!query.isEmpty()) {
        QUrlQuery q;
        // Values are encoded here and then taken as they are, so "a+b" travels as "a%2Bb" and its
        // plus is not read as a space. The dollar of $filter and the quotes of a filter stay
        // readable.
        for (const auto &p : query)
            q.addQueryItem(QString::fromLatin1(QUrl::toPercentEncoding(p.first, "$")),
                           QString::fromLatin1(QUrl::toPercentEncoding(p.second, "'")));
        req.url.setQuery(q.query(QUrl::FullyEncoded), QUrl::StrictMode);
    }
    const QByteArray date = httpDate();
    // SharedKeyLite: the date and the canonical resource ("/account" and the
    // URL's path; path-style endpoints repeat the account).
    const QByteArray resource = '/' + m_account.name.toUtf8() + req.url.path(QUrl::FullyEncoded).toUtf8();
    // Only the date and the resource are signed, not the query, so paging and filters do not alter
    // the signed text.
    const QByteArray auth = "SharedKeyLite " + m_account.name.toUtf8() + ':' + sign(m_account.key, date + '\n' + resource);
    req.headers = {{"x-ms-date", date},
                   {"x-ms-version", "2019-02-02"},
                   {"Accept", "application/json;odata=minimalmetadata"},
                   {"DataServiceVersion", "3.0;NetFx"},
                   {"MaxDataServiceVersion", "3.0;NetFx"},
                   {"Authorization", auth}};
    if (!body.isEmpty() || verb == "POST" || verb == "PUT")
        req.headers.append(QPair<QByteArray, QByteArray>("Content-Type", "application/json"));
    req.headers.append(extra);
    req.body = body;
    return SendRequest(req);
}

// Keeps the text for the caller and returns a code that is not 0, so a failure cannot be taken for
// success even if the reply carries no code.
int Table::fail(const HttpReply &reply)
{
    m_lastError = reply.errorText;
    return reply.code ? reply.code : -1;
}

QString Table::entityPath(const QString &pk, const QString &rk) const
{
    // The three values are filled in by one arg() call. Chained calls would scan the inserted text
    // again and take an encoded blank, "%20", for a place marker.
    return QStringLiteral("/%1(PartitionKey='%2',RowKey='%3')")
        .arg(QString::fromLatin1(QUrl::toPercentEncoding(m_table)), keyLiteral(pk), keyLiteral(rk));
}

// Reports each name through OnTableEvent as its page arrives, so names from earlier pages have
// been reported even when a later page fails.
int Table::ListTables()
{
    QString next;
    for (int page = 0; page < kMaxPages; ++page) {
        QList<QPair<QString, QString>> query;
        if (!next.isEmpty())
            query.append({QStringLiteral("NextTableName"), next});
        const HttpReply r = send("GET", QStringLiteral("/Tables"), query, {});
        if (r.code)
            return fail(r);
        const QJsonArray tables = QJsonDocument::fromJson(r.body).object().value(QStringLiteral("value")).toArray();
        for (const QJsonValue &t : tables)
            OnTableEvent(t.toObject().value(QStringLiteral("TableName")).toString());
        next = QString::fromUtf8(r.header("x-ms-continuation-NextTableName"));
        // The storage sends the continuation header as long as more remains; its absence ends the
        // list. The page limit stops a list that would go on without end.
        if (next.isEmpty())
            return 0;
    }
    m_lastError = QStringLiteral("Too many result pages");
    return 500;
}

int Table::CreateTable(const QString &name)
{
    QJsonObject o;
    o.insert(QStringLiteral("TableName"), name);
    const HttpReply r = send("POST", QStringLiteral("/Tables"), {}, QJsonDocument(o).toJson(QJsonDocument::Compact),
                             {{"Prefer", "return-no-content"}});
    return r.code ? fail(r) : 0;
}

int Table::DeleteTable(const QString &name)
{
    const HttpReply r = send("DELETE", QStringLiteral("/Tables('%1')").arg(keyLiteral(name)), {}, {});
    return r.code ? fail(r) : 0;
}

// Loads one entity as the current one. On failure the previous current entity stays in place.
int Table::GetEntity(const QString &partitionKey, const QString &rowKey)
{
    const HttpReply r = send("GET", entityPath(partitionKey, rowKey), {}, {});
    if (r.code)
        return fail(r);
    const QJsonObject o = entityDocument(r.body).object();
    m_current = entityFromJson(o);
    // The tag inside the body is preferred; the response header fills in when the body has none.
    if (m_current.etag.isEmpty())
        m_current.etag = r.header("ETag");
    return 0;
}

// Creates an entity with its keys alone, so the conversion has no property that could fail. The
// current entity is replaced only after the storage has accepted it.
int Table::InsertEntity(const QString &partitionKey, const QString &rowKey)
{
    Entity e;
    e.partitionKey = partitionKey;
    e.rowKey = rowKey;
    QJsonObject o;
    entityToJson(e, o, nullptr);
    const HttpReply r = send("POST", QStringLiteral("/") + QString::fromLatin1(QUrl::toPercentEncoding(m_table)), {},
                             QJsonDocument(o).toJson(QJsonDocument::Compact), {{"Prefer", "return-no-content"}});
    if (r.code)
        return fail(r);
    m_current = e;
    m_current.etag = r.header("ETag");
    return 0;
}

// Changes only memory. The usual order is this call, AddProperty for each value, then
// InsertCurrent.
void Table::NewEntity(const QString &partitionKey, const QString &rowKey)
{
    m_current = Entity();
    m_current.partitionKey = partitionKey;
    m_current.rowKey = rowKey;
}

// A POST creates and does not replace, so the storage refuses keys that exist already. A value
// that does not fit its type is caught before anything is sent.
int Table::InsertCurrent()
{
    QJsonObject o;
    QString bad;
    if (!entityToJson(m_current, o, &bad)) {
        m_lastError = QStringLiteral("400 Bad Request: invalid value of %1").arg(bad);
        return 400;
    }
    const HttpReply r = send("POST", QStringLiteral("/") + QString::fromLatin1(QUrl::toPercentEncoding(m_table)), {},
                             QJsonDocument(o).toJson(QJsonDocument::Compact), {{"Prefer", "return-no-content"}});
    if (r.code)
        return fail(r);
    m_current.etag = r.header("ETag");
    return 0;
}

// Sets a property of the current entity in memory: a name already present, compared with case,
// gets the new type and value, so no duplicates arise. The value is checked against the type only
// when the entity is written.
int Table::AddProperty(const QString &name, int type, const QString &value)
{
    if (name.isEmpty() || name == QLatin1String("PartitionKey") || name == QLatin1String("RowKey")) {
        m_lastError = QStringLiteral("Invalid property name");
        return 400;
    }
    for (EntityProperty &p : m_current.properties) {
        if (p.name == name) {
            p.type = type;
            p.value = value;
            return 0;
        }
    }
    m_current.properties.append(EntityProperty{name, type, value});
    return 0;
}

// Replaces the whole stored entity, so properties missing from the current one are lost in the
// storage; load it first when they are to be kept. With ifMatch the write succeeds only if the
// stored tag still agrees, and without it the entity is created or overwritten.
int Table::UpdateEntity(const QByteArray &ifMatch)
{
    if (m_current.partitionKey.isEmpty() && m_current.rowKey.isEmpty()) {
        m_lastError = QStringLiteral("No current entity");
        return 400;
    }
    QJsonObject o;
    QString bad;
    if (!entityToJson(m_current, o, &bad)) {
        m_lastError = QStringLiteral("400 Bad Request: invalid value of %1").arg(bad);
        return 400;
    }
    QList<QPair<QByteArray, QByteArray>> extra;
    if (!ifMatch.isEmpty())
        extra.append(QPair<QByteArray, QByteArray>("If-Match", ifMatch));
    const HttpReply r = send("PUT", entityPath(m_current.partitionKey, m_current.rowKey), {},
                             QJsonDocument(o).toJson(QJsonDocument::Compact), extra);
    if (r.code)
        return fail(r);
    // The new tag replaces the old one, so a further conditional update can be made without
    // reading the entity again.
    m_current.etag = r.header("ETag");
    return 0;
}

// Filters the results in memory and keeps their order. Positions shift, so an index obtained
// before must not be used after; the current entity is not touched.
void Table::KeepEntities(const std::function<bool(const Entity &)> &keep)
{
    QList<Entity> kept;
    for (const Entity &e : std::as_const(m_results))
        if (keep(e))
            kept.append(e);
    m_results = kept;
}

int Table::DeleteEntity(const QString &partitionKey, const QString &rowKey)
{
    // The star matches whichever version is stored, so the deletion does not depend on a tag read
    // earlier.
    const HttpReply r = send("DELETE", entityPath(partitionKey, rowKey), {}, {}, {{"If-Match", "*"}});
    return r.code ? fail(r) : 0;
}

// Accepts one setting, the query filter, and stores it decoded:
// "QueryString=$filter=RowKey%20eq%20'1'" leaves "RowKey eq '1'". An empty filter selects all
// rows, and the filter stays in force until it is replaced or Reset is called.
int Table::Config(const QString &setting)
{
    static const QString prefix = QStringLiteral("QueryString=$filter=");
    if (!setting.startsWith(prefix)) {
        m_lastError = QStringLiteral("Unknown setting");
        return 400;
    }
    m_filter = QUrl::fromPercentEncoding(setting.mid(prefix.size()).toUtf8());
    return 0;
}

// Gathers all pages into the results, or none: a failure on a later page clears what the earlier
// ones brought.
int Table::QueryEntities()
{
    m_results.clear();
    QString nextPk, nextRk;
    for (int page = 0; page < kMaxPages; ++page) {
        QList<QPair<QString, QString>> query;
        if (!m_filter.isEmpty())
            query.append({QStringLiteral("$filter"), m_filter});
        // Both values go back together even if one is empty, since the pair marks one position in
        // the table.
        if (!nextPk.isEmpty() || !nextRk.isEmpty()) {
            query.append({QStringLiteral("NextPartitionKey"), nextPk});
            query.append({QStringLiteral("NextRowKey"), nextRk});
        }
        const HttpReply r = send("GET", QStringLiteral("/") + QString::fromLatin1(QUrl::toPercentEncoding(m_table)) + QStringLiteral("()"),
                                 query, {});
        if (r.code) {
            m_results.clear();
            return fail(r);
        }
        const QJsonArray rows = entityDocument(r.body).object().value(QStringLiteral("value")).toArray();
        for (const QJsonValue &v : rows)
            m_results.append(entityFromJson(v.toObject()));
        nextPk = QString::fromUtf8(r.header("x-ms-continuation-NextPartitionKey"));
        nextRk = QString::fromUtf8(r.header("x-ms-continuation-NextRowKey"));
        // The headers alone decide the end. A page without rows can still be followed by more.
        if (nextPk.isEmpty() && nextRk.isEmpty())
            return 0;
    }
    m_results.clear();
    m_lastError = QStringLiteral("Too many result pages");
    return 500;
}

int Table::SetEntityIndex(int index)
{
    if (index < 0 || index >= m_results.size()) {
        m_lastError = QStringLiteral("Index out of range");
        return 400;
    }
    // Copies the entity, so edits to the current one do not change the results.
    m_current = m_results.at(index);
    return 0;
}

// An index out of range gives an empty string, which looks the same as an empty value;
// PropertyType gives 0 in that case and tells them apart.
QString Table::PropertyName(int i) const
{
    return i >= 0 && i < m_current.properties.size() ? m_current.properties.at(i).name : QString();
}
QString Table::PropertyValue(int i) const
{
    return i >= 0 && i < m_current.properties.size() ? m_current.properties.at(i).value : QString();
}
int Table::PropertyType(int i) const
{
    return i >= 0 && i < m_current.properties.size() ? m_current.properties.at(i).type : 0;
}

// Called by ListTables for each table name, on the thread that runs the listing. The flag is set
// before the owner is notified, so the owner finds it already true.
int MyTable::OnTableEvent(const QString &tableName)
{
    if (tableName == QLatin1String("REMOTEOFFERCTA")) {
        m_available.store(true);
        if (m_owner)
            m_owner->RequestUserRefresh(1);
    }
    return 0;
}

// ---- blob ---------------------------------------------------------------------

namespace {
bool validContainer(const QString &name)
{
    // Allows 3 to 63 characters, as 1 + 61 + 1 is the longest: small letters, digits and single
    // hyphens, not at either end. "a-b" passes; "ab" and "a--b" do not.
    static const QRegularExpression re(QStringLiteral("^[a-z0-9](?!.*--)[a-z0-9-]{1,61}[a-z0-9]$"));
    return re.match(name).hasMatch();
}
bool validBlobName(const QString &name)
{
    // Slashes inside a name are allowed, as in "a/b"; only a leading one is refused.
    return !name.isEmpty() && name.size() <= 1024 && !name.contains(QLatin1Char('\\')) && !name.startsWith(QLatin1Char('/'));
}
} // namespace

// The account stays, but the container must be chosen again before any blob call.
void Blob::Reset()
{
    m_container.clear();
    m_localFile.clear();
    m_overwrite = false;
    m_lastError.clear();
}

// A refused name leaves the earlier container selected.
int Blob::SetContainer(const QString &name)
{
    if (!validContainer(name))
        return failLocal(400, QStringLiteral("400 Bad Request: invalid container name"));
    m_container = name;
    return 0;
}

int Blob::failLocal(int code, const QString &text)
{
    m_lastError = text;
    return code;
}

int Blob::fail(const HttpReply &reply)
{
    m_lastError = reply.errorText;
    return reply.code ? reply.code : -1;
}

// Signs with the full SharedKey form, which covers more than the table's: length, content type,
// If-Match, the x-ms headers and the query.
HttpReply Blob::send(const QByteArray &verb, const QString &path, const QList<QPair<QString, QString>> &query,
                     const QByteArray &body, const QList<QPair<QByteArray, QByteArray>> &extra)
{
    if (m_account.name.isEmpty() || m_account.key.isEmpty()) {
        HttpReply r;
        r.code = 403;
        r.errorText = QStringLiteral("403 Forbidden: no storage account");
        return r;
    }
    HttpRequest req;
    req.verb = verb;
    req.url = serviceUrl(m_account.blobEndpoint, m_account.name, "blob", path);
    QList<QPair<QString, QString>> sortedQuery = query;
    // The signed text needs the parameters in order of name; the URL is built from the same sorted
    // list.
    std::sort(sortedQuery.begin(), sortedQuery.end());
    if (!query.isEmpty()) {
        QUrlQuery q;
        for (const auto &p : sortedQuery)
            q.addQueryItem(p.first, p.second);
        req.url.setQuery(q);
    }
    const QByteArray date = httpDate();
    QList<QPair<QByteArray, QByteArray>> msHeaders{{"x-ms-date", date}, {"x-ms-version", "2019-02-02"}};
    QByteArray contentType, ifMatch;
    // Sorts the extra headers into the kinds that the signature knows. Names are matched with
    // case, and a header of another name is not sent: a new one needs a branch here and its place
    // in toSign.
    for (const auto &h : extra) {
        if (h.first.startsWith("x-ms-"))
            msHeaders.append(h);
        else if (h.first == "Content-Type")
            contentType = h.second;
        else if (h.first == "If-Match")
            ifMatch = h.second;
    }
    std::sort(msHeaders.begin(), msHeaders.end());
    QByteArray canonicalHeaders;
    // One "name:value" line for each x-ms header, in sorted order; the same list is sent below, so
    // the signed and the sent values agree.
    for (const auto &h : msHeaders)
        canonicalHeaders += h.first.toLower() + ':' + h.second.trimmed() + '\n';
    QByteArray resource = '/' + m_account.name.toUtf8() + req.url.path(QUrl::FullyEncoded).toUtf8();
    // Creating a container c for the account a signs "/a/c", a line break and "restype:container".
    for (const auto &p : sortedQuery)
        resource += '\n' + p.first.toLower().toUtf8() + ':' + p.second.toUtf8();
    // An empty body is signed as an empty length, not as "0", as this service version expects.
    const QByteArray length = body.isEmpty() ? QByteArray() : QByteArray::number(body.size());
    // Each line break closes a fixed slot, and unused slots stay empty. The order is verb,
    // encoding, language, length, MD5, type, date, If-Modified-Since, If-Match, If-None-Match,
    // If-Unmodified-Since and range; the date slot is empty because x-ms-date carries it. One
    // break too many or too few makes the storage reject every request.
    const QByteArray toSign = verb + "\n\n\n" + length + "\n\n" + contentType + "\n\n\n" + ifMatch + "\n\n\n\n"
                              + canonicalHeaders + resource;
    req.headers = msHeaders;
    if (!contentType.isEmpty())
        req.headers.append(QPair<QByteArray, QByteArray>("Content-Type", contentType));
    if (!ifMatch.isEmpty())
        req.headers.append(QPair<QByteArray, QByteArray>("If-Match", ifMatch));
    req.headers.append(QPair<QByteArray, QByteArray>("Authorization", "SharedKey " + m_account.name.toUtf8() + ':' + sign(m_account.key, toSign)));
    req.body = body;
    return SendRequest(req);
}

// Does not select the new container; SetContainer does that.
int Blob::CreateContainer(const QString &name)
{
    if (!validContainer(name))
        return failLocal(400, QStringLiteral("400 Bad Request: invalid container name"));
    const HttpReply r = send("PUT", QLatin1Char('/') + name, {{QStringLiteral("restype"), QStringLiteral("container")}}, {});
    return r.code ? fail(r) : 0;
}

int Blob::PutBlob(const QString &name)
{
    if (m_container.isEmpty() || !validBlobName(name))
        return failLocal(400, QStringLiteral("400 Bad Request: no container or invalid blob name"));
    QFileInfo info(m_localFile);
    // The size is checked before reading, so an oversized file is not loaded into memory.
    // PutBlobData checks again what was actually read.
    if (!info.isFile() || info.size() > kMaxBlobBytes)
        return failLocal(2, QStringLiteral("Cannot read the local file"));
    QByteArray data;
    if (!qv::ReadRegularFile(m_localFile, data))
        return failLocal(2, QStringLiteral("Cannot read the local file"));
    return PutBlobData(name, data);
}

// Uploads the data in one request, and replaces a blob of the same name.
int Blob::PutBlobData(const QString &name, const QByteArray &data)
{
    if (m_container.isEmpty() || !validBlobName(name))
        return failLocal(400, QStringLiteral("400 Bad Request: no container or invalid blob name"));
    if (data.size() > kMaxBlobBytes)
        return failLocal(413, QStringLiteral("413 Request Entity Too Large"));
    const HttpReply r = send("PUT", QStringLiteral("/%1/%2").arg(m_container, QString::fromLatin1(QUrl::toPercentEncoding(name))),
                             {}, data, {{"x-ms-blob-type", "BlockBlob"}, {"Content-Type", "application/octet-stream"}});
    return r.code ? fail(r) : 0;
}

// The caller's data is changed only on success.
int Blob::GetBlobData(const QString &name, QByteArray &data)
{
    if (m_container.isEmpty() || !validBlobName(name))
        return failLocal(400, QStringLiteral("400 Bad Request: no container or invalid blob name"));
    const HttpReply r = send("GET", QStringLiteral("/%1/%2").arg(m_container, QString::fromLatin1(QUrl::toPercentEncoding(name))), {}, {});
    if (r.code)
        return fail(r);
    if (r.body.size() > kMaxBlobBytes)
        return failLocal(413, QStringLiteral("413 Request Entity Too Large"));
    data = r.body;
    return 0;
}

int Blob::GetBlob(const QString &name)
{
    if (m_container.isEmpty() || !validBlobName(name))
        return failLocal(400, QStringLiteral("400 Bad Request: no container or invalid blob name"));
    // Tested before the download, so nothing is fetched when the file may not be replaced.
    if (m_localFile.isEmpty() || (!m_overwrite && QFileInfo::exists(m_localFile)))
        return failLocal(2, QStringLiteral("The local file exists"));
    const HttpReply r = send("GET", QStringLiteral("/%1/%2").arg(m_container, QString::fromLatin1(QUrl::toPercentEncoding(name))), {}, {});
    if (r.code)
        return fail(r);
    if (r.body.size() > kMaxBlobBytes)
        return failLocal(413, QStringLiteral("413 Request Entity Too Large"));
    // QSaveFile writes to a temporary file and renames it at commit(), so a failed write leaves an
    // earlier local file as it was.
    QSaveFile out(m_localFile);
    if (!out.open(QIODevice::WriteOnly) || out.write(r.body) != r.body.size() || !out.commit())
        return failLocal(2, QStringLiteral("Cannot write the local file"));
    return 0;
}

int Blob::DeleteBlob(const QString &name)
{
    if (m_container.isEmpty() || !validBlobName(name))
        return failLocal(400, QStringLiteral("400 Bad Request: no container or invalid blob name"));
    const HttpReply r = send("DELETE", QStringLiteral("/%1/%2").arg(m_container, QString::fromLatin1(QUrl::toPercentEncoding(name))), {}, {});
    return r.code ? fail(r) : 0;
}

// ---- encoder --------------------------------------------------------------------

int NetCode::Encode()
{
    // The data passes through unchanged; Decode copies it back the same way, and both always
    // return 0.
    m_encoded = m_decoded;
    return 0;
}

int NetCode::Decode()
{
    m_decoded = m_encoded;
    return 0;
}

} // namespace qv::cloud
