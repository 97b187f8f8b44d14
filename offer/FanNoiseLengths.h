#pragma once

// What the unit's noise computation tells a fan section: the lengths (mm) of
// the sections the sound passes on the fan's two sides.

namespace qv {

class FanNoiseLengths {
public:
    virtual ~FanNoiseLengths() = default;
    virtual void SetNoiseLengths(double first, double second) = 0;
};

} // namespace qv
