// Opening an offer in the running program against reading its rows bare:
// the unit 2026-3 (the gymnasium unit of the sample offer, five sections)
// opened as the offer browser opens it, against sqlite3's C interface
// reading the same rows from the same database file (the offer's row, the
// unit's row, its section rows, and every row of every table that names the
// unit or one of its sections, each column taken by its type): "x_sqlite3",
// the goal at most 3. The counters "casing_per_open" and "casing_per_f3"
// are the casing layouts one open and one F3 of the unchanged unit (the
// price sheet left with OK) take, from the panel computation's own count
// (goals 1 and 0). "state_layout" is what writing out the state a layout
// reads and writes (to see whether it can be skipped) costs against one
// layout of the unit (state_us, layout_us). BM_OpenOfferCoils does the
// same with 2026-46's Pradel unit (filter, fan, plenum and a cooling coil
// rated again among the unit's own coil geometries as it opens), against
// its own rows read bare.

#include "BenchProgram.h"
#include "BenchRatio.h"
#include "app/PageStandIn.h"
#include "app/SectionPages.h"
#include "sections/framework/BaseSect.h"
#include "offer/CasingCache.h"
#include "offer/CasingRuns.h"
#include "offer/ui/DlgPrezzi.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"

#include <QDir>

#include <sqlite3.h>

namespace {

constexpr int kUnit = 4;       // 2026-3
constexpr int kCoilUnit = 26;  // 2026-46

// The tables of the database and their key column: the unit's row key or a
// section's row key (names as the tables spell them).
struct KeyedTable {
    QByteArray name, column;
    bool bySection = false;
};

std::vector<KeyedTable> keyedTables(sqlite3 *db)
{
    std::vector<KeyedTable> tables;
    sqlite3_stmt *list = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'table'", -1, &list, nullptr) != SQLITE_OK)
        return tables;
    QList<QByteArray> names;
    while (sqlite3_step(list) == SQLITE_ROW)
        names << QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(list, 0)));
    sqlite3_finalize(list);
    for (const QByteArray &name : std::as_const(names)) {
        sqlite3_stmt *info = nullptr;
        const QByteArray sql = "PRAGMA table_info(\"" + name + "\")";
        if (sqlite3_prepare_v2(db, sql.constData(), -1, &info, nullptr) != SQLITE_OK)
            continue;
        QByteArray unitKey, sectionKey;
        while (sqlite3_step(info) == SQLITE_ROW) {
            const QByteArray column(reinterpret_cast<const char *>(sqlite3_column_text(info, 1)));
            if (column.compare("IDOFFERRIGHE", Qt::CaseInsensitive) == 0)
                unitKey = column;
            else if (column.compare("IDSEZOFFERTA", Qt::CaseInsensitive) == 0)
                sectionKey = column;
        }
        sqlite3_finalize(info);
        // A section's own table is read by its section key; the unit's
        // tables by the unit's.
        if (!sectionKey.isEmpty() && name != "offerta_sezioni")
            tables.push_back({name, sectionKey, true});
        else if (!unitKey.isEmpty())
            tables.push_back({name, unitKey, false});
    }
    return tables;
}

// Every column of every row of a statement, taken by its type; the rows.
long readRows(sqlite3_stmt *s, double &sink)
{
    long rows = 0;
    while (sqlite3_step(s) == SQLITE_ROW) {
        ++rows;
        const int n = sqlite3_column_count(s);
        for (int c = 0; c < n; ++c)
            switch (sqlite3_column_type(s, c)) {
            case SQLITE_INTEGER:
                sink += double(sqlite3_column_int64(s, c));
                break;
            case SQLITE_FLOAT:
                sink += sqlite3_column_double(s, c);
                break;
            case SQLITE_TEXT:
                sink += double(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s, c)),
                                                 sqlite3_column_bytes(s, c))
                                   .size());
                break;
            case SQLITE_BLOB:
                sink += double(sqlite3_column_bytes(s, c));
                break;
            default:
                break;
            }
    }
    return rows;
}

