// The EBMPAPST selection library on the common fan engine. Its catalogue
// FANS/ebmpapst.xml beside the library holds EC plug fans (the motor is the
// fan's own). Three operations, each a request text in and a reply text
// written into the caller's buffer of QVFAN_EBM_REPLY bytes; numbers in the
// replies carry decimal commas, as the maker's software writes them.
//
//   search    "q;p;tolerance;density;10000;10000" -> count of fans found, the
//             reply six tokens per fan: code, type designation without
//             hyphens, wheel diameter, highest speed, motor kW, working speed
//   fan data  "code;;;density;;23;p;q_m3s;;" -> 0, the reply 27 values
//   motor     "code" -> 0, the reply 5 values
//   graph     "code;0;0;density;altitude;temperature;p;q_m3s;;;psff;;;;;;;;
//             folder;height;width;" -> 0, the chart drawn as an SVG file
//             into the folder, its path the reply's 30th field
//
// A fan is found when its curve, scaled by the affinity laws, meets the duty
// point below its highest speed and its motor covers the shaft power with the
// tolerance (%). Input power = shaft power / motor efficiency; the efficiency
// the reply gives is the system's, so that P_in * eta_sys = Q * p_t.

#include "FanChartSvg.h"
#include "FanEngine.h"
#include "FanLibraries.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <unistd.h>
#include <vector>

#define QV_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

using fanengine::Model;
using fanengine::Point;

struct State {
    bool loaded = false;
    std::vector<Model> models;
};

State &state()
{
    static State s;
    if (!s.loaded) {
        s.loaded = true;
        fanengine::LoadCatalogue(fanengine::FolderOf(reinterpret_cast<const void *>(&state)) + "/FANS/ebmpapst.xml",
                                 s.models);
    }
    return s;
}
std::mutex g_lock;

// The ";"-separated fields of a request, decimal commas read as points.
std::vector<std::string> fields(const char *request, bool commas = true)
{
    std::vector<std::string> out(1);
    for (size_t i = 0; request[i] && i < QVFAN_EBM_REPLY; ++i) {
        const char c = request[i];
        if (c == ';')
            out.emplace_back();
        else
            out.back() += commas && c == ',' ? '.' : c;
    }
    return out;
}

bool number(const std::string &text, double &out)
{
    if (text.empty())
        return false;
    char *end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    if (!end || *end != '\0' || !std::isfinite(v))
        return false;
    out = v;
    return true;
}

// A value with a decimal comma.
std::string commaNumber(double v, int decimals)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, std::isfinite(v) ? v : 0.0);
    std::string s = buffer;
    std::replace(s.begin(), s.end(), '.', ',');
    return s;
}

void reply(char **out, const std::string &text)
{
    if (out && *out)
        fanengine::PutText(*out, QVFAN_EBM_REPLY, text);
}

const Model *find(const State &s, const std::string &code)
{
    for (const Model &m : s.models)
        if (m.code == code)
            return &m;
    return nullptr;
}

std::string withoutHyphens(std::string s)
{
    s.erase(std::remove(s.begin(), s.end(), '-'), s.end());
    return s;
}

// Efficiency of the EC motor and its electronics by its rated power.
double motorEfficiency(double kw) { return std::clamp(0.86 + 0.02 * std::log10(std::max(kw, 0.05)), 0.75, 0.93); }

// The working point of a fan for a flow (m3/h), static pressure and density;
// ok false when the fan cannot deliver it.
Point working(const Model &m, double flow, double pressure, double rho)
{
    Point p = fanengine::Select(m, flow, pressure, rho);
    if (!p.ok || p.speed > m.maxSpeed)
        p.ok = false;
    return p;
}

bool dutyOk(double flow, double pressure, double rho)
{
    return flow > 0 && flow <= 200000 && pressure > 0 && pressure <= 10000 && rho >= 0.5 && rho <= 2.0;
}

} // namespace

