// The omega profiles a section puts on the walls of its transport module
// while the unit is divided into modules: the profile rows of the section's
// kind ([OMEGA SEZIONI]) evaluated with the section's values, the ring of
// profiles at a joint, the profiles that frame an inspection door, the roof
// line of a sheet-metal roof, and the connection flange outline where a row
// of sections begins or ends.
//
// Lengths are millimetres; x runs along the module from its start, y across
// the wall. The walls of a module record are indexed from 0 (0 front, 1 right,
// 2 rear, 3 left, 4 top, 5 bottom; 6 and above are extra profile lines).

#include "sections/framework/BaseSect.h"

#include "core/Options.h"
#include "offer/CasingRecords.h"
#include "sections/framework/SectAccessoriesUnit.h"
#include "sections/framework/SectCasingUnit.h"
#include "sections/framework/SectDampersUnit.h"
#include "sections/framework/SectOmegaRows.h"

#include <cmath>

namespace {

constexpr int kJunction = 25;
constexpr int kFan = 21;

// A null section counts as no junction, so callers have to test for a missing neighbour
// separately, and the conditions below pair the two tests.
bool isJunction(const CBaseSect *s) { return s && s->m_nTipo == kJunction; }

double option(const char *key) { return GetOptionValue(QString::fromLatin1(key)); }

// A section of a filter kind 10 with a length (looked through by nobody).
bool isCellFilterWithLength(const CBaseSect *s) { return s && s->m_nTipo == 10 && s->m_nLunghezza != 0; }

// The unit values the wall operations read.
struct Env {
    // The one field that tells whether the record is filled: when it is null the others keep their
    // defaults and callers return at once. The three access pointers below can be null on their
    // own, so they are tested before each use.
    qv::UnitAccess *unit = nullptr;
    qv::UnitExtras *ex = nullptr;
    qv::DamperUnitAccess *dmp = nullptr;
    qv::CasingUnitAccess *cas = nullptr;
    double p = 0.0;     // profile extra height of the series
    double off = 0.0;   // profile offset
    double h0 = 0.0;    // smallest panel beside a door
    int s1 = 0;         // inspection side
    int s2 = 0;         // connection side
    bool verticale = false;    // stacked: the return part stands on the supply part
    bool upper = false;        // the unit has upper-level sections
    int tipoCostruzione = 0;
    bool kind8 = false;
    // Counted from 0, while section positions count from 1. A value of 2 therefore means the
    // section at position 3, and -1 means there is none.
    int posRipresa = -1;       // index of the joining section

    double netH(int position) const { return unit->GetNetAltezzaAt(position); }
    double netB(int position) const { return unit->GetNetBaseAt(position); }
};

// Reads the unit once per operation and puts a neutral value where an access interface is missing,
// so the geometry below can compute without testing again. The record is a snapshot: later changes
// to the unit do not reach it.
Env makeEnv(CBaseSect &s)
{
    Env e;
    e.unit = s.Unit();
    if (!e.unit)
        return e;
    e.ex = qv::unitExtrasOf(&s);
    e.dmp = qv::damperAccess(e.unit);
    e.cas = qv::casingAccess(e.unit);
    e.p = e.ex ? e.ex->GetProfileExtraHeight() : 0.0;
    // This height enters nearly every position and width below, so one NaN or infinity here would
    // spread through the whole wall. Zero stands for a series without extra height.
    if (!std::isfinite(e.p))
        e.p = 0.0;
    e.off = e.unit->GetProfileOffset();
    e.h0 = e.cas ? e.cas->GetPannMinimo() : 0.0;
    e.s1 = e.unit->GetInspectionSide();
    // Without the extras both sides are the same, and list codes -1 and -2 then lead to the same
    // wall.
    e.s2 = e.ex ? e.ex->GetLatoAttacchi() : e.s1;
    e.upper = e.unit->IsStacked();
    e.verticale = e.ex ? e.ex->IsVerticale() : false;
    e.tipoCostruzione = e.unit->GetTipoCostruzione();
    e.kind8 = e.cas && e.cas->IsKind8();
    e.posRipresa = e.ex ? e.ex->GetPosRipresa() : -1;
    return e;
}

// A fresh profile of the wall operations: the "across" flag of a row is the
// horizontal orientation of the profile record, the row's mark its
// placement without the panel gap, and every item carries the profile size.
infoOmega makeItem(double x, double y, double length, bool across, bool marked, double p)
{
    infoOmega o;
    o.posXOmega = x;
    o.posYOmega = y;
    o.lunghezza = length;
    o.orizzontale = across;
    o.soloDivisione = marked;
    o.d17 = p + 40.0;
    return o;
}

// Adds a copy of the profile to one wall. A wall the record does not give is skipped silently, so
// callers may pass an index without testing it first.
void addTo(infoPannelliSezione &m, int list, const infoOmega &o)
{
    if (infoPareteSezione *wall = m.Parete(list))
        FindOrAddOmega(*wall, o);
}

// The wall of a list code of the profile rows.
int listOf(double code, const Env &e)
{
    // Positive codes count from 1, so code 5 gives wall 4, the top. The negative codes follow the
    // unit's sides: -1 is the inspection side and -3 the wall facing it, -2 and -4 the same for
    // the connection side. With inspection side 1, code -1 gives wall 1 and -3 gives wall 3. Codes
    // 0 and below -4 give -1, no wall.
    const int l = int(code);
    switch (l) {
    case -1: return e.s1 == 1 ? 1 : 3;
    case -2: return e.s2 == 1 ? 1 : 3;
    case -3: return e.s1 == 1 ? 3 : 1;
    case -4: return e.s2 == 1 ? 3 : 1;
    default: return l >= 1 ? l - 1 : -1;
    }
}

} // namespace

// ============================================================================
// the profile rows of the section's kind
// ============================================================================

