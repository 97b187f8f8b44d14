// The electric heater's report values, description line and offer rows.

#include "sections/coils/BatteriaElettricaSect.h"

#include "core/Language.h"
#include "core/NumberText.h"
#include "core/Options.h"
#include "offer/Offer.h"
#include "offer/PriceVisibility.h"

#include <cmath>

namespace {

// Texts from here follow the interface language and those from pr the print language. OfferRows
// uses both, so check which one a row takes before changing it.
QString ui(int id) { return InterfaceLanguage().GetText(id); }
QString pr(int id) { return PrintLanguage().GetText(id); }

// The decimals of a quantity kind: the application's decimal table is not
// reachable from a section, so the default applies.
int decimals(int, int def) { return def; }

// The second argument is an upper bound on the decimals. The report values pass it through
// decimals(), which hands back its own second argument: 2 for temperatures and power, 0 for
// humidity.
QString trim(double value, int maxDecimals) { return FormatTrimmedNumber(value, maxDecimals); }

} // namespace

void CBatteriaElettricaSect::GetReportVar(int id, QString &text)
{
    // A single space is the answer for a value that is not there. Branches that return without
    // assigning, and an id that is -1 after the lookup, leave it in place, while some branches
    // assign an empty string on purpose.
    text = QStringLiteral(" ");
    LookupIndex(QStringLiteral("BATTERIAELETTRICA"), id);
    if (id == -1)
        return;
    switch (id) {
    case 1: text = CodiceModello.left(7); return;
    case 2: text = QString::number(nstadi); return;
    case 3: text = trim(Tgin, decimals(0, 2)); return;
    case 4: text = QString(); return;
    case 5: text = trim(potenza, decimals(2, 2)); return;
    case 6: text = trim(Tgout, decimals(0, 2)); return;
    // The air's temperature rise, as the page shows it; none for a heater
    // that does not heat.
    case 240: if (DELTA != 0) text = QString::number(DELTA, 'g', 10); return;
    case 7: text = pr(100590); return;
    // Alimentazione picks both the text and the voltage: -1 gives 400 V, 1 gives 415 V and every
    // other value 240 V. The frequency is fixed at 50.
    case 8: {
        int textId = 168420, volt = 240;
        if (Alimentazione == -1)
            textId = 102385, volt = 400;
        else if (Alimentazione == 1)
            textId = 168410, volt = 415;
        text = QStringLiteral("%1 %2 V. %3 Hz").arg(pr(textId)).arg(volt).arg(50);
        return;
    }
    case 9: text = QString::number(NBatt); return;
    case 50: text = trim(Umgin, decimals(1, 0)); return;
    case 60: text = trim(Umgout, decimals(1, 0)); return;
    // A choice other than 845 or 846 prints an empty string, not the single space set at the top.
    // Case 236 does the same with 847 and 848.
    case 235: {
        const int v = GetValAccessorio(235);
        text = v == 846 ? pr(13185) : v == 845 ? pr(13180) : QString();
        return;
    }
    case 236: {
        const int v = GetValAccessorio(236);
        text = v == 848 ? pr(13195) : v == 847 ? pr(13190) : QString();
        return;
    }
    case 237: text = QStringLiteral("%1: %2 Pa").arg(pr(14630), QString::asprintf("%.1f", GetPerditaCarico(0))); return;
    // The threshold of half a pascal matches the format without decimals: 0.4 would print as 0 and
    // so leaves the space, while 0.6 prints as 1.
    case 238:
        // A heater that gives the air no drop prints none, not a 0.
        if (const double drop = GetPerditaCarico(0); std::abs(drop) >= 0.5)
            text = QString::asprintf("%.0f", drop);
        return;
    case 239: {
        static const int ids[5] = {29080, 29065, 29070, 29075, 29078};
        // The range test protects the five-entry table. A TipoRegolazione outside 0 to 4 leaves
        // the space.
        if (TipoRegolazione >= 0 && TipoRegolazione <= 4)
            text = pr(ids[TipoRegolazione]);
        return;
    }
    // The size comes from the unit at this section's position, not from the chosen model's BASE
    // and ALT. A side whose unit is missing prints as 0.
    case 1001: {
        COffer *u = unitOf();
        const int b = Unit() ? int(Unit()->GetBase1At(m_nPosizione, false)) : 0;
        const int h = u ? u->GetAlt1At(m_nPosizione) : 0;
        text = QString::asprintf("%dx%d", b, h);
        return;
    }
    case 1002: text = QString(); return;
    case 10240: text = pr(10240); return;
    case 29085: text = pr(29085); return;
    case 29088:
        if (GetValAccessorio(440) == 3273)
            text = pr(29088);
        return;
    // Ids not handled here go on to the coil with the id as the lookup left it and text already
    // holding the space.
    default: CBatteriaSect::GetReportVar(id, text); return;
    }
}

