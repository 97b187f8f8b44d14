// Panels larger than the largest producible panel are split by further
// omega profiles and their wall laid out again; the roof wall of a sheet
// roof is cut where an upper level stands on it, the roof panels under that
// level and under openings of the top wall are marked, and the machinings of
// the top wall carried over to the roof; the door panels of the technical
// compartment are marked.

#include "offer/Offer.h"

#include "core/Options.h"
#include "offer/PanelFields.h"
#include "sections/framework/BaseSect.h"

#include <cmath>

namespace {

double option(const char *key) { return GetOptionValue(QString::fromLatin1(key)); }

// The first wall of a module that is a roof wall; -1 without one.
int roofWall(const infoPannelliSezione &m)
{
    for (int w = 0; w < m.pareti.size(); ++w)
        if (wall::tetto(m.pareti.at(w)))
            return w;
    return -1;
}

// The oversize split of one panel: the profiles it needs, added to its wall.
class PanelSplitter {
public:
    PanelSplitter(COffer &unit, infoPareteSezione &wall, int module, bool renumber)
        : u(unit), W(wall), m(module), renumber(renumber)
    {
        const infoPannelliSezione &M = u.m_moduli.at(module);
        roof = wall::tetto(W);
        // A roof is limited by the sheet, the other walls by the unit's panel limits.
        A = roof ? u.GetMaxAltLamieraTetto() : u.m_maxHPannello;
        A2 = u.m_maxHPannello2;
        B = roof ? u.GetMaxLenLamieraTetto() : u.m_maxLenPannello;
        // A module value of 0 is a valid gap of its own; a value of -1 or less falls back to the
        // unit's.
        Gmod = modulo::giocoSplit(M) > -1 ? modulo::giocoSplit(M) : double(u.m_profilo2);
        Gu = u.m_profilo2;
        mMin = option("PANNMINIMO");
        larghezza = M.larghezza;
    }

    // Adds the profiles that split the panel; false when it fits.
    bool split(const svilPann &p)
    {
        // Without known limits no panel is too large.
        if (!(A > 0) || !(B > 0))
            return false;
        pw = pann::lucex(p);
        ph = pann::lucey(p);
        px = pann::posx(p);
        py = pann::posy(p);
        // A panel larger than A both ways is measured against A2 instead, except on a roof.
        const double a1 = pw > A && ph > A && !roof ? A2 : A;
        // The panel may lie either way round. With A = 1200 and B = 3000, a panel of 2800 x 1100
        // fits turned, while 1100 x 3100 exceeds B.
        const bool fits = (pw <= a1 && ph <= B) || (pw <= B && ph <= a1);
        const bool exceeds = (pw > a1 && ph > a1) || pw > B || ph > B;
        if (fits || !exceeds)
            return false;
        // The pitch starts at the short limit; the layout methods raise it to B where the other
        // side already fits within it.
        double pitch = A;
        const int number = W.numeroParete;
        if (number == 1 || number == 3)
            endWall(pitch);
        else if (number == 2 || number == 4)
            sideWall(pitch);
        else
            topWall(pitch);
        // True makes the caller lay the wall out again.
        return true;
    }

private:
    COffer &u;
    infoPareteSezione &W;
    int m;
    // Chooses between the plain pitch and the layouts that even out a short rest, in endWall and
    // topWall; sideWall does not read it.
    bool renumber;
    bool roof = false;
    // A and B are the short and long panel limits, A2 the limit for panels over A both ways. Gmod
    // is the gap left by a profile in this module and Gu the unit's own; mMin is the smallest rest
    // a layout should leave.
    double A = 0, A2 = 0, B = 0, Gmod = 0, Gu = 0, mMin = 0, larghezza = 0;
    // Size and position of the panel at hand, set by split() before a layout method runs. The
    // methods measure from the panel's corner, and vertical() and horizontal() add the position on
    // the wall.
    double pw = 0, ph = 0, px = 0, py = 0;

    // A negative length stands for the full height of the panel.
    void vertical(double at, double from = 0, double length = -1)
    {
        u.AddOmega(false, px + at, py + from, 0, length < 0 ? ph : length, W, m, roof);
    }
    void horizontal(double v, double from, double length)
    {
        u.AddOmega(true, px + from, py + v, 0, length, W, m, roof);
    }

