// Section views and the composition of the unit: loading the sections of a
// unit row, one page per section in the order of the unit's sections, and the
// messages that insert, move, delete and show them.

#include "app/CTADoc.h"
#include "core/DbFailure.h"
#include "app/MainFrame.h"
#include "app/PageStandIn.h"
#include "app/SectionPages.h"
#include "app/TabView.h"
#include "app/TemplateFlows.h"
#include "app/Workspace.h"
#include "core/AppHelpers.h"
#include "core/Picture.h"
#include "core/ui/WaitDialog.h"
#include "offer/AirPath.h"
#include "offer/Offer.h"
#include "offer/OfferPersistence.h"
#include "offer/SectionRoles.h"
#include "platform/MessageBox.h"
#include "platform/ProgramMessages.h"
#include "sections/coils/BatteriaElettricaSect.h"
#include "sections/coils/BatteriaSect.h"
#include "sections/coils/ui/BatteriaBaseView.h"
#include "sections/coils/ui/BatteriaEvapView.h"
#include "sections/framework/BaseSect.h"
#include "sections/framework/ui/AdvancedOptionView.h"
#include "sections/framework/ui/BaseGrid.h"
#include "sections/framework/SectAccessoriesGrid.h"
#include "sections/framework/SectUnit.h"
#include "sections/humidifiers/UmidifVapore.h"
#include "sections/humidifiers/ui/UmidificatoriView.h"
#include "sections/other/GasHeater.h"
#include "sections/recovery/RecupRotativoSect.h"
#include "core/Options.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <algorithm>
#include <functional>
#include <QHash>
#include <QLabel>
#include <QPointer>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QVBoxLayout>

bool g_bRecalcEnabled = true;

namespace {

QHash<int, CMainFrame::SectionViewFactory> &viewFactories()
{
    static QHash<int, CMainFrame::SectionViewFactory> map;
    return map;
}

// Type codes that have a page; 27, 28, 30 and unknown codes have none.
bool hasPage(int type)
{
    return (type >= 1 && type <= 26) || type == 29 || type == 31 || (type >= 32 && type <= 43);
}

// The page of a section kind whose own page has not joined the program: it
// shows the section's kind and carries the section for the frame.
class CSectionPage : public QWidget {
public:
    CSectionPage(CBaseSect *section, QWidget *parent)
        : QWidget(parent)
    {
        auto *layout = new QVBoxLayout(this);
        auto *title = new QLabel(CBaseSect::GetTypeName(section, 0), this);
        title->setObjectName(QStringLiteral("sectionTitle"));
        layout->addWidget(title);
        layout->addStretch(1);
    }
};

constexpr char kSectionProperty[] = "qvSection";

int tipo(CBaseSect *s)
{
    return s ? int(s->m_nTipo) : -1;
}

void logLine(const QString &text)
{
    WriteLogLine(text);
}

// The section itself when it is a fan (type 21), else the first fan member
// of a composite section; none otherwise.
CBaseSect *fanOf(CBaseSect *s)
{
    if (!s)
        return nullptr;
    if (s->m_nTipo == 21)
        return s;
    if (auto *composite = dynamic_cast<qv::CompositeSection *>(s)) {
        for (int i = 0; i < composite->MemberCount(); ++i)
            if (CBaseSect *member = composite->Member(i); member && member->m_nTipo == 21)
                return member;
    }
    return nullptr;
}

bool isOrHoldsFan(CBaseSect *s) { return fanOf(s) != nullptr; }

// The controls of a section's view (and of each page of a tab view) show
// the section's data.
void showSectionData(QWidget *view)
{
    if (auto *tabs = qobject_cast<CTabFormView *>(view)) {
        for (int i = 0; i < tabs->count(); ++i)
            if (auto *page = dynamic_cast<CDocView *>(tabs->GetTabView(i)))
                page->UpdateData(false);
    } else if (auto *page = dynamic_cast<CDocView *>(view)) {
        page->UpdateData(false);
    }
}

// The section's page, or its stand-in, shows what the section holds.
void showSectionData(CMainFrame *frame, CBaseSect *s)
{
    if (!s)
        return;
    if (s->m_pPagina)
        showSectionData(static_cast<QWidget *>(s->m_pPagina));
    else if (CPageStandIn *standIn = frame->m_pageStandIns.value(s))
        standIn->UpdateData(false);
}

} // namespace

void CMainFrame::RegisterSectionView(int type, SectionViewFactory factory)
{
    viewFactories().insert(type, std::move(factory));
}

void CMainFrame::UnregisterSectionView(int type)
{
    viewFactories().remove(type);
}

CBaseSect *CMainFrame::SectionOf(QWidget *view)
{
    return view ? static_cast<CBaseSect *>(view->property(kSectionProperty).value<void *>()) : nullptr;
}

// ---- loading ------------------------------------------------------------------

