#pragma once
// The program's one gateway to the company's cloud table and blob storage:
// availability, the current company and user, the user and application
// records, messages, company users and the shared master data (branches,
// dealers, currencies).
//
// Every operation runs under the manager's lock, so the user-interface thread
// and the background jobs never use the clients (their current table, entity
// and last result) or the error text at the same time. A caller that reads
// the error text after an operation holds the lock with Lock() around both.
// The window waiting for the lock while a background job holds it waits as
// for a request (qv::cloud::WatchedMutex): with the wait dialog, whose Cancel
// stops the job's transfer and ends the window's call as cancelled.

#include "cloud/StorageClient.h"
#include "core/CloudRecords.h"
#include "core/ThreadJob.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <condition_variable>
#include <mutex>
#include <optional>

// A branch (agency) of the company.
struct CBranchInfo {
    QString key;
    QString cliente, cognome, nome, ditta, professione, via, telefono, cap, cellulare, citta, provincia, fax, email,
        stato;
    qint32 company = -1;
    QString agency;
    qint32 distributorId = 0;
    double kFactor = 0;
    void Reset() { *this = CBranchInfo(); }
};

// A company user.
struct RemoteUserInfo {
    QString rowKey;
    QString userName;
    QString displayName;
    qint32 userId = 0;
    QDateTime lastUpdate, lastConnect, lastDisconnect;
    bool active = false;
    bool connected = false;
    QString agency;
    QString localVersion;
    QString currencyVersion;
    qint16 userLevel = 0;
    QString guid;
    qint32 distributorId = 0;
    double kFactor = 0;
};

// A remote project (one entity of the company's remote-offer table).
struct CRemoteOfferInfo {
    QString rowKey;
    QString customer;
    QString reference;
    QString revision;
    QString blobName;
    qint32 year = 0;
    qint32 number = 0;
    qint32 offerId = 0;
    QString agency;
    qint32 userId = 0;
    QDateTime offerDate;     // local time; invalid when it does not parse
    QString offerDateText;   // "yyyy-MM-dd HH:mm:ss" as stored (UTC)
    double total = 0;
    qint32 units = 1;
    qint32 order = 0;
    qint32 shared = -1;      // -1 private, 0 shared and free, a user id: locked by that user
    QString freeText;
};

// The status of an offer known by a unique id.
struct CRemoteOfferStatus {
    QString code;
    QString customer;
    QString reference;
    QString userName;
    QString message;
    qint32 uniqueId = 0;
    qint32 userId = 0;
    qint32 status = 0;
    qint32 second = 0;
};

// A message to a user.
struct CloudMessage {
    QString rowKey;
    QString header;
    QString text;
    QString spare;
    QDateTime date;
    qint32 read = 0;
    qint32 userId = 0;
    QString agency;
    qint16 type = 0;
    QString guid;
};

class CCloudManager : public CThreadJob, public qv::cloud::MyManagerNotify {
public:
    CCloudManager();
    ~CCloudManager() override;

    // The process's manager.
    static CCloudManager &instance();

    // Start-up: with noCloud nothing is read and the storage stays not
    // available. Otherwise "azure.cfg" of the installation folder is
    // deciphered in memory with the installation's cloud pass phrase (line 1
    // account, line 2 key, line 3 "TableEndpoint=...;BlobEndpoint=..."), the
    // tables are listed and the storage becomes available when the table
    // REMOTEOFFERCTA is there. Every call starts from a clean state.
    void Initialize(const QString &installation, bool noCloud);
    // The same with an account given directly (tests and tools); second is
    // the installation's second account (lines 4 to 6 of "azure.cfg").
    void InitializeAccount(const qv::cloud::StorageAccount &account, const qv::cloud::StorageAccount &second = {});
    // With keep 0 the clients move to the installation's second account (the
    // storage is then available once its tables are listed with the remote
    // offer table); with keep 1 they stay. Either way the tables are listed
    // again: 0 on success, else the listing's code (-1 without a second
    // account, with the text "no second account").
    int UseSecondAccount(qint16 keep);
    bool IsConfigured() const { return m_configured; }
    bool IsAvailable() const { return m_table.Available(); }
    void ResetAvailability(qint16 flag);
    int RefreshTables();
    void RequestUserRefresh(int event) override;
    // The connection record on the manager's job, as RequestUserRefresh(1),
    // returning once the job holds the manager (or waits for another thread
    // that holds it): the caller's later calls to the manager come after the
    // record, waiting for it while it runs.
    void StartUserRecord();
    qint32 Run() override;

    bool SelectCompany(qint32 company);
    bool SelectCompanyAndUser(qint32 company, qint32 spare, const QString &agency, qint32 userId);
    QString CompanyKey() const;
    QString ContainerName() const;
    bool UploadBlob(const QString &localFile, const QString &blobName, const QString &container);
    bool DownloadBlob(const QString &localFile, const QString &blobName, const QString &container);

