// EBMPAPST fans on the fan page: one search of the maker's library for the
// duty point (per fan of a fan wall), then per fan found its performance and
// its motor data, checked against the installation's EBMPAPST fan table when
// that table has rows.

#include "sections/fans/ui/VentilView.h"
#include "core/Language.h"

#include "app/AppRecords.h"
#include "app/CTAApp.h"
#include "core/DBCmdBase.h"
#include "core/SqlDialect.h"
#include "core/Options.h"
#include "makers/fan/FanLibraries.h"
#include "offer/Offer.h"
#include "platform/MessageBox.h"
#include "sections/fans/FanCatalogue.h"
#include "sections/fans/FanMakerLibraries.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// A reply value as a number: decimal commas read as points; empty or not a
// finite number gives 0.
double replyNumber(const QStringList &values, int position)
{
    if (position < 1 || position > values.size())
        return 0;
    QString t = values.at(position - 1).trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok && std::isfinite(v) ? v : 0.0;
}

// Fan-list reader: the next ";"-separated token from `at` (moved past it).
QString nextToken(const QString &list, qsizetype &at)
{
    if (at > list.size())
        return QString();
    qsizetype end = list.indexOf(QLatin1Char(';'), at);
    if (end < 0)
        end = list.size();
    const QString token = list.mid(at, end - at);
    at = end + 1;
    return token;
}

QString cut(const QString &text, int width)
{
    // Kept to the 8-bit width of the field, whole characters only.
    return QString::fromLatin1(text.toLatin1().left(width));
}

} // namespace

void CVentilView::ReadEbmMotorReply(const QStringList &values, RISVENT &r)
{
    const QString range = values.value(0);
    r.descrizione2 = cut(range, 25);
    r.rangeEbm[0] = range.left(3).toDouble();
    r.rangeEbm[1] = range.right(3).toDouble();
    // Nominal voltage and phases from the range text; the last match wins.
    // They print as the fan's "V/ph/Hz" supply.
    const auto supply = [&r](double volts, int phases) {
        r.tensione = volts;
        r.tensione2 = phases;
        r.fasi = phases;
    };
    if (range.contains(QLatin1String("240")))
        supply(230, 3);
    if (range.contains(QLatin1String("277")))
        supply(230, 1);
    if (range.contains(QLatin1String("380")))
        supply(400, 3);
    if (range.contains(QLatin1String("200")))
        supply(200, 1);
    const double watts = replyNumber(values, 2);
    r.potenzaMaxMotore = double(float(watts / 1000.0));
    r.motorPower = watts / 1000.0;
    const double current = replyNumber(values, 3);
    r.valoreControllo = current;
    r.correnteNominale = current;
    r.velocita = current;
    const double maxSpeed = replyNumber(values, 4);
    r.maxSpeed = int(maxSpeed);
    const QString type = values.value(4);
    r.descrizione = cut(type, 15);
    r.DIAM = type.startsWith(QLatin1String("K3GZ")) ? 1200 + type.mid(4, 4).toInt() : type.mid(3, 3).toInt();
}

