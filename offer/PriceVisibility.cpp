#include "offer/PriceVisibility.h"

#include "offer/Offer.h"

namespace qv {

bool IsPriceVisible(const COffer &unit, PriceShownOn where)
{
    // Option code 1 is the price right; without the application's answer
    // (no user level known) nobody may see a price.
    const bool levelAllows = COffer::s_optionAllowed && COffer::s_optionAllowed(1);
    if (!levelAllows)
        return false;
    return where == PriceShownOn::Page || unit.m_bStampaPrezzi;
}

} // namespace qv
