#pragma once
// CSectionGrid: the accessory grid of a section page. One visible column
// holds the chosen value of each accessory, as a drop-down list or a check
// box; the header shows the section's name. What is offered and what a choice
// does live in qv::SectionGridLogic; the grid shows it and passes the user's
// choices on (the page hears OWNMSG_WINDOWS_GRIDCHANGED).

#include "sections/framework/SectAccessoriesGrid.h"

#include <QTableWidget>

class CBaseSect;

class CSectionGrid : public QTableWidget {
    Q_OBJECT
public:
    explicit CSectionGrid(QWidget *parent = nullptr);

    // The section shown (not owned); set by the owning page before InitGrid.
    void SetSection(CBaseSect *section);
    CBaseSect *GetSection() const { return m_logic.m_pSection; }
    // Lays the grid out for a width in pixels, loads the accessories and sizes the window.
    void InitGrid(int width);
    void LoadAccessori(bool keepChoices);
    void SetTitle(const QString &text);
    QString GetCellText(int row, int column) const { return m_logic.GetCellText(row, column); }
    qv::SectionGridLogic &Logic() { return m_logic; }

    // The editor of a row's value (a QComboBox or a QCheckBox), for pages and tests.
    QWidget *ValueWidget(int row) const;

private:
    void fillRow(int row);
    void styleRow(int row);
    void onComboActivated(int row, int index);
    void onCheckToggled(int row, bool checked);

    qv::SectionGridLogic m_logic;
    QString m_title;
    bool m_bFilling = false;
};
