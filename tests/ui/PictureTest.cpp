// Pictures: section pictures resolved by name and drawn, bitmaps written and
// drawn transparent, the unit preview.

#include "core/Picture.h"
#include "core/ui/DisegnoCtl.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "platform/Settings.h"
#include "sections/framework/BaseSect.h"
#include "support/FullDisk.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QtEndian>
#include <ctime>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <vector>
#include <gtest/gtest.h>

namespace {

void writeSvg(const QString &path, const char *colour)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"50\" viewBox=\"0 0 100 50\">"
                       "<rect x=\"0\" y=\"0\" width=\"100\" height=\"50\" fill=\"")
            + colour + "\"/></svg>");
}

QImage render(const CEMF &emf)
{
    QImage image(100, 50, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    emf.Draw(p, QRectF(0, 0, 100, 50));
    return image;
}

int countNonWhite(const QImage &image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF)
                ++n;
    return n;
}

// Points the drawings folders to scratch folders for one test.
class PictureFolders : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_drawings.isValid() && m_extra.isValid());
        qv::WriteProfileString(QStringLiteral("Path"), QStringLiteral("DisegniPath"), m_drawings.path() + "/");
        qv::WriteProfileString(QStringLiteral("Path"), QStringLiteral("ExtraDisegniPath"), m_extra.path() + "/");
        CEMF::SetSeriesPrefix(QString());
    }
    void TearDown() override
    {
        qv::Settings::instance().remove(QStringLiteral("Path"), QStringLiteral("DisegniPath"));
        qv::Settings::instance().remove(QStringLiteral("Path"), QStringLiteral("ExtraDisegniPath"));
        CEMF::SetSeriesPrefix(QString());
    }
    QString drawing(const QString &name) const { return QDir(m_drawings.path()).filePath(name); }
    QString extra(const QString &name) const { return QDir(m_extra.path()).filePath(name); }

    QTemporaryDir m_drawings;
    QTemporaryDir m_extra;
};

} // namespace

TEST_F(PictureFolders, MetafileNamesLoadTheirSvgOnce)
{
    writeSvg(drawing("box.svg"), "#ff0000");
    CEMF emf;
    EXPECT_TRUE(emf.Load(drawing("box.emf")));
    EXPECT_TRUE(emf.IsLoaded());
    EXPECT_EQ(emf.FilesRead(), 1);
    EXPECT_EQ(emf.GetWidth(), 100);
    EXPECT_DOUBLE_EQ(emf.GetAspectRatio(), 0.5);
    EXPECT_TRUE(emf.Load(drawing("box.emf")));
    EXPECT_EQ(emf.FilesRead(), 1);
    EXPECT_EQ(render(emf).pixel(50, 25) & 0xFFFFFF, 0xFF0000u);
    EXPECT_TRUE(emf.Load(drawing("box.wmf")));
}

// Picture files of one drawing under other names (the unit's picture that
// each printout writes into its own folder) each show that drawing; a file
// of another drawing shows its own, and so does a file written again with
// another drawing.
TEST_F(PictureFolders, FilesOfTheSameDrawingShowItAndEachOtherDrawingItsOwn)
{
    struct Case {
        const char *file;
        const char *colour;
        QRgb shown;
    };
    const Case cases[] = {
        {"print1.svg", "#ff0000", 0xFF0000u},
        {"print2.svg", "#ff0000", 0xFF0000u},
        {"print3.svg", "#0000ff", 0x0000FFu},
        {"print1.svg", "#00ff00", 0x00FF00u},
    };
    for (const Case &c : cases) {
        const QString path = drawing(QString::fromLatin1(c.file));
        QFile::remove(path);
        writeSvg(path, c.colour);
        // Another time of last change: a file written again is read again.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-int(&c - cases) - 10), QFileDevice::FileModificationTime));
        f.close();
        CEMF emf;
        ASSERT_TRUE(emf.Load(path)) << c.file;
        EXPECT_EQ(render(emf).pixel(50, 25) & 0xFFFFFF, c.shown) << c.file << " " << c.colour;
    }
}

