#pragma once
// The row elements of the unit drawing beside a section's picture: which
// start and end element a section gets as its unit keeps its rows, the door
// room in front of the upper supply row and the margin the upper level keeps
// in a picture file. The section must be in a drawing (its picture unit set).

#include <QString>

class CBaseSect;
class QPainter;
class QRect;

namespace qv {

// Room for the door-opening element in front of the first section of the
// upper supply row of a unit whose return branch has a level of its own: the
// rectangle moves downstream by the element's width, which is answered; 0
// (nothing moved) for any other section.
int OpeningExtraWidth(CBaseSect &section, QPainter *dc, QRect &rect);

// The room the section's start element takes beside a picture of the given
// height, with the filler that evens the rows; 0 when it gets none.
int StartElementRoom(CBaseSect &section, int height);

// The start ("Apre.emf", the recovery's "apreRec.emf") and end ("chiude.emf",
// "chiudeRec.emf") element the drawing puts beside the section; empty when it
// puts none (the section's own flags included). Sections that lay their own
// row pieces leave a side with an element to it.
QString StartElementOf(CBaseSect &section);
QString EndElementOf(CBaseSect &section);

// While alive, the unit drawing is recorded into a picture file.
class PictureFileDrawing {
public:
    explicit PictureFileDrawing(bool on);
    ~PictureFileDrawing();
    PictureFileDrawing(const PictureFileDrawing &) = delete;
    PictureFileDrawing &operator=(const PictureFileDrawing &) = delete;
    static bool active();

private:
    bool m_previous;
};

// The upper level's margin in a picture file: the recorded metafile's 2.65 mm
// at the band's 96 pixels to the inch.
constexpr int kPictureFileUpperMargin = 265 * 96 / 2540;

} // namespace qv
