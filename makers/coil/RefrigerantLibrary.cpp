// The coil library's refrigerant entry point: the input block of the
// refrigerant coil pages, the output in the coil result layout.
//
// Input positions read: 0 geometry, 1 inlet air °C, 2/3/4 inlet humidity as
// relative humidity %, humidity ratio g/kg or wet-bulb °C, 5 air flow of one
// coil at standard density (7 the actual flow with 33 the pressure in bar),
// 14 rows when the rows are fixed, 16 fin pitch mm, 18 finned width and 19
// height of one coil mm (69 and 74 the width and height the casing offers
// when they are 0), 20/21/22 capacity kcal/h, kW or outlet air °C asked,
// 43 safety factor on a capacity, 45 refrigerant, 50 frame code, 51 price
// multiplier, 54 condensing °C, 56 evaporating °C, 57 subcooling K,
// 58 superheat K, 59 duty (2 evaporator; 3, condensing, is rated by
// CondensingLibrary.cpp), 61 fin thickness mm, 62 tube wall mm, 73 refrigerant circuits with their own distributor, 81 droplet
// separator code; and 91, the number of stacked coils of the section, over
// which a capacity asked is shared.
//
// Output: the positions of the coil result; capacity (1), refrigerant flow
// (8), condensate (23), surface (49) and price (27) for the section's coils
// together, the rest for one coil. Beyond them: 80 dry air kg/s, 81 and 82
// inlet and outlet air enthalpy kJ/kg, 83 wet coil, 84 refrigerant enthalpy
// rise kJ/kg, 85 inlet vapour quality.

#include "CoilLibrary.h"
#include "RefrigerantBlock.h"
#include "RefrigerantCoil.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#if defined(_WIN32)
#define QVCOIL_EXPORT extern "C" __declspec(dllexport)
#else
#define QVCOIL_EXPORT extern "C" __attribute__((visibility("default")))
#endif

using namespace qvcoil::block;

// The condensing duty (CondensingLibrary.cpp).
int qvCondensingCoil(const double *in, QvCoilOutput *out, int *scratch);

