#include "core/NumberText.h"

#include <QLocale>

#include <cmath>
#include <limits>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr double kLirePerEuro = 1936.27;

double pow10(int n)
{
    return std::pow(10.0, n);
}

// The fixed-point print through the C library: 60 digits beyond the kept ones
// decide the rounding. Exact for every value, but slow; kept for the values
// the integer path below does not cover.
QString fixedByPrint(double value, int decimals)
{
    if (!std::isfinite(value)) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.*f", decimals, value);
        return QString::fromLatin1(buf);
    }
    const bool negative = std::signbit(value);
    const double a = std::fabs(value);
    const int extra = 60;
    const int size = std::snprintf(nullptr, 0, "%.*f", decimals + extra, a);
    QByteArray digits(size + 1, '\0');
    std::snprintf(digits.data(), size_t(size) + 1, "%.*f", decimals + extra, a);
    digits.truncate(size);
    const qsizetype dot = digits.indexOf('.');
    const bool up = digits.at(dot + 1 + decimals) >= '5';
    QByteArray kept = digits.left(decimals > 0 ? dot + 1 + decimals : dot);
    if (up) {
        qsizetype i = kept.size() - 1;
        for (; i >= 0; --i) {
            if (kept.at(i) == '.')
                continue;
            if (kept.at(i) == '9') {
                kept[i] = '0';
                continue;
            }
            kept[i] = char(kept.at(i) + 1);
            break;
        }
        if (i < 0)
            kept.prepend('1');
    }
    if (negative)
        kept.prepend('-');
    return QString::fromLatin1(kept);
}

// The same print in integer arithmetic for the values of everyday use (up to
// 15 decimals, magnitudes from about 1e-19 to 2^63): the value is m * 2^-k
// exactly, so its print with n decimals is m * 10^n / 2^k, rounded up when
// the remainder is at least half of 2^k. No double of this range lies within
// 60 digits of a rounding boundary without lying on it, so the result is the
// one the C library's long print gives. Empty when the value is outside.
QString fixedByIntegers(double value, int decimals)
{
    if (!std::isfinite(value) || decimals < 0 || decimals > 15)
        return QString();
    const double a = std::fabs(value);
    if (a >= 9.2e18)
        return QString();
    int exp = 0;
    const double mant = std::frexp(a, &exp); // a = mant * 2^exp, mant in [0.5, 1)
    unsigned __int128 m = static_cast<unsigned __int128>(std::ldexp(mant, 53)); // a = m * 2^(exp-53)
    int k = 53 - exp;
    if (a == 0) {
        m = 0;
        k = 0;
    }
    unsigned __int128 scaled = m;
    for (int i = 0; i < decimals; ++i)
        scaled *= 10u;
    unsigned __int128 whole = 0;
    if (k <= 0) {
        if (k < -10)
            return QString();
        whole = scaled << -k;
    } else {
        if (k > 120)
            return QString();
        const unsigned __int128 one = static_cast<unsigned __int128>(1) << k;
        whole = scaled >> k;
        if ((scaled & (one - 1)) >= (one >> 1))
            ++whole;
    }
    // Digits of the whole number of 10^-n steps, least significant first
    // (in 64 bits when it fits: the 128-bit division is slow).
    char buf[64];
    int len = 0;
    if (whole <= std::numeric_limits<quint64>::max()) {
        quint64 w = quint64(whole);
        do {
            buf[len++] = char('0' + int(w % 10u));
            w /= 10u;
        } while (w != 0 && len < 60);
    } else {
        do {
            buf[len++] = char('0' + int(whole % 10u));
            whole /= 10u;
        } while (whole != 0 && len < 60);
    }
    while (len <= decimals)
        buf[len++] = '0';
    const bool negative = std::signbit(value);
    QString kept(len + (negative ? 1 : 0) + (decimals > 0 ? 1 : 0), Qt::Uninitialized);
    QChar *out = kept.data();
    if (negative)
        *out++ = QLatin1Char('-');
    for (int i = len - 1; i >= 0; --i) {
        *out++ = QLatin1Char(buf[i]);
        if (i == decimals && decimals > 0)
            *out++ = QLatin1Char('.');
    }
    return kept;
}

// The fixed-point print of a value with n decimals, rounded on the value's
// exact decimal expansion with halves away from zero (the program's prints
// have always rounded 2.5 to 3 and 0.125 to 0.13; a value stored just below a
// half, such as 2.675, keeps its lower digits).
QString fixed(double value, int decimals)
{
    const QString fast = fixedByIntegers(value, decimals);
    return fast.isNull() ? fixedByPrint(value, decimals) : fast;
}

// Whole cents of a double, toward zero, with the thousandth-of-a-cent tolerance
// taken away from zero so that negative amounts keep their exact cents.
qint64 centsOf(double value)
{
    const double mag = std::fabs(value);
    const double units = std::trunc(mag);
    const double cents = std::trunc(mag * 100.0 - units * 100.0 + 0.001);
    const qint64 total = qint64(units) * 100 + qint64(cents);
    return value < 0 ? -total : total;
}

// Groups the digits of a non-negative integer text by three with a separator.
QString grouped(const QString &digits, const QString &separator)
{
    QString out;
    const qsizetype n = digits.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += separator;
        out += digits.at(i);
    }
    return out;
}

} // namespace

