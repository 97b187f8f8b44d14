#include "offer/Offer.h"
#include "sections/recovery/RecupRotativoSect.h"
#include "sections/recovery/RecupStaticoSect.h"

namespace qv {

// The heat-recovery sections: the plate heat exchanger (22) and the rotary wheel (23).
void RegisterRecoverySections()
{
    COffer::RegisterSectionClass(22, [](int) -> CBaseSect * { return new CRecupStaticoSect(); });
    COffer::RegisterSectionClass(23, [](int) -> CBaseSect * { return new CRecupRotativoSect(); });
}

} // namespace qv
