#include "CondensingCoil.h"

#include "RefrigerantCoil.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace qvcoil {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kKelvin = 273.15;
constexpr double kRWater = 0.461526;        // kJ/kg K, IF97
constexpr double kSteamCritBar = 220.64;
constexpr double kBendLoss = 0.75;          // velocity heads per return bend
constexpr double kMaxSatDrop = 1.5;         // K, automatic circuiting limit
constexpr double kHeaderVapour = 25.0;      // m/s, steam in its inlet header
constexpr double kHeaderRefrigerant = 15.0; // m/s, refrigerant vapour
constexpr double kHeaderLiquid = 1.0;       // m/s, condensate or liquid out

// ---- IAPWS-IF97 coefficients ------------------------------------------------------

// Region 4, the saturation line.
constexpr double kN4[10] = {0.11670521452767e4,  -0.72421316703206e6, -0.17073846940092e2, 0.12020824702470e5,
                            -0.32325550322333e7, 0.14915108613530e2,  -0.48232657361591e4, 0.40511340542057e6,
                            -0.23855557567849,   0.65017534844798e3};

// Region 1: I, J, n.
struct Term {
    double i, j, n;
};
constexpr Term kRegion1[34] = {
    {0, -2, 0.14632971213167},     {0, -1, -0.84548187169114},    {0, 0, -0.37563603672040e1},
    {0, 1, 0.33855169168385e1},    {0, 2, -0.95791963387872},     {0, 3, 0.15772038513228},
    {0, 4, -0.16616417199501e-1},  {0, 5, 0.81214629983568e-3},   {1, -9, 0.28319080123804e-3},
    {1, -7, -0.60706301565874e-3}, {1, -1, -0.18990068218419e-1}, {1, 0, -0.32529748770505e-1},
    {1, 1, -0.21841717175414e-1},  {1, 3, -0.52838357969930e-4},  {2, -3, -0.47184321073267e-3},
    {2, 0, -0.30001780793026e-3},  {2, 1, 0.47661393906987e-4},   {2, 3, -0.44141845330846e-5},
    {2, 17, -0.72694996297594e-15}, {3, -4, -0.31679644845054e-4}, {3, 0, -0.28270797985312e-5},
    {3, 6, -0.85205128120103e-9},  {4, -5, -0.22425281908000e-5}, {4, -2, -0.65171222895601e-6},
    {4, 10, -0.14341729937924e-12}, {5, -8, -0.40516996860117e-6}, {8, -11, -0.12734301741641e-8},
    {8, -6, -0.17424871230634e-9}, {21, -29, -0.68762131295531e-18}, {23, -31, 0.14478307828521e-19},
    {29, -38, 0.26335781662795e-22}, {30, -39, -0.11947622640071e-22}, {31, -40, 0.18228094581404e-23},
    {32, -41, -0.93537087292458e-25}};

// Region 2, ideal-gas part: J, n.
struct Ideal {
    double j, n;
};
constexpr Ideal kRegion2Ideal[9] = {{0, -0.96927686500217e1}, {1, 0.10086655968018e2},  {-5, -0.56087911283020e-2},
                                    {-4, 0.71452738081455e-1}, {-3, -0.40710498223928}, {-2, 0.14240819171444e1},
                                    {-1, -0.43839511319450e1}, {2, -0.28408632460772},  {3, 0.21268463753307e-1}};