void CBaseSect::LoadParti(infoPannelliSezione &M)
{
    // Set before the early returns, so a section that adds no profiles still knows where it stands
    // in the module.
    m_dPosX = M.lunghezza;
    if (!IsCalcolata())
        return;
    Env e = makeEnv(*this);
    if (!e.unit)
        return;
    const int pos = m_nPosizione;

    // A calculated plenum that opens the split part of the unit builds every piece.
    bool firstPlenum = false;
    // A kind 16 section takes part in the further pieces when it stands directly after the split
    // position. With the split at 4, that is the section at position 5, provided the state flag is
    // still off.
    if (m_nTipo == 16 && e.cas && e.cas->GetSplitFlag()) {
        const int r = e.cas->GetSplitPosition();
        if (r != -1 && !e.cas->GetSplitStateFlag())
            firstPlenum = pos - 1 == r;
    }
    // For the further pieces of a module, kind 8 and that plenum go on. For other sections the
    // record is marked as not in use and left without profiles.
    if (M.pezzo >= 1 && m_nTipo != 8 && !firstPlenum) {
        M.inUso = 0;
        return;
    }
    if (m_nLunghezza <= 0)
        return;
    // Cleared here because LoadPorta decides the flag again from the final door width. An
    // inspection section thus does not keep the answer of an earlier pass.
    if (m_bPortaAuto && IsIspezione(1))
        m_bPortaAsportabile = 0;
    // Called for its effect, not its result: it passes the pressure state to OnFanChanged before
    // the conditions and formulas of the rows are evaluated.
    HasPressureDoor(0);

    // The length the module has reached so far is the x where this section begins. It is read here
    // and not advanced, so all rows of the section share the same origin.
    const double start = M.lunghezza;
    const double lsec = GetLunghezza();
    const double p = e.p;
    // The cast drops the fraction, so 2010.7 becomes 2010. GetNetAltezzaSezione cuts the same way,
    // which keeps the door's uprights as long as the wall profiles.
    const double netAlt = qint16(e.netH(pos));
    const bool reversed = m_bFlussoInverso && m_bSezioneVentilatore && !e.verticale;
    const int omega1 = GetOmega(1);

    // One section without length is looked through, so the section before it is the one that
    // touches this joint. Two in a row are not skipped.
    CBaseSect *prev = e.unit->FindSezioneBefore(pos, 1);
    if (prev && prev->m_nLunghezza == 0)
        prev = e.unit->FindSezioneBefore(pos, 2);
    // A previous section no longer than the profile lets the one before it
    // decide; that one stays the previous section for the remaining rows.
    const auto shortPrevious = [&]() {
        // Changes prev when it succeeds, so it stands last in the conditions and runs after the
        // other tests have passed. With a profile of 50, a previous section of 40 hands over to
        // the one before it, while one of 60 returns true unchanged. On false, prev stays as it
        // was.
        if (prev && prev->GetLunghezza() <= p) {
            CBaseSect *before = e.unit->FindSezioneBefore(prev->m_nPosizione, 1);
            if (!before || before->GetOmega(2) == 0 || isJunction(before))
                return false;
            prev = before;
        }
        return true;
    };
    // Tells whether a profile may close this section towards the next: there must be a calculated
    // section, one of zero length being looked through, that is no junction and whose own start
    // code is not 2.
    const auto nextHolds = [&]() {
        CBaseSect *n = e.unit->FindSezioneAfter(pos, 1);
        if (!n || !n->IsCalcolata())
            return false;
        if (n->GetLunghezza() == 0) {
            n = e.unit->FindSezioneAfter(pos, 2);
            if (!n)
                return false;
        }
        return !isJunction(n) && n->GetOmega(1) != 2;
    };
    // A value text: a whole number, or a formula after "=".
    const auto value = [this](const QString &text) {
        const QString t = text.trimmed();
        if (t.isEmpty())
            return 0.0;
        if (t.startsWith(QLatin1Char('=')))
            return EvalFormula(t.mid(1));
        // Text that is no number converts to 0, the same as an empty cell. For a position that
        // means the start of the section.
        return t.toDouble();
    };
    // The x of a reversed section, measured from its end.
    const auto reversedX = [&](int P, int code) {
        if (P == 0 && (code == -1 || code == -3))
            return start;
        // Mirrors the position and takes off the profile's own width, so x is still its left edge.
        // In a section of 1000 starting at 0, with a profile of 50, position 200 becomes 750.
        return lsec + start - P - p;
    };
    // The correction of a reversed x of list codes -1 and -3 and of the own
    // lines: a profile closing the previous side moves back by one profile
    // (the unit's zero stub is added where the section opens its module).
    const auto corrected = [&](double x) { return omega1 != 0 ? x - p : x; };

    const QList<qv::InfoOmegaRow> rows = qv::OmegaSezioniRows(m_nTipo);
    for (const qv::InfoOmegaRow &row : rows) {
        // The condition is a formula with or without the leading "=". A row with an empty
        // condition holds, and a result of exactly 0 drops the row.
        QString condition = row.condizione.trimmed();
        if (condition.startsWith(QLatin1Char('=')))
            condition = condition.mid(1);
        if (!condition.isEmpty() && EvalFormula(condition) == 0.0)
            continue;
        // Negative positions are codes: -2 is the end of the section and -1 the joint with the
        // previous one. Zero and above are offsets from the start. The fraction is cut so the
        // comparisons with these codes are exact.
        const int P = int(std::trunc(value(row.posizione)));
        // At the end of a module there is no next section in the same module to divide from, so
        // rows for the section's end are dropped, whether written as -2 or as the section's full
        // length.
        if ((P == -2 || P == GetLunghezza()) && IsModuleLast())
            continue;
        const int L = int(row.lista);
        const double A = value(row.valoreA);
        const double B = value(row.valoreB);
        const bool mark = row.marcato == 1;
        // For the end position the profile lies inside the section, with its far edge on the end.
        // With a start of 200, a length of 1000 and a profile of 50, x is 1150.
        const double x0 = P == -2 ? lsec - p + start : start;

        // A profile across the wall at a point.
        if (row.tipo == 1) {
            // Codes 1 and 3 are the front and rear walls, which stand across the module. Their
            // positions are not measured along it, so the module's start is not added.
            infoOmega o = makeItem(L == 1 || L == 3 ? P : P + start, 0.0, A, true, false, p);
            double b = B;
            // Keeps at least the smallest panel above the profile. On a wall of 1000, with a
            // smallest panel of 200 and a profile of 50, a row at 800 leaves too little room and
            // moves down to 750. Single-block sections keep the row's value.
            if (netAlt - e.h0 < p + b && GetMonoblocco() == 0)
                b = netAlt - e.h0 - p;
            o.posYOmega = b;
            // A row without length, or one pushed below the wall's lower edge by the correction
            // above, adds nothing.
            if (A > 0 && b >= 0) {
                o.soloDivisione = mark;
                if ((L >= -4 && L <= -1) || L >= 1)
                    addTo(M, listOf(L, e), o);
            }
            continue;
        }

        switch (L) {
        // Decides whether a ring is allowed at this joint; AddJointProfiles then places the four
        // pieces.
        case -5: {
            bool ok = false;
            if (P == -2) {
                CBaseSect *n = e.unit->FindSezioneAfter(pos, 1);
                // A next section no longer than the profile has no room of its own there, so the
                // one after it decides.
                if (n && n->IsCalcolata() && n->GetLunghezza() <= p)
                    n = e.unit->FindSezioneAfter(pos, 2);
                ok = n && n->IsCalcolata() && !isJunction(n) && !(lsec <= p && IsModuleLast())
                    && pos < e.unit->GetNumSezioni();
            } else if (P == -1) {
                // The previous section must not have end code 2, which refuses the joint. The
                // length test comes last because it can replace prev.
                ok = !(lsec <= p && IsModuleFirst()) && prev && prev->GetOmega(2) != 2 && !isJunction(prev)
                    && shortPrevious();
            } else if (P >= 0) {
                // An offset of 0 at the start of a module is the module's edge and not a joint, so
                // it gets no ring. A positive offset divides the section itself and gets one.
                ok = P > 0 || !IsModuleFirst();
            }
            if (ok)
                AddJointProfiles(M, P);
            break;
        }
        case -1: {
            // This code can cover part of the wall: B is where the piece begins across it and A
            // its length. A length of 0 or less means the full net height.
            infoOmega o = makeItem(x0, B, A > 0 ? A : netAlt, false, mark, p);
            if (P == -2) {
                if (nextHolds())
                    addTo(M, listOf(L, e), o);
            } else if (P == -1) {
                // A missing previous section gives -1, which matches neither accepted code. End
                // codes 0 and 10 both let this section place the profile at the joint.
                const int g = prev ? prev->GetOmega(2) : -1;
                if (prev && !isJunction(prev) && (g == 0 || g == 10) && shortPrevious())
                    addTo(M, listOf(L, e), o);
            } else if (P >= 0) {
                o.posXOmega = P + start;
                if (reversed)
                    o.posXOmega = corrected(reversedX(P, L));
                addTo(M, listOf(L, e), o);
            }
            break;
        }
        case -2:
        case -3:
        case -4: {
            // Code -3 takes its place and length from the row. Codes -2 and -4 run over the full
            // height from 0, whatever the row says.
            const bool ownLength = L == -3;
            infoOmega o = makeItem(x0, ownLength ? B : 0.0, ownLength && A > 0 ? A : netAlt, false, mark, p);
            if (P == -2 || P == -1) {
                bool add = false;
                // At the section's end, code -2 needs a next section that accepts the profile,
                // while -3 and -4 are added without that test.
                if (P == -2)
                    add = L == -2 ? nextHolds() : true;
                else if (L == -2)
                    add = !(e.s1 == e.s2 && (!prev || prev->GetOmega(2) != 0));
                else
                    add = prev && prev->GetOmega(2) == 0;
                // In a reversed section the two ends change places: the row for the previous joint
                // goes to the end and the row for the end goes to the start.
                if (reversed)
                    o.posXOmega = P == -1 ? lsec - p + start : start;
                if (add)
                    addTo(M, listOf(L == -3 ? -1 : L, e), o);
            } else if (P >= 0 && L != -4) {
                o.posXOmega = P + start;
                if (reversed) {
                    double x = reversedX(P, L);
                    if (L == -2)
                        x = omega1 == 10 ? x - p : x;   // + the zero stub when the section opens its module
                    else
                        x = corrected(x);
                    o.posXOmega = x;
                }
                addTo(M, listOf(L == -2 ? -1 : L, e), o);
            }
            break;
        }
        default: {
            if (L < 1)
                break;   // 0 and codes below -5 add nothing
            double length = 0.0;
            if (L <= 4) {
                // The standing walls take the net height, the top and bottom the net width. Codes
                // of 7 and above are extra lines and keep a length of 0 here.
                length = netAlt;
            } else if (L <= 6) {
                length = e.netB(pos);
                // In this construction the top and bottom pieces are widened by half of what the
                // two offsets leave beyond the profile. With an offset of 60 and a profile of 50
                // that is (120 - 50) / 2 = 35.
                if (e.tipoCostruzione == 1 && e.kind8 && e.posRipresa != -1)
                    length += (2 * e.off - p) / 2;
            }
            infoOmega o = makeItem(x0, 0.0, length, false, false, p);
            const double C = value(row.valoreC);
            if (mark) {
                o.soloDivisione = true;
                // A marked row at the end sits on the section's edge itself, without the step back
                // by the profile that x0 contains.
                if (P == -2)
                    o.posXOmega = lsec + start;
            }
            // Values from -10 to -1 are codes. Anything below -10 is a real offset that reaches
            // back before the section, so -20 with a start of 100 gives 80.
            if (P >= 0 || P < -10) {
                o.posXOmega = P + start;
                o.posYOmega = B;
                if (L == 1 && C > 0)
                    AddExtraLine(M, o, row.tipo, B, C, e.off);
                if (L == 3) {
                    o.posXOmega = P + start + lsec;
                    o.d13 = o.posXOmega;
                }
                if (reversed)
                    o.posXOmega = corrected(reversedX(P, L));
                addTo(M, L - 1, o);
            } else if (P == -2) {
                // An upper-level section adds no joint profile to the bottom wall, neither here at
                // its end nor after the previous section.
                if (nextHolds() && !(m_bSopra && L == 6))
                    addTo(M, L - 1, o);
            } else {
                // P from -10 to -1: after the previous section.
                if (!prev || isJunction(prev) || (!(P == -1 && L > 4) && prev->GetOmega(2) != 0))
                    break;
                if (P == -1 && prev->GetLunghezza() <= p) {
                    if (!shortPrevious())
                        break;
                    addTo(M, L - 1, o);
                    if (o.posXOmega == 0)
                        break;
                }
                if (!(m_bSopra && L == 6))
                    addTo(M, L - 1, o);
            }
            break;
        }
        }
    }

    // The door opening of an inspection section.
    if (IsIspezione(1))
        LoadPorta(M);
}

