#include "offer/Offer.h"
#include "sections/coils/BatteriaCondSect.h"
#include "sections/coils/BatteriaElettricaSect.h"
#include "sections/coils/BatteriaEvapSect.h"
#include "sections/coils/BatteriaRecuperoSect.h"
#include "sections/coils/BatteriaSect.h"
#include "sections/kinds/SectionKinds.h"

namespace qv {

// Water coils: one class for cooling (3) and heating (4) coils; the evaporator, the condensing coil and
// the electric heater.
void RegisterCoilSections()
{
    for (int code : {3, 4})
        COffer::RegisterSectionClass(code, [](int type) -> CBaseSect * { return new CBatteriaSect(type); });
    // The direct-expansion evaporator (1).
    COffer::RegisterSectionClass(1, [](int) -> CBaseSect * { return new CBatteriaEvapSect(); });
    // The condensing (steam or refrigerant) heating coil (2).
    COffer::RegisterSectionClass(2, [](int) -> CBaseSect * { return new CBatteriaCondSect(); });
    // The electric heater (5).
    COffer::RegisterSectionClass(5, [](int) -> CBaseSect * { return new CBatteriaElettricaSect(); });
    // One coil of a run-around pair (29).
    COffer::RegisterSectionClass(29, [](int) -> CBaseSect * { return new CBatteriaRecuperoSect(); });
}

} // namespace qv