// Region 2, residual part: I, J, n.
constexpr Term kRegion2[43] = {
    {1, 0, -0.17731742473213e-2},  {1, 1, -0.17834862292358e-1},  {1, 2, -0.45996013696365e-1},
    {1, 3, -0.57581259083432e-1},  {1, 6, -0.50325278727930e-1},  {2, 1, -0.33032641670203e-4},
    {2, 2, -0.18948987516315e-3},  {2, 4, -0.39392777243355e-2},  {2, 7, -0.43797295650573e-1},
    {2, 36, -0.26674547914087e-4}, {3, 0, 0.20481737692309e-7},   {3, 1, 0.43870667284435e-6},
    {3, 3, -0.32277677238570e-4},  {3, 6, -0.15033924542148e-2},  {3, 35, -0.40668253562649e-1},
    {4, 1, -0.78847309559367e-9},  {4, 2, 0.12790717852285e-7},   {4, 3, 0.48225372718507e-6},
    {5, 7, 0.22922076337661e-5},   {6, 3, -0.16714766451061e-10}, {6, 16, -0.21171472321355e-2},
    {6, 35, -0.23895741934104e2},  {7, 0, -0.59059564324270e-17}, {7, 11, -0.12621808899101e-5},
    {7, 25, -0.38946842435739e-1}, {8, 8, 0.11256211360459e-10},  {8, 36, -0.82311340897998e1},
    {9, 13, 0.19809712802088e-7},  {10, 4, 0.10406965210174e-18}, {10, 10, -0.10234747095929e-12},
    {10, 14, -0.10018179379511e-8}, {16, 29, -0.80882908646985e-10}, {16, 50, 0.10693031879409},
    {18, 57, -0.33662250574171},   {20, 20, 0.89185845355421e-24}, {20, 35, 0.30629316876232e-12},
    {20, 48, -0.42002467698208e-5}, {21, 21, -0.59056029685639e-25}, {22, 53, 0.37826947613457e-5},
    {23, 39, -0.12768608934681e-14}, {24, 26, 0.73087610595061e-28}, {24, 40, 0.55414715350778e-16},
    {24, 58, -0.94369707241210e-6}};

// ---- water and steam transport properties (fits, 0-250 °C) -----------------------
double waterViscosity(double t) { return 2.414e-5 * std::pow(10.0, 247.8 / (t + kKelvin - 140.0)); }
double waterConductivity(double t) { return 0.5706 + 1.756e-3 * t - 6.46e-6 * t * t; }
double steamViscosity(double t) { return (8.02 + 0.0402 * t) * 1e-6; }
double steamConductivity(double t) { return 0.0163 + 8.5e-5 * t; }
constexpr double kSteamCp = 2100.0;   // J/kg K, near saturation; only for a superheat

bool finite(double v) { return std::isfinite(v); }

// Darcy friction factor of a smooth tube: laminar 64/Re, else Haaland's smooth form.
double darcy(double re)
{
    if (re < 2300.0)
        return 64.0 / std::max(re, 1.0);
    const double v = -1.8 * std::log10(6.9 / re);
    return 1.0 / (v * v);
}

// The smallest pipe of the series whose bore keeps the velocity of the
// volume flow (m³/s) within the limit.
const char *pipeFor(double m3s, double limit, double &bore)
{
    static const struct {
        const char *name;
        double bore;   // mm
    } sizes[] = {{"DN15", 16.0},  {"DN20", 21.6}, {"DN25", 27.2}, {"DN32", 35.9},  {"DN40", 41.8},
                 {"DN50", 53.0},  {"DN65", 68.8}, {"DN80", 80.8}, {"DN100", 105.3}, {"DN125", 130.0},
                 {"DN150", 155.4}};
    for (const auto &s : sizes) {
        bore = s.bore;
        if (m3s / (kPi * s.bore * s.bore / 4.0e6) <= limit)
            return s.name;
    }
    return "DN200";
}

// A fluid's saturation pressure, bar, for the slope of the saturation line.
double saturationPressure(const CondensingFluid &f, double tC)
{
    if (f.id == kSteam)
        return SteamSaturationPressure(tC);
    const Refrigerant *r = FindRefrigerant(f.id);
    return r ? RefrigerantSaturationPressure(*r, tC) : 0.0;
}

// Single-phase coefficient of the liquid or the vapour filling the tube.
double singlePhase(double g, double d, double mu, double k, double cp)
{
    return NusseltTube(g * d / mu, cp * mu / k) * k / d;
}

} // namespace

