// The filter table of an offer database of an older release (the section key
// alone) gains the maker and extra-height columns through the schema upgrade,
// keeping its rows.

#include "Installation.h"

#include "app/OfferDbUpgrade.h"

#include <gtest/gtest.h>

namespace {

using qv::test::Installation;

// Cuts the filter table down to its key column with one row, runs the schema upgrade on that
// database, then checks the reported changes, the old row and a new row using the added columns.
TEST(OfferSchemaUpgrade, TheFilterTableGainsItsColumnsAndKeepsItsRows)
{
    Installation inst;
    // The plain DROP needs the table to exist already, and the CREATE needs it gone, so the order
    // matters.
    inst.exec(QStringLiteral("offerte"),
              {QStringLiteral("DROP TABLE SEZIONE_FILTRI"),
               QStringLiteral("CREATE TABLE SEZIONE_FILTRI (IDSEZOFFERTA INTEGER)"),
               QStringLiteral("INSERT INTO SEZIONE_FILTRI (IDSEZOFFERTA) VALUES (41)")});
    const qv::OfferUpgradeResult r =
        qv::UpgradeOfferSchema(inst.database(QStringLiteral("offerte")), inst.database(QStringLiteral("Offzap")));
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    for (const char *column : {"IDOffer", "Marca", "EXTRAALTEZZA"})
        EXPECT_TRUE(r.changes.contains(QStringLiteral("column SEZIONE_FILTRI.") + QLatin1String(column))) << column;
    // A count of 1 shows that row 41 was neither lost nor duplicated, and that its new Marca stays
    // NULL.
    EXPECT_EQ(inst.scalar(QStringLiteral("offerte"), QStringLiteral("SELECT COUNT(*) FROM SEZIONE_FILTRI WHERE "
                                                                    "IDSEZOFFERTA = 41 AND Marca IS NULL"))
                  .toInt(),
              1);
    // Naming the three added columns proves they exist in the table, beyond being reported; the
    // doubled quote stores one apostrophe, read back below as D'Angelo.
    inst.exec(QStringLiteral("offerte"), {QStringLiteral("INSERT INTO SEZIONE_FILTRI (IDOffer, IDSezOfferta, Marca, "
                                                         "EXTRAALTEZZA) VALUES (7, 42, 'D''Angelo', 12.5)")});
    EXPECT_EQ(inst.scalar(QStringLiteral("offerte"),
                          QStringLiteral("SELECT Marca FROM SEZIONE_FILTRI WHERE IDSEZOFFERTA = 42"))
                  .toString(),
              QStringLiteral("D'Angelo"));
}

} // namespace
