// Reading offers and unit rows: column order, the rules for NULL and
// out-of-range values, and the units of measure.

#include "OfferDbFixture.h"

#include "core/SqlDialect.h"
#include "platform/MessageBox.h"
#include "platform/Settings.h"

#include <QSqlError>
#include <cmath>
#include <functional>

using namespace qv;

namespace {

// Starts each test with offer 1, numbered 2026-4, holding the single unit row 7. The insert names
// only a few columns; tests set further ones one at a time and watch what the reader makes of
// them.
class OfferDbRead : public OfferDbFixture {
protected:
    void SetUp() override
    {
        OfferDbFixture::SetUp();
        exec(QStringLiteral("INSERT INTO OFFERTE (IDOffer, ANNO, PROGR, Cliente) VALUES (1, 2026, 4, 'Rossi')"));
        exec(QStringLiteral("INSERT INTO OFFERTE_RIGHE (IDOfferRighe, IDOffer, Portata, Base, Altezza, POSMACCHINA, "
                            "MARCA1) VALUES (7, 1, 4200, 900, 650, 1, 'brand')"));
    }
    // A new UnitRow is used for every call, so a value seen in the result comes from its defaults
    // or from this read, not from an earlier one. EXPECT rather than ASSERT is needed here because
    // the function returns a value.
    UnitRow read(const UnitEnvironment &env = {}, bool templateDb = false)
    {
        UnitRow row;
        EXPECT_EQ(ReadUnitRow(m_db, 7, row, env, templateDb), ReadResult::Ok);
        return row;
    }
    // A column name can't be bound as a parameter, so it is put into the text; the value is bound,
    // which lets a null QVariant store NULL and keeps numbers as numbers.
    void set(const char *column, const QVariant &value)
    {
        QSqlQuery q(m_db);
        q.prepare(qv::sqlFor(q, QStringLiteral("UPDATE OFFERTE_RIGHE SET %1 = ? WHERE IDOfferRighe = 7").arg(QLatin1String(column))));
        q.addBindValue(value);
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    }
};

// QSqlDatabase::record lists the fields in table order, which is what the position checks rely on.
QStringList columnNames(const QSqlDatabase &db, const QString &table)
{
    QStringList names;
    const QSqlRecord rec = db.record(table);
    for (int i = 0; i < rec.count(); ++i)
        names << rec.fieldName(i);
    return names;
}

} // namespace

// Code that takes values by position would silently pick up a neighbouring column if one were
// inserted or moved. Checking the total as well as single positions catches a column added at the
// end.
TEST_F(OfferDbRead, ColumnPositionsOfThePositionallyReadTables)
{
    const QStringList righe = columnNames(m_db, QStringLiteral("OFFERTE_RIGHE"));
    ASSERT_EQ(righe.size(), 160);
    // Positions here count from 1 while the list counts from 0: POSMACCHINA, given as 50, is
    // looked up at index 49.
    const std::pair<int, const char *> positions[] = {
        {1, "IDOfferRighe"}, {5, "RIFERIMENTO"}, {14, "sigla"}, {29, "Verticale"}, {42, "Moltiplicatore"},
        {44, "Velgas"}, {50, "POSMACCHINA"}, {57, "NUMEROSERIE"}, {60, "STAMPABMP"}, {61, "MARCA1"},
        {71, "MAXVELAIR"}, {73, "TEMPESTESTERNA"}, {97, "CALCOLATRATTAMENTI"}, {106, "IMBALLAGGIO"},
        {115, "MOLTSELL"}, {137, "NOMESERIEMAC"}, {142, "BASE2"}, {149, "ACCHRH"}, {155, "UMPORTATA"}, {159, "MODULARE"},
        {160, "COSTIINTERNI"}};
    for (const auto &[pos, name] : positions)
        EXPECT_EQ(righe.at(pos - 1), QLatin1String(name)) << "position " << pos;

    EXPECT_EQ(columnNames(m_db, QStringLiteral("EXTRA_PREZZI")),
              QStringList({"DESCR", "PREZZO", "IDOFFERTA", "QTA", "NRIGA"}));
    const QStringList panels = columnNames(m_db, QStringLiteral("OFFERTA_PANNELLI"));
    ASSERT_EQ(panels.size(), 36);
    EXPECT_EQ(panels.at(24), QLatin1String("CODICE"));
    // With 36 columns, mid(32) yields the last four, so this fixes both their names and their
    // order.
    EXPECT_EQ(panels.mid(32), QStringList({"GRUPPO", "TIPOPANNELLO", "OBLO", "MICRO"}));
    EXPECT_EQ(columnNames(m_db, QStringLiteral("OFFERTA_LAVORAZIONI_PANNELLI")).size(), 11);
    const QStringList base = columnNames(m_db, QStringLiteral("BASAMENTO ESECUTIVO"));
    ASSERT_EQ(base.size(), 15);
    EXPECT_EQ(base.at(14), QLatin1String("LATO"));
    EXPECT_EQ(columnNames(m_db, QStringLiteral("SERRANDE ESECUTIVO")).size(), 47);
}

// Compares the stored CREATE statements as text, so even a difference in spacing or letter case
// between the databases fails the test.
TEST(OfferDbSchema, TemplateAndReferenceDatabasesShareTheOfferTables)
{
    const auto schemaOf = [](const QString &name) {
        QStringList lines;
        {
            // The handle and the query live in an inner block so that both are gone before
            // removeDatabase runs. The name "schema" can then be used again by the next call of
            // the lambda.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("schema"));
            db.setDatabaseName(qv::test::sampleDatabase(name));
            // The sample file is opened directly, not as a copy, so read-only mode keeps the test
            // from changing it.
            db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
            EXPECT_TRUE(db.open()) << name.toStdString();
            QSqlQuery q(db);
            q.exec(qv::sqlFor(q, QStringLiteral("SELECT type, name, sql FROM sqlite_master ORDER BY type, name")));
            while (q.next())
                lines << q.value(0).toString() + u' ' + q.value(1).toString() + u' ' + q.value(2).toString();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("schema"));
        return lines;
    };
    const QStringList offer = schemaOf(QStringLiteral("offerte"));
    // Two schema lists that are both empty would compare equal; the lower bound rules out such a
    // hollow pass.
    EXPECT_GT(offer.size(), 40);
    EXPECT_EQ(schemaOf(QStringLiteral("template")), offer);
    EXPECT_EQ(schemaOf(QStringLiteral("Offzap")), offer);
}

