// TPS-IMP coils: one calculation proposes candidate coils, fetched one by
// one afterwards. Positions left out of the record hold -999.
//
// Record: 1 pressure hPa, 6 air flow of the section m³/h, 7 and 8 inlet air
// °C and %, 9 outlet air °C, 10 capacity kW of the section, 48 rows (one of
// the three), 14 water flow l/s or 21 and 22 water inlet and outlet °C, 15
// and 17 glycol %, 23 the largest water pressure drop kPa or 49 circuits,
// 30 and 34 the frame row (group and index), 32 and 33 fin and tube
// thickness classes, 36 geometry (1 "6030V" as the engine's P60, else
// "3329S" as its P3012), 37 and 38 finned length and height of one coil (or
// 39 and 40 the length and height the casing offers), 44 fin pitch (0: the
// library's, 2.5 mm), 53 and 54 header sizes (0: the library's); 69 and 70
// steam °C and bar, 71 the refrigerant's code, 72 condensing °C, 73
// evaporating °C, 75 gas circuits. And 91 (of this library) the coils
// stacked in the section, over which the air and the duty are shared.
// Superheat 5 K and subcooling 3 K are the library's own.
//
// Candidates: the fewest rows that meet the duty, then up to two rows more,
// ranked by price with the cheapest last. A candidate answers for the section (capacities, flows,
// surface, total height) and for one coil (weight, price). Codes: 4 input
// out of range, 5 glycol, 6 no row count meets the duty, 7 no water flow
// reaches the outlet asked, 8 fluid not in the library, 9 a result that
// fails its checks.

#include "CliWraper.h"
#include "MakerCoils.h"

#include "CoilEngine.h"
#include "CondensingCoil.h"
#include "RefrigerantCoil.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#if defined(_WIN32)
#define QVCLI_EXPORT extern "C" __declspec(dllexport)
#else
#define QVCLI_EXPORT extern "C" __attribute__((visibility("default")))
#endif

using namespace cliw;

