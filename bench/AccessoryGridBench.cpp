// The accessory grids of a unit of 12 sections in the running program: each
// section's page built and given its first update, as the frame shows it.

#include "BenchProgram.h"
#include "sections/framework/BaseSect.h"
#include "sections/framework/ui/BaseGrid.h"

namespace {

void BM_AccessoryGrids(benchmark::State &state)
{
    bench::Program p;
    if (!p.start()) {
        state.SkipWithError("the program did not start");
        return;
    }
    p.newUnit();
    if (!p.fill(12)) {
        state.SkipWithError("sections could not be inserted");
        return;
    }
    int rows = 0;
    for (auto _ : state) {
        rows = 0;
        for (CBaseSect *s : p.unit().Sezioni()) {
            CBaseGrid page(p.frame->document(), s);
            page.OnInitialUpdate();
            rows += page.Grid()->rowCount();
        }
    }
    state.counters["rows"] = rows;
    state.counters["sections"] = p.unit().GetNumSezioni();
}
BENCHMARK(BM_AccessoryGrids)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return bench::runBenchmarks(argc, argv);
}
