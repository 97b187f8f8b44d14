/*
 * Sends each box to one process-wide handler, which shows, logs or records it and returns the id
 * of the button taken. AfxMessageBox and ShowComError both end in qv::MessageBox, which counts the
 * request and calls the current handler. Until a handler is installed, and again after an empty
 * one is set, the headless handler answers. MessageBoxRecorder puts itself in as the handler and
 * restores the one it found when it is destroyed, so nested recorders have to go in reverse order.
 */
#include "platform/MessageBox.h"

#include <atomic>
#include "platform/ComError.h"
#include "platform/Secrets.h"

#include <QStringList>
#include <QtGlobal>
#include <mutex>

namespace qv {
namespace {

std::mutex g_handlerMutex;

// Headless default: nobody can answer, so the default button is taken and the
// box is reported on the diagnostic stream.
int headlessHandler(const MessageBoxRequest &r)
{
    qWarning("[message box] %s: %s", qPrintable(maskSecrets(r.title)), qPrintable(maskSecrets(r.text)));
    return messageBoxDefaultAnswer(r.flags);
}

MessageBoxHandler &currentHandler()
{
    static MessageBoxHandler handler = headlessHandler;
    return handler;
}

} // namespace

QList<int> messageBoxButtons(unsigned flags)
{
    switch (flags & MB_TYPEMASK) {
    case MB_OKCANCEL: return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE: return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL: return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO: return {IDYES, IDNO};
    case MB_RETRYCANCEL: return {IDRETRY, IDCANCEL};
    default: return {IDOK};
    }
}

int messageBoxDefaultAnswer(unsigned flags)
{
    const QList<int> buttons = messageBoxButtons(flags);
    const int index = int((flags & MB_DEFMASK) >> 8);
    // MB_YESNOCANCEL | MB_DEFBUTTON2 is 0x103: index 1, so IDNO. An index past the set, as in
    // MB_OK | MB_DEFBUTTON3 (index 2, one button), falls back to the first.
    return buttons.value(index, buttons.first());
}

MessageBoxHandler setMessageBoxHandler(MessageBoxHandler handler)
{
    std::lock_guard lock(g_handlerMutex);
    MessageBoxHandler previous = currentHandler();
    currentHandler() = handler ? std::move(handler) : MessageBoxHandler(headlessHandler);
    return previous;
}

QString applicationTitle()
{
    return QStringLiteral("Quarvelo");
}

QString ComErrorText(quint32 code, const QString &message, const QString &description)
{
    // Both texts go in through one arg call, so a "%3" inside message stays as written. Code 5
    // reads 00000005.
    return QStringLiteral("Error N° %1 - %2\n\nDescription %3")
        .arg(code, 8, 16, QLatin1Char('0'))
        .arg(message, description);
}

void ShowComError(quint32 code, const QString &message, const QString &description)
{
    MessageBox(ComErrorText(code, message, description), applicationTitle(), MB_OK | MB_ICONERROR);
}

namespace {
std::atomic<int> g_boxesShown{0};
}

int messageBoxesShown()
{
    return g_boxesShown.load();
}

int MessageBox(const QString &text, const QString &title, unsigned flags)
{
    ++g_boxesShown;
    MessageBoxHandler handler;
    {
        std::lock_guard lock(g_handlerMutex);
        // Copied, so that the handler runs without the lock: it may itself show a box or install a
        // handler, and both lock this mutex.
        handler = currentHandler();
    }
    return handler(MessageBoxRequest{text, title.isEmpty() ? applicationTitle() : title, flags});
}

MessageBoxRecorder::MessageBoxRecorder()
{
    m_previous = setMessageBoxHandler([this](const MessageBoxRequest &r) {
        m_boxes.append(r);
        if (!m_answers.isEmpty())
            return m_answers.takeFirst();
        return messageBoxDefaultAnswer(r.flags);
    });
}

MessageBoxRecorder::~MessageBoxRecorder()
{
    setMessageBoxHandler(m_previous);
}

QStringList MessageBoxRecorder::texts() const
{
    QStringList out;
    for (const auto &b : m_boxes)
        out << b.text;
    return out;
}

} // namespace qv

int AfxMessageBox(const QString &text, unsigned flags)
{
    return qv::MessageBox(text, qv::applicationTitle(), flags);
}
