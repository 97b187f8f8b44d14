#pragma once
// The check tab of a coil: the coil chosen on the first tab recalculated at
// other conditions (inlet air, liquid inlet temperature, a liquid quantity)
// and compared with a target. Everything it shows or edits is a check member
// of the coil section, so the check is saved and printed with the coil.

#include "app/CTADoc.h"
#include "app/TabView.h"
#include "sections/framework/ui/BaseView.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

class CBatteriaSect;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class CBatteriaVerificaPage : public QWidget, public CBaseView, public CDocView {
    Q_OBJECT
public:
    CBatteriaVerificaPage(CCTADoc *doc, CBaseSect *section, QWidget *parent = nullptr);
    ~CBatteriaVerificaPage() override;

    void OnInitialUpdate() override;
    void OnUpdate(CDocView *sender, int hint, const CHintRecord *record) override;
    void UpdateData(bool save) override { DoDataExchange(save); }
    void DoDataExchange(bool save);
    // What DoDataExchange does to the section and its unit while the
    // fields keep the section's values (the page not built): read back,
    // each figure is the two decimals shown, each choice one its list
    // holds; either way the unit's check liquid inlet is the coil's.
    static void ExchangeAlone(CBatteriaSect &s, bool save);
    // Whether the coil's tab view has the check tab as it is made (a
    // cooling coil where the installation checks water coils).
    static bool ShowsCheckTab(const CBatteriaSect &s);
    // Command 1045: the check, when the coil has been chosen.
    void OnCalculate();
    // The check calculation: one call of the coil's maker at the check
    // conditions, then the target.
    void CalcVerifica();

    QWidget *Control(int id) const { return m_ctl.value(id); }
    QLineEdit *Edit(int id) const;
    QComboBox *Combo(int id) const;
    QLabel *Label(int id) const;
    QPushButton *CalcButton() const;
    double LiquidVelocity() const { return m_velLiq; }

protected:
    bool event(QEvent *event) override;

private:
    CBatteriaSect *coil() const;
    void readNumber(int id, double &value);
    void writeNumber(int id, double value);
    void onTabChanged();
    bool maximumMode() const;
    // The check's liquid value of the kind chosen (outlet °C or flow).
    static double &liquidValue(CBatteriaSect &s);
    // A water coil's check never given its air: the unit's winter coil inlet.
    void takeUnitDefaults(CBatteriaSect &s);

    QPointer<CCTADoc> m_pDoc;
    QHash<int, QWidget *> m_ctl;
    double m_velLiq = 0.0;
    bool m_loading = false;
};

// The tab view of a coil section: the coil page, the advanced options tab
// when option SHOWADVOPTION is 2, then the check tab where the coil's place
// in the unit and the options call for it.
class CBatteriaTabView : public CMyTabFormView, public CDocView {
    Q_OBJECT
public:
    CBatteriaTabView(CCTADoc *doc, CBaseSect *section, QWidget *parent = nullptr);

    void OnInitialUpdate() override;
    void OnUpdate(CDocView *sender, int hint, const CHintRecord *record) override;
    // Adds the check tab when the coil's position calls for it.
    void UpdateCheckTab();
    // The label of a cooling coil's check tab by the unit's post-heating flag.
    void RenameCheckTab();

protected:
    bool event(QEvent *event) override;

private:
    void addCheckPage(int textId, const char *failure);
    CCTADoc *m_doc = nullptr;
};
