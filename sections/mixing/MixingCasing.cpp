// The mixing box's answers to the casing of its transport module: the door
// it gives a side wall, its net width and opening span, the wall panels its
// dampers take (and the openings cut where no panel matches), and the omega
// profiles that frame its dampers on every piece of the module.
//
// Wall codes: 0 and 2 the end walls, 1 and 3 the side walls, 4 the top,
// 5 the bottom. A piece of a module is its `pezzo` (0 the lower part, 1 the
// part between or above the levels of a three-damper box, 2 and 3 the
// further parts); its `superiore` byte marks a piece of the upper level,
// `inUso` says that the box contributes to the piece, `lunghezza` is the x
// at which the box starts in it, `altezza` and `larghezza` its inner sizes.

#include "sections/mixing/CamereMiscela.h"
#include "sections/mixing/MixingRecords.h"

#include "core/Options.h"
#include "offer/Offer.h"
#include "offer/PanelFields.h"

#include <QDebug>
#include <algorithm>
#include <cmath>

namespace {

double opt(const char *key) { return GetOptionValue(QString::fromLatin1(key)); }

double firstOf(const QList<double> &list) { return list.isEmpty() ? 0.0 : list.first(); }

using Opening = qv::mixing::DamperOpening;
using qv::mixing::SplitOpening;

// The bound is inclusive, so a tolerance of 0 asks for equal sizes.
bool sameSize(double a, double b, double tolerance) { return std::fabs(a - b) <= tolerance; }

// Flags as taken the free panels of a wall that fit an opening. `start` and
// `span` bound the panels' x on the side, top and bottom walls; the end
// walls take any panel. Returns how many panels were flagged.
int takePanels(infoPareteSezione &wall, int side, const Opening &o, double tolerance, double start, double span)
{
    int taken = 0;
    for (svilPann &p : wall.pannelli) {
        if (taken >= o.count)
            break;
        // A panel flagged by an earlier damper is passed over, so two dampers cannot claim the
        // same one.
        if (pann::bEmpty(p))
            continue;
        const double x = pann::posx(p);
        // The range is half open: with start 1000 and span 800 a panel at 1800 is already outside,
        // which keeps it for the next section.
        if (side != 0 && side != 2 && !(x >= start && x < start + span))
            continue;
        const double w = pann::lucex(p), h = pann::lucey(p);
        // The tolerance applies to the width only, in either orientation. An opening 600 wide and
        // 400 high with tolerance 20 takes panels of 610x400 and 400x590, but not 600x410.
        const bool fits = (sameSize(w, o.width, tolerance) && h == o.height)
            || (sameSize(h, o.width, tolerance) && w == o.height);
        if (!fits)
            continue;
        pann::bEmpty(p) = true;
        ++taken;
    }
    return taken;
}

// An opening cut (machining 2) of the opening's size in a panel.
lavPann openingCut(double x, double y, double width, double height)
{
    lavPann cut;
    cut.id = 2;
    cut.tipo = 2;
    cut.d3 = x;
    cut.d4 = y;
    // The size is cut down to whole millimetres while the position keeps its fraction.
    cut.v6 = qint32(width);
    cut.v7 = qint32(height);
    return cut;
}

// Rounds a width up to the length step (10 mm when the option is absent).
double roundToStep(double value)
{
    int step = int(opt("STEPLEN"));
    if (step < 1)
        step = 10;
    const int v = int(std::ceil(value));
    // With a step of 10, 1234.2 becomes 1235 and then 1240, while 1230 stays as it is.
    return v % step == 0 ? v : (v / step + 1) * step;
}

} // namespace

// ---- door, net width, opening span, useful height -------------------------------------------

double CCamereMiscela::GetDoorWidth(int)
{
    // Outside a calculation the stored width is answered without any fitting.
    if (!IsCalcolata())
        return m_dLargPorta;
    const double lenPorta1 = m_pOffer ? m_pOffer->m_lenPorta1 : 0.0;
    const double lenPorta2 = m_pOffer ? m_pOffer->m_lenPorta2 : 0.0;
    double d = lenPorta1;
    // A damper and a door that share the top wall must fit together, so the damper's dimH caps the
    // door.
    if (m_nTipo == 6 && GetValAccessorio(26) == 61 && doorOnTopWall())
        d = std::min(m_serranda.dimH, lenPorta1);
    qv::UnitAccess *u = Unit();
    const double L = (u && u->IsCadMode()) ? m_dLunghezzaCad : double(m_nLunghezza);
    const double e = profileValue();
    // The door fills the section less one profile when it would not fit, or when the length lies
    // strictly between the two standard widths. With widths 600 and 800 and e 40, a length of 500
    // gives 460, 700 gives 660, and 900 gives 600.
    const double w = (d > L || (lenPorta1 < L && L < lenPorta2)) ? L - e : d;
    return AdjustForNeighbour(w);
}

// A calculated call saves its result less the profile offset in m_dOffsetPorta, and an
// uncalculated call adds the offset back, so both give the same position.
double CCamereMiscela::GetDoorPosition(svilPann &)
{
    const double po = profileOffset();
    if (!IsCalcolata())
        return po + m_dOffsetPorta;
    const double e = profileValue();
    const double p = GetPannelloMinimo();
    // Positions count from 1 while unitPosRipresa counts from 0, so this is the first section of
    // the return on an upright unit, whose x does not include m_dPosX.
    const bool afterReturnStart = unitVerticale() && m_nPosizione - 1 == unitPosRipresa();
    const double x = afterReturnStart ? p : p + m_dPosX;
    double r = po + x;
    if (!IsModuleFirst()) {
        GetOmega(1);
        r += e;
    }
    // A leading minimum panel needs a profile of its own. With po 50, p 100, m_dPosX 1000 and e
    // 40, a box that is not first in its module gets 50 + 1100 + 40 + 40 = 1230.
    if (p > 0)
        r += e;
    m_dOffsetPorta = r - po;
    return r;
}

