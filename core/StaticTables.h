#pragma once
// The fixed tables of the program, one copy each, read-only for the whole run:
// copper tube sizes, coil connection sizes and their outside diameters, DN
// sizes, casing sheet and insulation material codes, fan motor pole texts and
// the default start cell of spreadsheet exchanges.

#include <QList>
#include <QString>

namespace qv {

// Copper tube sizes (outside diameter x wall, mm) by code "1".."13".
struct TubeSize {
    const char *code;
    const char *tube;
};
const QList<TubeSize> &TubeSizes();
// The tube texts in code order ("10x1.0" .. "108x2.5").
QStringList TubeSizeTexts();

// Coil connection sizes: code, inch size, outside size in mm, DN (16 rows).
struct ConnectionSize {
    const char *code;
    const char *inch;
    const char *mm;
    const char *dn;
};
const QList<ConnectionSize> &ConnectionSizes();
// The inch sizes of the connections a run-around coil offers ("1/2" .. "4").
QStringList InchConnectionTexts();

// The DN text of a connection text, by the first 12 rows of the connection
// sizes: a text holding "mm" is compared (without regard to case, double
// quotes removed) with the mm column, any other with the inch column; a text
// that already holds "DN", or that matches no row, comes back unchanged.
QString ConnectionToDN(const QString &connection);

// The outside diameter (mm) of a connection text compared exactly with the
// 54 listed connections; -1 when it is not listed.
double ConnectionOutsideDiameter(const QString &connection);

// DN sizes by code "1".."10" ("DN10" .. "DN100").
QStringList DNSizeTexts();

// Casing sheet material code of a material number 1..17 ("ZN", "AL", ...,
// "" for 17); empty outside the range.
QString CasingMaterialCode(int material);
// Insulation material code of an insulation number 1..2 ("POL", "MW").
QString InsulationCode(int insulation);

// Fan motor pole text of a pole code 0..6 ("2" .. "4/8"); empty outside.
QString FanPoleText(int poleCode);

// The cell a spreadsheet exchange starts at.
QString DefaultSpreadsheetCell();

} // namespace qv
