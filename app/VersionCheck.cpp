// The version check of the databases and libraries and the offer-database upgrade.

#include "app/CTAApp.h"
#include "core/DbFailure.h"
#include "core/DBCmdBase.h"
#include "core/FileSystem.h"
#include "core/Language.h"
#include "core/SqlDialect.h"
#include "app/OfferDbUpgrade.h"
#include "app/VersionCheck.h"

#include "core/ui/DlgCheckVersion.h"
#include "core/ui/ModuleVersion.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "platform/Settings.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStorageInfo>
#include <QUuid>

namespace {
// Compares the release of the running program with those stored in five databases and with the
// library files listed in the machines database, and lets the start go on or stops it.
// RunVersionCheck first compares without a window; on a difference it stops an unattended start,
// otherwise it opens the version dialog through CheckVersion. The dialog calls back into
// ListComponentVersions and UpgradeOfferDatabase, so the comparison can run again after an
// upgrade. Each comparison clears and refills m_mismatches, from which RunVersionCheck and
// ShowVersionStop learn the outcome. The program release must therefore be set before a comparison
// starts.
const QString kTitle = QStringLiteral("VERSION CHECKING");

// The setting is read again at each call. A missing entry counts as Italian, and any other value
// selects the English texts.
bool italian()
{
    return qv::GetProfileString(QStringLiteral("Options"), QStringLiteral("Language"), QStringLiteral("Italiano"))
           == QStringLiteral("Italiano");
}

// A temporary read-only connection on a database file.
class TempConnection {
public:
    // The random part of the name keeps this connection apart from the program's own ones and from
    // another TempConnection, because addDatabase replaces a connection whose name is already in
    // use.
    explicit TempConnection(const QString &file)
        : m_name(QStringLiteral("qv_check_") + QUuid::createUuid().toString(QUuid::WithoutBraces))
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(file);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        // The file test comes first, so open() is not tried on a missing file or a folder. A
        // failure leaves only m_open false, which the caller has to ask for through isOpen().
        m_open = QFileInfo(file).isFile() && db.open();
    }
    ~TempConnection()
    {
        {
            // This handle must be gone before removeDatabase runs, hence the inner block: Qt warns
            // that a connection is still in use while a QSqlDatabase copy of it exists. The false
            // argument stops database() from opening a connection that failed to open.
            QSqlDatabase db = QSqlDatabase::database(m_name, false);
            if (db.isOpen())
                db.close();
        }
        QSqlDatabase::removeDatabase(m_name);
    }
    bool isOpen() const { return m_open; }
    const QString &name() const { return m_name; }

private:
    QString m_name;
    bool m_open = false;
};

// The offer database's folder on a network drive (or one whose kind cannot
// be told): other workstations may have it open.
bool isNetworkFolder(const QString &folder)
{
    const CFileSystem::DriveType type = CFileSystem().GetDriveType(folder);
    return type == CFileSystem::DRIVE_REMOTE || type == CFileSystem::DRIVE_UNKNOWN
           || type == CFileSystem::DRIVE_NO_ROOT_DIR;
}
} // namespace

// Answers the release stored in the database, or a negative code as text: -23 no open connection,
// -21 no such table, -24 no permission, -221 another query error, -22 an empty table. The codes
// hold no dots, so they differ from a dotted release and the caller's comparison counts them as
// mismatches without special handling.
QString ReadDatabaseVersion(const QString &connection, bool wholeText)
{
    // The name is tested before database() is asked for it, and false keeps a closed connection
    // closed instead of opening it as a side effect.
    if (connection.isEmpty() || !QSqlDatabase::contains(connection) || !QSqlDatabase::database(connection, false).isOpen())
        return QStringLiteral("-23");
    QSqlQuery q(QSqlDatabase::database(connection, false));
    q.setForwardOnly(true);
    if (!q.exec(qv::sqlFor(q, QStringLiteral("SELECT VERSIONE FROM VERSIONE")))) {
        // The cause is told from the driver's wording, in lower case, since engines phrase the
        // same failure differently: "no such table" is SQLite's, "does not exist" is typical of
        // servers.
        const QString e = q.lastError().text().toLower();
        if (e.contains(QStringLiteral("no such table")) || e.contains(QStringLiteral("does not exist")))
            return QStringLiteral("-21");
        if (e.contains(QStringLiteral("not authorized")) || e.contains(QStringLiteral("permission")))
            return QStringLiteral("-24");
        return QStringLiteral("-221");
    }
    if (!q.next())
        return QStringLiteral("-22");
    // Only the first row counts; further rows are ignored.
    const QString text = q.value(0).toString();
    return wholeText ? text : qv::firstThreeParts(text);
}