int CCamereMiscela::GetNetBase()
{
    if (!IsCalcolata())
        return 0;
    // The upright three-damper box with unitFianco takes twice the outer base at 99, so its net
    // width covers two bases side by side, less one pair of profile offsets. Fractions are
    // dropped.
    if (m_nTipo == 8 && unitVerticale() && unitFianco() && m_pOffer)
        return int(2 * m_pOffer->GetOuterBaseAt(99) - 2 * profileOffset());
    return CBaseSectGrid::GetNetBase();
}

bool CCamereMiscela::AdjustOpeningSize(double &first, double &second, int)
{
    // Only a three-damper box replaces the caller's two values. In the other cases they pass
    // through unchanged, and the answer is true either way.
    if (m_nTipo == 8 && unitVerticale()) {
        first = 0;
        second = GetLunghezza();
    } else if (m_nTipo == 8 && opt("TIPO3SERRORIZ") == 1.0) {
        first = 0;
        second = GetLunghezza() - GetPanelLength();
    }
    return true;
}

// The argument is not used. The height comes from level -1 when the box is divided (division 1, or
// 2 with GetMonoblocco at 0) and from level 99 otherwise. FlangeSerranda takes the result as the
// frame height of a top or bottom damper.
double CCamereMiscela::GetAltezzaUtile(double)
{
    qv::UnitAccess *u = Unit();
    if (!u || !m_pOffer)
        return 0.0;
    const int division = m_pOffer->m_tipoDivisione3Serr;
    const double extra = panelThickness2x() + profileOffset();
    if (division == 1 || (division == 2 && GetMonoblocco() == 0))
        return u->GetAltezzaAt(-1) + extra;
    return u->GetAltezzaAt(99) + extra;
}

bool CCamereMiscela::withinOnePiece() const
{
    // Division 1 splits the box whatever its size; otherwise a size equal to the limit still makes
    // one piece.
    if (!m_pOffer || m_pOffer->m_tipoDivisione3Serr == 1)
        return false;
    const double limit = m_pOffer->m_altMonoblocco3Serr;
    if (unitFianco())
        return m_pOffer->GetTotalOuterBase() <= limit;
    // The cast is there to call GetAltezza from a const method.
    return const_cast<CCamereMiscela *>(this)->GetAltezza() <= limit;
}

// ---- the wall panels the dampers take ---------------------------------------------------------

void CCamereMiscela::markOwnDamper(infoPannelliSezione &M)
{
    qv::UnitAccess *u = Unit();
    if (!u || !m_pOffer)
        return;
    const int v = GetValAccessorio(26);
    const int inspection = u->GetInspectionSide();
    int side = -1;
    // Codes 62 and 3112 take opposite side walls, swapped by the inspection side. Codes 63 and 816
    // find a wall only at an end of the row, or in the first section of an upright unit; elsewhere
    // side stays -1 and no panel is taken.
    switch (v) {
    case 62: side = inspection == 1 ? 1 : 3; break;
    case 3112: side = inspection == 1 ? 3 : 1; break;
    case 61: side = 4; break;
    case 1063: side = 5; break;
    case 63:
    case 816:
        if (IsRowStart())
            side = 0;
        else if ((IsRowEnd() && m_nPosizione > 1) || (m_nPosizione == 1 && unitVerticale()))
            side = 2;
        break;
    default: break;
    }
    // Stored even when it is -1, so a wall kept from an earlier run does not survive.
    m_latoSerranda = side;
    if (side < 0)
        return;
    infoSerranda &r = m_serranda;
    const double netW = u->GetNetBaseAt(99), netH = u->GetNetAltezzaAt(99);
    const double pannMin = m_pOffer->m_pannMinimo;
    double tolerance = 0.0;
    // An end-wall panel may differ in width by the free margin. With a net width of 1000 and dimB
    // 800, posOrizzontale 4 allows 100, 5 allows nothing, and other values allow 200.
    if (v == 63 || v == 816) {
        const double diff = netW - r.dimB;
        tolerance = r.posOrizzontale == 4 ? diff / 2 : r.posOrizzontale == 5 ? 0.0 : diff;
    }
    // A damper count of 0 is read as 1, since a count of 0 would make takePanels stop before the
    // first panel.
    Opening o{r.dimB, r.dimH, std::max(1, int(r.numSerrande))};
    if (side == 1 || side == 3) {
        // A strip smaller than the smallest panel cannot stand beside the damper, so the opening
        // takes the whole net height.
        if (netH - r.dimH < pannMin && r.lungoY)
            o.height = netH;
    } else {
        // The opening spans the whole width when the margin beside the
        // damper is narrower than the smallest panel, or leaves a strip too
        // narrow for a profile of its own (the omega profiles merge it).
        const double margin = netW - r.dimB;
        const double strip = r.posOrizzontale == 4 ? margin / 2 : margin;
        // With a net width of 1000, dimB 840 and posOrizzontale 4, the margin is 160 and the strip
        // 80. If the smallest panel is 100, the margin alone does not widen the opening, but an
        // option value of 90 does.
        if (margin < pannMin || (strip > 0 && strip < opt("DIFFPANNELLOMINIMO")))
            o.width = netW;
    }
    o = SplitOpening(o, qv::mixing::IsSplit(*this), profileValue());
    if (side == 0 || side == 2) {
        // The sheet sizes come last, so on an end wall they win over the widening and the split: 1
        // replaces the height, 2 the width, 3 both.
        if (r.conLamiera == 1 || r.conLamiera == 3)
            o.height = firstOf(r.dimY);
        if (r.conLamiera == 2 || r.conLamiera == 3)
            o.width = firstOf(r.dimX);
    }
    // Height first, rounded to whole millimetres. It is written before the wall is looked up, so
    // it is kept even if the module lacks that wall.
    r.misura = QString::asprintf("%.0fx%.0f", o.height, o.width);
    infoPareteSezione *wall = M.Parete(side);
    if (!wall) {
        qWarning("mixing box: the module has no wall %d", side);
        return;
    }
    const double span = (u->IsCadMode() ? m_dLunghezzaCad : double(GetLunghezza()));
    // The count is ignored: when no panel fits, the wall stays as it was and no opening is cut
    // here, unlike in markDamperOf.
    takePanels(*wall, side, o, tolerance, m_dPosX, span);
}