bool CMainFrame::LoadInfoSezioni(CWaitDialog *progress)
{
    COffer *o = offer();
    if (!o || !m_doc)
        return false;
    // The bar names the unit being loaded (also while an open that keeps the
    // bar's refreshes for its end loads it).
    UpdateInfoBar();

    // Whatever happens below, the view and recalculation switches and the
    // loading state are put back when the function returns.
    struct Restore {
        CMainFrame *f;
        COffer *o;
        ~Restore()
        {
            g_bUpdateViews = true;
            g_bRecalcEnabled = true;
            f->m_bSectionsLoaded = true;
            f->m_state.loading = false;
            o->CaricamentoSezioni = false;
        }
    } restore{this, o};

    // A unit in template mode reads its sections from the template database.
    const bool fromTemplate = o->m_bTemplate;
    QSqlDatabase db = fromTemplate ? templateDatabase() : offerDatabase();
    QList<qv::SectionRow> rows = m_stored.sections;
    if (fromTemplate) {
        rows.clear();
        if (!db.isOpen() || !qv::ReadSections(db, o->IDOfferRighe, rows)) {
            qv::MessageBox(Text(3100171, QStringLiteral("Can't open selected template")), qv::applicationTitle(), MB_OK);
            return false;
        }
    }
    m_stored.unbuilt.clear();
    QList<int> missingKinds;
    m_state.loading = true;
    o->CaricamentoSezioni = true;
    m_bSectionsLoaded = false;
    g_bUpdateViews = false;
    m_state.sectionsComplete = false;
    if (progress) {
        const QString label = Text(25040, QStringLiteral("Caricamento")) + QLatin1Char(' ') + o->RIFERIMENTO;
        progress->SetMessageText(&label, nullptr);
    }

    QElapsedTimer clock;
    clock.start();
    QElapsedTimer pumped;
    bool fanLoaded = false;
    int n = 0;
    const int total = qMax(1, int(rows.size()));
    for (const qv::SectionRow &row : rows) {
        ++n;
        logLine(QStringLiteral("AddSection Sezione %1").arg(n));
        CBaseSect *s = m_doc->AddSezione(row.IDSezione, -1, false);
        if (!s) {
            // A kind the program cannot build: its row is kept as it was read.
            qv::SectionRow kept = row;
            kept.Posizione = n - 1;
            m_stored.unbuilt.append(kept);
            if (!missingKinds.contains(row.IDSezione))
                missingKinds.append(row.IDSezione);
        } else {
            if (isOrHoldsFan(s))
                fanLoaded = true;
            logLine(QStringLiteral("AddSection success Sezione %1 - sectType %2").arg(n).arg(row.IDSezione));
            if (!AddSectionView(row.IDSezione, s, -1, true))
                return false;
            s->m_bSopra = row.TOPVV ? 1 : 0;
            s->m_nAccType = qint16(row.IDACCHRH);
            s->m_nIdSezOfferta = row.IDSezOfferta;
            s->m_nLunghezzaForzata = row.LENCUSTOM;
            const int index = int(o->Sezioni().indexOf(s));
            if (index < o->PosRipresa) {
                if (o->IDAhuRip > 0)
                    s->CalcLunghezza(o->IDAhuRip);
                else
                    s->CalcLunghezza(o->IDMacchina);
            } else if (o->IDMacchina > 0) {
                s->CalcLunghezza(o->IDMacchina);
            }
            if (db.isOpen()) {
                // A stored row the engine cannot read stops the open: no
                // default stands in for it.
                qv::DbFailureScope failure;
                s->LoadFromDB(db, o->IDOfferRighe, row.IDSezOfferta);
                if (failure.failed()) {
                    QString name = s->m_strDescr.trimmed();
                    if (name.isEmpty())
                        name = QString::number(row.IDSezione);
                    const QString unit = o->RIFERIMENTO.trimmed().isEmpty() ? QString::number(o->POSMACCHINA)
                                                                            : o->RIFERIMENTO.trimmed();
                    const QString text =
                        Text(3431011, QStringLiteral("Impossibile leggere la sezione \"%1\" della macchina \"%2\" "
                                                     "dell'offerta %3: l'offerta non è stata aperta."))
                            .arg(name, unit, o->m_numeroOfferta);
                    qv::MessageBox(failure.message(text), qv::applicationTitle(), MB_OK | MB_ICONERROR);
                    m_loadRefused = true;
                    return false;
                }
            }
            // The page, made before the load, now shows what the section holds.
            showSectionData(this, s);
            if (s->m_bSopra)
                o->m_bLivelloSuperiore = true;
            if (o->m_bTemplate)
                m_state.fixed.insert(s);
            if (m_state.catalogueUnit && row.IDSezione != 21 && row.IDSezione != 22)
                m_state.unselectable.insert(s);
            logLine(QStringLiteral("Load Sezione %1 - sectType %2").arg(n).arg(row.IDSezione));
        }
        if (progress) {
            progress->SetProgress(n * 100 / total, 0);
            // The dialog is kept alive at most every 50 ms, not for every
            // section: on a unit of many small sections the event loop's
            // passes would otherwise cost more than the sections.
            if (!pumped.isValid() || pumped.elapsed() >= 50) {
                progress->Pump();
                pumped.start();
            }
        }
    }
    if (fromTemplate) {
        // The copied sections are new sections of the unit: nothing of them
        // is stored under the unit yet, and kept rows are written afresh.
        QList<qv::SectionRow> copied;
        std::function<void(CBaseSect *)> forget = [&forget](CBaseSect *s) {
            if (!s)
                return;
            s->m_nIdSezOfferta = -1;
            if (auto *composite = dynamic_cast<qv::CompositeSection *>(s))
                for (int i = 0; i < composite->MemberCount(); ++i)
                    forget(composite->Member(i));
        };
        for (CBaseSect *s : o->Sezioni())
            forget(s);
        for (qv::SectionRow &kept : m_stored.unbuilt)
            kept.IDSezOfferta = -1;
        m_stored.sections = copied;
        // The copy is sized afresh at the unit's own flow and size.
        o->m_bMisureDaSezioni = false;
        // The template's sections at the unit's flow; a unit from "Apri
        // template" also takes the row's treatment conditions (a catalogue
        // unit has those of the size wizard).
        for (CBaseSect *s : qv::FitTemplateFlows(*o, db, o->IDOfferRighe, environment(), !m_state.catalogueUnit))
            showSectionData(this, s);
    } else {
        qv::KeepStoredCoilInlets(*o);
        // A saved unit's casing sizes are those it was sized on.
        o->m_bMisureDaSezioni = true;
    }
    if (!missingKinds.isEmpty()) {
        QStringList codes;
        for (int code : std::as_const(missingKinds))
            codes.append(QString::number(code));
        QString message = Text(3100170, QStringLiteral("Section kinds not available, rows kept as they are: %1"));
        message = message.contains(QLatin1String("%1")) ? message.arg(codes.join(QStringLiteral(", ")))
                                                        : message + QLatin1Char(' ') + codes.join(QStringLiteral(", "));
        qv::MessageBox(message, qv::applicationTitle(), MB_OK);
    }
    logLine(QStringLiteral("totale %1 \n").arg(clock.elapsed()));
    if (progress)
        progress->SetProgress(93, 0);

    logLine(QStringLiteral("ClPosIspezione"));
    qv::ApplyExtraJunctions(*o, m_stored);
    o->UpdateIspezioniGiunzioni();
    logLine(QStringLiteral("SECTION_LOAD"));
    m_doc->UpdateAllViews(nullptr, 5);
    m_state.sectionsComplete = true;
    m_bRefreshUnit = true;
    g_bRecalcEnabled = false;
    if (o->IDMacchina != -1) {
        // The coils' and the heaters' results are not stored: their pages
        // calculate them again from the stored inputs, as their automatic
        // recalculation does, before the fans (which need their pressure
        // drops) select again below.
        const bool recalc = o->RicalcolaBatterie;
        o->RicalcolaBatterie = !o->m_bTemplate;
        CHintObj hint;
        hint.value = 1;
        m_doc->UpdateAllViews(nullptr, 4, &hint);
        o->RicalcolaBatterie = recalc;
    }
    m_bSectionsLoaded = true;
    m_state.loading = false;
    o->CaricamentoSezioni = false;
    // A loaded humidifier, electric heater or coil keeps the inlet it was
    // saved with until a section before it is calculated again.
    for (CBaseSect *s : o->Sezioni()) {
        if (auto *humidifier = dynamic_cast<CUmidificatore *>(s))
            humidifier->FissaBaseIngresso();
        else if (auto *heater = dynamic_cast<CBatteriaElettricaSect *>(s))
            heater->FissaBaseIngresso();
        else if (auto *coil = dynamic_cast<CBatteriaSect *>(s))
            coil->FissaBaseIngresso();
    }
    // So does a loaded wheel, on the air that reaches it as the unit opens.
    for (CBaseSect *s : o->Sezioni())
        if (auto *wheel = dynamic_cast<CRecupRotativoSect *>(s))
            wheel->FissaBaseIngresso();
    if (progress)
        progress->SetProgress(97, 0);
    g_bUpdateViews = true;
    // The unit's sizes from its loaded sections, before the fans take their
    // internal losses from them.
    ApplyDimensionRules();
    // The sections a catalogue unit copied from its template are laid out on
    // the unit's own sizes (a filter's wall), as they are when the unit is
    // opened again, before the fans take their drops.
    if (fromTemplate && m_state.catalogueUnit)
        for (CBaseSect *s : o->Sezioni())
            if (s)
                s->RefitToSizes();
    if (fanLoaded) {
        if (o->PosRipresa == -1) {
            o->UpdateViews(false, 0, true);
        } else {
            // The branch of a fan on the return side is recalculated first.
            bool returnFan = false;
            for (CBaseSect *section : o->Sezioni())
                if (CBaseSect *fan = fanOf(section); fan && fan->m_bRipresa)
                    returnFan = true;
            if (progress)
                progress->SetProgress(99, 0);
            m_doc->UpdateFanViews(returnFan ? 1 : 0, 0, 1);
            m_doc->UpdateFanViews(returnFan ? 0 : 1, 0, 0);
        }
    }
    m_unitLength = qv::CalcLunghezzaMacchina(*o);
    g_bRecalcEnabled = true;
    // The bar once for the loaded unit (an open that writes it at its end
    // keeps this refresh).
    RefreshInfoBar();
    if (progress)
        progress->SetProgress(100, 0);
    return true;
}

