#pragma once
// The performance chart the makers' libraries draw for a chosen fan: its
// speed curves in the pressure-airflow plane with the duty point, written as
// an SVG picture into a folder the caller names.
//
// The picture is self-describing: the plot group ("plot") carries the value
// ranges and the pixel frame of its axes (data-flow-max, data-pressure-max,
// data-left, data-top, data-right, data-bottom), each speed curve is a
// polyline of class "speed" with its speed in data-speed (the working speed
// also of class "working"), and the duty point is the circle "duty-point"
// with data-flow (m3/h) and data-pressure (Pa).

#include <string>
#include <utility>
#include <vector>

namespace fanengine {

struct ChartCurve {
    double speed = 0;                               // rpm
    bool working = false;                           // the curve of the duty point
    std::vector<std::pair<double, double>> points;  // airflow m3/h, pressure Pa
};

struct ChartDrawing {
    std::string title;          // the fan's name
    std::string pressureTitle;  // the pressure axis' title, e.g. "p_sf [Pa]"
    int width = 800, height = 600;
    std::vector<ChartCurve> curves;
    double dutyFlow = 0, dutyPressure = 0;
};

// The SVG text of a chart; empty when the chart has no finite duty point.
std::string ChartSvg(const ChartDrawing &drawing);

// Writes the chart into an existing folder (an absolute path) as a new file
// named after the base name (letters, digits, "-" and "_" kept, others "_");
// false when the folder is not usable or the file cannot be written. The
// file is created anew, never through an existing name or link.
bool WriteChartSvg(const std::string &folder, const std::string &baseName, const ChartDrawing &drawing, std::string &path);

} // namespace fanengine
