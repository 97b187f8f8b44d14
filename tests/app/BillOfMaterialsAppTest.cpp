// The bill of materials of the sample offer 2026-3 after "Calcolo" on its
// coil and F3: "Distinta base" shows the report grouped by transport module
// and bill group; its export writes the workbook (read back with openpyxl)
// or, with EXCELMINVER 13, the CSV file.

#include "support/TestSupport.h"
#include "GymnasiumFixture.h"
#include "PradelRoadFixture.h"

#include "bills/BillReport.h"
#include "bills/ProductionBills.h"
#include "bills/ui/DistBaseView.h"
#include "bills/ui/FlagItem.h"
#include "bills/ui/ReportDemoView.h"
#include "core/Language.h"
#include "core/NumberText.h"
#include "offer/UnitItems.h"

#include <cmath>
#include "offer/CasingRecords.h"
#include "platform/Paths.h"
#include "platform/Settings.h"
#include "offer/ui/DlgPrezzi.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QFileDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPrintPreviewDialog>
#include <QProcess>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QStatusBar>
#include <QLabel>
#include <QLocale>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace {

using namespace qv::bills;

class BillOfMaterialsAppTest : public qv::test::GymnasiumTest {
protected:
    static QString text(int id) { return InterfaceLanguage().GetText(id); }

    // The unit priced as a user prices it, then its bill view.
    CReportDemoView *pricedBill()
    {
        // The installation's workbook layouts and grid templates with it.
        openGymnasium(QString(), [](qv::test::Installation &inst) {
            for (const char *folder : {"EXCEL", "rpt"})
                ASSERT_TRUE(QFile::link(qv::test::sampleDataRoot() + QLatin1Char('/') + QLatin1String(folder),
                                        inst.root() + QLatin1Char('/') + QLatin1String(folder)));
        });
        if (HasFatalFailure())
            return nullptr;
        qv::WriteProfileString(QStringLiteral("Options"), QStringLiteral("UserName"), QStringLiteral("User"));
        openCoilPage();
        QTest::mouseClick(page->CalcButton(), Qt::LeftButton);
        EXPECT_TRUE(coil->IsCalcolata());
        frame->runPriceSheet = [](CDlgPrezziSheet &sheet) {
            sheet.OnOK();
            return sheet.result();
        };
        command(32778);
        EXPECT_TRUE(unit().HasPrice()) << boxes().toStdString();
        command(32868);
        return frame->billView(false);
    }
    // Where the exports go: the test's folder of QV_TEST_OUTPUT when set, else the installation.
    QString outputFolder() const
    {
        const QString out = qv::test::testOutputFolder();
        return out.isEmpty() ? m_inst->root() : out;
    }
    // Runs the bill view's export, answering the save dialog with file and
    // the work times' one with times (cancelled when empty).
    QString exportTo(CReportDemoView *view, const QString &file, const QString &times = QString())
    {
        QString proposed;
        qv::test::whenModal<QFileDialog>([&proposed, file, times](QFileDialog *d) {
            proposed = d->selectedFiles().value(0);
            d->selectFile(file);
            QMetaObject::invokeMethod(d, "accept");
            qv::test::whenModal<QFileDialog>([times](QFileDialog *t) {
                if (times.isEmpty()) {
                    t->reject();
                    return;
                }
                t->selectFile(times);
                QMetaObject::invokeMethod(t, "accept");
            });
        });
        view->Command(32890)->trigger();
        return proposed;
    }
    // A workbook as openpyxl reads it: each sheet's name and its cells
    // (letter, type name, value) row by row.
    QJsonObject readWorkbook(const QString &file)
    {
        const QString script = QStringLiteral(R"PY(
import json, sys, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
out = {"sheets": [], "cells": {}}
for ws in wb.worksheets:
    out["sheets"].append(ws.title)
    rows = {}
    for r in range(1, ws.max_row + 1):
        rows[str(r)] = {c.column_letter: c.value for c in ws[r] if c.value is not None}
    out["cells"][ws.title] = rows
print(json.dumps(out))
)PY");
        QProcess py;
        py.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), script, file});
        EXPECT_TRUE(py.waitForFinished(60000));
        EXPECT_EQ(py.exitCode(), 0) << py.readAllStandardError().toStdString();
        return QJsonDocument::fromJson(py.readAllStandardOutput()).object();
    }
};

TEST_F(BillOfMaterialsAppTest, TheBillGroupsEachModuleWithItsStructureAndSectionRows)
{
    CReportDemoView *view = pricedBill();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(frame->viewStack()->currentWidget(), view);
    const COffer &u = unit();
    ASSERT_GE(u.m_moduli.size(), 2);
    const BillReport &r = view->Report();
    ASSERT_FALSE(r.rows.isEmpty());

    // Module captions, each followed by its structure and section groups,
    // the sections numbered from 03 in each module.
    QStringList modules;
    QMap<QString, QStringList> groups;
    QString current;
    for (const DisplayLine &l : DisplayLines(r)) {
        if (l.level == 1)
            modules << (current = l.caption);
        else if (l.level == 2)
            groups[current] << l.caption;
    }
    const QString word = text(79200);
    ASSERT_FALSE(word.trimmed().isEmpty());
    EXPECT_EQ(modules.value(0), word + QStringLiteral(" A"));
    EXPECT_EQ(modules.value(1), word + QStringLiteral(" B"));
    int sectionGroups = 0;
    for (const QString &m : std::as_const(modules)) {
        EXPECT_TRUE(groups.value(m).contains(text(79210))) << m.toStdString() << groups.value(m).join('|').toStdString();
        QStringList sections;
        for (const QString &g : groups.value(m))
            if (g.at(0).isDigit())
                sections << g;
        sectionGroups += sections.size();
        for (int i = 0; i < sections.size(); ++i)
            EXPECT_TRUE(sections.at(i).startsWith(QString::asprintf("%02d ", i + 3))) << sections.at(i).toStdString();
    }
    // Every section of the unit is priced, so each is a group of its
    // module: the inspection, the separator and the junction of module A,
    // the inspection and then the coil of module B.
    EXPECT_EQ(sectionGroups, 5);
    EXPECT_TRUE(groups.value(modules.value(1)).contains(QStringLiteral("04 ") + CBaseSect::GetTypeName(coil, 0)))
        << groups.value(modules.value(1)).join('|').toStdString();
    // Every row names what it is; the panel screws are priced once for the
    // unit, one row by their price row's text ("Viti pannelli"), as the
    // price detail names them.
    int screwRows = 0;
    for (const BillRow &row : r.rows) {
        EXPECT_FALSE(row[1].toString().trimmed().isEmpty())
            << row[0].toString().toStdString() << "|" << row[3].toString().toStdString() << "|" << row[5].toDouble();
        if (row[8].toString() == QStringLiteral("VITEPANNELLI")) {
            ++screwRows;
            EXPECT_EQ(row[1].toString(), text(356053));
        }
    }
    EXPECT_EQ(screwRows, 1);
    // The panels are billed once, as the panel type the price priced (group
    // 34); no row bills their sheets again.
    int panelRows = 0;
    for (const BillRow &row : r.rows) {
        EXPECT_NE(row[1].toString().toStdString(), text(505043).toStdString()) << row[5].toDouble();
        panelRows += row[13].toInt() == 34;
    }
    EXPECT_EQ(panelRows, 1);

    // A picture of the window for the reader, with the outputs.
    if (!qv::test::testOutputFolder().isEmpty()) {
        frame->resize(1400, 900);
        frame->grab().save(outputFolder() + QStringLiteral("/bill-view.png"));
    }
    // The tree shows the same lines: module captions at the top.
    QTreeWidget *tree = view->Tree();
    ASSERT_EQ(tree->topLevelItemCount(), modules.size());
    for (int i = 0; i < modules.size(); ++i)
        EXPECT_EQ(tree->topLevelItem(i)->text(0), modules.at(i));
}

