#include "RefrigerantCoil.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace qvcoil {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kR = 8.314462618;      // J/mol K
constexpr double kGravity = 9.80665;
constexpr double kCpDryAir = 1006.0;    // J/kg K
constexpr double kCpWaterVapour = 1860.0;
constexpr double kLatentWater = 2501000.0;
constexpr double kKelvin = 273.15;
constexpr double kLiquidViscosityActivation = 1000.0;   // K, Arrhenius factor of the liquid viscosity
constexpr double kDryoutQuality = 0.85;                 // above it the coefficient falls to the vapour's
constexpr double kBendLoss = 0.75;                      // velocity heads per return bend
constexpr double kMaxSatDrop = 1.5;                     // K, automatic circuiting limit

// Critical constants and acentric factors as published for the pure fluids;
// the blends by their pseudo-critical values. R407C's two lines by the
// pseudo-critical pressures and acentric factors that put them through the
// blend's published points: the dew line -36.6 °C at 1.013 bar, 4.60 bar at
// 0 °C and 15.4 bar at 40 °C; the bubble line -43.6 °C at 1.013 bar and
// 6.01, 7.65, 10.23 and 17.25 bar at 2.2, 10, 20 and 40 °C. Rackett's
// liquid compressibility of R410A and R32 from their published liquid
// densities (1170 kg/m³ at 0 °C, 961 kg/m³ at 25 °C), where the acentric
// factor's estimate is 6 and 13 % low. Transport properties of the
// saturated phases at 0 °C, rounded.
const Refrigerant kRefrigerants[] = {
    // id, name, Tc K, Pc bar, omega, M g/mol, muL, muV mPa s, kL, kV W/m K, cpL, cpV J/kg K, F_fl
    // [, bubble Pc, omega, Rackett ZRA]
    {5, "R22", 369.30, 49.90, 0.221, 86.47, 0.210, 0.0114, 0.0950, 0.0095, 1170, 740, 2.20},
    {4, "R134a", 374.21, 40.59, 0.327, 102.03, 0.267, 0.0107, 0.0920, 0.0116, 1341, 897, 1.63},
    {12, "R407C", 359.35, 44.20, 0.342, 86.20, 0.205, 0.0115, 0.0990, 0.0115, 1400, 950, 1.0, 46.25, 0.246},
    {13, "R404A", 345.25, 37.30, 0.293, 97.60, 0.180, 0.0110, 0.0760, 0.0125, 1380, 1000, 1.0},
    {16, "R410A", 344.49, 49.01, 0.296, 72.58, 0.165, 0.0125, 0.1070, 0.0125, 1540, 1180, 1.0, 0, 0, 0.2542},
    {15, "R507A", 343.77, 37.05, 0.286, 98.86, 0.175, 0.0110, 0.0740, 0.0125, 1380, 1020, 1.0},
    {32, "R32", 351.26, 57.82, 0.277, 52.02, 0.152, 0.0117, 0.1470, 0.0121, 1740, 1380, 1.0, 0, 0, 0.2439},
};

// The exponent of the saturated liquid's specific heat in 1 / (1 - Tr).
constexpr double kLiquidHeatExponent = 0.22;

double reduced(const Refrigerant &r, double tC) { return (tC + kKelvin) / r.tcK; }

double liquidViscosity(const Refrigerant &r, double tC)   // Pa s
{
    return r.muL0 * 1e-3 * std::exp(kLiquidViscosityActivation * (1.0 / (tC + kKelvin) - 1.0 / kKelvin));
}

double saturatedAirEnthalpy(double t, double p) { return Enthalpy(t, HumidityRatio(t, 100.0, p)); }

// Darcy friction factor of a smooth tube: laminar 64/Re, else Haaland's smooth form.
double darcy(double re)
{
    if (re < 2300.0)
        return 64.0 / std::max(re, 1.0);
    const double v = -1.8 * std::log10(6.9 / re);
    return 1.0 / (v * v);
}

// The copper outer diameter (mm) that keeps the suction vapour below 15 m/s.
double suctionSize(double vapourM3s)
{
    static const double sizes[] = {12, 16, 18, 22, 28, 35, 42, 54, 67, 76, 89, 108};
    for (double d : sizes) {
        const double bore = (d - 2.0) / 1000.0;
        if (vapourM3s / (kPi * bore * bore / 4.0) <= 15.0)
            return d;
    }
    return 133.0;
}

