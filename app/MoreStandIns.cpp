// The stand-ins of the silencer's page (kind 20), the custom section's (43),
// the steam humidifier's (17) and the mixing boxes' pages (kinds 6, 7, 8):
// until the page is first shown, the stand-in does to the section and to
// the unit what the page does as the unit loads and changes
// (app/PageStandIn.h).
//
// Outside list mode the silencer's page is the accessory grid. In list mode
// (SELEZIONESILENZIATORI 1) the page lists a candidate layout per baffle
// count and keeps the section's chosen row: the stored row's layout once
// the sections are read (hint 5), the selection made again on each unit
// update that is no load (hint 4) and when a return-branch silencer is
// asked to select again. The stand-in does the same on the section's data:
// the candidates are built by the section, ordered as the page lists them,
// and the row the section holds is taken.

#include "app/SectionPages.h"
#include "app/SectionStandIns.h"

#include "app/TabView.h"
#include "core/Language.h"
#include "core/Options.h"
#include "offer/Offer.h"
#include "platform/MessageBox.h"
#include "platform/ProgramMessages.h"
#include "sections/framework/SectUnit.h"
#include "sections/framework/ui/BaseView.h"
#include "sections/humidifiers/UmidifVapore.h"
#include "sections/humidifiers/ui/UmidifVaporeView.h"
#include "sections/mixing/CamereMiscela.h"
#include "sections/mixing/ui/BaseGridRT.h"
#include "sections/mixing/ui/CameraMiscelaView.h"
#include "sections/other/Silenziatore.h"
#include "sections/other/ui/SilenziatoreView.h"

#include <QScopedValueRollback>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace {

class CSilencerStandIn : public qv::SectionPageStandIn {
public:
    using qv::SectionPageStandIn::SectionPageStandIn;

    void OnInitialUpdate() override
    {
        Reload(false);
        m_loaded = true;
        // A page made outside a load takes the stored row at once.
        if (!UnitLoading())
            takeStoredRow();
        Exchange(false);
    }

    void OnUpdate(CDocView *sender, int hint, const CHintRecord *record) override
    {
        CSilenziatore *s = silencer();
        if (!s || CSilenziatore::SelectionMode() != 1) {
            qv::SectionPageStandIn::OnUpdate(sender, hint, record);
            return;
        }
        switch (hint) {
        case 5:
            takeStoredRow();
            Exchange(false);
            break;
        case 4: {
            qv::UnitAccess *unit = s->Unit();
            if (unit && (unit->IsCadMode() || unit->IsLoading()))
                break;
            Exchange(false);
            select();
            break;
        }
        case CSilenziatore::HintSelectAgain: {
            const auto *target = dynamic_cast<const CSectionHint *>(record);
            if (target && target->position == s->m_nPosizione)
                select();
            break;
        }
        case 3:
        case 30:
            qv::SectionPageStandIn::OnUpdate(sender, hint, record);
            break;
        default:
            break;
        }
    }

    // The page is built from the master rows' defaults and lists its
    // candidates with them; once it has the section's choices back it
    // lists them again for the section's own accessories (the section's
    // layout stays as it is).
    void PageBuilt(QWidget *view) override
    {
        qv::SectionPageStandIn::PageBuilt(view);
        // The section's tab view, or the page itself (a composite's member).
        auto *tabs = qobject_cast<CTabFormView *>(view);
        auto *page = tabs ? dynamic_cast<CSilenziatoreView *>(tabs->GetTabView(0)) : qobject_cast<CSilenziatoreView *>(view);
        if (page && CSilenziatore::SelectionMode() == 1)
            page->OnUpdate(nullptr, 5, nullptr);
    }

private:
    CSilenziatore *silencer() const { return dynamic_cast<CSilenziatore *>(Section()); }

    // The unit has the section's size and air flow: the candidates can be built.
    static bool sized(CSilenziatore *s)
    {
        COffer *unit = s->m_pOffer;
        return unit && unit->GetNumeroMacchina(s->m_nPosizione) != -1 && unit->GetPortataAt(s->m_nPosizione) > 0;
    }

