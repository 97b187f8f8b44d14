#pragma once
// What the damper sizing and the omega-profile builders of a section ask of
// the unit beyond qv::UnitAccess: the damper building rules, the damper
// limits table, the profile and structure values and the branch layout.
// The unit model answers it on the same object as qv::UnitAccess; a unit that
// does not answer it leaves dampers and omega profiles uncomputed.

#include "sections/framework/SectUnit.h"

#include <QList>
#include <QtGlobal>

// The damper-sizing parameters a unit keeps (filled from the options when the
// unit object is created).
struct infoParametriSerrande {
    double valori1[3] = {4.65, 5.0, 8.0};
    double maxRapporto = -1.0;      // MAXRAPPSERR: maximum aspect ratio B/H
    double riduzioneLarghezza = 300.0; // taken off the width of a reduced damper
    double riduzioneAltezza = 200.0;   // taken off the height of a reduced damper
    double maxLunghezza = -1.0;     // MAXLUNGSERR
    double maxAltezza = -1.0;       // MAXALTSERRANDA
    qint32 passoLunghezza = -1;     // STEPLUNGSERR, whole mm
    qint32 valori10[4] = {0, 0, 0, 0};
    double valore11 = 160.0;
    double valori12[3] = {0.0, 0.0, 0.0};
    qint32 valore13 = 1;
    double pannelloMinimo = -1.0;   // PANNMINIMO
    qint32 passo = 100;             // a damper height is a whole number of these
    qint32 inizioSerranda = -1;     // STARTSERRANDA, added to every damper height

    // Reads the option-backed members (absent options give -1).
    void LoadFromOptions();
};

// One row of the damper limits table: the design face velocity and maximum
// aspect ratio of the dampers of an air stream up to a flow.
struct InfoLimitiSerrande {
    qint32 portataMax = 0;  // m3/h
    double velocita = 0.0;  // m/s
    double rapportoMax = 0.0;
    qint32 flusso = 0;      // air-stream code 1..5
};

namespace qv {

class DamperUnitAccess {
public:
    virtual ~DamperUnitAccess() = default;

    virtual const infoParametriSerrande &GetParametriSerrande() const = 0;
    virtual QList<InfoLimitiSerrande> GetLimitiSerrande() const = 0;

    // Profile width (the profile extra PX of the series, mm).
    virtual double GetProfileExtraHeight() const = 0;
    // The two structure limits read with the price coefficients (A: the width
    // above which a damper is divided; B: the gap above which profiles are full).
    virtual double GetLimiteStrutturaA() const = 0;
    virtual double GetLimiteStrutturaB() const = 0;
    virtual int GetSerieProfilo() const = 0;         // `Serie`

    virtual bool IsVerticale() const = 0;            // return part stacked on the supply part (`Verticale`)
    virtual bool IsFianco() const = 0;               // supply and return side by side
    virtual bool IsSezioneOnTop() const = 0;         // sections on the upper level
    virtual int GetPosRipresa() const = 0;           // 0-based, -1 = one part
    virtual double GetAltMonoblocco() const = 0;     // ALTMONOBLOCCO kept in the unit
    virtual double GetAltMonoblocco3Serrande() const = 0;
    virtual int GetTipoDivisione3Serr() const = 0;   // TIPODIVISIONE3SERR kept in the unit
    virtual double GetTotalOuterBase() const = 0;    // total outer width of the unit
    virtual double GetOuterAltezzaAt(int position) const = 0;
    // The least gap kept between two dampers of a wall (0 in a new unit).
    virtual double GetMinDamperGap() const { return 0.0; }
};

// The damper view of a unit, or null when the unit does not answer it.
inline DamperUnitAccess *damperAccess(UnitAccess *unit) { return dynamic_cast<DamperUnitAccess *>(unit); }

} // namespace qv
