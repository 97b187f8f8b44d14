#pragma once
// CRecupStaticoView: the page of a plate heat exchanger. It shows the air of
// the outdoor and exhaust streams in winter and the unit's summer air, the
// pressure-drop and efficiency limits, the maker, the section's accessories
// and a few options; Calculate runs the plate engine through the Tessarin
// bridge, lists its answer in the result grid, applies the chosen exchanger
// with its summer check and built-in filter and tells the unit and its fans.

#include "sections/framework/ui/BaseGrid.h"
#include "sections/recovery/RecupStaticoSect.h"

#include <QHash>
#include <QList>
#include <QPair>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

class CRecupStaticoView : public CBaseGrid {
    Q_OBJECT
public:
    // Result-grid columns (column 0 is the hidden row header).
    enum Column {
        ColMark = 1, ColModel = 2, ColPower = 3, ColSupplyDrop = 4, ColExhaustDrop = 5, ColQuantity = 6,
        ColDryEfficiency = 7, ColIndex = 8, ColCost = 9, ColEfficiency = 10, ColSupplyOut = 11,
        ColExhaustOut = 12, ColPrice = 13, ColumnCount = 14
    };

    CRecupStaticoView(CCTADoc *doc, CBaseSect *section, QWidget *parent = nullptr);
    ~CRecupStaticoView() override;

    void OnInitialUpdate() override;
    void DoDataExchange(bool save) override;
    void OnUpdate(CDocView *sender, int hint, const CHintRecord *record) override;
    int OnSectionGridChanged(int row, int value) override;

    // Calculate (command 1045).
    void OnCalcola();
    // False without a message when the inputs cannot be calculated; shows
    // the refusal's text otherwise.
    bool CheckInputs();
    void ResetResults();
    void FillResultGrid();
    // Checks the first (or the stored) row; its result index, -1 without rows.
    int MarkChosenRow(int mode);
    void SelectRecuperatore(int index);
    void OnVerifica(int = 0, int = -1);
    bool CheckPressureDifference(int = 0);
    // A click in column 1 of a result row chooses it.
    void OnRowSelected(int index);
    void OnMakerChanged();
    void OnAddSections();
    void OnLatoEffettivo();
    void OnAltezzaEffettivo();
    void OnBypassDampers();
    void OnCalcoloEstivo();
    void UpdateFilterText();
    void InitControls();
    void InitResultGrid();

    CRecupStaticoSect *Section() const { return m_pRec; }
    QTableWidget *Results() const { return m_results; }
    QPushButton *CalcButton() const { return m_calc; }
    QComboBox *MakerCombo() const { return m_maker; }
    QWidget *Control(int id) const { return m_ctl.value(id); }
    QLineEdit *Edit(int id) const;
    QLabel *Label(int id) const;
    QCheckBox *Check(int id) const;
    // The number shown in a cell of the result grid (row from 1).
    QString CellText(int row, int column) const;
    bool IsRowChecked(int row) const;
    const QList<SRecuResult> &ResultsList() const { return m_resultList; }
    int ChosenIndex() const { return m_chosenIndex; }
    bool IsRestoring() const { return m_restoring; }
    bool IsReducedLayout() const { return m_reducedLayout; }

protected:
    bool OnProgramMessage(int message, quintptr wParam, qintptr lParam, qintptr &result) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void applyCatalogueLayout();
    void buildControls();
    void fillMakerList();
    void makerAccessories(int maker);
    void onFlowEdited(int id);
    // The two flows in the unit's flow display unit.
    void showFlows();
    void onResultClicked(int row, int column);
    void recalcUnit();
    void notifyFans();
    void storeColumnWidths();
    void setNote(int id, const QString &text);
    bool readNumber(int id, double &value);
    void writeNumber(int id, double value, int decimals = 2);
    QString text(int id) const;
    COffer *unit() const;

    CRecupStaticoSect *m_pRec = nullptr;
    QHash<int, QWidget *> m_ctl;
    // The accepted range of the numeric edits (the others take any number
    // and the calculation's checks say what they refuse).
    QHash<int, QPair<double, double>> m_ranges;
    QTableWidget *m_results = nullptr;
    QPushButton *m_calc = nullptr;
    QComboBox *m_maker = nullptr;
    QComboBox *m_sets = nullptr;
    QList<SRecuResult> m_resultList;
    int m_chosenIndex = -1;
    bool m_restoring = false;
    bool m_reducedLayout = false;
    bool m_loading = false;
    bool m_initialised = false;
    int m_badField = 0;
};
