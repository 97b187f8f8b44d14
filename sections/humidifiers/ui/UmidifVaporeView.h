#pragma once
// The steam humidifier page: the section's accessory grid, the inlet and
// outlet air, the steam flow and Dx, the control type, the standard
// humidifier of the unit size, the producer's supply and maker, and the
// "Calcolo" buttons that choose producers and lances or distributors and
// compute the outlet. For the high-pressure water kind the calculation opens
// the high-pressure dialog.

#include "sections/framework/ui/BaseGrid.h"

class CUmidifVapore;
class QCheckBox;
class QComboBox;

class CUmidifVaporeView : public CBaseGrid {
    Q_OBJECT
public:
    CUmidifVaporeView(CCTADoc *doc, CBaseSect *section, QWidget *parent = nullptr);

    void OnInitialUpdate() override;
    void DoDataExchange(bool save) override;
    void OnUpdate(CDocView *sender, int hint, const CHintRecord *record) override;
    int OnSectionGridChanged(int row, int value) override;

    // Visibility of the controls for a supply kind.
    void AggiornaControlli(int kind);
    // Buttons 1145 and 1080.
    void OnCalcola();
    // Button 1144: the inlet air from the unit's treatment.
    void OnCondizioni();
    void OnControlloChanged();
    void OnStandardChanged();
    void OnAlimentazioneChanged();
    void OnProduttoreChanged();

    // Controls by their ids, for tests.
    QWidget *control(int id) const;
    QPushButton *CalcButton() const { return m_btnCalcola; }
    QComboBox *StandardList() const { return m_cmbStandard; }
    QLineEdit *InletTempEdit() const { return m_tempIn; }
    QLineEdit *InletHumidityEdit() const { return m_umRel; }
    QLineEdit *OutletTempEdit() const { return m_tempOut; }
    QLineEdit *OutletHumidityEdit() const { return m_umOut; }
    QLineEdit *FlowEdit() const { return m_editPortata; }
    QLineEdit *DxEdit() const { return m_editDx; }
    QLabel *ModelLabel() const { return m_modello; }
    // The humidifier's own air drop and its separator's line.
    QLabel *DropLabel() const { return m_drop; }
    QLabel *SeparatorDropLabel() const { return m_separatorDrop; }

    // The standard humidifiers of the unit's size in the list, the section's
    // chosen (the first when it holds none) with its steam flow.
    void ApplyStandard() { applyStandard(); }

    // The makers of steam producers the installation lists (COSTRUTTORI flags
    // 23 CAREL, 24 ELSTEAM); the page's stand-in reads them as the page does.
    static void MakerFlags(bool &carel, bool &elsteam);

    // A hook the tests replace to answer the high-pressure dialog; by default
    // the dialog runs modally.
    static std::function<int(CUmidifVapore *, QWidget *)> s_runHighPressureDialog;

protected:
    bool OnProgramMessage(int message, quintptr wParam, qintptr lParam, qintptr &result) override;
    // A coil before the section may have been calculated since the page was
    // last shown: the page shows the air the section rates now.
    void showEvent(QShowEvent *event) override;

private:
    CUmidifVapore *sezione() const;
    bool standardUnit() const;
    // Fills combo 1015 with the standard humidifiers of the unit size and
    // applies the row at PosComboProduttori (the first when out of range).
    void applyStandard();
    // "Modello: ..." of the chosen producers, when the page names them.
    void showModel();
    void afterCalculation();
    void showDrops();
    void setCaption(int textId);

    QPushButton *m_btnCondizioni = nullptr; // 1144
    QPushButton *m_btnCalcola = nullptr;    // 1145
    QPushButton *m_btnCalcola2 = nullptr;   // 1080
    QLineEdit *m_editPortata = nullptr;     // 1032
    QLineEdit *m_editDx = nullptr;          // 1033
    QLineEdit *m_tempIn = nullptr, *m_umRel = nullptr, *m_tempOut = nullptr, *m_umOut = nullptr; // 1010-1013
    QComboBox *m_cmbControllo = nullptr;    // 1014
    QComboBox *m_cmbStandard = nullptr;     // 1015
    QComboBox *m_cmbAlimentazione = nullptr; // 1016
    QComboBox *m_cmbProduttore = nullptr;   // 1547
    QCheckBox *m_stampa = nullptr;          // 1211
    QLabel *m_modello = nullptr;            // 1068
    QLabel *m_dropCaption = nullptr;        // 1971
    QLabel *m_drop = nullptr;               // 1972
    QLabel *m_separatorDrop = nullptr;      // 1973
    QHash<int, QWidget *> m_controls;
    QList<QList<QVariant>> m_rows;          // rows of combo 1015
    bool m_bFilling = false;
    // The user typed the inlet air since the page last showed the section.
    bool m_bInletTyped = false;
};
