// The ZIEHL ABEGG selection library on the common fan engine. Its catalogue
// FANS/ziehlabegg.xml beside the library holds the RE and RH..V plug fans:
// each model's static-pressure curve at its rated speed (a polynomial in the
// airflow), the dynamic-pressure constant and the motor. A model at speed
// ratio r = n / n_rated follows the fan affinity laws:
//   p_s(Q, r) = (rho / 1.2) r^2 p_s0(Q / r),  p_d = (rho / 1.2) k Q^2,
// so the speed for a duty point is found by bisection on r (0.2 .. 1). The
// efficiency depends only on Q / r (a point of the rated-speed curve), with
// the plug family's peak; shaft power P = Q p_t / eta; sound by the
// specific-sound-power method of the family.
//
// Requests and answers are JSON texts in UTF-16: "search" answers one object
// per fan that reaches the duty point; "select" answers the entry of the last
// search chosen by its index or its article number; "get_chart" with the
// chart format "points" answers the speed curves of an article at a duty
// point: ten speeds up to the rated one (the working speed one of them), each
// with ten points of total pressure over the airflow ("N_i", "QV_i", "PF_i");
// with the chart format "svg" it draws the article's static-pressure chart
// at the duty point into "chart_folder" and answers the file as "CHART_FILE".

#include "FanChartSvg.h"
#include "FanEngine.h"
#include "FanLibraries.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#define QV_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kRhoRef = 1.2;

struct ZModel {
    std::string name, type, supply, protection;
    double diameter = 0, ratedSpeed = 0, poles = 4;
    double c[7] = {};
    double minFlow = 0, maxFlow = 0, dyn = 0;
    double motorKw = 0, current = 0;
    double voltage = 400;
    int phases = 3;
};

struct Entry {
    const ZModel *model = nullptr;
    std::string article;
    double flow = 0, r = 0, pStatic = 0, pDynamic = 0, pTotal = 0, eta = 0, shaftKw = 0, motorEff = 0;
    bool motorOk = false;
    fanengine::Point sound;
};

struct State {
    bool loaded = false;
    std::vector<ZModel> models;
    std::vector<Entry> last; // the entries of the last search
};

bool num(const std::string &text, double &out)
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

State &state()
{
    static State s;
    if (s.loaded)
        return s;
    s.loaded = true;
    std::ifstream in(fanengine::FolderOf(reinterpret_cast<const void *>(&state)) + "/FANS/ziehlabegg.xml");
    std::string line;
    while (std::getline(in, line)) {
        if (line.find("<fan ") == std::string::npos)
            continue;
        using fanengine::Attribute;
        ZModel m;
        m.name = Attribute(line, "name");
        m.type = Attribute(line, "type");
        m.supply = Attribute(line, "supply");
        m.protection = Attribute(line, "protection");
        bool ok = !m.name.empty() && num(Attribute(line, "diameter"), m.diameter)
                  && num(Attribute(line, "ratedspeed"), m.ratedSpeed) && num(Attribute(line, "minflow"), m.minFlow)
                  && num(Attribute(line, "maxflow"), m.maxFlow) && num(Attribute(line, "dyn"), m.dyn)
                  && num(Attribute(line, "motorkw"), m.motorKw) && num(Attribute(line, "current"), m.current);
        num(Attribute(line, "poles"), m.poles);
        for (int i = 0; i < 7; ++i) {
            const std::string key = "c" + std::to_string(i);
            num(Attribute(line, key.c_str()), m.c[i]);
        }
        // Supply "V/phases/Hz".
        double v = 0, ph = 0;
        if (std::sscanf(m.supply.c_str(), "%lf/%lf", &v, &ph) == 2 && v > 0 && (ph == 1 || ph == 3)) {
            m.voltage = v;
            m.phases = int(ph);
        }
        ok = ok && m.diameter >= 100 && m.diameter <= 2000 && m.ratedSpeed > 100 && m.minFlow > 0
             && m.maxFlow > m.minFlow && m.dyn >= 0 && m.motorKw > 0;
        if (ok)
            s.models.push_back(m);
    }
    return s;
}
std::mutex g_lock;

// Static pressure of the rated-speed curve at reference density, Pa.
double curve(const ZModel &m, double q)
{
    double p = 0, x = 1;
    for (double c : m.c) {
        p += c * x;
        x *= q;
    }
    return p;
}

