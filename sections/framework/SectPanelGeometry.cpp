// A section's geometry on the walls of its transport module: the end-wall
// panel its opening takes, the wall panels its inspection doors take, the
// outline and bend lines of its inner component and its drip trays, the
// last two as CAD records of the module.
//
// x runs along the module in the air direction, y across it (plan view,
// face 4) or upwards (side view, face 1). Lengths are millimetres.

#include "sections/framework/BaseSect.h"

#include "offer/PanelFields.h"
#include "sections/framework/SectAccessoriesUnit.h"
#include "sections/framework/SectDampersUnit.h"
#include "sections/framework/SectPanelUnit.h"

#include <cmath>

namespace {

// The unit values the geometry reads, with the plain answers of a unit that
// does not give them.
struct Geo {
    // Stays null for a section without a unit; callers must test it before they use the offsets
    // below, which then stay 0.
    qv::UnitAccess *unit = nullptr;
    qv::UnitExtras *ex = nullptr;
    qv::PanelUnitAccess *pan = nullptr;
    qv::DamperUnitAccess *dmp = nullptr;
    double P = 0;   // profile offset
    double E = 0;   // profile extra height
    double t = 0;   // panel thickness

    // Each call advances the unit's counter, so take a number once per drawing group and reuse it.
    // Without panel access every group is 0.
    int nextGroup() { return pan ? pan->NextCadGroup() : 0; }
    bool wet(const CBaseSect *s) const { return pan && s && pan->IsWetSection(s); }
};

// Collects the unit's optional interfaces and its fixed measures once per call. Without a unit it
// returns early with every pointer null and every measure 0, and the geometry methods return on
// that. The interfaces may be null even when the unit exists, which is why later reads of them
// carry a fallback.
Geo geoOf(CBaseSect &s)
{
    Geo g;
    g.unit = s.Unit();
    if (!g.unit)
        return g;
    g.ex = qv::unitExtrasOf(&s);
    g.pan = qv::panelAccess(g.unit);
    g.dmp = qv::damperAccess(g.unit);
    g.P = g.unit->GetProfileOffset();
    g.E = g.ex ? g.ex->GetProfileExtraHeight() : 0.0;
    // The unit gives twice the thickness; the half is cut to whole millimetres, so 51 gives 25 and
    // not 25.5.
    g.t = std::trunc(g.unit->GetPanelThickness2x(-1) / 2.0);
    return g;
}

// Fills the fields common to the CAD records here. As used below, kind 1 is a line, 2 a box given
// by two opposite corners, 3 the drain given by its centre and a point on its rim, and 7 a
// dimension. Callers set valoreA or valoreB themselves where they need them.
infoOggettiCad record(int face, int kind, double x1, double y1, double x2, double y2, int group, int position,
                      const QString &layer = QStringLiteral("int"))
{
    infoOggettiCad o;
    o.vista = qint16(face);
    o.tipo = kind;
    o.x1 = x1;
    o.y1 = y1;
    o.x2 = x2;
    o.y2 = y2;
    o.layer = layer;
    o.identificativo = group;
    o.posSezione = qint16(position);
    return o;
}

} // namespace

// ============================================================================
// doors and openings on the walls
// ============================================================================