// Marks on this box's walls the panels for the damper of s, chosen by accessory 41 of s. The wall
// found is kept in this box and the size text in s. For a three-damper box s may be the box
// itself; a null partner returns at once.
void CCamereMiscela::markDamperOf(CCamereMiscela *s, infoPannelliSezione &M)
{
    qv::UnitAccess *u = Unit();
    if (!s || !u || !m_pOffer)
        return;
    const int v = s->GetValAccessorio(41);
    const int inspection = u->GetInspectionSide();
    infoSerranda &r = s->m_serranda;
    Opening o{r.dimB, r.dimH, std::max(1, int(r.numSerrande))};
    int side = -1;
    switch (v) {
    case 93: side = 4; break;
    case 3004: side = 5; break;
    case 94:
        side = inspection == 1 ? 1 : 3;
        // A damper lying along y is turned, so its width and height change places before panels
        // are compared.
        if (r.lungoY)
            std::swap(o.width, o.height);
        break;
    case 3117: side = inspection == 1 ? 3 : 1; break;
    case 229: side = 0; break;
    default: break;
    }
    m_latoSerranda = side;
    if (side < 0)
        return;
    const double netW = u->GetNetBaseAt(99), netH = u->GetNetAltezzaAt(99);
    // Here the margin is measured against a fixed 100. A net width of 1000 with dimB 920 leaves
    // 80, so the opening becomes 1000 wide.
    if ((side == 4 || side == 0) && netW - r.dimB < 100)
        o.width = netW;
    if ((side == 1 || side == 3) && netH - r.dimH < 100 && !r.lungoY)
        o.height = netH;
    o = SplitOpening(o, qv::mixing::IsSplit(*s), profileValue());
    if (side == 0 || side == 2) {
        if (r.conLamiera == 1 || r.conLamiera == 3)
            o.height = firstOf(r.dimY);
        if (r.conLamiera == 2 || r.conLamiera == 3)
            o.width = firstOf(r.dimX);
    }
    r.misura = QString::asprintf("%.0fx%.0f", o.height, o.width);
    infoPareteSezione *wall = M.Parete(side);
    if (!wall) {
        qWarning("mixing box: the module has no wall %d", side);
        return;
    }
    // Where the damper's span starts in the module.
    double start = m_dPosX;
    // The pieces of an upright box and piece 1 are measured from their own start. The second test
    // comes later and so wins for partner 2 under the horizontal option.
    if (m_nTipo == 8) {
        if (unitVerticale() || M.pezzo == 1)
            start = 0;
        if (s == m_pPartner2.get() && opt("TIPO3SERRORIZ") == 1.0)
            start = o.height - r.dimH;
    }
    const double span = u->IsCadMode() ? m_dLunghezzaCad : double(GetLunghezza());
    int taken = 0;
    // The panel must match exactly in one of its orientations, start inside the box's span and
    // cover the damper lengthwise. With x0 200 and o.height 400, a panel at 100 whose longer side
    // is 600 passes, because 600 <= 700.
    if (side == 4 || side == 5) {
        // A top or bottom panel must hold the damper from its first X on.
        const double x0 = start + firstOf(r.posX);
        for (svilPann &p : wall->pannelli) {
            if (taken >= o.count)
                break;
            if (pann::bEmpty(p))
                continue;
            const double x = pann::posx(p), w = pann::lucex(p), h = pann::lucey(p);
            const bool fits = (w == o.width && h == o.height) || (h == o.width && w == o.height);
            if (!fits || !(x >= start && x < start + span) || !(x <= x0 && x0 + o.height <= x + std::max(w, h)))
                continue;
            pann::bEmpty(p) = true;
            ++taken;
        }
    } else {
        taken = takePanels(*wall, side, o, 0.0, start, span);
    }
    // Only the end walls fall back to a cut, and only if no panel was taken. The test for an empty
    // list also guards first() below.
    if (taken > 0 || (side != 0 && side != 2) || wall->pannelli.isEmpty())
        return;
    // No end-wall panel fits: the opening is cut in the first panel (the
    // first one with a height in the one-piece upright three-damper box).
    svilPann *target = &wall->pannelli.first();
    if (m_nTipo == 8 && unitVerticale() && m_pOffer->m_tipoDivisione3Serr != 1
        && GetAltezza() <= m_pOffer->m_altMonoblocco3Serr) {
        // Cleared first, so that when no panel has a height the target stays null and nothing is
        // cut.
        target = nullptr;
        for (svilPann &p : wall->pannelli)
            if (pann::lucey(p) > 0) {
                target = &p;
                break;
            }
    }
    // The target points into the wall's panel list, so the cut is stored in the module itself. The
    // list must not change between the choice and this line.
    if (target)
        target->lavorazioni.append(openingCut(firstOf(r.posX), firstOf(r.posY), o.width, o.height));
}

