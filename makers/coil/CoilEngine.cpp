#include "CoilEngine.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <set>

namespace qvcoil {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kCpAir = 1006.0;     // J/kg K, dry air
constexpr double kCpVapour = 1860.0;  // J/kg K
constexpr double kLatent0 = 2501000.0;
constexpr double kAluminium = 204.0;  // W/m K, fins
constexpr double kCopper = 390.0;     // W/m K, tubes

const Geometry kGeometries[] = {
    // code, name, tube OD, transverse pitch, longitudinal pitch, wall, fin
    {1, "P60", 15.88, 60.0, 51.96, 0.40, 0.11},
    {2, "P3012", 12.00, 30.0, 26.00, 0.35, 0.11},
    {13, "P1225", 12.70, 31.75, 27.50, 0.40, 0.12},
    {94, "P40", 12.70, 40.0, 34.64, 0.40, 0.11},
    {202, "P25", 9.52, 25.0, 21.65, 0.35, 0.11},
};

// Water, 0-100 °C.
double waterDensity(double t)
{
    return 1000.0 * (1.0 - (t + 288.9414) / (508929.2 * (t + 68.12963)) * (t - 3.9863) * (t - 3.9863));
}
// Isobaric heat capacity, J/kg K: the IAPWS-95 values at 101.325 kPa fitted
// within 0.03 % over 0-100 °C.
double waterCp(double t)
{
    return 4218.797 + t * (-2.916575 + t * (0.07304871 + t * (-7.381650e-4 + t * 2.966850e-6)));
}
double waterViscosity(double t) { return 2.414e-5 * std::pow(10.0, 247.8 / (t + 273.15 - 140.0)); }
double waterConductivity(double t) { return 0.5706 + 1.756e-3 * t - 6.46e-6 * t * t; }

} // namespace

LiquidProperties LiquidProps(int liquid, double glycolPct, double t)
{
    LiquidProperties p{waterDensity(t), waterCp(t), waterViscosity(t), waterConductivity(t)};
    if (liquid == LiquidWater || !(glycolPct > 0))
        return p;
    const double x = std::clamp(glycolPct, 0.0, kMaxGlycolPct) / 100.0;
    // Fitted at 20-40 % and 0-80 °C; the mixtures are denser and more viscous
    // than water, hold less heat and conduct less.
    if (liquid == LiquidEthyleneGlycol) {
        p.rho += x * (140.0 - 0.4 * t);
        p.cp = p.cp * (1.0 - 0.40 * x) + 4.0 * x * t;
        p.mu *= std::exp(3.14 * x);
        p.k *= 1.0 - 0.74 * x;
    } else {
        p.rho += x * (90.0 - 0.4 * t);
        p.cp = p.cp * (1.0 - 0.28 * x) + 3.0 * x * t;
        p.mu *= std::exp(3.58 * x);
        p.k *= 1.0 - 0.80 * x;
    }
    return p;
}

double FreezingPoint(int liquid, double glycolPct)
{
    const double x = std::clamp(glycolPct, 0.0, kMaxGlycolPct) / 100.0;
    switch (liquid) {
    case LiquidEthyleneGlycol: return -(18.7 * x + 106.7 * x * x);
    case LiquidPropyleneGlycol: return -(14.3 * x + 103.3 * x * x);
    default: return 0.0;
    }
}

