#include "core/Language.h"
#include "core/QtTranslations.h"
#include "core/SqlDialect.h"

#include "platform/Paths.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlRecord>
#include <QSqlResult>
#include <QStringList>

#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <limits>

namespace {

constexpr qsizetype kTextBuffer = 20000 - 1; // longer texts are cut, as the binding buffer does

const QString kDefaultFolder = QStringLiteral(".\\archivi\\");

// A text not yet read brings the texts of the ids around it (a window's
// texts lie close together): a start reads its hundred and fifty texts in
// thirty statements instead of one each, and each statement of the engine
// costs a look at the file's lock and state.
constexpr qint64 kReadAround = 64;

// The engine's own statement behind a prepared query of SQLite's driver.
sqlite3_stmt *engineStatement(const QSqlQuery &query)
{
    const QSqlResult *result = query.result();
    if (!result)
        return nullptr;
    const QVariant v = result->handle();
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3_stmt*") != 0)
        return nullptr;
    return *static_cast<sqlite3_stmt *const *>(v.constData());
}

// The texts (the third column, as the look-up of one id reads it) of the
// ids from low to high of the table that the prepared look-up `query` reads,
// by id. False when the engine cannot run it: the id is then looked up alone.
// The range statement is made on the first call and kept in `kept` (the
// caller finalizes it before the query's database closes); ids already in
// `known` are not read again.
bool readRange(const QSqlQuery &query, sqlite3_stmt *&kept, qint32 low, qint32 high,
               const QHash<qint32, std::pair<QString, QString>> &known, QHash<qint32, QString> &texts)
{
    sqlite3_stmt *single = engineStatement(query);
    if (!single)
        return false;
    if (!kept) {
        const QString key = QStringLiteral("IDDESCR = ?");
        QString sql = query.lastQuery();
        if (!sql.endsWith(key))
            return false;
        sql.chop(key.size());
        sql += QStringLiteral("IDDESCR BETWEEN ? AND ?");
        const QByteArray utf8 = sql.toUtf8();
        if (sqlite3_prepare_v2(sqlite3_db_handle(single), utf8.constData(), int(utf8.size()), &kept, nullptr) != SQLITE_OK
            || !kept) {
            sqlite3_finalize(kept);
            kept = nullptr;
            return false;
        }
    }
    sqlite3_stmt *stmt = kept;
    int idColumn = -1;
    for (int c = 0; c < sqlite3_column_count(stmt); ++c)
        if (qstricmp(sqlite3_column_name(stmt, c), "IDDESCR") == 0)
            idColumn = c;
    int rc = idColumn >= 0 && sqlite3_column_count(stmt) > 2 ? sqlite3_bind_int(stmt, 1, low) : SQLITE_ERROR;
    if (rc == SQLITE_OK)
        rc = sqlite3_bind_int(stmt, 2, high);
    QHash<qint32, QString> read;
    while (rc == SQLITE_OK || rc == SQLITE_ROW) {
        rc = sqlite3_step(stmt);
        if (rc != SQLITE_ROW)
            break;
        const qint32 id = sqlite3_column_int(stmt, idColumn);
        if (known.contains(id))
            continue;
        const void *chars = sqlite3_column_text16(stmt, 2);
        read.insert(id, chars ? QString(static_cast<const QChar *>(chars),
                                        sqlite3_column_bytes16(stmt, 2) / qsizetype(sizeof(QChar)))
                                    .left(kTextBuffer)
                              : QString());
    }
    // Reset, the statement holds no read of the file between look-ups.
    sqlite3_reset(stmt);
    if (rc != SQLITE_DONE)
        return false;
    texts = std::move(read);
    return true;
}

void finalize(sqlite3_stmt *&stmt)
{
    sqlite3_finalize(stmt);
    stmt = nullptr;
}

} // namespace

namespace qv {

// A language database open for the instances that read it: the
// interface and the print languages share one connection to the file, and
// its list of tables.
struct LanguageFile {
    CDataSource source;
    QStringList tables;
};

} // namespace qv

