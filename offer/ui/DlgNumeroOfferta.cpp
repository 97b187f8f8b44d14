/*
 * Asks for an offer number and holds the dialog open until the number is acceptable or the user
 * cancels. Ask is the short way in: it builds the dialog, sets the members, copies them to the
 * fields and returns the number. OnOK makes the copy in the other direction, checking the range
 * first and then, if the option asks for it, the offer database.
 */
#include "offer/ui/DlgNumeroOfferta.h"

#include "core/Options.h"
#include "offer/OfferDb.h"
#include "platform/MessageBox.h"
#include "wizard/WizardSupport.h"

#include <QGridLayout>
#include <cmath>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

CDlgNumeroOfferta::CDlgNumeroOfferta(const QSqlDatabase &db, int year, QWidget *parent)
    : QDialog(parent), m_db(db), m_year(year)
{
    setWindowTitle(qv::OfferText(12520));
    m_label1164 = new QLabel(qv::OfferText(28010), this);
    m_label1165 = new QLabel(this);
    m_editNumero = new QLineEdit(this);
    m_editNumero->setObjectName(QStringLiteral("1009"));
    // The validator only limits typing. A click on OK arrives even with an empty field, so OnOK
    // checks the range again itself.
    m_editNumero->setValidator(new QIntValidator(1, 32767, m_editNumero));
    m_labelTest = new QLabel(QStringLiteral("Test N° remote offer"), this);
    m_editTest = new QLineEdit(this);
    m_editTest->setObjectName(QStringLiteral("1641"));
    m_editTest->setValidator(new QIntValidator(m_editTest));
    m_labelTest->hide();
    m_editTest->hide();
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setDefault(true);
    m_cancel = new QPushButton(QStringLiteral("Annulla"), this);

    auto *grid = new QGridLayout;
    grid->addWidget(m_label1164, 0, 0);
    grid->addWidget(m_editNumero, 0, 1);
    grid->addWidget(m_label1165, 1, 0, 1, 2);
    grid->addWidget(m_labelTest, 2, 0);
    grid->addWidget(m_editTest, 2, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    connect(m_ok, &QPushButton::clicked, this, &CDlgNumeroOfferta::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void CDlgNumeroOfferta::UpdateControls()
{
    m_editNumero->setText(QString::number(m_numero));
    m_editTest->setText(QString::number(m_numeroTest));
}

bool CDlgNumeroOfferta::OnOK()
{
    // An offer number is a whole number from 1 (the numbers are 16-bit).
    double number = 0;
    // The text is read as a double so that a fraction can be recognised and refused instead of
    // being cut off: 12.5 differs from its truncated 12. The limits refuse 0 and 32768.
    if (!qv::wizard::numberOf(m_editNumero->text(), number) || number != std::trunc(number) || number < 1
        || number > 32767) {
        AfxMessageBox(qv::wizard::rangeMessage(qv::OfferText(28010), 1, 32767, QString()), MB_OK | MB_ICONWARNING);
        m_editNumero->setFocus();
        m_editNumero->selectAll();
        return false;
    }
    m_numero = int(number);
    m_numeroTest = m_editTest->text().toInt();
    // The database is asked only with option value 1, and only for a number already in range.
    // After a refusal m_numero holds the refused number, so it counts only once the dialog is
    // accepted.
    if (GetOptionValue(QStringLiteral("CHECKNUMEROUNIVOCOEURO")) == 1 && qv::OfferNumberUsed(m_db, m_year, m_numero)) {
        AfxMessageBox(qv::OfferText(156985), MB_OK);
        return false;
    }
    QDialog::accept();
    return true;
}

void CDlgNumeroOfferta::accept()
{
    // QDialog::accept is called inside OnOK alone, so the OK button cannot close the dialog past
    // the checks.
    OnOK();
}

std::optional<int> CDlgNumeroOfferta::Ask(const QSqlDatabase &db, int year, int proposed, QWidget *parent)
{
    CDlgNumeroOfferta dialog(db, year, parent);
    // The members come first, because UpdateControls copies from them; in the other order the
    // fields would show 0.
    dialog.m_numero = proposed;
    dialog.m_numeroTest = proposed;
    dialog.UpdateControls();
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.m_numero;
}
