#include "core/Picture.h"
#include "core/PictureFiles.h"
#include "core/DbFailure.h"
#include "core/Language.h"

#include "platform/MessageBox.h"
#include "platform/Paths.h"

#include <QBitmap>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QPaintDevice>
#include <QPainter>
#include <QTransform>
#include <QSaveFile>
#include <QSet>
#include <QSvgRenderer>
#include <QtEndian>

#include <atomic>

// ---- CPicture -----------------------------------------------------------------

CPicture::CPicture() = default;
CPicture::~CPicture() = default;

namespace {

// Pictures already read by this thread, by path, with the size and time of
// the file they came from: a picture is read and parsed once, and again only
// when its file changes. SVG renderers are not shared between threads.
struct CachedPicture {
    qint64 size = -1;
    QDateTime modified;
    std::shared_ptr<QSvgRenderer> svg;
    QImage image;
};
thread_local QHash<QString, CachedPicture> t_pictures;
// SVG pictures of this thread by their content: a picture file written
// again with the same drawing (the unit's picture of each printout of an
// unchanged unit, or of each unit of a whole-offer print that repeats a
// unit) is not parsed again. A few are kept, the last ones read.
thread_local QHash<QByteArray, std::shared_ptr<QSvgRenderer>> t_svgByContent;
thread_local qint64 t_svgByContentBytes = 0;
constexpr qint64 kSvgByContentBytes = 16 * 1024 * 1024;
std::atomic<int> g_picturesRead{0};

// The parsed SVG picture of these bytes: the one parsed before from equal
// bytes, else parsed now (and kept among the last ones read); null when the
// bytes are no SVG picture.
std::shared_ptr<QSvgRenderer> svgOf(const QByteArray &data)
{
    if (const auto same = t_svgByContent.constFind(data); same != t_svgByContent.constEnd())
        return *same;
    auto svg = std::make_shared<QSvgRenderer>(data);
    if (!svg->isValid())
        return nullptr;
    if (t_svgByContent.size() >= 16 || t_svgByContentBytes + data.size() > kSvgByContentBytes) {
        t_svgByContent.clear();
        t_svgByContentBytes = 0;
    }
    if (data.size() <= kSvgByContentBytes / 4) {
        t_svgByContent.insert(data, svg);
        t_svgByContentBytes += data.size();
    }
    return svg;
}

// The picture files found and taken from memory while the folder scopes of
// this thread are open (one drawing): each file's time and size are looked
// at once per drawing.
QSet<QString> &checkedInScope();
bool inFolderScope();
QHash<QString, bool> &presentInScope();

// False when the picture file is known not to be there: its folder's kept
// listing has no such name (within a drawing, as the listing answered the
// first time).
bool pictureFileMayBeThere(const QString &path)
{
    const bool scoped = inFolderScope();
    if (scoped) {
        if (const auto known = presentInScope().constFind(path); known != presentInScope().constEnd())
            return *known;
    }
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    if (slash <= 0 || qv::listedFile(path.left(slash), path.mid(slash + 1)) != qv::ListedFile::Absent)
        return true;
    if (scoped)
        presentInScope().insert(path, false);
    return false;
}

// Whether a picture file is there: its folder's kept listing answers, else
// the file itself.
bool pictureFilePresent(const QString &path)
{
    const bool scoped = inFolderScope();
    if (scoped) {
        if (const auto known = presentInScope().constFind(path); known != presentInScope().constEnd())
            return *known;
    }
    bool present = false;
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const qv::ListedFile listed =
        slash > 0 ? qv::listedFile(path.left(slash), path.mid(slash + 1)) : qv::ListedFile::Unknown;
    if (listed == qv::ListedFile::Unknown)
        present = QFileInfo(path).isFile();
    else
        present = listed == qv::ListedFile::Present;
    if (scoped)
        presentInScope().insert(path, present);
    return present;
}

// Whether the picture read from this file is still the file's: same size,
// same time of last change.
bool pictureFileUnchanged(const QString &path)
{
    const bool scoped = inFolderScope();
    if (scoped && checkedInScope().contains(path))
        return true;
    const auto cached = t_pictures.constFind(path);
    if (cached == t_pictures.constEnd())
        return false;
    const QFileInfo info(path);
    if (!info.isFile() || cached->size != info.size() || cached->modified != info.lastModified())
        return false;
    if (scoped)
        checkedInScope().insert(path);
    return true;
}

} // namespace

