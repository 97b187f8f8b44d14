#pragma once
// What the accessory pages of the wizard and the accessory dialogs of the
// compact lines share: the option tables of the Pradel line, the groups of
// options that exclude each other, the series' further accessories
// (ACCESSORIxSERIE) and the grid that lists them with a check box each.

#include <QList>
#include <QTreeWidget>
#include <QHash>

class QAbstractButton;

namespace qv::accessories {

// Entries of the unit's accessory table.
constexpr int kEntries = 250;
// The Pradel options: option i is entry 20 + i.
constexpr int kPradelFirstEntry = 20;
constexpr int kPradelOptions = 30;

// Check-box ids of the Pradel options on the wizard page and in the dialog (option order).
extern const int kPradelPageControls[kPradelOptions];
extern const int kPradelDialogControls[kPradelOptions];
// Groups of check boxes of which at most one may be ticked.
extern const QList<QList<int>> kPradelPageGroups;
extern const QList<QList<int>> kPradelDialogGroups;
// Text id of the Pradel option i.
inline int pradelTextId(int i) { return 3001000 + 10 * i; }

// One further accessory the series offers: its entry (0-based) and the text id of its name.
struct SeriesAccessory {
    int entry = 0;
    int textId = 0;
};
// The listed accessories of a series: ACCESSORIxSERIE rows whose column 4 is 1
// and whose column 1 (1-based entry) lies from 1 to 250, in table order. A
// failed query gives no rows.
QList<SeriesAccessory> seriesAccessories(int serie);

// The click rule of a group: the clicked box now ticked unticks and disables
// the others of its group; now clear, it enables them again (their ticks stay).
void applyExclusion(const QHash<int, QAbstractButton *> &boxes, const QList<QList<int>> &groups, int clicked);

} // namespace qv::accessories

// The accessory grid: three columns (an empty one, "Accessorio", and a hidden
// one holding the row's entry number), a check box in every row.
class CAccessoriGrid : public QTreeWidget {
    Q_OBJECT
public:
    explicit CAccessoriGrid(QWidget *parent = nullptr);
    // Appends a row for an entry with its name; ticked from the state.
    void AddAccessory(int entry, const QString &name, bool checked);
    int RowCount() const { return topLevelItemCount(); }
    int EntryOf(int row) const;
    bool IsChecked(int row) const;
    void SetChecked(int row, bool checked);
    // Fills the grid with the series' accessories, ticked from the states.
    void Fill(int serie, const int *states);
    // Every row's entry state becomes 1 when ticked, else 0.
    void StoreInto(int *states) const;

    qint16 m_reserved = 0;
};
