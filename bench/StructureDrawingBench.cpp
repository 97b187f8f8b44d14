// The structure-mode redraw of the production drawing in the running
// program (the modules' records built for production, the views 1 and 4
// drawn module by module with their profiles, records, labels and
// dimensions), against the panel computation of the same unit, on the
// gymnasium unit of the sample offer 2026-3 and on a stacked unit of 20
// sections. The counter "ratio" is the redraw's time over CalcPannelli's,
// both timed in turn in the same run.

#include "BenchUnits.h"
#include "BenchRatio.h"
#include "offer/CasingCache.h"
#include "production/ProduzioneDwgBase.h"
#include "sections/coils/ui/BatteriaBaseView.h"
#include "sections/framework/BaseSect.h"
#include "platform/MessageBox.h"

#include <cstdio>

namespace {

// The casing's work itself is measured: the skips, which leave a layout of
// an unchanged unit out, are off (an unchanged unit would otherwise be laid
// out once and then only compared).
bench::Program *program()
{
    static const bool off = (qv::SetCasingSkips(false), true);
    Q_UNUSED(off);
    return bench::sharedProgram();
}
// The profile series and panel of a Brenvik M unit: its doors name the
// handle block of its 50 mm panel (MAN50), which the structure blocks hold.
bool stackedUnit(bench::Program &p) { return bench::stackedUnit(p, {26, 42, 25, 26, 42}, true); }
using bench::openGymnasium;

void measure(benchmark::State &state, bench::Program &p)
{
    COffer &u = p.unit();
    if (!u.CalcolaProfili() || u.m_moduli.isEmpty()) {
        state.SkipWithError("the unit is not divided into modules");
        return;
    }
    u.CalcPannelli(true);
    CProduzioneDwgBase::resetEngine();
    CProduzioneDwgBase view(&u);
    if (!view.StartCadEngine() || !CProduzioneDwgBase::engine().drawing) {
        state.SkipWithError("the drawing template could not be opened");
        return;
    }
    CProduzioneDwgBase::engine().graphics = &CProduzioneDwgBase::engine().drawing->graphics();
    view.m_structureMode = true;
    const auto redraw = [&view] {
        view.RedrawDrawing();
        view.FitTitleBlock();
    };
    for (auto _ : state) {
        redraw();
        benchmark::DoNotOptimize(CProduzioneDwgBase::engine().graphics->Count());
    }
    const std::vector<double> t = bench::timeInTurn({redraw, [&u] { u.CalcPannelli(true); }}, 3);
    state.counters["ratio"] = t[0] / t[1];
    state.counters["redraw_ms"] = t[0] * 1e3;
    state.counters["panels_ms"] = t[1] * 1e3;
    state.counters["graphics"] = double(CProduzioneDwgBase::engine().graphics->Count());
    CProduzioneDwgBase::resetEngine();
}

void BM_StructureRedrawGymnasium(benchmark::State &state)
{
    bench::Program *p = program();
    if (!p || !openGymnasium(*p)) {
        state.SkipWithError("offer 2026-3 could not be opened");
        return;
    }
    measure(state, *p);
}
BENCHMARK(BM_StructureRedrawGymnasium)->Unit(benchmark::kMillisecond);

void BM_StructureRedrawStacked20(benchmark::State &state)
{
    bench::Program *p = program();
    if (!p || !stackedUnit(*p)) {
        state.SkipWithError("the stacked unit could not be built");
        return;
    }
    measure(state, *p);
}
BENCHMARK(BM_StructureRedrawStacked20)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return bench::runBenchmarks(argc, argv);
}
