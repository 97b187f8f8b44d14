#include "app/FramePriceDetail.h"

#include "core/Language.h"
#include "documents/CustGridView.h"
#include "offer/Offer.h"
#include "offer/PriceDetail.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "platform/ui/PrintModule.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QDialog>
#include <QPrinter>
#include <QToolBar>

namespace {

// The price with its detail, the messages of the computation shown once.
void priceWithDetail(COffer &unit, bool fullDetail)
{
    unit.m_bCollectMessages = true;
    unit.m_priceMessages.clear();
    unit.GetPrice(true, {}, fullDetail);
    unit.m_bCollectMessages = false;
    QStringList shown;
    for (const QString &m : std::as_const(unit.m_priceMessages))
        if (!shown.contains(m))
            shown.append(m);
    unit.m_priceMessages.clear();
    if (!shown.isEmpty())
        AfxMessageBox(shown.join(QLatin1Char('\n')), MB_OK | MB_ICONWARNING);
}

bool writeFile(CCustGridView &view, bool rtf, const std::function<void(const QString &)> &pdfWritten)
{
    QString refused;
    const QString file = view.OutputFileName(rtf, &refused);
    if (file.isEmpty()) {
        qv::MessageBox(UserText(3430107, QStringLiteral("The output file name \"%1\" is not a plain file name: nothing printed."))
                           .arg(refused),
                       qv::applicationTitle(), MB_OK | MB_ICONERROR);
        return false;
    }
    QDir().mkpath(QFileInfo(file).path());
    if (!(rtf ? view.WriteRtf(file) : view.WritePdf(file))) {
        qv::MessageBox(UserText(3430108, QStringLiteral("Unable to write %1")).arg(file), qv::applicationTitle(),
                       MB_OK | MB_ICONERROR);
        return false;
    }
    if (pdfWritten)
        pdfWritten(file);
    return true;
}

// Loads the ".ogl" dump of the unit into the view, with its page breaks.
bool loadDump(CCustGridView &view, const QString &dump)
{
    QFile file(dump);
    qv::PrintGrid grid;
    if (qv::OfferDumpFolder().isEmpty() || !file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray json = file.readAll();
    if (!grid.loadFromJson(json))
        return false;
    view.SetGrid(grid);
    view.SetPageBreaks(qv::PageBreaksFromJson(json));
    return true;
}

// The preview with its own print button and the "PDF" and "RTF" actions;
// false when the print module cannot be opened (the user is told).
bool showPreview(CCustGridView &view, QWidget *parent, const std::function<void(const QString &)> &pdfWritten)
{
    return qv::print::WithPrinter(qv::print::Resolution::High, [&](QPrinter &device) {
        qv::print::RunPreview(device, parent, [&view](QPrinter &p) { view.Print(p); }, [&](QDialog &preview) {
            preview.setWindowTitle(view.Title());
            if (auto *bar = preview.findChild<QToolBar *>()) {
                QAction *pdf = bar->addAction(QStringLiteral("PDF"));
                pdf->setObjectName(QLatin1String(qv::kPriceDetailPdfAction));
                pdf->setToolTip(UserText(12695, QStringLiteral("Dettaglio prezzi")) + QStringLiteral(" - PDF"));
                QObject::connect(pdf, &QAction::triggered, &preview, [&view, &pdfWritten] { writeFile(view, false, pdfWritten); });
                QAction *rtf = bar->addAction(QStringLiteral("RTF"));
                rtf->setObjectName(QLatin1String(qv::kPriceDetailRtfAction));
                rtf->setToolTip(UserText(12695, QStringLiteral("Dettaglio prezzi")) + QStringLiteral(" - RTF"));
                QObject::connect(rtf, &QAction::triggered, &preview, [&view, &pdfWritten] { writeFile(view, true, pdfWritten); });
            }
        });
    });
}

} // namespace

bool qv::ShowInternalPriceDetail(COffer &unit, QWidget *parent, const std::function<void(const QString &)> &pdfWritten)
{
    qv::PrintGrid grid;
    if (!grid.load(qv::folderSetting(QStringLiteral("ReportPath"), QStringLiteral(".\\rpt\\")) + QStringLiteral("emptydmp.ogl")))
        return false;
    if (grid.colCount() < qv::kDetailColumns)
        grid.setColCount(qv::kDetailColumns, 18.0);
    if (grid.rowCount() < 1)
        grid.setRowCount(1);
    grid.cellRef(1, 1).bold = true;
    grid.setText(1, 2, UserText(65000, QStringLiteral("Dettaglio prezzi offerta - uso interno")));
    qv::FillStructureBill(unit, grid, grid.rowCount(), false);
    if (!qv::SavePriceDetailGrid(unit, grid)) {
        qv::MessageBox(UserText(949023, QStringLiteral("Dettaglio non creato. Operazione annullata")),
                       qv::applicationTitle(), MB_OK | MB_ICONWARNING);
        return false;
    }
    qv::SaveOfferDump(unit, grid);
    return PreviewGridDump(unit, parent, pdfWritten);
}

bool qv::PreviewGridDump(COffer &unit, QWidget *parent, const std::function<void(const QString &)> &pdfWritten)
{
    CCustGridView view;
    view.SetOffer(&unit);
    const QString dump = qv::OfferDumpFolder() + qv::GetOfferDumpFileName(unit, true);
    if (!loadDump(view, dump))
        return false;
    const bool shown = showPreview(view, parent, pdfWritten);
    QFile::remove(dump);
    return shown;
}

bool qv::PrintPriceDetail(COffer &unit, int kind, QWidget *parent, const std::function<void(const QString &)> &pdfWritten,
                          bool unattended, const std::function<void()> &priced)
{
    // 1. The price with its detail (the dump files).
    if (kind != 4) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        priceWithDetail(unit, kind == 2 || kind == 3);
        QGuiApplication::restoreOverrideCursor();
        if (priced)
            priced();
    }
    // 2.-4. The dump grid in a report view.
    CCustGridView view;
    view.SetOffer(&unit);
    view.SetUnattended(unattended);
    const QString dump = qv::OfferDumpFolder() + qv::GetOfferDumpFileName(unit, true);
    if (!loadDump(view, dump)) {
        qv::MessageBox(UserText(949023, QStringLiteral("Dettaglio non creato. Operazione annullata")),
                       qv::applicationTitle(), MB_OK | MB_ICONWARNING);
        return false;
    }
    bool ok = true;
    // 5. Preview, PDF or print.
    if (kind == 1 || kind == 2) {
        ok = showPreview(view, parent, pdfWritten);
    } else if (kind == 4) {
        ok = writeFile(view, false, pdfWritten);
    } else {
        qv::print::WithPrinter(qv::print::Resolution::High, [&](QPrinter &device) {
            if (qv::print::RunPrintDialog(device, parent))
                ok = view.Print(device);
        });
    }
    // 6. The grid file is used once.
    QFile::remove(dump);
    return ok;
}
