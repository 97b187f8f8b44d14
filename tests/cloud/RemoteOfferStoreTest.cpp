// The remote projects of a company on the local storage emulator: the store
// (list, read, save with its archive, delete, download), the project lock
// between two installations, the second account and an unknown host.

#include "StorageEmulator.h"

#include "cloud/CloudManager.h"
#include "cloud/CloudSeed.h"
#include "app/MainFrame.h"
#include "platform/FileCipher.h"
#include "platform/ZipArchive.h"

#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

using qv::cloud::StorageAccount;
using qv::test::StorageEmulator;

// Returns the full path, or an empty string when the file can't be opened. The local QFile closes
// as the function returns, so the data is flushed before the caller passes the path on.
QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &data)
{
    QFile f(dir.filePath(name));
    if (!f.open(QIODevice::WriteOnly))
        return {};
    f.write(data);
    return f.fileName();
}

// Each test gets its own emulator, manager and temporary folder, so no test sees another's
// projects. Tests act through `cloud` and check the result with stored() and blob(), which use
// clients of their own and leave the error text and last listing of `cloud` alone.
class RemoteOfferStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(emu.running());
        // The account comes first, then the company. Company 1 is the partition "00001" that
        // stored() reads. A failed ASSERT here keeps the test body from running.
        cloud.InitializeAccount(emu.account());
        ASSERT_TRUE(cloud.IsAvailable()) << cloud.ErrorText().toStdString();
        ASSERT_TRUE(cloud.SelectCompany(1));
        archive = writeFile(dir, QStringLiteral("a.zip"), "archive one");
    }
    // The row key is built from agency, user, year, number and offer id, so two calls that agree
    // in these address the same project. `shared` is -1 for a private project, 0 for one free to
    // the company, and a user's id while that user holds the lock.
    CRemoteOfferInfo project(const QString &reference, int number, int offerId, int shared = -1)
    {
        CRemoteOfferInfo r;
        r.agency = QStringLiteral("0001");
        r.userId = 1;
        r.year = 2026;
        r.number = number;
        r.offerId = offerId;
        r.reference = reference;
        // The ampersand is deliberate: it shows whether the text is escaped on the way to the
        // table and restored on the way back.
        r.customer = QStringLiteral("R&D Molvera");
        r.offerDate = QDateTime(QDate(2026, 3, 5), QTime(14, 7, 9));
        r.total = 5000;
        r.units = 2;
        r.shared = shared;
        return r;
    }
    // Gives the raw text of one property. "<missing>" means that the entity could not be read, for
    // whatever reason; an empty string means that the entity is there without that property.
    QString stored(const QString &rk, const QString &name)
    {
        qv::cloud::Table t;
        t.SetAccount(emu.account());
        t.SetTable(QStringLiteral("REMOTEOFFERCTA"));
        if (t.GetEntity(QStringLiteral("00001"), rk) != 0)
            return QStringLiteral("<missing>");
        for (int i = 0; i < t.PropertyCount(); ++i)
            if (t.PropertyName(i) == name)
                return t.PropertyValue(i);
        return {};
    }
    // Downloads through a separate manager into a folder of its own. The content is read before
    // that folder is removed on return; a failed download gives "<missing>" instead of the bytes.
    QByteArray blob(const QString &name)
    {
        QTemporaryDir d;
        CCloudManager other;
        other.InitializeAccount(emu.account());
        other.SelectCompany(1);
        if (!other.DownloadRemoteBlob(d.filePath(QStringLiteral("b")), name))
            return "<missing>";
        QFile f(d.filePath(QStringLiteral("b")));
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }

    // Declared before `cloud`, so it is destroyed after it: the manager never outlives the storage
    // it talks to.
    StorageEmulator emu;
    CCloudManager cloud;
    QTemporaryDir dir;
    QString archive;
};

