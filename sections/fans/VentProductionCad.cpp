// The fan section's production drawing data: the fan's place along the
// section, the outlet dampers and dimension lines of both views, the second
// outlet opening, and the developer's motor and fan test sheets.

#include "sections/fans/VentMandata.h"

#include "core/SqlDialect.h"
#include "offer/CasingRecords.h"
#include "offer/Offer.h"
#include "offer/PanelFields.h"
#include "platform/MessageBox.h"
#include "platform/Settings.h"
#include "sections/framework/SectAccessoriesUnit.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUuid>

#include <algorithm>
#include <cmath>

namespace {

// The value -999 is grouped with 149 and 150 here, but the layout code still handles it
// separately: where the other two measure back from the section's end, -999 starts from
// DISPBOCCAX.
bool roofOrFloor(int o) { return o == 149 || o == 150 || o == -999; }
bool horizontalOutlet(int o) { return o == 148 || o == 176; }

// A dimension line across an opening (kind 5) at x from y1 to y2.
infoOggettiCad acrossDimension(int view, double x, double y1, double y2, const QString &layer, int position)
{
    // The record keeps both ends of the opening in y1 and y2. Callers may overwrite the layer
    // afterwards through SetQuoteProdLayer, so the one passed in is a starting choice.
    infoOggettiCad o;
    o.tipo = 5;
    o.vista = qint16(view);
    o.x1 = x;
    o.y1 = y1;
    o.y2 = y2;
    // The chain's second and third measures coincide with the first.
    o.x2 = y2;
    o.valoreC = y2;
    o.layer = layer;
    o.posSezione = qint16(position);
    return o;
}

// A dimension line along the unit (kind 7) at height y from x1 to x2.
infoOggettiCad alongDimension(int view, double y, double x1, double x2, const QString &layer, int position)
{
    infoOggettiCad o;
    o.tipo = 7;
    o.vista = qint16(view);
    o.x1 = x1;
    o.x2 = x2;
    o.y1 = o.y2 = y;
    o.layer = layer;
    o.posSezione = qint16(position);
    return o;
}

// A dimension line of kind 6 at x from y1 to y2 (the plan view's side gaps).
infoOggettiCad sideDimension(int view, double x, double y1, double y2, const QString &layer, int position)
{
    // Reuses the kind 5 record and then resets the two fields that differ: x2 goes back to x and
    // valoreC to zero, because acrossDimension had filled both with y2.
    infoOggettiCad o = acrossDimension(view, x, y1, y2, layer, position);
    o.tipo = 6;
    o.x2 = x;
    o.valoreC = 0.0;
    return o;
}

// Gives the allowance added at each side of a divided opening, never less than 20. A kept value of
// 0 gives 20, and 35 stays 35.
double widening(double kept) { return kept > 20.0 ? kept : 20.0; }

} // namespace

int CVentMandata::OutletDirection()
{
    // Accessory 52 wins when it holds one of the five known codes. Otherwise VERTICALEVENT
    // decides, and -1 there falls back to 148. VERTICALEVENT is returned unchecked, so the result
    // can belong to neither the roof and floor group nor the horizontal one.
    const int a52 = GetValAccessorio(52);
    if (a52 == 148 || a52 == 149 || a52 == 150 || a52 == 176 || a52 == -999)
        return a52;
    return VERTICALEVENT != -1 ? VERTICALEVENT : 148;
}

// ---- orientation tests ----------------------------------------------------------

bool CVentMandata::IsInletUpstream()
{
    COffer *o = m_pOffer;
    if (!o)
        return false;
    const bool V = o->Verticale;
    // p counts from zero, as the comparison with GetNumSezioni() - 1 below shows, while
    // m_nPosizione counts from one. A PosRipresa of -1 means there is no return position.
    const int p = Position0(), P = o->PosRipresa;
    // f is the effective reversal. In a stacked unit the sections before the return position run
    // the other way, so the section's own flag is flipped for them.
    bool f = m_bRovesciata != 0;
    if (V && P != -1 && p < P)
        f = !f;
    // In a stacked unit position 1 counts as a row start as well.
    bool r = IsRowStart() || (V && p == 1);
    const bool e = V ? p == o->GetNumSezioni() - 1 : IsRowEnd();
    const bool U = m_bRipresa != 0;
    const int A = o->GetRipresaTopEnd(), B = o->GetMandataTopEnd(), C = o->GetMandataTopStart(),
              T = o->GetRipresaTopStart();
    const bool S = o->IsRipresaSeparate();
    const bool plug = TIPOPALE == 3;
    // Fans that are neither plug fans nor calculated by profile take this short route. Reversed,
    // the inlet is upstream except at the row start of a unit that is not stacked. Not reversed, a
    // supply fan says yes unless it is at the end, and a return fan says yes at a row start,
    // before the return position, or between it and the return's top end.
    if (!plug && m_nProfiloCalcolato == 0) {
        if (f)
            return !(r && !V);
        if (!U)
            return !e;
        return r || p < P || (P < p && p < A);
    }
    // A return section at one of these borders is treated as if it opened a row. Which border
    // counts depends on whether the return is separate, so r must be settled before the four cases
    // below read it.
    if (U && ((p == A && !S) || (p == B && S) || (p - 1 == T && !f)))
        r = true;
    bool d;
    if (r && !U)
        d = f && !IsRowEnd();
    else if (r && U)
        d = (f && p == C) || (!f && p != C);
    else if (U)
        d = p > P || (C < p && p < P);
    else
        d = !(f && IsRowEnd());
    if (!V)
        return d;
    // Stacked units get two corrections, and their order matters: a reversed fan up to the
    // position just after the return's start index is set to upstream first, then position 1
    // without INV overrules it with false. GetFanPosX tests the same position 1 and INV pair.
    if (p - 1 < P && f)
        d = true;
    if (p == 1 && INV == 0)
        return false;
    return d;
}

bool CVentMandata::IsStackedReturnSide()
{
    COffer *o = m_pOffer;
    if (!o)
        return INV != 0;
    const int p = Position0(), P = o->PosRipresa;
    // With no return position P is -1, so g starts false even in a stacked unit.
    bool g = o->Verticale && p <= P;
    // On an upper level a return fan can also count as being on the return side because of the
    // section found at the return position: kind 23 is enough alone, kind 22 also needs
    // m_bFlussoPerdite. The null test covers an index with no section behind it.
    if (o->m_bLivelloSuperiore && P >= 0) {
        const CBaseSect *atP = o->Sezioni().value(P);
        if (atP && atP->m_nTipo == 23 && m_bRipresa)
            g = true;
        if (atP && atP->m_nTipo == 22 && m_bRipresa && m_bFlussoPerdite)
            g = true;
    }
    // Plug fans combine the two conditions with "or", while the other fans compare them. For a
    // non-plug fan with g false and INV zero the answer is therefore true, whereas a plug fan in
    // the same place gets false.
    if (TIPOPALE == 3)
        return INV != 0 || g;
    return g == (INV != 0);
}