// Every holder of the same picture (a unit of many sections of one kind, the
// drawings folder tried before the pictures folder) shares one read of its
// file; a file written again is read again.
TEST_F(PictureFolders, PictureFilesAreReadOnceUntilTheyChange)
{
    writeSvg(drawing("shared.svg"), "#ff0000");
    const int before = CPicture::FilesRead();
    std::vector<CEMF> holders(40);
    for (CEMF &emf : holders) {
        EXPECT_FALSE(emf.Load(drawing("absent.emf")));
        ASSERT_TRUE(emf.Load(drawing("shared.emf")));
    }
    EXPECT_EQ(CPicture::FilesRead() - before, 1);
    EXPECT_EQ(render(holders.back()).pixel(50, 25) & 0xFFFFFF, 0xFF0000u);

    writeSvg(drawing("shared.svg"), "#0000ff80"); // another size, another picture
    CEMF changed;
    ASSERT_TRUE(changed.Load(drawing("shared.emf")));
    EXPECT_EQ(CPicture::FilesRead() - before, 2);
    EXPECT_NE(render(changed).pixel(50, 25) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(render(holders.front()).pixel(50, 25) & 0xFFFFFF, 0xFF0000u); // loaded pictures stay as they were
}

TEST_F(PictureFolders, FailedLoadClearsThePicture)
{
    writeSvg(drawing("box.svg"), "#00ff00");
    CEMF emf;
    ASSERT_TRUE(emf.Load(drawing("box.emf")));
    EXPECT_GT(countNonWhite(render(emf)), 0);
    EXPECT_FALSE(emf.Load(drawing("missing.emf")));
    EXPECT_FALSE(emf.IsLoaded());
    EXPECT_EQ(countNonWhite(render(emf)), 0);
    EXPECT_EQ(emf.GetWidth(), 0);
    EXPECT_FALSE(emf.Load(QString()));
    // A file that opens but is no picture counts as read and draws nothing.
    QFile bad(drawing("bad.svg"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("not a picture");
    bad.close();
    emf.Load(drawing("bad.svg"));
    EXPECT_EQ(countNonWhite(render(emf)), 0);
}

// A picture held by a section is its file's as the file is at each load:
// a file written again, one that comes before it (the extra-drawings
// folder), and one removed, also after the folders' listings were kept
// (the folders changed long before).
TEST_F(PictureFolders, AHeldPictureFollowsItsFileAndTheFilesBeforeIt)
{
    const auto changedAgo = [](const QString &path, int seconds) {
        const timespec when{time(nullptr) - seconds, 0};
        const timespec times[2] = {when, when};
        return ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0) == 0;
    };
    struct Step {
        const char *what;
        std::function<void()> change;
        QRgb shown; // 0: nothing held
        int filesRead;
    };
    const Step steps[] = {
        {"first load", [&] { writeSvg(drawing("box.svg"), "#ff0000"); }, 0xFF0000u, 1},
        {"unchanged", [] {}, 0xFF0000u, 1},
        {"written again", [&] { writeSvg(drawing("box.svg"), "#0000ff"); changedAgo(drawing("box.svg"), 60); }, 0x0000FFu, 2},
        {"added before it", [&] { writeSvg(extra("box.svg"), "#00ff00"); }, 0x00FF00u, 3},
        {"that one removed", [&] { QFile::remove(extra("box.svg")); }, 0x0000FFu, 4},
        {"its own removed", [&] { QFile::remove(drawing("box.svg")); }, 0u, 4},
    };
    CEMF emf;
    int minutes = 60;
    for (const Step &step : steps) {
        step.change();
        // Each change an older time of its own: no listing is taken within
        // two seconds of a change.
        ASSERT_TRUE(changedAgo(m_drawings.path(), 60 * minutes));
        ASSERT_TRUE(changedAgo(m_extra.path(), 60 * minutes));
        --minutes;
        EXPECT_EQ(emf.Load(drawing("box.emf")), step.shown != 0u) << step.what;
        EXPECT_EQ(emf.IsLoaded() ? render(emf).pixel(50, 25) & 0xFFFFFF : 0u, step.shown) << step.what;
        EXPECT_EQ(emf.FilesRead(), step.filesRead) << step.what;
    }
}

TEST_F(PictureFolders, SeriesVariantAndExtraFolderComeFirst)
{
    writeSvg(drawing("box.svg"), "#ff0000");
    writeSvg(drawing("box_BRM.svg"), "#0000ff");
    CEMF emf;
    CEMF::SetSeriesPrefix(QStringLiteral("BRM-0606"));
    EXPECT_EQ(CEMF::SeriesPrefix(), QStringLiteral("BRM"));
    ASSERT_TRUE(emf.Load(drawing("box.emf")));
    EXPECT_EQ(render(emf).pixel(50, 25) & 0xFFFFFF, 0x0000FFu);
    EXPECT_EQ(emf.CurrentName(), drawing("box_BRM.svg"));

    // The extra-drawings folder wins over the drawings folder.
    writeSvg(extra("box_BRM.svg"), "#00ff00");
    CEMF second;
    ASSERT_TRUE(second.Load(drawing("box.emf")));
    EXPECT_EQ(render(second).pixel(50, 25) & 0xFFFFFF, 0x00FF00u);
    EXPECT_EQ(second.CurrentName(), extra("box_BRM.svg"));
    ASSERT_TRUE(second.Load(drawing("box.emf")));
    EXPECT_EQ(second.FilesRead(), 1);

    // Without a prefix the plain name, again from the extra folder first.
    CEMF::SetSeriesPrefix(QString());
    writeSvg(extra("box.svg"), "#ffff00");
    CEMF fourth;
    ASSERT_TRUE(fourth.Load(drawing("box.emf")));
    EXPECT_EQ(render(fourth).pixel(50, 25) & 0xFFFFFF, 0xFFFF00u);
    ASSERT_TRUE(fourth.Load(drawing("box.emf")));
    EXPECT_EQ(fourth.FilesRead(), 1);
    CEMF::SetSeriesPrefix(QStringLiteral("BRM-0606"));

    // A designation without "-" gives no prefix: the plain name.
    CEMF::SetSeriesPrefix(QStringLiteral("BRM0606"));
    CEMF third;
    ASSERT_TRUE(third.Load(drawing("box.emf")));
    EXPECT_EQ(third.CurrentName(), extra("box.svg"));
}

TEST_F(PictureFolders, PrefixFromOfferDataNeverLeavesTheFolder)
{
    writeSvg(drawing("box.svg"), "#ff0000");
    writeSvg(extra("x.svg"), "#0000ff");
    for (const char *designation : {"../sub/x-1", "a/b-1", "..-2"}) {
        CEMF::SetSeriesPrefix(QString::fromLatin1(designation));
        EXPECT_TRUE(CEMF::SeriesPrefix().isEmpty()) << designation;
        CEMF emf;
        ASSERT_TRUE(emf.Load(drawing("box.emf")));
        EXPECT_EQ(emf.CurrentName(), drawing("box.svg"));
    }
}

TEST(Picture, SectionPictureRendersToPng)
{
    QTemporaryDir dir;
    CBaseSect section;
    ASSERT_TRUE(section.m_emf.Load(qv::picturesFolder() + QStringLiteral("battEvap.emf")));
    QImage image(200, 100, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        CBaseSect::s_bMantieniProporzioni = true;
        section.DrawPicture(p, QRectF(0, 0, 200, 100), 0);
        CBaseSect::s_bMantieniProporzioni = false;
    }
    EXPECT_EQ(section.m_rcPicture, QRect(0, 0, 200, 100));
    const QString png = dir.filePath(QStringLiteral("section.png"));
    ASSERT_TRUE(image.save(png, "PNG"));
    QImage back(png);
    ASSERT_FALSE(back.isNull());
    EXPECT_GT(countNonWhite(back), 500);
    // The square picture keeps its proportions: the sides stay white.
    EXPECT_EQ(back.pixel(10, 50) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_NE(back.pixel(52, 50) & 0xFFFFFF, 0xFFFFFFu);

    // Every shipped section picture loads.
    const QStringList pictures = QDir(qv::picturesFolder()).entryList({QStringLiteral("*.svg")});
    EXPECT_GE(pictures.size(), 10);
    for (const QString &name : pictures) {
        CEMF emf;
        EXPECT_TRUE(emf.Load(qv::picturesFolder() + name)) << name.toStdString();
        // Widths follow the section; the height is one unit row (250) or,
        // for the upright return plenum, two.
        EXPECT_GT(emf.GetWidth(), 0) << name.toStdString();
        EXPECT_TRUE(emf.GetHeight() == 250 || emf.GetHeight() == 500) << name.toStdString();
    }
}

TEST(Picture, BitmapFilesAreWrittenAndReadBack)
{
    QTemporaryDir dir;
    QImage rgb(7, 3, QImage::Format_RGB32);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 7; ++x)
            rgb.setPixel(x, y, qRgb(x * 30, y * 80, 200));
    const QString path = dir.filePath(QStringLiteral("rgb.bmp"));
    ASSERT_TRUE(SaveBitmapFile(rgb, path));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    ASSERT_GE(bytes.size(), 54);
    EXPECT_EQ(bytes.left(2), QByteArray("BM"));
    const auto u32 = [&](int at) { return qFromLittleEndian<quint32>(bytes.constData() + at); };
    const quint32 stride = ((7 * 24 + 31) / 32) * 4;
    EXPECT_EQ(u32(2), 54 + stride * 3);
    EXPECT_EQ(u32(10), 54u);       // no colour table
    EXPECT_EQ(u32(14), 40u);
    EXPECT_EQ(u32(34), stride * 3);
    EXPECT_EQ(qsizetype(u32(2)), bytes.size());
    const QImage back(path);
    ASSERT_EQ(back.size(), rgb.size());
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 7; ++x)
            EXPECT_EQ(back.pixel(x, y) & 0xFFFFFF, rgb.pixel(x, y) & 0xFFFFFF);

    QImage indexed(5, 2, QImage::Format_Indexed8);
    indexed.setColorTable({qRgb(0, 0, 0), qRgb(255, 0, 0)});
    indexed.fill(1);
    const QString ipath = dir.filePath(QStringLiteral("indexed.bmp"));
    ASSERT_TRUE(SaveBitmapFile(indexed, ipath));
    QFile fi(ipath);
    ASSERT_TRUE(fi.open(QIODevice::ReadOnly));
    const QByteArray ib = fi.readAll();
    EXPECT_EQ(qFromLittleEndian<quint32>(ib.constData() + 10), 54u + 4 * 256);
    EXPECT_EQ(QImage(ipath).pixel(2, 1) & 0xFFFFFF, 0xFF0000u);
}

TEST(Picture, BitmapFailuresAreReportedAndWriteNothing)
{
    qv::MessageBoxRecorder boxes;
    QTemporaryDir dir;
    EXPECT_FALSE(SaveBitmapFile(QImage(), dir.filePath(QStringLiteral("none.bmp"))));
    const QString blocked = dir.filePath(QStringLiteral("missing/sub/x.bmp"));
    QImage img(2, 2, QImage::Format_RGB32);
    img.fill(Qt::red);
    EXPECT_FALSE(SaveBitmapFile(img, blocked));
    ASSERT_EQ(boxes.texts().size(), 2);
    EXPECT_EQ(boxes.texts().at(0), QStringLiteral("Invalid bitmap"));
    EXPECT_EQ(boxes.texts().at(1), QStringLiteral("Unable to open bmp %1").arg(blocked));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("none.bmp"))));

    // A disk that takes only 64 bytes of the 54 + 40 x 120 = 4,854 of a
    // 40 x 40 picture (within the writer's buffer, so only the flush meets
    // it): the earlier picture stays whole and the box says nothing was written.
    const QString earlierPath = dir.filePath(QStringLiteral("earlier.bmp"));
    ASSERT_TRUE(SaveBitmapFile(img, earlierPath));
    QFile e(earlierPath);
    ASSERT_TRUE(e.open(QIODevice::ReadOnly));
    const QByteArray earlier = e.readAll();
    e.close();
    QImage larger(40, 40, QImage::Format_RGB32);
    larger.fill(Qt::blue);
    boxes.clear();
    bool saved = true, limited = false;
    {
        qv::test::FullDisk full;
        limited = full.active();
        saved = SaveBitmapFile(larger, earlierPath);
    }
    ASSERT_TRUE(limited);
    EXPECT_FALSE(saved);
    EXPECT_EQ(boxes.texts(), QStringList{QString::fromUtf8("Non è stato scritto nessun file: l'offerta è rimasta com'era.")});
    ASSERT_TRUE(e.open(QIODevice::ReadOnly));
    EXPECT_EQ(e.readAll(), earlier);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("earlier.bmp")});
}

