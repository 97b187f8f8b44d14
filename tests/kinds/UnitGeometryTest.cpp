// The overall figures of a real unit of the sample installation: branch and
// unit length, height and weight, the dimension rules with the size step,
// the named unit variables of the formulas, the master-data rows read by key,
// the drip-tray rule and the small unit operations.

#include "KindsFixture.h"

#include "core/Options.h"
#include "core/SqlDialect.h"
#include "offer/OfferRecords.h"
#include "platform/MessageBox.h"
#include "platform/Settings.h"
#include "sections/other/GiunzioneSect.h"
#include "sections/other/Ispezione.h"
#include "sections/other/Plenum.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cmath>

using namespace kindstest;

namespace {

class UnitGeometryTest : public KindsTest {
protected:
    void SetUp() override
    {
        KindsTest::SetUp();
        unit->m_spessorePannello = 50;
        unit->Serie = 1;
    }
    // A plenum of a fixed length, calculated for size key 3.
    CPlenum *addPlenum(int length)
    {
        auto *p = add<CPlenum>(16);
        if (p) {
            p->m_bCalcolata = 1;
            p->m_nLunghezzaForzata = length;
            p->m_nChiaveMisura = 3;
        }
        return p;
    }
    CGiunzioneSect *addJunction()
    {
        auto *j = add<CGiunzioneSect>(25);
        if (j) {
            j->m_bCalcolata = 1;
            j->m_nChiaveMisura = 3;
        }
        return j;
    }
};

} // namespace

// ---- unit length, height and weight -------------------------------------------

TEST_F(UnitGeometryTest, SingleLevelUnitLengthHeightAndWeight)
{
    unit->Altezza = unit->ALTEZZA2 = 770;
    unit->Base = unit->BASE2 = 1070;
    setOption("DIMINTERNEDABATTERIA", 0);
    addPlenum(800);
    CGiunzioneSect *j = addJunction();
    addPlenum(600);
    renumber();
    ASSERT_TRUE(j);
    unit->m_maxLenModulo = 5000;
    // The junction is one profile offset long.
    EXPECT_EQ(j->GetLunghezza(), 40);
    // 800 + 40 + 600 and the two end profiles (2 x 40).
    EXPECT_EQ(unit->CalcBranchLength(0), 1440);
    EXPECT_EQ(unit->CalcBranchLength(1), 0);
    EXPECT_EQ(unit->CalcLunghezzaMacchina(), 1520);
    EXPECT_EQ(unit->GetLunghezzaMacchina(), 1520);
    // The junction keeps the branch run in front of it.
    EXPECT_EQ(j->JunctionValue(), 840);
    // Profile type 1 adds the two panel thicknesses.
    unit->m_profilo5 = 1;
    EXPECT_EQ(unit->CalcLunghezzaMacchina(), 1620);
    unit->m_profilo5 = 0;

    // Height: the inner height and two panels (770 + 2 x 50).
    EXPECT_EQ(unit->CalcAltezzaMacchina(), 870);
    EXPECT_EQ(unit->AltezzaMacchina, 870);

    // Weight of the sections of size 3 (21.6 kg per metre of plenum or
    // junction, rounded from half a kilo more): 800 -> 17.28 -> 18, 40 ->
    // 0.864 -> 1, 600 -> 12.96 -> 13.
    EXPECT_DOUBLE_EQ(unit->CalcPesoTotale(false, false), 32.0);
    EXPECT_DOUBLE_EQ(unit->GetPesoTotale(), 32.0);
    // With the structure: only a casing that the module division built
    // counts (the rebuild divides the unit first); the panel computation
    // then weighs it, and the weight adds its structure rows (profiles,
    // omegas, corner and joint pieces, panels; without base frame and roof).
    unit->Basamento = -1;
    unit->Costruzione = 0;
    EXPECT_DOUBLE_EQ(unit->CalcPesoTotale(true, false), 32.0);
    const double weight = unit->CalcPesoTotale(true, true);
    ASSERT_EQ(unit->m_moduli.size(), 2);
    const QList<double> &rows = unit->m_componentWeights;
    ASSERT_GE(rows.size(), 10);
    EXPECT_NEAR(weight, 32.0 + rows[0] + rows[1] + rows[2] + rows[3] + rows[4], 1e-9);

    // Without a size, or while the unit is rebuilt: nothing.
    unit->m_bBusy = true;
    EXPECT_EQ(unit->CalcLunghezzaMacchina(), 0);
    EXPECT_EQ(unit->CalcPesoTotale(false, false), 0.0);
    unit->m_bBusy = false;
    unit->IDMacchina = -1;
    EXPECT_EQ(unit->CalcLunghezzaMacchina(), 0);
    EXPECT_EQ(unit->CalcAltezzaMacchina(), 0);
}

