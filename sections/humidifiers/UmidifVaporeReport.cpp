// The steam humidifier's description lines, report values and price detail.

#include "sections/humidifiers/UmidifVapore.h"

#include "core/Language.h"
#include "core/NumberText.h"
#include "core/Options.h"
#include "offer/Offer.h"
#include "offer/PriceVisibility.h"
#include "sections/framework/SectUnit.h"

#include <cmath>

namespace {

// Turns the humidifier's data and computed prices into printed text. GetReportVar answers one
// report id at a time, while OfferRows builds the whole price detail and FillOfferText joins it
// into tabbed lines. OfferRows calculates no item prices itself: it walks the lines that
// CalcPrezzo left in m_aPrezzi and m_importiHumifog, so CalcPrezzo has to run first and both must
// agree on the order of the lines. Wording comes from the print language by text id, with
// placeholders filled in by fill.
QString pr(int id) { return PrintLanguage().GetText(id); }
QString trim(double value, int maxDecimals) { return FormatTrimmedNumber(value, maxDecimals); }
double opt(const char *key) { return GetOptionValue(QString::fromLatin1(key)); }

// The text with its placeholders (V1), (V2) ... replaced in order.
QString fill(QString text, const QList<std::pair<int, QString>> &values)
{
    // The placeholder number travels with its value, so a caller may leave gaps: the mains text
    // below fills 1, 2 and 6 to 11. The text is taken by value, which leaves the caller's string
    // unchanged.
    for (const auto &[n, v] : values)
        ReplacePlaceholder(QStringLiteral("(V%1)").arg(n), text, v);
    return text;
}

} // namespace

// Expects the short code that SeparatorCode returns, not the value of accessory 80 itself. A code
// outside the four listed gives an empty string, which leaves a blank where the placeholder stood.
QString CUmidifVapore::separatorText(int code)
{
    switch (code) {
    case 1: return pr(98160);
    case 2: return pr(98170);
    case 3: return pr(98150);
    case 6: return pr(98155);
    default: return QString();
    }
}

// The template name has to be set before the base class is called, as the last step hands over to
// it. With additional prices the general template serves every kind; otherwise it remains for
// KindNone.
bool CUmidifVapore::LoadReportTemplate(int v1, int v2)
{
    m_strTemplate = QStringLiteral("umidifvapore.ogl");
    if (!PrezziAggiuntivi) {
        switch (Kind()) {
        case KindProducer: m_strTemplate = QStringLiteral("umidifvaporeprod.ogl"); break;
        case KindMains: m_strTemplate = QStringLiteral("umidifvaporerete.ogl"); break;
        case KindHighPressure: m_strTemplate = QStringLiteral("umidifvaporefog.ogl"); break;
        default: break;
        }
    }
    return CUmidificatore::LoadReportTemplate(v1, v2);
}

// Appends to the caller's list without clearing it. The high-pressure kind has no line of its own
// here, so it adds one line, the separator's, where the other three kinds add two.
void CUmidifVapore::GetDescrizione(QStringList &lines)
{
    switch (Kind()) {
    case KindMains: lines.append(pr(101160)); break;
    case KindNone: lines.append(pr(102230)); break;
    case KindProducer: lines.append(pr(102240)); break;
    default: break;
    }
    // An accessory value not listed leaves sep empty; the separator line is still added, with
    // nothing in place of its placeholder.
    QString sep;
    switch (GetValAccessorio(80)) {
    case 214: sep = pr(98160); break;
    case 215: sep = pr(98170); break;
    case 216: sep = pr(98150); break;
    case 217: sep = pr(98180); break;
    case 532: sep = pr(98155); break;
    default: break;
    }
    lines.append(fill(pr(102400), {{1, sep}}));
}

