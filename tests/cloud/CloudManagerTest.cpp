// The cloud manager on the local storage emulator: availability, company,
// user records, messages, company users and master data.

#include "StorageEmulator.h"

#include "cloud/CloudManager.h"
#include "core/Options.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <thread>

namespace {

using qv::cloud::StorageAccount;
using qv::test::StorageEmulator;

// A manager of its own on the seeded emulator, company 1 selected.
class CloudManagerTest : public ::testing::Test {
protected:
    // The order matters: the account must be set before availability can be asked, and the company
    // is selected last. A failed ASSERT here makes GoogleTest skip the test body, so no test runs
    // against a storage that did not start.
    void SetUp() override
    {
        ASSERT_TRUE(emu.running());
        cloud.InitializeAccount(emu.account());
        ASSERT_TRUE(cloud.IsAvailable()) << cloud.ErrorText().toStdString();
        ASSERT_TRUE(cloud.SelectCompany(1));
    }
    // A property of an entity as the storage holds it ("" when absent).
    QString stored(const QString &table, const QString &pk, const QString &rk, const QString &name)
    {
        // A client separate from the manager's, so the check reads the storage itself and not
        // something the manager still holds. A missing entity gives "<missing>" and a missing
        // property gives "", so a test can tell the two apart.
        qv::cloud::Table t;
        t.SetAccount(emu.account());
        t.SetTable(table);
        if (t.GetEntity(pk, rk) != 0)
            return QStringLiteral("<missing>");
        for (int i = 0; i < t.PropertyCount(); ++i)
            if (t.PropertyName(i) == name)
                return t.PropertyValue(i);
        return {};
    }

