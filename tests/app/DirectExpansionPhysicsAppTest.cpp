// The direct-expansion coil of the Brenvik M template in the running program,
// against physics worked by hand: dry air is cooled sensibly (no condensate,
// the capacity m cp dt of the moist air), an evaporating temperature outside
// what the calculation holds is refused with its reason and leaves no result
// behind, R32 is offered and rated at its published pressure, and a value a
// coil maker does not give is shown as "-" rather than as 0.

#include "EvaporatorFixture.h"

#include <cmath>

namespace {

using qv::test::EvaporatorPageTest;

class DirectExpansionPhysicsTest : public EvaporatorPageTest {
protected:
    void SetUp() override
    {
        EvaporatorPageTest::SetUp();
        startProgram();
        openTemplate();
        openCoilPage();
        designConditions();
    }
    // Moist air by hand: saturation pressure by Magnus (Alduchov-Eskridge),
    // the humidity ratio 0.622 pw / (p - pw), the dry air's density from the
    // ideal gas p_da / (287.055 T).
    static double saturation(double t) { return 610.94 * std::exp(17.625 * t / (t + 243.04)); }
    static double humidityRatio(double t, double rh, double p)
    {
        const double pw = rh / 100.0 * saturation(t);
        return 0.622 * pw / (p - pw);
    }
    static double dryAirKgs(double m3h, double t, double rh, double p)
    {
        const double pw = rh / 100.0 * saturation(t);
        return m3h / 3600.0 * (p - pw) / (287.055 * (t + 273.15));
    }
    static double number(const QString &text) { return text.toDouble(); }
};

// Air at 28 °C / 10 % (dew point about -6 °C) over R410A evaporating at 5 °C,
// 10 °C asked: the coil is rated dry, though the air leaves with less
// enthalpy than saturated air at 5 °C (15.9 against 18.6 kJ/kg). The capacity shown is the sensible heat
// of the moist air, m_da (1006 + 1860 w) (28 - t_out), within 1.5 %; no
// condensate, a sensible ratio of 1.00, and the outlet keeps the inlet's
// humidity ratio (its relative humidity rises with the cooling).
TEST_F(DirectExpansionPhysicsTest, DryAirIsRatedSensiblyOnThePage)
{
    type(1011, QStringLiteral("10"));
    type(1010, QStringLiteral("10"));
    calculate();
    ASSERT_TRUE(coilSaidNothing()) << boxes().toStdString();
    ASSERT_GT(coil->Ranghi, 0);
    EXPECT_TRUE(coil->IsCalcolata());
    EXPECT_LE(RoundToDecimals(coil->Tgout, 2), 10.0);
    EXPECT_GT(coil->Tgout, 5.0);
    EXPECT_EQ(coil->CondensaED, 0.0);
    EXPECT_EQ(shown(1069), QStringLiteral("1.00"));

    const double p = unit().ATMPRESSSTD;
    const double w = humidityRatio(28.0, 10.0, p);
    const double kw = dryAirKgs(6000.0, 28.0, 10.0, p) * (1006.0 + 1860.0 * w) * (28.0 - coil->Tgout) / 1000.0;
    EXPECT_NEAR(number(shown(1068)), kw, kw * 0.015);
    EXPECT_NEAR(number(shown(1067)), kw * 860.0, kw * 860.0 * 0.015);
    // The outlet's relative humidity at the inlet's humidity ratio.
    const double pw = w * p / (0.622 + w);
    const double rhOut = 100.0 * pw / saturation(coil->Tgout);
    EXPECT_NEAR(number(shown(1144)), rhOut, 0.5);
    EXPECT_NEAR(number(shown(1052)), coil->Tgout, 0.051);
}

// Evaporating at -60 °C, below the -40 °C the calculation holds in: refused
// with the range named; the coil rated before keeps nothing of its result,
// neither in the section nor on the page.
TEST_F(DirectExpansionPhysicsTest, AnEvaporatingTemperatureOutOfRangeIsRefusedWithItsReason)
{
    calculate();
    ASSERT_GT(coil->Ranghi, 0) << boxes().toStdString();
    ASSERT_GT(coil->Potenza, 0.0);

    type(1012, QStringLiteral("-60"));
    calculate();
    ASSERT_EQ(m_boxes.texts().size(), 1) << boxes().toStdString();
    const QString said = m_boxes.texts().first();
    EXPECT_TRUE(said.startsWith(InterfaceLanguage().GetText(47541).section(QStringLiteral("(V1)"), 0, 0))) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("-40"))) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("25"))) << said.toStdString();
    EXPECT_EQ(coil->Ranghi, 0);
    EXPECT_FALSE(coil->IsCalcolata());
    EXPECT_EQ(coil->Potenza, 0.0);
    EXPECT_EQ(coil->Tgout, 0.0);
    EXPECT_EQ(coil->PORTATALIQKG, 0.0);
    EXPECT_EQ(coil->CondensaED, 0.0);
    EXPECT_TRUE(coil->DescrizioneBatteria.isEmpty());
    for (int id : {1067, 1068, 1052, 1144, 1069, 1108, 1109, 1162, 1075})
        EXPECT_EQ(shown(id), QStringLiteral("-")) << id;
    EXPECT_TRUE(shown(1046).isEmpty());

    // Back in range, the coil is rated again.
    type(1012, QStringLiteral("5"));
    calculate();
    EXPECT_TRUE(coilSaidNothing()) << boxes().toStdString();
    EXPECT_GT(coil->Ranghi, 0);
}

// R32 is on the refrigerant list and rated: its evaporating pressure at 5 °C
// the published 9.51 bar within 2 %, its condensing pressure at 45 °C the
// published 27.9 bar within 2 %, and its refrigerant flow a third less than
// R410A's for the same duty (latent heat 311 against 216 kJ/kg at 5 °C).
TEST_F(DirectExpansionPhysicsTest, R32IsOfferedAndRated)
{
    calculate();
    ASSERT_GT(coil->Ranghi, 0) << boxes().toStdString();
    const double r410aKgPerKw = coil->PORTATALIQKG / (coil->Potenza / 860.0);

    choose(1044, 32);
    EXPECT_EQ(page->Combo(1044)->currentText(), QStringLiteral("R32"));
    calculate();
    ASSERT_TRUE(coilSaidNothing()) << boxes().toStdString();
    ASSERT_GT(coil->Ranghi, 0);
    EXPECT_EQ(coil->TipoLiq, 32);
    EXPECT_EQ(coil->NomeFluido, QStringLiteral("R32"));
    EXPECT_NEAR(coil->PresEvap, 9.51, 9.51 * 0.02);
    EXPECT_NEAR(coil->PresCond, 27.9, 27.9 * 0.02);
    const double r32KgPerKw = coil->PORTATALIQKG / (coil->Potenza / 860.0);
    EXPECT_LT(r32KgPerKw, 0.75 * r410aKgPerKw);
    EXPECT_GT(r32KgPerKw, 0.60 * r410aKgPerKw);
}

} // namespace
