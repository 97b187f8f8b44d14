// Offer transfer files: importing a file of 20 units of 12 sections (read,
// checked whole, inserted in one transaction) against saving the same 20
// units through the offer database functions; on a file and in memory.

#include "SavedOffer.h"
#include "offer/OfferTransfer.h"

using namespace bench;

namespace {

// The transfer file of the saved offer's 20 units.
struct TransferFile {
    SavedOffer offer;
    QString path;

    bool make(benchmark::State &state)
    {
        if (!offer.make(state))
            return false;
        // The offer holds the unit saved first too: the file carries the 20 copies.
        if (!qv::DeleteUnitRows(offer.db, fixture().stored.IDOfferRighe)) {
            state.SkipWithError("the first unit could not be removed");
            return false;
        }
        path = offer.dir.filePath(QStringLiteral("offer20.txp"));
        qv::TransferExport what;
        what.idOffer = offer.units.first().IDOffer;
        what.vertxp = QStringLiteral("400");
        what.company = QStringLiteral("1");
        what.user = QStringLiteral("User");
        if (qv::WriteTransferFile(offer.db, path, what) != qv::TransferWriteResult::Written) {
            state.SkipWithError("the transfer file could not be written");
            return false;
        }
        return true;
    }
};

void BM_ImportTwentyUnits(benchmark::State &state)
{
    TransferFile file;
    if (!file.make(state))
        return;
    qv::TransferImport what;
    what.path = file.path;
    what.vertxp = QStringLiteral("400");
    what.company = QStringLiteral("1");
    what.user = QStringLiteral("User");
    for (auto _ : state) {
        const qv::TransferImportResult r = qv::ImportTransferFile(file.offer.db, what);
        if (r.code != 0 || r.newUnitRows.size() != kUnits) {
            state.SkipWithError("import failed");
            return;
        }
    }
    state.counters["bytes"] = double(QFileInfo(file.path).size());
    label(state);
}
BENCHMARK(BM_ImportTwentyUnits)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The same 20 units saved as new units of the offer.
void BM_SaveTwentyUnits(benchmark::State &state)
{
    SavedOffer offer;
    if (!offer.make(state))
        return;
    for (auto _ : state) {
        if (saveUnits(offer.db, fixture().stored).size() != kUnits) {
            state.SkipWithError("save failed");
            return;
        }
    }
    label(state);
}
BENCHMARK(BM_SaveTwentyUnits)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return bench::runBenchmarks(argc, argv);
}