void CBatteriaElettricaSect::GetReportDescr(int id, QString &text)
{
    // Accessory texts take the ids up to 1000 except 0. Id 0 and those above 1000 go straight to
    // CBaseSect, past the coil's own version.
    if (id != 0 && id <= 1000)
        GetReportAccText(id, text);
    else
        CBaseSect::GetReportDescr(id, text);
}

void CBatteriaElettricaSect::GetDescrizione(QStringList &lines)
{
    lines.append(pr(102350) + QString::asprintf(" KW %.2f N° %d ", potenza, nstadi) + pr(102360));
}

QList<OfferTextRow> CBatteriaElettricaSect::OfferRows()
{
    // The amounts are read from m_aPrezzi by position, as CalcPrezzo lays them out: 0 the base or
    // model, 1 the power or stages, 2 the sheet metal. Changing that layout means changing both
    // methods.
    QList<OfferTextRow> rows;
    COffer *u = unitOf();
    const QString S = u ? u->GetCurrencySymbol() : QString();
    // Amounts pass the unit's price gate; the rows keep their labels.
    const bool prices = qv::PricesVisible(u);
    // A hidden price and a line that does not exist yet both give an empty amount, so the rows can
    // be built before any pricing has run.
    const auto price = [&](int line) {
        return prices && line < m_aPrezzi.size() ? FormatCurrencyWithSymbol(S, m_aPrezzi.at(line).prezzo) : QString();
    };
    // Looks at the amount itself and not at its visibility, so hiding prices does not change which
    // rows appear.
    const auto positive = [&](int line) { return line < m_aPrezzi.size() && m_aPrezzi.at(line).prezzo > Currency(); };

    rows.append({ui(106020), QString::number(NBatt), {}, {}});
    rows.append({pr(70720) + QString::asprintf(" %dx%d mm", int(BASE), int(ALT)), {}, {}, {}});
    // An accessory gets a row when its choice differs from the default one, and the same holds for
    // 236 below.
    if (GetValAccessorio(235) != GetDefValAccessorio(235)) {
        const int v = GetValAccessorio(235);
        rows.append({v == 845 ? pr(13180) : v == 846 ? pr(13185) : QString(), {}, {}, {}});
    }
    if (GetValAccessorio(236) != GetDefValAccessorio(236)) {
        const int v = GetValAccessorio(236);
        rows.append({v == 847 ? pr(13190) : v == 848 ? pr(13195) : QString(), {}, {}, {}});
    }
    const QString K = QString::asprintf("KW %.2f N° ", potenza) + pr(102360) + QString::asprintf(" %d", nstadi);
    // The same option selects the price lines in CalcPrezzo, so a kind added there needs its row
    // here. Kinds without a case put the power and stage note on the row appended last. Two rows
    // are appended unconditionally above, so last() has one to work on.
    switch (int(GetOption(QStringLiteral("TIPOPRICEBATTELET")))) {
    case 0:
        if (positive(0))
            rows.append({pr(14661), price(0), {}, {}});
        // PrezzoKW is the price of one kW, kept by CalcPrezzo before it multiplies the line. It
        // joins the note only when prices are visible.
        rows.append({pr(167420), price(1), K + (prices ? QLatin1Char(' ') + pr(14662) + QLatin1Char(' ') + FormatCurrencyWithSymbol(S, PrezzoKW) : QString()), {}});
        break;
    case 1:
        rows.append({pr(14653), price(0), {}, {}});
        rows.append({pr(14663), price(1), {}, K});
        break;
    case 3: rows.append({CodiceModello, price(0), {}, K}); break;
    default: rows.last().nota32 = K; break;
    }
    if (IsAccessorioEnabled(383))
        rows.append({GetValAccessorio(383) == 3136 ? ui(168410) : ui(168420), {}, {}, {}});
    rows.append({pr(167430) + QString::asprintf(" mq. %.2f", CalcCarpenteria()), price(2), {}, {}});
    return rows;
}

void CBatteriaElettricaSect::FillOfferText(QString &text)
{
    FillPriceText(text, 0);
    for (const OfferTextRow &row : OfferRows()) {
        text += row.testo + QLatin1Char('\t') + row.importo;
        // Both note columns are written as soon as one of them has text, so a row with nota32
        // alone still has it in the fourth column.
        if (!row.nota25.isEmpty() || !row.nota32.isEmpty())
            text += QLatin1Char('\t') + row.nota25 + QLatin1Char('\t') + row.nota32;
        text += QLatin1Char('\n');
    }
}
