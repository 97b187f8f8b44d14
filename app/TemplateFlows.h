#pragma once
// A unit made from a template or a catalogue row at a flow of its own: the
// sections and the treatment conditions the row was composed with follow the
// unit's flow.

#include <QList>
#include <QSqlDatabase>

class CBaseSect;
class COffer;

namespace qv {

struct UnitEnvironment;

// Every section copied from the template row `templateRow` takes its branch's
// flow: a coil the flow of its branch, a mixing box and a heat recovery their
// template flows scaled by the unit's flow over the template's. With
// `takeTreatments` the unit also takes the row's design air and the shares of
// outdoor and recirculated air at the unit's flow (its calculation switches
// stay the unit's);
// without it the unit keeps its own (those of the size wizard). The air that
// reaches the coils is worked out again. Answers the unit's sections that
// changed (or hold a member that did), whose pages show them again; a row
// that cannot be read leaves the flows as they are and answers none.
QList<CBaseSect *> FitTemplateFlows(COffer &unit, const QSqlDatabase &templateDb, int templateRow,
                                    const UnitEnvironment &env, bool takeTreatments);

// The coils of a unit read from the offer database keep the inlet air they
// were saved with until the user asks for the air of the treatments.
void KeepStoredCoilInlets(COffer &unit);

} // namespace qv