namespace {

// Air.
double airViscosity(double t)
{
    const double T = t + 273.15;
    return 1.716e-5 * std::pow(T / 273.15, 1.5) * (273.15 + 110.4) / (T + 110.4);
}
double airConductivity(double t) { return 0.0241 + 7.5e-5 * t; }
double moistDensity(double t, double w, double p)
{
    // kg of moist air per m³ (ideal gases)
    return p / (287.055 * (t + 273.15)) * (1.0 + w) / (1.0 + 1.6078 * w);
}

struct Surfaces {
    int tubesPerRow = 0, tubes = 0;
    double dc = 0, di = 0, st = 0, sl = 0, fp = 0, tf = 0, width = 0, height = 0, depth = 0;
    double aFace = 0, aMin = 0, aFin = 0, aTube = 0, aOut = 0, aIn = 0, dh = 0, sigma = 0;
    double wall = 0;
};

bool surfaces(const CoilInput &in, int rows, Surfaces &s)
{
    const Geometry *g = FindGeometry(in.geometry);
    if (!g || rows < 1 || in.widthMm <= 0 || in.heightMm <= 0 || in.finPitchMm <= 0)
        return false;
    s.st = g->st / 1000.0;
    s.sl = g->sl / 1000.0;
    s.tf = g->fin / 1000.0;
    s.fp = in.finPitchMm / 1000.0;
    if (s.fp <= s.tf * 2)
        return false;
    s.wall = (in.tubeWallMm > 0 ? in.tubeWallMm : g->wall) / 1000.0;
    const double d0 = g->tubeOd / 1000.0;
    s.dc = d0 + 2.0 * s.tf;
    s.di = d0 - 2.0 * s.wall;
    s.width = in.widthMm / 1000.0;
    s.tubesPerRow = int(std::floor(in.heightMm / g->st + 1e-9));
    if (s.tubesPerRow < 1 || s.di <= 0)
        return false;
    s.height = s.tubesPerRow * s.st;
    s.tubes = s.tubesPerRow * rows;
    s.depth = rows * s.sl;
    s.aFace = s.width * s.height;
    s.sigma = (s.st - s.dc) * (s.fp - s.tf) / (s.st * s.fp);
    s.aMin = s.aFace * s.sigma;
    const double fins = s.width / s.fp;
    s.aFin = 2.0 * fins * (s.height * s.depth - s.tubes * kPi * s.dc * s.dc / 4.0);
    s.aTube = s.tubes * kPi * s.dc * s.width * (1.0 - s.tf / s.fp);
    s.aOut = s.aFin + s.aTube;
    s.aIn = s.tubes * kPi * s.di * s.width;
    s.dh = 4.0 * s.aMin * s.depth / s.aOut;
    return true;
}

// Wang, Chi and Chang (2000), plain plate fins on staggered tubes.
void wangPlain(double re, int rows, const Surfaces &s, double &j, double &f)
{
    const double n = rows;
    const double lnRe = std::log(re);
    const double fpdc = s.fp / s.dc, fpdh = s.fp / s.dh, fpst = s.fp / s.st;
    if (rows == 1) {
        const double p1 = 1.9 - 0.23 * lnRe;
        const double p2 = -0.236 + 0.126 * lnRe;
        j = 0.108 * std::pow(re, -0.29) * std::pow(s.st / s.sl, p1) * std::pow(fpdc, -1.084) * std::pow(fpdh, -0.786) *
            std::pow(fpst, p2);
    } else {
        const double p3 = -0.361 - 0.042 * n / lnRe + 0.158 * std::log(n * std::pow(fpdc, 0.41));
        const double p4 = -1.224 - 0.076 * std::pow(s.sl / s.dh, 1.42) / lnRe;
        const double p5 = -0.083 + 0.058 * n / lnRe;
        const double p6 = -5.735 + 1.21 * std::log(re / n);
        j = 0.086 * std::pow(re, p3) * std::pow(n, p4) * std::pow(fpdc, p5) * std::pow(fpdh, p6) * std::pow(fpst, -0.93);
    }
    const double f1 = -0.764 + 0.739 * s.st / s.sl + 0.177 * fpdc - 0.00758 / n;
    const double f2 = -15.689 + 64.021 / lnRe;
    const double f3 = 1.696 - 15.695 / lnRe;
    f = 0.0267 * std::pow(re, f1) * std::pow(s.st / s.sl, f2) * std::pow(fpdc, f3);
}

double effectiveness(double ntu, double cr, int rows)
{
    return rows >= 4 ? EffectivenessCounterflow(ntu, cr) : EffectivenessCrossflowUnmixed(ntu, cr);
}

double saturationEnthalpy(double t, double p) { return Enthalpy(t, HumidityRatio(t, 100.0, p)); }

bool finite(double v) { return std::isfinite(v); }
bool within(double v, double lo, double hi) { return std::isfinite(v) && v >= lo && v <= hi; }

constexpr int kMaxWetIterations = 40;
constexpr int kMaxFlowRatings = 60;      // one water flow solve
constexpr double kFlowTolerance = 0.002; // K on the water temperature change

// What does not depend on the water flow and the circuits: the finned pack
// and the air side of a water coil.
struct CoilAir {
    Surfaces s;
    double p = 0, wIn = 0, hIn = 0, rhoIn = 0, mMoist = 0, ma = 0, cpMoist = 0, cA = 0;
    double gMax = 0, reA = 0, f = 0, hO = 0, etaDry = 0, eta0Dry = 0, dew = 0, hsWaterIn = 0, rWall = 0;
    bool cooling = false;
};

using WaterProps = LiquidProperties;

// The liquid of a coil at a temperature.
WaterProps waterProps(const CoilInput &in, double t) { return LiquidProps(in.liquid, in.glycolPct, t); }

bool coilAir(const CoilInput &in, CoilAir &a)
{
    if (!surfaces(in, in.rows, a.s))
        return false;
    const Surfaces &s = a.s;
    a.p = in.pressurePa;
    a.wIn = HumidityRatio(in.tAirIn, in.rhIn, a.p);
    a.hIn = Enthalpy(in.tAirIn, a.wIn);
    a.dew = DewPoint(a.wIn, a.p);
    a.rhoIn = moistDensity(in.tAirIn, a.wIn, a.p);
    a.mMoist = in.airFlowM3h / 3600.0 * a.rhoIn;
    a.ma = a.mMoist / (1.0 + a.wIn);
    a.cpMoist = kCpAir + a.wIn * kCpVapour;   // per kg dry air
    a.cA = a.ma * a.cpMoist;
    a.cooling = in.tWaterIn < in.tAirIn;
    a.hsWaterIn = a.cooling ? saturationEnthalpy(in.tWaterIn, a.p) : 0.0;

    const double tFilm = 0.5 * (in.tAirIn + in.tWaterIn);
    const double muA = airViscosity(tFilm);
    const double prA = a.cpMoist * muA / airConductivity(tFilm);
    a.gMax = a.mMoist / s.aMin;
    a.reA = std::max(a.gMax * s.dc / muA, 50.0);
    double j = 0;
    wangPlain(a.reA, in.rows, s, j, a.f);
    a.hO = j * a.gMax * a.cpMoist / std::pow(prA, 2.0 / 3.0);
    const double mDry = std::sqrt(2.0 * a.hO / (kAluminium * s.tf));
    a.etaDry = SchmidtFinEfficiency(mDry, s.dc / 2.0, s.st, s.sl);
    a.eta0Dry = 1.0 - s.aFin / s.aOut * (1.0 - a.etaDry);
    a.rWall = std::log((s.dc - 2 * s.tf) / s.di) / (2.0 * kPi * kCopper * s.width * s.tubes);
    return true;
}

// The coil rated at a water flow and circuiting; the result is not checked.
CoilResult rateWith(const CoilInput &in, const CoilAir &a, const WaterProps &wp, double waterKgs, int circuits)
{
    CoilResult r;
    const Surfaces &s = a.s;
    const double p = a.p;
    r.rows = in.rows;
    r.tubesPerRow = s.tubesPerRow;
    r.circuits = circuits;
    r.ratings = 1;
    r.wIn = a.wIn;
    r.hIn = a.hIn;
    r.airMassKgs = a.ma;
    r.hAir = a.hO;
    r.finEfficiency = a.etaDry;

    // Water side.
    const double perCircuit = waterKgs / circuits;
    const double areaIn = kPi * s.di * s.di / 4.0;
    const double vel = perCircuit / (wp.rho * areaIn);
    const double reW = wp.rho * vel * s.di / wp.mu;
    const double prW = wp.cp * wp.mu / wp.k;
    const double hI = NusseltTube(reW, prW) * wp.k / s.di;
    r.hWater = hI;
    r.waterVel = vel;
    const double cW = waterKgs * wp.cp;

    // Dry coil.
    const double rIn = 1.0 / (hI * s.aIn) + a.rWall;
    const double rOut = 1.0 / (a.eta0Dry * a.hO * s.aOut);
    const double uaDry = 1.0 / (rIn + rOut);
    const double cMin = std::min(a.cA, cW), cMax = std::max(a.cA, cW);
    const double epsDry = effectiveness(uaDry / cMin, cMin / cMax, in.rows);
    const double qDry = epsDry * cMin * (in.tWaterIn - in.tAirIn);   // + heats the air
    double tOut = in.tAirIn + qDry / a.cA;
    double wOut = a.wIn;
    double hOut = Enthalpy(tOut, wOut);

    // The coldest point of the surface (the fin root where the water enters
    // and the air leaves) against the dew point of the air: below it the
    // coil condenses and is rated wet, as a whole.
    const double surfaceMin = in.tWaterIn + (tOut - in.tWaterIn) * rIn / (rIn + rOut);
    r.wet = a.cooling && surfaceMin < a.dew;
    if (r.wet) {
        const double r0 = s.dc / 2.0;
        double twOut = in.tWaterIn - qDry / cW;
        double qWet = 0.0, eta0Wet = a.eta0Dry;
        bool settled = false;
        for (int it = 0; it < kMaxWetIterations && !settled; ++it) {
            // Braun, Klein and Mitchell: the saturation line between the
            // water temperatures taken as straight, slope cs.
            const double dT = std::max(twOut - in.tWaterIn, 0.05);
            const double cs = (saturationEnthalpy(in.tWaterIn + dT, p) - a.hsWaterIn) / dT;
            const double mWet = std::sqrt(2.0 * a.hO * cs / (kCpAir * kAluminium * s.tf));
            const double etaWet = SchmidtFinEfficiency(mWet, r0, s.st, s.sl);
            eta0Wet = 1.0 - s.aFin / s.aOut * (1.0 - etaWet);
            const double uaStar = 1.0 / (cs / (hI * s.aIn) + cs * a.rWall + kCpAir / (eta0Wet * a.hO * s.aOut));
            const double ca = a.ma, cw = cW / cs;
            const double cmin = std::min(ca, cw), cmax = std::max(ca, cw);
            const double eps = effectiveness(uaStar / cmin, cmin / cmax, in.rows);
            qWet = eps * cmin * (a.hIn - a.hsWaterIn);
            const double twNew = in.tWaterIn + qWet / cW;
            settled = std::fabs(twNew - twOut) < 1e-5;
            twOut = twNew;
        }
        if (!settled) {
            r.error = ErrNoConvergence;
            return r;
        }
        // Outlet air: it approaches the effective saturated surface state
        // along a straight line; its enthalpy is that of the heat balance.
        hOut = a.hIn - qWet / a.ma;
        const double ntuA = eta0Wet * a.hO * s.aOut / (a.ma * kCpAir);
        const double decay = std::exp(-ntuA);
        const double hsEff = a.hIn - (a.hIn - hOut) / (1.0 - decay);
        const double tsEff = SaturationTemperatureFromEnthalpy(hsEff, p);
        const double tLine = tsEff + (in.tAirIn - tsEff) * decay;
        wOut = std::clamp((hOut - kCpAir * tLine) / (kLatent0 + kCpVapour * tLine), 0.0, a.wIn);
        tOut = (hOut - wOut * kLatent0) / (kCpAir + wOut * kCpVapour);
        if (wOut > HumidityRatio(tOut, 100.0, p)) {
            // Never beyond saturation: the outlet is the saturated state of
            // that enthalpy.
            tOut = SaturationTemperatureFromEnthalpy(hOut, p);
            wOut = std::min(HumidityRatio(tOut, 100.0, p), a.wIn);
        }
        r.wet = wOut < a.wIn;
    }
    r.tAirOut = tOut;
    r.wOut = wOut;
    r.hOut = Enthalpy(tOut, wOut);
    r.capacityW = std::fabs(a.ma * (r.hOut - a.hIn));
    r.sensibleW = std::min(r.capacityW, std::fabs(a.cA * (tOut - in.tAirIn)));
    r.rhOut = RelHumidity(tOut, wOut, p);
    r.condensateKgh = std::max(0.0, a.ma * (a.wIn - wOut) * 3600.0);
    r.waterKgs = waterKgs;
    r.tWaterOut = in.tWaterIn + (a.cooling ? r.capacityW : -r.capacityW) / cW;
    r.waterLh = waterKgs / wp.rho * 3600.0 * 1000.0;
    r.waterRe = reW;

    // Air pressure drop (Kays and London core equation with the Wang f factor).
    const double rhoOut = moistDensity(tOut, wOut, p);
    const double rhoMean = 0.5 * (a.rhoIn + rhoOut);
    const double dpDry = a.gMax * a.gMax / (2.0 * a.rhoIn) *
                         (a.f * s.aOut / s.aMin * a.rhoIn / rhoMean + (1.0 + s.sigma * s.sigma) * (a.rhoIn / rhoOut - 1.0));
    r.dpAirDryPa = std::max(dpDry, 0.0);
    // A wet surface: condensate film and drops raise the friction (about 20 %).
    r.dpAirPa = r.wet ? r.dpAirDryPa * 1.2 : r.dpAirDryPa;

    // Water pressure drop: straight tube friction and one U-bend (K 0.75) per tube.
    const double fw = reW < 2300.0 ? 64.0 / reW : std::pow(0.790 * std::log(reW) - 1.64, -2.0);
    const double tubesPerCircuit = double(s.tubes) / circuits;
    const double dyn = wp.rho * vel * vel / 2.0;
    r.dpWaterKPa = (fw * tubesPerCircuit * s.width / s.di + 0.75 * tubesPerCircuit + 1.5) * dyn / 1000.0;

    r.surfaceM2 = s.aOut;
    r.faceVel = in.airFlowM3h / 3600.0 / s.aFace;
    r.depthMm = s.depth * 1000.0;
    // Copper tubes, aluminium fins, steel frame.
    const double copper = 8900.0 * kPi * (s.dc * s.dc / 4.0 - s.di * s.di / 4.0) * s.width * s.tubes;
    const double alu = 2700.0 * s.aFin / 2.0 * s.tf;
    const double frame = 7850.0 * 0.0015 * 2.0 * (s.height + s.depth) * (s.depth + 0.1);
    r.weightKg = copper + alu + frame;
    r.ok = true;
    return r;
}

// Brent's method on f over [a, b] with f(a) and f(b) of opposite signs (or
// zero): ends when |f| <= ftol or the bracket is narrower than xtol; false
// after maxIter evaluations.
template <class F>
bool brent(F &&f, double a, double b, double fa, double fb, double ftol, double xtol, int maxIter)
{
    if (std::fabs(fa) <= ftol || std::fabs(fb) <= ftol)
        return true;
    double c = b, fc = fb, d = b - a, e = d;
    for (int i = 0; i < maxIter; ++i) {
        if ((fb > 0 && fc > 0) || (fb < 0 && fc < 0)) {
            c = a;
            fc = fa;
            e = d = b - a;
        }
        if (std::fabs(fc) < std::fabs(fb)) {
            a = b;
            b = c;
            c = a;
            fa = fb;
            fb = fc;
            fc = fa;
        }
        const double tol1 = 2.0 * 1e-15 * std::fabs(b) + 0.5 * xtol;
        const double xm = 0.5 * (c - b);
        if (std::fabs(xm) <= tol1 || std::fabs(fb) <= ftol)
            return true;
        if (std::fabs(e) >= tol1 && std::fabs(fa) > std::fabs(fb)) {
            const double sv = fb / fa;
            double pv, qv;
            if (a == c) {
                pv = 2.0 * xm * sv;
                qv = 1.0 - sv;
            } else {
                const double q0 = fa / fc, r0 = fb / fc;
                pv = sv * (2.0 * xm * q0 * (q0 - r0) - (b - a) * (r0 - 1.0));
                qv = (q0 - 1.0) * (r0 - 1.0) * (sv - 1.0);
            }
            if (pv > 0)
                qv = -qv;
            pv = std::fabs(pv);
            if (2.0 * pv < std::min(3.0 * xm * qv - std::fabs(tol1 * qv), std::fabs(e * qv))) {
                e = d;
                d = pv / qv;
            } else {
                d = xm;
                e = d;
            }
        } else {
            d = xm;
            e = d;
        }
        a = b;
        fa = fb;
        b += std::fabs(d) > tol1 ? d : (xm > 0 ? tol1 : -tol1);
        fb = f(b);
        if (!std::isfinite(fb))
            return false;
    }
    return std::fabs(fb) <= ftol;
}

} // namespace

