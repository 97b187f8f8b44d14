#include "cloud/CloudManager.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>

#include "core/Options.h"
#include "platform/FileCipher.h"
#include "platform/Secrets.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTimeZone>

#include <algorithm>
#include <cmath>
#include <tuple>

using namespace qv::cloud;

namespace {

const QString kRemoteOffers = QStringLiteral("REMOTEOFFERCTA");

QString utcStamp()
{
    return QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss'Z'"));
}

QString fiveDigits(qint32 n)
{
    return QString::asprintf("%05d", n);
}

// "2024-03-05T14:07:09Z" (or a blank in place of T, no Z): the date-time in
// UTC; invalid when it does not parse.
QDateTime parseStamp(QString text)
{
    text.replace(QLatin1Char('T'), QLatin1Char(' '));
    text.remove(QLatin1Char('Z'));
    QDateTime d = QDateTime::fromString(text.trimmed(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (d.isValid())
        d.setTimeSpec(Qt::UTC);
    return d;
}

QDateTime defaultStamp()
{
    return QDateTime(QDate(1899, 1, 1), QTime(0, 0, 0), Qt::UTC);
}

QString filterText(const QString &filter)
{
    QString f = QStringLiteral("QueryString=$filter=") + filter;
    f.replace(QLatin1Char(' '), QStringLiteral("%20"));
    return f;
}

double decimal(const QString &text, double fallback)
{
    bool ok = false;
    const double d = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(d) ? d : fallback;
}

int integer(const QString &text, int fallback = 0)
{
    bool ok = false;
    const int i = text.trimmed().toInt(&ok);
    if (ok)
        return i;
    // A decimal text: its integer part.
    const double d = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(d) && std::abs(d) < 2e9 ? int(d) : fallback;
}

QString encoded(const QString &text)
{
    NetCode code(9);
    code.SetDecodedData(text.toUtf8());
    code.Encode();
    return QString::fromUtf8(code.EncodedData());
}

} // namespace

// ---- helpers ----------------------------------------------------------------

void EscapeAmpersand(QString &text)
{
    text.replace(QLatin1Char('&'), QStringLiteral("&amp;"));
}

int WideToUtf8(const QString &text, QByteArray &out)
{
    QByteArray bytes;
    quint32 pending = 0;
    for (const QChar c : text) {
        const quint32 u = c.unicode();
        quint32 cp;
        if (u >= 0xD800 && u <= 0xDBFF) {
            pending = (u - 0xD800) * 0x400 + 0x10000;
            continue;
        }
        if (u >= 0xDC00 && u <= 0xDFFF)
            cp = pending + (u - 0xDC00);
        else
            cp = u;
        if (cp <= 0x7F) {
            bytes.append(char(cp));
        } else if (cp <= 0x7FF) {
            bytes.append(char(0xC0 | (cp >> 6)));
            bytes.append(char(0x80 | (cp & 0x3F)));
        } else if (cp <= 0xFFFF) {
            bytes.append(char(0xE0 | (cp >> 12)));
            bytes.append(char(0x80 | ((cp >> 6) & 0x3F)));
            bytes.append(char(0x80 | (cp & 0x3F)));
        } else {
            bytes.append(char(0xF0 | (cp >> 18)));
            bytes.append(char(0x80 | ((cp >> 12) & 0x3F)));
            bytes.append(char(0x80 | ((cp >> 6) & 0x3F)));
            bytes.append(char(0x80 | (cp & 0x3F)));
        }
        pending = 0;
    }
    out = bytes;
    return 0;
}

int Utf8ToWide(const QByteArray *bytes, QString &out)
{
    if (!bytes)
        return -1;
    QString result;
    const auto *p = reinterpret_cast<const unsigned char *>(bytes->constData());
    const qsizetype n = bytes->size();
    for (qsizetype i = 0; i < n;) {
        const unsigned char lead = p[i];
        int extra;
        quint32 cp;
        if (lead < 0x80) {
            extra = 0;
            cp = lead;
        } else if (lead < 0xC0) {
            return -2;
        } else if (lead < 0xE0) {
            extra = 1;
            cp = lead & 0x1F;
        } else if (lead < 0xF0) {
            extra = 2;
            cp = lead & 0x0F;
        } else if (lead <= 0xF7) {
            extra = 3;
            cp = lead & 0x07;
        } else {
            return -2;
        }
        if (i + extra >= n && extra > 0)
            return -2;
        for (int k = 1; k <= extra; ++k) {
            const unsigned char c = p[i + k];
            if (c < 0x80 || c > 0xBF)
                return -2;
            cp = (cp << 6) | (c & 0x3F);
        }
        if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF)
            return -2;
        if (cp > 0xFFFF) {
            result.append(QChar(char16_t(0xD800 + ((cp - 0x10000) >> 10))));
            result.append(QChar(char16_t(0xDC00 + ((cp - 0x10000) & 0x3FF))));
        } else {
            result.append(QChar(char16_t(cp)));
        }
        i += extra + 1;
    }
    out = result;
    return 0;
}

QString CutUtf8(const QString &text, int maxBytes)
{
    if (text.toUtf8().size() <= maxBytes)
        return text;
    QString out;
    int bytes = 0;
    for (qsizetype i = 0; i < text.size();) {
        const bool pair = text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
        const QString one = text.mid(i, pair ? 2 : 1);
        const int size = int(one.toUtf8().size());
        if (bytes + size > maxBytes)
            break;
        out += one;
        bytes += size;
        i += pair ? 2 : 1;
    }
    return out;
}

QString ODataText(const QString &text)
{
    QString t = text;
    t.replace(QLatin1Char('\''), QStringLiteral("''"));
    return t;
}

bool IsAgencyCode(const QString &code)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z0-9]{4}$"));
    return re.match(code).hasMatch();
}

// ---- the manager ------------------------------------------------------------

CCloudManager::CCloudManager()
{
    m_branch.Reset();
}

CCloudManager::~CCloudManager()
{
    Wait();
}

CCloudManager &CCloudManager::instance()
{
    static CCloudManager manager;
    return manager;
}

void CCloudManager::clearState()
{
    m_table.SetAvailable(false);
    m_table.Reset();
    m_blob.Reset();
    m_companyKey.clear();
    m_errorText.clear();
    m_agency.clear();
    m_userId = 0;
    m_spare = 0;
    m_branch.Reset();
    m_configured = false;
    m_reserved = -1;
}

// ---- changes ------------------------------------------------------------------

CCloudManager::Change::Change(CCloudManager &manager) : m_manager(manager), m_hold(manager.m_lock)
{
    if (!m_manager.m_journal) {
        m_manager.m_journal.emplace();
        m_owner = true;
    }
}

CCloudManager::Change::~Change()
{
    if (!m_finished)
        Rollback();
}

void CCloudManager::Change::Commit()
{
    if (m_finished)
        return;
    m_finished = true;
    if (m_owner)
        m_manager.m_journal.reset();
}

bool CCloudManager::Change::Rollback()
{
    if (m_finished)
        return true;
    m_finished = true;
    // A change inside another one is put back by the outer one.
    if (!m_owner)
        return true;
    const QList<Undo> journal = std::move(*m_manager.m_journal);
    m_manager.m_journal.reset();
    return m_manager.undo(journal);
}

bool CCloudManager::Change::Done(bool ok)
{
    if (ok)
        Commit();
    else
        Rollback();
    return ok;
}

void CCloudManager::keepEntity(const Entity &previous, bool existed)
{
    if (!m_journal)
        return;
    const QString place = m_table.CurrentTable();
    for (const Undo &u : std::as_const(*m_journal))
        if (!u.blob && u.place == place && u.entity.partitionKey == previous.partitionKey
            && u.entity.rowKey == previous.rowKey)
            return;
    Undo u;
    u.place = place;
    u.entity = previous;
    u.existed = existed;
    m_journal->append(u);
}

bool CCloudManager::keepBlob(const QString &name)
{
    if (!m_journal)
        return true;
    const QString place = m_blob.Container();
    for (const Undo &u : std::as_const(*m_journal))
        if (u.blob && u.place == place && u.blobName == name)
            return true;
    Undo u;
    u.blob = true;
    u.place = place;
    u.blobName = name;
    const int code = m_blob.GetBlobData(name, u.data);
    if (code == 404) {
        u.existed = false;
    } else if (code == 0) {
        u.existed = true;
    } else {
        setError(code, m_blob.LastError());
        return false;
    }
    m_journal->append(u);
    return true;
}

