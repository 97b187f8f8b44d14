#pragma once
// One mail message handed to the user's mail program for sending: its
// recipients, subject, note text and attachments. The desktop's mail tool
// (xdg-email) gets them as an argument list, never through a shell; the same
// launcher opens folders and files in the desktop (xdg-open). Tests replace
// the launcher.

#include <QString>
#include <QStringList>
#include <functional>

class CMapiMail {
public:
    // Error codes: 0 none, 1 mail tool not found, 2 mail tool not usable,
    // 3 and 4 a recipient could not be added, 5 an attachment could not be added.
    enum Error { None = 0, NotLoaded = 1, NoSendFunction = 2, BadRecipient = 3, BadCopyRecipient = 4, BadAttachment = 5 };
    // Flags of Send.
    enum : unsigned { MAPI_LOGON_UI = 0x1, MAPI_DIALOG = 0x8 };

    // Runs a program with arguments (no shell) and answers its exit code;
    // -2 when the program cannot be started. The default finds the program on
    // the search path and waits for it.
    using Launcher = std::function<int(const QString &program, const QStringList &arguments)>;
    static Launcher &launcher();
    // Whether a program is on the search path; replaceable like the launcher.
    static std::function<bool(const QString &program)> &programFinder();

    // Looks for the mail tool; when it is missing shows message 61840 and
    // sets error 1.
    CMapiMail();

    // Cached: the mail tool is on the search path.
    static bool IsMapiAvailable();

    bool AddRecipient(const QString &nameOrAddress);
    bool AddCopyRecipient(const QString &nameOrAddress);
    bool AddAttachment(const QString &path, const QString &fileName = {});
    void SetSubject(const QString &subject) { m_subject = subject; }
    void SetNoteText(const QString &text) { m_note = text; }
    // Hands the message to the mail program. The tool ending with success
    // counts as done; any other end shows message 61842 and answers false.
    bool Send(unsigned flags = MAPI_DIALOG);
    // Returns the error code and resets it.
    int TakeError();
    int lastSendResult() const { return m_sendResult; }

    // Opens a folder or file with the desktop's program for it; false when
    // it cannot be opened.
    static bool OpenInShell(const QString &path);

    const QStringList &recipients() const { return m_to; }
    const QStringList &attachments() const { return m_files; }

private:
    static bool validAddress(const QString &text);

    QStringList m_to;
    QStringList m_cc;
    QStringList m_files;
    QString m_subject;
    QString m_note;
    int m_error = None;
    int m_sendResult = 0;
};
