// The panel computation of a modular unit in the running program: the whole
// casing (module division, wall panels, lists, structure bill and module
// weights) against the module division alone, on the gymnasium unit of the
// sample offer 2026-3 and on a stacked unit of 20 sections. The counter
// "ratio" is the time of the panel computation over the division's, both
// timed in turn in the same run.

#include "BenchUnits.h"
#include "BenchRatio.h"
#include "sections/coils/ui/BatteriaBaseView.h"
#include "sections/framework/BaseSect.h"
#include "platform/MessageBox.h"

#include <cstdio>

namespace {

bench::Program *program() { return bench::sharedProgram(); }
bool stackedUnit(bench::Program &p) { return bench::stackedUnit(p, {26, 42, 25, 26, 42}); }
using bench::openGymnasium;

void measure(benchmark::State &state, bench::Program &p)
{
    COffer &u = p.unit();
    if (!u.CalcolaProfili() || u.m_moduli.isEmpty()) {
        state.SkipWithError("the unit is not divided into modules");
        return;
    }
    for (auto _ : state) {
        u.CalcPannelli(true);
        benchmark::DoNotOptimize(u.m_moduli.constData());
    }
    const std::vector<double> t = bench::timeInTurn({[&u] { u.CalcPannelli(true); }, [&u] { u.CalcolaProfili(); }}, 3);
    state.counters["ratio"] = t[0] / t[1];
    state.counters["panels_ms"] = t[0] * 1e3;
    state.counters["division_ms"] = t[1] * 1e3;
    state.counters["modules"] = double(u.m_moduli.size());
}

void BM_PanelsGymnasium(benchmark::State &state)
{
    bench::Program *p = program();
    if (!p || !openGymnasium(*p)) {
        state.SkipWithError("offer 2026-3 could not be opened");
        return;
    }
    measure(state, *p);
}
BENCHMARK(BM_PanelsGymnasium)->Unit(benchmark::kMillisecond);

void BM_PanelsStacked20(benchmark::State &state)
{
    bench::Program *p = program();
    if (!p || !stackedUnit(*p)) {
        state.SkipWithError("the stacked unit could not be built");
        return;
    }
    measure(state, *p);
}
BENCHMARK(BM_PanelsStacked20)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return bench::runBenchmarks(argc, argv);
}
