/*
 * Checks the enciphering of files and the keeping of pass phrases. Cipher results are compared
 * with those of the openssl command line, so the program is not measured only against itself.
 * Phrases come from the environment or from a key file, and the sample configuration under the
 * data root must decipher with the phrase found for it. Some tests fill the output array first,
 * because a failed call has to empty it.
 */
#include "platform/FileCipher.h"
#include "platform/Paths.h"
#include "support/FullDisk.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// Makes n repeatable bytes with a xorshift generator. The seed must not be zero, since shifting
// and xoring zero gives zero forever. Each call starts from the same seed, so pattern(999) is the
// beginning of pattern(1000).
QByteArray pattern(int n)
{
    QByteArray b(n, Qt::Uninitialized);
    quint32 x = 2463534242u;
    for (int i = 0; i < n; ++i) {
        x ^= x << 13; x ^= x >> 17; x ^= x << 5;
        b[i] = char(x & 0xFF);
    }
    return b;
}

bool writeFile(const QString &path, const QByteArray &data)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

// RC4 with the key MD5(pass phrase), computed by the openssl command line.
QByteArray opensslRc4(const QString &input, const QByteArray &phrase)
{
    // openssl takes the raw key as hex digits after -K, so the digest is given in that form and no
    // key derivation of its own takes part.
    const QByteArray key = QCryptographicHash::hash(phrase, QCryptographicHash::Md5).toHex();
    QProcess p;
    // RC4 lives in the legacy provider of OpenSSL 3, and naming a provider stops the default one
    // from loading by itself, so both are listed.
    p.start(QStringLiteral("openssl"), {QStringLiteral("enc"), QStringLiteral("-rc4"), QStringLiteral("-nosalt"),
                                        QStringLiteral("-K"), QString::fromLatin1(key), QStringLiteral("-in"), input,
                                        QStringLiteral("-provider"), QStringLiteral("legacy"),
                                        QStringLiteral("-provider"), QStringLiteral("default")});
    // On failure the error text is returned in place of cipher text; the caller's size check then
    // fails and prints it.
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return "openssl failed: " + p.readAllStandardError();
    return p.readAllStandardOutput();
}

} // namespace

TEST(FileCipherTest, MatchesAnIndependentRc4Md5AndRoundTrips)
{
    QTemporaryDir dir;
    const QByteArray phrase = "rc4-md5-test-phrase-of-these-tests";
    // The sizes cover an empty file, a single byte, both sides of 1000 and a longer run, so a key
    // stream that restarted or slipped along the way would show.
    for (int size : {0, 1, 999, 1000, 1001, 2500}) {
        const QByteArray plain = pattern(size);
        const QString plainFile = dir.filePath(QStringLiteral("plain%1").arg(size));
        const QString encFile = dir.filePath(QStringLiteral("enc%1").arg(size));
        ASSERT_TRUE(writeFile(plainFile, plain));

        // Enciphering with openssl, deciphering with the program, and back.
        const QByteArray enc = opensslRc4(plainFile, phrase);
        // A stream cipher adds no padding, so cipher text and plain text have the same length.
        ASSERT_EQ(enc.size(), size) << enc.left(200).constData();
        ASSERT_TRUE(writeFile(encFile, enc));
        QByteArray out;
        ASSERT_TRUE(DecryptFile(encFile, phrase, out));
        EXPECT_EQ(out, plain) << size;

        ASSERT_TRUE(EncryptFile(plainFile, encFile + QStringLiteral(".q"), phrase));
        QFile q(encFile + QStringLiteral(".q"));
        ASSERT_TRUE(q.open(QIODevice::ReadOnly));
        EXPECT_EQ(q.readAll(), enc) << size;

        // Deciphering the plain file gives the cipher text: the cipher is its own inverse.
        QByteArray again;
        ASSERT_TRUE(DecryptFile(plainFile, phrase, again));
        EXPECT_EQ(again, enc);
    }
}

TEST(FileCipherTest, KnownVector)
{
    // RC4 keyed with MD5("abc") over "hello".
    QByteArray data = "hello";
    ASSERT_TRUE(qv::Rc4Md5Crypt("abc", data));
    EXPECT_EQ(data.toHex(), QByteArray("438185ac5f"));
}

TEST(FileCipherTest, MissingFileFailsWithEmptyOutput)
{
    QByteArray out = "left over";
    EXPECT_FALSE(DecryptFile(QStringLiteral("/nonexistent/brenvikmolvera.cfg"), "x", out));
    EXPECT_TRUE(out.isEmpty());
    EXPECT_FALSE(EncryptFile(QStringLiteral("/nonexistent/a"), QStringLiteral("/nonexistent/b"), "x"));
}

