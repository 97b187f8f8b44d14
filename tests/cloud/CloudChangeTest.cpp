// Uploads that write several rows and blobs, with a write of the storage
// failing in the middle: every failing write in turn, the upload says it
// failed and the cloud reads back exactly as before (every row of the
// company's tables, the blobs the upload touches); past the last write the
// upload goes through.

#include "StorageEmulator.h"

#include "cloud/CloudManager.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

using qv::test::StorageEmulator;

// A folder of the run's own scratch folder, never the shared temporary one.
QString scratchFolder()
{
    const QString work = qEnvironmentVariable("QUARVELO_WORK");
    QDir().mkpath(work);
    return work + QStringLiteral("/cloudchange-XXXXXX");
}

const QStringList kTables{QStringLiteral("APPLICATIONS"), QStringLiteral("BRANCHES"),   QStringLiteral("CURRENCY"),
                          QStringLiteral("DEALERS"),      QStringLiteral("MESSAGES"),   QStringLiteral("REMOTEOFFERCTA"),
                          QStringLiteral("USERS"),        QStringLiteral("STATUSIDREMOTEOFFER")};

class CloudChangeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid()) << dir.errorString().toStdString();
        ASSERT_TRUE(emu.running());
        cloud.InitializeAccount(emu.account());
        ASSERT_TRUE(cloud.IsAvailable()) << cloud.ErrorText().toStdString();
        ASSERT_TRUE(cloud.SelectCompany(1));
    }
    void TearDown() override { qv::cloud::FailNthWriteRequest(0); }

    QString file(const QString &name, const QByteArray &data)
    {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(data);
        return f.fileName();
    }
    // Every entity of the tables and the named blobs, as a reader finds them.
    QStringList cloudState(const QList<QPair<QString, QString>> &blobs)
    {
        QStringList out;
        qv::cloud::Table t;
        t.SetAccount(emu.account());
        for (const QString &table : kTables) {
            t.SetTable(table);
            t.Config(QStringLiteral("QueryString=$filter=PartitionKey%20ne%20'-'"));
            EXPECT_EQ(t.QueryEntities(), 0) << table.toStdString() << ' ' << t.LastError().toStdString();
            for (int i = 0; i < t.EntityCount(); ++i) {
                t.SetEntityIndex(i);
                QStringList props;
                for (int p = 0; p < t.PropertyCount(); ++p)
                    props << QStringLiteral("%1:%2=%3").arg(t.PropertyName(p)).arg(t.PropertyType(p)).arg(t.PropertyValue(p));
                props.sort();
                out << QStringLiteral("%1/%2/%3 %4").arg(table, t.PartitionKey(), t.RowKey(), props.join(QLatin1Char(' ')));
            }
        }
        qv::cloud::Blob b;
        b.SetAccount(emu.account());
        for (const auto &[container, name] : blobs) {
            b.SetContainer(container);
            QByteArray data;
            const int code = b.GetBlobData(name, data);
            out << QStringLiteral("blob %1/%2: %3")
                       .arg(container, name, code == 0 ? QString::fromLatin1(data.toHex()) : QStringLiteral("missing %1").arg(code));
        }
        return out;
    }
    // The upload with its 1st, 2nd, ... write failing: each time false, an
    // error text and the cloud as before; then it goes through. Gives the
    // number of writes of the upload that went through.
    int failEveryWrite(const std::function<bool()> &upload, const QList<QPair<QString, QString>> &blobs)
    {
        for (int n = 1; n < 40; ++n) {
            const QStringList before = cloudState(blobs);
            qv::cloud::FailNthWriteRequest(n);
            qv::cloud::WriteRequestCount();
            const bool ok = upload();
            const int writes = qv::cloud::WriteRequestCount();
            qv::cloud::FailNthWriteRequest(0);
            if (ok) {
                EXPECT_LT(writes, n) << "a failed write was taken for a success";
                EXPECT_NE(cloudState(blobs), before) << "the upload changed nothing";
                return n - 1;
            }
            EXPECT_FALSE(cloud.ErrorText().isEmpty()) << "write " << n;
            EXPECT_EQ(cloudState(blobs), before) << "write " << n << " failed: " << cloud.ErrorText().toStdString();
        }
        ADD_FAILURE() << "the upload never went through";
        return 0;
    }
    CRemoteOfferInfo project(const QString &reference)
    {
        CRemoteOfferInfo r;
        r.agency = QStringLiteral("0001");
        r.userId = 1;
        r.year = 2026;
        r.number = 48;
        r.offerId = 77;
        r.reference = reference;
        r.customer = QStringLiteral("Molvera");
        r.offerDate = QDateTime(QDate(2026, 3, 5), QTime(14, 7, 9));
        r.total = 1234.5;
        r.units = 2;
        return r;
    }

    StorageEmulator emu;
    CCloudManager cloud;
    QTemporaryDir dir{scratchFolder()};
};

