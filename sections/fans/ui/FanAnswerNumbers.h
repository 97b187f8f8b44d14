#pragma once
// Numbers of the fan makers' answers read where they stand in the answer's
// text, without a copy: the same number QString::toDouble reads (the C
// locale, no group separators, white space around it ignored, a "+" or "-"
// in front), false where it reads none.

#include <QStringView>

#include <charconv>

namespace qv {

inline bool AnswerNumber(QStringView text, double &value)
{
    text = text.trimmed();
    if (text.isEmpty() || text.size() > 400)
        return false;
    char b[402];
    qsizetype n = 0;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u >= 0x80)
            return false;
        b[n++] = char(u);
    }
    const char *first = b, *last = b + n;
    if (*first == '+') {
        ++first;
        // A sign alone or a second sign is no number.
        if (first == last || *first == '+' || *first == '-')
            return false;
    }
    double v = 0;
    const auto r = std::from_chars(first, last, v, std::chars_format::general);
    if (r.ec != std::errc() || r.ptr != last)
        return false;
    value = v;
    return true;
}

// The number or 0.
inline double AnswerNumberOr0(QStringView text)
{
    double v = 0;
    return AnswerNumber(text, v) ? v : 0.0;
}

} // namespace qv