QString qv::firstThreeParts(const QString &release)
{
    const qsizetype d1 = release.indexOf(QLatin1Char('.'));
    const qsizetype d2 = d1 < 0 ? -1 : release.indexOf(QLatin1Char('.'), d1 + 1);
    const qsizetype d3 = d2 < 0 ? -1 : release.indexOf(QLatin1Char('.'), d2 + 1);
    return d3 < 0 ? QString() : release.left(d3);
}

// Compares the calendar day and ignores the time: 09:00 and 17:30 of one day match, 23:50 and
// 00:10 of the next day do not. An invalid value on either side is no match.
bool qv::libraryDatesMatch(const QDateTime &reference, const QDateTime &fileTime)
{
    if (!reference.isValid() || !fileTime.isValid())
        return false;
    return reference.date() == fileTime.date();
}

// The result depends on the argument. Without a dialog it is the number of mismatches; with one it
// is the state of the offer database alone, since the other differences appear as rows and in
// m_mismatches. A caller that passed a dialog must look at m_mismatches to know whether everything
// is in step.
short CCTAApp::ListComponentVersions(CDlgCheckVersion *dialog)
{
    m_mismatches.clear();
    const QString expected = m_programRelease;
    short state = 0;
    int mismatches = 0;

    struct Db {
        QString label;
        QString connection;
        QString *whole;
    };
    // Each database by the file (or data link) the installation has for it.
    const auto label = [](const char *pathKey, const char *name) {
        const QString folder = qv::folderSetting(QLatin1String(pathKey), QStringLiteral(".\\archivi\\"));
        return QStringLiteral("Database %1").arg(QFileInfo(DatabaseLocation(folder, QLatin1String(name))).fileName());
    };
    // The order matters: the loop below recognises the offer database as entry 2, and the
    // permission message names entry 0, the machines database. The last field, where set, receives
    // the uncut release text.
    const Db dbs[] = {
        {label("SharedMDBPathMac", "macchine"), m_machinesConnection, &m_machinesRelease},
        {label("SharedMDBPath", "language"), m_languageConnection, nullptr},
        {label("SharedMDBPath", "offerte"), m_offerConnection, nullptr},
        {label("SharedMDBPathMac", "prezzi"), m_pricesConnection, &m_pricesRelease},
        {label("SharedMDBPath", "commoninfo"), m_commonConnection, nullptr},
    };
    for (const Db &d : dbs) {
        const QString found = ReadDatabaseVersion(d.connection, false);
        // The comparison uses three parts, while the member keeps the whole text, or the error
        // code if reading failed.
        if (d.whole)
            *d.whole = ReadDatabaseVersion(d.connection, true);
        const bool match = found == expected;
        if (dialog)
            dialog->AddRow(d.label, expected, found, match);
        if (!match) {
            ++mismatches;
            m_mismatches.append(d.label);
        }
        // d is a reference into dbs, so comparing addresses identifies the entry itself.
        if (&d == &dbs[2]) { // the offer database
            if (match) {
                state = 0;
            } else {
                // Taken after AddRow, so the count includes the offer row just added and the state
                // is above zero.
                if (dialog)
                    state = short(dialog->rowCount());
                const QString reference = qv::resolveFolder(QStringLiteral(".\\archivi\\")) + QStringLiteral("Offzap.db");
                TempConnection ref(reference);
                if (!ref.isOpen())
                    return -1;
                // The reference database is what the upgrade is given to work from. If its own
                // release differs from the program's, the fatal state replaces the row number.
                if (ReadDatabaseVersion(ref.name(), false) != expected)
                    state = CDlgCheckVersion::kFatal;
            }
        }
    }

    // Libraries.
    QSqlQuery q(QSqlDatabase::database(m_machinesConnection, false));
    q.setForwardOnly(true);
    if (!q.exec(qv::sqlFor(q, QStringLiteral("SELECT * FROM [VERSIONE DLL]")))) {
        const QString e = q.lastError().text().toLower();
        // The label starts with "Database ", nine characters, so mid(9) leaves the bare file name
        // for the message. Other query errors raise no message here, and in either case the result
        // rests on the databases alone.
        if (e.contains(QStringLiteral("not authorized")) || e.contains(QStringLiteral("permission")))
            qv::MessageBox(italian() ? QStringLiteral("Impossibile leggere %1: permesso negato").arg(dbs[0].label.mid(9))
                                     : QStringLiteral("Unable to read %1, permission denied").arg(dbs[0].label.mid(9)),
                           qv::applicationTitle(), MB_OK);
        return dialog ? state : short(mismatches);
    }
    const QString installation = qv::GetProfileString(QStringLiteral("Path"), QStringLiteral("Installation"), m_installation);
    while (q.next()) {
        // Columns 1, 2 and 3 are read below: file name, required version and reference date. A
        // narrower table ends the library check.
        if (q.record().count() < 4)
            break;
        QString required = q.value(2).toString();
        const QString file = q.value(1).toString();
        const QString path = qv::installationFile(installation, file);
        const QString label = QStringLiteral("Library file %1").arg(file);
        // A maker's library the installation does not ship is no mismatch:
        // its maker is not available (its page says so when chosen).
        if (path.isEmpty() || !QFileInfo::exists(path)) {
            if (dialog)
                dialog->AddRow(label, required, qv::UiText(3535000, QStringLiteral("non disponibile")), true);
            continue;
        }
        CModuleVersion mv;
        const bool readable = mv.GetFileVersionInfo(path);
        QString found = readable ? mv.fourPartText() : QString();
        // The four-part version decides first, and an unreadable version is no match yet. The file
        // date is consulted only after that.
        bool match = !found.isEmpty() && found == required;
        if (!match && !q.value(3).isNull()) {
            QDateTime ref = q.value(3).toDateTime();
            if (!ref.isValid())
                ref = QDateTime::fromString(q.value(3).toString(), Qt::ISODate);
            const QDateTime fileTime = mv.lastWriteTime();
            // With both dates valid the date decides, even if the versions differ, and the row
            // then shows the two dates instead of the versions. If either is missing, the version
            // result stands.
            if (ref.isValid() && fileTime.isValid()) {
                required = ref.toString(QStringLiteral("dd/MM/yy"));
                found = fileTime.toString(QStringLiteral("dd/MM/yy"));
                match = qv::libraryDatesMatch(ref, fileTime);
            }
        }
        if (dialog)
            dialog->AddRow(label, required, found, match);
        if (!match) {
            ++mismatches;
            m_mismatches.append(label);
        }
    }
    return dialog ? state : short(mismatches);
}

