// The section base class: constructed defaults, the reset, and the base
// answers that the unit, the casing and the drawings rely on.

#include "FakeUnit.h"

#include "core/Language.h"
#include "core/Options.h"
#include "core/SqlDialect.h"
#include "platform/MessageBox.h"
#include "support/TestSupport.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using qv::test::FakeUnit;
using qv::test::TestSect;

namespace {

// Sets numeric options for one test and restores the store afterwards.
class OptionsScope {
public:
    // The copy is taken before the inserts, so it holds the store exactly as the test found it.
    OptionsScope(std::initializer_list<std::pair<const char *, double>> values) : m_saved(OptionValues)
    {
        for (const auto &[k, v] : values)
            OptionValues.insert(QString::fromLatin1(k), v);
    }
    // Putting the whole table back also removes keys that did not exist before, which resetting
    // single values would not do. Nested scopes must end in reverse order, as block scoping
    // ensures.
    ~OptionsScope() { OptionValues = m_saved; }

private:
    QHash<QString, double> m_saved;
};

} // namespace

// The options must be in place before the section is constructed, because the constructor takes
// its flange lengths from them.
TEST(BaseSect, ConstructedDefaults)
{
    OptionsScope opts{{"LENFLANGIA", 35.7}, {"LENFLANGIAVERT", 22}};
    CBaseSect s;
    // 35.7 becomes 35: the fraction is dropped, where rounding to nearest would give 36.
    EXPECT_EQ(s.m_nLenFlangia, 35);
    EXPECT_EQ(s.m_nLenFlangiaVert, 22);
    EXPECT_EQ(s.m_nLenFlangia2, 70);
    EXPECT_EQ(s.m_nAltMaxQuote, 90000);
    EXPECT_EQ(s.m_nOrdineStampa, 49);
    EXPECT_EQ(s.m_bPortaAuto, 1);
    EXPECT_EQ(s.m_nLamieraCorrente, -1);
    // Here -1 marks an entry as not set, so zero stays usable as a real value.
    for (double v : s.m_adQuoteDwg)
        EXPECT_EQ(v, -1.0);
    EXPECT_EQ(s.m_nAccType, -1);
    EXPECT_EQ(s.m_nLatoAttacchi, 1);
    EXPECT_EQ(s.m_nTipoPorta, -1);
    EXPECT_EQ(s.m_dOffsetPorta, -1.0);
    EXPECT_EQ(s.m_nLunghezzaForzata, -1);
    EXPECT_EQ(s.m_nInizioPorta, -1);
    EXPECT_EQ(s.m_nFinePorta, -1);
    EXPECT_EQ(s.m_nAccoppiamento, -1);
    EXPECT_EQ(s.m_dTipoBacinella, 1.0);
    EXPECT_EQ(s.m_bDisegnaChiusa, 1);
    EXPECT_EQ(s.m_bDisegnaAperta, 1);
    EXPECT_EQ(s.m_bFlagVicini, 1);
    EXPECT_EQ(s.m_bFlagPlenum, 1);
    EXPECT_EQ(s.m_bDisegnata, 1);
    EXPECT_EQ(s.m_bAggiornaViste, 1);
    EXPECT_EQ(s.m_nChiaveDP, -1);
    EXPECT_EQ(s.m_nIdDescr, -1);
    EXPECT_EQ(s.m_nChiaveMisura, -1);
    EXPECT_TRUE(s.m_rcPicture.isNull());
    EXPECT_EQ(s.m_pOffer, nullptr);
    // A new section starts with one damper position, not with an empty list.
    EXPECT_EQ(s.m_serranda.posX.size(), 1);
    EXPECT_FALSE(s.m_emf.IsLoaded());
    EXPECT_EQ(s.m_prezzo, Currency());
}

