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
