#include "offer/Offer.h"
#include "sections/humidifiers/UmidifVapore.h"
#include "sections/kinds/SectionKinds.h"

namespace qv {

// The humidifier kinds: the steam humidifier (17).
void RegisterHumidifierSections()
{
    COffer::RegisterSectionClass(17, [](int) -> CBaseSect * { return new CUmidifVapore(); });
}

} // namespace qv
