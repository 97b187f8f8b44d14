// The run-around pair calculated by HCCOILS with the coil makers' library of
// the installation, on the two coils of a unit (the supply coil, role 0, and
// the exhaust coil, role 1): the input record both coils make, both sections
// holding the same pair, air and glycol carrying the same heat, the
// efficiencies of both sides and of the pair taken from the shown
// temperatures, a cooling coil without a partner described on the extract
// side, and the library's complaints kept as the section's warning.

#include "kinds/KindsFixture.h"

#include "calc/Gas.h"
#include "core/Language.h"
#include "sections/coils/BatteriaRecuperoSect.h"
#include "sections/coils/CoilMakersLibrary.h"
#include "sections/coils/RunAroundHcCoils.h"

#include "CoilEngine.h"

#include <cmath>

using namespace kindstest;

namespace {

class RunAroundHcCoilsTest : public KindsTest {
protected:
    void SetUp() override
    {
        KindsTest::SetUp();
        ASSERT_GT(AddStandardValues(QSqlDatabase::database(g_dsMacchine.connectionName())), 0);
        unit->Portata = unit->Portatarip = 5000;
        unit->Alt1 = unit->Alt1Rip = unit->ALTEZZA2 = 690;
        unit->Base1 = unit->Base1Rip = 1100;
        unit->Base = 1200;
        unit->Altezza = 750;
        unit->m_bNuovaOfferta = false;
        unit->m_bNuovaUnita = false;
        supply = add<CBatteriaRecuperoSect>(29);
        exhaust = add<CBatteriaRecuperoSect>(29);
        renumber();
        exhaust->m_bRipresa = 1;
        for (CBatteriaRecuperoSect *s : {supply, exhaust}) {
            s->CalcLunghezza(7);
            s->COSTRUTTORE = 9;
            s->TipoBatt = 3;              // 5/8 inch
            s->PassoAlette = 8;           // fins per inch
            s->TipoAletta = 0;
            s->DatoAletta = 1 << 16;      // aluminium fins
            s->PercGlicole = 20.0;
            s->TipoGlic = 1;              // ethylene glycol
            s->Ranghi = 8;
            s->NCMANDATA = 0;
            s->DIMCOLLMAN = 2;
        }
        supply->TipoRecupero = 0;
        supply->Tgin = -5.0;
        supply->Umgin = 80.0;
        exhaust->TipoRecupero = 1;
        exhaust->Tgin = 20.0;
        exhaust->Umgin = 50.0;
    }
    void TearDown() override
    {
        qv::ResetCoilMakers();
        KindsTest::TearDown();
    }
    CBatteriaRecuperoSect *supply = nullptr, *exhaust = nullptr;
};

double airHeat(double flowM3h, double tIn, double rhIn, double tOut, double rhOut)
{
    using namespace qvcoil;
    const double p = 101325.0;
    const double wIn = HumidityRatio(tIn, rhIn, p), wOut = HumidityRatio(tOut, rhOut, p);
    const double rho = p / (287.055 * (tIn + 273.15)) * (1 + wIn) / (1 + 1.6078 * wIn);
    return flowM3h / 3600.0 * rho / (1 + wIn) * std::fabs(Enthalpy(tOut, wOut) - Enthalpy(tIn, wIn));
}

} // namespace

