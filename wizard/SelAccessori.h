#pragma once
// The accessory pages of the unit selection wizard, the third page for the
// compact lines: series 8 (CSelAccessori), the Pradel line (series 9,
// CSelAccessoriPradel) and the Korvin line (series 10, CSelAccessoriKorvin).
// They only record the chosen values of the unit's accessory table; the
// palette adds the option sections after the wizard.

#include "wizard/AccessoryOptions.h"
#include "wizard/WizardPage.h"

class QAbstractButton;
class QComboBox;

class CSelAccessoriPageBase : public CWizardPage {
    Q_OBJECT
public:
    CSelAccessoriPageBase(COffer *unit, CCTADoc *doc, QWidget *parent);
    // Called by the sheet when the wizard finishes, also when the page was
    // never shown: stores the controls, copies the states into the chosen
    // values, then the page's own additions.
    virtual void OnOK();
    bool OnKillActive() override;
    bool OnSetActive() override;
    int state(int k) const { return k >= 0 && k < qv::accessories::kEntries ? m_states[k] : 0; }
    QAbstractButton *box(int id) const { return m_boxes.value(id); }

protected:
    void OnInitDialog() override;
    virtual void buildControls() = 0;
    virtual void loadControls();
    virtual void storeControls();
    virtual void ownAdditions() {}
    virtual void activate() {}
    QAbstractButton *addBox(class QGridLayout *grid, int id, const QString &text, int n);
    void copyStates();

    int m_states[qv::accessories::kEntries] = {};
    QHash<int, QAbstractButton *> m_boxes;
    QList<int> m_boxOrder, m_boxStates;
    QList<QList<int>> m_groups;
    int m_activations = 0;
};

class CSelAccessori : public CSelAccessoriPageBase {
    Q_OBJECT
public:
    CSelAccessori(COffer *unit, CCTADoc *doc, QWidget *parent = nullptr);

protected:
    void buildControls() override;
    void ownAdditions() override;
};

class CSelAccessoriPradel : public CSelAccessoriPageBase {
    Q_OBJECT
public:
    CSelAccessoriPradel(COffer *unit, CCTADoc *doc, QWidget *parent = nullptr);

protected:
    void buildControls() override;
    void ownAdditions() override;
    void activate() override;
    void onClicked(int id);
};

class CSelAccessoriKorvin : public CSelAccessoriPageBase {
    Q_OBJECT
public:
    CSelAccessoriKorvin(COffer *unit, CCTADoc *doc, QWidget *parent = nullptr);

protected:
    void buildControls() override;
    void activate() override;
    void loadControls() override;
    void storeControls() override;
    void applyTemplate();
};
