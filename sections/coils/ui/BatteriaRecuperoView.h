#pragma once
// The run-around coil pair page: the section's own coil in the upper row and
// the other coil of the pair in the lower row, the loop's liquid, the maker,
// the role of the section in the pair and the Calculate button that checks
// the inputs, calculates the pair (TPS-IMP), stores it in both sections and
// shows both coils, the loop and the pair's efficiency.

#include "sections/framework/ui/BaseGrid.h"

#include <QHash>

class CBatteriaRecuperoSect;
class QComboBox;

class CBatteriaRecuperoView : public CBaseGrid {
    Q_OBJECT
public:
    CBatteriaRecuperoView(CCTADoc *doc, CBaseSect *section, QWidget *parent = nullptr);

    void OnInitialUpdate() override;
    void DoDataExchange(bool save) override;
    void OnUpdate(CDocView *sender, int hint, const CHintRecord *record) override;

    // Button 10450.
    void OnCalculate();
    void OnSelChangeRole();
    void OnSelChangeMaker();
    void OnInputChanged();
    // True to go on with the calculation; every refusal has told the user.
    bool CheckInputs(CBatteriaRecuperoSect *partner);
    void ShowResults();
    void ShowEcodesignWarning();

    // The page's controls by their dialog ids.
    QComboBox *Combo(int id) const;
    QLineEdit *Edit(int id) const;
    QLabel *Label(int id) const;
    QPushButton *CalcButton() const { return m_calc; }

private:
    CBatteriaRecuperoSect *coil() const;
    void fillMakerLists();
    void fillGeometryRow(QComboBox *geometry, QComboBox *pitch, int selectedGeometry, double pitchValue);
    void setEdit(int id, double value, int decimals = 2);
    double number(int id) const;
    void selectData(QComboBox *c, int data);
    void setRowCaptions();
    void recalcUnit();
    void copyToPartner(CBatteriaRecuperoSect *partner);
    void reportMakerError(int code);

    bool m_guard = false;
    bool m_showing = false;
    int m_listMaker = -1;   // the maker whose lists the page holds
    QPushButton *m_calc = nullptr;
    QHash<int, QComboBox *> m_combos;
    QHash<int, QLineEdit *> m_edits;
    QHash<int, QLabel *> m_labels;
};
