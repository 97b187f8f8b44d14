// The mixing box's report values, report texts and offer rows, and the
// price that collects its messages instead of showing them.

#include "sections/mixing/CamereMiscela.h"

#include "core/Language.h"
#include "core/NumberText.h"
#include "core/Options.h"
#include "offer/Offer.h"
#include "platform/MessageBox.h"

namespace {

QString pr(int id) { return PrintLanguage().GetText(id); }
QString ui(int id) { return InterfaceLanguage().GetText(id); }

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
    if (!s)
        return QString();
    auto *sect = const_cast<CBaseSect *>(s);
    if (sect->GetValAccessorio(accNone) == noneValue)
        return pr(168180);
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

} // namespace

void CCamereMiscela::GetReportDescr(int id, QString &text)
{
    if (id > 1000 && id < 2000)
        GetReportAccText(id - 1000, text);
    else
        CBaseSectGrid::GetReportDescr(id, text);
}

void CCamereMiscela::GetDescrizione(QStringList &) {}

void CCamereMiscela::GetReportVar(int id, QString &text)
{
    LinkPartners();
    LookupIndex(QStringLiteral("CAMERAMISCELA"), id);
    if (id == -1)
        return;
    text = QStringLiteral(" ");
    CCamereMiscela *p1 = m_pPartner1.get();
    CCamereMiscela *p2 = m_pPartner2.get();
    const auto dp = [&](bool supply) {
        return pr(100440).replace(QLatin1String("(V1)"), QString::asprintf("%.1f", GetPerditaCarico(supply ? 1 : 0)));
    };
    switch (id) {
    case 3:
        if (GetValAccessorio(21) != 52)
            text = placeText(GetValAccessorio(26));
        return;
    case 11:
        if (GetValAccessorio(21) != 52)
            text = dp(false);
        return;
    case 41:
        if (GetValAccessorio(181) != 483)
            text = dp(true);
        return;
    case 1000: text = pr(167950); return;
    case 1001: text = pr(167970); return;
    case 1002: text = pr(167980); return;
    case 1003: text = m_serranda.misura; return;
    case 1004: text = p1 ? p1->m_serranda.misura : QString(); return;
    case 1005: text = p2 ? p2->m_serranda.misura : QString(); return;
    case 1008: text = QString::number(int(m_serranda.portata)); return;
    case 1009: text = p1 ? QString::number(int(p1->m_serranda.portata)) : QString(); return;
    case 1010: text = p2 ? QString::number(int(p2->m_serranda.portata)) : QString(); return;
    case 1011: text = QString::asprintf("%.2f", m_serranda.GetVelocita()); return;
    case 1012: text = p1 ? QString::asprintf("%.2f", p1->m_serranda.GetVelocita()) : QString(); return;
    case 1013: text = p2 ? QString::asprintf("%.2f", p2->m_serranda.GetVelocita()) : QString(); return;
    case 1014:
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
        text.replace(QLatin1String("(V5)"), grille ? pr(11520) : QString());
        return;
    }
    default:
        CBaseSectGrid::GetReportVar(id, text);
        return;
    }
}

