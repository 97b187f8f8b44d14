// The unit's own records and small queries on a real unit over the sample
// databases: dimension positions, structure-component rows, the widest outer
// width, panel types, the offer's currency, the width of a unit with supply
// and return, the series variant of the section pictures, the air entering a
// section and the section codes the program creates.

#include "KindsFixture.h"

#include "calc/Prezzi.h"
#include "core/DBCmdBase.h"
#include "core/Picture.h"
#include "offer/OfferPersistence.h"
#include "platform/MessageBox.h"
#include "sections/kinds/MultiSezione.h"
#include "sections/fans/VentMandata.h"
#include "sections/other/Plenum.h"
#include "sections/other/SezioneSeparatore.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>

using namespace kindstest;

namespace {

struct UnitRecordsTest : KindsTest {
    void TearDown() override
    {
        COffer::s_posQuote.clear();
        CEMF::SetSeriesPrefix(QString());
        g_dsOfferte.Close();
        KindsTest::TearDown();
    }
    bool openOffers() { return OpenDataSource(qv::test::sampleDatabase(QStringLiteral("offerte")), g_dsOfferte); }
};

} // namespace

// ---- dimension positions of the production drawings ----------------------

TEST_F(UnitRecordsTest, PosQuoteReadsTheSeriesRows)
{
    qv::MessageBoxRecorder boxes;
    unit->SERIEMAC = 9;
    unit->LoadPosQuote();
    EXPECT_TRUE(boxes.boxes().isEmpty());
    // Two points on chain 0 for each of the 14 Pradel section blocks, two
    // more on chain 1 for the filter and the fan.
    ASSERT_EQ(COffer::s_posQuote.size(), 32);
    struct Case { const char *name; int pos; int chain; double posX; };
    for (const Case &c : {Case{"PRA_SFC5", 0, 0, 0.0}, Case{"PRA_SFC5", 1, 0, 45.0}, Case{"PRA_VEN5", 1, 1, 90.0},
                          Case{"PRA_BF5", 0, 1, -1.0}, Case{"pra_sfc5", 0, 0, -1.0}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(unit->GetPosQuote(QString::fromLatin1(c.name), c.pos, c.chain), c.posX);
    }
    const PosQuota &first = COffer::s_posQuote.first();
    EXPECT_EQ(first.nome, QStringLiteral("PRA_SFC5"));
    EXPECT_EQ(first.len, 0.0);

    unit->SERIEMAC = 10;
    unit->LoadPosQuote();
    ASSERT_EQ(COffer::s_posQuote.size(), 30);   // the earlier rows are gone
    EXPECT_EQ(unit->GetPosQuote(QStringLiteral("Vent1A"), 1, 1), 45.0);
}

TEST_F(UnitRecordsTest, PosQuoteWithoutRowsWarnsAndStaysEmpty)
{
    qv::MessageBoxRecorder boxes;
    unit->SERIEMAC = 12;                       // a series without rows
    unit->LoadPosQuote();
    EXPECT_TRUE(COffer::s_posQuote.isEmpty());
    ASSERT_EQ(boxes.boxes().size(), 1);
    EXPECT_EQ(boxes.boxes().first().text, QStringLiteral("Posizioni delle quote (POSQUOTE) non trovate"));
    EXPECT_EQ(boxes.boxes().first().title, QStringLiteral("Quarvelo"));
    EXPECT_EQ(unit->GetPosQuote(QStringLiteral("PRA_SFC5"), 0, 0), -1.0);
}

// ---- structure-component rows ----------------------------------------------

TEST_F(UnitRecordsTest, ReadPrezziRowTakesTheColumnsByPosition)
{
    // One row with the column layout of COMPONENTI STRUTTURA on the prices database.
    CPrezzi prezzi;
    ASSERT_TRUE(prezzi.Open(QStringLiteral("SELECT 7 AS ID, 5, 'PAN-1-1-21-1', 4, 5, 6, 9.8, 1.5, 2.5, 3.5, 4.5, "
                                           "1200.0, 2400.0, 1, 12.34, 'INT-PAN', 7.5, 99, 19"),
                            1));
    infoCompStrut r;
    r.quantita = 3.0;                          // not a column: kept
    COffer::ReadPrezziRow(prezzi, r);
    EXPECT_EQ(r.codice16, 5);
    EXPECT_EQ(r.tipoComponente(), 5);
    EXPECT_EQ(r.codice, QStringLiteral("PAN-1-1-21-1"));
    EXPECT_EQ(r.interi[2], 4);
    EXPECT_EQ(r.interi[3], 5);
    EXPECT_EQ(r.interi[4], 6);
    EXPECT_EQ(r.pesoUnitario, 9.8);
    EXPECT_EQ(r.valori[20], 1.5);
    EXPECT_EQ(r.valori[23], 4.5);
    EXPECT_EQ(r.valori[19], 0.0);
    EXPECT_EQ(r.valore12, 1200.0);
    EXPECT_EQ(r.valore13, 2400.0);
    EXPECT_EQ(r.flagRiga, 1);
    EXPECT_EQ(r.importo, Currency(12, 3400));
    EXPECT_EQ(r.testo5, QStringLiteral("INT-PAN"));
    EXPECT_EQ(r.prezzoUnitario, Currency(7, 5000));
    EXPECT_EQ(r.valore19, 19);
    EXPECT_EQ(r.quantita, 3.0);
}

// ---- widest outer width ------------------------------------------------------

TEST_F(UnitRecordsTest, MaxOuterWidthTakesTheWidestModuleButAFinalCompartment)
{
    unit->MISUREFISSATE = 1;                   // the stored widths count
    unit->Base = 1000;
    unit->m_spessorePannello = 50;
    ASSERT_EQ(unit->GetTotalOuterBase(), 1100); // 1000 + 2 x 50
    EXPECT_EQ(unit->GetMaxOuterWidth(), 1100);  // no module

    infoPannelliSezione wide;
    wide.larghezza = 1150;                     // no own allowance: 2 x 50
    infoPannelliSezione own;
    own.larghezza = 1100;
    own.offsetProfilo = 30;                    // 1100 + 2 x 30
    infoPannelliSezione vano;
    vano.nome = QStringLiteral("Vano Tecnico");
    vano.larghezza = 2000;
    unit->m_moduli = {own, wide, vano};
    EXPECT_EQ(unit->GetMaxOuterWidth(), 1250);

    unit->m_moduli = {own, vano, own};         // a compartment that is not last counts
    EXPECT_EQ(unit->GetMaxOuterWidth(), 2100);

    unit->FIANCO = 1;                          // side by side: the total only
    EXPECT_EQ(unit->GetMaxOuterWidth(), 1100);
}

// ---- panel types --------------------------------------------------------------

TEST_F(UnitRecordsTest, PanelTypeFillAndMatch)
{
    svilPann p;
    p.d[0] = 1200; p.d[1] = 800;               // X, Y
    p.d[5] = 25;                               // POSZ
    p.d[6] = 1100; p.d[7] = 700;               // LUCEX, LUCEY
    p.s1 = 1;                                  // BDOOR
    p.d9 = 50;                                 // SPESSORE
    p.s[0] = 2; p.s[1] = 2;                    // DOORTYPE, NMANIGLIE
    p.s[2] = 1; p.s[3] = 3; p.s[4] = 21;       // MATINTERNO, MATESTERNO, ISOLAMENTO
    p.s[5] = 4; p.s[6] = 7; p.s[7] = 2;        // INC, GRUPPO, TIPOPANNELLO
    p.s[8] = 1; p.s[9] = 1;                    // OBLO, MICRO
    p.d10 = 0.6; p.d11 = 0.8;                  // inner, outer sheet
    p.testo1 = QStringLiteral("P1200X800");
    p.testo2 = QStringLiteral("porta");
    p.d12 = 3.5;
    p.f5 = true;
    p.v = 9;
    lavPann hole;
    hole.d3 = 100;
    p.lavorazioni = {hole, hole};

    PannelliDim t;
    t.etichette.append(PannelloLabel{QStringLiteral("old"), 1, QString()});
    t.interi = {1, 2};
    t.ulteriore1 = 5;
    t.FillFromPannello(p);
    EXPECT_EQ(t.numero, 1);
    EXPECT_EQ(t.luceX, 1100.0);
    EXPECT_EQ(t.luceY, 700.0);
    EXPECT_EQ(t.x, 1200.0);
    EXPECT_EQ(t.y, 800.0);
    EXPECT_EQ(t.ulteriore1, 0.0);
    EXPECT_EQ(t.codice, QStringLiteral("P1200X800"));
    EXPECT_EQ(t.testo2, QStringLiteral("porta"));
    EXPECT_EQ(t.bDoor, 1);
    EXPECT_EQ(t.doorType, 2);
    EXPECT_EQ(t.tipoPannello, 2);
    EXPECT_EQ(t.nManiglie, 2);
    EXPECT_TRUE(t.oblo);
    EXPECT_TRUE(t.micro);
    EXPECT_EQ(t.gruppo, 7);
    EXPECT_EQ(t.inc, 4);
    EXPECT_EQ(t.matInterno, 1.0);
    EXPECT_EQ(t.matEsterno, 3.0);
    EXPECT_EQ(t.isolamento, 21.0);
    EXPECT_EQ(t.spessore, 50.0);
    EXPECT_EQ(t.spessoreLamInterno, 0.6);
    EXPECT_EQ(t.spessoreLamEsterno, 0.8);
    EXPECT_EQ(t.posZ, 25.0);
    EXPECT_TRUE(t.etichette.isEmpty());
    EXPECT_TRUE(t.interi.isEmpty());
    EXPECT_EQ(t.lavorazioni.size(), 2);
    EXPECT_EQ(t.valoreExtra, 3.5);
    EXPECT_TRUE(t.flag);
    EXPECT_EQ(t.intero, 9);
    EXPECT_TRUE(t.MatchesPannello(p));

    // Members that are not compared, then one case per compared member.
    svilPann same = p;
    same.d10 = 1.0; same.s[9] = 0; same.d[0] = 600; same.d[5] = 0; same.lavorazioni.clear();
    EXPECT_TRUE(t.MatchesPannello(same));
    const std::vector<std::function<void(svilPann &)>> changes = {
        [](svilPann &q) { q.s[7] = 1; },   [](svilPann &q) { q.d[6] = 1100.5; }, [](svilPann &q) { q.d[7] = 1; },
        [](svilPann &q) { q.s1 = 2; },     [](svilPann &q) { q.s[4] = 22; },     [](svilPann &q) { q.s[3] = 1; },
        [](svilPann &q) { q.s[2] = 3; },   [](svilPann &q) { q.d9 = 60; },       [](svilPann &q) { q.s[0] = 1; },
        [](svilPann &q) { q.s[1] = 3; },   [](svilPann &q) { q.d11 = 1.0; },     [](svilPann &q) { q.s[8] = 0; },
        [](svilPann &q) { q.d12 = 3.6; },  [](svilPann &q) { q.s[6] = 8; }};
    for (size_t i = 0; i < changes.size(); ++i) {
        SCOPED_TRACE(i);
        svilPann other = p;
        changes[i](other);
        EXPECT_FALSE(t.MatchesPannello(other));
    }
}

// ---- currency -------------------------------------------------------------------

TEST_F(UnitRecordsTest, CurrencySymbolComesFromTheCurrencyTable)
{
    ASSERT_TRUE(openOffers());
    unit->IDValuta = 12;
    EXPECT_EQ(unit->GetCurrencySymbol(), QStringLiteral("£"));
    EXPECT_EQ(unit->UnitAccess()->GetCurrencySymbol(), QStringLiteral("£"));

    QString symbol;
    double rate = 0;
    EXPECT_EQ(unit->GetValuta(-1, symbol, &rate), QStringLiteral("Sterlina"));
    EXPECT_EQ(symbol, QStringLiteral("£"));
    EXPECT_EQ(rate, 1.17);
    EXPECT_EQ(unit->GetValuta(14, symbol), QStringLiteral("Dollaro"));
    EXPECT_EQ(symbol, QStringLiteral("$"));
    EXPECT_EQ(unit->GetValuta(99, symbol, &rate), QStringLiteral("Euro")); // unknown: currency 11
    EXPECT_EQ(symbol, QStringLiteral("€"));
    EXPECT_EQ(rate, 1.0);

    unit->m_extraPrezzi.append(ExtraPrezzo{QStringLiteral("Trasporto"), Currency(250, 0), 1.0});
    EXPECT_TRUE(unit->GetExtraPrezzoText(0, 1).contains(QStringLiteral("£")));

    g_dsOfferte.Close();                       // no offer database: the euro
    EXPECT_EQ(unit->GetValuta(-1, symbol, &rate), QStringLiteral("EURO"));
    EXPECT_EQ(symbol, QStringLiteral("€"));
    EXPECT_EQ(unit->GetCurrencySymbol(), QStringLiteral("€"));
}

// The currency row is read as it stands at each use: a symbol changed by
// another connection is the next answer.
TEST_F(UnitRecordsTest, CurrencySymbolChangedByAnotherConnectionIsSeen)
{
    const QString copy = qv::test::testOutputFolder() + QStringLiteral("/valute.db");
    QFile::remove(copy);
    ASSERT_TRUE(QFile::copy(qv::test::sampleDatabase(QStringLiteral("offerte")), copy));
    QFile(copy).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    ASSERT_TRUE(OpenDataSource(copy, g_dsOfferte));
    unit->IDValuta = 12;
    EXPECT_EQ(unit->GetCurrencySymbol(), QStringLiteral("£"));
    {
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("valute-other"));
        other.setDatabaseName(copy);
        ASSERT_TRUE(other.open());
        QSqlQuery q(other);
        ASSERT_TRUE(q.exec(QStringLiteral("UPDATE VALUTE SET SIGLA = 'GBP', CAMBIO = 1.2 WHERE IDVALUTA = 12")));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("valute-other"));
    EXPECT_EQ(unit->GetCurrencySymbol(), QStringLiteral("GBP"));
    QString symbol;
    double rate = 0;
    EXPECT_EQ(unit->GetValuta(-1, symbol, &rate), QStringLiteral("Sterlina"));
    EXPECT_EQ(rate, 1.2);
    g_dsOfferte.Close();
}

