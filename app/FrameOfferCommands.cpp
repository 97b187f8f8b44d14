// Commands that act on the offer as a whole: new offer and unit, opening,
// saving and deleting offers and units, switching the unit row, revisions
// and the size selection.

#include "app/CTAApp.h"
#include "offer/CasingCache.h"
#include "core/DbFailure.h"
#include "app/CTADoc.h"
#include "app/DlgStart.h"
#include "core/Language.h"
#include "core/SqlDialect.h"
#include "app/MainFrame.h"
#include "app/Workspace.h"
#include "core/Options.h"
#include "core/ui/ProgressBar.h"
#include "core/ui/WaitDialog.h"
#include "offer/Offer.h"
#include "offer/OfferArchive.h"
#include "offer/OfferPersistence.h"
#include "bills/OrderExport.h"
#include "bills/ui/ReportDemoView.h"
#include "offer/CasingPrice.h"
#include "offer/UnitItems.h"
#include "core/NumberText.h"
#include "offer/ui/DlgCommessa.h"
#include "offer/ui/DlgNumeroOfferta.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "platform/ProgramMessages.h"
#include "platform/Settings.h"
#include "offer/SectionRoles.h"
#include "sections/filters/Filtri.h"
#include "sections/framework/BaseSect.h"
#include "sections/framework/SectAccessoriesUnit.h"
#include "wizard/SelAHUDlgSheet.h"

#include <QComboBox>

#include <optional>
#include <QDate>
#include <QStatusBar>
#include <QSqlError>
#include <QSqlQuery>
#include <QStackedWidget>
#include <QToolBar>
#include <functional>
#include <memory>

namespace {

// An open shows its wait dialog once it has taken this long.
constexpr int kOpenWaitShownAfterMs = 400;

int option(const char *key)
{
    return int(GetOptionValue(QLatin1String(key)));
}

} // namespace

void CMainFrame::resetUnitView()
{
    qv::SendProgramMessage(m_pUnitView, OWNMSG_WINDOWS_RESETUNITVIEW);
}

void CMainFrame::refreshFrame()
{
    if (m_pUnitView)
        m_pUnitView->update();
    UpdateInfoBar();
}

bool CMainFrame::showWait() const
{
    return s_interactive && isVisible();
}

void CMainFrame::clearUnitSections()
{
    DeleteAllViews();
    if (COffer *o = offer())
        o->RemoveAllSezioni();
    CFrameUnitState &st = m_state;
    st.fixed.clear();
    st.unselectable.clear();
    st.fanPlenums.clear();
    st.automatic.clear();
    st.autoGiunzioni.clear();
    st.autoIspezioni.clear();
    st.autoGiunzioniSections.clear();
    st.autoIspezioniSections.clear();
    st.currentSection = -1;
    // The branches of a catalogue unit are equalised; the unit that follows
    // decides its own mode (a catalogue unit sets it again as it is arranged).
    st.equalisation = 0;
}

void CMainFrame::OnNewOffer()
{
    COffer *o = offer();
    if (!o || !m_doc)
        return;
    // Only a catalogue unit being loaded replaces the unit unasked; a
    // catalogue unit in use is asked about as any unit is, and the new unit
    // is no catalogue unit until a catalogue size is chosen for it.
    const bool catalogue = m_state.catalogueLoading;
    if (catalogue)
        m_doc->SetModifiedFlag(false);
    if (!m_doc->ConfirmSaveOffer())
        return;
    o->REVISIONE.clear();
    resetUnitView();
    // A new offer from a stored template keeps the unit the template
    // selection loaded (whenever templates are available, not only while
    // they are edited: the loaded unit would be lost otherwise).
    const bool fromTemplate = option("TEMPLATE") > 0 && m_state.newFromTemplateMarker == 77;
    clearUnitSections();
    if (!fromTemplate) {
        startFromFreshChoices();
        qv::InitNewUnit(*o, m_stored, true, environment());
        m_stored.sections.clear();
        m_stored.unbuilt.clear();
    }
    // The series of the start dialog's picture; a unit from a template has
    // the template's own.
    if (m_state.preselectedSerie > 0 && !fromTemplate) {
        o->SERIEMAC = qint16(m_state.preselectedSerie);
        o->m_serieMac = m_state.preselectedSerie;
    }
    DeleteAllViews();
    RefreshInfoBar();
    m_state.catalogueUnit = catalogue;
    m_state.catalogueLoading = catalogue;
    if (fromTemplate)
        OnRecalcWithWait(0, 0);
    RefreshInfoBar();
    refreshFrame();
    m_doc->SetModifiedFlag(false);
    if (option("OPENSELAHU") == 1 && !m_state.catalogueUnit && !fromTemplate)
        OnSelectSize();
}

