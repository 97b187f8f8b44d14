// The mixing box's named production variables: the dampers of the box and of
// its partners, their area classes, the partners' accessories and the rain
// hood. Every other name goes to the section framework.

#include "sections/mixing/CamereMiscela.h"

#include "core/Options.h"
#include "offer/Offer.h"
#include "sections/filters/Filtri.h"

#include <cmath>

namespace {

// The hood stands at 65 degrees.
constexpr double kHoodAngle = 65.0 * 3.1415926535897 / 180.0;

// An empty list reads as 0, so a damper without recorded positions answers 0 and not the -1 used
// for a missing partner.
double firstOf(const QList<double> &list) { return list.isEmpty() ? 0.0 : list.first(); }

// Millimetres in, square metres out: 1000 by 500 gives 0.5, which priceClass still puts in class
// 11 because its limits are inclusive.
double areaOf(const infoSerranda &r) { return r.dimB * r.dimH / 1000000.0; }

// Work-time class of a damper area: up to 1 m2, up to 2 m2, larger.
int timeClass(double area) { return area <= 1.0 ? 1 : area <= 2.0 ? 2 : 3; }

// Price class of a damper area.
int priceClass(double area) { return area <= 0.5 ? 11 : area <= 1.0 ? 12 : 13; }

// The hood's working length for a hood height.
double hoodLength(double h) { return std::round(std::sqrt(std::pow(h / std::sin(kHoodAngle), 2) - h * h)) + 29.0; }

// Adds up the cheek's pieces: a strip 25 wide over the height plus 50, a strip 29 wide over h, the
// triangle under the slope, and a lip 28.5 wide along the slope less 59. The 29 is taken off
// hoodLength again because that strip is already counted.
double hoodSideArea(double h, double sizeHeight)
{
    return 1000.0 * ((sizeHeight + 50.0) * 25.0 + 29.0 * h + 0.5 * h * (hoodLength(h) - 29.0) +
                     28.5 * (h / std::sin(kHoodAngle) - 59.0)) /
           1000000.0;
}

} // namespace

