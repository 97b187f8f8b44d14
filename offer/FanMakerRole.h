#pragma once
// The maker of a fan section's fan, as the unit's fan tests read it.

namespace qv {

class FanMaker {
public:
    virtual ~FanMaker() = default;
    // The fan maker's code (1, 2, 4 ...); -1 while no fan is chosen.
    virtual int MakerCode() const = 0;
};

} // namespace qv
