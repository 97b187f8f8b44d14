// The unit's side of the offer transfer files: the import of a file with this
// installation's values, and its messages.

#include "offer/Offer.h"

#include "core/Language.h"
#include "core/Options.h"
#include "offer/OfferDb.h"
#include "platform/MessageBox.h"
#include "platform/Settings.h"

#include <QDate>

// Imports one transfer file through ImportTransferFile and turns its outcome into message boxes
// and a return code. Returns 0 on success, -1 when the session is closed or the file is refused,
// and otherwise the import's own code. The caller's oldOfferId and originalNumber are written only
// once an import has been tried.
int COffer::ImportOfferte(const QString &path, int &oldOfferId, int &newOfferId, int &originalNumber, qint16 newNumber,
                          int idAgenzia, const QString &serieAg, const QString &progrs, QSqlDatabase session,
                          bool showResult, const QString &codAgenzia, const qv::TransferContext &context)
{
    // Set before the first return, so that a caller who ignores the code still finds -1 and never
    // an id left from an earlier call.
    newOfferId = -1;
    if (!session.isOpen()) {
        // A revision runs without message boxes, here as after the import: its caller learns of a
        // closed session from the -1 alone.
        if (!context.revision)
            qv::MessageBox(qv::UiText(60000, QStringLiteral("Impossibile accedere all'archivio delle offerte")),
                           qv::applicationTitle(), MB_OK | MB_ICONERROR);
        return -1;
    }
    qv::TransferImport what;
    what.path = path;
    what.singleUnitRow = context.singleUnitRow;
    what.currentOfferId = IDOffer;
    what.vertxp = GetVertXPText();
    what.company = GetCompanyText();
    // An empty user or price version in the context means not given: the value then comes from
    // this installation's settings.
    what.user = context.user.isEmpty() ? qv::UnitEnvironment::fromSettings().userName : context.user;
    what.versionPrice = context.versionPrice.isEmpty()
                            ? qv::GetProfileString(QStringLiteral("SETTINGS"), QStringLiteral("VersionPrice"))
                            : context.versionPrice;
    what.newNumber = newNumber;
    what.idAgenzia = idAgenzia;
    what.serieAg = serieAg;
    what.progrs = progrs;
    what.codAgenzia = codAgenzia;
    what.firstUnitPosition = context.firstUnitPosition;
    what.revision = context.revision;
    what.revisionText = context.revisionText;
    what.revisionYear = QDate::currentDate().year();
    what.progress = context.progress;

    const qv::TransferImportResult r = qv::ImportTransferFile(session, what);
    // Called for every outcome and before the first message box, so that whatever the caller shows
    // during the import can end before a box waits for the user.
    if (context.finished)
        context.finished();
    oldOfferId = r.oldOfferId;
    originalNumber = r.originalNumber;
    // Another code leaves newOfferId at -1, while the old id and the original number are passed on
    // even then.
    if (r.code == 0)
        newOfferId = r.newOfferId;
    if (context.revision)
        return r.code;
    if (r.code == -1) {
        // Refused before anything was written.
        if (r.incomplete) {
            qv::MessageBox(qv::UiText(60130, QStringLiteral("Il file di trasferimento è incompleto: non è stato importato nulla.")),
                           qv::applicationTitle(), MB_OK | MB_ICONEXCLAMATION);
        } else if (r.refusedVersion) {
            qv::MessageBox(qv::UiText(60060, QStringLiteral("Il file non appartiene a questa installazione")),
                           qv::applicationTitle(), MB_OK | MB_ICONEXCLAMATION);
        } else {
            // What the reader found goes to the log; the box says it in the user's language.
            qWarning("import refused: %s", qPrintable(r.error));
            qv::MessageBox(qv::UiText(60300, QStringLiteral("Il file non è un file di trasferimento valido.")),
                           qv::applicationTitle(), MB_OK | MB_ICONEXCLAMATION);
        }
        return -1;
    }
    if (r.code != 0) {
        // Code 100 goes back to the caller without a box or a log line; the other codes left at
        // this point are shown as a failure.
        if (r.code != 100) {
            QString msg = qv::UiText(60310, QStringLiteral("Operazione non riuscita. Errore N°%1"));
            // The number shown is not the code itself: code 10 reads as error 1, and another code,
            // say 7, reads as error 0. The caller still gets the real code.
            msg.replace(QStringLiteral("%1"), QString::number(r.code == 10 ? 1 : 0));
            if (!r.error.isEmpty())
                qWarning("import failed: %s", qPrintable(r.error));
            qv::MessageBox(msg, qv::applicationTitle(), MB_OK | MB_ICONERROR);
        }
        return r.code;
    }
    if (showResult)
        qv::MessageBox(qv::UiText(60090, QStringLiteral("Importazione completata")), qv::applicationTitle(),
                       MB_OK | MB_ICONINFORMATION);
    return 0;
}
