// The 3S coil library: a water coil rated by the coil engine from the packed
// input record. Geometry codes 1 (P60), 2 (the 1/2-inch P1225), 3 (P40) and
// 4 (P3012); what the air side asks: rows (offset 128) over capacity in kW
// (28) over outlet air temperature (20); the water by its outlet
// temperature (44) or its flow in l/s (84). A density of 0 (offset 4) is
// standard air; any other is the unit's density, its pressure being the
// density times 84134.05.
//
// Refused inputs (not finite, out of range, glycol, an unknown geometry) and
// coils the engine cannot rate answer an "ERR..." text at the start of the
// output record and nothing else.
//
// Duty 3 is a steam condenser (the condensing rating of the engine, the
// condensing temperature or the steam pressure given), duty 4 a
// direct-expansion evaporator (the evaporator rating: refrigerant by its 3S
// code, evaporating and condensing temperatures, 5 K superheat and 3 K
// subcooling, the gas circuits as distributors); both take the branch's size
// as the room for the whole coil, its finned face inside its headers and
// frame.

#include "Pb3sRecord.h"

#include "CoilEngine.h"
#include "MakerCoils.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#if defined(_WIN32)
#define QVPB3S_EXPORT extern "C" __declspec(dllexport)
#else
#define QVPB3S_EXPORT extern "C" __attribute__((visibility("default")))
#endif

using namespace pb3s;

namespace {

void text(unsigned char *out, int at, int size, const std::string &value)
{
    const size_t n = std::min(value.size(), size_t(size - 1));
    std::memcpy(out + at, value.data(), n);
    out[at + n] = 0;
}

void refuse(unsigned char *out, const char *why)
{
    std::memset(out, 0, kOutputSize);
    text(out, OutText, 72, std::string("ERR ") + why);
}

int engineGeometry(int code)
{
    switch (code) {
    case 1: return 1;
    case 2: return 13;
    case 3: return 94;
    case 4: return 2;
    default: return 0;
    }
}

const char *geometryName(int code)
{
    switch (code) {
    case 1: return "P60";
    case 2: return "P1225";
    case 3: return "P40";
    default: return "P3012";
    }
}

} // namespace

namespace {

// The program's fluid of a 3S refrigerant code (0: none).
int fluidOf(int code)
{
    switch (code) {
    case 4: return 4;     // R134a
    case 6: return 12;    // R407C
    case 7: return 13;    // R404A
    case 10: return 16;   // R410A
    default: return 0;
    }
}

void refrigerantDuty(const unsigned char *in, unsigned char *out, int duty, int code, const cliw::Face &face,
                     const cliw::Air &air, cliw::Request ask)
{
    const bool evaporator = duty == DutyEvaporator;
    cliw::Refrigerant fluid;
    const double t40 = getFloat(in, InTLiqIn);
    const double t44 = getFloat(in, InTLiqOut);
    if (!std::isfinite(getFloat(in, InCondPressure)) || !std::isfinite(getFloat(in, InGasCircuits))) {
        refuse(out, "input not a number");
        return;
    }
    if (evaporator) {
        fluid.fluid = fluidOf(getInt(in, InRefrigerant));
        if (!fluid.fluid) {
            refuse(out, "refrigerant not available");
            return;
        }
        fluid.tEvap = t40;
        fluid.tCond = t44;
        if (!(t40 >= -40 && t40 <= 25) || !(t44 >= t40 + 10 && t44 <= 70)) {
            refuse(out, "evaporating or condensing temperature out of range");
            return;
        }
        const double gas = getFloat(in, InGasCircuits);
        ask.distributors = gas >= 1 && gas <= 20 ? int(gas) : 0;
    } else {
        fluid.fluid = 9;   // steam
        fluid.tCond = t40;
        const double p = getFloat(in, InCondPressure);
        fluid.pCondBar = p > 0 ? p : 0.0;
        if (p <= 0 && !(t40 >= 60 && t40 <= 200)) {
            refuse(out, "condensing temperature out of range");
            return;
        }
        if (p < 0 || p > 15.5) {
            refuse(out, "steam pressure out of range");
            return;
        }
    }
    const cliw::Coil c = evaporator ? cliw::Evaporator(face, air, fluid, ask) : cliw::Condenser(face, air, fluid, ask);
    if (!c.ok) {
        char why[48];
        std::snprintf(why, sizeof why, "coil not rated (code %d)", c.error);
        refuse(out, why);
        return;
    }
    std::memset(out, 0, kOutputSize);
    text(out, OutText, 72, "OK");
    char name[kNameSize];
    std::snprintf(name, sizeof name, "%s-%dR-%.0fx%.0f-%.1f    3S %s", geometryName(code), c.rows, c.widthMm,
                  c.heightMm * c.coils, face.pitchMm, evaporator ? "DX" : "VAP");
    text(out, OutName, kNameSize, name);
    putFloat(out, OutPrice, float(c.priceEur));
    putShort(out, OutRows, std::int16_t(c.rows));
    putShort(out, OutCircuits, std::int16_t(c.circuits));
    putFloat(out, OutKw, float(c.capacityKw));
    putFloat(out, OutTAir, float(c.tAirOut));
    putFloat(out, OutRh, float(c.rhOut));
    putFloat(out, OutShr, float(c.capacityKw > 0 ? c.sensibleKw / c.capacityKw : 1.0));
    putInt(out, OutLength, int(std::lround(c.widthMm)));
    putInt(out, OutHeight, int(std::lround(c.heightMm * c.coils)));
    // The refrigerant evaporated, or the steam condensed, kg/s.
    putFloat(out, OutLiqFlow, float(c.fluidKgs));
    putFloat(out, OutFaceVel, float(c.faceVel));
    putFloat(out, OutDpAir, float(c.dpAirPa));
    // The suction temperature of an evaporator, the condensing temperature of
    // a condenser.
    putFloat(out, OutTLiqOut, float(evaporator ? fluid.tEvap + fluid.superheatK : c.tCond));
    putFloat(out, OutLiqVel, float(c.fluidVel));
    putFloat(out, OutDpLiq, float(c.fluidDpKPa));
    putFloat(out, OutSatDrop, float(c.satDropK));
    char inlet[kConnectionSize], outlet[kConnectionSize];
    if (evaporator || c.inletText.empty()) {
        std::snprintf(inlet, sizeof inlet, "%.0f mm", std::min(999.0, c.inletMm));
        std::snprintf(outlet, sizeof outlet, "%.0f mm", std::min(999.0, c.outletMm));
    } else {
        std::snprintf(inlet, sizeof inlet, "%s", c.inletText.c_str());
        std::snprintf(outlet, sizeof outlet, "%s", c.outletText.c_str());
    }
    text(out, OutInlet, kConnectionSize, inlet);
    text(out, OutOutlet, kConnectionSize, outlet);
    putFloat(out, OutTotalLength, float(cliw::OverallLength(c)));
    putFloat(out, OutOverallHeight, float(cliw::OverallHeight(c)));
    putFloat(out, OutThickness, float(std::ceil(c.depthMm) + 2 * cliw::kFlangeMm));
    putFloat(out, OutWeight, float(c.weightKg));
    const double area = c.widthMm * c.heightMm * c.coils / 1e6;
    putFloat(out, OutScaled, float(area > 0 ? c.capacityKw / area : 0.0));
    putFloat(out, OutSurface, float(c.surfaceM2));
    putFloat(out, OutCondensate, float(c.condensateKgh));
    if (evaporator)
        putShort(out, OutGasCircuits, std::int16_t(ask.distributors));
}

} // namespace

