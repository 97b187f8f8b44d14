// The plate exchanger's and the wheel's pages before they are first shown:
// the stand-in does to the section, as the unit loads and changes, what the
// recovery tab view does (its exchanger page and its damper tab), on the
// section's data alone: the inputs as the page's fields show and take them
// back (the pages' own field tables), the maker the maker list holds, the
// accessory rules of the maker and of the unit's layout on the section's
// and the three dampers' accessory rows, the plate rated again from its
// stored inputs as the page rates it when the unit opens, its summer check,
// the air handed to the unit, the exchanger rated again (as "Calcolo"
// rates it) when the unit asks for it after a change of its flow or air. A
// wheel's candidates are listed when its page is built.

#include "app/SectionPages.h"
#include "app/SectionStandIns.h"
#include "app/TabView.h"
#include "core/NumberText.h"
#include "core/Options.h"
#include "offer/Offer.h"
#include "platform/MessageBox.h"
#include "platform/ProgramMessages.h"
#include "sections/filters/FiltriACellaRec.h"
#include "sections/framework/ui/BaseGrid.h"
#include "sections/framework/ui/SectionGrid.h"
#include "sections/recovery/RecupRotativoSect.h"
#include "sections/recovery/RecupStaticoSect.h"
#include "sections/recovery/SerrandeSect.h"
#include "sections/recovery/TessarinBridge.h"
#include "sections/recovery/ui/RecupRotativoView.h"
#include "sections/recovery/ui/RecupStaticoView.h"
#include "sections/recovery/ui/RecupTabView.h"

#include <QHash>

namespace qv {
namespace {

using NumberField = CRecoveryPageBase::NumberField;

double option(const char *key) { return GetOptionValue(QString::fromLatin1(key)); }
void recalcUnit() { SendProgramMessage(mainWindowTarget(), OWNMSG_WINDOWS_RECALCUNIT, 0, 0); }

// What both recovery kinds' stand-ins do alike: the damper tab, the fields
// as shown, the maker list, the page built for what only it does.
class RecoveryStandIn : public SectionPageStandIn {
public:
    RecoveryStandIn(CCTADoc *doc, CBaseSect *section) : SectionPageStandIn(doc, section)
    {
        m_rec = dynamic_cast<CRecuperatoreSect *>(section);
    }
    ~RecoveryStandIn() override
    {
        if (!m_rec)
            return;
        for (int k = 0; k < 3; ++k)
            if (CSerrandeSect *d = damper(k); d && d->m_pGrid == &m_dampers[k])
                d->m_pGrid = nullptr;
    }

    void BeforePageBuilt() override
    {
        SectionPageStandIn::BeforePageBuilt();
        // The dampers' grids are made from the master data's defaults; the
        // dampers keep what they hold.
        for (int k = 0; k < 3; ++k)
            if (CSerrandeSect *d = damper(k))
                m_keptDampers[k] = {d->m_mapAccessori, d->m_mapValAccessori, d->m_mapValTesto, d->m_nRigheAccessori};
        CRecupSerrandeTab::BuildingForLoadedSection(true);
    }
    void PageBuilt(QWidget *view) override
    {
        CRecupSerrandeTab::BuildingForLoadedSection(false);
        SectionPageStandIn::PageBuilt(view);
        for (int k = 0; k < 3; ++k)
            if (CSerrandeSect *d = damper(k)) {
                d->m_mapAccessori = m_keptDampers[k].accessories;
                d->m_mapValAccessori = m_keptDampers[k].values;
                d->m_mapValTesto = m_keptDampers[k].texts;
                d->m_nRigheAccessori = m_keptDampers[k].rows;
            }
        auto *tabs = qobject_cast<CRecupTabView *>(view);
        CRecupSerrandeTab *tab = tabs ? tabs->DamperTab() : nullptr;
        if (!tab)
            return;
        // The damper tab's grids take the rows the stand-in kept.
        for (int k = 0; k < 3; ++k) {
            CSectionGrid *grid = tab->Grid(k + 1);
            if (!grid)
                continue;
            SectionGridLogic &logic = grid->Logic();
            QObject *parent = logic.m_pParent;
            auto changed = logic.onRowChanged;
            logic = m_dampers[k];
            logic.m_pParent = parent;
            logic.onRowChanged = changed;
            if (CSerrandeSect *d = damper(k))
                d->m_pGrid = &logic;
            grid->setRowCount(logic.RowCount());
            if (changed)
                for (int r = 1; r <= logic.RowCount(); ++r)
                    changed(r);
        }
    }

protected:
    CRecuperatoreSect *m_rec = nullptr;
    SectionGridLogic m_dampers[3];
    bool m_wheelDampers = false;
    bool m_skipNextRefresh = false;
    bool m_initialised = false;
    // What the fields show (by field id) and the check boxes.
    QHash<int, double> m_shown;
    QHash<int, bool> m_checks;
    QList<int> m_makers;
    int m_makerShown = -1;

