#pragma once
// The advanced options tab of a coil: manual finned or overall dimensions,
// manual header sizes, header material and direction, the fluid coefficient,
// and the grid of the candidate coils of the last TPS-IMP calculation (one row
// per candidate; ticking a row makes that candidate the coil's selection).
// For any other maker the grid stays empty and the controls disabled.

#include "sections/coils/CoilResult.h"
#include "sections/framework/ui/AdvancedOptionView.h"

#include <QHash>

class CBatteriaSect;
class QComboBox;
class QLineEdit;
class QTableWidget;

class CCoilAdvancedOptionView : public CAdvancedOptionView {
    Q_OBJECT
public:
    CCoilAdvancedOptionView(CCTADoc *doc, CBaseSect *section, QWidget *parent = nullptr);

    void OnInitialUpdate() override;
    void DoDataExchange(bool save) override;
    int RefreshPage() override;
    // The candidates of the section into the grid; false when a candidate
    // without result stopped the fill (after its message).
    bool FillCandidateGrid();
    // The page's own controls enabled or disabled together.
    void EnableControls(bool on);
    // A row of the grid was ticked: it becomes the only ticked row and its
    // candidate the coil's selection (CoilCandidateApply.cpp).
    void OnCandidateTicked();
    // The candidate at position pos (from 1) made the section's coil, by the
    // coil's kind; t and g: the sheet thickness and group of the frame row
    // TELAIO when the row was ticked. The views are told by hint 1132.
    void ApplyWaterCandidate(const COILMULTIRESULT &r, int pos, double t, int g);
    void ApplyCondensingCandidate(const COILMULTIRESULT &r, int pos, double t, int g);
    void ApplyDxCandidate(const COILMULTIRESULT &r, int pos, double t, int g);
    // A run-around pair's candidate: its summary, heating-coil and cooling-coil records.
    void ApplyRunAroundCandidate(const COILMULTIRESULT &summary, const COILMULTIRESULT &heating,
                                 const COILMULTIRESULT &cooling, int pos, double t, int g);

    // Commands and changes of the controls.
    void OnAutoFinPitch();        // 1685
    void OnFinnedDimensions();    // 1686
    void OnOverallDimensions();   // 1687
    void OnHeaderSizeGiven();     // 1688
    void OnHeaderCombo(int id);   // 1704, 1705, 1706, 1709
    void OnEditChanged(int id);   // 1009 ... 1012, 1716

    // The message of a candidate without result, by maker and error code
    // (empty: no message).
    static QString CandidateErrorText(int maker, int code);

    QWidget *Control(int id) const { return m_ctl.value(id); }
    QComboBox *Combo(int id) const;
    QLineEdit *Edit(int id) const;
    QTableWidget *Grid() const { return m_grid; }

protected:
    bool event(QEvent *event) override;

private:
    CBatteriaSect *coil() const;
    void fillHeaderLists();
    void selectData(int comboId, int data);
    // What every command does first (a run-around pair is no longer
    // calculated) and last (the coil is to be calculated again).
    void commonStart();
    void commonEnd();
    // The section whose candidates the grid lists: the coil itself, or for
    // the cooling coil of a run-around pair the heating coil, on whose page
    // the pair is calculated and whose candidates are the pair's.
    CBatteriaSect *holder() const;
    // The cooling coil of a run-around pair with its partner in the unit:
    // the pair's options belong to the partner's page.
    bool optionsOnPartnersPage() const;
    QString cellText(CBatteriaSect &from, int index, int column) const;
    QString pairCellText(CBatteriaSect &from, int index, int column) const;
    // The common end of the copies: the frame follow-up, the candidate
    // applied, the views told with the warning code.
    void appliedCandidate(int pos, double t, int g, int warning);

    QHash<int, QWidget *> m_ctl;
    QTableWidget *m_grid = nullptr;
    bool m_loading = false;
};