// ---- width of a unit with supply and return ------------------------------------

TEST_F(UnitRecordsTest, BaseAtFollowsTheReturnStartOnly)
{
    add<CBaseSect>(26);
    add<CBaseSect>(25);
    add<CBaseSect>(42);
    add<CBaseSect>(26);
    renumber();
    ASSERT_TRUE(unit->SetMacchina(3, 3, 2));   // the return joins at index 2
    ASSERT_EQ(unit->PosRipresa, 2);
    unit->Base = 1000;
    unit->BASE2 = 900;
    unit->Baserip = 800;
    setOption("DIMINTERNEDABATTERIA", 0);

    struct Case { int position; bool inverted; int misure; bool oneLevel; int expected; };
    // Positions 1 and 2 stand in front of the joining section (index 2).
    // On one level the return takes its own width there; a unit stacked on
    // two levels in one casing gives every position its one width: the kept
    // 900, or the unit's 1000 with fixed sizes.
    const Case cases[] = {
        {1, false, 0, true, 800},   {2, false, 0, true, 800},  {3, false, 0, true, 900},  {4, false, 0, true, 900},
        {99, false, 0, true, 900},  {-1, false, 0, true, 800}, {-2, false, 0, true, 800}, {2, true, 0, true, 800},
        {3, true, 0, true, 900},    {-1, true, 0, true, 800},  {99, true, 0, true, 900},  {3, false, 1, true, 1000},
        {2, false, 1, true, 800},   {1, false, 0, false, 900}, {2, false, 0, false, 900}, {-1, false, 0, false, 900},
        {-2, false, 0, false, 900}, {3, false, 0, false, 900}, {2, false, 1, false, 1000}, {-1, true, 1, false, 1000}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.position << " inverted " << c.inverted << " fixed " << c.misure
                                        << " one level " << c.oneLevel);
        unit->INVERTIMANDATA = c.inverted;
        unit->MISUREFISSATE = c.misure;
        unit->m_bLivelloSuperiore = !c.oneLevel;
        EXPECT_EQ(unit->GetBaseAt(c.position), c.expected);
        EXPECT_EQ(unit->UnitAccess()->GetBaseAt(c.position), c.expected);
    }
    unit->m_bLivelloSuperiore = false;
    unit->MISUREFISSATE = 0;
    setOption("DIMINTERNEDABATTERIA", 1);      // the stored width
    EXPECT_EQ(unit->GetBaseAt(3), 1000);
    unit->PosRipresa = -1;                     // no return: every position the supply's
    EXPECT_EQ(unit->GetBaseAt(-1), 1000);
}

