// One calculation of the heating coil of offer 2026-3 on its page, as
// "Calcola" runs it: TPS-IMP (the coil makers' library, three candidate coils
// fetched and one stored) against DBM (the coil library, one coil).

#include "BenchProgram.h"

#include "platform/MessageBox.h"
#include "platform/ProgramMessages.h"
#include "sections/coils/BatteriaSect.h"
#include "sections/coils/ui/BatteriaBaseView.h"

#include <QComboBox>

namespace {

struct CoilPage {
    bench::Program program;
    CBatteriaSect *coil = nullptr;
    std::unique_ptr<CBatteriaBaseView> page;
};

CoilPage *coilPage()
{
    static CoilPage *p = [] {
        auto *started = new CoilPage;
        qv::setMessageBoxHandler([](const qv::MessageBoxRequest &) { return IDOK; });
        if (!started->program.start() ||
            qv::SendProgramMessage(started->program.frame, OWNMSG_WINDOWS_OPENOFFER, quintptr(4)) != 1)
            return static_cast<CoilPage *>(nullptr);
        for (CBaseSect *s : started->program.unit().Sezioni())
            if (s->GetTipo() == 4)
                started->coil = dynamic_cast<CBatteriaSect *>(s);
        if (!started->coil)
            return static_cast<CoilPage *>(nullptr);
        started->page = std::make_unique<CBatteriaBaseView>(nullptr, started->coil);
        started->page->OnInitialUpdate();
        started->page->OnUpdate(nullptr, 4, nullptr);
        return started;
    }();
    return p;
}

void calculateWith(benchmark::State &state, int maker)
{
    CoilPage *p = coilPage();
    if (!p) {
        state.SkipWithError("the program or the coil did not start");
        return;
    }
    QComboBox *makers = p->page->Combo(1238);
    makers->setCurrentIndex(makers->findData(maker));
    p->page->OnMakerChanged();
    for (auto _ : state) {
        p->page->OnCalculate();
        benchmark::DoNotOptimize(p->coil->Potenza);
    }
    if (p->coil->Ranghi <= 0 || p->coil->COSTRUTTORE != maker)
        state.SkipWithError("the coil was not calculated");
    state.counters["rows"] = p->coil->Ranghi;
    state.counters["candidates"] = p->coil->RisultatiCalcolo.GetSize();
}

void BM_DbmCalculation(benchmark::State &state) { calculateWith(state, 1); }
void BM_TpsImpCalculation(benchmark::State &state) { calculateWith(state, 6); }

BENCHMARK(BM_DbmCalculation)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TpsImpCalculation)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) { return bench::runBenchmarks(argc, argv); }
