// The cell filter built into the plate heat-exchanger module of the sample
// Korvin unit (template offer "TMP2", unit row 5, size 3): the space the
// module's dimension check gives it, the cells it finds there, its pressure
// drop and weight in the module's figures, and the module without a filter.

#include "KindsFixture.h"

#include "offer/OfferPersistence.h"
#include "platform/MessageBox.h"
#include "sections/filters/FiltriACellaRec.h"
#include "sections/framework/SectAccessoriesGrid.h"
#include "sections/recovery/RecupStaticoSect.h"

#include <QTemporaryDir>
#include <QUuid>
#include <cmath>

using namespace kindstest;

namespace {

constexpr int kKorvinOffer = 2;
constexpr int kKorvinUnit = 5;

struct RecoveryFilterTest : KindsTest {
    void SetUp() override
    {
        KindsTest::SetUp();
        // The installation's standard values (damper steps, filter options).
        ASSERT_GT(AddStandardValues(QSqlDatabase::database(g_dsMacchine.connectionName())), 0);
        ASSERT_TRUE(m_dir.isValid());
        const QString path = qv::test::copySampleDatabase(QStringLiteral("template"), m_dir.path());
        ASSERT_FALSE(path.isEmpty());
        m_name = QUuid::createUuid().toString();
        m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        m_db.setDatabaseName(path);
        ASSERT_TRUE(m_db.open());
        m_env.userName = QStringLiteral("User");
        m_env.internalUse = true;
    }
    void TearDown() override
    {
        m_grid.reset();
        m_unit.reset();
        m_db.close();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
        KindsTest::TearDown();
    }
    // The Korvin unit as the main frame loads it, and its plate section with
    // the accessories its page loads.
    CRecupStaticoSect *loadPlate()
    {
        m_unit = std::make_unique<COffer>();
        qv::StoredUnit stored;
        EXPECT_TRUE(qv::LoadOfferta(*m_unit, stored, m_db, kKorvinOffer, kKorvinUnit, m_env));
        CRecupStaticoSect *plate = nullptr;
        for (const qv::SectionRow &row : stored.sections) {
            CBaseSect *s = m_unit->CreateSezione(row.IDSezione);
            if (!s)
                continue;
            s->m_nIdSezOfferta = row.IDSezOfferta;
            s->CalcLunghezza(m_unit->IDMacchina);
            EXPECT_TRUE(s->LoadFromDB(m_db, m_unit->IDOfferRighe, row.IDSezOfferta)) << row.IDSezione;
            if (auto *p = dynamic_cast<CRecupStaticoSect *>(s))
                plate = p;
        }
        m_unit->RenumSection(false);
        if (plate) {
            m_grid = std::make_unique<qv::SectionGridLogic>();
            m_grid->m_pSection = plate;
            m_grid->LoadAccessori(true);
        }
        return plate;
    }
    // The user picks a value of an accessory on the plate's page.
    void choose(CBaseSect *s, int accessory, int value)
    {
        const int row = m_grid->FindRow(accessory);
        ASSERT_GE(row, 1) << accessory;
        m_grid->SetCellValue(row, value);
        m_grid->OnCommand(row, 1, 1);
        ASSERT_EQ(s->GetValAccessorio(accessory), value);
    }

