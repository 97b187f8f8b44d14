#pragma once
// The pages of the multizone section: a tab view with the heating coil's and
// the cooling coil's selection pages (the ordinary water-coil page pointed at
// the coils inside the section), the damper tab of the heating-side and
// cooling-side damper sets, and the outlet page (number of zone outlets and
// the section's accessory grid).

#include "app/TabView.h"
#include "sections/framework/ui/BaseGrid.h"
#include "sections/framework/ui/SectionGrid.h"

class CMultizonaSect;
class QLabel;

// The damper tab: one accessory grid per damper set, with its size and face velocity.
class CMultizonaSerrandeTab : public QWidget, public CBaseView, public CDocView {
    Q_OBJECT
public:
    CMultizonaSerrandeTab(CCTADoc *doc, CMultizonaSect *section, QWidget *parent = nullptr);
    ~CMultizonaSerrandeTab() override;

    void OnInitialUpdate() override;
    void OnUpdate(CDocView *sender, int hint, const CHintRecord *record) override;
    void UpdateData(bool save) override;
    // 1 the heating side, 3 the cooling side.
    CSectionGrid *Grid(int which) const { return which == 1 ? m_grid1 : m_grid3; }
    QLabel *SizeLabel(int which) const { return which == 1 ? m_size1 : m_size3; }

private:
    void showSizes();
    CCTADoc *m_doc = nullptr;
    CMultizonaSect *m_pMulti = nullptr;
    CSectionGrid *m_grid1 = nullptr, *m_grid3 = nullptr;
    QLabel *m_size1 = nullptr, *m_size3 = nullptr;
};

// The outlet page: "Numero partenze" (1 to 5) and the section's accessory grid.
class CMultizonaTab1 : public CBaseGrid {
    Q_OBJECT
public:
    CMultizonaTab1(CCTADoc *doc, CBaseSect *section, QWidget *parent = nullptr);

    void OnInitialUpdate() override;
    void DoDataExchange(bool save) override;
    void OnUpdate(CDocView *sender, int hint, const CHintRecord *record) override;
    // Takes the outlet count typed; false (and a message naming the range) outside 1-5.
    bool ApplyOutlets();

    QLineEdit *OutletEdit() const { return m_outlets; }

protected:
    // The section's whole drop (its coils and dampers), as the printout gives it.
    bool ShowsOwnDrop() const override { return true; }

private:
    CMultizonaSect *Multi() const;
    QLabel *m_outletLabel = nullptr;
    QLineEdit *m_outlets = nullptr;
};

class CMultizonaTabView : public CMyTabFormView, public CDocView {
    Q_OBJECT
public:
    CMultizonaTabView(CCTADoc *doc, CBaseSect *section, QWidget *parent = nullptr);

    void OnInitialUpdate() override;
    void OnUpdate(CDocView *, int, const CHintRecord *) override {}
    void UpdateData(bool save) override;
    CMultizonaSerrandeTab *DamperTab() const { return m_dampers; }
    CMultizonaTab1 *OutletTab() const { return m_outlets; }
    // How many caption refreshes the section asked for.
    int CaptionRequests() const { return m_richiesteDidascalia; }

protected:
    bool event(QEvent *event) override;

private:
    CCTADoc *m_doc = nullptr;
    CMultizonaSerrandeTab *m_dampers = nullptr;
    CMultizonaTab1 *m_outlets = nullptr;
    int m_richiesteDidascalia = 0;
};

namespace qv {
QWidget *CreateMultizonaTabView(CBaseSect *section, QWidget *parent);
} // namespace qv