// Efficiency along the rated-speed curve: a parabola over the flow fraction
// of the curve's range, peaking mid-range at the plug family's best.
double efficiency(const ZModel &m, double qRated)
{
    const fanengine::FamilyData &f = fanengine::DataOf(fanengine::Family::Plug);
    const double x = (qRated - m.minFlow) / (m.maxFlow - m.minFlow);
    const double d = (x - 0.55) / 0.75;
    return std::max(0.05, f.etaMax * (1.0 - d * d));
}

// Motor efficiency of a small induction motor by its rated power.
double motorEfficiency(double kw) { return std::clamp(0.80 + 0.035 * std::log(std::max(kw, 0.05)), 0.55, 0.95); }

// The working point of a model for a flow and a static pressure: false when
// the duty lies above its rated-speed curve or outside its flow range.
bool solve(const ZModel &m, double flow, double psf, double rho, double margin, Entry &e)
{
    const double k = rho / kRhoRef;
    const auto ps = [&](double r) { return k * r * r * curve(m, flow / r); };
    // Q / r must lie on the rated-speed curve.
    double lo = std::max(0.2, flow / m.maxFlow);
    double hi = std::min(1.0, flow / m.minFlow);
    if (!(hi > lo))
        return false;
    if (ps(hi) < psf || ps(lo) > psf)
        return false;
    for (int i = 0; i < 200 && hi - lo > 1e-12; ++i) {
        const double mid = 0.5 * (lo + hi);
        (ps(mid) < psf ? lo : hi) = mid;
    }
    const double r = 0.5 * (lo + hi);
    if (std::fabs(ps(r) - psf) > 1e-6 * std::max(1.0, psf))
        return false; // the curve is not monotonic here
    e.model = &m;
    e.article = m.name + "/A01";
    e.flow = flow;
    e.r = r;
    e.pStatic = psf;
    e.pDynamic = k * m.dyn * flow * flow;
    e.pTotal = e.pStatic + e.pDynamic;
    e.eta = efficiency(m, flow / r);
    e.shaftKw = flow / 3600.0 * e.pTotal / (e.eta * 1000.0);
    e.motorEff = motorEfficiency(m.motorKw);
    e.motorOk = e.shaftKw * (1.0 + margin / 100.0) <= m.motorKw;
    fanengine::SoundOf(fanengine::Family::Plug, flow, e.pTotal, e.sound);
    return std::isfinite(e.shaftKw) && e.shaftKw > 0;
}

// ---- texts ------------------------------------------------------------------

