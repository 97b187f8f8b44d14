// The supply fan's answers to the casing of its transport module: which wall
// carries the outlet, the omega profiles that frame or divide that wall, the
// panel the outlet takes (emptied) or the cut-out made in the panel that
// holds it, the door position and the shortest panel beside a plug fan, the
// free inlet length ahead of a plug fan and the centres of a fan wall.
//
// Wall codes: 0 the upstream end wall, 2 the downstream end wall, 1 and 3 the
// side walls, 4 the roof, 5 the floor. Lengths are millimetres.

#include "sections/fans/VentMandata.h"

#include "core/NumberText.h"
#include "core/Options.h"
#include "offer/Offer.h"
#include "offer/PanelFields.h"

#include <QRectF>
#include <algorithm>
#include <cmath>

namespace {

double opt(const char *key) { return GetOptionValue(QString::fromLatin1(key)); }

// (floor(v / 10) + 1) x 10: 520 gives 530.
double roundUp10(double v) { return (std::floor(v / 10.0) + 1.0) * 10.0; }

// A missing section gives -1, so a comparison with a type code such as 23 or 25 fails without a
// null check by the caller.
int typeOf(const CBaseSect *s) { return s ? s->m_nTipo : -1; }

infoOmega profile(double x, double y, double length, bool horizontal, bool divisionOnly, int position)
{
    infoOmega o;
    o.posXOmega = x;
    o.posYOmega = y;
    o.lunghezza = length;
    o.orizzontale = horizontal;
    o.soloDivisione = divisionOnly;
    o.sectionNo = qint16(position);
    return o;
}

// A wall that the module does not have is skipped silently, so callers may name any wall code.
void addTo(infoPannelliSezione &M, int wall, const infoOmega &o)
{
    if (infoPareteSezione *W = M.Parete(wall))
        FindOrAddOmega(*W, o);
}

// A rectangular cut-out (machining kind 2, sub-kind 2) in whole millimetres.
lavPann cutOut(double x, double y, double width, double height)
{
    lavPann cut;
    cut.id = 2;
    cut.tipo = 2;
    // Position and size are each cut towards zero on their own, so x 12.9 with width 400.9 gives
    // 12 and 400.
    cut.d3 = std::trunc(x);
    cut.d4 = std::trunc(y);
    cut.v6 = qint32(std::trunc(width));
    cut.v7 = qint32(std::trunc(height));
    return cut;
}

} // namespace

// The nearer multiple of 50 mm; a value exactly between two goes to the upper one.
double CVentMandata::SnapTo50(double value) { return std::floor(value / 50.0 + 0.5) * 50.0; }

// The smaller side is held against the panel height limit and the larger against the length limit,
// so a panel may be turned. With limits 1000 and 2000, 1900 x 900 fits and 1200 x 1100 does not; a
// side equal to its limit fits. Without an offer or with a limit not above zero the answer is
// false.
bool CVentMandata::ExceedsPanel(double width, double height) const
{
    const COffer *o = m_pOffer;
    if (!o || !(o->m_maxLenPannello > 0) || !(o->m_maxHPannello > 0))
        return false;
    const double lo = std::min(width, height), hi = std::max(width, height);
    return lo > o->m_maxHPannello || (lo <= o->m_maxHPannello && hi > o->m_maxLenPannello);
}

bool CVentMandata::IsIspezione(int) { return true; }

// ============================================================================
// outlet division kind, roof outlet position, fan-wall centres
// ============================================================================

int CVentMandata::GetOutletDivisionKind()
{
    // The answer is 0 for no division, else the kind. It depends on the two flags that LoadParti
    // clears and may set in step 11, so LoadParti asks before that step and CalcGeometry gets the
    // answer after it.
    COffer *o = m_pOffer;
    if (!o)
        return 0;
    const double b = o->GetNetBaseAt(m_nPosizione), h = o->GetNetAltezzaAt(m_nPosizione);
    const bool needs = ExceedsPanel(b, h);
    const double forced = opt("TIPODIVBOCCAVENT");
    // A positive option imposes its kind, but only on a wall too large for one panel; a negative
    // one rules the division out.
    if (forced > 0)
        return needs ? int(forced) : 0;
    if (forced < 0)
        return 0;
    const double strips = opt("PANNVERTVENTBOCCA");
    // With LBOCCA 800 and the option at 100, a length limit above 900 is enough to do without a
    // division. A negative option skips this test.
    if (strips >= 0 && o->m_maxLenPannello > LBOCCA + strips)
        return 0;
    // LoadParti has already divided the whole wall, so the outlet needs no division of its own.
    if (m_bOmegaSupPosto || m_bDivVertPosta)
        return 0;
    if (!needs)
        return 0;
    // Kind 2 is the one that brings in the DISPOMEGABOCCAVENTY gap, both in LoadParti and in
    // CalcGeometry.
    return opt("OMEGAHORZBOCCAVENT") != 0 ? 1 : 2;
}

// The result is measured from the section's start, so callers add M.lunghezza to place it in the
// module. Accessory 52 with a value other than 149, 150 or -999 gives 0.
double CVentMandata::GetOutletOmegaPosX()
{
    const int a52 = GetValAccessorio(52);
    if (a52 != 149 && a52 != 150 && a52 != -999)
        return 0.0;
    const double x = opt("DISPOMEGABOCCAVENTX");
    // With length 1000, ABOCCA 400, x 10, Q1 50 and DISPBOCCAX 20, an inverted fan gives 80 and
    // the other 1000 - 480 = 520, before the CAD offset is added.
    const double v = INV ? Q1 + x + DISPBOCCAX : GetLunghezza() - (ABOCCA + x + Q1 + DISPBOCCAX);
    return v + m_dCadOffsetX;
}

