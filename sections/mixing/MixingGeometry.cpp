// The mixing box's answers to the casing computation: its length, heights,
// the part its partners take, the extra width of the return branch, its
// one-piece code, where a transport module ends, the inspection door, the
// free sides and the openings it shares with the unit.
//
// Wall codes of the damper places (accessory 26 of kinds 6 and 7, accessory
// 41 of kind 8 and of the partners): 63/816/229 end wall (2 or 0), 61/93 top
// (4), 1063/3004 bottom (5), 62/94 inspection side, 3112/3117 the other side.

#include "sections/mixing/CamereMiscela.h"
#include "sections/framework/SectKindRow.h"

#include "core/Options.h"
#include "offer/Offer.h"
#include "sections/framework/SectAccessoriesUnit.h"
#include "sections/framework/SectDampersUnit.h"
#include "sections/other/Ispezione.h"

#include <algorithm>
#include <cmath>

namespace {

// Option keys are plain Latin-1 literals. The numeric result is compared with 1.0 or 0.0 where an
// option acts as a switch.
double opt(const char *key) { return GetOptionValue(QString::fromLatin1(key)); }

} // namespace

// ---- what the box reads of its unit -----------------------------------------------

bool CCamereMiscela::unitVerticale() const { return m_pOffer && m_pOffer->Verticale; }
bool CCamereMiscela::unitUpperLevel() const { return m_pOffer && m_pOffer->m_bLivelloSuperiore; }
bool CCamereMiscela::unitFianco() const { return m_pOffer && m_pOffer->FIANCO != 0; }
// Without an offer the answer is -1, while the three flags above answer false. Tests that need an
// upright or upper-level unit therefore fail before this index matters.
int CCamereMiscela::unitPosRipresa() const { return m_pOffer ? m_pOffer->PosRipresa : -1; }

double CCamereMiscela::profileValue() const
{
    qv::DamperUnitAccess *d = qv::damperAccess(Unit());
    return d ? d->GetProfileExtraHeight() : 0.0;
}

double CCamereMiscela::profileOffset() const
{
    qv::UnitAccess *u = Unit();
    return u ? double(u->GetProfileOffset()) : 0.0;
}

// Without a unit the limit is 0, so any positive length counts as over the limit in the
// comparisons below.
double CCamereMiscela::moduleLimit() const
{
    qv::UnitAccess *u = Unit();
    return u ? u->GetMaxLenModulo() : 0.0;
}

double CCamereMiscela::panelThickness2x() const
{
    qv::UnitAccess *u = Unit();
    return u ? double(u->GetPanelThickness2x(-1)) : 0.0;
}

// Returns the section that follows the box, or null when there is none. With skipDoorless false
// the direct neighbour is returned whatever its kind, which the junction test in GetLunghezza
// relies on.
CBaseSect *CCamereMiscela::nextSection(bool skipDoorless) const
{
    qv::UnitAccess *u = Unit();
    if (!u)
        return nullptr;
    CBaseSect *next = u->FindSezioneAfter(m_nPosizione, 1);
    if (!skipDoorless)
        return next;
    // An inspection section without its door and a junction are passed over.
    for (int guard = 0; next && guard < 4; ++guard) {
        auto *insp = dynamic_cast<CIspezione *>(next);
        const bool doorless = insp && !insp->m_bPorta;
        if (!doorless && next->GetTipo() != 25)
            break;
        next = u->FindSezioneAfter(next->m_nPosizione, 1);
    }
    return next;
}

// True for a section of kind 10 no longer than the profile value. Outside CAD mode this asks the
// neighbour for its length, which can lead back into GetLunghezza of this box.
bool CCamereMiscela::isThinCellFilter(CBaseSect *s) const
{
    if (!s || s->GetTipo() != 10)
        return false;
    qv::UnitAccess *u = Unit();
    const double len = (u && u->IsCadMode()) ? s->m_dLunghezzaCad : double(s->GetLunghezza());
    return len <= profileValue();
}

