// The coil calculation library as the program loads it from the installation
// folder, swept over the sample geometries, flows, air and water states with
// a fixed seed, every answer checked against moist-air physics worked
// independently (ASHRAE Fundamentals, chapter 1: Hyland-Wexler saturation
// pressure over water, W = 0.621945 pw / (p - pw), h = 1.006 t + W (2501 +
// 1.86 t) kJ/kg) and the heat capacity of water from the IAPWS table; and
// hostile records, each answered with an error at once.

#include "CoilEngine.h"
#include "CoilLibrary.h"

#include <gtest/gtest.h>
#include <chrono>
#include <cmath>
#include <dlfcn.h>
#include <limits>
#include <random>
#include <string>

namespace {

constexpr double kP = 101325.0;

// Saturation pressure over liquid water, Pa (Hyland and Wexler).
double pws(double t)
{
    const double T = t + 273.15;
    return std::exp(-5.8002206e3 / T + 1.3914993 - 4.8640239e-2 * T + 4.1764768e-5 * T * T -
                    1.4452093e-8 * T * T * T + 6.5459673 * std::log(T));
}
double humidityRatio(double t, double rh) { return 0.621945 * rh / 100.0 * pws(t) / (kP - rh / 100.0 * pws(t)); }
double enthalpyJ(double t, double w) { return (1.006 * t + w * (2501.0 + 1.86 * t)) * 1000.0; }
double dewPoint(double w)
{
    const double pw = w * kP / (0.621945 + w);
    double lo = -80.0, hi = 100.0;
    for (int i = 0; i < 100; ++i)
        (pws(0.5 * (lo + hi)) < pw ? lo : hi) = 0.5 * (lo + hi);
    return 0.5 * (lo + hi);
}
// Dry air, kg/s, of a flow of moist air (ideal gases).
double dryAirKgs(double m3h, double t, double w)
{
    const double rho = kP / (287.042 * (t + 273.15)) * (1.0 + w) / (1.0 + 1.607858 * w);
    return m3h / 3600.0 * rho / (1.0 + w);
}
// Isobaric heat capacity of liquid water at 101.325 kPa, J/kg K (IAPWS-95).
double waterCp(double t)
{
    static const double table[] = {4219.9, 4195.5, 4184.4, 4180.1, 4179.6, 4181.5,
                                   4185.1, 4190.2, 4196.9, 4205.3, 4215.7};
    const double x = std::clamp(t, 0.0, 99.999) / 10.0;
    const int i = int(x);
    return table[i] + (table[i + 1] - table[i]) * (x - i);
}

class CoilLibrary : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // From the installation folder of the build, as the program loads it.
        s_lib = dlopen(QV_BUILD_DIR "/data/libCalcdllPROK.so", RTLD_NOW);
        ASSERT_TRUE(s_lib) << dlerror();
        auto init = reinterpret_cast<QvInitCoilFn>(dlsym(s_lib, "InitCoilPROK"));
        s_calc = reinterpret_cast<QvCalcCoilFn>(dlsym(s_lib, "CalcCoilPROK"));
        ASSERT_TRUE(init && s_calc);
        ASSERT_EQ(init(), 1);
    }

    struct Answer {
        int ok = 0, work = 0;
        QvCoilOutput out{};
        bool used(int slot) const { return out.slot[slot].kind != QvCoilUnused; }
        double at(int slot) const { return out.slot[slot].number; }
    };
    static Answer calc(const double *in)
    {
        Answer a;
        for (QvCoilSlot &s : a.out.slot)
            s.kind = QvCoilUnused;
        a.ok = s_calc(in, &a.out, &a.work);
        return a;
    }

    static void *s_lib;
    static QvCalcCoilFn s_calc;
};
void *CoilLibrary::s_lib = nullptr;
QvCalcCoilFn CoilLibrary::s_calc = nullptr;

// A record in the library layout: a chosen coil (rows and circuits fixed,
// circuits 0 chosen by the library) of the given face.
struct Coil {
    int geometry = 1, rows = 4, tubesHigh = 24, circuits = 0;
    double width = 1000, finPitch = 2.5, flow = 5000, tAir = 27, rh = 50, tWaterIn = 7, tWaterOut = 12;
    void fill(double *in) const
    {
        std::fill(in, in + 100, 0.0);
        in[0] = rows;
        in[1] = tubesHigh;
        in[2] = width;
        in[3] = finPitch;
        in[4] = circuits;
        in[5] = geometry;
        in[13] = tAir;
        in[14] = rh;
        in[15] = flow;
        in[17] = tWaterIn;
        in[18] = tWaterOut;
    }
};

