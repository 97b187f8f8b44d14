#include "app/DlgSaveTemplate.h"

#include "app/MainFrame.h"
#include "core/QtTranslations.h"
#include "offer/Offer.h"

#include <QButtonGroup>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

CDlgSaveTemplate::CDlgSaveTemplate(COffer *unit, QWidget *parent) : QDialog(parent), m_unit(unit)
{
    setWindowTitle(CMainFrame::Text(27000, QStringLiteral("Informazioni offerta")));
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    m_date = new QDateEdit(this);
    m_date->setObjectName(QStringLiteral("1003"));
    m_date->setCalendarPopup(true);
    // The date and the calendar's names in the interface language, as the
    // offer's information sheet shows them.
    m_date->setLocale(qv::interfaceLocale());
    m_date->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    m_date->setDate(unit->DataOfferta.isValid() ? unit->DataOfferta.date() : QDate::currentDate());
    m_controls.insert(1003, m_date);
    form->addRow(CMainFrame::Text(55061, QStringLiteral("Data")), m_date);
    // The name "Apri template" lists: the template offer's for a new one,
    // the unit's for a unit of the open template offer. A template is never
    // stored without one.
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("1002"));
    m_name->setMaxLength(100);
    m_controls.insert(1002, m_name);
    form->addRow(CMainFrame::Text(55068, QStringLiteral("Nome del template")), m_name);
    layout->addLayout(form);

    auto *group = new QButtonGroup(this);
    const auto radio = [&](int id, int text, const QString &fallback) {
        auto *b = new QRadioButton(CMainFrame::Text(text, fallback), this);
        b->setObjectName(QString::number(id));
        group->addButton(b, id);
        m_controls.insert(id, b);
        layout->addWidget(b);
        return b;
    };
    QRadioButton *newOffer = radio(1156, 55062, QStringLiteral("Nuova offerta template"));
    QRadioButton *overwrite = radio(1157, 55063, QStringLiteral("Sovrascrivi il template aperto"));
    QRadioButton *newUnit = radio(1158, 55064, QStringLiteral("Nuova macchina nell'offerta template aperta"));

    // Only a unit of the template database has a template offer and row of
    // its own to write over or to add to.
    const bool templateUnit = unit->m_bTemplate;
    const bool hasOffer = templateUnit && unit->IDOffer != -1 && !unit->m_bNuovaOfferta;
    const bool hasRow = hasOffer && unit->IDOfferRighe != -1;
    overwrite->setEnabled(hasRow);
    newUnit->setEnabled(hasOffer);
    m_reason = new QLabel(this);
    m_reason->setObjectName(QStringLiteral("1159"));
    m_reason->setWordWrap(true);
    if (!templateUnit)
        m_reason->setText(CMainFrame::Text(
            55065, QStringLiteral("La macchina non è un template: viene salvata come nuova offerta template e resta "
                                  "com'è nell'offerta.")));
    else if (!hasRow)
        m_reason->setText(CMainFrame::Text(
            55066, QStringLiteral("Il template non è ancora salvato: non c'è nulla da sovrascrivere.")));
    m_reason->setVisible(!m_reason->text().isEmpty());
    m_controls.insert(1159, m_reason);
    layout->addWidget(m_reason);

    // The choice the command that started the unit made: a further unit of
    // the open template offer, the stored template unit, else a new offer.
    if (hasOffer && unit->m_bNuovaUnita)
        newUnit->setChecked(true);
    else if (hasRow)
        overwrite->setChecked(true);
    else
        newOffer->setChecked(true);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Cancel)->setText(CMainFrame::Text(26005, QStringLiteral("Annulla")));
    QPushButton *ok = buttons->button(QDialogButtonBox::Ok);
    // The name proposed follows the choice until the user types one.
    const auto propose = [this, unit] {
        if (m_name->isModified())
            return;
        const QString offerName = unit->Cliente.trimmed(), unitName = unit->RIFERIMENTO.trimmed();
        if (choice() == NewOffer)
            m_name->setText(offerName.isEmpty() ? unitName : offerName);
        else
            m_name->setText(unitName.isEmpty() ? offerName : unitName);
    };
    propose();
    connect(group, &QButtonGroup::idToggled, this, [propose](int, bool on) {
        if (on)
            propose();
    });
    const auto needName = [this, ok] {
        const bool named = !m_name->text().trimmed().isEmpty();
        ok->setEnabled(named);
        ok->setToolTip(named ? QString() : CMainFrame::Text(55073, QStringLiteral("Scrivere il nome del template")));
    };
    needName();
    connect(m_name, &QLineEdit::textChanged, this, needName);
    connect(buttons, &QDialogButtonBox::accepted, this, &CDlgSaveTemplate::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

CDlgSaveTemplate::Choice CDlgSaveTemplate::choice() const
{
    const auto checked = [this](int id) {
        auto *b = qobject_cast<QAbstractButton *>(control(id));
        return b && b->isEnabled() && b->isChecked();
    };
    if (checked(1157))
        return Overwrite;
    if (checked(1158))
        return NewUnit;
    return NewOffer;
}

QString CDlgSaveTemplate::reason() const
{
    return m_reason->text();
}

void CDlgSaveTemplate::accept()
{
    const QString name = m_name->text().trimmed();
    if (name.isEmpty())
        return;
    // The unit's new-offer and new-unit flags carry the choice to the save.
    switch (choice()) {
    case NewOffer:
        m_unit->m_bNuovaOfferta = true;
        m_unit->m_bNuovaUnita = true;
        break;
    case Overwrite:
        m_unit->m_bNuovaOfferta = false;
        m_unit->m_bNuovaUnita = false;
        break;
    case NewUnit:
        m_unit->m_bNuovaOfferta = false;
        m_unit->m_bNuovaUnita = true;
        break;
    }
    // The template offer is listed by its client's name, its units by their
    // reference.
    if (choice() == NewOffer) {
        m_unit->Cliente = name;
        if (m_unit->RIFERIMENTO.trimmed().isEmpty())
            m_unit->RIFERIMENTO = name;
    } else {
        m_unit->RIFERIMENTO = name;
    }
    m_unit->DataOfferta = QDateTime(m_date->date(), QTime(0, 0));
    QDialog::accept();
}
