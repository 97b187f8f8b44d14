// The panels of the walls of a transport module: each wall is closed by
// sandwich panels that fill the rectangles between its omega profiles. A
// panel keeps its gross size (the clear size between the profiles) and its
// net size (less the panel reductions of the unit's panel row, and the door
// reductions for a door).
//
// Walls are numbered 1 to 6 (front end, right side, rear end, left side,
// top, bottom); further walls (the roof wall of a sheet roof) follow.

#include "offer/Offer.h"

#include "offer/PanelFields.h"
#include "sections/framework/BaseSect.h"

#include <cmath>

namespace {

// Two positions meet when they differ by less than 2 mm.
bool meets(double a, double b) { return std::fabs(a - b) < 2.0; }

// Profiles of zero length or marked to be skipped neither make panels nor serve as neighbours in
// the searches below.
bool usable(const infoOmega &o) { return o.lunghezza != 0 && !omega::salta(o); }

// Profiles refer to their panels by position in this list, with -1 for none, so a stored index
// must pass here before it is used.
bool validPanel(const infoPareteSezione &wall, int index) { return index >= 0 && index < wall.pannelli.size(); }

} // namespace

// ============================================================================
// wall sizes and profiles
// ============================================================================

double COffer::GetDimParete(int module, int wallNumber, bool horizontal)
{
    // Modules count from 1 in this function, but from 0 in AddOmega and CalcSviluppoPannelli. A
    // module outside the list has size 0.
    const int m = module - 1;
    if (m < 0 || m >= m_moduli.size())
        return 0;
    const infoPannelliSezione &M = m_moduli.at(m);
    // A module offset above -1 replaces the general one, so an offset of 0 counts as set.
    const double off = M.offsetProfilo > -1.0 ? M.offsetProfilo : GetProfileOffset();
    const double t = m_spessorePannello;
    const bool type1 = m_profilo5 == 1;
    double length = M.lunghezza;
    // In a stacked unit, a module with `pezzo` 1 and no length of its own
    // takes the length of the module before it.
    if (!type1 && Verticale && M.pezzo == 1 && length == 0 && m > 0)
        length = m_moduli.at(m - 1).lunghezza;
    switch (wallNumber) {
    // The ends span the module width. Their height loses the profile offset twice, at the top and
    // at the bottom: with an altezza of 2500 and an offset of 20 it is 2460.
    case 1:
    case 3:
        return horizontal ? M.larghezza : M.altezza - 2 * off;
    case 2:
    case 4:
        if (horizontal)
            return length;
        if (type1)
            return m_tipoCostruzione == 0 ? GetOuterAltezzaAt(99) - 2 * t : M.altezza - 2 * off - t;
        return M.altezza - 2 * off;
    case 5:
    case 6:
        // The top and bottom lie flat, so their second size runs across the module and comes from
        // its width, not from its height.
        if (horizontal)
            return length;
        if (type1)
            return GetOuterBaseAt(99) - 2 * t - 2 * off;
        return M.larghezza;
    default:
        break;
    }
    // Walls beyond the sixth are not derived from the module; they return the sizes stored in
    // their own record, or 0 when there is no such wall.
    const int index = wallNumber - 1;
    if (index < 0 || index >= M.pareti.size())
        return 0;
    const infoPareteSezione &W = M.pareti.at(index);
    return horizontal ? wall::larghezza(W) : wall::altezza(W);
}

