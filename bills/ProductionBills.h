#pragma once
// The production bills of a unit laid out in pages of a grid, as the
// workbooks repeat their first page: the header block in rows 2-7 of a page,
// the entries from row 15. Sheet-metal and base-frame pages hold 2 entries
// in 17 rows, roof pages 3 in 18, panel pages 18 in 32. Each filler can
// count its pages only.

#include "core/PrintGrid.h"
#include "documents/WorkbookLayout.h"

#include <QList>
#include <QString>

class COffer;

namespace qv::bills {

struct BillHeader {
    QString date, user, customer, model, reference, serial, headerText;
};

struct PanelEntry {
    double s1 = 0, s2 = 0;
    int count = 0;
    bool door = false;
};

struct SheetPart {
    int material = 0;
    double thickness = 0;       // mm
    QString section;            // "<kind> <position>", empty when gone
    QString description, code;
    double count = 0, weight = 0;
    double value1 = 0, value2 = 0, size1 = 0, size2 = 0;
};

struct BaseRecord {
    int count = 0, material = 0;
    double thickness = 0;       // stored (-1 not set)
    double size1 = 0, size2 = 0, length = 0, width = 0;
    bool flag1 = false, flag2 = false;
    double weightPerM2 = 0;
};

struct RoofElement {
    int module = 0, count = 0, id = 0;
};
struct RoofRecord {
    int material = 0;
    double thickness = 0;
    double size1 = 0, size2 = 0, weightPerM2 = 0;
    QList<RoofElement> elements;
};

// The material names of the sheet-metal bill.
QString SheetMaterialName(int code);

// Panels: the page header at each 18th panel; returns the grid's rows.
int FillPanelBill(qv::PrintGrid &grid, const BillHeader &h, const QList<PanelEntry> &panels, int nMachines);
// Sheet parts, sorted by material and thickness, a new page at each change;
// the totals "Totale %.0f/10 kg %.2f" in row 17 of the page that ends. The
// parts billed, or with countOnly the pages.
int FillSheetMetalBill(qv::PrintGrid &grid, const BillHeader &h, QList<SheetPart> parts, int nMachines, bool countOnly);
// Base-frame records, two a page; the total in row 17 of the last page. The
// records, or with countOnly the pages.
int FillBaseFrameBill(qv::PrintGrid &grid, const BillHeader &h, const QList<BaseRecord> &records, int nMachines,
                      bool countOnly);
// Roof elements, three a page; the total in row 18 of the last page. 1 when
// there are records, or with countOnly the pages.
int FillRoofBill(qv::PrintGrid &grid, const BillHeader &h, const QList<RoofRecord> &records, int nMachines,
                 bool countOnly);

// The sheet parts of the unit's sections (marked, kind 2) and the header of
// the unit.
QList<SheetPart> UnitSheetParts(COffer &unit);
BillHeader UnitBillHeader(const COffer &unit);

// Writes the grid's cells into a workbook, cell by cell (numbers as numbers);
// false with the reason.
// With a layout, its sheet is written first (repeated for its pages).
bool WriteGridWorkbook(const qv::PrintGrid &grid, const QString &path, QString *error,
                       const struct qv::SheetLayout *layout = nullptr);

} // namespace qv::bills
