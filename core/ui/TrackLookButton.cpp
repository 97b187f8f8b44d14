/*
 * Paints a push button from its own state instead of the widget style. The event handlers set
 * m_frame, m_hover, m_focus and m_buttonDown and repaint; paintEvent() turns these into frame,
 * picture and text. Entry and exit of the mouse run through mouseEntered() and mouseLeft(), which
 * also notify the parent, and m_tracking together with m_frame decides whether a move counts as
 * one of them. Left-button presses and releases do not reach QPushButton, so the release handler
 * emits clicked() itself.
 */
#include "core/ui/TrackLookButton.h"

#include "platform/ProgramMessages.h"

#include <QApplication>
#include <QEnterEvent>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

CTrackLookButton::CTrackLookButton(QWidget *parent)
    : QPushButton(parent)
{
    setFlat(true);
    setMouseTracking(true);
    // A copy of the enabled state for painting; changeEvent() keeps it current.
    m_disabled = !isEnabled();
}

bool CTrackLookButton::LoadBitmaps(const QPixmap &normal, const QPixmap &hover, const QPixmap &disabled)
{
    m_normal = normal;
    m_hoverBitmap = hover;
    m_disabledBitmap = disabled;
    update();
    return !normal.isNull();
}

bool CTrackLookButton::LoadBitmaps(const QString &normalFile, const QString &hoverFile, const QString &disabledFile)
{
    const QPixmap n(normalFile);
    const QPixmap h = hoverFile.isEmpty() ? QPixmap() : QPixmap(hoverFile);
    const QPixmap d = disabledFile.isEmpty() ? QPixmap() : QPixmap(disabledFile);
    // Whatever could be loaded is taken over even when a named file fails; the return value then
    // tells of the failure.
    LoadBitmaps(n, h, d);
    return !n.isNull() && (hoverFile.isEmpty() || !h.isNull()) && (disabledFile.isEmpty() || !d.isNull());
}

QSize CTrackLookButton::sizeHint() const
{
    const QFontMetrics fm(font());
    QSize size(fm.horizontalAdvance(text()), fm.height());
    const QSize picture = m_normal.isNull() ? QSize() : m_normal.deviceIndependentSize().toSize();
    // Example: a text of 60 by 15 with a picture of 16 by 16 beside it needs 60 + 16 + 5 = 81 by
    // 16, and with the margins 97 by 26. With modes above 1 the heights add up and the larger
    // width counts.
    if (m_align <= 1)
        size = QSize(size.width() + (picture.isEmpty() ? 0 : picture.width() + 5), std::max(size.height(), picture.height()));
    else
        size = QSize(std::max(size.width(), picture.width()), size.height() + (picture.isEmpty() ? 0 : picture.height() + 5));
    return size + QSize(10 + 6, 4 + 6);
}

QPixmap CTrackLookButton::currentBitmap() const
{
    // A disabled button without a third picture shows none; the normal picture does not step in.
    if (m_disabled)
        return m_disabledBitmap;
    // Without a second picture the normal one stays in the focus and hover states too.
    const QPixmap &second = m_hoverBitmap.isNull() ? m_normal : m_hoverBitmap;
    return (m_focus || m_hover) ? second : m_normal;
}

QColor CTrackLookButton::currentTextColour() const
{
    if (m_disabled)
        return palette().color(QPalette::Dark);
    return m_focus ? QColor(0, 0, 255) : palette().color(QPalette::WindowText);
}

void CTrackLookButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QRect r = rect();
    const QPalette &pal = palette();
    // The frame.
    switch (m_frame) {
    case Flat:
        p.setPen(pal.color(QPalette::Button));
        // A one-pixel pen draws a rectangle's right and bottom edges one pixel beyond its size, so
        // the size is reduced to keep them inside the button.
        p.drawRect(r.adjusted(0, 0, -1, -1));
        break;
    case Pushed:
    case Raised: {
        // The light comes from the upper left: a raised frame is light there and dark at the lower
        // right, a sunk one the reverse.
        const QColor tl = m_frame == Pushed ? pal.color(QPalette::Dark) : pal.color(QPalette::Light);
        const QColor br = m_frame == Pushed ? pal.color(QPalette::Light) : pal.color(QPalette::Dark);
        p.setPen(tl);
        p.drawLine(r.topLeft(), r.topRight());
        p.drawLine(r.topLeft(), r.bottomLeft());
        p.setPen(br);
        p.drawLine(r.bottomLeft(), r.bottomRight());
        p.drawLine(r.topRight(), r.bottomRight());
        break;
    }
    }
    QRect t = r.adjusted(5, 2, -5, -2);
    // Shifted before the picture's box is copied from it, so text and picture move together while
    // the button is pressed.
    if (!m_disabled && m_buttonDown)
        t.translate(1, 1);
    int flags = Qt::TextSingleLine;
    switch (m_align) {
    case 0:
    case 1: flags |= Qt::AlignVCenter; break;
    case 2: flags |= Qt::AlignBottom | Qt::AlignHCenter; break;
    case 3: flags |= Qt::AlignHCenter; break;
    default: break;
    }
    const QPixmap bmp = currentBitmap();
    const QString caption = text();
    if (!bmp.isNull()) {
        QRect b = t;
        const QFontMetrics fm(font());
        const auto centre = [](int bitmap, int box) { return (box - bitmap) / 2; };
        QRect source(0, 0, bmp.width(), bmp.height());
        QPoint at;
        switch (m_align) {
        case 0:
            // With a text 60 wide in a box starting at 5, the picture starts at 5 + 60 + 5 = 70.
            b.setLeft(b.left() + fm.horizontalAdvance(caption) + 5);
            at = QPoint(b.left(), b.top() + centre(bmp.height(), b.height()));
            break;
        case 1:
            at = QPoint(b.left(), b.top() + centre(bmp.height(), b.height()));
            // The text gives way to the picture here: past a picture 16 wide it starts at 5 + 16 +
            // 5 = 26.
            t.setLeft(t.left() + bmp.width() + 5);
            break;
        case 2:
            at = QPoint(b.left() + centre(bmp.width(), b.width()), b.top());
            break;
        case 3:
            b.setTop(b.top() + fm.height() + 5);
            at = QPoint(b.left() + centre(bmp.width(), b.width()), b.top());
            break;
        default:
            at = b.topLeft();
            break;
        }
        // A picture larger than its box loses the overhang at its start.
        if (at.x() < b.left()) {
            source.setLeft(b.left() - at.x());
            at.setX(b.left());
        }
        if (at.y() < b.top()) {
            source.setTop(b.top() - at.y());
            at.setY(b.top());
        }
        // Example: a picture 30 high centred in a box 20 high gets the offset -5. The source then
        // starts at row 5, is drawn at the box's top and is cut to 20 rows, so the middle of the
        // picture shows.
        p.drawPixmap(at, bmp, source.intersected(QRect(source.topLeft(), b.size())));
    }
    // The light copy lies one pixel lower and to the right and must be drawn first, so that the
    // dark text covers it except for the edge that gives the embossed look.
    if (m_disabled) {
        p.setPen(pal.color(QPalette::Light));
        p.drawText(t.translated(1, 1), flags, caption);
    }
    p.setPen(currentTextColour());
    p.drawText(t, flags, caption);
}

void CTrackLookButton::mouseEntered(bool leftDown)
{
    m_tracking = true;
    m_buttonDown = leftDown;
    m_hover = true;
    m_frame = leftDown ? Pushed : Raised;
    // Painted at once, before the parent is told, so the button already shows its new state when
    // the parent reacts.
    repaint();
    if (parentWidget())
        qv::SendProgramMessage(parentWidget(), OWNMSG_WINDOWS_BUTTONNOTIFY, quintptr(this));
    m_tooltipCreated = true;
}

void CTrackLookButton::mouseLeft()
{
    m_frame = Flat;
    m_buttonDown = false;
    m_hover = false;
    repaint();
    if (parentWidget())
        qv::SendProgramMessage(parentWidget(), OWNMSG_WINDOWS_BUTTONNOTIFY2, quintptr(this));
    m_tracking = false;
    QToolTip::hideText();
}

