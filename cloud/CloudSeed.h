#pragma once
// Loads a cloud seed (tables, containers and entities of a JSON file) into a
// storage account, and writes an installation's enciphered cloud
// configuration. Used by the project's tool qv-cloudseed and by the tests;
// the program itself creates no table or container.

#include "cloud/StorageClient.h"

#include <QString>

namespace qv::cloud {

// Tables and containers that exist already are kept; entities are written
// whole (created when missing). False with the reason.
bool LoadCloudSeed(const QString &seedFile, const StorageAccount &account, QString *error);

// Writes "azure.cfg" into the installation folder (line 1 the account, line
// 2 the key, line 3 the endpoints; lines 4 to 6 the same of a second account
// when one is given), enciphered with the installation's cloud pass phrase.
// The key exists in clear only in memory.
bool WriteCloudConfiguration(const QString &installation, const StorageAccount &account, QString *error,
                             const StorageAccount *second = nullptr);

// Reads the account name (line 1) and the endpoints (line 3) of a
// configuration template; its second line is not a key and is not read.
bool ReadCloudTemplate(const QString &file, StorageAccount &account);

} // namespace qv::cloud