// ---- series variant of the section pictures -------------------------------------

TEST_F(UnitRecordsTest, PicturePrefixFollowsTheLoadedAndTheChangedSeries)
{
    ASSERT_TRUE(openOffers());
    CEMF::SetSeriesPrefix(QStringLiteral("XXX-1"));
    qv::StoredUnit stored;
    qv::UnitEnvironment env;
    env.internalUse = true;
    ASSERT_TRUE(qv::LoadOfferta(*unit, stored, g_dsOfferte.database(), 1, 1, env));
    EXPECT_EQ(unit->sigla, QStringLiteral("BRM-042"));
    EXPECT_EQ(CEMF::SeriesPrefix(), QStringLiteral("BRM"));

    add<CBaseSect>(26);
    unit->sigla = QStringLiteral("KOR-0303");  // the size of another series
    unit->SetMacchina(3, -1, -1);
    EXPECT_EQ(CEMF::SeriesPrefix(), QStringLiteral("KOR"));

    unit->sigla = QStringLiteral("senza trattino");
    unit->InitNewUnit(true);
    EXPECT_EQ(CEMF::SeriesPrefix(), QString());
}

// ---- profile and panel values of a loaded unit -----------------------------------

TEST_F(UnitRecordsTest, LoadedUnitTakesItsProfileAndPanelValues)
{
    // Master rows by the column each value lives in; unknown values and keys give -1.
    EXPECT_EQ(unit->GetInfoProfilo(2, 0), 30.0);   // offset of the 60 mm profile
    EXPECT_EQ(unit->GetInfoProfilo(2, 2), 10.0);   // its extra height
    EXPECT_EQ(unit->GetInfoProfilo(2, 5), 2.0);    // its profile type
    EXPECT_EQ(unit->GetInfoProfilo(2, 9), -1.0);
    EXPECT_EQ(unit->GetInfoProfilo(77, 0), -1.0);
    EXPECT_EQ(unit->GetInfoPannello(91, 0), 25.0); // thickness of the Pradel panel
    EXPECT_EQ(unit->GetInfoPannello(11, 1), 1.0);  // its profile
    EXPECT_EQ(unit->GetInfoPannello(11, 13), -1.0);
    EXPECT_EQ(unit->GetInfoPannello(36, 0), -1.0);

    // The sample offer's unit (profile 1, panel 11) comes back with its
    // profile offset and both panels in every section height.
    ASSERT_TRUE(openOffers());
    qv::StoredUnit stored;
    qv::UnitEnvironment env;
    env.internalUse = true;
    unit->m_spessorePannello = 0;
    unit->m_profilo0 = 0;
    ASSERT_TRUE(qv::LoadOfferta(*unit, stored, g_dsOfferte.database(), 1, 1, env));
    EXPECT_EQ(unit->m_spessorePannello, 50);
    EXPECT_EQ(unit->m_profilo0, 20);
    EXPECT_EQ(unit->m_profilo2, 0);
    EXPECT_EQ(unit->GetPanelThickness2x(0), 100);
    EXPECT_EQ(unit->GetProfileOffset(), 20);
}

