/*
 * Sizes and rates an evaporative pack from a catalogue row and the inlet air. ReadCatalogue fills
 * a map keyed by depth, and Calculate looks up its row there, rejects bad input with the first
 * matching error code, then fills the result step by step, later figures building on earlier ones.
 * The moist-air functions hold no state and share units: degrees C, Pa, kg of water per kg of dry
 * air, and kJ/kg for enthalpy.
 */
#include "PackEngine.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace fisair {

namespace {

constexpr double kRatio = 0.622;
constexpr double kCpAir = 1006.0;     // J/(kg K)
constexpr double kConductivity = 0.026; // W/(m K)
constexpr double kViscosity = 1.6e-5; // m2/s
constexpr double kPrandtl = 0.71;
constexpr double kRda = 287.055;      // J/(kg K)
constexpr double kWaterDensity = 1.0; // kg/l

} // namespace

bool ReadCatalogue(const std::string &path, Catalogue &out)
{
    std::ifstream f(path);
    if (!f)
        return false;
    std::string line;
    while (std::getline(f, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream s(line);
        PackRow r;
        // A line counts only if all nine numbers parse; otherwise it is skipped without an error.
        // When a depth occurs twice, the later row replaces the earlier one.
        if (s >> r.depth >> r.surface >> r.dpCoeff >> r.dpExponent >> r.priceBase >> r.pricePerM2 >> r.weightPerM2 >>
            r.eliminatorPerM2 >> r.eliminatorDp)
            if (r.depth > 0 && r.surface > 0.0)
                out[r.depth] = r;
    }
    return !out.empty();
}

// Gives 101325 Pa at 0 m and about 89900 Pa at 1000 m.
double BarometricPressure(double altitude) { return 101325.0 * std::pow(1.0 - 2.25577e-5 * altitude, 5.2559); }

double SaturationPressure(double t) { return std::exp(16.826686 * t / (t + 228.73733) + 6.4075); }

// Needs p above the vapour pressure, or the quotient turns negative or infinite; the ranges
// Calculate accepts keep it so.
double HumidityRatio(double t, double rh, double p)
{
    const double pv = SaturationPressure(t) * rh / 100.0;
    return kRatio * pv / (p - pv);
}

double Enthalpy(double t, double x) { return 1.006 * t + x * (2501.0 + 1.86 * t); }

double WetBulb(double t, double rh, double p)
{
    // The adiabatic-saturation temperature: the saturated state of the same enthalpy.
    const double h = Enthalpy(t, HumidityRatio(t, rh, p));
    // Saturated air at t holds at least the enthalpy h, so the root cannot lie above t. Halving a
    // span of 100 K down to 1e-7 takes 30 steps, well within the cap of 200.
    double lo = -40.0, hi = t;
    for (int i = 0; i < 200 && hi - lo > 1e-7; ++i) {
        const double mid = 0.5 * (lo + hi);
        if (Enthalpy(mid, HumidityRatio(mid, 100.0, p)) > h)
            hi = mid;
        else
            lo = mid;
    }
    return 0.5 * (lo + hi);
}

Result Calculate(const Input &in, const Catalogue &catalogue)
{
    Result r;
    if (catalogue.empty()) {
        r.errorCode = 201;
        return r;
    }
    if (in.model != "HEF2E") {
        r.errorCode = 202;
        return r;
    }
    // The negated comparison also catches NaN, which a plain "<= 0" would let through.
    if (!(in.airFlow > 0.0) || !std::isfinite(in.airFlow)) {
        r.errorCode = 101;
        return r;
    }
    const auto row = catalogue.find(in.depth);
    if (row == catalogue.end()) {
        r.errorCode = 104;
        return r;
    }
    if (!std::isfinite(in.tempIn) || in.tempIn < -10.0 || in.tempIn > 60.0 || !(in.rhIn >= 0.0 && in.rhIn < 100.0) ||
        !std::isfinite(in.altitude) || in.altitude < -500.0 || in.altitude > 5000.0) {
        r.errorCode = 105;
        return r;
    }
    // Cassettes: 50 mm of frame on each side, the tray (100 mm) and the top rail (50 mm).
    r.packWidth = in.branchWidth - 100;
    // A branch of 1000 x 1000 mm leaves cassettes of 900 x 850 mm, a face of 0.765 m2.
    r.packHeight = in.branchHeight - 150;
    // This minimum also keeps the face area above zero for the division that follows.
    if (r.packWidth < 300 || r.packHeight < 300) {
        r.errorCode = 103;
        return r;
    }
    r.surface = r.packWidth * double(r.packHeight) / 1e6;
    r.faceVelocity = in.airFlow / 3600.0 / r.surface;
    if (r.faceVelocity > 4.5) {
        r.errorCode = 102;
        return r;
    }
    const PackRow &pack = row->second;
    const double p = BarometricPressure(in.altitude);
    const double L = pack.depth / 1000.0;
    // The characteristic length in metres: 400 m2/m3 gives 0.0025 m.
    const double le = 1.0 / pack.surface;
    const double re = r.faceVelocity * le / kViscosity;
    const double nu = 0.10 * std::pow(le / L, 0.12) * std::pow(re, 0.8) * std::cbrt(kPrandtl);
    const double h = nu * kConductivity / le;
    r.xIn = HumidityRatio(in.tempIn, in.rhIn, p);
    const double T = in.tempIn + 273.15;
    // Inverts HumidityRatio to get the vapour pressure back. Taking it off p makes rho the density
    // of the dry air alone, the basis that xIn and the enthalpy use.
    const double pv = p * r.xIn / (kRatio + r.xIn);
    const double rho = (p - pv) / (kRda * T);
    // NTU = h A / (m cp) per m2 of face: A = surface x depth, m = rho v.
    r.ntu = h * pack.surface * L / (rho * r.faceVelocity * kCpAir);
    r.efficiency = 1.0 - std::exp(-r.ntu);
    r.tempWetBulb = WetBulb(in.tempIn, in.rhIn, p);
    r.enthalpy = Enthalpy(in.tempIn, r.xIn);
    r.tempOut = in.tempIn - r.efficiency * (in.tempIn - r.tempWetBulb);
    // Solves Enthalpy for x at the outlet temperature, so its coefficients must match those in
    // that function, or the outlet leaves the inlet's enthalpy line.
    r.xOut = (r.enthalpy - 1.006 * r.tempOut) / (2501.0 + 1.86 * r.tempOut);
    const double pvOut = p * r.xOut / (kRatio + r.xOut);
    r.rhOut = std::min(100.0, pvOut / SaturationPressure(r.tempOut) * 100.0);
    r.dryAirFlow = rho * in.airFlow / 3600.0;
    // With 3 kg/s of dry air and a humidity gain of 0.004, 0.012 kg/s evaporates, or 0.72 l/min;
    // bleed-off adds 0.36, for a total of 1.08.
    r.evaporated = r.dryAirFlow * (r.xOut - r.xIn) / kWaterDensity * 60.0;
    r.bleedOff = 0.5 * r.evaporated; // three concentration cycles
    r.totalWater = r.evaporated + r.bleedOff;
    r.packDrop = pack.dpCoeff * std::pow(r.faceVelocity, pack.dpExponent);
    // Above 2.5 m/s drops leave the pack: the eliminator comes with it.
    r.eliminator = in.eliminator || r.faceVelocity > 2.5;
    // The catalogue drop holds at 2.5 m/s and scales with the square of the velocity: at 3.5 m/s
    // it is 1.96 times as high.
    r.eliminatorDrop = r.eliminator ? pack.eliminatorDp * std::pow(r.faceVelocity / 2.5, 2.0) : 0.0;
    r.weight = pack.weightPerM2 * r.surface;
    r.packPrice = pack.priceBase + pack.pricePerM2 * r.surface;
    r.totalPrice = r.packPrice + (r.eliminator ? pack.eliminatorPerM2 * r.surface : 0.0);
    r.pumpPower = 0.05 + 0.04 * r.packWidth / 1000.0;
    r.externalWidth = in.branchWidth - 20;
    r.externalHeight = in.branchHeight - 50;
    // Uses the final eliminator decision, so one added because of the velocity lengthens the unit
    // by 100 mm too.
    r.externalLength = pack.depth + (r.eliminator ? 250 : 150);
    char code[64];
    std::snprintf(code, sizeof code, "HEF2E-%d-%dx%d%s", pack.depth, r.packWidth, r.packHeight, r.eliminator ? "-DE" : "");
    r.productCode = code;
    return r;
}

} // namespace fisair
