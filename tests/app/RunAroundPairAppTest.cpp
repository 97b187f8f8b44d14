// The run-around pair calculated by TPS-IMP with the coil makers' library of
// the installation, on two coils of a sample unit (the supply coil, role 0,
// and the exhaust coil, role 1): both sections hold the same pair, air and
// liquid carry the same heat, the efficiency is that of the shown
// temperatures, and the pair stays calculated only while the unit and its
// outlets allow it.

#include "kinds/KindsFixture.h"

#include "sections/coils/BatteriaRecuperoSect.h"
#include "sections/coils/CoilMakersLibrary.h"
#include "sections/coils/RunAroundCalc.h"

#include "CoilEngine.h"

#include <cmath>

using namespace kindstest;

namespace {

class RunAroundPairAppTest : public KindsTest {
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
            s->COSTRUTTORE = 6;
            s->TipoBatt = 2;
            s->PassoAlette = 2.5;
            s->PercGlicole = 20.0;
            s->TipoGlic = 0;
            s->EFFMIN = 35.0;
        }
        // As the page's role list leaves them: outdoor air on the supply
        // coil, extract air on the exhaust coil.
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
    bool calculate()
    {
        int code = 0;
        const bool ok = qv::CalculateRunAroundTps(*supply, exhaust, code);
        EXPECT_EQ(code, 0);
        return ok;
    }
    CBatteriaRecuperoSect *supply = nullptr, *exhaust = nullptr;
};

double airHeat(double flowM3h, double tIn, double rhIn, double tOut, double rhOut)
{
    using namespace qvcoil;
    const double p = 101325.0;
    const double wIn = HumidityRatio(tIn, rhIn, p), wOut = HumidityRatio(tOut, rhOut, p);
    const double rho = p / (287.055 * (tIn + 273.15)) * (1 + wIn) / (1 + 1.6078 * wIn);
    const double dryKgs = flowM3h / 3600.0 * rho / (1 + wIn);
    return dryKgs * std::fabs(Enthalpy(tOut, wOut) - Enthalpy(tIn, wIn));
}

} // namespace

TEST_F(RunAroundPairAppTest, BothSectionsHoldTheSamePairAndTheHeatBalances)
{
    ASSERT_TRUE(calculate());
    for (CBatteriaRecuperoSect *s : {supply, exhaust}) {
        EXPECT_TRUE(s->IsCalcolata()) << s->TipoRecupero;
        EXPECT_GT(s->PrezzoBatteria, 0.0);
        EXPECT_GT(s->Ranghi, 0);
        EXPECT_FALSE(s->DescrizioneBatteria.isEmpty());
    }
    // The same pair seen from both sides.
    EXPECT_DOUBLE_EQ(supply->EfficienzaCoppia, exhaust->EfficienzaCoppia);
    EXPECT_DOUBLE_EQ(supply->Potenza, exhaust->Potenza);
    EXPECT_DOUBLE_EQ(supply->PortataLiq, exhaust->PortataLiq);
    EXPECT_DOUBLE_EQ(supply->Tgout, exhaust->TgoutRec);
    EXPECT_DOUBLE_EQ(exhaust->Tgout, supply->TgoutRec);
    EXPECT_EQ(supply->CodiceRec, exhaust->DescrizioneBatteria);
    EXPECT_EQ(exhaust->CodiceRec, supply->DescrizioneBatteria);
    EXPECT_EQ(supply->Ranghi, exhaust->RanghiRec);
    // The supply air warms, the extract air cools, the liquid in between.
    EXPECT_GT(supply->Tgout, -5.0);
    EXPECT_LT(exhaust->Tgout, 20.0);
    EXPECT_GT(supply->Tlin, supply->Tlout);
    EXPECT_LT(exhaust->Tlin, exhaust->Tlout);
    // Supply air, extract air and glycol carry the same heat within 1 %.
    const double q = supply->Potenza / 860.0 * 1000.0;
    const double qSupply = airHeat(supply->PORT, -5.0, 80.0, supply->Tgout, supply->Umgout);
    const double qExhaust = airHeat(exhaust->PORT, 20.0, 50.0, exhaust->Tgout, exhaust->Umgout);
    const double tMid = 7.5;
    const auto glycol = qvcoil::LiquidProps(qvcoil::LiquidEthyleneGlycol, 20.0, tMid);
    const double qLiquid = supply->PortataLiq / 3600.0 / 1000.0 * glycol.rho * glycol.cp * (supply->Tlin - supply->Tlout);
    EXPECT_NEAR(qSupply, q, 0.01 * q);
    EXPECT_NEAR(qExhaust, q, 0.01 * q);
    EXPECT_NEAR(qLiquid, q, 0.01 * q);
    // The efficiency the Ecodesign check reads is the ratio of the temperatures.
    const double ratio = (supply->Tgout + 5.0) / (20.0 + 5.0);
    EXPECT_NEAR(supply->GetEfficienzaTermica() / 100.0, ratio, 0.005);
    EXPECT_GE(supply->GetEfficienzaTermica(), 35.0);
    // The unit counts the pair as its recovery.
    EXPECT_EQ(unit->IsBidirectionalUnit(), 1);
}

