// The main window's sheet-metal commands: the unit's XML description, the
// sheet-metal pane of production mode and the part exports.

#include "app/MainFrame.h"

#include "app/DlgOpzioniLamiere.h"
#include "app/WorkspaceLamBar.h"
#include "bills/ProductionBills.h"
#include "offer/Offer.h"
#include "platform/MessageBox.h"
#include "platform/ProgramMessages.h"
#include "production/UnitXml.h"

#include <QAction>
#include <QApplication>
#include <QTabWidget>
#include <QStatusBar>
#include <QDir>
#include <QTimer>

#include <algorithm>

// Sets up and runs the sheet-metal commands of the main window. The pane is created once, hidden,
// and ShowSheetMetalPane fills and shows it; the export command and the options dialog both work
// through its trees. The options command runs the chosen bills, then the tree exports, then the
// drilling file, and leaves the joined export lists on the pane. The XML command stands apart: it
// needs only an open unit, not the pane.
void CMainFrame::buildSheetMetalCommands()
{
    addCommand(nullptr, 3495001, Text(3495001, QStringLiteral("Genera XML")));
    connect(m_actions.value(3495001), &QAction::triggered, this, [this] { OnGenerateXml(); });
    m_sheetPane = new CWorkspaceLamBar(this);
    addDockWidget(Qt::LeftDockWidgetArea, m_sheetPane);
    m_sheetPane->hide();
    // The action may already have been added elsewhere; it is then reused and only gets its
    // handler here. Adding it again would give the command two entries under one id.
    if (!m_actions.contains(32872))
        addCommand(nullptr, 32872, Text(3495011, QStringLiteral("Esporta lamierati")));
    connect(m_actions.value(32872), &QAction::triggered, this, [this] {
        if (!m_sheetPane || !m_bCadMode)
            return;
        // The sections tree is exported only when its tab is in front and it has been loaded. With
        // that tab in front but alberoNonCaricato set, the casing tree goes out instead.
        const bool sections = m_sheetPane->tabs()->currentWidget() == m_sheetPane->sectionsTree()
                              && !m_sheetPane->alberoNonCaricato;
        m_sheetPane->ExportTree(sections ? m_sheetPane->sectionsTree() : m_sheetPane->casingTree());
    });
    if (!m_actions.contains(32874))
        addCommand(nullptr, 32874, Text(3495013, QStringLiteral("Opzioni lamierati")));
    connect(m_actions.value(32874), &QAction::triggered, this, [this] { OnSheetMetalOptions(); });
}

void CMainFrame::ShowSheetMetalPane(bool show)
{
    if (!m_sheetPane)
        return;
    // Filled before it becomes visible; hiding skips both this and the refresh below.
    if (show)
        m_sheetPane->MakeContents();
    m_sheetPane->setVisible(show);
    if (!show)
        return;
    qv::SendProgramMessage(m_sheetPane, OWNMSG_WINDOWS_REFRESHVIEW);
    // Wide enough for the names of its parts, with the room the drawing
    // can spare (the other panes keep their widths); again once the window
    // has laid out the pane it shows. A name still wider scrolls.
    const auto widen = [this] {
        // Checked on each run, because the delayed one may find the pane hidden again.
        if (!m_sheetPane || !m_sheetPane->isVisible() || !centralWidget())
            return;
        // With a drawing 900 wide that needs 600, 300 is spare. A pane of 200 whose names need 350
        // then grows to 350; names needing 700 would get 500. The pane is never made narrower.
        const int spare = std::max(0, centralWidget()->width() - centralWidget()->minimumSizeHint().width());
        const int wanted = std::min(m_sheetPane->WidthForNames(), m_sheetPane->width() + spare);
        if (m_sheetPane->width() < wanted)
            resizeDocks({m_sheetPane}, {wanted}, Qt::Horizontal);
    };
    widen();
    QTimer::singleShot(0, this, widen);
}

