// The built-in fan series read from the sample machines database: the
// FERRARI law-mode model against hand-worked duty points, the series'
// accessors, the negative result codes, and the table-mode ZIEHL ABEGG
// series with their voltage-variant duty check.

#include "SampleMasterData.h"
#include "sections/fans/VentolaCentrifuga.h"

#include <cmath>
#include <limits>
#include <gtest/gtest.h>

namespace {

class FanCurveTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_master.open()); }
    kindstest::SampleMasterData m_master;
};

TEST_F(FanCurveTest, Fr901At15000And300PaMatchesTheHandWorkedDutyPoint)
{
    CVentFerrari fan;
    ASSERT_EQ(fan.GetNumModelli(), 15);
    const double d = fan.GetDiameter(0);
    ASSERT_EQ(d, 900.0);
    const double q = 15000.0, p = 300.0, rho = 1.0;
    const double n = fan.FindSpeedByFanLaws(d, q, p, rho, 0);
    // The reference curve gives 291 Pa at 15000 m3/h and 475 rpm: about 480 rpm lifts it to 300 Pa.
    EXPECT_NEAR(n, 480.0, 1.5);
    EXPECT_EQ(fan.matchStatus, 1);
    EXPECT_NEAR(fan.lastFlow, q, q / 1380.0);
    const double ps = fan.CalcPressure(q, rho, d, n, 0);
    EXPECT_NEAR(ps, p, 1.0);
    // Worked by hand: the outlet area of the 900 mm wheel is pi/4 x 0.9^2 =
    // 0.6361725 m2, v = (15000/3600) / 0.6361725 = 6.549586 m/s, and at
    // standard air (1.204 kg/m3) pd = 1/2 x 1.204 x 6.549586^2 = 0.602 x
    // 42.89708 = 25.824 Pa.
    EXPECT_NEAR(fan.OutletVelocity(q, 0), 6.549586, 1e-6);
    const double pd = fan.CalcPressioneDinamica(q, rho, 0);
    EXPECT_NEAR(pd, 25.824, 0.001);
    const double eta = fan.CalcEfficiency(q, n, d, 0);
    EXPECT_NEAR(eta, 80.7, 0.1);
    // Lw = 57 + 50 log10(n / 475).
    EXPECT_NEAR(fan.CalcSoundPower(d, n), 57.0 + 50.0 * std::log10(n / 475.0), 1e-9);
    EXPECT_NEAR(fan.CalcSoundPower(d, n), 57.2, 0.05);
    // pt = 300 + 25.8 = 325.8 Pa; P = Q pt / (eta x 3,600,000), m3/h x Pa to
    // kW: 15000 x 325.8 / (0.807 x 3.6e6) = 1.68 kW, the air power 4.167 m3/s
    // x 325.8 Pa = 1.358 kW over the efficiency.
    const double power = fan.CalcAbsorbedPower(n, rho, q, ps + pd, eta, 0);
    EXPECT_NEAR(power, 1.68, 0.01);
    EXPECT_NEAR(power, q / 3600.0 * (ps + pd) / (eta / 100.0) / 1000.0, 1e-12);
}

// FR 251 N1A at 3000 m3/h against 150 Pa of static pressure, worked by hand:
// the outlet area is pi/4 x 0.25^2 = 0.0490874 m2, so the air leaves at
// v = (3000/3600) / 0.0490874 = 16.9765 m/s with pd = 1/2 x 1.204 x 16.9765^2
// = 0.602 x 288.202 = 173.498 Pa at standard air: pt = 150 + 173.5 = 323.5 Pa.
// The power is the air power Q pt over the efficiency, also in air of another
// density (40 C at 1000 m: 89,875 Pa / (313.15 K x 287 J/kg K) = 1.0000
// kg/m3, ratio 0.8306), where pd and the static curve scale with the ratio and
// nothing else does.
TEST_F(FanCurveTest, Fr251At3000And150PaFollowsTheAirItMoves)
{
    CVentFerrari fan;
    const int index = 1;
    ASSERT_EQ(fan.GetNomeModello(index), QStringLiteral("FR 251 N1A"));
    const double d = fan.GetDiameter(index), q = 3000.0, p = 150.0;
    EXPECT_NEAR(fan.OutletVelocity(q, index), 16.9765, 1e-4);
    const double warm = 89875.0 / (313.15 * 287.0) / 1.204;
    EXPECT_NEAR(warm, 0.8306, 1e-4);
    struct Case {
        double rho, pd;
    } cases[] = {{1.0, 173.498}, {warm, 0.8306 * 173.498}};
    for (const Case &k : cases) {
        SCOPED_TRACE(k.rho);
        const double n = fan.FindSpeedByFanLaws(d, q, p, k.rho, index);
        ASSERT_GT(n, 0.0);
        const double ps = fan.CalcPressure(q, k.rho, d, n, index);
        EXPECT_NEAR(ps, p, 1.0);
        const double pd = fan.CalcPressioneDinamica(q, k.rho, index);
        EXPECT_NEAR(pd, k.pd, 0.02);
        const double eta = fan.CalcEfficiency(q, n, d, index);
        ASSERT_GT(eta, 0.0);
        const double pt = ps + pd;
        if (k.rho == 1.0) {
            EXPECT_NEAR(pt, 323.5, 1.0);
        }
        // P = Q pt / eta: 3000/3600 m3/s x pt Pa / eta, in kW.
        EXPECT_NEAR(fan.CalcAbsorbedPower(n, k.rho, q, pt, eta, index), q / 3600.0 * pt / (eta / 100.0) / 1000.0,
                    1e-12);
    }
}

