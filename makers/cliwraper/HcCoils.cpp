// HCCOILS coils: the water coil record (position 0: 1 cooling, 0 heating)
// and the refrigerant record (0: 2 steam, 3 a refrigerant condensing, 4 an
// evaporator), rated by the coil engine. Prices in US dollars (currency 14
// of the installation): the euro cost model of the library at 1.087 $/€.
//
// Record: 1 tube class (1 the 1/2 inch coil, the engine's P1225; 2 the 5/8
// inch coil, its P60), 2 air flow of one coil in m³/s at 1.204 kg/m³ over
// the inlet density, 4 inlet air °C, 5 outlet air °C (0: not asked), 6
// capacity kW of the section, 7 altitude m, 9 fins per inch, 12 glycol %,
// 13 frame (1-3), 14 water inlet °C and 16 its outlet °C or 18 its flow l/s,
// 21 and 23 finned height and length of one coil (with the overall
// dimensions given: 34/35 heating, 38/39 cooling, 39/40 steam, 41/42 a
// refrigerant condenser, 46/47 an evaporator), 22 circuits, 24 coils, 25 the
// largest water pressure drop kPa, 26 3 or 4 with 30 the rows fixed, 31 the
// header size index (1-9; 1-10 for a refrigerant); cooling air humidity: 34
// 1 with 35 relative humidity %, else 36 (an evaporator: 37) a wet-bulb
// temperature; steam 33 bar (0: the temperature at 34 governs); a
// refrigerant condenser 33 °C and 39 its code; an evaporator 40 °C and 44
// the refrigerant's code. An evaporator condenses at 45 °C, superheat 5 K
// and subcooling 3 K are the library's own.
//
// A refusal (answer 0) names the input at element 1 and its limits at 2
// and 3. The texts of the last calculation: the supply coil's code, the
// exhaust coil's (none for a single coil) and the suction connection in
// inches.

#include "CliWraper.h"
#include "MakerCoils.h"

#include "CoilEngine.h"
#include "CondensingCoil.h"
#include "RefrigerantCoil.h"
#include "RunAroundPair.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#if defined(_WIN32)
#define QVCLI_EXPORT extern "C" __declspec(dllexport)
#else
#define QVCLI_EXPORT extern "C" __attribute__((visibility("default")))
#endif

using namespace cliw;