// ---- views --------------------------------------------------------------------

QWidget *CMainFrame::BuildSectionView(int type, CBaseSect *section)
{
    QWidget *view = nullptr;
    const auto it = viewFactories().constFind(type);
    if (it != viewFactories().constEnd() && it.value())
        view = it.value()(type, section, m_viewStack);
    else
        view = new CSectionPage(section, m_viewStack);
    if (!view) {
        qv::MessageBox(Text(3100162, QStringLiteral("Unable to create window")), qv::applicationTitle(), MB_OK);
        return nullptr;
    }
    ++m_sectionPagesBuilt;
    view->setObjectName(QStringLiteral("Grid"));
    view->setProperty(kSectionProperty, QVariant::fromValue<void *>(section));
    section->m_pPagina = view;
    // An internal user gets the advanced options as a further tab (not on a junction).
    if (auto *tabs = qobject_cast<CTabFormView *>(view);
        tabs && type != 25 && userLevel() >= 11 && GetOptionValue(QStringLiteral("SHOWADVOPTION")) == 1) {
        const QString label = Text(60200, QStringLiteral("Advanced options"));
        tabs->AddTabView(label, new CAdvancedOptionView(m_doc, section, tabs), m_doc, label, true);
    }
    m_viewStack->addWidget(view);
    if (auto *docView = dynamic_cast<CDocView *>(view); docView && m_doc)
        m_doc->AddView(docView);
    return view;
}

