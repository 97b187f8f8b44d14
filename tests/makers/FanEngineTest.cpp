// The fan engine and the NICOTRA library as the program meets it: loaded by
// name from the installation folder, its result records laid out at their
// byte offsets, every answered fan on its model's curve as the affinity laws
// scale it, the curve records through the duty point, bad inputs refused.

#include "FanCurves.h"
#include "FanEngine.h"
#include "FanLibraries.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <dlfcn.h>
#include <string>
#include <vector>

namespace {

const std::vector<fanengine::Model> &catalogue()
{
    static std::vector<fanengine::Model> models;
    if (models.empty())
        fanengine::LoadCatalogue(QV_BUILD_DIR "/data/FANS/nicotra.xml", models);
    return models;
}

const fanengine::Model *model(const std::string &name)
{
    for (const auto &m : catalogue())
        if (m.name == name)
            return &m;
    return nullptr;
}

void *nicotra()
{
    static void *handle = dlopen(QV_BUILD_DIR "/data/libnicotra.so", RTLD_NOW);
    return handle;
}

template <class T> T at(const unsigned char *record, int offset)
{
    T v;
    std::memcpy(&v, record + offset, sizeof v);
    return v;
}

double relative(double a, double b) { return std::fabs(a - b) / std::max(std::fabs(b), 1e-9); }

TEST(FanEngine, CurvesFollowTheAffinityLaws)
{
    ASSERT_GT(catalogue().size(), 20u);
    // (model, flow at the reference speed, reference speed, other speed, density)
    struct Case {
        const char *name;
        double flow, n0, n1, rho;
    };
    const Case cases[] = {{"AT 10-10 S", 1800, 1500, 2100, 1.204}, {"RDH 400 R", 2500, 1200, 1800, 1.15},
                          {"RDA 630 K1", 8000, 900, 700, 1.204}, {"AT 15-15 TIC", 3000, 1000, 1250, 1.0}};
    for (const Case &c : cases) {
        const fanengine::Model *m = model(c.name);
        ASSERT_NE(m, nullptr) << c.name;
        const fanengine::Point p0 = fanengine::AtSpeed(*m, c.flow, c.n0, c.rho);
        const double r = c.n1 / c.n0;
        // The similar point: Q ~ n, p ~ n^2, P ~ n^3, same efficiency.
        const fanengine::Point p1 = fanengine::AtSpeed(*m, c.flow * r, c.n1, c.rho);
        ASSERT_TRUE(p0.ok && p1.ok) << c.name;
        EXPECT_LT(relative(p1.pTotal, p0.pTotal * r * r), 1e-9) << c.name;
        EXPECT_LT(relative(p1.shaftKw, p0.shaftKw * r * r * r), 1e-9) << c.name;
        EXPECT_LT(relative(p1.efficiency, p0.efficiency), 1e-12) << c.name;
        // The pressure scales with the density, the power too.
        const fanengine::Point dense = fanengine::AtSpeed(*m, c.flow, c.n0, 1.2 * c.rho);
        EXPECT_LT(relative(dense.pTotal, 1.2 * p0.pTotal), 1e-9) << c.name;
        // Shaft power is air power over efficiency.
        EXPECT_LT(relative(p0.shaftKw, c.flow / 3600.0 * p0.pTotal / p0.efficiency / 1000.0), 1e-9);
        // Specific sound power.
        const double kw = fanengine::DataOf(m->family).specificSound;
        EXPECT_NEAR(p0.soundOutlet, kw + 10 * std::log10(c.flow / 3600.0) + 20 * std::log10(p0.pTotal), 1e-9);
    }
}

TEST(FanEngine, SelectionMeetsTheDutyOrRefuses)
{
    const fanengine::Model *m = model("RDH 400 R");
    ASSERT_NE(m, nullptr);
    const double rho = fanengine::AirDensity(20, 0);
    EXPECT_NEAR(rho, 1.204, 0.002);
    const fanengine::Point p = fanengine::Select(*m, 4000, 400, rho);
    ASSERT_TRUE(p.ok);
    EXPECT_LT(relative(p.pStatic, 400), 1e-6);
    EXPECT_LE(p.speed, m->maxSpeed);
    EXPECT_NEAR(p.pTotal - p.pStatic, rho / 2 * std::pow(4000 / 3600.0 / m->outletArea, 2), 1e-6);
    // Out of reach, and inputs that are no numbers or no duty.
    for (const auto &[q, ps] : {std::pair{4000.0, 20000.0}, std::pair{400000.0, 400.0}, std::pair{double(NAN), 400.0},
                                std::pair{4000.0, -5.0}, std::pair{0.0, 400.0}, std::pair{4000.0, double(INFINITY)}})
        EXPECT_FALSE(fanengine::Select(*m, q, ps, rho).ok) << q << " " << ps;
    EXPECT_FALSE(fanengine::AtSpeed(*m, 4000, NAN, rho).ok);
}

TEST(FanEngine, FittedRecordsReproduceTheCurves)
{
    const fanengine::Model *m = model("AT 12-12 S");
    ASSERT_NE(m, nullptr);
    const double rho = 1.204;
    const fanengine::Point duty = fanengine::Select(*m, 2000, 300, rho);
    ASSERT_TRUE(duty.ok);
    // Speed records: one at the working speed through the duty point.
    bool through = false;
    for (const auto &r : fancurves::Records(*m, rho, duty.speed, fancurves::Kind::Speed, 15)) {
        for (double share : {0.0, 0.5, 1.0}) {
            const double x = r.xMin() + share * (r.xMax() - r.xMin());
            EXPECT_LT(relative(r.At(x), fanengine::AtSpeed(*m, x, r.label(), rho).pTotal), 1e-9);
        }
        if (r.label() == duty.speed)
            through = relative(r.At(2000), duty.pTotal) < 1e-9;
    }
    EXPECT_TRUE(through);
    // Power records: the fitted polynomial within 0.5 % of the engine's
    // pressure at the flow where the shaft power is the label.
    const auto power = fancurves::Records(*m, rho, 0, fancurves::Kind::Power, 15);
    ASSERT_FALSE(power.empty());
    for (const auto &r : power) {
        const double x = 0.5 * (r.xMin() + r.xMax());
        const double y = r.At(x);
        // The speed at which the model gives (x, y), and its power there.
        double lo = 1, hi = 3 * m->maxSpeed;
        for (int i = 0; i < 200; ++i) {
            const double mid = 0.5 * (lo + hi);
            (fanengine::AtSpeed(*m, x, mid, rho).pTotal < y ? lo : hi) = mid;
        }
        EXPECT_LT(relative(fanengine::AtSpeed(*m, x, lo, rho).shaftKw, r.label()), 0.005) << r.label();
    }
}

TEST(NicotraLibrary, RecordsAtTheirOffsetsOnTheModelCurves)
{
    ASSERT_NE(nicotra(), nullptr) << dlerror();
    auto select = reinterpret_cast<QvNicotraSelectFn>(dlsym(nicotra(), QVFAN_NICOTRA_SELECT));
    auto speedCurves = reinterpret_cast<QvNicotraCurvesFn>(dlsym(nicotra(), QVFAN_NICOTRA_SPEED_CURVES));
    ASSERT_NE(select, nullptr);
    ASSERT_NE(speedCurves, nullptr);
    double request[13] = {1.0, 2.0, 0.0, 30.0, 500.0, 3000.0, 350.0, 0, 0, 0, 0, 0, 1.15};
    std::vector<unsigned char> buffer(QVFAN_NICOTRA_RECORD * QVFAN_NICOTRA_RECORDS, 0);
    int status = 0;
    double further = 0;
    const int n = select(&status, &status, request, "AT-S", &status, &status, &further, buffer.data());
    ASSERT_GT(n, 1);
    ASSERT_LE(n, QVFAN_NICOTRA_RECORDS);
    const double rho = fanengine::AirDensity(30.0, 500.0);
    for (int i = 0; i < QVFAN_NICOTRA_RECORDS; ++i) {
        const unsigned char *r = buffer.data() + i * QVFAN_NICOTRA_RECORD;
        if (i >= n) {
            EXPECT_EQ(at<int32_t>(r, 32), 0);
            continue;
        }
        EXPECT_GT(at<int32_t>(r, 32), 0);
        const std::string name(reinterpret_cast<const char *>(r), strnlen(reinterpret_cast<const char *>(r), 18));
        const fanengine::Model *m = model(name);
        ASSERT_NE(m, nullptr) << name;
        EXPECT_EQ(m->series, "AT-S");
        const double speed = at<float>(r, 56);
        const fanengine::Point p = fanengine::AtSpeed(*m, 3000.0, speed, rho);
        ASSERT_TRUE(p.ok) << name;
        EXPECT_LT(relative(at<float>(r, 48), 350.0), 0.005) << name;          // static pressure
        EXPECT_LT(relative(at<float>(r, 44), p.pTotal), 0.005) << name;       // total pressure
        EXPECT_LT(relative(at<float>(r, 52), p.pDynamic), 0.005) << name;     // dynamic pressure
        EXPECT_LT(relative(at<float>(r, 60), p.shaftKw), 0.005) << name;      // absorbed power
        EXPECT_LT(relative(at<float>(r, 36), p.efficiency), 0.005) << name;   // efficiency, fraction
        EXPECT_EQ(at<float>(r, 96), float(m->maxSpeed));
        EXPECT_EQ(at<float>(r, 104), float(m->diameter));
        EXPECT_EQ(at<float>(r, 100), float(m->motorKw));
        EXPECT_LT(relative(at<float>(r, 188), p.bandsOutlet[0]), 0.005);
        // The speed curve record of the selected model at its working speed.
        std::vector<unsigned char> curves(QVFAN_CURVE_BUFFER, 0xff);
        int a = 0, b = 0;
        ASSERT_GT(speedCurves((name + "   ").c_str(), &a, &b, curves.data()), 0);
        const double count = at<double>(curves.data(), 8);
        ASSERT_GE(count, 1.0);
        ASSERT_LE(count, double(QVFAN_CURVE_RECORDS));
        bool found = false;
        for (int k = 0; k < int(count); ++k) {
            fancurves::Record rec;
            std::memcpy(rec.values, curves.data() + 16 + k * 72, 72);
            if (std::fabs(rec.label() - speed) < 1e-3 * speed)
                found = relative(rec.At(3000.0), at<float>(r, 44)) < 0.005;
        }
        EXPECT_TRUE(found) << name;
    }
    // Unknown series and bad requests give no record.
    std::fill(buffer.begin(), buffer.end(), 0);
    EXPECT_EQ(select(&status, &status, request, "NO-SUCH", &status, &status, &further, buffer.data()), 0);
    request[5] = NAN;
    EXPECT_LT(select(&status, &status, request, "AT-S", &status, &status, &further, buffer.data()), 0);
    EXPECT_EQ(at<int32_t>(buffer.data(), 32), 0);
}

} // namespace