namespace {

// The open language files by their path and state: a file replaced or
// changed since it was opened is opened anew.
QHash<QString, std::weak_ptr<qv::LanguageFile>> &languageFiles()
{
    static QHash<QString, std::weak_ptr<qv::LanguageFile>> files;
    return files;
}

QString languageFileKey(const QString &path)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    struct stat st {};
    if (::stat(QFile::encodeName(absolute).constData(), &st) != 0)
        return absolute;
    return QStringLiteral("%1|%2|%3|%4|%5.%6")
        .arg(absolute)
        .arg(quint64(st.st_dev))
        .arg(quint64(st.st_ino))
        .arg(qint64(st.st_size))
        .arg(qint64(st.st_mtim.tv_sec))
        .arg(qint64(st.st_mtim.tv_nsec));
}

std::shared_ptr<qv::LanguageFile> openLanguageFile(const QString &path)
{
    const QString key = languageFileKey(path);
    auto &files = languageFiles();
    if (std::shared_ptr<qv::LanguageFile> open = files.value(key).lock(); open && open->source.IsOpen())
        return open;
    auto file = std::make_shared<qv::LanguageFile>();
    if (!OpenDataSource(path, file->source, QStringLiteral("QSQLITE")))
        return nullptr;
    file->tables = file->source.database().tables(QSql::Tables);
    for (auto it = files.begin(); it != files.end();)
        it = it->expired() ? files.erase(it) : std::next(it);
    files.insert(key, file);
    return file;
}

} // namespace

CLanguage::~CLanguage()
{
    Close();
}

void CLanguage::Close()
{
    if (m_open && this == &InterfaceLanguage())
        qv::installQtTranslations(QString());
    finalize(m_mainRange);
    finalize(m_extraRange);
    m_mainQuery = QSqlQuery();
    m_extraQuery = QSqlQuery();
    m_main.reset();
    m_extra.reset();
    m_open = false;
    m_hasExtra = false;
    m_name.clear();
    m_texts.clear();
}

bool CLanguage::openTable(const QString &path, std::shared_ptr<qv::LanguageFile> &file, QSqlQuery &query,
                          const QString &language)
{
    query = QSqlQuery();
    file = openLanguageFile(path);
    if (!file)
        return false;
    // The language name comes from the settings: it must name a table of the database.
    QString table;
    QString driver;
    {
        const QSqlDatabase db = file->source.database();
        driver = db.driverName();
        for (const QString &t : std::as_const(file->tables)) {
            if (!language.isEmpty() && t.compare(language, Qt::CaseInsensitive) == 0) {
                table = t;
                break;
            }
        }
        if (!table.isEmpty()) {
            query = QSqlQuery(db);
            query.setForwardOnly(true);
            const QString sql = QStringLiteral("SELECT * FROM %1 WHERE IDDESCR = ?")
                                    .arg(db.driver()->escapeIdentifier(table, QSqlDriver::TableName));
            if (!query.prepare(qv::sqlFor(query, sql))) {
                ShowOleDbErrors(query.lastError(), driver);
                table.clear();
                query = QSqlQuery();
                file.reset();
                return false;
            }
        }
    }
    if (table.isEmpty()) {
        OleDbErrorRecord r;
        r.source = driver;
        r.description = QStringLiteral("The database engine cannot find the input table or query '%1'.").arg(language);
        SetOleDbErrorRecords({r});
        ShowOleDbErrors(DB_E_NOTABLE);
        file.reset();
        return false;
    }
    return true;
}

bool CLanguage::Open(const QString &language)
{
    if (m_open && language == m_name)
        return true;

    const QString mainPath = DatabaseLocation(qv::folderSetting(QStringLiteral("SharedMDBPath"), kDefaultFolder),
                                              QStringLiteral("language"));
    const QString extraPath = DatabaseLocation(qv::folderSetting(QStringLiteral("SharedMDBPathMac"), kDefaultFolder),
                                               QStringLiteral("langExtra"));

    Close();
    if (!openTable(mainPath, m_main, m_mainQuery, language))
        return false;
    m_name = language;
    m_open = true;
    // Qt's own texts (standard buttons, the print dialog) follow the interface language.
    if (this == &InterfaceLanguage())
        qv::installQtTranslations(language);

    if (m_extraMissing)
        return true;
    if (!QFileInfo::exists(extraPath)) {
        m_extraMissing = true;
        return true;
    }
    if (!openTable(extraPath, m_extra, m_extraQuery, language))
        return false; // the instance stays open on the language table alone
    m_hasExtra = true;
    return true;
}

int CLanguage::lookup(QSqlQuery &query, qint32 id, QString &text)
{
    query.bindValue(0, id);
    if (!query.exec()) {
        ShowOleDbErrors(query.lastError(), QStringLiteral("QSQLITE"));
        return -1;
    }
    int found = 0;
    if (query.next()) {
        text = query.value(2).toString().left(kTextBuffer);
        found = 1;
    }
    query.finish();
    return found;
}

