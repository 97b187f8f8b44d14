// The condensing duty of the coil library's refrigerant entry point (duty
// code 3 at input position 59): steam or a refrigerant condensing in a
// heating coil.
//
// Input positions read: 0 geometry, 1 inlet air °C, 2/3/4 inlet humidity as
// relative humidity %, humidity ratio g/kg or wet-bulb °C, 5 air flow of one
// coil at standard density (7 the actual flow with 33 the pressure in bar),
// 14 rows when the rows are fixed, 16 fin pitch mm, 17 circuits imposed (0:
// chosen), 18 finned width and 19 height of one coil mm (69 and 74 the width
// and height the casing offers when they are 0), 20/21/22 capacity kcal/h,
// kW or outlet air °C asked, 43 safety factor on a capacity, 45 fluid (9
// steam), 50 frame code, 51 price multiplier, 53 condensing pressure bar
// (when given it sets the condensing temperature), 54 condensing
// temperature °C, 57 subcooling K, 58 superheat K, 61 fin thickness mm,
// 62 tube wall mm, 64 tube construction (2 copper-nickel, 3 stainless,
// 4 steel, else copper); and 91, the number of stacked coils of the
// section, over which a capacity asked is shared.
//
// Output: the positions of the coil result; capacity (1), fluid flow (8),
// surface (49) and price (27) for the section's coils together, the rest for
// one coil; 33 and 34 the inlet (vapour) and outlet (condensate) headers,
// 45 the condensing temperature °C, 46 its pressure bar, 50 the fluid's
// pressure drop as a saturation temperature drop K. Beyond them: 80 dry air
// kg/s, 81 and 82 inlet and outlet air enthalpy kJ/kg, 84 the fluid's
// enthalpy drop kJ/kg, 86 the latent heat kJ/kg.

#include "CoilLibrary.h"
#include "CondensingCoil.h"
#include "RefrigerantBlock.h"
#include "RefrigerantCoil.h"

#include <algorithm>
#include <cmath>
#include <cstring>

using namespace qvcoil::block;

namespace {

int refuse(QvCoilOutput *out, int code)
{
    number(out, 24, code);
    number(out, 27, kNoCoil);
    return 0;
}

// Thermal conductivity of the tube metal by its construction code, W/m K.
double tubeConductivity(double code)
{
    switch (int(code)) {
    case 2: return 30.0;   // copper-nickel
    case 3: return 16.0;   // stainless steel
    case 4: return 50.0;   // carbon steel
    default: return 0.0;   // copper
    }
}

} // namespace

int qvCondensingCoil(const double *in, QvCoilOutput *out, int *scratch)
{
    const bool actualFlow = in[7] > 0;
    const double pressure = actualFlow && in[33] > 0 ? in[33] * 1e5 : kStandardPressure;
    const int fluid = int(in[45]);
    const bool steam = fluid == qvcoil::kSteam;
    const qvcoil::Refrigerant *refrigerant = steam ? nullptr : qvcoil::FindRefrigerant(fluid);
    if (!steam && !refrigerant)
        return refuse(out, qvcoil::ErrCondFluid);

    // The condensing temperature: the pressure's saturation temperature when
    // a pressure is given (steam by IAPWS-IF97 region 4).
    double tCond = in[54];
    const double pGiven = in[53];
    if (pGiven < 0)
        return refuse(out, qvcoil::ErrInput);
    if (pGiven > 0) {
        const double pMax = steam ? 220.64 : refrigerant->pcBar;
        if (pGiven < 0.00612 || pGiven >= pMax)
            return refuse(out, qvcoil::ErrInput);
        tCond = steam ? qvcoil::SteamSaturationTemperature(pGiven)
                      : qvcoil::RefrigerantSaturationTemperature(*refrigerant, pGiven);
    }

    qvcoil::CondInput cond;
    qvcoil::CoilInput &c = cond.air;
    c.geometry = int(in[0]);
    c.tAirIn = in[1];
    c.rhIn = inletHumidity(in, pressure);
    c.airFlowM3h = actualFlow ? in[7] : in[5];
    c.pressurePa = pressure;
    c.finPitchMm = in[16];
    c.tubeWallMm = in[62] > 0 ? in[62] : 0.0;
    c.widthMm = in[18] > 0 ? in[18] : in[69] > 0 ? in[69] - 2 * kHeaderSide : 0.0;
    c.heightMm = in[19] > 0 ? in[19] : in[74] > 0 ? in[74] - 60.0 : 0.0;
    cond.fluid = fluid;
    cond.tCond = tCond;
    cond.superheatK = steam ? 0.0 : in[58];
    cond.subcoolingK = steam ? 0.0 : in[57];
    cond.finThicknessMm = in[61];
    cond.circuits = in[17] > 0 ? int(in[17]) : 0;
    cond.stackedCoils = in[91] >= 1 ? int(in[91]) : 1;
    cond.priceFactor = in[51] > 0 ? in[51] : 1.0;
    cond.tubeConductivity = tubeConductivity(in[64]);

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
    if (mode < 0 || c.rhIn < 0)
        return refuse(out, qvcoil::ErrInput);
    const qvcoil::CondResult r = qvcoil::SolveCond(cond, mode, value, 10);
    if (scratch)
        *scratch = 1;
    number(out, 24, r.error);
    if (!r.ok) {
        number(out, 27, kNoCoil);
        return 0;
    }
    const double coils = cond.stackedCoils;
    const qvcoil::CondensingFluid f = qvcoil::CondensingFluidAt(fluid, tCond);
    number(out, 1, r.capacityW * coils / 1000.0 * 860.0);
    number(out, 2, r.tAirOut);
    number(out, 3, r.rhOut);
    number(out, 8, r.fluidKgs * coils * 3600.0);
    number(out, 10, r.dpAirPa);
    number(out, 11, r.dpFluidKPa);
    number(out, 12, r.faceVel);
    number(out, 13, r.heightMm);
    number(out, 14, std::ceil(r.depthMm + 2 * 15.0));
    number(out, 15, kHeaderSide);
    number(out, 17, r.vapourVel);
    number(out, 22, 1.0);
    number(out, 25, r.rows);
    number(out, 26, r.circuits);
    number(out, 27, r.priceEur * coils);
    number(out, 28, r.weightKg);
    text(out, 29, qvcoil::CondDesignation(cond, r).c_str());
    number(out, 30, cond.subcoolingK);
    number(out, 31, cond.superheatK);
    text(out, 33, r.inlet);
    text(out, 34, r.outlet);
    number(out, 45, tCond);
    number(out, 46, r.pCondBar);
    number(out, 49, r.surfaceM2 * coils);
    number(out, 50, r.satDropK);
    number(out, 51, c.rhIn);
    number(out, 52, r.hFluid);
    number(out, 55, c.widthMm);
    const qvcoil::Geometry *g = qvcoil::FindGeometry(c.geometry);
    number(out, 57, c.tubeWallMm > 0 ? c.tubeWallMm : g->wall);
    number(out, 58, c.widthMm + 2 * kHeaderSide);
    number(out, 59, r.heightMm + 2 * 30.0);
    number(out, 65, 15.0);
    number(out, 66, 30.0);
    number(out, 69, frameThickness(in[50]));
    number(out, 71, cond.finThicknessMm > 0 ? cond.finThicknessMm : g->fin);
    number(out, 80, r.airMassKgs);
    number(out, 81, r.hIn / 1000.0);
    number(out, 82, r.hOut / 1000.0);
    number(out, 84, r.enthalpyDrop / 1000.0);
    number(out, 86, f.hfg / 1000.0);
    return 1;
}