// ---- IAPWS-IF97 ---------------------------------------------------------------------

double If97SaturationPressure(double tK)
{
    const double th = tK + kN4[8] / (tK - kN4[9]);
    const double a = th * th + kN4[0] * th + kN4[1];
    const double b = kN4[2] * th * th + kN4[3] * th + kN4[4];
    const double c = kN4[5] * th * th + kN4[6] * th + kN4[7];
    return std::pow(2.0 * c / (-b + std::sqrt(b * b - 4.0 * a * c)), 4.0);
}

double If97SaturationTemperature(double pMPa)
{
    const double be = std::pow(pMPa, 0.25);
    const double e = be * be + kN4[2] * be + kN4[5];
    const double f = kN4[0] * be * be + kN4[3] * be + kN4[6];
    const double g = kN4[1] * be * be + kN4[4] * be + kN4[7];
    const double d = 2.0 * g / (-f - std::sqrt(f * f - 4.0 * e * g));
    return (kN4[9] + d - std::sqrt((kN4[9] + d) * (kN4[9] + d) - 4.0 * (kN4[8] + kN4[9] * d))) / 2.0;
}

double If97Region1Enthalpy(double pMPa, double tK)
{
    const double pi = pMPa / 16.53, tau = 1386.0 / tK;
    double gt = 0.0;
    for (const Term &t : kRegion1)
        gt += t.n * std::pow(7.1 - pi, t.i) * t.j * std::pow(tau - 1.222, t.j - 1.0);
    return kRWater * tK * tau * gt;
}

double If97Region1Volume(double pMPa, double tK)
{
    const double pi = pMPa / 16.53, tau = 1386.0 / tK;
    double gp = 0.0;
    for (const Term &t : kRegion1)
        gp += -t.n * t.i * std::pow(7.1 - pi, t.i - 1.0) * std::pow(tau - 1.222, t.j);
    return kRWater * tK / (pMPa * 1000.0) * pi * gp;
}

double If97Region1Cp(double pMPa, double tK)
{
    const double pi = pMPa / 16.53, tau = 1386.0 / tK;
    double gtt = 0.0;
    for (const Term &t : kRegion1)
        gtt += t.n * std::pow(7.1 - pi, t.i) * t.j * (t.j - 1.0) * std::pow(tau - 1.222, t.j - 2.0);
    return -kRWater * tau * tau * gtt;
}

double If97Region2Enthalpy(double pMPa, double tK)
{
    const double pi = pMPa, tau = 540.0 / tK;
    double g0t = 0.0, grt = 0.0;
    for (const Ideal &t : kRegion2Ideal)
        g0t += t.n * t.j * std::pow(tau, t.j - 1.0);
    for (const Term &t : kRegion2)
        grt += t.n * std::pow(pi, t.i) * t.j * std::pow(tau - 0.5, t.j - 1.0);
    return kRWater * tK * tau * (g0t + grt);
}

double If97Region2Volume(double pMPa, double tK)
{
    const double pi = pMPa, tau = 540.0 / tK;
    double grp = 0.0;
    for (const Term &t : kRegion2)
        grp += t.n * t.i * std::pow(pi, t.i - 1.0) * std::pow(tau - 0.5, t.j);
    return kRWater * tK / (pMPa * 1000.0) * pi * (1.0 / pi + grp);
}

double SteamSaturationPressure(double tC) { return If97SaturationPressure(tC + kKelvin) * 10.0; }

double SteamSaturationTemperature(double pBar) { return If97SaturationTemperature(pBar / 10.0) - kKelvin; }

double SteamLatentHeat(double tC)
{
    const double tK = tC + kKelvin, p = If97SaturationPressure(tK);
    return (If97Region2Enthalpy(p, tK) - If97Region1Enthalpy(p, tK)) * 1000.0;
}

// ---- the condensing fluid ---------------------------------------------------------------

