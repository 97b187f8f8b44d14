#pragma once
// The psychrometric chart's points of a unit's treatments: the printout
// empties a unit's list, and each section adds the air states of its
// treatment to it (CBaseSect::AddPsychroPoints), in the order they are drawn.

#include "calc/ChartTypes.h"

#include <QList>

class COffer;

namespace qv {

QList<pnt> &PsychroChartPoints(const COffer &unit);
// The unit's list goes with the unit.
void ForgetPsychroChartPoints(const COffer &unit);
// The mixing point of a season's outdoor and recirculated air of the unit
// (its design conditions): false, nothing written, when the season has no
// recirculated air or its states cannot be mixed.
bool SeasonMixPoint(const COffer &unit, bool winter, double &t, double &rh);

} // namespace qv