const Geometry *FindGeometry(int code)
{
    for (const Geometry &g : kGeometries)
        if (g.code == code)
            return &g;
    return nullptr;
}

// Hyland and Wexler over liquid water (ASHRAE Fundamentals, chapter 1), Pa,
// and the derivative of its logarithm, 1/K.
double SaturationPressure(double t)
{
    const double T = t + 273.15;
    return std::exp(-5.8002206e3 / T + 1.3914993 + T * (-4.8640239e-2 + T * (4.1764768e-5 - T * 1.4452093e-8)) +
                    6.5459673 * std::log(T));
}

namespace {
double saturationLogSlope(double t)
{
    const double T = t + 273.15;
    return 5.8002206e3 / (T * T) - 4.8640239e-2 + T * (2.0 * 4.1764768e-5 - T * 3.0 * 1.4452093e-8) + 6.5459673 / T;
}
} // namespace

double HumidityRatio(double t, double rh, double p)
{
    const double pw = std::clamp(rh, 0.0, 100.0) / 100.0 * SaturationPressure(t);
    return 0.621945 * pw / (p - pw);
}

double RelHumidity(double t, double w, double p)
{
    const double pw = w * p / (0.621945 + w);
    return 100.0 * pw / SaturationPressure(t);
}

double Enthalpy(double t, double w) { return kCpAir * t + w * (kLatent0 + kCpVapour * t); }

