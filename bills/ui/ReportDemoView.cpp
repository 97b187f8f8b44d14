/*
 * Turns a unit's bill, or its price breakdown, into a report held in memory and shows that report
 * as a tree. Fill computes the report and rebuildTree draws it; the print and the exports read the
 * same report rather than the tree. The bill total kept in the unit doubles as a state: a negative
 * value means that the price changed after the fill. Toolbar commands are actions found by their
 * number, and the surrounding program hooks in through the function members, which may be left
 * empty.
 */
#include "bills/ui/ReportDemoView.h"

#include "bills/ui/FlagItem.h"

#include "bills/ArticleSync.h"
#include "bills/BillWorkbook.h"
#include "bills/OrderExport.h"
#include "bills/ProductionBills.h"
#include "bills/TimesWorkbook.h"
#include "core/DBCmdBase.h"
#include "platform/Paths.h"
#include "core/CoreGrid.h"
#include "core/Language.h"
#include "offer/EconomicSummary.h"
#include "offer/Offer.h"
#include "offer/PriceDetail.h"
#include "offer/UnitItems.h"
#include "core/NumberText.h"
#include "platform/MessageBox.h"
#include "platform/ProgramMessages.h"
#include "platform/Settings.h"
#include "platform/ui/PrintModule.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFont>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QStyleOptionButton>
#include <QDialog>
#include <QPrinter>
#include <QTextDocument>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace qv::bills;

namespace {
QString text(int id) { return InterfaceLanguage().GetText(id); }

// The two images of a tick cell: an empty box and a ticked one, as the
// style draws a check box.
QList<QPixmap> tickImages(const QWidget *w)
{
    // The order of the list matters: index 0 is the empty box and index 1 the ticked one, because
    // rebuildTree turns a bool cell straight into an index.
    QList<QPixmap> images;
    const int side = w->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, w);
    for (const QStyle::State state : {QStyle::State_Off, QStyle::State_On}) {
        QPixmap pm(side, side);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        QStyleOptionButton o;
        o.initFrom(w);
        o.rect = QRect(0, 0, side, side);
        o.state = QStyle::State_Enabled | state;
        w->style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &o, &p, w);
        images << pm;
    }
    return images;
}
QString title() { return qv::applicationTitle(); }
} // namespace

