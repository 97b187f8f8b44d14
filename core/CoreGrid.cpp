/*
 * Stores the grid as one row-major list of (rows + 1) * (cols + 1) cells, headers included, and
 * sorts its rows by the text of a column. Both size setters go through one rebuild that carries
 * over the cells still in range. The list stays empty until the first resize or write; until then
 * reads give null. Sorting gets an order of row indexes from the free function and then moves the
 * cells itself.
 */
#include "core/CoreGrid.h"

#include <algorithm>

void CCoreGrid::reshape(int rows, int cols)
{
    rows = std::max(0, rows);
    cols = std::max(0, cols);
    QList<QVariant> cells((rows + 1) * (cols + 1));
    // index() uses the old m_nCols, so the members change only after this loop. Going from 2 to 3
    // columns, cell (1,1) moves from 4 to 5.
    for (int r = 0; r <= std::min(rows, m_nRows); ++r)
        for (int c = 0; c <= std::min(cols, m_nCols); ++c)
            cells[r * (cols + 1) + c] = m_cells.value(index(r, c));
    m_cells = std::move(cells);
    m_nRows = rows;
    m_nCols = cols;
}

void CCoreGrid::SetRowCount(int rows) { reshape(rows, m_nCols); }
void CCoreGrid::SetColCount(int cols) { reshape(m_nRows, cols); }

QVariant CCoreGrid::GetValueRowCol(int row, int col) const
{
    if (row < 0 || col < 0 || row > m_nRows || col > m_nCols || m_cells.isEmpty())
        return {};
    return m_cells.at(index(row, col));
}

bool CCoreGrid::SetValueRange(int row, int col, const QVariant &value)
{
    if (row < 0 || col < 0 || row > m_nRows || col > m_nCols)
        return false;
    if (m_cells.isEmpty())
        reshape(m_nRows, m_nCols);
    m_cells[index(row, col)] = value;
    return true;
}

bool CCoreGrid::SortByColumn(int col, int firstRow, const std::function<bool(int, int)> &progress)
{
    if (col < 0 || col > m_nCols || firstRow < 0 || firstRow > m_nRows)
        return false;
    QStringList texts;
    for (int r = firstRow; r <= m_nRows; ++r)
        texts.append(GetText(r, col));
    const QList<int> order = qv::sortRowOrder(texts, progress);
    // At least one row is sorted, so an empty order means the callback stopped it; the grid is
    // still unchanged.
    if (order.size() != texts.size())
        return false;
    // Copy the rows once, then write them back in sorted order.
    QList<QVariant> copy = m_cells;
    for (int i = 0; i < order.size(); ++i) {
        const int from = firstRow + order.at(i);
        const int to = firstRow + i;
        // Column 0 is left out: row headers stay where they are.
        for (int c = 1; c <= m_nCols; ++c)
            m_cells[index(to, c)] = copy.at(index(from, c));
    }
    return true;
}

namespace qv {

QList<int> sortRowOrder(const QStringList &texts, const std::function<bool(int, int)> &progress)
{
    constexpr int keyWidth = 12;
    struct Record {
        QString key;
        int row;
    };
    QList<Record> records;
    records.reserve(texts.size());
    const int total = int(texts.size());
    for (int i = 0; i < total; ++i) {
        records.append({texts.at(i).leftJustified(keyWidth, QLatin1Char(' '), true), i});
        if (progress && !progress(i + 1, total))
            return {};
    }
    // Stable, so rows with equal keys keep their order.
    std::stable_sort(records.begin(), records.end(), [](const Record &a, const Record &b) {
        return QString::compare(a.key, b.key, Qt::CaseInsensitive) < 0;
    });
    QList<int> order;
    order.reserve(records.size());
    for (const Record &r : records)
        order.append(r.row);
    return order;
}

} // namespace qv
