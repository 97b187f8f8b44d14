// The COMEFRI calculation library on the common fan engine. Its catalogue
// FANS/comefri.xml beside the library holds housed and plug fans by series
// key; a selection keeps its candidates until the next one, and the caller
// reads them one record at a time in the fan page's 1240-byte layout. The
// data folder the caller opens is only ever the library's own "database".
// Motors of a plug fan are the standard IEC sizes up to the fan's largest
// motor; the efficiency check compares the overall static efficiency with
// the 2015 target of the fan's kind,
//   eta_target = 2.74 ln(P_e) - 6.33 + N   (P_e up to 10 kW)
//   eta_target = 0.78 ln(P_e) - 1.88 + N   (above 10 kW)
// with N 44 for forward-curved, 61 for backward-curved housed and 62 for
// plug fans.

#include "FanCurves.h"
#include "FanEngine.h"
#include "FanLibraries.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#define QV_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

using fanengine::Family;
using fanengine::Model;
using fanengine::Point;

struct Fan {
    Model model;
    std::string desc, size, desc2;
};

struct Found {
    const Fan *fan = nullptr;
    Point point;
    int outletFlag = 0;
};

struct State {
    bool opened = false;
    bool started = false;
    std::vector<Fan> fans;
    std::vector<Found> found;
};
State g_state;
std::mutex g_lock;

// The standard motors: power (kW), poles and frame code.
struct Motor {
    float kw;
    int poles;
    const char *frame;
};
const Motor kMotors[] = {
    {0.75f, 2, "80A"},   {1.1f, 2, "80B"},   {1.5f, 2, "90S"},  {2.2f, 2, "90L"},  {3.0f, 2, "100LA"},
    {4.0f, 2, "112MT"},  {5.5f, 2, "132S"},  {7.5f, 2, "132M"}, {11.0f, 2, "160M"}, {15.0f, 2, "160L"},
    {0.37f, 4, "71B"},   {0.55f, 4, "80A"},  {0.75f, 4, "80B"}, {1.1f, 4, "90S"},  {1.5f, 4, "90L"},
    {2.2f, 4, "100LA"},  {3.0f, 4, "100LB"}, {4.0f, 4, "112MT"}, {5.5f, 4, "132S"}, {7.5f, 4, "132M"},
    {11.0f, 4, "160M"},  {15.0f, 4, "160L"}, {0.75f, 6, "90S"}, {1.1f, 6, "90L"},  {1.5f, 6, "100LA"},
    {2.2f, 6, "112MT"},  {3.0f, 6, "132S"},  {4.0f, 6, "132M"}, {5.5f, 6, "132M"}, {7.5f, 6, "160M"},
    {11.0f, 6, "160L"},
};

template <class T> void putAt(unsigned char *record, int offset, T value) { std::memcpy(record + offset, &value, sizeof value); }
template <class T> T getAt(const unsigned char *record, int offset)
{
    T value{};
    std::memcpy(&value, record + offset, sizeof value);
    return value;
}
void textAt(unsigned char *record, int offset, int size, const std::string &text)
{
    fanengine::PutText(reinterpret_cast<char *>(record + offset), size, text);
}
std::string textOf(const unsigned char *record, int offset, int size)
{
    const char *p = reinterpret_cast<const char *>(record + offset);
    return std::string(p, strnlen(p, size_t(size)));
}

bool loadFans(std::vector<Fan> &fans)
{
    const std::string path = fanengine::FolderOf(reinterpret_cast<const void *>(&loadFans)) + "/FANS/comefri.xml";
    std::vector<Model> models;
    if (!fanengine::LoadCatalogue(path, models) || models.empty())
        return false;
    // The maker's texts of each line, in the catalogue's order.
    std::ifstream in(path);
    std::string line;
    size_t i = 0;
    while (std::getline(in, line) && i < models.size()) {
        if (line.find("<fan ") == std::string::npos)
            continue;
        Fan f{models[i++], fanengine::Attribute(line, "desc"), fanengine::Attribute(line, "size"),
              fanengine::Attribute(line, "desc2")};
        if (f.desc.empty())
            f.desc = f.model.name;
        fans.push_back(std::move(f));
    }
    return fans.size() == models.size();
}