// Turns a damper place code into a wall number from 0 to 5, or -1 for an unknown code. The
// end-wall codes depend on where the box stands in the unit, and the side codes on the inspection
// side.
int CCamereMiscela::wallOf(int place) const
{
    qv::UnitAccess *u = Unit();
    const int inspection = u ? u->GetInspectionSide() : 0;
    switch (place) {
    case 63: case 816: case 229: {
        // m_nPosizione counts from 1, so the last section has a position equal to the section
        // count. The index comparisons below subtract 1 first.
        const bool last = u && m_nPosizione == u->GetNumSezioni();
        const bool firstUpright = unitVerticale() && m_nPosizione == 1;
        qv::UnitExtras *ex = qv::unitExtrasOf(this);
        const int topLast = ex ? ex->GetTopLastIndex() : -1;
        // On a unit with an upper level, the last top section also ends a row although it is not
        // the last section of the unit. It must lie at or after the return position.
        const bool upperReturnLast = unitUpperLevel() && m_nPosizione - 1 >= unitPosRipresa()
                                     && topLast >= 0 && m_nPosizione - 1 == topLast;
        return (last || firstUpright || upperReturnLast) ? 2 : 0;
    }
    case 61: case 93:
        return 4;
    case 1063: case 3004:
        return 5;
    case 62: case 94:
        // The two side pairs mirror each other: with inspection side 1, code 62 gives wall 1 and
        // 3112 gives wall 3. Any other value, including the 0 used without a unit, swaps them.
        return inspection == 1 ? 1 : 3;
    case 3112: case 3117:
        return inspection == 1 ? 3 : 1;
    default:
        return -1;
    }
}

// ---- length and heights -------------------------------------------------------------

int CCamereMiscela::GetLunghezza()
{
    // -1 tells the caller that the box has not been calculated yet. In that case and in CAD mode
    // neither the stored length nor the door flags are touched.
    if (!IsCalcolata())
        return -1;
    qv::UnitAccess *u = Unit();
    if (u && u->IsCadMode())
        return int(m_dLunghezzaCad);
    // The door check asks the neighbours for their lengths, and a neighbour
    // may ask this box again: the inner call answers the last length.
    if (m_bInLunghezza)
        return m_nLunghezza;
    // The destructor clears the flag on every way out, so a later outer call computes afresh
    // instead of answering the stored length.
    struct Guard {
        bool &flag;
        explicit Guard(bool &f) : flag(f) { flag = true; }
        ~Guard() { flag = false; }
    } guard(m_bInLunghezza);
    const int a26 = GetValAccessorio(26);
    const bool endWall6 = m_nTipo == 6 && a26 == 63;
    int len;
    if (endWall6) {
        // The base length is taken from the first source that applies: the fixed length for a kind
        // 6 end-wall damper, the box's own standard length (0 and -1 mean unset), the unit's
        // standard for the kind, then the kind table.
        len = m_lunghezzaFissa;
    } else if (m_nLunghezzaStd != 0 && m_nLunghezzaStd != -1) {
        len = m_nLunghezzaStd;
    } else {
        len = u ? u->GetStandardLength(m_nTipo) : -1;
        // A negative answer from the unit means it has no standard length. A negative value from
        // the kind table is kept, because it has its own meaning further down.
        if (len < 0) {
            const QSqlRecord kind = qv::sectKindRow(m_nTipo);
            len = kind.isEmpty() ? 0 : kind.value(qv::kindrow::Length).toInt();
        }
    }
    BeforeLengthRounding(-1);
    if (m_nTipo == 7 && len > 0) {
        BeforeLengthRounding(6);
        BeforeLengthRounding(7);
    }
    // The door flags are set again by the inspection check.
    const bool door = IsIspezione(1);
    if (door && len >= 0) {
        const double lenPorta1 = m_pOffer ? m_pOffer->m_lenPorta1 : 0;
        const double pv = profileValue();
        if (endWall6) {
            len += int(pv);
        } else if (m_nTipo == 6 && a26 == 61 && doorOnTopWall()) {
            // The door is no wider than the damper, so the length follows the smaller of the two.
            // With dimH 450, m_lenPorta1 600 and a profile value of 40 the length becomes 490.
            len = int(std::min(m_serranda.dimH, lenPorta1) + pv);
        } else if (m_nTipo == 6 || m_nTipo == 7 || m_nTipo == 8) {
            len = std::max(len, int(lenPorta1));
            // After the maximum this holds only when the door set the length. With m_lenPorta1 600
            // and a profile value of 40, a base of 500 becomes 640, while a base of 700 already
            // has room and stays 700.
            if (len <= int(lenPorta1)) {
                CBaseSect *next = nextSection(false);
                // In an upright unit a kind 8 box directly before a junction keeps the bare door
                // length without the profile.
                const bool uprightBeforeJunction = m_nTipo == 8 && unitVerticale() && next && next->GetTipo() == 25;
                if (!uprightBeforeJunction)
                    len += int(pv);
            }
        }
    }
    // A negative length is an exact one: it skips the door extension and the step rounding, and
    // only its sign is dropped, so -605 gives 605.
    if (len < 0) {
        len = -len;
    } else {
        len = int(AdjustHeight(len));
        int step = int(GetOption(QStringLiteral("STEPLEN")));
        if (step < 1)
            step = 10;
        // Rounds up to the next multiple of the step and never down: with step 10, 612 becomes 620
        // and 620 stays. The step is at least 1 here, so the division is defined.
        if (len % step != 0)
            len = (len / step + 1) * step;
    }
    // A forced length replaces everything computed above and is not rounded. The door flags set by
    // the inspection check stay as they are.
    if (m_nLunghezzaForzata != -1)
        len = m_nLunghezzaForzata;
    // The stored value is what nested calls and AdjustForNeighbour read.
    m_nLunghezza = len;
    return len;
}