    // Declared before the manager, and so destroyed after it: the emulator outlives the manager
    // that talks to it.
    StorageEmulator emu;
    CCloudManager cloud;
};

TEST_F(CloudManagerTest, CompanySelectsPartitionAndContainer)
{
    // The key is the company code padded with zeros to five digits, and the container is "txp"
    // followed by that key: 42 gives "00042" and "txp00042".
    for (const auto &[code, key, container] : {std::tuple{42, "00042", "txp00042"}, std::tuple{177, "00177", "txp00177"}}) {
        EXPECT_TRUE(cloud.SelectCompany(code));
        EXPECT_EQ(cloud.CompanyKey(), QLatin1String(key));
        EXPECT_EQ(cloud.ContainerName(), QLatin1String(container));
    }
    // An empty company key: the blob upload refuses without a text.
    CCloudManager none;
    none.InitializeAccount(emu.account());
    QTemporaryDir dir;
    QFile f(dir.filePath(QStringLiteral("a.bin")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("data");
    f.close();
    // No company was selected on this manager, so the upload answers false with an empty
    // ErrorText. A caller that looks at the text alone would take this refusal for a success; the
    // return value has to be checked.
    EXPECT_FALSE(none.UploadBlob(f.fileName(), QStringLiteral("a"), QStringLiteral("messages")));
    EXPECT_TRUE(none.ErrorText().isEmpty());
    // The company's upload and a download (which needs no company) give the file back.
    EXPECT_TRUE(cloud.UploadBlob(f.fileName(), QStringLiteral("a"), QStringLiteral("messages"))) << cloud.ErrorText().toStdString();
    const QString back = dir.filePath(QStringLiteral("b.bin"));
    EXPECT_TRUE(none.DownloadBlob(back, QStringLiteral("a"), QStringLiteral("messages"))) << none.ErrorText().toStdString();
    QFile b(back);
    ASSERT_TRUE(b.open(QIODevice::ReadOnly));
    EXPECT_EQ(b.readAll(), QByteArray("data"));
    // Unlike the refusal above, this request reaches the storage, so the text carries the
    // storage's own message about the missing blob.
    EXPECT_FALSE(none.DownloadBlob(back, QStringLiteral("gone"), QStringLiteral("messages")));
    EXPECT_TRUE(none.ErrorText().contains(QLatin1String("The specified blob does not exist"))) << none.ErrorText().toStdString();
}

// Only the table REMOTEOFFERCTA, with that exact name, makes the storage available.
TEST(CloudAvailabilityTest, OnlyTheRemoteOfferTableMakesTheStorageAvailable)
{
    StorageEmulator emu(false);
    ASSERT_TRUE(emu.running());
    qv::cloud::Table admin;
    admin.SetAccount(emu.account());
    // Two near misses on purpose: a longer name that begins with the right one, and the right one
    // in small letters. A comparison by prefix or without regard to case would take one of them
    // for the real table.
    ASSERT_EQ(admin.CreateTable(QStringLiteral("REMOTEOFFERCTA2")), 0) << admin.LastError().toStdString();
    ASSERT_EQ(admin.CreateTable(QStringLiteral("remoteoffercta")), 0) << admin.LastError().toStdString();
    CCloudManager cloud;
    cloud.InitializeAccount(emu.account());
    cloud.SelectCompany(1);
    EXPECT_FALSE(cloud.IsAvailable());
    // While the storage is unavailable a listing answers -1, not 0, so it cannot be mistaken for
    // an empty list. Calls that return bool answer false, and both kinds leave "no Table" as the
    // text.
    EXPECT_EQ(cloud.ListCurrencies(), -1);
    EXPECT_EQ(cloud.ErrorText(), QStringLiteral("no Table"));
    CBranchInfo branch;
    EXPECT_FALSE(cloud.UploadBranches(branch, false, false));
    EXPECT_EQ(cloud.ErrorText(), QStringLiteral("no Table"));
    // Once the table exists, a listing finds it (table names are the same
    // whatever their case: the other spelling goes first).
    ASSERT_EQ(admin.DeleteTable(QStringLiteral("remoteoffercta")), 0) << admin.LastError().toStdString();
    ASSERT_EQ(admin.CreateTable(QStringLiteral("REMOTEOFFERCTA")), 0) << admin.LastError().toStdString();
    // Availability follows the listing of the tables, so the listing is asked again after the
    // table is created; 0 means that it succeeded.
    EXPECT_EQ(cloud.RefreshTables(), 0);
    EXPECT_TRUE(cloud.IsAvailable());
    cloud.ResetAvailability(1);
    EXPECT_TRUE(cloud.IsAvailable());
    // Zero turns availability off although the table still exists, and the currency read below is
    // refused with "no Table" just as if it did not.
    cloud.ResetAvailability(0);
    EXPECT_FALSE(cloud.IsAvailable());
    infoValuta chf;
    EXPECT_FALSE(cloud.ReadCurrencyEntity(QStringLiteral("00013"), chf, false));
    EXPECT_EQ(cloud.ErrorText(), QStringLiteral("no Table"));
}

TEST_F(CloudManagerTest, BranchesReadTheirKFactorAndUsersTakeIt)
{
    // The listing returns the number of rows, and GetBranch then takes them by an index that
    // starts at zero, so a list call must come before the first GetBranch.
    ASSERT_EQ(cloud.ListBranches(), 2);
    CBranchInfo first, second;
    ASSERT_TRUE(cloud.GetBranch(0, first));
    ASSERT_TRUE(cloud.GetBranch(1, second));
    EXPECT_EQ(first.cliente, QStringLiteral("Molvera sede"));
    EXPECT_EQ(first.agency, QStringLiteral("0001"));
    EXPECT_EQ(first.company, 1);
    EXPECT_DOUBLE_EQ(first.kFactor, 1.25);
    EXPECT_DOUBLE_EQ(second.kFactor, 1.3);
    // A new branch is written whole; one without "KFactor" reads 4.0.
    CBranchInfo mine;
    mine.agency = QStringLiteral("0003");
    mine.company = 1;
    mine.cliente = QStringLiteral("R&D Sud");
    mine.citta = QStringLiteral("Bari");
    mine.distributorId = 7;
    mine.kFactor = 2.5;
    ASSERT_TRUE(cloud.UploadBranches(mine, false, false)) << cloud.ErrorText().toStdString();
    // The upload writes the escaped name back into the caller's record, so afterwards the record
    // no longer holds the text as it was typed. The test sets the name anew before it uploads the
    // record again.
    EXPECT_EQ(mine.cliente, QStringLiteral("R&amp;D Sud"));
    // The row key is the agency followed by the company in five digits: "0003" and 1 give
    // "000300001". The K factor is stored as text with three decimals, so 2.5 becomes "2.500".
    EXPECT_EQ(stored(QStringLiteral("BRANCHES"), QStringLiteral("00001"), QStringLiteral("000300001"), QStringLiteral("KFactor")),
              QStringLiteral("2.500"));
    // An existing branch with both flags off keeps its distributor and K factor.
    mine.cliente = QStringLiteral("Sud");
    // Both values differ from the stored 7 and 2.5, so an upload that overwrote them would show in
    // the read below.
    mine.distributorId = 9;
    mine.kFactor = 9.0;
    ASSERT_TRUE(cloud.UploadBranches(mine, false, false));
    CBranchInfo read;
    ASSERT_TRUE(cloud.ReadBranchEntity(QStringLiteral("000300001"), read, false));
    EXPECT_EQ(read.cliente, QStringLiteral("Sud"));
    EXPECT_EQ(read.distributorId, 7);
    EXPECT_DOUBLE_EQ(read.kFactor, 2.5);
    qv::cloud::Table t;
    t.SetAccount(emu.account());
    t.SetTable(QStringLiteral("BRANCHES"));
    // An entity with its two keys and no other property, written past the manager, to see what a
    // reader gets for properties that are absent.
    ASSERT_EQ(t.InsertEntity(QStringLiteral("00001"), QStringLiteral("000400001")), 0);
    ASSERT_TRUE(cloud.ReadBranchEntity(QStringLiteral("000400001"), read, false));
    EXPECT_DOUBLE_EQ(read.kFactor, 4.0);
    EXPECT_EQ(read.distributorId, 0);

    // The users of agency 0001 carry their branch's distributor and K factor;
    // those of every agency (-1) the defaults.
    ASSERT_EQ(cloud.ListUsers(QStringLiteral("0001")), 2);
    RemoteUserInfo user;
    ASSERT_TRUE(cloud.GetUser(1, user));
    EXPECT_EQ(user.userName, QStringLiteral("Verdi"));
    EXPECT_EQ(user.userId, 2);
    EXPECT_EQ(user.distributorId, 1);
    EXPECT_DOUBLE_EQ(user.kFactor, 1.25);
    EXPECT_EQ(user.lastConnect, QDateTime(QDate(1899, 1, 1), QTime(0, 0), Qt::UTC));
    ASSERT_EQ(cloud.ListUsers(QStringLiteral("-1")), 2);
    ASSERT_TRUE(cloud.GetUser(0, user));
    EXPECT_EQ(user.userName, QStringLiteral("User"));
    EXPECT_EQ(user.userLevel, 11);
    // The default K factor of a user is 10.0, not the 4.0 that a branch without the property
    // reads. The two defaults are separate and must not be merged.
    EXPECT_DOUBLE_EQ(user.kFactor, 10.0);
    // Nothing found answers false with an empty text, so the text is what tells "no such user"
    // from a failed request.
    EXPECT_FALSE(cloud.FindUserByGuid(QStringLiteral("no-such-guid"), user));
    EXPECT_TRUE(cloud.ErrorText().isEmpty());
}

TEST_F(CloudManagerTest, UserRecordFollowsConnectionsAndExits)
{
    // First connection of a new user (the manager's own job).
    ASSERT_TRUE(cloud.SelectCompanyAndUser(1, 0, QStringLiteral("0001"), 12));
    // The refresh runs on a worker thread. Wait must come before GetState and before the storage
    // is read, or the checks could run ahead of the write.
    cloud.RequestUserRefresh(1);
    cloud.Wait();
    EXPECT_EQ(cloud.GetState(), 0) << cloud.ErrorText().toStdString();
    const QString pk = QStringLiteral("00001"), rk = QStringLiteral("000100012");
    const QString users = QStringLiteral("USERS");
    EXPECT_EQ(stored(users, pk, rk, QStringLiteral("attivo")), QStringLiteral("1"));
    EXPECT_EQ(stored(users, pk, rk, QStringLiteral("connesso")), QStringLiteral("1"));
    EXPECT_EQ(stored(users, pk, rk, QStringLiteral("nomeutente")), QStringLiteral("N.A."));
    EXPECT_EQ(stored(users, pk, rk, QStringLiteral("cfgbrand")), QStringLiteral("0"));
    EXPECT_EQ(stored(users, pk, rk, QStringLiteral("brandname")), QStringLiteral("-"));
    EXPECT_FALSE(stored(users, pk, rk, QStringLiteral("lastconnect")).isEmpty());
    // The exit: disconnected, the user's name replaces "n.a.", the local
    // currency version replaces the stored one, a brand without option is 1.
    qv::cloud::Table t;
    t.SetAccount(emu.account());
    t.SetTable(users);
    // The entity is loaded first, then changed and written back. The planted values make the
    // exit's work visible: "n.a." in small letters, where the first connection wrote "N.A.", and
    // version 9, which the local 7 has to replace.
    ASSERT_EQ(t.GetEntity(pk, rk), 0);
    t.AddProperty(QStringLiteral("nomeutente"), 7, QStringLiteral("n.a."));
    t.AddProperty(QStringLiteral("VersionValuta"), 7, QStringLiteral("9"));
    ASSERT_EQ(t.UpdateEntity(), 0);
    int version = 7, level = 0;
    bool existed = false;
    // The third argument tells an exit (false) from a connection (true) and ends up in "connesso"
    // as 0 or 1. The version is passed by pointer and still holds 7 after the call.
    EXPECT_EQ(cloud.UpdateUserRecord(12, QStringLiteral("0001"), false, QStringLiteral("1.0.0.0"), &existed, QString(), &level,
                                     true, &version, QStringLiteral("Vedad"), QStringLiteral("Marca")),
              0);
    EXPECT_TRUE(existed);
    EXPECT_EQ(version, 7);
    EXPECT_EQ(stored(users, pk, rk, QStringLiteral("connesso")), QStringLiteral("0"));
    EXPECT_EQ(stored(users, pk, rk, QStringLiteral("nomeutente")), QStringLiteral("Vedad"));
    EXPECT_EQ(stored(users, pk, rk, QStringLiteral("VersionValuta")), QStringLiteral("7"));
    EXPECT_EQ(stored(users, pk, rk, QStringLiteral("cfgbrand")), QStringLiteral("1"));
    EXPECT_EQ(stored(users, pk, rk, QStringLiteral("LocalVersion")), QStringLiteral("1.0.0.0"));
    EXPECT_FALSE(stored(users, pk, rk, QStringLiteral("lastdisconnect")).isEmpty());
    // A stored name stays; a disabled user is still stamped but answers -2.
    EXPECT_EQ(cloud.UpdateUserRecord(2, QStringLiteral("0001"), false, QString(), &existed, QString(), &level, true, nullptr,
                                     QStringLiteral("Bianchi"), QString()),
              0);
    EXPECT_EQ(stored(users, pk, QStringLiteral("000100002"), QStringLiteral("nomeutente")), QStringLiteral("Verdi"));
    EXPECT_TRUE(cloud.SetUserDisabled(true, QStringLiteral("000100002")));
    EXPECT_EQ(cloud.UpdateUserRecord(2, QStringLiteral("0001"), true, QString(), &existed, QString(), &level, true, nullptr,
                                     QString(), QString()),
              -2);
    // The exit of this same user above sets the flag to 0, so a 1 here shows that the call which
    // answered -2 still wrote its stamp.
    EXPECT_EQ(stored(users, pk, QStringLiteral("000100002"), QStringLiteral("connesso")), QStringLiteral("1"));
    // Without create-if-missing a missing user is not created.
    EXPECT_EQ(cloud.UpdateUserRecord(99, QStringLiteral("0001"), true, QString(), &existed, QString(), &level, false, nullptr,
                                     QString(), QString()),
              -3);
    // The -3 alone does not prove that nothing was written; reading the key of user 99 straight
    // from the storage does.
    EXPECT_EQ(stored(users, pk, QStringLiteral("000100099"), QStringLiteral("attivo")), QStringLiteral("<missing>"));
}

// The user facilities: save, find by guid or agency, level, delete.
TEST_F(CloudManagerTest, CompanyUsersAreSavedFoundAndDeleted)
{
    RemoteUserInfo u;
    u.agency = QStringLiteral("IT07");
    u.userId = 5;
    u.displayName = QStringLiteral("Zoë Ünal");
    u.active = true;
    u.userLevel = 4;
    u.guid = QStringLiteral("guid-5");
    ASSERT_TRUE(cloud.SaveUser(u)) << cloud.ErrorText().toStdString();
    RemoteUserInfo found;
    ASSERT_TRUE(cloud.FindUserByGuid(QStringLiteral("guid-5"), found));
    // Agency and user number in five digits, joined without a separator: "IT07" and 5 give
    // "IT0700005". The name saved as displayName comes back in userName.
    EXPECT_EQ(found.rowKey, QStringLiteral("IT0700005"));
    EXPECT_EQ(found.userName, QStringLiteral("Zoë Ünal"));
    EXPECT_TRUE(found.active);
    EXPECT_EQ(cloud.FindUserAgency(5), QStringLiteral("IT07"));
    // One call changes both the access flag and the level: active goes from true to false and the
    // level from 4 to 9.
    EXPECT_TRUE(cloud.SetUserAccess(false, QStringLiteral("IT0700005"), 9));
    ASSERT_TRUE(cloud.ReadUserEntity(QStringLiteral("IT0700005"), found, false));
    EXPECT_FALSE(found.active);
    EXPECT_EQ(found.userLevel, 9);
    EXPECT_TRUE(found.lastUpdate.isValid());
    EXPECT_FALSE(cloud.ReadUserEntity(QString(), found, false));
    EXPECT_EQ(cloud.ErrorText(), QStringLiteral("Invalid key"));
    EXPECT_TRUE(cloud.DeleteUser(QStringLiteral("IT07"), 5));
    EXPECT_EQ(stored(QStringLiteral("USERS"), QStringLiteral("00001"), QStringLiteral("IT0700005"), QStringLiteral("attivo")),
              QStringLiteral("<missing>"));
    // A quote in a searched text stays inside its literal.
    EXPECT_FALSE(cloud.FindUserByGuid(QStringLiteral("x' or guid ne '"), found));
    // If the quote closed the literal, the rest of the text would become a second condition, true
    // for any user with a guid, and a user would be found. The empty text shows that the query
    // itself was accepted.
    EXPECT_TRUE(cloud.ErrorText().isEmpty()) << cloud.ErrorText().toStdString();
}

TEST_F(CloudManagerTest, ApplicationRecordKeepsTheCurrencyVersion)
{
    ReleaseRecord r;
    EXPECT_EQ(cloud.ReadApplicationInfo(1, r), 1);
    EXPECT_EQ(r.currencyVersion, 2);
    EXPECT_EQ(r.text1, QStringLiteral("1.0.0.0"));
    EXPECT_EQ(r.text2, QStringLiteral("N.A."));
    // A company without the entry gets one holding only the version.
    ASSERT_TRUE(cloud.SelectCompany(5));
    r.currencyVersion = 4;
    EXPECT_TRUE(cloud.UpdateCurrencyVersion(1, r)) << cloud.ErrorText().toStdString();
    ReleaseRecord back;
    EXPECT_EQ(cloud.ReadApplicationInfo(1, back), 1);
    EXPECT_EQ(back.currencyVersion, 4);
    EXPECT_EQ(back.text1, QStringLiteral("N.A."));
}

TEST_F(CloudManagerTest, MessagesAreWrittenListedAndDecoded)
{
    CloudMessage m;
    m.agency = QStringLiteral("0000");
    m.userId = 12;
    m.header = QStringLiteral("Prezzi");
    m.text = QStringLiteral("Listino aggiornato: è in vigore");
    m.type = 3;
    // An attachment that does not exist: the message is written all the same.
    EXPECT_FALSE(cloud.SendMessage(m, QStringLiteral("/nonexistent/quarvelo/attachment.pdf")));
    EXPECT_EQ(cloud.ErrorText(), QStringLiteral("Error on loading attachment\n"));
    EXPECT_EQ(m.rowKey, QStringLiteral("000000012"));
    CloudMessage other;
    other.agency = QStringLiteral("0000");
    other.userId = 13;
    other.header = QStringLiteral("Altro");
    EXPECT_TRUE(cloud.SendMessage(other, QString())) << cloud.ErrorText().toStdString();
    EXPECT_EQ(cloud.ListMessages(QStringLiteral("0000"), 12), 1);
    CloudMessage read;
    ASSERT_TRUE(cloud.GetMessage(0, read));
    EXPECT_EQ(read.userId, 12);
    EXPECT_EQ(read.header, m.header);
    EXPECT_EQ(read.text, m.text);
    EXPECT_TRUE(read.date.isValid());
    // A user number of -1 lists the messages of every user of the agency, here those of 12 and 13.
    EXPECT_EQ(cloud.ListMessages(QStringLiteral("0000"), -1), 2);
}

TEST_F(CloudManagerTest, CurrenciesAndDealersGoBothWays)
{
    ASSERT_EQ(cloud.ListCurrencies(), 5);
    infoValuta chf;
    ASSERT_TRUE(cloud.GetCurrency(2, chf));
    EXPECT_EQ(chf.key, QStringLiteral("00013"));
    EXPECT_EQ(chf.sigla, QStringLiteral("CHF"));
    EXPECT_DOUBLE_EQ(chf.cambio, 1.07);
    chf.cambio = 1.1;
    EXPECT_TRUE(cloud.UploadCurrencies(chf));
    EXPECT_EQ(stored(QStringLiteral("CURRENCY"), QStringLiteral("00001"), QStringLiteral("00013"), QStringLiteral("CAMBIO")),
              QStringLiteral("1.100"));
    DealerInfo d;
    d.key = QStringLiteral("D0001");
    d.name = QStringLiteral("Rivenditore");
    d.MDP = 45.5;
    d.password = QStringLiteral("segreto");
    EXPECT_TRUE(cloud.UploadDealers(d)) << cloud.ErrorText().toStdString();
    ASSERT_EQ(cloud.ListDealers(), 1);
    DealerInfo back;
    ASSERT_TRUE(cloud.GetDealer(0, back));
    EXPECT_EQ(back.name, d.name);
    EXPECT_DOUBLE_EQ(back.MDP, 45.5);
    // This field was not set before the upload; it comes back as 1.0, not as zero.
    EXPECT_DOUBLE_EQ(back.RicaricoComm, 1.0);
}

// The user refresh on its worker thread and the user-interface thread's
// calls share the clients: each call runs whole.
TEST_F(CloudManagerTest, CallsFromTwoThreadsRunOneAtATime)
{
    ASSERT_TRUE(cloud.SelectCompanyAndUser(1, 0, QStringLiteral("0001"), 1));
    int lists = 0;
    for (int round = 0; round < 5; ++round) {
        cloud.RequestUserRefresh(1);
        for (int i = 0; i < 3; ++i) {
            // Listing and reading are two separate calls, and the refresh may run between them.
            // The pair holds together because the refresh leaves the currency list as it was.
            const int n = cloud.ListCurrencies();
            infoValuta v;
            if (n == 5 && cloud.GetCurrency(4, v) && v.id == 15)
                ++lists;
        }
        cloud.Wait();
        EXPECT_EQ(cloud.GetState(), 0);
    }
    // Five rounds of three: a single wrong count or wrong row would leave the total below 15.
    EXPECT_EQ(lists, 15);
}

// A list longer than one result page of the storage (1,000 entities) is
// read whole.
TEST_F(CloudManagerTest, ListsFollowEveryResultPage)
{
    qv::cloud::Table t;
    t.SetAccount(emu.account());
    t.SetTable(QStringLiteral("CURRENCY"));
    for (int i = 0; i < 1003; ++i)
        ASSERT_EQ(t.InsertEntity(QStringLiteral("00001"), QString::asprintf("X%05d", i)), 0) << t.LastError().toStdString();
    // The 5 seeded currencies and the 1,003 new ones, so the last 8 lie past the first page. Keys
    // starting with a digit sort before "X", which puts "X01002" at the last index, 1007.
    EXPECT_EQ(cloud.ListCurrencies(), 1008);
    infoValuta last;
    ASSERT_TRUE(cloud.GetCurrency(1007, last));
    EXPECT_EQ(last.key, QStringLiteral("X01002"));
}

// A stopped storage answers "Connection timed out" and the list fails.
TEST_F(CloudManagerTest, StoppedStorageFailsTheLists)
{
    // Stopped after SetUp found the storage available, so the listing gets past the availability
    // check and fails on the request itself, with a connection error instead of "no Table".
    emu.stop();
    EXPECT_EQ(cloud.ListBranches(), -1);
    EXPECT_TRUE(cloud.ErrorText().startsWith(QLatin1String("Error [10060]: Connection timed out"))) << cloud.ErrorText().toStdString();
}

TEST(CloudTextTest, Utf8ConversionsAndCuts)
{
    QByteArray out;
    WideToUtf8(QStringLiteral("è"), out);
    EXPECT_EQ(out, QByteArray("\xC3\xA8"));
    WideToUtf8(QStringLiteral("€"), out);
    EXPECT_EQ(out, QByteArray("\xE2\x82\xAC"));
    // A surrogate pair must be joined before it is encoded: D83D and DE00 make U+1F600, written as
    // one sequence of four bytes and not as two of three.
    WideToUtf8(QString(QList<QChar>{QChar(0xD83D), QChar(0xDE00)}.constData(), 2), out);
    EXPECT_EQ(out, QByteArray("\xF0\x9F\x98\x80"));
    QString text = QStringLiteral("x");
    QByteArray in("\xC3\xA8");
    EXPECT_EQ(Utf8ToWide(&in, text), 0);
    EXPECT_EQ(text, QStringLiteral("è"));
    // A continuation byte with no lead, a sequence cut before its third byte, and an invalid lead
    // byte after a good letter. The last shows that the target stays untouched even when part of
    // the input could be decoded.
    for (const QByteArray &bad : {QByteArray("\x80"), QByteArray("\xE2\x82"), QByteArray("a\xF8")}) {
        text = QStringLiteral("kept");
        EXPECT_EQ(Utf8ToWide(&bad, text), -2);
        EXPECT_EQ(text, QStringLiteral("kept"));
    }
    EXPECT_EQ(Utf8ToWide(nullptr, text), -1);
    in = QByteArray("\xF0\x9F\x98\x80");
    EXPECT_EQ(Utf8ToWide(&in, text), 0);
    EXPECT_EQ(text.size(), 2);
    // Cuts keep whole characters.
    const QString long1 = QString(100, QChar(0xE8));
    // The text takes 200 bytes, two for each letter; the 198 that remain are 99 whole letters.
    EXPECT_EQ(CutUtf8(long1).toUtf8().size(), 198);
    EXPECT_EQ(CutUtf8(QStringLiteral("abc"), 2), QStringLiteral("ab"));
    QString amp = QStringLiteral("R&D &amp;");
    EscapeAmpersand(amp);
    // The text is changed in place, and an "&" that already starts "&amp;" is escaped again, so a
    // second call on the same text would alter it once more.
    EXPECT_EQ(amp, QStringLiteral("R&amp;D &amp;amp;"));
    // OData writes a quote inside a string literal as two quotes.
    EXPECT_EQ(ODataText(QStringLiteral("l'ufficio")), QStringLiteral("l''ufficio"));
}

} // namespace