// Here `module` counts from 0. Besides adding the profile, the call refreshes the stored sizes and
// module number of walls 1 to 6.
void COffer::AddOmega(bool horizontal, double x, double y, double z, double length, infoPareteSezione &W, int module,
                      bool noGap)
{
    // Written as a negation so that a length that is not a number is turned away along with zero
    // and negative ones.
    if (!(length > 0))
        return;
    infoOmega o;
    omega::x(o) = x;
    omega::y(o) = y;
    o.valore3 = z;
    o.lunghezza = length;
    o.orizzontale = horizontal;
    omega::senzaGioco(o) = noGap;
    // The id packs module, wall and position: the fourth profile of wall 2 in module 0 gets (0 *
    // 10 + 2) * 100 + 1 + 3 = 204.
    omega::idProfilo(o) = qint16((module * 10 + W.numeroParete) * 100 + 1 + W.size());
    const double off = GetProfileOffset();
    if (W.numeroParete > 4 && !horizontal && m_profilo5 == 1 && length == GetOuterBaseAt(99))
        o.lunghezza = GetNetBaseAt(99);
    // GetDimParete takes the offsets off, so they are added back here to store the size over the
    // profiles. It counts modules from 1, hence module + 1. Further walls must keep their own
    // sizes, because GetDimParete reads those back.
    if (W.numeroParete >= 1 && W.numeroParete <= 6) {
        wall::larghezza(W) = GetBaseAt(99) + 2 * off;
        wall::altezza(W) = GetDimParete(module + 1, W.numeroParete, false) + 2 * off;
        wall::modulo(W) = module + 1;
    }
    FindOrAddOmega(W, o);
}

// ============================================================================
// layout of a wall
// ============================================================================

void COffer::CalcPannelliParete(int module, int wallNumber, bool renumber)
{
    // AddPannello reads the materials and the insulation from these members. They are set for one
    // module at a time below and must be put back at the end, or the last module's values would
    // stay in the offer.
    const qint16 keepInner = MatInterno;
    const qint16 keepOuter = MatEsterno;
    const qint16 keepInsulation = m_isolante0;
    // Module -1 means all modules; any other value is a single module counted from 1, and one out
    // of range is passed over in the loop.
    const int first = module == -1 ? 1 : module;
    const int last = module == -1 ? int(m_moduli.size()) : module;
    for (int n = first; n <= last; ++n) {
        if (n < 1 || n > m_moduli.size())
            continue;
        infoPannelliSezione &M = m_moduli[n - 1];
        // A module value of -1 means it has none of its own. The fallback is the saved value, not
        // the member, which may still hold the choice of the previous module.
        MatInterno = M.materialeA > -1 ? qint16(M.materialeA) : keepInner;
        MatEsterno = M.materialeB > -1 ? qint16(M.materialeB) : keepOuter;
        m_isolante0 = M.materialeC > -1 ? qint16(M.materialeC) : keepInsulation;
        // `number` is the wall that is laid out and `sizeOf` the wall whose sizes it takes, since
        // opposite walls are equal: 4 is measured as 2, 6 as 5 and 3 as 1.
        const auto layout = [&](int number, int sizeOf) {
            if (number - 1 >= M.pareti.size())
                return;
            // Only the six standard walls have an active flag. A wallNumber of -1 selects just
            // those six, so a further wall is laid out only when asked for by its number.
            const bool active = number > 6 || M.pareteAttiva[number - 1];
            const bool selected = wallNumber == -1 ? number <= 6 : wallNumber == number;
            if (!active || !selected)
                return;
            const double W = GetDimParete(n, sizeOf, true);
            const double H = GetDimParete(n, sizeOf, false);
            // The wall record may move while the sizes are read: take it afterwards.
            CalcSviluppoPannelli(W, H, m_moduli[n - 1].pareti[number - 1], n - 1, renumber,
                                 m_moduli.at(n - 1).spessoreForzato, QString());
        };
        layout(2, 2);
        layout(4, 2);
        layout(5, 5);
        layout(6, 5);
        if (wallNumber > 6)
            layout(wallNumber, wallNumber);
        layout(1, 1);
        layout(3, 1);
    }
    MatInterno = keepInner;
    MatEsterno = keepOuter;
    m_isolante0 = keepInsulation;
}

