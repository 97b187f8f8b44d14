#pragma once
// CDisegnoCtl: the preview of the whole unit on the offer print page. It draws
// the unit into the picture file "Disegno.svg" in the user's own temporary
// folder and shows it scaled to the control, with the zoom and the Y:X ratio
// of the unit drawing settings.

#include "core/Picture.h"

#include <QWidget>
#include <functional>

class COffer;

class CDisegnoCtl : public QWidget {
    Q_OBJECT
public:
    // Draws a unit into a painter within a rectangle; set by the printout
    // code that owns the unit drawing. Without one the preview stays empty.
    using UnitDrawer = std::function<void(COffer *unit, QPainter &painter, const QRect &rect)>;
    static void setUnitDrawer(UnitDrawer drawer);

    explicit CDisegnoCtl(QWidget *parent = nullptr);

    void SetOffer(COffer *unit) { m_pOffer = unit; }
    COffer *Offer() const { return m_pOffer; }
    // Draws the unit into the preview file and loads it. False when the file
    // cannot be written or no unit is set.
    bool UpdateDrawing();
    QString DrawingPath() const;
    const CEMF &Picture() const { return m_emf; }

    // The unit drawing settings the preview reads and corrects.
    int m_nZoom = 100;            // per cent, 1..100
    double m_dScaleRatio = 1.0;   // Y scale / X scale, above 0
    bool m_bPrintToScale = false; // switched off at every paint

    // Where the picture goes in a client rectangle (step by step as the
    // painting does it); corrects zoom and ratio in place.
    static QRect PictureRect(const QRect &client, const QSize &picture, double &ratio, int &zoom);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    CEMF m_emf;
    COffer *m_pOffer = nullptr;
};
