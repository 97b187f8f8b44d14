// Omega profiles around a damper on any wall of a transport module: the
// profiles that frame the opening and divide the rest of the wall into
// panels. Roof and floor may divide the whole run of a mixing box at the
// start of a module (option TIPODIVSERRALTO); the side walls follow the
// three-damper mixing box options. Panel strips narrower than
// DIFFPANNELLOMINIMO get no profile of their own.

#include "sections/framework/SectOmegaCommon.h"

#include <algorithm>
#include <cmath>

using namespace qv::omega;

namespace {

constexpr int kMixingBox = 8;
constexpr int kFan = 21;

// A section of kind 21 ends a run only when its accessory 52 holds 149 or -999. With another value
// it is counted into the run like its neighbours. A null section gives false.
bool FanStopsRun(CBaseSect *s)
{
    if (!s || s->GetTipo() != kFan)
        return false;
    const int acc = s->GetValAccessorio(52);
    return acc == 149 || acc == -999;
}

} // namespace

// M receives the items and D is a working copy of the damper record. X is the section whose damper
// is framed; null means this one. P shifts the damper along the module on roof, floor and side
// walls, but upwards on the end walls; Q lifts items on end and side walls and is not used on roof
// and floor. False is returned only for an incomplete unit or a wall outside 0 to 5, so true may
// also mean that nothing was added. The call may also rewrite X's m_bSerrandaDivisa, which later
// steps read.
bool CBaseSect::CalcOmegaSerrande(infoPannelliSezione &M, infoSerranda D, int f, CBaseSect *X, double P, int Q)
{
    const Env e = MakeEnv(this);
    if (!e.valid() || f < 0 || f > 5)
        return false;
    if (!X)
        X = this;
    CBaseSect *T = this;
    const int Tt = GetTipo();
    const int t = GetPosizione();
    const bool isMixing = Tt == kMixingBox;
    const bool plain = !e.stacked && !e.onTop;
    const bool own = X == T;
    const int tipoCostruzione = e.unit->GetTipoCostruzione();
    const double E = e.px;
    const double PO = e.po;
    const double x0 = M.lunghezza;
    const double NBt = e.netB(t);
    // A module without a width of its own falls back to the net base at index 99.
    const double IW = M.larghezza > 0 ? M.larghezza : e.netB(99);
    // PM is the threshold for deciding whether a damper practically fills the wall; diff() below
    // is the separate threshold for leaving out single strips.
    const double PM = e.ext->GetParametriSerrande().pannelloMinimo;
    const double A = e.limitA, B = e.limitB;
    const double len = T->GetLunghezza();
    const int n = D.numSerrande;
    // Sizes are cut to whole units, so a side of 0.8 becomes 0 and the damper counts as absent in
    // the zero test below.
    int Wd = int(D.dimB), Hd = int(D.dimH);
    auto diff = [] { return Option("DIFFPANNELLOMINIMO"); };

    if (f == Top && !m_bSopra && tipoCostruzione == 1)
        return true;
    if (Wd * Hd == 0)
        return true;

    // Template for the roof start profiles and the end wall crossings. Copies of it carry the
    // do-not-join mark, which is therefore set before either branch uses it.
    infoOmega O = Crossing(0, 0, 0);
    if (f == Front || f == Back)
        OmegaNonUnire(O) = tipoCostruzione == 1;

    // ---- roof and floor ----------------------------------------------------
    if (f == Top || f == Bottom) {
        const int wall = f;
        const double divAlto = Option("TIPODIVSERRALTO");
        const double maxLen2 = Option("MAXLENMODULO2");
        const bool moduleFirst = T->IsModuleFirst();
        const double stored = T->m_nLunghezza;
        // The partner of a mixing box: X when the box frames its partner's
        // damper, else the box's own partner section.
        CBaseSect *partner = own ? T->m_pPartner : X;
        const bool hasPartner = partner != nullptr;
        // Without a partner the width falls back to the box's own, so the later comparisons of the
        // two widths see no difference.
        const double partnerB = hasPartner ? partner->m_serranda.dimB : T->m_serranda.dimB;

        // 1. run of the damper's panel field
        double R = len;
        // In piece 1 of a mixing box the run starts from what is left of the section beyond its
        // panel length and the profile offset.
        if (M.pezzo == 1 && isMixing)
            R = len - T->GetPanelLength() - PO;
        bool fanStop = false;
        // Adds the lengths of the following sections until the unit ends, a junction comes or a
        // fan stops the run. Only the fan sets fanStop. With len 600, a 400 section and then a
        // stopping fan, R is 1000 and the fan's own length stays out.
        for (int k = 1; k <= e.nSections; ++k) {
            CBaseSect *next = e.unit->FindSezioneAfter(t, k);
            if (!next || IsJunction(next))
                break;
            if (FanStopsRun(next)) {
                fanStop = true;
                break;
            }
            R += next->GetLunghezza();
        }

        // 2. start profiles
        const bool mixed = isMixing && plain && hasPartner && T->m_serranda.dimB != partnerB;
        bool startPlaced = false;
        double partnerX = 0.0;
        // The first section with its damper at the very start has nothing before it to divide off,
        // so it gets no start profile.
        if (t > 1 || P > 0) {
            CBaseSect *prev = e.unit->FindSezioneBefore(t, 1);
            // A section of zero length has no panel to border on, so the one before it decides.
            // Only one such section is passed over.
            if (prev && prev->GetLunghezza() == 0)
                prev = e.unit->FindSezioneBefore(t, 2);
            // Closed means that no profile is needed towards the previous section. A damper set
            // back by P > 0 gets one all the same, as a strip of its own section lies in front of
            // it.
            const bool closed = !prev || IsJunction(prev) || prev->GetOmega(2) == 2;
            const bool skip = isMixing && !e.stacked && stored > maxLen2 && !own && divAlto == 1.0 && moduleFirst;
            if ((!closed || P > 0) && !skip) {
                bool wide = true;
                // The profile shrinks to the damper's width only if the rest of the wall is worth
                // panels. With NBt 1000, one damper of 900 and PM 150, the rest is 100 and the
                // profile stays full width.
                if (divAlto == 1.0 && moduleFirst && !own && isMixing && plain)
                    wide = (NBt + E * (2 - 2 * n) - n * Wd < PM) || T->m_serranda.dimB != partnerB;
                // The profile lies just in front of the damper, its far edge touching the opening.
                O.posXOmega = P + x0 - E;
                O.lunghezza = (wide || mixed) ? NBt : Wd;
                O.posYOmega = (wide || mixed) ? 0.0 : FirstPosX(X->m_serranda);
                if (n == 2)
                    O.lunghezza = Wd;
                bool halved = false;
                // A wall wider than limit A gets the start profile in two halves when the damper
                // belongs to another section. With NBt 1000, E 40 and a full-width profile, each
                // half is 500 - 20 = 480 long; the second begins at 40 + 480 = 520 and ends at
                // 1000, leaving 40 for the central profile.
                if (n == 1 && NBt > A) {
                    if (divAlto == 0.0 && (mixed || (isMixing && NBt - 2 * (E + PM) >= Wd)))
                        O.lunghezza = Wd;
                    if (!own) {
                        O.lunghezza = O.lunghezza * 0.5 - int(E) / 2 - (wide ? 0.0 : O.posYOmega);
                        halved = true;
                    }
                    X->m_bSerrandaDivisa = halved ? 1 : 0;
                }
                // These arrangements want a mere division at the edge of the opening, so the step
                // back by E is undone: with x0 0, P 300 and E 40 the position returns from 260 to
                // 300.
                if (!halved && (D.disposizione == 6 || D.disposizione == 1)) {
                    O.posXOmega += E;
                    O.soloDivisione = true;
                }
                if (X->m_bDimManuali)
                    Add(M, wall, O);
                if (n == 2) {
                    infoOmega second = O;
                    second.posYOmega = SecondPosX(X->m_serranda);
                    Add(M, wall, second);
                }
                if (halved && !own) {
                    infoOmega half = O;
                    half.posYOmega = E + O.lunghezza + O.posYOmega;
                    Add(M, wall, half);
                }
                startPlaced = true;
                // The central profile that fills the gap between the two halves. It starts one
                // profile width after the partner's damper and stops one before the section end:
                // x0 0, len 1200, first 100, dimH 400 and E 40 give cx 540 and a length of 620,
                // ending at 1160.
                if (isMixing && halved && (R <= A || fanStop || !moduleFirst)) {
                    double cx = O.posXOmega + E;
                    double clen = Hd;
                    if (!own) {
                        const int acc41 = X->GetValAccessorio(41);
                        const double first = ((acc41 == 94 || acc41 == 3117) && !X->m_serranda.lungoY)
                            ? FirstPosY(X->m_serranda)
                            : FirstPosX(X->m_serranda);
                        cx = x0 + first + X->m_serranda.dimH + E;
                        clen = len + x0 - cx - E;
                        // Kept for step 4, whose side profiles may start from here.
                        partnerX = cx;
                    }
                    Add(M, wall, Horizontal(cx, NBt * 0.5 - E * 0.5, clen, false));
                }
            }
        }

        // A last section without room after its damper keeps the standard side
        // profiles; otherwise a module-opening section divides its run as one field.
        const bool last = t == e.nSections;
        // With len 600, P 100, Hd 460 and E 40 exactly 0 is left, which already counts as no room.
        const bool noRoomAfter = last && len - P - Hd - E <= 0;
        if (divAlto == 1.0 && moduleFirst && !noRoomAfter) {
            // ---- the run as one panel field ----
            bool halvingMark = false;
            double start = 0.0;
            bool farEnd = false;
            // From here to the side profiles each case may overwrite R, start and halvingMark of
            // the one before, so their order decides. A run longer than limit A is cut back to
            // this section and closed by a crossing, for which fanStop is reused.
            if (R > A) {
                fanStop = true;
                R = len;
            }
            // halvingMark takes one profile width off the side profiles, but not off R itself.
            if (isMixing && plain && T->GetOmega(2) == 2) {
                halvingMark = true;
                R = len;
            }
            if (mixed) {
                R = Hd;
                start = 0;
                halvingMark = false;
            }
            // The box frames its own damper here. If the partner carries one of these accessories,
            // the field ends at the panel length for a long module, else at the section end, less
            // one profile unless the section closes the module.
            if (isMixing && plain && own && hasPartner) {
                const int acc41 = partner->GetValAccessorio(41);
                if ((acc41 == 93 || acc41 == 3004) && partner->GetValAccessorio(181) != 483) {
                    if (stored > maxLen2) {
                        R = T->GetPanelLength() - PO;
                        halvingMark = false;
                    } else {
                        if (!mixed)
                            R = len;
                        if (!T->IsModuleLast()) {
                            halvingMark = false;
                            R -= E;
                        }
                    }
                }
            } else if (isMixing && plain && !own) {
                // The box frames its partner's damper: the field is that damper's depth or, in a
                // long module, the length left beyond the panel. Outside piece 1 the far profile
                // is measured back from the end.
                halvingMark = false;
                R = Hd;
                if (stored > maxLen2) {
                    R = stored - T->GetPanelLength() - PO;
                    start = 0;
                } else {
                    start = P;
                }
                // The start moves to the damper and R shrinks by the same P, so the end of the
                // field stays where it was.
                farEnd = M.pezzo != 1;
            } else if (startPlaced && P > 0) {
                start = P;
                R -= P;
            }

            const bool soloMixed = mixed;
            // Lower side profile: it ends at the edge of the opening, or lies on the edge when it
            // only divides. Two dampers give 0, which stands for no lower strip.
            double y = n == 2 ? 0.0 : FirstPosX(X->m_serranda) - (mixed ? 0.0 : E);
            const bool fit = NBt + E * (2 - 2 * n) - n * Wd < PM;
            if ((!fit && own) || M.pezzo == 1 || Tt == 7 || (isMixing && mixed)) {
                const double hlen = R - (halvingMark ? E : 0.0);
                const double hx = start + x0;
                if (X->m_bDimManuali ? y > E : y >= PM)
                    Add(M, wall, Horizontal(hx, y, hlen, soloMixed));
                // With the damper at 200, Wd 600 and E 40, y is 160 and y2 is 800, the far edge of
                // the opening.
                const double y2 = y + Wd + ((soloMixed || y == 0) ? 0.0 : E);
                if (y2 < NBt)
                    Add(M, wall, Horizontal(hx, y2, hlen, soloMixed));
                if (n == 2)
                    Add(M, wall, Horizontal(hx, SecondPosX(X->m_serranda) - E, hlen, soloMixed));
            }
            // A single damper wider than limit A is split along its middle, which turns the far
            // profile into two halves and may call for the central one.
            const bool half2 = n == 1 && Wd > A;
            if (fanStop)
                Add(M, wall, Crossing(start + x0 + R, 0, IW, !half2));

            bool soloFar = !mixed;
            if (X->m_serranda.disposizione == 2)
                soloFar = false;
            if (D.disposizione == 6 || D.disposizione == 1)
                soloFar = true;
            y = (mixed || (NBt <= A && fit)) ? 0.0 : FirstPosX(D);
            double flen = (fit || mixed) ? NBt : Wd;
            if (half2)
                flen = flen * 0.5 - int(E) / 2;
            // Far edge of the damper, or its near edge counted back from the end of the section or
            // field when farEnd is set.
            double fx = Hd + x0 + start;
            if (farEnd)
                fx = stored <= maxLen2 ? len + x0 - Hd : R + x0 - Hd;
            bool addFar = fx > 0 && start + R > fx;
            // When the field ends exactly at fx, a profile is added only for the mixing box cases
            // listed; otherwise the damper's edge is already the end of the field.
            if (fx > 0 && start + R == fx)
                addFar = isMixing && plain && !farEnd
                    && (!own || (!T->IsModuleLast() && T->GetOmega(2) != 2) || (mixed && own));
            if (addFar) {
                Add(M, wall, Crossing(fx, y, flen, soloFar));
                X->m_bSerrandaDivisa = half2 ? 1 : 0;
                if (half2)
                    Add(M, wall, Crossing(fx, E + flen + y, flen, soloFar));
                else if (n == 2 && flen == Wd)
                    Add(M, wall, Crossing(fx, SecondPosX(X->m_serranda), flen, soloFar));
            }

            // Centred on the net width: NBt 1000 and E 40 put it from 480 to 520.
            const infoOmega central = Horizontal(start + x0, NBt * 0.5 - E * 0.5, R, false);
            const bool centralCase = own
                || (isMixing && !e.stacked && hasPartner && T->GetValAccessorio(41) != partner->GetValAccessorio(41))
                || Tt == 7 || (isMixing && plain && stored > maxLen2);
            if (half2 && centralCase) {
                Add(M, wall, central);
                X->m_bSerrandaDivisa = 1;
            } else if (n == 2 && SecondPosX(X->m_serranda) - FirstPosX(X->m_serranda) - D.dimB > B) {
                Add(M, wall, central);
                X->m_bSerrandaDivisa = 0;
            }
            // The one-field division is complete in itself; the standard end and side profiles
            // below must not be added on top of it.
            return true;
        }

        // 3. end profile
        const bool endSolo = D.disposizione == 6 || D.disposizione == 1;
        if (!noRoomAfter) {
            CBaseSect *next = e.unit->FindSezioneAfter(t, 1);
            if ((next && !IsJunction(next) && next->GetOmega(1) != 2) || len - P - Hd - E > 0) {
                const bool moduleLast = T->IsModuleLast();
                const double reach = Hd + P + ((P > 0 && !endSolo) ? E : 0.0);
                if (!moduleLast || (isMixing && plain && own) || (reach < len && !isMixing))
                    Add(M, wall, Crossing(Hd + x0 + P, 0, NBt, endSolo));
            }
        }

        // 4. side profiles
        bool solo = endSolo;
        if (D.disposizione == 7)
            solo = false;
        if (D.disposizione == 4)
            solo = true;
        double hx = P + x0;
        double hlen = Hd;
        if (partnerX > 0 && divAlto == 0.0 && isMixing && !e.stacked) {
            hlen += partnerX - hx;
            hx = partnerX;
        }
        double y = 0.0;
        if (n == 1)
            y = X->m_bDimManuali ? FirstPosX(X->m_serranda) : (NBt - Wd) * 0.5;
        else
            y = Wd;
        // The strip is judged by its full width, before the profile's own width is taken off.
        const double yUnshifted = y;
        if (n == 1 && !solo)
            y -= E;
        if (yUnshifted > diff())
            Add(M, wall, Horizontal(hx, y, hlen, solo));
        // For an own damper the start step can only clear this flag, so a set flag was left from
        // before this call.
        if (divAlto == 0.0 && !isMixing && own && X->m_bSerrandaDivisa && n == 1)
            Add(M, wall, Horizontal(hx, Wd * 0.5 + y - E * 0.5, hlen, solo));
        double y2 = Wd + y;
        if (n != 1)
            y2 = e.unit->GetPanelThickness2x(-1) + (e.unit->GetBaseAt(t) - 2 * PO - Wd) - (solo ? 0.0 : E);
        if (y2 < NBt && NBt - y2 >= diff())
            Add(M, wall, Horizontal(hx, y2, hlen, solo));
        return true;
    }

    // ---- end walls ---------------------------------------------------------
    if (f == Front || f == Back) {
        const double netHT = T->GetNetAltezza();
        double crossLen = netHT;
        double y = X->m_serranda.posY.isEmpty() ? P : P - FirstPosY(X->m_serranda) + Q;
        double g = 0.0;
        if (n == 1) {
            // g is the strip beside the damper, centred at first. A positive stored position
            // replaces it except for horizontal position 4, and manual sizes use the stored one
            // even when it is 0. Taking off E makes the profile end at the opening: IW 1000, Wd
            // 600 and E 40 give 200, then 160.
            g = (IW - Wd) * 0.5;
            if (FirstPosX(X->m_serranda) > 0 && X->m_serranda.posOrizzontale != 4)
                g = FirstPosX(X->m_serranda);
            if (X->m_bDimManuali)
                g = FirstPosX(X->m_serranda);
            if (e.fianco && tipoCostruzione == 1 && !m_bSopra)
                g += 2 * E + IW + PO;
            if (g > 0)
                g -= E;
        } else {
            g = Wd;
        }
        if (X->m_serranda.disposizione == 5) {
            crossLen = M.altezza > 0 ? M.altezza - 2 * PO : e.netH(t);
            if (m_bSopra && tipoCostruzione != 0 && !e.fianco)
                OmegaNonUnire(O) = true;
            else
                y = 0;
        }
        auto crossing = [&](double x) {
            infoOmega c = O;
            c.posXOmega = x;
            c.posYOmega = y;
            c.lunghezza = crossLen;
            c.soloDivisione = false;
            return c;
        };

        const bool leftStrip = g > diff();
        if (leftStrip && !NoCrossing(D))
            Add(M, f, crossing(g));

        bool solo = X->m_serranda.disposizione != 7;
        double hx = leftStrip ? g + E : 0.0;
        // Width left beside the damper: half of it per side for position 4, none for position 5.
        // Below DIFFPANNELLOMINIMO the horizontals start at 0 and take the full width IW: with IW
        // 1000, Wd 980 and a minimum of 50, the 20 left gets no panel.
        double s = IW - Wd;
        if (D.posOrizzontale == 4)
            s *= 0.5;
        else if (D.posOrizzontale == 5)
            s = 0;
        if (n >= 2 || s < diff())
            hx = 0;
        // Vertical position 3 puts the horizontal on top of the damper; the others put it
        // underneath, a full profile lower only if it is more than a division.
        double hy = D.posVerticale == 3 ? Hd + P : P - E + Q + (solo ? E : 0.0);

        double hlen = Wd;
        const double net99 = e.netH(99);
        // The horizontals are split in two, with a crossing between them, when a single damper is
        // wider than A below the section's full height, or when the field above or below exceeds
        // the limits.
        const bool halved = (n == 1 && Wd > A && e.unit->GetAltezzaAt(t) > Hd) || hy - Hd > B
            || (B < hy && hy < net99 && M.larghezza > A) || (hy - net99 > B && hy >= net99);
        if (halved)
            hlen = Wd * 0.5 - E / 2;
        X->m_bSerrandaDivisa = halved ? 1 : 0;
        if (s < diff())
            hlen = IW;
        if (X->m_serranda.disposizione == 5 && n >= 2) {
            hlen = D.dimB;
            hx = 0;
            if (!solo)
                hy += E;
            solo = true;
        }
        // Everything is captured by reference, so hx, hlen and solo must have their final values
        // before the first call.
        auto horizontals = [&](double yy, double secondX) {
            if (NoHorizontal(D))
                return;
            Add(M, f, Horizontal(hx, yy, hlen, solo));
            if (halved)
                Add(M, f, Horizontal(hx + E + hlen, yy, hlen, solo));
            if (n >= 2 && X->m_serranda.disposizione != 5)
                Add(M, f, Horizontal(secondX, yy, hlen, solo));
        };
        // A damper standing on the floor leaves no room for a lower profile.
        if (hy > 0)
            horizontals(hy, SecondPosX(X->m_serranda));
        // Position 1 has a panel above the damper as well. The upper profile is dropped once it
        // reaches the net height; a limit of 9999 practically lifts that check for the kinds named
        // here.
        if (D.posVerticale == 1) {
            double limit = netHT;
            if (Tt == 22 || Tt == 23 || Tt == kMixingBox)
                limit = 9999;
            if (Tt == 6 && m_bSopra && t == e.posRipresa + 2) {
                CBaseSect *joint = e.at(e.posRipresa + 1);
                if (joint && joint->GetMonoblocco() != 0)
                    limit = 9999;
            }
            const double yU = Hd + P + Q;
            if (yU < limit)
                horizontals(yU, 0);
        }

        // Crossing on the far side. With g 160, Wd 600 and E 40 it lies at 800, the edge of an
        // opening that starts at 200. With several dampers it stands just before the last one.
        const double rx = n == 1 ? Wd + g + (leftStrip ? E : 0.0) : IW - Wd - E;
        const double limit = e.fianco ? e.ext->GetTotalOuterBase() - 2 * PO : IW;
        if (!NoCrossing(D)) {
            if (rx < limit && s >= diff() && s > E)
                Add(M, f, crossing(rx));
            else if (e.fianco && !m_bSopra && rx < (M.larghezza > 0 ? M.larghezza : IW - E))
                Add(M, f, crossing(rx));
            // For a split single damper this is the middle crossing: 800 - (300 + 20) = 480,
            // centred on 500, the middle of an opening from 200 to 800.
            if ((halved && n == 1) || (n == 2 && IW - 2 * D.dimB - 2 * E > B))
                Add(M, f, crossing(rx - (Wd / 2 + E * 0.5)));
        }
        if (n >= 2 && !NoHorizontal(D)) {
            const double sy = D.posVerticale == 3 ? Hd + P : P - E + Q + (X->m_serranda.disposizione == 5 ? E : 0.0);
            Add(M, f, Horizontal(rx + E, sy, Wd, true));
            if (D.posVerticale == 1) {
                Add(M, f, Horizontal(rx + E, Hd + P + Q, Wd, true));
                if (X->m_serranda.disposizione != 5)
                    Add(M, f, Horizontal(0, Hd + P + Q, Wd, true));
            }
        }
        return true;
    }

    // ---- side walls --------------------------------------------------------
    if (X->m_serranda.lungoY)
        std::swap(Wd, Hd);
    const double netHT = T->GetNetAltezza();
    const int div3 = e.ext->GetTipoDivisione3Serr();
    const bool manual = X->m_bDimManuali != 0;

    // 1. start
    if (t > 1 || P > 0) {
        CBaseSect *prev = e.unit->FindSezioneBefore(t, 1);
        const bool returnStart = e.stacked && e.unit->GetRipresaTopStart() == t;
        // Only a previous section with GetOmega(2) equal to 0 calls for a profile, a narrower test
        // than on the roof. P > 0 overrides it, also for the section that starts the return in a
        // stacked unit.
        if ((prev && !IsJunction(prev) && prev->GetOmega(2) == 0 && !returnStart) || P > 0) {
            const double x = P + x0 - E;
            // A profile that would start at or before the module's edge is left out: x0 0, P 30
            // and E 40 give -10.
            if (x > 0)
                Add(M, f, Crossing(x, Q, netHT));
        }
    }
    // 2. end
    {
        CBaseSect *next = e.unit->FindSezioneAfter(t, 1);
        if ((t != e.nSections && next && !IsJunction(next) && next->GetOmega(1) != 2) || len - P - Hd - E > 0) {
            double x = Hd + x0 + P;
            double y = Q;
            // In these three-damper divisions the box's own damper sits at the end of the section,
            // so the crossing is measured back from there.
            if (e.stacked && isMixing && own) {
                if (div3 == 2 && GetMonoblocco() == 0) {
                    x = len + x0 - Hd;
                } else if (div3 == 1) {
                    x = len + x0 - Hd - E;
                    y = 0;
                }
            }
            if (isMixing && !own && M.pezzo == 1)
                x = Hd + P;
            // Option TIPO3SERRORIZ at 1 leaves the end crossing out for an unstacked mixing box
            // framing its own damper.
            if (!(Option("TIPO3SERRORIZ") == 1.0 && isMixing && !e.stacked && own))
                Add(M, f, Crossing(x, y, netHT));
        }
    }
    // 3. lower horizontal
    const bool solo = D.disposizione == 4;
    double y1 = 0.0;
    if (n == 1) {
        // The centred height is cut to whole units twice: netHT 1001 and Wd 600 give 401 / 2 =
        // 200. A strip that is too thin becomes 0, which drops the lower profile; a manual
        // position is applied last and wins.
        y1 = double(qint64(netHT - Wd) / 2);
        if (D.posVerticale == 3 || y1 < diff())
            y1 = 0;
        if (manual)
            y1 = FirstPosY(X->m_serranda);
    } else {
        y1 = Wd;
        const double gap = netHT - 2.0 * Wd;
        // Several dampers are centred as a stack if the spare height exceeds PM: netHT 1800 and Wd
        // 600 leave 600, so y1 is 300.
        if (D.posVerticale == 1 && !manual && gap > PM)
            y1 = gap * 0.5;
    }
    double hx = P + x0;
    double hy = y1 - (solo ? 0.0 : E) + Q;
    // The horizontals must follow the damper to the end of the section in the same divisions in
    // which the end crossing moved there.
    if (e.stacked && isMixing) {
        if (own && (div3 == 1 || div3 == 2) && GetMonoblocco() == 0) {
            hx = len + x0 - Hd;
            if (div3 == 1)
                hy = y1;
        } else if (!own && div3 == 1) {
            hx = 0;
        }
    }
    if (y1 > diff())
        Add(M, f, Horizontal(hx, hy, Hd, solo));
    // 4. upper horizontal
    double y2 = n == 1 ? y1 + Wd + Q : len - Wd - E;
    if (n != 1 && D.posVerticale == 1 && netHT - (y1 + 2.0 * Wd) > PM)
        y2 = y1 + Wd;
    // The strip above the first damper must reach DIFFPANNELLOMINIMO, otherwise it stays part of
    // the frame without a profile.
    if (netHT > y1 + Wd && netHT - (y1 + Wd) >= diff())
        Add(M, f, Horizontal(hx, y2, Hd, solo));
    return true;
}
