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
// factor (the blends by their pseudo-critical values, glide neglected), latent
// heat by Pitzer's correlation, saturated liquid density by Rackett, vapour
// density by the Pitzer-Abbott second virial coefficient. Transport properties
// of the saturated phases are fixed values at 0 °C (liquid viscosity with an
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
};
// The refrigerant of a fluid id (5 R22, 4 R134a, 12 R407C, 13 R404A,
// 16 R410A, 15 R507A), or null.
const Refrigerant *FindRefrigerant(int id);

// Saturation pressure, bar (Lee-Kesler), and its inverse, °C.
double RefrigerantSaturationPressure(const Refrigerant &r, double tC);
double RefrigerantSaturationTemperature(const Refrigerant &r, double pBar);
// Latent heat of evaporation, J/kg (Pitzer).
double RefrigerantLatentHeat(const Refrigerant &r, double tC);
// Saturated liquid (Rackett) and vapour (virial) densities, kg/m³.
double RefrigerantLiquidDensity(const Refrigerant &r, double tC);
double RefrigerantVapourDensity(const Refrigerant &r, double tC);
// Saturated liquid viscosity, Pa s (the 0 °C value with its temperature factor).
double RefrigerantLiquidViscosity(const Refrigerant &r, double tC);
// Vapour quality entering the coil after throttling liquid at tLiquidC.
double RefrigerantInletQuality(const Refrigerant &r, double tEvapC, double tLiquidC);
// Enthalpy the refrigerant takes up per kg in the coil, J/kg: from the
// throttled liquid at tLiquidC to vapour superheated by superheatK.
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
    double pEvapBar = 0, pCondBar = 0, dpRefKPa = 0, satDropK = 0, vapourVel = 0, hRefrigerant = 0;
    double dpAirPa = 0, dpAirDryPa = 0, condensateKgh = 0;
    double surfaceM2 = 0, faceVel = 0, depthMm = 0, heightMm = 0, weightKg = 0, priceEur = 0;
    double distributorMm = 0, suctionMm = 0;
    bool wet = false;
};

enum : int {
    ErrFluid = 104,          // no such refrigerant
    ErrBalance = 160,        // the result failed its energy or saturation check
    WarnSatDrop = 2102,      // result given; the saturation drop exceeds the limit with every circuiting
};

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
