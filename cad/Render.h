#pragma once
// Paints a drawing as a view of the model shows it: every graphic on a
// layer that is on, through the view's camera, with its pen.

#include "cad/CadModel.h"

#include <QColor>

class QPainter;

namespace qv::cad {

// Paints the view's drawing into the painter's device (the view's width
// and height in pixels) on the background colour.
void render(QPainter &painter, const View &view, const QColor &background);

} // namespace qv::cad
