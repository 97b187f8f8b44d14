/*
 * Computes duty points, curves, sound and motor frequencies of fans from dimensionless family
 * data, and reads the fans themselves from a text catalogue. DataOf gives a family's constants,
 * pressuresAt turns flow and speed into pressures, and AtSpeed adds efficiency, shaft power and
 * sound; Select and Curve both build on AtSpeed. Results carry the failure: a Point with ok false,
 * an empty vector or string, a frequency of 0, or false with a reason. The constant tables are the
 * only shared state, so no call has to come before another.
 */
#include "FanEngine.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fstream>
#include <sstream>

namespace fanengine {
namespace {

constexpr double kPi = 3.14159265358979323846;
// A-weighting of the octave bands 63 Hz .. 8 kHz.
constexpr double kAWeight[8] = {-26.2, -16.1, -8.6, -3.2, 0.0, 1.2, 1.0, -1.1};

// DataOf indexes the rows by the numeric value of Family, so their order must stay that of the
// enumerators.
const FamilyData kFamilies[] = {
    // forward-curved, housed
    {0.12, 0.55, 2.45, -0.6, -2.2, 0.66, 0.33, 0.40, 41.0, {-2, -4, -7, -10, -14, -18, -23, -28}},
    // backward-curved, housed
    {0.05, 0.30, 1.12, -0.4, -3.2, 0.80, 0.17, 0.22, 36.0, {-6, -5, -6, -8, -11, -15, -19, -24}},
    // airfoil, housed
    {0.05, 0.30, 1.18, -0.3, -3.6, 0.84, 0.17, 0.21, 34.0, {-6, -5, -6, -8, -11, -15, -20, -25}},
    // plug fan
    {0.05, 0.30, 1.00, -0.3, -3.5, 0.74, 0.17, 0.22, 37.0, {-5, -5, -6, -8, -11, -14, -18, -23}},
    // EC plug fan
    {0.05, 0.30, 1.00, -0.3, -3.5, 0.78, 0.17, 0.22, 36.0, {-5, -5, -6, -8, -11, -14, -18, -23}},
};

double psiOf(const FamilyData &f, double phi) { return f.psi0 + f.psi1 * phi + f.psi2 * phi * phi; }
double etaOf(const FamilyData &f, double phi)
{
    // For the housed backward-curved family, phi 0.28 gives x = 0.5 and eta = 0.80 x 0.75 = 0.60.
    // The floor of 0.05 keeps the efficiency positive far from the optimum, because AtSpeed
    // divides by it.
    const double x = (phi - f.phiOpt) / f.width;
    return std::max(0.05, f.etaMax * (1.0 - x * x));
}

// Level sum of dB values.
double levelSum(const double *l, int n, const double *weight = nullptr)
{
    // Levels add as powers: two bands of 60 dB give about 63 dB.
    double s = 0;
    for (int i = 0; i < n; ++i)
        s += std::pow(10.0, (l[i] + (weight ? weight[i] : 0.0)) / 10.0);
    return s > 0 ? 10.0 * std::log10(s) : 0.0;
}

std::string attribute(const std::string &line, const char *name)
{
    // The leading space makes the whole name match, so that a longer name merely ending in this
    // one is not taken for it.
    const std::string key = std::string(" ") + name + "=\"";
    const auto at = line.find(key);
    if (at == std::string::npos)
        return {};
    const auto start = at + key.size();
    const auto end = line.find('"', start);
    if (end == std::string::npos)
        return {};
    std::string v = line.substr(start, end - start);
    // The few entities a name can hold.
    for (const auto &[entity, c] : {std::pair{"&amp;", "&"}, std::pair{"&quot;", "\""}, std::pair{"&lt;", "<"},
                                    std::pair{"&gt;", ">"}}) {
        for (auto p = v.find(entity); p != std::string::npos; p = v.find(entity, p + 1))
            v.replace(p, std::strlen(entity), c);
    }
    return v;
}

bool number(const std::string &text, double &out)
{
    // strtod would turn an empty text into 0, so an absent attribute has to be refused here. Text
    // after the number ("12mm") fails below, and out is then left unchanged.
    if (text.empty())
        return false;
    char *end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    if (!end || *end != '\0' || !std::isfinite(v))
        return false;
    out = v;
    return true;
}

} // namespace

const FamilyData &DataOf(Family f)
{
    const int i = std::clamp(int(f), 0, int(sizeof kFamilies / sizeof kFamilies[0]) - 1);
    return kFamilies[i];
}

double AirDensity(double temperatureC, double altitudeM)
{
    if (!std::isfinite(temperatureC) || !std::isfinite(altitudeM))
        return 1.204;
    // The limits keep the absolute temperature and the base of the power positive; above about
    // 44300 m the base would be negative and the result NaN. At 20 C and 0 m the formula gives
    // 1.204, the same as the fallback.
    const double t = std::clamp(temperatureC, -60.0, 200.0);
    const double h = std::clamp(altitudeM, -500.0, 6000.0);
    const double p = 101325.0 * std::pow(1.0 - 2.25577e-5 * h, 5.25588);
    return p / (287.05 * (t + 273.15));
}

bool LoadCatalogue(const std::string &path, std::vector<Model> &models, std::string *error)
{
    std::ifstream in(path);
    if (!in) {
        if (error)
            *error = "catalogue not found: " + path;
        return false;
    }
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        // Reading goes line by line: an element must have its attributes on the line of its
        // opening tag, and one line yields one model.
        if (line.find("<fan ") == std::string::npos)
            continue;
        Model m;
        m.name = attribute(line, "name");
        m.series = attribute(line, "series");
        m.code = attribute(line, "code");
        const std::string family = attribute(line, "family");
        if (family == "forward")
            m.family = Family::ForwardHoused;
        else if (family == "backward")
            m.family = Family::BackwardHoused;
        else if (family == "airfoil")
            m.family = Family::Airfoil;
        else if (family == "plug")
            m.family = Family::Plug;
        else if (family == "ecplug")
            m.family = Family::EcPlug;
        else {
            if (error)
                *error = "unknown family at line " + std::to_string(lineNo);
            return false;
        }
        double v = 0;
        const auto take = [&](const char *name, double &field, bool needed, double lo, double hi) {
            // An optional value that is absent or unreadable keeps the default of its field, while
            // a readable one outside lo..hi rejects the fan, and with it the load.
            if (!number(attribute(line, name), v))
                return !needed;
            if (v < lo || v > hi)
                return false;
            field = v;
            return true;
        };
        double phases = 3;
        if (m.name.empty() || !take("diameter", m.diameter, true, 50, 3000) || !take("maxspeed", m.maxSpeed, true, 100, 20000)
            || !take("motorkw", m.motorKw, false, 0, 1000) || !take("outlet", m.outletArea, false, 0, 20)
            || !take("width", m.width, false, 0, 5000) || !take("height", m.height, false, 0, 5000)
            || !take("length", m.length, false, 0, 5000) || !take("voltage", m.voltage, false, 0, 1000)
            || !take("phases", phases, false, 1, 3)) {
            if (error)
                *error = "bad fan at line " + std::to_string(lineNo);
            return false;
        }
        m.phases = int(phases);
        // Models are appended to what the caller passed in, and those read before a bad line
        // remain there when the load returns false.
        models.push_back(m);
    }
    return true;
}

