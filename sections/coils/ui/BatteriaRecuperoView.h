#pragma once
// The run-around coil pair page: the section's own coil in the upper row and
// the other coil of the pair in the lower row (geometry, fin pitch, tube, fin,
// frame, rows, circuits, size, inlet air, flow), the loop's liquid, the
// maker, the role of the section in the pair, the droplet separator, the
// thermostat and the Calculate button that checks the inputs, calculates the
// pair (TPS-IMP or HCCOILS), stores it in both sections and shows both
// coils, the loop and the pair's efficiency.

#include "app/CTADoc.h"
#include "sections/framework/ui/BaseGrid.h"

#include <QHash>

class CBatteriaRecuperoSect;
class QCheckBox;
class QComboBox;

// Rides along with hints 1127 (Fuoritutto) and 1229 (a geometry of one row).
struct CBattRecHint : CHintRecord {
    qint16 position = 0;   // the addressed section's position
    qint16 geometry = 0;
    quint8 ownRow = 0;     // 1: the sender's own row changed (the receiver's other row follows)
    quint8 fuoritutto = 0;
};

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
    void OnSelChangeGeometry(bool own);
    void OnSelChangePitch(bool own);
    void ApplyFinRules(bool own);
    void OnSelChangeSeparator();
    void OnSelChangeCalcolo();
    void OnSelChangeUnitModel();
    void OnFuoritutto();
    void OnSoloPredisposizione();
    void OnInputChanged();
    // True to go on with the calculation; every refusal has told the user.
    bool CheckInputs(CBatteriaRecuperoSect *partner);
    void ShowResults();
    void ShowEcodesignWarning();
    // The unit model (combo 12680) whose size fits the other coil; true when
    // one was found or restored.
    bool SelectUnitModel();

    // The page's controls by their dialog ids.
    QComboBox *Combo(int id) const;
    QLineEdit *Edit(int id) const;
    QLabel *Label(int id) const;
    QCheckBox *Check(int id) const;
    QPushButton *CalcButton() const { return m_calc; }

protected:
    // Enter moves to the next control of the page; it never presses Calculate.
    void keyPressEvent(QKeyEvent *event) override;

private:
    CBatteriaRecuperoSect *coil() const;
    // The advanced options applied a candidate: the frame, tube and fin it
    // was made with are selected in the own coil's lists.
    void selectAppliedThickness();
    bool loading() const;
    void FillLists();
    void fillMakerList();
    void FillTubeAndPitchLists(bool own);
    void FillDbmFinList(bool own);
    void FillTpsLists();
    void FillHcCoilsLists();
    void fillRowLists(bool own, int maker);
    void fillFrames(QComboBox *c, int maker);
    void fillGlycols(int maker);
    void fillUnitModels();
    void fillSeparators();
    void ShowHeaderSizeLists();
    void EnablePartnerControls();
    void LockOutsideDimensions();
    void UpdateUnitModelSize();
    void setEdit(int id, double value, int decimals = 2);
    double number(int id) const;
    void selectData(QComboBox *c, int data);
    void selectPitch(QComboBox *c, double pitch);
    void setRowCaptions();
    void showPrice();
    void recalcUnit();
    // A calculated pair whose coils do not fit their places is refused:
    // neither coil keeps a result, the page says why once; false then.
    bool refuseOversizePair(CBatteriaRecuperoSect *supply, CBatteriaRecuperoSect *other);
    // Pairs refused so far (the other coil's page tells by it that the
    // calculation it asked for was refused, and said so).
    static int s_oversizeRefusals;
    // The fans of the branches the pair's two coils lie on select again.
    void tellPairFans(CBatteriaRecuperoSect *s, CBatteriaRecuperoSect *partner);
    void copyToPartner(CBatteriaRecuperoSect *partner);
    void prepareDbmInput(CBatteriaRecuperoSect *partner);
    void reportMakerError(int code);
    void sendGeometry(bool own, int geometry);

    bool m_guard = false;
    bool m_showing = false;
    bool m_partial = false;   // hint 1069: only the other coil's controls are stored
    int m_listMaker = -1;     // the maker whose lists the page holds
    double m_modelWidth = 0, m_modelHeight = 0;
    QPushButton *m_calc = nullptr;
    QHash<int, QComboBox *> m_combos;
    QHash<int, QLineEdit *> m_edits;
    QHash<int, QLabel *> m_labels;
    QHash<int, QCheckBox *> m_checks;
};
