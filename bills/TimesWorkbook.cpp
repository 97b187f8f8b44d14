/*
 * Writes a unit's working minutes and their cost, spread over seven cost centres, into a workbook
 * with one sheet per module and a summary sheet after them. ExportProductionTimes first adds the
 * sheets and lays the layout on each, then fills them through Sheet, and closes the book last. It
 * takes the hourly rates as a parameter; CostCentreRates reads such a list from the database but
 * is not called here. Failures travel in ok flags, so the first one ends the writing and skips the
 * later steps.
 */
#include "bills/TimesWorkbook.h"

#include "bills/BillReport.h"
#include "core/DBCmdBase.h"
#include "core/Language.h"
#include "documents/Workbook.h"
#include "documents/WorkbookLayout.h"
#include "offer/CasingRecords.h"
#include "offer/Offer.h"
#include "offer/WorkTimes.h"
#include "sections/framework/BaseSect.h"

#include <cmath>

namespace qv::bills {

namespace {
QString text(int id) { return PrintLanguage().GetText(id); }
double r2(double v) { return std::round(v * 100.0) / 100.0; }

// One sheet being written: rows of a label column (C) and seven centres
// (D-J) with their total (K).
struct Sheet {
    qv::Workbook &book;
    int index;
    // Latches: after one failed SetCell, further cells are skipped and the flag stays false, so
    // callers check it once at the end.
    bool ok = true;

