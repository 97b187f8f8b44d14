#pragma once
// Direct-expansion (evaporator) rating of the plate-fin coils of the coil
// library: the air side of the water coils (Wang-Chi-Chang, Schmidt fins, the
// wet coil by the enthalpy method of Braun, Klein and Mitchell) against a
// refrigerant evaporating at a constant saturation temperature (a stream of
// C* = 0, eps = 1 - exp(-NTU)). In-tube evaporation by Kandlikar's
// flow-boiling correlation (1990), the superheated end by Gnielinski, the
// refrigerant pressure drop by the homogeneous two-phase model, turned into a
// saturation temperature drop through the vapour-pressure curve.
//
// Refrigerant properties from corresponding states: saturation pressure by
// the Lee-Kesler correlation from the critical constants and the acentric
// factor, latent heat by Pitzer's correlation, saturated liquid density by
// Rackett, vapour density by the Pitzer-Abbott second virial coefficient. The
// zeotropic blend R407C has two lines, each by its own pseudo-critical
// pressure and acentric factor fitted to the blend's published tables: the
// dew line (vapour) and the bubble line (liquid); the near-azeotropic blends
// have one. As the compressor and coil ratings do, a blend's evaporating and
// condensing temperatures are dew-point temperatures; the subcooling is
// counted from the bubble point at the condensing pressure, and the air sees
// the mean temperature of the two-phase run, which rises from the inlet's
// (between bubble and dew point) to the dew point. The liquid's specific heat
// rises towards the critical point, cp = cp(0 °C) ((1 - Tr0) / (1 - Tr))^0.22,
// which the published saturated-liquid heat capacities of R22, R134a and
// R410A follow within 2 % from -20 to 50 °C. Transport properties of the
// saturated phases are fixed values at 0 °C (liquid viscosity with an
// Arrhenius temperature factor). Superheat and subcooling enter the enthalpy
// balance only.

#include "CoilEngine.h"

#include <string>