void CVentMandata::GetFanWallCentres(QList<double> &centres, bool vertical)
{
    // Cleared before the checks, so a section without a usable grid hands back an empty list and
    // not the caller's old values.
    centres.clear();
    int rows = 1, columns = 1;
    COffer *o = m_pOffer;
    if (!o || !GetFanWallGrid(rows, columns) || rows < 1 || columns < 1)
        return;
    const double pitch = vertical ? double(o->GetAltezzaSect(m_nPosizione)) / rows
                                  : double(o->GetBaseSect(m_nPosizione)) / columns;
    // The first centre lies half a pitch beyond one panel thickness. Height 1800 in 3 rows with a
    // doubled thickness of 100 gives pitch 600 and centres 350, 950 and 1550.
    const double first = std::trunc(o->GetPanelThickness2x(-1) / 2.0) + pitch / 2.0;
    const int n = vertical ? rows : columns;
    for (int i = 0; i < n; ++i)
        centres.append(first + i * pitch);
}

// ============================================================================
// the plug fan's inlet clearance
// ============================================================================

double CVentMandata::GetPlugFanInletLength()
{
    // Only blade type 3, the plug fan, needs free length ahead of it. The call may also change
    // m_nStatusText, so it is more than a plain query.
    if (TIPOPALE != 3)
        return 0.0;
    COffer *o = m_pOffer;
    if (!o)
        return 0.0;
    bool side = false, clearance = false;
    CBaseSect *neighbour = FindInletNeighbour(side, clearance);
    // The inspection length that the neighbour already offers is deducted from the clearance
    // below; without a neighbour nothing is deducted.
    const double q = neighbour ? neighbour->GetInspectionLength(side ? 1 : 0) : 0.0;
    const double nominal = DATIVENT.DIAM;
    if (nominal > 0 && clearance) {
        m_nStatusText = 0;
        const double f = m_nLVentPF;
        const double g = std::max(nominal / 2.0 - q, 0.0);
        const double maxModule = o->m_maxLenModulo;
        // When joint, fan and clearance together exceed the longest module, no clearance is given.
        // When they fit, control goes on to the common calculation below.
        if (maxModule > 0 && GetLenGiunto(1) + f + g > maxModule) {
            CBaseSect *prev = Before(1);
            // A type 25 section directly ahead is looked through, so the message depends on the
            // section before it. No message is set when that one is missing or of type 16.
            if (typeOf(prev) == 25)
                prev = Before(2);
            if (prev && prev->m_nTipo != 16)
                m_nStatusText = 103316;
            return 0.0;
        }
    }
    // The air side changes with the fan's direction: a reversed fan looks two sections on, the
    // other one section back.
    CBaseSect *inlet = m_bRovesciata ? After(2) : Before(1);
    if (inlet && inlet->m_nTipo == 16 && inlet->GetValAccessorio(166) == 656 && inlet->IsRowStart())
        return 0.0;
    // A given radius takes precedence over half the diameter, and neither result drops below zero.
    if (RAGGIOVENT != 0)
        return std::max(double(RAGGIOVENT) - q, 0.0);
    // With diameter 630 and an inspection length of 100 the result is 315 - 100 = 215.
    return std::max(RoundToDecimals(nominal / 2.0, 0) - q, 0.0);
}

// ============================================================================
// which wall holds the outlet
// ============================================================================

CVentMandata::OutletWalls CVentMandata::FindOutletWalls()
{
    // Both LoadParti and CalcGeometry take the wall from here, so the profiles and the openings
    // depend on the same rules; a change to one step affects both.
    OutletWalls r;
    COffer *o = m_pOffer;
    if (!o)
        return r;
    const int p = Position0();
    const bool V = o->Verticale, RS = IsRowStart(), RE = IsRowEnd(), ML = IsUnitModuleLast();
    const bool E = GetValAccessorio(51) == 507, I = INV != 0, U = m_bRipresa != 0;
    const bool F = o->FIANCO != 0;
    const int Rs = o->GetRipresaTopStart(), Ms = o->GetMandataTopStart();
    const bool W = o->PosRipresa >= 0 && typeOf(o->Sezioni().value(o->PosRipresa)) == 23;
    const int a52 = GetValAccessorio(52), a56 = GetValAccessorio(56);
    // True for the first two positions from GetRipresaTopStart when FIANCO is set. These are
    // exempt from step 3, which moves an end outlet to wall 0.
    const bool upperSideBySide = F && (p == Rs || p == Rs + 1);
    // 1.
    int w = (a52 == 149 || a52 == -999) ? 4 : a52 == 150 ? 5 : 2;
    // 2.
    if (w == 2 && !V && RS) {
        // The outlet changes to the upstream wall when exactly one of the two holds: accessory 51
        // at 507, or INV set.
        if (E != I)
            w = 0;
        if (U && W && p == Ms)
            w = 0;
    }
    // 3.
    if (RS && !V && (w == 0 || w == 2) && !upperSideBySide)
        w = 0;
    // 4.
    if ((RE || (p == 1 && V)) && (w == 0 || w == 2)) {
        if (U || (p == 1 && V)) {
            if (E != I)
                w = 2;
            else if (a56 == 157 && U && RE && E && I)
                w = 2;
        } else {
            if (E == I)
                w = 2;
            if (!ML && E && !I && a56 == 157)
                w = 2;
        }
    }
    // 5. The wall that gets no cut-out.
    int k = -1;
    // The value -1 matches no wall, so without one of these cases no wall is barred. A later test
    // overrides an earlier one, as the 2 for position Ms replaces the 0.
    if (!V && RS && E == I) {
        if (!E || a56 == 158)
            k = 0;
        if (U && W && p == Ms)
            k = 2;
    }
    if (V && p == 1 && E == I)
        k = 2;
    // 6.
    r.passes = (ML && E && a56 == 157) ? 2 : 1;
    // 7.
    if (GetValAccessorio(232) != 808 && r.passes == 1)
        w = GetOutletSide();
    // With one pass and accessory 232 other than 808, GetOutletSide has replaced the wall found in
    // steps 1 to 4, while noCut still follows step 5.
    r.wall = w;
    r.noCut = k;
    // 8.
    r.skip = RS && !V && upperSideBySide;
    return r;
}

