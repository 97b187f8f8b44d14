#include "calc/ui/MollierControl.h"

#include <QPaintDevice>

#include "calc/Gas.h"
#include "core/Language.h"

#include <QFont>
#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <cmath>

namespace {

constexpr double kChartPressure = 1.013; // bar
const QColor kNavy(0, 0, 128);
const QColor kGrey(128, 128, 128);
const QColor kIsenthalp(218, 171, 165);

// Fields of the cell text, split at ";"; past the end they read empty.
class FieldReader {
public:
    explicit FieldReader(const QString &text) : m_text(text) {}
    QString next()
    {
        if (m_pos >= m_text.size())
            return {};
        int c = int(m_text.indexOf(QLatin1Char(';'), m_pos));
        if (c < 0)
            c = int(m_text.size());
        const QString field = m_text.mid(m_pos, c - m_pos);
        m_pos = c + 1;
        return field;
    }

private:
    QString m_text;
    int m_pos = 0;
};

// The chart geometry and its drawing steps.
class Chart {
public:
    Chart(QPainter &p, const QRect &rect) : m_p(p)
    {
        m_left = rect.left();
        m_top = rect.top();
        m_right = rect.left() + rect.width();
        m_bottom = rect.top() + rect.height();
        m_ymax = m_tmax >= 35.0 ? 14000.0 : 500.0 * m_gas.GetHumidityRatio(m_tmax, 100, kChartPressure, true);
    }

    int X(double t) const
    {
        return int((10.0 * t - 10.0 * m_tmin) / (10.0 * (m_tmax - m_tmin)) * (m_right - m_left - m_lm - m_rm) + m_left
                   + m_lm);
    }
    int Y(double v) const { return int(m_bottom - (m_bottom - m_top - 2.0 * m_vm) * v / m_ymax - m_vm); }

    void draw(const QList<pnt> &points, bool legend)
    {
        m_p.save();
        m_p.setRenderHint(QPainter::Antialiasing, false);
        m_p.setBackground(Qt::white);
        axes();
        saturation();
        isotherms();
        for (double f : {0.1, 0.2, 0.3, 0.4, 0.5})
            humidityCurve(f);
        for (double f : {0.6, 0.7, 0.8, 0.9})
            humidityCurve(f);
        axisTexts();
        humidityRatioLines();
        for (double h = m_tmin - 20.0; h <= m_tmax; h += 1.0)
            isenthalp(h);
        processPoints(points);
        if (legend)
            drawLegend();
        m_p.restore();
    }

private:
    void pen(const QColor &c, int width = 1)
    {
        QPen pen(c);
        pen.setWidth(width);
        pen.setCapStyle(Qt::FlatCap);
        m_p.setPen(pen);
        m_p.setBrush(Qt::NoBrush);
    }
    // Sizes in the chart's own units, the pixels of a screen: a printout that
    // scales a screen-sized chart onto a finer device keeps its proportions.
    void font(int points)
    {
        QFont f(QStringLiteral("Arial"));
        const int dpi = m_p.device() ? m_p.device()->logicalDpiY() : 96;
        f.setPointSizeF(points * 96.0 / (dpi > 0 ? dpi : 96));
        m_p.setFont(f);
    }
    double xsat(double t, double f = 1.0) const
    {
        const float ps = float(m_gas.GetSaturationPressure(t));
        return f * ps / (101.325f - f * ps) * 0.622 * 1000.0;
    }
    // A cubic Bézier path through the first 3k + 1 points.
    void polyBezier(const QList<QPoint> &pts)
    {
        const int n = int(pts.size());
        if (n < 4)
            return;
        const int count = (n - 4) / 3 * 3 + 1;
        QPainterPath path(pts.at(0));
        for (int i = 1; i + 2 < count; i += 3)
            path.cubicTo(pts.at(i), pts.at(i + 1), pts.at(i + 2));
        m_p.drawPath(path);
    }
    // Text with its reference point at (x, y) aligned as given.
    void text(int x, int y, const QString &s, Qt::Alignment align)
    {
        const QFontMetrics fm(m_p.font());
        const int w = fm.horizontalAdvance(s);
        const int h = fm.height();
        int left = x;
        if (align & Qt::AlignHCenter)
            left = x - w / 2;
        else if (align & Qt::AlignRight)
            left = x - w;
        const int top = (align & Qt::AlignBottom) ? y - h : y;
        m_p.drawText(QRect(left, top, w + 1, h), Qt::AlignLeft | Qt::AlignTop, s);
    }

