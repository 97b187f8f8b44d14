/*
 * Sums a unit's cost lines into summary lines, each with an external and an internal amount, and
 * derives the net cost and the selling price from them. The build reads the costs the unit holds
 * and leaves the lines in a store keyed by unit. The calculation rebuilds them first and then
 * reads them back from that store, so it does not depend on an earlier build. Dealer mode changes
 * both stages: amounts are scaled by the lines' multipliers, and unflagged costs are gathered
 * instead of listed.
 */
#include "offer/EconomicSummary.h"

#include "calc/Prezzi.h"
#include "core/CoreGrid.h"
#include "core/Language.h"
#include "core/NumberText.h"
#include "offer/Offer.h"
#include "offer/PanelFields.h"
#include "platform/MessageBox.h"

#include <QHash>

namespace {

bool dealer() { return COffer::s_dealerMode && COffer::s_dealerMode(); }

// CalcRiepilogoEconomico picks these three ids out of the lines, so a source carrying one is
// matched by its id alone.
bool keptApart(qint32 id) { return id == 367030 || id == 367029 || id == 367035; }

} // namespace

QList<riepilogo> &qv::EconomicSummaryLines(const COffer &unit)
{
    // Kept beside the unit: rebuilt by each build.
    static QHash<const COffer *, QList<riepilogo>> lines;
    // A unit without a build gets an empty list inserted. The reference points into the hash, so a
    // lookup for another new unit can invalidate it.
    return lines[&unit];
}

int qv::GetModoRiepilogo() { return dealer() ? 2 : 0; }

void qv::BuildRiepilogoEconomico(const COffer &unit)
{
    QList<riepilogo> &lines = EconomicSummaryLines(unit);
    lines.clear();
    const bool detailed = GetModoRiepilogo() == 2;
    struct Source {
        qint32 id;
        Currency amount;
        double multiplier;
        qint16 flag;
    };
    QList<Source> sources;
    // Price 10, quantity 3 and multiplier 1.2 give 36 in detailed mode and 30 in plain mode. Id 0
    // is accepted here, but not for the structure components below.
    for (const elemdistbase &e : unit.m_distinta)
        if (e.qta != 0 && e.idDescr >= 0)
            sources.append({e.idDescr, ScaleCurrency(e.prezzo, e.qta * (detailed ? e.molt : 1.0)), e.molt, e.flag});
    for (int i = 0; i < unit.m_componentiStruttura.size(); ++i) {
        const infoCompStrut &c = unit.m_componentiStruttura.at(i);
        const qint32 id = riga::idTesto(const_cast<infoCompStrut &>(c));
        // The quantity only admits the entry; the amount is not multiplied by it.
        if (i != 4 && c.quantita > 0 && c.importo > Currency() && id > 0)
            sources.append({id, c.importo, 1.0, c.flagRiga});
    }
    for (const riepilogo &r : unit.m_riepilogo)
        sources.append({r.idGruppo, ScaleCurrency(r.importo1, detailed ? r.moltiplicatore : 1.0), r.moltiplicatore, r.flag});

    CPrezzi table;
    for (const Source &s : std::as_const(sources)) {
        // The reduced-cost table: -1 an internal cost; no row an external one.
        if (!table.Open(QStringLiteral("SELECT INTERNO FROM RIEPILOGOECO WHERE IDDESCR = ?"), {s.id}, 0)) {
            qv::MessageBox(UserText(949030, QStringLiteral("Brenvik is unable to open REDUCED COST TABLE")),
                           qv::applicationTitle(), MB_OK | MB_ICONWARNING);
            return;
        }
        const bool internal = table.MoveFirst() == S_OK && table.GetIntValue(1) == -1;
        auto match = lines.end();
        for (auto it = lines.begin(); it != lines.end(); ++it) {
            const bool gathered = detailed && s.flag == 0 && !keptApart(s.id) && it->flag == 0;
            // In detailed mode a gathered line keeps the id of the source that opened it:
            // unflagged ids 12 and 15 share the line of 12.
            if (it->idGruppo == s.id || gathered) {
                match = it;
                break;
            }
        }
        if (match == lines.end()) {
            riepilogo line;
            line.idGruppo = s.id;
            line.moltiplicatore = s.multiplier;
            line.flag = s.flag;
            lines.append(line);
            // Taken anew, since the append may move the list and invalidate iterators.
            match = lines.end() - 1;
        }
        (internal ? match->importo2 : match->importo1) += s.amount;
    }
}