    CSerrandeSect *damper(int k) const
    {
        if (!m_rec)
            return nullptr;
        CBaseSect *d = k == 0 ? m_rec->damper1() : k == 1 ? m_rec->damper2() : m_rec->damper3();
        return dynamic_cast<CSerrandeSect *>(d);
    }
    bool loading() const
    {
        UnitAccess *access = Section() ? Section()->Unit() : nullptr;
        return access && access->IsLoading();
    }
    COffer *unit() const { return Section() ? Section()->m_pOffer : nullptr; }

    // The maker list as the page fills it: the last maker offered is chosen.
    void fillMakers(const QList<int> &codes)
    {
        m_makers = codes;
        m_makerShown = codes.isEmpty() ? -1 : codes.last();
    }
    void showMaker(int maker)
    {
        if (m_makers.contains(maker))
            m_makerShown = maker;
    }
    void showFields(const QList<NumberField> &fields)
    {
        for (const NumberField &f : fields)
            m_shown.insert(f.id, *f.value);
    }
    // The fields' numbers taken back; the first field that does not take
    // its number back (or 0).
    int takeFields(const QList<NumberField> &fields)
    {
        int bad = 0;
        for (const NumberField &f : fields) {
            double v = 0;
            const auto it = m_shown.constFind(f.id);
            if (it != m_shown.constEnd() && CRecoveryPageBase::FieldGivesBack(f, it.value(), v))
                *f.value = v;
            else if (!bad)
                bad = f.id;
        }
        return bad;
    }
    qint32 checked(int id) const { return m_checks.value(id) ? 1 : 0; }

    // The damper tab as it is made.
    void initDampers(bool wheel)
    {
        if (!m_rec)
            return;
        for (int k = 0; k < 3; ++k) {
            CSerrandeSect *d = damper(k);
            if (!d)
                continue;
            m_dampers[k].m_pSection = d;
            d->m_pGrid = &m_dampers[k];
            d->m_pOffer = m_rec->m_pOffer;
            m_dampers[k].LoadAccessori(false);
        }
        CRecupSerrandeTab::PlaceEndDampers(*m_rec);
        if (wheel) {
            if (int(option("NOSERRANDEREC")) == 0) {
                m_dampers[0].SetAccessorioValue(182, 484);
                m_dampers[2].SetAccessorioValue(182, 484);
            }
            m_wheelDampers = true;
        }
        if (m_rec->damper1())
            m_rec->damper1()->m_pOffer = m_rec->m_pOffer;
        // A section the unit does not load (a template's) takes its layout
        // accessory's rules as the tab view is made.
        const COffer *u = m_rec->m_pOffer;
        if (!loading() && !(u && u->m_bCaricamento)) {
            const int accessory = m_rec->m_nTipo == 22 ? 86 : 196;
            m_rec->OnAccessorioChanged(accessory, m_rec->GetValAccessorio(accessory));
        }
    }
    void damperRules()
    {
        SectionGridLogic *const grids[3] = {&m_dampers[0], &m_dampers[1], &m_dampers[2]};
        if (m_rec)
            CRecupSerrandeTab::DamperAccessories(*m_rec, grids, m_wheelDampers);
    }
    // The damper tab's answer to a hint.
    void dampersUpdate(int hint)
    {
        if (!m_rec)
            return;
        switch (hint) {
        case 4:
        case 5:
            for (SectionGridLogic &g : m_dampers)
                g.ShowAccessoriValues();
            damperRules();
            CRecupSerrandeTab::PlaceEndDampers(*m_rec);
            if (hint == 5)
                m_skipNextRefresh = true;
            return;
        case 3:
        case OWNMSG_WINDOWS_CALCOLAPREZZO:
            if (m_skipNextRefresh) {
                m_skipNextRefresh = false;
                return;
            }
            for (SectionGridLogic &g : m_dampers)
                g.ApplyAllRows();
            damperRules();
            return;
        case 1061:
        case 1062:
            // The captions are set again, and with them the plate's positions.
            m_wheelDampers = false;
            return;
        case 13:
        case OWNMSG_WINDOWS_RESETVENTILATORE:
            CRecupSerrandeTab::PlaceEndDampers(*m_rec);
            return;
        case 30:
            for (SectionGridLogic &g : m_dampers) {
                g.LoadAccessori(true);
                g.ApplyAllRows();
            }
            damperRules();
            return;
        default:
            return;
        }
    }

