#pragma once
// Stand-ins for section pages that are built when first shown.
//
// A unit opened from the archive (or a template) does not build the page of a
// section whose kind has a stand-in: the stand-in answers the document's hints
// for the section until the page is first shown, doing to the section what
// the page would do at load and on each hint, on the section's data alone
// (no widgets). A kind without a stand-in builds its page at load.
//
// To give a kind a stand-in:
//   1. derive from CPageStandIn and answer OnUpdate (and, where the page does
//      something at load, OnInitialUpdate / UpdateData) as the page would;
//   2. where building the page resets something the section holds, keep it in
//      BeforePageBuilt and give it back in PageBuilt (the base keeps and gives
//      back the section's accessories; call it from an override);
//   3. register a factory for the kind codes: qv::RegisterPageStandIn(code,
//      [](CCTADoc *d, CBaseSect *s) { return new CMyStandIn(d, s); }), from a
//      function of your own file called by qv::RegisterSectionPages.
//
// What the frame does with it (app/FrameSections.cpp): at load it makes the
// stand-in with the kind's factory instead of building the page, calls
// OnInitialUpdate once and then UpdateData(false) after the section's stored
// rows are read (as it does with a page); the stand-in stands in the
// document's views from its construction to its destruction. When the page is
// first asked for (CMainFrame::SectionPage) the frame calls BeforePageBuilt,
// builds the page, calls PageBuilt(page) (page null when it could not be
// built), puts PageView(page) in the stand-in's place among the document's
// views, deletes the stand-in and shows the section's data on the page.

#include "app/CTADoc.h"

#include <QPointer>
#include <functional>

class CBaseSect;
class QWidget;

class CPageStandIn : public CDocView {
public:
    // Joins the document's views.
    CPageStandIn(CCTADoc *doc, CBaseSect *section);
    // Leaves the document's views.
    ~CPageStandIn() override;
    CPageStandIn(const CPageStandIn &) = delete;
    CPageStandIn &operator=(const CPageStandIn &) = delete;

    CBaseSect *Section() const { return m_section; }
    CCTADoc *Document() const { return m_doc; }

    // The page is about to be built: keep what building it resets.
    virtual void BeforePageBuilt();
    // The page is built (null when it could not be): the section gets back
    // what BeforePageBuilt kept and the page what the stand-in holds.
    virtual void PageBuilt(QWidget *page);
    // The view of the page that takes the stand-in's place among the
    // document's views: the page's first tab of a tab view, else the page.
    virtual CDocView *PageView(QWidget *page) const;
    // The unit was calculated again (CMainFrame::RecalcUnit, in the air's
    // order): a section whose page follows the air upstream does it here.
    virtual void FollowUpstreamAir() {}

private:
    QPointer<CCTADoc> m_doc;
    CBaseSect *m_section = nullptr;
    struct Kept;
    Kept *m_kept = nullptr;
};

namespace qv {

using PageStandInFactory = std::function<CPageStandIn *(CCTADoc *doc, CBaseSect *section)>;
// A kind's stand-in factory (one per kind code; a later one replaces it).
void RegisterPageStandIn(int type, PageStandInFactory factory);
void UnregisterPageStandIn(int type);
bool HasPageStandIn(int type);
// The kind's stand-in for the section; null when the kind has none.
CPageStandIn *MakePageStandIn(int type, CCTADoc *doc, CBaseSect *section);

} // namespace qv
