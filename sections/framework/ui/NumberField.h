#pragma once

#include <QLineEdit>
#include <QString>

#include <cmath>

namespace qv {

// The number typed into a page's field, a comma taken as the decimal point;
// false (value untouched) when the text is no finite number within [lo, hi].
inline bool ReadRangedText(const QString &typed, double lo, double hi, double &value)
{
    QString text = typed.trimmed();
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = text.toDouble(&ok);
    if (!ok || !std::isfinite(v) || v < lo || v > hi)
        return false;
    value = v;
    return true;
}

inline bool ReadRangedNumber(const QLineEdit *edit, double lo, double hi, double &value)
{
    return edit && ReadRangedText(edit->text(), lo, hi, value);
}

} // namespace qv