// Thousands of coils of the sample geometries: every answer is either an
// error with no result, or a result that obeys physics.
TEST_F(CoilLibrary, EverySweptCoilIsAnErrorOrObeysPhysics)
{
    std::mt19937 rng(41);
    auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    const int geometries[] = {1, 2, 13, 94, 202};
    const double pitches[] = {1.8, 2.1, 2.5, 3.0};
    const double pitchOf[] = {60.0, 30.0, 31.75, 40.0, 25.0};
    int results = 0, wet = 0, dry = 0, selections = 0;
    const int cases = 9000;
    for (int n = 0; n < cases; ++n) {
        Coil c;
        const int g = pick(0, 4);
        c.geometry = geometries[g];
        c.rows = pick(1, 8);
        c.width = uniform(400, 2500);
        c.tubesHigh = pick(12, 80);
        c.finPitch = pitches[pick(0, 3)];
        const double height = std::floor(c.tubesHigh * 25.0 / pitchOf[g] + 1e-9) * pitchOf[g];
        c.flow = uniform(1.0, 4.0) * c.width / 1000.0 * height / 1000.0 * 3600.0;
        const bool cooling = pick(0, 1) == 1;
        if (cooling) {
            c.tAir = uniform(18, 40);
            c.rh = uniform(10, 95);
            c.tWaterIn = uniform(3, 15);
            c.tWaterOut = std::min(c.tWaterIn + uniform(2, 8), c.tAir - 1.0);
        } else {
            c.tAir = uniform(-25, 25);
            c.rh = uniform(10, 95);
            c.tWaterIn = uniform(std::max(c.tAir + 15, 20.0), 95);
            c.tWaterOut = uniform(std::max(c.tAir + 2, c.tWaterIn - 25), c.tWaterIn - 2);
        }
        const int tubes = int(std::floor(c.tubesHigh * 25.0 / pitchOf[g] + 1e-9)) * c.rows;
        c.circuits = pick(0, 2) == 0 ? pick(1, std::max(1, tubes)) : 0;
        double in[100];
        c.fill(in);
        // One case in ten chooses its rows for a capacity, as the page asks.
        const bool select = n % 10 == 0;
        if (select) {
            in[0] = uniform(2, 60) * 860.0;   // kcal/h
            in[4] = 50;                        // largest water pressure drop, kPa
            in[6] = 0;
            in[7] = 8;
            ++selections;
        }
        const Answer a = calc(in);
        const std::string where = "case " + std::to_string(n) + ": geometry " + std::to_string(c.geometry) + ", " +
                                  std::to_string(c.rows) + " rows, " + std::to_string(c.circuits) + " circuits, air " +
                                  std::to_string(c.tAir) + " C / " + std::to_string(c.rh) + " %, water " +
                                  std::to_string(c.tWaterIn) + "/" + std::to_string(c.tWaterOut);
        // The work of one call is bounded.
        EXPECT_LE(a.work, select ? 8 * 400 : 400) << where;
        if (!a.ok) {
            EXPECT_NE(a.at(24), 0.0) << where;
            EXPECT_FALSE(a.used(1)) << where;
            continue;
        }
        ++results;
        for (int slot : {1, 2, 3, 5, 6, 8, 10, 11, 17, 22, 23, 25, 26, 27, 28, 49, 80, 81, 82})
            ASSERT_TRUE(std::isfinite(a.at(slot))) << where << ", slot " << slot;
        const double q = a.at(1) / 860.0 * 1000.0;   // W
        const double tOut = a.at(2), rhOut = a.at(3), twOut = a.at(5), waterKgs = a.at(8) / 3600.0;
        const bool isWet = a.at(83) == 1.0;
        (isWet ? wet : dry)++;
        EXPECT_LE(rhOut, 100.0) << where;
        EXPECT_GE(rhOut, 0.0) << where;
        const double wIn = humidityRatio(c.tAir, c.rh);
        if (!isWet) {
            EXPECT_GE(tOut, dewPoint(wIn) - 0.1) << where;
            EXPECT_DOUBLE_EQ(a.at(23), 0.0) << where;
        }
        // Leaving air and water between the entering temperatures.
        const double lo = std::min(c.tAir, c.tWaterIn) - 1e-6, hi = std::max(c.tAir, c.tWaterIn) + 1e-6;
        EXPECT_GE(tOut, lo) << where;
        EXPECT_LE(tOut, hi) << where;
        EXPECT_GE(twOut, lo) << where;
        EXPECT_LE(twOut, hi) << where;
        // The asked water outlet temperature.
        EXPECT_NEAR(twOut, c.tWaterOut, 0.011) << where;
        // Air side: dry air mass flow x enthalpy change; water side: mass flow
        // x cp x temperature change; each the capacity within 1 %.
        const double wOut = humidityRatio(tOut, rhOut);
        const double air = dryAirKgs(c.flow, c.tAir, wIn) * std::fabs(enthalpyJ(tOut, wOut) - enthalpyJ(c.tAir, wIn));
        const double water = waterKgs * waterCp(0.5 * (c.tWaterIn + twOut)) * std::fabs(twOut - c.tWaterIn);
        EXPECT_NEAR(air, q, 0.01 * q + 1.0) << where;
        EXPECT_NEAR(water, q, 0.01 * q + 1.0) << where;
        if (select) {
            EXPECT_GE(a.at(1), in[0] - 1e-6) << where;
        }
    }
    // The sweep reaches results of both kinds for most of its cases.
    EXPECT_GT(results, cases * 8 / 10);
    EXPECT_GT(wet, cases / 10);
    EXPECT_GT(dry, cases / 3);
    EXPECT_EQ(selections, cases / 10);
}

