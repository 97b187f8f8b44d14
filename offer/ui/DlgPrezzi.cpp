/*
 * Shows and edits the price side of one unit: extra price lines, discount, currency, rate and
 * margin, with the resulting price and some energy figures. CDlgPrezzi is the page and works
 * directly on the unit's fields; OnRecompute checks the controls, stores them in the unit, has the
 * unit priced and displays the outcome. CDlgPrezziSheet wraps the page in a dialog with OK and
 * Cancel, and prices the unit once more on either way out. Controls must pass CheckControls before
 * SaveControls, which would otherwise replace unreadable entries by fallback values.
 */
#include "offer/ui/DlgPrezzi.h"

#include "core/DBCmdBase.h"
#include "core/Language.h"
#include "core/NumberText.h"
#include "core/Options.h"
#include "core/SqlDialect.h"
#include "offer/Offer.h"
#include "platform/MessageBox.h"
#include "platform/ProgramMessages.h"
#include "wizard/WizardSupport.h"

#include <cmath>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleValidator>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QScrollBar>
#include <QTableWidget>

#include <algorithm>
#include <QVBoxLayout>

namespace {

QString text(int id) { return InterfaceLanguage().GetText(id); }

// The leading number of a cell: "12,50" reads 12 (the conversion stops at
// the comma). Whether the whole cell was read goes to whole.
double leadingNumber(const QString &cell, bool *whole = nullptr)
{
    const QString t = cell.trimmed();
    // A sign counts only in first place; digits and points are taken as they come. "-3.5kg" stops
    // after "-3.5", and "1e9" after "1".
    int end = 0;
    while (end < t.size() && (t.at(end).isDigit() || t.at(end) == QLatin1Char('.')
                              || (end == 0 && (t.at(0) == QLatin1Char('-') || t.at(0) == QLatin1Char('+')))))
        ++end;
    // The scan can collect text that is no number, such as "1.2.3" or a lone "-". The conversion
    // then fails, and the result is 0 with whole set to false.
    bool ok = false;
    const double v = t.left(end).toDouble(&ok);
    // An empty cell counts as read whole, so it gives 0 without a notice to the user.
    if (whole)
        *whole = t.isEmpty() || (end == t.size() && ok);
    return ok ? v : 0.0;
}

QString numberText(double v) { return QString::number(v, 'f', 2); }

} // namespace

