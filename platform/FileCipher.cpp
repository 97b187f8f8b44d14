#include "platform/FileCipher.h"

#include "platform/Paths.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSaveFile>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <gcrypt.h>
#include <mutex>

namespace qv {
namespace {

constexpr qsizetype BlockSize = 1000;

bool initGcrypt()
{
    static std::once_flag once;
    static bool ok = false;
    std::call_once(once, [] {
        if (!gcry_control(GCRYCTL_INITIALIZATION_FINISHED_P)) {
            ok = gcry_check_version(GCRYPT_VERSION) != nullptr;
            gcry_control(GCRYCTL_DISABLE_SECMEM, 0);
            gcry_control(GCRYCTL_INITIALIZATION_FINISHED, 0);
        } else {
            ok = true;
        }
    });
    return ok;
}

// RC4 state keyed with MD5(pass phrase), the 128-bit key the original provider derives.
class Rc4 {
public:
    explicit Rc4(const QByteArray &passPhrase)
    {
        if (!initGcrypt())
            return;
        unsigned char key[16];
        gcry_md_hash_buffer(GCRY_MD_MD5, key, passPhrase.constData(), size_t(passPhrase.size()));
        if (gcry_cipher_open(&m_h, GCRY_CIPHER_ARCFOUR, GCRY_CIPHER_MODE_STREAM, 0) == 0)
            m_ok = gcry_cipher_setkey(m_h, key, sizeof key) == 0;
        explicit_bzero(key, sizeof key);
    }
    ~Rc4()
    {
        if (m_h)
            gcry_cipher_close(m_h);
    }
    Rc4(const Rc4 &) = delete;
    Rc4 &operator=(const Rc4 &) = delete;

