/*
 * Gives a table widget the program's own coordinates, where row 0 is the header and data starts at
 * (1, 1), and builds sorting, searching and row marking on them. Methods that touch items subtract
 * one from row and column, and the signal handlers add one. Sorting reads the keys first, asks
 * qv::sortRowOrder for the order and moves items only once that order is complete. A marked row is
 * reported to the parent widget as a program message.
 */
#include "core/ui/GenGridWnd.h"
#include "core/Language.h"

#include "core/CoreGrid.h"
#include "platform/MessageBox.h"
#include "platform/ProgramMessages.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QInputDialog>
#include <QProgressDialog>
#include <new>

CGenGridWnd::CGenGridWnd(QWidget *parent) : QTableWidget(parent)
{
    m_findAction = new QAction(tr("Find"), this);
    m_findAction->setShortcut(QKeySequence::Find);
    // The shortcut works only while the grid or a child of it has the focus, so several grids in
    // one window do not compete for it.
    m_findAction->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    m_findAction->setData(kFindCommand);
    addAction(m_findAction);
    connect(m_findAction, &QAction::triggered, this, &CGenGridWnd::openFindDialog);
    // Header sections count from 0, so section 2 arrives as column 3 of row 0.
    connect(horizontalHeader(), &QHeaderView::sectionDoubleClicked, this,
            [this](int logical) { OnLButtonDblClkRowCol(0, logical + 1); });
    connect(this, &QTableWidget::cellDoubleClicked, this,
            [this](int row, int col) { OnLButtonDblClkRowCol(row + 1, col + 1); });
}

// The constructor does not call this; whoever creates the grid has to.
void CGenGridWnd::OnInitialUpdate()
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(8);
    setFont(font);
    horizontalHeader()->setDefaultAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
}

// Answers null outside the data area, header row included. With create, an empty position gets a
// centred item, which the table then owns.
QTableWidgetItem *CGenGridWnd::cell(int row, int col, bool create)
{
    if (row < 1 || col < 1 || row > rowCount() || col > columnCount())
        return nullptr;
    QTableWidgetItem *it = item(row - 1, col - 1);
    if (!it && create) {
        it = new QTableWidgetItem;
        it->setTextAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
        setItem(row - 1, col - 1, it);
    }
    return it;
}

bool CGenGridWnd::SetValueRange(int row, int col, const QString &text)
{
    if (row == 0 && col >= 1 && col <= columnCount()) {
        QTableWidgetItem *h = horizontalHeaderItem(col - 1);
        if (!h) {
            h = new QTableWidgetItem;
            setHorizontalHeaderItem(col - 1, h);
        }
        h->setText(text);
        return true;
    }
    QTableWidgetItem *it = cell(row, col, true);
    if (!it)
        return false;
    it->setText(text);
    return true;
}

QString CGenGridWnd::GetValueRowCol(int row, int col) const
{
    if (row == 0 && col >= 1 && col <= columnCount()) {
        const QTableWidgetItem *h = horizontalHeaderItem(col - 1);
        return h ? h->text() : QString();
    }
    if (row < 1 || col < 1 || row > rowCount() || col > columnCount())
        return {};
    const QTableWidgetItem *it = item(row - 1, col - 1);
    // A cell without an item reads as empty text, the same as a position outside the grid.
    return it ? it->text() : QString();
}

bool CGenGridWnd::OnLButtonDblClkRowCol(int row, int col)
{
    if (row == 0 && col != 0)
        SortByColumn(col, m_nSortFirstRow);
    return true;
}

