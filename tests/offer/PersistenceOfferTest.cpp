// The unit object saved, loaded and deleted through its stored form: its own
// values, its sections with their accessory choices and what it does not hold.

#include "OfferDbFixture.h"

#include "offer/Offer.h"
#include "offer/OfferPersistence.h"
#include "platform/MessageBox.h"
#include "sections/framework/BaseSect.h"

using namespace qv;

namespace {

// Runs a COffer through InitNewUnit, SaveNewOffer, LoadOfferta and DeleteUnit against the
// fixture's database, with a StoredUnit beside it all the way. The object holds the working values
// and section pointers, while the stored form carries the section rows and the columns that the
// object has no member for. The two must therefore travel as a pair: the one filled by a load is
// the one to hand to the next save or delete. Loading fills only the stored section list, so a
// caller builds the sections from it before it links the extra lists.
class PersistenceOffer : public OfferDbFixture {
protected:
    void SetUp() override
    {
        OfferDbFixture::SetUp();
        m_env.userName = QStringLiteral("User");
        m_env.internalUse = true;
        m_options.year = 2026;
        // Accepting the proposed number stands in for the dialog, so a save can run unattended.
        m_options.chooseNumber = [](int proposed) { return std::optional<int>(proposed); };
    }
    // Each entry of choices maps an accessory key to its chosen value. The default is fixed at 1,
    // so the values 4, 5 and 6 used below all differ from it.
    static CBaseSect *section(int code, bool upper, int accType, QHash<int, int> choices)
    {
        auto *s = new CBaseSect;
        s->m_nTipo = code;
        s->m_bSopra = upper ? 1 : 0;
        s->m_nAccType = qint16(accType);
        for (auto it = choices.cbegin(); it != choices.cend(); ++it) {
            CAccessorioInfo info;
            info.value = it.value();
            info.defaultValue = 1;
            s->m_mapAccessori.insert(it.key(), info);
        }
        return s;
    }
    UnitEnvironment m_env;
    SaveOptions m_options;
    MessageBoxRecorder m_boxes;
};

} // namespace

TEST_F(PersistenceOffer, NewUnitValuesReachTheUnitObject)
{
    COffer unit;
    StoredUnit stored;
    // The object starts with stale values and one section, so the checks show that InitNewUnit
    // overwrites and empties a used object and does not rely on a freshly built one.
    unit.Cliente = QStringLiteral("old");
    unit.Velgas = 9;
    unit.m_bStandard = 0;
    unit.InsertSezione(0, section(10, false, 0, {}));
    InitNewUnit(unit, stored, true, m_env);
    EXPECT_EQ(unit.Cliente, QString());
    EXPECT_EQ(unit.Velgas, 2.5);
    EXPECT_EQ(unit.NumeroMacchinaRip, -12);
    EXPECT_EQ(unit.MAXVELAIR, 2.0);
    EXPECT_EQ(unit.m_bStandard, 1);
    EXPECT_EQ(unit.IDOffer, -1);
    EXPECT_TRUE(unit.m_bNuovaOfferta);
    EXPECT_EQ(unit.GetNumSezioni(), 0);
    EXPECT_EQ(unit.m_idValutaPrezzi, 11);
    EXPECT_EQ(unit.m_posSplit, -1);
}

