#pragma once
// Clients of the cloud table and blob storage, over the storage's REST
// interface (Qt Network, in the network module of HttpWorker.h): the table client (`Table`, with the program's
// `MyTable`), the blob client (`Blob`, `MyBlob`) and the text encoder
// (`NetCode`).
//
// Every request goes through one transport: a worker thread of its own owns
// the network access manager and runs one request at a time, whichever thread
// asks; a request fails when no byte moves for 10 seconds, and when its
// answer has not come whole within 10 seconds plus one second for every
// 64 KiB moved (a storage that trickles bytes). A call returns 0
// on success, else an error code (the HTTP status, 11001 for a host that was
// not found, 10060 for a connection refused or timed out, 10004 for a request
// the user cancelled) and LastError() gives its text ("404 Not Found: ...",
// "Host not found (host)", "Connection timed out (host:port: no answer within
// 10 s)"): a failure without an answer names the storage it asked.
//
// Requests are signed with the account's key: SharedKeyLite for tables,
// SharedKey for blobs. The key never leaves the client in clear: it is
// registered with the secret masking and is not part of any error text.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

namespace qv::cloud {

// One HTTP exchange, as the transport runs it.
struct HttpRequest {
    QByteArray verb;
    QUrl url;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
};
struct HttpReply {
    int status = 0;        // HTTP status, 0 when no answer came
    int code = 0;          // 0, the HTTP status of a failure, or a network code
    QString errorText;     // empty on success
    QByteArray body;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray header(const QByteArray &name) const;
};

// Error codes of failures without an HTTP answer.
constexpr int kHostNotFound = 11001;
constexpr int kTimedOut = 10060;

// Error code of a request that the user cancelled, and of one refused
// because the thread that asks is already waiting on the storage.
constexpr int kCancelled = 10004;
constexpr int kBusy = 10035;
// Error code of a request that could not go out because the program's
// network module cannot be opened (its text names the file and why).
constexpr int kNoNetwork = 10050;

// Watches the requests of one thread while they wait on the storage: with a
// watch in place a request is not waited for blindly, the watch is polled
// about every 40 ms with the bytes moved so far (total -1 while unknown) and
// may stop it. Poll answering false cancels the request in progress (it is
// aborted, its reply has the code kCancelled) and every later request of the
// watch fails the same way without being sent, so that a sequence of writes
// stops where it was; the requests that put back what was overwritten run
// under an UncancellableScope and still go out.
class TransferWatch {
public:
    virtual ~TransferWatch() = default;
    virtual bool Poll(qint64 done, qint64 total) = 0;
    bool Cancelled() const { return m_cancelled.load(); }
    // Also from another thread: the watch's requests stop at their next poll.
    void Cancel() { m_cancelled.store(true); }

private:
    std::atomic<bool> m_cancelled{false};
};
// Puts a watch in place for the requests of the current thread, for its lifetime.
class TransferWatchScope {
public:
    explicit TransferWatchScope(TransferWatch *watch);
    ~TransferWatchScope();
    TransferWatchScope(const TransferWatchScope &) = delete;
    TransferWatchScope &operator=(const TransferWatchScope &) = delete;

private:
    TransferWatch *m_previous;
};
// The requests of the current thread run to their end (or their time-out)
// whatever the watch answers, for the scope's lifetime.
class UncancellableScope {
public:
    UncancellableScope();
    ~UncancellableScope();
    UncancellableScope(const UncancellableScope &) = delete;
    UncancellableScope &operator=(const UncancellableScope &) = delete;
};
// The watch of the current thread, or none.
TransferWatch *CurrentTransferWatch();

// Makes the watch of a wait that no caller watched: the program installs one
// that shows its wait dialog for the window's thread and gives none (an
// empty pointer) for other threads. A request, or a wait for the cloud
// manager, asked without a watch in place runs under one made by it; the
// watch puts itself in place for its lifetime (as the wait dialog's does).
using WatchFactory = std::function<std::unique_ptr<TransferWatch>()>;
void SetWatchFactory(WatchFactory factory);
// The watch the factory makes for a wait of the current thread that has
// none, or none (also when a watch is in place).
std::unique_ptr<TransferWatch> ImplicitWatch();

// A recursive lock whose wait is watched like a request: a thread with a
// watch (or one the watch factory makes) polls it while another thread holds
// the lock. When the waiter's watch cancels, the holder's watch is cancelled
// too (its transfer stops at its next poll and its later requests fail
// unsent), the lock is then taken and every request of the waiter fails as
// cancelled, so the waiter's call ends with a cancel instead of waiting for
// the holder's work on a storage that hangs.
class WatchedMutex {
public:
    void lock();
    bool try_lock();
    void unlock();

private:
    void taken();
    std::recursive_timed_mutex m_mutex;
    int m_depth = 0;                    // the owner's nesting
    std::mutex m_holderMutex;
    TransferWatch *m_holderWatch = nullptr;
    // A cancelled wait under a watch of the factory's stays in place while
    // the lock is held, so that the call that waited ends as cancelled.
    std::unique_ptr<TransferWatch> m_cancelledWait;
};

// How long a request may wait without a byte moving before it fails as timed out.
constexpr int kRequestTimeoutMs = 10000;
// A request's whole time: kRequestTimeoutMs and one more second for every
// kDeadlineBytesPerSecond bytes moved either way.
constexpr qint64 kDeadlineBytesPerSecond = 64 * 1024;
qint64 RequestDeadlineMs(qint64 bytesMoved);

// Runs a request on the transport's worker thread and waits for its answer.
HttpReply SendRequest(const HttpRequest &request);
// Replaces the transport (tests inject failures with it); an empty function
// puts the network back.
void SetTransportOverride(std::function<HttpReply(const HttpRequest &)> transport);
// Tests only: the nth write request from now (a PUT, POST, MERGE or DELETE)
// is answered with a 503 failure without being sent, the others go out as
// usual; 0 clears it. WriteRequestCount() counts the write requests sent or
// failed since the last call.
void FailNthWriteRequest(int n);
int WriteRequestCount();

// The storage account: name, key (Base64) and the endpoints ("" for the
// account's public endpoints).
struct StorageAccount {
    QString name;
    QByteArray key;
    QString tableEndpoint;
    QString blobEndpoint;
};
// Reads "TableEndpoint=...;BlobEndpoint=..." into the account.
void ParseEndpoints(const QString &text, StorageAccount &account);

// A property of an entity: name, type code (2 date-time, 3 double, 5 32-bit
// integer, 7 string, 9 string as well; 1 boolean and 8 64-bit integer as read
// from the storage) and value text.
struct EntityProperty {
    QString name;
    int type = 7;
    QString value;
};
struct Entity {
    QString partitionKey;
    QString rowKey;
    QByteArray etag;
    QList<EntityProperty> properties;
};

// The table client.
class Table {
public:
    Table();
    virtual ~Table();
    Table(const Table &) = delete;
    Table &operator=(const Table &) = delete;

