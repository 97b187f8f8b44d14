// The GEBHARDT selection service: a program of its own that the fan page
// starts when it does not run. It listens on a local socket in the user's
// private working folder, named after the program that started it, answers
// only processes of the same user, and answers
// selection requests on the common fan engine with its catalogue
// gebhardt.xml beside it. A request is one line of texts separated by 0x1F
// (the command first); the answer is its length (4 bytes, big-endian) and
// its Latin-1 text. The result of a selection is one record per fan, its
// fields "Kn = value;" in the order the fan page reads them, records
// separated by ";;". The service ends with the program that started it (on
// SIGTERM too, removing its socket), or after half an hour without a request.
//
// A selection asked with polynomials ("CALCP") also keeps the curves of the
// first fan it found, in the static pressure over the airflow at the
// request's density: lines of equal speed (the working speed one of them),
// of equal static efficiency, of equal shaft power and of equal sound power,
// and the two limit lines of the fan's usable range. "GRAPH" with a family
// (0 speed, 1 efficiency, 2 power, 3 sound, 4 limits) answers its records as
// blank-separated numbers: per record label, c0..c6 of
// p = c0 + c1 Q + ... + c6 Q^6 (Pa over m3/h), Q minimum and Q maximum;
// 15 records (limits: 2), unused ones 0. Such a request names the chosen
// fan by its series and size: the variant does not narrow it, and width
// and height 0 set no limit.

#include "FanCurves.h"
#include "FanEngine.h"
#include "GebhardtSocket.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QSocketNotifier>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

struct Fan {
    fanengine::Model model;
    std::string size;
    std::string variants; // blank-separated; empty: every variant
    // Read once with the catalogue: the series, the variants one by one.
    QByteArray series;
    QList<QByteArray> variantList;
};
bool comesIn(const Fan &f, const QByteArray &variant)
{
    if (f.variants.empty() || variant.isEmpty())
        return true;
    return f.variantList.contains(variant);
}
std::vector<Fan> g_fans;

constexpr double kPi = 3.14159265358979323846;
constexpr int kRecordValues = 10;
constexpr int kFamilyRecords[5] = {15, 15, 15, 15, 2};
// The curve records of the fan asked last with polynomials, per family.
std::vector<double> g_graph[5];

bool loadFans(const QString &folder)
{
    const std::string path = (folder + QStringLiteral("/gebhardt.xml")).toStdString();
    std::vector<fanengine::Model> models;
    if (!fanengine::LoadCatalogue(path, models) || models.empty())
        return false;
    FILE *f = std::fopen(path.c_str(), "r");
    if (!f)
        return false;
    char buffer[4096];
    size_t i = 0;
    while (std::fgets(buffer, sizeof buffer, f) && i < models.size()) {
        const std::string line(buffer);
        if (line.find("<fan ") == std::string::npos)
            continue;
        Fan fan{models[i++], fanengine::Attribute(line, "size"), fanengine::Attribute(line, "variants"), {}, {}};
        fan.series = QByteArray::fromStdString(fan.model.series);
        fan.variantList = QByteArray::fromStdString(fan.variants).split(' ');
        g_fans.push_back(std::move(fan));
    }
    std::fclose(f);
    return g_fans.size() == models.size();
}

// A plug fan's motor: the poles its model names after the second "-"
// (RLMEC00-2528-4T-...: 4), its largest motor's power, and a rated slip of
// 4 % (an IE2/IE3 motor of a few kW) on 50 Hz.
fanengine::Motor plugMotor(const Fan &f)
{
    const std::string &name = f.model.name;
    const auto first = name.find('-');
    const auto second = first == std::string::npos ? std::string::npos : name.find('-', first + 1);
    const int poles = second != std::string::npos && second + 1 < name.size() ? name[second + 1] - '0' : 0;
    if (poles < 2 || poles > 8 || poles % 2 != 0)
        return {};
    fanengine::Motor motor;
    motor.poles = poles;
    motor.ratedHz = 50;
    motor.ratedSpeed = 120.0 * 50.0 / poles * (1.0 - 0.04);
    motor.ratedKw = f.model.motorKw;
    return motor;
}

double number(const QByteArray &text)
{
    bool ok = false;
    const double v = QByteArray(text).replace(',', '.').trimmed().toDouble(&ok);
    return ok && std::isfinite(v) ? v : -1.0;
}

// One selection: the request's texts as the page sends them (argument 3 of
// the call first).
void keepCurves(const Fan &f, double rho, double workingSpeed);