bool CVentilView::SelectEbmPapst()
{
    CVentMandata *v = m_pVent;
    COffer *o = v->m_pOffer;
    const auto failed = [this, v]() {
        qv::MessageBox(qv::UiText(3471031, QStringLiteral("Impossibile calcolare i ventilatori EBM PAPST")), QStringLiteral("Quarvelo"),
                       MB_OK | MB_ICONERROR);
        Q_UNUSED(v);
        return false;
    };
    if (v->incrpotenza < 0) {
        v->incrpotenza = GetOptionValue(QStringLiteral("TOLERANCESTDEBM"));
        if (o && o->ECODESIGN != 0)
            v->incrpotenza = 100.0;
        DoDataExchange(false);
    }
    const double altitude = o ? std::clamp(o->ALTITUDINE, -500.0, 6000.0) : 0.0;
    const double airPressure = 101325.0 * std::pow(1.0 - 2.25577e-5 * altitude, 5.25588);
    const double density = airPressure / ((v->TEMPERATURA + 273.15) * 287.0);
    const QString densityText = QString::asprintf("%.1f", density).replace(QLatin1Char('.'), QLatin1Char(','));
    const QString tolerance = QString::asprintf("%.2f", v->incrpotenza).replace(QLatin1Char('.'), QLatin1Char(','));
    const double q = v->NVENTWALL >= 2 ? v->PORTATA / v->NVENTWALL : v->PORTATA * v->PERC / 100.0;

    QString list;
    int found = 0;
    const QString search = QString::asprintf("%.0f;%.0f;", q, v->PRESSS) + tolerance + QLatin1Char(';') + densityText
                           + QStringLiteral(";10000;10000");
    if (!qv::EbmOperation(QVFAN_EBM_SEARCH, search, list, found))
        return failed();
    if (found < 1)
        return false;

    // The installation's EBMPAPST table: fans are kept only when it lists
    // them active (by code, else by type designation), unless it is empty.
    CCTAApp *app = AfxGetApp();
    qv::BoundRecordset *table = app ? &app->ebm() : nullptr;
    const bool tableEmpty = !table || table->RecordCount() == 0;
    const auto findRow = [table](int column, const QString &key, bool activeOnly) {
        for (bool more = table->MoveFirst(); more && !table->IsEOF(); more = table->MoveNext())
            if (table->Value(column).toString().trimmed() == key && (!activeOnly || table->Value(13).toBool()))
                return true;
        return false;
    };

    qsizetype at = 0;
    QString code = nextToken(list, at);
    // The unit's catalogue fans replace the ones found, but only EBMPAPST's
    // own: a catalogue fan of another maker (a FERRARI fan the unit's
    // catalogue row names) is no code of this library.
    QStringList catalogue;
    {
        const QList<QSqlRecord> rows =
            qv::FanCatalogueRows(QStringLiteral("SELECT CodVent, CostruttoreVent FROM [SEZIONI CATALOGO]"));
        for (const QString &c : v->VENTCATALOGO) {
            const bool ebm = std::any_of(rows.begin(), rows.end(), [&c](const QSqlRecord &r) {
                return r.value(0).toString().trimmed() == c.trimmed() && r.value(1).toInt() == CVentMandata::EbmPapst;
            });
            if (ebm || c.isEmpty())
                catalogue << c;
        }
    }
    for (int t = 0; t < found; ++t) {
        if (t < catalogue.size() && !catalogue.at(t).isEmpty())
            code = catalogue.at(t);
        QString data;
        int result = -1;
        const QString dataRequest = code + QStringLiteral(";;;") + densityText
                                    + QString::asprintf(";;23;%.4f;%.4f;;", v->PRESSS, q / 3600.0);
        if (!qv::EbmOperation(QVFAN_EBM_FAN_DATA, dataRequest, data, result))
            return failed();
        QString type;
        if (result == 0) {
            auto r = std::make_unique<RISVENT>();
            const QStringList d = data.split(QLatin1Char(';'));
            r->speed = int(replyNumber(d, 1));
            r->potenzaAsse = replyNumber(d, 2) / 1000.0;
            r->correnteEbm = replyNumber(d, 3);
            // The library's one efficiency (the system's, on the total
            // pressure) is the candidate's, whichever the grid shows.
            r->rendStatico = replyNumber(d, 4);
            r->rendTotale = r->rendStatico;
            r->tensioneControllo = replyNumber(d, 5);
            r->sound5 = replyNumber(d, 7);
            r->sound1 = replyNumber(d, 8);
            r->sound2 = replyNumber(d, 9);
            r->sound4 = replyNumber(d, 10);
            for (int b = 0; b < 8; ++b) {
                r->spettro1[b] = replyNumber(d, 11 + b);
                r->spettro2[b] = replyNumber(d, 19 + b);
            }
            r->pTotale = replyNumber(d, 27);
            r->pStatica = v->PRESSS;
            r->pDinamica = r->pTotale - v->PRESSS;
            r->numVent = double(v->NVENTWALL);
            QString motor;
            int motorResult = -1;
            if (!qv::EbmOperation(QVFAN_EBM_MOTOR_DATA, code, motor, motorResult))
                return failed();
            r->ergYear = 2015;
            if (motorResult >= 0) {
                ReadEbmMotorReply(motor.split(QLatin1Char(';')), *r);
                r->codice = cut(code, 31);
                r->sizeText = cut(code, 9);
                r->variante = QStringLiteral("EBM");
            }
            type = nextToken(list, at);
            bool keep = tableEmpty;
            if (!tableEmpty) {
                bool match = findRow(2, code, true);
                if (!match && type.size() >= 12) {
                    const QString descr = type.left(6) + QLatin1Char('-') + type.mid(6, 4) + QLatin1Char('-') + type.right(2);
                    match = findRow(3, descr, false);
                }
                if (match) {
                    const auto text = [table](int c) { return table->IsNull(c) ? QString() : table->Value(c).toString(); };
                    r->codice = cut(text(2), 31);
                    r->descrizione = cut(text(3), 15);
                    r->descrizione2 = cut(text(4), 25);
                    r->dimensione2 = table->Value(5).toInt();
                    r->dimensione1 = table->Value(7).toInt();
                    r->motorPower = table->Value(11).toDouble();
                    r->velocita = 0;
                    r->valoreControllo = 0;
                    keep = table->Value(13).toBool();
                }
            }
            if (keep)
                m_candidates.push_back(std::move(r));
        } else {
            type = nextToken(list, at);
        }
        // The rest of this fan's six tokens; the last is the next fan's code.
        for (int k = 0; k < 5; ++k)
            code = nextToken(list, at);
        if (!catalogue.isEmpty() && (catalogue.size() <= t || !catalogue.at(t).isEmpty()))
            break;
    }
    return true;
}