TEST(Picture, DibDrawsWithoutTheTransparentColour)
{
    QTemporaryDir dir;
    QImage img(4, 4, QImage::Format_RGB32);
    img.fill(Qt::white);
    img.setPixel(1, 1, qRgb(0, 0, 255));
    const QString path = dir.filePath(QStringLiteral("icon.bmp"));
    ASSERT_TRUE(SaveBitmapFile(img, path));
    CDib dib;
    {
        QImage scratch(2, 2, QImage::Format_RGB32);
        QPainter p(&scratch);
        EXPECT_FALSE(dib.Draw(p, QRect(0, 0, 2, 2)));
    }
    ASSERT_TRUE(dib.LoadFile(path));
    QImage target(4, 4, QImage::Format_RGB32);
    target.fill(qRgb(0, 128, 0));
    {
        QPainter p(&target);
        dib.DrawTransparent(p, 0, 0, QColor(255, 255, 255));
    }
    EXPECT_EQ(target.pixel(0, 0) & 0xFFFFFF, 0x008000u);
    EXPECT_EQ(target.pixel(1, 1) & 0xFFFFFF, 0x0000FFu);
    dib.DeleteObject();
    EXPECT_TRUE(dib.IsNull());
}

TEST(Picture, PreviewPlacementCorrectsZoomAndRatio)
{
    const QRect client(0, 0, 220, 120);
    const struct {
        int zoom;
        double ratio;
        int zoomAfter;
        double ratioAfter;
    } cases[] = {{0, 0.0, 100, 1.0}, {150, -2, 100, 1.0}, {50, 2.0, 50, 2.0}};
    for (const auto &c : cases) {
        int zoom = c.zoom;
        double ratio = c.ratio;
        CDisegnoCtl::PictureRect(client, QSize(100, 100), ratio, zoom);
        EXPECT_EQ(zoom, c.zoomAfter);
        EXPECT_EQ(ratio, c.ratioAfter);
    }
    // Box 200 x 100: a square picture takes the full height, centred.
    int zoom = 100;
    double ratio = 1.0;
    EXPECT_EQ(CDisegnoCtl::PictureRect(client, QSize(100, 100), ratio, zoom), QRect(55, 5, 100, 100));
    zoom = 50;
    EXPECT_EQ(CDisegnoCtl::PictureRect(client, QSize(100, 100), ratio, zoom), QRect(80, 30, 50, 50));
}