double DewPoint(double w, double p)
{
    const double pw = w * p / (0.621945 + w);
    if (!(pw > 1e-3))
        return -100.0;
    // Newton on the logarithm of the saturation pressure, from the Magnus
    // form's inverse.
    const double l = std::log(pw / 611.2);
    double t = 243.12 * l / (17.62 - l);
    for (int i = 0; i < 20; ++i) {
        const double step = (std::log(SaturationPressure(t)) - std::log(pw)) / saturationLogSlope(t);
        t -= step;
        if (std::fabs(step) < 1e-10)
            break;
    }
    return t;
}

double SaturationTemperatureFromEnthalpy(double h, double p)
{
    // The saturation enthalpy rises and is convex in t: Newton's steps,
    // kept inside a shrinking bracket, converge in a few steps.
    double lo = -40.0;
    // Upper end: where the vapour would take most of the pressure.
    double hi = std::min(99.0, DewPoint(0.621945 * 0.9 / 0.1, p));
    if (!(h > saturationEnthalpy(lo, p)))
        return lo;
    if (!(h < saturationEnthalpy(hi, p)))
        return hi;
    double t = std::clamp(0.5 * (lo + hi), lo, hi);
    for (int i = 0; i < 50; ++i) {
        const double ps = SaturationPressure(t);
        const double ws = 0.621945 * ps / (p - ps);
        const double g = kCpAir * t + ws * (kLatent0 + kCpVapour * t) - h;
        if (g > 0)
            hi = t;
        else
            lo = t;
        const double dps = ps * saturationLogSlope(t);
        const double dws = 0.621945 * p / ((p - ps) * (p - ps)) * dps;
        const double slope = kCpAir + dws * (kLatent0 + kCpVapour * t) + ws * kCpVapour;
        double next = t - g / slope;
        if (!(next > lo && next < hi))
            next = 0.5 * (lo + hi);
        if (std::fabs(next - t) < 1e-9)
            return next;
        t = next;
    }
    return t;
}

