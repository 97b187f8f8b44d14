#include "wizard/WizardPage.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QShortcut>

CWizardPage::CWizardPage(COffer *unit, CCTADoc *doc, QWidget *parent)
    : QWidget(parent)
    , m_unit(unit)
    , m_doc(doc)
{
}

void CWizardPage::ensureCreated()
{
    if (m_created)
        return;
    m_created = true;
    OnInitDialog();
    // The lists take the width of their longest entry, also when they are
    // filled again later: an entry is never cut.
    for (QComboBox *c : findChildren<QComboBox *>())
        c->setSizeAdjustPolicy(QComboBox::AdjustToContents);
}

bool CWizardPage::isShown(int id) const
{
    QWidget *w = control(id);
    return w && !w->isHidden();
}

bool CWizardPage::isEnabledCtrl(int id) const
{
    QWidget *w = control(id);
    return w && w->isEnabled();
}

void CWizardPage::showCtrl(int id, bool show)
{
    if (QWidget *w = control(id))
        w->setVisible(show);
}

void CWizardPage::showCtrls(std::initializer_list<int> ids, bool show)
{
    for (int id : ids)
        showCtrl(id, show);
}

void CWizardPage::enableCtrl(int id, bool enable)
{
    if (QWidget *w = control(id))
        w->setEnabled(enable);
}

void CWizardPage::setCtrlText(int id, const QString &text)
{
    QWidget *w = control(id);
    if (auto *l = qobject_cast<QLabel *>(w))
        l->setText(text);
    else if (auto *b = qobject_cast<QAbstractButton *>(w))
        b->setText(text);
    else if (auto *e = qobject_cast<QLineEdit *>(w))
        e->setText(text);
}

void CWizardPage::installEnterMovesFocus()
{
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        auto *s = new QShortcut(QKeySequence(key), this);
        s->setContext(Qt::WidgetWithChildrenShortcut);
        connect(s, &QShortcut::activated, this, [this] { focusNextChild(); });
    }
}
