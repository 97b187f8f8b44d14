#include "app/SectionStandIns.h"

#include "app/TabView.h"
#include "platform/ProgramMessages.h"
#include "sections/filters/Filtri.h"
#include "sections/framework/BaseSect.h"
#include "sections/framework/SectUnit.h"
#include "sections/framework/ui/BaseGrid.h"
#include "sections/framework/ui/SectionGrid.h"
#include "sections/other/Plenum.h"

namespace qv {

SectionPageStandIn::SectionPageStandIn(CCTADoc *doc, CBaseSect *section) : CPageStandIn(doc, section)
{
    m_logic.m_pSection = section;
}

bool SectionPageStandIn::UnitLoading() const
{
    CBaseSect *s = m_logic.m_pSection;
    UnitAccess *access = s ? s->Unit() : nullptr;
    return access && access->IsLoading();
}

void SectionPageStandIn::Exchange(bool save)
{
    CBaseSect *s = m_logic.m_pSection;
    if (!s)
        return;
    // The page reads the section's length and drop each time it shows them:
    // a plenum works its length (and its door) out as it is asked.
    s->GetLunghezza();
    if (ShowsOwnDrop() && s->IsCalcolata())
        s->GetPerditaCarico(0);
    if (save)
        m_logic.ApplyAllRows();
    else
        m_logic.ShowAccessoriValues();
}

void SectionPageStandIn::OnUpdate(CDocView *, int hint, const CHintRecord *)
{
    CBaseSect *s = m_logic.m_pSection;
    if (!s)
        return;
    switch (hint) {
    case 27: // the unit's air flow changed
        s->m_bPortataCambiata = 1;
        break;
    case 3:
        if (!m_loaded) {
            Reload(false);
            m_loaded = true;
        }
        m_logic.ApplyAllRows();
        break;
    case 4:
        Exchange(false);
        if (UnitLoading())
            m_logic.ApplyAllRows();
        break;
    case OWNMSG_WINDOWS_CALCOLAPREZZO:
        m_logic.ApplyAllRows();
        break;
    case 30:
        m_loaded = false;
        Reload(true);
        m_loaded = true;
        m_logic.ApplyAllRows();
        break;
    default:
        break;
    }
}

void SectionPageStandIn::BeforePageBuilt()
{
    CPageStandIn::BeforePageBuilt();
    if (CBaseSect *s = Section())
        m_keptLength = s->m_nLunghezza;
}

void SectionPageStandIn::PageBuilt(QWidget *view)
{
    CPageStandIn::PageBuilt(view);
    if (CBaseSect *s = Section())
        s->m_nLunghezza = m_keptLength;
    // The section's tab view, or the page itself (a composite's member).
    auto *tabs = qobject_cast<CTabFormView *>(view);
    auto *page = tabs ? dynamic_cast<CBaseGrid *>(tabs->GetTabView(0)) : qobject_cast<CBaseGrid *>(view);
    if (!page)
        return;
    CSectionGrid *grid = page->Grid();
    SectionGridLogic &logic = grid->Logic();
    QObject *parent = logic.m_pParent;
    auto changed = logic.onRowChanged;
    logic = m_logic;
    logic.m_pParent = parent;
    logic.onRowChanged = changed;
    grid->setRowCount(logic.RowCount());
    if (changed)
        for (int r = 1; r <= logic.RowCount(); ++r)
            changed(r);
}

namespace {

// The filter page's work without its fields: its brand and the bank's extra
// height go back into the section unchanged (the fields show the section's
// own values), and on every unit refresh it asks the unit to be calculated
// again, as the page does.
class FilterStandIn : public SectionPageStandIn {
public:
    using SectionPageStandIn::SectionPageStandIn;

