/*
 * Hands COffer one factory for each of three section kinds; a factory makes a new object at each
 * call, whatever its int argument, and registration has to come before such a section is created.
 */
#include "offer/Offer.h"
#include "sections/humidifiers/UmidifPacco.h"
#include "sections/humidifiers/UmidifUgelli.h"
#include "sections/humidifiers/UmidifVapore.h"
#include "sections/kinds/SectionKinds.h"

namespace qv {

// The humidifier kinds: steam (17), evaporative pack (18), spray nozzles (19).
void RegisterHumidifierSections()
{
    COffer::RegisterSectionClass(17, [](int) -> CBaseSect * { return new CUmidifVapore(); });
    COffer::RegisterSectionClass(18, [](int) -> CBaseSect * { return new CUmidifPacco(); });
    COffer::RegisterSectionClass(19, [](int) -> CBaseSect * { return new CUmidifUgelli(); });
}

} // namespace qv
