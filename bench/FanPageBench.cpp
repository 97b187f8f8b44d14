// The fan page's Compute in the running program, on a fan section of a new
// Brenvik M unit with the built-in FERRARI series, against the series' curve
// work for the same duty point (the speed search and the duty-point figures
// of every model): "x_curves", and "x_curves_page" without the main window's
// recalculation of the unit that the page's notifications start. The ratios
// are measured inside one run.

#include "BenchProgram.h"
#include "BenchRatio.h"
#include "platform/MessageBox.h"
#include "wizard/WizardSupport.h"
#include "sections/fans/VentMandata.h"
#include "sections/fans/VentolaCentrifuga.h"
#include "sections/fans/ui/VentilView.h"

#include <QPushButton>
#include <cmath>

namespace {

void BM_FanPageCompute(benchmark::State &state)
{
    bench::Program p;
    if (!p.start()) {
        state.SkipWithError("the program did not start");
        return;
    }
    qv::MessageBoxRecorder boxes;
    p.newUnit();
    // The size the wizard gives: Brenvik M size 6 (BRM-060), 6000 m3/h.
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
    for (auto _ : state)
        page.ComputeButton()->click();
    if (page.CandidateCount() == 0 || fan->SELPOS < 1) {
        state.SkipWithError(("no fan chosen: " + page.MessageText() + " | " + boxes.texts().join(QLatin1Char('|')))
                                .toStdString()
                                .c_str());
        return;
    }
    // The curve work of the same duty point.
    CVentFerrari model;
    const double q = fan->PORTATA, pr = fan->PRESSS;
    const double rho = (101325.0 / ((fan->TEMPERATURA + 273.15) * 287.0)) / 1.204;
    double sum = 0.0;
    auto curves = [&] {
        for (int m = 0; m < model.GetNumModelli(); ++m) {
            const double d = model.GetDiameter(m);
            const double n = model.FindSpeedByFanLaws(d, q, pr, rho, m);
            if (!(n > 0))
                continue;
            const double ps = model.CalcPressure(q, rho, d, n, m);
            const double pd = model.CalcPressioneDinamica(q, rho, m);
            const double eta = model.CalcEfficiency(q, n, d, m);
            sum += model.CalcAbsorbedPower(n, rho, q, ps + pd, eta, m) + model.CalcSoundPower(d, n);
        }
    };
    QObject *frame = qv::mainWindowTarget();
    const std::vector<double> t = bench::timeInTurn({
        curves,
        [&] { page.ComputeButton()->click(); },
        // The page alone: its notifications reach no main window, which
        // would recalculate the unit's casing and price and refresh its bars.
        [&] {
            qv::setMainWindowTarget(nullptr);
            page.ComputeButton()->click();
            qv::setMainWindowTarget(frame);
        },
    });
    benchmark::DoNotOptimize(sum);
    state.counters["candidates"] = page.CandidateCount();
    state.counters["curves_us"] = t[0] * 1e6;
    state.counters["x_curves"] = t[1] / t[0];
    state.counters["x_curves_page"] = t[2] / t[0];
}
BENCHMARK(BM_FanPageCompute)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char **argv)
{
    return bench::runBenchmarks(argc, argv);
}
