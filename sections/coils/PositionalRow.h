#pragma once
// One row of a coil table read by column position (from 1), the order of a
// select that names the columns in their stored order; a null column, or
// no row at all, is absent.

#include <QSqlQuery>
#include <QString>
#include <QVariant>

namespace qv {

class PositionalRow {
public:
    explicit PositionalRow(const QSqlQuery *q) : m_q(q) {}
    bool has(int pos) const { return m_q && !m_q->value(pos - 1).isNull(); }
    double num(int pos) const { return has(pos) ? m_q->value(pos - 1).toDouble() : 0.0; }
    int whole(int pos) const { return has(pos) ? m_q->value(pos - 1).toInt() : 0; }
    QString text(int pos) const { return has(pos) ? m_q->value(pos - 1).toString() : QString(); }

private:
    const QSqlQuery *m_q;
};

} // namespace qv
