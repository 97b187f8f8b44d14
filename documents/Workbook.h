#pragma once
// A workbook file written cell by cell: sheets, typed cells, number formats
// (one format object per format text), merges, row heights, column widths
// and pictures. The file is written under a temporary name in its folder and
// renamed when it is complete, so a failed write leaves no half file.

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

#include <memory>

namespace qv {

// The letters of a 1-based column number: 1 "A", 26 "Z", 27 "AA", 702 "ZZ";
// an empty text outside 1..702.
QString ColumnLetters(int column);
// The address of a cell, 0-based row and column: (0, 1) "B1".
QString CellAddress(int row, int col);

// The number formats of the grid's controls as workbook format texts.
// Currency: the thousands and decimal separators as a two-character text
// (",." the default), the decimals, and the currency control's format value
// ("0" no symbol; "11 0": symbol before the number).
QString CurrencyNumberFormat(const QString &separators, int decimals, const QString &format);
// A masked edit's mask: every "#" becomes "0", the rest is kept.
QString MaskNumberFormat(const QString &mask);

class Workbook {
public:
    // The format level the writer gives its files.
    static constexpr int FormatLevel = 12;
    // The library's own version text.
    static QString LibraryVersion();

    explicit Workbook(const QString &path);
    ~Workbook();
    Workbook(const Workbook &) = delete;
    Workbook &operator=(const Workbook &) = delete;

    // False when the workbook could not be started (the reason in Error()).
    bool IsOpen() const;
    // The index of a new sheet; -1 on failure.
    int AddSheet(const QString &name = QString());
    // A cell of its own type: a number, a bool, a date or a text. An invalid
    // value writes nothing. numberFormat, when given, formats it.
    bool SetCell(int sheet, int row, int col, const QVariant &value, const QString &numberFormat = QString(),
                 bool bold = false);
    // A formula with the value the program computed for it.
    bool SetFormula(int sheet, int row, int col, const QString &formula, double value);
    bool SetRowHeight(int sheet, int row, double points);
    // Width in characters; 0 hides the column.
    bool SetColumnWidth(int sheet, int col, double width);
    bool Merge(int sheet, int firstRow, int firstCol, int lastRow, int lastCol, const QVariant &value);
    // A picture at a cell with an offset in pixels, scaled to a size in points
    // (0 keeps the picture's own size). False, with "File %s not found!" as
    // the error, for a missing file, and with the library's reason for a file
    // it cannot read as a picture; the workbook stays writable.
    bool InsertPicture(int sheet, int row, int col, const QString &file, int xOffsetPx = 0, int yOffsetPx = 0,
                       double widthPt = 0, double heightPt = 0);
    // Writes the file and renames it into place; false with the reason.
    bool Close();
    QString Error() const { return m_error; }

private:
    struct Impl;
    std::unique_ptr<Impl> d;
    QString m_error;
};

} // namespace qv
