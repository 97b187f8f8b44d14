// The fan section in the unit view: its own picture by impeller, outlet
// position and layout, and the outlet pieces laid over and beside it (outlet
// damper, outlet joint, protection grille, a plug fan's top-outlet damper and
// joint). Where each piece goes follows the outlet direction, the fan's place
// in its row, the row's turned-round flag and the return level.
//
// All sizes are device units; every coordinate is truncated when stored. A
// rectangle that runs right to left is drawn mirrored, one that runs upwards
// is drawn upside down.

#include "sections/fans/VentMandata.h"

#include "core/Picture.h"
#include "offer/Offer.h"
#include "sections/recovery/RecoveryPieces.h"

#include <QPainter>

#include <algorithm>

namespace {

// One outlet piece: its picture and its own size.
struct Piece {
    // The picture stays a member because put() draws it after the rectangle has been worked out
    // from w and h.
    CEMF emf;
    bool ok = false;
    int w = 0, h = 0;
    explicit Piece(const QString &name)
    {
        // A picture that loads but reports no width or height counts as missing. With ok set, w
        // and h are therefore above zero, and the aspect helpers can divide by them.
        ok = qv::LoadRecoveryPiece(emf, name) && emf.GetWidth() > 0 && emf.GetHeight() > 0;
        if (ok) {
            w = emf.GetWidth();
            h = emf.GetHeight();
        }
    }
};

// Edges, not a size: r below l or b below t is a valid state and carries the mirroring through to
// put(). Normalising a box on the way would lose it, and the signed widths added to M would change
// too.
struct Box {
    int l = 0, t = 0, r = 0, b = 0;
};

// top moves down by a H, bottom lies b H below the new top.
void band(Box &x, double a, double b, int H)
{
    // The old bottom is ignored, and the new one is measured from the moved top. With t = 0 and H
    // = 1000, band(0.11, 0.45) gives 110 to 560. A second call moves the box down again from
    // there.
    x.t = int(x.t + a * H);
    x.b = int(x.t + b * H);
}
void plugBand(Box &x)
{
    // Both steps use the box's own height, and the second sees the top already moved: 0 to 1000
    // becomes 200 to 680, since 0.4 is taken of the remaining 800. Swapping the lines or calling
    // it twice gives another band.
    x.t = int(x.t + 0.2 * (x.b - x.t));
    x.b = int(x.b - 0.4 * (x.b - x.t));
}
// A piece without a picture keeps the rectangle as it is.
void widthByAspect(Box &x, const Piece &p)
{
    // Multiplies before dividing because this is integer arithmetic. A height of 450 with a 200 by
    // 300 picture gives a width of 300. The vertical edges must be settled first, and a negative
    // height yields a negative width.
    if (p.ok)
        x.r = x.l + (x.b - x.t) * p.w / p.h;
}
void heightByAspect(Box &x, const Piece &p)
{
    // The counterpart for pieces that stand on something: the bottom is fixed and the top follows
    // from the width, so l and r must be final enough before the call.
    if (p.ok)
        x.t = x.b - (x.r - x.l) * p.h / p.w;
}
// Ends at the picture's left edge, running right to left.
void mirror(Box &x, int X0)
{
    // r is set first because it needs the old l. With X0 = 100, a box from 400 to 460 becomes l =
    // 100, r = 40: same width, now to the left of the picture.
    x.r = X0 + x.l - x.r;
    x.l = X0;
}
void mirrorShift(Box &x, int X0, int s)
{
    // s is the signed width of an already mirrored damper, so it is negative or zero. With X0 =
    // 100 and s = -60, a joint 30 wide runs from 40 to 10 and starts where the damper ended.
    const int ol = x.l, orr = x.r;
    x.l = X0 + s;
    x.r = X0 + ol + s - orr;
}
// Onto the return level above: the rectangle runs upwards.
void lift(Box &x, double a, double b, int H, double Ys, double Yh)
{
    // The far edge ends at the old top less (a + b) * H, whatever Yh and Ys are; those two raise
    // only t and so shorten the piece. From t = 0 with H = 1000, a = 0.07, b = 0.32 and no
    // offsets, the box is -70 to -390.
    x.t = int(x.t - a * H - Yh);
    x.b = int(x.t - b * H + Yh);
    x.t = int(x.t - Ys);
    // Ys can use up the whole height: in the same example Ys = 320 puts t on b at -390. The top
    // then goes 80 further up, which leaves an upright box of that height instead of an empty one
    // that put() would skip.
    if (x.b == x.t)
        x.t -= 80;
}

} // namespace