CReportDemoView::CReportDemoView(COffer *unit, bool priceBreakdown, QWidget *parent)
    : QWidget(parent), m_unit(unit), m_priceBreakdown(priceBreakdown)
{
    setObjectName(QStringLiteral("DistBase"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_toolBar = new QToolBar(this);
    m_toolBar->setObjectName(QStringLiteral("billToolBar"));
    m_tree = new QTreeWidget(this);
    m_tree->setObjectName(QStringLiteral("billReport"));
    m_tree->setRootIsDecorated(true);
    m_tree->setAlternatingRowColors(true);
    m_total = new QLabel(this);
    m_total->setObjectName(QStringLiteral("billTotal"));
    m_total->setContentsMargins(4, 2, 4, 2);
    // The price breakdown computes no bill total, so its label stays hidden.
    m_total->setVisible(!m_priceBreakdown);
    layout->addWidget(m_toolBar);
    layout->addWidget(m_total);
    layout->addWidget(m_tree, 1);

    addCommand(32869, UserText(12697, QStringLiteral("Trasferimento commessa")), [this] {
        if (exportOrder)
            exportOrder();
    });
    addCommand(32890, UserText(12701, QStringLiteral("Esporta distinta")), [this] { OnExportBill(); });
    addCommand(32905, UserText(12699, QStringLiteral("Distinte di produzione")), [this] { OnExportProductionBills(); });
    addCommand(32887, UserText(12692, QStringLiteral("Aggiorna prezzi")), [this] {
        // The mode is 1 while the message is sent, so that its receiver can tell through
        // PrintMode() that a price refresh is running. It goes back to 0 before the rows are
        // filled again.
        m_printMode = 1;
        qv::SendProgramMessage(qv::mainWindowTarget(), OWNMSG_WINDOWS_PRODUCTIONPRICE);
        m_printMode = 0;
        Fill();
    });
    addCommand(32888, UserText(12540, QStringLiteral("Stampa")), [this] {
        // OnPrint sets the mode back to 0 itself, so nothing has to be reset here.
        m_printMode = 2;
        OnPrint();
    });
    // The two hidden commands take no room in the toolbar but can still be found through Command()
    // and triggered.
    addCommand(57607, QStringLiteral("Print"), [this] { OnPrint(); })->setVisible(false);
    addCommand(57609, QStringLiteral("Print preview"), [this] {
        m_printMode = 2;
        OnPrint();
    })->setVisible(false);
    m_toolBar->addSeparator();
    addCommand(33001, QStringLiteral("+"), [this] { m_tree->expandAll(); })->setToolTip(QStringLiteral("Expand all"));
    addCommand(33002, QStringLiteral("-"), [this] { m_tree->collapseAll(); })->setToolTip(QStringLiteral("Collapse all"));
    m_toolBar->addSeparator();
    // The three display options, each with its check mark: the grouping by
    // module and bill group, the column headings, the alternating rows.
    const auto toggle = [this](int id, int textId, const char *fallback, bool *option) {
        // The lambda keeps a pointer to one of the view's own bool members. The action is a child
        // of the view, so the pointer does not outlive its target.
        QAction *a = addCommand(id, UserText(textId, QString::fromUtf8(fallback)), [this, option] {
            *option = !*option;
            rebuildTree();
        });
        a->setCheckable(true);
        a->setChecked(*option);
        // Qt flips a checkable action by itself on a click. Setting the mark again from the
        // option, after the first handler has changed it, keeps the mark and the option from
        // drifting apart.
        connect(a, &QAction::triggered, a, [a, option] { a->setChecked(*option); });
    };
    toggle(33003, 3497001, "Raggruppa", &m_grouped);
    toggle(33004, 3497002, "Intestazioni", &m_headings);
    toggle(33005, 3497003, "Righe alternate", &m_alternate);
}

QAction *CReportDemoView::addCommand(int id, const QString &label, const std::function<void()> &run)
{
    // The number is stored twice: in the object name, as "action32890", and as the action's data,
    // by which Command() searches.
    auto *a = new QAction(label, this);
    a->setObjectName(QStringLiteral("action%1").arg(id));
    a->setData(id);
    connect(a, &QAction::triggered, this, run);
    m_toolBar->addAction(a);
    m_commands.append(a);
    return a;
}

QAction *CReportDemoView::Command(int id) const
{
    for (QAction *a : m_commands)
        if (a->data().toInt() == id)
            return a;
    return nullptr;
}

bool CReportDemoView::event(QEvent *e)
{
    if (qv::ProgramMessageEvent::isProgramMessage(e)) {
        auto *m = static_cast<qv::ProgramMessageEvent *>(e);
        if (m->message() == OWNMSG_WINDOWS_REFRESHVIEW) {
            Fill();
            m->setResult(1);
            return true;
        }
        // A reload only marks the bill as out of date. The old rows stay visible until a refresh
        // message or a command fills them again.
        if (m->message() == OWNMSG_WINDOWS_RELOADVIEW) {
            MarkToUpdate();
            m->setResult(1);
            return true;
        }
    }
    return QWidget::event(e);
}

void CReportDemoView::Fill()
{
    // Starting from an empty report means that no row of an earlier fill survives, also when there
    // is no unit; the tree is then rebuilt empty.
    m_report = BillReport();
    if (!m_unit) {
        rebuildTree();
        return;
    }
    if (m_priceBreakdown) {
        // The economic summary with the report as its grid.
        CCoreGrid grid;
        double in = 0, ex = 0;
        qv::CalcRiepilogoEconomico(*m_unit, &grid, &in, &ex, false);
        // The headings start as kColumns empty strings, so that entries 1 and 7 can be assigned by
        // index. The breakdown uses just these two columns of the report: the grid's column 1 goes
        // to 1 and its column 2 to 7.
        m_report.headings = QStringList(QList<QString>(kColumns));
        m_report.headings[1] = grid.GetText(0, 1);
        m_report.headings[7] = grid.GetText(0, 2);
        for (int r = 1; r <= grid.GetRowCount(); ++r) {
            BillRow row;
            row[1] = grid.GetText(r, 1);
            row[7] = grid.GetText(r, 2);
            m_report.rows.append(row);
        }
    } else {
        // The unit's total is 0 while the rows are being built; the sum below replaces it.
        m_unit->m_totaleDistinta = 0;
        FillBillReport(*m_unit, ContextOf(*m_unit), m_report);
        // The stamp is remembered with the rows. ShowsLastPrice compares it with the unit's
        // current one to find out whether the rows are still those of the last computation.
        m_filledStamp = qv::UnitItemsStamp(*m_unit);
        // The bill's total: its rows' totals, each as shown to the cent.
        Currency total;
        // Each row is converted to Currency before it is added, so the total is the sum of the
        // converted amounts and not a conversion of one long floating-point sum.
        for (const BillRow &r : std::as_const(m_report.rows))
            total += Currency::fromDouble(r[7].toDouble());
        m_unit->m_totaleDistinta = total.toDouble();
        m_total->setText(QStringLiteral("%1: %2").arg(UserText(3514010, QStringLiteral("Totale distinta")),
                                                     FormatCurrencyWithSymbol(m_unit->GetCurrencySymbol(), total)));
    }
    rebuildTree();
}

void CReportDemoView::MarkToUpdate()
{
    // The breakdown must not touch the total: it belongs to the bill, which another instance of
    // this view shows.
    if (!m_unit || m_priceBreakdown)
        return;
    m_unit->m_totaleDistinta = -1.0;
    m_total->setText(UserText(3514011, QStringLiteral("Distinta da aggiornare")));
}

bool CReportDemoView::ShowsLastPrice() const
{
    // Two things can make the rows stale: a new computation, which shows in the stamp, and
    // MarkToUpdate, which shows in the negative total. Before the first fill the stamp is -1.
    return m_unit && m_filledStamp == qv::UnitItemsStamp(*m_unit) && m_unit->m_totaleDistinta >= 0;
}

void CReportDemoView::rebuildTree()
{
    // Clearing deletes the items together with the tick widgets set on them, so no widget is left
    // that points at rows of an earlier report.
    m_tree->clear();
    m_tree->setHeaderHidden(!m_headings);
    m_tree->setAlternatingRowColors(m_alternate);
    m_tree->setRootIsDecorated(m_grouped);
    const QList<int> cols = DisplayedColumns();
    QStringList headers;
    for (int c : cols)
        headers << m_report.headings.value(c);
    m_tree->setColumnCount(int(cols.size()));
    m_tree->setHeaderLabels(headers);
    QTreeWidgetItem *module = nullptr;
    QTreeWidgetItem *group = nullptr;
    const QList<QPixmap> ticks = tickImages(m_tree);
    // The lines come as one flat sequence in which a caption applies to the rows after it. The
    // tree is built in a single pass that remembers the current module and group as parents.
    for (const DisplayLine &l : DisplayLines(m_report)) {
        // Without the grouping every row stands at the top, in its order.
        if (!m_grouped && l.level > 0)
            continue;
        // Rows without a group (the price breakdown) stand at the top.
        if (l.level == 1) {
            module = l.caption.isEmpty() ? nullptr : new QTreeWidgetItem(m_tree, QStringList{l.caption});
            if (module)
                module->setFirstColumnSpanned(true);
            // A new module ends the group before it; otherwise rows standing directly under the
            // new module would be hung into the old module's group.
            group = nullptr;
        } else if (l.level == 2) {
            group = l.caption.isEmpty() ? nullptr
                                        : module ? new QTreeWidgetItem(module, QStringList{l.caption})
                                                 : new QTreeWidgetItem(m_tree, QStringList{l.caption});
            if (group)
                group->setFirstColumnSpanned(true);
        } else {
            QStringList cells;
            const BillRow &r = m_report.rows.at(l.row);
            for (int c : cols)
                cells << CellText(r, c);
            // The parent is the nearest caption: the group, else the module, else the tree itself.
            QTreeWidgetItem *parent = group ? group : module;
            auto *item = parent ? new QTreeWidgetItem(parent, cells) : new QTreeWidgetItem(m_tree, cells);
            for (int i = 0; i < cols.size(); ++i) {
                // The test is on the report's column number, not on the position i in the tree,
                // because the displayed columns can be a selection of all columns.
                if (cols.at(i) >= 5 && cols.at(i) <= 7)
                    item->setTextAlignment(i, Qt::AlignRight | Qt::AlignVCenter);
                // The tick cells of the section rows (ordered, arrived): a
                // click ticks or clears the view's own row.
                if (r[cols.at(i)].typeId() == QMetaType::Bool) {
                    // The text is emptied because the tick widget is laid over the cell.
                    item->setText(i, QString());
                    auto *flag = new CFlagItem(ticks, r[cols.at(i)].toBool() ? 1 : 0);
                    // Row and column are captured by value as indexes into the report. A tick
                    // changes the report in memory, so print and export see it, but the next Fill
                    // builds the rows anew and drops it.
                    const int row = l.row, col = cols.at(i);
                    connect(flag, &CFlagItem::valueChanged, this,
                            [this, row, col](int v) { m_report.rows[row][col] = v != 0; });
                    m_tree->setItemWidget(item, i, flag);
                }
            }
        }
    }
    m_tree->expandAll();
    m_tree->header()->resizeSections(QHeaderView::ResizeToContents);
}

QString CReportDemoView::ReportHtml() const
{
    // The text is made from the report, not from the tree: the captions appear even when the
    // grouping is switched off on screen. All cell texts are escaped, so a "<" in a description
    // stays a character.
    const QList<int> cols = DisplayedColumns();
    QString html = QStringLiteral("<table width=\"100%\" border=\"1\" cellspacing=\"0\" cellpadding=\"2\"><tr>");
    for (int c : cols)
        html += QStringLiteral("<th>%1</th>").arg(m_report.headings.value(c).toHtmlEscaped());
    html += QStringLiteral("</tr>");
    for (const DisplayLine &l : DisplayLines(m_report)) {
        if (l.level > 0) {
            html += QStringLiteral("<tr><td colspan=\"%1\"><b>%2</b></td></tr>")
                        .arg(cols.size())
                        .arg(l.caption.toHtmlEscaped());
            continue;
        }
        html += QStringLiteral("<tr>");
        for (int c : cols)
            html += QStringLiteral("<td>%1</td>").arg(CellText(m_report.rows.at(l.row), c).toHtmlEscaped());
        html += QStringLiteral("</tr>");
    }
    return html + QStringLiteral("</table>");
}

void CReportDemoView::OnPrint()
{
    // Modes 0 and 2 print the report; the production print (1 and 4) asks the
    // main frame first and prints the report as well.
    if (m_printMode == 1 || m_printMode == 4)
        qv::SendProgramMessage(qv::mainWindowTarget(), OWNMSG_WINDOWS_PRODUCTIONPRINT);
    // The mode is cleared before the preview opens, so it does not stay set however the preview
    // ends.
    m_printMode = 0;
    QTextDocument doc;
    QFont font = doc.defaultFont();
    font.setPointSizeF(7);
    doc.setDefaultFont(font);
    doc.setHtml(ReportHtml());
    // The report's pages: landscape, half an inch of margin on every side.
    const auto layOut = [](QPrinter &printer) {
        printer.setPageOrientation(QPageLayout::Landscape);
        printer.setPageMargins(QMarginsF(12.7, 12.7, 12.7, 12.7), QPageLayout::Millimeter);
    };
    qv::print::WithPrinter(qv::print::Resolution::High, [&](QPrinter &printer) {
        layOut(printer);
        // The print and PDF handlers hold the document by reference, so it has to live until the
        // preview is over. The PDF action is connected with the preview as its context, which ends
        // the connection when the dialog is destroyed.
        qv::print::RunPreview(printer, this, [&doc](QPrinter &p) { doc.print(&p); }, [&](QDialog &preview) {
            auto *bar = preview.findChild<QToolBar *>();
            if (!bar)
                return;
            QAction *pdf = bar->addAction(QStringLiteral("PDF"));
            pdf->setObjectName(QStringLiteral("billPdfAction"));
            connect(pdf, &QAction::triggered, &preview, [this, &doc] { WritePdf(doc); });
        });
    });
}

bool CReportDemoView::WritePdf(QTextDocument &doc)
{
    // Into the PDF folder of the offers' printouts, where the user finds it
    // after the program has ended. The file is replaced only by a complete
    // one: a write that fails leaves what was there and says so.
    if (!m_unit)
        return false;
    QString folder = qv::folderSetting(QStringLiteral("PDFPath"), QStringLiteral(".\\PDF\\"));
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    const QString file = folder + m_unit->MakeFileNameSafe(ExportFileName(
                                      QString(), qv::GetProfileString(QStringLiteral("Options"), QStringLiteral("UserName")),
                                      m_unit->ANNO, m_unit->PROGR, QStringLiteral("pdf")));
    bool ok = !folder.isEmpty() && QDir().mkpath(folder);
    if (ok) {
        QSaveFile out(file);
        ok = out.open(QIODevice::WriteOnly);
        if (ok) {
            {
                QPdfWriter writer(&out);
                writer.setCreator(QStringLiteral("Quarvelo"));
                writer.setPageSize(QPageSize(QPageSize::A4));
                writer.setPageOrientation(QPageLayout::Landscape);
                writer.setPageMargins(QMarginsF(12.7, 12.7, 12.7, 12.7), QPageLayout::Millimeter);
                doc.print(&writer);
            }
            ok = out.size() > 0 && out.flush();
            if (!ok)
                out.cancelWriting();
            // The commit is called in both cases. After cancelWriting it returns false and leaves
            // an existing file as it was; "&& ok" keeps an earlier failure from being lost.
            ok = out.commit() && ok;
        }
    }
    if (!ok) {
        qv::MessageBox(UserText(3430108, QStringLiteral("Unable to write %1")).arg(QDir::toNativeSeparators(file)),
                       title(), MB_OK | MB_ICONERROR);
        return false;
    }
    if (fileWritten)
        fileWritten(file);
    return true;
}

// The unit must be set, because its MakeFileNameSafe is called at the end; both callers test it
// first. An empty answer means that the user cancelled.
QString CReportDemoView::askSavePath(const QString &name, const QString &ext, const QString &filter)
{
    // The folder of the bills (the production bills' own default when the
    // settings name none), never the folder the program was started in.
    const QString stored = qv::GetProfileString(QStringLiteral("Path"), QStringLiteral("ExcelPath"));
    QString folder = qv::resolveFolder(stored.trimmed().isEmpty() ? QStringLiteral(".\\EXCEL\\") : stored);
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    QString chosen;
    // The hook replaces the dialog completely, default suffix included, so the path it returns is
    // taken with the extension it has.
    if (chooseSaveFile) {
        chosen = chooseSaveFile(folder + name, filter);
    } else {
        QFileDialog dlg(this, QString(), folder + name, filter);
        dlg.setObjectName(QStringLiteral("billSaveDialog"));
        dlg.setAcceptMode(QFileDialog::AcceptSave);
        dlg.setOption(QFileDialog::DontUseNativeDialog);
        dlg.setDefaultSuffix(ext);
        dlg.selectFile(folder + name);
        if (dlg.exec() == QDialog::Accepted && !dlg.selectedFiles().isEmpty())
            chosen = dlg.selectedFiles().constFirst();
    }
    if (chosen.isEmpty())
        return QString();
    const QFileInfo info(chosen);
    // Just the name is cleaned; the folder is kept as chosen, since its separators would not pass
    // as part of a file name.
    return info.absolutePath() + QLatin1Char('/') + m_unit->MakeFileNameSafe(info.fileName());
}

void CReportDemoView::OnExportBill()
{
    if (!m_unit) {
        qv::MessageBox(QStringLiteral("Export failed!"), title(), MB_OK | MB_ICONERROR);
        return;
    }
    // The route is settled once, before the dialog, so that the extension, the filter and the
    // writer used below agree.
    const bool workbook = WorkbookRouteAvailable();
    const QString ext = workbook ? QStringLiteral("xlsx") : QStringLiteral("csv");
    const QString user = qv::GetProfileString(QStringLiteral("Options"), QStringLiteral("UserName"));
    const QString name = m_unit->MakeFileNameSafe(ExportFileName(QString(), user, m_unit->ANNO, m_unit->PROGR, ext));
    const QString path = askSavePath(name, ext,
                                     workbook ? QStringLiteral("Cartella di lavoro (*.xlsx)")
                                              : QStringLiteral("CSV Files (*.csv);;All Files (*)"));
    // Cancel ends the command, the work times included.
    if (path.isEmpty())
        return;
    QString error;
    qv::WorkbookLayout layout;
    // The layout is needed for the workbook alone. A layout without sheets counts as a failure,
    // because the export below takes the first sheet.
    if (workbook
        && (!qv::LoadWorkbookLayout(qv::WorkbookLayoutPath(QStringLiteral("inputDBase.json")), layout, &error)
            || layout.sheets.isEmpty())) {
        qv::MessageBox(QStringLiteral("Export failed!\nError: %1").arg(error), QStringLiteral("Error"), MB_OK | MB_ICONERROR);
        return;
    }
    const bool ok = workbook ? ExportBillOfMaterials(m_report, path, &error, &layout.sheets.first())
                             : WriteUtf16File(path, CsvText(m_report), &error);
    if (!ok) {
        qv::MessageBox(QStringLiteral("Export failed!\nError: %1").arg(error), QStringLiteral("Error"),
                       MB_OK | MB_ICONERROR);
        return;
    }
    if (fileWritten)
        fileWritten(path);
    qv::MessageBox(QStringLiteral("Export completed!"), QStringLiteral("Export"), MB_OK | MB_ICONINFORMATION);
    ExportTimesIfAvailable();
}

void CReportDemoView::ExportTimesIfAvailable()
{
    if (!m_unit) {
        qv::MessageBox(QStringLiteral("Export failed!"), title(), MB_OK | MB_ICONERROR);
        return;
    }
    // Without the workbook route this ends without a message, so a CSV export is followed by
    // nothing more.
    if (!WorkbookRouteAvailable())
        return;
    const QString user = qv::GetProfileString(QStringLiteral("Options"), QStringLiteral("UserName"));
    // User "AB", year 24 and number 15 give "TIMES_AB24-15.xlsx".
    const QString name = m_unit->MakeFileNameSafe(
        QStringLiteral("TIMES_%1%2-%3.xlsx").arg(user).arg(m_unit->ANNO).arg(m_unit->PROGR));
    const QString path = askSavePath(name, QStringLiteral("xlsx"), QStringLiteral("Cartella di lavoro (*.xlsx)"));
    if (path.isEmpty())
        return;
    QString error;
    if (!qv::bills::ExportProductionTimes(*m_unit, qv::bills::CostCentreRates(), path, &error)) {
        qv::MessageBox(QStringLiteral("Export failed!\nError: %1").arg(error), QStringLiteral("Error"),
                       MB_OK | MB_ICONERROR);
        return;
    }
    if (fileWritten)
        fileWritten(path);
    qv::MessageBox(QStringLiteral("Export completed!"), QStringLiteral("Export"), MB_OK | MB_ICONINFORMATION);
}

bool CReportDemoView::UpdateArticoliFromDistinta()
{
    // The question comes before anything is opened, so a "no" has no effect at all. Both data
    // sources must then open before the update starts, and the view is filled again only after it
    // has succeeded.
    if (!m_unit || qv::MessageBox(text(79230), title(), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return false;
    CDBMacchine master;
    if (!master.OpenSession(g_dsMacchine))
        return false;
    qv::bills::COrderExport production(*m_unit);
    if (!production.Open(qv::bills::COrderExport::DataLinkPath(
            qv::folderSetting(QStringLiteral("SharedMDBPathMac"), QStringLiteral(".\\archivi\\")))))
        return false;
    // The qualified name reaches the free function. Without it the compiler would find this
    // method, which has the same name.
    if (!qv::bills::UpdateArticoliFromDistinta(master, production.Session()))
        return false;
    Fill();
    return true;
}

void CReportDemoView::OnExportProductionBills()
{
    // The bill view's production bill is the economic summary.
    if (m_unit)
        qv::bills::ExportProductionBillsCommand(*m_unit, qv::bills::EconomicSummaryBill);
}