// A motor on an inverter (constant flux): its slip grows with the torque in
// proportion to the rated slip. Worked by hand for a 4-pole motor of
// 2.2 kW at 1440 rpm on 50 Hz (rated slip 1500 - 1440 = 60 rpm):
//   2065 rpm, 0.368 kW: torque share (0.368 / 2065) / (2.2 / 1440) = 0.11665,
//     f = (2065 + 60 x 0.11665) x 4 / 120 = 2072.0 / 30 = 69.067 Hz;
//   1440 rpm at its rated power: (1440 + 60) / 30 = 50 Hz;
//   no load: the synchronous speed's frequency, 2065 / 30 = 68.833 Hz;
//   the highest of 2065 rpm, 0.368 kW with a top speed of 2980 rpm: the
//     motor's power lies at 2065 x (2.2 / 0.368)^(1/3) = 3748 rpm, above
//     2980, so at 2980 rpm with 0.368 x (2980 / 2065)^3 = 1.1059 kW:
//     (2980 + 60 x 0.24291) / 30 = 99.819 Hz; with a top of 4000 rpm the
//     power's speed 3748 rpm at 2.2 kW: (3748.0 + 60 x 0.38421) / 30 = 125.70 Hz.
// A motor or duty that gives none is 0, never a number of nothing.
TEST(FanEngine, InverterFrequencyTurnsTheMotorAtTheDutySpeedAgainstItsTorque)
{
    const fanengine::Motor motor{4, 50.0, 1440.0, 2.2};
    EXPECT_NEAR(fanengine::InverterFrequency(motor, 2065, 0.368), 69.067, 0.001);
    EXPECT_NEAR(fanengine::InverterFrequency(motor, 1440, 2.2), 50.0, 1e-9);
    EXPECT_NEAR(fanengine::InverterFrequency(motor, 2065, 0.0), 68.833, 0.001);
    EXPECT_NEAR(fanengine::MaximumFrequency(motor, 2065, 0.368, 2980), 99.819, 0.002);
    EXPECT_NEAR(fanengine::MaximumFrequency(motor, 2065, 0.368, 4000), 125.70, 0.01);
    const struct {
        fanengine::Motor motor;
        double speed, kw;
    } none[] = {{{4, 50, 1440, 2.2}, 0, 0.368},   {{4, 50, 1440, 2.2}, double(NAN), 0.368},
                {{4, 50, 1440, 2.2}, 2065, -1},   {{0, 50, 1440, 2.2}, 2065, 0.368},
                {{4, 50, 0, 2.2}, 2065, 0.368},   {{4, 50, 1440, 0}, 2065, 0.368},
                {{4, 50, 1600, 2.2}, 2065, 0.368}, {{4, 0, 1440, 2.2}, 2065, 0.368}};
    for (const auto &c : none) {
        EXPECT_EQ(fanengine::InverterFrequency(c.motor, c.speed, c.kw), 0.0) << c.motor.poles << " " << c.speed;
        EXPECT_EQ(fanengine::MaximumFrequency(c.motor, c.speed, c.kw, 2980), 0.0) << c.motor.poles << " " << c.speed;
    }
}