bool CVentMandata::SetQuoteProdLayer(infoOggettiCad *record)
{
    if (!record)
        return false;
    COffer *o = m_pOffer;
    // Returns true only after moving the record to the QUOTEPROD layer. On false the record is
    // untouched, which lets BuildProductionCad set its own layer.
    const bool k = TIPOPALE == 3 || marca == 2;
    const bool U = m_bRipresa != 0;
    bool prod = false;
    // At a row start the rule mirrors itself on INV: with INV every case qualifies except a return
    // section with k set, and without INV only that same case does.
    if (IsRowStart()) {
        if (INV)
            prod = !k || !U;
        else
            prod = k && U;
    }
    if (!prod && k && o && o->Verticale && Position0() == 1)
        prod = true;
    if (!prod)
        return false;
    record->layer = QStringLiteral("QUOTEPROD");
    return true;
}

QString CVentMandata::OutletQuoteLayer(int outlet)
{
    const bool plug = TIPOPALE == 3, U = m_bRipresa != 0, I = INV != 0;
    if (outlet == 176)
        return IsRowEnd() ? QStringLiteral("QUOTE") : QStringLiteral("QUOTEESECUTIVO");
    if (IsRowEnd() && !plug)
        return U != I ? QStringLiteral("QUOTEESECUTIVO") : QStringLiteral("QUOTE");
    if (IsRowStart() && I && !plug)
        return QStringLiteral("QUOTE");
    if (plug && IsRowStart() && !I && !U)
        return QStringLiteral("QUOTE");
    if (plug && IsRowEnd() && U != I)
        return QStringLiteral("QUOTE");
    return QStringLiteral("QUOTEESECUTIVO");
}

// ---- placement helpers ----------------------------------------------------------

double CVentMandata::GetCompactFanLength()
{
    // Zero means the compact arrangement is not chosen. Callers test accessory 208 themselves
    // before they use the length.
    if (GetValAccessorio(208) != 564)
        return 0.0;
    const double d1 = TRASMISSIONE.diamMotore, d2 = TRASMISSIONE.diamVentola;
    const double s = DATIMOTORE.lunghezzaSlitta;
    // The largest of the two diameters and the motor slide sets the space beside the fan, and 0.85
    // of the diameter difference is added to the fan's own length. With diameters 100 and 300,
    // slide 400, LHORZ 800, QUOTAVENT1 200 and QUOTAF 50, belt is 170, f is 820 and the result
    // 1220.
    const double m = std::max(std::max(d1, d2), s);
    const double belt = 0.85 * std::fabs(d2 - d1);
    double f;
    if (roofOrFloor(OutletDirection())) {
        if (ALTVENT - Q1 == LHORZ)
            f = ALTVENT - Q1 - QUOTAVENT1 + belt + QUOTAF;
        else
            f = ALTVENT - QUOTAVENT2 + belt;
    } else {
        f = LHORZ - QUOTAVENT1 + belt + QUOTAF;
    }
    // Rounding covers f alone. m is added afterwards, so a fraction in the slide or diameter
    // survives.
    return std::round(f) + m;
}

// GetFanPosX subtracts this from the section length to place a non-compact fan with outlet 149 or
// 150.
double CVentMandata::GetFanFootLength() { return ALTVENT + DATIMOTORE.lunghezzaSlitta + DISPBOCCAX; }

double CVentMandata::GetOutletEndOffset()
{
    const int o = OutletDirection();
    // The offset applies to horizontal outlets whose inlet is not upstream. It is the profile
    // offset less one panel thickness, since GetPanelThickness2x gives the doubled value.
    if (!horizontalOutlet(o) || IsInletUpstream() || !m_pOffer)
        return 0.0;
    return m_pOffer->GetProfileOffset() - m_pOffer->GetPanelThickness2x(-1) / 2.0;
}

double CVentMandata::GetFanPosX(infoPannelliSezione &)
{
    const int o = OutletDirection();
    const double L = GetLunghezza();
    const bool compact = GetValAccessorio(208) == 564;
    // b is the distance from the section's start. Except for -999, it is found by going back from
    // the section's end. With L 2000, LHORZ 900, joint 100, slide 200 and QUOTAF 50, a horizontal
    // outlet gives b = 750. An outlet code outside both groups leaves b at zero.
    double b = 0.0;
    if (o == -999) {
        b = DISPBOCCAX;
    } else if (o == 148 || o == 176) {
        b = compact ? L - GetCompactFanLength()
                    : L - (LHORZ + GetLenGiunto(1) + DATIMOTORE.lunghezzaSlitta + QUOTAF);
        if (IsModuleLast())
            b += GetOutletEndOffset();
    } else if (o == 149 || o == 150) {
        b = compact ? L - GetCompactFanLength() : L - GetFanFootLength();
    }
    const double d = m_dCadOffsetX + b;
    const bool marker = m_nProfiloCalcolato != 0;
    if (TIPOPALE != 3 && !marker)
        return d;
    // A section calculated by profile drops b and measures from the drawing offset alone, while an
    // ordinary plug fan keeps it.
    const double dd = marker ? m_dCadOffsetX : d;
    const double j = (marca == Gebhardt && TIPOPALE == 3) ? 140.0 : 0.0;
    const int p = Position0();
    // At the first positions there is no inlet length to add: the fan sits 5 from the drawing
    // offset, plus j. Further on, GetPlugFanInletLength takes the place of that 5.
    if (p < 1 || (p == 1 && INV == 0))
        return m_dCadOffsetX + 5 + j;
    return GetPlugFanInletLength() + j + dd;
}

