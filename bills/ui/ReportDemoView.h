#pragma once
// The bill-of-materials view of the current unit: its toolbar (order
// transfer, bill export, production bills, price refresh, print) over the
// grouped report of bills/BillReport. One instance shows the bill, another
// the unit's price breakdown.

#include "bills/BillReport.h"

#include <QWidget>

#include <functional>

class COffer;
class QToolBar;
class QTreeWidget;
class QAction;
class QLabel;
class QTextDocument;

class CReportDemoView : public QWidget {
    Q_OBJECT
public:
    // priceBreakdown: the instance of the unit's price breakdown.
    CReportDemoView(COffer *unit, bool priceBreakdown, QWidget *parent = nullptr);

    const qv::bills::BillReport &Report() const { return m_report; }
    QTreeWidget *Tree() const { return m_tree; }
    // The display options (33003 grouping, 33004 headings, 33005 alternating rows).
    bool IsGrouped() const { return m_grouped; }
    QToolBar *ToolBar() const { return m_toolBar; }
    QAction *Command(int id) const;
    bool IsPriceBreakdown() const { return m_priceBreakdown; }
    // 0 none, 1 price refresh, 2 report print, 4 production print.
    int PrintMode() const { return m_printMode; }

    // The fill of message 0x40B: the rows, and the unit's bill total.
    void Fill();
    // Message 0x40A: the unit's price changed after the fill; the bill total
    // becomes -1 and the view says that the bill is to be updated.
    void MarkToUpdate();
    // Whether the rows shown are those of the unit's last price computation.
    bool ShowsLastPrice() const;
    // The line under the toolbar: the bill's total, or that it is to be updated.
    QLabel *TotalLabel() const { return m_total; }
    // Command 32890: the bill to a workbook, or to a CSV file.
    void OnExportBill();
    // Command 32905: the unit's economic-summary production bill.
    void OnExportProductionBills();
    // The work-time workbook, when the workbook route is taken.
    void ExportTimesIfAvailable();
    // Command 57607: prints the report as a PDF through the preview.
    void OnPrint();
    // The articles' codes and prices taken back from the production side
    // after the question 79230; the report is filled again when it worked.
    bool UpdateArticoliFromDistinta();
    // The report as an HTML table (the print's text).
    QString ReportHtml() const;

    // The order transfer of 32869 (the main frame's).
    std::function<void()> exportOrder;
    // Tells where a written file is (the main frame shows it).
    std::function<void(const QString &file)> fileWritten;
    // The save dialog: proposes a path, answers the chosen one (empty: cancel).
    std::function<QString(const QString &proposed, const QString &filter)> chooseSaveFile;

protected:
    bool event(QEvent *e) override;

private:
    void rebuildTree();
    // The save dialog's answer for a proposed name (empty: cancelled).
    QString askSavePath(const QString &name, const QString &ext, const QString &filter);
    // The report's PDF in the PDF folder; a file that cannot be written is
    // named to the user and reported to nobody as written.
    bool WritePdf(QTextDocument &doc);
    QAction *addCommand(int id, const QString &text, const std::function<void()> &run);

    COffer *m_unit;
    bool m_priceBreakdown;
    int m_printMode = 0;
    bool m_grouped = true, m_headings = true, m_alternate = true;
    qv::bills::BillReport m_report;
    QToolBar *m_toolBar;
    QTreeWidget *m_tree;
    QLabel *m_total;
    QList<QAction *> m_commands;
    qint64 m_filledStamp = -1; // the price computation the rows come from
};
