#pragma once
// Finned-tube water coil rating: plate fins on staggered round tubes, water
// or a water-glycol mixture inside, moist air outside. Air side by the Wang-Chi-Chang
// correlations for plain plate fins, fin efficiency by Schmidt's sector
// method, water side by Gnielinski (laminar 4.36), overall exchange by
// effectiveness-NTU (counterflow from four rows on, crossflow with both
// fluids unmixed below), the wet (dehumidifying) coil by the enthalpy-based
// effectiveness method of Braun, Klein and Mitchell. A coil whose coldest
// surface lies below the dew point of its air is rated wet (a partly wet coil
// as fully wet), any other dry.
//
// Every entry checks its inputs against the limits below before it computes
// and every result against physics (outlet at most saturated, no dry outlet
// below the dew point, air and water between the inlet temperatures, both
// sides carrying the same heat); a failed check is an error code, never a
// result. Every search has a cap on its work and ends with an error there.

#include <string>

namespace qvcoil {

// One catalogue geometry: tube outer diameter, transverse (height) and
// longitudinal (depth) tube pitches, tube wall, fin thickness, all in mm.
struct Geometry {
    int code = 0;
    const char *name = "";
    double tubeOd = 0.0, st = 0.0, sl = 0.0, wall = 0.0, fin = 0.0;
};
// The geometry of a code, or null when the coil has no such geometry.
const Geometry *FindGeometry(int code);

// The limits of a calculation; an input outside them is refused (ErrInput).
namespace limits {
constexpr double kAirMin = -40.0, kAirMax = 60.0;        // inlet air, °C
constexpr double kWaterMin = -20.0, kWaterMax = 100.0;   // water, °C
constexpr double kPressureMin = 50000.0, kPressureMax = 120000.0;   // Pa
constexpr int kMaxRows = 12;
constexpr double kMinDimensionMm = 100.0, kMaxDimensionMm = 6000.0;   // finned length and height
constexpr double kMinFinPitchMm = 1.0, kMaxFinPitchMm = 12.0;
constexpr double kMaxTubeWallMm = 3.0;                   // 0: the geometry's wall
constexpr double kMaxFaceVelocity = 10.0;                // m/s
constexpr double kMaxWaterDpKPa = 10000.0;
constexpr double kMinWaterKgs = 1e-4;                     // least water flow a coil is solved for
constexpr double kMaxWaterKgs = 500.0;                   // most water flow
} // namespace limits

struct CoilInput {
    int geometry = 1;
    int rows = 4;
    double widthMm = 1000.0;     // finned length
    double heightMm = 600.0;     // finned height
    double finPitchMm = 2.5;
    double tubeWallMm = 0.0;     // 0: the geometry's
    double airFlowM3h = 5000.0;  // at the inlet state
    double tAirIn = 27.0;        // °C
    double rhIn = 50.0;          // %
    double pressurePa = 101325.0;
    double tWaterIn = 7.0, tWaterOut = 12.0;
    double maxWaterDpKPa = 50.0; // circuiting limit
    int circuits = 0;            // 0: chosen to meet the limit
    int liquid = 0;              // a Liquid: water or a water-glycol mixture
    double glycolPct = 0.0;      // glycol share of a mixture, % by mass (0-50)
    // With the circuits given: a water flow that meets the asked temperature
    // change only in laminar flow is refused (ErrLaminar), the turbulent
    // one taken where there is one (a circuiting being chosen).
    bool turbulentOnly = false;
};

struct CoilResult {
    bool ok = false;
    int error = 0;               // 0 none; see the codes below
    int rows = 0, circuits = 0, tubesPerRow = 0;
    double capacityW = 0.0;      // magnitude
    double sensibleW = 0.0;      // magnitude
    double tAirOut = 0.0, rhOut = 0.0, wIn = 0.0, wOut = 0.0;
    double hIn = 0.0, hOut = 0.0;          // J/kg dry air
    double airMassKgs = 0.0;               // dry air
    double waterKgs = 0.0, waterLh = 0.0, waterVel = 0.0, tWaterOut = 0.0;
    double dpAirPa = 0.0, dpAirDryPa = 0.0, dpWaterKPa = 0.0;
    double condensateKgh = 0.0;
    double surfaceM2 = 0.0, faceVel = 0.0, depthMm = 0.0, weightKg = 0.0;
    double hAir = 0.0, hWater = 0.0, finEfficiency = 0.0;
    double waterRe = 0.0;        // the water's Reynolds number in the tubes
    bool wet = false;
    int ratings = 0;             // ratings the calculation ran (its work)
};

// Error codes of a calculation.
enum : int {
    ErrNone = 0,
    ErrGeometry = 101,       // unknown geometry or empty face
    ErrInput = 102,          // temperatures or flows out of range
    ErrGlycol = 103,         // glycol mixtures are not modelled
    ErrNoWaterFlow = 150,    // no water flow reaches the asked outlet temperature
    ErrNoRows = 151,         // no row count up to the limit meets the request
    ErrPhysics = 152,        // the rating breaks a physical bound: no result
    ErrNoConvergence = 153,  // a search reached its cap without converging
    ErrLaminar = 154,        // only a laminar water flow (Re < 2300) gives the asked temperature change
    WarnWaterDp = 2101,      // result given; water pressure drop above the limit with every circuiting
};

// The liquids inside the tubes.
enum Liquid : int { LiquidWater = 0, LiquidEthyleneGlycol = 1, LiquidPropyleneGlycol = 2 };
struct LiquidProperties {
    double rho = 0, cp = 0, mu = 0, k = 0;   // kg/m³, J/kg K, Pa s, W/m K
};
// Water from 0 to 100 °C; water-ethylene and water-propylene glycol from 0 to
// 50 % by mass, from their freezing point to 100 °C: density, specific heat,
// viscosity and conductivity fitted to published property tables (within
// about 2 % for density and heat capacity, 10 % for viscosity). A share of 0
// is water.
LiquidProperties LiquidProps(int liquid, double glycolPct, double t);
// Freezing point of the liquid, °C (0 for water).
double FreezingPoint(int liquid, double glycolPct);
constexpr double kMaxGlycolPct = 50.0;

// Psychrometrics (101325 Pa unless given), SI units, enthalpy J/kg dry air;
// saturation over liquid water (Hyland and Wexler), also below 0 °C.
double SaturationPressure(double t);
double HumidityRatio(double t, double rh, double p);
double RelHumidity(double t, double w, double p);
double Enthalpy(double t, double w);
// Temperature of saturated air of enthalpy h (Newton on the saturation line,
// bounded to -40..99 °C).
double SaturationTemperatureFromEnthalpy(double h, double p);
// Dew point of air of humidity ratio w (Newton on the saturation pressure).
double DewPoint(double w, double p);

// Effectiveness of a counterflow and of a crossflow (both unmixed) exchanger.
double EffectivenessCounterflow(double ntu, double cr);
double EffectivenessCrossflowUnmixed(double ntu, double cr);
// Efficiency of a plate fin around a tube of outer (collar) radius r, m,
// with fin parameter m (1/m) and tube pitches st, sl (m): Schmidt's method.
double SchmidtFinEfficiency(double m, double r, double st, double sl);
// Gnielinski's Nusselt number for a smooth tube (4.36 for laminar flow,
// interpolated between Re 2300 and 10^4).
double NusseltTube(double re, double pr);

// ErrNone when the inputs are finite and within the limits, else ErrGeometry
// (unknown geometry, no tube in the height, fins too dense for their
// thickness) or ErrInput.
int CheckInput(const CoilInput &in);
// ErrNone when a rated coil obeys physics, else ErrPhysics: every number
// finite, outlet air at most saturated and not dried above its inlet, a dry
// outlet not below the inlet dew point, air and water outlets between the
// inlet temperatures, air side (mass flow x enthalpy change) and water side
// (mass flow x cp x temperature change) equal to the capacity within 1 %.
int CheckResult(const CoilInput &in, const CoilResult &r);

// The coil rated at a given water mass flow (kg/s) and circuiting.
CoilResult Rate(const CoilInput &in, double waterKgs, int circuits);
// The water flow that gives the asked water outlet temperature (Brent's
// method between the physical bounds of the flow), with the fewest circuits
// that keep the water pressure drop within the limit (a bisection over the
// circuit counts: the drop falls as the circuits grow). All searches are
// bounded; failure gives ok false and an error code.
CoilResult Solve(const CoilInput &in);
// Rows chosen from 1 to maxRows (at most limits::kMaxRows) for what is fixed
// on the air side: mode 0
// capacity kcal/h at least value, 1 capacity kW at least value, 2 outlet air
// temperature reached (cooling at most, heating at least), 3 rows = value.
CoilResult SolveRows(CoilInput in, int mode, double value, int maxRows);

// The designation of a rated coil ("P60-4R-12C 1000x600 2.5").
std::string Designation(const CoilInput &in, const CoilResult &r);

} // namespace qvcoil

namespace qvcoil {

// The air side of a coil face for the rating of other fluids than water: the
// surfaces of the geometry at the given rows, the inlet air and the dry
// air-side coefficient (Wang-Chi-Chang) at a film temperature.
struct AirSide {
    bool ok = false;
    int tubesPerRow = 0, tubes = 0;
    double width = 0, height = 0, depth = 0;            // m
    double dc = 0, di = 0, st = 0, sl = 0, fp = 0, tf = 0, wall = 0;   // m
    double aFace = 0, aMin = 0, aFin = 0, aOut = 0, aIn = 0, sigma = 0;  // m²
    double airMassKgs = 0;      // dry air
    double wIn = 0, hIn = 0;    // kg/kg, J/kg dry air
    double rhoIn = 0, cpMoist = 0, gMax = 0;
    double hO = 0;              // W/m² K
    double fanning = 0;         // Wang f factor
};
AirSide AirSideOf(const CoilInput &in, double tFilm);
// The air pressure drop of a dry face (Kays-London core equation), Pa.
double DryAirPressureDrop(const AirSide &a, double tOut, double wOut, double pressurePa);
// Thermal conductivities of the fin and tube metals, W/m K.
double FinConductivity();
double TubeConductivity();

} // namespace qvcoil