// GetLunghezza and IsIspezione both use this test, so the door width and the box length follow the
// same rule.
bool CCamereMiscela::doorOnTopWall() const
{
    // A top-wall damper box that is not on the return branch of a unit with
    // upper-level sections, or stands after the return start of an upright
    // unit, takes a door as wide as its damper.
    return (unitUpperLevel() && !m_bRipresa) || (unitVerticale() && m_nPosizione - 1 > unitPosRipresa());
}

// A kind 8 box in an upright or two-level unit spans both levels, so the heights at 99 and -1 are
// added with one panel allowance each. For heights 1000 and 800 and an allowance of 50 that gives
// 1900. With FIANCO set only the first level counts, giving 1050.
int CCamereMiscela::GetAltezza()
{
    if (m_nTipo == 8 && (unitVerticale() || unitUpperLevel())) {
        qv::UnitAccess *u = Unit();
        if (!u)
            return 0;
        const double t2 = panelThickness2x();
        if (unitFianco())
            return int(u->GetAltezzaAt(99) + t2);
        return int(u->GetAltezzaAt(99) + u->GetAltezzaAt(-1) + 2 * t2);
    }
    return CBaseSectGrid::GetAltezza();
}

// A kind 8 box that is too tall to stay in one piece, or whose division type is 1, answers the
// height of the 99 level alone instead of its full height.
double CCamereMiscela::GetOuterHeight()
{
    const double h = GetAltezza();
    if (m_nTipo == 8 && m_pOffer
        && (h > m_pOffer->m_altMonoblocco3Serr || m_pOffer->m_tipoDivisione3Serr == 1)) {
        qv::UnitAccess *u = Unit();
        return u ? u->GetAltezzaAt(99) + panelThickness2x() : h;
    }
    return h;
}

// The argument is the box itself or one of its partners, and the answer depends on which one asks.
// Partners reach this through their owner.
int CCamereMiscela::GetNetAltezza(CBaseSect *s)
{
    qv::UnitAccess *u = Unit();
    if (m_nTipo == 8 && u && (unitVerticale() || unitUpperLevel())) {
        const int here = u->GetNetAltezzaAt(m_nPosizione);
        if (unitFianco())
            return here;
        const int division = m_pOffer ? m_pOffer->m_tipoDivisione3Serr : 0;
        const double h = GetAltezza();
        if (h <= (m_pOffer ? m_pOffer->m_altMonoblocco : 0.0) && division == 2 && s && s == m_pPartner2.get()
            && s->GetValAccessorio(41) == 94)
            return int(h - 2 * profileOffset() - u->GetNetAltezzaAt(-1));
        if (division == 2 && s == this && unitVerticale()) {
            const int a41 = GetValAccessorio(41);
            if (a41 != 93 && a41 != 3004)
                return u->GetNetAltezzaAt(-1);
        }
        return here;
    }
    return CBaseSectGrid::GetNetAltezza();
}

