/*
 * Turns a coil face, an air state and a request into one rated Coil, through the engine calls of
 * CoilEngine.h, RefrigerantCoil.h and CondensingCoil.h. WaterCoil searches the row count itself,
 * while Evaporator and Condenser hand that search to the engine. Each copies the engine's figures
 * for one coil and ends with sectionOf, which scales the shared quantities to the stack. A refused
 * input or a failed rating comes back as a Coil with an error and without ok set, so callers test
 * ok first. Candidates runs one of the three again for deeper coils, and Number and Text write the
 * answers into the output slots. No state is kept between calls.
 */
#include "MakerCoils.h"

#include "CondensingCoil.h"
#include "CoilEngine.h"
#include "RefrigerantCoil.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace cliw {
namespace {

constexpr double kPi = 3.14159265358979323846;

bool finite(double v) { return std::isfinite(v); }

// Density in kg/m³ from °C. It peaks at 1000 at 3.9863 °C and gives about 983.2 at 60 °C; the
// clamp holds temperatures outside 0 to 100 at the end values.
double waterDensity(double t)
{
    t = std::clamp(t, 0.0, 100.0);
    return 1000.0 * (1.0 - (t + 288.9414) / (508929.2 * (t + 68.12963)) * (t - 3.9863) * (t - 3.9863));
}

// Fills what the three kinds of coil share. Rows, circuits and the water side are left to the
// caller, and so is the fin thickness, which the refrigerant inputs carry in a field of their own.
qvcoil::CoilInput coilInput(const Face &face, const Air &air)
{
    qvcoil::CoilInput in;
    in.geometry = face.geometry;
    in.widthMm = face.widthMm;
    in.heightMm = face.heightMm;
    in.finPitchMm = face.pitchMm;
    in.tubeWallMm = face.tubeWallMm > 0 ? face.tubeWallMm : 0.0;
    in.airFlowM3h = air.flowM3h;
    in.tAirIn = air.tIn;
    in.rhIn = air.rhIn;
    in.pressurePa = air.pressurePa;
    return in;
}

// A water coil of rows fixed at a given water mass flow: the circuits given,
// or the fewest that keep the water's pressure drop within the limit.
qvcoil::CoilResult rateAtFlow(const qvcoil::CoilInput &in, double kgs, bool &limitExceeded)
{
    // Cleared first because the paths that return early, with given circuits or a failed rating,
    // must not leave an old flag standing.
    limitExceeded = false;
    if (in.circuits > 0)
        return qvcoil::Rate(in, kgs, in.circuits);
    const qvcoil::Geometry *g = qvcoil::FindGeometry(in.geometry);
    // Whole tubes in the height times the rows, the most circuits there can be. The 1e-9 keeps a
    // height of exactly ten pitches from counting as nine when the quotient rounds to just under
    // 10.
    const int tubes = g ? int(std::floor(in.heightMm / g->st + 1e-9)) * std::max(1, in.rows) : 0;
    qvcoil::CoilResult best;
    // Stands as the answer when the loop never runs: an unknown geometry, or a height below one
    // tube pitch.
    best.error = qvcoil::ErrGeometry;
    // More circuits split the flow and lower the pressure drop, so counting up from 1 stops at the
    // fewest that fit. A rating that fails ends the search with its own error.
    for (int c = 1; c <= tubes; ++c) {
        const qvcoil::CoilResult r = qvcoil::Rate(in, kgs, c);
        if (!r.ok)
            return r;
        best = r;
        if (r.dpWaterKPa <= in.maxWaterDpKPa)
            return r;
    }
    // No count kept within the limit. The last one, a circuit for each tube, is still returned as
    // a valid coil, with the flag telling the caller.
    limitExceeded = best.ok;
    return best;
}

// Whether one coil's rating reaches the request. The share is a capacity per coil or an outlet
// temperature: 10000 W is 10 kW or 8600 kcal/h, and meets a share of 8600. An outlet must be
// reached from below when heating and from above when cooling.
bool meets(int ask, double share, bool heating, double capacityW, double tOut)
{
    switch (ask) {
    case AskKcal: return capacityW / 1000.0 * 860.0 >= share;
    case AskKw: return capacityW / 1000.0 >= share;
    case AskOutlet: return heating ? tOut >= share : tOut <= share;
    default: return true;
    }
}

// The section from one coil's rating.
void sectionOf(Coil &c, int coils)
{
    // Only quantities that add up over the stack are multiplied. Temperatures, velocities,
    // pressure drops, weight, price and heightMm stay those of one coil, and Designation relies on
    // that for the height. Run it once, last, as a second call would multiply again.
    c.coils = coils;
    c.capacityKw *= coils;
    c.sensibleKw *= coils;
    c.condensateKgh *= coils;
    c.airMassKgs *= coils;
    c.fluidKgs *= coils;
    c.fluidLs *= coils;
    c.surfaceM2 *= coils;
}

// A coil of this installation's own cost model, euro: copper, aluminium and
// frame by the coil's weight, and a figure per circuit.
double waterCoilPrice(double weightKg, int circuits, int rows) { return 60.0 + 8.5 * weightKg + 9.0 * circuits + 12.0 * rows; }

} // namespace

