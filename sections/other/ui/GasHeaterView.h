#pragma once
// The gas heater's page: the section's accessory grid, the inlet temperature,
// the input mode (power or outlet temperature) with its value, the buttons
// "&C° / %" (inlet air from the sections upstream) and "Calcolo" (burner
// choice), and the results: model, power, pressure drop, outlet temperature.
// Option TIPOCALCOLOGASHEATER 0 shows the grid only; 2 offers the burner
// models in a list instead of the power.

#include "sections/framework/ui/BaseGrid.h"

#include <functional>

class CGasHeater;
class QComboBox;

class CGasHeaterView : public CBaseGrid {
    Q_OBJECT
public:
    CGasHeaterView(CCTADoc *doc, CBaseSect *section, QWidget *parent = nullptr);

    void OnInitialUpdate() override;
    void DoDataExchange(bool save) override;
    void OnUpdate(CDocView *sender, int hint, const CHintRecord *record) override;
    int OnSectionGridChanged(int row, int value) override;

    // "Calcolo": the burner choice with the page's inputs.
    void OnCalcolo();
    // "&C° / %": the inlet air from the sections upstream.
    void OnInletAir();
    // An input changed: a chosen burner is forgotten.
    void OnInputChanged();
    // Reads the page's inputs into the section; false (and a message naming
    // the range) when a field holds no number in its range.
    bool ApplyInputs();
    void ShowResults();
    // Fills the model list (option 2).
    void FillModels();

    // The page's work on its section, shared with the section's stand-in
    // while the page waits to be shown (app/PageStandIn.h).
    struct Inputs {
        QString inlet, value; // the fields' texts
        int mode = 2;         // the input mode's item (1 power, 2 outlet temperature)
        QString model;        // the model list's current text
    };
    struct Work {
        // The page's exchange: save reads the inputs back (false when a
        // field is refused), else the fields show the section.
        std::function<bool(bool save)> exchange;
        // The model list filled again (first: its first model current).
        std::function<void(bool first)> fillModels;
        CDocView *sender = nullptr;
        CCTADoc *doc = nullptr;
    };
    // "Calcolo" (OnCalcolo).
    static void Calculate(CGasHeater &s, const Work &w);
    // Hints 4 and 5 after the grid's own work (OnUpdate).
    static void UnitHint(CGasHeater &s, int hint, const CHintRecord *record, const Work &w);
    // The inputs into the section; false, after a message naming the range,
    // when a field holds no number in it (*refused: 1 the inlet, 2 the value).
    static bool ApplyInputsTo(CGasHeater &s, const Inputs &in, int *refused = nullptr);
    // The burner chosen again from the stored inputs, without a message.
    static void RecalcQuietly(CGasHeater &s);
    // The burner models the list offers (option 2).
    static QStringList ModelsOf(const CGasHeater &s);
    // The text a field shows of a figure.
    static QString FieldText(double value);

    // Ranges the fields take.
    static constexpr double kMinTemp = -50.0, kMaxTemp = 150.0, kMaxPower = 10000.0;

    QLineEdit *InletEdit() const { return m_inlet; }
    QLineEdit *ValueEdit() const { return m_value; }
    QComboBox *ModeCombo() const { return m_mode; }
    QComboBox *ModelCombo() const { return m_models; }
    QPushButton *CalcButton() const { return m_calc; }
    QPushButton *InletButton() const { return m_air; }
    QLabel *ModelLabel() const { return m_model; }
    QLabel *PowerLabel() const { return m_power; }
    QLabel *DropLabel() const { return m_drop; }
    QLabel *OutletLabel() const { return m_outlet; }

protected:
    bool OnProgramMessage(int message, quintptr wParam, qintptr lParam, qintptr &result) override;
    void showEvent(QShowEvent *event) override;

private:
    CGasHeater *Heater() const;
    Work work();
    void recalcUnit();

    QLineEdit *m_inlet = nullptr, *m_value = nullptr;
    QComboBox *m_mode = nullptr, *m_models = nullptr;
    QPushButton *m_air = nullptr, *m_calc = nullptr;
    QLabel *m_model = nullptr, *m_power = nullptr, *m_drop = nullptr, *m_outlet = nullptr;
    QList<QWidget *> m_calcControls;
    bool m_bFilling = false;
    // The inlet and outlet the fields show: a heater rated again without
    // the page (the air before it changed) is shown anew.
    double m_shownInlet = 0.0, m_shownOutlet = 0.0;
};
