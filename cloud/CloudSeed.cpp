/*
 * Fills a storage account from a JSON description, writes account settings out as an enciphered
 * file, and reads them from a plain template. Loading goes through tables, then containers, then
 * entities, since an entity needs its table to exist. One SeedTable carries the account and the
 * current table from call to call, so its calls depend on their order. Loading and writing stop at
 * the first failure and hand the reason to the optional error string; what was already created in
 * the storage stays there.
 */
#include "cloud/CloudSeed.h"

#include "platform/FileCipher.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QTemporaryDir>

namespace qv::cloud {

namespace {
// A table client that only seeds.
class SeedTable : public Table {};
} // namespace

bool LoadCloudSeed(const QString &seedFile, const StorageAccount &account, QString *error)
{
    auto failed = [error](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    QByteArray text;
    if (!qv::ReadRegularFile(seedFile, text))
        return failed(QStringLiteral("cannot read %1").arg(seedFile));
    QJsonParseError parse{};
    const QJsonObject seed = QJsonDocument::fromJson(text, &parse).object();
    if (parse.error != QJsonParseError::NoError)
        return failed(parse.errorString());
    SeedTable table;
    table.SetAccount(account);
    // A missing section reads as an empty array, so a seed may hold tables alone.
    for (const QJsonValue &t : seed.value(QStringLiteral("tables")).toArray()) {
        const int code = table.CreateTable(t.toString());
        // 409 is HTTP's conflict, here a table that exists already. Accepting it lets the same
        // seed run again, for instance after a run that stopped half way.
        if (code != 0 && code != 409)
            return failed(QStringLiteral("table %1: %2").arg(t.toString(), table.LastError()));
    }
    Blob blob;
    blob.SetAccount(account);
    for (const QJsonValue &c : seed.value(QStringLiteral("containers")).toArray()) {
        const int code = blob.CreateContainer(c.toString());
        if (code != 0 && code != 409)
            return failed(QStringLiteral("container %1: %2").arg(c.toString(), blob.LastError()));
    }
    const QJsonObject entities = seed.value(QStringLiteral("entities")).toObject();
    for (auto it = entities.begin(); it != entities.end(); ++it) {
        table.SetTable(it.key());
        for (const QJsonValue &v : it.value().toArray()) {
            const QJsonObject o = v.toObject();
            const QString pk = o.value(QStringLiteral("PartitionKey")).toString();
            const QString rk = o.value(QStringLiteral("RowKey")).toString();
            int code = table.GetEntity(pk, rk);
            // Only 404 leads to an insert, whose result replaces code; the test below therefore
            // catches a failed insert as well as a lookup that failed for another reason. Past it
            // the entity exists, and UpdateEntity can write its properties.
            if (code == 404)
                code = table.InsertEntity(pk, rk);
            if (code != 0)
                return failed(QStringLiteral("%1 %2: %3").arg(it.key(), rk, table.LastError()));
            for (auto p = o.begin(); p != o.end(); ++p) {
                // Both keys already went to GetEntity and InsertEntity, so they are not added
                // again as properties.
                if (p.key() == QLatin1String("PartitionKey") || p.key() == QLatin1String("RowKey"))
                    continue;
                if (p.value().isDouble())
                    table.AddProperty(p.key(), 5, QString::number(p.value().toInt()));
                else
                    table.AddProperty(p.key(), 7, p.value().toString());
            }
            if (table.UpdateEntity() != 0)
                return failed(QStringLiteral("%1 %2: %3").arg(it.key(), rk, table.LastError()));
        }
    }
    return true;
}

bool WriteCloudConfiguration(const QString &installation, const StorageAccount &account, QString *error,
                             const StorageAccount *second)
{
    auto failed = [error](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    QByteArray phrase;
    if (!qv::ReadPassPhrase(qv::PassPhraseKind::CloudConfig, installation, phrase))
        return failed(QStringLiteral("no cloud pass phrase for %1").arg(installation));
    // The order of the lines is the format: name, key, endpoints, each ended by a newline.
    // ReadCloudTemplate counts on the same places for name and endpoints.
    QByteArray plain = account.name.toUtf8() + '\n' + account.key + '\n' + "TableEndpoint=" + account.tableEndpoint.toUtf8()
                       + ";BlobEndpoint=" + account.blobEndpoint.toUtf8() + '\n';
    if (second)
        plain += second->name.toUtf8() + '\n' + second->key + '\n' + "TableEndpoint=" + second->tableEndpoint.toUtf8()
                 + ";BlobEndpoint=" + second->blobEndpoint.toUtf8() + '\n';
    // Enciphered in memory, then written whole.
    const bool ciphered = qv::Rc4Md5Crypt(phrase, plain);
    // Wiped before the result is tested, so that the failure path leaves no pass phrase behind
    // either.
    qv::SecureWipe(phrase);
    if (!ciphered) {
        qv::SecureWipe(plain);
        return failed(QStringLiteral("cannot encipher"));
    }
    QSaveFile out(QDir(installation).filePath(QStringLiteral("azure.cfg")));
    // Flushed before the commit: a cut file must not replace the whole one.
    const bool ok = out.open(QIODevice::WriteOnly) && out.write(plain) == plain.size() && out.flush() && out.commit();
    // Still open here means that the write or the flush failed and commit never ran. After
    // cancelWriting, commit drops the temporary file and an existing azure.cfg stays as it was.
    if (!ok && out.isOpen()) {
        out.cancelWriting();
        out.commit();
    }
    qv::SecureWipe(plain);
    return ok ? true : failed(QStringLiteral("cannot write azure.cfg"));
}

bool ReadCloudTemplate(const QString &file, StorageAccount &account)
{
    QByteArray text;
    if (!qv::ReadRegularFile(file, text))
        return false;
    const QList<QByteArray> lines = text.split('\n');
    // value() gives an empty array for a line that is not there, so a short file needs no check of
    // its length. Success rests on the name alone, and account may be changed even when the result
    // is false.
    account.name = QString::fromUtf8(lines.value(0).trimmed());
    ParseEndpoints(QString::fromUtf8(lines.value(2).trimmed()), account);
    return !account.name.isEmpty();
}

} // namespace qv::cloud
