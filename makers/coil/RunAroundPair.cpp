#include "RunAroundPair.h"

#include <algorithm>
#include <cmath>

namespace qvcoil {

namespace {

constexpr int kMaxLoopSteps = 60;
constexpr double kBalanceTolerance = 0.001;   // heat given against heat taken

// The fewest circuits of a coil whose liquid pressure drop stays within its
// limit at the loop's flow, rated at a middle liquid temperature.
int circuitsFor(const CoilInput &c, double kgs)
{
    if (c.circuits > 0)
        return c.circuits;
    const Geometry *g = FindGeometry(c.geometry);
    const int tubes = g ? std::max(1, int(std::floor(c.heightMm / g->st + 1e-9))) * c.rows : 1;
    int chosen = tubes;
    for (int n = 1; n <= tubes; ++n) {
        const CoilResult r = Rate(c, kgs, n);
        if (r.ok && r.dpWaterKPa <= c.maxWaterDpKPa) {
            chosen = n;
            break;
        }
    }
    return chosen;
}

} // namespace

PairResult RatePair(const PairInput &in)
{
    PairResult out;
    CoilInput sup = in.supply, ext = in.exhaust;
    sup.liquid = ext.liquid = in.liquid;
    sup.glycolPct = ext.glycolPct = in.glycolPct;
    const double tCold = sup.tAirIn, tWarm = ext.tAirIn;
    if (!std::isfinite(in.liquidLh) || in.liquidLh < 0 || !std::isfinite(tCold) || !std::isfinite(tWarm) ||
        !(tWarm - tCold > 1.0)) {
        out.error = ErrInput;
        return out;
    }
    // The liquid's state is checked by the coil engine at the temperatures of
    // each rating; the inlets bound every temperature of the loop.
    sup.tWaterIn = ext.tWaterOut = tWarm;
    sup.tWaterOut = ext.tWaterIn = tCold;
    if (const int e = CheckInput(sup)) {
        out.error = e;
        return out;
    }
    if (const int e = CheckInput(ext)) {
        out.error = e;
        return out;
    }
    const double tMid = 0.5 * (tCold + tWarm);
    const LiquidProperties lp = LiquidProps(in.liquid, in.glycolPct, tMid);
    double kgs = in.liquidLh / 3600.0 / 1000.0 * lp.rho;
    if (kgs <= 0) {
        // The capacity rate of the supply air: the loop that balances it.
        const double w = HumidityRatio(tCold, sup.rhIn, sup.pressurePa);
        const double rhoAir = sup.pressurePa / (287.055 * (tCold + 273.15)) * (1.0 + w) / (1.0 + 1.6078 * w);
        const double cAir = sup.airFlowM3h / 3600.0 * rhoAir / (1.0 + w) * (1006.0 + 1860.0 * w);
        kgs = cAir / lp.cp;
    }
    if (!(kgs >= limits::kMinWaterKgs && kgs <= limits::kMaxWaterKgs)) {
        out.error = ErrInput;
        return out;
    }
    sup.circuits = circuitsFor(sup, kgs);
    ext.circuits = circuitsFor(ext, kgs);

    // One pass round the loop from the liquid entering the exhaust coil at t:
    // the residual is the heat the exhaust air gives less the heat the supply
    // air takes (positive while t is too cold).
    CoilResult rs, re;
    int error = ErrNone;
    auto pass = [&](double t, CoilResult &s, CoilResult &e) -> double {
        ++out.ratings;
        CoilInput x = ext;
        // Both coils take the loop's liquid at its mean temperature, so that
        // the heat balances when the loop closes.
        x.tWaterIn = t;
        x.tWaterOut = 2.0 * tMid - t;
        e = Rate(x, kgs, ext.circuits);
        if (!e.ok) {
            error = e.error;
            return std::nan("");
        }
        CoilInput y = sup;
        y.tWaterIn = e.tWaterOut;
        y.tWaterOut = 2.0 * tMid - e.tWaterOut;
        if (!(y.tWaterIn > tCold)) {
            s = CoilResult();
            return tCold - t;
        }
        s = Rate(y, kgs, sup.circuits);
        if (!s.ok) {
            error = s.error;
            return std::nan("");
        }
        // The supply coil gives back what it takes: its outlet liquid is the
        // exhaust coil's inlet of the next pass.
        return s.tWaterOut - t;
    };
    // Bracket: the liquid can be neither colder than the outdoor air nor
    // warmer than the extract air.
    double lo = tCold + 1e-6, hi = tWarm - 1e-6;
    double flo = pass(lo, rs, re), fhi = pass(hi, rs, re);
    if (!std::isfinite(flo) || !std::isfinite(fhi)) {
        out.error = error ? error : ErrNoConvergence;
        return out;
    }
    double a = lo, fa = flo, b = hi, fb = fhi;
    bool settled = false;
    for (int k = 0; k < kMaxLoopSteps && !settled; ++k) {
        // A secant step inside the bracket, else its middle.
        double t = fb != fa ? b - fb * (b - a) / (fb - fa) : 0.5 * (a + b);
        if (!(t > std::min(lo, hi) && t < std::max(lo, hi)) || !std::isfinite(t))
            t = 0.5 * (lo + hi);
        const double f = pass(t, rs, re);
        if (!std::isfinite(f)) {
            out.error = error ? error : ErrNoConvergence;
            return out;
        }
        const double given = re.capacityW, taken = rs.capacityW;
        settled = std::fabs(given - taken) <= kBalanceTolerance * std::max(given, 1.0);
        if ((f > 0) == (flo > 0)) {
            lo = t;
            flo = f;
        } else {
            hi = t;
            fhi = f;
        }
        a = b;
        fa = fb;
        b = t;
        fb = f;
        if (std::fabs(hi - lo) < 1e-7 && !settled)
            break;
    }
    if (!settled) {
        out.error = ErrNoConvergence;
        return out;
    }
    out.supply = rs;
    out.exhaust = re;
    out.capacityW = 0.5 * (rs.capacityW + re.capacityW);
    out.liquidKgs = kgs;
    out.liquidLh = kgs / lp.rho * 3600.0 * 1000.0;
    out.tLiquidToExhaust = rs.tWaterOut;
    out.tLiquidToSupply = re.tWaterOut;
    out.efficiency = (rs.tAirOut - tCold) / (tWarm - tCold);
    // Both air streams between the inlets, and the supply air warmed.
    if (!(out.efficiency > 0 && out.efficiency < 1) || re.tAirOut > tWarm || re.tAirOut < tCold) {
        out.error = ErrPhysics;
        return out;
    }
    out.ok = true;
    return out;
}

std::vector<PairResult> SelectPair(const PairInput &in, double efficiencyMin, int &error)
{
    std::vector<PairResult> list;
    error = ErrNone;
    if (!std::isfinite(efficiencyMin) || efficiencyMin < 0 || efficiencyMin >= 1) {
        error = ErrInput;
        return list;
    }
    int first = 0;
    for (int rows = 1; rows <= limits::kMaxRows; ++rows) {
        PairInput p = in;
        p.supply.rows = p.exhaust.rows = rows;
        PairResult r = RatePair(p);
        if (!r.ok) {
            if (r.error == ErrInput || r.error == ErrGeometry) {
                error = r.error;
                return list;
            }
            continue;
        }
        if (!first && r.efficiency >= efficiencyMin)
            first = rows;
        if (first && rows <= first + 2)
            list.push_back(r);
        if (first && rows >= first + 2)
            break;
    }
    if (list.empty())
        error = ErrNoRows;
    return list;
}

} // namespace qvcoil
