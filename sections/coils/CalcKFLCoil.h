#pragma once
// The exchange with the KFL coil program: the input record checked and
// written to "KFLCOILin.cfg" (one line, every field ending with ";", decimal
// commas), the program run on it, its answer "KFLCOILout.cfg" read back into
// the output record. Each exchange runs in a private temporary folder of its
// own, with the program of the installation folder and a time limit, so two
// exchanges never share their files.

#include "sections/coils/CoilResult.h"

#include <QString>

namespace qv {

// Results: 0 answered (the output record is filled); -98 an input out of
// range (nothing written, no message); -99 the input file could not be
// written or no answer could be read (message " error input file KFL" or
// " error output file KFL"); -n the program ended with n other than 1 (n
// shown first), n of 0 or less giving -1000 + n. Callers also reject an
// answer whose element 0 is unused or whose element 26 is 0 or less.
// quiet: no message boxes (a calculation the program starts by itself).
int CalcKFLCoil(const double *input, COILMULTIRESULT &output, bool quiet = false);

// The input file's text of a checked input record; empty when an input is
// out of range.
QString KflInputLine(const double *input);
// An answer line read into the output record as the exchange reads it.
void ReadKflAnswer(const QString &line, const double *input, COILMULTIRESULT &output);

// The program's file in the installation folder.
QString KflProgramPath();
// The time limit of one exchange, ms.
constexpr int kKflTimeLimitMs = 30000;

} // namespace qv
