#pragma once
// The advanced-options page of a section: an internal user gives the section
// a custom length instead of the computed one. Pages with more advanced
// options (the coils') derive from it and add their own controls below.

#include "app/CTADoc.h"
#include "sections/framework/ui/BaseView.h"

#include <QPointer>
#include <QWidget>

class QCheckBox;
class QLineEdit;
class QVBoxLayout;

class CAdvancedOptionView : public QWidget, public CBaseView, public CDocView {
    Q_OBJECT
public:
    CAdvancedOptionView(CCTADoc *doc, CBaseSect *section, QWidget *parent = nullptr);
    ~CAdvancedOptionView() override;

    void OnInitialUpdate() override;
    void OnUpdate(CDocView *sender, int hint, const CHintRecord *record) override;
    void UpdateData(bool save) override { DoDataExchange(save); }
    // true: controls to section; false: section to controls.
    virtual void DoDataExchange(bool save);

    QCheckBox *CustomLengthCheck() const { return m_check; }
    QLineEdit *CustomLengthEdit() const { return m_edit; }

    // Command of check box 1099: the custom length follows the box (the
    // section's current length when ticked, -1 when not).
    void OnCustomLength();
    // Change of edit 1682: a length above the unit's module length is cut to it.
    void OnCustomLengthChanged();
    // Refresh of the page (OWNMSG_WINDOWS_REFRESHVIEW, OWNMSG_WINDOWS_TABCHANGED):
    // 0 without a section, else 1.
    virtual int RefreshPage();

protected:
    bool event(QEvent *event) override;
    // The layout the derived pages add their controls to.
    QVBoxLayout *body() const { return m_body; }
    // The body, not an empty filler, takes the height the controls leave.
    void BodyTakesTheRoom();
    // Check box and edit shown only to an internal user (level above 10).
    void ApplyInternalUse();
    QPointer<CCTADoc> m_pDoc;

private:
    QCheckBox *m_check = nullptr;
    QLineEdit *m_edit = nullptr;
    QVBoxLayout *m_body = nullptr;
    QWidget *m_filler = nullptr;
    bool m_loading = false;
};