    // A field that does not take its number back, as the page says it.
    static void reportBadField(const NumberField &f)
    {
        QString message = CRecoveryPageBase::PageText(47495);
        ReplacePlaceholder(QStringLiteral("(V1)"), message, QString::asprintf("%g", f.lo));
        ReplacePlaceholder(QStringLiteral("(V2)"), message, QString::asprintf("%g", f.hi));
        AfxMessageBox(message, MB_OK);
    }

private:
    struct KeptDamper {
        QHash<qint32, CAccessorioInfo> accessories;
        QHash<qint32, CValAccessorioInfo> values;
        QHash<qint32, qint32> texts;
        qint32 rows = 0;
    };
    KeptDamper m_keptDampers[3];
};

// ---- the plate exchanger ----------------------------------------------------------------------

class PlateStandIn : public RecoveryStandIn {
public:
    using RecoveryStandIn::RecoveryStandIn;

    void OnInitialUpdate() override
    {
        CRecupStaticoSect *s = plate();
        if (!s)
            return;
        COffer *u = unit();
        Reload(false);
        m_loaded = true;
        const int effective = int(option("LATOEFFETTIVORECUPERATORE"));
        if (effective == 1 || effective == 2) {
            m_checks.insert(1466, true);
            s->LATOEFF = 1;
            if (effective == 1) {
                m_checks.insert(1100, true);
                s->ALTEFF = 1;
                m_sideOpen = m_heightOpen = true;
            } else {
                m_sideOpen = false;
            }
        }
        if (CRecupStaticoView::EffectiveSizeFieldsOffered())
            m_sideOpen = m_heightOpen = false;
        fillMakers(CRecupStaticoView::MakerCodes(s, u));
        catalogueLayout();
        if (u && u->SERIEMAC == 1) {
            m_checks.insert(1494, true);
            s->STAMPAVERIFICA = 1;
        }
        showMaker(s->defaultMaker);
        CRecupStaticoView::MakerAccessories(m_logic, s->defaultMaker);
        CRecupStaticoView::PackRule(*s, m_logic);
        m_initialised = true;
        Exchange(false);
        initDampers(false);
    }
    void OnUpdate(CDocView *, int hint, const CHintRecord *record) override
    {
        CRecupStaticoSect *s = plate();
        if (!s || !m_initialised)
            return;
        pageUpdate(record, hint);
        dampersUpdate(hint);
    }

    void BeforePageBuilt() override
    {
        RecoveryStandIn::BeforePageBuilt();
        if (CRecupStaticoSect *s = plate())
            m_kept = {s->MARCA, s->STAMPAVERIFICA, s->LATOEFF, s->ALTEFF};
    }
    void PageBuilt(QWidget *view) override
    {
        RecoveryStandIn::PageBuilt(view);
        CRecupStaticoSect *s = plate();
        if (!s)
            return;
        // The page's maker list and options, made for a new exchanger, leave
        // the loaded one as it is.
        s->MARCA = m_kept.maker;
        s->STAMPAVERIFICA = m_kept.print;
        s->LATOEFF = m_kept.side;
        s->ALTEFF = m_kept.height;
        auto *tabs = qobject_cast<CTabFormView *>(view);
        if (auto *page = tabs ? dynamic_cast<CRecupStaticoView *>(tabs->GetTabView(0)) : nullptr) {
            // The page's controls as the unit's refresh leaves them (the
            // section is as the stand-in left it: the refresh finds nothing
            // to change), its result list the stand-in's.
            page->OnUpdate(nullptr, 4, nullptr);
            page->Edit(1081)->setEnabled(m_sideOpen);
            page->Edit(1266)->setEnabled(m_heightOpen);
            page->ShowRatedResults(m_results);
        }
    }

protected:
    void Exchange(bool save) override { exchange(save); }

private:
    struct Kept {
        qint32 maker = 0, print = 0, side = 0, height = 0;
    };
    Kept m_kept;
    bool m_restoring = false;
    bool m_reducedLayout = false;
    bool m_sideOpen = true, m_heightOpen = true;
    bool m_dimsShown = false;
    double m_shownSide = 0, m_shownHeight = 0;
    QList<SRecuResult> m_results;

    CRecupStaticoSect *plate() const { return dynamic_cast<CRecupStaticoSect *>(Section()); }

    void catalogueLayout()
    {
        const COffer *u = unit();
        if (m_reducedLayout || !u || !u->m_bCatalogo || !plate())
            return;
        plate()->STAMPAVERIFICA = 1;
        m_reducedLayout = true;
    }