// Each field is first given a value different from its reset value, so a field that InitData
// forgets would fail here.
TEST(BaseSect, InitDataResetsCalculatedData)
{
    CBaseSect s;
    s.m_dLargPorta = 700;
    s.m_nTipoPorta = 3;
    s.m_bPortaAuto = 0;
    s.m_dOffsetPorta = 12;
    s.m_adSerrandeCad[3] = 9;
    s.m_dCadOffsetX = 4;
    s.m_dTipoBacinella = 12;
    s.m_nLunghezzaForzata = 800;
    s.m_nInizioPorta = 10;
    s.m_nAccoppiamento = -2;
    s.m_dOffsetVentilatore = 33;
    s.InitData();
    EXPECT_EQ(s.m_dLargPorta, 0.0);
    EXPECT_EQ(s.m_nTipoPorta, -1);
    EXPECT_EQ(s.m_bPortaAuto, 1);
    EXPECT_EQ(s.m_dOffsetPorta, -1.0);
    EXPECT_EQ(s.m_adSerrandeCad[3], 0.0);
    EXPECT_EQ(s.m_dCadOffsetX, 0.0);
    EXPECT_EQ(s.m_dTipoBacinella, 1.0);
    EXPECT_EQ(s.m_nLunghezzaForzata, -1);
    EXPECT_EQ(s.m_nInizioPorta, -1);
    EXPECT_EQ(s.m_nAccoppiamento, -1);
    EXPECT_EQ(s.m_dOffsetVentilatore, 0.0);
    // The reset's own flange values; the constructor replaces them.
    EXPECT_EQ(s.m_nLenFlangia, 0);
    EXPECT_EQ(s.m_nLenFlangiaVert, 20);
    // Construction leaves 90000 in this field, so calling InitData on a finished section lowers it
    // to 2500.
    EXPECT_EQ(s.m_nAltMaxQuote, 2500);
}

// The section here belongs to no unit. The forced sizes are set to show that they do not count in
// that state: the length is still -1 and the height 0.
TEST(BaseSect, NotCalculatedSection)
{
    CBaseSect s;
    s.m_nAltezzaForzata = 1200;
    s.m_nLunghezzaForzata = 900;
    EXPECT_FALSE(s.IsCalcolata());
    EXPECT_EQ(s.GetLunghezza(), -1);
    EXPECT_EQ(s.GetAltezza(), 0);
    EXPECT_EQ(s.GetPerditaCarico(0), -1.0);
    EXPECT_EQ(s.GetNetBase(), 0);
}

// The length is the standard length plus the extra, raised to the next multiple of STEPLEN. With
// step 50, 400 + 5 = 405 becomes 450; with step 25, 451 becomes 475.
TEST(BaseSect, LengthRoundsUpToTheStep)
{
    FakeUnit unit;
    CBaseSect *s = unit.add(26, 0);
    struct Case {
        double step;
        int std;
        double extra;
        int forced;
        int expected;
    } cases[] = {
        {0, 443, 0, -1, 450},   // step below 1: 10
        {25, 443, 0, -1, 450},
        {25, 451, 0, -1, 475},
        {50, 400, 5, -1, 450},
        {10, 500, 0, 777, 777}, // a forced length replaces the result
    };
    for (const Case &c : cases) {
        // The scope sits inside the loop, so the step of one case is undone before the next one
        // sets its own.
        OptionsScope opts{{"STEPLEN", c.step}};
        s->m_nLunghezzaStd = c.std;
        s->m_dLunghezzaExtra = c.extra;
        s->m_nLunghezzaForzata = c.forced;
        EXPECT_EQ(s->GetLunghezza(), c.expected) << c.std << " step " << c.step;
        // GetLunghezza also stores its result in the section, so the call is more than a plain
        // read.
        EXPECT_EQ(s->m_nLunghezza, c.expected);
    }
    // Without a standard length of its own the unit's [SEZIONI] length counts.
    OptionsScope opts{{"STEPLEN", 10}};
    // The last case left a forced length of 777, which would hide the unit's length if it were not
    // cleared first.
    s->m_nLunghezzaForzata = -1;
    s->m_dLunghezzaExtra = 0;
    s->m_nLunghezzaStd = 0;
    unit.standardLength = 612;
    // The unit's 612 is rounded like a length of the section's own: step 10 gives 620.
    EXPECT_EQ(s->GetLunghezza(), 620);
    // In CAD mode the stored CAD length.
    unit.cad = true;
    // The step does not apply to the CAD length: 733.4 comes back as 733, not as 740.
    s->m_dLunghezzaCad = 733.4;
    EXPECT_EQ(s->GetLunghezza(), 733);
}

