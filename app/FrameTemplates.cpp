// Templates and catalogue units on the frame's side: the reload of a unit's
// sections from the template database under a wait dialog, a new unit for a
// catalogue unit chosen in the wizard, a new offer from a stored template and
// the template commands.

#include "app/CTAApp.h"
#include "app/CTADoc.h"
#include "app/MainFrame.h"
#include "app/Workspace.h"
#include "core/Options.h"
#include "core/ui/ProgressBar.h"
#include "core/ui/WaitDialog.h"
#include "offer/Offer.h"
#include "offer/OfferPersistence.h"
#include "offer/TemplateSave.h"
#include "offer/ui/DlgSelectTemplate.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "platform/ProgramMessages.h"

#include <QApplication>
#include <QStatusBar>
#include <memory>

namespace {

int option(const char *key)
{
    return int(GetOptionValue(QLatin1String(key)));
}

} // namespace

QSqlDatabase CMainFrame::templateDatabase() const
{
    const QString name = AfxGetApp() ? AfxGetApp()->templateConnection() : QString();
    return name.isEmpty() ? QSqlDatabase() : QSqlDatabase::database(name);
}

qintptr CMainFrame::OnRecalcWithWait(quintptr wParam, qintptr)
{
    COffer *o = offer();
    if (!o || !m_doc)
        return 1;
    bool go = true;
    std::unique_ptr<CWaitDialog> wait;
    if (showWait()) {
        wait = std::make_unique<CWaitDialog>(&go, Text(12700, QStringLiteral("Caricamento offerta")), QString(), this);
        wait->Pump();
    }
    LoadInfoSezioni(wait.get());
    // Template mode ends: the unit stands on its own row again and remembers
    // the template row it copied.
    o->m_bTemplate = false;
    o->m_tipoTemplate = 0;
    m_state.templateMode = 0;
    m_state.previousRow = o->IDOfferRighe;
    o->m_idTemplate = o->IDOfferRighe;
    o->IDOfferRighe = o->m_idRigaPropria;
    m_state.selectedRow = o->IDOfferRighe;
    if (wParam == 1) {
        refreshFrame();
        o->IDOfferRighe = -1;
    }
    return 1;
}

bool CMainFrame::startCatalogueUnit(const std::function<void(COffer &)> &apply)
{
    COffer *o = offer();
    if (!o || !m_doc)
        return false;
    // The new-unit command as the catalogue step runs it: the save question
    // for the unit as it was, then a new unit in the same offer. A changed
    // catalogue unit is asked about too: its changes are not dropped unasked.
    if (!m_doc->ConfirmSaveOffer())
        return false;
    const int idOffer = o->IDOffer;
    const bool newOffer = o->m_bNuovaOfferta;
    resetUnitView();
    DeleteAllViews();
    o->RemoveAllSezioni();
    qv::InitNewUnit(*o, m_stored, false, environment());
    m_stored.sections.clear();
    m_stored.unbuilt.clear();
    o->m_pagine.clear();
    // The wizard's choices, with the template row to copy; the new unit's own row.
    apply(*o);
    o->m_idRigaPropria = -1;
    o->IDOffer = idOffer;
    // While the catalogue unit loads, the offer keeps its new-offer state.
    o->m_bNuovaOfferta = newOffer;
    o->m_bNuovaUnita = true;
    m_state.catalogueUnit = true;
    refreshFrame();
    return true;
}

void CMainFrame::startFromFreshChoices()
{
    COffer *o = offer();
    if (!o || !m_freshChoices.taken())
        return;
    const int flowUnit = o->UMPORTATA;
    const QString flowUnitText = o->m_umPortataText;
    m_freshChoices.restore(*o);
    o->UMPORTATA = flowUnit;
    o->m_umPortataText = flowUnitText;
    o->LoadCasingValues();
    // The air temperature limits too, unless the start dialog's picture has
    // just given the new unit its own.
    CCTAApp *app = AfxGetApp();
    if (app && !m_state.startLimits && app->sectionTypes().size() == m_freshLimits.size())
        for (int i = 0; i < m_freshLimits.size(); ++i) {
            app->sectionTypes()[i].TMIN = m_freshLimits.at(i).first;
            app->sectionTypes()[i].TMAX = m_freshLimits.at(i).second;
        }
}

void CMainFrame::showSeriesTools()
{
    if (auto *palette = findChild<CWorkspaceBar1 *>())
        palette->ApplySeriesSections(m_doc);
    if (auto *pane = findChild<CWorkspaceBar *>())
        pane->UpdateTitle();
}