void CBaseSect::AddExtraLine(infoPannelliSezione &M, infoOmega &o, int kind, double b, double c, double off)
{
    // An extra profile line (walls 6 and above) that already holds the
    // profile's place takes it; else a new line is made for it.
    for (int i = 6; i < M.pareti.size(); ++i) {
        // Extra lines are matched on exact equality, as both sides come from row values. Kind 0
        // compares the C position, other kinds the across position. The matched coordinate is
        // zeroed in the copy because the line itself already stands there.
        infoPareteSezione &line = M.pareti[i];
        if (kind == 0 ? line.d10 == c : line.d9 == b) {
            infoOmega item = o;
            if (kind == 0)
                item.posXOmega = 0;
            else
                item.posYOmega = 0;
            FindOrAddOmega(line, item);
            return;
        }
    }
    qv::UnitAccess *unit = Unit();
    // The width of the module record goes first; the unit's width is the fallback while the record
    // has none.
    const double netW = M.larghezza > 0 ? M.larghezza : (unit ? unit->GetNetBaseAt(99) : 0.0);
    const double outerH = (unit ? unit->GetNetAltezzaAt(m_nPosizione) : 0.0) + 2 * off;
    infoPareteSezione line;
    line.numeroParete = qint32(M.pareti.size() + 1);
    line.d8 = o.posXOmega;   // along-position
    line.d9 = b;             // across-position
    line.d10 = 0.0;          // C position
    infoOmega item = o;
    if (kind == 0) {
        item.posXOmega = c;
        line.d2 = outerH - 2 * off;
        line.d3 = netW;
    } else {
        item.posYOmega = 0;
        line.d3 = o.posXOmega;
        line.d2 = netW;
    }
    // The profile goes into the line before the line is appended, since append stores a copy and
    // later changes to the local record would be lost.
    FindOrAddOmega(line, item);
    M.pareti.append(line);
}

