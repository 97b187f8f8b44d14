#include "app/TabView.h"

#include "app/CTADoc.h"
#include "platform/ProgramMessages.h"

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QTabBar>

namespace {
constexpr int kToolTipBuffer = 80; // characters of a tip, terminator included
}

CTabFormView::CTabFormView(QWidget *parent) : QTabWidget(parent)
{
    setDocumentMode(true);
    setTabPosition(QTabWidget::North);
    connect(this, &QTabWidget::currentChanged, this, &CTabFormView::OnCurrentChanged);
}

CTabFormView::~CTabFormView() = default;

QWidget *CTabFormView::AddTabView(const QString &label, QWidget *page, CCTADoc *doc, const QString &toolTip,
                                  bool sendInitialUpdate)
{
    if (!page)
        return nullptr;
    if (doc)
        m_doc = doc;
    // The page becoming the first tab is announced once it stands in the list.
    const QSignalBlocker block(this);
    const int index = addTab(page, label);
    m_toolTips.append(toolTip);
    setTabToolTip(index, toolTip.left(kToolTipBuffer - 1));
    if (!m_active)
        m_active = currentWidget();
    if (sendInitialUpdate) {
        if (auto *view = dynamic_cast<CDocView *>(page))
            view->OnInitialUpdate();
        qv::SendProgramMessage(page, OWNMSG_WINDOWS_REFRESHVIEW, 0, 0);
    }
    return page;
}

void CTabFormView::RemoveTab(int index)
{
    if (index < 0 || index >= count())
        return;
    QWidget *page = widget(index);
    removeTab(index);
    if (index < m_toolTips.size())
        m_toolTips.removeAt(index);
    delete page;
}

void CTabFormView::SetActiveTab(int index) { setCurrentIndex(index); }

QWidget *CTabFormView::GetTabView(int index) const
{
    if (index == -1)
        return count() > 0 ? currentWidget() : nullptr;
    if (index >= 0 && index < count())
        return widget(index);
    return nullptr;
}

void CTabFormView::SetTabImages(const QString &pictureFile, int width, const QColor &transparent)
{
    QImage strip(pictureFile);
    if (strip.isNull() || width <= 0)
        return;
    strip = strip.convertToFormat(QImage::Format_ARGB32);
    const QRgb key = transparent.rgb() & 0xFFFFFF;
    for (int y = 0; y < strip.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(strip.scanLine(y));
        for (int x = 0; x < strip.width(); ++x)
            if ((line[x] & 0xFFFFFF) == key)
                line[x] = 0;
    }
    for (int i = 0; i < count(); ++i) {
        if ((i + 1) * width > strip.width())
            break;
        setTabIcon(i, QIcon(QPixmap::fromImage(strip.copy(i * width, 0, width, strip.height()))));
    }
}

bool CTabFormView::TabToolTipText(int index, QString &text) const
{
    if (index < 0 || index >= m_toolTips.size())
        return false;
    text = m_toolTips.at(index).left(kToolTipBuffer - 1);
    return true;
}

void CTabFormView::OnCurrentChanged(int index)
{
    // The page that was active hears of the change first, then the new one.
    QWidget *now = index >= 0 ? widget(index) : nullptr;
    if (m_active && m_active != now)
        qv::SendProgramMessage(m_active, OWNMSG_WINDOWS_TABCHANGING, 0, 0);
    m_active = now;
    if (now)
        qv::SendProgramMessage(now, OWNMSG_WINDOWS_TABCHANGED, 0, 0);
}

CMyTabFormView::CMyTabFormView(QWidget *parent) : CTabFormView(parent)
{
    // The tabs carry the pages; the labels stay hidden until a page shows them.
    CreateLabels(this);
    m_pTitle->hide();
    m_pLabel2->hide();
    m_pLabel3->hide();
}

bool CMyTabFormView::event(QEvent *event)
{
    if (qv::ProgramMessageEvent::isProgramMessage(event)) {
        auto *m = static_cast<qv::ProgramMessageEvent *>(event);
        switch (m->message()) {
        case OWNMSG_WINDOWS_UPDATECAPTION:
            UpdateTitle(int(m->wParam() & 0xFFFF), m->lParam() != 0);
            m->setResult(0);
            return true;
        case OWNMSG_WINDOWS_UPDATETITLE:
            m->setResult(UpdateFrameTitle(reinterpret_cast<QWidget *>(m->wParam()), m_pSezione));
            return true;
        default:
            break;
        }
    }
    return CTabFormView::event(event);
}
