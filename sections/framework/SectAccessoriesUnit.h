#pragma once
// What the accessory pricing, the section parameters and the sheet-metal
// costing ask of a section's unit beyond qv::UnitAccess: unit variables,
// sheet-metal table lookups, work times, part prices and the unit's bill of
// materials. A unit answers it by deriving its access object from this class
// as well; every answer here is the "not available" one, so a unit that does
// not (yet) know a value leaves the section on its neutral path.

#include "platform/Currency.h"
#include "sections/framework/SectRecords.h"

#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>

class CBaseSect;

namespace qv {

struct UnitLayout;

class UnitExtras {
public:
    virtual ~UnitExtras() = default;

    // ---- unit variables of the formulas ----
    // A named unit variable of the casing computation (0 when unknown).
    virtual double GetVariableValue(const QString &) { return 0.0; }
    // A formula with the parameters of the section (unit variables only
    // without one); by default the section's own evaluation, 0 without one.
    virtual double EvaluateFormula(const QString &formula, CBaseSect *section);
    virtual int GetIdOffer() const { return 0; }
    virtual int GetIdOfferRighe() const { return 0; }
    virtual int GetEsecuzione() const { return 0; }
    virtual bool IsVerticale() const { return false; }
    virtual bool HasUpperLevel() const { return false; }
    virtual int GetPosRipresa() const { return -1; }
    virtual double GetProfileExtraHeight() const { return 0.0; }
    virtual bool HasBacinella(const CBaseSect *) const { return false; }
    virtual bool HasBasamento() const { return false; }
    virtual bool HasNoWetNeighbour(const CBaseSect *) const { return false; }
    // Face velocity of the branch at a position, m/s.
    virtual double GetVelocitaAt(int) const { return 0.0; }
    virtual double GetOuterBaseAt(int) const { return 0.0; }
    virtual double GetOuterAltezzaAt(int) const { return 0.0; }
    virtual double GetPanelThicknessPlus4(int) const { return 0.0; }
    virtual int GetLenPorta1() const { return 0; }
    virtual int GetPassoAlette() const { return 0; }   // damper-blade pitch of the unit
    virtual double GetAltezzaMacchina() const { return 0.0; }
    // The unit's connection side (latoattacchi); negative when the unit has none.
    virtual int GetLatoAttacchi() const { return -1; }
    // Computes the section's sheet-metal parts for its current size.
    virtual void CalcLamieratiSezione(CBaseSect *) {}
    // Evaluates the section's sheet-metal parts; their summed area (m2).
    virtual double CalcLamiera(CBaseSect *) { return 0.0; }
    virtual double GetExtraInfoMac3() const { return 0.0; }
    // Panels of the module walls that list the section (sum of the first six walls).
    virtual int GetNumPannelli(const CBaseSect *) const { return 0; }
    // The last upper-level section before the level split (0-based index) and
    // the level split itself (the return start, else that last index); -1 none.
    virtual int GetTopLastIndex() const { return -1; }
    virtual int GetLevelSplitPos() const { return -1; }
    // The design air of a branch (0 supply: outdoor air, 1 return: room air):
    // summer temperature and humidity, winter temperature and humidity; false
    // when the unit has none.
    virtual bool GetAriaRamo(int, double (&)[4]) const { return false; }

    // ---- rows, branches and fans of the unit ----
    // The unit's row boundaries and branch layout; false when the unit keeps none.
    virtual bool GetUnitLayout(UnitLayout &) const { return false; }
    // The return-fan and direction flags of a fan section; false when the
    // section does not tell them.
    virtual bool GetFanFlags(const CBaseSect *, bool &, bool &) const { return false; }

    // ---- prices ----
    // The unit's special-price rule (special price, price kind 2, no override) is on.
    virtual bool ExcludesFlaggedLines() const { return false; }
    virtual void AddPrezzoParte(const prezziParte &) {}
    // The unit's door-hardware code (1 = no handles and hinges priced).
    virtual int GetDoorHardwareCode() const { return 0; }
    // Damper, grille and separator price: a negative price means "no price".
    virtual Currency GetPrezzoCameraMiscela(int &, int &, int, int, int &count, double &weight, double &factor,
                                            qint16 &value)
    {
        count = 0;
        weight = 0.0;
        factor = 1.0;
        value = 0;
        return Currency(-1, 0);
    }
    // Separator surcharges of the application: 0 general, 1 stainless 304,
    // 2 stainless 316, 3 aluminium, 4 galvanised.
    virtual double GetSeparatorFactor(int) const { return 1.0; }
    // Appends an element to the unit's bill of materials.
    virtual void AddElemDistBase(const elemdistbase &) {}