    // The page's exchange with the section; on taking, the first field that
    // does not take its number back (or 0).
    int exchange(bool save)
    {
        CRecupStaticoSect *s = plate();
        COffer *u = unit();
        if (!s)
            return 0;
        if (!save) {
            s->outdoorFlowDisplay = CRecoveryPageBase::FlowInDisplayUnit(u, s->PORTESTERNA);
            s->exhaustFlowDisplay = CRecoveryPageBase::FlowInDisplayUnit(u, s->PORTESPULSA);
            showFields(CRecupStaticoView::InputFields(*s, u));
            const std::pair<int, qint32> checks[] = {{1497, s->CALCESTIVO}, {1494, s->STAMPAVERIFICA},
                                                     {1563, s->NOEUROVENT}, {1564, s->BYPASSDAMPERS},
                                                     {1466, s->LATOEFF},    {1100, s->ALTEFF}};
            for (const auto &[id, value] : checks)
                m_checks.insert(id, value != 0);
            if (s->IsCalcolata() || s->m_bCalcolata) {
                if (s->dims.size() > 2)
                    m_shownSide = RoundToDecimals(s->dims.at(2), 0);
                if (s->dims.size() > 3)
                    m_shownHeight = RoundToDecimals(s->dims.at(3), 0);
                m_dimsShown = true;
            }
            showMaker(s->MARCA);
            m_logic.ShowAccessoriValues();
            return 0;
        }
        int bad = takeFields(CRecupStaticoView::InputFields(*s, u));
        const NumberField sizes[2] = {{1081, &m_shownSide, 0, 1, 10000}, {1266, &m_shownHeight, 0, 1, 10000}};
        const bool open[2] = {m_sideOpen, m_heightOpen};
        for (int k = 0; k < 2; ++k) {
            double v = 0;
            if (!open[k] || s->dims.size() <= 2 + k)
                continue;
            if (m_dimsShown && CRecoveryPageBase::FieldGivesBack(sizes[k], *sizes[k].value, v))
                s->dims[2 + k] = int(v);
            else if (!bad)
                bad = sizes[k].id;
        }
        s->CALCESTIVO = checked(1497);
        s->STAMPAVERIFICA = checked(1494);
        s->NOEUROVENT = checked(1563);
        s->BYPASSDAMPERS = checked(1564);
        s->LATOEFF = checked(1466);
        s->ALTEFF = checked(1100);
        s->outdoorFlowDisplay = CRecoveryPageBase::FlowInDisplayUnit(u, s->PORTESTERNA);
        s->exhaustFlowDisplay = CRecoveryPageBase::FlowInDisplayUnit(u, s->PORTESPULSA);
        m_logic.ApplyAllRows();
        if (m_makerShown >= 0)
            s->MARCA = m_makerShown;
        return bad;
    }