// Builds the controls and connects them; the unit's values come in with OnInitDialog. The page
// keeps the bare pointer and does not delete the unit, which must therefore live longer than the
// page.
CDlgPrezzi::CDlgPrezzi(COffer *unit, QWidget *parent) : QWidget(parent), m_unit(unit)
{
    auto *layout = new QVBoxLayout(this);
    m_gridTitle = new QLabel(this);
    m_gridTitle->setObjectName(QStringLiteral("1152"));
    m_gridTitle->setAlignment(Qt::AlignCenter);
    QFont titleFont(QStringLiteral("Arial"), 14);
    m_gridTitle->setFont(titleFont);
    layout->addWidget(m_gridTitle);
    m_grid = new QTableWidget(0, 3, this);
    m_grid->setObjectName(QStringLiteral("1500"));
    m_grid->setHorizontalHeaderLabels({text(17100), text(17110), text(17111)});
    m_grid->horizontalHeader()->setStretchLastSection(true);
    // The three columns stand whole in the sheet, headings included: a
    // sheet made narrow by its short texts would cut "Quantità" off.
    {
        // Adds up frame, row header, scroll bar and, for each column, the larger of its present
        // width and the width its heading needs.
        int width = 2 * m_grid->frameWidth() + m_grid->verticalHeader()->sizeHint().width()
                    + m_grid->verticalScrollBar()->sizeHint().width();
        for (int c = 0; c < m_grid->columnCount(); ++c)
            width += std::max(m_grid->horizontalHeader()->sectionSize(c), m_grid->horizontalHeader()->sectionSizeHint(c));
        m_grid->setMinimumWidth(width);
    }
    layout->addWidget(m_grid);
    auto *buttons = new QHBoxLayout;
    m_add = new QPushButton(text(17050), this);
    m_add->setObjectName(QStringLiteral("1397"));
    m_delete = new QPushButton(text(17040), this);
    m_delete->setObjectName(QStringLiteral("1398"));
    buttons->addWidget(m_add);
    buttons->addWidget(m_delete);
    buttons->addStretch();
    layout->addLayout(buttons);

    auto *form = new QGridLayout;
    // Creates a caption, keeps its text id as a property on the label and records the label in
    // m_labels.
    const auto caption = [this, form](int row, int col, const char *name, int id) {
        auto *l = new QLabel(text(id), this);
        l->setObjectName(QString::fromLatin1(name));
        l->setProperty("textId", id);
        form->addWidget(l, row, col);
        m_labels.append(l);
        return l;
    };
    const auto edit = [this](const char *name) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        return e;
    };
    caption(0, 0, "1096", 17010);
    m_discount = edit("1009");
    // These validators guide the typing only. CheckControls holds the same limits again and is
    // what refuses a value, so a changed limit has to be changed in both places.
    m_discount->setValidator(new QDoubleValidator(0.0, 100.0, 2, m_discount));
    m_discount->setToolTip(QStringLiteral("0 - 100 %"));
    form->addWidget(m_discount, 0, 1);
    caption(1, 0, "1094", 17020);
    m_currency = new QComboBox(this);
    m_currency->setObjectName(QStringLiteral("1014"));
    form->addWidget(m_currency, 1, 1);
    caption(2, 0, "1095", 17090);
    m_rate = edit("1010");
    m_rate->setValidator(new QDoubleValidator(0.0001, 100000.0, 6, m_rate));
    form->addWidget(m_rate, 2, 1);
    m_marginLabel = caption(3, 0, "1102", 17075);
    m_margin = edit("1529");
    m_margin->setValidator(new QDoubleValidator(0.0, 1000.0, 2, m_margin));
    m_margin->setToolTip(QStringLiteral("0 - 1000 %"));
    form->addWidget(m_margin, 3, 1);
    m_marginPercent = new QLabel(QStringLiteral("%"), this);
    m_marginPercent->setObjectName(QStringLiteral("1103"));
    form->addWidget(m_marginPercent, 3, 2);
    // The check box is never put into a layout and stays hidden, yet its state is still handed to
    // GetPrice.
    m_detail = new QCheckBox(this);
    m_detail->setObjectName(QStringLiteral("1099"));
    m_detail->hide();
    caption(4, 0, "1097", 17060);
    m_price = new QLabel(this);
    m_price->setObjectName(QStringLiteral("1098"));
    QFont bold = m_price->font();
    bold.setBold(true);
    m_price->setFont(bold);
    form->addWidget(m_price, 4, 1);
    caption(5, 0, "1075", 17061);
    m_listPrice = new QLabel(this);
    m_listPrice->setObjectName(QStringLiteral("1100"));
    form->addWidget(m_listPrice, 5, 1);
    layout->addLayout(form);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("1148"));
    m_sfp = new QLabel(this);
    m_sfp->setObjectName(QStringLiteral("1149"));
    m_sfp->hide();
    m_eco = new QLabel(this);
    m_eco->setObjectName(QStringLiteral("1150"));
    m_class = new QLabel(this);
    m_class->setObjectName(QStringLiteral("1101"));
    m_class->hide();
    for (QLabel *l : {m_status, m_sfp, m_eco, m_class})
        layout->addWidget(l);
    m_recompute = new QPushButton(text(17070), this);
    m_recompute->setObjectName(QStringLiteral("1141"));
    // Makes the recompute button, not the sheet's OK, the default button.
    m_recompute->setDefault(true);
    layout->addWidget(m_recompute);

    connect(m_add, &QPushButton::clicked, this, &CDlgPrezzi::OnAddLine);
    connect(m_delete, &QPushButton::clicked, this, &CDlgPrezzi::OnDeleteLines);
    connect(m_recompute, &QPushButton::clicked, this, &CDlgPrezzi::OnRecompute);
    connect(m_currency, qOverload<int>(&QComboBox::currentIndexChanged), this, &CDlgPrezzi::OnCurrencyChanged);
}