// Each usable profile makes the panels on its two sides, up to the nearest profile or the wall
// edge. A side is left out when profiles of the other direction divide it or when the neighbour
// has already made the panel. With `renumber` the panels and their links to the profiles are built
// anew; without it panels are written back to the indices the profiles hold.
void COffer::CalcSviluppoPannelli(double W, double H, infoPareteSezione &wall, int module, bool renumber,
                                  double code, const QString &text)
{
    const infoPannelliSezione *M = module >= 0 && module < m_moduli.size() ? &m_moduli.at(module) : nullptr;
    // `t` is the width a profile takes up: a panel after a profile starts at the profile position
    // plus `t`. Only a positive module offset replaces the general value here.
    const double t = M && M->offsetProfilo > 0 ? M->offsetProfilo : double(m_profilo2);
    const double panel = m_spessorePannello;
    const double off = GetProfileOffset();

    // 1.
    if (renumber)
        wall.pannelli.clear();
    for (infoOmega &o : wall) {
        if (renumber)
            omega::pannelloA(o) = omega::pannelloB(o) = -1;
        // The counter is needed afresh in each run, because step 5.2 takes a count above zero to
        // mean that a panel was already made against the profile.
        omega::contatore(o) = 0;
    }
    // 2. A wall without profiles is one panel; laid out again it keeps its place.
    if (wall.isEmpty()) {
        AddPannello(W, H, wall, -1, 0, 0, 0, wall.pannelli.isEmpty() ? -1 : 0, code, text);
        return;
    }

    double lastW = 0, lastH = 0;
    bool computed = false;
    // Adds a panel and reports its index (-1 when none was made).
    const auto add = [&](double w, double h, int creator, double x, double y, int index) {
        // The sizes are noted before the attempt, so they are kept for a refused panel too; step 6
        // subtracts them.
        lastW = w;
        lastH = h;
        computed = true;
        // A stored index that no longer exists is treated as none. The panel is then appended, and
        // its index is the last of the list.
        if (!validPanel(wall, index))
            index = -1;
        if (!AddPannello(w, h, wall, creator, x, y, 0, index, code, text))
            return -1;
        return index == -1 ? int(wall.pannelli.size()) - 1 : index;
    };
    // The profile-type-1 rule: a full-height panel of a top or bottom wall
    // reaches over the panel thicknesses and the profile offsets.
    const auto tall = [&](double h) {
        // The equality is exact, so only a profile as long as the full wall height qualifies. With
        // a height of 2440, panels of 50 and an offset of 20, the result is 2440 + 100 + 40 =
        // 2580.
        return m_profilo5 == 1 && wall.numeroParete > 4 && h == H ? h + 2 * panel + 2 * off : h;
    };
    const auto overlapsHeight = [&](int index, double y0, double y1) {
        if (!validPanel(wall, index))
            return false;
        const svilPann &p = wall.pannelli.at(index);
        // Panels that only touch an end of the range do not overlap it, so panels stacked one
        // above the other stay separate.
        return !(pann::posy(p) + pann::lucey(p) <= y0 || pann::posy(p) >= y1);
    };

    const int n = int(wall.size());
    for (int i = 0; i < n; ++i) {
        if (!usable(wall.at(i)))
            continue;
        // This is a copy taken before any panel of this pass is added. Links and counters that
        // change meanwhile must be read and written through `wall`.
        const infoOmega P = wall.at(i);
        const double px = omega::x(P), py = omega::y(P), l = P.lunghezza;
        const double g = omega::senzaGioco(P) ? 0.0 : t;
        const int idxA = renumber ? -1 : omega::pannelloA(P);
        const int idxB = renumber ? -1 : omega::pannelloB(P);
        if (!P.orizzontale) {
            // 4.1 Horizontal profiles that end on P from the left and that start on its right.
            int endLeft = 0, startRight = 0;
            for (int j = 0; j < n; ++j) {
                const infoOmega &h = wall.at(j);
                if (j == i || !h.orizzontale || omega::salta(h) || omega::y(h) < py || omega::y(h) > py + l)
                    continue;
                if (meets(omega::x(h) + h.lunghezza, px))
                    ++endLeft;
                if (meets(omega::x(h), px + g))
                    ++startRight;
            }
            // With horizontal profiles meeting P on both sides, the panels there are bounded by
            // those profiles and are left to step 5. If only one side is divided, P still makes
            // the panel on the other.
            if (endLeft > 0 && startRight > 0)
                continue;
            const double top = py + l;
            const auto holds = [&](const infoOmega &v) {
                // A neighbour must be at least as long as P and reach its top end. For P from 0 to
                // 2000, a profile from 0 to 1000 is passed over and the search goes on to one
                // further away.
                return v.lunghezza >= l && top > omega::y(v) && top <= omega::y(v) + v.lunghezza;
            };
            // 4.2 Left panel.
            if (endLeft == 0) {
                int q = -1;
                for (int j = 0; j < n; ++j) {
                    const infoOmega &v = wall.at(j);
                    if (j == i || v.orizzontale || !usable(v) || !(omega::x(v) < px) || !holds(v))
                        continue;
                    if (q < 0 || omega::x(v) > omega::x(wall.at(q)))
                        q = j;
                }
                // When the neighbour already has a panel on this side at the same height, the
                // space is closed, and a second panel would lie on top of it.
                if (!(q >= 0 && overlapsHeight(omega::pannelloB(wall.at(q)), py, top))) {
                    double x = 0, w = px;
                    if (q >= 0) {
                        const infoOmega &Q = wall.at(q);
                        // The space starts behind Q: with t = 40, Q at 1000 and P at 2000, the
                        // panel starts at 1040 and is 960 wide. If Q has no gap it starts at 1000
                        // and is 1000 wide. Without a Q it starts at the wall edge, 0.
                        x = omega::senzaGioco(Q) ? omega::x(Q) : omega::x(Q) + t;
                        w = px - x;
                        ++omega::contatore(wall[q]);
                    }
                    const int made = add(w, tall(l), i, x, py, idxA);
                    if (renumber && made >= 0) {
                        // The panel is linked to both profiles beside it. The neighbour's own pass
                        // finds it through this link and does not make it again.
                        omega::pannelloA(wall[i]) = made;
                        if (q >= 0)
                            omega::pannelloB(wall[q]) = made;
                    }
                }
            }
            // 4.3 Right panel.
            if (startRight == 0) {
                int r = -1;
                for (int j = 0; j < n; ++j) {
                    const infoOmega &v = wall.at(j);
                    if (j == i || v.orizzontale || !usable(v) || !(omega::x(v) > px) || !holds(v))
                        continue;
                    if (r < 0 || omega::x(v) < omega::x(wall.at(r)))
                        r = j;
                }
                if (!(r >= 0 && overlapsHeight(omega::pannelloA(wall.at(r)), py, top))) {
                    double x = px + t;
                    // With t = 40, P at 1000 and a wall 3000 wide without a further profile, the
                    // panel starts at 1040 and is 1960 wide. A profile without gap gives the 40
                    // back: start 1000, width 2000.
                    double w = (r >= 0 ? omega::x(wall.at(r)) : W) - px - t;
                    if (omega::senzaGioco(P)) {
                        x = px;
                        w += t;
                    }
                    if (r >= 0)
                        ++omega::contatore(wall[r]);
                    const int made = add(w, tall(l), i, x, py, idxB);
                    if (renumber && made >= 0) {
                        omega::pannelloB(wall[i]) = made;
                        if (r >= 0)
                            omega::pannelloA(wall[r]) = made;
                    }
                }
            }
            continue;
        }
        // 5.1 Vertical profiles that end on P from below and that start above it.
        int endBelow = 0, startAbove = 0;
        for (int j = 0; j < n; ++j) {
            const infoOmega &v = wall.at(j);
            if (j == i || v.orizzontale || omega::salta(v) || omega::x(v) < px || omega::x(v) > px + l)
                continue;
            if (meets(omega::y(v) + v.lunghezza, py))
                ++endBelow;
            if (meets(omega::y(v), py + g))
                ++startAbove;
        }
        // The same rule as for vertical profiles: with verticals meeting P both below and above,
        // step 4 makes the panels between them.
        if (endBelow > 0 && startAbove > 0)
            continue;
        const auto overlapsX = [&](const infoOmega &h) {
            // Profiles whose ends merely touch do not overlap, so a profile in the next column is
            // not taken as a neighbour.
            return omega::x(h) < px + l && px < omega::x(h) + h.lunghezza;
        };
        // 5.2 Lower panel.
        if (endBelow == 0 && omega::contatore(wall.at(i)) == 0) {
            int b = -1;
            for (int j = 0; j < n; ++j) {
                const infoOmega &h = wall.at(j);
                if (j == i || !h.orizzontale || !usable(h) || !(omega::y(h) < py) || !overlapsX(h))
                    continue;
                if (b < 0 || omega::y(h) > omega::y(wall.at(b)))
                    b = j;
            }
            bool exists = false;
            if (b >= 0) {
                const int k = omega::pannelloB(wall.at(b));
                if (validPanel(wall, k)) {
                    const svilPann &p = wall.pannelli.at(k);
                    exists = pann::posx(p) < px && px < pann::posx(p) + pann::lucex(p);
                }
            }
            if (!exists) {
                double y = 0, h = py;
                if (b >= 0) {
                    const infoOmega &B = wall.at(b);
                    y = omega::y(B) + t;
                    h = py - y;
                    if (omega::senzaGioco(B)) {
                        y = omega::y(B);
                        h += t;
                    }
                }
                const int made = add(l, h, i, px, y, idxA);
                if (renumber && made >= 0) {
                    omega::pannelloA(wall[i]) = made;
                    if (b >= 0)
                        omega::pannelloB(wall[b]) = made;
                }
            }
        }
        // 5.3 Upper panel.
        if (startAbove == 0) {
            int u = -1;
            for (int j = 0; j < n; ++j) {
                const infoOmega &h = wall.at(j);
                if (j == i || !h.orizzontale || !usable(h) || !(omega::y(h) > py) || !overlapsX(h))
                    continue;
                if (u < 0 || omega::y(h) < omega::y(wall.at(u)))
                    u = j;
            }
            bool exists = false;
            if (u >= 0) {
                const int k = omega::pannelloA(wall.at(u));
                if (validPanel(wall, k)) {
                    const svilPann &p = wall.pannelli.at(k);
                    // A place marked as not closed does not count as an existing panel, so the
                    // upper panel is computed for it all the same.
                    exists = !pann::bEmpty(p) && px <= pann::posx(p) + pann::lucex(p);
                }
            }
            if (!exists) {
                double y = py + t;
                if (py == 0)
                    y = py;
                else if (omega::senzaGioco(P))
                    y = py;
                // With t = 40, P at 1000 and a wall 2400 high without a profile above, the panel
                // starts at 1040 and is 1360 high.
                double h = (u >= 0 ? omega::y(wall.at(u)) : H) - py - t;
                if (omega::senzaGioco(P))
                    h += t;
                // This count keeps the upper profile, when its turn comes later, from making the
                // same panel again as its lower one in step 5.2.
                if (u >= 0)
                    ++omega::contatore(wall[u]);
                const int made = add(l, h, i, px, y, idxB);
                if (renumber && made >= 0) {
                    omega::pannelloB(wall[i]) = made;
                    if (u >= 0)
                        omega::pannelloA(wall[u]) = made;
                }
            }
        }
    }
    // 6. A wall left without a panel gets the rest of it.
    if (wall.pannelli.isEmpty())
        AddPannello(computed ? W - lastW : W, computed ? H - lastH : H, wall, -1, 0, 0, 0, -1, code, text);
}