namespace {

// The pressures of a point (its flow, speed, coefficients and pressures),
// without its efficiency, power and sound: all a search for a speed compares.
void pressuresAt(const Model &m, const FamilyData &f, double flowM3h, double speed, double rho, Point &p)
{
    const double d = m.diameter / 1000.0;
    const double q = flowM3h / 3600.0;
    const double u = kPi * d * speed / 60.0;
    const double area = kPi * d * d / 4.0;
    p.flow = flowM3h;
    p.speed = speed;
    // Nothing is checked here, so flow, speed and diameter must be positive. Example, housed
    // backward-curved, 500 mm, 1500 rpm, 7200 m3/h, rho 1.2: u = 39.27 m/s, phi = 0.259, psi =
    // 0.801, total pressure about 741 Pa.
    p.phi = q / (area * u);
    p.psi = psiOf(f, p.phi);
    p.pTotal = p.psi * rho * u * u / 2.0;
    p.outletVelocity = m.outletArea > 0 ? q / m.outletArea : 0.0;
    p.pDynamic = rho / 2.0 * p.outletVelocity * p.outletVelocity;
    p.pStatic = p.pTotal - p.pDynamic;
}

} // namespace

Point AtSpeed(const Model &m, double flowM3h, double speed, double rho)
{
    Point p;
    // The negated comparisons also catch NaN, which a plain "<= 0" would let through.
    if (!(flowM3h > 0) || !(speed > 0) || !(rho > 0) || !(m.diameter > 0) || !std::isfinite(flowM3h)
        || !std::isfinite(speed) || !std::isfinite(rho))
        return p;
    const FamilyData &f = DataOf(m.family);
    const double q = flowM3h / 3600.0;
    pressuresAt(m, f, flowM3h, speed, rho, p);
    p.efficiency = etaOf(f, p.phi);
    p.shaftKw = q * p.pTotal / (p.efficiency * 1000.0);
    SoundOf(m.family, flowM3h, p.pTotal, p);
    // The small margin admits points meant to lie exactly on a range end, as Select and Curve ask
    // for, despite rounding. A point outside the range keeps its computed values; only ok tells it
    // apart.
    p.ok = p.phi >= f.phiMin - 1e-12 && p.phi <= f.phiMax + 1e-12 && p.pTotal > 0 && std::isfinite(p.shaftKw);
    return p;
}

