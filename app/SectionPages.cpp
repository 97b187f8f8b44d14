/*
 * Maps section type numbers to the widgets that show them, and builds the tabbed view of composite
 * sections. RegisterSectionPages hands CMainFrame one factory per type; a factory gets the section
 * and a parent widget, and finds the document through the parent's main window. Simple kinds get a
 * tab view with a single page, while composites get a CMultiSectionView that adds one page per
 * member. That view is filled by OnInitialUpdate, not by its constructor, so whoever creates it
 * must call both. Once attached to the document, it passes updates and refresh messages on to its
 * pages.
 */
#include "app/SectionPages.h"

#include "app/MainFrame.h"
#include "app/SectionStandIns.h"
#include "app/TabView.h"
#include "core/Language.h"
#include "sections/coils/ui/BatteriaBaseView.h"
#include "sections/coils/ui/BatteriaCondView.h"
#include "sections/coils/ui/BatteriaEvapView.h"
#include "sections/coils/ui/BatteriaElettricaView.h"
#include "sections/framework/BaseSect.h"
#include "sections/fans/ui/VentilView.h"
#include "sections/humidifiers/ui/UmidifVaporeView.h"
#include "sections/humidifiers/ui/UmidificatoriView.h"
#include "sections/recovery/ui/RecupTabView.h"
#include "sections/framework/ui/BaseGrid.h"
#include "sections/other/ui/CustomView.h"
#include "sections/other/ui/GasHeaterView.h"
#include "sections/other/ui/MultizonaTabView.h"
#include "sections/other/ui/SilenziatoreView.h"
#include "sections/mixing/ui/BaseGridRT.h"
#include "sections/mixing/ui/CameraMiscelaView.h"
#include "offer/SectionRoles.h"
#include "platform/MessageBox.h"
#include "platform/ProgramMessages.h"

namespace qv {
namespace {

// Goes up to the top-level window, so it works from a parent at any depth. The result is null when
// there is no parent or when that window isn't a CMainFrame, and callers pass that null on to the
// views they build.
CCTADoc *documentOf(QWidget *parent)
{
    auto *frame = parent ? qobject_cast<CMainFrame *>(parent->window()) : nullptr;
    return frame ? frame->document() : nullptr;
}

// A tab view holding one page made by makePage, labelled with the section's
// kind in the interface language.
template <typename Page>
QWidget *singlePageView(CBaseSect *section, QWidget *parent)
{
    CCTADoc *doc = documentOf(parent);
    auto *view = new CMyTabFormView(parent);
    view->m_pSezione = section;
    auto *page = new Page(doc, section, view);
    const QString label = CBaseSect::GetTypeName(section, 0);
    view->AddTabView(label, page, doc, label, true);
    view->SetActiveTab(0);
    return view;
}

} // namespace
} // namespace qv

// ---- composite sections ----------------------------------------------------------------

CMultiSectionView::CMultiSectionView(int type, CCTADoc *doc, CBaseSect *section, QWidget *parent)
    : CMyTabFormView(parent), m_type(type), m_doc(doc)
{
    // The section is set here, but no page exists yet: OnInitialUpdate reads m_pSezione later to
    // find the members.
    m_pSezione = section;
    if (m_doc)
        m_doc->AddView(this);
}

// Undoes the AddView of the constructor, so the document doesn't keep a pointer to a destroyed
// view. The null test mirrors the one there.
CMultiSectionView::~CMultiSectionView()
{
    if (m_doc)
        m_doc->RemoveView(this);
}