bool CCloudManager::undo(const QList<Undo> &journal)
{
    // What was overwritten goes back even when the user cancelled the change.
    qv::cloud::UncancellableScope putBack;
    const QString table = m_table.CurrentTable();
    const QString container = m_blob.Container();
    QStringList refused;
    for (auto it = journal.crbegin(); it != journal.crend(); ++it) {
        const Undo &u = *it;
        int code = 0;
        if (u.blob) {
            m_blob.SetContainer(u.place);
            code = u.existed ? m_blob.PutBlobData(u.blobName, u.data) : m_blob.DeleteBlob(u.blobName);
            if (code == 404 && !u.existed)
                code = 0;
            if (code != 0)
                refused << m_blob.LastError();
        } else {
            m_table.SetTable(u.place);
            if (u.existed) {
                m_table.NewEntity(u.entity.partitionKey, u.entity.rowKey);
                for (const EntityProperty &p : u.entity.properties)
                    m_table.AddProperty(p.name, p.type, p.value);
                code = m_table.UpdateEntity("*");
            } else {
                code = m_table.DeleteEntity(u.entity.partitionKey, u.entity.rowKey);
                if (code == 404)
                    code = 0;
            }
            if (code != 0)
                refused << m_table.LastError();
        }
    }
    m_table.SetTable(table);
    if (!container.isEmpty())
        m_blob.SetContainer(container);
    if (refused.isEmpty())
        return true;
    if (!m_errorText.isEmpty() && !m_errorText.endsWith(QLatin1Char('\n')))
        m_errorText += QLatin1Char('\n');
    m_errorText += QStringLiteral("The cloud could not be put back as it was: ") + refused.first() + QLatin1Char('\n');
    return false;
}

void CCloudManager::Initialize(const QString &installation, bool noCloud)
{
    Wait();
    std::lock_guard lock(m_lock);
    clearState();
    m_table.SetAccount({});
    m_blob.SetAccount({});
    m_table.SetOwner(nullptr);
    if (noCloud)
        return;
    m_table.SetOwner(this);
    const QString file = QDir(installation).filePath(QStringLiteral("azure.cfg"));
    if (!QFileInfo(file).isFile())
        return;
    QByteArray phrase;
    if (!qv::ReadPassPhrase(qv::PassPhraseKind::CloudConfig, installation, phrase))
        return;
    qv::registerSecret(QString::fromLatin1(phrase));
    // Deciphered in memory only, never into a file.
    QByteArray text;
    const bool ok = DecryptFile(file, phrase, text);
    qv::SecureWipe(phrase);
    if (!ok) {
        qv::SecureWipe(text);
        return;
    }
    const QList<QByteArray> lines = text.split('\n');
    StorageAccount account;
    account.name = lines.value(0).trimmed();
    account.key = lines.value(1).trimmed();
    ParseEndpoints(QString::fromUtf8(lines.value(2).trimmed()), account);
    // Lines 4 to 6: the installation's second account, if any.
    StorageAccount second;
    second.name = lines.value(3).trimmed();
    second.key = lines.value(4).trimmed();
    ParseEndpoints(QString::fromUtf8(lines.value(5).trimmed()), second);
    qv::SecureWipe(text);
    if (account.name.isEmpty() || account.key.isEmpty())
        return;
    InitializeAccount(account, second);
}

int CCloudManager::UseSecondAccount(qint16 keep)
{
    std::lock_guard lock(m_lock);
    m_errorText.clear();
    if (keep == 0) {
        if (m_second.name.isEmpty() || m_second.key.isEmpty()) {
            m_errorText = QStringLiteral("no second account");
            return -1;
        }
        // Another account: what was seen of the first one no longer holds.
        m_table.SetAvailable(false);
        m_table.Reset();
        m_table.SetAccount(m_second);
        m_blob.Reset();
        m_blob.SetAccount(m_second);
        if (!m_companyKey.isEmpty())
            m_blob.SetContainer(QStringLiteral("txp") + m_companyKey);
        m_configured = true;
    }
    m_table.SetTable(kRemoteOffers);
    const int code = m_table.ListTables();
    if (code != 0)
        setError(code);
    m_table.SetTable(kRemoteOffers);
    return code;
}

void CCloudManager::InitializeAccount(const StorageAccount &account, const StorageAccount &second)
{
    std::lock_guard lock(m_lock);
    if (m_companyKey.isEmpty() && !m_configured)
        clearState();
    m_table.SetOwner(this);
    m_table.SetAccount(account);
    m_blob.SetAccount(account);
    if (!second.name.isEmpty() && !second.key.isEmpty()) {
        qv::registerSecret(QString::fromLatin1(second.key));
        m_second = second;
    } else {
        m_second = {};
    }
    m_configured = true;
    // A first listing; when it fails, once more.
    int code = m_table.ListTables();
    if (code != 0)
        code = m_table.ListTables();
    if (code == 0)
        m_table.SetTable(kRemoteOffers);
    else
        setError(code);
    m_reserved = -1;
}

void CCloudManager::ResetAvailability(qint16 flag)
{
    if (flag == 0)
        m_table.SetAvailable(false);
}

int CCloudManager::RefreshTables()
{
    std::lock_guard lock(m_lock);
    if (!m_configured)
        return -1;
    return m_table.ListTables();
}

void CCloudManager::RequestUserRefresh(int event)
{
    if (event == 1 && !m_agency.isEmpty() && m_userId != -1)
        Start(nullptr, 1);
}

void CCloudManager::StartUserRecord()
{
    if (m_agency.isEmpty() || m_userId == -1)
        return;
    {
        std::lock_guard hold(m_recordMutex);
        m_recordHolds = false;
    }
    if (!Start(nullptr, 1))
        return;
    std::unique_lock hold(m_recordMutex);
    m_recordHeld.wait(hold, [this] { return m_recordHolds; });
}

qint32 CCloudManager::Run()
{
    if (GetJobCode() != 1)
        return 1;
    // The stop flag (the exit's, or a window's wait that gave up) ends the
    // record's transfer in progress and sends nothing more.
    struct StopFlag : TransferWatch {
        const CThreadJob &job;
        explicit StopFlag(const CThreadJob &j) : job(j) {}
        bool Poll(qint64, qint64) override { return job.GetStop() == 0; }
    } stop(*this);
    TransferWatchScope watch(&stop);
    // The record holds the manager from here to its end (a waiter's cancel
    // reaches its transfer through the watch); StartUserRecord goes on once
    // it does, or once it waits for another holder.
    std::unique_lock<qv::cloud::WatchedMutex> lock(m_lock, std::try_to_lock);
    {
        std::lock_guard hold(m_recordMutex);
        m_recordHolds = true;
    }
    m_recordHeld.notify_all();
    if (!lock.owns_lock())
        lock.lock();
    const qint32 userId = m_userId;
    const QString agency = m_agency;
    bool existed = false;
    int level = 0;
    return UpdateUserRecord(userId, agency, true, QString(), &existed, QString(), &level, true, nullptr,
                            QStringLiteral("N.A."), QString());
}

QString CCloudManager::ErrorText() const
{
    std::lock_guard lock(m_lock);
    return m_errorText;
}

QString CCloudManager::CompanyKey() const
{
    std::lock_guard lock(m_lock);
    return m_companyKey;
}

QString CCloudManager::ContainerName() const
{
    std::lock_guard lock(m_lock);
    return m_blob.Container();
}

void CCloudManager::setError(int code)
{
    setError(code, m_table.LastError());
}

void CCloudManager::setError(int code, const QString &text)
{
    m_errorText = QStringLiteral("Error [%1]: %2\n").arg(code).arg(text);
}

bool CCloudManager::SelectCompany(qint32 company)
{
    std::lock_guard lock(m_lock);
    m_companyKey = fiveDigits(company);
    const int code = m_blob.SetContainer(QStringLiteral("txp") + m_companyKey);
    if (code != 0) {
        setError(code, m_blob.LastError());
        return false;
    }
    return true;
}

bool CCloudManager::SelectCompanyAndUser(qint32 company, qint32 spare, const QString &agency, qint32 userId)
{
    std::lock_guard lock(m_lock);
    m_companyKey = fiveDigits(company);
    m_spare = spare;
    m_userId = userId;
    m_agency = agency;
    const int code = m_blob.SetContainer(QStringLiteral("txp") + m_companyKey);
    if (code != 0) {
        setError(code, m_blob.LastError());
        return false;
    }
    return true;
}

bool CCloudManager::UploadBlob(const QString &localFile, const QString &blobName, const QString &container)
{
    std::lock_guard lock(m_lock);
    m_errorText.clear();
    if (m_companyKey.isEmpty())
        return false;
    int code = m_blob.SetContainer(container);
    if (code != 0) {
        setError(code, m_blob.LastError());
        return false;
    }
    m_blob.SetLocalFile(localFile);
    if (!keepBlob(blobName))
        return false;
    code = m_blob.PutBlob(blobName);
    if (code != 0) {
        setError(code, m_blob.LastError());
        return false;
    }
    return true;
}