TEST_F(RunAroundHcCoilsTest, BothSectionsHoldTheSamePairAndTheHeatBalances)
{
    // Whatever an earlier calculation left, the pair's efficiency is this one's.
    supply->EfficienzaCoppia = exhaust->EfficienzaCoppia = 0.99;
    ASSERT_TRUE(qv::CalculateRunAroundHcCoils(*supply, exhaust)) << supply->AvvisoPagina.toStdString();
    for (CBatteriaRecuperoSect *s : {supply, exhaust}) {
        EXPECT_TRUE(s->IsCalcolata()) << s->TipoRecupero;
        EXPECT_GT(s->PrezzoBatteria, 0.0);
        EXPECT_EQ(s->Ranghi, 8);
        EXPECT_TRUE(s->DescrizioneBatteria.startsWith(QStringLiteral("HC16-8R-")));
        EXPECT_EQ(s->Collin, QStringLiteral("1\""));
    }
    // The same pair seen from both sides.
    EXPECT_DOUBLE_EQ(supply->Potenza, exhaust->Potenza);
    EXPECT_DOUBLE_EQ(supply->PortataLiq, exhaust->PortataLiq);
    EXPECT_DOUBLE_EQ(supply->Tgout, exhaust->TgoutRec);
    EXPECT_DOUBLE_EQ(exhaust->Tgout, supply->TgoutRec);
    EXPECT_EQ(supply->CodiceRec, exhaust->DescrizioneBatteria);
    EXPECT_EQ(exhaust->CodiceRec, supply->DescrizioneBatteria);
    EXPECT_EQ(supply->NCRIPRESA, exhaust->NCircuiti);
    EXPECT_DOUBLE_EQ(supply->UmgoutRec, exhaust->Umgout);
    EXPECT_DOUBLE_EQ(exhaust->UmgoutRec, supply->Umgout);
    EXPECT_DOUBLE_EQ(supply->RappST, 1.0);
    EXPECT_GT(exhaust->RappST, 0.0);
    EXPECT_LE(exhaust->RappST, 1.0);
    EXPECT_DOUBLE_EQ(exhaust->Tgin, 20.0);
    // Supply air, extract air and glycol carry the same heat within 1 %.
    const double q = supply->Potenza / 860.0 * 1000.0;
    EXPECT_NEAR(airHeat(supply->PORT, -5.0, 80.0, supply->Tgout, supply->Umgout), q, 0.01 * q);
    EXPECT_NEAR(airHeat(exhaust->PORT, 20.0, 50.0, exhaust->Tgout, exhaust->Umgout), q, 0.01 * q);
    const auto glycol = qvcoil::LiquidProps(qvcoil::LiquidEthyleneGlycol, 20.0, 0.5 * (supply->Tlin + supply->Tlout));
    EXPECT_NEAR(supply->PortataLiq / 3.6e6 * glycol.rho * glycol.cp * (supply->Tlin - supply->Tlout), q, 0.01 * q);
    // Both sides' efficiencies and the pair's (the one the Ecodesign check
    // reads) are the ratios of the temperatures, in both sections.
    const double supplyRatio = (supply->Tgout + 5.0) / 25.0, exhaustRatio = (20.0 - exhaust->Tgout) / 25.0;
    for (CBatteriaRecuperoSect *s : {supply, exhaust}) {
        EXPECT_NEAR(s->EfficienzaLatoRisc, supplyRatio, 1e-9);
        EXPECT_NEAR(s->EfficienzaLatoRaffr, exhaustRatio, 1e-9);
        EXPECT_NEAR(s->GetEfficienzaTermica(), supplyRatio * 100.0, 1e-6);
    }
    EXPECT_EQ(unit->IsBidirectionalUnit(), 1);
}

