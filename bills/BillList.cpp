/*
 * Turns a unit's structure lines and bill elements into the rows of one grid, and decides how two
 * report columns are grouped by day. FillBillList starts from a cleared grid, writes the headings,
 * appends the structure lines and then the elements, opening a numbered section whenever the
 * section position changes. The two grouping functions share no state with it, but must agree on
 * which columns hold dates.
 */
#include "bills/BillList.h"

#include "bills/BillReport.h"
#include "core/CoreGrid.h"
#include "core/Language.h"
#include "core/NumberText.h"
#include "offer/ModuleParts.h"
#include "offer/Offer.h"

#include <QDateTime>
#include <QLocale>

namespace qv::bills {

void FillBillList(const COffer &unit, CCoreGrid &grid)
{
    grid.Clear();
    grid.SetColCount(10);
    grid.SetValueRange(0, 0, QStringLiteral("Pos."));
    static const int ids[] = {79090, 79110, 79110, 79110, 79120, 79130, 79140, 79150, 79160, 79170};
    for (int c = 0; c < 10; ++c)
        grid.SetValueRange(0, c + 1, InterfaceLanguage().GetText(ids[c]));
    const auto addRow = [&grid] {
        const int r = grid.GetRowCount() + 1;
        grid.SetRowCount(r);
        return r;
    };
    bool first = true;
    for (const infoCompStrut &l : unit.m_componentiStruttura) {
        if (!(l.quantita > 0.0))
            continue;
        const int r = addRow();
        if (first)
            grid.SetValueRange(r, 1, QStringLiteral("01 Componenti struttura"));
        first = false;
        grid.SetValueRange(r, 2, l.descrizione);
        grid.SetValueRange(r, 5, l.um);
        grid.SetValueRange(r, 6, l.quantita);
        grid.SetValueRange(r, 7, BillAmountText(l.prezzoUnitario));
        grid.SetValueRange(r, 8, BillAmountText(ScaleCurrency(l.prezzoUnitario, l.quantita)));
        grid.SetValueRange(r, 9, l.codice);
    }
    int section = 2;
    // Only neighbouring elements are compared, so positions 4, 4, 7, 4 open three groups, 02, 03
    // and 04; the elements of a section have to be adjacent.
    int lastPos = -1;
    for (const elemdistbase &e : unit.m_distinta) {
        // Skipped before the section test, so a section with nothing but zero quantities gets no
        // heading and uses up no number.
        if (e.qta == 0.0)
            continue;
        const int r = addRow();
        const QStringList parts = SplitElementText(e.descrizione);
        if (e.posSezione != lastPos) {
            grid.SetValueRange(r, 1, QString::asprintf("%02d ", section++) + e.nomeSezione);
            lastPos = e.posSezione;
        }
        grid.SetValueRange(r, 2, parts.at(0));
        grid.SetValueRange(r, 3, parts.at(1));
        grid.SetValueRange(r, 4, parts.at(2));
        grid.SetValueRange(r, 5, e.um);
        grid.SetValueRange(r, 6, e.qta);
        grid.SetValueRange(r, 7, BillAmountText(e.prezzo));
        grid.SetValueRange(r, 8, BillAmountText(ScaleCurrency(e.prezzo, e.qta)));
        grid.SetValueRange(r, 9, e.codArt);
    }
}

bool CMailReportCtrl::SameGroup(int column, const QVariant &a, const QVariant &b)
{
    // Two values that hold no date both give an invalid date, which compare equal and share a
    // group.
    if (column == 7 || column == 8)
        return a.toDateTime().date() == b.toDateTime().date();
    return a == b;
}

QString CMailReportCtrl::GroupName(int column, const QString &header, const QVariant &value)
{
    if (column == 7 || column == 8)
        return QStringLiteral("%1: %2").arg(header, QLocale().toString(value.toDateTime().date(), QLocale::ShortFormat));
    return value.toString();
}

} // namespace qv::bills