// Each inspection door of 2026-3 has two hinges CERNIERA and one handle MAN1:
// the price prices the hinges as one line of both, and the bill lists the
// pieces each at the price row's price, as the order then asks for them.
TEST_F(BillOfMaterialsAppTest, ADoorsHingesAreBilledPieceByPieceAtTheirListPrice)
{
    CReportDemoView *view = pricedBill();
    ASSERT_NE(view, nullptr);
    const auto listPrice = [this](const char *code) {
        return m_inst->scalar(QStringLiteral("prezzi"), QStringLiteral("SELECT PREZZO FROM PREZZI WHERE CODINTERNO = '%1'")
                                                            .arg(QLatin1String(code)))
            .toDouble();
    };
    struct Piece {
        const char *code;
        double count;
    };
    int doors = 0;
    for (CBaseSect *s : unit().Sezioni())
        doors += s->m_bPrezzoCerniere != 0;
    ASSERT_GT(doors, 0);
    for (const Piece &p : {Piece{"CERNIERA", 2}, Piece{"MAN1", 1}}) {
        int rows = 0;
        for (const BillRow &row : view->Report().rows) {
            if (row[8].toString() != QLatin1String(p.code))
                continue;
            ++rows;
            EXPECT_DOUBLE_EQ(row[5].toDouble(), p.count) << p.code;
            EXPECT_DOUBLE_EQ(row[6].toDouble(), listPrice(p.code)) << p.code;
            EXPECT_DOUBLE_EQ(row[7].toDouble(), p.count * listPrice(p.code)) << p.code;
        }
        EXPECT_EQ(rows, doors) << p.code;
    }
}

TEST_F(BillOfMaterialsAppTest, ThePrintShowsTheReportsRows)
{
    CReportDemoView *view = pricedBill();
    ASSERT_NE(view, nullptr);
    QString written;
    frame->openOutputFile = [&written](const QString &file) { written = file; };
    qv::test::whenModal<QPrintPreviewDialog>([](QPrintPreviewDialog *d) {
        if (auto *pdf = d->findChild<QAction *>(QStringLiteral("billPdfAction")))
            pdf->trigger();
        d->reject();
    });
    view->Command(32888)->trigger();
    ASSERT_FALSE(written.isEmpty()) << boxes().toStdString();
    // In the printouts' PDF folder, which outlives the run.
    EXPECT_EQ(QFileInfo(written).absoluteFilePath().toStdString(),
              QDir(qv::folderSetting(QStringLiteral("PDFPath"), QStringLiteral(".\\PDF\\")))
                  .absoluteFilePath(QStringLiteral("DB_User2026-3.pdf"))
                  .toStdString());
    EXPECT_EQ(view->PrintMode(), 0);
    // Cells wrap their words: the texts compare without blanks.
    const QString printed = qv::test::pdfText(written, qv::test::PdfLayout::Raw).remove(QRegularExpression(QStringLiteral("\\s")));
    // Every caption and every row's description, in the report's order.
    qsizetype at = 0;
    for (const DisplayLine &l : DisplayLines(view->Report())) {
        QString t = l.level > 0 ? l.caption : view->Report().rows.at(l.row)[1].toString();
        t.remove(QRegularExpression(QStringLiteral("\\s")));
        if (t.isEmpty())
            continue;
        const qsizetype found = printed.indexOf(t, at);
        ASSERT_GE(found, 0) << t.toStdString() << "\n" << printed.mid(at, 400).toStdString();
        at = found;
    }
}

TEST_F(BillOfMaterialsAppTest, APdfThatCannotBeWrittenIsNamedAndNotReportedWritten)
{
    CReportDemoView *view = pricedBill();
    ASSERT_NE(view, nullptr);
    // A folder stands where the file would go: nothing can be written there.
    const QString target = QDir(qv::folderSetting(QStringLiteral("PDFPath"), QStringLiteral(".\\PDF\\")))
                               .absoluteFilePath(QStringLiteral("DB_User2026-3.pdf"));
    ASSERT_TRUE(QDir().mkpath(target));
    QString written;
    frame->openOutputFile = [&written](const QString &file) { written = file; };
    const QString shown = frame->statusBar()->currentMessage();
    qv::test::whenModal<QPrintPreviewDialog>([](QPrintPreviewDialog *d) {
        if (auto *pdf = d->findChild<QAction *>(QStringLiteral("billPdfAction")))
            pdf->trigger();
        d->reject();
    });
    m_boxes.clear();
    view->Command(32888)->trigger();
    EXPECT_TRUE(written.isEmpty()) << written.toStdString();
    EXPECT_EQ(frame->statusBar()->currentMessage(), shown);
    ASSERT_EQ(m_boxes.texts().size(), 1) << boxes().toStdString();
    EXPECT_EQ(m_boxes.texts().constFirst(), text(3430108).arg(QDir::toNativeSeparators(target)));
    EXPECT_TRUE(QFileInfo(target).isDir());
}

