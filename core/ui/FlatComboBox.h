#pragma once
// The combo box of the program's pages: a flat frame that rises while the
// mouse is over it or it has the focus and sinks while its button is held;
// CSelEdit chooses one of a fixed list of options by the number stored with
// each entry.

#include <QColor>
#include <QComboBox>
#include <QTimer>

class CFlatComboBox : public QComboBox {
    Q_OBJECT
public:
    enum State { Normal = 1, Raised = 2, Pressed = 4 };

    explicit CFlatComboBox(QWidget *parent = nullptr);

    void SetBkColor(const QColor &colour);
    // The system colours again; the flags stay.
    void ResetColors();
    // Draws the frame in a state with its top-left and bottom-right colours.
    void DrawCombo(int state, const QColor &topLeft, const QColor &bottomRight);

    bool m_bFlatFrame = false;    // inner frame in the dark colour, separator drawn
    bool hasCustomBackground() const { return m_bCustomBk; }
    QColor backgroundColour() const { return m_bkColor; }
    int drawnState() const { return m_state; }
    bool isHoverTimerActive() const { return m_timer.isActive(); }
    // The hover state is painted (one flag for every flat combo box).
    static bool hoverPainted() { return s_hoverPainted; }
    // The width of the drop button.
    static int dropButtonWidth();

protected:
    void paintEvent(QPaintEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
    void changeEvent(QEvent *e) override;
    void onTimer();

    QColor m_highlight, m_shadow, m_darkShadow, m_face, m_bkColor;
    bool m_bCustomBk = false;

private:
    bool m_leftDown = false;
    int m_state = Normal;
    QColor m_tl, m_br;
    QTimer m_timer;
    static bool s_hoverPainted;
};

class CSelEdit : public CFlatComboBox {
    Q_OBJECT
public:
    explicit CSelEdit(QWidget *parent = nullptr);
    // The number of the selected entry; -1 without a selection.
    int GetCurSelData() const;
    // Selects the first entry carrying the number, or none; the index selected (-1 none).
    int SelectByData(int value);

protected:
    void changeEvent(QEvent *e) override;

private:
    void faceBackground();
};