bool ensureOpen()
{
    if (!g_state.opened) {
        std::vector<Fan> fans;
        if (!loadFans(fans))
            return false;
        g_state.fans = std::move(fans);
        g_state.opened = true;
    }
    return true;
}

int targetGrade(Family f)
{
    switch (f) {
    case Family::ForwardHoused: return 44;
    case Family::Plug:
    case Family::EcPlug: return 62;
    default: return 61;
    }
}

const Fan *fanOf(const std::string &code)
{
    for (const Fan &f : g_state.fans)
        if (f.model.name == code)
            return &f;
    return nullptr;
}

} // namespace

QV_EXPORT int ComefriOpenDatabase(const char *folder)
{
    std::lock_guard<std::mutex> guard(g_lock);
    if (!folder)
        return 1;
    const std::string f(folder, strnlen(folder, 260));
    if (f != ".\\database" && f != "./database")
        return 1; // only the library's own data folder
    return ensureOpen() ? 0 : 2;
}

QV_EXPORT int ComefriStartCalculation()
{
    std::lock_guard<std::mutex> guard(g_lock);
    if (!ensureOpen())
        return -1;
    g_state.started = true;
    return 0;
}

QV_EXPORT int ComefriSelect(const unsigned char *request)
{
    std::lock_guard<std::mutex> guard(g_lock);
    g_state.found.clear();
    if (!request)
        return -1;
    if (!ensureOpen())
        return -2;
    const double flow = getAt<double>(request, 0), pressure = getAt<double>(request, 8);
    const double density = getAt<double>(request, 16), ratio = getAt<double>(request, 24);
    const int outletFlag = getAt<std::int32_t>(request, 36);
    if (!std::isfinite(flow) || !std::isfinite(pressure) || !std::isfinite(density) || !std::isfinite(ratio)
        || flow <= 0 || flow > 200000 || pressure <= 0 || pressure > 10000 || density < 0.5 || density > 2.0)
        return -3;
    const std::string series = textOf(request, 79, 5);
    for (const Fan &f : g_state.fans) {
        if (f.model.series != series)
            continue;
        Point p = fanengine::Select(f.model, flow, pressure, density);
        if (!p.ok || p.speed > f.model.maxSpeed || p.shaftKw > f.model.motorKw)
            continue;
        g_state.found.push_back({&f, p, outletFlag});
    }
    return int(g_state.found.size());
}

QV_EXPORT int ComefriRecord(unsigned char *record, int index)
{
    std::lock_guard<std::mutex> guard(g_lock);
    if (!record || index < 0 || index >= int(g_state.found.size()))
        return 1;
    const Found &found = g_state.found[size_t(index)];
    const Fan &f = *found.fan;
    const Point &p = found.point;
    std::memset(record, 0, QVFAN_COMEFRI_RECORD);
    textAt(record, 0, 32, f.model.name);
    textAt(record, 32, 16, f.desc);
    textAt(record, 48, 10, f.size);
    textAt(record, 58, 26, f.desc2);
    std::memcpy(record + 84, f.model.series.data(), std::min<size_t>(4, f.model.series.size()));
    putAt<std::int32_t>(record, 96, std::int32_t(f.model.maxSpeed));
    putAt<std::int32_t>(record, 100, std::int32_t(p.speed));
    putAt<std::int32_t>(record, 112, std::int32_t(f.model.diameter));
    const double staticEff = p.efficiency * p.pStatic / p.pTotal * 100.0;
    putAt(record, 136, p.efficiency * 100.0);
    putAt(record, 144, staticEff);
    putAt(record, 168, p.efficiency * 100.0);
    putAt(record, 184, float(f.model.motorKw));
    putAt(record, 188, p.shaftKw);
    putAt(record, 212, f.model.motorKw);
    putAt(record, 228, p.pTotal);
    putAt(record, 236, p.pStatic);
    putAt(record, 244, p.pDynamic);
    putAt(record, 276, p.outletVelocity);
    putAt(record, 292, p.soundOutletA);
    putAt(record, 356, p.soundInletA);
    putAt(record, 316, p.soundOutlet);
    putAt(record, 348, p.soundInlet);
    // The bands of the outlet and the inlet, and their alternatives for a
    // fan whose outlet is ducted (the room's side then hears the casing).
    for (int b = 0; b < 8; ++b) {
        putAt(record, 508 + 8 * b, p.bandsOutlet[b]);
        putAt(record, 636 + 8 * b, p.bandsInlet[b]);
        putAt(record, 444 + 8 * b, p.bandsOutlet[b] - (found.outletFlag ? 3.0 : 0.0));
        putAt(record, 380 + 8 * b, p.bandsInlet[b] - (found.outletFlag ? 3.0 : 0.0));
    }
    putAt(record, 924, 1.0);
    return 0;
}