TEST_F(RunAroundPairAppTest, TheRecordsFollowTheMinimumEfficiency)
{
    double common[100], heating[100], cooling[100];
    supply->EFFMIN = 60;
    qv::BuildRunAroundTpsRecords(*supply, exhaust, common, heating, cooling);
    EXPECT_DOUBLE_EQ(common[4], 60.0);
    for (const double *rec : {heating, cooling}) {
        EXPECT_DOUBLE_EQ(rec[31], -999.0);
        EXPECT_DOUBLE_EQ(rec[32], -999.0);
        EXPECT_DOUBLE_EQ(rec[6], 99999.0);
    }
    EXPECT_DOUBLE_EQ(heating[0], 1.0);
    EXPECT_DOUBLE_EQ(heating[3], -5.0);
    EXPECT_DOUBLE_EQ(cooling[0], 4.0);
    EXPECT_DOUBLE_EQ(cooling[3], 20.0);
    // Manual: the rows and circuits given, the pressure drop limit.
    supply->EFFMIN = 0;
    supply->Ranghi = 6;
    supply->NCMANDATA = 8;
    supply->CIRCUITIDPMAX = 40;
    qv::BuildRunAroundTpsRecords(*supply, exhaust, common, heating, cooling);
    EXPECT_DOUBLE_EQ(heating[31], 6.0);
    EXPECT_DOUBLE_EQ(heating[32], 8.0);
    EXPECT_DOUBLE_EQ(heating[6], 40.0);
    // The exhaust coil as the own coil: it goes into the cooling record.
    qv::BuildRunAroundTpsRecords(*exhaust, supply, common, heating, cooling);
    EXPECT_DOUBLE_EQ(cooling[3], 20.0);
    EXPECT_DOUBLE_EQ(heating[3], -5.0);
}

// Calculated only with both outlets within the type's limits (65 °C in the
// sample), never for a section that is no recovery, and no longer after the
// unit's altitude changed.
TEST_F(RunAroundPairAppTest, CalculatedStateFollowsOutletsRoleAndAltitude)
{
    ASSERT_TRUE(calculate());
    ASSERT_TRUE(supply->IsCalcolata());
    double tmin = 0, tmax = 0;
    CBatteriaRecuperoSect::TemperatureLimits(tmin, tmax);
    ASSERT_DOUBLE_EQ(tmax, 65.0);
    const double kept = supply->Tgout;
    supply->Tgout = tmax;
    supply->SetModified(false);
    EXPECT_TRUE(supply->IsCalcolata());
    EXPECT_FALSE(supply->IsModified());
    supply->Tgout = tmax + 0.01;
    EXPECT_FALSE(supply->IsCalcolata());
    EXPECT_FALSE(supply->CoppiaCalcolata);
    EXPECT_TRUE(supply->IsModified());
    supply->Tgout = kept;
    EXPECT_FALSE(supply->IsCalcolata());   // until calculated again

    ASSERT_TRUE(calculate());
    exhaust->TipoRecupero = 2;
    EXPECT_FALSE(exhaust->IsCalcolata());
    exhaust->TipoRecupero = 1;
    EXPECT_TRUE(exhaust->IsCalcolata());

    unit->ALTITUDINE = unit->m_altitudineCalc + 500.0;
    supply->CalcLunghezza(7);
    EXPECT_FALSE(supply->IsCalcolata());
}

// A stored choice the new calculation no longer offers gives way to the
// default solution instead of failing the calculation.
TEST_F(RunAroundPairAppTest, AStaleChoiceTakesTheDefaultSolution)
{
    supply->SELPOS = 99;
    ASSERT_TRUE(calculate());
    EXPECT_GE(supply->CandidatoTps, 1);
    EXPECT_LE(supply->CandidatoTps, supply->NumCandidatiTps);
    EXPECT_TRUE(supply->IsCalcolata());
}

TEST_F(RunAroundPairAppTest, NoPairReachesTheEfficiencyOrTheLibraryIsMissing)
{
    supply->EFFMIN = 99.0;
    int code = 0;
    EXPECT_FALSE(qv::CalculateRunAroundTps(*supply, exhaust, code));
    EXPECT_EQ(code, 6);
    EXPECT_FALSE(supply->IsCalcolata());
    EXPECT_FALSE(exhaust->IsCalcolata());
    supply->EFFMIN = 35.0;
    qv::CoilMakers().tpsCalculateTW = nullptr;
    EXPECT_FALSE(qv::CalculateRunAroundTps(*supply, exhaust, code));
    EXPECT_EQ(code, qv::kLibraryMissing);
}