TEST_F(OfferDbRead, NullAndRangeRulesOfTheUnitRow)
{
    // One case stores a value in one column, sets the options it needs and names the member to
    // look at. All members are compared as double, so integer and floating-point columns share one
    // table.
    struct Case {
        const char *column;
        QVariant stored;
        std::function<void()> options;
        std::function<double(const UnitRow &)> member;
        double expected;
    };
    const QVariant null;
    const auto none = [] {};
    // The returned function runs later, after this lambda has finished, so it captures the key and
    // the value by copy.
    const auto opt = [](const char *key, double v) { return [=] { OptionValues.insert(QLatin1String(key), v); }; };
    // The cases show that NULL, 0 and negative values aren't treated alike in every column.
    // IMBALLAGGIO keeps -1 but turns 2 into 0, and AUTOGIUNZIONE keeps 0 but turns 7 into 1. BASE2
    // stored as 0 takes the row's Base of 900, and a NULL ALTEZZA2 takes its Altezza of 650. Where
    // an option supplies the fallback, the case sets it to a number that differs from the plain
    // default.
    const Case cases[] = {
        {"MatInterno", null, none, [](const UnitRow &u) { return u.MatInterno; }, 1},
        {"MatEsterno", null, none, [](const UnitRow &u) { return u.MatEsterno; }, 5},
        {"MatEsterno", 3, none, [](const UnitRow &u) { return u.MatEsterno; }, 3},
        {"Viteria", null, none, [](const UnitRow &u) { return u.Viteria; }, 1},
        {"POSMACCHINA", 0, none, [](const UnitRow &u) { return u.POSMACCHINA; }, 1},
        {"POSMACCHINA", 3, none, [](const UnitRow &u) { return u.POSMACCHINA; }, 3},
        {"Basamento", null, opt("BASAMENTODEFAULT", 4), [](const UnitRow &u) { return u.Basamento; }, 4},
        {"AUTOGIUNZIONE", null, none, [](const UnitRow &u) { return u.AUTOGIUNZIONE; }, 1},
        {"AUTOGIUNZIONE", 7, none, [](const UnitRow &u) { return u.AUTOGIUNZIONE; }, 1},
        {"AUTOGIUNZIONE", 0, none, [](const UnitRow &u) { return u.AUTOGIUNZIONE; }, 0},
        {"matBacinella", 0, opt("MATBACINELLASTD", 2), [](const UnitRow &u) { return u.matBacinella; }, 2},
        {"STAMPABMP", 5, none, [](const UnitRow &u) { return u.STAMPABMP; }, 1},
        {"MAXVELAIR", 0, none, [](const UnitRow &u) { return u.MAXVELAIR; }, 2.5},
        {"MAXVELAIR", 3.1, none, [](const UnitRow &u) { return u.MAXVELAIR; }, 3.1},
        {"SpessViteria", null, none, [](const UnitRow &u) { return u.SpessViteria; }, 1},
        {"VERSIONE", -4, none, [](const UnitRow &u) { return u.VERSIONE; }, 0},
        {"CRITFILTRI", null, opt("TIPOSELFILTRO", 2), [](const UnitRow &u) { return u.CRITFILTRI; }, 2},
        {"IMBALLAGGIO", 2, none, [](const UnitRow &u) { return u.IMBALLAGGIO; }, 0},
        {"IMBALLAGGIO", -1, none, [](const UnitRow &u) { return u.IMBALLAGGIO; }, -1},
        {"FILTRIMEDI", null, opt("CALCOLOFILTRIMEDI", 3), [](const UnitRow &u) { return u.FILTRIMEDI; }, 1},
        {"FILTRIMEDI", null, none, [](const UnitRow &u) { return u.FILTRIMEDI; }, 1},   // absent option is -1
        {"MATSERRANDE", 0, opt("MATSERRANDEDEFAULT", 6), [](const UnitRow &u) { return u.MATSERRANDE; }, 6},
        {"ASSEMBLEDUNIT", 1, none, [](const UnitRow &u) { return u.ASSEMBLEDUNIT; }, 0},   // not an internal user
        {"COSTIINTERNI", 1, none, [](const UnitRow &u) { return u.COSTIINTERNI; }, 0},     // not an internal user
        {"RICARICOCOMM", null, none, [](const UnitRow &u) { return u.RICARICOCOMM; }, 1},
        {"UTILE", null, none, [](const UnitRow &u) { return u.UTILE; }, 1},
        {"BASE2", 0, none, [](const UnitRow &u) { return u.BASE2; }, 900},
        {"ALTEZZA2", null, none, [](const UnitRow &u) { return u.ALTEZZA2; }, 650},
        {"ECODESIGN", 2, none, [](const UnitRow &u) { return u.ECODESIGN; }, 0},
        {"ECO_TIPOUTA", -1, none, [](const UnitRow &u) { return u.ECO_TIPOUTA; }, 1},
        {"DIAMRUOTA", -5, none, [](const UnitRow &u) { return u.DIAMRUOTA; }, 0},
        {"LENMAXBAS", -1, opt("LUNGMAXBASAMENTO", 4000), [](const UnitRow &u) { return u.LENMAXBAS; }, 4000},
        {"DISTANZASOUND", null, none, [](const UnitRow &u) { return u.DISTANZASOUND; }, 1},
        {"KPRICE", 0, none, [](const UnitRow &u) { return u.KPRICE; }, 10},
        {"UMPORTATA", 0, none, [](const UnitRow &u) { return u.UMPORTATA; }, 8},
        {"UMPORTATA", 46, none, [](const UnitRow &u) { return u.UMPORTATA; }, 46},
        {"OTTIMIZZAHRIPRESA", 1, none, [](const UnitRow &u) { return u.OTTIMIZZAHRIPRESA; }, 0},   // check not enabled
        {"OTTIMIZZAHRIPRESA", 1, opt("CHECKOTTIMIZZAHRIPRESA", 1), [](const UnitRow &u) { return u.OTTIMIZZAHRIPRESA; }, 1},
        {"OTTIMIZZAHRIPRESA", 3, opt("CHECKOTTIMIZZAHRIPRESA", 1), [](const UnitRow &u) { return u.OTTIMIZZAHRIPRESA; }, 0},
    };
    for (const Case &c : cases) {
        // Clearing the options before each case, and setting the column back to NULL after it,
        // keeps the cases independent. Without this, the option for OTTIMIZZAHRIPRESA, for
        // instance, would still be on in whatever case came next.
        ResetOptionStore();
        c.options();
        set(c.column, c.stored);
        // The options have to be in place before read() is called, because the fallback is chosen
        // while the row is being read.
        EXPECT_DOUBLE_EQ(c.member(read()), c.expected) << c.column << " = " << c.stored.toString().toStdString();
        set(c.column, null);
    }
}

