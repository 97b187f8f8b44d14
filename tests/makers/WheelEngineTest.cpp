// The rotary-wheel engine and its two libraries: the Kays-London rotary
// effectiveness, a rated wheel against physics (duties in balance, outlets
// between the inlets, condensation only on aluminium, sorption moving
// moisture), the refusal of inputs it cannot take, the selection library
// loaded by its path with its solutions in price order, and the RECUPERATOR
// library's properties, solutions and statuses.

#include "WheelEngine.h"
#include "WheelLibrary.h"
#include "calc/WaterSaturation.h"

#include <QString>
#include <functional>
#include <cmath>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace {

using namespace wheel;

std::string dataRoot() { return std::string(QV_DEFAULT_DATA_ROOT); }

const Catalogue &catalogue()
{
    static Catalogue c;
    static bool loaded = false;
    if (!loaded) {
        std::string error;
        loaded = LoadCatalogue(dataRoot() + "/SIRELIB/ROTORS.DAT", c, error);
        EXPECT_TRUE(loaded) << error;
    }
    return c;
}

double x(double t, double rh) { return HumidityRatioOf(t, rh, 101325.0); }

Duty winterDuty(double flow = 3000)
{
    Duty d;
    d.outdoor = {flow, -5.0, x(-5.0, 80.0)};
    d.exhaust = {flow, 22.0, x(22.0, 50.0)};
    return d;
}

WheelSetup setup(int size, Matrix m = Matrix::Aluminium, double wave = 1.9)
{
    const Rotor *r = catalogue().FindRotor(size);
    EXPECT_NE(r, nullptr) << size;
    return WheelSetup{r ? *r : Rotor(), m, wave, 10.0};
}

TEST(WheelEngine, KaysLondonRotaryEffectiveness)
{
    // Balanced flows, NTU 5, Cr* 5: 5/6 (1 - 1/(9 5^1.93)) = 0.829.
    const double expected = 5.0 / 6.0 * (1.0 - 1.0 / (9.0 * std::pow(5.0, 1.93)));
    EXPECT_NEAR(RotaryEffectiveness(5.0, 1.0, 5.0), 0.829, 0.829 * 0.01);
    EXPECT_DOUBLE_EQ(RotaryEffectiveness(5.0, 1.0, 5.0), expected);
    const struct {
        double ntu, cStar, crStar, eps;
    } cases[] = {
        {2.0, 0.0, 1e9, 1.0 - std::exp(-2.0)},                                          // one stream of infinite capacity
        {3.0, 0.5, 1e9, (1 - std::exp(-1.5)) / (1 - 0.5 * std::exp(-1.5))},             // counter flow at any C*
        {3.0, 1.0, 1.0, 0.75 * (1.0 - 1.0 / 9.0)},                                      // the slowest rotation it takes
        {0.0, 1.0, 5.0, 0.0},
    };
    for (const auto &c : cases)
        EXPECT_NEAR(RotaryEffectiveness(c.ntu, c.cStar, c.crStar), c.eps, 1e-12) << c.ntu << " " << c.cStar;
    // A standing wheel stores nothing.
    EXPECT_EQ(RotaryEffectiveness(5.0, 1.0, 0.0), 0.0);
}

