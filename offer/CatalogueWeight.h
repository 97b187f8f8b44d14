#pragma once
// What a catalogue unit's options add to its catalogue row: the items of its
// catalogue rows that the unit's choices enable, each weighing its price
// record's weight times its quantity and lengthening (or, on a vertical
// unit, heightening) the unit by its record's size step times its quantity.
// The catalogue price counts the same items; the unit's figures
// (information bar, printout) count them whether or not the unit has been
// priced yet.

#include <functional>

class COffer;

namespace qv {

struct CatalogueItemFigures {
    bool known = false; // false: not a catalogue unit, or its items are being read
    double weight = 0;  // kg
    double length = 0;  // mm added to the catalogue length
    double height = 0;  // mm added to the casing height
};

CatalogueItemFigures CatalogueItems(COffer &unit);

// Whether the unit's catalogue row is part of its figures. A Korvin's row is
// the unit with its plate exchanger; a Korvin without one (the mixing supply
// unit of the template list) is another unit of the catalogue, priced,
// weighed and measured by its own item of the size (counted by its mixing
// box) and not by the row. True for every other unit.
bool CatalogueRowCounts(const COffer &unit);

// Gives each section the match field its catalogue items are counted by:
// its place among the unit's sections of its own type (1 for the first
// heating coil, 2 for the one after it, ...), so that an item may stand for
// the second coil of a kind alone.
void NumberCatalogueMatches(COffer &unit);

// What the catalogue unit's own-measured sections add (a custom section: its
// typed length and weight; a Duo's electric anti-freeze heater: the length
// its stages give), counted as the items' size steps are: the
// length, or the height of a vertical unit; and what its plug fans' sections
// add in the catalogue fan's place, in length (the function the fan sections
// give, below). A section not yet confirmed adds nothing.
CatalogueItemFigures CatalogueOwnSections(const COffer &unit);

// Set by the fan sections when they are registered: what a catalogue unit's
// plug fans add to its length (qv::CataloguePlugFanLength); unset, nothing.
void SetCataloguePlugFanLength(std::function<int(const COffer &)> length);

// The options' weight in kg; 0 for a unit that is not a catalogue unit or
// whose items cannot be read.
double CatalogueOptionsWeight(COffer &unit);

// Sets the catalogue unit's length and height as its price sets them (the
// catalogue length and the branch's casing with the items' size steps) and
// returns its weight (the catalogue weight and the items'); -1 when its
// items cannot be read now (the unit keeps the figures it has). A unit whose
// row is not part of its figures counts its items alone.
double UpdateCatalogueFigures(COffer &unit);

} // namespace qv