// A null output or a slot out of range is ignored, so callers need not check before each write.
void Number(QvCoilOutput *out, int slot, double value)
{
    if (!out || slot < 0 || slot >= QVCOIL_SLOTS)
        return;
    out->slot[slot].kind = QvCoilNumber;
    out->slot[slot].number = value;
}

void Text(QvCoilOutput *out, int slot, const std::string &value)
{
    if (!out || slot < 0 || slot >= QVCOIL_SLOTS)
        return;
    QvCoilSlot &s = out->slot[slot];
    s.kind = QvCoilText;
    // Cut at a whole UTF-8 character.
    size_t n = std::min(value.size(), size_t(QVCOIL_TEXT - 1));
    // The byte at n is the first one dropped. If it is a continuation byte (10xxxxxx), the cut
    // falls inside a character, and n steps back until the whole character is left out. A text
    // that fits has n equal to its size and is not touched.
    while (n > 0 && n < value.size() && (static_cast<unsigned char>(value[n]) & 0xC0) == 0x80)
        --n;
    std::memcpy(s.text, value.data(), n);
    s.text[n] = '\0';
}

// Relative humidity in % from dry and wet bulb °C, or -1 where the pair is impossible: a wet bulb
// above the dry bulb, or one so low that the humidity ratio is not positive.
double RhFromWetBulb(double t, double twb, double pressurePa)
{
    if (!finite(t) || !finite(twb) || twb > t)
        return -1.0;
    const double ws = qvcoil::HumidityRatio(twb, 100.0, pressurePa);
    // The wet bulb energy balance in kJ/kg. With twb equal to t the factors cancel and w equals
    // ws, saturated air; the min below keeps rounding from passing 100.
    const double w = ((2501.0 - 2.326 * twb) * ws - 1.006 * (t - twb)) / (2501.0 + 1.86 * t - 4.186 * twb);
    return w > 0 ? std::min(100.0, qvcoil::RelHumidity(t, w, pressurePa)) : -1.0;
}

// Density of the moist mixture, kg/m³: dry air at the full pressure, corrected for vapour, which
// is lighter and so lowers it. Dry air at 20 °C and 101325 Pa gives about 1.204.
double AirDensity(double t, double rh, double pressurePa)
{
    const double w = qvcoil::HumidityRatio(t, std::clamp(rh, 0.0, 100.0), pressurePa);
    return pressurePa / (287.055 * (t + 273.15)) * (1.0 + w) / (1.0 + 1.6078 * w);
}

// Standard atmosphere in Pa, with metres held to -500 to 5000. At 1000 m it gives about 89.9 kPa;
// a value that is not finite counts as sea level.
double PressureAtAltitude(double metres)
{
    if (!finite(metres))
        return 101325.0;
    return 101325.0 * std::pow(1.0 - 2.25577e-5 * std::clamp(metres, -500.0, 5000.0), 5.25588);
}

// Replaces a pressure outside 50 to 110 kPa by sea level rather than refusing it. HidriaCoils
// passes density times 84134.05, so 1.2 gives 100961 Pa and is kept, while a density of 0 gives
// 101325.
double PlausiblePressure(double pa) { return finite(pa) && pa >= 50000.0 && pa <= 110000.0 ? pa : 101325.0; }

