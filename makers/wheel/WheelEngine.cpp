#include "WheelEngine.h"

#include "Psychro.h"
#include "calc/WaterSaturation.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

namespace wheel {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kRda = 287.055;        // J/(kg K), dry air
constexpr double kNormalDensity = 1.2922; // dry air at 0 degrees C and 101325 Pa, kg/m3
constexpr double kLaminarLimit = 2300.0;

bool finite(double v) { return std::isfinite(v); }

// Moist air on the program's own saturation line (over water, also below
// 0 C): what the engine leaves saturated, the wheel page reads as 100 %.
double saturationPressure(double t) { return qv::WaterSaturationPressurePa(t); }
double humidityRatio(double t, double rh, double p)
{
    const double pv = std::clamp(rh, 0.0, 100.0) / 100.0 * saturationPressure(t);
    return pv < p ? 0.622 * pv / (p - pv) : 0.2;
}
double saturationHumidity(double t, double p) { return humidityRatio(t, 100.0, p); }
double relativeHumidity(double t, double x, double p)
{
    const double pv = x * p / (0.622 + x);
    return std::min(100.0, 100.0 * pv / saturationPressure(t));
}
double dewPoint(double x, double p)
{
    return qv::WaterSaturationTemperature(std::max(x * p / (0.622 + x), 1e-3));
}
// Enthalpy of moist air, J/kg of dry air.
double enthalpy(double t, double x) { return 1000.0 * holmak::Enthalpy(t, x); }

struct SideFlow {
    double massFlow = 0;   // kg/s dry air
    double x = 0;
};

// The channel flow of one half-face at a mean temperature.
struct SideHydraulics {
    double faceVelocity = 0, channelVelocity = 0, reynolds = 0, pressureDrop = 0, hA = 0;
};

SideHydraulics hydraulics(const Channel &ch, double halfFace, double depth, const SideFlow &s, double tMean,
                          double pressure)
{
    SideHydraulics h;
    const double T = tMean + 273.15;
    const double rho = pressure / (kRda * T) * (1.0 + s.x) / (1.0 + 1.6078 * s.x);
    const double volume = s.massFlow * (1.0 + s.x) / rho;   // m3/s
    h.faceVelocity = volume / halfFace;
    h.channelVelocity = h.faceVelocity / ch.porosity;
    const double mu = holmak::Viscosity(tMean);
    const double k = holmak::Conductivity(tMean);
    const double cp = holmak::SpecificHeat(s.x);
    const double pr = mu * cp / k;
    const double re = rho * h.channelVelocity * ch.hydraulic / mu;
    h.reynolds = re;
    double nu = 0, f = 0;
    if (re <= kLaminarLimit) {
        const double gz = re * pr * ch.hydraulic / depth;
        nu = SineDuctNusselt(ch.alpha) + 0.0668 * gz / (1.0 + 0.04 * std::pow(gz, 2.0 / 3.0));
        const double xPlus = depth / (ch.hydraulic * re);
        const double fReApp = std::sqrt(std::pow(3.44 / std::sqrt(xPlus), 2) + std::pow(SineDuctFRe(ch.alpha), 2));
        f = fReApp / re;
    } else {
        // Past the laminar range: Blasius friction and Gnielinski, never
        // below the laminar values at the limit.
        f = std::max(0.079 * std::pow(re, -0.25), SineDuctFRe(ch.alpha) / re);
        const double fd = 4.0 * f;
        nu = std::max(SineDuctNusselt(ch.alpha),
                      (fd / 8.0) * (re - 1000.0) * pr / (1.0 + 12.7 * std::sqrt(fd / 8.0) * (std::pow(pr, 2.0 / 3.0) - 1.0)));
    }
    const double hc = nu * k / ch.hydraulic;
    h.hA = hc * ch.density * halfFace * depth;
    const double kc = 0.5 * (1.0 - ch.porosity * ch.porosity);
    const double ke = (1.0 - ch.porosity) * (1.0 - ch.porosity);
    h.pressureDrop = 0.5 * rho * h.channelVelocity * h.channelVelocity * (4.0 * f * depth / ch.hydraulic + kc + ke);
    return h;
}

}

