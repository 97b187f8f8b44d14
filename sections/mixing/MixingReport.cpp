// The mixing box's report values, report texts and offer rows, and the
// price that collects its messages instead of showing them.

#include "sections/mixing/CamereMiscela.h"
#include "platform/Settings.h"

#include "core/DBCmdBase.h"
#include "core/Language.h"
#include "core/NumberText.h"
#include "core/Options.h"
#include "offer/Offer.h"
#include "offer/OfferDb.h"
#include "platform/MessageBox.h"

namespace {

// Looks a text up in the print language, while ui below does so in the interface language. The
// offer rows mix the two, so swapping one for the other changes the language a row is written in.
QString pr(int id) { return PrintLanguage().GetText(id); }
QString ui(int id) { return InterfaceLanguage().GetText(id); }

// Values 63 and 816 share one text. An unlisted value gives an empty string, and id 3 of
// GetReportVar then returns that instead of its preset blank.
QString placeText(int value)
{
    switch (value) {
    case 61: return pr(91085);
    case 63:
    case 816: return pr(91080);
    case 62: return pr(91086);
    case 1063: return pr(91087);
    default: return QString();
    }
}

// The actuator text of a damper: 168180 without an actuator, else by its value.
QString actuatorText(const CBaseSect *s, int accNone, int noneValue, int accActuator)
{
    // GetReportVar passes the partner pointers on untested, and a box may have no partner, so a
    // null section has to end here with an empty text.
    if (!s)
        return QString();
    auto *sect = const_cast<CBaseSect *>(s);
    // The no-actuator value is tested before the actuator accessory is read, so an actuator value
    // still held beside it is not printed.
    if (sect->GetValAccessorio(accNone) == noneValue)
        return pr(168180);
    // One switch serves the three accessories the callers name. The offer rows show the pattern:
    // 627 and 642 go with accessory 220, 629 and 643 with 221, and 633 and 634 with 223. Values
    // that mean the same share a case.
    switch (sect->GetValAccessorio(accActuator)) {
    case 627: case 629: case 633: return pr(168190);
    case 642: case 643: case 634: return pr(168200);
    case 2033: case 2037: case 2041: return pr(12242);
    case 2034: case 2038: case 2042: return pr(12243);
    case 2035: case 2039: case 2043: return pr(12244);
    case 2036: case 2040: case 2044: return pr(12248);
    default: return QString();
    }
}

// The place text of a partner's damper (accessory 41) in a damper description.
QString partnerPlaceText(int value)
{
    switch (value) {
    case 93: return pr(131480);
    case 94: return pr(131490);
    case 229: return pr(131500);
    default: return QString();
    }
}

// The damper material's name of the report ("MATSERRANDE" 1..6).
int materialTextId(int material, bool second)
{
    // Only material 2 depends on the second flag: report id 1006 prints 16810 for it and id 1007
    // prints 16830. An unknown material gives 0, which the caller takes as nothing to print.
    switch (material) {
    case 2: return second ? 16830 : 16810;
    case 3: return 16810;
    case 4: return 16820;
    case 1: case 5: case 6: return 16830;
    default: return 0;
    }
}

} // namespace

bool CCamereMiscela::LoadReportTemplate(int page, int title)
{
    // The title argument counts only for kinds other than 6 and 7, so a box of kind 8 gets the
    // title or the plain template. The name is set before the framework's loader is called.
    m_strTemplate = m_nTipo == 6   ? QStringLiteral("CamereMiscela1.ogl")
                    : m_nTipo == 7 ? QStringLiteral("CamereMiscela2.ogl")
                    : title        ? QStringLiteral("CamereMiscelaTitolo.ogl")
                                   : QStringLiteral("CamereMiscela.ogl");
    // The compact lines print no page of their mixing boxes.
    const int series = m_pOffer ? m_pOffer->SERIEMAC : 0;
    // The template name and the report grid are both emptied, so nothing of an earlier load stays
    // behind, and the framework's loader is not reached.
    if (series == 8 || series == 9) {
        m_strTemplate.clear();
        m_grigliaReport.clear();
        return false;
    }
    return CBaseSectGrid::LoadReportTemplate(page, title);
}