bool CMainFrame::AddSectionView(int type, CBaseSect *section, int index, bool deferred)
{
    if (!section || !hasPage(type))
        return false;
    QWidget *view = nullptr;
    // A kind with a stand-in waits for its page until it is shown; the
    // stand-in answers the document meanwhile, in the page's place among the
    // views (app/PageStandIn.h).
    if (CPageStandIn *standIn = deferred && m_doc ? qv::MakePageStandIn(type, m_doc, section) : nullptr) {
        standIn->OnInitialUpdate();
        m_pageStandIns.insert(section, standIn);
    } else {
        view = BuildSectionView(type, section);
        if (!view)
            return false;
    }
    if (index < 0 || index > m_sectionViews.size())
        m_sectionViews.append(view);
    else
        m_sectionViews.insert(index, view);
    m_nSectionViews = int(m_sectionViews.size());
    if (COffer *o = offer())
        o->ResetPrice();
    return true;
}

QWidget *CMainFrame::SectionPage(int index)
{
    if (index < 0 || index >= m_sectionViews.size())
        return nullptr;
    if (QWidget *view = m_sectionViews.at(index))
        return view;
    COffer *o = offer();
    CBaseSect *s = o ? o->GetSezione(index) : nullptr;
    CPageStandIn *standIn = s ? m_pageStandIns.value(s) : nullptr;
    if (!standIn)
        return nullptr;
    standIn->BeforePageBuilt();
    QWidget *view = BuildSectionView(int(s->m_nTipo), s);
    standIn->PageBuilt(view);
    if (!view)
        return nullptr;
    if (CDocView *page = standIn->PageView(view); page && m_doc)
        m_doc->ReplaceView(standIn, page);
    m_pageStandIns.remove(s);
    delete standIn;
    m_sectionViews[index] = view;
    showSectionData(view);
    return view;
}

void CMainFrame::removeSectionAt(int index)
{
    COffer *o = offer();
    ShowSectionView(1000, 99);
    QWidget *view = m_sectionViews.takeAt(index);
    m_nSectionViews = int(m_sectionViews.size());
    // A section whose page was never built is the unit's section at the index.
    if (CBaseSect *s = view ? SectionOf(view) : o->GetSezione(index)) {
        m_state.fixed.remove(s);
        m_state.unselectable.remove(s);
        m_state.fanPlenums.remove(s);
        m_state.automatic.remove(s);
        for (CBaseSect *&placed : m_state.autoIspezioniSections)
            if (placed == s)
                placed = nullptr;
        for (CBaseSect *&placed : m_state.autoGiunzioniSections)
            if (placed == s)
                placed = nullptr;
        o->m_extraGiunzioni.removeAll(s);
        o->m_extraIspezioni.removeAll(s);
    }
    delete m_pageStandIns.take(o->GetSezione(index));
    o->DeleteSezione(index);
    if (auto *docView = dynamic_cast<CDocView *>(view); docView && m_doc)
        m_doc->RemoveView(docView);
    if (view) {
        m_viewStack->removeWidget(view);
        delete view;
    }
}