// Tests the names one after another and returns at the first match, so the order matters where a
// test is on a prefix or on contained text. Either partner can be null and is checked before use;
// the answer for a missing one is -1 for some names and 0 for others, and the rules that read it
// rely on that difference being kept.
double CCamereMiscela::GetParametro(const QString &name)
{
    // The exact names are matched in upper case, so their spelling may vary in case. The name as
    // given is what reaches the framework at the end.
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
    // The digits after the prefix are the accessory number: ACE181 asks for accessory 181. Kind 7
    // asks its first partner when it has one; otherwise the second partner answers. Text that is
    // not a number reads as accessory 0.
    if (key.startsWith(QLatin1String("ACE"))) {
        if (kind == 7 && p1)
            return p1->GetValAccessorio(accessoryOf(3));
        return p2 ? p2->GetValAccessorio(accessoryOf(3)) : -1.0;
    }
    if (is("POSYSERRESP")) {
        double y = firstOf(own.posY);
        // In an upright unit a position above the supply's net height is counted again from the
        // next level: 2500 with a net height of 1500 and a profile extra of 50 becomes 950. A
        // position equal to the net height stays as it is.
        if (kind == 8 && m_pOffer && m_pOffer->Verticale && y > supplyNetHeight() && GetMonoblocco() != 0)
            y = y - supplyNetHeight() - m_pOffer->GetProfileExtraHeight();
        return y;
    }
    if (is("POSYSERR1"))
        return p2 ? firstOf(p2->m_serranda.posY) : -1.0;
    if (is("DIMYSERR1"))
        return p2 ? firstOf(p2->m_serranda.dimY) : -1.0;
    if (is("CONLAMIERA1"))
        return p2 ? p2->m_serranda.conLamiera : -1.0;
    // Only kinds 7 and 8 answer from the first partner here. An upright kind 8 also shifts the
    // position by the flange length from the options.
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
    // Kind 8 prefers its second partner and falls back on the first. With no partner the answer is
    // 0, which lies below the classes 1 to 3 that timeClass gives.
    if (is("CONDTEMPI3")) {
        const CCamereMiscela *p = kind == 8 && p2 ? p2 : p1;
        return p ? timeClass(areaOf(p->m_serranda)) : 0.0;
    }
    // Without a matching partner this does not return: the name runs on through the remaining
    // tests to the framework's own answer.
    if (is("AREASERR3")) {
        const CCamereMiscela *p = kind == 7 ? p1 : kind == 8 ? p2 : nullptr;
        if (p)
            return areaOf(p->m_serranda);
    }
    // The order sets the priority: a first partner whose accessory 41 is 93 comes before the box's
    // own damper, even if the box has 93 or 94 itself. The last return covers the case where
    // neither applies.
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
    // The second partner's count comes first; only kind 7 falls back on the first partner.
    if (is("NSERR1"))
        return p2 ? p2->m_serranda.numSerrande : (kind == 7 && p1 ? p1->m_serranda.numSerrande : 0.0);
    if (is("HSERRRIC"))
        return p1 ? p1->m_serranda.dimH : 0.0;
    // The first partner's damper counts in every case, the other two only with accessory 41 at 94.
    // With heights 400, 600 and 500, and 94 on the second partner alone, the result is 500.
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
    // Hands the question to the partner under the plain name: ACCR181 becomes ACC181, asked of the
    // first partner. The ACCE names below do the same with the second.
    if (name.contains(QLatin1String("ACCR")))
        return p1 ? p1->GetParametro(QStringLiteral("ACC") + name.mid(4)) : -1.0;
    if (name.contains(QLatin1String("ACCE")))
        return p2 ? p2->GetParametro(QStringLiteral("ACC") + name.mid(4)) : -1.0;
    if (is("SERRSUPNOPROF1") || is("SERRSUPNOPROFRIC"))
        return 0.0;
    if (is("HGIUNTO1"))
        return p2 ? jointHeight(*p2) : 0.0;
    if (is("HGIUNTO"))
        return jointHeight(*this);
    if (is("ISNEXTFILTROPIEG"))
        return nextFilterDepth();

    // Inspection and passage tests.
    const double netHere = m_pOffer ? m_pOffer->GetNetBaseAt(m_nPosizione) : 0.0;
    // The widths are compared for exact equality: the damper has to span the whole net base at the
    // box's place, and a narrower one answers 0.
    if (is("SERRSUPPROF1"))
        return kind == 6 && GetValAccessorio(26) == 61 && own.dimB == netHere ? 1.0 : 0.0;
    if (is("SERRSUPPROFRIC"))
        return kind == 7 && p1 && p1->GetValAccessorio(41) == 93 && p1->m_serranda.dimB == netHere ? 1.0 : 0.0;
    // The two names are opposites: under a condition that holds, TESTLEN1 answers 1 with an
    // inspection and TESTLEN2 answers 1 without one. When no condition holds, both answer 0.
    if (is("TESTLEN1") || is("TESTLEN2")) {
        // The inspection test is asked once for each condition that holds.
        const bool wanted = is("TESTLEN1");
        // Each condition asks for a different kind, so at most one can hold. The partner pointers
        // are tested before they are read.
        const bool conditions[] = {
            kind == 6 && GetValAccessorio(26) == 61,
            kind == 7 && p1 && p1->GetValAccessorio(41) == 93,
            kind == 8 && !(m_pOffer && m_pOffer->Verticale) && p2 && p2->GetValAccessorio(41) == 93,
        };
        for (bool holds : conditions)
            if (holds && IsIspezione(1) == wanted)
                return 1.0;
        return 0.0;
    }
    // Tells whether the filter depth plus 72 exceeds what the damper leaves of 550. With a depth
    // of 300, a damper 200 high gives 372 > 350 and answers 1; one 150 high gives 372 > 400 and
    // answers 0.
    if (is("TESTLEN3")) {
        const double d = nextFilterDepth();
        // Written as a negation so that a depth that is not a number also ends here, along with
        // the 0 that stands for no filter.
        if (!(d > 0))
            return 0.0;
        if (kind == 6 && GetValAccessorio(26) == 61 && own.dimB == netHere)
            return d + 72.0 > 550.0 - own.dimH ? 1.0 : 0.0;
        if (kind == 7 && p1 && p1->GetValAccessorio(41) == 93 && p1->m_serranda.dimB == netHere)
            return d + 72.0 > 550.0 - p1->m_serranda.dimH ? 1.0 : 0.0;
        return 0.0;
    }
    // Works out the length for the second partner's damper on a kind 8 box. Without an inspection
    // it is the damper height plus 50 where the supply is wider than the damper, or plus the
    // profile extra where it is not.
    if (is("GETHSERRLEN1")) {
        if (kind != 8 || !p2)
            return 0.0;
        const double h = p2->m_serranda.dimH;
        const double e = m_pOffer ? m_pOffer->GetProfileExtraHeight() : 0.0;
        const bool wider = supplyNetWidth() > p2->m_serranda.dimB;
        const double hPlus = wider ? h + 50.0 : h;
        const double plain = wider ? h + 50.0 : h + e;
        const double door1 = m_pOffer ? m_pOffer->m_lenPorta1 : 0.0;
        const double door2 = m_pOffer ? m_pOffer->m_lenPorta2 : 0.0;
        if (!IsIspezione(1))
            return plain;
        CBaseSect *next = nextSection(false);
        if (next && next->GetTipo() == 10) {
            if (h > 710.0)
                return plain;
            // Takes the larger of door 1 and the damper, and keeps it only if door 2 is larger
            // still. With hPlus 550, door 1 at 600 and an extra of 40, a door 2 of 650 gives 660,
            // while a door 2 of 600 gives 550 + 60 = 610.
            const double y = door1 > hPlus ? door1 : hPlus;
            return door2 > y ? y + e + 20.0 : hPlus + e + 20.0;
        }
        return std::max(door1, hPlus);
    }

    // Area classes of the dampers.
    if (is("POSMQSERR"))
        return priceClass(areaOf(own));
    // A missing partner counts as area 0 and so falls into the smallest class, 11; the answer is
    // never empty.
    if (is("POSMQSERR2"))
        return priceClass(p1 ? areaOf(p1->m_serranda) : 0.0);
    // The return member of the family takes no damper area.
    if (is("POSMQSERRIC"))
        return priceClass(0.0);
    if (is("POSMQSEREST"))
        return priceClass(p2 ? areaOf(p2->m_serranda) : 0.0);
    // The limit is inclusive: a damper of 600 by 600 has exactly 0.36 and answers 1.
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
        // The qualified call goes straight to the framework and bypasses the names handled here. A
        // width of 4100 with a fold of 40 gives 4100 - 80 + 37 = 4057, over 4000, and so 2.
        return width - 2.0 * CBaseSectGrid::GetParametro(QStringLiteral("PIEGA")) + 37.0 > 4000.0 ? 2.0 : 1.0;
    }
    if (is("LENFLANGIA"))
        return GetOptionValue(QStringLiteral("LENFLANGIA"));
    if (is("HSERRRICTOT")) {
        const double h = p1 ? p1->m_serranda.dimH : 0.0;
        // Each part is cut to a whole number before they are joined; subtracting the negative adds
        // two flange lengths. A height of 500.7 and a flange of 30.4 give 500 + 60 = 560, where a
        // plain sum would be 561.5.
        return std::trunc(h) - std::trunc(-2.0 * GetOptionValue(QStringLiteral("LENFLANGIA")));
    }
    // The space is asked for only in an upright unit or on a box marked -2.
    if (is("INGOMBROSERRANDE")) {
        if (!(m_pOffer && (m_pOffer->Verticale || m_nAccoppiamento == -2)))
            return 0.0;
        const double box = m_pOffer->m_cassaSerranda;
        const double joint = GetLenGiunto(0);
        const auto room = [box, joint](CCamereMiscela &s) {
            return (s.GetValAccessorio(181) == 482 ? box : 0.0) + (s.GetValAccessorio(39) == 89 ? joint : 0.0);
        };
        // The larger need wins, not the sum. Both dampers are measured with this box's joint
        // length.
        return std::max(room(*this), p2 ? room(*p2) : 0.0);
    }
    if (is("NRPARATIE")) {
        if (kind != 8 || !m_pOffer)
            return 0.0;
        // An upright unit measures the partition along the box's length, the others by the section
        // height. Going over either panel limit, in height or in base, calls for two partitions; a
        // size equal to the limit still takes one.
        const double height = m_pOffer->Verticale ? uprightPartitionHeight() : m_pOffer->GetAltezzaSect(m_nPosizione);
        return height > m_pOffer->m_maxHPannello || m_pOffer->GetBaseSect(m_nPosizione) > m_pOffer->m_maxLenPannello
                   ? 2.0
                   : 1.0;
    }
    if (is("HPARATIACAM3")) {
        if (kind != 8 || !m_pOffer)
            return 0.0;
        return m_pOffer->Verticale ? uprightPartitionHeight() : m_pOffer->GetAltezzaSect(99);
    }
    // An upright unit takes the whole remainder beside the damper, the others half of it, which
    // centres the damper. With ALT 1000, a damper of 398 and PG 30, the result is 600 / 2 - 30 -
    // 20 = 250.
    if (is("YFORICAMERA")) {
        const double hr = p1 ? p1->m_serranda.dimH : 0.0;
        const double pg = CBaseSectGrid::GetParametro(QStringLiteral("PG"));
        if (m_pOffer && m_pOffer->Verticale)
            return (CBaseSectGrid::GetParametro(QStringLiteral("LEN")) - 2.0
                    + 2.0 * CBaseSectGrid::GetParametro(QStringLiteral("PROF"))
                    - 2.0 * CBaseSectGrid::GetParametro(QStringLiteral("PANN")) - hr)
                   - pg - 20.0;
        return (CBaseSectGrid::GetParametro(QStringLiteral("ALT")) - 2.0 - hr) / 2.0 - pg - 20.0;
    }

    // The rain hood on the box's damper, and on the partner's (EX).
    const infoSerranda none;
    // The EX names read the second partner's damper, or for kind 7 the first partner's when there
    // is no second. Any other box reads the default record, so these names need no null checks
    // below.
    const infoSerranda &ex = p2 ? p2->m_serranda : (kind == 7 && p1 ? p1->m_serranda : none);
    if (is("ANGOLOCUFFIA") || is("ANGOLOCUFFIAEX"))
        return kHoodAngle;
    // The hood is 2 lower than the damper. The side view of the drawing adds 52 to this value,
    // which makes its wall frame the damper height plus 50.
    if (is("HCUFFIA"))
        return own.dimH - 2.0;
    if (is("HCUFFIAEX"))
        return ex.dimH - 2.0;
    // For a damper 500 high the hood height is 498, its horizontal reach rounds to 232, and the 29
    // added gives 261.
    if (is("LCUFFIA"))
        return hoodLength(own.dimH - 2.0);
    if (is("LCUFFIAEX"))
        return hoodLength(ex.dimH - 2.0);
    // The slope less 29.5 at either end, the same two end pieces that the side view draws: a hood
    // height of 498 has a slope of about 549.5, which leaves 490.5.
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

    // Commercial quantities of the part whose formulas run.
    if (is("NSERR_COMM") || is("LSERR_COMM") || is("HSERR_COMM") || is("NPALE_SERR_COMM") ||
        is("SERR_COMM_MANUALE") || is("AREA_SERR_COMM") || is("SERR_INTERNA_COMM") || is("LGIUNTO_COMM") ||
        is("HGIUNTO_COMM"))
        return commercialQuantity(key);
    // One function counts both parts; the flag is true for joints and false for grilles.
    if (is("NGIUNTO_COMM") || is("NGRIGLIA_COMM"))
        return partCount(key == QLatin1String("NGIUNTO_COMM"));
    return CBaseSectGrid::GetParametro(name);
}