void CBaseSect::AddJointProfiles(infoPannelliSezione &M, int P)
{
    // The pieces go to walls 1, 3, 4 and 5, so a record with fewer than six walls is refused
    // before any is added. That avoids an incomplete ring.
    Env e = makeEnv(*this);
    if (!e.unit || M.pareti.size() < 6)
        return;
    const int pos = m_nPosizione;
    const double p = e.p;
    CBaseSect *neighbour = P == -2 ? e.unit->FindSezioneAfter(pos, 1)
                           : P < 0 ? (pos > 1 ? e.unit->FindSezioneBefore(pos, 1) : nullptr)
                                   : nullptr;
    // Except for fans, a ring at the section's end needs a neighbour with a length that is no
    // junction. The previous joint is exempt, since LoadParti has already tested it.
    if (P < 0 && m_nTipo != kFan && P != -1) {
        if (!neighbour || isJunction(neighbour) || neighbour->GetLunghezza() <= 0)
            return;
    }
    // A section that is no longer than the profile is filled by it, so the ring must also serve
    // the next section. Without one, or before a junction, it is left out.
    if (GetLunghezza() <= p) {
        CBaseSect *next = e.unit->FindSezioneAfter(pos, 1);
        if (!next || isJunction(next))
            return;
    }
    const double start = M.lunghezza;
    // With a start of 200, a length of 1000 and a profile of 50, the end gives 1150, the previous
    // joint 200 and an offset of 300 gives 500.
    const double x = P == -2 ? m_nLunghezza + start - p : P == -1 ? start : start + P;
    infoOmega o = makeItem(x, 0.0, e.netH(pos), false, false, p);
    addTo(M, 1, o);
    addTo(M, 3, o);
    // The top and bottom pieces span the unit's width, or the module's own when it is larger and
    // the construction allows it. The same item is reused with a new length, so the two sides must
    // be added before it changes.
    double width = e.netB(99);
    if (e.tipoCostruzione == 0 && (!e.kind8 || e.posRipresa + 1 != pos - 1) && M.larghezza > width)
        width = M.larghezza;
    o.lunghezza = width;
    addTo(M, 4, o);
    addTo(M, 5, o);
}

void CBaseSect::SortParti(infoPannelliSezione &M)
{
    // The roof line of a sheet-metal roof: one, after the last line.
    qv::UnitAccess *unit = Unit();
    qv::CasingUnitAccess *cas = qv::casingAccess(unit);
    if (!cas)
        return;
    const int roof = cas->GetRoofCode();
    // Roof codes 0 and 20 and profile type 1 get no roof line. The existing walls keep their
    // order; the method appends one record at most.
    if (roof == 0 || roof == 20 || cas->GetProfileType() == 1)
        return;
    if (option("COPERTURACONLAMIERA") != 1 || option("CADRIDOTTO") == 1 || !M.pareteAttiva[4])
        return;
    // The flag on the last line marks the roof line as present, so a second call does not add
    // another. This holds as long as nothing is appended after it.
    if (!M.pareti.isEmpty() && M.pareti.last().flag12)
        return;
    infoPareteSezione line;
    line.numeroParete = qint32(M.pareti.size() + 1);
    line.flag12 = true;
    M.pareti.append(line);
}

// ============================================================================
// the door opening
// ============================================================================

double CBaseSect::GetNetAltezzaSezione()
{
    qv::UnitAccess *unit = Unit();
    return unit ? double(qint16(unit->GetNetAltezzaAt(m_nPosizione))) : 0.0;
}

// The argument is the answer for sections that fail the test. LoadPorta passes false and so gets
// the plain result: a filter kind that the unit confirms and that has inspection.
bool CBaseSect::IsFilterInspection(bool flag)
{
    qv::UnitAccess *unit = Unit();
    const int t = m_nTipo;
    const bool filter = t == 9 || t == 10 || t == 11 || t == 12 || t == 14;
    if (filter && unit && unit->IsFilterSection(this) && IsIspezione(1))
        return true;
    return flag;
}

