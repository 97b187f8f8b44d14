// The coil calculation library: the input record in the library layout of
// the coil page, the output record in the coil result layout.
//
// Input positions read: 0 required value (rows when the air side fixes the
// rows), 1 tubes in height (25 mm each), 2 finned length mm, 3 fin pitch mm,
// 4 largest water pressure drop kPa, 5 geometry, 6 what the air side fixes
// (0 capacity kcal/h, 1 capacity kW, 2 outlet temperature, 3 rows), 7 most
// rows, 13 inlet air °C, 14 inlet relative humidity %, 15 air flow m³/h,
// 17 water inlet °C, 18 water outlet °C, 28 glycol %.
//
// A record with a slot that is not a finite number, a count outside the
// engine's limits or a value the engine refuses answers its error code in
// slot 24 (102 input out of range) and no result; the library never hands
// back a number that is not finite.

#include "CoilEngine.h"
#include "CoilLibrary.h"

#include <cmath>
#include <algorithm>
#include <cstring>

#if defined(_WIN32)
#define QVCOIL_EXPORT extern "C" __declspec(dllexport)
#else
#define QVCOIL_EXPORT extern "C" __attribute__((visibility("default")))
#endif

namespace {

void setNumber(QvCoilOutput *out, int slot, double value)
{
    out->slot[slot].kind = QvCoilNumber;
    out->slot[slot].number = value;
}

void setText(QvCoilOutput *out, int slot, const char *text)
{
    out->slot[slot].kind = QvCoilText;
    std::strncpy(out->slot[slot].text, text, QVCOIL_TEXT - 1);
    out->slot[slot].text[QVCOIL_TEXT - 1] = '\0';
}

// A header connection for the water flow: the smallest size keeping the
// header velocity at most 1.5 m/s.
const char *headerSize(double litresPerHour)
{
    static const struct {
        const char *name;
        double bore;  // mm
    } sizes[] = {{"DN15", 16.0}, {"DN20", 21.6}, {"DN25", 27.2}, {"DN32", 35.9}, {"DN40", 41.8},
                 {"DN50", 53.0}, {"DN65", 68.8}, {"DN80", 80.8}, {"DN100", 105.3}};
    const double flow = litresPerHour / 1000.0 / 3600.0;
    for (const auto &s : sizes) {
        const double area = 3.14159265358979 * s.bore * s.bore / 4.0e6;
        if (flow / area <= 1.5)
            return s.name;
    }
    return "DN125";
}

} // namespace

QVCOIL_EXPORT int InitCoilPROK(void) { return 1; }

