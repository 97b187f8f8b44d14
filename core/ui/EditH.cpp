/*
 * Provides line edits that draw their own frame and filter typed keys: a plain one with a length
 * limit, one for numbers, one with an input mask and one for dates. keyPressEvent sends printable
 * characters and Backspace to the virtual OnChar, where each kind applies its rules, and gives the
 * other keys straight to QLineEdit. The masked kind keeps m_str in step with the visible text and
 * uses it to judge a digit by the ones before it. The date field is the masked one with a fixed
 * mask.
 */
#include "core/ui/EditH.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QTimer>

// ---- CEditH -----------------------------------------------------------------

std::function<void()> &CEditH::beeper()
{
    // Returned by reference, so the sound can be replaced for all fields at once.
    static std::function<void()> beep = [] { QApplication::beep(); };
    return beep;
}

CEditH::CEditH(QWidget *parent)
    : QLineEdit(parent)
{
    setFrame(false);
    setTextMargins(2, 1, 2, 1);
    ResetColors();
}

void CEditH::SetBkColor(const QColor &colour)
{
    // Marks the background as chosen by the caller, which keeps changeEvent from resetting the
    // colours when the application palette changes.
    m_bCustomBk = true;
    m_bkColor = colour;
    applyColours();
}

void CEditH::SetTextColor(const QColor &colour)
{
    m_textColor = colour;
    applyColours();
}

void CEditH::ResetColors()
{
    const QPalette system = QApplication::palette(this);
    m_frameEnabled = system.color(QPalette::Shadow);
    m_frameDisabled = system.color(QPalette::Light);
    m_bkColor = system.color(QPalette::Light);
    m_textColor = system.color(QPalette::WindowText);
    applyColours();
}

void CEditH::applyColours()
{
    QPalette p = palette();
    p.setColor(QPalette::Base, m_bkColor);
    p.setColor(QPalette::Text, m_textColor);
    setPalette(p);
    update();
}

void CEditH::HideCursor()
{
    m_bHideCursor = true;
    setCursor(Qt::ArrowCursor);
}

void CEditH::focusInEvent(QFocusEvent *e)
{
    QLineEdit::focusInEvent(e);
    // After the click that gave the focus has placed the caret.
    QTimer::singleShot(0, this, [this] {
        // The focus may have moved on before the timer fires; selecting then would mark text in a
        // field the user has left.
        if (hasFocus())
            selectAll();
    });
}

bool CEditH::isTypedCharacter(const QKeyEvent *e)
{
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    if (e->key() == Qt::Key_Backspace)
        return true;
    // Enter and Tab carry control characters and fail isPrint. The length of exactly 1 is what
    // lets the OnChar methods read text().at(0).
    const QString t = e->text();
    return t.size() == 1 && t.at(0).isPrint();
}

void CEditH::keyPressEvent(QKeyEvent *e)
{
    if (isTypedCharacter(e))
        OnChar(e);
    else
        QLineEdit::keyPressEvent(e);
}

void CEditH::OnChar(QKeyEvent *e)
{
    CharWithLimit(e);
}

void CEditH::CharWithLimit(QKeyEvent *e)
{
    qsizetype length = text().size();
    // Backspace is measured one character shorter: with a limit of 5, a text of 6 refuses letters
    // but still takes Backspace, because 6 - 1 = 5.
    if (e->key() == Qt::Key_Backspace)
        --length;
    if (length <= m_nLimit)
        QLineEdit::keyPressEvent(e);
}

