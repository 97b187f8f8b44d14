#pragma once
// Records of the program's charts: the points of the psychrometric chart and
// the lines of the fan-curve chart.

#include <QColor>
#include <QList>
#include <QString>

// A point of the psychrometric chart.
struct pnt {
    double t = 0.0;       // dry bulb, °C
    double rh = 0.0;      // relative humidity, %
    bool group = false;   // process group: pen colour, separates two processes
    bool newLine = false; // a new line starts here (no line is drawn to it)
    QString label;        // "", "E", "M", "R" or "S"
};

struct CDPoint {
    double x = 0.0;
    double y = 0.0;
};

// A line of the fan-curve chart.
struct linea {
    QList<CDPoint> points;
    double value1 = 0.0;
    double value2 = 0.0;
    double value3 = 0.0;
    QColor color = QColor(0, 0, 128);
    qint32 width = 1;
    bool flag1 = true;
    bool flag2 = true;
    qint32 number = 0;
    QString label;
};
