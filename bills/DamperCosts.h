#pragma once
// The damper cost workbook: for every damper size of a grid (heights 210 to
// 2410 mm by 100, widths 200 to 4000 mm by 50) the price and the weight of
// one damper of the box's material and list, gathered in two result sheets
// (5 the costs, 6 the weights; rows 3-25, columns B-BZ). Sheets 2-4 are the
// calculators by width, whose inputs D3/E3 and results hold the last size.

#include <QString>

class COffer;

namespace qv::bills {

// The calculator sheet of a width (2 up to 1500 mm, 3 up to 3000 mm, else 4)
// and its result row (17 on sheet 2, else 18).
int DamperSheetFor(int widthMm);
int DamperResultRow(int sheet);

// Writes the workbook; false with the reason (no file is left then).
bool WriteDamperCosts(int material, int list, const QString &path, QString *error);

// The request of the price computation: asks first; No writes nothing.
// Writes "COSTISERR-<user>.xlsx" in the Path/ExcelPath folder.
void CalcCostiSerrande(COffer &unit, int material, int list);

} // namespace qv::bills