    // The stored row's layout (listing the candidates lays each out in
    // turn and leaves the section's own layout: the page's list changes
    // nothing of the section).
    void takeStoredRow()
    {
        CSilenziatore *s = silencer();
        if (s && CSilenziatore::SelectionMode() == 1 && s->SELPOS >= 1 && sized(s))
            s->EnsureSelection();
    }

    // "Seleziona" on the section's data: the candidates built and ordered as
    // the page lists them, the section's row (the first while the unit
    // loads or when it holds none) taken, the fans of the branch and the
    // unit calculated again.
    void select()
    {
        CSilenziatore *s = silencer();
        if (!s || m_selecting)
            return;
        const QScopedValueRollback<bool> selecting(m_selecting, true);
        Exchange(true);
        if (!sized(s)) {
            s->SELPOS = -1;
            return;
        }
        s->m_bCalcolata = 0;
        QList<infosilenziatoridb> list;
        s->BuildSelectionList(list);
        const QList<int> order = CSilenziatore::ListOrder(list);
        const int rows = int(order.size());
        if (rows < 1) {
            s->SELPOS = -1;
            return;
        }
        if (UnitLoading())
            s->SELPOS = -1;
        if (s->SELPOS < 1 || s->SELPOS > rows)
            s->SELPOS = 1;
        const int row = s->SELPOS;
        COffer *unit = s->m_pOffer;
        if (unit)
            unit->ResetPrice();
        s->SELPOS = row;
        s->m_bCalcolata = 1;
        s->CopySelection(&list.at(order.at(row - 1)));
        s->SetModified(false);
        Exchange(false);
        if (CCTADoc *doc = Document(); doc && unit)
            doc->UpdateFanViews(unit->GetBranchValue(5, s->m_nPosizione) != 0 ? 1 : 0, 0, 1);
        qv::SendProgramMessage(qv::mainWindowTarget(), OWNMSG_WINDOWS_RECALCUNIT, 0, 0);
    }

    bool m_selecting = false;
};

// The custom section's page shows the section's typed values and its
// accessory grid; of the document's hints it answers only the sections'
// load (its rows applied) and the accessories' reload. Its fields go back
// into the section only as the user types, never on a hint.
class CCustomStandIn : public qv::SectionPageStandIn {
public:
    using qv::SectionPageStandIn::SectionPageStandIn;

    void OnInitialUpdate() override
    {
        Reload(false);
        m_loaded = true;
        Exchange(false);
    }
    void OnUpdate(CDocView *sender, int hint, const CHintRecord *record) override
    {
        if (!Section())
            return;
        if (hint == 5) {
            Exchange(false);
            m_logic.ApplyAllRows();
        } else if (hint == 30) {
            qv::SectionPageStandIn::OnUpdate(sender, hint, record);
        }
    }

protected:
    void Exchange(bool save) override
    {
        if (!save)
            m_logic.ShowAccessoriValues();
    }
};

// ---- mixing boxes -------------------------------------------------------------------------
//
// A mixing box's view has a damper page for the box and one for each of its
// partners. Each page keeps fields that show the box's flows, damper sizes
// and place and design states, and on each hint it writes the fields back
// into the box or shows the box in them; the fields hold the figures as
// they show them (a flow in the user's unit without decimals, a temperature
// with one). A damper page's work keeps the fields' texts and check boxes
// and does what the page does with them, with the page's own rules
// (CBaseGridRT's).

double mixOption(const char *key) { return GetOptionValue(QString::fromLatin1(key)); }

QString mixText(int id) { return CBaseView::s_text ? CBaseView::s_text(id) : InterfaceLanguage().GetText(id); }

class CDamperPageWork {
public:
    CDamperPageWork(CCTADoc *doc, CCamereMiscela *box, int shownKind, const std::vector<std::unique_ptr<CDamperPageWork>> &tab)
        : m_doc(doc), m_box(box), m_tab(tab)
    {
        m_logic.m_pSection = box;
        m_logic.m_nShownKind = shownKind > 0 ? shownKind : (box ? int(box->m_nTipo) : 0);
    }

