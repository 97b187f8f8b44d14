#pragma once
// The coil makers' calculation library of the DBM coils, bound by name from
// the installation folder (never from the current folder or from a path read
// out of data) at its first use, initialised once.

#include "sections/coils/CoilResult.h"

#include <QString>

struct QvCoilOutput;

namespace qv {

// A library's output record marked unused, and read into a result record
// (numbers as doubles, texts as owned texts; unused slots stay unused).
void ClearCoilRecord(QvCoilOutput &record);
void ReadCoilRecord(const QvCoilOutput &record, COILMULTIRESULT &output);

class CoilMakerLibrary {
public:
    // The library of the installation; null when it cannot be loaded or
    // lacks its entry points (the reason is in LastError()).
    static CoilMakerLibrary *Dbm();
    // Runs one calculation: the input record of 100 doubles, the output
    // record (first marked unused here). Non-zero on success.
    int Calculate(const double *input, COILMULTIRESULT &output);
    // The refrigerant coils' calculation (the block of the refrigerant coil
    // pages); 0 with nothing filled when the library has no such entry.
    int CalculateRefrigerant(const double *input, COILMULTIRESULT &output);
    bool HasRefrigerant() const { return m_calcRefrigerant != nullptr; }
    static QString LastError();
    // The file the library is loaded from: the installation folder and the
    // library's base name.
    static QString LibraryPath();

private:
    CoilMakerLibrary() = default;
    int run(void *entry, const double *input, COILMULTIRESULT &output);
    void *m_calc = nullptr;
    void *m_calcRefrigerant = nullptr;
};

} // namespace qv
