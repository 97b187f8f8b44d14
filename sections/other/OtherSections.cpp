#include "offer/Offer.h"
#include "sections/kinds/SectionKinds.h"
#include "sections/other/CustomSect.h"
#include "sections/other/Silenziatore.h"

namespace qv {

void RegisterJunctionSections();
void RegisterPlenumSections();

// Junctions, inspections and separators; empty and balancing plenums; the
// silencer (20) and the custom section (43).
void RegisterOtherSections()
{
    RegisterJunctionSections();
    RegisterPlenumSections();
    COffer::RegisterSectionClass(20, [](int) -> CBaseSect * { return new CSilenziatore; });
    COffer::RegisterSectionClass(43, [](int) -> CBaseSect * { return new CCustomSect; });
    COffer::s_silencerQuantity = [](CBaseSect *s, double quantity) {
        if (auto *silencer = dynamic_cast<CSilenziatore *>(s))
            silencer->SetQuantita(quantity);
    };
}

} // namespace qv