    qv::SectionGridLogic &Logic() { return m_logic; }

    // The page made: its grid read, the vertical execution of a lone
    // three-damper box, the unit's design states; then the tab view asks
    // the page to show its section again.
    void Init()
    {
        m_logic.LoadAccessori(false);
        CCamereMiscela *b = m_box;
        COffer *u = b ? b->m_pOffer : nullptr;
        if (b && m_logic.RowCount() >= 1) {
            if (!(mixOption("CAM3SERR_POSNOCHANGE") == 1.0 || b->m_nTipo != 8 || b->Owner() || b->Partner1())
                && u && u->Verticale) {
                m_vertical = true;
                verticalExecution();
            }
            refreshDesignStates();
        }
        refreshDesignStates();
    }

    void Exchange(bool save)
    {
        CCamereMiscela *b = m_box;
        if (!b)
            return;
        const bool states = CBaseGridRT::DesignStatesShown(b);
        if (save) {
            double v = 0.0;
            if (take(1015, v))
                b->m_portataDim = CBaseGridRT::StoredFlow(b, v);
            if (take(1010, v) && mixingFlowFits())
                b->m_portata = CBaseGridRT::StoredFlow(b, v);
            CBaseGridRT::KeepSizingFlow(b);
            for (int id : {1017, 1016, 1232, 1233}) {
                int decimals = 0;
                bool flow = false;
                if (double *stored = CBaseGridRT::StoredValue(b, id, decimals, flow); stored && take(id, v))
                    *stored = v;
            }
            b->m_bDimManuali = m_manualSizes ? 1 : 0;
            b->m_bPosSerrSupSx = m_manualPlace ? 1 : 0;
            if (states) {
                if (take(1011, v))
                    b->m_tempInv = v;
                if (take(1012, v))
                    b->m_umInv = v;
                if (take(1013, v))
                    b->m_tempEst = v;
                if (take(1014, v))
                    b->m_umEst = v;
            }
            m_logic.ApplyAllRows();
            return;
        }
        // The page shows the box's length as it works it out.
        b->GetLunghezza();
        for (int id : {1015, 1010, 1017, 1016, 1232, 1233})
            show(id);
        m_manualSizes = b->m_bDimManuali != 0;
        m_manualPlace = b->m_bPosSerrSupSx != 0;
        if (states)
            for (int id : {1011, 1012, 1013, 1014})
                show(id);
        m_logic.ShowAccessoriValues();
    }

