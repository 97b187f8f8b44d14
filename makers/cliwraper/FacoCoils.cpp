// FACO coils: the water coil record (position 2 the glycol flag, 0 or 1) and
// the refrigerant record (position 2: 4 steam, 2 a refrigerant; a condenser
// carries its condensing temperature at 56 and 57, an evaporator its
// evaporating temperature at 53 and 54), rated by the coil engine.
//
// Record: 1 geometry (1 "P3012" as the engine's P3012, else "P4016" as its
// P40), 9 fin pitch code, 10 fin thickness code, 23 tube thickness code,
// 25 air flow of one coil m³/s, 26 air density, 29 capacity kW of the
// section, 31 inlet air °C, 32 inlet relative humidity % or 33 wet-bulb °C,
// 34 and 35 finned height and length of one coil, 36 outlet air °C, 42 rows,
// 38 and 39 water inlet and outlet °C or 47 its flow l/s, 40 the largest
// water pressure drop kPa or 41 circuits, 49 glycol %; 19 the refrigerant's
// code, 51 steam °C, 55 the evaporator's gas circuits. 91 (of this library)
// the coils stacked in the section. An evaporator condenses at 45 °C with
// 5 K superheat and 3 K subcooling, a condenser takes 5 K and 3 K: the
// record carries neither.
//
// FACO gives no price. A pitch or a fluid it does not make, an input out of
// range or no coil for the duty: a negative answer without message. A
// circuiting that cannot keep the limit: a note at element 90.

#include "CliWraper.h"
#include "MakerCoils.h"

#include "CoilEngine.h"
#include "CondensingCoil.h"

#include <cmath>
#include <cstdio>

#if defined(_WIN32)
#define QVCLI_EXPORT extern "C" __declspec(dllexport)
#else
#define QVCLI_EXPORT extern "C" __attribute__((visibility("default")))
#endif

using namespace cliw;

