// The main frame's side of the remote projects: the automatic upload of a
// saved offer (its private copy in the cloud), sharing an offer with the
// company, sending a taken-over project back to its owner, opening a remote
// project as a local offer, the cloud toolbar and the transfer archives.
//
// The automatic upload writes its archive on the user-interface thread right
// after the save, from the saved rows; only the upload runs on the
// background job, and its outcome is written back on the user-interface
// thread. The pending upload is kept by offer id, so that a retry sends that
// offer, whichever offer is open by then.

#include "app/CTAApp.h"
#include "app/CTADoc.h"
#include "app/MainFrame.h"
#include "app/MyThreadJob.h"
#include "cloud/CloudManager.h"
#include "cloud/ui/CloudWait.h"
#include "cloud/ui/DlgRemoteProject.h"
#include "cloud/ui/DlgUpdateRemoteOffer.h"
#include "core/Language.h"
#include "core/Options.h"
#include "core/SqlDialect.h"
#include "core/Transaction.h"
#include "core/ui/WaitDialog.h"
#include "offer/Offer.h"
#include "offer/OfferArchive.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "platform/Settings.h"
#include "platform/ZipArchive.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QToolBar>

namespace {

const QString kOptions = QStringLiteral("OPTIONS");

int ownUserId(int absent = -1)
{
    return qv::GetProfileInt(kOptions, QStringLiteral("IDUTENTE"), absent);
}

QString ownAgency()
{
    return qv::GetProfileString(kOptions, QStringLiteral("AGENZIA"), QStringLiteral("0000"));
}

bool exec(QSqlQuery &q, const QString &sql, const QVariantList &values)
{
    q.prepare(qv::sqlFor(q, sql));
    for (const QVariant &v : values)
        q.addBindValue(v);
    return q.exec();
}

bool cloudUnreachable(const QString &error)
{
    return error.contains(QLatin1String("Host not found")) || error.contains(QLatin1String("Connection timed out"));
}

// The failure text of a remote operation: a cancel says what it left.
QString remoteFailureText(bool cancelled, const QString &cloudError)
{
    if (cancelled) {
        QString text = CMainFrame::Text(3524004, QStringLiteral("Operazione annullata: nulla è stato cambiato."));
        // A change the storage refused to put back says so.
        const int at = cloudError.indexOf(QLatin1String("The cloud could not be put back"));
        if (at >= 0)
            text += QLatin1Char('\n') + cloudError.mid(at).trimmed();
        return text;
    }
    QString text = CMainFrame::Text(190210, QStringLiteral("Operazione non riuscita"));
    if (!cloudError.trimmed().isEmpty())
        text += QLatin1Char('\n') + cloudError.trimmed();
    return text;
}

// A file of the documents folder (created folders included).
QString documentsFile(const QString &relative)
{
    const QString docs = qv::resolveFolder(qv::GetProfileString(QStringLiteral("Path"), QStringLiteral("DocPath")));
    const QString path = QDir(docs.isEmpty() ? QDir::homePath() : docs).filePath(relative);
    QDir().mkpath(QFileInfo(path).absolutePath());
    return path;
}

} // namespace

// ---- archives ------------------------------------------------------------------

int CMainFrame::ZipTransferFile(const QString &archive, const QString &file)
{
    if (archive.isEmpty() || file.isEmpty())
        return 0;
    QFile f(file);
    if (!QFileInfo(file).isFile() || !f.open(QIODevice::ReadOnly))
        return 0;
    f.close();
    return qv::ZipFiles(archive, {file}) ? 1 : 0;
}

