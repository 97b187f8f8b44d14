// The PUNKER library as the program meets it: loaded by name from the
// installation folder, its catalogue opened only from its own folder. Every
// fan a search finds runs at the speed where its curve, scaled by the
// affinity laws, meets the duty point; its power closes the energy balance
// with its efficiency; its octave bands follow the specific sound power;
// requests out of range find nothing and indexes out of range are refused.

#include "FanEngine.h"
#include "FanLibraries.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <dlfcn.h>
#include <string>
#include <vector>

namespace {

void *library()
{
    static void *handle = dlopen(QV_BUILD_DIR "/data/libpunker.so", RTLD_NOW);
    EXPECT_NE(handle, nullptr) << dlerror();
    return handle;
}
template <class F> F entry(const char *name)
{
    void *h = library();
    return h ? reinterpret_cast<F>(dlsym(h, name)) : nullptr;
}

std::u16string w(const char *t) { return std::u16string(t, t + std::char_traits<char>::length(t)); }
std::string narrow(const unsigned short *t)
{
    std::string s;
    for (int i = 0; i < QVFAN_PUNKER_TEXT && t[i]; ++i)
        s += char(t[i]);
    return s;
}
double relative(double a, double b) { return std::fabs(a - b) / std::max(std::fabs(b), 1e-9); }

TEST(PunkerLibrary, EveryFanFoundMeetsTheDutyOnItsScaledCurve)
{
    auto open = entry<QvPunkerOpenFn>(QVFAN_PUNKER_OPEN);
    auto search = entry<QvPunkerSearchFn>(QVFAN_PUNKER_SEARCH);
    auto data = entry<QvPunkerFanDataFn>(QVFAN_PUNKER_FAN_DATA);
    auto octaves = entry<QvPunkerOctavesFn>(QVFAN_PUNKER_OCTAVES);
    ASSERT_TRUE(open && search && data && octaves);
    // Only the library's own folder.
    EXPECT_NE(open(reinterpret_cast<const unsigned short *>(w("/etc/").c_str())), 0);
    ASSERT_EQ(open(reinterpret_cast<const unsigned short *>(w(".\\").c_str())), 0);
    std::vector<fanengine::Model> models;
    ASSERT_TRUE(fanengine::LoadCatalogue(QV_BUILD_DIR "/data/FANS/punker.xml", models));
    ASSERT_EQ(models.size(), 10u);
    struct Duty {
        double flow, pressure, rho;
    };
    int total = 0;
    for (const Duty d : {Duty{3000, 400, 1.2}, Duty{8000, 600, 1.15}, Duty{20000, 800, 1.2}}) {
        int count = -1;
        const int n = search(d.flow, d.pressure, 0, 0, 5000, d.rho, 0, 2000, 0, 2000, 0, 0, 0, 10, 0, 0, 1, 1, 0, 0.1, &count);
        ASSERT_EQ(n, count);
        ASSERT_GT(n, 0) << d.flow;
        total += n;
        for (int i = 0; i < n; ++i) {
            unsigned short t1[QVFAN_PUNKER_TEXT] = {}, t3[QVFAN_PUNKER_TEXT] = {}, t4[QVFAN_PUNKER_TEXT] = {},
                           s[QVFAN_PUNKER_TEXT] = {};
            double u1, u2, pt = 0, lw = 0, lwa = 0, speed = 0, absorbed = 0, motor = 0, es = 0, et = 0, b0 = 0, b1 = 0;
            int u3;
            ASSERT_EQ(data(i, t1, s, t3, s, s, s, s, t1, t4, &u1, &u2, &pt, &lw, &lwa, &speed, &absorbed, &motor, &es, &et,
                           &b0, &b1, &u3),
                      0);
            const std::string name = narrow(t1);
            const auto m = std::find_if(models.begin(), models.end(), [&](const auto &x) { return x.name == name; });
            ASSERT_NE(m, models.end()) << name;
            EXPECT_EQ(narrow(t3), name.substr(name.find(' ') + 1));
            const fanengine::Point p = fanengine::AtSpeed(*m, d.flow, speed, d.rho);
            ASSERT_TRUE(p.ok) << name;
            EXPECT_LT(relative(p.pStatic, d.pressure), 0.005) << name;
            EXPECT_LT(relative(pt, p.pTotal), 0.005) << name;
            EXPECT_LT(relative(absorbed * et / 100.0, d.flow / 3600.0 * pt), 0.005) << name;
            EXPECT_LT(es, et);
            EXPECT_LE(speed, m->maxSpeed);
            EXPECT_LE(absorbed, motor);
            EXPECT_NEAR(lw, fanengine::DataOf(m->family).specificSound + 10 * std::log10(d.flow / 3600.0) + 20 * std::log10(pt), 0.01);
            double bands[QVFAN_PUNKER_BANDS] = {};
            int status = -1;
            ASSERT_EQ(octaves(i, -1, &status, s, bands), 0);
            double sum = 0;
            for (double b : bands)
                sum += std::pow(10.0, b / 10.0);
            EXPECT_NEAR(10 * std::log10(sum), lw, 0.01) << name;
        }
        double x = 0;
        int y = 0;
        EXPECT_NE(data(n, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &x, &x, &x, &x,
                       &x, &x, &x, &x, &x, &x, &x, &x, &y),
                  0);
    }
    EXPECT_GT(total, 3);
    for (const Duty d : {Duty{-1, 400, 1.2}, Duty{NAN, 400, 1.2}, Duty{3000, INFINITY, 1.2}, Duty{3000, 400, 9}}) {
        int count = -1;
        EXPECT_EQ(search(d.flow, d.pressure, 0, 0, 5000, d.rho, 0, 2000, 0, 2000, 0, 0, 0, 10, 0, 0, 1, 1, 0, 0.1, &count), 0);
        EXPECT_EQ(count, 0);
    }
}

} // namespace