TEST(WheelEngine, SineChannelAndItsLaminarFlow)
{
    // The 1.9 mm wave of 0.07 mm foil: a channel of about 1.4 mm, nine tenths open.
    const Channel ch = ChannelOf(1.9, catalogue().foil);
    EXPECT_NEAR(ch.hydraulic * 1000, 1.42, 0.05);
    EXPECT_GT(ch.porosity, 0.88);
    EXPECT_LT(ch.porosity, 0.93);
    EXPECT_NEAR(ch.alpha, 0.5, 1e-12);
    // Each corrugation is its own channel, also when asked again in turn:
    // a thicker foil closes more of the face, a higher wave opens more.
    Foil thick = catalogue().foil;
    thick.thickness = 0.2;
    for (int round = 0; round < 2; ++round) {
        EXPECT_LT(ChannelOf(1.9, thick).porosity, ch.porosity - 0.05);
        EXPECT_GT(ChannelOf(2.5, catalogue().foil).hydraulic, ch.hydraulic);
        EXPECT_EQ(ChannelOf(1.9, catalogue().foil).porosity, ch.porosity);
    }
    // The sine-duct fits between the flat duct and the equilateral triangle.
    EXPECT_NEAR(SineDuctFRe(0.0), 9.5687, 1e-4);
    EXPECT_NEAR(SineDuctNusselt(1.0), 2.45, 0.02);
    // A 1000 mm wheel at 3,000 m3/h: laminar, a drop of tens of pascals, more at higher flow.
    const Rating r = Rate(catalogue(), setup(1000), winterDuty(3000));
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_LT(r.supply.reynolds, 2300);
    EXPECT_GT(r.supply.pressureDrop, 40);
    EXPECT_LT(r.supply.pressureDrop, 200);
    const Rating more = Rate(catalogue(), setup(1000), winterDuty(4500));
    ASSERT_TRUE(more.ok) << more.error;
    EXPECT_GT(more.supply.pressureDrop, r.supply.pressureDrop * 1.4);
    EXPECT_LT(more.temperatureEfficiency, r.temperatureEfficiency);
}

TEST(WheelEngine, RatedWheelKeepsToPhysics)
{
    // Dry air both ways, balanced: sensible duties equal, outlets between the inlets.
    Duty dry = winterDuty();
    dry.outdoor.x = dry.exhaust.x = 0.001;
    for (int size : {900, 1000, 1400}) {
        SCOPED_TRACE(size);
        const Rating r = Rate(catalogue(), setup(size), dry);
        ASSERT_TRUE(r.ok) << r.error;
        EXPECT_NEAR(r.supply.duty, -r.exhaust.duty, 0.01 * std::abs(r.supply.duty));
        EXPECT_GT(r.supply.outT, dry.outdoor.t);
        EXPECT_LT(r.supply.outT, dry.exhaust.t);
        EXPECT_GT(r.exhaust.outT, dry.outdoor.t);
        EXPECT_LT(r.exhaust.outT, dry.exhaust.t);
        EXPECT_GT(r.crStar, 1.0);
        // The effectiveness is the rotary effectiveness of the NTU and capacities
        // it reports, and the temperature efficiency of the smaller stream (the
        // warm exhaust air, lighter at equal volumes).
        EXPECT_NEAR(r.effectiveness, RotaryEffectiveness(r.ntu, r.cStar, r.crStar), 1e-12);
        const double exhaustEfficiency = (dry.exhaust.t - r.exhaust.outT) / (dry.exhaust.t - dry.outdoor.t);
        EXPECT_NEAR(exhaustEfficiency, r.effectiveness, 1e-9);
        EXPECT_NEAR(r.temperatureEfficiency, 100 * r.effectiveness * r.cStar, 0.5);
    }
    // A larger wheel on the same air recovers more with less drop.
    const Rating small = Rate(catalogue(), setup(900), dry), large = Rate(catalogue(), setup(1400), dry);
    EXPECT_GT(large.temperatureEfficiency, small.temperatureEfficiency);
    EXPECT_LT(large.supply.pressureDrop, small.supply.pressureDrop);
    // Unequal flows: the duties still balance and the smaller stream is heated more.
    Duty unequal = dry;
    unequal.exhaust.flow = 2000;
    const Rating u = Rate(catalogue(), setup(1000), unequal);
    ASSERT_TRUE(u.ok) << u.error;
    EXPECT_NEAR(u.supply.duty, -u.exhaust.duty, 0.01 * std::abs(u.supply.duty));
    EXPECT_LT(u.cStar, 1.0);
}