int CMainFrame::UnzipTransferFile(const QString &archive, const QString &target)
{
    // Exactly one entry, a plain file name, extracted to the fixed target; at
    // most the largest archive the cloud takes. An entry that names a folder,
    // a parent folder, an absolute path or a drive is refused.
    if (qv::ZipEntryCount(archive) != 1)
        return 0;
    const QString name = qv::ZipEntryName(archive, 0);
    if (name.isEmpty() || name.endsWith(QLatin1Char('/')) || name.endsWith(QLatin1Char('\\')))
        return 0;
    if (name.startsWith(QLatin1Char('/')) || name.startsWith(QLatin1Char('\\'))
        || (name.size() >= 2 && name.at(1) == QLatin1Char(':')) || name.contains(QChar(0)))
        return 0;
    QString parts = name;
    parts.replace(QLatin1Char('\\'), QLatin1Char('/'));
    for (const QString &part : parts.split(QLatin1Char('/')))
        if (part == QLatin1String(".."))
            return 0;
    return qv::ZipExtractEntry(archive, 0, target, qv::cloud::Blob::kMaxBlobBytes) ? 1 : 0;
}

// ---- the upload -------------------------------------------------------------------

bool CMainFrame::prepareRemoteUpload(int kind, RemoteUpload &up)
{
    COffer *o = offer();
    QSqlDatabase db = offerDatabase();
    if (!o || o->IDOffer < 0 || !db.isOpen())
        return false;
    // Already shared from this workstation: nothing to send again.
    if (o->EXPORT == 2 && o->LOCKED == -1)
        return false;
    up = RemoteUpload();
    up.kind = kind;
    up.offerId = o->IDOffer;
    // The offer's transfer file, packed, without questions.
    const bool interactive = s_interactive;
    s_interactive = false;
    OnExportOffer();
    s_interactive = interactive;
    const QString archive = m_lastTransferFile;
    o->EXPORT = 0;
    {
        QSqlQuery q(db);
        exec(q, QStringLiteral("UPDATE OFFERTE SET EXPORT = ? WHERE IDOFFER = ?"), {0, o->IDOffer});
    }
    if (archive.isEmpty() || !archive.endsWith(QLatin1String(".zip"))) {
        if (!archive.isEmpty())
            QFile::remove(archive);
        return false;
    }
    up.archive = archive;
    CRemoteOfferInfo &r = up.record;
    r.year = o->ANNO;
    r.number = o->PROGR;
    r.userId = ownUserId();
    r.agency = ownAgency();
    r.offerId = o->IDOffer;
    if (kind == 5) {
        // Back to the owner, under the owner's key.
        QSqlQuery q(db);
        QString blob;
        if (exec(q, QStringLiteral("SELECT BLOBNAME, LOCKED FROM OFFERTE WHERE IDOFFER = ?"), {o->IDOffer}) && q.next())
            blob = q.value(0).toString();
        if (!CCloudManager::IsRemoteRowKey(blob)) {
            QFile::remove(archive);
            return false;
        }
        r.agency = blob.left(4);
        r.userId = blob.mid(4, 5).toInt();
        r.year = blob.mid(9, 4).toInt();
        r.number = blob.mid(13, 6).toInt();
        r.offerId = blob.mid(19, 7).toInt();
    }
    r.customer = o->Cliente;
    r.reference = o->Riferimento;
    r.order = (o->NCOMMESSA != 0 || !o->COMMESSAS.isEmpty()) ? 1 : 0;
    r.revision = o->REVISIONE;
    r.offerDate = o->DataOfferta;
    r.shared = kind == 2 ? -1 : 0;
    QSqlQuery q(db);
    // A unit row counts at least once (rows saved without a quantity hold 0).
    if (exec(q,
             QStringLiteral("SELECT SUM(PREZZOPREC * CASE WHEN NMACCHINE >= 1 THEN NMACCHINE ELSE 1 END), "
                            "SUM(CASE WHEN NMACCHINE >= 1 THEN NMACCHINE ELSE 1 END) FROM OFFERTE_RIGHE WHERE IDOFFER = ?"),
             {o->IDOffer})
        && q.next()) {
        r.total = q.value(0).toDouble();
        r.units = int(q.value(1).toDouble());
    } else {
        r.total = 0;
        r.units = 0;
    }
    return true;
}

