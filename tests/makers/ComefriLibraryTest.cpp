// The COMEFRI calculation library as the program meets it: loaded by name
// from the installation folder, its data opened only from its own folder.
// Every candidate record of a selection runs at the speed where its curve,
// scaled by the affinity laws, meets the duty point, and its power closes
// the energy balance; the records sit at their offsets of the 1240-byte
// layout; the motor list offers the standard motors up to the fan's
// largest; the efficiency check follows the 2015 targets; bad requests and
// indexes are refused.

#include "FanEngine.h"
#include "FanLibraries.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <dlfcn.h>
#include <limits>
#include <map>
#include <string>
#include <vector>

namespace {

void *library()
{
    static void *handle = dlopen(QV_BUILD_DIR "/data/libaeobb32.so", RTLD_NOW);
    EXPECT_NE(handle, nullptr) << dlerror();
    return handle;
}
template <class F> F entry(const char *name)
{
    void *h = library();
    return h ? reinterpret_cast<F>(dlsym(h, name)) : nullptr;
}
template <class T> T at(const unsigned char *rec, int offset)
{
    T v{};
    std::memcpy(&v, rec + offset, sizeof v);
    return v;
}
template <class T> void put(unsigned char *rec, int offset, T v) { std::memcpy(rec + offset, &v, sizeof v); }
std::string text(const unsigned char *rec, int offset, int size)
{
    const char *p = reinterpret_cast<const char *>(rec + offset);
    return std::string(p, strnlen(p, size_t(size)));
}
double relative(double a, double b) { return std::fabs(a - b) / std::max(std::fabs(b), 1e-9); }

struct Request {
    unsigned char bytes[QVFAN_COMEFRI_REQUEST] = {};
    Request(double flow, double pressure, double density, const char *series, int outlet = 0)
    {
        put(bytes, 0, flow);
        put(bytes, 8, pressure);
        put(bytes, 16, density);
        put(bytes, 24, 101325.0 / 84134.05);
        put<std::int32_t>(bytes, 36, outlet);
        std::strncpy(reinterpret_cast<char *>(bytes + 79), series, 4);
    }
};

std::map<std::string, fanengine::Model> catalogue()
{
    std::vector<fanengine::Model> models;
    EXPECT_TRUE(fanengine::LoadCatalogue(QV_BUILD_DIR "/data/FANS/comefri.xml", models));
    std::map<std::string, fanengine::Model> byName;
    for (const auto &m : models)
        byName[m.name] = m;
    return byName;
}

TEST(ComefriLibrary, EveryRecordMeetsTheDutyOnItsScaledCurve)
{
    auto open = entry<QvComefriOpenFn>(QVFAN_COMEFRI_OPEN);
    auto start = entry<QvComefriStartFn>(QVFAN_COMEFRI_START);
    auto select = entry<QvComefriSelectFn>(QVFAN_COMEFRI_SELECT);
    auto record = entry<QvComefriRecordFn>(QVFAN_COMEFRI_RECORD_OF);
    ASSERT_TRUE(open && start && select && record);
    // Only the library's own data folder.
    EXPECT_NE(open("/etc"), 0);
    EXPECT_NE(open("..\\database"), 0);
    ASSERT_EQ(open(".\\database"), 0);
    ASSERT_GE(start(), 0);
    const auto models = catalogue();
    struct Duty {
        double flow, pressure, rho;
        const char *series;
    };
    std::map<std::string, int> perSeries;
    for (const Duty d : {Duty{2000, 350, 1.2, "NPA"}, Duty{2000, 350, 1.2, "NPL"}, Duty{3000, 500, 1.15, "PTE"},
                         Duty{2000, 300, 1.2, "TLZ"}, Duty{4000, 600, 1.2, "TPF"}, Duty{3000, 400, 1.18, "TZF"},
                         Duty{2500, 400, 1.2, "NTH"}}) {
        Request r(d.flow, d.pressure, d.rho, d.series);
        const int n = select(r.bytes);
        ASSERT_GT(n, 0) << d.series;
        for (int i = 0; i < n; ++i) {
            unsigned char rec[QVFAN_COMEFRI_RECORD];
            std::memset(rec, 0xAB, sizeof rec);
            ASSERT_EQ(record(rec, i), 0);
            const std::string name = text(rec, 0, 32);
            ASSERT_TRUE(models.count(name)) << name;
            const fanengine::Model &m = models.at(name);
            EXPECT_EQ(m.series, d.series);
            EXPECT_EQ(std::string(reinterpret_cast<const char *>(rec + 84), 3), std::string(d.series).substr(0, 3));
            const int speed = at<std::int32_t>(rec, 100);
            EXPECT_EQ(at<std::int32_t>(rec, 96), int(m.maxSpeed));
            EXPECT_LE(speed, at<std::int32_t>(rec, 96));
            EXPECT_EQ(at<std::int32_t>(rec, 112), int(m.diameter));
            // On the curve at the record's speed (whole rpm).
            const fanengine::Point p = fanengine::AtSpeed(m, d.flow, speed + 0.5, d.rho);
            ASSERT_TRUE(p.ok) << name;
            EXPECT_LT(relative(p.pStatic, d.pressure), 0.005) << name;
            EXPECT_LT(relative(at<double>(rec, 228), p.pTotal), 0.005) << name;
            EXPECT_NEAR(at<double>(rec, 236), d.pressure, 1e-6 * d.pressure);
            EXPECT_NEAR(at<double>(rec, 244), at<double>(rec, 228) - at<double>(rec, 236), 1e-6 * d.pressure);
            // Energy balance: shaft power times total efficiency is Q p_t;
            // the static efficiency is the total one scaled by p_s / p_t.
            const double shaft = at<double>(rec, 188), total = at<double>(rec, 136), stat = at<double>(rec, 144);
            EXPECT_LT(relative(shaft * 1000.0 * total / 100.0, d.flow / 3600.0 * at<double>(rec, 228)), 1e-6) << name;
            EXPECT_NEAR(stat, total * d.pressure / at<double>(rec, 228), 1e-6);
            EXPECT_LE(shaft, m.motorKw);
            EXPECT_EQ(at<float>(rec, 184), float(m.motorKw));
            // Specific sound power: L_W = K_W + 10 log Q + 20 log p_t.
            const double lw = fanengine::DataOf(m.family).specificSound + 10.0 * std::log10(d.flow / 3600.0)
                              + 20.0 * std::log10(at<double>(rec, 228));
            EXPECT_NEAR(at<double>(rec, 316), lw, 1e-6);
            for (int b = 0; b < 8; ++b)
                EXPECT_TRUE(std::isfinite(at<double>(rec, 508 + 8 * b)) && std::isfinite(at<double>(rec, 636 + 8 * b)));
            EXPECT_EQ(at<double>(rec, 924), 1.0);
            // Bytes the layout leaves free are written as zero.
            EXPECT_EQ(at<std::int32_t>(rec, 88), 0);
            EXPECT_EQ(at<double>(rec, 1140), 0.0);
            ++perSeries[d.series];
        }
    }
    EXPECT_EQ(perSeries.size(), 7u);
}

TEST(ComefriLibrary, BadRequestsAndIndexesAreRefused)
{
    auto open = entry<QvComefriOpenFn>(QVFAN_COMEFRI_OPEN);
    auto select = entry<QvComefriSelectFn>(QVFAN_COMEFRI_SELECT);
    auto record = entry<QvComefriRecordFn>(QVFAN_COMEFRI_RECORD_OF);
    ASSERT_TRUE(open && select && record);
    ASSERT_EQ(open("./database"), 0);
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    for (const Request &r : {Request(nan, 300, 1.2, "NPA"), Request(2000, inf, 1.2, "NPA"), Request(-5, 300, 1.2, "NPA"),
                             Request(2000, 300, 0.1, "NPA"), Request(2000, 0, 1.2, "NPA"), Request(5e6, 300, 1.2, "NPA")})
        EXPECT_LT(select(r.bytes), 0);
    EXPECT_LT(select(nullptr), 0);
    // An unknown series finds nothing; a duty no fan reaches neither.
    EXPECT_EQ(select(Request(2000, 300, 1.2, "XYZ").bytes), 0);
    EXPECT_EQ(select(Request(150000, 9000, 1.2, "NPA").bytes), 0);
    unsigned char rec[QVFAN_COMEFRI_RECORD] = {};
    EXPECT_NE(record(rec, 0), 0);
    ASSERT_GT(select(Request(2000, 300, 1.2, "NPA").bytes), 0);
    EXPECT_NE(record(rec, -1), 0);
    EXPECT_NE(record(rec, 1000), 0);
    EXPECT_NE(record(nullptr, 0), 0);
}

TEST(ComefriLibrary, MotorsUpToTheFansLargestAtTheirOffsets)
{
    auto motors = entry<QvComefriMotorsFn>(QVFAN_COMEFRI_MOTORS_OF);
    ASSERT_TRUE(motors);
    const auto models = catalogue();
    std::vector<unsigned char> block(QVFAN_COMEFRI_MOTOR_BLOCK + 16, 0xCD);
    for (const char *name : {"NPA 315", "NPA 560", "TE 450"}) {
        std::fill(block.begin(), block.end(), 0xCD);
        const int n = motors(name, block.data());
        ASSERT_GT(n, 0) << name;
        EXPECT_EQ(at<std::int32_t>(block.data(), 0), n);
        EXPECT_LE(n, QVFAN_COMEFRI_MOTORS);
        std::map<std::pair<int, float>, int> seen;
        bool frame112 = false;
        for (int i = 0; i < n; ++i) {
            const unsigned char *e = block.data() + 4 + i * QVFAN_COMEFRI_MOTOR_ENTRY;
            const float kw = at<float>(e, 48);
            const std::string code = text(e, 31, 17), poles = text(e, 52, 64);
            EXPECT_GT(kw, 0.0f);
            EXPECT_LE(kw, float(models.at(name).motorKw) + 1e-5f) << name;
            EXPECT_FALSE(code.empty());
            EXPECT_TRUE(poles == "2" || poles == "4" || poles == "6") << poles;
            EXPECT_NE(text(e, 0, 31).find(code), std::string::npos);
            frame112 = frame112 || code == "112MT";
            ++seen[{std::stoi(poles), kw}];
        }
        for (const auto &[k, count] : seen)
            EXPECT_EQ(count, 1);
        // The standard frames, "112MT" among them (2.2 kW 6 poles and up).
        EXPECT_TRUE(frame112) << name;
        // Nothing written past the block.
        for (size_t b = QVFAN_COMEFRI_MOTOR_BLOCK; b < block.size(); ++b)
            EXPECT_EQ(block[b], 0xCD);
    }
    EXPECT_LT(motors("NO SUCH FAN", block.data()), 0);
    EXPECT_EQ(at<std::int32_t>(block.data(), 0), 0);
    EXPECT_LT(motors(nullptr, block.data()), 0);
}

// The verdict compares the overall static efficiency (fan static efficiency
// times motor and drive efficiency) with the 2015 target of the fan's kind
// at its electrical input power.
TEST(ComefriLibrary, TheEfficiencyCheckFollowsTheTargetOfTheFansKind)
{
    auto select = entry<QvComefriSelectFn>(QVFAN_COMEFRI_SELECT);
    auto record = entry<QvComefriRecordFn>(QVFAN_COMEFRI_RECORD_OF);
    auto check = entry<QvComefriCheckFn>(QVFAN_COMEFRI_CHECK);
    ASSERT_TRUE(select && record && check);
    const auto models = catalogue();
    struct Case {
        const char *series;
        int drive;
        double motorEff;
    };
    int accepted = 0, refused = 0;
    for (const Case c : {Case{"NPA", 2, 92.0}, Case{"NPA", 2, 60.0}, Case{"TLZ", 1, 90.0}, Case{"TLZ", 1, 55.0},
                         Case{"TPF", 1, 93.0}}) {
        ASSERT_GT(select(Request(2500, 400, 1.2, c.series).bytes), 0);
        unsigned char fan[QVFAN_COMEFRI_RECORD] = {};
        ASSERT_EQ(record(fan, 0), 0);
        const fanengine::Model &m = models.at(text(fan, 0, 32));
        const int grade = m.family == fanengine::Family::ForwardHoused ? 44
                          : m.family == fanengine::Family::Plug         ? 62
                                                                        : 61;
        const double drive = c.drive == 2 ? 1.0 : 0.9;
        const double eta = at<double>(fan, 144) * c.motorEff / 100.0 * drive;
        const double input = at<double>(fan, 188) / (c.motorEff / 100.0 * drive);
        const double target = (input <= 10 ? 2.74 * std::log(input) - 6.33 : 0.78 * std::log(input) - 1.88) + grade;
        unsigned char scratch[QVFAN_COMEFRI_RECORD], b1[120], b2[120], b3[120];
        int values[15];
        std::memset(b2, 0x55, sizeof b2);
        double overall = -1;
        ASSERT_EQ(check(fan, scratch, c.motorEff, 0.9, c.motorEff, c.motorEff, c.drive, at<std::int32_t>(fan, 100), 0, 0,
                        m.motorKw, &overall, b1, b2, b3, values),
                  0);
        EXPECT_NEAR(overall, eta, 1e-9);
        const int expected = eta >= target ? 1 : 0;
        EXPECT_EQ(at<std::int32_t>(b2, 72), expected) << c.series << ' ' << eta << ' ' << target;
        EXPECT_EQ(at<std::int32_t>(b2, 68), expected);
        (expected ? accepted : refused) += 1;
        // Bad inputs: refused, verdict 0, no NaN.
        const double nan = std::numeric_limits<double>::quiet_NaN();
        EXPECT_NE(check(fan, scratch, nan, 0.9, 0, 0, c.drive, 1000, 0, 0, 1.0, &overall, b1, b2, b3, values), 0);
        EXPECT_EQ(at<std::int32_t>(b2, 72), 0);
        EXPECT_EQ(overall, 0.0);
        EXPECT_NE(check(fan, scratch, 90, 0.9, 0, 0, c.drive, 0, 0, 0, 1.0, &overall, b1, b2, b3, values), 0);
    }
    EXPECT_GT(accepted, 0);
    EXPECT_GT(refused, 0);
}

} // namespace
