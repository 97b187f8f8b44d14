#pragma once
// The run-around pair calculated by TPS-IMP: both coils in one call of the
// coil makers' library (TPSCalculateTW), the solution the user chose or the
// last valid one fetched, and its results written into the section, its copy
// of the other coil and, when the unit holds the other coil as a section of
// its own (the partner), into the partner as well, so that both sections hold
// the same pair.

#include "sections/coils/CoilResult.h"

#include <QString>

class CBatteriaRecuperoSect;

namespace qv {

// The three input records of a pair (100 doubles each, -999 where not given)
// for the section and its partner (null: the section's copy of the other coil).
void BuildRunAroundTpsRecords(CBatteriaRecuperoSect &own, CBatteriaRecuperoSect *partner, double *common,
                              double *heating, double *cooling);

// The results of one pair (its summary, heating-coil and cooling-coil records
// and the two coil codes) written into the section, its copy of the other coil
// and the partner (null: none).
void ApplyRunAroundRecords(CBatteriaRecuperoSect &own, CBatteriaRecuperoSect *partner, const COILMULTIRESULT &common,
                           const COILMULTIRESULT &heating, const COILMULTIRESULT &cooling, const QString &codeHeating,
                           const QString &codeCooling);

// Calculates the pair; true with the results stored in both sections. On
// failure errorCode holds the library's code (kLibraryMissing when it cannot
// be loaded) and the sections are no longer calculated.
bool CalculateRunAroundTps(CBatteriaRecuperoSect &own, CBatteriaRecuperoSect *partner, int &errorCode);

} // namespace qv