bool finite(double v) { return std::isfinite(v); }

} // namespace

const Refrigerant *FindRefrigerant(int id)
{
    for (const Refrigerant &r : kRefrigerants)
        if (r.id == id)
            return &r;
    return nullptr;
}

double MaxSaturationDrop() { return kMaxSatDrop; }

namespace {

// Lee-Kesler vapour pressure from a critical pressure and acentric factor.
double leeKesler(double tcK, double pcBar, double omega, double tC)
{
    const double tr = (tC + kKelvin) / tcK;
    const double lt = std::log(tr), t6 = std::pow(tr, 6.0);
    const double f0 = 5.92714 - 6.09648 / tr - 1.28862 * lt + 0.169347 * t6;
    const double f1 = 15.2518 - 15.6875 / tr - 13.4721 * lt + 0.43577 * t6;
    return pcBar * std::exp(f0 + omega * f1);
}

template <class Pressure>
double invert(const Refrigerant &r, double pBar, Pressure pressure)
{
    double lo = 0.3 * r.tcK - kKelvin, hi = r.tcK - kKelvin;
    for (int i = 0; i < 80; ++i) {
        const double mid = 0.5 * (lo + hi);
        (pressure(mid) < pBar ? lo : hi) = mid;
    }
    return 0.5 * (lo + hi);
}

} // namespace

double RefrigerantSaturationPressure(const Refrigerant &r, double tC) { return leeKesler(r.tcK, r.pcBar, r.omega, tC); }

double RefrigerantSaturationTemperature(const Refrigerant &r, double pBar)
{
    return invert(r, pBar, [&r](double t) { return RefrigerantSaturationPressure(r, t); });
}

double RefrigerantBubblePressure(const Refrigerant &r, double tC)
{
    return r.pcBubbleBar > 0 ? leeKesler(r.tcK, r.pcBubbleBar, r.omegaBubble, tC)
                             : RefrigerantSaturationPressure(r, tC);
}

double RefrigerantBubbleTemperature(const Refrigerant &r, double pBar)
{
    return invert(r, pBar, [&r](double t) { return RefrigerantBubblePressure(r, t); });
}

double RefrigerantGlide(const Refrigerant &r, double tDewC)
{
    if (r.pcBubbleBar <= 0)
        return 0.0;
    return std::max(0.0, tDewC - RefrigerantBubbleTemperature(r, RefrigerantSaturationPressure(r, tDewC)));
}

double RefrigerantLiquidTemperature(const Refrigerant &r, double tCondC, double subcoolingK)
{
    return tCondC - RefrigerantGlide(r, tCondC) - subcoolingK;
}

double RefrigerantLiquidHeatCapacity(const Refrigerant &r, double tC)
{
    const double tau0 = 1.0 - kKelvin / r.tcK;
    const double tau = std::max(1.0 - reduced(r, tC), 0.02);
    return r.cpL0 * std::pow(tau0 / tau, kLiquidHeatExponent);
}

double RefrigerantLiquidEnthalpyChange(const Refrigerant &r, double fromC, double toC)
{
    // Simpson's rule over 16 steps: the integrand is smooth below the critical point.
    const int n = 16;
    const double h = (toC - fromC) / n;
    double sum = RefrigerantLiquidHeatCapacity(r, fromC) + RefrigerantLiquidHeatCapacity(r, toC);
    for (int k = 1; k < n; ++k)
        sum += (k % 2 ? 4.0 : 2.0) * RefrigerantLiquidHeatCapacity(r, fromC + k * h);
    return sum * h / 3.0;
}

double RefrigerantLatentHeat(const Refrigerant &r, double tC)
{
    const double tau = std::max(0.0, 1.0 - reduced(r, tC));
    const double perMole = kR * r.tcK * (7.08 * std::pow(tau, 0.354) + 10.95 * r.omega * std::pow(tau, 0.456));
    return perMole / (r.molarMass / 1000.0);
}

double RefrigerantMeanEvaporatingTemperature(const Refrigerant &r, double tEvapC, double xIn)
{
    // The temperature rises about linearly with the quality, from the bubble
    // point at x = 0 to the dew point at x = 1.
    const double glide = RefrigerantGlide(r, tEvapC);
    return tEvapC - glide + glide * (1.0 + std::clamp(xIn, 0.0, 1.0)) / 2.0;
}