bool CCloudManager::DownloadBlob(const QString &localFile, const QString &blobName, const QString &container)
{
    std::lock_guard lock(m_lock);
    m_errorText.clear();
    m_blob.SetContainer(container);
    m_blob.SetOverwrite(true);
    m_blob.SetLocalFile(localFile);
    const int code = m_blob.GetBlob(blobName);
    if (code != 0) {
        setError(code, m_blob.LastError());
        return false;
    }
    return true;
}

CCloudManager::Gate CCloudManager::start(bool listAgain)
{
    m_errorText.clear();
    if (m_companyKey.isEmpty())
        return Gate::Refused;
    if (!m_table.Available()) {
        m_errorText = QStringLiteral("no Table");
        if (listAgain && m_configured)
            m_table.ListTables();
        // The listing may have found the table: still refused this time.
        m_errorText = QStringLiteral("no Table");
        return Gate::Refused;
    }
    return Gate::Go;
}

QHash<QString, int> CCloudManager::propertyMap() const
{
    QHash<QString, int> map;
    for (int i = 0; i < m_table.PropertyCount(); ++i)
        map.insert(m_table.PropertyName(i), i);
    return map;
}

QString CCloudManager::prop(const QHash<QString, int> &map, const char *name, bool *present) const
{
    const auto it = map.constFind(QLatin1String(name));
    if (present)
        *present = it != map.constEnd();
    return it != map.constEnd() ? m_table.PropertyValue(*it) : QString();
}

// Reads the entity of the current table; a missing one ("404 Not Found") is
// made current without being written. 0 when the entity is current.
int CCloudManager::readOrCreate(const QString &rowKey, bool *created)
{
    if (created)
        *created = false;
    int code = m_table.GetEntity(m_companyKey, rowKey);
    if (code == 0) {
        keepEntity(m_table.CurrentEntity(), true);
        return 0;
    }
    setError(code);
    if (!m_errorText.contains(QLatin1String("404 Not Found")))
        return code;
    Entity missing;
    missing.partitionKey = m_companyKey;
    missing.rowKey = rowKey;
    keepEntity(missing, false);
    // Written whole by updateEntity(), so that nobody finds it empty.
    m_table.NewEntity(m_companyKey, rowKey);
    m_errorText.clear();
    if (created)
        *created = true;
    return 0;
}

int CCloudManager::propInteger(const QHash<QString, int> &map, const char *name, int absent, int fallback) const
{
    bool present = false;
    const QString v = prop(map, name, &present);
    return present ? integer(v, fallback) : absent;
}

double CCloudManager::propDecimal(const QHash<QString, int> &map, const char *name, double fallback) const
{
    bool present = false;
    const QString v = prop(map, name, &present);
    return present ? decimal(v, fallback) : fallback;
}

bool CCloudManager::openRow(const QString &table, const QString &rowKey, bool useCurrent)
{
    if (start(false) == Gate::Refused)
        return false;
    if (rowKey.isEmpty()) {
        m_errorText = QStringLiteral("Invalid key");
        return false;
    }
    if (!useCurrent) {
        m_table.SetTable(table);
        if (int c = m_table.GetEntity(m_companyKey, rowKey.left(11)); c != 0) {
            setError(c);
            return false;
        }
    }
    return true;
}

bool CCloudManager::openRowForUpload(const QString &table, bool keyValid, const QString &rowKey, bool *created)
{
    if (start(false) == Gate::Refused)
        return false;
    if (!keyValid) {
        m_errorText = QStringLiteral("Invalid key");
        return false;
    }
    m_table.SetTable(table);
    if (readOrCreate(rowKey, created) != 0)
        return false;
    m_errorText.clear();
    return true;
}

void CCloudManager::addProperty(const char *name, int type, const QString &value, bool report)
{
    const int c = m_table.AddProperty(QLatin1String(name), type, CutUtf8(value));
    if (c != 0 && report)
        setError(c);
}

bool CCloudManager::updateEntity()
{
    // An entity that was not read is new: inserted whole (409 when somebody
    // made it meanwhile).
    if (int c = m_table.ETag().isEmpty() ? m_table.InsertCurrent() : m_table.UpdateEntity(); c != 0)
        setError(c);
    return m_errorText.isEmpty();
}

// ---- user and application records ------------------------------------------------

int CCloudManager::UpdateUserRecord(qint32 userId, const QString &agency, bool connected, const QString &localVersion,
                                    bool *existed, const QString &guid, int *userLevel, bool createIfMissing,
                                    int *currencyVersion, const QString &userName, const QString &brandName)
{
    std::lock_guard lock(m_lock);
    m_errorText.clear();
    m_userId = userId;
    m_agency = agency;
    if (m_companyKey.isEmpty())
        return -1;
    if (!m_table.Available()) {
        m_errorText = QStringLiteral("no Table");
        return -3;
    }
    if (!IsAgencyCode(agency)) {
        m_errorText = QStringLiteral("Invalid key");
        return -3;
    }
    m_table.SetTable(QStringLiteral("USERS"));
    const QString rowKey = agency + fiveDigits(userId);
    int code = m_table.GetEntity(m_companyKey, rowKey);
    if (userLevel)
        *userLevel = -1;
    const int given = currencyVersion ? *currencyVersion : 0;
    bool enabled = false;
    QString storedName;
    auto addBrand = [&] {
        if (!brandName.isEmpty()) {
            double b = GetOptionValue(QStringLiteral("CFGBRAND"));
            int brand = std::isfinite(b) ? int(b) : 0;
            if (brand <= 0)
                brand = 1;
            if (m_table.AddProperty(QStringLiteral("cfgbrand"), 5, QString::number(brand)) == 0)
                m_table.AddProperty(QStringLiteral("brandname"), 7, CutUtf8(brandName));
        } else if (m_table.AddProperty(QStringLiteral("cfgbrand"), 5, QStringLiteral("0")) == 0) {
            m_table.AddProperty(QStringLiteral("brandname"), 7, QStringLiteral("-"));
        }
    };
    if (code != 0) {
        if (existed)
            *existed = false;
        setError(code);
        if (!createIfMissing)
            return -3;
        // A read that timed out (or was cancelled) says nothing about the entity: nothing is written.
        if (code == kTimedOut || code == kHostNotFound || code == kCancelled || code == kBusy)
            return -1;
        m_table.InsertEntity(m_companyKey, rowKey);
        m_table.GetEntity(m_companyKey, rowKey);
        const QString name = userName.isEmpty() ? QStringLiteral("N.A.") : CutUtf8(userName);
        for (const auto &[n, v] : {std::pair{"attivo", QStringLiteral("1")}, std::pair{"connesso", QStringLiteral("1")}}) {
            const int c = m_table.AddProperty(QLatin1String(n), 5, v);
            if (c != 0)
                setError(c);
        }
        if (int c = m_table.AddProperty(QStringLiteral("nomeutente"), 7, name); c != 0)
            setError(c);
        if (!localVersion.isEmpty())
            m_table.AddProperty(QStringLiteral("LocalVersion"), 7, CutUtf8(localVersion));
        if (!guid.isEmpty())
            m_table.AddProperty(QStringLiteral("guid"), 7, CutUtf8(guid));
        if (currencyVersion)
            m_table.AddProperty(QStringLiteral("VersionValuta"), 7, QString::number(given));
        addBrand();
        const QString now = utcStamp();
        m_table.AddProperty(QStringLiteral("lastconnect"), 2, now);
        m_table.AddProperty(QStringLiteral("lastdisconnect"), 2, now);
        code = m_table.UpdateEntity();
        if (code != 0) {
            setError(code);
            return -3;
        }
        storedName = name;
        enabled = true;
    } else {
        if (existed)
            *existed = true;
        const auto map = propertyMap();
        bool present = false;
        const QString active = prop(map, "attivo", &present);
        enabled = present && integer(active) != 0;
        const QString level = prop(map, "userlevel", &present);
        if (present && userLevel)
            *userLevel = integer(level);
        if (currencyVersion) {
            *currencyVersion = 0;
            const QString v = prop(map, "VersionValuta", &present);
            if (present)
                *currencyVersion = integer(v);
        }
        storedName = prop(map, "nomeutente");
    }
    // The update, both ways.
    m_table.GetEntity(m_companyKey, rowKey);
    m_table.AddProperty(connected ? QStringLiteral("lastconnect") : QStringLiteral("lastdisconnect"), 2, utcStamp());
    m_table.AddProperty(QStringLiteral("connesso"), 5, connected ? QStringLiteral("1") : QStringLiteral("0"));
    if (!localVersion.isEmpty())
        m_table.AddProperty(QStringLiteral("LocalVersion"), 7, CutUtf8(localVersion));
    if (!guid.isEmpty())
        m_table.AddProperty(QStringLiteral("guid"), 7, CutUtf8(guid));
    if (currencyVersion && !connected) {
        m_table.AddProperty(QStringLiteral("VersionValuta"), 7, QString::number(given));
        *currencyVersion = given;
    }
    if (!userName.isEmpty() && storedName.compare(QLatin1String("N.A."), Qt::CaseInsensitive) == 0)
        m_table.AddProperty(QStringLiteral("nomeutente"), 7, CutUtf8(userName));
    addBrand();
    code = m_table.UpdateEntity();
    if (!enabled)
        return -2;
    if (code != 0) {
        setError(code);
        return -3;
    }
    return 0;
}