    QTemporaryDir m_dir;
    QString m_name;
    QSqlDatabase m_db;
    qv::UnitEnvironment m_env;
    std::unique_ptr<COffer> m_unit;
    std::unique_ptr<qv::SectionGridLogic> m_grid;
};

TEST_F(RecoveryFilterTest, FreshFilterAnswersItsStoredValues)
{
    CFiltriACellaRec f;
    EXPECT_DOUBLE_EQ(f.GetFilterOffset(), 20.0);
    EXPECT_FALSE(f.IsFiltroOrizzontale());
    EXPECT_DOUBLE_EQ(f.GetPortataFiltro(), 0.0);
    for (double pos : {f.GetDrawPos1(0), f.GetDrawPos2(0), f.GetDrawPos3(0), f.GetDrawPos4(), f.GetDrawPos5()})
        EXPECT_DOUBLE_EQ(pos, -1.0);
    EXPECT_TRUE(f.m_bFiltroRec);
    EXPECT_DOUBLE_EQ(f.GetParametro(QStringLiteral("ISFILTROREC")), 1.0);
    f.ISFILTROORIZ = 1;
    EXPECT_DOUBLE_EQ(f.GetParametro(QStringLiteral("ISFILTROORIZ")), 1.0);
    f.filterAirFlow = 3000;
    EXPECT_DOUBLE_EQ(f.GetPortataFiltro(), 3000.0);
    f.maxFilterWidth = 700;
    EXPECT_EQ(f.GetLarghezzaDisponibile(), 800);
}

// The heights the modules are built in: a stored height equal to a table
// height, or 5 or 10 above or below it, takes that entry's filter height;
// any other keeps the height the caller gives.
TEST_F(RecoveryFilterTest, HeightTableOfTheModules)
{
    const struct {
        int stored, expected;
    } cases[] = {{300, 415}, {805, 1030}, {800, 1030}, {810, 1030}, {795, 1030}, {803, 903},
                 {600, 607}, {1405, 1475}, {1395, 1475}, {1300, 1400}};
    for (const auto &c : cases)
        EXPECT_EQ(CFiltriACellaRec::AltezzaTabella(c.stored, c.stored + 100), c.expected) << c.stored;
}

TEST_F(RecoveryFilterTest, ModuleWithoutFilterLeavesTheFilterEmpty)
{
    qv::MessageBoxRecorder boxes;
    CRecupStaticoSect *plate = loadPlate();
    ASSERT_NE(plate, nullptr);
    // The page's default: no built-in filter.
    EXPECT_EQ(plate->GetValAccessorio(204), 553);
    EXPECT_TRUE(plate->CheckDimensioni(false));
    EXPECT_EQ(plate->filter1()->noFilterCells, 1);
    EXPECT_DOUBLE_EQ(plate->filter1()->m_dAreaFiltri, 0.0);
    EXPECT_TRUE(plate->IsCalcolata());
    // The exchanger's 68 Pa, the first-side damper and grille and the
    // middle damper (CONSIDERADPSERRIC 1); no filter.
    const double drop = plate->GetPerditaCarico(0);
    EXPECT_NEAR(drop, 68 + plate->damperDrop1 + plate->damperDropMiddle, 1e-9);
}

// Korvin size 3: outdoor air 3000 m3/h. The filter stands in front of the
// pack (ESECFILTROREC 0 in the sample), so its
// space is the outdoor-air damper's face (500 x 500, as the damper sizing
// gives it for 3000 m3/h), at least 287 high, widened to one cell of 592 since it is
// not higher than 592, at most the supply width 800 less 100. The unit gives
// no height at the return branch, so the damper's 500 mm stay the limit. G4
// cells 48 mm deep (catalogue type 1, class 6), chosen for the largest
// coverage in 500 x 692: one cell 592 wide and 490 high (3500 m3/h).
TEST_F(RecoveryFilterTest, FittedFilterGetsTheDamperFaceAndItsCells)
{
    qv::MessageBoxRecorder boxes;
    CRecupStaticoSect *plate = loadPlate();
    ASSERT_NE(plate, nullptr);
    ASSERT_FALSE(plate->filterInside);
    choose(plate, 204, 552);
    const qint16 criterion = m_unit->CRITFILTRI;

    ASSERT_TRUE(plate->CheckDimensioni(false)) << boxes.texts().join(u'|').toStdString();
    CFiltriACellaRec *f = plate->filter1();
    EXPECT_EQ(f->noFilterCells, 0);
    EXPECT_DOUBLE_EQ(f->filterAirFlow, 3000.0);
    EXPECT_DOUBLE_EQ(f->maxFilterHeight, 500.0);
    EXPECT_DOUBLE_EQ(f->maxFilterWidth, 592.0);
    EXPECT_EQ(f->GetAltMaxFiltri(false), 500);
    EXPECT_EQ(f->GetLarghezzaDisponibile(), 692);
    EXPECT_EQ(f->m_nPosizione, plate->m_nPosizione);
    EXPECT_EQ(m_unit->CRITFILTRI, criterion); // the unit's criterion is back
    EXPECT_EQ(f->m_celle[0].nNumero, 1);
    EXPECT_EQ(f->m_celle[0].strDimensioni, QStringLiteral("592 x 490 x 48"));
    EXPECT_EQ(f->m_celle[1].nNumero, 0);
    EXPECT_NEAR(f->m_dAreaFiltri, 0.592 * 0.490, 1e-12);
    EXPECT_NEAR(f->m_dAltFiltri, 0.490, 1e-12);
    // Cells found: the module is complete.
    EXPECT_TRUE(plate->IsCalcolata());
    EXPECT_FALSE(plate->IsModified());

    // The filter's clean drop: 45 Pa at the cell's nominal 2800 m3/h, at
    // 3000 m3/h 45 x (3000 / 2800)^1.15 = 48.72 Pa; Korvin units take the
    // clean drop as the design drop. It joins the module's first side.
    const double filterDrop = 45.0 * std::pow(3000.0 / 2800.0, 1.15);
    EXPECT_NEAR(f->GetPerditaCarico(0), filterDrop, 1e-9);
    const double drop = plate->GetPerditaCarico(0);
    EXPECT_NEAR(drop, 68 + filterDrop + plate->damperDrop1 + plate->damperDropMiddle, 1e-9);
    // And its weight joins the module's: the same module without the
    // filter weighs that much less.
    const double filterWeight = f->GetPeso();
    EXPECT_GT(filterWeight, 0.0);
    const double withFilter = plate->GetPeso();
    choose(plate, 204, 553);
    EXPECT_NEAR(withFilter - plate->GetPeso(), filterWeight, 1e-9);
}

// An installation that builds the filter inside the module (ESECFILTROREC 1): its
// space is the pack side (780) by the pack length plus 100 (800), at most the
// supply width less 100 (700); the height of the module table for 780 is
// 780 + 100 = 880 (no table height within 10 mm).
TEST_F(RecoveryFilterTest, FilterInsideTheModuleTakesThePackSide)
{
    qv::MessageBoxRecorder boxes;
    setOption("ESECFILTROREC", 1);
    CRecupStaticoSect *plate = loadPlate();
    ASSERT_NE(plate, nullptr);
    ASSERT_TRUE(plate->filterInside);
    choose(plate, 204, 552);
    ASSERT_TRUE(plate->CheckDimensioni(false)) << boxes.texts().join(u'|').toStdString();
    CFiltriACellaRec *f = plate->filter1();
    EXPECT_DOUBLE_EQ(f->maxFilterHeight, 780.0);
    EXPECT_DOUBLE_EQ(f->maxFilterWidth, 700.0);
    EXPECT_EQ(f->GetAltMaxFiltri(false), 880);
    EXPECT_GT(f->m_dAreaFiltri, 0.0);
    EXPECT_LE(f->m_dAltFiltri * 1000, 880.0);
    EXPECT_LE(f->m_dBaseFiltri * 1000, 800.0);
    EXPECT_TRUE(plate->IsCalcolata());
}

// While the unit skips the sections' dimension checks the module sizes its
// dampers only: the filter is left alone and the answer is the module's state
// (a fitted filter without cells: not complete).
TEST_F(RecoveryFilterTest, SkippedChecksSizeOnlyTheDampers)
{
    qv::MessageBoxRecorder boxes;
    CRecupStaticoSect *plate = loadPlate();
    ASSERT_NE(plate, nullptr);
    choose(plate, 204, 552);
    m_unit->m_bNoCheck = true;
    EXPECT_FALSE(plate->CheckDimensioni(false));
    EXPECT_FALSE(plate->IsCalcolata());
    EXPECT_DOUBLE_EQ(plate->damper1()->m_serranda.portata, plate->PORTESTERNA);
    EXPECT_DOUBLE_EQ(plate->filter1()->m_dAreaFiltri, 0.0);
    EXPECT_DOUBLE_EQ(plate->filter1()->maxFilterHeight, 0.0);
}

// The outdoor-air damper follows the filter's cell bank (SERRANDAROTCOMEFILTRO
// is the tolerance, 0 off). The damper, 500 x 500 at -250.25 (layout 1),
// beside the 490 mm bank: within a tolerance of 10 it stays; with 5 it grows
// by the damper step of the installation (STEPLUNGSERR 50) and moves down by
// half of it, and stops there since its position is below the top clearance
// (55 mm). It stays under the branch's net height (650) less the clearance.
TEST_F(RecoveryFilterTest, DamperFollowsTheCellBankOfTheFilter)
{
    const struct {
        double tolerance, height, position;
        const char *text;
    } cases[] = {{0, 500, -250.25, "500x500"}, {10, 500, -250.25, "500x500"}, {5, 550, -275.25, "500x550"}};
    for (const auto &c : cases) {
        qv::MessageBoxRecorder boxes;
        CRecupStaticoSect *plate = loadPlate();
        ASSERT_NE(plate, nullptr);
        choose(plate, 204, 552);
        setOption("SERRANDAROTCOMEFILTRO", c.tolerance);
        ASSERT_TRUE(plate->CheckDimensioni(false)) << boxes.texts().join(u'|').toStdString();
        ASSERT_NEAR(plate->filter1()->m_dAltFiltri, 0.490, 1e-12);
        const infoSerranda &d1 = plate->damper1()->m_serranda;
        EXPECT_DOUBLE_EQ(d1.dimB, 500.0) << c.tolerance;
        EXPECT_DOUBLE_EQ(d1.dimH, c.height) << c.tolerance;
        EXPECT_DOUBLE_EQ(d1.posY.value(0), c.position) << c.tolerance;
        if (c.height != 500) {
            EXPECT_EQ(d1.descrizione, QLatin1String(c.text));
            EXPECT_EQ(d1.misura, QStringLiteral("550x500"));
        }
    }
}

// A fitted filter into which no cell fits: the module is incomplete and the
// unit's dimension check stops.
TEST_F(RecoveryFilterTest, FittedFilterWithoutCellsMakesTheModuleIncomplete)
{
    qv::MessageBoxRecorder boxes;
    CRecupStaticoSect *plate = loadPlate();
    ASSERT_NE(plate, nullptr);
    choose(plate, 204, 552);
    // The outdoor air needs more than the cells of the class can carry in
    // any wall: no layout passes the flow limit.
    setOption("CONTROLLALIMITIFILTRI", 1);
    plate->PORTESTERNA = 400000;
    EXPECT_FALSE(plate->CheckDimensioni(false));
    EXPECT_DOUBLE_EQ(plate->filter1()->m_dAreaFiltri, 0.0);
    EXPECT_FALSE(plate->IsCalcolata());
    EXPECT_TRUE(plate->m_bModificata);
}

// Without a unit the filter cannot be placed: the check answers false and
// the filter keeps what it had.
TEST_F(RecoveryFilterTest, FilterWithoutUnitLeavesTheCheckFalse)
{
    auto *plate = add<CRecupStaticoSect>(22);
    ASSERT_NE(plate, nullptr);
    plate->filter1()->m_pOffer = nullptr;
    plate->filter1()->m_dAreaFiltri = 0.5;
    EXPECT_FALSE(plate->CheckDimensioni(false));
    EXPECT_DOUBLE_EQ(plate->filter1()->m_dAreaFiltri, 0.5);
}

} // namespace