// Picks the page class from the member's own type, not from the composite's m_type, then adds it
// as a tab. Type 11, for instance, falls in 9 to 14 and gets CFiltriView, while 16 matches no
// branch and ends up with the plain CBaseGrid, although a section of type 16 on its own is
// registered with CPlenumView. Returns null for a null member or a refused tab. A new page type
// for composites needs a branch here as well as its registration below.
QWidget *CMultiSectionView::AddSectionPage(CBaseSect *member)
{
    if (!member)
        return nullptr;
    QWidget *page = nullptr;
    const int type = member->m_nTipo;
    if (type >= 9 && type <= 14)
        page = new CFiltriView(m_doc, member, this);
    else if (type == 21) {
        // The page the fan's stand-in held while the view waited.
        if (CVentilView *held = qv::TakeWaitingFanPage(member)) {
            // The held page was built under another parent. Taking it over makes this view its
            // owner, as the constructor argument does for the pages created here.
            held->setParent(this);
            page = held;
        } else {
            page = new CVentilView(m_doc, member, this);
        }
    }
    else if (type == 3 || type == 4)
        page = new CBatteriaBaseView(m_doc, member, this);
    else if (type == 5)
        page = new CBatteriaElettricaView(m_doc, member, this);
    else if (type == 1)
        page = new CBatteriaEvapView(m_doc, member, this);
    else if (type == 2)
        page = new CBatteriaCondView(m_doc, member, this);
    else if (type == 6)
        // The mixing box's damper page, showing the member as the box it is.
        page = new CBaseGridRT(m_doc, member, 6, this);
    else if (type == 20)
        // The silencer's own page: its selection calculates the member.
        page = new CSilenziatoreView(m_doc, member, this);
    else
        page = new CBaseGrid(m_doc, member, this);
    const QString label = CBaseSect::GetTypeName(member, 0);
    // A refused page belongs to no tab, so it is deleted at once instead of lingering as a hidden
    // child until the view goes.
    if (!AddTabView(label, page, m_doc, label, true)) {
        delete page;
        qv::MessageBox(qv::UiText(3471020, QStringLiteral("Impossibile creare la pagina a schede")), qv::applicationTitle(), MB_OK);
        return nullptr;
    }
    // Linked only after the tab has been accepted, so the failure path above never stores the page
    // it deletes.
    member->m_pPagina = page;
    return page;
}

// Adds the tabs in member order, so tab 0 is the first member. A section that isn't a composite
// leaves the view empty. The first member that yields no page ends the loop: with three members
// and a failure on the second, one tab remains and SetActiveTab isn't reached.
void CMultiSectionView::OnInitialUpdate()
{
    auto *composite = dynamic_cast<qv::CompositeSection *>(m_pSezione);
    if (!composite)
        return;
    for (int i = 0; i < composite->MemberCount(); ++i)
        if (!AddSectionPage(composite->Member(i)))
            return;
    SetActiveTab(0);
}

// Other hints are ignored. The three accepted ones all lead to the same call, which runs
// UpdateData(true) on the pages.
void CMultiSectionView::OnUpdate(CDocView *, int hint, const CHintRecord *)
{
    if (hint == 4 || hint == 9 || hint == OWNMSG_WINDOWS_CALCOLAPREZZO)
        UpdateData(true);
}

void CMultiSectionView::UpdateData(bool save)
{
    // Tabs whose widget isn't a CDocView are skipped, because the cast gives null for them.
    for (int i = 0; i < count(); ++i)
        if (auto *page = dynamic_cast<CDocView *>(GetTabView(i)))
            page->UpdateData(save);
}

// Program messages arrive as Qt events carrying their own result. The three handled here set a
// result and stop with true; the rest, like ordinary events, go to the base class, which must stay
// the last step for tabs and painting to keep working.
bool CMultiSectionView::event(QEvent *event)
{
    if (qv::ProgramMessageEvent::isProgramMessage(event)) {
        auto *m = static_cast<qv::ProgramMessageEvent *>(event);
        switch (m->message()) {
        case OWNMSG_WINDOWS_GRIDCHANGED:
            m->setResult(0);
            return true;
        case OWNMSG_WINDOWS_RELOADVIEW:
            m->setResult(1);
            return true;
        // findChildren searches recursively by default, so one loop reaches nested widgets too,
        // each receiving the original wParam and lParam.
        case OWNMSG_WINDOWS_REFRESHVIEW:
            // Every window below the view, at every level.
            for (QWidget *w : findChildren<QWidget *>())
                qv::SendProgramMessage(w, OWNMSG_WINDOWS_REFRESHVIEW, m->wParam(), m->lParam());
            m->setResult(1);
            return true;
        default:
            break;
        }
    }
    return CMyTabFormView::event(event);
}

