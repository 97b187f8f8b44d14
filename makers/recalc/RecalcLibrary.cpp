// The ROEN EST coil library: DLLv5 rates a water coil by the coil engine
// (geometry 2 "S22-10" on the engine's P25, 3 "S30.12" on its P3012; water
// only), Price prices a model designation from its rows and face.
//
// Kind 4 (HCEC) rates a direct-expansion evaporator by the engine's
// refrigerant rating: the refrigerant by its ROEN EST code, the evaporating
// and condensing temperatures, superheat and subcooling as sent.
//
// DLLv5 answers 0, or 1 inputs refused (not finite, out of range, nothing
// asked), 2 an unknown geometry or fin pitch, 3 glycol mixtures (not rated),
// 4 no coil meets the request. Price answers -666 for a coil beyond the
// price list (more than 8 rows or a finned length above 2500 mm) and -1 for
// a designation it cannot read.

#include "RecalcRecord.h"

#include "CoilEngine.h"
#include "MakerCoils.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#if defined(_WIN32)
// C linkage keeps the exported names unmangled, so a host can look up DLLv5 and Price by their
// plain names; the functions therefore cannot be overloaded.
#define QVRECALC_EXPORT extern "C" __declspec(dllexport)
#else
#define QVRECALC_EXPORT extern "C" __attribute__((visibility("default")))
#endif

using namespace recalc;

namespace {

// Turns the one-based PASSO__RE position into a fin pitch in mm: position 3 gives 2.0. Zero means
// no pitch, both for a position outside 1 to 16 and for position 16 itself, whose entry is 0.0;
// DLLv5 then answers 2.
double pitchOf(int position)
{
    static const double pitches[16] = {1.6, 1.8, 2.0, 2.1, 2.3, 2.5, 2.8, 3.0,
                                       3.2, 3.6, 4.0, 5.2, 5.0, 5.5, 6.0, 0.0};
    return position >= 1 && position <= 16 ? pitches[position - 1] : 0.0;
}

// Covers the fields shared by both duties and those of the water side, and runs for evaporators
// too, so a NaN in an unused water field also refuses an evaporator. The refrigerant fields are
// tested in evaporator().
bool finite(const Input &in)
{
    const double v[] = {in.PORTATA2, in.T2IN, in.UMIDITA2IN, in.T2OUT, in.T1IN, in.T1OU, in.PORTATA1,
                        in.POTENZA, in.LUNGHEZZA, in.SALTEZZA1, in.RANGHI, in.CIRCUITI, in.MAX_dp1_UNO__RE};
    for (double x : v)
        if (!std::isfinite(x))
            return false;
    return true;
}

} // namespace

