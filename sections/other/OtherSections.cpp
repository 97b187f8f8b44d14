#include "offer/Offer.h"
#include "sections/kinds/SectionKinds.h"
#include "sections/other/CustomSect.h"
#include "sections/other/GasHeater.h"
#include "sections/other/MultizonaSect.h"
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
    // The multizone section (31 makes the same section) and the gas heater.
    for (int type : {15, 31})
        COffer::RegisterSectionClass(type, [](int code) -> CBaseSect * { return new CMultizonaSect(code); });
    COffer::RegisterSectionClass(41, [](int) -> CBaseSect * { return new CGasHeater; });
    COffer::s_silencerQuantity = [](CBaseSect *s, double quantity) {
        if (auto *silencer = dynamic_cast<CSilenziatore *>(s))
            silencer->SetQuantita(quantity);
    };
}

} // namespace qv
