#pragma once
// Helpers of the DXF reader that other code of the drawings uses as well:
// the log category of the CAD files, and the text decoding of DXF strings.

#include <QLoggingCategory>
#include <QString>

namespace qv::cad {

// "qv.cad": entity kinds a read file held and the reader skipped, blocks
// nested in a copied block, layers that could not be kept.
Q_DECLARE_LOGGING_CATEGORY(lcCad)

// Decodes the "\U+XXXX" escapes of a DXF string (any version writes them).
QString decodeUnicodeEscapes(const QString &text);
// The plain text of an MTEXT: paragraph breaks become line ends, the
// formatting codes (fonts, heights, colours, stacking, grouping) go.
QString plainMText(const QString &text);
// The text of a Windows-1252 byte string (the code page of DXF files
// before R2007).
QString fromWindows1252(const QByteArray &bytes);

} // namespace qv::cad
