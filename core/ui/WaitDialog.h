#pragma once
// A modeless dialog with two texts, two progress bars and Cancel, shown while
// the main window is disabled during a long operation. The operation pumps
// events through it and stops when the caller's continue flag turns false.

#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>

class QLabel;
class QProgressBar;
class QPushButton;

class CWaitDialog : public QDialog {
    Q_OBJECT
public:
    // Disables the main window and shows the dialog. A null caption or text
    // takes "Working" and "Click Cancel to cancel the operation".
    // showAfterMs > 0: the dialog (and the disabled main window) waits until
    // the operation has taken that long, looked at when it reports progress
    // or pumps; an operation done sooner shows nothing, pumps nothing and
    // paints nothing.
    CWaitDialog(bool *continueFlag, const QString &caption = {}, const QString &text = {}, QWidget *mainWindow = nullptr,
                int showAfterMs = 0);
    ~CWaitDialog() override;

    // Processes waiting events; false when the application is quitting.
    bool Pump();
    // Upper bar only when 0..100, lower bar clamped to 0..100.
    void SetProgress(int upper, int lower);
    void SetMessageText(const QString *upper, const QString *lower);
    void Close();
    bool isOpen() const { return m_open; }
    // The dialog is shown (it may still wait for its time: see the constructor).
    bool isShown() const { return m_shown; }

    QProgressBar *upperBar() const { return m_upperBar; }
    QProgressBar *lowerBar() const { return m_lowerBar; }
    QLabel *upperText() const { return m_upperText; }
    QLabel *lowerText() const { return m_lowerText; }
    QPushButton *cancelButton() const { return m_cancel; }

protected:
    void reject() override;
    void closeEvent(QCloseEvent *event) override;

private:
    // Shows the dialog once its time has come; true when it is shown.
    bool showWhenDue();
    void showNow();

    bool *m_continue = nullptr;
    bool m_shown = false;
    int m_showAfterMs = 0;
    QElapsedTimer m_since;
    bool m_open = false;
    bool m_quitting = false;
    QPointer<QWidget> m_mainWindow;
    QLabel *m_upperText = nullptr;
    QLabel *m_lowerText = nullptr;
    QProgressBar *m_upperBar = nullptr;
    QProgressBar *m_lowerBar = nullptr;
    QPushButton *m_cancel = nullptr;
};