bool CCloudManager::UpdateCurrencyVersion(qint32 application, const ReleaseRecord &record)
{
    std::lock_guard lock(m_lock);
    if (m_companyKey.isEmpty())
        return false;
    if (!m_table.Available()) {
        m_errorText = QStringLiteral("no Table");
        return false;
    }
    m_table.SetTable(QStringLiteral("APPLICATIONS"));
    if (readOrCreate(fiveDigits(application), nullptr) != 0)
        return false;
    m_errorText.clear();
    if (int c = m_table.AddProperty(QStringLiteral("VersionValuta"), 7, QString::number(record.currencyVersion)); c != 0)
        setError(c);
    if (!m_errorText.isEmpty())
        return false;
    return updateEntity();
}

int CCloudManager::ReadApplicationInfo(qint32 application, ReleaseRecord &record)
{
    std::lock_guard lock(m_lock);
    const QString na = QStringLiteral("N.A.");
    record.text1 = record.text2 = record.text4 = record.text5 = record.text6 = na;
    record.currencyVersion = 0;
    if (m_companyKey.isEmpty())
        return -1;
    if (!m_table.Available()) {
        m_errorText = QStringLiteral("no Table");
        return -1;
    }
    m_table.SetTable(QStringLiteral("APPLICATIONS"));
    const int code = m_table.GetEntity(m_companyKey, fiveDigits(application));
    if (code != 0) {
        setError(code);
        m_table.SetTable(kRemoteOffers);
        return 0;
    }
    const auto map = propertyMap();
    bool present = false;
    const QString active = prop(map, "attivo", &present);
    if (present && integer(active) == 0) {
        m_table.SetTable(kRemoteOffers);
        return -2;
    }
    const std::pair<const char *, QString *> texts[] = {{"Version", &record.text1},      {"VersionDBMac", &record.text2},
                                                        {"VersionDBPrz", &record.text3}, {"exever", &record.text4},
                                                        {"VersionSetup", &record.text5}, {"urlSetup", &record.text6}};
    for (const auto &[name, field] : texts) {
        const QString v = prop(map, name, &present);
        if (present)
            *field = v;
    }
    const QString v = prop(map, "VersionValuta", &present);
    if (present)
        record.currencyVersion = integer(v);
    m_table.SetTable(kRemoteOffers);
    return 1;
}

QString CCloudManager::FindUserAgency(qint32 userId)
{
    std::lock_guard lock(m_lock);
    if (start(true) == Gate::Refused)
        return {};
    m_table.SetTable(QStringLiteral("USERS"));
    const QString partition = fiveDigits(m_companyKey.toInt());
    for (int n = 0; n < 100; ++n) {
        m_table.Config(filterText(QStringLiteral("PartitionKey eq '%1' and RowKey eq '%2'")
                                      .arg(partition, QString::asprintf("IT%02d%05d", n, userId))));
        const int code = m_table.QueryEntities();
        if (code != 0) {
            setError(code);
            return {};
        }
        if (m_table.EntityCount() > 0)
            break;
    }
    const int code = m_table.SetEntityIndex(0);
    if (code != 0) {
        setError(code);
        return {};
    }
    return m_table.RowKey().left(4);
}

bool CCloudManager::DeleteUserRecord(const QString &agency, qint32 userId)
{
    return DeleteUser(agency, userId);
}

// ---- messages ----------------------------------------------------------------------

int CCloudManager::ListMessages(const QString &agency, qint32 userId)
{
    std::lock_guard lock(m_lock);
    m_errorText.clear();
    if (m_companyKey.isEmpty())
        return 0;
    if (start(true) == Gate::Refused)
        return -1;
    m_table.SetTable(QStringLiteral("MESSAGES"));
    const QString a = ODataText(agency);
    const QString low = userId != -1 ? a + fiveDigits(userId) : a + QStringLiteral("00000");
    const QString high = userId != -1 ? a + fiveDigits(userId) : a + QStringLiteral("99999");
    m_table.Config(filterText(QStringLiteral("PartitionKey eq '%1' and RowKey ge '%2' and RowKey le '%3'")
                                  .arg(m_companyKey, low, high)));
    return queryRows();
}

bool CCloudManager::GetMessage(int index, CloudMessage &message)
{
    std::lock_guard lock(m_lock);
    if (!selectListedRow(QStringLiteral("MESSAGES"), index))
        return false;
    message.rowKey = m_table.RowKey();
    message.userId = integer(message.rowKey.mid(4, 5));
    const auto map = propertyMap();
    bool present = false;
    QString v = prop(map, "read", &present);
    if (present)
        message.read = integer(v);
    NetCode decoder(9);
    v = prop(map, "header", &present);
    if (present) {
        decoder.SetEncodedData(v.toUtf8());
        decoder.Decode();
        message.header = QString::fromUtf8(decoder.DecodedData());
    }
    v = prop(map, "message", &present);
    if (present) {
        decoder.SetEncodedData(v.toUtf8());
        decoder.Decode();
        message.text = QString::fromUtf8(decoder.DecodedData());
    }
    v = prop(map, "data", &present);
    if (present)
        message.date = parseStamp(v);
    return true;
}

bool CCloudManager::SendMessage(CloudMessage &message, const QString &attachment)
{
    // The message and its attachment go up together, or neither does.
    Change change(*this);
    if (m_companyKey.isEmpty())
        return false;
    if (!m_table.Available()) {
        m_errorText = QStringLiteral("no Table");
        return false;
    }
    m_table.SetTable(QStringLiteral("MESSAGES"));
    const QString rowKey = message.rowKey.isEmpty() ? message.agency + fiveDigits(message.userId) : encoded(message.rowKey);
    message.rowKey = rowKey;
    m_errorText.clear();
    if (readOrCreate(rowKey, nullptr) != 0)
        return false;
    {
        m_errorText.clear();
        const QList<std::tuple<const char *, int, QString>> props{
            {"ready", 5, QString::number(message.read ? 1 : 0)},
            {"data", 2, utcStamp()},
            {"header", 7, CutUtf8(encoded(message.header), 199)},
            {"message", 7, CutUtf8(encoded(message.text), 3999)},
            {"Tipo", 5, QString::number(message.type)},
            {"guid", 7, CutUtf8(message.guid)},
            {"USERID", 9, message.agency + fiveDigits(message.userId)}};
        for (const auto &[name, type, value] : props)
            if (int c = m_table.AddProperty(QLatin1String(name), type, value); c != 0)
                setError(c);
        if (!m_errorText.isEmpty() || !updateEntity())
            return false;
    }
    if (attachment.isEmpty())
        return change.Done(true);
    // A file that cannot be read leaves the message without it; an
    // attachment the storage refuses takes the message back with it.
    const bool readable = QFileInfo(attachment).isFile() && QFileInfo(attachment).isReadable();
    const bool sent = readable && UploadBlob(attachment, rowKey, QStringLiteral("messages"));
    // The company's container is the blob client's again.
    m_blob.SetContainer(QStringLiteral("txp") + m_companyKey);
    m_errorText = sent ? QString() : QStringLiteral("Error on loading attachment\n");
    if (!readable)
        change.Commit();
    return change.Done(sent);
}

// ---- company users -------------------------------------------------------------------

int CCloudManager::ListUsers(const QString &agency)
{
    std::lock_guard lock(m_lock);
    m_branch.Reset();
    if (agency != QLatin1String("-1") && !m_companyKey.isEmpty() && m_table.Available())
        ReadBranchEntity(agency + m_companyKey, m_branch, false);
    m_errorText.clear();
    if (m_companyKey.isEmpty())
        return 0;
    if (start(true) == Gate::Refused)
        return -1;
    m_table.SetTable(QStringLiteral("USERS"));
    const bool all = agency == QLatin1String("-1");
    const QString a = ODataText(agency);
    m_table.Config(filterText(QStringLiteral("PartitionKey eq '%1' and RowKey ge '%2' and RowKey le '%3'")
                                  .arg(m_companyKey, all ? QStringLiteral("000000000") : a + QStringLiteral("00000"),
                                       all ? QStringLiteral("ZZZZ99999") : a + QStringLiteral("99999"))));
    return queryRows();
}

