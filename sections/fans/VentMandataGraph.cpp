// The performance graph of the chosen fan: the curves of its maker with the
// duty point, for the fan graph window and the technical data sheet.

#include "sections/fans/FanGraphControl.h"
#include "platform/PrivateFolder.h"
#include "sections/fans/VentMandata.h"
#include "sections/fans/VentolaCentrifuga.h"

#include "makers/fan/FanLibraries.h"
#include "offer/Offer.h"
#include "core/Options.h"
#include "platform/Paths.h"
#include "sections/fans/FanMakerLibraries.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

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

// One curve record of the COMEFRI library: label, c0..c5, x minimum, x maximum.
struct CurveRecord {
    double v[9] = {};
    double label() const { return v[0]; }
    double xMin() const { return v[7]; }
    double xMax() const { return v[8]; }
    double operator()(double x) const
    {
        double y = 0, p = 1;
        for (int k = 0; k < 6; ++k, p *= x)
            y += v[1 + k] * p;
        return y;
    }
    // The value within the record's range, else 0.
    double within(double x) const { return x >= xMin() && x <= xMax() ? (*this)(x) : 0.0; }
};

// The fan record the COMEFRI library reads its curves from, out of the chosen fan.
QByteArray comefriFanRecord(const RISVENT &r)
{
    QByteArray bytes(QVFAN_COMEFRI_RECORD, '\0');
    char *rec = bytes.data();
    const QByteArray code = r.codice.toLatin1().left(31);
    std::memcpy(rec, code.constData(), size_t(code.size()));
    const QByteArray variant = r.variante.toLatin1().left(4);
    std::memcpy(rec + 84, variant.constData(), size_t(variant.size()));
    const qint32 speed = r.speed, maxSpeed = r.maxSpeed;
    std::memcpy(rec + 96, &maxSpeed, sizeof maxSpeed);
    std::memcpy(rec + 100, &speed, sizeof speed);
    const auto putDouble = [rec](int at, double value) { std::memcpy(rec + at, &value, sizeof value); };
    putDouble(136, r.rendTotale);
    putDouble(188, r.potenzaAsse);
    putDouble(228, r.pTotale);
    const float largest = float(r.potenzaMaxMotore);
    std::memcpy(rec + 184, &largest, sizeof largest);
    return bytes;
}

