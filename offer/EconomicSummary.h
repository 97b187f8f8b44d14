#pragma once
// The economic summary of a unit: every cost line of its last price
// computation split into external and internal cost by the reduced-cost
// table RIEPILOGOECO, summed per description, and the selling price derived
// from the net cost with the unit multiplier.

#include "platform/Currency.h"

#include <QList>

class COffer;
class CCoreGrid;
struct riepilogo;

namespace qv {

// The summary lines of the unit's last build (importo1 external, importo2
// internal amount).
QList<riepilogo> &EconomicSummaryLines(const COffer &unit);

// 2 detailed (the program runs for a dealer), 0 plain.
int GetModoRiepilogo();

// Rebuilds the unit's summary lines from its bill-of-materials elements,
// its structure components (all but entry 4) and the summary rows of its
// price computation.
void BuildRiepilogoEconomico(const COffer &unit);

// The net cost; the totals of the internal and external amounts. With a
// grid, the summary rows are written into it. With stopEarly (detailed mode)
// the gathered unflagged costs are returned instead.
Currency CalcRiepilogoEconomico(COffer &unit, CCoreGrid *grid, double *internalTotal, double *externalTotal,
                                bool stopEarly);

// The selling price of a net cost: cost x multiplier, + 0.45, to whole units.
double EconomicSellingPrice(double netCostTimesMultiplier);

} // namespace qv
