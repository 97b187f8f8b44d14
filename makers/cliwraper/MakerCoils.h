#pragma once
// What the four makers of the library share: their records mapped onto the
// coil engine of the coil library (water coils by the water rating,
// evaporators by the direct-expansion rating, steam and refrigerant
// condensers by the condensing rating), the answer of a section of one or
// more stacked coils, the price of a coil, header sizes and the record
// writers.

#include "CoilLibrary.h"

#include <string>
#include <vector>

namespace cliw {

// A value the record leaves out (TPS-IMP fills its record with it).
constexpr double kNotGiven = -999.0;
inline bool given(double v) { return v != kNotGiven; }

// The finned face of one coil.
struct Face {
    int geometry = 1;        // engine geometry code
    double widthMm = 0.0;    // finned length
    double heightMm = 0.0;   // finned height of one coil
    double pitchMm = 2.5;
    double tubeWallMm = 0.0; // 0: the geometry's
    double finMm = 0.0;      // 0: the geometry's
};

// The air entering one coil.
struct Air {
    double flowM3h = 0.0;    // through one coil, at the inlet state
    double tIn = 20.0;
    double rhIn = 50.0;      // %
    double pressurePa = 101325.0;
};

// What is asked of the section and how it is circuited.
enum Ask { AskKcal = 0, AskKw = 1, AskOutlet = 2, AskRows = 3 };
struct Request {
    int ask = AskKw;
    double value = 0.0;      // of the whole section (kW, kcal/h), °C or rows
    int coils = 1;           // stacked coils sharing the air and the duty
    int circuits = 0;        // 0: chosen within the limit
    double maxDpKPa = 50.0;  // water circuiting limit
    int distributors = 0;    // refrigerant circuits with their own distributor
    int maxRows = 10;
};

struct Water {
    double tIn = 0.0, tOut = 0.0;
    double flowLs = 0.0;     // given flow (l/s); 0: the outlet temperature sets it
    double glycol = 0.0;     // % (not modelled: refused)
};

struct Refrigerant {
    int fluid = 16;          // program fluid id (9 steam)
    double tEvap = 5.0;      // evaporator
    double tCond = 45.0;
    double pCondBar = 0.0;   // condenser: a given pressure sets tCond
    double superheatK = 5.0, subcoolingK = 3.0;
};

// The answer for the whole section (capacities, flows, surface) and for one
// coil (face, weight, price).
struct Coil {
    bool ok = false;
    int error = 0;
    bool limitExceeded = false;   // the circuiting limit could not be kept
    int rows = 0, circuits = 0, coils = 1, tubesPerRow = 0;
    double capacityKw = 0, sensibleKw = 0;
    double tAirOut = 0, rhOut = 0, faceVel = 0, dpAirPa = 0, dpAirDryPa = 0, condensateKgh = 0;
    double airMassKgs = 0, hIn = 0, hOut = 0;          // dry air, J/kg
    double fluidKgs = 0, fluidLs = 0, fluidOut = 0, fluidVel = 0, fluidDpKPa = 0, satDropK = 0;
    double tCond = 0, pCondBar = 0, pEvapBar = 0, latentKjkg = 0, enthalpyKjkg = 0;
    double surfaceM2 = 0, weightKg = 0, priceEur = 0;
    double widthMm = 0, heightMm = 0, depthMm = 0;
    double inletMm = 0, outletMm = 0;                  // header outer diameters
    std::string inletText, outletText;                 // DN texts of water and steam headers
};

Coil WaterCoil(const Face &face, const Air &air, const Water &water, const Request &request);
Coil Evaporator(const Face &face, const Air &air, const Refrigerant &fluid, const Request &request);
Coil Condenser(const Face &face, const Air &air, const Refrigerant &fluid, const Request &request);
// Candidates: the fewest rows that meet the duty, then up to two rows more
// (each with its own circuiting), ranked by price, the dearest first (so the
// last, the one a TPS-IMP caller takes by default, is the cheapest). kind: 0 water, 1
// evaporator, 2 condenser; a failed first calculation gives one failed coil.
std::vector<Coil> Candidates(int kind, const Face &face, const Air &air, const Water &water, const Refrigerant &fluid,
                             Request request);

// Moist air at the pressure: relative humidity from a wet-bulb temperature
// (-1 when there is none), density of the inlet state, pressure of an
// altitude (standard atmosphere).
double RhFromWetBulb(double t, double twb, double pressurePa);
double AirDensity(double t, double rh, double pressurePa);
double PressureAtAltitude(double metres);
// A pressure read from a record, kept to the range the engine works in.
double PlausiblePressure(double pa);

// Water headers: the DN (10-100, index 1-10; 0 when larger) and copper outer
// diameters (mm) that keep the water at most 1.5 m/s.
int DnIndex(double litresPerSecond);
const char *DnText(int index);
double CopperHeaderMm(double litresPerSecond);
// The index (1-13) of the smallest copper tube of the refrigerant header
// table at least d mm; 0 when larger.
int TubeIndex(double d);

// The coil beyond its fins: headers and return bends 50 mm a side, frame
// flanges 30 mm top and bottom.
constexpr double kSideMm = 50.0, kFlangeMm = 30.0;
inline double OverallLength(const Coil &c) { return c.widthMm + 2 * kSideMm; }
inline double OverallHeight(const Coil &c) { return c.heightMm * c.coils + 2 * kFlangeMm; }

// A designation "<geometry> <rows>R-<circuits>C <width>x<height>".
std::string Designation(const char *geometry, const Coil &c);

// Record writers.
void Number(QvCoilOutput *out, int slot, double value);
void Text(QvCoilOutput *out, int slot, const std::string &value);

} // namespace cliw