bool CMainFrame::uploadRemote(const RemoteUpload &up, QString *error)
{
    CCloudManager &cloud = CCloudManager::instance();
    auto hold = cloud.Lock();
    // Kind 2 looks for the storage again when it was not seen.
    if (up.kind == 2 && !cloud.IsAvailable())
        cloud.RefreshTables();
    const bool ok = cloud.SaveRemoteOffer(up.record, up.archive, up.kind == 5 ? ownUserId() : 0);
    *error = cloud.ErrorText();
    return ok;
}

void CMainFrame::finishRemoteUpload(const RemoteUpload &up, bool ok, const QString &error)
{
    COffer *o = offer();
    const bool current = o && o->IDOffer == up.offerId;
    if (ok) {
        const int state = up.kind == 4 ? 2 : 1;
        QSqlQuery q(offerDatabase());
        exec(q, QStringLiteral("UPDATE OFFERTE SET EXPORT = ? WHERE IDOFFER = ?"), {state, up.offerId});
        if (current)
            o->EXPORT = state;
        QFile::remove(up.archive);
    } else {
        if (cloudUnreachable(error) || error == QLatin1String("no Table"))
            CCloudManager::instance().ResetAvailability(0);
        if (current)
            o->EXPORT = -1;
        // The automatic upload keeps its archive for the next try.
        if (up.kind != 2)
            QFile::remove(up.archive);
    }
    if (up.kind == 2) {
        std::lock_guard lock(m_remoteMutex);
        if (ok && m_pendingUpload.offerId == up.offerId && m_pendingUpload.archive == up.archive)
            m_pendingUpload = RemoteUpload();
    }
    UpdateCommandStates();
}

void CMainFrame::RunRemoteOperation(int kind)
{
    if (kind == 3) {
        CCloudManager &cloud = CCloudManager::instance();
        if (!cloud.IsAvailable())
            cloud.RefreshTables();
        return;
    }
    if (kind != 2 && kind != 4 && kind != 5)
        return;
    if (QThread::currentThread() != thread()) {
        // The background job: only the pending upload, its outcome goes
        // back to the user-interface thread.
        if (kind != 2)
            return;
        RemoteUpload up;
        {
            std::lock_guard lock(m_remoteMutex);
            up = m_pendingUpload;
        }
        if (up.offerId < 0 || !QFileInfo::exists(up.archive))
            return;
        QString error;
        const bool ok = uploadRemote(up, &error);
        QMetaObject::invokeMethod(this, [this, up, ok, error] { finishRemoteUpload(up, ok, error); },
                                  Qt::QueuedConnection);
        return;
    }
    RemoteUpload up;
    if (!prepareRemoteUpload(kind, up)) {
        if (COffer *o = offer(); o && !(o->EXPORT == 2 && o->LOCKED == -1))
            o->EXPORT = 0;
        return;
    }
    if (kind == 2) {
        std::lock_guard lock(m_remoteMutex);
        if (m_pendingUpload.offerId >= 0 && m_pendingUpload.archive != up.archive)
            QFile::remove(m_pendingUpload.archive);
        m_pendingUpload = up;
    }
    QString error;
    bool ok;
    {
        CCloudWait wait({}, this);
        ok = uploadRemote(up, &error);
        m_remoteCancelled = wait.WasCancelled();
    }
    finishRemoteUpload(up, ok, error);
}

void CMainFrame::CheckRemoteOperation(bool now)
{
    COffer *o = offer();
    QSqlDatabase db = offerDatabase();
    if (!o || o->IDOffer < 0 || !db.isOpen())
        return;
    const double option = GetOptionValue(QStringLiteral("REMOTEPROJECT"));
    if (option != 1.0 && option != 2.0)
        return;
    QSqlQuery q(db);
    QString remoteOper;
    if (exec(q, QStringLiteral("SELECT RemoteOper FROM OFFERTE WHERE IDOFFER = ?"), {o->IDOffer}) && q.next())
        remoteOper = q.value(0).toString();
    if (!remoteOper.isEmpty() || o->LOCKED > 0 || o->EXPORT == 2)
        return;
    if (now) {
        RunRemoteOperation(2);
        return;
    }
    // The archive now, from the saved rows; the upload on the background job.
    RemoteUpload up;
    if (!prepareRemoteUpload(2, up))
        return;
    {
        std::lock_guard lock(m_remoteMutex);
        if (m_pendingUpload.offerId >= 0 && m_pendingUpload.archive != up.archive)
            QFile::remove(m_pendingUpload.archive);
        m_pendingUpload = up;
    }
    if (CCTAApp *app = AfxGetApp()) {
        WaitForCloudJob(app->backgroundJob());
        app->backgroundJob().SetKind(2);
        app->backgroundJob().Start(nullptr, 2);
    }
}

