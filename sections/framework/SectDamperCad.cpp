// The damper openings of a section in the wall drawings of its transport
// module: the dampers face-on and edge-on (end walls, side walls, roof), their
// bodies, frame margins, blades and actuator marks, and the opening
// accessories in front of and behind them (damper casing, grille, rain hood,
// flexible joint, connection flange). Every record goes into the module
// record's CAD object list on layer "SERRANDE"; the production drawing turns
// them into entities.
//
// Faces: 0 and 2 the end walls, 1 and 3 the side walls, 4 the top (5 its
// copy). Kind 1 is a line (x1, y1)-(x2, y2), kind 2 a rectangle whose x and
// width are the first two coordinates. One opening takes one CAD group per
// face it is drawn in. Lengths are millimetres.

#include "sections/framework/BaseSect.h"

#include "core/Options.h"
#include "offer/CasingRecords.h"
#include "core/NumberText.h"
#include "sections/framework/SectAccessoriesUnit.h"
#include "sections/framework/SectCasingUnit.h"
#include "sections/framework/SectDampersUnit.h"
#include "sections/framework/SectPanelUnit.h"

#include <algorithm>
#include <cmath>

namespace {

// Pen starts with this layer. AddSerrandaFrameCad replaces it by the section's own category string
// when that is filled, while the other frame routines keep the layer and hand that string to the
// blade drawing as text.
const QString kLayer = QStringLiteral("SERRANDE");

// The unit values every opening routine reads.
struct DamperUnit {
    // A null unit leaves the rest of the snapshot at its defaults, so the placement routines test
    // this pointer before they compute. The other three pointers are optional views of the unit
    // and need their own test at each use.
    qv::UnitAccess *unit = nullptr;
    qv::UnitExtras *ex = nullptr;
    qv::PanelUnitAccess *pan = nullptr;
    qv::DamperUnitAccess *dmp = nullptr;
    double T = 0;      // panel thickness
    double P = 0;      // profile offset
    double C = 0;      // damper casing depth
    double AL = 4.0;   // fixed allowance
    double E = 0;      // profile extra height
    double NB = 0, OB = 0, NH = 0;  // net width, outer width, net height at the section
    bool stacked = false;
    // Compared with 1-based section positions: a position up to PR lies ahead of the return branch
    // and PR + 1 is the first return section. With -1 there is no return branch.
    int PR = -1;       // return-branch start (-1: none)
    int side = 0;      // inspection side
    int construction = 0;
    int sections = 0;
    // Asks the panel view for the next group number, so calling it twice asks for two groups. A
    // routine calls it once and reuses the number for the records of one opening; without a panel
    // view the group is 0.
    int group() { return pan ? pan->NextCadGroup() : 0; }
};

// Takes the values at the position of the section passed in, which is the one whose casing is
// drawn. The damper itself may belong to another section, and its position plays no part here.
DamperUnit damperUnit(CBaseSect &s)
{
    DamperUnit u;
    u.unit = s.Unit();
    if (!u.unit)
        return u;
    u.ex = qv::unitExtrasOf(&s);
    u.pan = qv::panelAccess(u.unit);
    u.dmp = qv::damperAccess(u.unit);
    u.T = double(u.unit->GetPanelThickness2x(-1) / 2);
    u.P = u.unit->GetProfileOffset();
    // Cut to whole millimetres here, so that every routine that steps by the casing depth uses the
    // same number and neighbouring outlines meet.
    u.C = std::trunc(GetOptionValue(QStringLiteral("CASSASERRANDA")));
    u.AL = u.pan ? u.pan->GetFixedAllowance() : 4.0;
    u.E = u.ex ? u.ex->GetProfileExtraHeight() : 0.0;
    u.NB = u.unit->GetNetBaseAt(s.m_nPosizione);
    u.NH = u.unit->GetNetAltezzaAt(s.m_nPosizione);
    u.OB = u.ex ? u.ex->GetOuterBaseAt(s.m_nPosizione) : 0.0;
    u.stacked = u.unit->IsStacked();
    // The damper view answers first and the general extras stand in for it; with neither, the unit
    // counts as having no return branch.
    u.PR = u.dmp ? u.dmp->GetPosRipresa() : (u.ex ? u.ex->GetPosRipresa() : -1);
    u.side = u.unit->GetInspectionSide();
    u.construction = u.unit->GetTipoCostruzione();
    u.sections = u.unit->GetNumSezioni();
    return u;
}

// A missing entry reads as 0.0, the same as a stored zero. Where a missing position must stop the
// drawing, the code asks has() first.
double at(const QList<double> &list, qsizetype i) { return i >= 0 && i < list.size() ? list.at(i) : 0.0; }
bool has(const QList<double> &list, qsizetype i) { return i >= 0 && i < list.size(); }

// A null section simply has no accessory, which lets callers test ids without a check of their
// own.
bool acc(CBaseSect *s, int id, int value) { return s && s->GetValAccessorio(id) == value; }

// The records of one call: face, group, section id and the framed-damper
// attributes (dashed pen 2.0 at the damper tolerance as its scale).
struct Pen {
    // A reference, so the pen must not outlive its list. Some routines aim it at a local list
    // first, because their records have to be copied into a second face afterwards.
    CArrayCad &list;
    int group = 0;
    // -1 leaves the records without a section id.
    int position = -1;
    bool attributes = false;
    double tolerance = 0.2;
    QString layer = kLayer;

    // The arguments come in drawing order but are stored by axis: for kind 2, x2 receives the
    // width and not the right edge. Code that moves or mirrors a record must therefore look at its
    // kind.
    infoOggettiCad make(int face, int kind, double x1, double y1, double x2, double y2) const
    {
        infoOggettiCad o;
        o.vista = qint16(face);
        o.tipo = kind;
        o.x1 = x1;
        o.x2 = x2;
        o.y1 = y1;
        o.y2 = y2;
        o.layer = layer;
        o.identificativo = group;
        o.posSezione = qint16(position);
        if (attributes) {
            o.valoreA = 2.0;
            o.valoreB = tolerance;
        }
        return o;
    }
    // The result is a copy of the record just appended; changing it has no effect on the list.
    infoOggettiCad line(int face, double x1, double y1, double x2, double y2)
    {
        infoOggettiCad o = make(face, 1, x1, y1, x2, y2);
        list.append(o);
        return o;
    }
    // A rectangle from x over width w, between y1 and y2.
    infoOggettiCad rect(int face, double x, double w, double y1, double y2)
    {
        infoOggettiCad o = make(face, 2, x, y1, w, y2);
        list.append(o);
        return o;
    }
};

// Corner marks of a rectangle (x, w, y1, y2): the two sides extended by m0
// beyond both edges with an inward stub m1 at each end.
void sideStubs(Pen &pen, int face, double x, double w, double y1, double y2, double m0, double m1, bool stubs = true)
{
    // The left side turns its stub to the right and the right side to the left. With x 100, w 50,
    // y2 200, m0 20 and m1 5, the left line runs from 200 up to 220 and its stub from 100 to 105,
    // while the right stub goes from 150 back to 145.
    for (double xe : {x, x + w}) {
        const double in = xe == x ? m1 : -m1;
        pen.line(face, xe, y2, xe, y2 + m0);
        pen.line(face, xe, y1, xe, y1 - m0);
        if (stubs) {
            pen.line(face, xe, y2 + m0, xe + in, y2 + m0);
            pen.line(face, xe, y1 - m0, xe + in, y1 - m0);
        }
    }
}

// The top and bottom edges extended by m0 beyond both sides, with a stub m1
// towards the middle of the height (outwards with `outwards`).
void edgeStubs(Pen &pen, int face, double x, double w, double y1, double y2, double m0, double m1,
               bool outwards = false)
{
    // With x 100, w 50, heights 0 to 200, m0 20 and m1 5, lines run from 80 to 100 and from 150 to
    // 170 at both heights. The stubs at 80 and 170 go from 0 to 5 and from 200 to 195; with
    // outwards they go to -5 and 205.
    for (double ye : {y1, y2}) {
        const double toward = (ye == y1) != outwards ? m1 : -m1;
        pen.line(face, x - m0, ye, x, ye);
        pen.line(face, x + w, ye, x + w + m0, ye);
        pen.line(face, x - m0, ye, x - m0, ye + toward);
        pen.line(face, x + w + m0, ye, x + w + m0, ye + toward);
    }
}

// The accessory groups of a damper section (S) drawn in the casing of T.
struct Accessories {
    // noFrame is the odd one out: it adds no outline but takes the damper's own frame away, which
    // shifts the other accessories by one casing depth.
    bool casing = false, grille = false, hood = false, joint = false, noFrame = false;
};

// Each flag is set by a matching accessory value on S or by the mark in its damper record,
// whichever comes first. narrowRow leaves out one further id per group, as the side-wall routine
// wants it, so the same section can give different flags for a side wall and an end wall.
Accessories accessoriesOf(CBaseSect *S, bool narrowRow)
{
    Accessories a;
    if (!S)
        return a;
    const infoSerranda &r = S->m_serranda;
    a.casing = acc(S, 25000, 27000) || acc(S, 9999, 9999) || (!narrowRow && acc(S, 8000, 8000)) || r.conCassa;
    a.grille = acc(S, 22, 53) || acc(S, 38, 87) || (!narrowRow && acc(S, 91, 242)) || r.conGriglia;
    a.hood = acc(S, 203, 551) || acc(S, 251, 901) || (!narrowRow && acc(S, 252, 904)) || r.conTettuccio;
    a.joint = acc(S, 23, 55) || acc(S, 39, 89) || (!narrowRow && acc(S, 92, 244)) || r.conGiunto;
    a.noFrame = acc(S, 21, 52) || (!narrowRow && acc(S, 182, 485)) || acc(S, 181, 483) || r.senzaTelaio;
    return a;
}

} // namespace

// ============================================================================
// conventions and helpers
// ============================================================================

CBaseSect *CBaseSect::GetPartnerSect(int) { return nullptr; }

// Hood depth and drawn hood both go through this rounding, so the room reserved for a hood and its
// outline agree to the millimetre.
double CBaseSect::RoundedSlopeRun(double height) { return RoundToDecimals(CalcSlopeRun(height), 0); }

// Without a unit the answer is 25, so the pitch is positive in either case and the slat loops
// advance.
double CBaseSect::GrillePitch()
{
    qv::UnitAccess *u = Unit();
    return u && u->GetIdMacchina() > 6 ? 50.0 : 25.0;
}

// Gives the number of folds of a joint's bellows, each about 21.21 long. A free length of 100
// gives 4.71 + 0.5 = 5.21, rounded to 5 and made even as 4, so the caller's fold pitch becomes 25.
int CBaseSect::FoldCount(double freeLength)
{
    int n = int(RoundToDecimals(freeLength / 21.21 + 0.5, 0));
    // Folds go in and out in pairs, so an even count brings the profile back to the opening's
    // edge. An odd count goes down by one, except that 1 goes up to 2 because 0 would leave no
    // fold to divide by.
    if (n % 2 != 0)
        n = n < 3 ? n + 1 : n - 1;
    return n;
}

// Turns a record of the near end wall into its image on the far one, which is seen from the other
// side. The record passed in stays as it is; with suppress, or with rowEndOnly on a section that
// does not end its row, nothing is added.
void CBaseSect::AddMirroredFace(infoPannelliSezione &R, const infoOggettiCad &r, bool rowEndOnly, bool suppress)
{
    const DamperUnit u = damperUnit(*this);
    const double profile = R.offsetProfilo > 0 ? R.offsetProfilo : u.P;
    // The mirror axis needs the outer width: the module's own width plus a profile on either side,
    // or the unit's outer width at this section when the module has none yet.
    const double W = R.larghezza > 0 ? 2 * profile + R.larghezza : u.OB;
    infoOggettiCad m = r;
    m.vista = 2;
    // A rectangle keeps its width and gets a new left edge: in an outer width of 2000, x 100 with
    // width 300 becomes 1600. A line has two real ends, so both are mirrored.
    if (m.tipo == 2) {
        m.x1 = W - r.x1 - r.x2;
    } else {
        m.x1 = W - r.x1;
        m.x2 = W - r.x2;
    }
    if (suppress || (rowEndOnly && !IsRowEnd()))
        return;
    R.oggettiCad.append(m);
}

// ============================================================================
// damper bodies, margins, blades and actuator marks
// ============================================================================

