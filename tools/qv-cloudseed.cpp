// Prepares a local storage emulator for the program:
//   qv-cloudseed seed <configuration template> <seed file>
//       creates the seed's tables and containers and writes its entities;
//   qv-cloudseed config <configuration template> <installation folder>
//       writes the installation's enciphered "azure.cfg".
// The account and the endpoints come from the template; the account key only
// from the environment variable QUARVELO_STORAGE_KEY (never from the command
// line, never written in clear).

#include "cloud/CloudSeed.h"
#include "platform/FileCipher.h"

#include <QCoreApplication>
#include <cstdio>
#include <cstring>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 4 || (std::strcmp(argv[1], "seed") != 0 && std::strcmp(argv[1], "config") != 0)) {
        std::fprintf(stderr, "usage: qv-cloudseed seed <template> <seed.json> | config <template> <installation>\n"
                             "       the account key is read from QUARVELO_STORAGE_KEY\n");
        return 2;
    }
    qv::cloud::StorageAccount account;
    if (!qv::cloud::ReadCloudTemplate(QString::fromLocal8Bit(argv[2]), account)) {
        std::fprintf(stderr, "qv-cloudseed: cannot read the template %s\n", argv[2]);
        return 1;
    }
    account.key = qgetenv("QUARVELO_STORAGE_KEY").trimmed();
    if (account.key.isEmpty()) {
        std::fprintf(stderr, "qv-cloudseed: QUARVELO_STORAGE_KEY is not set\n");
        return 1;
    }
    QString error;
    const bool ok = std::strcmp(argv[1], "seed") == 0
                        ? qv::cloud::LoadCloudSeed(QString::fromLocal8Bit(argv[3]), account, &error)
                        : qv::cloud::WriteCloudConfiguration(QString::fromLocal8Bit(argv[3]), account, &error);
    qv::SecureWipe(account.key);
    if (!ok) {
        std::fprintf(stderr, "qv-cloudseed: %s\n", qPrintable(error));
        return 1;
    }
    return 0;
}