// Fills the program release and, unless only that is wanted, runs the dialog and answers its
// result. It gives -20 when the program file yields no release. With releaseOnly it stores the
// four-part text and returns 0 with the machines and prices releases left empty; a comparison
// needs the three-part form.
short CCTAApp::CheckVersion(const QString &programPath, short toolRelease, const QString &pathKey, bool releaseOnly,
                            bool viewOnly)
{
    m_programRelease.clear();
    m_machinesRelease.clear();
    m_pricesRelease.clear();
    CModuleVersion mv;
    if (mv.GetFileVersionInfo(programPath))
        m_programRelease = releaseOnly ? mv.fourPartText() : mv.threePartText();
    if (m_programRelease.isEmpty()) {
        qv::MessageBox(italian() ? QStringLiteral("Attenzione: archivio delle versioni vuoto.")
                                 : QStringLiteral("Warning: Version database is empty."),
                       kTitle, MB_OK);
        return -20;
    }
    if (releaseOnly)
        return 0;

    CDlgCheckVersion dlg;
    dlg.m_toolRelease = toolRelease;
    dlg.m_pathKey = pathKey;
    dlg.m_checkOnly = viewOnly;
    // These callbacks capture this and are used while exec() blocks, so the dialog does not
    // outlive what they refer to. ListComponentVersions also refills the two database releases
    // cleared above.
    dlg.check = [this](CDlgCheckVersion *d) { return ListComponentVersions(d); };
    dlg.releaseOffer = [this] { CloseOfferDatabase(); };
    dlg.upgrade = [this](short tool, const QString &key) { return UpgradeOfferDatabase(tool, key); };
    dlg.reopenOffer = [this] { return OpenOfferDatabase(); };
    dlg.exec();
    return dlg.m_result;
}