double CVentMandata::GetFanDrawX(infoPannelliSezione &M, double x)
{
    // The ordinary arrangement gives the negative of GetFanPosX. The compact one gives a positive
    // position measured back from L + x, so the sign of the result depends on accessory 208.
    if (GetValAccessorio(208) != 564)
        return -GetFanPosX(M);
    const double L = GetLunghezza(), t = m_pOffer ? m_pOffer->GetProfileOffset() : 0.0;
    if (roofOrFloor(OutletDirection()))
        return m_dCadOffsetX + (L + x - DISPBOCCAX - ALTVENT + t);
    return m_dCadOffsetX + (L + x - (QUOTAF + GetLenGiunto(1)) - LHORZ + t + GetOutletEndOffset());
}

void CVentMandata::SetDrawOutletOffset(infoPannelliSezione &, double x)
{
    // The reset comes before the direction test, so a horizontal outlet does not keep the offset
    // of an earlier call.
    m_dOffsetDisegnoBocca = 0.0;
    if (!roofOrFloor(OutletDirection()))
        return;
    const double L = GetLunghezza();
    m_dOffsetDisegnoBocca = L + x;
    // Reversal moves the offset differently by fan kind. With L 1000, x 50 and an inlet length of
    // 200, the unreversed value is 1050, a reversed ordinary fan gets 50, and a reversed plug fan
    // gets 1000 - 400 + 1050 = 1650.
    if (m_bRovesciata) {
        if (TIPOPALE == 3 || marca == 2 || m_nProfiloCalcolato != 0)
            m_dOffsetDisegnoBocca = L - 2 * GetPlugFanInletLength() + m_dOffsetDisegnoBocca;
        else
            m_dOffsetDisegnoBocca = m_dOffsetDisegnoBocca - L;
    }
}

// ---- the production drawing ------------------------------------------------------

