#pragma once
// CGXFanGraphControl: the fan-curve chart. It holds curves of pressure,
// speed, power, efficiency and sound against the air flow and draws them into
// a rectangle with its own ranges, linear or logarithmic axes, grid, labels
// and axis titles. The fan graph window shows one; a printout cell carries a
// chart as its data text (GetCurvesText / SetCurvesText).

#include "calc/ChartTypes.h"

#include <QList>
#include <QRect>
#include <QRectF>
#include <QString>

class QPainter;

class CGXFanGraphControl {
public:
    // A chart for a grid cell has a wider right margin for the curve labels.
    explicit CGXFanGraphControl(bool forGrid = false) : m_nRightMargin(forGrid ? 100 : 10) {}

    // Appends a copy of a curve that has at least one point.
    void AddCurve(const linea &curve);
    void ClearCurves() { m_curves.clear(); }
    const QList<linea> &Curves() const { return m_curves; }

    // The curves as the data text of a chart cell, and back.
    QString GetCurvesText() const;
    void SetCurvesText(const QString &text);

    // Draws the chart into a rectangle; nothing when the plot area is empty.
    void Draw(QPainter &painter, const QRect &rect) const;
    // The cell form: the curves read from the cell's text, then drawn; nothing
    // for an empty text or one whose curve count is 0.
    void Draw(QPainter &painter, const QRect &rect, const QString &cellText);

    // Pixel position of a value pair in the last drawn chart (for checks of
    // the drawing); false before a chart was drawn.
    bool MapPoint(double x, double y, double &px, double &py) const;

    // A curve label or an axis title of the last drawn chart and the box it
    // was drawn in; kind is the curve's kind, -1 for a title.
    struct DrawnText {
        QString text;
        QRectF box;
        int kind = -1;
    };
    const QList<DrawnText> &DrawnTexts() const { return m_drawnTexts; }

    int m_nLeftMargin = 50;
    int m_nBottomMargin = 50;
    int m_nTopMargin = 30;
    int m_nRightMargin = 10;
    int m_nVertDivisions = 6;
    int m_nHorzDivisions = 6;
    QString m_strPicture;        // when set, the picture is shown instead of the chart
    bool m_bPictureScale = false;
    bool m_bLogaritmico = false;
    qint16 m_nTipoPressione = 1; // 1 total pressure, otherwise static pressure

private:
    QList<linea> m_curves;
    // Axis range and plot origin of the last drawing.
    mutable QList<DrawnText> m_drawnTexts;
    mutable bool m_bMapped = false;
    mutable double m_x0 = 0, m_x1 = 0, m_y0 = 0, m_y1 = 0, m_sx = 1, m_sy = 1;
    mutable int m_left = 0, m_top = 0, m_h = 0;
};
