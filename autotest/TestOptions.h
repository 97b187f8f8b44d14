#pragma once
// The settings record of a regression-test run: what the test dialog chose
// (its controls' values) and the two ids the runner writes back.

#include <QString>
#include <functional>

namespace qv::autotest {

struct TestOptions {
    double velocityFrom = 2.5;     // first face velocity of a pass, m/s
    double velocityTo = 2.5;       // passes while the velocity is not above it
    bool allSizes = false;         // every size of the series
    bool dwg = false;              // the production drawing
    bool offerPdf = false;         // the unit's offer PDF
    bool priceDetailPdf = false;   // the internal price detail PDF
    bool sheetMetalBill = false;   // stored, read by nothing
    int projectFrom = 0;           // offer id to start from, 0 none
    int projectTo = 0;             // last offer id of a range, < 1 none
    int unitRow = 0;               // one unit row (IDOFFERRIGHE), 0 none
    bool airflowFromCoil = false;  // air flow = face velocity x coil face
    bool verifyResults = false;    // look the valid test up before the run
    bool currentUnit = false;      // mode: the unit on screen
    bool currentOfferDocs = false; // mode: the documents of the current offer
    bool saveResults = false;      // write [TEST MAIN] and the result rows
    QString testFilesPath;         // folder of the test offer database (as stored)
    // Results of the run.
    int validTestId = -1;
    int newTestId = -1;
    // Why a run of the test database stopped (empty after a completed run).
    QString failure;
    // The unit being computed ("ID %d-%d").
    std::function<void(const QString &)> showUnit;
};

} // namespace qv::autotest