void CVentMandata::BuildProductionCad(infoPannelliSezione &M, bool sideView)
{
    // View index 0 is the side view and 1 the plan. The sizes, the view counter, the outlet offset
    // and the test sheets are handled before the check on the module number, so they run for every
    // module, whereas the geometry below is laid once per section and view.
    const int view = sideView ? 0 : 1;
    m_produzione.viewLength[view] = LHORZ;
    m_produzione.viewHeight[view] = ALTVENT;
    ++m_produzione.views;

    // 1.
    SetDrawOutletOffset(M, M.lunghezza);
    // 2.-3. The test sheets, side view only.
    if (sideView) {
        if (qv::GetProfileInt(QStringLiteral("Options"), QStringLiteral("TESTMOTORI"), 0) == 1)
            LayMotorTestSheet(M);
        if (qv::GetProfileInt(QStringLiteral("Options"), QStringLiteral("TESTVENTILATORI"), 0) == 1)
            LayFanTestSheet(M);
    }
    // 4. The module geometry, first module of the section only.
    COffer *u = m_pOffer;
    if (M.pezzo > 0 || !u)
        return;
    // pos and p name the same section in two countings: pos equals GetNumSezioni() for the last
    // section, p is zero-based. Mixing them up shifts the tests below by one section.
    const int o = OutletDirection(), pos = m_nPosizione, p = Position0();
    const double T = u->GetPanelThickness2x(-1) / 2.0, pair = u->GetPanelThickness2x(-1);
    const double t = u->GetProfileOffset(), m = M.lunghezza, L = GetLunghezza();
    const bool plug = TIPOPALE == 3, marker = m_nProfiloCalcolato != 0, compact = GetValAccessorio(208) == 564;
    const int a56 = GetValAccessorio(56), a247 = GetValAccessorio(247), a249 = GetValAccessorio(249);
    const double c = u->m_cassaVentilatore;
    // base is the height on which the outlet stands: panel thickness plus profiles. Plug fans,
    // marca 2 and profile-calculated sections use OFFSETBOCCAPLUG instead, and take HPROFILO1 only
    // when TIPOCOSTRUTTIVO is 5.
    double base = T + HPROFILO + HPROFILO2 + HPROFILO1;
    if (plug || marca == 2 || marker)
        base = T + HPROFILO + HPROFILO2 + OFFSETBOCCAPLUG + (TIPOCOSTRUTTIVO == 5 ? HPROFILO1 : 0.0);
    int rows = 0, cols = 0;
    // A grid of one row and one column is an ordinary single fan, so it is not treated as a fan
    // wall.
    const bool fanWall = GetFanWallGrid(rows, cols) && rows >= 1 && cols >= 1 && !(rows == 1 && cols == 1);
    const double slide = DATIMOTORE.lunghezzaSlitta;
    const double giuntoH = GIUNTO.dimH, giuntoW = GIUNTO.dimB;

    // 4.1
    POSXVENT = 50.0;
    // The position is stored in the member and read back as F, which the damper and dimension
    // positions below use.
    POSXVENT = GetFanPosX(M);
    const double F = POSXVENT;
    const bool s = IsStackedReturnSide();

    if (sideView) {
        // 4.2 The roof or floor damper.
        if (roofOrFloor(o) && a56 == 157) {
            // s swaps the two ways of placing the opening, and for -999 the swap runs opposite to
            // 149 and 150. Truncation is applied before the outlet size is added: t 50, DISPBOCCAX
            // 300.7 and ABOCCA 400 at m 0 give 350 + 400 = 750.
            double x;
            if (compact)
                x = s ? std::trunc(ALTVENT) : m + t + DISPBOCCAX + ABOCCA;
            else if (o == -999)
                x = s ? std::trunc(m + t + DISPBOCCAX + Q1) + ABOCCA : std::trunc(m + t + F + slide + Q1) + ALTVENT;
            else
                x = s ? std::trunc(m + t + F + slide) + ALTVENT : std::trunc(m + t + DISPBOCCAX) + ABOCCA;
            const bool floor = o == 150;
            // The floor damper lies below the profile by one joint length; the roof damper starts
            // above the net height and both profile offsets.
            double y = floor ? t - GetLenGiunto(1) : 2 * t + u->GetNetAltezzaAt(pos);
            double size = ABOCCA;
            // Unless accessory 247 is 889, the damper takes the joint's height as its size and
            // moves outwards by the casing depth, down for the floor and up for the roof. The
            // non-compact fan also shifts x by half the size difference: joint 500 against outlet
            // 400 moves it by 50.
            if (a247 != 889) {
                size = giuntoH;
                y += floor ? -c : c;
                if (!compact) {
                    const bool back = (o != -999) == s;
                    x += (back ? -1 : 1) * (giuntoH - ABOCCA) / 2;
                }
            }
            AddWallSerrandaCad(x, y, M, size, 0, false, false, true);
        }
        // 4.3 The horizontal outlet's damper.
        double outletTop = o == 176 ? base + ABOCCA + HPROFILO2 : base + ALTVENT - Q1;
        // outletTop is the upper edge, so the lower one is outletTop - ABOCCA. For marca 1 with a
        // plug offset the opening is stacked directly on base, without ALTVENT.
        if (marca == 1 && (plug || marker) && OFFSETBOCCAPLUG != 0)
            outletTop = base + ABOCCA;
        // Half the difference between motor base and outlet is taken off, truncated towards zero:
        // 705 against 500 gives 102, not 102.5.
        if (plug && marca != 2 && marca != 4)
            outletTop -= std::trunc((LBASEMOT - ABOCCA) / 2);
        if (horizontalOutlet(o) && a56 == 157 && !fanWall) {
            double x = m_dPosX + m + m_dCadOffsetX + 2 * t + GetLenGiunto(0);
            if (GetOmega(2))
                x -= t;
            // planX is saved before the panel and casing shifts, because the panel shift belongs
            // to the side view alone. The casing depth is added again where the plan dampers are
            // placed.
            const double planX = x;
            if (!plug && IsInletUpstream())
                x -= T;
            double size = ABOCCA, top = outletTop;
            // Raising the top by half the size difference keeps the damper centred on the outlet.
            // An outlet of 400 with top 900 covers 500 to 900; a joint of 500 gets top 950 and
            // covers 450 to 950, both centred on 700.
            if (a247 != 889) {
                size = giuntoH;
                top += (giuntoH - ABOCCA) / 2;
                x += c;
            }
            AddSerrandaViewCad(M, 1, x, top, size);
            // Only the last section lengthens the drawing's end, by the joint and, if present, the
            // casing.
            if (pos == u->GetNumSezioni()) {
                m_dFineCad += GetLenGiunto(0);
                if (a247 != 889)
                    m_dFineCad += c;
            }
            // The plan view across the outlet width.
            const double W = (M.larghezza > 0 && u->CodiceDisposizione == 0) ? 2 * t + M.larghezza - pair
                                                                              : u->GetBaseSect(pos);
            // ref is the upper edge of the opening across the width. Twin fans with DOPPIO centre
            // it on the first quarter, then push it by however much the wheel's radius exceeds the
            // free space beside the motor base: W 2000, LBASEMOT 500 and DIAM 600 give 300 - 250 =
            // 50.
            double ref = T + W / 2 + LBOCCA / 2;
            if (TIPOCOSTRUTTIVO == 10)
                ref = T + W / 2 - LBINATO / 2;
            else if (DOPPIO == 1) {
                ref = T + W / 4 + LBOCCA / 2;
                const double out = DATIVENT.DIAM / 2.0 - (W / 2 - LBASEMOT) / 2;
                if (out > 0)
                    ref += out;
            }
            double planSize = LBOCCA;
            if (a247 != 889) {
                planSize = giuntoW;
                ref += (giuntoW - LBOCCA) / 2;
            }
            AddSerrandaViewCad(M, 4, planX + (a247 != 889 ? c : 0.0), ref, planSize);
            // The second fan's damper mirrors the first about the unit's middle. With W 2000, pair
            // 100, ref 750 and size 400, the first covers 350 to 750 and the second has its edge
            // at 2100 - 750 + 400 = 1750, covering 1350 to 1750.
            if (DOPPIO == 1 || TIPOCOSTRUTTIVO == 10)
                AddSerrandaViewCad(M, 4, planX + (a247 != 889 ? c : 0.0), W + pair - ref + planSize, planSize);
        }
        // 4.4 Dampers of the section's own kind.
        if (a249 == 892 && horizontalOutlet(o)) {
            m_dAltSerrandaCad = ABOCCA;
            const double W = u->GetBaseSect(pos);
            const double ref = T + W / 2 + LBOCCA / 2;
            const double depth = GetSerrandaDepth();
            CBaseSect *before = u->FindSezioneBefore(m_nPosizione, 1);
            // In a stacked unit the section right after the return position also counts as first,
            // provided another section precedes it.
            const bool first = p == 1 || IsRowStart()
                               || (u->Verticale && u->PosRipresa >= 0 && p == u->PosRipresa + 1 && before);
            // This test and the next are independent, so a section that both begins and ends the
            // unit receives dampers at both ends. Each pair extends its own end of the drawing by
            // the damper depth.
            if (first) {
                AddSerrandaViewCad(M, 1, m, outletTop, ABOCCA);
                AddSerrandaViewCad(M, 4, m, ref, LBOCCA);
                m_dInizioCad += depth;
            }
            if (pos == u->GetNumSezioni() || (IsRowEnd() && p != 1)) {
                const double x = m_dPosX + t + depth;
                AddSerrandaViewCad(M, 1, x, outletTop, ABOCCA);
                AddSerrandaViewCad(M, 4, x, ref, LBOCCA);
                m_dFineCad += depth;
            }
        }
        // 4.5 The horizontal outlet's dimension line.
        if (horizontalOutlet(o)) {
            const double endAllowance = u->m_dFineModuloCad;
            double x;
            // Plug and profile-calculated fans are dimensioned at the start of the unit, or at 0
            // when they are not there. The others are dimensioned at the section's far end, moved
            // out by the end allowance and, when nothing follows, the profile offset.
            if (plug || marker) {
                x = (IsRowStart() || (u->Verticale && p == 1 && !INV)) ? m - endAllowance : 0.0;
            } else {
                x = t + m + L;
                if (IsModuleLast()) {
                    x += endAllowance;
                    if (!u->FindSezioneAfter(m_nPosizione, 1))
                        x += t;
                } else {
                    // Inside a module the line moves by the profile offset if this section has an
                    // omega at its end, or if the section two places on has one at its start.
                    CBaseSect *second = u->FindSezioneAfter(m_nPosizione, 2);
                    if (GetOmega(2) || (second && second->GetOmega(1)))
                        x += t;
                }
            }
            double top = outletTop, bottom = top - ABOCCA;
            // For outlet 148 these fans discard the damper's top edge and start from the bottom.
            // With marca Gebhardt, base 100, ALTVENT 900, ABOCCA 500 and HBOCCAPLUG 400, bottom is
            // 1000 - 50 - 500 = 450 and top 950.
            if ((plug || marker) && o == 148) {
                bottom = marca == Gebhardt ? base + ALTVENT - (ABOCCA - HBOCCAPLUG) / 2 - ABOCCA : base;
                top = bottom + ABOCCA;
            }
            // The vertical opening is widened for division kind 2 only, using omegaY. The
            // lengthwise and crosswise lines further down use omegaX and accept kinds 1 and 2.
            if (GetOutletDivisionKind() == 2) {
                const double w = widening(m_produzione.omegaY);
                bottom -= w;
                top += w;
            }
            bool add = true;
            // Only outlet 148 can lose its line: in a stacked return that is not a plug fan, or
            // when the section lies past the one that follows the split.
            if (o == 148) {
                if (ISRIPRESA && u->Verticale && !IsReturnPlugFan())
                    add = false;
                if (u->m_bSplit && u->m_posSplit != -1 && u->m_posSplit + 1 < p)
                    add = false;
            }
            if (add) {
                infoOggettiCad q = acrossDimension(1, x, bottom, top, OutletQuoteLayer(o), pos);
                if (!SetQuoteProdLayer(&q))
                    q.layer = OutletQuoteLayer(o);
                M.oggettiCad.append(q);
                if (o == 176)
                    m_dFineCad += GetLenGiunto(0);
            }
        }
        // 4.6 Roof and floor outlets' dimension lines.
        if (roofOrFloor(o)) {
            // The line's height clears whatever stands on the roof: the panels, then the joint if
            // there is a damper, then the casing depth.
            double h = u->GetAltezzaSect(pos) + pair;
            if (a56 == 157)
                h += GetLenGiunto(0);
            if (a247 != 889)
                h += c;
            double X;
            if (plug || marker)
                X = GetPlugFanInletLength();
            else if (compact)
                X = s ? 0.0 : m + t + DISPBOCCAX - Q1;
            else if (o == -999)
                X = s ? m + t + F + Q1 : m + t + F + slide + Q1;
            else
                X = s ? m + t + F + slide : m + t + DISPBOCCAX;
            // E is the far end for the gap dimension. A following section of kind 25 on the same
            // air side pulls it in to half that section's length; the loop stops at the first such
            // section or at the end of the unit.
            double E = 2 * t + m + L;
            for (int k = 1; CBaseSect *n = u->FindSezioneAfter(m_nPosizione, k); ++k)
                if (n->m_nTipo == 25 && n->m_bRipresa == m_bRipresa) {
                    E = n->GetLunghezza() / 2.0 + m;
                    break;
                }
            double a, b;
            if (o == -999) {
                a = s ? t + m : X + ABOCCA;
                b = X;
            } else {
                a = X + (s ? ALTVENT : ABOCCA);
                b = E;
            }
            QString layer = (o == 149 || o == -999 || IsRowEnd()) ? QStringLiteral("QUOTE")
                                                                  : QStringLiteral("QUOTEESECUTIVO");
            const double e = u->GetProfileExtraHeight();
            // f1 to f2 is the gap beside the opening. Nothing is drawn when it is no longer than
            // the profile's extra height, which also drops gaps that come out zero or negative,
            // such as -999 without s, where both ends equal X.
            const double f1 = s ? a : b, f2 = s ? b : a - ABOCCA;
            if (f2 - f1 > e) {
                infoOggettiCad q = alongDimension(1, h, f1, f2, layer, pos);
                SetQuoteProdLayer(&q);
                M.oggettiCad.append(q);
            }
            if (a247 == 889) {
                // cc is the opening's far edge. The line is widened only if b lies no more than e
                // beyond a, so a real gap on that side keeps the opening at its plain ABOCCA
                // length.
                const double cc = o == -999 ? b + ABOCCA : a;
                double x1 = cc - ABOCCA, x2 = cc;
                const int kind = GetOutletDivisionKind();
                if (!(b - a > e) && (kind == 1 || kind == 2)) {
                    const double w = widening(m_produzione.omegaX);
                    x1 -= w;
                    x2 += w;
                }
                infoOggettiCad q = alongDimension(1, h, x1, x2, layer, pos);
                SetQuoteProdLayer(&q);
                M.oggettiCad.append(q);
            }
        }
        return;
    }

    // 4.7 The plan view.
    if ((!plug || marker) && (o == 148 || o == 176 || o == 149) && a247 == 889) {
        // A stacked return fan that is not a plug fan gets no plan line, matching the same
        // exclusion for outlet 148 in the side view.
        if (ISRIPRESA && u->Verticale && !IsReturnPlugFan())
            return;
        double x = t + m + L;
        if (IsModuleLast()) {
            x += u->m_dFineModuloCad;
            if (!u->FindSezioneAfter(m_nPosizione, 1))
                x += t;
        }
        const double W = u->GetBaseSect(pos);
        const QString layer = IsRowEnd() ? QStringLiteral("QUOTE") : QStringLiteral("QUOTEESECUTIVO");
        const int kind = GetOutletDivisionKind();
        const double w = (kind == 1 || kind == 2) ? widening(m_produzione.omegaX) : 0.0;
        // The record is taken by value, so the layer change affects the copy that is appended. If
        // SetQuoteProdLayer declines, the layer chosen above stands.
        const auto add = [&](infoOggettiCad q) {
            SetQuoteProdLayer(&q);
            M.oggettiCad.append(q);
        };
        // One line spans both openings of a twin fan. With T 50, W 2000 and LBOCCA 400, DOPPIO
        // gives half 1000 and a span of 350 to 1750, the outer edges of the two dampers.
        // TIPOCOSTRUTTIVO 10 with LBINATO 200 gives half 600 and a span of 550 to 1550.
        if (DOPPIO == 1 || TIPOCOSTRUTTIVO == 10) {
            const double half = TIPOCOSTRUTTIVO == 10 ? LBOCCA + LBINATO : W / 2;
            const double y1 = T + (W - half - LBOCCA) / 2, y2 = y1 + half + LBOCCA;
            add(acrossDimension(4, x, y1 - w, y2 + w, layer, pos));
            // The two side lines run from the unit's outer faces to the widened opening, so w must
            // be subtracted and added exactly as in the line between them.
            add(sideDimension(4, x, 0.0, y1 - w, layer, pos));
            add(sideDimension(4, x, y2 + w, W + pair, layer, pos));
        } else {
            const double centre = T + W / 2;
            add(acrossDimension(4, x, centre - LBOCCA / 2 - w, centre + LBOCCA / 2 + w, layer, pos));
        }
    }
}