std::string CheckDuty(const Duty &d)
{
    for (const Stream *s : {&d.outdoor, &d.exhaust}) {
        if (!finite(s->flow) || !finite(s->t) || !finite(s->x))
            return "air data not finite";
        if (s->flow <= 0 || s->flow > 500000)
            return "air flow outside 0..500000 m3/h";
        if (s->t < -50 || s->t > 90)
            return "air temperature outside -50..90 C";
        if (s->x < 0 || s->x > 0.2)
            return "humidity ratio outside 0..0.2 kg/kg";
        if (s->x > saturationHumidity(s->t, d.pressure) * 1.02 + 1e-6)
            return "inlet air beyond saturation";
    }
    if (!finite(d.pressure) || d.pressure < 50000 || d.pressure > 120000)
        return "air pressure outside 50000..120000 Pa";
    return {};
}

namespace {

std::string checkSetup(const WheelSetup &w)
{
    const Rotor &r = w.rotor;
    if (!finite(w.waveHeight) || w.waveHeight < 1.0 || w.waveHeight > 4.0)
        return "wave height outside 1..4 mm";
    if (!finite(w.speed) || w.speed < 1.0 || w.speed > 40.0)
        return "rotor speed outside 1..40 rpm";
    if (r.diameter <= 0 || r.hub < 0 || r.hub >= r.diameter || r.depth <= 0)
        return "rotor dimensions not valid";
    return {};
}

} // namespace

bool Condenses(Matrix m) { return m == Matrix::Aluminium || m == Matrix::Coated; }

double LatentShare(Matrix m)
{
    switch (m) {
    case Matrix::Enthalpy: return 0.80;
    case Matrix::Sorption: return 0.92;
    default: return 0.0;
    }
}

double Catalogue::MatrixFactor(Matrix m) const
{
    switch (m) {
    case Matrix::Coated: return matrixFactors[1];
    case Matrix::Enthalpy: return matrixFactors[2];
    case Matrix::Sorption: return matrixFactors[3];
    default: return matrixFactors[0];
    }
}

double Catalogue::WaveFactor(double wave) const { return wave > 0 ? std::pow(1.9 / wave, wavePriceExponent) : 1.0; }

const Family *Catalogue::FindFamily(int code) const
{
    for (const Family &f : families)
        if (f.code == code)
            return &f;
    return nullptr;
}

const Rotor *Catalogue::FindRotor(int diameterOrSize) const
{
    for (const Rotor &r : rotors)
        if (r.diameter == diameterOrSize)
            return &r;
    for (const Rotor &r : rotors)
        if (r.size == diameterOrSize)
            return &r;
    return nullptr;
}

