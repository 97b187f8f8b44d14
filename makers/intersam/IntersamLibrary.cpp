// INTERSAM's water-coil library, built twice: as the heating coils' library
// (QV_INTERSAM_HOT) and as the cooling coils'. It keeps the state the page
// sets through its entries. The duty follows from the request and the air
// (capacity asked: the outlet air by the air's heat balance; outlet air
// asked: the capacity by it, a cooling coil with the outlet humidity asked,
// at most the inlet's humidity ratio); the water flow from the duty and the
// water temperatures; the rows the duty needs at each fin pitch, the air
// side of the chosen rows and the water pressure drop of a circuiting by the
// coil engine and the tube's friction (Blasius, laminar 64/Re, 1.5 velocity
// heads a return bend). A value the state cannot give is answered as 0.

#include "IntersamEntries.h"

#include "CoilEngine.h"
#include "MakerCoils.h"

#include <algorithm>
#include <cmath>
#include <vector>

#if defined(_WIN32)
#define QVIS_EXPORT extern "C" __declspec(dllexport)
#else
#define QVIS_EXPORT extern "C" __attribute__((visibility("default")))
#endif

namespace {

#ifdef QV_INTERSAM_HOT
constexpr bool kHot = true;
#else
constexpr bool kHot = false;
#endif
constexpr double kPressure = 101325.0;
constexpr double kPi = 3.14159265358979323846;

struct State {
    bool capacityAsked = false;
    double required = 0, rhOut = -1, airFlow = 0, tIn = 0, rhIn = 50;
    double tLiqIn = 0, tLiqOut = 0;
    int geometry = 0;        // engine geometry: 1 (5/8-inch), 13 (1/2-inch)
    double pitch = 0;
    int tubes = 0, length = 0, rows = 0, circuits = 0;
    // Worked out on demand.
    bool dutyDone = false, dutyOk = false;
    double dutyW = 0, tOut = 0;
    bool needDone = false;
    double need[3] = {0, 0, 0};
    bool ratingDone = false;
    cliw::Coil rating;
};
State g;

bool finite(double v) { return std::isfinite(v); }

double waterDensity(double t)
{
    t = std::clamp(t, 0.0, 100.0);
    return 1000.0 * (1.0 - (t + 288.9414) / (508929.2 * (t + 68.12963)) * (t - 3.9863) * (t - 3.9863));
}

double airDryKgs()
{
    const double w = qvcoil::HumidityRatio(g.tIn, g.rhIn, kPressure);
    const double rho = cliw::AirDensity(g.tIn, g.rhIn, kPressure);
    return g.airFlow / 3600.0 * rho / (1.0 + w);
}

void duty()
{
    if (g.dutyDone)
        return;
    g.dutyDone = true;
    g.dutyOk = false;
    if (!finite(g.airFlow) || g.airFlow <= 0 || !finite(g.tIn) || g.tIn < -40 || g.tIn > 60 || !finite(g.required) ||
        !finite(g.rhIn) || g.rhIn < 0 || g.rhIn > 100)
        return;
    const double m = airDryKgs();
    const double w = qvcoil::HumidityRatio(g.tIn, g.rhIn, kPressure);
    const double hIn = qvcoil::Enthalpy(g.tIn, w);
    if (g.capacityAsked) {
        const double q = g.required * 1000.0;
        if (q <= 0 || q > 1e7)
            return;
        g.dutyW = q;
        if (kHot) {
            g.tOut = g.tIn + q / (m * (1006.0 + 1860.0 * w));
        } else {
            // The outlet at 90 % on the line of the heat removed.
            const double hOut = hIn - q / m;
            double lo = -40, hi = g.tIn;
            for (int i = 0; i < 80; ++i) {
                const double t = 0.5 * (lo + hi);
                const double wt = std::min(w, qvcoil::HumidityRatio(t, 90.0, kPressure));
                (qvcoil::Enthalpy(t, wt) > hOut ? hi : lo) = t;
            }
            g.tOut = 0.5 * (lo + hi);
        }
    } else {
        g.tOut = g.required;
        double wOut = w;
        if (!kHot && g.rhOut >= 0)
            wOut = std::min(w, qvcoil::HumidityRatio(g.tOut, std::min(g.rhOut, 99.0), kPressure));
        const double q = m * std::fabs(qvcoil::Enthalpy(g.tOut, wOut) - hIn);
        if ((kHot && g.tOut <= g.tIn) || (!kHot && g.tOut >= g.tIn) || q <= 0)
            return;
        g.dutyW = q;
    }
    g.dutyOk = finite(g.dutyW) && finite(g.tOut);
}

double waterKgs()
{
    duty();
    const double dt = std::fabs(g.tLiqIn - g.tLiqOut);
    if (!g.dutyOk || !finite(dt) || dt < 0.1)
        return 0.0;
    return g.dutyW / (4186.0 * dt);
}
double waterM3h()
{
    const double kgs = waterKgs();
    return kgs > 0 ? kgs / waterDensity(0.5 * (g.tLiqIn + g.tLiqOut)) * 3600.0 : 0.0;
}

cliw::Face face(double pitch)
{
    const qvcoil::Geometry *geo = qvcoil::FindGeometry(g.geometry);
    cliw::Face f;
    f.geometry = g.geometry;
    f.widthMm = g.length;
    f.heightMm = geo ? g.tubes * geo->st : 0.0;
    f.pitchMm = pitch;
    return f;
}
cliw::Air air()
{
    cliw::Air a;
    a.flowM3h = g.airFlow;
    a.tIn = g.tIn;
    a.rhIn = g.rhIn;
    return a;
}
cliw::Water water()
{
    cliw::Water w;
    w.tIn = g.tLiqIn;
    w.tOut = g.tLiqOut;
    return w;
}

// The rows the duty needs at a fin pitch, between whole rows by the
// capacities of the rows around it.
double rowsNeeded(double pitch)
{
    duty();
    if (!g.dutyOk || !g.geometry || g.tubes < 1 || g.length < 100)
        return 0.0;
    cliw::Request ask;
    ask.ask = cliw::AskKw;
    ask.value = g.dutyW / 1000.0;
    ask.maxRows = 12;
    const cliw::Coil c = cliw::WaterCoil(face(pitch), air(), water(), ask);
    if (!c.ok || c.capacityKw <= 0)
        return 0.0;
    double below = 0.0;
    if (c.rows > 1) {
        cliw::Request fewer = ask;
        fewer.ask = cliw::AskRows;
        fewer.value = c.rows - 1;
        const cliw::Coil b = cliw::WaterCoil(face(pitch), air(), water(), fewer);
        below = b.ok ? b.capacityKw : 0.0;
    }
    const double share = (ask.value - below) / std::max(1e-9, c.capacityKw - below);
    return c.rows - 1 + std::clamp(share, 0.0, 1.0);
}

void needs()
{
    if (g.needDone)
        return;
    g.needDone = true;
    const double pitches[3] = {2.1, 2.5, 3.2};
    for (int k = 0; k < 3; ++k)
        g.need[k] = rowsNeeded(pitches[k]);
}

const cliw::Coil &rated()
{
    if (!g.ratingDone) {
        g.ratingDone = true;
        g.rating = cliw::Coil();
        if (g.rows >= 1 && g.rows <= 12 && g.pitch > 0 && waterKgs() > 0) {
            cliw::Request ask;
            ask.ask = cliw::AskRows;
            ask.value = g.rows;
            ask.circuits = g.circuits > 0 ? g.circuits : 0;
            ask.maxDpKPa = 1000.0;
            g.rating = cliw::WaterCoil(face(g.pitch), air(), water(), ask);
        }
    }
    return g.rating;
}

double innerDiameter()
{
    const qvcoil::Geometry *geo = qvcoil::FindGeometry(g.geometry);
    return geo ? (geo->tubeOd - 2 * geo->wall) / 1000.0 : 0.0;
}

double velocity()
{
    const double d = innerDiameter();
    if (d <= 0 || g.circuits < 1)
        return 0.0;
    return waterM3h() / 3600.0 / (g.circuits * kPi * d * d / 4.0);
}

// The water pressure drop of a circuit, m of water.
double liquidDrop()
{
    const double d = innerDiameter(), v = velocity();
    if (v <= 0 || g.rows < 1 || g.tubes < 1)
        return 0.0;
    const double t = 0.5 * (g.tLiqIn + g.tLiqOut);
    const qvcoil::LiquidProperties p = qvcoil::LiquidProps(qvcoil::LiquidWater, 0.0, std::clamp(t, 0.0, 100.0));
    const double passes = double(g.tubes) * g.rows / g.circuits;
    const double re = p.rho * v * d / p.mu;
    const double f = re < 2300 ? 64.0 / re : 0.316 * std::pow(re, -0.25);
    const double dp = (f * passes * g.length / 1000.0 / d + 1.5 * passes) * p.rho * v * v / 2.0;
    return dp / (p.rho * 9.80665);
}

// The header in inches for the water of the coil.
double headerInches()
{
    static const double inches[] = {0.375, 0.5, 0.75, 1.0, 1.25, 1.5, 2.0, 2.5, 3.0, 4.0};
    const double ls = waterM3h() / 3.6;
    if (ls <= 0)
        return 0.0;
    const int dn = cliw::DnIndex(ls);
    return dn >= 1 && dn <= 10 ? inches[dn - 1] : 5.0;
}

// The circuit counts offered: the divisors of the tubes of a row, fewest first.
std::vector<int> circuitOptions()
{
    std::vector<int> n;
    for (int k = 1; k <= g.tubes && k <= 1000; ++k)
        if (g.tubes % k == 0)
            n.push_back(k);
    return n;
}

void set(double *p, double v)
{
    if (p)
        *p = finite(v) ? v : 0.0;
}

void changed(bool air)
{
    if (air)
        g.dutyDone = false;
    g.needDone = false;
    g.ratingDone = false;
}

} // namespace

