// Geometry and position queries of sections on a real unit over the sample
// databases: lengths and heights, pressure drops by face velocity and by the
// series' pressure terms, row starts and ends, the fan side, noise bands,
// door hardware and price codes.

#include "KindsFixture.h"

#include "offer/SectionRoles.h"
#include "sections/fans/VentMandata.h"
#include "sections/other/GiunzioneSect.h"
#include "sections/other/Ispezione.h"
#include "sections/other/Plenum.h"
#include "sections/other/SezioneSeparatore.h"

using namespace kindstest;

namespace {

// A section with the base behaviour under a type code.
class TestKind : public CBaseSect {
public:
    explicit TestKind(int code)
    {
        m_nTipo = code;
        m_bCalcolata = 1;
    }
};

struct GeometryTest : KindsTest {
    void SetUp() override
    {
        KindsTest::SetUp();
        unit->m_spessorePannello = 50; // the sample panels are 50 mm thick
        unit->Altezza = 1000;
        unit->Base = 1200;
    }
    CSezioneSeparatore *separator() { return add<CSezioneSeparatore>(42); }
    template <class T = TestKind, class... Args> T *addKind(Args &&...args)
    {
        auto *s = new T(std::forward<Args>(args)...);
        s->m_pOffer = unit.get();
        unit->InsertSezione(unit->GetNumSezioni(), s);
        return s;
    }
    // The sections by position, each of the kind its code names.
    void build(std::initializer_list<int> codes)
    {
        for (int code : codes)
            add<CBaseSect>(code);
        renumber();
    }
    // A fan, of the return branch or not, its direction flag set or clear.
    CVentMandata *fan(bool direction, bool returnFan)
    {
        CVentMandata *f = add<CVentMandata>(21);
        f->INV = direction ? 1 : 0;
        f->ISRIPRESA = returnFan;
        return f;
    }
    CBaseSect *at(int position) { return unit->GetSezione(position - 1); }
};

} // namespace

TEST_F(GeometryTest, SeparatorLengthFromTheSizeTableAndTheKind)
{
    CSezioneSeparatore *s = separator();
    renumber();
    const struct {
        int machine;
        int length;
    } cases[] = {
        {1, 300}, // [LUNGHEZZE] of size 1
        {3, 340}, // of size 3
        {-1, 300}, // no size row: LEN of the separator kind
    };
    for (const auto &c : cases) {
        unit->IDMacchina = c.machine;
        s->CalcLunghezza(c.machine);
        EXPECT_EQ(s->GetLunghezza(), c.length) << c.machine;
    }
}

TEST_F(GeometryTest, LengthRoundingAndForcedValues)
{
    unit->IDMacchina = 1; // standard length 300
    CSezioneSeparatore *s = separator();
    renumber();
    s->CalcLunghezza(1);
    const struct {
        double step;   // STEPLEN, -1 absent
        double extra;  // extra length, mm
        int forced;
        int length;
    } cases[] = {
        {50, 934, -1, 1250},   // 1234 to the next 50
        {-1, 934, -1, 1240},   // no step: 10
        {50, 900, -1, 1200},   // a multiple stays
        {-1, 150.5, -1, 450},  // 450.5 truncated, a multiple of 10
        {50, 150.5, -1, 450},
        {10, -1305, -1, 1005}, // negative: the absolute value, not rounded
        {10, 0, 0, 0},         // a forced length of 0 replaces the result
        {10, 0, 777, 777},
    };
    for (const auto &c : cases) {
        if (c.step < 0)
            OptionValues.remove(QStringLiteral("STEPLEN"));
        else
            setOption("STEPLEN", c.step);
        s->m_dLunghezzaExtra = c.extra;
        s->m_nLunghezzaForzata = c.forced;
        EXPECT_EQ(s->GetLunghezza(), c.length) << c.step << " " << c.extra;
        EXPECT_EQ(s->m_nLunghezza, c.length);
    }
}

TEST_F(GeometryTest, ASectionsOwnLengthStepWins)
{
    struct OwnStep : TestKind {
        OwnStep() : TestKind(26) { m_bCalcolata = 0; }
        double GetOption(const QString &key) override
        {
            return key == QLatin1String("STEPLEN") ? 100.0 : TestKind::GetOption(key);
        }
    };
    setOption("STEPLEN", 50);
    auto *s = addKind<OwnStep>();
    renumber();
    s->CalcLunghezza(3);
    EXPECT_EQ(s->GetLunghezza(), 400); // 340 of size 3 to the section's step of 100
}