// ---- the air entering a section -----------------------------------------------

TEST_F(UnitRecordsTest, NeighbourOpeningWalksBackToTheUnitsAir)
{
    CBaseSect *first = add<CBaseSect>(25);
    CBaseSect *middle = add<CBaseSect>(42);
    CBaseSect *last = add<CBaseSect>(42);
    renumber();
    ASSERT_TRUE(unit->SetMacchina(3, -1, -1));
    for (CBaseSect *s : {first, middle, last}) {
        s->GetLunghezza();                     // the lengths as the unit computes them
        ASSERT_GT(s->m_nLunghezza, 20) << s->GetTipo();
    }
    unit->Portata = 4200;
    unit->Portatarip = 3900;
    unit->TEMPESTESTERNA = 32;
    unit->UMESTESTERNA = 50;
    unit->TEMPINVESTERNA = -5;
    unit->UMINVESTERNA = 80;

    infoApertura supply;
    EXPECT_TRUE(last->GetNeighbourOpening(supply, 0));
    EXPECT_EQ(supply.portata, 4200.0);
    EXPECT_EQ(supply.valori[0], 32.0);
    EXPECT_EQ(supply.valori[1], 50.0);
    EXPECT_EQ(supply.valori[2], -5.0);
    EXPECT_EQ(supply.valori[3], 80.0);

    infoApertura other;                        // the first section opens on the supply
    other.ripresa = 1;
    other.portata = 7;
    EXPECT_TRUE(last->GetNeighbourOpening(other, 0));
    EXPECT_EQ(other.portata, 7.0);

    // The first section with the return opening takes the return's air.
    first->m_bAperturaRipresa = 1;
    unit->TEMPESTRICIR = 26;
    infoApertura ret;
    ret.ripresa = 1;
    EXPECT_TRUE(middle->GetNeighbourOpening(ret, 0));
    EXPECT_EQ(ret.portata, 3900.0);
    EXPECT_EQ(ret.valori[0], 26.0);

    // Inverted flow: the air comes from the next section, down to the last one.
    first->m_bAperturaRipresa = 0;
    for (CBaseSect *s : {first, middle, last})
        s->m_bFlussoInverso = 1;
    infoApertura fromNext;
    EXPECT_TRUE(first->GetNeighbourOpening(fromNext, 0));
    EXPECT_EQ(fromNext.portata, 4200.0);

    // Two sections that point at each other end the walk instead of asking
    // each other for ever; nothing is filled.
    middle->m_bFlussoInverso = 0;
    last->m_bFlussoInverso = 0;
    infoApertura loop;
    EXPECT_TRUE(first->GetNeighbourOpening(loop, 0));
    EXPECT_EQ(loop.portata, 0.0);
    first->m_bFlussoInverso = 0;

    // An inspection (10 mm) passes nothing on.
    CBaseSect *inspection = add<CBaseSect>(26);
    CBaseSect *after = add<CBaseSect>(42);
    renumber();
    ASSERT_TRUE(unit->SetMacchina(3, -1, -1));
    inspection->GetLunghezza();
    ASSERT_LE(inspection->m_nLunghezza, 20);
    infoApertura stopped;
    EXPECT_TRUE(after->GetNeighbourOpening(stopped, 0));
    EXPECT_EQ(stopped.portata, 0.0);
}