QVIS_EXPORT void IS_Start() { g = State(); }
QVIS_EXPORT void IS_Mode(int mode)
{
    g.capacityAsked = mode == 4 || mode == 3;
    changed(true);
}
QVIS_EXPORT void IS_RequiredCapacity(double kw, int)
{
    g.required = kw;
    changed(true);
}
QVIS_EXPORT void IS_Required(double t)
{
    g.required = t;
    changed(true);
}
QVIS_EXPORT void IS_OutletHumidity(double rh)
{
    g.rhOut = rh;
    changed(true);
}
QVIS_EXPORT void IS_AirFlow(double m3h, int)
{
    g.airFlow = m3h;
    changed(true);
}
QVIS_EXPORT void IS_InletTemperature(double t)
{
    g.tIn = t;
    changed(true);
}
QVIS_EXPORT void IS_InletHumidity(double rh)
{
    g.rhIn = rh;
    changed(true);
}
QVIS_EXPORT void IS_Capacity(int, double *kcalh)
{
    duty();
    set(kcalh, g.dutyOk ? g.dutyW / 1000.0 * 860.0 : 0.0);
}
QVIS_EXPORT void IS_SecondCapacity(int, double *kw)
{
    duty();
    set(kw, g.dutyOk ? g.dutyW / 1000.0 : 0.0);
}
QVIS_EXPORT void IS_OutletTemperature(double *t)
{
    duty();
    set(t, g.dutyOk ? g.tOut : 0.0);
}
QVIS_EXPORT void IS_LiquidInlet(double t)
{
    g.tLiqIn = t;
    changed(false);
}
QVIS_EXPORT void IS_LiquidOutlet(double t)
{
    g.tLiqOut = t;
    changed(false);
}
QVIS_EXPORT void IS_LiquidFlow(int kind, double *flow)
{
    set(flow, kind == 2 ? waterM3h() : waterM3h() * 1000.0);
}
QVIS_EXPORT void IS_Scratch(double *v) { set(v, airDryKgs()); }
QVIS_EXPORT void IS_Option(int) {}
QVIS_EXPORT void IS_Geometry(int code)
{
    g.geometry = code == 2 ? 1 : code == 1 ? 13 : 0;
    changed(false);
}
QVIS_EXPORT void IS_FinPitch(int code)
{
    g.pitch = code == 1 ? 2.1 : code == 2 ? 2.5 : code == 3 ? 3.2 : 0.0;
    g.ratingDone = false;
}
QVIS_EXPORT void IS_TubesPerRow(int n)
{
    g.tubes = n;
    changed(false);
}
QVIS_EXPORT void IS_Length(int mm)
{
    g.length = mm;
    changed(false);
}
QVIS_EXPORT void IS_AirVelocity(double *v)
{
    const cliw::Face f = face(2.5);
    const double area = f.widthMm * f.heightMm / 1e6;
    set(v, area > 0 ? g.airFlow / 3600.0 / area : 0.0);
}
QVIS_EXPORT void IS_ScratchInt(int *v)
{
    if (v)
        *v = g.tubes;
}
QVIS_EXPORT void IS_ScratchA(double *v) { set(v, waterKgs()); }
QVIS_EXPORT void IS_ScratchB(double *v) { set(v, g.tOut); }
QVIS_EXPORT void IS_RowsNeeded(int k, double *rows)
{
    needs();
    set(rows, k >= 0 && k <= 2 ? g.need[k] : 0.0);
}
QVIS_EXPORT void IS_ScratchC(double *v) { set(v, innerDiameter()); }
QVIS_EXPORT void IS_HeaderSize(double *inches) { set(inches, headerInches()); }
QVIS_EXPORT void IS_Rows(int rows)
{
    g.rows = rows;
    g.ratingDone = false;
}
QVIS_EXPORT int IS_CircuitOption(int i, int *n)
{
    const std::vector<int> options = circuitOptions();
    if (i < 1 || i > int(options.size()))
        return 1;
    if (n)
        *n = options[size_t(i - 1)];
    return 0;
}
QVIS_EXPORT void IS_Circuits(int n)
{
    g.circuits = n;
    g.ratingDone = false;
}
QVIS_EXPORT void IS_LiquidVelocity(double) {}
QVIS_EXPORT void IS_LiquidDrop(double *m) { set(m, liquidDrop()); }
QVIS_EXPORT void IS_SurfaceA(double *m2) { set(m2, rated().ok ? rated().surfaceM2 * 0.9 : 0.0); }
QVIS_EXPORT void IS_SurfaceB(double *m2) { set(m2, rated().ok ? rated().surfaceM2 : 0.0); }
QVIS_EXPORT void IS_LiquidVelocityOut(double *v) { set(v, velocity()); }
QVIS_EXPORT void IS_AirDrop(double *mm) { set(mm, rated().ok ? rated().dpAirPa / 9.80665 : 0.0); }
QVIS_EXPORT void IS_FinPitchResult(int k, double *v)
{
    needs();
    set(v, k >= 0 && k <= 2 ? g.need[k] : 0.0);
}
