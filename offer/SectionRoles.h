#pragma once
// What the unit asks of particular section kinds beyond the section base
// class. Each section class that has such a role implements the matching
// interface; the unit finds it with dynamic_cast and takes its "not
// available" path when a section does not implement it.

#include <QString>
#include <QtGlobal>

class CBaseSect;

namespace qv {

// A composite section and its member sections, in order.
class CompositeSection {
public:
    virtual ~CompositeSection() = default;
    virtual int MemberCount() const = 0;
    virtual CBaseSect *Member(int index) const = 0;
    // Creates the members of a composite type; the unit calls it once the
    // section has its unit and position.
    virtual bool LoadMembers(int /*type*/) { return true; }
};

// The damper parts of a mixing box (two in a type-8 box, one in a type-7 box);
// each is a section that takes a position of its own.
class MixingBoxDampers {
public:
    virtual ~MixingBoxDampers() = default;
    virtual CBaseSect *DamperPart(int index) const = 0;
};

// The opening values of a junction section that go into the unit's junction list.
class JunctionOpenings {
public:
    virtual ~JunctionOpenings() = default;
    virtual int Opening(int index) const = 0;   // 0..3
    virtual qint16 JunctionValue() const = 0;
    virtual quint8 JunctionFlag() const = 0;
    // The branch length since the previous junction and the limit flag,
    // written by the unit's branch-length computation.
    virtual void SetJunctionLength(qint16, quint8) {}
};

// The coil values the return-branch heights read and set.
class CoilHeight {
public:
    virtual ~CoilHeight() = default;
    virtual double GetPORT() const = 0;        // coil air flow, m3/h
    virtual qint16 GetALT() const = 0;         // coil height, mm
    virtual void SetALT(qint16 height) = 0;
    virtual void SetRanghi(qint16 rows) = 0;
    // Number of tube rows; 0 while the coil does not tell.
    virtual qint16 GetRanghi() const { return 0; }
};

// The air direction of a fan section and whether it is the return fan.
class FanDirection {
public:
    virtual ~FanDirection() = default;
    virtual bool GetDirectionFlag() const = 0;
    virtual bool IsReturnFan() const { return false; }
};

// The wheel orientation of a rotary heat-recovery section.
class RotaryWheelOrientation {
public:
    virtual ~RotaryWheelOrientation() = default;
    virtual bool IsRuotaOrizzontale() const = 0;
};

// The plenum's own values: its length field and its variant.
class PlenumValues {
public:
    virtual ~PlenumValues() = default;
    virtual int GetPlenumLength() const = 0;
    virtual void SetVariant(int variant) = 0;
};

// The description of a filter section for the printouts.
class FilterDescription {
public:
    virtual ~FilterDescription() = default;
    virtual QString GetFilterDescription(int a, int b) const = 0;
};

// What a section kind tells the frame's automatic arrangement of junctions,
// inspections and plenums; kinds without it have no attached inspection, no
// fan arrangement and no plenum keep flag.
class AttachedInspection {
public:
    virtual ~AttachedInspection() = default;
    // 0 none, 1 an inspection on either side, 2 right before, 3 right after the section.
    virtual int InspectionMark() const = 0;
};
class FanArrangement {
public:
    virtual ~FanArrangement() = default;
    virtual int DriveArrangement() const = 0;
    virtual int OutletKind() const = 0;
};
// The sizes of a fan section that the sections beside it read: the nominal
// fan size (mm; 0 while no fan is chosen), the two outlet dimensions (mm) and
// whether the outlet blows towards the section in front of the fan.
class FanGeometry {
public:
    virtual ~FanGeometry() = default;
    virtual int FanSize() const = 0;
    virtual double OutletWidth() const = 0;
    virtual double OutletHeight() const = 0;
    virtual bool OutletFacesUpstream() const = 0;
};
// The plenum values the frame's automatic arrangement reads and sets: the keep
// flag the plenum computes while it draws itself, its kind (1 empty section,
// 2 balancing section) and the mark of an empty section the frame placed in
// front of a fan (the equalising flag).
class PlenumKeep {
public:
    virtual ~PlenumKeep() = default;
    virtual bool KeepPlenum() const = 0;
    virtual int BalancingMode() const = 0;
    virtual bool IsFanPlenum() const = 0;
    virtual void SetFanPlenum(bool mark) = 0;
};

// A water coil: codes 3 and 4 make the same coil, which becomes a cooling (3)
// or heating (4) coil once the code that asked for it sets its mode.
class WaterCoilMode {
public:
    virtual ~WaterCoilMode() = default;
    virtual void SetCoilMode(int type) = 0;
};

// The pressure drops of a filter section that a fan's internal loss sums
// (Pa, stage 1 or 2): clean, and design (the mean of clean and final drop when
// the unit asks for mean drops); and the filter's picture state (2 and 3: the
// two flow directions of the drawing, 0 none), which the fan rewrites.
class FilterPressureDrops {
public:
    virtual ~FilterPressureDrops() = default;
    virtual double CleanDrop(int stage) const = 0;
    virtual double DesignDrop(int stage) const = 0;
    virtual int PictureState() const = 0;
    virtual void SetPictureState(int state) = 0;
};

} // namespace qv

namespace qv {

// What the energy class, the Ecodesign checks and the unit noise read of a
// fan section.
class FanEnergyValues {
public:
    virtual ~FanEnergyValues() = default;
    virtual int InternalDrop() const = 0;            // internal pressure drop of its branch, Pa
    virtual double TotalPressure() const = 0;        // Pa
    virtual double AbsorbedPower() const = 0;        // kW
    virtual double SecondPower() const = 0;          // kW
    virtual double InputPower() const = 0;           // electric input power, kW
    virtual double PressureComponent(int which) const = 0; // 0 or 1, Pa
    virtual double DeclaredPressure() const = 0;     // Pa
    virtual int FanNumber() const = 0;
    virtual double FanFlow() const = 0;              // m3/h
    // The fan's band spectrum (8 bands, dB) and its four sound values.
    virtual void SoundSpectrum(double bands[8]) const = 0;
    virtual double SoundValue(int index) const = 0;
};

// What the energy class and the Ecodesign checks read of a heat-recovery section.
class RecoveryEnergyValues {
public:
    virtual ~RecoveryEnergyValues() = default;
    virtual double ThermalEfficiency() const = 0;    // %
    virtual double PressureDropKind(int kind) const = 0; // kinds 0-3, Pa
    // The winter outdoor temperature the section carries; 9999 when none.
    virtual double WinterTemperature() const { return 9999.0; }
    // The recovery value the unit prints for the section at its return start.
    virtual double UnitReportValue() const { return 0.0; }
};

} // namespace qv