TEST(BaseSect, HeightAndNetSizesFromTheUnit)
{
    FakeUnit unit;
    CBaseSect *s = unit.add(26);
    EXPECT_EQ(s->GetAltezza(), 1000 + 100); // the branch height and twice the panel
    // A forced height replaces the calculated 1100 as a whole; the panel is not added to it.
    s->m_nAltezzaForzata = 1111;
    EXPECT_EQ(s->GetAltezza(), 1111);
    EXPECT_EQ(s->GetNetAltezza(), 950);
    EXPECT_EQ(s->GetNetBase(), 1250);
    EXPECT_DOUBLE_EQ(s->GetOffsetY(), (1000 - 900) / 2.0);
    EXPECT_DOUBLE_EQ(s->GetOffsetX(), (1300 - 1200) / 2.0);
    // The forced height of 1111 is still set, yet the area uses the unit's 1000: 500 * 2300 / 1e6
    // = 1.15.
    EXPECT_DOUBLE_EQ(s->GetSurfaceArea(), 500 * (1300 + 1000) / 1e6);
}

TEST(BaseSect, DrainHolesAndSlopeRun)
{
    FakeUnit unit;
    CBaseSect *s = unit.add(3);
    // 594 and 595 lie on either side of the change from two holes to three. Narrow bases such as
    // 50 still get two.
    const struct {
        double base;
        int holes;
    } holes[] = {{50, 2}, {95, 2}, {594, 2}, {595, 3}, {1300, 4}};
    for (const auto &c : holes) {
        unit.base = c.base;
        EXPECT_EQ(s->GetNumForiVasca(), c.holes) << c.base;
    }
    // Zero and negative heights give no run at all, not even the fixed 28.
    EXPECT_EQ(s->CalcSlopeRun(0), 0.0);
    EXPECT_EQ(s->CalcSlopeRun(-5), 0.0);
    // A height of 2 gives the fixed part alone, so the sloped part counts only what lies above 2.
    // That is why 102 below stands for a rise of 100.
    EXPECT_EQ(s->CalcSlopeRun(2), 28.0);
    // 65 degrees rising 100: run = 100 / tan 65 = 46.6 -> 47, + 28.
    EXPECT_EQ(s->CalcSlopeRun(102), 75.0);
}

TEST(BaseSect, ConstantAnswersOfDoorsAndDampers)
{
    CBaseSect s;
    EXPECT_EQ(s.GetHingeOffset(true), 0.0);
    EXPECT_EQ(s.GetHingeOffset(false), 150.0);
    EXPECT_EQ(s.GetHingeWidth(true), 0.0);
    EXPECT_EQ(s.GetHingeWidth(false), 8.25);
    EXPECT_EQ(s.GetHandleOffset(), 100.0);
    EXPECT_EQ(s.GetHandleInset(), 107.52);
    EXPECT_EQ(s.GetLenGiunto(0), 160.0);
    EXPECT_EQ(s.GetDamperSide(), 4);
    EXPECT_EQ(s.GetDamperSideFwd(), 4);
    EXPECT_EQ(s.GetDamperFrame(), 28.0);
    EXPECT_EQ(s.GetDamperTolerance(), 0.2);
    EXPECT_EQ(s.GetDamperThickness(), 12.0);
    EXPECT_EQ(s.GetDamperDepth(), 115.0);
    EXPECT_EQ(s.GetOmega(1), 0);
    EXPECT_EQ(s.GetOmega(2), 0);
    EXPECT_TRUE(s.CanSplitParts());
    EXPECT_TRUE(s.IsStandard());
    EXPECT_TRUE(s.CheckPartLimits());
    EXPECT_EQ(s.GetPartOffsetX(), 0.0);
    EXPECT_EQ(s.GetMaxPressureDrop(0), 9999.0);
    EXPECT_EQ(s.GetSpessoreSep(), 100.0);
    EXPECT_EQ(s.GetDiamScarico(), 33.0);
    EXPECT_EQ(s.SpareD(0), -1.0);
    EXPECT_EQ(s.SpareI(0), 30.0);
    QString text;
    EXPECT_EQ(s.GetHingeLayer(text), QStringLiteral("int"));
    EXPECT_EQ(s.GetQuoteLayer(text), QStringLiteral("int"));
    // The drawing name is built from the type number, so the type has to be set before the call.
    s.m_nTipo = 41;
    EXPECT_EQ(s.GetTcwName(text), QStringLiteral("41.dxf"));
    EXPECT_EQ(s.GetScaricoText(text), QStringLiteral("\u00D8 1\"G"));
    EXPECT_EQ(CBaseSect::PassFlag(7), 7);
    // Both doubles are changed in place, each multiplied by 0.995, although the returned text is
    // empty.
    double a = 1.0, b = 2.0;
    EXPECT_TRUE(s.GetSiglaSezione(text, 0, 0, 0, a, b).isEmpty());
    EXPECT_DOUBLE_EQ(a, 0.995);
    EXPECT_DOUBLE_EQ(b, 1.99);
}

