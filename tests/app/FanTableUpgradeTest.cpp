// An offer database whose fan table predates the fan section's columns: the
// schema upgrade adds them from the reference offer database, keeps the old
// rows, and the fan section then reads the old row as a missing one and
// stores and reads back its inputs.

#include "Installation.h"
#include "app/OfferDbUpgrade.h"
#include "sections/fans/VentMandata.h"

#include <QSqlDatabase>
#include <QUuid>
#include <gtest/gtest.h>

namespace {

using qv::test::Installation;

TEST(FanTableUpgrade, OldFanTableGetsItsColumnsAndKeepsItsRows)
{
    Installation inst;
    inst.exec(QStringLiteral("offerte"),
              {QStringLiteral("DROP TABLE SEZIONE_VENTILATORI"),
               QStringLiteral("CREATE TABLE SEZIONE_VENTILATORI (IDSEZOFFERTA INTEGER, IDOFFERRIGHE INTEGER)"),
               QStringLiteral("INSERT INTO SEZIONE_VENTILATORI (IDSEZOFFERTA, IDOFFERRIGHE) VALUES (7, 3)")});
    const qv::OfferUpgradeResult r =
        qv::UpgradeOfferSchema(inst.database(QStringLiteral("offerte")), inst.database(QStringLiteral("Offzap")));
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    for (const char *column : {"SELPOS", "stautile", "incrpotenza", "marca", "PRESSAGG", "MOTORE", "INV", "DOPPIO",
                               "PERC", "SERIE", "NOEUROVENT", "NVENTPARETE"})
        EXPECT_TRUE(r.changes.contains(QStringLiteral("column SEZIONE_VENTILATORI.") + QLatin1String(column))) << column;
    EXPECT_EQ(inst.scalar(QStringLiteral("offerte"), QStringLiteral("SELECT COUNT(*) FROM SEZIONE_VENTILATORI")).toInt(), 1);

    const QString name = QUuid::createUuid().toString();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(inst.database(QStringLiteral("offerte")));
        ASSERT_TRUE(db.open());
        // The old row has no values: the section takes those of a missing row.
        CVentMandata old;
        old.marca = CVentMandata::Ferrari;
        ASSERT_TRUE(old.LoadFromDB(db, 3, 7));
        EXPECT_EQ(old.marca, CVentMandata::Gebhardt);
        EXPECT_EQ(old.stautile, 150.0);
        EXPECT_EQ(old.PERC, 100.0);
        EXPECT_EQ(old.NVENTPARETE, 1);
        EXPECT_EQ(old.SELPOS, -1);

        old.marca = CVentMandata::Ferrari;
        old.stautile = 275;
        old.PRESSAGG = 15;
        ASSERT_TRUE(old.SaveToDB(3, 7, db));
        CVentMandata back;
        ASSERT_TRUE(back.LoadFromDB(db, 3, 7));
        EXPECT_EQ(back.marca, CVentMandata::Ferrari);
        EXPECT_EQ(back.stautile, 275.0);
        EXPECT_EQ(back.PRESSAGG, 15);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    EXPECT_EQ(inst.scalar(QStringLiteral("offerte"), QStringLiteral("SELECT COUNT(*) FROM SEZIONE_VENTILATORI")).toInt(), 1);
}

} // namespace
