#pragma once
// The rotary heat-recovery wheel engine behind the wheel makers' libraries.
//
// A wheel is a rotating matrix of thin foils (a flat and a sinusoidally
// corrugated foil wound together) whose axial channels carry the outdoor air
// through one half of the face and the exhaust air through the other. The
// rating treats it as a counter-flow regenerator:
//   - the laminar channel flow of the sine duct (fully developed Nusselt
//     number and friction factor of the Shah-London sine-duct solutions, by
//     their polynomial fits in the height-to-pitch ratio), a thermal entry
//     enhancement by the Graetz number and Shah's apparent friction of the
//     developing flow, with entry and exit losses at the face;
//   - the overall NTU of the two half-faces in series and the counter-flow
//     effectiveness, corrected for the finite rotation speed by Kays and
//     London: eps = eps_cf(NTU, C*) (1 - 1 / (9 Cr*^1.93));
//   - moisture: a sorption or enthalpy rotor moves moisture by a latent
//     effectiveness (a fixed share of the sensible one); an aluminium rotor
//     moves moisture only by condensation. Any rotor's warm stream leaves
//     saturated at its outlet temperature when it would leave supersaturated;
//     on a condensation rotor the condensate evaporates into the cold stream
//     up to its saturation, and the rest drains. The heat the water leaves in
//     the matrix warms both outlets alike; the warming, which condenses less
//     and evaporates more, is settled by bisection on a bracket that holds it.
// Saturation is the program's own line (calc/WaterSaturation.h, over water
// also below 0 C), so that air the engine leaves saturated reads 100 % on
// the wheel page. Every result is checked against physics: both outlets
// between the inlets, the two streams' duties in balance (with the drained
// water's enthalpy), humidities within saturation.
//
// Units: temperatures degrees C, humidity ratios kg/kg, flows m3/h, pressures
// Pa, lengths mm, powers W.

#include <string>
#include <vector>

