/*
 * Computes pressure, speed, efficiency, power and sound of centrifugal fans from catalogue data.
 * LoadSeries fills one object with a series and sets lawMode, which nearly every calculation then
 * branches on. In law mode one reference curve is scaled to each model by diameter and speed;
 * otherwise each table entry has its own curve. The speed searches rest on CalcPressure and leave
 * their verdict in matchStatus, so that must be read before the next check overwrites it. The
 * classes at the end load a fixed series, and two of them replace the speed search with a plain
 * check against the table.
 */
#include "sections/fans/VentolaCentrifuga.h"

#include "sections/fans/FanCatalogue.h"

#include <QHash>
#include <QSqlRecord>
#include <QVariant>
#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kStandardDensity = 1.204;   // kg/m3, the density of ratio 1

// Horner's scheme from the highest power down; c must hold degree + 1 values, lowest power first.
// For c = {5, 2, 1} and x = 3 the value runs 1, 5, 20, which is 5 + 2·3 + 1·9.
double polynomial(const double *c, int degree, double x)
{
    double value = 0.0;
    for (int i = degree; i >= 0; --i)
        value = value * x + c[i];
    return value;
}

// A null field and a column absent from the record both read as 0, so a misspelt column name
// raises no error here.
double columnValue(const QSqlRecord &r, const QString &name)
{
    const QVariant v = r.value(name);
    return v.isNull() ? 0.0 : v.toDouble();
}

} // namespace

CVentolaCentrifuga::CVentolaCentrifuga() = default;
CVentolaCentrifuga::~CVentolaCentrifuga() = default;

// The base class reports no models even after a successful load; CVentSerieIncorporata gives the
// real count.
int CVentolaCentrifuga::GetNumModelli() const { return 0; }

// The explicit check matters because QList::at only asserts its index, and not in release builds.
const ParametriSerie &CVentolaCentrifuga::Model(int index) const
{
    if (index < 0 || index >= models.size())
        throw std::out_of_range("fan model index");
    return models.at(index);
}

const ParametriSerie1 &CVentolaCentrifuga::Entry(int index) const
{
    if (index < 0 || index >= tableModels.size())
        throw std::out_of_range("fan table entry index");
    return tableModels.at(index);
}

// The first model in the loaded order is the one the reference curve belongs to. Putting another
// model first in the catalogue would rescale the whole series. Throws when no law model is loaded.
double CVentolaCentrifuga::ReferenceDiameter() const { return Model(0).diameter; }

double CVentolaCentrifuga::EntryPressure(const ParametriSerie1 &entry, double flow) const
{
    return polynomial(entry.coeff, 6, flow);
}

QString CVentolaCentrifuga::GetNomeModello(int index) const
{
    return lawMode ? Model(index).name : Entry(index).name;
}

// Unlike Model and Entry, this answers -1 for a bad index instead of throwing.
double CVentolaCentrifuga::GetDiameter(int index) const
{
    if (lawMode) {
        if (index < 0 || index >= models.size())
            return -1.0;
        return models.at(index).diameter;
    }
    if (index < 0 || index >= tableModels.size())
        return -1.0;
    return tableModels.at(index).diameter;
}

// Diameters are compared for exact equality, so pass a value obtained from GetDiameter. A table
// series or an unknown diameter gives -1.
double CVentolaCentrifuga::GetMinSpeed(double diameter) const
{
    if (lawMode)
        for (const ParametriSerie &m : models)
            if (m.diameter == diameter)
                return m.minSpeed;
    return -1.0;
}

double CVentolaCentrifuga::GetMaxSpeed(double diameter) const
{
    if (lawMode)
        for (const ParametriSerie &m : models)
            if (m.diameter == diameter)
                return m.maxSpeed;
    return -1.0;
}

