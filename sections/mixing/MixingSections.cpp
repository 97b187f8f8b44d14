// The mixing-box kinds in the unit's section factory.

#include "offer/Offer.h"
#include "sections/kinds/SectionKinds.h"
#include "sections/mixing/CamereMiscela.h"

namespace qv {

// Mixing boxes 6, 7 and 8: the factory asks for the partners.
void RegisterMixingSections()
{
    for (int code : {6, 7, 8})
        COffer::RegisterSectionClass(code, [](int type) -> CBaseSect * { return new CCamereMiscela(type, true); });
}

} // namespace qv
