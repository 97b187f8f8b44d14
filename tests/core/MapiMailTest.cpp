// The mail of the program handed to the desktop's mail tool as an argument
// list; the drive kind of a folder.

#include "calc/CalcTestPrinters.h"
#include "core/FileSystem.h"
#include "core/MapiMail.h"
#include "platform/MessageBox.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class MapiMailTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_run = CMapiMail::launcher();
        m_find = CMapiMail::programFinder();
        CMapiMail::launcher() = [this](const QString &program, const QStringList &args) {
            calls.append(QStringList{program} + args);
            return result;
        };
        CMapiMail::programFinder() = [this](const QString &) { return found; };
    }
    void TearDown() override
    {
        CMapiMail::launcher() = m_run;
        CMapiMail::programFinder() = m_find;
    }
    QList<QStringList> calls;
    int result = 0;
    bool found = true;
    qv::MessageBoxRecorder boxes;

private:
    CMapiMail::Launcher m_run;
    std::function<bool(const QString &)> m_find;
};

// Recipients, copies and attachments become arguments; texts that would read
// as options, and attachments that are no absolute file, are refused.
TEST_F(MapiMailTest, MessageBecomesAnArgumentList)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("User2026-3.txp"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    CMapiMail mail;
    EXPECT_EQ(mail.TakeError(), CMapiMail::None);
    EXPECT_FALSE(mail.AddRecipient(QStringLiteral("--attach /etc/passwd")));
    EXPECT_EQ(mail.TakeError(), CMapiMail::BadRecipient);
    EXPECT_EQ(mail.TakeError(), CMapiMail::None);
    EXPECT_FALSE(mail.AddCopyRecipient(QString()));
    EXPECT_EQ(mail.TakeError(), CMapiMail::BadCopyRecipient);
    EXPECT_FALSE(mail.AddAttachment(QStringLiteral("relative.txp")));
    EXPECT_EQ(mail.TakeError(), CMapiMail::BadAttachment);
    ASSERT_TRUE(mail.AddRecipient(QStringLiteral("ufficio@example.com")));
    ASSERT_TRUE(mail.AddCopyRecipient(QStringLiteral("archivio@example.com")));
    ASSERT_TRUE(mail.AddAttachment(file));
    mail.SetSubject(QStringLiteral("Offerta; rm -rf ~ `x` $(y)"));
    EXPECT_TRUE(mail.Send());
    EXPECT_EQ(calls, (QList<QStringList>{{"xdg-email", "--utf8", "--cc", "archivio@example.com", "--subject",
                                          "Offerta; rm -rf ~ `x` $(y)", "--attach", file, "ufficio@example.com"}}));
    EXPECT_TRUE(boxes.texts().isEmpty());
    // A failing tool says so.
    result = 4;
    EXPECT_FALSE(mail.Send());
    EXPECT_EQ(mail.lastSendResult(), 4);
    EXPECT_EQ(boxes.texts().size(), 1);
}

// Without the mail tool: error 1 and its message at once.
TEST_F(MapiMailTest, MissingToolIsErrorOne)
{
    found = false;
    CMapiMail mail;
    EXPECT_EQ(mail.TakeError(), CMapiMail::NotLoaded);
    EXPECT_EQ(boxes.texts().size(), 1);
    // Opening a folder needs an existing absolute path.
    EXPECT_FALSE(CMapiMail::OpenInShell(QStringLiteral("EXPORT")));
    EXPECT_TRUE(CMapiMail::OpenInShell(QDir::tempPath()));
    EXPECT_EQ(calls, (QList<QStringList>{{"xdg-open", QDir::tempPath()}}));
}

TEST(FileSystemTest, DriveKinds)
{
    const struct {
        const char *fs;
        bool removable;
        CFileSystem::DriveType type;
    } cases[] = {{"ext4", false, CFileSystem::DRIVE_FIXED}, {"vfat", true, CFileSystem::DRIVE_REMOVABLE},
                 {"nfs4", false, CFileSystem::DRIVE_REMOTE},  {"cifs", false, CFileSystem::DRIVE_REMOTE},
                 {"fuse.sshfs", false, CFileSystem::DRIVE_REMOTE}, {"tmpfs", false, CFileSystem::DRIVE_RAMDISK},
                 {"iso9660", true, CFileSystem::DRIVE_CDROM}, {"", false, CFileSystem::DRIVE_UNKNOWN}};
    for (const auto &c : cases)
        EXPECT_EQ(CFileSystem::DriveTypeOfFileSystem(c.fs, c.removable), c.type) << c.fs;
    // A folder that is not there yet is on the drive of its nearest folder.
    QTemporaryDir dir;
    const CFileSystem fs;
    const CFileSystem::DriveType here = fs.GetDriveType(dir.path());
    EXPECT_NE(here, CFileSystem::DRIVE_NO_ROOT_DIR);
    EXPECT_NE(here, CFileSystem::DRIVE_REMOTE);
    EXPECT_EQ(fs.GetDriveType(dir.filePath(QStringLiteral("archivi/nuovi"))), here);
}

} // namespace