// ---- the second outlet opening ---------------------------------------------------

void CVentMandata::DrawSecondOutletDampers(infoPannelliSezione &M)
{
    // Accessory 291 chooses what is drawn: 2053 nothing, 2054 the frame, 2055 the wall damper,
    // 2056 both. The opening also needs a positive area and at least one position.
    const int a291 = GetValAccessorio(291);
    COffer *u = m_pOffer;
    if (M.pezzo > 0 || a291 == 2053 || !u)
        return;
    if (GIUNTO_M.dimB * GIUNTO_M.dimH <= 0 || GIUNTO_M.posX.isEmpty())
        return;
    const double t = u->GetProfileOffset(), c = u->m_cassaVentilatore;
    // Whole-number sizes are set on a copy, leaving GIUNTO_M with its exact dimensions for the
    // position correction below.
    infoSerranda opening = GIUNTO_M;
    opening.dimH = int(GIUNTO_M.dimH);
    opening.dimB = int(GIUNTO_M.dimB);
    infoDwg item;
    AddDrawingItem(QString(), item, opening, this, 0);
    const double w = opening.dimB, h = opening.dimH;
    double x = t + M.lunghezza + GIUNTO_M.posX.value(0);
    // Disposition 2 moves the opening back by the fraction lost in truncation: a dimH of 400.6
    // shifts x by 0.6.
    if (GIUNTO_M.disposizione == 2)
        x -= GIUNTO_M.dimH - int(GIUNTO_M.dimH);
    const double H = u->GetOuterAltezzaAt(m_nPosizione);
    const double joint = GetLenGiunto(0);
    if (a291 == 2054 || a291 == 2056) {
        // m_serranda temporarily holds the second opening while the two frames are drawn, in side
        // and plan view. The swap back must follow on every path, or the main damper's data would
        // stay in GIUNTO_M; a return added in between would break this.
        std::swap(m_serranda, GIUNTO_M);
        const double r1[4] = {x, h, H - c, H};
        AddSerrandaFrameCad(M, r1, 4, false, false, h, 0, -1, nullptr, 0);
        const double lateral = t + (u->GetNetBaseAt(m_nPosizione) - w) / 2;
        const double r2[4] = {x, h, lateral, lateral + w};
        AddSerrandaFrameCad(M, r2, 1, false, false, w, 0, -1, nullptr, 0);
        std::swap(m_serranda, GIUNTO_M);
        m_dAltSerrandaCad += c;
    }
    if (a291 == 2055 || a291 == 2056) {
        // With both parts present the damper stands on top of the casing, so y starts higher by c
        // and m_dAltSerrandaCad grows by both depths.
        const double y = H + (a291 == 2056 ? c : 0.0);
        AddWallSerrandaCad(x + h, y, M, h, y + joint, false, false, true);
        m_dAltSerrandaCad += joint;
    }
    const double size = (a291 == 2054 || a291 == 2056) ? h : w;
    double y = H;
    if (a291 == 2054 || a291 == 2056)
        y += c;
    if (a291 == 2055 || a291 == 2056)
        y += joint;
    M.oggettiCad.AddFlangia(y, x, x + size, size, m_nPosizione, 1, size, QStringLiteral("QUOTE"), -1);
    // An extra line of the profile's width is added when the opening touches the end of a row
    // (disposition 2) or its start (disposition 3). The start position is held at 0 so that the
    // line does not begin before the drawing.
    const bool returnPart = u->PosRipresa != -1 && Position0() == 1;
    if (GIUNTO_M.disposizione == 2 && IsRowEnd() && !returnPart)
        M.oggettiCad.AddFlangia(y, x + size, x + size + t, t, m_nPosizione, 1, t, QStringLiteral("QUOTE"), -1);
    else if (GIUNTO_M.disposizione == 3 && (IsRowStart() || returnPart))
        M.oggettiCad.AddFlangia(y, std::max(0.0, x - t), x, t, m_nPosizione, 1, t, QStringLiteral("QUOTE"), -1);
}