// The separator page is asked first and, if it answers, its text stands. Otherwise text starts as
// a single space, and a case whose condition fails leaves that space, so an id that does not apply
// prints as a blank. Ids unknown here go on to the base class.
void CUmidifVapore::GetReportVar(int id, QString &text)
{
    if (ValorePaginaSeparatore(id, text))
        return;
    text = QStringLiteral(" ");
    LookupIndex(QStringLiteral("UMIDIFVAPORE"), id);
    // An id of -1 after the lookup ends the call with the single space.
    if (id == -1)
        return;
    const double F = PortataVapore;
    const int kind = Kind();
    const bool producer = kind == KindProducer;
    // Circuit 2 counts as present from its first distributor on. Some ids below use this test,
    // others the steam flow, so the two must not be exchanged without checking the id.
    const bool two = NumDistributori2 >= 1;
    const int sepCode = SeparatorCode(GetValAccessorio(80));
    const QString sepText = separatorText(sepCode);
    // Joins one producer value of both circuits, such as 45.0/33.8, or prints circuit 1 alone as
    // 45.0. The format receives two doubles and must hold exactly two such conversions.
    const auto pair = [&](int index, const char *format) {
        return two ? QString::asprintf(format, DatiProduttore[0][index], DatiProduttore[1][index])
                   : QString::asprintf("%.1f", DatiProduttore[0][index]);
    };
    // Air flow at the section's position, 0 without an offer; not to be confused with F, the steam
    // flow in kg/h.
    const double flow = m_pOffer ? double(m_pOffer->GetPortataAt(m_nPosizione)) : 0.0;
    switch (id) {
    case 1:
        if (kind == KindNone) {
            text = fill(pr(101070), {{2, sepText}, {3, QString()}});
        } else if (kind == KindMains) {
            // Without a steam flow, or when the offer's m_bStandard is 1, the text without values
            // is used, since there would be no figures to fill in or they are not wanted in it.
            if (F <= 0.0 || (m_pOffer && m_pOffer->m_bStandard == 1)) {
                text = pr(101113);
            } else {
                const int ids[] = {101110, 101111, -1, 101112};
                // The range test protects the array index. Control type 2 has no text, so it
                // leaves the blank, just as a value outside 0 to 3 does.
                const int t = TipoControllo >= 0 && TipoControllo <= 3 ? ids[TipoControllo] : -1;
                if (t > 0)
                    text = fill(pr(t), {{1, QString::asprintf("%.2f", F)},
                                        {2, QStringLiteral(" ")},
                                        {6, ModelliCircuito[0]},
                                        {7, QString::number(NumDistributori1)},
                                        {8, QString::number(LenDistributore[0])},
                                        {9, TestiRete[0]},
                                        {10, trim(DatiRete[0], 1)},
                                        {11, QString::number(DiamDistributore[0])}});
            }
        } else if (producer) {
            text = fill(pr(TipoProduttore == 1 ? 101121 : 101120),
                        {{1, QString::asprintf("%.2f", F)}, {2, pr(90375)}, {3, pr(101140)}, {4, QStringLiteral(" ")}});
        } else if (kind == KindHighPressure) {
            text = fill(pr(507391), {{1, pr(TipoSonda == 0 ? 507392 : 507393)},
                                     {2, pr(TipoKit == 0 ? 507394 : 507395)},
                                     {3, QString::asprintf("%.2f", F)}});
        } else {
            // A kind outside the four known ones falls back on the separator's text of id 2.
            GetReportVar(2, text);
        }
        return;
    case 2: {
        const int v = GetValAccessorio(80);
        text = pr(100205);
        if (IsAccessorioEnabled(80) && v >= 0) {
            // A text id stored in m_mapValTesto for this accessory value takes precedence over the
            // fixed choices below. Value 214 has no branch and keeps 100205, set before the test.
            const int own = m_mapValTesto.value(v, -1);
            if (own > 0)
                text = pr(own);
            else if (v == 215)
                text = pr(100211);
            else if (v == 216)
                text = pr(100200);
            else if (v == 217)
                text = pr(20081);
            else if (v == 532)
                text = pr(100201);
        } else {
            // A disabled accessory gives a truly empty string here, not the single space, so a
            // caller testing for empty sees a difference.
            text.clear();
        }
        return;
    }
    case 3: text = fill(pr(100910), {{1, sepText}}); return;
    case 4: if (producer) text = fill(pr(131250), {{1, ModelliCircuito[0]}}); return;
    case 5: if (producer && two) text = fill(pr(131250), {{1, ModelliCircuito[1]}}); return;
    case 6:
        // The code carries the length divided by 10, padded to three digits: 850 mm with diameter
        // 40 gives DP085D40.
        if (kind != KindNone)
            text = fill(pr(131260), {{1, QString::asprintf("DP%03dD%d", LenDistributore[0] / 10, DiamDistributore[0])},
                                     {2, QString::number(LenDistributore[0])},
                                     {3, QString::number(DiamDistributore[0])}});
        return;
    case 7:
        // Ids 7, 9, 71, 91 and 9003 show circuit 2 by steam flow, above 130 kg/h, and not by
        // NumDistributori2. The test is strict: at exactly 130 they stay blank.
        if (kind != KindNone && F > 130.0)
            text = fill(pr(131260), {{1, QString::asprintf("DP%dD%d", LenDistributore[1], DiamDistributore[1])},
                                     {2, QString::number(LenDistributore[1])},
                                     {3, QString::number(DiamDistributore[1])}});
        return;
    case 8: if (producer) text = fill(pr(131270), {{1, QString::number(DiamDistributore[0])}}); return;
    case 9: if (producer && F > 130.0) text = fill(pr(131270), {{1, QString::number(DiamDistributore[1])}}); return;
    case 10: if (producer) text = pr(131280); return;
    case 11: {
        const double v = m_pOffer ? m_pOffer->GetVelocitaAt(m_nPosizione) : 0.0;
        text = QString::asprintf("%.2f", RoundToDecimals(v, 2));
        return;
    }
    case 12: { QString s; text = GetShortCode(s); return; }
    // Rounds the air flow, whereas id 110 cuts off the decimals: 12500.7 prints as 12501 here and
    // as 12500 there.
    case 13: text = QString::asprintf("%.0f", flow); return;
    case 41: if (producer) text = ModelliCircuito[0]; return;
    case 51: if (producer && NumDistributori2 > 0) text = ModelliCircuito[1]; return;
    case 61: if (kind != KindNone) text = QString::number(NumDistributori1); return;
    case 71: if (kind != KindNone && F > 130.0) text = QString::number(NumDistributori2); return;
    // Two metres of pipe per distributor, the same rule by which CalcPrezzo sets the pipe
    // quantities: 3 distributors print mt 6.
    case 81: if (producer) text = QString::asprintf("mt %d", 2 * NumDistributori1); return;
    case 91: if (producer && F > 130.0) text = QString::asprintf("mt %d", 2 * NumDistributori2); return;
    // Here and in the ids below, value() gives an empty entry when the result list is too short,
    // so a system not yet calculated prints an empty text or 0 instead of reading past the end.
    case 100: text = RisultatiHumifog.value(120).toString(); return;
    // The result is a fraction and is printed as a percentage: 0.853 becomes 85.3.
    case 101: text = trim(RoundToDecimals(100.0 * RisultatiHumifog.value(0).toDouble(), 1), 2); return;
    case 102: text = trim(RoundToDecimals(RisultatiHumifog.value(1).toDouble(), 1), 2); return;
    // The text id is computed, so the texts must stay consecutive and the values in range. One
    // circuit reads 507353 and four read 507356; a fifth would land on 507357, the first nozzle
    // text. Ids 105, 107 and 109 start from 0, with two text ids before the next group begins.
    case 103: text = pr(507352 + NumCircuiti); return;
    case 105: text = pr(507357 + PortataUgelli); return;
    case 107: text = pr(507359 + MatPompa); return;
    case 109: text = pr(507361 + SmorzPompa); return;
    case 104: text = QString::asprintf("%.0f", RisultatiHumifog.value(6).toDouble()); return;
    case 106: text = trim(RisultatiHumifog.value(24).toDouble(), 1); return;
    // A producer whose type is not 1 prints the fixed three-phase supply; otherwise the
    // Alimentazione field is used, for the other kinds too.
    case 108: text = producer && TipoProduttore != 1 ? QStringLiteral("400V/3f/50Hz") : Alimentazione; return;
    case 110: text = QString::number(int(flow)); return;
    case 111:
        switch (GetValAccessorio(146)) {
        case 379: text = pr(12101); break;
        case 829: text = pr(12102); break;
        case 830: text = pr(12103); break;
        default: break;
        }
        return;
    case 187:
        if (PerditaSeparatore > 0.0)
            text = fill(pr(95865), {{1, QString::asprintf("%.1f", PerditaSeparatore)}});
        return;
    case 188: text = QString::asprintf("%.2f Pa", perditaSenzaSeparatore()); return;
    // Index 2 of DatiProduttore is printed in kW and index 3, in id 190, in amperes. Id 1890 gives
    // the same power without its unit, for templates that print it themselves.
    case 189: if (producer) text = pair(2, "%.1f/%.1f") + QStringLiteral(" Kw"); return;
    case 1890: if (producer) text = pair(2, "%.1f/%.1f"); return;
    case 190:
        if (producer)
            text = two ? QString::asprintf("%.1f/%.1f A", DatiProduttore[0][3], DatiProduttore[1][3])
                       : QString::asprintf("%.1f A", DatiProduttore[0][3]);
        return;
    case 191: if (producer) text = GetTensioneProduttore(); return;
    case 555: text = QString::asprintf("%.2f °C", TempIn); return;
    case 556: text = QString::asprintf("%.2f °C", TempOut); return;
    case 557: text = QString::asprintf("%.0f %%", RoundToDecimals(UmRel, 0)); return;
    case 558: text = QString::asprintf("%.0f %%", RoundToDecimals(UmOut, 0)); return;
    case 559: text = QString::asprintf("%.1f Kg/h", F); return;
    case 560: text = QString::asprintf("%.0f", RoundToDecimals(perditaSenzaSeparatore(), 0)); return;
    case 661:
    case 662:
        // Both ids print the total of distributors, adding circuit 2 only above 130 kg/h: with 2
        // and 2 the text shows 4 at 150 kg/h and 2 at 120 kg/h.
        if (kind != KindNone)
            text = fill(pr(id == 661 ? 25951 : 25952),
                        {{1, QString::number(NumDistributori1 + (F > 130.0 ? NumDistributori2 : 0))}});
        return;
    case 1001:
        switch (kind) {
        case KindNone: text = pr(101070); break;
        case KindMains: text = pr(20310); break;
        case KindProducer: text = pr(20315); break;
        case KindHighPressure: text = pr(356025); break;
        default: text.clear(); break;
        }
        return;
    case 1002: text = trim(TempIn, 2); return;
    case 1003: text = trim(UmRel, 2); return;
    case 1004: text = trim(TempOut, 2); return;
    case 1005: text = trim(UmOut, 2); return;
    // Without a humidifier, ids 1006 and 1007 return an empty string and not the blank set at the
    // start.
    case 1006: text = kind != KindNone ? trim(F, 2) : QString(); return;
    case 1007: text = kind != KindNone ? trim(DeltaX, 2) : QString(); return;
    case 1010: if (producer) text = QString::asprintf("mt %d", NumDistributori1 * (F > 130.0 ? 2 : 1)); return;
    case 1012: text = QString::asprintf("%.0f", GetPerditaCarico(0)); return;
    // Ids 1013, 1015 and 1016 do not test the kind, unlike 1890, so they print the stored producer
    // values for every kind.
    case 1013: text = pair(2, "%.1f/%.1f"); return;
    case 1015: text = pair(3, "%.1f/%.1f"); return;
    case 1016: text = pair(0, "%.1f/%.1f"); return;
    case 1014: text = GetTensioneProduttore(); return;
    case 1030:
        text = fill(pr(19160), {{1, Costruttore == 0 ? QStringLiteral("CAREL") : Costruttore == 1 ? QStringLiteral("ELSTEAM") : QString()}});
        return;
    case 1031: text = fill(pr(19161), {{1, TipoProduttore == 1 ? QStringLiteral("MONOFASE") : QStringLiteral("TRIFASE")}}); return;
    case 1032:
        text = QString::asprintf("N°%d distr. L.%dmm, diam.%dmm;", NumDistributori1, LenDistributore[0], DiamDistributore[0]);
        return;
    case 1033:
        if (two)
            text = QString::asprintf("N°%d distr. L.%dmm, diam.%dmm", NumDistributori2, LenDistributore[1], DiamDistributore[1]);
        return;
    case 1034: text = pr(170002); return;
    // Efficiency is held as a fraction: 0.87 prints as 87.00.
    case 1113: text = QString::asprintf("%.2f", Efficienza * 100.0); return;
    case 1118: text = QString::asprintf("%.2f", perditaSenzaSeparatore()); return;
    case 1222: text = fill(pr(95866), {{1, QString::asprintf("%.0f", perditaSenzaSeparatore())}}); return;
    case 8888:
        switch (GetValAccessorio(80)) {
        case 713: text = pr(18042); break;
        case 714: text = pr(18043); break;
        case 715: text = pr(18044); break;
        default: break;
        }
        return;
    case 8889: text = pr(170001); return;
    case 9001: text.clear(); return; // the unit keeps no humidification note yet
    case 9002: if (kind != KindNone) text = QStringLiteral("CAREL"); return;
    case 9003: if (kind != KindNone && F > 130.0) text = QStringLiteral("CAREL"); return;
    case 80000: {
        // The humidifier's own air drop, its separator's apart (printed on
        // the separator's line); none printed when it has none.
        double dp = GetPerditaCarico(0);
        if (HasSeparatore())
            dp -= PerditaSeparatore;
        // The limit matches the one decimal printed: anything smaller would appear as 0.0. A total
        // of 45.0 with 38.0 for the separator prints 7.0.
        if (std::abs(dp) >= 0.05)
            text = QString::asprintf("%.1f", dp);
        return;
    }
    case 102000:
        if (producer)
            text = pr(105330);
        else
            text = fill(pr(105300), {{1, kind == KindMains ? pr(105320) : kind == KindNone ? pr(105310) : QString()}});
        return;
    case 102001: {
        QString s;
        // This choice is separate from that of id 2: value 217 reads text 100210 here and 20081
        // there, and m_mapValTesto is not consulted. A change to one does not reach the other.
        switch (GetValAccessorio(80)) {
        case 214: s = pr(100205); break;
        case 215: s = pr(100211); break;
        case 216: s = pr(100200); break;
        case 217: s = pr(100210); break;
        case 532: s = pr(100201); break;
        default: break;
        }
        text = QStringLiteral(" ") + s + QStringLiteral(". ") + fill(pr(105340), {{1, sepText}});
        return;
    }
    default: CUmidificatore::GetReportVar(id, text); return;
    }
}

