// A section's inspection door in the production drawing of its module: the
// door's position along the module, the hinge edge, and the block records of
// the door leaf, hinges, handles, latches, push handles and porthole in the
// plan view and the side views. The records wait in the module record for
// the production drawing.
//
// x runs along the unit in the air direction, y across it (plan view, face 4)
// or upwards (side views, faces 1 and 3). Lengths are millimetres, angles
// radians.

#include "sections/framework/BaseSect.h"

#include "core/Options.h"
#include "offer/CasingRecords.h"
#include "sections/framework/SectAccessoriesUnit.h"
#include "sections/framework/SectDampersUnit.h"
#include "sections/framework/SectPanelUnit.h"

#include <cmath>

namespace {

constexpr double kHandleOut = 61.79;  // a handle's distance outside the casing wall
// Besides placing latches, this distance fixes how far the free edge of a hinged leaf swings out
// in DrawDoorLeaf, so changing it also changes every drawn opening angle.
constexpr double kLatchOut = 66.79;   // a latch's distance outside the casing wall

// Fills one symbol record and returns it by value; nothing is drawn until the caller appends it to
// M.disegni. The callers pass code2 as 3 for plan symbols and 2 for side-view symbols.
infoDwg block(const QString &name, double x, double y, int face, double rotation, int code2, bool mirrored,
              int position)
{
    infoDwg d;
    d.nome = name;
    d.x = x;
    d.y = y;
    d.v12 = qint16(face);   // the view the symbol belongs to
    d.d13 = 0.0;
    d.d14 = 0.0;
    d.d19 = rotation;       // the angle of the placed block
    d.codice1 = 2;
    d.codice2 = code2;
    d.specchiato = mirrored;
    d.posSezione = position;
    return d;
}

// The unit's interfaces and the few measures that the door methods share, gathered once per call.
// The ex, pan and dmp pointers may be null, so each use needs a test or a fallback, as outer()
// does by giving 0.
struct DoorUnit {
    qv::UnitAccess *unit = nullptr;
    qv::UnitExtras *ex = nullptr;
    qv::PanelUnitAccess *pan = nullptr;
    qv::DamperUnitAccess *dmp = nullptr;
    double P = 0;    // profile offset
    double E = 0;    // profile extra height
    int T2 = 0;      // twice the panel thickness
    int side = 0;    // inspection side
    double outer(int position) const { return ex ? ex->GetOuterBaseAt(position) : 0.0; }
};

// Without a unit the result keeps its null pointers and zero measures. GetDoorPosition carries on
// with those, while the drawing methods test unit and leave.
DoorUnit doorUnit(CBaseSect &s)
{
    DoorUnit u;
    u.unit = s.Unit();
    if (!u.unit)
        return u;
    u.ex = qv::unitExtrasOf(&s);
    u.pan = qv::panelAccess(u.unit);
    u.dmp = qv::damperAccess(u.unit);
    u.P = u.unit->GetProfileOffset();
    u.E = u.ex ? u.ex->GetProfileExtraHeight() : 0.0;
    u.T2 = u.unit->GetPanelThickness2x(-1);
    u.side = u.unit->GetInspectionSide();
    return u;
}

} // namespace

// ============================================================================
// the door's position and the hinge edge
// ============================================================================

