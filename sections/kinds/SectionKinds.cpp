/*
 * Registers the section factories with the unit object: each family function adds its own kinds,
 * then codes 32 to 40 get the composite class.
 */
#include "sections/kinds/SectionKinds.h"

#include "offer/Offer.h"
#include "sections/kinds/MultiSezione.h"

namespace qv {

void RegisterSectionKinds()
{
    RegisterOtherSections();
    RegisterCoilSections();
    RegisterFanSections();
    RegisterFilterSections();
    RegisterRecoverySections();
    RegisterMixingSections();
    RegisterHumidifierSections();
    for (int type = 32; type <= 40; ++type)
        COffer::RegisterSectionClass(type, [](int code) { return new CMultiSezione(code); });
}

} // namespace qv
