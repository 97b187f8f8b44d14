/*
 * Streams an SVG chart once and collects the plot's ranges and pixel frame, the speed polylines
 * and the duty point into one plain struct. The reader fills that struct, and the conversion
 * methods then work from the stored frame alone, so they need a picture whose ok is true. Curves
 * stay in pixels, so a flow and pressure pair has to go through xOf and yOf before its distance to
 * a curve is measured.
 */
#pragma once
// Reads a fan chart picture (SVG) as the makers' libraries draw it: the plot's
// value ranges and pixel frame, the speed curves (pixel points) and the duty
// point, so that tests can map pixels back to airflow and pressure.

#include <QFile>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

#include <cmath>
#include <limits>
#include <vector>

namespace qv::test {

struct ChartPicture {
    bool ok = false;          // a well-formed SVG document with its plot and duty point
    // Set for a file that cannot be opened, malformed XML or missing content; a range or frame
    // that is not positive clears ok but leaves this empty.
    QString error;
    double flowMax = 0, pressureMax = 0, left = 0, top = 0, right = 0, bottom = 0;
    struct Curve {
        double speed = 0;
        bool working = false;
        std::vector<std::pair<double, double>> pixels;
    };
    std::vector<Curve> curves;
    double dutyFlow = 0, dutyPressure = 0, dutyX = 0, dutyY = 0;
    bool hasDuty = false;

    // Linear from left to right: with left 50, right 450 and flowMax 2000, x = 150 gives 100 / 400
    // * 2000 = 500.
    double flowAt(double x) const { return (x - left) / (right - left) * flowMax; }
    // Pixel y grows downwards, so pressure is measured up from bottom: with top 20, bottom 220 and
    // pressureMax 400, y = 70 gives 150 / 200 * 400 = 300.
    double pressureAt(double y) const { return (bottom - y) / (bottom - top) * pressureMax; }
    double xOf(double q) const { return left + q / flowMax * (right - left); }
    double yOf(double p) const { return bottom - p / pressureMax * (bottom - top); }

    // The smallest pixel distance from a point to a curve's polyline.
    static double distance(const Curve &c, double x, double y)
    {
        // Stays infinite for a curve with fewer than two points, which has no segment to measure.
        double best = std::numeric_limits<double>::infinity();
        for (size_t i = 0; i + 1 < c.pixels.size(); ++i) {
            const auto [x1, y1] = c.pixels[i];
            const auto [x2, y2] = c.pixels[i + 1];
            const double dx = x2 - x1, dy = y2 - y1, len2 = dx * dx + dy * dy;
            // Projects the point onto the segment; a zero-length segment takes t = 0 to avoid
            // dividing by zero.
            double t = len2 > 0 ? ((x - x1) * dx + (y - y1) * dy) / len2 : 0;
            // Clamping keeps the nearest point on the segment: from (0,0) to (10,0), the point
            // (13,4) gives t = 1.3, cut to 1, and distance 5.
            t = std::fmax(0.0, std::fmin(1.0, t));
            best = std::fmin(best, std::hypot(x - (x1 + t * dx), y - (y1 + t * dy)));
        }
        return best;
    }
    // Returns the first match in document order, or null; the pointer refers into curves and is
    // valid only while that vector is unchanged.
    const Curve *workingCurve() const
    {
        for (const Curve &c : curves)
            if (c.working)
                return &c;
        return nullptr;
    }
};

inline ChartPicture ReadChartPicture(const QString &file)
{
    ChartPicture pic;
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) {
        pic.error = QStringLiteral("cannot open ") + file;
        return pic;
    }
    QXmlStreamReader xml(&f);
    bool root = false, plot = false;
    // Clears ok on a missing, unparsable or non-finite attribute and never sets it again, so one
    // bad number anywhere fails the whole picture.
    const auto number = [&xml](const char *name, bool &ok) {
        bool good = false;
        const double v = xml.attributes().value(QLatin1String(name)).toDouble(&good);
        ok = ok && good && std::isfinite(v);
        return v;
    };
    bool ok = true;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const auto name = xml.name();
        if (!root) {
            root = name == QLatin1String("svg") && xml.namespaceUri() == QLatin1String("http://www.w3.org/2000/svg");
            if (!root)
                break;
        } else if (name == QLatin1String("g") && xml.attributes().value(QLatin1String("id")) == QLatin1String("plot")) {
            plot = true;
            pic.flowMax = number("data-flow-max", ok);
            pic.pressureMax = number("data-pressure-max", ok);
            pic.left = number("data-left", ok);
            pic.top = number("data-top", ok);
            pic.right = number("data-right", ok);
            pic.bottom = number("data-bottom", ok);
        } else if (name == QLatin1String("polyline")
                   && xml.attributes().value(QLatin1String("class")).toString().split(QLatin1Char(' ')).contains(QStringLiteral("speed"))) {
            ChartPicture::Curve c;
            c.speed = number("data-speed", ok);
            c.working = xml.attributes().value(QLatin1String("class")).toString().contains(QLatin1String("working"));
            const QStringList points = xml.attributes().value(QLatin1String("points")).toString().split(QLatin1Char(' '), Qt::SkipEmptyParts);
            for (const QString &p : points) {
                const QStringList xy = p.split(QLatin1Char(','));
                bool okX = false, okY = false;
                // value() yields an empty string for an absent coordinate, so a malformed pair
                // fails the parse instead of indexing out of range.
                const double x = xy.value(0).toDouble(&okX), y = xy.value(1).toDouble(&okY);
                ok = ok && xy.size() == 2 && okX && okY;
                c.pixels.emplace_back(x, y);
            }
            pic.curves.push_back(std::move(c));
        } else if (name == QLatin1String("circle") && xml.attributes().value(QLatin1String("id")) == QLatin1String("duty-point")) {
            pic.hasDuty = true;
            pic.dutyFlow = number("data-flow", ok);
            pic.dutyPressure = number("data-pressure", ok);
            pic.dutyX = number("cx", ok);
            pic.dutyY = number("cy", ok);
        }
    }
    // XML errors come first, since a truncated file would usually lack the plot or duty point too.
    if (xml.hasError())
        pic.error = xml.errorString();
    else if (!root)
        pic.error = QStringLiteral("not an SVG document");
    else if (!plot || !pic.hasDuty || !ok)
        pic.error = QStringLiteral("plot, duty point or numbers missing");
    pic.ok = pic.error.isEmpty() && pic.flowMax > 0 && pic.pressureMax > 0 && pic.right > pic.left && pic.bottom > pic.top;
    return pic;
}

} // namespace qv::test
