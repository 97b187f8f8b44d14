#include "sections/fans/FanCatalogue.h"

#include "core/DBCmdBase.h"
#include "core/SqlDialect.h"
#include "sections/framework/SectAccessoriesUnit.h"

#include <QHash>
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

} // namespace qv