// The value is cut to its low sixteen bits: 70000 - 65536 = 4464. Numbers that fit, such as 3,
// pass unchanged.
TEST(BaseSect, SetCurrentPartKeepsSixteenBits)
{
    CBaseSect s;
    s.SetCurrentPart(70000);
    EXPECT_EQ(s.m_nLamieraCorrente, 4464);
    s.SetCurrentPart(3);
    EXPECT_EQ(s.m_nLamieraCorrente, 3);
}

TEST(BaseSect, DamperSizeAndCenter)
{
    OptionsScope opts{{"LENFLANGIA", 0}, {"LENFLANGIAVERT", 0}};
    FakeUnit unit;
    CBaseSect *s = unit.add(8);
    // These are set after the unit has created the section, since construction writes the same
    // fields. They differ so that the flag shows: true picks the vertical 25, false the 40.
    s->m_nLenFlangia = 40;
    s->m_nLenFlangiaVert = 25;
    EXPECT_EQ(s->GetDamperSize(0, true, 0), 25.0);
    EXPECT_EQ(s->GetDamperSize(0, false, 0), 40.0);
    // Limit = profile offset 25 - panel 50 + 20 = -5.
    unit.profileOffset = 25;
    unit.panel2x = 101; // 50 after the truncating division
    // A flange exactly at the limit does not count as above it, so the call fails and the offset
    // is cleared from 9 to 0.
    s->m_nLenFlangia = -5;
    s->m_nLenFlangia2 = 7;
    double offset = 9.0;
    EXPECT_FALSE(s->GetDamperCenter(offset));
    EXPECT_EQ(offset, 0.0);
    // One above the limit is enough. The offset is the flange less half of the second one, with
    // integer division: 7 / 2 = 3, so -4 - 3 = -7.
    s->m_nLenFlangia = -4;
    EXPECT_TRUE(s->GetDamperCenter(offset));
    EXPECT_EQ(offset, -4.0 - 3.0);
    // A section of type 8 answers with itself, while type 6 without accessories has no damper
    // section and answers null.
    EXPECT_EQ(s->GetSerrandeSect(), s);
    s->m_nTipo = 6;
    EXPECT_EQ(s->GetSerrandeSect(), nullptr);
    // 55 less the profile offset.
    EXPECT_EQ(s->GetTopClearance(), 30.0);
}