    // ---- changes of several rows and blobs --------------------------------------
    // The storage has no transaction across rows and blobs. A change keeps
    // what its writes overwrite (the previous entity or that there was none,
    // the previous content of a blob) and, unless it is committed, puts it
    // all back in the reverse order, so that a reader finds the rows as they
    // were or as the change left them, never half of it. While a change is
    // open every write of this manager is part of it; a change opened inside
    // another one is the outer one's. A change holds the manager's lock.
    class Change {
    public:
        explicit Change(CCloudManager &manager);
        ~Change();
        Change(const Change &) = delete;
        Change &operator=(const Change &) = delete;
        // What was written stays.
        void Commit();
        // Puts back what was overwritten: false (with the error text saying
        // so) when the storage refused some of it.
        bool Rollback();
        // Commits on ok, else rolls back; gives ok.
        bool Done(bool ok);

    private:
        CCloudManager &m_manager;
        std::unique_lock<qv::cloud::WatchedMutex> m_hold;
        bool m_owner = false;
        bool m_finished = false;
    };

    // The last error text ("" after a success).
    QString ErrorText() const;
    // Holds the manager for a sequence of calls and the reading of their error text.
    std::unique_lock<qv::cloud::WatchedMutex> Lock() { return std::unique_lock(m_lock); }

    // ---- user and application records -----------------------------------------
    int UpdateUserRecord(qint32 userId, const QString &agency, bool connected, const QString &localVersion,
                         bool *existed, const QString &guid, int *userLevel, bool createIfMissing, int *currencyVersion,
                         const QString &userName, const QString &brandName);
    bool UpdateCurrencyVersion(qint32 application, const ReleaseRecord &record);
    int ReadApplicationInfo(qint32 application, ReleaseRecord &record);
    QString FindUserAgency(qint32 userId);
    bool DeleteUserRecord(const QString &agency, qint32 userId);

    // ---- messages ---------------------------------------------------------------
    int ListMessages(const QString &agency, qint32 userId);
    bool GetMessage(int index, CloudMessage &message);
    bool SendMessage(CloudMessage &message, const QString &attachment);

    // ---- company users ----------------------------------------------------------
    int ListUsers(const QString &agency);
    bool GetUser(int index, RemoteUserInfo &user);
    bool ReadUserEntity(const QString &rowKey, RemoteUserInfo &user, bool useCurrent);
    bool FindUserByGuid(const QString &guid, RemoteUserInfo &user);
    bool SetUserAccess(bool active, const QString &rowKey, qint16 userLevel);
    bool SaveUser(const RemoteUserInfo &user);
    bool DeleteUser(const QString &agency, qint32 userId);
    bool SetUserDisabled(bool disabled, const QString &rowKey);
    const CBranchInfo &CachedBranch() const { return m_branch; }

    // ---- master data --------------------------------------------------------------
    int ListBranches();
    int ListDealers();
    int ListCurrencies();
    bool GetBranch(int index, CBranchInfo &branch);
    bool GetDealer(int index, DealerInfo &dealer);
    bool GetCurrency(int index, infoValuta &currency);
    bool ReadBranchEntity(const QString &rowKey, CBranchInfo &branch, bool useCurrent);
    bool ReadDealerEntity(const QString &rowKey, DealerInfo &dealer, bool useCurrent);
    bool ReadCurrencyEntity(const QString &rowKey, infoValuta &currency, bool useCurrent);
    bool UploadBranches(CBranchInfo &branch, bool kFactorOnly, bool keepKFactor);
    bool UploadDealers(const DealerInfo &dealer);
    bool UploadCurrencies(const infoValuta &currency);

    // ---- remote offers ----------------------------------------------------------------
    // The row key "%s%05d%04d%06d%07d" of a remote project; empty when a part
    // does not fit (the agency must be four letters or digits).
    static QString RemoteRowKey(const QString &agency, qint32 userId, qint32 year, qint32 number, qint32 offerId);
    // Whether a name has the row-key form (four letters or digits, 22 digits).
    static bool IsRemoteRowKey(const QString &name);
    int ListRemoteOffers(const QString &agency, qint32 userId, qint32 year, bool sharedOnly, qint32 number,
                         const QString &reference, const QString &customer);
    bool GetRemoteOffer(int index, CRemoteOfferInfo &record);
    // Creates or updates the project and stores the archive as its blob. With
    // lockHolder above 0 (a send-back) the project must exist and still be
    // locked by that user, and it is written only while unchanged since it
    // was read. A new project's entity is written whole after its archive;
    // a failure removes only what this call created.
    bool SaveRemoteOffer(const CRemoteOfferInfo &record, const QString &archive, qint32 lockHolder = 0);
    bool DeleteRemoteOffer(const CRemoteOfferInfo &record);
    bool DownloadRemoteBlob(const QString &localFile, const QString &blobName);
    // The lock is written only while the entity is unchanged since it was
    // read: of two users taking it together one gets it; a refused lock is
    // false with an empty error text.
    bool LockRemoteOffer(const QString &rowKey, qint32 userId);
    // Releases the lock of the holder (any other value is left alone, false
    // with an error text); the project then takes sharedAfter: -1 private,
    // or 0 when a failed opening gives back the sharing it found.
    bool UnlockRemoteOffer(const QString &rowKey, qint32 holder, qint32 sharedAfter = -1);
    bool DeleteAllEntities();
    bool CountRemoteOffersInPeriod(const QDateTime &from, const QDateTime &to, const QString &agency, int &count,
                                   qint64 &total, int &users);
    bool WriteOfferStatus(const CRemoteOfferStatus &status);

