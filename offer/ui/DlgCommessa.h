#pragma once
// The order-request dialog: the year and order number of an order and the
// units of the open offer that go into it (one check box per unit).

#include "core/ui/GenGridWnd.h"
#include "offer/OfferDb.h"

#include <QDialog>
#include <QList>

class QLineEdit;
class QPushButton;

class CDlgCommessa : public QDialog {
    Q_OBJECT
public:
    // The grid of the units.
    class CGrid1 : public CGenGridWnd {
    public:
        using CGenGridWnd::CGenGridWnd;
    };

    // units: the open offer's unit list, whose selected flags the dialog sets;
    // offerNumber and offerYear: the open offer's number and year.
    CDlgCommessa(QList<qv::UnitListEntry> &units, int offerNumber, int offerYear, QWidget *parent = nullptr);

    int m_anno;              // edit 1486, the current year at construction
    int m_commessa = 0;      // edit 1171

    // Sets up the grid and fills it from the unit list (clearing the flags).
    void OnInitDialog();
    // "Seleziona tutto" (1080) and "Deseleziona tutto" (1081).
    void OnSelectAll();
    void OnDeselectAll();
    // A change of the check box of grid row `row` (1-based) to value.
    void OnGridCellChanged(int row, int value);

    // The number of a unit: "%04d-%02d/%s" with the offer number, the year
    // less 2000 and the letters of its position.
    static QString UnitNumber(int offerNumber, int offerYear, int position);
    // A for 1 ... Z for 26, then AA, AB, ... (27 gives AA, 52 AZ, 53 AAA).
    static QString UnitLetters(int position);

    CGrid1 *grid() const { return m_grid; }
    QLineEdit *yearEdit() const { return m_editAnno; }
    QLineEdit *orderEdit() const { return m_editCommessa; }
    QPushButton *selectAllButton() const { return m_selectAll; }
    QPushButton *deselectAllButton() const { return m_deselectAll; }
    QPushButton *okButton() const { return m_ok; }
    QPushButton *cancelButton() const { return m_cancel; }

    void accept() override;
    int exec() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void setRowMarked(int row, bool marked);

    QList<qv::UnitListEntry> &m_units;
    int m_offerNumber;
    int m_offerYear;
    bool m_initialised = false;
    bool m_filling = false;
    CGrid1 *m_grid;
    QLineEdit *m_editAnno;
    QLineEdit *m_editCommessa;
    QPushButton *m_selectAll;
    QPushButton *m_deselectAll;
    QPushButton *m_ok;
    QPushButton *m_cancel;
};
