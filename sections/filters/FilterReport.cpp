// The report page of a filter section: which template it loads, and the
// values of its "/v" marks (classes, pressure drops of the main filter and of
// the prefilter, cells, frames, base frame, annual energy) and "/d" marks.

#include "sections/filters/Filtri.h"
#include "sections/filters/FilterKinds.h"

#include "core/Language.h"
#include "core/NumberText.h"
#include "offer/Offer.h"

#include <algorithm>

namespace {

// Positions of the kind values in the kind's table.
enum KindValue { A1, A2, A3, A4, B1, B2, B3, C1, C2, D1, D2, A5, A6, A7, B4, B5 };

// Ids of zero or below give an empty text without a lookup. The cases below rely on it: a table
// miss through QHash::value answers 0 and so prints nothing.
QString printText(int id) { return id > 0 ? PrintLanguage().GetText(id) : QString(); }

// A text with its placeholders replaced, in order (V1), (V2), (V3).
QString withValues(int id, std::initializer_list<QString> values)
{
    // Only as many marks are replaced as the list has values. Numbers 105 and 106 both use text
    // 80223, one with three values and the other with one, so the caller decides how many marks
    // are filled.
    QString text = printText(id);
    int n = 1;
    for (const QString &v : values)
        ReplacePlaceholder(QStringLiteral("(V%1)").arg(n++), text, v);
    return text;
}

// A pressure drop with the one decimal the filter page shows it with.
QString drop(double value) { return QString::asprintf("%.1f", value); }

// A text without its last n characters; a pair of UTF-16 halves stays whole.
QString withoutLast(QString text, int n)
{
    // With 10 characters and n = 7, keep is 3; with 5 characters it is -2, which the max turns
    // into an empty text. If the cut would split a surrogate pair, keep drops by one and the whole
    // pair goes. n must be at least 1, because at(keep) would otherwise read one past the last
    // character.
    int keep = text.size() - n;
    if (keep > 0 && text.at(keep).isLowSurrogate())
        --keep;
    text.truncate(std::max(keep, 0));
    return text;
}

// The frame's price code as printed: from its seventh character on.
QString frameCode(const infoCelleFiltro &group) { return group.strCodiceTelaio.mid(6); }

// "%d " of a count followed by a blank and the group's dimension text.
QString countAndSize(const infoCelleFiltro &group)
{
    // The count already ends in a blank and the pattern adds another, so 4 cells print as "4", two
    // blanks and the dimensions. Both values go into a single arg call, so a percent sign in the
    // dimension text is not taken for a place marker.
    return QStringLiteral("%1 %2").arg(QString::asprintf("%d ", int(group.nNumero)), group.strDimensioni);
}

QString count(const infoCelleFiltro &group) { return QString::asprintf("%d", int(group.nNumero)); }

// The text of accessory B's value in number 779 (12101, 12102, 12103).
QString versionText(int held, int first, int second, int third)
{
    // A value that is none of the three selects id 0 and gives an empty text, which replaces the
    // blank the callers start with.
    return printText(held == first ? 12101 : held == second ? 12102 : held == third ? 12103 : 0);
}

} // namespace

// Picks the template name from the state of the section and then lets the base class do the
// loading with v1 and v2 unchanged. The name has to be set before the base call, which would
// otherwise run with the name left from an earlier load.
bool CFiltri::LoadReportTemplate(int v1, int v2)
{
    // Type 9 decides from its accessories 17 and 192 and does not read m_bPrefiltro; the other
    // types rely on that flag alone, so it must be up to date before the template is loaded.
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
    // Number 71 is emptied for every filter kind; all other description marks go to the grid base
    // class.
    if (id == 71) {
        text.clear();
        return;
    }
    CBaseSectGrid::GetReportDescr(id, text);
}

