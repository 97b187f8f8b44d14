#include "app/PageStandIn.h"

#include "app/TabView.h"
#include "sections/framework/BaseSect.h"

#include <QHash>

struct CPageStandIn::Kept {
    QHash<qint32, CAccessorioInfo> accessories;
    QHash<qint32, CValAccessorioInfo> values;
    QHash<qint32, qint32> texts;
    qint32 rows = 0;
    quint8 flowChanged = 0;
};

CPageStandIn::CPageStandIn(CCTADoc *doc, CBaseSect *section) : m_doc(doc), m_section(section)
{
    // The document pointer is a QPointer, so it reads null in the destructor if the document went
    // first.
    if (m_doc)
        m_doc->AddView(this);
}

CPageStandIn::~CPageStandIn()
{
    if (m_doc)
        m_doc->RemoveView(this);
    delete m_kept;
}

void CPageStandIn::BeforePageBuilt()
{
    // A page reads its accessories from the master data as a new section's
    // page does, which starts the section from the defaults: the section
    // keeps what it holds.
    if (!m_section)
        return;
    delete m_kept;
    // Aggregate initialisation: the values must follow the field order of Kept.
    m_kept = new Kept{m_section->m_mapAccessori, m_section->m_mapValAccessori, m_section->m_mapValTesto,
                      m_section->m_nRigheAccessori, m_section->m_bPortataCambiata};
}

void CPageStandIn::PageBuilt(QWidget *)
{
    // Without a preceding BeforePageBuilt, or on a second call, nothing is restored.
    if (!m_section || !m_kept)
        return;
    m_section->m_mapAccessori = m_kept->accessories;
    m_section->m_mapValAccessori = m_kept->values;
    m_section->m_mapValTesto = m_kept->texts;
    m_section->m_nRigheAccessori = m_kept->rows;
    m_section->m_bPortataCambiata = m_kept->flowChanged;
    delete m_kept;
    m_kept = nullptr;
}

CDocView *CPageStandIn::PageView(QWidget *page) const
{
    if (auto *tabs = qobject_cast<CTabFormView *>(page))
        return dynamic_cast<CDocView *>(tabs->GetTabView(0));
    return dynamic_cast<CDocView *>(page);
}

namespace qv {

namespace {

QHash<int, PageStandInFactory> &standInFactories()
{
    // Built on first use, so registration does not depend on static initialisation order.
    static QHash<int, PageStandInFactory> map;
    return map;
}

} // namespace

void RegisterPageStandIn(int type, PageStandInFactory factory)
{
    standInFactories().insert(type, std::move(factory));
}

void UnregisterPageStandIn(int type)
{
    standInFactories().remove(type);
}

bool HasPageStandIn(int type)
{
    const auto it = standInFactories().constFind(type);
    // An empty factory registered for a kind counts as none.
    return it != standInFactories().constEnd() && it.value();
}

CPageStandIn *MakePageStandIn(int type, CCTADoc *doc, CBaseSect *section)
{
    const auto it = standInFactories().constFind(type);
    // The factory itself may return null, as the recovery ones do for a section of another class,
    // so callers must check even after HasPageStandIn.
    return it != standInFactories().constEnd() && it.value() ? it.value()(doc, section) : nullptr;
}

} // namespace qv
