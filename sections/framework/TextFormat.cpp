// Numbers put into translated texts without using the text as a format.

#include "sections/framework/TextFormat.h"

#include <cmath>

namespace qv {

QString FormatTextNumber(const QString &text, double value)
{
    // Copies the text character by character and formats the value once; "filled" then makes later
    // conversions plain text.
    QString out;
    bool filled = false;
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('%')) {
            out += c;
            ++i;
            continue;
        }
        if (i + 1 < n && text.at(i + 1) == QLatin1Char('%')) {
            out += QLatin1Char('%');
            i += 2;
            continue;
        }
        // Flags, width, precision and length modifiers of one conversion.
        qsizetype j = i + 1;
        QString flags;
        while (j < n && QStringLiteral("-+ #0").contains(text.at(j)) && flags.size() < 5)
            flags += text.at(j++);
        QString width;
        // Up to three digits are read although two are allowed, so that a width such as "%123d" is
        // recognised as too long and refused below.
        while (j < n && text.at(j).isDigit() && width.size() < 3)
            width += text.at(j++);
        QString precision;
        bool hasPrecision = false;
        if (j < n && text.at(j) == QLatin1Char('.')) {
            hasPrecision = true;
            ++j;
            while (j < n && text.at(j).isDigit() && precision.size() < 3)
                precision += text.at(j++);
        }
        while (j < n && QStringLiteral("hlLqjzt").contains(text.at(j)))
            ++j;
        const QChar conv = j < n ? text.at(j) : QChar();
        // A "%" at the end of the text leaves conv null, which counts as no conversion.
        const bool isReal = QStringLiteral("fFeEgG").contains(conv) && !conv.isNull();
        const bool isWhole = QStringLiteral("diu").contains(conv) && !conv.isNull();
        if (filled || (!isReal && !isWhole) || width.size() > 2 || precision.size() > 2) {
            // Not a conversion this text may use: the "%" stays as it stands.
            out += c;
            // Stepping over the "%" alone lets the following characters be copied by the next
            // passes, so "%s" comes out whole.
            ++i;
            continue;
        }
        // The conversion is rebuilt from checked characters only.
        QString conversion = QLatin1Char('%') + flags + width;
        if (hasPrecision)
            conversion += QLatin1Char('.') + precision;
        if (isReal) {
            conversion += conv;
            out += QString::asprintf(conversion.toLatin1().constData(), value);
        } else {
            // Length modifiers were skipped, so "lld" always matches the long long passed below,
            // for "%u" too.
            conversion += QStringLiteral("lld");
            // Decimals are cut towards zero: "%03d" with 7.9 prints "007". NaN, infinities and
            // sizes from 9.0e18 up print as 0, because converting a double outside the long long
            // range is undefined.
            const double whole = std::isfinite(value) && std::fabs(value) < 9.0e18 ? std::trunc(value) : 0.0;
            out += QString::asprintf(conversion.toLatin1().constData(), static_cast<long long>(whole));
        }
        filled = true;
        i = j + 1;
    }
    return out;
}

} // namespace qv