// The rows of the unit read bare: the database opened, each statement
// prepared, bound, read and finalized, the database closed. The rows read.
long readUnitBare(const QByteArray &file, const std::vector<KeyedTable> &tables, double &sink, int unit = kUnit)
{
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return -1;
    }
    long rows = 0;
    const auto run = [&](const QByteArray &sql, qint64 key) {
        sqlite3_stmt *s = nullptr;
        if (sqlite3_prepare_v2(db, sql.constData(), -1, &s, nullptr) != SQLITE_OK)
            return;
        sqlite3_bind_int64(s, 1, key);
        rows += readRows(s, sink);
        sqlite3_finalize(s);
    };
    run("SELECT * FROM OFFERTE WHERE IDOffer = (SELECT IDOffer FROM OFFERTE_RIGHE WHERE IDOfferRighe = ?)", unit);
    run("SELECT * FROM offerta_sezioni WHERE IDOfferRighe = ? ORDER BY Posizione", unit);
    for (const KeyedTable &t : tables) {
        if (t.bySection)
            run("SELECT * FROM \"" + t.name + "\" WHERE \"" + t.column
                    + "\" IN (SELECT IDSezOfferta FROM offerta_sezioni WHERE IDOfferRighe = ?)",
                unit);
        else
            run("SELECT * FROM \"" + t.name + "\" WHERE \"" + t.column + "\" = ?", unit);
    }
    sqlite3_close(db);
    return rows;
}

// The unit of row unitRow (sections: its section count, 0 for any) opened
// against its rows read bare, with the casing counters.
void openOfferBench(benchmark::State &state, int unitRow, int sections)
{
    bench::Program p;
    if (!p.start()) {
        state.SkipWithError("the program did not start");
        return;
    }
    qv::MessageBoxRecorder boxes;
    const auto open = [&p, unitRow] {
        if (p.frame->document())
            p.frame->document()->SetModifiedFlag(false);
        p.frame->OnOpenOfferById(unitRow);
    };
    const long beforeOpen = qv::CasingRunCount();
    open();
    const long perOpen = qv::CasingRunCount() - beforeOpen;
    if (p.unit().IDOfferRighe != unitRow || p.unit().GetNumSezioni() < 1 || (sections > 0 && p.unit().GetNumSezioni() != sections)) {
        state.SkipWithError(("the unit did not open: " + boxes.texts().join(QLatin1Char('|'))).toStdString().c_str());
        return;
    }
    // F3 on the unit as it opened, the sheet left with OK; the second F3
    // finds the unit as the first left it.
    p.frame->runPriceSheet = [](CDlgPrezziSheet &sheet) {
        sheet.OnOK();
        return sheet.result();
    };
    const auto f3 = [&p] {
        const long before = qv::CasingRunCount();
        p.frame->OnCalcolaPrezzo(); // F3's command
        QApplication::processEvents();
        return qv::CasingRunCount() - before;
    };
    f3();
    const long perF3 = f3();
    p.frame->runPriceSheet = nullptr;
    // The state written out against a layout (the kept state forgotten
    // first, so that the layout runs).
    COffer &unit = p.unit();
    QByteArray bytes;
    const std::vector<double> cost = bench::timeInTurn({[&] { bytes = qv::CasingStateOf(unit); },
                                                        [&] {
                                                            qv::ForgetCasing(unit);
                                                            unit.CalcPannelli(false);
                                                        }},
                                                       5);
    benchmark::DoNotOptimize(bytes);

    const QByteArray file = QDir(qv::dataRoot()).filePath(QStringLiteral("archivi/offerte.db")).toLocal8Bit();
    sqlite3 *db = nullptr;
    std::vector<KeyedTable> tables;
    if (sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK)
        tables = keyedTables(db);
    sqlite3_close(db);
    double sink = 0;
    const long rows = readUnitBare(file, tables, sink, unitRow);
    if (rows < 6) {
        state.SkipWithError("the unit's rows could not be read bare");
        return;
    }
    for (auto _ : state)
        open();
    const std::vector<double> t = bench::timeInTurn({open, [&] { readUnitBare(file, tables, sink, unitRow); }}, 3);
    benchmark::DoNotOptimize(sink);
    state.counters["open_ms"] = t[0] * 1e3;
    state.counters["sqlite3_ms"] = t[1] * 1e3;
    state.counters["rows"] = double(rows);
    state.counters["x_sqlite3"] = t[0] / t[1];
    state.counters["casing_per_open"] = double(perOpen);
    state.counters["casing_per_f3"] = double(perF3);
    state.counters["state_us"] = cost[0] * 1e6;
    state.counters["layout_us"] = cost[1] * 1e6;
    state.counters["state_layout"] = cost[0] / cost[1];
}
void BM_OpenOffer(benchmark::State &state) { openOfferBench(state, kUnit, 5); }
BENCHMARK(BM_OpenOffer)->Unit(benchmark::kMillisecond)->Iterations(3);

