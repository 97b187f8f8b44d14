#include "sections/kinds/SectionKinds.h"

namespace qv {

void RegisterSectionKinds()
{
    RegisterOtherSections();
}

} // namespace qv
