/*
 * Shows a fan section's performance graph in a dialog and redraws it when the user changes the
 * scale. On the first show, OnInitDialog hands the chart held by CFanGraphWnd to the section's
 * DrawReportGraph, and paintEvent then draws that same chart object at each repaint. The check box
 * writes its state into the chart and asks for a repaint. m_pVent and m_bShowScale have to be set
 * before the dialog is shown.
 */
#include "sections/fans/ui/DlgVentGraph.h"

#include "core/AppHelpers.h"
#include "core/Language.h"
#include "platform/Paths.h"
#include "sections/fans/VentMandata.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QPainter>
#include <QVBoxLayout>

CFanGraphWnd::CFanGraphWnd(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("1506"));
    setMinimumSize(450, 400);
}

void CFanGraphWnd::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The background inside a 3-pixel border is white.
    painter.fillRect(rect().adjusted(3, 3, -3, -3), Qt::white);
    m_chart.Draw(painter, rect());
}

CDlgVentGraph::CDlgVentGraph(QWidget *parent) : QDialog(parent)
{
    auto *layout = new QVBoxLayout(this);
    m_wnd = new CFanGraphWnd(this);
    m_scale = new QCheckBox(QStringLiteral("Scala logaritmica"), this);
    m_scale->setObjectName(QStringLiteral("1200"));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(m_wnd, 1);
    layout->addWidget(m_scale);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_scale, &QCheckBox::toggled, this, [this](bool on) {
        m_wnd->Chart().m_bLogaritmico = on;
        m_wnd->update();
    });
}

void CDlgVentGraph::showEvent(QShowEvent *event)
{
    OnInitDialog();
    QDialog::showEvent(event);
}

void CDlgVentGraph::OnInitDialog()
{
    // A dialog can be shown again after being hidden; the flag keeps the chart from being filled a
    // second time.
    if (m_bInitialised)
        return;
    m_bInitialised = true;
    CGXFanGraphControl &chart = m_wnd->Chart();
    // toggled is sent only when the state changes, so this at most writes the chart's own value
    // back.
    m_scale->setChecked(chart.m_bLogaritmico);
    chart.m_strPicture.clear();
    if (m_pVent)
        m_pVent->DrawReportGraph(chart);
    m_scale->setText(InterfaceLanguage().GetText(14710));
    setWindowTitle(InterfaceLanguage().GetText(14700));
    m_scale->setVisible(m_bShowScale);
}

void CDlgVentGraph::done(int result)
{
    // The makers' pictures are drawn again at the next graph: EBMPAPST's
    // graphs and ZIEHL ABEGG's charts.
    const QString pictures = qv::folderSetting(QStringLiteral("BmpPath"), QStringLiteral(".\\bmp\\"));
    DeleteFilesInFolder(pictures + QStringLiteral("EBMGraphic"));
    DeleteFilesInFolder(pictures + QLatin1Char('Z'));
    QDialog::done(result);
}