// A duty point that is not a positive finite number, or air of no density,
// is outside every entry of the series: -1, never a number that is not one.
TEST_F(FanCurveTest, ASearchOfNonsenseAnswersItsCode)
{
    CVentFerrari fan;
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    struct Case {
        double flow, pressure, rho;
    } cases[] = {{nan, 300, 1}, {15000, nan, 1}, {15000, 300, nan}, {inf, 300, 1}, {15000, inf, 1},
                 {-15000, 300, 1}, {15000, -300, 1}, {15000, 300, 0}, {0, 300, 1}, {15000, 0, 1}};
    for (const Case &k : cases)
        EXPECT_EQ(fan.FindSpeedByFanLaws(900, k.flow, k.pressure, k.rho, 0), -1.0)
            << k.flow << " " << k.pressure << " " << k.rho;
    EXPECT_EQ(fan.FindSpeedByFanLaws(nan, 15000, 300, 1, 0), -1.0);
}

TEST_F(FanCurveTest, ReferenceCurvePointsOfThe900mmFan)
{
    CVentFerrari fan;
    struct Point {
        double flow, pressure;
    };
    for (const Point &pt : {Point{7000, 372}, Point{10000, 352}, Point{15000, 291}})
        EXPECT_NEAR(fan.CalcPressure(pt.flow, 1.0, 900, 475, 0), pt.pressure, 1.0) << pt.flow;
    EXPECT_GT(fan.CalcPressure(26000, 1.0, 900, 475, 0), 0.0);
    EXPECT_LT(fan.CalcPressure(26120, 1.0, 900, 475, 0), 0.0);
    // Efficiency peaks at about 80.7 % near 14,700 m3/h.
    const double peak = fan.CalcEfficiency(14700, 475, 900, 0);
    EXPECT_NEAR(peak, 80.7, 0.1);
    EXPECT_GT(peak, fan.CalcEfficiency(13700, 475, 900, 0));
    EXPECT_GT(peak, fan.CalcEfficiency(15700, 475, 900, 0));
    // Fan laws: a 450 mm fan at twice the speed carries an eighth of the flow x 2 at the same pressure x 1.
    EXPECT_NEAR(fan.CalcPressure(15000.0 / 8.0 * 2.0, 1.0, 450, 950, 5), fan.CalcPressure(15000, 1.0, 900, 475, 0),
                1e-9);
    // Density ratio scales the pressure.
    EXPECT_NEAR(fan.CalcPressure(15000, 1.2, 900, 475, 0), 1.2 * fan.CalcPressure(15000, 1.0, 900, 475, 0), 1e-9);
}

TEST_F(FanCurveTest, FerrariAccessorsAnswerTheSeriesTable)
{
    CVentFerrari fan;
    EXPECT_EQ(fan.GetNomeModello(0), QStringLiteral("FR 901 N1A"));
    EXPECT_EQ(fan.GetNomeModello(12), QStringLiteral("FR 1001 N1A"));
    EXPECT_EQ(fan.GetDiameter(14), 1250.0);
    EXPECT_EQ(fan.GetMaxSpeed(900), 1120.0);
    EXPECT_EQ(fan.GetMaxSpeed(250), 3000.0);
    EXPECT_EQ(fan.GetMinSpeed(900), 475.0);
    EXPECT_EQ(fan.GetMaxSpeed(123), -1.0);
    EXPECT_EQ(fan.GetDiameter(-1), -1.0);
    EXPECT_EQ(fan.GetDiameter(15), -1.0);
    EXPECT_EQ(fan.FindDutySpeed(15000, 300, 0, 5, 0), -1.0);
    EXPECT_EQ(fan.GetValoreModello(0), 0.0);
    EXPECT_TRUE(fan.GetAlimentazioneModello(0).isEmpty());
    EXPECT_EQ(fan.powerConstant, 3600000.0);
    EXPECT_EQ(fan.minDiameter, 200);
    EXPECT_EQ(fan.maxDiameter, 1250);
    EXPECT_THROW(fan.GetNomeModello(15), std::out_of_range);
}