void CCamereMiscela::markBetweenLevels(infoPannelliSezione &M)
{
    qv::UnitAccess *u = Unit();
    CCamereMiscela *p1 = m_pPartner1.get();
    // The size text doubles as a sign that partner 1's damper has been marked: while it is empty
    // there is no opening to make between the levels.
    if (!u || !m_pOffer || !p1 || p1->m_serranda.misura.isEmpty())
        return;
    const infoSerranda &r = p1->m_serranda;
    const double height = int(r.dimH), width = int(r.dimB);
    // Measured from the box's start to the damper's far edge plus half the flange: dimH 400.7,
    // posY 100 and m_nLenFlangia 30 give 400 + 100 + 15 = 515. omegaBetweenLevels uses the same
    // sum to place the dividing profile, so the two must change together.
    const double length = height + firstOf(r.posY) + m_nLenFlangia / 2;
    const double e = profileValue();
    QList<Opening> openings;
    // A net width beyond the longest panel needs two panels with a profile between them. A damper
    // width of 2000 and e 40 give two openings of 980.
    if (u->GetNetBaseAt(99) > m_pOffer->m_maxLenPannello && m_pOffer->m_maxLenPannello > 0) {
        const double half = int(width / 2 - e / 2);
        openings = {Opening{half, length, 1}, Opening{half, length, 1}};
    } else {
        openings = {Opening{width, length, 1}};
    }
    // The opening is the ceiling of one piece and the floor of the other, so both pieces are
    // marked, on opposite walls.
    const int side = M.pezzo == 1 ? 4 : 5;
    infoPareteSezione *wall = M.Parete(side);
    if (!wall)
        return;
    const bool skipBelow = m_nTipo == 8 && unitVerticale() && m_pOffer->m_tipoDivisione3Serr != 1
                           && GetAltezza() <= m_pOffer->m_altMonoblocco3Serr;
    int taken = 0;
    for (const Opening &o : openings) {
        for (svilPann &p : wall->pannelli) {
            if (pann::bEmpty(p) || (skipBelow && pann::posy(p) < 0))
                continue;
            const double w = pann::lucex(p), h = pann::lucey(p);
            if ((w == o.width && h == o.height) || (w == o.height && h == o.width)) {
                // Flagging at once matters for the two equal halves: the second one then has to
                // find another panel.
                pann::bEmpty(p) = true;
                ++taken;
                break;
            }
        }
    }
    // One panel taken is enough to skip the cut, even when two halves were wanted.
    if (taken > 0)
        return;
    const double y = firstOf(r.posY), x = firstOf(r.posX);
    for (svilPann &p : wall->pannelli) {
        if (pann::bEmpty(p))
            continue;
        // The first free panel that holds the opening's whole length is cut, at a place counted
        // from the panel's own edge. For a panel at 0 of length 1000, y 100 and length 515 end at
        // 615, so it is cut at 100. If none is long enough nothing is cut.
        if (pann::posx(p) <= y && y + length <= pann::posx(p) + pann::lucex(p)) {
            p.lavorazioni.append(openingCut(y - pann::posx(p), x, length, width));
            return;
        }
    }
}

// Decides by type, level and piece which dampers claim panels in this piece, then lets the base
// class continue. The base call stands outside the test, so it also runs for an uncalculated box.
void CCamereMiscela::CalcGeometry(infoPannelliSezione &M)
{
    if (IsCalcolata() && m_pOffer) {
        LinkPartners();
        if (m_nTipo == 6) {
            m_bAperturaTestata = 0;
            markOwnDamper(M);
        } else if (m_nTipo == 7) {
            markOwnDamper(M);
            markDamperOf(m_pPartner1.get(), M);
        } else if (m_nTipo == 8) {
            const bool V = unitVerticale(), U = unitUpperLevel();
            const int T3 = m_pOffer->m_tipoDivisione3Serr;
            const double A = m_pOffer->m_altMonoblocco3Serr;
            const double h = GetAltezza();
            // Without partner 1 the value is -1, which passes the tests against 316;
            // markBetweenLevels then returns by itself.
            const int p1_121 = m_pPartner1 ? m_pPartner1->GetValAccessorio(121) : -1;
            const bool returnPiece = M.superiore != 0;
            // The box is handled as a whole here: either the unit has no second level, or the
            // height is within the limit and no division is forced. Otherwise the dampers are
            // shared out between the pieces below.
            if ((!V && !U) || (h <= A && T3 != 1)) {
                // Off an upright unit the own damper is marked on the lower
                // piece only, and not while the unit is split between its
                // levels (the split flag of a template unit).
                if (V || (M.pezzo == 0 && !m_pOffer->m_bSplit))
                    markDamperOf(this, M);
                const double len = GetLunghezza();
                if (len <= moduleLimit() || (opt("TIPO3SERRORIZ") == 1.0 && !V))
                    markDamperOf(m_pPartner2.get(), M);
            } else {
                if (M.pezzo == 0 && !returnPiece && T3 != 0 && U)
                    markDamperOf(m_pPartner2.get(), M);
                if (M.pezzo == 0 && returnPiece && T3 == 1 && p1_121 != 316)
                    markDamperOf(this, M);
                const bool sideBySide = m_pOffer->CheckSideBySideWidth();
                // Piece 1 always enters, while the lower piece enters only when the box is divided
                // by rule 1, or by rule 2 with the side-by-side width. On an upper-level unit the
                // roles swap, so the box's own damper belongs to the upper piece.
                if (M.pezzo == 1 || (M.pezzo == 0 && !returnPiece && (T3 == 1 || (T3 == 2 && sideBySide)))) {
                    if (!U)
                        markDamperOf(m_pPartner2.get(), M);
                    else if (M.pezzo == 1 && returnPiece)
                        markDamperOf(this, M);
                    if (p1_121 != 316)
                        markBetweenLevels(M);
                }
                if (M.pezzo == 0 && returnPiece && (T3 == 1 || (T3 == 2 && sideBySide)) && p1_121 != 316)
                    markBetweenLevels(M);
            }
        }
    }
    CBaseSectGrid::CalcGeometry(M);
}