namespace {

// A page's drop-down lists are as wide as their longest choice: laid out at
// its least width (a pane narrower than the page), a list would otherwise
// show its choice cut mid-word ("Glicole et"). Only ever widened, so that
// the fields do not move as the lists change.
void keepChoicesWhole(QWidget *page)
{
    for (QComboBox *c : page->findChildren<QComboBox *>()) {
        if (c->isEditable() || c->count() == 0)
            continue;
        int text = 0;
        for (int i = 0; i < c->count(); ++i)
            text = std::max(text, c->fontMetrics().horizontalAdvance(c->itemText(i)));
        QStyleOptionComboBox o;
        o.initFrom(c);
        const int need = c->style()
                             ->sizeFromContents(QStyle::CT_ComboBox, &o, QSize(text, c->fontMetrics().height()), c)
                             .width();
        if (need > c->minimumWidth())
            c->setMinimumWidth(std::min(need, 400));
    }
}

} // namespace

qintptr CMainFrame::ShowSectionView(int id, int code)
{
    logLine(QStringLiteral("CMainFrame::ShowSectionView - INIZIO"));
    QWidget *view = nullptr;
    if (id >= 0 && id < m_nSectionViews)
        view = SectionPage(id);
    else if (id == 1001)
        view = m_productionInfoView;
    else
        view = m_blankView;
    const int c = code == 11 ? 1011 : code == 99 ? 99 : id;
    // A section the caller names always gets its page shown, whatever the
    // code; other ids below 50 show nothing.
    const bool sectionView = id >= 0 && id < m_nSectionViews;
    if (c < 50 && !sectionView)
        return 0;
    if (sectionView && view)
        keepChoicesWhole(view);
    if (auto *workspace = findChild<CWorkspaceBar *>())
        workspace->ShowView(view, c);
    if (auto *props = findChild<CWorkspacePropsBar *>())
        props->UpdateProperties(true, m_doc);
    logLine(QStringLiteral("CMainFrame::ShowSectionView - FINE"));
    return 1;
}

void CMainFrame::DeleteAllViews()
{
    logLine(QStringLiteral("CMainFrame::DeleteAllViews - INIZIO"));
    // The drawing shown in CAD mode is the drawing of the unit that goes:
    // CAD mode ends with it, and the next unit shows its own unit view.
    if (m_bCadMode)
        OnToggleCadMode();
    ShowSectionView(1000, 0);
    m_viewStack->setCurrentWidget(m_blankView);
    for (QWidget *view : std::as_const(m_sectionViews)) {
        if (!view)
            continue;
        if (auto *docView = dynamic_cast<CDocView *>(view); docView && m_doc)
            m_doc->RemoveView(docView);
        m_viewStack->removeWidget(view);
        delete view;
    }
    qDeleteAll(m_pageStandIns);
    m_pageStandIns.clear();
    m_sectionViews.clear();
    m_nSectionViews = 0;
    logLine(QStringLiteral("CMainFrame::DeleteAllViews - FINE"));
}

// ---- refresh --------------------------------------------------------------------

void CMainFrame::RefreshUnit(int position)
{
    COffer *o = offer();
    if (!o || !m_bSectionsLoaded)
        return;
    if (m_doc)
        m_doc->UpdateAllViews(nullptr, 3);
    o->RenumSection(false);
    if (o->IDMacchina != -1) {
        o->SetMacchina(o->IDMacchina, o->IDAhuRip, o->PosRipresa);
        if (m_bRefreshUnit && m_doc) {
            CHintObj hint;
            hint.value = position > 0 ? position + 2 : 1;
            m_doc->UpdateAllViews(nullptr, 4, &hint);
        }
    }
    ApplyDimensionRules();
    m_unitLength = qv::CalcLunghezzaMacchina(*o);
    RefreshInfoBar();
}

bool CMainFrame::ApplyDimensionRules()
{
    COffer *o = offer();
    if (!o || m_bApplyingRules || m_state.loading || o->CaricamentoSezioni || o->IDMacchina == -1
        || o->GetNumSezioni() == 0)
        return false;
    // A section that answers a change by asking for the unit again finds
    // the rules running and does not start them twice.
    m_bApplyingRules = true;
    const bool ok = o->CalcDimensioni();
    m_bApplyingRules = false;
    // The rules may have laid out a section anew (a filter's cells come with
    // the unit's final sizes): a fan selected for other drops selects again.
    if (ok && m_doc && g_bRecalcEnabled && g_bUpdateViews)
        m_doc->UpdateAllViews(nullptr, CCTADoc::HintUnitRulesApplied);
    return ok;
}

bool CMainFrame::RefuseAirPath(CBaseSect *inserted)
{
    COffer *o = offer();
    if (!o)
        return false;
    o->RenumSection(false);
    const qv::AirPath path = qv::AirPath::Of(*o);
    if (path.IsValid())
        return false;
    AfxMessageBox(path.Refusal(), MB_OK | MB_ICONEXCLAMATION);
    if (inserted) {
        const int index = int(o->Sezioni().indexOf(inserted));
        if (index >= 0)
            removeSectionAt(index);
        RefreshUnit(0);
    }
    return true;
}

