// Enciphers a readable configuration file of the sample installation with the
// installation's default pass phrase: qv-cipher main|cloud <source> <target>.

#include "platform/FileCipher.h"

#include <QString>
#include <cstdio>
#include <cstring>

int main(int argc, char **argv)
{
    if (argc != 4 || (std::strcmp(argv[1], "main") != 0 && std::strcmp(argv[1], "cloud") != 0)) {
        std::fprintf(stderr, "usage: qv-cipher main|cloud <source> <target>\n");
        return 2;
    }
    const QByteArray phrase = std::strcmp(argv[1], "main") == 0 ? qv::defaultMainConfigPassPhrase()
                                                                 : qv::defaultCloudConfigPassPhrase();
    if (!EncryptFile(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]), phrase)) {
        std::fprintf(stderr, "qv-cipher: cannot encipher %s\n", argv[2]);
        return 1;
    }
    return 0;
}