void CBaseSect::CalcGeometry(infoPannelliSezione &M)
{
    // 1.
    if (!IsCalcolata())
        return;
    Geo g = geoOf(*this);
    if (!g.unit)
        return;
    // 2. The end-wall panel the section's opening takes.
    if (g.unit->GetTipoCostruzione() > 0 && m_bAperturaTestata) {
        // Finds the first and last positions on this section's own level, since only those two
        // touch an end wall. Positions count from 1, so 0 means not found yet.
        int first = 0, last = 0;
        for (int p = 1; p <= g.unit->GetNumSezioni(); ++p) {
            CBaseSect *s = g.unit->GetSezione(p);
            if (!s || (s->m_bSopra != 0) != (m_bSopra != 0))
                continue;
            if (first == 0)
                first = p;
            last = p;
        }
        if (m_nPosizione == first || m_nPosizione == last) {
            const double A = g.unit->GetNetAltezzaAt(m_nPosizione);
            double B = g.unit->GetNetBaseAt(m_nPosizione);
            // With a damper on the flank the opening takes half of what is left of the outer base:
            // 1300 with P 30 and E 40 gives (1300 - 60 - 40) / 2 = 600.
            if (g.dmp && g.dmp->IsFianco())
                B = (g.dmp->GetTotalOuterBase() - 2 * g.P - g.E) * 0.5;
            // A section alone on its level is both first and last; the test for last wins, so its
            // opening goes to face 2.
            const int face = m_nPosizione == last ? 2 : 0;
            if (infoPareteSezione *W = M.Parete(face)) {
                for (svilPann &p : W->pannelli) {
                    const double w = pann::lucex(p), h = pann::lucey(p);
                    // The size must match exactly, in either orientation. Panels with machining or
                    // already empty are passed over, and the loop does not stop at the first
                    // match, so each panel of that size on the wall is emptied.
                    if (!pann::bEmpty(p) && p.lavorazioni.isEmpty() && ((w == A && h == B) || (w == B && h == A)))
                        pann::bEmpty(p) = true;
                }
            }
        }
    }
    // 3.
    if (!IsIspezione(1) && !HasSpecialDoor(0))
        return;
    // 4.
    double r0 = 0, r1 = 0;
    const bool R = GetDoorRange(r0, r1, M);
    const double L = GetLunghezza();
    // 5.
    int face = g.unit->GetInspectionSide() == 1 ? 1 : 3;
    GetTipoBasamento(face);
    const bool doorSwitch = g.pan ? g.pan->GetDoorPanelSwitch() : true;
    // 6. Two passes at most: the second on the other side wall.
    for (int pass = 0; pass < 2; ++pass) {
        if (infoPareteSezione *W = M.Parete(face)) {
            for (svilPann &p : W->pannelli) {
                const double x = pann::posx(p), w = pann::lucex(p), h = pann::lucey(p);
                if (!((w == m_dLargPorta && h == m_dAltPorta) || (w == m_dAltPorta && h == m_dLargPorta)))
                    continue;
                // Without a door range the position is not tested here and the size alone decides,
                // unless the door was moved on the layout.
                bool inRange = true;
                if (R) {
                    CBaseSect *before = g.unit->FindSezioneBefore(m_nPosizione, 1);
                    // A damper of the section before widens the range at its start by this amount;
                    // a missing section or a value that is not positive adds nothing.
                    double D = before ? before->GetDamperArea() : 0.0;
                    if (!(D > 0))
                        D = 0;
                    // The panel may run past the section's end by the profile extra height. With
                    // the section at 1000, L 600, E 40 and a 600 wide panel, x may go up to 1040,
                    // since 1040 + 600 - 40 = 1600.
                    inRange = x >= m_dPosX - D && m_dPosX + L >= x + w - g.E;
                    // A real range replaces the test above instead of narrowing it, and allows no
                    // overrun. Equal limits mean that no range was given.
                    if (r0 != r1)
                        inRange = x >= r0 && x + w <= r1;
                }
                // A door whose profile was moved on the layout stands where
                // the move put it, even past the section's own length.
                if (!m_bPortaAuto && m_nInizioPorta >= 0)
                    inRange = std::fabs(x - m_nInizioPorta) < 0.5;
                // A door already marked in range ends the search on this wall: no second panel is
                // marked and OnDoorRecord is not called. The break leaves the panel loop only, so
                // a double door still gets its pass on the other wall.
                if (doorSwitch && pann::bDoor(p) != 0 && inRange && R && g.unit->GetTipoCostruzione() == 0)
                    break;
                if (pann::bDoor(p) != 0) {
                    // A marked door that did not end the search is reported again when in range,
                    // and the search goes on for an unmarked panel.
                    if (inRange)
                        OnDoorRecord(p, face);
                    continue;
                }
                if (!inRange)
                    continue;
                // Both values are nonzero because nonzero is what the tests above read as an
                // existing door. The mark therefore affects the sections computed later on the
                // same walls.
                pann::bDoor(p) = m_bPortaAsportabile ? 2 : 1;
                pann::doorType(p) = qint16(m_nTipoPorta);
                if (m_nTipo == 21)
                    pann::inc(p) = qint16(GetDoorSide(1));
                pann::nManiglie(p) = qint16(m_nManiglie);
                // Comes after the test for type 21, so a wet section's value replaces the one set
                // there.
                if (g.wet(this))
                    pann::inc(p) = qint16(GetDoorSide(2));
                pann::oblo(p) = HasDoorOptionA(0) ? 1 : 0;
                pann::micro(p) = HasDoorOptionB(0) ? 1 : 0;
                // Called once the door fields are complete, so that the hook sees the finished
                // panel. The break after it limits a section to one new door per wall.
                OnDoorRecord(p, face);
                break;
            }
        }
        if (!HasDoubleDoor(0))
            break;
        face = face == 1 ? 3 : 1;
    }
}