    void resetResults()
    {
        if (CRecupStaticoSect *s = plate())
            s->POS = -1;
        m_results.clear();
    }
    void select(int index)
    {
        CRecupStaticoSect *s = plate();
        if (index < 0 || !s || index >= m_results.size())
            return;
        s->ApplyResult(m_results.at(index), index);
        exchange(false);
        CRecupStaticoView::FilterCellsAlone(*s, unit());
    }
    void summerCheck()
    {
        if (CRecupStaticoSect *s = plate()) {
            s->MakeSummerCheck();
            exchange(false);
        }
    }
    // "Calcolo" as the page makes it: restoring the stored exchanger as the
    // unit opens, or choosing the exchanger of the new inputs.
    void rate(bool restoring)
    {
        CRecupStaticoSect *s = plate();
        COffer *u = unit();
        if (!restoring)
            resetResults();
        const auto refused = [&] {
            resetResults();
            exchange(false);
            recalcUnit();
        };
        // The input check.
        s->SetModified(false);
        if (!s->m_bCalcolata) {
            refused();
            return;
        }
        s->UpdateCalcStatus();
        if (const int bad = exchange(true)) {
            for (const NumberField &f : CRecupStaticoView::InputFields(*s, u))
                if (f.id == bad)
                    reportBadField(f);
            if (bad == 1081 || bad == 1266)
                reportBadField({bad, nullptr, 0, 1, 10000});
            refused();
            return;
        }
        const int refusal = s->CheckInputs();
        if (refusal > 0)
            AfxMessageBox(CRecupStaticoSect::RefusalText(refusal, s->MARCA), MB_OK);
        if (refusal == -1 && (s->PORTESTERNA <= 0 || s->PORTESPULSA <= 0))
            reportBadField({1, nullptr, 0, 1, 1e6});
        if (refusal != 0) {
            refused();
            return;
        }
        if (!s->PrepareCalculation()) {
            resetResults();
            s->SetModified(true);
            AfxMessageBox(CRecoveryPageBase::PageText(14669), MB_OK);
            exchange(false);
            recalcUnit();
            return;
        }
        SRecuResult record;
        switch (s->RunEngine(record)) {
        case CRecupStaticoSect::EngineStatus::NoLibrary:
            AfxMessageBox(QStringLiteral("Errore in HolmakSTARTUP: ") + TessarinBridge::LastError(), MB_OK);
            return;
        case CRecupStaticoSect::EngineStatus::StartFailed:
            AfxMessageBox(QStringLiteral("Errore in HolmakSTARTUP"), MB_OK);
            return;
        case CRecupStaticoSect::EngineStatus::CalcFailed:
            AfxMessageBox(QStringLiteral("Errore in HolmakCALCPWT"), MB_OK);
            return;
        case CRecupStaticoSect::EngineStatus::ResultFailed:
            AfxMessageBox(QStringLiteral("Errore in HolmakGETRESULTPWT"), MB_OK);
            return;
        case CRecupStaticoSect::EngineStatus::Ok:
            break;
        }
        m_results = {record};
        s->AddFanEffects(m_results[0]);
        s->m_bCalcolata = 1;
        // The result list holds the exchangers of a quantity.
        const bool listed = m_results.at(0).quantity != 0;
        s->SetModified(listed);
        CRecupStaticoView::AfterRating(*s, u);
        if (restoring) {
            if (listed && s->POS >= 0 && s->POS < m_results.size())
                select(s->POS);
            if (s->GetValAccessorio(204) == 552)
                s->SizeBuiltInFilter();
            return;
        }
        // The first (the one) row of the list chosen, its pressure
        // difference checked, its summer check made; the unit and its fans
        // follow.
        select(listed ? 0 : -1);
        int textId = 0;
        if (!s->CheckPressureDifference(textId)) {
            recalcUnit();
            exchange(false);
        } else if (s->MARCA == 1 || s->MARCA == 5) {
            exchange(false);
            recalcUnit();
        }
        summerCheck();
        recalcUnit();
        if (u) {
            u->UpdateViews(true, 0, 1);
            u->UpdateViews(false, 0, 1);
        }
    }

    // The exchanger page's answer.
    void pageUpdate(const CHintRecord *record, int hint)
    {
        CRecupStaticoSect *s = plate();
        COffer *u = unit();
        switch (hint) {
        case 5:
            m_restoring = true;
            if (int(option("LATOEFFETTIVORECUPERATORE")) != 2)
                m_sideOpen = s->LATOEFF != 0;
            m_heightOpen = s->ALTEFF != 0;
            CRecupStaticoView::PackRule(*s, m_logic);
            return;
        case 4: {
            s->TakeUnitFlows();
            catalogueLayout();
            if (u && (u->m_bCatalogo || u->SERIEMAC == 1))
                s->STAMPAVERIFICA = 1;
            if (!s->EcodesignRated())
                s->BYPASSDAMPERS = 0;
            exchange(false);
            const auto *obj = dynamic_cast<const CHintObj *>(record);
            bool rated = false;
            if (m_restoring) {
                CRecupStaticoView::MakerAccessories(m_logic, s->MARCA);
                if (s->POS >= 0) {
                    rate(true);
                    rated = true;
                    m_restoring = false;
                    if (loading())
                        m_logic.ApplyAllRows();
                } else {
                    m_restoring = false;
                }
            } else if (obj && obj->value == 2 && s->recalcNeeded) {
                // The unit asks for the exchanger of its new air.
                rate(false);
                rated = true;
            }
            if (rated && !m_results.isEmpty() && s->POS >= 0 && s->POS < m_results.size())
                select(s->POS);
            summerCheck();
            return;
        }
        case 3:
            if (!m_restoring)
                m_logic.ApplyAllRows();
            return;
        case 1059:
            // The unit's winter air data changed: the section takes them (the
            // plate works on the unit's winter set) and is rated on them.
            if (u) {
                s->TakeUnitAirData();
                exchange(false);
                rate(false);
                summerCheck();
                exchange(false);
            }
            return;
        case 25:
        case 26:
            CRecupStaticoView::DamperRules(*s, u, hint);
            return;
        case 1123:
            CRecupStaticoView::FilterCellsAlone(*s, u);
            return;
        case 1133:
            if (s->IsCalcolata() && (s->MARCA == 1 || s->MARCA == 5)) {
                int textId = 0;
                if (!s->CheckPressureDifference(textId)) {
                    recalcUnit();
                    exchange(false);
                } else {
                    exchange(false);
                    recalcUnit();
                }
            }
            return;
        case 27:
            s->m_bPortataCambiata = 1;
            return;
        case 30:
            m_logic.LoadAccessori(true);
            m_logic.ApplyAllRows();
            return;
        case OWNMSG_WINDOWS_CALCOLAPREZZO:
            exchange(true);
            return;
        default:
            return;
        }
    }
};

// ---- the wheel ---------------------------------------------------------------------------------

class WheelStandIn : public RecoveryStandIn {
public:
    using RecoveryStandIn::RecoveryStandIn;