// ---- helpers of the named variables ---------------------------------------------

double CCamereMiscela::supplyNetHeight() const { return m_pOffer ? m_pOffer->GetNetAltezzaAt(99) : 0.0; }

double CCamereMiscela::supplyNetWidth() const { return m_pOffer ? m_pOffer->GetNetBaseAt(99) : 0.0; }

double CCamereMiscela::jointHeight(CCamereMiscela &s)
{
    // A framed damper's joint would go through the drawing-item hook; the
    // box keeps no framed dampers, so the joint is as high as the damper.
    return s.m_serranda.dimH;
}

// Answers 0 without a unit, without a following section, or when that section is no filter.
// TESTLEN3 takes the 0 as nothing to check.
double CCamereMiscela::nextFilterDepth() const
{
    qv::UnitAccess *u = Unit();
    CBaseSect *next = u ? u->FindSezioneAfter(m_nPosizione, 1) : nullptr;
    auto *filter = next && next->GetTipo() == 10 ? dynamic_cast<CFiltri *>(next) : nullptr;
    return filter ? filter->GetProfonditaCella() : 0.0;
}

// In an upright unit the partition runs along the box's length, so the height is built from that
// length, taken from the drawing's own value in CAD mode and from the whole-number length
// otherwise.
double CCamereMiscela::uprightPartitionHeight()
{
    qv::UnitAccess *u = Unit();
    const bool cad = u && u->IsCadMode();
    const double length = cad ? m_dLunghezzaCad : double(m_nLunghezza);
    return length + 2.0 * profileOffset() - panelThickness2x();
}

