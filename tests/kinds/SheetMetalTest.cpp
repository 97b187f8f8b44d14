// Sheet metal, work times and bill of materials of a real section in a unit
// of the sample installation: the balancing plenum's parts from [LAMIERATI],
// costed through the sheet-metal table and timed through the work-time
// table; the module joints of the unit; the supplement part prices.

#include "KindsFixture.h"

#include "calc/Prezzi.h"
#include "core/CoreGrid.h"
#include "core/NumberText.h"
#include "core/SqlDialect.h"
#include "offer/Offer.h"
#include "platform/MessageBox.h"
#include "platform/Settings.h"
#include "sections/framework/SectAccessoriesGrid.h"
#include "sections/framework/SectUnit.h"
#include "sections/other/Plenum.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>

namespace {

using kindstest::KindsTest;

// Runs statements on a database file; false on the first failure.
bool runOn(const QString &file, const QStringList &statements)
{
    const QString name = QUuid::createUuid().toString();
    bool ok = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(file);
        ok = db.open();
        QSqlQuery q(db);
        for (const QString &s : statements)
            ok = ok && q.exec(qv::sqlFor(q, s));
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

class SheetMetalTest : public KindsTest {
protected:
    void SetUp() override
    {
        KindsTest::SetUp();
        COffer::ResetProductionTables();
        unit->Viteria = 1;          // galvanised sheet
        unit->SPESVITERIA = 3;      // 1.0 mm
        unit->Base = unit->BASE2 = 800;
        unit->Altezza = unit->ALTEZZA2 = 550;
    }
    void TearDown() override
    {
        COffer::ResetProductionTables();
        KindsTest::TearDown();
    }

    // A balancing plenum alone in the unit, sized by the unit as it is made.
    CPlenum *plenum()
    {
        auto *p = add<CPlenum>(24);
        if (!p)
            return nullptr;
        renumber();
        EXPECT_TRUE(unit->SetMacchina(3, -1, -1));
        return p;
    }
};

} // namespace

TEST_F(SheetMetalTest, PlenumPartsFromTheirDefinitions)
{
    qv::MessageBoxRecorder boxes;
    CPlenum *p = plenum();
    ASSERT_TRUE(p);
    ASSERT_EQ(p->GetParametro(QStringLiteral("BASE")), 800);
    ASSERT_EQ(p->GetParametro(QStringLiteral("ALT")), 550);
    ASSERT_EQ(p->m_aLamiere.size(), 3);

    // Equalising sheet 800 x 550 folded 25 mm on each side (fold deduction
    // 1.7 mm at 1.0 mm): 846.6 x 596.6; two cross members 836.6 x 120; four
    // brackets 150 x 80.
    const double area = p->CalcCarpenteria();
    EXPECT_NEAR(area, 0.50508156 + 0.200784 + 0.048, 1e-9);
    const struct {
        const char *code;
        int kind;
        double length, height, pieces, area;
        int material;
        double thickness;
        const char *mark;
    } parts[] = {{"PLNGRIGLIA", 2, 846.6, 596.6, 1, 0.50508156, 1, 1.0, "0"},
                 {"PLNTRAVERSO", 2, 836.6, 120, 2, 0.200784, 1, 1.0, "5"},
                 {"PLNSUPPORTO", 6, 150, 80, 4, 0.048, 1, 1.5, "0"}};
    for (int i = 0; i < 3; ++i) {
        const CQuotaLamiera &q = p->m_aLamiere.at(i);
        SCOPED_TRACE(parts[i].code);
        EXPECT_EQ(q.nome, QLatin1String(parts[i].code));
        EXPECT_EQ(q.tipo, parts[i].kind);
        EXPECT_NEAR(q.dim1, parts[i].length, 1e-9);
        EXPECT_NEAR(q.dim2, parts[i].height, 1e-9);
        EXPECT_EQ(q.Pezzi(), parts[i].pieces);
        EXPECT_NEAR(q.superficie, parts[i].area, 1e-9);
        EXPECT_EQ(q.valore11, parts[i].material);
        EXPECT_EQ(q.valore12, parts[i].thickness);
        EXPECT_EQ(q.scarto, QLatin1String(parts[i].mark));
        EXPECT_EQ(q.um, QStringLiteral("KG"));
    }
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.texts().join(QLatin1Char('\n')).toStdString();
}

TEST_F(SheetMetalTest, PlenumSheetMetalCostAndBill)
{
    qv::MessageBoxRecorder boxes;
    CPlenum *p = plenum();
    ASSERT_TRUE(p);
    p->CalcCarpenteria();

    // Galvanised 1.0 mm: 7.85 kg/m2 at 1.40 EUR/kg, scrap 8 % from the table.
    // Sheet: 1.40 x 7.85 x 0.50508156 = 5.55, + 8 % (0.44) = 5.99.
    // Cross members: 1.40 x 7.85 x 0.200784 = 2.20, + their own 5 % (0.11) = 2.31.
    // Brackets (kind 6) are not costed.
    const Currency cost = p->CalcPrezzoLamiere(1);
    EXPECT_EQ(cost, Currency(8, 3000));
    EXPECT_EQ(p->m_aLamiere.at(0).costo, Currency(5, 9900));
    EXPECT_EQ(p->m_aLamiere.at(1).costo, Currency(2, 3100));
    EXPECT_EQ(p->m_aLamiere.at(2).costo, Currency());

    // One summary row: 1.08 x 3.96489 + 1.05 x 1.57615 kg.
    ASSERT_EQ(p->m_aElementiLamiera.size(), 1);
    const infoEl &row = p->m_aElementiLamiera.first();
    EXPECT_EQ(row.materiale, 1);
    EXPECT_EQ(row.spessore, 1.0);
    EXPECT_NEAR(row.peso, 1.08 * 7.85 * 0.50508156 + 1.05 * 7.85 * 0.200784, 1e-9);
    EXPECT_EQ(row.prezzo, Currency(1, 4000));
    EXPECT_EQ(row.nome, QStringLiteral("ZN1.0"));

    // Its bill line, described in the interface language (Italian).
    ASSERT_EQ(p->m_aDistinta.size(), 1);
    const elemdistbase &e = p->m_aDistinta.first();
    EXPECT_EQ(e.descrizione, QStringLiteral("Lamiera zincata sp. 10/10"));
    EXPECT_EQ(e.prezzo, Currency(1, 4000));
    EXPECT_EQ(e.codArt, QStringLiteral("ZN1.0"));
    EXPECT_DOUBLE_EQ(e.qta, 5.94);
    EXPECT_EQ(e.idDescr, 356058);
    EXPECT_EQ(e.um, QStringLiteral("KG"));
    EXPECT_DOUBLE_EQ(e.molt, 1.0);
    EXPECT_EQ(e.flag, 0);

    // The price of the section is its sheet metal; it writes no bill line.
    Currency price;
    EXPECT_TRUE(p->GetPrice(price, 0));
    EXPECT_EQ(p->m_aPrezzi.first().prezzo, Currency(8, 3000));
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.texts().join(QLatin1Char('\n')).toStdString();
}

TEST_F(SheetMetalTest, PlenumWorkTimes)
{
    CPlenum *p = plenum();
    ASSERT_TRUE(p);
    p->CalcCarpenteria();
    double accessories = 0;
    for (const CAccessorioInfo &a : std::as_const(p->m_mapAccessori))
        accessories += a.tempo;

    // At 800 mm: cut 1.3, bend 0.36 per bend, assembly 2.6, sheet 5.2,
    // cross member 1.3; brackets at 150 mm 0.65 (interpolated). The rain-hood
    // price list prices a hood of the unit's width, so each assembled piece
    // takes the hood's 2 minutes more (the grille once, the two cross members
    // twice).
    const double hood = 2.0;
    struct Row {
        int centre;
        const char *text;
        double minutes;
    };
    const Row interpolated[] = {{1, "LASER & CUT PLNGRIGLIA", 1.3}, {2, "BEND PLNGRIGLIA", 1.44},
                                {7, "ASSEMBLY PLNGRIGLIA", 2.6 + hood}, {1, "", 0},
                                {2, "", 0},                         {6, "", 0},
                                {7, "", 5.2},                       {1, "LASER & CUT PLNTRAVERSO", 2.6},
                                {2, "BEND PLNTRAVERSO", 1.44},      {7, "ASSEMBLY PLNTRAVERSO", 5.2 + 2 * hood},
                                {1, "", 0},                         {2, "", 0},
                                {6, "", 0},                         {7, "", 2.6},
                                {7, "", 2.6}};
    EXPECT_NEAR(p->CalcTempi(0), 24.98 + 3 * hood + accessories, 1e-9);
    ASSERT_EQ(p->m_aTempiLamiere.size(), 15);
    for (int i = 0; i < 15; ++i) {
        const tempi &t = p->m_aTempiLamiere.at(i);
        EXPECT_EQ(t.centro, interpolated[i].centre) << i;
        EXPECT_EQ(t.descrizione, QLatin1String(interpolated[i].text)) << i;
        EXPECT_NEAR(t.tempo, interpolated[i].minutes, 1e-9) << i;
    }

    // Steps instead of interpolation: the upper breakpoint's minutes.
    // Sheet 1.5 + 0.4 x 4 + 3 + 6; cross members 2 x (1.5 + 0.4 x 2 + 3 + 1.5); brackets 4 x 0.8.
    setOption("INTERPOLATEMPI", 0);
    EXPECT_NEAR(p->CalcTempi(0), 12.1 + 13.6 + 3.2 + 3 * hood + accessories, 1e-9);
}

TEST_F(SheetMetalTest, SheetMetalBlockOfThePlenumsPriceDetail)
{
    CPlenum *p = plenum();
    ASSERT_TRUE(p);
    ASSERT_TRUE(p->m_mapAccessori.isEmpty());
    Currency price;
    ASSERT_TRUE(p->GetPrice(price, 0));   // the parts and their weights
    p->CalcTempi(0);

    CCoreGrid grid;
    p->FillLamieraGrid(&grid, 0, 0);
    const QStringList expected[] = {
        {InterfaceLanguage().GetText(65220), ""},
        {"PLNGRIGLIA 846.6x596.6 mm", "N°1.00 - mq 0.51  Thick 1.00 mm 3.96 kg"},
        {"PLNTRAVERSO 836.6x120 mm", "N°2.00 - mq 0.20  Thick 1.00 mm 1.58 kg"},
        {"PLNSUPPORTO 150x80 mm", "N°4.00 - mq 0.05  Thick 1.50 mm 0.00 kg"},   // not costed: no weight
        {"", "CC:1 - 3.90 min"},
        {"", "CC:2 - 2.88 min"},
        {"", "CC:7 - 24.20 min"},   // with the rain hood's 2 minutes per assembled piece
        {"", "1.300000 \t LASER & CUT PLNGRIGLIA"},
        {"", "1.440000 \t BEND PLNGRIGLIA"},
        {"", "4.600000 \t ASSEMBLY PLNGRIGLIA"},
        {"", "5.200000 \t "},
        {"", "2.600000 \t LASER & CUT PLNTRAVERSO"},
        {"", "1.440000 \t BEND PLNTRAVERSO"},
        {"", "9.200000 \t ASSEMBLY PLNTRAVERSO"},
        {"", "2.600000 \t "},
        {"", "2.600000 \t "},
    };
    ASSERT_EQ(grid.GetRowCount(), int(std::size(expected)));
    for (int r = 0; r < int(std::size(expected)); ++r) {
        if (r < 4 || r > 6)   // the work-centre rows carry glossary labels
            EXPECT_EQ(grid.GetText(r + 1, 3), expected[r].at(0)) << r;
        EXPECT_EQ(grid.GetText(r + 1, 18), expected[r].at(1)) << r;
    }
}

TEST_F(SheetMetalTest, WorkTimeLookupByCodeAndPhase)
{
    const struct {
        const char *code;
        double x;
        int phase;
        double minutes;
    } cases[] = {{"TAGLIO", 300, 1, 1.0},   {"TAGLIO", 2500, 1, 2.5},  {"TAGLIO", 1000, 1, 1.5},
                 {"TAGLIO", 1500, 1, 2.0},  {"TAGLIO", 800, 2, 0.0},   {"PIEGATURA", 750, 2, 0.35},
                 {"NOSUCHCODE", 800, 1, 0}, {"", 800, 1, 0},           {"taglio", 800, 1, 0}};
    for (const auto &c : cases)
        EXPECT_NEAR(unit->CalcTempoLamiera(QLatin1String(c.code), c.x, c.phase, nullptr), c.minutes, 1e-12)
            << c.code << " " << c.x;
}

TEST_F(SheetMetalTest, SheetTableLookupsAndCodes)
{
    qv::MessageBoxRecorder boxes;
    unit->matBacinella = 3;
    unit->ASSEMBLEDUNIT = 0;
    EXPECT_EQ(unit->GetPrezzoLamiera(3, 1.5), Currency(4, 3000));
    EXPECT_DOUBLE_EQ(unit->GetLamieraWeightFactor(2, 2.0), 5.4);
    // Tray material at the unit's sheet thickness (1.0 mm).
    EXPECT_DOUBLE_EQ(unit->GetLamieraWeightFactor(-2, -1), 7.93);
    EXPECT_EQ(unit->GetLamieraName(-1, -1), QStringLiteral("ZN1.0"));
    EXPECT_DOUBLE_EQ(unit->GetLamieraValue3(1.5, 1), 2.55);
    EXPECT_EQ(unit->GetInfoLamiera(5, 0.8, 7).toInt(), 8);
    EXPECT_EQ(unit->FormatLamieraDescr(3, 1.2), QStringLiteral("Lamiera inox AISI 304 sp. 12/10"));
    EXPECT_EQ(unit->FormatLamieraDescr(8, 1.2), QString());
    EXPECT_DOUBLE_EQ(unit->GetSpessoreBacinella(2, 0), 2.0);
    EXPECT_DOUBLE_EQ(unit->GetSpessoreBacinella(5, 0), 1.5);
    EXPECT_DOUBLE_EQ(unit->GetSpessoreBacinella(2, 1), 1.0);
    // 1.40 EUR/kg x 6.28 kg/m2 x 2 m2.
    EXPECT_EQ(unit->CalcCostoLamiera(1, 2.0, 1, 0.8), Currency(17, 5800));
    EXPECT_DOUBLE_EQ(unit->CheckInfoLamiera(9, 0.7), 1.0);
    EXPECT_TRUE(boxes.boxes().isEmpty());

    // A pair without a row: the report, and no cost (never a positive one
    // from the two missing values).
    EXPECT_EQ(unit->CalcCostoLamiera(1, 2.0, 1, 0.7), Currency(-1, 0));
    ASSERT_EQ(boxes.boxes().size(), 1);
    EXPECT_EQ(boxes.texts().first(), QStringLiteral("Dati della lamiera non trovati: materiale 1, spessore 0.70"));
    EXPECT_DOUBLE_EQ(unit->GetInfoLamiera(1, 0.2 * 3, 1).toDouble(), -1.0);   // 0.6 compared exactly
}

TEST_F(SheetMetalTest, BillTextHoldingFormatsPrintsAsItStands)
{
    // An installation whose Italian text of galvanised sheet holds "%s" and
    // a second number: only the first number is put in.
    QTemporaryDir dir;
    const QString copy = qv::test::copySampleDatabase(QStringLiteral("language"), dir.path());
    ASSERT_TRUE(runOn(copy, {QStringLiteral("UPDATE Italiano SET DESCR = 'Lamiera %s zincata %.0f/10 %d %n' "
                                            "WHERE IDDESCR = 65060")}));
    qv::WriteProfileString(QStringLiteral("Path"), QStringLiteral("SharedMDBPath"), dir.path() + QLatin1Char('/'));
    InterfaceLanguage().Close();
    ASSERT_TRUE(InterfaceLanguage().Open(QStringLiteral("Italiano")));

    CPlenum *p = plenum();
    ASSERT_TRUE(p);
    p->CalcCarpenteria();
    p->CalcPrezzoLamiere(1);
    ASSERT_EQ(p->m_aDistinta.size(), 1);
    EXPECT_EQ(p->m_aDistinta.first().descrizione, QStringLiteral("Lamiera %s zincata 10/10 %d %n"));
    EXPECT_EQ(unit->FormatLamieraDescr(1, 0.8), QStringLiteral("Lamiera %s zincata 8/10 %d %n"));

    qv::Settings::instance().remove(QStringLiteral("Path"), QStringLiteral("SharedMDBPath"));
    InterfaceLanguage().Close();
    ASSERT_TRUE(InterfaceLanguage().Open(QStringLiteral("Italiano")));
}

TEST_F(SheetMetalTest, PowerLawTermsOfTheSize)
{
    // Pradel size 3 (size row 903, nominal flow 3000 m3/h): the plenum term
    // gives 10 Pa at 3000 m3/h, so 10 x (2400 / 3000)^2 = 6.4 Pa at 2400 m3/h.
    auto *p = add<CPlenum>(16);
    ASSERT_TRUE(p);
    renumber();
    unit->Portata = 2400;
    unit->SERIEMAC = 9;
    EXPECT_EQ(p->CalcPowerLawValue(0), 0.0);   // no terms loaded yet
    unit->LoadCoefficientiPressione(903);
    ASSERT_EQ(unit->m_coefficientiPressione.size(), 16);
    EXPECT_NEAR(p->CalcPowerLawValue(0), 6.4, 1e-6);
    EXPECT_NEAR(unit->CalcTempo(16, 3000), 10.0, 1e-6);
    EXPECT_NEAR(unit->CalcTempo(0, 3800), 250.0, 1e-6);   // the fan at the size's highest flow
    EXPECT_EQ(unit->CalcTempo(210, 3000), 0.0);                // not a term of this series

    // Korvin size 3 (1003): item 210 gives 25 Pa at the nominal flow; the
    // plenum's drop is the term at the unit's flow, whole: 25 x 0.64 = 16.
    unit->SERIEMAC = 10;
    unit->LoadCoefficientiPressione(1003);
    EXPECT_NEAR(unit->UnitAccess()->CalcTempo(210, -1), 16.0, 1e-6);
    EXPECT_EQ(p->GetPerditaCarico(0), 16.0);
    unit->LoadCoefficientiPressione(4711);
    EXPECT_TRUE(unit->m_coefficientiPressione.isEmpty());
}

TEST_F(SheetMetalTest, ModuleJointsOfTheUnit)
{
    // Filter 600 + coil 600 | junction | fan 900: two modules, the joint at index 2.
    struct Layout {
        const char *name;
        QList<int> lengths;   // -1 stands for a junction
        QList<int> joints;
    };
    const Layout layouts[] = {
        {"two modules", {600, 600, -1, 900}, {2}},
        {"three modules", {600, -1, 700, -1, 900}, {1, 3}},
        {"junction first", {-1, 600, 900}, {}},
        {"junction last", {600, 900, -1}, {}},
        {"after a zero-length run", {0, -1, 900}, {}},
        {"one module", {600, 900}, {}},
    };
    for (const Layout &l : layouts) {
        SCOPED_TRACE(l.name);
        unit->RemoveAllSezioni();
        for (int length : l.lengths) {
            if (length < 0)
                ASSERT_TRUE(unit->CreateSezione(25));
            else
                addNeighbour(10, length);
        }
        renumber();
        EXPECT_EQ(unit->UnitAccess()->GetModuleJoints(), l.joints);
        EXPECT_EQ(unit->m_giuntiModuli, l.joints);
    }

    // In the two-module unit the joint closes the first module at position 2
    // and opens the second at position 4 (position 5 after a zero-length section).
    unit->RemoveAllSezioni();
    CBaseSect *a = addNeighbour(10, 600);
    CBaseSect *b = addNeighbour(11, 600);
    ASSERT_TRUE(unit->CreateSezione(25));
    addNeighbour(16, 0);
    CBaseSect *fan = addNeighbour(21, 900);
    renumber();
    EXPECT_EQ(unit->UnitAccess()->GetModuleJoints(), QList<int>{2});
    EXPECT_TRUE(a->IsModuleFirst(0));
    EXPECT_FALSE(a->IsModuleLast(0));
    EXPECT_TRUE(b->IsModuleLast(0));
    EXPECT_TRUE(fan->IsModuleFirst(0));
}

namespace {

// The sample installation with its prices database replaced by a copy in
// which the lamp is a supplement item priced at its own multiplier 1.15.
class PartPriceTest : public KindsTest {
protected:
    void SetUp() override
    {
        KindsTest::SetUp();
        const QString copy = qv::test::copySampleDatabase(QStringLiteral("prezzi"), m_dir.path());
        ASSERT_TRUE(runOn(copy, {QStringLiteral("UPDATE PREZZI SET FATTORE2 = 1.15 WHERE CODINTERNO = 'LAMPADA'")}));
        qv::closeFormulaDatabases();
        g_dsPrezzi.Close();
        ASSERT_TRUE(OpenDataSource(copy, g_dsPrezzi));
        qv::setFormulaDatabases(g_dsPrezzi.connectionName(), g_dsMacchine.connectionName());
    }