// ---- the omega profiles of the dampers -----------------------------------------------------------

void CCamereMiscela::omegaOwnDamper(infoPannelliSezione &M)
{
    qv::UnitAccess *u = Unit();
    if (!u || !m_pOffer)
        return;
    const int v = GetValAccessorio(26);
    const int inspection = u->GetInspectionSide();
    // A copy, so a change to the stored damper below has to be copied again before it counts.
    infoSerranda r = m_serranda;
    int side = -1;
    double start = firstOf(r.posY);
    switch (v) {
    case 62:
    case 3112:
        // Code 62 takes wall 1 when inspection is not 0 and wall 3 when it is; code 3112 does the
        // opposite.
        side = (v == 62) == (inspection != 0) ? 1 : 3;
        start = ((r.posOrizzontale == 4 || r.posOrizzontale == 5) && firstOf(r.posY) > 0 && r.lungoY)
                    ? firstOf(r.posY) : 0.0;
        break;
    case 61: side = 4; break;
    case 1063: side = 5; break;
    case 63:
    case 816:
        if (IsRowStart())
            side = 0;
        else if ((IsRowEnd() && m_nPosizione > 1) || (m_nPosizione == 1 && unitVerticale()))
            side = 2;
        break;
    default: break;
    }
    if (side < 0)
        return;
    // A return box of type 6 right after a supply top run whose end is one past its start has its
    // damper raised by the outer height less two offsets. The new value is kept in the box. With
    // outer 1000, offset 50 and posY 150 it becomes 1050, and a repeated run leaves it there
    // because 1000 is no longer above it.
    if (v == 63 && m_nTipo == 6 && m_bRipresa && m_nPosizione - 1 == m_pOffer->GetMandataTopEnd()
        && m_pOffer->GetMandataTopEnd() == m_pOffer->GetMandataTopStart() + 1) {
        const double outer = m_pOffer->GetOuterAltezzaAt(99);
        CBaseSect *ret = u->GetSezione(unitPosRipresa() + 1);
        if (outer > firstOf(r.posY) && ret && ret->GetMonoblocco() != 0 && !m_serranda.posY.isEmpty()) {
            m_serranda.posY[0] += outer - 2 * profileOffset();
            r = m_serranda;
            start = 0;
        }
    }
    // Applied last, so it overrides the starts chosen above, including the 0 of a raised damper.
    if (m_bPosSerrSupSx == 1)
        start = (v == 62 || v == 3112) ? firstOf(r.posX) : firstOf(r.posY);
    CalcOmegaSerrande(M, r, side, this, start, 0);
}

// Places the profiles for the damper of s on this box's walls. The wall goes into s here, or -1 if
// its code has none, whereas markDamperOf keeps it in the box.
void CCamereMiscela::omegaDamperOf(CCamereMiscela *s, infoPannelliSezione &M)
{
    qv::UnitAccess *u = Unit();
    if (!s || !u || !m_pOffer)
        return;
    const int v = s->GetValAccessorio(41);
    const int inspection = u->GetInspectionSide();
    s->m_latoSerranda = -1;
    int side = -1;
    switch (v) {
    case 93: side = 4; break;
    case 3004: side = 5; break;
    case 94: side = inspection != 0 ? 1 : 3; break;
    case 3117: side = inspection != 0 ? 3 : 1; break;
    case 229:
        // An end wall exists only at the unit's first section, at the start of the return on an
        // upright unit, or at the last section. Between them the damper gets no profile.
        if (m_nPosizione == 1 || (unitVerticale() && m_nPosizione - 1 == unitPosRipresa()))
            side = 0;
        else if (m_nPosizione > 1 && m_nPosizione == u->GetNumSezioni())
            side = 2;
        break;
    default: break;
    }
    s->m_latoSerranda = side;
    if (side < 0)
        return;
    const infoSerranda &r = s->m_serranda;
    double start = firstOf(r.posY);
    if (v == 94 || v == 3117) {
        start = 0;
        // A partner of a type 7 box starts at 0 on a side wall. A three-damper box uses the stored
        // place, but its own damper goes back to 0 when the first posY is not positive.
        if (m_nTipo == 8 || s == this) {
            start = r.lungoY ? firstOf(r.posY) : firstOf(r.posX);
            if (s == this && !(firstOf(r.posY) > 0))
                start = 0;
        }
    } else if (M.pezzo == 1 && (v == 93 || v == 3004)) {
        // The drawing-item hook leaves an unframed damper's height as it is.
        start += r.dimH - int(r.dimH);
    }
    if (s->m_bPosSerrSupSx == 1)
        start = (v == 94 || v == 3117) ? firstOf(r.posX) : firstOf(r.posY);
    CalcOmegaSerrande(M, r, side, s, start, 0);
    // An undivided upright box needs one more horizontal profile along its length to close the
    // side wall above the damper.
    if ((v == 94 || v == 3117) && s == this && m_nTipo == 8 && unitVerticale()
        && m_pOffer->m_altMonoblocco > GetAltezza() && m_pOffer->m_tipoDivisione3Serr != 1) {
        const double h = GetAltezza();
        // With h 2000, an offset of 50 and dimH 600 the height is 1300. With OTTIMIZZAHRIPRESA the
        // net height at level -1 replaces the damper's: 700 gives 1200.
        const double o = m_pOffer->OTTIMIZZAHRIPRESA ? h - 2 * profileOffset() - u->GetNetAltezzaAt(-1)
                                                     : h - 2 * profileOffset() - r.dimH;
        infoOmega item;
        item.orizzontale = true;
        item.posXOmega = M.lunghezza;
        item.posYOmega = profileValue() + o;
        item.lunghezza = GetLunghezza();
        if (infoPareteSezione *wall = M.Parete(side))
            FindOrAddOmega(*wall, item);
    }
}