void CEditH::paintEvent(QPaintEvent *e)
{
    // The base class paints first, or it would cover the frame.
    QLineEdit::paintEvent(e);
    QPainter p(this);
    p.setPen(frameColour());
    // drawRect reaches one pixel past the given width and height, so without the -1 the right and
    // bottom lines would fall outside the widget.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void CEditH::changeEvent(QEvent *e)
{
    QLineEdit::changeEvent(e);
    if (e->type() == QEvent::ApplicationPaletteChange && !m_bCustomBk)
        ResetColors();
    if (e->type() == QEvent::EnabledChange)
        update();
}

// ---- CEditHNum ----------------------------------------------------------------

CEditHNum::CEditHNum(QWidget *parent)
    : CEditH(parent)
{
}

void CEditHNum::OnChar(QKeyEvent *e)
{
    if (m_bSepTyped && m_nDecCount >= m_nDecLimit)
        return;
    QChar c = e->key() == Qt::Key_Backspace ? QChar(8) : e->text().at(0);
    if (c == QLatin1Char(',')) {
        // A comma is replayed as a point and takes the point's branch below, so typing 3,5 gives
        // 3.5 when decimals are allowed.
        QKeyEvent point(QEvent::KeyPress, Qt::Key_Period, Qt::NoModifier, QStringLiteral("."));
        OnChar(&point);
        return;
    }
    // Digits and Backspace go directly to QLineEdit and not through CharWithLimit, so m_nLimit
    // plays no part here.
    if (c.isDigit() || c == QChar(8)) {
        QLineEdit::keyPressEvent(e);
        return;
    }
    if (c == QLatin1Char('.')) {
        if (m_bAllowDecimals) {
            m_bSepTyped = true;
            QLineEdit::keyPressEvent(e);
        }
        return;
    }
    if (c == QLatin1Char('-')) {
        if (m_bAllowDecimals)
            m_bSepTyped = true;
        QLineEdit::keyPressEvent(e);
    }
}

void CEditHNum::focusOutEvent(QFocusEvent *e)
{
    CEditH::focusOutEvent(e);
    m_bSepTyped = false;
}

// ---- CMaskEdit -----------------------------------------------------------------

CMaskEdit::CMaskEdit(QWidget *parent)
    : CEditH(parent)
{
}

void CMaskEdit::keyPressEvent(QKeyEvent *e)
{
    // Delete would pull the following characters to the left, away from their places in the mask.
    if (m_bMaskActive && (e->key() == Qt::Key_Delete || e->key() == Qt::Key_Insert))
        return;
    CEditH::keyPressEvent(e);
}

void CMaskEdit::SendChar(QChar c)
{
    // While the flag is up, handleChar does not add the next fixed character by itself, so one
    // sent character causes no further ones.
    m_bKeyInProgress = true;
    handleChar(c, c == QChar(8));
    m_bKeyInProgress = false;
}

void CMaskEdit::OnChar(QKeyEvent *e)
{
    const bool backspace = e->key() == Qt::Key_Backspace;
    const QChar c = backspace ? QChar(8) : e->text().at(0);
    if (!m_bKeyInProgress && !checkChar(c))
        return;
    handleChar(c, backspace);
}

bool CMaskEdit::checkChar(QChar c)
{
    if (!m_bMaskActive || !c.isPrint())
        return true;
    // A selection collapses to its start.
    if (hasSelectedText())
        setCursorPosition(selectionStart());
    qsizetype p = cursorPosition();
    if (p >= m_mask.size()) {
        beeper()();
        return false;
    }
    // In m_prompt an underscore is a place to fill and anything else is fixed text. With the caret
    // at 2 in a date, the slash is written first and the typed digit is then judged at position 3.
    if (p < m_prompt.size() && m_prompt.at(p) != QLatin1Char('_')) {
        SendChar(m_prompt.at(p));
        p = cursorPosition();
        if (p >= m_mask.size()) {
            beeper()();
            return false;
        }
    }
    if (m_mask.at(p) == QLatin1Char('0')) {
        if (!c.isDigit()) {
            beeper()();
            return false;
        }
        if (m_bDateMode) {
            const auto at = [this](int i) { return i < m_str.size() ? m_str.at(i) : QChar(); };
            // Judges one digit at a time: after a 3 the second day digit may be 0 or 1, and after
            // a 1 the second month digit may be 0 to 2. A date such as 31/02 still passes.
            switch (p) {
            case 0: return c <= QLatin1Char('3');
            case 1: return at(0) != QLatin1Char('3') || c <= QLatin1Char('1');
            case 3: return c <= QLatin1Char('1');
            case 4: return at(3) != QLatin1Char('1') || c <= QLatin1Char('2');
            default: return true;
            }
        }
        return true;
    }
    beeper()();
    return false;
}

void CMaskEdit::handleChar(QChar c, bool backspace)
{
    auto pass = [this](QChar ch, bool back) {
        QKeyEvent ev(QEvent::KeyPress, back ? Qt::Key_Backspace : Qt::Key_unknown, Qt::NoModifier,
                     back ? QString(QChar(8)) : QString(ch));
        // Goes straight to CharWithLimit, since sending the event through OnChar would check the
        // character again.
        CharWithLimit(&ev);
    };
    if (!m_bMaskActive) {
        pass(c, backspace);
        return;
    }
    if (backspace) {
        const qsizetype p = cursorPosition();
        if (!hasSelectedText() && p >= 1 && p <= m_str.size()) {
            // Backspace steps back and deletes nothing, which keeps the text aligned with the
            // mask. If m_strRestore has a character for that place it is written again, and as
            // writing moves the caret on, the caret is set back once more.
            setCursorPosition(int(p - 1));
            if (!m_strRestore.isEmpty() && p - 1 < m_strRestore.size()) {
                SendChar(m_strRestore.at(p - 1));
                setCursorPosition(int(p - 1));
            }
        } else {
            beeper()();
        }
        return;
    }
    if (c.isPrint()) {
        // Overwrite: the character after the caret goes.
        const int p = cursorPosition();
        if (p < text().size()) {
            setSelection(p, 1);
            del();
        }
        // Fills m_str up to the caret so that index p exists: an empty m_str with p = 3 becomes
        // __/_ before the typed character replaces the last place.
        while (m_str.size() <= p)
            m_str += m_str.size() < m_prompt.size() ? m_prompt.at(m_str.size()) : QLatin1Char(' ');
        m_str[p] = c;
    }
    pass(c, false);
    // After a typed character the fixed one that follows is added at once: typing 25 into an empty
    // date gives 25/ with the caret at 3.
    if (!m_bKeyInProgress) {
        const int p = cursorPosition();
        if (p < m_prompt.size() && m_prompt.at(p) != QLatin1Char('_'))
            SendChar(m_prompt.at(p));
    }
}

// ---- CDateEdit ------------------------------------------------------------------

CDateEdit::CDateEdit(QWidget *parent)
    : CMaskEdit(parent)
{
    m_bMaskActive = true;
    m_bDateMode = true;
    // Mask and prompt are read with the same index, so they must have the same length and their
    // slashes at the same places, here 2 and 5.
    m_mask = QStringLiteral("00/00/0000");
    m_prompt = QStringLiteral("__/__/____");
}

void CDateEdit::SetDate(const QDate &date)
{
    const QString t = date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : QString();
    // All three copies change together: m_str feeds the digit rules and m_strRestore what
    // Backspace brings back. An invalid date empties them.
    m_str = t;
    m_strRestore = t;
    setText(t);
}

QDate CDateEdit::GetDate() const
{
    // Unfinished text and impossible days such as 31/02/2024 give an invalid QDate, so callers
    // have to test isValid.
    return QDate::fromString(text().trimmed(), QStringLiteral("dd/MM/yyyy"));
}