    void OnInitialUpdate() override
    {
        Reload(false);
        m_loaded = true;
        // The fields start from the section's values.
        Exchange(false);
    }
    void OnUpdate(CDocView *sender, int hint, const CHintRecord *record) override
    {
        SectionPageStandIn::OnUpdate(sender, hint, record);
        if (!Section())
            return;
        switch (hint) {
        case OWNMSG_WINDOWS_CALCOLAPREZZO:
        case 1035:
            Exchange(true);
            break;
        case 4:
            SendProgramMessage(mainWindowTarget(), OWNMSG_WINDOWS_RECALCUNIT, 1, 0);
            break;
        default:
            break;
        }
    }
    void PageBuilt(QWidget *view) override
    {
        SectionPageStandIn::PageBuilt(view);
        auto *tabs = qobject_cast<CTabFormView *>(view);
        if (auto *page = tabs ? dynamic_cast<CFiltriView *>(tabs->GetTabView(0)) : qobject_cast<CFiltriView *>(view))
            page->ShowBankFields();
    }
};

// The plenum page's work: both plenum kinds take the accessories of kind
// 16; a plenum that follows a fan keeps its stored length, and one read
// while its unit loads starts from the upright picture and the default
// length before its stored choices are read.
class PlenumStandIn : public SectionPageStandIn {
public:
    using SectionPageStandIn::SectionPageStandIn;

    void OnInitialUpdate() override
    {
        CBaseSect *s = Section();
        Reload(false);
        m_loaded = true;
        if (s && ShowsOwnDrop() && s->IsCalcolata())
            s->GetPerditaCarico(0);
        if (!s)
            return;
        if (followsFan()) {
            auto it = s->m_mapAccessori.find(CPlenum::AccLength);
            if (it != s->m_mapAccessori.end())
                it->value = CPlenum::LengthStored;
            Exchange(false);
        }
        if (UnitLoading()) {
            m_logic.EnableAccessorio(CPlenum::AccUpright);
            m_logic.SetAccessorioValue(CPlenum::AccUpright, kUprightPicture);
            m_logic.EnableAccessorio(CPlenum::AccLength);
            m_logic.SetAccessorioValue(CPlenum::AccLength, kDefaultLength);
            if (auto *plenum = dynamic_cast<CPlenum *>(s))
                plenum->StartFromLengthOf(kDefaultLength);
        }
        Exchange(false);
    }
    void OnUpdate(CDocView *sender, int hint, const CHintRecord *record) override
    {
        CBaseSect *s = Section();
        if (!s)
            return;
        const auto *target = dynamic_cast<const CSectionHint *>(record);
        const bool forThis = target && target->position == s->m_nPosizione;
        switch (hint) {
        case 5:
            Exchange(false);
            break;
        case CPlenum::HintLengthChanged:
            if (!record || forThis)
                Exchange(false);
            break;
        case 1129:
            if (forThis)
                m_logic.DisableAccessorio(target->accessory);
            break;
        case 1130:
            if (forThis)
                m_logic.EnableAccessorio(target->accessory);
            break;
        case 1096:
            s->GetLunghezza();
            break;
        case 4:
            if (UnitLoading())
                m_logic.ApplyAllRows();
            break;
        default:
            SectionPageStandIn::OnUpdate(sender, hint, record);
            break;
        }
    }

protected:
    bool ShowsOwnDrop() const override { return true; }
    void Reload(bool keepChoices) override
    {
        CBaseSect *s = Section();
        if (!s) {
            m_logic.LoadAccessori(keepChoices);
            return;
        }
        const qint32 kind = s->m_nTipo;
        s->m_nTipo = 16;
        m_logic.LoadAccessori(keepChoices);
        s->m_nTipo = kind;
    }

private:
    static constexpr int kUprightPicture = 844; // accessory 234: upright picture
    static constexpr int kDefaultLength = 447;  // accessory 166: the length a loaded plenum starts from

    bool followsFan() const
    {
        const auto *plenum = dynamic_cast<const PlenumKeep *>(Section());
        return plenum && plenum->BalancingMode() == 2;
    }
};

} // namespace

void RegisterFilterPlenumStandIns()
{
    for (int type : {9, 10, 11, 12, 13, 14})
        RegisterPageStandIn(type, [](CCTADoc *doc, CBaseSect *s) { return new FilterStandIn(doc, s); });
    for (int type : {16, 24})
        RegisterPageStandIn(type, [](CCTADoc *doc, CBaseSect *s) { return new PlenumStandIn(doc, s); });
}

} // namespace qv