void CCamereMiscela::omegaBetweenLevels(infoPannelliSezione &M, int side)
{
    qv::UnitAccess *u = Unit();
    CCamereMiscela *p1 = m_pPartner1.get();
    infoPareteSezione *wall = M.Parete(side);
    if (!u || !m_pOffer || !p1 || !wall)
        return;
    const infoSerranda &r = p1->m_serranda;
    // The same length as in markBetweenLevels, so the profile stands where the marked panels end.
    const double p = int(r.dimH) + firstOf(r.posY) + m_nLenFlangia / 2;
    const double netW = u->GetNetBaseAt(99);
    const double e = profileValue();
    const bool wide = m_pOffer->m_maxLenPannello > 0 && netW > m_pOffer->m_maxLenPannello;
    const double len = GetLunghezza();
    QList<infoOmega> items;
    infoOmega item;
    item.orizzontale = false;
    item.posXOmega = p;
    item.posYOmega = 0;
    if (wide) {
        // Two halves with one profile between them fill the width: a netW of 2040 and e 40 give
        // halves of 1000, the second starting at 1040.
        const double half = (netW - e) / 2;
        item.lunghezza = half;
        items.append(item);
        item.posYOmega = half + e;
        items.append(item);
    } else {
        item.lunghezza = netW;
        items.append(item);
    }
    // On the bottom wall the profile is left out when less than a smallest panel would remain
    // behind it, or at the module's last section off an upright unit. With len 1200, M.lunghezza 0
    // and a smallest panel of 100, p must stay below 1100.
    const bool add = side == 4
                     || (len + M.lunghezza - m_pOffer->m_pannMinimo > p && !(IsModuleLast() && !unitVerticale()));
    if (add)
        for (const infoOmega &o : std::as_const(items))
            FindOrAddOmega(*wall, o);
    if (wide) {
        // Along the run of the level up to the first junction.
        double run = len;
        // The bottom wall follows the sections before the box, the top wall those after it. The
        // walk stops at a missing section, at type 25 or where the level changes, so the profile
        // does not run into another level.
        for (int pos = side == 5 ? m_nPosizione - 1 : m_nPosizione + 1; pos >= 1 && pos <= u->GetNumSezioni();
             pos += side == 5 ? -1 : 1) {
            CBaseSect *n = u->GetSezione(pos);
            if (!n || n->GetTipo() == 25 || n->m_bSopra != m_bSopra)
                break;
            run += n->GetLunghezza();
        }
        infoOmega along;
        along.orizzontale = true;
        along.posXOmega = 0;
        // Fills the gap between the two halves: with netW 2040 and e 40 it lies at 1020 - 20 =
        // 1000, where the first half ends.
        along.posYOmega = int(netW / 2) - e / 2;
        along.lunghezza = run;
        FindOrAddOmega(*wall, along);
    }
}

// ---- the pieces of the module --------------------------------------------------------------------

