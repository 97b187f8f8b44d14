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

// The pass phrases of the two enciphered files: installation settings
// (Settings section "Security"), never logged; the defaults are the installation's.
QByteArray defaultMainConfigPassPhrase();
QByteArray defaultCloudConfigPassPhrase();
QByteArray mainConfigPassPhrase();
QByteArray cloudConfigPassPhrase();

} // namespace qv

// Deciphers a whole file into output. False when the file cannot be opened or
// read or a crypto step fails; output is then empty. An empty file gives an
// empty output and true.
bool DecryptFile(const QString &source, const QByteArray &passPhrase, QByteArray &output);

// Enciphers a readable file into target (used by the build for the sample
// installation). False on any failure; no partial target is left.
bool EncryptFile(const QString &source, const QString &target, const QByteArray &passPhrase);
