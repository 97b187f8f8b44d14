#pragma once
// Helpers shared by the tests: the sample installation of the build and
// scratch folders.

#include <QString>
#include <QTemporaryDir>

namespace qv::test {

// The sample installation the build made (QV_TEST_DATA_ROOT, else the build's data folder).
QString sampleDataRoot();
// The path of a sample database of the build ("macchine" -> .../archivi/macchine.db).
QString sampleDatabase(const QString &name);
// The source tree (QV_SOURCE_DIR, else the tree the tests were built from).
QString sourceDir();
// Copies a sample database into folder and returns the copy's path (tests
// that write never touch the build's sample files).
QString copySampleDatabase(const QString &name, const QString &folder);
// The text of a PDF file as pdftotext reads it, pages laid out and split by
// form feeds; empty when the reader is missing or fails.
QString pdfText(const QString &file);

} // namespace qv::test
