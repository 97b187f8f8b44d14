#pragma once
// The tab view of a mixing box: a damper page for the box and one for each of
// its partners, which keeps the damper places of a two-damper box and its
// partner consistent (both dampers cannot stand on the top wall) and the
// choices of a three-damper box's return damper enabled as they fit.

#include "app/TabView.h"

class CBaseGridRT;
class CCamereMiscela;
class CSectionGrid;

class CCameraMiscelaView : public CMyTabFormView, public CDocView {
    Q_OBJECT
public:
    CCameraMiscelaView(CCTADoc *doc, CBaseSect *section, QWidget *parent = nullptr);
    ~CCameraMiscelaView() override;

    void OnInitialUpdate() override;
    void OnUpdate(CDocView *sender, int hint, const CHintRecord *record) override;
    void UpdateData(bool save) override;

    // A choice changed in the grid of the first (1) or second (3) tab.
    int OnGridChanged(int row, int which);
    // The title of the box's own tab.
    QString FirstTabTitle() const;

    CCamereMiscela *Box() const;
    CBaseGridRT *Page(int tab) const;
    CSectionGrid *Grid(int which) const;

protected:
    bool event(QEvent *event) override;

private:
    CBaseGridRT *addPage(CBaseSect *section, int shownKind, const QString &title);
    void sendToChildren(int message, quintptr wParam, qintptr lParam);

    CCTADoc *m_doc = nullptr;
    CSectionGrid *m_grid1 = nullptr;
    CSectionGrid *m_grid2 = nullptr;
    CSectionGrid *m_grid3 = nullptr;
};