double CBaseSect::GetDoorPosition(svilPann &)
{
    // In automatic mode this getter also writes m_dOffsetPorta, so that P plus the stored offset
    // gives the returned position. With P = 50, m_dPosX = 600 and one profile width E = 30 it
    // returns 680 and stores 630.
    DoorUnit u = doorUnit(*this);
    const double P = u.P;
    // 1.
    if (!m_bPortaAuto)
        return P + m_dOffsetPorta;
    // 2. S: the section's start along its module.
    double D = P + m_dPosX;
    // A section that opens its module needs no allowance for a profile on its near side; further
    // along, E is added at most once.
    if (u.unit && !IsModuleFirst()) {
        // 3.
        if (GetOmega(1) != 0) {
            // A non-zero omega code at end 1 of this section settles the matter, and the preceding
            // section is not looked at.
            D += u.E;
        } else if (CBaseSect *s = u.unit->FindSezioneBefore(m_nPosizione, 1)) {
            // A short neighbour does not count: at length 80 it is skipped, at 81 it is used. Type
            // 25 counts at any length and type 10 at any non-zero length. The section found by the
            // second search is taken without repeating this test.
            const bool usable = s->GetLunghezza() > 80 || s->m_nTipo == 25 || (s->m_nTipo == 10 && s->GetLunghezza() != 0);
            if (!usable)
                s = u.unit->FindSezioneBefore(m_nPosizione, 2);
            if (s) {
                // Here the neighbour's omega code at end 2 decides. Codes 0 and 10 still let E be
                // added, provided none of the exceptions for type 25, non-standard sections,
                // reversed fans or the module's last section applies.
                const int o2 = s->GetOmega(2);
                const bool reversedFan = m_bFlussoInverso && !u.unit->IsStacked() && m_bSezioneVentilatore;
                if ((o2 == 0 || o2 == 10) && s->m_nTipo != 25 && IsStandard() && !reversedFan && !IsModuleLast())
                    D += u.E;
            }
        }
    }
    // 4.
    m_dOffsetPorta = D - P;
    return D;
}

void CBaseSect::CalcDoorPanel(infoPannelliSezione &M, double, double, int a, int b)
{
    // 1.
    const int k = m_nTipo;
    // The listed types get a door even when IsIspezione(1) denies one.
    if (!IsIspezione(1) && k != 17 && k != 18 && k != 19 && k != 21 && k != 22 && k != 23)
        return;
    DoorUnit u = doorUnit(*this);
    if (!u.unit)
        return;
    // A placeholder for the signatures: GetDoorPosition and DrawCerniere leave this parameter
    // unnamed and do not read it.
    svilPann none;
    // 2. A door at the start of its module is hinged on its near edge.
    int e = a;
    // The exact comparison holds when nothing was added to the profile offset, that is, when the
    // door offset is zero.
    if ((IsModuleFirst() && GetPannelloMinimo() == 0.0) || GetDoorPosition(none) == u.P)
        e = 0;
    // 3. The first decision sticks.
    int f = e;
    // m_nTipoPorta stores the inverse of f, and a value other than 0 or 1 means undecided. If the
    // first call ends with f = 0 it stores 1, and a later call reads that 1 as f = 0 again,
    // whatever a says by then. This happens before the width test, so a section without a drawable
    // door also keeps its decision.
    if (m_nTipoPorta == 0)
        f = 1;
    else if (m_nTipoPorta == 1)
        f = 0;
    m_nTipoPorta = 1 - f;
    // 4.
    double W = GetDoorWidth(0);
    if (!(W > 0))
        return;
    const double X = GetDoorPosition(none);
    const bool pressure = HasPressureDoor(0);
    // The pressure door's own width replaces the ordinary one only when it is positive; otherwise
    // W stays as computed above.
    if (pressure && GetPressureDoorWidth() > 0)
        W = GetPressureDoorWidth();
    DrawCerniere(M, none, u.side, X, 0.0, W, m_nPosizione, f, b, m_bPortaAsportabile != 0, pressure, 0, 0, 0, 0);
    // 5. The door on the opposite side.
    if (HasDoubleDoor(0))
        DrawCerniere(M, none, u.side != 1 ? 1 : 0, X, 0.0, W, m_nPosizione, f, b, m_bPortaAsportabile != 0, pressure,
                     0, 0, 0, 0);
}

// ============================================================================
// the door leaf in the plan view
// ============================================================================

