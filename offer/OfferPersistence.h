#pragma once
// The unit object (COffer) and the offer database: its values are copied to
// and from their stored form (StoredUnit, OfferDb.h) and the offer database
// functions load, save and delete it. The caller keeps the StoredUnit of the
// open unit next to it: it holds what the unit object does not (the glossary
// lines, the section notes, the treatment and drawing values the unit object
// has no member for), so that a save writes back what a load read.

#include "offer/OfferDb.h"

class COffer;

namespace qv {

// Asks the user for the number of a new offer, proposing one; no value: the
// user cancelled. The main window sets it to its offer-number dialog.
std::function<std::optional<int>(int proposed)> &OfferNumberDialog();

// The unit's values into stored (values the unit does not hold are left as they are).
void CopyToStored(const COffer &unit, StoredUnit &stored);
// The stored values into the unit (its sections are not touched).
void CopyFromStored(const StoredUnit &stored, COffer &unit);

// Loads offer idOffer and its unit row idOfferRighe (-1: the first by
// position) into the unit; the unit's sections are removed and left to the
// unit loader, which then calls ApplyExtraJunctions.
// reinit starts from a new unit's values (keeping the template and test
// database modes), so that nothing of the unit open before stays.
bool LoadOfferta(COffer &unit, StoredUnit &stored, const QSqlDatabase &db, int idOffer, int idOfferRighe,
                 const UnitEnvironment &env, bool reinit = true);
// Points the unit's extra junction and inspection lists at its sections by
// the stored positions; positions without a section are left out.
void ApplyExtraJunctions(COffer &unit, const StoredUnit &stored);
// Saves the unit with its sections (each section writes its own tables and
// accessory choices); options.saveSection is set here, and without
// options.chooseNumber the number of a new offer is asked through
// OfferNumberDialog(). A failed save leaves the unit and its sections as
// they were.
bool SaveNewOffer(COffer &unit, StoredUnit &stored, QSqlDatabase &db, const UnitEnvironment &env,
                  SaveOptions options);
// Deletes the unit's row and everything keyed by it.
bool DeleteUnit(COffer &unit, StoredUnit &stored, QSqlDatabase &db, const QString &templatePictureFolder = {});
// The values of a new unit (and with resetHeader of a new offer) in the unit and its stored form.
void InitNewUnit(COffer &unit, StoredUnit &stored, bool resetHeader, const UnitEnvironment &env);

} // namespace qv