QV_EXPORT int ComefriMotors(const char *model, unsigned char *block)
{
    std::lock_guard<std::mutex> guard(g_lock);
    if (!block)
        return -1;
    std::memset(block, 0, QVFAN_COMEFRI_MOTOR_BLOCK);
    if (!model || !ensureOpen())
        return -1;
    const Fan *f = fanOf(std::string(model, strnlen(model, 31)));
    if (!f)
        return -2;
    std::int32_t count = 0;
    for (const Motor &m : kMotors) {
        if (m.kw > f->model.motorKw + 1e-6 || count >= QVFAN_COMEFRI_MOTORS)
            continue;
        unsigned char *e = block + 4 + count * QVFAN_COMEFRI_MOTOR_ENTRY;
        char text[64];
        std::snprintf(text, sizeof text, "IE3 %s %.2f kW %d poles", m.frame, double(m.kw), m.poles);
        textAt(e, 0, 31, text);
        textAt(e, 31, 17, m.frame);
        putAt(e, 48, m.kw);
        textAt(e, 52, 64, std::to_string(m.poles));
        ++count;
    }
    putAt(block, 0, count);
    return count;
}

QV_EXPORT int ComefriCheck(const unsigned char *fan, unsigned char *scratch, double motorEff, double driveEff, double,
                           double, int drive, int speed, int, int, double motorKw, double *overall,
                           unsigned char *block1, unsigned char *block2, unsigned char *block3, int *values)
{
    std::lock_guard<std::mutex> guard(g_lock);
    for (unsigned char *b : {block1, block2, block3})
        if (b)
            std::memset(b, 0, QVFAN_COMEFRI_CHECK_BLOCK);
    if (values)
        std::memset(values, 0, 15 * sizeof(int));
    if (scratch)
        std::memset(scratch, 0, QVFAN_COMEFRI_RECORD);
    if (overall)
        *overall = 0;
    if (!fan || !block2 || !ensureOpen())
        return 1;
    const Fan *f = fanOf(textOf(fan, 0, 32));
    const double shaft = getAt<double>(fan, 188), staticEff = getAt<double>(fan, 144);
    const double drivePart = drive == 2 ? 1.0 : driveEff;
    if (!f || !std::isfinite(shaft) || !std::isfinite(staticEff) || !std::isfinite(motorEff) || !std::isfinite(drivePart)
        || shaft <= 0 || staticEff <= 0 || motorEff <= 0 || motorEff > 100 || drivePart <= 0 || drivePart > 1
        || speed <= 0 || !(motorKw > 0))
        return 2;
    // Overall static efficiency and electrical input power.
    const double eta = staticEff * motorEff / 100.0 * drivePart;
    const double input = shaft / (motorEff / 100.0 * drivePart);
    const double target = (input <= 10.0 ? 2.74 * std::log(input) - 6.33 : 0.78 * std::log(input) - 1.88)
                          + targetGrade(f->model.family);
    const std::int32_t verdict = eta >= target && motorKw >= shaft ? 1 : 0;
    putAt(block2, 68, verdict);
    putAt(block2, 72, verdict);
    putAt(block2, 0, eta);
    putAt(block2, 8, target);
    if (overall)
        *overall = eta;
    return 0;
}

