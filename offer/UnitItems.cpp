/*
 * Builds and hands out the list of items a unit's price is made of, kept in the unit's casing
 * totals. While a price is computed, the section, module and unit items are appended to that list
 * as they come up. CollectUnitItems then puts the casing lines in front of what was recorded and
 * renews the stamp, so it runs once per list and after the recording. Readers take the list by
 * reference, sum its counted amounts, or compare stamps to learn that it was made anew.
 */
#include "offer/UnitItems.h"

#include "core/Language.h"
#include "core/NumberText.h"
#include "core/Options.h"
#include "offer/CasingPrice.h"
#include "offer/CasingRecords.h"
#include "offer/Offer.h"
#include "offer/PriceDetail.h"
#include "platform/Settings.h"
#include "sections/framework/BaseSect.h"
#include "sections/framework/SectAccessoriesUnit.h"
#include "sections/framework/SectRecords.h"

namespace qv {

// The reference leads into the unit's own totals, so the next price changes what it shows; copy
// the list to keep it.
const QList<UnitItem> &UnitItemsOf(const COffer &unit) { return CasingTotalsOf(unit).items; }

bool InternalCosting(const COffer &unit)
{
    // The flag is tested first, so a unit without it needs no option or setting lookup.
    if (unit.COSTIINTERNI == 0)
        return false;
    // The option's text is the name of an entry in the Options group, and the level is read from
    // that entry. An empty name or a level of 0 means no.
    const QString key = GetOptionText(QStringLiteral("USOINTERNO"));
    return !key.isEmpty() && qv::GetProfileInt(QStringLiteral("Options"), key, 0) != 0;
}

qint64 UnitItemsStamp(const COffer &unit) { return CasingTotalsOf(unit).stamp; }

int ModuleOfSection(const COffer &unit, int sectionIndex)
{
    // An index out of range and an empty slot both end as null and give module 0.
    const CBaseSect *s = sectionIndex >= 0 && sectionIndex < unit.Sezioni().size() ? unit.Sezioni().at(sectionIndex) : nullptr;
    if (!s)
        return 0;
    // The first module holding the section wins. The cast only serves the pointer comparison, as
    // the modules list non-const pointers. A result of 0 can mean the first module or no module at
    // all.
    for (int m = 0; m < unit.m_moduli.size(); ++m)
        if (unit.m_moduli.at(m).sezioni.contains(const_cast<CBaseSect *>(s)))
            return m;
    return 0;
}

Currency UnitItemsTotal(const QList<UnitItem> &items)
{
    Currency total;
    for (const UnitItem &i : items)
        if (i.counted)
            total += i.amount;
    return total;
}

void AddModuleItem(COffer &unit, int module, const QString &code, const QString &text, double quantity,
                   const Currency &unitPrice, const Currency &amount, qint16 stock, double costFactor, bool counted)
{
    // The section, position and group keep their defaults: the item belongs to a module, not to a
    // section.
    UnitItem i;
    i.source = UnitItem::ModuleItem;
    i.code = i.article = code;
    i.text = text.trimmed().isEmpty() ? code : text;
    i.unit = QStringLiteral("NR");
    i.quantity = quantity;
    i.unitPrice = unitPrice;
    i.amount = amount;
    i.module = module;
    i.stock = stock;
    i.costFactor = costFactor;
    i.counted = counted;
    CasingTotalsOf(unit).items.append(i);
}

void AddUnitPart(COffer &unit, const QString &code, const QString &text, double quantity, const Currency &unitPrice,
                 const Currency &amount, qint16 stock, bool counted)
{
    // The module stays -1, which marks an item of the whole unit, and the cost factor stays 1.0.
    UnitItem i;
    i.source = UnitItem::UnitPart;
    i.code = i.article = code;
    i.text = text.trimmed().isEmpty() ? code : text;
    i.unit = QStringLiteral("NR");
    i.quantity = quantity;
    i.unitPrice = unitPrice;
    i.amount = amount;
    i.stock = stock;
    i.counted = counted;
    CasingTotalsOf(unit).items.append(i);
}

void AddSectionItems(COffer &unit, int k, const Currency &price)
{
    CBaseSect *s = k >= 0 && k < unit.Sezioni().size() ? unit.Sezioni().at(k) : nullptr;
    if (!s)
        return;
    const QString name = CBaseSect::GetTypeName(s, 0);
    const int module = ModuleOfSection(unit, k);
    // The section's price lines as its price added them up: the quantity
    // factor, a fixed amount, a line the unit leaves out, a supplement.
    qv::UnitExtras *ex = qv::unitExtrasOf(s);
    // The unit's multiplier enters the lines only when this option is 1; otherwise it stays 1.0.
    const bool supplement = GetOptionValue(QStringLiteral("SUPPC_MOLTPRICE")) == 1.0;
    const double m = supplement ? unit.GetMoltiplicatore(0) : 1.0;
    const bool excludeFlagged = ex && ex->ExcludesFlaggedLines();
    QList<UnitItem> own;
    Currency sum;
    // Adds the line's amount to the sum before a line of zero quantity is dropped, because the sum
    // is compared with the section's price below and has to cover every line.
    const auto add = [&](const priceInfo &line) {
        const PricedLine priced = PriceOfLine(line, s->GetPriceQuantity(line), supplement, m, excludeFlagged);
        const Currency amount = priced.amount;
        sum += amount;
        if (priced.quantity == 0.0)
            return;
        UnitItem i;
        i.source = UnitItem::Section;
        i.article = line.codArt;
        // A line need not come from a component of the section, so its index is checked before
        // use. Without one, the code stays empty and the cost factor 1.0.
        const bool element = line.idxDistinta >= 0 && line.idxDistinta < s->m_aDistinta.size();
        if (element) {
            const elemdistbase &e = s->m_aDistinta.at(line.idxDistinta);
            i.code = e.codice;
            i.text = e.descrizione;
            i.unit = e.um;
            i.costFactor = e.molt;
        }
        if (i.text.trimmed().isEmpty() && line.idDescrDistinta > 0)
            i.text = InterfaceLanguage().GetText(line.idDescrDistinta);
        // The first text that is not blank wins, in this order; the section's name is the last
        // resort.
        for (const QString &other : {line.testoRiga, line.testoExtra, line.codArt, line.codArtRiga, i.code})
            if (i.text.trimmed().isEmpty())
                i.text = other;
        if (i.text.trimmed().isEmpty())
            i.text = name;
        if (i.unit.isEmpty())
            i.unit = QStringLiteral("NR");
        i.quantity = priced.quantity;
        i.unitPrice = priced.unitPrice;
        // A door's hinges and handles are priced as one line for all the
        // pieces (its unit price carries their count): the bill lists the
        // pieces, each at its own price.
        if (line.pezzi > 1.0 && priced.quantity > 0.0) {
            // A line of quantity 1 with 4 pieces and an amount of 20 becomes 4 pieces at 5 each.
            // The amount itself does not change.
            i.quantity = priced.quantity * line.pezzi;
            i.unitPrice = ScaleCurrency(amount, 1.0 / i.quantity);
        }
        i.amount = amount;
        i.module = module;
        i.section = k;
        i.position = s->GetPosizione();
        i.group = name;
        i.stock = qint16(line.flagEscluso);
        own.append(i);
    };
    for (const priceInfo &line : std::as_const(s->m_aPrezzi))
        add(line);
    for (const priceInfo &line : std::as_const(s->m_aPrezziAccessori))
        add(line);
    // A section that adds up its price its own way is one item: itself.
    if (sum != price) {
        // The comparison is exact, so the smallest difference drops all the lines collected above.
        // One item of quantity 1 at the full price replaces them, or none when the price is zero.
        own.clear();
        if (price != Currency()) {
            UnitItem i;
            i.source = UnitItem::Section;
            i.text = name;
            i.unit = QStringLiteral("NR");
            i.quantity = 1;
            i.unitPrice = i.amount = price;
            i.module = module;
            i.section = k;
            i.position = s->GetPosizione();
            i.group = name;
            own.append(i);
        }
    }
    CasingTotalsOf(unit).items += own;
}

void CollectUnitItems(COffer &unit)
{
    CasingTotals &T = CasingTotalsOf(unit);
    // The sections' lines, the module and unit items recorded on the way
    // follow the casing.
    const QList<UnitItem> recorded = T.items;
    QList<UnitItem> items;
    // The detail writer needs a grid to be built; here it is used for its labels only, so the grid
    // is a throwaway.
    PrintGrid none;
    const PriceDetailWriter detail(unit, none);
    for (const CasingLine &l : std::as_const(T.lines)) {
        // A panel type's sheets and core make its amount: the type is the item.
        if (l.kind == CasingLine::PanelPart)
            continue;
        UnitItem i;
        i.source = UnitItem::Casing;
        i.casingKind = int(l.kind);
        i.code = i.article = l.code;
        // Named as the price detail names it.
        i.text = detail.LineLabel(l);
        if (i.text.trimmed().isEmpty())
            i.text = l.code;
        i.unit = l.unit;
        i.quantity = l.quantity;
        i.unitPrice = l.unitPrice;
        // Priced by its sheets and core: the price a unit it comes to, as
        // the price detail shows it.
        if (l.kind == CasingLine::PanelType && l.unitPrice == Currency() && l.quantity > 0)
            i.unitPrice = Currency::fromDouble(l.amount.toDouble() / l.quantity);
        i.amount = l.amount;
        i.module = l.module;
        items.append(i);
    }
    items += recorded;
    T.items = items;
    // The stamp is renewed after the new list is in place, so a reader that sees the new stamp
    // finds the new list.
    T.stamp = CasingTotals::NextCasingStamp();
}

} // namespace qv