    void endWall(double p)
    {
        const double G = Gmod;
        // If the height is within the short limit, the columns may be as wide as the long one.
        if (ph <= p)
            p = B;
        // Start of the k-th profile, after k columns and k - 1 gaps: with p = 1000 and G = 40 the
        // second lies at 2040.
        const auto uk = [&](int k) { return k * p + (k - 1) * G; };
        // The plain layout sets a profile as long as more than one pitch is left. A width of 2500
        // with p = 1000 and G = 40 gets profiles at 1000 and 2040 and a last panel of 420, however
        // narrow that may turn out.
        if (!renumber) {
            for (int k = 1; p < pw - (k - 1) * (p + G) && k < 10000; ++k)
                vertical(uk(k));
            return;
        }
        int n = int(std::floor(pw / p));
        bool shortRest = false;
        // A rest below the minimum gives up one full column and shares the space between two equal
        // panels. For pw = 2100, p = 1000, G = 40 and mMin = 200, two columns leave 20, so n drops
        // to 1.
        if (n > 0 && pw - n * (p + G) < mMin) {
            --n;
            shortRest = true;
        }
        for (int k = 1; k <= n; ++k) {
            vertical(uk(k));
            // Columns taller than B are cut by a row, one piece per column so that it ends at the
            // profiles.
            if (ph > B)
                horizontal(B, uk(k) - p, p);
        }
        if (shortRest) {
            // Continuing that example, h = (2100 - 1000 - 80) / 2 = 510 and the profile lies at
            // 1000 + 510 + 40 = 1550, which leaves 1040 to 1550 and 1590 to 2100.
            const double h = (pw - n * p - 2 * G) / 2;
            const double at = (n > 0 ? uk(n) : 0.0) + h + G;
            vertical(at);
            if (ph > B) {
                horizontal(B, at - h, h);
                if (pw - (at + G) < p)
                    horizontal(B, at + G, h);
            }
        } else if (pw <= p && ph > B) {
            // The row moves down when the piece beyond it would be below the minimum: ph = 3100, B
            // = 3000, G = 40 and mMin = 200 put it at 2860, leaving exactly 200.
            horizontal(ph - B - G < mMin ? ph - G - mMin : B, 0, pw);
        }
    }