// Opening a unit with a heat recovery against reading its rows bare: the
// argument is the unit row (and offer) opened, 25 for 2026-45 (the Duo's
// wheel) and 27 for 2026-47 (the Korvin's plate exchanger). "open_ms" with
// the recovery page waiting until shown, "built_ms" with it built as the
// unit loads (the recovery kinds' stand-ins unregistered), both against
// sqlite3 reading the unit's rows ("x_sqlite3", "x_sqlite3_built").
void BM_OpenOfferRecovery(benchmark::State &state)
{
    const int row = int(state.range(0));
    bench::Program p;
    if (!p.start()) {
        state.SkipWithError("the program did not start");
        return;
    }
    qv::MessageBoxRecorder boxes;
    const auto open = [&p, row] {
        if (p.frame->document())
            p.frame->document()->SetModifiedFlag(false);
        p.frame->OnOpenOfferById(row);
    };
    open();
    if (p.unit().IDOfferRighe != row) {
        state.SkipWithError(("the unit did not open: " + boxes.texts().join(QLatin1Char('|'))).toStdString().c_str());
        return;
    }
    int recoveries = 0, waiting = 0;
    for (int i = 0; i < p.unit().GetNumSezioni(); ++i)
        if (const int t = p.unit().GetSezione(i)->m_nTipo; t == 22 || t == 23) {
            ++recoveries;
            if (!p.frame->m_sectionViews.value(i))
                ++waiting;
        }
    const QByteArray file = QDir(qv::dataRoot()).filePath(QStringLiteral("archivi/offerte.db")).toLocal8Bit();
    sqlite3 *db = nullptr;
    std::vector<KeyedTable> tables;
    if (sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK)
        tables = keyedTables(db);
    sqlite3_close(db);
    double sink = 0;
    const long rows = readUnitBare(file, tables, sink, row);
    if (rows < 6) {
        state.SkipWithError("the unit's rows could not be read bare");
        return;
    }
    const auto openBuilt = [&] {
        for (int type : {22, 23})
            qv::UnregisterPageStandIn(type);
        open();
        qv::RegisterSectionPages();
    };
    for (auto _ : state)
        open();
    const std::vector<double> t =
        bench::timeInTurn({open, openBuilt, [&] { readUnitBare(file, tables, sink, row); }}, 3);
    benchmark::DoNotOptimize(sink);
    state.counters["open_ms"] = t[0] * 1e3;
    state.counters["built_ms"] = t[1] * 1e3;
    state.counters["sqlite3_ms"] = t[2] * 1e3;
    state.counters["rows"] = double(rows);
    state.counters["x_sqlite3"] = t[0] / t[2];
    state.counters["x_sqlite3_built"] = t[1] / t[2];
    state.counters["recoveries"] = recoveries;
    state.counters["waiting"] = waiting;
}
BENCHMARK(BM_OpenOfferRecovery)->Arg(25)->Arg(27)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_OpenOfferCoils(benchmark::State &state) { openOfferBench(state, kCoilUnit, 0); }
BENCHMARK(BM_OpenOfferCoils)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    return bench::runBenchmarks(argc, argv);
}