bool CCloudManager::GetUser(int index, RemoteUserInfo &user)
{
    std::lock_guard lock(m_lock);
    if (!selectListedRow(QStringLiteral("USERS"), index))
        return false;
    return ReadUserEntity(m_table.RowKey(), user, true);
}

bool CCloudManager::ReadUserEntity(const QString &rowKey, RemoteUserInfo &user, bool useCurrent)
{
    std::lock_guard lock(m_lock);
    if (!openRow(QStringLiteral("USERS"), rowKey, useCurrent))
        return false;
    user.rowKey = rowKey;
    user.userId = integer(rowKey.mid(4, 5));
    const auto map = propertyMap();
    bool present = false;
    QString v = prop(map, "attivo", &present);
    if (present)
        user.active = integer(v) != 0;
    v = prop(map, "connesso", &present);
    if (present)
        user.connected = integer(v) != 0;
    for (const auto &[name, field] : {std::pair{"lastconnect", &user.lastConnect},
                                      std::pair{"lastdisconnect", &user.lastDisconnect},
                                      std::pair{"lastupdate", &user.lastUpdate}}) {
        *field = defaultStamp();
        v = prop(map, name, &present);
        if (present)
            *field = parseStamp(v);
    }
    v = prop(map, "nomeutente", &present);
    if (present)
        user.userName = user.displayName = v;
    for (const auto &[name, field] : {std::pair{"LocalVersion", &user.localVersion}, std::pair{"guid", &user.guid},
                                      std::pair{"VersionValuta", &user.currencyVersion}}) {
        v = prop(map, name, &present);
        if (present)
            *field = v;
    }
    user.userLevel = qint16(propInteger(map, "userlevel", -1, -1));
    user.distributorId = 0;
    user.kFactor = 10.0;
    if (useCurrent) {
        if (!m_branch.agency.isEmpty()) {
            user.distributorId = m_branch.distributorId;
            user.kFactor = m_branch.kFactor;
        }
    } else {
        CBranchInfo branch;
        if (ReadBranchEntity(rowKey.left(4) + m_companyKey, branch, false)) {
            user.distributorId = branch.distributorId;
            user.kFactor = branch.kFactor;
        }
        m_errorText.clear();
        m_table.SetTable(QStringLiteral("USERS"));
    }
    return true;
}

bool CCloudManager::FindUserByGuid(const QString &guid, RemoteUserInfo &user)
{
    std::lock_guard lock(m_lock);
    if (start(false) == Gate::Refused)
        return false;
    m_table.SetTable(QStringLiteral("USERS"));
    m_table.Config(filterText(QStringLiteral("PartitionKey eq '%1' and guid eq '%2'").arg(m_companyKey, ODataText(guid))));
    const int code = m_table.QueryEntities();
    if (code != 0) {
        setError(code);
        return false;
    }
    if (m_table.EntityCount() < 1)
        return false;
    m_table.SetEntityIndex(0);
    return ReadUserEntity(m_table.RowKey(), user, true);
}

bool CCloudManager::SetUserAccess(bool active, const QString &rowKey, qint16 userLevel)
{
    std::lock_guard lock(m_lock);
    if (start(false) == Gate::Refused)
        return false;
    m_table.SetTable(QStringLiteral("USERS"));
    int code = m_table.GetEntity(m_companyKey, rowKey);
    if (code != 0) {
        setError(code);
        return false;
    }
    m_errorText.clear();
    m_table.AddProperty(QStringLiteral("attivo"), 5, active ? QStringLiteral("1") : QStringLiteral("0"));
    m_table.AddProperty(QStringLiteral("userlevel"), 5, QString::number(userLevel));
    m_table.AddProperty(QStringLiteral("lastupdate"), 2, utcStamp());
    code = m_table.UpdateEntity();
    if (code != 0) {
        setError(code);
        return false;
    }
    return true;
}

bool CCloudManager::SetUserDisabled(bool disabled, const QString &rowKey)
{
    std::lock_guard lock(m_lock);
    if (start(false) == Gate::Refused)
        return false;
    m_table.SetTable(QStringLiteral("USERS"));
    int code = m_table.GetEntity(m_companyKey, rowKey);
    if (code != 0) {
        setError(code);
        return false;
    }
    m_errorText.clear();
    m_table.AddProperty(QStringLiteral("attivo"), 5, disabled ? QStringLiteral("0") : QStringLiteral("1"));
    code = m_table.UpdateEntity();
    if (code != 0) {
        setError(code);
        return false;
    }
    return true;
}

bool CCloudManager::SaveUser(const RemoteUserInfo &user)
{
    std::lock_guard lock(m_lock);
    if (!openRowForUpload(QStringLiteral("USERS"), IsAgencyCode(user.agency), user.agency + fiveDigits(user.userId)))
        return false;
    const QString now = utcStamp();
    auto add = [this](const char *name, int type, const QString &value, bool report) {
        const int c = m_table.AddProperty(QLatin1String(name), type, value);
        if (c != 0 && report)
            setError(c);
    };
    add("attivo", 5, user.active ? QStringLiteral("1") : QStringLiteral("0"), true);
    add("connesso", 5, user.connected ? QStringLiteral("1") : QStringLiteral("0"), true);
    add("lastconnect", 2, now, false);
    add("lastdisconnect", 2, now, false);
    add("nomeutente", 7, CutUtf8(user.displayName), true);
    add("userlevel", 5, QString::number(user.userLevel), false);
    if (!user.localVersion.isEmpty())
        add("LocalVersion", 7, CutUtf8(user.localVersion), false);
    if (!user.guid.isEmpty())
        add("guid", 7, CutUtf8(user.guid), false);
    if (!user.currencyVersion.isEmpty())
        add("VersionValuta", 7, CutUtf8(user.currencyVersion), false);
    add("lastupdate", 2, utcStamp(), false);
    return updateEntity();
}

bool CCloudManager::DeleteUser(const QString &agency, qint32 userId)
{
    std::lock_guard lock(m_lock);
    if (start(false) == Gate::Refused)
        return false;
    m_table.SetTable(QStringLiteral("USERS"));
    const int code = m_table.DeleteEntity(m_companyKey, (agency + fiveDigits(userId)).left(11));
    if (code != 0) {
        setError(code);
        return false;
    }
    return true;
}

// ---- master data ----------------------------------------------------------------------

namespace {
const QString kBranches = QStringLiteral("BRANCHES");
const QString kDealers = QStringLiteral("DEALERS");
const QString kCurrencies = QStringLiteral("CURRENCY");
} // namespace

int CCloudManager::listCompanyRows(const QString &table)
{
    if (m_companyKey.isEmpty()) {
        m_errorText.clear();
        return 0;
    }
    if (start(true) == Gate::Refused)
        return -1;
    m_table.SetTable(table);
    m_table.Config(filterText(QStringLiteral("PartitionKey eq '%1'").arg(m_companyKey)));
    return queryRows();
}

int CCloudManager::ListBranches()
{
    std::lock_guard lock(m_lock);
    return listCompanyRows(kBranches);
}

int CCloudManager::ListDealers()
{
    std::lock_guard lock(m_lock);
    return listCompanyRows(kDealers);
}

int CCloudManager::ListCurrencies()
{
    std::lock_guard lock(m_lock);
    return listCompanyRows(kCurrencies);
}

// Runs the query set on the table: the count of its rows, -1 on failure.
int CCloudManager::queryRows()
{
    if (const int code = m_table.QueryEntities(); code != 0) {
        setError(code);
        return -1;
    }
    return m_table.EntityCount();
}

// Makes the listed row at index of the table the current one.
bool CCloudManager::selectListedRow(const QString &table, int index)
{
    if (start(false) == Gate::Refused)
        return false;
    m_table.SetTable(table);
    if (int c = m_table.SetEntityIndex(index); c != 0) {
        setError(c);
        return false;
    }
    return true;
}

bool CCloudManager::GetBranch(int index, CBranchInfo &branch)
{
    std::lock_guard lock(m_lock);
    return selectListedRow(kBranches, index) && ReadBranchEntity(m_table.RowKey(), branch, true);
}

bool CCloudManager::GetDealer(int index, DealerInfo &dealer)
{
    std::lock_guard lock(m_lock);
    return selectListedRow(kDealers, index) && ReadDealerEntity(m_table.RowKey(), dealer, true);
}

bool CCloudManager::GetCurrency(int index, infoValuta &currency)
{
    std::lock_guard lock(m_lock);
    return selectListedRow(kCurrencies, index) && ReadCurrencyEntity(m_table.RowKey(), currency, true);
}

