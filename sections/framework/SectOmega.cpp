// Omega profiles that frame a damper opening on a wall of a transport module:
// a damper in the roof, in the side wall on the inspection side and in an
// end wall. Each builder is called on the section whose module walls receive
// the profiles; positions are measured from the module's start (the module's
// lunghezza holds the x at which that section starts while it is built).

#include "sections/framework/SectOmegaCommon.h"

#include <algorithm>
#include <cmath>

using namespace qv::omega;

// Frames a roof opening that starts P mm from the section's start. Here dimH runs along the module
// and dimB across it, while in the side wall dimB runs along the module and dimH is the height.
// False means that nothing was added; true may also mean that only crossing profiles were needed.
bool CBaseSect::CalcOmegaBase(infoPannelliSezione &M, CBaseSect *S, infoSerranda D, int P, CBaseSect *X, bool single)
{
    // Cleared before any early return, so that X never keeps the flag of an earlier calculation.
    if (X)
        X->m_bSerrandaDivisa = 0;
    const Env e = MakeEnv(this);
    if (!e.valid())
        return false;
    const double x0 = M.lunghezza;
    const double nb = e.netB(99);
    const int W = int(D.dimB), H = int(D.dimH);

    // A single profile needs no damper size when P is positive, so this comes before the zero
    // check. With P = 0 it stands at the far edge: H = 600 gives x0 + 600.
    if (single) {
        Add(M, Top, Crossing((P > 0 ? P : H) + x0, 0, nb));
        return true;
    }
    if (W == 0 || H == 0)
        return false;

    const infoOmega O = Crossing(P + x0, 0, nb);
    // K records that a crossing profile stands at the near edge; whatever follows along the module
    // then moves on by e.px to clear it.
    bool K = false;
    const int s = S ? S->GetPosizione() : GetPosizione();
    if (s > 1 && P == 0) {
        CBaseSect *prev = e.at(s - 1);
        if (prev && prev->GetOmega(1) != 0 && !IsJunction(prev)) {
            Add(M, Top, O);
            K = true;
        }
        if (e.unit->GetTipoCostruzione() == 1 && S && S->GetTipo() == 22 && !e.stacked && prev && !IsJunction(prev)) {
            Add(M, Top, O);
            K = true;
        }
        Add(M, Top, Crossing(H + x0 + (K ? e.px : 0.0), 0, nb));
    } else if (P > 0) {
        // An opening inside the section has its near edge framed at P. The second profile closes
        // the section's end, and is left out for the unit's last section or before a junction.
        Add(M, Top, O);
        K = true;
        const int t = GetPosizione();
        CBaseSect *next = e.at(t + 1);
        if (t != e.nSections && next && !IsJunction(next))
            Add(M, Top, Crossing(GetLunghezza() + x0 - e.px, 0, nb));
    } else {
        Add(M, Top, Crossing(H + x0, 0, nb));
    }

    // With less than 100 mm left over in the width, the crossing profiles are enough. At exactly
    // 100 the lengthwise pair is still added: nb = 1000 and dimB = 900 put it at y = 50 and y =
    // 950.
    if (nb - D.dimB < 100)
        return true;
    const double x = P + x0 + (K ? e.px : 0.0);
    const int y = (int(nb) - W) / 2; // whole millimetres
    Add(M, Top, Horizontal(x, y, H, true));
    Add(M, Top, Horizontal(x, y + W, H, true));
    return true;
}