TEST_F(UnitGeometryTest, UnknownBranchLengthNeverEntersTheSum)
{
    addPlenum(800);
    CPlenum *open = addPlenum(600);
    renumber();
    open->m_bCalcolata = 0;   // not calculated: no length yet
    EXPECT_EQ(unit->CalcBranchLength(0), -1);
    // Only the two end profiles: the unknown branch counts as 0, not -1.
    EXPECT_EQ(unit->CalcLunghezzaMacchina(), 80);

    // With a return branch either unknown branch leaves 0 for both.
    unit->PosRipresa = 1;
    EXPECT_EQ(unit->CalcLunghezzaMacchina(), 80);
    open->m_bCalcolata = 1;
    // Return 800 and supply 600 one after the other.
    EXPECT_EQ(unit->CalcBranchLength(1), 800);
    EXPECT_EQ(unit->CalcBranchLength(0), 600);
    EXPECT_EQ(unit->CalcLunghezzaMacchina(), 1480);
    EXPECT_EQ(unit->m_lenRipresa, 800);
    EXPECT_EQ(unit->m_lenMandata, 600);
    // Level lengths: the joining section (index 1) and the lower level before it.
    EXPECT_EQ(unit->m_levelLengths[4], 600.0);
    EXPECT_EQ(unit->m_levelLengths[1], 800.0);
}

TEST_F(UnitGeometryTest, StackedUnitHeightTakesBothBranches)
{
    addPlenum(800);
    addPlenum(600);
    renumber();
    unit->Altezza = unit->ALTEZZA2 = 770;
    unit->AltezzaRip = 570;
    unit->PosRipresa = 1;
    unit->Verticale = true;
    setOption("DIMINTERNEDABATTERIA", 1);
    // 770 + 570 + 4 panels of 50.
    EXPECT_EQ(unit->CalcAltezzaMacchina(), 1540);
    // Upright: the longer of return + joining section and supply.
    EXPECT_EQ(unit->CalcLunghezzaMacchina(), 800 + 600 + 80);
}

// ---- dimension rules ----------------------------------------------------------------

TEST_F(UnitGeometryTest, OuterSizesFollowTheSizeStep)
{
    addPlenum(800);
    addPlenum(600);
    renumber();
    setOption("DIMINTERNEDABATTERIA", 0);
    setOption("SHOWDIMFISSE", 0);
    const struct {
        double step;
        int profileOffset;
        int base2, height2;
        int base, height;
    } cases[] = {
        // 1460 + 100 = 1560 -> 1600, less 100: 1500; 770 + 100 = 870 -> 900: 800.
        {100, 40, 1460, 770, 1500, 800},
        // Already on the step: unchanged.
        {100, 40, 1400, 800, 1400, 800},
        // A negative step counts the panels less the profile offset: 2 x (50 - 20).
        {-100, 20, 1460, 770, 1540, 840},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.base2);
        setOption("STEPAHU", c.step);
        unit->m_profilo0 = qint16(c.profileOffset);
        unit->BASE2 = qint16(c.base2);
        unit->ALTEZZA2 = qint16(c.height2);
        ASSERT_TRUE(unit->CalcDimensioni());
        EXPECT_EQ(unit->Base, c.base);
        EXPECT_EQ(unit->Altezza, c.height);
        // No return branch: the return sizes follow the supply.
        EXPECT_EQ(unit->Baserip, c.base);
        EXPECT_EQ(unit->AltezzaRip, c.height);
        // The plenums' kind has no fixed sizes.
        EXPECT_EQ(unit->MISUREFISSATE, 0);
        // The unit height is recomputed: without fixed sizes and with the
        // casing sizes from the options (DIMINTERNEDABATTERIA 0) the branch
        // height is ALTEZZA2, with two panels.
        EXPECT_EQ(unit->AltezzaMacchina, c.height2 + 100);
    }
}

TEST_F(UnitGeometryTest, FaceVelocitiesAndTemperatureRange)
{
    addPlenum(800);
    renumber();
    setOption("DIMINTERNEDABATTERIA", 1);
    setOption("STEPAHU", 100);
    unit->Portata = 6000;
    unit->Alt1 = 700;
    unit->Base1 = 1100;
    unit->Portatarip = 5000;
    unit->Alt1Rip = 700;
    unit->Base1Rip = 1000;
    ASSERT_TRUE(unit->CalcDimensioni());
    // 6000 / 0.77 / 3600 = 2.1645 -> 2.16; 5000 / 0.7 / 3600 = 1.984 -> 1.98.
    EXPECT_DOUBLE_EQ(unit->Velgas, 2.16);
    EXPECT_DOUBLE_EQ(unit->m_velRipresa, 1.98);
    // The plenum kind's range of the sample: -30 to 65 °C (absent options
    // leave it); the options replace it.
    EXPECT_EQ(COffer::s_tempMinUnita, -30.0);
    EXPECT_EQ(COffer::s_tempMaxUnita, 65.0);
    setOption("TEMPMINCTA", -20);
    setOption("TEMPMAXCTA", 50);
    ASSERT_TRUE(unit->CalcDimensioni());
    EXPECT_EQ(COffer::s_tempMinUnita, -20.0);
    EXPECT_EQ(COffer::s_tempMaxUnita, 50.0);
    // A missing section stops the rules.
    unit->InsertSezione(unit->GetNumSezioni(), nullptr);
    EXPECT_FALSE(unit->CalcDimensioni());
}