// The COMEFRI library's curve families, drawn where they lie between the
// lowest and the highest speed curve; false when a library call failed (the
// graph then ends without its duty point).
bool drawComefriFamilies(CGXFanGraphControl &chart, const RISVENT &fan)
{
    qv::FanMakerLibrary *lib = qv::FanMakerLibrary::Get(QStringLiteral("aeobb32"));
    auto pressure = lib ? reinterpret_cast<QvComefriGraphFn>(lib->Entry(QVFAN_COMEFRI_GRAPH_PRESSURE)) : nullptr;
    auto efficiency = lib ? reinterpret_cast<QvComefriGraphFn>(lib->Entry(QVFAN_COMEFRI_GRAPH_EFFICIENCY)) : nullptr;
    auto power = lib ? reinterpret_cast<QvComefriGraphFn>(lib->Entry(QVFAN_COMEFRI_GRAPH_POWER)) : nullptr;
    auto sound = lib ? reinterpret_cast<QvComefriSoundGraphFn>(lib->Entry(QVFAN_COMEFRI_GRAPH_SOUND)) : nullptr;
    if (!pressure || !efficiency || !power || !sound)
        return false;
    const QByteArray record = comefriFanRecord(fan);
    const auto *rec = reinterpret_cast<const unsigned char *>(record.constData());
    std::vector<double> block(QVFAN_COMEFRI_GRAPH_BLOCK, 0.0);
    int a = 0, b = 0;
    const auto recordAt = [&block](int k) {
        CurveRecord r;
        std::memcpy(r.v, block.data() + 1 + 9 * k, sizeof r.v);
        for (double &x : r.v)
            if (!std::isfinite(x))
                x = 0;
        return r;
    };
    const auto failed = [&block](int result) { return result < 0 || block[0] != 0.0; };

    // Speed (total pressure) curves: drawn only when all ten samples reach 100 Pa.
    if (failed(pressure(rec, &a, &b, block.data())))
        return false;
    double pEnd = 0;
    int bottom = -1;
    for (int k = 0; k < 15; ++k) {
        const CurveRecord r = recordAt(k);
        linea c;
        c.value1 = r.label();
        c.value2 = r.xMin();
        c.value3 = r.xMax();
        c.color = QColor(0, 0, 0);
        c.width = 0;
        c.number = 1;
        for (int j = 0; j < 10; ++j) {
            const double x = r.xMin() + j * (r.xMax() - r.xMin()) / 10.0;
            const double y = r(x);
            if (y >= 100) {
                c.points.append(CDPoint{x, y});
                pEnd = y;
            }
        }
        if (c.points.size() != 10)
            continue;
        chart.AddCurve(c);
        // The lowest drawn curve bounds the others from below.
        const double before = bottom < 0 ? 0.0 : bottom == 0 ? block[0] : recordAt(bottom - 1).xMax();
        if (before == 0.0)
            bottom = k;
    }
    const CurveRecord top = recordAt(14);
    const CurveRecord low = bottom >= 0 ? recordAt(bottom) : CurveRecord{};
    const double xEnd = top.xMax();
    // A point is drawn at 100 Pa and more, within the last speed curve's
    // pressure at the tenth sample, and over the lowest speed curve's range.
    const auto keeps = [&](double x, double p, int j) {
        return p >= 100 && !(j == 9 && p > pEnd) && (low.within(x) != 0.0 || x >= low.xMax());
    };
    constexpr int kSteps = 100000; // bounds every walk along a curve

    // Lines of equal efficiency, from where they leave the lowest speed curve.
    if (failed(efficiency(rec, &a, &b, block.data())))
        return false;
    CurveRecord eff;
    for (int k = 0; k < 9; ++k) {
        const CurveRecord r = recordAt(k);
        linea c;
        c.value1 = r.label();
        c.value2 = r.xMin();
        c.value3 = r.xMax();
        c.color = QColor(0, 255, 0);
        c.width = 2;
        c.number = 1;
        bool moved = false;
        for (int j = 0; j < 30; ++j) {
            double x = r.xMin() + j * (r.xMax() - r.xMin()) / 30.0;
            if (moved && x < c.value2)
                continue;
            double p = r(x);
            if (low.within(x) > p) {
                for (int s = 0; s < kSteps && low.within(x) > p; ++s) {
                    x += 100;
                    p = r(x);
                }
                moved = true;
                c.value2 = x;
            } else if (c.points.isEmpty() && p > 100) {
                c.value2 = x;
            }
            if (keeps(x, p, j)) {
                c.points.append(CDPoint{x, p});
                eff = r;
            }
        }
        chart.AddCurve(c);
    }

    // Lines of equal shaft power up to the fan's largest motor, below the top
    // speed curve and up to where they meet the last efficiency line.
    if (failed(power(rec, &a, &b, block.data())))
        return false;
    const double largest = double(float(fan.potenzaMaxMotore));
    for (int k = 0; k < 26; ++k) {
        const CurveRecord r = recordAt(k);
        if (r.label() > largest)
            break;
        linea c;
        c.value1 = r.label();
        c.value2 = r.xMin();
        c.value3 = r.xMax();
        c.color = QColor(255, 0, 0);
        c.width = 3;
        c.number = 0;
        for (int j = 0; j < 40 && c.value3 == r.xMax(); ++j) {
            double x = r.xMin() + j * (r.xMax() - r.xMin()) / 40.0;
            if (x > xEnd)
                continue;
            double p = r(x);
            if (p > top(x))
                continue;
            if (eff.within(x) > p) {
                for (int s = 0; s < kSteps && eff.within(x) > p; ++s) {
                    x -= 100;
                    p = r(x);
                }
                c.value3 = x;
            }
            if (low.within(x) <= p) {
                if (c.points.isEmpty() && p > 100)
                    c.value2 = x;
                if (keeps(x, p, j))
                    c.points.append(CDPoint{x, p});
            }
        }
        if (c.points.size() >= 2)
            chart.AddCurve(c);
    }

    // Sound lines; a line that rises above the top speed curve is cut in pieces.
    int afe = fan.variante.trimmed() == QStringLiteral("AFE") ? 1 : 0, zero1 = 0, zero2 = 0;
    if (failed(sound(rec, &afe, &zero1, &zero2, &a, &b, block.data())))
        return false;
    for (int k = 0; k < 32; ++k) {
        const CurveRecord r = recordAt(k);
        linea c;
        c.value1 = r.label();
        c.value2 = r.xMin();
        c.value3 = r.xMax();
        c.color = QColor(0, 0, 128);
        c.width = 4;
        c.label = QStringLiteral("[dB]");
        c.number = 1;
        bool split = false;
        for (int j = 0; j < 20; ++j) {
            const double x = r.xMin() + j * (r.xMax() - r.xMin()) / 20.0;
            if (x > xEnd)
                continue;
            const double p = r(x);
            const double t = top.within(x);
            if (p <= t || (t <= 0 && (p != 0 || x > top.xMin()))) {
                if (split || (j > 0 && c.points.isEmpty() && low.within(x) <= p)) {
                    c.value2 = x;
                    split = false;
                }
                if (low.within(x) <= p) {
                    if (c.points.isEmpty() && p > 100)
                        c.value2 = x;
                    if (keeps(x, p, j))
                        c.points.append(CDPoint{x, p});
                }
            } else if (!split && !c.points.isEmpty()) {
                split = true;
                c.value3 = c.points.last().x;
                if (c.points.size() >= 2) {
                    linea piece = c;
                    piece.flag2 = false;
                    chart.AddCurve(piece);
                }
                c.flag2 = true;
                c.points.clear();
            }
        }
        if (c.points.size() >= 2)
            chart.AddCurve(c);
    }
    return true;
}