    void OnUpdate(int hint)
    {
        CCamereMiscela *b = m_box;
        if (!b)
            return;
        switch (hint) {
        case 4:
        case 1058:
            b->UpdateFromUnit();
            refreshDesignStates();
            Exchange(false);
            if (hint == 4) {
                COffer *u = b->m_pOffer;
                if (u && b->m_nTipo == 8 && !b->Owner() && !b->Partner1()) {
                    const bool special = u->IsSerieMacSpecial() && b->m_nAccoppiamento == -2;
                    if (mixOption("CAM3SERRVERTICALE") == 1.0 && !u->Verticale) {
                        if (special) {
                            verticalFollowUp();
                        } else {
                            u->Verticale = true;
                            m_vertical = true;
                            verticalExecution();
                        }
                    }
                    if (u->IsSerieMacSpecial() && u->Verticale && b->m_nAccoppiamento == -2) {
                        u->Verticale = false;
                        m_vertical = false;
                        verticalExecution();
                    }
                }
                refreshDimensions();
            }
            break;
        case 5:
            Exchange(false);
            break;
        case 27:
            b->m_bPortataCambiata = 1;
            break;
        case 3:
        case 9:
        case OWNMSG_WINDOWS_CALCOLAPREZZO:
            Exchange(true);
            break;
        case 13:
            Exchange(false);
            refreshDesignStates();
            break;
        case 14:
            Exchange(true);
            if (CBaseGridRT::GiveDesignStates(b))
                Exchange(false);
            break;
        case 25:
        case 26:
            if (b->m_nTipo == 8) {
                verticalFollowUp();
                if (b->m_pOffer) {
                    b->m_pOffer->UpdateViews(1, 0, 1);
                    b->m_pOffer->UpdateViews(0, 0, 0);
                }
            }
            break;
        case 30:
            m_logic.LoadAccessori(true);
            m_logic.ApplyAllRows();
            break;
        default:
            break;
        }
    }

private:
    // The field's text as the page writes it, and the number it reads back.
    void show(int id)
    {
        int decimals = 0;
        bool flow = false;
        const double *stored = CBaseGridRT::StoredValue(m_box, id, decimals, flow);
        const double value = !stored ? 0.0 : flow ? CBaseGridRT::ShownFlow(m_box, *stored) : *stored;
        m_texts[id] = std::isfinite(value) ? QString::number(value, 'f', decimals) : QString();
        m_shown[id] = m_texts[id];
    }
    bool read(int id, double &value) const
    {
        QString text = m_texts.value(id).trimmed();
        text.replace(QLatin1Char(','), QLatin1Char('.'));
        bool ok = false;
        const double v = text.toDouble(&ok);
        if (!ok || !std::isfinite(v))
            return false;
        value = v;
        return true;
    }
    // As the page takes its fields: a text that is the one shown from the
    // section is no input, and would put back what the section had when it
    // was shown.
    bool take(int id, double &value) const
    {
        double lower = 0.0, upper = 0.0, v = 0.0;
        if (m_shown.contains(id) && m_shown.value(id) == m_texts.value(id))
            return false;
        if (!CBaseGridRT::FieldLimits(id, lower, upper) || !read(id, v) || v < lower || v > upper)
            return false;
        value = v;
        return true;
    }
    // The mixing flow a three-damper box's damper can carry, as shown.
    bool mixingFlowFits() const
    {
        double lower = 0.0, upper = 0.0, v = 0.0;
        if (!CBaseGridRT::ThreeDamperRange(m_box, lower, upper) || !read(1010, v))
            return true;
        const double lo = std::round(CBaseGridRT::ShownFlow(m_box, lower)), hi = std::round(CBaseGridRT::ShownFlow(m_box, upper));
        return v >= lo && v <= hi;
    }

    void refreshDesignStates()
    {
        if (m_box && m_box->m_pOffer && CBaseGridRT::TakeDesignStates(m_box))
            Exchange(false);
    }

    void afterSizeChange(double dropBefore)
    {
        CCamereMiscela *box = CBaseGridRT::SizingBox(m_box);
        COffer *u = m_box ? m_box->m_pOffer : nullptr;
        if (!box || !u || !m_doc || box->GetPerditaCarico(0) == dropBefore || u->m_bTemplate || !u->CheckSezioniCalcolate())
            return;
        m_doc->UpdateFanViewsForSection(m_box->m_nPosizione);
        if (u->PosRipresa >= 0 && m_box->m_nPosizione - 1 == u->PosRipresa)
            m_doc->UpdateFanViews(1, 0, 1);
    }