namespace {

// The fan of a record and the air it works in: the density follows from the
// record's duty point (total pressure at the working speed and the airflow
// its shaft power and efficiency give).
struct GraphFan {
    const Fan *fan = nullptr;
    double speed = 0, rho = 0, flow = 0;
};

bool graphFanOf(const unsigned char *record, GraphFan &g)
{
    if (!record || !ensureOpen())
        return false;
    g.fan = fanOf(textOf(record, 0, 32));
    if (!g.fan)
        return false;
    g.speed = getAt<std::int32_t>(record, 100);
    const double eta = getAt<double>(record, 136) / 100.0, shaft = getAt<double>(record, 188);
    const double pt = getAt<double>(record, 228);
    if (!std::isfinite(eta) || !std::isfinite(shaft) || !std::isfinite(pt) || !(eta > 0) || eta > 1 || !(shaft > 0)
        || !(pt > 0) || !(g.speed > 0) || g.speed > g.fan->model.maxSpeed)
        return false;
    g.flow = shaft * 1000.0 * eta / pt * 3600.0;
    const Point unit = fanengine::AtSpeed(g.fan->model, g.flow, g.speed, 1.0);
    if (!(unit.pTotal > 0))
        return false;
    g.rho = pt / unit.pTotal;
    return std::isfinite(g.rho) && g.rho >= 0.5 && g.rho <= 2.0;
}

void putRecords(double *block, const std::vector<fancurves::Record> &records)
{
    std::fill(block, block + QVFAN_COMEFRI_GRAPH_BLOCK, 0.0);
    for (size_t k = 0; k < records.size() && k < QVFAN_COMEFRI_GRAPH_RECORDS; ++k)
        std::copy(records[k].values, records[k].values + 9, block + 1 + 9 * k);
}

// Fifteen total-pressure curves from 30 % of the highest speed up to it; the
// working speed replaces the nearest of the lower fourteen.
std::vector<fancurves::Record> pressureRecords(const GraphFan &g)
{
    const Model &m = g.fan->model;
    std::vector<double> speeds;
    for (int k = 0; k < 15; ++k)
        speeds.push_back(m.maxSpeed * (0.3 + 0.7 * k / 14.0));
    if (g.speed < m.maxSpeed) {
        auto nearest = std::min_element(speeds.begin(), speeds.end() - 1, [&](double a, double b) {
            return std::fabs(a - g.speed) < std::fabs(b - g.speed);
        });
        *nearest = g.speed;
        std::sort(speeds.begin(), speeds.end());
    } else {
        speeds.back() = g.speed;
    }
    std::vector<fancurves::Record> out;
    for (double n : speeds) {
        // p_t(Q) at speed n is the family's quadratic psi(phi) scaled by the
        // affinity laws; its record is that polynomial over the family's range.
        const std::vector<Point> pts = fanengine::Curve(m, n, g.rho, 12);
        if (pts.size() < 3)
            return {};
        std::vector<double> xs, ys;
        for (const Point &p : pts) {
            xs.push_back(p.flow);
            ys.push_back(p.pTotal);
        }
        fancurves::Record r;
        double c[6];
        if (!fancurves::Fit(xs, ys, 2, c))
            return {};
        r.values[0] = n;
        std::copy(c, c + 6, r.values + 1);
        r.values[7] = xs.front();
        r.values[8] = xs.back();
        out.push_back(r);
    }
    return out;
}

int graph(const unsigned char *record, int *a, int *b, double *block, fancurves::Kind kind)
{
    std::lock_guard<std::mutex> guard(g_lock);
    if (!block)
        return -1;
    std::fill(block, block + QVFAN_COMEFRI_GRAPH_BLOCK, 0.0);
    block[0] = 1.0;
    GraphFan g;
    if (!graphFanOf(record, g))
        return -2;
    if (a && *a == 0)
        *a = 1;
    if (b && *b == 0)
        *b = int(g.fan - g_state.fans.data()) + 1;
    std::vector<fancurves::Record> records = kind == fancurves::Kind::Speed
                                                  ? pressureRecords(g)
                                                  : fancurves::Records(g.fan->model, g.rho, g.speed, kind,
                                                                       QVFAN_COMEFRI_GRAPH_RECORDS);
    if (kind == fancurves::Kind::Speed && records.size() != 15)
        return -3;
    if (kind == fancurves::Kind::Power)
        std::sort(records.begin(), records.end(),
                  [](const fancurves::Record &x, const fancurves::Record &y) { return x.label() < y.label(); });
    putRecords(block, records);
    block[0] = 0.0;
    return 0;
}

} // namespace

