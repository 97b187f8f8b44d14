// One wheel selection of the selection library (SelectRec over the sample
// wheel catalogue, as the wheel page calls it) against one plate-exchanger
// rating through the Tessarin bridge, timed in turn in one run (counter
// "x_plate": the selection's time over the plate rating's).

#include "BenchRatio.h"
#include "Tessarin.h"
#include "WheelLibrary.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <dlfcn.h>
#include <string>

namespace {

// The plate page's record: a GS pack 780 mm x 800 mm at 3000 m3/h, winter and summer.
void plateRecord(double *x)
{
    for (int i = 0; i < kTessInputCount; ++i)
        x[i] = 0;
    x[0] = 3000; x[1] = -5; x[2] = 80; x[3] = 3000; x[4] = 22; x[5] = 50;
    x[6] = 32; x[7] = 50; x[8] = 26; x[9] = 50; x[10] = 1.0;
    x[15] = 800; x[17] = 1; x[20] = 780; x[22] = 1.2; x[41] = 2.0;
}

// The wheel page's input for KLINGENBURG (family 5) at the same air.
void wheelInput(double *in)
{
    for (int i = 0; i < SIRELIB_SLOTS; ++i)
        in[i] = 0;
    const auto x = [](double t, double rh) {
        const double pv = rh / 100.0 * 610.94 * std::exp(17.625 * t / (t + 243.04));
        return 621.98 * pv / (101325.0 - pv);
    };
    in[0] = 5;
    in[1] = in[5] = 3000;
    in[2] = in[6] = in[20] = 1.01325;
    in[3] = 22;
    in[4] = x(22, 50);
    in[7] = -5;
    in[8] = x(-5, 80);
    in[10] = 10;
    in[11] = 1.9;
    in[16] = 250;
    in[18] = 1;
    in[19] = 2;
    in[24] = 2;
    in[25] = 2;
    in[26] = 1;
    in[28] = 1;
    in[32] = 1;
    in[33] = 4;
    in[34] = 1200;
}

void BM_WheelSelection(benchmark::State &state)
{
    void *lib = dlopen((std::string(QV_BUILD_DIR) + "/data/libsirelib.so").c_str(), RTLD_NOW);
    auto select = lib ? reinterpret_cast<SelectRecFn>(dlsym(lib, "SelectRec")) : nullptr;
    auto results = lib ? reinterpret_cast<GetRecResultsFn>(dlsym(lib, "GetRecResults")) : nullptr;
    if (!select || !results) {
        state.SkipWithError("the selection library did not load");
        return;
    }
    double in[SIRELIB_SLOTS], res[SIRELIB_SLOTS];
    wheelInput(in);
    auto selection = [&] { return select(in) > 0 && results(1, res) == 0; };
    for (auto _ : state)
        if (!selection()) {
            state.SkipWithError("no wheel selected");
            return;
        }
    // One plate rating through the bridge, as the plate page calls it.
    const std::string dir = std::string(QV_BUILD_DIR) + "/HOLMAK";
    const std::u16string folder(dir.begin(), dir.end());
    if (HolmakSTARTUP1(folder.c_str()) != 0) {
        state.SkipWithError("the plate engine did not start");
        return;
    }
    double x[kTessInputCount];
    plateRecord(x);
    TessVariant plate[150];
    const auto rating = [&] {
        if (HolmakCALCPWT1(x, u"") >= 1 && HolmakGETRESULTPWT1(plate, 1, 0) == 0)
            for (TessVariant &v : plate)
                TessVariantClear(&v);
    };
    const std::vector<double> t = bench::timeInTurn({[&] { selection(); }, rating});
    state.counters["plate_us"] = t[1] * 1e6;
    state.counters["x_plate"] = t[0] / t[1];
}
BENCHMARK(BM_WheelSelection)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
