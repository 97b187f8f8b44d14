#include "sections/kinds/SectionKinds.h"

#include "offer/Offer.h"

namespace qv {

// Junctions, inspections, plenums and separators.
void RegisterOtherSections()
{
}

} // namespace qv
