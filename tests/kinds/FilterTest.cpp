// Cell and bag filter sections in a real unit of the sample installation: the
// automatic cell selection (layouts, criteria and flow limits), the pressure
// drops, weights and prices of the chosen cells, the kept layout of a filter
// that no layout fits, and the filter rows saved and read back.

#include "FilterFixture.h"

#include "core/SqlDialect.h"
#include "offer/OfferPersistence.h"
#include "platform/MessageBox.h"
#include "sections/filters/FilterKinds.h"
#include "sections/framework/SectAccessoriesGrid.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>
#include <memory>
#include <optional>

namespace {

using filtertest::FilterTest;
using filtertest::FilterStoreTest;

// ---- the cell selection ----------------------------------------------------------

TEST_F(FilterTest, CellSelectionTable)
{
    // Cell filter, G4 cells 48 mm deep without frame (a row of them needs the
    // cell height + 10 mm). In 1250 x 1250: columns int(1250 / 592) = 2, rows
    // int(1250 / 602) = 2. In 1000 x 1250 the candidates are 2 whole cells with
    // 2 half cells above them, 2 whole cells alone and 4 cells 592 wide and 490
    // high; the driver keeps the largest that covers the coil face, criterion 1
    // the fewest cells, criterion 3 the largest coverage.
    const struct Case {
        int height, width, flow, criterion;
        int rows, cols, whole, half;
        const char *text;
        double wallWidth, wallHeight, area;
    } cases[] = {
        {1250, 1250, 10000, 1, 2, 2, 4, 0, "592 x 592 x 48", 1.184, 1.184, 1.184 * 1.184},
        {1250, 1250, 10000, 3, 2, 2, 4, 0, "592 x 592 x 48", 1.184, 1.184, 1.184 * 1.184},
        {1000, 1250, 8000, 1, 1, 2, 2, 0, "592 x 592 x 48", 1.184, 0.592, 1.184 * 0.592},
        {1000, 1250, 8000, 0, 2, 2, 4, 0, "592 x 490 x 48", 1.184, 0.980, 1.184 * 0.980},
        {1000, 1250, 8000, 3, 2, 2, 4, 0, "592 x 490 x 48", 1.184, 0.980, 1.184 * 0.980},
        // 9000 m3/h is more than two whole cells carry (2 x 4250): in 950 x 1250
        // two half cells stand on them; criterion 2 leaves out the cell that the
        // flow does not need (3 of 4 cells of 3500 m3/h).
        {950, 1250, 9000, 1, 2, 2, 2, 2, "592 x 592 x 48", 1.184, 0.879, 1.184 * 0.879},
        {950, 1250, 9000, 0, 2, 2, 2, 2, "592 x 592 x 48", 1.184, 0.879, 1.184 * 0.879},
        {1000, 1250, 9000, 2, 2, 2, 3, 0, "592 x 490 x 48", 1.184, 0.980, 1.184 * 0.980},
    };
    for (const Case &c : cases) {
        unit->RemoveAllSezioni();
        m_grids.clear();
        passage(c.height, c.width, c.flow);
        unit->CRITFILTRI = qint16(c.criterion);
        auto *f = addFilter<CFiltriACella>(10);
        ASSERT_NE(f, nullptr);
        const std::string what = std::to_string(c.height) + "x" + std::to_string(c.width) + " crit "
                                 + std::to_string(c.criterion) + " flow " + std::to_string(c.flow);
        EXPECT_TRUE(f->CheckDimensioni(true)) << what;
        EXPECT_EQ(f->m_celle[0].nRighe, c.rows) << what;
        EXPECT_EQ(f->m_celle[0].nColonne, c.cols) << what;
        EXPECT_EQ(f->m_celle[0].nNumero, c.whole) << what;
        EXPECT_EQ(f->m_celle[1].nNumero, c.half) << what;
        EXPECT_EQ(f->m_celle[0].strDimensioni, QLatin1String(c.text)) << what;
        EXPECT_NEAR(f->m_dBaseFiltri, c.wallWidth, 1e-9) << what;
        EXPECT_NEAR(f->m_dAltFiltri, c.wallHeight, 1e-9) << what;
        EXPECT_NEAR(f->m_dAreaFiltri, c.area, 1e-9) << what;
        EXPECT_EQ(f->m_nIdCaption, 0) << what;
        if (c.half > 0)
            EXPECT_EQ(f->m_celle[1].strDimensioni, QStringLiteral("592 x 287 x 48")) << what;
    }
}

TEST_F(FilterTest, FlowLimitsRejectLayouts)
{
    passage(1250, 1250, 10000);
    auto *f = addFilter<CFiltriACella>(10);
    ASSERT_NE(f, nullptr);
    CFiltri::ResultFiltro r;
    r.nA1 = r.nB1 = 592;
    r.nC1 = 48;
    r.nPortataMax1 = 4250;
    r.nRighe1 = r.nColonne1 = 2;
    r.nNumero1 = 4;
    EXPECT_TRUE(f->CheckLimitiRisultato(r));        // 17000 m3/h for 10000
    r.nNumero1 = 2;
    EXPECT_FALSE(f->CheckLimitiRisultato(r));       // 8500 m3/h is too little
    // A wall of three or more half cells alone is refused, two are accepted.
    CFiltri::ResultFiltro halves;
    halves.nA1 = 287;
    halves.nB1 = 592;
    halves.nC1 = 48;
    halves.nPortataMax1 = 6000;
    halves.nNumero1 = 3;
    EXPECT_FALSE(f->CheckLimitiRisultato(halves));
    halves.nNumero1 = 2;
    EXPECT_TRUE(f->CheckLimitiRisultato(halves));
    // Second cells of another depth are refused.
    CFiltri::ResultFiltro mixed = r;
    mixed.nNumero1 = 4;
    mixed.nNumero2 = 2;
    mixed.nC2 = 98;
    mixed.nPortataMax2 = 2100;
    EXPECT_FALSE(f->CheckLimitiRisultato(mixed));
    // With the check off every layout passes, but not more than one column of half cells.
    setOption("CONTROLLALIMITIFILTRI", 0);
    r.nNumero1 = 1;
    EXPECT_TRUE(f->CheckLimitiRisultato(r));
    mixed.nColonne2 = 2;
    mixed.nA2 = 592;
    mixed.nB2 = 287;
    EXPECT_FALSE(f->CheckLimitiRisultato(mixed));
}

TEST_F(FilterTest, NoFittingLayoutKeepsThePreviousOneAndSaysSo)
{
    passage(1250, 1250, 10000);
    auto *f = addFilter<CFiltriACella>(10);
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(f->CheckDimensioni(true));
    ASSERT_EQ(f->m_celle[0].nNumero, 4);

    // 18000 m3/h: no layout of G4 cells in this passage carries it.
    unit->Portata = 18000;
    EXPECT_FALSE(f->CheckDimensioni(true));
    EXPECT_EQ(f->m_nIdCaption, CFiltri::TextNoLayout);
    EXPECT_FALSE(f->IsCalcolata());
    EXPECT_EQ(f->m_celle[0].nNumero, 4);
    EXPECT_EQ(f->m_celle[0].nRighe, 2);
    EXPECT_EQ(f->m_celle[0].strDimensioni, QStringLiteral("592 x 592 x 48"));
    EXPECT_NEAR(f->m_dAreaFiltri, 1.184 * 1.184, 1e-9);
    EXPECT_FALSE(InterfaceLanguage().GetText(CFiltri::TextNoLayout).isEmpty());
    EXPECT_FALSE(PrintLanguage().GetText(CFiltri::TextNoLayout).isEmpty());

    // F7 cells exist only 98 mm deep: with 48 mm cells no layout is found either.
    unit->Portata = 10000;
    choose(f, CFiltriACella::AccClasse, 568);
    EXPECT_FALSE(f->CheckDimensioni(true));
    EXPECT_EQ(f->m_celle[0].strDimensioni, QStringLiteral("592 x 592 x 48"));
    // 98 mm F7 cells fit, and the caption is clear again.
    choose(f, CFiltriACella::AccProfondita, 572);
    EXPECT_TRUE(f->CheckDimensioni(true));
    EXPECT_EQ(f->m_nIdCaption, 0);
    EXPECT_EQ(f->m_celle[0].strDimensioni, QStringLiteral("592 x 592 x 98"));
}

// A size with preset cells that none of them fits: the wall is emptied and
// the section no longer counts as calculated, as in the automatic selection.
TEST_F(FilterTest, NoPresetLayoutLeavesTheSectionNotCalculated)
{
    passage(1250, 1250, 10000);
    auto *f = addFilter<CFiltriACella>(10);
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(f->CheckDimensioni(true));
    ASSERT_TRUE(f->IsCalcolata());
    unit->m_bFiltriCalcolati = false;
    for (qint16 &id : f->m_aPreset)
        id = 0;
    f->m_nPrimoPreset = f->m_nUltimoPreset = 0;
    EXPECT_FALSE(f->CheckDimensioni(true));
    EXPECT_EQ(f->m_nIdCaption, CFiltri::TextNoLayout);
    EXPECT_FALSE(f->IsCalcolata());
}

TEST_F(FilterTest, ProductionParametersOfTheWall)
{
    // 950 x 1250, 9000 m3/h: two whole cells with two half cells above them.
    passage(950, 1250, 9000);
    auto *f = addFilter<CFiltriACella>(10);
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(f->CheckDimensioni(true));
    const struct {
        const char *name;
        double value;
    } expected[] = {
        {"RFILTRI", 2}, {"CFILTRI", 2}, {"NCELLE", 4}, {"NCELLE1", 4}, {"NCELLEINTERE", 2}, {"NCELLEMEZZE", 2},
        {"ALTFILTROINT", 592}, {"ALTFILTROMEZZO", 287}, {"RMEZZE", 1}, {"CMEZZE", 0}, {"BASEFILTRI", 1184},
        {"ALTFILTRI", 879}, {"AREAFILTRI", 1.040736}, {"SPESFILTRI", 48}, {"SPESFILTRIMEZZI", 48}, {"EFF", 6},
        {"TAMPX", 1250 - 1184}, {"TAMPY", 950 - 879}, {"BASEFILTRINOTEL", 1184},
        {"DIMFILTROREC", 543}, {"DIMFILTROREC1", 238}, {"LFILTRI", 543 + 238 + 103.6 + 60},
        {"FOROINIZIOMEZZE", 2 * 540}, {"FOROFINEQUOTACINT", 2 * 540 + 2 * 60}, {"CONDFORI", 1},
        {"ISPREFILTRO", 0}, {"ISPREFILTRO48", 0}, {"NPREFILTRI", 2}, {"QTASUPPORTI", 0}, {"SPESTELAIO", 15},
        {"ALTMAXFILTRI", 950},
    };
    for (const auto &e : expected)
        EXPECT_NEAR(f->GetParametro(QLatin1String(e.name)), e.value, 1e-9) << e.name;
    // A flat filter is an inspection section: supports by the passage width
    // (5002 mm: two halves of 2500 mm with three supports each).
    choose(f, CFiltriACella::AccPiano, 807);
    setOption("STEPLEN", 50);
    EXPECT_EQ(f->GetLunghezza(), 350);   // 320 mm for size 3, in steps of STEPLEN 50
    EXPECT_TRUE(f->IsIspezione(1));
    unit->Base = unit->BASE2 = 5002;
    EXPECT_EQ(f->GetParametro(QStringLiteral("QTASUPPORTI")), 6);
}

TEST_F(FilterTest, ANewSizeKeepsTheChosenClass)
{
    passage(1250, 1250, 10000);
    auto *f = addFilter<CFiltriACella>(10);
    ASSERT_NE(f, nullptr);
    choose(f, CFiltriACella::AccClasse, 568);
    choose(f, CFiltriACella::AccProfondita, 572);
    f->CalcLunghezza(8);
    EXPECT_EQ(f->m_nEfficienza, 3);
    ASSERT_TRUE(f->CheckDimensioni(true));
    EXPECT_EQ(f->m_celle[0].strCodicePrezzo, QStringLiteral("FP98F7-592x592"));
    int code = 0;
    EXPECT_EQ(f->GetClasseFiltro(code), QStringLiteral("F7"));
    EXPECT_EQ(code, 7);
}

TEST_F(FilterTest, ReferenceUnitsTakeTheSizesPresetCells)
{
    // Real units have no preset row: their cells are selected.
    passage(1250, 1250, 10000);
    unit->IDMacchina = 7;
    auto *f = addFilter<CFiltriACella>(10);
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(unit->m_bFiltriCalcolati);

    // The reference unit of a template installation reads the row of the
    // negated size key: G4 whole and half cells, two of each for size 7.
    unit->RemoveAllSezioni();
    m_grids.clear();
    setOption("TEMPLATE", 1);
    unit->m_bUnitaRiferimento = true;
    f = addFilter<CFiltriACella>(10);
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(unit->m_bFiltriCalcolati);
    EXPECT_EQ(f->m_aPreset.mid(0, 4), (QList<qint16>{13, 14, 19, 20}));
    ASSERT_TRUE(f->CheckDimensioni(true));
    EXPECT_EQ(f->m_dAreaFiltri, 999.0);
    EXPECT_EQ(f->m_celle[0].nNumero, 2);
    EXPECT_EQ(f->m_celle[1].nNumero, 2);

    // A G3 class maps the coarse entries to the G3 cells of the same sizes;
    // an M5 class uses the fine entries, already M5 cells.
    choose(f, CFiltriACella::AccClasse, 577);
    EXPECT_EQ(f->m_nEfficienza, 5);
    EXPECT_EQ(f->m_aPreset.mid(0, 4), (QList<qint16>{7, 8, 19, 20}));
    choose(f, CFiltriACella::AccClasse, 566);
    EXPECT_EQ(f->m_nPrimoPreset, 2);
    EXPECT_EQ(f->m_nUltimoPreset, 3);
    EXPECT_EQ(f->m_aPreset.mid(0, 4), (QList<qint16>{7, 8, 19, 20}));
}

// ---- pressure drop, weight, price ------------------------------------------------

TEST_F(FilterTest, CellFilterDropWeightAndPrice)
{
    passage(1250, 1250, 10000);
    auto *f = addFilter<CFiltriACella>(10);
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(f->CheckDimensioni(true));

    // Four G4 cells of 3400 m3/h nominal at 45 Pa: 45 x (10000 / 13600)^1.15,
    // final 150 Pa, design value the mean of both (mean drops on).
    const double initial = 31.596776;
    EXPECT_NEAR(f->GetPerditaCarico(0), (initial + 150.0) / 2, 1e-5);
    EXPECT_NEAR(f->m_dpIniziale, initial, 1e-5);
    EXPECT_EQ(f->m_dpFinale, 150.0);
    EXPECT_EQ(f->m_nChiaveDP, -5);
    EXPECT_NEAR(f->m_dVelocitaFrontale, 10000.0 / 1.401856 / 3600.0, 1e-9);
    unit->FILTRIMEDI = 0;
    EXPECT_NEAR(f->GetPerditaCarico(0), initial, 1e-5);

    // The cells weigh 0.7 kg each and have no frame.
    EXPECT_NEAR(f->GetPeso() - f->CBaseSect::GetPeso(), 4 * 0.7, 1e-9);

    f->CalcPrezzo();
    ASSERT_GE(f->m_aPrezzi.size(), 20);
    EXPECT_EQ(f->m_aCodiciPrezzo[0], QStringLiteral("FP48G4-592x592"));
    EXPECT_EQ(f->m_aPrezzi[0].prezzo, Currency::fromDouble(13.0));
    EXPECT_EQ(f->m_aPrezzi[0].qta, 4.0);
    EXPECT_EQ(f->m_aCodiciPrezzo[2], QStringLiteral("-1"));   // no frame
    EXPECT_EQ(f->m_aCodiciPrezzo[3], QStringLiteral("-1"));   // no half cells
    EXPECT_EQ(f->m_aPrezzi[19].qta, 1.0);
}

TEST_F(FilterTest, CellFilterWithAPrefilter)
{
    setOption("TELAIOPREFILTRI48", 48);   // the sample's frame depth for 48 mm prefilters
    passage(1250, 1250, 10000);
    auto *f = addFilter<CFiltriACella>(10);
    ASSERT_NE(f, nullptr);
    choose(f, CFiltriACella::AccClasse, 566);          // M5
    choose(f, CFiltriACella::AccProfondita, 572);      // 98 mm framed cells
    choose(f, CFiltriACella::AccPrefiltro, 745);       // G4 prefilter, 48 mm
    EXPECT_TRUE(f->m_bPrefiltro);
    EXPECT_EQ(f->m_strPrefiltro, QStringLiteral("G4"));
    EXPECT_EQ(f->m_nTipoPrefiltro, 1);
    EXPECT_EQ(f->PictureName(), QStringLiteral("sinteticoPre.emf"));
    ASSERT_TRUE(f->CheckDimensioni(true));
    EXPECT_EQ(f->m_celle[0].strDimensioni, QStringLiteral("592 x 592 x 98"));
    EXPECT_EQ(f->m_celle[0].nNumero, 4);
    // The prefilter cells stand in front of the main cells, one for one.
    EXPECT_EQ(f->m_celle[2].nNumero, 4);
    EXPECT_EQ(f->m_celle[2].strDimensioni, QStringLiteral("592 x 592 x 48"));
    EXPECT_EQ(f->m_celle[2].strCodicePrezzo, QStringLiteral("FP48G4-592x592"));

    // Both stages from the catalogue: 55 and 45 Pa at 3400 m3/h per cell,
    // x (10000 / 13600)^1.15; each design value the mean with its final drop.
    const double ratio = 0.70215056;   // (10000 / 13600)^1.15
    EXPECT_NEAR(f->GetPerditaCarico(0), (55 * ratio + 150) / 2 + (45 * ratio + 150) / 2, 1e-4);
    EXPECT_NEAR(f->m_dpPreIniziale, 45 * ratio, 1e-4);
    EXPECT_EQ(f->m_dpPreFinale, 150.0);
    // With a 48 mm prefilter the main cells sit in 48 mm deep frames of their
    // outer size (1.3 kg); the prefilter cells have none.
    EXPECT_EQ(f->m_celle[0].nProfTelaio, 48);
    EXPECT_EQ(f->m_celle[0].strCodiceTelaio, QStringLiteral("TELFTR610x610x48"));
    EXPECT_NEAR(f->GetPeso() - f->CBaseSect::GetPeso(), 4 * (1.5 + 1.3) + 4 * 0.7, 1e-9);
    f->CalcPrezzo();
    EXPECT_EQ(f->m_aCodiciPrezzo[2], QStringLiteral("TELFTR610x610x48"));
    EXPECT_EQ(f->m_aCodiciPrezzo[6], QStringLiteral("FP48G4-592x592"));
    EXPECT_EQ(f->m_aPrezzi[6].qta, 4.0);

    // No prefilter again.
    choose(f, CFiltriACella::AccPrefiltro, 746);
    EXPECT_FALSE(f->m_bPrefiltro);
    EXPECT_TRUE(f->m_strPrefiltro.isEmpty());
    ASSERT_TRUE(f->CheckDimensioni(true));
    EXPECT_EQ(f->m_celle[2].nNumero, 0);
    EXPECT_EQ(f->m_celle[0].strCodiceTelaio, QStringLiteral("TELFTR610x610x98"));
}

TEST_F(FilterTest, FramedCellsWeighAndPriceTheirFrames)
{
    passage(1250, 1250, 10000);
    auto *f = addFilter<CFiltriACella>(10);
    ASSERT_NE(f, nullptr);
    choose(f, CFiltriACella::AccClasse, 568);       // F7
    choose(f, CFiltriACella::AccProfondita, 572);   // 98 mm cells in a 610 x 610 frame
    ASSERT_TRUE(f->CheckDimensioni(true));
    ASSERT_EQ(f->m_celle[0].nNumero, 4);
    EXPECT_EQ(f->m_celle[0].nAltTelaio, 610);
    EXPECT_NEAR(f->m_dBaseFiltri, 1.22, 1e-9);

    // Frame material by the frame accessory: weight of cell + frame, frame price code.
    const struct {
        int value;
        double frameKg;
        const char *frameCode;
        double framePrice;
    } materials[] = {
        {801, 1.90, "TELFTR610x610x98", 16.0},
        {802, 1.90, "TELFTR610x610x98-INOX", 35.2},
        {803, 0.66, "TELFTR610x610x98-AL", 25.6},
    };
    for (const auto &m : materials) {
        choose(f, CFiltriACella::AccMatTelaio, m.value);
        EXPECT_NEAR(f->GetPeso() - f->CBaseSect::GetPeso(), 4 * (1.6 + m.frameKg), 1e-9) << m.value;
        f->CalcPrezzo();
        EXPECT_EQ(f->m_aCodiciPrezzo[0], QStringLiteral("FP98F7-592x592")) << m.value;
        EXPECT_EQ(f->m_aPrezzi[0].prezzo, Currency::fromDouble(48.0)) << m.value;
        EXPECT_EQ(f->m_aCodiciPrezzo[2], QLatin1String(m.frameCode)) << m.value;
        EXPECT_EQ(f->m_aPrezzi[2].prezzo, Currency::fromDouble(m.framePrice)) << m.value;
        EXPECT_EQ(f->m_aPrezzi[2].qta, 4.0) << m.value;
    }
}

TEST_F(FilterTest, BagFilterDropWeightAndPrice)
{
    passage(1250, 1250, 10000);
    auto *f = addFilter<CFiltriATasca>(11);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->GetValAccessorio(CFiltriATasca::AccClasse), 15);   // F7 by default
    ASSERT_TRUE(f->CheckDimensioni(true));
    // F7 bags 636 mm long in 610 x 610 header frames: 2 x 2.
    EXPECT_EQ(f->m_celle[0].nNumero, 4);
    EXPECT_EQ(f->m_celle[0].strDimensioni, QStringLiteral("592 x 592 x 636"));
    EXPECT_NEAR(f->m_dBaseFiltri, 1.22, 1e-9);
    EXPECT_NEAR(f->m_dAreaFiltri, 1.401856, 1e-9);
    EXPECT_EQ(f->GetParametro(QStringLiteral("LENTASCAMORBIDA")), 750);