    // ---- sheet metal and work times ----
    virtual int GetPanelMaterial() const { return 1; }
    virtual int GetTrayMaterial() const { return 1; }
    virtual double GetSeriesValue(int) const { return 0.0; }      // 0: first, 1: second series code
    virtual double GetBasamentoValue(int) const { return 0.0; }
    virtual double GetSpessoreBacinella(int, int) const { return 0.0; }
    virtual double GetLamieraValue3(double, int) const { return 0.0; }
    virtual double GetLamieraWeightFactor(int) const { return 0.0; }
    virtual Currency CalcCostoLamiera(int, double, int, double) const { return Currency(); }
    // Value kind 1-8 of the sheet-metal table row of a material and thickness.
    virtual double GetInfoLamiera(int, double, int) const { return 0.0; }
    virtual Currency GetPrezzoLamiera(int, double) const { return Currency(); }
    virtual QString GetLamieraName(int, double) const { return QString(); }
    virtual double CheckInfoLamiera(int, double) const { return 1.0; }
    // Minutes per piece of a work-time code for an operation (0 without rows).
    virtual double CalcTempoLamiera(const QString &, double, int, CBaseSect *) const { return 0.0; }
    // A glossary label of the printouts (empty when unknown) and the material names of the application.
    virtual QString GetGlossaryText(int) const { return QString(); }
    virtual QString GetMaterialName(int) const { return QString(); }
};

// The row boundaries of a unit as its row queries answer them (1-based
// positions; -1, 0 or 1 where the queries give fixed values) and the branch
// layout the geometry and row tests read.
struct UnitLayout {
    int mandataLowerStart = -1;
    int mandataTopStart = -1;
    int ripresaTopStart = -1;
    int ripresaLowerStart = -1;
    int mandataLowerEnd = -1;
    int mandataTopEnd = -1;
    int lowerEnd = -1;
    int ripresaTopEnd = -1;
    int posRipresa = -1;        // 0-based index of the return start, -1 none
    bool stacked = false;       // the return branch sits on the supply branch (Verticale)
    bool sideBySide = false;    // branches side by side (FIANCO)
    bool branchHeights = false; // each branch has its own height (OTTIMIZZAHRIPRESA)
    int unitLength = -1;        // total length of the unit, mm; -1 while unknown
};

// The extras of a section's unit; null when the unit does not answer them.
UnitExtras *unitExtrasOf(const CBaseSect *section);

// What the price functions of the last evaluated section formula left: the
// description text, the multiplier, the flag and the text id of the price row.
struct FormulaPriceSide {
    QString text;
    double multiplier = 1.0;
    qint16 flag = 0;
    qint32 priceId = -1;
};
FormulaPriceSide &lastFormulaPrice();

// Master data of the sections in the open machines database.
QSqlDatabase sectMachinesDb();
// The [SEZIONI] row of a section type; empty when there is none.
QSqlRecord sectKindRow(int typeCode);
// What identifies a database's contents for the tables read once and kept:
// its connection, its name and, for a file, the file's time and size; for a
// database without a file, the connection's open (each open is another).
// Inside a SectDbStampScope the file is looked at once per database.
QString sectDbStamp(const QSqlDatabase &db);
// While one lives (a drawing, a command), the stamp of each database is taken
// once: the kept rows answer without looking at the file again.
class SectDbStampScope {
public:
    SectDbStampScope();
    ~SectDbStampScope();
    SectDbStampScope(const SectDbStampScope &) = delete;
    SectDbStampScope &operator=(const SectDbStampScope &) = delete;
};
// The number of the outermost SectDbStampScope now living on this thread (a
// new one for each); 0 outside every scope.
quint64 sectDbScopeNumber();
// The 8 octave-band attenuations (63 Hz - 8 kHz, dB) of the first of the
// attenuation table's rows (at most 137, in IDATT order) whose key equals
// the given one; false without one.
bool sectAttenuation(double key, double bands[8]);
// Value of a 1-based column of the row of a size-keyed table (table and key
// column named by the code, the key bound); false without a row or column.
// The status gets 0 when the query ran, -1 when it failed.
bool sectSizeColumn(const QString &table, const QString &keyColumn, int key, int column, double &value,
                    int *status = nullptr);

} // namespace qv