void SoundOf(Family family, double flowM3h, double pTotal, Point &p)
{
    const FamilyData &f = DataOf(family);
    const double q = flowM3h / 3600.0;
    // On this return the sound fields of p stay as they were, which is 0 for a fresh Point.
    if (!(pTotal > 1.0) || !(q > 0) || !std::isfinite(pTotal) || !std::isfinite(q))
        return;
    const double lw = f.specificSound + 10.0 * std::log10(q) + 20.0 * std::log10(pTotal);
    // Taking off the spectrum's own level sum makes the eight outlet bands add up to exactly lw,
    // whatever the offset of the table.
    const double shape = levelSum(f.spectrum, 8);
    for (int i = 0; i < 8; ++i) {
        p.bandsOutlet[i] = lw + f.spectrum[i] - shape;
        p.bandsInlet[i] = p.bandsOutlet[i] - 3.0;
    }
    p.soundOutlet = lw;
    p.soundInlet = lw - 3.0;
    p.soundOutletA = levelSum(p.bandsOutlet, 8, kAWeight);
    p.soundInletA = levelSum(p.bandsInlet, 8, kAWeight);
}

std::string Attribute(const std::string &line, const char *name) { return attribute(line, name); }

Point Select(const Model &m, double flowM3h, double staticPa, double rho)
{
    Point none;
    if (!(flowM3h > 0) || !(staticPa > 0) || !(rho > 0) || !std::isfinite(flowM3h) || !std::isfinite(staticPa))
        return none;
    const FamilyData &f = DataOf(m.family);
    const double d = m.diameter / 1000.0;
    const double q = flowM3h / 3600.0;
    const double area = kPi * d * d / 4.0;
    // Speeds at the two ends of the family's flow-coefficient range.
    const auto speedAt = [&](double phi) { return q / (area * phi) * 60.0 / (kPi * d); };
    // Speed and phi are inverse at a fixed flow, so the largest phi gives the lowest speed. For
    // 500 mm, 3600 m3/h and phi 0.05 to 0.30 the speeds run from about 3891 down to 648 rpm.
    double lo = speedAt(f.phiMax);
    double hi = std::min(speedAt(f.phiMin), m.maxSpeed);
    if (!(hi > lo))
        return none;
    const double pHi = AtSpeed(m, flowM3h, hi, rho).pStatic;
    const double pLo = AtSpeed(m, flowM3h, lo, rho).pStatic;
    // The wanted pressure must lie between the two ends, or the bisection would close in on an end
    // instead of a solution.
    if (pHi < staticPa || pLo > staticPa)
        return none;
    // The static pressure rises with the speed at a fixed flow (psi falls
    // with phi); each step compares the pressures alone (the speed lies
    // between two valid ones, so the point's checks hold).
    Point at;
    for (int i = 0; i < 200 && hi - lo > 1e-9 * hi; ++i) {
        const double mid = 0.5 * (lo + hi);
        pressuresAt(m, f, flowM3h, mid, rho, at);
        if (at.pStatic < staticPa)
            lo = mid;
        else
            hi = mid;
    }
    Point p = AtSpeed(m, flowM3h, 0.5 * (lo + hi), rho);
    // The full point is checked once more against the request, to within a millionth of the
    // pressure plus 1e-6 Pa.
    if (!p.ok || std::fabs(p.pStatic - staticPa) > 1e-6 * staticPa + 1e-6)
        return none;
    return p;
}

