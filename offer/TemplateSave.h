#pragma once
// The unit saved into the template database.

#include "offer/OfferDb.h"

#include <functional>

class COffer;
class QSqlDatabase;

namespace qv {

// Saves the unit into the template database db: as a new template offer
// "TMP<number>" that takes the next number of its year without asking (the
// unit's new-offer flag), as a further unit of the open template offer (its
// new-unit flag) or over the stored template unit, whose drawing
// "Template<row>.emf" in pictureFolder is dropped once the save is committed.
// A failed save leaves the unit and the database as they were.
bool SaveUnitAsTemplate(COffer &unit, StoredUnit &stored, QSqlDatabase &db, const UnitEnvironment &env,
                        const std::function<void(const QString &)> &progress, const QString &pictureFolder);

} // namespace qv