    // "&Calcola": the dampers sized again.
    void calculate()
    {
        CCamereMiscela *b = m_box;
        CCamereMiscela *box = CBaseGridRT::SizingBox(b);
        if (!b || !box)
            return;
        Exchange(true);
        COffer *u = b->m_pOffer;
        if (!(u && u->m_bTemplate)) {
            if (!(mixOption("DIMSERRFISSE") == 0.0 && b->m_bDimManuali))
                b->m_bDimManuali = 0;
            if (!(mixOption("HIDEPOSSERRANDA") == 0.0 && b->m_bPosSerrSupSx))
                b->m_bPosSerrSupSx = 0;
        }
        const double drop = box->GetPerditaCarico(0);
        const qint32 manual = b->m_bDimManuali;
        b->m_bDimManuali = 0;
        box->CheckDimensioni(0);
        box->CheckDimensioni(1);
        b->m_bDimManuali = manual;
        Exchange(false);
        afterSizeChange(drop);
    }
    void manualSizes()
    {
        CCamereMiscela *b = m_box;
        if (mixOption("DIMSERRFISSE") != 0.0) {
            m_manualSizes = false;
            b->m_bDimManuali = 0;
            return;
        }
        b->m_bDimManuali = m_manualSizes ? 1 : 0;
        if (!b->m_bDimManuali)
            calculate();
    }
    void manualPlace()
    {
        CCamereMiscela *b = m_box;
        const bool fixedPlace = (b->m_nTipo == 8 && (b->Partner2() || (b->Owner() && b->Owner()->m_nTipo == 8))) || b->m_nTipo == 28;
        if (fixedPlace || mixOption("HIDEPOSSERRANDA") != 0.0) {
            m_manualPlace = false;
            b->m_bPosSerrSupSx = 0;
            return;
        }
        b->m_bPosSerrSupSx = m_manualPlace ? 1 : 0;
        if (!b->m_bPosSerrSupSx)
            calculate();
    }
    // "Conferma dimensioni": the typed sizes checked, the dampers placed.
    void confirmSizes()
    {
        CCamereMiscela *b = m_box;
        CCamereMiscela *box = CBaseGridRT::SizingBox(b);
        if (!b || !box)
            return;
        Exchange(true);
        const double drop = box->GetPerditaCarico(0);
        infoSerranda &r = b->m_serranda;
        int place = b->GetValAccessorio(26), second = b->GetValAccessorio(21);
        if (place <= 0) {
            place = b->GetValAccessorio(41);
            second = b->GetValAccessorio(181);
        }
        bool accepted = true;
        if (mixOption("DIMSERRFISSE") == 0.0) {
            const bool reduced = b->IsMidRowDamper(place) || second == 492 || second == 493;
            double width = r.dimB, height = r.dimH;
            const double perDamper = r.portata / std::max(1, int(r.numSerrande));
            accepted = b->CheckDimSerranda(width, height, place, reduced, false, perDamper);
            if (accepted) {
                r.dimB = width;
                r.dimH = height;
            }
        }
        if (accepted) {
            box->CalcPosizioniSerrande(true);
        } else {
            qv::MessageBox(mixText(130405), qv::applicationTitle(), MB_OK | MB_ICONEXCLAMATION);
            calculate();
        }
        Exchange(false);
        afterSizeChange(drop);
    }
    void refreshDimensions()
    {
        CCamereMiscela *b = m_box;
        if (b->m_bDimManuali) {
            manualSizes();
        } else if (!b->m_bPosSerrSupSx) {
            calculate();
            return;
        }
        if (b->m_bPosSerrSupSx)
            manualPlace();
        confirmSizes();
    }

    void verticalExecution()
    {
        CCamereMiscela *target = m_box->Owner() ? m_box->Owner() : m_box;
        target->SetAffiancata(m_vertical);
        verticalFollowUp();
    }
    void verticalFollowUp()
    {
        CCamereMiscela *b = m_box;
        COffer *u = b ? b->m_pOffer : nullptr;
        if (!b || !u)
            return;
        if (b->m_nTipo == 8 && !b->Partner1() && b->Owner() && b->Owner()->m_nTipo == 7)
            return;
        if (b->m_nTipo == 8) {
            CCamereMiscela *p = CBaseGridRT::Partner(b);
            const bool paired = b->m_nAccoppiamento == -2 || (p && p->m_nAccoppiamento == -2);
            int from = 229, to = 93;
            if (u->Verticale || u->FIANCO != 0 || paired)
                std::swap(from, to);
            // This page's grid and the grid of the tab view's second page.
            QList<qv::SectionGridLogic *> grids{&m_logic};
            if (m_tab.size() > 1 && m_tab.at(1).get() != this)
                grids << &m_tab.at(1)->Logic();
            for (qv::SectionGridLogic *grid : grids)
                if (CBaseSect *s = grid->m_pSection; s && s->GetValAccessorio(41) == from)
                    grid->SetAccessorioValue(41, to);
            if (u->Verticale)
                COffer::ClearSezioniTop(*u);
        }
        u->ResetPrice();
        qv::SendProgramMessage(qv::mainWindowTarget(), OWNMSG_WINDOWS_RECALCUNIT, 0, 0);
    }