namespace {

// The actuator mark of a face-on damper (x, w, y1, y2): t wide across the
// middle, d long above or below the damper.
void actuatorMark(CBaseSect &T, Pen &pen, int face, const double r[4], bool above, CBaseSect *src)
{
    // Filled for the sake of the check alone; what it holds is not read here. When the check fails
    // the mark is left out.
    svilPann panel;
    if (!T.IsPanelOk(panel))
        return;
    const double t = src->GetDamperThickness(), d = src->GetDamperDepth();
    // Centres the mark on the damper: x 100, width 500 and a thickness of 60 put it from 320 to
    // 380.
    const double x = r[0] + r[1] / 2 - t / 2;
    if (above)
        pen.rect(face, x, t, r[3], r[3] + d);
    else
        pen.rect(face, x, t, r[2] - d, r[2]);
}

// Above or below: side code 1 above, 2 below, others by the damper mode.
bool actuatorAbove(CBaseSect &T, CBaseSect *src, qint16 side, bool attributes, bool roof)
{
    const qint16 mode = src->GetDamperMode();
    const int horizontal = src->m_serranda.posOrizzontale;
    // With a damper mode other than -1 the side code decides first and the mode breaks the tie.
    // With mode -1 the side code is ignored and the connection side and the horizontal place
    // decide instead.
    if (mode != -1) {
        if (side == 1)
            return true;
        if (side == 2)
            return false;
        return mode != 1;
    }
    // Without the unit's extras the connection side is -1. That is not 0, so outside the roof a
    // damper without attributes then gets its mark above.
    qv::UnitExtras *ex = qv::unitExtrasOf(&T);
    const int connection = ex ? ex->GetLatoAttacchi() : -1;
    if (roof)
        return connection == 0 && attributes && horizontal == 5;
    return attributes ? horizontal == 5 : connection != 0;
}

} // namespace

// Draws one end-wall damper edge-on: face 1 fills both side walls, face 4 the top view, and other
// faces add no outline. Blades and actuator mark share out the views by the flag second: without
// it the blades go to the side walls and the mark to the top view, with it the other way round.
void CBaseSect::AddSerrandeFrameCad(infoPannelliSezione &M, const double r[4], int face, double size, int,
                                    bool attributes, bool second, int sectionId, CBaseSect *other,
                                    qint16 actuatorSide)
{
    DamperUnit u = damperUnit(*this);
    // The third value is cleared on each call, so a depth left by an earlier roof damper does not
    // carry over.
    m_adSerrandeCad[2] = 0.0;
    int id = sectionId;
    // An id of -1 falls back to this section's position, except on the upper level, where the
    // record stays without one. Kind 21 uses its own position whatever id was passed, and the flag
    // below overrides both.
    if ((id == -1 && !m_bSopra) || m_nTipo == 21)
        id = m_nPosizione;
    if (m_bSenzaIdCad)
        id = -1;
    // The margins and the actuator's size come from the section that owns the damper when it is
    // given; tolerance, id and the flags stay those of the casing's section.
    CBaseSect *src = other ? other : this;
    const double m0 = src->GetDamperSize(face, false, 1), m1 = src->GetDamperSize(face, true, 1);
    Pen pen{M.oggettiCad, u.group(), id, attributes, GetDamperTolerance()};
    const double x = r[0], w = r[1], y1 = r[2], y2 = r[3];
    const QString text = m_strCategoriaSerrande.isEmpty() ? QStringLiteral("0") : m_strCategoriaSerrande;
    if (face == 1) {
        for (int f : {1, 3}) {
            pen.rect(f, x, w, y1, y2);
            // The blades go into the module's drawing list and not into the CAD objects. They
            // carry the same group and id as the outline, which ties the two together.
            if (!second && u.pan)
                u.pan->AddDamperBlades(false, x, y1, qint16(f), std::abs(y2 - y1), M.disegni, id, pen.group, text);
            sideStubs(pen, f, x, w, y1, y2, m0, m1);
        }
        if (second)
            actuatorMark(*this, pen, 1, r, actuatorAbove(*this, src, actuatorSide, attributes, false), src);
    } else if (face == 4) {
        // In the top view the second and fourth entries of r are not used: the strip is one casing
        // depth wide and as long as size. The actuator mark gets this box so that it sits on the
        // outline really drawn.
        const double box[4] = {x, u.C, y1, y1 + size};
        pen.rect(4, x, u.C, y1, y1 + size);
        if (second && u.pan) {
            // Blades go to the top and its copy, while the outline below is recorded for face 4.
            for (int f : {4, 5})
                u.pan->AddDamperBlades(false, x, y1, qint16(f), size, M.disegni, id, pen.group, text);
        }
        sideStubs(pen, 4, x, u.C, y1, y1 + size, m0, m1);
        if (!second)
            actuatorMark(*this, pen, 4, box, actuatorAbove(*this, src, actuatorSide, attributes, false), src);
    }
}

// Draws one damper of the roof or floor: edge-on in both side walls for face 1, face-on in the top
// view for face 4, edge-on in the end walls for face 0. With skip, the top view keeps the bare
// opening without outer frame and actuator.
void CBaseSect::AddSerrandaFrameCad(infoPannelliSezione &M, const double r[4], int face, bool skip, bool attributes,
                                    double size, int, int sectionId, CBaseSect *other, qint16 actuatorSide)
{
    DamperUnit u = damperUnit(*this);
    int id = sectionId == -1 ? m_nPosizione : sectionId;
    // For kinds 22 and 23 a damper with attributes also goes without a section id, even when the
    // caller passed one.
    if (m_bSenzaIdCad || (attributes && (m_nTipo == 22 || m_nTipo == 23)))
        id = -1;
    CBaseSect *src = other ? other : this;
    const double m0 = src->GetDamperSize(face, false, 2), m1 = src->GetDamperSize(face, true, 2);
    Pen pen{M.oggettiCad, u.group(), id, attributes, GetDamperTolerance()};
    if (!m_strCategoriaSerrande.isEmpty())
        pen.layer = m_strCategoriaSerrande;
    const double x = r[0], w = r[1], y1 = r[2], y2 = r[3];
    if (face == 1) {
        for (int f : {1, 3}) {
            pen.rect(f, x, w, y1, y2);
            // The margins leave at the upper edge and one casing depth below it. For a strip
            // exactly that deep, as AddSerrandaCad passes it, the second pair lies on the lower
            // edge.
            for (double yh : {y2, y2 - u.C}) {
                pen.line(f, x - m0, yh, x, yh);
                pen.line(f, x + w, yh, x + w + m0, yh);
            }
            for (double xv : {x - m0, x + w + m0}) {
                pen.line(f, xv, y2 - m1, xv, y2);
                pen.line(f, xv, y1, xv, y1 + m1);
            }
            if (u.pan)
                u.pan->AddDamperBlades(true, x, y1, qint16(f), size, M.disegni, id, pen.group, QStringLiteral("0"));
        }
    } else if (face == 4) {
        pen.rect(4, x, w, y1, y2);
        if (!skip) {
            // Face-on, the frame's overhang along the unit is the margin this damper shows in the
            // side view and the overhang across is the one of the end view, so the three views
            // agree.
            const double a = src->GetDamperSize(1, false, 2), b = src->GetDamperSize(0, false, 2);
            pen.rect(4, x - a, w + 2 * a, y1 - b, y2 + b);
            actuatorMark(*this, pen, 4, r, actuatorAbove(*this, src, actuatorSide, attributes, true), src);
        }
    } else if (face == 0) {
        // The end view is built aside because each record may be needed twice, once as it is for
        // face 0 and once mirrored for face 2.
        CArrayCad local;
        Pen end{local, pen.group, id, attributes, pen.tolerance, pen.layer};
        end.rect(0, x, w, y1, y2);
        edgeStubs(end, 0, x, w, y1, y2, m0, m1);
        // A damper with attributes appears on an end wall only where its row starts or ends;
        // without attributes it goes to both.
        const bool front = !attributes || IsRowStart();
        const bool back = !attributes || IsRowEnd();
        for (const infoOggettiCad &o : local) {
            if (front)
                M.oggettiCad.append(o);
            if (back)
                AddMirroredFace(M, o, false, false);
        }
    }
}

// Draws one damper of a side wall: face-on in that wall for face 1, edge-on in the top view for
// face 4 and in an end wall for faces 0 and 2. Any secondLayout other than 0 means the second of
// the two side walls.
void CBaseSect::AddSerrandeRowFrameCad(infoPannelliSezione &M, const double r[4], int face, int, bool attributes,
                                       double secondLayout, double size, bool lungoY, CBaseSect *other)
{
    DamperUnit u = damperUnit(*this);
    m_adSerrandeCad[2] = 0.0;
    const int id = m_bSenzaIdCad ? -1 : m_nPosizione;
    CBaseSect *src = other ? other : this;
    const double m0 = src->GetDamperSize(face, false, 3), m1 = src->GetDamperSize(face, true, 3);
    Pen pen{M.oggettiCad, u.group(), id, attributes, GetDamperTolerance()};
    const double x = r[0], w = r[1], y1 = r[2], y2 = r[3];
    const bool second = secondLayout != 0.0;
    // Picks the wall from the inspection side: with side 1 the first layout lands on face 1 and
    // the second on face 3; with side 0 it is the reverse.
    const bool face3 = (u.side == 1) == second;
    const double t = src->GetDamperThickness(), d = src->GetDamperDepth();
    const qint16 mode = src->GetDamperMode();
    svilPann panel;
    const bool actuator = IsPanelOk(panel);
    if (face == 1) {
        const int f = face3 ? 3 : 1;
        pen.rect(f, x, w, y1, y2);
        const double a = src->GetDamperSize(4, false, 3), b = src->GetDamperSize(0, false, 3);
        pen.rect(f, x - a, w + 2 * a, y1 - b, y2 + b);
        if (actuator) {
            if (!lungoY) {
                // A damper not turned along y carries its actuator above the opening, centred on
                // its width. A turned one, below, carries it beside the opening at about half
                // height.
                pen.rect(f, x + w / 2 - t / 2, t, y2, y2 + d);
            } else {
                const double mid = (y1 + y2) / 2;
                const double ax = mode == 1 ? x + w : x - d;
                // The mark ends half a thickness under the middle: for heights 0 to 200 and a
                // thickness of 40 it runs from 40 to 80.
                pen.rect(f, ax, d, mid - t / 2 - t, mid - t / 2);
            }
        }
    } else if (face == 4) {
        pen.rect(4, x, w, y1, y2);
        // The blades start at the far edge of the strip, or one casing depth before it when the
        // damper is in face 3.
        if (!lungoY && !attributes && u.pan)
            u.pan->AddDamperBlades(true, x, y2 + (face3 ? -u.C : 0.0), 4, size, M.disegni, id, pen.group,
                                   QStringLiteral("0"));
        // The stubs turn away from the strip when attributes and wall 3 go together, or when both
        // are absent.
        edgeStubs(pen, 4, x, w, y1, y2, m0, m1, attributes == face3);
        if (lungoY && actuator) {
            const double ax = mode == 1 ? x + w : x - d;
            double centre = face3 ? y1 + std::abs(y2 - y1) / 2 : y2 + std::abs(y2 - y1) / 2;
            if (attributes)
                centre = face3 ? y1 - u.C / 2 - t : y2 - u.C / 2;
            pen.rect(4, ax, d, centre - t / 2, centre + t / 2);
            // With mode -1 the first mark is on the left, so this one adds the right-hand end and
            // the damper shows a mark at both.
            if (attributes && mode == -1)
                pen.rect(4, x + w, d, centre - t / 2, centre + t / 2);
        }
    } else if (face == 0 || face == 2) {
        // The far end wall is seen from the other side, so the inspection side changes over for
        // it.
        const int side = face == 2 ? 1 - u.side : u.side;
        pen.rect(face, x, w, y1, y2);
        if (lungoY && !attributes && u.pan) {
            const bool disagree = (side == 1) != second;
            u.pan->AddDamperBlades(false, disagree ? x - u.C : x, y1, qint16(face), std::abs(y2 - y1), M.disegni, id,
                                   pen.group, QStringLiteral("0"));
        }
        sideStubs(pen, face, x, w, y1, y2, m0, m1, false);
    }
}

// ============================================================================
// opening profiles: joints, grilles and flanges
// ============================================================================