    void sideWall(double p)
    {
        const double G = Gmod;
        if (ph <= p)
            p = B;
        // Row height for steps 2 to 4, held back from B in the same way to keep the minimum beyond
        // it.
        const double vB = ph - B - G < mMin ? ph - mMin - G : B;
        // 1. Columns.
        int n = 0;
        double un = 0;
        // Sets a column while more than a full pitch stays after it, so step 4 still has a rest to
        // divide. With pw = 3500, p = 1000 and G = 40 the profiles lie at 1000 and 2040 and the
        // rest is 1420.
        for (int k = 1; pw - k * (p + G) > p && k < 10000; ++k) {
            const double at = k * p + (k - 1) * G;
            vertical(at);
            if (ph > B)
                horizontal(B, at - p, p);
            n = k;
            un = at;
        }
        double rest = pw - n * (p + G);
        // 2. Alignment with the profiles of the reference wall.
        bool aligned = false;
        // Tried just for a panel that got no column. The reference is wall 2 or wall 4 by the
        // inspection side, stored at its number minus 1; the reference wall itself is not aligned
        // to anything.
        if (n == 0 && u.FIANCO == 0) {
            const int reference = u.latoispezione == 1 ? 2 : 4;
            const infoPannelliSezione &M = u.m_moduli.at(m);
            const infoPareteSezione *ref =
                W.numeroParete != reference && reference - 1 < M.pareti.size() ? &M.pareti.at(reference - 1) : nullptr;
            if (ref) {
                for (const infoOmega &o : *ref) {
                    const double d = omega::x(o) - px;
                    // Usable are vertical profiles with play, of a type below 2, that lie strictly
                    // inside this panel's width.
                    if (o.orizzontale || omega::senzaGioco(o) || omega::tipoOmega(o) >= 2 || !(d > 0 && d < pw))
                        continue;
                    // The position is taken if it costs no extra panel. For pw = 1800, p = 1000
                    // and G = 40 the plain count is 2: d = 900 gives 0 + 2 + 0 and is taken, d =
                    // 700 leaves 1060 on the right, gives 3 and is refused.
                    if (std::floor(pw / p + 1) != std::floor(d / p) + 2 + std::floor((pw - d - G) / p))
                        continue;
                    vertical(d);
                    if (ph > B) {
                        if (d < p)
                            horizontal(vB, 0, d);
                        else
                            horizontal(vB, d - p, p);
                        horizontal(vB, d + G, pw - d - G);
                    }
                    aligned = true;
                    un = d;
                    rest = pw - d - G;
                    break;
                }
            }
        }
        // 3.
        if (rest <= p || (aligned && ph > B)) {
            // Columns from step 1 leave a rest above the pitch, so this exit serves panels without
            // columns and aligned ones. A panel that is narrow enough but too tall still needs its
            // row across.
            if (ph > B && pw <= A && A < ph)
                horizontal(vB, 0, pw);
            return;
        }
        // 4. One more profile: a full pitch on, or in the middle of the rest.
        if (rest - p - G > mMin) {
            // The rest of 1420 from the example exceeds pitch and gap by 380, above a minimum of
            // 200: the profile goes to 2040 + 1040 = 3080 and the last panel is 380 wide.
            const double at = n == 0 && !aligned ? p : un + p + G;
            vertical(at);
            if (ph > B) {
                horizontal(vB, at - p, p);
                if (pw - (at + G) < p)
                    horizontal(vB, at + G, pw - at - G);
            }
        } else {
            // Otherwise the rest is halved. For pw = 3200 the columns end at 2040 with a rest of
            // 1120, and the profile goes to 2040 + 560 - 20 + 40 = 2620, with 540 on either side.
            const double at = un + rest / 2 - G / 2 + (n > 0 ? G : 0);
            vertical(at);
            if (ph > B) {
                const double h = rest / 2 - G / 2;
                horizontal(vB, at - h, h);
                horizontal(vB, at + G, h);
                if (pw - (at + G) < p)
                    horizontal(vB, at + G, pw - at - G);
            }
        }
    }

