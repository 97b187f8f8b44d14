// The unit's treatment conditions and the air they bring to the coils: the
// reset of a new unit, the outdoor air mixed with the recirculated air where
// the unit recirculates (a mixing box or a heat recovery), the outdoor air
// alone elsewhere, and values out of range refused without touching the
// state.

#include "KindsFixture.h"

#include "calc/Gas.h"
#include "offer/OfferDb.h"
#include "offer/UnitTreatment.h"

#include <cmath>
#include <limits>

namespace {

using kindstest::KindsTest;

class UnitTreatmentTest : public KindsTest {};

TEST_F(UnitTreatmentTest, TheResetGivesTheDesignConditionsOfANewUnitAndTheirCoilAir)
{
    unit->Portata = 4000;
    unit->VERIFICAPOST = unit->VERIFICAFREDDA = 1;
    unit->TEMPPOST = 30;
    unit->POTPOST = 12;
    unit->InitTrattamenti();
    EXPECT_EQ(unit->CALCOLATRATTAMENTI, 1);
    EXPECT_EQ(unit->CALCOLOREC, 1);
    EXPECT_EQ(unit->CALCOLOPOST, 1);
    EXPECT_EQ(unit->VERIFICAPOST, 0);
    EXPECT_EQ(unit->VERIFICAFREDDA, 0);
    EXPECT_EQ(unit->TEMPPOST, 0.0);
    EXPECT_EQ(unit->POTPOST, 0.0);
    EXPECT_EQ(unit->TLINFREDDAVER, 45.0);
    const double expected[][3] = {
        {unit->TEMPINVESTERNA, unit->UMINVESTERNA, unit->PORTINVESTERNA},
        {unit->TEMPINVRICIR, unit->UMINVRICIR, unit->PORTINVRICIR},
        {unit->TEMPESTESTERNA, unit->UMESTESTERNA, unit->PORTESTESTERNA},
        {unit->TEMPESTRICIR, unit->UMESTRICIR, unit->PORTESTRICIR},
    };
    const double table[][3] = {{-5, 80, 4000}, {20, 50, 0}, {32, 50, 4000}, {26, 50, 0}};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 3; ++j)
            EXPECT_EQ(expected[i][j], table[i][j]) << i << ' ' << j;
    // No recirculation: the coils get the outdoor air.
    EXPECT_EQ(unit->TempIngressoInv, -5.0);
    EXPECT_EQ(unit->UmIngressoInv, 80.0);
    EXPECT_EQ(unit->TempIngressoEst, 32.0);
    EXPECT_EQ(unit->UmIngressoEst, 50.0);

    // The stored row's reset is the same table, with the liquid of both checks.
    qv::TreatmentConditions t;
    t.TEMPPOST2 = 7;
    qv::ResetTreatmentConditions(t, 4000);
    EXPECT_EQ(t.CALCOLATRATTAMENTI, 1);
    EXPECT_EQ(t.PORTINVESTERNA, 4000.0);
    EXPECT_EQ(t.PORTESTRICIR, 0.0);
    EXPECT_EQ(t.TLINCALDAVER, 45.0);
    EXPECT_EQ(t.TEMPPOST2, 0.0);
    EXPECT_EQ(t.CALCOLOPOST2, 0);
}

