#pragma once
// A TPS-IMP candidate coil made the section's coil: the store of the
// candidate's values that the TPS-IMP calculation of each coil page and the
// tick of a candidate on the advanced options page share.

#include "sections/coils/CoilResult.h"

class CBatteriaSect;

namespace qv {

// By the section's kind: a water coil (3, 4), a direct-expansion coil (1)
// or a condensing coil (2, steam when its TpsVapore is set). The members the
// record gives (value 46 the designation, 31 the rows, 55 the price times
// option MOLTBATTTPS ...), the header texts from the header tables, the
// connection side of the unit, and the pack depth, pack height and header
// distances derived from them; the coil's finned size and, when the coil
// takes the casing's size, the section's. The frame and the warning code are
// the callers'.
void StoreTpsCandidate(CBatteriaSect &s, const COILMULTIRESULT &r);

} // namespace qv
