#include "sections/mixing/ui/CameraMiscelaView.h"

#include "core/Language.h"
#include "offer/Offer.h"
#include "platform/MessageBox.h"
#include "platform/ProgramMessages.h"
#include "sections/mixing/CamereMiscela.h"
#include "sections/mixing/ui/BaseGridRT.h"

namespace {

QString uiText(int id) { return CBaseView::s_text ? CBaseView::s_text(id) : InterfaceLanguage().GetText(id); }

// Place values of the damper of a two-damper box (accessory 26) and of its
// partner (accessory 41).
constexpr int kBoxTop = 61, kBoxSide = 62, kBoxFront = 63, kBoxFrontLow = 816;
constexpr int kPartnerTop = 93, kPartnerSide = 94, kPartnerFront = 229;

} // namespace

CCameraMiscelaView::CCameraMiscelaView(CCTADoc *doc, CBaseSect *section, QWidget *parent)
    : CMyTabFormView(parent), m_doc(doc)
{
    m_pSezione = section;
    if (m_doc)
        m_doc->AddView(this);
}

CCameraMiscelaView::~CCameraMiscelaView()
{
    if (m_doc)
        m_doc->RemoveView(this);
}

CCamereMiscela *CCameraMiscelaView::Box() const { return dynamic_cast<CCamereMiscela *>(m_pSezione); }

CBaseGridRT *CCameraMiscelaView::Page(int tab) const { return dynamic_cast<CBaseGridRT *>(GetTabView(tab)); }

CSectionGrid *CCameraMiscelaView::Grid(int which) const
{
    return which == 1 ? m_grid1 : which == 2 ? m_grid2 : which == 3 ? m_grid3 : nullptr;
}

QString CCameraMiscelaView::FirstTabTitle() const
{
    CCamereMiscela *b = Box();
    if (!b)
        return QString();
    if (b->Partner2())
        return uiText(15020);
    if (b->Partner1())
        return uiText(b->m_nTipo == 7 ? 15015 : 15000);
    COffer *u = b->m_pOffer;
    const bool afterReturnStart = u && u->PosRipresa >= 0 && u->PosRipresa < b->m_nPosizione - 1;
    return uiText(afterReturnStart ? 15025 : 15010);
}

CBaseGridRT *CCameraMiscelaView::addPage(CBaseSect *section, int shownKind, const QString &title)
{
    auto *page = new CBaseGridRT(m_doc, section, shownKind, this);
    if (!AddTabView(title, page, m_doc, title, true)) {
        qv::MessageBox(qv::UiText(3471020, QStringLiteral("Impossibile creare la pagina a schede")), qv::applicationTitle(), MB_OK);
        delete page;
        return nullptr;
    }
    section->m_pPagina = page;
    return page;
}

void CCameraMiscelaView::OnInitialUpdate()
{
    CCamereMiscela *b = Box();
    if (!b)
        return;
    b->LinkPartners();
    // Each page shows its section as the kind the page is for: a two-damper
    // box with the single damper's accessories, its partner as the
    // return box, the first partner of a three-damper box as the damper
    // between the levels. The sections keep their own types.
    CBaseGridRT *first = addPage(b, b->m_nTipo == 8 ? 8 : 6, FirstTabTitle());
    if (!first)
        return;
    m_grid1 = first->Grid();
    if (CCamereMiscela *p1 = b->Partner1()) {
        const bool two = b->m_nTipo == 7;
        CBaseGridRT *page = addPage(p1, two ? 8 : 28, uiText(two ? 15000 : 15015));
        if (!page)
            return;
        m_grid2 = page->Grid();
    }
    if (CCamereMiscela *p2 = b->Partner2()) {
        CBaseGridRT *page = addPage(p2, 8, uiText(15000));
        if (!page)
            return;
        m_grid3 = page->Grid();
    }
    SetActiveTab(0);
}

void CCameraMiscelaView::UpdateData(bool save)
{
    for (int i = 0; i < count(); ++i)
        if (auto *page = dynamic_cast<CDocView *>(GetTabView(i)))
            page->UpdateData(save);
}

void CCameraMiscelaView::OnUpdate(CDocView *, int hint, const CHintRecord *)
{
    CCamereMiscela *b = Box();
    if (!b)
        return;
    if (hint == 3 && !b->Partner1() && count() > 0)
        setTabText(0, FirstTabTitle());
    else if (hint == 4 || hint == 9 || hint == OWNMSG_WINDOWS_CALCOLAPREZZO)
        UpdateData(true);
}