// Value 507 of accessory 51 is tested first and overrides both arguments. An accessoryId other
// than 52 falls back to the plain picture and returns without touching the outlet dimensions.
void CVentMandata::ChooseFanPicture(int accessoryId, int valueId)
{
    const bool fianco = m_pOffer && m_pOffer->FIANCO != 0;
    // On a side-by-side unit the return branch is the left-hand one.
    const bool leftHand = m_bSopra != 0;
    QString name = QStringLiteral("Vent1A");
    if (GetValAccessorio(51) == 507) {
        // The suffixes add up in this order, so several fans on the left-hand branch of a
        // side-by-side unit ask for VentECmulti_affSx.emf. The name has to match the stored
        // picture exactly.
        name = QStringLiteral("VentEC");
        if (NVENTPARETE > 1)
            name += QStringLiteral("multi");
        if (fianco)
            name += leftHand ? QStringLiteral("_affSx") : QStringLiteral("_Aff");
    } else if (accessoryId != 52) {
        m_szEmf = QStringLiteral("Vent1A.emf");
        return;
    } else {
        // A value not listed here keeps the Vent1A name and leaves m_dOffsetPicture as it was,
        // while the listed ones reset it to 0.
        switch (valueId) {
        case 148: name = QStringLiteral("Vent1A"); m_dOffsetPicture = 0; break;
        case 149: name = QStringLiteral("Vent2"); m_dOffsetPicture = 0; break;
        case 150: name = QStringLiteral("Vent3"); m_dOffsetPicture = 0; break;
        case 176: name = QStringLiteral("Vent1B"); m_dOffsetPicture = 0; break;
        default: break;
        }
        const bool lat = GetValAccessorio(208) == 564;
        if (lat)
            name += QStringLiteral("Lat");
        // This replaces the name instead of extending it, so on a side-by-side unit the impeller
        // choice above no longer shows in the picture. That is why the Lat suffix has to be added
        // again.
        if (fianco)
            name = (leftHand ? QStringLiteral("Vent1AaffSx") : QStringLiteral("Vent1Aaff"))
                + (lat ? QStringLiteral("Lat") : QString());
    }
    // The AT range's length and height follow the outlet's direction.
    AdjustDimToOutlet(true);
    m_szEmf = name + QStringLiteral(".emf");
}

namespace {
// Set while the fan draws its pieces at a given place; see DrawPicture.
thread_local bool t_placed = false;
} // namespace

