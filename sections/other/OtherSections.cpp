#include "sections/kinds/SectionKinds.h"

namespace qv {

void RegisterJunctionSections();
void RegisterPlenumSections();

// Junctions, inspections and separators; empty and balancing plenums.
void RegisterOtherSections()
{
    RegisterJunctionSections();
    RegisterPlenumSections();
}

} // namespace qv
