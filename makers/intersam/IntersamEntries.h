#pragma once
// The entries of INTERSAM's two water-coil libraries ("calculoaguacaliente"
// for heating coils, "calculoaguafria" for the others). Both export the same
// names; the page calls them in a fixed order: the request and the air
// first (the duty follows from them), then the water, the geometry, the
// face, the rows and the circuits, and reads the answers.
//
// Units: capacities kcal/h, temperatures °C, humidities %, air flow m³/h,
// water flows l/h, the flow for velocities m³/h, velocities m/s, pressure
// drops in metres (water side) and millimetres (air side) of water column,
// surfaces m², header sizes inches.

namespace intersam {

// Entry names, in the page's call order.
constexpr const char *kStart = "IS_Start";                     // ()
constexpr const char *kMode = "IS_Mode";                       // (int) 4 hot / 3 cold: capacity asked; 1 outlet air asked
constexpr const char *kRequiredCapacity = "IS_RequiredCapacity";   // (double kW, int 1 hot / 2 cold)
constexpr const char *kRequired = "IS_Required";               // (double outlet air °C)
constexpr const char *kOutletHumidity = "IS_OutletHumidity";   // (double %), cold only
constexpr const char *kAirFlow = "IS_AirFlow";                 // (double m³/h, int 1)
constexpr const char *kInletTemperature = "IS_InletTemperature";   // (double)
constexpr const char *kInletHumidity = "IS_InletHumidity";     // (double %), cold only
constexpr const char *kCapacity = "IS_Capacity";               // (int 1|2, double *)
constexpr const char *kSecondCapacity = "IS_SecondCapacity";   // (int, double *)
constexpr const char *kOutletTemperature = "IS_OutletTemperature";   // (double *)
constexpr const char *kLiquidInlet = "IS_LiquidInlet";         // (double)
constexpr const char *kLiquidOutlet = "IS_LiquidOutlet";       // (double)
constexpr const char *kLiquidFlow = "IS_LiquidFlow";           // (int 1 l/h | 2 m³/h, double *)
constexpr const char *kScratch = "IS_Scratch";                 // (double *)
constexpr const char *kOption = "IS_Option";                   // (int)
constexpr const char *kGeometry = "IS_Geometry";               // (int) 2 the 5/8-inch, 1 the 1/2-inch
constexpr const char *kFinPitch = "IS_FinPitch";               // (int) 1 2.1 mm, 2 2.5 mm, 3 3.2 mm
constexpr const char *kTubesPerRow = "IS_TubesPerRow";         // (int)
constexpr const char *kLength = "IS_Length";                   // (int mm)
constexpr const char *kAirVelocity = "IS_AirVelocity";         // (double *)
constexpr const char *kScratchInt = "IS_ScratchInt";           // (int *)
constexpr const char *kScratchA = "IS_ScratchA";               // (double *)
constexpr const char *kScratchB = "IS_ScratchB";               // (double *)
constexpr const char *kRowsNeeded = "IS_RowsNeeded";           // (int k 0-2, double *) rows the duty needs at pitch k
constexpr const char *kScratchC = "IS_ScratchC";               // (double *)
constexpr const char *kHeaderSize = "IS_HeaderSize";           // (double *)
constexpr const char *kRows = "IS_Rows";                       // (int)
constexpr const char *kCircuitOption = "IS_CircuitOption";     // (int i, int *n) 0 while option i exists
constexpr const char *kCircuits = "IS_Circuits";               // (int)
constexpr const char *kLiquidVelocity = "IS_LiquidVelocity";   // (double)
constexpr const char *kLiquidDrop = "IS_LiquidDrop";           // (double *) m of water
constexpr const char *kSurfaceA = "IS_SurfaceA";               // (double *)
constexpr const char *kSurfaceB = "IS_SurfaceB";               // (double *)
constexpr const char *kLiquidVelocityOut = "IS_LiquidVelocityOut";   // (double *)
constexpr const char *kAirDrop = "IS_AirDrop";                 // (double *) mm of water
constexpr const char *kFinPitchResult = "IS_FinPitchResult";   // (int k, double *)

using VoidFn = void (*)();
using IntFn = void (*)(int);
using DoubleFn = void (*)(double);
using DoubleIntFn = void (*)(double, int);
using IntDoublePtrFn = void (*)(int, double *);
using DoublePtrFn = void (*)(double *);
using IntPtrFn = void (*)(int *);
using OptionFn = int (*)(int, int *);

} // namespace intersam
