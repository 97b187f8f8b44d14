#pragma once
// The report variables the plate exchanger and the rotary wheel print alike:
// the design air both streams share, the summer check's air, the nominal
// drops, the texts of the dampers and of their accessories and the cells of
// the built-in filter. Each exchanger answers its own variables first and
// asks these for the rest.

#include <QString>

#include <functional>

class CBaseSect;
class CFiltriACellaRec;
class COffer;
class CRecuperatoreSect;
struct SRecuResult;

namespace qv::recoveryreport {

// A flow (m3/h) in the unit's flow unit, with that unit's decimals.
QString FlowText(const COffer *unit, double flow);
// The name of the unit's flow unit ("m3/h" without the common database).
QString FlowUnitText(const COffer *unit);
// The drop of a damper at the face velocity of its blades (Pa; 0 unless the
// installation rates dampers by velocity).
double DamperDrop(CBaseSect *damper);
// The description of a damper by the print text textId; a middle damper
// prints no drop.
QString DamperText(const COffer *unit, CBaseSect *damper, int textId, bool middle);
// The actuator text of a damper: the value of accessory among six values.
QString ActuatorText(CBaseSect *damper, int accessory, const int values[6]);

// The variables of the section both exchangers read alike; false for others.
bool SectionVar(CRecuperatoreSect &s, int n, QString &text);
// The summer check's outdoor and exhaust air and the summer result's air and drops.
bool SummerAirVar(int n, const COffer *unit, const SRecuResult &summer, QString &text);
// The accessories of the two end dampers: first is the one the report
// prints first (33x), second the other one (41x).
bool DamperAccessoryVar(int n, CBaseSect *first, CBaseSect *second, QString &text);

// How an exchanger prints its built-in filter.
struct FilterPrint {
    CFiltriACellaRec *filter = nullptr;
    bool cellsShown = false;  // the drops and the cell lines print
    bool builtIn = false;     // the filter's own block prints
    bool meanMiddle = false;  // the middle drop is the mean of the initial and final drops
    std::function<QString()> cellClass; // the class text of the cell lines
};
bool FilterCellsVar(CRecuperatoreSect &s, int n, const FilterPrint &print, QString &text);

} // namespace qv::recoveryreport
