#pragma once
// Rounding, currency arithmetic and the texts of numbers and amounts shown on
// pages, grids and printouts. Amounts are Currency values (ten-thousandths);
// computed prices are doubles cut to whole cents when they become amounts.

#include "platform/Currency.h"

#include <QString>

// The value rounded to n decimals exactly as its fixed-point print shows it
// (halves as the print rounds them), with the sign of the value.
double RoundToDecimals(double value, qint32 decimals);

// The amount as a double, read back from its text (so 1234.56 gives 1234.56
// whatever the locale).
double CurrencyToDouble(const Currency &amount);

// A computed price as an amount, cut to whole cents toward zero, with a
// tolerance of a thousandth of a cent against binary rounding: 12.349 gives
// 12.34, 0.29 gives 0.29, -0.50 gives -0.50, -12.345 gives -12.34.
Currency DoubleToCurrency(double value);

// The amount times the factor cut to whole cents; a factor of exactly 1 returns
// the amount unchanged (fractions of a cent included).
Currency ScaleCurrency(const Currency &amount, double factor);

// The number with at most n decimals and no trailing zeros ("2.5", "10", "0.3").
QString FormatTrimmedNumber(double value, qint32 maxDecimals, QString &out);
QString FormatTrimmedNumber(double value, qint32 maxDecimals);

// The amount with two decimals and digit grouping, no currency symbol, in the
// default locale: 1,234.50 and .50 where the decimal sign is a point,
// 1.234,50 and 0,50 where it is a comma (whole amounts there: 1.234).
QString FormatCurrency(const Currency &amount);
// "symbol amount"; the empty text for a zero amount.
QString FormatCurrencyWithSymbol(const QString &symbol, const Currency &amount);

// Lire and euro (1936.27 lire to the euro), cut to whole cents.
double ConvertLireEuro(double value, bool toLire);
double CurrencyToConvertedDouble(const Currency &amount, bool toLire);
Currency ConvertCurrencyLireEuro(bool toLire, const Currency &amount);

// Replaces every occurrence of the placeholder ("(V1)") in the text by the
// value; true when at least one was replaced.
bool ReplacePlaceholder(const QString &placeholder, QString &text, const QString &value);

namespace qv::detail {
// The fixed-point print with n decimals behind the texts above (halves away
// from zero on the exact value), and the long print through the C library it
// must always agree with.
QString FixedNumber(double value, int decimals);
QString FixedByPrint(double value, int decimals);
} // namespace qv::detail