double EffectivenessCounterflow(double ntu, double cr)
{
    if (ntu <= 0)
        return 0.0;
    if (std::fabs(1.0 - cr) < 1e-9)
        return ntu / (1.0 + ntu);
    const double e = std::exp(-ntu * (1.0 - cr));
    return (1.0 - e) / (1.0 - cr * e);
}

double EffectivenessCrossflowUnmixed(double ntu, double cr)
{
    if (ntu <= 0)
        return 0.0;
    if (cr < 1e-9)
        return 1.0 - std::exp(-ntu);
    return 1.0 - std::exp(std::pow(ntu, 0.22) / cr * (std::exp(-cr * std::pow(ntu, 0.78)) - 1.0));
}

double SchmidtFinEfficiency(double m, double r, double st, double sl)
{
    const double xm = st / 2.0;
    const double xl = std::sqrt(xm * xm + sl * sl) / 2.0;
    const double ratio = 1.27 * xm / r * std::sqrt(std::max(xl / xm - 0.3, 0.0));
    const double phi = (ratio - 1.0) * (1.0 + 0.35 * std::log(ratio));
    const double x = m * r * phi;
    return x <= 1e-9 ? 1.0 : std::tanh(x) / x;
}

namespace {
double gnielinski(double re, double pr)
{
    const double f = std::pow(0.790 * std::log(re) - 1.64, -2.0);
    return (f / 8.0) * (re - 1000.0) * pr / (1.0 + 12.7 * std::sqrt(f / 8.0) * (std::pow(pr, 2.0 / 3.0) - 1.0));
}
} // namespace

double NusseltTube(double re, double pr)
{
    if (re < 2300.0)
        return 4.36;
    if (re >= 1e4)
        return std::max(4.36, gnielinski(re, pr));
    // Transition (Gnielinski, VDI Heat Atlas G1): straight between the
    // laminar value at Re 2300 and the turbulent one at Re 10^4, so that the
    // heat transfer has no jump as the water speeds up.
    const double gamma = (re - 2300.0) / (1e4 - 2300.0);
    return (1.0 - gamma) * 4.36 + gamma * std::max(4.36, gnielinski(1e4, pr));
}

int CheckInput(const CoilInput &in)
{
    using namespace limits;
    const Geometry *g = FindGeometry(in.geometry);
    if (!g)
        return ErrGeometry;
    if (in.rows < 1 || in.rows > kMaxRows || !within(in.widthMm, kMinDimensionMm, kMaxDimensionMm) ||
        !within(in.heightMm, kMinDimensionMm, kMaxDimensionMm) || !within(in.finPitchMm, kMinFinPitchMm, kMaxFinPitchMm) ||
        !within(in.tubeWallMm, 0.0, kMaxTubeWallMm) || !within(in.tAirIn, kAirMin, kAirMax) ||
        !within(in.rhIn, 0.0, 100.0) || !within(in.pressurePa, kPressureMin, kPressureMax) ||
        !within(in.tWaterIn, kWaterMin, kWaterMax) || !within(in.tWaterOut, kWaterMin, kWaterMax) ||
        !(in.airFlowM3h > 0) || !finite(in.airFlowM3h) || !(in.maxWaterDpKPa > 0) ||
        !(in.maxWaterDpKPa <= kMaxWaterDpKPa) || in.circuits < 0)
        return ErrInput;
    // A known liquid, and a mixture only above its freezing point.
    if (in.liquid < LiquidWater || in.liquid > LiquidPropyleneGlycol ||
        (in.liquid != LiquidWater && !within(in.glycolPct, 0.0, kMaxGlycolPct)))
        return ErrInput;
    if (in.liquid != LiquidWater && in.glycolPct > 0 &&
        std::min(in.tWaterIn, in.tWaterOut) < FreezingPoint(in.liquid, in.glycolPct))
        return ErrInput;
    if (in.finPitchMm <= 2.0 * g->fin || 2.0 * (in.tubeWallMm > 0 ? in.tubeWallMm : g->wall) >= g->tubeOd)
        return ErrGeometry;
    const int tubesPerRow = int(std::floor(in.heightMm / g->st + 1e-9));
    if (tubesPerRow < 1)
        return ErrGeometry;
    if (in.circuits > tubesPerRow * in.rows)
        return ErrInput;
    const double face = in.widthMm / 1000.0 * tubesPerRow * g->st / 1000.0;
    if (in.airFlowM3h / 3600.0 / face > kMaxFaceVelocity)
        return ErrInput;
    return ErrNone;
}