    void topWall(double p)
    {
        // Roof sheets meet without a gap.
        const double G = roof ? 0.0 : Gmod;
        if (ph <= p)
            p = B;
        if (pw <= p)
            p = B;
        // Finds the smallest number of profiles, at least one, whose equal pieces stay within the
        // pitch, and returns the piece. Size 5000, gap 40 and pitch 2000: one profile gives 2480,
        // two give 1640, so k = 2 and the profiles lie at 1640 and 3320.
        const auto evenly = [](double size, double gap, double pitch, int &k) {
            k = 1;
            while ((size - k * gap) / (k + 1) > pitch && k < 10000)
                ++k;
            return (size - k * gap) / (k + 1);
        };
        // 1. Rows across a narrow panel.
        if (pw <= p) {
            int k = 0;
            const double s = evenly(ph, G, p, k);
            for (int i = 1; i <= k; ++i)
                horizontal(i * s + (i - 1) * G, 0, pw);
            return;
        }
        // 2. Columns.
        if (!renumber || ph < u.m_maxLenPannello) {
            // Equal columns over the full height, with no rows, both in the plain mode and for
            // panels shorter than the unit's longest.
            int k = 0;
            const double s = evenly(pw, G, p, k);
            for (int i = 1; i <= k; ++i)
                vertical(i * s + (i - 1) * G);
            return;
        }
        // 3. Columns and rows.
        const double L1 = roof ? B : A, L2 = B;
        double c1 = A;
        const double step = roof ? B : A + Gu;
        const double gc = roof ? 0.0 : Gu;
        const double mm = roof ? 30.0 : mMin;
        const double gr = roof ? 0.0 : G;
        const double hg = roof ? 0.0 : std::floor(Gu / 2);
        bool columns = false;
        if (pw > L1 && larghezza > L2) {
            columns = true;
            double at = c1;
            // The first column gives way if too little would follow it: pw = 1300, A = 1200, Gu =
            // 40 and mMin = 200 leave 60, so the profile moves to 1060. c1 follows, as the rows
            // are cut to that width.
            if (pw - c1 - gc < mm) {
                at = pw - mm - gc;
                c1 = at;
            }
            double last = -1;
            // Pulling a profile back for the minimum rest can bring it to or before the last one;
            // the comparison with last then ends the loop.
            while (at < pw && at > last) {
                // These profiles start at 0 and run over the whole width of the module, not just
                // over this panel.
                u.AddOmega(false, px + at, 0, 0, larghezza, W, m, roof);
                last = at;
                at += step;
                if (pw - at - gc < mm && at < pw)
                    at = pw - mm - gc;
                if (pw - at <= gc)
                    break;
            }
        }
        const double q = columns ? (roof ? B : A) : p;
        int n = int(std::floor(ph / q));
        bool middle = false;
        // A short rest after several rows gives up one row, and step 4 may divide the larger rest.
        // For ph = 2500, q = 1200, gr = 40 and mm = 200, two rows leave 20, so one remains.
        if (n > 1 && ph - n * (q + gr) < mm) {
            --n;
            middle = ph > q;
        }
        double vn = 0;
        for (int i = 1; i <= n && i < 10000; ++i) {
            double v = i * q + (i - 1) * gr;
            // A single row that reaches the middle or beyond is centred: ph = 2000 and gr = 40 put
            // it at 980, with 980 on both sides.
            if (n == 1 && q >= ph / 2)
                v = ph / 2 - gr / 2;
            vn = v;
            row(v, columns, c1, gr, gc, mm, hg, q);
        }
        // 4. The middle row of a short rest.
        if (middle && ph - vn > q + Gmod) {
            // In the example with ph = 2500 the row lies at 1200 and 1300 is left, more than 1200
            // + 40, so another goes to 1850. With ph = 2400 the single row was centred at 1180 and
            // the rest of 1220 needs none.
            const double v = vn + (ph - vn) / 2;
            if (!columns) {
                horizontal(v, 0, pw);
                return;
            }
            horizontal(v, 0, c1);
            int k = 1;
            // Pieces of the first column's width, then one piece for what is left over.
            for (; pw - k * (c1 + gr) > c1 && k < 10000; ++k)
                horizontal(v, k * (c1 + gr), c1);
            const double from = k * (c1 + gr);
            if (from < pw)
                horizontal(v, from, pw - from);
        }
    }

    // Draws one row at height v in pieces, column by column, so that it breaks at the vertical
    // profiles. Without columns it is a single piece over the panel.
    void row(double v, bool columns, double c1, double gr, double gc, double mm, double hg, double q)
    {
        if (!columns) {
            horizontal(v, 0, pw);
            return;
        }
        horizontal(v, 0, c1);
        // After the first column the row goes on if the remaining width exceeds the row pitch or
        // the panel is taller than A.
        if (!(q < pw - gr - c1 || A < ph))
            return;
        double at = c1 + gr;
        double w = c1;
        for (int guard = 0; at < pw && guard < 1000; ++guard) {
            // What remains beside one column is narrower than the column itself, so a single piece
            // closes the row.
            if (pw - w - gr < w) {
                horizontal(v, at, pw - w - gr);
                return;
            }
            double piece = w;
            bool whole = true;
            const double rest = pw - at - w;
            // A last column below the minimum is avoided by halving the remaining width; the row
            // ends after that piece.
            if (rest > 0 && rest < mm + gr) {
                if (pw - at <= gc)
                    return;
                piece = (pw - at) / 2 - hg;
                whole = false;
            }
            if (!(piece > 0))
                return;
            horizontal(v, at, piece);
            at += piece + gr;
            if (!whole)
                return;
            // Too little is left after this piece: the position goes back by a column and then to
            // the middle of the space from there, which mirrors a profile pulled back for the
            // minimum rest.
            if (pw - at < mm && at < pw) {
                const double before = at;
                at = at - gc - w;
                at = at + (pw - at) / 2 - hg;
                // If the new position is not beyond the start of the piece just drawn, the row
                // ends; otherwise the loop could draw the same stretch again.
                if (pw - at <= gc || at <= before - piece - gr)
                    return;
            }
            // The last column may be narrower than the others.
            if (pw - at < w && at < pw)
                w = pw - at;
            if (pw - at == mm)
                w = mm;
        }
    }
};

} // namespace

