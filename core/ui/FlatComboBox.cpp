/*
 * Paints a flat frame over the standard combo box and changes its look as the mouse and focus come
 * and go. Mouse moves start a short timer, and its ticks compare the cursor with the box and pass
 * a new state to DrawCombo, which stores state and colours for the next paintEvent. Focus changes
 * go to DrawCombo directly. The static hover flag is shared by the boxes, so it is set and cleared
 * together with the drawing it stands for. CSelEdit adds selection by stored number and keeps the
 * button face colour as its background.
 */
#include "core/ui/FlatComboBox.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

bool CFlatComboBox::s_hoverPainted = false;

int CFlatComboBox::dropButtonWidth()
{
    return QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
}

CFlatComboBox::CFlatComboBox(QWidget *parent)
    : QComboBox(parent)
{
    // Without tracking, Qt sends move events only while a button is held, and the hover timer
    // would not start.
    setMouseTracking(true);
    ResetColors();
    // The outer frame starts in the face colour, so this has to follow ResetColors, which fills
    // m_face.
    m_tl = m_br = m_face;
    m_timer.setInterval(10);
    connect(&m_timer, &QTimer::timeout, this, &CFlatComboBox::onTimer);
}

void CFlatComboBox::SetBkColor(const QColor &colour)
{
    m_bkColor = colour;
    m_bCustomBk = true;
    update();
}

void CFlatComboBox::ResetColors()
{
    const QPalette p = QApplication::palette(this);
    m_highlight = p.color(QPalette::Light);
    m_shadow = p.color(QPalette::Mid);
    m_darkShadow = p.color(QPalette::Shadow);
    m_face = p.color(QPalette::Button);
    m_bkColor = p.color(QPalette::Base);
    update();
}

void CFlatComboBox::DrawCombo(int state, const QColor &topLeft, const QColor &bottomRight)
{
    m_state = state;
    m_tl = topLeft;
    m_br = bottomRight;
    update();
}

void CFlatComboBox::paintEvent(QPaintEvent *e)
{
    // The standard box is painted first because everything below is drawn over it.
    QComboBox::paintEvent(e);
    QPainter p(this);
    // Bottom and right are drawn last, so the corners they share with the other two sides take the
    // second colour.
    const auto rect3d = [&p](QRect r, const QColor &tl, const QColor &br) {
        p.setPen(tl);
        p.drawLine(r.topLeft(), r.topRight());
        p.drawLine(r.topLeft(), r.bottomLeft());
        p.setPen(br);
        p.drawLine(r.bottomLeft(), r.bottomRight());
        p.drawLine(r.topRight(), r.bottomRight());
    };
    QRect r = rect().adjusted(0, 0, -1, -1);
    rect3d(r, m_tl, m_br);
    r.adjust(1, 1, -1, -1);
    const QColor frame = !isEnabled() ? m_highlight : (m_bFlatFrame ? m_darkShadow : m_face);
    rect3d(r, frame, frame);
    r.adjust(1, 1, -1, -1);
    const int w = dropButtonWidth();
    // The rings around the text part take the background colour. With r.right() 96 and w 16 the
    // first ends at column 79 and the second at 80, the button's left edge, which the
    // face-coloured ring below then covers.
    if (m_bFlatFrame || m_bCustomBk) {
        QRect edit = r;
        edit.setRight(r.right() - w - 1);
        rect3d(edit, m_bkColor, m_bkColor);
        edit.setRight(edit.right() + 1);
        rect3d(edit, m_bkColor, m_bkColor);
    }
    QRect button = r;
    button.setLeft(r.right() - w);
    rect3d(button, m_face, m_face);
    button.adjust(1, 1, -1, -1);
    rect3d(button, m_face, m_face);
    if (!isEnabled())
        return;
    // Gives back the row lost at top and bottom by the last shrink; the sides stay one pixel in.
    button.adjust(0, -1, 0, 1);
    switch (m_state) {
    case Normal:
        rect3d(button, m_highlight, m_highlight);
        button.setLeft(button.left() - 1);
        rect3d(button, m_highlight, m_highlight);
        break;
    case Raised:
        rect3d(button, m_highlight, m_shadow);
        break;
    case Pressed:
        rect3d(button.translated(1, 1), m_shadow, m_highlight);
        break;
    default:
        break;
    }
}

void CFlatComboBox::mouseMoveEvent(QMouseEvent *e)
{
    if (!m_timer.isActive())
        m_timer.start();
    QComboBox::mouseMoveEvent(e);
}

void CFlatComboBox::mousePressEvent(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton)
        m_leftDown = true;
    QComboBox::mousePressEvent(e);
}

void CFlatComboBox::mouseReleaseEvent(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton)
        m_leftDown = false;
    update();
    QComboBox::mouseReleaseEvent(e);
}

void CFlatComboBox::onTimer()
{
    const bool inside = rect().contains(mapFromGlobal(QCursor::pos()));
    // The held button is tested before the position, so dragging the cursor out does not count as
    // leaving. The timer stops here, and the next mouse move starts it again.
    if (m_leftDown) {
        m_timer.stop();
        if (s_hoverPainted) {
            DrawCombo(Pressed, m_shadow, m_highlight);
            s_hoverPainted = false;
        }
    } else if (inside) {
        if (!s_hoverPainted) {
            s_hoverPainted = true;
            DrawCombo(Raised, m_shadow, m_highlight);
        }
    } else {
        // Polling ends once the cursor is outside; until then the ticks go on, which is how
        // leaving the box is noticed.
        m_timer.stop();
        if (s_hoverPainted) {
            DrawCombo(Normal, m_face, m_face);
            s_hoverPainted = false;
        }
    }
}

void CFlatComboBox::focusInEvent(QFocusEvent *e)
{
    QComboBox::focusInEvent(e);
    DrawCombo(Raised, m_shadow, m_highlight);
}

void CFlatComboBox::focusOutEvent(QFocusEvent *e)
{
    QComboBox::focusOutEvent(e);
    DrawCombo(Normal, m_face, m_face);
}

void CFlatComboBox::changeEvent(QEvent *e)
{
    QComboBox::changeEvent(e);
    if (e->type() == QEvent::ApplicationPaletteChange || e->type() == QEvent::StyleChange)
        ResetColors();
}

CSelEdit::CSelEdit(QWidget *parent)
    : CFlatComboBox(parent)
{
    faceBackground();
}

void CSelEdit::faceBackground()
{
    m_bkColor = m_face;
    m_bCustomBk = true;
    update();
}

int CSelEdit::GetCurSelData() const
{
    const int i = currentIndex();
    if (i < 0)
        return -1;
    bool ok = false;
    // An entry whose data is no number answers -1 like no selection, so -1 is not usable as an
    // entry's own number.
    const int v = itemData(i).toInt(&ok);
    return ok ? v : -1;
}

int CSelEdit::SelectByData(int value)
{
    for (int i = 0; i < count(); ++i) {
        bool ok = false;
        // toInt gives 0 for data that is no number; without ok, a search for 0 would stop at such
        // an entry.
        if (itemData(i).toInt(&ok) == value && ok) {
            setCurrentIndex(i);
            return i;
        }
    }
    setCurrentIndex(-1);
    return -1;
}

void CSelEdit::changeEvent(QEvent *e)
{
    // The base class puts the system's field colour into m_bkColor, so the face colour has to be
    // set again after it.
    CFlatComboBox::changeEvent(e);
    if (e->type() == QEvent::ApplicationPaletteChange || e->type() == QEvent::StyleChange)
        faceBackground();
}
