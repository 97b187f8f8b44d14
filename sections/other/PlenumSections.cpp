#include "offer/Offer.h"
#include "sections/other/Plenum.h"

namespace qv {

// Balancing sections (24) and empty sections (16). The unit builds an empty
// section as a balancing section and turns it into the empty kind, so the
// constructor is registered under 24 only.
void RegisterPlenumSections()
{
    COffer::RegisterSectionClass(24, [](int) -> CBaseSect * { return new CPlenum(); });
}

} // namespace qv
