// The unit preview control draws its unit with the program's unit drawing.

#include "documents/ui/UnitPreview.h"

#include "core/ui/DisegnoCtl.h"
#include "documents/UnitDrawing.h"
#include "offer/Offer.h"

void qv::RegisterUnitPreview()
{
    CDisegnoCtl::setUnitDrawer([](COffer *unit, QPainter &painter, const QRect &rect) {
        if (unit)
            CUnitDrawing::DrawPreview(*unit, painter, rect);
    });
}