bool CCloudManager::ReadBranchEntity(const QString &rowKey, CBranchInfo &branch, bool useCurrent)
{
    std::lock_guard lock(m_lock);
    if (!openRow(kBranches, rowKey, useCurrent))
        return false;
    branch.key = rowKey;
    branch.company = integer(rowKey.mid(4, 5));
    branch.agency = rowKey.left(4);
    const auto map = propertyMap();
    const std::pair<const char *, QString *> texts[] = {
        {"cliente", &branch.cliente},     {"cognome", &branch.cognome},     {"nome", &branch.nome},
        {"ditta", &branch.ditta},         {"professione", &branch.professione}, {"via", &branch.via},
        {"telefono", &branch.telefono},   {"cap", &branch.cap},             {"cellulare", &branch.cellulare},
        {"citta", &branch.citta},         {"provincia", &branch.provincia}, {"fax", &branch.fax},
        {"email", &branch.email},         {"stato", &branch.stato}};
    for (const auto &[name, field] : texts)
        *field = prop(map, name);
    branch.distributorId = propInteger(map, "iddistributore", 0);
    branch.kFactor = propDecimal(map, "KFactor", 4.0);
    return true;
}

bool CCloudManager::ReadDealerEntity(const QString &rowKey, DealerInfo &dealer, bool useCurrent)
{
    std::lock_guard lock(m_lock);
    if (!openRow(kDealers, rowKey, useCurrent))
        return false;
    dealer.key = rowKey;
    const auto map = propertyMap();
    dealer.name = prop(map, "Nome");
    dealer.MDP = propDecimal(map, "MDP", 0.0);
    dealer.RicaricoComm = propDecimal(map, "RicaricoComm", 1.0);
    dealer.RicaricoMag = propDecimal(map, "RicaricoMag", 1.0);
    dealer.RicaricoGabbia = propDecimal(map, "RicaricoGabbia", 1.0);
    dealer.CostoCommessa = propDecimal(map, "CostoCommessa", 0.0);
    dealer.Utile = propDecimal(map, "Utile", 1.0);
    dealer.password = prop(map, "pwd");
    dealer.type = propInteger(map, "dealertype", 0);
    return true;
}

bool CCloudManager::ReadCurrencyEntity(const QString &rowKey, infoValuta &currency, bool useCurrent)
{
    std::lock_guard lock(m_lock);
    if (!openRow(kCurrencies, rowKey, useCurrent))
        return false;
    currency.key = rowKey;
    const auto map = propertyMap();
    currency.id = propInteger(map, "IDVALUTA", 0);
    currency.sigla = prop(map, "SIGLA");
    currency.cambio = propDecimal(map, "CAMBIO", 1.0);
    currency.nome = prop(map, "NOME");
    currency.descrizione = prop(map, "DESCRIZIONE");
    return true;
}

bool CCloudManager::UploadBranches(CBranchInfo &branch, bool kFactorOnly, bool keepKFactor)
{
    std::lock_guard lock(m_lock);
    bool created = false;
    if (!openRowForUpload(kBranches, IsAgencyCode(branch.agency), branch.agency + fiveDigits(branch.company), &created))
        return false;
    const auto add = [this](const char *name, int type, const QString &value, bool report) {
        addProperty(name, type, value, report);
    };
    if (!kFactorOnly) {
        for (QString *t : {&branch.cliente, &branch.cognome, &branch.nome, &branch.ditta, &branch.professione, &branch.via})
            EscapeAmpersand(*t);
        add("cliente", 7, branch.cliente, true);
        add("cognome", 7, branch.cognome, true);
        add("nome", 7, branch.nome, true);
        const std::pair<const char *, const QString *> optional1[] = {{"ditta", &branch.ditta},
                                                                      {"professione", &branch.professione},
                                                                      {"via", &branch.via},
                                                                      {"telefono", &branch.telefono},
                                                                      {"cap", &branch.cap},
                                                                      {"cellulare", &branch.cellulare}};
        for (const auto &[name, field] : optional1)
            if (!field->isEmpty())
                add(name, 7, *field, false);
        add("citta", 7, branch.citta, false);
        add("provincia", 7, branch.provincia, false);
        if (!branch.fax.isEmpty())
            add("fax", 7, branch.fax, false);
        add("email", 7, branch.email, false);
        add("stato", 7, branch.stato, false);
    }
    const bool writeDistributor = !kFactorOnly && (keepKFactor || created);
    const bool writeK = !keepKFactor && (kFactorOnly || created);
    if (writeDistributor)
        add("iddistributore", 5, QString::number(std::clamp(branch.distributorId, -999, 9999)), false);
    if (writeK) {
        if (!std::isfinite(branch.kFactor)) {
            m_errorText = QStringLiteral("Error [400]: invalid K factor\n");
        } else {
            add("KFactor", 7, encoded(QString::asprintf("%.3f", branch.kFactor)), true);
        }
    }
    add("lastupdate", 2, utcStamp(), false);
    return updateEntity();
}

bool CCloudManager::UploadDealers(const DealerInfo &dealer)
{
    std::lock_guard lock(m_lock);
    if (!openRowForUpload(kDealers, !dealer.key.isEmpty(), dealer.key))
        return false;
    const auto add = [this](const char *name, int type, const QString &value) { addProperty(name, type, value); };
    auto number = [](double d) { return encoded(QString::asprintf("%.3f", std::isfinite(d) ? d : 0.0)); };
    add("Nome", 7, encoded(dealer.name));
    add("MDP", 7, number(dealer.MDP));
    add("RicaricoComm", 7, number(dealer.RicaricoComm));
    add("RicaricoMag", 7, number(dealer.RicaricoMag));
    add("RicaricoGabbia", 7, number(dealer.RicaricoGabbia));
    add("CostoCommessa", 7, number(dealer.CostoCommessa));
    add("Utile", 7, number(dealer.Utile));
    add("pwd", 7, encoded(dealer.password));
    add("dealertype", 5, QString::number(dealer.type));
    m_table.AddProperty(QStringLiteral("lastupdate"), 2, utcStamp());
    return updateEntity();
}

bool CCloudManager::UploadCurrencies(const infoValuta &currency)
{
    std::lock_guard lock(m_lock);
    if (!openRowForUpload(kCurrencies, !currency.key.isEmpty(), currency.key))
        return false;
    const auto add = [this](const char *name, int type, const QString &value) { addProperty(name, type, value); };
    if (!std::isfinite(currency.cambio)) {
        m_errorText = QStringLiteral("Error [400]: invalid exchange rate\n");
        return false;
    }
    add("IDVALUTA", 5, QString::number(currency.id));
    add("SIGLA", 7, currency.sigla);
    add("CAMBIO", 7, encoded(QString::asprintf("%.3f", currency.cambio)));
    add("NOME", 7, encoded(currency.nome));
    add("DESCRIZIONE", 7, encoded(currency.descrizione));
    m_table.AddProperty(QStringLiteral("lastupdate"), 2, utcStamp());
    return updateEntity();
}

// ---- remote offers ----------------------------------------------------------------------

namespace {

// A text property of a remote project: "&" escaped, cut to 199 UTF-8 bytes.
QString remoteText(QString text)
{
    EscapeAmpersand(text);
    return CutUtf8(text);
}

// A stored text as the user wrote it: the storage keeps the escaped form.
QString storedText(QString value)
{
    value.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return value.left(1023);
}

// A filter value in the stored form, inside an OData string literal.
QString filterValue(QString text)
{
    EscapeAmpersand(text);
    return ODataText(text);
}

QString stampOf(const QDateTime &local)
{
    const QDateTime d = local.isValid() ? local : QDateTime(QDate(1899, 12, 30), QTime(0, 0));
    return d.toUTC().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss'Z'"));
}

} // namespace

QString CCloudManager::RemoteRowKey(const QString &agency, qint32 userId, qint32 year, qint32 number, qint32 offerId)
{
    if (!IsAgencyCode(agency) || userId < 0 || userId > 99999 || year < 0 || year > 9999 || number < 0
        || number > 999999 || offerId < 0 || offerId > 9999999)
        return {};
    return agency + QString::asprintf("%05d%04d%06d%07d", userId, year, number, offerId);
}

bool CCloudManager::IsRemoteRowKey(const QString &name)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z0-9]{4}[0-9]{22}$"));
    return re.match(name).hasMatch();
}