void CTrackLookButton::enterEvent(QEnterEvent *e)
{
    QPushButton::enterEvent(e);
    // Entering with the left button held gives the sunk frame at once.
    if (!m_tracking)
        mouseEntered(QApplication::mouseButtons() & Qt::LeftButton);
}

void CTrackLookButton::leaveEvent(QEvent *e)
{
    QPushButton::leaveEvent(e);
    // When a move outside has already reported the exit, m_tracking is false and the parent is not
    // told a second time.
    if (m_tracking && m_frame != Flat)
        mouseLeft();
    m_tracking = false;
}

void CTrackLookButton::mouseMoveEvent(QMouseEvent *e)
{
    // While a mouse button is held, Qt keeps sending moves to this widget even outside it.
    // Dragging out therefore ends the pressed state through mouseLeft(), and dragging back in with
    // the button down restores it, so that the release counts as a click again.
    const bool inside = rect().contains(e->position().toPoint());
    if (m_tracking && m_frame != Flat) {
        if (!inside)
            mouseLeft();
    } else if (inside) {
        mouseEntered(e->buttons() & Qt::LeftButton);
    }
}

void CTrackLookButton::mousePressEvent(QMouseEvent *e)
{
    if (e->button() != Qt::LeftButton) {
        QPushButton::mousePressEvent(e);
        return;
    }
    // Set before setFocus(), because focusInEvent() chooses between Pushed and Raised by this
    // flag.
    m_buttonDown = true;
    m_hover = false;
    if (hasFocus()) {
        m_frame = Pushed;
        repaint();
    } else {
        setFocus(Qt::MouseFocusReason);
    }
}

void CTrackLookButton::mouseReleaseEvent(QMouseEvent *e)
{
    if (e->button() != Qt::LeftButton) {
        QPushButton::mouseReleaseEvent(e);
        return;
    }
    // A press whose mouse has left the button is no click.
    const bool click = m_buttonDown && rect().contains(e->position().toPoint());
    // Cleared after the click has been decided and before setFocus(), so that focusInEvent()
    // raises the frame.
    m_buttonDown = false;
    m_hover = true;
    if (hasFocus()) {
        m_frame = Raised;
        repaint();
    } else {
        setFocus(Qt::MouseFocusReason);
    }
    // Emitted last, after the state is settled; no member is touched once the slots have run.
    if (click && isEnabled())
        emit clicked(false);
}

void CTrackLookButton::mouseDoubleClickEvent(QMouseEvent *e)
{
    if (e->button() != Qt::LeftButton)
        return;
    m_buttonDown = true;
    if (hasFocus()) {
        m_frame = Pushed;
        repaint();
        // Not repainted: the sunk frame stays visible, while the next move over the button counts
        // as a new entry and sets the frame afresh.
        m_frame = Flat;
    } else {
        setFocus(Qt::MouseFocusReason);
    }
}

void CTrackLookButton::focusInEvent(QFocusEvent *e)
{
    // Focus gained by keyboard raises the button just as the mouse does.
    m_frame = m_buttonDown ? Pushed : Raised;
    m_focus = true;
    m_hover = true;
    QPushButton::focusInEvent(e);
    repaint();
}

void CTrackLookButton::focusOutEvent(QFocusEvent *e)
{
    m_frame = Flat;
    m_focus = false;
    m_hover = false;
    QPushButton::focusOutEvent(e);
    repaint();
}

void CTrackLookButton::changeEvent(QEvent *e)
{
    if (e->type() == QEvent::EnabledChange)
        m_disabled = !isEnabled();
    QPushButton::changeEvent(e);
}

bool CTrackLookButton::event(QEvent *e)
{
    // The callback, when set, takes precedence over the widget's own tooltip. Returning true keeps
    // the base class from showing a tooltip as well; an empty text shows nothing.
    if (e->type() == QEvent::ToolTip) {
        const QString tip = tooltipText ? tooltipText() : toolTip();
        if (!tip.isEmpty())
            QToolTip::showText(static_cast<QHelpEvent *>(e)->globalPos(), tip, this);
        return true;
    }
    return QPushButton::event(e);
}
