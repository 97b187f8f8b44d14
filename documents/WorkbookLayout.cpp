/*
 * Turns a JSON description of a workbook into plain structures and writes them into a Workbook.
 * WorkbookLayoutPath() gives the file to read, LoadWorkbookLayout() parses and checks it,
 * PrepareRepeatedTemplate() can multiply its page block, and ApplySheetLayout() puts one sheet
 * into an open workbook. Rows and columns are 0-based once the addresses have been parsed.
 */
#include "documents/WorkbookLayout.h"

#include "platform/Paths.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace qv {

// Reads the letters as base 26 with A = 1: "AB12" gives 1 * 26 + 2 = 28, so column 27 and row 11.
// Blanks around it and small letters are accepted. On a mismatch row and col keep their values.
bool ParseCellAddress(const QString &address, int &row, int &col)
{
    static const QRegularExpression re(QStringLiteral("^([A-Z]{1,2})([1-9][0-9]*)$"));
    const QRegularExpressionMatch m = re.match(address.trimmed().toUpper());
    if (!m.hasMatch())
        return false;
    const QString letters = m.captured(1);
    int c = 0;
    for (QChar ch : letters)
        c = c * 26 + (ch.unicode() - 'A' + 1);
    col = c - 1;
    row = m.captured(2).toInt() - 1;
    return true;
}

QString WorkbookLayoutPath(const QString &name) { return qv::dataRoot() + QStringLiteral("/EXCEL/") + name; }

// The layout is untouched when the file cannot be opened or holds no JSON object. A bad cell or
// range stops the reading later, with the sheets before it already stored, so use the layout only
// after true. Absent keys give empty texts, zeros or empty lists.
bool LoadWorkbookLayout(const QString &file, WorkbookLayout &layout, QString *error)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("Excel source file not found: %1").arg(file);
        return false;
    }
    QJsonParseError parse;
    const QJsonDocument doc = QJsonDocument::fromJson(f.readAll(), &parse);
    if (!doc.isObject()) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(file, parse.errorString());
        return false;
    }
    layout = WorkbookLayout();
    for (const QJsonValue &sv : doc.object().value(QStringLiteral("sheets")).toArray()) {
        const QJsonObject so = sv.toObject();
        SheetLayout s;
        s.name = so.value(QStringLiteral("name")).toString();
        s.pageRows = so.value(QStringLiteral("pageRows")).toInt();
        const QJsonObject widths = so.value(QStringLiteral("columns")).toObject();
        // Keys are bare column letters; adding "1" makes "B" the address "B1" so the same parser
        // serves. A key that does not parse is skipped, unlike a bad cell, which fails the load.
        for (auto it = widths.begin(); it != widths.end(); ++it) {
            int r = 0, c = 0;
            if (ParseCellAddress(it.key() + QStringLiteral("1"), r, c))
                s.widths.append({c, it.value().toDouble()});
        }
        for (const QJsonValue &cv : so.value(QStringLiteral("cells")).toArray()) {
            const QJsonObject co = cv.toObject();
            LayoutCell cell;
            if (!ParseCellAddress(co.value(QStringLiteral("cell")).toString(), cell.row, cell.col)) {
                if (error)
                    *error = QStringLiteral("%1: bad cell %2").arg(file, co.value(QStringLiteral("cell")).toString());
                return false;
            }
            cell.text = co.value(QStringLiteral("text")).toString();
            cell.bold = co.value(QStringLiteral("bold")).toBool();
            s.cells.append(cell);
        }
        for (const QJsonValue &mv : so.value(QStringLiteral("merges")).toArray()) {
            const QStringList ends = mv.toString().split(QLatin1Char(':'));
            int r1 = 0, c1 = 0, r2 = 0, c2 = 0;
            if (ends.size() != 2 || !ParseCellAddress(ends.at(0), r1, c1) || !ParseCellAddress(ends.at(1), r2, c2)) {
                if (error)
                    *error = QStringLiteral("%1: bad range %2").arg(file, mv.toString());
                return false;
            }
            // "A1:C3" is stored as 0, 0, 2, 2.
            s.merges.append({r1, c1, r2, c2});
        }
        layout.sheets.append(s);
    }
    return true;
}

// With pageRows 50 and 3 pages, a cell in row 4 appears in rows 4, 54 and 104. Name, widths and
// pageRows are carried over unchanged.
SheetLayout PrepareRepeatedTemplate(const SheetLayout &sheet, int pages)
{
    if (sheet.pageRows <= 0 || pages <= 1)
        return sheet;
    SheetLayout out = sheet;
    out.cells.clear();
    out.merges.clear();
    for (int k = 0; k < pages; ++k) {
        const int d = k * sheet.pageRows;
        for (LayoutCell c : sheet.cells) {
            c.row += d;
            out.cells.append(c);
        }
        // Works on a copy and shifts the first and last row; the columns at positions 1 and 3
        // stay.
        for (QList<int> m : sheet.merges) {
            m[0] += d;
            m[2] += d;
            out.merges.append(m);
        }
    }
    return out;
}

// After the first failure the remaining calls are skipped, and what was already written stays in
// the workbook.
bool ApplySheetLayout(Workbook &book, int sheet, const SheetLayout &layout)
{
    bool ok = true;
    for (const auto &[col, width] : layout.widths)
        ok = ok && book.SetColumnWidth(sheet, col, width);
    for (const QList<int> &m : layout.merges) {
        // Merge() writes the text of the range's top left cell itself, so that text is looked up
        // here, and the cell loop below passes over that cell. Without such a cell the range is
        // merged empty.
        QString first;
        for (const LayoutCell &c : layout.cells)
            if (c.row == m.at(0) && c.col == m.at(1))
                first = c.text;
        ok = ok && book.Merge(sheet, m.at(0), m.at(1), m.at(2), m.at(3), first);
    }
    for (const LayoutCell &c : layout.cells) {
        bool merged = false;
        for (const QList<int> &m : layout.merges)
            merged = merged || (c.row == m.at(0) && c.col == m.at(1));
        if (!merged)
            ok = ok && book.SetCell(sheet, c.row, c.col, c.text, QString(), c.bold);
    }
    return ok;
}

} // namespace qv