TEST_F(BillOfMaterialsAppTest, WithNoBillsFolderSetTheExportProposesTheInstallationsBillsFolder)
{
    CReportDemoView *view = pricedBill();
    ASSERT_NE(view, nullptr);
    qv::WriteProfileString(QStringLiteral("Path"), QStringLiteral("ExcelPath"), QString());
    const QString file = outputFolder() + QStringLiteral("/DB_User2026-3.xlsx");
    QFile::remove(file);
    const QString proposed = exportTo(view, file);
    // Not the folder the program was started in: the installation's EXCEL
    // folder, where the production bills go too.
    EXPECT_EQ(QFileInfo(proposed).absoluteFilePath().toStdString(),
              QDir(qv::dataRoot()).absoluteFilePath(QStringLiteral("EXCEL/DB_User2026-3.xlsx")).toStdString());
    EXPECT_TRUE(QFile::exists(file)) << boxes().toStdString();
}

TEST_F(BillOfMaterialsAppTest, TheWorkbookHoldsTheReportCellByCell)
{
    CReportDemoView *view = pricedBill();
    ASSERT_NE(view, nullptr);
    const QString file = outputFolder() + QStringLiteral("/DB_User2026-3.xlsx");
    QFile::remove(file);
    qv::WriteProfileString(QStringLiteral("Path"), QStringLiteral("ExcelPath"), outputFolder());
    const QString proposed = exportTo(view, file);
    EXPECT_EQ(QFileInfo(proposed).fileName(), QStringLiteral("DB_User2026-3.xlsx"));
    ASSERT_TRUE(QFile::exists(file)) << boxes().toStdString();
    EXPECT_TRUE(boxes().contains(QStringLiteral("Export completed!"))) << boxes().toStdString();

    // The sheet as openpyxl reads it: one JSON line of facts.
    const QString script = QStringLiteral(R"PY(
import json, sys, openpyxl
ws = openpyxl.load_workbook(sys.argv[1]).active
rows = []
for r in range(1, ws.max_row + 1):
    rows.append([[c.column_letter, type(c.value).__name__, c.value] for c in ws[r] if c.value is not None])
widths = {k: ws.column_dimensions[k].width for k in ("A", "M", "O", "P") if k in ws.column_dimensions}
heights = {r: ws.row_dimensions[r].height for r in range(1, ws.max_row + 1) if ws.row_dimensions[r].height}
print(json.dumps({"rows": rows, "widths": widths, "heights": heights}))
)PY");
    QProcess py;
    py.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), script, file});
    ASSERT_TRUE(py.waitForFinished(60000));
    ASSERT_EQ(py.exitCode(), 0) << py.readAllStandardError().toStdString();
    const QJsonObject facts = QJsonDocument::fromJson(py.readAllStandardOutput()).object();
    const QJsonArray rows = facts.value(QStringLiteral("rows")).toArray();

    const BillReport &r = view->Report();
    const QList<DisplayLine> lines = DisplayLines(r);
    ASSERT_EQ(rows.size(), lines.size() + 1);
    // Row 1: no cell in A, the titles from B.
    const QJsonArray header = rows.at(0).toArray();
    ASSERT_FALSE(header.isEmpty());
    EXPECT_EQ(header.at(0).toArray().at(0).toString(), QStringLiteral("B"));
    EXPECT_EQ(header.at(0).toArray().at(2).toString(), r.headings.at(1));
    // The hidden grid columns are 0 wide and empty below the header.
    const QJsonObject widths = facts.value(QStringLiteral("widths")).toObject();
    for (const QString &col : {QStringLiteral("M"), QStringLiteral("O"), QStringLiteral("P")}) {
        ASSERT_TRUE(widths.contains(col)) << col.toStdString();
        EXPECT_EQ(widths.value(col).toDouble(), 0.0) << col.toStdString();
    }
    // The other columns as the installation's layout sizes them.
    EXPECT_NEAR(widths.value(QStringLiteral("A")).toDouble(), 28.0, 1.0);
    const QJsonObject heights = facts.value(QStringLiteral("heights")).toObject();
    double total = 0, sheetTotal = 0;
    for (int n = 0; n < lines.size(); ++n) {
        const QJsonArray cells = rows.at(n + 1).toArray();
        const DisplayLine &l = lines.at(n);
        if (l.level > 0) {
            // A caption row: 35 high, its caption in A.
            EXPECT_EQ(heights.value(QString::number(n + 2)).toDouble(), 35.0) << n;
            ASSERT_EQ(cells.size(), 1);
            EXPECT_EQ(cells.at(0).toArray().at(2).toString(), l.caption);
            continue;
        }
        const BillRow &row = r.rows.at(l.row);
        total += row[7].toDouble();
        for (const QJsonValue &c : cells) {
            const QJsonArray cell = c.toArray();
            const QString letter = cell.at(0).toString();
            EXPECT_NE(letter, QStringLiteral("M"));
            EXPECT_NE(letter, QStringLiteral("O"));
            EXPECT_NE(letter, QStringLiteral("P"));
            const int col = letter.at(0).toLatin1() - 'A';
            const QVariant &v = row[col];
            if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Int) {
                EXPECT_TRUE(cell.at(1).toString() == QStringLiteral("float") || cell.at(1).toString() == QStringLiteral("int"))
                    << letter.toStdString() << n;
                // Rounded to two decimals: no float residue in the workbook.
                EXPECT_NEAR(cell.at(2).toDouble(), v.toDouble(), 0.005);
                EXPECT_EQ(cell.at(2).toDouble(), std::round(v.toDouble() * 100) / 100);
            } else if (v.typeId() == QMetaType::Bool) {
                EXPECT_EQ(cell.at(1).toString(), QStringLiteral("bool"));
            } else {
                EXPECT_EQ(cell.at(2).toString(), v.toString()) << letter.toStdString() << n;
            }
            if (letter == QStringLiteral("H"))
                sheetTotal += cell.at(2).toDouble();
        }
    }
    EXPECT_GT(total, 0.0);
    EXPECT_NEAR(sheetTotal, total, 0.005 * lines.size());
}

