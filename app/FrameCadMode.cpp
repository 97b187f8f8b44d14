// CAD mode of the main window: the production drawing takes the unit
// view's place, with the CAD bar (regenerate, save, zoom, print preview).

#include "app/MainFrame.h"

#include "app/CTADoc.h"
#include "app/WorkspaceLamBar.h"
#include "documents/PrnGridView.h"
#include "platform/ProgramMessages.h"
#include "platform/Settings.h"
#include "platform/ui/PrintModule.h"
#include "production/ui/DlgSetDimZAZ.h"
#include "production/ui/ProduzioneDwgView.h"
#include "production/ui/ProduzioneInfoView.h"
#include <QDockWidget>

#include "offer/Offer.h"

#include <QAction>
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
        qv::print::WithPrinter(qv::print::Resolution::High, [this](QPrinter &printer) {
            printer.setPageOrientation(QPageLayout::Landscape);
            if (qv::print::RunPrintDialog(printer, this))
                m_pDrawingView->OnPrint(printer);
        });
    });
    // The unit's outer size set by hand.
    {
        QAction *a = addCommand(nullptr, 10119, PlainCommandText(Text(43230, QStringLiteral("Modifica dimensioni ZAZ"))));
        a->setToolTip(a->text());
        m_cadBar->addAction(a);
        connect(a, &QAction::triggered, this, [this] { OnModificaDimensioniZaz(false); });
    }
    // The drawing view's own commands.
    if (m_pDrawingView) {
        m_cadBar->addSeparator();
        m_cadBar->addAction(m_pDrawingView->structureAction());
        m_cadBar->addAction(m_pDrawingView->allViewsAction());
    }
    // The commands of the drawing's context menus that the production-layout
    // panel carries out.
    static const struct {
        int id;
        int text;
        const char *fallback;
    } menuCommands[] = {{32883, 600110, "Rimuove lavorazione"},
                        {32887, 3493010, "Modifica dimensioni modulo"},
                        {32892, 3493011, "Modifica pareti modulo"},
                        {40009, 3493012, "Unisci a successivo"}};
    for (const auto &c : menuCommands)
        addCommand(nullptr, c.id, PlainCommandText(Text(c.text, QString::fromUtf8(c.fallback))));
    connect(m_actions.value(32883), &QAction::triggered, this, [this] {
        if (m_bCadMode && m_doc && productionPanel())
            m_doc->UpdateAllViews(nullptr, CProduzioneInfoView::HintRemoveMachining, nullptr);
    });
    connect(m_actions.value(40009), &QAction::triggered, this, [this] {
        if (m_bCadMode && productionPanel())
            productionPanel()->OnMergeWithNext();
    });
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
    // A size set by hand in the outer-size dialog goes back as CAD mode
    // ends; one a stored layout gave, the layout panel takes back itself
    // (hint 1224, below).
    if (leaving && m_outerSizeCommand.executiveSizesSet && offer() && offer()->m_bDimEsterneModificate) {
        m_outerSizeCommand.suppressRedraw = true;
        OnModificaDimensioniZaz(true);
        m_outerSizeCommand.suppressRedraw = false;
    }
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
    COffer *unit = offer();
    // Leaving: the panel asks whether to save its edits and gives the
    // sections their computed sizes back.
    const bool outerChanged = leaving && unit && unit->m_bDimEsterneModificate;
    if (leaving && productionPanel()) {
        qv::SendProgramMessage(m_pInfoView, OWNMSG_WINDOWS_RELOADVIEW);
        if (m_infoDock)
            m_infoDock->hide();
    }
    toShow->show();
    toHide->hide();
    for (QWidget *w : toHide->findChildren<QWidget *>())
        qv::SendProgramMessage(w, OWNMSG_WINDOWS_RELOADVIEW);
    // Entering: the panel prepares the production layout (and asks whether
    // to load the stored one) before the drawing is made from it.
    if (!leaving && productionPanel()) {
        if (m_infoDock) {
            m_infoDock->show();
            // The panel takes the height of the dock area from the unit's properties.
            QList<QDockWidget *> docks{m_infoDock};
            QList<int> sizes{height()};
            for (QDockWidget *d : findChildren<QDockWidget *>())
                if (d != m_infoDock && d->isVisible() && dockWidgetArea(d) == dockWidgetArea(m_infoDock)) {
                    docks.prepend(d);
                    sizes.prepend(height() / 6);
                }
            resizeDocks(docks, sizes, Qt::Vertical);
        }
        qv::SendProgramMessage(m_pInfoView, OWNMSG_WINDOWS_REFRESHVIEW);
    }
    qv::SendProgramMessage(toShow, OWNMSG_WINDOWS_REFRESHVIEW);
    if (leaving && unit) {
        if (outerChanged && m_doc)
            m_doc->UpdateAllViews(nullptr, 1224, nullptr);
        unit->m_bOmegaModificati = false;
        unit->m_bEsecutivoCaricato = false;
        unit->m_bModoProduzione = false;
    }
    toShow->update();
    if (leaving) {
        m_state.productionView = false;
        ShowSectionView(1000, 11);
        m_toolBar->setEnabled(true);
        // The unit as it stands out of CAD mode (its own outer size again,
        // its weight with it): the bar says so at once.
        RefreshInfoBar();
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
    if (!leaving) {
        m_leftDocksBeforeCad.clear();
        m_leftDockWidthsBeforeCad.clear();
        for (QDockWidget *d : findChildren<QDockWidget *>())
            if (d != static_cast<QDockWidget *>(m_sheetPane) && d->isVisible() && dockWidgetArea(d) == Qt::LeftDockWidgetArea) {
                m_leftDocksBeforeCad << d;
                m_leftDockWidthsBeforeCad << d->width();
            }
    }
    m_bCadMode = !m_bCadMode;
    ShowSheetMetalPane(m_bCadMode);
    // Out of CAD mode the left panes take back the widths they had before it.
    if (leaving && !m_leftDocksBeforeCad.isEmpty()) {
        QList<QDockWidget *> docks;
        QList<int> widths;
        for (int i = 0; i < m_leftDocksBeforeCad.size(); ++i)
            if (m_leftDocksBeforeCad.at(i)->isVisible()) {
                docks << m_leftDocksBeforeCad.at(i);
                widths << m_leftDockWidthsBeforeCad.at(i);
            }
        if (!docks.isEmpty())
            resizeDocks(docks, widths, Qt::Horizontal);
        m_leftDocksBeforeCad.clear();
        m_leftDockWidthsBeforeCad.clear();
    }
    UpdateCommandStates();
}

