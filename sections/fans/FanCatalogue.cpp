#include "sections/fans/FanCatalogue.h"

#include "core/DBCmdBase.h"
#include "core/SqlDialect.h"
#include "offer/Offer.h"
#include "sections/fans/VentMandata.h"
#include "sections/framework/SectAccessoriesUnit.h"

#include <QHash>
#include <algorithm>
#include <QSqlDatabase>
#include <QSqlQuery>

namespace qv {
namespace {

struct Kept {
    int depth = 0;
    bool checked = false;   // the database's file looked at within the open scope
    QString stamp;          // the database the rows are of
    QHash<QString, QList<QSqlRecord>> rows;
};

Kept &kept()
{
    static Kept k;
    return k;
}

} // namespace

QList<QSqlRecord> FanCatalogueRows(const QString &sql, bool *ok)
{
    if (ok)
        *ok = false;
    if (!g_dsMacchine.IsOpen())
        return {};
    QSqlDatabase db = QSqlDatabase::database(g_dsMacchine.connectionName(), false);
    Kept &k = kept();
    if (!k.checked) {
        const QString stamp = sectDbStamp(db);
        if (stamp != k.stamp) {
            k.rows.clear();
            k.stamp = stamp;
        }
        k.checked = k.depth > 0;
    }
    auto it = k.rows.constFind(sql);
    if (it == k.rows.constEnd()) {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        if (!q.exec(sqlFor(q, sql)))
            return {};
        QList<QSqlRecord> rows;
        while (q.next())
            rows.append(q.record());
        it = k.rows.insert(sql, rows);
    }
    if (ok)
        *ok = true;
    return *it;
}

QList<QSqlRecord> GebhardtTableRows(bool *ok)
{
    return FanCatalogueRows(QStringLiteral("SELECT IDGEB, CODE, POWER, POLI, LUNGHEZZAMOT, ALTEZZA, LUNGHEZZAPROF, PIASTRA, "
                                           "VENTOLA, ATTIVO, BOCCA, DISTANZAAMMO, POSAMMO, INTERASSEFORIY, PESO "
                                           "FROM [ventilatori GEBHARDT] WHERE ATTIVO <> 0 ORDER BY IDGEB"),
                            ok);
}

FanCatalogueScope::FanCatalogueScope() { ++kept().depth; }

FanCatalogueScope::~FanCatalogueScope()
{
    Kept &k = kept();
    if (--k.depth == 0)
        k.checked = false;
}

namespace {

// The section length of a wheel on the standard slide rails (99); 0 when the
// table has none.
int wheelSectionLength(double wheel)
{
    for (const QSqlRecord &r :
         FanCatalogueRows(QStringLiteral("SELECT LUNGHSEZIONE, DIMVENTILATORE, IDSLITTA FROM [LEN_VENTILATORE]")))
        if (SqlEquals(r.value(1), wheel) && SqlEquals(r.value(2), 99))
            return r.value(0).toInt();
    return 0;
}

} // namespace

int OtherMakersCatalogueLength(const CVentMandata &fan)
{
    const COffer *unit = fan.m_pOffer;
    if (!unit || !unit->m_bSerieTemplate || unit->NumeroMacchina <= 0)
        return 0;
    QStringList codes;
    for (const QSqlRecord &r :
         FanCatalogueRows(QStringLiteral("SELECT CodVent, CostruttoreVent, IDMAcchinaCat, Serie FROM [SEZIONI CATALOGO]"))) {
        if (!SqlEquals(r.value(2), unit->NumeroMacchina) || !SqlEquals(r.value(3), unit->SERIEMAC))
            continue;
        if (SqlEquals(r.value(1), fan.marca))
            return 0;
        codes << r.value(0).toString().trimmed();
    }
    if (codes.isEmpty())
        return 0;
    for (const QSqlRecord &m : FanCatalogueRows(QStringLiteral("SELECT NOME, DIAMETRO FROM [MODELLI VENTILATORI]")))
        if (codes.contains(m.value(0).toString().trimmed())) {
            const int length = wheelSectionLength(m.value(1).toDouble());
            return length > 0 ? length : -1;
        }
    return -1;
}

int CatalogueFanCabinetLength(const CVentMandata &fan)
{
    const COffer *unit = fan.m_pOffer;
    if (!unit || !unit->m_bSerieTemplate || unit->NumeroMacchina <= 0)
        return 0;
    QStringList codes;
    for (const QSqlRecord &r :
         FanCatalogueRows(QStringLiteral("SELECT CodVent, CostruttoreVent, IDMAcchinaCat, Serie FROM [SEZIONI CATALOGO]")))
        if (SqlEquals(r.value(2), unit->NumeroMacchina) && SqlEquals(r.value(3), unit->SERIEMAC))
            codes << r.value(0).toString().trimmed();
    if (codes.isEmpty())
        return 0;
    QList<double> wheels;
    for (const QSqlRecord &m : FanCatalogueRows(QStringLiteral("SELECT NOME, DIAMETRO FROM [MODELLI VENTILATORI]")))
        if (codes.contains(m.value(0).toString().trimmed()) && m.value(1).toDouble() > 0)
            wheels << m.value(1).toDouble();
    int cabinet = 0;
    for (const QSqlRecord &r :
         FanCatalogueRows(QStringLiteral("SELECT LUNGHSEZIONE, DIMVENTILATORE, IDSLITTA FROM [LEN_VENTILATORE]")))
        for (double wheel : std::as_const(wheels))
            if (SqlEquals(r.value(1), wheel))
                cabinet = std::max(cabinet, r.value(0).toInt());
    return cabinet;
}

bool IsOtherMakersFanOfAnotherLength(const CVentMandata &fan, const RISVENT &candidate)
{
    const int catalogue = OtherMakersCatalogueLength(fan);
    if (catalogue == 0)
        return false;
    if (catalogue < 0 || fan.TIPOPALE == 3 || candidate.DIAM <= 0)
        return true;
    // Kept when every slide the wheel's motor may stand on gives that length
    // (the motor is chosen with the row, after this test).
    bool listed = false;
    for (const QSqlRecord &r :
         FanCatalogueRows(QStringLiteral("SELECT LUNGHSEZIONE, DIMVENTILATORE, IDSLITTA FROM [LEN_VENTILATORE]")))
        if (SqlEquals(r.value(1), candidate.DIAM)) {
            if (!SqlEquals(r.value(0), catalogue))
                return true;
            listed = true;
        }
    return !listed;
}

} // namespace qv
