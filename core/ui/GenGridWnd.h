#pragma once
// CGenGridWnd: the grid window of the program's dialogs and pages (accessory
// grid, currency grid, order grids). It gives the grids their standard cell
// style, sorts the rows by a column on a double click of its header and
// finds text on Ctrl+F.
//
// Coordinates follow the program's grids: row 0 is the header row (the
// table's column header), column 0 the row header; data cells start at (1, 1).

#include <QTableWidget>
#include <functional>

class QAction;

class CGenGridWnd : public QTableWidget {
    Q_OBJECT
public:
    static constexpr int kFindCommand = 57636;

    explicit CGenGridWnd(QWidget *parent = nullptr);

    // The standard style: "Arial" 8 point, empty value, centred.
    virtual void OnInitialUpdate();

    int GetRowCount() const { return rowCount(); }
    int GetColCount() const { return columnCount(); }
    void SetRowCount(int rows) { setRowCount(rows); }
    void SetColCount(int cols) { setColumnCount(cols); }
    // Row 0 sets the column's header text.
    bool SetValueRange(int row, int col, const QString &text);
    QString GetValueRowCol(int row, int col) const;

    // Sorts rows firstRow..last by the text of column col (first 12
    // characters, without regard to case); the header row never moves. The
    // progress shows "Sorting ..." and can be cancelled ("Canceled ...").
    // False when cancelled or out of memory.
    bool SortByColumn(int col, int firstRow);
    // A double click on row 0 of a column other than 0 sorts by it.
    bool OnLButtonDblClkRowCol(int row, int col);

    // Finds the next cell holding the text (without regard to case) after
    // (row, col), row by row, and makes it current. False when none.
    bool FindText(const QString &text, int fromRow = 1, int fromCol = 0);
    QAction *findAction() const { return m_findAction; }

    // The marked-row rule of the order and currency grids: a change in column
    // 1 colours the row by the integer in it (non-zero: white on navy), makes
    // columns 2 to 4 static and sends OWNMSG_WINDOWS_GRIDCELLCHANGED (row,
    // value) to the parent. Other columns do nothing.
    void ApplyMarkedRowRule(int row, int col);
    int MarkedRow() const { return m_nMarkedRow; }

    // The progress of a sort: (done, total) -> false to cancel. The default
    // shows a progress dialog.
    void setSortProgress(std::function<bool(int, int)> progress) { m_sortProgress = std::move(progress); }
    QString lastProgressText() const { return m_strProgress; }

    int m_nSortFirstRow = 1;

private:
    void openFindDialog();
    QTableWidgetItem *cell(int row, int col, bool create);

    QAction *m_findAction = nullptr;
    std::function<bool(int, int)> m_sortProgress;
    QString m_strProgress;
    int m_nMarkedRow = -1;
};