std::string toUtf8(const unsigned short *w)
{
    std::string out;
    if (!w)
        return out;
    for (size_t i = 0; w[i] && i < 65536; ++i) {
        const unsigned c = w[i];
        if (c < 0x80)
            out += char(c);
        else if (c < 0x800) {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// The text value of a key of a flat JSON object ("" when absent).
std::string value(const std::string &json, const char *key)
{
    const std::string k = std::string("\"") + key + "\"";
    const auto at = json.find(k);
    if (at == std::string::npos)
        return {};
    auto p = json.find(':', at + k.size());
    if (p == std::string::npos)
        return {};
    p = json.find_first_not_of(" \t\r\n", p + 1);
    if (p == std::string::npos)
        return {};
    if (json[p] == '"') {
        const auto end = json.find('"', p + 1);
        return end == std::string::npos ? std::string() : json.substr(p + 1, end - p - 1);
    }
    const auto end = json.find_first_of(",}", p);
    std::string v = json.substr(p, end == std::string::npos ? std::string::npos : end - p);
    while (!v.empty() && (v.back() == ' ' || v.back() == '\t'))
        v.pop_back();
    return v;
}

// A number with the given decimals, as "%.*f" writes it (exactly rounded);
// not finite: 0.
std::string fmt(double v, int decimals)
{
    char b[400];
    const auto r = std::to_chars(b, b + sizeof b, std::isfinite(v) ? v : 0.0, std::chars_format::fixed, decimals);
    if (r.ec != std::errc()) {
        std::snprintf(b, sizeof b, "%.*f", decimals, std::isfinite(v) ? v : 0.0);
        return b;
    }
    return std::string(b, r.ptr);
}

std::string bands(const double *b)
{
    std::string s;
    for (int i = 0; i < 8; ++i)
        s += (i ? "," : "") + fmt(b[i], 1);
    return s;
}

std::string entryText(const Entry &e, int index)
{
    const ZModel &m = *e.model;
    const double speed = e.r * m.ratedSpeed;
    const double etaS = e.flow / 3600.0 * e.pStatic / (e.shaftKw * 1000.0);
    const double inputKw = e.shaftKw / e.motorEff;
    const double load = std::clamp(inputKw / (m.motorKw / e.motorEff), 0.3, 1.2);
    // Inlet nozzle: flow = k sqrt(dp) with the nozzle at 0.7 of the wheel.
    const double dn = 0.7 * m.diameter / 1000.0;
    const double kFactor = 3600.0 * kPi * dn * dn / 4.0 * std::sqrt(2.0 / kRhoRef) * 0.95;
    const double nozzle = (e.flow / kFactor) * (e.flow / kFactor);
    const double side = std::ceil(1.6 * m.diameter / 10.0) * 10.0;
    std::string s = "{";
    s.reserve(2048);
    const auto add = [&s](const char *key, const std::string &v) {
        if (s.size() > 1)
            s.append(", ");
        s.append("\"").append(key).append("\" : \"").append(v).append("\"");
    };
    add("INDEX", std::to_string(index));
    add("ARTICLE_NO", e.article);
    add("TYPE", m.name);
    add("IS_VALID", e.motorOk ? "1" : "0");
    add("ZA_ETAF_L", fmt(e.eta * 100.0, 2));
    add("ZA_ETASF_L", fmt(etaS * 100.0, 2));
    add("ZA_ETAF_SYS", fmt(e.eta * 100.0, 2));
    add("ZA_ETASF_SYS", fmt(etaS * 100.0, 2));
    add("ZA_LWA6", fmt(e.sound.soundOutletA, 1));
    add("ZA_LWA5", fmt(e.sound.soundInletA, 1));
    add("ZA_LW6", fmt(e.sound.soundOutlet, 1));
    add("ZA_LW5", fmt(e.sound.soundInlet, 1));
    add("CALC_LW6_OKT", bands(e.sound.bandsOutlet));
    add("CALC_LW5_OKT", bands(e.sound.bandsInlet));
    add("ERP_CLASS", "ErP 2015");
    add("ZA_PL", fmt(e.shaftKw * 1000.0, 3));
    add("ZA_PSYS", fmt(e.shaftKw * 1000.0, 3));
    add("ZA_P1", fmt(inputKw * 1000.0, 3));
    add("ZA_PF", fmt(e.pTotal, 3));
    add("ZA_PD", fmt(e.pDynamic, 3));
    add("ZA_N", fmt(speed, 3));
    add("ZA_NMAX", fmt(m.ratedSpeed, 0));
    // The frequencies of the fan's own motor on an inverter: the one that
    // turns it at the working speed against the duty's torque, and the one
    // of its rated speed or rated power along the duty's system curve.
    const fanengine::Motor motor{int(m.poles), 50.0, m.ratedSpeed, m.motorKw};
    add("ZA_FBP", fmt(fanengine::InverterFrequency(motor, speed, e.shaftKw), 2));
    add("MAX_FREQUENCY", fmt(fanengine::MaximumFrequency(motor, speed, e.shaftKw, m.ratedSpeed), 2));
    add("ZA_UN", fmt(m.voltage, 0));
    add("ZA_U", fmt(m.voltage, 0));
    add("ZA_BG", fmt(m.diameter, 0));
    add("ZA_I", fmt(m.current * load, 2));
    add("CALC_N_RATED", fmt(m.ratedSpeed * 10.0, 0));
    add("INSTALLATION_WIDTH_MM", fmt(side, 0));
    add("INSTALLATION_HEIGHT_MM", fmt(side, 0));
    add("INSTALLATION_LENGTH_MM", fmt(std::ceil(0.9 * m.diameter / 10.0) * 10.0, 0));
    add("ZA_WEIGHT", fmt(4.0 + 1.6e-4 * m.diameter * m.diameter, 1));
    add("POWER_OUTPUT_KW", fmt(m.motorKw, 3));
    add("NOMINAL_SPEED", fmt(m.ratedSpeed, 0));
    add("NOMINAL_IECMOTOR_EFFICIENCY", fmt(e.motorEff * 100.0, 1));
    add("KFACTOR", fmt(kFactor, 1));
    add("CALC_NOZZLE_PRESSURE", fmt(nozzle, 1));
    add("MAX_CURRENT", fmt(m.current, 2));
    add("NOMINAL_CURRENT", fmt(m.current, 2));
    add("CIRCUIT", m.phases == 3 ? "Y" : "1~");
    add("PROTECTION_CLASS_IP", m.protection.size() > 2 ? "IP" + m.protection.substr(m.protection.size() - 2) : "IP54");
    add("NOMINAL_VOLTAGE", fmt(m.voltage, 0));
    add("CURRENT_PHASE", std::to_string(m.phases));
    add("NOMINAL_FREQUENCY", "50");
    add("MIN_TEMPERATURE_C", "-25");
    add("MAX_TEMPERATURE_C", "60");
    return s + "}";
}

std::string error(const char *why) { return std::string("{\"ERROR_JSON\" : \"") + why + "\"}"; }

std::string search(State &st, const std::string &req)
{
    if (value(req, "username").empty() || value(req, "password").empty())
        return error("login required");
    double qv = 0, psf = 0, rho = 0, temp = 0, margin = 0;
    if (!num(value(req, "qv"), qv) || !num(value(req, "psf"), psf) || !num(value(req, "air_density"), rho)
        || !num(value(req, "ambient_temperature"), temp) || !num(value(req, "motor_safety_margin"), margin))
        return error("request not valid");
    if (!(qv > 0 && qv <= 1e6) || !(psf >= 0 && psf <= 1e5) || !(rho >= 0.5 && rho <= 2.0) || !(temp >= -60 && temp <= 200)
        || !(margin >= 0 && margin <= 200))
        return error("duty point out of range");
    const std::string article = value(req, "article_no");
    st.last.clear();
    std::string out = "[";
    for (const ZModel &m : st.models) {
        if (!article.empty() && m.name.compare(0, article.size(), article) != 0)
            continue;
        Entry e;
        if (!solve(m, qv, psf, rho, margin, e))
            continue;
        if (!st.last.empty())
            out += ",\n";
        out += entryText(e, int(st.last.size()));
        st.last.push_back(e);
    }
    return out + "]";
}

std::string select(State &st, const std::string &req)
{
    const std::string article = value(req, "article_no");
    if (!article.empty()) {
        for (size_t i = 0; i < st.last.size(); ++i)
            if (st.last[i].article == article)
                return entryText(st.last[i], int(i));
        return error("article not in the last search");
    }
    double index = -1;
    if (!num(value(req, "cmd_param"), index) || index < 0 || index >= double(st.last.size()))
        return error("no such entry");
    return entryText(st.last[size_t(index)], int(index));
}

// A text as a JSON string's content.
std::string jsonEscaped(const std::string &text)
{
    std::string out;
    for (char c : text) {
        if (c == '"' || c == '\\')
            out += '\\';
        if (static_cast<unsigned char>(c) < 0x20) {
            char b[8];
            std::snprintf(b, sizeof b, "\\u%04x", unsigned(static_cast<unsigned char>(c)));
            out += b;
        } else {
            out += c;
        }
    }
    return out;
}

std::string svgChart(const ZModel &m, const Entry &e, double rho, const std::string &req);

// The speed curves of an article for the graph of the chosen fan.
std::string chart(State &st, const std::string &req)
{
    const std::string format = value(req, "chart_format");
    if (format != "points" && format != "svg")
        return error("chart format not available");
    std::string article = value(req, "article_no");
    const auto suffix = article.find("/A01");
    if (suffix != std::string::npos)
        article.erase(suffix);
    double qv = 0, psf = 0, rho = 0;
    if (!num(value(req, "qv"), qv) || !num(value(req, "psf"), psf) || !num(value(req, "air_density"), rho)
        || !(qv > 0 && qv <= 1e6) || !(psf >= 0 && psf <= 1e5) || !(rho >= 0.5 && rho <= 2.0))
        return error("request not valid");
    const auto m = std::find_if(st.models.begin(), st.models.end(), [&](const ZModel &x) { return x.name == article; });
    if (m == st.models.end())
        return error("article not found");
    Entry e;
    if (!solve(*m, qv, psf, rho, 0, e))
        return error("duty point not on the fan's curves");
    if (format == "svg")
        return svgChart(*m, e, rho, req);
    const double k = rho / kRhoRef;
    std::vector<double> ratios;
    for (int i = 0; i < 10; ++i)
        ratios.push_back(0.28 + 0.08 * i);
    *std::min_element(ratios.begin(), ratios.end(), [&](double a, double b) {
        return std::fabs(a - e.r) < std::fabs(b - e.r);
    }) = e.r;
    std::sort(ratios.begin(), ratios.end());
    std::string s = "{\"ARTICLE_NO\" : \"" + m->name + "/A01\", \"CURVES\" : \"10\"";
    s.reserve(4096);
    std::string qs, ps;
    for (size_t i = 0; i < ratios.size(); ++i) {
        const double r = ratios[i];
        qs.clear();
        ps.clear();
        for (int j = 0; j < 10; ++j) {
            const double q = r * (m->minFlow + (m->maxFlow - m->minFlow) * j / 9.0);
            const double pt = k * r * r * curve(*m, q / r) + k * m->dyn * q * q;
            qs.append(j ? "," : "").append(fmt(q, 3));
            ps.append(j ? "," : "").append(fmt(pt, 3));
        }
        const std::string n = std::to_string(i);
        s.append(", \"N_").append(n).append("\" : \"").append(fmt(r * m->ratedSpeed, 3));
        s.append("\", \"QV_").append(n).append("\" : \"").append(qs);
        s.append("\", \"PF_").append(n).append("\" : \"").append(ps).append("\"");
    }
    return s + "}";
}

// The chart picture: the static-pressure curves at five speeds up to the
// rated one and at the working speed, with the duty point.
std::string svgChart(const ZModel &m, const Entry &e, double rho, const std::string &req)
{
    double height = 700, width = 550;
    const std::string h = value(req, "chart_height"), w = value(req, "chart_width");
    if ((!h.empty() && !num(h, height)) || (!w.empty() && !num(w, width)) || height < 150 || height > 4000
        || width < 200 || width > 4000)
        return error("chart size not valid");
    const std::string folder = value(req, "chart_folder");
    if (folder.empty())
        return error("chart folder missing");
    const double k = rho / kRhoRef;
    fanengine::ChartDrawing drawing;
    drawing.title = m.name + " / " + m.type;
    drawing.pressureTitle = "psf [Pa]";
    drawing.width = int(width);
    drawing.height = int(height);
    drawing.dutyFlow = e.flow;
    drawing.dutyPressure = e.pStatic;
    std::vector<std::pair<double, bool>> ratios = {{e.r, true}};
    for (double r : {1.0, 0.85, 0.7, 0.55, 0.4})
        if (std::fabs(r - e.r) > 0.05)
            ratios.emplace_back(r, false);
    for (const auto &[r, working] : ratios) {
        fanengine::ChartCurve c;
        c.speed = r * m.ratedSpeed;
        c.working = working;
        for (int j = 0; j <= 30; ++j) {
            const double q = r * (m.minFlow + (m.maxFlow - m.minFlow) * j / 30.0);
            const double ps = k * r * r * curve(m, q / r);
            if (ps >= 0)
                c.points.emplace_back(q, ps);
        }
        if (working) {
            c.points.emplace_back(e.flow, e.pStatic);
            std::sort(c.points.begin(), c.points.end());
        }
        drawing.curves.push_back(std::move(c));
    }
    std::string path;
    if (!fanengine::WriteChartSvg(folder, m.name, drawing, path))
        return error("chart not written");
    return "{\"ARTICLE_NO\" : \"" + m.name + "/A01\", \"CHART_FILE\" : \"" + jsonEscaped(path) + "\", \"N\" : \""
           + fmt(e.r * m.ratedSpeed, 1) + "\", \"PSF\" : \"" + fmt(e.pStatic, 1) + "\", \"QV\" : \"" + fmt(e.flow, 1)
           + "\"}";
}

thread_local std::u16string t_answer;

} // namespace

QV_EXPORT const unsigned short *ZiehlFanSelect(const unsigned short *request)
{
    std::string answer;
    {
        std::lock_guard<std::mutex> guard(g_lock);
        State &st = state();
        const std::string req = toUtf8(request);
        const std::string cmd = value(req, "cmd");
        if (st.models.empty())
            answer = error("catalogue not found");
        else if (cmd == "search")
            answer = search(st, req);
        else if (cmd == "select")
            answer = select(st, req);
        else if (cmd == "get_chart")
            answer = chart(st, req);
        else
            answer = error("unknown command");
    }
    // The answers are ASCII.
    t_answer.assign(answer.begin(), answer.end());
    return reinterpret_cast<const unsigned short *>(t_answer.c_str());
}
