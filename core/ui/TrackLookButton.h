#pragma once
// A flat push button with a text and up to three pictures: flat until the
// mouse comes over it, then raised; sunk while pressed; the second picture
// while it has the focus or the mouse, a blue text while it has the focus,
// and an embossed text with the third picture when disabled. It tells its
// parent when the mouse enters and leaves it (OWNMSG_WINDOWS_BUTTONNOTIFY and
// ..NOTIFY2, the button as word parameter) and asks the parent for its tooltip.

#include <QPixmap>
#include <QPushButton>
#include <functional>

class CTrackLookButton : public QPushButton {
    Q_OBJECT
public:
    enum FrameState { Flat = 0, Pushed = 1, Raised = 2 };

    explicit CTrackLookButton(QWidget *parent = nullptr);

    // Drops the pictures and takes the given ones; false when the normal
    // picture, or a given optional one, is missing.
    bool LoadBitmaps(const QPixmap &normal, const QPixmap &hover = {}, const QPixmap &disabled = {});
    bool LoadBitmaps(const QString &normalFile, const QString &hoverFile = {}, const QString &disabledFile = {});
    // 0 picture right of the text, 1 left of it, 2 above a bottom text, 3 below it.
    void SetTextAlign(int mode) { m_align = mode; update(); }

    // The parent's answer to the tooltip's text request.
    std::function<QString()> tooltipText;

    FrameState frameState() const { return m_frame; }
    bool isHover() const { return m_hover; }
    bool isTracking() const { return m_tracking; }
    bool isButtonDown() const { return m_buttonDown; }
    bool hasTooltip() const { return m_tooltipCreated; }
    int textAlign() const { return m_align; }
    // The picture painted in the present state (null when none).
    QPixmap currentBitmap() const;
    // The text, the picture beside or over it, and the margins.
    QSize sizeHint() const override;
    QColor currentTextColour() const;

protected:
    void paintEvent(QPaintEvent *e) override;
    void enterEvent(QEnterEvent *e) override;
    void leaveEvent(QEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
    void changeEvent(QEvent *e) override;
    bool event(QEvent *e) override;

private:
    void mouseEntered(bool leftDown);
    void mouseLeft();

    bool m_tooltipCreated = false;
    bool m_hover = false;
    QPixmap m_normal, m_hoverBitmap, m_disabledBitmap;
    int m_align = 0;
    bool m_disabled = false;
    bool m_focus = false;
    bool m_buttonDown = false;
    FrameState m_frame = Flat;
    bool m_tracking = false;
};