    bool ok() const { return m_ok; }
    bool process(char *data, qsizetype n)
    {
        if (n == 0)
            return true;
        return m_ok && gcry_cipher_decrypt(m_h, data, size_t(n), nullptr, 0) == 0;
    }

private:
    gcry_cipher_hd_t m_h = nullptr;
    bool m_ok = false;
};

} // namespace

bool Rc4Md5Crypt(const QByteArray &passPhrase, QByteArray &data)
{
    Rc4 rc4(passPhrase);
    if (!rc4.ok())
        return false;
    char *p = data.data();
    for (qsizetype off = 0; off < data.size(); off += BlockSize)
        if (!rc4.process(p + off, qMin(BlockSize, data.size() - off)))
            return false;
    return true;
}

void SecureWipe(QByteArray &data)
{
    if (!data.isEmpty())
        explicit_bzero(data.data(), size_t(data.size()));
    data.clear();
}

QString keyFilePath(const QString &installation)
{
    return QDir(installation).filePath(QStringLiteral("quarvelo.key"));
}

QString passPhraseVariable(PassPhraseKind kind)
{
    return kind == PassPhraseKind::MainConfig ? QStringLiteral("QUARVELO_CONFIG_PASSPHRASE")
                                              : QStringLiteral("QUARVELO_CLOUD_PASSPHRASE");
}

bool ReadRegularFile(const QString &path, QByteArray &data, QString *error)
{
    auto failed = [&](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    data.clear();
    // Non-blocking, so that a FIFO or a device in the file's place is refused at once.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return failed(QString::fromLocal8Bit(std::strerror(errno)));
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return failed(QStringLiteral("not a regular file"));
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    data.reserve(qsizetype(st.st_size));
    char block[4096];
    for (;;) {
        const ssize_t n = ::read(fd, block, sizeof block);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            const int e = errno;
            ::close(fd);
            SecureWipe(data);
            explicit_bzero(block, sizeof block);
            return failed(QString::fromLocal8Bit(std::strerror(e)));
        }
        if (n == 0)
            break;
        data.append(block, qsizetype(n));
    }
    explicit_bzero(block, sizeof block);
    ::close(fd);
    return true;
}

bool ReadPassPhrase(PassPhraseKind kind, const QString &installation, QByteArray &phrase, QString *lookedAt)
{
    SecureWipe(phrase);
    const QString variable = passPhraseVariable(kind);
    const QString keyFile = keyFilePath(installation);
    if (lookedAt)
        *lookedAt = QStringLiteral("%1, %2").arg(QDir::toNativeSeparators(keyFile), variable);
    QByteArray env = qgetenv(variable.toLatin1().constData());
    if (!env.trimmed().isEmpty()) {
        phrase = env.trimmed();
        SecureWipe(env);
        return true;
    }
    SecureWipe(env);
    QByteArray text;
    if (!ReadRegularFile(keyFile, text))
        return false;
    const QByteArray wanted = kind == PassPhraseKind::MainConfig ? QByteArrayLiteral("main") : QByteArrayLiteral("cloud");
    qsizetype pos = 0;
    while (pos < text.size() && phrase.isEmpty()) {
        qsizetype end = text.indexOf('\n', pos);
        if (end < 0)
            end = text.size();
        const qsizetype eq = text.indexOf('=', pos);
        if (eq > pos && eq < end && text.mid(pos, eq - pos).trimmed() == wanted) {
            qsizetype from = eq + 1, to = end;
            while (from < to && std::isspace(static_cast<unsigned char>(text.at(from))))
                ++from;
            while (to > from && std::isspace(static_cast<unsigned char>(text.at(to - 1))))
                --to;
            phrase = QByteArray(text.constData() + from, to - from);
        }
        pos = end + 1;
    }
    SecureWipe(text);
    return !phrase.isEmpty();
}

QByteArray mainConfigPassPhrase()
{
    QByteArray phrase;
    ReadPassPhrase(PassPhraseKind::MainConfig, dataRoot(), phrase);
    return phrase;
}

QByteArray cloudConfigPassPhrase()
{
    QByteArray phrase;
    ReadPassPhrase(PassPhraseKind::CloudConfig, dataRoot(), phrase);
    return phrase;
}

QByteArray newPassPhrase(PassPhraseKind kind)
{
    const QByteArray alphabet = kind == PassPhraseKind::MainConfig
        ? QByteArrayLiteral("abcdefghijklmnopqrstuvwxyz0123456789")
        : QByteArrayLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789!+?");
    const int length = kind == PassPhraseKind::MainConfig ? 32 : 40;
    QByteArray phrase(length, Qt::Uninitialized);
    QRandomGenerator *rng = QRandomGenerator::system();
    for (int i = 0; i < length; ++i)
        phrase[i] = alphabet.at(int(rng->bounded(quint32(alphabet.size()))));
    return phrase;
}

bool WriteKeyFile(const QString &path, const QByteArray &mainPhrase, const QByteArray &cloudPhrase)
{
    if (mainPhrase.isEmpty() || mainPhrase.contains('\n') || cloudPhrase.contains('\n'))
        return false;
    QByteArray text = "main=" + mainPhrase + "\ncloud=" + cloudPhrase + "\n";
    const QByteArray target = QFile::encodeName(path);
    const QByteArray temp = target + ".tmp" + QByteArray::number(QRandomGenerator::system()->generate(), 16);
    const int fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        SecureWipe(text);
        return false;
    }
    bool ok = ::fchmod(fd, 0600) == 0;
    for (qsizetype done = 0; ok && done < text.size();) {
        const ssize_t n = ::write(fd, text.constData() + done, size_t(text.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        ok = n > 0;
        done += n > 0 ? n : 0;
    }
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    SecureWipe(text);
    if (ok)
        ok = ::rename(temp.constData(), target.constData()) == 0;
    if (!ok)
        ::unlink(temp.constData());
    return ok;
}

} // namespace qv

bool DecryptFile(const QString &source, const QByteArray &passPhrase, QByteArray &output)
{
    qv::SecureWipe(output);
    if (!qv::ReadRegularFile(source, output))
        return false;
    if (!qv::Rc4Md5Crypt(passPhrase, output)) {
        qv::SecureWipe(output);
        return false;
    }
    return true;
}

bool EncryptFile(const QString &source, const QString &target, const QByteArray &passPhrase)
{
    QByteArray data;
    if (!qv::ReadRegularFile(source, data) || !qv::Rc4Md5Crypt(passPhrase, data))
        return false;
    QSaveFile out(target);
    // Flushed before the commit: a write the disk takes only in part sets no
    // error the commit would see, and a cut file would replace the whole one.
    const bool written = out.open(QIODevice::WriteOnly) && out.write(data) == data.size() && out.flush();
    qv::SecureWipe(data);
    if (!written) {
        if (out.isOpen()) {
            out.cancelWriting();
            out.commit();
        }
        return false;
    }
    return out.commit();
}