int CheckResult(const CoilInput &in, const CoilResult &r)
{
    const double values[] = {r.capacityW, r.sensibleW, r.tAirOut, r.rhOut, r.wIn, r.wOut, r.hIn, r.hOut,
                             r.airMassKgs, r.waterKgs, r.waterLh, r.waterVel, r.tWaterOut, r.dpAirPa,
                             r.dpAirDryPa, r.dpWaterKPa, r.condensateKgh, r.surfaceM2, r.faceVel,
                             r.depthMm, r.weightKg, r.hAir, r.hWater, r.finEfficiency};
    for (double v : values)
        if (!std::isfinite(v))
            return ErrPhysics;
    const double p = in.pressurePa;
    const double tiny = 1e-6;
    if (r.rhOut > 100.0 + tiny || r.wOut > r.wIn + 1e-12 || r.wOut < 0 || r.condensateKgh < 0 || r.waterKgs <= 0 ||
        r.airMassKgs <= 0 || r.dpAirPa < 0 || r.dpWaterKPa < 0)
        return ErrPhysics;
    if (!r.wet && (r.tAirOut < DewPoint(r.wIn, p) - tiny || r.wOut != r.wIn))
        return ErrPhysics;
    // Air and water leave between the two inlet temperatures.
    const double lo = std::min(in.tAirIn, in.tWaterIn) - tiny, hi = std::max(in.tAirIn, in.tWaterIn) + tiny;
    if (r.tAirOut < lo || r.tAirOut > hi || r.tWaterOut < lo || r.tWaterOut > hi)
        return ErrPhysics;
    if ((r.tAirOut - in.tAirIn) * (in.tWaterIn - in.tAirIn) < -tiny)
        return ErrPhysics;
    // Both sides carry the capacity.
    const double tol = 0.01 * r.capacityW + 1e-6;
    const double air = r.airMassKgs * std::fabs(r.hOut - r.hIn);
    const double water = r.waterKgs * LiquidProps(in.liquid, in.glycolPct, 0.5 * (in.tWaterIn + r.tWaterOut)).cp * std::fabs(r.tWaterOut - in.tWaterIn);
    if (std::fabs(air - r.capacityW) > tol || std::fabs(water - r.capacityW) > tol)
        return ErrPhysics;
    return ErrNone;
}

CoilResult Rate(const CoilInput &in, double waterKgs, int circuits)
{
    CoilResult r;
    r.rows = in.rows;
    if (const int e = CheckInput(in)) {
        r.error = e;
        return r;
    }
    CoilAir a;
    if (!coilAir(in, a)) {
        r.error = ErrGeometry;
        return r;
    }
    if (!within(waterKgs, 0.0, limits::kMaxWaterKgs) || waterKgs <= 0 || circuits < 1 || circuits > a.s.tubes) {
        r.error = ErrInput;
        return r;
    }
    r = rateWith(in, a, waterProps(in, 0.5 * (in.tWaterIn + in.tWaterOut)), waterKgs, circuits);
    if (r.ok && (r.error = CheckResult(in, r)) != ErrNone)
        r.ok = false;
    // Saturated within the rounding of the arithmetic: saturated.
    r.rhOut = std::min(r.rhOut, 100.0);
    return r;
}