// Without accessories the mode follows the inspection side. Value 62 on accessory 26, or 94 on
// accessory 41, gives -1 instead.
TEST(BaseSect, DamperModeAndBaseFrameFace)
{
    FakeUnit unit;
    CBaseSect *s = unit.add(6);
    unit.inspectionSide = 1;
    EXPECT_EQ(s->GetDamperMode(), 1);
    s->SetValAccessorio(26, 62);
    EXPECT_EQ(s->GetDamperMode(), -1);
    unit.inspectionSide = 0;
    EXPECT_EQ(s->GetDamperMode(), -1);
    // Accessory 26 is removed so that the next -1 can come only from accessory 41.
    s->m_mapAccessori.clear();
    s->SetValAccessorio(41, 94);
    EXPECT_EQ(s->GetDamperMode(), -1);

    // 7 is a marker: without the base-frame accessory the call must leave the argument alone.
    int face = 7;
    s->GetTipoBasamento(face);
    EXPECT_EQ(face, 7);
    s->SetValAccessorio(188, 3270);
    s->GetTipoBasamento(face);
    EXPECT_EQ(face, 1);
    unit.inspectionSide = 1;
    // The marker is set again so that the 3 below must have been written by this call and not left
    // from an earlier one.
    face = 7;
    s->GetTipoBasamento(face);
    EXPECT_EQ(face, 3);
}

// The stored offsets are hidden, not erased, outside CAD mode: they read as 0 and reappear once
// the unit switches mode.
TEST(BaseSect, CadOffsetsOnlyInCadMode)
{
    FakeUnit unit;
    CBaseSect *s = unit.add(26);
    s->m_dCadOffsetX = 12.5;
    s->m_dCadOffsetY = -3;
    EXPECT_EQ(s->GetCadOffsetX(), 0.0);
    EXPECT_EQ(s->GetCadOffsetY(), 0.0);
    unit.cad = true;
    EXPECT_EQ(s->GetCadOffsetX(), 12.5);
    EXPECT_EQ(s->GetCadOffsetY(), -3.0);
}

TEST(BaseSect, DoorPicturesAndResetResult)
{
    FakeUnit unit;
    CBaseSect *s = unit.add(26);
    EXPECT_TRUE(s->CanDrawDoors(0));
    EXPECT_EQ(s->m_bDisegnaChiusa, 1);
    unit.noDoors = true;
    // The refusal has a side effect: both drawing flags are cleared, so later drawing code sees
    // the decision without asking again.
    EXPECT_FALSE(s->CanDrawDoors(0));
    EXPECT_EQ(s->m_bDisegnaChiusa, 0);
    EXPECT_EQ(s->m_bDisegnaAperta, 0);
    s->m_bPortaAuto = 0;
    s->m_dOffsetVentilatore = 40;
    s->ResetResult();
    EXPECT_EQ(s->m_bPortaAuto, 1);
    EXPECT_EQ(s->m_dOffsetVentilatore, 0.0);
    // Panel split: half the length, less 50 above 110 mm.
    OptionsScope opts{{"STEPLEN", 10}};
    // Both lengths are multiples of the step, so rounding does not disturb them. 110 / 2 = 55, but
    // 120 / 2 - 50 = 10: the split drops sharply just past the limit.
    s->m_nLunghezzaStd = 110;
    EXPECT_EQ(s->GetPanelSplit(), 55.0);
    s->m_nLunghezzaStd = 120;
    EXPECT_EQ(s->GetPanelSplit(), 10.0);
}

TEST(BaseSect, HandlesAndHinges)
{
    OptionsScope opts{{"ALTMAXPORTA", 1800}};
    FakeUnit unit;
    CBaseSect *s = unit.add(26);
    // The cases sit in pairs around the limits. A second handle comes above 1000; a third handle
    // and a third hinge come above the ALTMAXPORTA value of 1800.
    const struct {
        double height;
        int handles, hinges;
    } cases[] = {{1000, 1, 2}, {1001, 2, 2}, {1800, 2, 2}, {1801, 3, 3}};
    for (const auto &c : cases) {
        unit.altezza = c.height;
        unit.netAlt = int(c.height) + 50; // the door height follows the net height up to 1800
        // The same section is reused for all heights, so each call must set the counts anew and
        // not add to the last ones.
        s->BuildHandleText();
        EXPECT_EQ(s->m_nManiglie, c.handles) << c.height;
        EXPECT_EQ(s->m_nCerniere, c.hinges) << c.height;
    }
    EXPECT_EQ(s->m_strCodiceCerniere, QStringLiteral("CERNIERA"));
    EXPECT_EQ(s->m_strCodiceManiglie, QStringLiteral("MAN1"));
    s->ResetHandleInfo();
    EXPECT_EQ(s->m_nManiglie, 0);
    EXPECT_EQ(s->m_nCerniere, 0);
    // The section's own door-height limit wins when positive.
    EXPECT_EQ(s->GetAltMaxPorta(), 1800.0);
}