TEST_F(RunAroundHcCoilsTest, TheInputRecordOfBothCoils)
{
    double in[100];
    supply->PercGlicole = 0;
    supply->TipoGlic = 3;
    supply->DIMCOLLMAN = 0;
    supply->NCMANDATA = 12;
    exhaust->NCMANDATA = 14;
    exhaust->TipoBatt = 2;
    qv::BuildRunAroundHcCoilsRecord(*supply, exhaust, in);
    EXPECT_DOUBLE_EQ(in[0], 5.0);
    EXPECT_DOUBLE_EQ(in[10], 3.0);   // no glycol: water, whatever the list says
    EXPECT_DOUBLE_EQ(in[31], 1.0);
    EXPECT_DOUBLE_EQ(in[48], 3.0);
    EXPECT_DOUBLE_EQ(in[1], 2.0);
    EXPECT_DOUBLE_EQ(in[54], 1.0);
    EXPECT_DOUBLE_EQ(in[4], -5.0);
    EXPECT_DOUBLE_EQ(in[40], 20.0);
    EXPECT_DOUBLE_EQ(in[41], 50.0);
    EXPECT_DOUBLE_EQ(in[42], 80.0);
    EXPECT_DOUBLE_EQ(in[22], 12.0);
    EXPECT_DOUBLE_EQ(in[57], 14.0);
    EXPECT_DOUBLE_EQ(in[9], 8.0);
    EXPECT_DOUBLE_EQ(in[11], 1.0);
    // The flows at 1.204 kg/m³ over the inlet density, m³/s.
    EXPECT_NEAR(in[2], supply->PORT / 3600.0 * 1.204 / CGas().GetDensity(-5.0, 80.0, 1.013), 1e-12);
    // The crosswise copies.
    EXPECT_EQ(supply->NCRIPRESA, 14);
    EXPECT_EQ(exhaust->NCRIPRESA, 12);
    EXPECT_EQ(exhaust->DIMCOLLRIP, 0);
    supply->PercGlicole = 30;
    qv::BuildRunAroundHcCoilsRecord(*supply, exhaust, in);
    EXPECT_DOUBLE_EQ(in[10], 2.0);
    EXPECT_DOUBLE_EQ(in[12], 30.0);

    // With the section's Fuoritutto the casing gives the finned sizes; a
    // coil without a partner takes its own for the other coil.
    supply->DIMFT = 1;
    qv::BuildRunAroundHcCoilsRecord(*supply, nullptr, in);
    const double panel = unit->GetPanelThicknessFor(supply);
    const double allowance = unit->GetCoilCasingAllowance(supply, supply->m_nPosizione);
    EXPECT_DOUBLE_EQ(in[23], std::floor((unit->GetOuterBaseAt(supply->m_nPosizione) - panel) / 10) * 10);
    EXPECT_DOUBLE_EQ(in[21], std::floor((unit->GetOuterAltezzaAt(supply->m_nPosizione) - allowance) / 5) * 5);
    EXPECT_DOUBLE_EQ(in[52], in[21]);
    EXPECT_DOUBLE_EQ(in[53], in[23]);
    EXPECT_EQ(supply->NBatt, 1);
}

// The library's answer as the section keeps it: 1.2345 kW is 1062 kcal/h,
// a price in dollars at the rate of currency 14, -99 a success.
TEST_F(RunAroundHcCoilsTest, TheAnswerAsTheSectionsKeepIt)
{
    ASSERT_TRUE(qv::CalculateRunAroundHcCoils(*supply, exhaust));
    const double price = supply->PrezzoBatteria;
    auto &lib = qv::CoilMakers();
    const auto real = lib.hccoilsPair;
    lib.hccoilsPair = [real](const double *in, qv::HCCOILSPAIRRESULT &out) {
        real(in, out);
        out.Set(10, 1.2345);
        return -99;
    };
    ASSERT_TRUE(qv::CalculateRunAroundHcCoils(*supply, exhaust));
    EXPECT_DOUBLE_EQ(supply->Potenza, 1062.0);
    EXPECT_DOUBLE_EQ(exhaust->Potenza, 1062.0);
    EXPECT_DOUBLE_EQ(supply->PrezzoBatteria, price);
    lib.hccoilsPair = [real](const double *in, qv::HCCOILSPAIRRESULT &out) {
        real(in, out);
        out.Set(36, 0.0);
        return 1;
    };
    ASSERT_TRUE(qv::CalculateRunAroundHcCoils(*supply, exhaust));
    EXPECT_DOUBLE_EQ(supply->PrezzoBatteria, 0.0);
    EXPECT_FALSE(supply->IsCalcolata());
}

