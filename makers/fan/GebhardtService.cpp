// The GEBHARDT selection service: a program of its own that the fan page
// starts when it does not run. It listens on a local socket private to the
// user, named after the user and the program that started it, and answers
// selection requests on the common fan engine with its catalogue
// gebhardt.xml beside it. A request is one line of texts separated by 0x1F
// (the command first); the answer is its length (4 bytes, big-endian) and
// its Latin-1 text. The result of a selection is one record per fan, its
// fields "Kn = value;" in the order the fan page reads them, records
// separated by ";;". The service ends with the program that started it, or
// after half an hour without a request.

#include "FanEngine.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

struct Fan {
    fanengine::Model model;
    std::string size;
    std::string variants; // blank-separated; empty: every variant
};
bool comesIn(const Fan &f, const QByteArray &variant)
{
    if (f.variants.empty() || variant.isEmpty())
        return true;
    const QList<QByteArray> list = QByteArray::fromStdString(f.variants).split(' ');
    return list.contains(variant);
}
std::vector<Fan> g_fans;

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
        g_fans.push_back({models[i++], fanengine::Attribute(line, "size"), fanengine::Attribute(line, "variants")});
    }
    std::fclose(f);
    return g_fans.size() == models.size();
}

double number(const QByteArray &text)
{
    bool ok = false;
    const double v = QByteArray(text).replace(',', '.').trimmed().toDouble(&ok);
    return ok && std::isfinite(v) ? v : -1.0;
}

// One selection: the request's texts as the page sends them (argument 3 of
// the call first).
QByteArray select(const QList<QByteArray> &t)
{
    if (t.size() < 32)
        return "FEHLER: ANFRAGE UNVOLLSTAENDIG";
    const QByteArray series = t.at(1).trimmed(), variant = t.at(2).trimmed(), ident = t.at(3).trimmed();
    const double flow = number(t.at(7)), pressure = number(t.at(10)), rho = number(t.at(13));
    const double minSize = number(t.at(15)), maxSize = number(t.at(16)), margin = number(t.at(19));
    const double maxWidth = number(t.at(23)), maxHeight = number(t.at(25));
    if (!(flow > 0 && flow <= 200000) || !(pressure > 0 && pressure <= 10000) || !(rho >= 0.5 && rho <= 2.0)
        || minSize < 0 || maxSize < 0 || margin < 0 || margin > 200 || !(maxWidth > 0) || !(maxHeight > 0))
        return "FEHLER: WERTE UNGUELTIG";
    const bool plugSeries = series.startsWith("RLM");
    QByteArray out;
    int count = 0;
    for (const Fan &f : g_fans) {
        const fanengine::Model &m = f.model;
        if (series != QByteArray::fromStdString(m.series) && !(series.endsWith("-Z") && series.chopped(2) == m.series.c_str()))
            continue;
        if (!comesIn(f, variant))
            continue;
        // Size pages: plug fans by their size code, the others by diameter.
        const double size = plugSeries ? std::atof(f.size.c_str()) : m.diameter;
        if (size < minSize || size > maxSize || m.diameter > maxWidth || m.diameter > maxHeight)
            continue;
        const fanengine::Point p = fanengine::Select(m, flow, pressure, rho);
        if (!p.ok || p.speed > m.maxSpeed || p.shaftKw * (1.0 + margin / 100.0) > m.motorKw)
            continue;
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
        add(19, num(50.0 * p.speed / m.maxSpeed, 1));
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
                add(k, k == 81 ? num(50.0, 1) : QByteArray("-"));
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

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (!loadFans(QCoreApplication::applicationDirPath()))
        return 2;
    const QString name = QStringLiteral("quarvelo-proselecta2-%1-%2").arg(getuid()).arg(getppid());
    QLocalServer server;
    server.setSocketOptions(QLocalServer::UserAccessOption);
    QLocalServer::removeServer(name);
    if (!server.listen(name))
        return 3;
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
                else if (t.value(0) == "CALC")
                    answer = select(t.mid(1));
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
