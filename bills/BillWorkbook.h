#pragma once
// The bill of materials written into a workbook: the report's displayed
// lines cell by cell, as the bill view shows them.

#include "bills/BillReport.h"
#include "documents/WorkbookLayout.h"

namespace qv::bills {

// Row 1 the column titles from column B (column A, the bill group, gets
// none), each line of the report at its display index + 2: a data row's
// shown cells at their column's letter, each of its own type; a group
// caption 35 high with its caption in column A. The hidden columns 12, 14
// and 15 are 0 wide. False with the reason; no file is left then.
// layout: the installation's sheet layout (column widths), when given.
bool ExportBillOfMaterials(const BillReport &report, const QString &path, QString *error,
                           const struct qv::SheetLayout *layout = nullptr);

} // namespace qv::bills