// Records no coil can have answer an error at once, with no result: numbers
// that are not numbers, out of the library's limits, counts beyond the
// geometry, air hotter than the limit, water above boiling.
TEST_F(CoilLibrary, HostileRecordsAnswerAnErrorAtOnce)
{
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char *what;
        int slot;
        double value;
        bool select;    // rows chosen by the library (slots 6 and 7)
        int error;
    } cases[] = {
        {"NaN air temperature", 13, nan, false, 102},
        {"NaN humidity", 14, nan, true, 102},
        {"infinite humidity", 14, inf, false, 102},
        {"humidity above 100 %", 14, 101, false, 102},
        {"negative humidity", 14, -5, false, 102},
        {"infinite air flow", 15, inf, true, 102},
        {"negative air flow", 15, -5000, false, 102},
        {"no air flow", 15, 0, true, 102},
        {"NaN water inlet", 17, nan, false, 102},
        {"water inlet above 100 C", 17, 120, false, 102},
        {"water outlet above 100 C", 18, 101, false, 102},
        {"NaN finned length", 2, nan, false, 102},
        {"no finned length", 2, 0, false, 102},
        {"negative finned length", 2, -1000, false, 102},
        {"finned length of 1e9 mm", 2, 1e9, true, 102},
        {"fin pitch of 1e9 mm", 3, 1e9, false, 102},
        {"no fin pitch", 3, 0, false, 102},
        {"1e9 tubes in height", 1, 1e9, false, 102},
        {"no tube in height", 1, 0, false, 102},
        {"NaN geometry", 5, nan, false, 102},
        {"unknown geometry", 5, 77, false, 101},
        {"1e9 rows", 0, 1e9, false, 102},
        {"no rows", 0, 0, false, 102},
        {"a row limit of 1e9", 7, 1e9, true, 102},
        {"an infinite row limit", 7, inf, true, 102},
        {"circuits beyond the tubes", 4, 1e6, false, 102},
        {"negative circuits", 4, -3, false, 102},
        {"an unknown selection kind", 6, 9, true, 102},
        {"NaN required capacity", 0, nan, true, 102},
        {"air at 126 C", 13, 126, false, 102},
        {"air at 126 C, rows chosen", 13, 126, true, 102},
        {"air below -40 C", 13, -60, false, 102},
        {"NaN glycol", 28, nan, false, 102},
        {"glycol", 28, 30, false, 103},
    };
    for (const Case &k : cases) {
        for (double width : {1000.0, 3000.0}) {
            Coil c;
            c.width = width;
            double in[100];
            c.fill(in);
            if (k.select) {
                in[0] = 20000;   // kcal/h
                in[4] = 50;
                in[6] = 0;
                in[7] = 10;
            }
            in[k.slot] = k.value;
            const auto t0 = std::chrono::steady_clock::now();
            const Answer a = calc(in);
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            EXPECT_LT(seconds, 0.1) << k.what;
            EXPECT_EQ(a.ok, 0) << k.what;
            EXPECT_EQ(a.at(24), k.error) << k.what << ", " << width << " mm";
            EXPECT_EQ(a.work, 0) << k.what;
            for (int slot : {1, 2, 3, 5, 6, 8, 10, 11, 25, 26, 29, 51})
                EXPECT_FALSE(a.used(slot)) << k.what << ", slot " << slot;
        }
    }
}

// The largest coils the limits allow are calculated with a bounded amount of
// work: 6 m long, 6 m high, up to 12 rows chosen for a capacity no coil
// reaches, every count of rows tried.
TEST_F(CoilLibrary, TheLargestCoilsTakeBoundedWork)
{
    Coil c;
    c.width = 6000;
    c.tubesHigh = 240;
    c.flow = 6.0 * 6.0 * 2.5 * 3600.0;
    double in[100];
    c.fill(in);
    in[0] = 1e9;   // kcal/h: out of reach
    in[4] = 50;
    in[6] = 0;
    in[7] = 12;
    const Answer a = calc(in);
    EXPECT_EQ(a.ok, 0);
    EXPECT_EQ(a.at(24), qvcoil::ErrNoRows);
    EXPECT_GT(a.work, 12);
    EXPECT_LE(a.work, 12 * 400);
}

} // namespace
