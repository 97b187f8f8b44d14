// The unit price on the sample installation: the price-list rowset, the
// multipliers and margins, the structure components of a size, the price of
// a Pradel catalogue unit from its catalogue items and its final rounding,
// the failure values, the energy-class search, the Ecodesign limits and the
// noise of a unit without fans.

#include "KindsFixture.h"

#include "calc/Prezzi.h"
#include "offer/OfferPersistence.h"
#include "platform/MessageBox.h"

using kindstest::KindsTest;

namespace {

class UnitPriceTest : public KindsTest {
protected:
    void SetUp() override
    {
        KindsTest::SetUp();
        // The sample's options, as the program reads them at start.
        ASSERT_GT(AddStandardValues(g_dsMacchine.database()), 0);
    }
    void TearDown() override
    {
        COffer::s_dealerMode = nullptr;
        COffer::s_optionAllowed = nullptr;
        KindsTest::TearDown();
    }
    // A Pradel catalogue unit of a size row id (901-906: size key 1-6).
    void pradel(int sizeRow)
    {
        unit->SERIEMAC = 9;
        unit->IDMacchina = sizeRow % 100;
        unit->NumeroMacchina = sizeRow;
        unit->IDValuta = 11;
        unit->cambio = 1.0;
    }
};

// ---- price-list rowset ---------------------------------------------------------

TEST_F(UnitPriceTest, RowsetWalksEveryRowThenReportsTheEnd)
{
    CPrezzi rows;
    ASSERT_TRUE(rows.Open(QStringLiteral("SELECT SERIE, MOLTIPLICATORE FROM MOLTIPLICATORI WHERE IDMACCHINA = -1 "
                                         "ORDER BY SERIE"),
                          1));
    QList<int> series;
    for (HRESULT hr = rows.MoveFirst(); hr == S_OK; hr = rows.MoveNext())
        series.append(rows.GetIntValue(1));
    EXPECT_EQ(series, (QList<int>{1, 8, 9, 10}));
    EXPECT_EQ(rows.MoveNext(), DB_S_ENDOFROWSET);
    EXPECT_EQ(rows.GetStringValue(7), QString());   // no row, no column: empty

    // Re-opening reads the new query's first row; an empty result still opens.
    ASSERT_TRUE(rows.Open(QStringLiteral("SELECT IDMACCHINA, MOLTIPLICATORE1 FROM MOLTIPLICATORI WHERE IDMACCHINA = 7"), 1));
    EXPECT_EQ(rows.GetShortValue(1), 7);
    EXPECT_DOUBLE_EQ(rows.GetDoubleValue(2), 0.15);
    ASSERT_TRUE(rows.Open(QStringLiteral("SELECT * FROM MOLTIPLICATORI WHERE IDMACCHINA = 99"), 1));
    EXPECT_EQ(rows.MoveFirst(), DB_S_ENDOFROWSET);
    EXPECT_EQ(rows.MoveNext(), DB_S_ENDOFROWSET);
    // Selector 0 reads the machines database, 1 the prices database.
    ASSERT_TRUE(rows.Open(QStringLiteral("SELECT IDMAcchina FROM MACCHINE WHERE IDMAcchina = 905"), 0));
    EXPECT_EQ(rows.GetIntValue(1), 905);
}

TEST_F(UnitPriceTest, RowsetRefusedQueryIsShownAndGivesFalse)
{
    qv::MessageBoxRecorder boxes;
    CPrezzi rows;
    EXPECT_FALSE(rows.Open(QStringLiteral("SELECT * FROM NOSUCHTABLE"), 1));
    EXPECT_FALSE(rows.HasRow());
    EXPECT_FALSE(boxes.boxes().isEmpty());
}

// ---- multipliers and margins ---------------------------------------------------

TEST_F(UnitPriceTest, MultiplierByTheRulesOfTheOptions)
{
    const struct {
        const char *name;
        double type, margin, fe, fp, moltsell;
        bool allowed10;
        int kind;
        double expected;
    } cases[] = {
        {"table kind 0", 1, 0, 2, 10, 25, false, 0, 1.30},
        {"table kind 1", 1, 25, 2, 10, 25, false, 1, 0.15},
        {"table kind 2", 1, 25, 2, 10, 25, false, 2, 0.10},
        {"margin formula 1.02 x 1.25 x 1.10", 1, 25, 2, 10, 25, false, 0, 1.4025},
        {"no fixed profit with option 10", 1, 25, 2, 10, 25, true, 0, 1.275},
        {"margin option absent: formula, 0.99 first factor", 1, -1, -1, 10, 0, false, 0, 0.99 * 1.10},
        {"by size key", 2, 25, 2, 10, 25, false, 1, 0.15},
        {"type absent: conspicuous 100", -1, 25, 2, 10, 25, false, 0, 100.0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        setOption("TIPOMOLTIPLICATORE", c.type);
        setOption("SET_MARGINE_GUADAGNO", c.margin);
        setOption("FINANCIAL_EXPENSES", c.fe);
        setOption("FIXED_PROFIT", c.fp);
        unit->MOLTSELL = c.moltsell;
        const bool allowed = c.allowed10;
        COffer::s_optionAllowed = [allowed](int code) { return code == 10 && allowed; };
        EXPECT_NEAR(unit->GetMoltiplicatore(qint16(c.kind)), c.expected, 1e-12);
    }
}

TEST_F(UnitPriceTest, MultiplierWithoutSizeOrForADealerUnit)
{
    setOption("TIPOMOLTIPLICATORE", 1);
    setOption("SET_MARGINE_GUADAGNO", 0);
    unit->IDMacchina = -1;
    EXPECT_EQ(unit->GetMoltiplicatore(0), 1.0);
    unit->IDMacchina = 3;
    COffer::s_dealerMode = [] { return true; };
    unit->TIPODEALER = 2;
    unit->ASSEMBLEDUNIT = 1;
    unit->KPRICE = 3.2;
    EXPECT_EQ(unit->GetMoltiplicatore(0), 3.2);
    EXPECT_EQ(unit->GetMoltiplicatore(2), 3.2);
    EXPECT_EQ(unit->GetMoltiplicatore(1), 0.15);   // kind 1 goes on to the table
    unit->KPRICE = 0;
    EXPECT_EQ(unit->GetMoltiplicatore(0), 1.30);
}

// ---- structure components of a modular size ------------------------------------

TEST_F(UnitPriceTest, StructureComponentsOfProfileSeries1)
{
    qv::MessageBoxRecorder boxes;
    unit->Serie = 1;
    unit->MatEsterno = 1;
    unit->MatInterno = 1;
    unit->SpessorePannelli = 11;
    unit->Isolante = 1;
    unit->Basamento = 1;   // channel base 100 mm, types 2/2: its own corner
    unit->LoadCoeffUnit();
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.texts().join(QLatin1Char('|')).toStdString();
    const QList<infoCompStrut> &c = unit->m_componentiStruttura;
    ASSERT_EQ(c.size(), 16);
    const QStringList codes{"PRF40", "OMG40", "ANG40", "GIU40", "1-1-11-1", "PB110", "ANGBAS100", "SQUAD_BAS", "GUA40"};
    for (int p = 0; p < 9; ++p) {
        EXPECT_EQ(c.at(p).codice, codes.at(p)) << p;
        EXPECT_EQ(c.at(p).tipoComponente(), p + 1) << p;
    }
    EXPECT_EQ(c.at(0).importo, Currency(4, 2000));
    EXPECT_EQ(unit->m_maxLenPannello, 2400.0);
    EXPECT_EQ(unit->m_maxHPannello, 1200.0);
    EXPECT_EQ(unit->m_prezzoIsolante, Currency(4, 5000));
    // The panel's square-metre cost from its sheets (ZN 0.8 mm both sides:
    // 6.28 kg/m2 at 1.40 EUR/kg = 8.79 each) and 2.0 kg/m2 of foam at 4.50.
    EXPECT_EQ(c.at(14).codice, QStringLiteral("ISOPUR"));
}

// ---- catalogue unit ---------------------------------------------------------------

TEST_F(UnitPriceTest, PradelUnitIsTheSumOfItsCatalogueItemsTimesTheMargins)
{
    // Sample margins: SET_MARGINE_GUADAGNO on, FINANCIAL_EXPENSES 2 %, FIXED_PROFIT
    // 10 %, a new unit's sale margin 0: multiplier 1.02 x 1.00 x 1.10 = 1.122.
    // Size 1, 2-pipe: casing 180 + fan 420 + G4 filter 45 + cooling coil 380 = 1025;
    // 1025 x 1.122 = 1150.05; + 0.45 = 1150.50, rounded to 1151.
    // 4-pipe: + heating coil 260 = 1285; x 1.122 = 1441.77 -> 1442.
    const struct {
        int pipes;
        qint64 price;
        int items;
    } cases[] = {{2, 1151, 4}, {4, 1442, 5}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.pipes);
        pradel(901);
        unit->TIPOBATTERIA = c.pipes * 10;   // the wizard's coil kind: 20 or 40
        qv::MessageBoxRecorder boxes;
        EXPECT_EQ(unit->GetPrice(false), Currency(c.price, 0));
        EXPECT_EQ(unit->m_price, Currency(c.price, 0));
        EXPECT_TRUE(unit->HasPrice());
        EXPECT_EQ(unit->m_distinta.size(), c.items);
        EXPECT_EQ(unit->m_optionsPrice, c.pipes == 2 ? Currency(1025, 0) : Currency(1285, 0));
        EXPECT_TRUE(unit->m_bCatalogo);
        EXPECT_NEAR(unit->m_weight, 62 + 11.2 * c.items, 1e-9);   // catalogue 62 kg, each item 11.2 kg
        EXPECT_TRUE(boxes.boxes().isEmpty());
    }
}

TEST_F(UnitPriceTest, EnglishTextsPriceThePradelItemsByTheirEnglishCodes)
{
    ASSERT_TRUE(InterfaceLanguage().Open(QStringLiteral("English")));
    pradel(901);
    unit->TIPOBATTERIA = 2;
    const Currency price = unit->GetPrice(false);
    ASSERT_TRUE(InterfaceLanguage().Open(QStringLiteral("Italiano")));
    EXPECT_EQ(price, Currency(1151, 0));   // same prices as the Italian codes
    ASSERT_EQ(unit->m_distinta.size(), 4);
    EXPECT_EQ(unit->m_distinta.first().codArt, QStringLiteral("PRICEGSMMAHU1_ENG"));
    EXPECT_EQ(unit->m_distinta.first().testo, QStringLiteral("Pradel casing size 1"));
}

TEST_F(UnitPriceTest, CatalogueRoundingAddsFortyFiveCentsThenRoundsToWholeUnits)
{
    // Pradel size 1, 2-pipe: 1150.05 after the margins (see above), plus one
    // extra price line: the net price, then + 0.45 rounded to whole units.
    const struct {
        qint64 extraCents;
        qint64 net;         // cents
        qint64 expected;
    } cases[] = {{-1, 115004, 1150}, {0, 115005, 1151}, {44, 115049, 1151}, {-50, 114955, 1150}, {-101, 114904, 1149}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.extraCents);
        pradel(901);
        unit->TIPOBATTERIA = 2;
        unit->m_extraPrezzi.clear();
        if (c.extraCents != 0)
            unit->m_extraPrezzi = {ExtraPrezzo{QStringLiteral("extra"), Currency::fromRaw(c.extraCents * 100), 1.0}};
        EXPECT_EQ(unit->GetPrice(false), Currency(c.expected, 0));
        EXPECT_EQ(unit->GetNetPrice(), Currency::fromRaw(c.net * 100));
        ASSERT_EQ(unit->m_riepilogo.size(), c.extraCents != 0 ? 1 : 0);
        if (c.extraCents != 0)
            EXPECT_EQ(unit->m_riepilogo.first().idGruppo, 367035);
    }
}

