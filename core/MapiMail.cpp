/*
 * Collects recipients, subject, note and attachments, then turns them into one argument list for
 * the desktop's mail tool and waits for it to end. The Add methods check their input and store
 * only what passes, so Send builds the list without checking again. Every start of a program goes
 * through the replaceable launcher, and every search for the mail tool outside it through the
 * replaceable finder. Failures leave a code that stays until TakeError reads it.
 */
#include "core/MapiMail.h"

#include "core/Language.h"
#include "platform/MessageBox.h"

#include <QFileInfo>
#include <QCursor>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>

namespace {

const QString kMailTool = QStringLiteral("xdg-email");
const QString kOpenTool = QStringLiteral("xdg-open");

// -1 not yet asked, 0 missing, 1 found.
int s_available = -1;

} // namespace

// The reference is to one static object, so an assignment through it changes the launcher for all
// later calls. The default blocks its caller for up to 10 seconds on the start and 60 on the run.
// Its negative results cannot be mistaken for the tool's own exit codes: -2 means not started, -1
// crashed or stopped after the time limit.
CMapiMail::Launcher &CMapiMail::launcher()
{
    static Launcher run = [](const QString &program, const QStringList &arguments) {
        const QString exe = QStandardPaths::findExecutable(program);
        if (exe.isEmpty())
            return -2;
        QProcess p;
        p.setProgram(exe);
        p.setArguments(arguments);
        p.setProcessChannelMode(QProcess::ForwardedChannels);
        p.start();
        if (!p.waitForStarted(10000))
            return -2;
        // The desktop tools hand over to the mail or file program and end.
        if (!p.waitForFinished(60000)) {
            p.kill();
            p.waitForFinished(1000);
            return -1;
        }
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    };
    return run;
}

std::function<bool(const QString &)> &CMapiMail::programFinder()
{
    static std::function<bool(const QString &)> find = [](const QString &program) {
        return !QStandardPaths::findExecutable(program).isEmpty();
    };
    return find;
}

CMapiMail::CMapiMail()
{
    if (!programFinder()(kMailTool)) {
        qv::MessageBox(qv::UiText(61840, QStringLiteral("Programma di posta non trovato (xdg-email).")),
                       qv::applicationTitle(), MB_OK | MB_ICONEXCLAMATION);
        m_error = NotLoaded;
    }
}

// The first answer holds for the whole run: a finder replaced later changes what the constructor
// sees, but not this.
bool CMapiMail::IsMapiAvailable()
{
    if (s_available < 0)
        s_available = programFinder()(kMailTool) ? 1 : 0;
    return s_available == 1;
}

bool CMapiMail::validAddress(const QString &text)
{
    // An argument that begins with "-" would read as an option of the tool.
    const QString t = text.trimmed();
    return !t.isEmpty() && !t.startsWith(QLatin1Char('-')) && !t.contains(QLatin1Char('\n'))
           && !t.contains(QLatin1Char('\r'));
}

bool CMapiMail::AddRecipient(const QString &nameOrAddress)
{
    if (!validAddress(nameOrAddress)) {
        m_error = BadRecipient;
        return false;
    }
    m_to << nameOrAddress.trimmed();
    return true;
}

bool CMapiMail::AddCopyRecipient(const QString &nameOrAddress)
{
    if (!validAddress(nameOrAddress)) {
        m_error = BadCopyRecipient;
        return false;
    }
    m_cc << nameOrAddress.trimmed();
    return true;
}

bool CMapiMail::AddAttachment(const QString &path, const QString &)
{
    const QFileInfo info(path);
    if (!info.isFile() || !info.isAbsolute()) {
        m_error = BadAttachment;
        return false;
    }
    // An absolute path starts with "/" here, so the tool cannot read it as an option.
    m_files << info.absoluteFilePath();
    return true;
}

bool CMapiMail::Send(unsigned flags)
{
    Q_UNUSED(flags); // the mail program always shows the message to the user
    const bool cursor = qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr;
    if (cursor)
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    QStringList args{QStringLiteral("--utf8")};
    for (const QString &cc : std::as_const(m_cc))
        args << QStringLiteral("--cc") << cc;
    if (!m_subject.isEmpty())
        args << QStringLiteral("--subject") << m_subject;
    // One place in the note per attachment, as the mail programs expect.
    QString note = m_note;
    for (qsizetype i = 0; i < m_files.size(); ++i)
        note += QLatin1Char(' ');
    // Two attachments and an empty note give two blanks, which trim to nothing, so no body is
    // passed.
    if (!note.trimmed().isEmpty())
        args << QStringLiteral("--body") << note;
    for (const QString &f : std::as_const(m_files))
        args << QStringLiteral("--attach") << f;
    args << m_to;
    m_sendResult = launcher()(kMailTool, args);
    // Restored before the message box below, which would otherwise appear under the wait cursor.
    if (cursor)
        QGuiApplication::restoreOverrideCursor();
    if (m_sendResult == 0)
        return true;
    if (m_sendResult == -2)
        m_error = NotLoaded;
    qv::MessageBox(qv::UiText(61842, QStringLiteral("Invio della posta non riuscito.")), qv::applicationTitle(),
                   MB_OK | MB_ICONEXCLAMATION);
    return false;
}

// A later failure overwrites an earlier one: a bad recipient followed by a bad attachment gives 5,
// then 0.
int CMapiMail::TakeError()
{
    const int e = m_error;
    m_error = None;
    return e;
}

bool CMapiMail::OpenInShell(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists() || !info.isAbsolute())
        return false;
    return launcher()(kOpenTool, {info.absoluteFilePath()}) == 0;
}