double COffer::GetMaxAltLamieraTetto() const
{
    // Overhang and profile offset are lost on both edges: 1250 with an overhang of 30 and an
    // offset of 20 leaves 1250 - 60 - 40 = 1150. A result of 0 or less counts as no limit in
    // split().
    return option("MAXALTLAMIERA") - 2 * option("SPORGENZATETTO") - 2 * GetProfileOffset();
}

double COffer::GetMaxLenLamieraTetto() const
{
    return option("MAXLENLAMIERA") - 2 * option("SPORGENZATETTO") - 2 * GetProfileOffset();
}

// ============================================================================
// oversize panels
// ============================================================================

void COffer::SplitOversizePanels(bool renumber)
{
    if (m_splitPannelli == 0)
        return;
    for (int m = 0; m < m_moduli.size(); ++m) {
        // The selected module counts from 1 and the selected wall from 0; -1 selects all of them.
        if (m_moduloSelezionato != -1 && m_moduloSelezionato != m + 1)
            continue;
        for (int w = 0; w < m_moduli.at(m).pareti.size(); ++w) {
            if (m_pareteSelezionata != -1 && m_pareteSelezionata != w)
                continue;
            // The active flag is consulted for the first six walls; walls after them, such as
            // added roof walls, are handled without it.
            if (w < 6 && !m_moduli.at(m).pareteAttiva[w])
                continue;
            infoPareteSezione &W = m_moduli[m].pareti[w];
            // Roof flag and number are read before CalcPannelliParete lays the wall out again.
            const bool roof = wall::tetto(W);
            const int number = W.numeroParete;
            // The panels as they are: the profiles added go to the wall's list only.
            const QList<svilPann> panels = W.pannelli;
            PanelSplitter splitter(*this, W, m, renumber);
            bool any = false;
            for (const svilPann &p : panels)
                if (!pann::bEmpty(p) && splitter.split(p))
                    any = true;
            if (!any)
                continue;
            // Called once per wall, after the profiles of all its oversize panels are in. It takes
            // the module from 1 and the wall by its number, not its index.
            CalcPannelliParete(m + 1, number, true);
            // The new roof panels need their openings marked again. The second mode does this
            // without adding profiles, and the sections are not recalculated for a roof.
            if (roof) {
                CalcCoperturaLamiera(true, false);
                continue;
            }
            infoPannelliSezione &M = m_moduli[m];
            // The machinings go from all walls of the module, not just the split one, before every
            // section is calculated again.
            for (infoPareteSezione &each : M.pareti)
                for (svilPann &p : each.pannelli)
                    p.lavorazioni.clear();
            // With FIANCO set, each section is calculated with an inspection side of its own: 0
            // for an upper one, 1 otherwise. The unit's value has to be put back afterwards, so
            // the loop must not be left early.
            const int keep = latoispezione;
            for (CBaseSect *s : std::as_const(M.sezioni)) {
                if (!s)
                    continue;
                if (FIANCO)
                    latoispezione = s->m_bSopra ? 0 : 1;
                s->CalcGeometry(M);
            }
            latoispezione = keep;
            SetPannelliSoloLamiera();
        }
    }
}

// ============================================================================
// the sheet roof
// ============================================================================

