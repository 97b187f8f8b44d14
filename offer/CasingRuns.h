#pragma once
// How many times the panel computation has laid out a casing in this run of
// the program: the tests and benchmarks read it to see how often one user
// action lays the unit's casing out.

namespace qv {

long CasingRunCount();

} // namespace qv
