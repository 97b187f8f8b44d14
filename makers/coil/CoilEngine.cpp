#include "CoilEngine.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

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
double waterCp(double t)
{
    return 4217.4 - 3.720283 * t + 0.1412855 * t * t - 2.654387e-3 * t * t * t + 2.093236e-5 * t * t * t * t;
}
double waterViscosity(double t) { return 2.414e-5 * std::pow(10.0, 247.8 / (t + 273.15 - 140.0)); }
double waterConductivity(double t) { return 0.5706 + 1.756e-3 * t - 6.46e-6 * t * t; }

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

} // namespace

const Geometry *FindGeometry(int code)
{
    for (const Geometry &g : kGeometries)
        if (g.code == code)
            return &g;
    return nullptr;
}

double SaturationPressure(double t)
{
    // Magnus form over water (WMO), Pa.
    return 611.2 * std::exp(17.62 * t / (243.12 + t));
}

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

double SaturationTemperatureFromEnthalpy(double h, double p)
{
    double lo = -40.0, hi = 100.0;
    for (int i = 0; i < 80; ++i) {  // bisection, 140 K / 2^80
        const double mid = 0.5 * (lo + hi);
        if (saturationEnthalpy(mid, p) > h)
            hi = mid;
        else
            lo = mid;
    }
    return 0.5 * (lo + hi);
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

double NusseltTube(double re, double pr)
{
    if (re < 2300.0)
        return 4.36;
    const double f = std::pow(0.790 * std::log(re) - 1.64, -2.0);
    const double nu = (f / 8.0) * (re - 1000.0) * pr / (1.0 + 12.7 * std::sqrt(f / 8.0) * (std::pow(pr, 2.0 / 3.0) - 1.0));
    return std::max(4.36, nu);
}

CoilResult Rate(const CoilInput &in, double waterKgs, int circuits)
{
    CoilResult r;
    r.rows = in.rows;
    Surfaces s;
    if (!surfaces(in, in.rows, s)) {
        r.error = ErrGeometry;
        return r;
    }
    if (waterKgs <= 0 || in.airFlowM3h <= 0 || circuits < 1) {
        r.error = ErrInput;
        return r;
    }
    circuits = std::min(circuits, s.tubes);
    const double p = in.pressurePa;
    r.tubesPerRow = s.tubesPerRow;
    r.circuits = circuits;
    r.wIn = HumidityRatio(in.tAirIn, in.rhIn, p);
    r.hIn = Enthalpy(in.tAirIn, r.wIn);
    const double rhoIn = moistDensity(in.tAirIn, r.wIn, p);
    const double mMoist = in.airFlowM3h / 3600.0 * rhoIn;
    r.airMassKgs = mMoist / (1.0 + r.wIn);
    const double cpMoist = kCpAir + r.wIn * kCpVapour;   // per kg dry air
    const double cA = r.airMassKgs * cpMoist;

    // Air side.
    const double tFilm = 0.5 * (in.tAirIn + in.tWaterIn);
    const double muA = airViscosity(tFilm);
    const double prA = cpMoist * muA / airConductivity(tFilm);
    const double gMax = mMoist / s.aMin;
    const double reA = std::max(gMax * s.dc / muA, 50.0);
    double j = 0, f = 0;
    wangPlain(reA, in.rows, s, j, f);
    const double hO = j * gMax * cpMoist / std::pow(prA, 2.0 / 3.0);
    r.hAir = hO;

    // Water side.
    const double tw = 0.5 * (in.tWaterIn + in.tWaterOut);
    const double rhoW = waterDensity(tw), cpW = waterCp(tw), muW = waterViscosity(tw), kW = waterConductivity(tw);
    const double perCircuit = waterKgs / circuits;
    const double areaIn = kPi * s.di * s.di / 4.0;
    const double vel = perCircuit / (rhoW * areaIn);
    const double reW = rhoW * vel * s.di / muW;
    const double prW = cpW * muW / kW;
    const double hI = NusseltTube(reW, prW) * kW / s.di;
    r.hWater = hI;
    r.waterVel = vel;
    const double rWall = std::log((s.dc - 2 * s.tf) / s.di) / (2.0 * kPi * kCopper * s.width * s.tubes);
    const double cW = waterKgs * cpW;

    // Dry coil.
    const double r0 = s.dc / 2.0;
    const double mDry = std::sqrt(2.0 * hO / (kAluminium * s.tf));
    const double etaDry = SchmidtFinEfficiency(mDry, r0, s.st, s.sl);
    const double eta0Dry = 1.0 - s.aFin / s.aOut * (1.0 - etaDry);
    const double uaDry = 1.0 / (1.0 / (hI * s.aIn) + rWall + 1.0 / (eta0Dry * hO * s.aOut));
    const double cMin = std::min(cA, cW), cMax = std::max(cA, cW);
    const double epsDry = effectiveness(uaDry / cMin, cMin / cMax, in.rows);
    const double qDry = epsDry * cMin * (in.tWaterIn - in.tAirIn);   // + heats the air
    r.finEfficiency = etaDry;

    double q = qDry;
    double tOut = in.tAirIn + qDry / cA;
    double wOut = r.wIn;
    r.wet = false;
    // Wet coil: cooling water below the inlet dew point.
    if (in.tWaterIn < in.tAirIn && HumidityRatio(in.tWaterIn, 100.0, p) < r.wIn) {
        double twOut = in.tWaterIn - qDry / cW;
        double qWet = 0.0, tOutWet = tOut, wOutWet = wOut;
        for (int it = 0; it < 30; ++it) {   // fixed point on the saturation slope, bounded
            const double dT = std::max(twOut - in.tWaterIn, 0.05);
            const double cs = (saturationEnthalpy(in.tWaterIn + dT, p) - saturationEnthalpy(in.tWaterIn, p)) / dT;
            const double mWet = std::sqrt(2.0 * hO * cs / (kCpAir * kAluminium * s.tf));
            const double etaWet = SchmidtFinEfficiency(mWet, r0, s.st, s.sl);
            const double eta0Wet = 1.0 - s.aFin / s.aOut * (1.0 - etaWet);
            const double uaStar = 1.0 / (cs / (hI * s.aIn) + cs * rWall + kCpAir / (eta0Wet * hO * s.aOut));
            const double ca = r.airMassKgs, cw = cW / cs;
            const double cmin = std::min(ca, cw), cmax = std::max(ca, cw);
            const double eps = effectiveness(uaStar / cmin, cmin / cmax, in.rows);
            qWet = eps * cmin * (r.hIn - saturationEnthalpy(in.tWaterIn, p));
            const double hOut = r.hIn - qWet / r.airMassKgs;
            const double ntuA = eta0Wet * hO * s.aOut / (r.airMassKgs * kCpAir);
            const double hsEff = r.hIn - (r.hIn - hOut) / (1.0 - std::exp(-ntuA));
            const double tsEff = SaturationTemperatureFromEnthalpy(hsEff, p);
            tOutWet = tsEff + (in.tAirIn - tsEff) * std::exp(-ntuA);
            wOutWet = (hOut - kCpAir * tOutWet) / (kLatent0 + kCpVapour * tOutWet);
            const double twNew = in.tWaterIn + qWet / cW;
            const bool settled = std::fabs(twNew - twOut) < 1e-6;
            twOut = twNew;
            if (settled)
                break;
        }
        if (qWet > -qDry && wOutWet < r.wIn) {
            wOutWet = std::min(wOutWet, HumidityRatio(tOutWet, 100.0, p));
            // The outlet temperature keeps the enthalpy of the wet result.
            const double hOut = r.hIn - qWet / r.airMassKgs;
            tOutWet = (hOut - wOutWet * kLatent0) / (kCpAir + wOutWet * kCpVapour);
            q = -qWet;
            tOut = tOutWet;
            wOut = wOutWet;
            r.wet = true;
        }
    }
    r.tAirOut = tOut;
    r.wOut = wOut;
    r.hOut = Enthalpy(tOut, wOut);
    r.capacityW = std::fabs(r.airMassKgs * (r.hOut - r.hIn));
    r.sensibleW = std::min(r.capacityW, std::fabs(r.airMassKgs * (kCpAir + r.wIn * kCpVapour) * (tOut - in.tAirIn)));
    r.rhOut = std::min(100.0, RelHumidity(tOut, wOut, p));
    r.condensateKgh = std::max(0.0, r.airMassKgs * (r.wIn - wOut) * 3600.0);
    r.waterKgs = waterKgs;
    r.tWaterOut = in.tWaterIn - (q > 0 ? r.capacityW : -r.capacityW) / cW;
    r.waterLh = waterKgs / rhoW * 3600.0 * 1000.0;

    // Air pressure drop (Kays and London core equation with the Wang f factor).
    const double rhoOut = moistDensity(tOut, wOut, p);
    const double rhoMean = 0.5 * (rhoIn + rhoOut);
    const double dpDry = gMax * gMax / (2.0 * rhoIn) *
                         (f * s.aOut / s.aMin * rhoIn / rhoMean + (1.0 + s.sigma * s.sigma) * (rhoIn / rhoOut - 1.0));
    r.dpAirDryPa = std::max(dpDry, 0.0);
    // A wet surface: condensate film and drops raise the friction (about 20 %).
    r.dpAirPa = r.wet ? r.dpAirDryPa * 1.2 : r.dpAirDryPa;

    // Water pressure drop: straight tube friction and one U-bend (K 0.75) per tube.
    const double fw = reW < 2300.0 ? 64.0 / reW : std::pow(0.790 * std::log(reW) - 1.64, -2.0);
    const double tubesPerCircuit = double(s.tubes) / circuits;
    const double dyn = rhoW * vel * vel / 2.0;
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

CoilResult Solve(const CoilInput &in)
{
    CoilResult fail;
    fail.rows = in.rows;
    Surfaces s;
    if (!surfaces(in, in.rows, s)) {
        fail.error = ErrGeometry;
        return fail;
    }
    const bool heating = in.tWaterIn > in.tAirIn;
    if (in.airFlowM3h <= 0 || in.tWaterIn <= -20 || in.tWaterIn > 100 || in.tWaterOut > 100 ||
        (heating ? in.tWaterOut >= in.tWaterIn : in.tWaterOut <= in.tWaterIn) ||
        (heating ? in.tWaterOut <= in.tAirIn : in.tWaterOut >= in.tAirIn)) {
        fail.error = ErrInput;
        return fail;
    }
    auto solveFlow = [&](int circuits, CoilResult &out) {
        // The outlet water temperature moves away from the inlet as the flow
        // falls: bisection on the logarithm of the flow, bounded.
        double lo = std::log(1e-5), hi = std::log(100.0);
        CoilResult rl = Rate(in, std::exp(lo), circuits), rh = Rate(in, std::exp(hi), circuits);
        auto gap = [&](const CoilResult &r) { return heating ? in.tWaterOut - r.tWaterOut : r.tWaterOut - in.tWaterOut; };
        if (!rl.ok || !rh.ok || gap(rl) < 0 || gap(rh) > 0)
            return false;
        for (int i = 0; i < 100; ++i) {
            const double mid = 0.5 * (lo + hi);
            CoilResult rm = Rate(in, std::exp(mid), circuits);
            if (!rm.ok)
                return false;
            if (gap(rm) >= 0)
                lo = mid;
            else
                hi = mid;
            out = rm;
            if (hi - lo < 1e-10)
                break;
        }
        return std::fabs(out.tWaterOut - in.tWaterOut) < 0.01;
    };
    CoilResult best;
    bool found = false;
    if (in.circuits > 0) {
        found = solveFlow(in.circuits, best);
    } else {
        // Fewest circuits first: highest water velocity, best heat transfer.
        for (int c = 1; c <= s.tubes; ++c) {
            CoilResult r;
            if (!solveFlow(c, r))
                continue;
            best = r;
            found = true;
            if (r.dpWaterKPa <= in.maxWaterDpKPa)
                break;
        }
        if (found && best.dpWaterKPa > in.maxWaterDpKPa)
            best.error = WarnWaterDp;
    }
    if (!found) {
        fail.error = ErrNoWaterFlow;
        return fail;
    }
    return best;
}

CoilResult SolveRows(CoilInput in, int mode, double value, int maxRows)
{
    if (mode == 3) {
        in.rows = std::max(1, int(value));
        return Solve(in);
    }
    const bool heating = in.tWaterIn > in.tAirIn;
    // Why no row count could be rated at all (an unknown geometry, inputs out
    // of range): that, not "no row count meets the request", is the answer.
    int firstError = 0;
    bool anyRated = false;
    for (int rows = 1; rows <= std::max(1, maxRows); ++rows) {
        in.rows = rows;
        CoilResult r = Solve(in);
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
    CoilResult fail;
    fail.error = anyRated || !firstError ? int(ErrNoRows) : firstError;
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
