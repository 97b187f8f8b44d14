/*
 * Ties each filter kind number to a factory that COffer keeps for building that section. Each
 * factory ignores its int argument and hands back a new object by raw pointer, so the caller takes
 * ownership. Other filter code compares these same numbers.
 */
#include "offer/Offer.h"
#include "sections/filters/FilterKinds.h"
#include "sections/kinds/SectionKinds.h"

namespace qv {

// The filter kinds: activated carbon (9), cell (10), bag (11), cell and bag
// (12), absolute (13) and roll (14).
void RegisterFilterSections()
{
    COffer::RegisterSectionClass(9, [](int) -> CBaseSect * { return new CFiltriCarboneAttivo(); });
    COffer::RegisterSectionClass(10, [](int) -> CBaseSect * { return new CFiltriACella(); });
    COffer::RegisterSectionClass(11, [](int) -> CBaseSect * { return new CFiltriATasca(); });
    COffer::RegisterSectionClass(12, [](int) -> CBaseSect * { return new CFiltriACellaTasca(); });
    COffer::RegisterSectionClass(13, [](int) -> CBaseSect * { return new CFiltriAssoluti(); });
    COffer::RegisterSectionClass(14, [](int) -> CBaseSect * { return new CFiltriRotativi(); });
}

} // namespace qv
