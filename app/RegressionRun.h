#pragma once
// The regression test without a window (--regression-test): every stored
// test offer recomputed and saved as a new test, compared with the company's
// valid test; the result text and one line per difference on the standard
// output. 0 positive, 1 negative, 2 when the run failed. With a baseline
// file the new run's rows are written there as the valid test's SQL.

#include <QString>

class CMainFrame;

namespace qv {
int RunRegressionTest(CMainFrame *frame, const QString &baselineFile);
}
