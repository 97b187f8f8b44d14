// CAD mode of the main window: the production drawing takes the unit
// view's place, with the CAD bar (regenerate, save, zoom, print preview).

#include "app/MainFrame.h"

#include "app/CTADoc.h"
#include "documents/PrnGridView.h"
#include "platform/ProgramMessages.h"
#include "platform/Settings.h"
#include "production/ui/ProduzioneDwgView.h"

#include "offer/Offer.h"

#include <QAction>
#include <QPrintDialog>
#include <QPrinter>
#include <QDir>
#include <QToolBar>

void CMainFrame::buildCadToolBar()
{
    m_cadBar = addToolBar(Text(812606, QStringLiteral("Barra CAD")));
    m_cadBar->setObjectName(QStringLiteral("CadToolbar"));
    static const struct {
        int id;
        int text;
        const char *fallback;
    } buttons[] = {{32861, 812600, "Rigenera"},
                   {32862, 812601, "Salva disegno DXF"},
                   {32863, 812602, "Zoom"},
                   {32864, 3484013, "Anteprima di stampa"},
                   {3484022, 3484014, "Stampa disegno"}};
    for (const auto &b : buttons) {
        QAction *a = addCommand(nullptr, b.id, PlainCommandText(Text(b.text, QString::fromUtf8(b.fallback))));
        a->setToolTip(a->text());
        m_cadBar->addAction(a);
    }
    // The commands go to the drawing view while it is shown.
    connect(m_actions.value(32861), &QAction::triggered, this, [this] {
        if (m_pDrawingView && m_bCadMode)
            m_pDrawingView->OnRegenerateCommand();
    });
    connect(m_actions.value(32862), &QAction::triggered, this, [this] {
        if (m_pDrawingView && m_bCadMode)
            m_pDrawingView->OnSaveAsDwg();
    });
    connect(m_actions.value(32863), &QAction::triggered, this, [this] {
        if (m_pDrawingView && m_bCadMode)
            m_pDrawingView->OnZoomOut();
    });
    connect(m_actions.value(32864), &QAction::triggered, this, [this] {
        if (m_pDrawingView && m_bCadMode)
            m_pDrawingView->OnPrintPreview();
    });
    connect(m_actions.value(3484022), &QAction::triggered, this, [this] {
        if (!m_pDrawingView || !m_bCadMode)
            return;
        QPrinter printer(QPrinter::HighResolution);
        printer.setPageOrientation(QPageLayout::Landscape);
        QPrintDialog dialog(&printer, this);
        if (dialog.exec() == QDialog::Accepted)
            m_pDrawingView->OnPrint(printer);
    });
    // The drawing view's own commands.
    if (m_pDrawingView) {
        m_cadBar->addSeparator();
        m_cadBar->addAction(m_pDrawingView->structureAction());
        m_cadBar->addAction(m_pDrawingView->allViewsAction());
    }
    m_cadBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_cadBar->setVisible(false);
}

void CMainFrame::OnToggleCadMode()
{
    if (!m_pDrawingView || !m_pUnitView)
        return;
    const bool leaving = m_bCadMode;
    QWidget *toHide = nullptr;
    QWidget *toShow = nullptr;
    if (leaving) {
        const QString installation = qv::GetProfileString(QStringLiteral("Path"), QStringLiteral("INSTALLATION"));
        if (!installation.isEmpty())
            QDir::setCurrent(installation);
        toHide = m_pDrawingView;
        toShow = m_pUnitView;
    } else {
        // Without a drawing to show, CAD mode is not entered.
        if (!m_pDrawingView->PrepareProductionDrawing())
            return;
        // A unit divided into transport modules is drawn module by module;
        // a catalogue unit keeps the drawing by sections.
        const COffer *o = offer();
        m_pDrawingView->m_structureMode = o && o->HasValidModules() && !o->m_moduli.isEmpty();
        m_pDrawingView->structureAction()->blockSignals(true);
        m_pDrawingView->structureAction()->setChecked(m_pDrawingView->m_structureMode);
        m_pDrawingView->structureAction()->blockSignals(false);
        toHide = m_pUnitView;
        toShow = m_pDrawingView;
    }
    toShow->show();
    toHide->hide();
    for (QWidget *w : toHide->findChildren<QWidget *>())
        qv::SendProgramMessage(w, OWNMSG_WINDOWS_RELOADVIEW);
    qv::SendProgramMessage(toShow, OWNMSG_WINDOWS_REFRESHVIEW);
    toShow->update();
    if (leaving) {
        m_state.productionView = false;
        ShowSectionView(1000, 11);
        m_toolBar->setEnabled(true);
    } else {
        m_state.productionView = true;
        // The unit's pages stay out of the way while the drawing is shown.
        ShowSectionView(1000, 11);
        m_toolBar->setEnabled(false);
        // The drawing of the unit as the production data give it.
        m_pDrawingView->OnUpdate(nullptr, CProduzioneDwgView::HintRedraw, nullptr);
    }
    qv::SendProgramMessage(this, leaving ? OWNMSG_WINDOWS_RELOADVIEW : OWNMSG_WINDOWS_REFRESHVIEW);
    m_cadBar->setVisible(m_cadBar->isHidden());
    m_bCadMode = !m_bCadMode;
    ShowSheetMetalPane(m_bCadMode);
    UpdateCommandStates();
}

void CMainFrame::PrepareProductionViews()
{
    COffer *o = offer();
    if (!m_pDrawingView || !o)
        return;
    CProduzioneDwgView &v = *m_pDrawingView;
    // Nothing to save: the print goes on without touching the drawing.
    if (!v.m_drawingFileGiven && !o->m_bStampaTavolaCad && !o->m_bSalvaFileCad && !o->TestAutomatico)
        return;
    v.setOffer(o);
    // The drawing of the unit as CAD mode draws it: by modules when the
    // unit has them.
    if (!m_bCadMode)
        v.m_structureMode = o->HasValidModules() && !o->m_moduli.isEmpty();
    if (qv::SendProgramMessage(&v, OWNMSG_WINDOWS_REFRESHVIEW) == 0)
        return;
    v.OnRegenerateCommand();
    if (v.m_drawingFileGiven) {
        qv::SendProgramMessage(&v, OWNMSG_WINDOWS_SAVEDRAWING, 0, 1);
    } else {
        if (o->m_bStampaTavolaCad)
            qv::SendProgramMessage(&v, OWNMSG_WINDOWS_SAVEDRAWING, 0, 0);
        if (o->m_bSalvaFileCad || o->TestAutomatico)
            qv::SendProgramMessage(&v, OWNMSG_WINDOWS_SAVEDRAWING, 0, 2);
    }
    if (!m_bCadMode)
        qv::SendProgramMessage(&v, OWNMSG_WINDOWS_RELOADVIEW, 0, 1000);
}

void CMainFrame::DrawCadDrawing(QPainter &painter, const QString &file, const QRectF &rect)
{
    const COffer *o = offer();
    const QString name = !file.isEmpty() || !o ? file
                                               : CProduzioneDwgBase::TemporaryDrawingPath(o->m_dwgPath, o->IDOfferRighe);
    CPrnGridView::DrawCadDrawing(painter, name, rect);
}