QString CCamereMiscela::NomeMaterialeSerranda() const
{
    // The name of the unit's damper material: the report text of its row in
    // the damper-material table, trailing blanks cut.
    const int id = m_pOffer ? int(m_pOffer->GetCipValueD(m_pOffer->MATSERRANDE, 2)) : -1;
    // An id of 0 or less, such as the -1 of a box without an offer, gives an empty name; (V1) then
    // simply disappears from a description.
    QString name = id > 0 ? pr(id) : QString();
    while (name.endsWith(QLatin1Char(' ')))
        name.chop(1);
    return name;
}

QString CCamereMiscela::DescrizioneSerranda(const CBaseSect *s, int textId) const
{
    return DescrizioneSerrandaTesto(s, pr(textId));
}

int CCamereMiscela::SerieGriglie() const
{
    // The grille series of the unit comes with the grille price tables; until
    // the unit keeps it the plain grille text is used.
    return -1;
}

// Fills the placeholders in its own copy of the text, for the damper record of whichever section
// is given. A caller with another meaning for (V5) or (V6) must replace them before the call,
// because those still present here become the flow unit.
QString CCamereMiscela::DescrizioneSerrandaTesto(const CBaseSect *s, QString t) const
{
    if (!s)
        return QString();
    const infoSerranda &r = s->m_serranda;
    // The divisor is kept at 1 or more, so a record without dampers does not divide by zero. (V7)
    // prints the stored count, so such a record reads "n°0x".
    const int n = std::max(1, int(r.numSerrande));
    t.replace(QLatin1String("(V1)"), NomeMaterialeSerranda());
    t.replace(QLatin1String("(V2)"), QString::asprintf("L%.0fxH%.0f", r.dimB, r.dimH));
    t.replace(QLatin1String("(V7)"), QString::asprintf("n°%dx", int(r.numSerrande)));
    // A mixing box is described by its sizing flow, another section by the flow of its damper
    // record. Either is given per damper: 12000 m3/h over 2 dampers prints 6000.
    const auto *box = dynamic_cast<const CCamereMiscela *>(s);
    const double flow = (box ? box->m_portataDim : r.portata) / n;
    double value = flow;
    int decimals = 0;
    QString label = QStringLiteral("m3/h");
    const QSqlDatabase common = QSqlDatabase::database(g_dsCommonInfo.connectionName(), false);
    // Without an open common database or an offer the presets stand, and the flow prints in m3/h
    // without decimals.
    if (common.isOpen() && m_pOffer)
        label = qv::ConvertUnits(common, -1, m_pOffer->UMPORTATA, flow, &value, &decimals);
    t.replace(QLatin1String("(V4)"), QString::asprintf("%.*f", qBound(0, decimals, 6), value));
    t.replace(QLatin1String("(V5)"), label);
    t.replace(QLatin1String("(V6)"), label);
    return t;
}

void CCamereMiscela::GetReportDescr(int id, QString &text)
{
    // Ids 1001 to 1999 are an accessory number plus 1000, so 1038 asks for the text of accessory
    // 38. The ends 1000 and 2000 go to the framework.
    if (id > 1000 && id < 2000)
        GetReportAccText(id - 1000, text);
    else
        CBaseSectGrid::GetReportDescr(id, text);
}

void CCamereMiscela::GetDescrizione(QStringList &) {}

// A report variable answered before the box's own table; the box answers none here.
bool CCamereMiscela::HandleReportVar(int, QString &) { return false; }

