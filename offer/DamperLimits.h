#pragma once
// The limits the damper sizing and the omega profiles of a unit read besides
// the options: the damper limits table of the installation (read once at
// start-up from the machines database and kept for the run) and the two
// structure limits of the unit's panel component (from the price list).

#include "sections/framework/SectDampersUnit.h"

#include <QList>
#include <QString>

class COffer;
class QSqlDatabase;

namespace qv {

// The rows of the damper limits table, by air stream and then by rising
// maximum flow; empty until the start-up has read them.
const QList<InfoLimitiSerrande> &LimitiSerrande();
// Replaces the rows by those of [LIMITI SERRANDE] of the machines database.
// False, with no row kept, when the table cannot be read.
bool LoadLimitiSerrande(const QSqlDatabase &machines);
// Forgets the rows.
void ClearLimitiSerrande();

// The answer of a limit that is not known: larger than any size, so no
// comparison with it divides a damper or a panel.
double NoStructureLimit();

// The price-list code of the unit's panel component: "%d-%d-%d-%d" of the
// outer and inner sheet material, the panel and the insulation kind.
QString PanelComponentCode(const COffer &unit);

// The structure limits of the unit: A, the longest panel of its panel
// component (column 13 of the component's row), above which a damper is
// divided; B, the tallest panel (column 12), above which the profiles beside
// a damper are full profiles. NoStructureLimit() for a limit the price list
// does not give (no prices database, no row for the unit's panel, no value).
struct StructureLimits {
    double a = NoStructureLimit();
    double b = NoStructureLimit();
};
StructureLimits UnitStructureLimits(const COffer &unit);

} // namespace qv