int CCameraMiscelaView::OnGridChanged(int row, int which)
{
    CCamereMiscela *b = Box();
    if (!b)
        return 0;
    if (COffer *u = b->m_pOffer)
        u->ResetPrice();
    const auto valueAt = [](CSectionGrid *grid, int r) {
        return grid && r >= 1 && r <= grid->Logic().RowCount() ? grid->GetCellText(r, 1).toInt() : -1;
    };
    const auto accessoryAt = [](CSectionGrid *grid, int r) {
        return grid && r >= 1 && r <= grid->Logic().RowCount() ? grid->GetCellText(r, 2).toInt() : -1;
    };
    if (b->m_nTipo == 7 && b->Partner1() && m_grid1 && m_grid2) {
        const int A = b->GetValAccessorio(26);
        const int B = b->Partner1()->GetValAccessorio(41);
        int first = -1, second = -1;
        if (which == 1) {
            const int v = valueAt(m_grid1, row);
            if (B == kPartnerTop && v == kBoxTop)
                first = kBoxTop, second = kPartnerFront;
            else if (B == kPartnerFront && v == kBoxFront)
                first = kBoxFront, second = kPartnerTop;
            else if (B == kPartnerFront && v == kBoxFrontLow)
                first = kBoxFrontLow, second = kPartnerTop;
            else if (B == kPartnerSide && v == kBoxSide)
                first = kBoxSide, second = kPartnerFront;
        } else if (which == 3) {
            const int w = valueAt(m_grid2, row);
            if (A == kBoxTop && w == kPartnerTop)
                first = kBoxFront, second = kPartnerTop;
            else if (A == kBoxFront && w == kPartnerFront)
                first = kBoxTop, second = kPartnerFront;
            else if (A == kBoxSide && w == kPartnerSide)
                first = kBoxFront, second = kPartnerSide;
            else if (A == kBoxFrontLow && w == kPartnerFront)
                first = kBoxFrontLow, second = kPartnerTop;
        }
        if (first > 0) {
            m_grid1->Logic().SelectValAccessorio(first);
            m_grid2->Logic().SelectValAccessorio(second);
            m_grid1->viewport()->update();
            m_grid2->viewport()->update();
            sendToChildren(OWNMSG_WINDOWS_GRIDRTCOMMAND, 0, 0);
        }
    } else if (b->m_nTipo == 8 && m_grid2) {
        const int g = accessoryAt(m_grid2, row), f = valueAt(m_grid2, row);
        qv::SectionGridLogic &grid = m_grid2->Logic();
        if (g == 45) {
            for (int id : {223, 126})
                f == 307 ? grid.DisableAccessorio(id) : grid.EnableAccessorio(id);
        } else if (g == 223) {
            f == 645 ? grid.EnableAccessorio(126) : grid.DisableAccessorio(126);
        }
        UpdateData(false);
    }
    return 0;
}

void CCameraMiscelaView::sendToChildren(int message, quintptr wParam, qintptr lParam)
{
    for (int i = 0; i < count(); ++i)
        if (QWidget *page = GetTabView(i))
            qv::SendProgramMessage(page, message, wParam, lParam);
}

bool CCameraMiscelaView::event(QEvent *event)
{
    if (qv::ProgramMessageEvent::isProgramMessage(event)) {
        auto *m = static_cast<qv::ProgramMessageEvent *>(event);
        switch (m->message()) {
        case OWNMSG_WINDOWS_GRIDCHANGED:
            m->setResult(OnGridChanged(int(m->wParam()), int(m->lParam())));
            return true;
        case OWNMSG_WINDOWS_RELOADVIEW:
            if (m->lParam() != 99)
                if (QWidget *page = GetTabView(-1))
                    qv::SendProgramMessage(page, OWNMSG_WINDOWS_RELOADVIEW, m->wParam(), m->lParam());
            m->setResult(1);
            return true;
        case OWNMSG_WINDOWS_REFRESHVIEW:
            sendToChildren(OWNMSG_WINDOWS_REFRESHVIEW, m->wParam(), m->lParam());
            m->setResult(1);
            return true;
        default:
            break;
        }
    }
    return CMyTabFormView::event(event);
}
