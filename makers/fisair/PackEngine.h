#pragma once
// The evaporative pack engine of the pack maker's program (stand-in): a
// wetted cellulose pack as a heat and mass exchanger. The saturation
// efficiency is e = 1 - exp(-NTU) with NTU = h A / (m cp), the heat transfer
// coefficient from the Dowdy-Karabash correlation
// Nu = 0.10 (le/L)^0.12 Re^0.8 Pr^(1/3) (le = volume / wetted surface, L the
// pack depth); the outlet lies on the inlet's enthalpy line,
// t_out = t_in - e (t_in - t_wb). Pressure drop by a power law of the face
// velocity; water, weight and price from the catalogue.

#include <map>
#include <string>

namespace fisair {

// One pack depth of the catalogue.
struct PackRow {
    int depth = 0;              // mm
    double surface = 0.0;       // wetted surface per volume, m2/m3
    double dpCoeff = 0.0;       // Pa at 1 m/s
    double dpExponent = 0.0;
    double priceBase = 0.0;     // euro per pack
    double pricePerM2 = 0.0;    // euro per m2 of face
    double weightPerM2 = 0.0;   // wet kg per m2 of face
    double eliminatorPerM2 = 0.0; // euro per m2 of face
    double eliminatorDp = 0.0;  // Pa at 2.5 m/s
};

using Catalogue = std::map<int, PackRow>;

// Reads the catalogue; false when it cannot be read or holds no row.
bool ReadCatalogue(const std::string &path, Catalogue &out);

struct Input {
    std::string model;
    int depth = 0;              // mm
    int branchWidth = 0, branchHeight = 0; // mm
    bool eliminator = false;    // asked for
    double altitude = 0.0;      // m
    double tempIn = 0.0, rhIn = 0.0; // degC, %
    double airFlow = 0.0;       // m3/h
};

struct Result {
    int errorCode = 0;
    std::string productCode;
    int packWidth = 0, packHeight = 0; // cassettes, mm
    int externalWidth = 0, externalHeight = 0, externalLength = 0;
    double faceVelocity = 0.0;  // m/s
    double ntu = 0.0;
    double efficiency = 0.0;    // fraction
    double tempWetBulb = 0.0;
    double tempOut = 0.0, rhOut = 0.0;
    double xIn = 0.0, xOut = 0.0; // kg/kg
    double enthalpy = 0.0;      // kJ/kg dry air
    double dryAirFlow = 0.0;    // kg/s
    double evaporated = 0.0, bleedOff = 0.0, totalWater = 0.0; // l/min
    double packDrop = 0.0, eliminatorDrop = 0.0; // Pa
    bool eliminator = false;
    double weight = 0.0;        // kg
    double packPrice = 0.0, totalPrice = 0.0; // euro
    double pumpPower = 0.0;     // kW
    double surface = 0.0;       // face, m2
};

// Error codes: 101 no air flow, 102 face velocity over 4.5 m/s, 103 the pack
// does not fit the branch, 104 a pack depth the catalogue lacks, 105 inlet
// air out of range, 201 no catalogue, 202 an unknown model, 205 an unknown
// command, 303 an unreadable input file.
Result Calculate(const Input &in, const Catalogue &catalogue);

// Moist air at a total pressure (Pa).
double BarometricPressure(double altitude);
double SaturationPressure(double t);
double HumidityRatio(double t, double rh, double p);
double Enthalpy(double t, double x);
double WetBulb(double t, double rh, double p);

} // namespace fisair
