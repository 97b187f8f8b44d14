// The humidifier and gas heater tables of an offer database of an older
// release (the pack's first calculated columns only, the heater without its
// inlet humidity) gain the columns of the pack program's whole answer and the
// heater's inlet humidity through the schema upgrade, keeping their rows: the
// new columns of an old row are empty, so the row reads as it did.

#include "Installation.h"

#include "app/OfferDbUpgrade.h"

#include <gtest/gtest.h>

namespace {

using qv::test::Installation;

TEST(OfferSchemaUpgrade, ThePackAndGasHeaterTablesGainTheirColumnsAndKeepTheirRows)
{
    Installation inst;
    inst.exec(QStringLiteral("offerte"),
              {QStringLiteral("DROP TABLE SEZIONE_UMIDVAPORE"),
               QStringLiteral("CREATE TABLE SEZIONE_UMIDVAPORE (IDUMIDVAPORE INTEGER PRIMARY KEY AUTOINCREMENT, "
                              "IDOffer INTEGER, IDSezOfferta INTEGER, UmRel DOUBLE PRECISION, TempIn DOUBLE PRECISION, "
                              "CODICEPACCO VARCHAR(60), VELOCITAPACCO DOUBLE PRECISION, ACQUAPACCO DOUBLE PRECISION)"),
               QStringLiteral("INSERT INTO SEZIONE_UMIDVAPORE (IDOffer, IDSezOfferta, UmRel, TempIn, CODICEPACCO, "
                              "VELOCITAPACCO, ACQUAPACCO) VALUES (3, 41, 30, 30, 'HEF2E-100-620x320-DE', 0, 1.25)"),
               QStringLiteral("DROP TABLE SEZIONE_BRUCIATORI"),
               QStringLiteral("CREATE TABLE SEZIONE_BRUCIATORI (ID INTEGER, IDOFFER INTEGER, IDSEZOFFERTA INTEGER, "
                              "TGIN DOUBLE PRECISION, POTENZA DOUBLE PRECISION, TIPOPOTENZA SMALLINT, MODSEL VARCHAR(255))"),
               QStringLiteral("INSERT INTO SEZIONE_BRUCIATORI (ID, IDOFFER, IDSEZOFFERTA, TGIN, POTENZA, TIPOPOTENZA, MODSEL) "
                              "VALUES (NULL, 3, 42, -5, 50, 1, '')")});
    const qv::OfferUpgradeResult r =
        qv::UpgradeOfferSchema(inst.database(QStringLiteral("offerte")), inst.database(QStringLiteral("Offzap")));
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    for (const char *column : {"PORTATACALC", "VELOCITACALC", "ACQUAEVAPORATA", "SPURGO", "ATTACCOPOMPA", "CONSUMOPOMPA",
                               "ALTCASSETTE", "BASEUMIDIF", "LENUMIDIF", "ALTUMIDIF"})
        EXPECT_TRUE(r.changes.contains(QStringLiteral("column SEZIONE_UMIDVAPORE.") + QLatin1String(column))) << column;
    EXPECT_TRUE(r.changes.contains(QStringLiteral("column SEZIONE_BRUCIATORI.URIN")));
    EXPECT_EQ(inst.scalar(QStringLiteral("offerte"),
                          QStringLiteral("SELECT COUNT(*) FROM SEZIONE_UMIDVAPORE WHERE IDSezOfferta = 41 AND "
                                         "CODICEPACCO = 'HEF2E-100-620x320-DE' AND ACQUAPACCO = 1.25 AND "
                                         "PORTATACALC IS NULL AND VELOCITACALC IS NULL AND ALTUMIDIF IS NULL"))
                  .toInt(),
              1);
    EXPECT_EQ(inst.scalar(QStringLiteral("offerte"),
                          QStringLiteral("SELECT COUNT(*) FROM SEZIONE_BRUCIATORI WHERE IDSEZOFFERTA = 42 AND TGIN = -5 "
                                         "AND URIN IS NULL"))
                  .toInt(),
              1);
    // A second run finds nothing to add.
    const qv::OfferUpgradeResult again =
        qv::UpgradeOfferSchema(inst.database(QStringLiteral("offerte")), inst.database(QStringLiteral("Offzap")));
    ASSERT_TRUE(again.ok) << again.error.toStdString();
    EXPECT_TRUE(again.changes.isEmpty()) << again.changes.join(QLatin1Char(',')).toStdString();
}

} // namespace