// ---- named unit variables -------------------------------------------------------------

TEST_F(UnitGeometryTest, EveryUnitVariableHasAValueOnARealUnit)
{
    unit->Altezza = unit->ALTEZZA2 = 770;
    unit->Base = unit->BASE2 = 1070;
    unit->SpessViteria = 2;        // 0.8 mm
    unit->SpessViteriaInt = 8;     // 0.8 mm
    unit->Basamento = 1;           // 100 mm high, 2.0 mm sheet, 100 mm wide
    unit->Viteria = 1;
    unit->matBacinella = 3;
    setOption("DIMINTERNEDABATTERIA", 0);
    addPlenum(800);
    addJunction();
    addPlenum(600);
    renumber();
    unit->CalcLunghezzaMacchina();
    unit->CalcAltezzaMacchina();
    // One module, one panel type, one sheet part and one base-frame piece current.
    infoPannelliSezione module;
    module.lunghezza = 1480;
    module.larghezza = 1070;
    unit->m_moduli.append(module);
    unit->m_moduloCorrente = 0;
    PannelliDim panel;
    panel.numero = 3;
    panel.x = 500;
    panel.y = 1200;
    panel.luceY = 1000;
    unit->m_elencoPannelliArray.append(panel);
    unit->m_pannelloListaCorrente = 0;
    unit->m_lamiere.append(CQuotaLamiera());
    unit->m_lamiere[0].valori = QList<double>(16, 0.0);
    unit->m_lamiere[0].valori[15] = 7;
    unit->m_lamiere[0].formulaMateriale = QStringLiteral("1");
    unit->m_lamieraCorrente = 0;
    unit->m_acchrh[2][0] = 33;
    unit->m_acchrh[54][0] = 55;

    static const char *const words[] = {
        "NTUBI", "BATTPRINCFREDDA", "VERTICALE", "MONOBLOCCO", "TIPOBASAMENTOPROFLAM", "LENMOD", "ISEUROVENT", "TT",
        "MGUARN", "MONOGIUNZIONE", "MLGUARNPAN", "MLGUARNDOOR", "MLGUARNDOOR_ASPORT", "TOTORE", "DRAWINGBAS", "LLAM",
        "HLAM", "PG", "AHUHEIGHT", "ALTINT", "BASEINT", "NTOTPANNELLI", "NLAMTETTO", "IDAHU", "PROF", "HRH3",
        "ISVERTICALE", "ISSEZIONEONTOP", "ISFIANCO", "MATBAC", "LENBAS", "LPANN", "ISOLPANN", "HPANN",
        "EXTRAPORTAALTA", "SPESPAN", "SPESPANEST", "SPESPANINT", "MATPANEST", "MATPANINT", "MATPANEST_OFFER",
        "MATPANINT_OFFER", "BDOOR", "ALTBAC", "LENBAC", "PROFBAC", "NUMBAC", "PANN", "IDPANN", "BASEOMEGA",
        "BASEINTLAM", "ALTINTLAM", "PANNLAM", "BASE", "ALT", "LATOATTACCHIVENT", "LATOATTACCHIFREDDA",
        "LATOATTACCHICALDA", "LATOATTACCHICALDAPOST", "LATOATTACCHI", "ISPOST", "BASEMODULO", "BASEE", "BASEETOT",
        "BASETOT", "ALTE", "ALTBAS", "ALTPIASTRA", "ALTRINFBAS", "LARGBAS", "DIAMFOROGRANDE", "YFOROGRANDE",
        "YFOROGRANDEDWG", "YINIZIO", "PASSOY", "YFINE", "PEZZOLATERALE", "DISTFOROBASSC", "SUBASE", "LENMODULO",
        "SERIEMAC", "SERIEPROF", "SERIEPROFMODULO", "TIPOST", "SPESLAMBAS", "MAXLENLAMIERA", "MAXALTLAMIERA",
        "ALTMONOBLOCCO", "MAXALT3SERRANDE", "TETTO", "LENPANNMAX", "ALTPANNMAX", "VISTACAD", "RITIROTOTPANN",
        "MOLTSECTIONPRICE", "ISSOVRAPPOSTA", "TIPOBAS", "MQPANN", "CASSA", "LENLAMROOF", "ALTLAMROOF",
        "TIPOPANNROOF", "MATLAMTETTO", "SPESSLAMTETTO", "POSLAMTETTO", "SPESSMATBAC", "VASCAINOX", "SPESLAMPACCO",
        "QTABASLUNG", "BACINELLAINMODULO", "ISATEX", "SPESSBAS", "BASEOMEGAVANO", "VANOTECNICO", "RBASDIVISO",
        "EXTRAY", "LENMAXBASAMENTO", "SC1", "SC2", "SC3", "SC4", "SC5", "SC6", "SC7", "SC8", "H1", "H2", "H3", "H4",
        "P1", "P2", "P3", "P4", "H", "L", "POSMOTORE", "EUROVENT", "RANGHIPRINC", "RANGHISEC"};
    qv::MessageBoxRecorder boxes;
    for (const char *w : words) {
        // Through the formula evaluator, as the stored formulas read them.
        const double v = unit->EvaluateFormula(QStringLiteral("@%1@").arg(QLatin1String(w)), nullptr);
        EXPECT_TRUE(std::isfinite(v)) << w;
        EXPECT_NE(v, -999.0) << w;
    }
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.texts().join(QLatin1Char('\n')).toStdString();

    // Hand-worked values.
    const struct {
        const char *word;
        double value;
    } cases[] = {
        {"base", 1070}, {"Base", 1070}, {"BASE", 1070}, {"ALT", 770}, {"PROF", 40}, {"LENMOD", 660},
        {"PANN", 50}, {"PANNLAM", 54},
        // Outer sizes 1070 + 100 and 770 + 100, less two panels and 4 mm each side.
        {"BASEINTLAM", 1170 - 108}, {"ALTINTLAM", 870 - 108},
        {"AHUHEIGHT", 870}, {"IDAHU", 3}, {"HRH3", 33}, {"HRH1005", 55}, {"XYZ", 0},
        // The panel of 500 x 1200: the larger and the smaller side; its clear height above 950.
        {"LPANN", 1200}, {"HPANN", 500}, {"NTOTPANNELLI", 3}, {"EXTRAPORTAALTA", 70},
        // The sheet part's value 15 for SC5; the fold deduction of 0.8 mm galvanised sheet.
        {"SC5", 7}, {"SC1", 0}, {"PG", 1.36},
        // Base frame 1 of the sample: 100 mm high, 2.0 mm, 100 mm wide.
        {"ALTBAS", 100}, {"SPESLAMBAS", 2}, {"ALTPIASTRA", 94}, {"LARGBAS", 100}, {"DIAMFOROGRANDE", 62},
        {"YFINE", 139}, {"TIPOBASAMENTOPROFLAM", 2},
        // Module 1480 long, 1070 wide: 1480 + 80 and 1070 + 80.
        // 1070 - 2 x 100 is not above 1560: on the base; d = 80 + 1070 <= 1200.
        {"LENMODULO", 1560}, {"BASEMODULO", 1150}, {"SUBASE", 1}, {"DISTFOROBASSC", 200}, {"RBASDIVISO", 5},
        {"SPESSBAS", 2},
        {"SPESPAN", 1.5}, {"SPESPANEST", 0.8}, {"RITIROTOTPANN", 0.8}, {"SPESLAMPACCO", 2.0}, {"VASCAINOX", 1},
        {"SPESSMATBAC", 1.5}, {"EXTRAY", 4}, {"POSMOTORE", 1}, {"TIPOBAS", 1},
        // No drip tray set: -1 / (-1 / 2300 + 1) = -1.
        {"LENBAC", -1}};
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(unit->GetVariableValue(QLatin1String(c.word)), c.value) << c.word;

    // A base frame 120 mm high has no large hole; a 160 mm frame and a long module take 3 mm.
    // A formula text split once and kept reads the words' values anew each time.
    const QString hole = QStringLiteral("@DIAMFOROGRANDE@+@base@");
    EXPECT_DOUBLE_EQ(unit->EvaluateFormula(hole, nullptr), 62 + 1070);
    unit->Basamento = 10;
    EXPECT_EQ(unit->GetVariableValue(QStringLiteral("DIAMFOROGRANDE")), 0.0);
    EXPECT_DOUBLE_EQ(unit->EvaluateFormula(hole, nullptr), 1070);
    setOption("BASAMENTOALTMOD", 1);
    unit->ALTBASAMENTO = 160;
    unit->m_moduli[0].lunghezza = 2600 - 80;
    unit->m_lamiere[0].formulaMateriale = QStringLiteral("1");
    // 2600 - 2 x 1.36 > 1200.
    EXPECT_EQ(unit->GetVariableValue(QStringLiteral("SPESSBAS")), 3.0);
}

