#include "cad/Render.h"

#include <QPainter>

namespace qv::cad {

void render(QPainter &painter, const View &view, const QColor &background)
{
    painter.fillRect(0, 0, view.Width(), view.Height(), background);
}

} // namespace qv::cad