// Lines are grouped by idRiepilogo across sections and across both price lists, plain and
// accessory. A section without lines adds no entry.
TEST(BaseSect, PriceSummaryAddsByCode)
{
    FakeUnit unit;
    CBaseSect *a = unit.add(3);
    CBaseSect *b = unit.add(4);
    a->CalcPriceSummary();
    EXPECT_TRUE(unit.summary.isEmpty());

    priceInfo l1(Currency(100, 0));
    l1.idRiepilogo = 7;
    priceInfo l2(Currency(50, 0));
    l2.idRiepilogo = 7;
    a->m_aPrezzi = {l1, l2};
    // Both lines carry code 7, so they merge into one entry of 100 + 50 = 150.
    a->CalcPriceSummary();
    ASSERT_EQ(unit.summary.size(), 1);
    EXPECT_EQ(unit.summary[0].importo1, Currency(150, 0));
    EXPECT_EQ(unit.summary[0].moltiplicatore, 1.0);

    priceInfo acc(Currency(20, 0));
    acc.idRiepilogo = 7;
    priceInfo other(Currency(5, 0));
    other.idRiepilogo = 9;
    b->m_aPrezziAccessori = {acc, other};
    // The unit keeps its summary between calls, so the 20 from the second section joins the 150
    // under code 7, while code 9 opens a new entry.
    b->CalcPriceSummary();
    ASSERT_EQ(unit.summary.size(), 2);
    EXPECT_EQ(unit.summary[0].importo1, Currency(170, 0));
    EXPECT_EQ(unit.summary[1].idGruppo, 9);
    EXPECT_EQ(unit.summary[1].importo1, Currency(5, 0));
}

TEST(BaseSect, PriceMultiplierTextAndScrewSurcharge)
{
    OptionsScope opts{{"SUPPC_MOLTPRICE", 1}};
    FakeUnit unit;
    CBaseSect *s = unit.add(3);
    priceInfo line(Currency(200, 0));
    // The printed multiplier is the line's value divided by the unit's: 1.5 / 1.2 = 1.25, and 200
    // * 1.25 = 250.
    line.valore2 = 1.5;
    s->m_aPrezzi = {line};
    CCoreGrid grid;
    grid.SetRowCount(2);
    grid.SetColCount(21);
    unit.moltiplicatore = 1.2;
    // An index equal to the number of lines does nothing.
    s->ApplyPriceMultiplier(1, &grid, 1);
    EXPECT_TRUE(grid.GetText(1, 21).isEmpty());
    s->ApplyPriceMultiplier(0, &grid, 1);
    EXPECT_EQ(grid.GetText(1, 21), QStringLiteral("(multiplier 1.25 - EUR 250.00)"));

    priceInfo screws(Currency(10, 0));
    screws.moltSupplemento = 2.5;
    // The first call runs with the unit's starting screw setting and must leave the price at 10,
    // because the second call works on the same line.
    s->AdjustPriceLine(screws);
    EXPECT_EQ(screws.prezzo, Currency(10, 0));
    unit.viteria = 3;
    s->AdjustPriceLine(screws);
    EXPECT_EQ(screws.prezzo, Currency(12, 5000));
    // A line without a price stays at zero even with the screw setting that raised the other one.
    priceInfo zero;
    s->AdjustPriceLine(zero);
    EXPECT_EQ(zero.prezzo, Currency());
}

