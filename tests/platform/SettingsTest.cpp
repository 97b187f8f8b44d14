#include "platform/Settings.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_previous = qv::Settings::instance().fileName();
        qv::Settings::instance().useFile(m_dir.filePath(QStringLiteral("s.ini")));
    }
    void TearDown() override { qv::Settings::instance().useFile(m_previous); }
    QTemporaryDir m_dir;
    QString m_previous;
};

TEST_F(SettingsTest, SectionAndKeyNamesIgnoreCase)
{
    auto &s = qv::Settings::instance();
    s.setValue(QStringLiteral("Path"), QStringLiteral("Installation"), QStringLiteral("/opt/q"));
    EXPECT_EQ(s.stringValue(QStringLiteral("PATH"), QStringLiteral("INSTALLATION")), QStringLiteral("/opt/q"));

    // A write under another spelling replaces the stored value instead of adding a second one.
    s.setValue(QStringLiteral("OPTIONS"), QStringLiteral("IDUTENTE"), 3);
    s.setValue(QStringLiteral("Options"), QStringLiteral("IdUtente"), 7);
    EXPECT_EQ(s.intValue(QStringLiteral("options"), QStringLiteral("idutente"), -1), 7);
    EXPECT_EQ(s.keys(QStringLiteral("Options")).size(), 1);

    s.remove(QStringLiteral("options"), QStringLiteral("IDUTENTE"));
    EXPECT_FALSE(s.contains(QStringLiteral("Options"), QStringLiteral("IdUtente")));
}

TEST_F(SettingsTest, ProfileReadsGiveDefaultsAndReadNumbersFromText)
{
    EXPECT_EQ(qv::GetProfileInt(QStringLiteral("Options"), QStringLiteral("Missing"), 42), 42);
    EXPECT_EQ(qv::GetProfileString(QStringLiteral("Options"), QStringLiteral("Missing"), QStringLiteral("User")),
              QStringLiteral("User"));
    qv::WriteProfileString(QStringLiteral("Options"), QStringLiteral("Level"), QStringLiteral(" 12abc"));
    EXPECT_EQ(qv::GetProfileInt(QStringLiteral("OPTIONS"), QStringLiteral("level"), 0), 12);
    qv::WriteProfileInt(QStringLiteral("Options"), QStringLiteral("N"), -5);
    EXPECT_EQ(qv::GetProfileInt(QStringLiteral("Options"), QStringLiteral("N"), 0), -5);
}

TEST_F(SettingsTest, ValuesSurviveAReopen)
{
    const QString file = m_dir.filePath(QStringLiteral("s.ini"));
    qv::WriteProfileString(QStringLiteral("Settings"), QStringLiteral("Version"), QStringLiteral("1.0.0"));
    qv::Settings::instance().sync();
    qv::Settings::instance().useFile(m_dir.filePath(QStringLiteral("other.ini")));
    EXPECT_TRUE(qv::GetProfileString(QStringLiteral("Settings"), QStringLiteral("Version")).isEmpty());
    qv::Settings::instance().useFile(file);
    EXPECT_EQ(qv::GetProfileString(QStringLiteral("SETTINGS"), QStringLiteral("version")), QStringLiteral("1.0.0"));
}

// A value read is answered again until the next write, removal, sync or
// change of file: each of them shows at the next read, under any spelling.
TEST_F(SettingsTest, AValueReadShowsEachWriteRemovalAndSync)
{
    auto &s = qv::Settings::instance();
    EXPECT_EQ(s.intValue(QStringLiteral("Options"), QStringLiteral("GUIDA"), -1), -1);
    s.setValue(QStringLiteral("OPTIONS"), QStringLiteral("guida"), 1);
    EXPECT_EQ(s.intValue(QStringLiteral("Options"), QStringLiteral("GUIDA"), -1), 1);
    EXPECT_EQ(s.intValue(QStringLiteral("options"), QStringLiteral("Guida"), -1), 1);
    s.setValue(QStringLiteral("Options"), QStringLiteral("GUIDA"), 0);
    EXPECT_EQ(s.intValue(QStringLiteral("options"), QStringLiteral("Guida"), -1), 0);
    s.remove(QStringLiteral("Options"), QStringLiteral("GUIDA"));
    EXPECT_EQ(s.intValue(QStringLiteral("Options"), QStringLiteral("GUIDA"), -1), -1);

    s.setValue(QStringLiteral("Options"), QStringLiteral("UserName"), QStringLiteral("Anna"));
    EXPECT_EQ(s.stringValue(QStringLiteral("Options"), QStringLiteral("UserName")), QStringLiteral("Anna"));
    s.sync();
    EXPECT_EQ(s.stringValue(QStringLiteral("OPTIONS"), QStringLiteral("username")), QStringLiteral("Anna"));
    // Another file in its place: its values.
    s.useFile(m_dir.filePath(QStringLiteral("other.ini")));
    EXPECT_TRUE(s.stringValue(QStringLiteral("Options"), QStringLiteral("UserName")).isEmpty());
}

