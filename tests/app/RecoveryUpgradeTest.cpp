// An offer database of an older release, whose plate heat-exchanger table held
// only its keys and whose section list had no owner link, is brought to the
// current layout by the offer upgrade: its rows stay, the new columns come.

#include "app/OfferDbUpgrade.h"
#include "core/SqlDialect.h"
#include "support/TestSupport.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>
#include <gtest/gtest.h>

namespace {

// Writes a small SQLite offer file in the older layout, runs UpgradeOfferSchema on it, then
// reopens it to check both the reported changes and the stored rows. The phases share only the
// file path, and the first connection is closed before the upgrade opens the same file.
TEST(RecoveryUpgrade, PlateTableAndDamperLinkAreAdded)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("old.db"));
    {
        // Qt keeps connections in a registry by name, and adding a name already present replaces
        // that connection; a fresh UUID avoids such a clash.
        const QString name = QUuid::createUuid().toString();
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        // Four section rows, 10 to 13, and one plate row keyed to section 10 give the later checks
        // their expected 4 and 1.
        for (const char *sql : {
                 "CREATE TABLE offerta_sezioni (IDSezOfferta INTEGER PRIMARY KEY AUTOINCREMENT, IDOfferRighe INTEGER, "
                 "IDSezione INTEGER, Posizione INTEGER, Crea INTEGER, TOPVV INTEGER, NOTE VARCHAR(254), "
                 "IDACCHRH INTEGER, LENCUSTOM INTEGER)",
                 "CREATE TABLE SEZIONE_RECUP_STATICO (IDSEZOFFERTA INTEGER, IDOFFERRIGHE INTEGER)",
                 "INSERT INTO offerta_sezioni (IDSezOfferta, IDOfferRighe, IDSezione, Posizione, Crea) VALUES "
                 "(10, 1, 22, 0, 0), (11, 1, 27, 0, 1), (12, 1, 27, 0, 1), (13, 1, 27, 0, 1)",
                 "INSERT INTO SEZIONE_RECUP_STATICO (IDSEZOFFERTA, IDOFFERRIGHE) VALUES (10, 1)"})
            ASSERT_TRUE(q.exec(qv::sqlFor(q, QLatin1String(sql)))) << sql << " " << q.lastError().text().toStdString();
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
    }
    const qv::OfferUpgradeResult r = qv::UpgradeOfferSchema(path, qv::test::sampleDatabase(QStringLiteral("Offzap")));
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    // Only membership is checked, so the upgrade may report further changes, in whatever order.
    for (const char *change : {"column offerta_sezioni.IDSEZPADRE", "column SEZIONE_RECUP_STATICO.PORTESTERNA",
                               "column SEZIONE_RECUP_STATICO.PREZZO", "column SEZIONE_RECUP_STATICO.QTA"})
        EXPECT_TRUE(r.changes.contains(QLatin1String(change))) << change;

    const QString name = QUuid::createUuid().toString();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        // The count covers two things at once: a lost row, or one given an owner by the upgrade,
        // would bring it below 4.
        ASSERT_TRUE(q.exec(qv::sqlFor(q, QStringLiteral("SELECT COUNT(*) FROM offerta_sezioni WHERE IDSEZPADRE IS NULL"))));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), 4);
        ASSERT_TRUE(q.exec(qv::sqlFor(q, QStringLiteral("SELECT IDOFFERRIGHE, PREZZO, STAMPAVERIFICA FROM SEZIONE_RECUP_STATICO "
                                                        "WHERE IDSEZOFFERTA = 10"))));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), 1);
        // isNull tells an unset price from a stored 0, which a numeric conversion would not.
        EXPECT_TRUE(q.value(1).isNull());
        EXPECT_TRUE(q.value(2).isNull()); // an older row: the load sets the summer data
        db.close();
    }
    // Called after the block ends, because the query and the database handle must be destroyed
    // before their connection is removed.
    QSqlDatabase::removeDatabase(name);
}

} // namespace