namespace wheel {

// The matrix of a rotor.
enum class Matrix {
    Aluminium,  // condensation rotor
    Coated,     // epoxy-coated aluminium: a condensation rotor too
    Enthalpy,   // hygroscopic coating: moisture by sorption, no condensation
    Sorption    // molecular-sieve sorption rotor
};

bool Condenses(Matrix m);
// Latent effectiveness as a share of the sensible one (0 for the
// condensation rotors, whose moisture moves only by condensation).
double LatentShare(Matrix m);

// One wheel size of the catalogue.
struct Rotor {
    int size = 0;        // casing side, mm (the wheel's nominal size)
    int diameter = 0;    // rotor diameter, mm
    int depth = 200;     // matrix depth in the air direction, mm
    int hub = 0;         // hub diameter, mm
    int casingWidth = 0; // casing width across the air, mm
    double casingWeight = 0;  // casing, drive and seals, kg
    double basePrice = 0;     // casing, drive and seals, euro
};

// The foils and channel shape shared by the catalogue.
struct Foil {
    double thickness = 0.07;     // mm
    double density = 2700;       // kg/m3
    double specificHeat = 900;   // J/(kg K)
    double pitchRatio = 2.0;     // corrugation wavelength / wave height
    double frameShare = 0.05;    // face share lost to spokes and seals
};

// One maker family of the catalogue.
struct Family {
    int code = 0;                 // family number of the selection input
    std::string maker;            // HEATEX, KLINGENBURG, HOVAL, RECUPERATOR
    std::string prefix;           // model prefix
    double priceFactor = 1.0;
    std::vector<double> waves;    // wave heights offered when none is asked, mm
};

struct Catalogue {
    Foil foil;
    std::vector<Rotor> rotors;    // ascending size
    std::vector<Family> families;
    std::vector<double> waves;    // every wave height the catalogue makes, mm
    std::vector<double> matrixPrices; // the matrix of each rotor, plain aluminium of the 1.9 mm wave, euro
    double matrixFactors[4] = {1.0, 1.18, 1.35, 1.6};
    double wavePriceExponent = 0.5;
    // The price of a matrix kind relative to plain aluminium, and of a wave
    // height relative to the standard 1.9 mm (finer waves take more foil).
    double MatrixFactor(Matrix m) const;
    double WaveFactor(double wave) const;
    // The list price of a wheel of a family, euro.
    double Price(const Rotor &r, const Family &f, Matrix m, double wave) const;
    const Family *FindFamily(int code) const;
    // The rotor of that diameter, else of that size; null when none.
    const Rotor *FindRotor(int diameterOrSize) const;
    bool empty() const { return rotors.empty() || families.empty(); }
};

// Reads the catalogue file; false (with the reason) when it is missing or not valid.
bool LoadCatalogue(const std::string &path, Catalogue &out, std::string &error);

// The air of one stream entering the wheel.
struct Stream {
    double flow = 0;  // m3/h
    double t = 0;     // degrees C
    double x = 0;     // kg/kg
};

// How the flows are given: as volumes at the inlet density, or as normal
// volumes (0 degrees C, 101325 Pa, dry air).
enum class FlowBasis { Inlet, Normal };

struct Duty {
    Stream outdoor;            // enters the supply half
    Stream exhaust;            // enters the exhaust half
    double pressure = 101325;  // Pa
    FlowBasis basis = FlowBasis::Inlet;
};

struct WheelSetup {
    Rotor rotor;
    Matrix matrix = Matrix::Aluminium;
    double waveHeight = 1.9;   // mm
    double speed = 10;         // rpm
};

// One side of a rated wheel.
struct Side {
    double outT = 0, outX = 0;  // leaving air
    double massFlow = 0;        // kg/s of dry air
    double faceVelocity = 0;    // m/s, at the inlet density
    double channelVelocity = 0; // m/s
    double reynolds = 0;
    double pressureDrop = 0;    // Pa
    double hA = 0;              // W/K
    double duty = 0;            // total heat gained (+) or given (-), W
};

struct Rating {
    bool ok = false;
    std::string error;
    Side supply, exhaust;
    double ntu = 0, cStar = 0, crStar = 0;
    double effectiveness = 0;        // sensible, on C_min
    double temperatureEfficiency = 0; // supply side, %
    double humidityEfficiency = 0;    // supply side, %
    double condensate = 0;            // drained, kg/h
    double heatShift = 0;             // both outlets' warming by the water's heat in the matrix, K
    double matrixMass = 0;            // kg
    bool frostRisk = false;
};

// Counter-flow effectiveness.
double CounterFlowEffectiveness(double ntu, double cStar);
// The rotary regenerator: the counter-flow effectiveness with the Kays-London
// rotation correction (0 when the rotation cannot store the heat at all).
double RotaryEffectiveness(double ntu, double cStar, double crStar);
// Sine-duct fits: fully developed Nusselt number (constant wall temperature)
// and Fanning friction factor times Reynolds number, by height / pitch.
double SineDuctNusselt(double alpha);
double SineDuctFRe(double alpha);

// The channel geometry of a wave height.
struct Channel {
    double area = 0;        // flow area of one channel, m2
    double perimeter = 0;   // m
    double hydraulic = 0;   // m
    double porosity = 0;    // open share of the face
    double density = 0;     // heat-transfer surface per matrix volume, m2/m3
    double alpha = 0;       // height / pitch
};
Channel ChannelOf(double waveHeight, const Foil &foil);

// The reason a duty cannot be rated (empty when it can): every value finite
// and in range, the inlets within saturation.
std::string CheckDuty(const Duty &d);
// Rates a wheel; the duty and setup are checked first (finite, in range).
Rating Rate(const Catalogue &c, const WheelSetup &w, const Duty &d);

// Moist-air helpers of the engine on the program's saturation line (kg/kg, Pa).
double HumidityRatioOf(double t, double rh, double p);
double RelativeHumidityOf(double t, double x, double p);

} // namespace wheel
