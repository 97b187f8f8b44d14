// The mixing box's named production variables: the dampers of the box and of
// its partners, their area classes, the partners' accessories and the rain
// hood. Every other name goes to the section framework.

#include "sections/mixing/CamereMiscela.h"

#include "core/Options.h"
#include "offer/Offer.h"

#include <cmath>

namespace {

// The hood stands at 65 degrees.
constexpr double kHoodAngle = 65.0 * 3.1415926535897 / 180.0;

double firstOf(const QList<double> &list) { return list.isEmpty() ? 0.0 : list.first(); }

double areaOf(const infoSerranda &r) { return r.dimB * r.dimH / 1000000.0; }

// Work-time class of a damper area: up to 1 m2, up to 2 m2, larger.
int timeClass(double area) { return area <= 1.0 ? 1 : area <= 2.0 ? 2 : 3; }

// Price class of a damper area.
int priceClass(double area) { return area <= 0.5 ? 11 : area <= 1.0 ? 12 : 13; }

// The hood's working length for a hood height.
double hoodLength(double h) { return std::round(std::sqrt(std::pow(h / std::sin(kHoodAngle), 2) - h * h)) + 29.0; }

double hoodSideArea(double h, double sizeHeight)
{
    return 1000.0 * ((sizeHeight + 50.0) * 25.0 + 29.0 * h + 0.5 * h * (hoodLength(h) - 29.0) +
                     28.5 * (h / std::sin(kHoodAngle) - 59.0)) /
           1000000.0;
}

} // namespace

