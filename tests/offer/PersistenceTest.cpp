// Saving and deleting units: round trips, offer numbers, positions, production
// data, bitmaps, and a failure injected at every step of a save and a delete.

#include "OfferDbFixture.h"

#include "core/SqlDialect.h"
#include "platform/MessageBox.h"

#include <QDir>
#include <QFile>
#include <QSqlError>

using namespace qv;

namespace {

// Drives SaveUnit, LoadOffer and DeleteUnit on StoredUnit values and compares the results field by
// field, by row counts or by a dump of the database. sampleUnit supplies the data, and the fixture
// passes its own environment and options to each save, so a test changes those members to steer
// the next one. Two flags on the unit decide what a save does: m_bNuovaOfferta asks for a new
// offer, and m_bNuovaUnita tells a further unit from the replacement of a stored one. A successful
// save gives the unit a new row key, so later loads must use the key found in the unit after it. A
// failed save or delete must leave the database dump unchanged.
UnitEnvironment testEnvironment()
{
    UnitEnvironment env;
    env.userName = QStringLiteral("User");
    env.agenzia = QStringLiteral("0002");
    env.idUtente = 1;
    env.exever = env.przver = env.mchver = QStringLiteral("1.0.0.0");
    env.internalUse = true;
    return env;
}

// A unit whose every stored value differs from the new-unit values.
StoredUnit sampleUnit()
{
    StoredUnit unit;
    const UnitEnvironment env = testEnvironment();
    // The new-unit values come first, so a member that is not assigned below still has a defined
    // value when the loaded unit is compared.
    InitNewUnit(unit, true, env);
    OfferHeader &h = unit.header;
    h.DataOfferta = QDateTime(QDate(2026, 3, 2), QTime(0, 0));
    // This text has an apostrophe and an ampersand but no comma, because a comma in this column is
    // stored as a space and the unit would not read back equal.
    h.Cliente = QStringLiteral("Termotecnica O'Neil & figli");
    h.Riferimento = QStringLiteral("Uffici");
    h.Attenzione = QStringLiteral("Ing. Bassi");
    h.InCopia = QStringLiteral("Ufficio tecnico");
    h.LOCALITA = QStringLiteral("Pesaro");
    h.Consegna = QStringLiteral("6 settimane");
    h.Pagamento = QStringLiteral("Bonifico 60 gg");
    h.Garanzia = QStringLiteral("24 mesi");
    // Unlike the customer name, the note keeps its commas, so they can be part of the round trip.
    h.Note = QStringLiteral("Note, with a comma; and \"quotes\"");
    h.Validita = QStringLiteral("30 giorni");
    h.Trasporto = QStringLiteral("Franco partenza");
    h.Imballo = QStringLiteral("Compreso");
    h.AVVIAMENTO = Currency(150, 0);
    h.TRASPORTOC = Currency(80, 5000);
    h.FAX = QStringLiteral("0721, 123");
    h.OGGETTO = QStringLiteral("UTA");
    h.NCOMMESSA = 77;
    h.REVISIONE = QStringLiteral("B");
    h.ScontoCliente = 12.5;
    // These columns are written from the environment, so the sample takes its values from the same
    // place.
    h.Oper = env.userName;
    h.EXEVER = h.PRZVER = h.MCHVER = env.exever;
    h.CODAGENZIA = env.agenzia;
    h.CODUTENTE = env.idUtente;
    h.IDCLLTC = -1;   // option COMPANY absent
    h.COMMESSAS = QStringLiteral("C-12");
    h.EXPORT = 1;
    h.LOCKED = 2;

    UnitRow &u = unit.row;
    u.IDMacchina = 4;
    u.RIFERIMENTO = QStringLiteral("UTA piano terra");
    u.IDValuta = 12;
    u.cambio = 1.17;
    u.Portata = 4200;
    u.NumeroMacchina = 104;
    u.sigla = QStringLiteral("BRM-4");
    u.Base = 900;
    u.Altezza = 650;
    u.Alt1 = 590;
    u.Base1 = 800;
    u.AltezzaMacchina = 770;
    u.PosRipresa = 2;
    u.IDAhuRip = 3;
    u.Portatarip = 3000;
    u.NumeroMacchinaRip = 103;
    u.siglaRip = QStringLiteral("BRM-3");
    u.Baserip = 800;
    u.AltezzaRip = 550;
    u.Verticale = true;
    u.drawing = UnitDrawingSettings{80, 1.25, false, true};
    u.MatInterno = 2;
    u.MatEsterno = 3;
    u.Isolante = 2;
    u.SpessorePannelli = 50;
    u.Costruzione = 1;
    u.Viteria = 2;
    u.Tamponamenti = 2;
    u.Serie = 40;
    u.Velgas = 2.45;
    u.VanoTecnico = 1;
    u.Sconto = 5.5;
    u.NMACCHINE = 2;
    u.ESECUZIONE = 1;
    u.Basamento = 3;
    u.latoispezione = 2;
    u.latoattacchi = 2;
    u.AUTOGIUNZIONE = 0;
    u.matBacinella = 4;
    u.NUMEROSERIE = QStringLiteral("SN-1");
    u.STAMPABMP = 1;
    u.MARCA = {QStringLiteral("m1"), QStringLiteral("m2"), QStringLiteral("m3"), QStringLiteral("m4"),
               QStringLiteral("m5"), QStringLiteral("m6")};
    u.MAXVELAIR = 2.8;
    u.SpessViteria = 3;
    // The values are matched to the members by position, so a member added or moved in
    // TreatmentConditions shifts the meaning of the numbers after it.
    u.tratt = TreatmentConditions{32, 50, 4200, 26, 50, 4200, -5, 80, 4200, 20, 50, 4200,
                                  1, 1, 1, 1, 18, 12.5, 20, 3.5, 1, 45, 45, 12, 1, 50};
    u.SpessViteriaInt = 2;
    u.MISUREFISSATE = 1;
    u.SERIEMAC = 1;
    u.FUORITUTTO = 1;
    u.FIANCO = 0;
    // SPESVITERIA and SpessViteria are separate members. Their different values, 2 and 3, would
    // show it if the two were swapped on the way.
    u.SPESVITERIA = 2;
    u.VERSIONE = 5;
    u.CRITFILTRI = 2;
    u.IMBALLAGGIO = 1;
    u.ALTITUDINE = 350;
    u.EUROVENT = 1;
    u.ALTBASAMENTO = 120;
    u.TIPOEURO = 1;
    u.FILTRIMEDI = 1;
    u.MATSERRANDE = 2;
    u.INVERTIMANDATA = true;
    u.DIMNOSTD = 1;
    u.ASSEMBLEDUNIT = 1;
    u.COSTIINTERNI = 1;
    u.RICARICOCOMM = 1.1;
    u.RICARICOSTOCK = 1.2;
    u.MDPDEALER = 0.3;
    u.RICARICOGABBIA = 0.4;
    u.COSTOCOMMESSA = 0.5;
    u.UTILE = 1.6;
    u.BVANO = 500;
    u.HVANO = 600;
    u.LVANO = 700;
    u.EXTRAYRIPRESA = 25;
    u.NOMESERIEMAC = QStringLiteral("Brenvik M");
    u.EXTRAINFOMAC1 = 1.5;
    u.EXTRAINFOMAC2 = 2.5;
    u.EXTRAINFOMAC3 = 3.5;
    u.EXTRAINFOMAC4 = 4.5;
    u.BASE2 = 880;
    u.ALTEZZA2 = 640;
    u.ECODESIGN = 1;
    u.ECO_TIPOUTA = 0;
    u.DIAMRUOTA = 900;
    u.LENMAXBAS = 4000;
    // The digits run 0, 1, 2, 0 and so on. The column keeps 250 characters for these 250 pairs, so
    // both values of a pair are the same digit and the pair can be rebuilt from one character.
    for (int i = 0; i < 250; ++i)
        u.m_acchrh[i] = {i % 3, i % 3};
    u.DISTANZASOUND = 3;
    u.MATPROFILOHB = 2;
    u.ATMPRESSSTD = 97000;
    u.TIPODEALER = 1;
    u.KPRICE = 12;
    u.UMPORTATA = 46;
    u.TIPOBATTERIA = 21;
    u.TIPOBATTMACFREDDA = 51;
    u.TIPOMACTEMPLATE = 2;
    u.MODULARE = 1;
    // This has to equal the TRATT_UMESTESTERNA option that SetUp sets to 50.
    u.tratt.m_umEstEsternaOpzione = 50;

    // The leading -1 is the section key, which the save fills in. Across the three sections there
    // are 2 + 1 + 0 = 3 accessory choices, and the row counts in the tests below rely on that.
    unit.sections = {SectionRow{-1, 10, 0, false, 0, 0, QStringLiteral("filtro, G4"), {{101, 3}, {102, 7}}},
                     SectionRow{-1, 21, 1, true, 2, 1, QString(), {{201, 4}}},
                     SectionRow{-1, 3, 2, false, 0, 2, QStringLiteral("batteria 'fredda'"), {}}};
    // The second argument of Currency counts ten-thousandths: Currency(99, 9900) is 99.99 and
    // Currency(80, 5000) is 80.50.
    unit.extraPrezzi = {ExtraPriceLine{QStringLiteral("Trasporto, scarico"), Currency(250, 0), 2},
                        ExtraPriceLine{QStringLiteral("Collaudo"), Currency(99, 9900), 1}};
    unit.glossario = {GlossaryLine{QStringLiteral("Voce"), 120, QStringLiteral("Testo lungo\ncon righe, virgole e 'apici'"), 5, 2}};
    unit.extraGiunzioni = {2};
    // Two entries here and one in the list above: a saved unit owns two EXTRA_ISPEZIONI rows and
    // one EXTRA_GIUNZIONI row.
    unit.extraIspezioni = {1, 3};
    return unit;
}

class Persistence : public OfferDbFixture {
protected:
    void SetUp() override
    {
        OfferDbFixture::SetUp();
        // Set after the base class has done its own set-up, and equal to m_umEstEsternaOpzione in
        // sampleUnit, so that the comparison of whole rows can succeed.
        OptionValues.insert(QStringLiteral("TRATT_UMESTESTERNA"), 50);
        m_options.chooseNumber = [](int proposed) { return std::optional<int>(proposed); };
        m_options.year = 2026;
    }
    bool save(StoredUnit &unit) { return SaveUnit(m_db, unit, m_env, m_options); }
    // A failed load is recorded as a test failure, but the unit is still returned, so the calling
    // test runs on. With the flag cleared, the next save replaces the stored unit; a test that
    // wants a further unit sets it again.
    StoredUnit load(int idOffer, int idOfferRighe)
    {
        StoredUnit unit;
        EXPECT_TRUE(LoadOffer(m_db, idOffer, idOfferRighe, unit, m_env));
        unit.m_bNuovaUnita = false;   // the frame's load of a stored unit
        return unit;
    }
    // Only the key is filled in. The brackets are needed because some of these table names contain
    // spaces or a hyphen, such as "BASAMENTO ESECUTIVO".
    void seedProduction(int id)
    {
        for (const QString &table : ProductionTables())
            exec(QStringLiteral("INSERT INTO [%1] (IDOFFERRIGHE) VALUES (%2)").arg(table).arg(id));
    }
    // Adds up the rows of all production tables. After seedProduction the sum equals the number of
    // tables, and it is 0 once every row has left the key.
    int productionRows(int id)
    {
        int n = 0;
        for (const QString &table : ProductionTables())
            n += count(table, QStringLiteral("IDOFFERRIGHE = %1").arg(id));
        return n;
    }