TEST(WheelEngine, MoistureByCondensationOnlyOnAluminiumAndBySorption)
{
    // Winter: the exhaust air at 22 C / 50 % leaves cold, so an aluminium
    // rotor condenses and the condensate humidifies the outdoor air.
    const Rating al = Rate(catalogue(), setup(1000, Matrix::Aluminium), winterDuty());
    ASSERT_TRUE(al.ok) << al.error;
    EXPECT_GT(al.supply.outX, winterDuty().outdoor.x);
    EXPECT_NEAR(al.exhaust.outX, HumidityRatioOf(al.exhaust.outT, 100.0, 101325.0), 1e-6);
    EXPECT_GT(al.humidityEfficiency, 0.0);
    // With the drained water's enthalpy the total duties balance.
    const double drained = al.condensate / 3600.0 * 4186.0 * al.exhaust.outT;
    EXPECT_NEAR(al.supply.duty + drained, -al.exhaust.duty, 0.01 * std::abs(al.exhaust.duty));

    // Summer, outdoor 32 C / 40 % over exhaust 26 C / 50 %: no air reaches its
    // dew point, so the aluminium rotor moves no moisture; sorption rotors do.
    Duty summer;
    summer.outdoor = {3000, 32.0, x(32.0, 40.0)};
    summer.exhaust = {3000, 26.0, x(26.0, 50.0)};
    const Rating dryAl = Rate(catalogue(), setup(1000, Matrix::Aluminium), summer);
    ASSERT_TRUE(dryAl.ok) << dryAl.error;
    EXPECT_DOUBLE_EQ(dryAl.supply.outX, summer.outdoor.x);
    EXPECT_EQ(dryAl.condensate, 0.0);
    const Rating coated = Rate(catalogue(), setup(1000, Matrix::Coated), summer);
    EXPECT_DOUBLE_EQ(coated.supply.outX, summer.outdoor.x);
    for (Matrix m : {Matrix::Enthalpy, Matrix::Sorption}) {
        const Rating s = Rate(catalogue(), setup(1000, m), summer);
        ASSERT_TRUE(s.ok) << s.error;
        EXPECT_LT(s.supply.outX, summer.outdoor.x);
        EXPECT_NEAR(s.humidityEfficiency, 100 * LatentShare(m) * s.effectiveness, 0.5);
        EXPECT_GT(s.supply.outT, summer.exhaust.t);
        EXPECT_LT(s.supply.outT, summer.outdoor.t);
    }
}

