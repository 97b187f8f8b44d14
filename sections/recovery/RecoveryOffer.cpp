// The rows a heat-recovery module writes into the offer's price detail: the
// plate exchanger's block (pressure drops of both streams, model, price and
// notes, quantity), then the module's dampers with their sizes, prices and
// face velocities, the manual controls and actuators, the structure's
// sheet-metal area and the lines of the built-in filter.

#include "sections/recovery/RecupStaticoSect.h"

#include "core/Language.h"
#include "core/NumberText.h"
#include "core/Options.h"
#include "offer/Offer.h"
#include "sections/filters/FiltriACellaRec.h"

namespace {

QString pr(int id) { return PrintLanguage().GetText(id); }
QString ui(int id) { return InterfaceLanguage().GetText(id); }

QString number(double v) { return FormatTrimmedNumber(v, 1); }

// Face velocity of the whole flow over the face of one damper, m/s.
double faceVelocity(double flow, const infoSerranda &r)
{
    const double face = r.dimB * r.dimH / 1000000.0;
    return face > 0 ? flow / face / 3600.0 : 0.0;
}

QString rowText(const CRecuperatoreSect::OfferRow &row)
{
    QStringList cells{row.text, row.value, row.price, row.material, row.note32, row.note38};
    while (cells.size() > 1 && cells.last().isEmpty())
        cells.removeLast();
    return cells.join(QLatin1Char('\t')) + QLatin1Char('\n');
}

} // namespace

QList<CRecuperatoreSect::OfferRow> CRecuperatoreSect::OfferRows()
{
    QList<OfferRow> rows;
    const QString S = m_pOffer ? m_pOffer->GetCurrencySymbol() : QString();
    const auto money = [&](const Currency &c) { return c == Currency() ? QString() : FormatCurrencyWithSymbol(S, c); };
    const priceInfo none;
    const auto line = [&](int n) -> const priceInfo & { return n >= 0 && n < m_aPrezzi.size() ? m_aPrezzi.at(n) : none; };
    const auto scaled = [&](int n) { return n >= 0 && n < m_prezziScalati.size() ? m_prezziScalati.at(n) : Currency(); };
    // The damper rows name the unit's damper material by its heading, in the
    // interface language.
    const int materialId = m_pOffer ? int(m_pOffer->GetCipValueD(m_pOffer->MATSERRANDE, 0)) : -1;
    const QString material = materialId > 0 ? ui(materialId) : QString();
    const bool plate = m_nTipo == 22;
    const bool single = GetValAccessorio(186) == 499;

    const auto endDamper = [&](CBaseSect *d, int n, int label, double flow) {
        const QString name = pr(label);
        const Currency p = d->GetValAccessorio(290) == 2032 ? line(n).prezzo : scaled(n);
        rows.append(OfferRow{name + d->m_serranda.descrizione, {}, money(ScaleCurrency(p, line(n).qta)), material});
        rows.append(OfferRow{QStringLiteral("%1 %2 %3 m/s")
                         .arg(pr(47740), name, QString::asprintf("%.1f", faceVelocity(flow, d->m_serranda)))});
        if (d->GetValAccessorio(290) == 2031)
            rows.append(OfferRow{pr(11591)});
    };
    // An end damper that no module holds is not priced: no row names it.
    if (DamperBuilt(1))
        endDamper(damper1(), 1, plate && single ? 15000 : 15020, PORTESTERNA);
    if (DamperPresent(2)) {
        CBaseSect *d = damper2();
        rows.append(OfferRow{pr(15015) + QLatin1Char(' ') + d->m_serranda.descrizione, {},
                     money(ScaleCurrency(line(2).prezzo, line(2).qta)), material});
        rows.append(OfferRow{QStringLiteral("%1 %2 %3 m/s")
                         .arg(pr(47740), pr(15015), QString::asprintf("%.1f", faceVelocity(PORTESPULSA, d->m_serranda)))});
    }
    if (DamperBuilt(3))
        endDamper(damper3(), 3, plate && single ? 15020 : 15000, PORTESPULSA);

    // Manual controls and actuators, each with the price line of its role.
    if (m_righePrezzo.manual2 >= 0)
        rows.append(OfferRow{QStringLiteral("Comando manuale ripresa"), {}, money(line(m_righePrezzo.manual2).prezzo)});
    if (m_righePrezzo.manual3 >= 0)
        rows.append(OfferRow{QStringLiteral("Comando manuale") + QLatin1Char(' ') + pr(plate && single ? 15020 : 15000), {},
                     money(line(m_righePrezzo.manual3).prezzo)});
    const auto actuator = [&](int k, int onOff, int prop, int none, bool emptyRow) {
        if (!DamperBuilt(k + 1))
            return;
        CBaseSect *d = k == 0 ? damper1() : k == 1 ? damper2() : damper3();
        const int v = d->GetValAccessorio(k == 1 ? 224 : 222);
        if (v == none)
            return;
        const int id = v == onOff ? 12245 : v == prop ? 12246 : 0;
        if (id)
            rows.append(OfferRow{ui(id), {}, money(line(m_righePrezzo.actuator[k]).prezzo)});
        else if (emptyRow)
            rows.append(OfferRow());
    };
    actuator(0, 631, 644, 632, true);
    actuator(1, 635, 646, 636, false);
    actuator(2, 631, 644, 632, true);
    if (GetOptionValue(QStringLiteral("STAMPAMQCARPENTERIA")) == 1.0)
        rows.append(OfferRow{QStringLiteral("%1 mq %2").arg(pr(356058), QString::asprintf("%.2f", CalcCarpenteria() - filterCarpentryValue)),
                     {}, money(line(m_righePrezzo.structure).prezzo)});
    rows.append(OfferRow());
    return rows;
}