QVCOIL_EXPORT int CalcCoilPROK(const double *in, QvCoilOutput *out, int *scratch)
{
    if (!in || !out)
        return 0;
    if (scratch)
        *scratch = 0;
    // Every slot read is a finite number, and the counts are whole counts
    // within the engine's limits, before anything is converted or searched.
    for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 13, 14, 15, 17, 18, 28})
        if (!std::isfinite(in[i])) {
            setNumber(out, 24, qvcoil::ErrInput);
            setNumber(out, 27, 9999999.0);
            return 0;
        }
    if (in[28] != 0.0) {
        setNumber(out, 24, qvcoil::ErrGlycol);
        return 0;
    }
    // A record without the most rows (slot 7) rates a chosen coil: its rows
    // (slot 0) and circuits (slot 4) stay as they are.
    const bool rating = in[7] == 0.0;
    const double maxRows = rating ? in[0] : in[7];
    const double mode = rating ? 3.0 : in[6];
    // Rows and circuits are whole counts: 2.5 rows is no coil (never 2).
    const auto whole = [](double v) { return v == std::floor(v); };
    const bool countsOk = maxRows >= 1 && maxRows < qvcoil::limits::kMaxRows + 1 && whole(maxRows) &&
                          (mode == 0 || mode == 1 || mode == 2 || mode == 3) && (mode != 3 || whole(in[0])) &&
                          in[1] >= 1 && in[1] <= 1e6 && in[5] >= 0 && in[5] <= 1e6 &&
                          (!rating || (in[4] >= 0 && in[4] <= 1e6 && whole(in[4])));
    if (!countsOk) {
        setNumber(out, 24, qvcoil::ErrInput);
        setNumber(out, 27, 9999999.0);
        return 0;
    }
    qvcoil::CoilInput c;
    c.geometry = int(in[5]);
    c.heightMm = std::floor(in[1]) * 25.0;
    c.widthMm = in[2];
    c.finPitchMm = in[3];
    c.maxWaterDpKPa = in[4] > 0 ? in[4] : 50.0;
    c.tAirIn = in[13];
    c.rhIn = in[14];
    c.airFlowM3h = in[15];
    c.tWaterIn = in[17];
    c.tWaterOut = in[18];
    if (rating) {
        c.circuits = int(in[4]);
        c.maxWaterDpKPa = 1000.0;
        // Slot 90 at 1: a circuiting being sought, laminar roots refused.
        c.turbulentOnly = in[90] == 1.0;
    }
    const qvcoil::CoilResult r = qvcoil::SolveRows(c, int(mode), in[0], int(maxRows));
    if (scratch)
        *scratch = r.ratings;
    setNumber(out, 24, r.error);
    if (!r.ok) {
        setNumber(out, 27, 9999999.0);
        return 0;
    }
    const qvcoil::Geometry *g = qvcoil::FindGeometry(c.geometry);
    const double height = r.tubesPerRow * g->st;
    setNumber(out, 1, r.capacityW / 1000.0 * 860.0);
    setNumber(out, 2, r.tAirOut);
    setNumber(out, 3, r.rhOut);
    setNumber(out, 5, r.tWaterOut);
    setNumber(out, 6, r.waterLh);
    setNumber(out, 8, r.waterKgs * 3600.0);
    setNumber(out, 10, r.dpAirPa);
    setNumber(out, 11, r.dpWaterKPa);
    setNumber(out, 12, r.faceVel);
    setNumber(out, 13, height);
    setNumber(out, 14, std::ceil(r.depthMm));
    setNumber(out, 17, r.waterVel);
    setNumber(out, 22, r.capacityW > 0 ? r.sensibleW / r.capacityW : 1.0);
    setNumber(out, 23, r.condensateKgh);
    setNumber(out, 25, r.rows);
    setNumber(out, 26, r.circuits);
    // Ranking: the finned surface bought for the duty, lower is better.
    setNumber(out, 27, r.capacityW > 0 ? r.surfaceM2 / (r.capacityW / 1000.0) : 9999999.0);
    setNumber(out, 28, r.weightKg);
    const std::string name = qvcoil::Designation(c, r);
    setText(out, 29, name.c_str());
    setText(out, 33, headerSize(r.waterLh));
    setText(out, 34, headerSize(r.waterLh));
    setNumber(out, 49, r.surfaceM2);
    setNumber(out, 51, c.rhIn);
    setNumber(out, 55, c.widthMm);
    setNumber(out, 57, g->wall);
    setNumber(out, 58, c.widthMm + 2 * 100.0);   // headers and bends
    setNumber(out, 59, height + 2 * 30.0);       // frame flanges
    setNumber(out, 65, std::ceil(r.depthMm));
    setNumber(out, 66, height);
    setNumber(out, 69, 1.5);
    // Warning code: 2 when a wet coil's face velocity passes 2.5 m/s (the
    // condensate is carried off the fins), else none.
    setNumber(out, 70, r.wet && r.faceVel > 2.5 ? 2 : 0);
    setNumber(out, 71, g->fin);
    setNumber(out, 73, r.dpAirDryPa);
    // Extra values of this library: dry air mass flow kg/s, inlet and outlet
    // enthalpy kJ/kg, wet coil flag.
    setNumber(out, 80, r.airMassKgs);
    setNumber(out, 81, r.hIn / 1000.0);
    setNumber(out, 82, r.hOut / 1000.0);
    setNumber(out, 83, r.wet ? 1 : 0);
    return 1;
}
