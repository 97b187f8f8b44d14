// The 3S and ROEN EST libraries as the program meets them, loaded by name
// from the installation folder, on their direct-expansion and steam duties:
// each answer balances (the refrigerant's enthalpy rise or the steam's
// latent heat against the capacity), stays on the physical side (outlet air
// between the coil and the inlet, humidity at most saturation), and inputs
// that are no numbers or out of range answer an error, never a coil.

#include "CondensingCoil.h"
#include "RefrigerantCoil.h"

#include "../../makers/pb3s/Pb3sRecord.h"
#include "../../makers/recalc/RecalcRecord.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <dlfcn.h>
#include <limits>
#include <string>

namespace {

template <class Fn>
Fn entry(const char *library, const char *name)
{
    static void *pb3s = dlopen(QV_BUILD_DIR "/data/libPB3STC.so", RTLD_NOW);
    static void *recalc = dlopen(QV_BUILD_DIR "/data/libREcalc.so", RTLD_NOW);
    void *h = std::strcmp(library, "PB3STC") == 0 ? pb3s : recalc;
    return h ? reinterpret_cast<Fn>(dlsym(h, name)) : nullptr;
}

using namespace pb3s;

struct Record {
    std::array<unsigned char, kInputSize> in{};
    std::array<unsigned char, kOutputSize> out{};
    std::string lead() const { return std::string(reinterpret_cast<const char *>(out.data()), strnlen(reinterpret_cast<const char *>(out.data()), 72)); }
    void run()
    {
        auto calc = entry<CalcFn>("PB3STC", "PB3STC_Calc");
        ASSERT_NE(calc, nullptr);
        calc(in.data(), out.data());
    }
};

// An evaporator: 6,000 m³/h at 28 °C / 50 %, the branch 1050 x 810 mm, P40 at 2.5 mm.
Record evaporator(int code, float tEvap = 5.0f, float tCond = 45.0f)
{
    Record r;
    putFloat(r.in.data(), InAirFlow, 6000.0f / 3600.0f);
    putFloat(r.in.data(), InTAir, 28.0f);
    putFloat(r.in.data(), InRh, 50.0f);
    putFloat(r.in.data(), InTOutAsked, 16.0f);
    putInt(r.in.data(), InRefrigerant, code);
    putInt(r.in.data(), InFluid, DutyEvaporator);
    putFloat(r.in.data(), InTLiqIn, tEvap);
    putFloat(r.in.data(), InTLiqOut, tCond);
    putInt(r.in.data(), InGeometry, 3);
    putFloat(r.in.data(), InPitch, 2.5f);
    putInt(r.in.data(), InLength, 1050);
    putInt(r.in.data(), InHeight, 810);
    return r;
}

Record condenser(float tCond, float pressure = 0.0f)
{
    Record r;
    putFloat(r.in.data(), InAirFlow, 6000.0f / 3600.0f);
    putFloat(r.in.data(), InTAir, -5.0f);
    putFloat(r.in.data(), InRh, 80.0f);
    putFloat(r.in.data(), InTOutAsked, 25.0f);
    putInt(r.in.data(), InFluid, DutyCondenser);
    putFloat(r.in.data(), InTLiqIn, tCond);
    putFloat(r.in.data(), InCondPressure, pressure);
    putInt(r.in.data(), InGeometry, 1);
    putFloat(r.in.data(), InPitch, 2.5f);
    putInt(r.in.data(), InLength, 1050);
    putInt(r.in.data(), InHeight, 810);
    return r;
}

TEST(ThreeSRefrigerantDuties, EvaporatorsBalanceTheirRefrigerant)
{
    const struct {
        int code, fluid;
    } refrigerants[] = {{4, 4}, {6, 12}, {7, 13}, {10, 16}};
    for (const auto &f : refrigerants)
        for (float tEvap : {0.0f, 5.0f, 10.0f}) {
            Record r = evaporator(f.code, tEvap);
            r.run();
            ASSERT_EQ(r.lead(), "OK") << f.code << " " << r.lead();
            const double kw = getFloat(r.out.data(), OutKw);
            const double kgs = getFloat(r.out.data(), OutLiqFlow);
            // The liquid subcooled 3 K below the bubble point at 45 °C condensing.
            const qvcoil::Refrigerant &fluid = *qvcoil::FindRefrigerant(f.fluid);
            const double rise =
                qvcoil::RefrigerantEnthalpyRise(fluid, tEvap, qvcoil::RefrigerantLiquidTemperature(fluid, 45.0, 3.0), 5.0);
            EXPECT_NEAR(kgs * rise / 1000.0, kw, kw * 0.01) << f.code << " " << tEvap;
            const double tOut = getFloat(r.out.data(), OutTAir);
            EXPECT_LE(tOut, 16.0 + 1e-3);
            EXPECT_GT(tOut, tEvap);
            EXPECT_LE(getFloat(r.out.data(), OutRh), 100.0f);
            EXPECT_GT(getFloat(r.out.data(), OutPrice), 0.0f);
            EXPECT_GT(getShort(r.out.data(), OutRows), 0);
            // The coil fits the room it was given.
            EXPECT_LE(getFloat(r.out.data(), OutTotalLength), 1050.0f);
            EXPECT_LE(getFloat(r.out.data(), OutOverallHeight), 810.0f);
        }
}

TEST(ThreeSRefrigerantDuties, SteamCondensersGiveTheirLatentHeat)
{
    for (float t : {105.0f, 120.0f, 150.0f}) {
        Record r = condenser(t);
        r.run();
        ASSERT_EQ(r.lead(), "OK") << t << " " << r.lead();
        const double kw = getFloat(r.out.data(), OutKw);
        EXPECT_NEAR(getFloat(r.out.data(), OutLiqFlow) * qvcoil::SteamLatentHeat(t) / 1000.0, kw, kw * 0.01);
        EXPECT_GE(getFloat(r.out.data(), OutTAir), 25.0f - 1e-3f);
        EXPECT_LT(getFloat(r.out.data(), OutTAir), t);
        EXPECT_FLOAT_EQ(getFloat(r.out.data(), OutTLiqOut), t);
    }
    // A pressure sets the condensing temperature.
    Record r = condenser(0.0f, 3.0f);
    r.run();
    ASSERT_EQ(r.lead(), "OK") << r.lead();
    EXPECT_NEAR(getFloat(r.out.data(), OutTLiqOut), qvcoil::SteamSaturationTemperature(3.0), 0.01);
}

TEST(ThreeSRefrigerantDuties, BadInputsAnswerAnError)
{
    const float nan = std::nanf("");
    const struct {
        const char *what;
        Record r;
    } cases[] = {
        {"evaporating temperature not a number", evaporator(10, nan)},
        {"condensing temperature not a number", evaporator(10, 5.0f, nan)},
        {"evaporating above 25 °C", evaporator(10, 30.0f, 50.0f)},
        {"condensing too close", evaporator(10, 5.0f, 10.0f)},
        {"refrigerant 3S does not rate", evaporator(0)},
        {"steam pressure not a number", condenser(120.0f, nan)},
        {"steam pressure out of range", condenser(120.0f, 40.0f)},
        {"steam below 60 °C", condenser(40.0f)},
    };
    for (auto c : cases) {
        c.r.run();
        EXPECT_EQ(c.r.lead().rfind("ERR", 0), 0u) << c.what << ": " << c.r.lead();
        EXPECT_EQ(getFloat(c.r.out.data(), OutPrice), 0.0f) << c.what;
    }
    Record small = evaporator(10);
    putInt(small.in.data(), InLength, 250);
    small.run();
    EXPECT_EQ(small.lead().rfind("ERR", 0), 0u) << small.lead();
    Record gas = evaporator(10);
    putFloat(gas.in.data(), InGasCircuits, std::numeric_limits<float>::infinity());
    gas.run();
    EXPECT_EQ(gas.lead().rfind("ERR", 0), 0u) << gas.lead();
}

recalc::Input roenEstEvaporator(int refrigerant)
{
    recalc::Input in;
    in.HCEC = 4;
    in.GEOMETRIA__RE = 2;
    in.PASSO__RE = 6;
    in.FLUIDO__RE = refrigerant;
    in.PORTATA2 = 6000.0 / 3600.0;
    in.T2IN = 28;
    in.UMIDITA2IN = 0.5;
    in.T2OUT = 16;
    in.LUNGHEZZA = 950;
    in.SALTEZZA1 = 690;
    in.TEVAP_RE = 5;
    in.TCOND_RE = 45;
    in.SURRISC_RE = 5 - 5;    // 5 K less the evaporating temperature
    in.TLIQUIDO_RE = 45 - 3;
    return in;
}

TEST(RoenEstDirectExpansion, EvaporatorsBalanceAndRefuseBadInputs)
{
    auto dll = entry<recalc::Dllv5Fn>("REcalc", "DLLv5");
    auto price = entry<recalc::PriceFn>("REcalc", "Price");
    ASSERT_NE(dll, nullptr);
    ASSERT_NE(price, nullptr);
    const struct {
        int code, fluid;
    } refrigerants[] = {{4, 5}, {6, 4}, {8, 13}, {9, 12}, {10, 16}, {11, 15}};
    for (const auto &f : refrigerants)
        for (int coils : {1, 2}) {
            recalc::Input in = roenEstEvaporator(f.code);
            in.COILS_RE = coils;
            in.PORTATA2 /= coils;
            in.SALTEZZA1 /= coils;
            recalc::Output out;
            ASSERT_EQ(dll(&in, &out), 0) << f.code;
            const double w = out._RESA_NOM;
            // The refrigerant of the whole section takes up its capacity.
            const qvcoil::Refrigerant &fluid = *qvcoil::FindRefrigerant(f.fluid);
            const double rise =
                qvcoil::RefrigerantEnthalpyRise(fluid, 5.0, qvcoil::RefrigerantLiquidTemperature(fluid, 45.0, 3.0), 5.0);
            EXPECT_NEAR(out._PORTATA1_kg_s * rise, w, w * 0.01) << f.code;
            EXPECT_LE(out._T2OUT, 16.0 + 1e-3);
            EXPECT_GT(out._T2OUT, 5.0);
            EXPECT_LE(out._UMIDITA2OUT, 1.0);
            // The stack's finned height: whole tube rows within the face given.
            EXPECT_LE(out._ALTEZZA * 1000.0, 690.0 + 1e-6);
            EXPECT_GT(out._ALTEZZA * 1000.0, 690.0 - 30.0 * coils);
            char text[256] = {};
            double value = 0;
            EXPECT_GT(price(0, out.model, 1, "ALMG150", 1, -1, -1, text, &value), 0.0) << out.model;
        }
    const auto refused = [&](recalc::Input in, int code, const char *what) {
        recalc::Output out;
        EXPECT_EQ(dll(&in, &out), code) << what;
        EXPECT_EQ(out._RESA_NOM, 0.0) << what;
    };
    recalc::Input in = roenEstEvaporator(10);
    in.SURRISC_RE = std::nan("");
    refused(in, 1, "superheat not a number");
    in = roenEstEvaporator(10);
    in.TEVAP_RE = 30;
    refused(in, 1, "evaporating above 25 °C");
    in = roenEstEvaporator(10);
    in.TLIQUIDO_RE = 50;
    refused(in, 1, "liquid above the condensing temperature");
    in = roenEstEvaporator(1);
    refused(in, 3, "a refrigerant it does not rate");
    in = roenEstEvaporator(10);
    in.COILS_RE = 0;
    refused(in, 1, "no coils");
}

} // namespace