bool CVentMandata::RoofHoldsDampers(infoPannelliSezione &, int) { return false; }

void CVentMandata::OpenSecondOutlet(infoPannelliSezione &M)
{
    COffer *u = m_pOffer;
    const int a232 = GetValAccessorio(232);
    // The opening is cut only when accessory 51 is 507 and accessory 232 is not 808. The area test
    // catches a missing size in either direction.
    if (!u || GetValAccessorio(51) != 507 || a232 == 808 || GIUNTO_M.dimB * GIUNTO_M.dimH <= 0)
        return;
    int wall = -1;
    // 809 selects the roof, wall 4. 810 selects the side wall opposite in number to the
    // connections: latoattacchi 1 gives wall 3, any other value wall 1.
    if (a232 == 809)
        wall = 4;
    else if (a232 == 810)
        wall = u->latoattacchi == 1 ? 3 : 1;
    infoPareteSezione *W = M.Parete(wall);
    if (!W)
        return;
    infoSerranda opening = GIUNTO_M;
    opening.dimH = int(GIUNTO_M.dimH);
    opening.dimB = int(GIUNTO_M.dimB);
    infoDwg item;
    AddDrawingItem(QString(), item, opening, this, 0);
    double w = opening.dimB, h = opening.dimH;
    int needed = 1;
    // Two or more dampers mean two panels with a profile between them. A height of 800 and an
    // extra height of 40 give 380 each, since 380 + 40 + 380 = 800.
    if (GIUNTO_M.numSerrande >= 2) {
        h = h / 2 - u->GetProfileExtraHeight() / 2.0;
        needed = 2;
    }
    RoofHoldsDampers(M, wall);
    const double start = M.lunghezza, end = M.lunghezza + GetLunghezza();
    int marked = 0;
    // Panels of exactly the opening's size, in either orientation, are emptied instead of cut.
    // Those already empty are skipped, and so are those that start outside this section's length.
    for (svilPann &panel : W->pannelli) {
        if (marked >= needed)
            break;
        const double px = pann::posx(panel);
        if (px < start || px > end || pann::bEmpty(panel))
            continue;
        const double pw = pann::lucex(panel), ph = pann::lucey(panel);
        if ((pw == w && ph == h) || (pw == h && ph == w)) {
            pann::bEmpty(panel) = true;
            ++marked;
        }
    }
    if (marked > 0)
        return;
    // No panel of the opening's size: a cut-out in the one that holds it.
    double minHeight = 0.0;
    // In return sections a side panel must reach at least the profile's extra height to be chosen,
    // which passes over strips lying below it.
    if (wall != 4 && m_bRipresa)
        minHeight = u->GetProfileExtraHeight();
    // Side walls: the first list runs along the wall, the second up it; the
    // roof takes them the other way round.
    const double first = GIUNTO_M.posX.value(0), second = GIUNTO_M.posY.value(0);
    const double ox = wall == 4 ? second : first, oy = wall == 4 ? first : second;
    const double cw = wall == 4 ? h : w, ch = wall == 4 ? w : h;
    for (svilPann &panel : W->pannelli) {
        if (pann::bEmpty(panel))
            continue;
        const double px = pann::posx(panel), py = pann::posy(panel);
        const double ax = M.lunghezza + ox;
        // The panel must contain the cut's whole extent along the unit; upwards, only its top edge
        // is compared. The first match takes the cut and ends the search.
        if (px <= ax && px + pann::lucex(panel) >= ax + cw && py + pann::lucey(panel) >= minHeight) {
            lavPann cut;
            cut.id = 2;
            cut.tipo = 2;
            // The cut's position is relative to the panel's own corner, with fractions dropped: an
            // opening at 1250.5 on a panel starting at 1000 gives 250.
            cut.d3 = std::trunc(ax - px);
            cut.d4 = std::trunc(oy - py);
            cut.v6 = qint32(std::trunc(cw));
            cut.v7 = qint32(std::trunc(ch));
            panel.lavorazioni.append(cut);
            break;
        }
    }
}

