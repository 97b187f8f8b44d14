// Pressure-variation curves of the unit's model: loaded from the machines
// database and evaluated by data type (the series pressure terms of the
// sections and the available pressure of catalogue units).

#include "offer/Offer.h"

#include "core/DBCmdBase.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

#include <cmath>

void COffer::LoadCoefficientiPressione(int modelId)
{
    m_coefficientiPressione.clear();
    if (!g_dsMacchine.IsOpen())
        return;
    QSqlQuery q(QSqlDatabase::database(g_dsMacchine.connectionName(), false));
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT COEFF, GRADO, TIPODATO, VEL, LIMITEMIN, LIMITEMAX FROM COEFFICIENTIPRESSVAR "
                             "WHERE IDMODELLO = ? ORDER BY TIPODATO, VEL, GRADO"));
    q.addBindValue(modelId);
    if (!q.exec())
        return;
    while (q.next()) {
        CMyCurve c;
        c.coeff = q.value(0).toDouble();
        c.grado = q.value(1).toInt();
        c.tipoDato = q.value(2).toInt();
        c.vel = q.value(3).toInt();
        c.limiteMin = q.value(4).toDouble();
        c.limiteMax = q.value(5).toDouble();
        m_coefficientiPressione.append(c);
    }
}

double COffer::CalcValoreCurva(qint16 tipoDato, double x) const
{
    double sum = 0.0;
    for (const CMyCurve &c : m_coefficientiPressione) {
        if (c.tipoDato != tipoDato)
            continue;
        const double base = x > 0 ? x : double(GetPortataAt(99));
        sum += c.coeff * std::pow(base, c.grado);
    }
    return sum;
}