void CMainFrame::OnNewUnit()
{
    COffer *o = offer();
    if (!o || !m_doc)
        return;
    const bool catalogue = m_state.catalogueLoading;
    if (catalogue)
        m_doc->SetModifiedFlag(false);
    if (!m_doc->ConfirmSaveOffer())
        return;
    const int idOffer = o->IDOffer;
    const bool newOffer = o->m_bNuovaOfferta;
    resetUnitView();
    clearUnitSections();
    startFromFreshChoices();
    qv::InitNewUnit(*o, m_stored, false, environment());
    m_stored.sections.clear();
    m_stored.unbuilt.clear();
    if (m_state.preselectedSerie > 0) {
        o->SERIEMAC = qint16(m_state.preselectedSerie);
        o->m_serieMac = m_state.preselectedSerie;
    }
    RefreshInfoBar();
    o->m_pagine.clear();
    m_state.catalogueUnit = catalogue;
    m_state.catalogueLoading = catalogue;
    o->IDOffer = idOffer;
    o->m_bNuovaOfferta = catalogue ? newOffer : false;
    refreshFrame();
    m_doc->SetModifiedFlag(false);
    if (option("OPENSELAHU") == 1 && !m_bDeletingUnit && !m_state.catalogueUnit)
        OnSelectSize();
}

bool CMainFrame::loadOffer(int idOffer, int idOfferRighe)
{
    COffer *o = offer();
    QSqlDatabase db = offerDatabase();
    if (!db.isOpen())
        return false;
    clearUnitSections();
    if (!qv::LoadOfferta(*o, m_stored, db, idOffer, idOfferRighe, environment()))
        return false;
    // The opened unit is a catalogue unit when its size has a catalogue row,
    // as when its size was chosen; nothing of the unit before decides it.
    m_state.catalogueUnit = o->LoadCatalogo();
    return true;
}

void CMainFrame::OnOpenOffer()
{
    COffer *o = offer();
    if (!o || !m_doc)
        return;
    if (!m_doc->ConfirmSaveOffer() && s_interactive)
        return;
    int idOffer = m_presetOfferId;
    int idRow = -1;
    if (idOffer == -1) {
        // The browser's chosen offer opens at its first unit.
        idOffer = chooseOffer ? chooseOffer(&idRow) : RunOfferBrowser(0, nullptr);
        if (idOffer == -1)
            return;
    }
    if (m_state.templateMode == 2)
        o->m_bTemplate = false;
    openChosenOffer(idOffer, idRow);
}

bool CMainFrame::openChosenOffer(int idOffer, int idRow)
{
    // The master rows' files are looked at once for the whole open.
    qv::SectDbStampScope stamps;
    // The properties pane and the start page show the opened unit once, when
    // the open is over (also one that fails or is refused).
    struct PanesHeld {
        CMainFrame *window;
        explicit PanesHeld(CMainFrame *w) : window(w) { window->holdPanes(true); }
        ~PanesHeld() { window->holdPanes(false); }
    } panesHeld(this);
    const int offerBefore = offer()->IDOffer;
    const int rowBefore = offer()->IDOfferRighe;
    resetUnitView();
    {
        // One box: the open failed, and what the database's failure means.
        qv::DbFailureScope failure;
        if (!loadOffer(idOffer, idRow)) {
            qv::MessageBox(failure.message(Text(3100160, QStringLiteral("Can't open selected offer"))),
                           qv::applicationTitle(), MB_OK);
            return false;
        }
    }
    applyOpenedSeriesLimits();
    // The wait dialog shows only for an open that lasts: a unit that opens
    // sooner is painted once, when it is loaded, and the dialog's pumping
    // and painting cost it nothing.
    bool go = true;
    std::unique_ptr<CWaitDialog> wait;
    if (showWait())
        wait = std::make_unique<CWaitDialog>(&go, Text(12700, QStringLiteral("Caricamento offerta")), QString(), this,
                                             kOpenWaitShownAfterMs);
    m_loadRefused = false;
    // The bar is written once, for the loaded, arranged and priced unit: the
    // refreshes on the way (the load's end, the arrangement's) wait for it.
    const bool refreshing = m_state.suspendRefresh;
    m_state.suspendRefresh = true;
    // The casing is laid out once, by the open's price.
    std::optional<qv::CasingLaidOutByPrice> casing(std::in_place, *offer());
    if (!LoadInfoSezioni(wait.get())) {
        casing.reset();
        m_state.suspendRefresh = refreshing;
        wait.reset();
        if (m_loadRefused) {
            // The open said why it stopped; the unit before it comes back.
            restoreAfterRefusedOpen(offerBefore, rowBefore);
            return false;
        }
        qv::MessageBox(Text(3100160, QStringLiteral("Can't open selected offer")), qv::applicationTitle(), MB_OK);
        return false;
    }
    m_doc->UpdateAllViews(nullptr, 30);
    CheckDimensionLimits(false);
    // Priced as the arrangement leaves it, as F3 prices it: the price's
    // figures (the module minutes, bills and weights) are the unit's last.
    priceOpenedUnit();
    casing.reset();
    m_state.suspendRefresh = refreshing;
    UpdateInfoBar();
    m_doc->SetModifiedFlag(false);
    return true;
}

