#pragma once
// The silencer page: the accessory grid, the octave-band attenuation of the
// section and, in list mode, the grid of candidate layouts from which the
// user picks one with "Seleziona" or by clicking a row.

#include "sections/framework/ui/BaseGrid.h"
#include "sections/other/Silenziatore.h"

#include <QList>

class QTableWidget;

class CSilenziatoreView : public CBaseGrid {
    Q_OBJECT
public:
    CSilenziatoreView(CCTADoc *doc, CBaseSect *section, QWidget *parent = nullptr);

    void OnInitialUpdate() override;
    void DoDataExchange(bool save) override;
    void OnUpdate(CDocView *sender, int hint, const CHintRecord *record) override;
    int OnSectionGridChanged(int row, int value) override;

    // Builds the candidates again, fills the grid sorted by 250 Hz and
    // applies the section's chosen row.
    void OnSeleziona();
    // Applies candidate `index` shown in grid row `row` (1-based).
    int OnSilencerRow(int index, int row);
    // A click on a grid row (1-based): marks it and applies its candidate.
    void ClickRow(int row);

    QTableWidget *CandidateGrid() const { return m_candidates; }
    QPushButton *SelectButton() const { return m_select; }
    // The line under "Seleziona": the row chosen, or why none was.
    QString SelectionResult() const;
    QLineEdit *BandEdit(int band) const { return band >= 0 && band < 8 ? m_bands[band] : nullptr; }
    const QList<infosilenziatoridb> &Candidates() const { return m_list; }
    // Column of a candidate's index in the list (hidden).
    static constexpr int kColumnIndex = 12;
    static constexpr int kColumn250 = 4;

protected:
    bool OnProgramMessage(int message, quintptr wParam, qintptr lParam, qintptr &result) override;

private:
    CSilenziatore *Silencer() const;
    bool ListMode() const;
    bool UnitLoading() const;
    // Builds the candidates and fills the grid, sorted by 250 Hz.
    void fillCandidates();
    // A section with a chosen row: the grid of its candidates with that row
    // marked, and its attenuation.
    void showChosen();

    QLineEdit *m_bands[8] = {};
    QLabel *m_bandLabels[8] = {};
    QLabel *m_bandTitle = nullptr;
    QTableWidget *m_candidates = nullptr;
    QPushButton *m_select = nullptr;
    QLabel *m_result = nullptr;
    QList<infosilenziatoridb> m_list;
    // A selection in progress: the fans of the branch it recalculates check
    // the unit's sizes, whose check asks a return-branch silencer to select
    // again; that request is the selection already running.
    bool m_selecting = false;
};