QV_EXPORT int EbmFanSearch(const char *request, char **out)
{
    std::lock_guard<std::mutex> guard(g_lock);
    if (!request || !out || !*out)
        return -1;
    reply(out, "");
    const std::vector<std::string> f = fields(request);
    double flow = 0, pressure = 0, tolerance = 0, rho = 0;
    if (f.size() < 4 || !number(f[0], flow) || !number(f[1], pressure) || !number(f[2], tolerance)
        || !number(f[3], rho) || !dutyOk(flow, pressure, rho) || tolerance < 0 || tolerance > 1000)
        return -1;
    const State &s = state();
    if (s.models.empty())
        return -2;
    std::string list;
    int count = 0;
    for (const Model &m : s.models) {
        const Point p = working(m, flow, pressure, rho);
        if (!p.ok || p.shaftKw * (1.0 + tolerance / 100.0) > m.motorKw)
            continue;
        std::string entry = m.code + ";" + withoutHyphens(m.name) + ";" + commaNumber(m.diameter, 0) + ";"
                            + commaNumber(m.maxSpeed, 0) + ";" + commaNumber(m.motorKw, 2) + ";" + commaNumber(p.speed, 0);
        if (list.size() + entry.size() + 1 >= QVFAN_EBM_REPLY)
            break; // the reply holds no more
        list += (count ? ";" : "") + entry;
        ++count;
    }
    reply(out, list);
    return count;
}

QV_EXPORT int EbmFanData(const char *request, char **out)
{
    std::lock_guard<std::mutex> guard(g_lock);
    if (!request || !out || !*out)
        return -1;
    reply(out, "");
    const std::vector<std::string> f = fields(request);
    double rho = 0, pressure = 0, q = 0;
    if (f.size() < 8 || !number(f[3], rho) || !number(f[6], pressure) || !number(f[7], q)
        || !dutyOk(q * 3600.0, pressure, rho))
        return 1;
    const State &s = state();
    const Model *m = find(s, f[0]);
    if (!m)
        return 2;
    const Point p = working(*m, q * 3600.0, pressure, rho);
    if (!p.ok)
        return 3;
    const double motorEff = motorEfficiency(m->motorKw);
    const double inputW = p.shaftKw * 1000.0 / motorEff;
    const double systemEff = p.efficiency * motorEff * 100.0;
    const double current = m->phases == 1 ? inputW / (m->voltage * 0.95) : inputW / (std::sqrt(3.0) * m->voltage * 0.95);
    const double control = 10.0 * p.speed / m->maxSpeed;
    std::vector<std::string> v = {commaNumber(p.speed, 0),        commaNumber(inputW, 1),
                                  commaNumber(current, 2),        commaNumber(systemEff, 2),
                                  commaNumber(control, 2),        "",
                                  commaNumber(p.soundOutlet, 1),  commaNumber(p.soundOutletA, 1),
                                  commaNumber(p.soundInletA, 1),  commaNumber(p.soundInlet, 1)};
    for (double b : p.bandsOutlet)
        v.push_back(commaNumber(b, 1));
    for (double b : p.bandsInlet)
        v.push_back(commaNumber(b, 1));
    v.push_back(commaNumber(p.pTotal, 2));
    std::string text;
    for (size_t i = 0; i < v.size(); ++i)
        text += (i ? ";" : "") + v[i];
    reply(out, text);
    return 0;
}

QV_EXPORT int EbmMotorData(const char *request, char **out)
{
    std::lock_guard<std::mutex> guard(g_lock);
    if (!request || !out || !*out)
        return -1;
    reply(out, "");
    std::string code(request, strnlen(request, QVFAN_EBM_REPLY - 1));
    const Model *m = find(state(), code);
    if (!m)
        return -2;
    const double motorEff = motorEfficiency(m->motorKw);
    const double ratedCurrent = m->phases == 1 ? m->motorKw * 1000.0 / motorEff / (m->voltage * 0.95)
                                               : m->motorKw * 1000.0 / motorEff / (std::sqrt(3.0) * m->voltage * 0.95);
    const std::string range = m->phases == 1 ? "200-277" : "380-480";
    reply(out, range + ";" + commaNumber(m->motorKw * 1000.0, 0) + ";" + commaNumber(ratedCurrent, 2) + ";"
                   + commaNumber(m->maxSpeed, 0) + ";" + m->name);
    return 0;
}