// Three parts of outdoor air to one of recirculated air, by hand: humidity
// ratio and enthalpy h = 1.006 t + x (2501 + 1.86 t) are the flow-weighted
// means of the two streams.
TEST_F(UnitTreatmentTest, AUnitWithAMixingBoxMixesItsAirByTheFlows)
{
    add<CBaseSect>(8);
    renumber();
    unit->InitTrattamenti();
    unit->PORTINVESTERNA = 3000;
    unit->PORTINVRICIR = 1000;
    unit->PORTESTESTERNA = 3000;
    unit->PORTESTRICIR = 1000;
    ASSERT_TRUE(qv::UpdateCoilInletAir(*unit));
    CGas air;
    const auto mix = [&](double t1, double rh1, double t2, double rh2, double &t, double &x) {
        const double x1 = air.GetHumidityRatio(t1, rh1, 1.01325, false) / 1000.0;
        const double x2 = air.GetHumidityRatio(t2, rh2, 1.01325, false) / 1000.0;
        // 3,000 and 1,000 m3/h as dry-air masses, each at its own density.
        const double m1 = 3000 * air.GetDensity(t1, rh1, 1.01325) / (1 + x1);
        const double m2 = 1000 * air.GetDensity(t2, rh2, 1.01325) / (1 + x2);
        x = (m1 * x1 + m2 * x2) / (m1 + m2);
        const auto h = [](double tt, double w) { return 1.006 * tt + w * (2501.0 + 1.86 * tt); };
        const double hm = (m1 * h(t1, x1) + m2 * h(t2, x2)) / (m1 + m2);
        t = (hm - 2501.0 * x) / (1.006 + 1.86 * x);
    };
    double tw = 0, xw = 0, ts = 0, xs = 0;
    mix(-5, 80, 20, 50, tw, xw);
    mix(32, 50, 26, 50, ts, xs);
    EXPECT_NEAR(unit->TempIngressoInv, tw, 0.006);
    EXPECT_NEAR(unit->TempIngressoEst, ts, 0.006);
    EXPECT_NEAR(air.GetHumidityRatio(unit->TempIngressoInv, unit->UmIngressoInv, 1.01325, false) / 1000.0, xw, 3e-5);
    EXPECT_NEAR(air.GetHumidityRatio(unit->TempIngressoEst, unit->UmIngressoEst, 1.01325, false) / 1000.0, xs, 3e-5);
    EXPECT_GT(unit->TempIngressoInv, 0.5);   // about 0.8 °C: warmer than the outdoor air
    EXPECT_LT(unit->TempIngressoInv, 2.0);
}

// Only a unit that recirculates mixes: another one's recirculated flow (the
// treatments tab gives the return flow there) never reaches its coils.
TEST_F(UnitTreatmentTest, AUnitWithoutMixingBoxOrRecoveryTakesTheOutdoorAir)
{
    add<CBaseSect>(16);
    renumber();
    unit->InitTrattamenti();
    unit->PORTINVRICIR = unit->PORTESTRICIR = 3000;
    ASSERT_TRUE(qv::UpdateCoilInletAir(*unit));
    EXPECT_EQ(unit->TempIngressoInv, -5.0);
    EXPECT_EQ(unit->UmIngressoInv, 80.0);
    EXPECT_EQ(unit->TempIngressoEst, 32.0);
}

TEST_F(UnitTreatmentTest, ValuesOutOfRangeLeaveTheCoilAirAsItWas)
{
    add<CBaseSect>(8);
    renumber();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        const char *what;
        double COffer::*field;
        double value;
    } cases[] = {
        {"winter temperature not a number", &COffer::TEMPINVESTERNA, nan},
        {"summer temperature infinite", &COffer::TEMPESTRICIR, inf},
        {"humidity above 100 %", &COffer::UMINVRICIR, 120},
        {"negative humidity", &COffer::UMESTESTERNA, -1},
        {"negative flow", &COffer::PORTINVRICIR, -100},
        {"below absolute zero", &COffer::TEMPESTESTERNA, -300},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        unit->InitTrattamenti();
        unit->PORTINVRICIR = unit->PORTESTRICIR = 1000;
        ASSERT_TRUE(qv::UpdateCoilInletAir(*unit));
        const double before[] = {unit->TempIngressoInv, unit->UmIngressoInv, unit->TempIngressoEst,
                                 unit->UmIngressoEst};
        (*unit).*c.field = c.value;
        EXPECT_FALSE(qv::UpdateCoilInletAir(*unit));
        const double after[] = {unit->TempIngressoInv, unit->UmIngressoInv, unit->TempIngressoEst,
                                unit->UmIngressoEst};
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(after[i], before[i]) << i;
            EXPECT_TRUE(std::isfinite(after[i])) << i;
        }
    }
    // A recirculating unit without any flow has no air to mix.
    unit->InitTrattamenti();
    unit->PORTINVESTERNA = unit->PORTINVRICIR = 0;
    EXPECT_FALSE(qv::UpdateCoilInletAir(*unit));
}

} // namespace
