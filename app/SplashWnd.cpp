#include "app/SplashWnd.h"

#include "core/Options.h"
#include "platform/Paths.h"
#include "platform/PrivateFolder.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QSaveFile>
#include <QScreen>
#include <QSvgRenderer>
#include <QFontMetrics>
#include <QTimer>

#include <cstring>
#include <future>

bool CSplashWnd::s_enabled = false;
QPointer<CSplashWnd> CSplashWnd::s_current;

void CSplashWnd::EnableSplashScreen(bool enable) { s_enabled = enable; }

namespace {

// The intro picture of the bitmaps folder.
QString splashFile()
{
    const QString folder =
        qv::folderSetting(QStringLiteral("BmpPath"), QStringLiteral(".\\bmp\\")) + QStringLiteral("splash/");
    return qv::fileInFolder(folder, QStringLiteral("bmp253.svg"));
}

// Where the picture drawn from the intro picture's file is kept between
// starts: the private working folder, under a name made of the file's path,
// size and change time (a changed picture is drawn again). Empty without a
// file or a working folder.
QString keptSplashFile(const QString &file)
{
    const QFileInfo fi(file);
    if (!fi.isFile())
        return {};
    const QString folder = qv::privateWorkFolder(QStringLiteral("splash"));
    if (folder.isEmpty())
        return {};
    const QByteArray key = QFile::encodeName(fi.absoluteFilePath()) + '\n' + QByteArray::number(fi.size()) + '\n'
                           + QByteArray::number(fi.fileTime(QFileDevice::FileModificationTime).toMSecsSinceEpoch());
    return folder + QLatin1Char('/') + QString::fromLatin1(QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex())
           + QStringLiteral(".picture");
}

// The kept drawing's form: a mark, the width and height (32 bits each, the
// machine's order), then the picture's premultiplied ARGB rows as they are
// in memory. Read back as it was written or not at all.
constexpr char kKeptMark[8] = {'Q', 'V', 'S', 'P', 'L', 'S', 'H', '1'};

QImage readKeptSplash(const QString &kept)
{
    QFile in(kept);
    if (!in.open(QIODevice::ReadOnly))
        return {};
    char mark[sizeof kKeptMark];
    qint32 size[2] = {0, 0};
    if (in.read(mark, sizeof mark) != qint64(sizeof mark) || std::memcmp(mark, kKeptMark, sizeof mark) != 0
        || in.read(reinterpret_cast<char *>(size), sizeof size) != qint64(sizeof size) || size[0] <= 0 || size[1] <= 0
        || size[0] > 8192 || size[1] > 8192)
        return {};
    QImage picture(size[0], size[1], QImage::Format_ARGB32_Premultiplied);
    if (picture.isNull() || in.size() != qint64(sizeof mark + sizeof size) + picture.sizeInBytes()
        || in.read(reinterpret_cast<char *>(picture.bits()), picture.sizeInBytes()) != picture.sizeInBytes())
        return {};
    return picture;
}

void keepSplash(const QString &kept, const QImage &picture)
{
    QSaveFile out(kept);
    const qint32 size[2] = {qint32(picture.width()), qint32(picture.height())};
    if (out.open(QIODevice::WriteOnly) && out.write(kKeptMark, sizeof kKeptMark) == qint64(sizeof kKeptMark)
        && out.write(reinterpret_cast<const char *>(size), sizeof size) == qint64(sizeof size)
        && out.write(reinterpret_cast<const char *>(picture.constBits()), picture.sizeInBytes()) == picture.sizeInBytes()
        && out.commit()) {
        // The drawings of pictures no longer shown go.
        const QFileInfo keptInfo(kept);
        QDir folder = keptInfo.absoluteDir();
        for (const QString &name : folder.entryList({QStringLiteral("*.picture")}, QDir::Files))
            if (name != keptInfo.fileName())
                folder.remove(name);
    }
}

// Drawn by the vector renderer the program links: loading it as an image
// would first look through every image-format plugin of Qt, which nothing
// else of the start needs. The drawing is kept (keptSplashFile): a later
// start with the same picture reads it back instead of laying its words out
// and drawing it again. Null without a picture. Any thread: it paints on an
// image.
QImage drawSplash(const QString &file)
{
    if (file.isEmpty())
        return {};
    const QString kept = keptSplashFile(file);
    if (!kept.isEmpty())
        if (QImage read = readKeptSplash(kept); !read.isNull())
            return read;
    QSvgRenderer renderer(file);
    if (!renderer.isValid() || renderer.defaultSize().isEmpty())
        return {};
    QImage picture(renderer.defaultSize(), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    {
        QPainter painter(&picture);
        renderer.render(&painter);
    }
    if (!kept.isEmpty())
        keepSplash(kept, picture);
    return picture;
}

// The picture being drawn for the file it was drawn from, and the fonts
// being loaded after it on the same thread.
struct Prepared {
    QString file;
    std::future<QImage> picture;
    std::future<void> fonts;
};
Prepared &prepared()
{
    static Prepared p;
    return p;
}

} // namespace

void CSplashWnd::PrepareSplashScreen()
{
    DiscardPreparedSplash();
    Prepared &p = prepared();
    p.file = splashFile();
    const QFont font = QGuiApplication::font();
    std::promise<QImage> drawn;
    p.picture = drawn.get_future();
    p.fonts = std::async(std::launch::async, [file = p.file, font, drawn = std::move(drawn)]() mutable {
        drawn.set_value(drawSplash(file));
        // The first use of a font loads the font system and the face; the
        // main window's texts then find it loaded (a text measured meanwhile
        // waits for the font system's loading).
        QFontMetrics(font).horizontalAdvance(QStringLiteral("Quarvelo"));
    });
}

void CSplashWnd::DiscardPreparedSplash()
{
    Prepared &p = prepared();
    if (p.fonts.valid())
        p.fonts.wait();
    p.fonts = {};
    p.picture = {};
    p.file.clear();
}

CSplashWnd *CSplashWnd::Current() { return s_current.data(); }

void CSplashWnd::ShowSplashScreen(const QString &workingFolder, QWidget *parent)
{
    if (!s_enabled || s_current) {
        DiscardPreparedSplash();
        return;
    }
    QPixmap picture;
    bool brand = false;
    QString brandFile;
    if (GetOptionValue(QStringLiteral("CFGBRAND")) == 1.0 && !workingFolder.isEmpty()) {
        brandFile = qv::fileInFolder(workingFolder, QStringLiteral("introbrand.bmp"));
        if (!brandFile.isEmpty() && QFileInfo(brandFile).isFile() && picture.load(brandFile))
            brand = true;
    }
    if (!brand) {
        brandFile.clear();
        const QString file = splashFile();
        Prepared &p = prepared();
        // The window is built while the fonts still load: the picture alone
        // is waited for.
        const QImage drawn = p.picture.valid() && p.file == file ? p.picture.get() : drawSplash(file);
        p.picture = {};
        if (drawn.isNull())
            return; // no picture: no splash
        picture = QPixmap::fromImage(drawn);
    }
    auto *splash = new CSplashWnd(picture, brand, brandFile, parent);
    s_current = splash;
    splash->show();
    splash->repaint();
}

void CSplashWnd::HideSplashScreen()
{
    DiscardPreparedSplash();
    if (s_current)
        s_current->hideSplash();
}

CSplashWnd::CSplashWnd(const QPixmap &picture, bool brand, const QString &brandFile, QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), m_picture(picture),
      m_brand(brand), m_brandFile(brandFile)
{
    setObjectName(QStringLiteral("CSplashWnd"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setCursor(Qt::ArrowCursor);
    setFixedSize(m_picture.deviceIndependentSize().toSize());
    // Centred on the screen.
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect r(QPoint(0, 0), size());
        r.moveCenter(screen->availableGeometry().center());
        move(r.topLeft());
    }
    // The splash does not hold the program up: it goes by itself.
    QTimer::singleShot(ShownFor, this, &CSplashWnd::hideSplash);
    qApp->installEventFilter(this);
}

void CSplashWnd::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.drawPixmap(0, 0, m_picture);
}

bool CSplashWnd::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::NonClientAreaMouseButtonPress:
        // The first key or click ends the splash; it still goes where it was meant.
        hideSplash();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void CSplashWnd::hideSplash()
{
    if (s_current != this)
        return;
    qApp->removeEventFilter(this);
    s_current = nullptr;
    // A branded intro picture is a working file of this run only.
    if (m_brand && !m_brandFile.isEmpty())
        QFile::remove(m_brandFile);
    hide();
    if (QWidget *main = parentWidget() ? parentWidget()->window() : nullptr)
        main->update();
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w != this && w->isVisible())
            w->update();
    close();
}
