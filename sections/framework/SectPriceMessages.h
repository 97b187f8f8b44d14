#pragma once
// Where a section of a unit says what keeps it from a price (a missing price
// code, a line without a price). The unit's module sets the receiver: the
// messages then join the unit's price messages. Without one, or for a
// section outside a unit, the section says it in a box.

#include <QString>
#include <functional>

class CBaseSect;

namespace qv {

using SectionPriceMessageReceiver = std::function<void(CBaseSect &section, const QString &message)>;
void SetSectionPriceMessageReceiver(SectionPriceMessageReceiver receiver);

} // namespace qv