double CVentolaCentrifuga::CalcPressure(double flow, double densityRatio, double diameter, double speed,
                                        int index) const
{
    if (lawMode) {
        // The flow is brought back to the reference fan and the pressure read there is scaled up
        // again. With r = 2 and s = 0.5, a flow of 4000 reads the curve at 4000 / (8 · 0.5) =
        // 1000, and the pressure factor is 0.25 · 4 = 1 times the density ratio.
        const double r = diameter / ReferenceDiameter();
        const double s = speed / refSpeed;
        const double x = flow / (r * r * r * s);
        return densityRatio * s * s * r * r * polynomial(pressureCoeff, 9, x);
    }
    // Table entries use neither densityRatio nor diameter, which is why FindDutySpeed can pass
    // zeros for both. Without a table reference speed the pressure does not vary with speed.
    double p = EntryPressure(Entry(index), flow);
    if (tableRefSpeed > 0.0) {
        const double ratio = speed / tableRefSpeed;
        p *= ratio * ratio;
    }
    return p;
}

// Finds the speed at which a model's curve passes through the duty point. Negative results are
// reasons: -1 unusable input or a table series, -2 outside the usable curve, -3 no point close
// enough, -4 below the model's lowest speed, -5 above its highest speed with tolerance. The tests
// are written as !(x > 0) so that NaN, which fails every comparison, is refused too.
double CVentolaCentrifuga::FindSpeedByFanLaws(double diameter, double flow, double pressure, double densityRatio,
                                              int index)
{
    // A duty point, density or model that is not a positive finite number is
    // outside every entry.
    if (!lawMode || !(flow > 0) || !(pressure > 0) || !(densityRatio > 0) || !(diameter > 0) ||
        !std::isfinite(flow) || !std::isfinite(pressure) || !std::isfinite(densityRatio) || !std::isfinite(diameter))
        return -1.0;
    matchStatus = 1;
    const double nref = refSpeed;
    const double r = diameter / ReferenceDiameter();
    const double r3 = r * r * r;
    const double k = speedTolerance;
    const double qLo = r3 * minFlow0;
    const double qHi = r3 * maxFlow0 * k;
    // The accepted flow error, never below 1: a flow of 13800 allows 10, 40000 allows 20, and 500
    // allows 1.
    double tol = std::max(flow / 2000.0, 1.0);
    if (flow < 20000.0)
        tol = std::max(flow / 1380.0, 1.0);

    double x = 0.0;
    double n = 0.0;
    double qn = 0.0;
    if (tol < 100000.0) {
        double lo = qLo;
        double width = qHi - qLo;
        double prev = qLo;
        // Each pass narrows the bracket thirtyfold: a few passes reach the
        // 0.2 m3/h step that ends the search; the cap is a guard.
        for (int pass = 0;; ++pass) {
            if (pass == 100)
                return -3.0;
            bool valid = false;
            for (int i = 0; i < 30; ++i) {
                // The 30 points start at lo and stop one step short of the bracket's upper end.
                x = lo + i * width / 30.0;
                const double px = CalcPressure(x, densityRatio, diameter, nref, index);
                valid = px > 0.0;
                if (valid) {
                    // Pressure grows with the square of speed and flow in proportion to it. If the
                    // curve gives 400 at x = 2000 and 900 is wanted, n is 1.5 times nref and the
                    // point moves to a flow of 3000. The search looks for the x whose moved flow
                    // qn equals the wanted flow.
                    n = nref * std::sqrt(pressure / px);
                    qn = x * n / nref;
                    if (qn > flow)
                        break;
                }
                prev = x;
            }
            if (!valid) {
                // The pass ended on a point of the curve below zero: no speed,
                // the duty point lies beyond the usable curve.
                lastFlow = qn;
                return -2.0;
            }
            const double err = std::fabs(flow - qn);
            // When no point overshoots the flow, or the very first one already does, prev equals x
            // and the bracket has no width left. The search then ends here unless the error is
            // within tolerance.
            if (std::fabs(prev - x) < 0.2 && err > tol)
                return -3.0;
            if (err > tol) {
                // The wanted flow lies between the last point that fell short and the first that
                // overshot, so these two become the next bracket.
                lo = prev;
                width = x - prev;
                continue;
            }
            break;
        }
    }
    lastFlow = qn;
    if (x < qLo || x > qHi)
        return -2.0;
    const ParametriSerie &model = Model(index);
    // The tolerance is a factor on the top speed. With maxSpeed 2000 and k 1.05, a result of 2050
    // is returned with matchStatus 2, while 2150 gives -5.
    if (n < model.minSpeed)
        return -4.0;
    if (n > model.maxSpeed * k)
        return -5.0;
    if (n > model.maxSpeed)
        matchStatus = 2;
    return n;
}

