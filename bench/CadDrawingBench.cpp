// Saving and painting a production drawing as it grows. BM_CadDrawingGrowth
// builds a drawing of 20,000 lines and 2,000 dimensions and one of a tenth
// of them, times saving each as DXF and painting each into a picture in
// turn, and reports "save_10x" and "paint_10x" (the large drawing's time
// over the small one's; goal at most 12, linear growth), with the large
// drawing's milliseconds beside them.

#include "BenchRatio.h"
#include "BenchRuntime.h"
#include "cad/CadModel.h"
#include "cad/Render.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace qv::cad;

// Lines in rows, with a horizontal dimension under every tenth line.
DrawingPtr makeDrawing(Application &app, int lines, int dimensions)
{
    DrawingPtr d = app.drawings().Add();
    d->layers().Add(QStringLiteral("quote"));
    d->properties().Set(QStringLiteral("$DIMTXT"), 30.0);
    d->properties().Set(QStringLiteral("$DIMASZ"), 10.0);
    for (int i = 0; i < lines; ++i) {
        const double x = (i % 200) * 50.0, y = (i / 200) * 80.0;
        d->graphics().AddLine(x, y, 0, x + 40.0, y + 30.0, 0);
    }
    for (int i = 0; i < dimensions; ++i) {
        const double x = (i % 40) * 250.0, y = (i / 40) * 300.0 - 500.0;
        GraphicPtr g = d->graphics().AddGraphic(QStringLiteral("TCW25DimLin"));
        g->SetLayer(QStringLiteral("quote"));
        const double y1 = y + 110.0, yl = y1 + 110.0, xm = x + 100.0;
        g->AddVertex(x + 200.0 / 3.0, y1, 0, flagsFrom("FFFFFF"));
        g->AddVertex(x, y1, 0, flagsFrom("FFFTTF"));
        g->AddVertex(x + 200.0, y1, 0, flagsFrom("FFFTTF"));
        g->AddVertex(x + 200.0, yl, 0, flagsFrom("FFFTFF"));
        g->AddVertex(xm, yl, 0, flagsFrom("FTFTFT"));
        g->AddVertex(xm, yl, 0, flagsFrom("FFFFFF"));
    }
    return d;
}

void BM_CadDrawingGrowth(benchmark::State &state)
{
    QTemporaryDir dir(QDir::currentPath() + QStringLiteral("/cadbench-XXXXXX"));
    Application app;
    DrawingPtr small = makeDrawing(app, 2000, 200);
    DrawingPtr large = makeDrawing(app, 20000, 2000);
    QImage image(1200, 800, QImage::Format_RGB32);
    const auto paint = [&](const DrawingPtr &d) {
        ViewPtr v = d->views().isEmpty() ? d->AddView() : d->views().first();
        v->SetWidth(image.width());
        v->SetHeight(image.height());
        v->ZoomToExtents();
        QPainter p(&image);
        render(p, *v, Qt::black);
    };
    std::vector<double> t;
    for (auto _ : state) {
        try {
            t = bench::timeInTurn({[&] { small->SaveAs(dir.filePath(QStringLiteral("small.dxf"))); },
                                   [&] { large->SaveAs(dir.filePath(QStringLiteral("large.dxf"))); },
                                   [&] { paint(small); }, [&] { paint(large); }},
                                  3);
        } catch (const CadError &e) {
            state.SkipWithError(e.what());
            return;
        }
    }
    state.counters["save_10x"] = t[1] / t[0];
    state.counters["paint_10x"] = t[3] / t[2];
    state.counters["save_large_ms"] = t[1] * 1e3;
    state.counters["paint_large_ms"] = t[3] * 1e3;
}
BENCHMARK(BM_CadDrawingGrowth)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    bench::keepRuntimeFolderPrivate();
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