QVCOIL_EXPORT int CalcRefrigerantCoilPROK(const double *in, QvCoilOutput *out, int *scratch)
{
    if (!in || !out)
        return 0;
    if (scratch)
        *scratch = 0;
    for (int i = 0; i < QVCOIL_SLOTS; ++i)
        if (!std::isfinite(in[i])) {
            number(out, 24, qvcoil::ErrInput);
            number(out, 27, kNoCoil);
            return 0;
        }
    // The condensing duty has its own rating; otherwise the evaporator's.
    if (int(in[59]) == 3)
        return qvCondensingCoil(in, out, scratch);
    if (int(in[59]) != 2) {
        number(out, 24, qvcoil::ErrInput);
        number(out, 27, kNoCoil);
        return 0;
    }
    const bool actualFlow = in[7] > 0;
    const double pressure = actualFlow && in[33] > 0 ? in[33] * 1e5 : kStandardPressure;

    qvcoil::DxInput dx;
    qvcoil::CoilInput &c = dx.air;
    c.geometry = int(in[0]);
    c.tAirIn = in[1];
    c.rhIn = inletHumidity(in, pressure);
    c.airFlowM3h = actualFlow ? in[7] : in[5];
    c.pressurePa = pressure;
    c.finPitchMm = in[16];
    c.tubeWallMm = in[62] > 0 ? in[62] : 0.0;
    // The casing's own width and height when the coil takes the largest size:
    // headers and bends 50 mm a side, frame flanges 30 mm.
    c.widthMm = in[18] > 0 ? in[18] : in[69] > 0 ? in[69] - 2 * kHeaderSide : 0.0;
    c.heightMm = in[19] > 0 ? in[19] : in[74] > 0 ? in[74] - 60.0 : 0.0;
    dx.fluid = int(in[45]);
    dx.tEvap = in[56];
    dx.tCond = in[54];
    dx.subcoolingK = in[57];
    dx.superheatK = in[58];
    dx.finThicknessMm = in[61];
    dx.distributors = std::max(0, int(in[73]));
    dx.stackedCoils = in[91] >= 1 ? int(in[91]) : 1;
    dx.priceFactor = in[51] > 0 ? in[51] : 1.0;

    // What is asked: the rows, the outlet air, or a capacity (with its safety factor).
    const double safety = in[43] >= 1.0 ? in[43] : 1.0;
    int mode = -1;
    double value = 0.0;
    if (in[14] > 0) {
        mode = 3;
        value = std::floor(in[14]);
    } else if (in[22] != 0) {
        mode = 2;
        value = in[22];
    } else if (in[21] > 0) {
        mode = 1;
        value = in[21] * safety;
    } else if (in[20] > 0) {
        mode = 0;
        value = in[20] * safety;
    }
    if (mode < 0 || c.rhIn < 0) {
        number(out, 24, qvcoil::ErrInput);
        number(out, 27, kNoCoil);
        return 0;
    }
    const qvcoil::DxResult r = qvcoil::SolveDx(dx, mode, value, 10);
    if (scratch)
        *scratch = 1;
    number(out, 24, r.error);
    if (!r.ok) {
        number(out, 27, kNoCoil);
        return 0;
    }
    const double coils = dx.stackedCoils;
    const int separator = int(in[81]);
    number(out, 1, r.capacityW * coils / 1000.0 * 860.0);
    number(out, 2, r.tAirOut);
    number(out, 3, r.rhOut);
    number(out, 8, r.refrigerantKgs * coils * 3600.0);
    number(out, 10, r.dpAirPa);
    number(out, 11, r.dpRefKPa);
    number(out, 12, r.faceVel);
    number(out, 13, r.heightMm);
    number(out, 14, std::ceil(r.depthMm + 2 * 15.0));
    number(out, 15, kHeaderSide);
    number(out, 17, r.vapourVel);
    number(out, 22, r.capacityW > 0 ? r.sensibleW / r.capacityW : 1.0);
    number(out, 23, r.condensateKgh * coils);
    number(out, 25, r.rows);
    number(out, 26, r.circuits);
    number(out, 27, r.priceEur * coils);
    number(out, 28, r.weightKg);
    const std::string name = qvcoil::DxDesignation(dx, r);
    text(out, 29, name.c_str());
    number(out, 30, dx.subcoolingK);
    number(out, 31, dx.superheatK);
    char suction[24];
    std::snprintf(suction, sizeof suction, "%.0f mm", r.suctionMm);
    text(out, 34, suction);
    number(out, 39, r.distributors);
    number(out, 44, r.distributorMm);
    number(out, 46, r.pCondBar);
    number(out, 48, r.pEvapBar);
    number(out, 49, r.surfaceM2 * coils);
    number(out, 50, r.satDropK);
    number(out, 51, c.rhIn);
    number(out, 55, c.widthMm);
    const qvcoil::Geometry *g = qvcoil::FindGeometry(c.geometry);
    number(out, 57, c.tubeWallMm > 0 ? c.tubeWallMm : g->wall);
    number(out, 58, c.widthMm + 2 * kHeaderSide);
    number(out, 59, r.heightMm + 2 * 30.0);
    if (separator == 50 || separator == 53 || separator == 54)
        number(out, 60, 180.0);
    number(out, 65, 15.0);
    number(out, 66, 30.0);
    number(out, 67, r.tubesPerRow);
    number(out, 69, frameThickness(in[50]));
    number(out, 71, dx.finThicknessMm > 0 ? dx.finThicknessMm : g->fin);
    number(out, 73, r.dpAirDryPa);
    number(out, 80, r.airMassKgs);
    number(out, 81, r.hIn / 1000.0);
    number(out, 82, r.hOut / 1000.0);
    number(out, 83, r.wet ? 1 : 0);
    number(out, 84, r.enthalpyRise / 1000.0);
    number(out, 85, r.xIn);
    return 1;
}