void CMainFrame::OnModificaDimensioniZaz(bool restore)
{
    if (!m_bCadMode || !m_doc)
        return;
    // The view the layout panel shows; view 1 (the right wall) without it.
    const qint32 display = productionPanel() ? m_pInfoView->DisplayValue() : 1;
    if (qv::production::ModificaDimensioniZaz(m_doc, m_outerSizeCommand, restore, this, display, runOuterSizeDialog)
        && m_pInfoView && !restore)
        m_pInfoView->OuterSizeApplied();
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
    // Out of CAD mode the production views are shown for the print: the
    // panel enters production mode (offering a stored layout, and in a
    // batch print keeping the answer) and prepares the drawing for the
    // print (plan and title block shown).
    const bool entered = !m_bCadMode && productionPanel();
    if (entered)
        qv::SendProgramMessage(m_pInfoView, OWNMSG_WINDOWS_REFRESHVIEW);
    if (productionPanel())
        qv::SendProgramMessage(m_pInfoView, OWNMSG_WINDOWS_REFRESHVIEW, 0, 1001);
    const auto leave = [&] {
        if (entered) {
            qv::SendProgramMessage(m_pInfoView, OWNMSG_WINDOWS_RELOADVIEW, 0, 1000);
            qv::SendProgramMessage(m_pInfoView, OWNMSG_WINDOWS_RELOADVIEW);
            o->m_bEsecutivoCaricato = false;
            o->m_bModoProduzione = false;
        }
    };
    if (qv::SendProgramMessage(&v, OWNMSG_WINDOWS_REFRESHVIEW) == 0) {
        leave();
        return;
    }
    v.OnRegenerateCommand();
    if (v.m_drawingFileGiven) {
        qv::SendProgramMessage(&v, OWNMSG_WINDOWS_SAVEDRAWING, 0, 1);
    } else {
        if (o->m_bStampaTavolaCad)
            qv::SendProgramMessage(&v, OWNMSG_WINDOWS_SAVEDRAWING, 0, 0);
        if (o->m_bSalvaFileCad || o->TestAutomatico)
            qv::SendProgramMessage(&v, OWNMSG_WINDOWS_SAVEDRAWING, 0, 2);
    }
    if (!m_bCadMode) {
        qv::SendProgramMessage(&v, OWNMSG_WINDOWS_RELOADVIEW, 0, 1000);
        leave();
    }
}

void CMainFrame::DrawCadDrawing(QPainter &painter, const QString &file, const QRectF &rect)
{
    const COffer *o = offer();
    const QString name = !file.isEmpty() || !o ? file
                                               : CProduzioneDwgBase::TemporaryDrawingPath(o->m_dwgPath, o->IDOfferRighe);
    CPrnGridView::DrawCadDrawing(painter, name, rect);
}
