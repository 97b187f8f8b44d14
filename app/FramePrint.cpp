// The main frame's print commands: the current unit printed to a printer, to
// the print preview, or to the virtual PDF and RTF printers.

#include "app/CTAApp.h"
#include "app/CTADoc.h"
#include "app/MainFrame.h"
#include "core/Language.h"
#include "documents/PrnGridView.h"
#include "documents/ui/InfoOfferSheet.h"
#include "offer/Offer.h"
#include "platform/MessageBox.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QUrl>

namespace {
const QString kPdfPrinter = QStringLiteral("Dornath PDF PRINTER 450");
const QString kRtfPrinter = QStringLiteral("Dornath RTF PRINTER");

CInfoOfferSheet::Setup sheetSetup()
{
    CInfoOfferSheet::Setup s;
    if (CCTAApp *app = AfxGetApp()) {
        s.languageConnection = app->languageConnection();
        s.pricesAllowed = app->IsOptionAllowed(app->UserLevel(), 1);
    }
    return s;
}
} // namespace

void CMainFrame::OnFilePrint32823()
{
    COffer *o = offer();
    if (!o)
        return;
    o->m_fileOutput.clear();
    o->m_bStampaTutte = false;
    CInfoOfferSheet sheet(o, 1, sheetSetup(), this);
    const int result = runInfoSheet ? runInfoSheet(sheet) : sheet.exec();
    if (result != QDialog::Accepted)
        return;
    PrintLanguage().Open(sheet.PrintLanguageName());
    const QString printer = sheet.m_bExportPdf ? kPdfPrinter : sheet.m_bExportWord ? kRtfPrinter : QString();
    PrintUnit(0, printer);
    if (!o->m_fileOutput.isEmpty()) {
        if (openOutputFile)
            openOutputFile(o->m_fileOutput);
        else if (s_interactive)
            QDesktopServices::openUrl(QUrl::fromLocalFile(o->m_fileOutput));
    }
}

void CMainFrame::OnFilePrintPreview()
{
    COffer *o = offer();
    if (!o)
        return;
    o->m_bStampaTutte = false;
    CInfoOfferSheet sheet(o, 3, sheetSetup(), this);
    const int result = runInfoSheet ? runInfoSheet(sheet) : sheet.exec();
    if (result != QDialog::Accepted)
        return;
    PrintLanguage().Open(sheet.PrintLanguageName());
    o->m_bAnteprima = true;
    PrintUnit(1, QString());
}

bool CMainFrame::PrintUnit(int mode, const QString &printer)
{
    COffer *o = offer();
    if (!o)
        return false;
    CPrnGridView view;
    view.SetOffer(o);
    if (CCTAApp *app = AfxGetApp())
        CPrnGridView::s_commonConnection = app->commonConnection();
    o->m_printedUnits.clear();
    o->m_bPrinting = true;
    // The CAD sheet and file of the unit come from the production drawing
    // views, which this program does not have yet: nothing is prepared.
    view.OnInitialUpdate();
    if (m_doc)
        m_doc->UpdateAllViews(nullptr, 9);
    o->FillOfferPrintout(&view, mode);
    view.SetTargetPrinter(printer);

    bool ok = false;
    if (mode == 1) {
        QPrinter device(QPrinter::HighResolution);
        device.setPageSize(QPageSize(QPageSize::A4));
        QPrintPreviewDialog preview(&device, this);
        preview.setWindowTitle(QStringLiteral("Quarvelo Report"));
        connect(&preview, &QPrintPreviewDialog::paintRequested, this, [&view](QPrinter *p) { view.Print(*p); });
        preview.exec();
        m_nPrintMode = 2;
        ok = true;
    } else if (printer == kPdfPrinter || printer == kRtfPrinter) {
        const bool rtf = printer == kRtfPrinter;
        QString refused;
        const QString file = view.OutputFileName(rtf, &refused);
        if (file.isEmpty()) {
            qv::MessageBox(QStringLiteral("The output file name \"%1\" is not a plain file name: nothing printed.")
                               .arg(refused),
                           qv::applicationTitle(), MB_OK | MB_ICONERROR);
        } else {
            QDir().mkpath(QFileInfo(file).path());
            ok = rtf ? view.WriteRtf(file) : view.WritePdf(file);
            if (ok)
                o->m_fileOutput = file;
            else
                qv::MessageBox(QStringLiteral("Unable to write %1").arg(file), qv::applicationTitle(),
                               MB_OK | MB_ICONERROR);
        }
    } else {
        QPrinter device(QPrinter::HighResolution);
        device.setPageSize(QPageSize(QPageSize::A4));
        QPrintDialog dialog(&device, this);
        if (dialog.exec() == QDialog::Accepted)
            ok = view.Print(device);
    }
    o->m_bPrinting = false;
    return ok;
}