void CCamereMiscela::LoadParti(infoPannelliSezione &M)
{
    // For each piece this settles whether the box takes part, sets the piece's size and marks,
    // adds the damper profiles and then, unless skipped, calls the base class. An early return
    // here leaves the piece untouched.
    if (!IsCalcolata() || !m_pOffer)
        return;
    LinkPartners();
    qv::UnitAccess *u = Unit();
    if (!u)
        return;
    const bool V = unitVerticale(), U = unitUpperLevel();
    const int T3 = m_pOffer->m_tipoDivisione3Serr;
    const double A = m_pOffer->m_altMonoblocco3Serr;
    const double L = moduleLimit();
    const double len = GetLunghezza();
    const double h = GetAltezza();
    const double t = opt("TIPO3SERRORIZ");
    const double po = profileOffset();

    // Which pieces the box takes part in.
    if (M.pezzo == 0) {
        // The start is remembered on piece 0, because door position and panel search later read it
        // from the box and not from the piece.
        m_dPosX = M.lunghezza;
    } else if (m_nTipo != 8) {
        M.inUso = 0;
        return;
    } else {
        bool part;
        // Under a forced division on two levels only piece 1 is added. A box within the module
        // limit gets piece 1 for the horizontal option or when its size exceeds the one-piece
        // limit. A longer box has piece 1 in any case and further pieces only when it is too high
        // on two levels.
        if (T3 == 1 && (V || U)) {
            part = M.pezzo == 1;
        } else if (len <= L) {
            const double size = unitFianco() ? m_pOffer->GetTotalOuterBase() : h;
            part = M.pezzo == 1 && ((t != 0 && !V) || size > A);
        } else {
            part = M.pezzo == 1 || (h > A && (V || U));
        }
        if (!part) {
            M.inUso = 0;
            return;
        }
        if (V)
            m_dPosX = 0;
    }
    M.inUso = 1;

    if (m_nTipo == 6 || m_nTipo == 7) {
        const int a26 = GetValAccessorio(26);
        const bool s816 = a26 == 816;
        // Such an end-wall damper gets neither a start mark nor profiles of its own; the end mark
        // below does not depend on it.
        const bool strip = (IsRowStart() || IsRowEnd()) && a26 == 63
                           && (GetValAccessorio(23) == 55 || GetValAccessorio(31) == 73) && GetValAccessorio(21) == 52;
        // The framed flag of the box's own damper: a damper in a casing.
        const bool framed = qv::mixing::Framed(m_serranda);
        // Code 816 marks the start and gets profiles only when the damper is framed.
        if (IsRowStart() && !strip && (!s816 || framed))
            qv::mixing::StartMark(M) = 1;
        if (!s816 && ((IsRowEnd() && m_nPosizione > 1) || (V && m_nPosizione == 1)))
            qv::mixing::EndMark(M) = 1;
        if (!strip && (!s816 || framed))
            omegaOwnDamper(M);
        if (m_nTipo == 7)
            omegaDamperOf(m_pPartner1.get(), M);
        CBaseSectGrid::LoadParti(M);
        return;
    }

    // A three-damper box.
    const double keepStart = M.lunghezza;
    CCamereMiscela *p2 = m_pPartner2.get();
    bool skipBuilder = false;
    if (!V && !U) {
        switch (M.pezzo) {
        case 0:
            // Read later by FlangeSerranda for a framed damper on an end wall: a len of 2000 and a
            // casing of 150 give 1050.
            m_dLunghezzaLavoro = len / 2 - 100 + m_pOffer->m_cassaSerranda;
            omegaDamperOf(this, M);
            // A short box carries both dampers in this piece. Otherwise partner 2 waits for piece
            // 1 and this piece ends at the panel length.
            if (len <= L && t == 0)
                omegaDamperOf(p2, M);
            else
                M.lunghezza = GetPanelLength() - po;
            break;
        case 1:
            // Partner 2's profiles are measured from the piece's own start, so the x is cleared
            // before the call and set to the piece's place only after it.
            M.lunghezza = 0;
            omegaDamperOf(p2, M);
            M.lunghezza = (len < L && t == 0) ? GetPanelLength() : len - GetPanelLength() - po;
            M.sezioni.clear();
            M.sezioni.append(this);
            break;
        case 2:
            // Pieces 2 and 3 share the box's height: this one takes what remains above the wall
            // height, the next the wall height itself.
            M.altezza = h - AltezzaParete();
            qv::mixing::BeforeMark(M) = 0;
            qv::mixing::EndMark(M) = 1;
            M.lunghezza = len - GetPanelLength() - po;
            break;
        default:
            qv::mixing::AfterMark(M) = 0;
            qv::mixing::EndMark(M) = 0;
            M.lunghezza = len - GetPanelLength() - po;
            M.altezza = AltezzaParete();
            break;
        }
    } else {
        const bool w1 = withinOnePiece();
        // Only an upright unit not on the upper level has the box's own damper below; otherwise
        // partner 2's is the lower one. Both pieces rely on this choice.
        CCamereMiscela *lower = (V && !U) ? this : p2;
        CCamereMiscela *other = lower == this ? p2 : this;
        qv::mixing::StartMark(M) = 1;
        const double nh99 = u->GetNetAltezzaAt(99);
        const double e = profileValue();
        if (M.pezzo == 0) {
            // A supply front wider than the tallest panel is divided along
            // the supply branch's height.
            const double nb99 = u->GetNetBaseAt(99);
            if (m_pOffer->m_maxHPannello > 0 && nb99 > m_pOffer->m_maxHPannello && lower
                && lower->m_serranda.numSerrande == 1 && w1 && GetMonoblocco() == 1 && unitFianco() && T3 != 1) {
                infoOmega item;
                item.orizzontale = true;
                item.posXOmega = 0;
                item.posYOmega = nh99;
                item.lunghezza = nb99;
                if (infoPareteSezione *wall = M.Parete(0))
                    FindOrAddOmega(*wall, item);
            }
            // The neighbour is sought before an upright box and after the others, so the profile
            // stands at the box's start or one profile short of its end.
            if (m_pOffer->CheckSideBySideWidth() && (T3 == 1 || T3 == 2) && !w1) {
                // The door of the neighbouring section on the box's level
                // gets its profile on the side wall.
                CBaseSect *n = V ? u->FindSezioneBefore(m_nPosizione, 1) : u->FindSezioneAfter(m_nPosizione, 1);
                if (n && n->GetTipo() != 25 && n->IsIspezione(1) && n->GetPannelloMinimo() != 0) {
                    infoOmega item;
                    item.orizzontale = false;
                    item.posXOmega = V ? M.lunghezza : len - e;
                    item.posYOmega = 0;
                    item.lunghezza = u->GetNetAltezzaAt(-1);
                    const int side = (unitFianco() || u->GetInspectionSide() == 1) ? 1 : 3;
                    if (infoPareteSezione *wall = M.Parete(side))
                        FindOrAddOmega(*wall, item);
                }
            }
            if (w1 && lower && lower->GetValAccessorio(41) == 229) {
                // The lower branch's end-wall damper of a one-piece box: its
                // panels are divided above the supply branch.
                const int offset = int(nh99 + e + (e == 0 ? po : 0.0));
                CalcOmegaPannelli(M, 3, lower->m_serranda, offset, lower, true);
            } else {
                // A box in two pieces: the lower piece's walls stand below the
                // upper piece's.
                if (!w1 && !(unitFianco() && GetMonoblocco() != 0))
                    M.altezza = (T3 == 1 || T3 == 2) ? h - AltezzaParete() : AltezzaParete();
                omegaDamperOf(lower, M);
            }
            // The box stands whole in this piece, so the other damper's profiles are added here as
            // well.
            if (w1 || (unitFianco() && GetMonoblocco() != 0)) {
                omegaDamperOf(other, M);
                const double w = M.larghezza > 0 ? M.larghezza : u->GetNetBaseAt(99);
                // A damper as wide as the wall leaves nothing to divide, so it gets no profile.
                if (other && w > other->m_serranda.dimB) {
                    infoOmega item;
                    item.orizzontale = true;
                    item.posXOmega = 0;
                    item.posYOmega = u->GetNetAltezzaAt(99);
                    item.lunghezza = w;
                    if (infoPareteSezione *wall = M.Parete(0))
                        FindOrAddOmega(*wall, item);
                }
                // The two bases are rounded up separately before they are added: 1234 and 996 with
                // a step of 10 and po 50 give 1240 + 1000 + 100 = 2340.
                if (unitFianco())
                    M.larghezza = roundToStep(m_pOffer->GetBaseSect(99)) + roundToStep(m_pOffer->GetBaseSect(-1))
                                  + 2 * po;
            } else if (T3 == 1 || (T3 == 2 && !w1)) {
                // The opening between the levels runs from the section
                // before the box on its level.
                CBaseSect *before = u->FindSezioneBefore(m_nPosizione, 1);
                // Without a neighbour on the level, or with a type 25 section there, no opening is
                // needed and the mark is cleared.
                if (before && before->GetTipo() != 25) {
                    qv::mixing::BeforeMark(M) = (IsModuleLast() && !V) ? 0 : 1;
                    if (m_pPartner1 && m_pPartner1->GetValAccessorio(121) != 316)
                        omegaBetweenLevels(M, 5);
                } else {
                    qv::mixing::BeforeMark(M) = 0;
                }
            }
        } else if (M.pezzo == 1) {
            if (U)
                M.superiore = 1;
            const int top = m_pOffer->GetRipresaTopStart();
            // A start of -1 means there is no upper return run, so no section is looked up. The
            // index counts from 0 and GetSezione from 1, hence the added 1.
            CBaseSect *n = (m_pOffer->CheckSideBySideWidth() && (V || U) && top != -1) ? u->GetSezione(top + 1) : nullptr;
            if (n && n->GetTipo() != 25 && n->IsIspezione(1) && n->GetPannelloMinimo() != 0) {
                // The door of the first section of the upper return run.
                infoOmega item;
                item.orizzontale = false;
                item.posXOmega = len - e;
                item.posYOmega = 0;
                item.lunghezza = u->GetNetAltezzaAt(-1);
                const int side = unitFianco() ? 3 : (u->GetInspectionSide() == 1 ? 1 : 3);
                if (infoPareteSezione *wall = M.Parete(side))
                    FindOrAddOmega(*wall, item);
            }
            M.altezza = (T3 == 1 || (T3 == 2 && !w1)) ? AltezzaParete() : h - AltezzaParete();
            omegaDamperOf(other, M);
            // The piece belongs to this box alone, so sections listed in it before are dropped.
            M.sezioni.clear();
            M.sezioni.append(this);
            if (T3 == 1 || (T3 == 2 && !w1)) {
                CBaseSect *after = u->FindSezioneAfter(m_nPosizione, 1);
                if (after && after->GetTipo() != 25) {
                    qv::mixing::AfterMark(M) = (IsModuleLast() && !V) ? 0 : 1;
                    if (m_pPartner1 && m_pPartner1->GetValAccessorio(121) != 316)
                        omegaBetweenLevels(M, 4);
                } else {
                    qv::mixing::AfterMark(M) = 0;
                }
            }
            M.lunghezza = len;
        }
        // In a divided box the lower piece is complete without the base class, while piece 1 still
        // goes through it, with its start set back to 0.
        if (T3 != 0 && ((M.pezzo == 0 && (T3 == 1 || (T3 == 2 && h > A))) || M.pezzo == 1)) {
            skipBuilder = M.pezzo == 0;
            if (M.pezzo == 1 && M.lunghezza > 0)
                M.lunghezza = 0;
        }
    }
    if (!V && t == 1.0) {
        if (M.pezzo == 0)
            skipBuilder = true;
        else
            M.lunghezza = 0;
    }
    if (!skipBuilder) {
        // The base class may move the box's start, which GetDoorPosition and the panel search
        // still need, so it is kept over the call.
        const double keepX = m_dPosX;
        CBaseSectGrid::LoadParti(M);
        m_dPosX = keepX;
        if (V && T3 == 2 && h <= A && IsIspezione(1)) {
            // The door wall of a one-piece upright box: a profile along the
            // box at the top of the supply branch.
            infoOmega item;
            item.orizzontale = true;
            item.posXOmega = M.lunghezza;
            item.posYOmega = u->GetNetAltezzaAt(99);
            item.lunghezza = len;
            if (infoPareteSezione *wall = M.Parete(u->GetInspectionSide() == 1 ? 1 : 3))
                FindOrAddOmega(*wall, item);
        }
    }
    // Gives the next user of the record the start it had on entry, whichever case ran above.
    M.lunghezza = keepStart;
}

