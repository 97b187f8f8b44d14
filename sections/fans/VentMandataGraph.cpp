// The performance graph of the chosen fan: the curves of its maker with the
// duty point, for the fan graph window and the technical data sheet.

#include "sections/fans/FanGraphControl.h"
#include "sections/fans/VentMandata.h"
#include "sections/fans/VentolaCentrifuga.h"

#include "offer/Offer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// The speed curve of a built-in series fan: total pressure against the air
// flow at one speed, over the flows its pressure curve covers.
linea speedCurve(const CVentolaCentrifuga &model, int index, double diameter, double speed, double rho, double flow)
{
    linea c;
    c.value1 = speed;
    c.color = QColor(0, 255, 0);
    c.width = 1;
    c.number = 1;
    for (int j = 0; j <= 59; ++j) {
        const double q = flow * (0.05 + j * 2.95 / 59.0);
        const double ps = model.CalcPressure(q, rho, diameter, speed, index);
        if (!(ps >= 0))
            continue;
        const double pt = ps + model.CalcPressioneDinamica(q, rho, index);
        if (pt > 3500)
            continue;
        c.points.append(CDPoint{q, pt});
    }
    if (!c.points.isEmpty()) {
        c.value2 = c.points.first().x;
        c.value3 = c.points.last().x;
    }
    return c;
}

} // namespace

void CVentMandata::DrawReportGraph(CGXFanGraphControl &chart)
{
    chart.m_nTipoPressione = 1;
    int q = m_pOffer ? int(m_pOffer->GetPortataAt(m_nPosizione)) : int(PORTATA);
    if (DOPPIO == 1)
        q = int(q * PERC / 100.0);
    const int p = int(DATIVENT.pTotale);
    if (marca == Ferrari && DATIVENT.speed > 0) {
        // The built-in series: the curves of the chosen model at its working
        // speed and at its highest speed, from the series' own curve model.
        CVentFerrari model;
        const QString name = DATIVENT.descrizione.trimmed();
        for (int m = 0; m < model.GetNumModelli(); ++m) {
            if (model.GetNomeModello(m).trimmed() != name)
                continue;
            const double d = model.GetDiameter(m);
            const double pAtm = 101325.0 * std::pow(1.0 - 2.25577e-5 * ALTITUDINE, 5.25588);
            const double rho = (pAtm / ((TEMPERATURA + 273.15) * 287.0)) / 1.204;
            chart.AddCurve(speedCurve(model, m, d, DATIVENT.speed, rho, q));
            if (DATIVENT.maxSpeed > DATIVENT.speed)
                chart.AddCurve(speedCurve(model, m, d, DATIVENT.maxSpeed, rho, q));
            break;
        }
    }
    if (marca == Nicotra) {
        // The stored polynomial families: speed, efficiency and power curves.
        const QColor colours[3] = {QColor(0, 128, 0), QColor(0, 255, 0), QColor(0, 0, 128)};
        for (int family = 0; family < 3; ++family) {
            const QByteArray &b = m_curveData[family];
            if (b.size() < 16)
                continue;
            double n = 0;
            std::memcpy(&n, b.constData() + 8, sizeof n);
            if (!std::isfinite(n))
                continue;
            const int records = int(std::min(n, double((b.size() - 16) / 72)));
            for (int k = 0; k < records; ++k) {
                double r[9];
                std::memcpy(r, b.constData() + 16 + k * 72, sizeof r);
                linea c;
                c.value1 = r[0];
                c.value2 = r[7];
                c.value3 = r[8];
                c.color = colours[family];
                c.width = family + 1;                // kind
                c.number = family == 1 ? 1 : 0;      // label position
                for (int j = 0; j < 10; ++j) {
                    const double x = r[7] + j * (r[8] - r[7]) / 9.0;
                    double y = 0, p = 1;
                    for (int i = 0; i < 6; ++i, p *= x)
                        y += r[1 + i] * p;
                    if (std::isfinite(x) && std::isfinite(y))
                        c.points.append(CDPoint{x, y});
                }
                chart.AddCurve(c);
            }
        }
    }
    // The makers whose curves are not held here show the duty point alone.
    linea duty;
    duty.points.append(CDPoint{double(q), double(p)});
    duty.color = QColor(255, 0, 0);
    duty.width = 3;
    duty.number = 1;
    duty.flag2 = false;
    chart.AddCurve(duty);
}