// ---- master-data rows read by key ---------------------------------------------------

TEST_F(UnitGeometryTest, MasterRowsByKey)
{
    // Panel-sheet thickness rows: 0.8 mm of panel 11.
    EXPECT_EQ(unit->GetParametroSerie(2, 0), 0.8);
    EXPECT_EQ(unit->GetParametroSerie(2, 1), 11.0);
    EXPECT_EQ(unit->GetParametroSerie(999, 0), -1.0);
    EXPECT_EQ(unit->GetParametroSerie(2, 5), -1.0);
    EXPECT_EQ(unit->FindParametroSerie(11, 0.8, 1), 2.0);
    // An unknown value number of a panel gives -1 though the panel exists.
    EXPECT_EQ(unit->GetInfoPannello(11, 0), 50.0);
    EXPECT_EQ(unit->GetInfoPannello(11, 13), -1.0);
    unit->m_spessorePannello = 50;
    EXPECT_EQ(unit->GetPanelThicknessPlus4(), 54.0);
    // Profile texts: the profile code and the omega code; -1 for no row.
    EXPECT_EQ(unit->GetProfiloText(1, 0).toString(), QStringLiteral("PRF40"));
    EXPECT_EQ(unit->GetProfiloText(1, 1).toString(), QStringLiteral("OMG40"));
    EXPECT_EQ(unit->GetProfiloText(77, 0).toInt(), -1);
    // Insulation: kind, weight per m2, code; by kind, material and density.
    EXPECT_EQ(unit->GetIsolanteValue(2, 0).toInt(), 2);
    EXPECT_EQ(unit->GetIsolanteValue(2, 1).toDouble(), 4.5);
    EXPECT_EQ(unit->GetIsolanteValue(2, 2).toString(), QStringLiteral("ISOMW50"));
    EXPECT_EQ(unit->FindIsolanteValue(2, 1, 4, 90).toInt(), 2);
    EXPECT_EQ(unit->FindIsolanteValue(3, 1, 4, 90).toInt(), -1);
    // Insulation weight: kind 1 is 40 kg/m3 whatever the row: 50 x 40 / 1000 x 2.0.
    EXPECT_DOUBLE_EQ(unit->CalcPesoIsolante(1, 50, 2.0, 0, -1), 4.0);
    // Kind 2 from the unit's insulation row (4.5 kg/m2 at 50 mm = 90 kg/m3): 4.5 x 2.0.
    unit->Isolante = 2;
    EXPECT_DOUBLE_EQ(unit->CalcPesoIsolante(2, 50, 2.0, 0, -1), 9.0);
    EXPECT_EQ(unit->CalcPesoIsolante(5, 50, 2.0, 0, -1), -1.0);
    // Base frames.
    EXPECT_EQ(unit->GetBasamentoValue(-1, 4).toDouble(), 0.0);
    EXPECT_EQ(unit->GetBasamentoValue(-1, 6).value<Currency>(), Currency(-1, 0));
    EXPECT_EQ(unit->GetBasamentoValue(1, 0).toDouble(), 2.0);
    EXPECT_EQ(unit->GetBasamentoValue(1, 4).toInt(), 100);
    EXPECT_EQ(unit->GetBasamentoValue(1, 5).toDouble(), 100.0);
    EXPECT_EQ(unit->GetBasamentoValue(1, 8).toString(), QStringLiteral("LAMZN"));
    EXPECT_FALSE(unit->GetBasamentoValue(77, 0).isValid());
    // Unit applications: the Ecodesign flag as -1 / 0; absent: no value.
    EXPECT_EQ(unit->GetTipoUtaValue(1, 3).toInt(), -1);
    EXPECT_EQ(unit->GetTipoUtaValue(2, 3).toInt(), 0);
    EXPECT_EQ(unit->GetTipoUtaValue(3, 1).toInt(), 808003);
    EXPECT_FALSE(unit->GetTipoUtaValue(9, 0).isValid());
    // Panel materials and kinds of execution.
    EXPECT_EQ(unit->GetPannelloMatValue(6, 0), 1.0);
    EXPECT_EQ(unit->GetPannelloMatValue(6, 1), 6146.0);
    EXPECT_EQ(unit->GetPannelloMatValue(77, 0), -1.0);
    EXPECT_EQ(unit->GetTipoEsecuzioneValue(1, 0), 6152.0);
    // No combination row: the multiplier is 1.
    unit->MatInterno = 77;
    unit->LoadPannelliComb();
    EXPECT_EQ(unit->m_moltPannelliComb, 1.0);
}