// Gives the width of the fixed panel that remains beside the door, or 0 when the door takes the
// section alone. LoadPorta uses it as the distance from the section's start to the first upright.
double CBaseSect::GetPannelloMinimo()
{
    Env e = makeEnv(*this);
    if (!e.unit)
        return 0.0;
    double L = e.unit->IsCadMode() ? m_dLunghezzaCad : m_nLunghezza;
    if (L == 0)
        L = GetLunghezza();
    const double len1 = e.ex ? e.ex->GetLenPorta1() : 0;
    const double len2 = e.cas ? e.cas->GetLenPorta2() : 0;
    const double p = e.p;
    if (L <= len2)
        return 0.0;
    // When another section follows in the module, a second profile is needed at the far end. With
    // a length of 1000, a door of 600 and a profile of 50, the panel is 300 instead of 350.
    if (GetDoorWidth(0) < len2 && len2 + p < L) {
        CBaseSect *next = e.unit->FindSezioneAfter(m_nPosizione, 1);
        if (next && next->GetLunghezza() == 0)
            next = e.unit->FindSezioneAfter(m_nPosizione, 2);
        if (!IsModuleLast() && (!next || !isJunction(next)))
            return L - len1 - 2 * p;
        return L - len1 - p;
    }
    const double r = L - len1 - p;
    // A rest too narrow for a panel at the start of a module is given up, and the door then begins
    // at the section's start.
    if (IsModuleFirst() && r < option("DIFFPANNELLOMINIMO"))
        return 0.0;
    return r;
}

// Goes through the unit's fans and derives from their level, direction and place whether this
// section lies on the pressure side. Each return first reports its result to OnFanChanged, so that
// state follows the answer. The argument is not used.
bool CBaseSect::HasPressureDoor(int)
{
    if (!IsIspezione(1)) {
        OnFanChanged(false);
        return false;
    }
    qv::UnitAccess *unit = Unit();
    qv::UnitExtras *ex = qv::unitExtrasOf(this);
    if (!unit) {
        OnFanChanged(false);
        return false;
    }
    const int pos = m_nPosizione;
    const int R = qint16(ex ? ex->GetPosRipresa() : -1);
    int T = -1;
    // The section at the joining position decides which rules apply. T stays -1 when the unit has
    // none, and the plain rule is then used.
    if (R != -1) {
        CBaseSect *x = unit->GetSezione(R + 1);
        T = x ? x->m_nTipo : -1;
    }
    const bool sopra = m_bSopra != 0;
    // The level whose fans matter here. With a joining section of kind 22 or 8, sections up to it
    // look at the opposite level; in a stacked unit they look at the upper one.
    bool u = sopra;
    if (T == 22 || T == 8)
        u = R < pos ? sopra : !sopra;
    const bool stacked = ex && ex->IsVerticale();
    if (stacked && pos <= R)
        u = true;
    // A nonzero direction puts the sections before the fan under pressure, zero those after it.
    // With a fan at 5 and direction 1, section 3 gives true and section 7 false. The fan's own
    // position gives false.
    const auto plain = [pos](int f, int d) { return pos < f ? d != 0 : pos > f ? d == 0 : false; };

    bool v = false;
    for (int i = 1; i <= unit->GetNumSezioni(); ++i) {
        CBaseSect *fan = unit->GetSezione(i);
        if (!fan || fan->m_nTipo != kFan)
            continue;
        const auto *values = dynamic_cast<const qv::FanCasingValues *>(fan);
        if (!values)
            continue;
        const int f = fan->m_nPosizione;
        const int d = values->DirectionValue();
        const bool g = values->LevelFlag();
        const bool s = fan->m_bSopra != 0;
        // Keeps the answer of the fans seen so far, because the branches below overwrite v. Where
        // w is not used, the last fan of the matching level decides.
        const bool w = v;
        if (g != u)
            continue;
        if (!g) {
            if (T != 22 && T != 8) {
                v = plain(f, d);
            } else {
                // With these joining kinds, a fan that already gave pressure is not undone by a
                // later one, except by the kind 22 rule that follows for upper sections.
                if (w)
                    v = true;
                else if (R < pos)
                    v = sopra ? false : plain(f, d);
                else
                    v = sopra ? d != 0 : plain(f, d);
                if (T == 22 && pos <= R && sopra) {
                    if (f < pos && s)
                        v = d == 0;
                    else if (f > pos && s)
                        v = d != 0;
                }
            }
        } else if (T == 22) {
            // True in three cases: an earlier fan said so; a lower section up to the joining one
            // has a fan with direction 0; or an upper section has a fan after it with direction 0
            // or before it with a nonzero one.
            v = w || !(R < pos || sopra || d != 0) || (sopra && ((pos < f && d == 0) || (pos > f && d != 0)));
            // When section and fan both lie on the near side of the joining section, this replaces
            // the answer above, including one kept from an earlier fan.
            if (pos < R && f <= R)
                v = pos > f ? d == 0 : d != 0;
            if (sopra && pos > R && pos > f && !s)
                v = d == 0;
        } else if (T == 23) {
            if (stacked)
                v = f <= pos ? d == 0 : d != 0;
            else
                v = (pos < f && d == 0) || (f < pos && d != 0);
        } else {
            v = plain(f, d);
        }
    }
    OnFanChanged(v);
    return v;
}

