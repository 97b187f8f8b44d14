/*
 * Lets the user choose which units of an offer go into an order and type the order's year and
 * number. The grid is filled once, on the first exec or show; from then on a tick goes straight
 * into the selected flag of the caller's unit list. Filling and the two bulk buttons hold
 * m_filling up while they touch cells, so that the grid's change signal does not feed back into
 * the flags. Year and number reach the public members only when the dialog is accepted.
 */
#include "offer/ui/DlgCommessa.h"
#include "core/Language.h"

#include <QDate>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int kColumns = 14;   // grid columns 1..14 (0 is the row header)
const QColor kMarkedBack(0, 0, 128);
} // namespace

// The unit list is held by reference, so it must outlive the dialog and keep its order and length:
// grid row r stands for entry r - 1. Nothing is put into the grid here; that waits for
// OnInitDialog.
CDlgCommessa::CDlgCommessa(QList<qv::UnitListEntry> &units, int offerNumber, int offerYear, QWidget *parent)
    : QDialog(parent), m_anno(QDate::currentDate().year()), m_units(units), m_offerNumber(offerNumber),
      m_offerYear(offerYear)
{
    setWindowTitle(UserText(3430153, QStringLiteral("Richiesta inserimento ordine")));
    m_editAnno = new QLineEdit(this);
    m_editAnno->setObjectName(QStringLiteral("1486"));
    m_editAnno->setValidator(new QIntValidator(0, 9999, m_editAnno));
    m_editCommessa = new QLineEdit(this);
    m_editCommessa->setObjectName(QStringLiteral("1171"));
    m_editCommessa->setValidator(new QIntValidator(m_editCommessa));
    m_grid = new CGrid1(this);
    m_grid->setObjectName(QStringLiteral("1500"));
    m_selectAll = new QPushButton(UserText(3430154, QStringLiteral("Seleziona tutto")), this);
    m_deselectAll = new QPushButton(UserText(3430155, QStringLiteral("Deseleziona tutto")), this);
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setDefault(true);
    m_cancel = new QPushButton(UserText(26005, QStringLiteral("Annulla")), this);

    auto *fields = new QGridLayout;
    fields->addWidget(new QLabel(UserText(3430156, QStringLiteral("Anno")), this), 0, 0);
    fields->addWidget(m_editAnno, 0, 1);
    fields->addWidget(new QLabel(UserText(3430157, QStringLiteral("Commessa")), this), 0, 2);
    fields->addWidget(m_editCommessa, 0, 3);
    auto *selection = new QHBoxLayout;
    selection->addWidget(m_selectAll);
    selection->addWidget(m_deselectAll);
    selection->addStretch();
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(new QLabel(QStringLiteral("Si desidera inserire l'ordine e creare una commessa, confermando i dati?"), this));
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(m_grid);
    layout->addLayout(selection);
    layout->addLayout(buttons);
    resize(560, 360);

    connect(m_selectAll, &QPushButton::clicked, this, &CDlgCommessa::OnSelectAll);
    connect(m_deselectAll, &QPushButton::clicked, this, &CDlgCommessa::OnDeselectAll);
    connect(m_ok, &QPushButton::clicked, this, &CDlgCommessa::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    // itemChanged comes for every column, and for colour changes as well as ticks. Only a user's
    // change in column 0, where the check boxes are, may pass; the row is turned from Qt's 0-based
    // count to the 1-based one used here.
    connect(m_grid, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *item) {
        if (m_filling || item->column() != 0)
            return;
        OnGridCellChanged(item->row() + 1, item->checkState() == Qt::Checked ? 1 : 0);
    });
}

QString CDlgCommessa::UnitLetters(int position)
{
    // Positions count from 1; a lower one gives no letters, and UnitNumber then ends at the slash.
    if (position < 1)
        return {};
    if (position <= 26)
        return QString(QChar(64 + position));
    // Each block of 26 past Z puts one more A in front, and the remainder picks the last letter.
    // Position 80: 53 / 26 + 1 = 3 leading A's and 53 % 26 + 1 = 2, a B, hence AAAB.
    const int extra = (position - 27) / 26 + 1;
    return QString(extra, u'A') + QChar(64 + (position - 27) % 26 + 1);
}

// Offer 57 of 2024 at position 28 gives "0057-24/AB".
QString CDlgCommessa::UnitNumber(int offerNumber, int offerYear, int position)
{
    return QStringLiteral("%1-%2/%3")
        .arg(offerNumber, 4, 10, QLatin1Char('0'))
        .arg(offerYear - 2000, 2, 10, QLatin1Char('0'))
        .arg(UnitLetters(position));
}