namespace {

constexpr double kSuperheat = 5.0, kSubcooling = 3.0;

// The candidates of the last calculation.
std::vector<QvCoilOutput> &candidates()
{
    static std::vector<QvCoilOutput> list;
    return list;
}

int code(int error)
{
    switch (error) {
    case qvcoil::ErrGlycol: return 5;
    case qvcoil::ErrNoRows: return 6;
    case qvcoil::ErrNoWaterFlow: return 7;
    case qvcoil::ErrFluid: return 8;
    case qvcoil::ErrBalance: return 9;
    default: return 4;
    }
}

double value(const double *in, int i) { return given(in[i]) ? in[i] : 0.0; }

// The frame sheet of a row of the frame table (group, index), mm.
double frameSheet(double index)
{
    static const double sheets[] = {1.25, 1.5, 2.0, 3.0, 4.0};
    const int i = int(index);
    return i >= 1 && i <= 5 ? sheets[i - 1] : 1.5;
}

// The program's fluid of a refrigerant code.
int fluidOf(double code)
{
    static const int ids[] = {13, 12, 4, 16, 15, 5, 7};
    const int i = int(code);
    return i >= 1 && i <= 7 ? ids[i - 1] : 0;
}

void writeRecord(QvCoilOutput *out, int kind, const Coil &c, const double *in)
{
    for (QvCoilSlot &s : out->slot) {
        s.kind = QvCoilUnused;
        s.number = 0.0;
        s.text[0] = '\0';
    }
    const bool steam = kind == 3;
    const bool water = kind == 1 || kind == 4;
    const bool evaporator = kind == 5;
    const double height = c.heightMm * c.coils;
    // Element 0: the candidate's place in the list.
    Number(out, 0, double(candidates().size() + 1));
    Text(out, 46, Designation(value(in, 36) == 1 ? "TPS 6030V" : "TPS 3329S", c));
    const double area = c.widthMm * height / 1e6;
    Number(out, 38, area > 0 ? c.capacityKw / area : 0.0);
    Number(out, 59, c.condensateKgh / 60.0);
    Number(out, 14, c.capacityKw);
    Number(out, 16, c.capacityKw > 0 ? c.sensibleKw / c.capacityKw : 1.0);
    Number(out, 5, c.faceVel);
    Number(out, 4, c.dpAirPa);
    Number(out, 3, c.dpAirDryPa);
    Number(out, 8, c.tAirOut);
    Number(out, 9, c.rhOut);
    Number(out, 19, c.fluidVel);
    Number(out, 21, c.fluidOut);
    Number(out, 22, c.fluidDpKPa);
    Number(out, 56, c.weightKg);
    Number(out, 55, c.priceEur);
    Number(out, 31, c.rows);
    Number(out, 32, c.circuits);
    Number(out, 39, c.surfaceM2);
    Number(out, 44, frameSheet(value(in, 34)));
    const qvcoil::Geometry *g = qvcoil::FindGeometry(value(in, 36) == 1 ? 1 : 2);
    Number(out, 29, g ? g->fin : 0.0);
    const double tube = value(in, 33);
    Number(out, 30, tube == 1 ? 0.35 : tube == 2 ? 0.40 : tube == 4 ? 0.70 : g ? g->wall : 0.0);
    Number(out, 37, std::ceil(c.depthMm + 2 * kFlangeMm));
    // The finned height of every coil and the finned length; a steam coil
    // answers them the other way round.
    Number(out, steam ? 24 : 25, height);
    Number(out, steam ? 25 : 24, c.widthMm);
    Number(out, 27, OverallLength(c));
    Number(out, 28, OverallHeight(c));
    Number(out, 70, 0);
    // Header sizes: the ones asked, else the library's.
    int in35 = 0, in36 = 0;
    if (water || steam) {
        if (water) {
            in35 = in36 = DnIndex(c.fluidLs / c.coils);
        } else {
            auto index = [](const std::string &dn) {
                for (int i = 1; i <= 10; ++i)
                    if (dn == DnText(i))
                        return i;
                return 0;
            };
            in35 = index(c.inletText);
            in36 = index(c.outletText);
        }
    } else if (evaporator) {
        in35 = TubeIndex(c.inletMm);
        in36 = TubeIndex(c.outletMm);
    } else {
        in35 = TubeIndex(c.inletMm + 3.0);
        in36 = TubeIndex(c.outletMm + 3.0);
    }
    if (value(in, 53) > 0)
        in35 = int(value(in, 53));
    if (value(in, 54) > 0)
        in36 = int(value(in, 54));
    Number(out, 35, in35);
    Number(out, 36, in36);
    if (water) {
        Number(out, 18, c.fluidKgs);
        return;
    }
    // The fluid: mass flow t/h (steam kg/h), its pressure drop as a
    // saturation temperature drop, pressures.
    Number(out, 65, c.fluidKgs * 3.6);
    Number(out, 64, c.satDropK);
    if (steam) {
        Number(out, 60, c.tCond);
        Number(out, 61, c.pCondBar);
        Number(out, 62, c.fluidKgs * 3600.0);
    } else if (evaporator) {
        Number(out, 63, c.pEvapBar);
        Number(out, 66, c.pCondBar);
    } else {
        Number(out, 60, c.tCond);
        Number(out, 63, c.pCondBar);
    }
}

int calculate(const double *in, int kind)
{
    candidates().clear();
    for (int i = 0; i < 100; ++i)
        if (!std::isfinite(in[i]))
            return -4;
    if (kind < 1 || kind > 5)
        return -4;
    const int coils = given(in[91]) && in[91] >= 1 && in[91] <= 4 ? int(in[91]) : 1;
    Air air;
    air.pressurePa = PlausiblePressure(value(in, 1) * 100.0);
    air.flowM3h = value(in, 6) / coils;
    air.tIn = value(in, 7);
    air.rhIn = value(in, 8);
    Face face;
    face.geometry = value(in, 36) == 1 ? 1 : 2;
    if (value(in, 37) > 0 && value(in, 38) > 0) {
        face.widthMm = in[37];
        face.heightMm = in[38];
    } else {
        // The length and height the casing offers: header and bend sides,
        // frame flanges.
        face.widthMm = value(in, 39) - 2 * kSideMm;
        face.heightMm = value(in, 40) - 2 * kFlangeMm;
    }
    face.pitchMm = value(in, 44) > 0 ? in[44] : 2.5;
    const double tube = value(in, 33);
    face.tubeWallMm = tube == 1 ? 0.35 : tube == 2 ? 0.40 : tube == 4 ? 0.70 : 0.0;
    const double fin = value(in, 32);
    face.finMm = fin == 1 ? 0.11 : fin == 3 ? 0.12 : fin == 2 ? 0.20 : 0.0;
    Request request;
    request.coils = coils;
    if (value(in, 48) > 0) {
        request.ask = AskRows;
        request.value = in[48];
    } else if (given(in[9])) {
        request.ask = AskOutlet;
        request.value = in[9];
    } else if (given(in[10])) {
        request.ask = AskKw;
        request.value = in[10];
    } else {
        return -4;
    }
    request.circuits = value(in, 49) > 0 ? int(in[49]) : 0;
    request.maxDpKPa = value(in, 23) > 0 ? in[23] : 50.0;
    request.distributors = value(in, 75) > 0 ? int(in[75]) : 0;
    Water water;
    water.tIn = value(in, 21);
    water.tOut = value(in, 22);
    water.flowLs = value(in, 14) > 0 ? in[14] : 0.0;
    water.glycol = std::max(value(in, 15), value(in, 17));
    Refrigerant fluid;
    fluid.superheatK = kSuperheat;
    fluid.subcoolingK = kSubcooling;
    int engineKind = 0;
    if (kind == 5) {
        engineKind = 1;
        fluid.fluid = fluidOf(value(in, 71));
        fluid.tCond = value(in, 72);
        fluid.tEvap = value(in, 73);
    } else if (kind == 2 || kind == 3) {
        engineKind = 2;
        if (kind == 3) {
            fluid.fluid = qvcoil::kSteam;
            fluid.tCond = value(in, 69);
            fluid.pCondBar = value(in, 70) > 0 ? in[70] : 0.0;
        } else {
            fluid.fluid = fluidOf(value(in, 71));
            fluid.tCond = value(in, 72);
        }
    }
    if (engineKind != 0 && fluid.fluid == 0)
        return -8;
    const std::vector<Coil> found = Candidates(engineKind, face, air, water, fluid, request);
    if (found.empty() || !found.front().ok)
        return -code(found.empty() ? 0 : found.front().error);
    for (const Coil &c : found) {
        QvCoilOutput record;
        writeRecord(&record, kind, c, in);
        candidates().push_back(record);
    }
    return int(candidates().size());
}

} // namespace

QVCLI_EXPORT int TPSCalculateSC(const double *in, const char16_t *text, int kind)
{
    (void)text;
    if (!in) {
        candidates().clear();
        return -4;
    }
    return calculate(in, kind);
}

QVCLI_EXPORT int TPSGetResultSC(QvCoilOutput *out, int number)
{
    if (!out || number < 1 || number > int(candidates().size()))
        return -1;
    std::memcpy(out, &candidates()[size_t(number - 1)], sizeof(QvCoilOutput));
    return 0;
}