TEST_F(OfferDbRead, TreatmentConditionsOfARowStoredWithoutThem)
{
    // The three temperatures and humidities come from options, whereas both air flows asserted
    // below come from the row's own Portata, 4200.
    OptionValues.insert(QStringLiteral("TRATT_TEMPESTESTERNA"), 33);
    OptionValues.insert(QStringLiteral("TRATT_TEMPINVESTERNA"), -7);
    OptionValues.insert(QStringLiteral("TRATT_UMINVESTERNA"), 85);
    const UnitRow u = read();
    EXPECT_EQ(u.tratt.TEMPESTESTERNA, 33);
    EXPECT_EQ(u.tratt.TEMPINVESTERNA, -7);
    EXPECT_EQ(u.tratt.UMINVESTERNA, 85);
    EXPECT_EQ(u.tratt.CALCOLOREC, 1);
    EXPECT_EQ(u.tratt.CALCOLOPOST, 1);
    EXPECT_EQ(u.tratt.PORTESTESTERNA, 4200);
    EXPECT_EQ(u.tratt.PORTESTRICIR, 4200);
    EXPECT_EQ(u.tratt.TLINFREDDAVER, 45);
    EXPECT_EQ(u.tratt.TLINCALDAVER, 45);
    EXPECT_EQ(u.tratt.VERIFICAFREDDA, 0);

    set("TEMPESTESTERNA", 30.5);
    set("CALCOLATRATTAMENTI", 2.9);
    // Once the row holds conditions of its own, they win over the options: 30.5 replaces 33, and
    // CALCOLOREC changes from 1 to 0. The 2.9 is cut to 2, not rounded to 3.
    const UnitRow stored = read();
    EXPECT_EQ(stored.tratt.TEMPESTESTERNA, 30.5);
    EXPECT_EQ(stored.tratt.CALCOLOREC, 0);
    EXPECT_EQ(stored.tratt.CALCOLATRATTAMENTI, 2);
}

TEST_F(OfferDbRead, PressureAcchrhSharedNullGroupsAndReturnVelocity)
{
    set("ALTITUDINE", 1000);
    // With no pressure stored, it is worked out from the altitude: 1000 gives about 89875, and 0
    // gives the sea-level value of 101325. The tolerance of 5 leaves room for small differences in
    // the formula's constants.
    EXPECT_NEAR(read().ATMPRESSSTD, 89875, 5);
    set("ALTITUDINE", 0);
    EXPECT_DOUBLE_EQ(read().ATMPRESSSTD, 101325);
    set("ATMPRESSSTD", 95000);
    // A stored pressure takes precedence over the one derived from altitude, which is still 0 here
    // and would have given 101325.
    EXPECT_DOUBLE_EQ(read().ATMPRESSSTD, 95000);

    set("ACCHRH", QStringLiteral("120") + QString(247, u'0'));
    // The text is 250 characters long. Each of the first three fills both numbers of one pair, so
    // '1', '2' and '0' become {1,1}, {2,2} and {0,0}.
    const UnitRow u = read();
    EXPECT_EQ(u.m_acchrh[0], (std::array<int, 2>{1, 1}));
    EXPECT_EQ(u.m_acchrh[1], (std::array<int, 2>{2, 2}));
    EXPECT_EQ(u.m_acchrh[2], (std::array<int, 2>{0, 0}));

    // The technical-space sizes are taken together or not at all.
    UnitRow kept;
    // This calls ReadUnitRow directly because read() starts with a new row. The values 11 and 12
    // set beforehand show that NULL columns leave the members as they were instead of writing a
    // default.
    kept.BVANO = 11;
    kept.HVANO = 12;
    ASSERT_EQ(ReadUnitRow(m_db, 7, kept, {}, false), ReadResult::Ok);
    EXPECT_EQ(kept.BVANO, 11);
    EXPECT_EQ(kept.HVANO, 12);
    set("BVANO", 500);
    set("HVANO", 600);
    EXPECT_EQ(read().HVANO, 600);

    set("EXTRAINFOMAC1", 1.5);
    set("EXTRAINFOMAC3", 2.5);
    EXPECT_EQ(read().EXTRAINFOMAC3, 2.5);

    set("Portatarip", 3600);
    set("Alt1Rip", 500);
    set("Base1Rip", 1000);
    // The velocity is derived from flow and opening: 3600 per hour is 1 per second, the opening is
    // 0.5 by 1.0, or 0.5 in area, and 1 / 0.5 gives 2.0.
    EXPECT_DOUBLE_EQ(read().m_velRipresa, 2.0);
}

TEST_F(OfferDbRead, DealerCoefficientsReplaceTheStoredOnes)
{
    set("RICARICOCOMM", 1.3);
    set("KPRICE", 12);
    set("TIPODEALER", 2);
    // The default environment has no dealer, so the coefficients stored in the row are returned
    // unchanged.
    EXPECT_DOUBLE_EQ(read().RICARICOCOMM, 1.3);
    EXPECT_EQ(read().TIPODEALER, 2);

    UnitEnvironment dealer;
    dealer.dealer = true;
    dealer.dealerRicaricoComm = 1.8;
    dealer.dealerKPrice = 7;
    dealer.dealerTipo = 3;
    // The row still holds 1.3, 12 and 2, yet the result carries 1.8, 7 and 3: for a dealer the
    // environment wins even where the row has valid values. The replacement happens on reading,
    // and this test doesn't write it back.
    const UnitRow u = read(dealer);
    EXPECT_DOUBLE_EQ(u.RICARICOCOMM, 1.8);
    EXPECT_DOUBLE_EQ(u.KPRICE, 7);
    EXPECT_EQ(u.TIPODEALER, 3);
}

