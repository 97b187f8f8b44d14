#include "offer/CatalogueWeight.h"

#include "calc/Prezzi.h"
#include "core/Language.h"
#include "offer/Offer.h"
#include "sections/framework/BaseSect.h"

#include <algorithm>
#include <map>
#include <cmath>
#include <utility>

namespace qv {

void NumberCatalogueMatches(COffer &unit)
{
    std::map<int, qint16> seen;
    for (CBaseSect *s : unit.Sezioni())
        if (s)
            s->m_nMatchLamiera = ++seen[s->m_nTipo];
}

bool CatalogueRowCounts(const COffer &unit)
{
    if (unit.SERIEMAC != 10 || unit.Sezioni().isEmpty())
        return true;
    for (const CBaseSect *s : unit.Sezioni())
        if (s && s->m_nTipo == 22)
            return true;
    return false;
}

CatalogueItemFigures CatalogueItems(COffer &unit)
{
    CatalogueItemFigures figures;
    if (!unit.m_bCatalogo || unit.IDMacchina < 0 || qEnvironmentVariableIsSet("QV_NOWALK"))
        return figures;
    // Formulas of the items may ask about the unit again: one walk at a time.
    static bool walking = false;
    if (walking)
        return figures;
    walking = true;
    // The items are read into a list of their own: the unit's sheet-part
    // list, which the price and the production data keep, stays as it is.
    // While the walk runs the list stands in the unit's place, so that the
    // items' formulas see their own item as the current one.
    QList<CQuotaLamiera> items;
    NumberCatalogueMatches(unit);
    unit.CalcLamieratiSezione(nullptr, 50000, true, QString(), &items);
    unit.CalcLamiera(nullptr, -1, &items);
    std::swap(unit.m_lamiere, items);
    const qint16 current = unit.m_lamieraCorrente;
    const bool english = InterfaceLanguage().GetLanguageName() == QLatin1String("English");
    CPrezziAccessor &prices = CPrezziAccessor::Current();
    for (int i = 0; i < unit.m_lamiere.size(); ++i) {
        const CQuotaLamiera &r = unit.m_lamiere.at(i);
        if (r.tipo == 2 || r.tipo == 6)
            continue;
        unit.m_lamieraCorrente = qint16(i);
        bool enabled = r.testo29.isEmpty() || unit.EvaluateFormula(r.testo29, nullptr) != 0.0;
        if (enabled && unit.SERIEMAC == 10) {
            // A Korvin item counts when the unit holds a section it belongs to.
            enabled = false;
            for (CBaseSect *s : unit.Sezioni())
                if (s && (s->m_nTipo == r.valore11 || r.valore11 == 99)
                    && (r.dim1 <= 0 || s->m_nMatchLamiera == r.dim1)) {
                    enabled = true;
                    break;
                }
        }
        if (!enabled || r.codPrezzo.startsWith(QLatin1Char('=')))
            continue;
        QString code = r.codPrezzo;
        if (english && unit.SERIEMAC == 9)
            code += QStringLiteral("_ENG");
        if (!prices.Seek(code) || prices.IsEOF())
            continue;
        const double quantity = r.Pezzi();
        const double recordWeight = prices.GetDouble(6);
        if (recordWeight > 0)
            figures.weight += recordWeight * quantity;
        // The record's size step: a vertical unit grows in height by a step
        // of 0 or more and in length by a negative one; any other unit in
        // length.
        const double step = prices.GetDouble(8);
        if (unit.TIPOMACTEMPLATE == 1 && step >= 0)
            figures.height += std::abs(step) * quantity;
        else
            figures.length += std::abs(step) * quantity;
    }
    std::swap(unit.m_lamiere, items);
    unit.m_lamieraCorrente = current;
    walking = false;
    const CatalogueItemFigures own = CatalogueOwnSections(unit);
    figures.weight += own.weight;
    figures.length += own.length;
    figures.height += own.height;
    figures.known = true;
    return figures;
}

namespace {

std::function<int(const COffer &)> &plugFanLength()
{
    static std::function<int(const COffer &)> f;
    return f;
}

} // namespace

void SetCataloguePlugFanLength(std::function<int(const COffer &)> length) { plugFanLength() = std::move(length); }

CatalogueItemFigures CatalogueOwnSections(const COffer &unit)
{
    CatalogueItemFigures figures;
    for (CBaseSect *s : unit.Sezioni()) {
        // A Duo's electric anti-freeze heater is as long as its stages make
        // it (its item prices and weighs it and carries no length).
        const bool duoHeater = unit.SERIEMAC == 8 && s && s->m_nTipo == 5;
        if (!s || (s->m_nTipo != 43 && !duoHeater) || !s->IsCalcolata())
            continue;
        // The typed weight is the custom section's accessory weight.
        if (!duoHeater)
            figures.weight += std::max(0.0, s->GetPesoAccessori());
        const double length = std::max(0, s->GetLunghezza());
        if (unit.TIPOMACTEMPLATE == 1)
            figures.height += length;
        else
            figures.length += length;
    }
    // A plug fan's section, as long as the casing makes it, in the catalogue
    // fan's place.
    if (plugFanLength())
        figures.length += plugFanLength()(unit);
    figures.known = true;
    return figures;
}

double CatalogueOptionsWeight(COffer &unit)
{
    return CatalogueItems(unit).weight;
}

double UpdateCatalogueFigures(COffer &unit)
{
    const CatalogueItemFigures items = CatalogueItems(unit);
    if (!items.known)
        return -1;
    const bool row = CatalogueRowCounts(unit);
    unit.m_lunghezzaMacchina = int(std::trunc((row ? unit.m_lunghezzaCatalogo : 0) + items.length));
    unit.AltezzaMacchina = int(std::trunc(unit.GetAltezzaAt(99) + 2.0 * unit.m_spessorePannello + items.height));
    return (row ? std::max(0.0, unit.m_pesoCatalogo) : 0.0) + items.weight;
}

} // namespace qv