// A partner's net height is the one its owner gives it.
int CCamereMiscela::GetNetAltezza() { return m_pOwner ? m_pOwner->GetNetAltezza(this) : GetNetAltezza(this); }

// In a kind 8 box that is not upright, the partner gets the length left beside the first panel.
// With length 2000, panel length 900 and offset 30, GetHeightPartner gives 870 and the result is
// 1100, so both parts add up to 2000. An undivided box leaves 0.
int CCamereMiscela::GetLenPartner()
{
    const int len = GetLunghezza();
    if (m_nTipo == 8) {
        if (unitVerticale())
            return len;
        return int(len - GetHeightPartner() - profileOffset());
    }
    if (m_nTipo == 6 && GetValAccessorio(26) == 62) {
        const int computed = len;
        // Above the module limit the length is split into two halves: with a limit of 1500, 1800
        // gives 900. The integer division drops an odd millimetre.
        return computed > moduleLimit() ? computed / 2 : computed;
    }
    return len;
}

// This and GetLenPartner call each other, but for different kinds: kind 8 goes from there to here,
// kind 6 from here to there. Keep it so, or the two would recurse without end.
int CCamereMiscela::GetHeightPartner()
{
    if (m_nTipo == 8 && !unitVerticale())
        return int(GetPanelLength() - profileOffset());
    if (m_nTipo == 6 && GetValAccessorio(26) == 62)
        return GetLenPartner();
    return GetLunghezza();
}

// Gives the part of the length that the first damper takes. The box is split only for kind 8, when
// the option demands it or the length exceeds the module limit; otherwise the whole length is
// returned.
double CCamereMiscela::GetPanelLength()
{
    qv::UnitAccess *u = Unit();
    const double a = (u && u->IsCadMode()) ? m_dLunghezzaCad : double(GetLunghezza());
    if (m_nTipo == 8 && (opt("TIPO3SERRORIZ") == 1.0 || a > moduleLimit())) {
        // The damper's size after the frame adjustment, whole mm.
        double H = int(m_serranda.dimH + DrawQuoteTop(this));
        const double B = int(m_serranda.dimB);
        if (GetValAccessorio(41) == 94 && m_serranda.lungoY)
            H = B;
        // With the option set the size is rounded to the nearest 10 mm, so 847 becomes 850 before
        // the offset. Otherwise the exact size is kept and the minimum panel is added.
        if (opt("MODRIC3SERRORIZ") != 0.0)
            return std::round(H / 10.0) * 10.0 + profileOffset();
        return H + (m_pOffer ? m_pOffer->m_pannMinimo : 0.0) + profileOffset();
    }
    return a;
}

// Widens the return branch when the damper is larger than the net height at -1. The dimension
// compared is dimH, or dimB for the side codes 94 and 3117 when lungoY is not set.
int CCamereMiscela::GetExtraDimX()
{
    qv::UnitAccess *u = Unit();
    const int a41 = GetValAccessorio(41);
    const bool optimised = m_pOffer && m_pOffer->OTTIMIZZAHRIPRESA != 0;
    if (m_nTipo == 8 && u && unitVerticale() && optimised && (a41 == 229 || a41 == 94 || a41 == 3117)) {
        double c = m_serranda.dimH;
        if (!m_serranda.lungoY && (a41 == 94 || a41 == 3117))
            c = m_serranda.dimB;
        if (GetValAccessorio(181) == 493)
            c += 4 * opt("LENFLANGIA");
        const double n = u->GetNetAltezzaAt(-1);
        if (c > n) {
            const double pannMin = m_pOffer->m_pannMinimo;
            // With a damper of 900, net height 750, profile value 40 and minimum panel 50, the
            // extra is 240. A vertical position of 1 needs the profile and panel a second time,
            // giving 330.
            double r = c - n + profileValue() + pannMin;
            if (m_serranda.posVerticale == 1)
                r += profileValue() + pannMin;
            // The widened branch must still fit the net height at 99: 240 + 750 needs at least 990
            // there. If it does not fit, the base class answer is used.
            if (r + n <= u->GetNetAltezzaAt(99))
                return int(r);
        }
    }
    return CBaseSectGrid::GetExtraDimX();
}

