#include "offer/PriceVisibility.h"

#include "offer/Offer.h"

namespace qv {

bool PricesVisible(const COffer *unit)
{
    if (!unit || !unit->m_bStampaPrezzi)
        return false;
    // The user level is the application's: without it no price is shown.
    return COffer::s_optionAllowed && COffer::s_optionAllowed(1);
}

} // namespace qv
