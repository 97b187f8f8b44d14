#pragma once
// CRecupStaticoView: the page of a plate heat exchanger. It shows the air of
// the outdoor and exhaust streams in winter and the unit's summer air, the
// pressure-drop and efficiency limits, the maker, the section's accessories
// and a few options; Calculate runs the plate engine through the Tessarin
// bridge, lists its answer in the result grid, applies the chosen exchanger
// with its summer check and built-in filter and tells the unit and its fans.

#include "sections/recovery/RecupStaticoSect.h"
#include "sections/recovery/ui/RecoveryPageBase.h"

#include <QList>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

class CRecupStaticoView : public CRecoveryPageBase {
    Q_OBJECT
public:
    // Result-grid columns (column 0 is the hidden row header).
    enum Column {
        ColMark = MarkColumn, ColModel = ModelColumn, ColPower = 3, ColSupplyDrop = 4, ColExhaustDrop = 5, ColQuantity = 6,
        ColDryEfficiency = 7, ColIndex = IndexColumn, ColCost = 9, ColEfficiency = 10, ColSupplyOut = 11,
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

    // What the page does to the section, shared with its stand-in
    // (app/RecoveryStandIn.cpp), which does it on the section alone:
    // the input fields (winter air of both streams, the unit's summer air,
    // the drop and efficiency limits) as the page shows and takes them;
    static QList<NumberField> InputFields(CRecupStaticoSect &s, COffer *u);
    // the makers the maker list offers, in its order (a maker the
    // installation imposes is given to the section as the list is made);
    static QList<int> MakerCodes(CRecupStaticoSect *s, const COffer *u);
    // the effective-size fields are offered (and start disabled);
    static bool EffectiveSizeFieldsOffered();
    // the accessories the maker offers, and the rule of accessory 384;
    static void MakerAccessories(qv::SectionGridLogic &grid, int maker);
    static void PackRule(CRecupStaticoSect &s, qv::SectionGridLogic &grid);
    // the end dampers' accessories by the unit's layout (hints 25 and 26);
    static void DamperRules(CRecupStaticoSect &s, COffer *u, int hint);
    // a rated exchanger's flows into the unit, its dampers sized;
    static void AfterRating(CRecupStaticoSect &s, COffer *u);
    // the built-in filter's text takes its drop (hint 1123).
    static void FilterCellsAlone(CRecupStaticoSect &s, COffer *u);
    // A stand-in's results shown by the page built after it, the stored
    // result's row checked; the section is left as it is.
    void ShowRatedResults(const QList<SRecuResult> &results);

    CRecupStaticoSect *Section() const { return m_pRec; }
    QPushButton *CalcButton() const { return m_calc; }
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
    // The two flows in the unit's flow display unit.
    void showFlows();
    void notifyFans();
    void storeColumnWidths();

    CRecupStaticoSect *m_pRec = nullptr;
    QPushButton *m_calc = nullptr;
    QList<SRecuResult> m_resultList;
    int m_chosenIndex = -1;
    bool m_restoring = false;
    bool m_reducedLayout = false;
};
