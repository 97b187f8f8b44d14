#pragma once
// The drawing of the whole unit, section by section, with QPainter: one code
// for the unit view, its picture files and the printouts. Each section draws
// its own picture at the anchor the drawing hands it and answers its width.

#include "sections/framework/BaseSect.h"

#include <QList>
#include <QRect>
#include <QSizeF>
#include <QString>

class CEMF;
class COffer;
class QByteArray;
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
        bool pictureFile = false;    // drawn into a picture file: the band starts 12 pixels lower
        bool cadMode = false;        // drawn into the production drawing: no painter, the sections' CAD drawing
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

    // The printout's drawing cell: the unit's drawing is kept in the picture
    // file `fileName` (drawn anew only when the file is missing) and played
    // into `rect`, fitted with the height ratio `rappyx` (0 or below counts as
    // 1), scaled by `zoomFactor` percent (outside 1..100 counts as 100) and
    // centred. Answers the drawing's length when the unit was drawn anew, 0
    // when the file was reused or cannot be made or read.
    static int DrawUnitMetafile(COffer &unit, QPainter &dc, const QRect &rect, const QString &fileName,
                                double rappyx, int zoomFactor);
    // The picture file of the unit drawing named fileName (an ".emf" or
    // ".wmf" name stands for the SVG of its base name) written when it is
    // not there yet: the drawing's length when written, 0 when the file was
    // there, -1 when it cannot be made.
    static int WriteUnitPicture(COffer &unit, const QString &fileName);
    // The same picture as SVG bytes: the drawing's length, -1 (no bytes) when
    // it cannot be made.
    static int UnitPictureSvg(COffer &unit, QByteArray &svg);
    // Plays the SVG bytes of a unit picture into `rect` as DrawUnitMetafile
    // plays its file (the cell's room for the unit's marks as it gives it);
    // false when the bytes are no picture.
    static bool DrawUnitPictureSvg(COffer &unit, QPainter &dc, const QRect &rect, const QByteArray &svg, double rappyx,
                                   int zoomFactor);
    static QString UnitPictureFile(const QString &fileName);
    // The height of the band the unit view draws the unit in (the printed
    // picture uses the same).
    static int ScreenBandHeight(const COffer &unit);
    // The rectangle the cell's picture of size `picture` is played into.
    static QRectF FitPrintPicture(const QRect &cell, const QSizeF &picture, double rappyx, int zoomFactor);

    // What the sections are told of their unit while it is drawn: its layout,
    // its dimension marks and junction list, the modules that hold them.
    static CBaseSect::PictureUnit PictureUnitOf(COffer &unit);

    // What a section's last drawing covered: its picture and the pieces it
    // laid beside it (a fan's outlet damper, joint or grille).
    static QRect DrawnExtent(const CBaseSect &section);
    // The right edge (exclusive) of everything the last drawing of the unit
    // covered; `fallback` when nothing was drawn.
    static int DrawnRight(const COffer &unit, int fallback);

    // The picture a unit of a template series shows in place of its sections:
    // the series' picture name (BMPSTAMPA) in the template pictures folder, as
    // SVG. Empty for other units, for a series without one and for a name
    // that is not a plain file name.
    static QString SeriesPicturePath(const COffer &unit);

    // Section numbers under the pictures (the unit's show-numbers switch).
    static bool s_bShowNumbers;

private:
    // A unit picture played into its cell, fitted as the printout fits it.
    static void playUnitPicture(COffer &unit, QPainter &dc, const QRect &rect, const CEMF &picture, double rappyx,
                                int zoomFactor);
    // The layout of the CAD form: places, cursors and markers from the
    // sections' CAD rectangles, in drawing units.
    static UnitDrawFigures DrawUnitCad(COffer &unit, const QRect &band, const Options &options);
    static UnitDrawFigures DrawRowsLeftToRight(COffer &unit, QPainter *dc, const QRect &band, const Options &options);
    // The CAD form of the series-8 rows: each section's blocks start at its
    // place in the row and extend right.
    static UnitDrawFigures DrawRowsLeftToRightCad(COffer &unit, const QRect &band, const Options &options);
};