void CBaseSect::AddGiuntoCad(int face, double y, int h, infoPannelliSezione &M, double X, int joint, CBaseSect *section)
{
    // Draws the flexible joint from the side, ending at X and hanging from y down by the height.
    // From the left come the start flange, folds of 45 degrees and the end flange. y and hh are
    // local copies, so changes GetDamperJoint makes to them stay within this joint.
    DamperUnit u = damperUnit(*this);
    double hh = h;
    GetDamperJoint(face, y, hh, section ? section : this, 0);
    const double H = hh;
    const double L = GetLenGiunto(joint);
    Pen pen{M.oggettiCad, u.group(), m_bSenzaIdCad ? -1 : m_nPosizione};
    // 28 mm at either end belong to the flanges, 25 of leg and 3 of plate. A joint of 56 mm or
    // less therefore has no folds and shows its flanges alone. A length of 156 leaves 100, which
    // makes 4 folds of 25.
    const double S = L - 56;
    if (S > 0) {
        const int n = std::max(1, FoldCount(S));
        const double p = S / n;
        double xs = X - L + 28;
        while (xs < X - 28) {
            // When the run left is at least 3 mm short of a whole fold, the fold is cut to end at
            // X - 28. This also catches the tiny remainder that adding up p can leave, which would
            // otherwise push a full fold into the end flange.
            if ((X - 25) - xs <= p) {
                const double r = X - 28 - xs;
                pen.line(face, xs, y, xs + r, y - r);
                pen.line(face, xs, y - H, xs + r, y - H + r);
                break;
            }
            pen.line(face, xs, y, xs + p, y - p);
            pen.line(face, xs, y - H, xs + p, y - H + p);
            pen.line(face, xs + p, y - H + p, xs + p, y - p);
            xs += p;
            // The same test for the fold going back out. r may have come down to 0 here, in which
            // case no line is added.
            if ((X - 25) - xs <= p) {
                const double r = X - 28 - xs;
                if (r > 0) {
                    pen.line(face, xs, y - p, xs + r, y - p + r);
                    pen.line(face, xs, y - H + p, xs + r, y - H + p - r);
                }
                break;
            }
            pen.line(face, xs, y - p, xs + p, y);
            pen.line(face, xs, y - H + p, xs + p, y - H);
            xs += p;
        }
    }
    // The end flange and the start flange with its plate.
    pen.line(face, X - 28, y, X - 3, y);
    pen.line(face, X - 28, y - H, X - 3, y - H);
    // A joint on top of a damper gets no start plate of its own, so its legs run the 3 mm further
    // to X - L.
    if (!IsDamperOnTop(joint)) {
        pen.line(face, X - L + 3, y, X - L + 28, y);
        pen.line(face, X - L + 3, y - H, X - L + 28, y - H);
        pen.rect(face, X - L, 3, y - H - 25, y + 25);
    } else {
        pen.line(face, X - L, y, X - L + 28, y);
        pen.line(face, X - L, y - H, X - L + 28, y - H);
    }
    pen.rect(face, X - 3, 3, y - H - 25, y + 25);
}

// Draws a joint that runs along y, between x - w and x, and puts it into two faces: top and its
// copy, both end walls with mirror, otherwise both side walls. L is the coordinate where the joint
// ends and not a length.
void CBaseSect::AddWallSerrandaCad(double x, double y, infoPannelliSezione &M, double w, double L, bool topView,
                                   bool mirror, bool withId)
{
    DamperUnit u = damperUnit(*this);
    // One group per face, so that the copy in the second face can be handled apart from the first.
    const int g1 = u.group(), g2 = u.group();
    const int F1 = topView ? 4 : (mirror ? 0 : 1);
    const int F2 = topView ? 5 : F1 + 2;
    // The joint hook is not asked for the end walls; there x and w are used as passed.
    if (!mirror)
        GetDamperJoint(F1, x, w, this, 0);
    const bool fan = m_nTipo == 21;
    CArrayCad local;
    Pen pen{local, g1, withId && !m_bSenzaIdCad ? m_nPosizione : -1};
    double length = std::abs(L - y);
    if (fan && (L != 0 || topView))
        length = std::min(length, GetLenGiunto(1));
    // A joint too short for its two flanges keeps its full length for the fold pitch, so p does
    // not turn negative.
    const double S = length - 56 > 0 ? length - 56 : length;
    const int n = std::max(1, FoldCount(S));
    const double p = S / n;
    const double W = std::trunc(w);
    // An end of 0 means no end was given, and the joint then reaches to the top of the net height.
    // In the top view 0 is a real coordinate and is taken as it stands.
    double E = u.NH + u.P;
    if (L != 0 || topView) {
        E = L;
        if (fan)
            E = std::min(E, y + GetLenGiunto(0));
    }
    double y0 = y + 28;
    if (p > 0) {
        // Goes by pairs of folds, in and out again, so y0 is back on the edge after each pass. For
        // y 0 and an end at 156, p is 25 and y0 goes 28, 78, 128, which is exactly 28 before the
        // end.
        while (y0 + 2 * p <= E - 28) {
            pen.line(F1, x, y0, x - p, y0 + p);
            pen.line(F1, x - W, y0, x - W + p, y0 + p);
            pen.line(F1, x - W + p, y0 + p, x - p, y0 + p);
            pen.line(F1, x - p, y0 + p, x, y0 + 2 * p);
            pen.line(F1, x - W + p, y0 + p, x - W, y0 + 2 * p);
            y0 += 2 * p;
        }
        const double rest = E - 28 - y0;
        // What is left after the last whole pair becomes one inward fold, no longer than p.
        if (rest > 0) {
            const double r = std::min(p, rest);
            pen.line(F1, x, y0, x - r, y0 + r);
            pen.line(F1, x - W, y0, x - W + r, y0 + r);
            y0 += r;
        }
    }
    for (double xe : {x, x - W}) {
        pen.line(F1, xe, y + 3, xe, y + 28);
        // The end leg starts where the folds stopped and not at a fixed distance from E, so it
        // joins the last fold. In the example it runs from 128 to 153, and the plate fills the
        // rest up to 156.
        pen.line(F1, xe, y0, xe, y0 + 25);
    }
    pen.rect(F1, x - W - 32.5, W + 65, y, y + 3);
    pen.rect(F1, x - W - 32.5, W + 65, E - 3, E);
    // For a fan the joint may stop short of L; the stretch from there to L is closed by a plain
    // duct as wide as the opening.
    if (fan)
        pen.rect(F1, x - W, W, E, L);
    // The far end wall needs mirrored coordinates, while the second side wall and the top's copy
    // take the same ones. A fan outside the end walls stays in its first face.
    for (const infoOggettiCad &o : local) {
        M.oggettiCad.append(o);
        infoOggettiCad c = o;
        c.identificativo = g2;
        if (F2 == 2)
            AddMirroredFace(M, c, false, false);
        else if (!fan) {
            c.vista = qint16(F2);
            M.oggettiCad.append(c);
        }
    }
}

// Draws an opening grille from the side as a strip 50 mm deep that ends at X and hangs from y. For
// face 1 it fills both side walls by itself, so a caller must not ask for face 3 as well.
void CBaseSect::AddGrigliaCad(int face, double y, int h, infoPannelliSezione &M, double X, CBaseSect *)
{
    DamperUnit u = damperUnit(*this);
    double hh = h;
    // Works on copies of y and the height; the outline below uses whatever they hold after this
    // call.
    GetDamperText(face, y, hh, &M.oggettiCad, X, 0);
    const double H = hh;
    const double m1 = m_nLenFlangia, m2 = m_nLenFlangiaVert;
    const double p = GrillePitch();
    Pen pen{M.oggettiCad, u.group(), m_bSenzaIdCad ? -1 : m_nPosizione};
    const QList<int> faces = face == 1 ? QList<int>{1, 3} : QList<int>{face};
    for (int f : faces) {
        pen.rect(f, X - 50, 50, y - H, y);
        for (double xe : {X - 50, X}) {
            const double in = xe == X ? -m2 : m2;
            pen.line(f, xe, y, xe, y + m1);
            pen.line(f, xe, y - H, xe, y - H - m1);
            pen.line(f, xe, y + m1, xe + in, y + m1);
            pen.line(f, xe, y - H - m1, xe + in, y - H - m1);
        }
        // Slats are left out where the damper frame is shown. Otherwise a height of 100 at a pitch
        // of 25 gives three slanted lines, since the one that would end on the lower edge is
        // dropped.
        if (p > 0 && !HasDamperFrame()) {
            for (int k = 0; y - (k + 1) * p > y - H; ++k)
                pen.line(f, X - 50, y - (k + 1) * p, X, y - k * p);
        }
    }
}

// The same grille lying flat: 50 mm deep below y and w wide to the left of X. Callers pass the
// upper edge, so to place a grille above a line they add the 50 themselves.
void CBaseSect::AddGrigliaPlanCad(int face, double y, int w, infoPannelliSezione &M, double X)
{
    DamperUnit u = damperUnit(*this);
    const double m1 = m_nLenFlangia, m2 = m_nLenFlangiaVert;
    const double p = GrillePitch();
    // Collected first because an end view also needs a mirrored copy on the far wall.
    CArrayCad local;
    Pen pen{local, u.group(), m_bSenzaIdCad ? -1 : m_nPosizione};
    pen.rect(face, X - w, w, y - 50, y);
    for (double ye : {y - 50, y}) {
        const double in = ye == y ? -m2 : m2;
        pen.line(face, X, ye, X + m1, ye);
        pen.line(face, X - w, ye, X - w - m1, ye);
        pen.line(face, X + m1, ye, X + m1, ye + in);
        pen.line(face, X - w - m1, ye, X - w - m1, ye + in);
    }
    if (p > 0) {
        // Starts at the right edge and stops before a slat would reach the left one.
        for (double xx = X; xx - p > X - w; xx -= p)
            pen.line(face, xx - p, y - 50, xx, y);
    }
    for (const infoOggettiCad &o : local) {
        M.oggettiCad.append(o);
        if (face == 0)
            AddMirroredFace(M, o, false, false);
    }
}

// The flange is a plate of the configured thickness ending at X, with a lip of 20 mm beyond the
// opening at top and bottom. It is drawn in the one face given, so a side-wall flange takes one
// call per wall.
void CBaseSect::AddFlangiaCad(int face, double y, int h, infoPannelliSezione &M, double X)
{
    DamperUnit u = damperUnit(*this);
    const double t = GetOptionValue(QStringLiteral("SPESSFLANGIA"));
    Pen pen{M.oggettiCad, u.group(), m_bSenzaIdCad ? -1 : m_nPosizione};
    pen.rect(face, X - t, t, y - h, y);
    for (double xe : {X, X - t}) {
        pen.line(face, xe, y, xe, y + 20);
        pen.line(face, xe, y - h - 20, xe, y - h);
    }
}

// Draws the flange of an opening that faces up or sideways. Here t is the extent along x, which
// the callers fill with the opening's size, and y1 to y2 is the plate's thickness. Both faces of
// the pair are drawn in one call.
void CBaseSect::AddFlangiaPlanCad(double x, double y1, infoPannelliSezione &M, double t, double y2, bool topView)
{
    DamperUnit u = damperUnit(*this);
    Pen pen{M.oggettiCad, u.group(), m_bSenzaIdCad ? -1 : m_nPosizione};
    for (int f : topView ? QList<int>{4, 5} : QList<int>{1, 3}) {
        pen.rect(f, x - t, t, y1, y2);
        for (double ye : {y2, y1}) {
            pen.line(f, x - t - 20, ye, x - t, ye);
            pen.line(f, x, ye, x + 20, ye);
        }
    }
}

// ============================================================================
// rain hoods
// ============================================================================

namespace {

// The opening height a hood takes from a damper record drawn in an inner
// position or without frame: the height of its size text.
bool textSized(const infoSerranda &r) { return r.posIntermedia || r.senzaTelaio; }

} // namespace

// The depth a hood takes in front of the opening, from the slope over the opening's height. It
// must use the same height rule as AddCuffiaCad, or the room kept free would differ from the hood
// drawn.
double CBaseSect::GetCuffiaDepth(CBaseSect *section)
{
    if (!section)
        return 0.0;
    const infoSerranda &r = section->m_serranda;
    // For an inner or frameless damper the record's own height is passed over and the size text is
    // parsed for the opening's height.
    const double H = textSized(r) ? infoSerranda(r.misura).dimH : r.dimH;
    return RoundedSlopeRun(H);
}