QByteArray select(const QList<QByteArray> &t, bool polynomials)
{
    if (t.size() < 32)
        return "FEHLER: ANFRAGE UNVOLLSTAENDIG";
    const QByteArray series = t.at(1).trimmed(), variant = t.at(2).trimmed(), ident = t.at(3).trimmed();
    const double flow = number(t.at(7)), pressure = number(t.at(10)), rho = number(t.at(13));
    const double minSize = number(t.at(15)), maxSize = number(t.at(16)), margin = number(t.at(19));
    const double maxWidth = number(t.at(23)), maxHeight = number(t.at(25));
    // A chosen fan's request sets no width or height (0); a selection does.
    const bool limits = !(polynomials && maxWidth == 0 && maxHeight == 0);
    if (!(flow > 0 && flow <= 200000) || !(pressure > 0 && pressure <= 10000) || !(rho >= 0.5 && rho <= 2.0)
        || minSize < 0 || maxSize < 0 || margin < 0 || margin > 200 || (limits && (!(maxWidth > 0) || !(maxHeight > 0))))
        return "FEHLER: WERTE UNGUELTIG";
    if (polynomials)
        for (std::vector<double> &family : g_graph)
            family.clear();
    const bool plugSeries = series.startsWith("RLM");
    QByteArray out;
    int count = 0;
    for (const Fan &f : g_fans) {
        const fanengine::Model &m = f.model;
        if (series != f.series && !(series.endsWith("-Z") && series.chopped(2) == f.series))
            continue;
        if (!polynomials && !comesIn(f, variant))
            continue;
        // Size pages: plug fans by their size code, the others by diameter.
        const double size = plugSeries ? std::atof(f.size.c_str()) : m.diameter;
        if (size < minSize || size > maxSize || (limits && (m.diameter > maxWidth || m.diameter > maxHeight)))
            continue;
        const fanengine::Point p = fanengine::Select(m, flow, pressure, rho);
        if (!p.ok || p.speed > m.maxSpeed || p.shaftKw * (1.0 + margin / 100.0) > m.motorKw)
            continue;
        if (polynomials && count == 0)
            keepCurves(f, rho, p.speed);
        const bool plug = m.family == fanengine::Family::Plug || m.family == fanengine::Family::EcPlug;
        const double staticEff = p.efficiency * p.pStatic / p.pTotal * 100.0;
        const double motorEff = 0.88;
        std::vector<std::pair<int, QByteArray>> fields;
        const auto add = [&fields](int k, const QByteArray &v) { fields.emplace_back(k, v); };
        const auto num = [](double v, int decimals) { return QByteArray::number(v, 'f', decimals); };
        add(1, series);
        add(2, plug ? QByteArray::fromStdString(f.size) : num(m.diameter, 0));
        add(3, plug ? QByteArray("P") : QByteArray::fromStdString(f.size));
        add(4, QByteArray::fromStdString(m.name));
        add(5, "ERP2015");
        add(6, num(p.phi, 4));
        add(7, num(flow, 0));
        add(8, "m3/h");
        add(9, num(p.pStatic, 1));
        add(10, num(p.pTotal, 1));
        add(11, num(p.psi, 4));
        add(12, "Pa");
        add(13, "-");
        add(14, num(staticEff, 2));
        add(15, num(p.efficiency * 100.0, 2));
        add(16, num(p.psi, 4));
        add(17, num(p.speed, 1));
        if (plug)
            add(18, ident);
        // A plug fan's own motor on an inverter: the frequency that turns it
        // at the working speed against the duty's torque (field 19), and the
        // one of the fan's highest speed or the motor's rated power along
        // the duty's system curve (field 81). A housed fan's belt motor is
        // the program's choice: no frequency.
        const fanengine::Motor motor = plug ? plugMotor(f) : fanengine::Motor{};
        const double operating = plug ? fanengine::InverterFrequency(motor, p.speed, p.shaftKw) : 0.0;
        const double maximum = plug ? fanengine::MaximumFrequency(motor, p.speed, p.shaftKw, m.maxSpeed) : 0.0;
        add(19, num(operating, 1));
        add(20, num(p.shaftKw, 3));
        add(21, "kW");
        add(22, "-");
        add(23, num(p.soundOutlet, 1));
        add(24, num(p.soundInletA, 1));
        for (int b = 0; b < 8; ++b)
            add(25 + b, num(p.bandsOutlet[b], 1));
        for (int b = 0; b < 8; ++b)
            add(33 + b, num(p.bandsInlet[b], 1));
        add(41, num(p.speed / m.maxSpeed * 10.0, 2));
        add(42, num(p.outletVelocity, 2));
        add(43, num(m.motorKw, 2));
        if (!plug)
            add(44, num(m.motorKw, 2));
        add(45, num(m.maxSpeed, 0));
        add(46, num(0.2 * m.maxSpeed, 0));
        add(47, "-");
        add(48, "-");
        add(49, num(0.00012 * m.diameter * m.diameter, 1));
        add(50, "-");
        add(51, num(p.shaftKw / motorEff, 3));
        add(52, num(m.maxSpeed, 0));
        add(53, num(p.soundOutletA, 1));
        if (!plug)
            add(54, "-");
        add(55, num(m.diameter, 0));
        add(56, num(m.width, 0));
        add(57, num(m.height, 0));
        if (ident != "ID_2G")
            for (int k = 59; k <= 72; ++k)
                add(k, "-");
        for (int k = 73; k <= 82; ++k)
            if (!(plug && (k == 76 || k == 80 || k == 82)))
                add(k, k == 81 ? num(maximum, 1) : QByteArray("-"));
        add(83, num(0.2 * m.maxSpeed, 0) + "..." + num(m.maxSpeed, 0));
        QByteArray record;
        for (const auto &[k, v] : fields)
            record += "K" + QByteArray::number(k) + " = " + v + ";";
        if (!out.isEmpty())
            out += ";";
        out += record;
        ++count;
    }
    return count ? out : QByteArray("KEINE ERGEBNISSE");
}


