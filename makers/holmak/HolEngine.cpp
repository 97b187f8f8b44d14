#include "HolEngine.h"
#include "Psychro.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <locale>
#include <sstream>
#include <stdexcept>

namespace holmak {

namespace {

enum Code {
    kOk = 0,
    kWarning = 3,
    kNoData = 1,
    kBadData = 2,
    kNotStarted = 10,
    kBadInput = 11,
    kBadFlow = 12,
    kBadTemperature = 13,
    kBadSize = 14,
    kBadLength = 15,
    kBadDensity = 16,
    kBadQuantity = 17,
    kBadHumidity = 18,
    kNotPhysical = 19,
    kNoConvergence = 20,
    kBadBypass = 21,
};

constexpr double kPrandtl = 0.71;
constexpr double kEntryExitLoss = 1.5; // velocity heads lost at the pack faces
constexpr int kMaxWetIterations = 60;
// The bypass beside the pack: an open channel with its damper, entry and exit
// losses (velocity heads, damper open), and the largest share of the outdoor
// air it may take (the pack keeps a flow through it).
constexpr double kBypassLoss = 2.5;
constexpr double kMaxBypassShare = 0.9;

std::string lower(std::string s)
{
    for (char &c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string trim(const std::string &s)
{
    const size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos)
        return {};
    return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}

bool toNumber(const std::string &text, double &out)
{
    std::istringstream in(trim(text));
    in.imbue(std::locale::classic());
    in >> out;
    return !in.fail() && in.eof() && std::isfinite(out);
}

// Nusselt number of the flow between parallel plates: laminar, hydrodynamically
// and thermally developing (Stephan, VDI Heat Atlas), turbulent (Gnielinski).
double Nusselt(double re, double pr, double lengthOverDh)
{
    if (re < 2300) {
        const double x = lengthOverDh / (re * pr);
        return 7.55 + 0.024 * std::pow(x, -1.14) / (1 + 0.0358 * std::pow(pr, 0.17) * std::pow(x, -0.64));
    }
    const double f = std::pow(0.790 * std::log(re) - 1.64, -2);
    return (f / 8) * (re - 1000) * pr / (1 + 12.7 * std::sqrt(f / 8) * (std::pow(pr, 2.0 / 3) - 1));
}

// Darcy friction factor between parallel plates.
double Friction(double re)
{
    if (re < 2300)
        return 96.0 / re;
    return std::pow(0.790 * std::log(re) - 1.64, -2);
}

struct Pack {
    double side = 0;       // plate side, m
    double length = 0;     // pack length (stacking direction), m
    int quantity = 1;
    int plates = 0;
    int channels = 0;      // channels per stream and pack
    double flowArea = 0;   // free area per stream, m2
    double dh = 0;         // hydraulic diameter, m
    double flowLength = 0; // channel length, m
    double area = 0;       // heat-transfer area, m2
    double faceArea = 0;   // pack face per stream, m2
};

struct Stream {
    double flow = 0; // m3/h
    double t = 0, rh = 0, x = 0;
    double mass = 0; // kg/s
    double cp = 0, c = 0;
    double velocity = 0, face = 0, re = 0, h = 0, dp = 0;
    double tOut = 0, xOut = 0;
};

struct CaseResult {
    Stream supply, exhaust;
    double ua = 0, ntu = 0, cr = 0, eps = 0;
    double q = 0;        // heat from exhaust to supply, W (sensible on the supply)
    double qTotal = 0;   // total heat given up by the warm stream, W
    double qDry = 0;     // heat of the dry rating (no condensation), exhaust to supply, W
    double water = 0;    // condensate, kg/h
    bool wet = false;
    double frostLimit = 0;
    int error = 0;       // a rating that is no result
};

void streamHydraulics(Stream &s, const Pack &p, double rho, double tFilm)
{
    const double mu = Viscosity(tFilm);
    const double k = Conductivity(tFilm);
    s.mass = rho * s.flow / 3600.0;
    s.cp = SpecificHeat(s.x);
    s.c = s.mass * s.cp;
    s.velocity = s.flow / 3600.0 / p.flowArea;
    s.face = s.flow / 3600.0 / p.faceArea;
    s.re = rho * s.velocity * p.dh / mu;
    s.h = Nusselt(s.re, kPrandtl, p.flowLength / p.dh) * k / p.dh;
    const double head = rho * s.velocity * s.velocity / 2;
    s.dp = (Friction(s.re) * p.flowLength / p.dh + kEntryExitLoss) * head;
}

// Rates one case. Warm and cold stream are found from the inlet temperatures;
// condensation is looked for on the warm side.
CaseResult rateCase(const Series &ser, const Pack &p, double rho, double pressure, Stream supply, Stream exhaust)
{
    CaseResult r;
    supply.x = HumidityRatio(supply.t, supply.rh, pressure);
    exhaust.x = HumidityRatio(exhaust.t, exhaust.rh, pressure);
    const double tFilm = 0.5 * (supply.t + exhaust.t);
    streamHydraulics(supply, p, rho, tFilm);
    streamHydraulics(exhaust, p, rho, tFilm);
    const double wall = ser.thickness / 1000.0 / ser.conductivity;
    r.ua = 1.0 / (1.0 / (supply.h * p.area) + wall / p.area + 1.0 / (exhaust.h * p.area));
    const double cmin = std::min(supply.c, exhaust.c), cmax = std::max(supply.c, exhaust.c);
    r.ntu = r.ua / cmin;
    r.cr = cmin / cmax;
    r.eps = Effectiveness(ser.arrangement, r.ntu, r.cr);

    // Dry rating.
    const double qDry = r.eps * cmin * (exhaust.t - supply.t);
    supply.tOut = supply.t + qDry / supply.c;
    exhaust.tOut = exhaust.t - qDry / exhaust.c;
    supply.xOut = supply.x;
    exhaust.xOut = exhaust.x;
    r.q = qDry;
    r.qTotal = qDry;
    r.qDry = qDry;

    const bool exhaustWarm = exhaust.t >= supply.t;
    Stream &warm = exhaustWarm ? exhaust : supply;
    Stream &cold = exhaustWarm ? supply : exhaust;
    const double dew = DewPoint(warm.x, pressure);
    const double wallMin = (warm.h * warm.tOut + cold.h * cold.t) / (warm.h + cold.h);
    if (wallMin < dew && std::fabs(warm.t - cold.t) > 0.01) {
        // Enthalpy method: the warm side exchanges on the enthalpy of saturated
        // air at the wall, linearised with the slope cs of the saturation line.
        const double iIn = Enthalpy(warm.t, warm.x) * 1000.0;
        const double iSatCold = Enthalpy(cold.t, SaturationHumidity(cold.t, pressure)) * 1000.0;
        auto iSat = [&](double t) { return Enthalpy(t, SaturationHumidity(t, pressure)) * 1000.0; };
        // The saturation line from the cold inlet to the saturated state of
        // the warm inlet's enthalpy: its slope is the least the linearised
        // line may have, or the cold stream would be rated warmer than the
        // warm stream that heats it.
        const double tStar = SaturationTemperature(iIn / 1000.0, pressure);
        const double csLeast = tStar - cold.t > 0.05 ? (iIn - iSatCold) / (tStar - cold.t)
                                                      : (iSat(cold.t + 0.05) - iSat(cold.t - 0.05)) / 0.1;
        double tHi = dew, tLo = wallMin;
        double qWet = 0, iOut = iIn, coldOut = cold.t;
        double cs = 0;
        bool settled = false;
        for (int it = 0; it < kMaxWetIterations; ++it) {
            const double csNew = std::max(csLeast, std::fabs(tHi - tLo) > 0.05 ? (iSat(tHi) - iSat(tLo)) / (tHi - tLo)
                                                                               : (iSat(tLo + 0.05) - iSat(tLo - 0.05)) / 0.1);
            if (it > 0 && std::fabs(csNew - cs) < 1e-4 * cs) {
                settled = true;
                break;
            }
            // Half steps: the wall temperatures answer a new slope by
            // overshooting it, and full steps swing ever wider.
            cs = it == 0 ? csNew : 0.5 * (cs + csNew);
            const double uaStar = 1.0 / (warm.cp / (warm.h * p.area) + cs * (1.0 / (cold.h * p.area) + wall / p.area));
            const double cw = warm.mass, cc = cold.c / cs;
            const double cminS = std::min(cw, cc), cmaxS = std::max(cw, cc);
            const double epsS = Effectiveness(ser.arrangement, uaStar / cminS, cminS / cmaxS);
            // Never more than either stream can exchange: the cold one up to
            // the warm inlet, the warm one down to saturation at the cold inlet.
            qWet = std::min({epsS * cminS * (iIn - iSatCold), cold.c * (warm.t - cold.t), warm.mass * (iIn - iSatCold)});
            iOut = iIn - qWet / warm.mass;
            coldOut = cold.t + qWet / cold.c;
            // Wall temperatures at the two ends of the pack.
            const double warmOutGuess = SaturationTemperature(iOut / 1000.0, pressure);
            tHi = std::min(dew, (warm.h * warm.t + cold.h * coldOut) / (warm.h + cold.h));
            tLo = (warm.h * warmOutGuess + cold.h * cold.t) / (warm.h + cold.h);
            if (tHi <= tLo)
                tHi = tLo + 0.1;
        }
        if (!settled) {
            r.error = kNoConvergence;
            return r;
        }
        if (qWet > std::fabs(qDry)) {
            // Outlet state of the warm stream: it approaches the effective
            // saturated surface state along a straight line.
            const double ntuW = warm.h * p.area / (warm.mass * warm.cp);
            const double iSurface = iIn - (iIn - iOut) / (1.0 - std::exp(-ntuW));
            const double tSurface = SaturationTemperature(iSurface / 1000.0, pressure);
            const double tLine = tSurface + (warm.t - tSurface) * std::exp(-ntuW);
            // The humidity of that line at the outlet enthalpy, never above
            // the inlet's; the temperature of the enthalpy; at most saturated.
            double xOut = std::clamp((iOut / 1000.0 - 1.006 * tLine) / (2501.0 + 1.86 * tLine), 0.0, warm.x);
            double tOut = (iOut / 1000.0 - 2501.0 * xOut) / (1.006 + 1.86 * xOut);
            if (xOut > SaturationHumidity(tOut, pressure)) {
                tOut = SaturationTemperature(iOut / 1000.0, pressure);
                xOut = std::min(SaturationHumidity(tOut, pressure), warm.x);
            }
            warm.tOut = tOut;
            warm.xOut = xOut;
            cold.tOut = coldOut;
            cold.xOut = cold.x;
            r.wet = true;
            r.water = warm.mass * (warm.x - xOut) * 3600.0;
            const double sign = exhaustWarm ? 1.0 : -1.0;
            r.q = sign * cold.c * (coldOut - cold.t);
            r.qTotal = sign * qWet;
        } else if (warm.tOut < DewPoint(warm.x, pressure)) {
            // The dry rating recovers more, but it leaves the warm stream below
            // its dew point: the same heat leaves it as sensible and latent heat,
            // and it comes out saturated at the enthalpy of the balance.
            const double iOutDry = iIn - std::fabs(qDry) / warm.mass;
            const double tOut = SaturationTemperature(iOutDry / 1000.0, pressure);
            const double xOut = std::min(warm.x, SaturationHumidity(tOut, pressure));
            warm.tOut = tOut;
            warm.xOut = xOut;
            r.wet = true;
            r.water = warm.mass * (warm.x - xOut) * 3600.0;
        }
    }

    // Outdoor temperature below which the coldest exhaust-side wall freezes
    // (dry rating, linear in the outdoor temperature).
    const double ratio = r.eps * cmin / exhaust.c;
    r.frostLimit = -exhaust.h * exhaust.t * (1 - ratio) / (exhaust.h * ratio + supply.h);

    r.supply = supply;
    r.exhaust = exhaust;
    return r;
}

// A rating obeys physics: every figure finite, each stream leaving between
// the two inlet temperatures and no moister than it came (at most
// saturated), an effectiveness of at most 1, the heat the warm stream gives
// (sensible and latent) the heat the cold one takes within 1 %, condensate
// only on a wet rating.
int checkCase(const CaseResult &r, double pressure)
{
    const Stream &z = r.supply, &a = r.exhaust;
    for (double v : {z.tOut, a.tOut, z.xOut, a.xOut, z.dp, a.dp, r.q, r.qTotal, r.water, r.eps, r.ua})
        if (!std::isfinite(v))
            return kNotPhysical;
    const double tiny = 1e-6;
    const double lo = std::min(z.t, a.t) - tiny, hi = std::max(z.t, a.t) + tiny;
    for (const Stream *s : {&z, &a})
        if (s->tOut < lo || s->tOut > hi || s->xOut > s->x + 1e-12 || s->xOut < 0 ||
            s->xOut > SaturationHumidity(s->tOut, pressure) * (1 + 1e-9) + 1e-12)
            return kNotPhysical;
    if (r.eps > 1 + tiny || r.water < 0 || (!r.wet && r.water > 0))
        return kNotPhysical;
    const bool exhaustWarm = a.t >= z.t;
    const Stream &warm = exhaustWarm ? a : z, &cold = exhaustWarm ? z : a;
    const double given = warm.mass * (Enthalpy(warm.t, warm.x) - Enthalpy(warm.tOut, warm.xOut)) * 1000.0;
    const double taken = cold.c * (cold.tOut - cold.t);
    if (std::fabs(given - taken) > 0.01 * std::max(std::fabs(given), std::fabs(taken)) + 1e-3)
        return kNotPhysical;
    return kOk;
}

class Out {
public:
    Out() { m_s.imbue(std::locale::classic()); m_s.setf(std::ios::fixed); }
    void num(const std::string &key, double v, int decimals = 2)
    {
        m_s.precision(decimals);
        m_s << key << '=' << v << ';';
    }
    void text(const std::string &key, const std::string &v) { m_s << key << '=' << v << ';'; }
    std::string str() const { return m_s.str(); }

private:
    std::ostringstream m_s;
};

// The outdoor air the bypass takes round the pack in the winter case.
struct BypassRating {
    double width = 0;        // channel width, mm
    double position = 0;     // outdoor temperature at which the bypass opens, C
    double share = 0;        // share of the outdoor flow through the bypass
    double flow = 0;         // m3/h
    double velocity = 0;     // face velocity in the channel, m/s
    double pressureDrop = 0; // Pa, the pack's own at the flow it keeps
    double mixTemp = 0;      // supply leaving the module, bypassed air mixed in, C
};

void writeCase(Out &o, int n, const CaseResult &r, double rho, double pressure, bool active,
               const BypassRating *bypass = nullptr)
{
    const std::string s = std::to_string(n);
    const Stream &z = r.supply, &a = r.exhaust;
    if (!active) {
        for (const char *k : {"o_airflowzl", "o_airflowal", "o_airtlazl", "o_airtlaal", "o_dpatzl", "o_dpatal",
                              "o_velozl", "o_veloal", "o_etatzl", "o_etatal", "o_etafzl", "o_etafal", "o_ptotzl"})
            o.num(k + s, 0);
        return;
    }
    o.num("o_airflowzl" + s, z.flow);
    o.num("o_airflowal" + s, a.flow);
    o.num("o_airmasszl" + s, z.mass * 3600);
    o.num("o_airmassal" + s, a.mass * 3600);
    o.num("o_basespwzl" + s, rho, 3);
    o.num("o_basespwal" + s, rho, 3);
    o.num("o_airtlezl" + s, z.t);
    o.num("o_airrfezl" + s, z.rh);
    o.num("o_airxgezl" + s, z.x * 1000);
    o.num("o_airenezl" + s, Enthalpy(z.t, z.x));
    o.num("o_airtleal" + s, a.t);
    o.num("o_airrfeal" + s, a.rh);
    o.num("o_airxgeal" + s, a.x * 1000);
    o.num("o_aireneal" + s, Enthalpy(a.t, a.x));
    o.num("o_airtlazl" + s, z.tOut);
    o.num("o_airtlaal" + s, a.tOut);
    o.num("o_airrfazl" + s, RelativeHumidity(z.tOut, z.xOut, pressure));
    o.num("o_airxgazl" + s, z.xOut * 1000);
    o.num("o_airenazl" + s, Enthalpy(z.tOut, z.xOut));
    o.num("o_airrfaal" + s, RelativeHumidity(a.tOut, a.xOut, pressure));
    o.num("o_airxgaal" + s, a.xOut * 1000);
    o.num("o_airenaal" + s, Enthalpy(a.tOut, a.xOut));
    o.num("o_dpatzl" + s, std::round(z.dp), 0);
    o.num("o_dpatal" + s, std::round(a.dp), 0);
    o.num("o_velozl" + s, z.face);
    o.num("o_veloal" + s, a.face);
    // Temperature efficiencies of each stream: o_etat of the dry rating (the
    // pack's own, without condensation), o_etaf at the rated conditions (a
    // condensing warm stream gives the cold one its latent heat too).
    const double span = a.t - z.t;
    const double dryZ = r.eps * std::min(z.c, a.c) / z.c * 100, dryA = r.eps * std::min(z.c, a.c) / a.c * 100;
    const double etaZ = std::fabs(span) > 0.01 ? (z.tOut - z.t) / span * 100 : dryZ;
    const double etaA = std::fabs(span) > 0.01 ? (a.t - a.tOut) / span * 100 : dryA;
    o.num("o_etatzl" + s, std::fabs(span) > 0.01 ? r.qDry / z.c / span * 100 : dryZ);
    o.num("o_etatal" + s, std::fabs(span) > 0.01 ? r.qDry / a.c / span * 100 : dryA);
    o.num("o_etafzl" + s, etaZ);
    o.num("o_etafal" + s, etaA);
    o.num("o_dpafzl" + s, std::round(z.dp), 0);
    o.num("o_dpafal" + s, std::round(a.dp), 0);
    const double sensZ = z.c * (z.tOut - z.t) / 1000, sensA = a.c * (a.t - a.tOut) / 1000;
    o.num("o_psenzl" + s, sensZ);
    o.num("o_platzl" + s, 0);
    o.num("o_ptotzl" + s, sensZ);
    o.num("o_water" + s, r.water);
    o.num("o_waterm" + s, r.water);
    if (n == 1)
        o.num("o_airtfrz1", r.frostLimit);
    o.num("o_psenal" + s, sensA);
    o.num("o_platal" + s, r.qTotal / 1000 - sensA);
    o.num("o_ptotal" + s, r.qTotal / 1000);
    o.num("o_bypvel" + s, bypass ? bypass->velocity : 0);
    o.num("o_bypdpa" + s, bypass ? std::round(bypass->pressureDrop) : 0, 0);
    if (n == 1) {
        o.num("o_bypflow1", bypass ? bypass->flow : 0, 0);
        o.num("o_byptemp1", bypass ? bypass->mixTemp : 0);
    }
    // Rating figures of the engine (not part of the bridge's result table).
    o.num("o_ua" + s, r.ua, 3);
    o.num("o_ntu" + s, r.ntu, 5);
    o.num("o_cr" + s, r.cr, 5);
    o.num("o_eps" + s, r.eps * 100, 4);
    o.num("o_wet" + s, r.wet ? 1 : 0, 0);
}

// Frost protection by the bypass: below the outdoor temperature at which the
// coldest exhaust-side wall of the pack reaches 0 C (the bypass position),
// part of the outdoor air goes round the pack, so that the pack, warming less
// air, keeps that wall at 0 C; the bypassed air joins the pack's outlet by
// mass and enthalpy. The supply's pressure drop stays the pack's at the full
// flow (the bypass closed, the drop the fan meets above the bypass position);
// the bypass damper throttles its air to the pack's drop at the flow the pack
// keeps. Sized when no width is given: the full outdoor flow through the
// open channel at the pack's full-flow drop, in steps of 10 mm, at least 50.
// Answers the winter case as it runs, in place of the closed-bypass rating.
int rateBypass(const Series &ser, const Pack &p, double rho, double pressure, const Stream &z, const Stream &a,
               double widthIn, CaseResult &closed, BypassRating &b)
{
    const double faceDepth = p.length * p.quantity; // m, the channel runs along the pack
    if (widthIn > 0) {
        b.width = widthIn;
    } else {
        const double v = std::sqrt(2.0 * std::max(closed.supply.dp, 1.0) / (kBypassLoss * rho));
        b.width = std::max(50.0, std::ceil(z.flow / 3600.0 / v / faceDepth * 1000.0 / 10.0 - 1e-9) * 10.0);
    }
    b.position = std::clamp(closed.frostLimit, -89.9, 99.9);
    if (std::fabs(b.position) < 0.05)
        b.position = -0.05; // 0 would read as no bypass
    b.mixTemp = closed.supply.tOut;
    b.pressureDrop = closed.supply.dp;
    if (!(a.t > z.t && z.t < closed.frostLimit))
        return kOk;
    auto rateShare = [&](double share, CaseResult &out) {
        Stream zs = z;
        zs.flow = z.flow * (1.0 - share);
        out = rateCase(ser, p, rho, pressure, zs, a);
        return out.error;
    };
    CaseResult at;
    double lo = 0, hi = kMaxBypassShare;
    if (int c = rateShare(hi, at))
        return c;
    if (at.frostLimit > z.t) {
        lo = hi; // the most the bypass takes: frost stays possible (the warning)
    } else {
        for (int it = 0; it < 60 && hi - lo > 1e-6; ++it) {
            const double mid = 0.5 * (lo + hi);
            CaseResult m;
            if (int c = rateShare(mid, m))
                return c;
            (m.frostLimit > z.t ? lo : hi) = mid;
        }
        lo = hi;
    }
    if (int c = rateShare(lo, at))
        return c;
    if (int c = checkCase(at, pressure))
        return c;
    b.share = lo;
    b.flow = z.flow * lo;
    b.velocity = b.flow / 3600.0 / (b.width / 1000.0 * faceDepth);
    b.pressureDrop = at.supply.dp;
    // The two supply streams mixed after the pack.
    const double mPack = at.supply.mass, mBypass = rho * b.flow / 3600.0, m = mPack + mBypass;
    const double x = (mPack * at.supply.xOut + mBypass * at.supply.x) / m;
    const double i = (mPack * Enthalpy(at.supply.tOut, at.supply.xOut) + mBypass * Enthalpy(z.t, at.supply.x)) / m;
    const double t = (i - 2501.0 * x) / (1.006 + 1.86 * x);
    CaseResult run = at;
    run.supply.flow = z.flow;
    run.supply.mass = m;
    run.supply.c = m * run.supply.cp;
    run.supply.tOut = t;
    run.supply.xOut = x;
    run.supply.dp = closed.supply.dp;
    run.supply.face = closed.supply.face;
    run.qDry = closed.qDry; // the pack's own dry efficiency, at the full flow
    if (int c = checkCase(run, pressure))
        return c;
    b.mixTemp = t;
    closed = run;
    return kOk;
}

} // namespace

double Effectiveness(Arrangement a, double ntu, double cr)
{
    if (ntu <= 0)
        return 0;
    if (a == Arrangement::Counter) {
        if (cr > 0.9999)
            return ntu / (1 + ntu);
        const double e = std::exp(-ntu * (1 - cr));
        return (1 - e) / (1 - cr * e);
    }
    if (cr < 1e-6)
        return 1 - std::exp(-ntu);
    return 1 - std::exp((1 / cr) * std::pow(ntu, 0.22) * (std::exp(-cr * std::pow(ntu, 0.78)) - 1));
}

int HolEngine::ServiceStart(const std::string &folder)
{
    m_started = false;
    m_series.clear();
    m_sizes.clear();
    std::ifstream in(folder + "/PLATES.DAT");
    if (!in)
        return kNoData;
    std::string line;
    int lines = 0;
    while (std::getline(in, line) && ++lines < 10000) {
        line = trim(line);
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream ls(line);
        ls.imbue(std::locale::classic());
        std::string tag;
        ls >> tag;
        if (tag == "SERIES") {
            Series s;
            std::string arr;
            ls >> s.name >> arr >> s.spacing >> s.thickness >> s.conductivity >> s.density >> s.frameMass >> s.platePrice
                >> s.framePrice >> s.flowLength;
            if (ls.fail() || (arr != "CROSS" && arr != "COUNTER") || s.spacing <= 0 || s.thickness <= 0
                || s.conductivity <= 0 || s.flowLength <= 0)
                return kBadData;
            s.arrangement = arr == "CROSS" ? Arrangement::Cross : Arrangement::Counter;
            m_series[s.name] = s;
        } else if (tag == "DEFAULT") {
            ls >> m_defaultSeries;
        } else if (tag == "SIZES") {
            int v;
            while (ls >> v)
                m_sizes.push_back(v);
        } else if (tag == "LENGTH") {
            ls >> m_minLength >> m_maxLength;
        } else {
            return kBadData;
        }
    }
    if (m_series.empty() || m_sizes.empty() || !m_series.count(m_defaultSeries) || m_maxLength <= m_minLength)
        return kBadData;
    m_started = true;
    return kOk;
}

std::string HolEngine::MessageText(int code)
{
    switch (code) {
    case kOk: return "no error";
    case kWarning: return "calculated; frost risk on the exhaust side";
    case kNoData: return "engine data file PLATES.DAT not found in the engine folder";
    case kBadData: return "engine data file PLATES.DAT is not valid";
    case kNotStarted: return "engine not started";
    case kBadInput: return "input text not valid";
    case kBadFlow: return "airflow out of range (1 to 200000 m3/h)";
    case kBadTemperature: return "air temperature out of range (-50 to 80 C)";
    case kBadSize: return "plate size not in the range";
    case kBadLength: return "plate pack length out of range";
    case kBadDensity: return "air density out of range (0.5 to 1.5 kg/m3)";
    case kBadQuantity: return "quantity of plate packs out of range (1 to 4)";
    case kBadHumidity: return "relative humidity out of range (0 to 100 %)";
    case kNotPhysical: return "the rating breaks a physical bound: no result";
    case kNoConvergence: return "the condensation rating did not converge: no result";
    case kBadBypass: return "bypass width out of range (0 to 2000 mm)";
    default: return "unknown error";
    }
}

int HolEngine::Calculate(const std::string &input)
{
    m_results.clear();
    if (!m_started)
        return kNotStarted;
    std::map<std::string, std::string> in;
    size_t start = 0;
    while (start < input.size()) {
        size_t end = input.find(';', start);
        if (end == std::string::npos)
            end = input.size();
        const std::string piece = input.substr(start, end - start);
        start = end + 1;
        if (trim(piece).empty())
            continue;
        const size_t eq = piece.find('=');
        if (eq == std::string::npos)
            return kBadInput;
        in[lower(trim(piece.substr(0, eq)))] = trim(piece.substr(eq + 1));
    }
    auto number = [&](const char *key, double &v) {
        auto it = in.find(key);
        return it != in.end() && toNumber(it->second, v);
    };
    double rho, bar = 1013.25, ptsize, ptlen, qty = 1;
    if (!number("i_basedens", rho) || !number("i_ptsize", ptsize) || !number("i_ptlen", ptlen))
        return kBadInput;
    number("i_basebar", bar);
    number("i_ptqta", qty);
    if (rho < 0.5 || rho > 1.5)
        return kBadDensity;
    if (qty < 1 || qty > 4)
        return kBadQuantity;
    if (std::find(m_sizes.begin(), m_sizes.end(), static_cast<int>(ptsize)) == m_sizes.end())
        return kBadSize;
    if (ptlen < m_minLength || ptlen > m_maxLength)
        return kBadLength;
    std::string serieName = in.count("i_serie") ? in["i_serie"] : std::string();
    if (!m_series.count(serieName))
        serieName = m_defaultSeries;
    const Series &ser = m_series.at(serieName);
    const double pressure = bar * 100.0;
    if (pressure < 50000 || pressure > 120000)
        return kBadInput;

    Pack p;
    p.side = ptsize / 1000.0;
    p.length = ptlen / 1000.0;
    p.quantity = static_cast<int>(qty);
    const double pitch = (ser.spacing + ser.thickness) / 1000.0;
    p.plates = static_cast<int>(p.length / pitch);
    p.channels = p.plates / 2;
    if (p.channels < 1)
        return kBadLength;
    p.flowLength = p.side * ser.flowLength;
    p.flowArea = p.channels * p.side * ser.spacing / 1000.0 * p.quantity;
    p.dh = 2 * ser.spacing / 1000.0;
    p.area = (2 * p.channels - 1) * p.side * p.flowLength * p.quantity;
    p.faceArea = p.side * p.length * p.quantity;

    auto readCase = [&](int n, Stream &z, Stream &a) -> int {
        const std::string s = std::to_string(n);
        if (!number(("i_airflowzl" + s).c_str(), z.flow) || !number(("i_airflowal" + s).c_str(), a.flow)
            || !number(("i_airtlezl" + s).c_str(), z.t) || !number(("i_airtleal" + s).c_str(), a.t)
            || !number(("i_airrfezl" + s).c_str(), z.rh) || !number(("i_airrfeal" + s).c_str(), a.rh))
            return kBadInput;
        if (z.flow < 1 || z.flow > 200000 || a.flow < 1 || a.flow > 200000)
            return kBadFlow;
        if (z.t < -50 || z.t > 80 || a.t < -50 || a.t > 80)
            return kBadTemperature;
        if (z.rh < 0 || z.rh > 100 || a.rh < 0 || a.rh > 100)
            return kBadHumidity;
        return kOk;
    };
    Stream z1, a1, z2, a2;
    if (int c = readCase(1, z1, a1))
        return c;
    double active2 = 0;
    number("i_active2", active2);
    const bool second = active2 == 1.0;
    if (second)
        if (int c = readCase(2, z2, a2))
            return c;

    double bypassIn = 0, bypassWidthIn = 0;
    number("i_bypass", bypassIn);
    number("i_bypwidth", bypassWidthIn);
    const bool withBypass = bypassIn == 1.0;
    if (bypassWidthIn < 0 || bypassWidthIn > 2000)
        return kBadBypass;

    CaseResult r1 = rateCase(ser, p, rho, pressure, z1, a1);
    CaseResult r2;
    if (second)
        r2 = rateCase(ser, p, rho, pressure, z2, a2);
    for (int n = 1; n <= (second ? 2 : 1); ++n) {
        const CaseResult &r = n == 1 ? r1 : r2;
        if (r.error)
            return r.error;
        if (const int c = checkCase(r, pressure))
            return c;
    }
    BypassRating bypass;
    if (withBypass)
        if (const int c = rateBypass(ser, p, rho, pressure, z1, a1, bypassWidthIn, r1, bypass))
            return c;

    // Nominal pressure drops at standard air (1.2 kg/m3, 20 C) and the balanced
    // dry effectiveness at the supply flow (5 C outdoor, 25 C extract).
    auto nominal = [&](double flow) {
        Stream s;
        s.flow = flow;
        s.t = 20;
        streamHydraulics(s, p, 1.2, 20);
        return s.dp;
    };
    Stream bz, ba;
    bz.flow = ba.flow = z1.flow;
    bz.t = 5;
    ba.t = 25;
    bz.rh = ba.rh = 0.0001;
    const CaseResult balanced = rateCase(ser, p, 1.2, pressure, bz, ba);

    // The bypass channel's frame (with its damper) along the pack.
    const double edge = 4 * (p.side + p.length) * p.quantity
                        + (withBypass ? 2 * (bypass.width / 1000.0 + p.length) * p.quantity : 0.0);
    const double plateArea = p.plates * p.side * p.flowLength * p.quantity;
    const double weight = plateArea * ser.thickness / 1000.0 * ser.density + edge * ser.frameMass;
    const double price = plateArea * ser.platePrice + edge * ser.framePrice;

    Out o;
    o.text("o_family", "HOLMAK");
    o.text("o_product", "CFE");
    o.num("o_calc", 1, 0);
    writeCase(o, 1, r1, rho, pressure, true, withBypass ? &bypass : nullptr);
    writeCase(o, 2, r2, rho, pressure, second);
    char code[64];
    std::snprintf(code, sizeof code, "%s-%04d-%04d", ser.name.c_str(), static_cast<int>(ptsize), static_cast<int>(ptlen));
    o.text("o_code", code);
    o.text("o_serie", ser.name);
    o.num("o_ptlen", ptlen, 0);
    o.num("o_ptdiag", std::round(ptsize * std::sqrt(2.0)), 0);
    o.num("o_byppos", withBypass ? bypass.position : 0);
    o.num("o_bypwidth", withBypass ? bypass.width : 0, 0);
    o.num("o_ptsize", ptsize, 0);
    o.num("o_ptlammm", ser.spacing);
    o.num("o_ptlam", p.plates, 0);
    o.num("o_ptdima", ptsize, 0);
    o.num("o_ptdimb", ptsize * ser.flowLength, 0);
    o.num("o_ptdimc", ptlen, 0);
    o.num("o_price", price);
    o.num("o_weight", std::round(weight), 0);
    const bool frost = z1.t < r1.frostLimit && a1.t > z1.t;
    o.num("o_error", 0, 0);
    o.num("o_warning", frost ? 1 : 0, 0);
    const double dpn1 = nominal(z1.flow), dpn2 = nominal(a1.flow);
    o.num("o_dpnom", std::round(0.5 * (dpn1 + dpn2)), 0);
    o.num("o_eneta", balanced.eps * 1000, 1);
    o.num("o_eneff", balanced.eps * 100);
    o.num("o_dpn11", std::round(dpn1), 0);
    o.num("o_dpn12", std::round(dpn2), 0);
    o.num("o_dpn21", std::round(dpn1), 0);
    o.num("o_dpn22", std::round(dpn2), 0);
    m_results.push_back(o.str());
    return frost ? kWarning : kOk;
}

int HolEngine::NumberOfResults() const
{
    return static_cast<int>(m_results.size());
}

int HolEngine::GetResult(int number, std::string &text) const
{
    if (number < 1 || number > NumberOfResults())
        throw std::out_of_range("result number " + std::to_string(number) + " not available");
    text = m_results[static_cast<size_t>(number - 1)];
    return 0;
}

} // namespace holmak