// Fills the page from the unit and ends with a recompute, which already writes the control values
// back to the unit. The result is false when there is no currency to choose.
bool CDlgPrezzi::OnInitDialog()
{
    COffer &u = *m_unit;
    // 1. The extra price lines.
    m_grid->setRowCount(0);
    for (const ExtraPrezzo &x : std::as_const(u.m_extraPrezzi)) {
        const int row = m_grid->rowCount();
        m_grid->insertRow(row);
        m_grid->setItem(row, 0, new QTableWidgetItem(x.descrizione));
        m_grid->setItem(row, 1, new QTableWidgetItem(QString::number(x.prezzo.toDouble(), 'f', 2)));
        m_grid->setItem(row, 2, new QTableWidgetItem(QString::number(x.quantita)));
    }
    // The other title needs an assembled unit, dealer type 2 and no active dealer mode; a dealer
    // mode callback that is not set counts as not active.
    const bool dealerTitle = u.ASSEMBLEDUNIT != 0 && u.TIPODEALER == 2 && !(COffer::s_dealerMode && COffer::s_dealerMode());
    m_gridTitle->setText(text(dealerTitle ? 17031 : 17030));
    // 2. The currencies.
    m_filling = true;
    m_currency->clear();
    QSqlDatabase db = g_dsOfferte.database();
    if (db.isOpen()) {
        QSqlQuery q(db);
        if (q.exec(qv::sqlFor(q, QStringLiteral("SELECT IDVALUTA, NOME, SIGLA, CAMBIO FROM [VALUTE] ORDER BY IDVALUTA")))) {
            while (q.next()) {
                // The item data is a list in fixed order: id, exchange rate, symbol. SaveControls
                // reads position 0, OnCurrencyChanged position 1 and OnRecompute positions 0 and
                // 2, so the order must stay the same in all of them.
                m_currency->addItem(q.value(1).toString() + QStringLiteral(" - ") + q.value(2).toString(),
                                    QVariantList{q.value(0).toInt(), q.value(3).toDouble(), q.value(2).toString()});
            }
        }
    }
    m_filling = false;
    // The opening ends here if no currency was loaded: the fields below stay unfilled and no price
    // is computed.
    if (m_currency->count() == 0) {
        AfxMessageBox(UserText(3430117, QStringLiteral("No currencies available!\nEUR currency is set as default.")), MB_OK | MB_ICONWARNING);
        return false;
    }
    for (int i = 0; i < m_currency->count(); ++i) {
        // If no entry has the unit's currency, the combo stays on its first entry, and the
        // recompute below stores that one in the unit.
        if (m_currency->itemData(i).toList().value(0).toInt() == u.IDValuta) {
            m_filling = true;
            m_currency->setCurrentIndex(i);
            m_filling = false;
            break;
        }
    }
    // 3. Margin controls and values.
    const bool margin = GetOptionValue(QStringLiteral("SET_MARGINE_GUADAGNO")) > 0;
    m_margin->setVisible(margin);
    m_marginLabel->setVisible(margin);
    m_marginPercent->setVisible(margin);
    m_discount->setText(numberText(u.Sconto));
    // The rate shown is the one stored in the unit, which may differ from the table's rate for the
    // same currency. The recompute reads these texts back, so the digits shown here are the digits
    // the unit keeps.
    m_rate->setText(QString::number(u.cambio, 'f', 4));
    m_margin->setText(numberText(u.MOLTSELL));
    // 4. One recompute.
    OnRecompute();
    return true;
}