bool CCTAApp::RunVersionCheck()
{
    const QString program = QCoreApplication::applicationFilePath();
    CModuleVersion mv;
    m_programRelease = mv.GetFileVersionInfo(program) ? mv.threePartText() : QString();
    const short differences = ListComponentVersions(nullptr);
    // Unattended, the version dialog would wait for an answer forever: the
    // start stops naming what is out of step.
    if (differences >= 1 && m_unattendedStart) {
        ShowVersionStop();
        return false;
    }
    if (differences >= 1) {
        const short state = CheckVersion(program, 2010, QStringLiteral("SharedMDBPath"), false, false);
        // The start goes on only when the last comparison found everything in
        // step (after an upgrade); a component left behind stops it.
        if (state > 0 || !m_mismatches.isEmpty()) {
            ShowVersionStop();
            return false;
        }
    }
    // Copied only once the check has passed, from the texts the latest comparison stored.
    m_localRelease.text2 = m_machinesRelease;
    m_localRelease.text3 = m_pricesRelease;
    return true;
}

// Only shows the message; ending the start is left to the caller, which returns false. The list is
// that of the latest comparison.
void CCTAApp::ShowVersionStop()
{
    const QString list = m_mismatches.join(QStringLiteral("\n"));
    const QString text = italian()
                             ? QStringLiteral("Archivi o librerie non corrispondono alla versione del programma:\n%1\n"
                                              "Il programma termina.")
                                   .arg(list)
                             : QStringLiteral("Databases or libraries do not match the program release:\n%1\n"
                                              "Program stops now.")
                                   .arg(list);
    qv::MessageBox(text, kTitle, MB_OK | MB_ICONEXCLAMATION);
}

