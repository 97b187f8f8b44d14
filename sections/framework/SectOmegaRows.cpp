#include "sections/framework/SectOmegaRows.h"

#include "core/SqlDialect.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

namespace {

// Filled by the start-up, read-only afterwards.
QList<qv::InfoOmegaRow> g_rows;

// The value at the 1-based ordinal of a row with the given number of
// columns (the statement's, taken once), or none past them.
QVariant at(const QSqlQuery &q, int ordinal, int columns)
{
    return ordinal <= columns ? q.value(ordinal - 1) : QVariant();
}

} // namespace

namespace qv {

QList<InfoOmegaRow> OmegaSezioniRows(int sectionKind)
{
    QList<InfoOmegaRow> rows;
    for (const InfoOmegaRow &r : std::as_const(g_rows))
        if (r.idSezione == sectionKind)
            rows.append(r);
    return rows;
}

bool LoadOmegaSezioni(const QSqlDatabase &machines)
{
    g_rows.clear();
    if (!machines.isOpen())
        return false;
    QSqlQuery q(machines);
    q.setForwardOnly(true);
    if (!q.exec(sqlFor(q, QStringLiteral("SELECT * FROM [OMEGA SEZIONI] ORDER BY IDSEZIONE, IDOMEGA"))))
        return false;
    QList<InfoOmegaRow> rows;
    const int columns = q.record().count();
    while (q.next()) {
        InfoOmegaRow r;
        r.id = at(q, 1, columns).toInt();
        r.idSezione = at(q, 2, columns).toInt();
        r.lista = at(q, 3, columns).toDouble();
        r.posizione = at(q, 4, columns).toString().left(100);
        r.condizione = at(q, 5, columns).toString().left(255);
        r.serie = at(q, 6, columns).toInt();
        r.tipo = qint16(quint16(at(q, 7, columns).toLongLong() & 0xFFFF)); // only the lower 16 bits count
        r.valoreA = at(q, 8, columns).toString().left(255);
        r.valoreB = at(q, 9, columns).toString().left(255);
        r.marcato = at(q, 10, columns).toInt();
        r.valoreC = at(q, 11, columns).toString().left(255);
        rows.append(r);
    }
    g_rows = rows;
    return true;
}

void SetOmegaSezioniRows(const QList<InfoOmegaRow> &rows) { g_rows = rows; }

} // namespace qv
