#pragma once
// Text side of the bridge: the engine's input text from the caller's record and
// the result text read into the caller's variant array.

#include "Tessarin.h"
#include <optional>
#include <string>

namespace tessarin {

// Why a record cannot go to the engine (empty when it can): a relative
// humidity that is no number, a plate pack length that is negative or no
// number, a series code other than 1 to 4. The engine would take such a
// value as 0 %, as its absolute value or as no series.
std::string CheckInputRecord(const double *x);

// The engine input text of a record of kTessInputCount doubles.
std::string CreateInputString(const double *x);

// Index of a result key (already trimmed and in lower case); -1 when unknown.
int ResultIndex(const std::string &key);

// Reads a number as the invariant culture does with every number style allowed
// (white space, leading or trailing sign, parentheses, ".", "," grouping,
// exponent, currency symbol); nothing when the text is not a number.
std::optional<double> ParseInvariantNumber(const std::string &text);

// Stores the pairs of a result text into the array (elements below
// kTessResultCount only); returns the number of elements written.
int ApplyResultText(const std::string &text, TessVariant *results);

} // namespace tessarin
