// The rows of one offer belong to it alone: offers whose offer and unit row
// numbers collide, as they do in the sample (a new offer 32 beside unit row
// 32 of offer 31), keep every section row whatever the other one saves or
// deletes, in every section table; and "Elimina Offerta" deletes an offer
// whole or not at all.

#include "OfferRoundTripFixture.h"

#include "app/OfferDbUpgrade.h"

#include <QCryptographicHash>

namespace {

// Every table of the sections' own rows, with the column a writer may have
// filled with a number of another kind (the offer's key or the unit row's).
struct SectionTable {
    const char *name;
    const char *otherKey;
};
constexpr SectionTable kSectionTables[] = {
    {"SEZIONE_BATTELETTRICA", "IDOFFER"},   {"SEZIONE_BATTERIE", "IDOffer"},
    {"SEZIONE_BATTERIECOND", "IDOFFER"},    {"SEZIONE_BATTERIEEVAP", "IDOFFER"},
    {"SEZIONE_CAMEREMISCELA", "IDOFFERRIGHE"}, {"SEZIONE_RECUP_ROTATIVO", "IDOFFER"},
    {"SEZIONE_RECUP_STATICO", "IDOFFERRIGHE"}, {"SEZIONE_VENTILATORI", "IDOFFERRIGHE"},
    {"SEZIONE_MULTIZONA", "IDOfferRighe"},  {"SEZIONE_FILTRI", "IDOffer"},
    {"SEZIONE_SILENZIATORE", nullptr},      {"SEZIONE_UMIDVAPORE", nullptr},
    {"SEZIONE_CUSTOM", nullptr},            {"SEZIONE_BRUCIATORI", nullptr},
    {"SEZIONE_BATTERIERECUPERO", nullptr},
};

class OfferKeysAppTest : public qv::test::OfferRoundTripTest {
protected:
    // The rows of a unit row's sections in every section table, the section
    // list and the accessory choices.
    QStringList rowsOf(int idOfferRighe)
    {
        QStringList rows;
        const QString sections = QStringLiteral("(SELECT IDSezOfferta FROM offerta_sezioni WHERE IDOfferRighe = %1)").arg(idOfferRighe);
        for (const SectionTable &t : kSectionTables)
            rows << QStringLiteral("%1 %2").arg(QLatin1String(t.name)).arg(
                value(QStringLiteral("SELECT COUNT(*) FROM [%1] WHERE IDSEZOFFERTA IN %2").arg(QLatin1String(t.name), sections)).toInt());
        for (const char *t : {"offerta_sezioni", "SEZIONE_ACCESSORI"})
            rows << QStringLiteral("%1 %2").arg(QLatin1String(t)).arg(
                value(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE IDOfferRighe = %2").arg(QLatin1String(t)).arg(idOfferRighe)).toInt());
        return rows;
    }
    // A row in every section table for a section of the unit row, its other
    // key column holding `number`, as a writer that put another key there
    // leaves it (the kinds the program does not build have only such rows).
    void seedEveryTable(int idSezOfferta, int number)
    {
        for (const SectionTable &t : kSectionTables) {
            if (value(QStringLiteral("SELECT COUNT(*) FROM [%1] WHERE IDSEZOFFERTA = %2").arg(QLatin1String(t.name)).arg(idSezOfferta)).toInt() > 0)
                continue;   // the section's own row is there already
            if (t.otherKey)
                run(QStringLiteral("INSERT INTO [%1] (IDSEZOFFERTA, %2) VALUES (%3, %4)")
                        .arg(QLatin1String(t.name), QLatin1String(t.otherKey))
                        .arg(idSezOfferta)
                        .arg(number));
            else
                run(QStringLiteral("INSERT INTO [%1] (IDSEZOFFERTA) VALUES (%2)").arg(QLatin1String(t.name)).arg(idSezOfferta));
        }
    }
    int heaterKey() { return section<CBatteriaElettricaSect>() ? section<CBatteriaElettricaSect>()->m_nIdSezOfferta : -1; }
    void open(int idOffer, int idOfferRighe)
    {
        frame->chooseOffer = [idOffer, idOfferRighe](int *row) {
            *row = idOfferRighe;
            return idOffer;
        };
        command(32775);
        ASSERT_EQ(unit().IDOffer, idOffer) << boxes().toStdString();
    }
    // "Salva" of the open unit, twice, then "Elimina macchina".
    void saveTwiceAndDelete()
    {
        for (int i = 0; i < 2; ++i) {
            frame->document()->SetModifiedFlag(true);
            save();
        }
        m_boxes.script(IDYES);
        withoutSizeWizard([this] { command(32834); });
    }
};

TEST_F(OfferKeysAppTest, SavesAndDeletesOfOneOfferLoseNoSectionRowOfAnother)
{
    startProgram();
    // Offer A: a Pradel unit with heater, coil, fan, filter and damper boxes.
    calculatedPradelUnit();
    if (HasFatalFailure())
        return;
    price();
    save();
    const int offerA = unit().IDOffer;
    const int rowA = unit().IDOfferRighe;
    ASSERT_GT(offerA, 0) << boxes().toStdString();
    // The sample's offer 31 holds unit row 32: the new offer's number.
    ASSERT_EQ(value(QStringLiteral("SELECT IDOffer FROM OFFERTE_RIGHE WHERE IDOfferRighe = %1").arg(offerA)).toInt(), 31)
        << "offer " << offerA;
    seedEveryTable(heaterKey(), offerA);
    const QStringList rowsA = rowsOf(rowA);
    for (const QString &r : rowsA)
        if (!r.startsWith(QLatin1String("SEZIONE_ACCESSORI")))   // only choices that differ from their defaults
            EXPECT_FALSE(r.endsWith(QLatin1String(" 0"))) << r.toStdString();

    // Offer 31's unit row 32, saved and saved again, then deleted.
    open(31, offerA);
    saveTwiceAndDelete();
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM OFFERTE_RIGHE WHERE IDOffer = 31")).toInt(), 1) << boxes().toStdString();
    EXPECT_EQ(rowsOf(rowA), rowsA);

    // Offer B, a second new offer: its number is offer A's unit row.
    m_boxes.clear();
    withoutSizeWizard([this] { command(32777); });
    calculatedPradelUnit();
    if (HasFatalFailure())
        return;
    price();
    save();
    const int offerB = unit().IDOffer;
    const int rowB = unit().IDOfferRighe;
    ASSERT_EQ(offerB, rowA) << boxes().toStdString();
    seedEveryTable(heaterKey(), offerB);
    const QStringList rowsB = rowsOf(rowB);

    // Offer A saved twice (its row takes new keys) and deleted; then the
    // offer 31 that is left, deleted whole.
    open(offerA, rowA);
    saveTwiceAndDelete();
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM OFFERTE WHERE IDOffer = %1").arg(offerA)).toInt(), 0) << boxes().toStdString();
    EXPECT_EQ(rowsOf(rowB), rowsB);
    open(31, -1);
    m_boxes.script(IDYES);
    command(32871);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM OFFERTE WHERE IDOffer = 31")).toInt(), 0) << boxes().toStdString();
    EXPECT_EQ(rowsOf(rowB), rowsB);

    // Offer B opens with its heater as it was saved.
    open(offerB, -1);
    ASSERT_NE(section<CBatteriaElettricaSect>(), nullptr);
    EXPECT_TRUE(section<CBatteriaElettricaSect>()->IsCalcolata());
    EXPECT_DOUBLE_EQ(section<CBatteriaElettricaSect>()->potenza, 10.0);
}

// "Elimina Offerta" on an offer of two units whose second unit cannot be
// deleted: nothing of the offer goes, and the failure is said.
TEST_F(OfferKeysAppTest, DeletingAnOfferIsOneTransaction)
{
    start();
    open(31, -1);
    const QByteArray before = [&] {
        QFile f(m_inst->database(QStringLiteral("offerte")));
        return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256) : QByteArray();
    }();
    run(QStringLiteral("CREATE TRIGGER keep_kitchen BEFORE DELETE ON OFFERTE_RIGHE WHEN OLD.IDOfferRighe = 32 "
                       "BEGIN SELECT RAISE(ABORT, 'locked'); END"));
    const QByteArray withTrigger = [&] {
        QFile f(m_inst->database(QStringLiteral("offerte")));
        return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256) : QByteArray();
    }();
    ASSERT_NE(withTrigger, before);
    m_boxes.clear();
    m_boxes.script(IDYES);
    command(32871);
    EXPECT_GE(m_boxes.texts().size(), 2) << boxes().toStdString();   // the question and the failure
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM OFFERTE_RIGHE WHERE IDOffer = 31")).toInt(), 2);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM offerta_sezioni WHERE IDOfferRighe IN (31, 32)")).toInt(), 5);
    QFile f(m_inst->database(QStringLiteral("offerte")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256), withTrigger);
    EXPECT_EQ(unit().IDOffer, 31);

    run(QStringLiteral("DROP TRIGGER keep_kitchen"));
    m_boxes.clear();
    m_boxes.script(IDYES);
    command(32871);
    EXPECT_EQ(m_boxes.texts().size(), 1) << boxes().toStdString();
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM OFFERTE WHERE IDOffer = 31")).toInt(), 0);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM OFFERTE_RIGHE WHERE IDOffer = 31")).toInt(), 0);
    // The unit on screen is a new offer now: a save stores it afresh.
    EXPECT_EQ(unit().IDOffer, -1);
    EXPECT_TRUE(unit().m_bNuovaOfferta);
}