// An index outside the part list gives -1, which matches none of the codes tested by the callers,
// so no rule for a single part applies.
int CCamereMiscela::currentPartCode() const
{
    if (m_nLamieraCorrente < 0 || m_nLamieraCorrente >= m_aLamiere.size())
        return -1;
    return m_aLamiere.at(m_nLamieraCorrente).valori51[0];
}

// Later steps override earlier ones: first the framework's value, then the rules of the box's own
// damper, then the partner's value when the current part belongs to a partner, and last the joint
// sizes. Moving a step changes which answer survives.
double CCamereMiscela::commercialQuantity(const QString &key)
{
    const auto is = [&key](const char *n) { return key == QLatin1String(n); };
    const int c = currentPartCode();
    const int kind = m_nTipo;
    double r = CBaseSectGrid::GetParametro(key);
    // Kind 7 has to check the part code as well, since its parts are split between its own damper
    // (30000) and its partner's.
    if (is("NSERR_COMM")) {
        if ((kind == 6 && GetValAccessorio(21) == 52) || (kind == 8 && GetValAccessorio(181) == 483)
            || (kind == 7 && GetValAccessorio(21) == 52 && c == 30000))
            r = 0.0;
    }
    // This clears the value for any name, so it has to stay ahead of the manual test, which sets a
    // fresh 1 or 0 for kind 28.
    if (kind == 28 && GetValAccessorio(45) == 307)
        r = 0.0;
    if (is("SERR_COMM_MANUALE")) {
        r = ((kind == 6 && GetValAccessorio(24) == 57) || (kind == 8 && GetValAccessorio(125) == 326)
             || (kind == 7 && c == 30000 && GetValAccessorio(24) == 57) || (kind == 28 && GetValAccessorio(126) == 328))
                ? 1.0
                : 0.0;
    }
    if (is("SERR_INTERNA_COMM")) {
        r = ((kind == 6 && GetValAccessorio(21) == 492) || (kind == 8 && GetValAccessorio(181) == 493)
             || (kind == 7 && c == 30000 && GetValAccessorio(21) == 492))
                ? 1.0
                : 0.0;
    }
    CCamereMiscela *p1 = m_pPartner1.get();
    CCamereMiscela *p2 = m_pPartner2.get();
    // Part codes ending in 1 belong to the first partner, so its answer replaces the one worked
    // out above. The partner runs the same function by its own kind and current part, and the
    // tests that follow correct it by the accessories this box knows to apply.
    if ((c == 30001 || c == 35001 || c == 36001) && (kind == 7 || kind == 8) && p1) {
        r = p1->GetParametro(key);
        if (is("NSERR_COMM") && ((kind == 8 && p1->GetValAccessorio(45) == 307)
                                 || (kind == 7 && p1->GetValAccessorio(181) == 483)))
            r = 0.0;
        if (is("SERR_COMM_MANUALE"))
            r = (kind == 8 ? p1->GetValAccessorio(126) == 328 : p1->GetValAccessorio(125) == 326) ? 1.0 : 0.0;
        if (is("SERR_INTERNA_COMM") && kind == 7)
            r = p1->GetValAccessorio(181) == 493 ? 1.0 : 0.0;
    }
    // The same for the second partner, which only kind 8 uses; its codes end in 2.
    if ((c == 30002 || c == 35002 || c == 36002) && kind == 8 && p2) {
        r = p2->GetParametro(key);
        if (is("NSERR_COMM") && p2->GetValAccessorio(181) == 483)
            r = 0.0;
        if (is("SERR_COMM_MANUALE"))
            r = p2->GetValAccessorio(125) == 326 ? 1.0 : 0.0;
        if (is("SERR_INTERNA_COMM"))
            r = p2->GetValAccessorio(181) == 493 ? 1.0 : 0.0;
    }
    if (is("LGIUNTO_COMM") || is("HGIUNTO_COMM")) {
        // The joint hook may change the size it is handed.
        const bool width = is("LGIUNTO_COMM");
        double y = 0.0;
        // The size is cut to whole units before the hook sees it, and it is read back afterwards.
        // It comes from this box's damper even when a partner's value was set above.
        double size = std::trunc(width ? m_serranda.dimB : m_serranda.dimH);
        GetDamperJoint(width ? 4 : 1, y, size, this, 0);
        r = size;
    }
    return r;
}