// Builds the record from the gross sizes and the offer's current materials, then appends it or
// puts it in the place of `index`. It returns false, leaving the wall untouched, when the size is
// too small.
bool COffer::AddPannello(double w, double h, infoPareteSezione &wall, int creator, double x, double y, double extra,
                         int index, double code, const QString &text)
{
    // 1.
    const double netW = w - m_panelValues[2];
    const double netH = h - m_panelValues[3];
    // A net size of exactly 0 is still accepted. With a width reduction of 10, a gross width of 9
    // is refused and one of 10 gives a panel with no area.
    if (netW < 0 || netH < 0)
        return false;
    // 2.
    svilPann p;
    pann::x(p) = netW;
    pann::y(p) = netH;
    // Sizes are in millimetres: 1000 by 2500 gives 2.5 m2.
    pann::area(p) = netW * netH / 1000000.0;
    pann::posx(p) = x;
    pann::posy(p) = y;
    // `extra` widens only the gross size; the net width and the area do not include it.
    pann::lucex(p) = w + extra;
    pann::lucey(p) = h;
    // A negative code means that none is forced, and the offer's general panel code is used.
    pann::spessore(p) = code >= 0 ? code : double(SpessorePannelli);
    pann::matInterno(p) = MatInterno;
    pann::matEsterno(p) = MatEsterno;
    pann::isolamento(p) = m_isolante0;
    pann::codiceIsolante(p) = Isolante;
    pann::fattoreIsolante(p) = m_isolante7;
    // Outer material 2, inner material 1, panel code 50 and insulation 3 give "2-1-50-3". The
    // conversion to an integer drops decimals of the panel code.
    pann::codice(p) = !text.isEmpty() ? text
                                      : QStringLiteral("%1-%2-%3-%4")
                                            .arg(pann::matEsterno(p))
                                            .arg(pann::matInterno(p))
                                            .arg(qint64(pann::spessore(p)))
                                            .arg(pann::isolamento(p));
    // 3.
    if (index < 0 || index >= wall.pannelli.size()) {
        wall.pannelli.append(p);
    } else {
        // Only the mark of an open place is carried over from the old panel. Everything else, the
        // door kind included, is replaced by the new record.
        pann::bEmpty(p) = pann::bEmpty(wall.pannelli.at(index));
        wall.pannelli[index] = p;
    }
    // 4.
    if (creator >= 0 && creator < wall.size())
        ++omega::contatore(wall[creator]);
    return true;
}

