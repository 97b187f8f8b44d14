#pragma once
// The cipher of the installation's configuration files: RC4 over the whole
// file, keyed with the 128-bit MD5 hash of a pass phrase (no salt, no header,
// no padding). Deciphered text stays in memory only.

#include <QByteArray>
#include <QString>

namespace qv {

// Enciphers or deciphers (RC4 is its own inverse) a buffer in place, in
// blocks of 1,000 bytes as the file reader does. False when a crypto step fails.
bool Rc4Md5Crypt(const QByteArray &passPhrase, QByteArray &data);

// Overwrites a buffer with zeros and empties it.
void SecureWipe(QByteArray &data);

// The pass phrases of the two enciphered files belong to the installation:
// the environment variable QUARVELO_CONFIG_PASSPHRASE (QUARVELO_CLOUD_PASSPHRASE
// for the cloud file) or else the key file "quarvelo.key" in the installation
// folder, lines "main=<phrase>" and "cloud=<phrase>", readable by its owner only.
enum class PassPhraseKind { MainConfig, CloudConfig };

// The key file of an installation folder.
QString keyFilePath(const QString &installation);
// The environment variable that gives a pass phrase.
QString passPhraseVariable(PassPhraseKind kind);

// Finds the pass phrase of a kind for an installation. False when neither the
// environment nor the key file gives one; `lookedAt` then names both places.
// The caller registers a phrase it uses with the secret masking (core/Secrets.h).
bool ReadPassPhrase(PassPhraseKind kind, const QString &installation, QByteArray &phrase, QString *lookedAt = nullptr);
// The pass phrases of the data root's installation ("" when there is none).
QByteArray mainConfigPassPhrase();
QByteArray cloudConfigPassPhrase();

// A new random pass phrase of the kind's form: 32 lower-case letters and
// digits (main), 40 letters, digits and "!+?" (cloud).
QByteArray newPassPhrase(PassPhraseKind kind);
// Writes a key file with both phrases, created readable and writable by its
// owner only (mode 0600) and replaced as a whole. False on any failure.
bool WriteKeyFile(const QString &path, const QByteArray &mainPhrase, const QByteArray &cloudPhrase);

// Reads a whole file that must be a regular file (never a directory, a FIFO or
// a device, which are refused without waiting on them). False with the reason.
bool ReadRegularFile(const QString &path, QByteArray &data, QString *error = nullptr);

} // namespace qv

// Deciphers a whole file into output. False when the file is not a regular
// file, cannot be opened or read, or a crypto step fails; output is then
// empty. An empty file gives an empty output and true.
bool DecryptFile(const QString &source, const QByteArray &passPhrase, QByteArray &output);

// Enciphers a readable file into target (used by the build for the sample
// installation). False on any failure; no partial target is left.
bool EncryptFile(const QString &source, const QString &target, const QByteArray &passPhrase);