bool LoadCatalogue(const std::string &path, Catalogue &out, std::string &error)
{
    std::ifstream in(path);
    if (!in) {
        error = "wheel catalogue " + path + " not found";
        return false;
    }
    Catalogue c;
    std::string line;
    int lineNo = 0;
    const auto bad = [&](const std::string &why) {
        error = "wheel catalogue line " + std::to_string(lineNo) + ": " + why;
        return false;
    };
    while (std::getline(in, line)) {
        ++lineNo;
        const auto hash = line.find('#');
        if (hash != std::string::npos)
            line.erase(hash);
        std::istringstream s(line);
        std::string key;
        if (!(s >> key))
            continue;
        if (key == "FOIL") {
            Foil &f = c.foil;
            if (!(s >> f.thickness >> f.density >> f.specificHeat >> f.pitchRatio >> f.frameShare))
                return bad("FOIL needs five numbers");
            if (f.thickness <= 0 || f.thickness > 0.5 || f.density <= 0 || f.specificHeat <= 0 || f.pitchRatio < 1
                || f.pitchRatio > 5 || f.frameShare < 0 || f.frameShare >= 0.5)
                return bad("FOIL values out of range");
        } else if (key == "WAVES") {
            double w;
            while (s >> w)
                c.waves.push_back(w);
        } else if (key == "MATRIX") {
            for (double &m : c.matrixFactors)
                if (!(s >> m) || m <= 0)
                    return bad("MATRIX needs four positive factors");
        } else if (key == "WAVEPRICE") {
            if (!(s >> c.wavePriceExponent))
                return bad("WAVEPRICE needs a number");
        } else if (key == "FAMILY") {
            Family f;
            if (!(s >> f.code >> f.maker >> f.prefix >> f.priceFactor) || f.priceFactor <= 0)
                return bad("FAMILY needs code, maker, prefix and price factor");
            double w;
            while (s >> w)
                f.waves.push_back(w);
            if (f.waves.empty())
                return bad("FAMILY needs its standard wave heights");
            c.families.push_back(f);
        } else if (key == "ROTOR") {
            Rotor r;
            double matrixPrice = 0;
            if (!(s >> r.size >> r.diameter >> r.depth >> r.hub >> r.casingWidth >> r.casingWeight >> r.basePrice
                  >> matrixPrice))
                return bad("ROTOR needs eight numbers");
            if (r.diameter <= 0 || r.diameter > r.size || r.hub < 0 || r.hub >= r.diameter || r.depth <= 0
                || r.basePrice <= 0 || matrixPrice < 0)
                return bad("ROTOR values out of range");
            c.rotors.push_back(r);
            c.matrixPrices.push_back(matrixPrice);
        } else {
            return bad("unknown key " + key);
        }
    }
    if (c.empty()) {
        error = "wheel catalogue " + path + " holds no rotors or no families";
        return false;
    }
    out = std::move(c);
    return true;
}

double Catalogue::Price(const Rotor &r, const Family &f, Matrix m, double wave) const
{
    double matrixPrice = 0;
    for (size_t i = 0; i < rotors.size(); ++i)
        if (rotors[i].size == r.size && rotors[i].diameter == r.diameter)
            matrixPrice = matrixPrices[i];
    return f.priceFactor * (r.basePrice + matrixPrice * MatrixFactor(m) * WaveFactor(wave));
}

double CounterFlowEffectiveness(double ntu, double cStar)
{
    if (!(ntu > 0))
        return 0.0;
    cStar = std::clamp(cStar, 0.0, 1.0);
    if (1.0 - cStar < 1e-9)
        return ntu / (1.0 + ntu);
    const double e = std::exp(-ntu * (1.0 - cStar));
    return (1.0 - e) / (1.0 - cStar * e);
}

double RotaryEffectiveness(double ntu, double cStar, double crStar)
{
    if (!(crStar > 0))
        return 0.0;
    const double correction = 1.0 - 1.0 / (9.0 * std::pow(crStar, 1.93));
    return std::max(0.0, CounterFlowEffectiveness(ntu, cStar) * correction);
}

double SineDuctNusselt(double alpha)
{
    const double a = std::clamp(alpha, 0.0, 1.0);
    return 1.1791 * (1.0 + 2.7701 * a - 3.1901 * a * a + 1.9975 * a * a * a - 0.4966 * a * a * a * a);
}

double SineDuctFRe(double alpha)
{
    const double a = std::clamp(alpha, 0.0, 1.0);
    return 9.5687 * (1.0 + 0.0772 * a + 0.8619 * a * a - 0.8314 * a * a * a + 0.2907 * a * a * a * a);
}