// A new project (archive and entity), then the same project again with
// another archive and reference: a failure takes back the new archive or
// puts back the previous one with the previous entity.
TEST_F(CloudChangeTest, ARemoteProjectGoesUpWithItsArchiveOrNotAtAll)
{
    const QString rowKey = CCloudManager::RemoteRowKey(QStringLiteral("0001"), 1, 2026, 48, 77);
    const QList<QPair<QString, QString>> blobs{{QStringLiteral("txp00001"), rowKey}};
    const QString first = file(QStringLiteral("first.zip"), "first archive");
    EXPECT_GE(failEveryWrite([&] { return cloud.SaveRemoteOffer(project(QStringLiteral("A")), first); }, blobs), 2);
    const QString second = file(QStringLiteral("second.zip"), "second archive, longer");
    EXPECT_GE(failEveryWrite([&] { return cloud.SaveRemoteOffer(project(QStringLiteral("B")), second); }, blobs), 2);
    const QStringList state = cloudState(blobs);
    EXPECT_TRUE(state.last().endsWith(QString::fromLatin1(QByteArray("second archive, longer").toHex())));
}

// Currencies and the currency-table version as one change: rows that
// exist and a new one, then the version.
TEST_F(CloudChangeTest, CurrenciesAndTheirVersionGoUpTogether)
{
    QList<infoValuta> rows;
    for (const auto &[id, sigla, rate] : {std::tuple{12, "USD", 1.21}, std::tuple{13, "CHF", 1.33}, std::tuple{16, "SEK", 0.09}}) {
        infoValuta v;
        v.id = id;
        v.key = QStringLiteral("%1").arg(id, 5, 10, QLatin1Char('0'));
        v.sigla = QLatin1String(sigla);
        v.nome = QLatin1String(sigla);
        v.cambio = rate;
        rows << v;
    }
    ReleaseRecord release;
    ASSERT_GT(cloud.ReadApplicationInfo(1, release), 0) << cloud.ErrorText().toStdString();
    ASSERT_EQ(release.currencyVersion, 2);
    release.currencyVersion += 1;
    const auto upload = [&] {
        CCloudManager::Change change(cloud);
        for (const infoValuta &v : rows)
            if (!cloud.UploadCurrencies(v))
                return change.Done(false);
        return change.Done(cloud.UpdateCurrencyVersion(1, release));
    };
    EXPECT_EQ(failEveryWrite(upload, {}), 4);
    infoValuta sek;
    ASSERT_TRUE(cloud.ReadCurrencyEntity(QStringLiteral("00016"), sek, false));
    EXPECT_DOUBLE_EQ(sek.cambio, 0.09);
}

// A message that replaces an earlier one, with an attachment that replaces
// the earlier attachment.
TEST_F(CloudChangeTest, AMessageGoesUpWithItsAttachmentOrNotAtAll)
{
    CloudMessage earlier;
    earlier.agency = QStringLiteral("0001");
    earlier.userId = 7;
    earlier.header = QStringLiteral("Listino");
    earlier.text = QStringLiteral("in vigore dal 1 marzo");
    ASSERT_TRUE(cloud.SendMessage(earlier, file(QStringLiteral("old.pdf"), "old attachment"))) << cloud.ErrorText().toStdString();
    const QList<QPair<QString, QString>> blobs{{QStringLiteral("messages"), earlier.rowKey}};
    const QString attachment = file(QStringLiteral("new.pdf"), "new attachment");
    EXPECT_GE(failEveryWrite(
                  [&] {
                      CloudMessage m = earlier;
                      m.rowKey.clear();
                      m.header = QStringLiteral("Listino nuovo");
                      return cloud.SendMessage(m, attachment);
                  },
                  blobs),
              2);
}

// A branch written whole in one request: a failure leaves no empty row.
TEST_F(CloudChangeTest, ANewBranchIsNeverFoundEmpty)
{
    CBranchInfo branch;
    branch.agency = QStringLiteral("0007");
    branch.company = 1;
    branch.cliente = QStringLiteral("Agenzia Sud");
    branch.kFactor = 1.1;
    EXPECT_EQ(failEveryWrite([&] { return cloud.UploadBranches(branch, false, false); }, {}), 1);
}

} // namespace
