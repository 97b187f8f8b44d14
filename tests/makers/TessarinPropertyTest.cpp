// The plate heat-exchanger engine through the Tessarin bridge, as the plate
// page calls it, swept over the Holmak sizes, pack lengths, series, flows and
// both air states with a fixed seed: every answer is an error or a rating
// that obeys physics, checked with moist-air figures worked independently
// (ASHRAE Fundamentals, chapter 1). Hostile records answer an error at once.
//
// The bridge keeps one engine for its process; a copy of the library, loaded
// from a folder of its own with the engine data beside it, is a bridge of its
// own, so that this test does not start the one the other bridge test starts.

#include "Tessarin.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <chrono>
#include <cmath>
#include <dlfcn.h>
#include <limits>
#include <random>
#include <string>

namespace {

using Startup = int32_t (*)(const char16_t *);
using Calc = int32_t (*)(const double *, const char16_t *);
using GetResult = int32_t (*)(TessVariant *, int32_t, int32_t);
using SetSink = void (*)(TessarinMessageSink);

int g_messages = 0;
void countMessage(const char16_t *, const char16_t *) { ++g_messages; }

// Saturation pressure over water (t >= 0) or ice, Pa (Hyland and Wexler).
double pws(double t)
{
    const double T = t + 273.15;
    if (t >= 0)
        return std::exp(-5.8002206e3 / T + 1.3914993 - 4.8640239e-2 * T + 4.1764768e-5 * T * T -
                        1.4452093e-8 * T * T * T + 6.5459673 * std::log(T));
    return std::exp(-5.6745359e3 / T + 6.3925247 - 9.677843e-3 * T + 6.2215701e-7 * T * T + 2.0747825e-9 * T * T * T -
                    9.484024e-13 * T * T * T * T + 4.1635019 * std::log(T));
}
double dewPoint(double xGkg, double p)
{
    const double x = xGkg / 1000.0, pw = x * p / (0.621945 + x);
    double lo = -80.0, hi = 100.0;
    for (int i = 0; i < 100; ++i)
        (pws(0.5 * (lo + hi)) < pw ? lo : hi) = 0.5 * (lo + hi);
    return 0.5 * (lo + hi);
}
double enthalpyKJ(double t, double xGkg) { return 1.006 * t + xGkg / 1000.0 * (2501.0 + 1.86 * t); }

class TessarinBridge : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_dir = new QTemporaryDir;
        ASSERT_TRUE(s_dir->isValid());
        const QString build = QStringLiteral(QV_BUILD_DIR);
        const QString lib = s_dir->filePath(QStringLiteral("libtessarin-sweep.so"));
        ASSERT_TRUE(QFile::copy(build + QStringLiteral("/libtessarin.so"), lib));
        ASSERT_TRUE(QDir(s_dir->path()).mkpath(QStringLiteral("HOLMAK")));
        ASSERT_TRUE(QFile::copy(build + QStringLiteral("/HOLMAK/PLATES.DAT"),
                                s_dir->filePath(QStringLiteral("HOLMAK/PLATES.DAT"))));
        s_lib = dlopen(lib.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_TRUE(s_lib) << dlerror();
        s_start = reinterpret_cast<Startup>(dlsym(s_lib, "HolmakSTARTUP1"));
        s_calc = reinterpret_cast<Calc>(dlsym(s_lib, "HolmakCALCPWT1"));
        s_result = reinterpret_cast<GetResult>(dlsym(s_lib, "HolmakGETRESULTPWT1"));
        auto sink = reinterpret_cast<SetSink>(dlsym(s_lib, "TessarinSetMessageSink"));
        ASSERT_TRUE(s_start && s_calc && s_result && sink);
        sink(&countMessage);
        ASSERT_EQ(s_start(u""), 0);
    }
    static void TearDownTestSuite()
    {
        delete s_dir;
        s_dir = nullptr;
    }

    // The first result of a record, or an empty array after a failure.
    struct Answer {
        int calc = 0, read = 0;
        double at[kTessResultCount] = {};
    };
    static Answer run(const double *x)
    {
        Answer a;
        TessVariant results[150];
        a.calc = s_calc(x, u"");
        if (a.calc < 1)
            return a;
        a.read = s_result(results, 1, 0);
        for (int i = 0; i < kTessResultCount; ++i)
            a.at[i] = results[i].vt == TESS_VT_R8 ? results[i].dblVal : std::numeric_limits<double>::quiet_NaN();
        for (TessVariant &v : results)
            TessVariantClear(&v);
        return a;
    }