// The outline of one hinged door leaf in the plan view (lines of one new CAD
// group on the hinge layer of the section at position p).
void CBaseSect::DrawDoorLeaf(infoPannelliSezione &M, double X0, double Wd, int p, int s, bool reversed,
                             bool connectionSide, bool straight, double T, bool pressure, double F, bool half)
{
    DoorUnit u = doorUnit(*this);
    if (!u.unit || !(Wd > 0))
        return;
    // 4.
    CBaseSect *at = p == 88 ? this : u.unit->GetSezione(p);
    if (!at)
        return;
    // 1.
    const int group = u.pan ? u.pan->NextCadGroup() : 0;
    QString layerText;
    const QString layer = at->GetHingeLayer(layerText);
    // 2.
    const double d = double(u.T2 / 2) - T;
    if (!(F > 0))
        F = T;
    // 3.
    double angle = straight ? 0.0 : std::asin(std::min(1.0, kLatchOut / Wd));
    if (!straight && !reversed)
        angle = -angle;
    const double beta = 1.57075 - angle;
    // 5. The wall line.
    double y0 = u.outer(p);
    // For construction type 0 a width given in M wins over the unit's outer width. With larghezza
    // 1000, no offsetProfilo and P = 50, the far wall lies at 1100.
    if (M.larghezza > 0 && u.unit->GetTipoCostruzione() == 0)
        y0 = M.larghezza + 2 * (M.offsetProfilo > 0 ? M.offsetProfilo : u.P);
    const bool sideBySide = u.dmp && u.dmp->IsFianco();
    // The position is 1-based and GetPosRipresa 0-based, hence the minus one.
    if (sideBySide && s == 0 && u.ex && at->m_nPosizione - 1 == u.ex->GetPosRipresa())
        y0 = u.dmp->GetTotalOuterBase();
    // This test must come after the far-wall cases, because it overrides them for the near side
    // and for position 88.
    if (s == 1 || p == 88)
        y0 = 0;
    // 6.
    if (pressure || (!straight && at->HasPressureDoorFwd(0))) {
        // A hinged leaf moves to the inner face of the wall and then opens inwards. A straight one
        // keeps its place with its faces exchanged: for s = 1 and d = 50, y0 becomes -83.58 and
        // the leaf still spans -66.79 to -16.79.
        if (!straight)
            y0 += s == 1 ? d : -d;
        else
            y0 += (s == 1 ? -1 : 1) * ((kLatchOut - d) + kLatchOut);
        // The side flips only after the shift, which depends on the old value.
        s = s == 1 ? 0 : 1;
    }
    // 7.
    if (connectionSide && !sideBySide && u.pan)
        y0 += u.pan->GetCompartmentAllowance();
    // 8.
    const double sg = s == 1 ? 1.0 : -1.0;
    // u runs along the leaf from p1 to p2, and v is perpendicular to it, pointing out of the
    // casing; subtracting v therefore goes into the leaf's thickness.
    const double ux = std::cos(angle), uy = sg * std::sin(angle);
    const double vx = std::cos(beta), vy = -sg * std::sin(beta);
    const double k = (straight || !reversed) ? kLatchOut : 0.0;
    // Reversed leaves have p2 as the hinge, on the wall at X0 + Wd, with p1 swung out. The branch
    // below handles the other edge: p1 becomes the hinge at X0, because the negative angle cancels
    // k there, and p2 swings out.
    double p1x = X0 + Wd - Wd * std::cos(angle), p1y = y0 - sg * Wd * std::sin(angle) - sg * k;
    double p2x = X0 + Wd;
    const double p2y = y0 - sg * k;
    if (!straight && !reversed) {
        p1x = X0;
        p2x = X0 + Wd * std::cos(angle);
    }
    const auto move = [](double &x, double &y, double dx, double dy) { x += dx; y += dy; };
    // The back of the leaf is walked from p1: in by d, along by F, in by T, along the middle, then
    // out again symmetrically. The steps along u add up to Wd, so q7 lands on p2 and the outline
    // closes.
    double q1x = p1x - d * vx, q1y = p1y - d * vy;
    double q2x = q1x, q2y = q1y;
    move(q2x, q2y, F * ux, F * uy);
    double q3x = q2x - T * vx, q3y = q2y - T * vy;
    double q4x = q3x, q4y = q3y;
    move(q4x, q4y, (Wd - 2 * F) * ux, (Wd - 2 * F) * uy);
    double q5x = q4x + T * vx, q5y = q4y + T * vy;
    double q6x = q5x, q6y = q5y;
    move(q6x, q6y, F * ux, F * uy);
    const double q7x = q6x + d * vx, q7y = q6y + d * vy;
    const auto line = [&](double x1, double y1, double x2, double y2) {
        infoOggettiCad o;
        o.vista = 4;
        o.tipo = 1;
        o.x1 = x1;
        o.y1 = y1;
        o.x2 = x2;
        o.y2 = y2;
        o.layer = layer;
        o.identificativo = group;
        o.posSezione = qint16(p);
        M.oggettiCad.AddOggetto(o);
    };
    line(p1x, p1y, p2x, p2y);
    line(q1x, q1y, p1x, p1y);
    // A half leaf gets one back line over its full width in place of the two edge strips of length
    // F.
    if (half)
        line(q1x, q1y, q1x + Wd * ux, q1y + Wd * uy);
    else
        line(q1x, q1y, q2x, q2y);
    line(q3x, q3y, q2x, q2y);
    line(q3x, q3y, q4x, q4y);
    line(q4x, q4y, q5x, q5y);
    if (!half)
        line(q5x, q5y, q6x, q6y);
    line(q6x, q6y, q7x, q7y);
}

