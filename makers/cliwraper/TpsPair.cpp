// TPS-IMP run-around pairs: one calculation rates the heating (supply) and
// the cooling (exhaust) coil of a pumped glycol loop together and proposes
// the pairs whose rows reach the efficiency asked; each is fetched as three
// records (the pair, the heating coil, the cooling coil) with the two coil
// codes. Positions left out of a record hold -999.
//
// Common record: 0 altitude m, 1 pressure hPa, 4 least efficiency % (0: the
// rows and circuits of the coil records), 5 glycol (1 ethylene, 2
// propylene) and 6 its % when glycol is used. Coil records: 0 kind (1
// heating, 4 cooling), 2 air flow m³/h, 3 and 4 inlet air °C and %, 6 the
// largest liquid pressure drop kPa (99999: none), 19 geometry (1 "6030V" as
// the engine's P60, else "3329S" as its P3012), 20 and 21 finned length and
// height (or 22 and 23 the length and height the casing offers), 27 fin
// pitch (0: 2.5 mm), 31 and 32 rows and circuits when no efficiency is asked.
//
// Results, common: 0 pair efficiency %, 1 0, 3 liquid flow l/s, 10 sensible
// and 11 total capacity kW, 14 error 0. Coil: 3 and 4 dry and wet air
// pressure drop Pa, 5 face velocity, 6 and 7 inlet air, 8 and 9 outlet air °C
// and %, 10 condensate kg/min, 12 liquid velocity, 13 and 14 liquid in and
// out °C, 15 liquid pressure drop kPa, 17 and 18 finned length and height,
// 20 and 21 overall length and height, 22 depth, 27 fin and 28 tube
// thickness mm, 29 fin pitch, 30 rows, 31 circuits, 38 surface m², 39 price,
// 40 weight kg, 49 error 0. Codes: 4 input out of range, 6 no rows reach the
// efficiency, 9 a loop that does not settle or breaks physics.

#include "CliWraper.h"
#include "MakerCoils.h"

#include "CoilEngine.h"
#include "RunAroundPair.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#if defined(_WIN32)
#define QVCLI_EXPORT extern "C" __declspec(dllexport)
#else
#define QVCLI_EXPORT extern "C" __attribute__((visibility("default")))
#endif

using namespace cliw;

namespace {

struct Solution {
    qvcoil::PairResult pair;
    qvcoil::CoilInput heating, cooling;
    double priceHeating = 0, priceCooling = 0;
};

std::vector<Solution> &solutions()
{
    static std::vector<Solution> list;
    return list;
}
std::u16string &codeHeating()
{
    static std::u16string s;
    return s;
}
std::u16string &codeCooling()
{
    static std::u16string s;
    return s;
}

double value(const double *in, int i, double fallback = 0.0) { return given(in[i]) ? in[i] : fallback; }

constexpr double kLeastFace = 200.0;   // mm, the least finned side a casing takes

// A coil record into the engine's input; false when it is not a coil of the pair.
bool coilOf(const double *in, double pressurePa, qvcoil::CoilInput &c)
{
    c.geometry = value(in, 19) == 1 ? 1 : 2;
    const double width = given(in[20]) && in[20] > 0 ? in[20] : value(in, 22) - 2 * kSideMm;
    const double height = given(in[21]) && in[21] > 0 ? in[21] : value(in, 23) - 2 * kFlangeMm;
    c.widthMm = width;
    c.heightMm = height;
    c.finPitchMm = value(in, 27) > 0 ? in[27] : 2.5;
    c.airFlowM3h = value(in, 2);
    c.tAirIn = value(in, 3);
    c.rhIn = value(in, 4);
    c.pressurePa = pressurePa;
    const double dp = value(in, 6, 99999.0);
    // Without a limit of the caller the loop keeps to 50 kPa a coil.
    c.maxWaterDpKPa = dp > 0 && dp < 99999.0 ? dp : 50.0;
    c.rows = std::max(1, int(value(in, 31, 1)));
    c.circuits = std::max(0, int(value(in, 32)));
    return width >= kLeastFace && height >= kLeastFace;
}

void writeCoil(QvCoilOutput *out, const qvcoil::CoilInput &in, const qvcoil::CoilResult &r, double price)
{
    for (QvCoilSlot &s : out->slot) {
        s.kind = QvCoilUnused;
        s.number = 0.0;
        s.text[0] = '\0';
    }
    const qvcoil::Geometry *g = qvcoil::FindGeometry(in.geometry);
    Number(out, 3, r.dpAirDryPa);
    Number(out, 4, r.dpAirPa);
    Number(out, 5, r.faceVel);
    Number(out, 6, in.tAirIn);
    Number(out, 7, in.rhIn);
    Number(out, 8, r.tAirOut);
    Number(out, 9, r.rhOut);
    Number(out, 10, r.condensateKgh / 60.0);
    Number(out, 12, r.waterVel);
    Number(out, 13, in.tWaterIn);
    Number(out, 14, r.tWaterOut);
    Number(out, 15, r.dpWaterKPa);
    Number(out, 17, in.widthMm);
    Number(out, 18, in.heightMm);
    Number(out, 20, in.widthMm + 2 * kSideMm);
    Number(out, 21, in.heightMm + 2 * kFlangeMm);
    Number(out, 22, std::ceil(r.depthMm + 2 * kFlangeMm));
    Number(out, 27, g ? g->fin : 0.0);
    Number(out, 28, g ? g->wall : 0.0);
    Number(out, 29, in.finPitchMm);
    Number(out, 30, r.rows);
    Number(out, 31, r.circuits);
    Number(out, 38, r.surfaceM2);
    Number(out, 39, price);
    Number(out, 40, r.weightKg);
    Number(out, 49, 0);
}

std::u16string code(const char *kind, const qvcoil::CoilInput &in, const qvcoil::CoilResult &r)
{
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "TPS %s %s %dR-%dC %.0fx%.0f %.1f", kind,
                  in.geometry == 1 ? "6030V" : "3329S", r.rows, r.circuits, in.widthMm, in.heightMm, in.finPitchMm);
    std::u16string s;
    for (const char *p = buffer; *p; ++p)
        s.push_back(char16_t(static_cast<unsigned char>(*p)));
    return s;
}