// The steps build on one another: options set early on stay in force to the end, and only the
// stored margin and the environment change between reads. Reordering them changes the expected
// numbers.
TEST_F(OfferDbRead, SellingMarginRules)
{
    set("MOLTSELL", -1);
    EXPECT_EQ(read().MOLTSELL, 0);   // no margin configured
    OptionValues.insert(QStringLiteral("SET_MARGINE_GUADAGNO"), 1.25);
    // A negative stored margin asks for the configured one, here 1.25, and this works without any
    // permission.
    EXPECT_EQ(read().MOLTSELL, 1.25);   // negative stored value
    set("MOLTSELL", 0);
    EXPECT_EQ(read().MOLTSELL, 0);   // zero is kept for a user without margin editing
    UnitEnvironment editor;
    // The permission to edit margins is asked for under number 9. Answering true for that number
    // alone shows that no other permission is needed here.
    editor.optionAllowed = [](int option) { return option == 9; };
    // The stored 0 is unchanged since the previous read; with the permission it now gives way to
    // the configured 1.25.
    EXPECT_EQ(read(editor).MOLTSELL, 1.25);
    OptionValues.insert(QStringLiteral("CFGBRAND"), 1);
    OptionTexts.insert(QStringLiteral("CFGBRAND_PROFIT"), QStringLiteral("-3"));
    // With CFGBRAND on, the brand's profit is used instead of the 1.25. It is held as text, "-3",
    // and a negative figure ends up as 0.
    EXPECT_EQ(read(editor).MOLTSELL, 0);
    set("MOLTSELL", 1.4);
    // A positive stored margin outranks both the brand profit and the general option, which are
    // still set.
    EXPECT_EQ(read(editor).MOLTSELL, 1.4);
}

TEST_F(OfferDbRead, TemplateUnitKeepsItsBrandTextsAndGetsNoExtras)
{
    exec(QStringLiteral("INSERT INTO EXTRA_PREZZI (DESCR, PREZZO, IDOFFERTA, QTA) VALUES ('x', 10, 7, NULL)"));
    StoredUnit unit;
    unit.row.MARCA[0] = QStringLiteral("before");
    // The flag has to be set before LoadOffer, which uses it to decide what to fill in. The text
    // put into MARCA[0] beforehand shows that the stored 'brand' isn't copied over it.
    unit.m_bTemplate = true;
    MessageBoxRecorder boxes;
    ASSERT_TRUE(LoadOffer(m_db, 1, -1, unit, {}));
    EXPECT_EQ(unit.row.MARCA[0], QStringLiteral("before"));
    EXPECT_TRUE(unit.extraPrezzi.isEmpty());

    StoredUnit offer;
    // The same database rows loaded without the template flag give the brand text and the extra
    // price, so the differences above stem from the flag alone.
    ASSERT_TRUE(LoadOffer(m_db, 1, -1, offer, {}));
    EXPECT_EQ(offer.row.MARCA[0], QStringLiteral("brand"));
    ASSERT_EQ(offer.extraPrezzi.size(), 1);
    EXPECT_EQ(offer.extraPrezzi[0].qta, 1.0);   // NULL quantity
    // The offer number is put together from year and progressive number: ANNO 2026 and PROGR 4
    // give "2026-4".
    EXPECT_EQ(offer.m_numeroOfferta, QStringLiteral("2026-4"));
    // The recorder was created before the first load, so this covers both loads: neither the
    // template nor the ordinary one shows a message.
    EXPECT_TRUE(boxes.boxes().isEmpty());
}

TEST_F(OfferDbRead, HeaderRules)
{
    // LOCKED and EXPORT look alike but follow different rules. A LOCKED of 0 is read as -1, while
    // for EXPORT only NULL becomes -1 and the 0 stored further down stays 0.
    exec(QStringLiteral("UPDATE OFFERTE SET LOCKED = 0, EXPORT = NULL, STATUSIDUNIVOCO = -3, COMMESSAS = NULL"));
    StoredUnit unit;
    ASSERT_EQ(ReadOfferHeader(m_db, 1, unit), ReadResult::Ok);
    EXPECT_EQ(unit.header.LOCKED, -1);
    EXPECT_EQ(unit.header.EXPORT, -1);
    EXPECT_EQ(unit.header.STATUSIDUNIVOCO, 0);
    EXPECT_EQ(unit.header.COMMESSAS, QString());
    exec(QStringLiteral("UPDATE OFFERTE SET LOCKED = 2, EXPORT = 0, STATUSIDUNIVOCO = 5"));
    ASSERT_EQ(ReadOfferHeader(m_db, 1, unit), ReadResult::Ok);
    EXPECT_EQ(unit.header.LOCKED, 2);
    EXPECT_EQ(unit.header.EXPORT, 0);
    EXPECT_EQ(unit.header.STATUSIDUNIVOCO, 5);

    MessageBoxRecorder boxes;
    // An unknown offer is reported twice over: by the return value, which callers can test, and by
    // one message to the user. The recorder collects the message so that the test can compare its
    // text.
    EXPECT_EQ(ReadOfferHeader(m_db, 99, unit), ReadResult::NoRow);
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("Error loading unit...")});
}

