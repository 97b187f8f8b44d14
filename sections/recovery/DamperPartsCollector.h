#pragma once
// The parts collector of the solid model: a recovery module hands it each of
// its dampers with the place the damper takes in the module.

struct infoSerranda;

namespace qv {

class DamperPartsCollector {
public:
    virtual ~DamperPartsCollector() = default;
    // One damper of the module `key`: its record, the placement code (0 at
    // the module start, 2 at its end, 1 and 3 a side wall of the lower and
    // the upper row, 4 the roof), x along the module and its position across.
    virtual void BuildDamperForModule(int key, const infoSerranda &damper, int code, double x, double position) = 0;
};

} // namespace qv
