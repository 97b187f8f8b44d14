// An offer database whose SEZIONE_BATTERIECOND still is the two-key table of
// earlier releases gets the condensing coil's columns from the reference
// offer database, keeps its rows, and the coil reads an old row by the load
// rules of the missing columns and then saves and reads its own.

#include "Installation.h"

#include "app/OfferDbUpgrade.h"
#include "sections/coils/BatteriaCondSect.h"

#include <QSqlDatabase>
#include <QUuid>
#include <gtest/gtest.h>

using qv::test::Installation;

TEST(CondenserTableUpgrade, TheTwoKeyTableGetsTheCondensingColumnsAndKeepsItsRows)
{
    Installation inst;
    inst.exec(QStringLiteral("offerte"),
              {QStringLiteral("DROP TABLE SEZIONE_BATTERIECOND"),
               QStringLiteral("CREATE TABLE SEZIONE_BATTERIECOND (IDSEZOFFERTA INTEGER, IDOFFER INTEGER)"),
               QStringLiteral("INSERT INTO SEZIONE_BATTERIECOND (IDSEZOFFERTA, IDOFFER) VALUES (77, 5)")});
    const qv::OfferUpgradeResult r =
        qv::UpgradeOfferSchema(inst.database(QStringLiteral("offerte")), inst.database(QStringLiteral("Offzap")));
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    for (const char *column : {"Ranghi", "Tlout", "TempCond", "NCimp", "CollIn", "CollOut", "Dpliqc", "NCGAS",
                               "COLLDIMENSIONEOUT", "PORTATALIQKG", "VALORESELEZIONE"})
        EXPECT_TRUE(r.changes.contains(QStringLiteral("column SEZIONE_BATTERIECOND.") + QLatin1String(column))) << column;
    EXPECT_EQ(inst.scalar(QStringLiteral("offerte"),
                          QStringLiteral("SELECT IDOFFER FROM SEZIONE_BATTERIECOND WHERE IDSEZOFFERTA = 77"))
                  .toInt(),
              5);

    const QString name = QUuid::createUuid().toString();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(inst.database(QStringLiteral("offerte")));
        ASSERT_TRUE(db.open());
        CBatteriaCondSect old;
        old.Ranghi = 5;
        EXPECT_TRUE(old.LoadFromDB(db, 5, 77));
        EXPECT_TRUE(old.RowFound());
        EXPECT_EQ(old.Ranghi, 0);
        EXPECT_EQ(old.SELPOS, -1);
        EXPECT_EQ(old.DIMCOLL, 1);
        EXPECT_EQ(old.COLLMATERIALE, -1);
        EXPECT_EQ(old.TipoLiq, 9);

        old.m_bCalcolata = 1;
        old.Ranghi = 2;
        old.PrezzoBatteria = 400;
        old.TempCond = 133.5;
        old.Collout = QStringLiteral("DN20");
        ASSERT_TRUE(old.SaveToDB(5, 78, db));
        CBatteriaCondSect back;
        ASSERT_TRUE(back.LoadFromDB(db, 5, 78));
        EXPECT_EQ(back.Ranghi, 2);
        EXPECT_DOUBLE_EQ(back.TempCond, 133.5);
        EXPECT_EQ(back.Collout, QStringLiteral("DN20"));
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}
