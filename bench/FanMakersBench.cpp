// The fan page's Compute per fan maker in the running program, on a fan
// section of a new Brenvik M unit: each maker whose library the installation
// holds against the built-in FERRARI series for the same duty point, as
// ratios "x_<maker>" measured inside one run.

#include "BenchProgram.h"
#include "BenchRatio.h"
#include "platform/MessageBox.h"
#include "wizard/WizardSupport.h"
#include "sections/fans/VentMandata.h"
#include "sections/fans/ui/VentilView.h"

#include <QComboBox>
#include <QPushButton>

namespace {

void BM_FanMakersCompute(benchmark::State &state)
{
    bench::Program p;
    if (!p.start()) {
        state.SkipWithError("the program did not start");
        return;
    }
    qv::MessageBoxRecorder boxes;
    p.newUnit();
    COffer &u = p.unit();
    qv::wizard::SetDatiMacchina(u, true, QStringLiteral("BRM-060"), 2.5, 750, 1050, 105, 690, 950, 0);
    u.Portata = 6000;
    p.insert(21);
    CVentMandata *fan = nullptr;
    for (CBaseSect *s : p.unit().Sezioni())
        if (auto *v = dynamic_cast<CVentMandata *>(s))
            fan = v;
    if (!fan) {
        state.SkipWithError("no fan section");
        return;
    }
    CVentilView page(p.frame->document(), fan);
    page.OnInitialUpdate();
    const auto computeWith = [&](int maker) {
        QComboBox *makers = page.MakerCombo();
        const int i = makers->findData(maker);
        if (i >= 0 && makers->currentIndex() != i)
            makers->setCurrentIndex(i);
        page.ComputeButton()->click();
    };
    const int makers[] = {CVentMandata::Ferrari, CVentMandata::Nicotra};
    for (int m : makers) {
        computeWith(m);
        if (page.CandidateCount() == 0 || fan->SELPOS < 1) {
            state.SkipWithError(("no fan chosen: " + page.MessageText() + " | " + boxes.texts().join(QLatin1Char('|')))
                                    .toStdString()
                                    .c_str());
            return;
        }
    }
    for (auto _ : state)
        computeWith(CVentMandata::Nicotra);
    const std::vector<double> t = bench::timeInTurn({
        [&] { computeWith(CVentMandata::Ferrari); },
        [&] { computeWith(CVentMandata::Nicotra); },
    });
    state.counters["ferrari_ms"] = t[0] * 1e3;
    state.counters["x_nicotra"] = t[1] / t[0];
}
BENCHMARK(BM_FanMakersCompute)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char **argv)
{
    return bench::runBenchmarks(argc, argv);
}
