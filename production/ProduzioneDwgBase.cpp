#include "production/ProduzioneDwgBase.h"

#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "platform/Settings.h"

#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <mutex>

#include <sys/stat.h>
#include <time.h>

namespace {
CProduzioneDwgBase::CadEngine &theEngine()
{
    static CProduzioneDwgBase::CadEngine e;
    return e;
}
} // namespace

CGraphicArray::CGraphicArray(const CGraphicArray &other) : QList<qv::cad::GraphicPtr>()
{
    AppendCopies(other);
}

CGraphicArray &CGraphicArray::operator=(const CGraphicArray &other)
{
    if (this != &other) {
        clear();
        AppendCopies(other);
    }
    return *this;
}

void CGraphicArray::AppendCopies(const CGraphicArray &other)
{
    for (const auto &g : other)
        append(g ? g->Duplicate() : qv::cad::GraphicPtr());
}

CProduzioneDwgBase::CadEngine &CProduzioneDwgBase::engine()
{
    return theEngine();
}

void CProduzioneDwgBase::resetEngine()
{
    theEngine() = CadEngine();
}

CProduzioneDwgBase::CProduzioneDwgBase(COffer *offer) : m_offer(offer)
{
    // A new view makes its own CAD view at its first redraw.
    engine().cadView.reset();
}

CProduzioneDwgBase::~CProduzioneDwgBase()
{
    m_sheetDetailView.reset();
    m_printDrawing.reset();
    m_titleBlock.reset();
    m_titleBlocks = nullptr;
}

QString CProduzioneDwgBase::drawingsFolder()
{
    return qv::folderSetting(QStringLiteral("DisegniPath"), QStringLiteral(".\\disegni\\"));
}

QString CProduzioneDwgBase::savedDrawingsFolder()
{
    return qv::resolveFolder(qv::GetProfileString(QStringLiteral("Path"), QStringLiteral("DWGPATH")));
}

namespace {

// The file names of a folder as its last listing found them, kept while the
// folder's modification time stays the one it had then: adding, removing or
// renaming a file changes it. A listing taken less than two seconds after
// the folder last changed is not kept (a file system whose times are coarse
// could give the next change the same time).
struct FolderListing {
    qint64 modified = 0;            // ns since the epoch
    QSet<QString> exact;            // names as they are
    QHash<QString, QString> folded; // lower-case name -> the first name in the listing's order
};

std::mutex g_listingsLock;

// Called with g_listingsLock held.
const FolderListing *folderListing(const QString &folder, FolderListing &scratch)
{
    static QHash<QString, FolderListing> kept;
    struct stat st {};
    if (folder.isEmpty() || ::stat(QFile::encodeName(folder).constData(), &st) != 0 || !S_ISDIR(st.st_mode))
        return nullptr;
    const qint64 modified = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    const auto at = kept.constFind(folder);
    if (at != kept.cend() && at->modified == modified)
        return &at.value();
    FolderListing listing;
    listing.modified = modified;
    const QStringList entries = QDir(folder).entryList(QDir::Files);
    // Backwards: the first name of each lower-case spelling in the
    // listing's order is the one kept.
    for (auto e = entries.crbegin(); e != entries.crend(); ++e) {
        listing.exact.insert(*e);
        listing.folded.insert(e->toLower(), *e);
    }
    timespec now {};
    clock_gettime(CLOCK_REALTIME, &now);
    const qint64 nowNs = qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
    if (nowNs - modified > 2000000000LL)
        return &(kept[folder] = std::move(listing));
    kept.remove(folder);
    scratch = std::move(listing);
    return &scratch;
}

} // namespace

QString CProduzioneDwgBase::findInFolder(const QString &folder, const QString &fileName)
{
    if (fileName.isEmpty() || fileName.contains(QLatin1Char('/')) || fileName.contains(QLatin1Char('\\'))
        || fileName == QLatin1String(".") || fileName.contains(QLatin1String("..")))
        return {};
    const std::lock_guard<std::mutex> guard(g_listingsLock);
    FolderListing scratch;
    const FolderListing *listing = folderListing(folder, scratch);
    if (!listing)
        return {};
    const QDir dir(folder);
    if (listing->exact.contains(fileName))
        return dir.filePath(fileName);
    const auto folded = listing->folded.constFind(fileName.toLower());
    if (folded != listing->folded.cend())
        return dir.filePath(folded.value());
    return {};
}

void CProduzioneDwgBase::showMessage(const QString &text)
{
    AfxMessageBox(text);
}
