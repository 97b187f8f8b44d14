#include "offer/DamperLimits.h"
#include "core/SqlDialect.h"

#include "core/DBCmdBase.h"
#include "offer/Offer.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <limits>

namespace {

// Filled by the start-up, read-only afterwards (also from parallel loops).
QList<InfoLimitiSerrande> g_limitiSerrande;

// A limit of the price list: positive values only; anything else is unknown.
double limitOrNone(double value)
{
    return value > 0.0 ? value : qv::NoStructureLimit();
}

} // namespace

namespace qv {

const QList<InfoLimitiSerrande> &LimitiSerrande()
{
    return g_limitiSerrande;
}

bool LoadLimitiSerrande(const QSqlDatabase &machines)
{
    g_limitiSerrande.clear();
    if (!machines.isOpen())
        return false;
    QSqlQuery q(machines);
    q.setForwardOnly(true);
    if (!q.exec(qv::sqlFor(q, QStringLiteral("SELECT PORTATAMAX, VELOCITA, RAPPORTOMAX, FLUSSO FROM [LIMITI SERRANDE] "
                               "ORDER BY FLUSSO, PORTATAMAX"))))
        return false;
    QList<InfoLimitiSerrande> rows;
    while (q.next()) {
        InfoLimitiSerrande r;
        r.portataMax = qint32(q.value(0).toLongLong());
        r.velocita = q.value(1).toDouble();
        r.rapportoMax = q.value(2).toDouble();
        r.flusso = qint32(q.value(3).toLongLong());
        rows.append(r);
    }
    g_limitiSerrande = rows;
    return true;
}

void ClearLimitiSerrande()
{
    g_limitiSerrande.clear();
}

double NoStructureLimit()
{
    return std::numeric_limits<double>::infinity();
}

QString PanelComponentCode(const COffer &unit)
{
    return QString::asprintf("%d-%d-%d-%d", int(unit.MatEsterno), int(unit.MatInterno), int(unit.SpessorePannelli),
                             int(unit.m_isolante0));
}

StructureLimits UnitStructureLimits(const COffer &unit)
{
    StructureLimits limits;
    if (!g_dsPrezzi.IsOpen())
        return limits;
    // The panel component is the price-list row of the panel code; its
    // columns are read by position, as everywhere in the price list.
    QSqlQuery q(g_dsPrezzi.database());
    q.setForwardOnly(true);
    q.prepare(qv::sqlFor(q, QStringLiteral("SELECT * FROM PREZZI WHERE CODINTERNO = ? ORDER BY IDPREZZO")));
    q.addBindValue(PanelComponentCode(unit));
    if (!q.exec() || !q.next() || q.record().count() < 13)
        return limits;
    limits.a = limitOrNone(q.value(12).toDouble());
    limits.b = limitOrNone(q.value(11).toDouble());
    return limits;
}

} // namespace qv