    CCTADoc *m_doc = nullptr;
    CCamereMiscela *m_box = nullptr;
    const std::vector<std::unique_ptr<CDamperPageWork>> &m_tab;
    qv::SectionGridLogic m_logic;
    QHash<int, QString> m_texts;
    QHash<int, QString> m_shown; // field id -> the text last shown from the section
    bool m_vertical = false, m_manualSizes = false, m_manualPlace = false;
};

// The mixing box's tab view: a damper page's work for the box and for each
// of its partners, told of each hint after the tab view has had the pages
// write their fields back.
class CMixingStandIn : public CPageStandIn {
public:
    using CPageStandIn::CPageStandIn;

    void OnInitialUpdate() override
    {
        CCamereMiscela *b = box();
        if (!b)
            return;
        b->LinkPartners();
        add(b, b->m_nTipo == 8 ? 8 : 6);
        if (CCamereMiscela *p1 = b->Partner1())
            add(p1, b->m_nTipo == 7 ? 8 : 28);
        if (CCamereMiscela *p2 = b->Partner2())
            add(p2, 8);
    }
    void UpdateData(bool save) override
    {
        for (auto &page : m_pages)
            page->Exchange(save);
    }
    void OnUpdate(CDocView *, int hint, const CHintRecord *) override
    {
        if (!box())
            return;
        if (hint == 4 || hint == 9 || hint == OWNMSG_WINDOWS_CALCOLAPREZZO)
            UpdateData(true);
        for (auto &page : m_pages)
            page->OnUpdate(hint);
    }

    // Each page reads its section's accessories from the master data as it
    // is made: the box and its partners keep what they hold.
    void BeforePageBuilt() override
    {
        CPageStandIn::BeforePageBuilt();
        m_kept.clear();
        if (CCamereMiscela *b = box())
            for (CCamereMiscela *p : {b->Partner1(), b->Partner2()})
                if (p)
                    m_kept.push_back({p, p->m_mapAccessori, p->m_mapValAccessori, p->m_mapValTesto, p->m_nRigheAccessori});
    }
    void PageBuilt(QWidget *view) override
    {
        CPageStandIn::PageBuilt(view);
        for (const Kept &k : m_kept) {
            k.section->m_mapAccessori = k.accessories;
            k.section->m_mapValAccessori = k.values;
            k.section->m_mapValTesto = k.texts;
            k.section->m_nRigheAccessori = k.rows;
        }
        m_kept.clear();
        // The box's tab view, or the damper page itself (a composite's member).
        auto *tabs = qobject_cast<CCameraMiscelaView *>(view);
        auto *single = qobject_cast<CBaseGridRT *>(view);
        if (!tabs && !single)
            return;
        // Each page's grid takes the rows its work kept (their choices and
        // which are disabled).
        for (int i = 0; i < int(m_pages.size()); ++i) {
            CBaseGridRT *page = tabs ? tabs->Page(i) : (i == 0 ? single : nullptr);
            if (!page)
                continue;
            qv::SectionGridLogic &logic = page->Grid()->Logic();
            QObject *parent = logic.m_pParent;
            auto changed = logic.onRowChanged;
            logic = m_pages.at(i)->Logic();
            logic.m_pParent = parent;
            logic.onRowChanged = changed;
            page->Grid()->setRowCount(logic.RowCount());
            if (changed)
                for (int r = 1; r <= logic.RowCount(); ++r)
                    changed(r);
        }
    }
    // The tab view takes the stand-in's place among the document's views.
    CDocView *PageView(QWidget *page) const override { return dynamic_cast<CDocView *>(page); }

private:
    CCamereMiscela *box() const { return dynamic_cast<CCamereMiscela *>(Section()); }
    void add(CCamereMiscela *section, int shownKind)
    {
        m_pages.push_back(std::make_unique<CDamperPageWork>(Document(), section, shownKind, m_pages));
        m_pages.back()->Init();
    }

