/*
 * Shows the rows of m_logic as check boxes and drop-down lists and hands the user's choices back
 * to it. The page sets the section first; InitGrid then lays out the table and loads the rows. On
 * a user's choice the editor's signal stores the value in the logic, reports the change, and
 * fillRow draws the row again from what the logic holds. m_bFilling is set while the grid itself
 * writes to the editors, so that their signals are not taken for choices. Logic rows count from 1,
 * table rows from 0.
 */
#include "sections/framework/ui/SectionGrid.h"

#include "sections/framework/BaseSect.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QScreen>

namespace {

// Pixels per inch / 110: exactly 1 at 96 pixels per inch.
double gridScale(const QWidget *w)
{
    const QScreen *screen = w->screen();
    // Without a screen 96 is assumed. At 144 the scale is 144 / 110 = 1.31, not 1.5.
    const double dpi = screen ? screen->logicalDotsPerInch() : 96.0;
    return dpi <= 96.0 ? 1.0 : dpi / 110.0;
}

} // namespace

CSectionGrid::CSectionGrid(QWidget *parent) : QTableWidget(parent)
{
    m_logic.m_pParent = parent;
    // Calls that arrive during a load or a fill are dropped: LoadAccessori draws the rows itself
    // once the logic is done and the table has its new row count.
    m_logic.onRowChanged = [this](int row) {
        if (!m_bFilling)
            fillRow(row);
    };
    setFrameShape(QFrame::NoFrame); // created without the sunken edge
    verticalHeader()->hide();
    setShowGrid(false);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
}

void CSectionGrid::SetSection(CBaseSect *section)
{
    // The section goes in before the title is asked for. The header keeps its old text until
    // SetTitle runs, which InitGrid does.
    m_logic.m_pSection = section;
    m_title = m_logic.GetTitle();
}

void CSectionGrid::InitGrid(int width)
{
    const double scale = gridScale(this);
    setFont(QFont(QStringLiteral("Verdana"), 8));
    setColumnCount(1);
    horizontalHeader()->setStretchLastSection(true);
    horizontalHeader()->setMinimumHeight(int(40 * scale));
    verticalHeader()->setDefaultSectionSize(int(20 * scale));
    setColumnWidth(0, int(width * scale));
    SetTitle(m_title);
    // The rows must be loaded before the height is added up, and hidden rows take no part in it.
    LoadAccessori(false);
    int height = horizontalHeader()->height();
    for (int r = 0; r < rowCount(); ++r) {
        if (!isRowHidden(r))
            height += rowHeight(r);
    }
    // The limit of 304 is not scaled; a longer grid scrolls. With a header of 40 and rows of 20,
    // ten visible rows give 244, while fifteen would give 344 and are cut to 304.
    resize(int((width + 1) * scale), std::min(height + 4, 304));
    setVisible(rowCount() > 0 && columnCount() > 0);
}

void CSectionGrid::SetTitle(const QString &text)
{
    m_title = text;
    setHorizontalHeaderLabels({text});
}

void CSectionGrid::LoadAccessori(bool keepChoices)
{
    m_bFilling = true;
    m_logic.LoadAccessori(keepChoices);
    setRowCount(m_logic.RowCount());
    for (int r = 1; r <= m_logic.RowCount(); ++r)
        fillRow(r);
    m_bFilling = false;
}

QWidget *CSectionGrid::ValueWidget(int row) const { return cellWidget(row - 1, 0); }

