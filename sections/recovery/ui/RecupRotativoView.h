#pragma once
// CRecupRotativoView: the page of a rotary heat-recovery wheel (dialog 144).
// It shows the winter air of the outdoor and exhaust streams and the unit's
// summer air, the largest pressure drop and the smallest efficiency, the
// maker, the section's accessories and a few options; Calculate asks the
// maker's program for the wheels that meet the design (CRecupRotativoCalc),
// lists them by price, applies the chosen one with its summer check and has
// the unit and its fans recalculated. A click in column 1 of a result row
// chooses another wheel.

#include "sections/recovery/RecupRotativoCalc.h"
#include "sections/recovery/ui/RecoveryPageBase.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

class CRecupRotativoView : public CRecoveryPageBase {
    Q_OBJECT
public:
    // Result-grid columns (column 0 is the hidden row header).
    enum Column {
        ColMark = MarkColumn, ColModel = ModelColumn, ColPower = 3, ColSupplyDrop = 4, ColExhaustDrop = 5, ColQuantity = 6,
        ColEfficiency = 7, ColIndex = IndexColumn, ColPrice = 9, ColSupplyOut = 10, ColSupplyOutRH = 11,
        ColShownPrice = 12, ColumnCount = 13
    };

    CRecupRotativoView(CCTADoc *doc, CBaseSect *section, QWidget *parent = nullptr);
    ~CRecupRotativoView() override;

    void OnInitialUpdate() override;
    void DoDataExchange(bool save) override;
    void OnUpdate(CDocView *sender, int hint, const CHintRecord *record) override;
    int OnSectionGridChanged(int row, int value) override;

    // Calculate (command 1045).
    void OnCalcola();
    // False, with the refusal's message, when the inputs cannot be calculated.
    bool CheckInputs();
    void FillResultGrid();
    // A wheel read from an offer: its candidates calculated again from the
    // stored inputs and listed, the stored wheel checked and kept.
    void ShowStoredCandidates();
    // A record into the section, with the page's notes.
    void ApplyResult(int index);
    // The summer check of the chosen wheel; its note when there is none.
    void RecalcResult();
    void OnRowSelected(int index);
    void OnMakerChanged();
    void OnVariator();
    void OnAddSections();
    void ShowFilterInfo();

    // What the page does to the section, shared with its stand-in
    // (app/RecoveryStandIn.cpp), which does it on the section alone:
    // the input fields as the page shows and takes them;
    static QList<NumberField> InputFields(CRecupRotativoSect &s, COffer *u);
    // the makers the maker list offers, in its order;
    static QList<int> MakerCodes();
    // the accessories the wheel's maker offers;
    static void MakerAccessories(CRecupRotativoSect &s, qv::SectionGridLogic &grid);
    // the speed variator offered (Ecodesign, KLINGENBURG 3S): a wheel not
    // offered one has none. True when it is offered.
    static bool VariatorRule(CRecupRotativoSect &s);
    // the end dampers' accessories by the unit's layout (hints 25 and 26).
    static void DamperRules(CRecupRotativoSect &s, COffer *u);

    CRecupRotativoSect *Section() const { return m_pRec; }
    CRecupRotativoCalc &Calc() { return m_calc; }
    QPushButton *CalcButton() const { return m_calcButton; }

protected:
    bool OnProgramMessage(int message, quintptr wParam, qintptr lParam, qintptr &result) override;
    void closeEvent(QCloseEvent *event) override;
    // A wheel rated again without its page (the air upstream changed) is
    // shown with its new rating and candidates.
    void showEvent(QShowEvent *event) override;

private:
    void buildControls();
    void initTexts();
    void fillMakerList();
    void initResultGrid();
    void variatorRule();
    void makerAccessories();
    void afterFlowTyped() override { DoDataExchange(true); }
    void storeColumnWidths();
    void markRow(int index);
    // The notes of the chosen wheel (frost by-pass, filter without cells,
    // low Ecodesign efficiency) and its Ecodesign efficiency.
    void showChosenWheelNotes();
    // The chosen wheel's figures that the printout gives beside the
    // candidates' columns, as the printout gives them.
    void showWheelFigures();
    void noResults();
    // The drop and efficiency limits typed, as the boxes name them.
    QString limitsText() const;

    CRecupRotativoSect *m_pRec = nullptr;
    CRecupRotativoCalc m_calc;
    QPushButton *m_calcButton = nullptr;
    bool m_widthsRead = false;
    // The section's count of ratings without the page the page last showed.
    int m_shownRatings = 0;
};
