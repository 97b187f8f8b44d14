#pragma once
// The work times of the priced unit by cost centre in a workbook: one sheet
// per transport module, then the summary sheet of the unit (structure,
// modules, sections), minutes and their cost at each centre's hourly rate.

#include <QList>
#include <QString>

class COffer;

namespace qv::bills {

// The hourly rate of each of the seven cost centres (groups 1-7 of
// [FASI LAVORAZIONE]); 0 for a group without a row.
QList<double> CostCentreRates();

// The module sheet names: "<31040> <letter>", with " <part + 1>" for a
// part of a split module.
QStringList ModuleSheetNames(const QList<int> &partIndexes, const QString &word);

// Writes the workbook; false with the reason (no file is left then).
bool ExportProductionTimes(COffer &unit, const QList<double> &rates, const QString &path, QString *error);

} // namespace qv::bills