// With rounding to nearest, 100.10 becomes 100.55 and then 101, while 100.04 becomes 100.49 and
// stays 100.
double qv::EconomicSellingPrice(double value) { return RoundToDecimals(value + 0.45, 0); }

Currency qv::CalcRiepilogoEconomico(COffer &unit, CCoreGrid *grid, double *internalTotal, double *externalTotal,
                                    bool stopEarly)
{
    // PricedStateOf writes this field out, so a change of it here makes a price kept before no
    // longer hold.
    if (grid)
        unit.m_economicSummary = 1.0;
    double in = 0, ex = 0;
    BuildRiepilogoEconomico(unit);
    const bool detailed = GetModoRiepilogo() == 2;
    Currency a30, a29, a35, S;
    for (const riepilogo &l : EconomicSummaryLines(unit)) {
        ex += l.importo1.toDouble();
        in += l.importo2.toDouble();
        // The build makes at most one line for an id, so assigning loses nothing.
        if (l.idGruppo == 367030)
            a30 = l.importo1;
        else if (l.idGruppo == 367029)
            a29 = l.importo1;
        else if (l.idGruppo == 367035)
            a35 += l.importo1;
    }
    if (internalTotal)
        *internalTotal = in;
    if (externalTotal)
        *externalTotal = ex;
    const Currency T = Currency::fromDouble(ex + in);
    const auto text = [](int id) { return InterfaceLanguage().GetText(id); };
    const auto addRow = [grid](const QString &label, const QString &value) {
        if (!grid)
            return;
        const int row = grid->GetRowCount() + 1;
        grid->SetRowCount(row);
        grid->SetValueRange(row, 1, label);
        grid->SetValueRange(row, 2, value);
    };
    if (grid) {
        grid->Clear();
        grid->SetColCount(2);
        grid->SetValueRange(0, 1, QStringLiteral("%1 %2").arg(text(949031)).arg(T.toDouble(), 0, 'f', 2));
        grid->SetValueRange(0, 2, text(155370));
    }
    // This pass runs without a grid too, because S is needed for the gathered amount; addRow then
    // does nothing.
    for (const riepilogo &l : EconomicSummaryLines(unit)) {
        if (detailed && l.flag == 0)
            continue;
        addRow(l.idGruppo == 0 ? text(155380) : text(l.idGruppo), FormatCurrency(l.importo1));
        if (l.flag != 0)
            S += l.importo1;
    }
    if (detailed) {
        const Currency gathered = T - S - a35 - a30;
        addRow(text(367041), FormatCurrency(gathered));
        if (stopEarly)
            return gathered;
        addRow(text(367040), FormatCurrency(S));
    }
    const Currency N = T - a30 - a35 - a29;
    addRow(text(27406), FormatCurrency(detailed ? N + a29 : N));
    double P = N.toDouble() * unit.GetMoltiplicatore(0);
    if (a35 != Currency())
        addRow(text(27411), FormatCurrency(a35));
    // a35 is added after the multiplier and the rounding: N 900, multiplier 1.5 and a35 50 give
    // 1350 and then 1400.
    P = EconomicSellingPrice(P) + a35.toDouble();
    addRow(text(27390), FormatCurrency(Currency::fromDouble(P)));
    if (!detailed)
        addRow(text(27387), QString::asprintf("%f   %f   %f", unit.GetMoltiplicatore(0), unit.GetMoltiplicatore(1),
                                             unit.GetMoltiplicatore(2)));
    return N;
}
