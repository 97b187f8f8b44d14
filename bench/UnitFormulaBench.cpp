// The unit's formula path (COffer::EvaluateFormula: the unit's variables put
// in, then the evaluator) against the bare evaluator on the same formulas
// with the numbers already in place, on a unit of the running program.
// BM_UnitFormulaRatio times both in turn in one run: "ratio" is the unit's
// path over the bare evaluator.

#include "BenchProgram.h"
#include "BenchRatio.h"
#include "calc/FormulaParser.h"
#include "core/NumberText.h"

#include <QStringList>

namespace {

const char *const kTemplates[] = {
    "(@BASE@-2*@PROF@)/@LENMOD@",
    "INT(@ALT@/@PROF@)+1",
    "IF(@BASE@>@ALT@;@PROF@;@LENMOD@)*1.5",
    "MAX(@ALT@;@BASE@/2)+@PROF@",
    "@BASE@*@ALT@/1000000*@LENMOD@+@PROF@",
    "(@BASE@+@ALT@+@PROF@)/4-INT(@ALT@/7)*7",
};

struct Formulas {
    QStringList withVariables;
    QStringList withNumbers;
};

Formulas formulas(COffer &unit, int count)
{
    Formulas f;
    for (int i = 0; i < count; ++i) {
        QString text = QString::fromLatin1(kTemplates[i % std::size(kTemplates)]);
        f.withVariables.append(text);
        for (const char *name : {"BASE", "ALT", "PROF", "LENMOD"})
            text.replace(QLatin1Char('@') + QLatin1String(name) + QLatin1Char('@'),
                         FormatTrimmedNumber(unit.GetVariableValue(QLatin1String(name)), 4));
        f.withNumbers.append(text);
    }
    return f;
}

bench::Program *program()
{
    static bench::Program *p = [] {
        auto *started = new bench::Program;
        if (!started->start())
            return static_cast<bench::Program *>(nullptr);
        started->newUnit();
        started->fill(12);
        return started;
    }();
    return p;
}

// One pass over the formulas through the unit's path, and through the bare
// evaluator with the numbers in place: the sums of their results.
double unitPass(COffer &unit, const Formulas &f)
{
    double sum = 0.0;
    for (const QString &text : f.withVariables)
        sum += unit.EvaluateFormula(text, nullptr);
    return sum;
}

double barePass(CFormulaParser &parser, const Formulas &f)
{
    quint16 position = 0;
    QString error;
    double sum = 0.0;
    for (const QString &text : f.withNumbers)
        sum += parser.Calculation(text, position, error);
    return sum;
}

void BM_UnitFormulaPath(benchmark::State &state)
{
    bench::Program *p = program();
    if (!p) {
        state.SkipWithError("the program did not start");
        return;
    }
    const Formulas f = formulas(p->unit(), int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(unitPass(p->unit(), f));
    state.SetItemsProcessed(state.iterations() * f.withVariables.size());
}
BENCHMARK(BM_UnitFormulaPath)->Arg(600)->Unit(benchmark::kMillisecond);

void BM_BareEvaluator(benchmark::State &state)
{
    bench::Program *p = program();
    if (!p) {
        state.SkipWithError("the program did not start");
        return;
    }
    const Formulas f = formulas(p->unit(), int(state.range(0)));
    CFormulaParser parser;
    for (auto _ : state)
        benchmark::DoNotOptimize(barePass(parser, f));
    state.SetItemsProcessed(state.iterations() * f.withNumbers.size());
}
BENCHMARK(BM_BareEvaluator)->Arg(600)->Unit(benchmark::kMillisecond);

void BM_UnitFormulaRatio(benchmark::State &state)
{
    bench::Program *p = program();
    if (!p) {
        state.SkipWithError("the program did not start");
        return;
    }
    const Formulas f = formulas(p->unit(), int(state.range(0)));
    CFormulaParser parser;
    double sum = 0.0;
    const auto unitPath = [&] { sum += unitPass(p->unit(), f); };
    const auto bare = [&] { sum += barePass(parser, f); };
    for (auto _ : state)
        unitPath();
    const std::vector<double> t = bench::timeInTurn({unitPath, bare});
    benchmark::DoNotOptimize(sum);
    state.counters["unit_us"] = t[0] * 1e6;
    state.counters["bare_us"] = t[1] * 1e6;
    state.counters["ratio"] = t[0] / t[1];
}
BENCHMARK(BM_UnitFormulaRatio)->Arg(600)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char **argv)
{
    return bench::runBenchmarks(argc, argv);
}