QList<CCamereMiscela::RigaOfferta> CCamereMiscela::OfferRows()
{
    LinkPartners();
    QList<RigaOfferta> rows;
    COffer *u = m_pOffer;
    const QString S = u ? u->GetCurrencySymbol() : QString();
    const auto amount = [&](int line) {
        if (line < 0 || line >= m_aPrezzi.size())
            return QString();
        const Currency c = ScaleCurrency(m_aPrezzi.at(line).prezzo, m_aPrezzi.at(line).qta);
        return c == Currency() ? QString() : FormatCurrencyWithSymbol(S, c);
    };
    bool firstHeading = true;
    const auto heading = [&](int id) {
        rows.append(RigaOfferta{});
        if (firstHeading)
            rows.append(RigaOfferta{});
        firstHeading = false;
        rows.append({pr(id), {}, true});
    };
    const auto velocity = [&](const CBaseSect *s, const QString &label) {
        const int n = std::max(1, int(s->m_serranda.numSerrande));
        rows.append({QStringLiteral("%1 %2 %3 m/s").arg(pr(47740), label, QString::asprintf("%.1f", s->m_serranda.GetVelocita() / n)), {}});
    };
    const auto label = [&](CBaseSect *s, int place, int headingId) {
        const int id = (place == 61 || place == 93) ? 11775
                       : (place == 62 || place == 94) ? 11785
                       : (place == 63 || place == 816 || place == 229) ? 11795 : 0;
        QString t = id ? pr(id) : QString();
        t.replace(QLatin1String("(V1)"), pr(headingId).toLower());
        rows.append({t + QLatin1Char(' ') + s->m_serranda.misura, {}});
        return t;
    };
    if (m_nTipo == 6) {
        const int a26 = GetValAccessorio(26);
        const int placeId = a26 == 61 ? 11770 : a26 == 62 ? 11780 : (a26 == 63 || a26 == 816) ? 11790 : 0;
        const QString place = placeId ? ui(placeId) : QString();
        rows.append({QStringLiteral("%1 N. %2 %3").arg(place).arg(m_serranda.numSerrande).arg(m_serranda.misura), amount(3)});
        velocity(this, place);
        if (GetValAccessorio(24) != 425 && GetValAccessorio(21) != 52)
            rows.append({ui(11560), amount(0)});
        if (GetValAccessorio(22) == 53)
            rows.append({ui(11520) + QLatin1Char(' ') + m_serranda.misura, amount(6)});
        return rows;
    }
    if (m_nTipo == 7) {
        heading(11765);
        const QString l = label(this, GetValAccessorio(26), 11765);
        velocity(this, l);
        rows.append({{}, amount(3)});
        if (GetValAccessorio(24) != 425 && GetValAccessorio(21) != 52)
            rows.append({ui(11560), amount(0)});
        if (CCamereMiscela *p = m_pPartner1.get()) {
            heading(11768);
            const QString lp = label(p, p->GetValAccessorio(41), 11768);
            velocity(p, lp);
            rows.append({{}, amount(4)});
        }
        return rows;
    }
    if (m_nTipo == 8) {
        heading(11766);
        const QString l = label(this, GetValAccessorio(41), 11766);
        velocity(this, l);
        rows.append({{}, amount(3)});
        if (CCamereMiscela *p1 = m_pPartner1.get()) {
            heading(11765);
            rows.append({pr(15010) + QLatin1Char(' ') + p1->m_serranda.misura, {}});
            velocity(p1, pr(15010));
            rows.append({{}, amount(4)});
            if (p1->GetValAccessorio(45) == 307)
                rows.append({ui(11680), {}});
            if (m_aPrezzi.size() > 15 && m_aPrezzi.at(15).prezzo > Currency())
                rows.append({{}, amount(15)});
        }
        if (CCamereMiscela *p2 = m_pPartner2.get()) {
            heading(11768);
            const QString lp = label(p2, p2->GetValAccessorio(41), 11768);
            velocity(p2, lp);
            rows.append({{}, amount(5)});
        }
    }
    return rows;
}

void CCamereMiscela::FillOfferText(QString &text)
{
    for (const RigaOfferta &row : OfferRows())
        text += row.testo + QLatin1Char('\t') + row.importo + QLatin1Char('\n');
}

bool CCamereMiscela::GetPrice(COleCurrency &price, int flags)
{
    // A missing line is reported by the framework's price as a box; here it
    // is collected, so that the unit's price runs on without a stop.
    QStringList collected;
    const qv::MessageBoxHandler previous = qv::setMessageBoxHandler([&collected](const qv::MessageBoxRequest &box) {
        collected.append(box.text.trimmed());
        return qv::messageBoxDefaultAnswer(box.flags);
    });
    const bool ok = CBaseSectGrid::GetPrice(price, flags);
    qv::setMessageBoxHandler(previous);
    m_messaggiPrezzo.append(collected);
    return ok;
}
