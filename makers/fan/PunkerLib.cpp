// The PUNKER selection library on the common fan engine. Its catalogue
// FANS/punker.xml beside the library holds plug fans; the folder the caller
// names (".\" or "./") is the library's own installation folder, never a
// path of the caller's choosing. A search keeps its results until the next
// one; fan data and octave bands are read of them by index.

#include "FanEngine.h"
#include "FanLibraries.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

// Opens a catalogue once, searches it for a duty point and answers questions about the hits by
// index. PunkerOpenCatalogue must succeed before PunkerSearch can find anything, and the data,
// octave and curve calls then read the list that search left. Each search replaces the list, so
// earlier indexes lose their meaning. One mutex guards the shared state in the exports, and
// failures of the reading calls come back as 1.
#define QV_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

using fanengine::Model;
using fanengine::Point;

struct Found {
    // Points into State::models, so that vector must not change while hits exist.
    const Model *model = nullptr;
    Point point;
    // The density of the search, kept so that PunkerCurve can compute the curve for the same air.
    double rho = 0;
};

struct State {
    bool opened = false;
    std::vector<Model> models;
    std::vector<Found> found;
};
State g_state;
std::mutex g_lock;

void putWide(unsigned short *field, const std::string &text)
{
    if (!field)
        return;
    size_t i = 0;
    // Stops one short of the field size to leave room for the terminating zero; longer text is
    // cut.
    for (; i < text.size() && i + 1 < QVFAN_PUNKER_TEXT; ++i)
        field[i] = static_cast<unsigned char>(text[i]);
    field[i] = 0;
}

std::string narrow(const unsigned short *w)
{
    std::string s;
    // Characters outside ASCII become '?', so they cannot match the folder names accepted by
    // PunkerOpenCatalogue.
    for (size_t i = 0; w && w[i] && i < QVFAN_PUNKER_TEXT; ++i)
        s += w[i] < 0x80 ? char(w[i]) : '?';
    return s;
}

// Null outputs are skipped, so a caller may leave out values it does not need.
template <class T> void put(T *to, T value)
{
    if (to)
        *to = value;
}

} // namespace

QV_EXPORT int PunkerOpenCatalogue(const unsigned short *folder)
{
    std::lock_guard<std::mutex> guard(g_lock);
    const std::string f = narrow(folder);
    if (f != ".\\" && f != "./")
        return 1; // only the library's own folder
    // A repeated call keeps the loaded models, and with them the pointers held in found.
    if (!g_state.opened) {
        // Loaded into a local first: a failed or empty load leaves the state unopened, and the
        // next call tries again.
        std::vector<Model> models;
        if (!fanengine::LoadCatalogue(fanengine::FolderOf(reinterpret_cast<const void *>(&PunkerOpenCatalogue))
                                          + "/FANS/punker.xml",
                                      models)
            || models.empty())
            return 2;
        g_state.models = std::move(models);
        g_state.opened = true;
    }
    return 0;
}

QV_EXPORT int PunkerSearch(double flow, double pressure, double, double, double maxSpeed, double density, double,
                           double, double, double, double, int, int, int, int, int, int, int, int, double, int *count)
{
    std::lock_guard<std::mutex> guard(g_lock);
    // Cleared before the checks, so a rejected request also leaves no hits to read by index.
    g_state.found.clear();
    put(count, 0);
    if (!g_state.opened || !std::isfinite(flow) || !std::isfinite(pressure) || !std::isfinite(density)
        || !std::isfinite(maxSpeed) || flow <= 0 || flow > 200000 || pressure <= 0 || pressure > 10000
        || density < 0.5 || density > 2.0 || maxSpeed <= 0)
        return 0;
    for (const Model &m : g_state.models) {
        Point p = fanengine::Select(m, flow, pressure, density);
        // The lower of the two speed limits counts: 3000 for the model and 2500 from the caller
        // gives 2500. Shaft power equal to the motor's still passes, with no margin added.
        if (!p.ok || p.speed > std::min(m.maxSpeed, maxSpeed) || p.shaftKw > m.motorKw)
            continue;
        g_state.found.push_back({&m, p, density});
    }
    const int n = int(g_state.found.size());
    put(count, n);
    return n;
}

