// "Stampa tutte le macchine" over 1, 10 and 50 units in the running program:
// the offer of 2026-3 (the gymnasium unit of the sample offer) with 49 more
// units, each saved as a new unit of the offer by the program's own save of
// the open unit, in the benchmark's scratch copy of the offer database; the
// whole-offer print to PDF of its first 1, 10 and 50 rows, timed in turn.
// Linear in the units: each unit past the first costs as much at 50 as at 10
// ("marginal_50_10", the cost per unit of rows 11-50 over that of rows 2-10,
// at most 1.25), and 50 units cost at most 50 times one plus the fixed cost
// of the command ("per_unit_50", the cost per unit at 50 over the first
// unit's). "x_bare_1": one unit against a bare writer of its pages.
// "x_bare_pdf_50": the 50 units against a bare QPdfWriter drawing their
// pages (the same drawing calls, taken down once), at most 3.

#include "BarePdf.h"
#include "BenchProgram.h"
#include "BenchRatio.h"
#include "documents/PrnGridView.h"
#include "documents/ui/DlgStampaTutti.h"
#include "offer/OfferDb.h"
#include "offer/OfferPersistence.h"
#include "platform/MessageBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QSqlDatabase>
#include <chrono>

namespace {

constexpr int kUnits = 50;

bool openGymnasium(bench::Program &p)
{
    p.frame->OnOpenOfferById(4);
    return p.unit().IDOfferRighe == 4 && p.unit().GetNumSezioni() > 0;
}

// The open unit saved again and again as a new unit of its offer, until the
// offer holds count units; the first unit opened again.
bool addUnits(bench::Program &p, int count)
{
    QSqlDatabase db = QSqlDatabase::database(p.connection());
    COffer &u = p.unit();
    qv::StoredUnit stored;
    if (!qv::LoadOffer(db, u.IDOffer, u.IDOfferRighe, stored, qv::UnitEnvironment{}))
        return false;
    qv::SaveOptions options;
    options.chooseNumber = [](int proposed) { return std::optional<int>(proposed); };
    while (u.m_righeOfferta.size() < count) {
        const int before = int(u.m_righeOfferta.size());
        u.m_bNuovaUnita = true;
        if (!qv::SaveNewOffer(u, stored, db, qv::UnitEnvironment{}, options))
            return false;
        if (int(u.m_righeOfferta.size()) != before + 1)
            return false;
    }
    p.frame->document()->SetModifiedFlag(false);
    return openGymnasium(p) && int(p.unit().m_righeOfferta.size()) >= count;
}

struct BarePages {
    explicit BarePages(COffer &unit)
    {
        view.SetOffer(&unit);
        view.OnInitialUpdate();
        unit.FillOfferPrintout(&view, 0);
    }
    CPrnGridView view;
};

void BM_PrintAllUnits(benchmark::State &state)
{
    bench::Program p;
    if (!p.start() || !openGymnasium(p)) {
        state.SkipWithError("the program did not start or 2026-3 did not open");
        return;
    }
    qv::MessageBoxRecorder boxes;
    if (!addUnits(p, kUnits)) {
        state.SkipWithError(("the units were not saved: " + boxes.texts().join(QLatin1Char('|'))).toStdString().c_str());
        return;
    }
    COffer &u = p.unit();
    QString written;
    p.frame->openOutputFile = [&written](const QString &file) { written = file; };
    int lastRow = 0;
    p.frame->runPrintAllDialog = [&lastRow](CDlgStampaTutti &d) {
        d.controlAs<QCheckBox>(1169)->setChecked(true);
        d.controlAs<QComboBox>(1025)->setCurrentIndex(0);
        d.controlAs<QComboBox>(1026)->setCurrentIndex(lastRow);
        d.accept();
        return d.result();
    };
    const auto printAll = [&](int units) {
        return [&, units] {
            if (!written.isEmpty())
                QFile::remove(written);
            written.clear();
            lastRow = units - 1;
            p.frame->OnPrintOffer();
        };
    };
    for (auto _ : state)
        printAll(1)();
    if (written.isEmpty() || !QFile::exists(written)) {
        state.SkipWithError(("nothing printed: " + boxes.texts().join(QLatin1Char('|'))).toStdString().c_str());
        return;
    }
    // One call of each is several seconds at 50 units: three rounds, each its
    // single fastest call.
    const auto once = [](const std::function<void()> &f) {
        const auto t0 = std::chrono::steady_clock::now();
        f();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    };
    double t1 = 1e300, t10 = 1e300, t50 = 1e300, bare = 1e300, barePdf = 1e300;
    const QString bareFile = written + QStringLiteral(".bare.pdf");
    // The same pages for the 50 units (each a copy of 2026-3's unit) drawn
    // by a bare QPdfWriter into one file: one unit's pages taken down once
    // as drawing calls, fifty times over.
    std::vector<bench::BarePage> fifty;
    {
        BarePages pages(u);
        const std::vector<bench::BarePage> one =
            bench::recordPages([&pages](QPdfWriter &writer) { return pages.view.Print(writer); });
        for (int i = 0; i < kUnits; ++i)
            fifty.insert(fifty.end(), one.begin(), one.end());
    }
    const QString barePdfFile = written + QStringLiteral(".qpdfwriter.pdf");
    for (int r = 0; r < 3; ++r) {
        t1 = std::min(t1, once(printAll(1)));
        t10 = std::min(t10, once(printAll(10)));
        t50 = std::min(t50, once(printAll(kUnits)));
        BarePages pages(u);
        bare = std::min(bare, once([&] { pages.view.WritePdf(bareFile); }));
        barePdf = std::min(barePdf, once([&] { bench::writeBarePdf(fifty, barePdfFile); }));
    }
    if (written.isEmpty() || !QFile::exists(written)) {
        state.SkipWithError(("nothing printed: " + boxes.texts().join(QLatin1Char('|'))).toStdString().c_str());
        return;
    }
    state.counters["ms_1"] = t1 * 1e3;
    state.counters["ms_10"] = t10 * 1e3;
    state.counters["ms_50"] = t50 * 1e3;
    state.counters["per_unit_10"] = t10 / 10.0 / t1;
    state.counters["per_unit_50"] = t50 / 50.0 / t1;
    state.counters["marginal_50_10"] = ((t50 - t10) / 40.0) / ((t10 - t1) / 9.0);
    state.counters["x_bare_1"] = t1 / bare;
    state.counters["bare_pages_50"] = double(fifty.size());
    state.counters["x_bare_pdf_50"] = t50 / barePdf;
}
BENCHMARK(BM_PrintAllUnits)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    return bench::runBenchmarks(argc, argv);
}