void CMainFrame::restoreAfterRefusedOpen(int idOffer, int idOfferRighe)
{
    m_loadRefused = false;
    COffer *o = offer();
    resetUnitView();
    if (idOffer != -1 && idOfferRighe != -1) {
        qv::DbFailureScope quiet; // the unit before was readable; a failure now leaves a new unit
        if (loadOffer(idOffer, idOfferRighe)) {
            applyOpenedSeriesLimits();
            if (LoadInfoSezioni(nullptr) && !quiet.failed()) {
                m_loadRefused = false;
                priceOpenedUnit();
                m_doc->UpdateAllViews(nullptr, 30);
                UpdateInfoBar();
                m_doc->SetModifiedFlag(false);
                return;
            }
        }
        m_loadRefused = false;
        resetUnitView();
    }
    clearUnitSections();
    startFromFreshChoices();
    qv::InitNewUnit(*o, m_stored, true, environment());
    m_stored.sections.clear();
    m_stored.unbuilt.clear();
    DeleteAllViews();
    RefreshInfoBar();
    refreshFrame();
    m_doc->SetModifiedFlag(false);
}

void CMainFrame::applyOpenedSeriesLimits()
{
    // An opened unit's pages check the air against its series' limits, as
    // when it was made from the start dialog's picture, not against the
    // limits of whatever unit came before it. A series whose pictures give
    // different limits (the offer does not keep which was taken) and a series
    // without a picture get the installation's own.
    CCTAApp *app = AfxGetApp();
    COffer *o = offer();
    if (!app || !o)
        return;
    if (app->sectionTypes().size() == m_freshLimits.size())
        for (int i = 0; i < m_freshLimits.size(); ++i) {
            app->sectionTypes()[i].TMIN = m_freshLimits.at(i).first;
            app->sectionTypes()[i].TMAX = m_freshLimits.at(i).second;
        }
    double tMin = 0.0, tMax = 0.0;
    if (CDlgStart::SeriesLimits(o->SERIEMAC, &tMin, &tMax))
        CDlgStart::SetTemperatureLimits(tMin, tMax);
    if (auto *pane = findChild<CWorkspaceBar *>())
        pane->UpdateTitle();
}

void CMainFrame::priceOpenedUnit()
{
    COffer *o = offer();
    // A catalogue unit, and a modular unit from its casing, opened with its
    // sections calculated is priced as it was saved.
    if (!o || !SectionsCalculated(*o))
        return;
    // Quietly: the price command says why a price fails.
    const bool collecting = o->m_bCollectMessages;
    o->m_bCollectMessages = true;
    o->GetPrice(false);
    o->m_bCollectMessages = collecting;
    o->m_priceMessages.clear();
    m_keptPrice.Keep(*o, unitChangeCounts());
}

qv::UnitChangeCounts CMainFrame::unitChangeCounts() const
{
    return {qv::UnitRecalcCount(), m_doc ? m_doc->ChangeCount() : 0};
}

void CMainFrame::pricePrintedUnit()
{
    COffer *o = offer();
    if (!o || !SectionsCalculated(*o))
        return;
    // Nothing the price reads changed since the unit's last quiet price:
    // the unit holds what pricing it again would give.
    if (m_keptPrice.Holds(*o, unitChangeCounts())) {
        qv::NoteKeptPrice();
        if (!qv::PriceCheck())
            return;
        const QByteArray kept = m_keptPrice.State();
        priceOpenedUnit();
        qv::CheckKeptPrice(kept, *o);
        return;
    }
    priceOpenedUnit();
}

qintptr CMainFrame::OnOpenOfferById(int idOffer)
{
    m_presetOfferId = idOffer;
    OnOpenOffer();
    m_presetOfferId = -1;
    return 1;
}