double RefrigerantLiquidDensity(const Refrigerant &r, double tC)
{
    const double zra = r.zra > 0 ? r.zra : 0.29056 - 0.08775 * r.omega;
    const double tau = std::max(0.0, 1.0 - reduced(r, tC));
    const double v = kR * r.tcK / (r.pcBar * 1e5) * std::pow(zra, 1.0 + std::pow(tau, 2.0 / 7.0));
    return r.molarMass / 1000.0 / v;
}

double RefrigerantVapourDensity(const Refrigerant &r, double tC)
{
    const double tr = reduced(r, tC);
    const double p = RefrigerantSaturationPressure(r, tC);
    const double b0 = 0.083 - 0.422 / std::pow(tr, 1.6);
    const double b1 = 0.139 - 0.172 / std::pow(tr, 4.2);
    const double z = 1.0 + (b0 + r.omega * b1) * (p / r.pcBar) / tr;
    return p * 1e5 * r.molarMass / 1000.0 / (z * kR * (tC + kKelvin));
}

double RefrigerantLiquidViscosity(const Refrigerant &r, double tC) { return liquidViscosity(r, tC); }

double RefrigerantInletQuality(const Refrigerant &r, double tEvapC, double tLiquidC)
{
    const double tBubble = tEvapC - RefrigerantGlide(r, tEvapC);
    const double x = RefrigerantLiquidEnthalpyChange(r, tBubble, tLiquidC) / RefrigerantLatentHeat(r, tEvapC);
    return std::clamp(x, 0.0, 0.95);
}

double RefrigerantEnthalpyRise(const Refrigerant &r, double tEvapC, double tLiquidC, double superheatK)
{
    const double x = RefrigerantInletQuality(r, tEvapC, tLiquidC);
    return RefrigerantLatentHeat(r, tEvapC) * (1.0 - x) + r.cpV0 * std::max(0.0, superheatK);
}

namespace {

// The saturated phases at the evaporating temperature, worked out once.
struct Phases {
    double rhoL = 0, rhoV = 0, muL = 0, muV = 0, hfg = 0;
};

Phases phasesAt(const Refrigerant &r, double tC)
{
    return {RefrigerantLiquidDensity(r, tC), RefrigerantVapourDensity(r, tC), liquidViscosity(r, tC), r.muV0 * 1e-3,
            RefrigerantLatentHeat(r, tC)};
}

// Single-phase vapour in the tube (Gnielinski), W/m² K.
double vapourCoefficient(const Refrigerant &r, const Phases &ph, double g, double d)
{
    return NusseltTube(g * d / ph.muV, r.cpV0 * ph.muV / r.kV0) * r.kV0 / d;
}

double kandlikar(const Refrigerant &r, const Phases &ph, double x, double g, double q, double d)
{
    const double reLo = g * d / ph.muL;
    const double prL = r.cpL0 * ph.muL / r.kL0;
    const double hLo = NusseltTube(reLo, prL) * r.kL0 / d;
    auto twoPhase = [&](double xq) {
        xq = std::clamp(xq, 1e-4, 0.9999);
        const double co = std::pow((1.0 - xq) / xq, 0.8) * std::sqrt(ph.rhoV / ph.rhoL);
        const double bo = std::max(q, 0.0) / (g * ph.hfg);
        const double frLo = g * g / (ph.rhoL * ph.rhoL * kGravity * d);
        const double f2 = frLo < 0.04 ? std::pow(25.0 * frLo, 0.3) : 1.0;   // horizontal tube
        const double liquid = std::pow(1.0 - xq, 0.8);
        const double boil = std::pow(bo, 0.7) * liquid * r.fFl;
        const double convective = 1.1360 * std::pow(co, -0.9) * liquid * f2 + 667.2 * boil;
        const double nucleate = 0.6683 * std::pow(co, -0.2) * liquid * f2 + 1058.0 * boil;
        return hLo * std::max(convective, nucleate);
    };
    if (x <= kDryoutQuality)
        return twoPhase(x);
    // Past the dry-out quality the wall dries: down to the vapour's value at x = 1.
    const double at = twoPhase(kDryoutQuality);
    const double s = std::clamp((x - kDryoutQuality) / (1.0 - kDryoutQuality), 0.0, 1.0);
    return at + (vapourCoefficient(r, ph, g, d) - at) * s;
}

} // namespace

