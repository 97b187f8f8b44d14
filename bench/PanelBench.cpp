// The panel computation of a modular unit in the running program: the whole
// casing (module division, wall panels, lists, structure bill and module
// weights) against the module division alone, on the gymnasium unit of the
// sample offer 2026-3 and on a stacked unit of 20 sections. The counter
// "ratio" is the time of the panel computation over the division's, both
// timed in turn in the same run. BM_PanelGrowth takes both units in one run
// and reports "per_panel_20_gym": the panel computation's time per wall
// panel on 20 sections over that on 2026-3 (linear in the panels: at most
// 1.25), with the panels of each beside it.

#include "BenchUnits.h"
#include "BenchRatio.h"
#include "offer/CasingCache.h"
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
// On the casing the size page gives a Brenvik M unit: without its profile
// series and panel the walls get no panels.
bool stackedUnit(bench::Program &p) { return bench::stackedUnit(p, {26, 42, 25, 26, 42}, true); }
using bench::openGymnasium;

// The wall panels the last panel computation laid out, over all modules.
int wallPanels(const COffer &u)
{
    int n = 0;
    for (const infoPannelliSezione &m : u.m_moduli)
        for (const infoPareteSezione &w : m.pareti)
            n += int(w.pannelli.size());
    return n;
}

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
    const int panels = wallPanels(u);
    const std::vector<double> t = bench::timeInTurn({[&u] { u.CalcPannelli(true); }, [&u] { u.CalcolaProfili(); }}, 3);
    state.counters["ratio"] = t[0] / t[1];
    state.counters["panels_ms"] = t[0] * 1e3;
    state.counters["division_ms"] = t[1] * 1e3;
    state.counters["modules"] = double(u.m_moduli.size());
    state.counters["panels"] = panels;
}

// Seconds of one panel computation of the open unit (the fastest of a few
// rounds) and its wall panels; false when the unit is not divided.
bool timePanels(bench::Program &p, double &seconds, int &panels)
{
    COffer &u = p.unit();
    if (!u.CalcolaProfili() || u.m_moduli.isEmpty())
        return false;
    seconds = bench::timeInTurn({[&u] { u.CalcPannelli(true); }}, 5).front();
    panels = wallPanels(u);
    return panels > 0;
}

void BM_PanelGrowth(benchmark::State &state)
{
    bench::Program *p = program();
    if (!p) {
        state.SkipWithError("the program did not start");
        return;
    }
    double gym = 0, stacked = 0;
    int gymPanels = 0, stackedPanels = 0;
    for (auto _ : state) {
        if (!openGymnasium(*p) || !timePanels(*p, gym, gymPanels)) {
            state.SkipWithError("offer 2026-3 could not be opened or divided");
            return;
        }
        if (!stackedUnit(*p) || !timePanels(*p, stacked, stackedPanels)) {
            state.SkipWithError("the stacked unit could not be built or divided");
            return;
        }
    }
    // The new unit has no price and cannot be saved: the next opening of an
    // offer drops it without the save question.
    if (p->frame->document())
        p->frame->document()->SetModifiedFlag(false);
    state.counters["panels_gym"] = gymPanels;
    state.counters["panels_20"] = stackedPanels;
    state.counters["gym_ms"] = gym * 1e3;
    state.counters["stacked20_ms"] = stacked * 1e3;
    state.counters["per_panel_20_gym"] = (stacked / stackedPanels) / (gym / gymPanels);
}
BENCHMARK(BM_PanelGrowth)->Unit(benchmark::kMillisecond)->Iterations(1);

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