// Humid duties, where the warm stream condenses far more than the cold one
// can take up: every rotor kind rates them, the outlets stay between the
// inlets and within saturation on the program's own saturation line (a
// saturated outlet reads 100 %, never more), the efficiency stays within
// 100 %, the supply gains what the exhaust gives (with the drained water's
// enthalpy) and the result does not depend on how the loop was entered:
// each rating is the same when repeated.
TEST(WheelEngine, HumidDutiesAreRatedWithinPhysics)
{
    struct Case {
        double to, rho, te, rhe;
        Matrix m;
    };
    const Case cases[] = {
        {10, 100, 45, 100, Matrix::Aluminium}, {-25, 100, 30, 90, Matrix::Aluminium},
        {50, 100, 22, 50, Matrix::Aluminium},  {10, 100, 45, 100, Matrix::Coated},
        {-5, 80, 22, 50, Matrix::Enthalpy},    {-10, 80, 22, 50, Matrix::Sorption},
        {-5, 80, 22, 50, Matrix::Sorption},    {-10, 80, 22, 50, Matrix::Enthalpy},
        {50, 100, 22, 50, Matrix::Sorption},
    };
    const double P = 101325.0;
    const auto rh = [P](double t, double xx) {
        const double pv = xx * P / (0.622 + xx);
        return 100.0 * pv / qv::WaterSaturationPressurePa(t);
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.to) + "/" + std::to_string(c.rho) + " vs " + std::to_string(c.te) + "/"
                     + std::to_string(c.rhe) + " matrix " + std::to_string(int(c.m)));
        Duty d;
        d.outdoor = {3000, c.to, x(c.to, c.rho)};
        d.exhaust = {3000, c.te, x(c.te, c.rhe)};
        for (int size : {900, 1000, 1400}) {
            const Rating r = Rate(catalogue(), setup(size, c.m), d);
            ASSERT_TRUE(r.ok) << size << ": " << r.error;
            const double lo = std::min(c.to, c.te), hi = std::max(c.to, c.te);
            for (const Side *s : {&r.supply, &r.exhaust}) {
                EXPECT_GE(s->outT, lo);
                EXPECT_LE(s->outT, hi);
                EXPECT_LE(rh(s->outT, s->outX), 100.0 + 1e-6);
                EXPECT_GE(s->outX, 0.0);
            }
            EXPECT_GT(r.temperatureEfficiency, 0.0);
            EXPECT_LE(r.temperatureEfficiency, 100.0);
            const double warmOut = c.to > c.te ? r.supply.outT : r.exhaust.outT;
            const double liquid = r.condensate / 3600.0 * 4186.0 * warmOut;
            EXPECT_NEAR(r.supply.duty + r.exhaust.duty + liquid, 0.0, 0.01 * std::abs(r.supply.duty) + 1.0);
            const Rating again = Rate(catalogue(), setup(size, c.m), d);
            EXPECT_DOUBLE_EQ(again.supply.outT, r.supply.outT);
            EXPECT_DOUBLE_EQ(again.exhaust.outX, r.exhaust.outX);
        }
    }
    // The condensing exhaust of the winter duty leaves saturated: 100 % on the
    // program's line, as the wheel page reads it.
    Duty w;
    w.outdoor = {3000, 10, x(10, 100)};
    w.exhaust = {3000, 45, x(45, 100)};
    const Rating r = Rate(catalogue(), setup(1000), w);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_GT(r.condensate, 0.0);
    EXPECT_NEAR(rh(r.exhaust.outT, r.exhaust.outX), 100.0, 1e-6);
}

TEST(WheelEngine, InputsItCannotTakeAreRefused)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const auto with = [](const std::function<void(Duty &, WheelSetup &)> &change) {
        Duty d = winterDuty();
        WheelSetup w = setup(1000);
        change(d, w);
        return Rate(catalogue(), w, d);
    };
    const std::pair<const char *, std::function<void(Duty &, WheelSetup &)>> cases[] = {
        {"flow NaN", [nan](Duty &d, WheelSetup &) { d.outdoor.flow = nan; }},
        {"flow 0", [](Duty &d, WheelSetup &) { d.exhaust.flow = 0; }},
        {"temperature 120", [](Duty &d, WheelSetup &) { d.exhaust.t = 120; }},
        {"beyond saturation", [](Duty &d, WheelSetup &) { d.outdoor.x = 0.02; }},
        {"pressure", [](Duty &d, WheelSetup &) { d.pressure = 20000; }},
        {"wave", [](Duty &, WheelSetup &w) { w.waveHeight = 0.2; }},
        {"speed", [](Duty &, WheelSetup &w) { w.speed = 0; }},
        {"hub", [](Duty &, WheelSetup &w) { w.rotor.hub = w.rotor.diameter; }},
    };
    for (const auto &[name, change] : cases) {
        const Rating r = with(change);
        EXPECT_FALSE(r.ok) << name;
        EXPECT_FALSE(r.error.empty()) << name;
    }
}

// ---- the libraries, loaded by their paths in the installation folder -----------------------

template <class F> F symbol(void *lib, const char *name)
{
    return reinterpret_cast<F>(dlsym(lib, name));
}