QVPB3S_EXPORT void PB3STC_Calc(const unsigned char *in, unsigned char *out)
{
    if (!out)
        return;
    if (!in) {
        refuse(out, "no input");
        return;
    }
    const float floats[] = {getFloat(in, InAirFlow), getFloat(in, InDensity), getFloat(in, InTAir),
                            getFloat(in, InRh), getFloat(in, InWetBulb), getFloat(in, InTOutAsked),
                            getFloat(in, InKwAsked), getFloat(in, InTLiqIn), getFloat(in, InTLiqOut),
                            getFloat(in, InGlycol), getFloat(in, InMaxDp), getFloat(in, InLiqFlow),
                            getFloat(in, InPitch)};
    for (float f : floats)
        if (!std::isfinite(f)) {
            refuse(out, "input not a number");
            return;
        }
    const int code = getInt(in, InGeometry);
    const int geometry = engineGeometry(code);
    if (!geometry) {
        refuse(out, "geometry not available");
        return;
    }
    const int duty = getInt(in, InFluid);
    if (duty < DutyWater || duty > DutyEvaporator) {
        refuse(out, "duty not available");
        return;
    }
    if (duty <= DutyGlycol && (duty == DutyGlycol || getFloat(in, InGlycol) > 0)) {
        refuse(out, "glycol mixtures are not rated");
        return;
    }
    const double density = getFloat(in, InDensity);
    if (density < 0 || density > 1.5) {
        refuse(out, "air density out of range");
        return;
    }
    cliw::Face face;
    face.geometry = geometry;
    face.widthMm = getInt(in, InLength);
    face.heightMm = getInt(in, InHeight);
    face.pitchMm = getFloat(in, InPitch);
    cliw::Air air;
    air.flowM3h = getFloat(in, InAirFlow) * 3600.0;
    air.tIn = getFloat(in, InTAir);
    air.pressurePa = density == 0.0 ? 101325.0 : cliw::PlausiblePressure(density * 84134.05);
    const double rh = getFloat(in, InRh);
    const double wetBulb = getFloat(in, InWetBulb);
    air.rhIn = rh == 0.0 && wetBulb != 0.0 ? cliw::RhFromWetBulb(air.tIn, wetBulb, air.pressurePa) : rh;
    if (air.flowM3h <= 0 || !(air.rhIn >= 0 && air.rhIn <= 100)) {
        refuse(out, "air flow or humidity out of range");
        return;
    }
    if (duty >= DutyCondenser) {
        cliw::Request ask;
        const int rows = getInt(in, InRows);
        if (rows > 0) {
            ask.ask = cliw::AskRows;
            ask.value = rows;
        } else if (getFloat(in, InKwAsked) > 0) {
            ask.ask = cliw::AskKw;
            ask.value = getFloat(in, InKwAsked);
        } else if (getFloat(in, InTOutAsked) != 0) {
            ask.ask = cliw::AskOutlet;
            ask.value = getFloat(in, InTOutAsked);
        } else {
            refuse(out, "nothing asked of the coil");
            return;
        }
        const int circuits = duty == DutyCondenser ? getInt(in, InCircuits) : 0;
        ask.circuits = circuits > 0 && circuits <= 1000 ? circuits : 0;
        ask.maxRows = 10;
        // The evaporators and condensers take the branch's size (offsets 112
        // and 116) as the room the coil has: headers and bends at the sides,
        // frame flanges at the top and bottom.
        cliw::Face inside = face;
        inside.widthMm = face.widthMm - 2 * cliw::kSideMm;
        inside.heightMm = face.heightMm - 2 * cliw::kFlangeMm;
        if (inside.widthMm < 200 || inside.heightMm < 200) {
            refuse(out, "coil size out of range");
            return;
        }
        refrigerantDuty(in, out, duty, code, inside, air, ask);
        return;
    }
    cliw::Water water;
    water.tIn = getFloat(in, InTLiqIn);
    water.flowLs = getFloat(in, InLiqFlow);
    water.tOut = water.flowLs > 0 ? 0.0 : getFloat(in, InTLiqOut);
    if (water.flowLs < 0 || (water.flowLs == 0 && water.tOut == water.tIn)) {
        refuse(out, "water flow or outlet temperature missing");
        return;
    }
    cliw::Request ask;
    const int rows = getInt(in, InRows);
    if (rows > 0) {
        ask.ask = cliw::AskRows;
        ask.value = rows;
    } else if (getFloat(in, InKwAsked) > 0) {
        ask.ask = cliw::AskKw;
        ask.value = getFloat(in, InKwAsked);
    } else if (getFloat(in, InTOutAsked) != 0) {
        ask.ask = cliw::AskOutlet;
        ask.value = getFloat(in, InTOutAsked);
    } else {
        refuse(out, "nothing asked of the coil");
        return;
    }
    const int circuits = getInt(in, InCircuits);
    ask.circuits = circuits > 0 && circuits <= 1000 ? circuits : 0;
    const double maxDp = getFloat(in, InMaxDp);
    ask.maxDpKPa = maxDp > 0 && maxDp <= 1000 ? maxDp : 50.0;
    ask.maxRows = 10;
    const cliw::Coil c = cliw::WaterCoil(face, air, water, ask);
    if (!c.ok) {
        char why[48];
        std::snprintf(why, sizeof why, "coil not rated (code %d)", c.error);
        refuse(out, why);
        return;
    }
    std::memset(out, 0, kOutputSize);
    text(out, OutText, 72, "OK");
    // The model, then four blanks and the series the answer comes from.
    char name[kNameSize];
    std::snprintf(name, sizeof name, "%s-%dR-%.0fx%.0f-%.1f    3S STD", geometryName(code), c.rows, c.widthMm,
                  c.heightMm * c.coils, face.pitchMm);
    text(out, OutName, kNameSize, name);
    putFloat(out, OutPrice, float(c.priceEur));
    putShort(out, OutRows, std::int16_t(c.rows));
    putShort(out, OutCircuits, std::int16_t(c.circuits));
    putFloat(out, OutKw, float(c.capacityKw));
    putFloat(out, OutTAir, float(c.tAirOut));
    putFloat(out, OutRh, float(c.rhOut));
    putFloat(out, OutShr, float(c.capacityKw > 0 ? c.sensibleKw / c.capacityKw : 1.0));
    putInt(out, OutLength, int(std::lround(c.widthMm)));
    putInt(out, OutHeight, int(std::lround(c.heightMm * c.coils)));
    putFloat(out, OutLiqFlow, float(c.fluidLs));
    putFloat(out, OutFaceVel, float(c.faceVel));
    putFloat(out, OutDpAir, float(c.dpAirPa));
    putFloat(out, OutTLiqOut, float(c.fluidOut));
    putFloat(out, OutLiqVel, float(c.fluidVel));
    putFloat(out, OutDpLiq, float(c.fluidDpKPa));
    text(out, OutInlet, kConnectionSize, c.inletText);
    text(out, OutOutlet, kConnectionSize, c.outletText);
    putFloat(out, OutTotalLength, float(cliw::OverallLength(c)));
    putFloat(out, OutOverallHeight, float(cliw::OverallHeight(c)));
    putFloat(out, OutThickness, float(std::ceil(c.depthMm) + 2 * cliw::kFlangeMm));
    putFloat(out, OutWeight, float(c.weightKg));
    // The capacity of a square metre of face, kW.
    const double area = c.widthMm * c.heightMm * c.coils / 1e6;
    putFloat(out, OutScaled, float(area > 0 ? c.capacityKw / area : 0.0));
    putFloat(out, OutSurface, float(c.surfaceM2));
    putFloat(out, OutCondensate, float(c.condensateKgh));
}