// ---- the developer's test sheets ---------------------------------------------------

void CVentMandata::LayMotorTestSheet(infoPannelliSezione &M)
{
    QSqlDatabase db = qv::sectMachinesDb();
    if (!db.isOpen())
        return;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // A failed query ends the method here, so the weight check further down is not reached either.
    if (!q.exec(qv::sqlFor(q, QStringLiteral("SELECT MODELLO FROM [MOTORI] WHERE ATTIVO<>0 GROUP BY MODELLO "
                                             "ORDER BY [MODELLO]"))))
        return;
    infoDwg entry;
    entry.posSezione = m_nPosizione;
    entry.x = 3000.0;
    entry.y = 0.0;
    // The suffixes and view codes are paired by index, so both arrays must be changed together.
    // The four drawings of a model share one position and differ in view.
    static const char *const kSuffix[4] = {"%1 LDX", "%1 LSX", "%1 PDX", "%1 PSX"};
    static const qint16 kView[4] = {1, 3, 4, 5};
    while (q.next()) {
        const QString model = q.value(0).toString();
        if (model.isEmpty())
            continue;
        for (int i = 0; i < 4; ++i) {
            entry.nome = QString::fromLatin1(kSuffix[i]).arg(model);
            entry.v12 = kView[i];
            M.disegni.append(entry);
        }
        // Five models fit in a row, at 3000, 3750, 4500, 5250 and 6000. The next step passes 6000,
        // so x returns to 3000 and y moves down the sheet by 950.
        entry.x += 750.0;
        if (entry.x > 6000.0) {
            entry.x = 3000.0;
            entry.y += 950.0;
        }
    }
    QStringList lines = MotorsWithoutWeight();
    if (lines.isEmpty())
        return;
    // Each line after the first brings its own line break, which is why the list is joined with an
    // empty string.
    qv::MessageBox(QStringLiteral("Attenzione! Verificare il peso dei seguenti motori:\n") + lines.join(QString()),
                   QString(), MB_OK | MB_ICONWARNING);
    const QString path = qv::GetProfileString(QStringLiteral("Path"), QStringLiteral("MotoriRiferimento"), QString());
    QString question = QStringLiteral("Eseguire la correzione automatica?");
    if (!path.isEmpty())
        question += QStringLiteral("\n") + path;
    if (qv::MessageBox(question, QStringLiteral("CORREZIONE AUTOMATICA"), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // On success CorrectMotorWeights has cut the list down to the motors it could not correct, so
    // the test below reports just those.
    if (!CorrectMotorWeights(path, lines)) {
        qv::MessageBox(QStringLiteral("Impossibile eseguire la correzione automatica! Database non trovato!"), QString(),
                       MB_OK | MB_ICONWARNING);
        return;
    }
    if (!lines.isEmpty())
        qv::MessageBox(QStringLiteral("Alcuni motori non sono stati corretti. Verificare manualmente il peso dei "
                                      "seguenti motori:\n")
                           + lines.join(QString()),
                       QString(), MB_OK | MB_ICONWARNING);
}

QStringList CVentMandata::MotorsWithoutWeight()
{
    QStringList lines;
    QSqlDatabase db = qv::sectMachinesDb();
    if (!db.isOpen())
        return lines;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(qv::sqlFor(q, QStringLiteral("SELECT [MODELLO], [PESO], [KW], [DITTA], [IDMOTORE], [POLI] FROM [MOTORI] "
                                             "WHERE ATTIVO<>0 ORDER BY [IDMOTORE]"))))
        return lines;
    while (q.next()) {
        // An empty weight converts to 0 and is therefore listed along with zero and negative ones.
        if (q.value(1).toDouble() > 0)
            continue;
        QString line = lines.isEmpty() ? QString() : QStringLiteral("\n");
        // This text is also input: CorrectMotorWeights reads power, poles and identifier back out
        // of it with a regular expression. Changing a label, the order or the separators here
        // means changing the pattern there.
        line += q.value(0).toString();
        line += QString::asprintf(" - kw %.2f", q.value(2).toDouble());
        line += QStringLiteral(" - poli ") + q.value(5).toString();
        line += QString::asprintf(" - ditta %d", q.value(3).toInt());
        line += QString::asprintf(" - IDMOTORE %d", q.value(4).toInt());
        lines.append(line);
    }
    return lines;
}

bool CVentMandata::CorrectMotorWeights(const QString &path, QStringList &lines)
{
    // False means that the reference file is missing or would not open. If the machines database
    // is closed or an update fails, the result is still true, but the list stays whole and the
    // caller reports every motor as uncorrected.
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return false;
    // A fresh identifier in the connection name keeps this connection from replacing another one
    // of the same name.
    const QString name = QStringLiteral("motori-riferimento-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    bool opened = false;
    {
        // The inner block makes the database handles and queries go out of scope before
        // removeDatabase, which Qt requires. opened is declared outside so that it outlives the
        // block. The reference file is opened read-only.
        QSqlDatabase ref = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        ref.setDatabaseName(path);
        ref.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        opened = ref.open();
        QSqlDatabase own = qv::sectMachinesDb();
        if (opened && own.isOpen()) {
            // The pattern is anchored at the end, so the model name before it may contain
            // anything. "ABC - kw 1.10 - poli 4/6 - ditta 1 - IDMOTORE 57" yields 1.10, 4/6 and
            // 57; the poles are then also tried as 46.
            static const QRegularExpression re(
                QStringLiteral(" - kw ([0-9.]+) - poli (\\S*) - ditta -?\\d+ - IDMOTORE (-?\\d+)$"));
            QStringList left;
            QList<std::pair<int, double>> updates;
            for (const QString &line : std::as_const(lines)) {
                const QRegularExpressionMatch mt = re.match(line);
                bool done = false;
                if (mt.hasMatch()) {
                    const double kw = mt.captured(1).toDouble();
                    const QString poles = mt.captured(2), bare = QString(poles).remove(QLatin1Char('/'));
                    const int id = mt.captured(3).toInt();
                    QSqlQuery q(ref);
                    q.setForwardOnly(true);
                    if (q.prepare(qv::sqlFor(q, QStringLiteral("SELECT PESO FROM [MOTORI] WHERE KW >= ? AND KW <= ? "
                                                               "AND (POLI = ? OR POLI = ?)")))) {
                        // Power is matched within 0.005 either side because the text carries two
                        // decimals: 1.10 looks for 1.095 to 1.105.
                        const double k = std::round(kw * 100.0) / 100.0;
                        q.addBindValue(k - 0.005);
                        q.addBindValue(k + 0.005);
                        q.addBindValue(poles);
                        q.addBindValue(bare);
                        // Only the first row found is considered. If its weight is not positive,
                        // or the identifier is not, the line stays in the list.
                        if (q.exec() && q.next() && q.value(0).toDouble() > 0 && id > 0) {
                            updates.append({id, q.value(0).toDouble()});
                            done = true;
                        }
                    }
                }
                if (!done)
                    left.append(line);
            }
            // The weights found go into the machines database together.
            bool ok = updates.isEmpty() || own.transaction();
            // The first failure stops the loop, and the rollback below then undoes the updates
            // already made, so either all the weights are stored or none.
            for (const auto &[id, weight] : std::as_const(updates)) {
                if (!ok)
                    break;
                QSqlQuery u(own);
                ok = u.prepare(qv::sqlFor(u, QStringLiteral("UPDATE MOTORI SET PESO = ? WHERE IDMOTORE = ?")));
                if (ok) {
                    u.addBindValue(std::round(weight * 100.0) / 100.0);
                    u.addBindValue(id);
                    ok = u.exec();
                }
            }
            if (!updates.isEmpty()) {
                if (ok)
                    ok = own.commit();
                if (!ok)
                    own.rollback();
            }
            // The caller's list is replaced only after a successful commit, so a rolled-back motor
            // is not dropped from it.
            if (ok) {
                // The first line left over starts without its line break.
                if (!left.isEmpty() && left.first().startsWith(QLatin1Char('\n')))
                    left.first().remove(0, 1);
                lines = left;
            }
        }
        ref.close();
    }
    // This must stay after the block: removing a connection whose handles are still alive leaves
    // them unusable, and Qt warns about it.
    QSqlDatabase::removeDatabase(name);
    return opened;
}

void CVentMandata::LayFanTestSheet(infoPannelliSezione &M)
{
    QSqlDatabase db = qv::sectMachinesDb();
    if (!db.isOpen())
        return;
    QStringList codes;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // The make and blade type choose which table supplies the drawing names. A failed query in any
    // branch ends the method with nothing laid.
    const bool gebhardtPlug = marca == Gebhardt && TIPOPALE == 3;
    if (gebhardtPlug) {
        if (!q.exec(qv::sqlFor(q, QStringLiteral("SELECT CODE, POLI, POWER FROM [VENTILATORI GEBHARDT] WHERE ATTIVO = -1"))))
            return;
        while (q.next()) {
            const QString code = q.value(0).toString();
            if (code.startsWith(QLatin1String("ER")) || code.startsWith(QLatin1String("RH"))
                || code.startsWith(QLatin1String("GR")))
                continue;
            const int poles = q.value(1).toInt();
            // The motor is looked up with the same rounding and tolerance as in
            // CorrectMotorWeights, plus the pole count passed as text.
            const double power = std::round(q.value(2).toDouble() * 100.0) / 100.0;
            QString size;
            QSqlQuery m(db);
            m.setForwardOnly(true);
            if (m.prepare(qv::sqlFor(m, QStringLiteral("SELECT MODELLO FROM [MOTORI] WHERE KW >= ? AND KW <= ? AND "
                                                       "POLI = ? AND DITTA=1 AND ATTIVO=-1")))) {
                m.addBindValue(power - 0.005);
                m.addBindValue(power + 0.005);
                m.addBindValue(QString::number(poles));
                if (m.exec() && m.next())
                    size = m.value(0).toString();
            }
            // The name joins the code's part before its first hyphen to the motor model: "AB12-C"
            // with motor "M90" gives "RLM_AB12-M90". Without a matching motor the name ends at the
            // hyphen.
            codes.append(QStringLiteral("RLM_%1-%2").arg(code.section(QLatin1Char('-'), 0, 0), size));
        }
    } else if (marca == 4) {
        if (!q.exec(qv::sqlFor(q, QStringLiteral("SELECT DESCR, CODE FROM [VENTILATORI EBM] WHERE ATTIVO = -1"))))
            return;
        while (q.next())
            codes.append(q.value(0).toString());
    } else {
        if (!q.exec(qv::sqlFor(q, QStringLiteral("SELECT CODICE FROM [DIMENSIONI VENTILATORI] GROUP BY CODICE"))))
            return;
        while (q.next())
            codes.append(q.value(0).toString());
    }
    infoDwg entry;
    entry.posSezione = m_nPosizione;
    entry.x = 3000.0;
    entry.y = 0.0;
    for (const QString &code : std::as_const(codes)) {
        // Each code gets two drawings at the same position, one for view 1 and one for view 4.
        entry.nome = code + QStringLiteral(" M1L");
        entry.v12 = 1;
        M.disegni.append(entry);
        entry.nome = code + QStringLiteral(" M1P");
        entry.v12 = 4;
        M.disegni.append(entry);
        entry.x += 1500.0;
        // The first row starts at 3000 and holds nine codes up to 15000. Later rows start at 0 and
        // hold eleven, 1000 further along y each time.
        if (entry.x > 15000.0) {
            entry.x = 0.0;
            entry.y += 1000.0;
        }
    }
}