// ---- drip trays and treatments ----------------------------------------------------------

TEST_F(UnitGeometryTest, DripTrayRuleOfWetSections)
{
    // Coils and humidifiers are not in the program yet: sections of their codes.
    Neighbour *cooling = addNeighbour(3, 600);
    Neighbour *heating = addNeighbour(4, 300);
    Neighbour *heating2 = addNeighbour(4, 300);
    renumber();
    // Without VASCAUNICA: cooling coils only.
    EXPECT_TRUE(unit->HasBacinella(cooling));
    EXPECT_FALSE(unit->HasBacinella(heating));
    // One shared tray with the cooling side.
    setOption("VASCAUNICA", 2);
    EXPECT_TRUE(unit->HasBacinella(heating));
    EXPECT_FALSE(unit->HasBacinella(heating2));
    // VASCAUNICA 1: between a cooling coil and a second heating coil, no tray.
    setOption("VASCAUNICA", 1);
    EXPECT_FALSE(unit->HasBacinella(heating));
    // Not wet: no tray.
    EXPECT_FALSE(COffer::IsWetSection(nullptr));

    // A humidifier after a junction that follows a cooling coil has a wet neighbour.
    auto fresh = std::make_unique<COffer>();
    std::swap(unit, fresh);
    unit->IDMacchina = 3;
    unit->m_profilo0 = 40;
    addNeighbour(3, 600);
    addJunction();
    Neighbour *humidifier = addNeighbour(18, 600);
    addNeighbour(11, 300);
    renumber();
    EXPECT_FALSE(unit->HasNoWetNeighbour(humidifier));
}

