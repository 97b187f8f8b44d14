#pragma once
// What a priced unit is made of: one list of every item its price added up
// (the casing lines, each section's price lines, the module items and the
// unit's own items), made with the price and kept with the unit. The price
// detail, the bill of materials, its exports and the order read this list;
// no view writes it, and a view that filters or selects takes its own copy.

#include "platform/Currency.h"

#include <QList>
#include <QString>

class COffer;

namespace qv {

struct UnitItem {
    enum Source {
        Casing,     // a priced casing line (profiles, corners, gaskets, panels, base frame, cover)
        Section,    // a line of a section's price
        ModuleItem, // an item priced with a transport module
        UnitPart,   // one of the unit's own priced items
    };
    Source source = Casing;
    int casingKind = -1;     // the casing line's kind (CasingLine::Kind) of a casing item
    QString code;            // price code, component code or panel type key
    QString article;         // article code
    QString text;            // what was priced, as the price detail names it
    QString unit;            // unit of measure ("kg", "m", "mq", "N°", "NR", "%")
    double quantity = 0;
    Currency unitPrice;      // per unit (a "%" line: the amount it applies to)
    Currency amount;         // what the unit's price carries for the item
    int module = -1;         // transport module (0-based); -1 the whole unit
    int section = -1;        // section index in the unit; -1 none
    int position = -1;       // that section's position
    QString group;           // that section's name
    qint16 stock = 0;        // the price table's stock flag
    double costFactor = 1.0; // cost = amount x factor
    bool counted = true;     // the amount is part of the price (a unit item not counted: false)
};

// The unit's list (empty before it is priced; rebuilt by each price).
const QList<UnitItem> &UnitItemsOf(const COffer &unit);

// Made by the price once the casing is priced: the casing lines go first,
// before what the price recorded on the way.
void CollectUnitItems(COffer &unit);

// Records of the price: a section's lines once it is priced at price (a
// section whose lines do not add up to it is one item of its own); the
// casing step's module items and the unit's own items.
void AddSectionItems(COffer &unit, int sectionIndex, const Currency &price);
void AddModuleItem(COffer &unit, int module, const QString &code, const QString &text, double quantity,
                   const Currency &unitPrice, const Currency &amount, qint16 stock, double costFactor, bool counted);
void AddUnitPart(COffer &unit, const QString &code, const QString &text, double quantity, const Currency &unitPrice,
                 const Currency &amount, qint16 stock, bool counted);

// Which computation made the list: it changes with every price computation
// and every reset of the unit's list.
qint64 UnitItemsStamp(const COffer &unit);

// Whether the unit is costed internally: its flag (COSTIINTERNI), for a user
// with an internal-use level (Options/<option USOINTERNO> not 0). The bill
// then shows the items' stock flags, and the order writes them and the
// management cost.
bool InternalCosting(const COffer &unit);

// The sum of the counted items' amounts.
Currency UnitItemsTotal(const QList<UnitItem> &items);

// The transport module (0-based) a section stands in; 0 when none.
int ModuleOfSection(const COffer &unit, int sectionIndex);

} // namespace qv