void CMainFrame::RecalcUnit(bool changed)
{
    // Counted when asked, also while recalculation waits: a section's page
    // then does not take the unit's figures for up to date.
    qv::NoteUnitRecalc();
    if (m_state.loading || !g_bRecalcEnabled || !offer())
        return;
    // A section calculated again hands the sections after it its new
    // outlet: they rate the air that reaches them now, in the order the air
    // crosses them on the unit's air path, so that one after another takes
    // the one before's new outlet (a wheel the anti-freeze heater at its
    // intake, a steam humidifier a coil, an electric or gas heater the
    // humidifier or coil before it). An arrangement the air cannot follow
    // (refused where it was made) is not followed at all.
    const qv::AirPath path = qv::AirPath::Of(*offer());
    if (!path.IsValid())
        logLine(path.Refusal());
    for (CBaseSect *s : path.Order()) {
        if (auto *wheel = dynamic_cast<CRecupRotativoSect *>(s))
            wheel->SeguiAriaMonte();
        if (auto *steam = dynamic_cast<CUmidifVapore *>(s))
            steam->SeguiAriaMonte();
        if (auto *heater = dynamic_cast<CBatteriaElettricaSect *>(s))
            heater->SeguiAriaMonte();
        if (auto *gas = dynamic_cast<CGasHeater *>(s))
            gas->SeguiAriaMonte();
        // A coil whose page waits has it built when the air reaching it
        // changed: the page rates it again.
        if (s && m_pageStandIns.contains(s) && (s->m_nTipo == 3 || s->m_nTipo == 4)) {
            if (auto *coil = dynamic_cast<CBatteriaSect *>(s); coil && coil->AriaMonteCambiata()) {
                const int index = int(offer()->Sezioni().indexOf(s));
                SectionPage(index);
            }
        }
        // So does a composite section's view, for the coil it follows the air with.
        if (s && m_pageStandIns.contains(s) && qv::CompositeWaitsForNewAir(s))
            SectionPage(int(offer()->Sezioni().indexOf(s)));
        qv::FollowUpstreamAir(s);
        qv::FollowUpstreamHumidifierAir(s);
        if (CPageStandIn *standIn = m_pageStandIns.value(s))
            standIn->FollowUpstreamAir();
        qv::FollowUpstreamRefrigerantAir(s);
    }
    ApplyDimensionRules();
    m_unitLength = qv::CalcLunghezzaMacchina(*offer());
    // A section changed or calculated: the offer has something to save.
    if (m_doc && changed)
        m_doc->SetModifiedFlag(true);
    RefreshInfoBar();
}

qintptr CMainFrame::OnSectionCommand(int commandId)
{
    static const int table[][2] = {{31003, 23}, {31004, 22}, {31005, 19}, {31006, 17}, {31007, 18}, {31018, 6},
                                   {31019, 7},  {31039, 8},  {31009, 9},  {31010, 10}, {31035, 11}, {31036, 12},
                                   {31013, 13}, {31014, 14}, {31032, 1},  {31031, 4},  {31024, 5},  {31025, 3},
                                   {31027, 2},  {31033, 29}, {31015, 21}, {31020, 20}, {31021, 16}, {31023, 15},
                                   {31038, 25}, {31037, 26}};
    for (const auto &entry : table)
        if (entry[0] == commandId)
            return qv::SendProgramMessage(this, OWNMSG_WINDOWS_INSERTSECTION, quintptr(entry[1]) | (0xFFFFu << 16),
                                          65000);
    return 0; // a command of the range without a section kind inserts nothing
}

// ---- insert -------------------------------------------------------------------

