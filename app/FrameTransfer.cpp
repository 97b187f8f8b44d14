// The offer transfer commands of the main frame: exporting the offer (or one
// unit) to a transfer file with its report, mail or archive; importing a file
// through the import dialog; a new revision of the offer and the copy of a
// unit of the offer browser, both through a transfer file.

#include "app/CTAApp.h"
#include "app/CTADoc.h"
#include "app/MainFrame.h"
#include "cloud/CloudManager.h"
#include "core/MapiMail.h"
#include "core/Options.h"
#include "core/SqlDialect.h"
#include "core/ui/WaitDialog.h"
#include "offer/Offer.h"
#include "offer/OfferDb.h"
#include "offer/OfferTransfer.h"
#include "offer/ui/DlgImportOfferta.h"
#include "core/DbFailure.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "platform/Settings.h"
#include "platform/ZipArchive.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <memory>

namespace {

QString exportFolder()
{
    const QString folder = qv::folderSetting(QStringLiteral("ExportPath"), QStringLiteral("EXPORT\\"));
    QDir().mkpath(folder);
    return folder;
}

// "%1" stands for the value; a text without it gets the value appended.
QString withValue(QString text, const QString &value)
{
    // "file %1" with a.txp gives "file a.txp", and so does plain "file", so a translated text that
    // lost its marker still shows the value.
    if (!text.contains(QLatin1String("%1")))
        return text + QLatin1Char(' ') + value;
    return text.arg(value);
}

} // namespace

QString CMainFrame::WriteTransferTable(const QSqlDatabase &db, const QString &table, const QString &keyColumn,
                                       int keyValue, int keyOrdinal)
{
    return qv::WriteTransferTable(db, table, keyColumn, keyValue, keyOrdinal);
}

// Decides whether a revision text may be used for the offer number and year. The refusal text
// doubles as the verdict: it stays empty when the text is accepted. Texts are compared trimmed and
// without regard to case, so " b " is refused when "B" exists. An unattended run gets false
// without a box.
bool CMainFrame::RevisionTextAccepted(const QString &text, int number, int year)
{
    COffer *o = offer();
    if (year <= 0)
        year = QDate::currentDate().year();
    const QString wanted = text.trimmed();
    QString refusal;
    if (wanted.isEmpty()) {
        refusal = Text(60140, QStringLiteral("Scrivere il testo della nuova revisione."));
    } else {
        // The offer's own revision, or one stored under the same number and year.
        bool taken = o && o->REVISIONE.trimmed().compare(wanted, Qt::CaseInsensitive) == 0;
        QSqlDatabase db = offerDatabase();
        // The open offer is compared first, which saves the query when it already matches. With
        // the database closed or the query failing, that first comparison alone decides.
        if (!taken && db.isOpen()) {
            QSqlQuery q(db);
            q.prepare(qv::sqlFor(q, QStringLiteral("SELECT REVISIONE FROM OFFERTE WHERE ANNO = ? AND PROGR = ?")));
            q.addBindValue(year);
            q.addBindValue(number);
            // Comparing here and not in the WHERE clause keeps trimming and case folding the same
            // as for the open offer, whatever the engine's collation.
            if (q.exec())
                while (!taken && q.next())
                    taken = q.value(0).toString().trimmed().compare(wanted, Qt::CaseInsensitive) == 0;
        }
        if (taken)
            refusal = withValue(Text(60150, QStringLiteral("La revisione %1 esiste già: scrivere un testo nuovo.")), wanted);
    }
    if (refusal.isEmpty())
        return true;
    if (s_interactive)
        qv::MessageBox(refusal, qv::applicationTitle(), MB_OK | MB_ICONEXCLAMATION);
    return false;
}

