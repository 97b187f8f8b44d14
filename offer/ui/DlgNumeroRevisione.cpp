/*
 * Edits one revision text. The caller sets the public members, exec copies them to the controls,
 * and accept copies the text back; after Cancel m_revisione is unchanged.
 */
#include "offer/ui/DlgNumeroRevisione.h"
#include "core/Language.h"

#include "offer/OfferDb.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

CDlgNumeroRevisione::CDlgNumeroRevisione(QWidget *parent) : QDialog(parent)
{
    m_label = new QLabel(this);
    m_edit = new QLineEdit(this);
    m_edit->setObjectName(QStringLiteral("10090"));
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setDefault(true);
    m_cancel = new QPushButton(UserText(26005, QStringLiteral("Annulla")), this);
    auto *row = new QHBoxLayout;
    row->addWidget(m_label);
    row->addWidget(m_edit);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addLayout(buttons);
    connect(m_ok, &QPushButton::clicked, this, &CDlgNumeroRevisione::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void CDlgNumeroRevisione::OnInitDialog()
{
    // One text serves as both the label and the window title.
    const QString text = qv::OfferText(12503);
    m_label->setText(text);
    setWindowTitle(text);
    m_edit->setText(m_revisione);
    m_cancel->setVisible(!m_bHideCancel);
}

void CDlgNumeroRevisione::accept()
{
    // The text is taken as typed, without trimming, and may be empty.
    m_revisione = m_edit->text();
    QDialog::accept();
}

int CDlgNumeroRevisione::exec()
{
    // The controls are filled at each exec, not in the constructor, so the caller can set the
    // revision and the Cancel flag after construction and can open the same dialog again with
    // other values.
    OnInitDialog();
    return QDialog::exec();
}