void CSectionGrid::fillRow(int row)
{
    // The logic's row count and the table's agree only after setRowCount, so both are checked.
    if (row < 1 || row > m_logic.RowCount() || row > rowCount())
        return;
    const qv::SectionGridRow &r = m_logic.Row(row);
    // The former state is restored at the end instead of false, because LoadAccessori calls this
    // for row after row and needs the flag to stay set.
    const bool wasFilling = m_bFilling;
    m_bFilling = true;
    if (r.kind == 1) {
        auto *box = qobject_cast<QCheckBox *>(cellWidget(row - 1, 0));
        // The cast gives null for an empty cell and also for an editor of the other kind, so a row
        // whose kind changed gets a new editor in place of the old one.
        if (!box) {
            box = new QCheckBox(this);
            connect(box, &QCheckBox::toggled, this, [this, row](bool on) { onCheckToggled(row, on); });
            setCellWidget(row - 1, 0, box);
        }
        if (box->text() != r.checkText)
            box->setText(r.checkText);
        // A checkedValue of -1 never ticks the box, even when the row's value is -1 too.
        box->setChecked(r.valueId == r.checkedValue && r.checkedValue != -1);
    } else {
        auto *combo = qobject_cast<QComboBox *>(cellWidget(row - 1, 0));
        if (!combo) {
            combo = new QComboBox(this);
            // The activated signal comes only from the user, not from setCurrentIndex below. The
            // check box's toggled signal also follows setChecked, which is why its handler depends
            // on m_bFilling.
            connect(combo, &QComboBox::activated, this, [this, row](int index) { onComboActivated(row, index); });
            setCellWidget(row - 1, 0, combo);
        }
        // A row shown again with the same choices keeps its list: only what
        // changed is put in (filling a list anew costs more than the page's
        // own computation).
        bool same = combo->count() == r.choices.size();
        for (int i = 0; same && i < combo->count(); ++i)
            same = combo->itemText(i) == r.choices.at(i).text && combo->itemData(i).toInt() == r.choices.at(i).valueId
                   && combo->itemData(i).isValid();
        if (!same) {
            combo->clear();
            for (const qv::AccessoryChoice &c : r.choices)
                combo->addItem(c.text, c.valueId);
        }
        // A value that is not among the choices gives index -1 and leaves the list without a
        // selection.
        const int current = combo->findData(r.valueId);
        if (combo->currentIndex() != current)
            combo->setCurrentIndex(current);
    }
    if (isRowHidden(row - 1) != r.hidden)
        setRowHidden(row - 1, r.hidden);
    styleRow(row);
    m_bFilling = wasFilling;
}

void CSectionGrid::styleRow(int row)
{
    QWidget *w = ValueWidget(row);
    if (!w)
        return;
    const qv::SectionGridRow &r = m_logic.Row(row);
    QPalette pal = w->palette();
    QFont f = w->font();
    QColor colour = Qt::black;
    f.setBold(false);
    // Disabled comes before non-default: a disabled row is grey and of normal weight even if its
    // value differs from the default.
    if (r.disabled) {
        colour = QColor(192, 192, 192);
    } else if (m_logic.IsNonDefault(row)) {
        colour = QColor(0, 64, 128);
        f.setBold(true);
    }
    // Which role an editor draws its text with depends on its kind and the style, so three roles
    // get the colour.
    pal.setColor(QPalette::Text, colour);
    pal.setColor(QPalette::WindowText, colour);
    pal.setColor(QPalette::ButtonText, colour);
    // Only what differs is set: a widget told its own palette, font or
    // tool tip again repolishes and relays itself out all the same.
    if (!(pal == w->palette() && w->testAttribute(Qt::WA_SetPalette)))
        w->setPalette(pal);
    if (!(f == w->font() && w->testAttribute(Qt::WA_SetFont)))
        w->setFont(f);
    if (w->testAttribute(Qt::WA_Disabled) != r.disabled)
        w->setEnabled(!r.disabled);
    // The full text of a value that may not fit the cell.
    QString tip;
    if (auto *combo = qobject_cast<QComboBox *>(w))
        tip = combo->currentText();
    else if (auto *box = qobject_cast<QCheckBox *>(w))
        tip = box->text();
    if (w->toolTip() != tip)
        w->setToolTip(tip);
}

void CSectionGrid::onComboActivated(int row, int index)
{
    if (m_bFilling)
        return;
    auto *combo = qobject_cast<QComboBox *>(ValueWidget(row));
    if (!combo || index < 0)
        return;
    // The value is stored first, since OnCommand is told the row but not the new value.
    m_logic.SetCellValue(row, combo->itemData(index).toInt());
    m_logic.OnCommand(row, 1, 1);
    fillRow(row);
}

void CSectionGrid::onCheckToggled(int row, bool checked)
{
    if (m_bFilling)
        return;
    const qv::SectionGridRow &r = m_logic.Row(row);
    m_logic.SetCellValue(row, checked ? r.checkedValue : r.uncheckedValue);
    m_logic.OnCellModified(row, 1);
    // The box ends up showing what the logic now holds, whatever OnCellModified made of the click.
    fillRow(row);
}
