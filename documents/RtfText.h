#pragma once
// Pieces shared by the program's RTF writers.

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QString>

namespace qv {

// RTF text: control characters escaped, a line break as \line, a tab as
// \tab, everything past ASCII as \uN with a "?" fallback written as a hex
// escape (every reader skips it whole, whatever letter follows).
QByteArray RtfText(const QString &text);
// The colour-table index of a colour (1-based: \cf0 is the automatic
// colour), appending it to the table when it is new.
QByteArray RtfColourIndex(const QColor &c, QList<QColor> &table);

} // namespace qv
