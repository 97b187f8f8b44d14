// A printout grid's covered ranges as a cell finds them: looked up after
// the ranges moved (rows put in and taken out, a range added, the grid
// emptied), a cell finds the range that holds it now, the first of the
// list where two overlap, as a walk over the whole list finds it.

#include "core/PrintGrid.h"

#include <gtest/gtest.h>

namespace {

// The walk over the whole list: the first range that holds the cell.
QRect walk(const qv::PrintGrid &g, int row, int col)
{
    for (const QRect &c : g.covered())
        if (c.contains(col, row))
            return c;
    return QRect();
}

void expectEveryCellAsTheWalk(const qv::PrintGrid &g, const char *step)
{
    for (int r = 0; r <= g.rowCount() + 2; ++r)
        for (int c = 0; c <= g.colCount() + 1; ++c)
            ASSERT_EQ(g.coveredAt(r, c), walk(g, r, c)) << step << " row " << r << " col " << c;
}

TEST(PrintGridCovered, ACellFindsTheRangeThatHoldsItAfterEveryChange)
{
    qv::PrintGrid g;
    g.setColCount(4);
    g.setRowCount(12);
    g.setCovered(2, 1, 3, 2);
    g.setCovered(3, 2, 5, 4);   // overlaps the first at row 3, column 2
    g.setCovered(9, 1, 9, 4);
    expectEveryCellAsTheWalk(g, "made");
    EXPECT_EQ(g.coveredAt(3, 2), QRect(QPoint(1, 2), QPoint(2, 3)));
    EXPECT_EQ(g.coveredAt(9, 3), QRect(QPoint(1, 9), QPoint(4, 9)));

    g.insertRows(1, 3);   // everything moves three rows down
    expectEveryCellAsTheWalk(g, "inserted");
    EXPECT_TRUE(g.coveredAt(9, 3).isNull());
    EXPECT_EQ(g.coveredAt(12, 3), QRect(QPoint(1, 12), QPoint(4, 12)));

    g.removeRows(5, 2);   // the first range loses its rows
    expectEveryCellAsTheWalk(g, "removed");

    g.setCovered(1, 1, 1, 3);
    expectEveryCellAsTheWalk(g, "added");
    EXPECT_EQ(g.coveredAt(1, 2), QRect(QPoint(1, 1), QPoint(3, 1)));

    g.clear();
    g.setColCount(4);
    g.setRowCount(12);
    expectEveryCellAsTheWalk(g, "cleared");
    EXPECT_TRUE(g.coveredAt(1, 2).isNull());
}

} // namespace