// ---- the flanges of the dampers ---------------------------------------------------------------------

void CCamereMiscela::AddSerrandeFlangeCad(infoPannelliSezione &M, CBaseSect *s, const double rect[4], int face,
                                         bool inner, int sectionId)
{
    // The caller's rectangle is const, so the extent is changed in a copy.
    double r[4] = {rect[0], rect[1], rect[2], rect[3]};
    if (s && face != 4 && qv::mixing::AnyFraming(s->m_serranda)) {
        // A framed damper: its own sizes (whole millimetres, through the
        // drawing-item hook) give the rectangle's extent.
        infoSerranda copy = s->m_serranda;
        copy.dimH = int(copy.dimH);
        copy.dimB = int(copy.dimB);
        infoDwg record;
        // The hook works on a copy of the damper and may change its sizes without touching the
        // box's record.
        AddDrawingItem(QString(), record, copy, s, 0);
        // A damper left without height or width gets no flange at all: the base class is not
        // called.
        if (copy.dimH * copy.dimB == 0)
            return;
        // Only the far edge follows the damper: a start of 100 and a dimH of 400 end at 500,
        // whatever the caller passed.
        r[3] = r[2] + copy.dimH;
    }
    CBaseSectGrid::AddSerrandeFlangeCad(M, s, r, face, inner, sectionId);
}

CBaseSect *CCamereMiscela::GetPartnerSect(int which)
{
    // Any number but 1 and 2 gives null, as does a partner that is not set. The box keeps
    // ownership, so the caller must not delete the result.
    return which == 1 ? static_cast<CBaseSect *>(m_pPartner1.get())
                      : which == 2 ? static_cast<CBaseSect *>(m_pPartner2.get()) : nullptr;
}