TEST_F(BillOfMaterialsAppTest, TheWorkTimesWorkbookHoldsEachModuleAndItsCost)
{
    CReportDemoView *view = pricedBill();
    ASSERT_NE(view, nullptr);
    const QString bill = outputFolder() + QStringLiteral("/DB_User2026-3.xlsx");
    const QString times = outputFolder() + QStringLiteral("/TIMES_User2026-3.xlsx");
    QFile::remove(times);
    exportTo(view, bill, times);
    ASSERT_TRUE(QFile::exists(times)) << boxes().toStdString();
    const QJsonObject wb = readWorkbook(times);
    const COffer &u = unit();
    const int n = int(u.m_moduli.size());
    const QJsonArray sheets = wb.value(QStringLiteral("sheets")).toArray();
    // The module sheets first, then the summary.
    ASSERT_EQ(sheets.size(), n + 1);
    const QString summary = PrintLanguage().GetText(153995);
    EXPECT_EQ(sheets.last().toString(), summary);
    EXPECT_EQ(sheets.first().toString(), PrintLanguage().GetText(31040) + QStringLiteral(" A"));
    const QJsonObject cells = wb.value(QStringLiteral("cells")).toObject().value(summary).toObject();
    // The sample's rate: 38 an hour at every cost centre.
    const double rates[7] = {38, 38, 38, 38, 38, 38, 38};
    const auto at = [&cells](int row, const char *col) {
        return cells.value(QString::number(row)).toObject().value(QLatin1String(col));
    };
    for (int k = 0; k < 7; ++k)
        EXPECT_DOUBLE_EQ(at(21, QByteArray(1, char('D' + k)).constData()).toDouble(), rates[k]) << k;
    double sums[7] = {};
    double minutes = 0;
    for (int i = 0; i < n; ++i) {
        const infoPannelliSezione &m = u.m_moduli.at(i);
        double total = 0;
        for (int k = 0; k < 7; ++k) {
            const double v = std::round(m.valori.value(k) * 100) / 100;
            EXPECT_NEAR(at(22 + i, QByteArray(1, char('D' + k)).constData()).toDouble(), v, 1e-9) << i << k;
            sums[k] += v;
            total += v;
        }
        EXPECT_NEAR(at(22 + i, "K").toDouble(), total, 1e-9);
        minutes += total;
    }
    EXPECT_GT(minutes, 0.0);
    // The cost row: minutes x rate / 60, by hand.
    for (int k = 0; k < 7; ++k)
        EXPECT_NEAR(at(22 + n + 1, QByteArray(1, char('D' + k)).constData()).toDouble(),
                    std::round(sums[k] * rates[k] / 60.0 * 100) / 100, 1e-9) << k;
}

// The open prices the unit as its arrangement leaves it, as F3 does, and a
// layout bills the packing of the installation's option whether or not a
// price ran before it: the work-times workbook of a unit just opened gives
// each module the minutes it gives after F3, on the summary sheet and on the
// module's own sheet alike. Before, the arrangement laid the casing out
// after the open's price and took the module's section minutes away (192.4
// minutes in module A on open, 352.4 after F3), and the open's first layout
// left the packing (its 10 minutes and its bill row) out.
TEST_F(BillOfMaterialsAppTest, TheWorkTimesOfAnOpenedUnitAreThoseAfterF3)
{
    openGymnasium(QString(), [](qv::test::Installation &inst) {
        for (const char *folder : {"EXCEL", "rpt"})
            ASSERT_TRUE(QFile::link(qv::test::sampleDataRoot() + QLatin1Char('/') + QLatin1String(folder),
                                    inst.root() + QLatin1Char('/') + QLatin1String(folder)));
    });
    ASSERT_FALSE(HasFatalFailure());
    qv::WriteProfileString(QStringLiteral("Options"), QStringLiteral("UserName"), QStringLiteral("User"));
    ASSERT_TRUE(unit().HasPrice()) << boxes().toStdString();
    const int n = int(unit().m_moduli.size());
    ASSERT_EQ(n, 2);
    // Each module's minutes "D..K" on the summary (rows 22, 23) and on its
    // own sheet (its total row).
    const auto minutes = [this, n](const QString &name) {
        command(32868);
        CReportDemoView *view = frame->billView(false);
        EXPECT_NE(view, nullptr);
        if (!view)
            return QStringList();
        const QString times = outputFolder() + QLatin1Char('/') + name;
        const QString bill = outputFolder() + QStringLiteral("/DB_") + name;
        QFile::remove(times);
        QFile::remove(bill);
        exportTo(view, bill, times);
        EXPECT_TRUE(QFile::exists(times)) << boxes().toStdString();
        const QJsonObject wb = readWorkbook(times);
        const QJsonObject cells = wb.value(QStringLiteral("cells")).toObject();
        const QJsonArray sheets = wb.value(QStringLiteral("sheets")).toArray();
        const QJsonObject summary = cells.value(PrintLanguage().GetText(153995)).toObject();
        QStringList out;
        for (int i = 0; i < n; ++i) {
            // The module sheet's minutes total row: its structure and sections.
            const QJsonObject sheet = cells.value(sheets.at(i).toString()).toObject();
            QJsonObject own;
            for (auto r = sheet.constBegin(); r != sheet.constEnd(); ++r)
                if (r.value().toObject().value(QStringLiteral("C")).toString() == PrintLanguage().GetText(153970))
                    own = r.value().toObject();
            EXPECT_FALSE(own.isEmpty()) << name.toStdString() << i;
            const QJsonObject row = summary.value(QString::number(22 + i)).toObject();
            QStringList values;
            for (char c = 'D'; c <= 'K'; ++c) {
                const QString letter(QLatin1Char{c});
                EXPECT_EQ(own.value(letter).toVariant(), row.value(letter).toVariant()) << name.toStdString() << i << c;
                values << row.value(letter).toVariant().toString();
            }
            out << values.join(u' ');
        }
        return out;
    };
    const QStringList opened = minutes(QStringLiteral("TIMES_opened.xlsx"));
    ASSERT_EQ(opened.size(), n) << boxes().toStdString();
    frame->runPriceSheet = [](CDlgPrezziSheet &sheet) {
        sheet.OnOK();
        return sheet.result();
    };
    command(32778);
    ASSERT_TRUE(unit().HasPrice()) << boxes().toStdString();
    EXPECT_EQ(minutes(QStringLiteral("TIMES_priced.xlsx")), opened);
}