TEST_F(UnitGeometryTest, CoilPredicatesAndTreatments)
{
    Neighbour electric(5, 300);
    EXPECT_FALSE(COffer::IsCoilSection(&electric, false));
    EXPECT_TRUE(COffer::IsCoilSection(&electric, true));
    Neighbour heatingWater(4, 300);
    EXPECT_FALSE(COffer::IsCoolingCoil(&heatingWater));
    EXPECT_TRUE(COffer::IsHeatingCoil(&heatingWater, 0));
    EXPECT_FALSE(COffer::IsHeatingCoil(nullptr, 0));

    // The first match wins: a nozzle humidifier before a steam humidifier.
    addNeighbour(19, 600);
    addNeighbour(17, 600);
    renumber();
    EXPECT_EQ(unit->FindTrattamento(1), 1);
    EXPECT_EQ(unit->FindTrattamento(6), 0);   // no return branch
    // A plate recovery starts the return branch; the search starts there.
    addNeighbour(22, 1200);
    renumber();
    ASSERT_EQ(unit->PosRipresa, 2);
    EXPECT_EQ(unit->FindTrattamento(6), 1);
    EXPECT_EQ(unit->FindTrattamento(1), 0);
    EXPECT_FALSE(unit->HasMixingOrRecovery(1));
    EXPECT_TRUE(unit->HasMixingOrRecovery(0));
    // A unit with a return branch and no fan asks for the fan views.
    EXPECT_TRUE(unit->HasSpecialFan());

    unit->m_maxHPannello = 2500;
    unit->m_maxLenPannello = 2800;
    EXPECT_TRUE(unit->IsPannelloFuoriMisura(1200, 3000));
    EXPECT_TRUE(unit->IsPannelloFuoriMisura(2600, 2700));
    EXPECT_FALSE(unit->IsPannelloFuoriMisura(2400, 2700));
    EXPECT_EQ(COffer::GetMaxAltSeparatore(30), 1500.0);
    EXPECT_EQ(COffer::GetMaxAltSeparatore(2), 3000.0);
    // The largest coil opening of a unit without coils: the branch sizes + 80.
    unit->Base = unit->BASE2 = 1070;
    unit->Alt1 = unit->ALTEZZA2 = 700;
    setOption("DIMINTERNEDABATTERIA", 0);
    EXPECT_EQ(unit->GetMaxCoilSize(), qMakePair(1150, 780));
    // Not assembled: value 8 is 0 whatever the codes.
    EXPECT_EQ(unit->GetLamieraValue8(-2, -1), 0);
    // Removing a section.
    unit->RemoveSezioneAt(0);
    EXPECT_EQ(unit->GetNumSezioni(), 2);
    EXPECT_EQ(unit->GetSezione(0)->m_nTipo, 17);
}

TEST_F(UnitGeometryTest, ProfileDataOfAModuleFor3D)
{
    // The sample has no 3D profile table: the built-in rows by profile offset.
    infoPannelliSezione module;
    unit->m_moduli.append(module);   // its offset -1: the unit's 40
    CModuleInfo r;
    unit->BuildProfili3D(r, 0);
    EXPECT_EQ(r.angolo, QStringLiteral("AC430-2500"));
    EXPECT_EQ(r.tolleranzaL, 60.0);
    EXPECT_EQ(r.offsetProfilo, 40.0);
    EXPECT_EQ(r.valoreUnita, 40.0);
    // Offset 30 with a panel of 40 mm: no built-in row, the record as it was.
    CModuleInfo same;
    unit->m_moduli[0].offsetProfilo = 30;
    unit->SpessorePannelli = 40;
    unit->BuildProfili3D(same, 0);
    EXPECT_TRUE(same.angolo.isEmpty());
    EXPECT_EQ(same.valoreUnita, 0.0);
}

