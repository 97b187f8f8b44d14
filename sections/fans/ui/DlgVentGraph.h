#pragma once
// CDlgVentGraph: the performance graph of the fan chosen for a fan section,
// with a check box that switches the chart between logarithmic and linear
// axes. CFanGraphWnd is the chart's window.

#include "sections/fans/FanGraphControl.h"

#include <QDialog>
#include <QWidget>

class CVentMandata;
class QCheckBox;

class CFanGraphWnd : public QWidget {
    Q_OBJECT
public:
    explicit CFanGraphWnd(QWidget *parent = nullptr);
    CGXFanGraphControl &Chart() { return m_chart; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    CGXFanGraphControl m_chart{false};
};

class CDlgVentGraph : public QDialog {
    Q_OBJECT
public:
    explicit CDlgVentGraph(QWidget *parent = nullptr);
    // Set by the opener before the dialog runs.
    CVentMandata *m_pVent = nullptr;
    bool m_bShowScale = true;

    // Fills the chart from the section; run when the dialog is shown.
    void OnInitDialog();
    CFanGraphWnd *ChartWindow() const { return m_wnd; }
    QCheckBox *ScaleBox() const { return m_scale; }

    // Ends the dialog (OK or Cancel) after emptying the folders of the makers'
    // pictures, so that the next picture is drawn again.
    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    CFanGraphWnd *m_wnd = nullptr;
    QCheckBox *m_scale = nullptr;
    bool m_bInitialised = false;
};