// The enciphered settings file on a disk that takes only its first 64 bytes:
// 4,000 bytes fit the writer's buffer, so only the flush meets the full
// disk. The writing fails and the earlier file stays whole, with nothing
// left beside it.
TEST(FileCipherTest, AFileTheDiskTakesOnlyInPartLeavesTheEarlierOneWhole)
{
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("settings.ini"));
    const QString target = dir.filePath(QStringLiteral("brenvikmolvera.cfg"));
    ASSERT_TRUE(writeFile(source, pattern(4000)));
    const QByteArray earlier = "the earlier enciphered settings";
    ASSERT_TRUE(writeFile(target, earlier));
    // Both start at the value that fails the checks below, so a block that set neither could not
    // pass.
    bool written = true, limited = false;
    {
        // The limit is meant to last only as long as this object; the block ends it before the
        // files are read back.
        qv::test::FullDisk full;
        limited = full.active();
        written = EncryptFile(source, target, "phrase");
    }
    // Without an active limit the result of the write would prove nothing.
    ASSERT_TRUE(limited);
    EXPECT_FALSE(written);
    QFile t(target);
    ASSERT_TRUE(t.open(QIODevice::ReadOnly));
    EXPECT_EQ(t.readAll(), earlier);
    // Hidden files are listed too, so a temporary file with a leading dot would be seen.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{QStringLiteral("brenvikmolvera.cfg"), QStringLiteral("settings.ini")}));
    // With room again the same call writes the whole file.
    EXPECT_TRUE(EncryptFile(source, target, "phrase"));
    EXPECT_EQ(QFileInfo(target).size(), 4000);
}

// RC4 carries no check value, so a wrong phrase deciphers without complaint: DecryptFile returns
// true, and 22 bytes in give 22 other bytes out. Callers must judge the phrase by the content.
TEST(FileCipherTest, WrongPassPhraseGivesOtherBytesNotAnError)
{
    QTemporaryDir dir;
    const QString plain = dir.filePath(QStringLiteral("p"));
    ASSERT_TRUE(writeFile(plain, "[GENERALE]\nTEMPLATE=1\n"));
    ASSERT_TRUE(EncryptFile(plain, plain + QStringLiteral(".cfg"), "right"));
    QByteArray out;
    ASSERT_TRUE(DecryptFile(plain + QStringLiteral(".cfg"), "wrong", out));
    EXPECT_EQ(out.size(), 22);
    EXPECT_NE(out, QByteArray("[GENERALE]\nTEMPLATE=1\n"));
}

// Sets an environment variable for the life of the object.
class EnvValue {
public:
    // m_old and m_had are read in the initializer list, before the body overwrites the variable.
    EnvValue(const char *name, const QByteArray &value) : m_name(name), m_old(qgetenv(name)), m_had(qEnvironmentVariableIsSet(name))
    {
        qputenv(name, value);
    }
    ~EnvValue()
    {
        // qgetenv gives an empty array both for an empty and for a missing variable; m_had tells
        // them apart, so a missing one is removed again and not left set to nothing.
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }

private:
    // Only the pointer is kept, so the name must outlive the object; a string literal does.
    const char *m_name;
    QByteArray m_old;
    bool m_had;
};

TEST(PassPhrase, TheSampleInstallationKeepsItsPhrasesInAPrivateKeyFile)
{
    const QString root = qv::dataRoot();
    const QString keyFile = qv::keyFilePath(root);
    EXPECT_EQ(keyFile, root + QStringLiteral("/quarvelo.key"));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(keyFile).constData(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    // Read and write for the owner, nothing for group or others.
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    QByteArray main, cloud;
    QString lookedAt;
    ASSERT_TRUE(qv::ReadPassPhrase(qv::PassPhraseKind::MainConfig, root, main, &lookedAt));
    ASSERT_TRUE(qv::ReadPassPhrase(qv::PassPhraseKind::CloudConfig, root, cloud));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[a-z0-9]{32}$")).match(QString::fromLatin1(main)).hasMatch()) << main.size();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[A-Za-z0-9!+?]{40}$")).match(QString::fromLatin1(cloud)).hasMatch());
    EXPECT_EQ(qv::mainConfigPassPhrase(), main);
    EXPECT_EQ(qv::cloudConfigPassPhrase(), cloud);

    // The sample configuration deciphers with it to its sections.
    QByteArray text;
    ASSERT_TRUE(DecryptFile(root + QStringLiteral("/brenvikmolvera.cfg"), main, text));
    // DecryptFile succeeds with a wrong phrase too, so it is the section heading that shows this
    // one is right.
    EXPECT_TRUE(text.startsWith("[GENERALE]\n")) << text.left(20).toHex().constData();
}

