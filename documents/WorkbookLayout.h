#pragma once
// A workbook layout of the installation (data/EXCEL/*.json): per sheet its
// name, column widths, fixed texts with their formats, merged ranges and
// the height of its page block. A layout with pages is repeated page by page
// in memory before the program writes its values over it.

#include "documents/Workbook.h"

#include <QList>
#include <QString>

namespace qv {

struct LayoutCell {
    int row = 0, col = 0;       // 0-based
    QString text;
    bool bold = false;
};

struct SheetLayout {
    QString name;
    QList<std::pair<int, double>> widths; // 0-based column, width
    QList<LayoutCell> cells;
    QList<QList<int>> merges;             // first row, first col, last row, last col (0-based)
    int pageRows = 0;                     // 0: not paged
};

struct WorkbookLayout {
    QList<SheetLayout> sheets;
};

// The cell of an address ("B12" -> row 11, column 1); false for a bad one.
bool ParseCellAddress(const QString &address, int &row, int &col);

// Reads a layout file; false with the reason.
bool LoadWorkbookLayout(const QString &file, WorkbookLayout &layout, QString *error = nullptr);
// The layout file of a name in the installation's EXCEL folder.
QString WorkbookLayoutPath(const QString &name);

// The sheet's first page repeated `pages` times, each page `pageRows` rows
// below the one before (a layout without pages is returned as it is).
SheetLayout PrepareRepeatedTemplate(const SheetLayout &sheet, int pages);

// Writes a sheet layout into a sheet of a workbook.
bool ApplySheetLayout(Workbook &book, int sheet, const SheetLayout &layout);

} // namespace qv
