#pragma once
// The start page: what the view pane shows while no section page is open.
// A title band names the program and its version; under it a summary of the
// unit: the air at the inlet, the water temperatures and, once calculated,
// the main coil, its second stage, the electric heater, the fans and (Duo)
// the heat exchanger.

#include "app/CTADoc.h"

#include <QHash>
#include <QWidget>

class COffer;
class QLabel;

class CEmptyView : public QWidget, public CDocView {
    Q_OBJECT
public:
    // The update that fills the summary; other hints are ignored.
    static constexpr int HintSummary = 30;

    explicit CEmptyView(CCTADoc *doc, QWidget *parent = nullptr);
    ~CEmptyView() override;

    void OnUpdate(CDocView *sender, int hint, const CHintRecord *record) override;
    // Fills the summary from the unit as it stands.
    void UpdateSummary();
    // While held (an open, a print of every unit going through the page),
    // the summary waits; let go, it is filled once when the page is in view
    // (a page out of view fills it when shown).
    void HoldSummary(bool held);

    // The control of an id of the page's form (label or value); null when
    // the page has none.
    QLabel *Control(int id) const { return m_controls.value(id); }
    // The title band's text.
    static QString TitleText();
    // The band's height in pixels at the screen's resolution.
    int BandHeight() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QLabel *add(int id, const QString &text = {});
    void setTexts();
    void show(std::initializer_list<int> ids, bool on);

    CCTADoc *m_doc = nullptr;
    QHash<int, QLabel *> m_controls;
    bool m_summaryHeld = false;
    bool m_summaryWaits = false;
};