int CMainFrame::PendingRemoteUpload() const
{
    std::lock_guard lock(m_remoteMutex);
    return m_pendingUpload.offerId;
}

// ---- deleting ------------------------------------------------------------------------

CRemoteOfferInfo CMainFrame::ownRemoteRecord() const
{
    CRemoteOfferInfo r;
    const COffer *o = offer();
    if (!o)
        return r;
    r.agency = ownAgency();
    r.userId = ownUserId();
    r.year = o->ANNO;
    r.number = o->PROGR;
    r.offerId = o->IDOffer;
    r.revision = o->REVISIONE;
    r.offerDate = o->DataOfferta;
    return r;
}

QString CMainFrame::takenOverBlob(int idOffer) const
{
    QSqlQuery q(offerDatabase());
    if (exec(q, QStringLiteral("SELECT BLOBNAME, LOCKED FROM OFFERTE WHERE IDOFFER = ?"), {idOffer}) && q.next()
        && !q.value(1).isNull() && q.value(1).toInt() > 0)
        return q.value(0).toString();
    return {};
}

void CMainFrame::DeleteRemoteProjectOf(const CRemoteOfferInfo &record, const QString &takenOverBlob)
{
    CCloudManager &cloud = CCloudManager::instance();
    if (!cloud.IsAvailable())
        return;
    if (CCloudManager::IsRemoteRowKey(takenOverBlob)) {
        // A copy of somebody else's project: its lock goes, the project stays.
        cloud.UnlockRemoteOffer(takenOverBlob, ownUserId());
        return;
    }
    cloud.DeleteRemoteOffer(record);
}

// ---- commands ---------------------------------------------------------------------------

bool CMainFrame::remoteCommandEnabled(int id) const
{
    const COffer *o = offer();
    if (!o || !(cloudAvailable && cloudAvailable()))
        return false;
    switch (id) {
    case 40000: return true;
    case 40001: return o->IDOffer != -1 && o->EXPORT != 2 && o->LOCKED == -1 && o->HasPrice();
    case 40002: return o->IDOffer != -1 && o->EXPORT != 2 && o->LOCKED > 0 && o->HasPrice();
    default: return false;
    }
}

void CMainFrame::buildCloudToolBar()
{
    m_cloudBar = addToolBar(QStringLiteral("Cloud"));
    m_cloudBar->setObjectName(QStringLiteral("CloudToolbar"));
    const QString bmp = qv::folderSetting(QStringLiteral("BmpPath"), QStringLiteral(".\\bmp\\")) + QStringLiteral("toolbar/");
    static const struct {
        int id;
        int text;
        const char *fallback;
        const char *picture;
        void (CMainFrame::*slot)();
    } buttons[] = {{40000, 12641, "Apri progetto remoto", "tb_remote_open.svg", &CMainFrame::OnOpenRemoteProject},
                   {40001, 12642, "Condividi progetto", "tb_remote_share.svg", &CMainFrame::OnShareRemoteProject},
                   {40002, 12643, "Restituisci progetto", "tb_remote_release.svg", &CMainFrame::OnReleaseRemoteProject}};
    QList<QPair<QAction *, QString>> pictures;
    for (const auto &b : buttons) {
        QAction *a = addCommand(nullptr, b.id, PlainCommandText(Text(b.text, QString::fromUtf8(b.fallback))), b.slot);
        pictures.append({a, QString::fromLatin1(b.picture)});
        a->setToolTip(a->text());
        m_cloudBar->addAction(a);
    }
    m_cloudBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // The buttons' pictures are read when the bar is first shown (most
    // installations keep it hidden); the commands appear nowhere else.
    const auto readPictures = [bmp, pictures] {
        for (const auto &[a, picture] : pictures) {
            const QString path = qv::fileInFolder(bmp, picture);
            if (!path.isEmpty() && QFile::exists(path))
                a->setIcon(QIcon(path));
        }
    };
    auto *once = new QObject(m_cloudBar);
    connect(m_cloudBar, &QToolBar::visibilityChanged, once, [readPictures, once](bool visible) {
        if (!visible)
            return;
        readPictures();
        once->deleteLater();
    });
    m_cloudBar->setVisible(GetOptionValue(QStringLiteral("REMOTEPROJECT")) == 1.0);
}