// ============================================================================
// panel reductions
// ============================================================================

void COffer::ApplyPanelReductions(svilPann &p, bool fromGross) const
{
    // Starting from the gross size makes the result repeatable. Otherwise the door reductions come
    // off the current net size, and a second call takes them off again.
    if (fromGross) {
        pann::x(p) = pann::lucex(p) - m_panelValues[2];
        pann::y(p) = pann::lucey(p) - m_panelValues[3];
    }
    // Door reductions add to the panel reductions: a gross width of 1000, a panel reduction of 10
    // and a door reduction of 30 leave 960.
    if (pann::bDoor(p) == 2) {
        pann::x(p) -= m_panelValues[4];
        pann::y(p) -= m_panelValues[5];
    } else if (pann::bDoor(p) != 0) {
        pann::x(p) -= m_panelValues[0];
        pann::y(p) -= m_panelValues[1];
    }
}

// Works on net sizes that already carry the panel reductions, so it belongs after a layout and
// once per layout. Panels that are not doors pass through unchanged.
void COffer::ApplyDoorReductions()
{
    for (int m = 0; m < m_moduli.size(); ++m) {
        // The selected module counts from 1 and the selected wall below from 0; for both, -1 means
        // no restriction.
        if (m_moduloSelezionato != -1 && m_moduloSelezionato != m + 1)
            continue;
        QList<infoPareteSezione> &walls = m_moduli[m].pareti;
        for (int w = 0; w < walls.size(); ++w) {
            if (m_pareteSelezionata != -1 && m_pareteSelezionata != w)
                continue;
            for (svilPann &p : walls[w].pannelli)
                if (!pann::bEmpty(p))
                    ApplyPanelReductions(p, false);
        }
    }
}