TEST_F(GeometryTest, HeightAddsThePanelsAndKeepsAZeroForcedHeight)
{
    CSezioneSeparatore *s = separator();
    renumber();
    s->CalcLunghezza(3);
    EXPECT_EQ(s->GetAltezza(), 1000 + 2 * 50);
    s->m_nAltezzaForzata = 0; // 0 means none
    EXPECT_EQ(s->GetAltezza(), 1100);
    s->m_nAltezzaForzata = 1500;
    EXPECT_EQ(s->GetAltezza(), 1500);
}

TEST_F(GeometryTest, HeightOfEachBranchInAStackedUnit)
{
    build({42, 8, 42});
    unit->Verticale = true;
    unit->AltezzaRip = 600;
    unit->OTTIMIZZAHRIPRESA = 1;
    renumber();
    at(1)->CalcLunghezza(3);
    at(3)->CalcLunghezza(3);
    EXPECT_EQ(at(1)->GetAltezza(), 600 + 100);  // before the return start: the return branch (-1)
    EXPECT_EQ(at(3)->GetAltezza(), 1000 + 100); // the supply branch (99)
}

TEST_F(GeometryTest, PressureDropInterpolatesTheKindsRow)
{
    CSezioneSeparatore *s = separator();
    renumber();
    s->CalcLunghezza(3);
    // Row 16 (plenum): 28.8 at 6, 39.2 at 7, 64.8 at 9, 80 at 10 m/s.
    const struct {
        double v, drop;
    } cases[] = {{1.5, 1.8}, {2.5, 5.0}, {6.5, 34.0}, {9.99, 79.8}, {10.0, 80.0}, {13.0, 80.0}};
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(s->CalcPressureDrop(16, c.v), c.drop) << c.v;
    // Velocity 0: the branch's face velocity.
    unit->Velgas = 2.5;
    EXPECT_DOUBLE_EQ(s->CalcPressureDrop(16, 0.0), 5.0);
    // The separator's own row 500 at the branch velocity.
    EXPECT_DOUBLE_EQ(s->GetPerditaCarico(0), 30.0);
    EXPECT_EQ(s->CalcPressureDrop(4711, 2.5), 0.0); // no row
}

TEST_F(GeometryTest, PressureDropCurveOfTheKind)
{
    CSezioneSeparatore *sep = separator();
    CIspezione *inspection = add<CIspezione>(26);
    auto *wheel = addKind(23);
    renumber();
    EXPECT_FALSE(sep->HasPressureDropCurve()); // its drop row is 500, not its kind's
    EXPECT_TRUE(inspection->HasPressureDropCurve());
    unit->SERIEMAC = 8;
    EXPECT_TRUE(wheel->HasPressureDropCurve());
    unit->SERIEMAC = 10; // the first row of the wheel is of series 8
    EXPECT_FALSE(wheel->HasPressureDropCurve());
}

TEST_F(GeometryTest, OnlyTheFirstRowOfAKeyCounts)
{
    CSezioneSeparatore *s = separator();
    renumber();
    s->CalcLunghezza(3);
    const struct {
        int series, key;
        double drop;
    } cases[] = {
        {8, 23, 90.0},  // the wheel row of series 8 comes first
        {10, 23, 0.0},  // the later series-10 row is not looked at
        {10, 22, 110.0},
        {1, 22, 0.0},   // a row of another series
        {1, 16, 5.0},   // a row of every series
        {8, 16, 5.0},
    };
    for (const auto &c : cases) {
        unit->SERIEMAC = c.series;
        EXPECT_DOUBLE_EQ(s->CalcPressureDrop(c.key, 2.5), c.drop) << c.series << " " << c.key;
    }
}