    static QTemporaryDir *s_dir;
    static void *s_lib;
    static Startup s_start;
    static Calc s_calc;
    static GetResult s_result;
};
QTemporaryDir *TessarinBridge::s_dir = nullptr;
void *TessarinBridge::s_lib = nullptr;
Startup TessarinBridge::s_start = nullptr;
Calc TessarinBridge::s_calc = nullptr;
GetResult TessarinBridge::s_result = nullptr;

// Result elements of case 1 (and their case-2 twins, 43 places on).
enum {
    AirMassZ = 5, AirMassA = 6, TinZ = 9, XinZ = 11, TinA = 13, XinA = 15, ToutZ = 17, ToutA = 18, RhOutZ = 19,
    XoutZ = 20, RhOutA = 22, XoutA = 23, EtaZ = 29, EtaA = 30, Water = 38,
};

void record(double *x, double flowZ, double flowA, double tZ, double rhZ, double tA, double rhA, double tZ2,
            double rhZ2, double tA2, double rhA2, int size, int length, int series)
{
    for (int i = 0; i < kTessInputCount; ++i)
        x[i] = 0;
    x[0] = flowZ; x[1] = tZ; x[2] = rhZ; x[3] = flowA; x[4] = tA; x[5] = rhA;
    x[6] = tZ2; x[7] = rhZ2; x[8] = tA2; x[9] = rhA2; x[10] = 1.0;
    x[15] = length; x[17] = 1; x[20] = size; x[22] = 1.2; x[41] = series;
}

// Thousands of plate packs in winter and summer: no outlet beyond the inlets,
// no efficiency above 100 %, no air leaving moister or beyond saturation,
// the heat the warm stream gives (sensible and latent) the heat the cold one
// takes, condensate only from air cooled to its dew point.
TEST_F(TessarinBridge, EverySweptPackIsAnErrorOrObeysPhysics)
{
    std::mt19937 rng(41);
    auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    const int sizes[] = {550, 640, 780, 920, 1060, 1270, 1480, 1700, 1980, 2330, 2690, 3110};
    const double p = 101325.0;
    int rated = 0, wet = 0;
    const int cases = 2500;
    for (int n = 0; n < cases; ++n) {
        const int size = sizes[pick(0, 11)];
        const double face = size / 1000.0 * uniform(0.2, 3.6);
        double x[kTessInputCount];
        record(x, uniform(0.5, 4.0) * face * 3600, uniform(0.5, 4.0) * face * 3600, uniform(-30, 15), uniform(5, 95),
               uniform(15, 75), uniform(5, 95), uniform(15, 40), uniform(5, 95), uniform(15, 30), uniform(5, 95), size,
               pick(2, 36) * 100, pick(1, 4));
        const std::string where = "case " + std::to_string(n);
        const Answer a = run(x);
        if (a.calc < 1)
            continue;
        ASSERT_EQ(a.read, 0) << where;
        ++rated;
        for (int c = 0; c < 2; ++c) {
            const int o = c * 43;   // the case-2 twin of an element
            const double tz = a.at[TinZ + o], ta = a.at[TinA + o];
            const double lo = std::min(tz, ta) - 0.006, hi = std::max(tz, ta) + 0.006;   // two decimals
            for (int e : {ToutZ, ToutA})
                ASSERT_TRUE(a.at[e + o] >= lo && a.at[e + o] <= hi) << where << ", case " << c + 1 << ", element " << e;
            EXPECT_LE(a.at[EtaZ + o], 100.005) << where;
            EXPECT_LE(a.at[EtaA + o], 100.005) << where;
            EXPECT_LE(a.at[RhOutZ + o], 100.0) << where;
            EXPECT_LE(a.at[RhOutA + o], 100.0) << where;
            EXPECT_LE(a.at[XoutZ + o], a.at[XinZ + o] + 0.006) << where;
            EXPECT_LE(a.at[XoutA + o], a.at[XinA + o] + 0.006) << where;
            // Heat given by the warm stream, taken by the cold one: mass flow
            // (kg/h) x enthalpy change (kJ/kg), within 1 % and the rounding
            // of the figures to two decimals.
            const bool exhaustWarm = ta >= tz;
            const int tin = exhaustWarm ? TinA : TinZ, tout = exhaustWarm ? ToutA : ToutZ;
            const int xin = exhaustWarm ? XinA : XinZ, xout = exhaustWarm ? XoutA : XoutZ;
            const double mWarm = a.at[(exhaustWarm ? AirMassA : AirMassZ) + o];
            const double mCold = a.at[(exhaustWarm ? AirMassZ : AirMassA) + o];
            const double given = mWarm * (enthalpyKJ(a.at[tin + o], a.at[xin + o]) - enthalpyKJ(a.at[tout + o], a.at[xout + o]));
            const int cin = exhaustWarm ? TinZ : TinA, cout = exhaustWarm ? ToutZ : ToutA;
            const int cx = exhaustWarm ? XinZ : XinA;
            const double taken = mCold * (enthalpyKJ(a.at[cout + o], a.at[cx + o]) - enthalpyKJ(a.at[cin + o], a.at[cx + o]));
            const double round = (mWarm + mCold) * 0.03;
            EXPECT_NEAR(given, taken, 0.01 * std::fabs(taken) + round) << where << ", case " << c + 1;
            // Condensate only as the water the warm air loses, and with the
            // cold inlet below the warm air's dew point.
            const double water = c == 0 ? a.at[Water] : a.at[81];
            if (water > 0.005) {
                if (c == 0)
                    ++wet;
                // The water the warm air lost, within the rounding of x.
                EXPECT_NEAR(water, mWarm * (a.at[xin + o] - a.at[xout + o]) / 1000.0, 0.02 * water + mWarm * 1e-5)
                    << where;
                EXPECT_LT(a.at[cin + o], dewPoint(a.at[xin + o], p) + 0.05) << where;
            }
        }
    }
    EXPECT_GT(rated, cases * 9 / 10);
    EXPECT_GT(wet, cases / 10);
}