    // Face velocity 10000 / 1.401856 / 3600 = 1.9815 m/s; the F7 bag row gives
    // 28.8 Pa at 1.5 and 51.2 Pa at 2 m/s: 50.4 Pa; final 300 Pa, design the mean.
    // The section's drop is its design drop, as for every filter kind.
    EXPECT_NEAR(f->GetPerditaCarico(0), (50.4 + 300.0) / 2, 1e-9);
    EXPECT_EQ(f->m_nChiaveDP, 313);
    EXPECT_NEAR(f->m_dpIniziale, 50.4, 1e-9);
    EXPECT_EQ(f->m_dpFinale, 300.0);
    EXPECT_NEAR(f->m_dpProgetto, (50.4 + 300.0) / 2, 1e-9);
    EXPECT_EQ(f->m_dpPreProgetto, 0.0);

    // 2.4 kg bags in 1.1 kg frames.
    EXPECT_NEAR(f->GetPeso() - f->CBaseSect::GetPeso(), 4 * (2.4 + 1.1), 1e-9);
    f->CalcPrezzo();
    EXPECT_EQ(f->m_aCodiciPrezzo[0], QStringLiteral("FB636F7-592x592"));
    EXPECT_EQ(f->m_aPrezzi[0].prezzo, Currency::fromDouble(48.0));
    EXPECT_EQ(f->m_aCodiciPrezzo[2], QStringLiteral("TELFTR610x610x25"));
    EXPECT_EQ(f->m_aPrezzi[2].prezzo, Currency::fromDouble(9.0));