    void SetAccount(const StorageAccount &account);
    const StorageAccount &Account() const { return m_account; }
    bool HasAccount() const { return !m_account.name.isEmpty() && !m_account.key.isEmpty(); }
    // Later calls act on that table.
    void SetTable(const QString &name) { m_table = name; }
    QString CurrentTable() const { return m_table; }

    // Lists the account's tables (every result page); raises the table event
    // once per table.
    int ListTables();
    // Reads an entity; it becomes the current entity.
    int GetEntity(const QString &partitionKey, const QString &rowKey);
    // Inserts an entity without properties.
    int InsertEntity(const QString &partitionKey, const QString &rowKey);
    // Makes a new entity current without writing it: its properties are added
    // and InsertCurrent writes it whole (409 when it exists by then).
    void NewEntity(const QString &partitionKey, const QString &rowKey);
    int InsertCurrent();
    // Adds (or replaces) a property of the current entity; stored by UpdateEntity.
    int AddProperty(const QString &name, int type, const QString &value);
    // Stores the current entity with its properties; with an ETag condition
    // when ifMatch is not empty (412 when the entity changed since).
    int UpdateEntity(const QByteArray &ifMatch = "*");
    int DeleteEntity(const QString &partitionKey, const QString &rowKey);
    // "QueryString=$filter=..." with blanks written "%20": the next query's filter.
    int Config(const QString &setting);
    // Runs the query on the current table; follows continuation pages up to
    // a bound (kMaxPages).
    int QueryEntities();
    int EntityCount() const { return int(m_results.size()); }
    // Keeps of the last result only the entities that pass.
    void KeepEntities(const std::function<bool(const Entity &)> &keep);
    // Makes entity i of the last result current.
    int SetEntityIndex(int index);
    QString PartitionKey() const { return m_current.partitionKey; }
    QString RowKey() const { return m_current.rowKey; }
    QByteArray ETag() const { return m_current.etag; }
    int PropertyCount() const { return int(m_current.properties.size()); }
    QString PropertyName(int i) const;
    QString PropertyValue(int i) const;
    int PropertyType(int i) const;
    const Entity &CurrentEntity() const { return m_current; }
    QString LastError() const { return m_lastError; }
    void Reset();