namespace {

double pitchOf(double code)
{
    switch (int(code)) {
    case 1: return 1.6;
    case 2: return 2.0;
    case 3: return 2.5;
    case 4: return 3.0;
    case 5: return 4.0;
    case 6: return 5.0;
    case 8: return 6.0;
    case 9: return 7.0;
    case 10: return 8.0;
    default: return 0.0;
    }
}

double finOf(double code)
{
    static const double mm[] = {0.10, 0.13, 0.25, 0.40, 0.20, 0.11};
    const int i = int(code);
    return i >= 0 && i < 6 ? mm[i] : 0.0;
}

double tubeOf(double code)
{
    static const double mm[] = {0.35, 0.40, 0.70, 1.00, 1.50};
    const int i = int(code);
    return i >= 0 && i < 5 ? mm[i] : 0.0;
}

int fluidOf(double code)
{
    // NH3, R12, R124, R134a, R22, R227, R402A, R404A, R407C, R410A, R502, R507, R718.
    static const int ids[] = {26, 7, 28, 4, 5, 27, 29, 13, 12, 16, 8, 15, 31};
    const int i = int(code);
    return i >= 1 && i <= 13 ? ids[i - 1] : 0;
}

std::string tubeText(double mm)
{
    static const char *names[] = {"10x1.0", "12x1.0", "16x1.0", "18x1.0", "22x1.5", "28x1.5", "35x1.5",
                                  "42x2.0", "54x2.0", "64x2.0", "76x2.0", "89x2.0", "108x2.5"};
    const int i = TubeIndex(mm);
    return i >= 1 ? names[i - 1] : "133x3.0";
}

int faco(const double *in, QvCoilOutput *out)
{
    const int kind = int(in[2]);
    const bool water = kind == 0 || kind == 1;
    const bool steam = kind == 4;
    const bool condenser = steam || (kind == 2 && (in[56] != 0 || in[57] != 0));
    if (!water && kind != 2 && kind != 4)
        return -1;
    Face face;
    face.geometry = in[1] == 1 ? 2 : 94;
    face.pitchMm = pitchOf(in[9]);
    if (face.pitchMm <= 0)
        return -1;
    face.finMm = finOf(in[10]);
    face.tubeWallMm = tubeOf(in[23]);
    face.heightMm = in[34];
    face.widthMm = in[35];
    Air air;
    air.pressurePa = PlausiblePressure(in[26] * 84134.05);
    air.flowM3h = in[25] * 3600.0;
    air.tIn = in[31];
    air.rhIn = in[33] != 0 ? RhFromWetBulb(in[31], in[33], air.pressurePa) : in[32];
    if (air.rhIn < 0)
        return -1;
    Request request;
    request.coils = in[91] >= 1 && in[91] <= 4 ? int(in[91]) : 1;
    if (in[42] > 0) {
        request.ask = AskRows;
        request.value = in[42];
    } else if (in[36] != 0) {
        request.ask = AskOutlet;
        request.value = in[36];
    } else if (in[29] > 0) {
        request.ask = AskKw;
        request.value = in[29];
    } else {
        return -1;
    }
    request.circuits = in[41] > 0 ? int(in[41]) : 0;
    request.maxDpKPa = in[40] > 0 ? in[40] : 50.0;
    request.distributors = in[55] > 0 ? int(in[55]) : 0;
    Coil c;
    if (water) {
        Water w;
        w.tIn = in[38];
        w.tOut = in[39];
        w.flowLs = in[47] > 0 ? in[47] : 0.0;
        w.glycol = in[2] == 1 ? std::max(in[49], 1.0) : 0.0;
        c = WaterCoil(face, air, w, request);
    } else {
        Refrigerant f;
        f.fluid = steam ? qvcoil::kSteam : fluidOf(in[19]);
        if (f.fluid == 0)
            return -1;
        if (condenser) {
            f.tCond = steam ? in[51] : in[56];
            c = Condenser(face, air, f, request);
        } else {
            f.tEvap = in[53];
            c = Evaporator(face, air, f, request);
        }
    }
    if (!c.ok)
        return -1;
    const double height = c.heightMm * c.coils;
    char name[64];
    std::snprintf(name, sizeof name, "FACO %s %dR-%dC %.0fx%.0f", in[1] == 1 ? "P3012" : "P4016", c.rows,
                  c.circuits, c.widthMm, height);
    Text(out, 0, name);
    Number(out, 1, c.tAirOut);
    Number(out, 3, c.capacityKw > 0 ? c.sensibleKw / c.capacityKw : 1.0);
    Number(out, 5, c.condensateKgh / 3600.0);
    Number(out, 6, c.faceVel);
    Number(out, 8, c.dpAirPa);
    Number(out, 9, c.dpAirDryPa);
    Number(out, 10, c.capacityKw);
    Number(out, 13, c.fluidVel);
    Number(out, 14, c.fluidDpKPa);
    Number(out, 15, c.fluidDpKPa);
    Number(out, 16, c.circuits);
    Number(out, 17, c.widthMm);
    Number(out, 18, height);
    Number(out, 19, OverallLength(c));
    Number(out, 20, OverallHeight(c));
    Number(out, 21, std::ceil(c.depthMm + 2 * kFlangeMm));
    Number(out, 22, std::ceil(c.depthMm));
    Number(out, 23, c.rows);
    Number(out, 25, c.weightKg);
    const double area = c.widthMm * height / 1e6;
    Number(out, 27, area > 0 ? c.capacityKw / area : 0.0);
    const qvcoil::Geometry *g = qvcoil::FindGeometry(face.geometry);
    Number(out, 33, face.tubeWallMm > 0 ? face.tubeWallMm : g ? g->wall : 0.0);
    Number(out, 34, face.finMm > 0 ? face.finMm : g ? g->fin : 0.0);
    Number(out, 36, c.surfaceM2);
    Number(out, 47, c.fluidKgs * 3600.0);
    if (water) {
        Number(out, 11, c.fluidLs);
        Number(out, 12, c.fluidOut);
        Text(out, 37, c.inletText);
        Text(out, 38, c.outletText);
    } else {
        Number(out, 48, c.fluidLs);
        Number(out, 55, c.satDropK);
        if (condenser)
            Number(out, 12, c.tCond);
        if (steam) {
            Number(out, 7, c.fluidVel);
            Text(out, 37, c.inletText);
            Text(out, 38, c.outletText);
        } else if (condenser) {
            Text(out, 37, tubeText(c.inletMm + 3.0));
            Text(out, 38, tubeText(c.outletMm + 3.0));
        } else {
            Text(out, 37, tubeText(c.inletMm));
            Text(out, 38, tubeText(c.outletMm));
        }
    }
    if (c.limitExceeded)
        Text(out, 90, water ? "Water pressure drop above the limit with every circuiting"
                            : "Saturation temperature drop above the limit with every circuiting");
    return 0;
}

} // namespace

QVCLI_EXPORT int FACOCoils(const double *in, QvCoilOutput *out)
{
    if (!in || !out)
        return -1;
    for (int i = 0; i < 100; ++i)
        if (!std::isfinite(in[i]))
            return -1;
    return faco(in, out);
}
