#pragma once
// What the omega profiles, the door opening and the connection flange of a
// section ask of the unit beyond qv::UnitAccess, qv::UnitExtras and
// qv::DamperUnitAccess: the split state, the construction values of the
// casing and the module limits. The unit model answers it on the same object
// as qv::UnitAccess; a unit that does not answer it leaves the section on the
// plain answers below (no split, no base frame, profile type 0).
//
// Also the roles of the section kinds that these operations read: the fan's
// outlet values and a filter's no-flange mark.

#include "sections/framework/SectUnit.h"

namespace qv {

class CasingUnitAccess {
public:
    virtual ~CasingUnitAccess() = default;

    // The unit's length split: its flag, position (-1 none) and the further
    // flag of the split state that switches the first-plenum rule off.
    virtual bool GetSplitFlag() const { return false; }
    virtual int GetSplitPosition() const { return -1; }
    virtual bool GetSplitStateFlag() const { return false; }
    // The unit's kind-8 flag (the side-by-side catalogue line, series 8).
    virtual bool IsKind8() const { return false; }
    // The unit's roof code (`Costruzione`: 0 indoor, 20 roof as labour only)
    // and profile type.
    virtual int GetRoofCode() const { return 0; }
    virtual int GetProfileType() const { return 0; }
    // The unit's copy of the second door width (LENPORTA2) and of the
    // smallest panel beside a door (PANNMINIMO), mm.
    virtual int GetLenPorta2() const { return 0; }
    virtual double GetPannMinimo() const { return 0.0; }
    // The side-by-side width test of the unit.
    virtual bool CheckSideBySideWidth() const { return true; }
    // The unit's length as last computed, mm.
    virtual int GetUnitLength() const { return 0; }
    // The last upper-level section of the supply branch (1-based; 0 none).
    virtual int GetTopLastPosition() const { return 0; }
};

// The casing view of a unit, or null when the unit does not answer it.
inline CasingUnitAccess *casingAccess(UnitAccess *unit) { return dynamic_cast<CasingUnitAccess *>(unit); }

// The values of a fan section that the door and flange rules read: its
// direction value (0 or not 0), its level flag (the return fan), its outlet
// mode (3 is the plug fan) and the casing wall of its outlet (0, 2, 4, 5).
class FanCasingValues {
public:
    virtual ~FanCasingValues() = default;
    virtual int DirectionValue() const = 0;
    virtual bool LevelFlag() const = 0;
    virtual int OutletMode() const = 0;
    virtual int OutletWall() = 0;
};

// The panel-side marks of a fan section: placed in a module at an x inside
// it, the fan tells where its pressure side begins (mm along the module), its
// side mark and its second mark.
class FanPanelSide {
public:
    virtual ~FanPanelSide() = default;
    virtual void PlaceInModule(const ::infoPannelliSezione &module, double x) = 0;
    virtual double PressureBoundary() const = 0;
    virtual bool SideMark() const = 0;
    virtual bool SecondMark() const = 0;
    // The module the fan stands in grew in front of it: a positive outlet
    // position moves by as much.
    virtual void MoveOutlet(double by) = 0;
};

// A panel filter that is built without a connection flange.
class NoFlangeSection {
public:
    virtual ~NoFlangeSection() = default;
    virtual bool HasNoFlange() const = 0;
};

} // namespace qv
