// The program's grids: the data grid and the grid window, sorting by a column
// and finding text, driven as the user does it.

#include "core/CoreGrid.h"
#include "core/ui/GenGridWnd.h"
#include "platform/MessageBox.h"
#include "platform/ProgramMessages.h"

#include <QAction>
#include <QHeaderView>
#include <QTest>
#include <gtest/gtest.h>

namespace {

void fill(CGenGridWnd &grid, const QStringList &col1, const QStringList &col2)
{
    grid.SetColCount(2);
    grid.SetRowCount(int(col1.size()));
    grid.SetValueRange(0, 1, QStringLiteral("Name"));
    grid.SetValueRange(0, 2, QStringLiteral("Tag"));
    for (int i = 0; i < col1.size(); ++i) {
        grid.SetValueRange(i + 1, 1, col1.at(i));
        grid.SetValueRange(i + 1, 2, col2.at(i));
    }
}

QStringList column(const CGenGridWnd &grid, int col)
{
    QStringList out;
    for (int r = 1; r <= grid.GetRowCount(); ++r)
        out.append(grid.GetValueRowCol(r, col));
    return out;
}

// Receives the program messages a grid sends to its parent.
class Receiver : public QWidget {
public:
    QList<std::pair<quintptr, qintptr>> got;

protected:
    bool event(QEvent *e) override
    {
        if (qv::ProgramMessageEvent::isProgramMessage(e)) {
            auto *m = static_cast<qv::ProgramMessageEvent *>(e);
            if (m->message() == OWNMSG_WINDOWS_GRIDCELLCHANGED)
                got.append({m->wParam(), m->lParam()});
            return true;
        }
        return QWidget::event(e);
    }
};

} // namespace

TEST(GridSort, KeysAreTwelveCharactersWithoutCase)
{
    const QStringList texts = {"b", "A", "10", "9", "a"};
    const QList<int> order = qv::sortRowOrder(texts);
    // Numbers sort as text: "10" before "9"; "A" and "a" compare equal.
    QStringList sorted;
    for (int i : order)
        sorted.append(texts.at(i));
    EXPECT_EQ(sorted.mid(0, 2), QStringList({"10", "9"}));
    EXPECT_EQ(sorted.at(4), QStringLiteral("b"));
    EXPECT_EQ(QStringList({sorted.at(2).toLower(), sorted.at(3).toLower()}), QStringList({"a", "a"}));

    // Only the first 12 characters count.
    const QStringList longTexts = {"abcdefghijklZ", "abcdefghijklA", "abcdefghijk"};
    const QList<int> o2 = qv::sortRowOrder(longTexts);
    EXPECT_EQ(o2.first(), 2);

    // A cancelled sort gives nothing.
    EXPECT_TRUE(qv::sortRowOrder(texts, [](int done, int) { return done < 3; }).isEmpty());
}

TEST(GridSort, CoreGridKeepsTheHeaderRow)
{
    CCoreGrid grid;
    grid.SetRowCount(3);
    grid.SetColCount(2);
    EXPECT_FALSE(grid.SetValueRange(4, 1, 1));
    grid.SetValueRange(0, 1, QStringLiteral("Header"));
    const char *names[] = {"pear", "Apple", "fig"};
    for (int r = 1; r <= 3; ++r) {
        grid.SetValueRange(r, 1, QString::fromLatin1(names[r - 1]));
        grid.SetValueRange(r, 2, r);
    }
    ASSERT_TRUE(grid.SortByColumn(1, 1));
    EXPECT_EQ(grid.GetText(0, 1), QStringLiteral("Header"));
    EXPECT_EQ(grid.GetText(1, 1), QStringLiteral("Apple"));
    EXPECT_EQ(grid.GetValueRowCol(1, 2).toInt(), 2);
    EXPECT_EQ(grid.GetText(3, 1), QStringLiteral("pear"));
    EXPECT_EQ(grid.GetValueRowCol(3, 2).toInt(), 1);
    // Growing keeps the cells.
    grid.SetColCount(5);
    EXPECT_EQ(grid.GetText(3, 1), QStringLiteral("pear"));
}