// ============================================================================
// outlet position and the profiles of the outlet wall
// ============================================================================

void CVentMandata::LoadParti(infoPannelliSezione &M)
{
    // Stored before the early returns, because GetDoorPosition measures from it even when nothing
    // else is loaded here.
    m_dPosX = M.lunghezza;
    // 1.
    if (!IsCalcolata())
        return;
    COffer *o = m_pOffer;
    if (!o)
        return;
    // Only piece 0 of the module carries the fan's parts; later pieces are marked as not in use.
    if (M.pezzo >= 1) {
        M.inUso = 0;
        return;
    }
    const int pos = m_nPosizione, p = Position0();
    const double t = o->GetProfileOffset(), e = o->GetProfileExtraHeight();
    const double netB = o->GetNetBaseAt(pos), h = o->GetNetAltezzaAt(pos);
    // The module's width wins over the section's net base when it is set. It is read before step 3
    // may widen the module, so b keeps the earlier width.
    const double b = M.larghezza > 0 ? M.larghezza : netB;
    const double Lmax = o->m_maxLenPannello, Hmax = o->m_maxHPannello;
    const bool V = o->Verticale, RS = IsRowStart(), RE = IsRowEnd();
    const bool E = GetValAccessorio(51) == 507, I = INV != 0, U = m_bRipresa != 0;
    const bool F = o->FIANCO != 0;
    const int Rs = o->GetRipresaTopStart();
    const int a52 = GetValAccessorio(52), a56 = GetValAccessorio(56), a232 = GetValAccessorio(232);
    const bool roofOrFloor = a52 == 149 || a52 == 150;
    const bool horizontal = a52 == 148 || a52 == 176;
    const double x = opt("DISPOMEGABOCCAVENTX");

    // 2.
    o->m_lunghezzeRecuperatore[1] = -1.0;
    // Both flags must be cleared before step 10, since GetOutletDivisionKind returns 0 when one is
    // left over from an earlier load.
    m_bOmegaSupPosto = false;
    m_bDivVertPosta = false;
    m_bCompatto = GetValAccessorio(208) == 564;

    // 3. Double-width units.
    double D = 0;
    if (GetDoppioLargo(D) && D > 0) {
        M.pareteAttiva[0] = 1;
        if (!RE)
            M.pareteAttiva[2] = 1;
        // The module is only ever widened here, so a width that is already larger stays.
        if (D - 2 * t > M.larghezza)
            M.larghezza = D - 2 * t;
        // The two verticals enclose the net base in the middle of the wide wall. With D 3000, t 50
        // and net base 1800, x1 is 1100 / 2 - 50 = 500 and x2 is 2350.
        const double x1 = (D - 2 * t - netB) / 2 - t, x2 = x1 + netB + t;
        const auto both = [&](int wall) {
            addTo(M, wall, profile(x1, 0, h, false, false, pos));
            addTo(M, wall, profile(x2, 0, h, false, false, pos));
        };
        if (!RS)
            both(0);
        CBaseSect *second = After(2);
        // A type 6 section in mixing mode 1 that ends the row two places on keeps the downstream
        // wall free of these verticals.
        const bool mixingEnd = second && second->m_nTipo == 6 && second->GetMixingMode() == 1 && second->IsRowEnd();
        if (!RE && !mixingEnd)
            both(2);
    }

    // 4.
    if (a52 == 150)
        DISPBOCCAX = int(opt("DISTANZABOCCABASSO"));
    else if (a52 == 149 || a52 == -999)
        DISPBOCCAX = int(opt("DISTANZABOCCAALTO"));
    // Kept because the plug fan sizing that follows may overwrite the height; step 17 puts it back
    // when it was above zero.
    const double savedAltVent = ALTVENT;
    // A plug fan's outlet size and offset (a ZIEHL ABEGG plug fan also takes
    // its outlet height as its height until step 17).
    SetPlugFanOutlet(true, false);
    POSXBOCCA = 0;
    POSYBOCCA = 0;

    // 5. The end walls of this module that carry the outlet.
    const bool upperSideBySide = F && (p == Rs || p == Rs + 1);
    if ((RS && !V && !upperSideBySide) || (RS && !V && a56 == 157 && I))
        M.pareteAttiva[0] = 1;
    if (RE || (p == 1 && V)) {
        bool end = false;
        if (U || (p == 1 && V))
            end = E != I || (a56 == 157 && RE && E && I) || (a56 != 157 && E && I && RE && a232 != 808);
        else
            end = E == I || (E && !I && (a56 == 157 || a232 != 808));
        if (end)
            M.pareteAttiva[2] = 1;
    }

    // 6. The wall the outlet divides.
    int wall = a52 == 149 ? 4 : a52 == 150 ? 5 : 2;
    if (wall == 2) {
        // Only a move to wall 0 is taken over; with another answer the profiles stay on wall 2.
        const OutletWalls ow = FindOutletWalls();
        if (ow.wall == 0)
            wall = 0;
    }

    // 7. The section's parts are loaded; the outlet's top edge.
    m_bPartiCaricate = true;
    // HPROFILO is read on the next line, so it has to be worked out first.
    CalcHProfilo();
    const double hProfilo = HPROFILO;
    const double K = std::trunc(o->GetPanelThickness2x(-1) / 2.0);
    const double plugCorrection = TIPOPALE == 3 ? OFFSETBOCCAPLUG : 0.0;
    // Only the lower part is cut to whole millimetres. With K 50, HPROFILO 80.5, no plug
    // correction and ABOCCA 400 the top edge is 130 + 400 = 530. CalcGeometry subtracts ABOCCA
    // again to find the bottom edge.
    POSYBOCCA = std::trunc(K + hProfilo + plugCorrection) + (marca == 0 ? ALTVENT : ABOCCA);

    // 8. The framed opening's left edge.
    if (DOPPIO == 1)
        POSXBOCCA = (b / 2 - (2 * x + LBOCCA) - 2 * e) / 2;
    else if (TIPOCOSTRUTTIVO == 10)
        POSXBOCCA = b / 2 - (LBINATO / 2 + LBOCCA + x) - e;
    else
        POSXBOCCA = (b - (2 * x + LBOCCA) - 2 * e) / 2;

    // 9.
    CBaseSectGrid::LoadParti(M);
    // Read again once the base class has handled M, so that the door position starts from the
    // module length as it now stands.
    m_dPosX = M.lunghezza;
    ISFOROPANN = false;

    // 10.
    const bool wallFlag = M.pareteAttiva[wall] != 0 && (wall != 2 || RE);
    // Without an active, existing wall no outlet profile is added and ISFOROPANN stays false.
    if (wallFlag && M.Parete(wall)) {
        ISFOROPANN = true;
        int rows = 1, cols = 1;
        const bool fanWall = GetFanWallGrid(rows, cols) && cols >= 1;
        // Asked before step 11 sets its flags, which would turn the answer into 0.
        const int kind = GetOutletDivisionKind();
        const double y = kind == 2 ? opt("DISPOMEGABOCCAVENTY") : 0.0;
        const double tipoDiv = opt("TIPODIVBOCCAVENT");
        const double pannMin = o->m_pannMinimo;
        const bool realHorz = opt("OMEGAHORZBOCCAVENT") == 0;
        bool framed = true;

        // 11. The whole wall divided instead of framed.
        if (tipoDiv == 0 && horizontal && ABOCCA <= 1000 && Lmax > netB && h < 1850) {
            bool divided = true;
            if (h > Hmax) {
                // The horizontal profile must pass below the outlet. If the lower piece would
                // reach above the outlet's bottom edge, the whole-wall division is given up and
                // the outlet is framed.
                if (std::max(h - Hmax, pannMin) > POSYBOCCA - t - ABOCCA + y) {
                    divided = false;
                } else {
                    // With h 1500, a height limit of 1250, e 40 and a minimum panel of 200 the
                    // profile lies at 210.
                    addTo(M, wall, profile(0, std::max(h - Hmax - e, pannMin), netB, true, false, pos));
                    m_bOmegaSupPosto = true;
                }
            }
            if (divided && TIPOCOSTRUTTIVO == 10) {
                const double half = (o->GetNetBaseAt(99) - e) / 2;
                // The middle vertical is added only when each half then fits one panel; otherwise
                // the wall stays without it.
                if (!ExceedsPanel(half, h)) {
                    addTo(M, wall, profile(half, 0, h, false, false, pos));
                    m_bDivVertPosta = true;
                }
            }
            // No frame is needed any more, so steps 12 to 14 are passed over and the outlet
            // becomes a cut-out in CalcGeometry.
            if (divided)
                framed = false;
        }

        const double s = opt("PANNVERTVENTBOCCA");
        // The sign of the option is a switch and its size is the strip's margin: -1 leaves the
        // strips out, and zero or less permits a wall without profiles.
        const double sAbs = std::fabs(s);
        bool stripsDone = false;
        if (framed && s != -1) {
            // 12. Vertical strips beside the outlet.
            const double wallH = roofOrFloor ? ABOCCA + sAbs + DISPBOCCAX + Q1 : h;
            // An outlet up to 1007 high in a wall that fits one panel needs no profile at all.
            const bool noProfiles = s <= 0 && ABOCCA <= 1007 && !ExceedsPanel(netB, wallH);
            if (noProfiles) {
                stripsDone = true;
                framed = false;
            } else if (Hmax > LBOCCA + 2 * sAbs) {
                stripsDone = true;
                // The width always goes up to a further ten: 800 + 2 x 50 = 900 gives 910.
                const double P = roundUp10(LBOCCA + 2 * sAbs);
                m_dPannelloBocca = P;
                if (fanWall && cols >= 2) {
                    // One profile fewer than the columns is set. With net base 2000, 3 columns and
                    // e 40 the pitch is 666 - 80 = 586, rounded to 590, and the profiles lie at
                    // 590 and 1220.
                    const double pitch = roundUp10(std::floor(netB / cols) - (cols - 1) * e);
                    double X = pitch;
                    for (int c = 1; c < cols; ++c, X += e + pitch)
                        addTo(M, wall, profile(X, 0, h, false, false, pos));
                } else if (DOPPIO == 1) {
                    if (opt("PANNSEPARATI2VENTILATORE") == 1 && ExceedsPanel(netB, wallH)) {
                        // Half the profile's width is taken off so that the profile is centred on
                        // the wall.
                        const double mid = b / 2 - e / 2;
                        if (roofOrFloor)
                            addTo(M, wall, profile(M.lunghezza, mid, GetLunghezza(), true, false, pos));
                        else
                            addTo(M, wall, profile(mid, 0, h, false, false, pos));
                        // If even half the wall is too large for a panel, each of the two outlets
                        // gets its own pair of verticals.
                        if (ExceedsPanel(mid, roofOrFloor ? GetLunghezza() : h)) {
                            const double half = TIPOCOSTRUTTIVO == 10 ? LBOCCA + LBINATO : b / 2;
                            // With POSXBOCCA 200, margin 50, e 40, P 910 and a half of 1200 the
                            // profiles lie at 110, 1060, 2260 and 1310.
                            const double X1 = POSXBOCCA - sAbs - e;
                            for (double X : {X1, X1 + e + P, X1 + e + P + half, X1 + half})
                                addTo(M, wall, profile(X, 0, h, false, false, pos));
                        }
                    }
                } else {
                    // The strip is centred and its left profile lies outside it. With b 2000, P
                    // 910 and e 40 the profiles start at 505 and 1455, which leaves 545 to 1455
                    // clear.
                    double X = (b - P) / 2 - e;
                    // CompactOutletX also rewrites POSXBOCCA, so the cut-out made later moves with
                    // the strip.
                    if (m_bCompatto && TIPOCOSTRUTTIVO == 8)
                        X = CompactOutletX(b, t);
                    addTo(M, wall, profile(X, 0, h, false, false, pos));
                    addTo(M, wall, profile(X + e + P, 0, h, false, false, pos));
                }
            } else if (LBOCCA + 2 * sAbs > Hmax && tipoDiv == 0) {
                // 13.
                stripsDone = true;
                double X = (netB - LBOCCA - 2 * sAbs - 2 * e) / 2;
                double X2 = netB - X;
                if (m_bCompatto && TIPOCOSTRUTTIVO == 8) {
                    X = CompactOutletX(b, t);
                    X2 = X + LBOCCA + 2 * sAbs;
                }
                addTo(M, wall, profile(X, 0, h, false, false, pos));
                addTo(M, wall, profile(X2, 0, h, false, false, pos));
            }
        }

        // 14. Framing without strips.
        if (framed && !stripsDone && horizontal && !(tipoDiv > 0 && !ExceedsPanel(netB, h))) {
            if (fanWall && cols >= 2) {
                // Here the profiles are centred on the column borders: net base 2000 with 3
                // columns gives pitch 670 and, with e 40, profiles at 650 and 1320.
                const double pitch = roundUp10(std::floor(netB / cols));
                double X = pitch - e / 2;
                for (int c = 1; c < cols; ++c, X += pitch)
                    addTo(M, wall, profile(X, 0, h, false, false, pos));
            } else {
                // Two outlets are framed alike, the second moved by half the width or, for
                // construction type 10, by outlet plus LBINATO.
                const int copies = (DOPPIO == 1 || TIPOCOSTRUTTIVO == 10) ? 2 : 1;
                const double shift = TIPOCOSTRUTTIVO == 10 ? LBOCCA + LBINATO : b / 2;
                for (int c = 0; c < copies; ++c) {
                    const double dx = c * shift;
                    addTo(M, wall, profile(POSXBOCCA + dx, 0, h, false, false, pos));
                    addTo(M, wall, profile(POSXBOCCA + LBOCCA + e + 2 * x + dx, 0, h, false, false, pos));
                    // POSYBOCCA counts from the outside of the unit, so the profile offset is
                    // taken off to get the wall's own height.
                    const double Y = POSYBOCCA - t + y;
                    const double len = LBOCCA + 2 * x;
                    if (Y < h) {
                        addTo(M, wall, profile(POSXBOCCA + e + dx, Y, len, true, !realHorz, pos));
                        // A real lower profile also needs its own height below the gap. With Y
                        // 700, ABOCCA 400, y 10 and e 40 it lies at 240; a mere division line
                        // would lie at 280.
                        addTo(M, wall, profile(POSXBOCCA + e + dx, Y - (ABOCCA + 2 * y) - (realHorz ? e : 0.0), len,
                                               true, !realHorz, pos));
                    } else {
                        // The outlet reaches the wall's top, so there is no profile above it and
                        // just one below.
                        addTo(M, wall, profile(POSXBOCCA + e + dx, h - ABOCCA + y, len, true, !realHorz, pos));
                    }
                }
            }
        }

        // 15. Roof and floor outlets.
        if (roofOrFloor) {
            // For a roof or floor outlet the field now holds the place along the section and no
            // longer a height.
            POSYBOCCA = GetOutletOmegaPosX();
            const double c = POSYBOCCA + M.lunghezza;
            QList<infoOmega> items;
            items.append(profile(I ? c : c - e, 0, netB, false, false, pos));
            double y1;
            if (DOPPIO == 1)
                y1 = (netB / 2 - LBOCCA) / 2;
            else if (TIPOCOSTRUTTIVO == 10)
                y1 = x + POSXBOCCA + e;
            else
                y1 = (netB - LBOCCA) / 2;
            // A profile with a width of its own has to start that much earlier to leave the
            // opening free.
            if (kind == 2)
                y1 -= e;
            y1 -= y;
            // With net base 1800, LBOCCA 800, y 10, e 40 and kind 2, y1 is 450 and y2 is 1310,
            // which leaves 490 to 1310, or 820, between the profiles.
            double y2 = y1 + LBOCCA + 2 * y + (kind == 2 ? e : 0.0);
            const double len = ABOCCA + Q1 + x + DISPBOCCAX;
            const double hx = I ? M.lunghezza : c;
            items.append(profile(hx, y1, len, true, kind != 2, pos));
            items.append(profile(hx, y2, len, true, kind != 2, pos));
            if (DOPPIO == 1 || TIPOCOSTRUTTIVO == 10) {
                const double half = TIPOCOSTRUTTIVO == 10 ? LBOCCA + LBINATO : netB / 2;
                items.append(profile(hx, y1 + half, len, true, kind != 2, pos));
                items.append(profile(hx, y2 + half, len, true, kind != 2, pos));
            }
            // The roof keeps the floor's coordinates (x along the unit, y
            // across it), as its panels and the outlet's cut-out use them:
            // exchanging the two would put the profiles beyond the roof's
            // width and add panels that do not exist. The place along the
            // unit is taken in whole millimetres.
            for (infoOmega &item : items) {
                if (wall == 4)
                    item.posXOmega = std::trunc(item.posXOmega);
                addTo(M, wall, item);
            }
        }

        // 16. The second outlet's damper profiles on the roof.
        if (E && a232 == 809 && GIUNTO_M.dimB * GIUNTO_M.dimH > 0 && !GIUNTO_M.posY.isEmpty()) {
            // The second outlet's data is lent to m_serranda for the call and then returned. The
            // two swaps belong together: leaving between them would keep the dampers exchanged.
            std::swap(m_serranda, GIUNTO_M);
            CalcOmegaSerrande(M, m_serranda, 4, this, M.lunghezza, 0);
            std::swap(m_serranda, GIUNTO_M);
        }
    }

    // 17.
    if (savedAltVent > 0)
        ALTVENT = savedAltVent;
}