bool CDlgPrezzi::CheckControls()
{
    struct Field {
        QLineEdit *edit;
        int textId;
        double lower, upper;
        const char *unit;
    };
    const Field fields[] = {
        {m_discount, 17010, 0.0, 100.0, "%"},
        {m_rate, 17090, 0.0001, 100000.0, ""},
        {m_margin, 17075, 0.0, 1000.0, "%"},
    };
    for (const Field &f : fields) {
        // isVisible is also false while the sheet has not been shown yet, as during the opening
        // recompute. The margin is therefore skipped only if it is empty as well.
        if (f.edit == m_margin && !m_margin->isVisible() && m_margin->text().isEmpty())
            continue;
        double v = 0;
        // Stops at the first bad field, puts the cursor there and selects its text, so the user
        // gets one message at a time.
        if (!qv::wizard::numberOf(f.edit->text(), v) || v < f.lower || v > f.upper) {
            AfxMessageBox(qv::wizard::rangeMessage(text(f.textId), f.lower, f.upper, QLatin1String(f.unit)),
                          MB_OK | MB_ICONWARNING);
            f.edit->setFocus();
            f.edit->selectAll();
            return false;
        }
    }
    return true;
}

void CDlgPrezzi::SaveControls()
{
    COffer &u = *m_unit;
    // Read as the check read them: a comma is the decimal point ("10,5" %
    // is 10.5 %, not 0).
    const auto number = [](const QLineEdit *e) {
        double v = 0.0;
        return qv::wizard::numberOf(e->text(), v) ? v : 0.0;
    };
    // An unreadable discount becomes 0, while an unreadable or zero rate leaves the unit's earlier
    // rate in place. After a passed CheckControls neither case arises.
    u.Sconto = std::clamp(number(m_discount), 0.0, 100.0);
    const double rate = number(m_rate);
    if (rate > 0)
        u.cambio = rate;
    // Same test as in CheckControls: a hidden margin that has a text is saved too.
    if (m_margin->isVisible() || !m_margin->text().isEmpty())
        u.MOLTSELL = std::max(0.0, number(m_margin));
    const QVariantList row = m_currency->currentData().toList();
    if (!row.isEmpty()) {
        u.IDValuta = row.value(0).toInt();
    }
}

// Rebuilds the unit's whole list from the grid, row by row and in grid order, so deleted rows
// vanish and added ones appear without any bookkeeping.
void CDlgPrezzi::SaveExtraPrezzi()
{
    QList<ExtraPrezzo> lines;
    QStringList taken;
    for (int r = 0; r < m_grid->rowCount(); ++r) {
        // A cell without an item reads as empty text, so its number is 0.
        const auto cell = [this, r](int c) { return m_grid->item(r, c) ? m_grid->item(r, c)->text() : QString(); };
        // A cell the leading number does not read whole ("1500,50", "1e9")
        // is priced with what it reads: the grid shows that value from now
        // on and the user is told.
        const auto number = [&](int c) {
            bool whole = true;
            const double v = leadingNumber(cell(c), &whole);
            if (!whole) {
                // For "1500,50" in the first row the notice reads 1: «1500,50» → 1500.00. Cell and
                // value go into one arg call so that a "%3" typed in the cell is not taken for a
                // marker.
                taken << QStringLiteral("%1: \u00ab%2\u00bb \u2192 %3").arg(r + 1).arg(cell(c).trimmed(), numberText(v));
                if (QTableWidgetItem *item = m_grid->item(r, c))
                    item->setText(numberText(v));
            }
            return v;
        };
        ExtraPrezzo x;
        x.descrizione = cell(0);
        x.prezzo = DoubleToCurrency(number(1));
        x.quantita = number(2);
        lines.append(x);
    }
    // The unit has its new lines before the message box opens, and the user gets one box for all
    // cells instead of one for each.
    m_unit->m_extraPrezzi = lines;
    if (!taken.isEmpty())
        AfxMessageBox(text(3100136) + QLatin1Char('\n') + taken.join(QLatin1Char('\n')), MB_OK | MB_ICONINFORMATION);
}