namespace {

Channel channelOfFoil(double waveHeight, const Foil &foil)
{
    Channel c;
    const double h = waveHeight, p = foil.pitchRatio * waveHeight, t = foil.thickness;
    // Length of one wave of the corrugated foil y = h/2 (1 - cos(2 pi x / p)), Simpson's rule.
    const int n = 200;
    const double k = kPi * h / p;
    double arc = 0;
    for (int i = 0; i <= n; ++i) {
        const double x = p * i / n;
        const double slope = k * std::sin(2.0 * kPi * x / p);
        const double w = (i == 0 || i == n) ? 1.0 : (i % 2 ? 4.0 : 2.0);
        arc += w * std::sqrt(1.0 + slope * slope);
    }
    arc *= p / n / 3.0;
    // Two channels per wave: under the crest and over the trough.
    const double open = p * h - t * arc;       // mm2 per wave
    const double cell = p * (h + t);           // mm2 per wave and layer
    c.area = open / 2.0 * 1e-6;
    c.perimeter = (p + arc) * 1e-3;
    c.hydraulic = 4.0 * c.area / c.perimeter;
    c.porosity = open / cell;
    c.density = 2.0 * (p + arc) / cell * 1e3;
    c.alpha = h / p;
    return c;
}

} // namespace

Channel ChannelOf(double waveHeight, const Foil &foil)
{
    // The channel is the rotor's corrugation alone, and a selection rates
    // the few corrugations of its catalogue again and again: each is worked
    // out once (per thread: the ratings may run side by side).
    struct Entry {
        double waveHeight, pitchRatio, thickness;
        Channel channel;
    };
    constexpr int kKept = 8;
    thread_local Entry kept[kKept];
    thread_local int count = 0, next = 0;
    for (int i = 0; i < count; ++i) {
        const Entry &e = kept[i];
        if (e.waveHeight == waveHeight && e.pitchRatio == foil.pitchRatio && e.thickness == foil.thickness)
            return e.channel;
    }
    const Channel c = channelOfFoil(waveHeight, foil);
    kept[next] = Entry{waveHeight, foil.pitchRatio, foil.thickness, c};
    next = (next + 1) % kKept;
    count = std::min(count + 1, kKept);
    return c;
}

double HumidityRatioOf(double t, double rh, double p) { return humidityRatio(t, rh, p); }
double RelativeHumidityOf(double t, double x, double p) { return relativeHumidity(t, x, p); }