// Returns true only when the schema upgrade succeeded. Answering No leaves before the cursor, the
// connection or a file is touched.
bool CCTAApp::UpgradeOfferDatabase(short toolRelease, const QString &pathKey)
{
    Q_UNUSED(toolRelease); // the schema upgrade is the program's own, whatever the tool release
    const bool it = italian();
    const QString folder = qv::folderSetting(pathKey, QStringLiteral(".\\archivi\\"));
    // A database on a server (named by a data-link file) is shared like one
    // on a network drive: the other workstations are asked to close.
    const bool server = DatabaseLocation(folder, QStringLiteral("offerte")).endsWith(QLatin1String(".udl"), Qt::CaseInsensitive);
    const bool remote = server || isNetworkFolder(folder);
    QString question;
    if (!remote)
        question = it ? QStringLiteral("Operazione necessaria: verrà aggiornato l'archivo delle offerte. \n Procedere con l'operazione?")
                      : QStringLiteral("Operation needed: offer database will be updated. \n Do you confirm the operation?");
    else
        question = it ? QStringLiteral("Operazione necessaria: verrà aggiornato l'archivo delle offerte. \n Chiudere tutti i "
                                       "Software Selezione UTA aperti su altre postazioni \n Procedere con l'operazione?")
                      : QStringLiteral("Operation needed: offer database will be updated. \n Close all Software AHU "
                                       "Selection opened on other pc \n Do you confirm the operation?");
    if (qv::MessageBox(question, kTitle, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return false;

    // The override cursor belongs to QApplication, so it is skipped when the program runs with a
    // plain QCoreApplication.
    const bool cursor = qobject_cast<QApplication *>(QCoreApplication::instance()) != nullptr;
    if (cursor)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    // The upgrade works through the program's own connection to the offer
    // database, a SQLite file or a server; the version dialog releases it
    // around the upgrade, so it is opened here for the upgrade alone.
    const bool wasOpen = !m_offerConnection.isEmpty() && QSqlDatabase::database(m_offerConnection, false).isOpen();
    // Every return from here on goes through done(), which undoes what this method set up: it
    // closes the connection only if it was not open on entry and takes back the one override
    // cursor. A new exit must use it too, or the wait cursor stays.
    auto done = [this, cursor, wasOpen](bool ok) {
        if (!wasOpen)
            CloseOfferDatabase();
        if (cursor)
            QApplication::restoreOverrideCursor();
        return ok;
    };

    const QString reference = qv::resolveFolder(QStringLiteral(".\\archivi\\")) + QStringLiteral("Offzap.db");
    const QString failed = it ? QStringLiteral("Errore nell'esecuzione del controllo archivi.") : QStringLiteral("Database update failed.");
    if (!wasOpen && !OpenOfferDatabase()) {
        qv::MessageBox(it ? QStringLiteral("Impossibile eseguire controllo archivi") : QStringLiteral("Cannot execute database control"),
                       kTitle, MB_OK);
        return done(false);
    }
    // Fetched after the opening step, because m_offerConnection may have been empty before it.
    QSqlDatabase db = QSqlDatabase::database(m_offerConnection, false);
    if (qv::dialectOf(db.driver()) == qv::SqlDialect::SQLite) {
        // The backup of a database file comes first; without it nothing is
        // changed. A server's database is upgraded in one transaction.
        const QString file = QFileInfo(db.databaseName()).absoluteFilePath();
        const QString backup = QFileInfo(file).absolutePath() + QStringLiteral("/offerteBkp.db");
        // VACUUM INTO refuses a target file that already has content, so the previous backup has
        // to go first. Only one backup is kept, next to the database.
        QFile::remove(backup);
        QSqlQuery copy(db);
        copy.prepare(qv::sqlFor(copy, QStringLiteral("VACUUM INTO ?")));
        copy.addBindValue(backup);
        if (!copy.exec()) {
            // The engine's words go to the log; the box says what it means.
            qv::DbFailureScope failure;
            qv::ReportDbFailure(QStringLiteral("VACUUM INTO ") + backup, copy.lastError());
            qv::MessageBox(failure.message(failed), kTitle, MB_OK);
            return done(false);
        }
    }
    const qv::OfferUpgradeResult result = qv::UpgradeOfferSchema(db, reference);
    if (!result.ok) {
        // The upgrade's technical reason goes to the log; the box says what it means.
        qv::DbFailureScope failure;
        qv::ReportDbFailureText(QStringLiteral("offer database upgrade"), result.error,
                                qv::ClassifyDbFailureText(result.error));
        qv::MessageBox(failure.message(failed), kTitle, MB_OK);
        return done(false);
    }
    return done(true);
}