void CDlgPrezzi::OnRecompute()
{
    COffer &u = *m_unit;
    // This is the one early return, and it comes before the wait cursor is set; every later path
    // has to reach the restore at the end.
    if (!CheckControls())
        return;
    SaveControls();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The callback is optional. It runs once after the controls are stored and again after the
    // pricing, so the views follow both steps.
    if (updateViews)
        updateViews(13);
    SaveExtraPrezzi();
    // The computation's messages are the sheet's: a price that fails shows
    // why in place of an amount.
    const bool collecting = u.m_bCollectMessages;
    u.m_bCollectMessages = true;
    u.m_priceMessages.clear();
    const Currency price =
        u.GetPrice(m_detail->isChecked(), [this](const QString &name) { m_status->setText(name); });
    u.m_bCollectMessages = collecting;
    QStringList messages;
    // Messages that differ only in surrounding blanks are shown once, in the order they came.
    for (const QString &m : std::as_const(u.m_priceMessages))
        if (!messages.contains(m.trimmed()))
            messages.append(m.trimmed());
    u.m_priceMessages.clear();
    if (updateViews)
        updateViews(13);
    const QVariantList row = m_currency->currentData().toList();
    const QString symbol = row.isEmpty() ? QStringLiteral("$") : row.value(2).toString();
    m_price->setWordWrap(true);
    // An amount is shown only if the unit says it has a price and that price is above zero;
    // otherwise the collected messages take its place.
    if (u.HasPrice() && price > Currency()) {
        m_price->setText(symbol + QLatin1Char(' ') + FormatCurrency(price));
        Currency list = u.GetNetPrice();
        // Works back from the net price to the price before discount: 90 net at 10 % gives 90 /
        // 0.9 = 100. At 100 % the divisor would be 0, so the net price is shown as it is.
        if (u.Sconto < 100)
            list = ScaleCurrency(list, 1.0 / (1.0 - u.Sconto / 100.0));
        m_listPrice->setText(FormatCurrencyWithSymbol(u.GetCurrencySymbol(), list));
    } else {
        // No price: no amount, the failure value least of all.
        m_price->setText(messages.join(QLatin1Char('\n')));
        m_listPrice->clear();
    }
    m_status->clear();
    if (!row.isEmpty())
        u.IDValuta = row.value(0).toInt();
    // SFP, Ecodesign and energy class.
    m_sfp->hide();
    if (GetOptionValue(QStringLiteral("SHOWSFP")) == 1) {
        // The factor converts the SFP to the unit shown, and a value not above zero counts as 1.
        // From 1000 on the label says W instead of kW: 1.85 with factor 1000 reads "1850.00
        // W/(m³/s)".
        const double factor = u.m_umSfp > 0 ? u.m_umSfp : 1.0;
        const QString format = factor < 1000 ? QStringLiteral("SFP: %1  kW/(m³/s)") : QStringLiteral("SFP: %1  W/(m³/s)");
        // The SFP is stated once every fan is calculated with its power; until
        // then (no fan, a fan not calculated) the sheet shows "-", not 0.00.
        const double sfp = u.CalcSFP(0, -1);
        m_sfp->setText(sfp > 0 && std::isfinite(sfp) ? format.arg(sfp * factor, 0, 'f', 2) : format.arg(QStringLiteral("-")));
        m_sfp->show();
    }
    if (GetOptionValue(QStringLiteral("ECODESIGN")) > 0) {
        const int tier = u.ResetEcodesignFlag();
        // Tier 2 has a text of its own, any other tier except 0 shares the second one, and tier 0
        // empties the label.
        m_eco->setText(tier == 2 ? text(911112) : tier != 0 ? text(911111) : QString());
    }
    // Only classes 0 to 5 have a label; any other value reads N.A. The text is set even when the
    // line stays hidden because EUROVENT is 0.
    m_class->setText(text(47535) + (u.m_energyClass >= 0 && u.m_energyClass <= 5 ? QLatin1Char(' ') + COffer::EnergyClassLabel(u.m_energyClass)
                                                                                  : QStringLiteral("N.A.")));
    m_class->setVisible(u.EUROVENT != 0);
    QApplication::restoreOverrideCursor();
}