// Answers 1 when a kind 8 box can be built in one piece. Its length must be within the module
// limit, and its height, or the unit's outer base when FIANCO is set, within the three-damper
// limit.
int CCamereMiscela::GetMonoblocco()
{
    if (m_nTipo != 8)
        return CBaseSectGrid::GetMonoblocco();
    if (!m_pOffer)
        return 0;
    const COffer &o = *m_pOffer;
    if (o.m_tipoDivisione3Serr == 1 && (o.Verticale || o.m_bLivelloSuperiore))
        return 0;
    if (GetLunghezza() > moduleLimit())
        return 0;
    const double limit = o.m_altMonoblocco3Serr;
    if (!o.FIANCO && GetAltezza() <= limit)
        return 1;
    if (o.FIANCO && o.GetTotalOuterBase() <= limit)
        return 1;
    return 0;
}

// A module never ends here before a junction or at the end of the unit. In an upright unit a kind
// 8 box ends its module before any other section whatever the length; kinds 6 and 7 need both an
// excess length and a count above 7.
bool CCamereMiscela::IsModuleEnd(double accumulatedLength, int count)
{
    qv::UnitAccess *u = Unit();
    if (m_nTipo == 6 || m_nTipo == 7 || m_nTipo == 8) {
        CBaseSect *next = u ? u->GetSezione(m_nPosizione + 1) : nullptr;
        const bool nextPlain = next && next->GetTipo() != 25;
        if (m_nTipo == 8)
            return nextPlain && (unitVerticale() || accumulatedLength > moduleLimit());
        return accumulatedLength > moduleLimit() && nextPlain && count > 7;
    }
    return CBaseSectGrid::IsModuleEnd(accumulatedLength, count);
}

// ---- inspection door, free sides and openings -----------------------------------------

bool CCamereMiscela::IsIspezione(int)
{
    m_bConPorta = 0;
    m_bPortaFatta = 0;
    const auto door = [this] {
        m_bConPorta = 1;
        m_bPortaFatta = 1;
        return true;
    };
    CBaseSect *next = nextSection(true);
    const auto plainOrThinFilter = [&](CBaseSect *s) { return s && (s->IsPlainSection() || isThinCellFilter(s)); };
    if (m_nTipo == 6) {
        const int a26 = GetValAccessorio(26);
        if (a26 == 61) {
            if (doorOnTopWall()) {
                // Only this case sets the door width. doorOnTopWall is true only with an offer, so
                // the 0 alternative is not reached.
                m_dLargPorta = std::min(m_serranda.dimH, double(m_pOffer ? m_pOffer->m_lenPorta1 : 0));
                return door();
            }
            // Otherwise the side-wall rule of a box that starts its module.
            if (IsModuleFirst())
                return plainOrThinFilter(next) ? door() : false;
            return false;
        }
        if (a26 == 3112) {
            // A box inside a module gets its door whatever follows. The first one of a module
            // depends on the next section being plain or a thin filter.
            if (!IsModuleFirst())
                return door();
            return plainOrThinFilter(next) ? door() : false;
        }
        return false;
    }
    if (m_nTipo == 7) {
        const int partner41 = m_pPartner1 ? m_pPartner1->GetValAccessorio(41) : -1;
        if (GetValAccessorio(26) == 62 || partner41 == 94)
            return false;
        return plainOrThinFilter(next) ? door() : false;
    }
    if (m_nTipo == 8) {
        const int second41 = m_pPartner2 ? m_pPartner2->GetValAccessorio(41) : -1;
        if (second41 == 94)
            return false;
        // An inspection-side damper on the box itself leaves room for a door only when the second
        // partner's damper is on the opposite side.
        if (GetValAccessorio(41) == 94) {
            if (second41 != 3117)
                return false;
            if (!IsModuleLast())
                return door();
            return next && next->IsPlainSection() ? door() : false;
        }
        return next && next->IsPlainSection() ? door() : false;
    }
    return false;
}

