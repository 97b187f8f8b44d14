// An offer database written before the water coil kept its row in
// SEZIONE_BATTERIE (a table of the two keys only) is brought to the coil's
// columns by the offer-database upgrade, keeping its rows, and a coil reads
// such a row with the values of a new coil for the columns it lacks.

#include "Installation.h"

#include "app/OfferDbUpgrade.h"
#include "sections/coils/BatteriaSect.h"

#include <QSqlDatabase>
#include <QUuid>
#include <gtest/gtest.h>

using qv::test::Installation;

TEST(CoilTableUpgrade, TheTwoKeyTableGetsTheCoilColumnsAndKeepsItsRows)
{
    Installation inst;
    inst.exec(QStringLiteral("offerte"),
              {QStringLiteral("DROP TABLE SEZIONE_BATTERIE"),
               QStringLiteral("CREATE TABLE SEZIONE_BATTERIE (IDSEZOFFERTA INTEGER, IDOFFER INTEGER)"),
               QStringLiteral("INSERT INTO SEZIONE_BATTERIE (IDSEZOFFERTA, IDOFFER) VALUES (77, 5)")});
    const qv::OfferUpgradeResult r =
        qv::UpgradeOfferSchema(inst.database(QStringLiteral("offerte")), inst.database(QStringLiteral("Offzap")));
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    for (const char *column : {"Ranghi", "Potenza", "Collin", "NCircuiti", "COLLMATERIALE", "COLLDIMENSIONE", "SELPOS"})
        EXPECT_TRUE(r.changes.contains(QStringLiteral("column SEZIONE_BATTERIE.") + QLatin1String(column))) << column;
    EXPECT_EQ(inst.scalar(QStringLiteral("offerte"), QStringLiteral("SELECT IDOFFER FROM SEZIONE_BATTERIE WHERE IDSEZOFFERTA = 77")).toInt(), 5);

    // The old row reads with a new coil's values for what it lacks.
    const QString name = QUuid::createUuid().toString();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(inst.database(QStringLiteral("offerte")));
        ASSERT_TRUE(db.open());
        CBatteriaSect coil(3);
        coil.Ranghi = 5;
        EXPECT_TRUE(coil.LoadFromDB(db, 5, 77));
        EXPECT_EQ(coil.Ranghi, 0);
        EXPECT_EQ(coil.COSTRUTTORE, 1);
        EXPECT_EQ(coil.SELPOS, -1);
        EXPECT_EQ(coil.DIMCOLL, 1);
        EXPECT_EQ(coil.COLLMATERIALE, -1);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}
