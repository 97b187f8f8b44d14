// Module boundaries of a section: does it open a transport module, close one,
// or form one by itself. Read only; answered from the section's position, its
// neighbours on the same level and the unit's module joints.

#include "sections/framework/BaseSect.h"

namespace {

// The neighbour's length; in CAD mode its stored CAD length, falling back to
// the computed length when that is not positive.
double cadLength(qv::UnitAccess &unit, CBaseSect *s)
{
    if (unit.IsCadMode() && s->m_dLunghezzaCad > 0.0)
        return s->m_dLunghezzaCad;
    return s->GetLunghezza();
}

// Null counts as having length, so a missing neighbour is not mistaken for an empty one. The
// computed length is used even in CAD mode, unlike in cadLength.
bool zeroLength(CBaseSect *s) { return s && s->GetLunghezza() <= 0; }

} // namespace

bool CBaseSect::IsModuleFirst(bool)
{
    const int p = m_nPosizione;
    if (p == 1)
        return true;
    qv::UnitAccess *unit = Unit();
    if (!unit)
        return IsRowStart();
    CBaseSect *prev = unit->FindSezioneBefore(p, 1);
    if (!prev)
        return true;
    CBaseSect *taken = prev;
    // A zero-length predecessor is looked through, so that a type 25 section behind it still makes
    // this one the opener; with nothing behind it, this section opens too.
    if (zeroLength(prev)) {
        taken = unit->FindSezioneBefore(p, 2);
        if (!taken)
            return true;
    }
    if (taken->GetTipo() == 25)
        return true;
    if (GetTipo() == 8 && unit->IsStacked())
        return true;
    const bool z = zeroLength(prev);
    const QList<int> joints = unit->GetModuleJoints();
    // With a joint value of 3, the opener is the first section after position 4. If a zero-length
    // section sits at 5, the section at 6 opens as well, found from position 5.
    for (int e : joints) {
        if (unit->FindSezioneAfter(e + 1, 1) == this)
            return true;
        if (z && unit->FindSezioneAfter(e + 2, 1) == this)
            return true;
    }
    return IsRowStart();
}

bool CBaseSect::IsModuleLast(bool)
{
    const int p = m_nPosizione;
    qv::UnitAccess *unit = Unit();
    if (!unit)
        return IsRowEnd();
    const int n = unit->GetNumSezioni();
    const bool fan = GetTipo() == 21;
    bool z = false;
    if (fan) {
        CBaseSect *next = unit->FindSezioneAfter(p, 1);
        if (next == this)
            return true;
        // Set for type 21 only: its zero-length follower belongs to the same module, so both can
        // answer true as the closing section.
        z = next && cadLength(*unit, next) == 0.0;
    }
    if (p == n || (fan && p == n - 1))
        return true;
    const QList<int> joints = unit->GetModuleJoints();
    // With a joint value of 3, the closer is the first section before position 4; z also accepts
    // the second one before it, as the zero-length follower takes the first place.
    for (int e : joints) {
        if (unit->FindSezioneBefore(e + 1, 1) == this)
            return true;
        if (z && unit->FindSezioneBefore(e + 1, 2) == this)
            return true;
    }
    if (p == unit->GetMandataTopEnd() && unit->GetTipoCostruzione() == 0)
        return true;
    CBaseSect *next = unit->FindSezioneAfter(p, 1);
    if (next && (next->GetTipo() == 25 || cadLength(*unit, next) == 0.0)) {
        // A neighbour at a higher position closes first, so the walk ends.
        if (next->m_nPosizione == unit->GetMandataTopEnd())
            return true;
        if (next->m_nPosizione > p && next->IsModuleLast())
            return true;
    }
    // For the last but one position the follower alone decides here, and the row end below is not
    // consulted.
    if (p == n - 1 && next)
        return next->GetTipo() == 25 || cadLength(*unit, next) == 0.0;
    return IsRowEnd();
}

// True when the section forms a module alone. It works from positions and joints rather than by
// combining IsModuleFirst and IsModuleLast.
bool CBaseSect::IsUnitModuleLast()
{
    const int p = m_nPosizione;
    qv::UnitAccess *unit = Unit();
    if (!unit)
        return false;
    const int n = unit->GetNumSezioni();
    CBaseSect *prev = unit->FindSezioneBefore(p, 1);
    CBaseSect *next = unit->FindSezioneAfter(p, 1);
    const bool zn = zeroLength(next);
    const bool zp = zeroLength(prev);

    if (n == 1 || (n == 2 && (zn || zp)) || (!prev && next && next->GetTipo() == 25))
        return true;

    const QList<int> joints = unit->GetModuleJoints();
    // Neighbouring joints enclose one module, so the list must be in ascending order. With joints
    // 3 and 5, position 5 is both 3 + 2 (opens) and 5 (closes). With 3 and 6 it still matches if
    // the next section has no length.
    for (qsizetype i = 0; i + 1 < joints.size(); ++i) {
        const int ei = joints.at(i);
        const int ei1 = joints.at(i + 1);
        if (p == ei + 2 || p == 1 || (p == ei + 3 && zp)) {
            if (p == ei1 || (p == ei1 - 1 && zn) || (p == 1 && p == ei))
                return true;
        }
    }

    // Closing the row or unit is not enough: the section must also open its module, for example
    // directly after the last joint.
    if (p == n || (GetTipo() == 21 && p == n - 1) || IsRowEnd()) {
        if (p == unit->GetRipresaTopStart() || (prev && prev->GetTipo() == 25)
            || (!joints.isEmpty() && p == joints.last() + 2))
            return true;
    }

    if (IsRowStart() || p == 1) {
        if (p == unit->GetMandataTopEnd())
            return true;
        if (next) {
            if (cadLength(*unit, next) > 0.0) {
                if (next->GetTipo() == 25)
                    return true;
            } else {
                CBaseSect *next2 = unit->FindSezioneAfter(p, 2);
                if (next2 && next2->GetTipo() == 25)
                    return true;
            }
        }
    }

    // The pair loop above never runs for a single joint, so a lone first section is caught here.
    if (joints.size() == 1) {
        const int e = joints.first();
        if ((p == e && e == 1) || (p == e - 1 && p == 1 && zn))
            return true;
    }

    // Last resort: a module exactly as long as this section holds nothing else of any length.
    if (!unit->IsCadMode()) {
        double length = 0.0;
        if (unit->GetModuleLength(this, length))
            return length == double(GetLunghezza());
    }
    return false;
}