TEST(PassPhrase, NoPhraseIsBuiltIntoTheProgramOrItsTools)
{
    // The phrases are made at random by the build: none of the built programs holds them.
    QByteArray main, cloud;
    ASSERT_TRUE(qv::ReadPassPhrase(qv::PassPhraseKind::MainConfig, qv::dataRoot(), main));
    ASSERT_TRUE(qv::ReadPassPhrase(qv::PassPhraseKind::CloudConfig, qv::dataRoot(), cloud));
    // The programs are looked for from the folder above the data root, so all four must be built
    // before this test runs.
    const QDir build(qv::dataRoot() + QStringLiteral("/.."));
    // Test programs are in the list as well, so a phrase copied into their sources as a literal
    // would be found.
    for (const char *program : {"quarvelo", "qv-cipher", "tests/test_platform", "tests/test_app"}) {
        QByteArray bytes;
        ASSERT_TRUE(qv::ReadRegularFile(build.filePath(QLatin1String(program)), bytes)) << program;
        EXPECT_FALSE(bytes.contains(main)) << program;
        EXPECT_FALSE(bytes.contains(cloud)) << program;
    }
}

TEST(PassPhrase, EnvironmentFirstThenKeyFileElseBothPlacesAreNamed)
{
    QTemporaryDir dir;
    QByteArray phrase = "left over";
    QString lookedAt;
    EXPECT_FALSE(qv::ReadPassPhrase(qv::PassPhraseKind::MainConfig, dir.path(), phrase, &lookedAt));
    EXPECT_TRUE(phrase.isEmpty());
    EXPECT_TRUE(lookedAt.contains(dir.filePath(QStringLiteral("quarvelo.key")))) << lookedAt.toStdString();
    EXPECT_TRUE(lookedAt.contains(QStringLiteral("QUARVELO_CONFIG_PASSPHRASE")));

    ASSERT_TRUE(qv::WriteKeyFile(qv::keyFilePath(dir.path()), "mainphrase0123", "Cloud!Phrase+?"));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(qv::keyFilePath(dir.path())).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ASSERT_TRUE(qv::ReadPassPhrase(qv::PassPhraseKind::MainConfig, dir.path(), phrase));
    EXPECT_EQ(phrase, QByteArray("mainphrase0123"));
    ASSERT_TRUE(qv::ReadPassPhrase(qv::PassPhraseKind::CloudConfig, dir.path(), phrase));
    EXPECT_EQ(phrase, QByteArray("Cloud!Phrase+?"));
    {
        // The key file still holds mainphrase0123, so this shows that the variable wins. It goes
        // back to its earlier state when the block ends, and the later read of the key file
        // depends on that.
        EnvValue env("QUARVELO_CONFIG_PASSPHRASE", "fromtheenvironment");
        ASSERT_TRUE(qv::ReadPassPhrase(qv::PassPhraseKind::MainConfig, dir.path(), phrase));
        EXPECT_EQ(phrase, QByteArray("fromtheenvironment"));
    }
    // Replaced as a whole, still private.
    ASSERT_TRUE(qv::WriteKeyFile(qv::keyFilePath(dir.path()), "second", "third"));
    ASSERT_TRUE(qv::ReadPassPhrase(qv::PassPhraseKind::MainConfig, dir.path(), phrase));
    EXPECT_EQ(phrase, QByteArray("second"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("quarvelo.key")});
}

TEST(PassPhrase, MadePhrasesHaveTheirForm)
{
    const QByteArray a = qv::newPassPhrase(qv::PassPhraseKind::MainConfig);
    const QByteArray b = qv::newPassPhrase(qv::PassPhraseKind::MainConfig);
    EXPECT_NE(a, b);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[a-z0-9]{32}$")).match(QString::fromLatin1(a)).hasMatch());
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[A-Za-z0-9!+?]{40}$"))
                    .match(QString::fromLatin1(qv::newPassPhrase(qv::PassPhraseKind::CloudConfig)))
                    .hasMatch());
}

TEST(RegularFile, DirectoriesAndFifosAreRefusedAtOnce)
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("fifo"));
    // Mode 0600 lets the test's own user open the FIFO, so a refusal comes from its kind and not
    // from its permissions.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QElapsedTimer timer;
    timer.start();
    QByteArray out = "left over";
    QString why;
    EXPECT_FALSE(qv::ReadRegularFile(fifo, out, &why));
    EXPECT_EQ(why, QStringLiteral("not a regular file"));
    EXPECT_FALSE(qv::ReadRegularFile(dir.path(), out, &why));
    EXPECT_EQ(why, QStringLiteral("not a regular file"));
    EXPECT_FALSE(DecryptFile(fifo, "x", out));
    EXPECT_TRUE(out.isEmpty());
    EXPECT_FALSE(EncryptFile(fifo, dir.filePath(QStringLiteral("t")), "x"));
    // (A read of the FIFO would wait for a writer that never comes.)
    EXPECT_LT(timer.elapsed(), 30000);
    ASSERT_TRUE(writeFile(dir.filePath(QStringLiteral("plain")), "abc"));
    EXPECT_TRUE(qv::ReadRegularFile(dir.filePath(QStringLiteral("plain")), out));
    EXPECT_EQ(out, QByteArray("abc"));
}