// Counts from 1: the smallest bore that carries the flow at 1.5 m/s or less, with 4.0e6 turning
// mm² into m². For 0.5 l/s the first two bores give 4.07 and 2.49 m/s, the third 1.36, so the
// answer is 3. When none is wide enough it is 0, which DnText shows as DN125.
int DnIndex(double litresPerSecond)
{
    static const double bores[] = {12.5, 16.0, 21.6, 27.2, 35.9, 41.8, 53.0, 68.8, 80.8, 105.3};
    const double flow = litresPerSecond / 1000.0;
    for (int i = 0; i < 10; ++i)
        if (flow / (kPi * bores[i] * bores[i] / 4.0e6) <= 1.5)
            return i + 1;
    return 0;
}

const char *DnText(int index)
{
    static const char *names[] = {"DN10", "DN15", "DN20", "DN25", "DN32", "DN40", "DN50", "DN65", "DN80", "DN100"};
    return index >= 1 && index <= 10 ? names[index - 1] : "DN125";
}

double CopperHeaderMm(double litresPerSecond)
{
    static const double ods[] = {18, 22, 28, 35, 42, 48, 54, 76, 90, 108};
    const double flow = litresPerSecond / 1000.0;
    for (double d : ods) {
        const double bore = (d - 3.0) / 1000.0;
        if (flow / (kPi * bore * bore / 4.0) <= 1.5)
            return d;
    }
    return 133.0;
}

// Position, from 1, of the smallest listed diameter not below d: 15 gives 3, the 16 mm tube. Above
// 108 it is 0. The tolerance lets a computed diameter a hair over a listed size still match it.
int TubeIndex(double d)
{
    static const double ods[] = {10, 12, 16, 18, 22, 28, 35, 42, 54, 64, 76, 89, 108};
    for (int i = 0; i < 13; ++i)
        if (ods[i] >= d - 1e-9)
            return i + 1;
    return 0;
}

// Expects heightMm of a single coil and multiplies it by the stack: two coils 500 high and 1000
// wide read 1000x1000.
std::string Designation(const char *geometry, const Coil &c)
{
    char text[64];
    std::snprintf(text, sizeof text, "%s %dR-%dC %.0fx%.0f", geometry, c.rows, c.circuits, c.widthMm,
                  c.heightMm * c.coils);
    return text;
}