TEST_F(FanCurveTest, SearchFailuresGiveTheirCodes)
{
    CVentFerrari fan;
    // Left of the usable curve: the first trial point already passes the flow.
    EXPECT_EQ(fan.FindSpeedByFanLaws(1000, 5000, 250, 1.0, 12), -3.0);
    // The 900 mm model would need less than its 475 rpm minimum.
    EXPECT_EQ(fan.FindSpeedByFanLaws(900, 10000, 200, 1.0, 0), -4.0);
    // A 250 mm fan asked for 15,000 m3/h at 2000 Pa needs far more than 3000 rpm.
    EXPECT_EQ(fan.FindSpeedByFanLaws(250, 15000, 2000, 1.0, 1), -5.0);
    // A flow tolerance of 100,000 m3/h or more makes no search: no point of the curve.
    EXPECT_EQ(fan.FindSpeedByFanLaws(900, 3.0e8, 300, 1.0, 0), -2.0);
    // A speed exactly at the maximum is accepted with status 1.
    EXPECT_TRUE(fan.CheckDutyPoint(900, 15000 * 1120.0 / 475.0, 291.2 * std::pow(1120.0 / 475.0, 2), 1.0, 0, 1120,
                                   1.0));
    EXPECT_EQ(fan.matchStatus, 1);
    EXPECT_FALSE(fan.CheckDutyPoint(900, 15000, 300, 1.0, 0, 1121, 5.0));
}

TEST_F(FanCurveTest, ZiehlReTableSeriesAndItsVoltageFilter)
{
    CVentZiehlRE fan;
    ASSERT_EQ(fan.GetNumModelli(), 95);
    EXPECT_FALSE(fan.lawMode);
    EXPECT_EQ(fan.GetNomeModello(0), QStringLiteral("RE20P-4DK.2C.1R - 400"));
    EXPECT_EQ(fan.GetAlimentazioneModello(0), QStringLiteral("400/3/50"));
    EXPECT_EQ(fan.GetProtectionClass(0), QStringLiteral("IP 44"));
    EXPECT_NEAR(fan.CalcPressioneDinamica(1000, 1.0, 0), 44.0, 1e-9);
    EXPECT_EQ(fan.CalcSoundPower(200, 1470), 0.0);
    EXPECT_EQ(fan.GetValoreModello(0), 73.0);
    EXPECT_EQ(fan.GetValoreModello(4), 0.0);
    EXPECT_EQ(fan.GetNomeModello(35), QStringLiteral("RE25P-6DK.4C.1R  - 400"));
    double power = 0, current = 0;
    short step = 0;
    fan.GetDatiModello(2, &power, &current, &step);
    EXPECT_EQ(power, 0.31);
    EXPECT_EQ(current, 0.51);
    EXPECT_EQ(step, 3);

    // Without the filter nothing is checked.
    EXPECT_EQ(fan.FindDutySpeed(500, 238, 0, 5, 1470), -1.0);
    fan.EnableVariantFilter(true);
    // An entry whose range excludes the flow is skipped without excluding its model.
    EXPECT_EQ(fan.FindDutySpeed(2000, 100, 0, 5, 1470), -1.0);
    EXPECT_TRUE(fan.excludedModel.isEmpty());
    // 245.49 - 40.78 + 66.62 - 34.82 + 1.58 = 238.1 Pa at 500 m3/h: 300 Pa is out of reach.
    EXPECT_EQ(fan.FindDutySpeed(500, 300, 0, 5, 1470), -1.0);
    EXPECT_EQ(fan.excludedModel, QStringLiteral("RE20P-4DK.2C.1R"));
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(fan.FindDutySpeed(100, 150, i, 50, 1430), -1.0) << i;
    // The next model is evaluated again: its own curve within 5 % (a pressure above the
    // full-voltage curve would exclude that model too).
    const ParametriSerie1 &next = fan.tableModels.at(5);
    EXPECT_EQ(next.name, QStringLiteral("RE20P-4EK.2F.1R - 230"));
    const double q = (next.minFlow + next.maxFlow) / 2;
    double pc = 0;
    for (int i = 6; i >= 0; --i)
        pc = pc * q + next.coeff[i];
    EXPECT_EQ(fan.FindDutySpeed(q, pc * 0.98, 5, 5, 1400), 1400.0);
    EXPECT_TRUE(fan.excludedModel == QStringLiteral("RE20P-4DK.2C.1R"));
    EXPECT_EQ(fan.matchStatus, 1);
    // At the full-voltage entry 238.1 Pa is reached: it answers the speed it was given.
    fan.EnableVariantFilter(true);
    EXPECT_EQ(fan.FindDutySpeed(500, 238, 0, 1, 1470), 1470.0);
}

TEST_F(FanCurveTest, ZiehlRhvTableSeries)
{
    CVentZiehlRHV fan;
    ASSERT_EQ(fan.GetNumModelli(), 40);
    EXPECT_EQ(fan.GetNomeModello(0), QStringLiteral("RH28V-4DK.2A.1R - 400"));
    EXPECT_EQ(fan.GetNomeModello(39), QStringLiteral("RH63V-4DK.7Q.1R - 145"));
    EXPECT_EQ(fan.refSpeed, 220.0);
    // 213.62 - 0.06253 x 500 + 8.38e-7 x 500^2 - 4.23e-8 x 500^3 = 177.28 Pa.
    EXPECT_NEAR(fan.CalcPressure(500, 1.0, 0, 1390, 0), 177.28, 0.01);
    EXPECT_EQ(fan.CalcEfficiency(500, 1390, 280, 0), 0.0);
    EXPECT_EQ(fan.CalcAbsorbedPower(1390, 1.0, 500, 200, 50, 0), 0.0);
}

} // namespace
