/*
 * Makes type 21 create the fan section object and passes the weight catalogue the function that
 * supplies plug fan lengths.
 */
#include "offer/CatalogueWeight.h"
#include "offer/Offer.h"
#include "sections/fans/FanCatalogue.h"
#include "sections/fans/VentMandata.h"
#include "sections/kinds/SectionKinds.h"

namespace qv {

// The fan section (21).
void RegisterFanSections()
{
    COffer::RegisterSectionClass(21, [](int) -> CBaseSect * { return new CVentMandata; });
    SetCataloguePlugFanLength(&CataloguePlugFanLength);
}

} // namespace qv