TEST_F(BillOfMaterialsAppTest, WithMinimumVersion13TheBillIsACsvFileOfTheDisplayedRows)
{
    CReportDemoView *view = pricedBill();
    ASSERT_NE(view, nullptr);
    qv::WriteProfileString(QStringLiteral("Options"), QStringLiteral("EXCELMINVER"), QStringLiteral("13"));
    const QString file = outputFolder() + QStringLiteral("/DB_User2026-3.csv");
    QFile::remove(file);
    const QString proposed = exportTo(view, file);
    EXPECT_EQ(QFileInfo(proposed).fileName(), QStringLiteral("DB_User2026-3.csv"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << boxes().toStdString();
    const QByteArray bytes = f.readAll();
    ASSERT_GE(bytes.size(), 4);
    EXPECT_EQ(bytes.size() % 2, 0);
    EXPECT_FALSE(uchar(bytes.at(0)) == 0xFF && uchar(bytes.at(1)) == 0xFE);
    const QString content = QString::fromUtf16(reinterpret_cast<const char16_t *>(bytes.constData()), bytes.size() / 2);
    ASSERT_TRUE(content.endsWith(QStringLiteral("\r\n")));
    const QStringList lines = content.chopped(2).split(QStringLiteral("\r\n"));
    for (const QString &l : lines)
        EXPECT_FALSE(l.contains(QLatin1Char('\n')) || l.contains(QLatin1Char('\r'))) << l.toStdString();
    const QList<DisplayLine> shown = DisplayLines(view->Report());
    ASSERT_EQ(lines.size(), shown.size());
    // A caption line holds its caption; a data row its 14 shown cells.
    EXPECT_EQ(lines.at(0), shown.at(0).caption);
    for (int i = 0; i < shown.size(); ++i) {
        if (shown.at(i).level == 0 && !lines.at(i).contains(QLatin1Char('"'))) {
            EXPECT_EQ(lines.at(i).count(QLatin1Char(';')), DisplayedColumns().size() - 1) << lines.at(i).toStdString();
        }
    }
}

TEST_F(BillOfMaterialsAppTest, ThePriceBreakdownShowsTheEconomicSummary)
{
    CReportDemoView *bill = pricedBill();
    ASSERT_NE(bill, nullptr);
    // From the unit menu, beside "Distinta base", as a user opens it.
    QMenu *unitMenu = nullptr;
    for (QAction *top : frame->menuBar()->actions())
        if (top->menu() && top->menu()->actions().contains(frame->action(32868)))
            unitMenu = top->menu();
    ASSERT_NE(unitMenu, nullptr);
    ASSERT_TRUE(unitMenu->actions().contains(frame->action(32875)));
    ASSERT_TRUE(frame->action(32875)->isEnabled());
    // Each entry of the menu from "Distinta base" on is named by its own
    // text (the price breakdown's entry named none of the others).
    const struct {
        int command, text;
    } names[] = {{32868, 12765}, {32875, 12766}, {32869, 12750}, {32780, 12760}, {32910, 12502}};
    for (const auto &n : names)
        EXPECT_EQ(frame->action(n.command)->text(), text(n.text).section(QLatin1Char('\t'), 0, 0)) << n.command;
    EXPECT_EQ(frame->action(32875)->text(), QStringLiteral("Riepilogo economico"));
    frame->action(32875)->trigger();
    CReportDemoView *view = frame->billView(true);
    ASSERT_NE(view, nullptr);
    EXPECT_NE(view, bill);
    EXPECT_EQ(frame->viewStack()->currentWidget(), view);
    const BillReport &r = view->Report();
    ASSERT_FALSE(r.rows.isEmpty());
    // Headed by the summary's total, "%s %.2f".
    const QStringList heading = r.headings.at(1).split(QLatin1Char(' '));
    bool number = false;
    heading.last().toDouble(&number);
    EXPECT_TRUE(number) << r.headings.at(1).toStdString();
    EXPECT_EQ(heading.last().section(QLatin1Char('.'), 1).size(), 2);
    EXPECT_EQ(r.headings.at(7), text(155370));
    // Its rows stand at the top of the report, one per summary line.
    EXPECT_EQ(view->Tree()->topLevelItemCount(), r.rows.size());
    if (!qv::test::testOutputFolder().isEmpty()) {
        frame->resize(1400, 900);
        frame->grab().save(outputFolder() + QStringLiteral("/price-breakdown.png"));
    }
}

TEST_F(BillOfMaterialsAppTest, AnExportThatCannotBeWrittenSaysWhyAndLeavesNoFile)
{
    CReportDemoView *view = pricedBill();
    ASSERT_NE(view, nullptr);
    // The chosen folder is a file: neither the workbook nor the CSV file can be made there.
    const QString blocker = m_inst->root() + QStringLiteral("/not-a-folder");
    QFile f(blocker);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    for (const char *minimum : {"10", "13"}) {
        SCOPED_TRACE(minimum);
        qv::WriteProfileString(QStringLiteral("Options"), QStringLiteral("EXCELMINVER"), QString::fromLatin1(minimum));
        view->chooseSaveFile = [&blocker](const QString &proposed, const QString &) {
            return blocker + QLatin1Char('/') + QFileInfo(proposed).fileName();
        };
        m_boxes.clear();
        view->Command(32890)->trigger();
        ASSERT_FALSE(m_boxes.texts().isEmpty());
        EXPECT_TRUE(m_boxes.texts().last().startsWith(QStringLiteral("Export failed!\nError: "))) << boxes().toStdString();
        EXPECT_GT(m_boxes.texts().last().size(), QStringLiteral("Export failed!\nError: ").size());
        EXPECT_FALSE(boxes().contains(QStringLiteral("Export completed!")));
    }
    // Nothing of either was left beside the blocker.
    const QStringList left = QDir(m_inst->root()).entryList({QStringLiteral("*DB_*"), QStringLiteral("*.part")}, QDir::Files | QDir::Hidden);
    EXPECT_TRUE(left.isEmpty()) << left.join('|').toStdString();
}

TEST_F(BillOfMaterialsAppTest, TheBillListShowsTheStructureAndThenTheSections)
{
    CReportDemoView *bill = pricedBill();
    ASSERT_NE(bill, nullptr);
    CDistBaseView list(&unit());
    ASSERT_EQ(qv::SendProgramMessage(&list, OWNMSG_WINDOWS_REFRESHVIEW), 1);
    ASSERT_GT(list.rowCount(), 1);
    EXPECT_EQ(list.horizontalHeaderItem(0)->text(), QStringLiteral("Pos."));
    EXPECT_EQ(list.item(0, 1)->text(), QStringLiteral("01 Componenti struttura"));
    // The coil's element under the first section number, 02.
    int coilRow = -1;
    for (int r = 0; r < list.rowCount(); ++r)
        if (list.item(r, 1) && list.item(r, 1)->text().startsWith(QStringLiteral("02 ")))
            coilRow = r;
    ASSERT_GE(coilRow, 0);
    EXPECT_EQ(list.item(coilRow, 1)->text(), QStringLiteral("02 ") + unit().m_distinta.first().nomeSezione);
    EXPECT_EQ(list.item(coilRow, 2)->text(), SplitElementText(unit().m_distinta.first().descrizione).at(0));
}

TEST_F(BillOfMaterialsAppTest, TheViewsProductionBillIsTheEconomicSummaryWhichHasNoRowsToExport)
{
    CReportDemoView *view = pricedBill();
    ASSERT_NE(view, nullptr);
    const QString out = outputFolder() + QStringLiteral("/bills");
    ASSERT_TRUE(QDir().mkpath(out));
    qv::WriteProfileString(QStringLiteral("Path"), QStringLiteral("ExcelPath"), out);
    m_boxes.clear();
    view->Command(32905)->trigger();
    EXPECT_EQ(boxes(), UserText(3487002, QStringLiteral("Nessuna riga da esportare")));
    EXPECT_FALSE(UserText(3487002, QString()).isEmpty());
    // No workbook is left behind.
    EXPECT_TRUE(QDir(out).entryList(QDir::Files | QDir::Hidden).isEmpty()) << QDir(out).entryList().join('|').toStdString();
}

// The line under the toolbar gives the bill's total, which the unit keeps;
// once the unit is priced again it says that the bill is to be updated, and
// showing the bill again gives the total again.
TEST_F(BillOfMaterialsAppTest, TheViewShowsTheBillTotalUntilThePriceChanges)
{
    CReportDemoView *view = pricedBill();
    ASSERT_NE(view, nullptr);
    // The total is the sum of the workbook's totals (column H) as openpyxl
    // reads them.
    const QString file = outputFolder() + QStringLiteral("/total.xlsx");
    exportTo(view, file);
    const QJsonObject book = readWorkbook(file);
    const QJsonObject rows = book.value(QStringLiteral("cells")).toObject().begin()->toObject();
    qint64 cents = 0;
    int counted = 0;
    for (auto it = rows.begin(); it != rows.end(); ++it) {
        if (it.key() == QStringLiteral("1"))
            continue;
        const QJsonValue h = it->toObject().value(QStringLiteral("H"));
        if (h.isDouble()) {
            cents += std::llround(h.toDouble() * 100);
            ++counted;
        }
    }
    ASSERT_GT(counted, 10);
    const COffer &u = unit();
    EXPECT_EQ(std::llround(u.m_totaleDistinta * 100), cents);
    const QString totalText = FormatCurrencyWithSymbol(u.GetCurrencySymbol(), Currency::fromDouble(cents / 100.0));
    EXPECT_EQ(view->TotalLabel()->text(), text(3514010) + QStringLiteral(": ") + totalText);
    EXPECT_EQ(text(3514010), QStringLiteral("Totale distinta"));
    EXPECT_TRUE(view->TotalLabel()->isVisible());
    EXPECT_TRUE(view->ShowsLastPrice());

    // Back on the unit, F3 prices it again: the bill shown is not that price.
    command(32778);
    ASSERT_TRUE(unit().HasPrice()) << boxes().toStdString();
    EXPECT_EQ(unit().m_totaleDistinta, -1.0);
    EXPECT_EQ(view->TotalLabel()->text(), text(3514011));
    EXPECT_EQ(text(3514011), QStringLiteral("Distinta da aggiornare"));
    EXPECT_FALSE(view->ShowsLastPrice());
    // "Distinta base" again: the same unit, the same total.
    command(32868);
    EXPECT_EQ(std::llround(unit().m_totaleDistinta * 100), cents);
    EXPECT_EQ(view->TotalLabel()->text(), text(3514010) + QStringLiteral(": ") + totalText);
    // The price breakdown's instance has no bill total line.
    command(32875);
    ASSERT_NE(frame->billView(true), nullptr);
    EXPECT_FALSE(frame->billView(true)->TotalLabel()->isVisible());
    EXPECT_EQ(std::llround(unit().m_totaleDistinta * 100), cents);
}

// The view's three display options, each with its check mark, and the
// section rows' check boxes.
TEST_F(BillOfMaterialsAppTest, TheDisplayOptionsRegroupTheReportAndTheSectionRowsHaveCheckBoxes)
{
    CReportDemoView *view = pricedBill();
    ASSERT_NE(view, nullptr);
    QTreeWidget *tree = view->Tree();
    const QList<DisplayLine> lines = DisplayLines(view->Report());
    int rows = 0, modules = 0;
    for (const DisplayLine &l : lines) {
        rows += l.level == 0;
        modules += l.level == 1;
    }
    ASSERT_EQ(tree->topLevelItemCount(), modules);
    // The coil's element: unchecked boxes under "Ordinato" and "Arrivato".
    const QList<int> cols = DisplayedColumns();
    const int ordered = int(cols.indexOf(10)), arrived = int(cols.indexOf(11));
    ASSERT_GE(ordered, 0);
    ASSERT_GE(arrived, 0);
    const QList<QTreeWidgetItem *> found
        = tree->findItems(SplitElementText(unit().m_distinta.first().descrizione).at(0), Qt::MatchExactly | Qt::MatchRecursive, 0);
    ASSERT_FALSE(found.isEmpty());
    EXPECT_EQ(found.first()->checkState(ordered), Qt::Unchecked);
    EXPECT_EQ(found.first()->checkState(arrived), Qt::Unchecked);
    EXPECT_TRUE(found.first()->text(ordered).isEmpty());
    // Each is an image cell: a click ticks it in the view's own rows (the
    // print and the export show it), a second click clears it; the unit's
    // bill is not touched.
    auto *tick = qobject_cast<CFlagItem *>(tree->itemWidget(found.first(), ordered));
    ASSERT_NE(tick, nullptr);
    ASSERT_NE(qobject_cast<CFlagItem *>(tree->itemWidget(found.first(), arrived)), nullptr);
    EXPECT_EQ(tick->Value(), 0);
    EXPECT_EQ(tick->ImageCount(), 2);
    const auto tickedRows = [view] {
        int n = 0;
        for (const BillRow &row : view->Report().rows)
            n += row[10].typeId() == QMetaType::Bool && row[10].toBool();
        return n;
    };
    const qint64 stamp = qv::UnitItemsStamp(unit());
    QTest::mouseClick(tick, Qt::LeftButton);
    EXPECT_EQ(tick->Value(), 1);
    EXPECT_EQ(tickedRows(), 1);
    QTest::mouseClick(tick, Qt::LeftButton);
    EXPECT_EQ(tick->Value(), 0);
    EXPECT_EQ(tickedRows(), 0);
    EXPECT_EQ(qv::UnitItemsStamp(unit()), stamp);

    struct Case {
        int id;
        std::function<bool()> shown;
    };
    const Case cases[] = {
        {33003, [&] { return tree->topLevelItemCount() == modules && tree->rootIsDecorated(); }},
        {33004, [&] { return !tree->isHeaderHidden(); }},
        {33005, [&] { return tree->alternatingRowColors(); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.id);
        QAction *a = view->Command(c.id);
        ASSERT_NE(a, nullptr);
        EXPECT_TRUE(a->isCheckable());
        EXPECT_TRUE(a->isChecked());
        EXPECT_TRUE(c.shown());
        a->trigger();
        EXPECT_FALSE(a->isChecked());
        EXPECT_FALSE(c.shown());
        if (c.id == 33003)
            // Ungrouped: every row at the top, no caption.
            EXPECT_EQ(tree->topLevelItemCount(), rows);
        a->trigger();
        EXPECT_TRUE(a->isChecked());
        EXPECT_TRUE(c.shown());
    }
}

// A Pradel unit of the first road (2,000 m3/h, its sections calculated,
// F3): its bill lists the unit's standard components under "ZAZ".
class PradelBillTest : public qv::test::PradelRoadTest {
protected:
    void SetUp() override
    {
        qv::test::PradelRoadTest::SetUp();
        // The coil library and the installation's workbook layouts.
        start([](qv::test::Installation &inst) {
            ASSERT_NO_FATAL_FAILURE(qv::test::linkCoilLibrary(inst));
            for (const char *folder : {"EXCEL", "rpt"})
                ASSERT_TRUE(QFile::link(qv::test::sampleDataRoot() + QLatin1Char('/') + QLatin1String(folder),
                                        inst.root() + QLatin1Char('/') + QLatin1String(folder)));
        });
        qv::WriteProfileString(QStringLiteral("Options"), QStringLiteral("UserName"), QStringLiteral("User"));
    }
};

// Pieces are "NR" on every row that counts them, the unit's standard
// components ("ZAZ") as the sections' and structure lines: the workbook a
// spreadsheet reads has one unit for them, with no blank around any unit.
TEST_F(PradelBillTest, EveryPieceRowReadsNrInTheBillAndItsWorkbook)
{
    newPradelUnit();
    ASSERT_NO_FATAL_FAILURE(calculateWhatTheUnitAsksFor());
    frame->runPriceSheet = [](CDlgPrezziSheet &sheet) {
        sheet.OnOK();
        return sheet.result();
    };
    command(32778);
    ASSERT_TRUE(unit().HasPrice()) << boxes().toStdString();
    command(32868);
    CReportDemoView *view = frame->billView(false);
    ASSERT_NE(view, nullptr);

    const BillReport &r = view->Report();
    int standard = 0, pieces = 0;
    for (const BillRow &row : r.rows) {
        const QString unitText = row[4].toString();
        EXPECT_EQ(unitText, unitText.trimmed()) << row[1].toString().toStdString();
        if (row[14].toString() == QStringLiteral("ZAZ")) {
            ++standard;
            EXPECT_EQ(unitText, QStringLiteral("NR")) << row[1].toString().toStdString();
        }
        pieces += unitText == QStringLiteral("NR");
    }
    EXPECT_GT(standard, 0);

    // The bill's export, read with openpyxl: column E holds the units.
    const QString file = m_inst->root() + QStringLiteral("/DB_Pradel.xlsx");
    qv::test::whenModal<QFileDialog>([file](QFileDialog *d) {
        d->selectFile(file);
        QMetaObject::invokeMethod(d, "accept");
        qv::test::whenModal<QFileDialog>([](QFileDialog *t) { t->reject(); });
    });
    view->Command(32890)->trigger();
    ASSERT_TRUE(QFile::exists(file)) << boxes().toStdString();
    const QString script = QStringLiteral(R"PY(
import json, sys, openpyxl
ws = openpyxl.load_workbook(sys.argv[1]).active
print(json.dumps([ws.cell(row=r, column=5).value for r in range(2, ws.max_row + 1)]))
)PY");
    QProcess py;
    py.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), script, file});
    ASSERT_TRUE(py.waitForFinished(60000));
    ASSERT_EQ(py.exitCode(), 0) << py.readAllStandardError().toStdString();
    const QJsonArray units = QJsonDocument::fromJson(py.readAllStandardOutput()).array();
    int nr = 0;
    for (const QJsonValue &v : units) {
        if (!v.isString())
            continue;
        EXPECT_EQ(v.toString(), v.toString().trimmed());
        nr += v.toString() == QStringLiteral("NR");
    }
    EXPECT_EQ(nr, pieces);
}

} // namespace