void CMainFrame::OnSelectSize()
{
    COffer *o = offer();
    if (!o || !m_doc)
        return;
    // A catalogue unit that copies a template replaces the unit once the
    // wizard has closed, after the save question.
    bool toTemplate = false;
    const bool chosen = runSizeWizard ? runSizeWizard()
                                      : CSelAHUDlgSheet::RunForUnit(o, this, m_doc, [this](const auto &apply) {
                                            return startCatalogueUnit(apply);
                                        }, &toTemplate) == QDialog::Accepted;
    if (!chosen || o->IDMacchina == -1)
        return;
    if (o->m_bTemplate) {
        // The template's sections, read from the template database.
        OnRecalcWithWait(0, 0);
        RefreshInfoBar();
    }
    g_bUpdateViews = false;
    m_doc->UpdateAllViews(nullptr, 3);
    o->m_altitudinePrec = o->ALTITUDINE;
    o->m_baseMm = o->Base;
    o->m_altezzaMm = o->Altezza;
    // A size with a catalogue row makes a catalogue unit (as when it is opened
    // again); any other size clears the flag. The sections know it before the
    // series' accessories have them recalculated.
    m_state.catalogueUnit = o->LoadCatalogo();
    // The palette's series buttons and the view pane's caption follow the series.
    if (auto *palette = findChild<CWorkspaceBar1 *>())
        palette->ApplySeriesSections(m_doc);
    if (auto *pane = findChild<CWorkspaceBar *>())
        pane->UpdateTitle();
    // The length of the size chosen, not of the size before.
    o->m_lunghezzaMacchina = 0;
    m_unitLength = qv::CalcLunghezzaMacchina(*o);
    m_doc->UpdateAllViews(nullptr, 1060);
    CHintObj hint;
    hint.value = 2;
    m_doc->UpdateAllViews(nullptr, 4, &hint);
    // The new size's casing sizes and face velocities.
    ApplyDimensionRules();
    CheckDimensionLimits(false);
    g_bUpdateViews = true;
    if (o->PosRipresa != -1)
        o->UpdateViews(true, 0, 1);
    o->UpdateViews(false, 1, 1);
    RecalcUnit();
    // A filter the new size leaves without a wall (no layout of its cells
    // fits it) is named: it is not calculated until the unit is changed.
    QStringList unlaid;
    std::function<void(CBaseSect *, int)> collect = [&](CBaseSect *s, int number) {
        if (auto *filter = dynamic_cast<CFiltri *>(s); filter && filter->m_bNessunaSoluzione && !filter->IsCalcolata())
            unlaid << QStringLiteral("%1 \"%2\"").arg(number).arg(s->m_strDescr.trimmed());
        if (auto *composite = s && s->IsMulti() ? dynamic_cast<qv::CompositeSection *>(s) : nullptr)
            for (int i = 0; i < composite->MemberCount(); ++i)
                collect(composite->Member(i), number);
    };
    for (CBaseSect *s : o->Sezioni())
        collect(s, s ? int(s->m_nNumero) : 0);
    if (!unlaid.isEmpty())
        qv::MessageBox(Text(3491010, QStringLiteral("Nessuna disposizione dei filtri entra nella grandezza scelta per le "
                                                    "sezioni %1: non sono calcolate."))
                           .arg(unlaid.join(QStringLiteral(", "))),
                       qv::applicationTitle(), MB_OK | MB_ICONWARNING);
    // The unit is priced where its price can be computed (a catalogue unit
    // whose sections are calculated; modular units once their casing can be
    // priced).
    if (PricingAvailable(*o) && SectionsCalculated(*o))
        o->GetPrice(false);
    m_doc->UpdateAllViews(nullptr, 30);
    UpdateInfoBar();
    m_doc->SetModifiedFlag(true);
    // The wizard's "Apri template": the template selection for the size
    // just chosen gives the unit its sections.
    if (toTemplate)
        OnNewFromTemplate(1, 0);
    else if (o->GetNumSezioni() == 0 && !m_state.catalogueUnit && CSelAHUDlgSheet::SectionsFromTemplatesOnly(o->SERIEMAC))
        statusBar()->showMessage(Text(55072, QStringLiteral("Nessuna sezione: le unità di questa serie ricevono le "
                                                            "sezioni da un template (\"Apri template\")")));
}

