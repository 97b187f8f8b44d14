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
#include <QStringList>

class COffer;

namespace qv::bills {

struct BillHeader {
    QString date, user, customer, model, reference, serial, headerText;
    // The panel bill's own header: panel thickness, profile value, the two
    // skins ("<material> <thickness>/10") and the insulation.
    int panelThickness = 0, profile = 0;
    QString outerSkin, innerSkin, insulation;
};

struct PanelEntry {
    double s1 = 0, s2 = 0;
    int count = 0;
    bool door = false;
};

// The sheet sizes of the panel bill: each panel size plus the allowance of
// the outer (first) and the inner (second) panel sheet.
struct PanelCorrections {
    double outerWidth = 0, outerHeight = 0, innerWidth = 0, innerHeight = 0;
};

struct ProfileEntry {
    int kind = 0;               // 1 profile, 3 omega, other kinds "NN"
    QString code;
    int count = 0;
    double length = 0;
};

// A picture of a bill entry: the file, and the cell it stands in (0-based,
// the row of its entry and the column of its place in the entry's list).
struct BillPicture {
    int row = 0, col = 0;
    QString file;
};

struct SheetPart {
    int material = 0;
    double thickness = 0;       // mm
    QString section;            // "<kind> <position>", empty when gone
    QString description, code;
    double count = 0, weight = 0;
    double value1 = 0, value2 = 0, size1 = 0, size2 = 0;
    QStringList pictures;       // file names
};

struct BaseRecord {
    int count = 0, material = 0;
    double thickness = 0;       // stored (-1 not set)
    double size1 = 0, size2 = 0, length = 0, width = 0;
    bool flag1 = false, flag2 = false;
    double weightPerM2 = 0;
    QStringList pictures;       // file names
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

// The skin names of the panel bill (inner: code 5 has none).
QString PanelSkinName(int code, bool inner);

// Panels: the page header at each 18th panel; returns the grid's rows.
int FillPanelBill(qv::PrintGrid &grid, const BillHeader &h, const QList<PanelEntry> &panels, int nMachines,
                  const PanelCorrections &corrections = {});
// Profiles, 18 rows a page of 32 from row 13; from the 22nd row on the
// cells stand six columns further right. Returns the grid's rows.
int FillProfileBill(qv::PrintGrid &grid, const BillHeader &h, const QList<ProfileEntry> &profiles);
// Sheet parts, sorted by material and thickness, a new page at each change;
// the totals "Totale %.0f/10 kg %.2f" in row 17 of the page that ends. The
// parts billed, or with countOnly the pages.
// pictures, when given, receives each part's pictures from column K on.
int FillSheetMetalBill(qv::PrintGrid &grid, const BillHeader &h, QList<SheetPart> parts, int nMachines, bool countOnly,
                       QList<BillPicture> *pictures = nullptr);
// Base-frame records, two a page; the total in row 17 of the last page. The
// records, or with countOnly the pages.
// pictures, when given, receives each record's pictures from column J on.
int FillBaseFrameBill(qv::PrintGrid &grid, const BillHeader &h, const QList<BaseRecord> &records, int nMachines,
                      bool countOnly, QList<BillPicture> *pictures = nullptr);
// Roof elements, three a page; the total in row 18 of the last page. 1 when
// there are records, or with countOnly the pages.
int FillRoofBill(qv::PrintGrid &grid, const BillHeader &h, const QList<RoofRecord> &records, int nMachines,
                 bool countOnly);

// The sheet parts of the unit's sections (marked, kind 2) and the header of
// the unit.
QList<SheetPart> UnitSheetParts(COffer &unit);
BillHeader UnitBillHeader(const COffer &unit);
// The unit's panel list, profile list, base-frame and roof records.
QList<PanelEntry> UnitPanels(const COffer &unit);
QList<ProfileEntry> UnitProfiles(const COffer &unit);
QList<BaseRecord> UnitBaseRecords(COffer &unit);
QList<RoofRecord> UnitRoofRecords(COffer &unit);
// The panel bill's header of the unit: the shared header with the panel
// thickness, the profile value, the skins and the insulation.
BillHeader UnitPanelBillHeader(COffer &unit);

// The allowance of a panel sheet: 0 without panel sheet parts or panels;
// else the first (second: the second) part's first reference size less the
// larger of HPANN and LPANN / its count (heightMode), or its second
// reference size less the smaller of LPANN and HPANN / its count.
double GetPanelSizeCorrection(COffer &unit, bool second, bool heightMode);

// A picture list's files in the pictures folder (Path/BmpPath); a name
// starting with "." lies in the installation.
QStringList PictureFiles(const QString &list);

// The bills of ExportProductionBills.
enum BillKind { PanelBill = 1, ProfileBill, EconomicSummaryBill, SheetMetalBill, BaseFrameBill, RoofBill };
// The layout (data/EXCEL) and the output name format of a kind; empty for
// another kind.
QString BillLayoutName(int kind);
QString BillOutputFormat(int kind);

struct BillExport {
    enum Result { Written, Nothing, Failed } result = Failed;
    QString path;               // the written file
    QString error;              // the reason of a failure
    QStringList missing;        // pictures not found, "File %s not found!"
    bool gridMissing = false;   // the grid template could not be read
};
// Writes one production bill of the unit into "<format>" in the bill output
// folder (Path/ExcelPath): the grid template rpt/pannelli.json filled by
// the kind's filler over the kind's layout, repeated for its pages, and for
// sheet parts and base-frame records their pictures. A bill without rows
// writes nothing (the economic summary never has rows).
BillExport ExportProductionBills(COffer &unit, int kind);
// The command of one bill: the export, then its message ("Export completed
// in %s", "Nessuna riga da esportare", "Export failed!\nError: %s") and one
// "File %s not found!" for each missing picture. The sheet-metal pane's
// bills command runs it for each bill the user ticks.
BillExport ExportProductionBillsCommand(COffer &unit, int kind);

// Writes the grid's cells into a workbook, cell by cell (numbers as numbers);
// false with the reason.
// With a layout, its sheet is written first (repeated for its pages).
// Pictures are placed 5 pt into their cell, 181 x 135 pt; a missing one
// ("File %s not found!") or one that is no picture is named in missing and
// the others follow.
bool WriteGridWorkbook(const qv::PrintGrid &grid, const QString &path, QString *error,
                       const struct qv::SheetLayout *layout = nullptr, const QList<BillPicture> &pictures = {},
                       QStringList *missing = nullptr);

} // namespace qv::bills