TEST(BaseSect, FilterAllowancesAndExtraDims)
{
    FakeUnit unit;
    CBaseSect *filter = unit.add(10);
    CBaseSect *coil = unit.add(3);
    double v = 99;
    EXPECT_TRUE(filter->GetFilterAllowance(true, v));
    EXPECT_EQ(v, -30.0);
    EXPECT_EQ(filter->GetExtraDimX(), -30);
    EXPECT_EQ(filter->GetExtraDimY(), -20);
    // The filter call wrote -30 here, so the marker is restored to prove that a section of another
    // type returns false without touching the argument.
    v = 99;
    EXPECT_FALSE(coil->GetFilterAllowance(true, v));
    EXPECT_EQ(v, 99.0);
    EXPECT_EQ(coil->GetExtraDimX(), 0);
}

TEST(BaseSect, PlainSectionsByType)
{
    CBaseSect s;
    for (int t : {7, 8, 16, 24, 21, 26, 25, 22, 23, 20, 1, 2, 3, 4, 29, 17, 18, 19}) {
        s.m_nTipo = t;
        EXPECT_FALSE(s.IsPlainSection()) << t;
    }
    for (int t : {5, 9, 10, 11, 12, 13, 14, 15, 41, 42, 43}) { // the electric heater is plain
        s.m_nTipo = t;
        EXPECT_TRUE(s.IsPlainSection()) << t;
    }
    // Type 6 is in neither list because its answer depends on its accessories: plain at first, no
    // longer plain once accessory 26 is 61.
    s.m_nTipo = 6;
    EXPECT_TRUE(s.IsPlainSection());
    s.SetValAccessorio(26, 61);
    EXPECT_FALSE(s.IsPlainSection());
}

TEST(BaseSect, PowerLawWorkTime)
{
    FakeUnit unit;
    CBaseSect *coil = unit.add(3);
    CBaseSect *fan = unit.add(21);
    CBaseSect *box = unit.add(6);
    coil->m_nAccType = 2;
    unit.serie = 9;
    EXPECT_DOUBLE_EQ(coil->CalcPowerLawValue(1), 502 + 3.6);
    // The fan uses the code passed in, giving 80.6. The box gets the same 77 but answers from 6,
    // giving 9.6.
    EXPECT_DOUBLE_EQ(fan->CalcPowerLawValue(77), 77 + 3.6);
    EXPECT_DOUBLE_EQ(box->CalcPowerLawValue(77), 6 + 3.6);
    // The formula depends on the unit's series: in series 10 the code 4 gives 8, and series 1
    // gives 0.
    unit.serie = 10;
    EXPECT_DOUBLE_EQ(box->CalcPowerLawValue(4), 8.0);
    unit.serie = 1;
    EXPECT_EQ(box->CalcPowerLawValue(4), 0.0);
}

TEST(BaseSect, AccessoryValuesAndPriceCodes)
{
    FakeUnit unit;
    CBaseSect *s = unit.add(6);
    // An accessory that was never set reads as -1 and counts as not enabled.
    EXPECT_EQ(s->GetValAccessorio(12), -1);
    EXPECT_EQ(s->IsAccessorioEnabled(12), 0);
    CValAccessorioInfo val;
    val.value = 55;
    val.priceCode = QStringLiteral("SER55");
    val.tempo = 3.5;
    val.val1 = 2;
    // The value's details must be registered before the value is chosen, because SetValAccessorio
    // copies price code and time from this entry into accessory 12.
    s->m_mapValAccessori.insert(55, val);
    s->SetValAccessorio(12, 55);
    EXPECT_EQ(s->GetValAccessorio(12), 55);
    EXPECT_EQ(s->GetValAccessorioFwd(12), 55);
    EXPECT_EQ(s->m_mapAccessori[12].priceCode, QStringLiteral("SER55"));
    EXPECT_EQ(s->m_mapAccessori[12].tempo, 3.5);
    EXPECT_EQ(s->IsAccessorioEnabled(12), 1);
    QString code;
    // A name between @ signs is turned into a code for this unit; text without the signs yields
    // "-1".
    EXPECT_EQ(s->GetCodicePrezzo(code, QStringLiteral("@PRICEGSMM@")), QStringLiteral("PRICEGSMMAHU5"));
    EXPECT_EQ(s->GetCodicePrezzo(code, QStringLiteral("PLAIN")), QStringLiteral("-1"));
    EXPECT_TRUE(s->CheckPartnerConfig(nullptr) == false);
    // The partner check now passes with the section acting as its own partner.
    s->SetValAccessorio(26, 816);
    EXPECT_TRUE(s->CheckPartnerConfig(s));
}