void CMainFrame::OnDeleteOffer()
{
    COffer *o = offer();
    if (!o || !m_doc)
        return;
    if (ask(Text(25131, QStringLiteral("Eliminare l'offerta?")), MB_YESNO) != IDYES)
        return;
    QSqlDatabase db = offerDatabase();
    const int idOffer = o->IDOffer;
    // The offer's remote project, as it is before the offer goes.
    const CRemoteOfferInfo record = ownRemoteRecord();
    const QString blob = takenOverBlob(idOffer);
    if (idOffer == -1 || !db.isOpen()) {
        qv::MessageBox(Text(3100161, QStringLiteral("Error deleting unit")), qv::applicationTitle(), MB_OK | MB_ICONERROR);
        return;
    }
    // The whole offer in one transaction: a failure leaves every unit of it.
    const qv::DeleteOfferResult result = qv::DeleteOffer(db, idOffer);
    if (result == qv::DeleteOfferResult::RowsLeft) {
        // The database reported the deletes as done but kept rows: nothing went.
        QSqlQuery q(db);
        q.prepare(qv::sqlFor(q, QStringLiteral("SELECT COUNT(*) FROM OFFERTE_RIGHE WHERE IDOFFER = ?")));
        q.addBindValue(idOffer);
        const int left = q.exec() && q.next() ? q.value(0).toInt() : 0;
        QString msg = Text(25132, QStringLiteral("L'offerta non e' stata eliminata: %1 macchine restano"));
        msg = msg.contains(QLatin1String("%1")) ? msg.arg(left) : msg + QLatin1Char(' ') + QString::number(left);
        qv::MessageBox(msg, qv::applicationTitle(), MB_OK | MB_ICONERROR);
    } else if (result == qv::DeleteOfferResult::Failed) {
        qv::MessageBox(Text(3100161, QStringLiteral("Error deleting unit")), qv::applicationTitle(), MB_OK | MB_ICONERROR);
    } else {
        forgetDeletedOffer(idOffer);
        DeleteRemoteProjectOf(record, blob);
    }
    UpdateInfoBar();
}

bool CMainFrame::saveUnit()
{
    COffer *o = offer();
    QSqlDatabase db = offerDatabase();
    if (!o || !db.isOpen()) {
        qv::MessageBox(UserText(3430110, QStringLiteral("Can't open offer database")), qv::applicationTitle(), MB_OK | MB_ICONERROR);
        return false;
    }
    if (m_doc)
        m_doc->UpdateAllViews(nullptr, 3);
    qv::SaveOptions options;
    // A new offer's number: the offer-number dialog, unless something else
    // was put in its place.
    options.chooseNumber = qv::OfferNumberDialog();
    if (!options.chooseNumber)
        options.chooseNumber = [this, db](int proposed) {
            return CDlgNumeroOfferta::Ask(db, QDate::currentDate().year(), proposed, this);
        };
    // The unit drawing's bitmap follows the row in the print-bitmap folder.
    options.bitmapFolder = qv::folderSetting(QStringLiteral("BMPPrintPath"), QStringLiteral(".\\BMPPRINT\\"));
    CProgressBar bar(QString(), 40, o->GetNumSezioni() + 1, false, 0, this);
    options.progress = [&bar](const QString &text) {
        if (!text.isEmpty())
            bar.SetText(text);
        bar.StepIt();
    };
    return qv::SaveNewOffer(*o, m_stored, db, environment(), options);
}

void CMainFrame::OnSaveOffer()
{
    COffer *o = offer();
    if (!o || !m_doc)
        return;
    if (o->IDOfferRighe != -1) {
        QSqlDatabase db = offerDatabase();
        QSqlQuery q(db);
        q.prepare(qv::sqlFor(q, QStringLiteral("SELECT * FROM OFFERTE_ESECUTIVO WHERE IDOFFERRIGHE = ?")));
        q.addBindValue(o->IDOfferRighe);
        // Without the answer the save cannot know whether it replaces
        // production data: it does not go ahead.
        if (!q.exec()) {
            qv::DbFailureScope failure;
            qv::ReportDbFailure(QStringLiteral("OFFERTE_ESECUTIVO"), q.lastError());
            qv::MessageBox(failure.message(Text(97120, QStringLiteral("Errore nel salvataggio dell'offerta"))
                                           + QLatin1Char('\n') + qv::NothingSavedText()),
                           qv::applicationTitle(), MB_OK | MB_ICONERROR);
            return;
        }
        if (q.next()
            && ask(Text(147900, QStringLiteral("La macchina ha dati esecutivi. Salvare comunque?")), MB_YESNO) != IDYES)
            return;
    }
    const bool saved = m_doc->SaveOffer();
    if (saved)
        m_doc->SetModifiedFlag(false);
    UpdateInfoBar();
    if (saved)
        CheckRemoteOperation(false);
}