// The PUNKER library's curve of the chosen fan: its total pressure at the
// working speed. The library keeps its last search; the curve is drawn only
// when the fan at the chosen index is still the chosen fan.
void drawPunkerCurve(CGXFanGraphControl &chart, const RISVENT &fan)
{
    qv::FanMakerLibrary *lib = qv::FanMakerLibrary::Get(QStringLiteral("punker"));
    auto curve = lib ? reinterpret_cast<QvPunkerCurveFn>(lib->Entry(QVFAN_PUNKER_CURVE)) : nullptr;
    auto data = lib ? reinterpret_cast<QvPunkerFanDataFn>(lib->Entry(QVFAN_PUNKER_FAN_DATA)) : nullptr;
    if (!curve || !data || !std::isfinite(fan.valoreControllo))
        return;
    const int index = int(float(fan.valoreControllo));
    unsigned short name[QVFAN_PUNKER_TEXT] = {}, scratch[QVFAN_PUNKER_TEXT] = {};
    double d[12] = {};
    int unused = 0;
    if (data(index, name, scratch, scratch, scratch, scratch, scratch, scratch, scratch, scratch, &d[0], &d[1], &d[2],
             &d[3], &d[4], &d[5], &d[6], &d[7], &d[8], &d[9], &d[10], &d[11], &unused)
        != 0)
        return;
    name[QVFAN_PUNKER_TEXT - 1] = 0;
    if (QString::fromUtf16(reinterpret_cast<const char16_t *>(name)).trimmed() != fan.codice.trimmed())
        return;
    std::vector<double> x(QVFAN_PUNKER_CURVE_POINTS, 0.0), y(QVFAN_PUNKER_CURVE_POINTS, 0.0);
    int n = 0;
    curve(index, 2, &n, x.data(), y.data());
    n = std::clamp(n, 0, QVFAN_PUNKER_CURVE_POINTS);
    linea c;
    double lo = 999999, hi = 0;
    for (int i = 0; i < n; ++i) {
        if (!std::isfinite(x[i]) || !std::isfinite(y[i]))
            continue;
        c.points.append(CDPoint{x[i], y[i]});
        lo = std::min(lo, x[i]);
        hi = std::max(hi, x[i]);
    }
    if (c.points.isEmpty())
        return;
    // The curve is the fan's at its working speed: it is labelled with that
    // speed (the title of the speed curves is "[RPM]"), not with the
    // pressure of its first point.
    c.value1 = fan.speed;
    c.value2 = lo > 0 ? lo : 1;
    c.value3 = hi;
    c.color = QColor(0, 128, 0);
    c.width = 1;
    c.number = 1;
    chart.AddCurve(c);
}