// Kind 8 ignores the flags and blocks only side 0 of an upright unit. For the other kinds a
// missing flag array or a side outside 0 to 5 counts as free.
bool CCamereMiscela::IsSideFree(int side, const bool *flags)
{
    if (m_nTipo == 8)
        return !(unitVerticale() && side == 0);
    const int endSide = unitVerticale() ? 2 : 0;
    const bool clear = !flags || side < 0 || side > 5 || !flags[side];
    // An 816 damper on the box that starts a row occupies the end wall, which is side 2 in an
    // upright unit and side 0 otherwise.
    if (side == endSide && IsRowStart() && GetValAccessorio(26) == 816 && clear)
        return false;
    return clear;
}

// A value from m_lenPorta1 up to but not including m_lenPorta2 is replaced by the box length when
// a thin cell filter follows directly. It reads the stored length, so GetLunghezza must have run
// before for the value to be current.
double CCamereMiscela::AdjustForNeighbour(double x)
{
    CBaseSect *next = nextSection(false);
    const double lenPorta1 = m_pOffer ? m_pOffer->m_lenPorta1 : 0;
    const double lenPorta2 = m_pOffer ? m_pOffer->m_lenPorta2 : 0;
    if (next && !next->IsPlainSection() && isThinCellFilter(next) && lenPorta1 <= x && x < lenPorta2) {
        qv::UnitAccess *u = Unit();
        return (u && u->IsCadMode()) ? m_dLunghezzaCad : double(m_nLunghezza);
    }
    return x;
}

void CCamereMiscela::AdjustOpening(QRectF &rect, int side)
{
    const int a26 = GetValAccessorio(26);
    if ((m_nTipo == 6 || m_nTipo == 7) && m_nPosizione == 1 && unitVerticale() && (a26 == 63 || a26 == 816)) {
        // QRectF::setLeft keeps the right edge, so the opening grows by 600: from 100 to 900 it
        // becomes -500 to 900, and the width goes from 800 to 1400.
        rect.setLeft(rect.left() - 600.0);
        return;
    }
    CBaseSectGrid::AdjustOpening(rect, side);
}

// Adds the second partner's damper dimensions to the module drawing of an upright kind 8 box.
// Nothing is added on the top face, for the partner's own section, or when the box is too tall or
// divided.
void CCamereMiscela::AddOpeningDetail(infoPannelliSezione &module, CBaseSect *section, int face, double x, double y,
                                      double w, double h, int)
{
    CCamereMiscela *second = Partner2();
    qv::DamperUnitAccess *d = qv::damperAccess(Unit());
    if (m_nTipo != 8 || !second || !d || !unitVerticale() || face == 4 || section == second)
        return;
    if (GetAltezza() > d->GetAltMonoblocco3Serrande() || d->GetTipoDivisione3Serr() == 1)
        return;
    AddQuoteSerrande(x, y, w, h, 1, second, nullptr, module);
}

// ---- small answers of the box -----------------------------------------------------------

int CCamereMiscela::GetMixingMode()
{
    if (m_nTipo == 6 && GetValAccessorio(26) == 63)
        return GetValAccessorio(21) == 492 ? 2 : 1;
    return 0;
}

double CCamereMiscela::GetMaxProfMacchina() { return opt("MAXPROFMACCHINA"); }
// The height passes unchanged, so the call in GetLunghezza leaves the length as it was before the
// step rounding.
double CCamereMiscela::AdjustHeight(double height) { return height; }
double CCamereMiscela::GetTopClearance() { return 0.0; }
double CCamereMiscela::GetInspectionLength(int) { return 0.0; }

// A damper on the top wall, whether the box's own or that of the partner checked for its kind,
// gives module number 10. Every other case is left to the base class.
int CCamereMiscela::GetNumModulo()
{
    const bool top = (m_nTipo == 6 && GetValAccessorio(26) == 61) ||
                     (m_nTipo == 7 && (GetValAccessorio(26) == 61 || (m_pPartner1 && m_pPartner1->GetValAccessorio(41) == 93))) ||
                     (m_nTipo == 8 && (GetValAccessorio(41) == 93 || (m_pPartner2 && m_pPartner2->GetValAccessorio(41) == 93)));
    return top ? 10 : CBaseSectGrid::GetNumModulo();
}

