/*
 * Lets the user replace a section's computed length by a custom one, held in the section's
 * m_nLunghezzaForzata, where -1 means no custom length. Clicks and typing go through the two
 * handlers into that field, and DoDataExchange copies between it and the controls. Program
 * messages reach the page through event, which refreshes it or answers directly. The m_loading
 * flag marks the times when the page itself fills the controls.
 */
#include "sections/framework/ui/AdvancedOptionView.h"

#include "core/Options.h"
#include "offer/Offer.h"
#include "platform/ProgramMessages.h"
#include "platform/Settings.h"
#include "sections/framework/BaseSect.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

CAdvancedOptionView::CAdvancedOptionView(CCTADoc *doc, CBaseSect *section, QWidget *parent)
    : QWidget(parent), m_pDoc(doc)
{
    m_pSezione = section;
    auto *outer = new QVBoxLayout(this);
    CreateLabels(this);
    if (m_pTitle)
        outer->addWidget(m_pTitle);
    auto *row = new QHBoxLayout;
    m_check = new QCheckBox(QStringLiteral("Use custom length"), this);
    m_check->setObjectName(QStringLiteral("c1099"));
    m_edit = new QLineEdit(this);
    m_edit->setObjectName(QStringLiteral("c1682"));
    m_edit->setValidator(new QIntValidator(0, 99999, m_edit));
    // The edit stays closed until the box is ticked or RefreshPage finds a custom length in the
    // section.
    m_edit->setEnabled(false);
    row->addWidget(m_check);
    row->addWidget(m_edit);
    row->addWidget(new QLabel(QStringLiteral("mm"), this));
    row->addStretch(1);
    outer->addLayout(row);
    m_body = new QVBoxLayout;
    outer->addLayout(m_body);
    // The room left below the controls, until a derived page's body takes it.
    m_filler = new QWidget(this);
    m_filler->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    outer->addWidget(m_filler, 1);
    // The clicked signal, like textEdited below, comes from user action and not from setChecked or
    // setText; m_loading guards the handlers as well.
    connect(m_check, &QCheckBox::clicked, this, [this] {
        if (!m_loading)
            OnCustomLength();
    });
    connect(m_edit, &QLineEdit::textEdited, this, [this] {
        if (!m_loading)
            OnCustomLengthChanged();
    });
}

CAdvancedOptionView::~CAdvancedOptionView() = default;

void CAdvancedOptionView::OnInitialUpdate() { ApplyInternalUse(); }

void CAdvancedOptionView::OnUpdate(CDocView *, int, const CHintRecord *) {}

void CAdvancedOptionView::ApplyInternalUse()
{
    const QString key = GetOptionText(QStringLiteral("USOINTERNO"));
    // The option holds the name of a settings key, and the level is read under that name. Without
    // a name the level is 0 and both controls are hidden.
    const int level = key.isEmpty() ? 0 : qv::GetProfileInt(QStringLiteral("Options"), key, 0);
    m_check->setVisible(level > 10);
    m_edit->setVisible(level > 10);
}

void CAdvancedOptionView::DoDataExchange(bool save)
{
    if (!m_pSezione)
        return;
    if (save) {
        bool ok = false;
        const int v = m_edit->text().trimmed().toInt(&ok);
        // An unticked box stores -1 whatever the edit holds. With the box ticked, a text that is
        // no integer leaves the section's value as it was.
        m_pSezione->m_nLunghezzaForzata = m_check->isChecked() ? (ok ? v : m_pSezione->m_nLunghezzaForzata) : -1;
        return;
    }
    // The former flag is put back rather than false, so a load started inside another load does
    // not lift the outer guard.
    const bool was = m_loading;
    m_loading = true;
    m_check->setChecked(m_pSezione->m_nLunghezzaForzata != -1);
    m_edit->setText(QString::number(m_pSezione->m_nLunghezzaForzata));
    m_loading = was;
}

void CAdvancedOptionView::OnCustomLength()
{
    if (!m_pSezione)
        return;
    if (m_check->isChecked()) {
        m_edit->setEnabled(true);
        m_pSezione->m_nLunghezzaForzata = m_pSezione->GetLunghezza();
    } else {
        m_edit->setEnabled(false);
        m_pSezione->m_nLunghezzaForzata = -1;
    }
    // Reloading shows the value just set: the starting length, or -1 in the closed edit.
    DoDataExchange(false);
}

void CAdvancedOptionView::OnCustomLengthChanged()
{
    const QString text = m_edit->text().trimmed();
    // Runs at each edit of the text, so an emptied field or a lone non-digit is passed over until
    // a number can be read.
    if (!m_pSezione || text.isEmpty() || (text.size() == 1 && !text.at(0).isDigit()))
        return;
    DoDataExchange(true);
    const COffer *u = m_pSezione->m_pOffer;
    // A maximum of 0 or less means no limit. With a maximum of 2400, typing 3000 stores 2400 and
    // the edit is rewritten to match.
    if (u && u->m_maxLenModulo > 0 && m_pSezione->m_nLunghezzaForzata > u->m_maxLenModulo) {
        m_pSezione->m_nLunghezzaForzata = u->m_maxLenModulo;
        DoDataExchange(false);
    }
}

void CAdvancedOptionView::BodyTakesTheRoom()
{
    if (auto *outer = qobject_cast<QVBoxLayout *>(layout())) {
        // The stretch moves to the body before the filler leaves the layout; the filler remains a
        // hidden child of the page.
        outer->setStretchFactor(m_body, 1);
        m_filler->hide();
        outer->removeWidget(m_filler);
    }
}

int CAdvancedOptionView::RefreshPage()
{
    if (!m_pSezione)
        return 0;
    // No empty band for a title without text.
    if (m_pTitle)
        m_pTitle->setVisible(!m_pTitle->text().isEmpty());
    ApplyInternalUse();
    const bool custom = m_pSezione->m_nLunghezzaForzata != -1;
    // The edit is opened or closed here because DoDataExchange sets its text but not its enabled
    // state.
    m_edit->setEnabled(custom);
    DoDataExchange(false);
    return 1;
}

bool CAdvancedOptionView::event(QEvent *event)
{
    if (qv::ProgramMessageEvent::isProgramMessage(event)) {
        auto *m = static_cast<qv::ProgramMessageEvent *>(event);
        switch (m->message()) {
        case OWNMSG_WINDOWS_REFRESHVIEW:
        case OWNMSG_WINDOWS_TABCHANGED:
            m->setResult(RefreshPage());
            return true;
        case OWNMSG_WINDOWS_RELOADVIEW:
        case OWNMSG_WINDOWS_TABCHANGING:
            m->setResult(1);
            return true;
        case OWNMSG_WINDOWS_UPDATETITLE:
            // The message carries the widget whose title is to be set as a pointer in wParam.
            m->setResult(UpdateFrameTitle(reinterpret_cast<QWidget *>(m->wParam()), m_pSezione));
            return true;
        default:
            break;
        }
    }
    return QWidget::event(event);
}
