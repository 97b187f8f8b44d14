/*
 * Draws a fan chart as SVG text in memory and stores it as a new file. ChartSvg settles the axis
 * ranges from the duty point and the curves, maps flows and pressures to pixels, then emits grid,
 * axes, curves and duty point in that order, so later elements lie over earlier ones.
 * WriteChartSvg checks the folder and has the text ready before it creates a file, so a chart that
 * cannot be drawn leaves nothing on disk. The file name counter is the one state shared between
 * calls.
 */
#include "FanChartSvg.h"

#include <QByteArray>
#include <QString>
#include <QXmlStreamWriter>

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
    // Zero, negative and NaN ranges become 1, so the axis scales can divide by the result.
    if (!(v > 0) || !std::isfinite(v))
        return 1;
    // The power of ten at or below v: 1650 gives 1000, and the loop then returns 2000, the first
    // multiple that reaches it.
    const double step = std::pow(10.0, std::floor(std::log10(v)));
    for (double m : {1.0, 2.0, 2.5, 5.0, 10.0})
        if (m * step >= v * (1 - 1e-12))
            return m * step;
    return 10 * step;
}

std::string num(double v, int decimals = 1)
{
    char b[64];
    // A non-finite value is printed as 0, so "nan" or "inf" never gets into an attribute.
    std::snprintf(b, sizeof b, "%.*f", decimals, std::isfinite(v) ? v : 0.0);
    return b;
}

// A text of the maker as XML characters: UTF-8, control characters left out.
QString xmlText(const std::string &text)
{
    QString out = QString::fromUtf8(text.data(), qsizetype(text.size()));
    // XML 1.0 allows no characters below 0x20 except tab, line feed and carriage return; escaping
    // cannot help, so the others have to go.
    out.removeIf([](QChar c) { return c.unicode() < 0x20 && c != u'\t' && c != u'\n' && c != u'\r'; });
    return out;
}

bool finitePoint(double x, double y) { return std::isfinite(x) && std::isfinite(y); }

} // namespace