TEST_F(OfferDbRead, AHeaderAndUnitListChangedByAnotherConnectionAreReadAgain)
{
    // One StoredUnit is reused through the whole test, so each load has to replace what the
    // previous one left in it, including a unit list that first grows and then shrinks.
    StoredUnit unit;
    ASSERT_TRUE(LoadOffer(m_db, 1, -1, unit, {}));
    EXPECT_EQ(unit.header.Cliente, QStringLiteral("Rossi"));
    EXPECT_EQ(unit.righeOfferta.size(), 1);
    // Read again with nothing changed: the same header and list.
    ASSERT_TRUE(LoadOffer(m_db, 1, 7, unit, {}));
    EXPECT_EQ(unit.header.Cliente, QStringLiteral("Rossi"));
    EXPECT_EQ(unit.m_numeroOfferta, QStringLiteral("2026-4"));

    // Another connection (another program on the same file) renames the
    // customer, renumbers the offer and adds a unit before the first.
    const QString other = QUuid::createUuid().toString();
    {
        // Opening the same file under another name gives an independent connection, so the first
        // one isn't told about these writes and has to find out from the database. The block ends
        // the lifetime of the handle and the query before the name is removed.
        QSqlDatabase second = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), other);
        second.setDatabaseName(m_db.databaseName());
        ASSERT_TRUE(second.open());
        QSqlQuery q(second);
        ASSERT_TRUE(q.exec(qv::sqlFor(q, QStringLiteral("UPDATE OFFERTE SET Cliente = 'Bianchi', PROGR = 9 WHERE IDOffer = 1"))));
        ASSERT_TRUE(q.exec(qv::sqlFor(q, QStringLiteral("INSERT INTO OFFERTE_RIGHE (IDOfferRighe, IDOffer, POSMACCHINA, sigla) "
                                                        "VALUES (8, 1, 0, 'new')"))));
    }
    QSqlDatabase::removeDatabase(other);
    ASSERT_TRUE(LoadOffer(m_db, 1, 7, unit, {}));
    EXPECT_EQ(unit.header.Cliente, QStringLiteral("Bianchi"));
    EXPECT_EQ(unit.m_numeroOfferta, QStringLiteral("2026-9"));
    ASSERT_EQ(unit.righeOfferta.size(), 2);
    // Unit 8 comes first in spite of its higher number because its POSMACCHINA is 0 and that of
    // unit 7 is 1.
    EXPECT_EQ(unit.righeOfferta.at(0).IDOFFERRIGHE, 8);
    EXPECT_EQ(unit.righeOfferta.at(0).sigla, QStringLiteral("new"));

    // A change on the program's own connection is read as well.
    exec(QStringLiteral("UPDATE OFFERTE SET Cliente = 'Verdi' WHERE IDOffer = 1"));
    exec(QStringLiteral("DELETE FROM OFFERTE_RIGHE WHERE IDOfferRighe = 8"));
    ASSERT_TRUE(LoadOffer(m_db, 1, -1, unit, {}));
    EXPECT_EQ(unit.header.Cliente, QStringLiteral("Verdi"));
    ASSERT_EQ(unit.righeOfferta.size(), 1);
    // Asking for unit -1 means the first in the list. With row 8 deleted that is unit 7 again, so
    // a list kept from the previous load would give the wrong unit.
    EXPECT_EQ(unit.IDOfferRighe, 7);
}

// The units of one offer read in turn (a print of all its units) are read
// from the rows of the offer read once, while the database is unchanged: a
// unit row, section, extra price or extra junction changed by another
// connection or by the program's own is read as it is now by the next load.
// Each load reads: air flow | reference | sections (kind@position) | extra
// prices (description=price) | junction positions.
TEST_F(OfferDbRead, AUnitChangedByAnotherConnectionIsReadAgain)
{
    exec(QStringLiteral("INSERT INTO OFFERTE_RIGHE (IDOfferRighe, IDOffer, Portata, Base, Altezza, POSMACCHINA, RIFERIMENTO) "
                        "VALUES (8, 1, 5000, 1200, 650, 2, 'second'), (9, 1, 3100, 700, 650, 3, 'third')"));
    exec(QStringLiteral("INSERT INTO offerta_sezioni (IDSezOfferta, IDOfferRighe, IDSezione, Posizione) "
                        "VALUES (70, 7, 10, 0), (81, 8, 21, 1), (80, 8, 3, 0), (90, 9, 24, 0)"));
    exec(QStringLiteral("INSERT INTO EXTRA_PREZZI (DESCR, PREZZO, IDOFFERTA, QTA, NRIGA) "
                        "VALUES ('crate', 120, 8, 1, 2), ('feet', 40, 8, 1, 1)"));
    exec(QStringLiteral("INSERT INTO EXTRA_GIUNZIONI (IDOFFERRIGHE, POSIZIONE) VALUES (9, 1)"));
    // Each call fills a new StoredUnit and flattens it into one string, so a single comparison
    // covers the unit row and its three lists, and nothing can be left over from the unit loaded
    // before.
    const auto load = [this](int row) {
        StoredUnit unit;
        EXPECT_TRUE(LoadOffer(m_db, 1, row, unit, {})) << row;
        QStringList sections, extras, junctions;
        for (const SectionRow &s : unit.sections)
            sections << QStringLiteral("%1@%2").arg(s.IDSezione).arg(s.Posizione);
        for (const ExtraPriceLine &e : unit.extraPrezzi)
            extras << QStringLiteral("%1=%2").arg(e.descr).arg(e.prezzo.toDouble());
        for (int p : unit.extraGiunzioni)
            junctions << QString::number(p);
        return QStringList{QString::number(unit.row.Portata), unit.row.RIFERIMENTO, sections.join(QLatin1Char(' ')),
                           extras.join(QLatin1Char(' ')), junctions.join(QLatin1Char(' '))}
            .join(QLatin1Char('|'));
    };
    // An empty field between bars means nothing was stored: unit 7 has a flow of 4200, no
    // reference, section 10 at position 0, no extra price and no junction.
    EXPECT_EQ(load(7), QStringLiteral("4200||10@0||"));
    EXPECT_EQ(load(8), QStringLiteral("5000|second|3@0 21@1|feet=40 crate=120|"));
    EXPECT_EQ(load(9), QStringLiteral("3100|third|24@0||1"));
    // Going back to unit 7 after 8 and 9 shows that loading the other units hasn't mixed their
    // rows into its own.
    EXPECT_EQ(load(7), QStringLiteral("4200||10@0||"));

    const QString other = QUuid::createUuid().toString();
    {
        QSqlDatabase second = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), other);
        second.setDatabaseName(m_db.databaseName());
        ASSERT_TRUE(second.open());
        QSqlQuery q(second);
        // The statements touch each kind of data the loader gathers: the unit row, an extra price,
        // a section and a junction. Unit 7 is left alone.
        for (const char *sql : {"UPDATE OFFERTE_RIGHE SET Portata = 6100, RIFERIMENTO = 'changed' WHERE IDOfferRighe = 8",
                                "UPDATE EXTRA_PREZZI SET PREZZO = 55 WHERE DESCR = 'feet'",
                                "INSERT INTO offerta_sezioni (IDSezOfferta, IDOfferRighe, IDSezione, Posizione) "
                                "VALUES (91, 9, 22, 1)",
                                "INSERT INTO EXTRA_GIUNZIONI (IDOFFERRIGHE, POSIZIONE) VALUES (9, 2)"})
            ASSERT_TRUE(q.exec(qv::sqlFor(q, QLatin1String(sql)))) << sql;
    }
    QSqlDatabase::removeDatabase(other);
    // The flow changes from 5000 to 6100 and 'feet' from 40 to 55, while 'crate' and the sections
    // stay. This catches a loader that renews the unit row but keeps the old extra prices.
    EXPECT_EQ(load(8), QStringLiteral("6100|changed|3@0 21@1|feet=55 crate=120|"));
    EXPECT_EQ(load(9), QStringLiteral("3100|third|24@0 22@1||1 2"));

    // A change on the program's own connection is read as well.
    exec(QStringLiteral("UPDATE OFFERTE_RIGHE SET Portata = 7300 WHERE IDOfferRighe = 9"));
    exec(QStringLiteral("DELETE FROM offerta_sezioni WHERE IDSezOfferta = 80"));
    EXPECT_EQ(load(9), QStringLiteral("7300|third|24@0 22@1||1 2"));
    // Deleting section row 80 removes 3@0. The remaining section keeps its stored position 1 and
    // isn't moved up to 0.
    EXPECT_EQ(load(8), QStringLiteral("6100|changed|21@1|feet=55 crate=120|"));
    exec(QStringLiteral("DELETE FROM OFFERTE_RIGHE WHERE IDOfferRighe = 8"));
    // Created just before the load that is meant to fail, so that its message is recorded and can
    // be checked.
    MessageBoxRecorder boxes;
    StoredUnit gone;
    EXPECT_FALSE(LoadOffer(m_db, 1, 8, gone, {}));
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("Problemi nel caricamento dell'offerta")});
    // The failed load of unit 8 doesn't disturb the other units of the offer.
    EXPECT_EQ(load(7), QStringLiteral("4200||10@0||"));
}