TEST(WheelLibraries, SelectionLibraryListsWheelsInPriceOrder)
{
    void *lib = dlopen((dataRoot() + "/libsirelib.so").c_str(), RTLD_NOW);
    ASSERT_TRUE(lib) << dlerror();
    auto select = symbol<SelectRecFn>(lib, "SelectRec");
    auto results = symbol<GetRecResultsFn>(lib, "GetRecResults");
    auto model = symbol<RecModelInfoFn>(lib, "RecModelInfo");
    auto lastError = symbol<SireLastErrorFn>(lib, "SireLastError");
    ASSERT_TRUE(select && results && model && lastError);
    // KLINGENBURG family 5, 3,000 m3/h each way at -5 / 22 C, at most 200 Pa and 60 %.
    double in[SIRELIB_SLOTS] = {};
    in[0] = 5;
    in[1] = in[5] = 3000;
    in[2] = in[6] = in[20] = 1.01325;
    in[3] = 22;
    in[4] = x(22, 50) * 1000;
    in[7] = -5;
    in[8] = x(-5, 80) * 1000;
    in[10] = 10;
    in[11] = 1.9;
    in[16] = 200;
    in[17] = 60;
    in[19] = 1;
    in[33] = 4;
    const int n = select(in);
    ASSERT_GT(n, 1) << lastError();
    double previous = 0, res[SIRELIB_SLOTS];
    for (int i = 1; i <= n; ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(results(i, res), 0);
        EXPECT_EQ(res[0], 0);
        EXPECT_GE(res[21], previous);
        previous = res[21];
        EXPECT_LE(std::max(res[2], res[9]), 200);
        EXPECT_GE(res[5], 60);
        EXPECT_GT(res[3], -5);
        EXPECT_LT(res[3], 22);
        EXPECT_DOUBLE_EQ(res[28], 1.9);
        // The model names its rotor diameter, the rotor letter and the wave height.
        const QString name = QString::fromUtf8(model(i));
        EXPECT_EQ(name, QString::asprintf("SRS-%04d-D19", int(res[25]))) << name.toStdString();
        // Balanced flows: the dry efficiency at balanced flows is the efficiency's order.
        EXPECT_NEAR(res[59], res[5], 5);
    }
    EXPECT_EQ(results(n + 1, res), -1);
    EXPECT_EQ(res[0], 1);
    // HEATEX family 1: its model carries the wave in three digits after the matrix letter.
    in[0] = 1;
    in[11] = 0;
    in[19] = 0;
    ASSERT_GT(select(in), 0) << lastError();
    ASSERT_EQ(results(1, res), 0);
    const QString heatex = QString::fromUtf8(model(1));
    EXPECT_TRUE(heatex.startsWith(QStringLiteral("HRW-"))) << heatex.toStdString();
    EXPECT_EQ(heatex.mid(heatex.lastIndexOf(QLatin1Char('-')) + 2, 3).toInt(), int(std::lround(res[28] * 10)));
    // Inputs it cannot take: none, with the reason.
    in[7] = std::numeric_limits<double>::infinity();
    EXPECT_EQ(select(in), -1);
    EXPECT_NE(std::string(lastError()), "");
    in[7] = -5;
    in[0] = 77;
    EXPECT_EQ(select(in), -1);
    // A pressure drop no wheel of at most 1200 mm meets: no solution.
    in[0] = 5;
    in[19] = 1;
    in[34] = 1200;
    in[16] = 5;
    EXPECT_EQ(select(in), 0);
    in[16] = 200;
    const int fitting = select(in);
    ASSERT_GT(fitting, 0);
    for (int i = 1; i <= fitting; ++i) {
        ASSERT_EQ(results(i, res), 0);
        EXPECT_LE(res[24], 1200);
    }
}