    std::vector<std::unique_ptr<CDamperPageWork>> m_pages;
    struct Kept {
        CBaseSect *section;
        QHash<qint32, CAccessorioInfo> accessories;
        QHash<qint32, CValAccessorioInfo> values;
        QHash<qint32, qint32> texts;
        qint32 rows;
    };
    std::vector<Kept> m_kept;
};

// The steam humidifier's page: the section's maker as the installation
// lists them, a standard unit's producer with its size's standard steam
// flow, the section calculated again where the page does it (a standard
// unit's producer placed or read outside a load), and the steam flow and
// Dx fields, which hold the figures with two decimals and go back into the
// section when the unit asks the pages for their data.
class CSteamStandIn : public qv::SectionPageStandIn {
public:
    using qv::SectionPageStandIn::SectionPageStandIn;

    void OnInitialUpdate() override
    {
        Reload(false);
        m_loaded = true;
        CUmidifVapore *s = steam();
        if (s) {
            bool carel = false, elsteam = false;
            CUmidifVaporeView::MakerFlags(carel, elsteam);
            if (carel)
                s->Costruttore = 0;
            if (elsteam && !carel)
                s->Costruttore = 1;
            const double forced = GetOptionValue(QStringLiteral("DITTAPRODUTTORE"));
            if (forced != -1.0)
                s->Costruttore = qint16(forced);
            controls(s->Kind());
            if (s->Kind() == CUmidifVapore::KindProducer && standardUnit() && s->PortataVapore <= 0.0)
                applyStandard();
        }
        Exchange(false);
        // The tab view asks the page to show its section once it is made.
        if (s && s->TempIn == 0.0 && s->UmRel == 0.0 && s->TempOut == 0.0 && s->UmOut == 0.0) {
            s->CalcIngressoAria();
            Exchange(false);
        }
    }

    void OnUpdate(CDocView *sender, int hint, const CHintRecord *record) override
    {
        qv::SectionPageStandIn::OnUpdate(sender, hint, record);
        CUmidifVapore *s = steam();
        if (!s)
            return;
        COffer *u = s->m_pOffer;
        const bool loading = u && (u->CaricamentoSezioni || u->m_bCaricamento);
        switch (hint) {
        case 4: {
            controls(s->Kind());
            const auto *obj = dynamic_cast<const CHintObj *>(record);
            if (!loading && standardUnit() && s->Kind() == CUmidifVapore::KindProducer && obj
                && (obj->value == 2 || obj->value == s->m_nPosizione + 2)) {
                applyStandard();
                calculate();
            }
            Exchange(false);
            break;
        }
        case 5: {
            controls(s->Kind());
            if (s->Kind() == CUmidifVapore::KindProducer && standardUnit()) {
                if (!loading) {
                    applyStandard();
                    if (!s->IsCalcolata())
                        calculate();
                }
            } else if (standardUnit()) {
                s->RisultatoValido = true;
            }
            Exchange(false);
            break;
        }
        case 1056:
            Exchange(false);
            break;
        case 14:
        case 1045:
            Exchange(true);
            break;
        case 1059:
            if (u && u->CALCOLATRATTAMENTI) {
                s->CalcIngressoAria();
                Exchange(false);
            }
            break;
        default:
            break;
        }
    }