    UnitEnvironment m_env = testEnvironment();
    SaveOptions m_options;
    MessageBoxRecorder m_boxes;
};

} // namespace

TEST_F(Persistence, SavedUnitReadsBackFieldByField)
{
    StoredUnit unit = sampleUnit();
    unit.header.Cliente = QStringLiteral("Termotecnica O'Neil & figli");
    ASSERT_TRUE(save(unit));
    EXPECT_TRUE(m_boxes.boxes().isEmpty()) << m_boxes.texts().join(u'\n').toStdString();
    // The save itself updates the unit it was given: it clears the flag and fills in both keys,
    // which the load below uses.
    EXPECT_FALSE(unit.m_bNuovaOfferta);
    ASSERT_NE(unit.IDOffer, -1);
    ASSERT_NE(unit.IDOfferRighe, -1);

    StoredUnit loaded = load(unit.IDOffer, unit.IDOfferRighe);
    // The user and company columns are written from the settings and not read back.
    EXPECT_EQ(loaded.header.Oper, QString());
    // Copying these four fields over lets the single header comparison below cover all the others.
    loaded.header.Oper = unit.header.Oper;
    loaded.header.CODAGENZIA = unit.header.CODAGENZIA;
    loaded.header.CODUTENTE = unit.header.CODUTENTE;
    loaded.header.IDCLLTC = unit.header.IDCLLTC;
    EXPECT_EQ(loaded.header, unit.header);
    EXPECT_EQ(loaded.row, unit.row);
    EXPECT_EQ(loaded.sections, unit.sections);
    EXPECT_EQ(loaded.extraPrezzi, unit.extraPrezzi);
    EXPECT_EQ(loaded.glossario, unit.glossario);
    EXPECT_EQ(loaded.extraGiunzioni, unit.extraGiunzioni);
    EXPECT_EQ(loaded.extraIspezioni, unit.extraIspezioni);
    EXPECT_EQ(loaded.m_numeroOfferta, QStringLiteral("2026-1"));
    ASSERT_EQ(loaded.righeOfferta.size(), 1);
    EXPECT_EQ(loaded.righeOfferta[0].RIFERIMENTO, unit.row.RIFERIMENTO);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(loaded.sections[i].Posizione, i);
}

