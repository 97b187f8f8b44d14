#pragma once
// The custom section's page: the typed description, price, pressure drop,
// length and weight, the twelve free lines in a grid, the accessory grid and
// the buttons "&Applica", "RESET", "Copia" and "Incolla".

#include "sections/framework/ui/BaseGrid.h"

class CCustomSect;
class QTableWidget;

class CCustomView : public CBaseGrid {
    Q_OBJECT
public:
    CCustomView(CCTADoc *doc, CBaseSect *section, QWidget *parent = nullptr);

    void OnInitialUpdate() override;
    void DoDataExchange(bool save) override;
    void OnUpdate(CDocView *sender, int hint, const CHintRecord *record) override;

    void OnApplica();
    void OnReset();
    void OnCopia();
    void OnIncolla();
    // Any field changed: the values go into the section, which stays
    // unconfirmed until "&Applica". While a number is being typed a text that
    // is no number yet ("-", "1e") is left as it is, without a message.
    void OnEdit();
    // A number field left (or Enter): a value out of range or no number is
    // refused with the range it takes, and the field shows the section's value.
    void OnNumberLeft();

    QLineEdit *DescriptionEdit() const { return m_descr; }
    QLineEdit *PriceEdit() const { return m_price; }
    QLineEdit *DropEdit() const { return m_drop; }
    QLineEdit *LengthField() const { return m_len; }
    QLineEdit *WeightEdit() const { return m_weight; }
    QTableWidget *LinesGrid() const { return m_lines; }
    QPushButton *ApplyButton() const { return m_apply; }
    QPushButton *ResetButton() const { return m_reset; }
    QPushButton *CopyButton() const { return m_copy; }
    QPushButton *PasteButton() const { return m_paste; }

    // Largest price, weight and pressure drop the page takes.
    static constexpr double kMaxValue = 1.0e9;

private:
    CCustomSect *Custom() const;
    // Reads a number field; false when it holds no number within 0 and the
    // maximum, with a message naming the range when `say` is set.
    bool ReadNumber(QLineEdit *edit, double max, double &value, bool say = true);
    // The fields into the section; a field that holds no valid number keeps
    // the section's value and, when `say` is set, is refused with a message
    // and shows that value again.
    void ReadFields(bool say);
    void WriteLines();

    QLineEdit *m_descr = nullptr, *m_price = nullptr, *m_drop = nullptr, *m_len = nullptr, *m_weight = nullptr;
    QLabel *m_currency = nullptr;
    QTableWidget *m_lines = nullptr;
    QPushButton *m_apply = nullptr, *m_reset = nullptr, *m_copy = nullptr, *m_paste = nullptr;
    bool m_bFilling = false;
};
