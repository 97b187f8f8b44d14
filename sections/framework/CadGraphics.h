#pragma once
// The graphics collection a section draws the flat pattern of one of its own
// sheet-metal parts into: straight segments in mm (z = 0 for a flat pattern),
// kept in the order they were added, plus the part being drawn (its material
// formula, its sheet thickness and the numbers of the value record of the
// accessory the part belongs to). The production drawing hands it to the
// section's DrawCadDetails and sends the segments to the CAD program.

#include <QList>
#include <QString>

namespace qv {

class CadGraphics {
public:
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

    void AddLine(double x1, double y1, double z1, double x2, double y2, double z2)
    {
        m_segments.append({x1, y1, z1, x2, y2, z2});
    }
    const QList<Segment> &Segments() const { return m_segments; }
    void Clear() { m_segments.clear(); }

    Part part;

private:
    QList<Segment> m_segments;
};

} // namespace qv