TEST_F(UnitPriceTest, CatalogueDiscountAndAnImpossibleDiscount)
{
    pradel(901);
    unit->TIPOBATTERIA = 2;
    unit->Sconto = 10;   // 1150.05 x 0.90 = 1035.045 -> 1035.05 -> 1036
    EXPECT_EQ(unit->GetPrice(false), Currency(1036, 0));
    EXPECT_EQ(unit->GetNetPrice(), Currency(1035, 500));
    unit->Sconto = 150;   // above 100: no discount, and the discount is cleared
    EXPECT_EQ(unit->GetPrice(false), Currency(1151, 0));
    EXPECT_EQ(unit->Sconto, 0.0);
}

// ---- failure values --------------------------------------------------------------

TEST_F(UnitPriceTest, AnUncalculatedSectionGivesTheFailureValueAndSaysWhy)
{
    CBaseSect *coil = unit->CreateSezione(3);
    ASSERT_NE(coil, nullptr);
    renumber();
    ASSERT_FALSE(coil->IsCalcolata());
    qv::MessageBoxRecorder boxes;
    EXPECT_EQ(unit->GetPrice(false), Currency(-1, 0));
    EXPECT_EQ(unit->m_price, Currency(-1, 0));
    EXPECT_FALSE(unit->HasPrice());
    ASSERT_EQ(boxes.boxes().size(), 1);
    EXPECT_EQ(boxes.boxes().first().text,
              InterfaceLanguage().GetText(17150).arg(CBaseSect::GetTypeName(coil, 0)).arg(coil->m_nPosizione));
    EXPECT_TRUE(boxes.boxes().first().text.contains(CBaseSect::GetTypeName(coil, 0)));
}