    // The clients, for the project's seed tool and the tests.
    qv::cloud::MyTable &table() { return m_table; }
    qv::cloud::MyBlob &blob() { return m_blob; }

    // Whether the user refresh job may be started by the table event (the
    // start-up allows it once the company and the user are selected).
    qint32 UserId() const { return m_userId; }
    QString Agency() const { return m_agency; }

private:
    enum class Gate { Go, Refused };
    Gate start(bool listAgainWhenUnavailable);
    // The company's rows of one master-data table: their count, 0 without a
    // company, -1 on failure (the caller holds the lock).
    int listCompanyRows(const QString &table);
    bool selectListedRow(const QString &table, int index);
    // Runs the query set on the table: its row count, -1 on failure.
    int queryRows();
    void setError(int code);
    void setError(int code, const QString &text);
    QHash<QString, int> propertyMap() const;
    QString prop(const QHash<QString, int> &map, const char *name, bool *present = nullptr) const;
    int readOrCreate(const QString &rowKey, bool *created);
    // A number property of the current entity: its value (fallback when it
    // does not read) when present, absent when not.
    int propInteger(const QHash<QString, int> &map, const char *name, int absent, int fallback = 0) const;
    double propDecimal(const QHash<QString, int> &map, const char *name, double fallback) const;
    // Makes the entity of a master-data row current (the caller holds the
    // lock): the gate, the key and, unless the listed entity is meant, the read.
    bool openRow(const QString &table, const QString &rowKey, bool useCurrent);
    // Makes the entity of a row to write current, inserting a missing one
    // (the caller holds the lock); keyValid says whether the key may be used.
    bool openRowForUpload(const QString &table, bool keyValid, const QString &rowKey, bool *created = nullptr);
    // One property of the entity being written, cut to the stored length; a
    // failure is kept as the error when report is set.
    void addProperty(const char *name, int type, const QString &value, bool report = true);
    // Writes the entity being written: true without an error.
    bool updateEntity();
    void clearState();
    // What a change overwrote, to put back.
    struct Undo {
        bool blob = false;
        QString place;                 // the table or the container
        qv::cloud::Entity entity;      // the previous entity (keys only when missing)
        QString blobName;
        QByteArray data;               // the previous blob content
        bool existed = false;
    };
    // Keeps the previous state of an entity of the current table before it
    // is written (once per change and key).
    void keepEntity(const qv::cloud::Entity &previous, bool existed);
    // Reads and keeps the previous content of a blob of the current
    // container: false when it cannot be read (a missing blob is kept as missing).
    bool keepBlob(const QString &name);
    // Puts back what the journal holds, last write first: true when all is back.
    bool undo(const QList<Undo> &journal);

    mutable qv::cloud::WatchedMutex m_lock;
    // Whether the record's run of StartUserRecord holds the manager (or waits for it).
    std::mutex m_recordMutex;
    std::condition_variable m_recordHeld;
    bool m_recordHolds = false;
    std::optional<QList<Undo>> m_journal;
    QString m_companyKey;
    QString m_errorText;
    qv::cloud::MyTable m_table;
    qv::cloud::MyBlob m_blob;
    qint32 m_spare = 0;
    qint32 m_userId = 0;
    QString m_agency;
    qint32 m_reserved = -1;
    CBranchInfo m_branch;
    bool m_configured = false;
    qv::cloud::StorageAccount m_second;
    bool m_userKnown = false;
};

// Text helpers of the cloud exchange.
void EscapeAmpersand(QString &text);
// UTF-16 to UTF-8 (surrogate pairs joined); always 0.
int WideToUtf8(const QString &text, QByteArray &out);
// UTF-8 to UTF-16: 0; -2 on an invalid sequence (the output unchanged); -1 without input.
int Utf8ToWide(const QByteArray *bytes, QString &out);
// A value cut to at most maxBytes of UTF-8, at a character boundary.
QString CutUtf8(const QString &text, int maxBytes = 199);
// A text inside an OData string literal: quotes doubled.
QString ODataText(const QString &text);
// Four letters or digits.
bool IsAgencyCode(const QString &code);
// A dealer's password as the dealer record and the cloud keep it: a salted
// PBKDF2-SHA256 digest "pbkdf2-sha256$<rounds>$<salt>$<key>" (base64), never
// the password itself.
QString DealerPasswordDigest(const QString &password);
// Whether a typed password is the one of a stored digest; a stored value of
// another form matches nothing.
bool DealerPasswordMatches(const QString &stored, const QString &typed);