// ---- the sheet part of the example ---------------------------------------------------

namespace {

bool runOn(const QString &path, const QStringList &statements)
{
    bool ok = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("geometry-copy"));
        db.setDatabaseName(path);
        ok = db.open();
        for (const QString &s : statements)
            ok = ok && QSqlQuery(db).exec(qv::sqlFor(db, s));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("geometry-copy"));
    return ok;
}

} // namespace

TEST_F(UnitGeometryTest, SheetPartOfTheExampleGivesItsLengthAndArea)
{
    // A sheet whose fold deduction is 1.5 mm (0.9 mm zinc-magnesium), and a
    // part L 1000, H 500, P1 20, P2 20, two pieces of it.
    QTemporaryDir dir;
    const QString copy = qv::test::copySampleDatabase(QStringLiteral("macchine"), dir.path());
    ASSERT_TRUE(runOn(copy, {QStringLiteral("INSERT INTO INFOLAMIERE (IDINFOLAMIERA, SPESSORE, MATERIALE, CODICE, "
                                            "NOME, VALORE5, PREZZO, DENSITA, FATTOREPESO, VALORE3, PERCENTUALE, "
                                            "VALORE8) VALUES (90, 0.9, 7, 'LAMZM', 'ZM0.9', 0, 1.6, 7.85, 7.07, "
                                            "1.5, 8, 0)"),
                             QStringLiteral("INSERT INTO LAMIERATI (IDLAMIERATO, IDSEZIONE, IDSERIE, CODICE, [ORDER], "
                                            "CAMPO06, CAMPO07, CAMPO08, CAMPO09, CAMPO20, CAMPO21, CAMPO22, CAMPO42, "
                                            "IDMACCHINA) VALUES (9101, 10000, 2, 'EX', 1, '1000', '500', '20', '20', "
                                            "'2', '7', '0.9', '0', 0)")}));
    qv::closeFormulaDatabases();
    g_dsMacchine.Close();
    ASSERT_TRUE(OpenDataSource(copy, g_dsMacchine));
    qv::setFormulaDatabases(g_dsPrezzi.connectionName(), g_dsMacchine.connectionName());
    COffer::ResetProductionTables();

    unit->CalcLamieratiSezione(nullptr, 10000, true, QStringLiteral("EX"));
    ASSERT_EQ(unit->m_lamiere.size(), 1);
    const double area = unit->CalcLamiera(nullptr, -1);
    const CQuotaLamiera &q = unit->m_lamiere.first();
    // 1000 + 20 + 20 - 2 x 1.5; 1037 x 500 x 2 / 10^6.
    EXPECT_DOUBLE_EQ(q.dim1, 1037.0);
    EXPECT_DOUBLE_EQ(q.dim2, 500.0);
    EXPECT_DOUBLE_EQ(q.superficie, 1.037);
    EXPECT_DOUBLE_EQ(area, 1.037);
    COffer::ResetProductionTables();
}

