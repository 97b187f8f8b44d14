#include "sections/framework/SectOmegaRows.h"

#include "core/SqlDialect.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

namespace {

// Filled by the start-up, read-only afterwards.
QList<qv::InfoOmegaRow> g_rows;

QVariant at(const QSqlQuery &q, int ordinal)
{
    return ordinal <= q.record().count() ? q.value(ordinal - 1) : QVariant();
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
    while (q.next()) {
        InfoOmegaRow r;
        r.id = at(q, 1).toInt();
        r.idSezione = at(q, 2).toInt();
        r.lista = at(q, 3).toDouble();
        r.posizione = at(q, 4).toString().left(100);
        r.condizione = at(q, 5).toString().left(255);
        r.serie = at(q, 6).toInt();
        r.tipo = qint16(quint16(at(q, 7).toLongLong() & 0xFFFF)); // only the lower 16 bits count
        r.valoreA = at(q, 8).toString().left(255);
        r.valoreB = at(q, 9).toString().left(255);
        r.marcato = at(q, 10).toInt();
        r.valoreC = at(q, 11).toString().left(255);
        rows.append(r);
    }
    g_rows = rows;
    return true;
}

void SetOmegaSezioniRows(const QList<InfoOmegaRow> &rows) { g_rows = rows; }

} // namespace qv
