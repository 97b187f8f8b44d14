#include "app/SectionPages.h"

#include "app/MainFrame.h"
#include "app/TabView.h"
#include "core/Language.h"
#include "sections/coils/ui/BatteriaBaseView.h"
#include "sections/coils/ui/BatteriaElettricaView.h"
#include "sections/framework/BaseSect.h"
#include "sections/fans/ui/VentilView.h"
#include "sections/humidifiers/ui/UmidifVaporeView.h"
#include "sections/recovery/ui/RecupTabView.h"
#include "sections/framework/ui/BaseGrid.h"
#include "sections/other/ui/CustomView.h"
#include "sections/other/ui/GasHeaterView.h"
#include "sections/other/ui/MultizonaTabView.h"
#include "sections/other/ui/SilenziatoreView.h"

namespace qv {
namespace {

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
    // Mixing boxes (6, 7, 8), junctions, inspections and separators: the grid page.
    for (int type : {6, 7, 8, 25, 26, 42})
        CMainFrame::RegisterSectionView(type, [](int, CBaseSect *s, QWidget *p) {
            return singlePageView<CBaseGrid>(s, p);
        });
}

} // namespace qv