    // Used by the project's seed tool and the tests only: the program itself
    // creates no table.
    int CreateTable(const QString &name);
    int DeleteTable(const QString &name);

    static constexpr int kMaxPages = 200;

protected:
    // Raised once for each table that a listing finds.
    virtual int OnTableEvent(const QString &tableName) { return 0; }

private:
    HttpReply send(const QByteArray &verb, const QString &path, const QList<QPair<QString, QString>> &query,
                   const QByteArray &body, const QList<QPair<QByteArray, QByteArray>> &extra = {});
    int fail(const HttpReply &reply);
    QString entityPath(const QString &pk, const QString &rk) const;

    StorageAccount m_account;
    QString m_table;
    QString m_filter;
    Entity m_current;
    QList<Entity> m_results;
    QString m_lastError;
};

// The program's table client: notices the table "REMOTEOFFERCTA".
class MyManagerNotify {
public:
    virtual ~MyManagerNotify() = default;
    virtual void RequestUserRefresh(int event) = 0;
};
class MyTable : public Table {
public:
    bool Available() const { return m_available.load(); }
    void SetAvailable(bool on) { m_available.store(on); }
    void SetOwner(MyManagerNotify *owner) { m_owner = owner; }

protected:
    int OnTableEvent(const QString &tableName) override;

private:
    std::atomic<bool> m_available{false};
    MyManagerNotify *m_owner = nullptr;
};

// The blob client.
class Blob {
public:
    Blob() = default;
    virtual ~Blob() = default;
    Blob(const Blob &) = delete;
    Blob &operator=(const Blob &) = delete;

    void SetAccount(const StorageAccount &account) { m_account = account; }
    // A container name of 3-63 lower-case letters, digits and hyphens; else 400.
    int SetContainer(const QString &name);
    QString Container() const { return m_container; }
    void SetLocalFile(const QString &path) { m_localFile = path; }
    void SetOverwrite(bool on) { m_overwrite = on; }
    // Uploads the local file as the named blob.
    int PutBlob(const QString &name);
    // Writes the named blob into the local file.
    int GetBlob(const QString &name);
    // The same with the content in memory (404 for a missing blob).
    int PutBlobData(const QString &name, const QByteArray &data);
    int GetBlobData(const QString &name, QByteArray &data);
    int DeleteBlob(const QString &name);
    QString LastError() const { return m_lastError; }
    void Reset();

    // Used by the project's seed tool and the tests only.
    int CreateContainer(const QString &name);

    // Blobs larger than this are refused both ways.
    static constexpr qint64 kMaxBlobBytes = 64ll * 1024 * 1024;

private:
    HttpReply send(const QByteArray &verb, const QString &path, const QList<QPair<QString, QString>> &query,
                   const QByteArray &body, const QList<QPair<QByteArray, QByteArray>> &extra = {});
    int fail(const HttpReply &reply);
    int failLocal(int code, const QString &text);

    StorageAccount m_account;
    QString m_container;
    QString m_localFile;
    bool m_overwrite = false;
    QString m_lastError;
};
class MyBlob : public Blob {};

// The text encoder of property values. Formats 9 (entity texts) and 11
// (remote-offer texts) keep the text as it is: the readers take stored
// values undecoded, so any other encoding would change names and numbers.
class NetCode {
public:
    explicit NetCode(int format = 9) : m_format(format) {}
    void SetFormat(int format) { m_format = format; }
    void SetDecodedData(const QByteArray &d) { m_decoded = d; }
    void SetEncodedData(const QByteArray &e) { m_encoded = e; }
    QByteArray DecodedData() const { return m_decoded; }
    QByteArray EncodedData() const { return m_encoded; }
    int Encode();
    int Decode();

private:
    int m_format;
    QByteArray m_decoded;
    QByteArray m_encoded;
};

} // namespace qv::cloud
