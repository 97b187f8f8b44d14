#pragma once
// What the unit's work-time summary asks of a heat-recovery module: the
// damper parts the module holds (they carry work times and accessories of
// their own) and the further part fitted with the module's filter option.

class CBaseSect;

namespace qv {

class RecoveryDampers {
public:
    virtual ~RecoveryDampers() = default;
    // The module's damper part 0..2 as far as it has been made; none otherwise.
    virtual CBaseSect *RecoveryDamper(int index) = 0;
    // The part the module holds for its filter option, when that option is
    // chosen and the part has been made; none otherwise.
    virtual CBaseSect *RecoveryOptionPart() = 0;
};

} // namespace qv