int CCloudManager::ListRemoteOffers(const QString &agency, qint32 userId, qint32 year, bool sharedOnly, qint32 number,
                                    const QString &reference, const QString &customer)
{
    std::lock_guard lock(m_lock);
    m_errorText.clear();
    if (m_companyKey.isEmpty())
        return 0;
    if (start(true) == Gate::Refused)
        return -1;
    if (!IsAgencyCode(agency)) {
        m_errorText = QStringLiteral("Invalid key");
        return -1;
    }
    m_table.SetTable(kRemoteOffers);
    QString optional;
    if (sharedOnly)
        optional += QStringLiteral(" and shared ge 0");
    if (!reference.isEmpty()) {
        const QString r = filterValue(reference);
        optional += QStringLiteral(" and ((riferimento ge '%1 ' and riferimento le '%1z') or riferimento eq '%1')").arg(r);
    }
    if (!customer.isEmpty()) {
        const QString c = filterValue(customer);
        optional += QStringLiteral(" and ((cliente ge '%1 ' and cliente le '%1z') or cliente eq '%1')").arg(c);
    }
    const int userLo = userId == -1 ? 0 : userId, userHi = userId == -1 ? 99999 : userId;
    const int yearLo = year == -1 ? 0 : year, yearHi = year == -1 ? 9999 : year;
    const int numLo = number < 1 ? 0 : number, numHi = number < 1 ? 999999 : number;
    const QString query = QStringLiteral("PartitionKey eq '%1' and RowKey ge '%2%3' and RowKey le '%4%5'")
                              .arg(m_companyKey, agency,
                                   QString::asprintf("%05d%04d%06d0000000", userLo, yearLo, numLo), agency,
                                   QString::asprintf("%05d%04d%06d9999999", userHi, yearHi, numHi))
                          + optional;
    m_table.Config(filterText(query));
    if (queryRows() < 0)
        return -1;
    // The key range bounds the year and the number only for one user: with
    // any user, projects of other years and numbers fall inside it too.
    if (userId == -1 && (year != -1 || number >= 1))
        m_table.KeepEntities([&](const Entity &e) {
            const int y = e.rowKey.mid(9, 4).toInt(), n = e.rowKey.mid(13, 6).toInt();
            return y >= yearLo && y <= yearHi && n >= numLo && n <= numHi;
        });
    return m_table.EntityCount();
}

bool CCloudManager::GetRemoteOffer(int index, CRemoteOfferInfo &record)
{
    std::lock_guard lock(m_lock);
    if (!selectListedRow(kRemoteOffers, index))
        return false;
    const QString rk = m_table.RowKey();
    record = CRemoteOfferInfo();
    record.rowKey = rk;
    record.agency = rk.left(4);
    record.userId = rk.mid(4, 5).toInt();
    record.year = rk.mid(9, 4).toInt();
    record.number = rk.mid(13, 6).toInt();
    record.offerId = rk.mid(19, 7).toInt();
    const QHash<QString, int> map = propertyMap();
    bool present = false;
    record.blobName = prop(map, "blobname");
    record.customer = storedText(prop(map, "cliente"));
    record.reference = storedText(prop(map, "riferimento"));
    record.freeText = storedText(prop(map, "OffertaS"));
    record.revision = storedText(prop(map, "revisione"));
    QString date = prop(map, "dataoffer", &present);
    if (present) {
        const QDateTime d = parseStamp(date);
        record.offerDate = d.isValid() ? d.toLocalTime() : QDateTime();
        date.replace(QLatin1Char('T'), QLatin1Char(' '));
        date.remove(QLatin1Char('Z'));
        record.offerDateText = date.trimmed();
    }
    QString v = prop(map, "nmacchine", &present);
    if (present)
        record.units = integer(v, 1);
    v = prop(map, "ordine", &present);
    if (present)
        record.order = integer(v, 0);
    v = prop(map, "shared", &present);
    if (present)
        record.shared = integer(v, -1);
    v = prop(map, "totale", &present);
    if (present)
        record.total = decimal(v, 0);
    return true;
}

bool CCloudManager::SaveRemoteOffer(const CRemoteOfferInfo &record, const QString &archive, qint32 lockHolder)
{
    // The archive and the entity go up together: a failure puts back the
    // previous archive and entity (or removes the new ones).
    Change change(*this);
    if (start(false) == Gate::Refused)
        return false;
    const QString rowKey = RemoteRowKey(record.agency, record.userId, record.year, record.number, record.offerId);
    if (rowKey.isEmpty()) {
        m_errorText = QStringLiteral("Invalid key");
        return false;
    }
    m_table.SetTable(kRemoteOffers);
    bool created = false;
    if (lockHolder > 0) {
        // A send-back: the project is still there and still ours.
        const int code = m_table.GetEntity(m_companyKey, rowKey);
        if (code != 0) {
            setError(code);
            return false;
        }
        const QHash<QString, int> map = propertyMap();
        if (integer(prop(map, "shared"), -1) != lockHolder) {
            m_errorText = QStringLiteral("Error [412]: the project is not locked by this user\n");
            return false;
        }
        keepEntity(m_table.CurrentEntity(), true);
    } else if (const int code = m_table.GetEntity(m_companyKey, rowKey); code != 0) {
        setError(code);
        if (!m_errorText.contains(QLatin1String("404 Not Found")))
            return false;
        // A new project: its entity is written whole once its archive is up,
        // so that nobody finds it without its content.
        created = true;
        m_table.NewEntity(m_companyKey, rowKey);
        keepEntity(m_table.CurrentEntity(), false);
    } else {
        keepEntity(m_table.CurrentEntity(), true);
    }
    const QByteArray etag = m_table.ETag();
    m_errorText.clear();
    auto add = [this](const char *name, int type, const QString &value) {
        if (const int c = m_table.AddProperty(QLatin1String(name), type, value); c != 0)
            setError(c);
    };
    add("cliente", 7, remoteText(record.customer));
    add("riferimento", 7, remoteText(record.reference));
    add("totale", 3, QString::asprintf("%.2f", std::isfinite(record.total) ? record.total : 0.0));
    add("nmacchine", 5, QString::number(record.units));
    add("dataoffer", 2, stampOf(record.offerDate));
    add("blobname", 7, rowKey);
    add("revisione", 7, encoded(CutUtf8(record.revision.isEmpty() ? QStringLiteral("0") : record.revision)));
    add("ordine", 5, QString::number(record.order));
    add("shared", 5, QString::number(record.shared));
    add("OffertaS", 7, remoteText(record.freeText));
    if (!m_errorText.isEmpty())
        return false;
    if (!UploadBlob(archive, rowKey, QStringLiteral("txp") + m_companyKey))
        return false;
    m_table.SetTable(kRemoteOffers);
    // A send-back writes only the entity it checked; a new one only when
    // nobody made it meanwhile.
    const int c = created ? m_table.InsertCurrent() : m_table.UpdateEntity(lockHolder > 0 ? etag : QByteArray("*"));
    if (c != 0) {
        setError(c);
        return false;
    }
    return change.Done(m_errorText.isEmpty());
}

bool CCloudManager::DeleteRemoteOffer(const CRemoteOfferInfo &record)
{
    std::lock_guard lock(m_lock);
    if (start(false) == Gate::Refused)
        return false;
    const QString rowKey = RemoteRowKey(record.agency, record.userId, record.year, record.number, record.offerId);
    if (rowKey.isEmpty()) {
        m_errorText = QStringLiteral("Invalid key");
        return false;
    }
    m_table.SetTable(kRemoteOffers);
    if (const int c = m_table.DeleteEntity(m_companyKey, rowKey); c != 0) {
        setError(c);
        return false;
    }
    return true;
}

bool CCloudManager::DownloadRemoteBlob(const QString &localFile, const QString &blobName)
{
    std::lock_guard lock(m_lock);
    m_errorText.clear();
    if (m_companyKey.isEmpty())
        return false;
    if (!IsRemoteRowKey(blobName)) {
        m_errorText = QStringLiteral("Invalid key");
        return false;
    }
    return DownloadBlob(localFile, blobName, QStringLiteral("txp") + m_companyKey);
}

bool CCloudManager::LockRemoteOffer(const QString &rowKey, qint32 userId)
{
    std::lock_guard lock(m_lock);
    if (start(false) == Gate::Refused)
        return false;
    if (!IsRemoteRowKey(rowKey) || userId < 1) {
        m_errorText = QStringLiteral("Invalid key");
        return false;
    }
    m_table.SetTable(kRemoteOffers);
    if (const int c = m_table.GetEntity(m_companyKey, rowKey); c != 0) {
        setError(c);
        return false;
    }
    if (integer(prop(propertyMap(), "shared"), -1) >= 1)
        return false;
    const QByteArray etag = m_table.ETag();
    if (const int c = m_table.AddProperty(QStringLiteral("shared"), 5, QString::number(userId)); c != 0) {
        setError(c);
        return false;
    }
    const int c = m_table.UpdateEntity(etag.isEmpty() ? QByteArray("*") : etag);
    if (c == 412)
        return false; // somebody else changed it first
    if (c != 0) {
        setError(c);
        return false;
    }
    return true;
}