void CMainFrame::OnShareRemoteProject()
{
    COffer *o = offer();
    if (!o || !m_doc || !m_doc->ConfirmSaveOffer())
        return;
    if (ask(Text(190200, QStringLiteral("Condividere l'offerta con gli altri utenti?")), MB_YESNO | MB_ICONWARNING) != IDYES)
        return;
    m_remoteCancelled = false;
    RunRemoteOperation(4);
    if (o->EXPORT == 2) {
        m_doc->SetModifiedFlag(false);
        OnNewOffer();
    } else {
        qv::MessageBox(remoteFailureText(m_remoteCancelled, CCloudManager::instance().ErrorText()),
                       qv::applicationTitle(), MB_OK | (m_remoteCancelled ? MB_ICONINFORMATION : MB_ICONERROR));
    }
}

void CMainFrame::OnReleaseRemoteProject()
{
    COffer *o = offer();
    if (!o || !m_doc || !m_doc->ConfirmSaveOffer())
        return;
    if (ask(Text(190220, QStringLiteral("Restituire il progetto al proprietario?")), MB_YESNO | MB_ICONWARNING) != IDYES)
        return;
    m_remoteCancelled = false;
    RunRemoteOperation(5);
    if (o->EXPORT != 1) {
        qv::MessageBox(remoteFailureText(m_remoteCancelled, CCloudManager::instance().ErrorText()),
                       qv::applicationTitle(), MB_OK | (m_remoteCancelled ? MB_ICONINFORMATION : MB_ICONERROR));
        return;
    }
    // The project went back: the local copy goes.
    QSqlDatabase db = offerDatabase();
    const int idOffer = o->IDOffer;
    if (db.isOpen() && qv::DeleteOffer(db, idOffer) == qv::DeleteOfferResult::Deleted)
        forgetDeletedOffer(idOffer);
    m_doc->SetModifiedFlag(false);
    OnNewOffer();
}

// ---- opening a remote project ------------------------------------------------------------