// Common end of the report marks for all filter kinds. The overrides of the kinds answer their own
// numbers first and pass the rest here from their default branch, and what is unknown here goes on
// to CBaseSect.
void CFiltri::GetReportVar(int id, QString &text)
{
    // A single blank is the answer for a mark with nothing to print, and each early return below
    // leaves it in place. Some cases assign an empty text instead, so the two results are not the
    // same for a caller that compares them.
    text = QStringLiteral(" ");
    int n = id;
    // LookupIndex changes n in place, and -1 ends the mark with the blank. A number coming from a
    // kind's override has already been through that kind's own table and goes through "FILTRI" as
    // well.
    LookupIndex(QStringLiteral("FILTRI"), n);
    if (n == -1)
        return;
    // This hook sees the translated number before any case below and can answer it for good, so a
    // number handled there never reaches the switch.
    if (GetReportVarExtra(n, text))
        return;
    // The drops are printed as the section's layout gives them now: a
    // section read back from an offer has them only once something asked
    // for them (a price, the fan of its branch).
    switch (n) {
    // GetPerditaCarico is called here for the drop members it sets; its return value is dropped. A
    // new number that prints m_dpIniziale, m_dpProgetto or m_dpFinale needs to be listed here or
    // make the call itself, as 2101, 894, 10000 and 10001 do.
    case 100: case 105: case 106: case 107: case 108: case 110: case 120: case 2001: case 2201:
        if (IsCalcolata())
            GetPerditaCarico(0);
        break;
    default:
        break;
    }

    // True when the accessory holds the value at position v of the kind's table. An accessory
    // number of -1 means the kind has no such accessory, and the test stops there so that -1 is
    // never looked up.
    const auto kindValue = [this](int accessory, KindValue v) {
        return accessory != -1 && GetValAccessorio(accessory) == m_anValKind[v];
    };
    // A kind without the accessory answers -1, the value the cases below test for before they
    // compare with the table.
    const auto held = [this](int accessory) { return accessory == -1 ? -1 : GetValAccessorio(accessory); };
    // The kind's name text; series 8 names every filter alike.
    const auto kindName = [this] {
        // The id is written to the member and not to a local copy, so it stays changed after the
        // call. Number 888 of the cell-and-bag and absolute filters prints m_nIdDescr directly and
        // then sees the new id.
        if (m_pOffer && m_pOffer->SERIEMAC == 8)
            m_nIdDescr = 2010310;
        return printText(m_nIdDescr);
    };
    // The count of a main group as printed: the preset count when the unit
    // takes its cells from the presets.
    const auto printedCount = [this](int group) {
        // Group 0 takes m_nPresetInteri and any other group m_nPresetMezzi; the callers pass only
        // 0 and 1. Without an offer the computed count of the group is used.
        if (m_pOffer && !m_pOffer->m_bFiltriCalcolati)
            return int(group == 0 ? m_nPresetInteri : m_nPresetMezzi);
        return int(m_celle[group].nNumero);
    };
    // The two drops are shown side by side and not added: 85 and 40 print as "85.0 + 40.0".
    // Numbers 2001 and 2201 print the sum instead, here "125.0".
    const auto withPre = [this](double main, double pre) {
        QString t = drop(main);
        if (m_bPrefiltro)
            t += QLatin1String(" + ") + drop(pre);
        return t;
    };
    // The base-frame text of number 171; second step only for number 17.
    const auto baseFrame = [this](bool secondOnly) {
        // Accessories 189, 188 and 202 are the base-frame accessories of types 12, 11 and 9. A
        // value of -1 counts as not held, so one lambda serves all three kinds, and a section
        // holding none of them gets an empty text.
        const int a189 = GetValAccessorio(189), a188 = GetValAccessorio(188), a202 = GetValAccessorio(202);
        // For number 171, any held value other than 506, 504 or 549 ends here with 130860. With
        // 189 at 3271, number 171 therefore prints 130860 while number 17 skips this test and
        // prints 130872.
        if (!secondOnly && ((a189 != 506 && a189 != -1) || (a188 != 504 && a188 != -1) || (a202 != 549 && a202 != -1)))
            return printText(130860);
        QString t;
        if (a189 == 506 || a188 == 504 || a202 == 549)
            t = printText(130870);
        if (a189 == 3271 || a188 == 3270 || a202 == 3272)
            t = printText(130872);
        return t;
    };
    // Read by numbers 895 and 896 only; without an offer both stay blank.
    const bool meanDrops = m_pOffer && m_pOffer->FILTRIMEDI != 0;

    switch (n) {
    case 1: text = printText(m_nTesto1); return;
    case 2: text = printText(m_nTesto2); return;
    case 13:
        if (kindValue(m_nAccD, D2))
            text = printText(100100);
        return;
    case 14: {
        // B1 is the value that prints nothing. After B3 and B4 every remaining value gets 12103,
        // unlike versionText, which prints nothing for a value it does not know.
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
        // A5 is the value that fills two lines of the page: it shares text 131170 with A4 here,
        // number 18 adds text 131150 for it, and numbers 19 and 20 each print the quantity "1".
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
        // Any held value but A1 counts as one piece, also one that number 16 has no text for.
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
    // The text ids follow the type number without gaps: type 9 reads 80530 and type 14 reads
    // 80535. A new type needs its text at the matching place.
    case 54: text = printText(80521 + m_nTipo); return;
    case 100: text = withValues(80210, {withPre(m_dpIniziale, m_dpPreIniziale)}); return;
    // The order is m_dpProgetto, m_dpIniziale, m_dpFinale, while number 889 starts with
    // m_dpIniziale. The order of the list decides which mark each drop fills, so the two lists are
    // not interchangeable.
    case 105: text = withValues(80223, {drop(m_dpProgetto), drop(m_dpIniziale), drop(m_dpFinale)}); return;
    case 106: text = withValues(80223, {drop(m_dpIniziale)}); return;
    case 107: text = withValues(80223, {drop(m_dpProgetto)}); return;
    case 108: text = withValues(80223, {drop(m_dpFinale)}); return;
    case 110: text = withValues(80220, {withPre(m_dpProgetto, m_dpPreProgetto)}); return;
    case 120: text = withValues(80230, {withPre(m_dpFinale, m_dpPreFinale)}); return;
    case 122: {
        // The annual energy of the filter's reference pressure drop.
        double reference = 0;
        // The reference drop is a fixed figure for the type and efficiency code, not a drop
        // computed for this section. A type or code without a figure leaves 0 and the mark stays
        // blank.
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
        // The factors together multiply the reference by about 2.833: 150 gives 425 kWh, 180 gives
        // 510 and 200 gives 567 after rounding to whole numbers.
        if (reference != 0)
            text = printText(190565)
                + QString::asprintf(": %.0f kWh/annum", reference * 0.9444444444444444 * 6000 / 1000 * 0.5);
        return;
    }
    case 171: text = baseFrame(false); return;
    // The order is m_dpPreProgetto, m_dpPreIniziale, m_dpPreFinale. Numbers 206, 207 and 208 print
    // the same members singly, but with m_dpPreIniziale first.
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
    // Each efficiency code other than 2 takes the second text; there is no blank case.
    case 530: text = printText(m_nEfficienza == 2 ? 3000836 : 3000837); return;
    case 775:
        if (m_dAreaFiltri > 0)
            text = QString::asprintf("%.2f", m_dAreaFiltri);
        return;
    // The air flow is read at the section's own position. Without an offer the mark prints "0" and
    // not a blank.
    case 776: text = QString::asprintf("%d", m_pOffer ? m_pOffer->GetPortataAt(m_nPosizione) : 0); return;
    case 777:
        // Accessory 8 is the prefilter accessory of the cell-and-bag filter. Its value 20, no
        // prefilter, is not listed and leaves the blank.
        switch (GetValAccessorio(8)) {
        case 19: case 434: case 578: case 907: text = printText(167991); break;
        case 433: text = printText(167993); break;
        case 439: text = printText(167992); break;
        default: break;
        }
        return;
    case 778:
        // Value 434 prints 168031 here, but 168030 in the label table of the cell-and-bag filter,
        // so the two lists cannot be merged without changing a printed text.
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
        // GetClasseFiltro takes the code by reference. This number hands in 0 and number 895 hands
        // in 1; the carbon and roll filters ignore what comes in, set it to 0 and answer "-".
        int code = 0;
        text = GetClasseFiltro(code);
        return;
    }
    case 887: {
        // Accessory 228 is the prefilter accessory of the cell filter; types 9 and 12 answer 887
        // in their own overrides. A value missing from the list still prints the line, with
        // nothing in place of (V2).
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
        // 890 and 892 read group 0, 891 and 893 group 1, so the prefilter lines take count and
        // size from the main groups. The overrides of types 9 and 12 read groups 2 and 3 for them.
        const int group = n == 890 || n == 892 ? 0 : 1;
        const int count = printedCount(group);
        if (count == 0)
            return;
        text = withValues(n <= 891 ? 90864 : 90866,
                          {QString::asprintf("%d ", count), m_celle[group].strDimensioni + QStringLiteral(" mm")});
        return;
    }
    case 894:
        // The drops are computed again whatever IsCalcolata says, and the line is printed without
        // asking m_bPrefiltro.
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
        // The last digit is the index into m_celle: 1000 and 1001 are the main groups, 1002 and
        // 1003 the ones the type 9 and 12 overrides use for the prefilter. An empty group gives an
        // empty text, not the blank. Numbers 1008 to 1011 give the counts in the same way.
        text = m_celle[n - 1000].nNumero > 0 ? m_celle[n - 1000].strDimensioni : QString();
        return;
    case 1008: case 1009: case 1010: case 1011:
        text = m_celle[n - 1008].nNumero > 0 ? QString::asprintf("%d", int(m_celle[n - 1008].nNumero)) : QString();
        return;
    case 1018: {
        // An id left at 0 prints an empty text. For the cell filter that is the result for each
        // class other than 1, 3, 437 and 577.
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
    // The text is appended to the starting blank, so the result is " F9" with a leading blank.
    case 1790: text += QStringLiteral("F9"); return;
    // The prefilter's drop is added only while m_bPrefiltro is set, so a figure left in
    // m_dpPreIniziale from an earlier choice does not enter the sum.
    case 2001: text = drop(m_dpIniziale + (m_bPrefiltro ? m_dpPreIniziale : 0.0)); return;
    case 2101: text = drop(GetPerditaCarico(0)); return;
    case 2201: text = drop(m_dpFinale + (m_bPrefiltro ? m_dpPreFinale : 0.0)); return;
    case 4567: {
        // Pictures are chosen by type first; only types 9 and 10 look at an accessory. A carbon
        // filter with an element other than 44 or 440 keeps the blank and so names no picture.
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
        // Only the position is given back afterwards. The drop members keep the figures computed
        // for position 99 until GetPerditaCarico runs again, so the text below has to be built
        // from them now.
        m_nPosizione = 99;
        GetPerditaCarico(0);
        m_nPosizione = position;
        text = withValues(80210, {drop(m_dpIniziale)});
        return;
    }
    case 10001:
        // Unlike number 10000, this one computes at the section's own position.
        GetPerditaCarico(0);
        text = withValues(80210, {drop(m_dpPreIniziale)});
        return;
    default:
        // The base class receives n, the number after the table lookup, and not the id the caller
        // passed in.
        CBaseSect::GetReportVar(n, text);
        return;
    }
}

// Cell-and-bag filter: its own values under "FILTROCELLATASCA", the rest as
// every filter.
void CFiltriACellaTasca::GetReportVar(int id, QString &text)
{
    text = QStringLiteral(" ");
    int n = id;
    LookupIndex(QStringLiteral("FILTROCELLATASCA"), n);
    if (n == -1)
        return;

    // The tables are built once, on the first call, and shared by all sections of the kind. A key
    // that is not in them gives an empty text or id 0, both of which print as nothing.
    static const QHash<int, QString> classes{
        {26, QStringLiteral("M6 - 65%")}, {27, QStringLiteral("F7 - 85%")}, {28, QStringLiteral("F8 - 95%")},
        {29, QStringLiteral("F9 - 98%")}, {579, QStringLiteral("H10 - >99%")}, {649, QStringLiteral("G3 - 75%")},
        {650, QStringLiteral("G4 - 86%")}, {651, QStringLiteral("M5 - 55%")}, {1007, QStringLiteral("H11")},
        {1008, QStringLiteral("H13")}, {1009, QStringLiteral("H14")}};
    static const QHash<int, int> preTexts{{19, 130930}, {433, 130900}, {434, 130931}, {439, 130910}, {578, 130932}, {907, 130933}};
    static const QHash<int, int> preLabels{{19, 168020}, {433, 168000}, {434, 168030}, {439, 168010}, {578, 168040}, {907, 168032}};
    static const QHash<int, int> materials{{23, 98160}, {24, 98170}, {25, 98150}, {529, 98155}};
    static const QHash<int, int> frameLabels{{23, 168060}, {24, 168070}, {25, 168050}, {529, 168080}};
    const int cls = GetValAccessorio(AccClasse), pre = GetValAccessorio(AccPrefiltro);
    const QString classText = classes.value(cls);
    const bool prefilter = m_bPrefiltro;
    const int baseFrame = GetValAccessorio(AccTelaioBase);
    // The frame lines are left blank when the frames belong to the base frame. Every other value
    // of accessory 189 counts as frames shown, 505 and a missing accessory included.
    const bool framesShown = baseFrame != 506 && baseFrame != 3271;
    const QString material = printText(materials.value(GetValAccessorio(AccMatTelaio)));
    // Numbers 887 and 102000 name the M5 prefilter by its longer text.
    const auto preText = [&](bool longer) { return printText(longer && pre == 434 ? 130920 : preTexts.value(pre)); };

    switch (n) {
    case 1:
    case 2: {
        // Number 1 reads group 2 and number 2 reads group 3, the two prefilter groups.
        const infoCelleFiltro &g = m_celle[n + 1];
        if (!prefilter || g.nNumero == 0)
            return;
        text = withValues(100000, {preText(false)}) + QStringLiteral(" ") + countAndSize(g) + QStringLiteral("  mm");
        return;
    }
    case 4:
    case 5: {
        // A prepared frame has no filter to describe, so number 4 prints the frame's text and
        // number 5 is emptied; the sentence then appears once on the page.
        if (GetValAccessorio(AccFiltro) == NoFiltro) {
            text = n == 4 ? printText(100890) : QString();
            return;
        }
        const infoCelleFiltro &g = m_celle[n - 4];
        if (g.nNumero > 0)
            text = withValues(100040, {classText, QStringLiteral("%1 %2").arg(count(g), g.strDimensioni)});
        return;
    }
    case 10: case 11: case 509: case 510: {
        // 10 and 509 read group 0, 11 and 510 group 1. The two pairs differ only in the sentence,
        // 100880 for the low numbers and 100885 for the high ones.
        const infoCelleFiltro &g = m_celle[n == 10 || n == 509 ? 0 : 1];
        if (g.nNumero == 0 || !framesShown)
            return;
        text = withValues(n < 500 ? 100880 : 100885, {material, QStringLiteral("%1 %2").arg(count(g), frameCode(g))});
        return;
    }
    case 21:
    case 22:
        // Number 21 reads group 2 and number 22 group 3. With a prefilter an empty group prints
        // "0", since the count itself is not tested here.
        if (prefilter)
            text = count(m_celle[n - 19]);
        return;
    case 24:
    case 25: text = count(m_celle[n - 24]); return;
    case 27: case 28: case 29:
        if (framesShown)
            text = count(m_celle[n - 27]);
        return;
    case 779: text = versionText(GetValAccessorio(135), 353, 819, 820); return;
    case 885: {
        if (!m_pOffer || m_pOffer->FILTRIMEDI == 0)
            return;
        // Classes 649 and 650 have no entry and give no main part.
        static const QHash<int, int> mean{{26, 135062}, {27, 135063}, {28, 135064}, {29, 135065}, {579, 135066},
                                          {651, 135070}, {1007, 135067}, {1008, 135068}, {1009, 135069}};
        QString t = mean.contains(cls) ? withValues(135059, {printText(mean.value(cls))}) : QString();
        // Only prefilters 434 and 907 have a text of their own here; with any other the line ends
        // after the main filter's part.
        const int preMean = !prefilter ? 0 : pre == 434 ? 135060 : pre == 907 ? 135061 : 0;
        if (preMean != 0)
            t += QStringLiteral(" + ") + withValues(135058, {printText(preMean)});
        text = t;
        return;
    }
    case 887:
        if (prefilter)
            text = withValues(90869, {printText(10290), preText(true)});
        return;
    case 888:
        // The third value tells the two frame arrangements apart: 130871 when the filter has its
        // own frames, 130870 when they belong to the base frame, the text number 171 uses for 506.
        text = withValues(90861, {printText(m_nIdDescr), classText, printText(framesShown ? 130871 : 130870)});
        return;
    case 892:
    case 893: {
        const infoCelleFiltro &g = m_celle[n - 890];
        if (prefilter && g.nNumero > 0)
            text = withValues(90866, {QString::asprintf("%d ", int(g.nNumero)), g.strDimensioni + QStringLiteral(" mm")});
        return;
    }
    case 910:
        if (m_celle[0].nNumero > 0 && framesShown)
            text = withValues(99530, {QString::asprintf("%d ", int(m_celle[0].nNumero)) + material});
        return;
    case 1004: case 1005: case 1006: case 1007: {
        // 1004 to 1007 map to groups 0 to 3. The main groups print the class and the prefilter
        // groups the label of the prefilter.
        const int group = n - 1004;
        if (m_celle[group].nNumero > 0)
            text = group >= 2 ? printText(preLabels.value(pre)) : classText;
        return;
    }
    case 1012: case 1013: case 1014: case 1015: case 1016: case 1017: {
        // Even numbers read group 0 and odd ones group 1. The pair then selects the column: 1012
        // and 1013 the frame code, 1014 and 1015 the material label, 1016 and 1017 the count.
        // Number 1015 is thus the label for group 1.
        const infoCelleFiltro &g = m_celle[(n - 1012) % 2];
        if (g.nNumero == 0 || !framesShown)
            return;
        text = n <= 1013 ? frameCode(g)
             : n <= 1015 ? printText(frameLabels.value(GetValAccessorio(AccMatTelaio)))
                         : count(g);
        return;
    }
    case 1100: text = classText; return;
    // Without a prefilter this falls back to the main class, so it then equals number 1100. The
    // carbon filter leaves its 1101 blank in that case.
    case 1101: text = prefilter ? printText(preLabels.value(pre)) : classText; return;
    case 102000: {
        if (GetValAccessorio(AccFiltro) == NoFiltro) {
            text = printText(100890);
            return;
        }
        static const QHash<int, int> kindTexts{{26, 105060}, {27, 105070}, {29, 105080}, {579, 105081}, {649, 105091},
                                               {650, 105092}, {651, 105100}, {1007, 105082}, {1008, 105083}, {1009, 105084}};
        // The third value is passed even without a prefilter, as an empty text, so that a (V3)
        // mark is cleared and not printed as it stands.
        text = withValues(105050, {printText(kindTexts.value(cls)), material,
                                   prefilter ? withValues(100000, {preText(true)}) : QString()});
        return;
    }
    default: CFiltri::GetReportVar(n, text); return;
    }
}

// Absolute filter: its own values under "FILTROASSOLUTO".
void CFiltriAssoluti::GetReportVar(int id, QString &text)
{
    text = QStringLiteral(" ");
    int n = id;
    LookupIndex(QStringLiteral("FILTROASSOLUTO"), n);
    if (n == -1)
        return;

    const int cls = GetValAccessorio(AccClasse), frame = GetValAccessorio(AccMatTelaio);
    const QString classText = GetClasseEfficienzaText(cls);
    // Values 37, 38 and 39 of the DOP frame share the material texts of 34, 35 and 36; the heading
    // below is what keeps the two frame kinds apart on the page.
    static const QHash<int, int> materials{{34, 98160}, {37, 98160}, {35, 98170}, {38, 98170},
                                           {36, 98150}, {39, 98150}, {530, 98155}};
    static const QHash<int, int> frameLabels{{34, 168060}, {37, 168060}, {35, 168070}, {38, 168070},
                                             {36, 168050}, {39, 168050}, {530, 168080}};
    const QString material = printText(materials.value(frame));
    const int heading = frame == 37 || frame == 38 || frame == 39 ? 100900 : 100880;
    const bool namedClass = cls == 32 || cls == 33 || cls == 534 || cls == 576;

    switch (n) {
    case 4:
    case 5: {
        const infoCelleFiltro &g = m_celle[n - 4];
        if (g.nNumero < 1)
            return;
        // The DOP frame replaces the cell lines: number 4 prints one sentence and number 5 keeps
        // the blank. Both still need at least one cell in their group.
        if (GetValAccessorio(AccTelaio) == TelaioDop) {
            if (n == 4)
                text = printText(100890);
            return;
        }
        // The class selects the sentence: 32 and 1015 take 100070, 33, 534 and 576 take 100080,
        // and the remaining classes the general 100040.
        const int line = cls == 32 || cls == 1015 ? 100070 : (cls == 33 || cls == 534 || cls == 576) ? 100080 : 100040;
        text = withValues(line, {classText, countAndSize(g)});
        return;
    }
    case 10:
    case 11: {
        const infoCelleFiltro &g = m_celle[n - 10];
        if (g.nNumero >= 1)
            text = withValues(heading, {material, QStringLiteral("N°%1 %2").arg(QString::asprintf("%d ", int(g.nNumero)), frameCode(g))});
        return;
    }
    case 24: case 25: case 27: case 28: case 1016: case 1017: {
        // Three pairs of numbers lead to groups 0 and 1. The highest range is tested first,
        // because 1016 would also pass the test for 27 and give an index far outside the array.
        const infoCelleFiltro &g = m_celle[n >= 1016 ? n - 1016 : n >= 27 ? n - 27 : n - 24];
        if (g.nNumero >= 1)
            text = count(g);
        return;
    }
    case 779: text = versionText(GetValAccessorio(138), 361, 823, 824); return;
    case 888: text = withValues(90869, {printText(m_nIdDescr), classText}); return;
    case 910:
        if (m_celle[0].nNumero >= 1)
            text = withValues(99530, {material});
        return;
    case 1004: case 1005: case 1006: case 1007:
        // 1004 and 1005 print the class even when their group is empty; 1006 and 1007 need a cell
        // in group 2 or 3.
        if (namedClass && (n <= 1005 || m_celle[n - 1004].nNumero >= 1))
            text = classText;
        return;
    case 1012:
    case 1013:
        if (m_celle[n - 1012].nNumero >= 1)
            text = frameCode(m_celle[n - 1012]);
        return;
    case 1014:
    case 1015:
        // An empty group prints a dash here and not the blank the neighbouring numbers leave.
        text = m_celle[n - 1014].nNumero < 1 ? QStringLiteral("-") : printText(frameLabels.value(frame));
        return;
    case 1100: text = classText; return;
    case 102000: {
        if (GetValAccessorio(AccTelaio) == TelaioDop) {
            text = printText(100890);
            return;
        }
        static const QHash<int, int> kindTexts{{32, 105120}, {1015, 105121}, {33, 105130}, {534, 105135}};
        // The last seven characters are cut while (V1) is still in the text. Putting the material
        // in first could let the cut remove part of its name.
        QString frameText = withoutLast(printText(heading), 7);
        ReplacePlaceholder(QStringLiteral("(V1)"), frameText, material);
        text = withValues(105110, {printText(kindTexts.value(cls)), frameText});
        return;
    }
    default: CFiltri::GetReportVar(n, text); return;
    }
}

// Activated-carbon filter: rigid cells in frames or cartridges in carrier
// plates, under "FILTROCARBONE".
void CFiltriCarboneAttivo::GetReportVar(int id, QString &text)
{
    text = QStringLiteral(" ");
    int n = id;
    LookupIndex(QStringLiteral("FILTROCARBONE"), n);
    if (n == -1)
        return;

    const int element = GetValAccessorio(AccElemento), pre = GetValAccessorio(AccPrefiltro);
    const bool rigid = element == CelleRigide;
    const bool cartridges = element == 45 || element == 440 || element == 1012;
    // The prefilter counts only for a fitted filter, value 43 of accessory 16, with rigid cells.
    // It is therefore never true together with cartridges, which several cases below rely on. The
    // flag m_bPrefiltro is not read here.
    const bool preShown = GetValAccessorio(AccFiltro) == 43 && rigid && pre != NoPrefiltro;
    static const QHash<int, int> preCounts{{511, 130930}, {586, 130932}, {587, 130910}, {588, 130920}, {589, 130900}, {908, 130933}};
    static const QHash<int, int> preLabels{{511, 168020}, {586, 168040}, {587, 168010}, {588, 168030}, {589, 168000}, {908, 168032}};
    static const QHash<int, int> materials{{46, 98160}, {47, 98170}, {527, 98150}, {531, 98155}};
    static const QHash<int, int> frameLabels{{46, 168060}, {47, 168070}, {527, 168050}, {531, 168080}};
    const QString material = printText(materials.value(GetValAccessorio(AccMatTelaio)));
    // The element text of a group; the wider set of sizes is read by 888 and 889.
    const auto cellText = [&](const infoCelleFiltro &g, bool wider) {
        if (element == CelleRigide)
            return 100065;
        if (element == 580 || element == 581)
            return element == 580 ? 100066 : 100067;
        if (!cartridges)
            return 0;
        // The smaller side decides, so a cell gives the same text upright or lying: 305 x 610 and
        // 610 x 305 both give 131310. A 592 x 287 cell gives 131310 only with the wider set, and
        // 0, no text, without it.
        switch (std::min(g.nAltezza, g.nBase)) {
        case 292: case 305: return 131310;
        case 508: return 131320;
        case 595: case 610: return 131330;
        case 287: return wider ? 131310 : 0;
        case 490: return wider ? 131320 : 0;
        case 592: return wider ? 131330 : 0;
        default: return 0;
        }
    };
    // The element text with the group's size in place of (V1); rigid cells
    // take it at the end.
    const auto elementLine = [&](const infoCelleFiltro &g, bool wider) {
        QString t = printText(cellText(g, wider));
        const QString size = QStringLiteral(" %1  mm").arg(g.strDimensioni);
        // A text without the mark, also the empty one for an unknown size, still gets the size at
        // its end, so the dimensions are not lost.
        if (rigid || !t.contains(QLatin1String("(V1)")))
            t += size;
        else
            ReplacePlaceholder(QStringLiteral("(V1)"), t, size);
        return t;
    };
    const auto setLabel = [](const infoCelleFiltro &g) {
        // The width must match exactly; other widths give an empty label. The figures 8, 12 and 16
        // are the factors by cell width that the second cartridge count works with.
        switch (g.nBase) {
        case 305: return QStringLiteral("G8");
        case 508: return QStringLiteral("G12");
        case 610: return QStringLiteral("G16");
        default: return QString();
        }
    };

    switch (n) {
    case 1:
    case 2: {
        // With a prefilter, numbers 1 and 2 print groups 2 and 3. With cartridges both numbers
        // print the same line, the total of the whole section, because that branch does not look
        // at the group.
        const infoCelleFiltro &g = m_celle[n + 1];
        if (preShown && g.nNumero >= 1) {
            text = withValues(100000, {printText(preCounts.value(pre))}) + QStringLiteral(" N°")
                + QString::asprintf("%d ", int(g.nNumero)) + QStringLiteral(" ") + g.strDimensioni + QStringLiteral("  mm");
            return;
        }
        if (!cartridges)
            return;
        const int total = NumeroCartucceSet();
        // A total of 0 drops the number but keeps the element's text.
        text = (total != 0 ? QString::asprintf("%d ", total) : QString())
            + printText(element == 45 ? 131300 : element == 440 ? 131290 : 131395);
        return;
    }
    case 4:
    case 5: {
        const infoCelleFiltro &g = m_celle[n - 4];
        if (g.nNumero < 1)
            return;
        if (GetValAccessorio(AccFiltro) == NoFiltro) {
            text = n == 4 ? printText(100890) : QString();
            return;
        }
        text = QString::asprintf("N°%d ", int(g.nNumero)) + elementLine(g, false);
        return;
    }
    case 7:
        if (GetValAccessorio(198) == 537)
            text = printText(100100);
        return;
    case 10:
    case 11: {
        const infoCelleFiltro &g = m_celle[n - 10];
        // Only rigid cells sit in frames with a code; for cartridges the frame lines stay blank.
        if (rigid && g.nNumero >= 1)
            text = withValues(100880, {material, QStringLiteral("N°%1 %2").arg(QString::asprintf("%d ", int(g.nNumero)), frameCode(g))});
        return;
    }
    // These numbers are answered with the blank here so that they do not reach the common switch
    // or the base class through the default branch.
    case 21: case 22: case 23: return;
    case 24: case 25: case 26:
        if (m_celle[n - 24].nNumero >= 1)
            text = count(m_celle[n - 24]);
        return;
    case 27:
        if (m_celle[0].nNumero >= 1)
            text = rigid ? count(m_celle[0]) : QStringLiteral("n° %1").arg(NumeroCartucce());
        return;
    case 28:
    case 29:
        if (rigid && m_celle[n - 27].nNumero >= 1)
            text = count(m_celle[n - 27]);
        return;
    case 779: text = versionText(GetValAccessorio(200), 545, 898, 899); return;
    case 885: {
        if (!m_pOffer || m_pOffer->FILTRIMEDI == 0 || !rigid)
            return;
        // The main part is fixed: 135063 is the text the cell-and-bag filter prints for its class
        // F7, the class numbers 1004 and 1100 give for rigid cells.
        QString t = withValues(135059, {printText(135063)});
        const int preMean = !preShown ? 0 : pre == 588 ? 135060 : pre == 908 ? 135061 : 0;
        if (preMean != 0)
            t += QStringLiteral(" + ") + withValues(135058, {printText(preMean)});
        text = t;
        return;
    }
    case 887:
        if (preShown)
            text = withValues(90869, {printText(10290), printText(preCounts.value(pre))});
        return;
    case 888:
    case 889: {
        const infoCelleFiltro &g = m_celle[n - 888];
        if (g.nNumero <= 0)
            return;
        // Rigid cells and elements 580 and 581 print their text alone. Cartridges get the count in
        // front and the size put in, with the wider set of sizes.
        if (rigid || element == 580 || element == 581)
            text = printText(cellText(g, true));
        else
            text = QString::asprintf("N° %d ", int(g.nNumero)) + elementLine(g, true);
        return;
    }
    case 892:
    case 893: {
        const infoCelleFiltro &g = m_celle[n - 890];
        if (preShown && g.nNumero > 0)
            text = withValues(90866, {QString::asprintf("%d ", int(g.nNumero)), g.strDimensioni + QStringLiteral(" mm")});
        return;
    }
    case 910: {
        const int base = GetValAccessorio(AccTelaioBase);
        if (m_celle[0].nNumero < 1 || base == 549 || base == 3272)
            return;
        if (rigid) {
            text = withValues(99530, {material});
        } else {
            // A cell size without an element text falls back to 99540, so the line is printed for
            // each size.
            const int t = cellText(m_celle[0], false);
            text = printText(t != 0 ? t : 99540);
        }
        return;
    }
    case 1004: case 1005: case 1006: case 1007: {
        const int group = n - 1004;
        if (m_celle[group].nNumero < 1)
            return;
        // The prefilter groups must be tested before the rigid case. A shown prefilter implies
        // rigid cells, so with the order turned round groups 2 and 3 would print "F7".
        if (group >= 2 && preShown)
            text = printText(preLabels.value(pre));
        else if (rigid)
            text = QStringLiteral("F7");
        else if (element == 45 || element == 440)
            text = setLabel(m_celle[group]);
        return;
    }
    case 1012:
        if (m_celle[0].nNumero >= 1) {
            // The same mark carries the frame code for rigid cells and the number of cartridges
            // otherwise; a number of 0 leaves the blank. Number 1013 has no cartridge form, since
            // the count is already that of the whole section.
            if (rigid)
                text = frameCode(m_celle[0]);
            else if (cartridges && NumeroCartucce() != 0)
                text = QString::number(NumeroCartucce());
        }
        return;
    case 1013:
        if (rigid && m_celle[1].nNumero >= 1)
            text = frameCode(m_celle[1]);
        return;
    case 1014:
    case 1015:
        // The condition covers both tests, so cartridges print the dash even when the group has
        // cells.
        text = m_celle[n - 1014].nNumero < 1 || cartridges ? QStringLiteral("-")
                                                           : printText(frameLabels.value(GetValAccessorio(AccMatTelaio)));
        return;
    case 1016:
    case 1017:
        if (rigid && m_celle[n - 1016].nNumero >= 1)
            text = count(m_celle[n - 1016]);
        return;
    case 1100: text = rigid ? QStringLiteral("F7") : cartridges ? setLabel(m_celle[0]) : QString(); return;
    case 1101:
        if (preShown)
            text = printText(preLabels.value(pre));
        return;
    case 102000: {
        if (GetValAccessorio(AccFiltro) == NoFiltro) {
            text = printText(100890);
        } else if (rigid) {
            // As for the absolute filter, the text is shortened by seven characters before the
            // material replaces (V1).
            QString frame = withoutLast(printText(100880), 7);
            ReplacePlaceholder(QStringLiteral("(V1)"), frame, material);
            text = printText(100065) + QStringLiteral(". ") + frame;
        } else if (cartridges) {
            // Element 1012 is what remains after 45 and 440, because the branch is entered for the
            // three cartridge kinds only. An element that is neither rigid nor a cartridge leaves
            // the blank.
            text = withValues(105140, {printText(element == 45 ? 105160 : element == 440 ? 105170 : 105165)});
        }
        return;
    }
    default: CFiltri::GetReportVar(n, text); return;
    }
}

// Roll filter: the roll's line and counts under "FILTROROTATIVO".
void CFiltriRotativi::GetReportVar(int id, QString &text)
{
    text = QStringLiteral(" ");
    int n = id;
    LookupIndex(QStringLiteral("FILTROROTATIVO"), n);
    if (n == -1)
        return;
    // The roll is held in group 0 alone; the lines of this kind read no other group.
    const infoCelleFiltro &g = m_celle[0];
    switch (n) {
    case 1:
        if (g.nNumero >= 1)
            text = withValues(100020, {QStringLiteral("G3"), countAndSize(g)}) + QStringLiteral("  mm");
        return;
    case 21:
        // The count is held back when accessory 8 has the value 20. A section without that
        // accessory prints it.
        if (g.nNumero > 0 && GetValAccessorio(8) != 20)
            text = count(g);
        return;
    // Answered with the blank so that the number is not passed on to the common switch.
    case 30: return;
    case 111: text = printText(131470); return;
    case 779: text = versionText(GetValAccessorio(143), 374, 821, 822); return;
    default: CFiltri::GetReportVar(n, text); return;
    }
}