bool CPicture::LoadSvgData(const QByteArray &data)
{
    Release();
    m_svg = svgOf(data);
    return bool(m_svg);
}

int CPicture::FilesRead() { return g_picturesRead.load(); }

bool CPicture::LoadFile(const QString &path)
{
    if (path.isEmpty())
        return false;
    const bool scoped = inFolderScope();
    if (scoped && checkedInScope().contains(path)) {
        if (const auto known = t_pictures.constFind(path); known != t_pictures.constEnd()) {
            m_svg = known->svg;
            m_image = known->image;
            return true;
        }
    }
    // A name its folder's listing does not hold is not looked for on disk:
    // a drawing asks for the series variant and the extra-drawings copy of
    // each picture before the picture itself.
    if (!pictureFileMayBeThere(path))
        return false;
    const QFileInfo info(path);
    if (!info.isFile())
        return false;
    const auto cached = t_pictures.constFind(path);
    if (cached != t_pictures.constEnd() && cached->size == info.size() && cached->modified == info.lastModified()) {
        m_svg = cached->svg;
        m_image = cached->image;
        if (scoped)
            checkedInScope().insert(path);
        return true;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray data = file.readAll();
    ++g_picturesRead;
    Release();
    if (path.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) {
        m_svg = svgOf(data);
    } else {
        m_image.loadFromData(data);
    }
    t_pictures.insert(path, CachedPicture{info.size(), info.lastModified(), m_svg, m_image});
    if (scoped)
        checkedInScope().insert(path);
    return true;
}

void CPicture::Release()
{
    m_svg.reset();
    m_image = QImage();
}

bool CPicture::IsEmpty() const { return !m_svg && m_image.isNull(); }

QSize CPicture::GetSize() const
{
    if (m_svg)
        return m_svg->defaultSize();
    return m_image.isNull() ? QSize(0, 0) : m_image.size();
}

bool CPicture::Render(QPainter &painter, const QRectF &target) const
{
    if (IsEmpty())
        return false;
    QRectF rect = target;
    if (rect.isNull())
        rect = QRectF(QPointF(0, 0), QSizeF(GetSize()));
    if (m_svg)
        m_svg->render(&painter, rect);
    else
        painter.drawImage(rect, m_image);
    return true;
}

QImage CPicture::ToImage() const
{
    const QSize size = GetSize();
    if (IsEmpty() || size.isEmpty())
        return {};
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter p(&image);
    Render(p, QRectF(QPointF(0, 0), QSizeF(size)));
    return image;
}

// ---- folders --------------------------------------------------------------------

namespace {

// The folders as the open scopes of this thread read them (empty: not yet).
struct FolderScopes {
    int depth = 0;
    QString folders[3];
    QSet<QString> checked;
    QHash<QString, bool> present; // whether a picture file is there, as looked up
    QHash<QString, bool> answers; // what was found about other files of the folders
};

FolderScopes &folderScopes()
{
    static thread_local FolderScopes scopes;
    return scopes;
}

QSet<QString> &checkedInScope() { return folderScopes().checked; }

bool inFolderScope() { return folderScopes().depth > 0; }

QHash<QString, bool> &presentInScope() { return folderScopes().present; }

QString pictureFolder(int which)
{
    static const char *const keys[3] = {"DisegniPath", "ExtraDisegniPath", "BmpPath"};
    static const char *const defaults[3] = {".\\disegni\\", ".\\disegni\\EXTRA\\", ".\\bmp\\"};
    FolderScopes &scopes = folderScopes();
    if (scopes.depth > 0 && !scopes.folders[which].isEmpty())
        return scopes.folders[which];
    const QString folder = qv::folderSetting(QLatin1String(keys[which]), QLatin1String(defaults[which]));
    if (scopes.depth > 0)
        scopes.folders[which] = folder;
    return folder;
}

} // namespace

namespace qv {
QString drawingsFolder() { return pictureFolder(0); }

QString extraDrawingsFolder() { return pictureFolder(1); }

QString picturesFolder() { return pictureFolder(2); }

PictureFoldersScope::PictureFoldersScope() { ++folderScopes().depth; }

PictureFoldersScope::~PictureFoldersScope()
{
    FolderScopes &scopes = folderScopes();
    if (--scopes.depth == 0) {
        for (QString &f : scopes.folders)
            f.clear();
        scopes.checked.clear();
        scopes.present.clear();
        scopes.answers.clear();
    }
}

std::optional<bool> KeptInFolderScope(const QString &question)
{
    const FolderScopes &scopes = folderScopes();
    if (scopes.depth <= 0)
        return std::nullopt;
    const auto known = scopes.answers.constFind(question);
    return known == scopes.answers.constEnd() ? std::nullopt : std::optional<bool>(*known);
}

void KeepInFolderScope(const QString &question, bool answer)
{
    FolderScopes &scopes = folderScopes();
    if (scopes.depth > 0)
        scopes.answers.insert(question, answer);
}
} // namespace qv

// ---- CEMF ---------------------------------------------------------------------------

namespace {

QMutex g_prefixMutex;
QString g_seriesPrefix;

// Metafile names are kept as SVG pictures of the same base name.
QString svgName(const QString &name)
{
    if (name.endsWith(QLatin1String(".emf"), Qt::CaseInsensitive)
        || name.endsWith(QLatin1String(".wmf"), Qt::CaseInsensitive))
        return name.left(name.size() - 4) + QStringLiteral(".svg");
    return name;
}

// The name with the drawings folder replaced by the extra-drawings folder;
// empty when the name does not lie in the drawings folder.
QString inExtraFolder(const QString &name)
{
    const QString drawings = qv::drawingsFolder();
    const QString extra = qv::extraDrawingsFolder();
    if (name.startsWith(extra) || !name.startsWith(drawings))
        return {};
    return extra + name.mid(drawings.size());
}

} // namespace

void CEMF::SetSeriesPrefix(const QString &designation)
{
    const qsizetype dash = designation.indexOf(QLatin1Char('-'));
    QString prefix = dash < 0 ? QString() : designation.left(dash);
    // The prefix comes from offer data and becomes part of a file name.
    if (!prefix.isEmpty() && !qv::isPlainFileName(prefix))
        prefix.clear();
    QMutexLocker lock(&g_prefixMutex);
    g_seriesPrefix = prefix;
}

QString CEMF::SeriesPrefix()
{
    QMutexLocker lock(&g_prefixMutex);
    return g_seriesPrefix;
}

void CEMF::Clear()
{
    m_picture.Release();
    m_strCurrent.clear();
    m_strAsked.clear();
    m_bLoaded = false;
}

bool CEMF::TryLoad(const QString &path)
{
    if (path.isEmpty() || !m_picture.LoadFile(path))
        return false;
    ++m_nFilesRead;
    return true;
}

bool CEMF::LoadSvgData(const QByteArray &data)
{
    Reset();
    m_bLoaded = m_picture.LoadSvgData(data);
    return m_bLoaded;
}

namespace {

// Where a request's picture is looked for, first to last: with a series
// prefix its variant "<name>_<prefix>.svg" (in the extra-drawings folder,
// then where it was asked for), then the name itself (the same two places).
struct Candidates {
    QString variant; // empty without a prefix
    QString name;
    QString list[4];
};

Candidates candidatesOf(const QString &requested, const QString &prefix)
{
    Candidates c;
    c.name = svgName(requested);
    if (!prefix.isEmpty() && c.name.contains(QLatin1String(".svg"), Qt::CaseInsensitive)) {
        const qsizetype dot = c.name.lastIndexOf(QLatin1String(".svg"), -1, Qt::CaseInsensitive);
        c.variant = c.name.left(dot) + QLatin1Char('_') + prefix + QStringLiteral(".svg");
        c.list[0] = inExtraFolder(c.variant);
        c.list[1] = c.variant;
    }
    if (!c.name.isEmpty()) {
        c.list[2] = inExtraFolder(c.name);
        c.list[3] = c.name;
    }
    return c;
}

// Whether the picture held (read from `current`) is what a load would find
// now: no file ahead of it has come, and its own file is unchanged.
bool stillFirst(const Candidates &c, const QString &current)
{
    if (current.isEmpty())
        return false;
    for (const QString &candidate : c.list) {
        if (candidate.isEmpty())
            continue;
        if (candidate == current)
            return pictureFileUnchanged(current);
        if (pictureFilePresent(candidate))
            return false;
    }
    return false;
}

} // namespace

bool qv::PictureFileFound(const QString &request)
{
    const Candidates c = candidatesOf(request, CEMF::SeriesPrefix());
    for (const QString &candidate : c.list)
        if (!candidate.isEmpty() && pictureFilePresent(candidate))
            return true;
    return false;
}

bool CEMF::Load(const QString &requested)
{
    const QString prefix = SeriesPrefix();
    const bool found = find(requested, prefix);
    if (found) {
        m_strLastRequest = requested;
        m_strLastPrefix = prefix;
    } else {
        m_strLastRequest.clear();
    }
    return found;
}

bool CEMF::Holds(const QString &request) const
{
    const QString prefix = SeriesPrefix();
    return m_bLoaded && !request.isEmpty() && request == m_strLastRequest && prefix == m_strLastPrefix
           && stillFirst(candidatesOf(request, prefix), m_strCurrent);
}

bool CEMF::find(const QString &requested, const QString &prefix)
{
    const Candidates c = candidatesOf(requested, prefix);
    // The picture held stays while a load would find the same file as it
    // was: a file replaced, or one that comes ahead of it, is read.
    if (m_bLoaded && stillFirst(c, m_strCurrent))
        return true;
    for (int i = 0; i < 4; ++i) {
        const QString &candidate = c.list[i];
        if (TryLoad(candidate)) {
            m_strCurrent = m_strRequested = candidate;
            m_strAsked = i < 2 ? c.variant : c.name;
            m_bLoaded = true;
            return true;
        }
    }
    m_strRequested = c.name;
    // A failed load leaves nothing to draw.
    Clear();
    return false;
}

void CEMF::Draw(QPainter &painter, const QRectF &rect, double srcX, double srcY) const
{
    if (!m_bLoaded)
        return;
    // On a screen or an image a picture wholly outside the painted area (a
    // section scrolled out of sight) is not drawn: nothing of it would show.
    if (const QPaintDevice *device = painter.device();
        device && (device->devType() == QInternal::Image || device->devType() == QInternal::Widget
                   || device->devType() == QInternal::Pixmap)) {
        bool invertible = false;
        const QTransform back = painter.worldTransform().inverted(&invertible);
        if (invertible) {
            QRectF area = back.mapRect(QRectF(0, 0, device->width(), device->height()));
            if (painter.hasClipping())
                area = area.intersected(painter.clipBoundingRect());
            if (!area.intersects(rect.normalized().adjusted(-1, -1, 1, 1)))
                return;
        }
    }
    QRectF target = rect;
    target.translate(-srcX, -srcY);
    painter.save();
    painter.setClipRect(rect, Qt::IntersectClip);
    m_picture.Render(painter, target);
    painter.restore();
}

double CEMF::GetAspectRatio() const
{
    const QSize s = m_picture.GetSize();
    return s.width() > 0 ? double(s.height()) / double(s.width()) : 0.0;
}

// ---- CDib ---------------------------------------------------------------------------

bool CDib::LoadFile(const QString &path)
{
    QImage image;
    if (!image.load(path))
        return false;
    m_image = image;
    return true;
}

bool CDib::Draw(QPainter &painter, const QRect &dest, const QRect &src) const
{
    if (m_image.isNull())
        return false;
    const QRect source = src.isNull() ? m_image.rect() : src;
    painter.drawImage(dest, m_image, source);
    return true;
}

void CDib::DrawTransparent(QPainter &painter, int x, int y, const QColor &transparent) const
{
    if (m_image.isNull())
        return;
    QImage masked = m_image.convertToFormat(QImage::Format_ARGB32);
    const QRgb key = transparent.rgb() & 0xFFFFFF;
    for (int row = 0; row < masked.height(); ++row) {
        auto *line = reinterpret_cast<QRgb *>(masked.scanLine(row));
        for (int col = 0; col < masked.width(); ++col)
            if ((line[col] & 0xFFFFFF) == key)
                line[col] = 0;
    }
    painter.drawImage(QPoint(x, y), masked);
}

// ---- SaveBitmapFile ---------------------------------------------------------------

namespace {
void put16(QByteArray &b, quint16 v)
{
    char c[2];
    qToLittleEndian(v, c);
    b.append(c, 2);
}
void put32(QByteArray &b, quint32 v)
{
    char c[4];
    qToLittleEndian(v, c);
    b.append(c, 4);
}
} // namespace

bool SaveBitmapFile(const QImage &source, const QString &path)
{
    if (source.isNull()) {
        AfxMessageBox(UserText(3430133, QStringLiteral("Invalid bitmap")));
        return false;
    }
    // Indexed images keep their colour table; everything else is written as
    // 24 bits per pixel without one.
    QImage image;
    int bpp = 24;
    if (source.format() == QImage::Format_Indexed8 || source.format() == QImage::Format_Mono
        || source.format() == QImage::Format_MonoLSB) {
        image = source.convertToFormat(QImage::Format_Indexed8);
        bpp = 8;
    } else {
        image = source.convertToFormat(QImage::Format_RGB888);
    }
    const int width = image.width();
    const int height = image.height();
    const quint32 stride = quint32(((width * bpp + 31) / 32) * 4);
    const quint32 imageSize = stride * quint32(height);
    const quint32 colours = bpp <= 8 ? (1u << bpp) : 0u;
    const quint32 headerSize = 40;
    const quint32 offset = 14 + headerSize + 4 * colours;

    QByteArray out;
    out.reserve(int(offset + imageSize));
    put16(out, 0x4D42);
    put32(out, offset + imageSize);
    put16(out, 0);
    put16(out, 0);
    put32(out, offset);
    put32(out, headerSize);
    put32(out, quint32(width));
    put32(out, quint32(height));
    put16(out, 1);
    put16(out, quint16(bpp));
    put32(out, 0); // uncompressed
    put32(out, imageSize);
    put32(out, 2835); // 72 dpi
    put32(out, 2835);
    put32(out, colours);
    put32(out, 0);
    if (colours) {
        const QList<QRgb> table = image.colorTable();
        for (quint32 i = 0; i < colours; ++i) {
            const QRgb c = i < quint32(table.size()) ? table.at(int(i)) : 0;
            out.append(char(qBlue(c)));
            out.append(char(qGreen(c)));
            out.append(char(qRed(c)));
            out.append(char(0));
        }
    }
    // Rows bottom-up, BGR order, each padded to four bytes.
    for (int row = height - 1; row >= 0; --row) {
        const uchar *line = image.constScanLine(row);
        QByteArray bytes(int(stride), '\0');
        if (bpp == 8) {
            memcpy(bytes.data(), line, size_t(width));
        } else {
            for (int x = 0; x < width; ++x) {
                bytes[3 * x] = char(line[3 * x + 2]);
                bytes[3 * x + 1] = char(line[3 * x + 1]);
                bytes[3 * x + 2] = char(line[3 * x]);
            }
        }
        out.append(bytes);
    }

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        AfxMessageBox(UserText(3430134, QStringLiteral("Unable to open bmp %1")).arg(path));
        return false;
    }
    // Flushed before the commit: a write the disk takes only in part sets no
    // error the commit would see, and a cut picture would replace the earlier one.
    if (file.write(out) != out.size() || !file.flush()) {
        const QString detail = file.errorString();
        file.cancelWriting();
        file.commit();
        AfxMessageBox(qv::FileWriteFailureText(path, detail));
        return false;
    }
    if (!file.commit()) {
        AfxMessageBox(qv::FileWriteFailureText(path, file.errorString()));
        return false;
    }
    return true;
}