// The outlet strip's x of the compact arrangement: the motor base's lateral
// offset decides the outlet's place; the strip snaps to 50 mm.
double CVentMandata::CompactOutletX(double b, double t)
{
    COffer *o = m_pOffer;
    const double pair = o ? o->GetPanelThickness2x(-1) : 0.0;
    // The clear width between the panels: the net width plus the profile offset on both sides,
    // less both panel thicknesses.
    const double W = 2 * t + b - pair;
    const double m = DATIMOTORE.lunghezza;
    const bool sideFlag = o && o->latoattacchi == 1;
    double y;
    if (DOPPIO == 1) {
        // Each of two fans is centred in its own half, with at least half the fan diameter left at
        // the side.
        y = std::max((W / 2 - LBASEMOT) / 2, DATIVENT.DIAM / 2.0);
    } else {
        // The base is centred first, then moved when the gap is too small for the motor. With W
        // 1600, base 800 and motor 500 the gap of 400 becomes 500, or 300 without the side flag,
        // which leaves 500 on the opposite side.
        y = (W - LBASEMOT) / 2;
        if (y < m)
            y = sideFlag ? m : 2 * y - m;
        else if (y < DATIVENT.DIAM / 2.0)
            y = sideFlag ? DATIVENT.DIAM / 2.0 : 2 * y - DATIVENT.DIAM / 2.0;
    }
    // The outlet is centred on the motor base and then expressed from the profile's inner edge, as
    // the wall's coordinates are.
    double px = pair / 2 + y + LBASEMOT / 2.0 - LBOCCA / 2 - t;
    if (!sideFlag)
        px = W - px - LBOCCA;
    // The exact place is kept for the cut-out while only the strip is snapped: 612 stays in
    // POSXBOCCA and 600 is returned.
    POSXBOCCA = px;
    return SnapTo50(px);
}

