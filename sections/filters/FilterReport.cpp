// The report page of a filter section: which template it loads, and the
// values of its "/v" marks (classes, pressure drops of the main filter and of
// the prefilter, cells, frames, base frame, annual energy) and "/d" marks.

#include "sections/filters/Filtri.h"

#include "core/Language.h"
#include "core/NumberText.h"
#include "offer/Offer.h"

namespace {

// Positions of the kind values in the kind's table.
enum KindValue { A1, A2, A3, A4, B1, B2, B3, C1, C2, D1, D2, A5, A6, A7, B4, B5 };

QString printText(int id) { return id > 0 ? PrintLanguage().GetText(id) : QString(); }

// A text with its placeholders replaced, in order (V1), (V2), (V3).
QString withValues(int id, std::initializer_list<QString> values)
{
    QString text = printText(id);
    int n = 1;
    for (const QString &v : values)
        ReplacePlaceholder(QStringLiteral("(V%1)").arg(n++), text, v);
    return text;
}

QString drop(double value) { return QString::asprintf("%.0f", value); }

} // namespace

bool CFiltri::LoadReportTemplate(int v1, int v2)
{
    if (m_nTipo == 9) {
        const int cartridge = GetValAccessorio(17);
        if (cartridge == 440 || cartridge == 45)
            m_strTemplate = QStringLiteral("Filtrocartucce.ogl");
        else
            m_strTemplate = GetValAccessorio(192) != 510 ? QStringLiteral("FiltroGenericoPre.ogl")
                                                          : QStringLiteral("FiltroGenerico.ogl");
    } else {
        m_strTemplate = m_bPrefiltro ? QStringLiteral("FiltroGenericoPre.ogl") : QStringLiteral("FiltroGenerico.ogl");
    }
    return CBaseSect::LoadReportTemplate(v1, v2);
}

void CFiltri::GetReportDescr(int id, QString &text)
{
    if (id == 71) {
        text.clear();
        return;
    }
    CBaseSectGrid::GetReportDescr(id, text);
}