    // The page lists its size's standard humidifiers once the stand-in has
    // taken one (the section holds it already: the page's list takes the
    // same row and flow).
    void PageBuilt(QWidget *view) override
    {
        qv::SectionPageStandIn::PageBuilt(view);
        auto *tabs = qobject_cast<CTabFormView *>(view);
        auto *page = tabs ? dynamic_cast<CUmidifVaporeView *>(tabs->GetTabView(0)) : nullptr;
        if (page && m_standardTaken)
            page->ApplyStandard();
    }

protected:
    void Exchange(bool save) override
    {
        CUmidifVapore *s = steam();
        if (!s)
            return;
        s->GetLunghezza();
        if (save) {
            m_logic.ApplyAllRows();
            s->PortataVapore = read(m_flowText, s->PortataVapore);
            s->DeltaX = read(m_dxText, s->DeltaX);
            s->StampaTrattamenti = s->StampaTrattamenti != 0 ? 1 : 0;
            return;
        }
        m_logic.ShowAccessoriValues();
        m_flowText = QString::number(s->PortataVapore, 'f', 2);
        m_dxText = QString::number(s->DeltaX, 'f', 2);
        // The page shows the section's own drop once it is calculated.
        if (s->m_bCalcolata)
            s->GetPerditaCarico(0);
    }

private:
    CUmidifVapore *steam() const { return dynamic_cast<CUmidifVapore *>(Section()); }
    bool standardUnit() const
    {
        CBaseSect *s = Section();
        return s && s->m_pOffer && s->m_pOffer->m_bStandard != 0;
    }
    static double read(const QString &text, double fallback)
    {
        QString t = text.trimmed();
        t.replace(QLatin1Char(','), QLatin1Char('.'));
        bool ok = false;
        const double v = QLocale::c().toDouble(t, &ok);
        return ok && std::isfinite(v) ? v : fallback;
    }
    // What the page's controls for a supply kind set in the section: a
    // standard unit's producers are fed by mains water and their result
    // stands.
    void controls(int kind)
    {
        CUmidifVapore *s = steam();
        if (s && standardUnit()
            && (kind == CUmidifVapore::KindProducer || kind == CUmidifVapore::KindMains || kind == CUmidifVapore::KindHighPressure)) {
            s->TipoProduttore = 2;
            s->RisultatoValido = true;
        }
    }
    // The standard humidifiers of the unit's size: the section's (the first
    // when it holds none) and its steam flow.
    void applyStandard()
    {
        CUmidifVapore *s = steam();
        if (!s)
            return;
        const QList<QList<QVariant>> rows = s->StandardRows();
        m_standardTaken = true;
        if (s->PosComboProduttori < 0 || s->PosComboProduttori >= rows.size())
            s->PosComboProduttori = 0;
        if (!rows.isEmpty())
            s->PortataVapore = rows.at(s->PosComboProduttori).value(1).toDouble();
    }
    // "Calcolo" for a producer: the air that reaches the section now, the
    // producers chosen and the outlet worked out; what the calculation says
    // is said as the page says it.
    void calculate()
    {
        CUmidifVapore *s = steam();
        if (!s || s->Kind() == CUmidifVapore::KindHighPressure)
            return;
        s->SetCaptionTextId(0);
        Exchange(true);
        if (s->m_pOffer && s->m_pOffer->CALCOLATRATTAMENTI != 0 && s->AriaMonteCambiata())
            s->CalcIngressoAria();
        s->RisultatoValido = false;
        const CUmidifVapore::Esito e = s->Calcola();
        if (!e.testo.isEmpty())
            AfxMessageBox(e.testo, MB_OK);
        else if (e.messaggio)
            AfxMessageBox(mixText(e.messaggio), MB_OK);
        if (e.caption)
            s->SetCaptionTextId(e.caption);
        Exchange(false);
        if (e.fermato)
            return;
        qv::SendProgramMessage(qv::mainWindowTarget(), OWNMSG_WINDOWS_RECALCUNIT, 0, 0);
        if (CCTADoc *doc = Document())
            doc->UpdateFanViewsForSection(s->m_nPosizione);
    }

    QString m_flowText, m_dxText;
    bool m_standardTaken = false;
};

} // namespace

namespace qv {

void RegisterMoreStandIns()
{
    RegisterPageStandIn(20, [](CCTADoc *doc, CBaseSect *s) { return new CSilencerStandIn(doc, s); });
    RegisterPageStandIn(43, [](CCTADoc *doc, CBaseSect *s) { return new CCustomStandIn(doc, s); });
    RegisterPageStandIn(17, [](CCTADoc *doc, CBaseSect *s) { return new CSteamStandIn(doc, s); });
    for (int type : {6, 7, 8})
        RegisterPageStandIn(type, [](CCTADoc *doc, CBaseSect *s) { return new CMixingStandIn(doc, s); });
}

} // namespace qv
