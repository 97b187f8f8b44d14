// Templates and catalogue units on the frame's side: the reload of a unit's
// sections from the template database under a wait dialog, a new unit for a
// catalogue unit chosen in the wizard, a new offer from a stored template and
// the template commands.

#include "app/CTAApp.h"
#include "app/CTADoc.h"
#include "app/DlgSaveTemplate.h"
#include "app/MainFrame.h"
#include "app/Workspace.h"
#include "core/Options.h"
#include "core/ui/ProgressBar.h"
#include "core/ui/WaitDialog.h"
#include "offer/Offer.h"
#include "offer/OfferPersistence.h"
#include "offer/SectionRoles.h"
#include "offer/TemplateSave.h"
#include "offer/ui/DlgSelectTemplate.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "platform/ProgramMessages.h"
#include "sections/framework/BaseSect.h"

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
    clearUnitSections();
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

qintptr CMainFrame::OnNewFromTemplate(quintptr wParam, qintptr)
{
    COffer *o = offer();
    if (!o || !m_doc)
        return 0;
    // wParam 1: the wizard's "Apri template" for the size it has just given
    // the unit, which has no sections yet. The dialog opens on that series,
    // flow and size and keeps the wizard's casing choices; nothing is asked
    // first, since a unit without sections has no work to lose.
    const bool fromWizard = wParam == 1 && o->GetNumSezioni() == 0;
    // The dialog works on the unit itself: the open unit is offered for
    // saving first, and the new offer then asks nothing more.
    if (!fromWizard && !m_doc->ConfirmSaveOffer())
        return 0;
    const bool modified = m_doc->IsModified();
    // The dialog lists the series, profiles and panels from the choices of a
    // fresh program; cancelled, the open unit gets its own back.
    CSelAHUDlgSheet::UnitChoices own;
    own.take(*o);
    if (!fromWizard)
        startFromFreshChoices();
    const bool chosen = runTemplateDialog ? runTemplateDialog() : [this, o, fromWizard] {
        CDlgSelectTemplate dlg(o, templateDatabase(), this, AfxGetApp() && AfxGetApp()->CertificationMode());
        if (fromWizard)
            dlg.OpenOnUnitSize();
        return dlg.exec() == QDialog::Accepted;
    }();
    if (!chosen) {
        own.restore(*o);
        o->LoadCasingValues();
        m_doc->SetModifiedFlag(modified);
        if (fromWizard)
            statusBar()->showMessage(Text(55072, QStringLiteral("Nessuna sezione: le unità di questa serie ricevono le "
                                                                "sezioni da un template (\"Apri template\")")));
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
    // A unit from a template of a catalogue size is a catalogue unit, as
    // when it is opened from the archive: its catalogue weight, length and
    // price count.
    m_state.catalogueUnit = o->LoadCatalogo();
    // The palette and the view pane follow the template's series.
    showSeriesTools();
    UpdateInfoBar();
    // The unit made from the template (its flow, size and casing choices)
    // exists only here until it is saved: closing or replacing it asks the
    // save question, as for a unit made in the wizard.
    if (o->GetNumSezioni() > 0)
        m_doc->SetModifiedFlag(true);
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
    clearUnitSections();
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
    clearUnitSections();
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
    QSqlDatabase db = templateDatabase();
    if (!db.isOpen()) {
        qv::MessageBox(Text(97120, QStringLiteral("Errore nel salvataggio dell'offerta")), qv::applicationTitle(),
                       MB_OK | MB_ICONERROR);
        return;
    }
    // A unit that is not a template itself (an offer's unit, a catalogue
    // unit from the wizard) is stored as a copy: it keeps its own offer, row,
    // section keys and unsaved state once the template is written.
    const bool templateUnit = o->m_bTemplate;
    qv::StoredUnit own;
    qv::CopyToStored(*o, own);
    const bool ownModified = m_doc->IsModified();
    QList<CBaseSect *> sections;
    std::function<void(CBaseSect *)> collect = [&](CBaseSect *s) {
        if (!s)
            return;
        sections.append(s);
        if (const auto *composite = dynamic_cast<const qv::CompositeSection *>(s))
            for (int i = 0; i < composite->MemberCount(); ++i)
                collect(composite->Member(i));
    };
    for (CBaseSect *s : o->Sezioni())
        collect(s);
    QList<qint32> keys;
    for (CBaseSect *s : sections)
        keys.append(s->m_nIdSezOfferta);

    {
        CDlgSaveTemplate sheet(o, this);
        if (sheet.exec() != QDialog::Accepted)
            return;
    }

    qv::StoredUnit copy = m_stored;
    if (!templateUnit) {
        o->m_bTemplate = true;
        o->m_bNuovaOfferta = true;
        o->m_bNuovaUnita = true;
        o->IDOffer = -1;
        o->IDOfferRighe = -1;
        o->POSMACCHINA = 0;
        o->m_righeOfferta.clear();
        copy.sections.clear();
        for (CBaseSect *s : sections)
            s->m_nIdSezOfferta = -1;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_doc->UpdateAllViews(nullptr, 3);
    CProgressBar bar(QString(), 40, m_nSectionViews + 1, false, 0, this);
    const QString pictures =
        qv::folderSetting(QStringLiteral("TemplatePath"), QStringLiteral(".\\Archivi\\")) + QStringLiteral("Template/");
    const bool saved = qv::SaveUnitAsTemplate(*o, templateUnit ? m_stored : copy, db, environment(),
                                              [&bar](const QString &) { bar.StepIt(); }, pictures);
    QApplication::restoreOverrideCursor();
    // The template's picture is named by the stored row: drawn while the unit
    // still carries it, before a unit that is no template takes back its own
    // (which would name the picture after no row).
    if (saved)
        qv::SendProgramMessage(m_pUnitView, OWNMSG_WINDOWS_UNITVIEWINFO);
    if (!templateUnit) {
        qv::CopyFromStored(own, *o);
        o->m_bTemplate = false;
        for (int i = 0; i < sections.size(); ++i)
            sections[i]->m_nIdSezOfferta = keys[i];
        m_doc->SetModifiedFlag(ownModified);
        if (saved)
            statusBar()->showMessage(Text(55067, QStringLiteral("Template salvato: %1"))
                                         .replace(QStringLiteral("%1"), QStringLiteral("TMP%1").arg(copy.header.PROGR)));
    } else if (saved) {
        m_doc->SetModifiedFlag(false);
    }
    UpdateInfoBar();
    UpdateCommandStates();
}
