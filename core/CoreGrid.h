#pragma once
// CCoreGrid: a grid kept as data (rows and columns of cell values, row 0 and
// column 0 the headers), without a window. Every section keeps its report
// grid in one; the printout code fills and reads them.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

class CCoreGrid {
public:
    CCoreGrid() = default;
    virtual ~CCoreGrid() = default;

    // Initialisation after creation; the base grid has nothing to prepare.
    virtual void OnGridInitialUpdate() {}

    int GetRowCount() const { return m_nRows; }
    int GetColCount() const { return m_nCols; }
    // Counts exclude the header row and column, as the grid kit counts them.
    void SetRowCount(int rows);
    void SetColCount(int cols);
    QVariant GetValueRowCol(int row, int col) const;
    QString GetText(int row, int col) const { return GetValueRowCol(row, col).toString(); }
    // False when the cell lies outside the grid.
    bool SetValueRange(int row, int col, const QVariant &value);
    void Clear() { m_nRows = m_nCols = 0; m_cells.clear(); }

    // Sorts rows first..last by the text of column col (see qv::sortRowOrder).
    bool SortByColumn(int col, int firstRow, const std::function<bool(int done, int total)> &progress = {});

private:
    int index(int row, int col) const { return row * (m_nCols + 1) + col; }
    void reshape(int rows, int cols);

    int m_nRows = 0;
    int m_nCols = 0;
    QList<QVariant> m_cells;
};

namespace qv {
// The sort of the program's grids: each row's key is the first 12 characters
// of its text padded with blanks; keys compare without regard to case; the
// result lists the original row indexes (of `texts`) in sorted order. The
// progress callback gets (done, total) between rows and stops the sort by
// answering false (the result is then empty).
QList<int> sortRowOrder(const QStringList &texts, const std::function<bool(int, int)> &progress = {});
} // namespace qv