// Tests a given speed instead of searching for one. The diameter scales the curve while index
// supplies the speed limits, so both must describe the same model.
bool CVentolaCentrifuga::CheckDutyPoint(double diameter, double flow, double pressure, double densityRatio,
                                        int index, double speed, double tolerancePercent)
{
    if (!lawMode)
        return false;
    matchStatus = 1;
    const double r = diameter / ReferenceDiameter();
    const double r3 = r * r * r;
    const double s = speed / refSpeed;
    const double k = speedTolerance;
    if (flow < r3 * minFlow0 * s || flow > r3 * maxFlow0 * s * k)
        return false;
    const ParametriSerie &model = Model(index);
    if (speed < model.minSpeed || speed > model.maxSpeed * k)
        return false;
    if (speed > model.maxSpeed)
        matchStatus = 2;
    const double pc = CalcPressure(flow, densityRatio, diameter, speed, index);
    const double t = pc * tolerancePercent / 100.0;
    // Both bounds are exclusive: a computed 500 with 5 percent accepts pressures between 475 and
    // 525. A tolerance of 0 accepts nothing, not even an exact match, and a negative pc gives an
    // empty band.
    return pc - t < pressure && pressure < pc + t;
}

// For table series only. A nonzero speed is checked and returned if it fits; zero starts a search.
// A failure gives -1 in both cases.
double CVentolaCentrifuga::FindDutySpeed(double flow, double pressure, int index, double tolerancePercent,
                                         double speed)
{
    if (lawMode)
        return -1.0;
    const ParametriSerie1 &entry = Entry(index);
    const double nT = tableRefSpeed;
    if (speed != 0.0) {
        double q = flow;
        double p = pressure;
        if (nT > 0.0) {
            // The duty point is moved to the table's speed instead of moving the curve. With nT
            // 1400 and speed 700, flow 1000 and pressure 100 become 2000 and 400.
            q = flow * nT / speed;
            p = pressure * (nT / speed) * (nT / speed);
        }
        if (q < entry.minFlow || q > entry.maxFlow)
            return -1.0;
        const double pc = EntryPressure(entry, q);
        const double t = pc * tolerancePercent / 100.0;
        if (pc - t < p && p < pc + t) {
            // Here 2 marks an exact pressure match, whereas in the fan law methods it means a
            // speed above the maximum. The search below leaves matchStatus as it was.
            matchStatus = p == pc ? 2 : 1;
            return speed;
        }
        return -1.0;
    }
    // Search of the speed between the two bounds, narrowing ninefold.
    double lo = refSpeed;
    double hi = nT;
    // Speeds are cut to whole numbers, so the bracket can stop shrinking: from 1399 and 1400, with
    // 1400 the first to reach the pressure, lo is cut back to 1399 each time. The cap then ends
    // the search with -1.
    for (int round = 0; round < 200; ++round) {
        int i = 0;
        double n = 0.0;
        double g = 0.0;
        // Takes the first of ten evenly spaced speeds that reaches the pressure, which relies on
        // pressure rising with speed.
        for (i = 0; i <= 9; ++i) {
            n = std::trunc(lo + i * (hi - lo) / 9.0);
            g = CalcPressure(flow, 0.0, 0.0, n, index);
            if (g >= pressure)
                break;
        }
        if (i > 9)
            i = 9;
        // Steps back to the point before the one that reached the pressure, and must run before hi
        // changes. From 500 to 1400 with 900 reached first, i is 4, lo becomes 800 and hi then
        // 900. If the lowest point already reaches it, i is 0 and lo falls below its old value,
        // which the next test catches in the first round.
        lo = std::trunc(lo + (i - 1) * (hi - lo) / 9.0);
        const double d = std::fabs(g - pressure);
        if (d > 1.0 && (std::fabs(lo - nT) < 0.1 || lo < refSpeed))
            return -1.0;
        if (d <= 1.0) {
            // A pressure match is not enough: the flow referred to the table's speed must also lie
            // within the entry's measured range.
            const double qs = nT > 0.0 && n != 0.0 ? flow * nT / n : flow;
            if (qs < entry.minFlow || qs > entry.maxFlow)
                return -1.0;
            return n;
        }
        hi = n;
    }
    return -1.0;
}