TEST_F(OfferDbRead, LoadOfferChoosesUnitsByPosition)
{
    // Unit 9 is placed before unit 7 by its position 0, although its number is higher.
    exec(QStringLiteral("INSERT INTO OFFERTE_RIGHE (IDOfferRighe, IDOffer, POSMACCHINA, sigla) VALUES (9, 1, 0, 'first')"));
    StoredUnit unit;
    ASSERT_TRUE(LoadOffer(m_db, 1, -1, unit, {}));
    EXPECT_EQ(unit.IDOfferRighe, 9);
    // The list is ordered by the stored 0, while the row itself reports 1, because the reader
    // turns a position of 0 into 1.
    EXPECT_EQ(unit.row.POSMACCHINA, 1);   // stored 0
    ASSERT_TRUE(LoadOffer(m_db, 1, 7, unit, {}));
    EXPECT_EQ(unit.IDOfferRighe, 7);

    exec(QStringLiteral("INSERT INTO OFFERTE (IDOffer, ANNO, PROGR) VALUES (2, 2026, 5)"));
    StoredUnit empty;
    // An existing offer without units counts as a failed load when the first unit is asked for,
    // and its list stays empty.
    EXPECT_FALSE(LoadOffer(m_db, 2, -1, empty, {}));
    EXPECT_TRUE(empty.righeOfferta.isEmpty());

    MessageBoxRecorder boxes;
    UnitRow row;
    EXPECT_EQ(ReadUnitRow(m_db, 12345, row, {}, false), ReadResult::NoRow);
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("Problemi nel caricamento dell'offerta")});
}

// ---------------------------------------------------------------------------
// New unit
// ---------------------------------------------------------------------------

TEST(OfferDbNewUnit, DefaultsWithoutAnyOption)
{
    ResetOptionStore();
    StoredUnit unit;
    // These two are set to values other than the defaults, so the checks on -12 and 2.5 below
    // prove that InitNewUnit overwrites what was there.
    unit.row.NumeroMacchinaRip = 3;
    unit.row.Velgas = 9;
    InitNewUnit(unit, true, {});
    const UnitRow &u = unit.row;
    // A new unit takes these members from options and keeps the -1 that an absent option yields.
    // Reading a stored row is stricter: a NULL AUTOGIUNZIONE is read as 1 there, not -1.
    EXPECT_EQ(u.MATSERRANDE, -1);
    EXPECT_EQ(u.CRITFILTRI, -1);
    EXPECT_EQ(u.matBacinella, -1);
    EXPECT_EQ(u.Basamento, -1);
    EXPECT_EQ(u.AUTOGIUNZIONE, -1);
    EXPECT_EQ(u.ECODESIGN, 0);
    EXPECT_EQ(u.ECO_TIPOUTA, 1);
    EXPECT_EQ(u.FUORITUTTO, 0);
    EXPECT_EQ(u.IMBALLAGGIO, 0);
    EXPECT_EQ(u.IDValuta, 11);
    EXPECT_EQ(u.cambio, 1.0);
    EXPECT_EQ(u.NumeroMacchinaRip, -12);
    EXPECT_EQ(u.Velgas, 2.5);
    // A new unit starts at 2.0, whereas a stored row holding 0 is read as 2.5; the two defaults
    // are separate and changing one doesn't change the other.
    EXPECT_EQ(u.MAXVELAIR, 2.0);
    EXPECT_EQ(u.TIPOBATTERIA, 20);
    EXPECT_EQ(u.TIPOBATTMACFREDDA, 50);
    EXPECT_EQ(u.tratt.UMESTRICIR, 50);
    EXPECT_EQ(u.tratt.UMESTESTERNA, 50);
    EXPECT_EQ(u.TIPODEALER, 0);
    EXPECT_EQ(unit.header.ANNO, -1);
    EXPECT_EQ(unit.header.LOCKED, -1);
    EXPECT_EQ(unit.IDOffer, -1);
    EXPECT_TRUE(unit.m_bNuovaOfferta);
    EXPECT_TRUE(unit.m_bNuovaUnita);
    // No language yet: a term is stored empty, never as its placeholder; a
    // message still names the missing text.
    EXPECT_EQ(unit.header.Validita, QString());
    EXPECT_EQ(unit.header.Garanzia, QString());
    EXPECT_EQ(UnitEnvironment().textOf(25060), QStringLiteral("[25060]"));
}