    QTemporaryDir m_dir;
};

} // namespace

TEST_F(PartPriceTest, SupplementPartPricesAreKeptByTheUnit)
{
    addNeighbour(11, 600);
    auto *p = add<CPlenum>(16);
    ASSERT_TRUE(p);
    addNeighbour(10, 600);
    qv::SectionGridLogic grid;
    grid.m_pSection = p;
    grid.LoadAccessori(false);
    p->m_bCalcolata = 1;
    renumber();
    p->SetValAccessorio(CPlenum::AccLength, 447);
    p->SetValAccessorio(CPlenum::AccDoorExecution, 417); // the lamp
    setOption("SUPPC_MOLTPRICE", 1);
    // The unit's sale multiplier from the sample table: 1.30.
    setOption("TIPOMOLTIPLICATORE", 1);
    setOption("SET_MARGINE_GUADAGNO", 0);
    ASSERT_DOUBLE_EQ(unit->GetMoltiplicatore(0), 1.30);

    Currency price;
    ASSERT_TRUE(p->GetPrice(price, 0));
    // 32.00 x 1.15 / the unit's multiplier 1.30 = 28.3077, cut to cents.
    EXPECT_EQ(price, Currency(28, 3000));
    ASSERT_EQ(unit->m_prezziParti.size(), 1);
    EXPECT_EQ(unit->m_prezziParti.first().posizione, p->m_nPosizione);
    EXPECT_EQ(unit->m_prezziParti.first().riga.prezzo, Currency(32, 0));
    EXPECT_DOUBLE_EQ(unit->m_prezziParti.first().riga.moltSupplemento, 1.15);

    // Without the supplement rule the lamp keeps its list price and no record is made.
    unit->m_prezziParti.clear();
    setOption("SUPPC_MOLTPRICE", 0);
    ASSERT_TRUE(p->GetPrice(price, 0));
    EXPECT_EQ(price, Currency(32, 0));
    EXPECT_TRUE(unit->m_prezziParti.isEmpty());
}

namespace {

// The sample installation with further sheet-part definitions in a copy of
// its machines database: parts of the unit-level kind 10000 that show the
// value rules, a row of every section (99), a size-filtered row.
class SheetDefinitionsTest : public KindsTest {
protected:
    void SetUp() override
    {
        KindsTest::SetUp();
        const QString copy = qv::test::copySampleDatabase(QStringLiteral("macchine"), m_dir.path());
        const QString insert = QStringLiteral(
            "INSERT INTO LAMIERATI (IDLAMIERATO, IDSEZIONE, IDSERIE, CODICE, [ORDER], CAMPO06, CAMPO07, CAMPO08, "
            "CAMPO09, CAMPO20, CAMPO21, CAMPO22, NOTE, CAMPO42, IDMACCHINA) VALUES ");
        // These definitions in place of the sample's own panel sheets.
        ASSERT_TRUE(runOn(copy, {QStringLiteral("DELETE FROM LAMIERATI WHERE IDSEZIONE = 10000"), insert + QStringLiteral(
            "(9001, 10000, 2, 'T1', 1, '1000', '500', '20', '20', '2', '1', '1.5', NULL, '0', 0),"
            "(9002, 10000, 2, 'T2', 2, '1000', '500', NULL, NULL, '2.3', '1', '1.0', NULL, '0', 0),"
            "(9003, 10000, 2, 'T3', 3, '0.5', '500', NULL, NULL, '2.3', '1', '1.0', NULL, '0', 0),"
            "(9004, 10000, 2, 'T4', 4, '100+50;7', 'MAX(10;20)', NULL, NULL, '1', '1', '1.0', NULL, '0', 0),"
            "(9005, 10000, 2, 'T5', 5, '200%R3', '200%R_PROF', NULL, NULL, '1', '1', '1.0', NULL, '0', 0),"
            "(9006, 10000, 2, 'T6', 6, '@PG@*100', '10', NULL, NULL, '1', '1', '1.0', NULL, '@PROF@/8', 0),"
            "(9007, 10000, 1, 'C1', 7, '12', NULL, NULL, NULL, '3', '21', NULL, '0', '0', 0),"
            "(9008, 10000, 2, 'BIG', 8, '100', '100', NULL, NULL, '1', '1', '1.0', NULL, '0', 112),"
            "(9009, 99, 2, 'ALL', 1, '100', '100', NULL, NULL, '1', '1', '1.0', NULL, '0', 0),"
            "(9010, 10001, 2, 'BAD', 1, '@PG+1', '100', NULL, NULL, '1', '1', '1.0', NULL, '0', 0)")}));
        qv::closeFormulaDatabases();
        g_dsMacchine.Close();
        ASSERT_TRUE(OpenDataSource(copy, g_dsMacchine));
        qv::setFormulaDatabases(g_dsPrezzi.connectionName(), g_dsMacchine.connectionName());
        COffer::ResetProductionTables();
        unit->NumeroMacchina = 103;
    }
    void TearDown() override
    {
        COffer::ResetProductionTables();
        KindsTest::TearDown();
    }