Coil WaterCoil(const Face &face, const Air &air, const Water &water, const Request &request)
{
    Coil c;
    const int coils = std::max(1, request.coils);
    const double values[] = {face.widthMm, face.heightMm, face.pitchMm, air.flowM3h, air.tIn, air.rhIn,
                             air.pressurePa, water.tIn, water.tOut, water.flowLs, request.value};
    // NaN makes every comparison false, so it would slip through the range tests below and reach
    // the conversion of rows to int.
    if (!std::all_of(std::begin(values), std::end(values), finite)) {
        c.error = qvcoil::ErrInput;
        return c;
    }
    if (water.glycol > 0) {
        c.error = qvcoil::ErrGlycol;
        return c;
    }
    qvcoil::CoilInput in = coilInput(face, air);
    in.tWaterIn = water.tIn;
    in.tWaterOut = water.tOut;
    in.maxWaterDpKPa = request.maxDpKPa > 0 ? request.maxDpKPa : 50.0;
    in.circuits = std::max(0, request.circuits);
    const bool heating = water.tIn > air.tIn;
    const bool byFlow = water.flowLs > 0;
    // With the flow given it must be able to carry heat the right way.
    if (byFlow && (air.flowM3h <= 0 || water.tIn <= -20 || water.tIn > 100 || water.tIn == air.tIn)) {
        c.error = qvcoil::ErrInput;
        return c;
    }
    // Mass flow of one coil, with the density taken at the inlet temperature: 2 l/s at 60 °C over
    // two coils is about 0.983 kg/s each.
    const double kgsPerCoil = byFlow ? water.flowLs / coils * waterDensity(water.tIn) / 1000.0 : 0.0;
    bool limit = false;
    // Rates one row count. It changes in and limit by reference, so after a search limit belongs
    // to the last coil rated. Without a given flow, the engine solves from the outlet temperature.
    auto rate = [&](int rows) {
        in.rows = rows;
        limit = false;
        if (byFlow)
            return rateAtFlow(in, kgsPerCoil, limit);
        qvcoil::CoilResult r = qvcoil::Solve(in);
        limit = r.ok && r.error == qvcoil::WarnWaterDp;
        return r;
    };
    // A capacity is split over the stack, 60 kW on two coils being 30 each. An outlet temperature
    // holds for each coil as it is.
    const double share = request.ask == AskKcal || request.ask == AskKw ? request.value / coils : request.value;
    qvcoil::CoilResult r;
    if (request.ask == AskRows) {
        if (request.value < 1 || request.value > 20) {
            c.error = qvcoil::ErrInput;
            return c;
        }
        r = rate(int(request.value));
    } else {
        int firstError = 0;
        bool found = false, anyRated = false;
        // Goes up from one row, so the first coil that meets the request is the shallowest, and r
        // still holds it after the loop. A row count that cannot be rated is skipped, since a
        // deeper one may work.
        for (int rows = 1; rows <= std::max(1, request.maxRows) && !found; ++rows) {
            r = rate(rows);
            if (!r.ok) {
                if (!firstError)
                    firstError = r.error;
                continue;
            }
            anyRated = true;
            found = meets(request.ask, share, heating, r.capacityW, r.tAirOut);
        }
        if (!found) {
            // If some coil was rated, the duty is what failed; if none was, the first engine error
            // says more.
            c.error = anyRated || !firstError ? int(qvcoil::ErrNoRows) : firstError;
            return c;
        }
    }
    if (!r.ok) {
        c.error = r.error ? r.error : int(qvcoil::ErrNoWaterFlow);
        return c;
    }
    const qvcoil::Geometry *g = qvcoil::FindGeometry(face.geometry);
    c.ok = true;
    c.limitExceeded = limit;
    c.rows = r.rows;
    c.circuits = r.circuits;
    c.tubesPerRow = r.tubesPerRow;
    c.capacityKw = r.capacityW / 1000.0;
    c.sensibleKw = r.sensibleW / 1000.0;
    c.tAirOut = r.tAirOut;
    c.rhOut = r.rhOut;
    c.faceVel = r.faceVel;
    c.dpAirPa = r.dpAirPa;
    c.dpAirDryPa = r.dpAirDryPa;
    c.condensateKgh = r.condensateKgh;
    c.airMassKgs = r.airMassKgs;
    c.hIn = r.hIn;
    c.hOut = r.hOut;
    c.fluidKgs = r.waterKgs;
    c.fluidLs = r.waterLh / 3600.0;
    c.fluidOut = r.tWaterOut;
    c.fluidVel = r.waterVel;
    c.fluidDpKPa = r.dpWaterKPa;
    c.surfaceM2 = r.surfaceM2;
    c.weightKg = r.weightKg;
    c.priceEur = waterCoilPrice(r.weightKg, r.circuits, r.rows);
    c.widthMm = face.widthMm;
    // Whole tubes times the pitch, which can be less than the height asked.
    c.heightMm = r.tubesPerRow * (g ? g->st : 0.0);
    c.depthMm = r.depthMm;
    // Taken before sectionOf multiplies the flow, as the headers are sized for one coil.
    const double perCoilLs = c.fluidLs;
    c.inletMm = c.outletMm = CopperHeaderMm(perCoilLs);
    c.inletText = c.outletText = DnText(DnIndex(perCoilLs));
    sectionOf(c, coils);
    return c;
}

namespace {

// The stack size goes to the engine along with the request's undivided value, unlike WaterCoil,
// which shares the capacity out itself.
qvcoil::DxInput dxInput(const Face &face, const Air &air, const Refrigerant &fluid, const Request &request)
{
    qvcoil::DxInput dx;
    dx.air = coilInput(face, air);
    dx.fluid = fluid.fluid;
    dx.tEvap = fluid.tEvap;
    dx.tCond = fluid.tCond;
    dx.superheatK = fluid.superheatK;
    dx.subcoolingK = fluid.subcoolingK;
    dx.finThicknessMm = face.finMm;
    dx.circuits = std::max(0, request.circuits);
    dx.distributors = std::max(0, request.distributors);
    dx.stackedCoils = std::max(1, request.coils);
    return dx;
}

} // namespace

