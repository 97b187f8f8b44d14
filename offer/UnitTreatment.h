#pragma once

class COffer;

namespace qv {

struct TreatmentConditions;

// The design conditions of a unit's air treatment as a new unit has them:
// winter outdoor air -5 °C / 80 %, recirculated 20 °C / 50 %; summer outdoor
// 32 °C / 50 %, recirculated 26 °C / 50 %; all the outdoor air at the given
// supply flow, no recirculation; the treatment calculation, the recovery and
// the post-heating sizing on; no checks; check liquid at 45 °C.
void ResetTreatmentConditions(TreatmentConditions &t, double supplyFlow);

// The compact lines whose coils' design air is the room (recirculated) air
// of the treatments page. A Pradel's page shows no outdoor rows; a Korvin
// draws outdoor air through its plate exchanger, and its page asks for it.
bool AsksRoomAirOnly(const COffer &unit);

// The air reaching the unit's coils in winter and summer (TempIngressoInv,
// UmIngressoInv, TempIngressoEst, UmIngressoEst): the outdoor air mixed with
// the recirculated air by their design flows, water and enthalpy kept. Only a
// unit with a mixing box (kinds 7, 8) recirculates: any other unit, one with
// a heat recovery too, brings its outdoor air alone; a Pradel (series 9, a
// room unit without outdoor intake) without mixing box or recovery treats
// the room air (the recirculated values) in both seasons. A season whose values are out of range (not
// finite, a humidity outside 0-100 %, a negative flow), or a recirculating
// unit's season without any flow, keeps its state, and the result is false.
bool UpdateCoilInletAir(COffer &unit);

// The air reaching the coils (UpdateCoilInletAir: the room air of a unit
// that treats its room's air alone, else the outdoor or mixed air) becomes
// the coil design air of both seasons (the first four `CondizioniBatterie`);
// design conditions it cannot mix leave the room air there.
void TakeRoomAirAsCoilDesignAir(COffer &unit);

} // namespace qv