    void OnInitialUpdate() override
    {
        CRecupRotativoSect *s = wheel();
        if (!s)
            return;
        Reload(false);
        m_loaded = true;
        fillMakers(CRecupRotativoView::MakerCodes());
        if (option("VERIFICA_ESTIVA_RECUP") == 0)
            s->STAMPAVERIFICA = 0;
        // A new wheel takes the installation's maker; a wheel read from an
        // offer keeps the maker it was calculated with.
        if (s->POSIZIONE < 0 && s->modelText.isEmpty())
            s->MARCA = s->defaultMaker;
        CRecupRotativoView::MakerAccessories(*s, m_logic);
        variatorRule();
        m_initialised = true;
        m_shownRatings = s->m_nValutazioniSenzaPagina;
        exchange(false);
        initDampers(true);
    }
    void OnUpdate(CDocView *, int hint, const CHintRecord *record) override
    {
        CRecupRotativoSect *s = wheel();
        if (!s || !m_initialised)
            return;
        pageUpdate(record, hint);
        dampersUpdate(hint);
    }

    void BeforePageBuilt() override
    {
        RecoveryStandIn::BeforePageBuilt();
        if (CRecupRotativoSect *s = wheel())
            m_keptMaker = s->MARCA;
    }
    void PageBuilt(QWidget *view) override
    {
        RecoveryStandIn::PageBuilt(view);
        CRecupRotativoSect *s = wheel();
        if (!s)
            return;
        s->MARCA = m_keptMaker;
        auto *tabs = qobject_cast<CTabFormView *>(view);
        auto *page = tabs ? dynamic_cast<CRecupRotativoView *>(tabs->GetTabView(0)) : nullptr;
        // The candidates of the stored wheel, as the page lists them when
        // the unit opens.
        if (!page)
            return;
        // The page's controls as the unit's refresh leaves them (the
        // section is as the stand-in left it: the refresh finds nothing to
        // change).
        page->OnUpdate(nullptr, 4, nullptr);
        if (m_candidatesDue)
            page->ShowStoredCandidates();
    }

protected:
    void Exchange(bool save) override { exchange(save); }

private:
    qint32 m_keptMaker = 0;
    bool m_candidatesDue = false;
    int m_shownRatings = 0;

    CRecupRotativoSect *wheel() const { return dynamic_cast<CRecupRotativoSect *>(Section()); }

    void variatorRule()
    {
        if (option("VARIATORE_PER_ECO") == 0 || !wheel())
            return;
        if (!CRecupRotativoView::VariatorRule(*wheel()))
            m_checks.insert(1565, false);
    }
    // The flows' fields and the input fields.
    QList<NumberField> inputFields()
    {
        CRecupRotativoSect *s = wheel();
        QList<NumberField> fields{{1009, &s->outdoorFlowDisplay, 3, 0, 1e6}, {1010, &s->exhaustFlowDisplay, 3, 0, 1e6}};
        return fields + CRecupRotativoView::InputFields(*s, unit());
    }
    // The page's exchange with the section; on taking, the first field
    // that does not take its number back (or 0).
    int exchange(bool save)
    {
        CRecupRotativoSect *s = wheel();
        COffer *u = unit();
        if (!s)
            return 0;
        s->outdoorFlowDisplay = CRecoveryPageBase::FlowInDisplayUnit(u, s->PORTESTERNA);
        s->exhaustFlowDisplay = CRecoveryPageBase::FlowInDisplayUnit(u, s->PORTESPULSA);
        if (!save) {
            showFields(CRecupRotativoView::InputFields(*s, u));
            const std::pair<int, qint32> checks[] = {{1563, s->NOEUROVENT}, {1494, s->STAMPAVERIFICA},
                                                     {1564, s->BRINA},      {1565, s->VARIATORE},
                                                     {1497, s->CALCESTIVO}};
            for (const auto &[id, value] : checks)
                m_checks.insert(id, value != 0);
            if (!s->modelText.isEmpty())
                s->IsCalcolata();
            m_shown.insert(1009, s->outdoorFlowDisplay);
            m_shown.insert(1010, s->exhaustFlowDisplay);
            m_logic.ShowAccessoriValues();
            showMaker(s->MARCA);
            return 0;
        }
        // The flows reach the section as they are typed: their fields are
        // only checked.
        int bad = 0;
        for (const NumberField &f : inputFields().mid(0, 2)) {
            double v = 0;
            if (!CRecoveryPageBase::FieldGivesBack(f, m_shown.value(f.id), v) && !bad)
                bad = f.id;
        }
        if (const int field = takeFields(CRecupRotativoView::InputFields(*s, u)); !bad)
            bad = field;
        s->NOEUROVENT = checked(1563);
        s->STAMPAVERIFICA = checked(1494);
        s->BRINA = checked(1564);
        s->VARIATORE = checked(1565);
        s->CALCESTIVO = checked(1497);
        m_logic.ApplyAllRows();
        if (m_makerShown >= 0)
            s->MARCA = m_makerShown;
        return bad;
    }