CoilResult Solve(const CoilInput &in)
{
    CoilResult fail;
    fail.rows = in.rows;
    if (const int e = CheckInput(in)) {
        fail.error = e;
        return fail;
    }
    const bool heating = in.tWaterIn > in.tAirIn;
    if ((heating ? in.tWaterOut >= in.tWaterIn : in.tWaterOut <= in.tWaterIn) ||
        (heating ? in.tWaterOut <= in.tAirIn : in.tWaterOut >= in.tAirIn)) {
        fail.error = ErrInput;
        return fail;
    }
    CoilAir a;
    if (!coilAir(in, a)) {
        fail.error = ErrGeometry;
        return fail;
    }
    const WaterProps wp = waterProps(in, 0.5 * (in.tWaterIn + in.tWaterOut));
    const double target = std::fabs(in.tWaterOut - in.tWaterIn);
    // No water flow above this one reaches the asked temperature change: the
    // air could not give or take more heat than it carries.
    const double qMax = std::max(a.cA * std::fabs(in.tWaterIn - in.tAirIn), a.cooling ? a.ma * (a.hIn - a.hsWaterIn) : 0.0);
    const double uTop = std::log(std::min(qMax / (wp.cp * target), limits::kMaxWaterKgs));
    // Below the least water flow a coil takes, the search gives up.
    const double uBottom = std::log(limits::kMinWaterKgs);
    int ratings = 0;

    // The water flow of a circuiting, from a guess (0: none); the error code
    // of a failure.
    auto solveFlow = [&](int circuits, double guess, CoilResult &out) -> int {
        CoilResult best;
        double bestGap = HUGE_VAL;
        int error = ErrNone;
        auto gap = [&](double u) {
            CoilResult r = rateWith(in, a, wp, std::exp(u), circuits);
            ++ratings;
            if (!r.ok) {
                error = r.error;
                return std::numeric_limits<double>::quiet_NaN();
            }
            // Positive while the flow is too small.
            const double g = std::fabs(r.tWaterOut - in.tWaterIn) - target;
            if (std::fabs(g) < bestGap) {
                bestGap = std::fabs(g);
                best = r;
            }
            return g;
        };
        // A bracket: from the guess to the flow that would carry the heat
        // of the guess at the asked temperature change, then secant steps
        // until the sign changes (the change falls as the flow grows; at the
        // top flow it is too small for sure).
        if (uTop <= uBottom)
            return ErrNoWaterFlow;
        double u0 = guess > 0 ? std::clamp(std::log(guess), uBottom, uTop) : std::max(uTop - 0.7, uBottom);
        double g0 = gap(u0);
        if (!std::isfinite(g0))
            return error ? error : ErrNoWaterFlow;
        if (std::fabs(g0) <= kFlowTolerance) {
            out = best;
            return ErrNone;
        }
        double u1 = std::clamp(u0 + std::log(std::max((g0 + target) / target, 1e-6)), uBottom, uTop);
        if (u1 == u0)
            u1 = u0 + (g0 > 0 ? 0.1 : -0.1);
        double g1 = 0.0;
        for (int k = 0;; ++k) {
            g1 = gap(u1);
            if (!std::isfinite(g1))
                return error ? error : ErrNoWaterFlow;
            if (std::fabs(g1) <= kFlowTolerance) {
                out = best;
                return ErrNone;
            }
            if ((g1 > 0) != (g0 > 0))
                break;
            if (k >= 20 || (u1 >= uTop && g1 > 0) || (u1 <= uBottom && g1 < 0))
                return ErrNoWaterFlow;
            // Still short of the root: a secant step, a little beyond, and
            // never shorter than the last step.
            const double last = u1 - u0;
            double next = g1 != g0 ? u1 - g1 * last / (g1 - g0) : u1 + last;
            if (!std::isfinite(next) || (next - u1) * last <= 0)
                next = u1 + 2.0 * last;
            next = u1 + 1.2 * (next - u1);
            u0 = u1;
            g0 = g1;
            u1 = std::clamp(next, uBottom, uTop);
        }
        double lo = std::min(u0, u1), hi = std::max(u0, u1);
        double glo = u0 < u1 ? g0 : g1, ghi = u0 < u1 ? g1 : g0;
        const bool done = brent(gap, lo, hi, glo, ghi, kFlowTolerance, 1e-6, kMaxFlowRatings);
        if (error)
            return error;
        if (!done)
            return ErrNoConvergence;
        if (!(bestGap < 0.01))
            return ErrNoWaterFlow;
        out = best;
        return ErrNone;
    };
    // A root in laminar flow: the temperature change of a laminar coil
    // falls and rises again with the flow, so the asked change may be met
    // at a barely working laminar flow and again at the turbulent flow the
    // coil is meant for. The highest root is sought from the top flow down;
    // only a turbulent one is a coil.
    auto physicalFlow = [&](int circuits, double guess, CoilResult &out, bool turbulent) -> int {
        const int e = solveFlow(circuits, guess, out);
        if (e != ErrNone || !turbulent || out.waterRe >= 2300.0)
            return e;
        const double uRoot = std::log(out.waterKgs);
        CoilResult best;
        double bestGap = HUGE_VAL;
        auto gap = [&](double u) {
            CoilResult r = rateWith(in, a, wp, std::exp(u), circuits);
            ++ratings;
            if (!r.ok)
                return std::numeric_limits<double>::quiet_NaN();
            const double g = std::fabs(r.tWaterOut - in.tWaterIn) - target;
            if (std::fabs(g) < bestGap) {
                bestGap = std::fabs(g);
                best = r;
            }
            return g;
        };
        double uHi = uTop, gHi = gap(uHi);
        if (!std::isfinite(gHi))
            return ErrLaminar;
        for (double u = uTop - 0.1; u > uRoot + 0.05; u -= 0.1) {
            const double g = gap(u);
            if (!std::isfinite(g))
                break;
            if ((g > 0) != (gHi > 0)) {
                double lo = u, hi = uHi, glo = g, ghi = gHi;
                if (brent(gap, lo, hi, glo, ghi, kFlowTolerance, 1e-6, kMaxFlowRatings) && bestGap < 0.01 &&
                    best.ok && best.waterRe >= 2300.0) {
                    out = best;
                    return ErrNone;
                }
                break;
            }
            uHi = u;
            gHi = g;
        }
        return ErrLaminar;
    };

    const int tubes = a.s.tubes;
    CoilResult best;
    int error = ErrNone;
    if (in.circuits > 0) {
        error = physicalFlow(in.circuits, 0.0, best, in.turbulentOnly);
    } else {
        // The water pressure drop falls as the circuits grow (shorter and
        // slower circuits): the fewest circuits within the limit by a
        // bisection over the counts, each step guessed from the drops of the
        // counts around it (about c^-2.75 in turbulent flow).
        // The circuits are being chosen: a count whose water meets the asked
        // change in laminar flow gives no coil (it barely works); it counts
        // as a count with drop to spare, so that fewer circuits, with faster
        // water, are tried.
        std::map<int, CoilResult> solved;
        std::set<int> laminarOnly;
        auto at = [&](int c) -> const CoilResult * {
            // The flow of the nearest count solved is the guess.
            double guess = 0.0;
            int nearest = 0;
            for (const auto &[k, r] : solved)
                if (!nearest || std::abs(k - c) < std::abs(nearest - c)) {
                    nearest = k;
                    guess = r.waterKgs;
                }
            CoilResult r;
            if (solveFlow(c, guess, r) != ErrNone)
                return nullptr;
            if (r.waterRe < 2300.0) {
                laminarOnly.insert(c);
                return nullptr;
            }
            return &(solved[c] = r);
        };
        const double limit = in.maxWaterDpKPa;
        int lo = 0, hi = tubes;   // lo too few (0: none tried), hi enough (until rated, assumed)
        bool bisect = false;
        while (hi - lo > 1) {
            const auto h = solved.find(hi), l = solved.find(lo);
            const bool hasH = h != solved.end(), hasL = l != solved.end() && l->second.dpWaterKPa > 0;
            double guessC = 0.5 * (lo + hi);
            if (hasH && hasL && l->second.dpWaterKPa > h->second.dpWaterKPa) {
                const double k = std::log(l->second.dpWaterKPa / h->second.dpWaterKPa) / std::log(double(hi) / lo);
                guessC = hi * std::pow(h->second.dpWaterKPa / limit, 1.0 / k);
            } else if (hasH) {
                guessC = hi * std::pow(h->second.dpWaterKPa / limit, 1.0 / 2.75);
            } else if (hasL) {
                guessC = lo * std::pow(l->second.dpWaterKPa / limit, 1.0 / 2.75);
            }
            int c = std::isfinite(guessC) && guessC < tubes ? int(std::ceil(guessC - 1e-9)) : hi;
            // Inside the bracket; a guess that did not halve it is followed
            // by a plain bisection step.
            if (bisect || c <= lo || c >= hi)
                c = (lo + hi) / 2;
            const int width = hi - lo;
            const CoilResult *r = at(c);
            // A count that cannot be rated counts as too few, one with only a
            // laminar water flow as enough.
            ((r && r->dpWaterKPa <= limit) || laminarOnly.count(c) ? hi : lo) = c;
            bisect = !bisect && 2 * (hi - lo) > width;
        }
        if (!solved.count(hi) && !laminarOnly.count(hi))
            at(hi);
        if (solved.count(hi)) {
            best = solved.at(hi);
        } else if (laminarOnly.count(hi)) {
            // The fewest circuits within the limit meet the change with a
            // laminar trickle: their turbulent flow where it keeps within the
            // limit, else the most circuits below them with a turbulent flow,
            // over the limit (a warning), else no coil.
            CoilResult r;
            if (physicalFlow(hi, 0.0, r, true) == ErrNone && r.dpWaterKPa <= limit) {
                best = r;
            } else {
                // Fewer circuits carry faster water: the most circuits below
                // with a turbulent flow, by a bisection between the most
                // circuits known to be turbulent and the laminar count.
                const auto below = solved.lower_bound(hi);
                int turbulent = below != solved.begin() ? std::prev(below)->first : 0, slow = hi;
                while (slow - turbulent > 1) {
                    const int c = (turbulent + slow) / 2;
                    (at(c) ? turbulent : slow) = c;
                }
                if (turbulent > 0)
                    best = solved.at(turbulent);
                else
                    error = ErrLaminar;
            }
        } else if (!solved.empty()) {
            best = solved.rbegin()->second;   // the most circuits that could be rated
        } else {
            error = ErrNoWaterFlow;
        }
        if (!error && best.dpWaterKPa > limit)
            best.error = WarnWaterDp;
    }
    if (error != ErrNone) {
        fail.error = error;
        fail.ratings = ratings;
        return fail;
    }
    best.ratings = ratings;
    if (const int e = CheckResult(in, best)) {
        fail.error = e;
        fail.ratings = ratings;
        return fail;
    }
    best.rhOut = std::min(best.rhOut, 100.0);
    return best;
}