// The junction of 2026-3 (series 1, size 5) is priced by its article, the
// price row JUNCTIONAHU5 at 106.00 (one junction: 1 x 106.00). Its own
// sheet-metal line beside it carries no amount by design: the junction has
// no sheets of its own, its only part is the one priced by that article. That
// line reads as a zero with its leading digit, as every amount of the view.
TEST_F(BillOfMaterialsAppTest, TheJunctionIsBilledByItsArticleAndAZeroReadsWithItsLeadingDigit)
{
    CReportDemoView *view = pricedBill();
    ASSERT_NE(view, nullptr);
    const BillReport &r = view->Report();
    const QString junction = text(10420);
    ASSERT_FALSE(junction.trimmed().isEmpty());
    const QString point = QLocale().decimalPoint();
    const QString zero = point == QStringLiteral(",") ? QStringLiteral("0") : QStringLiteral("0") + point + QStringLiteral("00");
    const QString price = point == QStringLiteral(",") ? QStringLiteral("106") : QStringLiteral("106") + point + QStringLiteral("00");
    int articleRows = 0, zeroRows = 0;
    for (const BillRow &row : r.rows) {
        // No amount of the view starts at its decimal point.
        for (int c : {6, 7})
            EXPECT_FALSE(CellText(row, c).startsWith(point)) << row[1].toString().toStdString() << " " << CellText(row, c).toStdString();
        if (!row[0].toString().endsWith(junction))
            continue;
        if (row[8].toString() == QStringLiteral("JUNCTIONAHU5")) {
            ++articleRows;
            EXPECT_EQ(CellText(row, 5), QStringLiteral("1"));
            EXPECT_EQ(CellText(row, 6), price);
            EXPECT_EQ(CellText(row, 7), price);
        } else {
            ++zeroRows;
            EXPECT_EQ(CellText(row, 6), zero) << row[1].toString().toStdString();
            EXPECT_EQ(CellText(row, 7), zero) << row[1].toString().toStdString();
        }
    }
    EXPECT_EQ(articleRows, 1);
    EXPECT_EQ(zeroRows, 1);
    // The tree shows the same texts.
    bool shown = false;
    QTreeWidgetItemIterator it(view->Tree());
    for (; *it; ++it)
        for (int c = 0; c < (*it)->columnCount(); ++c) {
            EXPECT_FALSE((*it)->text(c).startsWith(point)) << (*it)->text(c).toStdString();
            shown = shown || (*it)->text(c) == QStringLiteral("JUNCTIONAHU5");
        }
    EXPECT_TRUE(shown);
}