// Draws a hood ending at X as a mounting strip of depth off and a slanted body. Without direction
// the strip is at X and the body to its left: X 1000, off 10 and run 200 give a strip from 990 and
// a body from 790. With direction the body ends at X and the strip starts at 790.
void CBaseSect::AddCuffiaCad(int face, double y, int h, infoPannelliSezione &M, double X, bool direction,
                             int topHeight, int)
{
    DamperUnit u = damperUnit(*this);
    const double off = GetDamperOffset(), rim = GetDamperFrame();
    double h2 = h;
    // In the top view h is the width across, so the slope has to come from the separate height.
    double run = RoundedSlopeRun(face == 4 ? topHeight : h);
    if (textSized(m_serranda)) {
        const double Ht = infoSerranda(m_serranda.misura).dimH;
        run = RoundedSlopeRun(Ht);
        // The top view keeps the width passed in; the text's height changes the slope alone there.
        if (face != 4)
            h2 = Ht;
    }
    Pen pen{M.oggettiCad, u.group(), m_bSenzaIdCad ? -1 : m_nPosizione};
    if (face == 0 || face == 2) {
        if (direction) {
            pen.line(face, X, y, X - run, y);
            pen.line(face, X - run, y - h2, X - run + rim, y - h2);
            pen.line(face, X - run + rim, y - h2, X, y);
        } else {
            pen.line(face, X - run, y, X, y);
            pen.line(face, X - off - rim, y - h2, X - off, y - h2);
            pen.line(face, X - off - rim, y - h2, X - off - run, y);
        }
        // In the end walls the outline of the body is enough and the mounting strip is not drawn.
        return;
    }
    const double x0 = X - (direction ? run : 0.0) - off;
    pen.rect(face, x0, off, y - h2, y);
    if (face == 1) {
        // The strip above went into face 1; the opposite side wall gets the same one, and the loop
        // then draws the body in both.
        pen.rect(3, x0, off, y - h2, y);
        for (int f : {1, 3}) {
            if (!direction) {
                pen.line(f, X - off - run, y, X - off, y);
                pen.line(f, X - off - rim, y - h2, X - off, y - h2);
                pen.line(f, X - off - rim, y - h2, X - off - run, y);
            } else {
                pen.line(f, X - run, y, X, y);
                pen.line(f, X - run, y - h2, X - run + rim, y - h2);
                pen.line(f, X - run + rim, y - h2, X, y);
            }
        }
    } else if (face == 4) {
        pen.rect(4, X - run - (direction ? 0.0 : off), run, y - h2, y);
    }
}

// Draws in the top view the hood of a side-wall damper, with its strip next to y and the body
// beyond it. direction sends both towards smaller y. Other faces are left to AddCuffiaCad.
void CBaseSect::AddCuffiaTopCad(int face, double y, int w, infoPannelliSezione &M, double X, bool direction)
{
    if (face != 4)
        return;
    DamperUnit u = damperUnit(*this);
    double width = w;
    if (textSized(m_serranda)) {
        const infoSerranda text(m_serranda.misura);
        // These accessory values say which dimension of the size text lies along the unit: its
        // width when one of them is set, otherwise its height.
        const bool across = GetValAccessorio(26) == 62 || GetValAccessorio(26) == 473 || GetValAccessorio(41) == 94
                            || GetValAccessorio(41) == 3117 || GetValAccessorio(226) == 641;
        width = across ? text.dimB : text.dimH;
    }
    const double off = GetDamperOffset();
    const double run = RoundedSlopeRun(width);
    Pen pen{M.oggettiCad, u.group(), m_bSenzaIdCad ? -1 : m_nPosizione};
    if (!direction) {
        pen.rect(4, X - width, width, y, y + off);
        pen.rect(4, X - width, width, y + off, y + off + run);
    } else {
        pen.rect(4, X - width, width, y - off, y);
        pen.rect(4, X - width, width, y - off - run, y - off);
    }
}

// ============================================================================
// opening accessories of a damper wall
// ============================================================================

namespace {

// Names the calling routine's kind of opening: End for end walls, Row for side walls, Roof for
// roof and floor.
enum class GateForm { End, Row, Roof };

// The connection flange of the dampers of S in T's casing: drawn unless the
// box's own accessories say it is not, or always with the record's flag.
bool flangeGate(CBaseSect &T, CBaseSect *S, GateForm form)
{
    // The record's own mark overrides the accessory rules below. S is read without a test, so
    // callers must have ruled out null.
    if (S->m_serranda.conFlangia)
        return true;
    CBaseSect *p1 = T.GetPartnerSect(1), *p2 = T.GetPartnerSect(2);
    const int k = T.m_nTipo;
    // Each condition is a reason to leave the flange out, and the flange is drawn as soon as one
    // of the three fails. A kind 6 without value 2975 on 344 fails here and gets its flange; with
    // that value the three hold and it gets none. A kind 5 has none unless its record asks for it.
    const bool c1 = acc(S, 344, 2975) || (k != 6 && !(k == 7 && S != p1));
    // For kind 8 the rule covers the second partner's damper, and the section's own one except in
    // a side wall.
    const bool eight = k == 8 && (S == p2 || (form != GateForm::Row && S == &T));
    const bool c2 = acc(S, 349, 2990) || (!eight && !(k == 7 && S == p1));
    bool c3 = true;
    // A side wall skips this rule, so there kinds 22 and 23 get a flange through the record's mark
    // alone.
    if (form != GateForm::Row)
        c3 = acc(S, 378, 3121) || (form == GateForm::End && S == p1) || !(k == 22 || k == 23);
    return !(c1 && c2 && c3);
}

} // namespace

// Adds up how far the accessories stand out from the wall. A casing and a grille with a C of 150
// give 200; where the section uses an end panel and the damper has no frame, one C comes off and
// 50 remain.
double CBaseSect::GetOpeningProjection(CBaseSect *S, bool withMinimum)
{
    if (!S)
        return 0.0;
    DamperUnit u = damperUnit(*this);
    const Accessories a = accessoriesOf(S, false);
    double d = 0.0;
    if (a.joint)
        d += GetLenGiunto(0);
    if (a.grille)
        d += 50.0;
    if (a.hood)
        d += GetCuffiaDepth(S);
    if (a.casing)
        d += u.C;
    if (UsesEndPanel() && a.noFrame)
        d -= u.C;
    // Applied after the sum, so the minimum also lifts a result that the missing frame has
    // reduced.
    if (withMinimum && (m_nTipo == 8 || m_nTipo == 22 || m_nTipo == 23))
        d = std::max(d, GetEndLengthMin(S));
    return d;
}

// Stacks the accessories of an end-wall damper outwards from rect[0]: casing, grille, hood, joint,
// flange. The start side SR and the end side ER are drawn apart and both can apply. The blocks
// share w and x, so changing their order changes the positions.
void CBaseSect::AddSerrandeFlangeCad(infoPannelliSezione &M, CBaseSect *S, const double rect[4], int face, bool I,
                                     int sectionId)
{
    if (!S || S->m_serranda.dimB < 1 || S->m_serranda.dimH < 1)
        return;
    DamperUnit u = damperUnit(*this);
    const infoSerranda &r = S->m_serranda;
    const Accessories a = accessoriesOf(S, false);
    const double C = u.C, P = u.P, PT = u.T, AL = u.AL;
    const double F = GetOptionValue(QStringLiteral("SPESSFLANGIA"));
    const double J = GetLenGiunto(0);
    const double x0 = rect[0], y1 = rect[2], y2 = rect[3];
    const int h = int(std::abs(y2 - y1));
    const bool NF = a.noFrame;
    const bool T22 = m_nTipo == 22, T23 = m_nTipo == 23;
    const bool OV = u.stacked;
    const int sp = S->m_nPosizione;
    const bool srBase = sp == 1 || S->IsRowStart() || (m_nTipo == 8 && OV) || (sp == u.PR + 1 && OV);
    // Kinds 22 and 23 get their accessories at the start side wherever they stand. For the flange,
    // two lines below, that holds for kind 22 only.
    const bool SR = srBase || T22 || T23;
    const bool SRflange = srBase || T22;
    const bool ER = (m_nPosizione == u.sections || S->IsRowEnd()) && m_nPosizione != 1;
    const bool X22 = S->m_bSezioneInterna && T22 && !OV;
    // The casing, grille and hood routines fill both side walls from face 1, so these blocks skip
    // a call for face 3. The joint and flange routines draw a single face, and their blocks run
    // for face 3 too.
    const bool boxy = face == 1 || face == 4;
    const double size = face == 1 ? r.dimH : r.dimB;
    // w is the edge from which the next accessory is measured and x the place of the last one
    // drawn.
    double w = x0, x = x0;

    // The damper casing.
    if (a.casing && boxy) {
        if (SR) {
            // With its own frame the damper already takes the first C in front of the wall, so the
            // casing goes one further: from x0 0 and C 150 it covers -300 to -150. Without a frame
            // it covers -150 to 0.
            x = X22 ? w + P + C : (I ? x0 : x0 - C * (NF ? 1 : 2));
            w = x;
            const double box[4] = {x, C, y1, y2};
            AddSerrandeFrameCad(M, box, face, size, r.numSerrande, I, r.lungoY, sectionId, nullptr, 0);
            // The second value collects the depth in front of the start side, the first value the
            // depth behind the end. Adding for face 1 alone keeps the top view's call for the same
            // opening from counting the casing twice.
            if (face == 1 && !I)
                m_adSerrandeCad[1] += C;
        }
        if (ER) {
            x = I ? w - C : w + P + (NF ? 0.0 : C);
            if (face == 1 && !I && !NF)
                m_adSerrandeCad[0] += C;
            const double box[4] = {x, C, y1, y2};
            AddSerrandeFrameCad(M, box, face, size, r.numSerrande, I, r.lungoY, sectionId, nullptr, 0);
        }
    }
    // Gives the right edge for a grille or hood at the start side, and moves w and x on the way.
    // With x0 0 and C 150, a framed damper without casing gives -150, just in front of its frame;
    // with a casing w is already -300 and is used as it is.
    const auto startAt = [&](double depth) {
        if (X22) {
            w = w + P + 2 * C + depth - (a.casing ? P + C : 0.0) - (NF ? 2 * C : 0.0) - (I ? C : 0.0);
            x = w;
        } else if (I) {
            x = (T22 && !OV ? x : x0 - C) - (AL + PT);
        } else {
            x = w;
        }
        return (!NF && !a.casing && !I) ? x - C : x;
    };
    // The drawing routines want the right edge, so the accessory's own depth is part of the sum.
    // For w 1000, P 50 and C 150, a framed damper without casing puts a 50 mm grille's right edge
    // at 1250.
    const auto endAt = [&](double depth) {
        const double base = I ? x + AL + PT : w;
        return base + (NF ? 0.0 : C) + depth + (a.casing && (NF || I) ? C : 0.0) + (!a.casing && !I ? P : 0.0);
    };
    // The grille.
    if (a.grille && boxy) {
        if (SR) {
            const double at = startAt(50.0);
            AddGrigliaCad(face, y2, h, M, at, S);
            if (face == 1)
                m_adSerrandeCad[1] += 50.0;
            // Puts the reference back to the wall, because the end side below measures from there.
            w = x0;
        }
        if (ER) {
            x = endAt(50.0);
            AddGrigliaCad(face, y2, h, M, x, S);
            if (face == 1)
                m_adSerrandeCad[0] += 50.0;
        }
    }
    // The rain hood, drawn by the damper section.
    if (a.hood && boxy) {
        const double Hd = GetCuffiaDepth(S);
        const int topHeight = int(face == 1 ? r.dimB : r.dimH);
        if (SR) {
            const double at = startAt(Hd);
            // Called on S because AddCuffiaCad reads the damper record of its own object; called
            // on this section it would use the wrong opening.
            S->AddCuffiaCad(face, y2, h, M, at, X22, topHeight, I);
            if (face == 1)
                m_adSerrandeCad[1] += Hd;
            w = x0;
        }
        if (ER) {
            x = endAt(Hd);
            S->AddCuffiaCad(face, y2, h, M, x, true, topHeight, I);
            if (face == 1)
                m_adSerrandeCad[0] += Hd;
        }
    }
    // The flexible joint; an upper level ahead of the return branch also has
    // its joint at the first upper section and loses P at the last one. The
    // layout's values are already positions (the kept index + 1).
    qv::UnitLayout layout;
    // The layout is read only if the unit has an upper level and can fill it in; a start below 1
    // means there is no upper section to compare with.
    const bool upper = u.ex && u.ex->HasUpperLevel() && u.ex->GetUnitLayout(layout) && layout.mandataTopStart >= 1;
    const bool upperFirst = upper && sp == layout.mandataTopStart;
    const bool upperLast = upper && layout.mandataTopEnd >= 1 && sp == layout.mandataTopEnd;
    if (a.joint) {
        if (SR || upperFirst) {
            if (X22) {
                w = w + 2 * C + J + P + (a.casing ? 2 * C : 0.0) - (NF ? 2 * C : 0.0) - (I ? C : 0.0);
                x = w;
            } else {
                if (a.casing)
                    w += (NF ? 1 : 2) * C;
                x = I ? (T22 && !OV ? w : x0 - C) - (AL + PT) : w;
            }
            const double at = x + (!NF && !I ? -C : 0.0) + (a.casing && !I ? -C : 0.0) + (a.grille ? -50.0 : 0.0);
            AddGiuntoCad(face, y2, h, M, at, 0, S);
            if (face == 1)
                m_adSerrandeCad[1] += J;
        }
        if (ER) {
            const double base = I ? x + AL + PT : w;
            x = base + (NF ? 0.0 : C) + (a.casing && (NF || I) ? C : 0.0) + (!a.casing && !I ? P : 0.0)
                - (upperLast && !I ? P : 0.0) + J + (a.grille ? C : 0.0);
            AddGiuntoCad(face, y2, h, M, x, 0, S);
            if (face == 1)
                m_adSerrandeCad[0] += J;
        }
    }
    // The connection flange.
    if (!I && flangeGate(*this, S, GateForm::End)) {
        if (SRflange) {
            x = X22 ? x0 + 2 * C + F + P + (a.casing ? 2 * C : 0.0) : x0;
            AddFlangiaCad(face, y2, h, M, x + (NF ? 0.0 : -C) + (a.casing ? -C : 0.0) + (a.grille ? -50.0 : 0.0));
            m_adSerrandeCad[1] += F;
        }
        if (ER) {
            // The end flange is measured from the section's and the module's lengths and not from
            // the running edge w.
            x = GetLunghezza() + 2 * P + M.lunghezza + (!NF && !a.casing ? C : 0.0) + F + (a.grille ? 50.0 : 0.0);
            AddFlangiaCad(face, y2, h, M, x);
            if (face == 1)
                m_adSerrandeCad[0] += F;
        }
    }
}