TEST_F(UnitPriceTest, AModularUnitIsPricedWithItsCasing)
{
    // A new Brenvik M unit of size 3, as the size page leaves it.
    qv::StoredUnit stored;
    qv::UnitEnvironment env;
    env.userName = QStringLiteral("User");
    qv::InitNewUnit(*unit, stored, true, env);
    unit->IDMacchina = 3;
    unit->SERIEMAC = 1;
    unit->Serie = 1;
    unit->SpessorePannelli = 11;
    unit->Base = unit->BASE2 = 800;
    unit->Altezza = unit->ALTEZZA2 = 550;
    unit->LoadCasingValues();
    add<CBaseSect>(25);
    add<CBaseSect>(26);
    renumber();
    // The sections take the size as the size selection passes it.
    for (CBaseSect *s : unit->Sezioni())
        s->CalcLunghezza(unit->IDMacchina);
    ASSERT_TRUE(unit->CheckSezioniCalcolate());
    qv::MessageBoxRecorder boxes;
    const Currency price = unit->GetPrice(false);
    // The casing is divided, laid out in panels and priced with the
    // sections: a whole-euro price, the same a second time.
    EXPECT_TRUE(unit->HasPrice()) << boxes.texts().join(u'|').toStdString();
    EXPECT_EQ(price, unit->m_price);
    EXPECT_EQ(price.raw() % Currency::Scale, 0);
    EXPECT_GT(unit->GetNetPrice(), Currency());
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.texts().join(u'|').toStdString();
    EXPECT_EQ(unit->GetPrice(false), price);
}