TEST_F(PersistenceOffer, UnitWithSectionsSavedLoadedAndDeleted)
{
    COffer unit;
    StoredUnit stored;
    InitNewUnit(unit, stored, true, m_env);
    unit.Cliente = QStringLiteral("Impianti Rossi, Pesaro");
    unit.RIFERIMENTO = QStringLiteral("UTA 1");
    unit.Portata = 4200;
    unit.Base = 900;
    unit.Altezza = 650;
    unit.sigla = QStringLiteral("BRM-4");
    unit.MARCA3 = QStringLiteral("marca");
    unit.TEMPESTESTERNA = 33.5;
    unit.m_acchrh[4][0] = 1;
    unit.m_acchrh[4][1] = 1;
    unit.m_extraPrezzi.append(ExtraPrezzo{QStringLiteral("Trasporto"), Currency(120, 0), 2});
    unit.InsertSezione(0, section(10, false, 3, {{101, 4}}));
    unit.InsertSezione(1, section(21, true, 0, {{201, 5}, {202, 6}}));
    // The extra list holds the same pointer as the section list, not a copy, which is why it has
    // to be rebuilt after a load.
    unit.m_extraIspezioni.append(unit.Sezioni().at(1));
    // A value the unit object has no member for survives the round trip in the stored form.
    stored.row.tratt.TEMPPOST2 = 21.5;

    // QSqlDatabase is a handle, so this copy works on the same connection as m_db.
    QSqlDatabase db = m_db;
    ASSERT_TRUE(SaveNewOffer(unit, stored, db, m_env, m_options));
    EXPECT_TRUE(m_boxes.boxes().isEmpty()) << m_boxes.texts().join(u'\n').toStdString();
    EXPECT_EQ(unit.m_numeroOfferta, QStringLiteral("2026-1"));
    // The count below is filtered by this key, so the test stops here if the save did not assign
    // one.
    ASSERT_NE(unit.IDOfferRighe, -1);
    EXPECT_EQ(unit.m_righeOfferta.size(), 1);
    EXPECT_NE(unit.Sezioni().at(0)->m_nIdSezOfferta, 0);
    // One row is stored per accessory choice: one for the first section and two for the second
    // make 3.
    EXPECT_EQ(count(QStringLiteral("SEZIONE_ACCESSORI"), QStringLiteral("IDOfferRighe = %1").arg(unit.IDOfferRighe)), 3);

    COffer loaded;
    StoredUnit loadedStored;
    OptionValues.insert(QStringLiteral("MAXPROFMACCHINA"), 800);   // narrower than the unit
    // With the limit of 800 below the unit's Base of 900, the load takes this 2400 as the module
    // length and not the 3000 of the next option.
    OptionValues.insert(QStringLiteral("MAXLENMODULO1"), 2400);
    OptionValues.insert(QStringLiteral("MAXLENMODULO2"), 3000);
    // With -1 as the row key no particular unit is asked for, and the load settles on the offer's
    // only row.
    ASSERT_TRUE(LoadOfferta(loaded, loadedStored, m_db, unit.IDOffer, -1, m_env));
    EXPECT_EQ(loaded.m_maxLenModulo, 2400);
    EXPECT_EQ(loaded.IDOfferRighe, unit.IDOfferRighe);
    // The comma of the customer name is stored as a space. The space that followed it stays, hence
    // two spaces in a row.
    EXPECT_EQ(loaded.Cliente, QStringLiteral("Impianti Rossi  Pesaro"));
    EXPECT_EQ(loaded.RIFERIMENTO, unit.RIFERIMENTO);
    EXPECT_EQ(loaded.Portata, 4200);
    EXPECT_EQ(loaded.sigla, unit.sigla);
    EXPECT_EQ(loaded.MARCA3, unit.MARCA3);
    EXPECT_EQ(loaded.TEMPESTESTERNA, 33.5);
    EXPECT_EQ(loaded.m_acchrh[4][0], 1);
    EXPECT_EQ(loadedStored.row.tratt.TEMPPOST2, 21.5);
    ASSERT_EQ(loaded.m_extraPrezzi.size(), 1);
    EXPECT_EQ(loaded.m_extraPrezzi[0].prezzo, Currency(120, 0));
    EXPECT_EQ(loaded.m_righeOfferta.size(), 1);
    EXPECT_EQ(loaded.GetNumSezioni(), 0);   // the unit loader creates the sections
    ASSERT_EQ(loadedStored.sections.size(), 2);
    EXPECT_EQ(loadedStored.sections[0].IDSezione, 10);
    EXPECT_EQ(loadedStored.sections[0].IDACCHRH, 3);
    EXPECT_TRUE(loadedStored.sections[1].TOPVV);
    EXPECT_EQ(loadedStored.sections[1].accessori, (QMap<int, int>{{201, 5}, {202, 6}}));

    // As the unit loader does: sections by the stored list, then the extra lists.
    for (const SectionRow &row : loadedStored.sections) {
        CBaseSect *s = section(row.IDSezione, row.TOPVV, row.IDACCHRH, {});
        s->m_nIdSezOfferta = row.IDSezOfferta;
        loaded.InsertSezione(loaded.GetNumSezioni(), s);
    }
    // This turns the stored entries back into section pointers, so it has to run after the
    // sections have been inserted.
    ApplyExtraJunctions(loaded, loadedStored);
    ASSERT_EQ(loaded.m_extraIspezioni.size(), 1);
    EXPECT_EQ(loaded.m_extraIspezioni[0], loaded.Sezioni().at(1));

    // Saved again in place, then deleted with everything keyed by it.
    loaded.m_bNuovaUnita = false;
    ASSERT_TRUE(SaveNewOffer(loaded, loadedStored, db, m_env, m_options));
    // Saving in place writes the unit under a new row key and removes the old row. The key changes
    // while the row count stays at 1, so a key kept from before the save no longer finds the unit.
    EXPECT_NE(loaded.IDOfferRighe, unit.IDOfferRighe);
    EXPECT_EQ(count(QStringLiteral("OFFERTE_RIGHE")), 1);
    EXPECT_EQ(count(QStringLiteral("EXTRA_ISPEZIONI")), 1);
    // The value has now passed through two saves and one load, carried by the stored form alone.
    EXPECT_EQ(scalar(QStringLiteral("SELECT TEMPPOST2 FROM OFFERTE_RIGHE")).toDouble(), 21.5);
    // This is the offer's only unit, so the offer goes with it: the object's key returns to -1 and
    // every table listed by the fixture must end up empty.
    ASSERT_TRUE(DeleteUnit(loaded, loadedStored, db));
    EXPECT_EQ(loaded.IDOffer, -1);
    EXPECT_TRUE(loaded.m_righeOfferta.isEmpty());
    for (const QString &table : tables())
        EXPECT_EQ(count(table), 0) << table.toStdString();
}
