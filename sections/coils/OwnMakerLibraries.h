#pragma once
// The coil makers' libraries that the water-coil page loads by name from the
// installation folder (never from the current folder or from a path read out
// of data) at their first use: 3S ("PB3STC"), INTERSAM's two libraries
// ("calculoaguacaliente" for heating coils, "calculoaguafria" for the
// others), and the library the program loads at start-up under
// Path/PATHRECALC (ROEN EST, "REcalc"). Each stays loaded for the life of the
// program.

#include <QString>

namespace qv {

// An entry of the library base name of the installation folder; null when
// the library or the entry is missing (the reason is in OwnMakerError()).
void *OwnMakerEntry(const QString &library, const char *entry);
// The entry of the library named by Path/PATHRECALC ("REcalc.dll" by default).
void *RecalcEntry(const char *entry);
QString OwnMakerError();

} // namespace qv