std::string ChartSvg(const ChartDrawing &drawing)
{
    // The flow must be above zero, while a pressure of exactly zero is still drawn. The empty text
    // is the failure sign WriteChartSvg tests for.
    if (!finitePoint(drawing.dutyFlow, drawing.dutyPressure) || drawing.dutyFlow <= 0 || drawing.dutyPressure < 0)
        return {};
    // The lower limits keep the plot frame from turning inside out: at 200 by 150 it still spans
    // 90 by 40 pixels between the margins below.
    const int w = std::clamp(drawing.width, 200, 4000), h = std::clamp(drawing.height, 150, 4000);
    const double left = 80, top = 50, right = w - 30.0, bottom = h - 60.0;

    // The tenth on top keeps the duty point off the frame's edge even without curves. A duty flow
    // of 5000 asks for 5500, which niceCeil turns into an axis to 10000.
    double qMax = drawing.dutyFlow * 1.1, pMax = drawing.dutyPressure * 1.1;
    for (const ChartCurve &c : drawing.curves)
        for (const auto &[q, p] : c.points)
            if (finitePoint(q, p)) {
                qMax = std::max(qMax, q);
                pMax = std::max(pMax, p);
            }
    qMax = niceCeil(qMax);
    pMax = niceCeil(pMax);
    const auto xOf = [&](double q) { return left + q / qMax * (right - left); };
    // SVG counts y downwards, so pressure is subtracted from the bottom edge: 0 Pa lies on bottom,
    // pMax on top.
    const auto yOf = [&](double p) { return bottom - p / pMax * (bottom - top); };

    // Written through Qt's XML writer: the maker's texts (the fan's name, the
    // axis title) come out escaped whatever they hold.
    QByteArray out;
    QXmlStreamWriter x(&out);
    x.setAutoFormatting(true);
    x.setAutoFormattingIndent(0);
    // Attributes attach to the element just started, so calls must come before any characters or
    // the next element are written.
    const auto attr = [&x](const char *name, const std::string &value) {
        x.writeAttribute(QLatin1String(name), QString::fromStdString(value));
    };
    const auto text = [&x, &attr](double px, double py, int size, const char *anchor, const std::string &body,
                                  const char *fill = nullptr) {
        x.writeStartElement(QStringLiteral("text"));
        attr("x", num(px));
        attr("y", num(py));
        attr("font-family", "sans-serif");
        attr("font-size", std::to_string(size));
        if (anchor)
            attr("text-anchor", anchor);
        // Without a fill the text takes SVG's default, black.
        if (fill)
            attr("fill", fill);
        x.writeCharacters(xmlText(body));
        x.writeEndElement();
    };
    const auto line = [&x, &attr](double x1, double y1, double x2, double y2) {
        x.writeEmptyElement(QStringLiteral("line"));
        attr("x1", num(x1));
        attr("y1", num(y1));
        attr("x2", num(x2));
        attr("y2", num(y2));
        attr("stroke", "#c0c0c0");
        attr("stroke-width", "1");
    };
    x.writeStartDocument();
    x.writeStartElement(QStringLiteral("svg"));
    x.writeDefaultNamespace(QStringLiteral("http://www.w3.org/2000/svg"));
    attr("version", "1.2");
    attr("baseProfile", "tiny");
    attr("width", std::to_string(w));
    attr("height", std::to_string(h));
    attr("viewBox", "0 0 " + std::to_string(w) + " " + std::to_string(h));
    x.writeTextElement(QStringLiteral("title"), xmlText(drawing.title));
    x.writeEmptyElement(QStringLiteral("rect"));
    attr("x", "0");
    attr("y", "0");
    attr("width", std::to_string(w));
    attr("height", std::to_string(h));
    attr("fill", "white");
    text(w / 2.0, 28, 16, "middle", drawing.title);
    x.writeStartElement(QStringLiteral("g"));
    attr("id", "plot");
    // With the two ranges and the frame a reader can turn pixels back into values: q = (x - left)
    // / (right - left) * data-flow-max.
    attr("data-flow-max", num(qMax, 3));
    attr("data-pressure-max", num(pMax, 3));
    attr("data-left", num(left));
    attr("data-top", num(top));
    attr("data-right", num(right));
    attr("data-bottom", num(bottom));
    // Grid, ticks and their values: five divisions on each axis.
    for (int k = 0; k <= 5; ++k) {
        const double q = qMax * k / 5, p = pMax * k / 5;
        line(xOf(q), top, xOf(q), bottom);
        line(left, yOf(p), right, yOf(p));
        text(xOf(q), bottom + 18, 12, "middle", num(q, 0));
        text(left - 8, yOf(p) + 4, 12, "end", num(p, 0));
    }
    // Axes with their titles and units.
    x.writeEmptyElement(QStringLiteral("polyline"));
    attr("id", "axes");
    attr("points", num(left) + "," + num(top) + " " + num(left) + "," + num(bottom) + " " + num(right) + "," + num(bottom));
    attr("fill", "none");
    attr("stroke", "black");
    attr("stroke-width", "1.5");
    text(right, bottom + 42, 13, "end", "Q [m3/h]");
    text(left - 70, top - 14, 13, nullptr, drawing.pressureTitle);
    // The speed curves, labelled at their last point.
    for (const ChartCurve &c : drawing.curves) {
        std::string points;
        double lx = 0, ly = 0;
        int n = 0;
        for (const auto &[q, p] : c.points) {
            // Skipped points leave no gap: the polyline joins the neighbours on either side.
            // Points are joined in stored order, so the caller has to supply them sorted along the
            // curve.
            if (!finitePoint(q, p) || q < 0 || p < 0)
                continue;
            points += (n++ ? " " : "") + num(xOf(q), 2) + "," + num(yOf(p), 2);
            // Ends up holding the last point accepted, which is where the speed label goes.
            lx = xOf(q);
            ly = yOf(p);
        }
        // One point makes no line, so such a curve is dropped together with its label.
        if (n < 2)
            continue;
        x.writeEmptyElement(QStringLiteral("polyline"));
        attr("class", c.working ? "speed working" : "speed");
        attr("data-speed", num(c.speed, 0));
        attr("points", points);
        attr("fill", "none");
        attr("stroke", c.working ? "#006400" : "#00a000");
        attr("stroke-width", c.working ? "2.5" : "1.5");
        text(lx + 4, ly + 4, 11, nullptr, num(c.speed, 0) + " rpm");
    }
    // The duty point.
    x.writeEmptyElement(QStringLiteral("circle"));
    attr("id", "duty-point");
    attr("data-flow", num(drawing.dutyFlow, 2));
    attr("data-pressure", num(drawing.dutyPressure, 2));
    attr("cx", num(xOf(drawing.dutyFlow), 2));
    attr("cy", num(yOf(drawing.dutyPressure), 2));
    attr("r", "6");
    attr("fill", "red");
    attr("stroke", "black");
    attr("stroke-width", "1");
    text(xOf(drawing.dutyFlow) + 10, yOf(drawing.dutyPressure) - 10, 12, nullptr,
         num(drawing.dutyFlow, 0) + " m3/h, " + num(drawing.dutyPressure, 0) + " Pa", "#c00000");
    x.writeEndElement(); // g
    x.writeEndElement(); // svg
    x.writeEndDocument();
    return std::string(out.constData(), size_t(out.size()));
}

