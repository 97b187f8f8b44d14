// The price of a modular unit in the running program (sections, casing,
// packing, labour, multipliers) on the gymnasium unit of the sample offer
// 2026-3 and on a stacked unit of 20 sections, each against the price of a
// Pradel catalogue unit (catalogue row and items). The counter "ratio" is
// the modular price's time over the catalogue price's, both timed in turn
// in the same run.

#include "BenchUnits.h"
#include "BenchRatio.h"
#include "platform/MessageBox.h"
#include "sections/coils/ui/BatteriaBaseView.h"
#include "sections/framework/BaseSect.h"

#include <cstdio>

namespace {

bench::Program *program() { return bench::sharedProgram(); }

// A Pradel unit of catalogue size 902 (two pipes), priced from its catalogue row.
COffer &pradelUnit()
{
    static COffer unit;
    unit.SERIEMAC = 9;
    unit.IDMacchina = 2;
    unit.NumeroMacchina = 902;
    unit.IDValuta = 11;
    unit.cambio = 1.0;
    return unit;
}

using bench::openGymnasium;

// Sections with a price of their own on this size (the separator and the
// junction look for codes of the size row, which the sample list lacks), on
// the casing the size page gives a Brenvik M unit.
bool stackedUnit(bench::Program &p) { return bench::stackedUnit(p, {26, 16, 26, 16, 26}, true); }

void measure(benchmark::State &state, bench::Program &p)
{
    COffer &u = p.unit();
    COffer &catalogue = pradelUnit();
    u.m_bCollectMessages = catalogue.m_bCollectMessages = true;
    u.GetPrice(false);
    if (!u.HasPrice() || !(catalogue.GetPrice(false) > Currency())) {
        QStringList codes;
        for (const ProfiliDim &d : std::as_const(u.m_profiliModuli))
            codes << QStringLiteral("%1:%2").arg(d.tipo).arg(d.codice);
        state.SkipWithError(qPrintable(QStringLiteral("no price: ") + u.m_priceMessages.join(QLatin1Char('|'))
                                       + QStringLiteral(" (profiles ") + codes.join(QLatin1Char(' ')) + QLatin1Char(')')));
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(u.GetPrice(false));
    const std::vector<double> t =
        bench::timeInTurn({[&u] { u.GetPrice(false); }, [&catalogue] { catalogue.GetPrice(false); }}, 3);
    state.counters["ratio"] = t[0] / t[1];
    state.counters["modular_ms"] = t[0] * 1e3;
    state.counters["catalogue_ms"] = t[1] * 1e3;
    state.counters["price"] = u.m_price.toDouble();
    state.counters["modules"] = double(u.m_moduli.size());
}

void BM_PriceGymnasium(benchmark::State &state)
{
    bench::Program *p = program();
    if (!p || !openGymnasium(*p)) {
        state.SkipWithError("offer 2026-3 could not be opened");
        return;
    }
    measure(state, *p);
}
BENCHMARK(BM_PriceGymnasium)->Unit(benchmark::kMillisecond);

void BM_PriceStacked20(benchmark::State &state)
{
    bench::Program *p = program();
    if (!p || !stackedUnit(*p)) {
        state.SkipWithError("the stacked unit could not be built");
        return;
    }
    measure(state, *p);
}
BENCHMARK(BM_PriceStacked20)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return bench::runBenchmarks(argc, argv);
}
