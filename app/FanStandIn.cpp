// The fan page before it is first shown.
//
// The fan page selects the fan again as the unit opens (only the fan's
// inputs and the chosen model are stored) and on every hint that moves its
// duty point (the air flow, the branch's drops, the unit's rules), keeping
// its list of candidates and its chosen row. So that the fan opened without
// its page is the fan of a built page, and so that the page shown later
// shows the list the fan was chosen from, the stand-in holds the page
// itself, made without its accessory grid's editors (by far the most of a
// fan page's making) and outside the views: the stand-in hands it every
// hint the document sends, as the page would hear it. When the page is
// first shown it is that page, with its grid laid out from the rows it
// kept.

#include "app/MainFrame.h"
#include "app/PageStandIn.h"
#include "app/SectionPages.h"
#include "app/TabView.h"
#include "sections/fans/ui/VentilView.h"

#include <QHash>
#include <memory>

namespace qv {
namespace {

class FanStandIn;

// The stand-ins holding a page not yet shown, by their section.
QHash<CBaseSect *, FanStandIn *> &heldPages()
{
    static QHash<CBaseSect *, FanStandIn *> held;
    return held;
}

class FanStandIn : public CPageStandIn {
public:
    FanStandIn(CCTADoc *doc, CBaseSect *section) : CPageStandIn(doc, section)
    {
        m_page.reset(new CVentilView(doc, section, nullptr));
        // The stand-in stands in the page's place among the views.
        if (doc)
            doc->RemoveView(m_page.get());
        m_page->LayOutGridWhenShown();
        heldPages().insert(section, this);
    }
    ~FanStandIn() override
    {
        if (heldPages().value(Section()) == this)
            heldPages().remove(Section());
    }

    void OnInitialUpdate() override { m_page->OnInitialUpdate(); }
    void UpdateData(bool save) override { m_page->UpdateData(save); }
    void OnUpdate(CDocView *sender, int hint, const CHintRecord *record) override
    {
        // A hint the page itself sends is not its own to hear.
        if (sender != m_page.get())
            m_page->OnUpdate(sender, hint, record);
    }

    // The page, for the section's view: it leaves the stand-in.
    CVentilView *TakePage()
    {
        heldPages().remove(Section());
        return m_page.release();
    }

private:
    std::unique_ptr<CVentilView> m_page;
};

} // namespace

CVentilView *TakeWaitingFanPage(CBaseSect *section)
{
    FanStandIn *standIn = heldPages().value(section);
    if (!standIn)
        return nullptr;
    CVentilView *page = standIn->TakePage();
    page->LayOutGrid();
    return page;
}

namespace {

CCTADoc *fanDocumentOf(QWidget *parent)
{
    auto *frame = parent ? qobject_cast<CMainFrame *>(parent->window()) : nullptr;
    return frame ? frame->document() : nullptr;
}

// The fan section's view: a tab view of the fan page, the page its stand-in
// held when there is one.
QWidget *fanPageView(CBaseSect *section, QWidget *parent)
{
    CCTADoc *doc = fanDocumentOf(parent);
    auto *view = new CMyTabFormView(parent);
    view->m_pSezione = section;
    CVentilView *page = nullptr;
    if ((page = TakeWaitingFanPage(section))) {
        page->setParent(view);
    } else {
        page = new CVentilView(doc, section, view);
    }
    const QString label = CBaseSect::GetTypeName(section, 0);
    view->AddTabView(label, page, doc, label, true);
    view->SetActiveTab(0);
    return view;
}

} // namespace

void RegisterFanStandIns()
{
    CMainFrame::RegisterSectionView(21, [](int, CBaseSect *s, QWidget *p) { return fanPageView(s, p); });
    RegisterPageStandIn(21, [](CCTADoc *doc, CBaseSect *s) { return new FanStandIn(doc, s); });
}

} // namespace qv
