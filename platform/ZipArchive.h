#pragma once
// Standard ZIP archives (deflate): an archive made of files each stored under
// its own name without folder, and the entries of an archive read back.

#include <QString>
#include <QStringList>

namespace qv {

// Makes (or replaces) the archive with the files, each as one entry named
// after the file; false when the archive cannot be written whole (no partial
// archive is left under the name).
bool ZipFiles(const QString &archive, const QStringList &files);

// The number of entries of an archive; -1 when it cannot be opened.
int ZipEntryCount(const QString &archive);
// The name of entry index; empty when there is none.
QString ZipEntryName(const QString &archive, int index);
// Extracts entry index into file (replacing it); false on failure. At most
// maxBytes are written; a larger entry fails.
bool ZipExtractEntry(const QString &archive, int index, const QString &file, qint64 maxBytes = qint64(1) << 30);

} // namespace qv
