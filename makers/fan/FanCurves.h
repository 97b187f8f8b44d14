#pragma once
// The curve records the fan makers' libraries hand to the program: one
// polynomial y = c0 + c1 x + ... + c5 x^5 over an airflow range (x in m3/h,
// y in Pa), labelled by the speed (rpm), efficiency (%) or shaft power (kW)
// it stands for.

#include "FanEngine.h"

#include <vector>

namespace fancurves {

enum class Kind { Speed, StaticSpeed, Efficiency, Power };

struct Record {
    double values[9] = {}; // label, c0..c5, x minimum, x maximum
    double label() const { return values[0]; }
    double xMin() const { return values[7]; }
    double xMax() const { return values[8]; }
    double At(double x) const;
};

// The records of a model at the air density; the working speed (0: none)
// gets a speed curve of its own.
std::vector<Record> Records(const fanengine::Model &m, double rho, double workingSpeed, Kind kind, int maxRecords);

// Least-squares polynomial of degree `degree` (at most 5) through points; the
// coefficients go to c[0..degree], the others 0. False when it cannot be fitted.
bool Fit(const std::vector<double> &x, const std::vector<double> &y, int degree, double c[6]);

} // namespace fancurves