void CDlgPrezzi::OnAddLine()
{
    // The new line exists only in the grid until the next recompute or the closing of the sheet.
    // Its zeros read whole, so it causes no notice.
    const int row = m_grid->rowCount();
    m_grid->insertRow(row);
    m_grid->setItem(row, 0, new QTableWidgetItem(QString()));
    m_grid->setItem(row, 1, new QTableWidgetItem(QStringLiteral("0")));
    m_grid->setItem(row, 2, new QTableWidgetItem(QStringLiteral("0")));
}

void CDlgPrezzi::OnDeleteLines()
{
    QList<int> rows;
    // selectedRows returns only rows selected across all columns. If there are none, every row
    // touched by a selected cell is taken, each one once.
    for (const QModelIndex &i : m_grid->selectionModel()->selectedRows())
        rows.append(i.row());
    if (rows.isEmpty()) {
        for (const QTableWidgetSelectionRange &r : m_grid->selectedRanges())
            for (int k = r.topRow(); k <= r.bottomRow(); ++k)
                if (!rows.contains(k))
                    rows.append(k);
    }
    // Rows go from the bottom up, because each removal shifts the rows below it. To delete 1 and
    // 3, row 3 goes first; the other way round, the old row 4 would be removed.
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    for (int r : std::as_const(rows))
        m_grid->removeRow(r);
}

// A currency chosen by the user brings its table rate into the field. The unit itself is not
// touched until the next recompute or OK.
void CDlgPrezzi::OnCurrencyChanged()
{
    if (m_filling)
        return;
    const QVariantList row = m_currency->currentData().toList();
    if (!row.isEmpty())
        m_rate->setText(QString::number(row.value(1).toDouble(), 'f', 4));
}

CDlgPrezziSheet::CDlgPrezziSheet(const QString &title, COffer *unit, QWidget *parent)
    : QDialog(parent), m_unit(unit)
{
    setWindowTitle(title.isEmpty() ? text(17130) : title);
    setObjectName(QStringLiteral("CDlgPrezziSheet"));
    auto *layout = new QVBoxLayout(this);
    m_page = new CDlgPrezzi(unit, this);
    m_page->setObjectName(QStringLiteral("CDlgPrezzi"));
    m_page->setWindowTitle(text(18010));
    layout->addWidget(m_page);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("IDOK"));
    m_cancel = new QPushButton(text(26005), this);
    m_cancel->setObjectName(QStringLiteral("IDCANCEL"));
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    layout->addLayout(buttons);
    connect(m_ok, &QPushButton::clicked, this, &CDlgPrezziSheet::OnOK);
    connect(m_cancel, &QPushButton::clicked, this, &CDlgPrezziSheet::OnCancel);
    // The page is opened inside the constructor, so the unit is priced before the sheet is
    // visible, and a callback given to the page afterwards has no part in that first recompute.
    m_page->OnInitDialog();
}

// Stays open if a control is refused. The pricing comes after both saves, so that it uses the new
// values, and before the view update, so that the views show its outcome.
void CDlgPrezziSheet::OnOK()
{
    if (!m_page->CheckControls())
        return;
    m_page->SaveControls();
    m_page->SaveExtraPrezzi();
    PriceQuietly(false);
    if (m_page->updateViews)
        m_page->updateViews(13);
    accept();
}

// The extra price lines are kept on Cancel too, and the unit is priced with them. Discount,
// currency, rate and margin entered since the last recompute are not stored.
void CDlgPrezziSheet::OnCancel()
{
    m_page->SaveExtraPrezzi();
    PriceQuietly(m_page->detailCheck()->isChecked());
    reject();
}

void CDlgPrezziSheet::PriceQuietly(bool detail)
{
    // The sheet has shown why a price fails: leaving it prices the unit
    // again without repeating that in a box.
    COffer &u = *m_unit;
    const bool collecting = u.m_bCollectMessages;
    // The messages of the last run are set aside and put back, so those from this pricing are
    // dropped and the unit's list looks untouched. The amount GetPrice returns is not used.
    const QStringList earlier = u.m_priceMessages;
    u.m_bCollectMessages = true;
    u.GetPrice(detail);
    u.m_bCollectMessages = collecting;
    u.m_priceMessages = earlier;
}