bool CVentilView::SelectEbmSingle()
{
    // The curves of the unit's size; a machines database without them lets
    // the library select.
    CVentMandata *v = m_pVent;
    COffer *o = v->m_pOffer;
    bool handled = false;
    const bool steps = SelectEbmSteps(handled);
    if (handled)
        return steps;
    QSqlQuery q(QSqlDatabase::database(g_dsMacchine.connectionName(), false));
    const bool readable = o && q.prepare(qv::sqlFor(q, QStringLiteral("SELECT * FROM COEFFVOLT WHERE idmacchina = ? ORDER BY voltaggio")));
    if (!readable)
        return SelectEbmPapst();
    q.addBindValue(o->GetNumeroMacchina(99));
    if (!q.exec())
        return SelectEbmPapst();
    return SelectEbmCurves(q);
}

bool CVentilView::SelectEbmCurves(QSqlQuery &rows)
{
    CVentMandata *v = m_pVent;
    COffer *o = v->m_pOffer;
    v->PRESSS = v->DPINTERNE + v->stautile;
    const double q = v->PORTATA;
    struct Row {
        double volts, pressure, watts, speed;
    };
    QList<Row> curve;
    const auto col = [&rows](int c) {
        const double x = rows.value(c - 1).toDouble();
        return std::isfinite(x) ? x : 0.0;
    };
    while (curve.size() < 10 && rows.next()) {
        const double p = col(3) * q * q * q + col(4) * q * q + col(5) * q + col(6) - v->DPINTERNE;
        const double w = col(7) * q * q * q + col(8) * q * q + col(9) * q + col(10);
        const double n = col(11) * q * q * q + col(12) * q * q + col(13) * q + col(14);
        curve.append({col(2), p, w, n});
    }
    if (curve.isEmpty())
        return false; // no curves for the unit's size: no candidate, no message
    int taken = -1;
    for (int i = 0; i < curve.size() && curve[i].volts > 0; ++i)
        if (curve[i].pressure >= v->stautile) {
            taken = i;
            break;
        }
    if (taken < 0) {
        const QString message = text(2005632);
        setMessage(message);
        qv::MessageBox(message, CBaseSect::GetTypeName(v, 0), MB_OK);
        return false;
    }
    double volts = curve[taken].volts, watts = curve[taken].watts;
    if (taken > 0) {
        const Row &a = curve[taken - 1], &b = curve[taken];
        if (b.pressure != a.pressure)
            volts = b.volts - (b.pressure - v->stautile) * (b.volts - a.volts) / (b.pressure - a.pressure);
        if (b.volts != a.volts)
            watts = a.watts + (volts - a.volts) * (b.watts - a.watts) / (b.volts - a.volts);
    }
    // The noise of the unit at its flow: the nearest rows at or above and at
    // or below it, each a bounded straight line of the pressure.
    const double x = v->DPINTERNE + v->stautile;
    const auto level = [&](const char *sql, double &flow) {
        QSqlQuery n(QSqlDatabase::database(g_dsMacchine.connectionName(), false));
        flow = 0;
        if (!o || !n.prepare(qv::sqlFor(n, QString::fromLatin1(sql))))
            return 0.0;
        n.addBindValue(o->IDMacchina);
        n.addBindValue(std::round(q));
        if (!n.exec() || !n.next())
            return 0.0;
        const auto at = [&n](int c) {
            const double y = n.value(c - 1).toDouble();
            return std::isfinite(y) ? y : 0.0;
        };
        flow = at(2);
        double l = at(4) * x + at(3);
        if (at(7) > 0 && l > at(7))
            l = at(7);
        if (at(6) > 0 && l < at(6))
            l = at(6);
        return l;
    };
    double qUp = 0, qLow = 0;
    const double up = level("SELECT * FROM DATIACUSTICI WHERE idahu = ? AND PORTATA >= ? ORDER BY PORTATA", qUp);
    const double low = level("SELECT * FROM DATIACUSTICI WHERE idahu = ? AND PORTATA <= ? ORDER BY PORTATA DESC", qLow);
    const double t = qUp > qLow ? (q - qLow) / (qUp - qLow) : 1.0;
    const double noise = low + (up - low) * t;
    // What the unit keeps of its fan: the control voltage of the fan's branch;
    // of the supply fan also its speed on the taken row's curve and its noise.
    if (o) {
        const double unitVolts = std::round(volts * 100.0) / 100.0;
        if (v->ISRIPRESA) {
            o->m_tensioneRipresa = unitVolts;
        } else {
            o->m_tensioneMandata = unitVolts;
            o->m_velocitaVentilatore = std::isfinite(curve[taken].speed) ? curve[taken].speed : 0.0;
            o->m_rumoreVentilatore = noise + 11.0;
        }
    }
    setMessage(text(3000935).trimmed());
    auto r = std::make_unique<RISVENT>();
    r->valoreControllo = std::round(volts * 10.0) / 10.0;
    r->tensioneControllo = std::round(volts * 100.0) / 100.0;
    r->potenzaAsse = std::round(watts / 1000.0 * 1000.0) / 1000.0;
    r->sound2 = noise + 11.0;
    r->sound1 = noise + 5.0;
    r->maxSpeed = 1000;
    // The efficiency as a percentage, as every other candidate gives it.
    r->rendTotale = watts > 0 ? q / 3600.0 * v->PRESSS / watts * 100.0 : 0.0;
    r->velocita = 10;
    r->pStatica = v->PRESSS;
    r->numVent = 1;
    m_candidates.push_back(std::move(r));
    return true;
}

