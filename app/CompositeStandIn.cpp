// The composite section's view (kinds 32 to 40: a page per member) before it
// is first shown. The view's own work is to have each member's page take its
// controls into the member on the unit's refresh, before a print and before
// a price; each member's page does the rest. The stand-in does the view's
// work and holds a stand-in per member, each doing what the member's page
// does, on the member's data alone:
//   - filters (9 to 14) and fans (21): their kinds' own stand-ins (the member
//     pages are those of the kinds on their own);
//   - the silencer and the mixing box (20, 6): their kinds' stand-ins (the
//     member pages are the silencer's page, whose selection calculates it,
//     and the box's damper page, whose "Calcola" does);
//   - the plenum (24): its member page is the plain accessory grid, so the
//     grid's stand-in;
//   - the water heating coil (4): its page's section functions, as its
//     kind's stand-in calls them; what only the page does builds the
//     composite's view.
// A composite with a member of another kind (the cooling coil, 3: kinds 34
// and 40) builds its view as the unit loads.
//
// The member stand-ins stand among the document's views in the places the
// member pages take (after the composite's), so that they hear each hint in
// the pages' order; when the view is built each member page takes its
// stand-in's place.

#include "app/CTAApp.h"
#include "app/MainFrame.h"
#include "app/PageStandIn.h"
#include "app/SectionPages.h"
#include "app/SectionStandIns.h"
#include "core/Options.h"
#include "offer/Offer.h"
#include "offer/SectionRoles.h"
#include "platform/ProgramMessages.h"
#include "sections/coils/BatteriaSect.h"
#include "sections/coils/ui/BatteriaBaseView.h"
#include "sections/framework/BaseSect.h"

#include <memory>
#include <vector>

namespace qv {
namespace {

CMainFrame *mainFrame()
{
    CCTAApp *app = AfxGetApp();
    return app ? app->mainFrame() : nullptr;
}

// The member's page, once the composite's view is built.
CDocView *memberPage(CBaseSect *member)
{
    auto *page = member ? static_cast<QWidget *>(member->m_pPagina) : nullptr;
    return page ? dynamic_cast<CDocView *>(page) : nullptr;
}

// Builds the composite's view in its stand-in's place (the stand-in and its
// members' are gone once it returns); false when it could not be built.
bool buildCompositeView(CBaseSect *composite)
{
    CMainFrame *frame = mainFrame();
    COffer *u = composite ? composite->m_pOffer : nullptr;
    const int index = u ? int(u->Sezioni().indexOf(composite)) : -1;
    return frame && index >= 0 && frame->SectionPage(index);
}

// The members from the index on: their pages hear the hint a member's
// stand-in answered by building the composite's view (the pages were not
// among the document's views as it sent the hint).
void tellMemberPages(CBaseSect *composite, int from, CDocView *sender, int hint, const CHintRecord *record)
{
    auto *members = dynamic_cast<CompositeSection *>(composite);
    for (int i = from; members && i < members->MemberCount(); ++i)
        if (CDocView *page = memberPage(members->Member(i)))
            page->OnUpdate(sender, hint, record);
}

// A plenum's member page: the accessory grid
// with the section's length and its drop.
class MemberGridStandIn : public SectionPageStandIn {
public:
    using SectionPageStandIn::SectionPageStandIn;

    void OnInitialUpdate() override
    {
        Reload(false);
        m_loaded = true;
        if (CBaseSect *s = Section(); s && s->IsCalcolata())
            s->GetPerditaCarico(0);
    }

protected:
    bool ShowsOwnDrop() const override { return true; }
};

// The water heating coil's member page: the hints its kind's stand-in
// answers with the page's section functions are answered the same way; the
// others build the composite's view, whose coil page answers them.
class MemberCoilStandIn : public CPageStandIn {
public:
    MemberCoilStandIn(CCTADoc *doc, CBaseSect *member, CBaseSect *composite, int index)
        : CPageStandIn(doc, member), m_composite(composite), m_index(index)
    {
    }