// A refusal is the section's warning: the quantity and its limits (the
// header size by its own text); both sections are no longer calculated.
TEST_F(RunAroundHcCoilsTest, RefusalsBecomeTheWarning)
{
    ASSERT_TRUE(qv::CalculateRunAroundHcCoils(*supply, exhaust));
    supply->PassoAlette = 3;
    EXPECT_FALSE(qv::CalculateRunAroundHcCoils(*supply, exhaust));
    EXPECT_EQ(supply->AvvisoPagina, QStringLiteral("FinsPerInch (4.00 - 12.00)"));
    EXPECT_FALSE(supply->IsCalcolata());
    EXPECT_FALSE(exhaust->IsCalcolata());
    supply->PassoAlette = 8;
    supply->DIMCOLLMAN = 11;
    EXPECT_FALSE(qv::CalculateRunAroundHcCoils(*supply, exhaust));
    const QString header = InterfaceLanguage().GetText(49160);
    ASSERT_FALSE(header.isEmpty());
    EXPECT_EQ(supply->AvvisoPagina, header + QStringLiteral(" (1.00 - 9.00)"));
    qv::CoilMakers().hccoilsPair = nullptr;
    supply->DIMCOLLMAN = 2;
    EXPECT_FALSE(qv::CalculateRunAroundHcCoils(*supply, exhaust));
    EXPECT_FALSE(supply->AvvisoPagina.isEmpty());
}

// A cooling coil without a partner is the extract-side coil of the pair: its
// own results are the extract coil's, its copy holds the supply coil.
TEST_F(RunAroundHcCoilsTest, ACoolingCoilWithoutPartnerIsTheExtractCoil)
{
    unit->RemoveSezioneAt(int(unit->Sezioni().indexOf(supply)));
    supply = nullptr;
    renumber();
    ASSERT_EQ(exhaust->FindPartner(), nullptr);
    exhaust->TginRec = -5.0;
    exhaust->UmginRec = 80.0;
    exhaust->PortataRec = exhaust->PORT;
    exhaust->BaseRec = exhaust->BASE;
    exhaust->AltezzaRec = exhaust->ALT;
    exhaust->RanghiRec = 6;
    exhaust->PassoAletteRec = 8;
    exhaust->TipoBattRec = 3;
    exhaust->DatoAlettaRec = 1 << 16;
    double in[100];
    qv::BuildRunAroundHcCoilsRecord(*exhaust, nullptr, in);
    EXPECT_DOUBLE_EQ(in[40], 20.0);
    EXPECT_DOUBLE_EQ(in[41], 50.0);
    EXPECT_DOUBLE_EQ(in[60], 8.0);
    EXPECT_DOUBLE_EQ(in[4], -5.0);
    EXPECT_DOUBLE_EQ(in[30], 6.0);
    ASSERT_TRUE(qv::CalculateRunAroundHcCoils(*exhaust, nullptr)) << exhaust->AvvisoPagina.toStdString();
    EXPECT_DOUBLE_EQ(exhaust->Tgin, 20.0);
    EXPECT_LT(exhaust->Tgout, 20.0);
    EXPECT_EQ(exhaust->Ranghi, 8);
    EXPECT_EQ(exhaust->RanghiRec, 6);
    EXPECT_GT(exhaust->TgoutRec, -5.0);
    EXPECT_GT(exhaust->UmgoutRec, 0.0);
    EXPECT_GT(exhaust->DpLiqRec, 0.0);
    EXPECT_LT(exhaust->Tlin, exhaust->Tlout);   // the liquid warms in the extract coil
    EXPECT_NEAR(exhaust->EfficienzaLatoRaffr, (20.0 - exhaust->Tgout) / 25.0, 1e-9);
    EXPECT_NEAR(exhaust->GetEfficienzaTermica(), (exhaust->TgoutRec + 5.0) / 25.0 * 100.0, 1e-6);
    EXPECT_TRUE(exhaust->IsCalcolata());
}