// ============================================================================
// the outlet on the panels
// ============================================================================

void CVentMandata::CalcGeometry(infoPannelliSezione &M)
{
    // LoadParti has to run first, because the outlet position read here is set there.
    COffer *o = m_pOffer;
    if (!o || !IsCalcolata())
        return;
    const OutletWalls ow = FindOutletWalls();
    // This leaves before the base class's geometry as well, not just before the outlet.
    if (ow.skip)
        return;
    const int pos = m_nPosizione, p = Position0();
    const double t = o->GetProfileOffset(), e = o->GetProfileExtraHeight();
    const bool I = INV != 0, V = o->Verticale;
    const int n0 = (DOPPIO == 1 || TIPOCOSTRUTTIVO == 10) ? 2 : 1;
    const double x = opt("DISPOMEGABOCCAVENTX");
    const double y = GetOutletDivisionKind() == 2 ? opt("DISPOMEGABOCCAVENTY") : 0.0;
    // When set, a panel covering the full net wall is emptied. Position 1 of a vertical unit
    // decides by INV, the other positions by m_bRovesciata.
    const bool openEnd = opt("RIPRESAPANNELLO") == 0 && ((p == 1 && V) ? I : m_bRovesciata != 0);
    const double netB = o->GetNetBaseAt(pos), netH = o->GetNetAltezzaAt(pos);

    int wall = ow.wall;
    for (int pass = 0; pass < ow.passes; ++pass) {
        // The second pass takes the opposite end wall.
        if (pass == 1)
            wall = wall == 2 ? 0 : 2;
        infoPareteSezione *W = M.Parete(wall);
        if (!W)
            continue;
        const bool roofOrFloor = wall == 4 || wall == 5;
        const double d = DISPBOCCAX + (roofOrFloor ? Q1 : 0);
        const double side1 = ABOCCA + 2 * x, side1b = ABOCCA + x + d, side2 = LBOCCA + 2 * y;
        // The number of openings still to be found starts afresh for each wall.
        int n = n0;
        bool marked = false;
        // 2.-3. Panels of the opening's size are the opening.
        for (svilPann &panel : W->pannelli) {
            if (n <= 0)
                break;
            const double pw = pann::lucex(panel), ph = pann::lucey(panel);
            // Sizes are compared exactly and in both orientations, so the sides above must be
            // formed from the same terms as the profiles in LoadParti. ABOCCA 400, x 10 and LBOCCA
            // 800 match 420 x 800 and 800 x 420.
            const auto is = [&](double a, double b2) { return (pw == a && ph == b2) || (pw == b2 && ph == a); };
            if (!pann::bEmpty(panel) && (is(side1, side2) || is(side1b, side2))) {
                pann::bEmpty(panel) = true;
                marked = true;
                --n;
                continue;
            }
            // This does not count as a found opening, so the search for a cut-out goes on, but
            // step 5 passes over emptied panels.
            if (openEnd && pw == netB && ph == netH)
                pann::bEmpty(panel) = true;
        }
        // One panel taken as the opening is enough to leave out the cut-outs on this wall.
        if (marked)
            continue;
        // 4. A cut-out in the panel that holds the outlet.
        if ((wall == 2 && !IsRowEnd()) || wall == ow.noCut || (wall == 0 && !IsRowStart()))
            continue;
        QList<QRectF> cuts;
        // The opening starts beyond the left profile and its gap.
        double left = x + POSXBOCCA + e;
        double bottom = POSYBOCCA - ABOCCA - t;
        if (V && p < o->PosRipresa + 1 && o->CodiceDisposizione == 1 && wall == 2)
            bottom += std::trunc(o->GetAltezzaSect(99) / 2.0);
        // In the side-by-side arrangement this fan's part of the wall begins one net base and one
        // profile offset further on.
        if (o->CodiceDisposizione == 1 && o->FIANCO && ((IsRowEnd() && m_bRipresa) || (IsModuleFirst() && !m_bRipresa)))
            left += netB + t;
        double cw = LBOCCA, ch = ABOCCA;
        if (roofOrFloor) {
            // On the roof and floor the first axis runs along the unit, so the place across
            // becomes the second coordinate and the outlet's two sides change places.
            const double l2 = GetOutletOmegaPosX() + M.lunghezza + (I ? -x : x);
            bottom = left;
            left = l2;
            cw = ABOCCA;
            ch = LBOCCA;
        }
        int rows = 1, cols = 1;
        if (NVENTWALL >= 2 && GetFanWallGrid(rows, cols)) {
            // 6. One cut-out per fan of the fan wall.
            QList<double> across, up;
            GetFanWallCentres(across, false);
            GetFanWallCentres(up, true);
            for (double rc : std::as_const(up))
                for (double cc : std::as_const(across))
                    cuts.append(QRectF(cc - LBOCCA / 2 - e, rc - ABOCCA / 2 - e, LBOCCA, ABOCCA));
        } else {
            cuts.append(QRectF(left, bottom, cw, ch));
            if (n0 == 2) {
                const double mw = M.larghezza > 0 ? M.larghezza : o->GetNetBaseAt(99);
                if (roofOrFloor)
                    cuts.append(QRectF(left, mw - bottom - ch, cw, ch));
                else
                    cuts.append(QRectF(mw - left - cw, bottom, cw, ch));
            }
        }
        // 5.
        for (const QRectF &c : std::as_const(cuts)) {
            for (svilPann &panel : W->pannelli) {
                if (pann::bEmpty(panel))
                    continue;
                const double px = pann::posx(panel), py = pann::posy(panel);
                // The panel must hold the whole cut-out, with touching edges allowed. A cut-out
                // that crosses a panel joint is not made in either panel.
                if (px <= c.x() && px + pann::lucex(panel) >= c.x() + c.width() && py <= c.y()
                    && py + pann::lucey(panel) >= c.y() + c.height()) {
                    // The position is converted from the wall's origin to the panel's own corner.
                    panel.lavorazioni.append(cutOut(c.x() - px, c.y() - py, c.width(), c.height()));
                    pann::gruppo(panel) = qint16(pos);
                    OnDoorRecord(panel, wall);
                    // One panel takes the cut-out, so it is not repeated in another that also
                    // covers the place.
                    break;
                }
            }
        }
    }
    // The second outlet opening in its wall.
    OpenSecondOutlet(M);
    // 8. The double-width end walls are open.
    double D = 0;
    if (GetDoppioLargo(D)) {
        for (int wall2 : {0, 2}) {
            if (infoPareteSezione *W = M.Parete(wall2)) {
                for (svilPann &panel : W->pannelli) {
                    const double pw = pann::lucex(panel), ph = pann::lucey(panel);
                    if ((pw == netB && ph == netH) || (pw == netH && ph == netB)) {
                        pann::bEmpty(panel) = true;
                        // At most one full-size panel is opened on each end wall.
                        break;
                    }
                }
            }
        }
    }
    // The base class comes last and so receives walls whose openings and cut-outs are already set.
    CBaseSectGrid::CalcGeometry(M);
}