double coilPrice(const qvcoil::CoilResult &r) { return 60.0 + 8.5 * r.weightKg + 9.0 * r.circuits + 12.0 * r.rows; }

} // namespace

QVCLI_EXPORT int TPSCalculateTW(const double *common, const double *heating, const double *cooling, const char16_t *,
                                int kind)
{
    solutions().clear();
    if (!common || !heating || !cooling || kind != 6)
        return -4;
    for (const double *rec : {common, heating, cooling})
        for (int i = 0; i < 100; ++i)
            if (!std::isfinite(rec[i]))
                return -4;
    const double pressurePa = given(common[1]) && common[1] > 0 ? PlausiblePressure(common[1] * 100.0)
                                                                : PressureAtAltitude(value(common, 0));
    qvcoil::PairInput in;
    if (!coilOf(heating, pressurePa, in.supply) || !coilOf(cooling, pressurePa, in.exhaust))
        return -4;
    const double glycol = value(common, 6);
    in.liquid = glycol > 0 ? (value(common, 5) >= 2 ? qvcoil::LiquidPropyleneGlycol : qvcoil::LiquidEthyleneGlycol)
                           : qvcoil::LiquidWater;
    in.glycolPct = glycol > 0 ? glycol : 0.0;
    const double effMin = value(common, 4);
    std::vector<qvcoil::PairResult> found;
    if (effMin > 0) {
        int error = 0;
        found = qvcoil::SelectPair(in, effMin / 100.0, error);
        if (found.empty())
            return error == qvcoil::ErrNoRows ? -6 : -4;
    } else {
        in.exhaust.rows = std::max(1, int(value(cooling, 31, 1)));
        in.supply.rows = std::max(1, int(value(heating, 31, 1)));
        const qvcoil::PairResult r = qvcoil::RatePair(in);
        if (!r.ok)
            return r.error == qvcoil::ErrInput || r.error == qvcoil::ErrGeometry ? -4 : -9;
        found.push_back(r);
    }
    for (const qvcoil::PairResult &r : found) {
        Solution s;
        s.pair = r;
        s.heating = in.supply;
        s.cooling = in.exhaust;
        s.heating.rows = r.supply.rows;
        s.cooling.rows = r.exhaust.rows;
        s.heating.tWaterIn = r.tLiquidToSupply;
        s.cooling.tWaterIn = r.tLiquidToExhaust;
        s.priceHeating = coilPrice(r.supply);
        s.priceCooling = coilPrice(r.exhaust);
        solutions().push_back(s);
    }
    // Ranked by the pair's price, the cheapest first.
    std::stable_sort(solutions().begin(), solutions().end(), [](const Solution &a, const Solution &b) {
        return a.priceHeating + a.priceCooling < b.priceHeating + b.priceCooling;
    });
    return int(solutions().size());
}

QVCLI_EXPORT int TPSGetResultTW(QvCoilOutput *common, QvCoilOutput *heating, QvCoilOutput *cooling, int number)
{
    if (!common || !heating || !cooling || number < 1 || number > int(solutions().size()))
        return 4;
    const Solution &s = solutions().at(size_t(number - 1));
    for (QvCoilSlot &slot : common->slot) {
        slot.kind = QvCoilUnused;
        slot.number = 0.0;
        slot.text[0] = '\0';
    }
    const qvcoil::PairResult &p = s.pair;
    Number(common, 0, p.efficiency * 100.0);
    Number(common, 1, 0.0);
    Number(common, 3, p.liquidLh / 3600.0);
    Number(common, 10, 0.5 * (p.supply.sensibleW + p.exhaust.sensibleW) / 1000.0);
    Number(common, 11, p.capacityW / 1000.0);
    Number(common, 14, 0);
    writeCoil(heating, s.heating, p.supply, s.priceHeating);
    writeCoil(cooling, s.cooling, p.exhaust, s.priceCooling);
    codeHeating() = code("H", s.heating, p.supply);
    codeCooling() = code("C", s.cooling, p.exhaust);
    return 0;
}

namespace {
int copyOut(const std::u16string &text, char16_t *buffer, int capacity)
{
    if (buffer && capacity > 0)
        std::copy_n(text.data(), std::min(int(text.size()), capacity), buffer);
    return int(text.size());
}
} // namespace

QVCLI_EXPORT int TPSGetCodeHeating(char16_t *buffer, int capacity) { return copyOut(codeHeating(), buffer, capacity); }
QVCLI_EXPORT int TPSGetCodeCooling(char16_t *buffer, int capacity) { return copyOut(codeCooling(), buffer, capacity); }
