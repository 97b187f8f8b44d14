#pragma once
// The fan engine behind the fan makers' libraries: every catalogue model
// belongs to an impeller family whose dimensionless characteristics (the
// pressure coefficient psi and the efficiency eta over the flow coefficient
// phi) are fixed here; a model of wheel diameter D at speed n gives
//   u = pi D n / 60, phi = Q / (pi D^2 / 4 u), p_t = psi(phi) rho u^2 / 2,
// so that its curves follow the fan affinity laws (Q ~ n D^3, p ~ rho n^2 D^2,
// P ~ rho n^3 D^5). The speed for a duty point is found by bisection; the
// sound power by the specific-sound-power method
//   L_W = K_W + 10 log10(Q / 1 m3/s) + 20 log10(p_t / 1 Pa)
// with an octave spectrum of the family.

#include <string>
#include <vector>

namespace fanengine {

enum class Family { ForwardHoused = 0, BackwardHoused = 1, Airfoil = 2, Plug = 3, EcPlug = 4 };

struct FamilyData {
    double phiMin, phiMax;          // flow-coefficient range of the catalogue curves
    double psi0, psi1, psi2;        // psi(phi) = psi0 + psi1 phi + psi2 phi^2
    double etaMax, phiOpt, width;   // eta(phi) = etaMax (1 - ((phi - phiOpt) / width)^2)
    double specificSound;           // K_W, dB
    double spectrum[8];             // octave shape 63 Hz .. 8 kHz, dB relative
};
const FamilyData &DataOf(Family f);

struct Model {
    std::string name;       // model name as the maker writes it
    std::string series;     // series the maker's selection asks for
    std::string code;       // article or order code (empty: the name)
    Family family = Family::BackwardHoused;
    double diameter = 0;    // wheel diameter, mm
    double maxSpeed = 0;    // rpm
    double motorKw = 0;     // largest (or own) motor, kW
    double outletArea = 0;  // m2 (0: no outlet velocity pressure counted)
    double width = 0;       // housing or plate width, mm
    double height = 0;      // housing height, mm
    double length = 0;      // housing length, mm
    double voltage = 400;   // supply voltage, V (own motors)
    int phases = 3;
};

struct Point {
    bool ok = false;
    double flow = 0;            // m3/h
    double speed = 0;           // rpm
    double phi = 0, psi = 0;
    double pTotal = 0, pStatic = 0, pDynamic = 0; // Pa
    double efficiency = 0;      // fraction
    double shaftKw = 0;         // kW
    double outletVelocity = 0;  // m/s
    double soundOutlet = 0;     // L_W, dB
    double soundInlet = 0;
    double soundOutletA = 0;    // dB(A)
    double soundInletA = 0;
    double bandsOutlet[8] = {}; // dB
    double bandsInlet[8] = {};
};

// Air density (kg/m3) at a temperature (C) and altitude (m), dry air.
double AirDensity(double temperatureC, double altitudeM);

// Reads a catalogue file of <fan .../> elements; false with a reason.
bool LoadCatalogue(const std::string &path, std::vector<Model> &models, std::string *error = nullptr);

// The model at a flow (m3/h) and speed (rpm); ok false outside the family's range.
Point AtSpeed(const Model &m, double flowM3h, double speed, double rho);
// The speed at which the model delivers the flow against the static
// pressure; ok false when the duty point lies outside its curves or speed.
Point Select(const Model &m, double flowM3h, double staticPa, double rho);
// Points of the model's curve at one speed over the family's range.
std::vector<Point> Curve(const Model &m, double speed, double rho, int points);

// Fills the sound of a point from its airflow (m3/h) and total pressure (Pa)
// by the family's specific sound power and spectrum.
void SoundOf(Family family, double flowM3h, double pTotal, Point &p);
// The value of an attribute name="..." of one catalogue line (entities
// resolved); empty when absent.
std::string Attribute(const std::string &line, const char *name);

// An induction motor on an inverter (constant flux): `poles` poles, rated
// `ratedKw` at `ratedSpeed` rpm on `ratedHz`. Its slip grows with the torque
// in proportion to the rated slip, the synchronous speed less the rated one.
struct Motor {
    int poles = 4;
    double ratedHz = 50, ratedSpeed = 0, ratedKw = 0;
};
// The supply frequency (Hz) at which the motor turns at `speed` rpm giving
// `shaftKw`: (speed + rated slip x torque / rated torque) x poles / 120;
// 0 for a motor or duty that gives none.
double InverterFrequency(const Motor &motor, double speed, double shaftKw);
// The highest frequency of a duty along its system curve (the pressure as
// the square of the flow, the power as the cube of the speed): the speed at
// which the motor reaches its rated power, or `topSpeed` when that comes
// first; 0 as above.
double MaximumFrequency(const Motor &motor, double speed, double shaftKw, double topSpeed);

// The folder of the shared object that holds the address (links resolved).
std::string FolderOf(const void *address);
// Writes a text into a fixed field, cut and zero-filled.
void PutText(char *field, int size, const std::string &text);

} // namespace fanengine