double KandlikarCoefficient(const Refrigerant &r, double tEvapC, double x, double g, double q, double d)
{
    return kandlikar(r, phasesAt(r, tEvapC), x, g, q, d);
}

double HomogeneousPressureDrop(const Refrigerant &r, double tEvapC, double xIn, double g, double d, double length,
                               int bends)
{
    const Phases ph = phasesAt(r, tEvapC);
    const double rhoL = ph.rhoL, rhoV = ph.rhoV, muL = ph.muL, muV = ph.muV;
    const int n = 20;
    double friction = 0.0, rhoSum = 0.0;
    for (int k = 0; k < n; ++k) {
        const double x = xIn + (1.0 - xIn) * (k + 0.5) / n;
        const double rho = 1.0 / (x / rhoV + (1.0 - x) / rhoL);
        const double mu = 1.0 / (x / muV + (1.0 - x) / muL);   // McAdams
        friction += darcy(g * d / mu) * (length / n) / d * g * g / (2.0 * rho);
        rhoSum += rho;
    }
    const double rhoIn = 1.0 / (xIn / rhoV + (1.0 - xIn) / rhoL);
    const double acceleration = g * g * (1.0 / rhoV - 1.0 / rhoIn);
    const double bendLoss = std::max(0, bends) * kBendLoss * g * g / (2.0 * rhoSum / n);
    return friction + std::max(acceleration, 0.0) + bendLoss;
}