void CRecuperatoreSect::FillOfferText(QString &text)
{
    for (const OfferRow &row : OfferRows())
        text += rowText(row);
    if (FilterFitted())
        filter1()->FillOfferText(text);
}

QList<CRecuperatoreSect::OfferRow> CRecupStaticoSect::OfferRows()
{
    QList<OfferRow> rows;
    const QString S = m_pOffer ? m_pOffer->GetCurrencySymbol() : QString();
    UpdateCalcStatus();
    const bool series = GetValAccessorio(186) == 500;
    const auto colon = [](int id) { return pr(id) + QLatin1Char(':'); };

    const auto heading = [&](int id) {
        OfferRow row(pr(id));
        row.heading = true;
        rows.append(row);
    };
    heading(14632);
    rows.append(OfferRow{colon(130810), QString::number(result.supplyPressureDrop)});
    if (GetValAccessorio(204) == 552)
        rows.append(OfferRow{colon(10010), number(BuiltInFilterDrop())});
    if (!series && DamperBuilt(1))
        rows.append(OfferRow{colon(15000), number(damperDrop1)});

    heading(14635);
    rows.append(OfferRow{colon(130810), QString::number(result.exhaustPressureDrop)});
    if (DamperBuilt(3))
        rows.append(OfferRow{colon(15020), number(series ? damperDrop1 : damperDrop2)});
    if (GetValAccessorio(244) == 882) {
        const auto it = m_mapValAccessori.constFind(882);
        const double key = it != m_mapValAccessori.constEnd() ? it->val1 : 0.0;
        if (key > 0)
            rows.append(OfferRow{colon(102380), number(CalcPressureDrop(int(key), 0.0))});
    }

    OfferRow model{pr(14540), result.model};
    const Currency exchanger = m_aPrezzi.isEmpty() ? Currency() : m_aPrezzi.at(0).prezzo;
    model.material = exchanger == Currency() ? QString() : FormatCurrencyWithSymbol(S, exchanger);
    QString *note = &model.note32;
    if (PlateDiscount() > 0) {
        model.note32 = QStringLiteral("With delivery");
        note = &model.note38;
    }
    const double multiplier = GetOptionValue(QStringLiteral("MOLTPRICE_RECSTAT"));
    if (multiplier > 0 && multiplier != 1)
        *note = QString::asprintf("(with mult. X %.3f)", multiplier);
    rows.append(model);
    rows.append(OfferRow{colon(14570), QString::asprintf("%d", int(result.quantity) * (series ? 2 : 1))});
    rows.append(OfferRow());
    rows.append(CRecuperatoreSect::OfferRows());
    return rows;
}

void CRecupStaticoSect::FillOfferText(QString &text)
{
    FillPriceText(text, 0);
    CRecuperatoreSect::FillOfferText(text);
}
