// The main frame's bill views: the unit's bill of materials (32868) and its
// price breakdown (32875).

#include "app/MainFrame.h"

#include "bills/DamperCosts.h"
#include "bills/ui/ReportDemoView.h"
#include "sections/mixing/CamereMiscela.h"
#include "offer/Offer.h"
#include "platform/MessageBox.h"
#include "platform/ProgramMessages.h"

#include <QStackedWidget>

// Both commands end in showBillView, which builds a view on first use, keeps it in m_billViews and
// afterwards only refreshes it and brings it to the front of m_viewStack. markBillToUpdate reloads
// a materials view that already exists, and InstallBillHooks gives mixing boxes their damper cost
// calculation.
void CMainFrame::OnBillOfMaterials()
{
    if (IsCommandEnabled(32868))
        showBillView(false);
}

void CMainFrame::OnPriceBreakdown()
{
    if (IsCommandEnabled(32875))
        showBillView(true);
}

CReportDemoView *CMainFrame::billView(bool priceBreakdown) const { return m_billViews[priceBreakdown ? 1 : 0]; }

void CMainFrame::showBillView(bool priceBreakdown)
{
    COffer *o = offer();
    if (!o || !m_viewStack)
        return;
    // A reference to the slot, so the assignment below stores the new view for later calls: false
    // uses slot 0, true slot 1.
    CReportDemoView *&view = m_billViews[priceBreakdown ? 1 : 0];
    if (!view) {
        view = new CReportDemoView(o, priceBreakdown, m_viewStack);
        if (!view) {
            qv::MessageBox(QStringLiteral("Unable to create distbaseview"), qv::applicationTitle(), MB_OK);
            return;
        }
        view->setObjectName(priceBreakdown ? QStringLiteral("DistBase1003") : QStringLiteral("DistBase1002"));
        view->exportOrder = [this] { OnOrderTransfer(); };
        view->fileWritten = [this](const QString &file) { DeliverOutputFile(file, false); };
        // Empties the slot when the view dies, so the next command builds a new one instead of
        // using a dangling pointer.
        connect(view, &QObject::destroyed, this, [this, priceBreakdown] { m_billViews[priceBreakdown ? 1 : 0] = nullptr; });
        m_viewStack->addWidget(view);
    }
    qv::SendProgramMessage(view, OWNMSG_WINDOWS_REFRESHVIEW);
    m_viewStack->setCurrentWidget(view);
}

void CMainFrame::markBillToUpdate()
{
    CReportDemoView *view = billView(false);
    COffer *o = offer();
    // A negative total skips the reload, as does a view showing the last price.
    if (view && o && o->m_totaleDistinta >= 0 && !view->ShowsLastPrice())
        qv::SendProgramMessage(view, OWNMSG_WINDOWS_RELOADVIEW);
}

void CMainFrame::InstallBillHooks()
{
    // The damper cost workbook that a mixing box's price asks for.
    CCamereMiscela::s_calcCostiSerrande = [](CCamereMiscela &box) {
        // A box without an offer is left uncosted.
        if (COffer *u = box.m_pOffer)
            qv::bills::CalcCostiSerrande(*u, u->MATSERRANDE + 1, 0);
    };
}