// ============================================================================
// the outline and bend lines of the inner component
// ============================================================================

void CBaseSect::CalcPieghe(infoPannelliSezione &M, double a, double b, int)
{
    // 1.
    if (b <= 0)
        return;
    Geo g = geoOf(*this);
    if (!g.unit)
        return;
    const int pos = m_nPosizione;
    // 2.
    const int g1 = g.nextGroup();
    const double t = g.t;
    // At least one component is assumed, so the divisor n + 1 used below is 2 or more.
    const int n = std::max(1, GetNumComponents());
    const double A1 = GetAlt1();
    const double oy = GetOffsetY() + t;
    const double m = GetPieceMargin();
    CArrayCad &cad = M.oggettiCad;
    // 3. Side view: the component and its margins.
    for (const auto &[y1, y2] : {std::pair{oy, oy + A1}, std::pair{oy - m, oy}, std::pair{oy + A1, oy + A1 + m}})
        cad.AddOggetto(record(1, 2, a, y1, b, y2, g1, pos));
    // 4. Division lines.
    for (int k = 1; k <= n; ++k) {
        // The n lines split the length into n + 1 parts, shifted by 10. With a = 0, b = 300 and n
        // = 2 they stand at 110 and 210.
        const double x = a + 10 + k * b / (n + 1);
        cad.AddOggetto(record(1, 1, x, oy, x, oy + A1, g1, pos));
    }
    // 5. End bend lines, unless the following wet section has no profile of its own.
    CBaseSect *next = g.unit->GetSezione(pos + 1);
    // Type 3 and a following wet section without a profile suppress the end bend lines in both
    // views, unless ForceBendExtras overrides that. The last section has no next one and keeps its
    // lines.
    const bool skip = !ForceBendExtras() && (m_nTipo == 3 || (next && g.wet(next) && next->GetOmega(1) == 0));
    const double x = a + (IsOutdoorExecution() ? 0.0 : b);
    if (!skip) {
        m_aPieghe.clear();
        // Only the stored bend list has this limit; a line at 50 or less is still drawn.
        if (x > 50)
            m_aPieghe.append(x);
        // The two lines fill the gaps below and above the component, from the inner panel face at
        // t to its bottom and from its top to the inner height.
        cad.AddOggetto(record(1, 1, x, t, x, oy, g1, pos));
        cad.AddOggetto(record(1, 1, x, oy + A1, x, g.unit->GetAltezzaAt(pos) + t, g1, pos));
    }
    // 6. Plan view.
    const int g2 = g.nextGroup();
    const double B1 = GetBase1();
    const double ox = GetOffsetX();
    const int side = g.ex ? g.ex->GetLatoAttacchi() : 0;
    // The offset counts from the wall on the connection side. With base 1000, t 25, ox 50 and B1
    // 800, side 1 starts at 75; the other side starts at 175 and ends at 975, 50 short of the far
    // inner face.
    const double y0 = side == 1 ? t + ox : g.unit->GetBaseAt(pos) + t - ox - B1;
    for (const auto &[y1, y2] : {std::pair{y0, y0 + B1}, std::pair{y0 - m, y0}, std::pair{y0 + B1, y0 + B1 + m}})
        cad.AddOggetto(record(4, 2, a, y1, b, y2, g2, pos));
    // 7. The zigzag of the component in the plan view.
    const double s = b / (n + 1);
    // Bands are as high as the pitch s, which keeps the zigzag at 45 degrees apart from its last
    // segment. B1 850 with s 100 gives 8 bands and leaves the last 50 blank. The cap applies
    // before the conversion to int, so a tiny pitch can neither overflow it nor flood the drawing.
    const int bands = s > 0 ? int(std::min(std::trunc(B1 / s), 10000.0)) : 0;
    for (int i = 0; i < bands; ++i) {
        const double ya = y0 + i * s, yb = y0 + (i + 1) * s;
        // The last point is pulled back by 25, which leaves it 15 before the end. With a = 0, b =
        // 300 and n = 2 the points are 10, 110, 210 and 285.
        const auto X = [&](int k) { return a + 10 + k * s - (k == n + 1 ? 25.0 : 0.0); };
        for (int k = 0; k <= n; ++k) {
            // Even points lie on the band's lower edge and odd ones on its upper edge, so
            // neighbouring segments share an end: 0 to 1, 2 to 1, 2 to 3.
            const int even = k % 2 == 0 ? k : k + 1;
            const int odd = k % 2 == 0 ? k + 1 : k;
            cad.AddOggetto(record(4, 1, X(even), ya, X(odd), yb, g2, pos));
        }
    }
    // 8. Plan-view bend lines.
    if (!skip) {
        cad.AddOggetto(record(4, 1, x, t, x, y0, g2, pos));
        cad.AddOggetto(record(4, 1, x, y0 + B1, x, g.unit->GetBaseAt(pos) + t, g2, pos));
    }
}