void CCamereMiscela::GetReportVar(int id, QString &text)
{
    // The links are renewed before the partner pointers are read below. A box may still have none,
    // so each use of p1 and p2 tests the pointer first.
    LinkPartners();
    LookupIndex(QStringLiteral("CAMERAMISCELA"), id);
    // An id of -1 after the lookup leaves the caller's text untouched. From here on the text
    // starts as one blank, which is what a branch prints when its condition fails.
    if (id == -1)
        return;
    text = QStringLiteral(" ");
    if (HandleReportVar(id, text))
        return;
    CCamereMiscela *p1 = m_pPartner1.get();
    CCamereMiscela *p2 = m_pPartner2.get();
    const auto dp = [&](bool supply) {
        return pr(100440).replace(QLatin1String("(V1)"), QString::asprintf("%.1f", GetPerditaCarico(supply ? 1 : 0)));
    };
    switch (id) {
    case 1:
    case 501:
        if (m_nTipo == 7) {
            // The Korvin openings: the last kind that either side holds.
            const int a = OpeningSetting10(0), b = OpeningSetting10(1);
            // With 1 on one side and 3 on the other the loop ends on 3 and prints text 3200044. If
            // neither side holds 1 to 3, t stays 0 and the blank remains.
            int t = 0;
            for (int v = 1; v <= 3; ++v)
                if (a == v || b == v)
                    t = 3200041 + v;
            if (t > 0)
                text = pr(t);
        } else {
            text = pr(3200048 + OpeningSetting10(0));
        }
        return;
    case 3:
        // Value 52 of accessory 21 stands for no damper, as 483 does for accessory 181 and 307 for
        // accessory 45; the damper test of id 65 reads them the same way.
        if (GetValAccessorio(21) != 52)
            text = placeText(GetValAccessorio(26));
        return;
    case 11:
        if (GetValAccessorio(21) != 52)
            text = dp(false);
        return;
    case 41:
        // The second damper's drop, for a box that has a second damper: a
        // box without one would print the first damper's drop twice.
        if (m_mapAccessori.contains(181) && GetValAccessorio(181) != 483)
            text = dp(true);
        return;
    case 2:
    case 502:
        if (m_nTipo == 7 && p1 && p1->GetValAccessorio(181) != 483) {
            // The place goes into (V6) before the common routine runs, which would otherwise write
            // the flow unit there.
            QString t = pr(id == 2 ? 100435 : 100432);
            t.replace(QLatin1String("(V6)"), partnerPlaceText(p1->GetValAccessorio(41)));
            text = DescrizioneSerrandaTesto(p1, t);
        }
        return;
    case 4:
        if (GetValAccessorio(181) != 483)
            text = DescrizioneSerranda(this, 99070);
        return;
    case 5:
        if (p1 && p1->GetValAccessorio(45) == 101) {
            // The recirculation damper's line carries its pressure drop.
            QString t = pr(99080);
            // As with (V6) above, the pressure drop must take (V5) before the common routine fills
            // it with the flow unit.
            t.replace(QLatin1String("(V5)"), QString::asprintf("%.1f", RecirculationDrop()));
            text = DescrizioneSerrandaTesto(p1, t);
        }
        return;
    case 6:
        if (p2 && p2->GetValAccessorio(181) != 483)
            text = DescrizioneSerranda(p2, 99090);
        return;
    case 23:
    case 239:
        if (GetValAccessorio(23) == 55)
            text = id == 23 ? pr(11710) : pr(11710) + QLatin1Char(' ') + m_serranda.misura + QStringLiteral(" mm");
        return;
    case 24:
        if (p1 && p1->GetValAccessorio(39) == 89)
            text = pr(11710);
        return;
    case 25:
    case 259:
        if (GetValAccessorio(39) == 89)
            text = id == 25 ? pr(11710) : pr(11710) + QLatin1Char(' ') + m_serranda.misura + QStringLiteral(" mm");
        return;
    case 26:
    case 269:
        if (p2 && p2->GetValAccessorio(39) == 89)
            text = id == 26 ? pr(11710) : pr(11710) + QLatin1Char(' ') + p2->m_serranda.misura + QStringLiteral(" mm");
        return;
    case 31:
        if (m_nTipo == 7 && p1) {
            const int a = GetValAccessorio(26), b = p1->GetValAccessorio(41);
            // Places 63 and 816 count as one here, so 816 with a partner at 93 prints 91070. A
            // pair that is not listed leaves the blank.
            const bool front = a == 63 || a == 816;
            const int t = (front && b == 93)      ? 91070
                          : (a == 61 && b == 229) ? 91075
                          : (a == 62 && b == 229) ? 91076
                          : (front && b == 94)    ? 91077
                          : (a == 62 && b == 93)  ? 91078
                          : (a == 61 && b == 94)  ? 91079
                                                  : 0;
            if (t)
                text = pr(t);
        }
        return;
    case 50: case 51: case 52: case 53: {
        const bool on = id == 50   ? GetValAccessorio(21) == 492
                        : id == 51 ? (p1 && p1->GetValAccessorio(181) == 493)
                        : id == 52 ? GetValAccessorio(181) == 493
                                   : (p2 && p2->GetValAccessorio(181) == 493);
        if (on)
            text = pr(11505);
        return;
    }
    case 61: case 62: case 63: case 64:
        if (p2)
            p2->GetReportDescr(1000 + (id == 61 ? 36 : id - 62 + 38), text);
        return;
    case 65: {
        bool damper = false;
        if (m_nTipo == 6 || m_nTipo == 7)
            damper = GetValAccessorio(21) != 52 || (m_nTipo == 7 && p1 && p1->GetValAccessorio(181) != 483);
        else if (m_nTipo == 8)
            damper = (p1 && p1->GetValAccessorio(45) != 307) || (p2 && p2->GetValAccessorio(181) != 483);
        if (m_pOffer && m_pOffer->MATSERRANDE == 2 && damper)
            text = pr(131370);
        return;
    }
    case 611:
        if (!p2) {
            if (GetValAccessorio(181) != 483)
                text = DescrizioneSerranda(this, 99070);
        } else if (GetValAccessorio(181) != 483) {
            text = dp(false);
        }
        return;
    case 1006:
    case 1007:
        if (const int t = materialTextId(m_pOffer ? m_pOffer->MATSERRANDE : 0, id == 1007))
            text = pr(t);
        return;
    case 1038: case 1039: case 1125: case 1218: case 1221: case 1251: case 1269:
        if (CCamereMiscela *p = partnerOfKind())
            p->GetReportDescr(id, text);
        return;
    case 1126: case 1223: case 1270:
        if (p1 && p1->GetValAccessorio(45) != 307)
            p1->GetReportDescr(id, text);
        return;
    case 1138: case 1139: case 1140:
        if (CCamereMiscela *p = partnerOfKind())
            p->GetReportDescr(id - 100, text);
        return;
    case 10380:
        // SerieGriglie answers -1 at present, so text 98405 is the one chosen.
        if (GetValAccessorio(38) == 87 && GetValAccessorio(181) != 483)
            text = pr(SerieGriglie() >= 5 ? 98406 : 98405).replace(QLatin1String("(V1)"), m_serranda.misura);
        return;
    case 11250:
        if (GetValAccessorio(181) != 483)
            GetReportDescr(1125, text);
        return;
    case 11380:
        if (CCamereMiscela *p = partnerOfKind(); p && p->GetValAccessorio(38) == 87)
            text = QStringLiteral("1");
        return;
    case 12380:
        if (GetValAccessorio(38) == 87 && GetValAccessorio(181) != 483)
            text = QStringLiteral("1");
        return;
    case 32000:
        text = pr(3200045);
        return;
    case 1000: text = pr(167950); return;
    case 1001: text = pr(167970); return;
    case 1002: text = pr(167980); return;
    case 1003: text = m_serranda.misura; return;
    case 1004: text = p1 ? p1->m_serranda.misura : QString(); return;
    case 1005: text = p2 ? p2->m_serranda.misura : QString(); return;
    // The flow is cut, not rounded: 1999.9 prints as 1999.
    case 1008: text = QString::number(int(m_serranda.portata)); return;
    case 1009: text = p1 ? QString::number(int(p1->m_serranda.portata)) : QString(); return;
    case 1010: text = p2 ? QString::number(int(p2->m_serranda.portata)) : QString(); return;
    case 1011: text = QString::asprintf("%.2f", m_serranda.GetVelocita()); return;
    case 1012: text = p1 ? QString::asprintf("%.2f", p1->m_serranda.GetVelocita()) : QString(); return;
    case 1013: text = p2 ? QString::asprintf("%.2f", p2->m_serranda.GetVelocita()) : QString(); return;
    case 1014:
        // A box of kind 8 keeps its own actuator under the accessories that partners use in the
        // other kinds; its first partner has a third set, 126 and 223.
        text = m_nTipo == 8 ? actuatorText(this, 125, 326, 221) : actuatorText(this, 24, 57, 220);
        return;
    case 1015:
        text = m_nTipo == 8 ? actuatorText(p1, 126, 328, 223) : actuatorText(p1, 125, 326, 221);
        return;
    case 1016: text = actuatorText(p2, 125, 326, 221); return;
    case 1017: text = pr(167960); return;
    case 102000: {
        bool grille = false;
        if (m_nTipo == 6) {
            text = pr(GetValAccessorio(21) == 52 ? 105190 : 105180);
            grille = GetValAccessorio(22) == 53;
        } else if (m_nTipo == 7) {
            text = pr(105200).replace(QLatin1String("(V1)"), GetValAccessorio(21) == 52 ? QString() : pr(105220));
            grille = GetValAccessorio(22) == 53 || (p1 && p1->GetValAccessorio(38) == 87);
        } else if (m_nTipo == 8) {
            text = pr(105210).replace(QLatin1String("(V1)"),
                                      p1 && p1->GetValAccessorio(45) == 101 ? pr(105230) : QString());
            grille = GetValAccessorio(38) == 87 || (p2 && p2->GetValAccessorio(38) == 87);
        }
        // Shared by the three kinds: (V5) becomes the grille text or vanishes. For another kind
        // the text is still the preset blank, and the replacement changes nothing.
        text.replace(QLatin1String("(V5)"), grille ? pr(11520) : QString());
        return;
    }
    default:
        CBaseSectGrid::GetReportVar(id, text);
        return;
    }
}