// ============================================================================
// the opening rectangle, the door and the shortest panel
// ============================================================================

void CVentMandata::AdjustOpening(QRectF &rect, int)
{
    COffer *o = m_pOffer;
    if (!o)
        return;
    // The truncated original left edge is kept, because several limits below start from it and not
    // from the moved edge.
    const double length = GetLunghezza(), t = o->GetProfileOffset(), r = std::trunc(rect.left());
    const int p = Position0(), pr = o->PosRipresa;
    const bool I = INV != 0, U = m_bRipresa != 0, RS = IsRowStart(), RE = IsRowEnd();
    const int a52 = GetValAccessorio(52);
    CBaseSect *atPr = pr >= 0 ? o->Sezioni().value(pr) : nullptr;
    double left = rect.left(), right = rect.right(), bottom = rect.bottom();
    if (TIPOPALE != 3 && (a52 == 148 || a52 == 176)) {
        if (o->Verticale) {
            if (pr == p + 2 && !rect.isEmpty())
                right = length + r + 2 * t + 100;
            // This case replaces the right edge set just above, as it now starts from the length
            // of the section at PosRipresa.
            if (p == 1 && atPr && pr == p + 2) {
                left = atPr->GetLunghezza() + 2 * t - 100;
                right = length + left + 2 * t + 300;
                bottom -= 500;
            }
        } else if (RS && I) {
            bottom -= 500;
            right = length + r + 200;
        } else if (RE && I && !U) {
            right += 400;
            bottom -= 500;
        } else if (RE && !I && U) {
            right += 400;
            bottom -= 500;
        }
    } else if (TIPOPALE == 3) {
        if (o->Verticale && p == 1 && atPr)
            left = atPr->GetLunghezza() + 2 * t - 300;
        if (I) {
            // A PosRipresa of -1 also falls in this branch, since every position is at or above
            // it.
            if (p >= pr) {
                bottom -= 500;
                if (!U && pr == -1)
                    left -= 200;
            } else if (U) {
                bottom -= 500;
                left -= 900;
            } else {
                CBaseSect *s = Before(1);
                // A missing or zero-length section ahead extends the opening by 900, another by
                // 400. The type 6 case below cancels the extension.
                double step = (!s || s->GetLunghezza() <= 0) ? -900 : -400;
                if (s && s->m_nTipo == 6 && (s->GetValAccessorio(26) == 63 || s->GetValAccessorio(26) == 816)
                    && s->GetValAccessorio(21) != 52 && s->GetLunghezza() == 0)
                    step = 0;
                bottom -= 500;
                // The edge cannot end up to the right of where it started: left 1200.6 with step
                // -400 gives 800.6, cut to 800 at the end.
                left = std::min(left + step, r);
            }
        }
    }
    // The top edge is the one side that passes through unchanged and untruncated.
    rect = QRectF(QPointF(std::trunc(left), rect.top()), QPointF(std::trunc(right), std::trunc(bottom)));
}

