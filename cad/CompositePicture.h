#pragma once
// What a dimension, a leader or a double line of the model looks like: the
// lines, filled arrows and texts that its definition vertices and
// properties make with the drawing's dimension settings ("$DIMASZ",
// "$DIMTXT", "$DIMGAP", "$DIMTAD", ...). The DXF writer puts it into the
// dimension's geometry block, the view's renderer paints it.

#include "cad/CadModel.h"

#include <QLineF>
#include <QList>
#include <QPolygonF>

namespace qv::cad {

struct CompositePicture {
    struct Text {
        QString text;
        QPointF position;      // the text's middle, on its base line
        double height = 0.0;
        double angle = 0.0;    // radians
    };
    QList<QLineF> lines;
    QList<QPolygonF> solids;   // arrow heads
    QList<Text> texts;
    // Dimensions: the measured distance and the points the dimension
    // measures between, its line's location and its angle (radians; 0
    // horizontal, pi/2 vertical); `aligned` for an aligned dimension.
    double measured = 0.0;
    QPointF first, second, location;
    double angle = 0.0;
    bool aligned = false;
    // The factor the text's measurement is taken at ("$DIMLFAC").
    double lengthFactor = 1.0;
};

// The picture of a graphic of kind Dimension, Leader or DoubleLine (empty
// for the other kinds). The drawing gives the dimension settings that the
// graphic's own properties do not.
CompositePicture compositePicture(const Graphic &graphic, const Drawing &drawing);

} // namespace qv::cad