    QTemporaryDir m_dir;
};

} // namespace

TEST_F(SheetDefinitionsTest, ValueRulesOfTheUnitsParts)
{
    qv::MessageBoxRecorder boxes;
    unit->CalcLamieratiSezione(nullptr, 10000, true, QString());
    ASSERT_EQ(unit->m_lamiere.size(), 7);   // not the part of size 12
    // T1: two folds less the fold deduction of 1.5 mm sheet (2.55 each):
    // 1000 + 40 - 5.1. T2: 2.3 pieces of a long part make 3, of a part of
    // 0.5 mm (T3) stay 2.3. T4: "100+50;7" is 150, "MAX(10;20)" 20. T6: the
    // fold deduction of 1.0 mm sheet (1.7) put in for @PG@.
    const double total = unit->CalcLamiera(nullptr, -1);
    const struct {
        double l, h, pieces, length, height;
    } parts[] = {{1000, 500, 2, 1034.9, 500}, {1000, 500, 3, 1000, 500}, {0.5, 500, 2.3, 0.5, 500},
                 {150, 20, 1, 150, 20},       {200, 200, 1, 200, 200},   {170, 10, 1, 170, 10}};
    double sum = 0;
    for (int i = 0; i < 6; ++i) {
        const CQuotaLamiera &q = unit->m_lamiere.at(i);
        SCOPED_TRACE(q.nome.toStdString());
        EXPECT_NEAR(q.Valore(0), parts[i].l, 1e-9);
        EXPECT_NEAR(q.Valore(1), parts[i].h, 1e-9);
        EXPECT_NEAR(q.Pezzi(), parts[i].pieces, 1e-9);
        EXPECT_NEAR(q.dim1, parts[i].length, 1e-9);
        EXPECT_NEAR(q.dim2, parts[i].height, 1e-9);
        EXPECT_NEAR(q.superficie, parts[i].length * parts[i].height * parts[i].pieces / 1e6, 1e-9);
        sum += q.superficie;
    }
    EXPECT_NEAR(total, sum, 1e-9);
    // "%R": value 200 with R number 3, and with the word PROF (the profile offset, 40).
    EXPECT_EQ(unit->m_lamiere.at(4).lista2.at(0), 3.0);
    EXPECT_EQ(unit->m_lamiere.at(4).lista2.at(1), 40.0);
    // The mark becomes its value: 40 / 8.
    EXPECT_EQ(unit->m_lamiere.at(5).scarto, QStringLiteral("5"));
    // A counted item whose condition is 0: no pieces, nothing computed.
    const CQuotaLamiera &item = unit->m_lamiere.at(6);
    EXPECT_FALSE(item.prezzataCodice);
    EXPECT_EQ(item.Pezzi(), 0.0);
    EXPECT_EQ(item.superficie, 0.0);
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.texts().join(QLatin1Char('\n')).toStdString();

    // The part of size 12 joins on a unit of that size.
    unit->NumeroMacchina = 112;
    unit->CalcLamieratiSezione(nullptr, 10000, true, QString());
    EXPECT_EQ(unit->m_lamiere.size(), 8);
}

TEST_F(SheetDefinitionsTest, LongSheetsAreSplitOnce)
{
    setOption("CHECKMAXLENLAMIERE", 1);
    setOption("MAXLENLAMIERA", 800);
    setOption("MAXALTLAMIERA", 2000);
    unit->CalcLamieratiSezione(nullptr, 10000, true, QStringLiteral("T1"));
    ASSERT_EQ(unit->m_lamiere.size(), 1);
    unit->CalcLamiera(nullptr, 0);
    const CQuotaLamiera &q = unit->m_lamiere.first();
    EXPECT_EQ(q.Valore(0), 500.0);
    EXPECT_EQ(q.Pezzi(), 4.0);
    EXPECT_NEAR(q.dim1, 534.9, 1e-9);
    EXPECT_EQ(q.dim2, 500.0);
    // Computed again from the formulas: the halving does not accumulate.
    unit->CalcLamiera(nullptr, 0);
    EXPECT_EQ(q.Pezzi(), 4.0);

    // Without a height limit every part is also halved in height once.
    OptionValues.remove(QStringLiteral("MAXALTLAMIERA"));
    unit->CalcLamiera(nullptr, 0);
    EXPECT_EQ(q.Valore(1), 250.0);
    EXPECT_EQ(q.Pezzi(), 8.0);
}

TEST_F(SheetDefinitionsTest, KindsAndPrefixOfTheLoad)
{
    auto *p = add<CPlenum>(24);
    ASSERT_TRUE(p);
    renumber();
    // With a section: its kind, then the rows of every section.
    unit->CalcLamieratiSezione(p, -1, true, QString());
    QStringList codes;
    for (const CQuotaLamiera &q : std::as_const(p->m_aLamiere))
        codes << q.nome;
    EXPECT_EQ(codes, QStringList({"PLNGRIGLIA", "PLNTRAVERSO", "PLNSUPPORTO", "ALL"}));
    // A code prefix keeps to the kind; its wildcards are plain characters.
    unit->CalcLamieratiSezione(p, -1, true, QStringLiteral("PLNT"));
    ASSERT_EQ(p->m_aLamiere.size(), 1);
    EXPECT_EQ(p->m_aLamiere.first().nome, QStringLiteral("PLNTRAVERSO"));
    unit->CalcLamieratiSezione(p, -1, true, QStringLiteral("PLN%"));
    EXPECT_TRUE(p->m_aLamiere.isEmpty());
    // Without the clear flag the rows are added; into a list the caller gives.
    QList<CQuotaLamiera> own;
    unit->CalcLamieratiSezione(nullptr, 99, false, QString(), &own);
    unit->CalcLamieratiSezione(nullptr, 99, false, QString(), &own);
    EXPECT_EQ(own.size(), 2);
    EXPECT_TRUE(unit->m_lamiere.isEmpty());
}

TEST_F(SheetDefinitionsTest, UnclosedFoldPlaceholderStopsTheComputation)
{
    qv::MessageBoxRecorder boxes;
    unit->CalcLamieratiSezione(nullptr, 10001, true, QString());
    ASSERT_EQ(unit->m_lamiere.size(), 1);
    EXPECT_EQ(unit->CalcLamiera(nullptr, -1), -999.0);
    ASSERT_EQ(boxes.boxes().size(), 1);
    EXPECT_EQ(boxes.texts().first(), QStringLiteral("Errore nel calcolo di una variabile della formula @PG+1"));
}
