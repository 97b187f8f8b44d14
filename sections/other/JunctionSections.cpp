#include "offer/Offer.h"

namespace qv {

// Junctions (25), inspections (26) and separators (42).
void RegisterJunctionSections()
{
}

} // namespace qv