// The selection library on the duties a wheel page sends at the program's
// air limits (-30 to 65 C): the saturated exhaust against mild outdoor air,
// the humid exhaust against -25 C outdoor air, hot saturated outdoor air
// against the room, and the winter air on enthalpy and sorption rotors. Each
// family lists wheels; every one leaves its air at most saturated on the
// program's line (the g/kg it answers read at most 100 %), recovers within
// 100 %, and its supply gains what its exhaust gives (hand enthalpies, the
// drained water's enthalpy counted) within 2 %.
TEST(WheelLibraries, HumidDutiesAreListedWithinPhysics)
{
    void *lib = dlopen((dataRoot() + "/libsirelib.so").c_str(), RTLD_NOW);
    ASSERT_TRUE(lib) << dlerror();
    auto select = symbol<SelectRecFn>(lib, "SelectRec");
    auto results = symbol<GetRecResultsFn>(lib, "GetRecResults");
    auto lastError = symbol<SireLastErrorFn>(lib, "SireLastError");
    ASSERT_TRUE(select && results && lastError);
    struct Case {
        double to, rho, te, rhe;
        int family, rotor; // family and its rotor code (5: 1 aluminium, 2 enthalpy, 6 sorption)
    };
    const Case cases[] = {
        {10, 100, 45, 100, 5, 1}, {-25, 100, 30, 90, 5, 1}, {50, 100, 22, 50, 5, 1},
        {-5, 80, 22, 50, 5, 2},   {-10, 80, 22, 50, 5, 6},  {-25, 100, 30, 90, 1, 0},
        {50, 100, 22, 50, 14, 1}, {10, 100, 45, 100, 18, 1},
    };
    const double P = 101325.0;
    const auto rh = [P](double t, double gkg) {
        const double xx = gkg / 1000.0, pv = xx * P / (0.622 + xx);
        return 100.0 * pv / qv::WaterSaturationPressurePa(t);
    };
    const auto h = [](double t, double xx) { return 1.006 * t + xx * (2501.0 + 1.86 * t); };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.to) + "/" + std::to_string(c.rho) + " vs " + std::to_string(c.te) + "/"
                     + std::to_string(c.rhe) + " family " + std::to_string(c.family));
        const bool relative = c.family == 18;
        double in[SIRELIB_SLOTS] = {};
        in[0] = c.family;
        in[1] = in[5] = 3000;
        in[2] = in[6] = in[20] = 1.01325;
        in[3] = c.te;
        in[4] = relative ? c.rhe : x(c.te, c.rhe) * 1000;
        in[7] = c.to;
        in[8] = relative ? c.rho : x(c.to, c.rho) * 1000;
        in[10] = 10;
        in[16] = 300;
        in[19] = c.rotor;
        in[33] = 4;
        const int n = select(in);
        ASSERT_GT(n, 0) << lastError();
        const double xo = x(c.to, c.rho), xe = x(c.te, c.rhe);
        for (int i = 1; i <= n; ++i) {
            SCOPED_TRACE(i);
            double res[SIRELIB_SLOTS];
            ASSERT_EQ(results(i, res), 0);
            const double xso = relative ? x(res[3], res[4]) * 1000 : res[4];
            const double xeo = relative ? x(res[10], res[11]) * 1000 : res[11];
            EXPECT_LE(rh(res[3], xso), 100.0 + 1e-6);
            EXPECT_LE(rh(res[10], xeo), 100.0 + 1e-6);
            EXPECT_GT(res[5], 0);
            EXPECT_LE(res[5], 100.0);
            EXPECT_NEAR(res[5], (res[3] - c.to) / (c.te - c.to) * 100, 1e-6);
            // Masses of dry air at the inlets (family 1 gives normal m3/h).
            const auto mass = [&](double t, double xx) {
                return c.family == 1 ? 3000.0 / 3600.0 * 1.2922 : 3000.0 / 3600.0 * P / (287.055 * (t + 273.15) * (1 + 1.6078 * xx));
            };
            const double gain = mass(c.to, xo) * (h(res[3], xso / 1000) - h(c.to, xo));
            const double loss = mass(c.te, xe) * (h(c.te, xe) - h(res[10], xeo / 1000));
            // The water that drains carries its enthalpy away: in less out.
            const double drained = mass(c.to, xo) * (xo - xso / 1000) + mass(c.te, xe) * (xe - xeo / 1000);
            const double liquid = std::max(0.0, drained) * 4.186 * (c.to > c.te ? res[3] : res[10]);
            EXPECT_NEAR(gain, loss - liquid, 0.02 * std::abs(loss));
            // The recovered power is the supply's gain.
            EXPECT_NEAR(res[15] / 1000, gain, 0.02 * std::abs(gain));
        }
    }
}