// Takes flow in m3/h and the diameter in mm. A diameter of 1000 has an area of 0.785 m2, so 28274
// m3/h gives about 10 m/s. The -1 that GetDiameter returns for a bad index becomes an exception
// here.
double CVentolaCentrifuga::OutletVelocity(double flow, int index) const
{
    const double dm = GetDiameter(index);
    if (dm <= 0.0)
        throw std::out_of_range("fan model index");
    const double area = kPi / 4.0 * (dm / 1000.0) * (dm / 1000.0);
    return flow / 3600.0 / area;
}

double CVentolaCentrifuga::CalcPressioneDinamica(double flow, double densityRatio, int index) const
{
    // pd = rho v^2 / 2 at the air's density, 1.204 kg/m3 x the density ratio.
    const double v = OutletVelocity(flow, index);
    // At 10 m/s and ratio 1 this gives 0.5 · 1.204 · 100 = 60.2 Pa.
    return 0.5 * kStandardDensity * densityRatio * v * v;
}

QString CVentolaCentrifuga::GetAlimentazioneModello(int) const { return QString(); }

// A law series leaves the outputs untouched, so the caller must set them beforehand. Any of the
// three pointers may be null if that value is not wanted.
void CVentolaCentrifuga::GetDatiModello(short index, double *ratedPower, double *ratedCurrent,
                                        short *voltageStep) const
{
    if (lawMode)
        return;
    const ParametriSerie1 &entry = Entry(index);
    if (ratedPower)
        *ratedPower = entry.ratedPower;
    if (ratedCurrent)
        *ratedCurrent = entry.ratedCurrent;
    if (voltageStep)
        *voltageStep = entry.voltageStep;
}

double CVentolaCentrifuga::GetValoreModello(short index) const
{
    return lawMode ? 0.0 : Entry(index).soundLevel;
}

double CVentolaCentrifuga::CalcEfficiency(double flow, double speed, double diameter, int index) const
{
    if (lawMode) {
        const double r = diameter / ReferenceDiameter();
        const double s = speed / refSpeed;
        return polynomial(efficiencyCoeff, 9, flow / (r * r * r * s));
    }
    const ParametriSerie1 &entry = Entry(index);
    // A single-point entry would otherwise divide by zero below.
    if (entry.maxFlow == entry.minFlow)
        return entry.effAtMaxFlow;
    // A straight line between the two ends of the flow range, not clamped outside it. With 50 at
    // 1000 and 70 at 3000, a flow of 2000 gives 70 - 20 · 1000 / 2000 = 60.
    return entry.effAtMaxFlow
           - (entry.effAtMaxFlow - entry.effAtMinFlow) * (entry.maxFlow - flow) / (entry.maxFlow - entry.minFlow);
}