// The value of a polynomial record c0..c6 at x.
double polynomial(const double *c, int degree, double x)
{
    double y = 0, p = 1;
    for (int k = 0; k <= degree; ++k, p *= x)
        y += c[k] * p;
    return y;
}

// GEBHARDT's curves from its selection service, which holds those of the fan
// asked for last with polynomials: lines of equal speed, static efficiency,
// shaft power and sound in the static pressure, and the two limit lines.
void drawGebhardtCurves(CGXFanGraphControl &chart)
{
    qv::FanMakerLibrary *lib = qv::FanMakerLibrary::Get(QStringLiteral("proselecta2_ws"));
    if (!lib)
        return;
    const char *const names[4] = {QVFAN_GEBHARDT_GRAPH_RPM, QVFAN_GEBHARDT_GRAPH_ETA, QVFAN_GEBHARDT_GRAPH_POWER,
                                  QVFAN_GEBHARDT_GRAPH_SOUND};
    const QColor colours[4] = {QColor(0, 128, 0), QColor(0, 255, 0), QColor(0, 0, 128), QColor(255, 0, 0)};
    // A record: label, c0..c6, x minimum, x maximum; the range held within
    // 0 .. 1e10; empty when both ends are then 0.
    const auto record = [](const float *values, double r[10]) {
        for (int i = 0; i < 10; ++i)
            r[i] = std::isfinite(values[i]) ? double(values[i]) : 0.0;
        r[8] = std::max(r[8], 0.0);
        r[9] = std::min(r[9], 1e10);
        return !(r[8] == 0 && r[9] == 0);
    };
    double speedLabels[QVFAN_GEBHARDT_GRAPH_RECORDS] = {};
    for (int f = 0; f < 4; ++f) {
        auto fn = reinterpret_cast<QvGebhardtGraphFn>(lib->Entry(names[f]));
        if (!fn)
            continue;
        std::vector<float> buffer(QVFAN_GEBHARDT_GRAPH_VALUES, 0.0f);
        fn(buffer.data(), 1);
        for (int k = 0; k < QVFAN_GEBHARDT_GRAPH_RECORDS; ++k) {
            double r[10];
            const bool used = record(buffer.data() + 10 * k, r);
            if (f == 0)
                speedLabels[k] = r[0];
            if (!used)
                continue;
            linea c;
            bool inRange = true;
            for (int j = 0; j < 10; ++j) {
                const double x = r[8] + j * (r[9] - r[8]) / 9.0;
                const double y = polynomial(r + 1, 6, x);
                if (!(y >= 0 && y <= 3500))
                    inRange = false;
                c.points.append(CDPoint{x, y});
            }
            if (!inRange)
                continue;
            c.value1 = r[0];
            c.value2 = r[8];
            c.value3 = r[9];
            c.color = colours[f];
            c.width = f + 1;
            c.number = f == 0 || f == 3 ? 1 : 0;
            chart.AddCurve(c);
        }
    }
    auto limits = reinterpret_cast<QvGebhardtGraphFn>(lib->Entry(QVFAN_GEBHARDT_GRAPH_LIMITS));
    if (!limits)
        return;
    std::vector<float> buffer(QVFAN_GEBHARDT_LIMIT_VALUES, 0.0f);
    limits(buffer.data(), 1);
    for (int k = 0; k < 2; ++k) {
        double r[10];
        if (!record(buffer.data() + 10 * k, r))
            continue;
        linea c;
        for (int j = 0; j < 10; ++j) {
            const double x = r[8] + j * (r[9] - r[8]) / 9.0;
            const double y = polynomial(r + 1, 6, x);
            if (std::isfinite(y))
                c.points.append(CDPoint{x, y});
        }
        c.value1 = speedLabels[k];
        c.value2 = r[8];
        c.value3 = r[9];
        c.color = QColor(0, 0, 128);
        c.width = 5;
        c.flag2 = false;
        c.number = 0;
        chart.AddCurve(c);
    }
}

