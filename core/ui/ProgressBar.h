#pragma once
// A progress bar inside the main window's status bar, with its message to
// the left; long operations create one for their duration.

#include <QPointer>
#include <QProgressBar>
#include <QRect>
#include <QString>

class QMainWindow;
class QStatusBar;

class CProgressBar {
public:
    // No window: every operation does nothing.
    CProgressBar() = default;
    // Finds the status bar of frame (or of the application's main window).
    explicit CProgressBar(const QString &message, int size = 100, int maximum = 100, bool smooth = false, int pane = 0,
                          QMainWindow *frame = nullptr);
    ~CProgressBar();
    CProgressBar(const CProgressBar &) = delete;
    CProgressBar &operator=(const CProgressBar &) = delete;

    bool SetRange(int lower, int upper, int step = 1);
    void SetText(const QString &message);
    void SetSize(int percent);
    QColor SetBarColour(const QColor &colour);
    QColor SetBkColour(const QColor &colour);
    int SetPos(int position);
    int OffsetPos(int delta);
    int SetStep(int step);
    int StepIt();
    void Clear();

    // The text width used instead of the message's measured width (0 = measured).
    void setFixedTextWidth(int pixels) { m_fixedTextWidth = pixels; }

    QProgressBar *bar() const { return m_bar; }
    QStatusBar *statusBar() const { return m_status; }
    QRect lastRect() const { return m_lastRect; }

    // Where the bar goes inside the pane: right of the message, size percent
    // of the remaining width, a tenth of the height off top and bottom.
    static QRect barRect(QRect pane, const QString &message, int textWidth, int spaceWidth, int size);

private:
    void layout();

    QPointer<QStatusBar> m_status;
    QPointer<QProgressBar> m_bar;
    QString m_message;
    QString m_savedText;
    QRect m_lastRect;
    int m_size = 100;
    int m_pane = 0;
    int m_step = 1;
    int m_fixedTextWidth = 0;
};