qintptr CMainFrame::OnInsertSection(quintptr wParam, qintptr lParam)
{
    COffer *o = offer();
    if (!o || !m_doc)
        return 1;
    // The sections' pictures, which the new arrangement looks up again for
    // every section, are looked up in the same folders throughout.
    const qv::PictureFoldersScope pictureFolders;
    // The view is redrawn at the end; the template preview picture is written
    // when a template is saved, not on every insertion.
    if (m_pUnitView)
        m_pUnitView->update();
    const int type = int(wParam & 0xFFFF);
    const int accessoryCode = int((wParam >> 16) & 0xFFFF);
    int p = lParam > 60000 ? int(lParam - 65000) : int(lParam);
    if (p == -2)
        p = 0;
    else if (p == 0 || p == m_nSectionViews)
        p = -1;

    CBaseSect *s = m_doc->AddSezione(type, p);
    const bool savedUpdate = g_bUpdateViews;
    g_bUpdateViews = false;
    if (!s) {
        g_bUpdateViews = savedUpdate;
        return 1;
    }
    AddSectionView(type, s, p);
    if (accessoryCode != 0xFFFF)
        s->m_nAccType = qint16(accessoryCode);

    if (type == 21)
        OnInsertSection(24 | (0xFFFFu << 16), 0);
    if (m_state.catalogueUnit)
        ApplyProductLineOrder(s, accessoryCode);

    // Insertion after the current section.
    int cur = m_state.currentSection;
    const int count = o->GetNumSezioni();
    if ((cur >= 0 && cur <= count - 2) || cur == 99999) {
        CBaseSect *looked = cur == 99999 ? nullptr : o->GetSezione(cur);
        int step = 2;
        if (looked && tipo(looked) == 21) {
            CBaseSect *after = o->GetSezione(cur + 1);
            if (!after) {
                step = 3;
            } else {
                if (tipo(after) == 24 && after->GetLunghezza() <= 20)
                    m_state.currentSection = ++cur;
                looked = after;
            }
        }
        const int newIndex = int(o->Sezioni().indexOf(s));
        if (step == 2) {
            if (!(looked && looked->IsRowEnd()))
                step = type == 24 ? 4 : type == 21 ? 3 : 5;
            else
                step = 3;
        }
        if (step == 3)
            step = (type == 21 && newIndex > cur + 1) ? 5 : 4;
        if (step == 4)
            step = cur == 99999 ? 5 : 7;
        if (step == 5) {
            if (cur == 99999)
                cur = -1;
            moveSectionRaw(cur + 1, newIndex);
            s->m_bSopra = 0;
            m_state.currentSection = cur + 1;
        }
    }

    // An arrangement the air cannot follow is refused as it is made: the
    // new section goes again, and the message names the section.
    if (!m_state.loading && !o->CaricamentoSezioni && RefuseAirPath(s)) {
        g_bUpdateViews = savedUpdate;
        return 1;
    }

    if (m_bRefreshUnit) {
        m_state.inserting = true;
        RefreshUnit(s->GetPosizione());
        m_state.inserting = false;
        if (s->IsCalcolata()) {
            s->CheckDimensioni(true);
            s->CheckDimensioni(false);
        }
        if (s->GetPerditaCarico(0) > 0) {
            const bool before = g_bUpdateViews;
            g_bUpdateViews = true;
            const bool v = o->GetBranchValue(5, s->GetPosizione()) != 0;
            o->UpdateViews(v, 1, 1);
            g_bUpdateViews = before;
        }
    }

    const int index = int(o->Sezioni().indexOf(s));
    if (lParam > 60000 && (type == 25 || type == 26)) {
        if (CBaseSect *current = o->GetSezione(m_state.currentSection); current && current->m_bSopra)
            s->m_bSopra = 1;
        cip entry;
        entry.id = index;
        (type == 25 ? o->m_giunzioni : o->m_ispezioni).append(entry);
    }
    if (type == 18 && s->GetValAccessorio(66) != 179)
        s->OnAccessorioChanged(66, s->GetValAccessorio(66));
    if (!m_state.loading) {
        CHintObj hint;
        hint.value = (index << 16) | type;
        m_doc->UpdateAllViews(nullptr, 28, &hint);
    }
    g_bUpdateViews = savedUpdate;
    m_doc->SetModifiedFlag(true);
    return 1;
}

