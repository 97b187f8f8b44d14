#pragma once
// The input fields of the program's pages and dialogs:
// - CEditH: its own text and background colours, a flat one-pixel frame, the
//   whole text selected when it gains the focus, a limit on the typed length
//   (256: typing brings a text to 257 characters at most; pasted text and text
//   the program sets are not limited) and a switch that keeps the mouse
//   cursor as it is over it;
// - CEditHNum: a CEditH for numbers: only digits, the minus sign, backspace
//   and (where allowed) one decimal point are typed; a typed comma becomes a
//   point;
// - CMaskEdit / CDateEdit: a CEditH with an input mask; the date field takes
//   dd/mm/yyyy, skips the "/" as digits are typed and puts back the last date
//   set by the program on backspace.

#include <QColor>
#include <QDate>
#include <QLineEdit>
#include <functional>

class CEditH : public QLineEdit {
    Q_OBJECT
public:
    explicit CEditH(QWidget *parent = nullptr);

    void SetBkColor(const QColor &colour);
    void SetTextColor(const QColor &colour);
    // The frame, background and text colours of the system again.
    void ResetColors();
    // The mouse cursor stays as it is over the field (for good).
    void HideCursor();

    bool hasCustomBackground() const { return m_bCustomBk; }
    QColor backgroundColour() const { return m_bkColor; }
    QColor textColour() const { return m_textColor; }
    QColor frameColour() const { return isEnabled() ? m_frameEnabled : m_frameDisabled; }
    bool cursorHidden() const { return m_bHideCursor; }
    int typedLimit() const { return m_nLimit; }

    // The beep of a refused character; replaceable for tests.
    static std::function<void()> &beeper();

protected:
    void focusInEvent(QFocusEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
    void changeEvent(QEvent *e) override;

    // A typed character (printable, or backspace): the field's own rules.
    virtual void OnChar(QKeyEvent *e);
    // The CEditH handling of a typed character: the length limit.
    void CharWithLimit(QKeyEvent *e);
    static bool isTypedCharacter(const QKeyEvent *e);
    void applyColours();

private:
    bool m_bCustomBk = false;
    QColor m_frameEnabled;
    QColor m_frameDisabled;
    qint16 m_nLimit = 256;
    bool m_bHideCursor = false;
    QColor m_bkColor;
    QColor m_textColor;
};

class CEditHNum : public CEditH {
    Q_OBJECT
public:
    explicit CEditHNum(QWidget *parent = nullptr);

    bool m_bSepTyped = false;
    int m_nDecLimit = 3;
    int m_nDecCount = 0;
    bool m_bAllowDecimals = false;

protected:
    void OnChar(QKeyEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
};

class CMaskEdit : public CEditH {
    Q_OBJECT
public:
    explicit CMaskEdit(QWidget *parent = nullptr);

    bool m_bMaskActive = false;
    bool m_bDateMode = false;
    QString m_str;        // the value as set by the program and changed by typing
    QString m_mask;       // "0" for a digit, any other character a literal
    QString m_prompt;     // "_" at input positions, the literal elsewhere
    bool m_bKeyInProgress = false;
    QString m_strRestore; // backspace puts back its characters

    // Sends the field a character as if typed (literals of the mask).
    void SendChar(QChar c);

protected:
    void OnChar(QKeyEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    bool checkChar(QChar c);
    void handleChar(QChar c, bool backspace);
};

class CDateEdit : public CMaskEdit {
    Q_OBJECT
public:
    explicit CDateEdit(QWidget *parent = nullptr);
    // Shows the date as dd/mm/yyyy (empty for no date) and keeps it for backspace.
    void SetDate(const QDate &date);
    // The date of the text; an invalid date when it is empty or incomplete.
    QDate GetDate() const;
};