TEST_F(GeometryTest, SeriesNineDropsAreThePressureTermsOfTheKind)
{
    unit->SERIEMAC = 9;
    unit->NumeroMacchina = 903; // Pradel size 3: Qn 3000 m3/h
    unit->LoadCoefficientiPressione(unit->NumeroMacchina);
    ASSERT_FALSE(unit->m_coefficientiPressione.isEmpty());
    unit->Portata = 3000;
    unit->Velgas = 2.43;
    CPlenum *plenum = add<CPlenum>(16);
    auto *box = addKind(6);
    CSezioneSeparatore *sep = separator();
    renumber();
    for (CBaseSect *s : {static_cast<CBaseSect *>(plenum), static_cast<CBaseSect *>(box),
                         static_cast<CBaseSect *>(sep)})
        s->CalcLunghezza(3);
    // 10 Pa (plenum) and 20 Pa (mixing box) at Qn, with the flow squared.
    EXPECT_DOUBLE_EQ(plenum->CalcPressureDrop(16, 0.0), 10.0);
    EXPECT_DOUBLE_EQ(box->GetPerditaCarico(0), 20.0);
    unit->Portata = 2400;
    EXPECT_DOUBLE_EQ(plenum->CalcPressureDrop(16, 0.0), 6.4);
    EXPECT_DOUBLE_EQ(box->GetPerditaCarico(0), 12.8);
    // A kind without a term of the series has no drop in it, whatever its row.
    EXPECT_DOUBLE_EQ(sep->GetPerditaCarico(0), 0.0);
    // The same sections in series 1 take the table.
    unit->SERIEMAC = 1;
    EXPECT_DOUBLE_EQ(box->GetPerditaCarico(0), 23.7); // row 6 at 2.43 m/s: 16 + 0.43 / 0.5 x 9, one decimal
}

TEST_F(GeometryTest, RowsOfASingleLevelWithAMixingBox)
{
    build({42, 8, 42, 26});
    // One row from 1 to 4: the box does not split it.
    const bool starts[] = {true, false, false, false};
    const bool ends[] = {false, false, false, true};
    const bool returnStarts[] = {false, false, true, false};
    const bool supplyEnds[] = {true, false, false, false};
    for (int p = 1; p <= 4; ++p) {
        EXPECT_EQ(at(p)->IsRowStart(), starts[p - 1]) << p;
        EXPECT_EQ(at(p)->IsRowEnd(), ends[p - 1]) << p;
        EXPECT_EQ(at(p)->IsReturnRowStart(), returnStarts[p - 1]) << p;
        EXPECT_EQ(at(p)->IsSupplyRowEnd(), supplyEnds[p - 1]) << p;
        EXPECT_EQ(unit->IsRowStart(at(p)), starts[p - 1]) << p;
        EXPECT_EQ(unit->IsRowEnd(at(p)), ends[p - 1]) << p;
    }
}

TEST_F(GeometryTest, RowsOfAStackedUnitAndFanOffsets)
{
    // Return part (positions 1, 2) over the supply part, joined by the box at 3.
    fan(false, true);
    separator();
    add<CBaseSect>(8);
    separator();
    fan(false, false);
    add<CIspezione>(26);
    unit->Verticale = true;
    renumber();
    ASSERT_EQ(unit->PosRipresa, 2);
    EXPECT_EQ(unit->GetMandataLowerStart(), -1);
    EXPECT_EQ(unit->GetRipresaTopEnd(), 1);
    EXPECT_EQ(unit->GetLowerEnd(), 6);
    // The box starts the supply row; the return fan at 1 (before the box, no
    // offset) and the supply fan one place before the end close their rows.
    const bool starts[] = {false, false, true, false, false, false};
    const bool ends[] = {true, false, false, false, true, true};
    for (int p = 1; p <= 6; ++p) {
        EXPECT_EQ(at(p)->IsRowStart(), starts[p - 1]) << p;
        EXPECT_EQ(at(p)->IsRowEnd(), ends[p - 1]) << p;
    }
    // The same unit side by side on one level: the fan at 1 no longer ends a row.
    unit->Verticale = false;
    renumber();
    EXPECT_FALSE(at(1)->IsRowEnd());
    EXPECT_TRUE(at(1)->IsRowStart());
    EXPECT_FALSE(at(3)->IsRowStart());
    EXPECT_TRUE(at(5)->IsRowEnd());
}