CoilResult SolveRows(CoilInput in, int mode, double value, int maxRows)
{
    CoilResult fail;
    if (mode < 0 || mode > 3 || !std::isfinite(value) || maxRows < 1 || maxRows > limits::kMaxRows ||
        (mode == 3 && !(value >= 1 && value < limits::kMaxRows + 1 && value == std::floor(value))) || ((mode == 0 || mode == 1) && value < 0) ||
        (mode == 2 && !within(value, limits::kAirMin, limits::kWaterMax))) {
        fail.error = ErrInput;
        return fail;
    }
    if (mode == 3) {
        in.rows = int(value);
        return Solve(in);
    }
    const bool heating = in.tWaterIn > in.tAirIn;
    // Why no row count could be rated at all (an unknown geometry, inputs out
    // of range): that, not "no row count meets the request", is the answer.
    int firstError = 0;
    bool anyRated = false;
    int ratings = 0;
    for (int rows = 1; rows <= maxRows; ++rows) {
        in.rows = rows;
        CoilResult r = Solve(in);
        ratings += r.ratings;
        r.ratings = ratings;
        if (!r.ok) {
            if (!firstError)
                firstError = r.error;
            continue;
        }
        anyRated = true;
        bool meets = false;
        switch (mode) {
        case 0: meets = r.capacityW / 1000.0 * 860.0 >= value; break;
        case 1: meets = r.capacityW / 1000.0 >= value; break;
        case 2: meets = heating ? r.tAirOut >= value : r.tAirOut <= value; break;
        default: break;
        }
        if (meets)
            return r;
    }
    fail.error = anyRated || !firstError ? int(ErrNoRows) : firstError;
    fail.ratings = ratings;
    return fail;
}

std::string Designation(const CoilInput &in, const CoilResult &r)
{
    const Geometry *g = FindGeometry(in.geometry);
    char text[96];
    std::snprintf(text, sizeof text, "%s-%dR-%dC %.0fx%.0f %.1f", g ? g->name : "?", r.rows, r.circuits, in.widthMm,
                  r.tubesPerRow * (g ? g->st : 0.0), in.finPitchMm);
    return text;
}

} // namespace qvcoil

namespace qvcoil {

AirSide AirSideOf(const CoilInput &in, double tFilm)
{
    AirSide a;
    Surfaces s;
    if (!surfaces(in, in.rows, s) || in.airFlowM3h <= 0)
        return a;
    const double p = in.pressurePa;
    a.tubesPerRow = s.tubesPerRow;
    a.tubes = s.tubes;
    a.width = s.width;
    a.height = s.height;
    a.depth = s.depth;
    a.dc = s.dc;
    a.di = s.di;
    a.st = s.st;
    a.sl = s.sl;
    a.fp = s.fp;
    a.tf = s.tf;
    a.wall = s.wall;
    a.aFace = s.aFace;
    a.aMin = s.aMin;
    a.aFin = s.aFin;
    a.aOut = s.aOut;
    a.aIn = s.aIn;
    a.sigma = s.sigma;
    a.wIn = HumidityRatio(in.tAirIn, in.rhIn, p);
    a.hIn = Enthalpy(in.tAirIn, a.wIn);
    a.rhoIn = moistDensity(in.tAirIn, a.wIn, p);
    const double mMoist = in.airFlowM3h / 3600.0 * a.rhoIn;
    a.airMassKgs = mMoist / (1.0 + a.wIn);
    a.cpMoist = kCpAir + a.wIn * kCpVapour;
    const double mu = airViscosity(tFilm);
    const double pr = a.cpMoist * mu / airConductivity(tFilm);
    a.gMax = mMoist / s.aMin;
    const double re = std::max(a.gMax * s.dc / mu, 50.0);
    double j = 0, f = 0;
    wangPlain(re, in.rows, s, j, f);
    a.hO = j * a.gMax * a.cpMoist / std::pow(pr, 2.0 / 3.0);
    a.fanning = f;
    a.ok = std::isfinite(a.hO) && a.hO > 0;
    return a;
}

double DryAirPressureDrop(const AirSide &a, double tOut, double wOut, double pressurePa)
{
    const double rhoOut = moistDensity(tOut, wOut, pressurePa);
    const double rhoMean = 0.5 * (a.rhoIn + rhoOut);
    const double dp = a.gMax * a.gMax / (2.0 * a.rhoIn) *
                      (a.fanning * a.aOut / a.aMin * a.rhoIn / rhoMean + (1.0 + a.sigma * a.sigma) * (a.rhoIn / rhoOut - 1.0));
    return std::max(dp, 0.0);
}

double FinConductivity() { return kAluminium; }
double TubeConductivity() { return kCopper; }

} // namespace qvcoil
