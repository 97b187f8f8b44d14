#pragma once
// The unit price sheet and its page: computes and shows the price of the
// document's unit and edits the offer's currency, exchange rate, discount,
// profit margin and the unit's extra price lines; it also shows the specific
// fan power, the Ecodesign tier and the energy class.

#include <QDialog>

#include <functional>

class COffer;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

class CDlgPrezzi : public QWidget {
    Q_OBJECT
public:
    CDlgPrezzi(COffer *unit, QWidget *parent = nullptr);

    // Page start: the grid, the currencies, the margin controls, one recompute.
    bool OnInitDialog();
    // Recompute (button 1141): saves the controls and the extra lines, prices
    // the unit and shows the results. The returned price as computed.
    void OnRecompute();
    // The numbers of the controls within their ranges (discount 0 - 100 %,
    // rate 0.0001 - 100000, margin 0 - 1000 %); false, after saying which
    // field and range, when one is not.
    bool CheckControls();
    // Saves the controls into the unit (currency, rate, discount, margin).
    void SaveControls();
    // Rebuilds the unit's extra price lines from the grid rows.
    void SaveExtraPrezzi();
    void OnAddLine();
    void OnDeleteLines();
    void OnCurrencyChanged();

    // Views are told to refresh with this hint after a computation.
    std::function<void(int hint)> updateViews;

    QTableWidget *grid() const { return m_grid; }
    QLabel *priceLabel() const { return m_price; }
    QLabel *listPriceLabel() const { return m_listPrice; }
    QLabel *statusLabel() const { return m_status; }
    QLabel *sfpLabel() const { return m_sfp; }
    QLabel *ecodesignLabel() const { return m_eco; }
    QLabel *classLabel() const { return m_class; }
    QLineEdit *discountEdit() const { return m_discount; }
    QLineEdit *rateEdit() const { return m_rate; }
    QLineEdit *marginEdit() const { return m_margin; }
    QComboBox *currencyCombo() const { return m_currency; }
    QCheckBox *detailCheck() const { return m_detail; }
    QPushButton *recomputeButton() const { return m_recompute; }

private:
    COffer *m_unit;
    QTableWidget *m_grid;
    QLabel *m_gridTitle;
    QPushButton *m_add, *m_delete, *m_recompute;
    QLineEdit *m_discount, *m_rate, *m_margin;
    QLabel *m_marginLabel, *m_marginPercent;
    QComboBox *m_currency;
    QCheckBox *m_detail;
    QLabel *m_price, *m_listPrice, *m_status, *m_sfp, *m_eco, *m_class;
    QList<QLabel *> m_labels;   // the caption labels with their text ids
    bool m_filling = false;
};

class CDlgPrezziSheet : public QDialog {
    Q_OBJECT
public:
    CDlgPrezziSheet(const QString &title, COffer *unit, QWidget *parent = nullptr);

    CDlgPrezzi *page() const { return m_page; }
    // OK: controls and extra lines saved, the price computed without detail,
    // views updated, the sheet ends accepted.
    void OnOK();
    // Cancel: extra lines saved, the price computed again, the sheet closes.
    void OnCancel();

    QPushButton *okButton() const { return m_ok; }
    QPushButton *cancelButton() const { return m_cancel; }

private:
    // The price the sheet takes as it closes, without a message.
    void priceQuietly(bool detail);

    COffer *m_unit;
    CDlgPrezzi *m_page;
    QPushButton *m_ok, *m_cancel;
};