double CVentMandata::GetDoorPosition(svilPann &)
{
    COffer *o = m_pOffer;
    const double t = o ? o->GetProfileOffset() : 0.0;
    // A door placed by hand keeps its stored offset, and nothing is worked out or written.
    if (!m_bPortaAuto)
        return t + m_dOffsetPorta;
    const double e = o ? o->GetProfileExtraHeight() : 0.0;
    // The section's start along its module, as LoadParti keeps it.
    const double L = GetLunghezza(), w = GetDoorWidth(0), a = m_dPosX;
    double r;
    if (TIPOPALE == 3) {
        // A plug fan's door goes to the far end of the section. With L 1000, a 0, e 40, door 500
        // and t 50 it starts at 510 when there is a profile at that end and at 550 without one.
        r = t + (GetOmega(2) ? L + a - 2 * e - w : L + a - e - w) + e;
    } else if (IsModuleFirst()) {
        r = t + a;
    } else {
        r = t + a;
        if (GetOmega(1)) {
            r += e;
        } else if (o) {
            CBaseSect *s = Before(1);
            // A section of up to 80 mm ahead is looked through to the one before it, except type
            // 25 and a type 10 that has a length.
            if (s && s->GetLunghezza() <= 80 && s->m_nTipo != 25 && !(s->m_nTipo == 10 && s->GetLunghezza() != 0))
                s = Before(2);
            if (s && (s->GetOmega(2) == 0 || s->GetOmega(2) == 10) && s->m_nTipo != 25 && IsStandard()
                && (!m_bRovesciata || o->Verticale || !m_bPartiCaricate))
                r += e;
        }
    }
    // Stored without the profile offset, so the manual branch above returns the same place if
    // automatic placing is later switched off.
    m_dOffsetPorta = r - t;
    return r;
}