void CMainFrame::OnDeleteUnit()
{
    COffer *o = offer();
    if (!o || !m_doc)
        return;
    if (ask(Text(25130, QStringLiteral("Eliminare la macchina")) + QLatin1Char('\n') + m_rowCombo->currentText()
                + QStringLiteral(" ?"),
            MB_YESNO)
        != IDYES)
        return;
    m_bDeletingUnit = true;
    QSqlDatabase db = offerDatabase();
    const CRemoteOfferInfo record = ownRemoteRecord();
    const QString blob = takenOverBlob(o->IDOffer);
    if (!db.isOpen() || !qv::DeleteUnit(*o, m_stored, db)) {
        qv::MessageBox(Text(3100161, QStringLiteral("Error deleting unit")), qv::applicationTitle(), MB_OK | MB_ICONERROR);
        m_bDeletingUnit = false;
        return;
    }
    // The deleted unit has nothing left to save.
    m_doc->SetModifiedFlag(false);
    if (!o->m_righeOfferta.isEmpty()) {
        CheckRemoteOperation(false);
        OnNewUnit();
    } else {
        DeleteRemoteProjectOf(record, blob);
        OnNewOffer();
    }
    m_bDeletingUnit = false;
}

void CMainFrame::OnSelchangeRigaOfferta()
{
    COffer *o = offer();
    if (!o || !m_doc)
        return;
    if (!m_doc->ConfirmSaveOffer()) {
        m_rowCombo->setCurrentIndex(m_rowCombo->findData(o->IDOfferRighe));
        return;
    }
    const int row = m_rowCombo->currentData().toInt();
    if (row == o->IDOfferRighe)
        return;
    const QString question = Text(25120, QStringLiteral("Caricare la macchina")) + QLatin1Char('\n')
                             + m_rowCombo->currentText() + QStringLiteral(" ?");
    if (ask(question, MB_YESNO) != IDYES) {
        m_rowCombo->setCurrentIndex(m_rowCombo->findData(o->IDOfferRighe));
        return;
    }
    m_toolBar->setFocus();
    if (loadOffer(o->IDOffer, row) && LoadInfoSezioni(nullptr)) {
        priceOpenedUnit();
        m_doc->UpdateAllViews(nullptr, 30);
        UpdateInfoBar();
        m_doc->SetModifiedFlag(false);
    } else {
        UpdateInfoBar();
    }
}

void CMainFrame::OnNewUnitRevision()
{
    COffer *o = offer();
    if (!o || !m_doc)
        return;
    QString text = o->REVISIONE;
    if (!chooseRevision || !chooseRevision(text) || !RevisionTextAccepted(text, o->PROGR, o->ANNO))
        return;
    // What the revision changes, so that a failed save leaves the unit tied to its offer.
    const int idOffer = o->IDOffer;
    const int idOfferRighe = o->IDOfferRighe;
    const bool newOffer = o->m_bNuovaOfferta;
    const bool newUnit = o->m_bNuovaUnita;
    const bool numberChosen = o->m_bNumeroScelto;
    const QString revision = o->REVISIONE;
    const bool mark1 = m_state.revisionMark1;
    const bool mark2 = m_state.revisionMark2;
    m_state.unitRevision = true;
    m_state.revisionMark1 = m_state.revisionMark2 = true;
    o->REVISIONE = text;
    // Saved as a new offer with the same number; the unit keeps its row key
    // for the save, which copies the row's production data and drawing
    // bitmap to the new row (the old row stays as it is).
    o->m_bNuovaOfferta = true;
    o->m_bNuovaUnita = true;
    o->m_bNumeroScelto = true;
    o->IDOffer = -1;
    if (!saveUnit()) {
        o->IDOffer = idOffer;
        o->IDOfferRighe = idOfferRighe;
        o->m_bNuovaOfferta = newOffer;
        o->m_bNuovaUnita = newUnit;
        o->m_bNumeroScelto = numberChosen;
        o->REVISIONE = revision;
        m_state.unitRevision = false;
        m_state.revisionMark1 = mark1;
        m_state.revisionMark2 = mark2;
        UpdateInfoBar();
        return;
    }
    if (loadOffer(o->IDOffer, -1) && LoadInfoSezioni(nullptr)) {
        m_state.unitRevision = false;
        m_doc->SetModifiedFlag(false);
    } else {
        qv::MessageBox(Text(3100160, QStringLiteral("Can't open selected offer")), qv::applicationTitle(), MB_OK);
    }
    UpdateInfoBar();
}