double CVentolaCentrifuga::CalcAbsorbedPower(double speed, double densityRatio, double flow, double totalPressure,
                                             double efficiencyPercent, int index) const
{
    // The total pressure is already at the air's density: P = Q pt / (eta K).
    if (lawMode)
        return flow * totalPressure / ((efficiencyPercent / 100.0) * powerConstant);
    // Table power follows the cube of the speed ratio, so half speed takes one eighth of
    // powerAtRef. The flow, pressure, density and efficiency arguments play no part here.
    const double ratio = tableRefSpeed > 0.0 ? speed / tableRefSpeed : 1.0;
    return ratio * ratio * ratio * Entry(index).powerAtRef;
}

double CVentolaCentrifuga::CalcSoundPower(double diameter, double speed) const
{
    if (!lawMode)
        return 0.0;
    // Doubling the diameter adds 70 · log10(2), about 21 dB, and doubling the speed about 15 dB.
    // Both ratios must be positive.
    return soundPower0 + 70.0 * std::log10(diameter / ReferenceDiameter()) + 50.0 * std::log10(speed / refSpeed);
}

// The inverse view of the power formula, in percent: 3600 m3/h at 500 Pa is 500 W of air power,
// which is 50 percent of 1 kW. The power must not be zero.
double CVentolaCentrifuga::EfficiencyFromPower(double flow, double pressure, double powerKw)
{
    return flow * pressure / 3600.0 / (powerKw * 1000.0) * 100.0;
}

double CVentolaCentrifuga::PressureAtMinFlowPercent(double densityRatio, double diameter, double speed, int index,
                                                    double reference) const
{
    if (!lawMode)
        return 100.0;
    const double r = diameter / ReferenceDiameter();
    const double s = speed / refSpeed;
    // The flow passed in is the scaled minimum, so CalcPressure reads the reference curve exactly
    // at minFlow0. The result is a percentage of reference, which must not be zero.
    return CalcPressure(r * r * r * minFlow0 * s, densityRatio, diameter, speed, index) / reference * 100.0;
}

// The largest flow at this speed as a percentage of the given flow: a limit of 5000 against 4000
// gives 125. Above 100 there is room left; the flow must not be zero.
double CVentolaCentrifuga::MaxFlowPercent(double flow, double diameter, double speed, int index) const
{
    if (lawMode) {
        const double r = diameter / ReferenceDiameter();
        return r * r * r * maxFlow0 * (speed / refSpeed) / flow * 100.0;
    }
    return (speed / tableRefSpeed) * Entry(index).maxFlow / flow * 100.0;
}