    // The chosen wheel's summer check (the library makers').
    void summerCheck(CRecupRotativoCalc &calc)
    {
        CRecupRotativoSect *s = wheel();
        const int m = calc.maker >= 0 ? calc.maker : s->MARCA;
        if (m == CRecupRotativoSect::HEATEX || m == CRecupRotativoSect::KLINGENBURG || m == CRecupRotativoSect::KLINGENBURG3)
            calc.RecalcResult(false, -1, -1);
        exchange(false);
    }
    QString limitsText() const
    {
        return CRecoveryPageBase::PageText(1140392)
            .replace(QStringLiteral("(V1)"), QString::number(wheel()->DPIMPOSTATA, 'f', 0))
            .replace(QStringLiteral("(V2)"), QString::number(wheel()->MINREND, 'f', 0));
    }
    // "Calcolo" as the page makes it: the wheels of the maker listed, the
    // chosen one kept while it is among them (else the cheapest), its
    // summer check; the unit and its fans follow. The page built later
    // lists the candidates again.
    // `thenSummer`: the summer check made again afterwards, whatever came
    // of it (the page's answer to new design air).
    void rate(bool thenSummer)
    {
        CRecupRotativoSect *s = wheel();
        COffer *u = unit();
        CRecupRotativoCalc calc(s);
        calc.onRecalcUnit = [] { recalcUnit(); };
        const auto noResults = [&] {
            calc.ClearResults();
            exchange(false);
            recalcUnit();
        };
        const auto done = [&] {
            if (thenSummer)
                summerCheck(calc);
            calc.ReleaseServer();
            m_candidatesDue = true;
        };
        exchange(true);
        if (!s->m_bIngressoDato && s->TakeInletAir())
            exchange(false);
        s->FissaBaseIngresso();
        calc.effectiveWheelSide = 0;
        // The input check: a field that does not take its number back is
        // said as the page says it.
        const int bad = exchange(true);
        if (bad)
            for (const NumberField &f : inputFields())
                if (f.id == bad)
                    reportBadField(f);
        const int refusal = bad ? -1 : calc.CheckInputs();
        if (refusal > 0)
            AfxMessageBox(CRecoveryPageBase::PageText(refusal), MB_OK);
        if (refusal != 0) {
            noResults();
            s->POSIZIONE = -1;
            s->m_bCalcolata = 0;
            s->SetModified(true);
            done();
            return;
        }
        calc.maker = !m_makers.isEmpty() ? m_makerShown : s->MARCA;
        const QString chosen = s->modelText;
        int status = 0;
        const int boxesBefore = messageBoxesShown();
        switch (calc.Calculate(status)) {
        case CRecupRotativoCalc::Outcome::NoCatalogueWheel:
            noResults();
            s->m_bCalcolata = 0;
            calc.ReportRecuperatorStatus(0, true);
            done();
            return;
        case CRecupRotativoCalc::Outcome::RecuperatorEnded:
            exchange(false);
            recalcUnit();
            done();
            return;
        case CRecupRotativoCalc::Outcome::NoLibraryWheel:
            noResults();
            calc.ReportRecuperatorStatus(status, true);
            done();
            return;
        case CRecupRotativoCalc::Outcome::Records:
            break;
        }
        if (!calc.results.isEmpty()) {
            // The list keeps the wheels that fit.
            const qsizetype before = calc.results.size();
            calc.DropUnfitting();
            s->SetModified(calc.results.isEmpty());
            if (before > 0 && calc.results.isEmpty())
                AfxMessageBox(CRecoveryPageBase::PageText(s->MARCA == CRecupRotativoSect::HEATEX ? 1140391 : 1140390),
                              MB_OK | MB_ICONINFORMATION);
            if (loading() && !(u && u->m_bCatalogo)) {
                done();
                return;
            }
            const int b = calc.ChooseResult(chosen);
            if (b != -1) {
                const QString priceText = calc.ApplyResult(b);
                if (!priceText.isEmpty())
                    AfxMessageBox(priceText, MB_OK);
                exchange(false);
                recalcUnit();
                if (s->BuiltInFilter() && s->filter1())
                    s->filter1()->GetPerditaCarico(0);
                s->m_bCalcolata = 1;
                summerCheck(calc);
                recalcUnit();
                if (u) {
                    u->UpdateViews(true, 0, 1);
                    u->UpdateViews(false, 0, 1);
                }
                if (u && u->m_bCatalogo && !loading()) {
                    const double drop = std::max(s->DPESTERNA, s->DPESPULSA);
                    const bool overDrop = s->DPIMPOSTATA > 0 && drop > 1.05 * s->DPIMPOSTATA;
                    const bool underEfficiency = s->MINREND > 0 && s->RENDIMENTO < s->MINREND;
                    if (overDrop || underEfficiency)
                        AfxMessageBox(CRecoveryPageBase::PageText(1140393)
                                          .replace(QStringLiteral("(V1)"), s->modelText)
                                          .replace(QStringLiteral("(V2)"), QString::number(drop, 'f', 0))
                                          .replace(QStringLiteral("(V3)"), QString::number(s->RENDIMENTO, 'f', 1))
                                          + QLatin1Char('\n') + limitsText(),
                                      MB_OK | MB_ICONINFORMATION);
                }
                done();
                return;
            }
        } else if (messageBoxesShown() == boxesBefore) {
            AfxMessageBox(CRecoveryPageBase::PageText(1140391) + QLatin1Char('\n') + limitsText(),
                          MB_OK | MB_ICONINFORMATION);
        }
        calc.ClearResults();
        s->SetModified(true);
        exchange(false);
        s->m_bCalcolata = 0;
        recalcUnit();
        done();
    }

