// The damper-material table of the installation.

#include "offer/DamperMaterials.h"

#include "core/SqlDialect.h"

#include <QSqlDatabase>
#include <QSqlQuery>

namespace {

QList<qv::InfoMaterialeSerranda> g_materiali;

} // namespace

namespace qv {

const QList<InfoMaterialeSerranda> &MaterialiSerrande() { return g_materiali; }

bool LoadMaterialiSerrande(const QSqlDatabase &machines)
{
    // Cleared first, so each failing exit leaves the table empty. The new rows are gathered in a
    // local list and replace it only after the whole read.
    g_materiali.clear();
    if (!machines.isOpen())
        return false;
    QSqlQuery q(machines);
    q.setForwardOnly(true);
    if (!q.exec(sqlFor(q, QStringLiteral("SELECT IDMATERIALE, IDTESTO, INDICESCONTO, IDTESTOREPORT, IDTESTODESCR, "
                                         "LARGHEZZASCONTO, VALORE6, PREFISSOCODICE, GRUPPO "
                                         "FROM [MATERIALI SERRANDE] ORDER BY IDMATERIALE"))))
        return false;
    QList<InfoMaterialeSerranda> rows;
    while (q.next()) {
        InfoMaterialeSerranda r;
        r.codice = q.value(0).toInt();
        // Columns 1 to 6 fill indexes 0 to 5. A NULL becomes -1, the same answer a missing key
        // gives, so a caller cannot tell the two apart.
        for (int i = 0; i < 6; ++i)
            r.valori[i] = q.value(1 + i).isNull() ? -1 : q.value(1 + i).toInt();
        r.testi[0] = q.value(7).toString().trimmed();
        r.testi[1] = q.value(8).toString().trimmed();
        rows.append(r);
    }
    g_materiali = rows;
    return true;
}

void SetMaterialiSerrande(const QList<InfoMaterialeSerranda> &rows) { g_materiali = rows; }

// The result type follows n, not the outcome: 5 and 6 give a text even when the key is absent, all
// others a qint32.
QVariant MaterialeSerrandaValue(int key, int n)
{
    for (const InfoMaterialeSerranda &r : std::as_const(g_materiali)) {
        if (r.codice != key)
            continue;
        if (n >= 0 && n <= 4)
            return qint32(r.valori[n]);
        // Number 7 reads index 5, because 5 and 6 are taken by the texts: n 6 answers testi[1],
        // the GRUPPO column.
        if (n == 7)
            return qint32(r.valori[5]);
        if (n == 5 || n == 6)
            return r.testi[n - 5];
        // An unknown value number goes on to the next rows.
    }
    if (n == 5 || n == 6)
        return QString();
    return qint32(-1);
}

} // namespace qv
