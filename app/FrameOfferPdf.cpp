// The price pass over the offer's unit rows (F7): each row loaded in turn,
// priced with its detail, and its price detail written as a PDF file named
// after the offer, the row and the supply air flow.

#include "app/CTADoc.h"
#include "app/FramePriceDetail.h"
#include "app/MainFrame.h"
#include "core/Language.h"
#include "core/ui/WaitDialog.h"
#include "offer/Offer.h"
#include "platform/MessageBox.h"

#include <QDesktopServices>
#include <QUrl>

#include <memory>

void CMainFrame::OnPdfPriceDetails()
{
    COffer *o = offer();
    if (!o || !m_doc || o->GetNumSezioni() == 0)
        return;
    // The PDF files are written by the program itself: the writer is always
    // there, so the pass runs.
    MakeOfferPdf(1);
}

bool CMainFrame::MakeOfferPdf(int kind)
{
    COffer *o = offer();
    if (!o || !m_doc || o->m_righeOfferta.isEmpty())
        return false;
    // Rows other than the open one are loaded into the unit: its changes are
    // saved first or the pass does not start.
    const int openRow = o->IDOfferRighe;
    const int idOffer = o->IDOffer;
    bool otherRows = false;
    for (const auto &row : std::as_const(o->m_righeOfferta))
        otherRows = otherRows || row.IDOFFERRIGHE != openRow;
    if (otherRows && m_doc->IsModified() && !m_doc->ConfirmSaveOffer())
        return false;

    // 1. The choices every row keeps, and the wait dialog.
    const bool drawing = o->m_bStampaDisegno;
    const bool cadFile = o->m_bSalvaFileCad;
    const double discount = o->ScontoCliente;
    bool go = true;
    std::unique_ptr<CWaitDialog> wait;
    if (showWait()) {
        const int textId = kind == 1 ? 132780 : kind == 2 ? 25020 : 132790;
        wait = std::make_unique<CWaitDialog>(&go, Text(textId, QStringLiteral("Calcolo prezzi in corso...")), QString(), this);
    }
    const auto putBack = [&] {
        o->m_bStampaDisegno = drawing;
        o->m_bSalvaFileCad = cadFile;
        o->ScontoCliente = discount;
    };

    // 2. Each unit row in turn.
    bool failed = false;
    bool ended = false;
    QStringList written;
    for (int i = 0; i < o->m_righeOfferta.size() && !failed && !ended; ++i) {
        const int row = o->m_righeOfferta.at(i).IDOFFERRIGHE;
        if (row != o->IDOfferRighe) {
            putBack();
            if (!loadOffer(idOffer, row) || !LoadInfoSezioni(wait.get())) {
                ended = true;
                break;
            }
            putBack();
        }
        if (wait && !wait->Pump())
            go = false;
        if (!go) {
            ended = true;
            break;
        }
        CheckDimensionLimits(false);
        o->m_bCollectMessages = true;
        o->m_priceMessages.clear();
        const bool priced = o->GetPrice(kind == 1) >= Currency();
        o->m_bCollectMessages = false;
        if (!priced) {
            failed = true;
            QStringList shown;
            for (const QString &m : std::as_const(o->m_priceMessages))
                if (!shown.contains(m))
                    shown.append(m);
            const QString reference = o->RIFERIMENTO.isEmpty() ? o->sigla : o->RIFERIMENTO;
            shown.prepend(Text(168425, QStringLiteral("Negative unit price in offer")) + QLatin1Char(' ') + reference);
            qv::MessageBox(shown.join(QLatin1Char('\n')), qv::applicationTitle(), MB_OK | MB_ICONERROR);
        }
        o->m_priceMessages.clear();
        if (!failed && kind == 1) {
            m_nPrintMode = 1;
            if (!qv::PrintPriceDetail(*o, 4, this, [&written](const QString &file) { written << file; }, true))
                failed = true;
        }
        if (kind == 2)
            failed = true; // only the first unit
    }
    if (wait)
        wait->Close();

    // 3.-4. The open unit as it was stored.
    if (o->IDOfferRighe != openRow || o->IDOffer != idOffer) {
        if (loadOffer(idOffer, openRow))
            LoadInfoSezioni(nullptr);
        m_doc->UpdateAllViews(nullptr, 30);
        m_doc->SetModifiedFlag(false);
    }
    putBack();
    RefreshInfoBar();
    UpdateCommandStates();
    for (const QString &file : std::as_const(written))
        DeliverOutputFile(file, false);
    return !failed && !ended && kind != 2;
}