// Returns the room the section takes in width. M starts as the picture's own room and the pieces
// beside it change it. The pieces are worked out in a fixed order, because later ones start from
// the M, s, D or box that earlier ones left behind.
int CVentMandata::DrawPicture(QPainter *dc, int left, int top, int right, int bottom, bool draw)
{
    // The unit view runs leftwards from the anchor: pieces that stand out on
    // the fan's outlet side beyond its picture would reach into the room of
    // the section drawn before it. The fan is measured first and then drawn
    // shifted by that overhang, so the pieces fill the room the fan answers.
    const bool leftward = !(m_pPictureUnit && m_pPictureUnit->serie == 8);
    // The flag makes the two nested calls skip this branch; without it the method would call
    // itself without end. Both calls come back here before the flag is cleared, also when they
    // return early for want of a picture.
    if (!t_placed && leftward) {
        t_placed = true;
        const int measured = DrawPicture(dc, left, top, right, bottom, false);
        // left() + width() is used because QRect::right() is one less than the real edge.
        const int X1 = m_rcPicture.left() + m_rcPicture.width();
        int overhang = 0;
        for (const DrawnPiece &piece : std::as_const(m_pezziDisegnati)) {
            // Mirrored pieces are stored with negative sizes, so they have to be normalised before
            // their right edge can be compared.
            const QRect r = piece.rect.normalized();
            overhang = std::max(overhang, r.left() + r.width() - X1);
        }
        // The shift never exceeds the room the pieces added. For a picture 300 wide and a measured
        // room of 360, an overhang of 40 shifts by 40, but one of 80 only by 60.
        const int shift = std::clamp(overhang, 0, std::max(0, measured - m_rcPicture.width()));
        const int room = DrawPicture(dc, left - shift, top, right, bottom, draw);
        t_placed = false;
        return room;
    }
    // Each pass starts a new list, so after the second one it holds the final, shifted places and
    // not the measured ones as well.
    m_pezziDisegnati.clear();
    ChooseFanPicture(52, GetValAccessorio(52));
    m_bSimboloSerranda = GetValAccessorio(119) != 310 ? 1 : 0;
    const int W0 = CBaseSectGrid::DrawPicture(dc, left, top, right, bottom, draw);
    int M = W0;
    // Without a picture of its own there is nothing to lay the pieces on.
    if (W0 <= 0 || m_rcPicture.width() <= 0)
        return W0;

    COffer *o = m_pOffer;
    const int X0 = m_rcPicture.left();
    const int X1 = m_rcPicture.left() + m_rcPicture.width();
    const int T0 = top, B0 = bottom;
    const int H = B0 - T0;
    // No width yet: l and r both lie on the picture's left edge. The pieces move l first and then
    // derive r from the aspect or from M.
    const Box given{X0, T0, X0, B0};

    // Zero-based, while m_nPosizione counts from 1. The p == 1 tests below therefore mean the
    // second section.
    const int p = m_nPosizione - 1;
    const int N = o ? o->GetNumSezioni() : 0;
    const bool lastSect = p == N - 1;
    const bool S = IsRowStart();
    const bool E = IsRowEnd();
    const bool Q = m_bRovesciata != 0;
    const bool B = m_bSopra != 0;
    const bool K = GetValAccessorio(51) == 507;
    const bool V = o && o->Verticale;
    // Without an offer these positions are -1, so p > R holds for p from 0 upwards and the p < R
    // cases drop out.
    const int R = o ? o->PosRipresa : -1;
    const int L2 = o ? o->MandataTopStart : -1;
    const int L3 = o ? o->MandataLowerStart : -1;
    const int L4 = o ? o->MandataLowerEnd : -1;
    const int L7 = o ? o->RipresaLowerStart : -1;
    const bool sep = o && o->IsRipresaSeparate();
    const bool noBase = o && o->FIANCO == 0 && !o->HasBasamento(1);
    const bool lower = V && R >= p;
    const CBaseSect *split = o ? o->GetSezione(o->GetLevelSplitPos()) : nullptr;
    const double Ys = split ? split->m_dOffsetTopExtra : 0.0;
    const double Yh = split ? split->m_dOffsetPicture : 0.0;
    // The negation is (E && !Q) || (S && Q != V), which the 176 branches and the grille write out
    // in full. A change here has to be made there too. A section at neither end of its row is
    // plain.
    const bool rowPlain = (!E || Q) && (!S || Q == V);
    const bool edgeRow = (E && Q) || (S && !Q);

    // Accessory 232 counts only when 52 is disabled and 232 is enabled. C tells the caller which
    // one answered, and several placements differ by it even for the same value.
    const auto outlet = [&](bool &C) {
        C = false;
        int d = GetValAccessorio(52);
        if (!IsAccessorioEnabled(52) && IsAccessorioEnabled(232)) {
            d = GetValAccessorio(232);
            C = true;
        }
        return d;
    };
    // The rectangle is recorded before any test for drawing, so the measuring pass and pieces
    // without a picture still count for the overhang.
    const auto put = [&](const Piece &piece, const QString &name, const Box &x) {
        m_pezziDisegnati.append({name, QRect(x.l, x.t, x.r - x.l, x.b - x.t)});
        if (!dc || !draw || !piece.ok)
            return;
        const QRectF target = QRectF(QPointF(x.l, x.t), QPointF(x.r, x.b)).normalized();
        if (target.width() <= 0 || target.height() <= 0)
            return;
        dc->save();
        // The target is normalised, so the direction is put back by scaling with -1 about the
        // centre. The picture then flips in place instead of moving across the origin.
        const QPointF c = target.center();
        dc->translate(c);
        dc->scale(x.r < x.l ? -1 : 1, x.b < x.t ? -1 : 1);
        dc->translate(-c);
        piece.emf.Draw(*dc, target);
        dc->restore();
    };
    const auto emf = [](const char *base) { return QString::fromLatin1(base) + QStringLiteral(".emf"); };

    Box box = given;
    int s = 0;   // the mirrored damper's width, for the joint beside it
    int D = 0;   // the top-outlet damper's height, for the joint on it

    // ---- outlet damper -------------------------------------------------
    if (GetValAccessorio(247) == 888) {
        bool C = false;
        const int d = outlet(C);
        if (d == 148 || d == 808) {
            bool T = false, U = false;
            if (!C && K) {
                // These tests run in order and later ones overrule earlier ones. For a
                // single-section row (S and E, neither Q nor B) the first sets T and the next
                // clears it again, unless the p == 1 case sets U.
                if (!Q && !B && (E || !S)) T = true, U = false;
                if (S && !Q && !B) T = false;
                if (S && Q && !B) U = true;
                if (!S && !E && Q && !B) T = false, U = true;
                if (p == 1 && V) T = false, U = true;
                if (B) {
                    if (p > R && !Q) T = true, U = false;
                    else if (p < R && Q) T = false, U = true;
                    else if (p < R && !Q) T = true, U = false;
                }
            } else if (!C) {
                if (!S && !E && Q && !B) T = true, U = false;
                if (!S && !E && !Q && !B) {
                    T = false, U = true;
                } else if (B && Q && ((p > R && p == L4 + 2) || (p < R && p != L2 + 1))) {
                    T = true, U = false;
                }
            }
            QString n;
            // Within the S case the last match wins: the last section or Q != V turns the inner
            // picture into serrVent, and the U line can turn it back.
            if (S) {
                n = emf(K && !V ? "serrVent" : "serrVentInt");
                if (lastSect) n = emf("serrVent");
                if (Q != V) n = emf("serrVent");
                if (U && Q && !B && !V) n = emf("serrVentInt");
            } else if (E || (p == 1 && V)) {
                n = emf("serrVent");
                if (Q && (!K || C)) n = emf("serrVentInt");
                else if (T) n = emf("serrVentInt");
            } else {
                n = emf("serrVentInt");
            }
            // On the return level above, this choice replaces the one just made. The noBas
            // conditions are repeated below where the box is sized, so the picture and its shape
            // must be changed together.
            if (B) {
                bool noBas;
                if (!K)
                    noBas = (Q && (p > R || (p < R && p != L2 + 1))) || (!Q && (p < R || (p > R && p != L3)));
                else if (C)
                    noBas = false;
                else
                    noBas = (!Q && (p > R || (p < R && p != L2 + 1))) || (Q && ((p > R && p != L3) || p < R));
                n = emf(noBas ? "serrVentIntnoBas" : "serrVent");
            } else if (n == emf("serrVentInt") && noBase) {
                n = emf("serrVentIntnoBas");
            }
            // The comparisons are on the whole name, so each matches only its own variant and the
            // first cannot catch the noBas one.
            if (K && n == emf("serrVentInt")) n = emf("serrVentIntPF");
            if (K && n == emf("serrVentIntnoBas")) n = emf("serrVentIntPFnoBas");
            const Piece pic(n);

            if (C) {
                box.l += W0;
                if (!rowPlain) {
                    if ((S && E && !Q) || !K) band(box, 0.11, 0.45, H);
                    else plugBand(box);
                }
                widthByAspect(box, pic);
                // Only here is s set, and it is negative after mirror(). The joint section uses it
                // to start beyond the damper.
                if (Q && (E || S)) {
                    mirror(box, X0);
                    s = box.r - box.l;
                }
            } else {
                // Here the right edge x is fixed first and the left one follows from the width.
                // plugBand therefore has to come before aw, or the width would belong to the full
                // height.
                if (T || (S && !Q && K)) {
                    if (S) plugBand(box);
                    const int aw = pic.ok ? (box.b - box.t) * pic.w / pic.h : 0;
                    const bool special = sep && !Q && p == L2 + 1 && K;
                    int x;
                    if (!T)
                        x = box.l - 6;
                    else if ((B && K && p < R && !Q && p != L2 + 1) || (B && !K && p < R && p != L2 + 1 && Q) || special)
                        x = special ? int(box.l + aw + W0 - 0.08 * W0) : box.l - W0;
                    else
                        x = box.l + pic.w;
                    box.r = x;
                    box.l = x - aw;
                } else {
                    if (B && (K ? (p < R && Q) : (p < R && p != L2 + 1 && !Q))) {
                        // The damper overlaps the picture by 6 units, and M is cut by the same 6
                        // so that later pieces line up with it.
                        if (sep && Q && p < R && K) {
                            box.l = box.l + W0 - 6;
                            M = W0 - 6;
                        }
                    } else {
                        box.l += W0;
                    }
                    if (p == 1 && V && K) plugBand(box);
                }
                if (!rowPlain) {
                    if (K) {
                        if (!((S && E && !Q) || T || U)) plugBand(box);
                    } else {
                        band(box, 0.11, 0.45, H);
                    }
                }
                widthByAspect(box, pic);
                if (Q && (E || S) && !U) {
                    // This one stays on its side of the picture instead of being mirrored to X0.
                    // The height is taken afresh from the full section, so that the plug band is
                    // applied once and the width fits it.
                    if (E && !B && !V && K) {
                        box.t = T0;
                        box.b = B0;
                        plugBand(box);
                        widthByAspect(box, pic);
                    } else {
                        mirror(box, X0);
                    }
                }
            }
            // band() leaves l and r alone, so the width still comes from the earlier height. A box
            // already at 110 to 560 goes to 140 to 640 for H = 1000.
            if (lower && !Q) band(box, 0.03, 0.5, H);
            if (B) {
                if (!K) {
                    // The same condition that chose the noBas picture for a fan without K. It gets
                    // a flat upright strip, 28 high for H = 1000, while the other picture runs
                    // upwards, from -25 to -345 when t was 0.
                    if ((!Q && (p < R || (p > R && p != L3))) || (Q && (p > R || (p < R && p != L2 + 1))))
                        box.b = int(box.t + 0.028 * H);
                    else {
                        box.t = int(box.t - 0.025 * H);
                        box.b = int(box.t - 0.32 * H);
                    }
                } else if (!C && ((Q && ((p > R && p != L3) || p < R)) || (!Q && (p > R || (p < R && p != L2 + 1))))) {
                    box.b = sep && Q && p < R ? box.b - H : int(box.t + 0.028 * H);
                } else {
                    const int t = sep && !Q && p == L2 + 1 && !C ? box.t - H : box.t;
                    box.t = int(t - 0.021 * H);
                    box.b = int(box.t - 0.34 * H);
                }
                // Only the top is raised, so Ys changes the height as well as the place, and the
                // two edges may meet.
                box.t = int(box.t - Ys);
                if (box.b == box.t) box.t -= 80;
                // At these row ends the box is turned to run downwards again: without K, a top at
                // -25 becomes 85 to 415 for H = 1000.
                if (edgeRow) {
                    if (K) {
                        box.t = int(box.t + 0.13 * H);
                        box.b = int(box.t + 0.42 * H);
                    } else if ((!Q && (p == R || (p == L3 && p > R))) || (Q && p <= R)) {
                        box.t = int(box.t + 0.11 * H);
                        box.b = int(box.t + 0.33 * H);
                    }
                }
                // The aspect width mostly gives way to a share of the room: with M = 1000 the gap
                // is 3 and the piece 100 wide, running right to left. aw serves only the last
                // branch below.
                const double a = 0.1 * M, bb = 0.003 * M;
                const int aw = pic.ok ? (box.b - box.t) * pic.w / pic.h : 0;
                if (!S) {
                    if (K && p == L3 && INV == 0) {
                        box.l = int(box.l + M);
                        box.r = int(box.l + a);
                    } else {
                        box.l = int(box.l - bb);
                        box.r = int(box.l - a);
                    }
                } else if (K || Q || p >= R) {
                    box.l = int(box.l - M - bb);
                    box.r = int(box.l - a);
                    if (!(p < R && !Q && K && !C && p == L2 + 1))
                        M += box.l - box.r;
                } else {
                    box.r = box.l - M + aw;
                    box.l = box.r - aw;
                }
            }
            put(pic, n, box);
            // w is signed, so a piece running right to left takes room away from M when added. For
            // a row start on the upper level this takes back the width that was added just above.
            const int w = box.r - box.l;
            if ((E && !Q) || (S && !Q && (!K || V))) {
                M += w;
            } else {
                // Decides whether the damper widens the section. done leaves M alone, and toRule3
                // marks that w is already in M, so that the U line does not add it a second time.
                bool done = false, toRule3 = false;
                if (K && p < R && !B && !Q) {
                    if (p == L7 + 1 && R != -1 && !C)
                        done = true;
                    else if (!T) {
                        M += w;
                        toRule3 = true;
                    }
                }
                if (!done) {
                    if (!toRule3 && U) M += w;
                    if (!Q) {
                        if (B && !K && ((p > R && p != L3) || p < R)) M += w;
                    } else if (B && K && !C && p > R && p != L3) {
                        M += w;
                    }
                    if (sep && !Q && p < R && p != L3 + 1 && K && !C) M += w;
                }
            }
        } else if (d == 176) {
            QString n;
            if (S) {
                n = emf("serrVentIntBasso");
                if (lastSect || Q != V) n = emf("serrVent");
            } else {
                n = E && !Q ? emf("serrVent") : emf("serrVentIntBasso");
            }
            if (B) n = emf("serrVent");
            const Piece pic(n);
            box.l += M;
            if ((E && !Q) || (S && Q != V)) band(box, 0.27, 0.45, H);
            widthByAspect(box, pic);
            if (Q && (E || S)) mirror(box, X0);
            if (lower && !Q) band(box, 0.055, 0.5, H);
            if (B) {
                // Unlike the joint's call further down, this one passes 0 for Yh, so only Ys
                // shortens the damper.
                lift(box, 0.07, 0.32, H, Ys, 0.0);
                if (edgeRow) {
                    box.t = int(box.t + 0.27 * H);
                    box.b = int(box.t + 0.33 * H);
                    const double a = 0.1 * M, bb = 0.003 * M;
                    if (S) {
                        box.l = int(box.l - M - bb);
                        box.r = int(box.l - a);
                        M += box.l - box.r;
                    } else {
                        box.l = int(box.l - bb);
                        box.r = int(box.l - a);
                    }
                }
            }
            put(pic, n, box);
            if (edgeRow) M += box.r - box.l;
        } else if (d == 149 || d == 809) {
            const QString n = emf("serrVentV");
            const Piece pic(n);
            // r is measured from the moved l, so the second factor is a width: with M = 1000,
            // (0.62, 0.35) covers 620 to 970 from the picture's left edge.
            const auto hmove = [&](double a, double w) {
                box.l = int(box.l + a * M);
                box.r = int(box.l + w * M);
            };
            if (C) {
                if (S) hmove(0.62, 0.35);
                else if (E) hmove(0.59, 0.33);
            } else if (p == 1) {
                hmove(0.59, 0.33);
            } else {
                if (S) hmove(0.62, 0.35);
                if (E) hmove(0.59, 0.33);
            }
            // The bottom is set on the picture's top edge, so the damper stands on the fan and
            // grows upwards by its aspect.
            box.b = box.t;
            heightByAspect(box, pic);
            // Turned round, the horizontal place is counted afresh from X0, but the height keeps
            // the value derived from the former width. With X0 = 100 and M = 1000 the V && S case
            // runs from 140 to 460.
            if ((!Q && K && d == 809) || (Q && !K)) {
                if (V && S) {
                    box.l = int(X0 + 0.04 * M), box.r = int(X0 + 0.36 * M);
                } else {
                    if (S) box.l = int(X0 + 0.105 * M), box.r = int(X0 + 0.43 * M);
                    if (E) box.l = int(X0 + 0.04 * M), box.r = int(X0 + 0.35 * M);
                }
            }
            if (V && S && !Q) {
                box.l = int(box.l - 0.02 * M);
                box.r = int(box.l + 0.33 * M);
            }
            if (B) {
                // Heights are shares of M here, not of H as for the side outlets.
                box.t = int(box.t - 0.05 * M);
                box.b = int(box.t - (S ? 0.54 : 0.52) * M);
                box.t = int(box.t - Ys);
                if (S && !Q) box.l = int(box.l - 0.7 * M), box.r = int(box.l - 0.3 * M);
                if (E && Q) box.l = int(box.l + 0.015 * M), box.r = int(box.l + 0.33 * M);
                if (box.b == box.t) box.t -= 80;
            }
            // The joint on top subtracts D to stand on this damper. It stays 0 when accessory 52
            // supplied the value, and is negative when the box runs upwards.
            if (C) D = qint16(box.b - box.t);
            put(pic, n, box);
        }
    }

    // ---- outlet joint --------------------------------------------------
    box = given;
    // The box starts afresh but M does not: it now includes the damper's room, so l += M places a
    // side joint beyond the damper.
    if (GetValAccessorio(56) == 157) {
        bool C = false;
        const int d = outlet(C);
        // With K a joint at the side needs the row's end or a value that came from accessory 232.
        if ((d == 148 || d == 808) && !(K && !E && !C)) {
            QString n;
            if (S) {
                n = emf("giuntovertInt");
                if (lastSect || Q != V) n = emf("giuntov");
            } else {
                n = E && !Q ? emf("giuntov") : emf("giuntovertInt");
            }
            if (B) {
                if (K)
                    n = (E && p > R && !Q) || (S && p < R && Q) ? emf("giuntov") : emf("giuntovertIntnoBas");
                else
                    n = emf("giuntov");
            } else if (n == emf("giuntovertInt") && noBase) {
                n = emf("giuntovertIntnoBas");
            }
            const Piece pic(n);
            if (!rowPlain) {
                if ((S && E && !Q) || !K) band(box, 0.11, 0.45, H);
                else plugBand(box);
            }
            box.l += M;
            widthByAspect(box, pic);
            if (Q && (E || S) && (!C || K)) mirrorShift(box, X0, s);
            if (lower && !Q) band(box, 0.03, 0.5, H);
            if (B) {
                lift(box, 0.025, 0.32, H, Ys, Yh);
                if (edgeRow) {
                    box.t = int(box.t + 0.11 * H);
                    box.b = int(box.t + 0.33 * H);
                    // contains() also matches the noBas name, which an equality test would miss.
                    // Since B0 - H equals T0, the joint fills the 0.87 H directly above the
                    // section's top and runs downwards.
                    if (n.contains(QLatin1String("giuntovertInt"))) {
                        box.t = int(T0 - 0.87 * H);
                        box.b = B0 - H;
                    }
                    const double a = 0.1 * M, bb = 0.003 * M;
                    if (S) {
                        box.l = int(box.l - M - bb);
                        box.r = int(box.l - a);
                        M += box.l - box.r;
                    } else {
                        box.l = int(box.l - bb);
                        box.r = int(box.l - a);
                    }
                }
            }
            put(pic, n, box);
            if (edgeRow) M += box.r - box.l;
        } else if (d == 176 && !K) {
            QString n;
            if (S) {
                n = emf("giuntovertIntBasso");
                if (lastSect || Q != V) n = emf("giuntov");
            } else {
                n = E && !Q ? emf("giuntov") : emf("giuntovertIntBasso");
            }
            if (B) n = emf("giuntov");
            const Piece pic(n);
            box.l += M;
            if ((E && !Q) || (S && Q != V)) band(box, 0.27, 0.45, H);
            widthByAspect(box, pic);
            if (Q && (E || S)) mirror(box, X0);
            if (lower && !Q) band(box, 0.055, 0.5, H);
            if (B) {
                lift(box, 0.07, 0.32, H, Ys, Yh);
                if (edgeRow) {
                    box.t = int(box.t + 0.27 * H);
                    box.b = int(box.t + 0.33 * H);
                    const double a = 0.1 * M, bb = 0.003 * M;
                    if (S) {
                        box.l = int(box.l - M - bb);
                        box.r = int(box.l - a);
                        M += box.l - box.r;
                    } else {
                        box.l = int(box.l - bb);
                        box.r = int(box.l - a);
                    }
                }
            }
            put(pic, n, box);
            if (edgeRow) M += box.r - box.l;
        } else if ((d == 149 && !K) || (d == 809 && K)) {
            const QString n = emf("Giuntoh");
            const Piece pic(n);
            if (S) box.l = int(box.l + 0.62 * M), box.r = int(box.l + 0.35 * M);
            else if (E) box.l = int(box.l + 0.59 * M), box.r = int(box.l + 0.33 * M);
            // With the section's top at 0 and a damper 100 high, the joint's bottom lies at -100,
            // on the damper's top.
            box.b = box.t - D;
            heightByAspect(box, pic);
            if ((!Q && K && d == 809) || (Q && !K)) {
                if (V && S) {
                    box.l = int(X0 + 0.04 * M), box.r = int(X0 + 0.36 * M);
                } else {
                    if (S) box.l = int(X0 + 0.105 * M), box.r = int(X0 + 0.43 * M);
                    if (E) box.l = int(X0 + 0.04 * M), box.r = int(X0 + 0.35 * M);
                }
            }
            if (V && S && !Q) box.l = int(box.l - 0.02 * M), box.r = int(box.l + 0.33 * M);
            if (B) {
                // As in lift(), Yh is taken off and then added back, so it moves the near edge
                // while the far one stays.
                box.t = int(box.t - 0.05 * M - Yh);
                box.b = int(box.t - (S ? 0.54 : 0.52) * M + Yh);
                box.t = int(box.t - Ys);
                if (S && !Q) box.l = int(box.l - 0.7 * M), box.r = int(box.l - 0.3 * M);
                if (E && Q) box.l = int(box.l + 0.015 * M), box.r = int(box.l + 0.33 * M);
                if (box.b == box.t) box.t -= 80;
            }
            put(pic, n, box);
        }
    }

    // ---- protection grille ---------------------------------------------
    if (GetValAccessorio(249) == 892) {
        // box is not set back to given here, so a joint worked out above leaves its rectangle as
        // the grille's starting point.
        QString n = emf("grigliap");
        if (S) {
            if (lastSect || Q != V) n = emf("grigliapv");
        } else if (E || (lower && !Q)) {
            n = emf("grigliapv");
        }
        if (B) n = emf("grigliapv");
        const Piece pic(n);
        // Stays false for a section inside its row, apart from the special cases below; such a
        // grille is neither recorded nor drawn.
        bool placed = false;
        box.l += M;
        if ((E && !Q) || (S && Q != V)) {
            band(box, 0.21, 0.55, H);
            placed = true;
        }
        widthByAspect(box, pic);
        if (Q && (E || S)) mirror(box, X0);
        if (lower && !Q && p == 1) {
            placed = true;
            // The width is taken before r changes, and r is then counted from the picture's right
            // edge, so the piece may end up with a different width.
            const int w = box.r - box.l;
            band(box, 0.21, 0.55, H);
            box.r = int(X1 + 0.76 * w);
        }
        if (B) {
            lift(box, 0.025, 0.32, H, Ys, Yh);
            if (edgeRow) {
                placed = true;
                box.t = int(box.t + 0.03 * H);
                box.b = int(box.t + 0.5 * H);
                if (E) {
                    box.r = int(box.l + 0.5 * M);
                } else {
                    box.l = int(box.l - 0.003 * M);
                    box.r = int(box.l - 0.3 * M);
                }
            }
        }
        // Without a painter the grille is left out of both the list and M, even when only
        // measuring.
        if (dc && placed) {
            put(pic, n, box);
            if (!Q && (E || S)) M += box.r - box.l;
        }
    }

    // ---- plug fan's top outlet -----------------------------------------
    if (K && GetValAccessorio(232) == 809) {
        const int v = GetValAccessorio(291);
        QStringList names;
        // Value 2056 asks for both pieces. The damper goes first because the joint is placed after
        // it.
        if (v == 2054 || v == 2056) names << emf("serrVentV");
        if (v == 2055 || v == 2056) names << emf("Giuntoh");
        // Both pieces start from the same rectangle, the one the sections above left in box, so
        // the loop must not carry one piece's l and r over to the next.
        const Box Rk = box;
        int Z = 0;
        int b0 = Rk.t;
        for (const QString &n : names) {
            const Piece pic(n);
            box = Rk;
            if (Q) {
                if (V) {
                    box.l = int(X0 + (S ? 0.04 : 0.105) * M);
                    box.r = int(X0 + (S ? 0.36 : 0.43) * M);
                } else {
                    box.l = int(X0 + (E ? 0.04 : 0.105) * M);
                    box.r = int(X0 + (E ? 0.35 : 0.43) * M);
                }
            } else if (E && !S) {
                box.l = int(box.l + 0.59 * M), box.r = int(box.l + 0.33 * M);
            } else {
                box.l = int(box.l + 0.62 * M), box.r = int(box.l + 0.35 * M);
            }
            box.b = b0;
            heightByAspect(box, pic);
            if (V && S && !Q) box.l = int(box.l - 0.02 * M), box.r = int(box.l + 0.33 * M);
            if (B) {
                if (Q || (!S && (E || p == L4 + 2))) {
                    box.l = int(box.l + 0.015 * M), box.r = int(box.l + 0.33 * M);
                } else {
                    // r comes first because l is measured from it. With M = 1000 and Rk.l = 0, the
                    // earlier move put l at 620; taking 620 off brings r to 0 and l to -350. With
                    // V at a row start both lie 20 further left.
                    box.r = int(box.l - 0.62 * M);
                    box.l = int(box.r - 0.35 * M);
                }
                box.t = int((T0 - Ys) - Z);
                // The width has changed since heightByAspect, so the height is worked out again,
                // here running upwards from t.
                box.b = pic.ok ? box.t - (box.r - box.l) * pic.h / pic.w : box.t;
                if (box.b == box.t) box.t -= 80;
            }
            Z += box.b - box.t;
            put(pic, n, box);
            // Off the upper level the next piece takes this as its bottom: a damper 100 high on a
            // top at 0 puts the joint's bottom at -100.
            b0 = box.t;
        }
    }
    // Pieces standing on top of the fan do not enter M, since they lie over the picture's width;
    // only those beside it do.
    return M;
}