// Counts joints or grilles for the current part. The codes of the two families run in parallel,
// 35000 to 35002 and 36000 to 36002, and kind 28 counts neither.
double CCamereMiscela::partCount(bool joints)
{
    const int c = currentPartCode();
    const int kind = m_nTipo;
    if (kind == 28)
        return 0.0;
    CCamereMiscela *p1 = m_pPartner1.get();
    CCamereMiscela *p2 = m_pPartner2.get();
    const QString key = joints ? QStringLiteral("NGIUNTO_COMM") : QStringLiteral("NGRIGLIA_COMM");
    // A partner's part is settled here and never reaches the box's own count: the code ending in 1
    // counts for kind 7 only, the one ending in 2 for kind 8 only, and a box of another kind
    // answers 0.
    if (c == (joints ? 35001 : 36001))
        return kind == 7 && p1 ? std::trunc(p1->GetParametro(key)) : 0.0;
    if (c == (joints ? 35002 : 36002))
        return kind == 8 && p2 ? std::trunc(p2->GetParametro(key)) : 0.0;
    // A recorded count of 0 is raised to 1, so an opening whose accessory asks for the part still
    // gets one.
    const int n = std::max(m_serranda.numSerrande, 1);
    // Kinds 6 and 8 go by the accessory alone. Kind 7 also needs the family's own code, which
    // keeps its parts apart from its partner's.
    const bool own = joints ? ((kind == 6 && GetValAccessorio(23) == 55) || (kind == 8 && GetValAccessorio(39) == 89)
                               || (kind == 7 && GetValAccessorio(23) == 55 && c == 35000))
                            : ((kind == 6 && GetValAccessorio(22) == 53) || (kind == 8 && GetValAccessorio(38) == 87)
                               || (kind == 7 && GetValAccessorio(22) == 53 && c == 36000));
    return own ? n : 0.0;
}