    // Rows are 1-based as seen in the workbook, columns 0-based (2 is C). Only a QVariant holding
    // a double is rounded to two decimals and given a number format; anything else is written as
    // it is.
    void cell(int row, int col, const QVariant &v)
    {
        const bool number = v.typeId() == QMetaType::Double;
        ok = ok && book.SetCell(index, row - 1, col, number ? QVariant(r2(v.toDouble())) : v, number ? WorkbookNumberFormat(v.toDouble()) : QString());
    }
    void headings()
    {
        for (int k = 0; k < 7; ++k)
            cell(2, 3 + k, text(154001 + k));
        cell(2, 10, text(154021 + 2));
    }
    void rates(int row, const QList<double> &rates)
    {
        cell(row, 2, text(154000));
        for (int k = 0; k < 7; ++k)
            cell(row, 3 + k, rates.value(k));
    }
    // A row of seven values and their total; adds them to sums.
    void values(int row, const QString &label, const QList<double> &v, QList<double> *sums = nullptr, int labelCol = 2)
    {
        cell(row, labelCol, label);
        double total = 0;
        for (int k = 0; k < 7; ++k) {
            cell(row, 3 + k, v.value(k));
            // Rounded values are summed so that the total matches the figures shown: 1.004 + 1.004
            // gives 1.00 + 1.00 = 2.00, not 2.01. The same holds for sums, which must already have
            // seven entries, while a short v reads as 0.
            total += r2(v.value(k));
            if (sums)
                (*sums)[k] += r2(v.value(k));
        }
        cell(row, 10, total);
    }
    // The minutes total row and the cost row below it.
    void totals(int row, const QList<double> &sums, const QList<double> &rates, int costText)
    {
        values(row, text(153970), sums);
        // Minutes times the hourly rate over 60, rounded per centre: 90 minutes at 40 cost 60.00.
        QList<double> cost;
        for (int k = 0; k < 7; ++k)
            cost << r2(sums.value(k) * rates.value(k) / 60.0);
        values(row + 1, text(costText), cost);
    }
};

// The minutes of a section by cost centre (rows of positive minutes).
QList<double> sectionMinutes(COffer &unit, int index)
{
    QList<double> m(7, 0.0);
    QList<qv::RiepTempi> summary;
    qv::CalcRiepilogoTempiSezione(unit, qint16(index), summary, false);
    for (const qv::RiepTempi &r : std::as_const(summary))
        if (r.gruppo >= 1 && r.gruppo <= 7 && r.minuti > 0)
            m[r.gruppo - 1] += r.minuti;
    return m;
}

// Pads or cuts the module's values to exactly seven, as callers index the result directly.
QList<double> moduleMinutes(const infoPannelliSezione &m)
{
    QList<double> v(7, 0.0);
    for (int k = 0; k < 7 && k < m.valori.size(); ++k)
        v[k] = m.valori.at(k);
    return v;
}
} // namespace

// The result has seven rates, 0 for a centre without a row. If the database or the query cannot be
// opened, all are 0, and so are costs worked out from them.
QList<double> CostCentreRates()
{
    QList<double> rates(7, 0.0);
    QList<bool> seen(7, false);
    CDBMacchine db;
    if (!db.OpenSession(g_dsMacchine)
        || !db.OpenQuery(QStringLiteral("SELECT GRUPPO, COSTOORARIO FROM [FASI LAVORAZIONE] ORDER BY FASE")))
        return rates;
    for (; !db.IsEOF(); db.MoveNext()) {
        const int g = db.GetValue(1).toInt();
        // The first row of a group in FASE order sets its rate. A separate flag is needed because
        // a stored rate may itself be 0.
        if (g >= 1 && g <= 7 && !seen.at(g - 1)) {
            seen[g - 1] = true;
            rates[g - 1] = db.GetValue(2).toDouble();
        }
    }
    db.CloseQuery();
    return rates;
}

QStringList ModuleSheetNames(const QList<int> &parts, const QString &word)
{
    int largest = 0;
    for (int p : parts)
        largest = std::max(largest, p);
    QStringList names;
    for (int i = 0; i < parts.size(); ++i) {
        const int p = parts.at(i);
        // A piece number above 0 marks a continuation, and a 0 directly before one is the first
        // piece of the same module: {0, 1} gives "A 1" and "A 2" after the word.
        const bool split = p > 0 || (i + 1 < parts.size() && parts.at(i + 1) > 0);
        const QChar letter = QLatin1Char(char('A' + i - (split ? p : largest)));
        names << (split ? QStringLiteral("%1 %2 %3").arg(word, letter).arg(p + 1) : QStringLiteral("%1 %2").arg(word, letter));
    }
    return names;
}

bool ExportProductionTimes(COffer &unit, const QList<double> &rates, const QString &path, QString *error)
{
    // The installation's layout: every sheet is a copy of its first one.
    qv::WorkbookLayout layout;
    QString reason;
    if (!qv::LoadWorkbookLayout(qv::WorkbookLayoutPath(QStringLiteral("inputTime.json")), layout, &reason)
        || layout.sheets.isEmpty()) {
        if (error)
            *error = reason.isEmpty() ? QStringLiteral("inputTime.json: no sheet") : reason;
        return false;
    }
    qv::Workbook book(path);
    const QList<infoPannelliSezione> &modules = unit.m_moduli;
    QList<int> parts;
    for (const infoPannelliSezione &m : modules)
        parts << m.pezzo;
    const QString word = text(31040);
    const QStringList sheetNames = ModuleSheetNames(parts, word);
    const QStringList labels = ModuleLabels(parts, word, unit.VanoTecnico != 0, unit.GetNumVaniTecnici());
    bool ok = true;
    QList<int> sheets;
    for (int i = 0; i < modules.size() && ok; ++i) {
        sheets << book.AddSheet(sheetNames.at(i));
        ok = sheets.last() >= 0;
    }
    const int summaryIndex = ok ? book.AddSheet(text(153995)) : -1;
    // The summary was added last, so its index bounds the loop over all sheets. The layout goes on
    // before any figure is written.
    ok = ok && summaryIndex >= 0;
    for (int i = 0; ok && i <= summaryIndex; ++i)
        ok = qv::ApplySheetLayout(book, i, layout.sheets.first());

    // The summary: structure, modules, unit.
    Sheet s{book, summaryIndex};
    if (ok) {
        s.headings();
        int row = 4;
        s.cell(row, 1, text(155150));
        s.rates(row, rates);
        QList<double> structure(7, 0.0), structureSums(7, 0.0);
        // Twelve rows are written even when the unit holds fewer, because the rows below are at
        // fixed distances: rates in row 4, entries in 5-16, totals in 17 and 18, next block at 21.
        for (int k = 0; k < 12; ++k) {
            QList<double> v(7, 0.0);
            if (k < unit.m_tempiStrut.size())
                for (int c = 0; c < 7 && c < unit.m_tempiStrut.at(k).size(); ++c)
                    v[c] = unit.m_tempiStrut.at(k).at(c);
            s.values(row + 1 + k, text(155000 + 10 * k), v, &structureSums);
        }
        structure = structureSums;
        s.totals(row + 13, structureSums, rates, 153990);
        row += 17;
        s.cell(row, 1, text(155155));
        s.rates(row, rates);
        QList<double> moduleSums(7, 0.0);
        for (int i = 0; i < modules.size(); ++i)
            s.values(row + 1 + i, labels.at(i), moduleMinutes(modules.at(i)), &moduleSums);
        s.totals(row + 1 + int(modules.size()), moduleSums, rates, 153990);
        // Leaves two empty rows after the cost row: with 3 modules the entries stand in 22-24,
        // totals in 25 and 26, and the next block starts at 29.
        row += int(modules.size()) + 5;
        s.cell(row, 1, text(155160));
        s.rates(row, rates);
        QList<double> unitSums(7, 0.0);
        // The last block adds the first block's structure total to the sections' minutes; the
        // module block's sums do not enter it.
        s.values(row + 1, text(155150), structure, &unitSums);
        int r = row + 2;
        for (int i = 0; i < unit.GetNumSezioni(); ++i)
            s.values(r++, CBaseSect::GetTypeName(unit.GetSezione(i), 0), sectionMinutes(unit, i), &unitSums);
        s.totals(r, unitSums, rates, 153980);
        ok = s.ok;
    }
    // The module sheets.
    for (int i = 0; ok && i < modules.size(); ++i) {
        Sheet m{book, sheets.at(i)};
        m.headings();
        m.rates(4, rates);
        QList<double> sums(7, 0.0);
        m.cell(5, 1, text(155155));
        // The module's minutes hold its sections' share (what the price
        // counts); the structure row keeps the casing's own minutes, the
        // sections are counted once, on their own rows.
        QList<double> structure = moduleMinutes(modules.at(i));
        double d = 1;
        const QList<double> sections = qv::ModuleSectionMinutes(unit, i, &d);
        // d, set by ModuleSectionMinutes, divides the sections' minutes before they are taken off:
        // 120 module minutes with 60 section minutes and d = 2 leave 90.
        for (int k = 0; k < 7; ++k)
            structure[k] -= sections.at(k) / d;
        m.values(5, text(155150), structure, &sums);
        int r = 6;
        // Only piece 0 lists the sections, so those of a split module are not repeated on the
        // sheets of its further pieces.
        if (modules.at(i).pezzo == 0) {
            for (CBaseSect *sec : modules.at(i).sezioni) {
                const int index = sec ? int(unit.Sezioni().indexOf(sec)) : -1;
                // sectionMinutes works by the section's index in the unit, so a null entry or a
                // section not in the unit's list gets no row.
                if (index < 0)
                    continue;
                m.cell(r, 1, CBaseSect::GetTypeName(sec, 0));
                m.values(r++, text(153960), sectionMinutes(unit, index), &sums);
            }
        }
        m.totals(r, sums, rates, 153980);
        ok = m.ok;
    }
    // Close runs only if everything before it succeeded, and its own result counts towards the
    // return value.
    ok = ok && book.Close();
    if (!ok && error)
        *error = book.Error().isEmpty() ? QStringLiteral("Cannot write %1").arg(path) : book.Error();
    return ok;
}

} // namespace qv::bills