namespace qv::detail {
QString FixedByPrint(double value, int decimals)
{
    return fixedByPrint(value, decimals);
}
QString FixedNumber(double value, int decimals)
{
    return fixed(value, decimals);
}
} // namespace qv::detail

double RoundToDecimals(double value, qint32 decimals)
{
    const int n = qBound(0, int(decimals), 15);
    const double sign = value < 0 ? -1.0 : 1.0;
    const double a = std::fabs(value);
    const QByteArray text = fixed(a, n).toLatin1();
    double r = 0;
    const qsizetype dot = text.indexOf('.');
    if (dot < 0) {
        r = std::strtod(text.constData(), nullptr);
    } else {
        const double d = std::strtod(text.constData() + dot + 1, nullptr) / pow10(n);
        const double i = std::trunc(std::strtod(text.constData(), nullptr) + 0.001 - d);
        r = i + d;
    }
    const double scale = pow10(n);
    if (scale * a - scale * r > 0.5)
        r += 1.0 / scale;
    return sign * r;
}

double CurrencyToDouble(const Currency &amount)
{
    // The count of ten-thousandths over 10,000 is the nearest double to the
    // amount (one rounding, as reading its four-decimal text gives) while the
    // count is exact as a double; a larger one goes through the text.
    constexpr qint64 exact = qint64(1) << 53;
    const qint64 raw = amount.raw();
    if (raw > -exact && raw < exact)
        return double(raw) / double(Currency::Scale);
    return amount.toString(4).toDouble();
}

Currency DoubleToCurrency(double value)
{
    if (value == 0)
        return Currency();
    if (!std::isfinite(value) || std::fabs(value) >= 9.0e14) {
        Currency c;
        c.setStatus(Currency::Invalid);
        return c;
    }
    return Currency::fromRaw(centsOf(value) * 100);
}

Currency ScaleCurrency(const Currency &amount, double factor)
{
    if (factor == 1.0)
        return amount;
    return DoubleToCurrency(CurrencyToDouble(amount) * factor);
}

QString FormatTrimmedNumber(double value, qint32 maxDecimals, QString &out)
{
    if (value - std::trunc(value) == 0) {
        out = fixed(value, 0);
        return out;
    }
    int d = 1;
    while (std::trunc(value * pow10(d)) != value * pow10(d) && d < maxDecimals)
        ++d;
    if (maxDecimals == 0) {
        out = fixed(value, 0);
        return out;
    }
    out = fixed(value, d);
    while (out.endsWith(QLatin1Char('0')))
        out.chop(1);
    if (out.endsWith(QLatin1Char('.')) || out.endsWith(QLatin1Char(',')))
        out.chop(1);
    return out;
}

QString FormatTrimmedNumber(double value, qint32 maxDecimals)
{
    QString out;
    return FormatTrimmedNumber(value, maxDecimals, out);
}

QString FormatCurrency(const Currency &amount)
{
    // Two decimals, halves away from zero (amounts are whole cents almost always).
    const qint64 raw = amount.raw();
    const bool negative = raw < 0;
    const quint64 mag = negative ? quint64(0) - quint64(raw) : quint64(raw);
    const quint64 cents = (mag + 50) / 100;
    const QString units = QString::number(cents / 100);
    const QString decimals = QString::number(cents % 100).rightJustified(2, QLatin1Char('0'));

    const QLocale locale;
    QString text;
    if (locale.decimalPoint() != QLatin1String(",")) {
        // The system's currency form: groups of three, no leading zero.
        const QString intPart = cents / 100 == 0 ? QString() : grouped(units, locale.groupSeparator());
        text = intPart + locale.decimalPoint() + decimals;
    } else {
        // Built by hand: "." between groups, "," before the cents, none for a whole amount.
        text = grouped(units, QStringLiteral("."));
        if (cents % 100 != 0)
            text += QLatin1Char(',') + decimals;
    }
    if (negative && cents != 0)
        text.prepend(QLatin1Char('-'));
    return text;
}

QString FormatCurrencyWithSymbol(const QString &symbol, const Currency &amount)
{
    if (amount.raw() == 0 && amount.isValid())
        return QString();
    return symbol + QLatin1Char(' ') + FormatCurrency(amount);
}

double ConvertLireEuro(double value, bool toLire)
{
    const double y = RoundToDecimals(toLire ? value * kLirePerEuro : value / kLirePerEuro, 2);
    // Cut to whole cents; the tolerance keeps the cents the rounding has just made.
    return double(centsOf(y)) / 100.0;
}

double CurrencyToConvertedDouble(const Currency &amount, bool toLire)
{
    return ConvertLireEuro(CurrencyToDouble(amount), toLire);
}

Currency ConvertCurrencyLireEuro(bool toLire, const Currency &amount)
{
    const double x = CurrencyToConvertedDouble(amount, toLire);
    if (!std::isfinite(x) || std::fabs(x) >= 9.0e14) {
        Currency c;
        c.setStatus(Currency::Invalid);
        return c;
    }
    return Currency::fromRaw(centsOf(x) * 100);
}

bool ReplacePlaceholder(const QString &placeholder, QString &text, const QString &value)
{
    if (placeholder.isEmpty())
        return false;
    const qsizetype count = text.count(placeholder);
    if (count == 0)
        return false;
    text.replace(placeholder, value);
    return true;
}