// Returns false if a query fails or the key has no header row. The model lists are emptied first,
// so after a failure no model of the previous series remains, although its other fields do.
bool CVentolaCentrifuga::LoadSeries(const QString &seriesKey)
{
    models.clear();
    tableModels.clear();
    // The series tables, read once and kept while the machines database
    // stays the same.
    bool ok = false;
    const QList<QSqlRecord> heads = qv::FanCatalogueRows(QStringLiteral("SELECT * FROM [SERIE VENTILATORI]"), &ok);
    bool rowsOk = false;
    const QList<QSqlRecord> rows =
        qv::FanCatalogueRows(QStringLiteral("SELECT * FROM [MODELLI VENTILATORI] ORDER BY SERIE, ORDINE"), &rowsOk);
    // A series read before from the same kept rows is taken as it was read.
    struct Read {
        QList<QSqlRecord> heads, rows;
        CVentolaCentrifuga series;
    };
    static QHash<QString, Read> read;
    const auto was = read.constFind(seriesKey);
    // Comparing data pointers tells whether the rows are still the same shared lists, without
    // comparing their contents. The kept copies hold those buffers alive, so a new list cannot
    // turn up at the same address.
    if (ok && rowsOk && was != read.constEnd() && was->heads.constData() == heads.constData() &&
        was->rows.constData() == rows.constData() && !heads.isEmpty()) {
        // Assigns just the base part of the object; members declared in a derived class keep their
        // values.
        static_cast<CVentolaCentrifuga &>(*this) = was->series;
        return true;
    }
    const auto head = std::find_if(heads.begin(), heads.end(),
                                   [&](const QSqlRecord &r) { return r.value(QStringLiteral("SERIE")).toString() == seriesKey; });
    if (!ok || !rowsOk || head == heads.end())
        return false;
    lawMode = head->value(QStringLiteral("LEGGI")).toInt() != 0;
    for (int i = 0; i < 10; ++i) {
        pressureCoeff[i] = columnValue(*head, QStringLiteral("A%1").arg(i));
        efficiencyCoeff[i] = columnValue(*head, QStringLiteral("E%1").arg(i));
    }
    maxFlow0 = columnValue(*head, QStringLiteral("MAXFLOW0"));
    minFlow0 = columnValue(*head, QStringLiteral("MINFLOW0"));
    soundPower0 = columnValue(*head, QStringLiteral("SOUNDPOWER0"));
    powerConstant = columnValue(*head, QStringLiteral("POWERCONSTANT"));
    refSpeed = columnValue(*head, QStringLiteral("REFSPEED"));
    tableRefSpeed = columnValue(*head, QStringLiteral("TABLEREFSPEED"));
    speedTolerance = columnValue(*head, QStringLiteral("SPEEDTOLERANCE"));
    minDiameter = head->value(QStringLiteral("MINDIAM")).toInt();
    maxDiameter = head->value(QStringLiteral("MAXDIAM")).toInt();
    matchStatus = 1;

    // Rows keep the order of ORDINE, so a model's index is its place in that order. Only one of
    // the two lists is filled, depending on lawMode.
    for (const QSqlRecord &row : rows) {
        if (row.value(QStringLiteral("SERIE")).toString() != seriesKey)
            continue;
        if (lawMode) {
            ParametriSerie m;
            m.name = row.value(QStringLiteral("NOME")).toString();
            m.diameter = columnValue(row, QStringLiteral("DIAMETRO"));
            m.minSpeed = columnValue(row, QStringLiteral("MINSPEED"));
            m.maxSpeed = columnValue(row, QStringLiteral("MAXSPEED"));
            models.append(m);
            continue;
        }
        ParametriSerie1 e;
        e.name = row.value(QStringLiteral("NOME")).toString();
        for (int i = 0; i < 10; ++i)
            e.coeff[i] = columnValue(row, QStringLiteral("C%1").arg(i));
        e.minFlow = columnValue(row, QStringLiteral("MINFLOW"));
        e.maxFlow = columnValue(row, QStringLiteral("MAXFLOW"));
        e.effAtMinFlow = columnValue(row, QStringLiteral("EFFMIN"));
        e.effAtMaxFlow = columnValue(row, QStringLiteral("EFFMAX"));
        e.powerAtRef = columnValue(row, QStringLiteral("POWERREF"));
        e.diameter = columnValue(row, QStringLiteral("DIAMETRO"));
        e.ratedSpeed = columnValue(row, QStringLiteral("RATEDSPEED"));
        e.poles = columnValue(row, QStringLiteral("POLES"));
        e.dynCoeff = columnValue(row, QStringLiteral("DYNCOEFF"));
        e.dynExp = columnValue(row, QStringLiteral("DYNEXP"));
        e.supply = row.value(QStringLiteral("SUPPLY")).toString();
        e.voltageStep = short(row.value(QStringLiteral("VSTEP")).toInt());
        e.ratedPower = columnValue(row, QStringLiteral("RATEDPOWER"));
        e.ratedCurrent = columnValue(row, QStringLiteral("RATEDCURRENT"));
        e.soundLevel = columnValue(row, QStringLiteral("SOUNDLEVEL"));
        e.protection = row.value(QStringLiteral("PROTECTION")).toString();
        tableModels.append(e);
    }
    // Stored last, once the object is complete, and replaces an older reading of the same key.
    read.insert(seriesKey, {heads, rows, static_cast<const CVentolaCentrifuga &>(*this)});
    return true;
}