TEST_F(UnitPriceTest, AUnitWithoutSectionsCostsNothing)
{
    EXPECT_EQ(unit->GetPrice(false), Currency());
    EXPECT_TRUE(unit->m_riepilogo.isEmpty());
}

// ---- energy class ----------------------------------------------------------------

TEST_F(UnitPriceTest, EnergyClassSearchFindsTheFirstClassWhoseReferencePowerSuffices)
{
    // Supply-only unit of type 3: internal drop 300 Pa, fan total pressure
    // 700 Pa, 1.0 m3/s at 2.0 m/s. Reference powers (iterated law):
    // A+ 1.0808 kW, A 1.1851 kW, B 1.2996 kW, C 1.4522 kW, D 1.6921 kW.
    const struct {
        double absorbed;
        int energyClass;
        double ratio;
        double refPower;
    } cases[] = {{1.0, 0, 0.93, 1.08}, {1.2, 2, 0.92, 1.30}, {3.0, 5, 1.77, 1.69}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.absorbed);
        double in[15] = {};
        in[0] = 300;
        in[4] = 700;
        in[6] = c.absorbed;
        in[9] = 2.0;
        in[11] = 1.0;
        double results[13] = {};
        double ref = 0;
        EXPECT_EQ(COffer::EnergyClassSearch(in, 3, 0, 0, false, false, false, results, ref), c.energyClass);
        EXPECT_DOUBLE_EQ(results[12], c.ratio);
        EXPECT_DOUBLE_EQ(results[0], c.refPower);
        EXPECT_EQ(results[5], 0.0);   // no return branch: no return correction
    }
    EXPECT_EQ(COffer::EnergyClassLabel(0), QStringLiteral("A+"));
    EXPECT_EQ(COffer::EnergyClassLabel(2), QStringLiteral("B"));
    EXPECT_EQ(COffer::EnergyClassLabel(5), QStringLiteral("E"));
    EXPECT_EQ(COffer::EnergyClassLabel(6), QStringLiteral("N.A."));
}