// A module's minutes, as the price counts them, hold its sections' minutes;
// its sheet lists those sections again under the structure row. The
// installation gives the separator's sheet part ("SEPARATORE", one piece, of
// module A) 12.5 assembly minutes (its one row reads 12.5 at any size): the
// price adds them to module A (the summary's module row), the sheet's
// structure row keeps the casing's own minutes (the module's less 12.5), the
// separator's row its 12.5, and the sheet's total is the module's minutes,
// the section counted once. Before, the structure row held the module's
// minutes with the 12.5 in them and the sheet's total counted them twice.
TEST_F(BillOfMaterialsAppTest, AModuleSheetCountsItsSectionsMinutesOnce)
{
    openGymnasium(QString(), [](qv::test::Installation &inst) {
        for (const char *folder : {"EXCEL", "rpt"})
            ASSERT_TRUE(QFile::link(qv::test::sampleDataRoot() + QLatin1Char('/') + QLatin1String(folder),
                                    inst.root() + QLatin1Char('/') + QLatin1String(folder)));
        inst.exec(QStringLiteral("macchine"),
                  {QStringLiteral("INSERT INTO TEMPILAMIERE (IDTEMPO, CODICE, FASE, X1, T1, X2, T2, X3, T3, CONDIZIONE, MOLTIPLICATORE) "
                                  "VALUES (3610001, 'SEPARATORE', 7, 100.0, 12.5, 200.0, 12.5, 300.0, 12.5, '', '')")});
    });
    ASSERT_FALSE(HasFatalFailure());
    // The work-time table is read once a run: this installation's, as a
    // program started on it reads it, and no other test's after this one.
    COffer::ResetProductionTables();
    struct Forget {
        ~Forget() { COffer::ResetProductionTables(); }
    } forget;
    qv::WriteProfileString(QStringLiteral("Options"), QStringLiteral("UserName"), QStringLiteral("User"));
    frame->runPriceSheet = [](CDlgPrezziSheet &sheet) {
        sheet.OnOK();
        return sheet.result();
    };
    command(32778);
    ASSERT_TRUE(unit().HasPrice()) << boxes().toStdString();
    command(32868);
    CReportDemoView *view = frame->billView(false);
    ASSERT_NE(view, nullptr);
    const QString times = outputFolder() + QStringLiteral("/TIMES_once.xlsx");
    QFile::remove(times);
    exportTo(view, outputFolder() + QStringLiteral("/DB_once.xlsx"), times);
    ASSERT_TRUE(QFile::exists(times)) << boxes().toStdString();
    const QJsonObject wb = readWorkbook(times);
    const QJsonObject cells = wb.value(QStringLiteral("cells")).toObject();
    const QJsonArray sheets = wb.value(QStringLiteral("sheets")).toArray();
    ASSERT_EQ(sheets.size(), 3);
    const QJsonObject summary = cells.value(PrintLanguage().GetText(153995)).toObject();
    const auto value = [](const QJsonObject &sheet, int row, const char *col) {
        return sheet.value(QString::number(row)).toObject().value(QLatin1String(col)).toVariant();
    };
    // Module A's sheet: the structure row, the inspection section (no
    // minutes), the separator, the total and the cost rows.
    const QJsonObject a = cells.value(sheets.at(0).toString()).toObject();
    ASSERT_EQ(value(a, 7, "B").toString(), CBaseSect::GetTypeName(unit().GetSezione(1), 0));
    EXPECT_EQ(value(a, 6, "K").toDouble(), 0.0);
    EXPECT_EQ(value(a, 7, "J").toDouble(), 12.5);
    EXPECT_EQ(value(a, 7, "K").toDouble(), 12.5);
    EXPECT_EQ(value(a, 8, "C").toString(), PrintLanguage().GetText(153970));
    const double moduleA = value(summary, 22, "J").toDouble();
    EXPECT_NEAR(value(a, 5, "J").toDouble(), moduleA - 12.5, 1e-9);
    EXPECT_NEAR(value(a, 8, "J").toDouble(), moduleA, 1e-9);
    EXPECT_NEAR(value(a, 8, "K").toDouble(), value(summary, 22, "K").toDouble(), 1e-9);
    EXPECT_NEAR(value(a, 9, "J").toDouble(), std::round(moduleA * 38 / 60 * 100) / 100, 1e-9);
    // Module B has no section minutes: its structure row is its minutes.
    const QJsonObject b = cells.value(sheets.at(1).toString()).toObject();
    EXPECT_NEAR(value(b, 5, "K").toDouble(), value(summary, 23, "K").toDouble(), 1e-9);
    EXPECT_NEAR(value(b, 8, "K").toDouble(), value(summary, 23, "K").toDouble(), 1e-9);
    // The unit block: the structure row, the five sections (the separator
    // second, 12.5), the total their sum.
    EXPECT_EQ(value(summary, 31, "J").toDouble(), 12.5);
    EXPECT_NEAR(value(summary, 35, "K").toDouble(), value(summary, 29, "K").toDouble() + 12.5, 1e-9);
}

