#pragma once
// Numbers put into translated texts. A translated text comes from a database
// an installation may edit, so it is never used as a printf format: it takes
// its number through FormatTextNumber, and whatever else it holds prints as
// it stands.

#include <QString>

namespace qv {

// The text with the value put in at its first numeric conversion ("%d",
// "%i", "%u", "%f", "%F", "%e", "%E", "%g", "%G", with flags, a width and a
// precision of at most two digits each); "%%" gives "%". Every other "%"
// sequence ("%s" and a second numeric conversion included) is kept as it stands.
QString FormatTextNumber(const QString &text, double value);

} // namespace qv