Coil Evaporator(const Face &face, const Air &air, const Refrigerant &fluid, const Request &request)
{
    Coil c;
    const qvcoil::DxInput dx = dxInput(face, air, fluid, request);
    const int mode = request.ask;
    if (mode == AskRows && (request.value < 1 || request.value > 20)) {
        c.error = qvcoil::ErrInput;
        return c;
    }
    const qvcoil::DxResult r = qvcoil::SolveDx(dx, mode, request.value, std::max(1, request.maxRows));
    if (!r.ok) {
        c.error = r.error ? r.error : int(qvcoil::ErrInput);
        return c;
    }
    c.ok = true;
    // A warning can accompany a valid result, so the coil stands and is only flagged.
    c.limitExceeded = r.error == qvcoil::WarnSatDrop;
    c.rows = r.rows;
    c.circuits = r.circuits;
    c.tubesPerRow = r.tubesPerRow;
    c.capacityKw = r.capacityW / 1000.0;
    c.sensibleKw = r.sensibleW / 1000.0;
    c.tAirOut = r.tAirOut;
    c.rhOut = r.rhOut;
    c.faceVel = r.faceVel;
    c.dpAirPa = r.dpAirPa;
    c.dpAirDryPa = r.dpAirDryPa;
    c.condensateKgh = r.condensateKgh;
    c.airMassKgs = r.airMassKgs;
    c.hIn = r.hIn;
    c.hOut = r.hOut;
    c.fluidKgs = r.refrigerantKgs;
    const qvcoil::Refrigerant *f = qvcoil::FindRefrigerant(fluid.fluid);
    // The liquid's density is taken at its subcooled temperature: condensing at 40 °C with 5 K
    // gives 35 °C.
    const double tLiquid = fluid.tCond - fluid.subcoolingK;
    c.fluidLs = f ? r.refrigerantKgs / qvcoil::RefrigerantLiquidDensity(*f, tLiquid) * 1000.0 : 0.0;
    c.fluidOut = fluid.tEvap + fluid.superheatK;
    c.fluidVel = r.vapourVel;
    c.fluidDpKPa = r.dpRefKPa;
    c.satDropK = r.satDropK;
    c.tCond = fluid.tCond;
    c.pCondBar = r.pCondBar;
    c.pEvapBar = r.pEvapBar;
    c.enthalpyKjkg = r.enthalpyRise / 1000.0;
    c.latentKjkg = f ? qvcoil::RefrigerantLatentHeat(*f, fluid.tEvap) / 1000.0 : 0.0;
    c.surfaceM2 = r.surfaceM2;
    c.weightKg = r.weightKg;
    c.priceEur = r.priceEur;
    c.widthMm = face.widthMm;
    c.heightMm = r.heightMm;
    c.depthMm = r.depthMm;
    c.inletMm = r.distributorMm;
    c.outletMm = r.suctionMm;
    sectionOf(c, std::max(1, request.coils));
    return c;
}