// The price with the casing kept (the module division and the panels left as
// the last layout made them) is that of the same layout: the modules' sheet
// and insulation elements stay billed, once.
TEST_F(BillOfMaterialsAppTest, APriceThatKeepsTheCasingBillsItsSheetElements)
{
    openGymnasium();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(unit().HasPrice()) << boxes().toStdString();
    frame->runPriceSheet = [](CDlgPrezziSheet &sheet) {
        sheet.OnOK();
        return sheet.result();
    };
    command(32778);
    ASSERT_TRUE(unit().HasPrice()) << boxes().toStdString();
    const auto elements = [this] {
        QStringList out;
        for (const infoPannelliSezione &m : unit().m_moduli) {
            for (const infoEl &e : m.elementi)
                out << QStringLiteral("%1 %2 %3").arg(e.materiale).arg(e.spessore).arg(e.peso, 0, 'f', 3);
            // The element bill lines, the module's minutes and weight.
            for (int i = 15; i < m.componentiStruttura.size(); ++i)
                out << m.componentiStruttura.at(i).descrizione + QStringLiteral(" %1").arg(m.componentiStruttura.at(i).quantita, 0, 'f', 3);
            for (double v : m.valori)
                out << QString::number(v, 'f', 3);
            out << QString::number(m.peso, 'f', 3);
        }
        return out;
    };
    const QStringList laid = elements();
    const Currency price = unit().m_price;
    ASSERT_GT(unit().m_moduli.value(0).elementi.size(), 0);
    unit().m_bKeepCasing = true;
    for (int run = 0; run < 2; ++run) {
        command(32778);
        EXPECT_EQ(elements(), laid) << run;
        EXPECT_EQ(unit().m_price, price) << run << boxes().toStdString();
    }
}