// The steps build on each other: width, first upright, second upright, then the pieces across the
// door. The door width is corrected after the uprights are placed, so the removable flag and the
// cross pieces must come after step 5.
void CBaseSect::LoadPorta(infoPannelliSezione &M)
{
    Env e = makeEnv(*this);
    if (!e.unit)
        return;
    const int pos = m_nPosizione;
    const double p = e.p;
    const double start = M.lunghezza;
    const double lsec = GetLunghezza();
    const double netAlt = GetNetAltezzaSezione();
    const double len1 = e.ex ? e.ex->GetLenPorta1() : 0;
    const double len2 = e.cas ? e.cas->GetLenPorta2() : 0;
    const bool reversed = m_bFlussoInverso && m_bSezioneVentilatore && !e.verticale;

    // 1.
    const bool pd = HasPressureDoor(0);
    m_bConPorta = 1;
    m_bPortaFatta = 1;
    BuildHandleText();
    const double hmax = GetAltMaxPorta();
    // The value -1 tells that no upright has been placed at that end.
    m_nInizioPorta = m_nFinePorta = -1;
    double Pd = 0;

    // The walls of the door: the inspection side, and the other side for a double door.
    int D = e.s1 == 1 ? 1 : 3;
    GetTipoBasamento(D);
    const int D2 = D == 1 ? 3 : 1;
    const bool doubleDoor = HasDoubleDoor(0);
    // Takes the profile by value, so the second wall's x can be set without changing the caller's
    // item.
    const auto add = [&](infoOmega o, double secondX) {
        addTo(M, D, o);
        if (doubleDoor) {
            o.posXOmega = secondX;
            addTo(M, D2, o);
        }
    };
    const auto doorItem = [&](double x) { return makeItem(x, 0.0, netAlt, false, false, p); };

    // 2. The door width.
    double W = 0;
    bool whole = false, bothSides = false;
    const double w = GetDoorWidth(0);
    CBaseSect *next1 = e.unit->FindSezioneAfter(pos, 1);
    if (w != 0) {
        W = w;
        Pd = std::trunc(GetPannelloMinimo());
    } else {
        // A section shorter than the normal door gives up one profile: 500 long with a profile of
        // 50 leaves 450. A longer section takes the normal door width.
        W = lsec < len1 ? lsec - p : len1;
        if (!IsFilterInspection(false)) {
            Pd = std::trunc(GetPannelloMinimo());
            // A section between the two door lengths, with no panel left, is filled by the door.
            // For lengths of 600 and 700, a section of 650 with a profile of 50 gets a door of
            // 600.
            if (Pd == 0 && len1 < lsec && lsec < len2) {
                W = lsec - p;
                whole = true;
            }
        } else {
            bothSides = true;
            // A filter door fills the section between two profiles, and each end without a
            // neighbour to divide from gives its profile back. With 600 and 50 the width is 500,
            // then 550 or 600.
            W = lsec - 2 * p;
            const int topLast = e.cas ? e.cas->GetTopLastPosition() : 0;
            if (!next1 || isJunction(next1) || next1->GetOmega(1) == 2) {
                if (!(pos == topLast && !next1)) {
                    W += p;
                    bothSides = false;
                }
            }
            CBaseSect *prev1 = e.unit->FindSezioneBefore(pos, 1);
            if (!prev1 || isJunction(prev1) || prev1->GetOmega(2) == 2 || prev1->GetLunghezza() == 0) {
                W += p;
                bothSides = false;
            }
        }
    }
    // 3.
    m_dLargPorta = W;
    m_dAltPorta = std::min(hmax, netAlt);

    // 4. The profile before the door.
    double xs = 0;
    // Records whether the first upright takes up room. The later steps add one profile to the
    // door's start when it is set, so it must agree with what is counted there.
    bool placed = false;
    CBaseSect *q = e.unit->FindSezioneBefore(pos, 1);
    // The section after, looked through when it is short (80 mm at most).
    const auto nextForStart = [&]() -> CBaseSect * {
        CBaseSect *n = next1;
        if (!n)
            return nullptr;
        if (n->GetLunghezza() > 80 || isJunction(n) || isCellFilterWithLength(n))
            return n;
        return e.unit->FindSezioneAfter(pos, 2);
    };
    if (pos == 1 && Pd < 1) {
        if (reversed) {
            xs = lsec + start;
            CBaseSect *taken = nextForStart();
            if (taken && !isJunction(taken) && taken->GetOmega(1) == 0) {
                xs = xs - p;
                m_nInizioPorta = qint32(Pd);
                add(doorItem(xs), xs);
                placed = true;
            }
        }
    } else {
        // A short previous section is looked through, except for a junction or a kind 10 filter
        // with a length, which keep their say over the joint.
        if (q && q->GetLunghezza() <= 80 && !isJunction(q) && !isCellFilterWithLength(q))
            q = e.unit->FindSezioneBefore(pos, 2);
        const int g = q ? q->GetOmega(2) : 0;
        // The previous section has its own end code and no panel lies between, so the inspection
        // wall gets no upright here. The facing wall of a double door gets one, a profile further
        // back.
        const bool shifted = g != 0 && g != 10 && doubleDoor && q && !isJunction(q) && Pd == 0;
        const bool ruleY = shifted || (q && (g == 0 || g == 10 || doubleDoor) && !isJunction(q)) || Pd > 0;
        if (ruleY && IsStandard() && !reversed) {
            const double x = Pd + start;
            xs = x;
            m_nInizioPorta = qint32(Pd);
            // The unit's start allows a profile at 0 only beside a joining
            // section that opens the module.
            const auto startAllows = [&]() {
                if (!e.cas || !e.cas->CheckSideBySideWidth() || !q)
                    return false;
                const int t = q->m_nTipo;
                if (t != 8 && t != 22 && t != 23)
                    return false;
                if (start != 0 || M.flag59)
                    return false;
                const double height = e.ex ? e.ex->GetAltezzaMacchina() : 0;
                if (t == 8) {
                    if (!(e.verticale || e.upper))
                        return false;
                    if (!(height > (e.dmp ? e.dmp->GetAltMonoblocco3Serrande() : 0)
                          || (e.dmp && e.dmp->GetTipoDivisione3Serr() == 1)))
                        return false;
                }
                if (e.tipoCostruzione == 1
                    && !(e.cas->GetUnitLength() <= option("MAXLENMODULO2")
                         && height <= (e.dmp ? e.dmp->GetAltMonoblocco() : 0)))
                    return false;
                if (e.kind8 && !(2 * (e.ex ? e.ex->GetOuterBaseAt(99) : 0) > option("MAXLENMODULO2")))
                    return false;
                return true;
            };
            // An upright at x 0 lies on the module's edge and needs the special permission above.
            // Any other positive place is accepted.
            if (x > 0 || (x == 0 && startAllows())) {
                placed = true;
                // With no panel and start code 2, nothing is added, but the upright still counts
                // as placed, so its width stays reserved.
                if (!(Pd == 0 && GetOmega(1) == 2)) {
                    if (shifted) {
                        placed = false;
                        if (doubleDoor)
                            addTo(M, D2, doorItem(x - p));
                    } else {
                        add(doorItem(x), x);
                    }
                }
            }
        } else {
            m_nInizioPorta = 0;
            xs = Pd + start;
            if (reversed) {
                // Measured from the section's end. For 1000 long, starting at 0, with a panel of
                // 300 and a profile of 50, the base is 700 and the upright's left edge 650.
                xs = lsec + start - Pd;
                CBaseSect *taken = nextForStart();
                const bool nextAllows = taken && !isJunction(taken) && taken->GetOmega(1) == 0;
                if (nextAllows || Pd > 0) {
                    xs = xs - p;
                    m_nInizioPorta = qint32(Pd);
                    add(doorItem(xs), xs);
                    placed = true;
                }
            }
        }
        if (!IsStandard())
            placed = true;
        // The width of such a door had one profile taken off. When no first upright stands there,
        // that width goes back to the door.
        if (whole && !placed)
            m_dLargPorta += p;
    }

    // 5. The profile after the door.
    if (CheckPartLimits()) {
        const double s = placed ? p : 0;
        const double eProf = bothSides ? 2 * p : p;
        const bool fits = Pd + W + eProf <= lsec;
        CBaseSect *N = next1;
        if (N && N->GetLunghezza() == 0)
            N = e.unit->FindSezioneAfter(pos, 2);
        CBaseSect *N2 = next1;
        bool toB = true;
        if (!N || isJunction(N) || GetOmega(2) == 2) {
            if (!fits && !(reversed && q && !isJunction(q) && GetOmega(1) != 2)) {
                toB = false;
                if (IsModuleLast())
                    m_dLargPorta = lsec + start - xs - (xs > start && !reversed ? p : 0);
            }
        }
        if (toB) {
            // The left edge of the second upright. Forward, with a panel of 300, a profile of 50
            // and a door of 600, it is 950, so the upright ends at 1000. Reversed, the same values
            // give 0.
            const double xe = reversed ? lsec + start - (s + W + Pd) - p : W + start + s + Pd;
            // The width is taken again from the two uprights: 950 - 300 - 50 = 600, or reversed
            // 650 - 0 - 50 = 600. Both directions must give the same door.
            m_dLargPorta = reversed ? xs - xe - p : xe - xs - s;
            const double rem = lsec - Pd - W - s;
            const int topLast = e.cas ? e.cas->GetTopLastPosition() : 0;
            bool toD = true;
            if (!N || N->GetOmega(1) == 2) {
                if (!(p < rem || (reversed && q && q->GetOmega(2) != 2) || (pos == topLast && !N))) {
                    toD = false;
                    if (fits && rem == p)
                        m_dLargPorta = lsec + start - xs - p;
                }
            }
            if (toD) {
                const auto addEnd = [&]() {
                    // A door that does not fit with its profile still gets the upright. If it fits
                    // exactly, the upright is added unless the section's end code is 2.
                    if (!fits) {
                        m_nFinePorta = qint32(xe - start);
                        add(doorItem(xe), xe);
                    } else if (lsec > Pd + W + eProf || (lsec == Pd + W + eProf && GetOmega(2) != 2)) {
                        m_nFinePorta = qint32(xe - start);
                        add(doorItem(xe), xe);
                    }
                };
                bool toF = false;
                if (reversed) {
                    const bool qOpens = q && q->IsModuleFirst() && q->GetLunghezza() == 0 && xe - e.h0 <= start;
                    if (!((IsModuleFirst() && rem <= p) || qOpens)) {
                        add(doorItem(xe), xe);
                        m_nFinePorta = qint32(xe);
                    }
                } else if (!(IsModuleLast() && (!e.verticale || !IsRowEnd()) && rem <= p)) {
                    bool split = CanSplitParts();
                    if (e.verticale && pos == e.posRipresa + 1 && lsec - W < e.h0 && IsModuleLast())
                        split = false;
                    bool emptyNext = false;
                    // When upright, door and panel fill the section exactly and what follows up to
                    // the module's end has no length, the section counts as the module's end and
                    // gets no second upright.
                    if (next1 && next1->m_bSopra == m_bSopra && s + W + Pd == lsec) {
                        const auto noLength = [&e](CBaseSect *x) {
                            return (e.unit->IsCadMode() ? x->m_dLunghezzaCad : x->GetLunghezza()) <= 0;
                        };
                        if (noLength(next1)) {
                            CBaseSect *after = e.unit->FindSezioneAfter(pos, 2);
                            emptyNext = next1->IsModuleLast() || (after && noLength(after) && after->IsModuleLast());
                        }
                    }
                    if (emptyNext || !split) {
                        toF = true;
                    } else if (!N2 || !N2->IsModuleLast() || N2->GetLunghezza() > 0
                               || xe + p + e.h0 <= lsec + start) {
                        addEnd();
                    } else {
                        toF = true;
                    }
                }
                // Without a second upright and with no room for a smallest panel behind the door,
                // the door is widened to the section's end, less one profile.
                if (toF && fits && xe + e.h0 >= lsec + start)
                    m_dLargPorta = lsec + start - xs - p;
            }
        }
    }

    // 6. A door of 300 mm or less is a removable panel.
    m_bPortaAsportabile = m_dLargPorta <= 300.0 ? 1 : 0;

    // 7. The profile above a door lower than the wall.
    const double Wd = m_dLargPorta;
    const double startProfile = placed ? p : 0;
    if (hmax < netAlt) {
        // The bar begins at the door's opening, past the panel and the first upright, and is
        // widened by the part offset. With a panel of 300, a profile of 50 and no offset, x is
        // 350.
        double x = reversed ? lsec + start - Pd - startProfile - Wd + GetPartOffsetX()
                            : Pd + start + startProfile - GetPartOffsetX();
        infoOmega o = makeItem(x, 0.0, Wd + GetPartOffsetX(), true, false, p);
        if (!IsModuleFirst() && pos >= 3) {
            CBaseSect *before = e.unit->FindSezioneBefore(pos, 1);
            CBaseSect *own = e.unit->FindSezioneBefore(pos + 1, 1);
            if (before && before->m_nTipo == 6 && before->GetValAccessorio(26) == 62)
                o.posXOmega -= p;
            else if (own && own->m_nTipo == 6 && own->GetValAccessorio(26) == 473)
                o.lunghezza -= p;
        }
        o.posYOmega = GetAltezzaPorta();
        // The door ends where the bar begins, so both take the same value. The frame in step 8
        // lowers this height further.
        m_dAltPorta = GetAltezzaPorta();
        add(o, o.posXOmega);
    }

    // 8. The frame of a pressure door. A series without profile extra
    // height would put both pieces on the wall's own edges (the top piece at
    // the wall's height, the bottom one at 0): there they frame nothing, and
    // the wall layout, seeing the door's uprights end on them, would make no
    // panel for the door at all (its place left neither closed nor open,
    // the door missing from the casing's price and weight). The pieces are
    // left out then, and the door is the panel between its uprights.
    const bool thick = e.unit->GetPanelThickness2x(-1) == 90;
    const bool frameOnEdges = !thick && !(p > 0);
    if (pd && GetCornicePorta() && !frameOnEdges) {
        const double x = reversed ? lsec + start - Pd - startProfile - Wd : Pd + start + startProfile;
        infoOmega o = makeItem(x, netAlt - p, Wd, true, false, p);
        // The top piece is added when the wall is lower than the highest door. A wall above that
        // limit already has the bar of step 7 there.
        if (netAlt < GetAltMaxPorta()) {
            if (thick) {
                // On a wall of 1000 with a profile of 50, the thick panel puts the pieces at 850
                // and 100 and leaves a door of 700. Otherwise they lie at 950 and 0 and leave 900.
                m_dAltPorta -= p + 100;
                o.posYOmega = netAlt - p - 100;
            } else {
                m_dAltPorta -= p;
            }
            add(o, x);
        }
        o.posYOmega = 0;
        if (thick) {
            o.posYOmega = 100.0;
            m_dAltPorta -= p + 100;
        } else {
            m_dAltPorta -= p;
        }
        add(o, x);
    }
}

