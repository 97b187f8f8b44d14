#pragma once
// The run-around pair calculated by HCCOILS: both coils described in one
// input record, one call of the coil makers' library (no choice among
// solutions) and its answer of 150 values written into the section, its copy
// of the other coil and, when the unit holds the other coil as a section of
// its own (the partner), into the partner, so that both sections hold the
// same pair. The efficiencies of both sides and of the pair come from the
// pair's air temperatures.

#include "sections/coils/CoilMakersLibrary.h"

#include <QString>

class CBatteriaRecuperoSect;

namespace qv {

// The input record (100 doubles) for the section and its partner (null: the
// section's copy of the other coil). The section's own coil is the supply
// coil unless it cools and has no partner: then it is the exhaust coil. Also
// makes the sections' crosswise copies and, with the section's Fuoritutto,
// the coils' finned sizes from the casing.
void BuildRunAroundHcCoilsRecord(CBatteriaRecuperoSect &own, CBatteriaRecuperoSect *partner, double *input);

// The answer written into the section, its copy of the other coil and the
// partner (null: none).
void ApplyRunAroundHcCoilsResult(CBatteriaRecuperoSect &own, CBatteriaRecuperoSect *partner,
                                 const HCCOILSPAIRRESULT &res, const QString &codeSupply, const QString &codeExhaust);

// Calculates the pair; true with the results stored in both sections. On
// failure the library's complaint (the quantity and its limits) is the
// section's warning text and the sections are not calculated.
bool CalculateRunAroundHcCoils(CBatteriaRecuperoSect &own, CBatteriaRecuperoSect *partner);

} // namespace qv