    void pageUpdate(const CHintRecord *record, int hint)
    {
        CRecupRotativoSect *s = wheel();
        COffer *u = unit();
        switch (hint) {
        case 4: {
            CRecupRotativoView::MakerAccessories(*s, m_logic);
            variatorRule();
            s->TakeUnitFlows();
            exchange(false);
            const auto *obj = dynamic_cast<const CHintObj *>(record);
            if (obj && obj->value == 2 && s->recalcNeeded)
                rate(false); // the unit asks for the wheel of its new air
            else if (loading())
                m_candidatesDue = true;
            return;
        }
        case 3:
            m_logic.ApplyAllRows();
            return;
        case 25:
        case 26:
            CRecupRotativoView::DamperRules(*s, u);
            return;
        case 1059:
        case 1060:
            if ((hint == 1059) == s->UseWinterSet()) {
                // The unit's design air changed: the wheel follows the air
                // that reaches it again, whatever was typed on the page.
                s->m_bIngressoDato = false;
                s->TakeUnitAirData();
                exchange(false);
                rate(true);
                exchange(false);
            }
            return;
        case 1123:
            if (s->BuiltInFilter()) {
                CFiltriACellaRec *f = s->filter1();
                if (f)
                    f->GetPerditaCarico(0);
            }
            return;
        case 27:
            s->m_bPortataCambiata = 1;
            return;
        case 30:
            m_logic.LoadAccessori(true);
            m_logic.ApplyAllRows();
            return;
        case OWNMSG_WINDOWS_CALCOLAPREZZO:
            // The page's fields show a wheel rated again without it first.
            if (s->m_nValutazioniSenzaPagina != m_shownRatings)
                exchange(false);
            exchange(true);
            return;
        default:
            return;
        }
    }
};

} // namespace

void RegisterRecoveryStandIns()
{
    RegisterPageStandIn(22, [](CCTADoc *doc, CBaseSect *s) -> CPageStandIn * {
        if (!dynamic_cast<CRecupStaticoSect *>(s))
            return nullptr;
        return new PlateStandIn(doc, s);
    });
    RegisterPageStandIn(23, [](CCTADoc *doc, CBaseSect *s) -> CPageStandIn * {
        if (!dynamic_cast<CRecupRotativoSect *>(s))
            return nullptr;
        return new WheelStandIn(doc, s);
    });
}

} // namespace qv
