#pragma once

// Adiabatic mixing of two moist-air streams at the standard atmosphere: the
// mixed state conserves dry-air mass, water and enthalpy. The flows are
// volume flows in any one unit (m3/h), each turned into its dry-air mass flow
// at its own density; a stream of flow 0 takes no part. Returns false, the
// outputs untouched, for flows that are negative or both 0, and for states
// that are not finite.
namespace qv {

bool MixAirStreams(double t1, double rh1, double flow1, double t2, double rh2, double flow2, double &t, double &rh);

} // namespace qv
