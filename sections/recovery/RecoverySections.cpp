#include "offer/Offer.h"
#include "sections/recovery/RecupStaticoSect.h"

namespace qv {

// The heat-recovery sections: the plate heat exchanger (22).
void RegisterRecoverySections()
{
    COffer::RegisterSectionClass(22, [](int) -> CBaseSect * { return new CRecupStaticoSect(); });
}

} // namespace qv
