#pragma once
// Small operations of the unit beside the pricing: the printed name of a
// panel material, the left offset of the unit drawing, and the two text
// helpers that read the head of an offer transfer file.

#include <QChar>
#include <QString>

class COffer;

namespace qv {

// The text id of a panel material code (MatInterno / MatEsterno); -1 for a
// code without a name.
int MaterialTextId(int code);
// The name of a panel material in the print language; empty for a code
// without a name.
QString GetNomeMateriale(int code);

// The left offset of the unit drawing: 0 for the variant drawing, else the
// unit's own (0 for series 8, 600 or 1200).
int GetDrawingOffset(const COffer &unit, bool variant);

// The characters strictly between the first `open` and the next `close`
// after it. False, with `out` unchanged, when either is missing.
bool ExtractBetween(const QString &text, QChar open, QChar close, QString &out);

// Reads the first five lines of a transfer file: line 1 gives text1 (between
// "=" and "]", leading blanks removed), line 2 text2 (between "=" and "]"),
// line 3 is read whole as a number, line 4 is kept as it stands in rawLine,
// line 5 gives text3 (between "=" and "]"). True when the three texts were
// found; a file that cannot be read or has fewer than five lines gives false.
bool ReadTxpValues(const QString &path, QString &text1, QString &text2, QString &text3, double &number,
                   QString &rawLine);

} // namespace qv