QV_EXPORT int PunkerFanData(int index, unsigned short *text1, unsigned short *, unsigned short *text3, unsigned short *,
                            unsigned short *, unsigned short *, unsigned short *, unsigned short *text1again,
                            unsigned short *text4, double *unused1, double *unused2, double *pTotal, double *soundFurther,
                            double *soundLevel, double *speed, double *absorbedW, double *motorW,
                            double *efficiencyStatic, double *efficiencyTotal, double *band0, double *band1, int *unused3)
{
    std::lock_guard<std::mutex> guard(g_lock);
    if (index < 0 || index >= int(g_state.found.size()))
        return 1;
    // The reference holds only under the lock, since a search on another thread would clear the
    // list.
    const Found &f = g_state.found[size_t(index)];
    const Model &m = *f.model;
    const Point &p = f.point;
    putWide(text1, m.name);
    putWide(text1again, m.name);
    // The part of the name after its first space. Without a space, find gives npos, adding 1 wraps
    // to 0 and the whole name is used.
    putWide(text3, m.name.substr(m.name.find(' ') + 1));
    putWide(text4, "plug");
    put(unused1, 0.0);
    put(unused2, 0.0);
    put(unused3, 0);
    put(pTotal, p.pTotal);
    put(soundFurther, p.soundOutlet);
    put(soundLevel, p.soundOutletA);
    put(speed, p.speed);
    put(absorbedW, p.shaftKw * 1000.0);
    put(motorW, m.motorKw * 1000.0);
    // Scales the total efficiency by the static share of the pressure: 0.7 with 400 of 500 Pa
    // static gives 56 percent.
    put(efficiencyStatic, p.efficiency * p.pStatic / p.pTotal * 100.0);
    put(efficiencyTotal, p.efficiency * 100.0);
    put(band0, p.soundOutletA);
    put(band1, p.soundInletA);
    return 0;
}

QV_EXPORT int PunkerOctaves(int index, int, int *status, unsigned short *, double *bands)
{
    std::lock_guard<std::mutex> guard(g_lock);
    put(status, 0);
    if (index < 0 || index >= int(g_state.found.size()) || !bands)
        return 1;
    // The caller's array must have room for eight doubles.
    std::copy(g_state.found[size_t(index)].point.bandsOutlet, g_state.found[size_t(index)].point.bandsOutlet + 8, bands);
    return 0;
}

QV_EXPORT int PunkerCurve(int index, int kind, int *count, double *x, double *y)
{
    std::lock_guard<std::mutex> guard(g_lock);
    // Runs before the arguments are checked, so a failing call with a valid count reports no
    // points.
    put(count, 0);
    if (index < 0 || index >= int(g_state.found.size()) || kind != 2 || !count || !x || !y)
        return 1;
    const Found &f = g_state.found[size_t(index)];
    // The curve at the working speed over the family's range, the duty point
    // among its points so that a line through them meets it.
    std::vector<Point> points = fanengine::Curve(*f.model, f.point.speed, f.rho, 60);
    points.push_back(f.point);
    // The duty point was appended last; sorting by flow moves it to its place along the curve.
    std::sort(points.begin(), points.end(), [](const Point &a, const Point &b) { return a.flow < b.flow; });
    int n = 0;
    for (const Point &p : points) {
        // Skipped points do not advance n, so x and y stay paired without gaps. Each array needs
        // room for up to QVFAN_PUNKER_CURVE_POINTS values.
        if (n >= QVFAN_PUNKER_CURVE_POINTS || !std::isfinite(p.flow) || !std::isfinite(p.pTotal))
            continue;
        x[n] = p.flow;
        y[n] = p.pTotal;
        ++n;
    }
    *count = n;
    return 0;
}