// Places the accessories of a side-wall damper in the top view and the end walls; face 1 is not
// handled. For the top view the accessories move across in A and B, for the end walls in X.
void CBaseSect::AddRowFlangeCad(infoPannelliSezione &M, CBaseSect *S, const double rect[4], int face, bool sideFlag,
                                bool I)
{
    if (!S || (face != 0 && face != 2 && face != 4))
        return;
    DamperUnit u = damperUnit(*this);
    const infoSerranda &r = S->m_serranda;
    const Accessories a = accessoriesOf(S, true);
    const double C = u.C, P = u.P, PT = u.T;
    const double F = GetOptionValue(QStringLiteral("SPESSFLANGIA"));
    const double J = GetLenGiunto(0);
    // n tells whether the damper is in the near side wall. For the far end wall the view is
    // reversed, so the same damper counts as near for face 0 and as far for face 2.
    const bool n = (u.side == 1 && !sideFlag) || (u.side == 0 && sideFlag);
    const bool m = face == 2 ? !n : n;
    // rect[1] is a width, so x + y further down is the opening's right edge, which the plan
    // routines expect.
    const double x = rect[0], y = rect[1], a0 = rect[2], b0 = rect[3];
    double A = a0, B = b0, X = x;
    const double sgn = m ? 1.0 : -1.0;     // +1 on the near side
    // A damper turned along y swaps its two dimensions between the unit's length and the height.
    const double along = r.lungoY ? r.dimB : r.dimH;
    const double across = r.lungoY ? r.dimH : r.dimB;
    // The depth is added to the damper's own section S and not to the section whose casing is
    // drawn.
    double &A0 = S->m_adSerrandeCad[0];
    if (a.casing) {
        if (face == 4) {
            if (!a.noFrame) {
                // Outside, the casing moves away from the wall by one C: down on the near side, up
                // on the far one. Inside the direction reverses. A and B stay moved, so the
                // accessories that follow start from the casing.
                const double by = (m ? -C : C) * (I ? -1.0 : 1.0);
                A += by;
                B += by;
            }
            const double box[4] = {x, y, A, B};
            AddSerrandeRowFrameCad(M, box, 4, 0, I, sideFlag ? 1.0 : 0.0, along, r.lungoY, nullptr);
        } else {
            if (!a.noFrame) {
                // In the end view outwards has the opposite sign from the top view, hence the
                // swapped C.
                X += (m ? C : -C) * (I ? -1.0 : 1.0);
                if (m && !I)
                    A0 += C;
            }
            const double box[4] = {X, y, a0, b0};
            AddSerrandeRowFrameCad(M, box, face, 0, I, sideFlag ? 1.0 : 0.0, across, r.lungoY, nullptr);
        }
    }
    if (a.grille) {
        if (face == 4) {
            if (I && m)
                A -= C;
            A = !I ? A + (m ? 0.0 : 50.0) : (m ? A - PT : A + C + PT + 50.0);
            if (a.noFrame && !a.casing)
                A += sgn * C;
            if (I && a.casing)
                A -= sgn * C;
            AddGrigliaPlanCad(4, A, int(along), M, x + y);
        } else {
            X += (m ? 50.0 : 0.0) + (I ? sgn * P : 0.0) + (a.casing ? sgn * C : 0.0);
            AddGrigliaCad(face, B, int(std::abs(B - A)), M, X, S);
            if (m)
                A0 += 50.0;
        }
    }
    if (a.hood) {
        const double Hd = GetCuffiaDepth(S);
        if (face == 4) {
            if (a.casing && (a.noFrame || I))
                A -= sgn * C;
            if (a.noFrame)
                A += sgn * C;
            if (I)
                A -= sgn * (C + PT);
            const bool wide = acc(S, 26, 62) || acc(S, 26, 473) || acc(S, 41, 94) || acc(S, 41, 3117)
                              || acc(S, 226, 641);
            const double hw = wide ? r.dimB : r.dimH;
            // The hood routine measures from the right edge, so the left one is passed with the
            // hood's width added.
            AddCuffiaTopCad(4, A, int(hw), M, hw + x, m);
        } else {
            X += (m ? Hd : 0.0) + (I ? sgn * P : 0.0) + (a.casing ? sgn * C : 0.0);
            AddCuffiaCad(face, B, int(std::abs(B - A)), M, X, m, int(r.dimH), I);
            if (m)
                A0 += Hd;
        }
    }
    if (a.joint) {
        if (face == 4) {
            if (a.noFrame && !a.casing)
                A += sgn * C;
            if (I) {
                A -= sgn * (C + PT);
                if (a.casing)
                    A -= sgn * C;
            }
            // The joint is drawn from A upwards, so on the near side its start first moves out by
            // its own length.
            A -= m ? J : 0.0;
            AddWallSerrandaCad(x + y, A, M, along, A + J, true, false, true);
        } else {
            X += (m ? J : 0.0) + (!a.noFrame && !I ? sgn * C : 0.0) + (I ? sgn * P : 0.0) + (a.casing ? sgn * C : 0.0);
            AddGiuntoCad(face, b0, int(std::abs(b0 - a0)), M, X, 0, S);
            if (m)
                A0 += J;
        }
    }
    if (face == 4 && flangeGate(*this, S, GateForm::Row)) {
        const double f1 = (a.noFrame ? 0.0 : A) - (m ? F : 0.0) - (a.grille ? 50.0 : 0.0);
        AddFlangiaPlanCad(x + y, f1, M, along, f1 + F, true);
    }
}

// Places the accessories of a roof or floor damper in the side and end views. Face 4 is turned
// away at the start, so the top view of such a damper shows its frame without accessories.
void CBaseSect::AddSerrandaFlangeCad(infoPannelliSezione &M, CBaseSect *S, const double rect[4], int face, bool I)
{
    if (!S || face < 0 || face > 2)
        return;
    DamperUnit u = damperUnit(*this);
    const infoSerranda &r = S->m_serranda;
    Accessories a = accessoriesOf(S, false);
    // Replaces the general rule: accessory 181 takes the frame away here only for kinds 7 and 8.
    a.noFrame = acc(S, 21, 52) || acc(S, 182, 485) || (acc(S, 181, 483) && (m_nTipo == 7 || m_nTipo == 8))
                || r.senzaTelaio;
    const double C = u.C, PT = u.T, AL = u.AL;
    const double F = GetOptionValue(QStringLiteral("SPESSFLANGIA"));
    const double J = GetLenGiunto(0);
    const double x = rect[0], w = rect[1], y1o = rect[2], y2o = rect[3];
    double y1 = y1o, y2 = y2o;
    int placement = S->GetValAccessorio(26);
    if (placement <= 0)
        placement = S->GetValAccessorio(41);
    // These two codes put the damper at the bottom of the casing, as in AddSerrandaCad, so its
    // joint has to run downwards.
    const bool low = placement == 1063 || placement == 3004;
    double turned[4] = {x, w, y1, y2};
    // Hands the opening's outline to the hook, which may change the array. The joint below takes
    // its width from the array afterwards; if the hook leaves it alone, that width is the damper's
    // height value.
    const auto turn = [&]() {
        turned[0] = w - r.dimH;
        turned[1] = w;
        turned[2] = y1;
        turned[3] = y2;
        OnFlangeAdded(turned, 1, S, 1);
    };
    const bool side = face == 1;
    if (a.casing) {
        if (side) {
            const double by = I ? -C : (a.noFrame ? 0.0 : C);
            const double box[4] = {x, r.dimH, y1 + by, y2 + by};
            AddSerrandaFrameCad(M, box, 1, false, I, r.dimH, 1, -1, nullptr, 0);
        } else {
            if (!a.noFrame) {
                y1 += I ? -C : C;
                y2 += I ? -C : C;
            }
            const double box[4] = {x, w, y1, y2};
            AddSerrandaFrameCad(M, box, 0, false, I, r.dimH, 1, -1, S, 0);
            // Inside, the shift was meant for the casing alone, so the heights go back before the
            // next accessory uses them.
            if (I) {
                y1 = y1o;
                y2 = y2o;
            }
        }
    }
    if (a.grille) {
        if (side) {
            if (!I) {
                if (a.noFrame)
                    y2 -= C;
                if (a.casing)
                    y2 += C;
            } else {
                y2 = low ? y1o - PT - 50 : y1o + PT + AL + (a.noFrame ? 0.0 : C);
            }
            turn();
            AddGrigliaPlanCad(1, y2 + 50, int(r.lungoY ? r.dimB : r.dimH), M, w);
        } else {
            if (!a.noFrame)
                y1 += C + (I ? PT : 0.0);
            AddGrigliaPlanCad(0, y1 + 50, int(r.lungoY ? r.dimH : r.dimB), M, x + w);
        }
    }
    // Shared by hood and joint. Outside, a missing frame brings the start down by one C and a
    // casing lifts it by one; inside, it is counted afresh from the damper's lower edge.
    const auto hoodHeight = [&]() {
        if (!I) {
            if (a.noFrame)
                y2 -= C;
            if (a.casing)
                y2 += C;
        } else {
            y2 = y1o + PT + AL + C;
        }
    };
    if (a.hood) {
        // The roof hood of the hood style in use has no outline of its own;
        // only its heights carry over.
        if (side) {
            hoodHeight();
            turn();
        } else if (!a.noFrame) {
            y1 += C + (I ? PT : 0.0);
        }
    }
    if (a.joint) {
        if (side) {
            hoodHeight();
            turn();
            const double width = std::abs(w - turned[0]);
            // At the bottom the joint ends at the damper's lower edge instead of starting at its
            // upper one.
            if (!I && low)
                AddWallSerrandaCad(w, y1 - J, M, width, y1, false, false, true);
            else
                AddWallSerrandaCad(w, y2, M, width, y2 + J, false, false, true);
        } else if (!I && low) {
            AddWallSerrandaCad(x + w, y1 - J, M, r.dimB, y1, false, true, true);
        } else {
            if (!a.noFrame)
                y1 += C + (I ? PT : 0.0);
            AddWallSerrandaCad(x + w, y1, M, r.dimB, y1 + J, false, true, true);
        }
    }
    if (side && !I && flangeGate(*this, S, GateForm::Roof)) {
        // Counts from the height passed in and not from y2, which the blocks above have moved. An
        // upper edge of 2000 with frame, a casing of 150 and a grille puts the flange at 2200.
        const double ys = y2o - (a.noFrame ? C : 0.0) + (a.casing ? C : 0.0) + (a.grille ? 50.0 : 0.0);
        AddFlangiaPlanCad(w, ys, M, r.dimH, ys + F, false);
    }
}

