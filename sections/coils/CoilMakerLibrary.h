#pragma once
// The coil makers' calculation library of the DBM coils, bound by name from
// the installation folder (never from the current folder or from a path read
// out of data) at its first use, initialised once.

#include "sections/coils/CoilResult.h"

#include <QString>

namespace qv {

class CoilMakerLibrary {
public:
    // The library of the installation; null when it cannot be loaded or
    // lacks its entry points (the reason is in LastError()).
    static CoilMakerLibrary *Dbm();
    // Runs one calculation: the input record of 100 doubles, the output
    // record (first marked unused here). Non-zero on success.
    int Calculate(const double *input, COILMULTIRESULT &output);
    static QString LastError();
    // The file the library is loaded from: the installation folder and the
    // library's base name.
    static QString LibraryPath();

private:
    CoilMakerLibrary() = default;
    void *m_calc = nullptr;
};

} // namespace qv
