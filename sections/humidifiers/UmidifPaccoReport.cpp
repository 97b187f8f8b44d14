// The pack humidifier's report values, description lines and offer rows.

#include "sections/humidifiers/UmidifPacco.h"

#include "core/Language.h"
#include "core/NumberText.h"
#include "core/Options.h"
#include "offer/Offer.h"
#include "offer/PriceVisibility.h"
#include "sections/framework/SectUnit.h"

namespace {

QString pr(int id) { return PrintLanguage().GetText(id); }
double opt(const char *key) { return GetOptionValue(QString::fromLatin1(key)); }

QString fill(QString text, const QList<std::pair<int, QString>> &values)
{
    for (const auto &[n, v] : values)
        ReplacePlaceholder(QStringLiteral("(V%1)").arg(n), text, v);
    return text;
}

} // namespace

QString CUmidifPacco::depthText()
{
    const int d = ProfonditaPacco();
    return d > 0 ? QString::number(d) : QString();
}

QString CUmidifPacco::separatorReportText(int value, bool withRecord)
{
    if (withRecord) {
        const auto rec = m_mapValAccessori.constFind(value);
        if (rec != m_mapValAccessori.constEnd() && rec->val3 > 0)
            return pr(int(rec->val3));
    }
    switch (value) {
    case 185: return pr(100211);
    case 186: return pr(100200);
    case 187: return pr(100210);
    case 602: return pr(20081);
    case 603: return pr(20082);
    case 604: return pr(100205);
    case 701: return pr(100201);
    case 902: return pr(18000);
    case -99: return pr(20083);
    default: return QString();
    }
}

bool CUmidifPacco::LoadReportTemplate(int v1, int v2)
{
    m_strTemplate = QStringLiteral("umidifpacco.ogl");
    return CUmidificatore::LoadReportTemplate(v1, v2);
}

void CUmidifPacco::GetReportDescr(int id, QString &text) { CUmidificatore::GetReportDescr(id, text); }

void CUmidifPacco::GetDescrizione(QStringList &lines)
{
    lines.append(pr(Alimentazione() == Pump ? 102280 : 102270));
    if (!HasSeparatore())
        return;
    const int v = GetValAccessorio(68);
    if (v == 187 || v == 602 || v == 603) {
        lines.append(fill(pr(100210), {{1, QString()}}));
        return;
    }
    QString material;
    switch (v) {
    case 185: material = pr(98170); break;
    case 186: material = pr(98150); break;
    case 604: case -99: material = pr(98160); break;
    case 701: material = pr(98155); break;
    default: break;
    }
    lines.append(fill(pr(102400), {{1, material}}));
}

double CUmidifPacco::UsedEfficiencyPercent()
{
    // The pack program's answer is the efficiency the outlet was computed
    // with; without it the velocity curve's value.
    if (TipoCalcolo() == 1 && EfficienzaCalc > 0.0)
        return EfficienzaCalc;
    return Efficienza * 100.0;
}

