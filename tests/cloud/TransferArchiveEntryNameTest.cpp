// The transfer archive that comes from the cloud is extracted to its fixed
// target only when its one entry is a plain name: an entry that climbs out
// with "..", names an absolute path or a drive, or a folder, is refused and
// nothing is written, neither at the target nor where the name points.

#include "app/MainFrame.h"
#include "platform/ZipArchive.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// An archive of one file whose entry is called `name`: the file is packed
// under a stand-in name of the same length, which is then replaced in the
// entry's local header and in the central directory.
QString archiveWithEntry(const QTemporaryDir &dir, const QByteArray &name)
{
    const QByteArray standIn = QByteArray(name.size(), 'A');
    const QString file = dir.filePath(QString::fromLatin1(standIn));
    {
        QFile f(file);
        if (!f.open(QIODevice::WriteOnly))
            return {};
        f.write("[ID = 400]\n");
    }
    const QString archive = dir.filePath(QStringLiteral("packed.zip"));
    QFile::remove(archive);
    if (!qv::ZipFiles(archive, {file}))
        return {};
    QFile::remove(file);
    QFile a(archive);
    if (!a.open(QIODevice::ReadOnly))
        return {};
    QByteArray bytes = a.readAll();
    a.close();
    if (bytes.count(standIn) != 2)
        return {};
    bytes.replace(standIn, name);
    if (!a.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return {};
    a.write(bytes);
    return archive;
}

TEST(ZipArchiveTest, TransferArchiveEntryNamesThatLeaveTheTargetAreRefused)
{
    QTemporaryDir outer;
    ASSERT_TRUE(outer.isValid());
    const QString work = outer.filePath(QStringLiteral("in/deep"));
    ASSERT_TRUE(QDir().mkpath(work));
    QTemporaryDir dir(work + QStringLiteral("/XXXXXX"));
    ASSERT_TRUE(dir.isValid());
    const QString target = dir.filePath(QStringLiteral("RemoteTXP.txp"));
    const struct {
        const char *name;
        bool extracted;
    } cases[] = {
        {"User2026-48.txp", true},
        {"folder/User48.txp", true},     // a folder inside the archive: only the fixed target is written
        {"../../evil1.txp", false},
        {"..\\..\\evil.txp", false},
        {"sub/../../e.txp", false},
        {"/abs/evil12.txp", false},
        {"\\abs\\evil1.txp", false},
        {"C:\\evil1234.txp", false},
        {"c:evil123456.txp", false},
        {"folder/", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(target);
        const QString archive = archiveWithEntry(dir, QByteArray(c.name));
        ASSERT_FALSE(archive.isEmpty());
        ASSERT_EQ(qv::ZipEntryName(archive, 0), QString::fromLatin1(c.name));
        EXPECT_EQ(CMainFrame::UnzipTransferFile(archive, target), c.extracted ? 1 : 0);
        EXPECT_EQ(QFile::exists(target), c.extracted);
        if (c.extracted) {
            QFile t(target);
            ASSERT_TRUE(t.open(QIODevice::ReadOnly));
            EXPECT_EQ(t.readAll(), QByteArray("[ID = 400]\n"));
        }
    }
    // Nothing arrived where the refused names point.
    for (const char *where : {"in/evil1.txp", "in/evil.txp", "in/deep/e.txp", "in/deep/evil1.txp"})
        EXPECT_FALSE(QFile::exists(outer.filePath(QLatin1String(where)))) << where;
    EXPECT_FALSE(QFile::exists(QStringLiteral("/abs/evil12.txp")));
    QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::NoDotAndDotDot);
    left.removeAll(QStringLiteral("packed.zip"));
    left.removeAll(QStringLiteral("RemoteTXP.txp"));
    EXPECT_TRUE(left.isEmpty()) << left.join(QLatin1Char(' ')).toStdString();
}

} // namespace