TEST_F(UnitPriceTest, AUnitWithoutFansIsNotClassifiedAndSilent)
{
    add<CBaseSect>(25);
    renumber();
    EXPECT_EQ(unit->CalcoloClasseEnergetica(), 6);
    EXPECT_EQ(unit->m_energyClass, 6);
    EXPECT_EQ(unit->m_energyResults[2], 6.0);
    unit->CalcolaRumore();
    for (const auto &row : unit->m_noiseRows)
        for (double v : row)
            EXPECT_EQ(v, 0.0);   // 10 log10(5.026) = 7.0 <= 10 is stored as 0
}

// ---- Ecodesign ----------------------------------------------------------------------

TEST_F(UnitPriceTest, EcodesignLimitsOfTheRegulationExamples)
{
    const struct {
        int tier;
        bool bidirectional;
        int coils;
        double efficiency, q;
        bool supplyFilter, exhaustFilter;
        double limit;
    } cases[] = {
        {2016, true, 0, 75, 1.4, true, true, 1230},   // (0.75 - 0.67) x 3000 + 1200 - 210
        {2018, true, 0, 75, 1.4, true, true, 950},    // (0.75 - 0.73) x 3000 + 1100 - 210
        {2016, true, 2, 70, 1.4, true, false, 1540},  // 210 + 1700 - 210 - 160
        {2018, true, 2, 70, 1.4, true, false, 1300},  // 60 + 1600 - 210 - 150
        {2016, true, 0, 75, 2.5, false, true, 940},   // 240 + 900 - 200
        {2016, false, 1, 70, 1.4, true, true, 250},
        {2018, false, 1, 70, 1.4, true, true, 230},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.tier * 10 + c.coils);
        EXPECT_NEAR(COffer::EcodesignLimit(c.tier, c.bidirectional, c.coils, c.efficiency, c.q, c.supplyFilter,
                                           c.exhaustFilter, true),
                    c.limit, 1e-9);
    }
    const struct {
        double sfp;
        int category;
    } categories[] = {{499, 1}, {500, 2}, {1249, 3}, {1999, 4}, {2999, 5}, {4499, 6}, {4500, 7}};
    for (const auto &c : categories)
        EXPECT_EQ(COffer::GetSfpCategory(c.sfp), c.category) << c.sfp;
    unit->ECODESIGN = 1;
    EXPECT_EQ(unit->ResetEcodesignFlag(), 2);
    unit->ECODESIGN = 0;
    EXPECT_EQ(unit->ResetEcodesignFlag(), 0);
}

} // namespace
