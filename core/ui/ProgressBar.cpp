/*
 * Lays a progress bar over the free part of a status bar and keeps a message to its left. The
 * constructor finds the status bar and creates the bar; later changes of text or size go through
 * layout(), which gets the rectangle from barRect(). The position methods return the previous
 * value and show the bar again if Clear() has hidden it. Both widgets are held by guarded
 * pointers, so once the window has destroyed them the methods leave the screen alone.
 */
#include "core/ui/ProgressBar.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMainWindow>
#include <QStatusBar>

namespace {
// The active window wins when it is a main window. With a dialog active, the first top-level main
// window is taken; null when there is none.
QMainWindow *findMainWindow()
{
    if (auto *w = qobject_cast<QMainWindow *>(QApplication::activeWindow()))
        return w;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *m = qobject_cast<QMainWindow *>(w))
            return m;
    return nullptr;
}
} // namespace

CProgressBar::CProgressBar(const QString &message, int size, int maximum, bool smooth, int pane, QMainWindow *frame)
    : m_message(message)
    , m_size(size)
    , m_pane(pane)
{
    if (!frame)
        frame = findMainWindow();
    if (!frame)
        return;
    m_status = frame->statusBar();
    if (!m_status)
        return;
    m_bar = new QProgressBar(m_status);
    m_bar->setObjectName(QStringLiteral("statusProgress"));
    m_bar->setTextVisible(false);
    if (!smooth)
        m_bar->setStyleSheet(QString());
    m_bar->setRange(0, maximum);
    m_bar->setValue(0);
    // Saved before layout() shows the new message, since Clear() may have to bring this text back.
    m_savedText = m_status->currentMessage();
    m_bar->show();
    layout();
}

CProgressBar::~CProgressBar()
{
    Clear();
    delete m_bar.data();
}

// Example: a pane 400 wide and 20 high from 0, text 80, space 4, size 50. The left edge becomes 80
// + 16 + 16 = 112, half of the remaining 288 is cut off, so the bar is 144 wide and 16 high.
QRect CProgressBar::barRect(QRect pane, const QString &message, int textWidth, int spaceWidth, int size)
{
    QRect r = pane;
    if (!message.isEmpty())
        r.setLeft(r.left() + textWidth + 4 * spaceWidth + 16);
    int right = r.right() + 1 - (100 - size) * (r.right() + 1 - r.left()) / 100;
    // A message wider than the pane leaves a bar of width zero, not a negative one.
    if (right < r.left())
        right = r.left();
    r.setRight(right - 1);
    const int h = r.height();
    r.setTop(r.top() + h / 10);
    r.setBottom(r.bottom() - h / 10);
    return r;
}

void CProgressBar::layout()
{
    if (!m_bar || !m_status)
        return;
    if (m_bar->isVisible())
        m_status->showMessage(m_message);
    const QFontMetrics fm(m_status->font());
    const int w = m_fixedTextWidth != 0 ? m_fixedTextWidth : fm.horizontalAdvance(m_message);
    const QRect r = barRect(m_status->rect(), m_message, w, fm.horizontalAdvance(QLatin1Char(' ')), m_size);
    if (r != m_lastRect) {
        m_bar->setGeometry(r);
        m_lastRect = r;
    }
}

bool CProgressBar::SetRange(int lower, int upper, int step)
{
    if (!m_bar)
        return false;
    m_bar->setRange(lower, upper);
    // QProgressBar resets itself to one below the minimum when its value falls outside the new
    // range.
    if (m_bar->value() < lower)
        m_bar->setValue(lower);
    m_step = step;
    return true;
}

void CProgressBar::SetText(const QString &message)
{
    m_message = message;
    layout();
}

void CProgressBar::SetSize(int percent)
{
    m_size = percent;
    layout();
}

QColor CProgressBar::SetBarColour(const QColor &colour)
{
    if (!m_bar)
        return QColor::fromRgba(0xFF000000);
    QPalette p = m_bar->palette();
    const QColor old = p.color(QPalette::Highlight);
    p.setColor(QPalette::Highlight, colour);
    m_bar->setPalette(p);
    return old;
}

QColor CProgressBar::SetBkColour(const QColor &colour)
{
    if (!m_bar)
        return QColor::fromRgba(0xFF000000);
    QPalette p = m_bar->palette();
    const QColor old = p.color(QPalette::Base);
    p.setColor(QPalette::Base, colour);
    m_bar->setPalette(p);
    return old;
}

int CProgressBar::SetPos(int position)
{
    if (!m_bar)
        return 0;
    m_bar->show();
    const int old = m_bar->value();
    m_bar->setValue(position);
    return old;
}

int CProgressBar::OffsetPos(int delta)
{
    if (!m_bar)
        return 0;
    return SetPos(std::max(m_bar->value(), m_bar->minimum()) + delta);
}

int CProgressBar::SetStep(int step)
{
    if (!m_bar)
        return 0;
    m_bar->show();
    const int old = m_step;
    m_step = step;
    return old;
}

int CProgressBar::StepIt()
{
    if (!m_bar)
        return 0;
    m_bar->show();
    const int old = m_bar->value();
    // With range 0 to 100 and step 10, 95 gives 105 and wraps to 4.
    int next = std::max(old, m_bar->minimum()) + m_step;
    // The control wraps around past its upper end.
    if (next > m_bar->maximum())
        next = m_bar->minimum() + (next - m_bar->maximum() - 1);
    m_bar->setValue(next);
    return old;
}

void CProgressBar::Clear()
{
    if (!m_bar || !m_status)
        return;
    m_bar->hide();
    // Pane 0 is just cleared; another pane gets its earlier text back.
    if (m_pane != 0 && !m_savedText.isEmpty())
        m_status->showMessage(m_savedText);
    else
        m_status->clearMessage();
    m_status->update();
}
