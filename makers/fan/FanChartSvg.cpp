#include "FanChartSvg.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fanengine {
namespace {

// The smallest of 1, 2, 2.5, 5 times a power of ten at or above v.
double niceCeil(double v)
{
    if (!(v > 0) || !std::isfinite(v))
        return 1;
    const double step = std::pow(10.0, std::floor(std::log10(v)));
    for (double m : {1.0, 2.0, 2.5, 5.0, 10.0})
        if (m * step >= v * (1 - 1e-12))
            return m * step;
    return 10 * step;
}

std::string num(double v, int decimals = 1)
{
    char b[64];
    std::snprintf(b, sizeof b, "%.*f", decimals, std::isfinite(v) ? v : 0.0);
    return b;
}

std::string escaped(const std::string &text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default:
            if (static_cast<unsigned char>(c) >= 0x20 && static_cast<unsigned char>(c) < 0x7f)
                out += c;
            else
                out += '?';
        }
    }
    return out;
}

bool finitePoint(double x, double y) { return std::isfinite(x) && std::isfinite(y); }

} // namespace

std::string ChartSvg(const ChartDrawing &drawing)
{
    if (!finitePoint(drawing.dutyFlow, drawing.dutyPressure) || drawing.dutyFlow <= 0 || drawing.dutyPressure < 0)
        return {};
    const int w = std::clamp(drawing.width, 200, 4000), h = std::clamp(drawing.height, 150, 4000);
    const double left = 80, top = 50, right = w - 30.0, bottom = h - 60.0;

    double qMax = drawing.dutyFlow * 1.1, pMax = drawing.dutyPressure * 1.1;
    for (const ChartCurve &c : drawing.curves)
        for (const auto &[q, p] : c.points)
            if (finitePoint(q, p)) {
                qMax = std::max(qMax, q);
                pMax = std::max(pMax, p);
            }
    qMax = niceCeil(qMax);
    pMax = niceCeil(pMax);
    const auto x = [&](double q) { return left + q / qMax * (right - left); };
    const auto y = [&](double p) { return bottom - p / pMax * (bottom - top); };

    std::string s;
    s += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    s += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.2\" baseProfile=\"tiny\" width=\"" + std::to_string(w)
         + "\" height=\"" + std::to_string(h) + "\" viewBox=\"0 0 " + std::to_string(w) + " " + std::to_string(h) + "\">\n";
    s += "<title>" + escaped(drawing.title) + "</title>\n";
    s += "<rect x=\"0\" y=\"0\" width=\"" + std::to_string(w) + "\" height=\"" + std::to_string(h)
         + "\" fill=\"white\"/>\n";
    s += "<text x=\"" + num(w / 2.0) + "\" y=\"28\" font-family=\"sans-serif\" font-size=\"16\" text-anchor=\"middle\">"
         + escaped(drawing.title) + "</text>\n";
    s += "<g id=\"plot\" data-flow-max=\"" + num(qMax, 3) + "\" data-pressure-max=\"" + num(pMax, 3) + "\" data-left=\""
         + num(left) + "\" data-top=\"" + num(top) + "\" data-right=\"" + num(right) + "\" data-bottom=\"" + num(bottom)
         + "\">\n";
    // Grid, ticks and their values: five divisions on each axis.
    for (int k = 0; k <= 5; ++k) {
        const double q = qMax * k / 5, p = pMax * k / 5;
        s += "<line x1=\"" + num(x(q)) + "\" y1=\"" + num(top) + "\" x2=\"" + num(x(q)) + "\" y2=\"" + num(bottom)
             + "\" stroke=\"#c0c0c0\" stroke-width=\"1\"/>\n";
        s += "<line x1=\"" + num(left) + "\" y1=\"" + num(y(p)) + "\" x2=\"" + num(right) + "\" y2=\"" + num(y(p))
             + "\" stroke=\"#c0c0c0\" stroke-width=\"1\"/>\n";
        s += "<text x=\"" + num(x(q)) + "\" y=\"" + num(bottom + 18) + "\" font-family=\"sans-serif\" font-size=\"12\" "
             "text-anchor=\"middle\">" + num(q, 0) + "</text>\n";
        s += "<text x=\"" + num(left - 8) + "\" y=\"" + num(y(p) + 4) + "\" font-family=\"sans-serif\" font-size=\"12\" "
             "text-anchor=\"end\">" + num(p, 0) + "</text>\n";
    }
    // Axes with their titles and units.
    s += "<polyline id=\"axes\" points=\"" + num(left) + "," + num(top) + " " + num(left) + "," + num(bottom) + " "
         + num(right) + "," + num(bottom) + "\" fill=\"none\" stroke=\"black\" stroke-width=\"1.5\"/>\n";
    s += "<text x=\"" + num(right) + "\" y=\"" + num(bottom + 42) + "\" font-family=\"sans-serif\" font-size=\"13\" "
         "text-anchor=\"end\">Q [m3/h]</text>\n";
    s += "<text x=\"" + num(left - 70) + "\" y=\"" + num(top - 14) + "\" font-family=\"sans-serif\" font-size=\"13\">"
         + escaped(drawing.pressureTitle) + "</text>\n";
    // The speed curves, labelled at their last point.
    for (const ChartCurve &c : drawing.curves) {
        std::string points;
        double lx = 0, ly = 0;
        int n = 0;
        for (const auto &[q, p] : c.points) {
            if (!finitePoint(q, p) || q < 0 || p < 0)
                continue;
            points += (n++ ? " " : "") + num(x(q), 2) + "," + num(y(p), 2);
            lx = x(q);
            ly = y(p);
        }
        if (n < 2)
            continue;
        s += std::string("<polyline class=\"") + (c.working ? "speed working" : "speed") + "\" data-speed=\""
             + num(c.speed, 0) + "\" points=\"" + points + "\" fill=\"none\" stroke=\""
             + (c.working ? "#006400" : "#00a000") + "\" stroke-width=\"" + (c.working ? "2.5" : "1.5") + "\"/>\n";
        s += "<text x=\"" + num(lx + 4) + "\" y=\"" + num(ly + 4) + "\" font-family=\"sans-serif\" font-size=\"11\">"
             + num(c.speed, 0) + " rpm</text>\n";
    }
    // The duty point.
    s += "<circle id=\"duty-point\" data-flow=\"" + num(drawing.dutyFlow, 2) + "\" data-pressure=\""
         + num(drawing.dutyPressure, 2) + "\" cx=\"" + num(x(drawing.dutyFlow), 2) + "\" cy=\"" + num(y(drawing.dutyPressure), 2)
         + "\" r=\"6\" fill=\"red\" stroke=\"black\" stroke-width=\"1\"/>\n";
    s += "<text x=\"" + num(x(drawing.dutyFlow) + 10) + "\" y=\"" + num(y(drawing.dutyPressure) - 10)
         + "\" font-family=\"sans-serif\" font-size=\"12\" fill=\"#c00000\">" + num(drawing.dutyFlow, 0) + " m3/h, "
         + num(drawing.dutyPressure, 0) + " Pa</text>\n";
    s += "</g>\n</svg>\n";
    return s;
}