bool CBaseSect::CalcOmegaAltezza(infoPannelliSezione &M, CBaseSect *X, infoSerranda D, int P, bool single)
{
    if (X)
        X->m_bSerrandaDivisa = 0;
    const Env e = MakeEnv(this);
    if (!e.valid())
        return false;
    // The damper is always on the inspection side, so one wall receives all the profiles of this
    // call.
    const int wall = e.unit->GetInspectionSide() == 1 ? Right : Left;
    const double x0 = M.lunghezza;
    const double nh = e.netH(99);
    const int W = int(D.dimB), H = int(D.dimH);
    const int t = GetPosizione();
    const double len = GetLunghezza();

    // With P = 0 the profile stands at the far edge of the opening, with P > 0 at its near edge;
    // only then can a second one follow, beyond the damper's width.
    if (single) {
        const int Wd = W - (e.ext->GetSerieProfilo() == 2 ? 10 : 0);
        const double x = (P > 0 ? P : Wd) + x0;
        CBaseSect *next = e.unit->FindSezioneAfter(t, 1);
        if ((next && !IsJunction(next)) || len - 50 > x)
            Add(M, wall, Crossing(x, 0, nh));
        if (P > 0 && len - 50 > Wd + x)
            Add(M, wall, Crossing(x + Wd + e.px, 0, nh));
        return true;
    }
    if (W == 0 || H == 0)
        return false;

    const infoOmega O = Crossing(P + x0, 0, nh);
    bool K = false;
    if (t > 1 && P == 0) {
        CBaseSect *prev = e.at(t - 1);
        if (prev && prev->GetOmega(1) == 0 && !IsJunction(prev)) {
            Add(M, wall, Crossing(x0, 0, nh));
            K = true;
        }
        Add(M, wall, Crossing(D.dimB + x0 + (K ? e.po : 0.0), 0, nh));
    } else if (P > 0) {
        Add(M, wall, O);
        K = true;
        CBaseSect *next = e.at(t + 1);
        if (t != e.nSections && next && !IsJunction(next))
            Add(M, wall, Crossing(len + x0 - e.po, 0, nh));
    } else {
        Add(M, wall, Crossing(D.dimB + x0, 0, nh));
    }

    if (nh - D.dimH < 100)
        return true;
    const double x = P + x0 + (K ? e.po : 0.0);
    const double y = (nh - D.dimH) * 0.5; // keeps the half millimetre
    Add(M, wall, Horizontal(x, y, D.dimB, true));
    Add(M, wall, Horizontal(x, y + D.dimH, D.dimB, true));
    return true;
}