void COffer::CalcCoperturaLamiera(bool secondMode, bool thirdMode)
{
    // The modes belong to different stages: with both flags false profiles are added to the roof
    // wall, secondMode marks the panels laid out between them, and thirdMode carries machinings
    // over and ignores secondMode.
    if (Costruzione == 0 || Costruzione == 20 || m_profilo5 == 1 || !IsCoperturaConLamieraB())
        return;
    const double unitOffset = GetProfileOffset();
    if (!thirdMode) {
        for (int m = 0; m < m_moduli.size(); ++m) {
            infoPannelliSezione &M = m_moduli[m];
            const int r = roofWall(M);
            // The top wall is read at index 4, so a module needs at least five walls besides
            // having a roof.
            if (r < 0 || M.pareti.size() < 5)
                continue;
            if (!secondMode) {
                // 1. Cuts at the openings of the top wall.
                const double width = M.larghezza > 0 ? M.larghezza : GetNetBaseAt(99);
                const QList<svilPann> top = M.pareti.at(4).pannelli;
                for (const svilPann &p : top) {
                    // An empty panel of the top wall is an opening.
                    if (!pann::bEmpty(p))
                        continue;
                    const double left = pann::posx(p);
                    const double right = left + pann::lucex(p);
                    // An opening over the full width cuts the roof at both edges, except where an
                    // edge is the end of the module. A narrower one gets a single cut 100 before
                    // its left edge, and just when its right edge lies beyond the largest sheet.
                    if (pann::lucey(p) == width) {
                        if (left > 0)
                            AddOmega(false, left, 0, 0, width, M.pareti[r], m, true);
                        if (right < M.lunghezza)
                            AddOmega(false, right, 0, 0, width, M.pareti[r], m, true);
                    } else if (right > GetMaxAltLamieraTetto()) {
                        AddOmega(false, left - 100, 0, 0, width, M.pareti[r], m, true);
                    }
                }
            } else {
                // 2. The roof panels over the openings of the top wall.
                QList<svilPann> &roofPanels = M.pareti[r].pannelli;
                const QList<svilPann> &top = M.pareti.at(4).pannelli;
                bool anyClosed = false;
                for (const svilPann &t : top) {
                    if (!pann::bEmpty(t)) {
                        anyClosed = true;
                        continue;
                    }
                    // Position and size must be exactly equal, so a roof panel opens when the
                    // profiles have cut it to the opening's own edges.
                    for (svilPann &p : roofPanels)
                        if (!pann::bEmpty(p) && pann::posx(p) == pann::posx(t) && pann::posy(p) == pann::posy(t)
                            && pann::lucex(p) == pann::lucex(t) && pann::lucey(p) == pann::lucey(t))
                            pann::bEmpty(p) = true;
                }
                // A top wall without a closed panel, or without panels at all, leaves the whole
                // roof open; otherwise the sections note the roof wall for production.
                if (anyClosed) {
                    for (CBaseSect *s : std::as_const(M.sezioni))
                        if (s)
                            s->AddProductionNote(m, r);
                } else {
                    for (svilPann &p : roofPanels)
                        pann::bEmpty(p) = true;
                }
            }
        }
        // 3. The zone under the upper level.
        const auto offsetOf = [unitOffset](const infoPannelliSezione &M) {
            return M.offsetProfilo > 0 ? M.offsetProfilo : unitOffset;
        };
        // The start values form an empty range: without an upper module the minimum stays above
        // the maximum and the zone is skipped. A module at 1000 with length 2000 and offset 50
        // gives 1000 to 3100.
        double zoneMin = 9999, zoneMax = 0;
        for (const infoPannelliSezione &M : std::as_const(m_moduli)) {
            if (!M.superiore)
                continue;
            zoneMin = std::min(zoneMin, M.posX);
            zoneMax = std::max(zoneMax, M.posX + M.lunghezza + 2 * offsetOf(M));
        }
        if (zoneMin < zoneMax) {
            // The technical compartments are the last modules of the list and stay out of this
            // step.
            const int compartments = VanoTecnico != 0 ? m_numVaniTecnici : 0;
            for (int m = 0; m < m_moduli.size() - compartments; ++m) {
                infoPannelliSezione &M = m_moduli[m];
                const int r = roofWall(M);
                const double o = offsetOf(M);
                if (r < 0 || M.superiore || (M.inizioRipresa && M.altezza == AltezzaMacchina))
                    continue;
                // Modules that merely touch the zone do not overlap it.
                if (!(M.posX < zoneMax && zoneMin < M.posX + M.lunghezza + 2 * o))
                    continue;
                // The zone in the module's inner coordinates, from behind its profile: for a
                // module at 0 with offset 50, the zone 1000 to 3100 becomes 950 to 3050.
                const double e1 = zoneMin - M.posX - o;
                const double e2 = zoneMax - M.posX - o;
                if (!secondMode) {
                    // An edge on or outside the module's ends needs no cut.
                    for (double e : {e1, e2})
                        if (e > 0 && e < M.lunghezza)
                            AddOmega(false, e, 0, 0, M.larghezza, M.pareti[r], m, true);
                } else {
                    // Only panels wholly inside the zone are opened, which relies on the cuts of
                    // the first mode at both edges.
                    for (svilPann &p : M.pareti[r].pannelli)
                        if (!pann::bEmpty(p) && pann::posx(p) >= e1 && pann::posx(p) + pann::lucex(p) <= e2)
                            pann::bEmpty(p) = true;
                }
            }
        }
        return;
    }
    // 4. The machinings of the top wall carried to the roof.
    for (infoPannelliSezione &M : m_moduli) {
        const int r = roofWall(M);
        if (r < 0 || M.pareti.size() < 5)
            continue;
        QList<svilPann> &roofPanels = M.pareti[r].pannelli;
        for (const svilPann &t : std::as_const(M.pareti.at(4).pannelli)) {
            for (svilPann &p : roofPanels) {
                // Roof panels already marked open take no machinings, so the second mode has to
                // come before the third.
                if (pann::bEmpty(p))
                    continue;
                const double rx = pann::posx(p), ry = pann::posy(p);
                if (!pann::bEmpty(t)) {
                    // Worked on as a copy, since the position is rewritten for the roof panel: a
                    // machining at 200 on a top panel at 1000 lies at 1200, which is 300 on a roof
                    // panel at 900.
                    for (lavPann l : t.lavorazioni) {
                        const double ax = pann::posx(t) + l.d3, ay = pann::posy(t) + l.d4;
                        // The machining must lie completely on the roof panel; one that crosses a
                        // joint is taken over by neither side.
                        if (!(ax >= rx && ay >= ry && ax + l.v6 <= rx + pann::lucex(p)
                              && ay + l.v7 <= ry + pann::lucey(p)))
                            continue;
                        l.d3 = ax - rx;
                        l.d4 = ay - ry;
                        // The check for an equal machining keeps a repeated run from adding it
                        // twice.
                        if (!p.lavorazioni.contains(l))
                            p.lavorazioni.append(l);
                    }
                } else if (pann::posx(t) >= rx && pann::posy(t) >= ry
                           && pann::posx(t) + pann::lucex(t) <= rx + pann::lucex(p)
                           && pann::posy(t) + pann::lucey(t) <= ry + pann::lucey(p)) {
                    // An opening that lies within a closed roof panel becomes a machining with id
                    // 2 of the opening's size, cut to whole millimetres.
                    lavPann cut;
                    cut.id = 2;
                    cut.d3 = pann::posx(t) - rx;
                    cut.d4 = pann::posy(t) - ry;
                    cut.v6 = qint32(pann::lucex(t));
                    cut.v7 = qint32(pann::lucey(t));
                    if (!p.lavorazioni.contains(cut))
                        p.lavorazioni.append(cut);
                }
            }
        }
    }
}