double CCamereMiscela::GetParametro(const QString &name)
{
    const QString key = name.toUpper();
    const auto is = [&key](const char *n) { return key == QLatin1String(n); };
    CCamereMiscela *p1 = m_pPartner1.get();
    CCamereMiscela *p2 = m_pPartner2.get();
    const int kind = m_nTipo;
    const infoSerranda &own = m_serranda;
    // The accessory number written after a three-letter prefix.
    const auto accessoryOf = [&key](int from) { return key.mid(from).toInt(); };

    if (is("ISFRESHAIR"))
        return kind == 6 && !m_pOwner && p1 ? 1.0 : 0.0;
    if (key.startsWith(QLatin1String("ACE"))) {
        if (kind == 7 && p1)
            return p1->GetValAccessorio(accessoryOf(3));
        return p2 ? p2->GetValAccessorio(accessoryOf(3)) : -1.0;
    }
    if (is("POSYSERR1"))
        return p2 ? firstOf(p2->m_serranda.posY) : -1.0;
    if (is("DIMYSERR1"))
        return p2 ? firstOf(p2->m_serranda.dimY) : -1.0;
    if (is("CONLAMIERA1"))
        return p2 ? p2->m_serranda.conLamiera : -1.0;
    if (is("POSYSERRRIC")) {
        if (!p1 || (kind != 7 && kind != 8))
            return -1.0;
        double y = firstOf(p1->m_serranda.posY);
        if (kind == 8 && m_pOffer && m_pOffer->Verticale)
            y += GetOptionValue(QStringLiteral("LENFLANGIA"));
        return y;
    }
    if (is("POSXSERRRIC"))
        return (kind == 7 || kind == 8) && p1 ? firstOf(p1->m_serranda.posX) : -1.0;
    if (is("DIMYSERRRIC"))
        return (kind == 7 || kind == 8) && p1 ? firstOf(p1->m_serranda.dimY) : -1.0;
    if (is("CONLAMIERARIC"))
        return kind == 7 && p1 ? p1->m_serranda.conLamiera : -1.0;
    if (key.startsWith(QLatin1String("ACR")))
        return kind == 8 && p1 ? p1->GetValAccessorio(accessoryOf(3)) : -1.0;
    // No hole for the damper is cut by these rules: the answer is fixed.
    if (is("CONDFOROSERRANDA") || is("CONDFOROSERRANDAB"))
        return 0.0;
    if (is("CONDTEMPI1"))
        return timeClass(areaOf(own));
    if (is("CONDTEMPI3")) {
        const CCamereMiscela *p = kind == 8 && p2 ? p2 : p1;
        return p ? timeClass(areaOf(p->m_serranda)) : 0.0;
    }
    if (is("AREASERR3")) {
        const CCamereMiscela *p = kind == 7 ? p1 : kind == 8 ? p2 : nullptr;
        if (p)
            return areaOf(p->m_serranda);
    }
    if (is("HSERRLEN")) {
        if (p1 && p1->GetValAccessorio(41) == 93)
            return p1->m_serranda.dimH;
        if (GetValAccessorio(41) == 93 || GetValAccessorio(41) == 94)
            return own.dimH;
        return p1 ? p1->m_serranda.dimH : 0.0;
    }
    if (is("HSERR1"))
        return p2 ? p2->m_serranda.dimH : 0.0;
    if (is("BSERR1"))
        return p2 ? p2->m_serranda.dimB : 0.0;
    if (is("NSERR1"))
        return p2 ? p2->m_serranda.numSerrande : (kind == 7 && p1 ? p1->m_serranda.numSerrande : 0.0);
    if (is("HSERRRIC"))
        return p1 ? p1->m_serranda.dimH : 0.0;
    if (is("HSERRRICVERT")) {
        if (!p1 || !p2)
            return 0.0;
        double h = p1->m_serranda.dimH;
        if (GetValAccessorio(41) == 94)
            h = std::max(h, own.dimH);
        if (p2->GetValAccessorio(41) == 94)
            h = std::max(h, p2->m_serranda.dimH);
        return h;
    }
    if (is("BSERRRIC"))
        return p1 ? p1->m_serranda.dimB : 0.0;
    if (is("NSERRRIC"))
        return p1 ? p1->m_serranda.numSerrande : 0.0;
    if (is("ACCPOSSERR1"))
        return p2 ? p2->GetValAccessorio(41) : -1.0;
    if (name.contains(QLatin1String("ACCR")))
        return p1 ? p1->GetParametro(QStringLiteral("ACC") + name.mid(4)) : -1.0;
    if (name.contains(QLatin1String("ACCE")))
        return p2 ? p2->GetParametro(QStringLiteral("ACC") + name.mid(4)) : -1.0;
    if (is("SERRSUPNOPROF1") || is("SERRSUPNOPROFRIC"))
        return 0.0;

    // Area classes of the dampers.
    if (is("POSMQSERR"))
        return priceClass(areaOf(own));
    if (is("POSMQSERR2"))
        return priceClass(p1 ? areaOf(p1->m_serranda) : 0.0);
    if (is("POSMQSERRIC"))
        return priceClass(areaOf(own));
    if (is("POSMQSEREST"))
        return priceClass(p2 ? areaOf(p2->m_serranda) : 0.0);
    if (is("MQSERR") || is("MQSERR2RIC"))
        return areaOf(own) <= 0.36 ? 1.0 : 0.0;
    if (is("MQSERR2"))
        return (p1 ? areaOf(p1->m_serranda) : 0.0) <= 0.36 ? 1.0 : 0.0;
    if (is("MQSER3EST"))
        return (p2 ? areaOf(p2->m_serranda) : 0.0) <= 0.36 ? 1.0 : 0.0;

    // Joints and partitions.
    if (is("LENGIUNTOEST"))
        return GetLenGiunto(0);
    if (is("QTAPARCAMERA")) {
        const double width = p1 ? p1->m_serranda.dimB : 0.0;
        return width - 2.0 * CBaseSectGrid::GetParametro(QStringLiteral("PIEGA")) + 37.0 > 4000.0 ? 2.0 : 1.0;
    }
    if (is("LENFLANGIA"))
        return GetOptionValue(QStringLiteral("LENFLANGIA"));

    // The rain hood on the box's damper, and on the partner's (EX).
    const infoSerranda none;
    const infoSerranda &ex = p2 ? p2->m_serranda : (kind == 7 && p1 ? p1->m_serranda : none);
    if (is("ANGOLOCUFFIA") || is("ANGOLOCUFFIAEX"))
        return kHoodAngle;
    if (is("HCUFFIA"))
        return own.dimH - 2.0;
    if (is("HCUFFIAEX"))
        return ex.dimH - 2.0;
    if (is("LCUFFIA"))
        return hoodLength(own.dimH - 2.0);
    if (is("LCUFFIAEX"))
        return hoodLength(ex.dimH - 2.0);
    if (is("LCUFFIAOBLIQUO"))
        return (own.dimH - 2.0) / std::sin(kHoodAngle) - 59.0;
    if (is("LCUFFIAOBLIQUOEX"))
        return (ex.dimH - 2.0) / std::sin(kHoodAngle) - 59.0;
    if (is("BCUFFIA"))
        return own.dimB;
    if (is("BCUFFIAEX"))
        return ex.dimB;
    if (is("AREALATCUFFIA"))
        return hoodSideArea(own.dimH - 2.0, own.dimH);
    if (is("AREALATCUFFIAEX"))
        return hoodSideArea(ex.dimH - 2.0, ex.dimH);
    return CBaseSectGrid::GetParametro(name);
}