void CUmidifPacco::GetReportVar(int id, QString &text)
{
    if (ValorePaginaSeparatore(id, text))
        return;
    text = QStringLiteral(" ");
    LookupIndex(QStringLiteral("UMIDIFPACCO"), id);
    if (id == -1)
        return;
    COffer *u = m_pOffer;
    const bool pump = Alimentazione() == Pump;
    const bool program = TipoCalcolo() == 1;
    const int d = ProfonditaPacco();
    const int sep = GetValAccessorio(68);
    const double drop = GetPerditaCarico(0) - PerditaSeparatore;
    const auto trim = [](double v, int n) { return FormatTrimmedNumber(v, n); };
    const double efficiency = UsedEfficiencyPercent();
    switch (id) {
    case 1: {
        int t = pump ? 100170 : 100180;
        if (d == 150 && !pr(t + 5).trimmed().isEmpty())
            t += 5;
        text = fill(pr(t), {{1, depthText()}, {2, trim(efficiency, 0)}});
        return;
    }
    case 2: {
        // The separator as the page's grid names it; the kind's print text
        // only for a choice without a text of its own.
        const int own = m_mapValTesto.value(sep, -1);
        const QString s = own > 0 ? pr(own) : separatorReportText(sep, true);
        if (!s.isEmpty())
            text = s;
        return;
    }
    case 3: text = fill(pr(100910), {{1, TestoMaterialeBacinella()}}); return;
    case 4: if (pump) text = pr(131130); return;
    case 6: {
        const int a = GetValAccessorio(150);
        text = a == 387 ? QStringLiteral(" ") : a == 388 ? pr(102440) : pr(100110);
        return;
    }
    case 7: case 8: return;
    case 9: if (GetValAccessorio(101) == 273) text = pr(12090); return;
    case 10:
        text = QString::asprintf("%.0f", program ? PortataCalc : (u ? double(u->GetPortataAt(m_nPosizione)) : 0.0));
        return;
    case 11:
        text = QString::asprintf("%.2f", RoundToDecimals(program ? VelocitaCalc : (u ? u->GetVelocitaAt(m_nPosizione) : 0.0), 2));
        return;
    case 12: { QString s; text = GetShortCode(s); return; }
    case 14: text = program ? QString::asprintf("%.2f", RoundToDecimals(EfficienzaCalc, 2)) : QString(); return;
    case 15: if (pump) text = (u && u->GetNumeroMacchina(m_nPosizione) < 23) ? QStringLiteral("1") : QStringLiteral("2"); return;
    case 16: text = program ? QString::asprintf("%.2f", RoundToDecimals(AcquaTotale, 2)) : QString(); return;
    case 111: {
        const int a = GetValAccessorio(150);
        if (a == 389) text = pr(12101);
        else if (a == 825) text = pr(12102);
        else if (a == 826) text = pr(12103);
        return;
    }
    case 151: text = QString::asprintf("%.0f", ValoreReportPacco); return;
    case 187:
        if (PerditaSeparatore > 0.0)
            text = fill(pr(95865), {{1, QString::asprintf("%.1f", PerditaSeparatore)}});
        return;
    case 1000: case 1112: text = depthText(); return;
    case 1001: text = pr(pump ? 168100 : 168090); return;
    case 1002: case 1114: text = trim(TempIn, 2); return;
    case 1003: text = trim(UmRel, 2); return;
    case 1004: case 1116: text = trim(TempOut, 2); return;
    case 1005: text = trim(UmOut, 2); return;
    case 1111: text = pr(pump ? 100171 : 100181); return;
    case 1113: text = QString::asprintf("%.2f", efficiency); return;
    case 1115: text = trim(UmRel, 0); return;
    case 1117: text = trim(UmOut, 0); return;
    case 1118: text = QString::asprintf("%.2f", drop); return;
    case 1119: text = TestoMaterialeBacinella() + QStringLiteral("/"); return;
    case 1120: {
        int t = 0;
        switch (sep) {
        case 185: t = 19207; break;
        case 186: t = 19203; break;
        case 187: t = 19206; break;
        case 602: t = 19200; break;
        case 603: t = 19201; break;
        case 604: t = 19205; break;
        case 701: t = 19204; break;
        case -99: t = 19202; break;
        default: break;
        }
        if (t)
            text = pr(t);
        return;
    }
    case 1121: if (PerditaSeparatore > 0.0) text = QString::asprintf("%.0f Pa", PerditaSeparatore); return;
    case 1222: text = fill(pr(95866), {{1, QString::asprintf("%.0f", drop)}}); return;
    case 1223: if (pump) text = pr(94020); return;
    case 1224: if (pump) text = QStringLiteral("0.00"); return;
    case 1225: if (pump) text = QStringLiteral("Kw"); return;
    case 1226: if (pump) text = pr(94030); return;
    case 1227: if (pump) text = QStringLiteral("0"); return;
    case 1228: if (pump) text = pr(93045); return;
    case 1229: if (pump) text = QStringLiteral("0"); return;
    case 1230: if (pump) text = QStringLiteral("rpm"); return;
    case 8888:
        if (sep == 602) text = pr(18042);
        else if (sep == 603) text = pr(18043);
        else if (sep == 703) text = pr(18044);
        return;
    case 8889: text = pr(170001); return;
    case 9001: text.clear(); return; // the unit keeps no humidification note
    case 80000: if (HasSeparatore()) text = QString::asprintf("%.1f", drop); return;
    case 102000: text = pr(pump ? 105250 : 105240); return;
    case 102001:
        text = separatorReportText(sep, false) + QStringLiteral(". ") + fill(pr(105340), {{1, TestoMaterialeBacinella()}});
        return;
    default: CUmidificatore::GetReportVar(id, text); return;
    }
}

