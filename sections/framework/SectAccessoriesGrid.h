#pragma once
// The accessory grid of a section without its window: which accessories and
// values the master data offers the section, the chosen value of each row, and
// how a choice reaches the section (and, through the program messages, its
// page and the main window). The window (CSectionGrid) shows these rows.

#include <QList>
#include <QObject>
#include <QString>
#include <functional>

class CBaseSect;

namespace qv {

struct AccessoryChoice {
    int valueId = -1;
    QString text;
};

// One row of the grid (row 0 is the header with the section's name).
struct SectionGridRow {
    int valueId = -1;       // column 1: the chosen value id
    int accessoryId = 0;    // column 2
    int kind = 0;           // column 3: 1 = check box
    bool disabled = false;  // column 4
    int defaultVal1 = 0;    // column 5: VAL1 of the default row
    bool hidden = false;
    QList<AccessoryChoice> choices; // drop-down entries
    QString checkText;              // check box label
    int checkedValue = -1;
    int uncheckedValue = -1;
};

class SectionGridLogic {
public:
    CBaseSect *m_pSection = nullptr; // the section shown (not owned)
    bool m_bLoaded = false;
    bool m_bEnabled = true;
    // The section kind whose accessories the grid offers; 0: the section's own
    // kind (a page may show a section as another kind without changing it).
    int m_nShownKind = 0;
    // The window told of a choice (OWNMSG_WINDOWS_GRIDCHANGED); may be null.
    QObject *m_pParent = nullptr;
    // Called after a row changed, so that a window redraws it (1-based row).
    std::function<void(int row)> onRowChanged;

    // Rows 1..RowCount().
    int RowCount() const { return int(m_rows.size()); }
    const SectionGridRow &Row(int row) const { return m_rows.at(row - 1); }
    int FindRow(int accessoryId) const;
    QString GetTitle() const;

    // Fills the rows from the master data of the section's type.
    void LoadAccessori(bool keepChoices);
    void ShowAccessoriValues();
    void ApplyAllRows();
    void ApplyRow(int row, bool notify);
    void EnableAccessorio(int accessoryId);
    void DisableAccessorio(int accessoryId);
    bool IsAccessorioEnabled(int accessoryId) const;
    void SetAccessorioValue(int accessoryId, int valueId);
    void SelectValAccessorio(int valueId);
    // The text of a cell as the grid holds it (column 1 value id, 2 accessory
    // id, 3 kind, 4 disabled flag, 5 default VAL1).
    QString GetCellText(int row, int column) const;

    // The user's choices: a drop-down selection (notification code 1 applies
    // it) and a check box toggled.
    void SetCellValue(int row, int valueId);
    void OnCommand(int row, int column, int notificationCode);
    void OnCellModified(int row, int column);
    // A value differs from the accessory's default (shown in bold).
    bool IsNonDefault(int row) const;

private:
    QList<SectionGridRow> m_rows;
};

} // namespace qv