QString CCamereMiscela::MaterialeRigaOfferta() const
{
    // The offer's material row: the heading of the unit's damper material,
    // in the interface language whatever the offer's.
    const int id = m_pOffer ? int(m_pOffer->GetCipValueD(m_pOffer->MATSERRANDE, 0)) : -1;
    return id > 0 ? ui(id) : QString();
}

// Builds the rows that FillOfferText writes out, in printing order. The amounts are read from the
// lines of m_aPrezzi and from m_secondi, so they are those of the last pricing.
QList<CCamereMiscela::RigaOfferta> CCamereMiscela::OfferRows()
{
    LinkPartners();
    QList<RigaOfferta> rows;
    COffer *u = m_pOffer;
    const QString S = u ? u->GetCurrencySymbol() : QString();
    // An amount of zero becomes an empty string, so a row without a price shows its text alone.
    const auto money = [&](const Currency &c) { return c == Currency() ? QString() : FormatCurrencyWithSymbol(S, c); };
    const priceInfo none;
    // A line number outside m_aPrezzi yields the empty record, so the rows can name lines that the
    // pricing did not fill. The reference may point to the local none and must not outlive this
    // call.
    const auto line = [&](int n) -> const priceInfo & { return n >= 0 && n < m_aPrezzi.size() ? m_aPrezzi.at(n) : none; };
    const auto scaled = [&](int n) { return ScaleCurrency(line(n).prezzo, line(n).qta); };
    const auto amount = [&](int n) { return money(scaled(n)); };
    // This is the price of the line as stored, while amount and second scale theirs by the line's
    // quantity.
    const auto price = [&](int n) { return money(line(n).prezzo); };
    const auto second = [&](int n) { return money(ScaleCurrency(m_secondi.value(n), line(n).qta)); };
    const QString material = MaterialeRigaOfferta();
    const QString blank = QStringLiteral(" ");

    bool firstHeading = true;
    const auto heading = [&](int id) {
        rows.append(RigaOfferta{});
        // The first heading is set off by two empty rows, later ones by one.
        if (firstHeading)
            rows.append(RigaOfferta{});
        firstHeading = false;
        rows.append({pr(id), {}, true});
    };
    const auto velocity = [&](const CBaseSect *s, const QString &label) {
        const int n = std::max(1, int(s->m_serranda.numSerrande));
        rows.append({QStringLiteral("%1 %2 %3 m/s").arg(pr(47740), label, QString::asprintf("%.1f", s->m_serranda.GetVelocita() / n)), {}});
    };
    // Does two things: appends the row with place and size, and returns the place text without the
    // size for the velocity row. Accessories 26 and 41 use different values for a place, so both
    // sets are matched here.
    const auto label = [&](CBaseSect *s, int place, int headingId) {
        const int id = (place == 61 || place == 93) ? 11775
                       : (place == 62 || place == 94) ? 11785
                       : (place == 63 || place == 816 || place == 229) ? 11795 : 0;
        QString t = id ? pr(id) : QString();
        t.replace(QLatin1String("(V1)"), pr(headingId).toLower());
        rows.append({t + QLatin1Char(' ') + s->m_serranda.misura, {}});
        return t;
    };
    // The damper's amount on the material row: its price, or its second
    // amount followed by the row that says the price is in the section.
    const auto damperAmount = [&](CBaseSect *s, int n, int accessory, int value) {
        if (s->GetValAccessorio(accessory) == value) {
            rows.append({material, amount(n)});
        } else {
            rows.append({material, second(n)});
            rows.append({ui(11591), {}});
        }
    };
    const auto manual = [&](CBaseSect *s, int accessory, int value, const QString &text, const QString &sum) {
        // The chosen value still produces a blank row, so the block keeps the same number of rows
        // either way.
        if (s->GetValAccessorio(accessory) == value)
            rows.append({blank, {}});
        else
            rows.append({text, sum});
    };
    // The accessory rows of the box of kinds 6 and 7.
    const auto accessoryRows = [&]() {
        if (GetValAccessorio(21) == 52) {
            rows.append({ui(11680), {}});
        } else {
            manual(this, 24, 425, ui(11560), amount(0));
            switch (GetValAccessorio(220)) {
            case 628: rows.append({blank, {}}); break;
            case 642: rows.append({ui(12246), amount(14)}); break;
            case 627: rows.append({ui(12245), amount(9)}); break;
            default: break;
            }
        }
        if (GetValAccessorio(217) == 621)
            rows.append({ui(12235) + QLatin1Char(' ') + m_serranda.testo11, price(11)});
        if (GetValAccessorio(22) == 53)
            rows.append({ui(11520) + QLatin1Char(' ') + m_serranda.misura, amount(6)});
    };
    // The opening rows of one of the box's damper sections.
    const auto openingRows = [&](CBaseSect *s) {
        if (s->GetValAccessorio(181) == 483)
            rows.append({ui(11680), {}});
        if (s->GetValAccessorio(38) == 87)
            rows.append({ui(11520) + QLatin1Char(' ') + s->m_serranda.misura, amount(s == this ? 6 : 8)});
        switch (s->GetValAccessorio(221)) {
        case 630: rows.append({blank, {}}); break;
        case 643: rows.append({ui(12246), amount(14)}); break;
        case 629: rows.append({ui(12245), amount(9)}); break;
        default: break;
        }
        if (s->GetValAccessorio(218) == 623) {
            const bool own = s == this || s->m_serranda.testo11 == m_serranda.testo11;
            rows.append({ui(12235) + QLatin1Char(' ') + s->m_serranda.testo11, price(own ? 11 : 12)});
        }
    };
    const auto sheetMetal = [&]() {
        if (GetOptionValue(QStringLiteral("STAMPAMQCARPENTERIA")) == 1.0)
            rows.append({QStringLiteral("%1 mq %2").arg(ui(356058), QString::asprintf("%.2f", CalcCarpenteria())), price(7)});
    };

    if (m_nTipo == 6) {
        const int a26 = GetValAccessorio(26);
        const int placeId = a26 == 61 ? 11770 : a26 == 62 ? 11780 : (a26 == 63 || a26 == 816) ? 11790 : 0;
        const QString place = placeId ? ui(placeId) : QString();
        const QString text = QStringLiteral("%1 N. %2 %3").arg(place).arg(m_serranda.numSerrande).arg(m_serranda.misura);
        rows.append({material, {}});
        if (line(3).prezzo > Currency()) {
            if (GetValAccessorio(264) == 960) {
                rows.append({text, amount(3)});
            } else {
                rows.append({text, second(3)});
                rows.append({ui(11591), {}});
            }
        } else {
            rows.append({text, {}});
        }
        velocity(this, place);
        accessoryRows();
    } else if (m_nTipo == 7) {
        heading(11765);
        // The label call is an argument, so it runs first: its place and size row comes before the
        // velocity row.
        velocity(this, label(this, GetValAccessorio(26), 11765));
        damperAmount(this, 3, 264, 960);
        accessoryRows();
        if (CCamereMiscela *p = m_pPartner1.get()) {
            heading(11768);
            velocity(p, label(p, p->GetValAccessorio(41), 11768));
            damperAmount(p, 4, 269, 973);
            manual(p, 125, 327, QStringLiteral("Comando manuale"), amount(0));
            openingRows(p);
        }
        sheetMetal();
    } else if (m_nTipo == 8) {
        CCamereMiscela *p1 = m_pPartner1.get();
        CCamereMiscela *p2 = m_pPartner2.get();
        heading(11766);
        velocity(this, label(this, GetValAccessorio(41), 11766));
        damperAmount(this, 3, 269, 973);
        manual(this, 125, 327, QStringLiteral("Comando manuale"), price(0));
        openingRows(this);
        if (p1) {
            heading(11765);
            rows.append({pr(15010) + QLatin1Char(' ') + p1->m_serranda.misura, {}});
            velocity(p1, pr(15010));
            damperAmount(p1, 4, 270, 975);
            manual(p1, 126, 329, pr(11560), price(0));
            if (p1->GetValAccessorio(45) == 307)
                rows.append({pr(11680), {}});
            const int a223 = p1->GetValAccessorio(223);
            if (a223 == 633 || a223 == 634)
                rows.append({pr(line(15).idDescrDistinta), price(15)});
        }
        if (p2) {
            heading(11768);
            velocity(p2, label(p2, p2->GetValAccessorio(41), 11768));
            damperAmount(p2, 5, 269, 973);
            manual(p2, 125, 327, QStringLiteral("Comando manuale"), price(0));
            switch (p2->GetValAccessorio(221)) {
            case 630: rows.append({blank, {}}); break;
            case 643: rows.append({ui(12246), price(15)}); break;
            case 629: rows.append({ui(12245), price(15)}); break;
            default: break;
            }
            openingRows(p2);
        }
        rows.append({blank, {}});
        if (line(1).prezzo > Currency())
            rows.append({QStringLiteral("Totale giunti antivibranti"), amount(1)});
        // One grille line with a price is enough for the row. The sum takes both lines scaled by
        // their own quantities, and an empty one adds nothing.
        if (line(6).prezzo > Currency() || line(8).prezzo > Currency())
            rows.append({QStringLiteral("Totale griglie"), money(scaled(6) + scaled(8))});
        sheetMetal();
    }
    return rows;
}

