// The water coil in the running program: Calculate on the page of the sample's
// heating coil (offer 2026-3, the gymnasium unit) against one bare rating of
// the coil it chooses ("x_rating"; "x_rating_page" without the main window's
// recalculation of the unit that the page's notification starts;
// "x_rating_library" the library call alone; "x_library" the page's
// Calculate over one library call, goal at most 150); and a wet rating against a dry
// one of the same coil ("x_dry"); a run-around pair (both coils of the
// Brenvik M template's pair on 20 % glycol, the loop solved) against one
// water rating of its supply coil ("x_water_rating"). Each ratio is measured
// inside one run.

#include "BenchProgram.h"
#include "BenchRatio.h"
#include "CoilEngine.h"
#include "RunAroundPair.h"
#include "platform/MessageBox.h"
#include "sections/coils/BatteriaSect.h"
#include "sections/coils/CoilMakerLibrary.h"
#include "sections/coils/ui/BatteriaBaseView.h"

#include <array>


namespace {

// The gymnasium coil as the page hands it to the library: P60, the unit's
// coil face (950 x 675 mm, 27 tubes of 25 mm in height), 2.5 mm fins, 6000
// m3/h of air at -5 °C / 80 %, water 50/40 °C.
qvcoil::CoilInput gymnasiumCoil(int rows)
{
    qvcoil::CoilInput c;
    c.geometry = 1;
    c.rows = rows;
    c.widthMm = 950;
    c.heightMm = 27 * 25.0;
    c.finPitchMm = 2.5;
    c.airFlowM3h = 6000;
    c.tAirIn = -5;
    c.rhIn = 80;
    c.tWaterIn = 50;
    c.tWaterOut = 40;
    return c;
}

void BM_CoilPageCalculate(benchmark::State &state)
{
    bench::Program p;
    if (!p.start()) {
        state.SkipWithError("the program did not start");
        return;
    }
    qv::MessageBoxRecorder boxes;
    if (qv::SendProgramMessage(p.frame, OWNMSG_WINDOWS_OPENOFFER, quintptr(4)) != 1 || p.unit().GetNumSezioni() < 5) {
        state.SkipWithError("offer 2026-3 did not open");
        return;
    }
    auto *coil = dynamic_cast<CBatteriaSect *>(p.unit().GetSezione(4));
    if (!coil) {
        state.SkipWithError("no coil in the gymnasium unit");
        return;
    }
    CBatteriaBaseView page(p.frame->document(), coil);
    page.OnInitialUpdate();
    page.OnUpdate(nullptr, 4, nullptr);
    for (auto _ : state)
        page.OnCalculate();
    if (coil->Ranghi <= 0 || !boxes.texts().isEmpty()) {
        state.SkipWithError(("no coil calculated: " + boxes.texts().join(QLatin1Char('|'))).toStdString().c_str());
        return;
    }
    // One bare rating of the coil the page chose, at its water flow.
    const qvcoil::CoilInput c = gymnasiumCoil(coil->Ranghi);
    const double water = coil->PORTATALIQKG / 3600.0;
    const int circuits = coil->NCircuiti;
    // The library's own part: one call with the page's input record.
    std::array<double, 100> in{};
    page.BuildDbmInputLibrary(in.data());
    qv::CoilMakerLibrary *lib = qv::CoilMakerLibrary::Dbm();
    COILMULTIRESULT out;
    double capacity = 0.0;
    QObject *frame = qv::mainWindowTarget();
    const std::vector<double> t = bench::timeInTurn({
        [&] { capacity = qvcoil::Rate(c, water, circuits).capacityW; },
        [&] { page.OnCalculate(); },
        // The page alone: its notification reaches no main window, which
        // would recalculate the unit's casing and price and refresh its bars.
        [&] {
            qv::setMainWindowTarget(nullptr);
            page.OnCalculate();
            qv::setMainWindowTarget(frame);
        },
        [&] { lib->Calculate(in.data(), out); },
    });
    state.counters["rows"] = coil->Ranghi;
    state.counters["circuits"] = circuits;
    state.counters["rating_us"] = t[0] * 1e6;
    state.counters["x_rating"] = t[1] / t[0];
    state.counters["x_rating_page"] = t[2] / t[0];
    state.counters["x_rating_library"] = t[3] / t[0];
    // The page's Calculate in library calls (goal: at most 150).
    state.counters["x_library"] = t[1] / t[3];
    state.counters["kW"] = capacity / 1000.0;
}
BENCHMARK(BM_CoilPageCalculate)->Unit(benchmark::kMillisecond)->Iterations(20);

// A 4-row P60 cooling coil at 5000 m3/h and water 7 °C: with air at 27 °C /
// 50 % it condenses (wet rating), at 27 °C / 20 % it stays dry (dew point
// 2 °C). Same geometry, flows and circuits.
qvcoil::CoilInput coolingCoil(double rh)
{
    qvcoil::CoilInput c;
    c.geometry = 1;
    c.rows = 4;
    c.widthMm = 1000;
    c.heightMm = 600;
    c.finPitchMm = 2.5;
    c.airFlowM3h = 5000;
    c.tAirIn = 27;
    c.rhIn = rh;
    c.tWaterIn = 7;
    c.tWaterOut = 12;
    return c;
}

void BM_CoilWetRating(benchmark::State &state)
{
    const qvcoil::CoilInput wet = coolingCoil(50), dry = coolingCoil(20);
    const double water = 2.0;
    const int circuits = 10;
    qvcoil::CoilResult r;
    for (auto _ : state)
        benchmark::DoNotOptimize(r = qvcoil::Rate(wet, water, circuits));
    const qvcoil::CoilResult d = qvcoil::Rate(dry, water, circuits);
    if (!r.ok || !r.wet || !d.ok || d.wet) {
        state.SkipWithError("the cases are not one wet and one dry rating");
        return;
    }
    const std::vector<double> t = bench::timeInTurn({
        [&] { benchmark::DoNotOptimize(qvcoil::Rate(wet, water, circuits)); },
        [&] { benchmark::DoNotOptimize(qvcoil::Rate(dry, water, circuits)); },
    });
    state.counters["dry_us"] = t[1] * 1e6;
    state.counters["x_dry"] = t[0] / t[1];
}
BENCHMARK(BM_CoilWetRating)->Unit(benchmark::kMicrosecond);

void BM_RunAroundPair(benchmark::State &state)
{
    qvcoil::PairInput p;
    for (qvcoil::CoilInput *c : {&p.supply, &p.exhaust}) {
        c->geometry = 2;
        c->rows = 8;
        c->widthMm = 1350;
        c->heightMm = 990;
        c->finPitchMm = 2.5;
        c->airFlowM3h = 12000;
        c->maxWaterDpKPa = 50;
    }
    p.supply.tAirIn = -5;
    p.supply.rhIn = 80;
    p.exhaust.tAirIn = 20;
    p.exhaust.rhIn = 50;
    qvcoil::PairResult r;
    for (auto _ : state)
        benchmark::DoNotOptimize(r = qvcoil::RatePair(p));
    if (!r.ok) {
        state.SkipWithError("the pair was not solved");
        return;
    }
    // One water rating of the supply coil as the pair leaves it.
    qvcoil::CoilInput water = p.supply;
    water.tWaterIn = r.tLiquidToSupply;
    water.tWaterOut = r.tLiquidToExhaust;
    water.circuits = r.supply.circuits;
    const std::vector<double> t = bench::timeInTurn({
        [&] { benchmark::DoNotOptimize(qvcoil::RatePair(p)); },
        [&] { benchmark::DoNotOptimize(qvcoil::Rate(water, r.liquidKgs, r.supply.circuits)); },
    });
    state.counters["ratings"] = r.ratings;
    state.counters["x_water_rating"] = t[0] / t[1];
}
BENCHMARK(BM_RunAroundPair)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return bench::runBenchmarks(argc, argv);
}
