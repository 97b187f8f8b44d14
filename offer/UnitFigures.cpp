#include "offer/UnitFigures.h"

#include "offer/Offer.h"
#include "sections/framework/BaseSect.h"

#include <algorithm>

namespace qv {

bool UnitFiguresKnown(const COffer &unit)
{
    if (unit.IDMacchina < 1 || unit.Sezioni().isEmpty())
        return false;
    for (CBaseSect *s : unit.Sezioni())
        if (!s || !s->IsCalcolata())
            return false;
    return true;
}

double UnitWeightFigure(COffer &unit)
{
    if (!UnitFiguresKnown(unit))
        return -1;
    if (unit.HasPrice())
        return unit.m_weight > 0 ? unit.m_weight : -1;
    // A catalogue unit weighs its catalogue row and the options it carries,
    // the same items its price counts; a modular unit's casing is weighed
    // by its price.
    if (unit.m_bCatalogo) {
        const double w = unit.CalcPesoTotale(true, false);
        return w > 0 ? w : -1;
    }
    return -1;
}

QString UnitWeightText(COffer &unit, int decimals)
{
    const double w = UnitWeightFigure(unit);
    return w < 0 ? QStringLiteral("-") : QString::number(w, 'f', decimals);
}

QString UnitHeightText(COffer &unit)
{
    if (!UnitFiguresKnown(unit))
        return QStringLiteral("-");
    const int h = unit.CalcAltezzaMacchina();
    if (h <= 0)
        return QStringLiteral("-");
    const int base = unit.GetAltezzaBasamento();
    if (unit.TIPOMACTEMPLATE == 1)
        return QString::number(h + std::max(base, 0));
    return base > 0 ? QStringLiteral("%1 + %2").arg(h).arg(base) : QString::number(h);
}

} // namespace qv