// Frames an end-wall opening in one of two ways: without general, a centred opening on the front
// wall; with it, an opening placed by the damper's own position, on the front or back wall,
// possibly divided by a central profile. X, when given, is told through m_bSerrandaDivisa whether
// the opening was divided.
bool CBaseSect::CalcOmegaPannelli(infoPannelliSezione &M, int K, infoSerranda D, int P, CBaseSect *X, bool general)
{
    if (X)
        X->m_bSerrandaDivisa = 0;
    const Env e = MakeEnv(this);
    if (!e.valid())
        return false;
    const double pannMinimo = Option("PANNMINIMO");
    const int Tt = GetTipo();
    const int t = GetPosizione();
    const double x0 = M.lunghezza;
    const double nb99 = e.netB(99), nh99 = e.netH(99);
    const double Th = GetAltezza();
    const int mono = GetMonoblocco();
    const int W = int(D.dimB), H = int(D.dimH);
    const double PO = e.po;
    double E = e.px;
    // A module with its own width or height overrides the section's; zero means not set.
    const double NB = M.larghezza > 0 ? M.larghezza : e.netB(t);
    double NH = e.netH(t);
    const double innerH = M.altezza > 0 ? M.altezza : Th;

    if (e.stacked && t == e.posRipresa + 1 && mono != 0 && (Tt == 22 || Tt == 23 || Tt == 8)) {
        if (E == 0) {
            NH += PO;
            if (Tt == 22 && !e.fianco)
                NH = nh99;
        } else if (Tt == 23 || Tt == 8 || (Tt == 22 && P > 0)) {
            NH = innerH - P - 2 * PO;
        }
    }
    if ((Tt == 15 || Tt == 31) && mono != 0) {
        if (E == 0)
            NH += PO;
        else if (P >= 1)
            NH = innerH - P - 2 * PO;
    }
    // Must stay after the two adjustments above: for a module piece with a height, this value
    // replaces whatever they gave.
    if (M.pezzo > 0 && M.altezza > 0)
        NH = M.altezza - 2 * PO;

    if (!general) {
        const double yOff = (Th <= e.altMono && K == 3) ? nh99 + PO : 0.0;
        const bool withX0 = !((Tt == 22 || Tt == 23) && e.stacked);
        const int centre = (int(nb99) - W) / 2;
        const double x1 = centre - E + (withX0 ? x0 : 0.0);
        bool added = false;
        // Crossing profiles need more than 50 mm beside the opening. With nb99 = 1000, W = 600, E
        // = 40 and x0 = 0, centre is 200 and x1 is 160, so they stand at 160 and 800.
        if (x1 > 50) {
            Add(M, Front, Crossing(x1, yOff, nh99));
            added = true;
            if (!NoCrossing(D))
                Add(M, Front, Crossing(centre + (withX0 ? x0 : 0.0) + W, yOff, nh99));
        }
        if (nh99 - D.dimH >= 100) {
            // Without crossing profiles the horizontal ones take over the full width. For nb99 =
            // 1000, W = 920 and PO = 50, centre is 40, x becomes -10 and is set to 0, and the
            // length is 1000 instead of 920.
            double x = centre + (withX0 ? x0 : 0.0) - (added ? 0.0 : PO);
            if (x < 50)
                x = 0;
            const double len = (!added && PO > 0) ? nb99 : W;
            const double y = (nh99 - H) * 0.5 + yOff;
            if (!NoHorizontal(D)) {
                Add(M, Front, Horizontal(x, y, len, true));
                Add(M, Front, Horizontal(x, y + H, len, true));
            }
        }
        return true;
    }

    // An opening as high as the section leaves no wall above or below to frame; this counts as
    // success.
    if (e.unit->GetAltezzaAt(t) <= D.dimH)
        return true;

    int wall = Front;
    if ((t == e.nSections && e.nSections > 1) || Tt == 15 || Tt == 31
        || ((Tt == 22 || Tt == 23) && !e.stacked && K == 3 && !(e.fianco && e.onTop)))
        wall = Back;

    // The second flange only counts for an intermediate position. F2 is 0 otherwise, which cancels
    // most of the shifts below.
    const bool reduced = D.posIntermedia;
    const int F2 = reduced ? m_nLenFlangia2 : 0;
    const int G = m_nLenFlangia - m_nLenFlangia2 / 2;
    const int panel = e.unit->GetPanelThickness2x(-1) / 2;
    const bool flangeTest = m_nLenFlangia > PO - panel + 20;
    const double posX0 = FirstPosX(D), posY0 = FirstPosY(D);
    const double B = D.dimB;

    // edge profiles
    if (NB > B) {
        double L = NH;
        if (K == 1 && e.stacked && Tt == 8 && Th <= e.altMono)
            L += E;
        if (K == 3 && e.stacked && Tt != 8 && Tt != 22 && Th <= e.altMono)
            L += E;
        double y = P;
        if ((Tt == 22 || Tt == 23) && !e.stacked && mono != 0) {
            y = nh99 + E;
            L = !e.fianco ? Th - 2 * PO - y : nh99 - P;
        }
        double left = 0.0;
        if (D.posOrizzontale == 6) {
            left = B + F2 + ((B <= NB - 50 && flangeTest) ? G : 0);
        } else {
            // Negative when the opening lies against the wall's edge: the left profile is then
            // skipped, but the right one is still found from this value. With E = 40, F2 = 0 and B
            // = 500, posX0 = 0 gives left = -40 and a right profile at 500.
            left = posX0 - E - F2 / 2;
            if (D.posOrizzontale == 5 && reduced && flangeTest)
                left -= G;
        }
        if (left >= 0 && !NoCrossing(D))
            Add(M, wall, Crossing(left, y, L));
        const double NB2 = (e.fianco && mono != 0) ? e.ext->GetTotalOuterBase() - 2 * PO : NB;
        if (NB2 - (B + left + E + F2) > 20 && D.posOrizzontale != 6 && !NoCrossing(D))
            Add(M, wall, Crossing(B + E + F2 + left, y, L));
    }

    // central profile
    bool central = false;
    if (B > e.limitA) {
        // Centres a width of E on the opening: B = 1800, posX0 = 100 and E = 40 give 980, around
        // the middle at 1000.
        double x = B * 0.5 + posX0 - E * 0.5;
        if (reduced && (B < NB - 50 || (B > NB - 50 && D.posOrizzontale == 4)))
            x += F2 / 2.0;
        double y = 0.0, len = NH;
        if (Tt == 22 && K == 3 && mono != 0 && e.stacked && !e.fianco) {
            y = P;
            len = Th - 2 * PO - P;
        } else if (Tt == 22 && mono == 0 && !e.stacked && !e.onTop && !e.fianco) {
            len = Th - e.ext->GetOuterAltezzaAt(99) - 2 * PO;
        }
        if (!NoCrossing(D))
            Add(M, wall, Crossing(x, y, len));
        // Set even when NoCrossing kept the profile out, so the horizontal profiles are still made
        // in two halves.
        central = true;
        if (X)
            X->m_bSerrandaDivisa = 1;
    }

    // horizontal profiles
    double x = posX0;
    if (reduced && posX0 > F2 / 2.0)
        x -= F2 / 2.0;
    // On the upper level the opening's height is measured from nh99 and not from the floor, so
    // that limitB applies to the level itself.
    double base = 0.0;
    if (((Tt == 22 || Tt == 23 || Tt == 8) && mono != 0 && K == 3 && e.stacked && nh99 < posY0)
        || (Tt == 22 && !e.stacked && mono != 0 && posY0 > nh99))
        base = nh99;
    const int ownerDisp = X ? X->m_serranda.disposizione : D.disposizione;
    const bool soloDiv = ownerDisp != 7 && !(posY0 - base > e.limitB);
    double y = P + posY0;
    // Outside the soloDiv case the lower profile moves down by E, to end at the opening's lower
    // edge; yUp adds E back for the upper one.
    if (!soloDiv && y > P)
        y -= E;
    bool low = false;
    if (e.stacked) {
        double limit = -1.0;
        if (Tt == 8 && e.ext->GetTipoDivisione3Serr() != 1)
            limit = e.altMono3;
        else if ((Tt == 22 || Tt == 23) && int(Option("TIPODIVISONEREC")) != 1)
            limit = e.altMono;
        if (limit >= 0 && Th <= limit) {
            y -= P;
            low = true;
        }
    }
    if ((Tt == 15 || Tt == 31) && Th <= e.altMono)
        low = true;
    // Kept before the flange shift, so that the minimum panel and the gap above do not depend on
    // F2.
    const double yTest = y;
    if (reduced && D.posVerticale != 1)
        y -= F2 / 2.0;
    double len = 0.0;
    if (!central) {
        len = B + F2;
        if (B <= NB - 50 && flangeTest) {
            len += G;
            if (D.posOrizzontale == 5)
                x -= G;
        }
    } else {
        // Two halves and the central profile add up to B + F2: with B = 1800, E = 40 and F2 = 0,
        // each half is 880 and the second starts 920 after the first.
        len = B * 0.5 - E * 0.5 + F2 / 2.0;
        if (D.posOrizzontale == 4)
            x -= F2 / 2.0;
    }
    if (yTest >= pannMinimo && !NoHorizontal(D)) {
        Add(M, wall, Horizontal(x, y, len, soloDiv));
        if (central)
            Add(M, wall, Horizontal(x + E + len, y, len, soloDiv));
    }

    // upper edge
    double Htop = NH;
    if (K == 3 || (K == 1 && (Tt == 23 || (Tt == 22 && !e.stacked)))) {
        if (Th <= e.altMono)
            Htop = Th - 2 * PO;
        else if (Tt == 22 && !e.stacked && !e.onTop && !e.fianco)
            Htop = Th - e.ext->GetOuterAltezzaAt(99) - 2 * PO;
    }
    // Free height above the opening; under 20 mm no upper profile is added. For Htop = 900, P = 0,
    // yTest = 200, H = 500 and soloDiv, 200 mm remain. P is left out of the top when low is set.
    const double gap = (Htop + (low ? 0 : P)) - (yTest + (soloDiv ? 0 : E)) - H;
    if (gap >= 20 && !NoHorizontal(D)) {
        const double yUp = y + H + ((!soloDiv && posY0 > 0) ? E : 0);
        Add(M, wall, Horizontal(x, yUp, len, soloDiv));
        if (central)
            Add(M, wall, Horizontal(x + E + len, yUp, len, soloDiv));
    }
    return true;
}

