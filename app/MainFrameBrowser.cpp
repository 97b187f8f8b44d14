// The frame's side of the offer archive browser: showing it for the open and
// the offer-search commands, loading the chosen offer and unit, and deleting
// a stored offer from it.

#include "app/CTAApp.h"
#include "app/CTADoc.h"
#include "app/MainFrame.h"
#include "core/Options.h"
#include "offer/Offer.h"
#include "offer/OfferArchive.h"
#include "offer/ui/SelOfferDlg.h"
#include "platform/MessageBox.h"

#include <QApplication>
#include <QPushButton>

int CMainFrame::RunOfferBrowser(int mode, int *idOfferRighe)
{
    if (idOfferRighe)
        *idOfferRighe = -1;
    COffer *o = offer();
    CSelOfferDlg::Setup setup;
    setup.templateEditing = o && o->m_bTemplate && m_state.templateMode == 2;
    if (setup.templateEditing) {
        const QString name = AfxGetApp() ? AfxGetApp()->templateConnection() : QString();
        setup.db = name.isEmpty() ? QSqlDatabase() : QSqlDatabase::database(name);
    } else {
        setup.db = offerDatabase();
    }
    setup.user = environment().userName;
    setup.company = GetOptionValue(QStringLiteral("COMPANY"));
    setup.openUnitStored = o && o->IDOffer != -1;

    CSelOfferDlg dlg(this, mode, setup);
    dlg.deleteOffer = [this](int idOffer) { return DeleteStoredOffer(idOffer); };
    dlg.copyUnit = [this, &dlg](int, int) {
        // A unit is copied through the transfer file: the export of that unit
        // alone (the document's transfer row) and its import into the open
        // offer at the end of its units. The transfer file joins later.
        NotAvailable(dlg.copyButton()->text());
    };
    if (dlg.exec() != QDialog::Accepted)
        return -1;
    if (idOfferRighe)
        *idOfferRighe = dlg.m_idOfferRighe;
    return dlg.m_idOffer;
}

void CMainFrame::OnOpenTemplate()
{
    COffer *o = offer();
    if (!o || !m_doc)
        return;
    // The chosen unit replaces the open one: its changes are offered for saving first.
    if (!m_doc->ConfirmSaveOffer() && s_interactive)
        return;
    int idRow = -1;
    const int idOffer = RunOfferBrowser(1, &idRow);
    if (idOffer == -1)
        return;
    OpenTemplateOffer(idOffer, idRow);
}

bool CMainFrame::OpenTemplateOffer(int idOffer, int idOfferRighe)
{
    // Template mode (the template flag, the mode value and the template
    // database's session) joins with the template commands; until then the
    // chosen unit of the listed offer opens as the open command opens one.
    COffer *o = offer();
    if (!o || !m_doc)
        return false;
    if (m_state.templateMode == 2)
        o->m_bTemplate = false;
    return openChosenOffer(idOffer, idOfferRighe);
}

bool CMainFrame::DeleteStoredOffer(int idOffer)
{
    if (ask(Text(25131, QStringLiteral("Eliminare l'offerta?")), MB_YESNO) != IDYES)
        return false;
    QSqlDatabase db = offerDatabase();
    if (!db.isOpen()) {
        qv::MessageBox(QStringLiteral("Can't open offer database"), qv::applicationTitle(), MB_OK | MB_ICONERROR);
        return false;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const qv::DeleteOfferResult result = qv::DeleteOffer(db, idOffer);
    QApplication::restoreOverrideCursor();
    if (result != qv::DeleteOfferResult::Deleted) {
        // Nothing was deleted: the offer stays whole.
        qv::MessageBox(Text(3100161, QStringLiteral("Error deleting unit")), qv::applicationTitle(), MB_OK | MB_ICONERROR);
        return false;
    }
    // Removing the offer's cloud record joins with the cloud exchange.
    forgetDeletedOffer(idOffer);
    UpdateInfoBar();
    return true;
}

void CMainFrame::forgetDeletedOffer(int idOffer)
{
    COffer *o = offer();
    if (o && o->IDOffer == idOffer) {
        // The open unit belonged to the deleted offer: it stays on screen as
        // a new offer that a save stores afresh.
        o->IDOffer = -1;
        o->IDOfferRighe = -1;
        o->m_righeOfferta.clear();
        o->m_bNuovaOfferta = true;
        o->m_bNuovaUnita = true;
        o->m_bNumeroScelto = false;
    }
}