// ============================================================================
// hinges, handles, latches and the porthole
// ============================================================================

// Arguments: door side, door start X, start offset, door width W, the
// section's position, hinge edge f (1 = hinges at X + W), offset flag b,
// removable panel, pressure door.
void CBaseSect::DrawCerniere(infoPannelliSezione &M, svilPann &, int side, double X, double startOffset, double W,
                             double positionValue, int f, int b, bool removable, bool pressure, double, double, double,
                             double)
{
    DoorUnit u = doorUnit(*this);
    if (!u.unit)
        return;
    // pos may be the marker 88, so the symbol records below carry m_nPosizione instead.
    const int pos = int(positionValue);
    const double P = u.P, H = m_dAltPorta;
    // 1.
    if (GetValAccessorio(188) == 3270 || GetValAccessorio(189) == 3271 || GetValAccessorio(202) == 3272)
        side = u.side == 0 ? 1 : 0;
    const int sideFace = u.side == 1 ? 1 : 3;
    // 2. Door leaf, or the locks of a pressure door.
    if (pressure && GetTipoPortaPressione() == 1) {
        // The three lock rectangles share one group number, which is 0 when the unit has no panel
        // interface.
        const int group = u.pan ? u.pan->NextCadGroup() : 0;
        const auto rect = [&](int face, double y1, double y2) {
            infoOggettiCad o;
            o.vista = qint16(face);
            o.tipo = 2;
            o.x1 = X - 20;
            o.x2 = W + 20;
            o.y1 = y1;
            o.y2 = y2;
            o.identificativo = group;
            o.posSezione = qint16(m_nPosizione);
            M.oggettiCad.AddOggetto(o);
        };
        // Each lock is a 40 mm band centred on a third of the door height. With H = 1500 and P =
        // 50 the bands run from 530 to 570 and from 1030 to 1070.
        const double y2a = H / 3 + P + 20, y2b = 2 * H / 3 + P + 20;
        rect(sideFace, y2a - 40, y2a);
        rect(sideFace, y2b - 40, y2b);
        if (u.side == 1)
            rect(4, -40, 0);
        else
            rect(4, u.outer(m_nPosizione), u.outer(m_nPosizione) + 40);
    } else {
        // startOffset becomes the step T, and the 0 passed for F makes the leaf use T for its edge
        // strips too.
        DrawDoorLeaf(M, X, W, pos, side, f != 0, b != 0, removable, startOffset, pressure, 0, false);
    }
    // 3.
    const double Dopt = GetOptionValue(QStringLiteral("DISEGNAMANCERNIERE"));
    // Leaving here skips the porthole as well as the hardware symbols; the leaf or locks are
    // already recorded.
    if (!(Dopt > 0))
        return;
    // The option is cut to a whole number: 1 draws the plan symbols, 2 the side views and 3 both.
    const int D = int(Dopt);
    const bool plan = D == 1 || D == 3, sideViews = D == 2 || D == 3;
    // 4.
    const int K = u.T2 / 2;
    const bool twice = HasDoubleDoor(0);
    // The record is passed by value, so its face can be changed for the second copy after the
    // first has been appended.
    const auto addSide = [&](infoDwg d) {
        M.disegni.append(d);
        if (twice) {
            d.v12 = qint16(d.v12 == 1 ? 3 : 1);
            M.disegni.append(d);
        }
    };
    const double V = GetVerticalShift();
    const double outerPos = u.outer(m_nPosizione);
    // With b set, the plan symbols of hinged doors move beyond the casing to a separate band; 1000
    // stands in for the view spacing when there is no panel interface.
    const double bandY = b ? u.outer(pos) + (u.pan ? u.pan->GetViewSpacing() : 1000.0)
            + (u.pan ? u.pan->GetCompartmentAllowance() : 0.0)
                           : 0.0;
    // Moves y for the next of n symbols: by the fixed step, or with three
    // after the first to the middle, and after the one before last to the top.
    const auto next = [&](double &y, int i, int n, double fixed, double middle, double top) {
        // A positive fixed step takes precedence over the spread. Without one, two symbols go to
        // the start and the top, and three to the start, the middle and the top.
        if (fixed > 0)
            y += fixed;
        else if (n == 3 && i == 0)
            y = middle;
        else if (i == n - 2)
            y = top;
    };
    if (!removable) {
        // 5. Hinged doors.
        if (plan && !HasPressureDoor(0)) {
            const bool near = side == 1 || pos == 88;
            // The near wall lies at y = 0 with outside being negative, so near offsets are
            // subtracted and far ones are added to the outer width.
            const double Yn = -kHandleOut, Yf = outerPos + kHandleOut + 52;
            const double Yh = 0, Yh2 = outerPos + 22;
            const QString man = QStringLiteral("MAN%1").arg(K);
            const QString cern = QStringLiteral("CERN");
            infoDwg first, last;
            // The handle goes 85 mm in from the edge opposite the hinges. Its angle is 0.0785375
            // rad, or 4.5 degrees, off the wall direction, taken from zero on the near side and
            // from half a turn on the far side.
            if (f == 1) {
                first = block(man, X + 85, near ? Yn : Yf, 4, near ? -0.0785375 : 3.0629625, 3, near, m_nPosizione);
                last = block(cern, X + W, near ? Yh : Yh2, 4, near ? 0.0 : 3.1415, 3, false, m_nPosizione);
            } else {
                first = block(cern, X + GetHingeWidth(true), near ? Yh : Yh2, 4, near ? 0.0 : 3.1415, 3, false,
                              m_nPosizione);
                if (side == 1)
                    last = block(man, X + W - 85, Yn, 4, -0.0785375, 3, false, m_nPosizione);
                else if (pos == 88)
                    last = block(man, X + W - 85, Yf, 4, -0.0785375, 3, false, m_nPosizione);
                else
                    last = block(man, X + W - 85, Yf, 4, 3.0629625, 3, true, m_nPosizione);
            }
            first.y += bandY;
            last.y += bandY;
            M.disegni.append(first);
            M.disegni.append(last);
        }
        if (sideViews) {
            const double hx = f == 0 ? X + GetHingeWidth(false) : X + W - GetHingeWidth(false);
            // Hinge heights use GetHandleOffset, and handle heights further down use
            // GetHingeOffset, whatever the names suggest. With V = 0, P = 50, H = 1500, an offset
            // of 200 and no fixed step, three hinges sit at 250, 800 and 1350.
            double y = V + P + GetHandleOffset();
            for (int i = 0; i < m_nCerniere; ++i) {
                addSide(block(QStringLiteral("CERNLAT"), hx, y, sideFace, 0.0, 2, f == 0, m_nPosizione));
                next(y, i, m_nCerniere, GetFixedHingePos(), V + P + H / 2, V + P + H - GetHandleOffset());
            }
            const double mx = f == 0 ? X + W - GetHandleInset() : X + GetHandleInset();
            // A single handle sits at mid-height, shifted by GetHingeOffset(true); several start
            // from the bottom using GetHingeOffset(false).
            y = m_nManiglie == 1 ? V + P + H / 2 + GetHingeOffset(true) : V + P + GetHingeOffset(false);
            for (int i = 0; i < m_nManiglie; ++i) {
                addSide(block(QStringLiteral("MANLAT"), mx, y, sideFace, 0.0, 2, f == 0, m_nPosizione));
                next(y, i, m_nManiglie, GetFixedHandlePos(), V + P + GetHingeOffset(true) + H / 2,
                     V + P + H - GetHingeOffset(false));
            }
        }
    } else {
        // 6. Removable panels: latches and push handles.
        if (plan) {
            const bool near = side == 1;
            const double yl = near ? -kLatchOut : outerPos + kLatchOut + 35;
            const double yp = near ? -kLatchOut : outerPos + kLatchOut + 40;
            const double rot = near ? 0.0 : 3.1415;
            // Unlike bandY for hinged doors, this shift is the compartment allowance alone.
            const double band = b ? (u.pan ? u.pan->GetCompartmentAllowance() : 0.0) : 0.0;
            const QString gal = QStringLiteral("GAL%1").arg(K);
            M.disegni.append(block(gal, X, yl + band, 4, rot, 3, near, m_nPosizione));
            M.disegni.append(block(gal, X + W, yl + band, 4, rot, 3, !near, m_nPosizione));
            M.disegni.append(block(QStringLiteral("MANASP"), X + W / 2, yp + band, 4, rot, 3, !near, m_nPosizione));
        }
        if (sideViews) {
            // Keeps the vertical shift used for the latches in the section; it is updated only
            // when side views of a removable panel are drawn.
            m_dBaseGalletti = V;
            double y = P + GetHandleOffset() + V;
            // For a removable panel m_nCerniere counts pairs of latches, one 20 mm inside each
            // edge, and m_nManiglie counts the push handles on the centre line.
            for (int i = 0; i < m_nCerniere; ++i) {
                addSide(block(QStringLiteral("GALLAT"), X + 20, y, sideFace, 0.0, 2, false, m_nPosizione));
                addSide(block(QStringLiteral("GALLAT"), X + W - 20, y, sideFace, 0.0, 2, true, m_nPosizione));
                next(y, i, m_nCerniere, GetFixedHingePos(), H / 2 + P + V, P + H - GetHandleOffset() + V);
            }
            const QString push = QStringLiteral("MANASPLAT%1").arg(K);
            y = P + GetHingeOffset(false) + V;
            for (int i = 0; i < m_nManiglie; ++i) {
                addSide(block(push, X + W / 2, y, sideFace, 0.0, 2, f == 0, m_nPosizione));
                // The -1 rules out a fixed step, so push handles are spread between the bottom and
                // top offsets.
                next(y, i, m_nManiglie, -1, H / 2 + P + V, P + H - GetHingeOffset(false) + V);
            }
        }
    }
    // 7. The porthole.
    if (m_bOblo) {
        // Starts centred on the door width, 8 mm below the top of the door: V = 0, P = 50 and H =
        // 1500 give y = 1542. Neither plan nor sideViews is tested, so any positive option value
        // reaches this symbol.
        double ox = X + W / 2, oy = V + P + H - 8.0;
        AdjustPortholePos(ox, oy);
        addSide(block(QStringLiteral("OBLOLAT"), ox, oy, sideFace, 0.0, 2, false, m_nPosizione));
    }
}