    void axes()
    {
        pen(Qt::black);
        m_p.drawLine(X(m_tmin), Y(0), X(m_tmax), Y(0));
        m_p.drawLine(X(m_tmax), Y(0), X(m_tmax), Y(m_ymax));
        const QPoint a(X(m_tmin), Y(1000)), b(X(28), Y(m_ymax));
        m_p.drawLine(a, b);
        m_slope = b.x() != a.x() ? double(b.y() - a.y()) / double(b.x() - a.x()) : 0.0;
        m_scaleStart = a;
    }

    void saturation()
    {
        QList<QPoint> pts;
        pts.reserve(8000);
        for (float t = float(m_tmin); t <= float(m_tmax + 10.0); t += 0.01f) {
            const double x = xsat(t);
            if (m_tmax < 35.0)
                pts.append(QPoint(X(std::min(int(10 * t), int(10 * m_tmax)) / 10.0), Y(std::min(double(int(500 * x)), m_ymax))));
            else
                pts.append(QPoint(X(int(10 * t) / 10.0), Y(int(500 * x))));
            if (x > m_ymax / 500.0)
                break;
        }
        pen(Qt::black, 2);
        polyBezier(pts);
    }

    void isotherms()
    {
        const double step = (X(0.5) - m_left - m_lm) / 10.0 >= 10.0 ? 0.5 : 5.0;
        int last = INT_MIN / 2;
        for (double t = m_tmin; t <= m_tmax + 1e-9; t += step) {
            const int device = int(10.0 * t);
            if (std::abs(device - last) < 10)
                continue;
            double v = 500.0 * xsat(t);
            if (m_tmax > 35.0)
                v = std::min(v, m_ymax);
            const bool multipleOf5 = std::fabs(std::remainder(t, 5.0)) < 1e-9;
            const bool whole = std::fabs(t - std::round(t)) < 1e-9;
            if (!multipleOf5 && !whole)
                continue;
            last = device;
            pen(multipleOf5 ? QColor(Qt::black) : kGrey);
            m_p.drawLine(X(t), Y(v), X(t), Y(multipleOf5 ? -2.0 : 0.0));
        }
    }

    void humidityCurve(double f)
    {
        QList<QPoint> pts;
        pts.reserve(1500);
        for (float t = float(m_tmin); t <= float(m_tmax + 0.5); t += 0.05f) {
            const double x = xsat(t, f);
            const double v = m_tmax < 35.0 ? std::min(500.0 * x, m_ymax) : 500.0 * x;
            pts.append(QPoint(X(std::min(double(t), m_tmax)), Y(v)));
            if (x > m_ymax / 500.0)
                break;
        }
        pen(kNavy);
        polyBezier(pts);
        const int percent = int(std::lround(f * 100));
        if (percent > 50 && percent != 80)
            return;
        font(7);
        pen(kNavy);
        const double tl = m_tmax - 1.0 - 10.0 * f;
        const double v = 500.0 * m_gas.GetHumidityRatio(tl, 100.0 * f, kChartPressure, true);
        const QString label = QStringLiteral("%1%").arg(percent);
        if (v <= m_ymax)
            text(X(tl), Y(v), label, Qt::AlignLeft | Qt::AlignBottom);
        else if (!pts.isEmpty())
            text(pts.last().x() - 10, Y(m_ymax), label, Qt::AlignLeft | Qt::AlignBottom);
    }

