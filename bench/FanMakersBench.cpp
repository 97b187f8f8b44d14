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
#include "sections/framework/ui/SectionGrid.h"

#include <QComboBox>
#include <QPushButton>
#include <QTableWidget>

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

// Every fan maker, each on the fan kind its catalogue holds (housed fans, or
// plug fans for PUNKER, EBMPAPST and GEBHARDT): the page's Compute against
// FERRARI's on the housed fan of a second fan section of the same duty, as
// ratios "x_<maker>" of one run. GEBHARDT (its service started by the
// page) and ZIEHL ABEGG, which the sample's list does not offer on this unit,
// compute as the section's own maker. A maker whose Compute lists no fan for
// the duty is left out of the figures.
void BM_FanMakersComputeEach(benchmark::State &state)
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
    // Two fan sections of the same duty: FERRARI's page and the maker's, so
    // that each turn is its page's Compute alone.
    p.insert(21);
    p.insert(21);
    QList<CVentMandata *> fans;
    for (CBaseSect *s : p.unit().Sezioni())
        if (auto *v = dynamic_cast<CVentMandata *>(s))
            fans << v;
    if (fans.size() < 2) {
        state.SkipWithError("no two fan sections");
        return;
    }
    CVentilView reference(p.frame->document(), fans[0]);
    CVentilView page(p.frame->document(), fans[1]);
    reference.OnInitialUpdate();
    page.OnInitialUpdate();
    const auto chooseKind = [](CVentilView &view, int kind) {
        CSectionGrid *grid = view.Grid();
        const int row = grid->Logic().FindRow(51);
        auto *combo = row >= 1 ? qobject_cast<QComboBox *>(grid->ValueWidget(row)) : nullptr;
        const int i = combo ? combo->findData(kind) : -1;
        if (i < 0)
            return false;
        combo->setCurrentIndex(i);
        emit combo->activated(i);
        return true;
    };
    const auto chooseMaker = [](CVentilView &view, CVentMandata *fan, int maker) {
        QComboBox *makers = view.MakerCombo();
        const int i = makers->findData(maker);
        if (i < 0) {
            // A maker the installation's list does not offer here (GEBHARDT
            // beside FERRARI, ZIEHL ABEGG off Korvin units): the page computes
            // the section's own maker, as for a stored unit's fan.
            makers->setCurrentIndex(-1);
            fan->marca = maker;
        } else if (makers->currentIndex() != i) {
            makers->setCurrentIndex(i);
            emit makers->activated(i);
        }
    };
    const auto compute = [](CVentilView &view) {
        view.ComputeButton()->click();
        return view.CandidateCount() > 0;
    };
    struct Maker {
        int id;
        const char *name;
        int kind;
    };
    const Maker makers[] = {{CVentMandata::Nicotra, "nicotra", 146}, {CVentMandata::Comefri, "comefri", 146},
                            {CVentMandata::Gebhardt, "gebhardt", 507}, {CVentMandata::ZiehlAbegg, "ziehlabegg", 146},
                            {CVentMandata::Punker, "punker", 507}, {CVentMandata::EbmPapst, "ebmpapst", 507}};
    chooseMaker(reference, fans[0], CVentMandata::Ferrari);
    if (!chooseKind(reference, 146) || !compute(reference)) {
        state.SkipWithError(("FERRARI lists no fan: " + reference.MessageText()).toStdString().c_str());
        return;
    }
    for (auto _ : state)
        compute(reference);
    const double ferrari = bench::timeInTurn({[&] { compute(reference); }})[0];
    state.counters["ferrari_ms"] = ferrari * 1e3;
    state.counters["rows_ferrari"] = double(reference.Results()->rowCount());
    for (const Maker &m : makers) {
        chooseMaker(page, fans[1], m.id);
        if (!chooseKind(page, m.kind) || !compute(page))
            continue;
        // FERRARI in the same turns, so that the ratio holds however busy
        // the machine is.
        const std::vector<double> t = bench::timeInTurn({[&] { compute(reference); }, [&] { compute(page); }});
        if (reference.CandidateCount() == 0 || page.CandidateCount() == 0 || fans[1]->marca != m.id) {
            state.SkipWithError((std::string("a turn listed no fan: ") + m.name).c_str());
            return;
        }
        state.counters[std::string("x_") + m.name] = t[1] / t[0];
        // The rows each list holds: the page's work grows with them.
        state.counters[std::string("rows_") + m.name] = double(page.Results()->rowCount());
    }
    boxes.clear();
}
BENCHMARK(BM_FanMakersComputeEach)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char **argv)
{
    return bench::runBenchmarks(argc, argv);
}
