#pragma once
// A run-around pair: two finned coils joined by a pumped loop of water or a
// water-glycol mixture, the supply coil warming cold outdoor air and the
// exhaust coil taking the heat out of the warm extract air (rated wet by the
// enthalpy method when it condenses). Each coil is rated by the coil engine
// at the loop's liquid state; the loop is solved for the liquid temperature
// leaving the supply coil (secant steps with a bisection fallback, bounded
// between the two air inlets) until the heat the exhaust air gives equals the
// heat the supply air takes within 0.1 %.

#include "CoilEngine.h"

#include <vector>

namespace qvcoil {

struct PairInput {
    CoilInput supply;            // geometry, rows, circuits, air of the supply coil
    CoilInput exhaust;           // the same of the exhaust coil
    int liquid = LiquidEthyleneGlycol;
    double glycolPct = 20.0;
    double liquidLh = 0.0;       // liquid flow, l/h; 0: the flow whose capacity rate matches the supply air's
};

struct PairResult {
    bool ok = false;
    int error = ErrNone;
    CoilResult supply, exhaust;  // each coil's rating at the solved loop
    double capacityW = 0.0;      // heat carried by the loop
    double liquidKgs = 0.0, liquidLh = 0.0;
    double tLiquidToSupply = 0.0;   // leaving the exhaust coil, entering the supply coil
    double tLiquidToExhaust = 0.0;  // leaving the supply coil, entering the exhaust coil
    double efficiency = 0.0;     // supply temperature ratio, fraction
    int ratings = 0;
};

// The pair at its liquid flow; ok false with an error code when an input is
// out of range, the loop does not settle or a rating breaks physics.
PairResult RatePair(const PairInput &in);

// The selections of a pair whose two coils share their rows: from the fewest
// rows that reach the efficiency asked (fraction) up to two rows more, each
// rated; an empty list when no row count up to the limit reaches it (error
// ErrNoRows) or an input is refused.
std::vector<PairResult> SelectPair(const PairInput &in, double efficiencyMin, int &error);

} // namespace qvcoil