CondensingFluid CondensingFluidAt(int fluid, double tC)
{
    CondensingFluid f;
    f.id = fluid;
    f.tSat = tC;
    if (!finite(tC))
        return f;
    if (fluid == kSteam) {
        // Regions 1 and 2 hold up to 350 °C; the coils up to 250 °C.
        if (tC < 1.0 || tC > 250.0)
            return f;
        const double tK = tC + kKelvin, p = If97SaturationPressure(tK);
        f.name = "AC";
        f.pBar = p * 10.0;
        f.pCritBar = kSteamCritBar;
        f.hfg = (If97Region2Enthalpy(p, tK) - If97Region1Enthalpy(p, tK)) * 1000.0;
        f.rhoL = 1.0 / If97Region1Volume(p, tK);
        f.rhoV = 1.0 / If97Region2Volume(p, tK);
        f.cpL = If97Region1Cp(p, tK) * 1000.0;
        f.cpV = kSteamCp;
        f.muL = waterViscosity(tC);
        f.muV = steamViscosity(tC);
        f.kL = waterConductivity(tC);
        f.kV = steamConductivity(tC);
    } else {
        const Refrigerant *r = FindRefrigerant(fluid);
        if (!r || tC < -40.0 || tC > r->tcK - kKelvin - 5.0)
            return f;
        f.name = r->name;
        f.pBar = RefrigerantSaturationPressure(*r, tC);
        f.pCritBar = r->pcBar;
        f.hfg = RefrigerantLatentHeat(*r, tC);
        f.rhoL = RefrigerantLiquidDensity(*r, tC);
        f.rhoV = RefrigerantVapourDensity(*r, tC);
        // A blend's condensing temperature is its dew point; the liquid
        // leaves from the bubble point, at its specific heat there.
        f.glideK = RefrigerantGlide(*r, tC);
        f.cpL = RefrigerantLiquidHeatCapacity(*r, tC - f.glideK);
        f.cpV = r->cpV0;
        f.muL = RefrigerantLiquidViscosity(*r, tC);
        f.muV = r->muV0 * 1e-3;
        f.kL = r->kL0;
        f.kV = r->kV0;
    }
    const double all[] = {f.pBar, f.hfg, f.rhoL, f.rhoV, f.cpL, f.muL, f.muV, f.kL, f.kV};
    f.ok = std::all_of(std::begin(all), std::end(all), [](double v) { return finite(v) && v > 0; }) && f.rhoL > f.rhoV;
    return f;
}

double ShahCoefficient(const CondensingFluid &f, double x, double g, double d)
{
    x = std::clamp(x, 0.0, 1.0);
    const double reLo = g * d / f.muL;
    const double prL = f.cpL * f.muL / f.kL;
    const double hLo = 0.023 * std::pow(reLo, 0.8) * std::pow(prL, 0.4) * f.kL / d;
    const double pr = f.pBar / f.pCritBar;
    return hLo * (std::pow(1.0 - x, 0.8) + 3.8 * std::pow(x, 0.76) * std::pow(1.0 - x, 0.04) / std::pow(pr, 0.38));
}

double ShahMeanCoefficient(const CondensingFluid &f, double g, double d)
{
    // Equal heat per length: the quality falls linearly along the tube.
    const int n = 20;
    double sum = 0.0;
    for (int k = 0; k < n; ++k)
        sum += ShahCoefficient(f, (k + 0.5) / n, g, d);
    return sum / n;
}

double CondensingEnthalpyDrop(const CondensingFluid &f, double superheatK, double subcoolingK)
{
    return f.hfg + f.cpV * std::max(0.0, superheatK) + f.cpL * std::max(0.0, subcoolingK);
}