TEST_F(RemoteOfferStoreTest, ProjectsAreSavedListedReadAndDeleted)
{
    // The parts have fixed widths: agency 0001, user 00001, year 2026, number 000007, then offer
    // id 0000041, 26 digits in all.
    const QString key = QStringLiteral("0001000012026000007") + QStringLiteral("0000041");
    EXPECT_EQ(CCloudManager::RemoteRowKey(QStringLiteral("0001"), 1, 2026, 7, 41), key);
    // Each case breaks one part: an agency of three characters, a slash in the agency, a user of
    // six digits, a negative number, an offer id of eight digits. The answer is an empty key, not
    // a cut or widened one.
    for (const auto &[agency, user, year, number, id] :
         {std::tuple{"001", 1, 2026, 7, 41}, std::tuple{"00/1", 1, 2026, 7, 41}, std::tuple{"0001", 100000, 2026, 7, 41},
          std::tuple{"0001", 1, 2026, -1, 41}, std::tuple{"0001", 1, 2026, 7, 10000000}})
        EXPECT_TRUE(CCloudManager::RemoteRowKey(QLatin1String(agency), user, year, number, id).isEmpty()) << agency;

    // References Abc, Abc 12, Abcd and abc; the revision of the first is empty.
    int n = 1;
    for (const char *ref : {"Abc", "Abc 12", "Abcd", "abc"}) {
        // Gives the numbers 1 to 4 with the offer ids 41 to 44, so the four references get four
        // different keys.
        CRemoteOfferInfo r = project(QLatin1String(ref), n, 40 + n);
        ASSERT_TRUE(cloud.SaveRemoteOffer(r, archive)) << cloud.ErrorText().toStdString();
        ++n;
    }
    const QString first = CCloudManager::RemoteRowKey(QStringLiteral("0001"), 1, 2026, 1, 41);
    // The table client returns the text as stored, still escaped. The manager's reading further
    // down gives the plain "R&D Molvera" again.
    EXPECT_EQ(stored(first, QStringLiteral("cliente")), QStringLiteral("R&amp;D Molvera"));
    // An empty revision is stored as "0" and also comes back as "0", so the two can't be told
    // apart after a save.
    EXPECT_EQ(stored(first, QStringLiteral("revisione")), QStringLiteral("0"));
    EXPECT_EQ(stored(first, QStringLiteral("shared")), QStringLiteral("-1"));
    EXPECT_EQ(stored(first, QStringLiteral("blobname")), first);
    // The date is given in local time and stored in UTC: 14:07:09 in a zone one hour ahead is
    // stored as 13:07:09Z. Computing the expected text keeps the test independent of the machine's
    // zone.
    EXPECT_EQ(stored(first, QStringLiteral("dataoffer")),
              QDateTime(QDate(2026, 3, 5), QTime(14, 7, 9)).toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ssZ")));
    EXPECT_EQ(blob(first), QByteArray("archive one"));

    struct Case {
        int year;
        QString reference, customer;
        bool sharedOnly;
        int expected;
    };
    // A year of -1, a user of -1 and a number of 0 filter nothing. "Abc" gives 3 because the
    // reference "abc" differs in case; "R&D" gives 4 because project() sets that customer on every
    // row; the shared-only listing gives 0 because all four were saved with -1.
    for (const Case &c : {Case{2026, {}, {}, false, 4}, Case{2025, {}, {}, false, 0}, Case{-1, {}, {}, false, 4},
                          Case{2026, QStringLiteral("Abc"), {}, false, 3}, Case{2026, {}, QStringLiteral("R&D"), false, 4},
                          Case{2026, {}, QStringLiteral("O'Neil"), false, 0}, Case{2026, {}, {}, true, 0}})
        EXPECT_EQ(cloud.ListRemoteOffers(QStringLiteral("0001"), -1, c.year, c.sharedOnly, 0, c.reference, c.customer),
                  c.expected)
            << c.year << " " << c.reference.toStdString() << c.customer.toStdString() << cloud.ErrorText().toStdString();

    // The one reading back.
    ASSERT_EQ(cloud.ListRemoteOffers(QStringLiteral("0001"), 1, 2026, false, 1, {}, {}), 1);
    CRemoteOfferInfo back;
    // The index refers to the rows of the listing just made, so no other listing may come between
    // the two calls.
    ASSERT_TRUE(cloud.GetRemoteOffer(0, back));
    EXPECT_EQ(back.rowKey, first);
    EXPECT_EQ(back.agency, QStringLiteral("0001"));
    EXPECT_EQ(back.userId, 1);
    EXPECT_EQ(back.year, 2026);
    EXPECT_EQ(back.number, 1);
    EXPECT_EQ(back.offerId, 41);
    EXPECT_EQ(back.customer, QStringLiteral("R&D Molvera"));
    EXPECT_EQ(back.reference, QStringLiteral("Abc"));
    EXPECT_EQ(back.revision, QStringLiteral("0"));
    EXPECT_EQ(back.offerDate, QDateTime(QDate(2026, 3, 5), QTime(14, 7, 9)));
    EXPECT_DOUBLE_EQ(back.total, 5000);
    EXPECT_EQ(back.units, 2);
    EXPECT_EQ(back.shared, -1);

    // Saving again replaces the values under the same key.
    CRemoteOfferInfo again = project(QStringLiteral("Abc"), 1, 41, 0);
    again.total = 7250.5;
    const QString second = writeFile(dir, QStringLiteral("b.zip"), "archive two");
    ASSERT_TRUE(cloud.SaveRemoteOffer(again, second));
    EXPECT_EQ(stored(first, QStringLiteral("totale")).toDouble(), 7250.5);
    EXPECT_EQ(stored(first, QStringLiteral("shared")), QStringLiteral("0"));
    EXPECT_EQ(blob(first), QByteArray("archive two"));
    // Only the first project was saved again with 0, so the shared-only listing, empty before, now
    // has one row.
    EXPECT_EQ(cloud.ListRemoteOffers(QStringLiteral("0001"), -1, 2026, true, 0, {}, {}), 1);

    // A missing archive leaves no half-made project; an existing one is kept.
    EXPECT_FALSE(cloud.SaveRemoteOffer(project(QStringLiteral("X"), 9, 49), dir.filePath(QStringLiteral("none.zip"))));
    EXPECT_EQ(stored(CCloudManager::RemoteRowKey(QStringLiteral("0001"), 1, 2026, 9, 49), QStringLiteral("shared")),
              QStringLiteral("<missing>"));
    // The same failure on an existing key: neither the row nor the earlier archive may be touched
    // by a save that has nothing to upload.
    EXPECT_FALSE(cloud.SaveRemoteOffer(again, dir.filePath(QStringLiteral("none.zip"))));
    EXPECT_EQ(stored(first, QStringLiteral("shared")), QStringLiteral("0"));
    EXPECT_EQ(blob(first), QByteArray("archive two"));

    // Deleting removes the entity and leaves its blob.
    EXPECT_TRUE(cloud.DeleteRemoteOffer(again));
    EXPECT_EQ(stored(first, QStringLiteral("shared")), QStringLiteral("<missing>"));
    // A blob that can be downloaded is therefore no proof that its project still exists; the
    // entity decides that.
    EXPECT_EQ(blob(first), QByteArray("archive two"));
    // A name that is no row key is refused with the manager's own text. The next download has a
    // well-formed key that no project used, and there the message is that of the storage.
    EXPECT_FALSE(cloud.DownloadRemoteBlob(dir.filePath(QStringLiteral("c")), QStringLiteral("../../etc/passwd")));
    EXPECT_EQ(cloud.ErrorText(), QStringLiteral("Invalid key"));
    EXPECT_FALSE(cloud.DownloadRemoteBlob(dir.filePath(QStringLiteral("c")), QStringLiteral("0001000012026000099") + QStringLiteral("0000001")));
    EXPECT_TRUE(cloud.ErrorText().contains(QLatin1String("The specified blob does not exist")));

    // The facilities: statuses, counts of a period, deleting a whole partition.
    CRemoteOfferStatus status;
    status.code = QStringLiteral("ST");
    status.uniqueId = 12;
    status.second = 3;
    status.userName = QStringLiteral("Verdi & co");
    status.status = 4;
    ASSERT_TRUE(cloud.WriteOfferStatus(status)) << cloud.ErrorText().toStdString();
    qv::cloud::Table t;
    t.SetAccount(emu.account());
    t.SetTable(QStringLiteral("STATUSIDREMOTEOFFER"));
    // The row key joins the code, the id padded with zeros to four digits and the second number
    // padded with blanks to four: ST, 0012, then three blanks and 3.
    EXPECT_EQ(t.GetEntity(QStringLiteral("00001"), QStringLiteral("ST0012   3")), 0) << t.LastError().toStdString();
    int count = 0, users = 0;
    qint64 total = 0;
    // The offers are dated 5 March 2026, yet a period of one hour either side of the present finds
    // them: the period is compared with the time of saving, not with the offer date.
    const QDateTime now = QDateTime::currentDateTime();
    ASSERT_TRUE(cloud.CountRemoteOffersInPeriod(now.addSecs(-3600), now.addSecs(3600), QStringLiteral("0001"), count,
                                                total, users))
        << cloud.ErrorText().toStdString();
    // Four projects were saved and the first was deleted, which leaves three of 5000 each, 15000
    // together. The deleted one's 7250.5 must not be counted.
    EXPECT_EQ(count, 3);
    EXPECT_EQ(total, 15000);
    // A period before anything was saved must set the count back to 0 instead of keeping the 3
    // still in the variable.
    ASSERT_TRUE(cloud.CountRemoteOffersInPeriod(now.addDays(-30), now.addDays(-29), {}, count, total, users));
    EXPECT_EQ(count, 0);
    // Deleting every entity acts on the table of the last operation.
    ASSERT_EQ(cloud.ListRemoteOffers(QStringLiteral("0001"), -1, -1, false, 0, {}, {}), 3);
    // The listing just above is what selects the projects' table. A call on another table placed
    // between the two would empty that one instead.
    EXPECT_TRUE(cloud.DeleteAllEntities());
    EXPECT_EQ(cloud.ListRemoteOffers(QStringLiteral("0001"), -1, -1, false, 0, {}, {}), 0);
    // The users are still there, so only the projects' table was emptied.
    EXPECT_EQ(cloud.ListUsers(QStringLiteral("0001")), 2);
}

TEST_F(RemoteOfferStoreTest, OneOfTwoInstallationsTakesTheLockEachRound)
{
    // Saved with 0, since only a free project can be locked.
    const CRemoteOfferInfo r = project(QStringLiteral("Shared"), 5, 45, 0);
    ASSERT_TRUE(cloud.SaveRemoteOffer(r, archive));
    const QString key = CCloudManager::RemoteRowKey(r.agency, r.userId, r.year, r.number, r.offerId);
    // Two managers stand for the two installations, each with its own error text and its own lock
    // on itself, so they compete only in the storage.
    CCloudManager b, c;
    for (CCloudManager *m : {&b, &c}) {
        m->InitializeAccount(emu.account());
        ASSERT_TRUE(m->SelectCompany(1));
    }
    // One round could pass by luck of timing; twenty give the two requests many chances to
    // overlap.
    for (int round = 0; round < 20; ++round) {
        std::atomic<int> ready{0};
        bool gotB = false, gotC = false;
        QString textB, textC;
        // Each thread counts itself in and spins until the other has done so too, so that both ask
        // for the lock at nearly the same moment.
        auto take = [&](CCloudManager &m, int user, bool &got, QString &text) {
            ++ready;
            while (ready.load() < 2)
                std::this_thread::yield();
            // The guard is held to the end of the lambda, so the error text read belongs to this
            // very lock call.
            auto hold = m.Lock();
            got = m.LockRemoteOffer(key, user);
            text = m.ErrorText();
        };
        // std::thread copies its arguments; std::ref makes the thread write to the variables that
        // are checked after the join.
        std::thread tb(take, std::ref(b), 2, std::ref(gotB), std::ref(textB));
        std::thread tc(take, std::ref(c), 3, std::ref(gotC), std::ref(textC));
        tb.join();
        tc.join();
        // Exactly one wins. This is an ASSERT because everything after it in the round takes one
        // of the two as the holder.
        ASSERT_NE(gotB, gotC) << "round " << round;
        // The refused one has no error text.
        EXPECT_TRUE((gotB ? textC : textB).isEmpty()) << (gotB ? textC : textB).toStdString();
        EXPECT_EQ(stored(key, QStringLiteral("shared")), gotB ? QStringLiteral("2") : QStringLiteral("3"));
        // Locked: a later lock is refused; the send-back of somebody else too.
        EXPECT_FALSE(cloud.LockRemoteOffer(key, 1));
        // An empty text tells "held by somebody else" from a request that failed.
        EXPECT_TRUE(cloud.ErrorText().isEmpty());
        CRemoteOfferInfo back = r;
        // The third argument names the user who must hold the lock. With user 2 as holder, a save
        // in the name of user 3 is refused with HTTP status 412, precondition failed.
        EXPECT_FALSE(cloud.SaveRemoteOffer(back, archive, gotB ? 3 : 2));
        EXPECT_TRUE(cloud.ErrorText().contains(QLatin1String("412")));
        // The holder sends it back shared, which frees it for the next round.
        back.shared = 0;
        CCloudManager &holder = gotB ? b : c;
        ASSERT_TRUE(holder.SaveRemoteOffer(back, archive, gotB ? 2 : 3)) << holder.ErrorText().toStdString();
        // Back at 0, which the next round needs: with any other value neither thread could take
        // the lock.
        EXPECT_EQ(stored(key, QStringLiteral("shared")), QStringLiteral("0"));
    }
    EXPECT_TRUE(cloud.LockRemoteOffer(key, 1));
    // Without a third argument the release makes the project private, -1, although it was shared
    // before the lock.
    EXPECT_TRUE(cloud.UnlockRemoteOffer(key, 1));
    EXPECT_EQ(stored(key, QStringLiteral("shared")), QStringLiteral("-1"));
}

// Only the holder of a lock releases it; a release may give the project back
// the sharing it had before the lock.
TEST_F(RemoteOfferStoreTest, OnlyTheHolderReleasesTheLock)
{
    const CRemoteOfferInfo r = project(QStringLiteral("Held"), 6, 46, 0);
    ASSERT_TRUE(cloud.SaveRemoteOffer(r, archive));
    const QString key = CCloudManager::RemoteRowKey(r.agency, r.userId, r.year, r.number, r.offerId);
    ASSERT_TRUE(cloud.LockRemoteOffer(key, 2));
    struct Case {
        int holder, sharedAfter;
        bool released;
        const char *left;
    };
    // The order matters: the three refused releases must leave user 2's lock in place for the last
    // one. 0 and -1 are values of `shared` but no holders, so they release nothing either. The
    // last case gives the project back as shared.
    for (const Case &c : {Case{3, -1, false, "2"}, Case{0, -1, false, "2"}, Case{-1, -1, false, "2"}, Case{2, 0, true, "0"}}) {
        EXPECT_EQ(cloud.UnlockRemoteOffer(key, c.holder, c.sharedAfter), c.released) << c.holder;
        EXPECT_EQ(stored(key, QStringLiteral("shared")), QLatin1String(c.left)) << c.holder;
        // Unlike a refused lock, a refused release does leave an error text.
        if (!c.released)
            EXPECT_FALSE(cloud.ErrorText().isEmpty()) << c.holder;
    }
    // Free again: nobody's release changes it.
    EXPECT_FALSE(cloud.UnlockRemoteOffer(key, 2));
    EXPECT_EQ(stored(key, QStringLiteral("shared")), QStringLiteral("0"));
    ASSERT_TRUE(cloud.LockRemoteOffer(key, 3));
    EXPECT_TRUE(cloud.UnlockRemoteOffer(key, 3));
    // The project was shared when user 3 locked it, but a release that doesn't say so leaves it
    // private.
    EXPECT_EQ(stored(key, QStringLiteral("shared")), QStringLiteral("-1"));
}

// A read-modify-write of a project (lock, release, save again) keeps the type
// of every property it read: a whole total stays a double.
TEST_F(RemoteOfferStoreTest, ALockAndAReleaseKeepThePropertyTypes)
{
    // Maps each property's name to its type. An entity that can't be read gives an empty map.
    auto types = [&](const QString &rk) {
        qv::cloud::Table t;
        t.SetAccount(emu.account());
        t.SetTable(QStringLiteral("REMOTEOFFERCTA"));
        QMap<QString, int> out;
        if (t.GetEntity(QStringLiteral("00001"), rk) == 0)
            for (int i = 0; i < t.PropertyCount(); ++i)
                out.insert(t.PropertyName(i), t.PropertyType(i));
        return out;
    };
    // 5000 and 0 have no decimals and could pass for integers, 7250.5 could not, and 3.0e9 is
    // beyond a 32-bit integer. Each pass saves the same key with `shared` 0 again, which frees it
    // for the lock after the release of the pass before.
    for (const double total : {5000.0, 0.0, 7250.5, 3.0e9}) {
        CRemoteOfferInfo r = project(QStringLiteral("Types"), 8, 48, 0);
        r.total = total;
        ASSERT_TRUE(cloud.SaveRemoteOffer(r, archive)) << cloud.ErrorText().toStdString();
        const QString key = CCloudManager::RemoteRowKey(r.agency, r.userId, r.year, r.number, r.offerId);
        const QMap<QString, int> saved = types(key);
        // QMap::value gives 0 for an absent name, so an entity that was not read fails here;
        // otherwise the comparisons below could pass with two empty maps.
        EXPECT_EQ(saved.value(QStringLiteral("totale")), 3) << total;
        EXPECT_EQ(saved.value(QStringLiteral("nmacchine")), 5) << total;
        EXPECT_EQ(saved.value(QStringLiteral("dataoffer")), 2) << total;
        ASSERT_TRUE(cloud.LockRemoteOffer(key, 2));
        // Whole maps are compared, so a property lost or added by the lock fails as well as a
        // changed type.
        EXPECT_EQ(types(key), saved) << total;
        ASSERT_TRUE(cloud.UnlockRemoteOffer(key, 2));
        EXPECT_EQ(types(key), saved) << total;
        EXPECT_DOUBLE_EQ(stored(key, QStringLiteral("totale")).toDouble(), total);
        // The listing reads it as it is.
        ASSERT_EQ(cloud.ListRemoteOffers(QStringLiteral("0001"), 1, 2026, false, 8, {}, {}), 1);
        CRemoteOfferInfo back;
        ASSERT_TRUE(cloud.GetRemoteOffer(0, back));
        EXPECT_DOUBLE_EQ(back.total, total);
    }
}

// While a project is saved, another installation never finds its entity
// without its content: the entity is written whole, after its archive.
TEST_F(RemoteOfferStoreTest, ASavedProjectIsNeverSeenEmpty)
{
    // 24 MiB make the upload long enough for the watcher to look several times while it runs.
    const QString big = dir.filePath(QStringLiteral("big.zip"));
    {
        // The inner scope closes the file, so that all of it is on disk before the upload reads
        // it.
        QFile f(big);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        const QByteArray chunk(1024 * 1024, 'x');
        for (int i = 0; i < 24; ++i)
            f.write(chunk);
    }
    const CRemoteOfferInfo r = project(QStringLiteral("Whole"), 11, 51);
    const QString key = CCloudManager::RemoteRowKey(r.agency, r.userId, r.year, r.number, r.offerId);
    std::atomic<bool> done{false};
    // Plain integers are enough: only the watcher writes them, and they are read after join().
    int seenEmpty = 0, seenWhole = 0, looks = 0;
    std::thread watcher([&] {
        qv::cloud::Table t;
        t.SetAccount(emu.account());
        t.SetTable(QStringLiteral("REMOTEOFFERCTA"));
        while (!done.load()) {
            ++looks;
            if (t.GetEntity(QStringLiteral("00001"), key) != 0)
                continue;
            // The `blobname` property serves as the mark of a whole entity; one found without it
            // counts as seen empty.
            bool named = false;
            for (int i = 0; i < t.PropertyCount(); ++i)
                named = named || t.PropertyName(i) == QLatin1String("blobname");
            ++(named ? seenWhole : seenEmpty);
        }
    });
    // The result is kept and checked only after the join. A failing ASSERT before it would leave
    // the test with the thread still joinable, which ends the whole program.
    const bool saved = cloud.SaveRemoteOffer(r, big);
    done = true;
    watcher.join();
    ASSERT_TRUE(saved) << cloud.ErrorText().toStdString();
    // Shows that the watcher really was looking; with no looks, zero empty sightings would prove
    // nothing. `seenWhole` isn't checked, as the watcher may stop before it sees the finished
    // entity.
    EXPECT_GT(looks, 3);
    EXPECT_EQ(seenEmpty, 0);
    EXPECT_EQ(stored(key, QStringLiteral("blobname")), key);

    // A failing upload of a new project leaves nothing; of an existing one, the project as it was.
    CRemoteOfferInfo none = project(QStringLiteral("None"), 12, 52);
    EXPECT_FALSE(cloud.SaveRemoteOffer(none, dir.filePath(QStringLiteral("none.zip"))));
    EXPECT_EQ(stored(CCloudManager::RemoteRowKey(none.agency, none.userId, none.year, none.number, none.offerId),
                     QStringLiteral("blobname")),
              QStringLiteral("<missing>"));
    CRemoteOfferInfo changed = r;
    changed.reference = QStringLiteral("Changed");
    EXPECT_FALSE(cloud.SaveRemoteOffer(changed, dir.filePath(QStringLiteral("none.zip"))));
    // The new reference never reached the table: the upload failed before the entity was written.
    EXPECT_EQ(stored(key, QStringLiteral("riferimento")), QStringLiteral("Whole"));
}

TEST_F(RemoteOfferStoreTest, TheSecondAccountOfTheInstallationTakesOver)
{
    // The installation's configuration names both accounts.
    QTemporaryDir inst;
    ASSERT_TRUE(qv::WriteKeyFile(qv::keyFilePath(inst.path()), qv::newPassPhrase(qv::PassPhraseKind::MainConfig),
                                 qv::newPassPhrase(qv::PassPhraseKind::CloudConfig)));
    QString error;
    // The last argument is optional; here it adds the second account to the installation's
    // configuration, from which Initialize() takes both.
    ASSERT_TRUE(qv::cloud::WriteCloudConfiguration(inst.path(), emu.account(), &error, &emu.second()))
        << error.toStdString();
    CCloudManager m;
    m.Initialize(inst.path(), false);
    ASSERT_TRUE(m.IsAvailable()) << m.ErrorText().toStdString();
    ASSERT_TRUE(m.SelectCompany(1));
    EXPECT_EQ(m.UseSecondAccount(1), 0);
    EXPECT_TRUE(m.IsAvailable());

    // The second account has no table yet: not available.
    EXPECT_EQ(m.UseSecondAccount(0), 0);
    // The switch itself returned 0 all the same, so a caller has to ask IsAvailable() whether the
    // account in use can serve it.
    EXPECT_FALSE(m.IsAvailable());
    infoValuta chf;
    chf.key = QStringLiteral("00013");
    chf.id = 13;
    chf.sigla = QStringLiteral("CHF");
    chf.cambio = 2.5;
    EXPECT_FALSE(m.UploadCurrencies(chf));
    EXPECT_EQ(m.ErrorText(), QStringLiteral("no Table"));

    // Once it has its tables, the listing finds them and writes go there.
    qv::cloud::Table t;
    t.SetAccount(emu.second());
    ASSERT_EQ(t.CreateTable(QStringLiteral("REMOTEOFFERCTA")), 0) << t.LastError().toStdString();
    ASSERT_EQ(t.CreateTable(QStringLiteral("CURRENCY")), 0);
    EXPECT_EQ(m.UseSecondAccount(1), 0);
    ASSERT_TRUE(m.IsAvailable());
    ASSERT_TRUE(m.UploadCurrencies(chf)) << m.ErrorText().toStdString();
    // Reads the rate with a new manager bound to one account, so the account that `m` has switched
    // to plays no part. -1 stands for a failed reading and can't be mistaken for a rate.
    auto rate = [](const StorageAccount &a) {
        CCloudManager r;
        r.InitializeAccount(a);
        r.SelectCompany(1);
        infoValuta v;
        return r.ReadCurrencyEntity(QStringLiteral("00013"), v, false) ? v.cambio : -1.0;
    };
    EXPECT_DOUBLE_EQ(rate(emu.second()), 2.5);
    // The first account keeps its own rate, so the upload went to the second account only.
    EXPECT_DOUBLE_EQ(rate(emu.account()), 1.07);

    // Without a second account the clients stay.
    EXPECT_EQ(cloud.UseSecondAccount(0), -1);
    EXPECT_EQ(cloud.ErrorText(), QStringLiteral("no second account"));
    // The fixture's manager was given a single account. The refused switch sets an error text but
    // leaves the manager usable.
    EXPECT_TRUE(cloud.IsAvailable());
}

// The transfer archive holds exactly one file; it is extracted to the fixed
// target whatever its entry is called.
TEST(TransferArchiveTest, OneFileGoesInAndOnlyOneComesOut)
{
    QTemporaryDir dir;
    const QString one = writeFile(dir, QStringLiteral("User2026-3.txp"), "offer");
    const QString two = writeFile(dir, QStringLiteral("other.txp"), "other");
    const QString archive = dir.filePath(QStringLiteral("a.zip"));
    EXPECT_EQ(CMainFrame::ZipTransferFile(archive, one), 1);
    // The entry carries the bare file name, without the folder it came from.
    EXPECT_EQ(qv::ZipEntryName(archive, 0), QStringLiteral("User2026-3.txp"));
    // No archive path, no file, and a file that doesn't exist all give 0. The last two name the
    // existing archive, and the extraction below still finds "offer" in it: a failed call doesn't
    // spoil an archive already there.
    for (const auto &[a, f] : {std::pair{QString(), one}, std::pair{archive, QString()},
                               std::pair{archive, dir.filePath(QStringLiteral("missing.txp"))}})
        EXPECT_EQ(CMainFrame::ZipTransferFile(a, f), 0) << f.toStdString();
    const QString target = dir.filePath(QStringLiteral("RemoteTXP.txp"));
    ASSERT_EQ(CMainFrame::UnzipTransferFile(archive, target), 1);
    QFile t(target);
    ASSERT_TRUE(t.open(QIODevice::ReadOnly));
    EXPECT_EQ(t.readAll(), QByteArray("offer"));
    const QString both = dir.filePath(QStringLiteral("both.zip"));
    ASSERT_TRUE(qv::ZipFiles(both, {one, two}));
    const QString notZip = writeFile(dir, QStringLiteral("plain.zip"), "not an archive");
    // Two entries, a file that is no archive, and no file at all. With two entries nothing is
    // extracted, not even the first, as the check for out.txp after the loop shows.
    for (const QString &bad : {both, notZip, dir.filePath(QStringLiteral("none.zip"))})
        EXPECT_EQ(CMainFrame::UnzipTransferFile(bad, dir.filePath(QStringLiteral("out.txp"))), 0) << bad.toStdString();
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("out.txp"))));
}

// A host under the reserved ".invalid" domain never resolves.
TEST(CloudHostTest, AnUnknownHostIsHostNotFound)
{
    StorageAccount a;
    a.name = QStringLiteral("qvtest");
    a.key = QByteArray(48, 'k').toBase64();
    a.tableEndpoint = QStringLiteral("http://quarvelo-storage.invalid/qvtest");
    a.blobEndpoint = QStringLiteral("http://quarvelo-storage.invalid/qvtest");
    CCloudManager m;
    m.InitializeAccount(a);
    // InitializeAccount() is called without a result to check; a failure shows in IsAvailable()
    // and ErrorText().
    EXPECT_FALSE(m.IsAvailable());
    const QString text = m.ErrorText();
    // Only the beginning is compared, so further detail may follow the message. A resolver that
    // answers for unknown names fails the test, hence the text that blames the machine.
    EXPECT_TRUE(text.startsWith(QLatin1String("Error [11001]: Host not found")))
        << "a name under .invalid must not resolve; this machine's resolver answered instead: " << text.toStdString();
}

} // namespace
