#include "offer/Offer.h"

namespace qv {

// Balancing sections (24) and empty sections (16).
void RegisterPlenumSections()
{
}

} // namespace qv