// ============================================================================
// the door panels of the technical compartment
// ============================================================================

void COffer::SetPannelliSoloLamiera()
{
    if (VanoTecnico == 0)
        return;
    const int n = m_numVaniTecnici;
    // Nothing is marked if there are more stored door sizes than compartments or more compartments
    // than modules; the latter would give a negative module index below.
    if (n < m_valoriVano1.size() || n < m_valoriVano2.size() || n > m_moduli.size())
        return;
    for (int i = 0; i < n; ++i) {
        if (!m_bPortePannelli)
            break;
        // The compartments end the module list: with 8 modules and n = 2 they are at indexes 6 and
        // 7.
        infoPannelliSezione &M = m_moduli[m_moduli.size() - n + i];
        const int w = latoattacchi == 1 ? 1 : 3;
        if (w >= M.pareti.size())
            continue;
        const double dw = i < m_valoriVano1.size() ? m_valoriVano1.at(i) : 0.0;
        const double dh = i < m_valoriVano2.size() ? m_valoriVano2.at(i) : 0.0;
        for (svilPann &p : M.pareti[w].pannelli) {
            // The door size may lie either way round, and both sides must be exactly equal.
            const bool size = (pann::lucex(p) == dw && pann::lucey(p) == dh)
                || (pann::lucex(p) == dh && pann::lucey(p) == dw);
            bool marked = false;
            // Panels that already count as doors are passed over, and the loop stops at the first
            // one marked, so a call marks at most one panel per compartment.
            if (size && pann::bDoor(p) == 0) {
                pann::bDoor(p) = 1;
                marked = true;
            }
            // The hinges and handles of a door panel are drawn with the
            // production drawings of the module.
            if (marked)
                break;
        }
    }
}