TEST(GridWindow, DoubleClickOnTheHeaderSorts)
{
    CGenGridWnd grid;
    grid.OnInitialUpdate();
    EXPECT_EQ(grid.font().family(), QStringLiteral("Arial"));
    EXPECT_EQ(grid.font().pointSize(), 8);
    fill(grid, {"pear", "Apple", "fig", "10", "9"}, {"1", "2", "3", "4", "5"});
    grid.resize(400, 300);
    grid.show();

    // A double click on a data cell does not sort.
    const QRect cellRect = grid.visualItemRect(grid.item(0, 0));
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, cellRect.center());
    EXPECT_EQ(column(grid, 1).first(), QStringLiteral("pear"));

    // Header row: sort by the column, rows keep their cells together.
    QHeaderView *header = grid.horizontalHeader();
    const QPoint onHeader(header->sectionViewportPosition(0) + 5, header->height() / 2);
    QTest::mouseDClick(header->viewport(), Qt::LeftButton, {}, onHeader);
    EXPECT_EQ(column(grid, 1), QStringList({"10", "9", "Apple", "fig", "pear"}));
    EXPECT_EQ(column(grid, 2), QStringList({"4", "5", "2", "3", "1"}));
    EXPECT_EQ(grid.GetValueRowCol(0, 1), QStringLiteral("Name"));
}

TEST(GridWindow, SortFromALaterRowAndCancel)
{
    CGenGridWnd grid;
    fill(grid, {"z", "c", "b", "a"}, {"1", "2", "3", "4"});
    grid.setSortProgress([](int, int) { return true; });
    grid.m_nSortFirstRow = 2;
    ASSERT_TRUE(grid.OnLButtonDblClkRowCol(0, 1));
    EXPECT_EQ(column(grid, 1), QStringList({"z", "a", "b", "c"}));

    grid.setSortProgress([](int done, int) { return done < 2; });
    EXPECT_FALSE(grid.SortByColumn(2, 1));
    EXPECT_EQ(grid.lastProgressText(), QStringLiteral("Canceled ..."));
    EXPECT_EQ(column(grid, 1), QStringList({"z", "a", "b", "c"}));
    EXPECT_FALSE(grid.SortByColumn(9, 1));
}

TEST(GridWindow, CtrlFFindsText)
{
    CGenGridWnd grid;
    fill(grid, {"alpha", "beta", "gamma"}, {"x", "Beta two", "y"});
    ASSERT_NE(grid.findAction(), nullptr);
    EXPECT_EQ(grid.findAction()->data().toInt(), CGenGridWnd::kFindCommand);
    EXPECT_EQ(grid.findAction()->shortcut(), QKeySequence(QKeySequence::Find));
    EXPECT_TRUE(grid.FindText(QStringLiteral("BETA")));
    EXPECT_EQ(grid.currentRow(), 1);
    EXPECT_EQ(grid.currentColumn(), 0);
    EXPECT_TRUE(grid.FindText(QStringLiteral("beta"), 2, 1));
    EXPECT_EQ(grid.currentColumn(), 1);
    EXPECT_FALSE(grid.FindText(QStringLiteral("delta")));
}

TEST(GridWindow, MarkedRowRule)
{
    Receiver parent;
    auto *grid = new CGenGridWnd(&parent);
    grid->SetColCount(4);
    grid->SetRowCount(2);
    grid->SetValueRange(1, 1, QStringLiteral("3"));
    grid->ApplyMarkedRowRule(1, 2); // other columns do nothing
    EXPECT_TRUE(parent.got.isEmpty());
    grid->ApplyMarkedRowRule(1, 1);
    ASSERT_EQ(parent.got.size(), 1);
    EXPECT_EQ(parent.got.first().first, 1u);
    EXPECT_EQ(parent.got.first().second, 3);
    EXPECT_EQ(grid->item(0, 0)->background().color(), QColor(0, 0, 128));
    EXPECT_EQ(grid->item(0, 3)->foreground().color(), QColor(255, 255, 255));
    EXPECT_FALSE(grid->item(0, 2)->flags() & Qt::ItemIsEditable);
    EXPECT_EQ(grid->MarkedRow(), 1);
    grid->SetValueRange(1, 1, QStringLiteral("0"));
    grid->ApplyMarkedRowRule(1, 1);
    EXPECT_EQ(grid->item(0, 0)->background().color(), QColor(255, 255, 255));
    EXPECT_EQ(parent.got.last().second, 0);
}