    void UpdateData(bool save) override
    {
        CBatteriaSect *s = coil();
        if (!s)
            return;
        COffer *u = s->m_pOffer;
        if (!save) {
            CBatteriaBaseView::ShowAlone(*s, u, u && u->CaricamentoSezioni, false);
            return;
        }
        if (CBatteriaBaseView::KeepsInputsAlone(*s, u))
            CBatteriaBaseView::ExchangeAlone(*s, u);
        else if (CDocView *page = buildPage())
            page->UpdateData(true);
    }
    void OnUpdate(CDocView *sender, int hint, const CHintRecord *record) override
    {
        CBatteriaSect *s = coil();
        if (!s || AnswerCoilHintAlone(*s, Document(), hint, record))
            return;
        // The page's own work: the composite's view is built, and this
        // member's page and the pages after it hear the hint.
        CBaseSect *composite = m_composite;
        const int index = m_index;
        if (buildCompositeView(composite))
            tellMemberPages(composite, index, sender, hint, record);
    }
    void BeforePageBuilt() override
    {
        CPageStandIn::BeforePageBuilt();
        if (CBatteriaSect *s = coil())
            m_mode = s->MODOCALCOLO;
    }
    void PageBuilt(QWidget *page) override
    {
        CPageStandIn::PageBuilt(page);
        if (CBatteriaSect *s = coil())
            s->MODOCALCOLO = m_mode;
    }

private:
    CBaseSect *m_composite = nullptr;
    int m_index = 0;
    qint16 m_mode = 0;
    CBatteriaSect *coil() const { return dynamic_cast<CBatteriaSect *>(Section()); }
    CDocView *buildPage()
    {
        CBaseSect *member = Section();
        return buildCompositeView(m_composite) ? memberPage(member) : nullptr;
    }
};

// Whether each member's page can wait: its kind has a stand-in here.
bool membersCanWait(CompositeSection &members)
{
    for (int i = 0; i < members.MemberCount(); ++i) {
        CBaseSect *m = members.Member(i);
        const int kind = m ? int(m->m_nTipo) : 0;
        if (kind >= 9 && kind <= 14) {
            if (!HasPageStandIn(kind))
                return false;
        } else if (kind == 21 || kind == 20 || kind == 6) {
            if (!HasPageStandIn(kind))
                return false;
        } else if (kind == 4) {
            // As a heating coil on its own: an installation that shows its
            // page's advanced options builds it as the unit loads.
            if (!HasPageStandIn(4) || GetOptionValue(QStringLiteral("SHOWADVOPTION")) == 2)
                return false;
        } else if (kind != 24) {
            return false;
        }
    }
    return true;
}

class CompositeStandIn : public CPageStandIn {
public:
    CompositeStandIn(CCTADoc *doc, CBaseSect *section) : CPageStandIn(doc, section)
    {
        auto *members = dynamic_cast<CompositeSection *>(section);
        for (int i = 0; members && i < members->MemberCount(); ++i) {
            CBaseSect *m = members->Member(i);
            const int kind = int(m->m_nTipo);
            CPageStandIn *standIn = nullptr;
            if (kind == 4)
                standIn = new MemberCoilStandIn(doc, m, section, i);
            else if (kind == 24)
                standIn = new MemberGridStandIn(doc, m);
            else
                standIn = MakePageStandIn(kind, doc, m);
            m_members.emplace_back(standIn);
        }
    }
    ~CompositeStandIn() override
    {
        *m_alive = false;
        // The members' stand-ins go before the composite's.
        m_members.clear();
    }

    // The pages are made one after the other as the view is (each page's
    // first update as it joins the view).
    void OnInitialUpdate() override
    {
        forEachMember([](CPageStandIn *m) { m->OnInitialUpdate(); });
    }
    void UpdateData(bool save) override
    {
        forEachMember([save](CPageStandIn *m) { m->UpdateData(save); },
                      [save](CDocView *page) { page->UpdateData(save); });
    }
    // The view's own part: the member pages take their controls into their
    // members (the members' stand-ins hear the hint themselves after it).
    void OnUpdate(CDocView *sender, int hint, const CHintRecord *record) override
    {
        if (hint != 4 && hint != 9 && hint != OWNMSG_WINDOWS_CALCOLAPREZZO)
            return;
        const std::shared_ptr<bool> alive = m_alive;
        CBaseSect *composite = Section();
        UpdateData(true);
        // A member built the view meanwhile: its pages hear the hint, as
        // they would after the view's part.
        if (!*alive)
            tellMemberPages(composite, 0, sender, hint, record);
    }

    void BeforePageBuilt() override
    {
        CPageStandIn::BeforePageBuilt();
        forEachMember([](CPageStandIn *m) { m->BeforePageBuilt(); });
    }
    // Each member page takes what its stand-in kept and its place among the
    // document's views.
    void PageBuilt(QWidget *view) override
    {
        CPageStandIn::PageBuilt(view);
        for (const auto &m : m_members) {
            if (!m)
                continue;
            CDocView *page = memberPage(m->Section());
            m->PageBuilt(page ? static_cast<QWidget *>(m->Section()->m_pPagina) : nullptr);
            if (page && Document())
                Document()->ReplaceView(m.get(), page);
        }
    }
    // The composite's view itself takes the stand-in's place.
    CDocView *PageView(QWidget *page) const override { return dynamic_cast<CDocView *>(page); }

private:
    std::vector<std::unique_ptr<CPageStandIn>> m_members;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);

    // Does the work to each member's stand-in in turn; once a member built
    // the composite's view (the stand-ins are gone), to the member pages
    // that follow.
    template <class ToStandIn, class ToPage = std::nullptr_t>
    void forEachMember(ToStandIn toStandIn, ToPage toPage = nullptr)
    {
        const std::shared_ptr<bool> alive = m_alive;
        CBaseSect *composite = Section();
        auto *members = dynamic_cast<CompositeSection *>(composite);
        std::vector<CPageStandIn *> standIns;
        for (const auto &m : m_members)
            standIns.push_back(m.get());
        for (size_t i = 0; i < standIns.size(); ++i) {
            if (*alive) {
                if (standIns[i])
                    toStandIn(standIns[i]);
            } else if constexpr (!std::is_same_v<ToPage, std::nullptr_t>) {
                if (CDocView *page = members ? memberPage(members->Member(int(i))) : nullptr)
                    toPage(page);
            } else {
                return;
            }
        }
    }
};

} // namespace

bool CompositeWaitsForNewAir(CBaseSect *composite)
{
    // The composite's view follows the air with its first coil page.
    auto *members = dynamic_cast<CompositeSection *>(composite);
    for (int i = 0; members && i < members->MemberCount(); ++i) {
        CBaseSect *m = members->Member(i);
        if (m && (m->m_nTipo == 3 || m->m_nTipo == 4)) {
            auto *coil = dynamic_cast<CBatteriaSect *>(m);
            return coil && coil->AriaMonteCambiata();
        }
    }
    return false;
}

void RegisterCompositeStandIns()
{
    for (int type = 32; type <= 40; ++type)
        RegisterPageStandIn(type, [](CCTADoc *doc, CBaseSect *s) -> CPageStandIn * {
            auto *members = dynamic_cast<CompositeSection *>(s);
            if (!members || !membersCanWait(*members))
                return nullptr;
            return new CompositeStandIn(doc, s);
        });
}

} // namespace qv