// Running this again would untick every box and clear every flag, which is why exec and showEvent
// test m_initialised before calling it.
void CDlgCommessa::OnInitDialog()
{
    m_initialised = true;
    m_filling = true;
    m_editAnno->setText(QString::number(m_anno));
    m_editCommessa->setText(QString::number(m_commessa));
    m_grid->clear();
    m_grid->SetColCount(kColumns);
    m_grid->SetRowCount(int(m_units.size()));
    m_grid->verticalHeader()->hide();   // column 0
    // Column numbers run from 1 here while Qt counts from 0, hence c - 1. Column 5 is filled with
    // IDOFFERRIGHE below but stays out of sight.
    for (int c = 5; c <= kColumns; ++c)
        m_grid->setColumnHidden(c - 1, true);
    // The check column takes a fixed 40 pixels and the rest is shared 1:2:1. A viewport of 540
    // leaves 500, so 125, 250 and 125; the max keeps a very narrow viewport from giving negative
    // widths.
    const int w = std::max(0, m_grid->viewport()->width() - 40);
    m_grid->setColumnWidth(0, 40);
    m_grid->setColumnWidth(1, int(w * 0.25));
    m_grid->setColumnWidth(2, int(w * 0.5));
    m_grid->setColumnWidth(3, int(w * 0.25));
    const char *const headers[] = {"X", "Numero", "Riferimento", "Grandezza"};
    for (int c = 1; c <= 4; ++c)
        m_grid->SetValueRange(0, c, QLatin1String(headers[c - 1]));
    m_grid->setFrameShadow(QFrame::Plain);
    for (int r = 1; r <= m_units.size(); ++r) {
        qv::UnitListEntry &unit = m_units[r - 1];
        auto *check = new QTableWidgetItem;
        check->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        check->setCheckState(Qt::Unchecked);
        m_grid->setItem(r - 1, 0, check);
        m_grid->SetValueRange(r, 2, UnitNumber(m_offerNumber, m_offerYear, unit.POSMACCHINA));
        m_grid->SetValueRange(r, 3, unit.RIFERIMENTO);
        m_grid->SetValueRange(r, 4, unit.sigla);
        m_grid->SetValueRange(r, 5, QString::number(unit.IDOFFERRIGHE));
        // The text cells are enabled only, neither editable nor selectable, so the check box is
        // the one thing in a row the user can change.
        for (int c = 2; c <= 4; ++c) {
            if (QTableWidgetItem *it = m_grid->item(r - 1, c - 1))
                it->setFlags(Qt::ItemIsEnabled);
        }
        unit.selected = false;
    }
    m_filling = false;
}

// Colours the four visible cells of a 1-based row. An empty brush gives a cell its default colours
// back.
void CDlgCommessa::setRowMarked(int row, bool marked)
{
    for (int c = 0; c < 4; ++c) {
        QTableWidgetItem *it = m_grid->item(row - 1, c);
        if (!it)
            continue;
        it->setBackground(marked ? QBrush(kMarkedBack) : QBrush());
        it->setForeground(marked ? QBrush(Qt::white) : QBrush());
    }
}

void CDlgCommessa::OnGridCellChanged(int row, int value)
{
    if (row < 1 || row > m_units.size())
        return;
    m_units[row - 1].selected = value == 1;
}

void CDlgCommessa::OnSelectAll()
{
    // Ticking and colouring both emit itemChanged. With the signal ignored, the loop sets the
    // flags itself, once per row.
    m_filling = true;
    for (int r = 1; r <= m_grid->rowCount() && r <= m_units.size(); ++r) {
        if (QTableWidgetItem *check = m_grid->item(r - 1, 0))
            check->setCheckState(Qt::Checked);
        setRowMarked(r, true);
        m_units[r - 1].selected = true;
    }
    m_filling = false;
}

void CDlgCommessa::OnDeselectAll()
{
    m_filling = true;
    for (int r = 1; r <= m_grid->rowCount() && r <= m_units.size(); ++r) {
        if (QTableWidgetItem *check = m_grid->item(r - 1, 0))
            check->setCheckState(Qt::Unchecked);
        setRowMarked(r, false);
        m_units[r - 1].selected = false;
    }
    m_filling = false;
}

// An empty field reads as 0. On Cancel this is not run, so both members keep their values, whereas
// the unit flags stay as last ticked.
void CDlgCommessa::accept()
{
    m_anno = m_editAnno->text().toInt();
    m_commessa = m_editCommessa->text().toInt();
    QDialog::accept();
}

void CDlgCommessa::showEvent(QShowEvent *event)
{
    if (!m_initialised)
        OnInitDialog();
    QDialog::showEvent(event);
}

int CDlgCommessa::exec()
{
    // Filling comes before QDialog::exec shows the window, so showEvent then finds the work done;
    // showEvent does it for a dialog opened with show. A second opening keeps the earlier ticks.
    if (!m_initialised)
        OnInitDialog();
    return QDialog::exec();
}