// ---- the built-in series ------------------------------------------------

CVentSerieIncorporata::CVentSerieIncorporata(const QString &seriesKey) { LoadSeries(seriesKey); }

int CVentSerieIncorporata::GetNumModelli() const { return int(lawMode ? models.size() : tableModels.size()); }

QString CVentSerieIncorporata::GetProtectionClass(int index) const
{
    return lawMode ? QString() : Entry(index).protection;
}

// Checks the duty point against the entry's curve as it stands: speed does not enter the
// calculation and is handed back on a match.
double CVentSerieIncorporata::CheckTableDuty(double flow, double pressure, int index, double tolerancePercent,
                                             double speed)
{
    if (!variantFilterOn)
        return -1.0;
    const ParametriSerie1 &entry = Entry(index);
    if (!excludedModel.isEmpty() && entry.name.contains(excludedModel))
        return -1.0;
    if (flow < entry.minFlow || flow > entry.maxFlow)
        return -1.0;
    const double pc = EntryPressure(entry, flow);
    // If the entry at voltage step 5 cannot reach the pressure, its whole model is ruled out:
    // "AB12 - 5" stores "AB12", and later entries containing that text are skipped. This helps
    // only if step 5 is checked before the model's other entries. The exclusion outlasts this call
    // and is not cleared here.
    if (entry.voltageStep == 5 && pressure > pc) {
        const int dash = entry.name.indexOf(QStringLiteral(" - "));
        excludedModel = dash >= 0 ? entry.name.left(dash) : entry.name;
        return -1.0;
    }
    const double t = pc * tolerancePercent / 100.0;
    if (pc - t < pressure && pressure < pc + t) {
        matchStatus = pressure == pc ? 2 : 1;
        return speed;
    }
    return -1.0;
}

CVentFerrari::CVentFerrari() : CVentSerieIncorporata(QStringLiteral("FERRARI")) {}

CVentZiehlRE::CVentZiehlRE() : CVentSerieIncorporata(QStringLiteral("ZIEHLRE")) {}

// Replaces the base search, so a speed of 0 starts no search here and a match simply returns 0.
double CVentZiehlRE::FindDutySpeed(double flow, double pressure, int index, double tolerancePercent, double speed)
{
    return CheckTableDuty(flow, pressure, index, tolerancePercent, speed);
}

// Uses the entry's own coefficient instead of the outlet area, and ignores the density ratio. A
// dynCoeff of 4 with dynExp -6 gives 4 at a flow of 1000.
double CVentZiehlRE::CalcPressioneDinamica(double flow, double, int index) const
{
    const ParametriSerie1 &entry = Entry(index);
    return entry.dynCoeff * std::pow(10.0, entry.dynExp) * flow * flow;
}

QString CVentZiehlRE::GetAlimentazioneModello(int index) const { return Entry(index).supply; }

CVentZiehlRHV::CVentZiehlRHV() : CVentSerieIncorporata(QStringLiteral("ZIEHLRHV")) {}

double CVentZiehlRHV::FindDutySpeed(double flow, double pressure, int index, double tolerancePercent, double speed)
{
    return CheckTableDuty(flow, pressure, index, tolerancePercent, speed);
}

// The same formula as in CVentZiehlRE, so a change to one probably belongs in both.
double CVentZiehlRHV::CalcPressioneDinamica(double flow, double, int index) const
{
    const ParametriSerie1 &entry = Entry(index);
    return entry.dynCoeff * std::pow(10.0, entry.dynExp) * flow * flow;
}

QString CVentZiehlRHV::GetAlimentazioneModello(int index) const { return Entry(index).supply; }
