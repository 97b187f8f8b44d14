#pragma once
// The psychrometric chart: dry-bulb temperature across, humidity ratio up,
// lines of constant relative humidity and enthalpy, and the air states of the
// unit's treatments drawn on it as process lines. Painted with QPainter, so it
// draws on screen, into images and into printouts alike.
//
// In the printed offer the chart is the cell control of the report grid: the
// cell's value text carries the points ("%d;" with their number, then
// "%.2f;%.2f;%d;%d;%s;" per point: t, rh, group, new line, label).

#include "calc/ChartTypes.h"

#include <QList>
#include <QRect>
#include <QString>
#include <QWidget>

class QPainter;

class CGXMollierControl : public QWidget {
    Q_OBJECT
public:
    explicit CGXMollierControl(QWidget *parent = nullptr);

    // The report hands over the points before it asks for the cell text (not owned).
    void SetPointList(const QList<pnt> *points) { m_pPublish = points; }
    // The cell text of the handed-over points; the list is then forgotten.
    // "" when no list was handed over.
    QString GetPointsText();

    // Draws the chart of a cell value into rect (white background). Nothing
    // for an empty value or a rectangle of 1 pixel or less.
    void Draw(QPainter &painter, const QRect &rect, const QString &value);

    // The points of a cell value; missing fields read as 0 and empty labels.
    static QList<pnt> ParsePoints(const QString &value);
    // Draws the chart with the points into rect.
    static void DrawChart(QPainter &painter, const QRect &rect, const QList<pnt> &points, bool legend);

    const QList<pnt> &points() const { return m_points; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<pnt> m_points;
    const QList<pnt> *m_pPublish = nullptr;
};