// Does nothing for a plain section. The array reaches an override as a pointer, so what it writes
// there is seen by AddSerrandaFlangeCad.
void CBaseSect::OnFlangeAdded(double[4], int, CBaseSect *, int) {}

// Changes the opening of a kind 6 section alone, and only for the accessory values tested below;
// in other cases rect is left as it came.
void CBaseSect::AdjustOpening(QRectF &rect, int side)
{
    if (m_nTipo != 6)
        return;
    DamperUnit u = damperUnit(*this);
    const int a26 = GetValAccessorio(26);
    // A side opening of a box ahead of the return branch of a stacked unit
    // reaches over both branches and three spacings.
    if (a26 == 61 && u.PR >= 0 && m_nPosizione <= u.PR && u.stacked && (side == 1 || side == 3) && u.ex) {
        const double spacing = u.pan ? u.pan->GetSpacingLength() : 110.0;
        const double reach = std::trunc(u.ex->GetOuterAltezzaAt(99) + u.ex->GetOuterAltezzaAt(-1) + 3 * spacing);
        // The rectangle may be upside down, so the reach goes to whichever edge is the upper one;
        // setting the other would collapse the opening.
        if (rect.bottom() >= rect.top())
            rect.setBottom(reach);
        else
            rect.setTop(reach);
    }
    if (m_nPosizione == 1 && u.stacked && (a26 == 63 || a26 == 816)) {
        const double spacing = u.pan ? u.pan->GetSpacingLength() : 110.0;
        const double d = std::trunc(rect.left() - spacing);
        // Moves the left edge out past the spacing, the accessories and 10 mm more: from 500, a
        // spacing of 110 and a projection of 200 give 180. The right edge stays, so the opening
        // grows.
        rect.setLeft(std::trunc(d - GetOpeningProjection(this, true)) - 10);
    }
}

// ============================================================================
// placement of a damper across its wall
// ============================================================================

void CBaseSect::CalcOpeningDamper(CBaseSect *S, int view, double rect[4], int mode, int index)
{
    // Fills rect[2] and rect[3] with the damper's extent, height for view 1 and width across for
    // view 4. Modes 1 and 3 place a single damper, 2 and 5 one of a row; with another mode, or a
    // missing position entry, rect stays untouched.
    if (!S || !rect)
        return;
    DamperUnit u = damperUnit(*this);
    if (!u.unit)
        return;
    infoSerranda &r = S->m_serranda;
    const double P = u.P;
    const bool single = mode == 1 || mode == 3;
    if (!single && mode != 2 && mode != 5)
        return;
    if (view == 1) {
        // The own damper of a kind 8 in a stacked unit asks for the net height with -1 instead of
        // its own position.
        const int pos = single && u.stacked && S == this && m_nTipo == 8 ? -1 : m_nPosizione;
        const double N = u.unit->GetNetAltezzaAt(pos);
        const double h = single && mode == 3 && !r.lungoY ? r.dimB : r.dimH;
        double y1 = 0.0;
        switch (r.posVerticale) {
        case 1:
            // Centred in the net height: P 50, N 1000 and h 400 give 350. Code 2 gives 600 without
            // the profile, which AddSerrandeRowCad adds later, and code 3 gives 50.
            y1 = P + (N - h) / 2;
            if (single && m_bSopra && u.construction == 1)
                y1 -= u.T;
            break;
        case 2: y1 = N - h; break;
        case 3: y1 = P; break;
        default: {
            const QList<double> &list = single && mode == 3 ? r.posX : r.posY;
            if (!has(list, 0))
                return;
            const double v = list.first();
            const double room = single ? N : N - h;
            // A position that would push the damper past the room falls back to the upper limit.
            // For a single damper with h 400 and N 1000, an offset of 300 gives P + 300, while 700
            // would reach 1100 and gives 600.
            y1 = h + v <= room ? P + v : N - h;
            break;
        }
        }
        rect[2] = y1;
        rect[3] = y1 + h;
        // The side view also leaves its result in the damper record, where the drawing routines
        // later read their starting height. The top view does not write there.
        r.dwgX1 = rect[0];
        r.dwgX2 = rect[1];
        r.dwgY1 = rect[2];
        r.dwgY2 = rect[3];
    } else if (view == 4) {
        const double w = mode == 3 ? r.dimH : r.dimB;
        const double Wn = u.NB;
        double y1 = 0.0;
        switch (r.posOrizzontale) {
        case 4:
            if (single) {
                y1 = (u.OB - w) / 2;
            } else {
                if (!has(r.dimX, 0) || !has(r.dimX, index))
                    return;
                const int n = r.numSerrande;
                // Centres a row of equal dampers with one profile between them, then steps by the
                // first one's width. For an outer width of 2100, two dampers of 1000 and P 50, the
                // margin is 25 and the second starts at 1075.
                const double s = (u.OB - ((n - 1) * P + n * w)) / 2;
                y1 = s + index * (P + r.dimX.first()) + (r.dimX.at(index) - w) / 2;
            }
            break;
        case 5: y1 = 0.0; break;
        case 6: y1 = Wn - w; break;
        default:
            if (!has(r.posX, 0))
                return;
            y1 = w + r.posX.first() <= Wn ? P + r.posX.first() : Wn - w;
            break;
        }
        rect[2] = y1;
        rect[3] = y1 + w;
    }
}

// ============================================================================
// dampers in the side walls and the roof
// ============================================================================

void CBaseSect::AddSerrandeRowCad(infoPannelliSezione &M, CBaseSect *S, double x, bool flag, bool second)
{
    // Draws the dampers of one side wall in the wall itself, the top view and both end walls, with
    // their accessories. second chooses the wall and flag puts the dampers inside the casing.
    if (!S)
        return;
    DamperUnit u = damperUnit(*this);
    if (!u.unit)
        return;
    infoSerranda &r = S->m_serranda;
    const double A = r.dimB, H = r.dimH, P = u.P, C = u.C;
    const int n = std::max(1, int(r.numSerrande));
    const bool noFrame = acc(S, 21, 52) || acc(S, 181, 483) || r.senzaTelaio;
    const double half = double(m_nLenFlangia2 / 2);
    // Kept before the loop, because each damper drawn writes its own height into the record and
    // the next one must not start from that.
    const double entryY = r.dwgY1;
    const double w = r.lungoY ? A : H, v = r.lungoY ? H : A;
    double c = 0.0;
    const bool centred = GetDamperCenter(c);
    if (!centred)
        c = 0.0;
    m_adSerrandeCad[2] = 0.0;
    if (noFrame || flag) {
        const double depth = GetOpeningProjection(S, true) + C;
        // The depth is booked for one of the two side walls and the other is set to 0; the
        // inspection side and second together tell which.
        const bool fourth = (!second && u.side == 1) || (second && u.side == 0);
        m_adSerrandeCad[3] = fourth ? depth : 0.0;
        m_adSerrandeCad[4] = fourth ? 0.0 : depth;
    }
    const double W2 = u.NB + 2 * P;
    const double minGap = u.dmp ? u.dmp->GetMinDamperGap() : 0.0;
    const auto height = [&](int i) {
        // Code 2 came from CalcOpeningDamper as N - h without the profile, so P is added here.
        double y = (r.posVerticale == 2 ? P : 0.0) + entryY;
        // In a centred pair the second damper takes its own height entry, provided the net height
        // leaves at least two minimum gaps; otherwise it stays level with the first.
        if (r.posVerticale == 1 && i == 1) {
            const double room = GetNetAltezzaPer(S) - (r.lungoY ? A : H);
            if (room >= 2 * minGap && has(r.posX, 1))
                y = P + r.posX.at(1);
        }
        if (flag) {
            // Inside, the damper clears the frame: up from the bottom edge for code 3, down for
            // the others. The centring value c counts for codes 3 and 2 only.
            if (r.posVerticale == 3) {
                y += half + c;
            } else {
                y -= half;
                if (r.posVerticale == 2)
                    y -= c;
            }
        }
        return y;
    };
    const QList<double> &along = r.lungoY ? r.posY : r.posX;
    for (int i = 0; i < n; ++i) {
        // A damper without its position entry is not drawn.
        if (!has(along, i))
            break;
        double xi = x + along.at(i);
        if (m_nTipo == 8 && S != this && flag && IsModuleLast() && !IsModuleFirst())
            xi += P;
        if (flag && ((IsModuleFirst() && M.lunghezza <= 0) || ((m_nTipo == 22 || m_nTipo == 23) && u.stacked))
            && m_nTipo != 8 && r.posOrizzontale == 6)
            xi += c;
        const double yi = height(i);
        // Face-on in the side wall.
        const double face[4] = {xi, w, yi, yi + v};
        if (!noFrame)
            AddSerrandeRowFrameCad(M, face, 1, 0, flag, second ? 1.0 : 0.0, v, r.lungoY, S);
        // After the loop the record holds the last damper drawn, as edges and not as widths.
        r.dwgX1 = xi;
        r.dwgX2 = xi + w;
        r.dwgY1 = yi;
        r.dwgY2 = yi + v;
        // Edge-on in the top view: a strip of the casing depth on the near or the far side.
        const bool near = (u.side == 1) == !second;
        const bool inside = flag || r.posIntermedia;
        // For T 50, C 150 and an outer width of 1500, the near strip lies at -150 to 0 outside and
        // at 54 to 204 inside; the far one at 1500 to 1650 and at 1296 to 1446.
        double s1, s2;
        if (near) {
            s1 = inside ? u.T + 4.0 : -C;
            s2 = inside ? u.T + 4.0 + C : 0.0;
        } else {
            s1 = inside ? W2 - (u.T + 4.0) - C : W2;
            s2 = inside ? W2 - (u.T + 4.0) : W2 + C;
        }
        if (u.stacked && m_nPosizione == u.PR + 1 && GetSerrandeSect() == S && u.dmp
            && GetAltezza() <= u.dmp->GetAltMonoblocco()) {
            // The first return section of a stacked unit is drawn beside the supply branch in the
            // plan, so its strip moves across by the shared plan offset.
            const double by = s_dOffsetPianta + (u.pan ? u.pan->GetCompartmentAllowance() : 0.0);
            s1 += by;
            s2 += by;
        }
        const double top[4] = {xi, w, s1, s2};
        if (!noFrame)
            AddSerrandeRowFrameCad(M, top, 4, 0, flag, second ? 1.0 : 0.0, v, r.lungoY, S);
        // Edge-on in the end walls, far end first.
        if (!noFrame) {
            for (int f : {2, 0}) {
                // The inspection side as this end wall sees it; it swaps near and far between the
                // two walls.
                const int Z = f == 0 ? u.side : 1 - u.side;
                const bool nearEnd = (Z == 1) == second;
                const bool in = flag || (Z == 1 && r.posIntermedia);
                double e1, e2;
                if (nearEnd) {
                    e1 = in ? P : -C;
                    e2 = in ? P + C : 0.0;
                } else {
                    e1 = in ? W2 - P - C : W2;
                    e2 = in ? W2 - P : W2 + C;
                }
                const double strip[4] = {e1, e2 - e1, yi, yi + v};
                AddSerrandeRowFrameCad(M, strip, f, 0, flag, second ? 1.0 : 0.0, w, r.lungoY, S);
                AddRowFlangeCad(M, S, strip, f, second, flag);
            }
        }
        // Outside the frame test on purpose of the flow above: a frameless damper still shows its
        // accessories in the top view, but none in the end walls.
        AddRowFlangeCad(M, S, top, 4, second, flag);
    }
}

