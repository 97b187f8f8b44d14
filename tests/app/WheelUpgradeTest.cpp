// An offer database of an older release, whose rotary-wheel table held only
// its keys, is brought to the wheel's layout by the offer upgrade: its row
// stays and the wheel's columns come, so the wheel loads from it.

#include "app/OfferDbUpgrade.h"
#include "core/SqlDialect.h"
#include "support/TestSupport.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Writes a one-row SQLite file in a temporary directory, runs the offer upgrade on it and reads
// the row back. Each access goes through withDb, which opens and drops its own connection, so the
// test holds none while the upgrade works on the file.
TEST(WheelUpgrade, WheelTableGetsItsColumns)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("old.db"));
    const auto withDb = [&path](const std::function<void(QSqlQuery &)> &f) {
        // Qt replaces a connection registered under the same name, so each call takes a fresh one.
        const QString name = QUuid::createUuid().toString();
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            db.setDatabaseName(path);
            ASSERT_TRUE(db.open());
            QSqlQuery q(db);
            f(q);
        }
        // Must come after the inner block: db and q are destroyed by then, and Qt warns about a
        // connection removed while still in use.
        QSqlDatabase::removeDatabase(name);
    };
    withDb([](QSqlQuery &q) {
        for (const char *sql : {"CREATE TABLE SEZIONE_RECUP_ROTATIVO (IDOFFER INTEGER, IDSEZOFFERTA INTEGER)",
                                "INSERT INTO SEZIONE_RECUP_ROTATIVO (IDOFFER, IDSEZOFFERTA) VALUES (7, 70)"})
            ASSERT_TRUE(q.exec(qv::sqlFor(q, QLatin1String(sql)))) << sql << " " << q.lastError().text().toStdString();
    });
    const qv::OfferUpgradeResult r = qv::UpgradeOfferSchema(path, qv::test::sampleDatabase(QStringLiteral("Offzap")));
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    // EXPECT lets one run report each column missing from the list.
    for (const char *change : {"column SEZIONE_RECUP_ROTATIVO.MODELLO", "column SEZIONE_RECUP_ROTATIVO.DPESTERNA",
                               "column SEZIONE_RECUP_ROTATIVO.DPESPULSA", "column SEZIONE_RECUP_ROTATIVO.POTENZA",
                               "column SEZIONE_RECUP_ROTATIVO.MARCA", "column SEZIONE_RECUP_ROTATIVO.SPESSRUOTAHB"})
        EXPECT_TRUE(r.changes.contains(QLatin1String(change))) << change;
    withDb([](QSqlQuery &q) {
        // Naming the new columns makes the query itself fail if one is absent from the file,
        // whatever r.changes reported.
        ASSERT_TRUE(q.exec(qv::sqlFor(q, QStringLiteral("SELECT IDOFFER, MODELLO, DPESTERNA, DPESPULSA, POTENZA "
                                                        "FROM SEZIONE_RECUP_ROTATIVO WHERE IDSEZOFFERTA = 70"))))
            << q.lastError().text().toStdString();
        ASSERT_TRUE(q.next());
        // Key 70 was inserted with offer 7, so 7 shows the old row survived; the new columns'
        // values are left unchecked.
        EXPECT_EQ(q.value(0).toInt(), 7);
    });
}

} // namespace