namespace {

// Translates the caller's code to the engine's fluid number; the two numberings overlap without
// agreeing, since 4 is R22 here but R134a in the engine. Zero marks an unknown code, which
// evaporator() answers with 3.
int refrigerantOf(int code)
{
    switch (code) {
    case 4: return 5;     // R22
    case 6: return 4;     // R134a
    case 8: return 13;    // R404A
    case 9: return 12;    // R407C
    case 10: return 16;   // R410A
    case 11: return 15;   // R507A
    default: return 0;
    }
}

// Picks the first tube size not smaller than the diameter, so the table must stay in ascending
// order. The 0.05 mm margin absorbs rounding: 22.24 mm is still "7/8", while 22.3 mm moves up to
// "1 1/8". Beyond 79.45 mm the answer is "4 1/8".
const char *suctionInches(double mm)
{
    static const struct {
        double mm;
        const char *text;
    } sizes[] = {{15.9, "5/8"}, {19.1, "3/4"}, {22.2, "7/8"}, {28.6, "1 1/8"}, {34.9, "1 3/8"},
                 {41.3, "1 5/8"}, {54.0, "2 1/8"}, {66.7, "2 5/8"}, {79.4, "3 1/8"}};
    for (const auto &s : sizes)
        if (mm <= s.mm + 0.05)
            return s.text;
    return "4 1/8";
}

// Rates the evaporator for DLLv5, which has already blanked the output, checked the air side and
// resolved geometry and pitch. The return value is passed on unchanged as DLLv5's own answer.
int evaporator(const Input *in, Output *out, int geometry, double pitch)
{
    const double v[] = {in->SURRISC_RE, in->TLIQUIDO_RE, in->TEVAP_RE, in->TCOND_RE, in->SHF_RE};
    for (double x : v)
        if (!std::isfinite(x))
            return 1;
    cliw::Refrigerant r;
    r.fluid = refrigerantOf(in->FLUIDO__RE);
    if (!r.fluid)
        return 3;
    r.tEvap = in->TEVAP_RE;
    r.tCond = in->TCOND_RE;
    r.superheatK = in->SURRISC_RE + in->TEVAP_RE;
    // Subcooling comes from two temperatures: condensing at 45 with liquid at 42 gives 3 K. Liquid
    // warmer than the condensing temperature turns it negative, which the test below refuses.
    r.subcoolingK = in->TCOND_RE - in->TLIQUIDO_RE;
    // Condensing must lie at least 10 K above evaporating: with evaporation at 5 °C, 15 to 70 °C
    // is accepted.
    if (r.tEvap < -40 || r.tEvap > 25 || r.tCond < r.tEvap + 10 || r.tCond > 70 || r.superheatK < 0 ||
        r.superheatK > 30 || r.subcoolingK < 0 || r.subcoolingK > 30)
        return 1;
    cliw::Face face;
    face.geometry = geometry;
    face.widthMm = in->LUNGHEZZA;
    face.heightMm = in->SALTEZZA1;
    face.pitchMm = pitch;
    cliw::Air air;
    air.flowM3h = in->PORTATA2 * 3600.0;
    air.tIn = in->T2IN;
    air.rhIn = in->UMIDITA2IN * 100.0;
    cliw::Request ask;
    // The first positive or non-zero request wins: rows, then capacity, then outlet temperature.
    // An outlet of exactly 0 °C reads as not given. Part rows are cut off, so 4.7 asks for 4.
    if (in->RANGHI > 0) {
        ask.ask = cliw::AskRows;
        ask.value = std::floor(in->RANGHI);
    } else if (in->POTENZA > 0) {
        ask.ask = cliw::AskKw;
        ask.value = in->POTENZA / 1000.0;
    } else if (in->T2OUT != 0) {
        ask.ask = cliw::AskOutlet;
        ask.value = in->T2OUT;
    } else {
        return 1;
    }
    // The circuit count is used only in mode 3. Testing the range before the cast keeps the
    // conversion to int within bounds; anything else passes 0.
    ask.circuits = in->CIRCUITI__RE == 3 && in->CIRCUITI >= 1 && in->CIRCUITI <= 1000 ? int(in->CIRCUITI) : 0;
    ask.maxRows = 10;
    if (in->COILS_RE < 1 || in->COILS_RE > 4)
        return 1;
    ask.coils = in->COILS_RE;
    const cliw::Coil c = cliw::Evaporator(face, air, r, ask);
    if (!c.ok)
        return c.error == qvcoil::ErrInput ? 1 : 4;
    // The record is filled only once the rating has succeeded, so a refusal leaves it blank apart
    // from its defaults.
    out->PORTATA2 = in->PORTATA2;
    out->_VELOCITA2 = c.faceVel;
    out->_T2IN = in->T2IN;
    out->_UMIDITA2IN = in->UMIDITA2IN;
    out->_T2OUT = c.tAirOut;
    out->_UMIDITA2OUT = c.rhOut / 100.0;
    out->_CADUTA_PRESS2 = c.dpAirPa;
    out->_SHF = c.capacityKw > 0 ? c.sensibleKw / c.capacityKw : 1.0;
    out->_CONT_H2O = c.condensateKgh / 3600.0;
    out->_T1IN = r.tEvap;
    out->_T1OUT = c.fluidOut;
    out->_PORTATA1 = c.fluidLs / 1000.0;
    out->_VELOCITA1 = c.fluidVel;
    out->_CADUTA_PRESS1 = c.fluidDpKPa * 1000.0;
    out->_RESA_NOM = c.capacityKw * 1000.0;
    out->_RESA_MAX = c.capacityKw * 1000.0;
    out->_LUNGHEZZA = c.widthMm / 1000.0;
    // The engine gives the height of one coil; the stack counts in full, so two coils of 500 mm
    // give 1.0 m.
    out->_ALTEZZA = c.heightMm * c.coils / 1000.0;
    out->_RANGHI = c.rows;
    out->_CIRCUITI = c.circuits;
    out->_SUPERFICIE2 = c.surfaceM2;
    out->_VOLUME = c.widthMm * c.heightMm * c.coils * c.depthMm / 1e9;
    out->_PESO = c.weightKg;
    // The pressure was never set from the input, so this reports the default of cliw::Air that the
    // rating used.
    out->_PRESSIONE_ATM = air.pressurePa;
    out->_PORTATA2_kg_s = c.airMassKgs;
    out->_PORTATA1_kg_s = c.fluidKgs;
    out->_CONT_H2O_IN = c.hIn;
    out->_CONT_H2O_OUT = c.hOut;
    out->_TITOLO1 = c.satDropK;
    std::snprintf(out->text1, sizeof out->text1, "%s", "REcalc stand-in");
    std::snprintf(out->model, sizeof out->model, "RE %s %dR %.0fx%.0f.R %s AL",
                  in->GEOMETRIA__RE == 2 ? "S22-10" : "S30.12", c.rows, c.widthMm, c.heightMm * c.coils,
                  suctionInches(c.outletMm));
    out->note = c.limitExceeded ? 1 : 0;
    return 0;
}

} // namespace