double CVentMandata::GetPannelloMinimo()
{
    if (TIPOPALE != 3)
        return 0.0;
    COffer *o = m_pOffer;
    if (!o)
        return 0.0;
    const double e = o->GetProfileExtraHeight();
    double w = m_dLargPorta;
    // A door without a width of its own takes the offer's standard door width.
    if (w == 0)
        w = o->m_lenPorta1;
    double len = m_nLunghezza;
    if (len == 0)
        len = GetLunghezza();
    // A section without length that ends its module adds no panel, so the fan counts as the last
    // one with a panel.
    const auto closes = [](CBaseSect *s) {
        return s && s->m_nLunghezza <= 0 && s->IsModuleLast();
    };
    CBaseSect *next = After(1);
    // A missing next section counts as closing too, which avoids a deduction for a profile at the
    // module's end.
    const bool nextCloses = !next || closes(next) || closes(After(2));
    if (GetOmega(2) && !IsModuleLast() && !nextCloses) {
        double r = len - e - w - e;
        // One profile width is given back when the remainder would be too short. With length 700,
        // door 500, e 40 and minimum 200, the 120 left becomes 160, provided the fan needs no free
        // inlet length.
        if (e + o->m_pannMinimo > len - w && e <= len - w && GetPlugFanInletLength() == 0)
            r += e;
        return r;
    }
    // Without a profile on the downstream side only one profile width is taken off.
    return len - w - e;
}
