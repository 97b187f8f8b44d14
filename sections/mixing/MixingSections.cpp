// The mixing-box kinds in the unit's section factory, and the accessory
// sections of the compact lines' accessory options.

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

CBaseSect *InsertAccessorySection(COffer &unit, int accessoryCode, int type, bool first)
{
    CBaseSect *s = unit.CreateSezione(type, first ? 0 : -1);
    if (!s)
        return nullptr;
    s->m_nAccType = qint16(accessoryCode);
    unit.RenumSection(false);
    return s;
}

int RemoveAccessorySections(COffer &unit, int accessoryCode)
{
    int removed = 0;
    for (int i = 0; i < unit.GetNumSezioni();) {
        CBaseSect *s = unit.GetSezione(i);
        if (s && s->m_nAccType == accessoryCode) {
            unit.DeleteSezione(i);
            unit.UpdateAfterSezioneRemoved(i, true);
            ++removed;
        } else {
            ++i;
        }
    }
    if (removed)
        unit.RenumSection(false);
    return removed;
}

} // namespace qv