    // Frames in the base frame: the frame line is not priced.
    choose(f, CFiltriATasca::AccTelaioBase, 504);
    f->CalcPrezzo();
    EXPECT_EQ(f->m_aCodiciPrezzo[2], QStringLiteral("-1"));
    // An M5 class: its own cells and its own drop row.
    choose(f, CFiltriATasca::AccClasse, 14);
    choose(f, CFiltriATasca::AccTelaioBase, 502);
    ASSERT_TRUE(f->CheckDimensioni(true));
    EXPECT_EQ(f->m_celle[0].strDimensioni, QStringLiteral("592 x 592 x 535"));
    f->GetPerditaCarico(0);
    EXPECT_EQ(f->m_nChiaveDP, 311);
    EXPECT_NEAR(f->m_dpIniziale, 31.5, 1e-9);   // 18.0 + 0.963 x 14.0 = 31.48

    // Attenuation: the bag filter's row of its kind (without a prefilter).
    f->SetNoiseBands(0, false);
    EXPECT_EQ(f->m_adRumore[0], 0.3);
    EXPECT_EQ(f->m_adRumore[4], 1.2);
    EXPECT_EQ(f->m_adRumore[7], 1.5);
}

// ---- saving and loading ---------------------------------------------------------------

TEST_F(FilterStoreTest, SaveAndReloadKeepEveryField)
{
    qv::InitNewUnit(*unit, m_stored, true, m_env);
    unit->IDMacchina = unit->NumeroMacchina = 7;
    unit->SERIEMAC = 1;
    unit->CRITFILTRI = 1;
    passage(1250, 1250, 10000);
    auto *cell = addFilter<CFiltriACella>(10);
    auto *bag = addFilter<CFiltriATasca>(11);
    ASSERT_TRUE(cell && bag);
    choose(cell, CFiltriACella::AccClasse, 568);
    choose(cell, CFiltriACella::AccProfondita, 572);
    choose(cell, CFiltriACella::AccMatTelaio, 802);
    choose(bag, CFiltriATasca::AccClasse, 522);
    cell->m_strMarca = QStringLiteral("D'Angelo Filtri; \"Nord\"");
    cell->m_dExtraAltezza = 35.5;
    bag->m_strMarca = QStringLiteral("O'Neill");
    ASSERT_TRUE(cell->CheckDimensioni(true));
    ASSERT_TRUE(bag->CheckDimensioni(true));
    ASSERT_TRUE(save());
    const int idOffer = unit->IDOffer;
    const int row = unit->IDOfferRighe;
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM SEZIONE_FILTRI WHERE IDOffer = %1").arg(row)).toInt(), 2);

    ASSERT_TRUE(load(idOffer, row));
    ASSERT_EQ(unit->GetNumSezioni(), 2);
    auto *cell2 = dynamic_cast<CFiltriACella *>(unit->GetSezione(0));
    auto *bag2 = dynamic_cast<CFiltriATasca *>(unit->GetSezione(1));
    ASSERT_TRUE(cell2 && bag2);
    EXPECT_EQ(cell2->m_strMarca, QStringLiteral("D'Angelo Filtri; \"Nord\""));
    EXPECT_EQ(cell2->m_dExtraAltezza, 35.5);
    EXPECT_EQ(bag2->m_strMarca, QStringLiteral("O'Neill"));
    EXPECT_EQ(bag2->m_dExtraAltezza, 0.0);
    EXPECT_EQ(cell2->GetValAccessorio(CFiltriACella::AccClasse), 568);
    EXPECT_EQ(cell2->GetValAccessorio(CFiltriACella::AccProfondita), 572);
    EXPECT_EQ(cell2->GetValAccessorio(CFiltriACella::AccMatTelaio), 802);
    EXPECT_EQ(cell2->m_nEfficienza, 3);
    EXPECT_EQ(cell2->m_nTipoCatalogo, 12);
    EXPECT_EQ(cell2->m_nMatTelaio, 1);
    EXPECT_EQ(bag2->GetValAccessorio(CFiltriATasca::AccClasse), 522);
    EXPECT_EQ(bag2->m_nEfficienza, 8);
    // The cells are computed again from the stored choices.
    ASSERT_TRUE(cell2->CheckDimensioni(true));
    ASSERT_TRUE(bag2->CheckDimensioni(true));
    EXPECT_EQ(cell2->m_celle[0].strDimensioni, QStringLiteral("592 x 592 x 98"));
    EXPECT_EQ(cell2->m_celle[0].nNumero, 4);
    EXPECT_EQ(bag2->m_celle[0].strDimensioni, QStringLiteral("592 x 592 x 535"));

    // Saving the loaded unit replaces its rows; a stored NULL or negative extra height reads 0.
    ASSERT_TRUE(save());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM SEZIONE_FILTRI WHERE IDOffer = %1").arg(unit->IDOfferRighe))
                  .toInt(),
              2);
    QSqlQuery q(m_db);
    ASSERT_TRUE(q.exec(qv::sqlFor(q, QStringLiteral("UPDATE SEZIONE_FILTRI SET EXTRAALTEZZA = -4 WHERE IDOffer = %1")
                                         .arg(unit->IDOfferRighe))));
    ASSERT_TRUE(load(unit->IDOffer, unit->IDOfferRighe));
    EXPECT_EQ(dynamic_cast<CFiltri *>(unit->GetSezione(0))->m_dExtraAltezza, 0.0);
    EXPECT_EQ(dynamic_cast<CFiltri *>(unit->GetSezione(0))->m_strMarca, QStringLiteral("D'Angelo Filtri; \"Nord\""));
}

TEST_F(FilterStoreTest, ASectionNeverCalculatedWritesNoFilterRow)
{
    qv::InitNewUnit(*unit, m_stored, true, m_env);
    unit->IDMacchina = unit->NumeroMacchina = 7;
    passage(1250, 1250, 10000);
    auto *cell = addFilter<CFiltriACella>(10);
    ASSERT_NE(cell, nullptr);
    choose(cell, CFiltriACella::AccClasse, 566);
    unit->Portata = 18000;                 // more than any layout carries
    ASSERT_FALSE(cell->CheckDimensioni(true));
    ASSERT_TRUE(save());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM SEZIONE_FILTRI WHERE IDOffer = %1").arg(unit->IDOfferRighe))
                  .toInt(),
              0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM SEZIONE_ACCESSORI WHERE IDOfferRighe = %1")
                         .arg(unit->IDOfferRighe))
                  .toInt(),
              1);
}

} // namespace