// One curve record from points (Q, p): the polynomial of the given degree
// through them, kept only when its single-precision form stays within 1 %
// of the points' pressure span (plus 1 Pa) at every point.
bool fitRecord(double label, const std::vector<double> &q, const std::vector<double> &p, int degree, double *record)
{
    if (q.size() < size_t(degree + 2))
        return false;
    double c[6];
    if (!fancurves::Fit(q, p, degree, c))
        return false;
    double span = 0;
    for (double y : p)
        span = std::max(span, std::fabs(y));
    for (size_t i = 0; i < q.size(); ++i) {
        double y = 0, x = 1;
        for (int k = 0; k < 6; ++k, x *= q[i])
            y += double(float(c[k])) * x;
        if (!std::isfinite(y) || std::fabs(y - p[i]) > 0.01 * span + 1.0)
            return false;
    }
    record[0] = label;
    for (int k = 0; k < 6; ++k)
        record[1 + k] = c[k];
    record[7] = 0; // c6
    record[8] = *std::min_element(q.begin(), q.end());
    record[9] = *std::max_element(q.begin(), q.end());
    return true;
}

void addRecord(std::vector<double> &family, int limit, double label, const std::vector<double> &q,
               const std::vector<double> &p, int degree)
{
    double record[kRecordValues] = {};
    if (int(family.size()) / kRecordValues < limit && fitRecord(label, q, p, degree, record))
        family.insert(family.end(), record, record + kRecordValues);
}

