#pragma once
// Helpers shared by the tests: the sample installation of the build and
// scratch folders.

#include <QImage>
#include <QString>
#include <QTemporaryDir>

namespace qv::test {

// The sample installation the build made (QV_TEST_DATA_ROOT, else the build's data folder).
QString sampleDataRoot();
// The path of a sample database of the build ("macchine" -> .../archivi/macchine.db).
QString sampleDatabase(const QString &name);
// The source tree (QV_SOURCE_DIR, else the tree the tests were built from).
QString sourceDir();
// The folder of the current test's files for the readers outside, when
// QV_TEST_OUTPUT names a folder: "<QV_TEST_OUTPUT>/<Suite>.<Test>" (a
// parameterised test's "/" as "_"), emptied as the test first asks for it,
// so that one test's output never meets another's (nor that of an earlier
// run); empty when QV_TEST_OUTPUT is not set.
QString testOutputFolder();
// The test programs' main calls it as every test starts.
void noteTestStarted();
// Copies a sample database into folder and returns the copy's path (tests
// that write never touch the build's sample files).
QString copySampleDatabase(const QString &name, const QString &folder);
// How pdftotext lays out the text it reads.
enum class PdfLayout {
    Layout,   // the page as laid out (-layout)
    Raw,      // in the order the file writes it, each grid row one line (-raw)
};
// The text of a PDF file as pdftotext reads it, pages split by form feeds,
// with the typographic ligatures the font shaped ("ﬀ", "ﬁ", ...) read as
// their letters, as a reader sees them; empty when the reader is missing or
// fails.
QString pdfText(const QString &file, PdfLayout layout = PdfLayout::Layout);

// A page (from 1) of a PDF file as an image, as pdftoppm renders it at the
// given dots per inch; a null image when the reader is missing or fails.
QImage pdfPage(const QString &file, int page, int dpi = 50);

} // namespace qv::test
