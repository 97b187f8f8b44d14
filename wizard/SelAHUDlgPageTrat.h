#pragma once
// The treatments page of the unit selection wizard: design conditions of the
// outdoor and recirculated air for summer and winter, the coil water
// temperatures and, where configured, the assembled-unit flag.

#include "wizard/WizardPage.h"

#include <array>

class QLineEdit;

class CSelAHUDlgPageTrat : public CWizardPage {
    Q_OBJECT
public:
    CSelAHUDlgPageTrat(COffer *unit, CCTADoc *doc, QWidget *parent = nullptr);

    bool OnSetActive() override;
    bool OnKillActive() override;
    void OnCancel() override;

    // Fields to unit (save) or unit to fields.
    bool UpdateData(bool save);

    // The air-flow unit chosen on the size page.
    void setAirflowUnit(int unitId) { m_airflowUnit = unitId; }
    int airflowUnit() const { return m_airflowUnit; }
    double displayedFlow(int index) const { return m_flows[size_t(index)]; }

    // The range the unit's sections allow for the design temperatures; true
    // when every design temperature typed on the page lies inside it (the
    // field of the first one outside goes to `failedField`).
    bool CheckTemperatureRange(double *lower = nullptr, double *upper = nullptr, int *failedField = nullptr) const;
    bool assemblyQuestionApplies() const;

protected:
    void OnInitDialog() override;

private:
    QLineEdit *field(int id) const;
    // Every value field holds a number within its range; the first that does
    // not gets a message naming it and its range.
    bool checkFields();
    void updateFlows();

    int m_airflowUnit = 0;
    std::array<double, 4> m_flows{};
    int m_savedAssembled = 0;
};
