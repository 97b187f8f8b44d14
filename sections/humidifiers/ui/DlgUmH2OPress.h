#pragma once
// The high-pressure water humidifier dialog: circuits, nozzle flow, pump
// material and damper, probe, connection kit, Dx or water flow, the inlet air
// and the safety factor. "Calcola" computes the outlet and runs the section's
// model selection; OK keeps the values when the outlet can be reached.

#include <QDialog>
#include <QHash>

class CUmidifVapore;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class CDlgUmH2OPress : public QDialog {
    Q_OBJECT
public:
    CDlgUmH2OPress(CUmidifVapore *section, QWidget *parent = nullptr);

    // Runs the dialog modally on the section; answers QDialog::Accepted or Rejected.
    static int Run(CUmidifVapore *section, QWidget *parent);

    // true: the controls into the section; false: the section into the controls.
    // Saving answers false, with the message shown, when an edit holds no valid number.
    bool UpdateData(bool save);
    void OnDxChanged();
    void OnPortataChanged();
    void OnCalcola();
    void accept() override;

    QWidget *control(int id) const { return m_controls.value(id); }
    QPushButton *CalcButton() const { return m_calc; }

private:
    double airFlow() const;

    CUmidifVapore *m_pSezione = nullptr;
    QHash<int, QWidget *> m_controls;
    QPushButton *m_calc = nullptr;
    bool m_guard = false;
};
