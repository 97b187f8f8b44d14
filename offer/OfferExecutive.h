#pragma once
// The panels, machinings and base-frame parts of a unit's module list as
// they are stored with the unit row, saved inside the unit's save and read
// when the unit is loaded.

#include <QList>
#include <QSqlDatabase>

#include <utility>

#include "sections/framework/SectRecords.h"

class COffer;
class CBaseSect;
struct infoPannelliSezione;

namespace qv {

// The executive tables that hold the module list's panels, machinings and base-frame parts.
extern const char *const kExecutivePanelTables[3];

// Writes the unit's module list under the unit row idOfferRighe, inside the
// caller's transaction: the rows stored there before are replaced. A module
// list that no section division made (none, or one read back from the stored
// rows) writes nothing and keeps what is stored (the rows that followed the
// row from its previous key). False at the first failure.
bool SaveEsecutivo(COffer &unit, QSqlDatabase &db, int idOfferRighe);

// Reads the stored panels, machinings and base-frame parts of the unit's row
// into its module list; a unit without module records gets one empty record
// per module the stored rows name. False when a query fails or a row does not
// fit the list; the rows read before it stay.
bool LoadEsecutivo(COffer &unit, const QSqlDatabase &db);

// The stored panels of one wall of one module of the unit row, in their
// order, with their machinings: places, sizes, kind and door side (what a
// hand edit changes). Empty when none are stored or the query fails.
QList<svilPann> ReadStoredWallPanels(const QSqlDatabase &db, int idOfferRighe, int module, int wall);

// A stored panel of a wall that the executive layout marks as edited by hand
// ([OFFERTE ESECUTIVO - PARETI MODULI]: P<w> not 0 on the module's row).
struct StoredHandEdit {
    int module = -1;
    int wall = -1;
    svilPann panel;
    // The door data the row keeps of the section at the panel's place
    // (section number from 1, -1 none; width, height, door value, start, side).
    int sectionNo = -1;
    double lenPorta = -1, altPorta = -1, inizioIspezione = -1;
    int incPorta = 0, latoPortina = -1;
};
// The stored panels and openings of every wall marked so, module by module.
QList<StoredHandEdit> ReadStoredHandEdits(const QSqlDatabase &db, int idOfferRighe);
// The walls closed by hand (module, wall) that the layout keeps.
QList<std::pair<int, int>> ReadStoredClosedWalls(const QSqlDatabase &db, int idOfferRighe);

// A door made by hand gives its section the door data its row keeps (width,
// height, door value, start, side, kind); the section, or null when the edit
// is no door or names no section of the unit.
CBaseSect *ApplyStoredDoor(COffer &unit, const StoredHandEdit &edit);

// The door panels the unit row stores give their sections the doors they
// had: width and height, the start along the module and the door kind, the
// door placed by hand (not computed again), so that the walls laid out anew
// over the stored profiles have their doors where they were stored, even a
// door a moved profile made wider than its section. The sections placed.
int PlaceStoredDoors(COffer &unit, const QSqlDatabase &db, int idOfferRighe);

// The section's door panels in the module, on the walls whose bit is not set
// in keptWalls (bit w for wall w), become plain panels: a door made by hand
// stands instead of them. The number of panels changed.
int MakeOtherDoorsPlain(COffer &unit, infoPannelliSezione &module, const CBaseSect *section, int keptWalls);

// The section's door becomes the door panel on that wall of the module, as
// the machining dialog makes it: its width and height, its start along the
// module and its side.
void GiveSectionPanelDoor(COffer &unit, const infoPannelliSezione &module, CBaseSect *section, const svilPann &panel,
                          int wall);

} // namespace qv