Rating Rate(const Catalogue &c, const WheelSetup &w, const Duty &d)
{
    Rating r;
    if (std::string e = CheckDuty(d); !e.empty()) {
        r.error = e;
        return r;
    }
    if (std::string e = checkSetup(w); !e.empty()) {
        r.error = e;
        return r;
    }
    const Foil &foil = c.foil;
    const Channel ch = ChannelOf(w.waveHeight, foil);
    const double D = w.rotor.diameter / 1000.0, hub = w.rotor.hub / 1000.0, L = w.rotor.depth / 1000.0;
    const double face = kPi / 4.0 * (D * D - hub * hub) * (1.0 - foil.frameShare);
    const double half = face / 2.0;

    const auto massOf = [&](const Stream &s) {
        if (d.basis == FlowBasis::Normal)
            return s.flow / 3600.0 * kNormalDensity;
        const double rho = d.pressure / (kRda * (s.t + 273.15) * (1.0 + 1.6078 * s.x));
        return s.flow / 3600.0 * rho;
    };
    SideFlow so{massOf(d.outdoor), d.outdoor.x}, se{massOf(d.exhaust), d.exhaust.x};
    const double Cs = so.massFlow * holmak::SpecificHeat(so.x);
    const double Ce = se.massFlow * holmak::SpecificHeat(se.x);
    const double Cmin = std::min(Cs, Ce), Cmax = std::max(Cs, Ce);
    r.cStar = Cmin / Cmax;
    r.matrixMass = face * L * (1.0 - ch.porosity) * foil.density;
    const double Cr = r.matrixMass * foil.specificHeat * w.speed / 60.0;
    r.crStar = Cr / Cmin;

    const double Toi = d.outdoor.t, Tei = d.exhaust.t;
    // Two passes: the second takes the air properties at the mean temperatures.
    double Tso = Toi, Teo = Tei, Q = 0;
    SideHydraulics hs, he;
    for (int pass = 0; pass < 2; ++pass) {
        hs = hydraulics(ch, half, L, so, 0.5 * (Toi + Tso), d.pressure);
        he = hydraulics(ch, half, L, se, 0.5 * (Tei + Teo), d.pressure);
        r.ntu = hs.hA * he.hA / (hs.hA + he.hA) / Cmin;
        r.effectiveness = RotaryEffectiveness(r.ntu, r.cStar, r.crStar);
        Q = r.effectiveness * Cmin * (Tei - Toi);
        Tso = Toi + Q / Cs;
        Teo = Tei - Q / Ce;
    }

    // Moisture.
    double xso = d.outdoor.x, xeo = d.exhaust.x;
    const double P = d.pressure;
    const auto xsat = [P](double t) { return saturationHumidity(t, P); };
    // The heat that the moved vapour takes from the matrix: it leaves one
    // stream at that stream's outlet temperature and enters the other at its own.
    double sorptionHeat = 0;
    if (!Condenses(w.matrix)) {
        // Sorption: the latent effectiveness moves moisture towards the drier
        // stream, never beyond its saturation.
        const double mmin = std::min(so.massFlow, se.massFlow);
        double moved = LatentShare(w.matrix) * r.effectiveness * mmin * (d.exhaust.x - d.outdoor.x);
        if (moved > 0)
            moved = std::min(moved, std::max(0.0, so.massFlow * (xsat(Tso) - d.outdoor.x)));
        else
            moved = std::max(moved, -std::max(0.0, se.massFlow * (xsat(Teo) - d.exhaust.x)));
        xso = d.outdoor.x + moved / so.massFlow;
        xeo = d.exhaust.x - moved / se.massFlow;
        sorptionHeat = -moved * 1860.0 * (Tso - Teo);
    }
    // Condensation: the warmer stream condenses what it would carry out
    // beyond saturation. A condensation rotor gives the water to the cold
    // stream up to that stream's saturation (it evaporates from the foils);
    // the rest drains. The heat the water leaves in the matrix (the latent
    // heat of the drained water, less the heat that lifts the evaporated
    // vapour from the warm to the cold outlet) warms both outlets alike by a
    // shift s. A warmer matrix condenses less and evaporates more, so s is
    // the root of s = heat(s) / (Cw + Cc), found by bisection on a bracket
    // that holds it: a bounded search that settles whatever the duty.
    double drained = 0; // kg/s
    double drainT = 0;
    const bool outdoorWarm = Toi > Tei;
    double &Tw = outdoorWarm ? Tso : Teo;
    double &Tc = outdoorWarm ? Teo : Tso;
    double &xw = outdoorWarm ? xso : xeo;
    double &xc = outdoorWarm ? xeo : xso;
    const double mw = outdoorWarm ? so.massFlow : se.massFlow;
    const double mc = outdoorWarm ? se.massFlow : so.massFlow;
    if (xw > xsat(Tw) || sorptionHeat != 0) {
        const bool evaporates = Condenses(w.matrix);
        const double Tw0 = Tw, Tc0 = Tc, xw0 = xw, xc0 = xc;
        struct Water {
            double condensed = 0, evaporated = 0, heat = 0;
        };
        const auto water = [&](double shift) {
            Water v;
            const double tw = Tw0 + shift, tc = Tc0 + shift;
            v.condensed = mw * std::max(0.0, xw0 - xsat(tw));
            if (evaporates)
                v.evaporated = std::min(v.condensed, mc * std::max(0.0, xsat(tc) - xc0));
            // Drained water: vapour enthalpy less the liquid's (4186 J/(kg K))
            // at the warm outlet; evaporated water: its vapour heated from
            // the warm to the cold outlet (1860 J/(kg K)).
            v.heat = (v.condensed - v.evaporated) * (2501000.0 + (1860.0 - 4186.0) * tw)
                     + v.evaporated * 1860.0 * (tw - tc) + sorptionHeat;
            return v;
        };
        const double C = Cs + Ce;
        const auto excess = [&](double shift) { return water(shift).heat / C - shift; };
        double lo = -10.0, hi = (water(0.0).condensed * 2.7e6 + std::abs(sorptionHeat)) / C + 10.0;
        // The heat is at least minus that of the evaporated vapour and of the
        // moved vapour, a few kelvin: a colder bracket always holds the root.
        for (int i = 0; i < 3 && excess(lo) <= 0; ++i)
            lo *= 2;
        for (int i = 0; i < 100 && hi - lo > 1e-9; ++i) {
            const double mid = 0.5 * (lo + hi);
            if (excess(mid) > 0)
                lo = mid;
            else
                hi = mid;
        }
        const double shift = 0.5 * (lo + hi);
        const Water v = water(shift);
        Tw = Tw0 + shift;
        Tc = Tc0 + shift;
        // What leaves: the condensing stream at most saturated, the cold one
        // with the water it took up.
        xw = xw0 - v.condensed / mw;
        xc = xc0 + v.evaporated / mc;
        drained = v.condensed - v.evaporated;
        drainT = Tw;
        r.heatShift = shift;
    }

    r.supply.outT = Tso;
    r.supply.outX = xso;
    r.exhaust.outT = Teo;
    r.exhaust.outX = xeo;
    r.supply.massFlow = so.massFlow;
    r.exhaust.massFlow = se.massFlow;
    for (auto [side, hyd] : {std::pair{&r.supply, &hs}, std::pair{&r.exhaust, &he}}) {
        side->faceVelocity = hyd->faceVelocity;
        side->channelVelocity = hyd->channelVelocity;
        side->reynolds = hyd->reynolds;
        side->pressureDrop = hyd->pressureDrop;
        side->hA = hyd->hA;
    }
    r.supply.duty = so.massFlow * (enthalpy(Tso, xso) - enthalpy(Toi, d.outdoor.x));
    r.exhaust.duty = se.massFlow * (enthalpy(Teo, xeo) - enthalpy(Tei, d.exhaust.x));
    r.condensate = drained * 3600.0;
    const double dT = Tei - Toi;
    r.temperatureEfficiency = std::abs(dT) > 0.05 ? (Tso - Toi) / dT * 100.0 : 0.0;
    const double dx = d.exhaust.x - d.outdoor.x;
    r.humidityEfficiency = std::abs(dx) > 1e-5 ? (xso - d.outdoor.x) / dx * 100.0 : 0.0;

    // Frost: the coldest part of the matrix below 0 C while the warm stream's
    // dew point lies above it.
    const double coldest = (Cs * std::min(Toi, Tei) + Ce * std::min(Teo, Tso)) / (Cs + Ce);
    const double warmX = Toi > Tei ? d.outdoor.x : d.exhaust.x;
    r.frostRisk = coldest < 0.0 && dewPoint(warmX, P) > coldest
                  && (Condenses(w.matrix) || coldest < -10.0);

    // Physics: outlets between the inlets, humidities within saturation,
    // the two duties in balance (the drained water carries its own enthalpy).
    const double lo = std::min(Toi, Tei) - 1e-6, hi = std::max(Toi, Tei) + 1e-6;
    const double values[] = {Tso, Teo, xso, xeo, r.supply.pressureDrop, r.exhaust.pressureDrop, r.ntu};
    for (double v : values) {
        if (!finite(v)) {
            r.error = "result not finite";
            return r;
        }
    }
    if (Tso < lo || Tso > hi || Teo < lo || Teo > hi) {
        r.error = "outlet temperature outside the inlet temperatures";
        return r;
    }
    if (xso < -1e-9 || xeo < -1e-9 || xso > xsat(Tso) * 1.0005 + 1e-7 || xeo > xsat(Teo) * 1.0005 + 1e-7) {
        r.error = "outlet humidity outside 0..saturation";
        return r;
    }
    const double liquid = drained * 4186.0 * drainT;
    const double imbalance = r.supply.duty + r.exhaust.duty + liquid;
    const double scale = std::max(std::abs(r.supply.duty), std::abs(r.exhaust.duty));
    if (std::abs(imbalance) > 0.01 * scale + 1.0) {
        r.error = "energy balance of the two streams not met";
        return r;
    }
    r.ok = true;
    return r;
}

} // namespace wheel
