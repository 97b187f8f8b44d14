#pragma once
// Condensing (heating) rating of the plate-fin coils of the coil library:
// steam or a refrigerant vapour condensing in the tubes heats the air. The air
// side is that of the water coils (Wang-Chi-Chang, Schmidt fins; a heating
// coil stays dry); the condensing fluid is a stream at its saturation
// temperature (C* = 0, eps = 1 - exp(-NTU)). In-tube condensation by Shah's
// correlation (1979), mean over the quality from saturated vapour to
// saturated liquid; a refrigerant's desuperheating and subcooling ends by
// the single-phase coefficients of its vapour and liquid (Gnielinski), and
// both enter the enthalpy balance only. The fluid's pressure drop by the
// homogeneous two-phase model, turned into a saturation temperature drop.
//
// Steam from the IAPWS Industrial Formulation 1997: saturation pressure and
// temperature by the region-4 equations, the saturated liquid by the region-1
// and the saturated vapour by the region-2 Gibbs equations (latent heat,
// densities, liquid specific heat); transport properties of water and steam
// by simple fits. The condensate leaves saturated. Refrigerants by the
// corresponding-states properties of the evaporator rating.

#include "CoilEngine.h"

#include <string>

namespace qvcoil {

// ---- IAPWS-IF97 ------------------------------------------------------------------
// Saturation pressure (region 4), MPa, of a temperature in K (273.15 to 647.096).
double If97SaturationPressure(double tK);
// Saturation temperature (region 4), K, of a pressure in MPa (611.213 Pa to 22.064 MPa).
double If97SaturationTemperature(double pMPa);
// Specific enthalpy (kJ/kg), volume (m³/kg) and isobaric heat (kJ/kg K) of
// region 1 (liquid) and region 2 (vapour) at p (MPa) and T (K).
double If97Region1Enthalpy(double pMPa, double tK);
double If97Region1Volume(double pMPa, double tK);
double If97Region1Cp(double pMPa, double tK);
double If97Region2Enthalpy(double pMPa, double tK);
double If97Region2Volume(double pMPa, double tK);

// Steam in °C and bar: saturation both ways and the latent heat, J/kg.
double SteamSaturationPressure(double tC);
double SteamSaturationTemperature(double pBar);
double SteamLatentHeat(double tC);

// The fluid id of steam on the coil pages.
constexpr int kSteam = 9;

// The saturated phases of a condensing fluid at its condensing temperature.
struct CondensingFluid {
    bool ok = false;
    int id = 0;
    const char *name = "";
    double tSat = 0, pBar = 0, pCritBar = 0;            // °C, bar
    double hfg = 0;                                      // J/kg
    double rhoL = 0, rhoV = 0, muL = 0, muV = 0;          // kg/m³, Pa s
    double kL = 0, kV = 0, cpL = 0, cpV = 0;              // W/m K, J/kg K
    // A zeotropic blend condenses from its dew point tSat down to its
    // bubble point tSat - glideK; 0 for steam and the pure fluids.
    double glideK = 0;
};
// Steam (9) or a refrigerant of the evaporator rating (5, 4, 12, 13, 16, 15)
// at tC; ok false for another fluid or a temperature outside its range.
CondensingFluid CondensingFluidAt(int fluid, double tC);

// Shah's in-tube condensation coefficient, W/m² K, at quality x for mass
// flux g (kg/m² s) in a tube of bore d (m).
double ShahCoefficient(const CondensingFluid &f, double x, double g, double d);
// The mean of Shah's coefficient over the quality from 1 to 0.
double ShahMeanCoefficient(const CondensingFluid &f, double g, double d);

struct CondInput {
    CoilInput air;                 // geometry, rows, face, fin pitch, tube wall, air in, pressure
    int fluid = kSteam;
    double tCond = 120.0;          // °C
    double superheatK = 0.0, subcoolingK = 0.0;
    double finThicknessMm = 0.0;   // 0: the geometry's; weight and price only
    int circuits = 0;              // 0: chosen
    int stackedCoils = 1;          // coils of the section over which a capacity request is shared
    double priceFactor = 1.0;
    double tubeConductivity = 0.0; // W/m K; 0: copper
};

struct CondResult {
    bool ok = false;
    int error = 0;
    int rows = 0, circuits = 0, tubesPerRow = 0;
    double capacityW = 0;                                  // one coil
    double tAirOut = 0, rhOut = 0, wIn = 0, hIn = 0, hOut = 0, airMassKgs = 0, cAir = 0;
    double fluidKgs = 0, enthalpyDrop = 0, pCondBar = 0, tCond = 0;
    double dpFluidKPa = 0, satDropK = 0, vapourVel = 0, hFluid = 0;
    double dpAirPa = 0;
    double surfaceM2 = 0, faceVel = 0, depthMm = 0, heightMm = 0, weightKg = 0, priceEur = 0;
    double inletBoreMm = 0, outletBoreMm = 0;
    const char *inlet = "", *outlet = "";
};

enum : int {
    ErrCondFluid = 104,      // no such condensing fluid
    ErrCondBalance = 160,    // the result failed its energy or saturation check
    WarnCondSatDrop = 2102,  // result given; the saturation drop exceeds the limit with every circuiting
};

// The enthalpy the fluid gives up per kg in the coil, J/kg: from vapour
// superheated by superheatK to liquid subcooled by subcoolingK.
double CondensingEnthalpyDrop(const CondensingFluid &f, double superheatK, double subcoolingK);

// The coil rated with fixed rows and circuits.
CondResult RateCond(const CondInput &in, int circuits);
// The rows rated from 1 to maxRows, circuits chosen (fewest within the
// saturation drop limit) for what is fixed: mode 0 capacity kcal/h of the
// section at least value, 1 capacity kW, 2 outlet air at least value °C,
// 3 rows = value.
CondResult SolveCond(CondInput in, int mode, double value, int maxRows);
// The designation of a rated coil ("P60-2R-11C AC 950x690 2.5"; steam is
// marked "AC", a refrigerant by its name).
std::string CondDesignation(const CondInput &in, const CondResult &r);

} // namespace qvcoil
