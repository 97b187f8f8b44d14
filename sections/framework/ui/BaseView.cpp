/*
 * Gives a section page its labels and the texts for its own title and the main window's title. A
 * page points m_pSezione at its section and calls CreateLabels; until both are done UpdateTitle
 * returns without effect. The two static hooks are asked first when they are set: texts otherwise
 * come from the interface language, limits from the SEZIONI table. m_bTitleActive holds the
 * highlight state, so colour and weight change only when it flips.
 */
#include "sections/framework/ui/BaseView.h"

#include "core/Language.h"
#include "sections/framework/TextFormat.h"
#include "sections/framework/BaseSect.h"
#include "core/DBCmdBase.h"
#include "core/SqlDialect.h"

#include <QSqlQuery>
#include <QWidget>
#include <QtGlobal>

std::function<bool(int, double &, double &)> CBaseView::s_typeLimits;
std::function<QString(int)> CBaseView::s_text;

namespace {

QString interfaceText(int id)
{
    if (CBaseView::s_text)
        return CBaseView::s_text(id);
    return InterfaceLanguage().GetText(id);
}

} // namespace

bool CBaseView::SectionTypeLimits(int typeCode, double &tmin, double &tmax)
{
    // A hook that is set but answers false does not end the search; the database row is still
    // tried.
    if (s_typeLimits && s_typeLimits(typeCode, tmin, tmax))
        return true;
    QSqlQuery q(QSqlDatabase::database(g_dsMacchine.connectionName()));
    q.prepare(qv::sqlFor(q, QStringLiteral("SELECT TMIN, TMAX FROM SEZIONI WHERE IDSEZIONE = ?")));
    q.addBindValue(typeCode);
    if (q.exec() && q.next()) {
        tmin = q.value(0).toDouble();
        tmax = q.value(1).toDouble();
        return true;
    }
    qWarning("The temperature limits of section type %d cannot be read: the air temperatures are not checked "
             "against them.",
             typeCode);
    return false;
}

CBaseView::CBaseView() = default;

CBaseView::~CBaseView()
{
    // In a page such as CBaseGrid the QWidget base is destroyed after this mixin, so living labels
    // are deleted here and leave their parent's child list. A label that went earlier reads as
    // null, and deleting null does nothing.
    delete m_pLabel3.data();
    delete m_pLabel2.data();
    delete m_pTitle.data();
}

void CBaseView::OnUpdate(CDocView *, int, const CHintRecord *) {}
void CBaseView::OnAccessorioValue(int) {}

void CBaseView::CreateLabels(QWidget *parent)
{
    // Each label is made only when missing, so a second call keeps those that exist. Dark blue is
    // the look that m_bTitleActive false stands for.
    if (!m_pTitle) {
        m_pTitle = new CLabel(parent);
        m_pTitle->setObjectName(QStringLiteral("title"));
        m_pTitle->SetTextColor(QColor(0, 0, 128));
    }
    if (!m_pLabel2)
        m_pLabel2 = new CLabel(parent);
    if (!m_pLabel3)
        m_pLabel3 = new CLabel(parent);
}

void CBaseView::SetTitleActive(bool on)
{
    if (!m_pTitle)
        return;
    if (on && !m_bTitleActive) {
        m_pTitle->SetTextColor(QColor(128, 0, 0));
        m_pTitle->SetFontBold(true);
        m_bTitleActive = true;
    } else if (!on && m_bTitleActive) {
        m_pTitle->SetTextColor(QColor(0, 0, 128));
        m_pTitle->SetFontBold(false);
        m_bTitleActive = false;
    }
}

void CBaseView::UpdateTitle(int mode, bool active)
{
    if (!m_pTitle || !m_pSezione)
        return;
    const QString current = m_pTitle->text();
    // The highlight is applied even when the text turns out to be unchanged.
    SetTitleActive(active);
    const QString text = mode == 1 ? m_pSezione->GetCaptionText() : interfaceText(m_pSezione->m_nIdCaption);
    if (text != current)
        m_pTitle->SetText(text);
}

QString CBaseView::FrameTitle(CBaseSect *section) const
{
    const QString product = ProductName();
    QString title = product.contains(QLatin1String("select"), Qt::CaseInsensitive)
                        ? product
                        : QStringLiteral("%1 Select").arg(product);
    if (!section)
        return title;
    // The pressure differences of a plate exchanger join with the exchanger
    // pages; until then no exchanger adds them.
    double tmin = -10000, tmax = 10000;
    // Only the hook is asked here, not the database, so without it the title shows no limits. The
    // starting values mean "no limit": an answer of -20 and 10000 adds the lower text alone.
    if (s_typeLimits && s_typeLimits(section->m_nTipo, tmin, tmax)) {
        if (tmin > -10000)
            title += QStringLiteral(" - ") + qv::FormatTextNumber(interfaceText(30220), tmin);
        if (tmax < 10000)
            title += QStringLiteral(" - ") + qv::FormatTextNumber(interfaceText(30225), tmax);
    }
    return title;
}

int CBaseView::UpdateFrameTitle(QWidget *frame, CBaseSect *section)
{
    const QString title = FrameTitle(section);
    if (frame)
        frame->setWindowTitle(title);
    return 1;
}