// Returns the rows in print order: title, the kind's items, the separator, the sheet metal. Rows
// are built even when prices are hidden; only the money columns are then empty.
QList<CUmidifVapore::OfferRow> CUmidifVapore::OfferRows()
{
    QList<OfferRow> rows;
    COffer *u = m_pOffer;
    const QString S = u ? u->GetCurrencySymbol() : QString();
    const bool prices = qv::PricesVisible(u);
    int next = 0;
    // The fixed price wins when it is positive, then the quantity multiplies it: price 100 with
    // quantity 4 gives 400, with a fixed price of 90 it gives 360. A line outside the list yields
    // zero, so a list that is too short does not fail here.
    const auto amountOf = [&](int line) {
        if (line < 0 || line >= m_aPrezzi.size())
            return Currency();
        const priceInfo &l = m_aPrezzi.at(line);
        return ScaleCurrency(l.prezzoFisso > Currency() ? l.prezzoFisso : l.prezzo, l.qta);
    };
    const auto money = [&](const Currency &c) { return prices ? FormatCurrencyWithSymbol(S, c) : QString(); };
    const int kind = Kind();
    const double F = PortataVapore;
    OfferRow title;
    switch (kind) {
    case KindNone: title.testo = pr(101070); break;
    case KindProducer: title.testo = pr(102240); break;
    case KindMains: title.testo = pr(101160); break;
    case KindHighPressure: title.testo = pr(356025); break;
    default: break;
    }
    // The conversion to UTF-8 is needed because asprintf reads %s as UTF-8; the temporary bytes
    // live until the statement ends.
    if (kind == KindMains || kind == KindProducer || kind == KindHighPressure)
        title.importo = QString::asprintf("%s %.2f kg/h", pr(10510).toUtf8().constData(), F);
    rows.append(title);

    if (kind == KindHighPressure) {
        const double W = LarghezzaSeparatore();
        const double H = Unit() ? Unit()->GetAlt1At(m_nPosizione) : 0.0;
        rows.append({QStringLiteral("Smorzatore"), SmorzPompa == 1 ? QStringLiteral("Compreso") : QStringLiteral("Escluso"), {}});
        rows.append({QStringLiteral("Materiale Pompa"), MatPompa != 0 ? QStringLiteral("Inox") : QStringLiteral("Ottone"), {}});
        rows.append({QStringLiteral("Condizioni ingresso"), QString::asprintf("%.2f°C - %.2f %%", TempIn, UmRel), {}});
        rows.append({QStringLiteral("DX (g/kg)"), trim(DeltaX, 2), {}});
        rows.append({QStringLiteral("Circuiti indipendenti"), QString::number(NumCircuiti), {}});
        rows.append({QStringLiteral("Portata ugelli"), PortataUgelli != 0 ? QStringLiteral("4 kg/h") : QStringLiteral("2.8 kg/h"), {}});
        rows.append({QStringLiteral("Sovrapposizione curve "), trim(RisultatiHumifog.value(28).toDouble(), 2), {}});
        rows.append({QStringLiteral("Dimensioni interne camera "),
                     QString::asprintf("%dx%dx%d mm", int(W), int(H), int(m_nLunghezza)), {}});
        if (PrezziAggiuntivi)
            rows.append({QStringLiteral("Prezzi aggiuntivi"), {}, {}});
        // The amounts in result order, as CalcPrezzo kept them.
        const auto amount = [&](int k) { return k < m_importiHumifog.size() ? m_importiHumifog.at(k) : Currency(); };
        // The amounts come from m_importiHumifog and not from m_aPrezzi, whose lines stand at 0
        // when the items are priced as additional. Indexes 0 to 29 add up to the frame, 30 is the
        // pump, 52 the probes, 53 the kit and 54 the semi-assembled frame. An amount that was
        // never placed counts as zero.
        Currency sum;
        for (int k = 0; k < 30; ++k)
            sum += amount(k);
        rows.append({QStringLiteral("Prezzo telaio"), money(sum), {}});
        rows.append({QStringLiteral("Prezzo pompa ") + RisultatiHumifog.value(120).toString(), money(amount(30)), {}});
        rows.append({TipoSonda == 0 ? QStringLiteral("N° 2 sonde umidità 10-90%: ") : QStringLiteral("N°2 sonde umidità 0-100%: "),
                     money(amount(52)), {}});
        rows.append({TipoKit == 0 ? QStringLiteral("Kit di colleg. 1 tubo flex: ") : QStringLiteral("Kit di colleg. 2 tubo flex, 1 INOX: "),
                     money(amount(53)), {}});
        rows.append({QStringLiteral("Telaio semiassemblato: "), money(amount(54)), {}});
        rows.append({QStringLiteral("Codice telaio: "), RisultatiHumifog.value(140).toString(), {}});
        next = int(m_aPrezzi.size()) - 1;
        if (HasSeparatore() && int(opt("PREZZOSEPGOCCEBATT")) == 0)
            --next;
    } else if (kind == KindMains || kind == KindProducer) {
        const int counts[2] = {NumDistributori1, NumDistributori2};
        // The same option test decides in CalcPrezzo whether mains steam has item lines. If the
        // two differed, the rows below would take amounts from the wrong lines.
        const bool mainsPriced = kind == KindMains && int(opt("TIPOCALCOLOVAPORERETE")) == 1;
        if (kind == KindProducer || mainsPriced) {
            for (int i = 0; i < 2 && counts[i] > 0; ++i) {
                const int N = counts[i];
                // Repeats the condition under which CalcPrezzo adds a distributor line. From here
                // next must advance once for each line that exists: a missed or extra step would
                // shift the amounts that follow.
                if (mainsPriced || (kind == KindProducer && (Costruttore == 0 || int(opt("DISTRIBUTOREVAPOREELSTEAM")) == 1))) {
                    rows.append({fill(pr(32000), {{1, QString::number(N)}, {2, QString::number(LenDistributore[i])},
                                                  {3, QString::number(DiamDistributore[i])}}),
                                 money(amountOf(next)), {}});
                    ++next;
                }
                if (kind == KindProducer) {
                    // Shows the price for one metre, while the amount beside it covers the whole
                    // pipe: 2 distributors at 12.00 per metre make 4 m and 48.00. Hidden prices or
                    // a missing line give an empty text, which later drops the column.
                    const auto unitPrice = [&](int line) {
                        return prices && line < m_aPrezzi.size()
                                   ? QStringLiteral("%1/m").arg(FormatCurrencyWithSymbol(S, m_aPrezzi.at(line).prezzo))
                                   : QString();
                    };
                    rows.append({fill(pr(32010), {{1, QString::number(N)}}), money(amountOf(next)), unitPrice(next)});
                    ++next;
                    if (Costruttore == 0) {
                        rows.append({fill(pr(32020), {{1, QString::number(N)}}), money(amountOf(next)), unitPrice(next)});
                        ++next;
                    }
                }
            }
            // The producers come after the lines of both circuits, so this loop runs separately
            // and carries on with the same next.
            if (kind == KindProducer)
                for (int i = 0; i < 2 && IdProduttore[i] > 0; ++i) {
                    rows.append({fill(pr(32030), {{1, ModelliCircuito[i]}}), money(amountOf(next)), {}});
                    ++next;
                }
        }
    }
    // Separator.
    const int v = GetValAccessorio(80);
    const double W99 = LarghezzaPassaggio(99, false);
    const double Wpos = LarghezzaSeparatore();
    const double H = Unit() ? Unit()->GetAlt1At(m_nPosizione) : 0.0;
    // These rows state material and carry no amount. PVC is given in metres, as a whole number of
    // profiles times the height: a width of 1650 and a height of 1000 give 50.00 m for value 214
    // and 66.00 m for 217. Metal is given as an area: a width of 2000 makes 50 profiles, which at
    // that height come to 10.50 mq.
    switch (v) {
    case 214: rows.append({QString::asprintf("Sep. gocce 2 pieghe PVC %.2f m", int(W99 / 33) * H / 1000.0), {}, {}}); break;
    case 217: rows.append({QString::asprintf("Sep. gocce 4 pieghe PVC %.2f m", int(W99 / 25) * H / 1000.0), {}, {}}); break;
    case 713: rows.append({QString::asprintf("Sep. gocce 1 pieghe PVC %.2f m", int(W99 / 25) * H / 1000.0), {}, {}}); break;
    case 215: rows.append({QString::asprintf("Sep. gocce 3 pieghe alluminio %.2f mq", H * 210 * int(Wpos / 40) / 1e6), {}, {}}); break;
    case 216: rows.append({QString::asprintf("Sep. gocce 3 pieghe Inox 304 %.2f mq", H * 210 * int(Wpos / 40) / 1e6), {}, {}}); break;
    case 532: rows.append({QString::asprintf("Sep. gocce 3 pieghe Inox 316 %.2f mq", H * 210 * int(Wpos / 40) / 1e6), {}, {}}); break;
    default: break;
    }
    // This is CalcPrezzo's own condition for adding the separator line, so when it holds, that
    // line is last but one, just before the sheet metal. Reading from the end works for every
    // kind, however many item lines come first.
    if (int(opt("PREZZOSEPGOCCEBATT")) == 0 && HasSeparatore()) {
        QString s;
        GetReportVar(2, s);
        rows.append({s + QLatin1Char(' ') + QString::asprintf("%s mq. %.2f ", pr(26085).toUtf8().constData(), Wpos * H / 1e6),
                     money(amountOf(int(m_aPrezzi.size()) - 2)), {}});
    }
    // CalcCarpenteria is run again here for the area it returns; the amount is the one already
    // stored in the last line.
    rows.append({pr(167430) + QString::asprintf(" mq. %.2f", CalcCarpenteria()), money(amountOf(int(m_aPrezzi.size()) - 1)), {}});
    return rows;
}

// Appends to the text that FillPriceText has worked on. The amount column is written even when
// empty, so its tab is present in every row, while the unit price adds a third column only where
// there is one.
void CUmidifVapore::FillOfferText(QString &text)
{
    FillPriceText(text, 0);
    for (const OfferRow &row : OfferRows()) {
        text += row.testo + QLatin1Char('\t') + row.importo;
        if (!row.prezzoUnitario.isEmpty())
            text += QLatin1Char('\t') + row.prezzoUnitario;
        text += QLatin1Char('\n');
    }
}