// ---- section codes --------------------------------------------------------------

// The codes that create a section in the program: the section kinds the
// program registers (the evaporator, the condensing coil, water coils, electric heater, the run-around coil, mixing boxes, cell and bag
// filters, the other filter kinds, the multizone section (31 makes it too), the silencer, the gas heater, the custom
// section, the steam, pack and spray humidifiers, fan, junction, inspection, separator, the plate exchanger, the
// rotary wheel, the two plenums and the composites); every other code
// creates nothing and leaves the row alone.
TEST_F(UnitRecordsTest, CodesThatCreateSections)
{
    const std::map<int, int> created = {{1, 1},   {2, 2},   {3, 3},   {4, 4},   {5, 5},   {6, 6},   {7, 7},   {8, 8},   {9, 9},   {10, 10}, {11, 11}, {12, 12}, {13, 13}, {14, 14}, {15, 15}, {16, 16}, {17, 17}, {18, 18}, {19, 19}, {20, 20}, {21, 21}, {22, 22},
                                        {23, 23}, {24, 24}, {25, 25}, {26, 26}, {29, 29}, {31, 15}, {32, 32}, {33, 33}, {34, 34}, {35, 35},
                                        {36, 36}, {37, 37}, {38, 38}, {39, 39}, {40, 40}, {41, 41}, {42, 42}, {43, 43}};
    for (int code = -1; code <= 45; ++code) {
        SCOPED_TRACE(code);
        const int before = unit->GetNumSezioni();
        CBaseSect *s = unit->CreateSezione(code, -1, false);
        const auto it = created.find(code);
        ASSERT_EQ(s != nullptr, it != created.end());
        EXPECT_EQ(unit->GetNumSezioni(), before + (s ? 1 : 0));
        EXPECT_EQ(unit->GetNumSezioni(), int(unit->Sezioni().size()));
        if (!s)
            continue;
        EXPECT_EQ(s->GetTipo(), it->second);
        EXPECT_EQ(unit->Sezioni().last(), s);
        if (code >= 32 && code <= 40)
            EXPECT_NE(dynamic_cast<CMultiSezione *>(s), nullptr);
        if (code == 16 || code == 24)
            EXPECT_NE(dynamic_cast<CPlenum *>(s), nullptr);
        if (code == 21)
            EXPECT_NE(dynamic_cast<CVentMandata *>(s), nullptr);
    }
}

