#pragma once
// Work-time summaries of a unit: the minutes of a section by work phase or
// phase group, priced at the phases' hourly costs, and the minutes of each
// transport module by group.

#include <QList>
#include <QtGlobal>

class COffer;

namespace qv {

// One summary row: the labour cost and minutes of the merged entries, the
// phase of the first of them and its group.
struct RiepTempi {
    double costo = 0, minuti = 0;
    qint32 fase = 0, gruppo = 0, riferimento = -1;
};

// The summary of the section at an index (0-based), merged by group or by
// phase, sorted by phase; entries of a phase without a configuration row
// are left out.
void CalcRiepilogoTempiSezione(COffer &unit, qint16 index, QList<RiepTempi> &summary, bool byPhase);

// The minutes by group (1..7) of the sections of a module (index into the
// unit's module list), whole; divisor, when given, receives the number of
// parts a joining section split over the module's parts shares them by (1
// for a module in one piece).
QList<double> ModuleSectionMinutes(COffer &unit, int module, double *divisor = nullptr);

// Adds each module's section minutes by group (1..7) to the module's values;
// a joining section split over modules gives each its share. Returns the
// last module's group minutes (the unit's).
QList<double> CalcolaTempiPerModulo(COffer &unit);

// The group (1..7, the time column of modules and unit) of a work phase of
// the configuration; 0 for a phase it does not know.
int WorkPhaseGroup(int phase);

} // namespace qv