TEST(WheelLibraries, RecuperatorLibraryAnswersByProperties)
{
    void *lib = dlopen((dataRoot() + "/librecuperator.so").c_str(), RTLD_NOW);
    ASSERT_TRUE(lib) << dlerror();
    auto create = symbol<RecuperatorCreateFn>(lib, "RecuperatorCreate");
    auto release = symbol<RecuperatorReleaseFn>(lib, "RecuperatorRelease");
    auto put = symbol<RecuperatorPutFn>(lib, "RecuperatorPut");
    auto get = symbol<RecuperatorGetFn>(lib, "RecuperatorGet");
    auto text = symbol<RecuperatorGetTextFn>(lib, "RecuperatorGetText");
    auto invoke = symbol<RecuperatorInvokeFn>(lib, "RecuperatorInvoke");
    ASSERT_TRUE(create && release && put && get && text && invoke);
    void *srv = create();
    const auto set = [&](int id, double v) { EXPECT_EQ(put(srv, id, v), 0) << std::hex << id; };
    set(0x68030001, 1013.25);
    set(0x68030002, 1);
    set(0x68030003, 1);
    set(0x68030004, 15);
    set(0x68030008, 250);
    set(0x68030009, 60);
    set(0x6803000b, 3000);
    set(0x6803000c, -5);
    set(0x6803000d, 80);
    set(0x6803000e, 3000);
    set(0x6803000f, 22);
    set(0x68030010, 50);
    set(0x6803003d, 1200);
    EXPECT_EQ(put(srv, 0x6803001b, 1), -1); // a result is not an input
    const int status = invoke(srv, RECUPERATOR_CALCULATE);
    ASSERT_GE(status, 1);
    ASSERT_LE(status, 3);
    char model[64];
    for (int k = 0; k < status; ++k) {
        SCOPED_TRACE(k);
        const int ids[3] = {0x6803001a, 0x6803004b, 0x68030089};
        EXPECT_GT(text(srv, ids[k], model, sizeof model), 0);
        EXPECT_EQ(QString::fromUtf8(model).left(3), QStringLiteral("RT-"));
        const int heights[3] = {0x68030014, 0x68030053, 0x68030068};
        EXPECT_LE(get(srv, heights[k]), 1200);
    }
    EXPECT_LE(get(srv, 0x6803001f), 250 * 1.1);
    EXPECT_GE(get(srv, 0x68030018), 60);
    // A stored side: exactly the wheel of that size (side less 100 mm).
    set(0x68030011, 6);
    set(0x6803003d, 1000);
    ASSERT_EQ(invoke(srv, RECUPERATOR_CALCULATE), 1);
    EXPECT_EQ(get(srv, 0x68030014), 900);
    // No wheel fits the side: 100; the efficiency cannot be met: 102; bad input: negative.
    set(0x68030011, 0);
    set(0x6803003d, 300);
    EXPECT_EQ(invoke(srv, RECUPERATOR_CALCULATE), 100);
    set(0x6803003d, 1200);
    set(0x68030009, 99);
    EXPECT_EQ(invoke(srv, RECUPERATOR_CALCULATE), 102);
    set(0x68030009, 60);
    set(0x6803000b, std::numeric_limits<double>::quiet_NaN());
    EXPECT_LT(invoke(srv, RECUPERATOR_CALCULATE), 0);
    EXPECT_EQ(invoke(srv, 0x12345), -1);
    release(srv);
}

} // namespace