QVRECALC_EXPORT int DLLv5(const Input *in, Output *out)
{
    if (!in || !out)
        return 1;
    *out = Output();
    // Finiteness comes first because a NaN would slip through the comparisons after it. Humidity
    // is a fraction here and becomes per cent for the engine, 0.5 giving 50.
    if (!finite(*in) || in->PORTATA2 <= 0 || in->UMIDITA2IN < 0 || in->UMIDITA2IN > 1)
        return 1;
    const int geometry = in->GEOMETRIA__RE == 2 ? 202 : in->GEOMETRIA__RE == 3 ? 2 : 0;
    const double pitch = pitchOf(in->PASSO__RE);
    if (!geometry || pitch <= 0)
        return 2;
    // Evaporators branch off before the water test below, as they use the same FLUIDO__RE field
    // for their refrigerant code.
    if (in->HCEC == 4)
        return evaporator(in, out, geometry, pitch);
    if (in->FLUIDO__RE != 1)
        return 3;
    cliw::Face face;
    face.geometry = geometry;
    face.widthMm = in->LUNGHEZZA;
    face.heightMm = in->SALTEZZA1;
    face.pitchMm = pitch;
    cliw::Air air;
    air.flowM3h = in->PORTATA2 * 3600.0;
    air.tIn = in->T2IN;
    air.rhIn = in->UMIDITA2IN * 100.0;
    cliw::Water water;
    water.tIn = in->T1IN;
    water.tOut = in->T1OU;
    // The flow counts only when no outlet temperature is sent, with 0 meaning none: 3600 then
    // becomes 1 l/s. Otherwise the flow stays 0 and the outlet temperature defines the water side.
    water.flowLs = in->T1OU == 0 ? in->PORTATA1 / 3600.0 : 0.0;
    cliw::Request ask;
    if (in->RANGHI > 0) {
        ask.ask = cliw::AskRows;
        ask.value = std::floor(in->RANGHI);
    } else if (in->POTENZA > 0) {
        ask.ask = cliw::AskKw;
        ask.value = in->POTENZA / 1000.0;
    } else if (in->T2OUT != 0) {
        ask.ask = cliw::AskOutlet;
        ask.value = in->T2OUT;
    } else {
        return 1;
    }
    ask.circuits = in->CIRCUITI__RE == 3 && in->CIRCUITI >= 1 && in->CIRCUITI <= 1000 ? int(in->CIRCUITI) : 0;
    // The limit arrives in Pa, so 25000 becomes 25 kPa; zero or less falls back to 50 kPa.
    ask.maxDpKPa = in->MAX_dp1_UNO__RE > 0 ? in->MAX_dp1_UNO__RE / 1000.0 : 50.0;
    ask.maxRows = 10;
    const cliw::Coil c = cliw::WaterCoil(face, air, water, ask);
    if (!c.ok)
        return c.error == qvcoil::ErrInput ? 1 : 4;
    const double kgsAir = c.airMassKgs;
    out->PORTATA2 = in->PORTATA2;
    out->_VELOCITA2 = c.faceVel;
    out->_T2IN = in->T2IN;
    out->_UMIDITA2IN = in->UMIDITA2IN;
    out->_T2OUT = c.tAirOut;
    out->_UMIDITA2OUT = c.rhOut / 100.0;
    out->_CADUTA_PRESS2 = c.dpAirPa;
    out->_SHF = c.capacityKw > 0 ? c.sensibleKw / c.capacityKw : 1.0;
    out->_CONT_H2O = c.condensateKgh / 3600.0;
    out->_T1IN = in->T1IN;
    out->_T1OUT = c.fluidOut;
    out->_PORTATA1 = c.fluidLs / 1000.0;
    out->_VELOCITA1 = c.fluidVel;
    out->_CADUTA_PRESS1 = c.fluidDpKPa * 1000.0;
    out->_RESA_NOM = c.capacityKw * 1000.0;
    out->_RESA_MAX = c.capacityKw * 1000.0;
    out->_LUNGHEZZA = c.widthMm / 1000.0;
    out->_ALTEZZA = c.heightMm * c.coils / 1000.0;
    out->_RANGHI = c.rows;
    out->_CIRCUITI = c.circuits;
    out->_SUPERFICIE1 = 0.0;
    out->_SUPERFICIE2 = c.surfaceM2;
    out->_VOLUME = c.widthMm * c.heightMm * c.coils * c.depthMm / 1e9;   // pack volume, m³
    out->_PESO = c.weightKg;
    out->_PRESSIONE_ATM = air.pressurePa;
    out->_CADUTA_PRESS1_COL = 0.0;
    out->_PORTATA2_kg_s = kgsAir;
    out->_PORTATA1_kg_s = c.fluidKgs;
    out->_CONT_H2O_IN = c.hIn;
    out->_CONT_H2O_OUT = c.hOut;
    std::snprintf(out->text1, sizeof out->text1, "%s", "REcalc stand-in");
    // The model, its face and the water connection after ".R"; two
    // characters of the fin material at the end.
    static const char *inches[] = {"3/8", "1/2", "3/4", "1", "1 1/4", "1 1/2", "2", "2 1/2", "3", "4"};
    // The connection is sized on the flow of one coil, not of the whole stack. Indexes 1 to 10
    // select from the table, and any other is written as "5".
    const int dn = cliw::DnIndex(c.fluidLs / c.coils);
    std::snprintf(out->model, sizeof out->model, "RE %s %dR %.0fx%.0f.R %s AL",
                  in->GEOMETRIA__RE == 2 ? "S22-10" : "S30.12", c.rows, c.widthMm, c.heightMm * c.coils,
                  dn >= 1 && dn <= 10 ? inches[dn - 1] : "5");
    out->note = c.limitExceeded ? 1 : 0;
    return 0;
}

// Reads a designation of the form DLLv5 writes into model. The unnamed parameters have no effect,
// and value is set only when a price is found.
QVRECALC_EXPORT double Price(int, const char *model, int, const char *, int, int, int, char *text, double *value)
{
    char geometry[16] = {};
    int rows = 0;
    double width = 0, height = 0;
    // The scan stops after the height, so in "RE S22-10 4R 1000x500.R 1 AL" it takes 4 rows, 1000
    // and 500 and ignores the rest. The geometry has to be present but does not affect the price.
    if (!model || std::sscanf(model, "RE %15s %dR %lfx%lf", geometry, &rows, &width, &height) != 4 || rows < 1 ||
        width <= 0 || height <= 0)
        return -1.0;
    // DLLv5 lets the engine go up to 10 rows, so a coil of 9 or 10 rows can be rated and still
    // have no price.
    if (rows > 8 || width > 2500.0) {
        if (text)
            std::strcpy(text, "not in the price list");
        return -666.0;
    }
    // Material and labour of the face and the rows, EUR.
    const double price = 90.0 + 14.0 * rows + 110.0 * rows * width * height / 1e6;
    if (value)
        *value = price;
    if (text)
        std::strcpy(text, "EUR");
    return price;
}