TEST(BaseSect, NotifyOfferAndOfferValue)
{
    FakeUnit unit;
    CBaseSect *s = unit.add(6);
    s->NotifyOffer(5);
    EXPECT_EQ(unit.notified, 1);
    EXPECT_EQ(s->GetOfferValue(), 2);
    EXPECT_EQ(s->GetPriceQuantity(priceInfo()), 1.0);
}

TEST(BaseSect, NoiseBands)
{
    CBaseSect s;
    // Each band gets a different value, so a shifted or swapped band would show. Band 7 ends at 10
    // - 7 = 3.
    for (int i = 0; i < 8; ++i)
        s.m_adRumore[i] = i;
    double spectrum[8] = {10, 10, 10, 10, 10, 10, 10, 10};
    s.ApplyNoiseBands(spectrum);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(spectrum[i], 10.0 - i);
}

TEST(BaseSect, AccessoriesSaveAndLoadOnACopy)
{
    // The test writes rows, so it works on a copy in a temporary folder and leaves the sample
    // database as it was.
    QTemporaryDir dir;
    const QString path = qv::test::copySampleDatabase(QStringLiteral("offerte"), dir.path());
    ASSERT_FALSE(path.isEmpty());
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("sect_accessories"));
    db.setDatabaseName(path);
    ASSERT_TRUE(db.open());
    {
        // The inner block ends the life of the query before the connection is removed; Qt needs
        // every user of a connection gone by then.
        CBaseSect s;
        s.m_mapAccessori[26].value = 62;
        s.m_mapAccessori[26].defaultValue = 61;
        s.m_mapAccessori[41].value = 90; // the default: not stored
        s.m_mapAccessori[41].defaultValue = 90;
        ASSERT_TRUE(s.SaveToDB(9001, 77, db));
        EXPECT_EQ(s.m_nIdSezOfferta, 77);
        // Saving again replaces the rows instead of doubling them.
        ASSERT_TRUE(s.SaveToDB(9001, 77, db));
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(qv::sqlFor(q, QStringLiteral("SELECT COUNT(*) FROM SEZIONE_ACCESSORI WHERE IDOfferRighe = 9001"))));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), 1);

        CBaseSect loaded;
        ASSERT_TRUE(loaded.LoadFromDB(db, 9001, 77));
        EXPECT_EQ(loaded.GetValAccessorio(26), 62);
        // Since the default was not stored, loading gives -1 and not 90; a bare load does not
        // bring defaults back.
        EXPECT_EQ(loaded.GetValAccessorio(41), -1);
        EXPECT_EQ(loaded.m_nIdSezOfferta, 77);
    }
    db.close();
    // Assigning an empty handle drops the last reference, without which removeDatabase would warn
    // that the connection is still in use.
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("sect_accessories"));
}

TEST(BaseSect, TypeNameInTheInterfaceOrPrintLanguage)
{
    qv::MessageBoxRecorder boxes;
    // The two stores hold different languages, so the text returned shows which one was read: 0
    // selects the interface, 1 the print language.
    ASSERT_TRUE(InterfaceLanguage().Open(QStringLiteral("Italiano")));
    ASSERT_TRUE(PrintLanguage().Open(QStringLiteral("English")));
    CBaseSect s;
    s.m_nIdDescr = 10435;
    EXPECT_EQ(CBaseSect::GetTypeName(&s, 0), QStringLiteral("Generatore di aria calda a gas"));
    EXPECT_EQ(CBaseSect::GetTypeName(&s, 1), QStringLiteral("Gas-fired air heater"));
    EXPECT_TRUE(CBaseSect::GetTypeName(nullptr, 0).isEmpty());
    QString title;
    // The report title comes from the print language even while the interface is Italian.
    s.GetReportTitle(0, 0, title);
    EXPECT_EQ(title, QStringLiteral("Gas-fired air heater"));
}
