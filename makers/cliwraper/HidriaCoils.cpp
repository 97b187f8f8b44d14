// HIDRIA coils: the water coil record and the refrigerant record (an
// evaporator, duty 2 at position 0, or a condenser, 3 refrigerant and 4
// steam) of the coil pages, rated by the coil engine.
//
// Water record: 0 heating, 1 geometry (1 the 16 mm "16I" of the engine's
// P60, else the 12 mm "12I" of its P3012), 2 what is fixed (2 capacity kW at
// 25, 1 outlet air at 24, 0 rows at 15), 5 fin thickness, 7 fin pitch, 9 tube
// wall, 13 and 14 finned height and length of one coil, 16 circuits (else 30
// the largest water pressure drop, kPa), 20 air density (the pressure over
// 84134.05), 21 air flow of one coil m³/h, 22 and 23 inlet air °C and %,
// 26 water inlet, 27 outlet °C or 29 its flow m³/h, 31 glycol %.
// Refrigerant record: 32 the refrigerant's code, 33 superheat and 34
// subcooling K, 35 condensing °C (a condenser whose pressure governs: 38
// bar), 36 vapour inlet °C of a condenser, 37 evaporating °C, 17 the
// evaporator's gas circuits.
// Both: 91 (of this library) the coils stacked in the section, over which
// the air flow and a capacity are shared.
//
// Answers of the section (capacities, flows, surface, total height) and of
// one coil (weight, price, face). Codes: 2 input out of range, 3 glycol,
// 4 no row count meets the duty, 5 no water flow reaches the outlet asked,
// 6 fluid not in the library, 7 a result that fails its checks.

#include "CliWraper.h"
#include "MakerCoils.h"

#include "CoilEngine.h"
#include "CondensingCoil.h"
#include "RefrigerantCoil.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#if defined(_WIN32)
#define QVCLI_EXPORT extern "C" __declspec(dllexport)
#else
#define QVCLI_EXPORT extern "C" __attribute__((visibility("default")))
#endif

using namespace cliw;