TEST(Picture, UnitPreviewGoesToTheUsersFolder)
{
    CDisegnoCtl ctl;
    ctl.resize(300, 200);
    EXPECT_FALSE(ctl.UpdateDrawing()); // no unit
    int calls = 0;
    CDisegnoCtl::setUnitDrawer([&calls](COffer *, QPainter &p, const QRect &r) {
        ++calls;
        p.fillRect(r.adjusted(100, 100, -100, -100), Qt::blue);
    });
    // Any non-null unit will do: only the drawer reads it, and this one does not.
    static char unitStandIn;
    auto *unit = reinterpret_cast<COffer *>(&unitStandIn);
    ctl.SetOffer(unit);
    ASSERT_TRUE(ctl.UpdateDrawing());
    CDisegnoCtl::setUnitDrawer({});
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(QFile::exists(ctl.DrawingPath()));
    EXPECT_FALSE(ctl.DrawingPath().startsWith(QDir::currentPath() + "/"));
    // The drawing stays in the program's private folder, not the shared temporary one.
    const QByteArray systemTemp = qgetenv("QV_SYSTEM_TMPDIR");
    const QString shared = systemTemp.isEmpty() ? QDir::tempPath() : QFile::decodeName(systemTemp);
    EXPECT_FALSE(ctl.DrawingPath().startsWith(shared + "/")) << ctl.DrawingPath().toStdString();
    EXPECT_FALSE(ctl.DrawingPath().startsWith(QDir::tempPath() + "/")) << ctl.DrawingPath().toStdString();
    EXPECT_TRUE(ctl.Picture().IsLoaded());
    ctl.m_bPrintToScale = true;
    ctl.m_nZoom = 0;
    const QImage shot = ctl.grab().toImage();
    EXPECT_FALSE(ctl.m_bPrintToScale);
    EXPECT_EQ(ctl.m_nZoom, 100);
    EXPECT_GT(countNonWhite(shot.copy(10, 10, 270, 170)), 100);
}
