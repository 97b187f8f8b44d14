#pragma once
// The section page made of the section's accessory grid and its title label,
// and the two small pages built on it: the plenum page and the filter page.

#include "app/CTADoc.h"
#include "sections/framework/ui/BaseView.h"
#include "sections/framework/ui/SectionGrid.h"

#include <QPointer>
#include <QWidget>

class QAbstractButton;
class QLabel;
class QLineEdit;
class QPushButton;

// Gives a page's command button its picture: bitmap <resource> of the
// installation's buttons folder (buttons/bmp<resource>.svg under BmpPath).
// A missing picture leaves the button with its text only.
void SetButtonPicture(QAbstractButton *button, int resource);

class CBaseGrid : public QWidget, public CBaseView, public CDocView {
    Q_OBJECT
public:
    CBaseGrid(CCTADoc *doc, CBaseSect *section, QWidget *parent = nullptr);
    ~CBaseGrid() override;

    void OnInitialUpdate() override;
    virtual void ReloadGrid();
    // true: the grid's choices go into the section; false: the page shows the section.
    virtual void DoDataExchange(bool save);
    void UpdateData(bool save) override { DoDataExchange(save); }
    void OnUpdate(CDocView *sender, int hint, const CHintRecord *record) override;
    // A row of the grid changed: the views repaint, the unit's price is reset
    // and the main window hears OWNMSG_WINDOWS_GRIDCHANGED.
    virtual int OnSectionGridChanged(int row, int value);

    CSectionGrid *Grid() const { return m_grid; }
    bool IsLoaded() const { return m_bLoaded; }
    QLineEdit *LengthEdit() const { return m_length; }
    // The section's own air drop, on the pages that show nothing but the
    // grid (the plain grid page and the plenum page): as the printout gives
    // it, hidden where the section has none.
    QLineEdit *DropEdit() const { return m_drop; }

protected:
    bool event(QEvent *event) override;
    // Answers a program message; false when the page does not handle it.
    virtual bool OnProgramMessage(int message, quintptr wParam, qintptr lParam, qintptr &result);
    // The length field shows the section's length as it stands.
    void ShowLength();
    void ShowDrop();
    // The page shows the section's own drop: the pages made of the grid
    // alone; every other page shows the drops among its own results.
    virtual bool ShowsOwnDrop() const { return metaObject() == &CBaseGrid::staticMetaObject; }

    QPointer<CCTADoc> m_pDoc;
    CSectionGrid *m_grid = nullptr;
    QLabel *m_lengthLabel = nullptr;
    QLineEdit *m_length = nullptr;
    QLabel *m_dropLabel = nullptr;
    QLineEdit *m_drop = nullptr;
    QPushButton *m_view = nullptr;
    bool m_bLoaded = false;
};

// The plenum page: both plenum kinds (16 and 24) show the accessories of kind 16.
// A plenum following a fan keeps its stored length (accessory 166 at 656).
class CPlenumView : public CBaseGrid {
    Q_OBJECT
public:
    using CBaseGrid::CBaseGrid;

    void OnInitialUpdate() override;
    void ReloadGrid() override;
    void OnUpdate(CDocView *sender, int hint, const CHintRecord *record) override;
    int OnSectionGridChanged(int row, int value) override;

protected:
    bool ShowsOwnDrop() const override { return true; }

private:
    // Loads the grid with the section counted as kind 16 for the time of the load.
    void loadAsKind16(bool keepChoices);
    // The plenum that follows a fan (layout value 2).
    bool followsFan() const;
    bool unitLoading() const;
};

// The filter page: brand and model, the extra height of the filter bank and a
// button that recalculates the fans of the section's branch.
class CFiltriView : public CBaseGrid {
    Q_OBJECT
public:
    CFiltriView(CCTADoc *doc, CBaseSect *section, QWidget *parent = nullptr);

    void OnInitialUpdate() override;
    void DoDataExchange(bool save) override;
    void OnUpdate(CDocView *sender, int hint, const CHintRecord *record) override;
    int OnSectionGridChanged(int row, int value) override;
    void OnCalcola();
    // The extra height of the filter bank shown where it matters (a filter
    // of the upper level of a stacked unit) and the summary line, as the
    // unit stands now.
    void ShowBankFields();

    // The summary line of a filter section: its cell stages ("N.%d %s"
    // joined by " + ") and its pressure drop; empty for a wall without cells.
    static QString SummaryText(CBaseSect *section);
    // Largest extra height of the filter bank the page takes, mm.
    static constexpr double kMaxExtraHeight = 3000.0;

    QPushButton *CalcButton() const { return m_calc; }
    QLineEdit *BrandEdit() const { return m_brand; }
    QLineEdit *ExtraHeightEdit() const { return m_extra; }
    QLabel *SummaryLabel() const { return m_summary; }

protected:
    bool OnProgramMessage(int message, quintptr wParam, qintptr lParam, qintptr &result) override;

private:
    QLabel *m_brandLabel = nullptr;
    QLineEdit *m_brand = nullptr;
    QLabel *m_summary = nullptr;
    QLabel *m_extraLabel = nullptr;
    QLineEdit *m_extra = nullptr;
    QLabel *m_mm = nullptr;
    QPushButton *m_calc = nullptr;
};