void CMainFrame::OnOpenRemoteProject()
{
    COffer *o = offer();
    if (!o || !m_doc || GetOptionValue(QStringLiteral("REMOTEPROJECT")) != 1.0)
        return;
    if (!m_doc->ConfirmSaveOffer())
        return;
    CRemoteOfferInfo chosen;
    {
        CDlgRemoteProject dlg(this);
        if (dlg.exec() != QDialog::Accepted)
            return;
        chosen = dlg.m_selected;
    }
    // The project's names come from the cloud: only the row-key form is used.
    if (!CCloudManager::IsRemoteRowKey(chosen.rowKey) || !CCloudManager::IsRemoteRowKey(chosen.blobName)) {
        qv::MessageBox(QStringLiteral("Errore in recupero file da cloud"), qv::applicationTitle(), MB_OK | MB_ICONERROR);
        return;
    }
    CCloudManager &cloud = CCloudManager::instance();
    const QString archive = documentsFile(QStringLiteral("REMOTE/RemoteTXP.zip"));
    QFile::remove(archive);
    const int me = ownUserId(0);
    const QString myAgency = ownAgency();
    bool locked = false;
    if (chosen.shared == 0) {
        if (!cloud.LockRemoteOffer(chosen.rowKey, me)) {
            qv::MessageBox(Text(60350, QStringLiteral("Il progetto è bloccato da un altro utente: operazione annullata.")),
                           qv::applicationTitle(), MB_OK | MB_ICONWARNING);
            return;
        }
        locked = true;
    }
    // A failed opening gives the project back the sharing it found; the own
    // project opened is released as private.
    auto release = [&](qint32 sharedAfter) {
        if (locked && !cloud.UnlockRemoteOffer(chosen.rowKey, me, sharedAfter))
            qv::MessageBox(Text(190230, QStringLiteral("Il blocco del progetto remoto non è stato rilasciato")),
                           qv::applicationTitle(), MB_OK | MB_ICONWARNING);
        locked = false;
    };
    const bool own = me == chosen.userId && myAgency == chosen.agency;
    QSqlDatabase db = offerDatabase();

    // A local copy of the project: the import becomes a new revision of it.
    int localId = -1, localYear = 0, localNumber = 0;
    {
        QSqlQuery q(db);
        // Another user's project: a copy is known by the project it came
        // from (its blob name's agency, owner, year and number; the copy is
        // this user's offer), an older copy by the owner it kept.
        const QString project = CCloudManager::IsRemoteRowKey(chosen.blobName) ? chosen.blobName.left(19) : QString();
        const bool ok = own && chosen.offerId != -1
                            ? exec(q, QStringLiteral("SELECT IDOFFER, ANNO, PROGR FROM OFFERTE WHERE IDOFFER = ?"),
                                   {chosen.offerId})
                            : exec(q,
                                   QStringLiteral("SELECT IDOFFER, ANNO, PROGR FROM OFFERTE WHERE CODAGENZIA = ? AND "
                                                  "REMOTEANNO = ? AND REMOTEPROGR = ? AND (SUBSTR(BLOBNAME, 1, 19) = ? OR "
                                                  "CODUTENTE = ?) ORDER BY IDOFFER DESC"),
                                   {chosen.agency, chosen.year, chosen.number, project, chosen.userId});
        if (ok && q.next()) {
            localId = q.value(0).toInt();
            localYear = q.value(1).toInt();
            localNumber = q.value(2).toInt();
        }
    }
    const bool revision = localId != -1;
    // The revision's text is asked before anything is fetched or written:
    // Annulla leaves the local copy and the project as they were.
    QString revisionText = chosen.revision;
    if (revision) {
        qv::MessageBox(Text(190170, QStringLiteral("Esiste una copia locale del progetto: sarà importata come revisione")),
                       qv::applicationTitle(), MB_OK | MB_ICONINFORMATION);
        if (chooseRevision && !chooseRevision(revisionText)) {
            release(chosen.shared);
            return;
        }
    }

    bool fetched, cancelled;
    QString error;
    {
        CCloudWait wait({}, this);
        auto hold = cloud.Lock();
        fetched = cloud.DownloadRemoteBlob(archive, chosen.blobName);
        error = cloud.ErrorText();
        cancelled = wait.WasCancelled();
    }
    if (!fetched) {
        // Nothing of a cancelled or failed download stays here.
        QFile::remove(archive);
        release(chosen.shared);
        if (cancelled)
            qv::MessageBox(remoteFailureText(true, error), qv::applicationTitle(), MB_OK | MB_ICONINFORMATION);
        else
            qv::MessageBox(error.contains(QLatin1String("The specified blob does not exist"))
                               ? Text(190240, QStringLiteral("Il file del progetto non esiste nel cloud"))
                               : error,
                           qv::applicationTitle(), MB_OK | MB_ICONERROR);
        return;
    }
    QString transfer = archive;
    transfer.chop(3);
    transfer += QStringLiteral("txp");
    QFile::remove(transfer);
    if (!UnzipTransferFile(archive, transfer)) {
        release(chosen.shared);
        qv::MessageBox(QStringLiteral("Errore in recupero file da cloud"), qv::applicationTitle(), MB_OK | MB_ICONERROR);
        return;
    }

    int idAgenzia = 1;
    if (AfxGetApp()) {
        QSqlQuery q(QSqlDatabase::database(AfxGetApp()->machinesConnection()));
        if (exec(q, QStringLiteral("SELECT IDAGENZIA FROM AGENZIE WHERE CODAGENZIA = ?"), {chosen.agency}) && q.next())
            idAgenzia = q.value(0).toInt();
    }
    int number = chosen.number;
    if (!own && !revision) {
        QSqlQuery q(db);
        if (exec(q, QStringLiteral("SELECT MAX(PROGR) FROM OFFERTE WHERE ANNO = ?"), {QDate::currentDate().year()})) {
            const int largest = q.next() && !q.value(0).isNull() ? q.value(0).toInt() : 0;
            number = largest < 0 ? 1 : largest + 1;
        } else {
            number = 9999;
        }
    }
    int oldOfferId = -1, newOfferId = -1, originalNumber = -1;
    const int code = o->ImportOfferte(transfer, oldOfferId, newOfferId, originalNumber, qint16(std::min(number, 32767)),
                                      idAgenzia, QString(), QString(), db, false, chosen.agency);
    m_lastImportCode = code;
    if (code != 0 || newOfferId < 0) {
        release(chosen.shared);
        return;
    }
    // The lock value of the new copy: the owner while the project is taken
    // over; an own project is released at once.
    int lockValue = chosen.userId;
    auto ownRelease = [&] {
        if (own) {
            release(-1);
            lockValue = -1;
        }
    };
    // The copy is this user's offer from the start, as every save of its
    // header writes it.
    const int copyUser = ownUserId();
    if (!revision) {
        if (chosen.shared == 0) {
            ownRelease();
            QSqlQuery q(db);
            if (!exec(q,
                      QStringLiteral("UPDATE OFFERTE SET LOCKED = ?, BLOBNAME = ?, EXPORT = 0, CODUTENTE = ? WHERE IDOFFER = ?"),
                      {lockValue, chosen.blobName, copyUser, newOfferId}))
                release(chosen.shared);
        } else {
            QSqlQuery q(db);
            exec(q, QStringLiteral("UPDATE OFFERTE SET CODUTENTE = ?, BLOBNAME = ? WHERE IDOFFER = ?"),
                 {copyUser, chosen.blobName, newOfferId});
        }
    } else {
        qv::TransactionScope tx(db);
        const QString text = revisionText;
        bool ok;
        QSqlQuery q(db);
        if (chosen.shared != 0) {
            ok = exec(q,
                      QStringLiteral("UPDATE OFFERTE SET ANNO = ?, PROGR = ?, REVISIONE = ?, CODUTENTE = ?, BLOBNAME = ? "
                                     "WHERE IDOFFER = ?"),
                      {localYear, localNumber, text, copyUser, chosen.blobName, newOfferId});
        } else {
            ownRelease();
            ok = exec(q,
                      QStringLiteral("UPDATE OFFERTE SET ANNO = ?, PROGR = ?, LOCKED = ?, EXPORT = 1, BLOBNAME = ?, "
                                     "REVISIONE = ?, CODUTENTE = ? WHERE IDOFFER = ?"),
                      {localYear, localNumber, lockValue, chosen.blobName, text, copyUser, newOfferId});
        }
        if (ok) {
            QSqlQuery old(db);
            ok = exec(old, QStringLiteral("UPDATE OFFERTE SET LOCKED = -1, EXPORT = 0 WHERE IDOFFER = ?"), {localId});
        }
        if (ok && tx.active()) {
            tx.commit();
        } else {
            tx.rollback();
            release(chosen.shared);
        }
    }
    const bool interactive = s_interactive;
    s_interactive = false;
    openChosenOffer(newOfferId, -1);
    s_interactive = interactive;
}

void CMainFrame::OnUpdateRemoteOffers()
{
    CDlgUpdateRemoteOffer dlg(this, this);
    dlg.exec();
}