// ---- one-block rule of the section that splits the unit -------------------------

TEST_F(UnitRecordsTest, MonobloccoOfTheMixingBoxThatSplitsAStackedUnit)
{
    addNeighbour(10, 500);
    Neighbour *box = addNeighbour(8, 900);
    addNeighbour(21, 1000);
    CSezioneSeparatore *separator = add<CSezioneSeparatore>(42);
    renumber();
    unit->PosRipresa = 1;                      // the box joins the return
    unit->Verticale = true;
    unit->MISUREFISSATE = 1;
    unit->Altezza = 1100;                      // at position 2 (after the return start); with both
    unit->m_spessorePannello = 50;             // panels the box is 1200 high
    unit->Base = 1400;                         // X = 1400 + 2 x 50
    unit->m_maxLenModulo = 2000;
    setOption("TIPODIVISIONE3SERR", 0);
    ASSERT_EQ(box->GetAltezza(), 1200);
    ASSERT_EQ(unit->UnitAccess()->GetMaxLenModulo(), 2000.0);

    struct Case { double hMax; int length; bool vertical; double division; int tipoCostruzione; int expected; };
    const Case cases[] = {
        {1500, 900, true, 0, 0, 1},    // Y 1200 <= 1500 and L 900 <= 2000
        {1500, 2500, true, 0, 0, 0},   // too long, and no depth limit above X 1500
        {1000, 900, true, 0, 0, 0},    // Y 1200 > 1000 asks for depth 1500 too: none
        {1500, 900, false, 0, 0, 0},   // neither upright nor stacked
        {1500, 900, true, 1, 0, 0},    // three-damper division 1
        {1500, 900, true, 0, 1, 2},    // construction type 1
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.hMax << " " << c.length << " " << c.vertical << " " << c.division);
        unit->m_altMonoblocco3Serr = c.hMax;
        box->m_nLunghezza = c.length;
        unit->Verticale = c.vertical;
        setOption("TIPODIVISIONE3SERR", c.division);
        unit->m_tipoCostruzione = c.tipoCostruzione;
        EXPECT_EQ(box->GetMonoblocco(), c.expected);
    }
    unit->m_tipoCostruzione = 0;
    EXPECT_EQ(separator->GetMonoblocco(), 0);  // any other kind
}

TEST_F(UnitRecordsTest, TopDimensionOfAnIntermediateDamper)
{
    Neighbour *box = addNeighbour(8, 900);
    Neighbour *other = addNeighbour(10, 500);
    renumber();
    box->m_serranda.dimH = 500.6;
    box->m_serranda.dimB = 800;
    EXPECT_EQ(other->DrawQuoteTop(box), 0.0);  // not intermediate
    box->m_serranda.posIntermedia = true;
    EXPECT_NEAR(other->DrawQuoteTop(box), 500.0 - 500.6, 1e-9);
    box->m_serranda.dimB = 0.4;                // a width below 1 mm: no dimension
    EXPECT_EQ(other->DrawQuoteTop(box), 0.0);
    EXPECT_EQ(other->DrawQuoteTop(nullptr), 0.0);
}