// ZIEHL ABEGG's speed curves stored with the chosen fan (ten records of the
// speed and ten points each), between a start and an end curve through
// their first and last points.
void drawZiehlCurves(CGXFanGraphControl &chart, const QByteArray &data, int q)
{
    constexpr int kRecord = 21;
    linea start, end;
    for (int j = 0; j < 10; ++j) {
        start.points.append(CDPoint{0, 0});
        end.points.append(CDPoint{0, 0});
    }
    const int stored = int(data.size() / qsizetype(sizeof(double)));
    double lastHi = 0;
    for (int i = 0; i < 10; ++i) {
        double r[kRecord] = {};
        if ((i + 1) * kRecord <= stored)
            std::memcpy(r, data.constData() + i * kRecord * sizeof(double), sizeof r);
        for (double &x : r)
            if (!std::isfinite(x))
                x = 0;
        const double lo = std::max(0.0, r[1]);
        const double hi = std::min({r[1 + 2 * 9], double(q) + 20000.0, 1e10});
        if (i == 9)
            lastHi = hi;
        if (lo == 0 && hi == 0)
            continue;
        start.points[i] = CDPoint{lo, r[2]};
        end.points[i] = CDPoint{hi, r[2 + 2 * 9]};
        linea c;
        bool keep = true;
        for (int j = 0; j < 10; ++j) {
            const double x = r[1 + 2 * j], y = r[2 + 2 * j];
            if (y > 3500 || y < 0 || x < lo)
                keep = false;
            c.points.append(CDPoint{x, y});
        }
        if (!keep)
            continue;
        c.value1 = r[0];
        c.value2 = lo;
        c.value3 = hi;
        c.color = QColor(0, 255, 0);
        c.width = 1;
        c.number = 1;
        chart.AddCurve(c);
    }
    for (linea *c : {&start, &end}) {
        c->value1 = 0;
        c->value2 = 0;
        c->value3 = lastHi;
        c->color = QColor(0, 0, 128);
        c->width = 1;
        c->flag2 = false;
        c->number = 0;
        chart.AddCurve(*c);
    }
}

// The folder of the pictures, ending with a slash.
QString pictureFolder() { return qv::folderSetting(QStringLiteral("BmpPath"), QStringLiteral(".\\bmp\\")); }

// A text usable as part of a file name: letters, digits, "-" and "_" stay,
// anything else (separators, dots, "..") becomes "_".
QString fileNamePart(const QString &text)
{
    QString out;
    for (const QChar c : text.trimmed())
        out += (c.isLetterOrNumber() && c.unicode() < 0x80) || c == QLatin1Char('-') || c == QLatin1Char('_') ? c : QLatin1Char('_');
    return out.isEmpty() ? QStringLiteral("_") : out;
}

int unitIdentifier(const CVentMandata &v) { return v.m_pOffer ? v.m_pOffer->IDMacchina : 0; }

// The EBMPAPST graph file of the section: its model, position and unit.
QString ebmGraphFile(const CVentMandata &v)
{
    return pictureFolder() + QStringLiteral("EBMGraphic/%1-%2-%3.svg")
                                 .arg(fileNamePart(QString(v.DATIVENT.descrizione).replace(QLatin1Char('.'), QLatin1Char('_'))))
                                 .arg(v.m_nPosizione)
                                 .arg(unitIdentifier(v));
}

// The ZIEHL ABEGG chart file of the section: its position and unit.
QString ziehlChartFile(const CVentMandata &v)
{
    return pictureFolder() + QStringLiteral("Z/%1-%2.svg").arg(v.m_nPosizione).arg(unitIdentifier(v));
}

