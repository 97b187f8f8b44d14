#include "platform/Currency.h"

#include <cmath>
#include <limits>

Currency Currency::fromDouble(double v)
{
    const double scaled = v * double(Scale);
    if (!std::isfinite(scaled) || std::fabs(scaled) >= 9.2e18) {
        Currency c;
        c.m_status = Invalid;
        return c;
    }
    return fromRaw(qint64(std::nearbyint(scaled))); // default rounding mode: halves to even
}

Currency Currency::operator/(qint64 n) const
{
    if (n == 0)
        return fromRawStatus(0, Invalid);
    return fromRawStatus(m_cur / n, m_status);
}

QString Currency::toString(int decimals) const
{
    decimals = qBound(0, decimals, 4);
    qint64 step = 1;
    for (int i = decimals; i < 4; ++i)
        step *= 10;
    const bool negative = m_cur < 0;
    const quint64 mag = negative ? quint64(0) - quint64(m_cur) : quint64(m_cur);
    const quint64 rounded = (mag + quint64(step) / 2) / quint64(step);
    quint64 div = 1;
    for (int i = 0; i < decimals; ++i)
        div *= 10;
    QString text = QString::number(rounded / div);
    if (decimals > 0)
        text += QLatin1Char('.') + QString::number(rounded % div).rightJustified(decimals, QLatin1Char('0'));
    if (negative && rounded != 0)
        text.prepend(QLatin1Char('-'));
    return text;
}
