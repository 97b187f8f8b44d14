// The offer browser over 3,000 stored offers of the user's year against
// sqlite3's C interface reading the same rows: the scratch installation's
// offer database is given 3,000 more offers of the current user, company and
// year (copies of a stored offer's row with their own number, customer,
// reference and date); one turn opens the browser as the open command does
// (the offers listed, the units of the first offer shown) and closes it. The
// floor reads the browser's two statements bare, each column of each row
// taken as text, from the same file: "x_sqlite3", the goal at most 2.

#include "BenchProgram.h"
#include "BenchRatio.h"
#include "platform/MessageBox.h"

#include "offer/ui/SelOfferDlg.h"

#include <QDate>
#include <QDir>
#include <QSqlDatabase>

#include <sqlite3.h>

namespace {

constexpr int kOffers = 3000;

bool exec(sqlite3 *db, const char *sql)
{
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// The 3,000 offers, one transaction; false when the file would not take them.
bool addOffers(const QByteArray &file, const QString &user, int company, int year)
{
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return false;
    }
    bool ok = exec(db, "BEGIN") && exec(db, "CREATE TEMP TABLE one AS SELECT * FROM OFFERTE WHERE IDOffer = "
                                            "(SELECT MIN(IDOffer) FROM OFFERTE)");
    sqlite3_stmt *set = nullptr, *add = nullptr;
    ok = ok
         && sqlite3_prepare_v2(db,
                               "UPDATE one SET IDOffer = ?1, PROGR = ?2, ANNO = ?3, Oper = ?4, IDCLLTC = ?5, "
                               "Cliente = ?6, Riferimento = ?7, DataOfferta = ?8, COMMESSAS = ?9, EXPORT = -1",
                               -1, &set, nullptr)
                == SQLITE_OK
         && sqlite3_prepare_v2(db, "INSERT INTO OFFERTE SELECT * FROM one", -1, &add, nullptr) == SQLITE_OK;
    const QByteArray who = user.toUtf8();
    for (int i = 0; ok && i < kOffers; ++i) {
        const QByteArray customer = "Cliente di prova " + QByteArray::number(i % 97) + " S.r.l.";
        const QByteArray reference = "Impianto " + QByteArray::number(i) + " - piano " + QByteArray::number(i % 7);
        const QByteArray date = QDate(year, 1 + i % 12, 1 + i % 28).toString(Qt::ISODate).toLatin1();
        const QByteArray order = QByteArray::number(1000 + i);
        sqlite3_reset(set);
        sqlite3_bind_int(set, 1, 100000 + i);
        sqlite3_bind_int(set, 2, 1000 + i);
        sqlite3_bind_int(set, 3, year);
        sqlite3_bind_text(set, 4, who.constData(), int(who.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(set, 5, company);
        sqlite3_bind_text(set, 6, customer.constData(), int(customer.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(set, 7, reference.constData(), int(reference.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(set, 8, date.constData(), int(date.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(set, 9, order.constData(), int(order.size()), SQLITE_TRANSIENT);
        ok = sqlite3_step(set) == SQLITE_DONE;
        sqlite3_reset(add);
        ok = ok && sqlite3_step(add) == SQLITE_DONE;
    }
    sqlite3_finalize(set);
    sqlite3_finalize(add);
    ok = ok && exec(db, "DROP TABLE one") && exec(db, "COMMIT");
    if (!ok)
        exec(db, "ROLLBACK");
    sqlite3_close(db);
    return ok;
}

// The browser's rows read bare: its offer list and the units of its first
// offer, each column as text; the offers read.
long readBare(const QByteArray &file, const QByteArray &user, int company, int year, double &sink)
{
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return -1;
    }
    const auto text = [&](sqlite3_stmt *s, int c) {
        return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s, c)), sqlite3_column_bytes(s, c));
    };
    long offers = 0;
    qint64 first = -1;
    sqlite3_stmt *s = nullptr;
    if (sqlite3_prepare_v2(db,
                           "SELECT IDOFFER, ANNO, PROGR, CLIENTE, RIFERIMENTO, DATAOFFERTA, COMMESSAS, REVISIONE, EXPORT "
                           "FROM OFFERTE WHERE OPER = ? AND ANNO = ? AND IDCLLTC = ? ORDER BY IDOFFER DESC",
                           -1, &s, nullptr)
        == SQLITE_OK) {
        sqlite3_bind_text(s, 1, user.constData(), int(user.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(s, 2, year);
        sqlite3_bind_int(s, 3, company);
        while (sqlite3_step(s) == SQLITE_ROW) {
            if (first < 0)
                first = sqlite3_column_int64(s, 0);
            for (int c = 0; c < 9; ++c)
                sink += double(text(s, c).size());
            ++offers;
        }
    }
    sqlite3_finalize(s);
    s = nullptr;
    if (sqlite3_prepare_v2(db,
                           "SELECT IDOFFERRIGHE, RIFERIMENTO, SIGLA, PORTATA, POSMACCHINA FROM OFFERTE_RIGHE "
                           "WHERE IDOFFER = ? ORDER BY POSMACCHINA, IDOFFERRIGHE",
                           -1, &s, nullptr)
        == SQLITE_OK) {
        sqlite3_bind_int64(s, 1, first);
        while (sqlite3_step(s) == SQLITE_ROW)
            for (int c = 0; c < 5; ++c)
                sink += double(text(s, c).size());
    }
    sqlite3_finalize(s);
    sqlite3_close(db);
    return offers;
}

void BM_OfferBrowser3000(benchmark::State &state)
{
    bench::Program p;
    if (!p.start()) {
        state.SkipWithError("the program did not start");
        return;
    }
    qv::MessageBoxRecorder boxes;
    const int year = QDate::currentDate().year();
    CSelOfferDlg::Setup setup;
    setup.db = p.frame->offerDatabase();
    setup.user = p.frame->environment().userName;
    setup.company = GetOptionValue(QStringLiteral("COMPANY"));
    const QByteArray file = QDir(qv::dataRoot()).filePath(QStringLiteral("archivi/offerte.db")).toLocal8Bit();
    if (!addOffers(file, setup.user, int(std::llround(setup.company)), year)) {
        state.SkipWithError("the offers could not be added");
        return;
    }
    long listed = 0;
    const auto browse = [&] {
        CSelOfferDlg dlg(p.frame, 0, setup);
        listed = dlg.offerGrid()->rowCount();
    };
    browse();
    double sink = 0;
    const long bare = readBare(file, setup.user.toUtf8(), int(std::llround(setup.company)), year, sink);
    if (listed < kOffers || bare != listed) {
        state.SkipWithError(("the browser listed " + QString::number(listed) + " offers, sqlite3 read "
                             + QString::number(bare) + ": " + boxes.texts().join(QLatin1Char('|')))
                                .toStdString()
                                .c_str());
        return;
    }
    for (auto _ : state)
        browse();
    const std::vector<double> t = bench::timeInTurn(
        {browse, [&] { readBare(file, setup.user.toUtf8(), int(std::llround(setup.company)), year, sink); }}, 5);
    benchmark::DoNotOptimize(sink);
    state.counters["browser_ms"] = t[0] * 1e3;
    state.counters["sqlite3_ms"] = t[1] * 1e3;
    state.counters["offers"] = double(listed);
    state.counters["x_sqlite3"] = t[0] / t[1];
}
BENCHMARK(BM_OfferBrowser3000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    return bench::runBenchmarks(argc, argv);
}
