#pragma once
// The value marks of the printed documents that show the unit's prices and
// price summary, its sheet-metal part list, its sound levels, its energy class
// and its Ecodesign data. COffer::GetPrintValue hands them every code it does
// not answer itself.

#include "offer/Offer.h"

#include <QString>

#include <optional>

namespace qv {

// Writes the text of a value code into text (left as it is for a code that
// does not belong here) and answers whether the code belongs here. Every code
// that shows an amount passes the price-visibility gate (PriceVisibility.h).
bool PriceSoundEnergyValue(COffer &unit, int code, QString &text);

// The same for the codes of the unit's casing, materials, fans' pressures,
// technical compartment, series texts, designations, transport modules and
// shipping sections (UnitValueCodes.cpp).
bool UnitValue(COffer &unit, int code, QString &text);

// The unit's list of module texts (its printout texts read by index, codes
// 104 to 117): one entry per transport module, its sections' short
// descriptions (ModuleWalk.cpp).
void BuildModuleTexts(COffer &unit);

// The fan sections in position order, a composite section's fan member in
// its place.
QList<CBaseSect *> FanSections(const COffer &unit);

// The specific fan power line (code 155): its class (SFP1 up to 500
// W/(m³/s), SFP2 up to 750, SFP3 up to 1250, SFP4 up to 2000, else SFP5; none
// for 0) and s x the unit's UM_SFP value, in kW/(m³/s) below 1000, else in
// W/(m³/s). s in kW/(m³/s).
QString SfpText(double s, double umSfp);

// The energy-class temperature code of the special table (1667).
QString EnergyClassTemperatureText(const COffer &unit);

// The price-summary fields of the unit's printed-unit entry: its net price,
// number of units, currency and extra price lines (each less the offer's
// discount) with their total.
void FillPrintedUnitPrices(const COffer &unit, COffer::PrintedUnit &entry);

// The agreed price entered in the print-all dialog; none when it is 0 or
// below (codes 5555 and 5557 print nothing then).
std::optional<double> AgreedPrice(const COffer &unit);

// True while the offer has no number of its own (never saved).
bool IsUnsavedOffer(const COffer &unit);
// The offer's number as printed ("%04d-%02d" of the progressive and the
// year), or the printout language's "not saved" label for an unsaved offer.
QString PrintedOfferNumber(const COffer &unit);

// The value that the heat-recovery section at the return start reports for
// the Ecodesign sheet. The recovery sections give no such value to the
// printout yet: none.
std::optional<double> RecoveryPrintValue(const COffer &unit);

} // namespace qv