void CCamereMiscela::FillOfferText(QString &text)
{
    // Text and amount are parted by a tab and each row ends with a line feed. The heading mark of
    // a row is not carried over.
    for (const RigaOfferta &row : OfferRows())
        text += row.testo + QLatin1Char('\t') + row.importo + QLatin1Char('\n');
    // Last, the framework's price-text rows of the section.
    FillPriceText(text, 0);
}

bool CCamereMiscela::GetPrice(COleCurrency &price, int flags)
{
    // The damper cost workbook, before the box is priced: its question and
    // its messages go to the user, not to the price's collected messages.
    if (qv::GetProfileInt(QStringLiteral("Options"), QStringLiteral("COSTISERR"), 0) == 100)
        CalcCostiSerrande();
    // A missing line is reported by the framework's price as a box; here it
    // is collected, so that the unit's price runs on without a stop.
    QStringList collected;
    // The handler holds a reference to the local list, so the previous one has to be back in place
    // before this method returns. Each message is answered with the default of its flags, and the
    // pricing goes on without the user.
    const qv::MessageBoxHandler previous = qv::setMessageBoxHandler([&collected](const qv::MessageBoxRequest &box) {
        collected.append(box.text.trimmed());
        return qv::messageBoxDefaultAnswer(box.flags);
    });
    const bool ok = CBaseSectGrid::GetPrice(price, flags);
    qv::setMessageBoxHandler(previous);
    // The messages are added to those already in m_messaggiPrezzo; nothing is cleared here.
    m_messaggiPrezzo.append(collected);
    return ok;
}
