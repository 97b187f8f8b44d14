#include "platform/FileCipher.h"

#include "platform/Settings.h"

#include <QFile>
#include <QSaveFile>
#include <cstring>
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

QByteArray defaultMainConfigPassPhrase()
{
    return QByteArrayLiteral("k3v9m2x7q1b8n4c6h5j0w2r7t4y9p1s8");
}

QByteArray defaultCloudConfigPassPhrase()
{
    return QByteArrayLiteral("Tq7!Vx2+Mb9?Kc4hJn6wRz1tYp8sDf3gLk0aE!+?");
}

QByteArray mainConfigPassPhrase()
{
    return GetProfileString(QStringLiteral("Security"), QStringLiteral("ConfigPassPhrase"),
                            QString::fromLatin1(defaultMainConfigPassPhrase()))
        .toLatin1();
}

QByteArray cloudConfigPassPhrase()
{
    return GetProfileString(QStringLiteral("Security"), QStringLiteral("CloudPassPhrase"),
                            QString::fromLatin1(defaultCloudConfigPassPhrase()))
        .toLatin1();
}

} // namespace qv

bool DecryptFile(const QString &source, const QByteArray &passPhrase, QByteArray &output)
{
    qv::SecureWipe(output);
    QFile file(source);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    qv::Rc4 rc4(passPhrase);
    if (!rc4.ok())
        return false;
    output.reserve(qsizetype(qMax<qint64>(file.size(), 0)));  // no copies left behind by growing
    QByteArray block(qv::BlockSize, Qt::Uninitialized);
    for (;;) {
        const qint64 n = file.read(block.data(), qv::BlockSize);
        if (n < 0 || !rc4.process(block.data(), n)) {
            qv::SecureWipe(block);
            qv::SecureWipe(output);
            return false;
        }
        output.append(block.constData(), n);
        if (n < qv::BlockSize)
            break;
    }
    qv::SecureWipe(block);
    return true;
}

bool EncryptFile(const QString &source, const QString &target, const QByteArray &passPhrase)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    QByteArray data = in.readAll();
    if (in.error() != QFileDevice::NoError || !qv::Rc4Md5Crypt(passPhrase, data))
        return false;
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly) || out.write(data) != data.size())
        return false;
    return out.commit();
}
