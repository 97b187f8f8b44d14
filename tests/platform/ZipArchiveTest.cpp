// ZIP archives of transfer files: made whole or not at all, read back.

#include "platform/ZipArchive.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(ZipArchiveTest, FilesGoInAndComeBack)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("User2026-3.txp"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    const QByteArray content = QByteArray("[ID = 400]\n").repeated(1000);
    f.write(content);
    f.close();
    const QString archive = dir.filePath(QStringLiteral("User2026-3.zip"));
    ASSERT_TRUE(qv::ZipFiles(archive, {file}));
    EXPECT_EQ(qv::ZipEntryCount(archive), 1);
    EXPECT_EQ(qv::ZipEntryName(archive, 0), QStringLiteral("User2026-3.txp"));
    const QString back = dir.filePath(QStringLiteral("back.txp"));
    ASSERT_TRUE(qv::ZipExtractEntry(archive, 0, back));
    QFile b(back);
    ASSERT_TRUE(b.open(QIODevice::ReadOnly));
    EXPECT_EQ(b.readAll(), content);
    // An entry larger than allowed is not extracted.
    EXPECT_FALSE(qv::ZipExtractEntry(archive, 0, dir.filePath(QStringLiteral("small.txp")), 100));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("small.txp"))));
    EXPECT_FALSE(qv::ZipExtractEntry(archive, 3, back));
    // A missing file makes no archive.
    const QString none = dir.filePath(QStringLiteral("none.zip"));
    EXPECT_FALSE(qv::ZipFiles(none, {dir.filePath(QStringLiteral("missing.txp"))}));
    EXPECT_FALSE(QFile::exists(none));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 3);
    EXPECT_EQ(qv::ZipEntryCount(none), -1);
}