void CMainFrame::OnOrderTransfer()
{
    COffer *o = offer();
    if (!o || !m_doc)
        return;
    // Rows other than the open one are loaded into the unit: its changes are
    // saved first or the command does not start.
    const int openRow = o->IDOfferRighe;
    bool otherRows = false;
    for (const auto &row : std::as_const(o->m_righeOfferta))
        otherRows = otherRows || row.IDOFFERRIGHE != openRow;
    if (otherRows && m_doc->IsModified() && !m_doc->ConfirmSaveOffer())
        return;

    // 1. The next number of the production database.
    qv::bills::COrderExport exporter(*o);
    const QString link = qv::bills::COrderExport::DataLinkPath(
        qv::folderSetting(QStringLiteral("SharedMDBPathMac"), QStringLiteral(".\\archivi\\")));
    const int proposed = exporter.Open(link) ? exporter.GetNextCommessa(QDate::currentDate().year()) : -1;
    if (proposed == -1) {
        qv::MessageBox(UserText(3430111, QStringLiteral("Impossibile comunicare con il server. Verificare connessione al server Sql e "
                                                  "connessione ODBC 'VORODUVARIR'")),
                       qv::applicationTitle(), MB_OK);
        return;
    }
    // 2. The order dialog marks the units.
    QList<qv::UnitListEntry> units;
    for (const RigheOffertaS &r : std::as_const(o->m_righeOfferta))
        units.append(qv::UnitListEntry{r.IDOFFERRIGHE, r.riferimento(), r.POSMACCHINA, r.siglaText(), false});
    CDlgCommessa dlg(units, o->PROGR, o->ANNO, this);
    dlg.m_commessa = proposed;
    if (dlg.exec() != QDialog::Accepted)
        return;
    for (qsizetype i = 0; i < units.size() && i < o->m_righeOfferta.size(); ++i)
        o->m_righeOfferta[i].flag = units[i].selected;
    const int year = dlg.m_anno;
    const int number = dlg.m_commessa;
    const bool trace = qv::GetProfileInt(QStringLiteral("Options"), QStringLiteral("KEY002"), 0) != 0;
    const auto step = [trace](const char *text) {
        if (trace)
            qv::MessageBox(QString::fromLatin1(text), qv::applicationTitle(), MB_OK);
    };

    // 3. An order of that number.
    const int existing = exporter.CheckCommessa(number, year);
    if (existing == 0)
        return;

    // 4.-5. Every marked unit priced into an order record.
    bool go = true;
    std::unique_ptr<CWaitDialog> wait;
    if (showWait())
        wait = std::make_unique<CWaitDialog>(&go, Text(12697, QStringLiteral("Trasferimento commessa")), QString(), this);
    o->m_distinta.clear();
    exporter.ordini.clear();
    exporter.righeTerzisti = false;
    const int idOffer = o->IDOffer;
    bool stopped = false;
    for (int i = 0; i < o->m_righeOfferta.size() && !stopped; ++i) {
        const RigheOffertaS unitRow = o->m_righeOfferta.at(i);
        if (!unitRow.flag)
            continue;
        if (unitRow.IDOFFERRIGHE != o->IDOfferRighe) {
            if (!loadOffer(idOffer, unitRow.IDOFFERRIGHE) || !LoadInfoSezioni(wait.get())) {
                stopped = true;
                break;
            }
            // The marks of the dialog stay with the list the load brought.
            for (qsizetype k = 0; k < units.size() && k < o->m_righeOfferta.size(); ++k)
                o->m_righeOfferta[k].flag = units[k].selected;
        }
        if ((wait && !wait->Pump()) || !go) {
            stopped = true;
            break;
        }
        CheckDimensionLimits(false);
        const Currency price = o->GetPrice(false);
        step("prezzo");
        if (price < Currency()) {
            qv::MessageBox(QString::asprintf("Errore nel calcolo del prezzo macchina n. %d", i + 1), qv::applicationTitle(),
                           MB_OK | MB_ICONERROR);
            stopped = true;
            break;
        }
        COffer::ord record;
        // The order's material list is the bill shown: what the unit is made
        // of, as its price added it up.
        record.distinta = qv::bills::OrderElements(*o);
        const QString unitText = QString::asprintf(" UNIT %d", o->IDOfferRighe);
        // A line of one piece of the unit's own (its name, code and kind).
        const auto unitLine = [&](const QString &name, const QString &code, const QString &kind, Currency amount) {
            infoCompStrut l;
            l.descrizione = name + unitText;
            l.um = QStringLiteral("N");
            l.codice = code;
            l.testo6 = kind;
            l.quantita = 1;
            l.importo = amount;
            record.componenti.append(l);
        };
        if (o->TRASPORTOC > Currency())
            unitLine(Text(102726, QStringLiteral("Trasporto")), QStringLiteral("TRASPORTO"), QStringLiteral("TRP"),
                     o->TRASPORTOC);
        // An internally costed unit carries its management cost, as its
        // price scaled it.
        if (qv::InternalCosting(*o))
            unitLine(Text(367029, QStringLiteral("Manodopera di commessa")), QStringLiteral("COSTOGESTIONE"),
                     QStringLiteral("CSTGE"), qv::CasingTotalsOf(*o).orderLabour);
        const double multiplier = o->GetMoltiplicatore(0);
        for (int k = 0; k < o->m_extraPrezzi.size(); ++k) {
            const ExtraPrezzo &x = o->m_extraPrezzi.at(k);
            infoCompStrut l;
            l.descrizione = x.descrizione + unitText + QString::asprintf(" - %d", k + 1);
            l.um = QStringLiteral("NR");
            l.quantita = x.quantita;
            l.importo = multiplier > 0 ? ScaleCurrency(x.prezzo, 1.0 / multiplier) : x.prezzo;
            l.valore8 = 1;
            record.componenti.append(l);
        }
        record.numero1 = o->IDOfferRighe;
        record.qta = o->NMACCHINE;
        record.riferimento = o->RIFERIMENTO;
        record.numero2 = o->Serie;
        record.data = o->DataOfferta;
        record.testo2 = o->REVISIONE;
        record.valore = price;
        record.modello = o->sigla;
        // Each row goes to the order with the unit's warehouse code for it.
        for (elemdistbase &e : record.distinta)
            e.flag = o->GetWarehouseCode(e);
        for (infoCompStrut &l : record.componenti)
            l.flagRiga = o->GetWarehouseCodeB(l);
        exporter.ordini.append(record);
        if ((wait && !wait->Pump()) || !go) {
            stopped = true;
            break;
        }
    }
    const auto closeWait = [&wait] {
        if (wait)
            wait->Close();
        wait.reset();
    };
    if (stopped || exporter.ordini.isEmpty()) {
        closeWait();
        UpdateInfoBar();
        return;
    }

    // 6.-10. One transaction from the deletion to the last bill row.
    exporter.articoliNuovi = exporter.articoliSenzaCodice = exporter.articoliSenzaCategoria = 0;
    // A transfer that fails says in one box what failed, that the production
    // database was left as it was and what the failure means; the server's
    // own words go to the log.
    const qv::DbFailureScope failures;
    const auto failed = [&closeWait, &failures](int id, const char *what) {
        closeWait();
        QString text = UserText(3487003, QStringLiteral("Errore nell'inserimento: %1.")).arg(UserText(id, QString::fromUtf8(what)))
                       + QLatin1Char('\n')
                       + UserText(3487008, QStringLiteral("Nessuna modifica è stata apportata alla commessa."));
        if (failures.failed())
            text += QLatin1Char('\n') + qv::DbFailureMeaning(failures.kind());
        qv::MessageBox(text, qv::applicationTitle(), MB_OK | MB_ICONERROR);
    };
    if (!exporter.StartTransaction()) {
        failed(3487004, "la transazione non si è potuta avviare");
        return;
    }
    if (existing > 0 && !exporter.DeleteCommessa(existing)) {
        exporter.Abort();
        failed(3487005, "la commessa esistente non si è potuta eliminare");
        return;
    }
    step("elim");
    const int id = exporter.InsertTestataCommessa(year, number);
    step("testa");
    if (id < 0) {
        exporter.Abort();
        failed(3487006, "la testata della commessa non si è potuta scrivere");
        return;
    }
    const bool rows = exporter.InsertRigheCommessa(id);
    step("riga");
    if (!rows || !exporter.Commit()) {
        exporter.Abort();
        failed(3487007, "le righe della commessa non si sono potute scrivere");
        return;
    }
    // 11. The server's update functions, after the commit.
    QString failure;
    const bool updated = exporter.RunProcedureCommessa(id, &failure);
    step("udl");
    closeWait();
    QString done = QStringLiteral("Inserimento completato");
    if (exporter.articoliNuovi || exporter.articoliSenzaCodice || exporter.articoliSenzaCategoria)
        done = QString::asprintf("Inserimento completato\n\nArticoli nuovi inseriti: %d.\nArticoli senza codice: %d.\n"
                                 "Articoli senza categoria: %d.",
                                 exporter.articoliNuovi, exporter.articoliSenzaCodice, exporter.articoliSenzaCategoria);
    // The order stays written; the message says what the server refused.
    if (!updated)
        done += QStringLiteral("\n\n")
            + UserText(3487001, QStringLiteral("L'aggiornamento della commessa sul server non è riuscito:")) + QLatin1Char('\n')
            + failure;
    qv::MessageBox(done, qv::applicationTitle(), MB_OK | (updated ? MB_ICONINFORMATION : MB_ICONWARNING));
    // The unit shown is the last one transferred: a bill view shows its bill.
    for (bool priceBreakdown : {false, true})
        if (CReportDemoView *view = billView(priceBreakdown))
            qv::SendProgramMessage(view, OWNMSG_WINDOWS_REFRESHVIEW);
    UpdateInfoBar();
}