QList<CUmidifPacco::OfferRow> CUmidifPacco::OfferRows()
{
    QList<OfferRow> rows;
    COffer *u = m_pOffer;
    const QString S = u ? u->GetCurrencySymbol() : QString();
    const bool prices = qv::PricesVisible(u);
    const auto money = [&](const Currency &c) { return prices ? FormatCurrencyWithSymbol(S, c) : QString(); };
    rows.append({fill(pr(10375), {{1, depthText()}, {2, FormatTrimmedNumber(UsedEfficiencyPercent(), 0)}}) + QStringLiteral("%"), {}});

    const int sep = GetValAccessorio(68);
    const double base1 = Unit() ? Unit()->GetBase1At(m_nPosizione, m_bRipresa != 0) : 0.0;
    const double alt1 = Unit() ? Unit()->GetAlt1At(m_nPosizione) : 0.0;
    const double supply1 = Unit() ? Unit()->GetBase1At(99, false) : 0.0;
    const auto metres = [&](int textId, int pitch) {
        const int n = int(supply1) / pitch;
        return QString::asprintf("%s %.2f m", pr(textId).toUtf8().constData(), alt1 * n / 1000.0);
    };
    const auto area = [&](int textId, const char *format) {
        const int n = int(base1) / 40;
        return QString::asprintf(format, pr(textId).toUtf8().constData(), alt1 * 210.0 * n / 1000000.0);
    };
    QString quantity;
    switch (sep) {
    case 604: quantity = metres(20350, 33); break;
    case 185: quantity = area(20360, "%s %.2f"); break;
    case 186: quantity = area(20370, "%s %.2f mq"); break;
    case 701: quantity = area(20375, "%s %.2f mq"); break;
    case 187: quantity = metres(20380, 25); break;
    case 602: quantity = metres(20081, 25); break;
    case 603: quantity = metres(20082, 25); break;
    case -99: quantity = metres(20083, 33); break;
    default: break;
    }
    if (!quantity.isEmpty())
        rows.append({quantity, {}});
    int line = 0;
    if (int(opt("PREZZOSEPGOCCEBATT")) == 0 && m_aPrezzi.size() >= 2 && HasSeparatore()) {
        rows.append({separatorReportText(sep, true), money(ImportoRiga(0))});
        line = 1;
    }
    if (PrezzoPacco > 0.0)
        rows.append({CodicePacco, money(ImportoRiga(line++))});
    if (TipoCalcolo() == 2 && RisultatoValido && !CodicePacco.isEmpty()) {
        rows.append({CodicePacco, money(ImportoRiga(line++))});
        QString stages;
        if (GetCodicePrezzo(stages, QStringLiteral("CONTROLSTAGE")) != QLatin1String("-1"))
            rows.append({stages, money(ImportoRiga(line))});
        ++line;
    }
    if (u && u->m_bStampaMqCarpenteria)
        rows.append({QString::asprintf("%s mq. %.2f ", pr(26085).toUtf8().constData(), CalcCarpenteria()), money(ImportoRiga(line))});
    return rows;
}

void CUmidifPacco::FillOfferText(QString &text)
{
    FillPriceText(text, 0);
    for (const OfferRow &row : OfferRows())
        text += row.testo + QLatin1Char('\t') + row.importo + QLatin1Char('\n');
}