// A file a maker's library answers counts only when it is an existing plain
// file inside the folder the program gave it (links and ".." resolved).
bool fileInsideFolder(const QString &file, const QString &folder)
{
    const QFileInfo info(file);
    if (file.isEmpty() || !info.isAbsolute() || info.isSymLink() || !info.isFile())
        return false;
    const QString canonical = info.canonicalFilePath();
    const QString base = QFileInfo(folder).canonicalFilePath();
    return !canonical.isEmpty() && !base.isEmpty() && canonical.startsWith(base + QLatin1Char('/'));
}

// Air density at the unit's altitude and the fan's air temperature, kg/m3.
double airDensity(const CVentMandata &v)
{
    const double altitude = v.m_pOffer ? std::clamp(v.m_pOffer->ALTITUDINE, -500.0, 6000.0) : 0.0;
    const double airPressure = 101325.0 * std::pow(1.0 - 2.25577e-5 * altitude, 5.25588);
    return airPressure / ((v.TEMPERATURA + 273.15) * 287.0);
}

// The airflow of one fan of the section, m3/h.
double flowPerFan(const CVentMandata &v) { return v.NVENTWALL > 1 ? v.PORTATA / v.NVENTWALL : v.PORTATA * v.PERC / 100.0; }

// EBMPAPST's graph of the chosen fan, drawn by the maker's library into the
// folder of the makers' graphs and kept as the section's graph file; true
// when the file now exists.
bool CreaGraficoEBM(CVentMandata &v)
{
    if (v.marca != CVentMandata::EbmPapst)
        return true;
    const QString target = ebmGraphFile(v);
    if (v.SkipsGraph()) {
        QFile::remove(target);
        return false;
    }
    const double rho = airDensity(v);
    const double q = flowPerFan(v) / 3600.0;
    const double altitude = v.m_pOffer ? v.m_pOffer->ALTITUDINE : 0.0;
    if (!std::isfinite(rho) || !std::isfinite(q) || q <= 0 || !std::isfinite(v.PRESSS) || !std::isfinite(altitude)) {
        QFile::remove(target);
        return false;
    }
    const QString folder = pictureFolder() + QStringLiteral("EBMGraphic");
    QDir().mkpath(folder);
    const QString comma = QStringLiteral(",");
    const QString request = v.DATIVENT.sizeText.left(9) + QStringLiteral(";0;0;")
                            + QString::asprintf("%.2f", rho).replace(QLatin1Char('.'), comma) + QLatin1Char(';')
                            + QString::asprintf("%.0f;%.0f;%.0f;", altitude, v.TEMPERATURA, v.PRESSS)
                            + QString::asprintf("%.5f", q).replace(QLatin1Char('.'), comma)
                            + QStringLiteral(";;;psff;;;;;;;;") + folder + QStringLiteral(";600;800;");
    QString reply;
    int result = -1;
    if (!qv::EbmOperation(QVFAN_EBM_GRAPH, request, reply, result) || result != 0) {
        QFile::remove(target);
        return false;
    }
    const QString drawn = reply.split(QLatin1Char(';')).value(QVFAN_EBM_GRAPH_FILE_FIELD);
    QFile::remove(target);
    // Only a file inside the folder given is taken (and then removed).
    if (!fileInsideFolder(drawn, folder))
        return false;
    const bool copied = QFile::copy(drawn, target);
    QFile::remove(drawn);
    return copied && QFile::exists(target);
}

