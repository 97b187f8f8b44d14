#pragma once
// qv::PrintGrid: a grid layout as the printed documents use it: cells with a
// text and a style (font, alignment, background, borders, a picture control),
// row heights, column widths and covered (merged) ranges. Print templates are
// JSON files of this layout; a section's report page and the whole printout
// are grids of this kind. Rows and columns count from 1.

#include <vector>
#include <QColor>
#include <QList>
#include <QRect>
#include <QString>

namespace qv {

// Picture controls a cell may carry.
enum PrintControl {
    PrintControlNone = 0,
    PrintControlBitmap = 59144,  // a picture file named by the cell's text
    PrintControlDrawing = 59145, // the unit drawing
    PrintControlMollier = 59148, // the psychrometric chart
    PrintControlFanGraph = 59149,
    PrintControlCad = 59150,
    PrintControlRichText = 52534,
};

enum PrintBorder { BorderLeft = 1, BorderTop = 2, BorderRight = 4, BorderBottom = 8, BorderBox = 15 };

struct PrintCell {
    QString text;
    bool bold = false;
    bool italic = false;
    double pointSize = 8.0;
    int align = 0;        // 0 left, 1 centre, 2 right
    QColor background;    // invalid: no fill
    QColor color;         // invalid: black
    int borders = 0;      // PrintBorder bits
    int control = PrintControlNone;
};

class PrintGrid {
public:
    static constexpr double kDefaultRowHeight = 17.0;

    int rowCount() const { return int(m_rows.size()); }
    int colCount() const { return int(m_colWidths.size()); }
    bool isEmpty() const { return m_rows.isEmpty() || m_colWidths.isEmpty(); }
    void clear();
    void setColCount(int cols, double width = 60.0);
    void setRowCount(int rows);

    const PrintCell &cell(int row, int col) const;
    PrintCell &cellRef(int row, int col); // grows nothing: row and column must exist
    QString text(int row, int col) const { return cell(row, col).text; }
    void setText(int row, int col, const QString &text);

    double rowHeight(int row) const;
    void setRowHeight(int row, double height);
    double colWidth(int col) const;
    void setColWidth(int col, double width);
    double totalWidth() const;
    double height(int firstRow, int lastRow) const;

    // Inserts `count` empty rows after `after` (0 = at the top); covered
    // ranges below move down.
    void insertRows(int after, int count);
    void removeRows(int first, int count);

    // Covered ranges: a QRect of columns (x) and rows (y).
    const QList<QRect> &covered() const { return m_covered; }
    void setCovered(int top, int left, int bottom, int right);
    // The covered range that holds the cell, or a null rect.
    QRect coveredAt(int row, int col) const;

    // Reads a template: {"columns":[widths], "rowHeight":h, "rows":[{"height":h,
    // "cells":[text or {text, bold, italic, size, align, bg, color, border,
    // span:[rows, cols]}]}]}. False (and an empty grid) when the file is
    // missing or not a layout.
    bool load(const QString &path);
    bool loadFromJson(const QByteArray &json);

private:
    struct Row {
        double height = kDefaultRowHeight;
        QList<PrintCell> cells;
    };
    QList<Row> m_rows;
    QList<double> m_colWidths;
    QList<QRect> m_covered;
    // The covered ranges of each row, in their order, made when a cell is
    // first looked up after the ranges changed (a printout of many units
    // holds thousands of them and looks up every cell).
    void coveredChanged() { m_coveredByRow.clear(); m_coveredIndexed = false; }
    mutable std::vector<std::vector<int>> m_coveredByRow;
    mutable bool m_coveredIndexed = false;
};

// The layout file of a template name: the name with its ".ogl" ending read as
// the JSON template of the same base name.
QString printTemplateFile(const QString &path);

// A file that can be opened for reading (not a folder), looked at without
// reading it.
bool readableFile(const QString &path);

} // namespace qv