TEST_F(GeometryTest, HeatRecoveryOfAnOversizeUnitEndsARow)
{
    setOption("MAXLENMODULO2", 3000);
    setOption("ALTMONOBLOCCO", 2600);
    build({42, 22, 42});
    CBaseSect *recovery = at(2);
    unit->m_tipoCostruzione = 1;
    unit->AltezzaMacchina = 2400;
    EXPECT_FALSE(recovery->IsRowEnd());
    unit->AltezzaMacchina = 2700; // taller than one piece
    EXPECT_TRUE(recovery->IsRowEnd());
    EXPECT_FALSE(at(1)->IsRowEnd()); // only a heat recovery ends there
    // Longer than a module may be: the unit's length as its computation gives it.
    unit->AltezzaMacchina = 2400;
    const int length = unit->CalcLunghezzaMacchina();
    ASSERT_GT(length, 0);
    setOption("MAXLENMODULO2", length);
    EXPECT_FALSE(recovery->IsRowEnd());
    setOption("MAXLENMODULO2", length - 1);
    EXPECT_TRUE(recovery->IsRowEnd());
    EXPECT_FALSE(at(1)->IsRowEnd());
    setOption("MAXLENMODULO2", 3000);
    unit->m_tipoCostruzione = 0;
    EXPECT_FALSE(recovery->IsRowEnd());
    // Side by side: oversize while the module length reaches the outer width
    // (1200 + 2 x 50 = 1300 mm).
    unit->FIANCO = 1;
    EXPECT_TRUE(recovery->IsRowEnd());
    unit->Base = 3200;
    EXPECT_FALSE(recovery->IsRowEnd());
}

TEST_F(GeometryTest, SideOfTheSupplyFan)
{
    build({42, 26});
    EXPECT_TRUE(at(1)->IsAfterFan()); // no fan to compare with
    CVentMandata *supply = fan(false, false);
    separator();
    renumber();
    // Fan at 3 with its direction flag clear: the sections before it are not
    // after the fan, the one behind it is.
    EXPECT_FALSE(at(1)->IsAfterFan());
    EXPECT_FALSE(at(2)->IsAfterFan());
    EXPECT_TRUE(at(4)->IsAfterFan());
    EXPECT_FALSE(supply->IsAfterFan());
    supply->INV = 1;
    EXPECT_TRUE(at(1)->IsAfterFan());
    EXPECT_FALSE(at(4)->IsAfterFan());
}

TEST_F(GeometryTest, ReturnSectionsCompareWithTheReturnFan)
{
    fan(true, true); // return fan at 1
    separator();
    add<CBaseSect>(8);            // the return joins at 3
    separator();
    fan(false, false);
    add<CIspezione>(26);
    unit->UpdateIspezioniGiunzioni();
    ASSERT_EQ(unit->PosRipresa, 2);
    ASSERT_EQ(at(2)->m_bRipresa, 1); // the program marks the return branch
    ASSERT_EQ(at(3)->m_bRipresa, 1);
    ASSERT_EQ(at(4)->m_bRipresa, 0);
    // Behind the return fan whose direction flag is set: not after it; the
    // section takes the attenuation of its kind (the separator row).
    EXPECT_FALSE(at(2)->IsAfterFan());
    EXPECT_DOUBLE_EQ(at(2)->m_adRumore[0], 0.2);
    EXPECT_DOUBLE_EQ(at(2)->m_adRumore[7], 1.0);
    // The joining box compares with the supply fan at 5, as the supply sections do.
    EXPECT_FALSE(at(3)->IsAfterFan());
    EXPECT_FALSE(at(4)->IsAfterFan());
    EXPECT_TRUE(at(6)->IsAfterFan());
    EXPECT_DOUBLE_EQ(at(4)->m_adRumore[0], 0.0);
    // In a stacked unit the return fan's flag counts inverted.
    unit->Verticale = true;
    EXPECT_TRUE(at(2)->IsAfterFan());
}

TEST_F(GeometryTest, NoiseBandsFromTheAttenuationTable)
{
    CSezioneSeparatore *s = separator();
    renumber();
    for (int i = 0; i < 8; ++i)
        s->m_adRumore[i] = 9.0;
    s->SetNoiseBands(77, false); // no row: unchanged
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(s->m_adRumore[i], 9.0) << i;
    s->SetNoiseBands(16, false); // the plenum row: 1 2 3 4 5 5 4 3 dB
    const double plenum[8] = {1, 2, 3, 4, 5, 5, 4, 3};
    for (int i = 0; i < 8; ++i)
        EXPECT_DOUBLE_EQ(s->m_adRumore[i], plenum[i]) << i;
    s->SetNoiseBands(16, true); // added
    for (int i = 0; i < 8; ++i)
        EXPECT_DOUBLE_EQ(s->m_adRumore[i], 2 * plenum[i]) << i;
    double spectrum[8] = {80, 80, 80, 80, 80, 80, 80, 80};
    s->ApplyNoiseBands(spectrum);
    for (int i = 0; i < 8; ++i)
        EXPECT_DOUBLE_EQ(spectrum[i], 80 - 2 * plenum[i]) << i;
    s->SetNoiseBands(600, false); // the 600 mm silencer row
    EXPECT_DOUBLE_EQ(s->m_adRumore[4], 15.0);
}