bool WriteChartSvg(const std::string &folder, const std::string &baseName, const ChartDrawing &drawing, std::string &path)
{
    path.clear();
    if (folder.empty() || folder.front() != '/' || folder.size() > 1024)
        return false;
    char resolved[PATH_MAX];
    if (!realpath(folder.c_str(), resolved))
        return false;
    struct stat st{};
    if (stat(resolved, &st) != 0 || !S_ISDIR(st.st_mode))
        return false;
    const std::string text = ChartSvg(drawing);
    if (text.empty())
        return false;
    std::string name;
    for (char c : baseName.substr(0, 64))
        name += (std::isalnum(static_cast<unsigned char>(c)) && static_cast<unsigned char>(c) < 0x80) || c == '-'
                        || c == '_'
                    ? c
                    : '_';
    if (name.empty())
        name = "chart";
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string candidate = std::string(resolved) + "/" + name + "-" + std::to_string(getpid()) + "-"
                                      + std::to_string(counter++) + ".svg";
        const int fd = open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return false;
        }
        size_t done = 0;
        while (done < text.size()) {
            const ssize_t n = write(fd, text.data() + done, text.size() - done);
            if (n <= 0)
                break;
            done += size_t(n);
        }
        const bool ok = close(fd) == 0 && done == text.size();
        if (!ok) {
            unlink(candidate.c_str());
            return false;
        }
        path = candidate;
        return true;
    }
    return false;
}

} // namespace fanengine
