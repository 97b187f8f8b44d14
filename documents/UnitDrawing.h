#pragma once
// The drawing of the whole unit, section by section, with QPainter: one code
// for the unit view, its picture files and the printouts. Each section draws
// its own picture at the anchor the drawing hands it and answers its width.

#include <QList>
#include <QRect>

class COffer;
class QPainter;

// The figures of the last drawing of a unit.
struct UnitDrawFigures {
    int width = 0;            // drawn length
    int leftmost = 0;         // left edge the drawing reached
    int height = 0;           // drawing height
    int maxSectionHeight = 0; // largest section height
    // Left of the first section, right of the section where the return branch
    // joins, right of the section after it, left of the last section.
    int markers[4] = {0, 0, 0, 0};
    // Per section (index order): the place handed to it, when asked for.
    QList<QRect> screenRects;
};

class CUnitDrawing {
public:
    struct Options {
        bool statusPictures = false; // calculated / not calculated marks over the sections
        bool measureOnly = false;    // draw nothing, only compute the figures
        bool storeRects = false;     // keep each section's place in screenRects
        bool fitWidth = false;       // sections fill the band width they are given
    };

    // Draws the unit into the band (left = x start, top, right, bottom); with a
    // null painter nothing is painted and the sections still compute their
    // rectangles. Answers the drawn length and the leftmost x reached.
    static UnitDrawFigures DrawUnit(COffer &unit, QPainter *dc, const QRect &band, const Options &options);

    // Makes this the drawing behind COffer::DrawUnit.
    static void RegisterWithUnit();

    // The unit preview: the whole unit drawn with its pictures' own proportions,
    // scaled to fit the area and anchored at its top left. Nothing for an
    // empty unit.
    static void DrawPreview(COffer &unit, QPainter &painter, const QRect &area);

    // Section numbers under the pictures (the unit's show-numbers switch).
    static bool s_bShowNumbers;

private:
    static UnitDrawFigures DrawRowsLeftToRight(COffer &unit, QPainter *dc, const QRect &band, const Options &options);
};
