// ZIP archives of transfer files: made whole or not at all, read back.

#include "platform/ZipArchive.h"
#include "support/FullDisk.h"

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

// An offer received and sent on a disk that takes only the first 64 bytes of
// a file: the transfer file taken out of its archive (4,000 bytes, within the
// writer's buffer, so only the flush meets the full disk) and the archive made
// for sending both fail; the earlier received file stays whole and no cut
// archive or part file is left.
TEST(ZipArchiveTest, AFileTheDiskTakesOnlyInPartFailsAndLeavesTheEarlierOne)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("User2026-3.txp"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    const QByteArray content = QByteArray("[ID = 400]\n").repeated(4000 / 11);
    ASSERT_EQ(f.write(content), content.size());
    f.close();
    const QString archive = dir.filePath(QStringLiteral("User2026-3.zip"));
    ASSERT_TRUE(qv::ZipFiles(archive, {file}));
    const QString received = dir.filePath(QStringLiteral("received.txp"));
    QFile r(received);
    ASSERT_TRUE(r.open(QIODevice::WriteOnly));
    const QByteArray earlier = "the offer received before";
    ASSERT_EQ(r.write(earlier), earlier.size());
    r.close();
    const QString sent = dir.filePath(QStringLiteral("sent.zip"));
    bool extracted = true, zipped = true, limited = false;
    {
        qv::test::FullDisk full;
        limited = full.active();
        extracted = qv::ZipExtractEntry(archive, 0, received);
        zipped = qv::ZipFiles(sent, {file});
    }
    ASSERT_TRUE(limited);
    EXPECT_FALSE(extracted);
    EXPECT_FALSE(zipped);
    ASSERT_TRUE(r.open(QIODevice::ReadOnly));
    EXPECT_EQ(r.readAll(), earlier);
    r.close();
    QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    left.sort();
    EXPECT_EQ(left, (QStringList{QStringLiteral("User2026-3.txp"), QStringLiteral("User2026-3.zip"), QStringLiteral("received.txp")}))
        << left.join(QLatin1Char(' ')).toStdString();
    // With room again both are made whole.
    EXPECT_TRUE(qv::ZipExtractEntry(archive, 0, received));
    ASSERT_TRUE(r.open(QIODevice::ReadOnly));
    EXPECT_EQ(r.readAll(), content);
    EXPECT_TRUE(qv::ZipFiles(sent, {file}));
    EXPECT_EQ(qv::ZipEntryCount(sent), 1);
}
