/*
 * Turns an engine's error into a kind, logs its text and decides whether the user sees a box now
 * or later. A QSqlError is classified by its code first and by its words when the code settles
 * nothing. The kind then passes to the scopes alive on the thread or, with none alive, into a
 * message box. Scopes form a per-thread chain through t_scope and m_outer, so nested roads each
 * remember a failure. The file-writing texts below work apart from that chain: they log and return
 * a sentence for the caller to show.
 */
#include "core/DbFailure.h"

#include "core/AppHelpers.h"
#include "core/Language.h"
#include "core/Secrets.h"
#include "platform/MessageBox.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>
#include <QtGlobal>

namespace qv {

namespace {

// The innermost living scope of this thread, null when there is none; the outer ones are reached
// through m_outer.
thread_local DbFailureScope *t_scope = nullptr;

void logDetail(const QString &context, const QString &detail)
{
    // The detail is masked before it goes anywhere, and simplified() folds its line breaks so that
    // one failure takes one log line.
    const QString line = QStringLiteral("Database error: %1: %2").arg(context, maskSecrets(detail).simplified());
    qWarning("%s", qPrintable(line));
    WriteLogLine(line + QLatin1Char('\n'));
}

} // namespace

DbFailureKind ClassifyDbFailureText(const QString &text)
{
    // The first matching group wins, so the order matters: "could not extend file: Permission
    // denied" is ReadOnly, although its first half also matches Full.
    const QString t = text.toLower();
    if (t.contains(QLatin1String("readonly")) || t.contains(QLatin1String("read-only"))
        || t.contains(QLatin1String("read only")) || t.contains(QLatin1String("permission denied")))
        return DbFailureKind::ReadOnly;
    if (t.contains(QLatin1String("disk is full")) || t.contains(QLatin1String("no space left"))
        || t.contains(QLatin1String("could not extend file")))
        return DbFailureKind::Full;
    if (t.contains(QLatin1String("malformed")) || t.contains(QLatin1String("not a database"))
        || t.contains(QLatin1String("corrupt")))
        return DbFailureKind::Damaged;
    if (t.contains(QLatin1String("database is locked")) || t.contains(QLatin1String("busy")))
        return DbFailureKind::Busy;
    return text.trimmed().isEmpty() ? DbFailureKind::None : DbFailureKind::Other;
}

DbFailureKind ClassifyDbFailure(const QSqlError &error)
{
    const QString native = error.nativeErrorCode().trimmed();
    bool numeric = false;
    const int code = native.toInt(&numeric);
    // Length tells the engines apart, since a PostgreSQL state such as 25006 is numeric too. An
    // extended SQLite code is cut to its low byte: 1032 is 0x408, which gives 8 and so ReadOnly.
    if (numeric && native.size() < 5) {
        // SQLite's result codes (the low byte of an extended code).
        switch (code & 0xff) {
        case 8: return DbFailureKind::ReadOnly;  // SQLITE_READONLY
        case 3: return DbFailureKind::ReadOnly;  // SQLITE_PERM
        case 13: return DbFailureKind::Full;     // SQLITE_FULL
        case 11: return DbFailureKind::Damaged;  // SQLITE_CORRUPT
        case 26: return DbFailureKind::Damaged;  // SQLITE_NOTADB
        case 5: return DbFailureKind::Busy;      // SQLITE_BUSY
        case 6: return DbFailureKind::Busy;      // SQLITE_LOCKED
        default: break;
        }
    } else if (native.size() == 5) {
        // PostgreSQL's states.
        if (native == QLatin1String("25006") || native == QLatin1String("42501"))
            return DbFailureKind::ReadOnly;
        if (native == QLatin1String("53100"))
            return DbFailureKind::Full;
        if (native.startsWith(QLatin1String("XX00")))
            return DbFailureKind::Damaged;
        if (native == QLatin1String("55P03") || native == QLatin1String("40P01"))
            return DbFailureKind::Busy;
    }
    // Reached by every code not listed above, so SQLite's general code 1 is still sorted by its
    // wording.
    const DbFailureKind byText = ClassifyDbFailureText(error.databaseText() + QLatin1Char(' ') + error.driverText());
    if (byText != DbFailureKind::None)
        return byText;
    // Both texts were blank here. An error type or a code alone still counts as a failure and
    // gives Other.
    return error.type() == QSqlError::NoError && native.isEmpty() ? DbFailureKind::None : DbFailureKind::Other;
}

DbFailureText DbFailureTextOf(DbFailureKind kind)
{
    switch (kind) {
    case DbFailureKind::None:
        return {};
    case DbFailureKind::ReadOnly:
        return {3431001, "The database is read-only: ask the administrator for the right to write in the databases' folder.",
                "L'archivio è in sola lettura: chiedere all'amministratore il permesso di scrivere nella cartella degli "
                "archivi."};
    case DbFailureKind::Full:
        return {3431002, "The database's disk is full: free some space and try again.",
                "Il disco dell'archivio è pieno: liberare spazio e riprovare."};
    case DbFailureKind::Damaged:
        return {3431003, "The database is damaged: restore a backup copy of it.",
                "L'archivio è danneggiato: ripristinarne una copia di sicurezza."};
    case DbFailureKind::Busy:
        return {3431004, "The database is in use by another program: try again later.",
                "L'archivio è in uso da un altro programma: riprovare più tardi."};
    case DbFailureKind::Other:
        break;
    }
    return {3431005, "The details are in the program's log.", "I dettagli sono nel registro del programma."};
}

QString DbFailureMeaning(DbFailureKind kind)
{
    const DbFailureText t = DbFailureTextOf(kind);
    // Only None has id 0. The built-in text holds accented letters, hence the UTF-8 conversion.
    return t.id ? UiText(t.id, QString::fromUtf8(t.italian)) : QString();
}

QString NothingSavedText()
{
    return UiText(3431010, QStringLiteral("Non è stato salvato nulla: la macchina è rimasta com'era."));
}

void LogFailureDetail(const QString &context, const QString &detail)
{
    const QString line = QStringLiteral("Failure: %1: %2").arg(context, maskSecrets(detail).simplified());
    qWarning("%s", qPrintable(line));
    WriteLogLine(line + QLatin1Char('\n'));
}

QString NoFileWrittenText()
{
    return UiText(3431012, QStringLiteral("Non è stato scritto nessun file: l'offerta è rimasta com'era."));
}

QString FileNotWrittenText(const QString &path)
{
    // The path is filled in after the lookup, so a translated text has to keep its %1.
    return UiText(3431013, QStringLiteral("Il file %1 non si può scrivere: scegliere una cartella in cui si possa scrivere."))
        .arg(path);
}

QString FileWriteFailureText(const QString &path, const QString &detail)
{
    // Logged before the cause is sought, so the system's text is kept whichever sentence is
    // returned.
    LogFailureDetail(QStringLiteral("writing %1").arg(path), detail);
    const QFileInfo file(path);
    const QString folder = file.absolutePath();
    const QStorageInfo disk(folder);
    // Less room than a drawing or a printout needs: the disk is full.
    constexpr qint64 kLeastRoom = 1024 * 1024;
    // An invalid or unready volume tells nothing about its room and goes on to the folder checks;
    // exactly 1048576 free bytes no longer count as full.
    if (disk.isValid() && disk.isReady() && disk.bytesAvailable() >= 0 && disk.bytesAvailable() < kLeastRoom)
        return UiText(3525002, QStringLiteral("Il disco è pieno: liberare spazio e riprovare."));
    const QFileInfo dir(folder);
    // A missing folder fails isDir() and ends here too. The file's own permission matters only
    // when it already exists.
    if (!dir.isDir() || !dir.isWritable() || disk.isReadOnly() || (file.exists() && !file.isWritable()))
        return FileNotWrittenText(QDir::toNativeSeparators(path));
    return NoFileWrittenText();
}

// Marks the whole chain, but a scope keeps the first kind it was given. If the outer scope already
// holds Busy when an inner one starts, a later Full is stored in the inner scope only.
void noteFailure(DbFailureKind kind)
{
    if (kind == DbFailureKind::None)
        kind = DbFailureKind::Other;
    for (DbFailureScope *s = t_scope; s; s = s->m_outer)
        if (s->m_kind == DbFailureKind::None)
            s->m_kind = kind;
}

void ReportDbFailureText(const QString &context, const QString &detail, DbFailureKind kind)
{
    logDetail(context, detail);
    // A reported failure must not stay None, or the scopes would say that nothing failed and the
    // box would lack its second line.
    if (kind == DbFailureKind::None)
        kind = DbFailureKind::Other;
    // With a scope alive the road that holds it speaks to the user, so no box is opened here.
    if (t_scope) {
        noteFailure(kind);
        return;
    }
    const QString what = UiText(3431006, QStringLiteral("Operazione sull'archivio non riuscita."));
    MessageBox(what + QLatin1Char('\n') + DbFailureMeaning(kind), applicationTitle(), MB_OK | MB_ICONERROR);
}

void ReportDbFailure(const QString &context, const QSqlError &error)
{
    // The engine's code is added in brackets, as in "... [8]", so the log shows what the
    // classification was based on.
    QString detail = error.text().trimmed();
    if (!error.nativeErrorCode().isEmpty())
        detail += QStringLiteral(" [%1]").arg(error.nativeErrorCode());
    ReportDbFailureText(context, detail, ClassifyDbFailure(error));
}

// m_outer takes the old t_scope before the body replaces it; this links the new scope to the one
// around it.
DbFailureScope::DbFailureScope() : m_outer(t_scope)
{
    t_scope = this;
}

// Has to run on the thread that built the scope, because t_scope is that thread's own pointer.
DbFailureScope::~DbFailureScope()
{
    // Scopes end in the reverse order of their start.
    t_scope = m_outer;
}

DbFailureKind DbFailureScope::kind() const
{
    return m_kind;
}

QString DbFailureScope::message(const QString &what) const
{
    const QString meaning = DbFailureMeaning(m_kind);
    return meaning.isEmpty() ? what : what + QLatin1Char('\n') + meaning;
}

bool InDbFailureScope()
{
    return t_scope != nullptr;
}

} // namespace qv