QV_EXPORT int EbmFanGraph(const char *request, char **out)
{
    std::lock_guard<std::mutex> guard(g_lock);
    if (!request || !out || !*out)
        return -1;
    reply(out, "");
    const std::vector<std::string> f = fields(request);
    const std::vector<std::string> raw = fields(request, false);
    double rho = 0, pressure = 0, q = 0, height = 0, width = 0;
    if (f.size() < 21 || !number(f[3], rho) || !number(f[6], pressure) || !number(f[7], q) || f[10] != "psff"
        || !dutyOk(q * 3600.0, pressure, rho))
        return 1;
    if (!number(f[19], height) || !number(f[20], width) || height < 150 || height > 4000 || width < 200 || width > 4000)
        return 1;
    const State &s = state();
    // The size text is the order code cut to nine characters.
    const std::string code = f[0].substr(0, 9);
    const Model *m = nullptr;
    for (const Model &x : s.models)
        if (!code.empty() && x.code.compare(0, 9, code) == 0)
            m = &x;
    if (!m)
        return 2;
    const Point duty = working(*m, q * 3600.0, pressure, rho);
    if (!duty.ok)
        return 3;
    fanengine::ChartDrawing chart;
    chart.title = m->name + " (" + m->code + ")";
    chart.pressureTitle = "p_sf [Pa]";
    chart.width = int(width);
    chart.height = int(height);
    chart.dutyFlow = q * 3600.0;
    chart.dutyPressure = pressure;
    std::vector<std::pair<double, bool>> speeds = {{duty.speed, true}};
    for (double r : {1.0, 0.8, 0.6, 0.4})
        if (std::fabs(r * m->maxSpeed - duty.speed) > 0.05 * m->maxSpeed)
            speeds.emplace_back(r * m->maxSpeed, false);
    for (const auto &[speed, isWorking] : speeds) {
        fanengine::ChartCurve c;
        c.speed = speed;
        c.working = isWorking;
        for (const Point &p : fanengine::Curve(*m, speed, rho, 41))
            if (p.pStatic >= 0)
                c.points.emplace_back(p.flow, p.pStatic);
        // The working curve passes through the duty point itself.
        if (isWorking) {
            c.points.emplace_back(chart.dutyFlow, pressure);
            std::sort(c.points.begin(), c.points.end());
        }
        chart.curves.push_back(std::move(c));
    }
    std::string path;
    if (!fanengine::WriteChartSvg(raw[18], m->code, chart, path))
        return 4;
    // Thirty fields: the duty's speed, pressures, power and efficiency, then
    // the file.
    std::vector<std::string> v(30);
    v[0] = m->code;
    v[1] = commaNumber(duty.speed, 0);
    v[2] = commaNumber(duty.pStatic, 1);
    v[3] = commaNumber(duty.pTotal, 1);
    v[4] = commaNumber(duty.shaftKw * 1000.0 / motorEfficiency(m->motorKw), 1);
    v[5] = commaNumber(duty.efficiency * motorEfficiency(m->motorKw) * 100.0, 2);
    v[QVFAN_EBM_GRAPH_FILE_FIELD] = path;
    std::string text;
    for (size_t i = 0; i < v.size(); ++i)
        text += (i ? ";" : "") + v[i];
    if (text.size() >= QVFAN_EBM_REPLY) {
        unlink(path.c_str());
        return 5;
    }
    reply(out, text);
    return 0;
}
