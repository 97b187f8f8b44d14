#pragma once
// Releases of the databases: one database's release and the comparisons of
// the version check.

#include <QDateTime>
#include <QString>

// The release stored in VERSIONE of a database connection: the first three
// parts, or the whole text with wholeText. Codes in place of a release:
// "-21" no table, "-22" no row, "-221" other failure, "-23" no connection,
// "-24" permission denied.
QString ReadDatabaseVersion(const QString &connection, bool wholeText);

namespace qv {
// The text before the third "." ("4.0.0.0" -> "4.0.0"); empty with fewer dots.
QString firstThreeParts(const QString &release);
// A library whose release differs still matches when its file was written on
// the reference day.
bool libraryDatesMatch(const QDateTime &reference, const QDateTime &fileTime);
} // namespace qv