bool CMainFrame::ApplyProductLineOrder(CBaseSect *section, int code)
{
    COffer *o = offer();
    if (!section || !o)
        return false;
    section->m_nAccType = qint16(code);
    if (o->SERIEMAC != 9)
        return false;
    // The order of the product line's kinds along the air path; the rest of
    // the 30 places is empty. A kind may stand twice (the heating coil
    // before and after the humidifiers).
    static const int order[30] = {16, 10, 11, 21, 24, 3, 4, 17, 18, 4, 43, 5, 20, -1, -1,
                                  -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    // The new section goes after the last section of the unit whose kind
    // stands in the order at or before the new kind's last place: after
    // everything that comes before it on the air path, whatever was added
    // first (a heater after a humidifier that follows the coils, a supply
    // silencer at the outlet after all of them).
    int last = -1;
    for (int j = 0; j < 30; ++j)
        if (order[j] == section->m_nTipo)
            last = j;
    if (last >= 0) {
        const QList<CBaseSect *> sections = o->Sezioni();
        int found = -1;
        for (int i = 0; i < sections.size(); ++i) {
            CBaseSect *s = sections.at(i);
            if (s == section)
                continue;
            for (int k = 0; k <= last; ++k)
                if (order[k] == s->m_nTipo) {
                    found = i;
                    break;
                }
        }
        if (found >= 0)
            m_state.currentSection = found;
    }
    if (code == 224)
        m_state.currentSection = 99999;
    return false;
}

// ---- move ---------------------------------------------------------------------

void CMainFrame::moveSectionRaw(int to, int from)
{
    COffer *o = offer();
    const int n = o->GetNumSezioni();
    if (from < 0 || from >= n || to < 0 || to >= n || to == from)
        return;
    QList<CBaseSect *> order = o->Sezioni();
    CBaseSect *m = order.takeAt(from);
    order.insert(to, m);
    QWidget *view = m_sectionViews.takeAt(from);
    m_sectionViews.insert(to, view);
    // The unit's list is rebuilt in the new order, keeping every section.
    const QList<CBaseSect *> extraJ = o->m_extraGiunzioni, extraI = o->m_extraIspezioni;
    o->m_sezioni = order;
    o->m_numSezioni = int(order.size());
    for (int i = 0; i < order.size(); ++i)
        order[i]->SetPosizione(i + 1);
    o->m_extraGiunzioni = extraJ;
    o->m_extraIspezioni = extraI;
}

qintptr CMainFrame::OnMoveSection(int to, int from)
{
    COffer *o = offer();
    if (!o)
        return 1;
    const int n = o->GetNumSezioni();
    if (from < 0 || from >= n || to < 0 || to >= n || from == to)
        return 1;
    CBaseSect *m = o->GetSezione(from);
    CBaseSect *d = o->GetSezione(to);
    const bool sideBefore = m->m_bSopra != 0;
    const int pos = o->PosRipresa;

    if (d && to < from && o->IsSerieMacSpecial()) {
        auto isSplitBox = [](CBaseSect *x) { return x && tipo(x) == 8 && x->m_bRipresa == quint8(-2); };
        if (isSplitBox(d))
            return 1;
        if (pos != -1 && to == pos + 1 && tipo(d) != 8) {
            CBaseSect *before = o->GetSezione(pos);
            if (before && tipo(before) == 25)
                before = o->GetSezione(pos - 1);
            if (isSplitBox(before))
                return 1;
        }
    }
    if (d && tipo(d) == 24 && tipo(m) != 25 && to + 1 < n)
        ++to;

    const bool dAfterReturn = pos != -1 && o->Sezioni().indexOf(d) == pos + 1;
    const QList<CBaseSect *> orderBefore = o->Sezioni();
    const QList<QWidget *> viewsBefore = m_sectionViews;
    const quint8 levelBefore = m->m_bSopra;
    moveSectionRaw(to, from);
    if (!dAfterReturn && d)
        m->m_bSopra = d->m_bSopra;

    if (d && tipo(d) == 21 && tipo(m) == 24) {
        o->RenumSection(false);
        return 1;
    }
    if (d && tipo(d) == 21 && to > from) {
        if (CBaseSect *pl = o->GetSezione(to + 1); pl && tipo(pl) == 24 && o->GetSezione(to - 1) == d)
            moveSectionRaw(to, to + 1);
    }
    if (tipo(m) == 21) {
        if (to > from) {
            int src = from;
            if (CBaseSect *x = o->GetSezione(src); x && tipo(x) == 25)
                ++src;
            if (CBaseSect *pl = o->GetSezione(src); pl && tipo(pl) == 24 && src < to)
                moveSectionRaw(to, src);
        } else {
            int src = from + 1;
            if (CBaseSect *x = o->GetSezione(src); x && tipo(x) == 25)
                ++src;
            if (CBaseSect *pl = o->GetSezione(src); pl && tipo(pl) == 24)
                moveSectionRaw(to + 1, src);
        }
    }

    // An arrangement the air cannot follow is refused: the sections go
    // back where they were.
    if (!m_state.loading && RefuseAirPath(nullptr)) {
        o->m_sezioni = orderBefore;
        o->m_numSezioni = int(orderBefore.size());
        for (int i = 0; i < orderBefore.size(); ++i)
            orderBefore[i]->SetPosizione(i + 1);
        m_sectionViews = viewsBefore;
        m->m_bSopra = levelBefore;
        RefreshUnit(0);
        return 1;
    }

    const bool rising = m->GetPerditaCarico(0) > 0;
    const bool coil = COffer::IsCoilSection(m, false);
    o->UpdateIspezioniGiunzioni();
    CheckDimensionLimits(false);
    const bool before = g_bUpdateViews;
    g_bUpdateViews = rising;
    if (m_doc && rising) {
        m_doc->UpdateAllViews(nullptr, 25);
        m_doc->UpdateAllViews(nullptr, 26);
    }
    if ((m->m_bSopra != 0) != sideBefore) {
        if (o->IDMacchina > 0) {
            m->CalcLunghezza(o->IDMacchina);
            if (d)
                d->CalcLunghezza(o->IDMacchina);
        }
    }
    g_bUpdateViews = before;
    if (coil && o->PosRipresa != -1 && (m->m_bSopra != 0) != sideBefore)
        o->CalcAltezzeRipresa(m);
    RefreshUnit(0);
    if (m_doc)
        m_doc->SetModifiedFlag(true);
    return 1;
}

// ---- delete -------------------------------------------------------------------

qintptr CMainFrame::OnDeleteSection(int index)
{
    COffer *o = offer();
    if (!o || index < 0 || index >= o->GetNumSezioni())
        return 0;
    const int type = tipo(o->GetSezione(index));
    removeSectionAt(index);
    int last = index;
    if (type == 21) {
        int at = index;
        if (CBaseSect *x = o->GetSezione(at); x && tipo(x) == 25)
            ++at;
        if (CBaseSect *pl = o->GetSezione(at); pl && tipo(pl) == 24) {
            removeSectionAt(at);
            last = at;
        }
        if (m_nSectionViews == 0) {
            qv::SendProgramMessage(m_pUnitView, OWNMSG_WINDOWS_RESETUNITVIEW);
            DeleteAllViews();
        }
    }
    o->UpdateAfterSezioneRemoved(last, true);
    ApplyDimensionRules();
    o->ResetPrice();
    if (m_state.currentSection >= o->GetNumSezioni())
        m_state.currentSection = -1;
    m_unitLength = qv::CalcLunghezzaMacchina(*o);
    RefreshInfoBar();
    if (m_doc)
        m_doc->SetModifiedFlag(true);
    return 1;
}
