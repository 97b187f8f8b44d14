#include "platform/Paths.h"

#include "platform/Settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QStandardPaths>

#include <mutex>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

namespace qv {
namespace {
QString &chosenRoot()
{
    static QString root;
    return root;
}

QString withSlash(QString p)
{
    if (!p.endsWith(QLatin1Char('/')))
        p += QLatin1Char('/');
    return p;
}
} // namespace

QString programDataRoot(const QString &programFolder)
{
    const QDir program(programFolder);
    const QString installed = QDir::cleanPath(program.absoluteFilePath(QStringLiteral("../share/quarvelo")));
    const QString built = QDir::cleanPath(program.absoluteFilePath(QStringLiteral("data")));
    for (const QString &candidate : {installed, built})
        if (QFileInfo(candidate + QStringLiteral("/brenvikmolvera.cfg")).isFile())
            return candidate;
    return built;
}

QString dataRoot()
{
    const QString env = qEnvironmentVariable("QUARVELO_DATA_ROOT");
    QString root = !env.isEmpty() ? env : chosenRoot();
    if (root.isEmpty() && QCoreApplication::instance()) {
        // Found once: the program does not move while it runs.
        static const QString beside = programDataRoot(QCoreApplication::applicationDirPath());
        root = beside;
    }
    return QDir::cleanPath(QDir(root).absolutePath());
}

void setDataRoot(const QString &folder)
{
    chosenRoot() = folder;
}

QString resolveFolder(const QString &value)
{
    QString v = value.trimmed();
    v.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (v.isEmpty())
        return withSlash(dataRoot());
    if (v == QLatin1String("~") || v.startsWith(QLatin1String("~/")))
        return withSlash(QDir::cleanPath(QDir::homePath() + v.mid(1)));
    // "C:/..." stays as it is only where such a folder exists on this machine.
    if (QDir::isAbsolutePath(v))
        return withSlash(QDir::cleanPath(v));
    return withSlash(QDir::cleanPath(dataRoot() + QLatin1Char('/') + v));
}

QString storedFolder(const QString &folder)
{
    const QString clean = QDir::cleanPath(QDir(folder).absolutePath());
    const auto inside = [&clean](const QString &base) -> QString {
        const QString b = QDir::cleanPath(base);
        if (b.isEmpty() || b == QLatin1String("/"))
            return QString();
        if (clean == b)
            return QStringLiteral(".");
        if (clean.startsWith(b + QLatin1Char('/')))
            return clean.mid(b.size() + 1);
        return QString();
    };
    // The installation first: it may itself lie in the home folder.
    const QString inRoot = inside(dataRoot());
    if (!inRoot.isEmpty())
        return withSlash(inRoot == QLatin1String(".") ? inRoot : QStringLiteral("./") + inRoot);
    const QString inHome = inside(QDir::homePath());
    if (!inHome.isEmpty())
        return withSlash(inHome == QLatin1String(".") ? QStringLiteral("~") : QStringLiteral("~/") + inHome);
    return withSlash(clean);
}

QString folderSetting(const QString &key, const QString &def)
{
    return resolveFolder(GetProfileString(QStringLiteral("Path"), key, def));
}

QString documentsFolder()
{
    const QString env = qEnvironmentVariable("QUARVELO_DOCUMENTS");
    if (!env.isEmpty())
        return withSlash(QDir::cleanPath(QDir(env).absolutePath()));
    QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (docs.isEmpty())
        docs = QDir::homePath() + QStringLiteral("/Documents");
    return withSlash(docs + QStringLiteral("/Quarvelo"));
}

bool isPlainFileName(const QString &name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (QChar c : name)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QChar(0))
            return false;
    return !(name.size() >= 2 && name.at(1) == QLatin1Char(':'));
}

QString fileInFolder(const QString &folder, const QString &name)
{
    if (!isPlainFileName(name))
        return {};
    return withSlash(folder) + name;
}

namespace {

// The file names of a folder as its last listing found them.
struct FolderListing {
    qint64 modified = 0;            // ns since the epoch
    QSet<QString> exact;            // names as they are
    QHash<QString, QString> folded; // lower-case name -> the first name in the listing's order
};

std::mutex g_listingsLock;

enum class Young { List, Refuse };

// The kept listing of the folder, or a new one: kept when the folder last
// changed more than two seconds ago, else in scratch (or, refusing, none).
// Null without such a folder; `exists` says whether the folder is there.
// Called with g_listingsLock held.
const FolderListing *folderListing(const QString &folder, FolderListing &scratch, Young young, bool &exists)
{
    static QHash<QString, FolderListing> kept;
    struct stat st {};
    exists = false;
    if (folder.isEmpty() || ::stat(QFile::encodeName(folder).constData(), &st) != 0 || !S_ISDIR(st.st_mode))
        return nullptr;
    exists = true;
    const qint64 modified = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    const auto at = kept.constFind(folder);
    if (at != kept.cend() && at->modified == modified)
        return &at.value();
    timespec now {};
    clock_gettime(CLOCK_REALTIME, &now);
    const qint64 nowNs = qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
    // A folder that cannot be read lists nothing, yet its files can be there.
    const bool readable = ::access(QFile::encodeName(folder).constData(), R_OK) == 0;
    if (!readable && young == Young::Refuse)
        return nullptr;
    const bool keep = readable && nowNs - modified > 2000000000LL;
    if (!keep) {
        kept.remove(folder);
        if (young == Young::Refuse)
            return nullptr;
    }
    FolderListing listing;
    listing.modified = modified;
    const QStringList entries = QDir(folder).entryList(QDir::Files);
    // Backwards: the first name of each lower-case spelling in the
    // listing's order is the one kept.
    for (auto e = entries.crbegin(); e != entries.crend(); ++e) {
        listing.exact.insert(*e);
        listing.folded.insert(e->toLower(), *e);
    }
    if (keep)
        return &(kept[folder] = std::move(listing));
    scratch = std::move(listing);
    return &scratch;
}

bool listableName(const QString &fileName)
{
    return !fileName.isEmpty() && !fileName.contains(QLatin1Char('/')) && !fileName.contains(QLatin1Char('\\'))
           && fileName != QLatin1String(".") && !fileName.contains(QLatin1String(".."));
}

} // namespace

QString fileInListing(const QString &folder, const QString &fileName, bool foldCase)
{
    if (!listableName(fileName))
        return {};
    const std::lock_guard<std::mutex> guard(g_listingsLock);
    FolderListing scratch;
    bool exists = false;
    const FolderListing *listing = folderListing(folder, scratch, Young::List, exists);
    if (!listing)
        return {};
    const QDir dir(folder);
    if (listing->exact.contains(fileName))
        return dir.filePath(fileName);
    if (foldCase) {
        const auto folded = listing->folded.constFind(fileName.toLower());
        if (folded != listing->folded.cend())
            return dir.filePath(folded.value());
    }
    return {};
}

ListedFile listedFile(const QString &folder, const QString &fileName)
{
    // Hidden names are not listed.
    if (!listableName(fileName) || fileName.startsWith(QLatin1Char('.')))
        return ListedFile::Unknown;
    const std::lock_guard<std::mutex> guard(g_listingsLock);
    FolderListing scratch;
    bool exists = false;
    const FolderListing *listing = folderListing(folder, scratch, Young::Refuse, exists);
    if (!listing)
        return exists ? ListedFile::Unknown : ListedFile::Absent;
    return listing->exact.contains(fileName) ? ListedFile::Present : ListedFile::Absent;
}

} // namespace qv