TEST(OfferDbNewUnit, FurtherUnitKeepsTheOfferHeader)
{
    ResetOptionStore();
    StoredUnit unit;
    unit.IDOffer = 4;
    unit.header.ANNO = 2026;
    unit.header.PROGR = 12;
    unit.header.Cliente = QStringLiteral("Rossi");
    // The flag is cleared to mimic an offer that already exists. Passing false to InitNewUnit must
    // not set it again, in contrast to the previous test, where true does.
    unit.m_bNuovaOfferta = false;
    unit.row.SERIEMAC = 8;
    unit.righeOfferta.append(UnitListEntry{3, QStringLiteral("A"), 1, QStringLiteral("BRD-1"), false});
    InitNewUnit(unit, false, {});
    // The offer number is cleared even though the header and the unit list are kept, so code that
    // runs after InitNewUnit can't rely on it to find the offer.
    EXPECT_EQ(unit.IDOffer, -1);
    EXPECT_EQ(unit.header.ANNO, 2026);
    EXPECT_EQ(unit.header.PROGR, 12);
    EXPECT_EQ(unit.header.Cliente, QStringLiteral("Rossi"));
    EXPECT_FALSE(unit.m_bNuovaOfferta);
    EXPECT_EQ(unit.righeOfferta.size(), 1);
    // SERIEMAC was set before the call and is still used by it, so the series has to be chosen
    // before the unit is initialised.
    EXPECT_EQ(unit.row.FIANCO, 1);   // series 8 stands side by side
}

TEST(OfferDbNewUnit, MarginCurrencyAndDealerDefaults)
{
    ResetOptionStore();
    OptionValues.insert(QStringLiteral("SET_MARGINE_GUADAGNO"), 1.2);
    OptionValues.insert(QStringLiteral("CFGBRAND"), 1);
    OptionTexts.insert(QStringLiteral("CFGBRAND_PROFIT"), QStringLiteral("-2"));
    OptionValues.insert(QStringLiteral("VALUTAPREZZI"), 11);
    UnitEnvironment env;
    env.optionAllowed = [](int) { return true; };
    env.profileIdValuta = 12;
    // Any other currency gives 0.0, so the rate of 1.17 expected below can only come from a lookup
    // of currency 12.
    env.exchangeRate = [](int id) { return id == 12 ? 1.17 : 0.0; };
    StoredUnit unit;
    InitNewUnit(unit, true, env);
    // The brand profit of -2 takes the place of the configured margin 1.2 and, being negative,
    // becomes 0.
    EXPECT_EQ(unit.row.MOLTSELL, 0);
    // The user's own currency, 12, wins over 11 from the VALUTAPREZZI option, and the rate follows
    // the currency chosen.
    EXPECT_EQ(unit.row.IDValuta, 12);
    EXPECT_DOUBLE_EQ(unit.row.cambio, 1.17);

    OptionTexts.insert(QStringLiteral("CFGBRAND_PROFIT"), QStringLiteral("1.5"));
    InitNewUnit(unit, true, env);
    EXPECT_EQ(unit.row.MOLTSELL, 1.5);
    // An empty function stands for no permissions at all, so the margin falls to 0 although the
    // brand profit of 1.5 is still configured.
    env.optionAllowed = {};
    InitNewUnit(unit, true, env);
    EXPECT_EQ(unit.row.MOLTSELL, 0);

    env.dealer = true;
    env.dealerKPrice = 8;
    env.dealerTipo = 2;
    InitNewUnit(unit, true, env);
    EXPECT_EQ(unit.row.KPRICE, 8);
    EXPECT_EQ(unit.row.TIPODEALER, 2);
}

// ---------------------------------------------------------------------------
// Units of measure
// ---------------------------------------------------------------------------

class OfferDbUnits : public ::testing::Test {
protected:
    // An in-memory database lives only as long as its connection, so every test builds the table
    // afresh and may change or drop it freely.
    void SetUp() override
    {
        m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("units"));
        m_db.setDatabaseName(QStringLiteral(":memory:"));
        ASSERT_TRUE(m_db.open());
        QSqlQuery q(m_db);
        ASSERT_TRUE(q.exec(qv::sqlFor(q, QStringLiteral("CREATE TABLE [UNITA DI MISURA - DETAIL] (ID INTEGER, Unit VARCHAR(20), "
                                                        "EquivalentValue DOUBLE PRECISION, [Decimal] INTEGER, OFFSET DOUBLE PRECISION, "
                                                        "TYPE INTEGER, UK INTEGER)"))));
        // EquivalentValue is the factor to cubic metres per second: 1 for m3/s, 0.001 for l/s and
        // 1/3600 for m3/h. [Decimal] is the number of places a result is rounded to.
        ASSERT_TRUE(q.exec(qv::sqlFor(q, QStringLiteral("INSERT INTO [UNITA DI MISURA - DETAIL] VALUES (8, 'm3/h', 0.000277777778, 0, 0, 2, 0), "
                                                        "(45, 'l/s', 0.001, 0, 0, 2, 0), (46, 'm3/s', 1.0, 3, 0, 2, 0), "
                                                        "(47, 'cfm', 0.000471947443, 0, 0, 2, 1)"))));
    }
    void TearDown() override
    {
        m_db.close();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("units"));
    }
    QSqlDatabase m_db;
};

TEST_F(OfferDbUnits, Conversions)
{
    struct Case {
        int from, to;
        double value;
        double result;
        int decimals;
        const char *label;
    };
    // The value is multiplied by the source factor, divided by the target factor and rounded to
    // the target's decimals. For 1700 m3/h in cfm, 0.47222 / 0.000471947 is about 1000.58, which
    // becomes 1001 with 0 decimals. A unit of -1 counts as m3/h. Values of zero or less and a
    // source of 0 give 0, no label and no decimals, but an unknown source such as 99 still returns
    // the target's label and its 3 decimals.
    const Case cases[] = {
        {8, 46, 3600, 1.0, 3, "m3/s"},
        {-1, -1, 4200, 4200, 0, "m3/h"},
        {46, 8, 1.5, 5400, 0, "m3/h"},
        {8, 45, 3600, 1000, 0, "l/s"},
        {8, 47, 1700, 1001, 0, "cfm"},
        {8, 46, 0, 0, 0, ""},
        {8, 46, -10, 0, 0, ""},
        {0, 46, 10, 0, 0, ""},
        {99, 46, 3600, 0, 3, "m3/s"},   // unknown source: equivalent 0
        {8, 99, 3600, 0, 0, ""},        // unknown target
    };
    for (const Case &c : cases) {
        // Neither -7 is an expected result, so the checks show that both outputs are written in
        // every case, including those that can't be converted.
        double result = -7;
        int decimals = -7;
        const QString label = ConvertUnits(m_db, c.from, c.to, c.value, &result, &decimals);
        EXPECT_NEAR(result, c.result, 1e-9) << c.from << "->" << c.to;
        EXPECT_EQ(decimals, c.decimals) << c.from << "->" << c.to;
        EXPECT_EQ(label, QLatin1String(c.label)) << c.from << "->" << c.to;
    }
}

