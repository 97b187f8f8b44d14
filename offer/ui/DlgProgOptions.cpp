/*
 * Edits two settings of a unit held by reference: a filter criterion picked from a list and a
 * maximum length in mm. The constructor builds the widgets and then calls OnInitDialog, which sets
 * the texts and loads the unit's values through DoDataExchange(false). OK runs
 * DoDataExchange(true), and the dialog closes only if that succeeds; Cancel leaves the unit
 * untouched.
 */
#include "offer/ui/DlgProgOptions.h"

#include "core/Options.h"
#include "core/ui/EditH.h"
#include "offer/Offer.h"
#include "offer/OfferDb.h"
#include "platform/MessageBox.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

namespace {
// The longest base-frame section a user may ask for, mm.
constexpr double kMaxBaseLength = 20000.0;
}

CDlgProgOptions::CDlgProgOptions(COffer &unit, QWidget *parent)
    : QDialog(parent), m_unit(unit)
{
    setObjectName(QStringLiteral("CDlgProgOptions"));
    m_criterionLabel = new QLabel(this);
    m_criterionLabel->setObjectName(QStringLiteral("1509"));
    m_list = new QComboBox(this);
    m_list->setObjectName(QStringLiteral("1510"));
    m_lengthLabel = new QLabel(this);
    m_lengthLabel->setObjectName(QStringLiteral("1511"));
    m_length = new CEditH(this);
    m_length->setObjectName(QStringLiteral("1628"));
    m_mm = new QLabel(QStringLiteral("mm"), this);
    m_mm->setObjectName(QStringLiteral("1086"));
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setDefault(true);
    auto *cancel = new QPushButton(qv::OfferText(26005), this);
    auto *grid = new QGridLayout;
    grid->addWidget(m_criterionLabel, 0, 0);
    grid->addWidget(m_list, 0, 1, 1, 2);
    grid->addWidget(m_lengthLabel, 1, 0);
    grid->addWidget(m_length, 1, 1);
    grid->addWidget(m_mm, 1, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &CDlgProgOptions::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    OnInitDialog();
}

void CDlgProgOptions::OnInitDialog()
{
    setWindowTitle(qv::OfferText(48000));
    m_criterionLabel->setText(qv::OfferText(48010));
    m_list->clear();
    // The position in this array becomes the item data and is what CRITFILTRI stores, so
    // reordering the texts would change the meaning of saved units: picking 48040 stores 2.
    const int texts[4] = {48020, 48030, 48040, 48050};
    for (int i = 0; i < 4; ++i)
        m_list->addItem(qv::OfferText(texts[i]), i);
    m_lengthLabel->setText(qv::OfferText(48015));
    // Hiding the row does not take it out of the exchange: the length is still loaded, checked and
    // written back on OK.
    if (GetOptionValue(QStringLiteral("LUNGMAXBASAMENTO")) == 0) {
        m_lengthLabel->hide();
        m_length->hide();
        m_mm->hide();
    }
    DoDataExchange(false);
}

bool CDlgProgOptions::DoDataExchange(bool save)
{
    if (!save) {
        m_length->setText(QString::number(m_unit.LENMAXBAS, 'g', 10));
        // A criterion not in the list gives index -1, no selection, and saving then keeps the
        // unit's old value.
        m_list->setCurrentIndex(m_list->findData(int(m_unit.CRITFILTRI)));
        return true;
    }
    QString t = m_length->text().trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double length = t.toDouble(&ok);
    // The isfinite test is needed because "nan" converts successfully and passes both range
    // comparisons.
    if (!ok || !std::isfinite(length) || length < 0 || length > kMaxBaseLength) {
        QString msg = qv::OfferText(48016);
        msg = msg.contains(QLatin1String("%1")) ? msg.arg(0).arg(kMaxBaseLength, 0, 'f', 0) : msg;
        qv::MessageBox(msg, windowTitle(), MB_OK | MB_ICONWARNING);
        m_length->setFocus();
        return false;
    }
    // Nothing is written before the check has passed, so a refused length leaves both settings
    // unchanged.
    m_unit.LENMAXBAS = length;
    if (m_list->currentIndex() >= 0)
        m_unit.CRITFILTRI = qint16(m_list->currentData().toInt());
    return true;
}

void CDlgProgOptions::accept()
{
    if (DoDataExchange(true))
        QDialog::accept();
}