bool WriteChartSvg(const std::string &folder, const std::string &baseName, const ChartDrawing &drawing, std::string &path)
{
    // Cleared first, so path is empty after any failure and names a complete file after success.
    path.clear();
    if (folder.empty() || folder.front() != '/' || folder.size() > 1024)
        return false;
    char resolved[PATH_MAX];
    // Resolves links and ".." parts; the path handed back is built on this resolved folder and may
    // differ from the caller's spelling.
    if (!realpath(folder.c_str(), resolved))
        return false;
    struct stat st{};
    if (stat(resolved, &st) != 0 || !S_ISDIR(st.st_mode))
        return false;
    const std::string text = ChartSvg(drawing);
    if (text.empty())
        return false;
    std::string name;
    // The ASCII test is needed because isalnum follows the locale. Each other byte becomes one
    // "_", so "R3/25.1" gives "R3_25_1" and no slash can lead into another folder; a two-byte
    // UTF-8 letter gives two underscores.
    for (char c : baseName.substr(0, 64))
        name += (std::isalnum(static_cast<unsigned char>(c)) && static_cast<unsigned char>(c) < 0x80) || c == '-'
                        || c == '_'
                    ? c
                    : '_';
    if (name.empty())
        name = "chart";
    // Atomic, so threads drawing at once get different numbers; the process id in the name keeps
    // separate processes apart.
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string candidate = std::string(resolved) + "/" + name + "-" + std::to_string(getpid()) + "-"
                                      + std::to_string(counter++) + ".svg";
        // O_EXCL makes the existence check and the creation one step, so an existing file is never
        // overwritten. Mode 0600 leaves the file to its owner.
        const int fd = open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) {
            // A taken name, perhaps left by an earlier process with the same id, just moves on to
            // the next number; other errors would repeat, so they end the attempt.
            if (errno == EEXIST)
                continue;
            return false;
        }
        size_t done = 0;
        // write may take fewer bytes than offered, so the loop goes on from where it stopped. An
        // error or zero leaves done short, which the check below turns into failure.
        while (done < text.size()) {
            const ssize_t n = write(fd, text.data() + done, text.size() - done);
            if (n <= 0)
                break;
            done += size_t(n);
        }
        // close stands first so that the descriptor is released even after a short write; its
        // result counts because it can report a delayed write error.
        const bool ok = close(fd) == 0 && done == text.size();
        if (!ok) {
            // A partly written file is removed, so no broken picture stays in the folder.
            unlink(candidate.c_str());
            return false;
        }
        path = candidate;
        return true;
    }
    return false;
}

} // namespace fanengine