namespace qvcoil {

struct Refrigerant {
    int id = 0;
    const char *name = "";
    double tcK = 0, pcBar = 0, omega = 0, molarMass = 0;   // K, bar, -, g/mol
    // saturated phases at 0 °C: viscosities mPa s, conductivities W/m K,
    // specific heats J/kg K
    double muL0 = 0, muV0 = 0, kL0 = 0, kV0 = 0, cpL0 = 0, cpV0 = 0;
    double fFl = 1.0;   // Kandlikar's fluid-surface parameter (1 where not tabulated)
    // The bubble line of a zeotropic blend: its pseudo-critical pressure, bar,
    // and acentric factor (0: the bubble line is the dew line).
    double pcBubbleBar = 0, omegaBubble = 0;
    // Rackett's compressibility of the liquid (0: from the acentric factor).
    double zra = 0;
};
// The refrigerant of a fluid id (5 R22, 4 R134a, 12 R407C, 13 R404A,
// 16 R410A, 15 R507A, 32 R32), or null.
const Refrigerant *FindRefrigerant(int id);

// Saturation (dew-point) pressure, bar (Lee-Kesler), and its inverse, °C.
double RefrigerantSaturationPressure(const Refrigerant &r, double tC);
double RefrigerantSaturationTemperature(const Refrigerant &r, double pBar);
// Bubble-point pressure, bar, at a temperature, and the bubble-point
// temperature at a pressure; the dew line's for a pure fluid.
double RefrigerantBubblePressure(const Refrigerant &r, double tC);
double RefrigerantBubbleTemperature(const Refrigerant &r, double pBar);
// The glide at the pressure of the dew point tDewC: dew less bubble
// temperature, K (0 for a pure fluid).
double RefrigerantGlide(const Refrigerant &r, double tDewC);
// The liquid leaving a condenser at the dew-point temperature tCondC,
// subcooled by subcoolingK below the bubble point at that pressure, °C.
double RefrigerantLiquidTemperature(const Refrigerant &r, double tCondC, double subcoolingK);
// Specific heat of the saturated liquid, J/kg K, and the liquid's enthalpy
// from fromC to toC, J/kg.
double RefrigerantLiquidHeatCapacity(const Refrigerant &r, double tC);
double RefrigerantLiquidEnthalpyChange(const Refrigerant &r, double fromC, double toC);
// Latent heat of evaporation at the pressure of the dew point tC (from the
// bubble-point liquid to the dew-point vapour), J/kg (Pitzer).
double RefrigerantLatentHeat(const Refrigerant &r, double tC);
// The mean refrigerant temperature of the two-phase run of an evaporator at
// the dew point tEvapC entered at quality xIn, °C: tEvapC for a pure fluid.
double RefrigerantMeanEvaporatingTemperature(const Refrigerant &r, double tEvapC, double xIn);
// Saturated liquid (Rackett) and vapour (virial) densities, kg/m³.
double RefrigerantLiquidDensity(const Refrigerant &r, double tC);
double RefrigerantVapourDensity(const Refrigerant &r, double tC);
// Saturated liquid viscosity, Pa s (the 0 °C value with its temperature factor).
double RefrigerantLiquidViscosity(const Refrigerant &r, double tC);
// Vapour quality entering the coil (dew point tEvapC) after throttling
// liquid at tLiquidC: the liquid's enthalpy above the bubble-point liquid of
// the evaporating pressure over the latent heat.
double RefrigerantInletQuality(const Refrigerant &r, double tEvapC, double tLiquidC);
// Enthalpy the refrigerant takes up per kg in the coil, J/kg: from the
// throttled liquid at tLiquidC to vapour superheated by superheatK above the
// dew point tEvapC.
double RefrigerantEnthalpyRise(const Refrigerant &r, double tEvapC, double tLiquidC, double superheatK);

// Kandlikar's two-phase coefficient, W/m² K, at quality x for mass flux g
// (kg/m² s), heat flux q (W/m²), tube bore d (m), horizontal tube.
double KandlikarCoefficient(const Refrigerant &r, double tEvapC, double x, double g, double q, double d);
// Frictional, acceleration and bend pressure drop of a circuit by the
// homogeneous model, Pa: mass flux g, bore d, straight length m, bends.
double HomogeneousPressureDrop(const Refrigerant &r, double tEvapC, double xIn, double g, double d, double length,
                               int bends);

struct DxInput {
    CoilInput air;                 // geometry, rows, face, fin pitch, tube wall, air in, pressure
    int fluid = 16;
    double tEvap = 5.0, tCond = 45.0;
    double subcoolingK = 3.0, superheatK = 5.0;
    double finThicknessMm = 0.0;   // 0: the geometry's; weight and price only
    int circuits = 0;              // 0: chosen
    int distributors = 0;          // refrigerant circuits with their own distributor (0: one)
    int stackedCoils = 1;          // coils of the section over which a capacity request is shared
    double priceFactor = 1.0;
};

struct DxResult {
    bool ok = false;
    int error = 0;
    int rows = 0, circuits = 0, tubesPerRow = 0, distributors = 1;
    double capacityW = 0, sensibleW = 0;                 // one coil
    double tAirOut = 0, rhOut = 0, wIn = 0, wOut = 0, hIn = 0, hOut = 0, airMassKgs = 0;
    double refrigerantKgs = 0, enthalpyRise = 0, xIn = 0;
    double tLiquid = 0, tRefrigerantMean = 0, glideK = 0;   // liquid to the valve, two-phase mean °C, glide K
    double pEvapBar = 0, pCondBar = 0, dpRefKPa = 0, satDropK = 0, vapourVel = 0, hRefrigerant = 0;
    double dpAirPa = 0, dpAirDryPa = 0, condensateKgh = 0;
    double surfaceM2 = 0, faceVel = 0, depthMm = 0, heightMm = 0, weightKg = 0, priceEur = 0;
    double distributorMm = 0, suctionMm = 0;
    bool wet = false;
};

enum : int {
    ErrFluid = 104,          // no such refrigerant
    ErrEvaporating = 105,    // the evaporating temperature outside the range the relations hold in
    ErrBalance = 160,        // the result failed its energy or saturation check
    WarnSatDrop = 2102,      // result given; the saturation drop exceeds the limit with every circuiting
};

// The evaporating temperatures (dew point) the relations hold in, °C.
constexpr double kMinEvaporatingC = -40.0, kMaxEvaporatingC = 25.0;

// Largest saturation temperature drop of a circuiting chosen automatically, K.
double MaxSaturationDrop();

// The coil rated with fixed rows and circuits.
DxResult RateDx(const DxInput &in, int circuits);
// The rows rated from 1 to maxRows, circuits chosen (fewest within the
// saturation drop limit) for what is fixed: mode 0 capacity kcal/h of the
// section at least value, 1 capacity kW, 2 outlet air at most value °C,
// 3 rows = value.
DxResult SolveDx(DxInput in, int mode, double value, int maxRows);
// The designation of a rated coil ("P3012-4R-8C R410A 1000x690 2.5").
std::string DxDesignation(const DxInput &in, const DxResult &r);

} // namespace qvcoil