    void axisTexts()
    {
        font(7);
        pen(Qt::black);
        for (double t = m_tmin; t <= m_tmax; t += 5.0)
            text(X(t), m_bottom - 17, QString::number(int(t)), Qt::AlignHCenter | Qt::AlignTop);
        text(X(m_tmax - 2), m_bottom - 17, QStringLiteral("TBS (°C)"), Qt::AlignHCenter | Qt::AlignTop);
        int last = INT_MIN / 2;
        for (int x = 0; 500.0 * x <= m_ymax; x += 2) {
            const int y = Y(500.0 * x + 200.0);
            if (std::abs(y - last) < 20)
                continue;
            last = y;
            text(X(m_tmax + 0.5), y, QString::number(x), Qt::AlignLeft | Qt::AlignTop);
        }
        const QFontMetrics fm(m_p.font());
        m_p.drawText(QRect(X(m_tmax - 1.5), Y(m_ymax / 2 + 750), fm.averageCharWidth() * 8, fm.height()),
                     Qt::AlignLeft | Qt::AlignTop, QStringLiteral("X (g/Kg)"));
        text(X(25), Y(m_ymax + 300), QStringLiteral("h (Kcal/Kg)"), Qt::AlignLeft | Qt::AlignTop);
    }

    void humidityRatioLines()
    {
        if (m_ymax / 500.0 < 1.0)
            return;
        bool first = true;
        for (double m = 1.0; m <= m_ymax / 500.0 + 1e-9; m += 0.5) {
            if (std::fabs(std::remainder(m, 2.0)) < 1e-9) {
                double t = std::max(m_gas.GetDewPointFromX(m, kChartPressure), m_tmin);
                t = std::trunc(t * 10.0) / 10.0;
                pen(Qt::black);
                m_p.drawLine(X(t), Y(500.0 * m), X(m_tmax + 0.3), Y(500.0 * m));
            } else {
                const int y = Y(500.0 * (first ? 0.5 : m));
                first = false;
                pen(kGrey);
                m_p.drawLine(X(m_tmax), y, X(m_tmax) + 4, y);
            }
        }
    }

    double isenthalpX(double h, double t) const
    {
        return m_gas.GetHumidityRatio(t, m_gas.GetRelHumidityFromEnthalpy(4185.0 * h, t, kChartPressure),
                                      kChartPressure, true);
    }

    void isenthalp(double h)
    {
        // Start where the line meets the oblique scale line.
        double t = m_tmin - 4.0;
        double x = isenthalpX(h, t);
        for (; t <= m_tmax; t += 0.1) {
            x = isenthalpX(h, t);
            const double scaleY = m_scaleStart.y() + m_slope * (X(t) - m_scaleStart.x());
            if (Y(500.0 * x) >= scaleY)
                break;
        }
        while (500.0 * x > m_ymax && t <= m_tmax) {
            t += 0.1;
            x = isenthalpX(h, t);
        }
        double v = std::min(500.0 * x, m_ymax);
        if (t < m_tmin) {
            t = m_tmin;
            x = isenthalpX(h, t);
            v = 500.0 * x;
        }
        if (x <= 0.0 || t > m_tmax)
            return;
        const bool even = std::fabs(std::remainder(h, 2.0)) < 1e-9;
        if (even && t > m_tmin && v < m_ymax) {
            font(7);
            pen(kIsenthalp);
            text(X(t - 0.3), Y(v), QString::number(int(h)), Qt::AlignRight | Qt::AlignBottom);
        }
        if (v > m_ymax)
            return; // leaves the chart through the top
        double t1 = t;
        double v1 = v;
        for (;;) {
            const double tn = t1 + 0.1;
            if (tn > m_tmax) {
                t1 = m_tmax;
                v1 = 500.0 * isenthalpX(h, t1);
                break;
            }
            const double xn = isenthalpX(h, tn);
            t1 = tn;
            if (xn < 0.0) {
                v1 = 0.0;
                break;
            }
            v1 = 500.0 * xn;
        }
        if (v1 > m_ymax)
            return;
        pen(kIsenthalp);
        m_p.drawLine(X(t), Y(v), X(t1), Y(std::max(v1, 0.0)));
    }

    double chartV(const pnt &p) const
    {
        return 500.0 * m_gas.GetHumidityRatio(p.t, p.rh, kChartPressure, true);
    }
    QPoint at(const pnt &p) const { return QPoint(X(p.t), Y(chartV(p))); }
    void marker(const pnt &p, const QString &label)
    {
        const double v = chartV(p);
        const QRect r(QPoint(X(p.t - 0.2), Y(v + 80)), QPoint(X(p.t + 0.3), Y(v - 80)));
        const QPen keep = m_p.pen();
        m_p.fillRect(r, Qt::black);
        font(10);
        m_p.setPen(Qt::black);
        text(X(p.t), Y(v - 200), label, Qt::AlignLeft | Qt::AlignTop);
        m_p.setPen(keep);
    }
    void processPen(bool group) { pen(group ? QColor(255, 0, 0) : QColor(0, 0, 255), 2); }

