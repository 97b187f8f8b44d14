#pragma once
// Fixed tables and small steps the coil pages share when they hand a coil
// to the coil makers' library and read its answer: the TPS-IMP frame table
// and error codes, the header size texts, the HIDRIA header-depth table, the
// pack-depth fallback, the unpacking of tube and fin item numbers, the
// HCCOILS connection sizes and the trace lines of the maker calculations.

#include "sections/coils/CoilResult.h"

#include <QString>

namespace qv {

// One row of the TPS-IMP frame table (TELAIO 0-24): frame group, thickness
// index within the group and the sheet thickness (mm), which the
// refrigerant pages read as the fin pitch of the row.
struct TpsFrameRow {
    int group = 0;
    int index = 0;
    double thickness = 0.0;
};
constexpr int kTpsFrameRows = 25;
// The row of a TELAIO; null outside 0-24.
const TpsFrameRow *TpsFrame(int telaio);
// The first row (from 0) of the group with that thickness; -1 when none.
int TpsFrameRowOf(int group, double thickness);

// The header texts of a code printed "%d": "1"-"10" DN10-DN100, and the
// copper tubes "1"-"13" 10x1.0-108x2.5; empty for a code not in the table.
QString PipeSizeText(double code);
QString TubeSizeText(double code);

// The text id of a TPS-IMP error code (1140638 onwards, 1140753 for a code
// not in the table).
int TpsErrorTextId(int code);

// The HIDRIA header-depth table: the depth of the finned pack (mm) of a
// geometry (1 or 2), an outlet header diameter (mm) and the rows; 0 when no
// row of the table applies.
double HidriaPackDepth(int tipoBatt, double outletDiameter, int rows);
// The pack depth when the maker gave none: the larger of the maker's value
// and the depth of the rows (26 mm a row for geometry 2, else 30 mm).
double PackDepthFallback(double makerValue, int rows, int tipoBatt);

// Tube and fin item numbers: the thickness in mm (low 16 bits in thousandths
// of a millimetre, rounded to 2 decimals) and the maker's code (high 16
// bits); 0 for an item not chosen (-1).
double ItemThickness(int data);
int ItemCode(int data);

// The HCCOILS header size of a connection text: the water page's index
// (the first of 1¼, 1½, 2½, 1/2, 3/4, 1, 2, 3, 4 found; 1 when none), and
// the refrigerant pages' (the longest size of the fluid's table found).
int HcWaterConnectionIndex(const QString &text);
int HcRefrigerantConnectionIndex(const QString &text, bool steam);

// Trace lines of a maker calculation: "aInp[%d] = %.2f" per input position,
// "aRis[%d] = %.2f" and "aRis[%d] = %s" per number and text of the answer.
void TraceInputs(const double *input);
void TraceOutputs(const COILMULTIRESULT &output);

} // namespace qv
