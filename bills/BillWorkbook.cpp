/*
 * Writes the report to a workbook with one sheet: a header row, then the lines of DisplayLines in
 * their order. A single ok flag runs through all steps, so the first failure stops the loops and
 * skips the closing of the book, and the error text is set at the end.
 */
#include "bills/BillWorkbook.h"

#include "documents/Workbook.h"

namespace qv::bills {

bool ExportBillOfMaterials(const BillReport &report, const QString &path, QString *error, const qv::SheetLayout *layout)
{
    qv::Workbook book(path);
    const int sheet = book.AddSheet(layout ? layout->name : QString());
    bool ok = sheet >= 0;
    if (ok && layout)
        ok = qv::ApplySheetLayout(book, sheet, *layout);
    // Header row.
    for (int i = 1; ok && i < kColumns; ++i) {
        ok = book.SetRowHeight(sheet, 0, 35);
        if (ok && IsHiddenColumn(i))
            ok = book.SetColumnWidth(sheet, i, 0);
        if (ok)
            ok = book.SetCell(sheet, 0, i, report.headings.value(i));
    }
    const QList<DisplayLine> lines = DisplayLines(report);
    for (int n = 0; ok && n < lines.size(); ++n) {
        const DisplayLine &l = lines.at(n);
        const int row = n + 1;
        if (l.level > 0) {
            ok = book.SetRowHeight(sheet, row, 35) && book.SetCell(sheet, row, 0, l.caption);
            continue;
        }
        const BillRow &r = report.rows.at(l.row);
        for (int c = 0; ok && c < kColumns; ++c) {
            // Hidden columns are skipped, not closed up, so sheet and report column numbers stay
            // equal.
            if (IsHiddenColumn(c))
                continue;
            // A copy, so the rounding below leaves the report's own value untouched.
            QVariant v = r[c];
            // Numbers rounded to two decimals; a whole quantity without a point.
            const bool number = v.typeId() == QMetaType::Double;
            const bool money = c == 6 || c == 7 || c == 16;
            QString format;
            if (number) {
                format = money ? QStringLiteral("#,##0.00") : WorkbookNumberFormat(v.toDouble());
                v = WorkbookNumber(v.toDouble());
            }
            ok = book.SetCell(sheet, row, c, v, format);
        }
    }
    if (ok)
        ok = book.Close();
    // Falls back to a message with the path when the book gives no reason; a null error is
    // allowed.
    if (!ok && error)
        *error = book.Error().isEmpty() ? QStringLiteral("Cannot write %1").arg(path) : book.Error();
    return ok;
}

} // namespace qv::bills