void CBaseSect::AddSerrandaCad(infoPannelliSezione &M, CBaseSect *S, double x, bool flag, double height, int,
                               int sectionId)
{
    // Draws the dampers of the roof or floor in the side walls, the end walls and the top view.
    // height may be -1 for the module's height or 0 for the section's own, which is also used when
    // the module's height is still 0.
    if (!S)
        return;
    DamperUnit u = damperUnit(*this);
    if (!u.unit)
        return;
    infoSerranda &r = S->m_serranda;
    const double A = r.dimB, H = r.dimH, P = u.P, C = u.C, T = u.T;
    const int n = std::max(1, int(r.numSerrande));
    const bool noFrame = (acc(S, 21, 52) && m_nTipo == 6) || (acc(S, 181, 483) && (m_nTipo == 7 || m_nTipo == 8))
                         || (acc(S, 182, 485) && (m_nTipo == 22 || m_nTipo == 23)) || r.senzaTelaio;
    const double half = double(m_nLenFlangia2 / 2);
    const double W = (M.larghezza > 0 && u.construction == 0) ? M.larghezza : u.NB;
    // A damper outside adds its casing depth to the height taken up; inside it takes none, and a
    // frameless one sets this back to 0 below.
    m_adSerrandeCad[2] = flag ? 0.0 : C;
    double refH = height;
    if (refH == -1.0)
        refH = M.altezza;
    if (refH == 0.0)
        refH = GetAltezza();
    // The drawing hook may change the damper's sizes.
    infoSerranda hooked = r;
    // The hook works on a copy with whole sizes, so the record keeps its own. Of the copy, only
    // the height is used afterwards.
    hooked.dimH = int(r.dimH);
    hooked.dimB = int(r.dimB);
    infoDwg item;
    AddDrawingItem(QString(), item, hooked, S, 0);
    const double changedH = hooked.dimH;
    // Along the unit.
    if (flag) {
        const bool recoveryAlone = (m_nTipo == 22 || m_nTipo == 23) && IsModuleFirst() && IsModuleLast();
        const double running = recoveryAlone ? 0.0 : M.lunghezza;
        const bool closing = IsModuleLast() && x > P + running + u.E && m_nTipo != 8 && m_nTipo != 22
                             && m_nTipo != 23;
        if (!closing)
            x += half;
    }
    // If the damper would stand out past the section and the hook changed its size, it moves back
    // by the difference: x 900 with H 400 in a length of 1200 and a hooked 350 becomes 850. A
    // damper at the very start of the first module stays.
    if (x + H > GetLunghezza() && changedH != int(r.dimH) && !(IsModuleFirst() && x == P))
        x -= std::abs(H - changedH);
    const double x0 = x;
    // Across: the roof's casing depth.
    double y = (flag ? -T - C - 4.0 : 0.0) + refH;
    int placement = S->GetValAccessorio(26);
    if (placement <= 0)
        placement = S->GetValAccessorio(41);
    if (placement == 1063 || placement == 3004)
        y = flag ? 0.0 : T - C;
    const double y2 = y + C;
    r.dwgX1 = x;
    r.dwgX2 = H;
    r.dwgY1 = y;
    r.dwgY2 = y2;
    // The position is already in the record at this point, so callers can read it although nothing
    // is drawn.
    if (noFrame) {
        m_adSerrandeCad[2] = 0.0;
        return;
    }
    const auto alongAt = [&](int i) {
        // Without the per-damper mark the dampers stand side by side across the unit and share one
        // place along it.
        if (i == 0 || r.posPerSerranda == 0)
            return x0;
        double xi = x + at(r.posY, i);
        if (m_nTipo == 8 && !IsModuleFirst())
            xi -= P;
        return xi;
    };
    // Edge-on in the side wall.
    const double side[4] = {x, H, y, y2};
    AddSerrandaFrameCad(M, side, 1, false, flag, H, n, sectionId, S, 0);
    for (int i = 1; i < n; ++i) {
        if (!has(r.posY, i))
            break;
        const double xi = alongAt(i);
        // A damper at the same place along the unit would cover the first one's outline in this
        // view.
        if (xi == x)
            continue;
        const double next[4] = {xi, H, y, y2};
        AddSerrandaFrameCad(M, next, 1, false, flag, H, n, sectionId, S, 0);
    }
    AddSerrandaFlangeCad(M, S, side, 1, flag);
    // Edge-on in the end wall.
    if (!has(r.posX, 0))
        return;
    double c = 0.0;
    if (!GetDamperCenter(c))
        c = 0.0;
    // The end wall counts from the opposite side: P 50, a width of 1000, an offset of 100 and a
    // damper of 300 give a left edge of 650.
    double a = P + W - r.posX.first() - A;
    if (r.posIntermedia || flag)
        a += r.posOrizzontale == 5 ? -half : half;
    if (r.posIntermedia)
        a += r.posOrizzontale == 6 ? c : -c;
    const double end[4] = {a, A, y, y2};
    AddSerrandaFrameCad(M, end, 0, false, flag, A, n, sectionId, S, 0);
    AddSerrandaFlangeCad(M, S, end, 0, flag);
    if (n == 2 && r.posPerSerranda == 0 && has(r.posX, 1)) {
        double a2 = W + x - (r.posX.at(1) + A);
        if (m_nTipo == 8 && !IsModuleFirst())
            a2 -= P;
        const double end2[4] = {a2, A, y, y2};
        AddSerrandaFrameCad(M, end2, 0, false, flag, A, n, sectionId, S, 0);
        AddSerrandaFlangeCad(M, S, end2, 0, flag);
    }
    // Up to here this field held the damper's length for the edge-on views; from now on it is the
    // far edge, which AddSerrandeCad reads as a position.
    r.dwgX2 = x + H;
    // The plan band of the return stream: the roof damper of the first
    // return section, and a recovery module's damper on the return side.
    const bool recovery = m_nTipo == 22 || m_nTipo == 23;
    const bool ownDamper = GetSerrandeSect() == S;
    const int division = int(GetOptionValue(QStringLiteral("TIPODIVISONEREC")));
    bool returnBand = false;
    if (m_nPosizione == u.PR + 1) {
        returnBand = (u.stacked && ownDamper && u.dmp && GetAltezza() <= u.dmp->GetAltMonoblocco())
                     || (recovery && division != 1
                         && ((!u.stacked && GetMonoblocco() == 1) || (u.stacked && ownDamper && M.superiore == 0)));
    }
    // Face-on in the top view.
    for (int i = 0; i < n; ++i) {
        if (!has(r.posX, i))
            break;
        const double xi = alongAt(i);
        double t1, t2;
        if (r.posOrizzontale == 5) {
            t2 = P + A + r.posX.at(i);
            if (r.posIntermedia || flag) {
                t2 += half;
                // When c is large enough, it replaces half and does not add to it: half 20 and c
                // 60 shift by 60 in total. The branch below does the same in the other direction.
                if (c > P - T + 20)
                    t2 += c - half;
            }
            t1 = t2 - A;
        } else {
            t1 = P + r.posX.at(i);
            if (r.posOrizzontale != 4 && (r.posIntermedia || flag))
                t1 -= half;
            if (r.posOrizzontale == 6 && r.posIntermedia && c > P - T + 20)
                t1 -= c - half;
            t2 = t1 + A;
        }
        if (returnBand) {
            const double by = s_dOffsetPianta + (u.pan ? u.pan->GetCompartmentAllowance() : 0.0);
            t1 += by;
            t2 += by;
        }
        const double top[4] = {xi, H, t1, t2};
        AddSerrandaFrameCad(M, top, 4, false, flag, A, n, sectionId, S, 0);
        AddSerrandaFlangeCad(M, S, top, 4, flag);
    }
}

// ============================================================================
// dampers in the end walls
// ============================================================================