// Picks the name by mode: a unit copy comes first, then a revision, then the ordinary export. The
// offer is used without a test, so one must be open; OnExportOffer checks that before calling.
QString CMainFrame::TransferFileName() const
{
    COffer *o = offer();
    QString name;
    if (m_doc && m_doc->m_transferRow != -1) {
        name = QStringLiteral("temp.txp");
    } else if (m_state.revision) {
        name = QStringLiteral("REVISIONE.txp");
    } else {
        const QString user = qv::GetProfileString(QStringLiteral("Options"), QStringLiteral("UserName"));
        // User AB, year 2024 and number 15 give AB2024-15.txp. A non-empty result of
        // GetBlankStringImpl then replaces the whole name.
        name = QStringLiteral("%1%2-%3.txp").arg(user).arg(int(o->ANNO)).arg(int(o->PROGR));
        const QString own = o->GetBlankStringImpl();
        if (!own.isEmpty())
            name = own;
    }
    // The fixed names pass through here too and must come out unchanged, because OnImportOffer
    // looks for temp.txp and REVISIONE.txp by their literal names.
    name = o->MakeFileNameSafe(name);
    return qv::fileInFolder(exportFolder(), name);
}

// Reports its result through m_lastTransferFile: OnNewRevision and CopyUnit read it afterwards,
// and an empty value tells them not to import. The mode is not a parameter but comes from
// m_transferRow and m_state.revision, which those callers set beforehand.
void CMainFrame::OnExportOffer()
{
    COffer *o = offer();
    if (!o || !m_doc)
        return;
    // Cleared before the export can fail, so that the name left by an earlier export is not
    // mistaken for this one's result.
    m_lastTransferFile.clear();
    const bool single = m_doc->m_transferRow != -1;
    const QString path = TransferFileName();
    QSqlDatabase db = offerDatabase();
    if (path.isEmpty() || !db.isOpen()) {
        if (s_interactive)
            qv::MessageBox(Text(60000, QStringLiteral("Impossibile esportare l'offerta")), qv::applicationTitle(),
                           MB_OK | MB_ICONERROR);
        return;
    }
    qv::TransferExport what;
    what.idOffer = o->IDOffer;
    what.transferRow = m_doc->m_transferRow;
    what.vertxp = COffer::GetVertXPText();
    what.release = qv::GetProfileString(QStringLiteral("OPTIONS"), QStringLiteral("RELEASE"), QStringLiteral("N.A."));
    what.user = qv::GetProfileString(QStringLiteral("Options"), QStringLiteral("UserName"));
    what.company = COffer::GetCompanyText();
    // The wait dialog holds the address of this flag, so the flag is declared first and outlives
    // it. The progress callback returns it after each Pump, which tells the writer whether to
    // carry on.
    bool go = true;
    std::unique_ptr<CWaitDialog> wait;
    if (s_interactive && !single && isVisible())
        wait = std::make_unique<CWaitDialog>(&go, QString(), QString(), this);
    // The callback uses the dialog without a test, so it is installed only when the dialog exists.
    // Percentages are whole numbers: unit 1 of 4 gives 25, and a total of zero gives 0 instead of
    // a division by zero.
    if (wait) {
        what.progress = [&](int unit, int units, int table, int tables, const QString &text) {
            wait->SetMessageText(&text, nullptr);
            wait->SetProgress(units > 0 ? unit * 100 / units : 0, tables > 0 ? table * 100 / tables : 0);
            wait->Pump();
            return go;
        };
    }
    QString error;
    // One box for a failure: what failed, that nothing was written and why;
    // the engine's or the file's own words go to the log.
    const qv::DbFailureScope failures;
    const qv::TransferWriteResult result = qv::WriteTransferFile(db, path, what, &error);
    if (wait)
        wait->Close();
    // The dialog is gone before a message box below can open.
    wait.reset();
    if (result == qv::TransferWriteResult::Failed) {
        qv::LogFailureDetail(QStringLiteral("offer export to ") + path, error);
        if (s_interactive) {
            const QFileInfo folder(QFileInfo(path).absolutePath());
            // The file is blamed only when no database failure was recorded and its folder is
            // missing or not writable. A recorded failure is explained by its kind; what remains
            // falls back to Other.
            const bool fileRefused = !failures.failed() && (!folder.isDir() || !folder.isWritable());
            const QString why = fileRefused ? qv::FileNotWrittenText(QDir::toNativeSeparators(path))
                                            : qv::DbFailureMeaning(failures.failed() ? failures.kind()
                                                                                     : qv::DbFailureKind::Other);
            qv::MessageBox(Text(60000, QStringLiteral("Impossibile esportare l'offerta")) + QLatin1Char('\n')
                               + qv::NoFileWrittenText() + QLatin1Char('\n') + why,
                           qv::applicationTitle(), MB_OK | MB_ICONERROR);
        }
        return;
    }
    // A cancelled export ends quietly with m_lastTransferFile still empty, so a unit copy or a
    // revision stops here as well.
    if (result == qv::TransferWriteResult::Cancelled)
        return;
    m_lastTransferFile = path;

    if (!s_interactive) {
        // Unattended: the file travels packed.
        QString archive = path;
        // Swaps the last three characters: offer.txp becomes offer.zip. The plain file is removed
        // only when packing returned 1; otherwise it stays and m_lastTransferFile goes on naming
        // it.
        archive.chop(3);
        archive += QStringLiteral("zip");
        if (ZipTransferFile(archive, path) == 1) {
            QFile::remove(path);
            m_lastTransferFile = archive;
        }
        return;
    }
    // The file of a unit copy or a revision is only an intermediate step, so the user gets no
    // report of it.
    if (single || m_state.revision)
        return;
    const QString report = withValue(Text(60020, QStringLiteral("Offerta esportata nel file %1")),
                                     QDir::toNativeSeparators(path));
    // With SENDTXP at 1 the report becomes a question: Yes mails the file, No opens its folder.
    // With another value the report is just shown.
    if (int(GetOptionValue(QStringLiteral("SENDTXP"))) != 1) {
        qv::MessageBox(report, qv::applicationTitle(), MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (ask(report, MB_YESNO) != IDYES) {
        CMapiMail::OpenInShell(QFileInfo(path).absolutePath());
        return;
    }
    SendTransferFile(path);
}

// The error state is tested before the mail is filled and again before Send, so Send does not run
// after a recipient or attachment failed. An empty DefMail adds no recipient; MAPI_DIALOG shows
// the message first, where one can be entered.
bool CMainFrame::SendTransferFile(const QString &path)
{
    CMapiMail mail;
    bool sent = false;
    if (mail.TakeError() == CMapiMail::None) {
        const QString to = qv::GetProfileString(QStringLiteral("Options"), QStringLiteral("DefMail"));
        if (!to.trimmed().isEmpty())
            mail.AddRecipient(to);
        mail.SetSubject(QStringLiteral("Send Offer %1 TXP n° %2 - See attachment")
                            .arg(qv::applicationTitle(), QFileInfo(path).fileName()));
        mail.AddAttachment(path, QFileInfo(path).fileName());
        sent = mail.TakeError() == CMapiMail::None && mail.Send(CMapiMail::MAPI_DIALOG | CMapiMail::MAPI_LOGON_UI);
    }
    // The file stays at hand in its folder when the mail cannot go.
    if (!sent)
        CMapiMail::OpenInShell(QFileInfo(path).absolutePath());
    return sent;
}

// Imports in one of three ways. A revision reads REVISIONE.txp once its text is accepted, a unit
// copy reads temp.txp, and the ordinary import takes path, number and agency from the dialog. They
// meet in one ImportOfferte call, after which the two fixed files are deleted.
void CMainFrame::OnImportOffer()
{
    COffer *o = offer();
    if (!o || !m_doc)
        return;
    QSqlDatabase db = offerDatabase();
    const bool single = m_doc->m_transferRow != -1;
    QString path;
    CDlgImportOfferta::Setup setup;
    setup.offers = db;
    setup.machinesConnection = AfxGetApp() ? AfxGetApp()->machinesConnection() : QString();
    setup.company = COffer::GetCompanyText();
    setup.vertxp = COffer::GetVertXPText();
    // OPSECT at 1 is enough by itself; otherwise the user level must be at least 10 and option 7
    // must be allowed as well.
    const bool agencies = qv::GetProfileInt(QStringLiteral("OPTIONS"), QStringLiteral("OPSECT"), 0) == 1
                          || (userLevel() >= 10 && AfxGetApp()
                              && AfxGetApp()->IsOptionAllowed(AfxGetApp()->UserLevel(), 7));
    setup.allAgencies = agencies;
    // Branch mode: the cloud's branch list.
    if (cloudAvailable && cloudAvailable()) {
        setup.cloudBranchCount = [] { return CCloudManager::instance().ListBranches(); };
        // The name and code are written only after GetBranch succeeded; a false return leaves both
        // untouched.
        setup.cloudBranch = [](int index, QString *name, QString *code) {
            CBranchInfo branch;
            if (!CCloudManager::instance().GetBranch(index, branch))
                return false;
            *name = branch.cliente;
            *code = branch.agency;
            return true;
        };
    }
    // Built in all three modes but run only for the ordinary import. In the other two the number
    // stays what the constructor put into m_numero, and the agency id and progrs keep -1 and
    // empty.
    CDlgImportOfferta dlg(setup, &m_doc->m_importedAgencyCode, this);
    int number = dlg.m_numero;
    int idAgenzia = -1;
    QString progrs;
    if (m_state.revision) {
        path = qv::fileInFolder(exportFolder(), QStringLiteral("REVISIONE.txp"));
    } else if (!single) {
        // runImportDialog, when set, replaces exec. A result other than Accepted returns before
        // m_lastImportCode is written, so that member keeps its previous value.
        if (runImportDialog ? runImportDialog(dlg) != QDialog::Accepted : dlg.exec() != QDialog::Accepted)
            return;
        path = dlg.m_path;
        number = dlg.m_numero;
        idAgenzia = dlg.m_idAgenzia;
        progrs = dlg.m_progrs;
    } else {
        path = qv::fileInFolder(exportFolder(), QStringLiteral("temp.txp"));
    }

    qv::TransferContext context;
    context.singleUnitRow = m_doc->m_transferRow;
    if (m_state.revision) {
        // Starts from the current revision, which RevisionTextAccepted refuses, so the text has to
        // change. Without a chooseRevision callback, or when the choice is cancelled or refused,
        // the file is deleted and the id of -1 keeps OnNewRevision from opening an offer.
        QString text = o->REVISIONE;
        if (!chooseRevision || !chooseRevision(text) || !RevisionTextAccepted(text, o->PROGR)) {
            QFile::remove(path);
            m_state.importedOfferId = -1;
            return;
        }
        context.revision = true;
        context.revisionText = text;
    }
    // Where the offer came from: the exporting user and this installation's price list.
    context.versionPrice = qv::GetProfileString(QStringLiteral("SETTINGS"), QStringLiteral("VersionPrice"));
    // The setting wins; the application's price release is used only when it is empty.
    if (context.versionPrice.isEmpty() && AfxGetApp())
        context.versionPrice = AfxGetApp()->pricesRelease();
    if (single) {
        // The copied unit goes after the last unit of the open offer.
        int last = 0;
        // Takes the highest position, not the number of rows: positions 1, 2 and 5 give 6, where
        // counting would give 4. An offer without rows gives 1.
        for (const RigheOffertaS &r : std::as_const(o->m_righeOfferta))
            last = std::max(last, int(r.POSMACCHINA));
        context.firstUnitPosition = last + 1;
    }
    bool go = true;
    std::unique_ptr<CWaitDialog> wait;
    if (s_interactive && isVisible() && !single) {
        wait = std::make_unique<CWaitDialog>(&go, Text(60080, QStringLiteral("Importazione offerta")),
                                             QStringLiteral("Importing OFFERTE..."), this);
        // Must not be called once the finished callback has run, since that resets the dialog used
        // here without a test. The unit index starts at 0: index 2 of 4 is shown as unit 3 at 50
        // percent.
        context.progress = [&](int unit, int units, int table, int tables, const QString &name) {
            const QString upper = withValue(Text(60070, QStringLiteral("Importazione macchina %1")),
                                            QString::number(unit + 1))
                                  + QLatin1Char(' ') + name;
            wait->SetMessageText(&upper, nullptr);
            wait->SetProgress(units > 0 ? unit * 100 / units : 0, tables > 0 ? table * 100 / tables : 0);
            wait->Pump();
            return go;
        };
        // The wait dialog goes before the import's message.
        context.finished = [&wait] {
            if (wait)
                wait->Close();
            wait.reset();
        };
    }
    int oldOfferId = -1, newOfferId = -1, originalNumber = -1;
    // The agency code the dialog took from the file goes with the new offer.
    const QString codAgenzia = single || m_state.revision ? QString() : m_doc->m_importedAgencyCode;
    // A return of 0 means success, and newOfferId is used only then.
    const int code = o->ImportOfferte(path, oldOfferId, newOfferId, originalNumber, qint16(number), idAgenzia,
                                      QString(), progrs, db, !single, codAgenzia, context);
    // The pointer is already null when the import called the finished callback; otherwise the
    // dialog is closed here.
    if (wait)
        wait->Close();
    wait.reset();
    m_lastImportCode = code;
    if (m_state.revision) {
        // An id of -1 tells OnNewRevision that there is no new offer to open.
        m_state.importedOfferId = code == 0 ? newOfferId : -1;
        QFile::remove(path);
        return;
    }
    if (single) {
        QFile::remove(path);
        if (code == 0) {
            // The open offer's unit rows again, the copied one last.
            QList<qv::UnitListEntry> list;
            // The rows are replaced only after the list was read, so a failed read leaves the
            // previous ones in place. Clearing first keeps the units from appearing twice, because
            // the loop appends.
            if (qv::ReadUnitList(db, o->IDOffer, list)) {
                o->m_righeOfferta.clear();
                for (const qv::UnitListEntry &e : std::as_const(list)) {
                    RigheOffertaS r;
                    r.IDOFFERRIGHE = e.IDOFFERRIGHE;
                    r.POSMACCHINA = e.POSMACCHINA;
                    r.setRiferimento(e.RIFERIMENTO);
                    r.setSigla(e.sigla);
                    r.flag = e.selected;
                    o->m_righeOfferta.append(r);
                }
            }
            UpdateInfoBar();
        }
    }
}

// Runs the export and the import back to back in revision mode. The mode is switched on only after
// ConfirmSaveOffer, so backing out there leaves nothing to undo.
void CMainFrame::OnNewRevision()
{
    COffer *o = offer();
    if (!o || !m_doc)
        return;
    // The revision copies the stored offer and then replaces the open one:
    // changes not yet saved are offered for saving first (Yes puts them into
    // the offer and so into the revision, No drops them).
    if (!m_doc->ConfirmSaveOffer())
        return;
    m_state.revision = true;
    m_state.importedOfferId = -1;
    OnExportOffer();
    if (!m_lastTransferFile.isEmpty())
        OnImportOffer();
    // Switched off before the new offer is opened and also when nothing was imported. Left on, the
    // next ordinary export would be named REVISIONE.txp and end without a report.
    m_state.revision = false;
    if (m_state.importedOfferId == -1)
        return;
    const int id = m_state.importedOfferId;
    openChosenOffer(id, -1);
}

// Copies a unit by way of temp.txp: m_transferRow carries the row id to both commands and turns on
// their single-unit mode. Negative ids are refused, as -1 stands for no unit.
void CMainFrame::CopyUnit(int idOfferRighe)
{
    COffer *o = offer();
    if (!o || !m_doc || idOfferRighe < 0)
        return;
    m_doc->m_transferRow = idOfferRighe;
    OnExportOffer();
    if (!m_lastTransferFile.isEmpty())
        OnImportOffer();
    // Reached after a failed export or import too, since both simply return. Left set, the next
    // ordinary export would again be a unit copy into temp.txp.
    m_doc->m_transferRow = -1;
    UpdateInfoBar();
}
