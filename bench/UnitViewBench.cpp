// The unit view in the running program: painting units of 10, 40 and 80
// sections, and inserting one more section into units of 10 and 80. The
// counter "files" is the number of picture files read per paint.

#include "BenchProgram.h"
#include "core/Picture.h"

#include <QImage>
#include <QPainter>

namespace {

bench::Program *program()
{
    static bench::Program *p = [] {
        auto *started = new bench::Program;
        return started->start() ? started : nullptr;
    }();
    return p;
}

void BM_PaintUnit(benchmark::State &state)
{
    bench::Program *p = program();
    if (!p) {
        state.SkipWithError("the program did not start");
        return;
    }
    p->newUnit();
    if (!p->fill(int(state.range(0)))) {
        state.SkipWithError("sections could not be inserted");
        return;
    }
    QWidget *viewport = p->view()->findChild<QWidget *>(QStringLiteral("qt_scrollarea_viewport"));
    QWidget *target = viewport ? viewport : p->view();
    QImage image(target->size(), QImage::Format_ARGB32_Premultiplied);
    target->render(&image); // the first paint resolves the pictures
    const int before = CPicture::FilesRead();
    for (auto _ : state) {
        target->render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["files"] = benchmark::Counter(double(CPicture::FilesRead() - before) / double(state.iterations()));
    state.counters["sections"] = p->unit().GetNumSezioni();
}
BENCHMARK(BM_PaintUnit)->Arg(10)->Arg(40)->Arg(80)->Unit(benchmark::kMillisecond);

void BM_InsertSection(benchmark::State &state)
{
    bench::Program *p = program();
    if (!p) {
        state.SkipWithError("the program did not start");
        return;
    }
    p->newUnit();
    if (!p->fill(int(state.range(0)))) {
        state.SkipWithError("sections could not be inserted");
        return;
    }
    const int count = p->unit().GetNumSezioni();
    for (auto _ : state) {
        p->insert(26);
        state.PauseTiming();
        while (p->unit().GetNumSezioni() > count)
            p->removeAt(p->unit().GetNumSezioni() - 1);
        state.ResumeTiming();
    }
    state.counters["sections"] = count;
}
BENCHMARK(BM_InsertSection)->Arg(10)->Arg(80)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return bench::runBenchmarks(argc, argv);
}