QString CLanguage::GetText(qint32 id, QString &text)
{
    text = QStringLiteral(" ");
    if (!m_open)
        return text;
    // Texts already read while the language's database stays open come from memory.
    if (!m_main || !m_main->source.IsOpen()) {
        m_texts.clear();
    } else if (const auto known = m_texts.constFind(id); known != m_texts.constEnd()) {
        text = known->first;
        return known->second;
    }
    // The ids around it, with the answers the look-up of each would give.
    const qint32 low = qint32(std::max<qint64>(qint64(id) - kReadAround, std::numeric_limits<qint32>::min()));
    const qint32 high = qint32(std::min<qint64>(qint64(id) + kReadAround, std::numeric_limits<qint32>::max()));
    QHash<qint32, QString> main, extra;
    if (readRange(m_mainQuery, m_mainRange, low, high, m_texts, main)
        && (!m_hasExtra || readRange(m_extraQuery, m_extraRange, low, high, m_texts, extra))) {
        for (qint64 k = low; k <= high; ++k) {
            const qint32 key = qint32(k);
            if (m_texts.contains(key))
                continue;
            QString t = QStringLiteral(" ");
            QString answer;
            const auto e = extra.constFind(key);
            if (e != extra.constEnd() && !e->isEmpty()) {
                t = answer = *e;
            } else {
                if (e != extra.constEnd())
                    t = *e; // an empty extra text gives way to the language's text
                if (const auto m = main.constFind(key); m != main.constEnd())
                    t = answer = *m;
            }
            m_texts.insert(key, {t, answer});
        }
        const auto known = m_texts.constFind(id);
        text = known->first;
        return known->second;
    }
    const QString result = readText(id, text);
    m_texts.insert(id, {text, result});
    return result;
}

QString CLanguage::readText(qint32 id, QString &text)
{
    if (m_hasExtra) {
        QString extra;
        if (lookup(m_extraQuery, id, extra) == 1) {
            if (!extra.isEmpty()) {
                text = extra;
                return text;
            }
            text = extra; // an empty extra text gives way to the language's text
        }
    }
    QString main;
    if (lookup(m_mainQuery, id, main) != 1)
        return QString();
    text = main;
    return text;
}

QString CLanguage::GetText(qint32 id)
{
    QString text;
    return GetText(id, text);
}

// The two program-wide instances live until CloseLanguages (they are never
// destroyed after the application object, whose database registry they use).
CLanguage &InterfaceLanguage()
{
    static CLanguage *instance = new CLanguage;
    return *instance;
}

CLanguage &PrintLanguage()
{
    static CLanguage *instance = new CLanguage;
    return *instance;
}

void CloseLanguages()
{
    InterfaceLanguage().Close();
    PrintLanguage().Close();
}

QString qv::InterfaceTextOr(int id, const QString &fallback)
{
    const QString t = InterfaceLanguage().GetText(id);
    return t.trimmed().isEmpty() || t.startsWith(QLatin1Char('#')) ? fallback : t;
}

QString qv::UiText(int id, const QString &fallback)
{
    CLanguage &l = InterfaceLanguage();
    const QString t = l.IsOpen() ? l.GetText(id) : QString();
    if (!t.trimmed().isEmpty())
        return t;
    return fallback.isEmpty() ? QStringLiteral("[%1]").arg(id) : fallback;
}

QString PlainMenuText(const QString &text)
{
    const QString plain = text.section(QLatin1Char('\t'), 0, 0);
    QString out;
    out.reserve(plain.size());
    for (qsizetype i = 0; i < plain.size(); ++i) {
        if (plain.at(i) == QLatin1Char('&')) {
            // "&&" stands for one ampersand; a single one marks the mnemonic.
            if (i + 1 < plain.size() && plain.at(i + 1) == QLatin1Char('&'))
                out += plain.at(++i);
            continue;
        }
        out += plain.at(i);
    }
    return out.trimmed();
}

QString UserText(qint32 id, const QString &fallback)
{
    CLanguage &language = InterfaceLanguage();
    if (language.IsOpen()) {
        const QString t = language.GetText(id);
        if (!t.trimmed().isEmpty())
            return t;
    }
    return fallback;
}
