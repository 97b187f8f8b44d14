// The psychrometric chart drawn into images: a treatment's process lines
// found by their pixels, the axes and the saturation curve, and the cell text
// that carries the points.

#include "calc/Gas.h"
#include "calc/ui/MollierControl.h"

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QRect kRect(0, 0, 900, 640);

// The chart's mapping: -20..50 °C across between margins of 20 and 50 pixels,
// 0..28 g/kg up between margins of 20 pixels.
int X(double t) { return int((t + 20.0) / 70.0 * (kRect.width() - 70) + 20); }
int Y(double v) { return int(kRect.height() - (kRect.height() - 40) * v / 14000.0 - 20); }
QPoint at(double t, double rh)
{
    return QPoint(X(t), Y(500.0 * CGas().GetHumidityRatio(t, rh, 1.013, true)));
}

QImage render(const QString &cellText)
{
    QImage image(kRect.size(), QImage::Format_RGB32);
    image.fill(Qt::gray);
    QPainter painter(&image);
    CGXMollierControl control;
    control.Draw(painter, kRect, cellText);
    painter.end();
    return image;
}

// Round trip through a PNG file, as the chart goes into printouts.
QImage throughPng(const QImage &image)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("chart.png"));
    EXPECT_TRUE(image.save(file, "PNG"));
    QImage loaded(file);
    EXPECT_FALSE(loaded.isNull());
    return loaded.convertToFormat(QImage::Format_RGB32);
}

bool hasColourNear(const QImage &image, QPoint p, QRgb colour, int radius = 1)
{
    for (int dx = -radius; dx <= radius; ++dx)
        for (int dy = -radius; dy <= radius; ++dy) {
            const QPoint q = p + QPoint(dx, dy);
            if (image.rect().contains(q) && (image.pixel(q) & 0xFFFFFF) == (colour & 0xFFFFFF))
                return true;
        }
    return false;
}

// Share of the points strictly inside segment a-b (ends and markers left out)
// that show the colour.
double coverage(const QImage &image, QPoint a, QPoint b, QRgb colour)
{
    int hits = 0, total = 0;
    for (double s = 0.2; s <= 0.8; s += 0.02) {
        const QPoint p(int(a.x() + s * (b.x() - a.x())), int(a.y() + s * (b.y() - a.y())));
        ++total;
        hits += hasColourNear(image, p, colour) ? 1 : 0;
    }
    return double(hits) / total;
}

int countColour(const QImage &image, QRgb colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF) ? 1 : 0;
    return n;
}

const QRgb kRed = qRgb(255, 0, 0);
const QRgb kBlue = qRgb(0, 0, 255);
const QRgb kBlack = qRgb(0, 0, 0);

TEST(MollierChart, TwoPointTreatmentDrawsOneRedLineWithMarkers)
{
    const QImage image = throughPng(render(QStringLiteral("2;20.00;50.00;1;0;E;30.00;40.00;1;0;S;")));
    if (qEnvironmentVariableIsSet("QV_CHART_PNG"))
        image.save(qEnvironmentVariable("QV_CHART_PNG"));
    const QPoint e = at(20, 50), s = at(30, 40);
    EXPECT_GT(coverage(image, e, s, kRed), 0.95);
    // Markers: black boxes at both points (the line is drawn over the first one).
    EXPECT_TRUE(hasColourNear(image, e, kBlack, 2));
    EXPECT_TRUE(hasColourNear(image, s, kBlack, 0));
    // No red away from the process line: every red pixel lies within the
    // segment's bounding box (plus the pen).
    const QRect box = QRect(e, s).normalized().adjusted(-3, -3, 3, 3);
    int outside = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == (kRed & 0xFFFFFF) && !box.contains(x, y))
                ++outside;
    EXPECT_EQ(outside, 0);
    EXPECT_EQ(countColour(image, kBlue), 0);
}

TEST(MollierChart, AxesAndSaturationCurve)
{
    const QImage image = render(QStringLiteral("1;20.00;50.00;0;0;;"));
    // Background white, temperature axis and right axis black.
    EXPECT_EQ(image.pixel(kRect.width() / 2, 2) & 0xFFFFFF, qRgb(255, 255, 255) & 0xFFFFFF);
    for (double t : {-15.0, 0.0, 22.5, 45.0})
        EXPECT_TRUE(hasColourNear(image, QPoint(X(t), Y(0)), kBlack)) << t;
    for (double v : {2000.0, 7000.0, 12000.0})
        EXPECT_TRUE(hasColourNear(image, QPoint(X(50), Y(v)), kBlack)) << v;
    // The saturation curve (2-pixel black) passes through the saturated states.
    for (double t : {-10.0, 5.0, 15.0, 25.0})
        EXPECT_TRUE(hasColourNear(image, at(t, 100), kBlack, 2)) << t;
    // Relative-humidity curves in navy.
    EXPECT_TRUE(hasColourNear(image, at(30, 50), qRgb(0, 0, 128), 2));
}