TEST_F(GeometryTest, HandlesAndHingesByUnitAndDoorHeight)
{
    setOption("MINPANPORTA", 150);
    CSezioneSeparatore *s = separator();
    renumber();
    s->CalcLunghezza(3);
    // Net height = unit height + 2 x 50 - 2 x 40. The door is the net height,
    // or, above the tallest door, the net height less MINPANPORTA; at most the tallest door.
    const struct {
        int height;
        double tallestDoor;
        int handles, hinges;
    } cases[] = {
        {900, 800, 3, 3},   // door 770 mm: lower than the unit
        {1000, 1800, 1, 2}, // door 1020 mm
        {1200, 1800, 2, 2}, // door 1220 mm
        {1900, 1800, 3, 3},
    };
    for (const auto &c : cases) {
        unit->Altezza = c.height;
        setOption("ALTMAXPORTA", c.tallestDoor);
        s->BuildHandleText();
        EXPECT_EQ(s->m_nManiglie, c.handles) << c.height;
        EXPECT_EQ(s->m_nCerniere, c.hinges) << c.height;
    }
    EXPECT_EQ(s->m_strCodiceCerniere, QStringLiteral("CERNIERA"));
    EXPECT_EQ(s->m_strCodiceManiglie, QStringLiteral("MAN1"));
    unit->Altezza = 900;
    setOption("ALTMAXPORTA", 800);
    EXPECT_DOUBLE_EQ(s->GetAltezzaPorta(), 770.0);
}

TEST_F(GeometryTest, BasePriceCodes)
{
    CIspezione *s = add<CIspezione>(26);
    renumber();
    QString text;
    const struct {
        const char *code;
        const char *expected;
    } cases[] = {
        {"@PRICEGSMM@", "PRICEGSMMAHU3"},
        {"@PriceGsmm@", "PRICEGSMMAHU3"}, // without regard to case
        {"PORTAISP", "-1"},               // unknown: no price
        {"", "-1"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(s->CBaseSect::GetCodicePrezzo(text, QString::fromLatin1(c.code)), QString::fromLatin1(c.expected))
            << c.code;
        EXPECT_EQ(text, QString::fromLatin1(c.expected));
    }
}

TEST_F(GeometryTest, PlainSectionsAndSurface)
{
    CSezioneSeparatore *s = separator();
    auto *heater = addKind(5);
    auto *box = addKind(6);
    renumber();
    EXPECT_TRUE(heater->IsPlainSection()); // the electric heater
    EXPECT_TRUE(box->IsPlainSection());
    box->SetValAccessorio(26, 61);
    EXPECT_FALSE(box->IsPlainSection());
    s->CalcLunghezza(3); // 340 mm
    EXPECT_DOUBLE_EQ(s->GetSurfaceArea(), 340 * (1200 + 1000) / 1e6);
}

TEST_F(GeometryTest, DoorModuleLengthWithTheProfilesBeside)
{
    // The profile width joins with the structure tables (0 here), so the
    // door module is LENPORTA1 whatever stands beside it.
    build({42, 26, 42});
    EXPECT_EQ(at(2)->GetLenPortaWithProfiles(), 500);
}

TEST_F(GeometryTest, TrayHeightPosition)
{
    CSezioneSeparatore *s = separator();
    renumber();
    setOption("ALTBACINELLA", 40);
    // Tray mode 1: half the panels (50) less the tray height plus 5.
    EXPECT_DOUBLE_EQ(s->GetPosYBacinella(), 50 - 40 + 5);
    s->m_dTipoBacinella = 0;
    EXPECT_DOUBLE_EQ(s->GetPosYBacinella(), 55.0);
    s->m_bSopra = 1; // upper level: plus the profile offset (40) and profile width (0)
    EXPECT_DOUBLE_EQ(s->GetPosYBacinella(), 95.0);
}