namespace qv {

// Has to run before the frame is asked for a view of these types. The factories capture nothing,
// so one lambda can serve several types; what differs between them comes from the section passed
// in.
void RegisterSectionPages()
{
    for (int type : {9, 10, 11, 12, 13, 14})
        CMainFrame::RegisterSectionView(type, [](int, CBaseSect *s, QWidget *p) {
            return singlePageView<CFiltriView>(s, p);
        });
    for (int type : {16, 24})
        CMainFrame::RegisterSectionView(type, [](int, CBaseSect *s, QWidget *p) {
            return singlePageView<CPlenumView>(s, p);
        });
    CMainFrame::RegisterSectionView(21, [](int, CBaseSect *s, QWidget *p) { return singlePageView<CVentilView>(s, p); });
    // The coils, one coil of a run-around pair (29) among them.
    for (int type : {1, 2, 3, 4, 29})
        CMainFrame::RegisterSectionView(type, [](int, CBaseSect *s, QWidget *p) { return qv::CreateBatteriaTabView(s, p); });
    CMainFrame::RegisterSectionView(22, [](int, CBaseSect *s, QWidget *p) { return qv::CreateRecupTabView(s, p); });
    CMainFrame::RegisterSectionView(23, [](int, CBaseSect *s, QWidget *p) { return qv::CreateRecupTabView(s, p); });
    CMainFrame::RegisterSectionView(5, [](int, CBaseSect *s, QWidget *p) {
        return singlePageView<CBatteriaElettricaView>(s, p);
    });
    CMainFrame::RegisterSectionView(20, [](int, CBaseSect *s, QWidget *p) {
        return singlePageView<CSilenziatoreView>(s, p);
    });
    CMainFrame::RegisterSectionView(43, [](int, CBaseSect *s, QWidget *p) { return singlePageView<CCustomView>(s, p); });
    // The multizone section's tab view and the gas heater's page.
    for (int type : {15, 31})
        CMainFrame::RegisterSectionView(type, [](int, CBaseSect *s, QWidget *p) { return qv::CreateMultizonaTabView(s, p); });
    CMainFrame::RegisterSectionView(41, [](int, CBaseSect *s, QWidget *p) { return singlePageView<CGasHeaterView>(s, p); });
    CMainFrame::RegisterSectionView(17, [](int, CBaseSect *s, QWidget *p) {
        return singlePageView<CUmidifVaporeView>(s, p);
    });
    for (int type : {18, 19})
        CMainFrame::RegisterSectionView(type, [](int, CBaseSect *s, QWidget *p) {
            return singlePageView<CUmidificatoriView>(s, p);
        });
    // Mixing boxes: the box and its partners, a damper page each.
    for (int type : {6, 7, 8})
        CMainFrame::RegisterSectionView(type, [](int, CBaseSect *s, QWidget *p) {
            auto *view = new CCameraMiscelaView(documentOf(p), s, p);
            // The factory makes this call itself, so the view is returned already initialised.
            view->OnInitialUpdate();
            return view;
        });
    // Composite sections: a page per member.
    for (int type = 32; type <= 40; ++type)
        CMainFrame::RegisterSectionView(type, [](int t, CBaseSect *s, QWidget *p) {
            // Here the type argument is used: one lambda serves 32 to 40, and t tells the view
            // which kind it was created for. OnInitialUpdate must follow, since it adds the member
            // pages.
            auto *view = new CMultiSectionView(t, documentOf(p), s, p);
            view->OnInitialUpdate();
            return view;
        });
    // Junctions, inspections and separators: the grid page.
    for (int type : {25, 26, 42})
        CMainFrame::RegisterSectionView(type, [](int, CBaseSect *s, QWidget *p) {
            return singlePageView<CBaseGrid>(s, p);
        });
    // The kinds whose page waits until it is first shown (app/PageStandIn.h).
    RegisterGridStandIns();
    RegisterFilterPlenumStandIns();
    RegisterFanStandIns();
    RegisterMoreStandIns();
    RegisterCoilStandIns();
    RegisterZoneHeaterStandIns();
    RegisterRecoveryStandIns();
    RegisterCompositeStandIns();
}

} // namespace qv