qintptr CMainFrame::OnNewFromTemplate(quintptr, qintptr)
{
    COffer *o = offer();
    if (!o || !m_doc)
        return 0;
    // The dialog works on the unit itself: the open unit is offered for
    // saving first, and the new offer then asks nothing more.
    if (!m_doc->ConfirmSaveOffer())
        return 0;
    // The dialog lists the series, profiles and panels from the choices of a
    // fresh program; cancelled, the open unit gets its own back.
    CSelAHUDlgSheet::UnitChoices own;
    own.take(*o);
    startFromFreshChoices();
    const bool chosen = runTemplateDialog ? runTemplateDialog() : [this, o] {
        CDlgSelectTemplate dlg(o, templateDatabase(), this, AfxGetApp() && AfxGetApp()->CertificationMode());
        return dlg.exec() == QDialog::Accepted;
    }();
    if (!chosen) {
        own.restore(*o);
        o->LoadCasingValues();
        return 0;
    }
    m_doc->SetModifiedFlag(false);
    o->m_bTemplate = true;
    m_state.templateMode = option("TEMPLATE");
    m_state.newFromTemplateMarker = 77;
    OnNewOffer();
    m_state.newFromTemplateMarker = 0;
    o->m_bTemplate = false;
    m_state.templateMode = 0;
    // The palette and the view pane follow the template's series.
    showSeriesTools();
    return 0;
}

void CMainFrame::OnOpenTemplateCommand()
{
    // With stored templates at hand the command starts a unit from one of
    // them; while templates are edited (option TEMPLATE 2), or without a
    // template database, it opens the archive as before.
    if (option("TEMPLATE") == 2 || !templateDatabase().isOpen()) {
        OnOpenTemplate();
        return;
    }
    qv::SendProgramMessage(this, OWNMSG_WINDOWS_NEWFROMTEMPLATE);
}

void CMainFrame::OnNewTemplate()
{
    COffer *o = offer();
    if (!o || !m_doc)
        return;
    // The new template replaces the open unit: its changes are offered for saving first.
    if (!m_doc->ConfirmSaveOffer())
        return;
    resetUnitView();
    DeleteAllViews();
    o->RemoveAllSezioni();
    startFromFreshChoices();
    qv::InitNewUnit(*o, m_stored, true, environment());
    m_stored.sections.clear();
    m_stored.unbuilt.clear();
    o->m_bTemplate = true;
    m_state.templateMode = option("TEMPLATE");
    refreshFrame();
    m_doc->SetModifiedFlag(false);
}

void CMainFrame::OnNewTemplateUnit()
{
    COffer *o = offer();
    if (!o || !m_doc)
        return;
    if (!m_doc->ConfirmSaveOffer())
        return;
    const int idOffer = o->IDOffer;
    resetUnitView();
    DeleteAllViews();
    o->RemoveAllSezioni();
    qv::InitNewUnit(*o, m_stored, false, environment());
    m_stored.sections.clear();
    m_stored.unbuilt.clear();
    refreshFrame();
    o->IDOffer = idOffer;
    o->m_bNuovaOfferta = false;
    o->m_bTemplate = true;
    m_state.templateMode = option("TEMPLATE");
    m_doc->SetModifiedFlag(false);
}

void CMainFrame::OnSaveTemplate()
{
    COffer *o = offer();
    if (!o || !m_doc)
        return;
    // The offer information sheet that asks how the template is stored
    // joins with the offer documents; the unit's new-offer and new-unit
    // flags, set by the template command that started it, say it meanwhile.
    QSqlDatabase db = templateDatabase();
    if (!db.isOpen()) {
        qv::MessageBox(Text(97120, QStringLiteral("Errore nel salvataggio dell'offerta")), qv::applicationTitle(),
                       MB_OK | MB_ICONERROR);
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_doc->UpdateAllViews(nullptr, 3);
    CProgressBar bar(QString(), 40, m_nSectionViews + 1, false, 0, this);
    const QString pictures =
        qv::folderSetting(QStringLiteral("TemplatePath"), QStringLiteral(".\\Archivi\\")) + QStringLiteral("Template/");
    const bool saved = qv::SaveUnitAsTemplate(*o, m_stored, db, environment(),
                                              [&bar](const QString &) { bar.StepIt(); }, pictures);
    QApplication::restoreOverrideCursor();
    if (saved)
        m_doc->SetModifiedFlag(false);
    UpdateInfoBar();
    qv::SendProgramMessage(m_pUnitView, OWNMSG_WINDOWS_UNITVIEWINFO);
}
