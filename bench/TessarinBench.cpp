// A plate-exchanger calculation through the Tessarin bridge (input record to
// result array, as the plate-exchanger page calls it) against the engine
// alone (input text to result text). The ratio is measured inside one run
// (counter "x_engine").

#include "BenchRatio.h"
#include "HolEngine.h"
#include "Tessarin.h"
#include "TessarinCore.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

// Winter and summer cases of a GS pack 780 mm x 800 mm at 3000 m3/h.
void record(double *x)
{
    for (int i = 0; i < kTessInputCount; ++i)
        x[i] = 0;
    x[0] = 3000; x[1] = -5; x[2] = 80; x[3] = 3000; x[4] = 22; x[5] = 50;
    x[6] = 32; x[7] = 50; x[8] = 26; x[9] = 50; x[10] = 1.0;
    x[15] = 800; x[17] = 1; x[20] = 780; x[22] = 1.2; x[41] = 2.0;
}

void BM_TessarinCall(benchmark::State &state)
{
    const std::string dir = std::string(QV_BUILD_DIR) + "/HOLMAK";
    const std::u16string folder(dir.begin(), dir.end());
    if (HolmakSTARTUP1(folder.c_str()) != 0) {
        state.SkipWithError("the engine did not start");
        return;
    }
    double x[kTessInputCount];
    record(x);
    TessVariant results[150];
    auto call = [&] {
        if (HolmakCALCPWT1(x, u"") < 1 || HolmakGETRESULTPWT1(results, 1, 0) != 0)
            return false;
        for (TessVariant &v : results)
            TessVariantClear(&v);
        return true;
    };
    for (auto _ : state)
        if (!call()) {
            state.SkipWithError("the bridge failed");
            return;
        }
    // The engine alone, on the same input.
    holmak::HolEngine engine;
    engine.ServiceStart(dir);
    const std::string input = tessarin::CreateInputString(x);
    std::string text;
    const std::vector<double> t = bench::timeInTurn({[&] { call(); },
                                                     [&] {
                                                         engine.Calculate(input);
                                                         engine.GetResult(1, text);
                                                     }});
    state.counters["engine_us"] = t[1] * 1e6;
    state.counters["x_engine"] = t[0] / t[1];
}
BENCHMARK(BM_TessarinCall)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
