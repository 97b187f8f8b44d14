#pragma once
// What a section's geometry on the module walls asks of its unit beyond
// qv::UnitAccess and its extras: the door-panel switch, the CAD group
// counter and the drip-tray values. The unit model answers it on the same
// object as qv::UnitAccess; a unit that does not answer it leaves the
// section on the plain answers below.

#include "sections/framework/SectRecords.h"
#include "sections/framework/SectUnit.h"

class CBaseSect;

namespace qv {

class PanelUnitAccess {
public:
    virtual ~PanelUnitAccess() = default;

    // Door panels already marked by another section end the door search of
    // a section in range (the door-panel switch, on in a new unit).
    virtual bool GetDoorPanelSwitch() const { return true; }
    // The next number of the unit's CAD group counter.
    virtual int NextCadGroup() { return 0; }
    // The blade records of a damper of length `size` from `base` (x0 across,
    // face `id`) into `list`, at the unit's blade pitch (`second`: the
    // second pitch); a and b are the section id and the CAD group.
    virtual void AddDamperBlades(bool second, double x0, double base, qint16 id, double size, QList<infoDwg> &list,
                                 qint32 a, qint32 b, const QString &text)
    {
        Q_UNUSED(second) Q_UNUSED(x0) Q_UNUSED(base) Q_UNUSED(id) Q_UNUSED(size) Q_UNUSED(list) Q_UNUSED(a)
        Q_UNUSED(b) Q_UNUSED(text)
    }
    // A wet section of the unit (coils, humidifiers, a run-around coil).
    virtual bool IsWetSection(const CBaseSect *) const { return false; }
    // The section stands on a drip tray of the unit.
    virtual bool HasTray(const CBaseSect *) const { return false; }
    // The longest drip-tray piece (mm), the tray layout value of the series,
    // the fixed allowance and the spacing length of the drawings (mm).
    virtual int GetMaxLenBacinella() const { return 2300; }
    virtual int GetTrayLayout() const { return 0; }
    virtual double GetFixedAllowance() const { return 4.0; }
    virtual double GetSpacingLength() const { return 110.0; }
    // The distance between the views of the production drawing (1000 mm in a
    // new unit) and the technical compartment's allowance on the connection
    // side (0 without a compartment there).
    virtual double GetViewSpacing() const { return 1000.0; }
    virtual double GetCompartmentAllowance() const { return 0.0; }
};

// The panel view of a unit, or null when the unit does not answer it.
inline PanelUnitAccess *panelAccess(UnitAccess *unit) { return dynamic_cast<PanelUnitAccess *>(unit); }

} // namespace qv