// ZIEHL ABEGG's chart of the chosen fan, drawn by the maker's library into a
// private folder and copied to the section's chart file; true when the
// library answered with a chart that was copied.
bool CreaGraficoZiehl(CVentMandata &v)
{
    const QString target = ziehlChartFile(v);
    QFile::remove(target);
    const double rho = airDensity(v);
    const double q = flowPerFan(v);
    if (!std::isfinite(rho) || !std::isfinite(q) || q <= 0 || !std::isfinite(v.PRESSS) || !std::isfinite(v.TEMPERATURA))
        return false;
    const std::unique_ptr<QTemporaryDir> drawing = qv::privateTempDir(QStringLiteral("fan-drawing"));
    if (!drawing)
        return false;
    QString article = v.DATIVENT.codice.trimmed();
    article.replace(QStringLiteral("2F"), QStringLiteral("2Z")).replace(QStringLiteral("0F"), QStringLiteral("0Z"));
    const auto text = [](const QString &t) {
        return QString::fromUtf8(QJsonDocument(QJsonObject{{QStringLiteral("t"), t}}).toJson(QJsonDocument::Compact))
            .mid(5)
            .chopped(1);
    };
    const QString request = QStringLiteral("{\"cmd\" : \"get_chart\",\"cmd_param\" : \"air_performance\",\"chart_format\" : \"svg\","
                                           "\"chart_height\" : \"700\",\"chart_width\" : \"550\",\"article_no\" : %1,"
                                           "\"psf\" : \"%2\",\"qv\" : \"%3\",\"air_density\" : \"%4\","
                                           "\"ambient_temperature\" : \"%5\",\"chart_folder\" : %6}")
                                .arg(text(article))
                                .arg(v.PRESSS, 0, 'f', 0)
                                .arg(q, 0, 'f', 0)
                                .arg(rho, 0, 'f', 3)
                                .arg(v.TEMPERATURA, 0, 'f', 0)
                                .arg(text(drawing->path()));
    QString answer;
    if (!qv::ZiehlCommand(request, answer) || answer.trimmed().isEmpty()
        || answer.contains(QLatin1String("ERROR_JSON"), Qt::CaseInsensitive))
        return false;
    const qsizetype open = answer.indexOf(QLatin1Char('{'));
    const qsizetype close = answer.indexOf(QLatin1Char('}'), open);
    if (open < 0 || close < 0)
        return false;
    const QJsonDocument doc = QJsonDocument::fromJson(answer.mid(open, close - open + 1).toUtf8());
    const QString drawn = doc.object().value(QStringLiteral("CHART_FILE")).toString();
    if (!fileInsideFolder(drawn, drawing->path()))
        return false;
    QDir().mkpath(pictureFolder() + QLatin1Char('Z'));
    return QFile::copy(drawn, target);
}

} // namespace

void CVentMandata::DrawReportGraph(CGXFanGraphControl &chart)
{
    chart.m_nTipoPressione = 1;
    int q = m_pOffer ? int(m_pOffer->GetPortataAt(m_nPosizione)) : int(PORTATA);
    if (DOPPIO == 1)
        q = int(q * PERC / 100.0);
    int p = int(DATIVENT.pTotale);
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
    // The makers' own pictures: shown in place of the chart, without a duty
    // point; when no picture comes, the duty point is shown alone.
    if (marca == EbmPapst) {
        const QString file = ebmGraphFile(*this);
        chart.m_strPicture = QFile::exists(file) || CreaGraficoEBM(*this) ? file : QString();
        if (!chart.m_strPicture.isEmpty())
            return;
    }
    if (marca == ZiehlAbegg && GetOptionValue(QStringLiteral("ZIEHL2014")) == 1.0) {
        chart.m_strPicture = CreaGraficoZiehl(*this) ? ziehlChartFile(*this) : QString();
        if (!chart.m_strPicture.isEmpty())
            return;
    } else if (marca == ZiehlAbegg) {
        drawZiehlCurves(chart, m_curveData[0], q);
    }
    if (marca == Gebhardt) {
        // GEBHARDT's lines are in the static pressure: so is its duty point.
        chart.m_nTipoPressione = 2;
        p = int(DATIVENT.pTotale - DATIVENT.pDinamica);
        drawGebhardtCurves(chart);
    }
    if (marca == Punker)
        drawPunkerCurve(chart, DATIVENT);
    if (marca == Comefri && !drawComefriFamilies(chart, DATIVENT))
        return;
    // The makers whose curves are not held here show the duty point alone.
    linea duty;
    duty.points.append(CDPoint{double(q), double(p)});
    duty.color = QColor(255, 0, 0);
    duty.width = 3;
    duty.number = 1;
    duty.flag2 = false;
    chart.AddCurve(duty);
}
