// The private working folder: made 0700, a folder of the user's with wider
// rights narrowed, a link or a file in its place refused, and plain names
// only below it.

#include "platform/PrivateFolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace {

mode_t modeOf(const QString &path)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 0777 : 0;
}

TEST(PrivateFolder, MadePrivateNarrowedOrRefused)
{
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const QByteArray before = qgetenv("QUARVELO_WORK");
    const auto use = [&](const QString &name) {
        const QString path = scratch.filePath(name);
        qputenv("QUARVELO_WORK", QFile::encodeName(path));
        return path;
    };
    // Missing, with a missing parent: made, only the user may enter.
    QString path = use(QStringLiteral("a/work"));
    EXPECT_EQ(qv::privateWorkFolder(), path);
    EXPECT_EQ(modeOf(path), mode_t(0700));
    // The user's own with wider rights: narrowed.
    path = use(QStringLiteral("wide"));
    ASSERT_TRUE(QDir().mkpath(path));
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0777), 0);
    EXPECT_EQ(qv::privateWorkFolder(), path);
    EXPECT_EQ(modeOf(path), mode_t(0700));
    // A link to a private folder, and a file: refused.
    const QString target = scratch.filePath(QStringLiteral("a/work"));
    path = use(QStringLiteral("link"));
    ASSERT_TRUE(QFile::link(target, path));
    EXPECT_EQ(qv::privateWorkFolder(), QString());
    path = use(QStringLiteral("file"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    EXPECT_EQ(qv::privateWorkFolder(), QString());
    // Below it: plain names only, each private too; a run's folder goes with
    // its object.
    use(QStringLiteral("a/work"));
    EXPECT_EQ(qv::privateWorkFolder(QStringLiteral("sub")), target + QStringLiteral("/sub"));
    EXPECT_EQ(modeOf(target + QStringLiteral("/sub")), mode_t(0700));
    for (const QString &bad : {QString(), QStringLiteral(".."), QStringLiteral("a/b")})
        EXPECT_EQ(qv::privateWorkFolder(bad), QString()) << bad.toStdString();
    QString run;
    {
        const auto dir = qv::privateTempDir(QStringLiteral("print"));
        ASSERT_NE(dir, nullptr);
        run = dir->path();
        EXPECT_TRUE(run.startsWith(target + QStringLiteral("/print-"))) << run.toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(run));
    qputenv("QUARVELO_WORK", before);
}

} // namespace