// The hot humid exhaust that once heated the supply beyond itself (72.7 C,
// 91 %, against -20 C outdoor air, counter-flow GSK pack): the supply now
// leaves below the exhaust inlet, at most 100 % efficient.
TEST_F(TessarinBridge, AHotHumidExhaustNeverHeatsTheSupplyBeyondItself)
{
    for (int series : {1, 2, 3, 4})
        for (double flow : {1000.0, 3000.0, 6000.0}) {
            double x[kTessInputCount];
            record(x, flow, 3000, -20, 50, 72.7, 91, 30, 40, 26, 50, 780, 800, series);
            const Answer a = run(x);
            ASSERT_GE(a.calc, 1) << series << " " << flow;
            EXPECT_LE(a.at[ToutZ], 72.7) << series << " " << flow;
            EXPECT_LE(a.at[EtaZ], 100.0) << series << " " << flow;
            EXPECT_GT(a.at[Water], 0.0);
        }
}

// Records no pack can be rated from answer an error at once, with no result.
TEST_F(TessarinBridge, HostileRecordsAnswerAnErrorAtOnce)
{
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char *what;
        int index;
        double value;
    } cases[] = {
        {"supply flow not a number", 0, nan}, {"infinite exhaust flow", 3, inf},   {"negative supply flow", 0, -3000},
        {"no exhaust flow", 3, 0},            {"1e9 m3/h", 0, 1e9},                {"outdoor air not a number", 1, nan},
        {"exhaust at 126 C", 4, 126},         {"outdoor air at -60 C", 1, -60},   {"infinite summer air", 6, inf},
        {"humidity above 100 %", 5, 120},     {"plate size not a number", 20, nan}, {"pack 1e9 mm long", 15, 1e9},
        {"density not a number", 22, nan},    {"no density", 22, 0},              {"nine packs", 17, 9},
    };
    for (const Case &k : cases) {
        double x[kTessInputCount];
        record(x, 3000, 3000, -5, 80, 22, 50, 32, 50, 26, 50, 780, 800, 2);
        x[k.index] = k.value;
        g_messages = 0;
        const auto t0 = std::chrono::steady_clock::now();
        const Answer a = run(x);
        EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count(), 0.1) << k.what;
        EXPECT_LT(a.calc, 1) << k.what;
        EXPECT_EQ(g_messages, 1) << k.what;   // the engine's error, said once
    }
}

} // namespace