// A file written elsewhere is read under any spelling, and later writes go
// under the spellings it stores, also after a removal and a reopen.
TEST_F(SettingsTest, StoredSpellingsOfAFileWrittenElsewhere)
{
    const QString file = m_dir.filePath(QStringLiteral("given.ini"));
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[PATH]\nInstallation=/opt/q\nTemplatePath=./t\n");
    }
    auto &s = qv::Settings::instance();
    s.useFile(file);
    EXPECT_EQ(s.stringValue(QStringLiteral("path"), QStringLiteral("INSTALLATION")), QStringLiteral("/opt/q"));
    s.setValue(QStringLiteral("Path"), QStringLiteral("templatepath"), QStringLiteral("./u"));
    s.setValue(QStringLiteral("Path"), QStringLiteral("Shared"), QStringLiteral("./s"));
    EXPECT_EQ(s.keys(QStringLiteral("path")).size(), 3);
    s.remove(QStringLiteral("path"), QStringLiteral("shared"));
    EXPECT_FALSE(s.contains(QStringLiteral("PATH"), QStringLiteral("Shared")));
    s.setValue(QStringLiteral("path"), QStringLiteral("SHARED"), QStringLiteral("./v"));
    s.sync();
    s.useFile(m_dir.filePath(QStringLiteral("s.ini")));
    s.useFile(file);
    EXPECT_EQ(s.stringValue(QStringLiteral("Path"), QStringLiteral("TemplatePath")), QStringLiteral("./u"));
    EXPECT_EQ(s.stringValue(QStringLiteral("Path"), QStringLiteral("shared")), QStringLiteral("./v"));
    EXPECT_EQ(s.keys(QStringLiteral("Path")).size(), 3);
}

// One section under two spellings, as two releases may leave it: the keys of
// both are read, a key held by both reads the same value under every
// spelling of its names, and a
// removal leaves no other spelling's value behind.
TEST_F(SettingsTest, ASectionUnderTwoSpellingsKeepsTheKeysOfBoth)
{
    const QString file = m_dir.filePath(QStringLiteral("two.ini"));
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Options]\nIdUtente=7\nLingua=0\n\n[OPTIONS]\nDECIMALI=2\nLINGUA=1\n");
    }
    auto &s = qv::Settings::instance();
    s.useFile(file);
    EXPECT_EQ(s.intValue(QStringLiteral("Options"), QStringLiteral("IdUtente"), -1), 7);
    EXPECT_EQ(s.intValue(QStringLiteral("Options"), QStringLiteral("Decimali"), -1), 2);
    const int lingua = s.intValue(QStringLiteral("OPTIONS"), QStringLiteral("lingua"), -1);
    EXPECT_TRUE(lingua == 0 || lingua == 1) << lingua;
    EXPECT_EQ(s.intValue(QStringLiteral("Options"), QStringLiteral("Lingua"), -1), lingua);
    EXPECT_EQ(s.keys(QStringLiteral("options")).size(), 3);

    s.setValue(QStringLiteral("options"), QStringLiteral("decimali"), 3);
    EXPECT_EQ(s.intValue(QStringLiteral("Options"), QStringLiteral("DECIMALI"), -1), 3);
    s.remove(QStringLiteral("Options"), QStringLiteral("Lingua"));
    EXPECT_FALSE(s.contains(QStringLiteral("OPTIONS"), QStringLiteral("LINGUA")));
    s.sync();
    s.useFile(m_dir.filePath(QStringLiteral("s.ini")));
    s.useFile(file);
    EXPECT_EQ(s.intValue(QStringLiteral("Options"), QStringLiteral("Decimali"), -1), 3);
    EXPECT_FALSE(s.contains(QStringLiteral("Options"), QStringLiteral("Lingua")));
    EXPECT_EQ(s.keys(QStringLiteral("Options")).size(), 2);
}

} // namespace

