// Work times of the unit: the work-time table of sheet-metal parts (minutes
// per piece by part code, work phase and size) and the power-law terms of
// the unit's size.

#include "offer/Offer.h"
#include "offer/TextCut.h"
#include "core/SqlDialect.h"

#include "core/Options.h"
#include "sections/framework/BaseSect.h"
#include "sections/framework/SectAccessoriesUnit.h"

#include <QHash>
#include <QSqlQuery>
#include <QVariant>

#include <cmath>

namespace {

struct WorkTimes {
    QList<COffer::tempiLamInfo> rows;
    QHash<QString, int> first;    // code -> index of its first row
    bool loaded = false;
};

WorkTimes &workTimes()
{
    static WorkTimes table;
    return table;
}

const WorkTimes &loadedWorkTimes()
{
    WorkTimes &t = workTimes();
    if (t.loaded)
        return t;
    QSqlDatabase db = qv::sectMachinesDb();
    if (!db.isOpen())
        return t;
    QSqlQuery q(db);
    // The rows of one code are read together.
    if (!q.exec(qv::sqlFor(q, QStringLiteral("SELECT FASE, X1, T1, X2, T2, X3, T3, CODICE, CONDIZIONE, MOLTIPLICATORE "
                               "FROM TEMPILAMIERE ORDER BY CODICE, IDTEMPO"))))
        return t;
    t.rows.clear();
    t.first.clear();
    while (q.next()) {
        COffer::tempiLamInfo r;
        r.fase = q.value(0).toDouble();
        r.x1 = q.value(1).toDouble();
        r.t1 = q.value(2).toDouble();
        r.x2 = q.value(3).toDouble();
        r.t2 = q.value(4).toDouble();
        r.x3 = q.value(5).toDouble();
        r.t3 = q.value(6).toDouble();
        r.codice = qv::CutText(q.value(7).toString(), 20);
        r.condizione = qv::CutText(q.value(8).toString(), 255);
        r.moltiplicatore = qv::CutText(q.value(9).toString(), 257);
        if (!t.first.contains(r.codice))
            t.first.insert(r.codice, int(t.rows.size()));
        t.rows.append(r);
    }
    t.loaded = true;
    return t;
}

// The minutes of a row at size x: below the first breakpoint its minutes,
// above the last the last's, between them interpolated (or the upper
// breakpoint's minutes when INTERPOLATEMPI is 0).
double tableValue(const COffer::tempiLamInfo &r, double x)
{
    if (x < r.x1)
        return r.t1;
    if (x > r.x3)
        return r.t3;
    const bool interpolate = GetOptionValue(QStringLiteral("INTERPOLATEMPI")) != 0;
    if (x < r.x2)
        return interpolate ? r.t1 + (x - r.x1) / (r.x2 - r.x1) * (r.t2 - r.t1) : r.t2;
    return interpolate ? r.t2 + (x - r.x2) / (r.x3 - r.x2) * (r.t3 - r.t2) : r.t3;
}

} // namespace

namespace qv::detail {
void resetWorkTimeTable()
{
    workTimes() = WorkTimes();
}
} // namespace qv::detail

const QList<COffer::tempiLamInfo> &COffer::WorkTimeTable() { return loadedWorkTimes().rows; }

double COffer::CalcTempoLamiera(const QString &code, double x, int phase, CBaseSect *section)
{
    const WorkTimes &t = loadedWorkTimes();
    const auto it = t.first.constFind(code);
    if (it == t.first.constEnd())
        return 0.0;
    double total = 0.0;
    for (int i = it.value(); i < t.rows.size() && t.rows.at(i).codice == code; ++i) {
        const tempiLamInfo &r = t.rows.at(i);
        if (r.fase != phase)
            continue;
        if (!r.condizione.isEmpty() && EvaluateFormula(r.condizione, section) == 0.0)
            continue;
        const double m = r.moltiplicatore.isEmpty() ? 1.0 : EvaluateFormula(r.moltiplicatore, section);
        total += m * tableValue(r, x);
    }
    return total;
}

double COffer::CalcTempo(int item, double x) const
{
    double sum = 0.0;
    for (const CMyCurve &c : m_coefficientiPressione) {
        if (c.tipoDato != item)
            continue;
        const double base = x > 0 ? x : double(GetPortataAt(99));
        sum += c.coeff * std::pow(base, c.grado);
    }
    return sum;
}

void COffer::LoadCoefficientiPressione(int model)
{
    m_coefficientiPressione.clear();
    QSqlDatabase db = qv::sectMachinesDb();
    if (!db.isOpen())
        return;
    QSqlQuery q(db);
    q.prepare(qv::sqlFor(q, QStringLiteral("SELECT COEFF, GRADO, TIPODATO, VEL, LIMITEMIN, LIMITEMAX FROM COEFFICIENTIPRESSVAR "
                             "WHERE IDMODELLO = ? ORDER BY TIPODATO, VEL, GRADO")));
    q.addBindValue(model);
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
