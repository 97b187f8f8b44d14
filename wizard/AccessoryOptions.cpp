/*
 * Holds the Pradel check-box tables and exclusion groups, reads a series' further accessories from
 * the machine database and implements the check-box grid that shows them. CAccessoriGrid::Fill
 * turns the query's rows into grid rows ticked from the caller's state array, and StoreInto writes
 * the ticks back into such an array. The entry number kept in hidden column 2 links a row to its
 * state, so the array needs kEntries elements. applyExclusion works on the check boxes alone and
 * leaves the states untouched.
 */
#include "wizard/AccessoryOptions.h"

#include "core/SqlDialect.h"
#include "wizard/WizardSupport.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>

namespace qv::accessories {

// The position is the option, so both tables must keep the same order. An id can mean different
// options: 1108 is at position 3 here (entry 23) and at position 1 in the dialog's table (entry
// 21).
const int kPradelPageControls[kPradelOptions] = {1099, 1138, 1139, 1108, 1100, 1101, 1103, 1104, 1105, 1106,
                                                 1107, 1110, 1111, 1112, 1102, 1114, 1113, 1115, 1116, 1109,
                                                 1117, 1118, 1119, 1120, 1128, 1129, 1130, 1131, 1121, 1140};
const int kPradelDialogControls[kPradelOptions] = {1720, 1108, 1139, 1110, 1100, 1101, 1103, 1104, 1105, 1106,
                                                   1107, 1111, 1112, 1113, 1102, 1118, 1119, 1120, 1121, 1721,
                                                   1109, 1122, 1123, 1124, 1128, 1129, 1130, 1131, 1125, 1140};
// These are page ids and the next table has dialog ids for the same options: positions 14, 15 and
// 17 are 1102, 1114, 1115 here and 1102, 1118, 1120 there.
const QList<QList<int>> kPradelPageGroups = {{1102, 1114, 1115}, {1099, 1109}, {1100, 1117, 1118},
                                             {1138, 1116, 1108}, {1113, 1112, 1120}, {1128, 1130},
                                             {1129, 1131}};
const QList<QList<int>> kPradelDialogGroups = {{1102, 1118, 1120}, {1100, 1109, 1122}, {1110, 1108, 1121},
                                               {1119, 1113, 1124}, {1720, 1721}, {1128, 1130},
                                               {1129, 1131}};

QList<SeriesAccessory> seriesAccessories(int serie)
{
    QList<SeriesAccessory> rows;
    // The false argument keeps Qt from opening the connection here, so a closed one gives no rows.
    QSqlDatabase db = QSqlDatabase::database(qv::wizard::machinesConnection(), false);
    if (!db.isOpen())
        return rows;
    QSqlQuery q(db);
    q.prepare(qv::sqlFor(q, QStringLiteral("SELECT * FROM ACCESSORIxSERIE WHERE SERIEMACCHINA = ?")));
    q.addBindValue(serie);
    if (!q.exec())
        return rows;
    while (q.next()) {
        // Read by position: 1 entry (1-based), 3 name text id, 4 listed.
        if (q.record().count() < 4 || q.value(3).toInt() != 1)
            continue;
        const int entry = q.value(0).toInt();
        if (entry < 1 || entry > kEntries)
            continue;
        rows.append({entry - 1, q.value(2).toInt()});
    }
    return rows;
}

void applyExclusion(const QHash<int, QAbstractButton *> &boxes, const QList<QList<int>> &groups, int clicked)
{
    QAbstractButton *box = boxes.value(clicked);
    if (!box)
        return;
    const bool checked = box->isChecked();
    for (const QList<int> &group : groups) {
        if (!group.contains(clicked))
            continue;
        for (int id : group) {
            QAbstractButton *other = boxes.value(id);
            if (!other || id == clicked)
                continue;
            // setChecked does not emit clicked, so a handler on that signal is not entered again
            // for the boxes cleared here.
            if (checked)
                other->setChecked(false);
            other->setEnabled(!checked);
        }
    }
}

} // namespace qv::accessories

CAccessoriGrid::CAccessoriGrid(QWidget *parent) : QTreeWidget(parent)
{
    setObjectName(QStringLiteral("accessoryGrid"));
    setColumnCount(3);
    setHeaderLabels({QString(), QStringLiteral("Accessorio"), QString()});
    setRootIsDecorated(false);
    header()->resizeSection(0, 24);
    header()->setSectionResizeMode(1, QHeaderView::Stretch);
    header()->setStretchLastSection(false);
    setColumnHidden(2, true);
}

void CAccessoriGrid::AddAccessory(int entry, const QString &name, bool checked)
{
    auto *item = new QTreeWidgetItem(this);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
    item->setText(1, name);
    item->setData(2, Qt::DisplayRole, entry);
}

int CAccessoriGrid::EntryOf(int row) const
{
    const QTreeWidgetItem *item = topLevelItem(row);
    // The -1 for a missing row fails the range test in StoreInto.
    return item ? item->data(2, Qt::DisplayRole).toInt() : -1;
}

bool CAccessoriGrid::IsChecked(int row) const
{
    const QTreeWidgetItem *item = topLevelItem(row);
    return item && item->checkState(0) == Qt::Checked;
}

void CAccessoriGrid::SetChecked(int row, bool checked)
{
    if (QTreeWidgetItem *item = topLevelItem(row))
        item->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
}

void CAccessoriGrid::Fill(int serie, const int *states)
{
    clear();
    // Indexing states is within bounds because seriesAccessories drops entries outside 1 to
    // kEntries before making them 0-based.
    for (const qv::accessories::SeriesAccessory &a : qv::accessories::seriesAccessories(serie))
        AddAccessory(a.entry, qv::wizard::text(a.textId), states[a.entry] != 0);
}

void CAccessoriGrid::StoreInto(int *states) const
{
    for (int row = 0; row < RowCount(); ++row) {
        const int entry = EntryOf(row);
        // AddAccessory takes any number, hence the test. States of entries without a row keep
        // their value, and of two rows with one entry the lower decides.
        if (entry >= 0 && entry < qv::accessories::kEntries)
            states[entry] = IsChecked(row) ? 1 : 0;
    }
}