TEST_F(Persistence, StoredFormsOfTextsAndCodes)
{
    StoredUnit unit = sampleUnit();
    unit.header.Cliente = QStringLiteral("Rossi, Bianchi & O'Neil");
    // The column receives 3 for 1003, without the thousand, while the 1 in sampleUnit reads back
    // as 1.
    unit.row.VanoTecnico = 1003;
    // Longer than the column takes: the save cuts the 300 characters to the first 254 instead of
    // failing.
    unit.sections[2].NOTE = QString(300, u'n');
    ASSERT_TRUE(save(unit));
    QList<SectionRow> sections;
    ASSERT_TRUE(ReadSections(m_db, unit.IDOfferRighe, sections));
    ASSERT_EQ(sections.size(), 3);
    EXPECT_EQ(sections[2].NOTE, QString(254, u'n'));
    // Header columns are looked up by the offer key, and the columns of the unit by its row key
    // further down.
    const QString where = QStringLiteral("IDOffer = %1").arg(unit.IDOffer);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Cliente FROM OFFERTE WHERE ") + where).toString(),
              QStringLiteral("Rossi  Bianchi & O'Neil"));
    // The replacement of commas does not touch every text: the fax number and the note keep
    // theirs.
    EXPECT_EQ(scalar(QStringLiteral("SELECT FAX FROM OFFERTE WHERE ") + where).toString(), QStringLiteral("0721, 123"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT Note FROM OFFERTE WHERE ") + where).toString(), unit.header.Note);
    const QString row = QStringLiteral(" FROM OFFERTE_RIGHE WHERE IDOfferRighe = %1").arg(unit.IDOfferRighe);
    EXPECT_EQ(scalar(QStringLiteral("SELECT VanoTecnico") + row).toInt(), 3);
    EXPECT_EQ(scalar(QStringLiteral("SELECT VERSIONE") + row).toInt(), 5);
    // TIPOSELFILTRI and CRITFILTRI both hold 2, the value that sampleUnit gives to CRITFILTRI.
    EXPECT_EQ(scalar(QStringLiteral("SELECT TIPOSELFILTRI") + row).toInt(), 2);
    EXPECT_EQ(scalar(QStringLiteral("SELECT CRITFILTRI") + row).toInt(), 2);
    const QString acchrh = scalar(QStringLiteral("SELECT ACCHRH") + row).toString();
    EXPECT_EQ(acchrh.size(), 250);
    EXPECT_TRUE(acchrh.startsWith(QStringLiteral("0120120")));
    // The note of the header is found again in the unit's own row.
    EXPECT_EQ(scalar(QStringLiteral("SELECT NOTE") + row).toString(), unit.header.Note);
    EXPECT_EQ(scalar(QStringLiteral("SELECT CODAGENZIA FROM OFFERTE WHERE ") + where).toString(), QStringLiteral("0002"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT Oper FROM OFFERTE WHERE ") + where).toString(), QStringLiteral("User"));

    // Extra prices of an assembled unit of a type-2 dealer read back without the dealer's factor.
    exec(QStringLiteral("UPDATE OFFERTE_RIGHE SET TIPODEALER = 2, KPRICE = 12 WHERE IDOfferRighe = %1").arg(unit.IDOfferRighe));
    StoredUnit loaded;
    ASSERT_TRUE(LoadOffer(m_db, unit.IDOffer, unit.IDOfferRighe, loaded, m_env));
    ASSERT_EQ(loaded.extraPrezzi.size(), 2);
    // 250 / 12 is 20.8333, and without the third and later decimals it is 20.83, written as
    // Currency(20, 8300).
    EXPECT_EQ(loaded.extraPrezzi[0].prezzo, Currency(20, 8300));   // 250 / 12, cut to cents
    // In a dealer's own environment the same stored row gives the full price, so the division
    // depends on who loads the unit as well as on the row.
    m_env.dealer = true;
    ASSERT_TRUE(LoadOffer(m_db, unit.IDOffer, unit.IDOfferRighe, loaded, m_env));
    EXPECT_EQ(loaded.extraPrezzi[0].prezzo, Currency(250, 0));
}

TEST_F(Persistence, OfferNumbersComeFromTheYear)
{
    StoredUnit first = sampleUnit();
    ASSERT_TRUE(save(first));
    EXPECT_EQ(first.header.PROGR, 1);
    EXPECT_EQ(first.header.ANNO, 2026);
    EXPECT_EQ(first.header.STATUSIDUNIVOCO, 2);

    // Another user takes the proposed number while the dialog is open: the
    // save takes the next free one inside its transaction.
    StoredUnit second = sampleUnit();
    int proposedSeen = 0;
    // The callback runs before the save settles the number, which leaves room for a competing row.
    // 1 is taken and 2 is proposed; the callback stores 2 itself, so accepting it has to end in 3.
    m_options.chooseNumber = [&](int proposed) {
        proposedSeen = proposed;
        exec(QStringLiteral("INSERT INTO OFFERTE (ANNO, PROGR) VALUES (2026, %1)").arg(proposed));
        return std::optional<int>(proposed);
    };
    ASSERT_TRUE(save(second));
    EXPECT_EQ(proposedSeen, 2);
    EXPECT_EQ(second.header.PROGR, 3);
    EXPECT_EQ(second.m_numeroOfferta, QStringLiteral("2026-3"));

    // A number the user typed is kept; the chosen-number flag skips the dialog.
    StoredUnit typed = sampleUnit();
    // 40 is far from the proposal, which shows that the answer counts and not the number offered.
    m_options.chooseNumber = [](int) { return std::optional<int>(40); };
    ASSERT_TRUE(save(typed));
    EXPECT_EQ(typed.header.PROGR, 40);
    StoredUnit chosen = sampleUnit();
    chosen.m_bNumeroScelto = true;
    chosen.header.PROGR = 41;
    // ADD_FAILURE records the failure and carries on, so it can be used in a callback that has to
    // return a value.
    m_options.chooseNumber = [](int) -> std::optional<int> { ADD_FAILURE() << "dialog shown"; return 0; };
    ASSERT_TRUE(save(chosen));
    EXPECT_EQ(chosen.header.PROGR, 41);

    // The sequence is counted per year: 2026 already reaches 41, yet the first offer of 2027 gets
    // 1.
    StoredUnit otherYear = sampleUnit();
    m_options.year = 2027;
    m_options.chooseNumber = [](int proposed) { return std::optional<int>(proposed); };
    ASSERT_TRUE(save(otherYear));
    EXPECT_EQ(otherYear.header.PROGR, 1);
}

TEST_F(Persistence, CancelledNumberWritesNothing)
{
    // Comparing dumps catches a change in any dumped table, not just in the ones a cancelled save
    // might be expected to touch.
    const QStringList before = dump();
    StoredUnit unit = sampleUnit();
    m_options.chooseNumber = [](int) { return std::optional<int>(); };
    EXPECT_FALSE(save(unit));
    EXPECT_EQ(dump(), before);
    // The unit in memory has to stay new as well: no key and no year, so that it can still be
    // saved later as a new offer.
    EXPECT_TRUE(unit.m_bNuovaOfferta);
    EXPECT_EQ(unit.IDOffer, -1);
    EXPECT_EQ(unit.header.ANNO, -1);
}

TEST_F(Persistence, LoadedUnitSavedTwiceKeepsItsPlace)
{
    StoredUnit a = sampleUnit();
    ASSERT_TRUE(save(a));
    StoredUnit b = load(a.IDOffer, a.IDOfferRighe);
    // Setting the flag on a loaded unit turns the save into an addition. The offer keeps its first
    // unit and the second one goes to position 2.
    b.m_bNuovaUnita = true;
    b.row.RIFERIMENTO = QStringLiteral("second");
    ASSERT_TRUE(save(b));
    EXPECT_EQ(b.row.POSMACCHINA, 2);

    StoredUnit first = load(a.IDOffer, a.IDOfferRighe);
    int key = first.IDOfferRighe;
    // Each round replaces the row under a new key, and the old key must be gone. Two rounds show
    // that a unit which has just been saved can be saved again without loading it.
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(save(first));
        EXPECT_NE(first.IDOfferRighe, key);
        EXPECT_EQ(count(QStringLiteral("OFFERTE_RIGHE"), QStringLiteral("IDOfferRighe = %1").arg(key)), 0);
        key = first.IDOfferRighe;
    }
    const StoredUnit again = load(a.IDOffer, -1);
    ASSERT_EQ(again.righeOfferta.size(), 2);
    // The unit's place comes from POSMACCHINA and not from its key. The first unit has been given
    // new keys since the second was stored, yet it is still listed first.
    EXPECT_EQ(again.righeOfferta[0].IDOFFERRIGHE, key);
    EXPECT_EQ(again.righeOfferta[0].POSMACCHINA, 1);
    EXPECT_EQ(again.righeOfferta[1].RIFERIMENTO, QStringLiteral("second"));
    EXPECT_EQ(again.righeOfferta[1].POSMACCHINA, 2);
    // Only the rows of the two stored units remain.
    EXPECT_EQ(count(QStringLiteral("offerta_sezioni")), 6);
    // Per unit there are 3 sections, 3 accessory choices, 2 extra prices and 2 inspections. Two
    // units make 6, 6, 4 and 4, and a higher count would mean rows left over from a replaced unit.
    EXPECT_EQ(count(QStringLiteral("SEZIONE_ACCESSORI")), 6);
    EXPECT_EQ(count(QStringLiteral("EXTRA_PREZZI")), 4);
    EXPECT_EQ(count(QStringLiteral("EXTRA_ISPEZIONI")), 4);
}

TEST_F(Persistence, ProductionDataFollowsTheRow)
{
    StoredUnit unit = sampleUnit();
    ASSERT_TRUE(save(unit));
    const int original = unit.IDOfferRighe;
    seedProduction(original);
    const int tables = int(ProductionTables().size());

    StoredUnit loaded = load(unit.IDOffer, original);
    ASSERT_TRUE(save(loaded));
    // Replacing a unit moves its production rows to the new key: none stay behind and none are
    // lost.
    EXPECT_EQ(productionRows(original), 0);
    EXPECT_EQ(productionRows(loaded.IDOfferRighe), tables);

    // A further unit from the stored one: the production data is duplicated.
    StoredUnit revision = load(unit.IDOffer, loaded.IDOfferRighe);
    revision.m_bNuovaUnita = true;
    ASSERT_TRUE(save(revision));
    EXPECT_EQ(revision.row.POSMACCHINA, 2);
    EXPECT_EQ(productionRows(loaded.IDOfferRighe), tables);
    EXPECT_EQ(productionRows(revision.IDOfferRighe), tables);

    // A unit never saved carries nothing over.
    StoredUnit fresh = sampleUnit();
    // The unit is attached to the stored offer by hand, but its row key is still -1. There is no
    // earlier row to take production data from, and it goes behind the two existing units to
    // position 3.
    fresh.IDOffer = unit.IDOffer;
    fresh.m_bNuovaOfferta = false;
    ASSERT_TRUE(save(fresh));
    EXPECT_EQ(productionRows(fresh.IDOfferRighe), 0);
    EXPECT_EQ(fresh.row.POSMACCHINA, 3);
}

TEST_F(Persistence, InjectedFailureAtEveryStepLeavesTheDatabase)
{
    StoredUnit stored = sampleUnit();
    ASSERT_TRUE(save(stored));
    // The failures are injected by a trigger, and a DELETE or UPDATE that finds no row would give
    // a row trigger nothing to act on. The production tables and SEZIONE_FILTRI are therefore
    // given rows before the steps run.
    seedProduction(stored.IDOfferRighe);
    exec(QStringLiteral("INSERT INTO SEZIONE_FILTRI (IDSEZOFFERTA) VALUES (%1)").arg(stored.sections[0].IDSezOfferta));

    // Names one statement that is to fail: the table and the kind of statement on it.
    struct Step {
        const char *table;
        const char *kind;
    };
    // The list covers the header, the removal of the old rows, the writing of the new ones and the
    // production tables. Those last two fail on UPDATE because their rows are given the new key
    // instead of being inserted again.
    const Step steps[] = {
        {"OFFERTE", "UPDATE"},
        {"SEZIONE_FILTRI", "DELETE"},
        {"SEZIONE_ACCESSORI", "DELETE"},
        {"offerta_sezioni", "DELETE"},
        {"EXTRA_PREZZI", "DELETE"},
        {"OFFERTE_RIGHE", "DELETE"},
        {"OFFERTE_RIGHE", "INSERT"},
        {"OFFERTE_RIGHE", "UPDATE"},
        {"offerta_sezioni", "INSERT"},
        {"SEZIONE_ACCESSORI", "INSERT"},
        {"EXTRA_PREZZI", "INSERT"},
        {"OFFERTE GLOSSARIO", "INSERT"},
        {"EXTRA_GIUNZIONI", "INSERT"},
        {"EXTRA_ISPEZIONI", "INSERT"},
        {"OFFERTE_ESECUTIVO - ZAZ", "UPDATE"},
        {"BASAMENTO ESECUTIVO", "UPDATE"},
    };
    for (const Step &step : steps) {
        // The trigger is created before the first dump, so it is present for both dumps and cannot
        // itself make them differ.
        failOn(QLatin1String(step.table), QLatin1String(step.kind));
        // A fresh load in each round keeps anything a failed save changed in the unit out of the
        // next step.
        StoredUnit unit = load(stored.IDOffer, stored.IDOfferRighe);
        const QStringList before = dump();
        // Emptied here so that the box expected below can only come from this save.
        m_boxes.clear();
        EXPECT_FALSE(save(unit)) << step.kind << " " << step.table;
        EXPECT_EQ(dump(), before) << step.kind << " " << step.table;
        // The unit still names the stored row, since a key from the abandoned transaction would
        // point at nothing.
        EXPECT_EQ(unit.IDOfferRighe, stored.IDOfferRighe);
        EXPECT_FALSE(m_boxes.boxes().isEmpty()) << step.kind << " " << step.table;
        // Each injection uses the same trigger name, so this one has to go before the next is
        // created.
        exec(QStringLiteral("DROP TRIGGER injected_failure"));
    }

    // A section's own tables failing, and a new offer failing after its header.
    StoredUnit unit = load(stored.IDOffer, stored.IDOfferRighe);
    QStringList before = dump();
    // Only section 21, the middle one of the three, is refused, so the save has to give up
    // although the other sections are accepted.
    m_options.saveSection = [](QSqlDatabase &, const SectionRow &s, int, int, int) { return s.IDSezione != 21; };
    EXPECT_FALSE(save(unit));
    EXPECT_EQ(dump(), before);

    // A section that wraps its own rows in a transaction of its own does not
    // commit the save: a later failure still takes everything back.
    m_options.saveSection = [](QSqlDatabase &db, const SectionRow &, int, int rowKey, int sectionKey) {
        // The result says whether the callback opened a transaction itself. If it did not, it
        // leaves the commit to the save, because committing here would make the save's own rows
        // permanent before it has finished.
        const bool own = db.transaction();
        QSqlQuery q(db);
        q.prepare(qv::sqlFor(q, QStringLiteral("INSERT INTO SEZIONE_FILTRI (IDSEZOFFERTA) VALUES (?)")));
        q.addBindValue(sectionKey);
        // The test on rowKey also checks that the unit's row already has its key when the sections
        // are saved.
        const bool ok = q.exec() && rowKey > 0;
        if (own)
            return ok && db.commit();
        return ok;
    };
    failOn(QStringLiteral("EXTRA_ISPEZIONI"), QStringLiteral("INSERT"));
    unit = load(stored.IDOffer, stored.IDOfferRighe);
    before = dump();
    EXPECT_FALSE(save(unit));
    EXPECT_EQ(dump(), before);
    exec(QStringLiteral("DROP TRIGGER injected_failure"));
    unit = load(stored.IDOffer, stored.IDOfferRighe);
    ASSERT_TRUE(save(unit));
    // The callback adds one row for each of the three sections. A fourth would be the row inserted
    // at the start of the test, left behind by the replaced unit.
    EXPECT_EQ(count(QStringLiteral("SEZIONE_FILTRI")), 3);   // the old unit's row went with it
    // The successful save changed the row key, so the loads further down need this unit and not
    // the first one.
    stored = unit;
    m_options.saveSection = {};

    // Here the units are new. The first step fails on the header itself, the other two after the
    // header has been written, so the inserted offer has to be taken back too.
    for (const Step &step : {Step{"OFFERTE", "INSERT"}, Step{"OFFERTE_RIGHE", "INSERT"}, Step{"EXTRA_ISPEZIONI", "INSERT"}}) {
        failOn(QLatin1String(step.table), QLatin1String(step.kind));
        StoredUnit fresh = sampleUnit();
        before = dump();
        EXPECT_FALSE(save(fresh)) << step.table;
        EXPECT_EQ(dump(), before) << step.table;
        // Key and flag are back at their starting values; otherwise another attempt would treat
        // the unit as part of an offer that does not exist.
        EXPECT_EQ(fresh.IDOffer, -1);
        EXPECT_TRUE(fresh.m_bNuovaOfferta);
        exec(QStringLiteral("DROP TRIGGER injected_failure"));
    }

    // Nothing was left behind: the next save works.
    StoredUnit last = load(stored.IDOffer, stored.IDOfferRighe);
    m_boxes.clear();
    EXPECT_TRUE(save(last));
    EXPECT_TRUE(m_boxes.boxes().isEmpty());
}

TEST_F(Persistence, DrawingBitmapFollowsTheRowOnlyAfterTheCommit)
{
    QDir folder(m_dir.path());
    ASSERT_TRUE(folder.mkpath(QStringLiteral("bmp")));
    // The file name is appended directly, so the folder has to end with a slash.
    m_options.bitmapFolder = m_dir.path() + QStringLiteral("/bmp/");
    StoredUnit stored = sampleUnit();
    ASSERT_TRUE(save(stored));
    const auto bitmap = [&](int id) { return m_options.bitmapFolder + QStringLiteral("disegno%1.bmp").arg(id); };
    // The file can only be made after the first save, because its name contains the row key.
    QFile old(bitmap(stored.IDOfferRighe));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("picture");
    // Closing writes the content out before a save copies the file.
    old.close();

    failOn(QStringLiteral("EXTRA_ISPEZIONI"), QStringLiteral("INSERT"));
    StoredUnit failing = load(stored.IDOffer, stored.IDOfferRighe);
    EXPECT_FALSE(save(failing));
    EXPECT_TRUE(QFile::exists(bitmap(stored.IDOfferRighe)));
    // Exactly one file means that no copy was made for the key of the abandoned save, in addition
    // to the old picture still being there.
    EXPECT_EQ(QDir(m_options.bitmapFolder).entryList(QDir::Files).size(), 1);
    exec(QStringLiteral("DROP TRIGGER injected_failure"));

    StoredUnit unit = load(stored.IDOffer, stored.IDOfferRighe);
    ASSERT_TRUE(save(unit));
    // The unit was replaced, so its picture moves: the file under the old key is gone, and the
    // content read below is found under the new one.
    EXPECT_FALSE(QFile::exists(bitmap(stored.IDOfferRighe)));
    QFile copied(bitmap(unit.IDOfferRighe));
    ASSERT_TRUE(copied.open(QIODevice::ReadOnly));
    EXPECT_EQ(copied.readAll(), QByteArray("picture"));

    StoredUnit further = load(unit.IDOffer, unit.IDOfferRighe);
    // A further unit leaves the first one in place, so the picture is duplicated and both keys
    // keep a file.
    further.m_bNuovaUnita = true;
    ASSERT_TRUE(save(further));
    EXPECT_TRUE(QFile::exists(bitmap(unit.IDOfferRighe)));
    EXPECT_TRUE(QFile::exists(bitmap(further.IDOfferRighe)));
}

TEST_F(Persistence, DeletingTheMiddleUnitRenumbersAndRemovesEveryRowOfIt)
{
    StoredUnit a = sampleUnit();
    ASSERT_TRUE(save(a));
    // The keys are collected in the order of the positions: keys[0] is unit 1, keys[1] is unit 2
    // and keys[2] is unit 3.
    QList<int> keys{a.IDOfferRighe};
    for (int i = 0; i < 2; ++i) {
        StoredUnit more = load(a.IDOffer, a.IDOfferRighe);
        more.m_bNuovaUnita = true;
        ASSERT_TRUE(save(more));
        keys << more.IDOfferRighe;
    }
    const int middle = keys[1];
    seedProduction(middle);
    // One section of the middle unit is enough to hang rows of the section tables on.
    const QString sect = scalar(QStringLiteral("SELECT MIN(IDSezOfferta) FROM offerta_sezioni WHERE IDOfferRighe = %1").arg(middle)).toString();
    exec(QStringLiteral("INSERT INTO SEZIONE_FILTRI (IDSEZOFFERTA) VALUES (%1)").arg(sect));
    exec(QStringLiteral("INSERT INTO SEZIONE_VENTILATORI (IDSEZOFFERTA, IDOFFERRIGHE) VALUES (%1, %2)").arg(sect).arg(middle));
    // Here the column called IDOFFER takes the unit's row key, not the offer key. Each of these
    // tables has its own name for that column.
    exec(QStringLiteral("INSERT INTO SEZIONE_BATTERIE (IDSEZOFFERTA, IDOFFER) VALUES (%1, %2)").arg(sect).arg(middle));
    exec(QStringLiteral("INSERT INTO ROTATIVO_MUNTERS (IDOFFERTERIGHE, IDSETTORE) VALUES (%1, 1)").arg(middle));

    // A failing statement leaves everything as it was.
    failOn(QStringLiteral("SEZIONE_VENTILATORI"), QStringLiteral("DELETE"));
    StoredUnit unit = load(a.IDOffer, middle);
    QStringList before = dump();
    EXPECT_FALSE(DeleteUnit(m_db, unit));
    EXPECT_EQ(dump(), before);
    exec(QStringLiteral("DROP TRIGGER injected_failure"));

    // The same object is used again after the failed attempt, so a failed delete must also leave
    // the unit in memory fit for another try.
    ASSERT_TRUE(DeleteUnit(m_db, unit));
    EXPECT_EQ(unit.IDOffer, a.IDOffer);
    // The object's list is brought up to date along with the tables: the third unit moves up from
    // position 3 to 2, and the offer keeps its key.
    ASSERT_EQ(unit.righeOfferta.size(), 2);
    EXPECT_EQ(unit.righeOfferta[0].IDOFFERRIGHE, keys[0]);
    EXPECT_EQ(unit.righeOfferta[0].POSMACCHINA, 1);
    EXPECT_EQ(unit.righeOfferta[1].IDOFFERRIGHE, keys[2]);
    EXPECT_EQ(unit.righeOfferta[1].POSMACCHINA, 2);
    // Pairs each table with the column that holds the unit's row key. The column name alone can
    // mislead: IDSEZOFFERTA in the glossary and IDOFFERTA in the extra prices hold that key as
    // well. A new table keyed by the unit belongs in this list.
    const std::pair<const char *, const char *> keyed[] = {
        {"OFFERTE_RIGHE", "IDOfferRighe"}, {"offerta_sezioni", "IDOfferRighe"}, {"SEZIONE_ACCESSORI", "IDOfferRighe"},
        {"EXTRA_PREZZI", "IDOFFERTA"}, {"OFFERTE GLOSSARIO", "IDSEZOFFERTA"}, {"EXTRA_GIUNZIONI", "IDOFFERRIGHE"},
        {"EXTRA_ISPEZIONI", "IDOFFERRIGHE"}, {"SEZIONE_VENTILATORI", "IDOFFERRIGHE"}, {"SEZIONE_BATTERIE", "IDOFFER"},
        {"ROTATIVO_MUNTERS", "IDOFFERTERIGHE"}};
    for (const auto &[table, column] : keyed)
        EXPECT_EQ(count(QLatin1String(table), QStringLiteral("%1 = %2").arg(QLatin1String(column)).arg(middle)), 0) << table;
    // This table has no column for the unit, only one for the section. Counting the whole table
    // works because the row inserted above is its only one.
    EXPECT_EQ(count(QStringLiteral("SEZIONE_FILTRI")), 0);
    EXPECT_EQ(productionRows(middle), 0);
    // Two units with 3 sections each remain, under one offer.
    EXPECT_EQ(count(QStringLiteral("offerta_sezioni")), 6);
    EXPECT_EQ(count(QStringLiteral("OFFERTE")), 1);

    // The last units: the offer goes with its last one.
    StoredUnit second = load(a.IDOffer, keys[2]);
    ASSERT_TRUE(DeleteUnit(m_db, second));
    StoredUnit only = load(a.IDOffer, keys[0]);
    ASSERT_TRUE(DeleteUnit(m_db, only));
    // While other units remain, a delete keeps the offer key. With the last one gone it becomes
    // -1, and no table may keep a row.
    EXPECT_EQ(only.IDOffer, -1);
    EXPECT_TRUE(only.righeOfferta.isEmpty());
    EXPECT_EQ(count(QStringLiteral("OFFERTE")), 0);
    for (const QString &table : tables())
        EXPECT_EQ(count(table), 0) << table.toStdString();
}
