#include "sections/fans/FanGraphControl.h"

#include "core/NumberText.h"

#include <QFontMetrics>
#include <QImage>
#include <QSvgRenderer>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace {

double R(double v) { return RoundToDecimals(v, 0); }

// The leading number of a field; 0 when there is none.
double number(const QString &field)
{
    const QString t = field.trimmed();
    int end = 0;
    while (end < t.size() && (t[end].isDigit() || t[end] == QLatin1Char('.') || t[end] == QLatin1Char('-')
                              || t[end] == QLatin1Char('+') || t[end] == QLatin1Char('e') || t[end] == QLatin1Char('E')))
        ++end;
    for (; end > 0; --end) {
        bool ok = false;
        const double v = t.left(end).toDouble(&ok);
        if (ok)
            return v;
    }
    return 0.0;
}

} // namespace

void CGXFanGraphControl::AddCurve(const linea &curve)
{
    if (!curve.points.isEmpty())
        m_curves.append(curve);
}

QString CGXFanGraphControl::GetCurvesText() const
{
    QString t = QString::asprintf("%d;", int(m_curves.size()));
    for (const linea &c : m_curves) {
        // The colour is written as a COLORREF: red in the low byte, blue in the third.
        const int colorRef = c.color.red() | (c.color.green() << 8) | (c.color.blue() << 16);
        t += QString::asprintf("%.2f;%2f;%.2f;%d;%d;%d;%d;%d;", c.value1, c.value2, c.value3, colorRef,
                               c.width, c.flag1 ? 1 : 0, c.flag2 ? 1 : 0, c.number);
        t += c.label + QStringLiteral(";") + QString::number(c.points.size()) + QStringLiteral(";");
        for (const CDPoint &p : c.points)
            t += QString::asprintf("%.2f;%.2f;", p.x, p.y);
    }
    t += m_bLogaritmico ? QStringLiteral("1;") : QStringLiteral("0;");
    return t;
}

void CGXFanGraphControl::SetCurvesText(const QString &text)
{
    const QStringList f = text.split(QLatin1Char(';'));
    int i = 0;
    const auto next = [&f, &i]() { return i < f.size() ? f.at(i++) : QString(); };
    m_curves.clear();
    const int n = std::max(0, int(number(next())));
    for (int k = 0; k < n && i < f.size(); ++k) {
        linea c;
        c.value1 = number(next());
        c.value2 = number(next());
        c.value3 = number(next());
        const unsigned rgb = unsigned(qint64(number(next())));
        c.color = QColor(int(rgb & 0xFF), int(rgb & 0xFF00) >> 8, int(rgb & 0xFF0000) >> 16);
        c.width = int(number(next()));
        c.flag1 = number(next()) != 0;
        c.flag2 = number(next()) != 0;
        c.number = int(number(next()));
        c.label = next();
        const int points = std::max(0, int(number(next())));
        for (int p = 0; p < points && i < f.size(); ++p) {
            CDPoint pt;
            pt.x = number(next());
            pt.y = number(next());
            c.points.append(pt);
        }
        m_curves.append(c);
    }
    m_bLogaritmico = number(next()) != 0;
}

void CGXFanGraphControl::Draw(QPainter &painter, const QRect &rect, const QString &cellText)
{
    if (cellText.isEmpty() || number(cellText.section(QLatin1Char(';'), 0, 0)) == 0)
        return;
    SetCurvesText(cellText);
    painter.save();
    Draw(painter, rect);
    painter.restore();
}

bool CGXFanGraphControl::MapPoint(double x, double y, double &px, double &py) const
{
    if (!m_bMapped)
        return false;
    if (m_bLogaritmico) {
        x = std::log(x);
        y = std::log(y);
    }
    px = (x - m_x0) / m_sx + m_left;
    py = m_h - (y - m_y0) / m_sy + m_top;
    return true;
}

