// The unit view in the running program: painting units of 10, 40 and 80
// sections, and inserting one more section into units of 10 and 80. The
// counter "files" is the number of picture files read per paint.
// BM_PaintGrowth takes both sizes in one run and reports "paint_80_10"
// (paint of 80 sections over paint of 10; goal at most 4) and
// "insert_80_10" (an insertion into 80 sections over one into 10; goal at
// most 3), with "paint80_ms" beside them (a guide of at most 15 ms).
// A paint is the view's repaint in the shown window, through the window's
// backing store as an update on the screen paints it: QWidget::render would
// first walk every widget of the main window (each section's page too),
// which no paint on the screen does.

#include "BenchProgram.h"
#include "BenchRatio.h"
#include "core/Picture.h"
#include "production/ui/ProduzioneDwgView.h"
#include "platform/MessageBox.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace {

bench::Program *program()
{
    static bench::Program *p = [] {
        auto *started = new bench::Program;
        if (!started->start())
            return static_cast<bench::Program *>(nullptr);
        // Nobody is there to answer a box: each is written out and given its
        // default answer (the program's own handler would wait for a click,
        // and the benchmark would stand still).
        qv::setMessageBoxHandler([](const qv::MessageBoxRequest &r) {
            std::fprintf(stderr, "message box: %s\n", qPrintable(r.text));
            return qv::messageBoxDefaultAnswer(r.flags);
        });
        return started;
    }();
    return p;
}

QWidget *paintTarget(bench::Program &p)
{
    QWidget *viewport = p.view()->findChild<QWidget *>(QStringLiteral("qt_scrollarea_viewport"));
    return viewport ? viewport : p.view();
}

// Counts the paint events a widget receives: a repaint that paints nothing
// (the view hidden) is no paint.
class PaintCount : public QObject {
public:
    explicit PaintCount(QWidget *w) : m_widget(w) { w->installEventFilter(this); }
    ~PaintCount() override { m_widget->removeEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint)
            ++paints;
        return false;
    }

private:
    QWidget *m_widget;
};

// Removes the sections beyond the count; false when a removal does not take.
bool trimTo(bench::Program &p, int count)
{
    while (p.unit().GetNumSezioni() > count) {
        const int before = p.unit().GetNumSezioni();
        p.removeAt(before - 1);
        if (p.unit().GetNumSezioni() >= before)
            return false;
    }
    return true;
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
    QWidget *target = paintTarget(*p);
    target->repaint(); // the first paint resolves the pictures
    const int before = CPicture::FilesRead();
    PaintCount count(target);
    for (auto _ : state)
        target->repaint();
    if (count.paints < int(state.iterations())) {
        state.SkipWithError("the unit view did not paint");
        return;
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
        const bool trimmed = trimTo(*p, count);
        state.ResumeTiming();
        if (!trimmed) {
            state.SkipWithError("the inserted section could not be removed");
            return;
        }
    }
    state.counters["sections"] = count;
}
BENCHMARK(BM_InsertSection)->Arg(10)->Arg(80)->Unit(benchmark::kMillisecond);

// Seconds of one paint and of one insertion (its removal untimed) of a unit
// of the given size, the fastest of a few rounds; false when the unit cannot
// be made.
bool timeUnit(bench::Program &p, int count, double &paint, double &insert)
{
    using clock = std::chrono::steady_clock;
    p.newUnit();
    if (!p.fill(count))
        return false;
    count = p.unit().GetNumSezioni();
    QWidget *target = paintTarget(p);
    target->repaint();
    paint = insert = 1e300;
    for (int round = 0; round < 5; ++round) {
        const int paints = 8;
        PaintCount painted(target);
        auto t0 = clock::now();
        for (int i = 0; i < paints; ++i)
            target->repaint();
        const double seconds = std::chrono::duration<double>(clock::now() - t0).count();
        if (painted.paints < paints)
            return false;
        paint = std::min(paint, seconds / paints);
        double inserted = 0;
        const int inserts = 4;
        for (int i = 0; i < inserts; ++i) {
            t0 = clock::now();
            p.insert(26);
            inserted += std::chrono::duration<double>(clock::now() - t0).count();
            if (!trimTo(p, count))
                return false;
        }
        insert = std::min(insert, inserted / inserts);
    }
    return true;
}

// The production drawing of the sample Pradel offer 2026-46: its
// regeneration ("Rigenera", 32861: redraw, title block, fit) against the
// unit view's paint of the same unit, timed in turn. Reports "regen_paint".
void BM_CadRegeneration(benchmark::State &state)
{
    bench::Program *p = program();
    if (!p) {
        state.SkipWithError("the program did not start");
        return;
    }
    if (p->frame->document())
        p->frame->document()->SetModifiedFlag(false);
    if (qv::SendProgramMessage(p->frame, OWNMSG_WINDOWS_OPENOFFER, quintptr(26)) != 1 || p->unit().GetNumSezioni() == 0) {
        state.SkipWithError("offer 2026-46 could not be opened");
        return;
    }
    QWidget *target = paintTarget(*p);
    QImage image(target->size(), QImage::Format_ARGB32_Premultiplied);
    target->render(&image);
    p->frame->OnToggleCadMode();
    QApplication::processEvents();
    CProduzioneDwgView *drawing = p->frame->drawingView();
    if (!drawing || !CProduzioneDwgBase::engine().drawing) {
        state.SkipWithError("the production drawing did not start");
        return;
    }
    std::vector<double> t;
    for (auto _ : state)
        t = bench::timeInTurn({[&] { drawing->OnRegenerateCommand(); }, [&] { target->render(&image); }}, 3);
    p->frame->OnToggleCadMode();
    QApplication::processEvents();
    state.counters["regen_paint"] = t[0] / t[1];
    state.counters["regen_ms"] = t[0] * 1e3;
    state.counters["paint_ms"] = t[1] * 1e3;
}
BENCHMARK(BM_CadRegeneration)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_PaintGrowth(benchmark::State &state)
{
    bench::Program *p = program();
    if (!p) {
        state.SkipWithError("the program did not start");
        return;
    }
    double paint10 = 0, insert10 = 0, paint80 = 0, insert80 = 0;
    for (auto _ : state) {
        if (!timeUnit(*p, 10, paint10, insert10) || !timeUnit(*p, 80, paint80, insert80)) {
            state.SkipWithError("the units could not be made");
            return;
        }
    }
    state.counters["paint_80_10"] = paint80 / paint10;
    state.counters["insert_80_10"] = insert80 / insert10;
    state.counters["paint10_ms"] = paint10 * 1e3;
    state.counters["paint80_ms"] = paint80 * 1e3;
    state.counters["insert10_ms"] = insert10 * 1e3;
    state.counters["insert80_ms"] = insert80 * 1e3;
}
BENCHMARK(BM_PaintGrowth)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    return bench::runBenchmarks(argc, argv);
}