// Heater rows written with the offer's key in IDOFFER (as the heater wrote
// them before) take their unit row's key on the offer-database upgrade;
// rows of no section stay as they are, and a second upgrade changes nothing.
TEST(HeaterKeyUpgrade, OldHeaterRowsTakeTheirUnitRowKey)
{
    qv::test::Installation inst;
    inst.exec(QStringLiteral("offerte"),
              {QStringLiteral("INSERT INTO offerta_sezioni (IDSezOfferta, IDOfferRighe, IDSezione, Posizione) VALUES (3299, 32, 5, 4)"),
               QStringLiteral("INSERT INTO SEZIONE_BATTELETTRICA (IDOFFER, IDSEZOFFERTA, NSTADI, POTENZA) VALUES (31, 3299, 3, 10)"),
               QStringLiteral("INSERT INTO SEZIONE_BATTELETTRICA (IDOFFER, IDSEZOFFERTA, NSTADI, POTENZA) VALUES (7, 9999, 1, 5)")});
    const QString offer = inst.database(QStringLiteral("offerte"));
    const QString reference = inst.database(QStringLiteral("Offzap"));
    const qv::OfferUpgradeResult r = qv::UpgradeOfferSchema(offer, reference);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_TRUE(r.changes.contains(QStringLiteral("rows SEZIONE_BATTELETTRICA.IDOFFER"))) << r.changes.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(inst.scalar(QStringLiteral("offerte"), QStringLiteral("SELECT IDOFFER FROM SEZIONE_BATTELETTRICA WHERE IDSEZOFFERTA = 3299")).toInt(), 32);
    EXPECT_EQ(inst.scalar(QStringLiteral("offerte"), QStringLiteral("SELECT IDOFFER FROM SEZIONE_BATTELETTRICA WHERE IDSEZOFFERTA = 9999")).toInt(), 7);
    const qv::OfferUpgradeResult again = qv::UpgradeOfferSchema(offer, reference);
    ASSERT_TRUE(again.ok);
    EXPECT_FALSE(again.changes.contains(QStringLiteral("rows SEZIONE_BATTELETTRICA.IDOFFER")));
}

} // namespace
