#pragma once
// The currency value type: a 64-bit count of ten-thousandths of a unit with a
// validity status. Prices of the program are held in it; arithmetic on it is
// exact, conversions from doubles round to the nearest ten-thousandth.

#include <QString>
#include <QtGlobal>
#include <compare>

class Currency {
public:
    enum Status { Valid = 0, Invalid = 1, Null = 2 };
    static constexpr qint64 Scale = 10000;

    constexpr Currency() = default;
    // Whole units plus ten-thousandths (both taken with their sign).
    constexpr Currency(qint64 units, qint64 tenThousandths) : m_cur(units * Scale + tenThousandths) {}

    static constexpr Currency fromRaw(qint64 tenThousandths)
    {
        Currency c;
        c.m_cur = tenThousandths;
        return c;
    }
    // Nearest ten-thousandth, halves to even; out of range or not a number gives an invalid value.
    static Currency fromDouble(double v);

    constexpr qint64 raw() const { return m_cur; }
    double toDouble() const { return double(m_cur) / double(Scale); }
    constexpr Status status() const { return m_status; }
    constexpr bool isValid() const { return m_status == Valid; }
    void setStatus(Status s) { m_status = s; }

    // Fixed text with the given number of decimals (rounded half away from zero), "." as separator.
    QString toString(int decimals = 2) const;

    constexpr Currency operator-() const { return fromRawStatus(-m_cur, m_status); }
    constexpr Currency operator+(const Currency &o) const { return fromRawStatus(m_cur + o.m_cur, worse(o)); }
    constexpr Currency operator-(const Currency &o) const { return fromRawStatus(m_cur - o.m_cur, worse(o)); }
    constexpr Currency operator*(qint64 n) const { return fromRawStatus(m_cur * n, m_status); }
    Currency operator/(qint64 n) const;
    Currency &operator+=(const Currency &o) { return *this = *this + o; }
    Currency &operator-=(const Currency &o) { return *this = *this - o; }
    Currency &operator*=(qint64 n) { return *this = *this * n; }

    constexpr bool operator==(const Currency &o) const { return m_cur == o.m_cur; }
    constexpr auto operator<=>(const Currency &o) const { return m_cur <=> o.m_cur; }

private:
    static constexpr Currency fromRawStatus(qint64 v, Status s)
    {
        Currency c;
        c.m_cur = v;
        c.m_status = s;
        return c;
    }
    constexpr Status worse(const Currency &o) const { return m_status != Valid ? m_status : o.m_status; }

    qint64 m_cur = 0;
    Status m_status = Valid;
};
