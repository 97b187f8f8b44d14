// The NICOTRA selection library on the common fan engine: its catalogue
// FANS/nicotra.xml lies beside the library.

#include "FanCurves.h"
#include "FanEngine.h"
#include "FanLibraries.h"

#include <cmath>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <vector>

// Turns a duty request into packed binary records of the fans that meet it, then hands out curves
// for a model given by name. NicotraSelect leaves the air density and the chosen working points in
// the shared State; the four curve exports go through curves(), which reads them back. Before a
// selection, curves use the default density and a working speed of zero. The exports take one
// mutex, as the state and its lazy loading have no protection of their own.
#define QV_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

using fanengine::Model;
using fanengine::Point;

struct State {
    bool loaded = false;
    std::vector<Model> models;
    // The last selection: density and each selected model's working point.
    double rho = 1.204;
    // Keyed by model name, which is what the curve exports receive from the caller.
    std::map<std::string, Point> chosen;
};

// Loads the catalogue on first use and must be called with g_lock held. The address of this
// function tells FolderOf which library's folder is meant.
State &state()
{
    static State s;
    if (!s.loaded) {
        // Set before loading, so a failed load is not tried again; the models then stay empty and
        // NicotraSelect answers -2.
        s.loaded = true;
        fanengine::LoadCatalogue(fanengine::FolderOf(reinterpret_cast<const void *>(&state)) + "/FANS/nicotra.xml",
                                 s.models);
    }
    return s;
}
std::mutex g_lock;

// Copies bytes instead of casting the pointer, so an offset need not be aligned for T. The
// explicit T at the call fixes the width written.
template <class T> void put(unsigned char *record, int offset, T value) { std::memcpy(record + offset, &value, sizeof value); }

std::string trimmed(const char *text)
{
    std::string s = text ? text : "";
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.pop_back();
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.erase(s.begin());
    return s;
}

// The pointer stays valid after return because the models are not changed once loaded.
const Model *find(const State &s, const std::string &name)
{
    for (const Model &m : s.models)
        if (m.name == name)
            return &m;
    return nullptr;
}

} // namespace

QV_EXPORT int NicotraSelect(int *status1, int *, const double *request, const char *series, int *, int *, double *extra,
                            unsigned char *results)
{
    std::lock_guard<std::mutex> guard(g_lock);
    if (status1)
        *status1 = 0;
    if (!request || !series || !results)
        return -1;
    State &s = state();
    if (s.models.empty())
        return -2;
    const double temperature = request[3];
    const double altitude = request[4];
    const double flow = request[5];
    const double pressure = request[6];
    // A margin below 1 or not finite counts as 1, so it can never make the motor check more
    // lenient.
    const double margin = request[12] >= 1.0 && std::isfinite(request[12]) ? request[12] : 1.0;
    if (!std::isfinite(flow) || !std::isfinite(pressure) || flow <= 0 || pressure <= 0 || flow > 1e6 || pressure > 1e4)
        return -3;
    // Kept in the state so that later curves use the density of this selection. A request rejected
    // above leaves the previous value.
    s.rho = fanengine::AirDensity(temperature, altitude);
    int n = 0;
    for (const Model &m : s.models) {
        if (n >= QVFAN_NICOTRA_RECORDS)
            break;
        if (m.series != series)
            continue;
        const Point p = fanengine::Select(m, flow, pressure, s.rho);
        if (!p.ok)
            continue;
        unsigned char *r = results + size_t(n) * QVFAN_NICOTRA_RECORD;
        // Clears what the caller's buffer held, so bytes between the fields written below read as
        // zero.
        std::memset(r, 0, QVFAN_NICOTRA_RECORD);
        fanengine::PutText(reinterpret_cast<char *>(r), 18, m.name);
        // A motor of the model too small for the power with its margin.
        if (m.motorKw > 0 && p.shaftKw * margin > m.motorKw)
            fanengine::PutText(reinterpret_cast<char *>(r + 18), 14, "MOTOR LIMIT");
        put<int32_t>(r, 32, n + 1);
        put<float>(r, 36, float(p.efficiency));
        put<float>(r, 44, float(p.pTotal));
        put<float>(r, 48, float(p.pStatic));
        put<float>(r, 52, float(p.pDynamic));
        put<float>(r, 56, float(p.speed));
        put<float>(r, 60, float(p.shaftKw));
        put<float>(r, 72, float(p.outletVelocity));
        put<float>(r, 76, float(p.soundOutlet));
        put<float>(r, 80, float(p.soundOutletA));
        put<float>(r, 96, float(m.maxSpeed));
        put<float>(r, 100, float(m.motorKw));
        put<float>(r, 104, float(m.diameter));
        for (int b = 0; b < 8; ++b) {
            // Eight floats fill bytes 152 to 183 for the inlet and 188 to 219 for the outlet.
            put<float>(r, 152 + 4 * b, float(p.bandsInlet[b]));
            put<float>(r, 188 + 4 * b, float(p.bandsOutlet[b]));
        }
        s.chosen[m.name] = p;
        ++n;
    }
    if (extra)
        *extra = n;
    return n;
}

namespace {

int curves(const char *model, unsigned char *buffer, fancurves::Kind kind)
{
    std::lock_guard<std::mutex> guard(g_lock);
    if (!buffer)
        return -1;
    // Cleared before the lookup, so an unknown model leaves a count of zero in the buffer.
    std::memset(buffer, 0, QVFAN_CURVE_BUFFER);
    State &s = state();
    const std::string name = trimmed(model);
    const Model *m = find(s, name);
    if (!m)
        return -2;
    const auto at = s.chosen.find(name);
    // Zero stands for a model that has no stored working point.
    const double working = at != s.chosen.end() ? at->second.speed : 0.0;
    const std::vector<fancurves::Record> records = fancurves::Records(*m, s.rho, working, kind, QVFAN_CURVE_RECORDS);
    const double count = double(records.size());
    // The count is a double at byte 8 and the records follow from byte 16, 72 bytes each, so the
    // third starts at 160.
    std::memcpy(buffer + 8, &count, sizeof count);
    for (size_t i = 0; i < records.size(); ++i)
        std::memcpy(buffer + 16 + i * 72, records[i].values, 72);
    return int(records.size());
}

} // namespace

QV_EXPORT int NicotraSpeedCurves(const char *model, int *, int *, unsigned char *buffer)
{
    return curves(model, buffer, fancurves::Kind::Speed);
}
QV_EXPORT int NicotraEfficiencyCurves(const char *model, int *, int *, unsigned char *buffer)
{
    return curves(model, buffer, fancurves::Kind::Efficiency);
}
QV_EXPORT int NicotraPowerCurves(const char *model, int *, int *, unsigned char *buffer)
{
    return curves(model, buffer, fancurves::Kind::Power);
}
QV_EXPORT int NicotraStaticCurves(const char *model, int *, int *, unsigned char *buffer)
{
    return curves(model, buffer, fancurves::Kind::StaticSpeed);
}