void CGXFanGraphControl::Draw(QPainter &painter, const QRect &rect) const
{
    m_bMapped = false;
    m_drawnTexts.clear();
    const int l = rect.left(), t = rect.top(), r = rect.right(), b = rect.bottom();
    if (!m_strPicture.isEmpty()) {
        // A maker's own picture instead of the chart. A drawing (SVG) keeps
        // its proportions within the rectangle.
        if (m_strPicture.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) {
            QSvgRenderer svg(m_strPicture);
            if (svg.isValid()) {
                QSizeF size = svg.viewBoxF().size();
                if (size.isEmpty())
                    size = QSizeF(svg.defaultSize());
                size.scale(QSizeF(rect.size()) * (m_bPictureScale ? 1.0 : 0.98), Qt::KeepAspectRatio);
                const QRectF target(QPointF(l + (rect.width() - size.width()) / 2.0, t + (rect.height() - size.height()) / 2.0), size);
                svg.render(&painter, target);
            }
            return;
        }
        const QImage picture(m_strPicture);
        if (!picture.isNull()) {
            const double k = m_bPictureScale ? 0.75 : 0.45;
            painter.drawImage(QRect(l, t, int(picture.width() * k), rect.height()), picture);
        }
        return;
    }
    // 1. Ranges over all curves.
    double xmin = 1e9, xmax = 0, ymin = 1e9, ymax = 0;
    for (const linea &c : m_curves) {
        if (c.value2 > 0)
            xmin = std::min(xmin, c.value2);
        xmax = std::max(xmax, c.value3);
        for (const CDPoint &p : c.points) {
            ymin = std::min(ymin, p.y);
            ymax = std::max(ymax, p.y);
            // A curve without an x range of its own (a point) still lies
            // inside the plot.
            if (c.value3 <= 0)
                xmax = std::max(xmax, p.x);
        }
    }
    // A graph of points alone (the duty point without curves) has no curve
    // start to take the left end from: the axis starts at 0 (a tenth of the
    // right end on a logarithmic scale), so the point lies inside the plot.
    if (!(xmin <= xmax))
        xmin = m_bLogaritmico ? std::max(1.0, xmax / 10.0) : 0.0;
    double X0, X1, Y0, Y1, xRaised = xmax;
    if (m_bLogaritmico) {
        X0 = std::log(xmin);
        xRaised = xmax < 1000 ? (R(xmax / 1000) + 1) * 1000 : (R(xmax / 10000) + 1) * 10000;
        X1 = std::log(R(xRaised / 100) * 100);
        Y0 = std::log(R((ymin - 10) / 10) * 10);
        Y1 = std::log(R((ymax + 500) / 100) * 100);
    } else {
        X0 = std::max(0.0, R((xmin - 1000) / 100) * 100);
        X1 = R((xmax + 2000) / 100) * 100;
        Y0 = -100;
        Y1 = R((ymax + 100) / 100) * 100;
    }
    // 4. Plot size and scales.
    const int W = r - m_nRightMargin - m_nLeftMargin - l - 20;
    const int H = b - m_nTopMargin - m_nBottomMargin - t;
    if (W <= 0 || H <= 0 || !(X1 > X0) || !(Y1 > Y0) || !std::isfinite(X0) || !std::isfinite(Y0))
        return;
    const double sx = (X1 - X0) / W, sy = (Y1 - Y0) / H;
    m_x0 = X0, m_x1 = X1, m_y0 = Y0, m_y1 = Y1, m_sx = sx, m_sy = sy;
    m_left = l + m_nLeftMargin + 20;
    m_top = t + m_nTopMargin;
    m_h = H;
    m_bMapped = true;
    const auto px = [&](double x) { return (x - X0) / sx + l + m_nLeftMargin + 20; };
    const auto py = [&](double y) { return H - (y - Y0) / sy + t + m_nTopMargin; };
    const auto tx = [this](double x) { return m_bLogaritmico ? std::log(x) : x; };

    // 5. Frame.
    painter.setPen(QPen(Qt::black, 0));
    painter.setBrush(Qt::NoBrush);
    const int fl = l + m_nLeftMargin, ft = t + m_nTopMargin, fr = r - m_nRightMargin, fb = b - m_nBottomMargin;
    painter.drawRect(QRect(QPoint(fl, ft), QPoint(fr, fb)));
    // 6. Grid.
    QPen grid(QColor(192, 192, 192), 0, Qt::DotLine);
    QPen solid(Qt::black, 0);
    // Text sizes in the graph's own units, the pixels of a screen: a printout
    // that scales a screen-sized graph onto a finer device keeps its
    // proportions.
    QFont font(QStringLiteral("Arial"));
    const int dpi = painter.device() ? painter.device()->logicalDpiY() : 96;
    font.setPointSizeF(8.0 * 96.0 / (dpi > 0 ? dpi : 96));
    painter.setFont(font);
    const QFontMetrics fm(font, painter.device());
    const int h = fm.height();
    const double vStep = double(W) / m_nVertDivisions;
    const double hStep = double(fb - ft) / m_nHorzDivisions;
    if (!m_bLogaritmico) {
        painter.setPen(grid);
        for (double x = fl + 20; x < fr; x += vStep)
            painter.drawLine(QPointF(x, ft), QPointF(x, fb));
        for (double y = ft + hStep; y < fb; y += hStep)
            painter.drawLine(QPointF(fl - 6, y), QPointF(fr, y));
    }
    // 7. Labels.
    painter.setPen(solid);
    if (m_bLogaritmico) {
        for (int p = 3; p < std::log10(xRaised); ++p) {
            bool stop = false;
            for (int i = 1; i <= 9; ++i) {
                const double v = i * std::pow(10.0, p);
                if (std::log(v) > X1) {
                    stop = true;
                    break;
                }
                if (std::log(v) >= X0) {
                    const double x = px(std::log(v));
                    const QString s = FormatTrimmedNumber(v / 1000, 1);
                    painter.drawText(QRectF(x - 40, fb + 5, 80, h), Qt::AlignHCenter | Qt::AlignTop, s);
                    painter.setPen(grid);
                    painter.drawLine(QPointF(x, ft), QPointF(x, fb));
                    painter.setPen(solid);
                }
            }
            if (stop)
                break;
        }
        double last = -1e9;
        for (int p = 2; p <= 3; ++p) {
            bool stop = false;
            for (int i = 1; i <= 9; ++i) {
                const double v = i * std::pow(10.0, p);
                if (std::log(v) > Y1) {
                    stop = true;
                    break;
                }
                const double y = py(std::log(v));
                if (y < fb) {
                    painter.setPen(grid);
                    painter.drawLine(QPointF(fl - 6, y), QPointF(fr, y));
                    painter.setPen(solid);
                }
                if (std::abs(y - last) >= 15 && y <= fb && y >= ft) {
                    painter.drawText(QRectF(0, y - h / 2.0, fl - 10, h), Qt::AlignRight | Qt::AlignVCenter,
                                     QString::asprintf("%.0f", v));
                    last = y;
                }
            }
            if (stop)
                break;
        }
    } else {
        int k = 0;
        for (double x = fl + 20; x <= fr + 1; x += vStep, ++k) {
            const double v = RoundToDecimals((X0 + k * (X1 - X0) / m_nVertDivisions) / 1000, 1);
            painter.drawText(QRectF(x - 40, fb + 5, 80, h), Qt::AlignHCenter | Qt::AlignTop, FormatTrimmedNumber(v, 1));
        }
        double last = -1e9;
        k = 1;
        for (double y = fb - hStep; y > ft - 1; y -= hStep, ++k) {
            if (std::abs(y - last) < 15)
                continue;
            painter.drawText(QRectF(0, y - h / 2.0, fl - 10, h), Qt::AlignRight | Qt::AlignVCenter,
                             QString::asprintf("%.0f", Y0 + k * (Y1 - Y0) / m_nHorzDivisions));
            last = y;
        }
    }
    // 8. and 9. Curves and their labels.
    QPointF lastLabel(-1e9, -1e9);
    QPointF rpmAnchor, kwAnchor, dbAnchor;
    QRectF kwLast;   // the last power label drawn
    bool rpmSet = false, kwSet = false;
    int previousKind = -1;
    const auto labelAt = [&](const QRectF &box, int align, const QString &s, const linea &c) {
        QRectF b = box;
        if (b.top() < ft)
            b.moveTop(t + m_nTopMargin / 2.0 - h / 2.0);
        if (std::abs(b.top() - lastLabel.y()) < 15 && std::abs(b.left() - lastLabel.x()) < 30)
            return false;
        painter.setPen(QPen(c.color, 0));
        painter.drawText(b, align, s);
        m_drawnTexts.append({s, b, c.width});
        lastLabel = b.topLeft();
        return true;
    };
    for (const linea &c : m_curves) {
        if (c.width != previousKind)
            lastLabel = QPointF(-1e9, -1e9);
        previousKind = c.width;
        if (c.points.isEmpty())
            continue;
        if (c.points.size() == 1) {
            painter.setPen(QPen(c.color, 0));
            painter.setBrush(c.color);
            painter.drawEllipse(QPointF(px(tx(c.points[0].x)), py(tx(c.points[0].y))), 5, 5);
            painter.setBrush(Qt::NoBrush);
            continue;
        }
        QPolygonF line;
        for (const CDPoint &p : c.points) {
            if (line.size() >= 60)
                break;
            if (p.x > 0 && p.y > 0)
                line << QPointF(px(tx(p.x)), py(std::max(tx(p.y), Y0)));
        }
        painter.setPen(QPen(c.color, c.width == 0 ? 2 : 1));
        painter.drawPolyline(line);
        if (!c.flag2 || line.isEmpty())
            continue;
        const QString s = c.width == 2 ? FormatTrimmedNumber(R(c.value1), 0) : FormatTrimmedNumber(c.value1, 1);
        const int tw = fm.horizontalAdvance(s);
        bool drawn = false;
        QPointF at;
        if (c.number == 0) {
            const QPointF f = line.first();
            at = QPointF(f.x() - 5 - tw, f.y() - h / 2.0 - 4);
            drawn = labelAt(QRectF(at, QSizeF(tw, h)), Qt::AlignRight, s, c);
        } else if (c.number == 1) {
            const QPointF e = line.last();
            if (c.width == 1) {
                const double end = px(X1 - (m_bLogaritmico ? 0.05 : 100));
                painter.setPen(QPen(QColor(128, 128, 128), 0));
                painter.drawLine(e, QPointF(end, e.y()));
                at = QPointF(end - tw, e.y() - h / 2.0);
                drawn = labelAt(QRectF(at, QSizeF(tw, h)), Qt::AlignRight, s, c);
                if (drawn && !rpmSet) {
                    rpmAnchor = QPointF(end, e.y());
                    rpmSet = true;
                }
            } else {
                at = QPointF(e.x(), e.y() - h / 2.0);
                drawn = labelAt(QRectF(at, QSizeF(tw, h)), Qt::AlignLeft, s, c);
            }
        } else {
            const QPointF m = line.at(line.size() / 2);
            at = QPointF((line.first().x() + line.last().x()) / 2 - tw / 2.0, m.y() - h / 2.0);
            drawn = labelAt(QRectF(at, QSizeF(tw, h)), Qt::AlignHCenter, s, c);
        }
        if (drawn && c.width == 3 && !kwSet) {
            kwAnchor = at;
            kwSet = true;
        }
        if (drawn && c.width == 3)
            kwLast = m_drawnTexts.last().box;
        if (drawn && c.width == 4)
            dbAnchor = at;
    }
    // 10. Titles.
    painter.setPen(solid);
    const QString pressure = m_nTipoPressione == 1 ? QStringLiteral("P. Tot. [Pa]") : QStringLiteral("P Stat. [Pa]");
    painter.drawText(QPointF(l + 5, t + m_nTopMargin / 2.0 + h / 2.0), pressure);
    // A title whose curves drew no label has no place and is left out.
    if (rpmSet)
        painter.drawText(QPointF(rpmAnchor.x() - 25, rpmAnchor.y() + 10 + h), QStringLiteral("[RPM]"));
    const QString kw = QStringLiteral("[kW]");
    if (kwSet) {
        // Under the first power label, right-aligned; where that covers a
        // label already drawn (a speed curve labelled at its first point),
        // over the last power label instead.
        const double kwWidth = fm.horizontalAdvance(kw);
        QRectF box(kwAnchor.x() - 10 - kwWidth, kwAnchor.y() + h / 2.0 + 5 + h - fm.ascent(), kwWidth, h);
        const auto covers = [this](const QRectF &r) {
            return std::any_of(m_drawnTexts.cbegin(), m_drawnTexts.cend(),
                               [&r](const DrawnText &d) { return d.box.intersects(r); });
        };
        if (covers(box) && !kwLast.isNull()) {
            const QRectF above(kwLast.left(), kwLast.top() - h - 2, kwWidth, h);
            if (!covers(above) && above.top() >= t)
                box = above;
        }
        painter.drawText(box, Qt::AlignLeft | Qt::AlignTop, kw);
        m_drawnTexts.append({kw, box, -1});
    }
    const QString q = QStringLiteral("Qx1000 [m3/h]");
    painter.drawText(QPointF(r - m_nRightMargin - fm.horizontalAdvance(q), b - 25 + h), q);
    if (!dbAnchor.isNull())
        painter.drawText(QPointF(dbAnchor.x(), dbAnchor.y() + 10 + h), QStringLiteral("[dB]"));
}
