// An offer database whose run-around coil table is the two-column table of
// earlier releases: the schema upgrade adds the 61 columns from the reference
// offer database and keeps the old row, which then loads by the rules of a
// row without values, and a saved section reads back.

#include "Installation.h"
#include "app/OfferDbUpgrade.h"
#include "sections/coils/BatteriaRecuperoSect.h"

#include <QSqlDatabase>
#include <QUuid>
#include <gtest/gtest.h>

namespace {

using qv::test::Installation;

TEST(RunAroundTableUpgrade, OldTableGetsItsColumnsAndItsRowLoads)
{
    Installation inst;
    inst.exec(QStringLiteral("offerte"),
              {QStringLiteral("DROP TABLE SEZIONE_BATTERIERECUPERO"),
               QStringLiteral("CREATE TABLE SEZIONE_BATTERIERECUPERO (IDSEZOFFERTA INTEGER, IDOFFER INTEGER)"),
               QStringLiteral("INSERT INTO SEZIONE_BATTERIERECUPERO (IDSEZOFFERTA, IDOFFER) VALUES (7, 3)")});
    const qv::OfferUpgradeResult r =
        qv::UpgradeOfferSchema(inst.database(QStringLiteral("offerte")), inst.database(QStringLiteral("Offzap")));
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    int added = 0;
    for (const QString &c : r.changes)
        added += c.startsWith(QStringLiteral("column SEZIONE_BATTERIERECUPERO.")) ? 1 : 0;
    EXPECT_EQ(added, 61);

    const QString name = QUuid::createUuid().toString();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(inst.database(QStringLiteral("offerte")));
        ASSERT_TRUE(db.open());
        CBatteriaRecuperoSect old;
        ASSERT_TRUE(old.LoadFromDB(db, 3, 7));
        EXPECT_EQ(old.COSTRUTTORE, 1);
        EXPECT_DOUBLE_EQ(old.EFFMIN, 50.0);
        EXPECT_EQ(old.CONVASCA, 1);
        EXPECT_DOUBLE_EQ(old.CIRCUITIDPMAX, 50.0);
        EXPECT_EQ(old.RanghiRec, 12);
        EXPECT_DOUBLE_EQ(old.PercGlicole, 20.0);

        old.TipoRecupero = 1;
        old.Ranghi = 6;
        old.TginRec = -7.5;
        old.CIRCUITIDPMAX = 45.0;
        old.m_bCalcolata = 1;
        ASSERT_TRUE(old.SaveToDB(3, 7, db));
        CBatteriaRecuperoSect back;
        ASSERT_TRUE(back.LoadFromDB(db, 3, 7));
        EXPECT_EQ(back.TipoRecupero, 1);
        EXPECT_EQ(back.Ranghi, 6);
        EXPECT_DOUBLE_EQ(back.TginRec, -7.5);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    EXPECT_EQ(inst.scalar(QStringLiteral("offerte"), QStringLiteral("SELECT COUNT(*) FROM SEZIONE_BATTERIERECUPERO")).toInt(), 1);
}

} // namespace