// The curves of a fan at the density, with its working speed among the speed lines.
void keepCurves(const Fan &f, double rho, double workingSpeed)
{
    const fanengine::Model &m = f.model;
    const fanengine::FamilyData &fd = fanengine::DataOf(m.family);
    const double d = m.diameter / 1000.0, area = kPi * d * d / 4.0;
    const double nLow = 0.3 * m.maxSpeed;
    const auto flowAt = [&](double phi, double n) { return phi * area * (kPi * d * n / 60.0) * 3600.0; };
    const auto staticAt = [&](double q, double n) { return fanengine::AtSpeed(m, q, n, rho).pStatic; };

    // Lines of equal speed, over the range where the static pressure is positive.
    std::vector<double> speeds;
    for (int i = 3; i <= 10; ++i)
        speeds.push_back(m.maxSpeed * i / 10.0);
    if (workingSpeed > 0 && workingSpeed <= m.maxSpeed) {
        auto nearest = std::min_element(speeds.begin(), speeds.end(), [&](double a, double b) {
            return std::fabs(a - workingSpeed) < std::fabs(b - workingSpeed);
        });
        *nearest = workingSpeed;
        std::sort(speeds.begin(), speeds.end());
    }
    for (double n : speeds) {
        std::vector<double> q, p;
        for (int i = 0; i <= 20; ++i) {
            const double x = flowAt(fd.phiMin + (fd.phiMax - fd.phiMin) * i / 20.0, n);
            const double y = staticAt(x, n);
            if (!(y >= 0))
                break;
            q.push_back(x);
            p.push_back(y);
        }
        addRecord(g_graph[0], 15, n, q, p, 2);
    }
    // Lines of equal static efficiency: parabolas of one flow coefficient
    // (the ratio of static to total pressure stays the same along them).
    for (double share : {0.95, 0.9, 0.8, 0.7}) {
        const double dphi = fd.width * std::sqrt(1.0 - share);
        for (double phi : {fd.phiOpt - dphi, fd.phiOpt + dphi}) {
            if (phi < fd.phiMin || phi > fd.phiMax)
                continue;
            std::vector<double> q, p;
            double eta = 0;
            for (int i = 0; i <= 10; ++i) {
                const double n = nLow + (m.maxSpeed - nLow) * i / 10.0;
                const fanengine::Point pt = fanengine::AtSpeed(m, flowAt(phi, n), n, rho);
                if (!pt.ok || !(pt.pStatic > 0))
                    continue;
                eta = pt.efficiency * pt.pStatic / pt.pTotal;
                q.push_back(pt.flow);
                p.push_back(pt.pStatic);
            }
            addRecord(g_graph[1], 15, std::round(eta * 1000.0) / 10.0, q, p, 2);
        }
    }
    // A line of equal shaft power or sound power: along the flow coefficients
    // of the usable range, the tip speed `tipSpeed(phi, psi)` that gives the
    // line's value there, kept where it lies within the speed range.
    struct LinePoints {
        std::vector<double> q, p;
    };
    const auto equalValueLine = [&](const auto &tipSpeed) {
        LinePoints line;
        for (int i = 0; i <= 24; ++i) {
            const double phi = fd.phiMin + (fd.phiMax - fd.phiMin) * i / 24.0;
            const double psi = fd.psi0 + fd.psi1 * phi + fd.psi2 * phi * phi;
            if (!(psi > 0))
                continue;
            const double u = tipSpeed(phi, psi);
            const double n = u * 60.0 / (kPi * d);
            if (!(u > 0) || !std::isfinite(n) || n < nLow || n > m.maxSpeed)
                continue;
            const fanengine::Point pt = fanengine::AtSpeed(m, flowAt(phi, n), n, rho);
            if (!pt.ok || !(pt.pStatic > 0))
                continue;
            line.q.push_back(pt.flow);
            line.p.push_back(pt.pStatic);
        }
        return line;
    };
    // Lines of equal shaft power, within the speed range.
    const double pTop = fanengine::AtSpeed(m, flowAt(fd.phiOpt, m.maxSpeed), m.maxSpeed, rho).shaftKw;
    for (double share : {0.1, 0.2, 0.35, 0.5, 0.7, 1.0}) {
        const double kw = std::round(share * pTop * 100.0) / 100.0;
        if (!(kw > 0))
            continue;
        const LinePoints line = equalValueLine([&](double phi, double psi) {
            const double eta = fanengine::AtSpeed(m, flowAt(phi, m.maxSpeed), m.maxSpeed, rho).efficiency;
            // kw = phi A psi rho u^3 / (2 eta) / 1000
            return eta > 0 ? std::cbrt(2.0 * eta * kw * 1000.0 / (phi * area * psi * rho)) : 0.0;
        });
        addRecord(g_graph[2], 15, kw, line.q, line.p, 4);
    }
    // Lines of equal sound power at the outlet, L_W = K_W + 10 log Q + 20 log p_t,
    // every 5 dB between the lowest and the highest speed.
    const double lwLow = fanengine::AtSpeed(m, flowAt(fd.phiOpt, nLow), nLow, rho).soundOutlet;
    const double lwHigh = fanengine::AtSpeed(m, flowAt(fd.phiOpt, m.maxSpeed), m.maxSpeed, rho).soundOutlet;
    for (double lw = std::ceil(lwLow / 5.0) * 5.0; lw <= lwHigh; lw += 5.0) {
        const LinePoints line = equalValueLine([&](double phi, double psi) {
            return std::pow(10.0, (lw - fd.specificSound - 10.0 * std::log10(phi * area)
                                   - 20.0 * std::log10(psi * rho / 2.0)) / 50.0);
        });
        addRecord(g_graph[3], 15, lw, line.q, line.p, 4);
    }
    // The limits of the usable range: the lowest and the highest flow coefficient.
    for (double phi : {fd.phiMin, fd.phiMax}) {
        std::vector<double> q, p;
        for (int i = 0; i <= 10; ++i) {
            const double n = nLow + (m.maxSpeed - nLow) * i / 10.0;
            const fanengine::Point pt = fanengine::AtSpeed(m, flowAt(phi, n), n, rho);
            q.push_back(pt.flow);
            p.push_back(pt.pStatic);
        }
        double record[kRecordValues] = {};
        if (!fitRecord(0, q, p, 2, record))
            std::fill(record, record + kRecordValues, 0.0);
        g_graph[4].insert(g_graph[4].end(), record, record + kRecordValues);
    }
}