DxResult RateDx(const DxInput &in, int circuits)
{
    DxResult r;
    r.rows = in.air.rows;
    const Refrigerant *f = FindRefrigerant(in.fluid);
    if (!f) {
        r.error = ErrFluid;
        return r;
    }
    if (!(in.tEvap >= kMinEvaporatingC && in.tEvap <= kMaxEvaporatingC)) {
        r.error = ErrEvaporating;
        return r;
    }
    // The liquid from the condenser, the quality after the valve and the
    // mean temperature of the two-phase run, which the air sees (the dew
    // point itself for a pure fluid).
    r.tLiquid = RefrigerantLiquidTemperature(*f, in.tCond, in.subcoolingK);
    r.xIn = RefrigerantInletQuality(*f, in.tEvap, r.tLiquid);
    r.enthalpyRise = RefrigerantEnthalpyRise(*f, in.tEvap, r.tLiquid, in.superheatK);
    r.tRefrigerantMean = RefrigerantMeanEvaporatingTemperature(*f, in.tEvap, r.xIn);
    r.glideK = RefrigerantGlide(*f, in.tEvap);
    const double te = r.tRefrigerantMean, tin = in.air.tAirIn;
    const AirSide a = AirSideOf(in.air, 0.5 * (tin + te));
    if (!a.ok) {
        r.error = ErrGeometry;
        return r;
    }
    const double p = in.air.pressurePa;
    circuits = std::clamp(circuits, 1, a.tubes);
    r.circuits = circuits;
    r.tubesPerRow = a.tubesPerRow;
    r.distributors = std::max(1, in.distributors);
    r.airMassKgs = a.airMassKgs;
    r.wIn = a.wIn;
    r.hIn = a.hIn;
    r.pEvapBar = RefrigerantSaturationPressure(*f, in.tEvap);
    r.pCondBar = RefrigerantSaturationPressure(*f, in.tCond);
    const double superheatShare = f->cpV0 * std::max(0.0, in.superheatK) / r.enthalpyRise;

    const double bore = kPi * a.di * a.di / 4.0;
    const double tubeOd = a.dc - 2.0 * a.tf;
    const double rWall = std::log(tubeOd / a.di) / (2.0 * kPi * TubeConductivity() * a.width * a.tubes);
    const double hsRef = saturatedAirEnthalpy(te, p);
    const double cAir = a.airMassKgs * a.cpMoist;
    const bool canCondense = a.wIn > HumidityRatio(te, 100.0, p);
    const double r0 = a.dc / 2.0;
    const double mDry = std::sqrt(2.0 * a.hO / (FinConductivity() * a.tf));
    const double eta0Dry = 1.0 - a.aFin / a.aOut * (1.0 - SchmidtFinEfficiency(mDry, r0, a.st, a.sl));

    // The refrigerant side's mean coefficient over the coil: the two-phase
    // run from the inlet quality, then the superheated end.
    const Phases ph = phasesAt(*f, te);
    auto refrigerantSide = [&](double q) {
        const double g = q / r.enthalpyRise / (circuits * bore);
        const double flux = q / a.aIn;
        const int n = 16;
        double sum = 0.0;
        for (int k = 0; k < n; ++k)
            sum += kandlikar(*f, ph, r.xIn + (1.0 - r.xIn) * (k + 0.5) / n, g, flux, a.di);
        return (1.0 - superheatShare) * sum / n + superheatShare * vapourCoefficient(*f, ph, g, a.di);
    };

    double q = 0.5 * std::max(cAir * (tin - te), a.airMassKgs * (a.hIn - hsRef));
    double tSurface = te + 0.3 * (tin - te);
    bool wet = false;
    double hRef = 0.0, eta0Wet = eta0Dry;
    for (int it = 0; it < 80; ++it) {
        hRef = refrigerantSide(std::max(q, 1.0));
        const double uaDry = 1.0 / (1.0 / (hRef * a.aIn) + rWall + 1.0 / (eta0Dry * a.hO * a.aOut));
        const double qDry = (1.0 - std::exp(-uaDry / cAir)) * cAir * (tin - te);
        double qNew = qDry;
        wet = false;
        if (canCondense) {
            const double dT = std::max(tSurface - te, 0.05);
            const double cs = (saturatedAirEnthalpy(te + dT, p) - hsRef) / dT;
            const double mWet = std::sqrt(2.0 * a.hO * cs / (kCpDryAir * FinConductivity() * a.tf));
            eta0Wet = 1.0 - a.aFin / a.aOut * (1.0 - SchmidtFinEfficiency(mWet, r0, a.st, a.sl));
            const double uaStar = 1.0 / (cs / (hRef * a.aIn) + cs * rWall + kCpDryAir / (eta0Wet * a.hO * a.aOut));
            const double qWet = (1.0 - std::exp(-uaStar / a.airMassKgs)) * a.airMassKgs * (a.hIn - hsRef);
            if (qWet > qDry) {
                qNew = qWet;
                wet = true;
                tSurface = std::min(tin, te + qWet * (1.0 / (hRef * a.aIn) + rWall));
            }
        }
        const bool settled = std::fabs(qNew - q) <= 1e-7 * std::max(qNew, 1.0);
        q = 0.5 * (q + qNew);
        if (settled)
            break;
    }
    if (!finite(q) || q <= 0) {
        r.error = ErrBalance;
        return r;
    }

    // Outlet air.
    double tOut = tin - q / cAir, wOut = a.wIn;
    if (wet) {
        const double hOut = a.hIn - q / a.airMassKgs;
        const double ntuA = eta0Wet * a.hO * a.aOut / (a.airMassKgs * kCpDryAir);
        const double hsEff = a.hIn - (a.hIn - hOut) / (1.0 - std::exp(-ntuA));
        const double tsEff = SaturationTemperatureFromEnthalpy(hsEff, p);
        tOut = tsEff + (tin - tsEff) * std::exp(-ntuA);
        wOut = (hOut - kCpDryAir * tOut) / (kLatentWater + kCpWaterVapour * tOut);
        wOut = std::min({wOut, a.wIn, HumidityRatio(tOut, 100.0, p)});
        // The outlet keeps the enthalpy of the wet result.
        tOut = (hOut - wOut * kLatentWater) / (kCpDryAir + wOut * kCpWaterVapour);
    }
    r.wet = wet;
    r.tAirOut = tOut;
    r.wOut = wOut;
    r.hOut = Enthalpy(tOut, wOut);
    r.capacityW = a.airMassKgs * (r.hIn - r.hOut);
    r.sensibleW = std::min(r.capacityW, cAir * (tin - tOut));
    r.rhOut = std::min(100.0, RelHumidity(tOut, wOut, p));
    r.condensateKgh = std::max(0.0, a.airMassKgs * (a.wIn - wOut) * 3600.0);
    r.refrigerantKgs = r.capacityW / r.enthalpyRise;
    r.hRefrigerant = hRef;

    // Refrigerant pressure drop along one circuit.
    const int tubesPerCircuit = (a.tubes + circuits - 1) / circuits;
    const double g = r.refrigerantKgs / (circuits * bore);
    const double length = tubesPerCircuit * a.width;
    const double rhoV = ph.rhoV;
    const double twoPhase = HomogeneousPressureDrop(*f, te, r.xIn, g, a.di, length * (1.0 - superheatShare),
                                                    tubesPerCircuit - 1);
    const double superheated = darcy(g * a.di / ph.muV) * length * superheatShare / a.di * g * g / (2.0 * rhoV);
    r.dpRefKPa = (twoPhase + superheated) / 1000.0;
    // The drop of the dew point at the outlet.
    const double slope =
        (RefrigerantSaturationPressure(*f, in.tEvap + 0.05) - RefrigerantSaturationPressure(*f, in.tEvap - 0.05)) / 0.1 *
        1e5;   // Pa/K
    r.satDropK = r.dpRefKPa * 1000.0 / slope;
    r.vapourVel = g / rhoV;

    // Air pressure drop: a wet face about 20 % above the dry one.
    r.dpAirDryPa = DryAirPressureDrop(a, tOut, wOut, p);
    r.dpAirPa = wet ? r.dpAirDryPa * 1.2 : r.dpAirDryPa;

    r.surfaceM2 = a.aOut;
    r.faceVel = in.air.airFlowM3h / 3600.0 / a.aFace;
    r.depthMm = a.depth * 1000.0;
    r.heightMm = a.height * 1000.0;

    // Weight and price: copper tubes and bends, aluminium fins, galvanised
    // steel frame; distributor, capillaries and brazing per circuit.
    const double fin = in.finThicknessMm > 0 ? in.finThicknessMm / 1000.0 : a.tf;
    const double copper = 8900.0 * kPi * (tubeOd * tubeOd - a.di * a.di) / 4.0 * (a.width + 0.06) * a.tubes;
    const double alu = 2700.0 * a.aFin / 2.0 * fin;
    const double frame = 7850.0 * 0.0015 * 2.0 * (a.height + a.depth) * (a.depth + 0.1);
    r.weightKg = copper + alu + frame;
    const double factor = in.priceFactor > 0 ? in.priceFactor : 1.0;
    r.priceEur = factor * (60.0 + 9.5 * copper + 6.5 * alu + 2.8 * frame + 9.0 * circuits + 35.0 * r.distributors +
                           0.8 * a.tubes);
    r.distributorMm = circuits <= 6 ? 22.0 : circuits <= 12 ? 28.0 : circuits <= 20 ? 35.0 : 42.0;
    r.suctionMm = suctionSize(r.refrigerantKgs / r.distributors / rhoV);

    // The result against physics: both sides carry the same heat, the air
    // leaves above the refrigerant's temperature and at most saturated; a
    // dry coil keeps the air's humidity (its enthalpy may well fall below the
    // saturated air's at the refrigerant temperature: dry air is cooled
    // sensibly only), a wet one leaves above the saturated air at the
    // refrigerant's temperature.
    const double refrigerantW = r.refrigerantKgs * r.enthalpyRise;
    const bool balanced = std::fabs(refrigerantW - r.capacityW) <= 0.005 * r.capacityW &&
                          std::fabs(a.airMassKgs * (a.hIn - r.hOut) - q) <= 0.005 * q;
    const bool sides = wet ? r.hOut >= hsRef - 1.0 : std::fabs(wOut - a.wIn) <= 1e-12 && r.condensateKgh == 0.0;
    const bool physical = tOut > te && tOut <= tin && wOut <= a.wIn + 1e-12 && sides &&
                          wOut <= HumidityRatio(tOut, 100.0, p) * (1.0 + 1e-9);
    const double all[] = {r.capacityW, r.tAirOut, r.rhOut, r.refrigerantKgs, r.dpRefKPa, r.satDropK, r.dpAirPa,
                          r.weightKg, r.priceEur};
    if (!balanced || !physical || !std::all_of(std::begin(all), std::end(all), finite)) {
        r.error = ErrBalance;
        return r;
    }
    r.ok = true;
    return r;
}

