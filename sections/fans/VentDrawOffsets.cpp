// The fan's drawing offsets of the production drawing.

#include "sections/fans/VentMandata.h"

// Nonzero only for marca ZiehlAbegg with SERIE 0 and m_nProfiloCalcolato 0. The limits are tested
// in ascending order, so a size falls to the first one that holds it: 640 fails s <= 630 and gets
// 25.0 - 3.6 = 21.4.
double CVentMandata::GetHousingOffset(int s) const
{
    if (marca != ZiehlAbegg || SERIE != 0 || m_nProfiloCalcolato != 0)
        return 0.0;
    if (s <= 400)
        return 12.0 - 3.1;
    if (s <= 450)
        return 12.0 - 3.6;
    if (s <= 630)
        return 16.4;
    if (s <= 799)
        return 25.0 - 3.6;
    if (s == 800)
        return 25.0 - 4.1;
    if (s <= 1119)
        return 30.0 - 4.1;
    return 30.0 - 7.0;
}

// Matches exact diameters, without interpolation: 500 gives 0.0, not the 2.5 of 510.
double CVentMandata::GetWheelOffset(int diameter)
{
    switch (diameter) {
    case 288: return 2.5;
    case 323: return 1.5;
    case 363: return 1.5;
    case 406: return 2.5;
    case 455: return 2.5;
    case 510: return 2.5;
    case 570: return 2.5;
    case 640: return 3.0;
    case 718: return 2.0;
    case 808: return 2.0;
    case 905: return 1.0;
    case 1000: return 2.5;
    case 1011: return 3.0;
    case 1112: return 2.4;
    default: return 0.0;
    }
}