QV_EXPORT int ComefriGraphPressure(const unsigned char *fan, int *a, int *b, double *block)
{
    return graph(fan, a, b, block, fancurves::Kind::Speed);
}

QV_EXPORT int ComefriGraphEfficiency(const unsigned char *fan, int *a, int *b, double *block)
{
    return graph(fan, a, b, block, fancurves::Kind::Efficiency);
}

QV_EXPORT int ComefriGraphPower(const unsigned char *fan, int *a, int *b, double *block)
{
    return graph(fan, a, b, block, fancurves::Kind::Power);
}

namespace {

// Lines of equal sound power L_W (dB) on the fan's chart: by the specific
// sound power method L_W = K_W + 10 log(Q / 1 m3/s) + 20 log(p_t / 1 Pa), so
// a line is p_t = 10^((L_W - K_W) / 20) / sqrt(Q / 3600) over the flows where
// it lies between 100 Pa and a little above the top speed curve. Lines every
// 5 dB around the duty point's level.
std::vector<fancurves::Record> soundRecords(const GraphFan &g)
{
    const Model &m = g.fan->model;
    const double kw = fanengine::DataOf(m.family).specificSound;
    const std::vector<Point> top = fanengine::Curve(m, m.maxSpeed, g.rho, 24);
    if (top.size() < 3)
        return {};
    double qMin = top.front().flow, qMax = top.back().flow, pTop = 0;
    for (const Point &p : top)
        pTop = std::max(pTop, p.pTotal);
    const Point duty = fanengine::AtSpeed(m, g.flow, g.speed, g.rho);
    if (!(duty.pTotal > 0) || !(g.flow > 0))
        return {};
    const double level = kw + 10.0 * std::log10(g.flow / 3600.0) + 20.0 * std::log10(duty.pTotal);
    const double first = 5.0 * std::floor(level / 5.0) - 20.0;
    std::vector<fancurves::Record> out;
    for (int k = 0; k < 9 && out.size() < QVFAN_COMEFRI_GRAPH_RECORDS; ++k) {
        const double lw = first + 5.0 * k;
        const double c = std::pow(10.0, (lw - kw) / 20.0) * std::sqrt(3600.0);
        const double lo = std::max(qMin, std::pow(c / (1.2 * pTop), 2.0));
        const double hi = std::min(qMax, std::pow(c / 100.0, 2.0));
        if (!(hi > lo * 1.05))
            continue;
        std::vector<double> xs, ys;
        for (int j = 0; j <= 40; ++j) {
            const double q = lo + (hi - lo) * j / 40.0;
            xs.push_back(q);
            ys.push_back(c / std::sqrt(q));
        }
        fancurves::Record r;
        double coeff[6];
        if (!fancurves::Fit(xs, ys, 5, coeff))
            continue;
        r.values[0] = lw;
        std::copy(coeff, coeff + 6, r.values + 1);
        r.values[7] = lo;
        r.values[8] = hi;
        out.push_back(r);
    }
    return out;
}

// The base prices of the housed fans (EUR): by the wheel, of our own.
double basePrice(const Model &m) { return std::floor(45.0 + 0.0032 * m.diameter * m.diameter); }

} // namespace

