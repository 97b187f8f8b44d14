#pragma once
// The flat list of the unit's bill: its structure lines, then its bill
// elements section by section, as a grid (row 0 the headings, column 0
// "Pos."), and the date grouping of the report's columns 7 and 8.

#include <QString>
#include <QVariant>

class COffer;
class CCoreGrid;

namespace qv::bills {

// Fills the grid from the unit's structure lines (quantity > 0) and bill
// elements (quantity ≠ 0); the section groups are numbered from "02".
void FillBillList(const COffer &unit, CCoreGrid &grid);

// The report control's grouping: columns 7 and 8 hold dates and group by
// calendar day; any other column by equal values.
class CMailReportCtrl {
public:
    static bool SameGroup(int column, const QVariant &a, const QVariant &b);
    // "<header>: <date>" for columns 7 and 8 (the date without its time, in
    // the user's locale); the value's text for any other column.
    static QString GroupName(int column, const QString &header, const QVariant &value);
};

} // namespace qv::bills
