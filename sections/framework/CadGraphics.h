#pragma once
// The graphics collection a section draws into for the production drawing:
// a collection of the CAD model, plus the part being drawn when the section
// draws the flat pattern of one of its own sheet-metal parts (its material
// formula, its sheet thickness and the numbers of the value record of the
// accessory the part belongs to). Segments() reads back the straight lines
// in mm (z = 0 for a flat pattern), in the order they were added.

#include "cad/CadModel.h"

#include <QList>
#include <QString>

namespace qv {

class CadGraphics : public cad::Graphics {
public:
    CadGraphics() = default;
    explicit CadGraphics(cad::Drawing *drawing) : cad::Graphics(drawing) {}

    struct Segment {
        double x1 = 0.0, y1 = 0.0, z1 = 0.0;
        double x2 = 0.0, y2 = 0.0, z2 = 0.0;
    };
    // The production part being drawn.
    struct Part {
        QString formula;          // the material formula ("1", "MATBAC", ...)
        double thickness = 0.0;   // sheet thickness, mm
        QList<double> accessoryValues; // the numbers of the accessory's value record
    };

    // The lines of the collection, in order.
    QList<Segment> Segments() const
    {
        QList<Segment> out;
        for (const auto &g : list()) {
            if (g->kind() != cad::Kind::Line || g->vertices().size() < 2)
                continue;
            const auto &a = g->vertices()[0];
            const auto &b = g->vertices()[1];
            out.append({a.x, a.y, a.z, b.x, b.y, b.z});
        }
        return out;
    }

    Part part;
};

} // namespace qv
