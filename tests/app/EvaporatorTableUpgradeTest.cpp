// An offer database whose SEZIONE_BATTERIEEVAP still is the two-key table of
// earlier releases gets the evaporator's columns from the reference offer
// database, keeps its rows, and the evaporator reads an old row by the load
// rules of the missing columns and then saves and reads its own.

#include "Installation.h"

#include "app/OfferDbUpgrade.h"
#include "sections/coils/BatteriaEvapSect.h"

#include <QSqlDatabase>
#include <QUuid>
#include <gtest/gtest.h>

using qv::test::Installation;

TEST(EvaporatorTableUpgrade, TheTwoKeyTableGetsTheEvaporatorColumnsAndKeepsItsRows)
{
    Installation inst;
    inst.exec(QStringLiteral("offerte"),
              {QStringLiteral("DROP TABLE SEZIONE_BATTERIEEVAP"),
               QStringLiteral("CREATE TABLE SEZIONE_BATTERIEEVAP (IDSEZOFFERTA INTEGER, IDOFFER INTEGER)"),
               QStringLiteral("INSERT INTO SEZIONE_BATTERIEEVAP (IDSEZOFFERTA, IDOFFER) VALUES (77, 5)")});
    const qv::OfferUpgradeResult r =
        qv::UpgradeOfferSchema(inst.database(QStringLiteral("offerte")), inst.database(QStringLiteral("Offzap")));
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    for (const char *column : {"Ranghi", "Tlout", "PresCond", "PresEvap", "Surrisc", "Sottoraff", "DiametroDistr",
                               "DPLIQC", "COLLOUT", "NCGAS", "DPMAX", "SELPOS", "DIMCOLL",
                               "PORTATALIQKG", "VALORESELEZIONE"})
        EXPECT_TRUE(r.changes.contains(QStringLiteral("column SEZIONE_BATTERIEEVAP.") + QLatin1String(column))) << column;
    EXPECT_EQ(inst.scalar(QStringLiteral("offerte"),
                          QStringLiteral("SELECT IDOFFER FROM SEZIONE_BATTERIEEVAP WHERE IDSEZOFFERTA = 77"))
                  .toInt(),
              5);

    const QString name = QUuid::createUuid().toString();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(inst.database(QStringLiteral("offerte")));
        ASSERT_TRUE(db.open());
        // The old row: every status-read column takes its rule.
        CBatteriaEvapSect old;
        old.Ranghi = 5;
        EXPECT_TRUE(old.LoadFromDB(db, 5, 77));
        EXPECT_TRUE(old.RowFound());
        EXPECT_EQ(old.Ranghi, 0);
        EXPECT_DOUBLE_EQ(old.CIRCUITIDPMAX, 20.0);
        EXPECT_EQ(old.SELPOS, -1);
        EXPECT_EQ(old.DIMCOLL, 1);
        EXPECT_EQ(old.COLLMATERIALE, -1);

        // Its own row written into the upgraded table reads back by position.
        old.m_bCalcolata = 1;
        old.Ranghi = 4;
        old.PrezzoBatteria = 600;
        old.TempCondensazione = 48.0;
        old.Collout = QStringLiteral("28 mm");
        old.NCGAS = 3;
        ASSERT_TRUE(old.SaveToDB(5, 78, db));
        CBatteriaEvapSect back;
        ASSERT_TRUE(back.LoadFromDB(db, 5, 78));
        EXPECT_EQ(back.Ranghi, 4);
        EXPECT_DOUBLE_EQ(back.TempCondensazione, 48.0);
        EXPECT_EQ(back.Collout, QStringLiteral("28 mm"));
        EXPECT_EQ(back.NCGAS, 3);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}
