// The EBMPAPST library as the program meets it: loaded by name from the
// installation folder, asked in 8-bit texts with decimal commas. Every fan a
// search finds runs at the speed where its curve, scaled by the affinity
// laws, meets the duty point; its input power and system efficiency close the
// energy balance; its motor covers the shaft power with the tolerance; the
// search lists six tokens per fan; bad requests and unknown codes are refused.

#include "FanEngine.h"
#include "FanLibraries.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <string>
#include <vector>

namespace {

QvEbmOperationFn operation(const char *name)
{
    static void *handle = dlopen(QV_BUILD_DIR "/data/libebmpapst.so", RTLD_NOW);
    EXPECT_NE(handle, nullptr) << dlerror();
    return handle ? reinterpret_cast<QvEbmOperationFn>(dlsym(handle, name)) : nullptr;
}

struct Answer {
    int result = -99;
    std::string text;
};

Answer call(const char *name, const std::string &request)
{
    Answer a;
    auto f = operation(name);
    EXPECT_NE(f, nullptr) << name;
    if (!f)
        return a;
    // The caller's buffer, and guard bytes after it.
    std::vector<char> buffer(QVFAN_EBM_REPLY + 16, 'x');
    char *reply = buffer.data();
    a.result = f(request.c_str(), &reply);
    EXPECT_EQ(std::string(buffer.end() - 16, buffer.end()), std::string(16, 'x')) << "reply wrote past its buffer";
    a.text.assign(buffer.data(), strnlen(buffer.data(), QVFAN_EBM_REPLY));
    return a;
}

std::vector<std::string> tokens(const std::string &text)
{
    std::vector<std::string> out(1);
    for (char c : text) {
        if (c == ';')
            out.emplace_back();
        else
            out.back() += c == ',' ? '.' : c;
    }
    return out;
}
double num(const std::string &t) { return std::strtod(t.c_str(), nullptr); }
double relative(double a, double b) { return std::fabs(a - b) / std::max(std::fabs(b), 1e-9); }

std::vector<fanengine::Model> catalogue()
{
    std::vector<fanengine::Model> models;
    EXPECT_TRUE(fanengine::LoadCatalogue(QV_BUILD_DIR "/data/FANS/ebmpapst.xml", models));
    return models;
}

TEST(EbmPapstLibrary, EveryFanFoundMeetsTheDutyOnItsScaledCurve)
{
    const std::vector<fanengine::Model> models = catalogue();
    ASSERT_EQ(models.size(), 10u);
    struct Duty {
        double flow, pressure, tolerance;
        const char *density;
    };
    for (const Duty d : {Duty{1500, 250, 10, "1,2"}, Duty{3000, 400, 10, "1,2"}, Duty{6000, 600, 20, "1,1"},
                         Duty{9000, 300, 100, "1,2"}}) {
        char request[200];
        std::snprintf(request, sizeof request, "%.0f;%.0f;%s;%s;10000;10000", d.flow, d.pressure,
                      std::to_string(d.tolerance).c_str(), d.density);
        const Answer search = call(QVFAN_EBM_SEARCH, request);
        ASSERT_GE(search.result, 1) << request;
        const std::vector<std::string> list = tokens(search.text);
        ASSERT_EQ(list.size(), size_t(6 * search.result)) << search.text;
        const double rho = num(tokens(d.density)[0]);
        for (int i = 0; i < search.result; ++i) {
            const std::string code = list[size_t(6 * i)];
            const auto m = std::find_if(models.begin(), models.end(), [&](const auto &x) { return x.code == code; });
            ASSERT_NE(m, models.end()) << code;
            std::string plain = m->name;
            plain.erase(std::remove(plain.begin(), plain.end(), '-'), plain.end());
            EXPECT_EQ(list[size_t(6 * i + 1)], plain);

            char dataRequest[200];
            std::snprintf(dataRequest, sizeof dataRequest, "%s;;;%s;;23;%.4f;%.4f;;", code.c_str(), d.density,
                          d.pressure, d.flow / 3600.0);
            const Answer data = call(QVFAN_EBM_FAN_DATA, dataRequest);
            ASSERT_EQ(data.result, 0) << dataRequest;
            const std::vector<std::string> v = tokens(data.text);
            ASSERT_EQ(v.size(), 27u) << data.text;
            const double speed = num(v[0]), inputW = num(v[1]), efficiency = num(v[3]), pTotal = num(v[26]);
            // The curve at the answered speed meets the duty's static pressure.
            const fanengine::Point p = fanengine::AtSpeed(*m, d.flow, speed, rho);
            ASSERT_TRUE(p.ok) << code;
            EXPECT_LT(relative(p.pStatic, d.pressure), 0.005) << code << " at " << speed;
            EXPECT_LT(relative(pTotal, p.pTotal), 0.005) << code;
            EXPECT_LE(speed, m->maxSpeed);
            // Input power times the system efficiency is the air power.
            EXPECT_LT(relative(inputW * efficiency / 100.0, d.flow / 3600.0 * pTotal), 0.005) << code;
            EXPECT_GT(inputW / 1000.0, p.shaftKw);
            EXPECT_LE(p.shaftKw * (1.0 + d.tolerance / 100.0), m->motorKw * 1.0001) << code;
            // Sound by the specific sound power: L_W = K_W + 10 log Q + 20 log p_t.
            const double lw = fanengine::DataOf(m->family).specificSound + 10.0 * std::log10(d.flow / 3600.0)
                              + 20.0 * std::log10(pTotal);
            EXPECT_NEAR(num(v[6]), lw, 0.1) << code;
            EXPECT_GT(num(v[7]), 0.0);
            EXPECT_GT(num(v[10]), 0.0);
            EXPECT_GT(num(v[18]), 0.0);

            const Answer motor = call(QVFAN_EBM_MOTOR_DATA, code);
            ASSERT_GE(motor.result, 0);
            const std::vector<std::string> mv = tokens(motor.text);
            ASSERT_EQ(mv.size(), 5u) << motor.text;
            EXPECT_EQ(mv[0], m->phases == 1 ? "200-277" : "380-480");
            EXPECT_NEAR(num(mv[1]), m->motorKw * 1000.0, 0.5);
            EXPECT_EQ(num(mv[3]), m->maxSpeed);
            EXPECT_EQ(mv[4], m->name);
        }
    }
}

TEST(EbmPapstLibrary, TheToleranceAsksForALargerMotor)
{
    // Fewer fans keep a motor large enough with 100 % than with 0 %, never more.
    int dropped = 0;
    for (const char *duty : {"3000;300", "8000;600", "4000;1000"}) {
        const Answer loose = call(QVFAN_EBM_SEARCH, std::string(duty) + ";0,00;1,2;10000;10000");
        const Answer strict = call(QVFAN_EBM_SEARCH, std::string(duty) + ";100,00;1,2;10000;10000");
        EXPECT_LE(strict.result, loose.result) << duty;
        dropped += loose.result - std::max(strict.result, 0);
    }
    EXPECT_GT(dropped, 0);
}

TEST(EbmPapstLibrary, BadRequestsAndUnknownFansAreRefused)
{
    for (const char *bad : {"", "abc;400;10;1,2;10000;10000", "3000;-5;10;1,2;10000;10000", "3000;400;10;nan;1;1",
                            "1e9;400;10;1,2;10000;10000", "3000;400;10;9,9;10000;10000", "inf;400;10;1,2;1;1"}) {
        const Answer a = call(QVFAN_EBM_SEARCH, bad);
        EXPECT_LT(a.result, 1) << bad;
        EXPECT_EQ(a.text, "") << bad;
    }
    // A duty no fan of the catalogue reaches.
    EXPECT_EQ(call(QVFAN_EBM_SEARCH, "150000;3000;10;1,2;10000;10000").result, 0);
    EXPECT_NE(call(QVFAN_EBM_FAN_DATA, "NOSUCHFAN;;;1,2;;23;400,0000;0,8333;;").result, 0);
    EXPECT_NE(call(QVFAN_EBM_FAN_DATA, "EC0450P01;;;1,2;;23;nan;0,8333;;").result, 0);
    EXPECT_LT(call(QVFAN_EBM_MOTOR_DATA, "NOSUCHFAN").result, 0);
    // A request longer than the buffer is read no further than it.
    EXPECT_LT(call(QVFAN_EBM_SEARCH, std::string(5000, '9')).result, 1);
}

} // namespace