std::vector<Point> Curve(const Model &m, double speed, double rho, int points)
{
    std::vector<Point> out;
    if (points < 2 || !(speed > 0) || !(m.diameter > 0))
        return out;
    const FamilyData &f = DataOf(m.family);
    const double d = m.diameter / 1000.0;
    const double u = kPi * d * speed / 60.0;
    const double area = kPi * d * d / 4.0;
    for (int i = 0; i < points; ++i) {
        // Even steps in phi, both ends included: 5 points over 0.05 to 0.30 lie 0.0625 apart.
        // Fewer than 2 points would divide by zero, hence the check above.
        const double phi = f.phiMin + (f.phiMax - f.phiMin) * i / (points - 1);
        const Point p = AtSpeed(m, phi * area * u * 3600.0, speed, rho);
        if (p.ok)
            out.push_back(p);
    }
    return out;
}

std::string FolderOf(const void *address)
{
    Dl_info info{};
    if (!dladdr(address, &info) || !info.dli_fname)
        return {};
    char resolved[PATH_MAX];
    // If the path cannot be resolved, the name the loader reports is used as it stands; it may
    // lack a slash, which gives ".".
    std::string path = realpath(info.dli_fname, resolved) ? std::string(resolved) : std::string(info.dli_fname);
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

void PutText(char *field, int size, const std::string &text)
{
    // Clearing the whole field first removes old bytes and supplies the closing zero, as at most
    // size - 1 bytes are copied: a field of 8 takes 7. The size must be at least 1.
    std::memset(field, 0, size_t(size));
    std::memcpy(field, text.data(), std::min(text.size(), size_t(size - 1)));
}

double InverterFrequency(const Motor &motor, double speed, double shaftKw)
{
    if (!(motor.poles >= 2 && motor.ratedHz > 0 && motor.ratedSpeed > 0 && motor.ratedKw > 0 && speed > 0
          && shaftKw >= 0 && std::isfinite(speed) && std::isfinite(shaftKw)))
        return 0;
    const double synchronous = 120.0 * motor.ratedHz / motor.poles;
    const double ratedSlip = synchronous - motor.ratedSpeed;
    if (!(ratedSlip >= 0 && ratedSlip < synchronous))
        return 0;
    // Power over speed stands for torque, as the constant factor cancels. A 4-pole motor of 4 kW
    // at 1450 rpm on 50 Hz has a rated slip of 50 rpm; giving 2.048 kW at 1160 rpm its torque
    // share is 0.64, so the frequency is (1160 + 32) x 4 / 120 = 39.7 Hz.
    const double torqueShare = (shaftKw / speed) / (motor.ratedKw / motor.ratedSpeed);
    return (speed + ratedSlip * torqueShare) * motor.poles / 120.0;
}

double MaximumFrequency(const Motor &motor, double speed, double shaftKw, double topSpeed)
{
    if (!(shaftKw > 0 && speed > 0 && topSpeed > 0 && motor.ratedKw > 0))
        return 0;
    // The cube root inverts the cubic power law. The same motor and duty give 1160 x 1.25 = 1450
    // rpm, hence 50 Hz, unless topSpeed is lower. A duty above the rated power gives a speed below
    // its own.
    const double top = std::min(topSpeed, speed * std::cbrt(motor.ratedKw / shaftKw));
    const double share = top / speed;
    return InverterFrequency(motor, top, shaftKw * share * share * share);
}

} // namespace fanengine
