// Enciphers a configuration file of an installation with the installation's
// own pass phrase: qv-cipher main|cloud <installation folder> <source> <target>.
// The pass phrases live in the installation's key file; when it has none, new
// random ones are made and the key file is written (mode 0600).

#include "platform/FileCipher.h"

#include <QString>
#include <cstdio>
#include <cstring>

int main(int argc, char **argv)
{
    if (argc != 5 || (std::strcmp(argv[1], "main") != 0 && std::strcmp(argv[1], "cloud") != 0)) {
        std::fprintf(stderr, "usage: qv-cipher main|cloud <installation folder> <source> <target>\n");
        return 2;
    }
    // The key file is the installation's; a phrase in the builder's environment is not used.
    qunsetenv(qv::passPhraseVariable(qv::PassPhraseKind::MainConfig).toLatin1().constData());
    qunsetenv(qv::passPhraseVariable(qv::PassPhraseKind::CloudConfig).toLatin1().constData());
    const QString installation = QString::fromLocal8Bit(argv[2]);
    QByteArray mainPhrase, cloudPhrase;
    const bool haveMain = qv::ReadPassPhrase(qv::PassPhraseKind::MainConfig, installation, mainPhrase);
    const bool haveCloud = qv::ReadPassPhrase(qv::PassPhraseKind::CloudConfig, installation, cloudPhrase);
    if (!haveMain || !haveCloud) {
        if (!haveMain)
            mainPhrase = qv::newPassPhrase(qv::PassPhraseKind::MainConfig);
        if (!haveCloud)
            cloudPhrase = qv::newPassPhrase(qv::PassPhraseKind::CloudConfig);
        if (!qv::WriteKeyFile(qv::keyFilePath(installation), mainPhrase, cloudPhrase)) {
            std::fprintf(stderr, "qv-cipher: cannot write the key file in %s\n", argv[2]);
            return 1;
        }
    }
    const QByteArray &phrase = std::strcmp(argv[1], "main") == 0 ? mainPhrase : cloudPhrase;
    const bool ok = EncryptFile(QString::fromLocal8Bit(argv[3]), QString::fromLocal8Bit(argv[4]), phrase);
    qv::SecureWipe(mainPhrase);
    qv::SecureWipe(cloudPhrase);
    if (!ok) {
        std::fprintf(stderr, "qv-cipher: cannot encipher %s\n", argv[3]);
        return 1;
    }
    return 0;
}