double CVentilView::CalcNoiseData(int dataType, int step, double pressure) const
{
    const COffer *o = m_pVent ? m_pVent->m_pOffer : nullptr;
    if (!o || !std::isfinite(pressure))
        return 0;
    QSqlQuery n(QSqlDatabase::database(g_dsMacchine.connectionName(), false));
    if (!n.prepare(qv::sqlFor(n, QStringLiteral("SELECT VAL FROM [RUMOROSITA] WHERE IDMODELLO = ? AND velocita = ? "
                                                 "AND TIPODATO = ? AND PRESS >= ? ORDER BY PRESS"))))
        return 0;
    n.addBindValue(o->NumeroMacchina);
    n.addBindValue(step);
    n.addBindValue(dataType);
    n.addBindValue(std::round(pressure));
    if (!n.exec() || !n.next())
        return 0;
    const double value = n.value(0).toDouble();
    return std::isfinite(value) ? value : 0.0;
}

bool CVentilView::SelectEbmSteps(bool &handled)
{
    handled = false;
    CVentMandata *v = m_pVent;
    COffer *o = v->m_pOffer;
    // Only a catalogue unit of the series whose fans are EC fans with their
    // own speed steps: its list carries the power of each step. A list with
    // the full-speed pressure alone is the unit's pressure check, not a fan
    // whose voltage and power could be read from it.
    if (!o || o->SERIEMAC != 9)
        return false;
    const QList<COffer::CMyCurve> &list = o->m_coefficientiPressione;
    const bool withPower = std::any_of(list.begin(), list.end(), [](const COffer::CMyCurve &c) { return c.tipoDato == 1; });
    if (!withPower)
        return false;
    handled = true;
    static constexpr double kVolts[17] = {1.0, 2.0, 3.0, 3.5, 4.0, 4.5, 5.0, 5.5, 6.0,
                                          6.5, 7.0, 7.5, 8.0, 8.5, 9.0, 9.5, 10.0};
    v->PRESSS = v->DPINTERNE + v->stautile;
    const double q = v->PORTATA;
    if (!std::isfinite(q) || q <= 0)
        return false;
    const auto sum = [&list, q](int kind, int step, bool limited) {
        double total = 0;
        for (const COffer::CMyCurve &c : list) {
            if (c.tipoDato != kind || c.vel != step)
                continue;
            if (limited && !(c.limiteMax == 0 || c.limiteMax > q))
                continue;
            const double term = c.coeff * std::pow(q, c.grado);
            if (std::isfinite(term))
                total += term;
        }
        return total;
    };
    int step = -1;
    for (int s = 0; s <= 16; ++s)
        if (sum(0, s, true) - v->DPINTERNE >= v->stautile) {
            step = s;
            break;
        }
    if (step < 0)
        return false; // no step reaches the pressure: no candidate, no message
    const double volts = kVolts[step];
    const double watts = sum(1, step, false);
    const double noise1 = CalcNoiseData(1, step, v->DPINTERNE + v->stautile);
    const double noise2 = CalcNoiseData(2, step, v->DPINTERNE + v->stautile);
    // The step's control voltage for the fan's branch; a supply fan also
    // leaves its noise (the outlet's) in the unit.
    if (v->ISRIPRESA) {
        o->m_tensioneRipresa = volts;
    } else {
        o->m_tensioneMandata = volts;
        o->m_rumoreVentilatore = noise1;
    }
    setMessage(text(3000935).trimmed());
    auto r = std::make_unique<RISVENT>();
    r->valoreControllo = std::round(volts * 10.0) / 10.0;
    r->tensioneControllo = volts;
    r->potenzaAsse = std::round(watts) / 1000.0;
    r->sound2 = noise1;
    r->sound1 = noise2;
    r->maxSpeed = 1000;
    // The efficiency as a percentage, as every other candidate gives it; none
    // without a power.
    r->rendTotale = watts > 0 ? q / 3600.0 * v->PRESSS / watts * 100.0 : 0.0;
    r->velocita = 10;
    r->pStatica = v->PRESSS;
    r->numVent = 1;
    m_candidates.push_back(std::move(r));
    return true;
}
