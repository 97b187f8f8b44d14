// The section-configuration rows of a unit: per series, the rows of
// [CONFIGURAZIONE SEZIONI] that name the drawing blocks of the section kinds
// (the series' own rows and the rows of series -1, in key order). The unit
// view draws the sections of series 9 and 10 from these blocks, and the tool
// tip of a section names its row.

#include "sections/framework/BaseSect.h"
#include "sections/framework/SectAccessoriesUnit.h"
#include "sections/framework/SectUnit.h"
#include "core/SqlDialect.h"

#include <QHash>
#include <QMutex>
#include <QSqlQuery>

namespace {

CQuotaLamiera rowOf(const QSqlQuery &q)
{
    CQuotaLamiera row;
    row.formulaMateriale = q.value(0).toString();
    row.dim1 = q.value(1).toDouble();
    row.dim2 = q.value(2).toDouble();
    row.prezzataCodice = q.value(3).toInt() != 0;
    row.flags54[0] = q.value(4).toInt() != 0;
    row.nome = q.value(5).toString();
    row.codPrezzo = q.value(6).toString();
    row.testo28 = q.value(7).toString();
    row.testo29 = q.value(8).toString();
    row.testi39[0] = q.value(9).toString();
    return row;
}

} // namespace

namespace qv {

// The rows of a series, read once per machines database; null while no
// machines database is open or the table cannot be read.
const QList<CQuotaLamiera> *SeriesSectionConfiguration(int series)
{
    QSqlDatabase db = sectMachinesDb();
    if (!db.isOpen())
        return nullptr;
    static QMutex mutex;
    static QString cachedFor;
    static QHash<int, QList<CQuotaLamiera>> bySeries;
    const QString source = sectDbStamp(db);
    QMutexLocker lock(&mutex);
    if (source != cachedFor) {
        bySeries.clear();
        cachedFor = source;
    }
    auto known = bySeries.find(series);
    if (known != bySeries.end())
        return &*known;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(qv::sqlFor(q, QStringLiteral("SELECT TIPOSEZIONE, ACCTYPE, VARIANTE, ATTIVO, DISEGNO, NOME, "
                                                "DESCRIZIONE, BLOCCO, BLOCCOLATO, BLOCCO0 FROM [CONFIGURAZIONE SEZIONI] "
                                                "WHERE SERIE = ? OR SERIE = -1 ORDER BY ID")))
        || (q.addBindValue(series), !q.exec()))
        return nullptr; // a failed read is not kept
    QList<CQuotaLamiera> rows;
    while (q.next())
        rows.append(rowOf(q));
    return &*bySeries.insert(series, rows);
}

} // namespace qv

std::function<const QList<CQuotaLamiera> *(const CBaseSect *)> CBaseSect::DefaultConfigurationRows()
{
    return [](const CBaseSect *section) -> const QList<CQuotaLamiera> * {
        const qv::UnitAccess *unit = section ? section->Unit() : nullptr;
        return unit ? qv::SeriesSectionConfiguration(unit->GetSerieMac()) : nullptr;
    };
}