// The records of one family as text, unused records 0.
QByteArray graphText(const QByteArray &which)
{
    bool ok = false;
    const int f = which.trimmed().toInt(&ok);
    if (!ok || f < 0 || f > 4)
        return "FEHLER: UNBEKANNTE KURVEN";
    std::vector<double> values = g_graph[f];
    values.resize(size_t(kFamilyRecords[f] * kRecordValues), 0.0);
    QByteArray out;
    for (double v : values) {
        if (!out.isEmpty())
            out += ' ';
        out += QByteArray::number(std::isfinite(v) ? v : 0.0, 'g', 9);
    }
    return out;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (!loadFans(QCoreApplication::applicationDirPath()))
        return 2;
    // The socket lives in the user's private folder, where nobody else can
    // put a file of the same name; a stale one of an earlier run goes.
    const QString folder = qv::privateWorkFolder();
    if (folder.isEmpty())
        return 3;
    const QString name = qv::gebhardtServiceSocket(folder, getppid());
    QLocalServer server;
    server.setSocketOptions(QLocalServer::UserAccessOption);
    QLocalServer::removeServer(name);
    if (!server.listen(name))
        return 3;
    // SIGTERM (the program closing) ends the event loop, so that the server
    // closes and takes its socket file with it.
    static int stopPipe[2] = {-1, -1};
    if (::pipe(stopPipe) != 0)
        return 3;
    struct sigaction stop {};
    stop.sa_handler = [](int) {
        const char b = 1;
        [[maybe_unused]] const ssize_t n = ::write(stopPipe[1], &b, 1);
    };
    sigemptyset(&stop.sa_mask);
    ::sigaction(SIGTERM, &stop, nullptr);
    ::sigaction(SIGINT, &stop, nullptr);
    QSocketNotifier stopped(stopPipe[0], QSocketNotifier::Read);
    QObject::connect(&stopped, &QSocketNotifier::activated, &app, &QCoreApplication::quit);
    QTimer idle;
    idle.setSingleShot(true);
    idle.setInterval(30 * 60 * 1000);
    QObject::connect(&idle, &QTimer::timeout, &app, &QCoreApplication::quit);
    idle.start();
    // The program that started the service ended: so does the service.
    const pid_t parent = getppid();
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, &app, [parent] {
        if (getppid() != parent)
            QCoreApplication::quit();
    });
    watch.start(1000);
    QObject::connect(&server, &QLocalServer::newConnection, &app, [&] {
        while (QLocalSocket *s = server.nextPendingConnection()) {
            QObject::connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
            // Only the user's own programs are answered.
            if (!qv::peerIsThisUser(int(s->socketDescriptor()))) {
                s->abort();
                continue;
            }
            QObject::connect(s, &QLocalSocket::readyRead, s, [s, &idle] {
                // At most 64 KiB of request; one line.
                if (!s->canReadLine()) {
                    if (s->bytesAvailable() > 65536)
                        s->abort();
                    return;
                }
                idle.start();
                const QByteArray line = s->readLine(65536).chopped(1);
                const QList<QByteArray> t = line.split('\x1f');
                QByteArray answer;
                if (t.value(0) == "PING")
                    answer = "OK";
                else if (t.value(0) == "CALC" || t.value(0) == "CALCP")
                    answer = select(t.mid(1), t.value(0) == "CALCP");
                else if (t.value(0) == "GRAPH")
                    answer = graphText(t.value(1));
                else
                    answer = "FEHLER: UNBEKANNTER BEFEHL";
                const quint32 n = quint32(answer.size());
                const char head[4] = {char(n >> 24), char(n >> 16), char(n >> 8), char(n)};
                s->write(head, 4);
                s->write(answer);
                s->flush();
            });
        }
    });
    return app.exec();
}
