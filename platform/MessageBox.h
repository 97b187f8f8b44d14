#pragma once
// Message boxes reachable from any layer. Model code calls AfxMessageBox /
// qv::MessageBox; the program installs a handler that shows a QMessageBox,
// tests and headless runs install a MessageBoxRecorder with scripted answers.

#include <QList>
#include <QString>
#include <functional>

// Button sets, icons and default buttons (values as the program stores them).
enum : unsigned {
    MB_OK = 0x0,
    MB_OKCANCEL = 0x1,
    MB_ABORTRETRYIGNORE = 0x2,
    MB_YESNOCANCEL = 0x3,
    MB_YESNO = 0x4,
    MB_RETRYCANCEL = 0x5,
    MB_TYPEMASK = 0xF,
    MB_ICONHAND = 0x10,
    MB_ICONERROR = 0x10,
    MB_ICONSTOP = 0x10,
    MB_ICONQUESTION = 0x20,
    MB_ICONEXCLAMATION = 0x30,
    MB_ICONWARNING = 0x30,
    MB_ICONASTERISK = 0x40,
    MB_ICONINFORMATION = 0x40,
    MB_ICONMASK = 0xF0,
    MB_DEFBUTTON1 = 0x000,
    MB_DEFBUTTON2 = 0x100,
    MB_DEFBUTTON3 = 0x200,
    MB_DEFMASK = 0xF00,
};

// Answers.
enum : int {
    IDOK = 1,
    IDCANCEL = 2,
    IDABORT = 3,
    IDRETRY = 4,
    IDIGNORE = 5,
    IDYES = 6,
    IDNO = 7,
};

namespace qv {

struct MessageBoxRequest {
    QString text;
    QString title;
    unsigned flags = MB_OK;
};

using MessageBoxHandler = std::function<int(const MessageBoxRequest &)>;

// The buttons of a flag word in the order they are shown.
QList<int> messageBoxButtons(unsigned flags);
// The answer of the default button of a flag word.
int messageBoxDefaultAnswer(unsigned flags);

// Installs the handler that shows (or records) every box; returns the previous one.
MessageBoxHandler setMessageBoxHandler(MessageBoxHandler handler);

// The program's name, the title of boxes that give none.
QString applicationTitle();

// How many boxes were asked for since the program started: a command that
// must say why it did nothing compares it before and after its work.
int messageBoxesShown();

// Shows a box and returns the answer (IDOK, IDYES, ...).
int MessageBox(const QString &text, const QString &title, unsigned flags = MB_OK);

// Records every box and answers from a script; installs itself while alive.
// Without a scripted answer it gives the default button's answer.
class MessageBoxRecorder {
public:
    MessageBoxRecorder();
    ~MessageBoxRecorder();
    MessageBoxRecorder(const MessageBoxRecorder &) = delete;
    MessageBoxRecorder &operator=(const MessageBoxRecorder &) = delete;

    void script(int answer) { m_answers.append(answer); }
    const QList<MessageBoxRequest> &boxes() const { return m_boxes; }
    QStringList texts() const;
    void clear() { m_boxes.clear(); m_answers.clear(); }

private:
    QList<MessageBoxRequest> m_boxes;
    QList<int> m_answers;
    MessageBoxHandler m_previous;
};

} // namespace qv

// The framework's form: the program's name as title.
int AfxMessageBox(const QString &text, unsigned flags = MB_OK);