namespace {

mode_t modeOf(const QString &path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & 0777) : mode_t(07777);
}

TEST_F(SettingsTest, TheSettingsFileIsReadableByItsOwnerOnly)
{
    // A new file, whatever the process's file-creation mask.
    const mode_t oldMask = ::umask(022);
    const QString fresh = m_dir.filePath(QStringLiteral("fresh.ini"));
    qv::Settings::instance().useFile(fresh);
    qv::WriteProfileString(QStringLiteral("Options"), QStringLiteral("UserName"), QStringLiteral("User"));
    qv::Settings::instance().sync();
    EXPECT_EQ(modeOf(fresh), mode_t(0600));
    // A file found readable by others is narrowed, and stays so when rewritten.
    const QString wide = m_dir.filePath(QStringLiteral("wide.ini"));
    {
        QFile f(wide);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Options]\nLanguage=English\n");
    }
    ASSERT_EQ(::chmod(QFile::encodeName(wide).constData(), 0644), 0);
    qv::Settings::instance().useFile(wide);
    EXPECT_EQ(modeOf(wide), mode_t(0600));
    EXPECT_EQ(qv::GetProfileString(QStringLiteral("Options"), QStringLiteral("Language")), QStringLiteral("English"));
    qv::WriteProfileInt(QStringLiteral("Options"), QStringLiteral("IDUM"), 8);
    qv::Settings::instance().sync();
    EXPECT_EQ(modeOf(wide), mode_t(0600));
    ::umask(oldMask);
}

} // namespace

namespace {

// The file's identity: a write replaces the file (a new inode), so the same
// inode and time mean nothing was written.
struct FileStamp {
    ino_t inode = 0;
    qint64 changed = 0;
    bool operator==(const FileStamp &o) const { return inode == o.inode && changed == o.changed; }
};
FileStamp stampOf(const QString &file)
{
    struct stat st {};
    if (::stat(QFile::encodeName(file).constData(), &st) != 0)
        return {};
    return {st.st_ino, qint64(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec};
}

} // namespace

// Values written again as they stand in the file (as every start writes the
// release, the folders and the defaults) leave the file as it is; one that
// differs is written. The file holds each value as text, so the number 1
// equals the stored "1", true the stored "true".
TEST_F(SettingsTest, AValueWrittenAgainUnchangedLeavesTheFileAlone)
{
    const QString file = m_dir.filePath(QStringLiteral("s.ini"));
    const struct {
        const char *key;
        QVariant first, again, other;
    } cases[] = {
        {"Text", QStringLiteral("1.1"), QStringLiteral("1.1"), QStringLiteral("1.2")},
        {"Number", 1, 1, 2},
        {"Negative", -5, -5, 5},
        {"Truth", true, true, false},
        {"Bytes", QByteArray("\x01\x02", 2), QByteArray("\x01\x02", 2), QByteArray("\x01\x03", 2)},
    };
    for (const auto &c : cases)
        qv::Settings::instance().setValue(QStringLiteral("Settings"), QLatin1String(c.key), c.first);
    qv::Settings::instance().sync();
    // Read back from the file, as the next start reads it.
    qv::Settings::instance().useFile(m_dir.filePath(QStringLiteral("other.ini")));
    qv::Settings::instance().useFile(file);
    const FileStamp written = stampOf(file);
    ASSERT_NE(written.inode, ino_t(0));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.key);
        qv::Settings::instance().setValue(QStringLiteral("SETTINGS"), QLatin1String(c.key), c.again);
        qv::Settings::instance().sync();
        EXPECT_TRUE(stampOf(file) == written);
    }
    for (const auto &c : cases) {
        SCOPED_TRACE(c.key);
        const FileStamp before = stampOf(file);
        qv::Settings::instance().setValue(QStringLiteral("Settings"), QLatin1String(c.key), c.other);
        qv::Settings::instance().sync();
        EXPECT_FALSE(stampOf(file) == before);
        qv::Settings::instance().useFile(m_dir.filePath(QStringLiteral("other.ini")));
        qv::Settings::instance().useFile(file);
        EXPECT_EQ(qv::Settings::instance().value(QStringLiteral("Settings"), QLatin1String(c.key)).toString(),
                  c.other.toString());
    }
}
