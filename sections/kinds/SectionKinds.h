#pragma once
// Registers the factory of every section kind the program has with the unit
// object, so that COffer::CreateSezione makes sections of those type codes.
// Called once at start-up; calling it again is harmless.

namespace qv {
void RegisterSectionKinds();
// Registration of one family of section kinds.
void RegisterOtherSections();
void RegisterCoilSections();
void RegisterFanSections();
void RegisterFilterSections();
void RegisterRecoverySections();
void RegisterMixingSections();
void RegisterHumidifierSections();
} // namespace qv
