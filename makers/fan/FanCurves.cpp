/*
 * Turns a fan's dimensionless family data into curves of pressure over airflow, each held as one
 * Record: a label in values[0], six polynomial coefficients from values[1] and the flow range in
 * values[7] and values[8]. Records builds them for a density and one kind of curve. Speed and
 * efficiency curves have exact coefficients; constant-power curves are sampled and passed through
 * Fit, a least-squares solver. Record::At evaluates the polynomial.
 */
#include "FanCurves.h"

#include <algorithm>
#include <cmath>

namespace fancurves {
namespace {
constexpr double kPi = 3.14159265358979323846;
}

// Sums the coefficients in rising powers of x, the constant first. The flow range is not checked,
// so the caller has to keep x between values[7] and values[8].
double Record::At(double x) const
{
    double y = 0, p = 1;
    for (int k = 0; k < 6; ++k, p *= x)
        y += values[1 + k] * p;
    return y;
}

// Least squares by the normal equations. Coefficients above the degree stay zero, so At can always
// sum six. Fails with fewer points than coefficients; c is meaningful only when the result is
// true.
bool Fit(const std::vector<double> &x, const std::vector<double> &y, int degree, double c[6])
{
    for (int k = 0; k < 6; ++k)
        c[k] = 0;
    const int n = degree + 1;
    if (degree < 0 || degree > 5 || x.size() != y.size() || int(x.size()) < n)
        return false;
    // Fitted in x / s to keep the normal equations well conditioned.
    double s = 0;
    for (double v : x)
        s = std::max(s, std::fabs(v));
    if (!(s > 0))
        return false;
    double a[6][7] = {};
    for (size_t i = 0; i < x.size(); ++i) {
        // The matrix needs powers up to r + col, at most 5 + 5 = 10, hence eleven entries.
        double pw[11];
        pw[0] = 1;
        for (int k = 1; k < 11; ++k)
            pw[k] = pw[k - 1] * (x[i] / s);
        for (int r = 0; r < n; ++r) {
            for (int col = 0; col < n; ++col)
                a[r][col] += pw[r + col];
            // Column n holds the right-hand side.
            a[r][n] += pw[r] * y[i];
        }
    }
    for (int col = 0; col < n; ++col) {
        int pivot = col;
        for (int r = col + 1; r < n; ++r)
            if (std::fabs(a[r][col]) > std::fabs(a[pivot][col]))
                pivot = r;
        if (std::fabs(a[pivot][col]) < 1e-300)
            return false;
        for (int k = 0; k <= n; ++k)
            std::swap(a[col][k], a[pivot][k]);
        // Clears the column above the pivot as well as below, which leaves a diagonal matrix and
        // needs no back substitution.
        for (int r = 0; r < n; ++r) {
            if (r == col)
                continue;
            const double f = a[r][col] / a[col][col];
            for (int k = col; k <= n; ++k)
                a[r][k] -= f * a[col][k];
        }
    }
    // Undoes the scaling: a coefficient b of (x / s)^k is b / s^k for x^k. With s = 2000, a linear
    // 500 becomes 0.25.
    double scale = 1;
    for (int k = 0; k < n; ++k, scale *= s) {
        c[k] = a[k][n] / a[k][k] / scale;
        if (!std::isfinite(c[k]))
            return false;
    }
    return true;
}

std::vector<Record> Records(const fanengine::Model &m, double rho, double workingSpeed, Kind kind, int maxRecords)
{
    std::vector<Record> out;
    if (!(m.diameter > 0) || !(m.maxSpeed > 0) || !(rho > 0))
        return out;
    const fanengine::FamilyData &f = fanengine::DataOf(m.family);
    const double d = m.diameter / 1000.0;
    const double area = kPi * d * d / 4.0;
    // Tip speed in m/s from rpm: a 500 mm wheel at 1200 rpm gives 31.4. A flow coefficient of 0.2
    // is then about 4440 m3/h.
    const auto tip = [&](double n) { return kPi * d * n / 60.0; };
    const auto flowAt = [&](double phi, double n) { return phi * area * tip(n) * 3600.0; }; // m3/h
    switch (kind) {
    case Kind::Speed:
    case Kind::StaticSpeed: {
        std::vector<double> speeds;
        for (double r : {0.5, 0.6, 0.7, 0.8, 0.9, 1.0})
            speeds.push_back(r * m.maxSpeed);
        if (workingSpeed > 0 && workingSpeed <= m.maxSpeed) {
            // The working speed replaces the nearest fixed one.
            auto nearest = std::min_element(speeds.begin(), speeds.end(), [&](double a, double b) {
                return std::fabs(a - workingSpeed) < std::fabs(b - workingSpeed);
            });
            *nearest = workingSpeed;
        }
        std::sort(speeds.begin(), speeds.end());
        for (double n : speeds) {
            const double u = tip(n);
            const double k = rho * u * u / 2.0;
            // Turns m3/h into the flow coefficient, phi = q * s1, so psi's polynomial in phi
            // becomes one in q by multiplying in s1 per power.
            const double s1 = 1.0 / (3600.0 * area * u);
            Record r;
            r.values[0] = n;
            r.values[1] = k * f.psi0;
            r.values[2] = k * f.psi1 * s1;
            r.values[3] = k * f.psi2 * s1 * s1;
            if (kind == Kind::StaticSpeed && m.outletArea > 0)
                r.values[3] -= rho / 2.0 / std::pow(3600.0 * m.outletArea, 2);
            r.values[7] = flowAt(f.phiMin, n);
            r.values[8] = flowAt(f.phiMax, n);
            out.push_back(r);
        }
        break;
    }
    case Kind::Efficiency:
        for (double share : {0.95, 0.9, 0.8, 0.7}) {
            const double eta = share * f.etaMax;
            // Inverts the efficiency parabola eta = etaMax * (1 - ((phi - phiOpt) / width)^2); a
            // share of 0.9 lies 0.316 widths either side of the optimum.
            const double dphi = f.width * std::sqrt(1.0 - share);
            for (double phi : {f.phiOpt - dphi, f.phiOpt + dphi}) {
                if (phi < f.phiMin || phi > f.phiMax)
                    continue;
                const double psi = f.psi0 + f.psi1 * phi + f.psi2 * phi * phi;
                Record r;
                r.values[0] = std::round(eta * 1000.0) / 10.0;
                // At a fixed phi the pressure follows the flow squared, a parabola through the
                // origin with this single coefficient.
                r.values[3] = psi * rho / 2.0 / std::pow(3600.0 * area * phi, 2);
                r.values[7] = flowAt(phi, 0.3 * m.maxSpeed);
                r.values[8] = flowAt(phi, m.maxSpeed);
                out.push_back(r);
            }
        }
        break;
    case Kind::Power: {
        // The shaft power at best efficiency and highest speed, not the largest along the curve.
        const double pMax = fanengine::AtSpeed(m, flowAt(f.phiOpt, m.maxSpeed), m.maxSpeed, rho).shaftKw;
        for (double share : {0.125, 0.25, 0.5, 0.75, 1.0}) {
            // The power of the curve, to the hundredth of a kW it is labelled with.
            const double kw = std::round(share * pMax * 100.0) / 100.0;
            // Small fans can round to nothing: 0.125 of 0.03 kW becomes 0.00 and gets no curve.
            if (!(kw > 0))
                continue;
            std::vector<double> xs, ys;
            for (int i = 0; i <= 24; ++i) {
                const double phi = f.phiMin + (f.phiMax - f.phiMin) * i / 24.0;
                const double psi = f.psi0 + f.psi1 * phi + f.psi2 * phi * phi;
                // The floor of 0.05 keeps the efficiency positive far from the optimum, where the
                // parabola drops below zero and the cube root would give a negative speed.
                const double e = std::max(0.05, f.etaMax * (1.0 - std::pow((phi - f.phiOpt) / f.width, 2)));
                // kw = phi A psi rho u^3 / (2 e) / 1000
                const double u = std::cbrt(2.0 * e * kw * 1000.0 / (phi * area * psi * rho));
                xs.push_back(phi * area * u * 3600.0);
                ys.push_back(psi * rho * u * u / 2.0);
            }
            Record r;
            double c[6];
            // Pressure at constant power is no polynomial in flow, hence the fit; a failed one
            // drops just this curve.
            if (!Fit(xs, ys, 5, c))
                continue;
            r.values[0] = kw;
            for (int k = 0; k < 6; ++k)
                r.values[1 + k] = c[k];
            // Flow need not rise with phi here, as the speed changes too, so the ends are searched
            // for.
            r.values[7] = *std::min_element(xs.begin(), xs.end());
            r.values[8] = *std::max_element(xs.begin(), xs.end());
            out.push_back(r);
        }
        break;
    }
    }
    // Cuts from the end, so the highest speeds or powers, or the lowest efficiencies, go first.
    if (int(out.size()) > maxRecords)
        out.resize(size_t(maxRecords));
    return out;
}

} // namespace fancurves
