#pragma once
// The electric heater page: the section's accessory grid, the inlet air, the
// power or the temperature rise and the stages, the model list (calculation
// kind 5) and the Calculate button that selects the heater and computes the
// outlet air.

#include "sections/framework/ui/BaseGrid.h"

class CBatteriaElettricaSect;
class QComboBox;

class CBatteriaElettricaView : public CBaseGrid {
    Q_OBJECT
public:
    CBatteriaElettricaView(CCTADoc *doc, CBaseSect *section, QWidget *parent = nullptr);

    void OnInitialUpdate() override;
    void DoDataExchange(bool save) override;
    void OnUpdate(CDocView *sender, int hint, const CHintRecord *record) override;
    int OnSectionGridChanged(int row, int value) override;

    // Button 1045.
    void Calculate();
    // Button 1045 pressed: unless its inlet was typed, the heater first takes
    // the air the sections before it deliver, then calculates.
    void OnCalculateClicked();
    // Button 1051: the inlet air from the unit's treatment.
    void OnInletFromTreatment();
    void OnModelSelected(int index);
    void OnRegulationSelected(int index);
    void OnPowerEdited();
    void OnDeltaEdited();
    void OnInletEdited();

    // ---- the page's work on its heater alone (its stand-in's too) ----
    // A heater never given anything takes the air it will heat as the page
    // is made: the treatment's inlet air, else the winter air that reaches
    // the unit's sections.
    static void TakeStartingInlet(CBatteriaElettricaSect &h);
    // What reading the fields back (DoDataExchange(true)) gives the heater
    // while they show its values: each number as its field writes it, the
    // model list's choice (modelCount items); false when a field refuses
    // its value (kept as it is; the page says why).
    static bool ReadBackAlone(CBatteriaElettricaSect &h, int modelCount);
    // Whether the unit-changed hint calculates the heater (a unit reloaded
    // as new, or one whose coils are rated again and a heater with inputs).
    static bool CalculatesOnRefresh(const CBatteriaElettricaSect &h);

    QPushButton *CalcButton() const { return m_calc; }
    QLineEdit *InletTempEdit() const { return m_tgin; }
    QLineEdit *InletHumidityEdit() const { return m_umgin; }
    QLineEdit *PowerEdit() const { return m_potenza; }
    QLineEdit *StagesEdit() const { return m_stadi; }
    QLineEdit *DeltaEdit() const { return m_delta; }
    QLineEdit *OutletTempEdit() const { return m_tgout; }
    QLineEdit *OutletHumidityEdit() const { return m_umgout; }
    QComboBox *ModelList() const { return m_modelli; }
    QComboBox *RegulationList() const { return m_regolazione; }

protected:
    bool OnProgramMessage(int message, quintptr wParam, qintptr lParam, qintptr &result) override;
    // Shown again: a heater neither calculated nor given its inlet by hand
    // shows the air the sections before it deliver now.
    void showEvent(QShowEvent *event) override;

private:
    // Reads a field within [lo, hi] into target; a text that is not such a
    // number adds its refusal to m_refused and leaves target as it is.
    bool takeNumber(QLineEdit *edit, double lo, double hi, int labelId, const char *label, double &target);
    // Shows the refusals of the last reading of the fields, if any.
    bool sayRefused();
    QString m_refused;
    CBatteriaElettricaSect *heater() const;
    void fillModelList();
    void recalcUnit();
    // The outlet air, or "-" while the heater has none.
    void showOutlet();
    void resetUnitPrice();
    // Writes a number into an edit without running its change handler.
    void setEdit(QLineEdit *edit, double value, bool integer = false);
    static double number(const QLineEdit *edit);

    bool m_guard = false;   // the edit handlers do not trigger each other
    bool m_bRefused = false; // the last Calculate was refused with a reason: no outlet is shown
    int m_nRatingShown = -1; // the heater's rating the fields show (CBatteriaElettricaSect::Valutazioni)
    QPushButton *m_calc = nullptr;
    QPushButton *m_fromTreatment = nullptr;
    QLabel *m_header = nullptr;
    QComboBox *m_modelli = nullptr;
    QComboBox *m_regolazione = nullptr;
    QLineEdit *m_tgin = nullptr, *m_umgin = nullptr, *m_potenza = nullptr, *m_stadi = nullptr, *m_delta = nullptr;
    QLineEdit *m_tgout = nullptr, *m_umgout = nullptr;
    QList<QList<QVariant>> m_rows;   // rows of the model list
};