void CBaseSect::AddSerrandeCad(infoPannelliSezione &M, CBaseSect *S, double x, bool F, int sectionId)
{
    // Draws the dampers of an end wall. It first settles x from the section's place in its row and
    // branch, then draws side walls, top view, end wall and accessories. The record must already
    // hold the height, which CalcOpeningDamper sets for view 1.
    if (!S)
        return;
    DamperUnit u = damperUnit(*this);
    if (!u.unit)
        return;
    infoSerranda &r = S->m_serranda;
    const double A = r.dimB, H = r.dimH, P = u.P, C = u.C, T = u.T;
    const double half = double(m_nLenFlangia2 / 2);
    const int n = std::max(1, int(r.numSerrande));
    const bool noFrame = (acc(S, 21, 52) && (m_nTipo == 6 || (m_nTipo == 7 && S == this)))
                         || (acc(S, 181, 483) && (m_nTipo == 7 || m_nTipo == 8))
                         || (acc(S, 182, 485) && (m_nTipo == 22 || m_nTipo == 23)) || r.senzaTelaio;
    const bool rowStart = IsRowStart(), rowEnd = IsRowEnd();
    const int pos = m_nPosizione;
    const bool last = pos == u.sections;
    // A working copy: the split case below clears it, and the choice of end wall further down then
    // treats the section as an outer one.
    bool M8 = S->m_bSezioneInterna != 0;
    m_adSerrandeCad[2] = 0.0;
    const int layout = GetDamperLayout();
    double b = P + T;
    // Reads the edge left in the record by an earlier step. This has to happen before the record
    // is overwritten below, where the same field receives the casing depth.
    if (rowStart || (rowEnd && (pos > 1 || (pos == 1 && u.stacked))))
        b = r.dwgX2;
    const bool twoLevel8 = u.ex && u.ex->HasUpperLevel() && m_nTipo == 8;
    const bool t8or22 = m_nTipo == 8 || m_nTipo == 22 || m_nTipo == 23;
    qv::CasingUnitAccess *cas = dynamic_cast<qv::CasingUnitAccess *>(u.unit);

    // Along the unit, by the section's place in its row and branch.
    bool endMark = false;
    if (u.stacked || twoLevel8) {
        if (u.PR >= 0 && pos <= u.PR) {
            if (pos <= 1) {
                x = b;
                endMark = true;
            }
        } else {
            endMark = true;
            if (last && pos > 1 && m_nTipo != 8 && m_nTipo != 22) {
                x = b;
            } else if (pos == u.PR + 1) {
                endMark = F;
                if (!F)
                    x -= C;
                else
                    x += t8or22 ? T + 4.0 : P;
            } else {
                x += P;
            }
        }
    } else if (u.PR == -1 && !M8) {
        if (last && pos > 1) {
            x = b - P - (F ? C : 0.0);
            endMark = true;
        }
        // Outside, the strip stands one casing depth in front of the wall; inside, it starts
        // behind the panel with 4 mm of clearance. The same pair of steps returns in the branches
        // below.
        if (rowStart)
            x += F ? T + 4.0 : -C;
    } else if (u.PR == -1) {
        // A row end behind the unit's split is drawn as an outer wall although its section is
        // marked as inner.
        if (rowEnd && cas && cas->GetSplitFlag() && pos > cas->GetSplitPosition()) {
            x -= C;
            M8 = false;
        } else {
            endMark = true;
            x = b + M.lunghezza - (S->m_nTipo == 7 ? 0.0 : P);
            if (F) {
                x -= C + P;
                if (rowEnd)
                    x += P - T - 4.0;
            }
        }
    } else if (pos <= u.PR) {
        if (rowStart)
            x += F ? T + 4.0 : -C;
    } else if (last && !t8or22) {
        endMark = true;
        x = b - (F ? C + P : 0.0);
    } else if (M8) {
        endMark = true;
        // For kinds 22 and 23 it matters whether the damper is the one the exchanger data point
        // to; the two are compared as bare pointers.
        if (F)
            x = (m_nTipo == 22 || m_nTipo == 23) && GetExchangerData() != static_cast<void *>(S) ? x - (C + T + 4.0)
                                                                                                 : P;
        if (rowEnd)
            x += M.lunghezza;
    } else if (F) {
        if ((m_nTipo == 22 || m_nTipo == 23) && GetExchangerData() != static_cast<void *>(S))
            x += T + 4.0;
        else
            x -= C + P;
    } else if (m_nTipo == 22 || m_nTipo == 23) {
        x -= C;
    }
    // Kind 28 dampers get the dashed pen as well, even when they stand outside.
    const bool attributes = F || S->m_nTipo == 28;
    double y1 = r.dwgY1;
    AddDamperCadExtra(M.oggettiCad, 0, x, y1, C, H, F ? 1 : 0);

    // The depth taken in front of the opening; the height by the vertical code.
    if (!F) {
        const bool upperOnly = u.ex && u.ex->HasUpperLevel();
        if (!noFrame && (rowStart || (pos == u.PR + 1 && (u.stacked || upperOnly))))
            m_adSerrandeCad[1] = C;
        if (rowStart && noFrame)
            m_adSerrandeCad[1] = 0.0;
    } else {
        if (rowStart)
            m_adSerrandeCad[1] = 0.0;
        double c = 0.0;
        const bool centred = GetDamperCenter(c);
        // From the bottom the damper moves up by half a frame and the centring value, from the top
        // down by the same. Code 8 moves down by the half frame alone.
        if (r.posVerticale == 3)
            y1 += half + (centred ? c : 0.0);
        else if (r.posVerticale == 2 || r.posVerticale == 8)
            y1 -= half + (r.posVerticale == 2 && centred ? c : 0.0);
    }
    double y2 = y1 + H;
    r.dwgX1 = x;
    r.dwgX2 = C;
    r.dwgY1 = y1;
    r.dwgY2 = y2;

    // Edge-on in the side walls.
    if (!noFrame) {
        const double side[4] = {x, C, y1, y2};
        AddSerrandeFrameCad(M, side, 1, H, n, attributes, r.lungoY, sectionId, nullptr, 0);
        if (n == 2 && r.posPerSerranda == 1 && has(r.posY, 1)) {
            // The second of two dampers one above the other counts its own entry from the middle
            // of the net height.
            const double yb = u.E + u.NH / 2 + P + r.posY.at(1);
            const double second[4] = {x, C, yb, yb + H};
            AddSerrandeFrameCad(M, second, 1, H, n, attributes, r.lungoY, sectionId, nullptr, 0);
        }
        // A linked damper in a unit that is not stacked also gets a bracket over the whole height
        // and width, without a section id. The layout decides which edge carries it and which way
        // its 20 mm ticks point.
        if (IsLinkedTo(S) && !u.stacked) {
            Pen pen{M.oggettiCad, u.group(), -1};
            const double xl = x + (layout == 1 ? C : 0.0);
            const double tick = layout == 1 ? 20.0 : -20.0;
            const double top = u.unit->GetAltezzaAt(pos) + T - 2.5;
            for (int f : {1, 3}) {
                pen.line(f, xl, T + 2.5, xl, top);
                pen.line(f, xl, T + 2.5, xl + tick, T + 2.5);
                pen.line(f, xl, top, xl + tick, top);
            }
            const double topB = u.unit->GetBaseAt(pos) + T - 2.5;
            pen.line(4, xl, T + 2.5, xl, topB);
            pen.line(4, xl, T + 2.5, xl + tick, T + 2.5);
            pen.line(4, xl, topB, xl + tick, topB);
        }
    }

    // Edge-on in the top view, across the section by the damper's horizontal place.
    if (!has(r.posX, 0))
        return;
    double c = 0.0;
    if (!GetDamperCenter(c))
        c = 0.0;
    const double p0 = r.posX.first();
    double t1 = 0.0, t2 = 0.0;
    switch (r.posOrizzontale) {
    case 5:
        // Counts from the far side: a net width of 1000, an offset of 100, P 50 and a damper of
        // 300 give 650 to 950. Inside, a single damper drops the offset and stands against the
        // profile with half a frame between.
        t2 = u.NB - p0 + P;
        t1 = t2 - A;
        if (F) {
            if (r.numSerrande <= 1)
                t1 = P + half;
            t1 += c;
            t2 = t1 + A;
        }
        break;
    case 6:
        t1 = u.NB - p0 + P - A;
        t2 = t1 + A;
        if (F) {
            t2 = p0 > 0 ? u.OB - T - p0 : u.OB - P - half - c;
            t1 = t2 - A;
        }
        break;
    case 7:
        t1 = u.NB - p0 + P - A;
        t2 = t1 + A;
        break;
    default: {
        const double W = (M.larghezza > 0 && u.construction == 0) ? M.larghezza : u.NB;
        t2 = W - p0 + P;
        t1 = t2 - A;
        break;
    }
    }
    if (!noFrame) {
        const double top[4] = {x, C, t1, t2};
        // Of two dampers the first gets its actuator above and the second below, so the marks do
        // not meet between them. These codes count only with a damper mode other than -1.
        AddSerrandeFrameCad(M, top, 4, A, n, attributes, r.lungoY, sectionId, S, qint16(n == 2 ? 1 : 0));
        if (n == 2 && r.posPerSerranda == 0 && has(r.posX, 1)) {
            double s2 = u.NB + P - r.posX.at(1);
            if (F && r.posOrizzontale == 6)
                s2 -= m_nLenFlangia2 / 2.0 + c;
            else if (F && r.posOrizzontale == 5)
                s2 += c;
            const double second[4] = {x, C, s2 - A, s2};
            AddSerrandeFrameCad(M, second, 4, A, n, attributes, r.lungoY, sectionId, S, 2);
        }
    }

    // Face-on in the end wall: the near end of the module, or the far end.
    int face = IsModuleFirst() && !M8 ? 0 : 2;
    if ((rowEnd && !u.stacked) || (rowStart && u.stacked) || (u.stacked && pos == 1 && rowEnd))
        face = 2;
    const bool firstUpper = u.stacked && m_bSopra && !u.unit->FindSezioneBefore(pos, 1);
    const bool shown = (rowEnd && face == 2) || (rowStart && face == 0)
                       || (u.stacked && ((rowStart && face == 2) || (firstUpper && face == 0)));
    if (!noFrame && shown) {
        double fx = P + p0;
        if (F && r.posOrizzontale == 6)
            fx += half + c;
        else if (F && r.posOrizzontale == 5)
            fx -= c;
        const double mx = GetDamperSize(4, false, 1), my = GetDamperSize(4, true, 1);
        const int id = m_bSenzaIdCad ? -1 : (sectionId == -1 ? m_nPosizione : sectionId);
        Pen pen{M.oggettiCad, u.group(), id, attributes, GetDamperTolerance()};
        // Draws one face-on frame, its margins included, from the opening's left and bottom edges.
        // It is used again for the second damper.
        const auto draw = [&](double left, double bottom) {
            const double width = A + 2 * mx;
            double l = left - mx;
            if (face == 2)
                l = u.OB - l - width;   // seen from the far end
            pen.rect(face, l, width, bottom - my, bottom + H + my);
            // The dimension lines beside the damper.
            double yL = P, yU = yL + u.NH;
            // A damper of the upper (return) branch counts from that branch's
            // bottom: to the section's top, or over the return branch's net
            // height in a unit without upper-level sections.
            const bool upperLevel = u.ex && u.ex->HasUpperLevel();
            const bool upperBranch = ((u.stacked || upperLevel) && m_nTipo == 8) || m_nTipo == 22 || m_nTipo == 23;
            const double outerReturn = u.ex ? u.ex->GetOuterAltezzaAt(99) : 0.0;
            if (upperBranch && u.ex && r.dwgY1 >= outerReturn) {
                const bool tall = u.dmp && GetAltezza() > u.dmp->GetAltMonoblocco();
                yL = outerReturn - (tall ? 0.0 : P) + P;
                yU = (m_nTipo == 22 || m_nTipo == 23) && !upperLevel ? yL + u.unit->GetNetAltezzaAt(99)
                                                                      : double(GetAltezza());
            }
            const double qx = l + mx + A / 3;
            // A damper centred in height gets two dimensions, from the lower limit to its bottom
            // and from its top to the upper limit, placed a third of its width in.
            if (r.posVerticale == 1) {
                M.oggettiCad.AddQuota(qx, yL, bottom, -1.0, face, pos, 0.0, QStringLiteral("QUOTE"), -1);
                M.oggettiCad.AddQuota(qx, bottom + H, yU, -1.0, face, pos, 0.0, QStringLiteral("QUOTE"), -1);
            }
        };
        draw(fx, r.dwgY1);
        if (n == 2) {
            if (r.posPerSerranda == 0 && has(r.posX, 1))
                draw(P + r.posX.at(1), r.dwgY1);
            else if (r.posPerSerranda == 1)
                draw(fx, r.dwgY1 + u.E + u.NH / 2);
        }
    }

    // The flanges and opening accessories: both side walls, then the top view once per damper.
    double fx = x;
    if (endMark && !F && pos >= u.PR)
        fx -= P;
    // The strip starts one C in front of the wall, while AddSerrandeFlangeCad expects the wall
    // itself and steps out over the frame on its own. An x of -150 with C 150 therefore goes in as
    // 0.
    if (rowStart || (u.stacked && pos == 1) || (u.stacked && pos == u.PR + 1 && t8or22)
        || (!u.stacked && (m_nTipo == 22 || m_nTipo == 23) && !M8 && !F))
        fx += C;
    const double flange[4] = {fx, 0.0, y1, y1 + H};
    AddSerrandeFlangeCad(M, S, flange, 1, F, -1);
    // The second side wall needs its own call for the joint and the flange; casing, grille and
    // hood were drawn there by the call before.
    AddSerrandeFlangeCad(M, S, flange, 3, F, -1);
    const double topFlange[4] = {fx, 0.0, t1, t2};
    for (int i = 0; i < n; ++i)
        AddSerrandeFlangeCad(M, S, topFlange, 4, F, -1);
}

// ============================================================================
// damper dimension lines and the room beside a damper
// ============================================================================

double CBaseSect::s_dOffsetPianta = 0.0;

void CBaseSect::AddQuoteSerrande(double x, double, double, double, int view, CBaseSect *A, CBaseSect *B,
                                 infoPannelliSezione &M)
{
    // Adds the dimension box of one or two dampers left of the section and, in the side view, two
    // dimension lines. It reads the positions and the depth that the drawing routines left behind,
    // so it has to run after them.
    if (!A)
        return;
    DamperUnit u = damperUnit(*this);
    const infoSerranda &a = A->m_serranda;
    const bool side = view == 1;
    // The lower damper gives the box its height, the upper one its lines.
    const bool aLower = !B || !(a.dwgY1 > B->m_serranda.dwgY1);
    const infoSerranda &lower = aLower ? a : B->m_serranda;
    const infoSerranda &upper = (!B || a.dwgY1 > B->m_serranda.dwgY1) ? a : B->m_serranda;
    // Starts from the list's current record, so that fields not set here keep their values from
    // there.
    infoOggettiCad box = M.oggettiCad.corrente;
    box.tipo = 5;
    box.layer = QStringLiteral("QUOTE");
    box.valoreA = 1.0;
    box.vista = qint16(side ? 1 : 4);
    // Keeps 100 mm clear of the damper frame and of the accessories collected in front of the
    // section.
    box.x1 = x - 100.0 - u.C - m_adSerrandeCad[1];
    if (side) {
        box.x2 = m_adQuoteDwg[2];
        // Without a second damper the stand-alone low number loses against a normal height, so A's
        // own height is used.
        box.valoreC = std::max(a.dwgY1, B ? B->m_serranda.dwgY1 : -999.9);
    } else {
        box.x2 = m_adQuoteDwg[6];
        box.valoreC = m_adQuoteDwg[7];
    }
    box.y1 = lower.dwgY1;
    box.y2 = lower.dwgY2;
    M.oggettiCad.append(box);
    if (!side)
        return;
    // The upper damper's own height first, then the rest from its top to the section's height.
    M.oggettiCad.AddQuota(box.x1, upper.dwgY1, upper.dwgY2, -1.0, 1, -1, 0.0, QString(), -1);
    M.oggettiCad.AddQuota(box.x1, upper.dwgY2, GetAltezza(), -1.0, 1, -1, 0.0, QString(), -1);
}

// The bare sum of the accessories, without the minimum length that kinds 8, 22 and 23 otherwise
// get.
double CBaseSect::GetDamperAccessoryAllowance(CBaseSect *damper, int) { return GetOpeningProjection(damper, false); }

// Tells by how much the drawing hook makes the damper higher or lower than its whole-millimetre
// size. A framed damper in an outer position is not asked and gives 0; a negative result means the
// hook made it smaller.
double CBaseSect::GetDamperExtraHeight(CBaseSect *damper)
{
    if (!damper)
        return 0.0;
    const infoSerranda &r = damper->m_serranda;
    if (!r.posIntermedia && !r.senzaTelaio)
        return 0.0;
    infoSerranda hooked = r;
    hooked.dimH = std::trunc(r.dimH);
    hooked.dimB = std::trunc(r.dimB);
    infoDwg item;
    AddDrawingItem(QString(), item, hooked, damper, 0);
    return hooked.dimH - std::trunc(r.dimH);
}

void CBaseSect::AddSerrandaViewCad(infoPannelliSezione &M, int view, double x, double y, double size)
{
    // A size under 1 mm counts as no damper and draws nothing.
    if (size < 1.0)
        return;
    // Face 1 is the side view (both side walls), face 4 the plan view; the
    // damper stands along the unit over its depth and across over its size,
    // y being its upper (side) or far (plan) edge.
    const double r[4] = {x, GetSerrandaDepth(), y - size, y};
    // A stored damper height, when positive, takes the place of size for the blades alone; the
    // outline keeps the size passed in.
    AddSerrandaFrameCad(M, r, view == 4 ? 4 : 1, false, false, m_dAltSerrandaCad > 0 ? m_dAltSerrandaCad : size, 0, -1,
                        nullptr, 0);
}
