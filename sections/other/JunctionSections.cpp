/*
 * Gives COffer one factory per section type; each ignores its int argument, returns a new object
 * as a CBaseSect pointer and keeps no hold on it.
 */
#include "offer/Offer.h"
#include "sections/other/GiunzioneSect.h"
#include "sections/other/Ispezione.h"
#include "sections/other/SezioneSeparatore.h"

namespace qv {

// Junctions (25), inspections (26) and separators (42).
void RegisterJunctionSections()
{
    COffer::RegisterSectionClass(25, [](int) -> CBaseSect * { return new CGiunzioneSect; });
    COffer::RegisterSectionClass(26, [](int) -> CBaseSect * { return new CIspezione; });
    COffer::RegisterSectionClass(42, [](int) -> CBaseSect * { return new CSezioneSeparatore; });
}

} // namespace qv
