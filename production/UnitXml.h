#pragma once
// The XML description of the current unit: one Section per transport
// module in use, each a box of six faces with the openings of its faces,
// for the programs downstream that rebuild the unit's casing. The file goes
// to the documents' XML/ folder (or a folder given), named after the offer
// code and the customer reference.

#include <QString>

class COffer;
struct infoPannelliSezione;
class XmlOutput;

namespace qv::production {

// The offer code "<year - 2000>-<number>".
QString UnitXmlOfferCode(const COffer &offer);
// "<offer code>-<customer reference>.xml", every character a file name
// cannot hold (separators and the colon included) an underscore.
QString UnitXmlFileName(const COffer &offer);
// The default folder: "<documents>/XML/".
QString UnitXmlFolder();

struct UnitXmlResult {
    bool ok = false;
    QString path;   // the file written (or that could not be written)
    QString error;  // the message that names the path, when not ok
};

// Writes the description of the offer's current unit into folder (empty:
// UnitXmlFolder()); an existing file is overwritten. A file that cannot be
// created gives no file and a message naming its path.
UnitXmlResult WriteUnitXml(COffer &offer, const QString &folder = QString());

// The openings of face 0..5 of a module (exposed for the tests): written
// through the writer as the description writes them.
void WriteFaceOpenings(XmlOutput &xml, COffer &offer, const infoPannelliSezione &module, int face);

} // namespace qv::production