DxResult SolveDx(DxInput in, int mode, double value, int maxRows)
{
    DxResult fail;
    const Refrigerant *f = FindRefrigerant(in.fluid);
    const CoilInput &c = in.air;
    const double all[] = {c.tAirIn, c.rhIn, c.airFlowM3h, c.widthMm, c.heightMm, c.finPitchMm, c.pressurePa,
                          in.tEvap, in.tCond, in.subcoolingK, in.superheatK, value};
    if (!std::all_of(std::begin(all), std::end(all), finite)) {
        fail.error = ErrInput;
        return fail;
    }
    if (!f) {
        fail.error = ErrFluid;
        return fail;
    }
    const double tCrit = f->tcK - kKelvin;
    if (in.tEvap < kMinEvaporatingC || in.tEvap > kMaxEvaporatingC) {
        fail.error = ErrEvaporating;
        return fail;
    }
    // The ranges the correlations hold in.
    if (c.tAirIn < -20 || c.tAirIn > 60 || c.rhIn < 0 || c.rhIn > 100 || c.airFlowM3h <= 0 || c.airFlowM3h > 1e6 ||
        c.pressurePa < 50000 || c.pressurePa > 110000 || in.tEvap >= c.tAirIn ||
        in.tCond < in.tEvap + 5 || in.tCond > tCrit - 5 || in.subcoolingK < 0 || in.subcoolingK > 30 ||
        in.superheatK < 0 || in.superheatK > 30 ||
        RefrigerantLiquidTemperature(*f, in.tCond, in.subcoolingK) <= in.tEvap || in.stackedCoils < 1 ||
        in.stackedCoils > 4 || in.circuits < 0 || in.distributors < 0) {
        fail.error = ErrInput;
        return fail;
    }
    const Geometry *g = FindGeometry(c.geometry);
    if (!g || c.widthMm < 100 || c.widthMm > 6000 || c.heightMm < g->st || c.heightMm > 6000 || c.finPitchMm < 1.0 ||
        c.finPitchMm > 12.0) {
        fail.error = ErrGeometry;
        return fail;
    }
    // What is asked of one coil: a capacity is shared by the stacked coils.
    const double share = mode == 0 || mode == 1 ? value / in.stackedCoils : value;
    if ((mode == 0 || mode == 1) && share <= 0) {
        fail.error = ErrInput;
        return fail;
    }
    auto rated = [&](int rows) {
        in.air.rows = rows;
        const int tubesPerRow = int(std::floor(c.heightMm / g->st + 1e-9));
        const int step = std::max(1, in.distributors);
        DxResult best;
        if (in.circuits > 0)
            return RateDx(in, in.circuits);
        // Fewest circuits (fastest refrigerant, best coefficient) whose
        // saturation drop stays within the limit.
        for (int n = step; n <= std::max(step, tubesPerRow); n += step) {
            DxResult r = RateDx(in, n);
            if (!r.ok)
                return r;
            best = r;
            if (r.satDropK <= kMaxSatDrop)
                return r;
        }
        best.error = WarnSatDrop;
        return best;
    };
    if (mode == 3) {
        if (value < 1 || value > 20) {
            fail.error = ErrInput;
            return fail;
        }
        return rated(int(value));
    }
    bool anyRated = false;
    int firstError = 0;
    for (int rows = 1; rows <= std::max(1, maxRows); ++rows) {
        DxResult r = rated(rows);
        if (!r.ok) {
            if (!firstError)
                firstError = r.error;
            continue;
        }
        anyRated = true;
        bool meets = false;
        switch (mode) {
        case 0: meets = r.capacityW / 1000.0 * 860.0 >= share; break;
        case 1: meets = r.capacityW / 1000.0 >= share; break;
        case 2: meets = r.tAirOut <= value; break;
        default: break;
        }
        if (meets)
            return r;
    }
    fail.error = anyRated || !firstError ? int(ErrNoRows) : firstError;
    return fail;
}

std::string DxDesignation(const DxInput &in, const DxResult &r)
{
    const Geometry *g = FindGeometry(in.air.geometry);
    const Refrigerant *f = FindRefrigerant(in.fluid);
    char text[96];
    std::snprintf(text, sizeof text, "%s-%dR-%dC %s %.0fx%.0f %.1f", g ? g->name : "?", r.rows, r.circuits,
                  f ? f->name : "?", in.air.widthMm, r.heightMm, in.air.finPitchMm);
    return text;
}

} // namespace qvcoil
