#pragma once
// How a failed database operation reaches the user.
//
// The engine's own text (in English, with its codes and the statement) is no
// message for the user: it goes to the program's log. The user gets one box in
// the interface language saying what failed, what it means for the work and,
// where it helps, what to do. A road that shows its own box for a failure
// (opening, saving, starting up) holds a DbFailureScope while it runs: the
// failures inside it are only logged and remembered, and the road adds their
// meaning (DbFailureMeaning) to its own box. Outside any scope a failure is
// logged and shown at once in one box of its own.

#include <QSqlError>
#include <QString>

namespace qv {

// What a failure means for the user.
enum class DbFailureKind {
    None,     // no failure
    Other,    // any other refusal of the engine
    ReadOnly, // the database or its folder cannot be written
    Full,     // the disk is full
    Damaged,  // the file is damaged or no database
    Busy,     // another program holds the database
};

// The kind of an engine's error (SQLite result codes, PostgreSQL states, else its text).
DbFailureKind ClassifyDbFailure(const QSqlError &error);
DbFailureKind ClassifyDbFailureText(const QString &text);

// Logs a failure (context: what was being done, a table or a statement) and
// remembers its kind; outside a DbFailureScope it is also shown in one box.
void ReportDbFailure(const QString &context, const QSqlError &error);
// The same for a failure known by its text only (the error records of a call).
void ReportDbFailureText(const QString &context, const QString &detail, DbFailureKind kind);

// Only logs the technical detail of a failure the road tells the user itself.
void LogFailureDetail(const QString &context, const QString &detail);
// "No file was written: the offer is as it was." and "The file %1 cannot be
// written: choose a folder that can be written." in the interface language.
QString NoFileWrittenText();
QString FileNotWrittenText(const QString &path);
// Why the file at path was not written, for the user, in the interface
// language: its disk is full, or its folder cannot be written, else that no
// file was written. The system's own text (detail) goes to the log only.
QString FileWriteFailureText(const QString &path, const QString &detail);

// The text of a kind's meaning: its id in the language database and the
// built-in English and Italian texts (for the start-up, before the language
// database is open). Id 0 for None.
struct DbFailureText {
    int id = 0;
    const char *english = "";
    const char *italian = "";
};
DbFailureText DbFailureTextOf(DbFailureKind kind);

// The sentence that says what a kind of failure means and what to do, in the
// interface language; empty for None.
QString DbFailureMeaning(DbFailureKind kind);
// "Nothing was saved: the unit is as it was." in the interface language.
QString NothingSavedText();

void noteFailure(DbFailureKind kind);

// The failures of one road: while one is alive ReportDbFailure shows nothing.
class DbFailureScope {
public:
    DbFailureScope();
    ~DbFailureScope();
    DbFailureScope(const DbFailureScope &) = delete;
    DbFailureScope &operator=(const DbFailureScope &) = delete;
    // The first failure reported since the scope began (None when there was none).
    DbFailureKind kind() const;
    bool failed() const { return kind() != DbFailureKind::None; }
    // The road's own text, followed by the meaning of the failure when there was one.
    QString message(const QString &what) const;

private:
    DbFailureScope *m_outer;
    DbFailureKind m_kind = DbFailureKind::None;
    friend void noteFailure(DbFailureKind);
};

// Whether a scope is alive on this thread.
bool InDbFailureScope();

} // namespace qv
