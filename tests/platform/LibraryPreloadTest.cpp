#include "platform/OnDemandLibrary.h"
#include "platform/Paths.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <dlfcn.h>
#include <gtest/gtest.h>

namespace {

bool loaded(const QString &file)
{
    void *h = ::dlopen(QFile::encodeName(file).constData(), RTLD_LAZY | RTLD_NOLOAD);
    if (h)
        ::dlclose(h);
    return h != nullptr;
}

} // namespace

// The plug-ins a start opens, where Qt's plug-in loader finds them: the SQLite
// driver and every image format and icon engine of the first plug-in folder
// that holds each kind.
TEST(LibraryPreload, TheStartPluginsAreTheOnesQtsLoaderFinds)
{
    const QStringList files = qv::StartPlugins();
    ASSERT_FALSE(files.isEmpty());
    const auto firstFolder = [](const char *kind) {
        for (const QString &f : QCoreApplication::libraryPaths())
            if (QFileInfo(f + QLatin1Char('/') + QLatin1String(kind)).isDir())
                return QDir(f + QLatin1Char('/') + QLatin1String(kind)).absolutePath();
        return QString();
    };
    const QString drivers = firstFolder("sqldrivers");
    ASSERT_FALSE(drivers.isEmpty());
    EXPECT_EQ(QFileInfo(files.first()).absoluteFilePath(), drivers + QStringLiteral("/libqsqlite.so"));
    const QString formats = firstFolder("imageformats");
    qsizetype images = 0;
    for (const QString &f : files) {
        EXPECT_TRUE(QFileInfo(f).isFile()) << f.toStdString();
        EXPECT_TRUE(f.endsWith(QLatin1String(".so"))) << f.toStdString();
        if (QFileInfo(f).absolutePath() == formats)
            ++images;
    }
    EXPECT_GT(images, 0);
    EXPECT_EQ(images, QDir(formats).entryList({QStringLiteral("*.so")}, QDir::Files).size());
}

// A preload opens each library on its thread and leaves a file it cannot open
// to whoever opens it; when it goes it lets go of its hold: a library the
// program opened meanwhile stays open, and closes when the program closes it.
TEST(LibraryPreload, OpensOnItsThreadAndLetsGoOfItsHoldWhenItGoes)
{
    const QString root = qv::dataRoot();
    const QString alone = root + QStringLiteral("/libnicotra.so");
    const QString shared = root + QStringLiteral("/libebmpapst.so");
    const QString notALibrary = qv::test::testOutputFolder() + QStringLiteral("/preload-not-a-library.so");
    {
        QFile f(notALibrary);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a library");
    }
    ASSERT_TRUE(QFileInfo(alone).isFile());
    ASSERT_TRUE(QFileInfo(shared).isFile());
    ASSERT_FALSE(loaded(alone));
    ASSERT_FALSE(loaded(shared));
    void *own = nullptr;
    {
        const QStringList files{alone, notALibrary, root + QStringLiteral("/libmissing-preload.so"), shared};
        qv::LibraryPreload preload([files] { return files; });
        preload.Wait();
        EXPECT_EQ(preload.Opened(), (QStringList{alone, shared}));
        EXPECT_TRUE(loaded(alone));
        // The program opens one of them itself: the loader hands it the one it has.
        own = ::dlopen(QFile::encodeName(shared).constData(), RTLD_LAZY | RTLD_LOCAL);
        ASSERT_NE(own, nullptr);
    }
    EXPECT_TRUE(loaded(shared));
    ::dlclose(own);
    EXPECT_FALSE(loaded(shared));
    QFile::remove(notALibrary);
}
