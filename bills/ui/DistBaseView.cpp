/*
 * Shows a unit's bill list as a table by building it in a temporary grid and copying the cells out
 * as text. The refresh message runs the fill again, so between two messages the table is a
 * snapshot that does not follow the unit.
 */
#include "bills/ui/DistBaseView.h"

#include "bills/BillList.h"
#include "core/CoreGrid.h"
#include "platform/ProgramMessages.h"

#include <QFont>
#include <QHeaderView>

CDistBaseView::CDistBaseView(COffer *unit, QWidget *parent) : QTableWidget(parent), m_unit(unit)
{
    setObjectName(QStringLiteral("DistBaseList"));
    verticalHeader()->hide();
}

void CDistBaseView::Fill()
{
    clear();
    setRowCount(0);
    if (!m_unit)
        return;
    // Row 0 of the grid holds the headings, so grid row r becomes table row r - 1. Columns keep
    // their index; column 0 gets a heading but no items.
    CCoreGrid grid;
    qv::bills::FillBillList(*m_unit, grid);
    setColumnCount(grid.GetColCount() + 1);
    setRowCount(grid.GetRowCount());
    QStringList headers;
    for (int c = 0; c <= grid.GetColCount(); ++c)
        headers << grid.GetText(0, c);
    setHorizontalHeaderLabels(headers);
    QFont bold = horizontalHeader()->font();
    bold.setBold(true);
    horizontalHeader()->setFont(bold);
    static const int widths[] = {40, 200, 150, 150, 45, 40, 60, 105, 105, 105, 105};
    for (int c = 0; c < columnCount() && c < 11; ++c)
        setColumnWidth(c, widths[c]);
    for (int r = 1; r <= grid.GetRowCount(); ++r)
        for (int c = 1; c <= grid.GetColCount(); ++c)
            setItem(r - 1, c, new QTableWidgetItem(grid.GetText(r, c)));
}

bool CDistBaseView::event(QEvent *e)
{
    if (qv::ProgramMessageEvent::isProgramMessage(e)) {
        auto *m = static_cast<qv::ProgramMessageEvent *>(e);
        if (m->message() == OWNMSG_WINDOWS_REFRESHVIEW) {
            Fill();
            m->setResult(1);
            return true;
        }
    }
    return QTableWidget::event(e);
}
