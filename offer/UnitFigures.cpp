#include "offer/UnitFigures.h"

#include "offer/Offer.h"
#include "sections/framework/BaseSect.h"

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

bool hasSections(const COffer &unit)
{
    if (unit.IDMacchina < 1 || unit.Sezioni().isEmpty())
        return false;
    for (CBaseSect *s : unit.Sezioni())
        if (!s)
            return false;
    return true;
}

} // namespace

bool UnitSizesKnown(COffer &unit)
{
    if (!hasSections(unit))
        return false;
    if (unit.m_bCatalogo)
        return unit.AltezzaMacchina > 0 && unit.CalcLunghezzaMacchina() > 0;
    // A section still to calculate may have no length yet (a fan before
    // its choice is 0 mm long): the unit's length is then not known.
    for (CBaseSect *s : unit.Sezioni()) {
        const int length = s->GetLunghezza();
        if (length < 0 || (length == 0 && !s->IsCalcolata()))
            return false;
    }
    return true;
}

double UnitWeightFigure(COffer &unit)
{
    if (!hasSections(unit))
        return -1;
    // A catalogue unit weighs its catalogue row and the options it carries,
    // the same items its price counts.
    if (unit.m_bCatalogo) {
        const double w = unit.CalcPesoTotale(true, false);
        return w > 0 ? w : -1;
    }
    // A modular unit's casing is weighed by its price: its weight is known
    // while the unit is priced and its sections weigh what the price counted.
    if (!unit.HasPrice() || unit.m_weight <= 0)
        return -1;
    double sections = 0;
    for (CBaseSect *s : unit.Sezioni()) {
        const double w = s->GetPeso();
        if (w < 0)
            return -1;
        sections += w;
    }
    if (std::fabs(sections - unit.m_sectionsWeight) > 0.0005)
        return -1;
    return unit.m_weight;
}

QString UnitWeightText(COffer &unit, int decimals)
{
    const double w = UnitWeightFigure(unit);
    return w < 0 ? QStringLiteral("-") : QString::number(w, 'f', decimals);
}

QString UnitHeightText(COffer &unit)
{
    if (!UnitSizesKnown(unit))
        return QStringLiteral("-");
    const int h = unit.CalcAltezzaMacchina();
    if (h <= 0)
        return QStringLiteral("-");
    const int base = unit.GetAltezzaBasamento();
    if (unit.TIPOMACTEMPLATE == 1)
        return QString::number(h + std::max(base, 0));
    return base > 0 ? QStringLiteral("%1 + %2").arg(h).arg(base) : QString::number(h);
}

QString CompartmentWidthSuffix(COffer &unit)
{
    if (unit.VanoTecnico == 0 || unit.VanoTecnico == -1)
        return QString();
    return QString::asprintf("+%.0f", unit.GetVanoValue(unit.VanoTecnico, 1) + 2.0 * unit.GetProfileOffset());
}

} // namespace qv