QV_EXPORT int ComefriGraphSound(const unsigned char *fan, int *, int *, int *, int *a, int *b, double *block)
{
    std::lock_guard<std::mutex> guard(g_lock);
    if (!block)
        return -1;
    std::fill(block, block + QVFAN_COMEFRI_GRAPH_BLOCK, 0.0);
    block[0] = 1.0;
    GraphFan g;
    if (!graphFanOf(fan, g))
        return -2;
    if (a && *a == 0)
        *a = 1;
    if (b && *b == 0)
        *b = int(g.fan - g_state.fans.data()) + 1;
    putRecords(block, soundRecords(g));
    block[0] = 0.0;
    return 0;
}

QV_EXPORT int ComefriPrice(const char *model, const char *list, const char *currency, double *price)
{
    std::lock_guard<std::mutex> guard(g_lock);
    if (price)
        *price = 0;
    if (!model || !list || !currency || !price || !ensureOpen())
        return 1;
    if (std::string(list, strnlen(list, 16)) != "PRBASE" || std::string(currency, strnlen(currency, 8)) != "EUR")
        return 2;
    const Fan *f = fanOf(std::string(model, strnlen(model, 31)));
    if (!f)
        return 3;
    *price = basePrice(f->model);
    return 0;
}

// The dimensions of a plug fan (execution "LG": inlet cone D and inlet d,
// square plate K, length L, wheel R) or a housed fan ("RD0": outlet a x b,
// flange e, inlet d, height c, length n and p, shaft height q1, feet f,
// flange width j), mm, from the catalogue's wheel and housing.
QV_EXPORT int ComefriDimensions(const char *model, const char *product, const char *execution, const char *unit,
                                unsigned char *block)
{
    std::lock_guard<std::mutex> guard(g_lock);
    if (!block)
        return 1;
    std::memset(block, 0, QVFAN_COMEFRI_DIMENSION_BLOCK);
    if (!model || !product || !execution || !unit || !ensureOpen())
        return 1;
    const std::string exec(execution, strnlen(execution, 8));
    if (std::string(product, strnlen(product, 16)) != "PR2005" || std::string(unit, strnlen(unit, 8)) != "mm"
        || (exec != "LG" && exec != "RD0"))
        return 2;
    const Fan *f = fanOf(std::string(model, strnlen(model, 31)));
    if (!f)
        return 3;
    const Model &m = f->model;
    const bool plug = m.family == Family::Plug || m.family == Family::EcPlug;
    if (plug != (exec == "LG"))
        return 4; // the model is not made in that execution
    std::vector<std::pair<std::string, double>> dims;
    const double d = m.diameter;
    if (plug) {
        dims = {{"D", std::round(1.12 * d)}, {"\xf8" "d", std::round(0.72 * d)}, {"K", m.width},
                {"L", m.length},             {"R", std::round(d / 2.0 + 40.0)}};
    } else {
        const double a = std::round(1000.0 * std::sqrt(m.outletArea * 1.25));
        const double b = a > 0 ? std::round(m.outletArea * 1e6 / a) : 0.0;
        dims = {{"a", a},          {"b", b},
                {"e", m.width},    {"\xf8" "d", std::round(0.9 * d)},
                {"c", m.height},   {"n", m.length},
                {"p", m.length - 40.0}, {"q1", std::round(m.height / 2.0)},
                {"f", std::round(0.55 * m.width)}, {"j", 40.0}};
    }
    std::int32_t count = 0;
    for (const auto &[letter, value] : dims) {
        if (count >= QVFAN_COMEFRI_DIMENSIONS || !std::isfinite(value))
            break;
        unsigned char *e = block + 8 + count * QVFAN_COMEFRI_DIMENSION_ENTRY;
        textAt(e, 0, 8, letter);
        putAt(e, 8, value);
        ++count;
    }
    putAt(block, 0, count);
    return 0;
}