bool CCloudManager::UnlockRemoteOffer(const QString &rowKey, qint32 holder, qint32 sharedAfter)
{
    std::lock_guard lock(m_lock);
    if (start(false) == Gate::Refused)
        return false;
    if (!IsRemoteRowKey(rowKey) || holder < 1 || sharedAfter < -1 || sharedAfter > 0) {
        m_errorText = QStringLiteral("Invalid key");
        return false;
    }
    m_table.SetTable(kRemoteOffers);
    // Read and write again while another writer got in between (bounded).
    for (int attempt = 0; attempt < 5; ++attempt) {
        if (const int c = m_table.GetEntity(m_companyKey, rowKey); c != 0) {
            setError(c);
            return false;
        }
        // Only the holder's lock is released.
        if (integer(prop(propertyMap(), "shared"), -1) != holder) {
            m_errorText = QStringLiteral("Error [412]: the project is not locked by this user\n");
            return false;
        }
        const QByteArray etag = m_table.ETag();
        if (const int c = m_table.AddProperty(QStringLiteral("shared"), 5, QString::number(sharedAfter)); c != 0) {
            setError(c);
            return false;
        }
        const int c = m_table.UpdateEntity(etag.isEmpty() ? QByteArray("*") : etag);
        if (c == 0)
            return true;
        if (c != 412) {
            setError(c);
            return false;
        }
    }
    m_errorText = QStringLiteral("Error [412]: the project keeps changing\n");
    return false;
}

bool CCloudManager::DeleteAllEntities()
{
    std::lock_guard lock(m_lock);
    if (start(false) == Gate::Refused)
        return false;
    const QString query = filterText(QStringLiteral("PartitionKey eq '%1'").arg(m_companyKey));
    m_table.Config(query);
    if (const int c = m_table.QueryEntities(); c != 0) {
        setError(c);
        return false;
    }
    for (int i = m_table.EntityCount() - 1; i >= 0; --i) {
        if (m_table.SetEntityIndex(i) != 0)
            continue;
        if (const int c = m_table.DeleteEntity(m_table.PartitionKey(), m_table.RowKey()); c != 0)
            setError(c);
    }
    m_table.Config(query);
    if (const int c = m_table.QueryEntities(); c != 0) {
        setError(c);
        return false;
    }
    return m_table.EntityCount() == 0;
}

bool CCloudManager::CountRemoteOffersInPeriod(const QDateTime &from, const QDateTime &to, const QString &agency,
                                              int &count, qint64 &total, int &users)
{
    std::lock_guard lock(m_lock);
    count = 0;
    total = 0;
    users = 0;
    if (start(false) == Gate::Refused)
        return false;
    if (!agency.isEmpty() && !IsAgencyCode(agency)) {
        m_errorText = QStringLiteral("Invalid key");
        return false;
    }
    const QString f = stampOf(from), t = stampOf(to);
    QString query = QStringLiteral("PartitionKey eq '%1'").arg(m_companyKey);
    if (!agency.isEmpty())
        query += QStringLiteral(" and RowKey ge '%1' and RowKey le '%2'")
                     .arg(agency + QString(22, QLatin1Char('0')), agency + QString(22, QLatin1Char('9')));
    query += QStringLiteral(" and Timestamp ge datetime'%1' and Timestamp le datetime'%2'").arg(f, t);
    m_table.SetTable(kRemoteOffers);
    m_table.Config(filterText(query));
    if (const int c = m_table.QueryEntities(); c != 0) {
        setError(c);
        return false;
    }
    for (int i = m_table.EntityCount() - 1; i >= 0; --i) {
        if (m_table.SetEntityIndex(i) != 0)
            continue;
        ++count;
        // Whole currency units, as the figure is shown.
        total += qint64(decimal(prop(propertyMap(), "totale"), 0));
    }
    m_table.SetTable(QStringLiteral("USERS"));
    QString userQuery = QStringLiteral("PartitionKey eq '%1'").arg(m_companyKey);
    if (!agency.isEmpty())
        userQuery += QStringLiteral(" and RowKey ge '%1' and RowKey le '%2'").arg(agency + QStringLiteral("00000"),
                                                                             agency + QStringLiteral("99999"));
    userQuery += QStringLiteral(" and Timestamp ge datetime'%1' and Timestamp le datetime'%2'").arg(f, t);
    m_table.Config(filterText(userQuery));
    if (const int c = m_table.QueryEntities(); c != 0) {
        setError(c);
        return false;
    }
    users = m_table.EntityCount();
    return true;
}

bool CCloudManager::WriteOfferStatus(const CRemoteOfferStatus &status)
{
    std::lock_guard lock(m_lock);
    if (start(false) == Gate::Refused)
        return false;
    static const QRegularExpression code(QStringLiteral("^[A-Za-z0-9]{1,20}$"));
    if (!code.match(status.code).hasMatch() || status.uniqueId < 0 || status.uniqueId > 9999 || status.second < 0
        || status.second > 9999) {
        m_errorText = QStringLiteral("Invalid key");
        return false;
    }
    const QString rowKey = status.code + QString::asprintf("%04d%4d", status.uniqueId, status.second);
    m_table.SetTable(QStringLiteral("STATUSIDREMOTEOFFER"));
    if (readOrCreate(rowKey, nullptr) != 0)
        return false;
    m_errorText.clear();
    auto add = [this](const char *name, int type, const QString &value) {
        if (const int c = m_table.AddProperty(QLatin1String(name), type, value); c != 0)
            setError(c);
    };
    add("idunivoco", 5, QString::number(status.uniqueId));
    add("idutente", 5, QString::number(status.userId));
    add("nomeutente", 7, remoteText(status.userName));
    add("riferimento", 7, remoteText(status.reference));
    add("cliente", 7, remoteText(status.customer));
    add("msgdate", 2, utcStamp());
    add("msglocaldate", 2, QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss'Z'")));
    add("status", 5, QString::number(status.status));
    add("messaggio", 7, remoteText(status.message));
    if (!m_errorText.isEmpty())
        return false;
    return updateEntity();
}

// ---- dealer passwords ---------------------------------------------------------

namespace {
constexpr int kDigestRounds = 60000;
constexpr int kDigestBytes = 32;
// PBKDF2 with HMAC-SHA-256 (RFC 8018), kDigestBytes long: one block of the
// hash's length, U1 = HMAC(password, salt || 00 00 00 01), each further U the
// HMAC of the one before, the key the exclusive or of them all. (Qt Network's
// password digestor gives the same; the program does not link Qt Network.)
QByteArray pbkdf2(const QString &password, const QByteArray &salt, int rounds)
{
    static_assert(kDigestBytes == 32, "one block of SHA-256");
    QMessageAuthenticationCode hmac(QCryptographicHash::Sha256, password.toUtf8());
    hmac.addData(salt);
    hmac.addData("\0\0\0\1", 4);
    QByteArray u = hmac.result();
    QByteArray key = u;
    for (int i = 1; i < rounds; ++i) {
        hmac.reset();
        hmac.addData(u);
        u = hmac.result();
        for (int b = 0; b < kDigestBytes; ++b)
            key[b] = char(key.at(b) ^ u.at(b));
    }
    return key;
}
} // namespace

QString DealerPasswordDigest(const QString &password)
{
    QByteArray salt(16, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(salt.data()), salt.size() / 4);
    return QStringLiteral("pbkdf2-sha256$%1$%2$%3")
        .arg(kDigestRounds)
        .arg(QString::fromLatin1(salt.toBase64()), QString::fromLatin1(pbkdf2(password, salt, kDigestRounds).toBase64()));
}

bool DealerPasswordMatches(const QString &stored, const QString &typed)
{
    const QStringList parts = stored.split(QLatin1Char('$'));
    if (parts.size() != 4 || parts.at(0) != QLatin1String("pbkdf2-sha256") || typed.isEmpty())
        return false;
    bool ok = false;
    const int rounds = parts.at(1).toInt(&ok);
    if (!ok || rounds < 1000 || rounds > 10000000)
        return false;
    const QByteArray salt = QByteArray::fromBase64(parts.at(2).toLatin1());
    const QByteArray key = QByteArray::fromBase64(parts.at(3).toLatin1());
    if (salt.isEmpty() || key.size() != kDigestBytes)
        return false;
    const QByteArray typedKey = pbkdf2(typed, salt, rounds);
    // Every byte compared, whatever differs first.
    unsigned char diff = 0;
    for (int i = 0; i < kDigestBytes; ++i)
        diff |= static_cast<unsigned char>(typedKey.at(i) ^ key.at(i));
    return diff == 0;
}