bool CGenGridWnd::SortByColumn(int col, int firstRow)
{
    // Row 0 is never sorted. A grid without data rows fails the next test, since 1 is greater than
    // 0, and the answer is false.
    firstRow = std::max(1, firstRow);
    if (col < 1 || col > columnCount() || firstRow > rowCount())
        return false;

    std::unique_ptr<QProgressDialog> dialog;
    std::function<bool(int, int)> progress = m_sortProgress;
    if (!progress) {
        dialog = std::make_unique<QProgressDialog>(QStringLiteral("Sorting ..."), tr("Cancel"), 0, 100, this);
        dialog->setMinimumDuration(500);
        dialog->setWindowModality(Qt::WindowModal);
        // The lambda holds a reference to the local dialog pointer, so it must not be kept beyond
        // this call.
        progress = [&dialog](int done, int total) {
            dialog->setMaximum(total);
            dialog->setValue(done);
            return !dialog->wasCanceled();
        };
    }
    m_strProgress = QStringLiteral("Sorting ...");

    QStringList keys;
    QList<int> order;
    try {
        for (int r = firstRow; r <= rowCount(); ++r)
            keys.append(GetValueRowCol(r, col));
        order = qv::sortRowOrder(keys, progress);
    } catch (const std::bad_alloc &) {
        AfxMessageBox(UserText(3430136, QStringLiteral("Not enough memory")));
        return false;
    }
    // An order of another length than the keys means the sort was cancelled. No item has been
    // moved by then, so the grid is unchanged.
    if (order.size() != keys.size()) {
        m_strProgress = QStringLiteral("Canceled ...");
        if (dialog)
            dialog->setLabelText(m_strProgress);
        return false;
    }

    // The rows are taken out once and put back in sorted order.
    setUpdatesEnabled(false);
    // With sorting on, the table could move rows after each setItem, and the remaining items would
    // land in the wrong rows.
    setSortingEnabled(false);
    QList<QList<QTableWidgetItem *>> rows;
    try {
        rows.reserve(order.size());
        for (int r = firstRow; r <= rowCount(); ++r) {
            QList<QTableWidgetItem *> items;
            for (int c = 1; c <= columnCount(); ++c)
                items.append(takeItem(r - 1, c - 1));
            rows.append(items);
        }
    } catch (const std::bad_alloc &) {
        setUpdatesEnabled(true);
        AfxMessageBox(UserText(3430136, QStringLiteral("Not enough memory")));
        return false;
    }
    for (int i = 0; i < order.size(); ++i) {
        // order holds positions counted from firstRow. With firstRow 2, keys c, a, b and order 1,
        // 2, 0, grid row 2 gets the row of a, row 3 that of b and row 4 that of c. Each position
        // must occur once, or an item would be placed twice and another lost.
        const QList<QTableWidgetItem *> &items = rows.at(order.at(i));
        for (int c = 0; c < items.size(); ++c)
            setItem(firstRow - 1 + i, c, items.at(c));
    }
    setUpdatesEnabled(true);
    viewport()->update();
    return true;
}

bool CGenGridWnd::FindText(const QString &text, int fromRow, int fromCol)
{
    if (text.isEmpty())
        return false;
    for (int r = std::max(1, fromRow); r <= rowCount(); ++r) {
        // Only the starting row begins after fromCol; later rows begin at column 1. The defaults
        // (1, 0) therefore include the first cell.
        for (int c = (r == fromRow ? fromCol + 1 : 1); c <= columnCount(); ++c) {
            if (GetValueRowCol(r, c).contains(text, Qt::CaseInsensitive)) {
                setCurrentCell(r - 1, c - 1);
                return true;
            }
        }
    }
    return false;
}

void CGenGridWnd::openFindDialog()
{
    bool ok = false;
    const QString text = QInputDialog::getText(this, tr("Find"), tr("Find what:"), QLineEdit::Normal, QString(), &ok);
    // The search goes on behind the current cell: table cell (4, 1) is (5, 2) here, so it starts
    // at (5, 3). Without a hit it starts over from the top. With no current cell, -1 becomes 0 and
    // the first search already covers the grid.
    if (ok && !FindText(text, currentRow() + 1, currentColumn() + 1))
        FindText(text, 1, 0);
}

void CGenGridWnd::ApplyMarkedRowRule(int row, int col)
{
    if (col != 1 || row < 1 || row > rowCount())
        return;
    setUpdatesEnabled(false);
    // Text that is no integer counts as 0 and gives black on white.
    const int v = GetValueRowCol(row, 1).trimmed().toInt();
    const QColor text = v != 0 ? QColor(255, 255, 255) : QColor(0, 0, 0);
    const QColor back = v != 0 ? QColor(0, 0, 128) : QColor(255, 255, 255);
    for (int c = 1; c <= std::min(4, columnCount()); ++c) {
        QTableWidgetItem *it = cell(row, c, true);
        it->setForeground(text);
        it->setBackground(back);
        if (c >= 2)
            it->setFlags(it->flags() & ~Qt::ItemIsEditable);
    }
    m_nMarkedRow = row;
    setUpdatesEnabled(true);
    // Sent after painting is on again and the marked row is stored, so a parent that asks back
    // sees the new state.
    if (QWidget *parent = parentWidget())
        qv::SendProgramMessage(parent, OWNMSG_WINDOWS_GRIDCELLCHANGED, quintptr(row), qintptr(v));
    viewport()->update();
}
