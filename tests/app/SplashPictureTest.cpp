#include "app/SplashWnd.h"
#include "platform/PrivateFolder.h"
#include "platform/Settings.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <cstring>

#include <gtest/gtest.h>

namespace {

// A bitmaps folder of the test's own whose intro picture is one colour.
class SplashPictureTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_folder = qv::test::testOutputFolder() + QStringLiteral("/splash-bmp/");
        QDir(m_folder).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(m_folder + QStringLiteral("splash")));
        m_oldBmp = qv::GetProfileString(QStringLiteral("Path"), QStringLiteral("BmpPath"));
        qv::WriteProfileString(QStringLiteral("Path"), QStringLiteral("BmpPath"), m_folder);
        QDir(qv::privateWorkFolder(QStringLiteral("splash"))).removeRecursively();
        CSplashWnd::EnableSplashScreen(true);
    }
    void TearDown() override
    {
        CSplashWnd::HideSplashScreen();
        CSplashWnd::EnableSplashScreen(false);
        if (m_oldBmp.isEmpty())
            qv::Settings::instance().remove(QStringLiteral("Path"), QStringLiteral("BmpPath"));
        else
            qv::WriteProfileString(QStringLiteral("Path"), QStringLiteral("BmpPath"), m_oldBmp);
        QDir(m_folder).removeRecursively();
    }
    // The intro picture: 200 x 120, filled with the colour.
    void writePicture(const char *colour)
    {
        QFile f(m_folder + QStringLiteral("splash/bmp253.svg"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QByteArray("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"120\">"
                           "<rect width=\"200\" height=\"120\" fill=\"")
                + colour + "\"/></svg>");
    }
    // The colour the splash shows at its centre, drawn on a thread as at a
    // start; null when no splash shows.
    QColor shown()
    {
        CSplashWnd::PrepareSplashScreen();
        CSplashWnd::ShowSplashScreen(QString());
        CSplashWnd *splash = CSplashWnd::Current();
        if (!splash)
            return {};
        const QColor c = splash->grab().toImage().pixelColor(100, 60);
        CSplashWnd::HideSplashScreen();
        QCoreApplication::processEvents();
        return c;
    }
    QStringList kept() const
    {
        return QDir(qv::privateWorkFolder(QStringLiteral("splash"))).entryList(QDir::Files);
    }

    QString m_folder, m_oldBmp;
};

} // namespace

// The drawing of the intro picture is kept in the private working folder and
// read back by the next start while the picture is unchanged; a changed
// picture is drawn again (its drawing replaces the old one), and a kept
// drawing that cannot be read is drawn again in its place.
TEST_F(SplashPictureTest, TheDrawingIsKeptWhileThePictureIsUnchanged)
{
    writePicture("#ff0000");
    EXPECT_EQ(shown(), QColor(255, 0, 0));
    const QStringList first = kept();
    ASSERT_EQ(first.size(), 1);
    const QString keptFile = qv::privateWorkFolder(QStringLiteral("splash")) + QLatin1Char('/') + first.first();
    EXPECT_EQ(QFileInfo(keptFile).size(), 8 + 8 + 200 * 120 * 4);

    // The kept drawing is what the next start shows: its pixels made green
    // (the picture's file unchanged) show green.
    {
        QFile f(keptFile);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        QByteArray bytes = f.readAll();
        for (qsizetype i = 16; i + 3 < bytes.size(); i += 4) {
            const quint32 green = 0xff00ff00u;
            std::memcpy(bytes.data() + i, &green, 4);
        }
        f.seek(0);
        f.write(bytes);
    }
    EXPECT_EQ(shown(), QColor(0, 255, 0));

    // A kept drawing cut short is drawn again from the picture.
    ASSERT_TRUE(QFile::resize(keptFile, 1000));
    EXPECT_EQ(shown(), QColor(255, 0, 0));

    // A changed picture (another size of file) is drawn again and kept in
    // place of the old drawing.
    writePicture("#0000ff ");
    EXPECT_EQ(shown(), QColor(0, 0, 255));
    const QStringList second = kept();
    ASSERT_EQ(second.size(), 1);
    EXPECT_NE(second.first(), first.first());
    EXPECT_EQ(shown(), QColor(0, 0, 255));
}