    void processPoints(const QList<pnt> &points)
    {
        if (points.isEmpty())
            return;
        QPoint current = at(points.first());
        bool group = points.first().group;
        if (!points.first().label.isEmpty())
            marker(points.first(), points.first().label);
        for (int i = 1; i < points.size(); ++i) {
            const pnt &p = points.at(i);
            if (p.label == QLatin1String("R"))
                continue;
            processPen(p.group);
            const QPoint here = at(p);
            if (p.group != group || p.newLine)
                group = p.group;
            else
                m_p.drawLine(current, here);
            current = here;
            if (!p.label.isEmpty())
                marker(p, p.label);
            if (p.label == QLatin1String("M")) {
                for (const pnt &r : points) {
                    if (r.label != QLatin1String("R") || r.group != p.group)
                        continue;
                    processPen(p.group);
                    m_p.drawLine(here, at(r));
                    marker(r, QStringLiteral("R"));
                }
                current = here;
            }
        }
    }

    void drawLegend()
    {
        font(10);
        pen(Qt::black);
        CLanguage &language = PrintLanguage();
        const struct {
            const char *letter;
            int id;
            double v;
        } rows[] = {{"E", 400002, 14000}, {"M", 400020, 13500}, {"R", 400003, 13000}, {"S", 400030, 12500}};
        for (const auto &row : rows)
            text(X(-20), Y(row.v), QStringLiteral("%1: %2").arg(QLatin1String(row.letter), language.GetText(row.id)),
                 Qt::AlignLeft | Qt::AlignTop);
    }

    QPainter &m_p;
    CGas m_gas;
    int m_left = 0, m_top = 0, m_right = 0, m_bottom = 0;
    double m_tmin = -20.0, m_tmax = 50.0;
    double m_ymax = 14000.0;
    double m_vm = 20.0, m_lm = 20.0, m_rm = 50.0;
    double m_slope = 0.0;
    QPoint m_scaleStart;
};

} // namespace

CGXMollierControl::CGXMollierControl(QWidget *parent) : QWidget(parent) {}

QString CGXMollierControl::GetPointsText()
{
    if (!m_pPublish)
        return {};
    QString text = QStringLiteral("%1;").arg(m_pPublish->size());
    for (const pnt &p : *m_pPublish)
        text += QStringLiteral("%1;%2;%3;%4;%5;")
                    .arg(QString::number(p.t, 'f', 2), QString::number(p.rh, 'f', 2))
                    .arg(p.group ? 1 : 0)
                    .arg(p.newLine ? 1 : 0)
                    .arg(p.label);
    m_pPublish = nullptr;
    return text;
}

QList<pnt> CGXMollierControl::ParsePoints(const QString &value)
{
    QList<pnt> points;
    FieldReader fields(value);
    const int count = fields.next().trimmed().toInt();
    for (int i = 0; i < count && i < 10000; ++i) {
        pnt p;
        p.t = fields.next().trimmed().toDouble();
        p.rh = fields.next().trimmed().toDouble();
        p.group = fields.next().trimmed().toInt() != 0;
        p.newLine = fields.next().trimmed().toInt() != 0;
        p.label = fields.next();
        points.append(p);
    }
    return points;
}

void CGXMollierControl::DrawChart(QPainter &painter, const QRect &rect, const QList<pnt> &points, bool legend)
{
    Chart chart(painter, rect);
    chart.draw(points, legend);
}

void CGXMollierControl::Draw(QPainter &painter, const QRect &rect, const QString &value)
{
    painter.fillRect(rect, Qt::white);
    if (rect.width() <= 1 || rect.height() <= 1 || value.isEmpty())
        return;
    m_points = ParsePoints(value);
    DrawChart(painter, rect, m_points, true);
}

void CGXMollierControl::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect().adjusted(3, 3, -3, -3), Qt::white);
    if (width() <= 1 || height() <= 1)
        return;
    DrawChart(painter, rect(), m_pPublish ? *m_pPublish : QList<pnt>(), false);
}