// ============================================================================
// drip trays
// ============================================================================

void CBaseSect::DrawBacinelle(infoPannelliSezione &M, double length, CBaseSect *start)
{
    // 1. The tray code: 1, 2, 3 (11, 12, 13 keep the run in one tray).
    const double c = m_dTipoBacinella;
    // The tens digit becomes T and the rest U: 12 gives T 1 and U 2, while 2 gives T 0 and U 2.
    // Codes such as 10 or 21 leave U outside 1 to 3 and draw nothing.
    const int T = int(std::trunc(c / 10));
    const int U = int(quint16(std::trunc(c))) - (c > 10 ? 10 : 0);
    if (U < 1 || U > 3)
        return;
    Geo g = geoOf(*this);
    if (!g.unit)
        return;
    if (!start)
        start = this;
    // 2.
    const double Ht = GetAltBacinella();
    const double F = g.pan ? g.pan->GetFixedAllowance() : 4.0;
    const double P = g.P, E = g.E, t = g.t;
    const int S = g.pan ? g.pan->GetTrayLayout() : 0;
    const double maxTray = g.pan ? g.pan->GetMaxLenBacinella() : 2300;
    // 3. The length of the run of trays.
    double X = length;
    // The caller's length comes first, then the section's own tray length; only when both are 0 is
    // the run measured over the sections.
    if (X == 0)
        X = GetLenBacinella();
    if (X == 0) {
        m_aLenBacinelle.clear();
        double run = -GetPosXBacinella();
        CBaseSect *s = start;
        CBaseSect *previous = nullptr;
        while (s && g.pan && g.pan->HasTray(s)) {
            const double l = s->GetLunghezza();
            run += l;
            // The tray is closed before the section that would exceed the maximum. Lengths 1000,
            // 900 and 800 with a limit of 2300 and no start offset give 1900 and 800. With T 1 the
            // run is never split.
            if (run > maxTray && T != 1) {
                m_aLenBacinelle.append(qint32(run - l));
                run = l;
            }
            previous = s;
            s = g.unit->FindSezioneAfter(s->m_nPosizione, 1);
        }
        // The run stopped at a section without a tray, and the profile after the last tray section
        // takes its extra height off the last piece.
        if (s && s->m_nPosizione > 2 && previous && previous->GetOmega(2) != 0)
            run -= E;
        m_aLenBacinelle.append(qint32(run));
        X = 0;
        for (qint32 v : std::as_const(m_aLenBacinelle))
            X += v;
    }
    // 4.
    if (X == 0 || !(maxTray > 0))
        return;
    // 2700 with a limit of 2300 gives 2 pieces. They are drawn equal, 1350 each, whatever lengths
    // the list holds.
    int k = int(std::trunc(X / maxTray + 1));
    // One piece also suffices when the section's base fits in the limit less two tray heights:
    // with 2300 and Ht 100, a base of up to 2100.
    if (maxTray - 2 * Ht >= g.unit->GetBaseAt(m_nPosizione) || T == 1)
        k = 1;
    const double u = X / k;
    // 5.
    double w = GetPosXBacinella() + P + M.lunghezza;
    const int group = g.nextGroup();
    // All records carry the position of the section the run starts at, even when another section
    // draws it.
    const int id = start->m_nPosizione;
    const QString layer = QStringLiteral("BACINELLE");
    // Returns the record as well as storing it, because the entity added below needs the end
    // points of the bottom and of the right end.
    const auto line = [&](double x1, double y1, double x2, double y2) {
        infoOggettiCad o = record(1, 1, x1, y1, x2, y2, group, id, layer);
        o.valoreA = 0.02;
        M.oggettiCad.AddOggetto(o);
        return o;
    };
    const bool upper = m_bSopra && g.unit->GetTipoCostruzione() == 1;
    for (int piece = 0; piece < k; ++piece) {
        // 6. The bottom.
        infoOggettiCad bottom;
        double level = 0;       // the first y of the bottom line
        double top = 0;
        if (S == 1) {
            // The bottom falls 20 from both ends to the middle: F 4 and Ht 100 give -76 at the
            // ends and -96 at the centre. On the upper level of construction type 1 it stays flat
            // at E + 20.
            level = upper ? E + 20 : F - Ht + 20;
            bottom = line(w, level, w + u / 2, upper ? E + 20 : F - Ht);
            line(w + u / 2, upper ? E + 20 : F - Ht, w + u, level);
            top = P + F;
        } else {
            // U 1 hangs the tray below the floor and the others set it on the inner panel face.
            // Before the offset, P 30, F 4, Ht 50 and t 25 give -36 for U 1 and 29 otherwise.
            const double Y = (U == 1 ? P + F - 20 - Ht : t + F) + GetBacinellaOffset();
            level = upper ? E + 20 : Y;
            if (U == 3) {
                // For a bottom in two halves only the left one is kept, so the entity added below
                // ends at mid-piece on its bottom side.
                bottom = line(w, level, w + u / 2, upper ? E + 20 : Y - 20);
                line(w + u / 2, upper ? E + 20 : std::trunc(Y - 20), w + u, level);
            } else {
                bottom = line(w, level, w + u, upper ? E + 20 : Y);
            }
            top = level + Ht;
        }
        // 7. The two ends.
        line(w, level, w, top);
        const infoOggettiCad end = line(w + u, level, w + u, top);
        // 8.
        if (m_bLineaExtraBacinella) {
            // -1 stands for the tray's own height, which puts the extra line Ht above the ends of
            // the bottom.
            const double extra = m_dAltLineaExtraBacinella == -1 ? Ht : m_dAltLineaExtraBacinella;
            line(w, level + extra, w + u, level + extra);
        }
        // 9.
        AddCadEntity(M, bottom.x1, bottom.x2, bottom.y1, bottom.y2, end.x1, end.x2, end.y1, end.y2, group);
        // 10. The drain.
        const double D = GetDiamScarico();
        double cx = w + GetHalf(u);
        // A half of 0 would put the drain on the piece's left edge, so it moves just past the
        // right end instead, by its radius.
        if (cx == w)
            cx = w + u + D / 2;
        const double cy = S == 1 ? F - Ht + D / 2 : GetPosYBacinella() + D / 2;
        infoOggettiCad drain = record(1, 3, cx, cy, cx + D / 2, cy, group, id, layer);
        M.oggettiCad.AddOggetto(drain);
        // 11.
        const double pieceEnd = S == 1 ? w + u + P : w + u;
        // 12. The dimension of the piece.
        const double spacing = g.pan ? g.pan->GetSpacingLength() : 110.0;
        const double dy = U == 1 ? cy + spacing : GetBacinellaOffset() + Ht;
        infoOggettiCad dimension = record(1, 7, w, dy, pieceEnd, dy, group, id, QStringLiteral("QUOTEESECUTIVO"));
        // Its value is the tray piece's length, the length it measures.
        dimension.valoreB = pieceEnd - w;
        OnTrayDimension(U, dimension);
        M.oggettiCad.AddOggetto(dimension);
        // 13.
        w = pieceEnd;
    }
}
