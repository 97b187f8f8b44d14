#include "offer/Offer.h"
#include "sections/filters/FilterKinds.h"
#include "sections/kinds/SectionKinds.h"

namespace qv {

// The cell filter (10) and the bag filter (11).
void RegisterFilterSections()
{
    COffer::RegisterSectionClass(10, [](int) -> CBaseSect * { return new CFiltriACella(); });
    COffer::RegisterSectionClass(11, [](int) -> CBaseSect * { return new CFiltriATasca(); });
}

} // namespace qv
