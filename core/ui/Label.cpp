/*
 * Extends a text label with chained setters for colour, font and frame, a flashing text or
 * background, and a click that opens the text. Both kinds of flashing share one timer, one phase
 * flag and one kind, so starting one ends the other. Each tick turns the phase over; the text kind
 * swaps the label's text, while the background kind repaints and lets paintsBackground decide.
 */
#include "core/ui/Label.h"

#include <QDesktopServices>
#include <QMouseEvent>
#include <QPainter>
#include <QUrl>

CLabel::CLabel(QWidget *parent)
    : QLabel(parent)
{
    init();
}

CLabel::CLabel(const QString &text, QWidget *parent)
    : QLabel(text, parent)
{
    init();
}

void CLabel::init()
{
    m_textColour = palette().color(QPalette::WindowText);
    // The label fills its own background in paintEvent, so that it can be left out in one phase of
    // the flashing.
    setAutoFillBackground(false);
    connect(&m_timer, &QTimer::timeout, this, &CLabel::onTick);
}

std::function<void(const QString &)> &CLabel::linkOpener()
{
    // One function for all labels; assigning to the returned reference changes what a click does
    // in each of them.
    static std::function<void(const QString &)> opener = [](const QString &text) {
        QDesktopServices::openUrl(QUrl::fromUserInput(text));
    };
    return opener;
}

CLabel &CLabel::SetBkColor(const QColor &colour)
{
    m_bk = colour;
    return *this;
}

CLabel &CLabel::SetTextColor(const QColor &colour)
{
    m_textColour = colour;
    QPalette p = palette();
    p.setColor(QPalette::WindowText, colour);
    setPalette(p);
    repaint();
    return *this;
}

CLabel &CLabel::SetText(const QString &text)
{
    setText(text);
    return *this;
}

void CLabel::applyFont(const QFont &f)
{
    setFont(f);
    update();
}

CLabel &CLabel::SetFontBold(bool bold)
{
    QFont f = font();
    f.setWeight(bold ? QFont::Bold : QFont::Normal);
    applyFont(f);
    return *this;
}

CLabel &CLabel::SetFontName(const QString &faceName)
{
    // The face name field holds 31 characters.
    QFont f = font();
    f.setFamily(faceName.left(31));
    applyFont(f);
    return *this;
}

CLabel &CLabel::SetFontUnderline(bool on)
{
    QFont f = font();
    f.setUnderline(on);
    applyFont(f);
    return *this;
}

CLabel &CLabel::SetFontItalic(bool on)
{
    QFont f = font();
    f.setItalic(on);
    applyFont(f);
    return *this;
}

CLabel &CLabel::SetFontSize(int size)
{
    QFont f = font();
    // The size is in pixels, not points; 0 or less keeps the present size.
    if (size > 0)
        f.setPixelSize(size);
    applyFont(f);
    return *this;
}

CLabel &CLabel::SetSunken(bool on)
{
    setFrameShadow(on ? QFrame::Sunken : QFrame::Plain);
    // A shadow shows only on a frame with a shape, so a label without one gets a panel. Switching
    // off removes only a panel, so the box of SetBorder stays.
    if (on && frameShape() == QFrame::NoFrame)
        setFrameShape(QFrame::Panel);
    else if (!on && frameShape() == QFrame::Panel)
        setFrameShape(QFrame::NoFrame);
    return *this;
}

CLabel &CLabel::SetBorder(bool on)
{
    setFrameShape(on ? QFrame::Box : QFrame::NoFrame);
    return *this;
}

CLabel &CLabel::FlashText(bool on)
{
    if (m_timer.isActive()) {
        // The flash may be in its blank phase. The saved text goes back first, or text() below
        // would save an empty string and the real text would be lost.
        if (m_flashKind == FlashTextKind)
            setText(m_savedText);
        m_timer.stop();
    }
    if (on) {
        m_savedText = text();
        // The text stays visible for the first 300 ms; the first tick blanks it and the second
        // brings it back.
        m_flashState = false;
        m_timer.start(300);
        m_flashKind = FlashTextKind;
    }
    return *this;
}

CLabel &CLabel::FlashBackground(bool on)
{
    if (m_timer.isActive()) {
        if (m_flashKind == FlashTextKind)
            setText(m_savedText);
        m_timer.stop();
    }
    if (on) {
        m_flashState = false;
        m_timer.start(500);
        m_flashKind = FlashBackgroundKind;
    }
    return *this;
}

void CLabel::onTick()
{
    m_flashState = !m_flashState;
    if (m_flashKind == FlashTextKind)
        setText(m_flashState ? QString() : m_savedText);
    else if (m_flashKind == FlashBackgroundKind)
        repaint();
}

CLabel &CLabel::SetLink(bool on)
{
    m_link = on;
    return *this;
}

CLabel &CLabel::SetLinkCursor(const QCursor &cursor)
{
    m_linkCursor = cursor;
    setCursor(cursor);
    return *this;
}

bool CLabel::paintsBackground() const
{
    if (!m_bk)
        return false;
    // While the background flashes, the false phase is the one without colour, so flashing begins
    // with it.
    return !(m_flashKind == FlashBackgroundKind && !m_flashState);
}

void CLabel::paintEvent(QPaintEvent *event)
{
    // The block ends this painter before QLabel opens its own on the same widget. The fill comes
    // first, so the text lies on top.
    if (paintsBackground()) {
        QPainter p(this);
        p.fillRect(rect(), *m_bk);
    }
    QLabel::paintEvent(event);
}

void CLabel::mousePressEvent(QMouseEvent *event)
{
    if (m_link && event->button() == Qt::LeftButton) {
        // Listeners run before the link opens, and text() is read again afterwards, so a slot that
        // changes the text also changes what is opened. An empty opener leaves just the signal.
        emit linkClicked(text());
        if (linkOpener())
            linkOpener()(text());
    }
    QLabel::mousePressEvent(event);
}
