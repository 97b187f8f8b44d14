#pragma once
// The unit selection wizard: the size page and the treatments page in tabs,
// OK walking catalogue series through the pages, and the finishing steps.

#include <QDialog>
#include <QRect>
#include <functional>
#include <memory>

class COffer;
class CCTADoc;
class CSelAHUDlgPage1;
class CSelAHUDlgPageTrat;
class CSelAccessoriPageBase;
class CWizardPage;
class QDialogButtonBox;
class QPushButton;
class QTabWidget;

class CSelAHUDlgSheet : public QDialog {
    Q_OBJECT
public:
    CSelAHUDlgSheet(const QString &caption, QWidget *parent, int serie, COffer *unit, CCTADoc *doc = nullptr);
    ~CSelAHUDlgSheet() override;

    // Replaces the unit by a new one after the wizard closed (the save
    // question first) and gives it the wizard's choices through apply; false
    // when the user kept the unit (the wizard's choices are then dropped).
    using ReplaceUnit = std::function<bool(const std::function<void(COffer &)> &apply)>;

    // Opens the wizard for the unit, modally; on OK with a chosen size the
    // size is applied to the unit. A catalogue choice that copies a template
    // (m_bTemplate set by the catalogue step) goes to replaceUnit: the unit
    // stands as it was before the wizard while replaceUnit asks its
    // question. Returns the dialog's result (Rejected when replaceUnit said no).
    // leadToTemplate, when given, tells whether the wizard closed by "Apri
    // template": the unit's series has no sections of its own to offer, and
    // the caller goes on into the template selection for the chosen size.
    static int RunForUnit(COffer *unit, QWidget *parent, CCTADoc *doc = nullptr, const ReplaceUnit &replaceUnit = {},
                          bool *leadToTemplate = nullptr);

    // Every value of a unit that the wizard's pages choose (series, size,
    // profiles, panels, limits, design air, accessories): kept and put back
    // whole by Cancel, and by a new unit that starts from the choices of a
    // fresh program instead of those of the unit before.
    struct Snapshot;
    class UnitChoices {
    public:
        void take(const COffer &unit);
        void restore(COffer &unit) const;
        bool taken() const { return bool(m_data); }

    private:
        std::shared_ptr<Snapshot> m_data;
    };

    CSelAHUDlgPage1 *page1() const { return m_page1; }
    CSelAHUDlgPageTrat *pageTrat() const { return m_pageTrat; }
    // The accessory page of the unit's compact line (series 8, 9, 10); null for other series.
    CSelAccessoriPageBase *pageAccessori() const { return m_pageAcc; }
    int GetPageCount() const;
    int GetActiveIndex() const;
    // Makes a page active; false when the page being left refused.
    bool SetActivePage(int index);
    QRect pageRect() const { return m_pageRect; }

    // Command 1 and command 2.
    void OnOK();
    void OnCancel();

    // "Apri template" (button 1791): OK, then the template selection. Shown
    // for a series whose units take their sections from templates only (no
    // catalogue, no accessory options), with its reason as tool tip.
    void OnOpenTemplate();
    // Whether the units of a series get their sections from stored templates
    // only: no catalogue series, no [SEZIONI PER SERIE] rows for the palette's
    // accessory options.
    static bool SectionsFromTemplatesOnly(int serie);
    QPushButton *templateButton() const { return m_templateButton; }
    bool leadsToTemplate() const { return m_leadToTemplate; }

    void accept() override { OnOK(); }
    void reject() override { OnCancel(); }

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool routingCondition() const;
    void onTabChanged(int index);
    CWizardPage *page(int index) const;
    void finish();

    COffer *m_unit = nullptr;
    CCTADoc *m_doc = nullptr;
    QTabWidget *m_tabs = nullptr;
    QDialogButtonBox *m_buttons = nullptr;
    QPushButton *m_templateButton = nullptr;
    bool m_leadToTemplate = false;
    void updateTemplateButton();
    CSelAHUDlgPage1 *m_page1 = nullptr;
    CSelAHUDlgPageTrat *m_pageTrat = nullptr;
    CSelAccessoriPageBase *m_pageAcc = nullptr;
    int m_active = 0;
    bool m_switching = false;
    QRect m_pageRect;
    std::unique_ptr<Snapshot> m_snapshot;
};