// Frames an opening centred in the section's length on the inspection side, shifted by P along the
// module and raised by Q.
bool CBaseSect::OmegaSideCentred(infoPannelliSezione &M, CBaseSect *X, infoSerranda D, int P, int Q)
{
    if (X)
        X->m_bSerrandaDivisa = 0;
    const Env e = MakeEnv(this);
    if (!e.valid() || int(D.dimB) == 0 || int(D.dimH) == 0)
        return false;
    const int wall = e.unit->GetInspectionSide() == 1 ? Right : Left;
    const double x0 = M.lunghezza;
    const int t = GetPosizione();
    const double nh = e.netH(t);
    // The near profile starts e.po before the opening: length 1000, dimB 600, e.po 50, and x0 and
    // P at 0 give 150, and the far one stands at 800.
    const double x = (GetLunghezza() - D.dimB) * 0.5 + x0 - e.po + P;
    bool added = false;
    if (x > 50) {
        Add(M, wall, Crossing(x, Q, nh));
        Add(M, wall, Crossing(x + e.po + D.dimB, Q, nh));
        added = true;
    }
    if (nh - D.dimH >= 100) {
        const double hx = added ? (e.netB(99) - D.dimB) * 0.5 + x0 : 0.0;
        const double hlen = added ? D.dimB : GetLunghezza();
        const double y = (e.netH(99) - D.dimH) * 0.5 + Q;
        Add(M, wall, Horizontal(hx, y, hlen, true));
        Add(M, wall, Horizontal(hx, y + D.dimH, hlen, true));
    }
    return true;
}

// Closes the section's end with a ring of four profiles, one on each long wall, whether or not
// there is a damper.
bool CBaseSect::OmegaSectionEnd(infoPannelliSezione &M)
{
    const Env e = MakeEnv(this);
    if (!e.valid())
        return false;
    const int t = GetPosizione();
    // Set back by e.po to stay inside the section: a start of 800, a length of 600 and e.po = 50
    // give 1350.
    const double x = GetLunghezza() + M.lunghezza - e.po;
    const double moduleOffset = M.offsetProfilo > 0 ? M.offsetProfilo : e.po;
    // The side profiles fit between the module's top and bottom profiles: a height of 1200 with an
    // offset of 50 leaves 1100. Unset module sizes fall back to the section's net ones.
    const double sideLen = M.altezza > 0 ? M.altezza - 2 * moduleOffset : e.netH(t);
    const double roofLen = M.larghezza > 0 ? M.larghezza : e.netB(t);
    Add(M, Right, Crossing(x, 0, sideLen));
    Add(M, Left, Crossing(x, 0, sideLen));
    Add(M, Top, Crossing(x, 0, roofLen));
    Add(M, Bottom, Crossing(x, 0, roofLen));
    return true;
}