void CFiltri::GetReportVar(int id, QString &text)
{
    text = QStringLiteral(" ");
    int n = id;
    LookupIndex(QStringLiteral("FILTRI"), n);
    if (n == -1)
        return;
    if (GetReportVarExtra(n, text))
        return;

    const auto kindValue = [this](int accessory, KindValue v) {
        return accessory != -1 && GetValAccessorio(accessory) == m_anValKind[v];
    };
    const auto held = [this](int accessory) { return accessory == -1 ? -1 : GetValAccessorio(accessory); };
    // The kind's name text; series 8 names every filter alike.
    const auto kindName = [this] {
        if (m_pOffer && m_pOffer->SERIEMAC == 8)
            m_nIdDescr = 2010310;
        return printText(m_nIdDescr);
    };
    // The count of a main group as printed: the preset count when the unit
    // takes its cells from the presets.
    const auto printedCount = [this](int group) {
        if (m_pOffer && !m_pOffer->m_bFiltriCalcolati)
            return int(group == 0 ? m_nPresetInteri : m_nPresetMezzi);
        return int(m_celle[group].nNumero);
    };
    const auto withPre = [this](double main, double pre) {
        QString t = drop(main);
        if (m_bPrefiltro)
            t += QString::asprintf(" + %.0f", pre);
        return t;
    };
    // The base-frame text of number 171; second step only for number 17.
    const auto baseFrame = [this](bool secondOnly) {
        const int a189 = GetValAccessorio(189), a188 = GetValAccessorio(188), a202 = GetValAccessorio(202);
        if (!secondOnly && ((a189 != 506 && a189 != -1) || (a188 != 504 && a188 != -1) || (a202 != 549 && a202 != -1)))
            return printText(130860);
        QString t;
        if (a189 == 506 || a188 == 504 || a202 == 549)
            t = printText(130870);
        if (a189 == 3271 || a188 == 3270 || a202 == 3272)
            t = printText(130872);
        return t;
    };
    const bool meanDrops = m_pOffer && m_pOffer->FILTRIMEDI != 0;

    switch (n) {
    case 1: text = printText(m_nTesto1); return;
    case 2: text = printText(m_nTesto2); return;
    case 13:
        if (kindValue(m_nAccD, D2))
            text = printText(100100);
        return;
    case 14: {
        const int b = held(m_nAccB);
        if (b == -1 || b == m_anValKind[B1])
            return;
        text = printText(b == m_anValKind[B3] ? 12101 : b == m_anValKind[B4] ? 12102 : 12103);
        return;
    }
    case 15:
        if (kindValue(m_nAccC, C2))
            text = printText(100150);
        return;
    case 16: {
        const int a = held(m_nAccA);
        if (a == -1 || a == m_anValKind[A1])
            return;
        if (a == m_anValKind[A2])
            text = printText(131160);
        else if (a == m_anValKind[A4] || a == m_anValKind[A5])
            text = printText(131170);
        else if (a == m_anValKind[A3])
            text = printText(131150);
        else if (a == m_anValKind[A6])
            text = printText(131151);
        else if (a == m_anValKind[A7])
            text = printText(131175);
        return;
    }
    case 17: text = baseFrame(true); return;
    case 18:
        if (kindValue(m_nAccA, A5))
            text = printText(131150);
        return;
    case 19: {
        const int a = held(m_nAccA);
        if (a != -1 && a != m_anValKind[A1])
            text = QStringLiteral("1");
        return;
    }
    case 20:
        if (kindValue(m_nAccA, A5))
            text = QStringLiteral("1");
        return;
    case 52:
    case 53: text = kindName(); return;
    case 55:
        text = HasFiltroExtra() ? printText(167690) + QLatin1Char(' ') + kindName() : kindName();
        return;
    case 54: text = printText(80521 + m_nTipo); return;
    case 100: text = withValues(80210, {withPre(m_dpIniziale, m_dpPreIniziale)}); return;
    case 105: text = withValues(80223, {drop(m_dpProgetto), drop(m_dpIniziale), drop(m_dpFinale)}); return;
    case 106: text = withValues(80223, {drop(m_dpIniziale)}); return;
    case 107: text = withValues(80223, {drop(m_dpProgetto)}); return;
    case 108: text = withValues(80223, {drop(m_dpFinale)}); return;
    case 110: text = withValues(80220, {withPre(m_dpProgetto, m_dpPreProgetto)}); return;
    case 120: text = withValues(80230, {withPre(m_dpFinale, m_dpPreFinale)}); return;
    case 122: {
        // The annual energy of the filter's reference pressure drop.
        double reference = 0;
        if (m_nTipo == 11) {
            switch (m_nEfficienza) {
            case 10: reference = 165; break;
            case 1: reference = 150; break;
            case 2: reference = 182.5; break;
            case 3: case 4: reference = 335; break;
            default: break;
            }
        } else if (m_nTipo == 12) {
            reference = m_nEfficienza == 2 ? 180 : m_nEfficienza == 4 ? 200 : 0;
        } else if (m_nTipo == 10 && m_nEfficienza == 1) {
            reference = 150;
        }
        if (reference != 0)
            text = printText(190565)
                + QString::asprintf(": %.0f kWh/annum", reference * 0.9444444444444444 * 6000 / 1000 * 0.5);
        return;
    }
    case 171: text = baseFrame(false); return;
    case 205:
        if (m_bPrefiltro)
            text = withValues(80238, {drop(m_dpPreProgetto), drop(m_dpPreIniziale), drop(m_dpPreFinale)});
        return;
    case 206:
    case 207:
    case 208:
        if (m_bPrefiltro)
            text = withValues(80238, {drop(n == 206 ? m_dpPreIniziale : n == 207 ? m_dpPreProgetto : m_dpPreFinale)});
        return;
    case 530: text = printText(m_nEfficienza == 2 ? 3000836 : 3000837); return;
    case 775:
        if (m_dAreaFiltri > 0)
            text = QString::asprintf("%.2f", m_dAreaFiltri);
        return;
    case 776: text = QString::asprintf("%d", m_pOffer ? m_pOffer->GetPortataAt(m_nPosizione) : 0); return;
    case 777:
        switch (GetValAccessorio(8)) {
        case 19: case 434: case 578: case 907: text = printText(167991); break;
        case 433: text = printText(167993); break;
        case 439: text = printText(167992); break;
        default: break;
        }
        return;
    case 778:
        switch (GetValAccessorio(8)) {
        case 19: text = printText(168020); break;
        case 433: text = printText(168000); break;
        case 434: text = printText(168031); break;
        case 439: text = printText(168010); break;
        case 578: text = printText(168040); break;
        case 907: text = printText(168032); break;
        default: break;
        }
        return;
    case 790: {
        int code = 0;
        text = GetClasseFiltro(code);
        return;
    }
    case 887: {
        const int pre = GetValAccessorio(228);
        if (pre == 746)
            return;
        int second = 0;
        switch (pre) {
        case 745: second = 130930; break;
        case 747: second = 130900; break;
        case 748: second = 130920; break;
        case 749: second = 130910; break;
        case 800: second = 130932; break;
        default: break;
        }
        text = withValues(90869, {printText(10290), printText(second)});
        return;
    }
    case 889: text = withValues(90863, {drop(m_dpIniziale), drop(m_dpProgetto), drop(m_dpFinale)}); return;
    case 890:
    case 891:
    case 892:
    case 893: {
        if ((n == 892 || n == 893) && GetValAccessorio(228) == 746)
            return;
        const int group = n == 890 || n == 892 ? 0 : 1;
        const int count = printedCount(group);
        if (count == 0)
            return;
        text = withValues(n <= 891 ? 90864 : 90866,
                          {QString::asprintf("%d ", count), m_celle[group].strDimensioni + QStringLiteral(" mm")});
        return;
    }
    case 894:
        GetPerditaCarico(0);
        text = withValues(90863, {drop(m_dpPreIniziale), drop(m_dpPreProgetto), drop(m_dpPreFinale)});
        return;
    case 895:
        if (meanDrops) {
            int code = 1;
            text = GetClasseFiltro(code);
        }
        return;
    case 896:
        if (meanDrops)
            text = printText(47535);
        return;
    case 1000: case 1001: case 1002: case 1003:
        text = m_celle[n - 1000].nNumero > 0 ? m_celle[n - 1000].strDimensioni : QString();
        return;
    case 1008: case 1009: case 1010: case 1011:
        text = m_celle[n - 1008].nNumero > 0 ? QString::asprintf("%d", int(m_celle[n - 1008].nNumero)) : QString();
        return;
    case 1018: {
        int id = 0;
        const int a1 = GetValAccessorio(1);
        switch (m_nTipo) {
        case 9: {
            const int a17 = GetValAccessorio(17);
            if (a17 == 44 || a17 == 45 || a17 == 440 || a17 == 1012)
                id = 168231;
            break;
        }
        case 10: id = a1 == 1 ? 168243 : a1 == 3 ? 168244 : a1 == 437 ? 168241 : a1 == 577 ? 168242 : 0; break;
        case 11: id = 168260; break;
        case 12: id = 168250; break;
        case 13: id = 168270; break;
        case 14: id = 168280; break;
        default: break;
        }
        text = printText(id);
        return;
    }
    case 1790: text += QStringLiteral("F9"); return;
    case 2001: text = drop(m_dpIniziale + (m_bPrefiltro ? m_dpPreIniziale : 0.0)); return;
    case 2101: text = drop(GetPerditaCarico(0)); return;
    case 2201: text = drop(m_dpFinale + (m_bPrefiltro ? m_dpPreFinale : 0.0)); return;
    case 4567: {
        const int a17 = GetValAccessorio(17), a1 = GetValAccessorio(1);
        if (m_nTipo == 9 && a17 == 44)
            text = QStringLiteral("/bpr_filter_carbon.bmp");
        else if (m_nTipo == 9 && a17 == 440)
            text = QStringLiteral("/bpr_filter_catridge.bmp");
        else if (m_nTipo == 10)
            text = a1 == 566 || a1 == 567 ? QStringLiteral("/bpr_filter_m5.bmp") : QStringLiteral("/bpr_filter_micropleat.bmp");
        else if (m_nTipo == 11)
            text = QStringLiteral("/bpr_filter_softbag.bmp");
        else if (m_nTipo == 12)
            text = QStringLiteral("/bpr_filter_rigidbag.bmp");
        else if (m_nTipo == 13)
            text = QStringLiteral("/bpr_filter_absolute.bmp");
        return;
    }
    case 9001:
        if (!m_strMarca.isEmpty())
            text = m_strMarca;
        return;
    case 10000: {
        // The supply side's initial drop: the position is lent for the
        // computation and given back.
        const int position = m_nPosizione;
        m_nPosizione = 99;
        GetPerditaCarico(0);
        m_nPosizione = position;
        text = withValues(80210, {drop(m_dpIniziale)});
        return;
    }
    case 10001:
        GetPerditaCarico(0);
        text = withValues(80210, {drop(m_dpPreIniziale)});
        return;
    default:
        CBaseSect::GetReportVar(n, text);
        return;
    }
}