namespace {

int code(int error)
{
    switch (error) {
    case qvcoil::ErrGlycol: return 3;
    case qvcoil::ErrNoRows: return 4;
    case qvcoil::ErrNoWaterFlow: return 5;
    case qvcoil::ErrFluid: return 6;
    case qvcoil::ErrBalance: return 7;
    default: return 2;
    }
}

Face face(const double *in)
{
    Face f;
    f.geometry = in[1] == 1 ? 1 : 2;
    f.widthMm = in[14];
    f.heightMm = in[13];
    f.pitchMm = in[7];
    f.tubeWallMm = in[9];
    f.finMm = in[5];
    return f;
}

Air air(const double *in)
{
    Air a;
    a.flowM3h = in[21];
    a.tIn = in[22];
    a.rhIn = in[23];
    a.pressurePa = PlausiblePressure(in[20] * 84134.05);
    return a;
}

Request request(const double *in)
{
    Request r;
    r.coils = in[91] >= 1 && in[91] <= 4 ? int(in[91]) : 1;
    switch (int(in[2])) {
    case 2:
        r.ask = AskKw;
        r.value = in[25];
        break;
    case 1:
        r.ask = AskOutlet;
        r.value = in[24];
        break;
    default:
        r.ask = AskRows;
        r.value = in[15];
        break;
    }
    return r;
}

// The plate and connection figures of a coil face: side plates of the
// headers and of the bends, frame flanges; the connections 50 and 40 mm in
// from the flanges.
void writeCommon(QvCoilOutput *out, const Coil &c, const char *geometry, double framedMm)
{
    const double height = c.heightMm * c.coils;
    Text(out, 0, Designation(geometry, c));
    // The capacity of a square metre of face, kW.
    const double area = c.widthMm * height / 1e6;
    Number(out, 1, area > 0 ? c.capacityKw / area : 0.0);
    Number(out, 2, c.condensateKgh);
    Number(out, 3, c.fluidKgs);
    Number(out, 4, c.fluidVel);
    Number(out, 7, c.capacityKw);
    Number(out, 8, c.sensibleKw);
    Number(out, 10, c.faceVel);
    Number(out, 11, c.dpAirPa);
    Number(out, 12, c.tAirOut);
    Number(out, 13, c.rhOut);
    Number(out, 18, c.weightKg);
    Number(out, 19, c.priceEur);
    Number(out, 20, c.rows);
    Number(out, 21, c.circuits);
    Number(out, 22, c.inletMm);
    Number(out, 23, c.outletMm);
    Number(out, 25, OverallLength(c));
    Number(out, 26, OverallHeight(c));
    Number(out, 27, std::ceil(c.depthMm + 2 * kFlangeMm));
    Number(out, 28, kFlangeMm);
    Number(out, 29, kFlangeMm);
    Number(out, 32, kSideMm);
    Number(out, 33, kSideMm);
    Number(out, 34, height - 15.0);
    Number(out, 35, framedMm);
    Number(out, 36, c.surfaceM2);
    Number(out, 37, c.dpAirDryPa);
    Number(out, 38, kFlangeMm + 50.0);
    Number(out, 39, kFlangeMm + 40.0);
    Number(out, 45, c.widthMm);
    Number(out, 46, height);
}

// The frame sheet of the four HIDRIA frames, mm.
double frameOf(double telaio)
{
    static const double sheets[] = {1.5, 2.0, 1.5, 2.0};
    const int i = int(telaio);
    return i >= 0 && i < 4 ? sheets[i] : 1.5;
}

int water(const double *in, QvCoilOutput *out)
{
    Water w;
    w.tIn = in[26];
    w.tOut = in[27];
    w.flowLs = in[29] > 0 ? in[29] * 1000.0 / 3600.0 : 0.0;
    w.glycol = in[31];
    Request r = request(in);
    r.circuits = in[16] > 0 ? int(in[16]) : 0;
    r.maxDpKPa = in[30] > 0 ? in[30] : 50.0;
    const Coil c = WaterCoil(face(in), air(in), w, r);
    if (!c.ok)
        return -code(c.error);
    writeCommon(out, c, in[1] == 1 ? "HIDRIA 16I" : "HIDRIA 12I", frameOf(in[12]));
    // The water flow in m³/h, its outlet temperature and pressure drop.
    Number(out, 5, c.fluidLs * 3.6);
    Number(out, 6, c.fluidDpKPa);
    Number(out, 40, c.fluidOut);
    return 0;
}

// Program fluid ids of the refrigerant codes: evaporator and condenser.
int evaporatorFluid(double code)
{
    static const int ids[] = {4, 5, 25, 13, 12, 16, 15, 6};
    const int i = int(code);
    return i >= 0 && i < 8 ? ids[i] : 0;
}

int condenserFluid(double code)
{
    static const int ids[] = {qvcoil::kSteam, 4, 5, 25, 13, 12, 16, 15, 6};
    const int i = int(code);
    return i >= 0 && i < 9 ? ids[i] : 0;
}

int refrigerant(const double *in, QvCoilOutput *out)
{
    const int duty = int(in[0]);
    const bool evaporator = duty == 2;
    Refrigerant f;
    Request r = request(in);
    Coil c;
    if (evaporator) {
        f.fluid = evaporatorFluid(in[32]);
        f.superheatK = in[33];
        f.subcoolingK = in[34];
        f.tCond = in[35];
        f.tEvap = in[37];
        r.distributors = in[17] > 0 ? int(in[17]) : 0;
        c = Evaporator(face(in), air(in), f, r);
    } else {
        f.fluid = duty == 4 ? qvcoil::kSteam : condenserFluid(in[32]);
        if (f.fluid != qvcoil::kSteam && duty == 4)
            return -6;
        f.pCondBar = in[38] > 0 ? in[38] : 0.0;
        f.tCond = in[35];
        f.subcoolingK = f.fluid == qvcoil::kSteam ? 0.0 : in[34];
        f.superheatK = f.fluid == qvcoil::kSteam ? 0.0 : std::max(0.0, in[36] - in[35]);
        c = Condenser(face(in), air(in), f, r);
    }
    if (f.fluid == 0)
        return -6;
    if (!c.ok)
        return -code(c.error == qvcoil::ErrCondFluid ? int(qvcoil::ErrFluid) : c.error);
    writeCommon(out, c, in[1] == 1 ? "HIDRIA 16I" : "HIDRIA 12I", frameOf(in[12]));
    // The fluid: mass flow in t/h, its pressure drop in kPa and as a
    // saturation temperature drop, pressures and condensing temperature.
    Number(out, 5, c.fluidKgs * 3.6);
    Number(out, 44, c.fluidDpKPa);
    if (evaporator) {
        Number(out, 41, c.pCondBar);
        Number(out, 42, c.pEvapBar);
    } else {
        Number(out, 40, c.satDropK);
        Number(out, 41, c.pCondBar);
        Number(out, 43, c.tCond);
    }
    return 0;
}

} // namespace

QVCLI_EXPORT int HidriaCoils(const double *in, QvCoilOutput *out)
{
    if (!in || !out)
        return -2;
    for (int i = 0; i < 100; ++i)
        if (!std::isfinite(in[i]))
            return -2;
    const int duty = int(in[0]);
    if (duty == 0 || duty == 1)
        return water(in, out);
    if (duty >= 2 && duty <= 4)
        return refrigerant(in, out);
    return -2;
}
