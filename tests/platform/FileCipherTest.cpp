#include "platform/FileCipher.h"

#include <QCryptographicHash>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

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
    const QByteArray key = QCryptographicHash::hash(phrase, QCryptographicHash::Md5).toHex();
    QProcess p;
    p.start(QStringLiteral("openssl"), {QStringLiteral("enc"), QStringLiteral("-rc4"), QStringLiteral("-nosalt"),
                                        QStringLiteral("-K"), QString::fromLatin1(key), QStringLiteral("-in"), input,
                                        QStringLiteral("-provider"), QStringLiteral("legacy"),
                                        QStringLiteral("-provider"), QStringLiteral("default")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return "openssl failed: " + p.readAllStandardError();
    return p.readAllStandardOutput();
}

} // namespace

TEST(FileCipherTest, MatchesAnIndependentRc4Md5AndRoundTrips)
{
    QTemporaryDir dir;
    const QByteArray phrase = "k3v9m2x7q1b8n4c6h5j0w2r7t4y9p1s8-test";
    for (int size : {0, 1, 999, 1000, 1001, 2500}) {
        const QByteArray plain = pattern(size);
        const QString plainFile = dir.filePath(QStringLiteral("plain%1").arg(size));
        const QString encFile = dir.filePath(QStringLiteral("enc%1").arg(size));
        ASSERT_TRUE(writeFile(plainFile, plain));

        // Enciphering with openssl, deciphering with the program, and back.
        const QByteArray enc = opensslRc4(plainFile, phrase);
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

TEST(FileCipherTest, PassPhrasesAreSettingsWithTheInstallationDefaults)
{
    EXPECT_EQ(qv::defaultMainConfigPassPhrase().size(), 32);
    EXPECT_EQ(qv::defaultCloudConfigPassPhrase().size(), 40);
    EXPECT_EQ(qv::mainConfigPassPhrase(), qv::defaultMainConfigPassPhrase());
}