// ============================================================================
// the connection flange outline
// ============================================================================

void CBaseSect::CalcFlangeConn(infoPannelliSezione &M)
{
    Env e = makeEnv(*this);
    if (!e.unit)
        return;
    // The outline belongs to the free ends of a row, so sections in between leave at once. A
    // section that is both start and end is drawn at its end.
    const bool rowStart = IsRowStart();
    const bool rowEnd = IsRowEnd();
    if (!rowStart && !rowEnd)
        return;
    // A length of 0 or less in the options switches the outline off for all sections.
    const double lf = option("LENFLANGECONN");
    if (lf <= 0)
        return;
    if (m_nTipo == 10) {
        const auto *filter = dynamic_cast<const qv::NoFlangeSection *>(this);
        if (filter && filter->HasNoFlange())
            return;
    }
    const int pos = m_nPosizione;
    const bool upper = m_bSopra != 0;
    const bool firstByte = M.pareteAttiva[0] != 0;
    const bool secondByte = M.pareteAttiva[2] != 0;
    if (m_nTipo == kFan) {
        auto *fan = dynamic_cast<qv::FanCasingValues *>(this);
        const int d = fan ? fan->DirectionValue() : 0;
        const int mode = fan ? fan->OutletMode() : 0;
        if (!e.verticale && !e.upper) {
            if (rowStart && !rowEnd && firstByte)
                return;
            if (rowEnd && secondByte)
                return;
            // Outlet mode 3 turns the direction test round, and so does the upper level. A lower
            // fan with direction 0 gets no flange in the other modes but may get one in mode 3.
            if (mode == 3 ? (upper ? d == 0 : d != 0) : (upper ? d != 0 : d == 0))
                return;
        } else if (!e.verticale) {
            if (rowEnd && secondByte)
                return;
        } else {
            if (pos == 1 && secondByte)
                return;
            if (pos - 1 > e.posRipresa && rowEnd && secondByte)
                return;
        }
    }
    // A kind 24 section after a fan at the row's end follows that fan's direction and outlet mode,
    // because the fan itself is then no longer the last section.
    if (m_nTipo == 24 && rowEnd) {
        CBaseSect *before = e.unit->FindSezioneBefore(pos, 1);
        const auto *fan = dynamic_cast<const qv::FanCasingValues *>(before);
        if (before && before->m_nTipo == kFan && fan) {
            const int d = fan->DirectionValue();
            const bool acc157 = before->GetValAccessorio(56) == 157;
            if (fan->OutletMode() == 3) {
                if (!upper && (d != 0 || acc157))
                    return;
                if (upper && (d == 0 || acc157))
                    return;
            } else if (upper ? d != 0 : d == 0) {
                return;
            }
        }
    }
    // A plain copy of the six wall states for IsSideFree.
    bool walls[6];
    for (int i = 0; i < 6; ++i)
        walls[i] = M.pareteAttiva[i] != 0;
    if (e.upper) {
        if (e.tipoCostruzione > 0 && m_bAperturaTestata) {
            // The section opens onto an end wall of the casing.
            qv::UnitLayout l;
            const bool layout = e.ex && e.ex->GetUnitLayout(l);
            int side = -1;
            // The layout's end positions open onto the rear wall and its start positions onto the
            // front wall. A fan at the row's end falls back to the rear, and without a side there
            // is no outline.
            if (layout && (pos == l.lowerEnd || pos == l.ripresaTopEnd))
                side = 2;
            else if (layout && (pos == l.mandataLowerStart || pos == l.mandataTopStart))
                side = 0;
            else if (m_nTipo == kFan && rowEnd)
                side = 2;
            if (side < 0)
                return;
            if (m_nTipo == kFan) {
                auto *fan = dynamic_cast<qv::FanCasingValues *>(this);
                // A fan is tested by its outlet instead of by the free side: an outlet on this
                // wall takes the flange's place.
                if (fan && fan->OutletWall() == side)
                    return;
            } else if (!IsSideFree(side, walls)) {
                return;
            }
        } else if (!IsSideFree(rowEnd ? 2 : 0, walls)) {
            return;
        }
    }

    const double start = M.lunghezza;
    infoOggettiCad o;
    o.vista = 1;
    o.tipo = 2;
    // At a row start the outline lies in front of the module, so its left edge is one flange
    // length before 0.
    double x = -lf;
    if (rowEnd) {
        // Behind the module both casing offsets are added. A length of 1000 with a start of 200
        // and an offset of 60 gives 1320.
        x = GetLunghezza() + start + 2 * e.off;
        // The first section of a stacked unit is drawn on the front side even as a row end, and
        // the outline records the section's position.
        if (e.verticale && pos == 1) {
            x = -lf;
            o.posSezione = qint16(pos);
        }
        if (e.cas && e.cas->GetSplitFlag() && e.cas->GetSplitPosition() != -1
            && e.cas->GetSplitPosition() < pos - 1 && !firstByte)
            o.posSezione = qint16(pos);
    }
    // A rectangle's second x is its width.
    o.x1 = x;
    o.x2 = lf;
    o.y1 = e.off - (upper && e.tipoCostruzione == 1 ? e.p : 0.0);
    // Unlike the second x, the second y is an end coordinate: an offset of 60 and a net height of
    // 1000 give 1060.
    o.y2 = e.netH(pos) + o.y1;
    M.oggettiCad.append(o);
    // The second view copies the x values, so these must be final by now. The y values are
    // replaced by the width, the module's own if set and otherwise that of the section.
    infoOggettiCad plan = o;
    plan.vista = 4;
    plan.y1 = e.off;
    plan.y2 = (M.larghezza > 0 ? M.larghezza : e.netB(pos)) + plan.y1;
    M.oggettiCad.append(plan);
}