CondResult RateCond(const CondInput &in, int circuits)
{
    CondResult r;
    r.rows = in.air.rows;
    r.tCond = in.tCond;
    const CondensingFluid f = CondensingFluidAt(in.fluid, in.tCond);
    if (!f.ok) {
        r.error = ErrCondFluid;
        return r;
    }
    // The air sees the mean temperature of the condensing run: from the dew
    // point down to the bubble point of a blend.
    const double tin = in.air.tAirIn, tc = in.tCond - 0.5 * f.glideK, p = in.air.pressurePa;
    const AirSide a = AirSideOf(in.air, 0.5 * (tin + tc));
    if (!a.ok) {
        r.error = ErrGeometry;
        return r;
    }
    circuits = std::clamp(circuits, 1, a.tubes);
    r.circuits = circuits;
    r.tubesPerRow = a.tubesPerRow;
    r.airMassKgs = a.airMassKgs;
    r.wIn = a.wIn;
    r.hIn = a.hIn;
    r.pCondBar = f.pBar;
    const double superheat = in.fluid == kSteam ? 0.0 : in.superheatK;
    const double subcooling = in.fluid == kSteam ? 0.0 : in.subcoolingK;
    r.enthalpyDrop = CondensingEnthalpyDrop(f, superheat, subcooling);
    const double vapourShare = f.cpV * std::max(0.0, superheat) / r.enthalpyDrop;
    const double liquidShare = f.cpL * std::max(0.0, subcooling) / r.enthalpyDrop;
    const double twoPhaseShare = 1.0 - vapourShare - liquidShare;

    const double bore = kPi * a.di * a.di / 4.0;
    const double tubeOd = a.dc - 2.0 * a.tf;
    const double kTube = in.tubeConductivity > 0 ? in.tubeConductivity : TubeConductivity();
    const double rWall = std::log(tubeOd / a.di) / (2.0 * kPi * kTube * a.width * a.tubes);
    const double r0 = a.dc / 2.0;
    const double m = std::sqrt(2.0 * a.hO / (FinConductivity() * a.tf));
    const double eta0 = 1.0 - a.aFin / a.aOut * (1.0 - SchmidtFinEfficiency(m, r0, a.st, a.sl));
    r.cAir = a.airMassKgs * a.cpMoist;

    // The fluid side's mean coefficient: the condensing run, the
    // desuperheating and subcooling ends by their shares of the heat.
    auto fluidSide = [&](double q) {
        const double g = q / r.enthalpyDrop / (circuits * bore);
        return twoPhaseShare * ShahMeanCoefficient(f, g, a.di) + vapourShare * singlePhase(g, a.di, f.muV, f.kV, f.cpV) +
               liquidShare * singlePhase(g, a.di, f.muL, f.kL, f.cpL);
    };
    double q = 0.5 * r.cAir * (tc - tin);
    double hI = 0.0;
    for (int it = 0; it < 100; ++it) {
        hI = fluidSide(std::max(q, 1.0));
        const double ua = 1.0 / (1.0 / (hI * a.aIn) + rWall + 1.0 / (eta0 * a.hO * a.aOut));
        const double qNew = (1.0 - std::exp(-ua / r.cAir)) * r.cAir * (tc - tin);
        const bool settled = std::fabs(qNew - q) <= 1e-9 * std::max(qNew, 1.0);
        q = 0.5 * (q + qNew);
        if (settled)
            break;
    }
    if (!finite(q) || q <= 0) {
        r.error = ErrCondBalance;
        return r;
    }
    r.hFluid = hI;

    // Outlet air: heated at constant humidity ratio.
    const double tOut = tin + q / r.cAir;
    r.tAirOut = tOut;
    r.hOut = Enthalpy(tOut, a.wIn);
    r.capacityW = a.airMassKgs * (r.hOut - r.hIn);
    r.rhOut = std::min(100.0, RelHumidity(tOut, a.wIn, p));
    r.fluidKgs = r.capacityW / r.enthalpyDrop;

    // The fluid's pressure drop along one circuit: friction and return bends
    // of the homogeneous mixture as it condenses, the single-phase ends alone.
    const int tubesPerCircuit = (a.tubes + circuits - 1) / circuits;
    const double g = r.fluidKgs / (circuits * bore);
    const double length = tubesPerCircuit * a.width;
    const int n = 20;
    double friction = 0.0, rhoSum = 0.0;
    for (int k = 0; k < n; ++k) {
        const double x = 1.0 - (k + 0.5) / n;
        const double rho = 1.0 / (x / f.rhoV + (1.0 - x) / f.rhoL);
        const double mu = 1.0 / (x / f.muV + (1.0 - x) / f.muL);   // McAdams
        friction += darcy(g * a.di / mu) * (length * twoPhaseShare / n) / a.di * g * g / (2.0 * rho);
        rhoSum += rho;
    }
    const double vapourEnd = darcy(g * a.di / f.muV) * length * vapourShare / a.di * g * g / (2.0 * f.rhoV);
    const double liquidEnd = darcy(g * a.di / f.muL) * length * liquidShare / a.di * g * g / (2.0 * f.rhoL);
    const double bends = std::max(0, tubesPerCircuit - 1) * kBendLoss * g * g / (2.0 * rhoSum / n);
    r.dpFluidKPa = (friction + vapourEnd + liquidEnd + bends) / 1000.0;
    // The drop of the condensing (dew) temperature, Pa/K.
    const double slope = (saturationPressure(f, in.tCond + 0.05) - saturationPressure(f, in.tCond - 0.05)) / 0.1 * 1e5;
    r.satDropK = slope > 0 ? r.dpFluidKPa * 1000.0 / slope : 0.0;
    r.vapourVel = g / f.rhoV;

    r.dpAirPa = DryAirPressureDrop(a, tOut, a.wIn, p);
    r.surfaceM2 = a.aOut;
    r.faceVel = in.air.airFlowM3h / 3600.0 / a.aFace;
    r.depthMm = a.depth * 1000.0;
    r.heightMm = a.height * 1000.0;

    // The headers: the vapour in, the condensate (or liquid) out.
    r.inlet = pipeFor(r.fluidKgs / f.rhoV, in.fluid == kSteam ? kHeaderVapour : kHeaderRefrigerant, r.inletBoreMm);
    r.outlet = pipeFor(r.fluidKgs / f.rhoL, kHeaderLiquid, r.outletBoreMm);

    // Weight and price: copper (or steel) tubes and bends, aluminium fins,
    // galvanised steel frame, two headers, the circuits' brazing.
    const double fin = in.finThicknessMm > 0 ? in.finThicknessMm / 1000.0 : a.tf;
    const double tubeMetal = kTube < 100.0 ? 7850.0 : 8900.0;
    const double tubes = tubeMetal * kPi * (tubeOd * tubeOd - a.di * a.di) / 4.0 * (a.width + 0.06) * a.tubes;
    const double alu = 2700.0 * a.aFin / 2.0 * fin;
    const double frame = 7850.0 * 0.0015 * 2.0 * (a.height + a.depth) * (a.depth + 0.1);
    const double headers = 2.0 * 8900.0 * kPi * 0.0015 * (r.inletBoreMm + r.outletBoreMm) / 2000.0 * a.height;
    r.weightKg = tubes + alu + frame + headers;
    const double factor = in.priceFactor > 0 ? in.priceFactor : 1.0;
    r.priceEur = factor * (60.0 + 9.5 * tubes + 6.5 * alu + 2.8 * frame + 12.0 * headers + 9.0 * circuits + 0.8 * a.tubes);

    // The result against physics: the fluid carries what the air takes up,
    // the air leaves warmer and below the condensing temperature.
    const bool balanced = std::fabs(r.fluidKgs * r.enthalpyDrop - r.capacityW) <= 0.005 * r.capacityW &&
                          std::fabs(r.capacityW - q) <= 0.005 * q;
    const bool physical = tOut > tin && tOut < tc && r.capacityW > 0;
    const double all[] = {r.capacityW, r.tAirOut, r.rhOut, r.fluidKgs, r.dpFluidKPa, r.satDropK, r.dpAirPa,
                          r.weightKg, r.priceEur};
    if (!balanced || !physical || !std::all_of(std::begin(all), std::end(all), finite)) {
        r.error = ErrCondBalance;
        return r;
    }
    r.ok = true;
    return r;
}