Coil Condenser(const Face &face, const Air &air, const Refrigerant &fluid, const Request &request)
{
    Coil c;
    const bool steam = fluid.fluid == qvcoil::kSteam;
    // Null for steam, so the pointer is used only in the branches for refrigerants.
    const qvcoil::Refrigerant *refrigerant = steam ? nullptr : qvcoil::FindRefrigerant(fluid.fluid);
    if (!steam && !refrigerant) {
        c.error = qvcoil::ErrCondFluid;
        return c;
    }
    double tCond = fluid.tCond;
    if (!finite(fluid.pCondBar) || fluid.pCondBar < 0) {
        c.error = qvcoil::ErrInput;
        return c;
    }
    // A positive pressure overrides the condensing temperature given; 0 leaves that temperature in
    // force. The upper bound is the critical pressure, from which on there is no saturation
    // temperature to look up.
    if (fluid.pCondBar > 0) {
        const double pMax = steam ? 220.64 : refrigerant->pcBar;
        if (fluid.pCondBar < 0.00612 || fluid.pCondBar >= pMax) {
            c.error = qvcoil::ErrInput;
            return c;
        }
        tCond = steam ? qvcoil::SteamSaturationTemperature(fluid.pCondBar)
                      : qvcoil::RefrigerantSaturationTemperature(*refrigerant, fluid.pCondBar);
    }
    qvcoil::CondInput in;
    in.air = coilInput(face, air);
    in.fluid = fluid.fluid;
    in.tCond = tCond;
    in.superheatK = steam ? 0.0 : fluid.superheatK;
    in.subcoolingK = steam ? 0.0 : fluid.subcoolingK;
    in.finThicknessMm = face.finMm;
    in.circuits = std::max(0, request.circuits);
    in.stackedCoils = std::max(1, request.coils);
    if (request.ask == AskRows && (request.value < 1 || request.value > 20)) {
        c.error = qvcoil::ErrInput;
        return c;
    }
    const qvcoil::CondResult r = qvcoil::SolveCond(in, request.ask, request.value, std::max(1, request.maxRows));
    if (!r.ok) {
        c.error = r.error ? r.error : int(qvcoil::ErrInput);
        return c;
    }
    const qvcoil::CondensingFluid f = qvcoil::CondensingFluidAt(fluid.fluid, tCond);
    c.ok = true;
    c.limitExceeded = r.error == qvcoil::WarnCondSatDrop;
    c.rows = r.rows;
    c.circuits = r.circuits;
    c.tubesPerRow = r.tubesPerRow;
    c.capacityKw = r.capacityW / 1000.0;
    // The air is heated and loses no moisture, so the whole capacity is sensible, and the dry and
    // actual air pressure drops are the same.
    c.sensibleKw = c.capacityKw;
    c.tAirOut = r.tAirOut;
    c.rhOut = r.rhOut;
    c.faceVel = r.faceVel;
    c.dpAirPa = c.dpAirDryPa = r.dpAirPa;
    c.airMassKgs = r.airMassKgs;
    c.hIn = r.hIn;
    c.hOut = r.hOut;
    c.fluidKgs = r.fluidKgs;
    c.fluidLs = f.ok && f.rhoL > 0 ? r.fluidKgs / f.rhoL * 1000.0 : 0.0;
    // Uses the subcooling from in, which is zeroed for steam, so condensate leaves at tCond.
    c.fluidOut = tCond - in.subcoolingK;
    c.fluidVel = r.vapourVel;
    c.fluidDpKPa = r.dpFluidKPa;
    c.satDropK = r.satDropK;
    c.tCond = tCond;
    c.pCondBar = r.pCondBar;
    c.latentKjkg = f.ok ? f.hfg / 1000.0 : 0.0;
    c.enthalpyKjkg = r.enthalpyDrop / 1000.0;
    c.surfaceM2 = r.surfaceM2;
    c.weightKg = r.weightKg;
    c.priceEur = r.priceEur;
    c.widthMm = face.widthMm;
    c.heightMm = r.heightMm;
    c.depthMm = r.depthMm;
    c.inletMm = r.inletBoreMm;
    c.outletMm = r.outletBoreMm;
    c.inletText = r.inlet ? r.inlet : "";
    c.outletText = r.outlet ? r.outlet : "";
    sectionOf(c, std::max(1, request.coils));
    return c;
}

// The requested coil and up to two deeper ones, for a choice by price. Kind 1 is an evaporator, 2
// a condenser, anything else a water coil.
std::vector<Coil> Candidates(int kind, const Face &face, const Air &air, const Water &water, const Refrigerant &fluid,
                             Request request)
{
    auto calculate = [&](const Request &r) {
        switch (kind) {
        case 1: return Evaporator(face, air, fluid, r);
        case 2: return Condenser(face, air, fluid, r);
        default: return WaterCoil(face, air, water, r);
        }
    };
    const Coil first = calculate(request);
    // A failure is returned as the single entry, so the caller can read its error; the list is
    // never empty.
    if (!first.ok)
        return {first};
    std::vector<Coil> list{first};
    if (request.ask != AskRows) {
        const int maxRows = std::max(1, request.maxRows);
        Request more = request;
        more.ask = AskRows;
        // An answer of 3 rows adds 4 and 5, or just 4 when maxRows is 4. Deeper coils that fail
        // are left out without an error.
        for (int rows = first.rows + 1; rows <= std::min(first.rows + 2, maxRows); ++rows) {
            more.value = rows;
            const Coil c = calculate(more);
            if (c.ok)
                list.push_back(c);
        }
    }
    // The dearest first: the cheapest, the calculation's own answer, is last.
    std::stable_sort(list.begin(), list.end(), [](const Coil &a, const Coil &b) { return a.priceEur > b.priceEur; });
    return list;
}

} // namespace cliw