TEST_F(UnitGeometryTest, CountedItemsOfTheUnit)
{
    QTemporaryDir dir;
    const QString copy = qv::test::copySampleDatabase(QStringLiteral("macchine"), dir.path());
    const QString insert = QStringLiteral("INSERT INTO LAMIERATI (IDLAMIERATO, IDSEZIONE, IDSERIE, CODICE, [ORDER], "
                                          "CAMPO06, CAMPO07, CAMPO20, CAMPO21, CAMPO22, CAMPO39, CAMPO42, IDMACCHINA) "
                                          "VALUES ");
    ASSERT_TRUE(runOn(copy, {insert + QStringLiteral(
        // Counted items (kind 1): the section type in the material, the match value in value 0.
        "(9201, 11000, 1, 'ALL16', 1, '0', NULL, '5', '16', NULL, '1', '0', 0),"
        "(9202, 11000, 1, 'MATCH16', 2, '7', NULL, '5', '16', NULL, '2', '0', 0),"
        "(9203, 11000, 1, 'ANY', 3, '0', NULL, '5', '99', NULL, '3', '0', 0),"
        "(9204, 11000, 1, 'NONE24', 4, '0', NULL, '5', '24', NULL, '4', '0', 0),"
        // An item of order 0 before a sheet part of 100 x 100 mm.
        "(9205, 11001, 1, 'STOP', 1, '0', NULL, '2', '16', NULL, '0', '0', 0),"
        "(9206, 11001, 2, 'PART', 2, '100', '100', '1', '1', '1.0', '1', '0', 0)")}));
    qv::closeFormulaDatabases();
    g_dsMacchine.Close();
    ASSERT_TRUE(OpenDataSource(copy, g_dsMacchine));
    qv::setFormulaDatabases(g_dsPrezzi.connectionName(), g_dsMacchine.connectionName());
    COffer::ResetProductionTables();

    CPlenum *matched = addPlenum(800);
    addPlenum(600);
    addJunction();
    renumber();
    matched->m_nMatchLamiera = 7;
    unit->SERIEMAC = 10;
    unit->CalcLamieratiSezione(nullptr, 11000, true, QString());
    ASSERT_EQ(unit->m_lamiere.size(), 4);
    EXPECT_EQ(unit->CalcLamiera(nullptr, -1), 0.0);   // counted items add no area
    // Both plenums; the one whose match field is 7; any section: one; no balancing plenum.
    const double pieces[] = {2, 1, 1, 0};
    const double quantities[] = {2, 1, 0, 0};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(unit->m_lamiere.at(i).Pezzi(), pieces[i]) << i;
        EXPECT_EQ(unit->m_lamiere.at(i).superficie, quantities[i]) << i;
    }

    // Other series: the item keeps its quantity; in unit mode 1 an item of
    // order 0 ends the computation before the sheet part.
    unit->SERIEMAC = 1;
    unit->CalcLamieratiSezione(nullptr, 11001, true, QString());
    ASSERT_EQ(unit->m_lamiere.size(), 2);
    EXPECT_DOUBLE_EQ(unit->CalcLamiera(nullptr, -1), 0.01);
    EXPECT_EQ(unit->m_lamiere.at(0).superficie, 2.0);
    unit->InitUnitDefaults();
    ASSERT_EQ(unit->m_modoUnita, 1);
    unit->m_lamiere[1].superficie = 0;
    EXPECT_EQ(unit->CalcLamiera(nullptr, -1), 0.0);
    EXPECT_EQ(unit->m_lamiere.at(1).superficie, 0.0);
    COffer::ResetProductionTables();
}

TEST_F(UnitGeometryTest, ExtraPrintTemplates)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("EXTRARPT")));
    const auto put = [&dir](const char *name) {
        QFile f(dir.path() + QStringLiteral("/EXTRARPT/") + QLatin1String(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    };
    put("SeparatoreRpt.ogl");
    qv::Settings::instance().setValue(QStringLiteral("Path"), QStringLiteral("ReportPath"), dir.path() + QLatin1Char('/'));
    const QString sep = QStringLiteral("SeparatoreRpt.ogl");

    // No main window: the plain template of the extra folder, else the name.
    EXPECT_EQ(unit->GetExtraReportTemplate(sep, true), QStringLiteral("EXTRARPT\\SeparatoreRpt.ogl"));
    EXPECT_EQ(unit->GetExtraReportTemplate(QStringLiteral("Other.ogl"), false), QStringLiteral("Other.ogl"));
    EXPECT_EQ(unit->GetExtraReportTemplate(QStringLiteral("Other.ogl"), true), QString());
    // Print kind 2: the kind's variant, which must be there when checked.
    unit->m_printKind = 2;
    EXPECT_EQ(unit->GetExtraReportTemplate(sep, false), QStringLiteral("EXTRARPT\\SeparatoreRpt_2.ogl"));
    EXPECT_EQ(unit->GetExtraReportTemplate(sep, true), QString());
    put("SeparatoreRpt_2.ogl");
    EXPECT_EQ(unit->GetExtraReportTemplate(sep, true), QStringLiteral("EXTRARPT\\SeparatoreRpt_2.ogl"));
    unit->m_printKind = 0;

    // The series variant of the active unit's designation comes first.
    COffer::s_activeUnit = [this]() -> const COffer * { return unit.get(); };
    unit->sigla = QStringLiteral("AB-12");
    EXPECT_EQ(unit->GetExtraReportTemplate(sep, true), QStringLiteral("EXTRARPT\\SeparatoreRpt.ogl"));
    put("SeparatoreRpt_AB.ogl");
    EXPECT_EQ(unit->GetExtraReportTemplate(sep, true), QStringLiteral("EXTRARPT\\SeparatoreRpt_AB.ogl"));
    // A main window without an active document: nothing.
    COffer::s_activeUnit = []() -> const COffer * { return nullptr; };
    EXPECT_EQ(unit->GetExtraReportTemplate(sep, false), QString());
    COffer::s_activeUnit = nullptr;
    // A name that is not a plain file name is not looked up.
    EXPECT_EQ(unit->GetExtraReportTemplate(QStringLiteral("../SeparatoreRpt.ogl"), false), QString());
    qv::Settings::instance().remove(QStringLiteral("Path"), QStringLiteral("ReportPath"));
}