CondResult SolveCond(CondInput in, int mode, double value, int maxRows)
{
    CondResult fail;
    const CoilInput &c = in.air;
    const double all[] = {c.tAirIn, c.rhIn, c.airFlowM3h, c.widthMm, c.heightMm, c.finPitchMm, c.pressurePa,
                          in.tCond, in.superheatK, in.subcoolingK, value};
    if (!std::all_of(std::begin(all), std::end(all), finite)) {
        fail.error = ErrInput;
        return fail;
    }
    const CondensingFluid f = CondensingFluidAt(in.fluid, in.tCond);
    if (!f.ok) {
        fail.error = in.fluid == kSteam || FindRefrigerant(in.fluid) ? int(ErrInput) : int(ErrCondFluid);
        return fail;
    }
    // The ranges the correlations hold in: steam 60 to 250 °C, a refrigerant
    // from 20 °C to 5 K below its critical point, the air at least 5 K colder.
    const bool steam = in.fluid == kSteam;
    if (c.tAirIn < -40 || c.tAirIn > 60 || c.rhIn < 0 || c.rhIn > 100 || c.airFlowM3h <= 0 || c.airFlowM3h > 1e6 ||
        c.pressurePa < 50000 || c.pressurePa > 110000 || (steam && (in.tCond < 60 || in.tCond > 250)) ||
        (!steam && in.tCond < 20) || in.tCond < c.tAirIn + 5 || in.superheatK < 0 || in.superheatK > 30 ||
        in.subcoolingK < 0 || in.subcoolingK > 30 || in.stackedCoils < 1 || in.stackedCoils > 4 || in.circuits < 0) {
        fail.error = ErrInput;
        return fail;
    }
    const Geometry *g = FindGeometry(c.geometry);
    if (!g || c.widthMm < 100 || c.widthMm > 6000 || c.heightMm < g->st || c.heightMm > 6000 || c.finPitchMm < 1.0 ||
        c.finPitchMm > 12.0) {
        fail.error = ErrGeometry;
        return fail;
    }
    const double share = mode == 0 || mode == 1 ? value / in.stackedCoils : value;
    if ((mode == 0 || mode == 1) && share <= 0) {
        fail.error = ErrInput;
        return fail;
    }
    auto rated = [&](int rows) {
        in.air.rows = rows;
        if (in.circuits > 0)
            return RateCond(in, in.circuits);
        // Fewest circuits whose saturation drop stays within the limit.
        const int tubesPerRow = int(std::floor(c.heightMm / g->st + 1e-9));
        CondResult best;
        for (int n = 1; n <= std::max(1, tubesPerRow * rows); ++n) {
            CondResult r = RateCond(in, n);
            if (!r.ok)
                return r;
            best = r;
            if (r.satDropK <= kMaxSatDrop)
                return r;
        }
        best.error = WarnCondSatDrop;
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
        const CondResult r = rated(rows);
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
        case 2: meets = r.tAirOut >= value; break;
        default: break;
        }
        if (meets)
            return r;
    }
    fail.error = anyRated || !firstError ? int(ErrNoRows) : firstError;
    return fail;
}

std::string CondDesignation(const CondInput &in, const CondResult &r)
{
    const Geometry *g = FindGeometry(in.air.geometry);
    const CondensingFluid f = CondensingFluidAt(in.fluid, in.tCond);
    char text[96];
    std::snprintf(text, sizeof text, "%s-%dR-%dC %s %.0fx%.0f %.1f", g ? g->name : "?", r.rows, r.circuits,
                  f.ok ? f.name : "?", in.air.widthMm, r.heightMm, in.air.finPitchMm);
    return text;
}

} // namespace qvcoil