void CMainFrame::OnSheetMetalOptions()
{
    COffer *o = offer();
    if (!o || !m_sheetPane)
        return;
    // The exports below bring their own tree's tab to the front; the user's tab is put back
    // afterwards.
    const int keptTab = m_sheetPane->tabs()->currentIndex();
    CDlgOpzioniLamiere dialog(o, this);
    const int result = runSheetOptions ? runSheetOptions(dialog) : dialog.exec();
    if (result != QDialog::Accepted)
        return;
    // The production bills chosen, in their order: panels, profiles, base
    // frame, roof (a unit with a roof), sheet metal.
    const struct {
        // The positions in m_bills differ from the output order: sheet metal is entry 2 but comes
        // last. A chosen roof bill is dropped when the unit has no roof.
        bool chosen;
        int kind;
    } bills[] = {{dialog.m_bills[0], qv::bills::PanelBill},
                 {dialog.m_bills[1], qv::bills::ProfileBill},
                 {dialog.m_bills[3], qv::bills::BaseFrameBill},
                 {dialog.m_bills[4] && !o->m_copertura.isEmpty(), qv::bills::RoofBill},
                 {dialog.m_bills[2], qv::bills::SheetMetalBill}};
    for (const auto &b : bills)
        if (b.chosen)
            qv::bills::ExportProductionBillsCommand(*o, b.kind);
    m_sheetPane->m_baseFolder = dialog.m_jobFolder;
    m_sheetPane->scriviOrdini = dialog.m_machineFiles;
    QStringList exported, skipped;
    // The first tree exported passes true to ExportTree and a second one false. With both chosen,
    // the sections get false; with the sections alone, they get true.
    bool cleaned = false;
    if (dialog.m_dxfCasing) {
        m_sheetPane->tabs()->setCurrentWidget(m_sheetPane->casingTree());
        m_sheetPane->ExportTree(m_sheetPane->casingTree(), true);
        cleaned = true;
        exported << m_sheetPane->m_exported;
        skipped << m_sheetPane->m_skipped;
    }
    if (dialog.m_dxfSections && !m_sheetPane->alberoNonCaricato
        && m_sheetPane->tabs()->indexOf(m_sheetPane->sectionsTree()) >= 0) {
        m_sheetPane->tabs()->setCurrentWidget(m_sheetPane->sectionsTree());
        m_sheetPane->ExportTree(m_sheetPane->sectionsTree(), !cleaned);
        exported << m_sheetPane->m_exported;
        skipped << m_sheetPane->m_skipped;
    }
    // Both runs are joined, so the lists cover the casing and the sections, not just the last
    // tree.
    m_sheetPane->m_exported = exported;
    m_sheetPane->m_skipped = skipped;
    m_sheetPane->tabs()->setCurrentIndex(keptTab);
    // The profile drilling machine's file, when asked for.
    if (dialog.m_drillingFile) {
        QString error;
        QStringList warnings;
        // A failure shows only the error; warnings appear only when the file was written.
        if (!o->CreaFileProfili(dialog.m_overwrite, QString(), &m_lastDrillingFile, &error, &warnings))
            qv::MessageBox(error, qv::applicationTitle(), MB_OK | MB_ICONEXCLAMATION);
        else if (!warnings.isEmpty())
            qv::MessageBox(warnings.join(QLatin1Char('\n')), QStringLiteral("MACRO - Foraprofili"),
                           MB_OK | MB_ICONWARNING);
    }
}

bool CMainFrame::OnGenerateXml(const QString &folder)
{
    COffer *o = offer();
    if (!o)
        return false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const qv::production::UnitXmlResult r = qv::production::WriteUnitXml(*o, folder);
    // Restored before any message box, which would otherwise appear under the wait cursor.
    QApplication::restoreOverrideCursor();
    if (!r.ok) {
        qv::MessageBox(r.error, qv::applicationTitle(), MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    // Set only on success, so a failed run keeps the path of the previous file.
    m_lastXmlFile = r.path;
    // The status line says where the description went, as for a document.
    const QString where = Text(60370, QStringLiteral("Documento scritto in: %1"));
    const QString path = QDir::toNativeSeparators(r.path);
    // A translation may lack the %1 mark, and arg would then lose the path; in that case the path
    // is added after a space.
    statusBar()->showMessage(where.contains(QLatin1String("%1")) ? where.arg(path) : where + QLatin1Char(' ') + path);
    return true;
}