TEST_F(OfferDbUnits, UnitInfoFallbacks)
{
    double eq = -1;
    int dec = -1;
    EXPECT_EQ(GetUnitInfo(m_db, -1, &eq, &dec), QString());
    // For a unit that is negative or not in the table, the outputs keep the caller's values, so
    // callers have to set them beforehand.
    EXPECT_EQ(eq, -1);
    EXPECT_EQ(GetUnitInfo(m_db, 77, &eq, &dec), QString());
    EXPECT_EQ(dec, -1);
    QSqlQuery(m_db).exec(qv::sqlFor(m_db, QStringLiteral("DROP TABLE [UNITA DI MISURA - DETAIL]")));
    MessageBoxRecorder boxes;
    // Without the table the lookup falls back to m3/h with a factor of 1/3600, even though unit 46
    // was asked for. The decimals are left untouched and no message appears.
    EXPECT_EQ(GetUnitInfo(m_db, 46, &eq, &dec), QStringLiteral("m3/h"));
    EXPECT_NEAR(eq, 1.0 / 3600.0, 1e-12);
    EXPECT_EQ(dec, -1);
    EXPECT_TRUE(boxes.boxes().isEmpty());
}

// A database without a file opened again under the same connection name is
// another database: its units are read from it, not kept from the one before
// (the fixture's unit 46 is "m3/s", 3 decimals; the next database's unit 46
// is "dm3/s", equivalent 0.001, 1 decimal; the one after that has no such
// row). The same connection closed and opened again is another database too.
TEST_F(OfferDbUnits, AFilelessDatabaseOpenedAgainUnderTheSameNameIsReadAgain)
{
    double eq = -1;
    int dec = -1;
    ASSERT_EQ(GetUnitInfo(m_db, 46, &eq, &dec), QStringLiteral("m3/s"));
    // Called by hand to close the first database and free the name "units". The framework calls
    // TearDown again at the end, which then cleans up the connection opened next.
    TearDown();
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("units"));
    m_db.setDatabaseName(QStringLiteral(":memory:"));
    ASSERT_TRUE(m_db.open());
    QSqlQuery q(m_db);
    // This table lacks OFFSET, TYPE and UK; the lookup has to work with the four columns given
    // here.
    ASSERT_TRUE(q.exec(qv::sqlFor(q, QStringLiteral("CREATE TABLE [UNITA DI MISURA - DETAIL] (ID INTEGER, Unit VARCHAR(20), "
                                                    "EquivalentValue DOUBLE PRECISION, [Decimal] INTEGER)"))));
    ASSERT_TRUE(q.exec(qv::sqlFor(q, QStringLiteral("INSERT INTO [UNITA DI MISURA - DETAIL] VALUES (46, 'dm3/s', 0.001, 1)"))));
    EXPECT_EQ(GetUnitInfo(m_db, 46, &eq, &dec), QStringLiteral("dm3/s"));
    EXPECT_DOUBLE_EQ(eq, 0.001);
    EXPECT_EQ(dec, 1);

    // The query still refers to the connection, so it is released before the close. Closing
    // discards the in-memory database, which is why the same CREATE TABLE can run again without a
    // clash.
    q = QSqlQuery();
    m_db.close();
    ASSERT_TRUE(m_db.open());
    ASSERT_TRUE(QSqlQuery(m_db).exec(qv::sqlFor(m_db, QStringLiteral("CREATE TABLE [UNITA DI MISURA - DETAIL] (ID INTEGER, "
                                                                       "Unit VARCHAR(20), EquivalentValue DOUBLE PRECISION, "
                                                                       "[Decimal] INTEGER)"))));
    eq = -1;
    dec = -1;
    // The connection name is unchanged but the new table has no rows. A result remembered under
    // the name would give "dm3/s" here instead of an empty string.
    EXPECT_EQ(GetUnitInfo(m_db, 46, &eq, &dec), QString());
    EXPECT_EQ(eq, -1);
    EXPECT_EQ(dec, -1);
}

TEST(OfferDbEnvironment, UserValuesComeFromTheSettings)
{
    ResetOptionStore();
    // The user's values are written to the "Options" section first because fromSettings() takes
    // them at the moment it is called.
    WriteProfileString(QStringLiteral("Options"), QStringLiteral("UserName"), QStringLiteral("Bianchi"));
    WriteProfileString(QStringLiteral("Options"), QStringLiteral("AGENZIA"), QStringLiteral("0002"));
    WriteProfileInt(QStringLiteral("Options"), QStringLiteral("IDUTENTE"), 7);
    WriteProfileInt(QStringLiteral("Options"), QStringLiteral("IDVALUTA"), 13);
    WriteProfileInt(QStringLiteral("Options"), QStringLiteral("UTENTEINTERNO"), 11);
    UnitEnvironment env = UnitEnvironment::fromSettings();
    EXPECT_EQ(env.userName, QStringLiteral("Bianchi"));
    EXPECT_EQ(env.agenzia, QStringLiteral("0002"));
    EXPECT_EQ(env.idUtente, 7);
    EXPECT_EQ(env.profileIdValuta, 13);
    // A stored UTENTEINTERNO of 11 isn't enough: the USOINTERNO option has to name the settings
    // key to look at, and it is still missing here.
    EXPECT_FALSE(env.internalUse);   // no key named by the configuration
    OptionTexts.insert(QStringLiteral("USOINTERNO"), QStringLiteral("UTENTEINTERNO"));
    // A new environment is built because env holds the values from its own creation and doesn't
    // follow later changes to the options.
    EXPECT_TRUE(UnitEnvironment::fromSettings().internalUse);
    EXPECT_FALSE(env.allows(9));     // no user level known: nothing beyond the standard
    // The option store is shared by all tests and this one has no fixture to clear it, so
    // USOINTERNO is removed here before the next test runs.
    ResetOptionStore();
}