namespace {

constexpr double kDollarsPerEuro = 1.0 / 0.92;

struct Texts {
    std::u16string supply, exhaust, suction;
};
Texts &texts()
{
    static Texts t;
    return t;
}

int refuse(QvCoilOutput *out, const char *name, double lo, double hi)
{
    Text(out, 1, name);
    Number(out, 2, lo);
    Number(out, 3, hi);
    return 0;
}

// Pipe connections of water and steam by header size index (1 the half
// inch, 2-9 the sizes from 3/4 to 4 inches).
const char16_t *pipeInch(int index)
{
    static const char16_t *sizes[] = {u"1/2\"", u"3/4\"", u"1\"", u"1¼\"", u"1½\"", u"2\"", u"2½\"", u"3\"", u"4\""};
    return sizes[std::clamp(index, 1, 9) - 1];
}

// The index of the pipe a DN water header stands for (DN15 the half inch).
int pipeIndexOfDn(int dn) { return std::clamp(dn - 1, 1, 9); }

int dnIndexOf(const std::string &text)
{
    for (int i = 1; i <= 10; ++i)
        if (text == DnText(i))
            return i;
    return 10;
}

// Copper connections of the refrigerant coils, outer diameters in mm.
const char16_t *copperInch(int index)
{
    static const char16_t *sizes[] = {u"1/2\"",   u"5/8\"",   u"3/4\"",   u"7/8\"",   u"1,1/8\"",
                                      u"1,3/8\"", u"1,5/8\"", u"2,1/8\"", u"2,5/8\"", u"3,1/8\""};
    return sizes[std::clamp(index, 1, 10) - 1];
}

int copperIndex(double mm)
{
    static const double ods[] = {12.7, 15.9, 19.1, 22.2, 28.6, 34.9, 41.3, 54.0, 66.7, 79.4};
    for (int i = 0; i < 10; ++i)
        if (ods[i] >= mm - 0.05)
            return i + 1;
    return 10;
}

int fluidOf(double code)
{
    static const int ids[] = {4, 5, 13, 16, 12};
    const int i = int(code);
    return i >= 1 && i <= 5 ? ids[i - 1] : 0;
}

std::u16string widen(const std::string &s) { return std::u16string(s.begin(), s.end()); }

int hccoils(const double *in, QvCoilOutput *out)
{
    texts() = Texts();
    const int duty = int(in[0]);
    const bool water = duty == 0 || duty == 1;
    const bool cooling = duty == 1;
    const bool steam = duty == 2;
    const bool condenser = duty == 2 || duty == 3;
    const bool evaporator = duty == 4;
    if (!water && !condenser && !evaporator)
        return refuse(out, "CoilType", 0, 4);
    const double fpi = in[9];
    if (fpi < 4 || fpi > 12)
        return refuse(out, "FinsPerInch", 4, 12);
    if (in[12] > 0)
        return refuse(out, "GlycolPercentage", 0, 0);
    const bool rowsFixed = water ? (in[26] == 3 || in[26] == 4) : in[26] == 3;
    const int sizes = water || steam ? 9 : 10;
    if (rowsFixed && (in[31] < 1 || in[31] > sizes))
        return refuse(out, "ConnectionSizeIndex", 1, sizes);
    if (in[4] < -30 || in[4] > 50)
        return refuse(out, "AirInletTemperature", -30, 50);

    Face face;
    face.geometry = in[1] == 1 ? 13 : 1;
    face.pitchMm = 25.4 / fpi;
    face.tubeWallMm = in[1] == 1 ? 0.35 : 0.41;
    // The finned face: the overall dimensions given, else the coil's own.
    const int at = water ? (cooling ? 37 : 33) : steam ? 38 : condenser ? 40 : 45;
    if (in[at] == 1) {
        face.heightMm = in[at + 1];
        face.widthMm = in[at + 2];
    } else {
        face.heightMm = in[21];
        face.widthMm = in[23];
    }
    Air air;
    air.pressurePa = PlausiblePressure(PressureAtAltitude(in[7]));
    air.tIn = in[4];
    air.rhIn = 50.0;
    if (cooling || evaporator) {
        const int wetBulbAt = cooling ? 36 : 37;
        air.rhIn = in[34] == 1 ? in[35] : RhFromWetBulb(in[4], in[wetBulbAt], 101300.0);
        if (air.rhIn < 0 || air.rhIn > 100)
            return refuse(out, "AirInletHumidity", 0, 100);
    }
    // The flow sent at 1.204 kg/m³ over the inlet density (at 1.013 bar).
    air.flowM3h = in[2] * AirDensity(in[4], air.rhIn, 101300.0) / 1.204 * 3600.0;
    const double area = face.widthMm * face.heightMm / 1e6;
    if (area <= 0)
        return refuse(out, "FinnedArea", 0.1, 20);
    const double velocity = air.flowM3h / 3600.0 / area;
    if (velocity < 0.5 || velocity > 4.0)
        return refuse(out, "AirVelocity", 0.5, 4.0);

    Request request;
    request.coils = in[24] >= 1 && in[24] <= 4 ? int(in[24]) : 1;
    if (rowsFixed) {
        request.ask = AskRows;
        request.value = in[30];
    } else if (in[5] != 0) {
        request.ask = AskOutlet;
        request.value = in[5];
    } else {
        request.ask = AskKw;
        request.value = in[6];
    }
    request.circuits = in[22] > 0 ? int(in[22]) : 0;
    request.maxDpKPa = in[25] > 0 ? in[25] : 50.0;

    Coil c;
    if (water) {
        Water w;
        w.tIn = in[14];
        w.tOut = in[16];
        w.flowLs = in[18] > 0 ? in[18] : 0.0;
        c = WaterCoil(face, air, w, request);
    } else {
        Refrigerant f;
        if (steam) {
            f.fluid = qvcoil::kSteam;
            f.pCondBar = in[33] > 0 ? in[33] : 0.0;
            f.tCond = in[34];
        } else if (condenser) {
            f.fluid = fluidOf(in[39]);
            f.tCond = in[33];
        } else {
            f.fluid = fluidOf(in[44]);
            f.tEvap = in[40];
        }
        if (f.fluid == 0)
            return refuse(out, "Refrigerant", 1, 5);
        c = condenser ? Condenser(face, air, f, request) : Evaporator(face, air, f, request);
    }
    if (!c.ok) {
        // What the coil can do at most: the rows the library makes.
        if (c.error == qvcoil::ErrNoRows && request.ask != AskRows) {
            Request most = request;
            most.ask = AskRows;
            most.value = request.maxRows;
            Refrigerant f;
            f.fluid = steam ? qvcoil::kSteam : fluidOf(condenser ? in[39] : in[44]);
            f.pCondBar = steam && in[33] > 0 ? in[33] : 0.0;
            f.tCond = steam ? in[34] : condenser ? in[33] : f.tCond;
            f.tEvap = in[40];
            const Coil largest = water        ? WaterCoil(face, air, Water{in[14], in[16], in[18] > 0 ? in[18] : 0.0, 0.0}, most)
                                 : condenser ? Condenser(face, air, f, most)
                                             : Evaporator(face, air, f, most);
            if (request.ask == AskOutlet)
                return refuse(out, "OutletAirTemperature", std::min(air.tIn, largest.tAirOut),
                              std::max(air.tIn, largest.tAirOut));
            return refuse(out, "Capacity", 0, largest.ok ? largest.capacityKw : 0);
        }
        // An evaporating temperature outside what the rating holds: named with its range.
        if (c.error == qvcoil::ErrEvaporating)
            return refuse(out, "EvaporatingTemperature", qvcoil::kMinEvaporatingC, qvcoil::kMaxEvaporatingC);
        return refuse(out, "Calculation", 0, 0);
    }
    const double height = c.heightMm * c.coils;
    char name[64];
    std::snprintf(name, sizeof name, "HC%s-%dR-%dC-%.0fx%.0f", in[1] == 1 ? "12" : "16", c.rows, c.circuits,
                  c.widthMm, height);
    texts().supply = widen(name);
    // The connection: a size asked, else the library's.
    if (water || steam) {
        int index = 0;
        if (rowsFixed && in[31] >= 2)
            index = int(in[31]);
        else if (water)
            index = pipeIndexOfDn(DnIndex(c.fluidLs / c.coils));
        else
            index = pipeIndexOfDn(dnIndexOf(c.inletText));
        texts().suction = pipeInch(index);
    } else {
        const int index = rowsFixed && in[31] >= 2 ? int(in[31]) : copperIndex(evaporator ? c.outletMm : c.inletMm + 3.0);
        texts().suction = copperInch(index);
    }
    Number(out, 6, c.tAirOut);
    Number(out, 8, c.rows);
    Number(out, 10, c.capacityKw);
    Number(out, 11, c.dpAirPa);
    Number(out, 12, c.faceVel);
    Number(out, 19, c.weightKg);
    Number(out, 23, height);
    Number(out, 24, c.widthMm);
    Number(out, 29, area > 0 ? c.capacityKw / (c.widthMm * height / 1e6) : 0.0);
    Number(out, 31, c.circuits);
    // The coil's depth over its frame flanges.
    Number(out, 33, std::ceil(c.depthMm + 2 * kFlangeMm));
    Number(out, 34, OverallHeight(c));
    Number(out, 35, OverallLength(c));
    Number(out, 36, c.priceEur * kDollarsPerEuro);
    Number(out, 38, c.coils);
    if (water) {
        Number(out, 25, c.fluidLs);
        Number(out, 27, c.fluidOut);
        Number(out, 28, c.fluidDpKPa);
        Number(out, 44, c.rhOut);
        Number(out, 45, c.capacityKw > 0 ? c.sensibleKw / c.capacityKw : 1.0);
    } else if (steam) {
        Number(out, 43, c.pCondBar);
        Number(out, 44, c.tCond);
        Number(out, 45, c.fluidKgs * 3600.0);
    } else if (condenser) {
        Number(out, 43, c.tCond);
        Number(out, 44, c.fluidDpKPa);
    } else {
        Number(out, 28, c.fluidDpKPa);
        Number(out, 44, c.rhOut);
        Number(out, 45, c.capacityKw > 0 ? c.sensibleKw / c.capacityKw : 1.0);
    }
    return 1;
}

// ---- the run-around pair ---------------------------------------------------
//
// Input (element 0 = 5): supply coil 1 tube class, 2 air flow of one coil
// (m³/s at 1.204 kg/m³ over the inlet density), 4 inlet air °C, 9 fins per
// inch, 11 fin code (1-4), 13 frame (1-3), 21/23 finned height/length, 22
// circuits (0: the library's), 24 coils stacked, 30 rows, 31 header size
// (1-9); the exhaust coil the same at 54, 44, 40, 55, 51, 45, 52/53, 57, 59,
// 60, 48, with 41 its inlet humidity % (42 the supply coil's, 0: 50 %); the loop 7 altitude m, 10 liquid (1
// ethylene glycol, 2 propylene glycol, 3 water), 12 glycol %, 18 liquid flow
// l/s (0: the flow whose capacity rate matches the supply air), 25 the
// largest liquid pressure drop of a coil kPa.
//
// Answer: supply coil 6 outlet air °C, 7 outlet humidity %, 8 rows, 10 the
// pair's capacity kW, 11 air pressure drop Pa, 17 header text, 19 weight kg,
// 20 face velocity m/s, 21 liquid velocity m/s, 23/24 finned height/length,
// 25 liquid flow l/s, 26/27 liquid in/out °C, 28 liquid pressure drop kPa,
// 29 surface m², 31 circuits, 34/35 overall height/length, 36 price $, 37
// the supply temperature ratio of the pair; the exhaust coil at 61 outlet
// °C, 62 inlet °C, 63 rows, 64 air drop, 69 header text, 71 weight, 72 face
// velocity, 73 liquid velocity, 75/76 finned height/length, 77/78 liquid
// in/out, 79 liquid drop, 80 surface, 81 circuits, 84/85 overall height/length,
// 86 price, 93 outlet humidity, 94 sensible heat ratio.

void numberAt(QvCoilPairOutput *out, int slot, double value)
{
    out->slot[slot].kind = QvCoilNumber;
    out->slot[slot].number = value;
}

void textAt(QvCoilPairOutput *out, int slot, const std::string &value)
{
    QvCoilOutput one;
    Text(&one, 0, value);
    out->slot[slot] = one.slot[0];
}

int refusePair(QvCoilPairOutput *out, const char *name, double lo, double hi)
{
    textAt(out, 1, name);
    numberAt(out, 2, lo);
    numberAt(out, 3, hi);
    return 0;
}

std::string utf8(const char16_t *text)
{
    std::string s;
    for (const char16_t *p = text; *p; ++p) {
        const char16_t c = *p;
        if (c < 0x80) {
            s.push_back(char(c));
        } else {
            s.push_back(char(0xC0 | (c >> 6)));
            s.push_back(char(0x80 | (c & 0x3F)));
        }
    }
    return s;
}

struct PairSide {
    int tubeClass, flow, tin, fpi, fin, frame, height, width, circuits, coils, rows, header;
};
constexpr PairSide kSupplySide{1, 2, 4, 9, 11, 13, 21, 23, 22, 24, 30, 31};
constexpr PairSide kExhaustSide{54, 44, 40, 55, 51, 45, 52, 53, 57, 59, 60, 48};

// One coil of the pair from its items; a refusal named into out otherwise.
bool pairCoil(const double *in, const PairSide &k, double rh, double pressurePa, qvcoil::CoilInput &c,
              QvCoilPairOutput *out)
{
    const int tube = int(in[k.tubeClass]);
    if (tube != 1 && tube != 2) {
        refusePair(out, "TubeClass", 1, 2);
        return false;
    }
    c.geometry = tube == 1 ? 13 : 1;
    const double leastFpi = tube == 1 ? 6 : 4;
    if (in[k.fpi] < leastFpi || in[k.fpi] > 12) {
        refusePair(out, "FinsPerInch", leastFpi, 12);
        return false;
    }
    c.finPitchMm = 25.4 / in[k.fpi];
    if (in[k.rows] < 1 || in[k.rows] > 12) {
        refusePair(out, "Rows", 1, 12);
        return false;
    }
    c.rows = int(in[k.rows]);
    if (in[k.circuits] < 0 || in[k.circuits] > 200) {
        refusePair(out, "Circuits", 0, 200);
        return false;
    }
    c.circuits = int(in[k.circuits]);
    if (in[k.tin] < -30 || in[k.tin] > 50) {
        refusePair(out, "AirInletTemperature", -30, 50);
        return false;
    }
    c.tAirIn = in[k.tin];
    c.rhIn = rh;
    c.pressurePa = pressurePa;
    c.heightMm = in[k.height];
    c.widthMm = in[k.width];
    if (c.heightMm < 200 || c.widthMm < 200 || c.heightMm > 4000 || c.widthMm > 6000) {
        refusePair(out, "FinnedArea", 200, 6000);
        return false;
    }
    if (in[k.header] != 0 && (in[k.header] < 1 || in[k.header] > 9)) {
        refusePair(out, "ConnectionSizeIndex", 1, 9);
        return false;
    }
    c.airFlowM3h = in[k.flow] * AirDensity(c.tAirIn, rh, 101300.0) / 1.204 * 3600.0;
    const double velocity = c.airFlowM3h / 3600.0 / (c.widthMm * c.heightMm / 1e6);
    if (!(velocity >= 0.5 && velocity <= 4.0)) {
        refusePair(out, "AirVelocity", 0.5, 4.0);
        return false;
    }
    c.maxWaterDpKPa = in[25] > 0 ? in[25] : 50.0;
    return true;
}

void writeSide(QvCoilPairOutput *out, int base, const qvcoil::CoilInput &c, const qvcoil::CoilResult &r, int coils,
               double header, double tLiquidIn, double tLiquidOut)
{
    // A coil's price: the library's euro cost model of a water coil.
    const bool supply = base == 0;
    const double height = c.heightMm * coils;
    const double price = (60.0 + 8.5 * r.weightKg + 9.0 * r.circuits + 12.0 * r.rows) * coils * kDollarsPerEuro;
    const int index = header >= 1 ? int(header) : pipeIndexOfDn(DnIndex(r.waterLh / 3600.0));
    numberAt(out, supply ? 6 : 61, r.tAirOut);
    numberAt(out, supply ? 7 : 93, r.rhOut);
    if (!supply)
        numberAt(out, 62, c.tAirIn);
    numberAt(out, supply ? 8 : 63, r.rows);
    numberAt(out, supply ? 11 : 64, r.dpAirPa);
    textAt(out, supply ? 17 : 69, utf8(pipeInch(index)));
    numberAt(out, supply ? 19 : 71, r.weightKg * coils);
    numberAt(out, supply ? 20 : 72, r.faceVel);
    numberAt(out, supply ? 21 : 73, r.waterVel);
    numberAt(out, supply ? 23 : 75, height);
    numberAt(out, supply ? 24 : 76, c.widthMm);
    numberAt(out, supply ? 26 : 77, tLiquidIn);
    numberAt(out, supply ? 27 : 78, tLiquidOut);
    numberAt(out, supply ? 28 : 79, r.dpWaterKPa);
    numberAt(out, supply ? 29 : 80, r.surfaceM2 * coils);
    numberAt(out, supply ? 31 : 81, r.circuits);
    numberAt(out, supply ? 34 : 84, height + 2 * kFlangeMm);
    numberAt(out, supply ? 35 : 85, c.widthMm + 2 * kSideMm);
    numberAt(out, supply ? 36 : 86, price);
    if (!supply)
        numberAt(out, 94, r.capacityW > 0 ? std::min(1.0, r.sensibleW / r.capacityW) : 1.0);
}

int hccoilsPair(const double *in, QvCoilPairOutput *out)
{
    texts() = Texts();
    if (int(in[0]) != 5)
        return refusePair(out, "CoilType", 5, 5);
    const int liquidCode = int(in[10]);
    if (liquidCode < 1 || liquidCode > 3)
        return refusePair(out, "LiquidType", 1, 3);
    const double glycol = liquidCode == 3 ? 0.0 : in[12];
    if (glycol < 0 || glycol > 50)
        return refusePair(out, "GlycolPercentage", 0, 50);
    if (in[18] < 0 || in[18] > 100)
        return refusePair(out, "LiquidFlow", 0, 100);
    if (in[41] < 0 || in[41] > 100)
        return refusePair(out, "AirInletHumidity", 0, 100);
    if (in[7] < -500 || in[7] > 5000)
        return refusePair(out, "Altitude", -500, 5000);
    const int coils = in[24] >= 1 && in[24] <= 4 ? int(in[24]) : 1;
    const double pressure = PlausiblePressure(PressureAtAltitude(in[7]));
    qvcoil::PairInput pair;
    if (in[42] < 0 || in[42] > 100)
        return refusePair(out, "AirInletHumidity", 0, 100);
    // The supply coil heats: its humidity sets the air's density and its
    // outlet humidity only.
    if (!pairCoil(in, kSupplySide, in[42] > 0 ? in[42] : 50.0, pressure, pair.supply, out) ||
        !pairCoil(in, kExhaustSide, in[41], pressure, pair.exhaust, out))
        return 0;
    if (!(pair.exhaust.tAirIn - pair.supply.tAirIn > 1.0))
        return refusePair(out, "AirInletTemperature", pair.supply.tAirIn + 1.0, 50);
    pair.liquid = liquidCode == 2 ? qvcoil::LiquidPropyleneGlycol
                  : liquidCode == 1 ? qvcoil::LiquidEthyleneGlycol
                                    : qvcoil::LiquidWater;
    pair.glycolPct = glycol;
    pair.liquidLh = in[18] * 3600.0 / coils;
    const qvcoil::PairResult r = qvcoil::RatePair(pair);
    if (!r.ok)
        return refusePair(out, r.error == qvcoil::ErrInput ? "LiquidTemperature" : "Calculation", 0, 0);
    const double efficiency =
        (r.supply.tAirOut - pair.supply.tAirIn) / (pair.exhaust.tAirIn - pair.supply.tAirIn);
    writeSide(out, 0, pair.supply, r.supply, coils, in[31], r.tLiquidToSupply, r.tLiquidToExhaust);
    writeSide(out, 55, pair.exhaust, r.exhaust, coils, in[48], r.tLiquidToExhaust, r.tLiquidToSupply);
    numberAt(out, 10, r.capacityW * coils / 1000.0);
    numberAt(out, 25, r.liquidLh * coils / 3600.0);
    numberAt(out, 37, efficiency);
    char name[64];
    std::snprintf(name, sizeof name, "HC%s-%dR-%dC-%.0fx%.0f", in[1] == 1 ? "12" : "16", r.supply.rows,
                  r.supply.circuits, pair.supply.widthMm, pair.supply.heightMm * coils);
    texts().supply = widen(name);
    std::snprintf(name, sizeof name, "HC%s-%dR-%dC-%.0fx%.0f", in[54] == 1 ? "12" : "16", r.exhaust.rows,
                  r.exhaust.circuits, pair.exhaust.widthMm, pair.exhaust.heightMm * coils);
    texts().exhaust = widen(name);
    return 1;
}

int copyText(const std::u16string &text, char16_t *buffer, int capacity)
{
    if (buffer && capacity > 0)
        std::copy_n(text.data(), std::min(int(text.size()), capacity), buffer);
    return int(text.size());
}

} // namespace

QVCLI_EXPORT int HCCoils(const double *in, QvCoilOutput *out)
{
    if (!in || !out)
        return 0;
    for (int i = 0; i < 100; ++i)
        if (!std::isfinite(in[i]))
            return refuse(out, "Input", 0, 0);
    return hccoils(in, out);
}

QVCLI_EXPORT int HCCoilsPair(const double *in, QvCoilPairOutput *out)
{
    if (!in || !out)
        return 0;
    for (int i = 0; i < 100; ++i)
        if (!std::isfinite(in[i]))
            return refusePair(out, "Input", 0, 0);
    return hccoilsPair(in, out);
}

QVCLI_EXPORT int HCCOILSGetCodeSupply(char16_t *buffer, int capacity) { return copyText(texts().supply, buffer, capacity); }
QVCLI_EXPORT int HCCOILSGetCodeExhaust(char16_t *buffer, int capacity) { return copyText(texts().exhaust, buffer, capacity); }
QVCLI_EXPORT int HCCOILSGetSuctionConnection(char16_t *buffer, int capacity)
{
    return copyText(texts().suction, buffer, capacity);
}