TEST(MollierChart, NewLineAndGroupChangeStartNewLines)
{
    // A - B in blue; C starts a new line (flag); D changes the group: no line C - D.
    const QImage image = render(QStringLiteral(
        "4;10.00;50.00;0;0;;20.00;50.00;0;0;;25.00;30.00;0;1;;35.00;20.00;1;0;;"));
    const QPoint a = at(10, 50), b = at(20, 50), c = at(25, 30), d = at(35, 20);
    EXPECT_GT(coverage(image, a, b, kBlue), 0.95);
    EXPECT_LT(coverage(image, b, c, kBlue), 0.2);
    EXPECT_LT(coverage(image, c, d, kBlue), 0.2);
    EXPECT_LT(coverage(image, c, d, kRed), 0.2);
}

TEST(MollierChart, MixturePointJoinsItsRecirculatedAir)
{
    const QImage image = render(QStringLiteral("3;30.00;50.00;0;0;E;20.00;50.00;0;0;R;26.00;50.00;0;0;M;"));
    const QPoint e = at(30, 50), r = at(20, 50), m = at(26, 50);
    EXPECT_GT(coverage(image, e, m, kBlue), 0.95);
    EXPECT_GT(coverage(image, m, r, kBlue), 0.95);
    // R is not joined to E: the straight segment E - R is off the polyline.
    const QPoint mid((e.x() + r.x()) / 2, (e.y() + r.y()) / 2);
    const QPoint onPolyline = m;
    ASSERT_GT(std::abs(mid.y() - onPolyline.y()) + std::abs(mid.x() - onPolyline.x()), 5);
    EXPECT_FALSE(hasColourNear(image, mid, kBlue, 1));
    EXPECT_TRUE(hasColourNear(image, r, kBlack, 0)); // R has its marker
}

TEST(MollierChart, EmptyValueOrTinyRectangleDrawsNoChart)
{
    const QImage empty = render(QString());
    EXPECT_EQ(countColour(empty, kBlack), 0);
    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(Qt::gray);
    QPainter painter(&image);
    CGXMollierControl control;
    control.Draw(painter, QRect(5, 5, 1, 30), QStringLiteral("2;20.00;50.00;1;0;E;30.00;40.00;1;0;S;"));
    painter.end();
    EXPECT_EQ(countColour(image, kBlack), 0);
    EXPECT_EQ(countColour(image, kRed), 0);
}

TEST(MollierChart, CellTextOfTheHandedOverPoints)
{
    CGXMollierControl control;
    EXPECT_EQ(control.GetPointsText(), QString());
    QList<pnt> points;
    points.append({20.0, 50.0, true, false, QStringLiteral("E")});
    points.append({30.456, 40.0, true, true, QStringLiteral("S")});
    control.SetPointList(&points);
    const QString text = control.GetPointsText();
    EXPECT_EQ(text, QStringLiteral("2;20.00;50.00;1;0;E;30.46;40.00;1;1;S;"));
    EXPECT_EQ(control.GetPointsText(), QString()); // the list is used once

    const QList<pnt> parsed = CGXMollierControl::ParsePoints(text);
    ASSERT_EQ(parsed.size(), 2);
    EXPECT_DOUBLE_EQ(parsed[1].t, 30.46);
    EXPECT_TRUE(parsed[1].group);
    EXPECT_TRUE(parsed[1].newLine);
    EXPECT_EQ(parsed[1].label, QStringLiteral("S"));

    const QList<pnt> handedOver;
    control.SetPointList(&handedOver);
    EXPECT_EQ(control.GetPointsText(), QStringLiteral("0;"));

    // A count larger than the fields present reads zeros and empty labels.
    const QList<pnt> shortText = CGXMollierControl::ParsePoints(QStringLiteral("3;20.00;50.00;1;0;E;"));
    ASSERT_EQ(shortText.size(), 3);
    EXPECT_EQ(shortText[2].t, 0.0);
    EXPECT_TRUE(shortText[2].label.isEmpty());
}

TEST(MollierChart, WidgetPaintsTheHandedOverPoints)
{
    CGXMollierControl control;
    control.resize(kRect.size());
    QList<pnt> points;
    points.append({20.0, 50.0, true, false, QStringLiteral("E")});
    points.append({30.0, 40.0, true, false, QStringLiteral("S")});
    control.SetPointList(&points);
    const QImage image = control.grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_GT(coverage(image, at(20, 50), at(30, 40), kRed), 0.95);
}

} // namespace
