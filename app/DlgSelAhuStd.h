#pragma once
// The standard-unit selection of the catalogue lines (Pradel and Korvin).
// A catalogue unit keeps its sections; what is left to choose is the size and
// the rows of its cooling and heating water coils. The dialog applies every
// combination that suits the supply air flow to the unit, lets the sections
// recompute, prices the unit and lists one grid row per combination. OK keeps
// the chosen row's combination; Cancel brings back the one the unit had.

#include "platform/Currency.h"

#include <QDialog>
#include <QSqlRecord>

class CCTADoc;
class COffer;
class QLabel;
class QPushButton;
class QTableWidget;

class CDlgSelAhuStd : public QDialog {
    Q_OBJECT
public:
    enum Column {
        ColX = 0, ColName = 1, ColPrice = 2, ColCoolRows = 3, ColCoolDp = 4, ColCoolKw = 5, ColCoolSensible = 6,
        ColCoolTout = 7, ColCoolHout = 8, ColFanPower = 9, ColFanValue = 10, ColFanSound1 = 11, ColFanSound2 = 12,
        ColSize = 13, ColWarning = 14, ColHeatRows = 15, ColHeatDp = 16, ColHeatKw = 17, ColHeatTout = 18,
        ColHeatHout = 19, ColElecKw = 20, ColElecTout = 21, ColElecHout = 22, ColumnCount = 23
    };

    // Item data of a cell marked as a warning (its coil's result needs attention).
    static constexpr int WarningRole = Qt::UserRole + 1;

    CDlgSelAhuStd(COffer *unit, CCTADoc *doc, QWidget *parent = nullptr);

    QTableWidget *grid() const { return m_grid; }
    QPushButton *okButton() const { return m_ok; }
    QPushButton *cancelButton() const { return m_cancel; }

    // Builds and lists every combination (called when the dialog opens).
    void FillGrid();
    // Loads a size row (the columns of the size query) into the unit.
    void ApplySize(const QSqlRecord &size);

    void OnOK();
    void OnCancel();
    void reject() override { OnCancel(); }

    // Set while the grid is being filled: the sections' pages keep their
    // warnings to themselves.
    static bool IsFillingGrid() { return s_filling; }
    // Set while a combination is applied by the dialog (listed, chosen with
    // OK or given back with Cancel): the size is chosen afresh, so its fans
    // take the poles of their own speed, as they did when the unit was made.
    static bool IsApplyingCombination() { return s_applying; }

    short initialCoolingRows() const { return m_initialCooling; }
    short initialHeatingRows() const { return m_initialHeating; }
    int initialSize() const { return m_initialSize; }

private:
    bool readSize(int idMacchina, QSqlRecord &row, bool &opened);
    void setRequestedRows(int type, double rows, bool firstOnly);
    void recompute(Currency *price);
    bool hasSection(int type) const;

    COffer *m_unit;
    CCTADoc *m_doc;
    QTableWidget *m_grid = nullptr;
    QLabel *m_heatingLabel = nullptr;
    QLabel *m_electricLabel = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
    short m_initialCooling = 3;
    short m_initialHeating = 1;
    int m_initialSize = -1;
    static bool s_filling;
    static bool s_applying;
};
